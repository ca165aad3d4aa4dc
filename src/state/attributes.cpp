/*
 * Keeps the equipment attributes in one constant table ordered by id, so a look-up is an index
 * step instead of a search. Callers either walk the whole table or ask for one id, and both get
 * the same shared rows, which stay valid for the whole run.
 */
#include "state/attributes.h"

namespace {
using U = AttributeUnit;
// Rows must stay in id order without gaps, because findArmsAttribute picks a row by position and
// does not compare its id. A missing row would still compile: the array would end in a zeroed
// element.
constexpr std::array<ArmsAttributeInfo, kArmsAttributeCount> kTable{{
    {1, 0, "主炮伤害+{0}%", U::Percent, true},
    {2, 1, "主炮发射速度+{0}%", U::Percent, true},
    {3, 2, "攻击+{0}%", U::Percent, true},
    {4, 3, "主炮子弹增加{0}次弹射", U::Count, true},
    {5, 4, "激光伤害间隔-{0}%", U::Percent, false},
    {6, 5, "激光初始为{0}级", U::Count, false},
    {7, 6, "导弹爆炸范围变大", U::Switch, false},
    {8, 7, "暴击+{0}%", U::Percent, true},
    {9, 8, "卫星伤害+{0}%", U::Percent, true},
    {10, 9, "爆伤+{0}%", U::Percent, true},
    {11, 10, "卫星CD-{0}秒", U::Seconds, true},
    {12, 11, "弹射箭飞行速度+{0}%", U::Percent, true},
    {13, 12, "弹射箭CD-{0}秒", U::Seconds, true},
    {14, 13, "反弹球伤害+{0}%", U::Percent, true},
    {15, 14, "反弹球伤害CD-{0}秒", U::Seconds, true},
    {16, 15, "AT立场伤害CD-{0}秒", U::Seconds, true},
    {17, 16, "攻击舰生成CD-{0}秒", U::Seconds, true},
    {18, 17, "攻击舰伤害CD-{0}秒", U::Seconds, true},
    {19, 18, "弹道伤害+{0}%", U::Percent, true},
    {20, 19, "弹道CD-{0}秒", U::Seconds, true},
    {21, 20, "快弹伤害+{0}%", U::Percent, true},
    {22, 21, "快弹增加{0}次反弹", U::Count, true},
    {23, 22, "漩涡伤害+{0}%", U::Percent, true},
    {24, 23, "漩涡伤害CD-{0}秒", U::Seconds, true},
    {25, 24, "闪电伤害+{0}%", U::Percent, true},
    {26, 25, "闪电爆炸范围扩大2倍", U::Switch, true},
    {27, 26, "拦截CD-{0}秒", U::Seconds, true},
    {28, 27, "拦截伤害CD-{0}秒", U::Seconds, true},
    {29, 28, "血量+{0}%", U::Percent, true},
    {30, 29, "移动会在脚底生成火焰，攻击碰撞到的敌人", U::Switch, true},
    {31, 30, "移动速度+{0}%", U::Percent, true},
    {32, 31, "每损失1%血量，增加{0}%攻击", U::Percent, true},
    {33, 32, "每损失1%血量，增加{0}%暴击伤害", U::Percent, true},
    {34, 33, "对精英敌人增加{0}%伤害", U::Percent, true},
    {35, 34, "对首领敌人增加{0}%伤害", U::Percent, true},
    {36, 35, "击败敌人有{0}%几率在原地生成一个毒气，攻击碰撞到的敌人", U::Percent, true},
    {37, 36, "毒气范围扩大2倍", U::Switch, true},
    {38, 37, "防御+{0}%", U::Percent, true},
    {39, 38, "爱心掉落几率+{0}%", U::Percent, true},
    {40, 39, "爱心回复血量+{0}%", U::Percent, true},
    {41, 40, "血量大于等于50%时，伤害+{0}%", U::Percent, true},
    {42, 41, "血量小于50%时，免伤+{0}%", U::Percent, true},
    {43, 42, "每一局第一次死亡，将复活{0}%血量", U::Percent, true},
    {44, 43, "复活后满血，并且攻击+{0}%", U::Percent, true},
    {45, 44, "每10秒回{0}%的血量", U::Percent, true},
    {46, 45, "本局内，每恢复10%血量，增加{0}%攻击", U::Percent, true},
}};
}  // namespace

const std::array<ArmsAttributeInfo, kArmsAttributeCount>& armsAttributes() { return kTable; }

// The range test comes before the cast, since id 0 would otherwise turn into a huge index. Id 8
// gives element 7 and id 46 gives element 45, while 0 and 47 give nullptr, which lets callers use
// this as a validity check too.
const ArmsAttributeInfo* findArmsAttribute(int id) {
  if (id < 1 || id > kArmsAttributeCount) return nullptr;
  return &kTable[static_cast<size_t>(id - 1)];
}
