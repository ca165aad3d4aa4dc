// Interface widgets: click routing to the topmost widget, hidden and disabled buttons, toggle
// groups, sliders, drop-downs, data-bound handlers.
#include <gtest/gtest.h>

#include "platform/input/drag_surface.h"
#include "platform/input/input.h"
#include "platform/reflect.h"
#include "platform/render/frontend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Counts calls of its operations; the target of data-bound handlers.
class ClickProbe : public sb::Component {
  SB_COMPONENT(ClickProbe, sb::Component)
 public:
  int clicks = 0;
  int lastArg = 0;
  std::string lastText;
  void Hit() { ++clicks; }
  // Reached through the operation name that reflect gives it. Scene data writes the argument as
  // text, "2", which arrives here as the number 2; a handler with no args in the data gets the
  // widget's own new value instead, as with the drop-down's chosen index.
  void HitWith(int n) { ++clicks; lastArg = n; }
  void Flag(std::string s) { ++clicks; lastText = s; }
  template <class T>
  static void reflect(T& t) { t.op("Hit", &ClickProbe::Hit).op("HitWith", &ClickProbe::HitWith).op("Flag", &ClickProbe::Flag); }
};
SB_DEFINE_COMPONENT(ClickProbe)

const sb::Registry& widgetsRegistry() {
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
  TestEngine te{widgetsRegistry()};
  sb::Input* input = nullptr;
  // The engine takes ownership, so input is a plain pointer that is valid as long as te. The tests
  // drive this one system directly, with no frontend installed.
  void SetUp() override { input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>())); }
  void load(const std::string& scene) {
    te.writeAsset("Scenes/t.json", scene);
    te->loadScene("t");
    te->step(0);
  }
  // Press and release go straight to Input with no frame between them, so a handler has already
  // run when click returns. Queued events, as in the back key test, wait for a step.
  void click(sb::Vec2 p) {
    input->dispatch(*te, {sb::PointerInput::Down, 0, p});
    input->dispatch(*te, {sb::PointerInput::Up, 0, p});
  }
  template <class T>
  T* comp(const std::string& path) {
    sb::GameObject* o = te->find(path, true);
    // ASSERT_NE would not compile here, as it returns without a value; the failure is recorded and
    // the caller gets null.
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
  te->find("Canvas/Below")->setAsLastSibling();
  click(at(600, 960));
  // lastArg was already 1 from the click before, so this only rules out Above; the count of 3
  // below shows that the click ran a handler at all. It also shows that no click ran both
  // overlapping buttons.
  EXPECT_EQ(probe->lastArg, 1);
  EXPECT_EQ(probe->clicks, 3);
}

TEST_F(UIFixture, HiddenAndDisabledButtonsAreNotClickable) {
  load(kTwoButtons);
  auto* probe = comp<ClickProbe>("Probe");
  te->find("Canvas/Above")->setActive(false);
  click(at(600, 960));
  EXPECT_EQ(probe->lastArg, 1) << "a hidden button lets the click through";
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


// The two toggles report in different ways: T0 through a data handler on Probe, T1 through a
// listener the test adds. Their group sits on the Canvas object itself. T0 starts on with its
// Check shown, T1 off with its Check hidden, so the first click has to flip both.
const char* kTabs = R"({"objects": [
  {"name": "Probe", "components": [{"type": "ClickProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "ToggleGroup"}], "children": [
    {"name": "T0", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Toggle", "isOn": true, "group": {"ref": "Canvas"}, "graphic": {"ref": "Canvas/T0/Check"},
       "onValueChanged": [{"target": {"ref": "Probe"}, "op": "Flag"}]}],
     "children": [{"name": "Check"}]},
    {"name": "T1", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Toggle", "group": {"ref": "Canvas"}, "graphic": {"ref": "Canvas/T1/Check"}}],
     "children": [{"name": "Check", "active": false}]}
  ]}
]})";

