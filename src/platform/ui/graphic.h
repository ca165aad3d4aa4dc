#pragma once
// Interface graphics: text labels and images. Both draw in their object's rectangle.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {

// A UTF-8 label with line breaks ("\n"), wrapping at the rectangle's width, and rich-text colour
// spans <color=#RRGGBB>…</color> (also #RRGGBBAA; spans nest; other tags show as text).
// `alignment`: "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
// "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight".
class Text : public Component {
  SB_COMPONENT(Text, Component)
 public:
  std::string text;
  int fontSize = 36;
  Color color = Color::white();
  std::string alignment = "MiddleCenter";
  // The game's font: "Font/main.ttc" among the assets (copied there from the font package by the
  // build, with its licence).
  static constexpr const char* kDefaultFont = "Font/main";
  std::string font = kDefaultFont;  // font resource
  float lineSpacing = 1;
  bool richText = true;
  bool raycastTarget = false;  // labels let presses through to what is under them

  void setText(std::string t) { text = std::move(t); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Text, text, fontSize, color, alignment, font, lineSpacing, richText, raycastTarget);
  }
};

// A picture stretched over the rectangle (a plain colour without a sprite). "Filled" shows
// `fillAmount` of it: "Horizontal" (from the left, `fillOrigin` 1: from the right), "Vertical"
// (from the bottom, 1: from the top) or "Radial360" (clockwise, starting at the bottom;
// `fillOrigin` 1 right, 2 top, 3 left).
class Image : public Component {
  SB_COMPONENT(Image, Component)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  std::string imageType = "Simple";  // data name "type" (type() is the component type)
  float fillAmount = 1;
  std::string fillMethod = "Horizontal";
  int fillOrigin = 0;
  bool preserveAspect = false;
  bool raycastTarget = true;

  // Tint applied on top of `color` by a widget (pressed and disabled looks).
  Color tint = Color::white();
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Image, sprite, color).field("type", &Image::imageType);
    SB_FIELDS(t, Image, fillAmount, fillMethod, fillOrigin, preserveAspect, raycastTarget);
  }
};

}  // namespace sb
