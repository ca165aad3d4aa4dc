#!/usr/bin/env python3
"""Writes the hub scene assets/Scenes/main.json and the hub's popups and row templates:
Tips/UIAlertTips (the two-second tip), AdGetUI/AdGetUI (gold or energy for a video), BoxUI/BoxUI
and BoxUI/Item (the chest reward and its rows), Intensify/Item (a talent row). Edit this script,
not the generated files, and run it again.

Layout: the 1080x1920 reference screen, y up, positions relative to the parent's centre unless
anchored. The canvas is scaled to the window as a whole, so the screen-fit lists (scaleObj) stay
empty. The equipment page's own templates go under Canvas/Main/Equip_ (see EQUIP_PAGE)."""
import json
import os

from gen_output import finish, write as write_file
from ui_kit import image, obj, rect, ref, text

GOLD = [0.949, 0.761, 0.251, 1]
GOLD_L = [1, 0.88, 0.55, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.78, 0.84, 0.95, 1]
DIM = [0, 0, 0, 0.66]
BROWN = [0.36, 0.2, 0.04, 1]

MAIN = "Canvas/Main"


def label(name, value, pos, size, font=40, color=WHITE, align="MiddleCenter", anchor=(0.5, 0.5), active=True):
    return obj(name, rect(anchor, pos, size), text(value, font, color, align), active=active)


def button(name, pos, size, sprite, caption=None, font=48, color=WHITE, anchor=(0.5, 0.5), children=(), active=True):
    kids = list(children)
    if caption:
        kids.append(obj("Label", rect(stretch=True), text(caption, font, color)))
    return obj(name, rect(anchor, pos, size), image(sprite, raycast=True), {"type": "Button"}, children=kids,
               active=active)


