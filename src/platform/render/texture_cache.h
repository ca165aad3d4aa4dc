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
struct SDL_Rect;
struct SDL_Surface;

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
  // The same picture packed with others into a shared page (an atlas) for drawing in batches:
  // the page's texture and where the picture lies on it, with a clear pixel around it. SVG
  // pictures up to kMaxPacked pixels a side are packed; others come as their own texture (src
  // covering it). nullptr when the picture cannot be loaded.
  static constexpr int kPage = 2048, kMaxPacked = 512;
  SDL_Texture* getPacked(std::string_view path, float pxW, float pxH, SDL_Rect& src);
  int pageCount() const { return static_cast<int>(pages_.size()); }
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
  struct Packed {
    int w, h;
    int page;
    int x, y;  // the picture's corner on the page
  };
  // A page fills shelf by shelf: rows of pictures, each row as tall as its tallest.
  struct Page {
    SDL_Texture* tex = nullptr;
    int x = 0, y = 0, shelf = 0;
  };
  struct Source {
    bool ok = false;
    bool svg = false;
    std::string data;  // SVG text
    int natW = 0, natH = 0;
    SDL_Texture* png = nullptr;
    std::vector<Sized> sizes;
    std::vector<Packed> packed;
  };
  Source& source(std::string_view path);
  // The SVG step for a drawing size (w, h), kept proportional.
  static void stepFor(const Source& s, float pxW, float pxH, int& w, int& h);
  SDL_Surface* rasterise(const Source& s, int w, int h);
  // Room for a w x h block on some page (a new page when none has it); false when none can be made.
  bool place(int w, int h, int& page, int& x, int& y);
  std::vector<Page> pages_;
  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, Source, std::less<>> sources_;
  SDL_Texture* white_ = nullptr;
  int rasters_ = 0;
};

}  // namespace sb
