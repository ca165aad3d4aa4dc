#pragma once
// Rich-text colour markup of labels: <color=#RRGGBB>…</color> and <color=#RRGGBBAA>…</color>,
// nested; a tag that is not a well-formed colour tag (or a closing tag with nothing open) is
// ordinary text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace sb {

struct RichRun {
  std::string text;
  Color color;
  bool operator==(const RichRun&) const = default;
};

// Splits text into runs of one colour (base outside every span); empty runs are left out.
void parseRichText(std::string_view text, Color base, std::vector<RichRun>& out);
// "#RRGGBB" / "#RRGGBBAA" (the # optional); false when malformed.
bool parseHexColor(std::string_view s, Color& out);

}  // namespace sb
