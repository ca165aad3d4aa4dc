/*
 * Fires a barrel's shots at the ship's pace. Update() finds the ship, runs the cooldown and calls
 * fire(), which picks a template by state and copies the ship's current power into the new shot.
 * The latest shot's root stays in `bullet`.
 */
#include "battle/shots/palyer_bullet.h"

#include "platform/audio/audio_system.h"

#include "battle/ship/player.h"
#include "battle/shots/buttle.h"
#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Palyer_bullet)

namespace {
constexpr const char* kStraightShot = "PlayerBullet/Player2Bullet1";
constexpr const char* kAngledShot = "PlayerBullet/Player1Bullet1";
constexpr const char* kAngledShotMax = "PlayerBullet/Player1Bullet1_1";
constexpr const char* kShellFamily = "preinstall_butlle/angle/shell";
}  // namespace

// Looks the ship up on the root object and caches it; if the reference has gone empty, the next
// call searches again.
Player* Palyer_bullet::ship() {
  if (Player* p = ship_.get()) return p;
  ship_ = gameObject().root()->getComponent<Player>();
  return ship_.get();
}

void Palyer_bullet::Update() {
  Player* p = ship();
  if (!p) return;
  if (!Bulletshoot) {
    Bullettime += engine().time().deltaTime;
    if (Bullettime > p->bulletspeed) {
      Bulletshoot = true;
      // Restarts from zero and drops the excess, so the gap between shots rounds up to whole
      // frames.
      Bullettime = 0;
    }
  }
  if (Bulletshoot) {
    fire(*p);
    Bulletshoot = false;
  }
}

void Palyer_bullet::fire(const Player& p) {
  sb::Engine& e = engine();
  // Quiet, and the clip's limit keeps a volley of barrels to one start per interval.
  sb::playSound(e, "Sound/shoot", 0.15f);
  const sb::Vec3 pos = transform().position();
  const char* path = nullptr;
  switch (state) {
    case 0: {
      // The straight shot is a plain buttle with no angle to set, so it finishes here instead of
      // joining the angled path below.
      auto s = shot::spawn<buttle>(e, kStraightShot, pos);
      bullet = s.root;
      s->player = true;
      s->buttlePower = p.buttle1power;
      return;
    }
    case 1:
      path = p.buttleLevellist[0] > 4 ? kAngledShotMax : kAngledShot;
      break;
    case 2:
      // Built on the first shot, so a later change of bulletS has no effect on this barrel.
      if (shellPath_.empty()) shellPath_ = std::string(kShellFamily) + bulletS;
      path = shellPath_.c_str();
      break;
    default:
      return;
  }
  auto s = shot::spawn<angle_buttle>(e, path, pos);
  bullet = s.root;
  s->player = true;
  s->buttlePower = p.buttle1power;
  s->agnel = agnel;
  s->L = L;
}
