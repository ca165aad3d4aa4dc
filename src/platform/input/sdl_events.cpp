#include "platform/input/sdl_events.h"

#include "platform/input/input.h"

namespace sb {

SdlEventRouter::Result SdlEventRouter::route(const SDL_Event& ev, Input& in) {
  const float sx = winW_ > 0 ? static_cast<float>(outW_) / static_cast<float>(winW_) : 1;
  const float sy = winH_ > 0 ? static_cast<float>(outH_) / static_cast<float>(winH_) : 1;
  auto mouse = [&](int x, int y) { return Vec2{static_cast<float>(x) * sx, static_cast<float>(outH_) - static_cast<float>(y) * sy}; };
  switch (ev.type) {
    case SDL_QUIT: return Result::Quit;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.queueFocus(false);
      else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.queueFocus(true);
      else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Result::Resized;
      return Result::None;
    // A phone's life cycle. On Android SDL blocks the game's thread in its event pump while the
    // app is in the background, so the frame that pauses the battle and writes the store must
    // run before the window polls again.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      in.queueFocus(false);
      in.queueAppEvent(AppEvent::Background);
      return Result::StepNow;
    case SDL_APP_WILLENTERFOREGROUND: return Result::None;
    case SDL_APP_DIDENTERFOREGROUND:
      in.queueAppEvent(AppEvent::Foreground);
      in.queueFocus(true);
      return Result::None;
    case SDL_APP_TERMINATING:
      in.queueAppEvent(AppEvent::Terminating);
      return Result::StepNow;
    case SDL_APP_LOWMEMORY:
      in.queueAppEvent(AppEvent::LowMemory);
      return Result::StepNow;
    case SDL_KEYDOWN:
      if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)) in.queueBack();
      return Result::None;
    // The mouse is pointer 0; SDL's own mouse events made from touches are left out (the fingers
    // come as finger events).
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        in.queue({PointerInput::Down, 0, mouse(ev.button.x, ev.button.y)});
      }
      return Result::None;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) in.queue({PointerInput::Move, 0, mouse(ev.motion.x, ev.motion.y)});
      return Result::None;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        in.queue({PointerInput::Up, 0, mouse(ev.button.x, ev.button.y)});
      }
      return Result::None;
    // Fingers are pointers 1 and up; their positions are normalised to the window (0..1, y down).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerInput::Kind k = ev.type == SDL_FINGERDOWN ? PointerInput::Down
                                   : ev.type == SDL_FINGERUP ? PointerInput::Up
                                                             : PointerInput::Move;
      const int id = 1 + static_cast<int>(ev.tfinger.fingerId & 0xFFFF);
      const float w = static_cast<float>(outW_), h = static_cast<float>(outH_);
      in.queue({k, id, {ev.tfinger.x * w, h - ev.tfinger.y * h}});
      return Result::None;
    }
    default: return Result::None;
  }
}

}  // namespace sb
