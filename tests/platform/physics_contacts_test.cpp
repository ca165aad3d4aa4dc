// Trigger contacts: begin / stay / end sequences, objects that come and go while touching,
// callbacks that change the scene, the layer matrix, and fixed-step timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/physics_scene.h"

using sb::GameObject;
using sb::Vec2;
using testing_support::PhysicsScene;
using Log = std::vector<std::string>;

namespace {

// Places small groups of colliders so that they overlap, advances the engine by fixed steps and
// compares the callback log with an exact expected sequence. A log entry reads
// receiver>other:phase, and take() hands over what has gathered since the last take(), so a test
// drains the log before the part it wants to judge. Probes count the same callbacks and carry
// optional handlers that change the scene from inside a callback. Later suites build a scene of
// their own to check which layers meet, how settings are refused and how the system is installed
// on an engine.
class Contacts : public ::testing::Test, public PhysicsScene {};

// The circle reaches x 0.5 and the box starts at 0.9 - 0.5 = 0.4, so they overlap by 0.1 until the
// box moves to x 5.
TEST_F(Contacts, BeginStayEndInThatOrderToBothSides) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = box("B", {0.9f, 0}, {1, 1}, "Enemy");
  step();
  EXPECT_EQ(take(), (Log{"A>B:Enter", "B>A:Enter"}));
  step(3);
  // The step that delivers Enter delivers no Stay, so three further steps give exactly three.
  EXPECT_EQ(probe(a).stays, 3);
  EXPECT_EQ(probe(b).stays, 3);
  // Drops the six Stay entries so that the next comparison sees the exits alone.
  take();
  b->transform().setPosition(Vec2{5, 0});
  step();
  EXPECT_EQ(take(), (Log{"A>B:Exit", "B>A:Exit"}));
  step(2);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(physics().stats().contacts, 0u);
}

// Overlap is strict: the circle's right edge is also at x 0.5, and a shared edge with no depth is
// no contact. The values are exact in float, so rounding cannot tip the result.
TEST_F(Contacts, TouchingEdgesDoNotOverlap) {
  circle("A", {0, 0}, 0.5f, "PlayerBullet");
  box("B", {1.0f, 0}, {1, 1}, "Enemy");  // left edge at x 0.5
  step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, ObjectCreatedOverlappingBeginsAtTheNextFixedStep) {
  circle("A", {0, 0}, 0.5f, "PlayerBullet");
  step();
  circle("B", {0.2f, 0}, 0.5f, "Enemy");
  EXPECT_TRUE(take().empty());  // nothing before the step
  step();
  EXPECT_EQ(take(), (Log{"A>B:Enter", "B>A:Enter"}));
}

// Destruction is deferred, so B still exists when the step runs, but the pair must already end.
// Only A is told, because a side that is going away gets no more callbacks.
TEST_F(Contacts, DestroyedWhileOverlappingEndsForTheOtherSideOnly) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  step();
  take();
  engine().destroy(b);
  step();  // the fixed step sees B waiting for destruction: it takes part in nothing
  EXPECT_EQ(take(), (Log{"A>B:Exit"}));
  // B is really removed in the meantime; that must not send A a second Exit.
  step(2);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(probe(a).exits, 1);
}

// Covers the other path to an Exit: the pair was still live in the frame's last fixed step, so no
// later step of that frame can end it and the removal itself has to.
TEST_F(Contacts, DestroyedAfterTheLastFixedStepOfAFrameEndsAtDestruction) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  circle("B", {0.2f, 0}, 0.5f, "Enemy");
  step();
  take();
  // B destroys itself in its stay callback; the frame ends before another fixed step.
  probe(engine().find("B")).onStay = [](auto& self, auto&) { self.engine().destroy(&self.gameObject()); };
  step();
  // The stays come from the fixed step and the Exit from the removal at the end of the same frame,
  // which is why a single step() shows all three.
  EXPECT_EQ(take(), (Log{"A>B:Stay", "B>A:Stay", "A>B:Exit"}));
  EXPECT_EQ(engine().find("B"), nullptr);
  step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(probe(a).exits, 1);
}

// Deactivation ends a contact without waiting for a step, unlike moving an object away. The pair
// is forgotten, so reactivation in the same place yields a new Enter, not a Stay.
TEST_F(Contacts, DeactivatedWhileOverlappingEndsAtOnceAndReactivationBeginsAgain) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  step();
  take();
  b->setActive(false);
  EXPECT_EQ(take(), (Log{"A>B:Exit"}));  // at once; B itself hears nothing
  step(2);
  EXPECT_TRUE(take().empty());
  b->setActive(true);
  step();
  EXPECT_EQ(take(), (Log{"A>B:Enter", "B>A:Enter"}));
  EXPECT_EQ(probe(a).enters, 2);
}

