/*
 * Shows a sequence of upgrade steps that are bought strictly in order. The scrolling list starts
 * with the next step, followed by the bought ones, latest first; a fixed set of extra rows shows
 * the steps after the next. Both are worked out from the number of steps bought, so a successful
 * purchase only has to redraw them. A row's press goes to the page's Buy, which buys the next step
 * and then refreshes the rows and the hub.
 */
#include "screens/intensify.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/main_hub.h"
#include "shared_ui/screen_fit.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"
#include "state/purchase.h"

template <class T>
void IntensifyItem::reflect(T& t) {
  t.field("des", &IntensifyItem::des)
      .field("price", &IntensifyItem::price)
      .field("icon", &IntensifyItem::icon)
      .field("buy", &IntensifyItem::buy)
      .field("complete", &IntensifyItem::complete)
      .field("index", &IntensifyItem::index)
      .field("Type", &IntensifyItem::Type)
      .field("parent", &IntensifyItem::parent)
      .op("Buy", &IntensifyItem::Buy);
}
SB_DEFINE_COMPONENT(IntensifyItem)

template <class T>
void Intensify::reflect(T& t) {
  t.field("itemlist", &Intensify::itemlist)
      .field("scaleObj", &Intensify::scaleObj)
      .field("isFirstIn", &Intensify::isFirstIn)
      .field("parent", &Intensify::parent)
      .field("upcoming", &Intensify::upcoming)
      .op("Refresh", &Intensify::RefreshOp)
      .op("RefreshItemlist", &Intensify::RefreshItemlist)
      .op("Buy", &Intensify::Buy);
}
SB_DEFINE_COMPONENT(Intensify)

namespace {

int boughtSteps(const GameManager& gm) {
  // The clamp keeps a level below 0 or beyond the table from producing a row outside it.
  return std::clamp(gm.IntensifyLevel, 0, static_cast<int>(gm.intensifyItemDatas.size()));
}

// General float format: up to 7 significant digits, no trailing zeros (5 -> "5", 2.5 -> "2.5").
std::string generalFloat(float v) {
  std::ostringstream os;
  // Seven digits hide the rounding tail of a float, so 0.1f gives "0.1". From 10000000 on, this
  // format switches to an exponent: "1e+07".
  os.precision(7);
  os << v;
  return os.str();
}

}  // namespace

// ---- Page --------------------------------------------------------------------------------------

int Intensify::rowCount(int bought, int rows) { return bought < rows ? bought + 1 : rows; }

// Gives the table row for a fixed slot, or -1 when no step is left for it. With 3 slots and 2
// steps bought, row 2 is next and stands in the list, so slots 2, 1 and 0 show rows 3, 4 and 5. If
// the table has only 5 rows, slot 0 gets -1.
int Intensify::upcomingRowAt(int slot, int slots, int bought, int rows) {
  // Slot slots - 1 (the lowest) holds the step right after the next one.
  const int r = bought + slots - slot;
  return slot >= 0 && slot < slots && r < rows ? r : -1;
}

void Intensify::RefreshUpcoming() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const int rows = static_cast<int>(gm->intensifyItemDatas.size());
  const int slots = static_cast<int>(upcoming.size());
  for (int k = 0; k < slots; ++k) {
    IntensifyItem* row = upcoming[static_cast<size_t>(k)].get();
    if (!row) continue;
    const int r = upcomingRowAt(k, slots, boughtSteps(*gm), rows);
    // Slots without a step are hidden, so the set shrinks from the top as the end of the table
    // comes near.
    row->gameObject().setActive(r >= 0);
    if (r >= 0) row->ShowUpcoming(r);
  }
}

// Turns a list position into a table row. With 3 of 10 steps bought, positions 0, 1, 2, 3 give
// rows 3, 2, 1, 0: the next step, then the bought ones backwards.
int Intensify::rowAt(int position, int bought, int rows) {
  int r = std::abs(position - bought);
  // With all steps bought there is no next step to lead the list, so everything moves up by one:
  // at 5 of 5, position 0 gives row 4 and position 4 gives row 0.
  return bought >= rows ? r - 1 : r;
}

// A type outside 1..3 returns the text passed in, so the label keeps what it already says.
std::string Intensify::description(int type, float value, const std::string& current) {
  switch (type) {
    case 1: return "攻击+" + generalFloat(value);
    case 2: return "防御+" + generalFloat(value);
    case 3: return "血量+" + generalFloat(value);
    default: return current;
  }
}

void Intensify::Start() { applyScreenFit(scaleObj); }

void Intensify::Refresh(Main* hub) {
  if (hub) parent = hub;
  const GameManager* gm = GameManager::Instance;
  sb::ListView* list = itemlist.get();
  if (!gm || !list) return;
  // The list may be initialised only once here; without game state or list the flag stays false
  // and the next call tries again.
  if (!isFirstIn) {
    sb::Ref<Intensify> self(this);
    list->initListView(rowCount(boughtSteps(*gm), static_cast<int>(gm->intensifyItemDatas.size())),
                       [self](sb::ListView& l, int index) -> sb::GameObject* {
                         Intensify* page = self.get();
                         return page ? page->OnGetItemListByIndex(l, index) : nullptr;
                       });
    isFirstIn = true;
  } else {
    // Reopening only scrolls back and redraws the upcoming rows. The list's count and cells are
    // brought up to date by RefreshItemlist, which Buy calls.
    list->scrollToFirst();
  }
  RefreshUpcoming();
}

