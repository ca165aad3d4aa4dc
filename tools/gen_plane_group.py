#!/usr/bin/env python3
"""Writes the plane screens' group and its spawner battles:

- the scenes "ChiocePlane" (plane select) and "palneqhua" (plane strengthen);
- the scenes "MainUI" (the turret cycle: batches of turrets, then the turret boss, twice, with
  divers from a timed spawner beside it) and "MainUI_timed" (timed spawns only: divers and laser
  carriers until the ship falls). Both are the battle scene "1" (assets/Scenes/1.json, written by
  tools/gen_battle_scene.py) with the wave controller switched off and spawners added, so run
  gen_battle_scene.py first when the battle scene changes;
- the templates of the spawner-driven enemies ("SpawnerEnemy/..."), the turrets' supply boxes
  ("BOX/BOX_add..."), the sound objects ("BOX/boxvoice", "UIvoice/UIananniu"), the speech bubbles
  ("UIvoice/voice1..3") and the destruction effect "Hited/Destoryed".

Edit this script, not the generated files, and run it again. `--check` writes nothing and fails
when a generated file is not what the script would write (CTest runs it, so a battle scene
changed without running this script again is caught)."""
import copy
import json
import os

from gen_output import finish, write as write_file
from ui_kit import image, obj, rect, text

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

GOLD = [0.949, 0.761, 0.251, 1]
WHITE = [1, 1, 1, 1]
PALE = [0.78, 0.86, 1, 1]
DIM = [0, 0, 0, 0.6]


def write(res, data):
    p = os.path.join(ASSETS, res + ".json")
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    write_file(p, text)
    print("wrote", os.path.relpath(p, os.path.join(HERE, "..")))


def sprite(path, size, order=10):
    return {"type": "SpriteRenderer", "sprite": path, "size": list(size), "sortingOrder": order}


# Pickups lie under every ship and enemy (drawn at 10), so a box or a coin never hides the turret
# boss it drifts past; BOX/Gold and BOX/Blood are drawn at the same order.
PICKUP_ORDER = 8


def lifetime(seconds):
    return {"type": "HaHited", "destorytime": seconds}


# ---- templates ----------------------------------------------------------------------------------

def enemy_template(name, kind, fields, art, size, radius, children=()):
    t = {"name": name, "tag": "enemy",
         "components": [dict({"type": kind}, **fields), {"type": "CircleCollider2D", "layer": "Enemy", "radius": radius}],
         "children": [{"name": "icon", "components": [sprite(art, size)]}] + list(children)}
    return t


TURRET_STATS = {"hp": 260, "atk": 12, "def": 4, "exp": 0, "moneymount": 3, "speed": 0.03, "planetype": 1}


