#pragma once
// The colour of each equipment quality, as the equipment texts write it: white, green, blue,
// purple and gold for qualities 1 to 5; any other quality is transparent black.
#include <string>

#include "platform/math.h"

class CardItemQualityColorData {
 public:
  static sb::Color GetQualityColor(int quality);
  // The colour as six upper-case hex digits for <color=#...> markup: each of red, green and blue
  // times 255, rounded to the nearest integer (a tie to the even one), clamped to 0..255.
  static std::string RichTextHex(sb::Color c);
  static std::string RichTextHex(int quality) { return RichTextHex(GetQualityColor(quality)); }
};
