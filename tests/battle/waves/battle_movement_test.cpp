// Steering the ship by relative drags, and the scrolling ground.
#include "battle/waves/game_ground.h"
#include "battle/waves/movement.h"
#include "platform/input/drag_surface.h"
#include "platform/render/sprite_renderer.h"
#include "support/battle_fixture.h"

namespace {

using battle_testing::BattleScene;

struct StepCase {
  float speedTimes, moveAttribute, step;
};

TEST(DragStep, ScalesWithShipSpeedAndTheMovementAttribute) {
  const StepCase cases[] = {{0, 0, 0.2f}, {0, 50, 0.3f}, {0.5f, 0, 0.3f}, {1, 100, 0.8f}};
  for (const StepCase& c : cases) EXPECT_FLOAT_EQ(playermoveA::MaxStep(c.speedTimes, c.moveAttribute), c.step);
}

class Drag : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    if (HasFatalFailure()) return;
    mover = te->findObjectOfType<playermoveA>();
    ASSERT_NE(mover, nullptr);
    gm->equipValue.assign(46, 0.0f);
    ship->transform().setPosition({0, -2, 0});
  }
  sb::Vec3 shipAt() const { return ship->transform().position(); }
  playermoveA* mover = nullptr;
};

TEST_F(Drag, ShortDragsMoveTheShipByTheFingersMotion) {
  mover->BeginDragWorld({1, 1, 0});
  mover->DragWorld({1.1f, 0.95f, 0});
  EXPECT_NEAR(shipAt().x, 0.1f, 1e-5);
  EXPECT_NEAR(shipAt().y, -2.05f, 1e-5);
  EXPECT_EQ(mover->beginPos, (sb::Vec3{1.1f, 0.95f, 0}));
}

TEST_F(Drag, ALongDragMovesOneStepInItsDirection) {
  mover->BeginDragWorld({0, 0, 0});
  mover->DragWorld({3, 4, 0});  // 5 units: capped at 0.2 along (0.6, 0.8)
  EXPECT_NEAR(shipAt().x, 0.12f, 1e-5);
  EXPECT_NEAR(shipAt().y, -1.84f, 1e-5);
  // The rest of the motion is dropped: the next event moves by its own delta only.
  mover->DragWorld({3, 4.1f, 0});
  EXPECT_NEAR(shipAt().y, -1.74f, 1e-5);
}

TEST_F(Drag, MovementAttributeAndSpeedSkillLengthenTheStep) {
  gm->equipValue[30] = 50;  // attribute 31
  mover->BeginDragWorld({0, 0, 0});
  mover->DragWorld({0, 10, 0});
  EXPECT_NEAR(shipAt().y, -2 + 0.3f, 1e-5);
  ship->speedTimes = 1;
  mover->DragWorld({0, 20, 0});
  EXPECT_NEAR(shipAt().y, -2 + 0.3f + 0.6f, 1e-5);
}

TEST_F(Drag, IgnoredWhileTheLevelUpPanelIsOpen) {
  mover->BeginDragWorld({0, 0, 0});
  openLevelUp(nullptr);
  mover->DragWorld({0.1f, 0, 0});
  mover->DragWorld({0.15f, 0.1f, 0});
  EXPECT_EQ(shipAt(), (sb::Vec3{0, -2, 0}));
  EXPECT_EQ(mover->beginPos, (sb::Vec3{0.15f, 0.1f, 0}));
  panel->OnGold();
  mover->DragWorld({0.2f, 0.1f, 0});
  EXPECT_NEAR(shipAt().x, 0.05f, 1e-5) << "only the last event's own delta";
  EXPECT_NEAR(shipAt().y, -2, 1e-5);
}

// Through the input routing: a drag anywhere on the battle screen steers the ship.
TEST_F(Drag, TheFullScreenSurfaceTakesTheDrag) {
  const sb::Vec2 from = screenOf({1, 2, 0});
  input->dispatch(*te, {sb::PointerInput::Down, 0, from});
  const float perUnit = 1920.0f / 10;  // screen pixels per world unit (headless screen)
  sb::Vec2 p = from;
  for (int i = 0; i < 5; ++i) {
    p.x += 0.1f * perUnit;
    input->dispatch(*te, {sb::PointerInput::Move, 0, p});
  }
  input->dispatch(*te, {sb::PointerInput::Up, 0, p});
  // The first move only starts the drag (past the threshold); four moves of 0.1 follow.
  EXPECT_GT(shipAt().x, 0.35f);
  EXPECT_LT(shipAt().x, 0.55f);
  EXPECT_NEAR(shipAt().y, -2, 1e-4);
}

