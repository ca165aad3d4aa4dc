// Rich-text colour markup of labels.
#include <gtest/gtest.h>

#include "platform/render/rich_text.h"

namespace {

using sb::Color;
using sb::RichRun;

// Passed to parseRichText as the base colour, so text outside any colour span is expected to come
// back in W.
const Color W = Color::white();
const Color R{1, 0, 0, 1};
const Color G{0, 1, 0, 1};

struct TextCase {
  const char* name;
  const char* text;
  std::vector<RichRun> runs;
};

TEST(RichTextTest, ParsesColourSpans) {
  const TextCase cases[] = {
      {"plain", "等级：5", {{"等级：5", W}}},
      {"one span", "a<color=#FF0000>b</color>c", {{"a", W}, {"b", R}, {"c", W}}},
      {"nested spans", "<color=#FF0000>x<color=#00FF00>y</color>z</color>", {{"x", R}, {"y", G}, {"z", R}}},
      {"alpha", "<color=#FF000080>h</color>", {{"h", Color::fromRgba8(0xFF000080u)}}},
      {"lower-case hex", "<color=#ff0000>r</color>", {{"r", R}}},
      {"unclosed span runs to the end", "<color=#00FF00>go", {{"go", G}}},
      {"unknown tag is text", "<b>bold</b>", {{"<b>bold</b>", W}}},
      {"bad colour is text", "<color=#12>x</color>", {{"<color=#12>x</color>", W}}},
      {"stray closing tag is text", "a</color>b", {{"a</color>b", W}}},
      {"unterminated tag is text", "<color=#FF0000", {{"<color=#FF0000", W}}},
      {"line breaks kept", "<color=#FF0000>1\n2</color>", {{"1\n2", R}}},
      {"empty", "", {}},
  };
  // Shared by the cases and not cleared between them, so parseRichText has to replace what is
  // there: the last case, an empty text, follows a case that leaves one run and still expects
  // none.
  std::vector<RichRun> out;
  for (const TextCase& c : cases) {
    sb::parseRichText(c.text, W, out);
    EXPECT_EQ(out, c.runs) << c.name;
  }
}

TEST(RichTextTest, HexColours) {
  Color c;
  EXPECT_TRUE(sb::parseHexColor("#80C245", c));
  // Packed with red in the top byte and alpha in the lowest; six digits carry no alpha, so FF is
  // filled in and the colour is opaque.
  EXPECT_EQ(c.rgba8(), 0x80C245FFu);
  EXPECT_TRUE(sb::parseHexColor("DAA741", c));
  EXPECT_EQ(c.rgba8(), 0xDAA741FFu);
  EXPECT_FALSE(sb::parseHexColor("#GG0000", c));
  EXPECT_FALSE(sb::parseHexColor("#FFF", c));
}

}  // namespace
