#pragma once
// DamageItem: the floating damage number on the battle HUD. Init(damage) shows the number with
// the digit sprites "DamageNum/{res}/{digit}", one image of `list` per digit, left to right; the
// number removes itself just over 0.5 s later (back into the HUD's pool when it came from one,
// see damage_numbers.h; destroyed otherwise).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace sb { class Image; }

class DamageNumbers;

class DamageItem : public sb::Component {
  SB_COMPONENT(DamageItem, sb::Component)
 public:
  std::vector<sb::Ref<sb::Image>> list;  // digit images, left to right, inactive in the template
  std::string res;                       // digit sprite set
  float time = 0;                        // seconds shown

  // Shows `damage` in decimal. A number longer than `list` shows its leading digits only (the
  // templates hold enough images for any damage the battle can deal); the minus sign of a
  // negative damage has no image: its place is left as the template has it.
  void Init(int damage);
  // Digits shown by the last Init (for tests and tools).
  int shownDigits() const { return shown_; }
  // Back to the state of a fresh copy (every digit image off, time 0), for reuse.
  void Reset();

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("list", &DamageItem::list).field("res", &DamageItem::res).field("time", &DamageItem::time).op("Init", &DamageItem::Init);
  }

 private:
  friend class DamageNumbers;
  int shown_ = 0;
  sb::Ref<DamageNumbers> pool_;
};
