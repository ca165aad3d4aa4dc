// Rigid bodies: forces over one fixed step, impulses, drag and gravity against hand-computed
// values; kinematic bodies; bodies carrying their colliders into contact.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_scene.h"

using sb::ForceMode2D;
using sb::GameObject;
using sb::Rigidbody2D;
using sb::Vec2;
using testing_support::PhysicsScene;

namespace {

// Checks how rigid bodies turn forces, drag, gravity and velocity into movement, against values
// worked out by hand for steps of 0.02 s. The tests create objects through the engine of
// PhysicsScene, attach a body, call step() and compare. Velocity is updated before position within
// a step, so a force already moves its body in the step that applies it. Contacts caused by the
// movement are read back with take().
class Bodies : public ::testing::Test, public PhysicsScene {
 protected:
  // Mass, drag and gravity scale are always given, so no expected value rests on the component's
  // defaults; a zero drag or gravity scale drops that term from the sums.
  Rigidbody2D* body(GameObject* o, float mass, float drag, float gravityScale) {
    auto* b = o->addComponent<Rigidbody2D>();
    b->mass = mass;
    b->linearDrag = drag;
    b->gravityScale = gravityScale;
    return b;
  }
  GameObject* thing(const char* name = "Body") { return engine().createObject(name); }
  Vec2 pos(GameObject* o) { return o->transform().position().xy(); }
};

// The missile's launch: a force of (0, 300) on a body of mass 2 acts over one 0.02 s step.
TEST_F(Bodies, ForceActsOverOneFixedStep) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 2, 0, 0);
  b->AddForce({0, 300});
  EXPECT_FLOAT_EQ(b->velocity.y, 0);  // nothing happens before the step
  step();
  EXPECT_NEAR(b->velocity.y, 3.0f, 1e-5f);  // 300 / 2 * 0.02
  EXPECT_NEAR(pos(o).y, 0.06f, 1e-6f);      // 3 * 0.02
  step();
  EXPECT_NEAR(b->velocity.y, 3.0f, 1e-5f);  // the force is spent
  EXPECT_NEAR(pos(o).y, 0.12f, 1e-6f);
}

TEST_F(Bodies, ForcesOfOneStepAddUp) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 1, 0, 0);
  b->AddForce({50, 0});
  b->AddForce({50, 100});
  step();
  // Both forces are summed before the step: (50 + 50) / 1 * 0.02 = 2.
  EXPECT_NEAR(b->velocity.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b->velocity.y, 2.0f, 1e-5f);
}

TEST_F(Bodies, LinearDragDividesVelocityEveryStep) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 1, 2, 0);
  b->AddForce({100, 0});
  step();
  // v1 = (100 * 0.02) / (1 + 0.02 * 2); x1 = v1 * 0.02
  EXPECT_NEAR(b->velocity.x, 2.0f / 1.04f, 1e-5f);
  EXPECT_NEAR(pos(o).x, 2.0f / 1.04f * 0.02f, 1e-6f);
  step();
  // No force is left in the second step, so the velocity is only divided by 1.04 once more, from
  // about 1.923 to 1.849.
  float v2 = 2.0f / 1.04f / 1.04f;
  EXPECT_NEAR(b->velocity.x, v2, 1e-5f);
  EXPECT_NEAR(pos(o).x, (2.0f / 1.04f + v2) * 0.02f, 1e-6f);
}

TEST_F(Bodies, GravityScalesWithGravityScale) {
  GameObject* a = thing("A");
  GameObject* half = thing("Half");
  Rigidbody2D* ba = body(a, 3, 0, 1);
  Rigidbody2D* bh = body(half, 1, 0, 0.5f);
  step(2);
  // The mass of 3 does not appear: gravity is an acceleration, the same for every mass.
  EXPECT_NEAR(ba->velocity.y, -9.81f * 0.04f, 1e-5f);
  EXPECT_NEAR(pos(a).y, -9.81f * 0.02f * 0.02f * 3, 1e-6f);  // (v1 + v2) * dt = (1 + 2) * g * dt^2
  // Half the gravity over two steps equals full gravity over one.
  EXPECT_NEAR(bh->velocity.y, -9.81f * 0.02f, 1e-5f);
}

TEST_F(Bodies, ImpulseChangesVelocityAtOnce) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 4, 0, 0);
  b->AddForce({8, 0}, ForceMode2D::Impulse);
  // An impulse is divided by the mass but not multiplied by the step time: 8 / 4 = 2, before any
  // step has run.
  EXPECT_FLOAT_EQ(b->velocity.x, 2);
  step();
  EXPECT_NEAR(pos(o).x, 0.04f, 1e-6f);
}

