/*
 * Expands a pattern in one left-to-right pass. Argument text is appended without being scanned
 * again, so braces inside an argument stay literal.
 */
#include "platform/format.h"

namespace sb::detail {

std::string formatImpl(std::string_view p, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(p.size() + 16);
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') { out += '{'; ++i; continue; }
    if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') { out += '}'; ++i; continue; }
    if (c == '{') {
      size_t close = p.find('}', i);
      // With one argument, "{0}" appends it and i jumps to the closing brace; "{}", "{x}" and
      // "{1}" fall through and are copied character by character.
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view num = p.substr(i + 1, close - i - 1);
        bool digits = true;
        size_t n = 0;
        for (char d : num) {
          if (d < '0' || d > '9') { digits = false; break; }
          n = n * 10 + static_cast<size_t>(d - '0');
        }
        if (digits && n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace sb::detail
