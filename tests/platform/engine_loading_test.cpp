// Templates and scenes from data: fields, references, nested templates and the error messages.
#include <gtest/gtest.h>

#include <functional>

#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// A key missing from the JSON keeps the value of a default-constructed Reward, so {"gold":5}
// leaves name empty. A value of the wrong type still throws, which the "gold":"many" case below
// relies on.
struct Reward {
  int gold = 0;
  std::string name;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Reward, gold, name)
};

// Carries one member for each sort of value the tests feed in: numbers, a bool, text, a vector, a
// colour, object and component references, a template path, lists and a JSON record.
class Turret : public sb::Component {
  SB_COMPONENT(Turret, sb::Component)
 public:
  float speed = 1;
  int shots = 3;
  bool armed = false;
  std::string label;
  sb::Vec3 aim;
  sb::Color tint;
  sb::ObjRef barrel;
  sb::Ref<Turret> partner;
  sb::Prefab bullet;
  std::vector<int> levels;
  std::vector<sb::ObjRef> muzzles;
  Reward reward;
  // The quoted names are the contract with the data: they are the JSON keys, the names findField
  // looks up and the second half of messages such as "Turret.speed". Renaming one means changing
  // the JSON and expected texts in these tests too.
  template <class T>
  static void reflect(T& t) {
    t.field("speed", &Turret::speed).field("shots", &Turret::shots).field("armed", &Turret::armed)
        .field("label", &Turret::label).field("aim", &Turret::aim).field("tint", &Turret::tint)
        .field("barrel", &Turret::barrel).field("partner", &Turret::partner).field("bullet", &Turret::bullet)
        .field("levels", &Turret::levels).field("muzzles", &Turret::muzzles).field("reward", &Turret::reward);
  }
};
SB_DEFINE_COMPONENT(Turret)

// A subclass inherits the fields of its base.
class BigTurret : public Turret {
  SB_COMPONENT(BigTurret, Turret)
 public:
  float armour = 0;
  template <class T>
  static void reflect(T& t) { t.field("armour", &BigTurret::armour); }
};
SB_DEFINE_COMPONENT(BigTurret)

const sb::Registry& loadingReg() {
  // The lambda runs on the first call only, and the static then lives until the program ends, so
  // engines built from the returned reference never outlive their registry within a test.
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Turret>().add<BigTurret>();
    return x;
  }();
  return r;
}

class Loading : public ::testing::Test {
 protected:
  // GoogleTest creates a new fixture object for each TEST_F, so a test starts with its own engine
  // and with n_ back at 0.
  TestEngine te{loadingReg()};
  // Each case gets its own file: loaded templates are cached by path.
  std::string errorOf(std::string templateJson) {
    std::string path = "T/bad" + std::to_string(++n_);
    // Lets a template name itself although its path is only known here: in the fifteenth error
    // case "template":"SELF" becomes "template":"T/bad15". The loop ends because the inserted path
    // does not contain SELF.
    for (size_t at; (at = templateJson.find("SELF")) != std::string::npos;) templateJson.replace(at, 4, path);
    te.writeAsset(path + ".json", templateJson);
    try {
      te->instantiate(path, {});
    } catch (const std::exception& e) {
      return e.what();
    }
    // An empty result means the template was built without an exception, so callers expecting an
    // error must check for it before searching the text.
    return "";
  }
  int n_ = 0;
};

