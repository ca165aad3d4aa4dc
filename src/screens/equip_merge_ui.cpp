/*
 * Runs the choice of four items and their merge. Refresh lists the owned IDs and starts the grid;
 * Up puts an item into the first empty slot, Down takes one out, and Merge passes the four IDs to
 * equip::mergeItems and shows the new item. Choosing the main item narrows equiplist to matching
 * material, and taking it out or merging restores the full list. After the grid is started, each
 * change to equiplist must be followed by Refreshlist, or the grid's count no longer fits the
 * list.
 */
#include "screens/equip_merge_ui.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/equip_merge_item.h"
#include "screens/equip_merge_start_item.h"
#include "screens/equip_ui.h"
#include "screens/screen_tips.h"
#include "shared_ui/screen_fit.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

template <class T>
void EquipMergeUI::reflect(T& t) {
  t.field("itemFinally", &EquipMergeUI::itemFinally)
      .field("startItemlist", &EquipMergeUI::startItemlist)
      .field("des", &EquipMergeUI::des)
      .field("cost", &EquipMergeUI::cost)
      .field("merge", &EquipMergeUI::merge)
      .field("close", &EquipMergeUI::close)
      .field("itemlist", &EquipMergeUI::itemlist)
      .field("scaleObj", &EquipMergeUI::scaleObj)
      .field("equiplist", &EquipMergeUI::equiplist)
      .field("parent", &EquipMergeUI::parent)
      .field("resultView", &EquipMergeUI::resultView)
      .field("wornNote", &EquipMergeUI::wornNote)
      .op("Refresh", &EquipMergeUI::RefreshOp)
      .op("Up", &EquipMergeUI::Up)
      .op("UpIndex", &EquipMergeUI::UpIndex)
      .op("Down", &EquipMergeUI::Down)
      .op("Merge", &EquipMergeUI::Merge)
      .op("Close", &EquipMergeUI::Close)
      .op("Refreshlist", &EquipMergeUI::Refreshlist);
}
SB_DEFINE_COMPONENT(EquipMergeUI)

