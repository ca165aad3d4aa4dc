/*
 * Rolls a chest's contents and runs the popup that pays them out. rollChest draws the gold and
 * sometimes an equipment template; Init turns such a result into items, which feeds both the list
 * view and the payment. Get pays once and Message pays twice, both through pay. done_ is set only
 * when the popup is finished, so a refused payment leaves it open for another try.
 */
#include "screens/box_ui.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/hub_ads.h"
#include "screens/main_hub.h"
#include "shared_ui/get_popup.h"
#include "shared_ui/screen_fit.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"
#include "state/purchase.h"

template <class T>
void BoxItem::reflect(T& t) {
  t.field("count", &BoxItem::count)
      .field("icon", &BoxItem::icon)
      .field("quality", &BoxItem::quality)
      .field("parent", &BoxItem::parent);
}
SB_DEFINE_COMPONENT(BoxItem)

template <class T>
void BoxUI::reflect(T& t) {
  t.field("get", &BoxUI::get)
      .field("ad", &BoxUI::ad)
      .field("close", &BoxUI::close)
      .field("itemlist", &BoxUI::itemlist)
      .field("scaleObj", &BoxUI::scaleObj)
      .field("equip", &BoxUI::equip)
      .field("items", &BoxUI::items)
      .field("parent", &BoxUI::parent)
      .op("Get", &BoxUI::Get)
      .op("AdGet", &BoxUI::AdGet)
      .op("Message", &BoxUI::Message)
      .op("Close", &BoxUI::Close);
}
SB_DEFINE_COMPONENT(BoxUI)

// ---- Roll --------------------------------------------------------------------------------------

int rollGold(sb::Random& random, const std::vector<BoxGoldData>& rows, int level) {
  if (rows.empty()) return 0;
  // Levels outside the table use its nearest end: with 10 rows, level 25 reads row 9 and level -1
  // reads row 0.
  const BoxGoldData& row = rows[std::clamp(level, 0, static_cast<int>(rows.size()) - 1)];
  // Sorting the two bounds lets a row with Min and Max swapped still give a valid range.
  const int lo = std::min(row.Min, row.Max), hi = std::max(row.Min, row.Max);
  // range leaves out its upper bound, hence hi + 1: a row of 50 to 80 calls range(50, 81). If hi
  // is the largest int, adding 1 would overflow, so hi itself is then left out of the draw.
  return hi < std::numeric_limits<int>::max() ? random.range(lo, hi + 1) : random.range(lo, hi);
}

ChestRoll rollChest(sb::Random& random, const std::vector<BoxGoldData>& rows, const std::vector<Equip>& equipment,
                    int level) {
  ChestRoll roll;
  roll.gold = rollGold(random, rows, level);
  // Draws 1 to 100 and succeeds on 1 to 10. The draw comes before the empty test, so an empty
  // table still uses up one random number; roll.equip then keeps its default, meaning none.
  if (random.range(1, 101) <= 10 && !equipment.empty())
    roll.equip = equipment[random.range(0, static_cast<int>(equipment.size()))];
  return roll;
}

// ---- Row cell ----------------------------------------------------------------------------------

void BoxItem::Init(BoxUI* p, int id, int n, int q) {
  // Setting parent is also what makes initialised() true, so a cell the list hands out again goes
  // straight to RefreshData.
  parent = p;
  RefreshData(id, n, q);
}

void BoxItem::RefreshData(int id, int n, int q) {
  if (sb::Text* t = count.get()) t->text = std::to_string(n);
  if (sb::Image* img = icon.get()) img->sprite = sb::SpriteRef{"EquipIcon/" + std::to_string(id)};
  if (sb::Image* img = quality.get()) img->sprite = sb::SpriteRef{"Quality/EquipQuality/" + std::to_string(q)};
}

// ---- Popup -------------------------------------------------------------------------------------

BoxUI* BoxUI::Open(sb::Engine& engine, sb::GameObject* parent) {
  try {
    sb::GameObject* obj = engine.instantiateLocal(kTemplate, parent);
    obj->setAsLastSibling();
    if (BoxUI* popup = obj->getComponent<BoxUI>()) return popup;
    engine.destroy(obj);
    sb::log(std::string("BoxUI: ") + kTemplate + " has no BoxUI");
  } catch (const std::exception& e) {
    sb::log(std::string("BoxUI: cannot open the chest: ") + e.what());
  }
  return nullptr;
}

