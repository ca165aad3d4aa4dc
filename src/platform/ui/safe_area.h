#pragma once
// A container directly under a canvas that covers the real screen minus a safe-area margin on
// each side (room for a camera cut-out, rounded corners, a gesture bar). A margin only takes the
// spare room that side has beyond the reference screen, so on a window of the reference shape
// the area is the reference screen itself and the authored layout stays exactly where it was;
// on a taller phone the interface anchored to it sits near the real edges, `top` below the top.
// Where the display has unusable edges (ScreenInsets: a cut-out, a gesture bar), each margin is
// at least that edge's inset, spare room or not. The object's RectTransform is rewritten whenever
// the screen size or the insets change.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {

class SafeArea : public Component {
  SB_COMPONENT(SafeArea, Component)
 public:
  // Wanted margins in reference pixels.
  float top = 80, bottom = 40, left = 0, right = 0;

  void Awake() override { apply(); }
  void OnEnable() override { apply(); }
  void LateUpdate() override { apply(); }
  // Margins as applied on the current screen (each at most that side's spare room).
  void margins(float& t, float& b, float& l, float& r) const;

  template <class T>
  static void reflect(T& t) {
    t.field("top", &SafeArea::top)
        .field("bottom", &SafeArea::bottom)
        .field("left", &SafeArea::left)
        .field("right", &SafeArea::right);
  }

 private:
  void apply();
  int appliedW_ = -1, appliedH_ = -1;
  uint32_t appliedInsets_ = 0;
};

}  // namespace sb
