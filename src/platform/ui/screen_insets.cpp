/*
 * Holds one set of edge insets together with its unit and converts it to reference pixels when
 * read. Both setters write the same value, so the later call wins, and the revision moves only
 * when the numbers or the unit change.
 */
#include "platform/ui/screen_insets.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "platform/render/screen_fit.h"

namespace sb {

bool parseEdgeInsets(const std::string& text, EdgeInsets& out, std::string* why) {
  float v[4];
  std::istringstream in(text);
  for (int i = 0; i < 4; ++i) {
    char comma = 0;
    // Reading a char skips spaces, so "80, 0, 40, 0" passes; on failure `out` is left untouched.
    if (!(in >> v[i]) || !std::isfinite(v[i]) || v[i] < 0 || v[i] > kRefHeight / 2 || (i < 3 && (!(in >> comma) || comma != ','))) {
      if (why) *why = "expected T,R,B,L: four numbers of reference pixels from 0 to " + std::to_string(static_cast<int>(kRefHeight / 2));
      return false;
    }
  }
  // Tests eof() because skipping spaces can itself fail when the last number already ended the
  // text.
  if (in >> std::ws; !in.eof()) {
    if (why) *why = "expected T,R,B,L: four numbers and nothing after them";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

ScreenInsets& ScreenInsets::of(Engine& engine) {
  if (ScreenInsets* s = engine.system<ScreenInsets>()) return *s;
  return *static_cast<ScreenInsets*>(engine.addSystem(std::make_unique<ScreenInsets>()));
}

void ScreenInsets::setWindowPixels(const EdgeInsets& px) {
  if (!simulated_ && px == value_) return;
  value_ = px;
  simulated_ = false;
  ++revision_;
}

void ScreenInsets::setSimulated(const EdgeInsets& ref) {
  if (simulated_ && ref == value_) return;
  value_ = ref;
  simulated_ = true;
  ++revision_;
}

EdgeInsets ScreenInsets::reference(int screenW, int screenH) const {
  if (simulated_) return value_;
  // At a scale of 0.5, a cut-out of 40 window pixels becomes 80 reference pixels.
  const float s = ScreenFit::forScreen(screenW, screenH).scale;
  return {value_.top / s, value_.right / s, value_.bottom / s, value_.left / s};
}

}  // namespace sb
