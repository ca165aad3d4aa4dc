// The engine reuses the memory of freed objects and components for later ones: a copy made in
// reused memory must be indistinguishable from one made in fresh memory, and handles to the freed
// ones must stay stale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string>* gSpareTrace = nullptr;

// Text and asset fields (whose buffers the engine hands on), a list, and private state that the
// component changes as it lives: a new one must start with none of it.
class SpareTestKeeper : public sb::Component {
  SB_COMPONENT(SpareTestKeeper, sb::Component)
 public:
  std::string title = "untitled";
  std::string note;
  sb::Prefab spawn;
  int count = 3;
  std::vector<int> list;

  int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0;
  std::string diary = "fresh";  // not a field

  void Awake() override { ++awakes; rec("Awake"); }
  void OnEnable() override { ++enables; rec("OnEnable"); }
  void Start() override { ++starts; rec("Start"); }
  void Update() override {
    ++updates;
    diary += " and lived through a frame long enough to need a buffer of its own";
  }
  void OnDisable() override { ++disables; rec("OnDisable"); }
  void OnDestroy() override { rec("OnDestroy"); }
  template <class T>
  static void reflect(T& t) {
    t.field("title", &SpareTestKeeper::title)
        .field("note", &SpareTestKeeper::note)
        .field("spawn", &SpareTestKeeper::spawn)
        .field("count", &SpareTestKeeper::count)
        .field("list", &SpareTestKeeper::list);
  }

 private:
  void rec(const std::string& what) {
    if (gSpareTrace) gSpareTrace->push_back(gameObject().name() + ":" + what);
  }
};
SB_DEFINE_COMPONENT(SpareTestKeeper)

class SpareTestMarker : public sb::Component {
  SB_COMPONENT(SpareTestMarker, sb::Component)
 public:
  float weight = 1;
  template <class T>
  static void reflect(T& t) { t.field("weight", &SpareTestMarker::weight); }
};
SB_DEFINE_COMPONENT(SpareTestMarker)

// Larger than SpareTestKeeper and reporting SpareTestKeeper's type: its memory must never be taken for a SpareTestKeeper's.
class SpareTestBigKeeper : public SpareTestKeeper {
 public:
  std::string extra[8];
};

const sb::Registry& spareTestRegistry() {
  static sb::Registry r = [] {
    sb::Registry reg;
    reg.add<SpareTestKeeper>().add<SpareTestMarker>();
    return reg;
  }();
  return r;
}

// Everything a game could observe of a tree: names, tags, activity, poses, children, components
// with their flags, every field value and the private state of Keepers.
std::string describeTree(const sb::GameObject& o, int depth = 0) {
  std::ostringstream out;
  const sb::Transform& t = o.transform();
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << " tag=" << o.tag()
      << " active=" << o.activeSelf() << "/" << o.activeInHierarchy() << " pos=" << t.localPosition.x << ","
      << t.localPosition.y << " rot=" << t.localRotation << " scale=" << t.localScale.x
      << " pending=" << o.destroyPending() << " survives=" << o.survivesSceneLoad() << "\n";
  for (auto& c : o.components()) {
    out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << c->type().name << " enabled=" << c->enabled()
        << " awoken=" << c->awoken() << " started=" << c->started();
    for (const sb::FieldInfo* f : c->type().allFields()) out << " " << f->name << "=" << f->get(*c).dump();
    if (auto* k = dynamic_cast<const SpareTestKeeper*>(c.get()))
      out << " state=" << k->awakes << k->enables << k->starts << k->updates << k->disables << " diary=" << k->diary;
    out << "\n";
  }
  for (const sb::GameObject* ch : o.children()) out << describeTree(*ch, depth + 1);
  return out.str();
}

class Reuse : public ::testing::Test {
 protected:
  void SetUp() override {
    gSpareTrace = &trace;
    te.writeAsset("Shots/bolt.json", R"({
      "name": "BoltWithAFairlyLongName", "tag": "PlayerBullet", "position": [1, 2, 0], "scale": 0.5,
      "components": [{"type": "SpareTestMarker", "weight": 2}],
      "children": [
        {"name": "body", "rotation": 30, "components": [
          {"type": "SpareTestKeeper", "title": "a title longer than any small-string buffer", "note": "n",
           "spawn": "Shots/bolt", "count": 7, "list": [1, 2, 3]},
          {"type": "SpareTestMarker", "enabled": false}]},
        {"name": "trail", "active": false, "tag": "Trail", "components": [{"type": "SpareTestKeeper"}]}
      ]})");
  }
  void TearDown() override { gSpareTrace = nullptr; }

  sb::GameObject* bolt() { return te->instantiate("Shots/bolt", {0, 0, 0}); }

  std::vector<std::string> trace;
  TestEngine te{spareTestRegistry()};
};

