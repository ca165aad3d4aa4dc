#pragma once
// Keeps a world backdrop covering the whole window: the object's x/y scale becomes the smallest
// factor (never below `minScale`) at which an area of `size` world units centred on the object
// covers what the main camera shows. On the reference screen shape a backdrop authored for it
// keeps its scale; on a taller or wider window it grows to reach the real edges. Checked every
// frame (a window may be resized); only a change of the view rescales.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {

class CoverView : public Component {
  SB_COMPONENT(CoverView, Component)
 public:
  Vec2 size{6, 10};
  float minScale = 1;

  void Awake() override { apply(); }
  void LateUpdate() override { apply(); }
  // The factor for the current view.
  float coverScale() const;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, CoverView, size, minScale);
  }

 private:
  void apply();
  float applied_ = -1;
};

}  // namespace sb
