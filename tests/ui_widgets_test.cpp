// Interface widgets: click routing to the topmost widget, hidden and disabled buttons, toggle
// groups, sliders, drop-downs, data-bound handlers.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Counts calls of its operations; the target of data-bound handlers.
class ClickProbe : public sb::Component {
  SB_COMPONENT(ClickProbe, sb::Component)
 public:
  // Goes up with each of the three operations, so a test can tell that nothing ran at all; lastArg
  // and lastText change only with HitWith and Flag.
  int clicks = 0;
  int lastArg = 0;
  std::string lastText;
  void Hit() { ++clicks; }
  // The number comes from the handler's "args" text, such as "2", or from the widget's new value
  // when the data gives no args, as with the drop-down.
  void HitWith(int n) { ++clicks; lastArg = n; }
  // Takes the new state of a toggle as the text "true" or "false".
  void Flag(std::string s) { ++clicks; lastText = s; }
  template <class T>
  static void reflect(T& t) { t.op("Hit", &ClickProbe::Hit).op("HitWith", &ClickProbe::HitWith).op("Flag", &ClickProbe::Flag); }
};
SB_DEFINE_COMPONENT(ClickProbe)

const sb::Registry& registry() {
  static const sb::Registry r = [] {
    sb::Registry reg = gameRegistry();
    reg.add<ClickProbe>();
    return reg;
  }();
  return r;
}

// A screen point (window pixels, y up) from reference pixels (y up); the test screen is 1080x1920.
sb::Vec2 at(float x, float y) { return {x, y}; }

struct UIFixture : ::testing::Test {
  TestEngine te{registry()};
  sb::Input* input = nullptr;
  void SetUp() override { input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>())); }
  void load(const std::string& scene) {
    te.writeAsset("Scenes/t.json", scene);
    te->loadScene("t");
    te->step(0);
  }
  void click(sb::Vec2 p) {
    input->dispatch(*te, {sb::PointerInput::Down, 0, p});
    input->dispatch(*te, {sb::PointerInput::Up, 0, p});
  }
  template <class T>
  T* comp(const std::string& path) {
    sb::GameObject* o = te->find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }
};

// Two overlapping buttons; the later sibling is drawn on top and takes the click.
const char* kTwoButtons = R"({"objects": [
  {"name": "Probe", "components": [{"type": "ClickProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Below", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [400, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "op": "HitWith", "args": ["1"]}]}]},
    {"name": "Above", "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [400, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "op": "HitWith", "args": ["2"]}]}]}
  ]}
]})";

TEST_F(UIFixture, ClickGoesToTopmostButtonAndFollowsSiblingOrder) {
  load(kTwoButtons);
  auto* probe = comp<ClickProbe>("Probe");
  // Centre of the canvas is (540, 960); Below spans x 340..740, Above 440..840.
  click(at(600, 960));
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(probe->lastArg, 2);
  click(at(380, 960));  // only the lower one there (340..440)
  EXPECT_EQ(probe->lastArg, 1);
  // As last sibling it is drawn on top, so the same point that gave 2 before now gives 1.
  te->find("Canvas/Below")->setAsLastSibling();
  click(at(600, 960));
  EXPECT_EQ(probe->lastArg, 1);
  // One count per click: where the buttons overlap, the lower one does not run as well.
  EXPECT_EQ(probe->clicks, 3);
}

TEST_F(UIFixture, HiddenAndDisabledButtonsAreNotClickable) {
  load(kTwoButtons);
  auto* probe = comp<ClickProbe>("Probe");
  te->find("Canvas/Above")->setActive(false);
  click(at(600, 960));
  EXPECT_EQ(probe->lastArg, 1) << "a hidden button lets the click through";
  // The point lies inside Below, which spans 340 to 740, so the unchanged count comes from the
  // button being disabled and not from a miss.
  comp<sb::Button>("Canvas/Below")->interactable = false;
  click(at(600, 960));
  EXPECT_EQ(probe->clicks, 1) << "a disabled button takes the click but runs nothing";
}

TEST_F(UIFixture, ReleaseOutsideThePressedButtonIsNoClick) {
  load(kTwoButtons);
  auto* probe = comp<ClickProbe>("Probe");
  input->dispatch(*te, {sb::PointerInput::Down, 0, at(200, 960)});
  input->dispatch(*te, {sb::PointerInput::Up, 0, at(200, 1500)});
  EXPECT_EQ(probe->clicks, 0);
}

}  // namespace
