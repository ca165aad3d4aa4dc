/*
 * Runs a formation timer and a stream timer, with buttleOK2 keeping the two attacks apart. While a
 * stream is under way the boss does not wander and no formation starts, though the formation timer
 * runs on, so an overdue one leaves in the first frame after the stream.
 */
#include "battle/enemies/enemy3002.h"

#include "battle/shots/enemy_bullet3002_1.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy3002)

void Enemy3002::formation() {
  sb::GameObject* anchor = obj ? obj.get() : &gameObject();
  anchor->transform().localRotation = 0;
  const sb::Vec3 d = enemy_kit::aimAt(findPlayer(), anchor->transform().position());
  // Turning the anchor carries its child launch points round, so this must come before their
  // positions are read below.
  if (anchor != &gameObject()) anchor->transform().setRotation(enemy_kit::downRotation(d));
  launched_.clear();
  for (const sb::ObjRef& p : objlist) {
    if (!p) continue;
    sb::GameObject* copy = enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet3002_1", p->transform().position(), 0, 3, atk);
    if (EnemyBullet3002_1* b = enemy_kit::shotOf<EnemyBullet3002_1>(copy)) {
      b->postionvalue = d;
      launched_.push_back(b);
    }
  }
  // the whole formation starts in the same frame
  for (EnemyBullet3002_1* b : launched_) b->isCanGo = true;
  launched_.clear();
}

void Enemy3002::Update() {
  if (isDead()) return;
  sb::Engine& eng = engine();
  const float dt = eng.time().deltaTime;
  skill1Time += dt;
  if (skill1Time > kFormationEvery && !buttleOK2) {
    formation();
    skill1Time = 0;
  }
  skill2Time += dt;
  if (skill2Time > kStreamEvery) {
    // skill2Time serves twice, as the 15 s wait and as the 0.2 s gap within a stream, so it is
    // zeroed here; the last shot zeroes it again and the next wait counts from there.
    skill2Time = 0;
    buttleOK2 = true;
  }
  if (buttleOK2) {
    isSkill2Shoot = true;  // holds still
    if (static_cast<double>(skill2Time) > kStreamShot) {
      const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
      enemy_kit::fire(eng, "EnemyBullet/EnemyBullet3002_2", at, 0, 6, atk);
      skill2Time = 0;
      nowmount2 += 1;
    }
    if (nowmount2 >= mount2) {
      buttleOK2 = false;
      nowmount2 = 0;
      isSkill2Shoot = false;
    }
  } else {
    wander();
  }
  minionCall(true);
}
