#pragma once
// The player's ship during a battle: hit points, attack, defence and every multiplier that skills
// and equipment put on them, the level of each weapon system and passive skill, the weapon
// timers, the shield, healing over time, experience and the battle level. Playerdamage is the one
// way damage reaches the player and the place where the player's death is decided.
//
// The ship's hit box is a child tagged "player"; this component sits on that child's parent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/resources_types.h"
#include "state/game_manager.h"

class Player : public sb::Component {
  SB_COMPONENT(Player, sb::Component)
 public:
  // ---- Life, attack, defence (battle setup writes the base values before the first frame)
  float Playerlife = 100;
  float playermaxlife = 100;
  float oldHp = 0;
  float bulletpower = 5;
  float oldAtk = 0;
  float initAtk = 0;
  float def = 0;
  float oldDef = 0;
  float buttle1power = 0;
  float bulletspeed = 0.2f;
  float cureNum = 0;
  int dieTime = 0;

  // ---- Skill multipliers (fractions unless noted)
  float expTimes = 0;
  float atkTimes = 0;
  float defTimes = 0;
  float hpTimes = 0;
  float speedTimes = 0;
  float injuryTimes = 0;
  float goldTimes = 0;
  float critTimes = 0.05f;
  float stayTimes = 0;  // seconds
  float critDamgeTimes = 1.5f;
  float dunCD = 0;  // seconds

