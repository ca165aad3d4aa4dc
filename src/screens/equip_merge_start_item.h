#pragma once
// A selection slot of the merge screen (index 0 the main item, 1..3 material) or its result cell
// (index -1). A slot is filled exactly when its object is visible; pressing a filled slot takes
// its item out.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
struct Equip;
class EquipMergeUI;

class EquipMergeStartItem : public sb::Component {
  SB_COMPONENT(EquipMergeStartItem, sb::Component)
 public:
  sb::Ref<sb::Text> level;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Image> quality;
  sb::Ref<sb::Button> btn;
  int index = -1;
  sb::Ref<EquipMergeUI> parent;
  int equipID = 0;

  void Init(EquipMergeUI* screen);
  void RefreshData(const Equip& item);
  void Click();
  bool filled() const;

  template <class T>
  static void reflect(T& t);

 private:
  bool listening_ = false;
};