TEST_F(UIFixture, ToggleGroupKeepsOneOnAndReportsChanges) {
  load(kTabs);
  auto* t0 = comp<sb::Toggle>("Canvas/T0");
  auto* t1 = comp<sb::Toggle>("Canvas/T1");
  auto* probe = comp<ClickProbe>("Probe");
  std::vector<bool> seen;
  t1->addListener([&](bool on) { seen.push_back(on); });
  click(at(540, 960));  // T1
  EXPECT_TRUE(t1->isOn);
  EXPECT_FALSE(t0->isOn);
  EXPECT_EQ(seen, std::vector<bool>{true});
  // T0 was not clicked: the group turned it off when T1 came on, and that change is reported too.
  // Its handler has no args in the data, so Flag gets the state as text.
  EXPECT_EQ(probe->lastText, "false") << "the data handler got the new state";
  EXPECT_FALSE(te->find("Canvas/T0/Check", true)->activeSelf());
  EXPECT_TRUE(te->find("Canvas/T1/Check", true)->activeSelf());
  click(at(540, 960));  // clicking the one that is on changes nothing
  EXPECT_TRUE(t1->isOn);
  EXPECT_EQ(seen.size(), 1u);
  // Without this the group refuses to go down to none on, as the click above showed; with it the
  // same click turns T1 off.
  comp<sb::ToggleGroup>("Canvas")->allowSwitchOff = true;
  click(at(540, 960));
  EXPECT_FALSE(t1->isOn);
  t0->setIsOn(true);
  EXPECT_EQ(probe->lastText, "true");
}

TEST_F(UIFixture, SliderValueFromCodeAndFromDragging) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [1000, 40]}, {"type": "Slider", "fillRect": {"ref": "Canvas/Bar/Fill"}}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}
  ]}]})");
  auto* bar = comp<sb::Slider>("Canvas/Bar");
  auto* fill = comp<sb::RectTransform>("Canvas/Bar/Fill");
  // Set directly, the field reaches the fill on the next frame, so a step is needed: the right
  // anchor goes to 0.33 and the fill is 0.33 * 1000 = 330 wide.
  bar->value = 0.33f;
  te->step(0.016f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.33f);
  EXPECT_NEAR(fill->rectSize().x, 330, 0.01);
  bar->setValue(2);
  EXPECT_FLOAT_EQ(bar->value, 1) << "clamped";
  // Display bars ignore the pointer; an interactive one follows it.
  input->dispatch(*te, {sb::PointerInput::Down, 0, at(290, 960)});
  input->dispatch(*te, {sb::PointerInput::Up, 0, at(290, 960)});
  EXPECT_FLOAT_EQ(bar->value, 1);
  bar->interactable = true;
  // The bar is 1000 wide around x 540, so it runs from 40 to 1040: 290 gives 250 / 1000 = 0.25
  // from the press alone, and 790 gives 0.75.
  input->dispatch(*te, {sb::PointerInput::Down, 0, at(290, 960)});
  EXPECT_NEAR(bar->value, 0.25f, 1e-4);
  input->dispatch(*te, {sb::PointerInput::Move, 0, at(790, 960)});
  EXPECT_NEAR(bar->value, 0.75f, 1e-4);
  input->dispatch(*te, {sb::PointerInput::Up, 0, at(790, 960)});
}

TEST_F(UIFixture, DropdownOpensChoosesAndReportsChanges) {
  load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "ClickProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sort", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [400, 90]}, {"type": "Image"},
        {"type": "Dropdown", "options": ["等级", "部位", "品质"], "captionText": {"ref": "Canvas/Sort/Label"},
         "onValueChanged": [{"target": {"ref": "Probe"}, "op": "HitWith"}]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
    ]}]})");
  auto* dd = comp<sb::Dropdown>("Canvas/Sort");
  auto* probe = comp<ClickProbe>("Probe");
  EXPECT_EQ(comp<sb::Text>("Canvas/Sort/Label")->text, "等级");
  // The selector is centred at 960 + 500 = 1460 and 90 high, so its lower edge is 1460 - 45 =
  // 1415. The third row's centre is 1415 - 180 - 45 = 1190.
  click(at(540, 1460));
  ASSERT_TRUE(dd->expanded());
  // The list opens below the selector, one row of 90 per option: the third row centre.
  click(at(540, 1415 - 90 * 2 - 45));
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(probe->lastArg, 2);
  EXPECT_EQ(comp<sb::Text>("Canvas/Sort/Label")->text, "品质");
  // Choosing the same option again reports nothing; a press outside the list closes it.
  click(at(540, 1460));
  click(at(540, 1415 - 90 * 2 - 45));
  EXPECT_EQ(probe->clicks, 1);
  click(at(540, 1460));
  click(at(100, 100));
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
}