  // ---- Levels and card bookkeeping
  int Buttle1ID = 1003;
  std::vector<int> buttleLevellist{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<int> equipLevellist = std::vector<int>(11, 0);
  std::vector<int> atklist{1};
  std::vector<int> deflist;
  float playerExp = 0;
  int playerLevel = 0;
  bool isBreaking = false;

  // Value lists of passive skills 101..111 and weapon systems 1..11, fetched on first use
  // (empty = not fetched yet).
  std::vector<float> Equip1Valuelist, Equip2Valuelist, Equip3Valuelist, Equip4Valuelist,
      Equip5Valuelist, Equip6Valuelist, Equip7Valuelist, Equip8Valuelist, Equip9Valuelist,
      Equip10Valuelist, Equip11Valuelist;
  std::vector<float> Bullet1Valuelist, Bullet2Valuelist, Bullet3Valuelist, Bullet4Valuelist,
      Bullet5Valuelist, Bullet6Valuelist, Bullet7Valuelist, Bullet8Valuelist, Bullet9Valuelist,
      Bullet10Valuelist, Bullet11Valuelist;

  // ---- Shield and healing
  sb::ObjRef Dun;
  bool Dunactivate = false;
  float dunTime = 0;
  float cureTime = 0;

  // ---- Weapon systems (objects and templates set on the ship template)
  std::vector<sb::ObjRef> Buttle1001, Buttle1002, Buttle1003;

  sb::ObjRef Buttle2two, Buttle2three, Buttle2Fnaily;
  std::vector<sb::ObjRef> PlayerButtle2list;
  float Buttle2RoteSpeed = 1;
  float buttle2CloseTime = 0;
  float buttle2CD = 4;
  int Buttle2HitTimes = 0;
  int Buttle2HitCD = 0;

  sb::Prefab Buttle3, Buttle3_1;
  sb::ObjRef Buttle3Pos;
  float Buttle3CD = 0;
  float buttle3Time = 0;

  sb::Prefab Buttle4, Buttle4_1;
  sb::ObjRef Buttle4Pos;
  float Buttle4CD = 0;
  float buttle4Time = 0;

  sb::ObjRef Buttle5, Buttle5_levelMax;

  sb::ObjRef Buttle6_3, Buttle6_4, Buttle6_5, Buttle6_6, Buttle6_levelMax;
  std::vector<sb::ObjRef> PlayerButtle6list;
  float buttle6CloseTime = 0;
  float buttle6Time = 0;
  float buttle6StayTime = 10;
  float buttle6CD = 15;

  sb::Prefab Buttle7, Buttle7_1;
  sb::ObjRef Buttle7Pos;
  float Buttle7CD = 3;
  float buttle7Time = 0;

  sb::Prefab Buttle8, Buttle8_1;
  sb::ObjRef Buttle8Pos;
  float Buttle8CD = 3;
  float buttle8Time = 0;

  sb::Prefab Buttle9, Buttle9_1;
  float Buttle9CD = 0;
  float buttle9Time = 0;

  sb::Prefab Buttle10, Buttle10_1;
  sb::ObjRef Buttle10Pos;
  float Buttle10CD = 0;
  float buttle10Time = 0;

  sb::ObjRef Buttle11, Buttle11_1;
  float buttle11Time = 0;
  float buttle11CD = 10;
  float buttle11CloseTime = 0;
  float buttle11StayTime = 5;

  sb::Prefab Buttle12;
  float buttle12CD = 0.05f;
  float buttle12Time = 0;

  // Edge markers: [0] left, [1] right (tested by x), [2] top, [3] bottom (tested by y).
  std::vector<sb::ObjRef> limit;

  // ---- Operations
  void Playerdamage(sb::Vec3 postion, float buttlePower);
  void PlayerDestory();
  void RefreshHpAboutData();
  void CureHpAddAtk();
  void addDun();
  bool playerlimit2();
  void playerlimit(float Horizontal, float Vertical, int& Heng, int& vert);
  void addmoney() {}
  void addexperience(float explevel) {}

  // Experience and battle levels.
  void AddExp(float exp);
  // The level-up choice has closed: a level gained while it was open now gets its own choice.
  void ChoiceClosed();
  // The skills the level-up choice may offer now: attack skills first, then passive skills.
  std::vector<int> skillCandidates() const;
  // The list handed to the last level-up choice; nullptr when it opened without one.
  const std::vector<int>* lastOffer() const { return hasOffer_ ? &offer_ : nullptr; }

  // Skills chosen on the level-up panel.
  void ATKLevelUp(int type);
  void DefLevelUp(int type);

  // Weapon systems: take system n to a level.
  void InitBullet1(int Level);
  void InitBullet2(int Level);
  void InitBullet3(int Level);
  void InitBullet4(int Level);
  void InitBullet5(int Level);
  void InitBullet6(int Level);
  void InitBullet7(int Level);
  void InitBullet8(int Level);
  void InitBullet9(int Level);
  void InitBullet10(int Level);
  void InitBullet11(int Level);
  void GenerateButtle3();
  void GenerateButtle4();
  void GenerateButtle7();
  void GenerateButtle8();
  void GenerateButtle9();
  void GenerateButtle10();
  void GenerateButtle12();

  // Value list of passive skill 101..111 / weapon system 1..11 (nullptr for other numbers).
  std::vector<float>* equipValuelist(int skill);
  std::vector<float>* bulletValuelist(int system);

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("Playerlife", &Player::Playerlife)
        .field("playermaxlife", &Player::playermaxlife)
        .field("oldHp", &Player::oldHp)
        .field("bulletpower", &Player::bulletpower)
        .field("oldAtk", &Player::oldAtk)
        .field("initAtk", &Player::initAtk)
        .field("def", &Player::def)
        .field("oldDef", &Player::oldDef)
        .field("buttle1power", &Player::buttle1power)
        .field("bulletspeed", &Player::bulletspeed)
        .field("cureNum", &Player::cureNum)
        .field("dieTime", &Player::dieTime)
        .field("expTimes", &Player::expTimes)
        .field("atkTimes", &Player::atkTimes)
        .field("defTimes", &Player::defTimes)
        .field("hpTimes", &Player::hpTimes)
        .field("speedTimes", &Player::speedTimes)
        .field("injuryTimes", &Player::injuryTimes)
        .field("goldTimes", &Player::goldTimes)
        .field("critTimes", &Player::critTimes)
        .field("stayTimes", &Player::stayTimes)
        .field("critDamgeTimes", &Player::critDamgeTimes)
        .field("dunCD", &Player::dunCD)
        .field("Buttle1ID", &Player::Buttle1ID)
        .field("buttleLevellist", &Player::buttleLevellist)
        .field("equipLevellist", &Player::equipLevellist)
        .field("atklist", &Player::atklist)
        .field("deflist", &Player::deflist)
        .field("playerExp", &Player::playerExp)
        .field("playerLevel", &Player::playerLevel)
        .field("isBreaking", &Player::isBreaking)
        .field("Equip1Valuelist", &Player::Equip1Valuelist)
        .field("Equip2Valuelist", &Player::Equip2Valuelist)
        .field("Equip3Valuelist", &Player::Equip3Valuelist)
        .field("Equip4Valuelist", &Player::Equip4Valuelist)
        .field("Equip5Valuelist", &Player::Equip5Valuelist)
        .field("Equip6Valuelist", &Player::Equip6Valuelist)
        .field("Equip7Valuelist", &Player::Equip7Valuelist)
        .field("Equip8Valuelist", &Player::Equip8Valuelist)
        .field("Equip9Valuelist", &Player::Equip9Valuelist)
        .field("Equip10Valuelist", &Player::Equip10Valuelist)
        .field("Equip11Valuelist", &Player::Equip11Valuelist)
        .field("Bullet1Valuelist", &Player::Bullet1Valuelist)
        .field("Bullet2Valuelist", &Player::Bullet2Valuelist)
        .field("Bullet3Valuelist", &Player::Bullet3Valuelist)
        .field("Bullet4Valuelist", &Player::Bullet4Valuelist)
        .field("Bullet5Valuelist", &Player::Bullet5Valuelist)
        .field("Bullet6Valuelist", &Player::Bullet6Valuelist)
        .field("Bullet7Valuelist", &Player::Bullet7Valuelist)
        .field("Bullet8Valuelist", &Player::Bullet8Valuelist)
        .field("Bullet9Valuelist", &Player::Bullet9Valuelist)
        .field("Bullet10Valuelist", &Player::Bullet10Valuelist)
        .field("Bullet11Valuelist", &Player::Bullet11Valuelist)
        .field("Dun", &Player::Dun)
        .field("Dunactivate", &Player::Dunactivate)
        .field("dunTime", &Player::dunTime)
        .field("cureTime", &Player::cureTime)
        .field("Buttle1001", &Player::Buttle1001)
        .field("Buttle1002", &Player::Buttle1002)
        .field("Buttle1003", &Player::Buttle1003)
        .field("Buttle2two", &Player::Buttle2two)
        .field("Buttle2three", &Player::Buttle2three)
        .field("Buttle2Fnaily", &Player::Buttle2Fnaily)
        .field("PlayerButtle2list", &Player::PlayerButtle2list)
        .field("Buttle2RoteSpeed", &Player::Buttle2RoteSpeed)
        .field("buttle2CloseTime", &Player::buttle2CloseTime)
        .field("buttle2CD", &Player::buttle2CD)
        .field("Buttle2HitTimes", &Player::Buttle2HitTimes)
        .field("Buttle2HitCD", &Player::Buttle2HitCD)
        .field("Buttle3", &Player::Buttle3)
        .field("Buttle3_1", &Player::Buttle3_1)
        .field("Buttle3Pos", &Player::Buttle3Pos)
        .field("Buttle3CD", &Player::Buttle3CD)
        .field("buttle3Time", &Player::buttle3Time)
        .field("Buttle4", &Player::Buttle4)
        .field("Buttle4_1", &Player::Buttle4_1)
        .field("Buttle4Pos", &Player::Buttle4Pos)
        .field("Buttle4CD", &Player::Buttle4CD)
        .field("buttle4Time", &Player::buttle4Time)
        .field("Buttle5", &Player::Buttle5)
        .field("Buttle5_levelMax", &Player::Buttle5_levelMax)
        .field("Buttle6_3", &Player::Buttle6_3)
        .field("Buttle6_4", &Player::Buttle6_4)
        .field("Buttle6_5", &Player::Buttle6_5)
        .field("Buttle6_6", &Player::Buttle6_6)
        .field("Buttle6_levelMax", &Player::Buttle6_levelMax)
        .field("PlayerButtle6list", &Player::PlayerButtle6list)
        .field("buttle6CloseTime", &Player::buttle6CloseTime)
        .field("buttle6Time", &Player::buttle6Time)
        .field("buttle6StayTime", &Player::buttle6StayTime)
        .field("buttle6CD", &Player::buttle6CD)
        .field("Buttle7", &Player::Buttle7)
        .field("Buttle7_1", &Player::Buttle7_1)
        .field("Buttle7Pos", &Player::Buttle7Pos)
        .field("Buttle7CD", &Player::Buttle7CD)
        .field("buttle7Time", &Player::buttle7Time)
        .field("Buttle8", &Player::Buttle8)
        .field("Buttle8_1", &Player::Buttle8_1)
        .field("Buttle8Pos", &Player::Buttle8Pos)
        .field("Buttle8CD", &Player::Buttle8CD)
        .field("buttle8Time", &Player::buttle8Time)
        .field("Buttle9", &Player::Buttle9)
        .field("Buttle9_1", &Player::Buttle9_1)
        .field("Buttle9CD", &Player::Buttle9CD)
        .field("buttle9Time", &Player::buttle9Time)
        .field("Buttle10", &Player::Buttle10)
        .field("Buttle10_1", &Player::Buttle10_1)
        .field("Buttle10Pos", &Player::Buttle10Pos)
        .field("Buttle10CD", &Player::Buttle10CD)
        .field("buttle10Time", &Player::buttle10Time)
        .field("Buttle11", &Player::Buttle11)
        .field("Buttle11_1", &Player::Buttle11_1)
        .field("buttle11Time", &Player::buttle11Time)
        .field("buttle11CD", &Player::buttle11CD)
        .field("buttle11CloseTime", &Player::buttle11CloseTime)
        .field("buttle11StayTime", &Player::buttle11StayTime)
        .field("Buttle12", &Player::Buttle12)
        .field("buttle12CD", &Player::buttle12CD)
        .field("buttle12Time", &Player::buttle12Time)
        .field("limit", &Player::limit);
    // Playerdamage POWER  or  Playerdamage X Y Z POWER; playerlimit H V gives {"Heng", "vert"}.
    t.op("Playerdamage", [](Player& p, float power) { p.Playerdamage(p.transform().position(), power); })
        .op("Playerdamage", &Player::Playerdamage)
        .op("playerlimit", [](Player& p, float horizontal, float vertical) {
          int heng = 0, vert = 0;
          p.playerlimit(horizontal, vertical, heng, vert);
          return sb::json{{"Heng", heng}, {"vert", vert}};
        })
        .op("PlayerDestory", &Player::PlayerDestory)
        .op("RefreshHpAboutData", &Player::RefreshHpAboutData)
        .op("CureHpAddAtk", &Player::CureHpAddAtk)
        .op("addDun", &Player::addDun)
        .op("playerlimit2", &Player::playerlimit2)
        .op("addmoney", &Player::addmoney)
        .op("addexperience", &Player::addexperience)
        .op("AddExp", &Player::AddExp)
        .op("ATKLevelUp", &Player::ATKLevelUp)
        .op("DefLevelUp", &Player::DefLevelUp)
        .op("InitBullet1", &Player::InitBullet1)
        .op("InitBullet2", &Player::InitBullet2)
        .op("InitBullet3", &Player::InitBullet3)
        .op("InitBullet4", &Player::InitBullet4)
        .op("InitBullet5", &Player::InitBullet5)
        .op("InitBullet6", &Player::InitBullet6)
        .op("InitBullet7", &Player::InitBullet7)
        .op("InitBullet8", &Player::InitBullet8)
        .op("InitBullet9", &Player::InitBullet9)
        .op("InitBullet10", &Player::InitBullet10)
        .op("InitBullet11", &Player::InitBullet11)
        .op("GenerateButtle3", &Player::GenerateButtle3)
        .op("GenerateButtle4", &Player::GenerateButtle4)
        .op("GenerateButtle7", &Player::GenerateButtle7)
        .op("GenerateButtle8", &Player::GenerateButtle8)
        .op("GenerateButtle9", &Player::GenerateButtle9)
        .op("GenerateButtle10", &Player::GenerateButtle10)
        .op("GenerateButtle12", &Player::GenerateButtle12);
  }

 private:
  // Advances a timer by dt; true (and the timer back at 0) when it passes cd.
  static bool tick(float& timer, float cd, float dt);
  void fetchList(std::vector<float>& list, int id);
  // bulletpower x V[level] / 100 of weapon system 2..11 (0 when the list has no such entry).
  float weaponPower(int system, int level);
  void setAllActive(const std::vector<sb::ObjRef>& objs, bool on);
  void showDamageNumber(float damage);
  bool dead_ = false;
  std::vector<int> offer_;
  bool hasOffer_ = false;
  int pendingLevelUps_ = 0;  // levels gained while a choice was open, each owed a choice
  void openChoice();
};

// A heal's new life: never below `lower` (the old life) and never above `upper` (the maximum);
// a life above the maximum after the hit-point skill is brought down to it.
float healClamp(float value, float lower, float upper);