def templates():
    write("SpawnerEnemy/Turret", enemy_template(
        "Turret", "AT_enemy", dict(TURRET_STATS, viocestring="voice1"), "Art/Enemy/turret", (0.9, 0.9), 0.4))
    write("SpawnerEnemy/Turret2", enemy_template(
        "Turret", "AT_enemy", dict(TURRET_STATS, viocestring="voice2", hengspeed=0.03, hp=200), "Art/Enemy/turret",
        (0.9, 0.9), 0.4))
    write("SpawnerEnemy/Turret3", enemy_template(
        "Turret", "AT_enemy", dict(TURRET_STATS, viocestring="voice3", hp=320, planetype=1, speed=0.02),
        "Art/Enemy/turret", (0.9, 0.9), 0.4))
    # The turret boss: comes down to its floor and stays; its death wins or restarts the cycle.
    write("SpawnerEnemy/TurretBoss", enemy_template(
        "TurretBoss", "AT_enemy",
        {"BOSSYES": True, "planetype": 0, "speed": 0.02, "move_y_down": 2.6, "hp": 4200, "atk": 20, "def": 8,
         "normalvioce": "Sound/explosion_big"},
        "Art/Enemy/turret_boss", (1.6, 1.6), 0.72))
    # Divers enter at their own template position (the timed spawner keeps it): one from each side.
    for name, x, side in (("DiverLeft", -1.6, 1), ("DiverRight", 1.6, -1)):
        t = enemy_template(name, "GZ_enemy",
                           {"speed": 0.035, "left_right": side, "hp": 60, "atk": 10, "exp": 12, "gold": 2,
                            "goldOdds": 0.3, "bloodOdds": 0.05, "blood": 20},
                           "Art/Enemy/diver", (0.7, 0.7), 0.3)
        t["position"] = [x, 5.2, 0]
        write("SpawnerEnemy/" + name, t)
    # The laser carrier falls slowly with its beam hanging below it.
    laser = {"name": "Laser", "position": [0, -2.6, 0],
             "components": [sprite("Art/EnemyBullet/laser", (0.22, 4.6), 8),
                            {"type": "Laser_buttle", "player": False, "buttlePower": 8},
                            {"type": "BoxCollider2D", "layer": "EnemyBullet", "size": [0.16, 4.4]}]}
    t = enemy_template("LaserCarrier", "JG_enemy",
                       {"speed": 0.012, "hp": 150, "atk": 10, "jiguang": {"ref": "Laser"}},
                       "Art/Enemy/laser_carrier", (0.9, 0.7), 0.38, children=[laser])
    t["position"] = [0, 5.6, 0]
    write("SpawnerEnemy/LaserCarrier", t)
    for name, x in (("LaserCarrierLeft", -1.2), ("LaserCarrierRight", 1.2)):
        t2 = copy.deepcopy(t)
        t2["position"] = [x, 5.6, 0]
        write("SpawnerEnemy/" + name, t2)

    # Supply boxes: wander, home in on the ship once it is level with them, apply on contact.
    for res, art, boxtype in (("BOX/BOX_addmoney", "Art/Pickup/box_money", 3),
                              ("BOX/BOX_addMaxButtle", "Art/Pickup/box_maxhp", 1),
                              ("BOX/BOX_addButtle", "Art/Pickup/box_ammo", 0),
                              ("BOX/BOX_addjinyan", "Art/Pickup/box_exp", 2)):
        write(res, {"name": res.split("/")[1],
                    # Gone after 25 s if the ship never comes for them, so a long battle stays light.
                    "components": [sprite(art, (0.38, 0.38), PICKUP_ORDER), lifetime(25),
                                   {"type": "CircleCollider2D", "layer": "Pickup", "radius": 0.2},
                                   {"type": "box_game", "boxtype": boxtype},
                                   {"type": "box_movefree"},
                                   {"type": "box_movetoPlayer", "enabled": False}]})

    write("BOX/boxvoice", {"name": "boxvoice", "components": [
        {"type": "AudioSource", "clip": "Sound/box", "playOnAwake": True}, lifetime(2)]})
    write("UIvoice/UIananniu", {"name": "UIananniu", "components": [
        {"type": "AudioSource", "clip": "Sound/click", "playOnAwake": True}, lifetime(2)]})
    for i, art in ((1, "bubble_alert"), (2, "bubble_angry"), (3, "bubble_skull")):
        # Drawn above the turret it is attached to; gone after 1.6 s.
        write("UIvoice/voice%d" % i, {"name": "voice%d" % i, "components": [lifetime(1.6)],
                                      "children": [{"name": "bubble", "position": [0.55, 0.75, 0],
                                                    "components": [sprite("Art/UI/" + art, (0.96, 0.8), 30)]}]})
    write("Hited/Destoryed", {"name": "Destoryed", "components": [
        sprite("Art/FX/destroyed", (1.2, 1.2), 20), {"type": "SelfRotate", "speed": 0.5},
        {"type": "AudioSource", "clip": "Sound/explosion", "playOnAwake": True}, lifetime(0.5)]})


# ---- interface helpers (1080 x 1920 reference canvas; the basic blocks are in ui_kit) -------------

def button(name, pos, size, sprite_path, label, target, op, args=None, anchor=(0.5, 0.5), font=48):
    binding = {"target": {"ref": target}, "op": op}
    if args:
        binding["args"] = args
    return obj(name, rect(anchor, pos, size), image(sprite_path, raycast=True), {"type": "Button", "onClick": [binding]},
               children=[obj("Label", rect(stretch=True), text(label, font))] if label else [])


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5}]}


def backdrop():
    return obj("Background", rect(stretch=True), image("Art/UI/hub_bg"))


def music():
    return obj("Music", {"type": "AudioSource", "clip": "Sound/music_hub", "loop": True, "playOnAwake": True,
                         "volume": 0.5})


# ---- plane select ---------------------------------------------------------------------------------