def write(rel, data):
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "assets", rel)
    write_file(out, json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    print("wrote", os.path.relpath(out))


# ---- Tip --------------------------------------------------------------------------------------

tip = obj("UIAlertTips", rect(pos=(0, 260), size=(680, 110)), image("Art/UI/tip_bg"),
          {"type": "TipsUI", "des": ref("Des")},
          children=[obj("Des", rect(stretch=True), text("", 42, WHITE))])

# ---- Reward popup ("获得") --------------------------------------------------------------------
# Up to three rows (gold, energy, an item) in a small panel that takes no presses: the screen
# under it stays usable while it shows.


def get_row(i):
    # Hung from the panel's top, which the popup fits to the rows shown (250 + 120 a row).
    return obj("Row%d" % i, rect(anchor=(0.5, 1), pos=(0, -240 - 120 * i), size=(560, 110)),
               children=[obj("Icon", rect(pos=(-170, 0), size=(96, 96)), image(None, aspect=True)),
                         obj("Count", rect(pos=(70, 0), size=(380, 100)), text("", 56, GOLD, "MiddleLeft"))])


get_tips = obj(
    "UIGetTips", rect(stretch=True),
    {"type": "GetPopup", "panel": ref("Panel"), "rows": [ref("Panel/Row%d" % i) for i in range(3)],
     "icons": [ref("Panel/Row%d/Icon" % i) for i in range(3)],
     "counts": [ref("Panel/Row%d/Count" % i) for i in range(3)]},
    children=[obj("Panel", rect(pos=(0, 420), size=(680, 370), pivot=(0.5, 1)), image("Art/UI/panel"),
                  children=[obj("Header", rect(anchor=(0.5, 1), pos=(0, -100), size=(520, 120)), image("Art/UI/panel_header"),
                                children=[obj("Title", rect(stretch=True), text("获得", 56, GOLD))])]
                  + [get_row(i) for i in range(3)])])

# ---- Settings (from the hub and from the battle's pause panel) ---------------------------------


def switch(name, y, caption):
    """A labelled on/off switch: the toggle shows "开" on green while on, "关" on grey while off."""
    return obj(name, rect(pos=(0, y), size=(640, 130)),
               children=[obj("Label", rect(pos=(-170, 0), size=(280, 100)), text(caption, 52, WHITE, "MiddleLeft")),
                         obj("Switch", rect(pos=(170, 0), size=(240, 110)), image("Art/UI/button_gray", raycast=True),
                             {"type": "Toggle", "isOn": True, "graphic": ref("Panel/%s/Switch/On" % name)},
                             children=[obj("Off", rect(stretch=True), text("关", 48, WHITE)),
                                       obj("On", rect(stretch=True), image("Art/UI/button_green"),
                                           children=[obj("Label", rect(stretch=True), text("开", 48, WHITE))])])])


settings_ui = obj(
    "SettingsUI", rect(stretch=True), image(None, DIM, raycast=True),
    {"type": "SettingsUI", "effects": ref("Panel/Effects/Switch"), "music": ref("Panel/Music/Switch"),
     "close": ref("Panel/Close")},
    children=[obj("Panel", rect(pos=(0, 60), size=(800, 640)), image("Art/UI/panel"),
                  children=[obj("Header", rect(pos=(0, 250), size=(600, 120)), image("Art/UI/panel_header"),
                                children=[obj("Title", rect(stretch=True), text("设置", 56, GOLD))]),
                            switch("Effects", 60, "音效"),
                            switch("Music", -120, "音乐"),
                            button("Close", (340, 270), (104, 104), "Art/UI/icon_close")])])

# ---- Gold / energy offer ----------------------------------------------------------------------


def reward_row(name, y, icon):
    return obj(name, rect(pos=(0, y), size=(520, 130)), image("Art/UI/slot", [1, 1, 1, 0.0]),
               children=[obj("Icon", rect(pos=(-120, 0), size=(110, 110)), image(icon, aspect=True)),
                         obj("Count", rect(pos=(90, 0), size=(300, 110)), text("x0", 64, GOLD, "MiddleLeft"))])


ad_get = obj(
    "AdGetUI", rect(stretch=True), image(None, DIM, raycast=True),
    {"type": "AdGetUI", "ad": ref("Panel/Ad"), "close": ref("Panel/Close"),
     "goldcount": ref("Panel/Gold/Count"), "engrycount": ref("Panel/Engry/Count"), "hint": ref("Panel/Hint"),
     "scaleObj": []},
    children=[obj("Panel", rect(pos=(0, 40), size=(860, 820)), image("Art/UI/panel"),
                  children=[
                      obj("Header", rect(pos=(0, 330), size=(700, 130)), image("Art/UI/panel_header"),
                          children=[obj("Title", rect(stretch=True), text("免费领取", 56, GOLD))]),
                      label("Hint", "观看一段视频即可获得", (0, 190), (700, 70), 38, SOFT),
                      reward_row("Gold", 50, "Art/UI/icon_gold"),
                      reward_row("Engry", 50, "Art/UI/icon_energy"),
                      button("Ad", (0, -200), (500, 150), "Art/UI/button_green", None,
                             children=[obj("Icon", rect(pos=(-170, 0), size=(96, 96)), image("Art/UI/icon_ad", aspect=True)),
                                       obj("Label", rect(pos=(40, 0), size=(340, 120)), text("看视频领取", 48, WHITE))]),
                      button("Close", (380, 360), (110, 110), "Art/UI/icon_close"),
                  ])])

# ---- Chest reward -----------------------------------------------------------------------------

box_item = obj("Item", rect(size=(700, 170)), image("Art/UI/panel_small", [1, 1, 1, 0.55]),
               {"type": "BoxItem", "count": ref("Count"), "icon": ref("Icon"), "quality": ref("Quality")},
               children=[obj("Icon", rect(pos=(-230, 0), size=(124, 124)), image(None, aspect=True)),
                         obj("Quality", rect(pos=(-230, 0), size=(144, 144)), image(None)),
                         obj("X", rect(pos=(-110, 0), size=(60, 100)), text("x", 52, SOFT)),
                         obj("Count", rect(pos=(100, 0), size=(360, 110)), text("0", 64, GOLD, "MiddleLeft"))])

box_ui = obj(
    "BoxUI", rect(stretch=True), image(None, DIM, raycast=True),
    {"type": "BoxUI", "get": ref("Panel/Get"), "ad": ref("Panel/Ad"), "close": ref("Panel/Close"),
     "itemlist": ref("Panel/List"), "scaleObj": []},
    children=[obj("Panel", rect(pos=(0, 40), size=(900, 1080)), image("Art/UI/panel"),
                  children=[
                      obj("Header", rect(pos=(0, 460), size=(720, 130)), image("Art/UI/panel_header"),
                          children=[obj("Title", rect(stretch=True), text("宝箱奖励", 56, GOLD))]),
                      obj("Chest", rect(pos=(0, 260), size=(264, 240)), image("Art/UI/chest_open", aspect=True)),
                      obj("List", rect(pos=(0, -60), size=(720, 360)),
                          {"type": "ListView", "cellSize": [0, 170], "spacing": [0, 16], "itemPrefabs": ["BoxUI/Item"]}),
                      button("Get", (-200, -380), (340, 140), "Art/UI/button_blue", "领取", 52),
                      button("Ad", (200, -380), (340, 140), "Art/UI/button_gold", None,
                             children=[obj("Icon", rect(pos=(-115, 0), size=(80, 80)), image("Art/UI/icon_ad", aspect=True)),
                                       obj("Label", rect(pos=(35, 0), size=(220, 120)), text("双倍领取", 44, BROWN))]),
                      # Under the panel's corner: the floating ad icon keeps to the screen's top right.
                      button("Close", (420, 440), (110, 110), "Art/UI/icon_close"),
                  ])])

# ---- Talent row -------------------------------------------------------------------------------

intensify_item = obj(
    "Item", rect(size=(940, 180)), image("Art/UI/panel_wide", [1, 1, 1, 0.9]),
    {"type": "IntensifyItem", "des": ref("Des"), "price": ref("Buy/Price"), "icon": ref("Frame/Icon"),
     "buy": ref("Buy"), "complete": ref("Complete")},
    children=[
        obj("Frame", rect(pos=(-360, 0), size=(140, 140)), image("Art/UI/slot"),
            children=[obj("Icon", rect(size=(110, 110)), image(None, aspect=True))]),
        obj("Des", rect(pos=(-60, 0), size=(420, 120)), text("", 48, WHITE, "MiddleLeft")),
        button("Buy", (300, 0), (280, 120), "Art/UI/button_gold", None,
               children=[obj("Coin", rect(pos=(-90, 0), size=(64, 64)), image("Art/UI/icon_gold", aspect=True)),
                         obj("Price", rect(pos=(30, 0), size=(170, 100)), text("0", 44, BROWN, "MiddleLeft"))]),
        obj("Complete", rect(pos=(300, 0), size=(280, 120)), active=False,
            children=[obj("Check", rect(pos=(-80, 0), size=(64, 64)), image("Art/UI/icon_check", aspect=True)),
                      obj("Label", rect(pos=(30, 0), size=(170, 100)), text("已强化", 40, GOLD, "MiddleLeft"))]),
    ])

# ---- The hub ----------------------------------------------------------------------------------


def counter(name, x, icon, value):
    """A counter pill at the top: icon, value and a (+) button for the rewarded-ad offer."""
    return obj(name, rect((0.5, 1), (x, -110), (440, 104)), image("Art/UI/tip_bg"),
               children=[obj("Icon", rect(pos=(-180, 0), size=(92, 92)), image(icon, aspect=True)),
                         obj("Value", rect(pos=(-10, 0), size=(250, 90)), text(value, 48, WHITE)),
                         button("Add", (176, 0), (92, 92), "Art/UI/icon_plus")])


top = obj("Top", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "anchoredPosition": [0, 0], "sizeDelta": [0, 260]}, image("Art/UI/top_bar"))

