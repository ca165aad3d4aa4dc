/*
 * Shows one owned item in a popup and lets the player equip, unequip or upgrade it. Init copies
 * the item's numbers from the opening cell and keeps its ID; later actions find the item again by
 * that ID. An action changes the game state first and reports to the cell afterwards, which makes
 * the page redraw. Deploy and Down then close the popup, while Upgrade keeps it open and redraws
 * value and price. closed_ stops further actions once closing has begun.
 */
#include "screens/equip_detail.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/widgets.h"
#include "screens/equip_item.h"
#include "screens/equip_ui.h"
#include "screens/screen_tips.h"
#include "shared_ui/screen_fit.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

template <class T>
void EquipDetail::reflect(T& t) {
  t.field("name", &EquipDetail::name)
      .field("value", &EquipDetail::value)
      .field("level", &EquipDetail::level)
      .field("icon", &EquipDetail::icon)
      .field("quality1", &EquipDetail::quality1)
      .field("quality2", &EquipDetail::quality2)
      .field("badgeIcon", &EquipDetail::badgeIcon)
      .field("down", &EquipDetail::down)
      .field("deploy", &EquipDetail::deploy)
      .field("upgrade", &EquipDetail::upgrade)
      .field("close", &EquipDetail::close)
      .field("price", &EquipDetail::price)
      .field("deslist", &EquipDetail::deslist)
      .field("lockHint", &EquipDetail::lockHint)
      .field("parent", &EquipDetail::parent)
      .field("_level", &EquipDetail::_level)
      .field("_price", &EquipDetail::_price)
      .field("levelNum", &EquipDetail::levelNum)
      .field("qualityNum", &EquipDetail::qualityNum)
      .field("equipID", &EquipDetail::equipID)
      .field("scaleObj", &EquipDetail::scaleObj)
      .op("Down", &EquipDetail::Down)
      .op("Deploy", &EquipDetail::Deploy)
      .op("Upgrade", &EquipDetail::Upgrade)
      .op("Close", &EquipDetail::Close);
}
SB_DEFINE_COMPONENT(EquipDetail)

void EquipDetail::Start() {
  applyScreenFit(scaleObj);
  sb::Ref<EquipDetail> self(this);
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (EquipDetail* p = self.get()) p->Close();
  });
}

namespace {

// Skips a button the template lacks, and tests the Ref at each press in case the popup is gone by
// then.
void listen(const sb::Ref<sb::Button>& b, EquipDetail* d, void (EquipDetail::*op)()) {
  sb::Button* btn = b.get();
  if (!btn) return;
  sb::Ref<EquipDetail> self(d);
  btn->addListener([self, op] {
    if (EquipDetail* p = self.get()) (p->*op)();
  });
}

void setActive(const sb::Ref<sb::Button>& b, bool on) {
  if (sb::Button* btn = b.get()) btn->gameObject().setActive(on);
}

}  // namespace

void EquipDetail::Init(EquipItem* cell) {
  parent = cell;
  GameManager* gm = GameManager::Instance;
  const Equip* item = cell ? cell->item() : nullptr;
  // The listeners are attached before the item check, so Close works even when there is nothing to
  // show. Init adds them each time it runs, so call it once per popup.
  listen(down, this, &EquipDetail::Down);
  listen(deploy, this, &EquipDetail::Deploy);
  listen(upgrade, this, &EquipDetail::Upgrade);
  listen(close, this, &EquipDetail::Close);
  if (!gm || !item) {
    sb::log("equipment: the detail popup has no owned item to show");
    return;
  }
  // equipID takes item->ID, the key findOwned searches by, and not item->EquipID, which selects
  // the icon.
  equipID = item->ID;
  levelNum = item->Level;
  qualityNum = item->Quality;
  EquipUI* page = cell->parent.get();
  if (sb::Image* img = icon.get()) setEquipIcon(*img, engine(), item->EquipID, page ? &page->icons : nullptr);
  if (sb::Image* img = badgeIcon.get()) setEquipIcon(*img, engine(), item->EquipID, page ? &page->icons : nullptr);
  if (sb::Text* t = name.get()) t->text = item->Name;
  showMainValue(levelNum);
  if (sb::Image* img = quality1.get()) setQualityFrame(*img, "Quality/EquipDetailQuality/", qualityNum);
  if (sb::Image* img = quality2.get()) setQualityFrame(*img, "Quality/EquipQuality/", qualityNum);
  // showPrice reads _level and qualityNum, so both must be set before the call.
  _level = levelNum;
  showPrice();
  // Where detailLine returns nothing for an index, the label keeps the text it already had.
  for (size_t i = 0; i < deslist.size(); ++i) {
    if (std::optional<std::string> line = equip::detailLine(*item, static_cast<int>(i)))
      if (sb::Text* t = deslist[i].get()) t->text = *line;
  }
  // Locked lines unlock one by one as merging raises the quality: the hint says so while any
  // of the item's lines is still locked.
  if (sb::Text* t = lockHint.get()) {
    // An item has quality - 1 lines unlocked. With four labels, quality 3 leaves 4 - 2 = 2 locked
    // and quality 5 leaves none. The max stops quality 0 from giving more locked lines than there
    // are labels.
    const int locked = static_cast<int>(deslist.size()) - std::max(0, qualityNum - 1);
    t->text = kLockHint;
    t->gameObject().setActive(locked > 0);
  }
  bool worn = equip::isWorn(*gm, item->ID);
  setActive(down, worn);
  setActive(deploy, !worn);
}

