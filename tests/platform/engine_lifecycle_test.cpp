// Life cycle of objects and components, references, destruction, scene loads and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Runs small templates and scenes through the engine and checks which callbacks come, how often
// and in what order. Probe writes each callback to the vector gTrace points at, and the Lifecycle
// fixture points it at its own trace for the length of one test, then counts entries or compares
// their places. Some effects are immediate, such as waking on activation, while destruction and
// scene loads wait for the end of a step, so checks stand on both sides of a step. The last test
// covers transforms alone and uses no trace.
std::vector<std::string>* gTrace = nullptr;

// Records every callback as "name:Callback".
class Probe : public sb::Component {
  SB_COMPONENT(Probe, sb::Component)
 public:
  // Put in place from the template before Awake runs, so even the first trace entry carries it. A
  // Probe added in code keeps "p".
  std::string label = "p";
  int updates = 0, fixed = 0;
  std::string spawnOnStart;  // template path to instantiate in Start
  void Awake() override { rec("Awake"); }
  void OnEnable() override { rec("OnEnable"); }
  void Start() override {
    rec("Start");
    if (!spawnOnStart.empty()) engine().instantiate(spawnOnStart, {});
  }
  void FixedUpdate() override { ++fixed; rec("FixedUpdate"); }
  void Update() override { ++updates; rec("Update"); }
  void OnDisable() override { rec("OnDisable"); }
  void OnDestroy() override { rec("OnDestroy"); }
  void Ping(int n, std::string s) { rec("Ping" + std::to_string(n) + s); }
  void Say(std::string s) { rec("Say" + s); }
  void Hello() { rec("Hello"); }
  template <class T>
  static void reflect(T& t) {
    // invoke by name, callOp and host messages find an operation by these names and check its
    // argument count, two for Ping and one for Say.
    t.field("label", &Probe::label).field("spawnOnStart", &Probe::spawnOnStart).op("Ping", &Probe::Ping).op("Say", &Probe::Say).op("Hello", &Probe::Hello);
  }

 private:
  // Without a trace nothing is recorded, which covers callbacks that arrive while the engine is
  // torn down after TearDown.
  void rec(const std::string& what) {
    if (gTrace) gTrace->push_back(label + ":" + what);
  }
};
SB_DEFINE_COMPONENT(Probe)

// Spawns a copy of a template in its first Update.
class Spawner : public sb::Component {
  SB_COMPONENT(Spawner, sb::Component)
 public:
  std::string what;
  bool done = false;
  // The flag limits this to one copy; without it every frame would add another.
  void Update() override {
    if (!done) engine().instantiate(what, {1, 2, 0});
    done = true;
  }
  template <class T>
  static void reflect(T& t) { t.field("what", &Spawner::what); }
};
SB_DEFINE_COMPONENT(Spawner)