gold_counter = counter("Gold", -265, "Art/UI/icon_gold", "0")
engry_counter = counter("Engry", 265, "Art/UI/icon_energy", "12/12")
# Under the gold counter: the settings (sound effects, music).
settings_btn = button("Settings", (-420, -215), (200, 76), "Art/UI/tip_bg", "设置", 38, anchor=(0.5, 1))
engry_time = label("EngryTime", "", (265, -190), (440, 50), 32, SOFT, anchor=(0.5, 1), active=False)

level_panel = obj(
    "LevelPanel", rect(pos=(0, 290), size=(940, 860)), image("Art/UI/panel"),
    children=[
        obj("Header", rect(pos=(0, 350), size=(680, 130)), image("Art/UI/panel_header"),
            children=[obj("Title", rect(stretch=True), text("选择关卡", 56, GOLD))]),
        obj("LevelIcon", rect(pos=(0, 10), size=(500, 500)), image("LevelIcon/1", aspect=True)),
        button("Zuo", (-390, 10), (110, 160), "Art/UI/arrow_left"),
        button("You", (390, 10), (110, 160), "Art/UI/arrow_right"),
        obj("LevelName", rect(pos=(0, -310), size=(600, 110)),
            children=[label("Prefix", "第", (-110, 0), (80, 100), 56, WHITE),
                      label("Level", "1", (0, 0), (140, 110), 76, GOLD),
                      label("Suffix", "关", (110, 0), (80, 100), 56, WHITE)]),
    ])

