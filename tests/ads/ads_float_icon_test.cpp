// The floating ad icon never crowds a button: on every screen the player meets (the hub's pages
// and popups, the battle with its pause, level-up and result panels, the plane screens) and on
// phones of 9:16, 9:20 and 3:4, every shown button and switch keeps at least 48 reference pixels
// from the icon, so a press meant for either never lands on the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_callback_panel.h"
#include "battle/hud/event_ui.h"
#include "battle/hud/ui_plane.h"
#include "platform/host/host.h"
#include "platform/host/host_desktop.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "screens/ad_get_ui.h"
#include "screens/box_ui.h"
#include "screens/equip_detail.h"
#include "screens/equip_item.h"
#include "screens/equip_merge_ui.h"
#include "screens/equip_ui.h"
#include "screens/main_hub.h"
#include "screens/ui_planeqhua.h"
#include "shared_ui/settings_ui.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

// Measured in canvas units, like the rectangles it is compared with, so it does not depend on the
// window's size.
constexpr float kClearance = 48;
constexpr float kIconFrame = 1.0f / 60;

struct IconShape {
  int w, h;
  const char* name;
};

class FloatIconClearance : public ::testing::TestWithParam<IconShape> {
 protected:
  void SetUp() override {
    te->addSystem(std::make_unique<sb::Input>());
    bootGame(*te);
    ASSERT_NE(GameManager::Instance, nullptr);
    // Set before any scene is loaded, so that each screen is laid out for the shape under test.
    te->setScreenSize(GetParam().w, GetParam().h);
    auto host = std::make_unique<sb::DesktopHost>(sb::AdOutcome::Watched);
    // The bridge owns the host after the move, and this pointer is how the tests go on calling it.
    desk = host.get();
    sb::HostBridge::install(*te, std::move(host), AdCallBackPanel::kReceiverName);
    desk->call("AdSDKInit", {}, false);
  }
  void open(const std::string& scene) {
    te->loadScene(scene);
    te->step(0);
    te->step(kIconFrame);
    desk->call("loadFloatIconAd", {}, false);
    // Delivers the host's answer to the load, after which the icon can be found and measured.
    te->step(kIconFrame);
  }
  void frame() {
    te->step(kIconFrame);
    te->step(0);
  }

  // Every shown button or switch of the game (the ad host's own stand-ins aside) closer to the
  // icon than the clearance, named with its distance, on the screen called `screen`.
  void expectClear(const std::string& screen) {
    sb::GameObject* icon = te->find("HostStandIns/FloatIcon");
    // Without the icon there is nothing to measure from, so the check stops here.
    ASSERT_NE(icon, nullptr) << screen;
    sb::Vec2 ilo, ihi;
    sb::layoutOf(*icon).canvasRect(ilo, ihi);
    std::vector<std::string> close;
    int buttons = 0;
    // A std::function, because the lambda has to call itself. It turns back at an inactive object,
    // so everything below a hidden panel is left out.
    std::function<void(sb::GameObject&)> walk = [&](sb::GameObject& o) {
      if (!o.activeInHierarchy()) return;
      if (o.getComponent<sb::Button>() || o.getComponent<sb::Toggle>()) {
        ++buttons;
        sb::Vec2 lo, hi;
        sb::layoutOf(o).canvasRect(lo, hi);
        // The gap along each axis, or 0 where the two rectangles overlap on it. A button 30 to the
        // right of the icon and 40 above it gives dx 30, dy 40 and a distance of 50, which passes.
        // One straight above at 40 fails.
        const float dx = std::max({0.0f, lo.x - ihi.x, ilo.x - hi.x});
        const float dy = std::max({0.0f, lo.y - ihi.y, ilo.y - hi.y});
        const float d = std::sqrt(dx * dx + dy * dy);
        // Exactly 48 passes. The cast drops the fraction, so 47.9 is reported as 47.
        if (d < kClearance) close.push_back(o.path() + " at " + std::to_string(static_cast<int>(d)) + " px");
      }
      for (sb::GameObject* c : o.children()) walk(*c);
    };
    for (sb::GameObject* root : te->roots())
      if (root->name() != "HostStandIns" && root->name() != "HostNativeAd") walk(*root);
    // Guards against an empty pass: a screen that failed to open would have no button too close
    // either.
    EXPECT_GT(buttons, 0) << screen << ": no buttons found";
    // Compared with an empty list rather than tested for emptiness, so that a failure prints every
    // button at fault.
    EXPECT_EQ(close, std::vector<std::string>{}) << screen;
  }

