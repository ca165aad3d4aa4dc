#!/usr/bin/env python3
"""Writes the weapon templates of the ship's systems 3 to 12 (assets/PlayerBullet/PlayerBullet*.json)
and the weapon children of the ship template (assets/Player/player1.json): satellite groups,
force fields, attack ship groups, beams, spawn points and the Player fields that name them.

Other children and fields of the ship template are kept as they are, so hand edits elsewhere in
it survive a re-run. Run from the repository root: python3 tools/gen_weapon_templates.py
"""
import json
import math
import os

from gen_output import finish, write as write_file

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

# sorting orders: fields and patches under the shots, shots under the ship (10)
ORDER_PATCH, ORDER_FIELD, ORDER_BEAM, ORDER_SHOT, ORDER_ESCORT = 5, 6, 7, 8, 9


def sprite(path, order, **extra):
    d = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    d.update(extra)
    return d


def circle(r, layer="PlayerBullet"):
    return {"type": "CircleCollider2D", "isTrigger": True, "layer": layer, "radius": r}


def box(w, h, layer="PlayerBullet"):
    return {"type": "BoxCollider2D", "isTrigger": True, "layer": layer, "size": [w, h]}


def shot_template(name, components, children=None, scale=None):
    butlle = {"name": "butlle", "components": components}
    if children:
        butlle["children"] = children
    t = {"name": name, "children": [butlle]}
    if scale:
        t["scale"] = scale
    return t


def templates():
    t = {}
    for suffix, art in (("", "arrow"), ("_1", "arrow_max")):
        t["PlayerBullet3" + suffix] = shot_template("PlayerBullet3" + suffix, [
            {"type": "PlayerButtle3"}, sprite("Art/Bullet/" + art, ORDER_SHOT), box(0.3, 0.72)])
    for suffix, art, scale in (("", "seeker", None), ("_1", "seeker_max", [1.4, 1.4, 1])):
        t["PlayerBullet4" + suffix] = shot_template("PlayerBullet4" + suffix, [
            {"type": "PlayerButtle4", "speed": 5}, sprite("Art/Bullet/" + art, ORDER_SHOT), circle(0.24)], scale=scale)
    for suffix, art in (("", "missile"), ("_1", "missile_max")):
        t["PlayerBullet7" + suffix] = shot_template("PlayerBullet7" + suffix, [
            {"type": "PlayerButtle7", "speed": 0},
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1, "linearDrag": 0},
            sprite("Art/Bullet/" + art, ORDER_SHOT), circle(0.12)], scale=[1.3, 1.3, 1] if suffix else None)
    t["PlayerBullet7_2"] = shot_template("PlayerBullet7_2", [
        {"type": "PlayerButtle7_2", "speed": 0}, sprite("Art/Bullet/blast", ORDER_SHOT), circle(0.25)])
    for suffix, art in (("", "fast"), ("_1", "fast_max")):
        t["PlayerBullet8" + suffix] = shot_template("PlayerBullet8" + suffix, [
            {"type": "PlayerButtle8", "speed": 8}, sprite("Art/Bullet/" + art, ORDER_SHOT), box(0.12, 0.46)],
            scale=[1.3, 1.3, 1] if suffix else None)
    for suffix, art in (("", "vortex"), ("_1", "vortex_max")):
        t["PlayerBullet9" + suffix] = shot_template("PlayerBullet9" + suffix, [
            {"type": "PlayerButtle9"}, sprite("Art/Bullet/" + art, ORDER_FIELD), circle(0.45)])
    for suffix, art, r in (("", "lightning", 0.4), ("_1", "lightning_max", 0.6)):
        # the strike's picture is the first child, switched on when the strike lands
        t["PlayerBullet10" + suffix] = shot_template("PlayerBullet10" + suffix, [
            {"type": "PlayerButtle10", "speed": 0}, circle(r)],
            children=[{"name": "strike", "active": False, "position": [0, 0.4 if not suffix else 0.6, 0],
                       "scale": [1, 1, 1] if not suffix else [1.5, 1.5, 1],
                       "components": [sprite("Art/Bullet/" + art, ORDER_SHOT)]}])
    t["PlayerBullet12"] = shot_template("PlayerBullet12", [
        {"type": "PlayerButtle12"}, sprite("Art/Bullet/fire", ORDER_PATCH), circle(0.28)])
    return t


def ring(n, r, start=90):
    return [(r * math.cos(math.radians(start + 360.0 * i / n)), r * math.sin(math.radians(start + 360.0 * i / n)))
            for i in range(n)]


def satellite_group(name, n, r, art, scale):
    kids = []
    for i, (x, y) in enumerate(ring(n, r)):
        kids.append({"name": "%s_%d" % (name, i), "position": [round(x, 4), round(y, 4), 0], "scale": [scale, scale, 1],
                     "components": [{"type": "PlayerButtle2"}, sprite("Art/Player/" + art, ORDER_ESCORT), circle(0.2)]})
    return {"name": name, "active": False, "position": [0, 0, 0],
            "components": [{"type": "SelfRotate", "speed": 1}], "children": kids}


# attack ship places beside and behind the ship, by count. The ships streaming along the ship's
# own line, where the main gun aims (one, a close pair, a pair and one, a pair), with the
# values of the levels make every level hurt the enemy ahead at least as much as the one before.
ESCORT_PLACES = {
    3: [(-0.75, -0.15), (0.75, -0.15), (0, -0.75)],
    4: [(-0.75, -0.1), (0.75, -0.1), (-0.3, -0.7), (0.3, -0.7)],
    5: [(-0.75, -0.1), (0.75, -0.1), (-0.3, -0.65), (0.3, -0.65), (0, -1.1)],
    6: [(-0.7, -0.05), (0.7, -0.05), (-1.15, -0.4), (1.15, -0.4), (-0.3, -0.75), (0.3, -0.75)],
}
STREAM_LENGTH = 8.0
FIELD_RADIUS = 1.4  # the force field's reach (and drawing) before the level's scale


