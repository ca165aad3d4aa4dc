#!/usr/bin/env python3
"""Writes the enemy object templates: every kind "Enemy/{model}", the boss-3003 drone, every
enemy bullet "EnemyBullet/EnemyBullet{suffix}" and the emitter and gun shot families
"preinstall_butlle/...". Edit this script, not the generated files, and run it again.

    python3 tools/gen_enemy_templates.py

Speeds are world units per second (the regular kinds cross the 10-unit screen in about 8 s);
pushed shots fly at force / mass x 0.02 units per second after their one push (100 for aimed
shots, 400 for the boss fan), so their mass sets their speed."""
import json
import os

from gen_output import finish, write as write_file

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")


def write(path, obj):
    write_file(os.path.join(ASSETS, path + ".json"), json.dumps(obj, ensure_ascii=False, indent=1) + "\n")


def sprite(path, size, order=10, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def circle(radius, layer):
    return {"type": "CircleCollider2D", "layer": layer, "radius": radius}


def box(size, layer, offset=None):
    c = {"type": "BoxCollider2D", "layer": layer, "size": list(size)}
    if offset:
        c["offset"] = list(offset)
    return c


def node(name, *components, children=(), position=None, rotation=None, active=True, tag=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = list(scale)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ref(path):
    return {"ref": path}


# ---- enemy ships ------------------------------------------------------------------------------

# model: (kind, speed, sprite size, collider radius)
SHIPS = {
    1001: ("Enemy1001", 1.2, (0.7, 0.76), 0.29),
    1002: ("Enemy1002", 1.3, (0.7, 0.7), 0.29),
    1003: ("Enemy1003", 1.0, (0.76, 0.76), 0.32),
    1004: ("Enemy1004", 0.9, (0.84, 0.8), 0.34),
    1005: ("Enemy1005", 1.1, (0.72, 0.72), 0.3),
    1006: ("Enemy1006", 0.8, (0.84, 0.84), 0.35),
    1008: ("Enemy1008", 1.0, (0.64, 0.64), 0.27),
    1009: ("Enemy1009", 0.9, (0.9, 0.8), 0.34),
    2001: ("Enemy2001", 0.9, (1.2, 1.2), 0.5),
    2002: ("Enemy2002", 0.9, (1.2, 1.2), 0.5),
    2003: ("Enemy2003", 1.0, (1.2, 1.24), 0.5),
    2004: ("Enemy2004", 0.9, (1.24, 1.0), 0.42),
    2005: ("Enemy2005", 0.9, (1.1, 1.24), 0.46),
    3001: ("Enemy3001", 0.6, (3.0, 2.6), 1.09),
    3002: ("Enemy3002", 0.6, (3.0, 2.4), 1.01),
    3003: ("Enemy3003", 0.5, (2.8, 2.8), 1.18),
}
# the minion each boss calls in (3002's must be a diver, which it places at a top corner)
MINIONS = {3001: "Enemy/1003", 3002: "Enemy/1002", 3003: "Enemy/1001"}


def laser(name, length, position, rotation=0):
    """An enemy laser child: a strip `length` long ahead of its parent (along the parent's down)."""
    return node(name, {"type": "Laser_buttle", "player": False},
                sprite("Art/EnemyBullet/laser", (0.22, length), 9),
                box((0.14, length), "EnemyBullet"),
                position=position, rotation=rotation, active=True)


def ship(model):
    kind, speed, size, radius = SHIPS[model]
    path = "Enemy/%d" % model
    comp = {"type": kind, "speed": speed, "ID": model}
    muzzle_y = -size[1] * 0.42
    children = [node("icon", sprite("Art/Enemy/%d" % model, size))]
    if kind in ("Enemy1002", "Enemy1003", "Enemy1009", "Enemy2001", "Enemy2002", "Enemy2004", "Enemy2005",
                "Enemy3001", "Enemy3002"):
        children.append(node("bulletPos", position=(0, muzzle_y, 0)))
        comp["bulletPos"] = ref("bulletPos")
    if kind == "Enemy1002":
        comp["icon"] = ref("icon")
    if kind == "Enemy1004":
        # the laser hangs below the ship, off until its first cycle
        lz = laser("laser", 6.0, (0, -0.4 - 3.0, 0))
        lz["active"] = False
        children.append(lz)
        comp["bullet"] = ref("laser")
    if kind == "Enemy1005":
        children.append(node("bulletsPos", children=[node("p%d" % k) for k in range(4)]))
        comp["bulletsPos"] = [ref("bulletsPos/p%d" % k) for k in range(4)]
    if kind == "Enemy1006":
        arms = [laser("l%d" % k, 1.6, (0, 0, 0)) for k in range(4)]
        holder = node("lasers", active=False, children=[
            node("arm%d" % k, rotation=90 * k, children=[dict(arms[k], position=[0, -0.42 - 0.8, 0])]) for k in range(4)])
        children.append(holder)
        comp["bulletObj"] = ref("lasers")
        comp["bullets"] = [ref("lasers/arm%d/l%d" % (k, k)) for k in range(4)]
    if kind == "Enemy3001" or kind == "Enemy3002" or kind == "Enemy3003":
        comp["monster"] = MINIONS[model]
    if kind == "Enemy3002":
        # five launch bays in a row across the hull, under a turning anchor
        bays = [node("bay%d" % k, position=(-1.0 + 0.5 * k, -0.2, 0)) for k in range(5)]
        children.append(node("anchor", position=(0, -0.6, 0), children=bays))
        comp["obj"] = ref("anchor")
        comp["objlist"] = [ref("anchor/bay%d" % k) for k in range(5)]
    if kind == "Enemy3003":
        beam = node("beam", {"type": "EnemyBullet3003_1", "player": False},
                    sprite("Art/EnemyBullet/3003_1", (0.5, 9.0), 9),
                    box((0.34, 9.0), "EnemyBullet"), position=(0, -4.5, 0))
        children.append(node("pivot", position=(0, -0.3, 0), active=False, children=[beam]))
        comp["skill1"] = ref("pivot/beam")
        comp["skill2"] = "Enemy/3003_2"
    write(path, node("Enemy%d" % model, comp, circle(radius, "Enemy"), children=children, tag="enemy"))


def drone():
    write("Enemy/3003_2", node("Enemy3003_2", {"type": "Enemy3003_2", "speed": 0.8, "ID": 3003,
                                               "hp": 60, "atk": 12, "exp": 2, "goldOdds": 0.3, "gold": 3},
                               circle(0.22, "Enemy"), children=[node("icon", sprite("Art/Enemy/3003_2", (0.5, 0.5)))],
                               tag="enemy"))


# ---- enemy bullets ----------------------------------------------------------------------------

def bullet(suffix, component, art, size, radius, mass=None, child_rotation=None):
    """"EnemyBullet/EnemyBullet{suffix}": the shot on the child "butlle" (tagged "buttle", as is the
    copy itself so that the end of a battle clears it whole)."""
    comps = [dict(component, player=False), sprite("Art/EnemyBullet/" + art, size, 12), circle(radius, "EnemyBullet")]
    if mass is not None:
        comps.append({"type": "Rigidbody2D", "gravityScale": 0, "mass": mass, "linearDrag": 0})
    child = node("butlle", *comps, tag="buttle", rotation=child_rotation)
    write("EnemyBullet/EnemyBullet" + suffix, node("EnemyBullet" + suffix, tag="buttle", children=[child]))


def bullets():
    orb = (0.22, 0.22)
    bullet("1002", {"type": "buttle"}, "1002", orb, 0.09)
    bullet("1003", {"type": "buttle_attack"}, "1003", (0.24, 0.24), 0.1, mass=0.5)       # 4 units/s
    bullet("1005", {"type": "buttle"}, "1005", (0.24, 0.24), 0.1)
    bullet("1008", {"type": "buttle"}, "1008", (0.28, 0.28), 0.11)
    bullet("1009", {"type": "buttle_attack"}, "1009", (0.24, 0.24), 0.1, mass=0.5)
    bullet("2001", {"type": "EnemyBullet2001"}, "2001", (0.36, 0.36), 0.15)
    bullet("2001_1", {"type": "buttle"}, "2001_1", orb, 0.09)
    bullet("2002", {"type": "EnemyBullet2002"}, "2002", (0.28, 0.28), 0.11)
    bullet("2004", {"type": "buttle_attack"}, "2004", (0.24, 0.24), 0.1, mass=0.45)     # 4.4 units/s
    bullet("2005", {"type": "EnemyBullet2005"}, "2005", orb, 0.09)
    bullet("3001_1", {"type": "EnemyBullet3001_1"}, "3001_1", (0.22, 0.44), 0.12)
    bullet("3001_2", {"type": "EnemyBullet3001_2"}, "3001_2", (0.16, 0.34), 0.09, mass=1.8)  # 4.4 units/s
    bullet("3002_1", {"type": "EnemyBullet3002_1"}, "3002_1", (0.28, 0.28), 0.11)
    # the stream leaves unrotated: the shot itself is turned to fly down
    bullet("3002_2", {"type": "buttle"}, "3002_2", (0.24, 0.24), 0.1, child_rotation=180)
    bullet("3003_2", {"type": "buttle"}, "3003_2", (0.24, 0.24), 0.1)


def shot_families():
    # The gun's shell "preinstall_butlle/shell1": a straight shell with two angled shards that the
    # carrier lets go on its first frame.
    shard = lambda name, l: node(name, {"type": "angle_buttle", "player": False, "speed": 5, "buttlePower": 8,
                                        "agnel": 15, "L": l},
                                 sprite("Art/EnemyBullet/shell_round", (0.2, 0.2), 12), circle(0.08, "EnemyBullet"),
                                 tag="buttle")
    write("preinstall_butlle/shell1", node("shell1", {"type": "shell"}, children=[
        node("butlle", {"type": "buttle", "player": False, "speed": 6, "buttlePower": 10},
             sprite("Art/EnemyBullet/shell", (0.2, 0.32), 12), circle(0.09, "EnemyBullet"), tag="buttle"),
        shard("left", -1), shard("right", 1)]))
    # The emitters' round shot "preinstall_butlle/rotate/rotate_bullet1", pushed once (2.5 units/s).
    write("preinstall_butlle/rotate/rotate_bullet1", node("rotate_bullet1", tag="buttle", children=[
        node("butlle", {"type": "buttle", "player": False, "speed": 0, "buttlePower": 8},
             sprite("Art/EnemyBullet/shell_round", (0.22, 0.22), 12), circle(0.09, "EnemyBullet"),
             {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.8, "linearDrag": 0}, tag="buttle")]))


def main():
    for m in SHIPS:
        ship(m)
    drone()
    bullets()
    shot_families()
    print("wrote %d ships, the drone, the enemy bullets and the shot families" % len(SHIPS))


if __name__ == "__main__":
    main()
    finish()
