#pragma once
// The desktop window: a resizable portrait window showing the letterboxed reference screen, its
// events turned into pointer, back-key and focus input, one engine frame per shown frame.
#include <memory>
#include <string>

#include "platform/input/sdl_events.h"
#include "platform/render/frontend.h"

struct SDL_Window;

namespace sb {

class Window {
 public:
  // Opens the window, or returns nullptr with the reason when there is no display.
  static std::unique_ptr<Window> open(int width, int height, const std::string& title, std::string* why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Installs input routing, drawing into this window and audio (silent without a device).
  Frontend install(Engine& engine);
  // Runs frames until the window is closed, the game quits, or `frames` frames ran (-1: no limit).
  int run(Engine& engine, int frames = -1);
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  void pumpEvents(Engine& engine, bool& quit);
  void updateScreenSize(Engine& engine);
  SDL_Window* window_ = nullptr;
  Frontend frontend_;
  int outW_ = 0, outH_ = 0, winW_ = 0, winH_ = 0;
  SdlEventRouter router_;
};

}  // namespace sb