void BoxUI::Init(int goldCount, const Equip* e, Main* hub) {
  parent = hub;
  items.clear();
  // The gold row has to stay first: pay reads the amount from items[0] and takes a second entry to
  // mean equipment.
  items.push_back(Item{kGoldIcon, goldCount, 5});
  if (e) {
    // Copied, because the payment happens long after Init and must not depend on the caller's
    // pointer.
    equip = *e;
    items.push_back(Item{e->EquipID, 1, 1});
  }
  if (sb::ListView* list = itemlist.get()) {
    // The list keeps this callback, so it reaches the popup through a Ref and returns no cell once
    // the popup is gone.
    sb::Ref<BoxUI> self(this);
    list->initListView(static_cast<int>(items.size()), [self](sb::ListView& l, int index) -> sb::GameObject* {
      BoxUI* popup = self.get();
      return popup ? popup->OnGetItemListByIndex(l, index) : nullptr;
    });
  }
}

sb::GameObject* BoxUI::OnGetItemListByIndex(sb::ListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  sb::GameObject* cell = list.newListViewItem("Item");
  if (!cell) return nullptr;
  const Item& it = items[index];
  if (BoxItem* row = cell->getComponent<BoxItem>()) {
    if (!row->initialised())
      row->Init(this, it.ID, it.Count, it.Quality);
    else
      row->RefreshData(it.ID, it.Count, it.Quality);
  }
  return cell;
}

void BoxUI::Start() {
  applyScreenFit(scaleObj);
  sb::Ref<BoxUI> self(this);
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (BoxUI* p = self.get()) p->Close();
  });
  // Takes the method as a member pointer so the three buttons share one guarded listener; a button
  // absent from the template is skipped.
  auto bind = [&self](const sb::Ref<sb::Button>& b, void (BoxUI::*op)()) {
    if (sb::Button* button = b.get())
      button->addListener([self, op] {
        if (BoxUI* p = self.get()) (p->*op)();
      });
  };
  bind(get, &BoxUI::Get);
  bind(close, &BoxUI::Close);
  bind(ad, &BoxUI::AdGet);
}

void BoxUI::pay(int times) {
  if (done_) return;
  GameManager* gm = GameManager::Instance;
  Main* hub = parent.get();
  if (gm && !items.empty()) {
    // The reward and the chest's restart are saved together.
    const int gold = items[0].Count;
    // These values are captured by copy, so the change applied to the game state reads nothing
    // from the popup.
    const bool withEquip = items.size() > 1;
    const Equip e = equip;
    PurchaseResult r = Purchase("chest").apply([times, gold, withEquip, e, hub](GameManager& g) {
      // With times = 2, a roll of 60 gold plus equipment adds 120 gold and two separate items.
      for (int i = 0; i < times; ++i) {
        g.AddGold(gold);
        if (withEquip) g.AddEquip(e);  // a fresh quality-1, level-1 item each time
      }
      if (hub) hub->emptyChest(g);
    }).Buy(*gm);
    // done_ is still false here, so the buttons keep working and the same roll can be taken later.
    if (!r.ok) {
      if (!r.tip.empty()) TipsUI::Show(engine(), r.tip, gameObject().parent());
      return;  // nothing paid: the popup stays
    }
  }
  done_ = true;
  // The hub's display changes only after the purchase went through; emptyChest above dealt with
  // the state.
  if (hub) hub->showChestEmptied();
  if (!items.empty()) {
    // Uses the same multiplication as the payment loop, so the amounts shown match those added.
    std::vector<GetLine> lines{GetLine::gold(items[0].Count * times)};
    if (items.size() > 1) lines.push_back(GetLine::item(equip.EquipID, equip.Name, times));
    GetPopup::Show(engine(), lines, gameObject().parent());
  }
  engine().destroy(&gameObject());
}

void BoxUI::Get() { pay(1); }

void BoxUI::Message() { pay(2); }

void BoxUI::AdGet() {
  if (done_) return;
  // done_ is left alone until the reward arrives, so giving up on the video still allows a normal
  // take or a close.
  requestRewardedAd(HubReward::boxDouble, *this);
}

void BoxUI::Close() {
  if (done_) return;
  done_ = true;
  engine().destroy(&gameObject());
}