TEST_F(Loading, FieldsReferencesAndRecordsComeFromData) {
  // Must exist before the turret is built, because a template path in a field is checked while
  // loading: the error table expects "B/none" to fail.
  te.writeAsset("B/shot.json", R"({"name":"Shot"})");
  te.writeAsset("T/turret.json", R"({
    "name":"Turret","tag":"enemy","position":[1,2,0],"rotation":45,"scale":2,
    "components":[{"type":"BigTurret","speed":2.5,"shots":7,"armed":true,"label":"炮台","aim":[0,-1,0],
      "tint":"#FF800080","barrel":{"ref":"Gun/Barrel"},"partner":{"ref":"."},"bullet":"B/shot",
      "levels":[1,2,3],"muzzles":[{"ref":"Gun"},{"ref":"Gun/Barrel"}],"reward":{"gold":5},"armour":4}],
    "children":[{"name":"Gun","children":[{"name":"Barrel","position":[0,1,0]}]}]})");
  sb::GameObject* o = te->instantiate("T/turret", {5, 5, 0}, 90);
  auto* t = o->getComponent<BigTurret>();
  ASSERT_NE(nullptr, t);
  // A look-up by the base type accepts a subclass and returns the same component.
  EXPECT_EQ(o->getComponent<Turret>(), t);
  EXPECT_FLOAT_EQ(2.5f, t->speed);
  EXPECT_EQ(7, t->shots);
  EXPECT_TRUE(t->armed);
  EXPECT_EQ("炮台", t->label);
  EXPECT_EQ(sb::Vec3(0, -1, 0), t->aim);
  // The last two hex digits are the alpha: 0x80 is 128, and 128/255 is about 0.502, within the
  // tolerance of 0.5.
  EXPECT_NEAR(0.5f, t->tint.a, 0.01f);
  EXPECT_EQ(o->findChild("Gun/Barrel"), t->barrel.get());
  // "." names the object that holds the component. A Ref to a component type then takes the
  // matching component there, and a BigTurret satisfies a Ref<Turret>.
  EXPECT_EQ(static_cast<Turret*>(t), t->partner.get());
  EXPECT_EQ("B/shot", t->bullet.path);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), t->levels);
  ASSERT_EQ(2u, t->muzzles.size());
  EXPECT_EQ(o->findChild("Gun"), t->muzzles[0].get());
  EXPECT_EQ(5, t->reward.gold);
  EXPECT_EQ("", t->reward.name);
  EXPECT_FLOAT_EQ(4, t->armour);
  // The instantiation pose replaces the template's own root pose; scale stays.
  EXPECT_EQ(sb::Vec3(5, 5, 0), o->transform().position());
  EXPECT_FLOAT_EQ(90, o->transform().rotation());
  EXPECT_FLOAT_EQ(2, o->transform().localScale.x);
  EXPECT_EQ("enemy", o->tag());
  // Each copy has its own references.
  sb::GameObject* o2 = te->instantiate("T/turret", {});
  EXPECT_EQ(o2->findChild("Gun/Barrel"), o2->getComponent<BigTurret>()->barrel.get());
  // Tools read and write fields by name through the same registry.
  const sb::FieldInfo* f = t->type().findField("shots");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(7, f->get(*t).get<int>());
  f->set(*t, 9, sb::LoadContext{&*te, {}});
  EXPECT_EQ(9, t->shots);
  EXPECT_EQ("list<int>", t->type().findField("levels")->kind);
}

// References are relative to the template that contains them. Both guns say "Barrel" and must each
// get their own child, while the ship has to spell out "Left/Barrel" to reach into an embedded
// gun.
TEST_F(Loading, NestedTemplatesResolveTheirOwnReferences) {
  te.writeAsset("T/gun.json", R"({"name":"Gun","components":[{"type":"Turret","barrel":{"ref":"Barrel"}}],
    "children":[{"name":"Barrel"}]})");
  // The name given where a template is embedded replaces the template's own, so the two guns are
  // found as Left and Right, not Gun.
  te.writeAsset("T/ship.json", R"({"name":"Ship","components":[{"type":"Turret","barrel":{"ref":"Left/Barrel"}}],
    "children":[{"template":"T/gun","name":"Left","position":[-1,0,0]},{"template":"T/gun","name":"Right"}]})");
  sb::GameObject* ship = te->instantiate("T/ship", {});
  EXPECT_EQ(ship->findChild("Left/Barrel"), ship->getComponent<Turret>()->barrel.get());
  EXPECT_EQ(ship->findChild("Right/Barrel"), ship->findChild("Right")->getComponent<Turret>()->barrel.get());
  EXPECT_FLOAT_EQ(-1, ship->findChild("Left")->transform().localPosition.x);
}

