/*
 * Reads the declared size of PNG and SVG pictures straight from their bytes, without a decoder.
 * The PNG functions walk fixed offsets and big-endian numbers, testing the buffer's length before
 * they read. The SVG path cuts out the root tag, looks up attributes with svgAttribute and parses
 * lengths with svgPixels. The sizes handed back mean something only when the result is true.
 */
#include "platform/render/picture_header.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace sb {

bool pngDeclaredSize(std::string_view bytes, long& w, long& h) {
  // The signature, then the first chunk: 4 bytes of length (13), "IHDR", width and height as
  // 4-byte big-endian numbers.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 8 bytes of signature, 4 of length, 4 of type and 4 each for width and height end at byte 24.
  if (bytes.size() < 24) return false;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != kSignature[i]) return false;
  if (bytes.substr(12, 4) != "IHDR") return false;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<long>(v);
  };
  w = be32(16);
  h = be32(20);
  return true;
}

bool pngChunksWhole(std::string_view bytes) {
  size_t at = 8;  // after the signature
  // A chunk is 12 bytes (length, type, checksum) plus its data, so an IHDR of 13 at offset 8 puts
  // the next chunk at 33.
  while (at + 12 <= bytes.size()) {
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
    // The loop condition keeps this subtraction from going below zero, while adding a huge length
    // to the offset could wrap.
    if (length > bytes.size() - at - 12) return false;
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

std::string sizeText(double v) {
  std::ostringstream s;
  s.precision(v >= 1e6 || v <= -1e6 ? 3 : 10);
  s << v;
  return s.str();
}

namespace {
// The value of attribute `name` in the tag text, or "".
std::string svgAttribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Whitespace must come before the name, or the end of stroke-width would be taken for width.
    bool startsWord =
        at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(q + 1, end - q - 1));
      }
    }
    at += name.size();
  }
  return "";
}

// A length in pixels ("128", "128px", "128.5"); units other than px and percentages are refused.
bool svgPixels(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  std::string unit(end);
  return std::isfinite(out) && out > 0 && (unit.empty() || unit == "px");
}
}  // namespace

bool svgDeclaredSize(std::string_view svg, double& w, double& h) {
  size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return false;
  size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return false;
  std::string_view tag = svg.substr(open + 4, close - open - 4);
  if (svgPixels(svgAttribute(tag, "width"), w) && svgPixels(svgAttribute(tag, "height"), h)) return true;
  // The box holds x, y, width and height, so 0 0 24 24 declares 24 by 24; a missing number fails
  // the read.
  std::istringstream vb(svgAttribute(tag, "viewBox"));
  double x = 0, y = 0;
  if (vb >> x >> y >> w >> h) return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
  return false;
}

}  // namespace sb