// A sits under Root, so switching off Root must silence A although A's own active flag is
// untouched.
TEST_F(Contacts, ParentDeactivationAndDisabledCollidersTakePartInNothing) {
  GameObject* root = engine().createObject("Root");
  circle("A", {0, 0}, 0.5f, "PlayerBullet", root);
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  step();
  take();
  root->setActive(false);
  EXPECT_EQ(take(), (Log{"B>A:Exit"}));
  step();
  EXPECT_TRUE(take().empty());
  root->setActive(true);
  // B's collider goes off before any step has seen Root active again, so the pair always lacks one
  // side here and stays silent until both are back.
  b->getComponent<sb::Collider2D>()->setEnabled(false);
  step(2);
  EXPECT_TRUE(take().empty());
  b->getComponent<sb::Collider2D>()->setEnabled(true);
  step();
  EXPECT_EQ(take(), (Log{"A>B:Enter", "B>A:Enter"}));
}

// B is switched off before the first fixed step sees it. No pair was opened, so there is no Exit
// to deliver either.
TEST_F(Contacts, InactiveObjectCreatedOverlappingNeverBegins) {
  circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  b->setActive(false);
  step(3);
  EXPECT_TRUE(take().empty());
}

// Callbacks go to the components of an object, not to one chosen receiver: A's added probe hears
// the same events as its first one.
TEST_F(Contacts, EveryActiveComponentOfBothObjectsIsCalled) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  auto* second = a->addComponent<testing_support::ContactProbe>();
  auto* disabled = b->addComponent<testing_support::ContactProbe>();
  // Only this component is disabled. B's collider and its first probe still work, so the pair
  // forms and the other probe on B is called.
  disabled->setEnabled(false);
  step(2);
  EXPECT_EQ(second->enters, 1);
  EXPECT_EQ(second->stays, 1);
  EXPECT_EQ(disabled->enters + disabled->stays, 0);
  EXPECT_EQ(probe(b).enters, 1);
}

// The handler gets the other side's collider and climbs from it to the object, its tag and its
// parent, the way game code finds the ship behind a hit box.
TEST_F(Contacts, HandlerReadsTheOtherObjectsTagAndParent) {
  GameObject* ship = engine().createObject("Ship");
  GameObject* hit = circle("HitBox", {0, 0}, 0.3f, "Player", ship);
  hit->setTag("player");
  GameObject* bullet = circle("Bullet", {0.1f, 0}, 0.1f, "EnemyBullet");
  std::string seen;
  probe(bullet).onEnter = [&](auto&, sb::Collider2D& other) {
    if (other.gameObject().compareTag("player")) seen = other.gameObject().parent()->name();
  };
  step();
  EXPECT_EQ(seen, "Ship");
}

// A shot that destroys itself on its first hit while it overlaps three enemies hits one only,
// and no enemy hears of it.
TEST_F(Contacts, SelfDestroyingHandlerStopsTheRestOfItsContacts) {
  // The enemies lie 0.2, about 0.22 and about 0.28 from the shot, all well within the radius sum
  // of 0.9, so three pairs begin in one step.
  GameObject* shot = circle("Shot", {0, 0}, 0.5f, "PlayerBullet");
  for (int i = 0; i < 3; ++i) circle("E" + std::to_string(i), {0.1f * static_cast<float>(i), 0.2f}, 0.4f, "Enemy");
  probe(shot).onEnter = [](auto& self, auto&) { self.engine().destroy(&self.gameObject()); };
  step();
  // Once the handler has marked the shot for destruction, the remaining calls of its pairs are
  // dropped, including E0's own Enter for the pair being delivered.
  EXPECT_EQ(take(), (Log{"Shot>E0:Enter"}));
  // E0 was not told of the beginning, so it must not be told of an end.
  step(2);
  EXPECT_TRUE(take().empty());
}

// A has heard Enter and therefore gets its Exit. B was switched off before its turn and hears
// neither, so Enter and Exit stay balanced on both sides.
TEST_F(Contacts, HandlerDeactivatingTheOtherSideEndsThatContactAtOnce) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  probe(a).onEnter = [b](auto&, auto&) { b->setActive(false); };
  step();
  EXPECT_EQ(take(), (Log{"A>B:Enter", "A>B:Exit"}));
  step();
  EXPECT_TRUE(take().empty());
}