// Records the order of its callbacks, with its object's path, into a shared log; Awake also
// checks that every value from the data (the object's own and its references) is already there.
std::vector<std::string>* gOrder = nullptr;
class Witness : public Turret {
  SB_COMPONENT(Witness, Turret)
 public:
  // For the ship in the test below this notes "Awake 5 ship ->Barrel" after the object's path. A
  // value or reference filled in after Awake would change that text.
  void Awake() override { note("Awake " + std::to_string(shots) + " " + label + (barrel ? " ->" + barrel->name() : "")); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  // Adds no fields of its own; shots, label, barrel and the rest still load from the data through
  // Turret.
  template <class T>
  static void reflect(T&) {}

 private:
  // Does nothing while gOrder is null, so objects made outside a recording leave no entries.
  void note(const std::string& what) {
    if (gOrder) gOrder->push_back(gameObject().path() + " " + what);
  }
};
SB_DEFINE_COMPONENT(Witness)

const sb::Registry& witnessReg() {
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Turret>().add<Witness>();
    return x;
  }();
  return r;
}

// Only the first copy of a template is built from the data; later copies come from the prototype
// it left. They must be indistinguishable: the same objects, values, references (to their own
// objects), and the same order of Awake, OnEnable and Start; changing one copy changes no other.
TEST(LoadingCopies, EveryCopyMatchesTheFirstBuiltFromData) {
  TestEngine te{witnessReg()};
  // Barrel is switched off on purpose: an inactive object must still be found as the target of a
  // reference and stay inactive in the copies.
  te.writeAsset("T/gun.json", R"({"name":"Gun","tag":"gun","components":[{"type":"Witness","shots":2,"barrel":{"ref":"Barrel"}}],
    "children":[{"name":"Barrel","active":false,"components":[{"type":"Witness","label":"off"}]},{"name":"Sight"}]})");
  // The components listed for Left are added to the embedded gun's own, so Left ends up with two
  // Witnesses. Right overrides only the tag and the active flag.
  te.writeAsset("T/ship.json", R"({"name":"Ship","scale":[2,3,1],
    "components":[{"type":"Witness","shots":5,"label":"ship","levels":[1,2],"barrel":{"ref":"Left/Barrel"},
                   "muzzles":[{"ref":"Left"},{"ref":"Right/Sight"}]},{"type":"Turret","enabled":false,"speed":4}],
    "children":[{"template":"T/gun","name":"Left","position":[-1,0,0],"components":[{"type":"Witness","shots":9}]},
                {"template":"T/gun","name":"Right","tag":"right","active":false}]})");
  std::vector<std::string> first, second;
  auto copy = [&](std::vector<std::string>& log) {
    // The log is a local of the test, so the pointer is set just for this copy and cleared before
    // returning. Stepping inside the recording puts Start into the same log and keeps the first
    // copy's Start out of the second one.
    gOrder = &log;
    // Both copies use the same position, so that even the roots' local positions can be compared
    // later.
    sb::GameObject* o = te->instantiate("T/ship", {1, 1, 0});
    te->step(1.0f / 60);  // Start
    gOrder = nullptr;
    return o;
  };
  sb::GameObject* a = copy(first);
  sb::GameObject* b = copy(second);
  // Two empty logs would also compare equal, so this makes sure that callbacks were recorded at
  // all.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  // Same shape, names, tags, activity, poses and component flags.
  std::function<void(sb::GameObject*, sb::GameObject*)> same = [&](sb::GameObject* x, sb::GameObject* y) {
    SCOPED_TRACE(x->path());
    EXPECT_EQ(x->name(), y->name());
    EXPECT_EQ(x->tag(), y->tag());
    EXPECT_EQ(x->activeSelf(), y->activeSelf());
    EXPECT_EQ(x->transform().localPosition, y->transform().localPosition);
    EXPECT_EQ(x->transform().localScale, y->transform().localScale);
    // A failed ASSERT returns from this call of the lambda only. That keeps the loop below from
    // indexing past the shorter list, while the comparison goes on with the other objects.
    ASSERT_EQ(x->components().size(), y->components().size());
    for (size_t i = 0; i < x->components().size(); ++i) {
      // Compares the addresses of the type descriptions, so the components must have the same
      // exact type in the same position.
      EXPECT_EQ(&x->components()[i]->type(), &y->components()[i]->type());
      EXPECT_EQ(x->components()[i]->enabled(), y->components()[i]->enabled());
    }
    ASSERT_EQ(x->children().size(), y->children().size());
    // Children are paired by index, so a different sibling order counts as a difference.
    for (size_t i = 0; i < x->children().size(); ++i) same(x->children()[i], y->children()[i]);
  };
  same(a, b);
  EXPECT_EQ(b->findChild("Right")->tag(), "right");
  EXPECT_FALSE(b->findChild("Right")->activeSelf());
  EXPECT_EQ(b->findChild("Left")->components().size(), 2u);  // the embedded one's and the override's

  // Values come over; references lead into each copy's own objects.
  auto* wb = b->getComponent<Witness>();
  EXPECT_EQ(wb->shots, 5);
  EXPECT_EQ(wb->levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(wb->barrel.get(), b->findChild("Left/Barrel"));
  ASSERT_EQ(wb->muzzles.size(), 2u);
  EXPECT_EQ(wb->muzzles[0].get(), b->findChild("Left"));
  EXPECT_EQ(wb->muzzles[1].get(), b->findChild("Right/Sight"));
  // Left holds two Witnesses, and only the embedded gun's has a barrel; the look-up has to return
  // that one, which comes first.
  EXPECT_EQ(b->findChild("Left")->getComponent<Witness>()->barrel.get(), b->findChild("Left/Barrel"));
  EXPECT_FALSE(b->components()[1]->enabled());
  // Reached by index because getComponent<Turret>() also accepts the Witness in front of it. The
  // downcast holds since the ship's second component is declared as a Turret.
  EXPECT_FLOAT_EQ(static_cast<Turret*>(b->components()[1].get())->speed, 4);

  // A copy changed while it lives leaves the template as it was.
  auto* wa = a->getComponent<Witness>();
  wa->levels.push_back(3);
  wa->label = "changed";
  wa->shots = 0;
  a->setTag("changed");
  sb::GameObject* c = te->instantiate("T/ship", {});
  EXPECT_EQ(c->getComponent<Witness>()->levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(c->getComponent<Witness>()->label, "ship");
  EXPECT_EQ(c->getComponent<Witness>()->shots, 5);
  // The ship's data gives no tag, so a new copy has the default one and not the "changed" set on
  // the first copy.
  EXPECT_EQ(c->tag(), "Untagged");
  // Copies under a parent keep their local pose.
  sb::GameObject* local = te->instantiateLocal("T/gun", c);
  EXPECT_EQ(local->parent(), c);
  EXPECT_EQ(local->getComponent<Witness>()->barrel.get(), local->findChild("Barrel"));
}

// A template that fails is not remembered: every copy of it fails the same way, leaving nothing.
TEST(LoadingCopies, ABadTemplateFailsEveryTime) {
  TestEngine te{witnessReg()};
  te.writeAsset("T/bad.json", R"({"name":"R","children":[{"name":"C","components":[{"type":"Turret","barrel":{"ref":"Nope"}}]}]})");
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(te->instantiate("T/bad", {}), sb::LoadError);
    EXPECT_EQ(te->objectCount(), 0u);
  }
}