// The ship's edge markers: beyond the play field a drag only puts the ship back inside.
TEST_F(Drag, EdgeMarkersPutTheShipBackInsteadOfMoving) {
  if (ship->limit.size() < 4) GTEST_SKIP() << "the ship template has no edge markers";
  ship->transform().setPosition({2.45f, 0, 0});  // right marker past x 2.5
  mover->BeginDragWorld({0, 0, 0});
  mover->DragWorld({-0.1f, 0.1f, 0});
  EXPECT_NEAR(shipAt().x, 2.1f, 1e-5);
  EXPECT_NEAR(shipAt().y, 0, 1e-5);
  mover->DragWorld({-0.2f, 0.2f, 0});
  EXPECT_NEAR(shipAt().x, 2.0f, 1e-5);
  EXPECT_NEAR(shipAt().y, 0.1f, 1e-5);
}

// ---- Joystick display -------------------------------------------------------------------------

// The knob follows a press and its drag; the direction is the unit vector from the base to the
// finger, zero once released. Here the joystick's own surface covers the screen, above the HUD.
TEST_F(Drag, JoystickKnobFollowsThePressAndResetsOnRelease) {
  sb::GameObject* base = te->createObject("Joystick", te->find("Canvas"));
  auto* rect = base->addComponent<sb::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  base->addComponent<sb::DragSurface>();
  auto* stick = base->addComponent<Eventpiont>();
  sb::GameObject* knob = te->createObject("Knob", base);
  stick->image = knob;
  te->step(kFrame);
  const sb::Vec3 centre = base->transform().position();

  stick->OnDrag(screenOf({centre.x + 1, centre.y, 0}));
  EXPECT_FALSE(stick->Bmove) << "a drag without a press moves nothing";
  EXPECT_EQ(stick->Movexiangl(), (sb::Vec3{}));

  const sb::Vec2 at = screenOf({centre.x + 1, centre.y + 1, 0});
  input->dispatch(*te, {sb::PointerInput::Down, 0, at});
  EXPECT_TRUE(stick->Bmove);
  EXPECT_NEAR(stick->Movexiangl().x, 0.70711f, 1e-4);
  EXPECT_NEAR(stick->Movexiangl().y, 0.70711f, 1e-4);
  EXPECT_NEAR(knob->transform().position().x, centre.x + 1, 1e-3);
  EXPECT_NEAR(knob->transform().position().z, centre.z, 1e-5) << "in the base's own depth";

  input->dispatch(*te, {sb::PointerInput::Up, 0, at});
  EXPECT_FALSE(stick->Bmove);
  EXPECT_EQ(stick->Movexiangl(), (sb::Vec3{}));
  EXPECT_EQ(knob->transform().position(), centre);
}

// ---- Scrolling ground -------------------------------------------------------------------------

struct Ground : ::testing::Test {
  void SetUp() override {
    bootGame(*te);
    GameManager::Instance->selectLevel = 3;
    sb::GameObject* g = te->createObject("Ground");
    ground = g->addComponent<GameGround>();
    ground->endsence = {0, -10, 0};
    for (int i = 0; i < 2; ++i) {
      sb::GameObject* t = te->createObject("Tile", g);
      t->transform().localPosition = {0, 10.0f * i, 0};
      t->addComponent<sb::SpriteRenderer>();
      ground->map.push_back(t);
    }
    te->step(0);
  }
  testing_support::TestEngine te{testing_support::shippedAssets()};
  GameGround* ground = nullptr;
  sb::Vec3 tile(int i) const { return ground->map[static_cast<size_t>(i)]->transform().localPosition; }
};

TEST_F(Ground, ShowsTheLevelsPictureAndScrollsWithScaledTime) {
  te->step(0.1f);
  for (auto& t : ground->map) EXPECT_EQ(t->getComponent<sb::SpriteRenderer>()->sprite.path, "Map/3");
  EXPECT_NEAR(tile(0).y, -0.05f, 1e-5);
  EXPECT_NEAR(tile(1).y, 9.95f, 1e-5);
  te->time().timeScale = 0;
  te->step(0.1f);
  EXPECT_NEAR(tile(0).y, -0.05f, 1e-5) << "paused with the battle";
}

TEST_F(Ground, ATileBelowTheEndJumpsUpAndMovesInTheSameFrame) {
  ground->map[0]->transform().localPosition = {0, -10.001f, 0};
  te->step(0.1f);
  EXPECT_NEAR(tile(0).y, -10.001f + 20 - 0.05f, 1e-4);
}

}  // namespace
