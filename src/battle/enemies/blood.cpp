#include "battle/enemies/blood.h"

#include <algorithm>

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "state/attributes.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(Blood)

namespace {
constexpr int kHealBonus = equipIndex(ArmsAttributeId::HeartHeal);         // percentage points per heal
constexpr int kHealToAttack = equipIndex(ArmsAttributeId::AttackPerHeal);  // healing raises attack

float bloodEquip(int i) { return equipAttr(i); }

// How far below the screen's bottom edge a missed pickup goes before it is removed: more than
// its own half size, so it is never seen to vanish.
constexpr float kOffScreenMargin = 0.5f;
}  // namespace

void Blood::Start() { bottom_ = -battle_port::screenCornerWorld(engine()).y - kOffScreenMargin; }

void Blood::Update() {
  transform().translate({0, -speed * engine().time().deltaTime, 0}, sb::Space::World);
  // A missed pickup leaves with the play field instead of falling on for ever.
  if (!used_ && transform().position().y < bottom_) engine().destroy(&gameObject());
}

void Blood::OnTriggerEnter(sb::Collider2D& other) {
  if (used_) return;
  sb::GameObject& o = other.gameObject();
  if (!o.compareTag("player") || !o.parent()) return;
  Player* p = o.parent()->getComponent<Player>();
  if (!p) return;
  used_ = true;
  const float old = p->Playerlife;
  const float healed = p->Playerlife + p->playermaxlife * (addValue + bloodEquip(kHealBonus)) / 100;
  p->Playerlife = healClamp(healed, old, p->playermaxlife);  // also ends a hit-point skill overshoot
  p->cureNum += p->Playerlife - old;
  if (bloodEquip(kHealToAttack) != 0) {
    p->CureHpAddAtk();
    p->RefreshHpAboutData();
  }
  engine().instantiateLocal("BOX/bloodVoice", nullptr);
  engine().destroy(&gameObject());
}
