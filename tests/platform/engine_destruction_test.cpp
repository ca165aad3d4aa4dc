// Destruction that callbacks cannot break: trees destroyed together, objects made or moved by
// OnDisable/OnDestroy, scene unloads; and the per-type index. Every frame of every test engine is
// followed by the engine's consistency check (set up here for the whole suite).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Every test engine of the suite checks itself after each frame; a problem fails the test.
const bool kChecksOn = [] {
  testing_support::setConsistencyReporter([](const std::string& problem) { ADD_FAILURE() << problem; });
  return true;
}();

// Counts its callbacks by label and runs a hook in OnDisable / OnDestroy.
struct Calls {
  std::map<std::string, int> n;
  int of(const std::string& label, const std::string& cb) const {
    auto it = n.find(label + ":" + cb);
    return it == n.end() ? 0 : it->second;
  }
};
Calls* gCalls = nullptr;

class Hooked : public sb::Component {
  SB_COMPONENT(Hooked, sb::Component)
 public:
  std::string label = "h";
  std::function<void(Hooked&)> onDisable, onDestroy;
  void Awake() override { rec("Awake"); }
  void OnEnable() override { rec("OnEnable"); }
  void OnDisable() override {
    rec("OnDisable");
    if (auto f = std::move(onDisable)) f(*this);
  }
  void OnDestroy() override {
    rec("OnDestroy");
    if (auto f = std::move(onDestroy)) f(*this);
  }

 private:
  void rec(const std::string& cb) {
    if (gCalls) ++gCalls->n[label + ":" + cb];
  }
};
SB_DEFINE_COMPONENT(Hooked)

class Single : public sb::Component {
  SB_COMPONENT(Single, sb::Component)
};
SB_DEFINE_COMPONENT(Single)
class SingleKind : public Single {
  SB_COMPONENT(SingleKind, Single)
};
SB_DEFINE_COMPONENT(SingleKind)

const sb::Registry& registry() {
  static sb::Registry r = [] {
    sb::Registry reg;
    reg.add<Hooked>().add<Single>().add<SingleKind>();
    return reg;
  }();
  return r;
}

class Destruction : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }

  // An object with a Hooked component labelled `label` and a trigger collider.
  sb::GameObject* make(const std::string& label, sb::GameObject* parent = nullptr) {
    sb::GameObject* o = te->createObject(label, parent);
    auto h = std::make_unique<Hooked>();
    h->label = label;  // before it wakes
    o->addComponent(std::move(h));
    o->addComponent<sb::CircleCollider2D>();
    return o;
  }
  Hooked& hook(sb::GameObject* o) { return *o->getComponent<Hooked>(); }
  void expectOnce(const std::string& label) {
    for (const char* cb : {"Awake", "OnEnable", "OnDisable", "OnDestroy"})
      EXPECT_EQ(calls.of(label, cb), 1) << label << ":" << cb;
  }
  void expectSound() {
    for (const std::string& p : te->checkConsistency()) ADD_FAILURE() << p;
  }

  Calls calls;
  TestEngine te{registry()};
};

