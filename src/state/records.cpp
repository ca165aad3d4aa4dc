/*
 * Names JSON kinds for error messages and widens floats through their shortest decimal text.
 */
#include "state/records.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace record_json {

const char* kindName(const nlohmann::json& j) { return sb::jsonKindName(j); }

double shortestReal(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[32];
  // to_chars writes no terminator, so one byte stays free for it.
  auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace record_json