def escort_group(name, n, evolved):
    kids = []
    art = "wingman_max" if evolved else "wingman"
    stream = "wing_stream_max" if evolved else "wing_stream"
    for i, (x, y) in enumerate(ESCORT_PLACES[n]):
        kids.append({"name": "%s_%d" % (name, i), "position": [x, y, 0], "components": [sprite("Art/Player/" + art, ORDER_ESCORT)],
                     "children": [{"name": "fire", "position": [0, 0.25 + STREAM_LENGTH / 2, 0],
                                   "components": [{"type": "PlayerButtle6"},
                                                  sprite("Art/Bullet/" + stream, ORDER_BEAM),
                                                  box(0.16 if evolved else 0.12, STREAM_LENGTH)]}]})
    return {"name": name, "active": False, "position": [0, 0, 0], "children": kids}


def beam(name, art, scale, width):
    # The ray sits half a unit up inside its holder, so scaling the holder stretches the beam
    # upward from the ship's nose.
    return {"name": name, "active": False, "position": [0, 0.45, 0], "scale": scale,
            "children": [{"name": "ray", "position": [0, 0.5, 0],
                          "components": [{"type": "PlayerButtle11"}, sprite("Art/Bullet/" + art, ORDER_BEAM),
                                         box(width, 1)]}]}


def ship_children():
    # wide enough rings to meet what comes near, not only what rams the ship
    c = [satellite_group("Buttle2two", 2, 1.25, "satellite", 0.6),
         satellite_group("Buttle2three", 3, 1.3, "satellite", 0.6),
         satellite_group("Buttle2Fnaily", 5, 1.45, "satellite_max", 1.0)]
    for name in ("Buttle3Pos", "Buttle4Pos", "Buttle7Pos", "Buttle8Pos", "Buttle10Pos"):
        c.append({"name": name, "position": [0, 0.5, 0]})
    # The field reaches beyond the ship's wings at its first level (the levels scale the object).
    r = FIELD_RADIUS
    # It pulses as often at every level as the evolved field does (0.5 s).
    c.append({"name": "Buttle5", "active": False, "position": [0, 0, 0],
              "components": [{"type": "PlayerButtle5", "buttleSpeed": 0.5}, sprite("Art/Player/force_field", ORDER_FIELD, size=[2 * r, 2 * r]),
                             circle(r)]})
    c.append({"name": "Buttle5_levelMax", "active": False, "position": [0, 0, 0], "scale": [1.5, 1.5, 1],
              "components": [{"type": "PlayerButtle5"},
                             sprite("Art/Player/force_field_max", ORDER_FIELD, size=[2 * r, 2 * r]), circle(r)]})
    for name, n in (("Buttle6_3", 3), ("Buttle6_4", 4), ("Buttle6_5", 5), ("Buttle6_6", 6)):
        c.append(escort_group(name, n, False))
    c.append(escort_group("Buttle6_levelMax", 6, True))
    c.append(beam("Buttle11", "beam", [0.12, 6, 1], 1))
    c.append(beam("Buttle11_1", "beam_max", [0.45, 16, 1], 0.8))
    return c


def ship_fields(children):
    byname = {ch["name"]: ch for ch in children}
    f = {}
    for name in ("Buttle2two", "Buttle2three", "Buttle2Fnaily", "Buttle3Pos", "Buttle4Pos", "Buttle7Pos", "Buttle8Pos",
                 "Buttle10Pos", "Buttle5", "Buttle5_levelMax", "Buttle6_3", "Buttle6_4", "Buttle6_5", "Buttle6_6",
                 "Buttle6_levelMax", "Buttle11", "Buttle11_1"):
        f[name] = {"ref": name}
    # every satellite, the first one first: the ship reads the first to see whether they are out
    f["PlayerButtle2list"] = [{"ref": "%s/%s" % (g, k["name"])}
                              for g in ("Buttle2two", "Buttle2three", "Buttle2Fnaily") for k in byname[g]["children"]]
    f["PlayerButtle6list"] = [{"ref": "%s/%s" % (g, k["name"])}
                              for g in ("Buttle6_3", "Buttle6_4", "Buttle6_5", "Buttle6_6", "Buttle6_levelMax")
                              for k in byname[g]["children"]]
    for n in (3, 4, 7, 8, 9, 10):
        f["Buttle%d" % n] = "PlayerBullet/PlayerBullet%d" % n
        f["Buttle%d_1" % n] = "PlayerBullet/PlayerBullet%d_1" % n
    f["Buttle12"] = "PlayerBullet/PlayerBullet12"
    return f


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    write_file(path, json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


def main():
    for name, doc in templates().items():
        write("PlayerBullet/%s.json" % name, doc)
    ship_path = os.path.join(ASSETS, "Player", "player1.json")
    with open(ship_path, encoding="utf-8") as fh:
        ship = json.load(fh)
    children = ship_children()
    mine = {ch["name"] for ch in children}
    kept = [ch for ch in ship.get("children", []) if ch["name"] not in mine]
    ship["children"] = kept + children
    player = next(c for c in ship["components"] if c["type"] == "Player")
    player.update(ship_fields(children))
    write("Player/player1.json", ship)


if __name__ == "__main__":
    main()
    finish()
