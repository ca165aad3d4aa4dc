#pragma once
// The display's unusable edges: a camera cut-out, rounded corners, a gesture bar. A phone's host
// reports them in window pixels (Android's window insets); the desktop simulates a cut-out in
// reference pixels (`--safe-area T,R,B,L`) and draws it as a black band so a screenshot shows
// what a phone would hide. SafeArea keeps the interface clear of them.
#include <cstdint>
#include <string>

#include "platform/engine.h"

namespace sb {

struct EdgeInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
  bool any() const { return top > 0 || right > 0 || bottom > 0 || left > 0; }
  bool operator==(const EdgeInsets&) const = default;
};

// "T,R,B,L" (four non-negative numbers, reference pixels) into `out`; false with the reason.
bool parseEdgeInsets(const std::string& text, EdgeInsets& out, std::string* why);

class ScreenInsets : public EngineSystem {
 public:
  // The engine's insets, added on first use.
  static ScreenInsets& of(Engine& engine);
  static const ScreenInsets* find(const Engine& engine) { return engine.system<ScreenInsets>(); }

  // A phone's insets in window pixels (they follow the window: rotated, resized).
  void setWindowPixels(const EdgeInsets& px);
  // A simulated cut-out in reference pixels, drawn by the renderer.
  void setSimulated(const EdgeInsets& ref);

  // The insets on a screen of the given size, in reference pixels.
  EdgeInsets reference(int screenW, int screenH) const;
  bool simulated() const { return simulated_; }
  // Changes whenever the insets change (layouts re-apply on it).
  uint32_t revision() const { return revision_; }

 private:
  EdgeInsets value_;
  bool simulated_ = false;  // value_ in reference pixels (else window pixels)
  uint32_t revision_ = 0;
};

}  // namespace sb
