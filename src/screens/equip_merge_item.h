#pragma once
// A candidate cell of the merge screen: icon, quality frame and level of one owned item; a press
// puts the item into the first empty selection slot.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
struct Equip;
class EquipMergeUI;

class EquipMergeItem : public sb::Component {
  SB_COMPONENT(EquipMergeItem, sb::Component)
 public:
  sb::Ref<sb::Text> level;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Image> quality;
  sb::Ref<sb::Button> btn;
  sb::Ref<EquipMergeUI> parent;
  int equipID = 0;
  bool initialised = false;

  void Init(EquipMergeUI* screen, const Equip& item);
  void RefreshData(const Equip& item);
  void Click();

  template <class T>
  static void reflect(T& t);
};
