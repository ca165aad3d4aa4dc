/*
 * Runs the hub screen: Start picks the first uncleared level, draws the page and attaches the
 * button listeners, and after that Update advances the energy and chest clocks and then redraws
 * the counters. Buttons and tabs lead to the level, battle, page and ad-offer methods. Gold,
 * energy and progress live in the shared GameManager. Spending and clock changes go through a
 * Purchase, so that a payment and its side effects are saved together. The shown... members
 * remember what is on screen, which lets the per-frame redraws skip unchanged texts.
 */
#include "screens/main_hub.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_requests.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/ad_get_ui.h"
#include "screens/box_ui.h"
#include "screens/intensify.h"
#include "shared_ui/screen_fit.h"
#include "shared_ui/settings_ui.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"
#include "state/hub_clock.h"
#include "state/purchase.h"
#include "state/ship_stats.h"
#include "state/time_helper.h"

template <class T>
void Main::reflect(T& t) {
  // Operations can be called by these strings, as OpenEquip does with "Refresh" on the equipment
  // page, so renaming a method must not change its string without also changing the callers that
  // use it.
  t.field("goldValue", &Main::goldValue)
      .field("engryValue", &Main::engryValue)
      .field("addgold", &Main::addgold)
      .field("addengry", &Main::addengry)
      .field("zuo", &Main::zuo)
      .field("you", &Main::you)
      .field("levelIcon", &Main::levelIcon)
      .field("level", &Main::level)
      .field("play", &Main::play)
      .field("pagelist", &Main::pagelist)
      .field("boxTime", &Main::boxTime)
      .field("engryTime", &Main::engryTime)
      .field("boxBtn", &Main::boxBtn)
      .field("BoxNormal", &Main::BoxNormal)
      .field("BoxOpen", &Main::BoxOpen)
      .field("jiantou", &Main::jiantou)
      .field("Equip_", &Main::Equip_)
      .field("Fight", &Main::Fight)
      .field("Intensify_", &Main::Intensify_)
      .field("scaleObj", &Main::scaleObj)
      .field("atkValue", &Main::atkValue)
      .field("defValue", &Main::defValue)
      .field("hpValue", &Main::hpValue)
      .field("settings", &Main::settings)
      .field("selectLevel", &Main::selectLevel)
      .field("isCanOpenBox", &Main::isCanOpenBox)
      .field("AdGoldCount", &Main::AdGoldCount)
      .field("goldCount", &Main::goldCount)
      .field("equip", &Main::equip)
      .field("pageIndex", &Main::pageIndex)
      .op("SelectLevel", &Main::SelectLevel)
      .op("Play", &Main::Play)
      .op("OpenPage", &Main::OpenPage)
      .op("OpenFight", &Main::OpenFight)
      .op("OpenEquip", &Main::OpenEquip)
      .op("OpenIntensify", &Main::OpenIntensify)
      .op("OpenBox", &Main::OpenBox)
      .op("Refresh", &Main::Refresh)
      .op("RefreshBox", &Main::RefreshBox)
      .op("Message", &Main::Message)
      .op("RefreshAdGet", &Main::RefreshAdGet)
      .op("RefreshZuoYou", &Main::RefreshZuoYou)
      .op("RefreshEngryTime", &Main::RefreshEngryTime)
      .op("RefreshTime", &Main::RefreshTime)
      .op("OpenAdGold", &Main::OpenAdGold)
      .op("OpenAdEngry", &Main::OpenAdEngry)
      .op("RefreshStats", &Main::RefreshStats)
      .op("OpenSettings", &Main::OpenSettings);
}
SB_DEFINE_COMPONENT(Main)

