#!/usr/bin/env python3
"""Writes the battle scene assets/Scenes/1.json (HUD, pause, level-up and result panels, drag
surface, scrolling ground). Edit this script, not the generated file, and run it again.

The screen-fit lists (scaleObj) stay empty: the interface canvas is laid out on the 1080x1920
reference screen and scaled to the window as a whole, so scaling single panels again would
shrink them on any window smaller than the reference."""
import json
import os

from gen_output import finish, write
from ui_kit import image, obj, rect, text

GOLD = [0.949, 0.761, 0.251, 1]
WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.6]


def button(name, pos, size, sprite, label, target, op, anchor=(0.5, 0.5), font=44):
    click = [{"target": {"ref": target}, "op": op}] if op else []
    return obj(name, rect(anchor, pos, size), image(sprite, raycast=True), {"type": "Button", "onClick": click},
               children=[obj("Label", rect(stretch=True), text(label, font))] if label else [])


def bar(name, pos, size, fill, anchor=(0.5, 0.5), value=1.0, parent=None):
    path = "Canvas/%s/%s/Fill" % (parent, name) if parent else "Canvas/%s/Fill" % name
    return obj(name, rect(anchor, pos, size), image("Art/UI/bar_bg"),
               {"type": "Slider", "value": value, "fillRect": {"ref": path}},
               children=[obj("Fill", rect(stretch=True), image(fill))])


def stars(path, count=5, spacing=40, y=-80, size=36):
    """A row of level stars: unlit frames, each with a lit star child that the panel switches."""
    row, refs = [], []
    x0 = -spacing * (count - 1) / 2
    for i in range(count):
        row.append(obj("Star%d" % i, rect(pos=(x0 + i * spacing, y), size=(size, size)), image("Art/UI/star_off"),
                       children=[obj("On", rect(stretch=True), image("Art/UI/star_on"), active=False)]))
        refs.append({"ref": "%s/Star%d/On" % (path, i)})
    return row, refs


# ---- The level-up panel -----------------------------------------------------------------------

EVENT = "Canvas/EventUI"
SAFE = "Canvas/Safe"


def owned_row(kind, y, frame):
    slots, icon_refs, star_refs = [], [], []
    for i in range(4):
        path = "%s/%sRow/Slot%d" % (EVENT, kind, i)
        row, refs = stars(path, 5, 26, -82, 24)
        slots.append(obj("Slot%d" % i, rect(pos=(-270 + i * 180, 0), size=(140, 140)), image(frame),
                         children=[obj("Icon", rect(stretch=True), image(), active=False)] + row))
        icon_refs.append({"ref": path + "/Icon"})
        star_refs.append(refs)
    label = "武器" if kind == "Atk" else "被动"
    row_obj = obj("%sRow" % kind, rect(pos=(60, y), size=(760, 160)),
                  children=[obj("Title", rect(pos=(-440, 0), size=(120, 60)), text(label, 36, GOLD))] + slots)
    return row_obj, icon_refs, star_refs


def card(i):
    path = "%s/Cards/Card%d" % (EVENT, i)
    row, refs = stars(path + "/Stars", 5, 42, 0, 36)
    comp = {"type": "EventItem",
            "des": {"ref": path + "/Des"}, "icon": {"ref": path + "/Atk/Icon"}, "icon1": {"ref": path + "/Def/Icon"},
            "atk": {"ref": path + "/Atk"}, "def": {"ref": path + "/Def"}, "select": {"ref": path},
            "starList": refs, "star": {"ref": path + "/Stars"}, "assistIcon": {"ref": path + "/Assist"},
            "parent": {"ref": EVENT}}
    return obj("Card%d" % i, rect(pos=(0, CARD_TOP - CARD_H / 2 - i * (CARD_H + CARD_GAP)), size=(880, CARD_H)),
               image("Art/UI/panel_wide", raycast=True),
               {"type": "Button"}, comp,
               children=[
                   obj("Atk", rect(pos=(-330, 10), size=(170, 170)), image("Art/UI/card_attack"),
                       children=[obj("Icon", rect(size=(130, 130)), image())]),
                   obj("Def", rect(pos=(-330, 10), size=(170, 170)), image("Art/UI/card_passive"),
                       children=[obj("Icon", rect(size=(130, 130)), image())]),
                   obj("Des", rect(pos=(80, 30), size=(600, 130)), text("", 34, WHITE, "MiddleLeft")),
                   obj("Stars", rect(pos=(-20, -70), size=(240, 40)), children=row),
                   obj("Assist", rect(pos=(340, -60), size=(90, 90)), image()),
               ])


