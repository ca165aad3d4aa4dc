// The desktop host's stand-in ads leave the game usable: with the banner along the bottom of the
// screen, the floating icon on the right edge and, at the end of a battle or in its pause, the
// native ad on screen, every part of each button the player needs still takes a press, on phones
// of 9:16, 9:20 and 3:4. The native ad goes with the screen that asked for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_callback_panel.h"
#include "battle/hud/ui_plane.h"
#include "platform/host/host.h"
#include "platform/host/host_desktop.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/ad_get_ui.h"
#include "screens/equip_detail.h"
#include "screens/equip_merge_ui.h"
#include "screens/main_hub.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

struct Shape {
  int w, h;
  const char* name;
};

class AdsLeaveButtons : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>()));
    bootGame(*te);
    ASSERT_NE(GameManager::Instance, nullptr);
    te->setScreenSize(GetParam().w, GetParam().h);
    auto host = std::make_unique<sb::DesktopHost>(sb::AdOutcome::Watched);
    desk = host.get();
    sb::HostBridge::install(*te, std::move(host), AdCallBackPanel::kReceiverName);
    desk->call("AdSDKInit", {}, false);
  }

  void open(const std::string& scene) {
    te->loadScene(scene);
    te->step(0);
    te->step(kFrame);
  }
  // The host's answers to the game's calls, as the ad manager makes them.
  void showBanner() {
    desk->call("loadBannerAd", {}, false);
    desk->call("showBannerAd", {}, false);
    te->step(kFrame);
    ASSERT_TRUE(desk->bannerShowing());
  }
  void showFloatIcon() {
    desk->call("loadFloatIconAd", {}, false);
    te->step(kFrame);
    ASSERT_NE(te->find("HostStandIns/FloatIcon"), nullptr);
  }
  void showNative() {
    desk->call("LoadNativeExpressAd", {}, false);
    desk->call("ShowNativeExpressAd", {}, false);
    te->step(kFrame);
    ASSERT_TRUE(desk->nativeShowing());
  }

  // The points of a 5 x 3 grid across the object (inset from its edges) where a press would not
  // reach it, each named with what lies on top there.
  std::vector<std::string> coveredPoints(const std::string& path) {
    sb::GameObject* o = te->find(path);
    if (!o) return {"no shown object at " + path};
    sb::Vec2 lo, hi;
    sb::layoutOf(*o).canvasRect(lo, hi);
    std::vector<std::string> covered;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 3; ++j) {
        sb::Vec2 c{lo.x + (hi.x - lo.x) * (0.08f + 0.21f * i), lo.y + (hi.y - lo.y) * (0.12f + 0.38f * j)};
        sb::Vec2 screen = sb::canvasToScreen(*te.engine, c);
        if (input->pressTargetAt(*te, screen) == o) continue;
        sb::GameObject* hit = input->hitTest(*te, screen);
        covered.push_back("(" + std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.y)) +
                          ") under " + (hit ? hit->path() : std::string("nothing")));
      }
    }
    return covered;
  }
  void expectPressable(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) EXPECT_EQ(coveredPoints(p), std::vector<std::string>{}) << p;
  }
  // The ad's panel takes no presses away from the button, but it must not hide it either: their
  // rectangles on the screen do not meet.
  void expectApart(const std::string& ad, const std::vector<std::string>& paths) {
    auto screenRect = [&](const std::string& path, sb::Vec2& lo, sb::Vec2& hi) {
      sb::GameObject* o = te->find(path);
      if (!o) return false;
      sb::layoutOf(*o).canvasRect(lo, hi);
      lo = sb::canvasToScreen(*te.engine, lo);
      hi = sb::canvasToScreen(*te.engine, hi);
      return true;
    };
    sb::Vec2 alo, ahi;
    ASSERT_TRUE(screenRect(ad, alo, ahi)) << ad;
    for (const std::string& p : paths) {
      sb::Vec2 lo, hi;
      ASSERT_TRUE(screenRect(p, lo, hi)) << p;
      bool meet = lo.x < ahi.x && alo.x < hi.x && lo.y < ahi.y && alo.y < hi.y;
      EXPECT_FALSE(meet) << ad << " lies over " << p;
    }
  }

  // A press and release at the centre of a shown object, then a frame.
  void tap(const std::string& path) {
    sb::GameObject* o = te->find(path);
    ASSERT_NE(o, nullptr) << path;
    sb::Vec2 lo, hi;
    sb::layoutOf(*o).canvasRect(lo, hi);
    sb::Vec2 p = sb::canvasToScreen(*te.engine, (lo + hi) * 0.5f);
    input->dispatch(*te, {sb::PointerInput::Down, 0, p});
    input->dispatch(*te, {sb::PointerInput::Up, 0, p});
    te->step(kFrame);
  }
  static sb::GameObject* firstNamed(sb::GameObject* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->activeInHierarchy()) return o;
    for (sb::GameObject* c : o->children())
      if (sb::GameObject* f = firstNamed(c, name)) return f;
    return nullptr;
  }

  static constexpr float kFrame = 1.0f / 60;
  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::Input* input = nullptr;
  sb::DesktopHost* desk = nullptr;
};

