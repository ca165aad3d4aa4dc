#!/usr/bin/env python3
"""Writes the thirteen configuration tables of assets/PlayerData/ from the balance numbers below.

    python3 tools/gen_player_data.py [OUT_DIR] [--overrides FILE.json]
        (default OUT_DIR: assets/PlayerData next to this folder)

The reasoning behind the numbers is in docs/balance.md. Retune here, regenerate, then run
`skybreak validate` and the tests. The curve's constants are knobs: a JSON object of
{"KNOB": value} given with --overrides replaces them for one run (tools/tune_balance.py writes
trial tables into a scratch folder that way); a name that is no knob is an error.
"""
import argparse, json, os, sys

from gen_output import finish, write as write_file

_ap = argparse.ArgumentParser(description="Writes the configuration tables of assets/PlayerData/.")
_ap.add_argument("out", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "PlayerData"))
_ap.add_argument("--overrides", help="JSON object of knob values that replace the defaults below")
_ap.add_argument("--dump-knobs", metavar="FILE", help="also write every knob's value as used into FILE (JSON)")
_args = _ap.parse_args()
out = _args.out
_overrides = json.load(open(_args.overrides, encoding="utf-8")) if _args.overrides else {}
_knobs_used = {}

def knob(name, default):
    """A named balance constant; --overrides may replace it."""
    _knobs_used[name] = _overrides.get(name, default)
    return _knobs_used[name]

def dump_rows(name, rows):
    # one row per line: readable and diff-friendly
    if isinstance(rows, dict):
        text = json.dumps(rows, ensure_ascii=False, separators=(", ", ": "))
    else:
        text = "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows) + "\n]"
    write_file(os.path.join(out, name + ".json"), text + "\n")

# ---- ships
dump_rows("PlayerData", [
    {"ID": 1, "Level": 1, "HP": 300, "Atk": 20, "Def": 5},
    {"ID": 2, "Level": 1, "HP": 260, "Atk": 24, "Def": 4},
    {"ID": 3, "Level": 1, "HP": 360, "Atk": 18, "Def": 7},
])
dump_rows("PlaneData", [
    {"name": "破空号", "skillName": "破空连射", "skillDes": "均衡的主力战机，主炮稳定连射。"},
    {"name": "赤隼号", "skillName": "赤隼突袭", "skillDes": "攻击力出众的突击战机，机体较为脆弱。"},
    {"name": "玄甲号", "skillName": "玄甲壁垒", "skillDes": "装甲厚重的守护战机，生命与防御更高。"},
])

# ---- experience: row k is the step from battle level k to k + 1
EXP_BASE = knob("EXP_BASE", 22)
EXP_LIN = knob("EXP_LIN", 5)
EXP_QUAD = knob("EXP_QUAD", 0.2)
EXP_SCALE = knob("EXP_SCALE", 1.0)
dump_rows("ExpData", [{"Level": k + 1, "Exp": int(round(EXP_SCALE * (EXP_BASE + EXP_LIN * k + EXP_QUAD * k * k)))}
                      for k in range(100)])

