// A crowded battle-like scene: the pairs the grid finds must be exactly the pairs a brute-force
// test of every collider against every other finds, step after step while things move, turn,
// switch off and go away.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/physics_scene.h"

using sb::GameObject;
using sb::Vec2;

namespace {

// A collider kind of the game's own: its shape is its base's, twice as large. The step must make
// it through its own makeShape, not as a plain circle.
class DoubleCircle : public sb::CircleCollider2D {
  SB_COMPONENT(DoubleCircle, sb::CircleCollider2D)
 public:
  // Empty because the class declares no fields of its own.
  template <class T>
  static void reflect(T&) {}

 protected:
  // Doubles the scale before handing over to the base, so a radius of 0.2 at scale 1 becomes 0.4.
  // The shape and its bounding box come from the same call, which keeps the bounds large enough
  // for the doubled circle.
  void makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, sb::phys::WorldShape& out,
                 sb::phys::Aabb& box) const override {
    sb::CircleCollider2D::makeShape(center, cosA, sinA, {scale.x * 2, scale.y * 2}, out, box);
  }
};
SB_DEFINE_COMPONENT(DoubleCircle)

using PairSet = std::set<std::pair<const sb::Collider2D*, const sb::Collider2D*>>;

// Puts the lower address first, so that a pair and its mirror image become the same set entry.
std::pair<const sb::Collider2D*, const sb::Collider2D*> ordered(const sb::Collider2D* a, const sb::Collider2D* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Builds a random scene, lets the engine step it, then compares the engine's contacts with pairs
// worked out here from the colliders' current state. Tests change objects between steps, without
// telling the physics system about moves or resizes.
class CrowdedScene : public ::testing::Test, public testing_support::PhysicsScene {
 protected:
  // The fixed seed repeats the same sequence on each run. An extra draw anywhere shifts all later
  // ones and so changes the scene.
  std::mt19937 rng{12345};
  // The objects that carry colliders, including those placed under a parent. The engine owns them,
  // so a destroyed one must be taken out of this list.
  std::vector<GameObject*> roots;
  // Bare transforms without colliders; they exist to turn, stretch and move their children.
  std::vector<GameObject*> parents;

  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  // Gives 0 to n - 1, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  void addCollider(GameObject* o) {
    static const char* kLayers[] = {"Default", "Player", "Shield", "PlayerBullet", "Enemy", "EnemyBullet", "Pickup"};
    // Mostly projectiles and enemies, as in a battle.
    static const int kWeights[] = {1, 1, 1, 10, 4, 6, 1};
    int total = 0;
    for (int w : kWeights) total += w;
    // Weighted choice: r lies in 0 to 23 and the loop subtracts weights until r falls inside one.
    // For r = 5, three weights of 1 leave 2, which is below 10, so the layer is PlayerBullet.
    // Since r starts below the total, the loop stops within the array.
    int r = pick(total), layer = 0;
    while (r >= kWeights[layer]) r -= kWeights[layer++];
    sb::Collider2D* c = nullptr;
    switch (pick(3)) {
      case 0: {
        auto* k = o->addComponent<sb::CircleCollider2D>();
        k->radius = uniform(0.03f, 0.4f);
        c = k;
        break;
      }
      case 1: {
        auto* k = o->addComponent<sb::BoxCollider2D>();
        // One box in ten is a long thin beam. Once turned, its bounding box is far larger than the
        // beam, so near misses need the exact shape test.
        k->size = pick(10) == 0 ? Vec2{uniform(2, 5), uniform(0.05f, 0.2f)} : Vec2{uniform(0.05f, 0.8f), uniform(0.05f, 0.8f)};
        c = k;
        break;
      }
      default: {
        auto* k = o->addComponent<sb::CapsuleCollider2D>();
        k->size = {uniform(0.05f, 0.5f), uniform(0.1f, 1.2f)};
        k->direction = pick(2) ? "Vertical" : "Horizontal";
        c = k;
        break;
      }
    }
    if (pick(4) == 0) c->offset = {uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)};
    c->setLayer(kLayers[layer]);
  }

  // Makes 20 parents with uneven scales and random turns, then count objects, about a fifth of
  // them under a parent, so many world shapes depend on a chain of transforms.
  void build(int count) {
    for (int i = 0; i < 20; ++i) {
      GameObject* p = engine().createObject("Parent" + std::to_string(i));
      p->transform().localPosition = {uniform(-3, 3), uniform(-5, 5), 0};
      p->transform().localRotation = uniform(-180, 180);
      p->transform().localScale = {uniform(0.5f, 2), uniform(0.5f, 2), 1};
      parents.push_back(p);
    }
    for (int i = 0; i < count; ++i) {
      GameObject* parent = pick(5) == 0 ? parents[static_cast<size_t>(pick(20))] : nullptr;
      GameObject* o = engine().createObject("O" + std::to_string(i), parent);
      // Some well outside the grid: the border cells must still pair them correctly.
      float spread = pick(10) == 0 ? 9.0f : 1.0f;
      o->transform().localPosition = {uniform(-3.2f, 3.2f) * spread, uniform(-5, 5) * spread, 0};
      // A third keep a rotation of exactly 0, so unturned shapes are tested along with turned
      // ones.
      o->transform().localRotation = pick(3) == 0 ? 0 : uniform(-180, 180);
      if (pick(4) == 0) o->transform().localScale = {uniform(0.3f, 2.5f), uniform(0.3f, 2.5f), 1};
      addCollider(o);
      if (pick(8) == 0) addCollider(o);  // two shapes on one object never pair with each other
      roots.push_back(o);
    }
  }

  // The reference answer: takes the live colliders, asks each for its shape afresh and tests them
  // two by two without the grid. The three vectors run in parallel, so index i means the same
  // collider in all of them.
  PairSet bruteForce() {
    std::vector<sb::Collider2D*> all;
    engine().findObjectsOfType(all);
    std::vector<sb::phys::WorldShape> shapes;
    std::vector<int> layers;
    std::vector<const sb::Collider2D*> live;
    for (sb::Collider2D* c : all) {
      if (!c->isActiveAndEnabled()) continue;
      bool pending = false;
      // An object goes away with its ancestors, so a pending mark anywhere up the chain rules the
      // collider out.
      for (const GameObject* g = &c->gameObject(); g; g = g->parent()) pending |= g->destroyPending();
      if (pending) continue;
      live.push_back(c);
      shapes.push_back(c->worldShape());
      layers.push_back(physics().layerOf(c->layer));
    }
    PairSet out;
    for (size_t i = 0; i < live.size(); ++i)
      for (size_t j = i + 1; j < live.size(); ++j) {
        if (&live[i]->gameObject() == &live[j]->gameObject()) continue;
        // The layer check comes before the shape test because it is far cheaper: 1500 colliders
        // make over 1.1 million pairs.
        if (!physics().layers().meets(layers[i], layers[j])) continue;
        if (sb::phys::overlap(shapes[i], shapes[j])) out.insert(ordered(live[i], live[j]));
      }
    return out;
  }

  PairSet found() {
    std::vector<std::pair<sb::Collider2D*, sb::Collider2D*>> v;
    physics().contacts(v);
    PairSet out;
    for (auto& [a, b] : v) out.insert(ordered(a, b));
    // The set swallows duplicates, mirrored ones too, so a smaller set than list reveals a pair
    // that was reported twice.
    EXPECT_EQ(out.size(), v.size()) << "a pair was reported twice";
    return out;
  }

  // Call it straight after step(): the engine's list belongs to the last step, while the reference
  // uses transforms as they are now.
  void expectAgreement(const char* when) {
    PairSet expected = bruteForce(), got = found();
    // Two nearly empty sets would agree without proving anything.
    EXPECT_GT(expected.size(), 50u) << when << ": the scene should be crowded";
    EXPECT_EQ(got.size(), expected.size()) << when;
    std::vector<std::pair<const sb::Collider2D*, const sb::Collider2D*>> missing, extra;
    // set_difference needs both ranges sorted alike, which holds because both are sets with the
    // same ordering.
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    for (auto& [a, b] : missing) ADD_FAILURE() << when << ": missed " << a->gameObject().path() << " / " << b->gameObject().path();
    for (auto& [a, b] : extra) ADD_FAILURE() << when << ": extra " << a->gameObject().path() << " / " << b->gameObject().path();
  }
};

