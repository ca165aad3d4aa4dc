/*
 * Drives a selection slot or the result cell, with the object's own active flag as the record of
 * being filled. The screen fills a slot with RefreshData and then activates it; Click hides it
 * again and reports to the screen's Down.
 */
#include "screens/equip_merge_start_item.h"

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/equip_merge_ui.h"
#include "screens/equip_sprites.h"
#include "state/records.h"

template <class T>
void EquipMergeStartItem::reflect(T& t) {
  SB_FIELDS(t, EquipMergeStartItem, level, icon, quality, btn, index, parent, equipID)
      .op("Click", &EquipMergeStartItem::Click);
}
SB_DEFINE_COMPONENT(EquipMergeStartItem)

void EquipMergeStartItem::Init(EquipMergeUI* screen) {
  parent = screen;
  // The flag keeps a repeated Init from adding a second listener, which would run Click twice per
  // press.
  if (sb::Button* b = btn.get(); b && !listening_) {
    listening_ = true;
    sb::Ref<EquipMergeStartItem> self(this);
    b->addListener([self] {
      if (EquipMergeStartItem* c = self.get()) c->Click();
    });
  }
}

void EquipMergeStartItem::RefreshData(const Equip& e) {
  equipID = e.ID;
  EquipMergeUI* screen = parent.get();
  if (sb::Image* img = icon.get()) setEquipIcon(*img, engine(), e.EquipID, screen ? &screen->icons : nullptr);
  if (sb::Image* img = quality.get()) setQualityFrame(*img, "Quality/EquipQuality/", e.Quality);
  if (sb::Text* t = level.get()) setLevelText(*t, e.Level);
}

bool EquipMergeStartItem::filled() const { return gameObject().activeSelf(); }

void EquipMergeStartItem::Click() {
  if (index == -1 || !filled()) return;  // the result cell does nothing
  // Hiding empties the slot even without a screen. equipID keeps its value, so Down still receives
  // the right item.
  gameObject().setActive(false);
  if (EquipMergeUI* screen = parent.get()) screen->Down(equipID, index);
}