namespace {

// Compares with the object's own active flag first, so repeated calls with the same value do not
// reach setActive. An unassigned reference is ignored, which lets optional parts be left out of
// the scene.
void setShown(const sb::ObjRef& o, bool on) {
  if (sb::GameObject* g = o.get())
    if (g->activeSelf() != on) g->setActive(on);
}

// The same for a reference to a component: it switches the whole game object that carries the
// component, not the component alone.
template <class W>
void setShown(const sb::Ref<W>& w, bool on) {
  if (W* c = w.get()) {
    sb::GameObject& g = c->gameObject();
    if (g.activeSelf() != on) g.setActive(on);
  }
}

template <class W>
bool shown(const sb::Ref<W>& w) {
  W* c = w.get();
  return c && c->gameObject().activeSelf();
}

// The listener keeps a Ref instead of the raw pointer and resolves it at the click, so a click
// that arrives when the hub no longer resolves does nothing.
template <class F>
void onClick(const sb::Ref<sb::Button>& b, Main* self, F fn) {
  if (sb::Button* button = b.get()) {
    sb::Ref<Main> ref(self);
    button->addListener([ref, fn] {
      if (Main* m = ref.get()) fn(*m);
    });
  }
}

}  // namespace

// A hub without a parent hosts its popups itself, so callers get a usable object either way.
sb::GameObject* Main::popupParent() const {
  sb::GameObject* p = gameObject().parent();
  return p ? p : &gameObject();
}

// With 10 levels in the table, Level 4 gives 5, and Level 10 gives 10 instead of 11. An empty
// table or no game state gives 1. The result is at least 1, which the std::clamp calls with a
// lower bound of 1 depend on.
int Main::maxSelectableLevel() const {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return 1;
  const int levels = static_cast<int>(gm->levelDatas.size());
  // Every level cleared: the last one stays playable.
  return std::max(1, std::min(gm->Level + 1, levels));
}

// ---- First frame -------------------------------------------------------------------------------

void Main::Start() {
  applyScreenFit(scaleObj);
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    sb::log("Main: no game state; the hub stays empty");
    return;
  }
  // Level counts the cleared levels, so the hub opens on the next one: Level 0 selects level 1.
  selectLevel = std::clamp(gm->Level + 1, 1, maxSelectableLevel());
  showLevel();
  Refresh();
  // A zero LastLoginTime marks a player who has not been here yet. firstVisit sets it to the
  // current time, so once that is saved the grant is not repeated.
  if (gm->LastLoginTime == 0) firstVisit();
  // The arrow points at the chest until the first one has been taken.
  setShown(jiantou, gm->BoxStartTime == 0);
  wire();
  RefreshStats();
}

void Main::firstVisit() {
  // The first equipment item, worn, and the energy clock's start: saved together.
  GameManager& gm = *GameManager::Instance;
  sb::PrefStore& prefs = engine().prefs();
  // A Purchase without a price: it is used here for its combined save, so the item, the worn slot
  // and the clock's start succeed or fail as one.
  PurchaseResult r = Purchase("first visit").apply([&prefs](GameManager& g) {
    // With an empty equipment table nothing is granted, but the clock below still starts.
    if (!g.equipDatas.empty()) {
      g.AddEquip(g.equipDatas.front());
      if (!g.myEquipDatas.empty()) {
        const Equip& item = g.myEquipDatas.back();
        // Makes sure all four slots exist before one is indexed; 0 stands for an empty slot.
        g.myEquipedList.resize(4, 0);
        // Worn in the slot of its type (slots 1..4 are the four types).
        const int slot = item.Type >= 1 && item.Type <= 4 ? item.Type - 1 : 0;
        // Type 3 goes to index 2, and a type outside 1..4 falls back to index 0. A slot that
        // already holds an item is left as it is.
        if (g.myEquipedList[slot] == 0) g.myEquipedList[slot] = item.ID;
        g.SaveEquipedData();
      }
    }
    g.LastLoginTime = TimeHelper::ClientNowSeconds();
    prefs.setInt(GameManager::kLastLoginKey, g.LastLoginTime);
  }).Buy(gm);
  if (!r.ok) sb::log("Main: the first visit could not be saved; it is tried again next time");
}

