#pragma once
// The hub's equipment page: four slot cells (one per equipment type) and a recycling grid of
// every owned item, re-sorted by a drop-down (three orders). A cell press opens the detail popup,
// the merge button the merge screen. The hub calls Refresh every time it opens the page.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "screens/equip_sprites.h"
#include "state/records.h"

namespace sb {
class Button;
class Dropdown;
class GameObject;
class GridView;
}  // namespace sb
class EquipItem;

class EquipUI : public sb::Component {
  SB_COMPONENT(EquipUI, sb::Component)
 public:
  static constexpr const char* kDetailTemplate = "EquipDetailUI/EquipDetailUI";
  static constexpr const char* kMergeTemplate = "EquipMergeUI/EquipMergeUI";
  static constexpr const char* kCellTemplate = "item";

  sb::Ref<sb::Dropdown> dropdown;
  std::vector<sb::Ref<EquipItem>> equipedlist;  // slot cells, entry s shows slot s
  sb::Ref<sb::Button> merge;
  sb::Ref<sb::GridView> itemlist;
  std::vector<sb::ObjRef> scaleObj;
  bool isFirstIn = false;
  int SortType = 0;
  sb::Ref<sb::Component> parent;  // the hub (Main) that opened the page
  // The list the grid shows: an empty one of its own until Refresh points it at the owned list.
  std::vector<Equip>* equiplist = &noItems_;
  EquipIconCache icons;

  void Refresh(sb::Component* hub);
  void RefreshOp() { Refresh(nullptr); }
  void Sort(int index);
  void Refreshlist() { Sort(SortType); }
  void RefreshEquiped();
  void Merge();
  sb::GameObject* OnGetItemByIndex(sb::GridView& grid, int index, int row, int column);

  // Where popups go: the page's great-grandparent (or the highest ancestor there is).
  sb::GameObject* popupParent() const;

  void Start() override;

  template <class T>
  static void reflect(T& t);

 private:
  void fillSlot(size_t s, bool first);
  std::vector<Equip> noItems_;
};