def chioce_plane():
    c = "Canvas"
    canvas = obj(c, {"type": "Canvas"}, {"type": "UI_ChiocePlane"}, children=[
        backdrop(), music(),
        obj("Title", rect((0.5, 1), (0, -220), (900, 140)), text("选择战机", 88, GOLD)),
        obj("Subtitle", rect((0.5, 1), (0, -330), (900, 80)), text("炮台防线 · 击破炮台，迎战炮台首领", 40, PALE)),
        obj("Ship", rect(pos=(0, 170), size=(560, 620)), image("Art/Player/plane1_3", aspect=True)),
        obj("Hint", rect(pos=(0, -240), size=(900, 70)), text("每次打开都会补充爱心与钻石", 36, PALE)),
        button("Go", (0, -420), (520, 160), "Art/UI/button_gold", "出击", c, "powerdownOK", font=60),
        button("Strengthen", (0, -610), (520, 140), "Art/UI/button_blue", "强化战机", c, "qianghua"),
        button("Quit", (0, -780), (520, 130), "Art/UI/button_red", "退出游戏", c, "tuichuyouxi"),
    ])
    return {"objects": [camera(), canvas]}


# ---- plane strengthen ------------------------------------------------------------------------------

STATS = (("Attack", "攻击", 1, "+1", 60), ("Defence", "防御", 2, "+5", 300), ("Life", "生命", 3, "+3", 300))


def planeqhua():
    c = "Canvas"
    rows = []
    for i, (name, label, kind, step, top) in enumerate(STATS):
        y = -120 - i * 170
        rows.append(obj(name, rect(pos=(0, y), size=(960, 150)), image("Art/UI/panel_wide"), children=[
            obj("Label", rect(pos=(-370, 20), size=(180, 70)), text(label, 48, GOLD)),
            obj("Bar", rect(pos=(-70, -30), size=(360, 28)), image("Art/UI/bar_bg"),
                {"type": "Slider", "value": 0, "maxValue": top, "fillRect": {"ref": "%s/%s/Bar/Fill" % (c, name)}},
                children=[obj("Fill", rect(stretch=True), image("Art/UI/bar_gold"))]),
            obj("Value", rect(pos=(-70, 25), size=(360, 60)), text("0", 44, WHITE)),
            # Large enough to read on a small phone (360 x 640: a third of the reference).
            button("Raise", (315, 0), (330, 124), "Art/UI/button_green", step + " · 200爱心", c, "qianghua",
                   [str(kind)], font=42),
        ]))
    confirm = obj("Confirm", rect(stretch=True), image(None, DIM, raycast=True), active=False, children=[
        obj("Panel", rect(size=(820, 560)), image("Art/UI/panel")),
        obj("Title", rect(pos=(0, 170), size=(700, 100)), text("确认强化？", 64, GOLD)),
        # What is bought and its price, written by the screen when the panel opens.
        obj("What", rect(pos=(0, 60), size=(760, 80)), text("", 44, WHITE)),
        obj("Note", rect(pos=(0, -20), size=(700, 60)), text("货币不足时不会扣除", 36, PALE)),
        button("Yes", (-180, -140), (300, 130), "Art/UI/button_gold", "确定", c, "qianghuaqueren"),
        button("No", (180, -140), (300, 130), "Art/UI/button_gray", "取消", c, "qianghuaquerenquxiao"),
    ])
    hud = {"type": "UI_planeqhua",
           "SpriteRendererone": ["Art/Player/plane1_%d" % g for g in range(4)],
           "SpriteRenderertwo": ["Art/Player/plane2_%d" % g for g in range(4)],
           "SpriteRendererthree": ["Art/Player/plane3_%d" % g for g in range(4)],
           "dangqian": {"ref": "Canvas/Ship"},
           "shuxing": [{"ref": "Canvas/%s/Bar" % s[0]} for s in STATS],
           "xinxintext": {"ref": "Canvas/Wallet/Hearts/Value"}, "zhuanshi": {"ref": "Canvas/Wallet/Diamonds/Value"},
           "Textgongji": {"ref": "Canvas/Attack/Value"}, "Textgongsu": {"ref": "Canvas/Defence/Value"},
           "Textgonglift": {"ref": "Canvas/Life/Value"},
           "qianghuaquerenUI": {"ref": "Canvas/Confirm"}, "confirmText": {"ref": "Canvas/Confirm/What"}}
    wallet = obj("Wallet", rect((0.5, 1), (0, -330), (960, 110)), image("Art/UI/panel_small"), children=[
        obj("Hearts", rect(pos=(-230, 0), size=(420, 100)), children=[
            obj("Icon", rect(pos=(-150, 0), size=(70, 70)), image("Art/UI/icon_heart")),
            obj("Value", rect(pos=(40, 0), size=(280, 80)), text("0", 48, WHITE, "MiddleLeft"))]),
        obj("Diamonds", rect(pos=(230, 0), size=(420, 100)), children=[
            obj("Icon", rect(pos=(-150, 0), size=(70, 70)), image("Art/UI/icon_diamond")),
            obj("Value", rect(pos=(40, 0), size=(280, 80)), text("0", 48, WHITE, "MiddleLeft"))]),
    ])
    canvas = obj(c, {"type": "Canvas"}, hud, children=[
        backdrop(), music(),
        obj("Title", rect((0.5, 1), (0, -180), (900, 130)), text("战机强化", 84, GOLD)),
        wallet,
        obj("Ship", rect(pos=(0, 330), size=(400, 440)), image("Art/Player/plane1_0", aspect=True)),
        button("Prev", (-400, 330), (130, 130), "Art/UI/arrow_left", None, c, "changplanel"),
        button("Next", (400, 330), (130, 130), "Art/UI/arrow_right", None, c, "changplaner"),
    ] + rows + [
        button("Grade", (0, -640), (660, 136), "Art/UI/button_blue", "外观升级 · 2000钻石", c, "qianghua", ["4"],
               font=48),
        button("Back", (0, -810), (420, 120), "Art/UI/button_gray", "返回", c, "renturnXZplayer"),
        confirm,
    ])
    return {"objects": [camera(), canvas]}


