// The battle's joystick display: a floating stick under the steering finger, drawn under the ship
// and the enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/waves/movement.h"
#include "platform/render/sprite_renderer.h"
#include "support/battle_fixture.h"

namespace {

class Joystick : public battle_testing::BattleScene {};

// A floating stick: hidden until a finger goes down, the ring then sits where it went down, the
// knob leans towards the finger but stays within the ring's radius, and both go on release. The
// direction it exposes is the unit vector from the ring to the finger.
TEST_F(Joystick, TheRingComesToTheFingerAndHoldsTheKnob) {
  Eventpiont* stick = te->findObjectOfType<Eventpiont>();
  ASSERT_NE(stick, nullptr) << "the battle scene places the joystick display";
  ASSERT_TRUE(stick->image);
  auto shown = [](const sb::GameObject& o) {
    const auto* s = o.getComponent<sb::SpriteRenderer>();
    return s && s->enabled();
  };
  EXPECT_FALSE(shown(stick->gameObject())) << "no ring before a finger goes down";
  EXPECT_FALSE(shown(*stick->image));
  const sb::Vec3 shipBefore = ship->transform().position();
  const sb::Vec2 from = screenOf({0.5f, -1}), to = screenOf({1.5f, 0});
  input->dispatch(*te, {sb::PointerInput::Down, 0, from});
  te->step(kFrame);
  EXPECT_TRUE(stick->Bmove);
  EXPECT_TRUE(shown(stick->gameObject()));
  EXPECT_TRUE(shown(*stick->image));
  const sb::Vec3 base = stick->transform().position();
  EXPECT_NEAR(base.x, 0.5, 0.02) << "the ring where the finger went down";
  EXPECT_NEAR(base.y, -1, 0.02);
  // A short lean: the knob under the finger.
  const sb::Vec2 near = screenOf({0.7f, -1});
  input->dispatch(*te, {sb::PointerInput::Move, 0, near});
  te->step(kFrame);
  EXPECT_NEAR(stick->image->transform().position().x, 0.7, 0.02);
  EXPECT_NEAR(stick->image->transform().position().y, -1, 0.02);
  for (int i = 1; i <= 10; ++i) {
    input->dispatch(*te, {sb::PointerInput::Move, 0, from + (to - from) * (i / 10.0f)});
    te->step(kFrame);
  }
  // The finger is 1.41 away, up and to the right: the knob stops on the ring's radius that way.
  const sb::Vec3 knob = stick->image->transform().position();
  const float r = stick->radius;
  EXPECT_NEAR(knob.x - base.x, r / std::sqrt(2.0f), 0.02);
  EXPECT_NEAR(knob.y - base.y, r / std::sqrt(2.0f), 0.02);
  EXPECT_NEAR(stick->Movexiangl().magnitude(), 1, 1e-4);
  EXPECT_NEAR(stick->Movexiangl().x, std::sqrt(0.5f), 0.02);
  EXPECT_GT(ship->transform().position().x, shipBefore.x) << "the same drag still steers the ship";
  input->dispatch(*te, {sb::PointerInput::Up, 0, to});
  te->step(kFrame);
  EXPECT_FALSE(stick->Bmove);
  EXPECT_NEAR(stick->image->transform().position().x, base.x, 1e-4);
  EXPECT_NEAR(stick->image->transform().position().y, base.y, 1e-4);
  EXPECT_EQ(stick->Movexiangl().magnitude(), 0);
  EXPECT_FALSE(shown(stick->gameObject())) << "both go when the finger lifts";
  EXPECT_FALSE(shown(*stick->image));
}

TEST_F(Joystick, DrawnUnderTheShipAndEveryEnemy) {
  Eventpiont* stick = te->findObjectOfType<Eventpiont>();
  ASSERT_NE(stick, nullptr);
  int highest = -1000;
  for (sb::GameObject* o : {&stick->gameObject(), stick->image.get()})
    if (auto* s = o->getComponent<sb::SpriteRenderer>()) highest = std::max(highest, s->sortingOrder);
  ASSERT_GT(highest, -1000);
  for (const char* path : {"Player/player1", "Enemy/1001", "Enemy/2001", "Enemy/3001", "PlayerBullet/Player1Bullet1"}) {
    sb::GameObject* o = te->instantiate(path, {0, 0, 0});
    std::vector<sb::SpriteRenderer*> sprites;
    te->findObjectsOfType(sprites);
    for (sb::SpriteRenderer* s : sprites) {
      if (s->gameObject().root() != o) continue;
      EXPECT_GT(s->sortingOrder, highest) << path << " " << s->gameObject().name() << " would be hidden";
    }
    te->destroy(o);
    te->step(kFrame);
  }
}

}  // namespace