// The handler adds a collider while contacts are being delivered. The new one must wait for the
// next step and not join the pairs now being worked through.
TEST_F(Contacts, ObjectCreatedByAHandlerJoinsAtTheNextStep) {
  GameObject* a = circle("Missile", {0, 0}, 0.2f, "PlayerBullet");
  circle("Enemy", {0, 0.1f}, 0.3f, "Enemy");
  bool spawned = false;
  probe(a).onEnter = [&](auto& self, auto&) {
    // Keeps a repeated call from spawning a second blast, which would add entries to the log.
    if (spawned) return;
    spawned = true;
    circle("Blast", {0, 0}, 1.0f, "PlayerBullet");
    self.engine().destroy(&self.gameObject());
  };
  step();
  EXPECT_EQ(take(), (Log{"Missile>Enemy:Enter"}));
  step();
  // Missile is gone and gets no entry. Enemy was created before Blast and is called first, the
  // same order as in the other logs here.
  EXPECT_EQ(take(), (Log{"Enemy>Blast:Enter", "Blast>Enemy:Enter"}));
}

// Counts fixed steps and frames separately, so the test can tie the number of stays to the steps
// that really ran.
class StepCounter : public sb::Component {
  SB_COMPONENT(StepCounter, sb::Component)
 public:
  int fixed = 0, frames = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
};
SB_DEFINE_COMPONENT(StepCounter)

TEST_F(Contacts, StayArrivesEveryFixedStepNotEveryFrame) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  circle("B", {0.2f, 0}, 0.5f, "Enemy");
  auto* counter = engine().createObject("Clock")->addComponent<StepCounter>();
  engine().runFrames(60, 1.0f / 60.0f);  // about 50 fixed steps in 60 frames
  EXPECT_EQ(probe(a).enters, 1);
  // 60 frames of 1/60 s make one second, or 50 steps of 0.02 s; the bound of 49 leaves room for
  // rounding in the accumulated time.
  EXPECT_GE(counter->fixed, 49);
  // The first fixed step brings Enter and the others one Stay each: 50 steps give 49 stays.
  EXPECT_EQ(probe(a).stays, counter->fixed - 1);
  engine().runFrames(10, 0.1f);  // long frames: several fixed steps each
  EXPECT_EQ(counter->frames, 70);
  // Ten frames of 0.1 s add another second, so about 100 steps in total although only ten frames
  // were added.
  EXPECT_GE(counter->fixed, 95);
  EXPECT_EQ(probe(a).stays, counter->fixed - 1);
}

// While time stands still the scene changes twice: B leaves A and C appears on top of it. Neither
// may be noticed until a fixed step runs again.
TEST_F(Contacts, TimeScaleZeroStopsContacts) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  step(2);
  take();
  engine().time().timeScale = 0;
  b->transform().setPosition(Vec2{3, 0});
  circle("C", {0.1f, 0}, 0.5f, "Enemy");
  engine().runFrames(30);
  EXPECT_TRUE(take().empty());
  engine().time().timeScale = 1;
  step();
  // One step reports both changes, the ended pair before the new one. B and C are both on Enemy
  // and form no pair.
  EXPECT_EQ(take(), (Log{"A>B:Exit", "B>A:Exit", "A>C:Enter", "C>A:Enter"}));
  // The single stay dates from the second step before the pause; the 30 paused frames added none.
  EXPECT_EQ(probe(a).stays, 1);
}

TEST_F(Contacts, FarOffHugeAndBrokenShapesAreHandled) {
  // Far beyond the grid, wider than the whole grid, and a position that is not a number.
  circle("FarA", {500, -800}, 0.5f, "PlayerBullet");
  circle("FarB", {500.2f, -800}, 0.5f, "Enemy");
  // Spans x -20 to 20, so it must still be paired with Cross at x -15. Nan is on a layer that
  // meets Enemy, so only its broken position keeps it out of the log.
  box("Wall", {0, 0}, {40, 0.2f}, "Enemy");
  circle("Cross", {-15, 0}, 0.3f, "PlayerBullet");
  circle("Nan", {std::nanf(""), 0}, 0.5f, "PlayerBullet");
  step();
  EXPECT_EQ(take(), (Log{"FarA>FarB:Enter", "FarB>FarA:Enter", "Wall>Cross:Enter", "Cross>Wall:Enter"}));
}