  // Removes the popups of one kind by destroying the object that carries the component, then runs
  // a frame. Without this the popup's buttons would still be counted on the next screen. The list
  // is gathered first, so nothing is destroyed during the search.
  template <class T>
  void closeAll() {
    std::vector<T*> found;
    te->findObjectsOfType(found, true);
    for (T* c : found) te->destroy(&c->gameObject());
    frame();
  }

  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::DesktopHost* desk = nullptr;
};

// Popups are opened through the hub's own methods and closed before the next one, so a failure
// names the screen it belongs to.
TEST_P(FloatIconClearance, TheHubsPagesAndPopups) {
  GameManager::Instance->Level = 3;  // both level arrows shown once the player steps back one
  open("main");
  Main* hub = te->findObjectOfType<Main>();
  ASSERT_NE(hub, nullptr);
  hub->SelectLevel(-1);
  frame();
  expectClear("hub, fight page");
  hub->OpenAdGold();
  frame();
  expectClear("gold offer");
  closeAll<AdGetUI>();
  hub->OpenSettings();
  frame();
  expectClear("settings");
  closeAll<SettingsUI>();
  hub->OpenBox();
  frame();
  expectClear("chest reward");
  closeAll<BoxUI>();
  hub->OpenPage(2);
  frame();
  expectClear("equipment page");
  EquipUI* page = te->findObjectOfType<EquipUI>();
  ASSERT_NE(page, nullptr);
  page->Merge();
  frame();
  expectClear("merge screen");
  closeAll<EquipMergeUI>();
  // The detail popup is reached by clicking a worn item, so the new game has to start with at
  // least one equipped.
  ASSERT_FALSE(page->equipedlist.empty());
  EquipItem* slot = page->equipedlist[0].get();
  ASSERT_NE(slot, nullptr);
  slot->Click();
  frame();
  // Confirms that the click opened the popup. The equipment page has buttons of its own, so
  // expectClear would not notice that the detail was absent.
  ASSERT_NE(te->findObjectOfType<EquipDetail>(), nullptr);
  expectClear("equipment detail");
  closeAll<EquipDetail>();
  hub->OpenPage(3);
  frame();
  expectClear("talent page");
}

// Follows one battle from start to result, so the order matters: settings are opened over the
// pause, closed, and the game resumed before the level-up is raised.
TEST_P(FloatIconClearance, TheBattleAndItsPanels) {
  open("1");
  UI_plane* hud = te->findObjectOfType<UI_plane>();
  ASSERT_NE(hud, nullptr);
  expectClear("battle");
  hud->stopgame();
  frame();
  expectClear("pause");
  hud->OpenSettings();
  frame();
  expectClear("settings over the pause");
  closeAll<SettingsUI>();
  hud->GOgame();
  // Passed by address below, so it is a named local that outlives the call.
  const std::vector<int> candidates{1, 2, 3, 4, 5, 6};
  hud->OpenEventUI(&candidates);
  frame();
  frame();
  expectClear("level-up");
  te->findObjectOfType<EventUI>()->OnGold();
  frame();
  hud->GameWin();
  frame();
  expectClear("result");
}

TEST_P(FloatIconClearance, ThePlaneScreens) {
  open("ChiocePlane");
  expectClear("plane select");
  open("palneqhua");
  expectClear("plane strengthen");
  UI_planeqhua* screen = te->findObjectOfType<UI_planeqhua>();
  ASSERT_NE(screen, nullptr);
  screen->qianghua(1);
  frame();
  expectClear("strengthen confirmation");
  open("MainUI");
  // Looked up after the scene is opened, as each open replaces the screen before it.
  UI_plane* hud = te->findObjectOfType<UI_plane>();
  ASSERT_NE(hud, nullptr);
  expectClear("spawner battle");
  hud->stopgame();
  frame();
  expectClear("spawner battle paused");
}

// Width to height is 0.5625, 0.45 and 0.75, so both a tall and a wide screen are covered. The
// names use "x" because gtest allows no colon in a test name.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, FloatIconClearance,
                         ::testing::Values(IconShape{1080, 1920, "9x16"}, IconShape{1080, 2400, "9x20"},
                                           IconShape{1440, 1920, "3x4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