// A copy made in the memory of a used and changed copy equals the first copy ever made: fields,
// private state, names, tags, activity, children and the order of the life-cycle calls.
TEST_F(Reuse, ACopyInReusedMemoryEqualsAFreshCopy) {
  sb::GameObject* first = bolt();
  te->step(1.0f / 60);
  const std::string fresh = describeTree(*first);
  const std::vector<std::string> freshTrace = trace;

  // Change everything a game could change, then free it.
  first->setName("renamed to something that will not fit in place");
  first->setTag("SomethingElse");
  first->transform().localScale = {3, 3, 3};
  sb::GameObject* body = first->findChild("body");
  auto* keeper = body->getComponent<SpareTestKeeper>();
  keeper->title = "changed to yet another text that is long enough to live on the heap";
  keeper->list.assign(100, 9);
  keeper->setEnabled(false);
  body->addComponent<SpareTestMarker>();
  te->createObject("added child with a long name of its own", first);
  first->findChild("trail")->setActive(true);
  te->step(1.0f / 60);
  te->destroy(first);
  te->step(1.0f / 60);
  const sb::Engine::PoolStats kept = te->poolStats();
  ASSERT_GT(kept.objects, 0u);
  ASSERT_GT(kept.components, 0u);

  trace.clear();
  sb::GameObject* second = bolt();
  te->step(1.0f / 60);
  EXPECT_GT(te->poolStats().reusedObjects, kept.reusedObjects);
  EXPECT_GT(te->poolStats().reusedComponents, kept.reusedComponents);
  EXPECT_EQ(describeTree(*second), fresh);
  EXPECT_EQ(trace, freshTrace);
  EXPECT_EQ(te->findWithTag("PlayerBullet"), second);
  EXPECT_EQ(te->findWithTag("SomethingElse"), nullptr);
  EXPECT_EQ(te->countWithTag("Trail"), 0u);  // the trail is inactive again
}

// A handle to a destroyed shot stays empty when a new shot takes over its memory; so does a
// handle to one of its components.
TEST_F(Reuse, HandlesToAFreedShotDoNotReachTheShotInItsMemory) {
  sb::GameObject* old = bolt();
  SpareTestKeeper* oldKeeper = old->findChild("body")->getComponent<SpareTestKeeper>();
  sb::ObjRef oldRef = old;
  sb::Ref<SpareTestKeeper> oldKeeperRef = oldKeeper;
  sb::ObjRef oldBody = old->findChild("body");
  te->step(1.0f / 60);
  te->destroy(old);
  te->step(1.0f / 60);

  // Copies take the spare memory in turn: one of them takes the old shot's.
  sb::GameObject* reused = nullptr;
  SpareTestKeeper* reusedKeeper = nullptr;
  std::vector<sb::GameObject*> made;
  for (int i = 0; i < 4 && !reused; ++i) {
    sb::GameObject* b = bolt();
    made.push_back(b);
    if (b == old) reused = b;
    for (sb::GameObject* ch : b->children())
      if (auto* k = ch->getComponent<SpareTestKeeper>(); k == oldKeeper) reusedKeeper = k;
  }
  ASSERT_NE(reused, nullptr) << "the freed shot's memory was not reused";
  ASSERT_NE(reusedKeeper, nullptr) << "the freed component's memory was not reused";

  EXPECT_FALSE(oldRef);
  EXPECT_EQ(oldRef.get(), nullptr);
  EXPECT_FALSE(oldBody);
  EXPECT_FALSE(oldKeeperRef);
  EXPECT_EQ(oldKeeperRef.get(), nullptr);
  EXPECT_NE(sb::ObjRef(reused), oldRef);
  EXPECT_EQ(sb::ObjRef(reused).get(), reused);
  EXPECT_EQ(sb::Ref<SpareTestKeeper>(reusedKeeper).get(), reusedKeeper);
  te->step(1.0f / 60);
  EXPECT_EQ(reusedKeeper->starts, 1);
}

// Components added and removed while the game runs are reused the same way; a component of a
// larger class reporting its base's type is never kept as that base.
TEST_F(Reuse, ComponentsAddedAtRunTimeComeBackFreshAndOnlyAsTheirOwnClass) {
  sb::GameObject* o = te->createObject("holder");
  SpareTestKeeper* k = o->addComponent<SpareTestKeeper>();
  k->title = "a long title set by the game, not by any template data";
  k->diary += " changed";
  te->step(1.0f / 60);
  te->destroy(k);
  te->step(1.0f / 60);
  ASSERT_EQ(te->poolStats().components, 1u);

  SpareTestKeeper* again = o->addComponent<SpareTestKeeper>();
  EXPECT_EQ(te->poolStats().components, 0u);
  EXPECT_EQ(te->poolStats().reusedComponents, 1u);
  EXPECT_EQ(again->title, "untitled");
  EXPECT_EQ(again->diary, "fresh");
  EXPECT_EQ(again->awakes, 1);
  EXPECT_EQ(again->starts, 0);
  te->step(1.0f / 60);
  EXPECT_EQ(again->starts, 1);

  SpareTestBigKeeper* big = o->addComponent<SpareTestBigKeeper>();
  big->extra[7] = "text in the part of the memory a SpareTestKeeper does not have";
  te->step(1.0f / 60);
  te->destroy(big);
  te->step(1.0f / 60);
  EXPECT_EQ(te->poolStats().components, 0u) << "a SpareTestBigKeeper's memory was kept as a SpareTestKeeper's";
}

// However much is freed at once, only so much memory waits for reuse; trimming gives it all back.
TEST_F(Reuse, SpareMemoryIsBoundedAndCanBeGivenBack) {
  const size_t n = sb::Engine::kMaxSpareObjects + 50;
  for (size_t i = 0; i < n; ++i) te->createObject("o")->addComponent<SpareTestMarker>();
  te->step(1.0f / 60);
  std::vector<sb::GameObject*> all(te->roots().begin(), te->roots().end());
  for (sb::GameObject* o : all) te->destroy(o);
  te->step(1.0f / 60);
  EXPECT_EQ(te->objectCount(), 0u);
  EXPECT_EQ(te->poolStats().objects, sb::Engine::kMaxSpareObjects);
  EXPECT_EQ(te->poolStats().components, sb::Engine::kMaxSparePerType);

  te->trimPools();
  EXPECT_EQ(te->poolStats().objects, 0u);
  EXPECT_EQ(te->poolStats().components, 0u);
  sb::GameObject* o = te->createObject("after trimming");
  o->addComponent<SpareTestMarker>();
  EXPECT_EQ(o->name(), "after trimming");
}

}  // namespace