const sb::Registry& testRegistry() {
  static sb::Registry r = [] {
    sb::Registry reg;
    reg.add<Probe>().add<Spawner>();
    return reg;
  }();
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
  // Declared after trace and so destroyed before it. By then TearDown has cleared gTrace, so late
  // callbacks write nowhere.
  TestEngine te{testRegistry()};
  int countOf(const std::string& s) const { return static_cast<int>(std::count(trace.begin(), trace.end(), s)); }
  // A string that was never recorded gives trace.size(), which is past every real index. An
  // EXPECT_LT therefore fails if its first event is missing.
  size_t indexOf(const std::string& s) const {
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), s) - trace.begin());
  }
};

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateAndFixedStepsFollowScaledTime) {
  te.writeAsset("T/probe.json", R"({"name":"P","components":[{"type":"Probe","label":"a"}]})");
  te->instantiate("T/probe", {});
  // Awake and OnEnable run inside instantiate itself, while Start waits for the next step.
  EXPECT_EQ((std::vector<std::string>{"a:Awake", "a:OnEnable"}), trace);
  te->step(0.05f);  // two fixed steps of 0.02 s, then one update
  EXPECT_EQ((std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update"}),
            trace);
  te->runFrames(10, 0.01f);
  EXPECT_EQ(1, countOf("a:Start"));
  EXPECT_EQ(11, countOf("a:Update"));
  // 0.05 + 0.10 = 0.15 s: seven whole fixed steps
  EXPECT_EQ(7, countOf("a:FixedUpdate"));
}

TEST_F(Lifecycle, InactiveObjectsGetNothingUntilActivated) {
  te.writeAsset("T/p.json", R"({"name":"Root","components":[{"type":"Probe","label":"root"}],
    "children":[{"name":"Off","active":false,"components":[{"type":"Probe","label":"off"}]}]})");
  sb::GameObject* root = te->instantiate("T/p", {});
  te->runFrames(3);
  EXPECT_EQ(0, countOf("off:Awake"));
  EXPECT_EQ(0, countOf("off:Update"));
  root->findChild("Off")->setActive(true);
  // No step has run since setActive, so waking happens inside that call.
  EXPECT_EQ(1, countOf("off:Awake"));
  EXPECT_EQ(1, countOf("off:OnEnable"));
  te->step(1.0f / 60);
  EXPECT_LT(indexOf("off:Start"), indexOf("off:Update"));
  // Deactivating the parent disables the child's components and stops their updates.
  root->setActive(false);
  EXPECT_EQ(1, countOf("off:OnDisable"));
  int before = countOf("off:Update");
  te->runFrames(3);
  EXPECT_EQ(before, countOf("off:Update"));
  root->setActive(true);
  EXPECT_EQ(1, countOf("off:Awake"));  // Awake never twice
  EXPECT_EQ(2, countOf("off:OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyWhenEnabled) {
  te.writeAsset("T/p.json", R"({"components":[{"type":"Probe","label":"d","enabled":false}]})");
  sb::GameObject* o = te->instantiate("T/p", {});
  te->runFrames(2);
  // Awake depends on the object being active, not on the component being enabled.
  EXPECT_EQ(1, countOf("d:Awake"));
  EXPECT_EQ(0, countOf("d:Start"));
  o->getComponent<Probe>()->setEnabled(true);
  te->runFrames(1);
  EXPECT_EQ(1, countOf("d:Start"));
  EXPECT_EQ(1, countOf("d:Update"));
}

TEST_F(Lifecycle, CopyCreatedDuringFrameStartsBeforeItsFirstUpdate) {
  te.writeAsset("T/child.json", R"({"components":[{"type":"Probe","label":"new"}]})");
  te.writeAsset("T/spawner.json", R"({"components":[{"type":"Spawner","what":"T/child"}]})");
  te->instantiate("T/spawner", {});
  te->step(1.0f / 60);
  EXPECT_EQ(1, countOf("new:Awake"));
  EXPECT_EQ(0, countOf("new:Update"));  // created during Update: not updated in the same frame
  te->step(1.0f / 60);
  EXPECT_LT(indexOf("new:Start"), indexOf("new:Update"));
  // The template names no tag, and such an object is found under "Untagged".
  sb::GameObject* spawned = te->findWithTag("Untagged");
  ASSERT_NE(nullptr, spawned);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndReferencesReadAbsent) {
  te.writeAsset("T/p.json", R"({"name":"P","components":[{"type":"Probe","label":"x"}],
    "children":[{"name":"C","components":[{"type":"Probe","label":"c"}]}]})");
  sb::GameObject* o = te->instantiate("T/p", {});
  sb::ObjRef ref(o);
  sb::ObjRef childRef(o->findChild("C"));
  sb::Ref<Probe> pref(o->getComponent<Probe>());
  te->step(0.01f);
  te->destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(o->destroyPending());
  te->step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(pref);
  EXPECT_EQ(nullptr, pref.get());
  EXPECT_EQ(1, countOf("x:OnDestroy"));
  EXPECT_EQ(1, countOf("c:OnDestroy"));
  // The child is disabled before its parent gets OnDestroy, so a parent's OnDestroy finds the
  // child already switched off.
  EXPECT_LT(indexOf("c:OnDisable"), indexOf("x:OnDestroy"));
  // A new object reusing the slot is not mistaken for the old one.
  sb::GameObject* again = te->createObject("again");
  EXPECT_FALSE(ref);
  EXPECT_EQ(again, sb::ObjRef(again).get());
}

TEST_F(Lifecycle, DelayedDestroyAndTimersFollowScaledTime) {
  sb::GameObject* o = te->createObject("o");
  Probe* p = o->addComponent<Probe>();
  int fired = 0;
  p->invoke(0.5f, [&] { ++fired; });
  // Both delays count from scaled time 0. The frames below reach 0.4 s, stand still during the
  // pause, then go on to 0.52 s, past the timer, and 1.12 s, past the destruction.
  te->destroy(o, 1.0f);
  te->runFrames(20, 0.02f);  // 0.4 s
  EXPECT_EQ(0, fired);
  te->time().timeScale = 0;
  te->runFrames(100, 0.02f);  // paused: nothing moves on
  EXPECT_EQ(0, fired);
  int fixedBefore = p->fixed, updatesBefore = p->updates;
  // One paused frame on its own: Update comes once more and FixedUpdate does not.
  te->runFrames(1, 0.02f);
  EXPECT_EQ(fixedBefore, p->fixed);  // no fixed steps while paused
  EXPECT_EQ(updatesBefore + 1, p->updates);  // frames still run
  te->time().timeScale = 1;
  te->runFrames(6, 0.02f);  // 0.52 s
  EXPECT_EQ(1, fired);
  sb::ObjRef ref(o);
  te->runFrames(30, 0.02f);  // past 1 s
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TimerOfDestroyedOwnerIsDropped) {
  sb::GameObject* o = te->createObject("o");
  Probe* p = o->addComponent<Probe>();
  int fired = 0;
  p->invoke(0.1f, [&] { ++fired; });
  p->invoke("Ping", 0.1f);  // wrong arity: logged, not thrown
  te->destroy(o);
  // The owner goes at the end of the first frame and its waiting timer goes with it, so the
  // callback never runs on a freed component.
  te->runFrames(20);
  EXPECT_EQ(0, fired);
}

TEST_F(Lifecycle, OperationInvokedByNameRunsOnceWhenDueUnlessCancelled) {
  Probe* p = te->createObject("o")->addComponent<Probe>();
  p->invoke("Hello", 0.1f);
  te->runFrames(3, 0.02f);  // 0.06 s
  EXPECT_EQ(0, countOf("p:Hello"));
  te->runFrames(3, 0.02f);  // 0.12 s
  EXPECT_EQ(1, countOf("p:Hello"));
  // Ten more frames without a second entry show that the invocation does not repeat.
  te->runFrames(10, 0.02f);
  EXPECT_EQ(1, countOf("p:Hello"));
  p->invoke("Hello", 0.1f);
  p->cancelInvokes();
  te->runFrames(10, 0.02f);
  EXPECT_EQ(1, countOf("p:Hello"));
}

TEST_F(Lifecycle, SceneLoadDestroysAllButSurvivorsAtEndOfFrame) {
  te.writeAsset("Scenes/a.json", R"({"objects":[{"name":"A","components":[{"type":"Probe","label":"a"}]},
    {"name":"Keep","dontDestroyOnLoad":true,"components":[{"type":"Probe","label":"keep"}]}]})");
  te.writeAsset("Scenes/b.json", R"({"objects":[{"name":"B","components":[{"type":"Probe","label":"b"}]}]})");
  te->loadScene("a");
  te->step(0.01f);
  EXPECT_EQ("a", te->sceneName());
  ASSERT_NE(nullptr, te->find("A"));
  te->loadScene("b");
  EXPECT_NE(nullptr, te->find("A"));  // not before the end of the frame
  te->step(0.01f);
  EXPECT_EQ(nullptr, te->find("A"));
  EXPECT_NE(nullptr, te->find("Keep"));
  EXPECT_NE(nullptr, te->find("B"));
  EXPECT_EQ(1, countOf("a:OnDestroy"));
  EXPECT_EQ(0, countOf("keep:OnDestroy"));
  // The old scene is torn down completely before anything in the new one wakes.
  EXPECT_LT(indexOf("a:OnDestroy"), indexOf("b:Awake"));
}