// Looks the item up again instead of using a stored pointer, so the text after an upgrade comes
// from current data. If the item or its text is missing, the old text stays.
void EquipDetail::showMainValue(int lv) {
  const GameManager* gm = GameManager::Instance;
  const Equip* item = gm ? equip::findOwned(*gm, equipID) : nullptr;
  if (!item) return;
  if (std::optional<std::string> text = equip::mainValueText(*gm, *item, lv)) {
    if (sb::Text* t = value.get()) t->text = *text;
  }
}

void EquipDetail::showPrice() {
  const GameManager* gm = GameManager::Instance;
  int cap = equip::levelCap(qualityNum);
  // A price is looked up only below the cap. At, say, level 10 of 10 there is no next price and
  // the label is hidden, but the level text is still refreshed.
  std::optional<int> next = gm && _level < cap ? equip::upgradePrice(*gm, _level) : std::nullopt;
  if (next) {
    _price = *next;
    if (sb::Text* t = price.get()) {
      t->text = sb::format("*{0}", _price);
      t->gameObject().setActive(true);
    }
  } else if (sb::Text* t = price.get()) {
    t->gameObject().setActive(false);
  }
  if (sb::Text* t = level.get()) t->text = sb::format("等级：{0}/{1}", _level, cap);
}

void EquipDetail::Deploy() {
  GameManager* gm = GameManager::Instance;
  // equipItem comes last in the test, so it never runs for a closing popup; if it refuses, the
  // popup stays open and the cell hears nothing.
  if (closed_ || !gm || !equip::equipItem(*gm, equipID)) return;
  if (EquipItem* cell = parent.get()) cell->Deploy();
  Close();
}

void EquipDetail::Down() {
  GameManager* gm = GameManager::Instance;
  if (closed_ || !gm || !equip::unequipItem(*gm, equipID)) return;
  if (EquipItem* cell = parent.get()) cell->Down();
  Close();
}

void EquipDetail::Upgrade() {
  GameManager* gm = GameManager::Instance;
  if (closed_ || !gm) return;
  // At the cap the press ends here without a tip, before any gold is spent.
  if (_level >= equip::levelCap(qualityNum)) return;
  equip::Outcome r = equip::upgradeItem(*gm, equipID);
  if (!r.ok) {
    if (!r.tip.empty()) showTip(engine(), &gameObject(), r.tip);
    return;
  }
  const Equip* item = equip::findOwned(*gm, equipID);
  // Prefers the level now stored in the item and counts up by one only if the item cannot be
  // found.
  _level = item ? item->Level : _level + 1;
  showMainValue(_level);
  showPrice();
  // The hub's gold counter follows the spending.
  if (const sb::TypeInfo* hubType = engine().registry().find("Main"))
    if (sb::Component* hub = engine().findObjectOfType(*hubType, true)) engine().callOp(*hub, "Refresh", {});
  // The cell adds one to its own copy of the level, so call this exactly once per successful
  // upgrade.
  if (EquipItem* cell = parent.get()) cell->Upgrade();
}

void EquipDetail::Close() {
  if (closed_) return;
  // Set before the rest, so a second press or a panel stack call finds the popup already closed.
  closed_ = true;
  // The page is sorted again on every way out, including a plain close with nothing changed.
  if (EquipItem* cell = parent.get())
    if (EquipUI* page = cell->parent.get()) page->Sort(page->SortType);
  engine().destroy(&gameObject());
}