play_btn = button("Play", (0, -360), (560, 170), "Art/UI/button_gold", None,
                  children=[obj("Label", rect(pos=(-50, 6), size=(300, 140)), text("开始", 72, BROWN)),
                            obj("Cost", rect(pos=(170, 0), size=(150, 90)),
                                children=[obj("Icon", rect(pos=(-40, 0), size=(60, 60)), image("Art/UI/icon_energy", aspect=True)),
                                          obj("Value", rect(pos=(25, 0), size=(80, 80)), text("3", 48, BROWN))])])

chest = obj(
    "Box", rect(pos=(380, -500), size=(200, 182)), image(None, [1, 1, 1, 0], raycast=True), {"type": "Button"},
    # While the chest fills, a press offers a video that skips the wait: the closed chest carries
    # the video mark so the press does not come as a surprise.
    children=[obj("BoxNormal", rect(stretch=True), image("Art/UI/chest_closed", aspect=True),
                  children=[obj("AdHint", rect(pos=(78, 62), size=(70, 70)), image("Art/UI/icon_ad", aspect=True))]),
              obj("BoxOpen", rect(stretch=True), image("Art/UI/chest_open", aspect=True), active=False),
              obj("Time", rect(pos=(0, -115), size=(300, 50)), text("", 32, GOLD_L)),
              obj("Jiantou", rect(pos=(0, 150), size=(70, 94)), image("Art/UI/pointer", aspect=True), active=False)])



def stat(name, x, icon):
    return obj(name, rect(pos=(x, 0), size=(300, 70)),
               children=[obj("Icon", rect(pos=(-105, 0), size=(60, 60)), image(icon, aspect=True)),
                         obj("Value", rect(pos=(35, 0), size=(200, 64)), text("0", 40, WHITE, "MiddleLeft"))])


# The ship as the next battle starts it (talents and worn equipment counted), between the level
# panel and the play button.
ship_stats = obj("Stats", rect(pos=(0, -200), size=(940, 80)), image("Art/UI/tip_bg", [1, 1, 1, 0.8]),
                 children=[stat("Atk", -310, "IntensifyIcon/1"), stat("Def", 0, "IntensifyIcon/2"),
                           stat("Hp", 310, "IntensifyIcon/3")])

