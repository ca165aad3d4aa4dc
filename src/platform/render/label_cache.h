#pragma once
// Rasterised labels: each Text component's picture, made again only when its text or style (or
// the pixel size it is shown at) changes. Fonts are font resources ("Font/main": a .ttf, .ttc or
// .otf file among the assets), read through the resources' byte source like every other asset.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/rich_text.h"
#include "platform/resources.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sb {

class Text;

struct LabelImage {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;  // pixels
};

// The lines a plain text breaks into at maxW pixels in that font, as a label lays it out (tests).
std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int maxW);

class LabelCache {
 public:
  LabelCache(SDL_Renderer* r, Resources& resources);
  ~LabelCache();
  LabelCache(const LabelCache&) = delete;
  LabelCache& operator=(const LabelCache&) = delete;

  // The picture of a label shown at pxSize pixels per font unit with a box pxBoxW pixels wide
  // (0: no wrapping).
  const LabelImage& get(const Text& text, float pxPerUnit, int pxBoxW);
  void forget(uint64_t key);
  int rasterCount() const { return rasters_; }
  size_t size() const { return entries_.size(); }
  // The file of a font resource ("Font/main.ttc"; "" when there is none).
  std::string fontFile(std::string_view fontResource);

 private:
  struct Entry {
    std::string text, alignment, font;
    int px = 0, boxW = 0;
    uint32_t color = 0;
    float lineSpacing = 1;
    bool rich = true;
    LabelImage image;
  };
  TTF_Font* fontAt(std::string_view resource, int px);
  void raster(const Text& t, Entry& e);

  SDL_Renderer* renderer_;
  Resources& resources_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::map<std::string, std::string, std::less<>> fontFiles_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::vector<RichRun> runs_;
  int rasters_ = 0;
  bool ttfReady_ = false;
};

}  // namespace sb