TEST_P(AdsLeaveButtons, TheHubsButtonsTakePressesUnderTheBannerAndTheFloatingIcon) {
  GameManager::Instance->Level = 3;  // both level arrows shown once the player steps back one
  open("main");
  Main* hub = te->findObjectOfType<Main>();
  ASSERT_NE(hub, nullptr);
  hub->SelectLevel(-1);
  showBanner();
  showFloatIcon();
  const std::string f = "Canvas/Main/Fight/";
  expectPressable({"Canvas/Main/Tabs/EquipTab", "Canvas/Main/Tabs/FightTab", "Canvas/Main/Tabs/IntensifyTab",
                   "Canvas/Main/Gold/Add", "Canvas/Main/Engry/Add", f + "Play", f + "Box", f + "LevelPanel/Zuo",
                   f + "LevelPanel/You"});
  // The equipment page's tools and the first talent's buy button, by the right edge.
  hub->OpenPage(2);
  te->step(kFrame);
  const std::string page = "Canvas/Main/Equip_/EquipUI/";
  expectPressable({page + "Tools/Merge", page + "Tools/Sort", page + "Slots/Slot0"});
  // The merge screen and an item's detail, opened as the player opens them.
  tap(page + "Tools/Merge");
  EquipMergeUI* merging = te->findObjectOfType<EquipMergeUI>();
  ASSERT_NE(merging, nullptr);
  expectPressable({merging->close->gameObject().path()});
  merging->Close();
  te->step(kFrame);
  sb::GameObject* cell = firstNamed(te->find(page + "Grid"), "item");
  ASSERT_NE(cell, nullptr) << "the first visit's item in the grid";
  tap(cell->path());
  EquipDetail* detail = te->findObjectOfType<EquipDetail>();
  ASSERT_NE(detail, nullptr);
  expectPressable({detail->close->gameObject().path(), detail->upgrade->gameObject().path()});
  detail->Close();
  te->step(kFrame);
  hub->OpenPage(3);
  te->step(kFrame);
  sb::GameObject* buy = firstNamed(te->find("Canvas/Main/Intensify_"), "Buy");
  ASSERT_NE(buy, nullptr);
  expectPressable({buy->path()});
  hub->OpenPage(1);
  te->step(kFrame);
  // The gold offer's popup.
  hub->OpenAdGold();
  te->step(kFrame);
  AdGetUI* offer = te->findObjectOfType<AdGetUI>();
  ASSERT_NE(offer, nullptr);
  expectPressable({offer->ad->gameObject().path(), offer->close->gameObject().path()});
  expectApart("HostStandIns/Banner", {"Canvas/Main/Tabs/EquipTab", "Canvas/Main/Tabs/FightTab",
                                      "Canvas/Main/Tabs/IntensifyTab"});
  // The banner's own close button is the only thing it takes presses on.
  EXPECT_EQ(coveredPoints("HostStandIns/Banner/Close"), std::vector<std::string>{});
}

TEST_P(AdsLeaveButtons, TheResultPanelsCloseAndThePauseButtonsTakePressesUnderTheNativeAd) {
  open("1");
  UI_plane* hud = te->findObjectOfType<UI_plane>();
  ASSERT_NE(hud, nullptr);
  showBanner();
  hud->stopgame();
  showNative();
  expectPressable({"Canvas/StopgameUI/Resume", "Canvas/StopgameUI/Quit"});
  expectApart("HostNativeAd/Native", {"Canvas/StopgameUI/Resume", "Canvas/StopgameUI/Quit"});
  hud->GOgame();
  hud->GameFail();
  showNative();
  expectPressable({"Canvas/SettleMentUI/Close"});
  expectApart("HostNativeAd/Native", {"Canvas/SettleMentUI/Close", "Canvas/SettleMentUI/Panel"});
  EXPECT_EQ(coveredPoints("HostNativeAd/Native/Close"), std::vector<std::string>{});
  // Leaving the battle takes its native ad along; the banner stays.
  open("main");
  EXPECT_FALSE(desk->nativeShowing());
  EXPECT_TRUE(desk->bannerShowing());
}