// The query answers from the contacts of the last step, not from the present geometry: it is false
// before the first step although the circles already overlap. The order of the arguments does not
// matter.
TEST_F(Contacts, TouchingQueryFollowsTheContacts) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  GameObject* b = circle("B", {0.2f, 0}, 0.5f, "Enemy");
  auto* ca = a->getComponent<sb::Collider2D>();
  auto* cb = b->getComponent<sb::Collider2D>();
  EXPECT_FALSE(physics().touching(*ca, *cb));
  step();
  EXPECT_TRUE(physics().touching(*ca, *cb));
  EXPECT_TRUE(physics().touching(*cb, *ca));
  b->setActive(false);
  EXPECT_FALSE(physics().touching(*ca, *cb));
}

// ---- Layers ----------------------------------------------------------------------------------

struct LayerCase {
  // Two layer names and whether colliders on them should form a contact.
  const char* a;
  const char* b;
  bool meet;
};

// Has no scene of its own; the test body builds a new one for each row.
class DefaultMatrix : public ::testing::TestWithParam<LayerCase> {};

TEST_P(DefaultMatrix, DecidesWhichLayersMeet) {
  PhysicsScene s;
  const LayerCase& c = GetParam();
  s.circle("A", {0, 0}, 0.5f, c.a);
  s.circle("B", {0.1f, 0}, 0.5f, c.b);
  s.step();
  // A meeting pair logs one Enter for each side, hence two entries. The circles are 0.1 apart, so
  // only the layers can keep them from touching.
  EXPECT_EQ(s.take().size(), c.meet ? 2u : 0u) << c.a << " / " << c.b;
  EXPECT_EQ(s.physics().layers().meets(c.a, c.b), c.meet);
}

// A change to the matrix that scenes start with has to be carried over to these rows, both the
// meeting and the separate ones.
INSTANTIATE_TEST_SUITE_P(Game, DefaultMatrix, ::testing::Values(
    LayerCase{"PlayerBullet", "Enemy", true}, LayerCase{"PlayerBullet", "EnemyBullet", true},
    LayerCase{"EnemyBullet", "Player", true}, LayerCase{"EnemyBullet", "Shield", true},
    LayerCase{"Pickup", "Player", true}, LayerCase{"Enemy", "Player", true},
    LayerCase{"Default", "Enemy", true}, LayerCase{"Default", "Default", true},
    LayerCase{"PlayerBullet", "PlayerBullet", false}, LayerCase{"PlayerBullet", "Player", false},
    LayerCase{"Enemy", "Enemy", false}, LayerCase{"EnemyBullet", "EnemyBullet", false},
    LayerCase{"EnemyBullet", "Enemy", false}, LayerCase{"Pickup", "Enemy", false},
    LayerCase{"Pickup", "PlayerBullet", false}, LayerCase{"Shield", "Enemy", false},
    LayerCase{"Shield", "Player", false}));

// All three circles overlap one another. Default is listed in no pair, so D stays silent, though
// under the starting matrix Default meets even itself.
TEST_F(Contacts, MatrixFromDataReplacesTheDefault) {
  physics().configure(nlohmann::json::parse(R"({
    "layers": ["Default", "Ghost", "Wall"],
    "meets": [["Ghost", "Wall"]]
  })"));
  circle("G", {0, 0}, 0.5f, "Ghost");
  circle("W", {0.1f, 0}, 0.5f, "Wall");
  circle("D", {0.2f, 0}, 0.5f, "Default");
  step();
  EXPECT_EQ(take(), (Log{"G>W:Enter", "W>G:Enter"}));
}

TEST_F(Contacts, ChangingTheMatrixOrALayerEndsPairsThatNoLongerMeet) {
  GameObject* a = circle("A", {0, 0}, 0.5f, "PlayerBullet");
  circle("B", {0.1f, 0}, 0.5f, "Enemy");
  step();
  take();
  // Pickup does not meet Enemy, but the change takes effect only at the next step. Both colliders
  // are still active, so both sides hear Exit.
  a->getComponent<sb::Collider2D>()->setLayer("Pickup");
  step();
  EXPECT_EQ(take(), (Log{"A>B:Exit", "B>A:Exit"}));
  a->getComponent<sb::Collider2D>()->setLayer("PlayerBullet");
  step();
  // Drops the entries of the restored contact before the second way of ending it is tried.
  take();
  // A copy is edited and handed back through setLayers; the matrix in use is not changed in place.
  sb::phys::LayerMatrix m = physics().layers();
  m.set("PlayerBullet", "Enemy", false);
  physics().setLayers(m);
  step();
  EXPECT_EQ(take(), (Log{"A>B:Exit", "B>A:Exit"}));
}

