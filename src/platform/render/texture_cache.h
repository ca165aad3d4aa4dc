#pragma once
// Sprite pictures as textures of one SDL renderer. Every picture is a PNG, decoded as PNG only
// (whatever its bytes look like) and only once its header declares a size of at most
// kMaxPictureSide pixels a side.
//
// A sprite drawn from an SVG source comes as a set of densities the build renders
// ("Raster/<density>/<path>.png", tools/raster_sprites.py): 1x is the SVG's own size, the others
// that size scaled. Each draw takes the smallest density that covers the size the sprite is shown
// at, so the window's size decides (a 360x640 phone draws from 0.5x and 0.75x, a 1080x2400 one
// from 1.5x and 2x); each density is loaded once, when first needed. A PNG at the sprite's own
// path ("<path>.png") is one picture at its own size, drawn at every size.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/picture_header.h"
#include "platform/resources.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sb {

struct SpriteDensity {
  const char* name;  // the folder under "Raster/"
  float scale;       // of the picture's own size
};
// In increasing order; 1x is always there for a rendered sprite (its own size is read from it).
inline constexpr std::array<SpriteDensity, 5> kSpriteDensities{
    {{"0.5x", 0.5f}, {"0.75x", 0.75f}, {"1x", 1.0f}, {"1.5x", 1.5f}, {"2x", 2.0f}}};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* r, Resources& resources) : renderer_(r), resources_(resources) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's texture for drawing at about pxW x pxH pixels; nullptr when it cannot be loaded
  // (logged once). *natW/*natH get the picture's own size in pixels.
  SDL_Texture* get(std::string_view path, float pxW, float pxH, int* natW = nullptr, int* natH = nullptr);
  // The picture's own size in pixels; false when it cannot be loaded.
  bool naturalSize(std::string_view path, int& w, int& h);
  // A 1x1 white texture (plain-colour images).
  SDL_Texture* white();
  // Pictures decoded so far.
  int rasterCount() const { return rasters_; }
  // Seconds spent so far reading, decoding and uploading pictures (cache misses only).
  double loadSeconds() const { return loadSeconds_; }

  // The density a sprite of a rendered set is drawn from when shown at `need` times its own size:
  // the smallest covering it (the largest for more), among those `present` marks.
  static int densityFor(float need, const std::array<bool, kSpriteDensities.size()>& present);
  // The file of a density of a rendered sprite ("Raster/2x/Art/Enemy/1001.png").
  static std::string densityFile(size_t density, std::string_view path);

 private:
  enum class Slot : unsigned char { Unknown, Absent, Loaded, Failed };
  struct Source {
    bool ok = false;
    bool densities = false;  // a rendered set; else one picture ("<path>.png")
    int natW = 0, natH = 0;
    std::array<Slot, kSpriteDensities.size()> slot{};
    std::array<SDL_Texture*, kSpriteDensities.size()> tex{};
    SDL_Texture* single = nullptr;
  };
  Source& source(std::string_view path);
  // Decodes one PNG file of the sprite `path` into a texture; nullptr (logged) when it cannot.
  SDL_Texture* decode(std::string_view path, const std::string& file);
  SDL_Texture* density(std::string_view path, Source& s, size_t d);

  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, Source, std::less<>> sources_;
  SDL_Texture* white_ = nullptr;
  int rasters_ = 0;
  double loadSeconds_ = 0;
};

}  // namespace sb