# Layout of the panel (centre-relative reference pixels; the panel spans -850..850): title, the
# two owned rows with their stars, four cards, and the refresh button below the last card, each
# in its own band so that nothing covers anything else and a press inside a card's frame always
# reaches the card (the card is the only raycast target inside its frame).
CARD_H, CARD_GAP, CARD_TOP = 220, 16, 350          # cards from 350 down to -578
REFRESH_Y = -690                                    # -745..-635

atk_row, atk_icons, atk_stars = owned_row("Atk", 660, "Art/UI/slot")
def_row, def_icons, def_stars = owned_row("Def", 480, "Art/UI/slot")
event_ui = obj(
    "EventUI", rect(stretch=True), image(None, DIM, raycast=True),
    {"type": "EventUI", "refresh": {"ref": EVENT + "/Refresh"},
     "itemlist": [{"ref": "%s/Cards/Card%d" % (EVENT, i)} for i in range(4)],
     "atklist": atk_icons, "deflist": def_icons,
     "atkStarlist1": atk_stars[0], "atkStarlist2": atk_stars[1], "atkStarlist3": atk_stars[2], "atkStarlist4": atk_stars[3],
     "defStarlist1": def_stars[0], "defStarlist2": def_stars[1], "defStarlist3": def_stars[2], "defStarlist4": def_stars[3],
     "gold": {"ref": EVENT + "/Gold"}, "item": {"ref": EVENT + "/Cards"},
     "scaleObj": []},
    active=False,
    children=[
        obj("Panel", rect(size=(1000, 1700)), image("Art/UI/panel")),
        obj("Title", rect(pos=(0, 790), size=(800, 90)), text("升级", 64, GOLD)),
        atk_row, def_row,
        obj("Cards", rect(size=(900, 1700)), children=[card(i) for i in range(4)]),
        button("Gold", (0, -180), (420, 150), "Art/UI/button_gold", "金币 +100", None, None),
        # The refresh plays a video: it carries the video mark, as every button that plays one.
        obj("Refresh", rect(pos=(0, REFRESH_Y), size=(340, 110)), image("Art/UI/button_green", raycast=True),
            {"type": "Button", "onClick": []},
            children=[obj("Mark", rect(pos=(-95, 0), size=(76, 76)), image("Art/UI/icon_ad", aspect=True)),
                      obj("Label", rect(pos=(35, 0), size=(200, 100)), text("刷新", 44))]),
    ])

# ---- The result panel -------------------------------------------------------------------------

SETTLE = "Canvas/SettleMentUI"


def skill_slots(kind, y):
    slots = [obj("Slot%d" % i, rect(pos=(-270 + i * 180, 0), size=(140, 140)), image("Art/UI/slot"),
                 children=[obj("Icon", rect(size=(120, 120)), image())]) for i in range(4)]
    refs = [{"ref": "%s/%s/Slot%d/Icon" % (SETTLE, kind, i)} for i in range(4)]
    return obj(kind, rect(pos=(0, y), size=(760, 160)), children=slots), refs


settle_atk, settle_atk_refs = skill_slots("AtkIcons", 150)
settle_def, settle_def_refs = skill_slots("DefIcons", -40)
settlement = obj(
    "SettleMentUI", rect(stretch=True), image(None, DIM, raycast=True),
    {"type": "SettleMentUI", "close": {"ref": SETTLE + "/Close"}, "atklist": settle_atk_refs, "deflist": settle_def_refs,
     "goldCount": {"ref": SETTLE + "/Gold/Count"}, "level": {"ref": SETTLE + "/Level"},
     "timeText": {"ref": SETTLE + "/Time"}, "killText": {"ref": SETTLE + "/Kills"},
     "win": {"ref": SETTLE + "/Win"}, "lose": {"ref": SETTLE + "/Lose"},
     "scaleObj": []},
    active=False,
    children=[
        # The panel ends 510 px below the centre: the slot under it is where the ad host shows
        # the native ad that the end of a battle asks for, so the ad hides no button.
        obj("Panel", rect(pos=(0, 70), size=(900, 1160)), image("Art/UI/panel")),
        obj("Win", rect(pos=(0, 560), size=(800, 220)), image("Art/UI/banner_win"),
            children=[obj("Label", rect(pos=(0, 10), size=(600, 120)), text("胜利", 72, [0.36, 0.2, 0.04, 1]))]),
        obj("Lose", rect(pos=(0, 560), size=(800, 220)), image("Art/UI/banner_lose"),
            children=[obj("Label", rect(stretch=True), text("失败", 72, WHITE))]),
        obj("Level", rect(pos=(0, 380), size=(600, 90)), text("关卡1", 56, WHITE)),
        settle_atk, settle_def,
        # The coin sits left of the count's box with a gap: the "x{0}" text starts at the box's
        # left edge, however long the number grows.
        obj("Gold", rect(pos=(0, -180), size=(400, 100)),
            children=[obj("Icon", rect(pos=(-100, 0), size=(80, 80)), image("Art/UI/icon_gold")),
                      obj("Count", rect(pos=(100, 0), size=(280, 90)), text("x0", 56, GOLD, "MiddleLeft"))]),
        # The battle's time and kills beside the gold.
        obj("Time", rect(pos=(-160, -275), size=(300, 56)), text("用时 0:00", 38, WHITE)),
        obj("Kills", rect(pos=(160, -275), size=(300, 56)), text("击杀 0", 38, WHITE)),
        button("Close", (0, -390), (360, 130), "Art/UI/button_gold", "确定", None, None),
    ])