# ---- weapon and passive values
# Weapon rows are knobs too: WEAPON_<id> replaces a row (e.g. "WEAPON_5": [1700, ...]).
bd = {
    1001: knob("WEAPON_1001", [100, 75, 55, 50, 55]),
    2: knob("WEAPON_2", [1830, 2100, 2380, 2670, 2940]),
    3: knob("WEAPON_3", [2660, 2800, 2890, 2970, 3050]),
    4: knob("WEAPON_4", [780, 820, 860, 940, 1140]),
    5: knob("WEAPON_5", [6370, 6750, 7130, 7500, 7870]),
    6: knob("WEAPON_6", [410, 510, 580, 880, 1100]),
    7: knob("WEAPON_7", [3530, 3710, 3780, 3850, 3920]),
    8: knob("WEAPON_8", [700, 680, 630, 570, 530]),
    9: knob("WEAPON_9", [2190, 2190, 2190, 2190, 2190]),
    10: knob("WEAPON_10", [1880, 1940, 1940, 1940, 1980]),
    11: knob("WEAPON_11", [1040, 1070, 1070, 1080, 1170]),
    101: knob("WEAPON_101", [10, 20, 30, 40, 50]),
    102: knob("WEAPON_102", [10, 20, 30, 40, 50]),
    103: knob("WEAPON_103", [10, 20, 30, 40, 50]),
    104: knob("WEAPON_104", [10, 20, 30, 40, 50]),
    105: knob("WEAPON_105", [10, 20, 30, 40, 50]),
    106: knob("WEAPON_106", [5, 10, 15, 20, 25]),
    107: knob("WEAPON_107", [10, 20, 30, 40, 50]),
    108: knob("WEAPON_108", [10, 15, 20, 25, 30]),
    109: knob("WEAPON_109", [1, 2, 3, 4, 5]),
    110: knob("WEAPON_110", [20, 40, 60, 80, 100]),
    111: knob("WEAPON_111", [20, 16, 13, 10, 8]),
}
dump_rows("PlayerButtleData", [{"ID": k, "valuelist": v} for k, v in bd.items()])

# ---- skills: card texts. Cooldowns and satellite hits are the game's own rows (tools/weapon_rows.json).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "weapon_rows.json"), encoding="utf-8") as _f:
    _weapon_rows = {s["system"]: s["levels"] for s in json.load(_f)["systems"]}
def cd(system, level): return "%g" % _weapon_rows[system][level - 1]["cooldown"]
def hits(system, level): return "%d" % _weapon_rows[system][level - 1]["hits"]
def speedup(system, level, base):  # percent the level's speed adds to the base level's
    rows = _weapon_rows[system]
    return "%g" % round((rows[level - 1]["speed"] / rows[base - 1]["speed"] - 1) * 100, 6)
