/*
 * Runs the choice of a new skill level. Init fills the strips of owned skills, then either shows
 * the gold button or deals cards through drawCards; a card's button goes through
 * EventItem::OnSelect to Select, which levels the ship up and closes the panel. The flags open_
 * and armed_ guard Select and OnGold, and closePanel undoes the battle's pause. The full candidate
 * list stays in data, so DoRefresh can deal again from it.
 */
#include "battle/hud/event_ui.h"

#include <algorithm>
#include <ctime>

#include "ads/ad_requests.h"
#include "battle/core/port.h"
#include "battle/hud/pointer_state.h"
#include "battle/hud/skill_icons.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "shared_ui/screen_fit.h"
#include "state/game_manager.h"
#include "state/time_helper.h"

template <class T>
void EventItem::reflect(T& t) {
  t.field("des", &EventItem::des)
      .field("icon", &EventItem::icon)
      .field("icon1", &EventItem::icon1)
      .field("atk", &EventItem::atk)
      .field("def", &EventItem::def)
      .field("select", &EventItem::select)
      .field("starList", &EventItem::starList)
      .field("star", &EventItem::star)
      .field("assistIcon", &EventItem::assistIcon)
      .field("parent", &EventItem::parent)
      .field("id", &EventItem::id)
      .field("type", &EventItem::skillType)
      .op("OnSelect", &EventItem::OnSelect);
}
SB_DEFINE_COMPONENT(EventItem)

template <class T>
void EventUI::reflect(T& t) {
  t.field("refresh", &EventUI::refresh)
      .field("itemlist", &EventUI::itemlist)
      .field("atklist", &EventUI::atklist)
      .field("atkStarlist1", &EventUI::atkStarlist1)
      .field("atkStarlist2", &EventUI::atkStarlist2)
      .field("atkStarlist3", &EventUI::atkStarlist3)
      .field("atkStarlist4", &EventUI::atkStarlist4)
      .field("deflist", &EventUI::deflist)
      .field("defStarlist1", &EventUI::defStarlist1)
      .field("defStarlist2", &EventUI::defStarlist2)
      .field("defStarlist3", &EventUI::defStarlist3)
      .field("defStarlist4", &EventUI::defStarlist4)
      .field("gold", &EventUI::gold)
      .field("item", &EventUI::item)
      .field("myplayer", &EventUI::myplayer)
      .field("data", &EventUI::data)
      .field("scaleObj", &EventUI::scaleObj)
      // Tools: the candidate skill numbers; none is no list at all.
      .op("Init", [](EventUI& panel, std::vector<int> list) { panel.Init(list.empty() ? nullptr : &list); })
      .op("Refresh", &EventUI::Refresh)
      .op("DoRefresh", &EventUI::DoRefresh)
      .op("Select", &EventUI::Select)
      .op("OnGold", &EventUI::OnGold);
}
SB_DEFINE_COMPONENT(EventUI)

