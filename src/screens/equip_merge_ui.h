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
  // How the result is shown (both optional): a view over the slots that holds the result cell
  // and the description, shown exactly while the result is, and a note under it when a worn item
  // went into the merge (its slot is empty now).
  sb::ObjRef resultView;
  sb::Ref<sb::Text> wornNote;

  // Tip shown when a worn item is chosen for a merge, and the result's note when one was used.
  static constexpr const char* kWornTip = "该装备已穿戴，合成后将被卸下";
  static constexpr const char* kWornNote = "已穿戴的装备已用于合成，请重新穿戴";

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
  // The result cell, its view and the requirement line: the requirement gives way to the result.
  void showResult(bool on);
  bool closed_ = false;
};