partner = {1: 102, 2: 104, 3: 105, 4: 109, 5: 103, 6: 111, 7: 107, 8: 108, 9: 106, 10: 110, 11: 101}
def w(i): return bd[1001 if i == 1 else i]
atk_texts = {
    1: ["主炮：单管连射，每发造成{0}%攻击力伤害", "主炮：射速提升50%，每发造成{1}%攻击力伤害", "主炮：双管齐射，每发造成{2}%攻击力伤害",
        "主炮：三管齐射，每发造成{3}%攻击力伤害", "进化·破空主炮：五管齐射，每发造成{4}%攻击力伤害"],
    2: ["卫星：两颗卫星环绕战机，造成{0}%攻击力伤害，可抵挡" + hits(2, 1) + "次攻击",
        "卫星：增加为三颗卫星，造成{1}%攻击力伤害，可抵挡" + hits(2, 2) + "次攻击",
        "卫星：环绕速度提升" + speedup(2, 3, 1) + "%，造成{2}%攻击力伤害，可抵挡" + hits(2, 3) + "次攻击",
        "卫星：卫星体积增大，造成{3}%攻击力伤害，可抵挡" + hits(2, 4) + "次攻击",
        "进化·星环：卫星阵列全面展开，造成{4}%攻击力伤害，可抵挡" + hits(2, 5) + "次攻击，冷却减半"],
    3: ["弹射箭：每" + cd(3, 1) + "秒发射弹射箭，碰到屏幕边缘会反弹，造成{0}%攻击力伤害", "弹射箭：箭矢体积增大，造成{1}%攻击力伤害",
        "弹射箭：冷却缩短至" + cd(3, 3) + "秒，造成{2}%攻击力伤害", "弹射箭：同时向两侧发射，造成{3}%攻击力伤害",
        "进化·流星箭雨：一次发射四支强化箭矢，造成{4}%攻击力伤害"],
    4: ["反弹球：每" + cd(4, 1) + "秒发射一颗在敌人之间弹跳的能量球，造成{0}%攻击力伤害", "反弹球：冷却缩短至" + cd(4, 2) + "秒，造成{1}%攻击力伤害",
        "反弹球：能量球体积增大，造成{2}%攻击力伤害", "反弹球：飞行速度大幅提升，造成{3}%攻击力伤害",
        "进化·追猎球：冷却缩短至" + cd(4, 5) + "秒，强化能量球造成{4}%攻击力伤害"],
    5: ["AT力场：在战机周围展开力场，持续造成{0}%攻击力伤害", "AT力场：力场范围扩大，造成{1}%攻击力伤害",
        "AT力场：力场范围再次扩大，造成{2}%攻击力伤害", "AT力场：力场范围大幅扩大，造成{3}%攻击力伤害",
        "进化·绝对领域：终极力场，造成{4}%攻击力伤害"],
    6: ["攻击舰：每" + cd(6, 1) + "秒召唤僚机协同作战，造成{0}%攻击力伤害", "攻击舰：僚机数量增加，造成{1}%攻击力伤害",
        "攻击舰：僚机数量增加，造成{2}%攻击力伤害", "攻击舰：僚机数量增加，造成{3}%攻击力伤害",
        "进化·舰队：僚机编队全面出击，冷却缩短至" + cd(6, 5) + "秒，造成{4}%攻击力伤害"],
    7: ["导弹：每" + cd(7, 1) + "秒发射导弹，命中后爆炸，造成{0}%攻击力范围伤害", "导弹：爆炸伤害提升至{1}%攻击力",
        "导弹：爆炸伤害提升至{2}%攻击力", "导弹：爆炸伤害提升至{3}%攻击力",
        "进化·重型导弹：冷却缩短至" + cd(7, 5) + "秒，爆炸范围翻倍，造成{4}%攻击力范围伤害"],
    8: ["快弹：每" + cd(8, 1) + "秒向最近的敌人发射快弹，造成{0}%攻击力伤害", "快弹：冷却缩短至" + cd(8, 2) + "秒，造成{1}%攻击力伤害",
        "快弹：冷却缩短至" + cd(8, 3) + "秒，造成{2}%攻击力伤害", "快弹：冷却缩短至" + cd(8, 4) + "秒，造成{3}%攻击力伤害",
        "进化·疾风弹：冷却缩短至" + cd(8, 5) + "秒，造成{4}%攻击力伤害"],
    9: ["漩涡：每" + cd(9, 1) + "秒在随机位置生成漩涡，持续造成{0}%攻击力伤害", "漩涡：同时生成两个漩涡，造成{1}%攻击力伤害",
        "漩涡：漩涡范围扩大，造成{2}%攻击力伤害", "漩涡：冷却缩短至" + cd(9, 4) + "秒，造成{3}%攻击力伤害",
        "进化·黑洞：生成强化漩涡，造成{4}%攻击力伤害"],
    10: ["闪电：每" + cd(10, 1) + "秒召唤闪电打击最近的敌人，造成{0}%攻击力伤害", "闪电：伤害提升至{1}%攻击力",
         "闪电：冷却缩短至" + cd(10, 3) + "秒，造成{2}%攻击力伤害", "闪电：冷却缩短至" + cd(10, 4) + "秒，造成{3}%攻击力伤害",
         "进化·雷暴：强化闪电，造成{4}%攻击力伤害"],
    11: ["拦截光束：周期性发射光束，持续造成{0}%攻击力伤害", "拦截光束：光束变长，造成{1}%攻击力伤害",
         "拦截光束：光束更长，造成{2}%攻击力伤害", "拦截光束：光束贯穿全屏，造成{3}%攻击力伤害",
         "进化·歼灭光束：强化光束，造成{4}%攻击力伤害"],
}
def_texts = {
    101: "经验获取+{0}%", 102: "攻击力+{0}%", 103: "防御力+{0}%", 104: "生命上限+{0}%", 105: "移动速度+{0}%",
    106: "受到伤害减少{0}%", 107: "金币获取+{0}%", 108: "暴击率提升至{0}%", 109: "武器持续时间+{0}秒",
    110: "暴击伤害+{0}%", 111: "每{0}秒生成一个护盾，抵挡一次伤害",
}
def_names = {101: "学习", 102: "强攻", 103: "坚甲", 104: "生命", 105: "疾行", 106: "减伤", 107: "财富", 108: "精准",
             109: "持久", 110: "致命", 111: "护盾"}