fight = obj("Fight", rect(stretch=True), children=[level_panel, ship_stats, play_btn, chest])

# The equipment page: its own templates are placed here.
EQUIP_PAGE = [{"template": "EquipUI/EquipUI"}]
equip_page = obj("Equip_", rect(stretch=True), active=False,
                 children=EQUIP_PAGE or [obj("Header", rect(pos=(0, 700), size=(680, 130)), image("Art/UI/panel_header"),
                                             children=[obj("Title", rect(stretch=True), text("装备", 56, GOLD))])])

# The ladder's coming steps above the list (the next step and the bought ones): greyed, locked,
# priced, farthest on top.
UPCOMING = 3
LIST_TOP = 230 + UPCOMING * 125


def upcoming_row(k):
    p = MAIN + "/Intensify_/Panel/Upcoming/Row%d/" % k
    return obj("Row%d" % k, rect(pos=(0, (UPCOMING - 1) * 62.5 - 125 * k), size=(900, 115)),
               image("Art/UI/panel_wide", [0.6, 0.6, 0.7, 0.55]),
               {"type": "IntensifyItem", "des": ref(p + "Des"), "price": ref(p + "Price"), "icon": ref(p + "Icon")},
               children=[obj("Icon", rect(pos=(-370, 0), size=(84, 84)), image(None, [1, 1, 1, 0.6], aspect=True)),
                         obj("Des", rect(pos=(-80, 0), size=(420, 90)), text("", 40, SOFT, "MiddleLeft")),
                         obj("Lock", rect(pos=(220, 0), size=(56, 56)), image("Art/UI/icon_lock", aspect=True)),
                         obj("Coin", rect(pos=(290, 0), size=(50, 50)), image("Art/UI/icon_gold", [1, 1, 1, 0.7], aspect=True)),
                         obj("Price", rect(pos=(390, 0), size=(140, 80)), text("0", 38, SOFT, "MiddleLeft"))])


talent_page = obj(
    "Intensify_", rect(stretch=True), {"type": "Intensify", "itemlist": ref(MAIN + "/Intensify_/Panel/List"), "scaleObj": [],
                                       "upcoming": [ref(MAIN + "/Intensify_/Panel/Upcoming/Row%d" % k) for k in range(UPCOMING)]},
    active=False,
    # The panel's top stays 680 above the centre (clear of the floating ad icon on the right edge);
    # its bottom follows the page's bottom edge down to the tabs: on 9:16 y -660 to 680 as it
    # always was, on a taller phone (9:20) taller, with more rows in view instead of an empty band.
    # The header and hint keep to its top, the list fills the rest.
    children=[obj("Panel", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                            "anchoredPosition": [0, 490], "sizeDelta": [1020, 380]}, image("Art/UI/panel"),
                  children=[
                      obj("Header", rect(anchor=(0.5, 1), pos=(0, -70), size=(680, 130)), image("Art/UI/panel_header"),
                          children=[obj("Title", rect(stretch=True), text("天赋", 56, GOLD))]),
                      label("Hint", "依次强化，提升战机的攻击、防御与血量", (0, -180), (900, 60), 34, SOFT, anchor=(0.5, 1)),
                      obj("Upcoming", rect(anchor=(0.5, 1), pos=(0, -225 - UPCOMING * 62.5), size=(940, UPCOMING * 125)),
                          children=[upcoming_row(k) for k in range(UPCOMING)]),
                      obj("List", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                                   "anchoredPosition": [0, (20 - LIST_TOP) / 2], "sizeDelta": [960, -(LIST_TOP + 20)]},
                          {"type": "ListView", "cellSize": [0, 180], "spacing": [0, 18], "itemPrefabs": ["Intensify/Item"]}),
                  ])])


