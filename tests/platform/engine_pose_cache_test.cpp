// Kept world poses: a transform keeps its world pose once read, and every change that moves it
// (its own values, a parent's at any height, a new parent, a body moving the parent) must make
// the next read compute it again. Each case reads the child's pose first, so that a change the
// cache missed would show as a stale answer, then compares with the pose walked from the local
// values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

struct WalkedPose {
  sb::Vec3 position;
  float rotation = 0;
  sb::Vec3 scale{1, 1, 1};
};

// The world pose from the local values, walking up the parents (point of the object's frame:
// scaled, turned, moved, level by level).
WalkedPose walk(const sb::GameObject& o) {
  WalkedPose w;
  for (const sb::GameObject* g = &o; g; g = g->parent()) {
    const sb::Transform& t = g->transform();
    const sb::Vec3 p = w.position;
    const sb::Vec2 q = sb::rotateDeg({p.x * t.localScale().x, p.y * t.localScale().y}, t.localRotation());
    w.position = {t.localPosition().x + q.x, t.localPosition().y + q.y, t.localPosition().z + p.z * t.localScale().z};
    w.rotation += t.localRotation();
    w.scale = {w.scale.x * t.localScale().x, w.scale.y * t.localScale().y, w.scale.z * t.localScale().z};
  }
  return w;
}

void expectPoseMatchesWalk(const sb::GameObject& o, const std::string& where) {
  const WalkedPose w = walk(o);
  const sb::Transform& t = o.transform();
  EXPECT_NEAR(t.position().x, w.position.x, 1e-4f) << where;
  EXPECT_NEAR(t.position().y, w.position.y, 1e-4f) << where;
  EXPECT_NEAR(t.position().z, w.position.z, 1e-4f) << where;
  EXPECT_NEAR(t.rotation(), w.rotation, 1e-3f) << where;
  EXPECT_NEAR(t.lossyScale().x, w.scale.x, 1e-5f) << where;
  EXPECT_NEAR(t.lossyScale().y, w.scale.y, 1e-5f) << where;
  // A point of the object's frame, through the kept pose.
  const sb::Vec3 tip = t.transformPoint({0, 1, 0});
  const sb::Vec2 up = sb::rotateDeg({0, w.scale.y}, w.rotation);
  if (std::abs(w.scale.x - w.scale.y) < 1e-6f) {  // no shear: the tip lies along the world up
    EXPECT_NEAR(tip.x, w.position.x + up.x, 1e-4f) << where;
    EXPECT_NEAR(tip.y, w.position.y + up.y, 1e-4f) << where;
  }
}

// grand -> parent -> child, each with a pose of its own, and a second tree to move into.
struct Trees {
  explicit Trees(sb::Engine& e) {
    grand = e.createObject("grand");
    parent = e.createObject("parent", grand);
    child = e.createObject("child", parent);
    other = e.createObject("other");
    grand->transform().setLocalPosition({1, -2, 0});
    grand->transform().setLocalRotation(30);
    grand->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalPosition({0.5f, 1, 0});
    parent->transform().setLocalRotation(-15);
    child->transform().setLocalPosition({0, 0.25f, 0});
    child->transform().setLocalRotation(5);
    other->transform().setLocalPosition({-3, 4, 0});
    other->transform().setLocalRotation(90);
    other->transform().setLocalScale({0.5f, 0.5f, 1});
  }
  sb::GameObject *grand, *parent, *child, *other;
};

