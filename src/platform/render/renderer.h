#pragma once
// Draws a frame: the world through the main camera (sprites and lines by sorting order, then
// object-tree order), then every canvas in object-tree order. Into a window (presented at the
// end of every frame) or, headless, into an off-screen surface with the software renderer, made
// only when a picture is asked for.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace sb {

class TextureCache;
class LabelCache;
class Component;
struct UINode;

struct RenderStats {
  int sprites = 0, lines = 0, images = 0, labels = 0;
};

class Renderer : public EngineSystem {
 public:
  // Draws into the window and owns it from then on (closed with the renderer).
  static std::unique_ptr<Renderer> forWindow(SDL_Window* window, Resources& resources);
  // Draws off screen only when asked (screenshots, tests).
  static std::unique_ptr<Renderer> offscreen(Resources& resources);
  ~Renderer() override;

  static Renderer* of(const Engine& e) { return e.system<Renderer>(); }

  void endFrame(Engine& engine) override;
  void objectDestroyed(GameObject& obj) override;

  // Draws the current state of the scene into the target (window back buffer or surface).
  void drawFrame(Engine& engine);
  // Draws the frame and writes it as a PNG file.
  bool screenshot(Engine& engine, const std::string& file, std::string* error);
  // Off screen: draws the frame and returns the surface (owned by the renderer; valid until the
  // next draw); windowed: nullptr.
  SDL_Surface* renderToSurface(Engine& engine);

  bool windowed() const { return window_ != nullptr; }
  const RenderStats& stats() const { return stats_; }
  TextureCache* textures() const { return textures_.get(); }
  LabelCache* labels() const { return labels_.get(); }

 private:
  explicit Renderer(Resources& r);
  bool ensureTarget(Engine& engine);
  void releaseTarget();
  void drawWorld(Engine& engine);
  void drawInterface(Engine& engine);
  void drawSimulatedCutout(Engine& engine);
  void drawImage(GameObject& o, const UINode& n);
  void drawText(GameObject& o, const UINode& n);
  void setClip(float loX, float loY, float hiX, float hiY);

  struct WorldItem {
    int order;
    uint32_t seq;
    Component* comp;
    bool line;
  };

  Resources& resources_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<LabelCache> labels_;
  std::vector<WorldItem> world_;
  RenderStats stats_;
  int targetW_ = 0, targetH_ = 0;
  // Frame state.
  float fitScale_ = 1, fitX_ = 0, fitY_ = 0;
  int clip_[4] = {-1, -1, -1, -1};
};

}  // namespace sb
