#pragma once
// Equipment attributes: ids 1..46, each folded into equipValue[id - 1] before a battle. The table
// below is the one list the battle code, the equipment screens and the validator share.
#include <array>
#include <string_view>

constexpr int kArmsAttributeCount = 46;

enum class ArmsAttributeId : int {
  MainGunDamage = 1,          // 主炮伤害+{0}%
  MainGunFireRate = 2,        // 主炮发射速度+{0}%
  Attack = 3,                 // 攻击+{0}%
  MainGunPierce = 4,          // 主炮子弹增加{0}次弹射 (switch)
  LaserInterval = 5,          // 激光伤害间隔-{0}% (no battle effect)
  LaserStartLevel = 6,        // 激光初始为{0}级 (no battle effect)
  MissileArea = 7,            // 导弹爆炸范围变大 (no battle effect)
  CritChance = 8,             // 暴击+{0}%
  SatelliteDamage = 9,        // 卫星伤害+{0}%
  CritDamage = 10,            // 爆伤+{0}%
  SatelliteCD = 11,           // 卫星CD-{0}秒
  ArrowSpeed = 12,            // 弹射箭飞行速度+{0}%
  ArrowCD = 13,               // 弹射箭CD-{0}秒
  SeekerDamage = 14,          // 反弹球伤害+{0}%
  SeekerHitCD = 15,           // 反弹球伤害CD-{0}秒
  FieldHitCD = 16,            // AT立场伤害CD-{0}秒
  ShipsCD = 17,               // 攻击舰生成CD-{0}秒
  ShipsHitCD = 18,            // 攻击舰伤害CD-{0}秒
  MissileDamage = 19,         // 弹道伤害+{0}%
  MissileCD = 20,             // 弹道CD-{0}秒
  FastShotDamage = 21,        // 快弹伤害+{0}%
  FastShotRebound = 22,       // 快弹增加{0}次反弹 (switch)
  VortexDamage = 23,          // 漩涡伤害+{0}%
  VortexHitCD = 24,           // 漩涡伤害CD-{0}秒
  LightningDamage = 25,       // 闪电伤害+{0}%
  LightningSize = 26,         // 闪电爆炸范围扩大2倍 (switch)
  BeamCD = 27,                // 拦截CD-{0}秒
  BeamHitCD = 28,             // 拦截伤害CD-{0}秒
  MaxHp = 29,                 // 血量+{0}%
  FireTrail = 30,             // 移动会在脚底生成火焰… (switch)
  MoveSpeed = 31,             // 移动速度+{0}%
  AttackPerHpLost = 32,       // 每损失1%血量，增加{0}%攻击
  CritDamagePerHpLost = 33,   // 每损失1%血量，增加{0}%暴击伤害
  EliteDamage = 34,           // 对精英敌人增加{0}%伤害
  BossDamage = 35,            // 对首领敌人增加{0}%伤害
  PoisonChance = 36,          // 击败敌人有{0}%几率…毒气
  PoisonSize = 37,            // 毒气范围扩大2倍 (switch)
  Defence = 38,               // 防御+{0}%
  HeartDropChance = 39,       // 爱心掉落几率+{0}%
  HeartHeal = 40,             // 爱心回复血量+{0}%
  HighHpDamage = 41,          // 血量大于等于50%时，伤害+{0}%
  LowHpReduction = 42,        // 血量小于50%时，免伤+{0}%
  Revive = 43,                // 每一局第一次死亡，将复活{0}%血量
  ReviveFullAttack = 44,      // 复活后满血，并且攻击+{0}%
  RegenEvery10s = 45,         // 每10秒回{0}%的血量
  AttackPerHeal = 46,         // 本局内，每恢复10%血量，增加{0}%攻击
};

// equipValue index of an attribute.
constexpr int equipIndex(ArmsAttributeId id) { return static_cast<int>(id) - 1; }

// Percent: percentage points; Seconds; Count: a plain number; Switch: any non-zero value turns it on.
enum class AttributeUnit { Percent, Seconds, Count, Switch };

struct ArmsAttributeInfo {
  int id;                        // 1..46
  int index;                     // equipValue index = id - 1
  std::string_view description;  // shown with the item's value for {0}
  AttributeUnit unit;
  bool battleEffect;             // false for 5, 6 and 7
};

// All 46 attributes, element id - 1.
const std::array<ArmsAttributeInfo, kArmsAttributeCount>& armsAttributes();
// The attribute of an id, or nullptr outside 1..46.
const ArmsAttributeInfo* findArmsAttribute(int id);
