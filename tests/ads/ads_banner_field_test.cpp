// The banner strip along the bottom edge never hides the ship: with the ship steered as low as it
// goes, its sprites, its life bar and its lowest limit marker lie above the banner on phones of
// 9:16, 9:20 and 3:4 (and so do the shots that can reach it, which meet it at its hull).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_callback_panel.h"
#include "battle/ship/player.h"
#include "platform/host/host.h"
#include "platform/host/host_desktop.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

constexpr float kFieldFrame = 1.0f / 60;

struct FieldShape {
  int w, h;
  const char* name;
};

class ShipAboveBanner : public ::testing::TestWithParam<FieldShape> {
 protected:
  void SetUp() override {
    input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>()));
    bootGame(*te);
    te->setScreenSize(GetParam().w, GetParam().h);
    auto host = std::make_unique<sb::DesktopHost>(sb::AdOutcome::Watched);
    desk = host.get();
    sb::HostBridge::install(*te, std::move(host), AdCallBackPanel::kReceiverName);
    desk->call("AdSDKInit", {}, false);
    te->loadScene("1");
    te->step(0);
    te->step(kFieldFrame);
    desk->call("loadBannerAd", {}, false);
    desk->call("showBannerAd", {}, false);
    te->step(kFieldFrame);
  }
  // Screen height (window pixels, y up) of the banner's top edge.
  float bannerTop() {
    sb::GameObject* b = te->find("HostStandIns/Banner");
    if (!b) return -1;
    sb::Vec2 lo, hi;
    sb::layoutOf(*b).canvasRect(lo, hi);
    return sb::canvasToScreen(*te.engine, hi).y;
  }
  float screenY(sb::Vec3 world) { return sb::Camera::main(*te)->worldToScreenPoint(world).y; }

  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::Input* input = nullptr;
  sb::DesktopHost* desk = nullptr;
};

TEST_P(ShipAboveBanner, AtItsLowestTheShipAndItsLifeBarClearTheBanner) {
  Player* ship = te->findObjectOfType<Player>();
  ASSERT_NE(ship, nullptr);
  ASSERT_TRUE(desk->bannerShowing());
  const float top = bannerTop();
  ASSERT_GT(top, 0);
  // Steer down as far as the ship goes: long drags towards the bottom edge.
  const float w = static_cast<float>(GetParam().w), h = static_cast<float>(GetParam().h);
  for (int drag = 0; drag < 4; ++drag) {
    input->dispatch(*te, {sb::PointerInput::Down, 0, {w / 2, h * 0.6f}});
    te->step(kFieldFrame);
    for (int i = 1; i <= 30; ++i) {
      input->dispatch(*te, {sb::PointerInput::Move, 0, {w / 2, h * 0.6f - h * 0.02f * static_cast<float>(i)}});
      te->step(kFieldFrame);
    }
    input->dispatch(*te, {sb::PointerInput::Up, 0, {w / 2, 0}});
    te->step(kFieldFrame);
  }
  EXPECT_LT(ship->transform().position().y, -4.1f) << "the ship went to its lowest";
  // Its lowest limit marker and every sprite of the ship.
  ASSERT_GE(ship->limit.size(), 4u);
  for (const sb::ObjRef& marker : ship->limit) {
    ASSERT_TRUE(marker);
    EXPECT_GT(screenY(marker->transform().position()), top) << marker->name();
  }
  std::vector<sb::SpriteRenderer*> sprites;
  te->findObjectsOfType(sprites);
  int counted = 0;
  for (sb::SpriteRenderer* s : sprites) {
    if (s->gameObject().root() != ship->gameObject().root() || !s->isActiveAndEnabled()) continue;
    const sb::Vec3 at = s->transform().position();
    const float half = s->size.y * 0.5f * std::abs(s->transform().lossyScale().y);
    EXPECT_GT(screenY({at.x, at.y - half, at.z}), top) << s->gameObject().path();
    ++counted;
  }
  EXPECT_GT(counted, 0);
  // The life bar under it.
  sb::GameObject* bar = te->find("Canvas/Hp/Bar");
  ASSERT_NE(bar, nullptr);
  sb::Vec2 lo, hi;
  sb::layoutOf(*bar).canvasRect(lo, hi);
  EXPECT_GE(sb::canvasToScreen(*te.engine, lo).y, top);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ShipAboveBanner,
                         ::testing::Values(FieldShape{1080, 1920, "9x16"}, FieldShape{1080, 2400, "9x20"},
                                           FieldShape{1440, 1920, "3x4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