TEST_F(Lifecycle, OperationsByName) {
  sb::GameObject* o = te->createObject("o");
  Probe* p = o->addComponent<Probe>();
  std::string err;
  // Arguments arrive as text and are converted to the parameter types: "3" becomes the int 3 and
  // "x" stays a string. The word three below cannot be converted, and the error quotes it.
  EXPECT_TRUE(te->callOp(*p, "Ping", {"3", "x"}, nullptr, &err)) << err;
  EXPECT_EQ(1, countOf("p:Ping3x"));
  EXPECT_FALSE(te->callOp(*p, "Ping", {"three", "x"}, nullptr, &err));
  EXPECT_NE(std::string::npos, err.find("three"));
  EXPECT_FALSE(te->callOp(*p, "Nope", {}, nullptr, &err));
  EXPECT_NE(std::string::npos, err.find("Probe.Nope"));
}

TEST_F(Lifecycle, HostMessagesReachNamedActiveObjectOnMainThread) {
  sb::GameObject* o = te->createObject("AdCallBack");
  o->addComponent<Probe>();
  std::thread t([&] {
    te->host().post("AdCallBack", "Say", "true");
    te->host().post("AdCallBack", "Ping", "7");  // takes two arguments: logged, not called
    te->host().post("Nobody", "Say", "1");       // unknown object: logged
  });
  // After the join all three messages are queued and the other thread is finished, so the main
  // thread can read the trace and step without a race.
  t.join();
  EXPECT_EQ(0, countOf("p:Saytrue"));  // delivered only when the frame drains the queue
  size_t logBefore = sb::logging::lineCount();
  te->step(0.01f);
  EXPECT_EQ(1, countOf("p:Saytrue"));
  EXPECT_EQ(0, countOf("p:Ping7"));
  // One line for the wrong argument count and one for the unknown object. Further logging during
  // this step would break the count.
  EXPECT_EQ(logBefore + 2, sb::logging::lineCount());
}

