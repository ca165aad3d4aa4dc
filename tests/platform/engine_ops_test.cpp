// Operations called by name (buttons, host messages, scripts): typed parameters, several forms
// under one name, and failures that never take the process down; the type registry's rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui/binding.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Checks calling a component's operations by name with arguments given as words, and a few rules
// of the type registry. Target is the probe: its reflect() registers the operations, and those
// that take effect write their arguments into public members that the tests read back. The Ops
// fixture holds an engine built on opsRegistry() and one live Target, reached through callOp, host
// messages or interface bindings. Cases looped over in one test share that Target, so values from
// an earlier case remain unless the loop resets them.
class Target : public sb::Component {
  SB_COMPONENT(Target, sb::Component)
 public:
  sb::Vec2 at2;
  sb::Vec3 at3;
  float power = 0;
  int count = 0;
  std::vector<int> picked;
  std::vector<float> weights;
  std::string form;

  void Move(sb::Vec2 p) { at2 = p; }
  void Hit(sb::Vec3 p, float pw) { at3 = p, power = pw, form = "at"; }
  void Count(int n) { count = n; }
  // The int is the odd one out: it does not derive from std::exception, so a handler for that base
  // alone would let it through. A word that matches no kind returns normally.
  void Throw(std::string kind) {
    if (kind == "runtime") throw std::runtime_error("broken");
    if (kind == "range") throw std::out_of_range("vector::at");
    if (kind == "field") throw sb::FieldError("bad field");
    if (kind == "int") throw 42;
  }
  template <class T>
  static void reflect(T& t) {
    // "Hit" is registered twice, and the words given decide which form runs: {"9"} fills the lone
    // float, {"1", "2", "3", "10"} fills a Vec3 and a float. Each form writes its own text into
    // form so a test can tell which one ran.
    t.field("power", &Target::power)
        .op("Move", &Target::Move)
        .op("Hit", [](Target& c, float pw) { c.power = pw, c.form = "power"; })
        .op("Hit", &Target::Hit)
        .op("Count", &Target::Count)
        .op("Pick", [](Target& c, std::vector<int> list) { c.picked = std::move(list); })
        .op("Weigh", [](Target& c, int n, std::vector<float> w) { c.count = n, c.weights = std::move(w); })
        .op("Sum", [](Target& c, int a, int b) { return a + b; })
        .op("Throw", &Target::Throw);
  }
};
SB_DEFINE_COMPONENT(Target)

// A subclass that adds no fields of its own.
class PlainTarget : public Target {
  SB_COMPONENT(PlainTarget, Target)
};
SB_DEFINE_COMPONENT(PlainTarget)

const sb::Registry& opsRegistry() {
  // Built once on first use and kept, so the reference handed to each engine stays valid after
  // this function returns.
  static sb::Registry r = [] {
    sb::Registry reg;
    reg.add<Target>().add<PlainTarget>();
    return reg;
  }();
  return r;
}

class Ops : public ::testing::Test {
 protected:
  // te must stay declared before t: members are initialized in declaration order, and t's
  // initializer already uses the engine.
  TestEngine te{opsRegistry()};
  Target* t = te->createObject("target")->addComponent<Target>();
};