TEST_F(Loading, ErrorsNameFileObjectPathAndField) {
  struct Case {
    const char* json;
    // Each of these must occur somewhere in the message; their order and the text between them are
    // not checked.
    std::vector<const char*> mustContain;
  };
  // Positions in messages count from zero: "x" in [1,"x"] is reported as [1], and the second child
  // as child 1. An object whose name is unusable is identified by that position, since it has no
  // path. The last entry is cut off to provoke a parse error.
  const Case cases[] = {
      {R"({"name":"R","components":[{"type":"Nope"}]})", {"T/bad", "R", "unknown component Nope"}},
      {R"({"name":"R","children":[{"name":"C","components":[{"type":"Turret","sped":1}]}]})",
       {"T/bad", "R/C", "unknown field Turret.sped"}},
      {R"({"name":"R","components":[{"type":"Turret","speed":"fast"}]})", {"R", "Turret.speed", "expected number"}},
      {R"({"name":"R","components":[{"type":"Turret","shots":1.5}]})", {"Turret.shots", "expected integer"}},
      {R"({"name":"R","components":[{"type":"Turret","armed":1}]})", {"Turret.armed", "expected bool"}},
      {R"({"name":"R","components":[{"type":"Turret","levels":[1,"x"]}]})", {"Turret.levels", "[1]"}},
      {R"({"name":"R","components":[{"type":"Turret","barrel":{"ref":"Missing"}}]})", {"Turret.barrel", "Missing"}},
      {R"({"name":"R","components":[{"type":"Turret","bullet":"B/none"}]})", {"Turret.bullet", "B/none"}},
      {R"({"name":"R","components":[{"type":"Turret","bullet":"../etc/passwd"}]})", {"Turret.bullet", "refused"}},
      {R"({"name":"R","components":[{"type":"Turret","reward":{"gold":"many"}}]})", {"Turret.reward", "gold"}},
      {R"({"name":"R","colour":"red"})", {"R", "unknown key \"colour\""}},
      {R"({"name":"R","children":[{"name":"A"},{"name":5}]})",
       {"T/bad", ".json: R: child 1: field \"name\" must be a string, not number 5"}},
      {R"({"name":["R"]})", {"T/bad", ".json: (root): object 0: field \"name\" must be a string, not array"}},
      {R"({"name":"R","dontDestroyOnLoad":"yes"})", {"R", "dontDestroyOnLoad must be true or false"}},
      {R"({"name":"R","children":[{"template":"SELF"}]})", {"contains itself"}},
      {R"({"name":"R", )", {"T/bad", "parse"}},
  };
  for (const Case& c : cases) {
    // All cases share one engine, so the count is compared with the one just before the attempt.
    size_t before = te->objectCount();
    std::string err = errorOf(c.json);
    ASSERT_FALSE(err.empty()) << c.json;
    for (const char* part : c.mustContain) EXPECT_NE(std::string::npos, err.find(part)) << err << "\n  in " << c.json;
    EXPECT_EQ(before, te->objectCount()) << "a failed copy left objects behind: " << c.json;
  }
}

