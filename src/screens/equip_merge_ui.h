#pragma once
// The merge screen: a main item (slot 0) and three items of the same kind and quality (slots
// 1..3) become one item of the next quality, with the highest level of the four, one more
// attribute line unlocked and a level cap 10 higher. Candidates scroll in a recycling grid.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "screens/equip_sprites.h"

namespace sb {
class Button;
class GameObject;
class GridView;
class Text;
}  // namespace sb
class EquipMergeStartItem;
class EquipUI;

class EquipMergeUI : public sb::Component {
  SB_COMPONENT(EquipMergeUI, sb::Component)
 public:
  static constexpr const char* kCellTemplate = "item";

  sb::Ref<EquipMergeStartItem> itemFinally;               // the result cell
  std::vector<sb::Ref<EquipMergeStartItem>> startItemlist;  // slots 0..3
  sb::Ref<sb::Text> des;
  sb::Ref<sb::Text> cost;
  sb::Ref<sb::Button> merge;
  sb::Ref<sb::Button> close;
  sb::Ref<sb::GridView> itemlist;
  std::vector<sb::ObjRef> scaleObj;
  // The candidates shown, by ID (the owned records move when the owned list changes).
  std::vector<int> equiplist;
  sb::Ref<EquipUI> parent;
  EquipIconCache icons;

  void Refresh(EquipUI* page);
  void RefreshOp() { Refresh(nullptr); }
  void Up(int equipID);
  void Down(int equipID, int index);
  void Merge();
  void Close();
  void Refreshlist();
  sb::GameObject* OnGetItemByIndex(sb::GridView& grid, int index, int row, int column);
  bool anySlotEmpty() const;
  // Presses the candidate shown at grid position `index` (tools and tests).
  void UpIndex(int index);

  void Start() override;

  template <class T>
  static void reflect(T& t);

 private:
  void listAll();
  void hideSlots();
  bool closed_ = false;
};
