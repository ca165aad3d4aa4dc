#pragma once
// The chest's reward popup ("BoxUI/BoxUI"): the rolled gold and, one time in ten, a piece of
// equipment, as rows of a list. Take pays it and empties the chest; take double pays it twice
// after a watched video; close keeps the roll in the hub for later.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "state/records.h"

namespace sb {
class Button;
class Engine;
class GameObject;
class Image;
class ListView;
class Text;
}  // namespace sb
class Main;
class BoxUI;
namespace sb {
class Random;
}

// Gold of a chest or of the gold ad offer: uniform in [Min, Max] (both included) of the gold row
// at position `level` clamped to the table; 0 with an empty table.
int rollGold(sb::Random& random, const std::vector<BoxGoldData>& rows, int level);
// A chest's reward: its gold and, one time in ten, a uniformly chosen equipment template
// (EquipID 0: none).
struct ChestRoll {
  int gold = 0;
  Equip equip;
};
ChestRoll rollChest(sb::Random& random, const std::vector<BoxGoldData>& rows, const std::vector<Equip>& equipment,
                    int level);


class BoxItem : public sb::Component {
  SB_COMPONENT(BoxItem, sb::Component)
 public:
  sb::Ref<sb::Text> count;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Image> quality;
  sb::Ref<BoxUI> parent;

  void Init(BoxUI* parent, int id, int count, int quality);
  void RefreshData(int id, int count, int quality);
  bool initialised() const { return static_cast<bool>(parent); }

  template <class T>
  static void reflect(T& t);
};

class BoxUI : public sb::Component {
  SB_COMPONENT(BoxUI, sb::Component)
 public:
  sb::Ref<sb::Button> get;
  sb::Ref<sb::Button> ad;
  sb::Ref<sb::Button> close;
  sb::Ref<sb::ListView> itemlist;
  std::vector<sb::ObjRef> scaleObj;
  Equip equip;               // the rolled equipment (EquipID 0: none)
  std::vector<Item> items;   // the gold row, then the equipment row if any
  sb::Ref<Main> parent;

  static constexpr const char* kTemplate = "BoxUI/BoxUI";
  static constexpr int kGoldIcon = 100101;

  // A new popup under `parent`; nullptr (logged) when the template cannot be made.
  static BoxUI* Open(sb::Engine& engine, sb::GameObject* parent);

  void Init(int goldCount, const Equip* equip, Main* parent);
  void Start() override;
  void Get();
  void AdGet();
  void Message();
  void Close();
  sb::GameObject* OnGetItemListByIndex(sb::ListView& list, int index);

  template <class T>
  static void reflect(T& t);

 private:
  void pay(int times);
  bool done_ = false;  // paid or closed: a second press does nothing
};
