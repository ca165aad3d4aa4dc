#pragma once
// Sprite pictures as textures of one SDL renderer. PNG pictures load once; SVG pictures are
// rasterised at the size they are drawn at, rounded up to a step of a geometric series (about
// 19% apart), once per step, so that a sprite drawn at a steady size costs nothing after its
// first frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sb {

// The size an SVG declares on its root element (width and height, else the viewBox), read from
// the text without drawing it; false when it declares none or a size that is not positive.
bool svgDeclaredSize(std::string_view svg, double& w, double& h);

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
  // Rasterisations made so far (SVG sizes plus PNG loads).
  int rasterCount() const { return rasters_; }

  // The size step a requested pixel size is rounded up to.
  static int sizeStep(float px);

 private:
  struct Sized {
    int w, h;
    SDL_Texture* tex;
  };
  struct Source {
    bool ok = false;
    bool svg = false;
    std::string data;  // SVG text
    int natW = 0, natH = 0;
    SDL_Texture* png = nullptr;
    std::vector<Sized> sizes;
  };
  Source& source(std::string_view path);
  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, Source, std::less<>> sources_;
  SDL_Texture* white_ = nullptr;
  int rasters_ = 0;
};

}  // namespace sb