// Called once, from Start. Another call would add a second set of listeners to the same buttons.
void Main::wire() {
  onClick(addgold, this, [](Main& m) { m.OpenAdGold(); });
  onClick(addengry, this, [](Main& m) { m.OpenAdEngry(); });
  onClick(zuo, this, [](Main& m) { m.SelectLevel(-1); });
  onClick(you, this, [](Main& m) { m.SelectLevel(1); });
  onClick(play, this, [](Main& m) { m.Play(); });
  onClick(boxBtn, this, [](Main& m) { m.OpenBox(); });
  onClick(settings, this, [](Main& m) { m.OpenSettings(); });
  for (size_t i = 0; i < pagelist.size(); ++i) {
    if (sb::Toggle* tab = pagelist[i].get()) {
      sb::Ref<Main> ref(this);
      // Copied into the listener by value: pages count from 1, so the tab at index 0 opens page 1.
      const int page = static_cast<int>(i) + 1;
      // The listener also hears a tab being switched off; that case is ignored, or the tab being
      // left could open its page again.
      tab->addListener([ref, page](bool on) {
        if (Main* m = ref.get(); m && on) m->OpenPage(page);
      });
    }
  }
}

// ---- Levels ------------------------------------------------------------------------------------

void Main::showLevel() {
  if (sb::Text* t = level.get()) t->text = std::to_string(selectLevel);
  // The sprite path is built from the number: level 7 shows "LevelIcon/7".
  if (sb::Image* img = levelIcon.get()) img->sprite = sb::SpriteRef{"LevelIcon/" + std::to_string(selectLevel)};
  RefreshZuoYou();
  // Keeps the game state's choice in step with the arrows, so code outside the hub reads the same
  // level.
  if (GameManager* gm = GameManager::Instance) gm->selectLevel = selectLevel;
}

void Main::RefreshZuoYou() {
  // The arrows disappear at the ends of the range. With a single selectable level both are hidden.
  setShown(zuo, selectLevel > 1);
  setShown(you, selectLevel < maxSelectableLevel());
}

void Main::SelectLevel(int num) {
  // Only cleared levels and the first uncleared one (within the table) can be chosen.
  const int next = std::clamp(selectLevel + num, 1, maxSelectableLevel());
  // A step that hits either end changes nothing and returns. SelectLevel(0) goes on, so it can be
  // used to clamp the level again and redraw it.
  if (next == selectLevel && num != 0) return;
  selectLevel = next;
  showLevel();
}

// ---- Battle ------------------------------------------------------------------------------------

void Main::Play() {
  GameManager* gm = GameManager::Instance;
  // The scene load is not immediate, so a second press before it finishes would otherwise pay for
  // another battle.
  if (!gm || engine().sceneLoadPending()) return;  // one battle per press
  // At or above the cap no regeneration clock was running: it starts with this spending.
  const bool startClock = gm->EngryCount >= hub_clock::kEnergyCap && gm->EngryCount - kPlayCost < hub_clock::kEnergyCap;
  sb::PrefStore& prefs = engine().prefs();
  // The new clock start is part of the payment, so energy cannot be saved as spent while an old
  // start time remains and grants it straight back.
  PurchaseResult r = Purchase("battle").energy(kPlayCost).apply([startClock, &prefs](GameManager& g) {
    if (!startClock) return;
    g.LastLoginTime = TimeHelper::ClientNowSeconds();
    prefs.setInt(GameManager::kLastLoginKey, g.LastLoginTime);
  }).Buy(*gm);
  if (!r.ok) {
    sb::log(r.tip);
    // Short of energy: the hub's own energy offer opens under the tip, saying why, so the way to
    // more energy is one press away.
    if (r.tip == Purchase::kNoEnergy)
      if (AdGetUI* offer = openEnergyOffer()) offer->ShowReason(r.tip);
    if (!r.tip.empty()) TipsUI::Show(engine(), r.tip, popupParent());
    return;
  }
  clearBannerClosed(engine());
  // selectLevel is a public field that can be set from outside, so it is limited again before the
  // battle reads it.
  gm->selectLevel = std::clamp(selectLevel, 1, maxSelectableLevel());
  Refresh();
  engine().loadScene("1");
}

