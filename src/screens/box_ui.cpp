#include "screens/box_ui.h"

#include <exception>

#include "battle/screen_fit.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/hub_ads.h"
#include "screens/main_hub.h"
#include "state/game_manager.h"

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

// ---- Row cell ----------------------------------------------------------------------------------

void BoxItem::Init(BoxUI* p, int id, int n, int q) {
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
  items.push_back(Item{kGoldIcon, goldCount, 5});
  if (e) {
    equip = *e;
    items.push_back(Item{e->EquipID, 1, 1});
  }
  if (sb::ListView* list = itemlist.get()) {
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
  done_ = true;
  GameManager* gm = GameManager::Instance;
  if (gm && !items.empty()) {
    for (int i = 0; i < times; ++i) {
      gm->AddGold(items[0].Count);
      if (items.size() > 1) gm->AddEquip(equip);  // a fresh quality-1, level-1 item each time
    }
  }
  if (Main* hub = parent.get()) hub->RefreshBox();
  engine().destroy(&gameObject());
}

void BoxUI::Get() { pay(1); }

void BoxUI::Message() { pay(2); }

void BoxUI::AdGet() {
  if (done_) return;
  requestRewardedAd(HubReward::boxDouble, *this);
}

void BoxUI::Close() {
  if (done_) return;
  done_ = true;
  engine().destroy(&gameObject());
}
