// The hub's chest: one fills every 1800 seconds after the last was emptied. Ready, a press rolls
// its reward once (kept until it is taken) and opens the popup "BoxUI/BoxUI"; still filling, a
// press offers a rewarded video that skips the wait.
#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "screens/box_ui.h"
#include "screens/hub_ads.h"
#include "screens/main_hub.h"
#include "state/game_manager.h"
#include "state/hub_clock.h"
#include "state/purchase.h"
#include "state/time_helper.h"

namespace {

void showObject(const sb::ObjRef& o, bool on) {
  if (sb::GameObject* g = o.get())
    if (g->activeSelf() != on) g->setActive(on);
}

}  // namespace

void Main::chestStep(int64_t now) {
  GameManager& gm = *GameManager::Instance;
  if (isCanOpenBox) return;  // ready stays ready until the chest is emptied
  if (gm.BoxStartTime == 0) {
    showChestReady();
    return;
  }
  if (gm.BoxStartTime > now) {  // a clock set backwards: the wait is one full period from now
    gm.Saving("chest clock", [&] {
      gm.BoxStartTime = now;
      engine().prefs().setInt(GameManager::kBoxStartKey, gm.BoxStartTime);
    });
  }
  const int64_t remaining = hub_clock::chestRemaining(gm.BoxStartTime, now);
  if (remaining <= 0) {
    showChestReady();
    return;
  }
  showChestCountdown(remaining);
}

void Main::RefreshTime() {
  if (!GameManager::Instance) return;
  chestStep(TimeHelper::ClientNowSeconds());
}

void Main::showChestReady() {
  isCanOpenBox = true;
  shownChestSeconds_ = -1;
  showObject(BoxNormal, false);
  showObject(BoxOpen, true);
  if (sb::Text* t = boxTime.get()) t->text = "可领取";
}

void Main::showChestCountdown(int64_t seconds) {
  if (seconds == shownChestSeconds_) return;
  if (shownChestSeconds_ < 0) {
    showObject(BoxNormal, true);
    showObject(BoxOpen, false);
  }
  shownChestSeconds_ = seconds;
  if (sb::Text* t = boxTime.get()) {
    hub_clock::chestCountdownText(seconds, scratch_);
    t->text = scratch_;
  }
}

void Main::OpenBox() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (!isCanOpenBox) {
    requestRewardedAd(HubReward::boxTime, *this);
    return;
  }
  if (goldCount == 0) {  // rolled once, kept until the chest is emptied
    ChestRoll roll = rollChest(engine().random(), gm->boxGoldDatas, gm->equipDatas, gm->Level);
    goldCount = roll.gold;
    equip = std::move(roll.equip);
  }
  if (BoxUI* popup = BoxUI::Open(engine(), popupParent()))
    popup->Init(goldCount, hasBoxEquip() ? &equip : nullptr, this);
}

void Main::RefreshBox() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  Purchase("chest restart").apply([this](GameManager& g) { emptyChest(g); }).Buy(*gm);
  showChestEmptied();
}

void Main::emptyChest(GameManager& gm) {
  gm.Saving("chest restart", [&] {
    gm.BoxStartTime = TimeHelper::ClientNowSeconds();
    engine().prefs().setInt(GameManager::kBoxStartKey, gm.BoxStartTime);
  });
}

void Main::showChestEmptied() {
  showObject(jiantou, false);
  equip = Equip{};
  goldCount = 0;
  isCanOpenBox = false;
  shownChestSeconds_ = -1;
  if (GameManager::Instance) chestStep(TimeHelper::ClientNowSeconds());
  Refresh();
}

void Main::Message() {
  // A watched video skips one full wait; the next step finds the chest ready.
  GameManager* gm = GameManager::Instance;
  if (!gm || isCanOpenBox || gm->BoxStartTime == 0) return;
  const int64_t now = TimeHelper::ClientNowSeconds();
  gm->Saving("chest time skip", [&] {
    gm->BoxStartTime = hub_clock::chestStart(gm->BoxStartTime, now) - hub_clock::kChestPeriod;
    engine().prefs().setInt(GameManager::kBoxStartKey, gm->BoxStartTime);
  });
  chestStep(now);
}