TEST(Transform, ParentingKeepsWorldPose) {
  TestEngine te;
  sb::GameObject* parent = te->createObject("parent");
  parent->transform().localPosition = {1, 2, 3};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2, 1};
  sb::GameObject* child = te->createObject("child");
  child->transform().localPosition = {3, 0, 5};
  child->transform().localRotation = 10;
  // Rewrites the child's local values so that its world pose stays as it was under no parent.
  child->setParent(parent);
  sb::Vec3 wp = child->transform().position();
  EXPECT_NEAR(3, wp.x, 1e-5);
  EXPECT_NEAR(0, wp.y, 1e-5);
  EXPECT_NEAR(5, wp.z, 1e-5);
  EXPECT_NEAR(10, child->transform().rotation(), 1e-4);
  // (3-1, 0-2) turned back by 90 degrees and halved
  EXPECT_NEAR(-1, child->transform().localPosition.x, 1e-5);
  EXPECT_NEAR(-1, child->transform().localPosition.y, 1e-5);
  EXPECT_NEAR(0.5f, child->transform().localScale.x, 1e-6);
  // A local move of the parent carries the child.
  parent->transform().localPosition = {0, 0, 0};
  sb::Vec3 moved = child->transform().position();
  // With the parent at the origin, local (-1, -1) doubles to (-2, -2), and a turn by 90 degrees
  // makes it (2, -2).
  EXPECT_NEAR(2, moved.x, 1e-5);
  EXPECT_NEAR(-2, moved.y, 1e-5);
  // Own axes follow the rotation; translate in Self space moves along them.
  EXPECT_NEAR(1, parent->transform().right().y, 1e-5);
  parent->transform().translate({1, 0, 0});
  // The parent's right axis points along world y, so the move ends at (0, 1). It is 1 and not 2:
  // the object's own scale does not stretch it.
  EXPECT_NEAR(1, parent->transform().position().y, 1e-5);
  EXPECT_NEAR(0, parent->transform().position().x, 1e-5);
  EXPECT_EQ(child, parent->findChild("child"));
  EXPECT_EQ("parent/child", child->path());
}

}  // namespace
