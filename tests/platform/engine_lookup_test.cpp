// Look-ups through the engine's indexes: by tag (findWithTag, findAllWithTag, countWithTag) and
// every component of a type (findObjectsOfType). Their answers must always be what a walk over
// the object trees finds, whatever happens to the objects: tags changed, parents switched off,
// objects moved, destroyed, created from templates or during destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

class Marker : public sb::Component {
  SB_COMPONENT(Marker, sb::Component)
 public:
  bool retagOnDestroy = false;
  void OnDestroy() override {
    // A dying object's callbacks may still change tags and create tagged objects.
    if (!retagOnDestroy) return;
    gameObject().setTag("dying");
    engine().createObject("late", &gameObject())->setTag("enemy");
    engine().createObject("orphan")->setTag("enemy");
  }
};
SB_DEFINE_COMPONENT(Marker)
class BigMarker : public Marker {
  SB_COMPONENT(BigMarker, Marker)
};
SB_DEFINE_COMPONENT(BigMarker)

const sb::Registry& lookupReg() {
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Marker>().add<BigMarker>();
    return x;
  }();
  return r;
}

// What a walk over the trees finds: active objects with the tag.
std::vector<sb::GameObject*> walkTag(const sb::Engine& e, const std::string& tag) {
  std::vector<sb::GameObject*> out;
  std::vector<sb::GameObject*> stack(e.roots().rbegin(), e.roots().rend());
  while (!stack.empty()) {
    sb::GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (o->tag() == tag) out.push_back(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

std::vector<sb::GameObject*> sorted(std::vector<sb::GameObject*> v) {
  std::sort(v.begin(), v.end());
  return v;
}

void expectTagsAgree(sb::Engine& e, const std::string& when) {
  for (const std::string tag : {"enemy", "player", "dying", "Untagged", "nobody"}) {
    SCOPED_TRACE(when + ", tag " + tag);
    std::vector<sb::GameObject*> walked = walkTag(e, tag), indexed;
    e.findAllWithTag(tag, indexed);
    EXPECT_EQ(sorted(indexed), sorted(walked));
    EXPECT_EQ(e.countWithTag(tag), walked.size());
    sb::GameObject* one = e.findWithTag(tag);
    EXPECT_EQ(one != nullptr, !walked.empty());
    if (one) {
      EXPECT_EQ(one, indexed.front());
    }
  }
}

TEST(Lookup, TagsFollowEveryChangeOfTheObjects) {
  TestEngine te{lookupReg()};
  sb::Engine& e = *te;
  te.writeAsset("T/enemy.json", R"({"name":"E","tag":"enemy","children":[{"name":"hit","tag":"enemy"},{"name":"fx"}]})");
  std::vector<sb::GameObject*> made;
  sb::GameObject* ship = e.createObject("ship");
  ship->setTag("player");
  sb::GameObject* group = e.createObject("group");
  for (int i = 0; i < 6; ++i) made.push_back(e.instantiate("T/enemy", {}, 0, i % 2 ? group : nullptr));
  expectTagsAgree(e, "after the copies");
  EXPECT_EQ(e.countWithTag("enemy"), 12u);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"tag changed", [&] { made[0]->setTag("player"); }},
      {"tag set to the same", [&] { made[1]->setTag("enemy"); }},
      {"parent switched off", [&] { group->setActive(false); }},
      {"object moved under the inactive parent", [&] { made[2]->setParent(group); }},
      {"parent switched on", [&] { group->setActive(true); }},
      {"child re-tagged under a parent", [&] { made[3]->findChild("hit")->setTag("Untagged"); }},
      {"object destroyed", [&] { e.destroy(made[4]); }},
      {"parent destroyed", [&] { e.destroy(group); }},
      {"tag changed by OnDestroy", [&] {
         sb::GameObject* o = e.createObject("marked");
         o->setTag("enemy");
         o->addComponent<Marker>()->retagOnDestroy = true;
         e.destroy(o);
       }},
      {"many come and go", [&] {
         for (int i = 0; i < 60; ++i) {
           sb::GameObject* o = e.instantiate("T/enemy", {});
           if (i % 3) e.destroy(o);
         }
       }},
  };
  for (const Step& s : steps) {
    s.change();
    expectTagsAgree(e, std::string(s.what) + ", same frame");
    te->step(1.0f / 60);  // destruction takes effect; the fixture checks the index too
    expectTagsAgree(e, std::string(s.what) + ", next frame");
  }
  EXPECT_EQ(e.findWithTag("player"), ship);
}

// The order is the order objects got their tag: creation order, a re-tagged object last.
TEST(Lookup, TagOrderIsTheOrderObjectsGotTheTag) {
  TestEngine te{lookupReg()};
  std::vector<sb::GameObject*> o;
  for (int i = 0; i < 4; ++i) {
    o.push_back(te->createObject("o" + std::to_string(i)));
    o.back()->setTag("enemy");
  }
  o[3]->setAsFirstSibling();  // tree order does not matter
  o[1]->setTag("other");
  o[1]->setTag("enemy");
  std::vector<sb::GameObject*> all;
  te->findAllWithTag("enemy", all);
  EXPECT_EQ(all, (std::vector<sb::GameObject*>{o[0], o[2], o[3], o[1]}));
  EXPECT_EQ(te->findWithTag("enemy"), o[0]);
  o[0]->setActive(false);
  EXPECT_EQ(te->findWithTag("enemy"), o[2]);
}

// Every component of a type and of its subclasses, active ones unless asked, in the order their
// objects were created; an object's own components in their order.
TEST(Lookup, ObjectsOfTypeComeFromTheIndexInCreationOrder) {
  TestEngine te{lookupReg()};
  sb::GameObject* a = te->createObject("a");
  sb::GameObject* b = te->createObject("b");
  sb::GameObject* hidden = te->createObject("hidden", b);
  hidden->setActive(false);
  Marker* onHidden = hidden->addComponent<Marker>();
  BigMarker* b1 = b->addComponent<BigMarker>();
  Marker* a1 = a->addComponent<Marker>();
  Marker* a2 = a->addComponent<Marker>();
  b->setAsFirstSibling();
  std::vector<Marker*> got;
  te->findObjectsOfType(got);
  EXPECT_EQ(got, (std::vector<Marker*>{a1, a2, b1}));
  got.clear();
  te->findObjectsOfType(got, true);
  EXPECT_EQ(got, (std::vector<Marker*>{a1, a2, b1, onHidden}));
  std::vector<BigMarker*> big;
  te->findObjectsOfType(big);
  EXPECT_EQ(big, (std::vector<BigMarker*>{b1}));
  te->destroy(a);
  te->step(1.0f / 60);
  got.clear();
  te->findObjectsOfType(got);
  EXPECT_EQ(got, (std::vector<Marker*>{b1}));
}

}  // namespace