# ---- The pause panel --------------------------------------------------------------------------

pause = obj("StopgameUI", rect(stretch=True), image(None, DIM, raycast=True), active=False,
            children=[
                obj("Panel", rect(size=(800, 860)), image("Art/UI/panel")),
                obj("Title", rect(pos=(0, 300), size=(600, 100)), text("暂停", 64, GOLD)),
                button("Resume", (0, 120), (360, 130), "Art/UI/button_gold", "继续", "Canvas", "GOgame"),
                button("Settings", (0, -40), (360, 130), "Art/UI/button_blue", "设置", "Canvas", "OpenSettings"),
                button("Quit", (0, -200), (360, 130), "Art/UI/button_red", "退出", "Canvas", "overgame"),
            ])

# ---- The boss bar: the boss's life under the top bar while a boss is on the field, and the
# warning banner when one arrives (BossLifeBar) ----------------------------------------------------


def boss_bar():
    root = SAFE + "/BossBar"
    return obj("BossBar", rect((0.5, 1), (0, -185), (820, 56)),
               {"type": "BossLifeBar", "bar": {"ref": root + "/Bar"}, "warning": {"ref": root + "/Warning"},
                "alarm": "Sound/boss_warning"},
               children=[
                   obj("Bar", rect(size=(820, 34)), image("Art/UI/bar_bg"),
                       {"type": "Slider", "value": 1, "fillRect": {"ref": root + "/Bar/Fill"}},
                       children=[obj("Fill", rect(stretch=True), image("Art/UI/bar_life")),
                                 obj("Label", rect(stretch=True), text("BOSS", 28, WHITE))], active=False),
                   obj("Warning", rect(pos=(0, -560), size=(1080, 240)), image("Art/UI/warning_banner"),
                       children=[obj("Label", rect(stretch=True), text("警告：强敌来袭", 64, WHITE))], active=False),
               ])


# ---- The HUD ----------------------------------------------------------------------------------

hud = {
    "type": "UI_plane", "audioSource": {"ref": "Canvas/Music"}, "targetCanvas": {"ref": "Canvas"},
    "hp": {"ref": "Canvas/Hp"}, "exp": {"ref": SAFE + "/Exp"}, "level": {"ref": SAFE + "/Level/Value"},
    "turn": {"ref": SAFE + "/Turn"}, "settleMentUI": {"ref": SETTLE}, "eventUI": {"ref": EVENT},
    "StopgameUI": {"ref": "Canvas/StopgameUI"},
    "DamageNum": "DamageNum/DamageNum", "CritDamageNum": "DamageNum/CritDamageNum",
    "HurtDamageNum": "DamageNum/HurtDamageNum",
    "scaleObj": [],
}

# The top of the HUD sits in a safe area: on a phone taller than 9:16 it follows the real top
# edge, below the camera cut-out; on the 9:16 reference it is where it always was. Everything
# here ends above 150 px from that top, and the ship's top limit marker (Player/player1:
# limitTop, 0.9 above its centre) keeps the nose below it at the top of the play field.
safe = obj(
    "Safe", rect(stretch=True), {"type": "SafeArea", "top": 80, "bottom": 40},
    children=[
        bar("Exp", (0, -50), (700, 28), "Art/UI/bar_exp", anchor=(0.5, 1), value=0, parent="Safe"),
        obj("Level", rect((0, 1), (70, -50), (120, 60)),
            children=[obj("Label", rect(pos=(-20, 0), size=(60, 60)), text("Lv", 30, GOLD)),
                      obj("Value", rect(pos=(30, 0), size=(80, 60)), text("0", 40, WHITE))]),
        obj("Turn", rect((0.5, 1), (0, -115), (500, 56)), text("波数：1/1", 38, WHITE)),
        button("Pause", (-75, -62), (104, 104), "Art/UI/icon_pause", None, "Canvas", "stopgame", anchor=(1, 1)),
        boss_bar(),
    ])

