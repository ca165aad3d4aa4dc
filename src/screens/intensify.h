#pragma once
// The talent page: one fixed sequence of steps bought in order with gold. The list shows the next
// step on top and every bought step below it, newest first; a purchase is saved at once and the
// next battle's ship carries the new totals.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class GameObject;
class Image;
class ListView;
class Text;
}  // namespace sb
class Main;
class Intensify;

class IntensifyItem : public sb::Component {
  SB_COMPONENT(IntensifyItem, sb::Component)
 public:
  sb::Ref<sb::Text> des;
  sb::Ref<sb::Text> price;
  sb::Ref<sb::Image> icon;
  sb::Ref<sb::Button> buy;
  sb::ObjRef complete;   // shown on bought steps
  int index = 0;         // the talent row shown
  int Type = 0;          // that row's type: 1 attack, 2 defence, 3 hit points
  sb::Ref<Intensify> parent;

  void Init(Intensify* parent, int idx);
  void RefreshData(int idx);
  // Buys the next step, whichever row's button was pressed.
  void Buy();
  // A preview row of the ladder: talent row `row`, not yet buyable, with its price.
  void ShowUpcoming(int row);
  bool initialised() const { return static_cast<bool>(parent); }

  template <class T>
  static void reflect(T& t);
};

class Intensify : public sb::Component {
  SB_COMPONENT(Intensify, sb::Component)
 public:
  sb::Ref<sb::ListView> itemlist;
  std::vector<sb::ObjRef> scaleObj;
  bool isFirstIn = false;
  sb::Ref<Main> parent;
  // Optional preview rows above the list, top first: the steps after the next one, farthest on
  // top, so the page reads as one ladder (coming steps, the next step, the bought ones).
  std::vector<sb::Ref<IntensifyItem>> upcoming;

  void Start() override;
  // Called by the hub each time the page opens.
  void Refresh(Main* parent);
  void RefreshItemlist();
  sb::GameObject* OnGetItemListByIndex(sb::ListView& list, int index);
  void Buy();

  // Rows shown for `bought` steps of `rows`: the next step and the bought ones.
  static int rowCount(int bought, int rows);
  // The talent row at list position p.
  static int rowAt(int position, int bought, int rows);
  // The talent row previewed in slot k of `slots` (top first), or -1 for an empty slot.
  static int upcomingRowAt(int slot, int slots, int bought, int rows);
  void RefreshUpcoming();
  // "攻击+5", "防御+2.5", "血量+40"; an unknown type keeps `current`.
  static std::string description(int type, float value, const std::string& current);

  template <class T>
  static void reflect(T& t);

 private:
  void RefreshOp() { Refresh(nullptr); }
};