# ---- the spawner battles ---------------------------------------------------------------------------

def spawner(name, fields):
    return {"name": name, "components": [dict({"type": "Enmeyfactory"}, **fields)]}


def spawner_battle(label, spawners, talkers=True):
    with open(os.path.join(ASSETS, "Scenes", "1.json"), encoding="utf-8") as f:
        scene = json.load(f)
    for o in scene["objects"]:
        if o["name"] == "init":
            for c in o["components"]:
                if c["type"] == "initMain_level":
                    c["waves"] = False
    found = []

    def visit(o):
        for c in o.get("components", []):
            if c["type"] == "SettleMentUI":
                c["homeScene"] = "ChiocePlane"
                c["recordWin"] = False
                found.append(c)
        for c in o.get("components", []):
            # The turn label and the result panel's level line name the battle instead.
            if c["type"] == "Text" and (o["name"] == "Turn" or c["text"].startswith("关卡")):
                c["text"] = label
        for ch in o.get("children", []):
            visit(ch)

    for o in scene["objects"]:
        visit(o)
    assert found, "the battle scene has no result panel"
    scene["objects"].extend(spawners)
    if talkers:
        scene["objects"].append({"name": "Voices", "components": [{"type": "voiceenemy"}]})
    return scene


def main():
    templates()
    write("Scenes/ChiocePlane", chioce_plane())
    write("Scenes/palneqhua", planeqhua())
    turrets = ["SpawnerEnemy/Turret", "SpawnerEnemy/Turret2", "SpawnerEnemy/Turret3"]
    divers = ["SpawnerEnemy/DiverLeft", "SpawnerEnemy/DiverRight"]
    write("Scenes/MainUI", spawner_battle("炮台防线", [
        spawner("TurretSpawner", {"statetype": 2, "bossvioce": "Sound/boss_warning", "enemytype": divers,
                                  "ATenemytype": turrets, "ATmount": 3, "ATlevelmount": 2,
                                  "Bossenemytype": ["SpawnerEnemy/TurretBoss", "SpawnerEnemy/TurretBoss"],
                                  "bossmount": 2}),
        spawner("DiverSpawner", {"statetype": 1, "enemytime": 6, "enemytype": divers, "bossmount": 2}),
    ]))
    write("Scenes/MainUI_timed", spawner_battle("生存模式", [
        spawner("DiverSpawner", {"statetype": 1, "enemytime": 2.5, "enemytype": divers}),
        spawner("LaserSpawner", {"statetype": 1, "enemytime": 9,
                                 "enemytype": ["SpawnerEnemy/LaserCarrier", "SpawnerEnemy/LaserCarrierLeft",
                                               "SpawnerEnemy/LaserCarrierRight"]}),
    ], talkers=False))


if __name__ == "__main__":
    main()
    finish()