// Two entries mean that the pair met, as Default and Enemy do.
TEST_F(Contacts, UnknownLayerFallsBackToDefault) {
  circle("A", {0, 0}, 0.5f, "NoSuchLayer");
  circle("B", {0.1f, 0}, 0.5f, "Enemy");
  step();
  EXPECT_EQ(take().size(), 2u);
}

// A settings text that must be refused, and a fragment that the error message must contain; the
// rest of the wording is free to change.
struct BadSettings {
  const char* json;
  const char* message;
};

class SettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SettingsErrors, AreRefusedWithoutChangingAnything) {
  PhysicsScene s;
  try {
    s.physics().configure(nlohmann::json::parse(GetParam().json));
    // FAIL returns from the test, so the checks after the catch run only once the settings have
    // been refused.
    FAIL() << "accepted " << GetParam().json;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // A refused text must leave the old matrix and gravity in force, so configure may not apply part
  // of it before the error is found.
  EXPECT_TRUE(s.physics().layers().meets("PlayerBullet", "Enemy"));
  EXPECT_FLOAT_EQ(s.physics().gravity.y, -9.81f);
}

INSTANTIATE_TEST_SUITE_P(Data, SettingsErrors, ::testing::Values(
    BadSettings{R"({"layers": ["A"], "meets": [["A", "B"]]})", "unknown layer in \"meets\": B"},
    BadSettings{R"({"layers": ["A", "A"]})", "listed twice"},
    BadSettings{R"({"layers": ["A"], "meets": [["A"]]})", "pair of layer names"},
    BadSettings{R"({"gravity": [0, -9.81, 1], "layers": ["A"]})", "gravity must be [x, y]"},
    BadSettings{R"({"grid": {"cellSize": 0}})", "cell size positive"},
    BadSettings{R"({"meets": [["Enemy", "Enemy"]]})", "needs \"layers\""},
    BadSettings{R"({"layer": []})", "unknown key \"layer\""}));

TEST(PhysicsInstall, ReadsTheSettingsFileAndAdoptsCollidersAlreadyEnabled) {
  testing_support::TestEngine te(testing_support::physicsTestRegistry());
  te.writeAsset("Settings/Physics2D.json", R"({"gravity": [0, 0], "layers": ["Default", "X"], "meets": [["X", "X"]]})");
  // A second engine over the same assets, with colliders made before the system is installed.
  sb::Engine e(testing_support::physicsTestRegistry(), sb::Resources(te.assets()));
  for (int i = 0; i < 2; ++i) {
    GameObject* o = e.createObject("X" + std::to_string(i));
    // The field is set directly, before any physics system exists. The file lets X meet only
    // itself, so the one contact at the end shows that the layer was found by name; a fall back to
    // Default would give none.
    o->addComponent<sb::CircleCollider2D>()->layer = "X";
  }
  sb::Physics2D& p = sb::Physics2D::install(e);
  // A second install returns the system that is already there.
  EXPECT_EQ(&p, &sb::Physics2D::install(e));
  EXPECT_FLOAT_EQ(p.gravity.y, 0);
  EXPECT_TRUE(p.layers().meets("X", "X"));
  e.step(0.02f);
  EXPECT_EQ(p.stats().contacts, 1u);
}

TEST(PhysicsInstall, ShippedSettingsMatchTheBuiltInMatrix) {
  testing_support::TestEngine te(testing_support::shippedAssets(), testing_support::physicsTestRegistry());
  // A reference into the engine's own system, so te has to outlive it.
  const sb::phys::LayerMatrix& shipped = sb::Physics2D::of(*te)->layers();
  sb::phys::LayerMatrix builtIn = sb::phys::LayerMatrix::gameDefault();
  // Stops the test on a mismatch, since the loop below indexes both matrices by the same number.
  ASSERT_EQ(shipped.count(), builtIn.count());
  // Layers are compared by index, so the settings file must list them in the built-in order as
  // well as with the same meetings.
  for (int a = 0; a < builtIn.count(); ++a) {
    EXPECT_EQ(shipped.name(a), builtIn.name(a));
    EXPECT_EQ(shipped.mask(a), builtIn.mask(a)) << builtIn.name(a);
  }
}

}  // namespace
