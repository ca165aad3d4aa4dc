#pragma once
// The detail popup of one owned item: icon, name, quality frames, level and cap, main value, four
// attribute lines (locked or unlocked) and the next level's price; equip, unequip, upgrade for
// gold, close. Each change is saved at once and reported to the cell that opened the popup.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "screens/equip_sprites.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb
class EquipItem;

class EquipDetail : public sb::Component {
  SB_COMPONENT(EquipDetail, sb::Component)
 public:
  sb::Ref<sb::Text> name;
  sb::Ref<sb::Text> value;
  sb::Ref<sb::Text> level;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Image> quality1;  // large frame
  sb::Ref<sb::Image> quality2;  // small frame
  sb::Ref<sb::Image> badgeIcon; // optional: the item's icon inside the small frame
  sb::Ref<sb::Button> down;
  sb::Ref<sb::Button> deploy;
  sb::Ref<sb::Button> upgrade;
  sb::Ref<sb::Button> close;
  sb::Ref<sb::Text> price;
  std::vector<sb::Ref<sb::Text>> deslist;  // attribute lines 0..3
  sb::Ref<sb::Text> lockHint;              // optional: how the locked lines unlock
  static constexpr const char* kLockHint = "(未解锁)的属性：合成提升品质后依次解锁";
  sb::Ref<EquipItem> parent;
  int _level = 0;
  int _price = 0;
  int levelNum = 0;
  int qualityNum = 0;
  int equipID = 0;  // the item shown, kept from the opening (the cell may be refilled meanwhile)
  std::vector<sb::ObjRef> scaleObj;

  void Init(EquipItem* cell);
  void Down();
  void Deploy();
  void Upgrade();
  void Close();

  void Start() override;

  template <class T>
  static void reflect(T& t);

 private:
  void showMainValue(int lv);
  void showPrice();
  bool closed_ = false;
};