TEST_F(Loading, ResourcePathsThatLeaveTheRootAreRefused) {
  // Written through te.dir instead of writeAsset, so it is a real file outside the asset folder.
  // "../secret" must therefore be rejected for its form, not because nothing is there.
  te.dir.write("secret.json", R"({"name":"outside"})");
  // Covers climbing out directly and from a subfolder, an absolute path, an empty segment, a "."
  // segment and a backslash. Looking for "refused" tells these apart from a file that is merely
  // missing.
  for (const char* bad : {"../secret", "/etc/passwd", "T/../../secret", "T//x", "./T/x", "T\\x", ""}) {
    try {
      te->instantiate(bad, {});
      ADD_FAILURE() << "accepted " << bad;
    } catch (const sb::ResourceError& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("refused")) << e.what();
    }
  }
  // A link inside the asset folder pointing outside it is refused too.
  std::filesystem::create_symlink(te.dir.path() / "secret.json", te.assets() / "link.json");
  EXPECT_THROW(te->instantiate("link", {}), sb::ResourceError);
  try {
    // A well-formed path without a file raises the same exception type, but its message has to
    // name the path asked for.
    te->instantiate("T/none", {});
    ADD_FAILURE();
  } catch (const sb::ResourceError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("T/none"));
  }
}

// In a scene the first part of a reference is the name of a root object, so Logic can reach
// Canvas/HUD in a neighbouring tree and its own Turret through "Logic".
TEST_F(Loading, SceneReferencesStartAtRootObjects) {
  te.writeAsset("Scenes/s.json", R"({"objects":[
    {"name":"Canvas","children":[{"name":"HUD"}]},
    {"name":"Logic","components":[{"type":"Turret","barrel":{"ref":"Canvas/HUD"},"partner":{"ref":"Logic"}}]}]})");
  te->loadScene("s");
  // loadScene only requests the scene; the objects are built, and errors thrown, in the next step.
  // A step of zero time is enough.
  te->step(0);
  Turret* t = te->findObjectOfType<Turret>();
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(te->find("Canvas/HUD"), t->barrel.get());
  EXPECT_EQ(t, t->partner.get());
  EXPECT_EQ(2u, te->roots().size());
}

