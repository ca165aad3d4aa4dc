// The battle's joystick display: its knob follows the finger of a steering drag anywhere on the
// screen and goes back to the base on release; it is drawn under the ship and the enemies.
#include <gtest/gtest.h>

#include "battle/waves/movement.h"
#include "platform/render/sprite_renderer.h"
#include "support/battle_fixture.h"

namespace {

class Joystick : public battle_testing::BattleScene {};

TEST_F(Joystick, KnobFollowsASteeringDragAndResetsOnRelease) {
  Eventpiont* stick = te->findObjectOfType<Eventpiont>();
  ASSERT_NE(stick, nullptr) << "the battle scene places the joystick display";
  ASSERT_TRUE(stick->image);
  const sb::Vec3 base = stick->transform().position();
  const sb::Vec3 shipBefore = ship->transform().position();
  const sb::Vec2 from = screenOf({0, -3}), to = screenOf({1, -2});
  input->dispatch(*te, {sb::PointerInput::Down, 0, from});
  te->step(kFrame);
  EXPECT_TRUE(stick->Bmove);
  for (int i = 1; i <= 10; ++i) {
    input->dispatch(*te, {sb::PointerInput::Move, 0, from + (to - from) * (i / 10.0f)});
    te->step(kFrame);
  }
  const sb::Vec3 knob = stick->image->transform().position();
  EXPECT_NEAR(knob.x, 1, 0.02);
  EXPECT_NEAR(knob.y, -2, 0.02);
  EXPECT_NEAR(stick->Movexiangl().magnitude(), 1, 1e-4);
  EXPECT_GT(ship->transform().position().x, shipBefore.x) << "the same drag still steers the ship";
  input->dispatch(*te, {sb::PointerInput::Up, 0, to});
  te->step(kFrame);
  EXPECT_FALSE(stick->Bmove);
  EXPECT_NEAR(stick->image->transform().position().x, base.x, 1e-4);
  EXPECT_NEAR(stick->image->transform().position().y, base.y, 1e-4);
  EXPECT_EQ(stick->Movexiangl().magnitude(), 0);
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