// Surface comes first and fills the canvas, so the later siblings lie over it. Pause hangs in the
// upper right corner, x 930 to 1080 and y 1770 to 1920; Level lies in the middle, x 390 to 690 and
// y 910 to 1010.
const char* kBattleInput = R"({"objects": [
  {"name": "Probe", "components": [{"type": "ClickProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Surface", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "DragSurface"}]},
    {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "op": "Hit"}]}]},
    {"name": "Level", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Text", "text": "0"}]}
  ]}]})";

TEST_F(UIFixture, DragsGoToTheSurfaceWithScreenPositions) {
  load(kBattleInput);
  auto* surface = comp<sb::DragSurface>("Canvas/Surface");
  std::vector<std::string> seen;
  surface->onPointerDown([&](sb::Vec2) { seen.push_back("down"); });
  surface->onBeginDrag([&](sb::Vec2 p) { seen.push_back("begin " + std::to_string(int(p.y))); });
  surface->onDrag([&](sb::Vec2 p) { seen.push_back("drag " + std::to_string(int(p.y))); });
  surface->onEndDrag([&](sb::Vec2) { seen.push_back("end"); });
  // Over the label too: labels let the pointer through.
  sb::dragPointer(*te, {540, 960}, {540, 860}, 2);
  // dragPointer takes y down and the handlers get y up: of the two moves, 910 becomes 1920 - 910 =
  // 1010 and 860 becomes 1060. The first move gives both a begin and a drag at the same point.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin 1010", "drag 1010", "drag 1060", "end"}));
  EXPECT_EQ(comp<ClickProbe>("Probe")->clicks, 0);
}

TEST_F(UIFixture, AutomationPressGoesThroughTheRouting) {
  load(kBattleInput);
  std::string err;
  EXPECT_TRUE(sb::pressWidget(*te, *te->find("Canvas/Pause"), &err)) << err;
  EXPECT_EQ(comp<ClickProbe>("Probe")->clicks, 1);
  EXPECT_FALSE(sb::pressWidget(*te, *te->find("Canvas/Level"), &err));
  EXPECT_NE(err.find("not a button"), std::string::npos) << err;
  // Something drawn over the button takes the press.
  sb::GameObject* cover = te->createObject("Cover", te->find("Canvas"));
  // Last among the canvas's children and stretched over it, Cover is on top at Pause's place. Its
  // Image takes the pointer where a label would let it through; pressWidget then fails with the
  // name of what is in the way, and Pause's handler does not run.
  cover->addComponent<sb::RectTransform>()->stretch();
  cover->addComponent<sb::Image>();
  EXPECT_FALSE(sb::pressWidget(*te, *te->find("Canvas/Pause"), &err));
  EXPECT_NE(err.find("covered by Canvas/Cover"), std::string::npos) << err;
  EXPECT_EQ(comp<ClickProbe>("Probe")->clicks, 1);
}

TEST_F(UIFixture, BackKeyAndFocusHandlersStopWithTheirOwner) {
  load(kBattleInput);
  auto* owner = comp<ClickProbe>("Probe");
  int back = 0, lost = 0;
  input->onBack(owner, [&] { ++back; });
  input->onFocusLost(owner, [&] { ++lost; });
  // Queued events are handled in the next step. backPressed holds for that frame alone, as the
  // second step shows.
  input->queueBack();
  input->queueFocus(false);
  te->step(0.016f);
  EXPECT_TRUE(input->backPressed());
  te->step(0.016f);
  EXPECT_FALSE(input->backPressed());
  EXPECT_EQ(back, 1);
  EXPECT_EQ(lost, 1);
  // The step lets the destruction take effect before new events are queued, so they arrive with
  // the owner gone.
  te->destroy(te->find("Probe"));
  te->step(0.016f);
  // Focus comes back first so that the loss after it is a real change; without it, the unchanged
  // count could just mean that a second loss in a row was ignored.
  input->queueFocus(true);
  input->queueFocus(false);
  input->queueBack();
  te->step(0.016f);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(lost, 1);
}

}  // namespace
