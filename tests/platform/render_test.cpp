// Drawing: camera conversions, sorting order and tree order in a rendered frame, Chinese labels,
// and the caches that keep steady frames from rasterising again.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/render/camera.h"
#include "platform/render/frontend.h"
#include "platform/render/label_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Checks drawing from the camera's arithmetic up to finished pixels. The camera tests need only an
// engine, while the fixture tests install a headless front end, place sprites or interface
// objects, step one frame and read colours from the rendered surface. Counters kept by the
// renderer and its caches show what the pixels cannot: how many sprites were drawn and whether a
// steady frame rasterised anything again. Line wrapping and the choice of sprite density are
// tested directly, without a frame.
struct CameraCase {
  int w, h;
  sb::Vec3 world;
  sb::Vec2 screen;
};

TEST(CameraTest, WorldToScreenAndBackWithLetterbox) {
  // The view is 5.625 by 10 units and takes the largest scale that fits, centred on the screen. At
  // 1000x1000 that is min(1000 / 5.625, 1000 / 10) = 100 pixels a unit, so the left edge lies at
  // 500 - 281.25. At 1080x2400 it is 192, so the bottom edge lies at 1200 - 960 = 240.
  const CameraCase cases[] = {
      {1080, 1920, {0, 0, 0}, {540, 960}},
      {1080, 1920, {2.8125f, 5, 0}, {1080, 1920}},  // top-right corner of the view
      {1080, 1920, {-2.8125f, -5, 0}, {0, 0}},
      {540, 960, {1, 2.5f, 0}, {270 + 96, 720}},  // 1 unit = 96 px at half size
      {1000, 1000, {0, 5, 0}, {500, 1000}},         // bars left and right
      {1000, 1000, {-2.8125f, 0, 0}, {500 - 281.25f, 500}},
      {1080, 2400, {0, -5, 0}, {540, 240}},  // bars above and below
  };
  for (const CameraCase& c : cases) {
    TestEngine te;
    te->setScreenSize(c.w, c.h);
    auto* cam = te->createObject("Main Camera")->addComponent<sb::Camera>();
    sb::Vec3 s = cam->worldToScreenPoint({c.world.x, c.world.y, 7});
    EXPECT_NEAR(s.x, c.screen.x, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(s.y, c.screen.y, 0.01) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.z, 7) << "depth is kept";
    sb::Vec3 back = cam->screenToWorldPoint({c.screen.x, c.screen.y, 0});
    EXPECT_NEAR(back.x, c.world.x, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(back.y, c.world.y, 1e-4) << c.w << "x" << c.h;
  }
}

TEST(CameraTest, FollowsItsPositionAndSizeAndGivesTheScreenCorner) {
  TestEngine te;
  sb::GameObject* o = te->createObject("Main Camera");
  auto* cam = o->addComponent<sb::Camera>();
  sb::Vec2 corner = cam->screenCornerWorld();
  EXPECT_NEAR(corner.x, 2.8125f, 1e-4);
  EXPECT_NEAR(corner.y, 5, 1e-4);
  o->transform().setPosition({1, 2, -10});
  cam->orthographicSize = 10;
  // Size 10 is half the view's height, so 1920 pixels cover 20 units at 96 each. The point is
  // straight above the camera by 12 - 2 = 10 units, which is 960 pixels over the centre: the top
  // edge.
  sb::Vec3 s = cam->worldToScreenPoint({1, 12, 0});
  EXPECT_NEAR(s.x, 540, 0.01);
  EXPECT_NEAR(s.y, 1920, 0.01);
  EXPECT_EQ(sb::Camera::main(*te), cam);
}

// Takes y downwards from the top row. The pitch counts bytes, so it is applied before the cast to
// 32-bit pixels. Nothing checks the range: the surface must be non-null and the point inside it.
uint32_t pixel(SDL_Surface* s, int x, int y) {
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
  return row[x] & 0xFFFFFFu;  // RGB
}

// A rendering fixture: headless front end over a throw-away asset folder with square sprites.
struct RenderFixture : ::testing::Test {
  TestEngine te;
  // Declared after the engine, so it is destroyed first, while the engine it was installed on
  // still exists.
  sb::Frontend fe;
  void SetUp() override {
    testing_support::writeRenderedSprite(te.assets(), "Sq/red", 100, 100, 0xFF0000);
    testing_support::writeRenderedSprite(te.assets(), "Sq/blue", 100, 100, 0x0000FF);
    te.writeAsset("Sq/green.png", "");  // unreadable: drawn as nothing
    te.useShippedFont();
    fe = sb::installHeadlessFrontend(*te);
  }
  // Objects are created in the order of the calls, which the sorting test relies on for sprites of
  // equal order. Each sprite is one world unit square, 192 pixels a side at 1080x1920.
  sb::SpriteRenderer* sprite(const char* path, int order, sb::Vec3 pos) {
    auto* s = te->createObject(path)->addComponent<sb::SpriteRenderer>();
    s->sprite.path = path;
    s->sortingOrder = order;
    s->size = {1, 1};
    s->transform().setPosition(pos);
    return s;
  }
  SDL_Surface* frame() {
    te->step(1.0f / 60);
    SDL_Surface* s = fe.renderer->renderToSurface(*te);
    // An ASSERT cannot be used in a function that returns a value, so a null surface is only
    // reported here and still reaches the caller.
    EXPECT_NE(s, nullptr);
    return s;
  }
};

TEST_F(RenderFixture, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
  sprite("Sq/red", 1, {0, 0, 0});
  sprite("Sq/blue", 0, {0, 0, 0});     // created later but lower order: under the red one
  sprite("Sq/blue", 5, {2, 2, 0});
  sprite("Sq/red", 5, {2, 2, 0});      // same order: the later one is on top
  SDL_Surface* s = frame();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pixel(s, 540, 960), 0xFF0000u);
  // World (2, 2) is at screen (540 + 2 * 192, 960 - 2 * 192) with y down.
  EXPECT_EQ(pixel(s, 540 + 384, 960 - 384), 0xFF0000u);
  // The covered sprites count too: the number is of sprites drawn, not of those left visible.
  EXPECT_EQ(fe.renderer->stats().sprites, 4);
}