namespace {

void setText(const sb::Ref<sb::Text>& label, std::string text) {
  if (sb::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

void EquipMergeUI::Start() {
  applyScreenFit(scaleObj);
  sb::Ref<EquipMergeUI> self(this);
  // The callback goes through Close, so leaving by way of the panel stack also refreshes the
  // equipment page.
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (EquipMergeUI* p = self.get()) p->Close();
  });
  if (sb::Button* b = merge.get())
    b->addListener([self] {
      if (EquipMergeUI* s = self.get()) s->Merge();
    });
  if (sb::Button* b = close.get())
    b->addListener([self] {
      if (EquipMergeUI* s = self.get()) s->Close();
    });
  // The result cell is not in startItemlist, so it needs its own Init; that gives it the screen
  // whose icon cache it uses.
  if (EquipMergeStartItem* r = itemFinally.get()) r->Init(this);
  showResult(false);
  for (auto& slot : startItemlist)
    if (EquipMergeStartItem* s = slot.get()) {
      // A hidden slot is an empty one, so hiding them here makes the first choice land in slot 0.
      s->gameObject().setActive(false);
      s->Init(this);
    }
  setText(cost, "材料需求：");
  setText(des, "");
}

void EquipMergeUI::listAll() {
  equiplist.clear();
  if (const GameManager* gm = GameManager::Instance)
    for (const Equip& e : gm->myEquipDatas) equiplist.push_back(e.ID);
}

// Turning the result off also hides the worn note. Turning it on leaves the note alone, because
// only Merge knows whether a worn item was used.
void EquipMergeUI::showResult(bool on) {
  if (EquipMergeStartItem* r = itemFinally.get()) r->gameObject().setActive(on);
  if (sb::GameObject* v = resultView.get()) v->setActive(on);
  if (sb::Text* c = cost.get()) c->gameObject().setActive(!on);
  if (!on)
    if (sb::Text* n = wornNote.get()) n->gameObject().setActive(false);
}

void EquipMergeUI::hideSlots() {
  for (auto& slot : startItemlist)
    if (EquipMergeStartItem* s = slot.get()) s->gameObject().setActive(false);
}

void EquipMergeUI::Refresh(EquipUI* page) {
  if (page) parent = page;
  // The repair must come before listAll, so that the IDs are taken from the repaired list.
  if (GameManager* gm = GameManager::Instance) equip::repairOwned(*gm);
  listAll();
  if (sb::GridView* g = itemlist.get()) {
    sb::Ref<EquipMergeUI> self(this);
    g->initGridView(static_cast<int>(equiplist.size()), [self](sb::GridView& grid, int index, int row, int column) {
      EquipMergeUI* s = self.get();
      return s ? s->OnGetItemByIndex(grid, index, row, column) : nullptr;
    });
  }
}

bool EquipMergeUI::anySlotEmpty() const {
  // A missing slot cell does not count as empty, which agrees with Up, where such a slot is
  // skipped.
  for (const auto& slot : startItemlist)
    if (const EquipMergeStartItem* s = slot.get(); s && !s->filled()) return true;
  return false;
}

// Chooses an owned item: an unknown or already chosen ID is logged and ignored, otherwise the
// first empty slot takes it. What happens to the candidate list then depends on whether that was
// slot 0.
void EquipMergeUI::Up(int id) {
  GameManager* gm = GameManager::Instance;
  const Equip* item = gm ? equip::findOwned(*gm, id) : nullptr;
  if (!item) {
    sb::log("merge: no owned item " + std::to_string(id) + " to choose");
    return;
  }
  // An item already in a slot is never chosen again (as material of itself, for one).
  for (const auto& slot : startItemlist)
    if (const EquipMergeStartItem* s = slot.get(); s && s->filled() && s->equipID == id) {
      sb::log("merge: item " + std::to_string(id) + " is already chosen");
      return;
    }
  int s = -1;
  for (size_t k = 0; k < startItemlist.size(); ++k) {
    EquipMergeStartItem* slot = startItemlist[k].get();
    if (!slot || slot->filled()) continue;
    s = static_cast<int>(k);
    // The cell is filled before it is shown, so it never appears with the previous item's picture.
    slot->RefreshData(*item);
    slot->gameObject().setActive(true);
    break;
  }
  if (s < 0) return;  // every slot is filled
  // A worn item may be merged (its slot empties then): say so before the merge, not after.
  if (equip::isWorn(*gm, id)) showTip(engine(), &gameObject(), kWornTip);
  // Slot 0 is tried first, and emptying it through Down empties the others, so the first item
  // chosen becomes the main one. With a main item of EquipID 3 and Quality 2, the list is rebuilt
  // from the other owned items that have EquipID 3 and Quality 2.
  if (s == 0) {
    showResult(false);
    if (item->Quality >= equip::highestQuality(*item))
      setText(cost, "材料需求：已达最高品质");
    else
      setText(cost, sb::format("材料需求：品质{0} {1}*3", item->Quality, item->Name));
    setText(des, "");
    equiplist.clear();
    // At the highest quality there is nothing to merge into, so the list stays empty and no
    // material can be pressed.
    if (item->Quality < equip::highestQuality(*item))
      for (const Equip& e : gm->myEquipDatas)
        if (e.EquipID == item->EquipID && e.Quality == item->Quality && e.ID != item->ID) equiplist.push_back(e.ID);
  } else {
    // Material leaves the list while it sits in a slot; Down puts it back.
    auto it = std::find(equiplist.begin(), equiplist.end(), id);
    if (it != equiplist.end()) equiplist.erase(it);
  }
  Refreshlist();
}

void EquipMergeUI::UpIndex(int index) {
  // The position comes from outside the grid, so it is checked against the current list before it
  // is turned into an ID.
  if (index < 0 || static_cast<size_t>(index) >= equiplist.size()) {
    sb::log("merge: no candidate at position " + std::to_string(index));
    return;
  }
  if (anySlotEmpty()) Up(equiplist[static_cast<size_t>(index)]);
}

// Undoes a choice. Material goes back to the end of the list, not to its old place: with 5 and 9
// listed, returning 4 gives 5, 9, 4. Any index outside 0..3 does nothing.
void EquipMergeUI::Down(int id, int index) {
  if (index >= 1 && index <= 3) {
    if (static_cast<size_t>(index) < startItemlist.size())
      if (EquipMergeStartItem* s = startItemlist[static_cast<size_t>(index)].get()) s->gameObject().setActive(false);
    const GameManager* gm = GameManager::Instance;
    // The search keeps an ID from being listed twice, and an item no longer owned is not put back.
    if (gm && equip::findOwned(*gm, id) && std::find(equiplist.begin(), equiplist.end(), id) == equiplist.end())
      equiplist.push_back(id);
    Refreshlist();
  } else if (index == 0) {
    // The chosen material matched this main item only, so all slots empty together and every owned
    // item becomes a candidate again.
    hideSlots();
    listAll();
    Refreshlist();
    setText(cost, "材料需求：");
  }
}

void EquipMergeUI::Merge() {
  GameManager* gm = GameManager::Instance;
  if (closed_ || !gm) return;
  std::array<int, equip::kMergeCount> ids{};
  int filled = 0;
  for (size_t k = 0; k < startItemlist.size() && k < ids.size(); ++k)
    if (const EquipMergeStartItem* s = startItemlist[k].get(); s && s->filled()) {
      ids[k] = s->equipID;
      ++filled;
    }
  // With a slot still empty, ids would hold a 0 in its place, so the merge is refused before
  // equip::mergeItems sees it.
  if (filled < equip::kMergeCount) {
    showTip(engine(), &gameObject(), "材料不足");
    return;
  }
  bool wornUsed = false;
  // This must be asked before the merge, which empties the slots of worn items it uses.
  for (int id : ids) wornUsed = wornUsed || equip::isWorn(*gm, id);
  equip::Outcome r = equip::mergeItems(*gm, ids);
  if (!r.ok) {
    if (!r.tip.empty()) showTip(engine(), &gameObject(), r.tip);
    return;
  }
  // The item is looked up by its new ID after the merge, since records of the owned list move when
  // that list changes.
  const Equip* made = equip::findOwned(*gm, r.newID);
  if (EquipMergeStartItem* result = itemFinally.get(); result && made) {
    result->RefreshData(*made);
    showResult(true);
  }
  // The note needs both a worn item among the four and a new item that was found.
  if (sb::Text* n = wornNote.get()) {
    n->text = kWornNote;
    n->gameObject().setActive(wornUsed && made);
  }
  if (made)
    setText(des, sb::format("(增加)等级上限：{0} \n{1}", equip::levelCap(made->Quality), equip::mergeUnlockLine(*made)));
  setText(cost, "材料需求：");
  // The slots and the list are reset for another merge, while the result stays in view until the
  // next main item is chosen.
  hideSlots();
  listAll();
  Refreshlist();
}

void EquipMergeUI::Close() {
  if (closed_) return;
  // The flag makes a second Close do nothing and also stops Merge from running on a closed screen.
  closed_ = true;
  // A null hub leaves the page's stored hub as it is; the page then refills its slots and grid,
  // which a merge may have changed.
  if (EquipUI* page = parent.get()) page->Refresh(nullptr);
  engine().destroy(&gameObject());
}

void EquipMergeUI::Refreshlist() {
  if (sb::GridView* g = itemlist.get()) {
    g->setListItemCount(static_cast<int>(equiplist.size()), true);
    // The count alone is not enough: the same position may now stand for another item, so the
    // visible cells are refilled too.
    g->refreshAllShownItem();
  }
}

sb::GameObject* EquipMergeUI::OnGetItemByIndex(sb::GridView& grid, int index, int, int) {
  if (index < 0 || static_cast<size_t>(index) >= equiplist.size()) return nullptr;
  const GameManager* gm = GameManager::Instance;
  // The item is looked up before a cell is requested, so an ID that is no longer owned takes no
  // cell from the grid.
  const Equip* item = gm ? equip::findOwned(*gm, equiplist[static_cast<size_t>(index)]) : nullptr;
  if (!item) return nullptr;
  sb::GameObject* cell = grid.newListViewItem(kCellTemplate);
  if (!cell) return nullptr;
  if (EquipMergeItem* c = cell->getComponent<EquipMergeItem>()) {
    if (!c->initialised) {
      c->initialised = true;
      c->Init(this, *item);
    } else {
      c->RefreshData(*item);
    }
  }
  return cell;
}
