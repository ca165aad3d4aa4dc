// SVG sprites: their size is read from the declaration, never by drawing them at it, so a picture
// declaring a huge size is drawn at its display size only.
#include <gtest/gtest.h>

#include "platform/render/picture_header.h"

TEST(SvgSize, DeclaredSizeFromTheRootElement) {
  struct Case {
    const char* svg;
    bool ok;
    double w, h;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 10 10">)", true, 128, 64},
      {R"(<?xml version="1.0"?><svg width='23200px' height='23200px'>)", true, 23200, 23200},
      {R"(<svg viewBox="-64 -64 256 128">)", true, 256, 128},
      {R"(<svg width="50%" height="50%" viewBox="0 0 30 40">)", true, 30, 40},  // percentages: the viewBox
      {R"(<svg stroke-width="3" width="0" height="10">)", false, 0, 0},
      {R"(<svg width="-5" height="10" viewBox="0 0 0 0">)", false, 0, 0},
      {R"(<rect width="10" height="10"/>)", false, 0, 0},
      {R"(<svg width="1e999" height="10">)", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    double w = 0, h = 0;
    EXPECT_EQ(c.ok, sb::svgDeclaredSize(c.svg, w, h));
    if (c.ok) {
      EXPECT_DOUBLE_EQ(c.w, w);
      EXPECT_DOUBLE_EQ(c.h, h);
    }
  }
}