// A scene's own mistakes are named like a template's: the file, the object and the field; a
// top-level key a scene does not have is refused, as an object's unknown key is.
TEST_F(Loading, SceneErrorsNameTheFileAndRefuseUnknownTopLevelKeys) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objects":[{"name":"A"},{"name":7}]})",
       "Scenes/s.json: (root): object 1: field \"name\" must be a string, not number 7"},
      {R"({"objects":[{"name":"A","children":[{"name":null}]}]})",
       "Scenes/s.json: A: child 0: field \"name\" must be a string, not null"},
      {R"({"objects":[], "camera":{"size":5}})",
       "Scenes/s.json: unknown top-level key \"camera\" (a scene has only \"objects\")"},
      {R"({"object":[]})", "Scenes/s.json: a scene needs an \"objects\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Every case writes the same scene path, so each gets a new engine that has seen no earlier
    // version of the file. No registry is passed because these scenes contain no components.
    TestEngine fresh;
    fresh.writeAsset("Scenes/s.json", c.json);
    fresh->loadScene("s");
    try {
      fresh->step(0);
      ADD_FAILURE() << "the scene was loaded";
    } catch (const sb::LoadError& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
    }
    EXPECT_EQ(0u, fresh->objectCount());
  }
}

TEST_F(Loading, ASceneThatFailsLeavesNothingHalfBuilt) {
  // A is valid and stands before the faulty B, so a count of zero shows that the good part of a
  // failed scene is gone too.
  te.writeAsset("Scenes/bad.json", R"({"objects":[{"name":"A"},{"name":"B","components":[{"type":"Nope"}]}]})");
  te->loadScene("bad");
  EXPECT_THROW(te->step(0), sb::LoadError);
  EXPECT_EQ(0u, te->objectCount());
}

// Objects nested without end (or just very deep) in a file are refused with a message naming
// the file, instead of recursing until the stack runs out; a depth within the limit builds.
TEST(LoadingDepth, ObjectsNestedTooDeepAreRefusedNamingTheFile) {
  // levels counts the objects including the leaf, so the loop wraps levels - 1 times: chain(3) is
  // n, n, leaf.
  auto chain = [](int levels) {
    std::string s = R"({"name":"leaf"})";
    for (int i = 1; i < levels; ++i) s = R"({"name":"n","children":[)" + s + "]}";
    return s;
  };
  struct Case {
    int levels;
    bool ok;
  };
  // Tests the exact limit, one level more, and a depth far beyond it.
  const Case cases[] = {{sb::Engine::kMaxObjectDepth, true}, {sb::Engine::kMaxObjectDepth + 1, false}, {2000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    TestEngine te;
    te.writeAsset("Deep.json", chain(c.levels));
    te.writeAsset("Scenes/deep.json", R"({"objects":[)" + chain(c.levels) + "]}");
    if (c.ok) {
      EXPECT_NE(te->instantiate("Deep", {}), nullptr);
      continue;
    }
    try {
      te->instantiate("Deep", {});
      ADD_FAILURE() << "a template nested too deep was built";
    } catch (const sb::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find("Deep.json"), std::string::npos) << e.what();
      // The number is fixed text while the cases use kMaxObjectDepth, so changing the constant
      // means changing this line too.
      EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
    }
    EXPECT_EQ(te->objectCount(), 0u) << "nothing half built is left";
    te->loadScene("deep");
    try {
      te->step(1.0f / 60);
      ADD_FAILURE() << "a scene nested too deep was built";
    } catch (const sb::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find("Scenes/deep.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(te->objectCount(), 0u);
  }
}

// A resource file found is remembered; a missing one is looked for again, so a file written
// after a failed look-up is found.
TEST(LoadingDepth, FoundFilesAreRememberedMissingOnesLookedForAgain) {
  TestEngine te;
  EXPECT_FALSE(te->resources().exists("Later", sb::ResourceKind::Template));
  te.writeAsset("Later.json", R"({"name":"later"})");
  EXPECT_TRUE(te->resources().exists("Later", sb::ResourceKind::Template));
  EXPECT_EQ(te->instantiate("Later", {})->name(), "later");
  // For a missing file check throws, where exists above returns false; a path leading outside the
  // root raises the same exception type.
  EXPECT_THROW(te->resources().check("Missing", sb::ResourceKind::Sprite), sb::ResourceError);
  EXPECT_THROW(te->resources().check("../outside", sb::ResourceKind::Sprite), sb::ResourceError);
}

}  // namespace