TEST_F(Ops, TypedParametersTakeVectorsAndListsInEveryForm) {
  struct Case {
    const char* op;
    std::vector<std::string> words;
    std::function<void(const Target&)> check;
  };
  // A vector or list may be spread over several words or packed into one, split by spaces or
  // commas or written in brackets. In {"1,2,3", "7"} the first word fills the whole Vec3 and the
  // second is the power.
  const Case cases[] = {
      {"Move", {"1", "2"}, [](const Target& c) { EXPECT_EQ(c.at2, (sb::Vec2{1, 2})); }},
      {"Move", {"3 4"}, [](const Target& c) { EXPECT_EQ(c.at2, (sb::Vec2{3, 4})); }},
      {"Move", {"[5, -6.5]"}, [](const Target& c) { EXPECT_EQ(c.at2, (sb::Vec2{5, -6.5f})); }},
      {"Hit", {"1", "2", "3", "10"}, [](const Target& c) {
         EXPECT_EQ(c.form, "at");
         EXPECT_EQ(c.at3, (sb::Vec3{1, 2, 3}));
         EXPECT_EQ(c.power, 10);
       }},
      {"Hit", {"1,2,3", "7"}, [](const Target& c) { EXPECT_EQ(c.at3, (sb::Vec3{1, 2, 3})); }},
      {"Hit", {"9"}, [](const Target& c) {
         EXPECT_EQ(c.form, "power");
         EXPECT_EQ(c.power, 9);
       }},
      {"Pick", {"1", "2", "101"}, [](const Target& c) { EXPECT_EQ(c.picked, (std::vector<int>{1, 2, 101})); }},
      {"Pick", {"3 4,5"}, [](const Target& c) { EXPECT_EQ(c.picked, (std::vector<int>{3, 4, 5})); }},
      {"Pick", {"[6,7]"}, [](const Target& c) { EXPECT_EQ(c.picked, (std::vector<int>{6, 7})); }},
      {"Pick", {}, [](const Target& c) { EXPECT_TRUE(c.picked.empty()); }},
      {"Pick", {""}, [](const Target& c) { EXPECT_TRUE(c.picked.empty()); }},
      {"Weigh", {"2", "0.5 1.5"}, [](const Target& c) {
         EXPECT_EQ(c.count, 2);
         EXPECT_EQ(c.weights, (std::vector<float>{0.5f, 1.5f}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + (c.words.empty() ? "" : c.words[0]));
    // The leftover 99 makes the empty "Pick" cases meaningful: the list ends up empty only if the
    // operation really ran and replaced it.
    t->picked = {99};
    std::string err;
    // A failed call ends the test here, since the check would otherwise read values left by an
    // earlier case.
    ASSERT_TRUE(te->callOp(*t, c.op, c.words, nullptr, &err)) << err;
    c.check(*t);
  }
  nlohmann::json r;
  // The operation's return value comes back as JSON through the third argument: 2 + 40 gives 42.
  ASSERT_TRUE(te->callOp(*t, "Sum", {"2", "40"}, &r));
  EXPECT_EQ(r, 42);
}

// Bad words and exceptions from the operation are a false result, a reason and a log line;
// nothing is called with half-parsed words.
TEST_F(Ops, FailuresAreErrorResultsWithALogLineNeverExceptions) {
  struct Case {
    const char* op;
    std::vector<std::string> words;
    const char* reason;  // part of the error text
  };
  // Each reason is searched for as a part of the error text. 99999999999999 is a well-formed
  // number but too large for a 32-bit int, so it must be told apart from "abc". Two words for
  // "Hit" fit neither form: one is too few for them, four are needed when the vector is spread
  // out.
  const Case cases[] = {
      {"Count", {"abc"}, "bad argument"},
      {"Count", {"12x"}, "expected integer"},
      {"Count", {"99999999999999"}, "out of range"},
      {"Count", {}, "expects 1 argument"},
      {"Count", {"1", "2"}, "expects 1 argument"},
      {"Move", {"1"}, "expected 2 numbers"},
      {"Move", {"1 2 3"}, "expected 2 numbers"},
      {"Move", {"x", "y"}, "bad argument"},
      {"Hit", {"1", "2"}, "expects 1 argument"},
      {"Pick", {"1", "two"}, "bad argument"},
      {"Throw", {"runtime"}, "broken"},
      {"Throw", {"range"}, "vector::at"},
      {"Throw", {"field"}, "bad field"},
      {"Throw", {"int"}, "unknown exception"},
      {"Nothing", {}, "no operation Target.Nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + (c.words.empty() ? "" : c.words[0]));
    // No case passes -1, so a call made with half-parsed words, such as 12 out of "12x", would
    // show up as a changed count.
    t->count = -1;
    // Taken anew for each case, so that every failure must add exactly one line.
    const size_t lines = sb::logging::lineCount();
    std::string err;
    // Starts as true so that an escaping exception, which skips the assignment, also fails the
    // check on ok.
    bool ok = true;
    EXPECT_NO_THROW(ok = te->callOp(*t, c.op, c.words, nullptr, &err));
    EXPECT_FALSE(ok);
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(sb::logging::lineCount(), lines + 1);
    EXPECT_EQ(t->count, -1);
  }
}

// Host messages and interface bindings go through the same path: a bad one is a log line and
// the frame goes on.
TEST_F(Ops, HostMessagesAndBindingsWithBadArgumentsDoNotStopTheGame) {
  te->host().post("target", "Count", "abc");
  te->host().post("target", "Throw", "range");
  // The valid message comes after the two bad ones, so its list arriving shows that they did not
  // hold up the rest.
  te->host().post("target", "Pick", "4 5");
  EXPECT_NO_THROW(te->step(1.0f / 60));
  EXPECT_EQ(t->picked, (std::vector<int>{4, 5}));
  std::vector<sb::UIBinding> bindings(2);
  bindings[0].target = &t->gameObject();
  bindings[0].op = "Throw";
  bindings[0].args = {"runtime"};
  bindings[1].target = &t->gameObject();
  // This binding has no args of its own, so the "7" passed to invokeBindings becomes its argument.
  bindings[1].op = "Count";
  EXPECT_NO_THROW(sb::invokeBindings(*te, bindings, "7"));
  EXPECT_EQ(t->count, 7) << "the binding after a failing one still runs";
}

TEST(Registry, RefusesASecondTypeOfTheSameName) {
  // Same name, different addresses: the registry tells types apart by address, so adding a twice
  // is accepted while b is refused and a stays registered. Both are declared before r and so
  // outlive it, which matters because find() returns a pointer to a itself.
  sb::TypeInfo a, b;
  a.name = b.name = "Twin";
  sb::Registry r;
  r.add(a);
  EXPECT_NO_THROW(r.add(a));  // the same type again
  EXPECT_THROW(r.add(b), std::logic_error);
  EXPECT_EQ(r.find("Twin"), &a);
}

TEST(Registry, ASubclassWithoutFieldsDoesNotRepeatItsBasesFields) {
  // PlainTarget inherits Target's reflect(), so running it again for the subclass would list
  // "power" twice. Its own lists must stay empty, with lookups reaching the base's very same
  // entries.
  const sb::TypeInfo& plain = PlainTarget::staticType();
  EXPECT_TRUE(plain.fields.empty());
  EXPECT_TRUE(plain.ops.empty());
  EXPECT_EQ(plain.allFields().size(), Target::staticType().fields.size());
  ASSERT_NE(plain.findField("power"), nullptr);
  EXPECT_EQ(plain.findField("power"), Target::staticType().findField("power"));
  // Its operations still come from the base, every form of them.
  TestEngine te{opsRegistry()};
  PlainTarget* p = te->createObject("p")->addComponent<PlainTarget>();
  ASSERT_TRUE(te->callOp(*p, "Hit", {"1", "2", "3", "4"}));
  EXPECT_EQ(p->form, "at");
}

}  // namespace
