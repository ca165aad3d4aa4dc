#pragma once
// SDL's events turned into the input service's: the mouse and touch fingers as pointers (window
// pixels, y up; a finger's normalised position scaled to the drawing size), the back key, focus,
// and the application's life cycle on a phone (going to the background, coming back, being
// terminated, low memory). The window feeds every polled event through one router; tests push
// real SDL events through SDL's queue and feed them the same way.
#include <SDL_events.h>

namespace sb {

class Input;

class SdlEventRouter {
 public:
  enum class Result {
    None,
    Quit,          // the window was closed
    Resized,       // the window's size changed: read it again
    StepNow,       // the game goes to the background: step a frame before polling again
  };

  // Window size in screen coordinates and the drawing size in pixels (they differ on HiDPI).
  void setSizes(int windowW, int windowH, int drawW, int drawH) {
    winW_ = windowW;
    winH_ = windowH;
    outW_ = drawW;
    outH_ = drawH;
  }

  Result route(const SDL_Event& ev, Input& input);

 private:
  int winW_ = 0, winH_ = 0, outW_ = 0, outH_ = 0;
  bool mouseDown_ = false;
};

}  // namespace sb