namespace {

// The device's local clock in whole seconds counted from 1970-01-01 00:00 on that clock.
int64_t localClockSeconds() {
  std::time_t now = static_cast<std::time_t>(TimeHelper::ClientNowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // timegm reads the local calendar time as if it were UTC, which adds the zone offset: at UTC+8,
  // an instant of 0 becomes 28800.
  return static_cast<int64_t>(timegm(&local));
}

constexpr int64_t kRefreshFrom = 1761293485;  // 2025-10-24 08:11:25 on the local clock

// The ship's level of a skill number, -1 for a number that names no skill of the ship.
int levelOf(const Player& ship, int skill) {
  // Numbers above 100 index the equip list, the others the buttle list, both counted from 1: 103
  // reads equipLevellist[2], 3 reads buttleLevellist[2]. 0 gives index -1 and so returns -1.
  const std::vector<int>& levels = skill > 100 ? ship.equipLevellist : ship.buttleLevellist;
  const int at = skill > 100 ? skill - 101 : skill - 1;
  return at >= 0 && at < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(at)] : -1;
}

void showPart(sb::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

template <class W>
void showPart(const sb::Ref<W>& w, bool on) {
  if (W* c = w.get()) c->gameObject().setActive(on);
}

}  // namespace

// ---- EventItem ------------------------------------------------------------------------------

void EventItem::Start() {
  if (sb::Button* b = select.get()) {
    // The listener keeps a checked reference instead of a raw pointer, so a press after the card
    // is gone does nothing.
    sb::Ref<EventItem> self(this);
    b->addListener([self] {
      if (EventItem* card = self.get()) card->OnSelect();
    });
  }
}

void EventItem::Init(EventUI* panel, const SkillData& skill) {
  parent = panel;
  id = skill.ID;
  skillType = skill.Type;
  const bool attack = skill.Type == 1;
  // The level passed is the one the card offers, not the one the ship has now.
  const sb::SpriteRef picture = skillIcon(skillIconNumber(skill.ID, skill.Level, attack));
  if (attack) {
    if (icon) icon->sprite = picture;
  } else if (icon1) {
    icon1->sprite = picture;
  }
  // Passive skills have no partner: their card shows no partner icon instead of a missing one.
  if (sb::Image* a = assistIcon.get()) {
    a->sprite = skill.AssistID > 0 ? skillIcon(skill.AssistID) : sb::SpriteRef{};
    a->gameObject().setActive(skill.AssistID > 0);
  }
  // An attack card offering level 5 hides its star row; the panel's attack strip likewise lights
  // no stars at level 5.
  showPart(star.get(), (attack && skill.Level < 5) || skill.Type == 2);
  showStars(starList, skill.Level);
  showPart(atk.get(), attack);
  showPart(def.get(), skill.Type == 2);
  if (des) des->text = skill.Des;
}

void EventItem::OnSelect() {
  if (EventUI* panel = parent.get()) panel->Select(id, skillType);
}

// ---- EventUI --------------------------------------------------------------------------------

void EventUI::Start() {
  applyScreenFit(scaleObj);
  sb::Ref<EventUI> self(this);
  if (sb::Button* b = refresh.get())
    b->addListener([self] {
      if (EventUI* p = self.get()) p->Refresh();
    });
  if (sb::Button* b = gold.get())
    b->addListener([self] {
      if (EventUI* p = self.get()) p->OnGold();
    });
  // Init sets this button's visibility too, from the size of the candidate list.
  showPart(refresh, localClockSeconds() > kRefreshFrom);
}

void EventUI::Update() {
  // A press that was held when the panel opened must be let go before a card can be chosen.
  if (!armed_ && !pointerHeld()) armed_ = true;
}

void EventUI::Init(const std::vector<int>* list) {
  if (!myplayer) myplayer = engine().findObjectOfType<Player>();
  const Player* ship = myplayer.get();
  open_ = true;
  // With the pointer already down the panel starts unarmed, and Update arms it at the first frame
  // without a press.
  armed_ = !pointerHeld();

  // Gathers the separate star lists so that slot i can find its stars by index; slots past the
  // fourth get none.
  atkStar = {atkStarlist1, atkStarlist2, atkStarlist3, atkStarlist4};
  defStar = {defStarlist1, defStarlist2, defStarlist3, defStarlist4};

  for (size_t i = 0; i < atklist.size(); ++i) {
    const std::vector<sb::ObjRef>* stars = i < atkStar.size() ? &atkStar[i] : nullptr;
    if (ship && i < ship->atklist.size()) {
      const int n = ship->atklist[i];
      const int lv = std::max(0, levelOf(*ship, n));  // a number outside the list reads as level 0
      // Level 5 is shown by the icon alone, so its stars are cleared.
      if (stars) showStars(*stars, lv != 5 ? lv : 0);
      if (sb::Image* img = atklist[i].get()) img->sprite = skillIcon(skillIconNumber(n, lv, true));
      showPart(atklist[i], true);
    } else {
      if (stars) showStars(*stars, 0);
      showPart(atklist[i], false);
    }
  }
  for (size_t j = 0; j < deflist.size(); ++j) {
    const std::vector<sb::ObjRef>* stars = j < defStar.size() ? &defStar[j] : nullptr;
    if (ship && j < ship->deflist.size()) {
      const int n = ship->deflist[j];
      if (stars) showStars(*stars, std::max(0, levelOf(*ship, n)));
      if (sb::Image* img = deflist[j].get()) img->sprite = skillIcon(n);
      showPart(deflist[j], true);
    } else {
      if (stars) showStars(*stars, 0);
      showPart(deflist[j], false);
    }
  }

  // With nothing to offer, data is emptied and gold is the only button left; drawCards is not
  // reached.
  if (!list || list->empty()) {
    data.clear();
    showPart(item.get(), false);
    showPart(gold, true);
    showPart(refresh, false);
    return;
  }
  showPart(item.get(), true);
  showPart(gold, false);
  // With four candidates or fewer all of them are drawn at once, so a new deal would have nothing
  // else to offer.
  showPart(refresh, list->size() > 4);
  data = *list;
  // drawCards removes what it draws, so it works on a copy and data stays whole.
  std::vector<int> pool = *list;
  drawCards(pool);
}

void EventUI::drawCards(std::vector<int>& pool) {
  const Player* ship = myplayer.get();
  const GameManager* gm = GameManager::Instance;
  cards_.clear();
  // Fixed before the loop, because the pool shrinks while drawing: 6 candidates give 4 draws, 3
  // give 3.
  const size_t draws = std::min<size_t>(pool.size(), 4);
  for (size_t k = 0; k < draws; ++k) {
    const int at = engine().random().range(0, static_cast<int>(pool.size()));
    const int skill = pool[static_cast<size_t>(at)];
    // Drawn without replacement, so a number comes up twice only if the list holds it twice.
    pool.erase(pool.begin() + at);
    const int lv = ship ? levelOf(*ship, skill) : 0;
    if (!gm || lv < 0) continue;  // not a skill number of the ship: no card
    // The card shows the row one level above the ship's: at level 2 it takes the level 3 row. A
    // skill without such a row uses up its draw but yields no card. The stored pointers lead into
    // skillDatas, so they hold only while that table is not rebuilt.
    for (const SkillData& row : gm->skillDatas)
      if (row.ID == skill && row.Level == lv + 1) cards_.push_back(&row);
  }
  for (size_t k = 0; k < itemlist.size(); ++k) {
    EventItem* card = itemlist[k].get();
    if (!card) continue;
    if (k < cards_.size()) {
      card->Init(this, *cards_[k]);
      card->gameObject().setActive(true);
    } else {
      // Slots without a row are hidden, so no card of an earlier deal stays selectable.
      card->gameObject().setActive(false);
    }
  }
}

// Only asks for the ad; the new deal itself is DoRefresh.
void EventUI::Refresh() { requestRefreshAd(*this); }

void EventUI::DoRefresh() {
  // A call that arrives after the panel has closed must not deal cards again.
  if (!open_) return;
  std::vector<int> pool = data;
  drawCards(pool);
  // Offered again only if four cards came out and undrawn numbers remain: 5 candidates leave 1 in
  // the pool, so it stays; 4 leave none.
  showPart(refresh, cards_.size() > 3 && !pool.empty());
}

void EventUI::Select(int skill, int skillType) {
  // Closing clears open_, so a second press cannot level up twice for one panel.
  if (!open_ || !armed_) return;
  if (Player* ship = myplayer.get()) {
    if (skillType == 1)
      ship->ATKLevelUp(skill);
    else
      ship->DefLevelUp(skill);
  }
  // The level is applied before closing, so ChoiceClosed already finds the ship with its new skill
  // level.
  closePanel();
  if (UI_plane* hud = engine().findObjectOfType<UI_plane>()) {
    if (hud->audioSource) hud->audioSource->UnPause();
  }
  try {
    engine().instantiate("BOX/upgradeVoice", {0, 0, 0});
  } catch (const std::exception& e) {
    sb::log(std::string("level-up: ") + e.what());  // a missing sound never blocks the battle
  }
}

void EventUI::OnGold() {
  // Same guard as Select, so the gold is paid once per opening.
  if (!open_ || !armed_) return;
  if (UI_plane* hud = engine().findObjectOfType<UI_plane>()) hud->GetGoldCount += 100;
  closePanel();
}

void EventUI::Dismiss() {
  if (open_) closePanel();
}

// Shared end of Select, OnGold and Dismiss. open_ drops first, which makes later calls to them
// return early; time, isBreaking and spawning are restored before the ship is told through
// ChoiceClosed.
void EventUI::closePanel() {
  open_ = false;
  gameObject().setActive(false);
  engine().time().timeScale = 1;
  if (Player* ship = myplayer.get()) ship->isBreaking = false;
  battle_port::setCanGenerate(engine(), true);
  if (Player* ship = myplayer.get()) ship->ChoiceClosed();
}

bool EventUI::pointerHeld() const { return pointerIsDown(engine()); }