// The equipment grid and the talent list fill their pages down to the tabs at every shape: a
// taller phone shows more rows, not an empty band (they used to keep their 9:16 height and float
// mid-screen on 9:20).
TEST_P(AdsLeaveButtons, TheEquipmentGridReachesDownToThePageTabs) {
  open("main");
  Main* hub = te->findObjectOfType<Main>();
  ASSERT_NE(hub, nullptr);
  hub->OpenPage(2);
  te->step(kFrame);
  sb::GameObject* grid = te->find("Canvas/Main/Equip_/EquipUI/Grid");
  sb::GameObject* tabs = te->find("Canvas/Main/Tabs");
  sb::GameObject* tools = te->find("Canvas/Main/Equip_/EquipUI/Tools/Merge");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(tools, nullptr);
  sb::Vec2 glo, ghi, tlo, thi, mlo, mhi;
  sb::layoutOf(*grid).canvasRect(glo, ghi);
  sb::layoutOf(*tabs).canvasRect(tlo, thi);
  sb::layoutOf(*tools).canvasRect(mlo, mhi);
  EXPECT_GE(glo.y - thi.y, 0) << "the grid stays above the tabs";
  EXPECT_LE(glo.y - thi.y, 40) << "and reaches down to them";
  EXPECT_LT(ghi.y, mlo.y) << "its top stays under the merge button";
  // The talent list too.
  hub->OpenPage(3);
  te->step(kFrame);
  sb::GameObject* talents = te->find("Canvas/Main/Intensify_/Panel");
  ASSERT_NE(talents, nullptr);
  sb::Vec2 plo, phi;
  sb::layoutOf(*talents).canvasRect(plo, phi);
  EXPECT_GE(plo.y - thi.y, 0) << "the talent panel stays above the tabs";
  EXPECT_LE(plo.y - thi.y, 40) << "and reaches down to them";
  hub->OpenPage(2);
  te->step(kFrame);
  // The merge screen's candidate grid likewise reaches down to its merge button, which keeps to
  // the bottom edge, clear of the banner strip.
  tap("Canvas/Main/Equip_/EquipUI/Tools/Merge");
  EquipMergeUI* merging = te->findObjectOfType<EquipMergeUI>();
  ASSERT_NE(merging, nullptr);
  sb::Vec2 clo, chi, blo, bhi;
  sb::layoutOf(merging->itemlist->gameObject()).canvasRect(clo, chi);
  sb::layoutOf(merging->merge->gameObject()).canvasRect(blo, bhi);
  const float bottom = sb::UINode::canvasRoot(*te.engine).toCanvas(sb::UINode::canvasRoot(*te.engine).rmin).y;
  EXPECT_GE(clo.y - bhi.y, 0) << "the grid stays above the merge button";
  EXPECT_LE(clo.y - bhi.y, 60) << "and reaches down to it";
  EXPECT_GE(blo.y - bottom, 110) << "the button clears the banner strip";
  EXPECT_LE(blo.y - bottom, 140) << "and keeps to the bottom edge";
}

// The pause's native ad lies over the lower battle, where the ship flies: resuming takes it away,
// also one that was still loading when the player resumed. The result panel's stays.
TEST_P(AdsLeaveButtons, ResumingFromThePauseTakesItsNativeAdAway) {
  te->prefs().setInt("version", 1);  // terms agreed; the hub never seen: the start goes to the battle
  open("loading");
  for (int i = 0; i < 200 && !te->findObjectOfType<UI_plane>(); ++i) te->step(kFrame);
  te->step(kFrame);
  UI_plane* hud = te->findObjectOfType<UI_plane>();
  ASSERT_NE(hud, nullptr) << "the start-up reaches the first battle";
  ASSERT_TRUE(desk->bannerShowing());
  hud->stopgame();
  te->step(kFrame);
  te->step(kFrame);
  ASSERT_TRUE(desk->nativeShowing());
  hud->GOgame();
  EXPECT_FALSE(desk->nativeShowing());
  // Paused and resumed before the ad loaded: it never shows.
  hud->stopgame();
  hud->GOgame();
  for (int i = 0; i < 5; ++i) te->step(kFrame);
  EXPECT_FALSE(desk->nativeShowing());
  hud->GameFail();
  te->step(kFrame);
  te->step(kFrame);
  EXPECT_TRUE(desk->nativeShowing());
  EXPECT_TRUE(desk->bannerShowing());
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, AdsLeaveButtons,
                         ::testing::Values(Shape{1080, 1920, "9x16"}, Shape{1080, 2400, "9x20"},
                                           Shape{1440, 1920, "3x4"}, Shape{540, 960, "half9x16"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