TEST_F(CrowdedScene, GridPairsAgreeWithBruteForceWhileTheSceneChanges) {
  build(1500);
  step();
  expectAgreement("first step");
  for (int round = 0; round < 6; ++round) {
    for (GameObject* o : roots) {
      // Moves and turns are written straight to the transform fields; the step has to pick them up
      // by itself.
      o->transform().localPosition += sb::Vec3{uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0};
      o->transform().localRotation += uniform(-20, 20);
    }
    for (GameObject* p : parents) p->transform().localRotation += uniform(-30, 30);
    // Switch a few off and on, destroy a few, change a few layers.
    for (int k = 0; k < 30; ++k) {
      // The same object may be drawn more than once in a round. At most 6 x 30 = 180 of the 1500
      // are destroyed, so the list cannot run empty.
      GameObject* o = roots[static_cast<size_t>(pick(static_cast<int>(roots.size())))];
      switch (pick(4)) {
        case 0: o->setActive(!o->activeSelf()); break;
        case 1: o->getComponent<sb::Collider2D>()->setEnabled(!o->getComponent<sb::Collider2D>()->enabled()); break;
        case 2: o->getComponent<sb::Collider2D>()->setLayer(pick(2) ? "Enemy" : "PlayerBullet"); break;
        default:
          engine().destroy(o);
          // The pointer must leave the list now, because the object will be gone by the time later
          // rounds draw from it.
          roots.erase(std::find(roots.begin(), roots.end(), o));
          break;
      }
    }
    step();
    expectAgreement(("round " + std::to_string(round)).c_str());
  }
}