skills = []
for i in range(1, 12):
    for lv in range(1, 6):
        skills.append({"ID": i, "Type": 1, "Level": lv, "Des": atk_texts[i][lv - 1].format(*w(i)), "AssistID": partner[i]})
for i in range(101, 112):
    for lv in range(1, 6):
        v = bd[i][lv - 1]
        skills.append({"ID": i, "Type": 2, "Level": lv, "Des": def_names[i] + "：" + def_texts[i].format(v), "AssistID": 0})
dump_rows("SkillData", skills)

# ---- talents: attack +2, defence +1, hit points +20, in turn; price grows 12 % a step
TALENT_STEPS = knob("TALENT_STEPS", 51)
TALENT_PRICE = knob("TALENT_PRICE", 80)
TALENT_PRICE_GROWTH = knob("TALENT_PRICE_GROWTH", 1.1)
steps = []
tot = {1: 0, 2: 0, 3: 0}
inc0 = {1: knob("TALENT_ATK", 2), 2: knob("TALENT_DEF", 1), 3: knob("TALENT_HP", 20)}
# each round of three steps grows the increments by this factor (rounded to whole points)
TALENT_INC_GROWTH = knob("TALENT_INC_GROWTH", 1.08)
for n in range(1, TALENT_STEPS + 1):
    t = (n - 1) % 3 + 1
    step_inc = max(1, int(round(inc0[t] * TALENT_INC_GROWTH ** ((n - 1) // 3))))
    tot[t] += step_inc
    steps.append({"ID": n, "Type": t, "value": step_inc,
                  "price": int(round(TALENT_PRICE * TALENT_PRICE_GROWTH ** (n - 1) / 10.0)) * 10,
                  "Attack": tot[1], "Hp": tot[3], "Def": tot[2]})
dump_rows("IntensifyItemDatas", steps)

# ---- equipment templates: one per slot. The chest gives one of them one time in ten, uniformly,
# and a merge needs four of one kind: every kind more would stretch the wait for a first merge
# (see docs/balance.md, "Equipment"). Quality 2 unlocks line 0 only, so line 0 is each item's
# broad, plainly felt bonus; the later lines (qualities 3 to 5) add the slot's speciality.
E = [
    (101, "破空主炮", 1, [(3, 20), (2, 20), (1, 25), (4, 1)]),      # attack +20 %, then the main gun
    (201, "狂战芯片", 2, [(41, 20), (8, 10), (10, 30), (35, 20)]),  # damage +20 % above half life, then crits
    (301, "合金装甲", 3, [(29, 25), (38, 30), (42, 15), (45, 2)]),  # hit points +25 %, then defence
    (401, "不死核心", 4, [(43, 50), (44, 30), (40, 10), (46, 5)]),  # revival at 50 %, then healing
]
dump_rows("EquipData", [{"ID": 0, "EquipID": e, "Name": n, "Quality": 1, "Type": t, "Level": 1,
                         "ArmsAttribute": [a for a, _ in at], "ArmsAttributeNum": [v for _, v in at]} for e, n, t, at in E])
# An item's main value (its detail popup's "攻击+N", "防御+N", "血量+N") joins the ship's base stats
# in battle beside the talents, so a level is a real buy: each one adds a little less than a
# talent step of the same stat and costs about as much as the steps of the same stage.
EQUIP_PRICE, EQUIP_PRICE_LEVEL = knob("EQUIP_PRICE", 40), knob("EQUIP_PRICE_LEVEL", 30)
EQUIP_ATK, EQUIP_ATK_LEVEL = knob("EQUIP_ATK", 3), knob("EQUIP_ATK_LEVEL", 1)
EQUIP_DEF, EQUIP_DEF_LEVEL = knob("EQUIP_DEF", 1), knob("EQUIP_DEF_LEVEL", 1)
EQUIP_HP, EQUIP_HP_LEVEL = knob("EQUIP_HP", 20), knob("EQUIP_HP_LEVEL", 10)
dump_rows("EquipUpgradeData", {"Price": [0] + [EQUIP_PRICE + EQUIP_PRICE_LEVEL * L for L in range(1, 51)]})
dump_rows("EquipMainNumData", [
    {"Type": 1, "MainNum": [EQUIP_ATK + EQUIP_ATK_LEVEL * (L - 1) for L in range(1, 51)]},
    {"Type": 3, "MainNum": [EQUIP_DEF + EQUIP_DEF_LEVEL * (L - 1) for L in range(1, 51)]},
    {"Type": 4, "MainNum": [EQUIP_HP + EQUIP_HP_LEVEL * (L - 1) for L in range(1, 51)]},
])
dump_rows("BoxGoldData", [{"Level": L, "Min": 50 + 40 * L, "Max": 100 + 60 * L} for L in range(0, 11)])

# ---- spawn interval per turn (seconds), long enough for the longest level
intervals = knob("SPAWN_INTERVALS", [2.0, 1.8, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1.0, 1.0])
# turns per level, the boss's turn included
LEVEL_TURNS = knob("LEVEL_TURNS", [8, 9, 12, 12, 11, 11, 10, 10, 10, 10])
_longest = max(LEVEL_TURNS)
intervals = intervals + intervals[-1:] * max(0, _longest - len(intervals))  # the last interval holds on
dump_rows("ConstantData", [{"ID": 100001, "Value": intervals}])

# ---- enemies: four rows per level (light, heavy, elite, boss); row id 1LLKK = level LL, kind KK
def row_id(L, k): return 10000 + 100 * L + k
kinds = {  # hp, atk, def, exp, goldOdds, gold, bloodOdds, blood
    1: (1.0, 1.0, 1.0, 1.0, 0.35, 1.0, 0.03, 10),
    2: (1.8, 1.3, 1.5, 1.6, 0.45, 1.5, 0.05, 10),
    3: (10.0, 1.6, 2.0, 6.0, 1.0, 5.0, 0.30, 20),
    4: (180.0, 1.8, 2.5, 10.0, 1.0, 20.0, 0.0, 0),
}
for _k, _name in ((3, "ELITE"), (4, "BOSS")):  # the stronger kinds' hp and exp multipliers are knobs
    _r = list(kinds[_k])
    _r[0] = knob(_name + "_HP", _r[0])
    _r[1] = knob(_name + "_ATK", _r[1])
    _r[3] = knob(_name + "_EXP", _r[3])
    kinds[_k] = tuple(_r)
ENEMY_HP, ENEMY_HP_GROWTH = knob("ENEMY_HP", 214), knob("ENEMY_HP_GROWTH", 1.223)
ENEMY_ATK, ENEMY_ATK_GROWTH = knob("ENEMY_ATK", 15), knob("ENEMY_ATK_GROWTH", 1.1)
ENEMY_DEF, ENEMY_DEF_GROWTH = knob("ENEMY_DEF", 2), knob("ENEMY_DEF_GROWTH", 1.22)
ENEMY_EXP, ENEMY_EXP_GROWTH = knob("ENEMY_EXP", 3), knob("ENEMY_EXP_GROWTH", 1.09)
ENEMY_GOLD, ENEMY_GOLD_GROWTH = knob("ENEMY_GOLD", 3.8), knob("ENEMY_GOLD_GROWTH", 1.22)
# per-level factors on top of the growth (index L - 1): shape the curve where one level stands out
ENEMY_HP_LEVEL = knob("ENEMY_HP_LEVEL", [0.186, 1.772, 2.867, 3.528, 3.787, 4.305, 3.92, 3.835, 3.8, 3.406])
ENEMY_ATK_LEVEL = knob("ENEMY_ATK_LEVEL", [0.667, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0])
# From level 2 the first half of a level's turns uses lighter rows (kinds 05 light, 06 heavy: the
# regular rows with EARLY_HP of their hit points): the ship starts each battle with its main gun
# alone, so the opening turns ask for what the talents give and the later ones for the cards.
EARLY_HP = knob("EARLY_HP", 0.5)
# The opening's share per level (index L - 1; a number: the same for every level). The opening is
# fought with the talents alone and the later turns with the cards as well; the cards multiply
# what the talents give, so the enemies grow faster than the talents and the opening's share
# shrinks with the level (at a fixed share, level 9's first turn killed a ship that cleared the
# rest of the level in its first 40 s, with nothing learnt and no gold).
_early = knob("EARLY_HP_LEVEL", [0.5, 0.4, 0.35, 0.31, 0.28, 0.25, 0.23, 0.18, 0.19, 0.17])
EARLY_HP_LEVEL = list(_early) if isinstance(_early, list) else [_early] * 10
# EARLY_RAMP: the regular rows' hit points climb turn by turn from EARLY_HP to the full row in the
# last turn before the boss (rows 1LL10 + 2t light, 1LL11 + 2t heavy for turn t), instead of
# jumping from EARLY_HP to full halfway (rows 05 and 06): a jump made the turn after it a wall
# where most lost battles ended, whatever the ship had gathered before.
EARLY_RAMP = knob("EARLY_RAMP", True)
# EARLY_ATK: the regular rows' attack climbs the same way, from this share of the full row in the
# first turn (1: no climb). A hit early in a level costs less, so a player who is hit often still
# reaches the level's later turns, where its cards are out and the battle is decided.
EARLY_ATK = knob("EARLY_ATK", 0.5)
turns_of = {L + 1: n for L, n in enumerate(LEVEL_TURNS)}
def early_factor(L, t):
    e = EARLY_HP_LEVEL[L - 1]
    if not EARLY_RAMP:
        return e if t < (turns_of[L] - 1) // 2 else 1.0
    last = turns_of[L] - 2  # the turn before the boss: the full rows (its minions copy them)
    return 1.0 if t >= last else e + (1.0 - e) * t / last
def early_atk_factor(L, t):
    last = turns_of[L] - 2
    return 1.0 if t >= last or not EARLY_RAMP else EARLY_ATK + (1.0 - EARLY_ATK) * t / last
def early_row(L, t, k):
    """The row of regular kind k (1 light, 2 heavy) in turn t of level L."""
    if L < 2 or early_factor(L, t) >= 1.0:
        return row_id(L, k)
    return row_id(L, k + 4) if not EARLY_RAMP else row_id(L, 10 + 2 * t + (k - 1))
# ELITE_RAMP: the elite of a level's middle turn climbs with the regulars around it (row 1LL07)
# instead of coming at the full elite row: at full strength it was where most players who are
# hit often lost, half-way through, with the last turns never seen.
ELITE_RAMP = knob("ELITE_RAMP", True)
def elite_row(L, t):
    if ELITE_RAMP and L >= 2 and t == (turns_of[L] - 1) // 2 and early_factor(L, t) < 1.0:
        return row_id(L, 7)
    return row_id(L, 3)
BOSS_HP_LEVEL = knob("BOSS_HP_LEVEL", [1.8, 0.355, 0.539, 0.528, 0.473, 0.483, 0.527, 0.493, 0.4, 0.542])  # per-level factors of the boss's hit points alone
enemies = []
for L in range(1, 11):
    base_hp = ENEMY_HP * ENEMY_HP_GROWTH ** (L - 1) * ENEMY_HP_LEVEL[L - 1]
    base_atk = ENEMY_ATK * ENEMY_ATK_GROWTH ** (L - 1) * ENEMY_ATK_LEVEL[L - 1]
    base_def = ENEMY_DEF * ENEMY_DEF_GROWTH ** (L - 1)
    base_exp = ENEMY_EXP * ENEMY_EXP_GROWTH ** (L - 1)
    base_gold = ENEMY_GOLD * ENEMY_GOLD_GROWTH ** (L - 1)
    for k, (h, a, d, x, go, g, bo, b) in kinds.items():
        enemies.append({"id": row_id(L, k), "atk": int(round(base_atk * a)), "def": int(round(base_def * d)),
                        "hp": int(round(base_hp * h * (BOSS_HP_LEVEL[L - 1] if k == 4 else 1))), "exp": int(round(base_exp * x)), "goldOdds": go,
                        "gold": int(round(base_gold * g)), "bloodOdds": bo, "blood": b})
    if ELITE_RAMP and L >= 2 and early_factor(L, (turns_of[L] - 1) // 2) < 1.0:
        # the middle turn's elite, as light as the regulars around it (row 1LL07)
        t_mid = (turns_of[L] - 1) // 2
        r = dict(enemies[-2], id=row_id(L, 7))
        r["hp"] = max(1, int(round(r["hp"] * early_factor(L, t_mid))))
        r["atk"] = max(1, int(round(r["atk"] * early_atk_factor(L, t_mid))))
        enemies.append(r)
    if L >= 2:
        light_row, heavy_row = enemies[-4 - (enemies[-1]["id"] == row_id(L, 7))], enemies[-3 - (enemies[-1]["id"] == row_id(L, 7))]
        for t in range(turns_of[L] - 2):  # every regular turn but the last one before the boss
            for k, base_row in ((1, light_row), (2, heavy_row)):
                r = dict(base_row, id=early_row(L, t, k))
                r["hp"] = max(1, int(round(r["hp"] * early_factor(L, t))))
                r["atk"] = max(1, int(round(r["atk"] * early_atk_factor(L, t))))
                if not any(e["id"] == r["id"] for e in enemies):
                    enemies.append(r)
dump_rows("EnemyPlaneData", enemies)

# ---- levels
light = [1001, 1003, 1002, 1008]
heavy = [1004, 1005, 1006, 1009]
intro_regular = {1: [1001], 2: [1003, 1002], 3: [1004], 4: [1005], 5: [1006], 6: [1008], 7: [1009]}
intro_elite = {2: [2001], 4: [2002], 6: [2003], 7: [2004], 8: [2005]}
bosses = {1: 3001, 2: 3002, 3: 3003, 4: 3001, 5: 3002, 6: 3003, 7: 3001, 8: 3002, 9: 3003, 10: 3003}
# turn t of level L: the first group has WAVE_BASE + L // WAVE_LEVELS + WAVE_TURN * t enemies
WAVE_BASE, WAVE_LEVELS, WAVE_TURN = knob("WAVE_BASE", 7), knob("WAVE_LEVELS", 3), knob("WAVE_TURN", 1.6)
WARMUP_TURN = knob("WARMUP_TURN", True)
WARMUP_AVOID = knob("WARMUP_AVOID", [1003])  # light models that never open a level they are not new in
levels = []
pool, epool = [], []
for L in range(1, 11):
    new = intro_regular.get(L, [])
    pool += new
    newe = intro_elite.get(L, [])
    epool += newe
    nT = turns_of[L]
    lights = [m for m in pool if m in light]
    heavies = [m for m in pool if m in heavy]
    turns = []
    for t in range(nT - 1):
        groups = []
        # the first group is always light: the boss's minions copy the second-to-last turn's first group
        first = lights[(t + L) % len(lights)]
        if t == 0 and new and new[0] in light:
            first = new[0]
        elif t == 0 and WARMUP_TURN and first in WARMUP_AVOID:
            # the opening turn is fought with the main gun alone: a screen of aimers, whose shots
            # all close on the ship, is no warm-up (unless the level brings them in)
            first = next(m for m in lights[(t + L) % len(lights):] + lights if m not in WARMUP_AVOID)
        groups.append(first)
        ngroups = min(1 + (t + 1) // 2 + (1 if L >= 4 else 0), 3 if L < 7 else 4)
        if t == 0 and WARMUP_TURN:
            ngroups = 1  # the first turn is light enemies only: the ship has only its main gun yet
        cand = [m for m in new if m not in groups] + [m for m in heavies + lights if m not in groups and m not in new]
        # rotate the rest so every turn looks a little different
        rest = cand[:len(new)] + (cand[len(new):][t % max(1, len(cand) - len(new)):] + cand[len(new):][:t % max(1, len(cand) - len(new))])
        for m in rest:
            if len(groups) >= ngroups:
                break
            groups.append(m)
        base = int(WAVE_BASE + L // WAVE_LEVELS + WAVE_TURN * t)
        plane = []
        for gi, m in enumerate(groups):
            row = early_row(L, t, 2 if m in heavy else 1)
            n = base if gi == 0 else max(2, base - 2 - gi)
            plane.append({"id": row, "model": m, "num": n})
        # elites: in the middle turn and the turn before the boss once a level has them
        if epool and (t == (nT - 1) // 2 or t == nT - 2):
            e = newe[0] if (newe and t == (nT - 1) // 2) else epool[(t + L) % len(epool)]
            plane.append({"id": elite_row(L, t), "model": e, "num": 1 if L < 8 else 2})
        turns.append({"TurnID": t + 1, "PlaneDatalist": plane})
    turns.append({"TurnID": nT, "PlaneDatalist": [{"id": row_id(L, 4), "model": bosses[L], "num": 1}]})
    levels.append({"LevelID": L, "Turnlist": turns})
# one level per line is too long to read; write levels with one turn per line
lines = ["["]
for li, lv in enumerate(levels):
    lines.append('  {"LevelID": %d, "Turnlist": [' % lv["LevelID"])
    for ti, t in enumerate(lv["Turnlist"]):
        sep = "," if ti < len(lv["Turnlist"]) - 1 else ""
        lines.append("    " + json.dumps(t, ensure_ascii=False, separators=(", ", ": ")) + sep)
    lines.append("  ]}" + ("," if li < len(levels) - 1 else ""))
lines.append("]")
write_file(os.path.join(out, "GameLevelData.json"), "\n".join(lines) + "\n")

# summary: turns, regular enemies before the boss, models of each level
seen = set()
for lv in levels:
    cnt = sum(g["num"] for t in lv["Turnlist"][:-1] for g in t["PlaneDatalist"])
    models = sorted({g["model"] for t in lv["Turnlist"] for g in t["PlaneDatalist"]})
    seen |= set(models)
    print(lv["LevelID"], len(lv["Turnlist"]), cnt, models)
print(sorted(seen))
# the level table of docs/balance.md
_rows = {r["id"]: r for r in enemies}
print("| Level | Turns | Enemies before the boss | Battle exp | Light hp / atk / def | Boss hp / atk / def |")
print("|---|---|---|---|---|---|")
for lv in levels:
    L = lv["LevelID"]
    cnt = sum(g["num"] for t in lv["Turnlist"][:-1] for g in t["PlaneDatalist"])
    xp = sum(g["num"] * _rows[g["id"]]["exp"] for t in lv["Turnlist"][:-1] for g in t["PlaneDatalist"])
    li, bo = _rows[row_id(L, 1)], _rows[row_id(L, 4)]
    print("| %d | %d | %d | %d | %d / %d / %d | %d / %d / %d |" % (L, len(lv["Turnlist"]), cnt, xp, li["hp"], li["atk"], li["def"],
                                                             bo["hp"], bo["atk"], bo["def"]))
_unknown = sorted(set(_overrides) - set(_knobs_used))
if _unknown:
    sys.exit("gen_player_data: no such knob: " + ", ".join(_unknown))
if _args.dump_knobs:
    with open(_args.dump_knobs, "w", encoding="utf-8") as f:
        json.dump(_knobs_used, f, indent=1)
finish()