TEST_F(Bodies, KinematicBodiesMoveByVelocityOnly) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 1, 5, 1);
  // Drag, gravity, the force and the impulse would each change a dynamic body's velocity. Here it
  // must stay (1, 0.5), giving 0.06 and 0.03 after three steps.
  b->bodyType = "Kinematic";
  b->velocity = {1, 0.5f};
  b->AddForce({1000, 0});
  b->AddForce({1000, 0}, ForceMode2D::Impulse);
  step(3);
  EXPECT_FLOAT_EQ(b->velocity.x, 1);
  EXPECT_NEAR(pos(o).x, 0.06f, 1e-6f);
  EXPECT_NEAR(pos(o).y, 0.03f, 1e-6f);
}

TEST_F(Bodies, ZeroMassDoesNotBlowUp) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 0, 0, 0);
  b->AddForce({1e-3f, 0});
  step();
  EXPECT_TRUE(std::isfinite(b->velocity.x));
  // The expected value treats a zero mass as 1e-4: 1e-3 / 1e-4 is 10, and 10 * 0.02 is 0.2.
  EXPECT_NEAR(b->velocity.x, 1e-3f / 1e-4f * 0.02f, 1e-4f);
}

TEST_F(Bodies, ChildBodyMovesInWorldSpace) {
  GameObject* parent = thing("Parent");
  // Under this parent, a velocity wrongly applied in local space would move the child 0.04 along
  // world y instead of 0.02 along world x.
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2, 1};
  GameObject* child = engine().createObject("Child", parent);
  child->transform().localPosition = {1, 0, 0};
  Vec2 start = pos(child);
  Rigidbody2D* b = body(child, 1, 0, 0);
  b->velocity = {1, 0};
  step();
  EXPECT_NEAR(pos(child).x - start.x, 0.02f, 1e-5f);
  EXPECT_NEAR(pos(child).y - start.y, 0, 1e-5f);
}

TEST_F(Bodies, PausedOrInactiveBodiesStayPut) {
  GameObject* o = thing();
  Rigidbody2D* b = body(o, 1, 0, 0);
  b->velocity = {1, 0};
  engine().time().timeScale = 0;
  engine().runFrames(10);
  EXPECT_FLOAT_EQ(pos(o).x, 0);
  engine().time().timeScale = 1;
  o->setActive(false);
  step(3);
  EXPECT_FLOAT_EQ(pos(o).x, 0);
  // The velocity outlives the pause and the inactive time, but the skipped steps are not made up:
  // one step moves the body just 0.02.
  o->setActive(true);
  step();
  EXPECT_NEAR(pos(o).x, 0.02f, 1e-6f);
}

TEST_F(Bodies, PushedBodyCarriesItsColliderIntoContactInTheSameStep) {
  GameObject* shot = circle("Shot", {0, 0}, 0.1f, "PlayerBullet");
  circle("Enemy", {0, 0.5f}, 0.3f, "Enemy");  // its bottom is at y 0.2
  Rigidbody2D* b = body(shot, 1, 0, 0);
  b->velocity = {0, 4};  // 0.08 per step
  step();
  // After one step the shot is at y 0.08 and its top at 0.18, still short of the enemy's bottom at
  // 0.2.
  EXPECT_TRUE(take().empty());
  step();  // at y 0.16 the top of the shot (0.26) is past the enemy's bottom (0.2)
  EXPECT_EQ(take(), (std::vector<std::string>{"Shot>Enemy:Enter", "Enemy>Shot:Enter"}));
}

TEST_F(Bodies, FieldsAndForceOperationComeFromData) {
  te.writeAsset("Shot.json", R"({"name": "Shot", "components": [
    {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "linearDrag": 0, "gravityScale": 0, "velocity": [0, 1]},
    {"type": "CircleCollider2D", "layer": "EnemyBullet", "radius": 0.1, "offset": [0, 0.05]}
  ]})");
  GameObject* o = engine().instantiate("Shot", {0, 0, 0});
  auto* b = o->getComponent<Rigidbody2D>();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->mass, 2);
  EXPECT_EQ(o->getComponent<sb::CircleCollider2D>()->layer, "EnemyBullet");
  std::string err;
  // The two words form the force vector and no mode is given, so it acts as a plain force: 100 / 2
  // * 0.02 = 1.
  ASSERT_TRUE(engine().callOp(*b, "AddForce", {"100", "0"}, nullptr, &err)) << err;
  step();
  EXPECT_NEAR(b->velocity.x, 1.0f, 1e-5f);
  EXPECT_NEAR(pos(o).y, 0.02f, 1e-6f);
}

}  // namespace