TEST(PoseCache, EveryChangeAboveOrAtAnObjectIsSeenByItsNextRead) {
  struct Case {
    const char* what;
    std::function<void(Trees&)> change;
  };
  const std::vector<Case> cases = {
      {"own local position",
       [](Trees& t) {
         t.child->transform().setLocalPosition({1, 2, 3});
       }},
      {"own local rotation", [](Trees& t) { t.child->transform().setLocalRotation(70); }},
      {"own local scale",
       [](Trees& t) {
         t.child->transform().setLocalScale({3, 3, 1});
       }},
      {"own world position",
       [](Trees& t) {
         t.child->transform().setPosition({2, 2, 0});
       }},
      {"own world rotation", [](Trees& t) { t.child->transform().setRotation(-40); }},
      {"own translate",
       [](Trees& t) {
         t.child->transform().translate({0, 1, 0});
       }},
      {"own rotate", [](Trees& t) { t.child->transform().rotate(12); }},
      {"own setUp",
       [](Trees& t) {
         t.child->transform().setUp({1, 1, 0});
       }},
      {"parent local position",
       [](Trees& t) {
         t.parent->transform().setLocalPosition({-1, 0, 0});
       }},
      {"parent local rotation", [](Trees& t) { t.parent->transform().setLocalRotation(100); }},
      {"parent translate",
       [](Trees& t) {
         t.parent->transform().translate({0.3f, 0, 0}, sb::Space::World);
       }},
      {"grandparent local position",
       [](Trees& t) {
         t.grand->transform().setLocalPosition({4, 4, 0});
       }},
      {"grandparent local rotation", [](Trees& t) { t.grand->transform().setLocalRotation(-60); }},
      {"grandparent local scale",
       [](Trees& t) {
         t.grand->transform().setLocalScale({0.5f, 0.5f, 1});
       }},
      {"grandparent world position",
       [](Trees& t) {
         t.grand->transform().setPosition({-1, -1, 0});
       }},
      {"reparented keeping the world pose", [](Trees& t) { t.child->setParent(t.other, true); }},
      {"reparented keeping the local pose", [](Trees& t) { t.child->setParent(t.other, false); }},
      {"parent reparented", [](Trees& t) { t.parent->setParent(t.other, false); }},
      {"moved out to the root", [](Trees& t) { t.child->setParent(nullptr, false); }},
      {"parent moved while inactive, then activated",
       [](Trees& t) {
         t.parent->setActive(false);
         t.parent->transform().setLocalPosition({2, -3, 0});
         t.parent->setActive(true);
       }},
      {"grandparent moved while the child is inactive",
       [](Trees& t) {
         t.child->setActive(false);
         t.grand->transform().setLocalRotation(170);
         t.child->setActive(true);
       }},
  };
  for (const Case& c : cases) {
    TestEngine te;
    Trees t(*te);
    expectPoseMatchesWalk(*t.child, std::string(c.what) + " (before)");
    ASSERT_FALSE(t.child->transform().poseStale()) << c.what;
    const uint32_t version = t.child->transform().poseVersion();
    c.change(t);
    EXPECT_NE(t.child->transform().poseVersion(), version) << c.what << ": the version must change";
    expectPoseMatchesWalk(*t.child, c.what);
    expectPoseMatchesWalk(*t.parent, std::string(c.what) + " (parent)");
  }
}

TEST(PoseCache, ChangesElsewhereLeaveAKeptPoseAlone) {
  TestEngine te;
  Trees t(*te);
  sb::GameObject* sibling = te->createObject("sibling", t.parent);
  const sb::Vec3 before = t.child->transform().position();
  const uint32_t version = t.child->transform().poseVersion();
  sibling->transform().setLocalPosition({5, 5, 0});  // a sibling
  t.other->transform().setLocalRotation(45);         // another tree
  sb::GameObject* below = te->createObject("below", t.child);
  below->transform().setLocalPosition({1, 0, 0});  // a child of its own
  EXPECT_FALSE(t.child->transform().poseStale());
  EXPECT_EQ(t.child->transform().poseVersion(), version);
  EXPECT_EQ(t.child->transform().position(), before);
  expectPoseMatchesWalk(*below, "a new child");
}

// The physics step integrates bodies by moving their object: a child of a pushed object follows.
TEST(PoseCache, ABodyMovingTheParentMovesTheChild) {
  TestEngine te;
  Trees t(*te);
  auto* body = t.parent->addComponent<sb::Rigidbody2D>();
  body->gravityScale = 0;
  body->velocity = {1, 0};
  expectPoseMatchesWalk(*t.child, "before the step");
  te->step(0.02f);
  EXPECT_GT(t.parent->transform().localPosition().x, 0.5f);
  expectPoseMatchesWalk(*t.child, "after the step");
}

// A copy made under a parent reads its world pose through that parent, also after the parent moves.
TEST(PoseCache, CopiesAndNewObjectsUnderAMovedParent) {
  TestEngine te;
  Trees t(*te);
  sb::GameObject* made = te->createObject("made");
  made->transform().setLocalPosition({1, 1, 0});
  (void)made->transform().position();  // kept as a root
  made->setParent(t.child, false);
  expectPoseMatchesWalk(*made, "reparented after a read");
  t.grand->transform().setLocalRotation(-10);
  expectPoseMatchesWalk(*made, "after the grandparent turned");
}

// Destruction waiting at the end of the frame is part of the kept pose (the physics step reads it
// there): it must reach every descendant, also one whose pose was kept before.
TEST(PoseCache, PendingDestructionReachesKeptDescendants) {
  TestEngine te;
  Trees t(*te);
  EXPECT_FALSE(t.child->transform().destroyPendingInChain());
  te->destroy(t.grand);
  EXPECT_TRUE(t.child->transform().destroyPendingInChain());
  EXPECT_TRUE(t.parent->transform().destroyPendingInChain());
  EXPECT_FALSE(t.other->transform().destroyPendingInChain());
  sb::GameObject* late = te->createObject("late");
  (void)late->transform().position();
  late->setParent(t.parent, false);  // moved into the dying tree
  EXPECT_TRUE(late->transform().destroyPendingInChain());
}

}  // namespace
