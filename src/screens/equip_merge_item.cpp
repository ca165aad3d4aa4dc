/*
 * Fills one candidate cell of the merge grid and turns a press into a choice. The grid's provider
 * calls Init for a fresh cell and RefreshData for a reused one, so the ID stored by the latest
 * fill is the one Click passes to the screen's Up.
 */
#include "screens/equip_merge_item.h"

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/equip_merge_ui.h"
#include "screens/equip_sprites.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

template <class T>
void EquipMergeItem::reflect(T& t) {
  t.field("level", &EquipMergeItem::level)
      .field("icon", &EquipMergeItem::icon)
      .field("quality", &EquipMergeItem::quality)
      .field("btn", &EquipMergeItem::btn)
      .field("parent", &EquipMergeItem::parent)
      .field("equipID", &EquipMergeItem::equipID)
      .op("Click", &EquipMergeItem::Click);
}
SB_DEFINE_COMPONENT(EquipMergeItem)

void EquipMergeItem::Init(EquipMergeUI* screen, const Equip& item) {
  parent = screen;
  if (sb::Button* b = btn.get()) {
    sb::Ref<EquipMergeItem> self(this);
    // Each Init adds another listener, so it must run once per cell; the provider's initialised
    // flag sees to that.
    b->addListener([self] {
      if (EquipMergeItem* c = self.get()) c->Click();
    });
  }
  RefreshData(item);
}

void EquipMergeItem::RefreshData(const Equip& e) {
  equipID = e.ID;
  EquipMergeUI* screen = parent.get();
  // Without a screen there is no icon cache to share, so nullptr goes in its place.
  if (sb::Image* img = icon.get()) setEquipIcon(*img, engine(), e.EquipID, screen ? &screen->icons : nullptr);
  if (sb::Image* img = quality.get()) setQualityFrame(*img, "Quality/EquipQuality/", e.Quality);
  if (sb::Text* t = level.get()) setLevelText(*t, e.Level);
}

void EquipMergeItem::Click() {
  EquipMergeUI* screen = parent.get();
  if (!screen || !screen->anySlotEmpty()) return;  // all four filled: ignored
  screen->Up(equipID);
}