# The ship's life bar: the HUD places "Hp" 50 px under the ship's centre; the bar itself hangs a
# further 58 px lower, under the hull and the wings.
life = obj("Hp", rect(size=(160, 18)),
           {"type": "Slider", "value": 1, "fillRect": {"ref": "Canvas/Hp/Bar/Fill"}},
           children=[obj("Bar", rect(pos=(0, -58), size=(160, 18)), image("Art/UI/bar_bg"),
                         children=[obj("Fill", rect(stretch=True), image("Art/UI/bar_life_green"))])])

# The damage numbers' pool lives on the HUD object; numbers stay below the turn label. They are
# made in their own layer, drawn before the pause, level-up and result panels: a number still in
# the air when one of them opens stays under it.
numbers = {"type": "DamageNumbers", "maxLive": 48, "avoid": {"ref": SAFE + "/Turn"}, "layer": {"ref": "Canvas/Numbers"}}

canvas = obj(
    "Canvas", {"type": "Canvas"}, hud, numbers,
    children=[
        obj("DragArea", rect(stretch=True), {"type": "DragSurface"}, {"type": "playermoveA"}),
        obj("Music", {"type": "AudioSource", "clip": "Sound/music_battle", "loop": True, "playOnAwake": True,
                      "volume": 0.6}),
        # The bar's shade runs across the whole width from the real top edge.
        obj("TopBar", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "anchoredPosition": [0, 0], "sizeDelta": [0, 300]}, image("Art/UI/top_bar")),
        safe,
        life,
        obj("Numbers", rect(stretch=True)),
        pause, event_ui, settlement,
    ])

ground = {
    "name": "Ground", "position": [0, 0, 5],
    # CoverView grows the ground on a window taller or wider than 9:16 so its two scrolling tiles
    # (6 x 10 units each) still reach every edge.
    "components": [{"type": "GameGround", "map": [{"ref": "Ground/Tile0"}, {"ref": "Ground/Tile1"}],
                    "endsence": [0, -10, 0]},
                   {"type": "CoverView", "size": [6, 10]}],
    "children": [
        {"name": "Tile%d" % i, "position": [0, 10 * i, 0],
         "components": [{"type": "SpriteRenderer", "size": [6, 10], "sortingOrder": -100}]}
        for i in range(2)
    ],
}

# The joystick display, a floating stick: the translucent ring appears where a steering drag
# begins (it listens to the drag surface), the knob leans towards the finger within the ring's
# radius, and both go when the finger lifts. World sprites drawn just above the ground, under
# every ship, enemy and shot, so it never hides them.
joystick = {
    "name": "Joystick", "position": [0, -3.2, 1],
    "components": [{"type": "SpriteRenderer", "sprite": "Art/UI/joystick_base", "size": [1.3, 1.3],
                    "color": [1, 1, 1, 0.35], "sortingOrder": -50},
                   {"type": "Eventpiont", "image": {"ref": "Joystick/Knob"}, "surface": {"ref": "Canvas/DragArea"},
                    "floating": True, "radius": 0.45}],
    "children": [{"name": "Knob", "components": [{"type": "SpriteRenderer", "sprite": "Art/UI/joystick_knob",
                                                  "size": [0.55, 0.55], "color": [1, 1, 1, 0.45],
                                                  "sortingOrder": -49}]}],
}

# The play field (y -5 to 5 in the world, where the ship's limits and the enemies live) is drawn
# above the strip that the banner ad takes along the bottom edge (the HUD's bottom strip: 116
# reference pixels, the banner and a little air): the camera sees a little more world, its lower
# edge that much below the field, the field's top still at the screen's top. So on every phone
# shape the ship, its lower limit and the shots that can reach it stay above the banner.
BOTTOM_STRIP = 116
FIELD_HALF = 5
CAMERA_SIZE = FIELD_HALF * 1920 / (1920 - BOTTOM_STRIP)
CAMERA_Y = FIELD_HALF - CAMERA_SIZE

scene = {"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, round(CAMERA_Y, 4), -10],
     "components": [{"type": "Camera", "orthographicSize": round(CAMERA_SIZE, 4)}]},
    ground,
    joystick,
    {"name": "init", "components": [{"type": "initMain_level"}, {"type": "AudioSource", "playOnAwake": False}]},
    canvas,
]}

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "assets", "Scenes", "1.json")
write(out, json.dumps(scene, ensure_ascii=False, indent=1) + "\n")
print("wrote", os.path.relpath(out))
finish()