void Intensify::RefreshItemlist() {
  const GameManager* gm = GameManager::Instance;
  sb::ListView* list = itemlist.get();
  if (!gm || !list) return;
  list->setListItemCount(rowCount(boughtSteps(*gm), static_cast<int>(gm->intensifyItemDatas.size())), false);
  // A purchase changes what each position stands for, even when the count stays the same: going
  // from 9 to 10 of 10 steps keeps 10 rows but moves all of them.
  list->refreshAllShownItem();
  RefreshUpcoming();
}

sb::GameObject* Intensify::OnGetItemListByIndex(sb::ListView& list, int index) {
  const GameManager* gm = GameManager::Instance;
  // This index is a list position, not a table row; RefreshData converts it.
  if (!gm || index < 0 || index >= static_cast<int>(gm->intensifyItemDatas.size())) return nullptr;
  sb::GameObject* cell = list.newListViewItem("Item");
  if (!cell) return nullptr;
  if (IntensifyItem* row = cell->getComponent<IntensifyItem>()) {
    // Init adds the button's listener, so a reused cell must take the other branch or one press
    // would buy several steps.
    if (!row->initialised())
      row->Init(this, index);
    else
      row->RefreshData(index);
  }
  return cell;
}

void Intensify::Buy() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // The next step (row IntensifyLevel), whichever row was pressed; nothing once all are bought.
  PurchaseResult r = purchases::talentStep().Buy(*gm);
  Main* hub = parent.get();
  // A refused purchase leaves the rows as they are; without a tip it ends silently.
  if (!r.ok) {
    if (!r.tip.empty()) TipsUI::Show(engine(), r.tip, hub ? hub->gameObject().parent() : nullptr);
    return;
  }
  RefreshItemlist();
  if (hub) hub->Refresh();
}

// ---- Row ---------------------------------------------------------------------------------------

void IntensifyItem::Init(Intensify* page, int idx) {
  parent = page;
  if (sb::Button* b = buy.get()) {
    sb::Ref<IntensifyItem> self(this);
    // The listener holds a Ref and checks it on each press, so it does not depend on the row still
    // existing.
    b->addListener([self] {
      if (IntensifyItem* row = self.get()) row->Buy();
    });
  }
  RefreshData(idx);
}

void IntensifyItem::RefreshData(int idx) {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const int rows = static_cast<int>(gm->intensifyItemDatas.size());
  const int bought = boughtSteps(*gm);
  // index holds the table row from here on, and comparing it with bought decides the row's look:
  // below it the step is bought, equal to it the step is next.
  index = Intensify::rowAt(idx, bought, rows);
  if (index < 0 || index >= rows) return;
  const IntensifyItemData& row = gm->intensifyItemDatas[index];
  if (sb::Text* t = price.get()) {
    t->text = std::to_string(row.price);
    // The same cell may show a bought step now and the next step later, so visibility is set both
    // ways on each fill.
    t->gameObject().setActive(index >= bought);
  }
  Type = row.Type;
  if (sb::Image* img = icon.get()) img->sprite = sb::SpriteRef{"IntensifyIcon/" + std::to_string(Type)};
  if (sb::GameObject* done = complete.get()) done->setActive(index < bought);
  // A bought step has nothing to buy: its button goes (unless the whole row is the button).
  if (sb::Button* b = buy.get(); b && &b->gameObject() != &gameObject()) b->gameObject().setActive(index >= bought);
  if (sb::Text* t = des.get()) t->text = Intensify::description(Type, row.value, t->text);
}

// Fills a fixed row for a step beyond the next one. The argument is already a table row, so rowAt
// is not applied. Such a step is never bought yet, so the price's visibility and the complete mark
// are left untouched, and no listener is added.
void IntensifyItem::ShowUpcoming(int row) {
  const GameManager* gm = GameManager::Instance;
  if (!gm || row < 0 || row >= static_cast<int>(gm->intensifyItemDatas.size())) return;
  const IntensifyItemData& data = gm->intensifyItemDatas[static_cast<size_t>(row)];
  index = row;
  Type = data.Type;
  if (sb::Text* t = price.get()) t->text = std::to_string(data.price);
  if (sb::Image* img = icon.get()) img->sprite = sb::SpriteRef{"IntensifyIcon/" + std::to_string(Type)};
  if (sb::Text* t = des.get()) t->text = Intensify::description(Type, data.value, t->text);
}

void IntensifyItem::Buy() {
  // No row number is passed on, because the page works out the step to buy; a row without a page
  // does nothing.
  if (Intensify* page = parent.get()) page->Buy();
}