// Shapes follow what changes between steps without any call: a new parent (or none), a resized
// collider, a turned parent; and a collider kind with its own shape keeps it.
TEST_F(CrowdedScene, StepShapesFollowReparentingResizingAndOwnKinds) {
  build(800);
  for (int i = 0; i < 40; ++i) {
    GameObject* o = engine().createObject("Own" + std::to_string(i));
    o->transform().localPosition = {uniform(-3, 3), uniform(-5, 5), 0};
    // If the step treated these as plain circles, their radius would be half as large and the
    // reference would find pairs that the engine missed.
    auto* c = o->addComponent<DoubleCircle>();
    c->radius = uniform(0.1f, 0.3f);
    c->setLayer(pick(2) ? "Enemy" : "PlayerBullet");
    roots.push_back(o);
  }
  step();
  expectAgreement("first step");
  for (int round = 0; round < 6; ++round) {
    for (int k = 0; k < 60; ++k) {
      GameObject* o = roots[static_cast<size_t>(pick(static_cast<int>(roots.size())))];
      switch (pick(4)) {
        // Draws both values of setParent's second argument, so objects change parents in either
        // way.
        case 0: o->setParent(parents[static_cast<size_t>(pick(20))], pick(2) == 0); break;
        case 1: o->setParent(nullptr, pick(2) == 0); break;
        case 2:
          // Fields are changed directly, so a shape kept from an earlier step would be out of date
          // here.
          if (auto* c = o->getComponent<sb::CircleCollider2D>()) c->radius *= uniform(0.5f, 2);
          if (auto* b = o->getComponent<sb::BoxCollider2D>()) b->size = b->size * uniform(0.5f, 2);
          break;
        default:
          if (auto* c = o->getComponent<sb::Collider2D>()) c->offset = {uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f)};
          break;
      }
    }
    // Turning and moving the parents shifts the world shapes of children whose own fields did not
    // change.
    for (GameObject* p : parents) {
      p->transform().localRotation += uniform(-40, 40);
      p->transform().localPosition += sb::Vec3{uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0};
    }
    step();
    expectAgreement(("round " + std::to_string(round)).c_str());
  }
}

// The contact list the callbacks saw adds up: every enter is matched by an exit or a live pair.
TEST_F(CrowdedScene, EntersMinusExitsEqualsTheLivePairs) {
  build(600);
  std::vector<testing_support::ContactProbe*> probes;
  // The probes must be in place before the first step; one added later would miss an Enter and
  // then count an Exit without its match.
  for (GameObject* o : roots) probes.push_back(o->addComponent<testing_support::ContactProbe>());
  for (int round = 0; round < 10; ++round) {
    // Objects only move here. Destroying or switching them off would upset the sum, because the
    // side that goes away hears no Exit.
    for (GameObject* o : roots) o->transform().localPosition += sb::Vec3{uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f), 0};
    step();
    long open = 0;
    // Sums the contacts still open as the callbacks saw them; 100 live pairs should give 200.
    for (auto* p : probes) open += p->enters - p->exits;
    // Each pair is counted once from each side.
    EXPECT_EQ(open, 2 * static_cast<long>(physics().stats().contacts)) << "round " << round;
  }
}

}  // namespace