TEST_F(RenderFixture, InterfaceDrawsOverTheWorldInSiblingOrder) {
  sprite("Sq/red", 100, {0, 0, 0});
  te.writeAsset("Scenes/ui.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image", "color": "#00FF00"}]},
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "color": "#0000FF"}]}
    ]}]})");
  te->loadScene("ui");
  te->step(0);
  // Added again after the load, so a world sprite of high order lies under the interface whether
  // or not the first one outlived the scene change.
  sprite("Sq/red", 100, {0, 0, 0});
  SDL_Surface* s = frame();
  EXPECT_EQ(pixel(s, 540, 960), 0x0000FFu);
  // 120 pixels from the centre is beyond B's half-width of 50 but within A's 150, so only A can
  // colour this point.
  EXPECT_EQ(pixel(s, 540 + 120, 960), 0x00FF00u);
  te->find("Canvas/A")->setAsLastSibling();
  s = frame();
  EXPECT_EQ(pixel(s, 540, 960), 0x00FF00u);
}

TEST_F(RenderFixture, ChineseLabelProducesPixelsAndIsRasterisedOnlyWhenItChanges) {
  sb::GameObject* canvas = te->createObject("Canvas");
  canvas->addComponent<sb::Canvas>();
  sb::GameObject* label = te->createObject("Label", canvas);
  auto* rt = label->addComponent<sb::RectTransform>();
  rt->sizeDelta = {600, 200};
  auto* text = label->addComponent<sb::Text>();
  text->text = "破空 <color=#FF0000>能量不足</color>";
  text->fontSize = 64;
  SDL_Surface* s = frame();
  int white = 0, red = 0;
  // This is the label's 600 by 200 rectangle around the screen centre (540, 960).
  for (int y = 860; y < 1060; ++y)
    for (int x = 240; x < 840; ++x) {
      uint32_t p = pixel(s, x, y);
      // Only exact colours count, which leaves out the blended pixels at glyph edges.
      if (p == 0xFFFFFFu) ++white;
      if (p == 0xFF0000u) ++red;
    }
  EXPECT_GT(white, 100) << "the plain part is drawn in the label colour";
  EXPECT_GT(red, 100) << "the colour span is drawn red";
  // The counter is cumulative, so the checks below compare with its value after the first drawing:
  // the new colour costs one raster and the new text a second.
  int rasters = fe.renderer->labels()->rasterCount();
  frame();
  frame();
  EXPECT_EQ(fe.renderer->labels()->rasterCount(), rasters) << "an unchanged label is not rasterised again";
  text->color = {1, 1, 0, 1};
  frame();
  EXPECT_EQ(fe.renderer->labels()->rasterCount(), rasters + 1);
  text->text = "等级：5";
  frame();
  EXPECT_EQ(fe.renderer->labels()->rasterCount(), rasters + 2);
}