// ---- Pages -------------------------------------------------------------------------------------

void Main::OpenPage(int index) {
  // pageIndex starts at 0, so the first tab used opens its page whichever it is. Choosing the page
  // already open does not redraw it.
  if (index == pageIndex) return;
  pageIndex = index;
  switch (index) {
    case 3:
      OpenIntensify();
      setShown(Fight, false);
      setShown(Equip_, false);
      break;
    case 2:
      OpenEquip();
      setShown(Fight, false);
      setShown(Intensify_, false);
      break;
    case 1:
      OpenFight();
      setShown(Equip_, false);
      setShown(Intensify_, false);
      break;
    default:
      break;
  }
}

// Redraws the stats as well as the counters, since talents or equipment may have changed while
// another page was open.
void Main::OpenFight() {
  setShown(Fight, true);
  Refresh();
  RefreshStats();
}

void Main::OpenSettings() { SettingsUI::Open(engine(), popupParent()); }

void Main::RefreshStats() {
  GameManager* gm = GameManager::Instance;
  // The three labels are optional; without any of them the buff rebuild below is skipped too.
  if (!gm || !(atkValue || defValue || hpValue)) return;
  gm->RefreshBuffDic();  // the worn equipment as it is now
  const ShipStats s = shipStats(*gm);
  auto show = [](const sb::Ref<sb::Text>& label, float v, bool whole) {
    if (sb::Text* t = label.get())
      t->text = whole ? std::to_string(static_cast<long>(std::lround(v))) : sb::format("{0}", v);
  };
  // Attack and hit points are rounded to whole numbers, 12.5 becoming 13, while defence keeps its
  // fraction because its talent steps can be fractional, such as 2.5.
  show(atkValue, s.atk, true);
  show(defValue, s.def, false);
  show(hpValue, s.hp, true);
}

void Main::OpenEquip() {
  // The equipment page's own component (placed under Equip_) redraws itself from the game state
  // with its operation "Refresh".
  if (sb::GameObject* page = Equip_.get()) {
    // The component is found by its registered name and called through its operation, so this file
    // needs no header of the equipment page.
    if (const sb::TypeInfo* type = engine().registry().find("EquipUI")) {
      // A depth-first walk with its own stack, starting at the page object itself and ending at
      // the first match.
      std::vector<sb::GameObject*> stack{page};
      while (!stack.empty()) {
        sb::GameObject* o = stack.back();
        stack.pop_back();
        if (sb::Component* c = o->getComponent(*type)) {
          std::string err;
          if (!engine().callOp(*c, "Refresh", {}, nullptr, &err)) sb::log("Main: EquipUI.Refresh: " + err);
          break;
        }
        for (sb::GameObject* ch : o->children()) stack.push_back(ch);
      }
    }
  }
  // Shown after the redraw, so the page does not appear with old contents. A failed redraw is
  // logged and the page still opens.
  setShown(Equip_, true);
}

void Main::OpenIntensify() {
  if (sb::GameObject* page = Intensify_.get()) {
    if (Intensify* talents = page->getComponentInChildren<Intensify>(true)) talents->Refresh(this);
  }
  setShown(Intensify_, true);
}

// ---- Counters and clocks -----------------------------------------------------------------------

