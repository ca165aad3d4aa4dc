#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

namespace sb {

std::unique_ptr<Window> Window::open(int width, int height, const std::string& title, std::string* why) {
  // With no display server named in the environment there is nothing to open; asking SDL would
  // only have its Wayland and X11 probes print their own complaints on the console.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as absent.
  const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (!hasX11 && !hasWayland && !(forced && *forced)) {
    if (why) *why = "no display server found";
    return nullptr;
  }
  // The hint is read when the video subsystem starts, so it has to be set before the init call. A
  // driver forced through the environment is left alone.
  if (hasX11 && !hasWayland && !(forced && *forced)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
    if (why) *why = "no display server found";
    // Each failure after a successful init gives the subsystems back, so a refused window leaves
    // no video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    if (why) *why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  return win;
}

Window::~Window() = default;  // the renderer closes the window

// The systems are handed to the engine, and frontend_ keeps plain pointers to them. The size is
// set last so that the engine knows it before the first frame.
Frontend Window::install(Engine& engine) {
  frontend_.input = static_cast<Input*>(engine.addSystem(std::make_unique<Input>()));
  frontend_.renderer = static_cast<Renderer*>(engine.addSystem(Renderer::forWindow(window_, engine.resources())));
  frontend_.audio = static_cast<AudioSystem*>(engine.addSystem(AudioSystem::open(engine.resources())));
  updateScreenSize(engine);
  return frontend_;
}

void Window::updateScreenSize(Engine& engine) {
  SDL_GetWindowSize(window_, &winW_, &winH_);
  SDL_GetWindowSizeInPixels(window_, &outW_, &outH_);
  if (outW_ <= 0 || outH_ <= 0) {
    outW_ = winW_;
    outH_ = winH_;
  }
  engine.setScreenSize(outW_, outH_);
  router_.setSizes(winW_, winH_, outW_, outH_);
}

void Window::pumpEvents(Engine& engine, bool& quit) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (router_.route(ev, *frontend_.input)) {
      case SdlEventRouter::Result::Quit: quit = true; break;
      case SdlEventRouter::Result::Resized: updateScreenSize(engine); break;
      // Going to the background: the frame that pauses and writes runs before the next poll,
      // which on a phone may block until the app comes back.
      case SdlEventRouter::Result::StepNow: return;
      case SdlEventRouter::Result::None: break;
    }
  }
}

int Window::run(Engine& engine, int frames) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  bool quit = false;
  for (int n = 0; !quit && (frames < 0 || n < frames); ++n) {
    pumpEvents(engine, quit);
    // Leaves before stepping, so no further frame runs once the window was asked to close.
    if (quit) break;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
    last = now;
    // A long stall advances the game by at most a tenth of a second: after a 3 second pause the
    // step is still 0.1.
    engine.step(std::clamp(dt, 0.0f, 0.1f));
    if (engine.quitRequested()) break;
    // Without vertical sync, keep to about 60 frames a second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    // The step's own time is subtracted and the rest cut to whole milliseconds: 4 ms of work
    // leaves a delay of 12 ms.
    if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
  }
  return 0;
}

}  // namespace sb
