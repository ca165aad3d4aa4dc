/*
 * Shows the worn items in the slot cells and the owned items in a sortable grid. The first Refresh
 * with a game state sets up both; later ones scroll to the start, refill the slots and sort again
 * in the current order. equiplist points at the game's own list, so sorting reorders the owned
 * records themselves, and a grid position is an index into them.
 */
#include "screens/equip_ui.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/equip_item.h"
#include "screens/equip_merge_ui.h"
#include "shared_ui/screen_fit.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

template <class T>
void EquipUI::reflect(T& t) {
  t.field("dropdown", &EquipUI::dropdown)
      .field("equipedlist", &EquipUI::equipedlist)
      .field("merge", &EquipUI::merge)
      .field("itemlist", &EquipUI::itemlist)
      .field("scaleObj", &EquipUI::scaleObj)
      .field("isFirstIn", &EquipUI::isFirstIn)
      .field("SortType", &EquipUI::SortType)
      .op("Refresh", &EquipUI::RefreshOp)
      .op("Sort", &EquipUI::Sort)
      .op("Refreshlist", &EquipUI::Refreshlist)
      .op("RefreshEquiped", &EquipUI::RefreshEquiped)
      .op("Merge", &EquipUI::Merge);
}
SB_DEFINE_COMPONENT(EquipUI)

void EquipUI::Start() {
  applyScreenFit(scaleObj);
  sb::Ref<EquipUI> self(this);
  if (sb::Button* b = merge.get())
    b->addListener([self] {
      if (EquipUI* p = self.get()) p->Merge();
    });
  if (sb::Dropdown* d = dropdown.get())
    d->addListener([self](int index) {
      if (EquipUI* p = self.get()) p->Sort(index);
    });
  Sort(0);
}

// `first` selects Init, which also stores the page and registers the press; later fills only
// replace the data. An empty slot gets its Init too, so it is ready when an item is put on.
void EquipUI::fillSlot(size_t s, bool first) {
  EquipItem* cell = equipedlist[s].get();
  if (!cell) return;
  GameManager* gm = GameManager::Instance;
  // A slot beyond the end of myEquipedList is treated like one holding 0: nothing is worn there.
  int id = gm && s < gm->myEquipedList.size() ? gm->myEquipedList[s] : 0;
  const Equip* worn = gm && id != 0 ? equip::findOwned(*gm, id) : nullptr;
  if (worn) {
    if (first) cell->Init(this, worn);
    else cell->RefreshData(*worn);
    cell->gameObject().setActive(true);
  } else {
    // An empty slot (or one whose item is gone: the repair at opening emptied it) shows nothing.
    if (first) cell->Init(this, nullptr);
    // The ID is cleared so that the hidden cell does not keep referring to the item worn before.
    cell->equipID = 0;
    cell->gameObject().setActive(false);
  }
}

void EquipUI::Refresh(sb::Component* hub) {
  if (hub) parent = hub;
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    sb::log("equipment: no game state; the page stays empty");
    return;
  }
  equip::repairOwned(*gm);
  // isFirstIn turns true once the set-up is done. A call without game state returns earlier and
  // leaves it false, so a later call can still do the set-up.
  if (!isFirstIn) {
    equiplist = &gm->myEquipDatas;
    if (sb::GridView* g = itemlist.get()) {
      sb::Ref<EquipUI> self(this);
      g->initGridView(static_cast<int>(equiplist->size()), [self](sb::GridView& grid, int index, int row, int column) {
        EquipUI* p = self.get();
        return p ? p->OnGetItemByIndex(grid, index, row, column) : nullptr;
      });
    }
    for (size_t s = 0; s < equipedlist.size(); ++s) fillSlot(s, true);
    isFirstIn = true;
    return;
  }
  if (sb::GridView* g = itemlist.get()) g->scrollToFirst();
  RefreshEquiped();
  // Sort also sets the grid's item count, so items gained or lost since the last opening are taken
  // in here.
  Sort(SortType);
}

// The sort moves records in place, so pointers to an Equip taken earlier may now show a different
// item; IDs remain valid.
void EquipUI::Sort(int index) {
  SortType = index;
  if (GameManager* gm = GameManager::Instance) {
    equiplist = &gm->myEquipDatas;
    equip::sortList(gm->myEquipDatas, index);
  }
  if (sb::GridView* g = itemlist.get()) {
    g->setListItemCount(static_cast<int>(equiplist->size()), true);
    g->refreshAllShownItem();
  }
}

void EquipUI::RefreshEquiped() {
  for (size_t s = 0; s < equipedlist.size(); ++s) fillSlot(s, false);
}

sb::GameObject* EquipUI::popupParent() const {
  sb::GameObject* host = &gameObject();
  for (int up = 0; up < 3 && host->parent(); ++up) host = host->parent();
  return host;
}

void EquipUI::Merge() {
  sb::GameObject* screen = nullptr;
  try {
    // A failed instantiation throws; it is caught and logged, and the page stays usable.
    screen = engine().instantiateLocal(kMergeTemplate, popupParent());
  } catch (const std::exception& e) {
    sb::log(std::string("equipment: cannot open the merge screen: ") + e.what());
    return;
  }
  // Passing the page lets the merge screen refresh it on closing.
  if (EquipMergeUI* m = screen->getComponent<EquipMergeUI>()) m->Refresh(this);
  else sb::log("equipment: the merge screen template has no EquipMergeUI");
}

sb::GameObject* EquipUI::OnGetItemByIndex(sb::GridView& grid, int index, int, int) {
  if (index < 0 || static_cast<size_t>(index) >= equiplist->size()) return nullptr;
  sb::GameObject* cell = grid.newListViewItem(kCellTemplate);
  if (!cell) return nullptr;
  EquipItem* item = cell->getComponent<EquipItem>();
  if (!item) return cell;
  const Equip& e = (*equiplist)[static_cast<size_t>(index)];
  // Cells are reused while scrolling, so Init runs on the first use and later uses only swap the
  // data.
  if (!item->initialised) {
    item->initialised = true;
    item->Init(this, &e);
  } else {
    item->RefreshData(e);
  }
  return cell;
}