void Main::Refresh() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // The remembered values start at -1, so a balance of 0 is also written on the first call. Energy
  // above the cap is shown as it is, for example "14/12".
  if (gm->EngryCount != shownEnergy_) {
    shownEnergy_ = gm->EngryCount;
    if (sb::Text* t = engryValue.get()) t->text = std::to_string(gm->EngryCount) + "/" + std::to_string(hub_clock::kEnergyCap);
  }
  if (gm->GoldCount != shownGold_) {
    shownGold_ = gm->GoldCount;
    if (sb::Text* t = goldValue.get()) t->text = std::to_string(gm->GoldCount);
  }
}

void Main::Update() {
  if (!GameManager::Instance) return;
  // One reading of the clock serves both steps, so they work from the same second.
  const int64_t now = TimeHelper::ClientNowSeconds();
  energyStep(now);
  chestStep(now);
  // Gold and energy can change from popups and other screens over the hub: the counters follow
  // (two comparisons a frame; the texts are only rewritten when a value changed).
  Refresh();
}

void Main::RefreshEngryTime() { energyStep(TimeHelper::ClientNowSeconds()); }

// Needs an existing game state: Instance is dereferenced without a test.
void Main::energyStep(int64_t now) {
  GameManager& gm = *GameManager::Instance;
  // At or above the cap nothing regenerates and the stored time is left alone; Play sets it anew
  // when spending drops below the cap.
  if (gm.EngryCount >= hub_clock::kEnergyCap) {
    showEnergyCountdown(0);
    return;
  }
  const hub_clock::EnergyStep s = hub_clock::energyStep(gm.EngryCount, gm.LastLoginTime, now);
  // Runs each frame, so it saves only when the step moved the clock or granted energy.
  if (s.changed) {
    sb::PrefStore& prefs = engine().prefs();
    // The new clock time and the granted energy belong in one save; split, an interruption could
    // grant the same waiting time twice.
    Purchase("energy regeneration").apply([&s, &prefs](GameManager& g) {
      g.LastLoginTime = s.lastLogin;
      prefs.setInt(GameManager::kLastLoginKey, g.LastLoginTime);
      if (s.granted > 0) g.AddEngry(s.granted);
    }).Buy(gm);
    if (s.granted > 0) Refresh();
  }
  // Energy and time are read again from the game state, because the grant above may just have
  // filled it to the cap.
  showEnergyCountdown(gm.EngryCount >= hub_clock::kEnergyCap ? 0 : hub_clock::energyToFull(gm.EngryCount, gm.LastLoginTime, now));
}

void Main::showEnergyCountdown(int64_t seconds) {
  // Zero and negative times all become -1, the mark for a hidden countdown, so the comparison
  // below treats them as one state.
  const int64_t shown = seconds > 0 ? seconds : -1;
  if (shown == shownEnergySeconds_) return;
  shownEnergySeconds_ = shown;
  setShown(engryTime, shown > 0);
  if (shown > 0) {
    if (sb::Text* t = engryTime.get()) {
      hub_clock::energyCountdownText(shown, scratch_);
      t->text = scratch_;
    }
  }
}

// ---- Ad offers ---------------------------------------------------------------------------------

void Main::OpenAdGold() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // The amount is rolled once and kept, so closing and reopening the offer does not reroll it.
  // RefreshAdGet sets it back to 0, and the next opening rolls again.
  if (AdGoldCount == 0) AdGoldCount = rollGold(engine().random(), gm->boxGoldDatas, gm->Level);
  if (AdGetUI* popup = AdGetUI::Open(engine(), popupParent())) popup->Init(AdGoldCount, 0, this);
}

void Main::OpenAdEngry() { openEnergyOffer(); }

// Returns the popup so that Play can add its reason text to it; OpenAdEngry ignores the result.
// The 0 passed to Init is the gold part, the counterpart of OpenAdGold's 0 for energy.
AdGetUI* Main::openEnergyOffer() {
  AdGetUI* popup = AdGetUI::Open(engine(), popupParent());
  if (popup) popup->Init(0, kAdEnergy, this);
  return popup;
}

void Main::RefreshAdGet() {
  AdGoldCount = 0;
  Refresh();
}
