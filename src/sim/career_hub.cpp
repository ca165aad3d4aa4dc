#include "sim/career_hub.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "platform/engine.h"
#include "platform/host/host_desktop.h"
#include "screens/box_ui.h"
#include "screens/main_hub.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"
#include "state/purchase.h"
#include "state/time_helper.h"

namespace sim {

namespace {

constexpr float kHubFrame = 1.0f / 60;
// Frames a stand-in video may take from the request to its reward (countdown, close, callback).
constexpr int kVideoFrames =
    static_cast<int>((sb::DesktopHost::kVideoSeconds + sb::DesktopHost::kAutoCloseSeconds + 1) * 60);

// Steps the hub while a video the ad manager showed plays; true once `rewarded` holds. The
// modelled clock moves by the video's length when one was shown.
template <class Done>
bool watchVideo(sb::Engine& engine, CareerClock& clock, const HubVisitOptions& o, HubBooks& books, Done rewarded) {
  const ADManager* ads = ADManager::Instance;
  if (!ads) return false;
  engine.step(kHubFrame);  // the host shows the video; its answers arrive from the next frame on
  const bool shown = ads->videoPending();
  // The frame limit keeps a video that never finishes from holding up the career; the visit then
  // goes on with whatever `rewarded` reports.
  for (int i = 0; i < kVideoFrames && ads->videoPending(); ++i) engine.step(kHubFrame);
  engine.step(kHubFrame);  // the reward's call lands
  if (shown) {
    clock.advance(o.adSeconds);
    books.videoSeconds += o.adSeconds;
  }
  const bool ok = rewarded();
  // Counted also when no video was shown at all: what matters is that the reward did not come.
  if (!ok) ++books.missedVideos;
  return ok;
}

// The worn item whose next level is cheapest, and that price (nullopt: nothing to upgrade).
std::optional<std::pair<int, int>> cheapestUpgrade(const GameManager& gm) {
  std::optional<std::pair<int, int>> best;
  for (int id : gm.myEquipedList) {
    const Equip* item = equip::findOwned(gm, id);
    if (!item || item->Level >= equip::levelCap(item->Quality)) continue;
    const std::optional<int> price = equip::upgradePrice(gm, item->Level);
    // The strict comparison leaves a tie with the earlier slot: prices 300, 200, 200 pick the
    // second.
    if (price && (!best || *price < best->second)) best = std::make_pair(id, *price);
  }
  return best;
}

}  // namespace

void spendGold(GameManager& gm, HubBooks& books) {
  while (true) {
    const bool talentLeft =
        gm.IntensifyLevel >= 0 && static_cast<size_t>(gm.IntensifyLevel) < gm.intensifyItemDatas.size();
    const int talentPrice = talentLeft ? gm.intensifyItemDatas[static_cast<size_t>(gm.IntensifyLevel)].price : 0;
    const auto upgrade = cheapestUpgrade(gm);
    // The cheaper buy first (the talent step when they cost the same).
    if (talentLeft && (!upgrade || talentPrice <= upgrade->second)) {
      if (talentPrice > gm.GoldCount) return;
      if (!purchases::talentStep().Buy(gm).ok) return;
      ++books.talents;
      continue;
    }
    if (!upgrade || upgrade->second > gm.GoldCount) return;
    if (!equip::upgradeItem(gm, upgrade->first).ok) return;
    ++books.upgrades;
  }
}

namespace {

void takeChest(sb::Engine& engine, CareerClock& clock, const HubVisitOptions& o, HubBooks& books, Main& hub) {
  GameManager& gm = *GameManager::Instance;
  if (!hub.isCanOpenBox && o.watchAds) {
    hub.OpenBox();  // still filling: the press offers the skip video
    if (watchVideo(engine, clock, o, books, [&] {
          engine.step(kHubFrame);
          return hub.isCanOpenBox;
        }))
      ++books.skipVideos;
  }
  if (!hub.isCanOpenBox) return;
  hub.OpenBox();
  engine.step(kHubFrame);
  BoxUI* box = engine.findObjectOfType<BoxUI>();
  if (!box) return;
  // Taken before either way of emptying the chest, so that the growth of the list is what the
  // chest gave: 12 items before and 14 after count as 2.
  const size_t before = gm.myEquipDatas.size();
  const sb::Ref<BoxUI> open(box);
  bool taken = false;
  if (o.watchAds) {
    box->AdGet();
    // The panel going away is the sign that the doubled reward was given. If it is still there,
    // the plain Get below empties the chest, so a failed video does not lose it.
    taken = watchVideo(engine, clock, o, books, [&] { return !open.get(); });
    if (taken) ++books.doubleVideos;
  }
  if (!taken)
    if (BoxUI* still = open.get()) still->Get();
  engine.step(kHubFrame);
  ++books.chests;
  books.chestItems += static_cast<int>(gm.myEquipDatas.size() - before);
}

}  // namespace

void CareerClock::set() const { TimeHelper::SetClockOverride(now * 1000); }

void CareerClock::advance(double seconds) {
  // The fraction of a second is dropped on each call: advancing by 93.7 moves the clock by 93.
  now += static_cast<int64_t>(seconds);
  set();
}

int wearBest(GameManager& gm) {
  int changes = 0;
  // Loops over a copy, so equipping may change the owned list without disturbing the loop.
  for (const Equip& item : std::vector<Equip>(gm.myEquipDatas)) {
    // Types 1 to 4 map to slots 0 to 3; a type of 0 wraps to a huge index and is skipped by the
    // bounds check.
    const size_t slot = static_cast<size_t>(item.Type - 1);
    if (slot >= gm.myEquipedList.size() || equip::isWorn(gm, item.ID)) continue;
    const Equip* worn = equip::findOwned(gm, gm.myEquipedList[slot]);
    if (!worn || item.Quality > worn->Quality || (item.Quality == worn->Quality && item.Level > worn->Level))
      changes += equip::equipItem(gm, item.ID);
  }
  return changes;
}

int mergeWhatCan(GameManager& gm) {
  int merges = 0;
  for (bool again = true; again;) {
    // The groups are rebuilt after every merge, as their IDs are then out of date and the new item
    // may complete a group one quality up. With four to a merge, 16 alike can become four and then
    // one: five merges.
    again = false;
    std::map<std::pair<int, int>, std::vector<int>> groups;  // (template, quality) -> IDs
    for (const Equip& item : gm.myEquipDatas) groups[{item.EquipID, item.Quality}].push_back(item.ID);
    for (auto& [key, ids] : groups) {
      if (ids.size() < equip::kMergeCount) continue;
      std::stable_partition(ids.begin(), ids.end(), [&](int id) { return equip::isWorn(gm, id); });
      std::array<int, equip::kMergeCount> pick{};
      std::copy_n(ids.begin(), equip::kMergeCount, pick.begin());
      if (equip::mergeItems(gm, pick).ok) {
        ++merges;
        again = true;
        break;
      }
    }
  }
  return merges;
}

void visitHub(sb::Engine& engine, CareerClock& clock, const HubVisitOptions& o, HubBooks& books) {
  GameManager& gm = *GameManager::Instance;
  // Merging comes first so that a merged item can be worn, and wearing comes before spending
  // because equipment levels are bought for worn items. The round is repeated after the chest,
  // which may bring items as well as gold.
  books.merges += mergeWhatCan(gm);
  wearBest(gm);
  spendGold(gm, books);
  if (Main* hub = engine.findObjectOfType<Main>()) {
    takeChest(engine, clock, o, books, *hub);
    books.merges += mergeWhatCan(gm);
    wearBest(gm);
    spendGold(gm, books);  // the chest's gold
  }
}

}  // namespace sim