// Parent and child destroyed in the same frame, in either order, with grandchildren, or the
// child twice: every object is freed once, after its callbacks ran once.
TEST_F(Destruction, ParentAndChildDestroyedInOneFrame) {
  struct Case {
    const char* name;
    std::vector<int> order;  // 0 parent, 1 child, 2 grandchild
  };
  const Case cases[] = {{"parent first", {0, 1}}, {"child first", {1, 0}}, {"grandchild, parent, child", {2, 0, 1}},
                        {"child twice", {1, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.n.clear();
    sb::GameObject* objs[3];
    objs[0] = make("parent");
    objs[1] = make("child", objs[0]);
    objs[2] = make("grandchild", objs[1]);
    sb::ObjRef refs[3] = {objs[0], objs[1], objs[2]};
    const size_t before = te->objectCount();
    te->step(1.0f / 60);
    for (int i : c.order) te->destroy(objs[i]);
    te->step(1.0f / 60);
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(te->objectCount(), before - 3);
    for (const char* l : {"parent", "child", "grandchild"}) expectOnce(l);
    expectSound();
  }
}

// Objects created under a dying object by its OnDisable or OnDestroy are part of the dying tree:
// they get their own Awake/OnEnable and then OnDisable/OnDestroy, their colliders leave the
// physics, and the next steps run clean.
TEST_F(Destruction, ObjectsCreatedUnderADyingObjectGetTheirCallbacksAndLeaveThePhysics) {
  struct Case {
    const char* name;
    bool fromDisable;
    bool underChild;  // created under the dying object's child instead of the object itself
  };
  const Case cases[] = {{"OnDisable", true, false}, {"OnDestroy", false, false}, {"OnDestroy, under a child", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.n.clear();
    sb::GameObject* dying = make("dying");
    sb::GameObject* kid = make("kid", dying);
    sb::GameObject* other = make("other");  // overlaps the newcomer: a contact to end
    sb::ObjRef late;
    auto spawn = [&](Hooked& h) {
      sb::GameObject* under = c.underChild ? kid : &h.gameObject();
      sb::GameObject* n = make("late", under);
      // And one more level: the newcomer's own OnDestroy adds a component to itself.
      hook(n).onDestroy = [](Hooked& self) {
        auto extra = std::make_unique<Hooked>();
        extra->label = "lateComp";
        self.gameObject().addComponent(std::move(extra));
      };
      late = n;
    };
    if (c.fromDisable) hook(dying).onDisable = spawn;
    else hook(dying).onDestroy = spawn;
    te->step(1.0f / 60);
    te->destroy(dying);
    te->step(1.0f / 60);
    EXPECT_FALSE(late);
    for (const char* l : {"dying", "kid", "late", "lateComp"}) expectOnce(l);
    EXPECT_TRUE(sb::ObjRef(other));
    te->runFrames(5);  // the physics steps again over the freed newcomer's place
    expectSound();
    te->destroy(other);
    te->step(1.0f / 60);
  }
}

// An object that moves itself, or is moved, out of the dying tree in OnDisable is freed all the
// same (its callbacks ran), and the tree it moved into keeps its other children.
TEST_F(Destruction, ObjectMovedOutOfTheDyingTreeIsStillFreed) {
  struct Case {
    const char* name;
    bool toRoot;
    bool selfMoves;  // the child moves itself; otherwise the dying parent moves it
  };
  const Case cases[] = {{"to the roots, by itself", true, true},
                        {"under a living object, by itself", false, true},
                        {"under a living object, by its parent", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.n.clear();
    sb::GameObject* keeper = make("keeper");
    sb::GameObject* stay = make("stay", keeper);
    sb::GameObject* dying = make("dying");
    sb::GameObject* mover = make("mover", dying);
    sb::ObjRef moverRef = mover, keeperRef = keeper, stayRef = stay;
    auto move = [&c, keeper, mover](Hooked&) { mover->setParent(c.toRoot ? nullptr : keeper); };
    if (c.selfMoves) hook(mover).onDisable = move;
    else hook(dying).onDisable = move;
    const size_t before = te->objectCount();
    te->step(1.0f / 60);
    te->destroy(dying);
    te->step(1.0f / 60);
    EXPECT_FALSE(moverRef);
    EXPECT_EQ(te->objectCount(), before - 2);
    expectOnce("mover");
    ASSERT_TRUE(keeperRef);
    EXPECT_TRUE(stayRef);
    EXPECT_EQ(keeper->children().size(), 1u);
    expectSound();
    te->destroy(keeper);
    te->step(1.0f / 60);
  }
}

// Objects created by OnDestroy while a scene unloads go with the old scene (unless marked to
// survive), also when they in turn create more.
TEST_F(Destruction, ObjectsCreatedWhileASceneUnloadsDoNotReachTheNextScene) {
  te.writeAsset("Scenes/empty.json", R"({"objects":[{"name":"fresh"}]})");
  sb::GameObject* old = make("old");
  sb::ObjRef leftover, keep;
  hook(old).onDestroy = [&](Hooked& h) {
    sb::GameObject* a = make("leftover");
    leftover = a;
    hook(a).onDestroy = [&](Hooked&) { make("second"); };
    sb::GameObject* k = make("kept");
    k->dontDestroyOnLoad();
    keep = k;
  };
  te->step(1.0f / 60);
  te->loadScene("empty");
  te->step(1.0f / 60);
  EXPECT_FALSE(leftover);
  expectOnce("leftover");
  expectOnce("second");
  EXPECT_TRUE(keep);
  std::vector<std::string> names;
  for (sb::GameObject* r : te->roots()) names.push_back(r->name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fresh", "kept"}));
  expectSound();
}

// A callback that keeps adding to the dying tree cannot hold the frame forever.
TEST_F(Destruction, EndlessCreationInOnDestroyIsCut) {
  sb::GameObject* dying = make("dying");
  std::function<void(Hooked&)> again;
  int made = 0;
  again = [&](Hooked& h) {
    ++made;
    sb::GameObject* n = make("again", &h.gameObject());
    hook(n).onDestroy = again;
  };
  hook(dying).onDestroy = again;
  te->step(1.0f / 60);
  te->destroy(dying);
  te->step(1.0f / 60);
  EXPECT_GT(made, 1);
  EXPECT_LT(made, 100);
  EXPECT_EQ(te->objectCount(), 0u);
  expectSound();
}

// The per-type index: single objects by type, subclasses included, inactive ones on request,
// freed ones gone; findObjectOfType still answers the first in tree order.
TEST_F(Destruction, PerTypeIndexFindsSingleObjectsWithoutATreeWalk) {
  EXPECT_EQ(te->firstOfType<Single>(), nullptr);
  sb::GameObject* a = te->createObject("a");
  Single* sa = a->addComponent<Single>();
  sb::GameObject* b = te->createObject("b");
  sb::GameObject* bChild = te->createObject("bChild", b);
  SingleKind* sk = bChild->addComponent<SingleKind>();
  sb::GameObject* hidden = te->createObject("hidden");
  hidden->setActive(false);
  Single* sh = hidden->addComponent<Single>();

  EXPECT_EQ(te->countOfType<Single>(), 2u);
  EXPECT_EQ(te->countOfType<Single>(true), 3u);
  EXPECT_EQ(te->countOfType<SingleKind>(), 1u);
  EXPECT_EQ(te->firstOfType<SingleKind>(), sk);
  std::vector<Single*> all;
  te->allOfType(all, true);
  std::sort(all.begin(), all.end());
  std::vector<Single*> want{sa, sk, sh};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(all, want);

  // Tree order: a comes before b's child; after moving a's object behind b, the child is first.
  EXPECT_EQ(te->findObjectOfType<Single>(), sa);
  a->setAsLastSibling();
  EXPECT_EQ(te->findObjectOfType<Single>(), sk);
  EXPECT_EQ(te->findObjectOfType(Single::staticType()), sk);
  // A parent comes before its children.
  Single* onB = b->addComponent<Single>();
  EXPECT_EQ(te->findObjectOfType<Single>(), onB);

  te->destroy(b);
  te->step(1.0f / 60);
  EXPECT_EQ(te->findObjectOfType<Single>(), sa);
  EXPECT_EQ(te->firstOfType<SingleKind>(), nullptr);
  EXPECT_EQ(te->firstOfType<Single>(true) == sa || te->firstOfType<Single>(true) == sh, true);
  te->destroy(sa);
  te->step(1.0f / 60);
  EXPECT_EQ(te->firstOfType<Single>(), nullptr);
  EXPECT_EQ(te->firstOfType<Single>(true), sh);

  // Many of a kind: the tree walk answers, the same as the index would in tree order.
  std::vector<sb::GameObject*> many;
  for (int i = 0; i < 40; ++i) many.push_back(te->createObject("m" + std::to_string(i)));
  for (int i = 39; i >= 0; --i) many[static_cast<size_t>(i)]->addComponent<Single>();
  EXPECT_EQ(&te->findObjectOfType<Single>()->gameObject(), many[0]);
  expectSound();
}

}  // namespace