// Wrapped lines never start with a full-width comma or stop: at every width that would put one
// there, it stays at the end of the line before. Nothing is lost or repeated either way.
TEST(LabelWrap, ClosingPunctuationNeverStartsALine) {
  // Lets the test run alone as well as after one that already started SDL_ttf.
  ASSERT_TRUE(TTF_WasInit() > 0 || TTF_Init() == 0);
  TTF_Font* font = TTF_OpenFont(testing_support::shippedFont().string().c_str(), 34);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const std::string text = "进化·星环：卫星阵列全面展开，造成2100%攻击力伤害，可抵挡20次攻击，冷却减半。";
  int starts = 0;  // widths at which the old rule began a line with punctuation
  // Small steps move the break through many places in the text, including those just before a
  // punctuation mark.
  for (int w = 120; w <= 700; w += 2) {
    std::vector<std::string> lines = sb::wrapTextLines(font, text, w);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      joined += lines[i];
      if (i == 0) continue;
      for (const char* p : {"，", "。", "："}) {
        EXPECT_NE(lines[i].rfind(p, 0), 0u) << "width " << w << " line " << i << ": " << lines[i];
        // Each of these marks is three bytes in UTF-8, so the last three bytes of the line before
        // are compared. The size check comes first because size() - 3 would wrap around on a
        // shorter line.
        if (lines[i - 1].size() >= 3 && lines[i - 1].compare(lines[i - 1].size() - 3, 3, p) == 0) ++starts;
      }
    }
    EXPECT_EQ(joined, text) << "width " << w;
  }
  // Without this the loop could pass on widths that never bring a mark to a break.
  EXPECT_GT(starts, 0) << "some widths do hang punctuation at a line's end";
  TTF_CloseFont(font);
}

TEST_F(RenderFixture, EachDensityOfASpriteIsDecodedOnceWhenFirstNeeded) {
  // At 1080x1920 a world unit is 192 pixels: the 100-pixel square of size 1 is shown at 1.92
  // times its own size, so drawn from 2x.
  auto* s = sprite("Sq/red", 0, {0, 0, 0});
  frame();
  int rasters = fe.renderer->textures()->rasterCount();
  EXPECT_EQ(rasters, 1) << "only the density it is shown at (its own size comes from the 1x header)";
  frame();
  EXPECT_EQ(fe.renderer->textures()->rasterCount(), rasters);
  s->transform().localScale = {0.9f, 0.9f, 1};  // 1.73 times: still 2x
  frame();
  EXPECT_EQ(fe.renderer->textures()->rasterCount(), rasters);
  s->transform().localScale = {0.25f, 0.25f, 1};  // 0.48 times: 0.5x
  frame();
  EXPECT_EQ(fe.renderer->textures()->rasterCount(), rasters + 1);
  // This asks for 3 * 1.92 = 5.76 times. The unchanged count also shows that the 2x picture stayed
  // cached while 0.5x was on screen.
  s->transform().localScale = {3, 3, 1};  // more than the largest: 2x again, nothing new
  frame();
  EXPECT_EQ(fe.renderer->textures()->rasterCount(), rasters + 1);
  int w = 0, h = 0;
  ASSERT_TRUE(fe.renderer->textures()->naturalSize("Sq/red", w, h));
  EXPECT_EQ(w, 100) << "the own size is the 1x picture's";
  EXPECT_EQ(h, 100);
}

TEST_F(RenderFixture, MissingAndBrokenSpritesDrawNothing) {
  sprite("Sq/none", 0, {0, 0, 0});
  sprite("Sq/green", 0, {0, 0, 0});
  SDL_Surface* s = frame();
  EXPECT_EQ(fe.renderer->stats().sprites, 0);
  EXPECT_NE(pixel(s, 540, 960), 0xFF0000u);
}

TEST(TextureCacheTest, DensityIsTheSmallestCoveringTheShownSize) {
  constexpr size_t n = sb::kSpriteDensities.size();
  // The flags follow the order of kSpriteDensities, from 0.5x to 2x. If a density were added
  // there, these shorter lists would still compile and mark the last one as absent.
  const std::array<bool, n> all{true, true, true, true, true};
  const std::array<bool, n> noHalfNo2x{false, true, true, true, false};
  struct Case {
    float need;
    const std::array<bool, n>& present;
    const char* density;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A need just over a density still takes it (1.0004 gives 1x), while 0.51 moves up to 0.75x.
  // When nothing present is large enough, the largest present is used: 1.92 without 2x gives 1.5x.
  // NaN, which compares false with everything, must give 1x.
  const Case cases[] = {
      {0.1f, all, "0.5x"},         {0.5f, all, "0.5x"},        {0.51f, all, "0.75x"},
      {1.0f, all, "1x"},           {1.0004f, all, "1x"},       {1.2f, all, "1.5x"},
      {1.92f, all, "2x"},          {7.0f, all, "2x"},          {inf, all, "2x"},
      {0.0f, all, "0.5x"},         {std::nanf(""), all, "1x"}, {0.1f, noHalfNo2x, "0.75x"},
      {1.92f, noHalfNo2x, "1.5x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    int d = sb::TextureCache::densityFor(c.need, c.present);
    // Must stop the test before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(d, 0);
    EXPECT_STREQ(sb::kSpriteDensities[static_cast<size_t>(d)].name, c.density);
  }
  EXPECT_EQ(sb::TextureCache::densityFile(3, "Art/Enemy/1001"), "Raster/1.5x/Art/Enemy/1001.png");
}

}  // namespace
