/*
 * Turns label markup into runs of text that each have one colour. parseRichText walks the text
 * once with a stack of open colours and hands each tag's value to parseHexColor; a refused tag
 * falls through and is copied character by character.
 */
#include "platform/render/rich_text.h"

namespace sb {

bool parseHexColor(std::string_view s, Color& out) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return false;
  uint32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // Six digits get an opaque alpha byte: FF8000 becomes 0xFF8000FF.
  if (s.size() == 6) v = (v << 8) | 0xFF;
  out = Color::fromRgba8(v);
  return true;
}

void parseRichText(std::string_view text, Color base, std::vector<RichRun>& out) {
  out.clear();
  std::vector<Color> stack;
  std::string cur;
  auto color = [&] { return stack.empty() ? base : stack.back(); };
  // Must run before the stack changes, because the pending text takes the colour that is on top at
  // that moment.
  auto flush = [&] {
    if (!cur.empty()) out.push_back({cur, color()});
    cur.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::string_view rest = text.substr(i);
      if (rest.starts_with("<color=")) {
        size_t close = rest.find('>');
        Color c;
        if (close != std::string_view::npos) {
          std::string_view value = rest.substr(7, close - 7);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          if (parseHexColor(value, c)) {
            flush();
            stack.push_back(c);
            i += close + 1;
            continue;
          }
        }
      } else if (rest.starts_with("</color>") && !stack.empty()) {
        // With no colour open this branch is not reached, so a stray closing tag stays in the
        // text.
        flush();
        stack.pop_back();
        i += 8;
        continue;
      }
    }
    cur.push_back(text[i]);
    ++i;
  }
  flush();
}

}  // namespace sb
