#include "battle/ship/player.h"

#include <algorithm>
#include <cmath>

#include "battle/core/port.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(Player)

namespace {
constexpr const char* kHitEffect = "EnemyHited/EnemyHited";
constexpr const char* kDeathEffect = "EnemyDestory/EnemyDestory";
constexpr const char* kShield = "Hited/DUN";
}  // namespace

float healClamp(float value, float lower, float upper) {
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

bool Player::tick(float& timer, float cd, float dt) {
  timer += dt;
  if (cd < timer) {
    timer = 0;
    return true;
  }
  return false;
}

void Player::setAllActive(const std::vector<sb::ObjRef>& objs, bool on) {
  for (const sb::ObjRef& r : objs)
    if (sb::GameObject* o = r.get()) o->setActive(on);
}

// ---- First frame ------------------------------------------------------------------------------

void Player::Start() {
  InitBullet1(buttleLevellist[0]);
  initAtk = oldAtk;
  bulletspeed = bulletspeed * 100 / (equipAttr(1) + 100);
  critTimes = critTimes + equipAttr(7) / 100;
  critDamgeTimes = critDamgeTimes + equipAttr(9) / 100;
  if (equipAttr(40) != 0 && playermaxlife / Playerlife <= 2) bulletpower = bulletpower * (1 + equipAttr(40) / 100);
}

// ---- Every frame ------------------------------------------------------------------------------

void Player::Update() {
  const float dt = engine().time().deltaTime;

  // Healing over time.
  if (equipAttr(44) != 0) {
    cureTime += dt;
    if (cureTime > 10) {
      const float old = Playerlife;
      Playerlife = healClamp(Playerlife + playermaxlife * equipAttr(44) / 100, Playerlife, playermaxlife);
      cureNum += Playerlife - old;
      if (equipAttr(45) != 0) CureHpAddAtk();
      RefreshHpAboutData();
      cureTime = 0;
    }
  }

  // Satellites: away for buttle2CD seconds after absorbing their hits.
  if (buttleLevellist[1] > 0 && !PlayerButtle2list.empty()) {
    sb::GameObject* first = PlayerButtle2list[0].get();
    if (first && !first->activeSelf()) {
      buttle2CloseTime += dt;
      if (buttle2CD < buttle2CloseTime) setAllActive(PlayerButtle2list, true);
    } else if (first && Buttle2HitTimes >= Buttle2HitCD) {
      buttle2CloseTime = 0;
      setAllActive(PlayerButtle2list, false);
      Buttle2HitTimes = 0;
    }
  }

  if (buttleLevellist[2] > 0 && tick(buttle3Time, Buttle3CD, dt)) GenerateButtle3();
  if (buttleLevellist[3] > 0 && tick(buttle4Time, Buttle4CD, dt)) GenerateButtle4();

  // Attack ships: out for buttle6StayTime + stayTimes of every buttle6CD seconds.
  if (buttleLevellist[5] > 0 && !PlayerButtle6list.empty()) {
    sb::GameObject* first = PlayerButtle6list[0].get();
    const float stay = buttle6StayTime + stayTimes;
    if (first && first->activeSelf()) {
      buttle6Time += dt;
      if (buttle6Time > stay) {
        buttle6CloseTime = 0;
        setAllActive(PlayerButtle6list, false);
      }
    } else if (first) {
      buttle6CloseTime += dt;
      if (buttle6CloseTime > buttle6CD - stay) {
        buttle6Time = 0;
        setAllActive(PlayerButtle6list, true);
      }
    }
  }

  if (buttleLevellist[6] > 0 && tick(buttle7Time, Buttle7CD, dt)) GenerateButtle7();
  if (buttleLevellist[7] > 0 && tick(buttle8Time, Buttle8CD, dt)) GenerateButtle8();
  if (buttleLevellist[8] > 0 && tick(buttle9Time, Buttle9CD, dt)) GenerateButtle9();
  if (buttleLevellist[9] > 0 && tick(buttle10Time, Buttle10CD, dt)) GenerateButtle10();

  // Beam: on for buttle11StayTime + stayTimes of every buttle11CD seconds.
  if (buttleLevellist[10] > 0) {
    sb::GameObject* beam = Buttle11.get();
    sb::GameObject* beamMax = Buttle11_1.get();
    const float stay = buttle11StayTime + stayTimes;
    if ((beam && beam->activeSelf()) || (beamMax && beamMax->activeSelf())) {
      buttle11Time += dt;
      if (buttle11Time > stay) {
        buttle11CloseTime = 0;
        if (beam) beam->setActive(false);
        if (beamMax) beamMax->setActive(false);
      }
    } else {
      buttle11CloseTime += dt;
      if (buttle11CloseTime > buttle11CD - stay) {
        buttle11Time = 0;
        const int level = buttleLevellist[10];
        if (beam && level < 5) beam->setActive(true);
        if (beamMax && level > 4) beamMax->setActive(true);
        sb::playSound(engine(), "Sound/laser", 0.5f);  // the beams switch on
      }
    }
  }

  // Shield: a new one dunCD seconds after the last one broke.
  if (equipLevellist[10] > 0 && !Dunactivate && tick(dunTime, dunCD, dt)) {
    addDun();
    Dunactivate = true;
  }

  // Fire trail under the ship.
  if (equipAttr(29) != 0 && tick(buttle12Time, buttle12CD, dt)) GenerateButtle12();
}

// ---- Damage and death -------------------------------------------------------------------------

void Player::Playerdamage(sb::Vec3 postion, float buttlePower) {
  (void)postion;
  if (dead_) return;  // destroyed earlier this frame: the battle is already lost
  if (sb::GameObject* shield = Dun.get()) {
    engine().destroy(shield);
    Dun.reset();
    dunTime = 0;
    Dunactivate = false;
    sb::playSound(engine(), "Sound/shield_hit", 0.8f);  // the shield took the hit and breaks
    return;
  }

  sb::Engine& e = engine();
  sb::playSound(e, "Sound/hurt", 0.7f);
  const sb::Vec3 pos = transform().position();
  e.instantiate(kHitEffect, pos + sb::Vec3{0, 0, -0.03f}, static_cast<float>(e.random().range(0, 360)),
                &gameObject());

  double factor = static_cast<double>(def) / (-2.0 * static_cast<double>(buttlePower)) + 1.0;
  if (std::isnan(factor)) factor = 1.0;  // no defence against a zero-power hit
  factor = std::max(factor, 0.1);
  const float damage = static_cast<float>((1.0 - injuryTimes) * (factor * buttlePower + 1.0));
  Playerlife -= damage;

  showDamageNumber(damage);

  if (Playerlife < 0) {
    if (equipAttr(42) == 0 || dieTime > 0) {
      PlayerDestory();
    } else {
      if (equipAttr(43) != 0) {
        Playerlife = playermaxlife;
        oldAtk = oldAtk * (1 + equipAttr(43) / 100);
        initAtk = oldAtk;
      } else {
        Playerlife = playermaxlife * equipAttr(42) / 100;
      }
      dieTime += 1;
    }
  }
  RefreshHpAboutData();
}

void Player::showDamageNumber(float damage) {
  // Truncated towards zero, kept inside the int range so that no hit can overflow it.
  const double shown = std::clamp(std::trunc(static_cast<double>(damage)), -2147483648.0, 2147483647.0);
  battle_port::showPlayerDamage(engine(), transform().position(), static_cast<int>(shown));
}

void Player::PlayerDestory() {
  if (dead_) return;
  dead_ = true;
  sb::Engine& e = engine();
  e.instantiate(kDeathEffect, transform().position(), 0);
  sb::playSound(e, "Sound/explosion_big", 0.9f);
  e.destroy(&gameObject());
  battle_port::gameFail(e);
}

void Player::RefreshHpAboutData() {
  const float lost = (playermaxlife - Playerlife) / playermaxlife;
  const float ratio = playermaxlife / Playerlife;
  bulletpower = oldAtk * (1 + atkTimes) * (1 + lost * equipAttr(31));
  if (equipAttr(40) != 0 && ratio <= 2) bulletpower = bulletpower * (1 + equipAttr(40) / 100);
  if (equipAttr(41) != 0 && ratio > 2) {
    float skill = 0;
    const int lv = equipLevellist[5];
    if (lv >= 1 && static_cast<size_t>(lv) <= Equip6Valuelist.size()) skill = Equip6Valuelist[lv - 1] / 100;
    injuryTimes = skill + equipAttr(41) / 100;
  }
  float crit = 0;
  const int lv = equipLevellist[9];
  if (lv >= 1 && static_cast<size_t>(lv) <= Equip10Valuelist.size()) crit = Equip10Valuelist[lv - 1] / 100;
  critDamgeTimes = 1.5f + crit + equipAttr(9) / 100 + lost * 0.01f * equipAttr(32);
}

void Player::CureHpAddAtk() { oldAtk = initAtk * (1 + cureNum * 0.1f / playermaxlife * equipAttr(45)); }

void Player::addDun() {
  Dun = engine().instantiate(kShield, transform().position(), 0, &gameObject());
}

// ---- Playfield limits -------------------------------------------------------------------------

bool Player::playerlimit2() {
  // A marker beyond its edge puts the ship back inside: to x -2.1 / 2.1 or y 4.2 / -4.2, or
  // further in when the marker sits further out on the ship than that leaves room for, so the
  // marker always ends on or inside its edge (a marker left outside would refuse every later
  // drag and freeze the ship there).
  auto marker = [&](size_t i) -> sb::GameObject* { return i < limit.size() ? limit[i].get() : nullptr; };
  // Where the ship goes for an edge `bound` whose marker sits `reach` beyond the ship's centre
  // (both measured outwards): the usual place, or just far enough in for the marker.
  auto backTo = [](float usual, float bound, float reach) {
    return bound - reach < usual - 1e-4f ? bound - reach - 1e-3f : usual;
  };
  sb::Transform& t = transform();
  const sb::Vec3 p = t.position();
  if (auto* m = marker(0); m && m->transform().position().x < -2.5f) {
    t.setPosition({-backTo(2.1f, 2.5f, p.x - m->transform().position().x), p.y, 0});
    return false;
  }
  if (auto* m = marker(1); m && m->transform().position().x > 2.5f) {
    t.setPosition({backTo(2.1f, 2.5f, m->transform().position().x - p.x), p.y, 0});
    return false;
  }
  if (auto* m = marker(2); m && m->transform().position().y > 4.5f) {
    t.setPosition({p.x, backTo(4.2f, 4.5f, m->transform().position().y - p.y), 0});
    return false;
  }
  if (auto* m = marker(3); m && m->transform().position().y < -4.5f) {
    t.setPosition({p.x, -backTo(4.2f, 4.5f, p.y - m->transform().position().y), 0});
    return false;
  }
  return true;
}

void Player::playerlimit(float Horizontal, float Vertical, int& Heng, int& vert) {
  auto pos = [&](size_t i) { return i < limit.size() && limit[i] ? limit[i]->transform().position() : sb::Vec3{}; };
  Heng = ((Horizontal < 0 && pos(0).x < -2.5f) || (Horizontal > 0 && pos(1).x > 2.5f)) ? -1 : 0;
  vert = ((Vertical > 0 && pos(2).y > 4.5f) || (Vertical < 0 && pos(3).y < -4.5f)) ? -1 : 0;
}
