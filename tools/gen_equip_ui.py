#!/usr/bin/env python3
"""Writes the equipment screens' object templates: the inventory page "EquipUI/EquipUI" (placed under
the hub's equipment page root), its grid cell "EquipUI/item", the detail popup
"EquipDetailUI/EquipDetailUI", the merge screen "EquipMergeUI/EquipMergeUI" and its candidate cell
"EquipMergeUI/item". Edit this script, not the generated files, and run it again.

Everything is laid out on the 1080x1920 reference screen (the canvas scales as a whole, so the
screen-fit lists stay empty). The page leaves the top 200 and the bottom 170 pixels to the hub's
counters and page tabs."""
import json
import os

from gen_output import finish, write as write_file
from ui_kit import image, obj, rect, ref, text

GOLD = [0.949, 0.761, 0.251, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.62, 0.68, 0.8, 1]
CLEAR = [1, 1, 1, 0]
SHADE = [0, 0, 0, 0.72]

CELL_W, CELL_H = 180, 210
SLOT_NAMES = ["武器", "副武", "护甲", "核心"]


def button(name, pos, size, sprite, label, font=46, active=True, anchor=(0.5, 0.5)):
    return obj(name, rect(anchor=anchor, pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"},
               children=[obj("Label", rect(stretch=True), text(label, font))] if label else [], active=active)


def cell_parts(worn_marker):
    """Icon, quality frame, level label (and the equipped marker) of an equipment cell."""
    parts = [obj("Icon", rect(pos=(0, 20), size=(134, 134)), image("EquipIcon/101")),
             obj("Quality", rect(pos=(0, 20), size=(150, 150)), image("Quality/EquipQuality/1")),
             obj("Level", rect(pos=(0, -80), size=(CELL_W, 44)), text("等级：1", 30, WHITE))]
    if worn_marker:
        parts.append(obj("Worn", rect(pos=(-52, 72), size=(64, 64)), image("Art/UI/equip_worn"), active=False))
    return parts


def equip_cell(name, index, base="", active=True, pos=(0, 0), anchor=(0.5, 0.5)):
    p = base + "/" if base else ""
    comp = {"type": "EquipItem", "index": index, "level": ref(p + "Level"), "icon": ref(p + "Icon"),
            "quality": ref(p + "Quality"), "btn": ref(base or "."), "equiped": ref(p + "Worn")}
    return obj(name, rect(anchor, pos, (CELL_W, CELL_H)), image(color=CLEAR, raycast=True), {"type": "Button"}, comp,
               children=cell_parts(True), active=active)


def merge_slot(name, index, base, pos, size=(CELL_W, CELL_H)):
    p = base + "/"
    comp = {"type": "EquipMergeStartItem", "index": index, "level": ref(p + "Level"), "icon": ref(p + "Icon"),
            "quality": ref(p + "Quality"), "btn": ref(base)}
    return obj(name, rect(pos=pos, size=size), image(color=CLEAR, raycast=True), {"type": "Button"}, comp,
               children=cell_parts(False), active=False)


def slot_frame(name, pos, label):
    return obj(name, rect(pos=pos, size=(CELL_W, CELL_H)),
               children=[obj("Frame", rect(pos=(0, 20), size=(150, 150)), image("Art/UI/slot")),
                         obj("Label", rect(pos=(0, 20), size=(150, 60)), text(label, 34, DIM))])


def write(res, data):
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "assets", res + ".json")
    write_file(out, json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    print("wrote", os.path.relpath(out))


# ---- The inventory page -------------------------------------------------------------------------

def grid(name, pos, size, cell_template, columns=5, placement=None):
    return obj(name, placement or rect(pos=pos, size=size),
               image("Art/UI/solid_dark", color=[0.04, 0.07, 0.15, 0.55], raycast=True),
               {"type": "GridView", "columns": columns, "cellSize": [CELL_W, CELL_H], "spacing": [25, 20],
                "paddingTop": 14, "paddingLeft": 0, "itemPrefabs": [cell_template]})


SLOT_POS = [(-330, 560), (-330, 300), (330, 560), (330, 300)]

page = obj(
    "EquipUI", rect(stretch=True),
    {"type": "EquipUI", "dropdown": ref("Tools/Sort"), "merge": ref("Tools/Merge"), "itemlist": ref("Grid"),
     "equipedlist": [ref("Slots/Slot%d" % s) for s in range(4)], "scaleObj": []},
    children=[
        obj("ShipPanel", rect(pos=(0, 430), size=(1020, 600)), image("Art/UI/panel_wide", color=[1, 1, 1, 0.9]),
            children=[obj("Glow", rect(pos=(0, 0), size=(420, 420)), image("Art/UI/slot", color=[0.4, 0.6, 1, 0.18])),
                      obj("Ship", rect(pos=(0, 10), size=(300, 333)), image("Art/Player/plane1", aspect=True)),
                      obj("Title", rect(pos=(0, 250), size=(400, 60)), text("装备", 44, GOLD))]),
        obj("Slots", rect(stretch=True),
            children=[slot_frame("Frame%d" % s, SLOT_POS[s], SLOT_NAMES[s]) for s in range(4)] +
                     [equip_cell("Slot%d" % s, s, "Slots/Slot%d" % s, active=False, pos=SLOT_POS[s]) for s in range(4)]),
        obj("Tools", rect(stretch=True),
            children=[button("Merge", (-330, 70), (320, 116), "Art/UI/button_gold", "合成"),
                      obj("Sort", rect(pos=(300, 70), size=(380, 100)), image("Art/UI/button_blue", raycast=True),
                          {"type": "Dropdown", "options": ["按等级", "按类型", "按品质"], "value": 0,
                           "captionText": ref("Tools/Sort/Caption"), "itemHeight": 96, "itemFontSize": 40},
                          children=[obj("Caption", rect(stretch=True), text("按等级", 40))])]),
        # Ends above the hub's page tabs (which sit on the banner strip). Its top stays under the
        # tools; its bottom follows the page's bottom edge, so a taller phone (9:20) shows more rows
        # instead of an empty band above the tabs. On 9:16 it spans y -650 to -50 as before.
        grid("Grid", (0, -350), (1000, 600), "EquipUI/item",
             placement={"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                        "anchoredPosition": [0, 130], "sizeDelta": [1000, -360]}),
    ])

cell = equip_cell("item", -1)

# ---- The detail popup -----------------------------------------------------------------------------

D = "Panel/"
detail = obj(
    "EquipDetailUI", rect(stretch=True), image("Art/UI/solid_dark", color=SHADE, raycast=True),
    {"type": "EquipDetail", "name": ref(D + "Name"), "value": ref(D + "Value"), "level": ref(D + "Level"),
     "icon": ref(D + "Icon"), "quality1": ref(D + "Frame"), "quality2": ref(D + "Badge"), "badgeIcon": ref(D + "BadgeIcon"),
     "down": ref(D + "Down"), "deploy": ref(D + "Deploy"), "upgrade": ref(D + "Upgrade"), "close": ref(D + "Close"),
     "price": ref(D + "Price"), "deslist": [ref(D + "Lines/Line%d" % i) for i in range(4)],
     "lockHint": ref(D + "LockHint"), "scaleObj": []},
    children=[obj("Panel", rect(size=(940, 1240)), image("Art/UI/panel", raycast=True), children=[
        # The small quality frame beside the name holds the item's icon, as an inventory cell does.
        obj("BadgeIcon", rect(pos=(-370, 530), size=(78, 78)), image("EquipIcon/101")),
        obj("Badge", rect(pos=(-370, 530), size=(96, 96)), image("Quality/EquipQuality/1")),
        obj("Name", rect(pos=(0, 530), size=(600, 80)), text("装备", 54, GOLD)),
        obj("Icon", rect(pos=(-220, 280), size=(200, 200)), image("EquipIcon/101")),
        obj("Frame", rect(pos=(-220, 280), size=(260, 260)), image("Quality/EquipDetailQuality/1")),
        obj("Level", rect(pos=(170, 330), size=(400, 70)), text("等级：1/10", 42, WHITE, "MiddleLeft")),
        obj("Value", rect(pos=(170, 240), size=(400, 70)), text("攻击+0", 42, GOLD, "MiddleLeft")),
        obj("Divider", rect(pos=(0, 110), size=(800, 4)), image("Art/UI/solid_white", color=[0.95, 0.76, 0.25, 0.5])),
        obj("Lines", rect(pos=(0, -100), size=(820, 360)),
            children=[obj("Line%d" % i, rect(pos=(0, 135 - 90 * i), size=(820, 80)), text("", 34, WHITE, "MiddleLeft"))
                      for i in range(4)]),
        obj("LockHint", rect(pos=(0, -300), size=(820, 44)), text("", 28, DIM), active=False),
        obj("Price", rect(pos=(250, -360), size=(200, 64)), text("*0", 40, GOLD, "MiddleLeft"),
            children=[obj("Coin", rect(pos=(-135, 0), size=(56, 56)), image("Art/UI/icon_gold"))]),
        button("Deploy", (-220, -470), (340, 124), "Art/UI/button_gold", "装备"),
        button("Down", (-220, -470), (340, 124), "Art/UI/button_blue", "卸下", active=False),
        button("Upgrade", (220, -470), (340, 124), "Art/UI/button_green", "升级"),
        # A little under the panel's corner: the floating ad icon keeps to the screen's top right.
        button("Close", (410, 495), (104, 104), "Art/UI/icon_close", None),
    ])])

# ---- The merge screen -----------------------------------------------------------------------------

M = "Panel/"
MAIN_POS = (0, 640)
MAT_POS = [(-300, 390), (0, 390), (300, 390)]
merge = obj(
    "EquipMergeUI", rect(stretch=True), image("Art/UI/solid_dark", color=[0.02, 0.04, 0.1, 1], raycast=True),
    {"type": "EquipMergeUI", "itemFinally": ref(M + "ResultView/Result"),
     "startItemlist": [ref(M + "Main")] + [ref(M + "Mat%d" % k) for k in range(1, 4)],
     "des": ref(M + "ResultView/Des"), "cost": ref(M + "Cost"), "merge": ref(M + "Merge"), "close": ref(M + "Close"),
     "itemlist": ref(M + "Grid"), "scaleObj": [], "resultView": ref(M + "ResultView"),
     "wornNote": ref(M + "ResultView/WornNote")},
    children=[
        # The hub's backdrop, dimmed, with a panel behind the four slots and the texts: the screen is not a bare
        # black page.
        obj("Bg", rect(stretch=True), image("Art/UI/hub_bg", color=[0.55, 0.55, 0.62, 1])),
        obj("SlotsPanel", rect(pos=(0, 495), size=(1000, 910)), image("Art/UI/panel", color=[1, 1, 1, 0.9])),
        obj("Panel", rect(stretch=True), children=[
        obj("Title", rect(pos=(0, 830), size=(600, 90)), text("装备合成", 56, GOLD)),
        obj("Halo", rect(pos=MAIN_POS, size=(300, 300)), image("Art/UI/icon_swap", color=[1, 1, 1, 0.25])),
        slot_frame("MainFrame", MAIN_POS, "主"),
        slot_frame("MatFrame1", MAT_POS[0], "材料"),
        slot_frame("MatFrame2", MAT_POS[1], "材料"),
        slot_frame("MatFrame3", MAT_POS[2], "材料"),
        merge_slot("Main", 0, M + "Main", MAIN_POS),
        merge_slot("Mat1", 1, M + "Mat1", MAT_POS[0]),
        merge_slot("Mat2", 2, M + "Mat2", MAT_POS[1]),
        merge_slot("Mat3", 3, M + "Mat3", MAT_POS[2]),
        obj("Cost", rect(pos=(0, 230), size=(960, 64)), text("材料需求：", 38, WHITE)),
        # After a merge the new item and what it gained cover the (now empty) slots, so the
        # requirement line and the empty frames do not read as part of the result; choosing the
        # next main item from the grid puts the slots back.
        obj("ResultView", rect(pos=(0, 495), size=(1000, 910)), image("Art/UI/panel"), active=False, children=[
            obj("Title", rect(pos=(0, 335), size=(600, 90)), text("合成成功", 56, GOLD)),
            merge_slot("Result", -1, M + "ResultView/Result", (0, 145)),
            obj("Des", rect(pos=(0, -95), size=(900, 130)), text("", 38, WHITE)),
            obj("WornNote", rect(pos=(0, -215), size=(900, 60)), text("", 34, [1, 0.55, 0.45, 1]), active=False),
            obj("Hint", rect(pos=(0, -330), size=(900, 60)), text("从下方选择装备继续合成", 32, DIM)),
        ]),
        # The merge button keeps to the bottom edge (above the banner strip) and the candidate grid
        # reaches down to it, so a taller phone shows more candidates; on 9:16 both sit where they
        # always did (grid y -660 to -20, button centre -770).
        grid("Grid", (0, -340), (1000, 640), "EquipMergeUI/item",
             placement={"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                        "anchoredPosition": [0, 140], "sizeDelta": [1000, -320]}),
        button("Merge", (0, 190), (400, 130), "Art/UI/button_gold", "合成", anchor=(0.5, 0)),
        # In the screen's top right corner on every shape (the floating ad icon keeps under it).
        button("Close", (-90, -110), (104, 104), "Art/UI/icon_close", None, anchor=(1, 1)),
    ])])

merge_cell = obj("item", rect(size=(CELL_W, CELL_H)), image(color=CLEAR, raycast=True), {"type": "Button"},
                 {"type": "EquipMergeItem", "level": ref("Level"), "icon": ref("Icon"), "quality": ref("Quality"),
                  "btn": ref(".")},
                 children=cell_parts(False))

write("EquipUI/EquipUI", page)
write("EquipUI/item", cell)
write("EquipDetailUI/EquipDetailUI", detail)
write("EquipMergeUI/EquipMergeUI", merge)
write("EquipMergeUI/item", merge_cell)
finish()