def tab(name, x, caption, on):
    path = MAIN + "/Tabs/" + name
    return obj(name, rect(pos=(x, 0), size=(330, 130)), image("Art/UI/tab_off", raycast=True),
               {"type": "Toggle", "isOn": on, "group": ref(MAIN + "/Tabs"), "graphic": ref(path + "/On")},
               children=[obj("On", rect(stretch=True), image("Art/UI/tab_on"), active=on),
                         obj("Label", rect(stretch=True), text(caption, 48, WHITE))])


# The bottom edge keeps a strip for the banner ad, which the ad host lays along the bottom of the
# screen: the page tabs sit on top of it, so a banner never covers them. The pages end above
# the tabs (on the 1920-high reference: 290 px from the bottom).
BANNER_STRIP = 110
tabs = obj("Tabs", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
                    "anchoredPosition": [0, BANNER_STRIP + 90], "sizeDelta": [0, 180]}, image("Art/UI/top_bar", [1, 1, 1, 0.9]),
           {"type": "ToggleGroup", "allowSwitchOff": False},
           children=[tab("EquipTab", -350, "装备", False), tab("FightTab", 0, "战斗", True),
                     tab("IntensifyTab", 350, "天赋", False)])

main = {
    "type": "Main",
    "goldValue": ref(MAIN + "/Gold/Value"), "engryValue": ref(MAIN + "/Engry/Value"),
    "addgold": ref(MAIN + "/Gold/Add"), "addengry": ref(MAIN + "/Engry/Add"),
    "zuo": ref(MAIN + "/Fight/LevelPanel/Zuo"), "you": ref(MAIN + "/Fight/LevelPanel/You"),
    "levelIcon": ref(MAIN + "/Fight/LevelPanel/LevelIcon"), "level": ref(MAIN + "/Fight/LevelPanel/LevelName/Level"),
    "play": ref(MAIN + "/Fight/Play"),
    # tab i opens page i + 1: fight, equipment, talents
    "pagelist": [ref(MAIN + "/Tabs/FightTab"), ref(MAIN + "/Tabs/EquipTab"), ref(MAIN + "/Tabs/IntensifyTab")],
    "boxTime": ref(MAIN + "/Fight/Box/Time"), "engryTime": ref(MAIN + "/EngryTime"),
    "boxBtn": ref(MAIN + "/Fight/Box"),
    "BoxNormal": ref(MAIN + "/Fight/Box/BoxNormal"), "BoxOpen": ref(MAIN + "/Fight/Box/BoxOpen"),
    "jiantou": ref(MAIN + "/Fight/Box/Jiantou"),
    "Equip_": ref(MAIN + "/Equip_"), "Fight": ref(MAIN + "/Fight"), "Intensify_": ref(MAIN + "/Intensify_"),
    "scaleObj": [],
    "atkValue": ref(MAIN + "/Fight/Stats/Atk/Value"), "defValue": ref(MAIN + "/Fight/Stats/Def/Value"),
    "hpValue": ref(MAIN + "/Fight/Stats/Hp/Value"), "settings": ref(MAIN + "/Settings"),
}

hub = obj("Main", rect(stretch=True), main,
          children=[obj("Bg", rect(stretch=True), image("Art/UI/hub_bg")),
                    fight, equip_page, talent_page, top, gold_counter, engry_counter, engry_time, settings_btn, tabs])

scene = {"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    obj("Canvas", {"type": "Canvas"},
        children=[hub,
                  obj("Music", {"type": "AudioSource", "clip": "Sound/music_hub", "loop": True, "playOnAwake": True,
                                "volume": 0.5})]),
]}

write("Tips/UIAlertTips.json", tip)
write("Tips/UIGetTips.json", get_tips)
write("Settings/SettingsUI.json", settings_ui)
write("AdGetUI/AdGetUI.json", ad_get)
write("BoxUI/BoxUI.json", box_ui)
write("BoxUI/Item.json", box_item)
write("Intensify/Item.json", intensify_item)
write("Scenes/main.json", scene)
finish()
