/*
 * Runs one equipment cell: it displays an item, opens the detail popup when pressed and passes the
 * popup's results on to the page. The cell keeps the item's ID and looks the item up when needed,
 * so no pointer into the owned items is held. Down, Deploy and Upgrade do not change the item;
 * EquipDetail calls them after the change succeeded, and they adjust the cell and have the page
 * redraw.
 */
#include "screens/equip_item.h"

#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/equip_detail.h"
#include "screens/equip_sprites.h"
#include "screens/equip_ui.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

template <class T>
void EquipItem::reflect(T& t) {
  t.field("level", &EquipItem::level)
      .field("icon", &EquipItem::icon)
      .field("quality", &EquipItem::quality)
      .field("btn", &EquipItem::btn)
      .field("equiped", &EquipItem::equiped)
      .field("index", &EquipItem::index)
      .field("parent", &EquipItem::parent)
      .field("equipID", &EquipItem::equipID)
      .field("levelNum", &EquipItem::levelNum)
      .field("qualityNum", &EquipItem::qualityNum)
      .op("Click", &EquipItem::Click)
      .op("Down", &EquipItem::Down)
      .op("Deploy", &EquipItem::Deploy)
      .op("Upgrade", &EquipItem::Upgrade);
}
SB_DEFINE_COMPONENT(EquipItem)

void EquipItem::Init(EquipUI* page, const Equip* shown) {
  parent = page;
  // Init may run again on the same cell; listening_ prevents a second listener, which would open
  // two popups per press.
  if (sb::Button* b = btn.get(); b && !listening_) {
    listening_ = true;
    sb::Ref<EquipItem> self(this);
    b->addListener([self] {
      if (EquipItem* c = self.get()) c->Click();
    });
  }
  // Without an item the cell keeps what it showed before.
  if (shown) RefreshData(*shown);
}

void EquipItem::RefreshData(const Equip& e) {
  equipID = e.ID;
  if (sb::Image* img = icon.get()) setEquipIcon(*img, engine(), e.EquipID, parent ? &parent->icons : nullptr);
  if (sb::Image* img = quality.get()) setQualityFrame(*img, "Quality/EquipQuality/", e.Quality);
  qualityNum = e.Quality;
  levelNum = e.Level;
  if (sb::Text* t = level.get()) setLevelText(*t, levelNum);
  const GameManager* gm = GameManager::Instance;
  if (sb::GameObject* m = equiped.get()) m->setActive(gm && equip::isWorn(*gm, e.ID));
}

const Equip* EquipItem::item() const {
  const GameManager* gm = GameManager::Instance;
  // ID 0 means the cell has no item; an ID no longer owned also needs the caller's null check.
  return gm && equipID != 0 ? equip::findOwned(*gm, equipID) : nullptr;
}

void EquipItem::Click() {
  EquipUI* page = parent.get();
  if (!page) return;
  if (!item()) {
    sb::log("equipment: the pressed cell shows no owned item");
    return;
  }
  sb::GameObject* host = page->popupParent();
  sb::GameObject* popup = nullptr;
  // A failed instantiate arrives as an exception; it is logged and the press has no other effect.
  try {
    popup = engine().instantiateLocal(EquipUI::kDetailTemplate, host);
  } catch (const std::exception& e) {
    sb::log(std::string("equipment: cannot open the detail popup: ") + e.what());
    return;
  }
  // Passing this cell makes it the popup's parent, the one that receives Down, Deploy and Upgrade.
  if (EquipDetail* d = popup->getComponent<EquipDetail>()) d->Init(this);
  else sb::log("equipment: the detail popup template has no EquipDetail");
}

void EquipItem::Down() {
  if (index != -1)
    if (sb::GameObject* m = equiped.get()) m->setActive(false);
  if (EquipUI* page = parent.get()) {
    page->RefreshEquiped();
    page->Sort(page->SortType);
  }
}

void EquipItem::Deploy() {
  if (sb::GameObject* m = equiped.get()) m->setActive(true);
  if (EquipUI* page = parent.get()) {
    page->RefreshEquiped();
    page->Sort(page->SortType);
  }
}

void EquipItem::Upgrade() {
  // Counts up the cell's own copy, 4 to 5 for example, without reading the item, so it relies on
  // one call per level gained.
  levelNum += 1;
  if (sb::Text* t = level.get()) setLevelText(*t, levelNum);
  EquipUI* page = parent.get();
  if (!page) return;
  // Only a cell with index -1 triggers a new sort; the others call RefreshEquiped alone.
  if (index == -1) page->Sort(page->SortType);
  else page->RefreshEquiped();
}
