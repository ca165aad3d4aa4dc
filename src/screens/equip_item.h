#pragma once
// One equipment cell of the inventory page: a grid cell (index -1) or a slot cell (index 0..3).
// It shows the item's icon, quality frame, level and, when worn, the equipped marker; a press
// opens the detail popup. The cell holds its item by ID (the owned list moves when sorted).
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
struct Equip;
class EquipUI;

class EquipItem : public sb::Component {
  SB_COMPONENT(EquipItem, sb::Component)
 public:
  sb::Ref<sb::Text> level;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Image> quality;
  sb::Ref<sb::Button> btn;
  sb::ObjRef equiped;  // the equipped marker
  int index = -1;      // -1 grid cell, 0..3 slot cell
  sb::Ref<EquipUI> parent;
  int equipID = 0;     // ID of the item shown (0: none)
  int levelNum = 0;
  int qualityNum = 0;
  bool initialised = false;  // the grid's provider set this cell up once

  // Stores the page and registers Click on the button (once); with an item, shows it.
  void Init(EquipUI* page, const Equip* item);
  void RefreshData(const Equip& item);
  // The owned item shown, or nullptr when it is gone.
  const Equip* item() const;

  void Click();   // opens the detail popup
  void Down();    // the item was taken off
  void Deploy();  // the item was put on
  void Upgrade(); // the item gained a level

  template <class T>
  static void reflect(T& t);

 private:
  bool listening_ = false;
};
