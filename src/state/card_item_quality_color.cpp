/*
 * Maps a quality to a fixed colour and writes a colour's red, green and blue as hex text, ignoring
 * alpha, so the transparent fallback comes out as 000000.
 */
#include "state/card_item_quality_color.h"

#include <algorithm>
#include <cmath>

sb::Color CardItemQualityColorData::GetQualityColor(int quality) {
  switch (quality) {
    case 1: return {1, 1, 1, 1};
    case 2: return {0.5019f, 0.7607f, 0.2705f, 1};
    case 3: return {0.2745f, 0.5607f, 0.8509f, 1};
    case 4: return {0.5568f, 0.2274f, 0.8588f, 1};
    case 5: return {0.8549f, 0.6549f, 0.2549f, 1};
    default: return {0, 0, 0, 0};
  }
}

namespace {

int channel(float v) {
  double scaled = static_cast<double>(v) * 255.0;
  // Infinity and NaN must be caught before the cast to int; NaN fails the comparison and gives 0.
  if (!std::isfinite(scaled)) return scaled > 0 ? 255 : 0;
  // Round half to even, whatever rounding mode the process runs in.
  double down = std::floor(scaled), frac = scaled - down;
  // 0.5 scales to 127.5, whose lower neighbour is odd, so it becomes 128, written 80.
  double r = frac > 0.5 ? down + 1 : frac < 0.5 ? down : (std::fmod(down, 2.0) == 0 ? down : down + 1);
  return static_cast<int>(std::clamp(r, 0.0, 255.0));
}

}  // namespace

std::string CardItemQualityColorData::RichTextHex(sb::Color c) {
  static const char* digits = "0123456789ABCDEF";
  std::string out(6, '0');
  int v[3] = {channel(c.r), channel(c.g), channel(c.b)};
  for (int i = 0; i < 3; ++i) {
    out[static_cast<size_t>(2 * i)] = digits[v[i] >> 4];
    out[static_cast<size_t>(2 * i + 1)] = digits[v[i] & 15];
  }
  return out;
}
