#pragma once
// The input service: pointer events (mouse and touch fingers) routed to interface widgets, the
// back key (Escape, Android back), the application's focus and its life cycle on a phone. Events
// queued by the window (input/sdl_events.h) are handled at the start of the next frame;
// dispatch() handles one at once (automation).
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"

namespace sb {

struct PointerInput {
  enum Kind { Down, Move, Up };
  Kind kind = Down;
  int pointerId = 0;  // 0 the mouse; fingers from 1
  Vec2 screen;        // window pixels, y up
};

// The application's life cycle as a phone reports it. Going to the background also takes the
// focus (a running battle pauses on that); going to the background, being terminated and low
// memory each write the preference store through (PrefStore::checkpoint) after the handlers ran.
enum class AppEvent { Background, Foreground, Terminating, LowMemory };

// One hit-testable interface object, in drawing order.
struct UIHit {
  GameObject* obj;
  Vec2 lo, hi;            // canvas rectangle
  Vec2 clipLo, clipHi;    // visible part (scroll views clip their content)
};

// Fills `out` with every raycast target of the active canvases, bottom first.
void collectHitTargets(Engine& engine, std::vector<UIHit>& out);

// Sees every input event as the input service handles it (a recording of the run, see
// platform/replay.h). `queued`: handled at the start of the current frame (from the queue)
// rather than at once, between frames.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void pointer(const Engine& engine, const PointerInput& p, bool queued) = 0;
  virtual void back(const Engine& engine) = 0;
  virtual void focus(const Engine& engine, bool focused) = 0;
};

class Input : public EngineSystem {
 public:
  // Pointer travel (reference pixels) before a press becomes a drag.
  float dragThreshold = 10;

  static Input* of(const Engine& e) { return e.system<Input>(); }

  void queue(const PointerInput& p) { queue_.push_back(p); }
  void queueBack() { backQueued_ = true; }
  void queueFocus(bool focused) { focusQueue_.push_back(focused); }
  void queueAppEvent(AppEvent e) { appQueue_.push_back(e); }

  // Routes one pointer event now.
  void dispatch(Engine& engine, const PointerInput& p);
  // The topmost raycast target under a screen point, or nullptr.
  GameObject* hitTest(Engine& engine, Vec2 screen);
  // The object that would take a press at the point (after bubbling up), or nullptr.
  GameObject* pressTargetAt(Engine& engine, Vec2 screen);

  // The back key went down this frame.
  bool backPressed() const { return backThisFrame_; }
  bool focused() const { return focused_; }
  Vec2 pointerPosition() const { return lastPointer_; }
  bool pointerHeld() const;

  // Handlers tied to a component: they stop when it is destroyed.
  void onBack(Component* owner, std::function<void()> fn) { add(back_, owner, std::move(fn)); }
  void onFocusLost(Component* owner, std::function<void()> fn) { add(focusLost_, owner, std::move(fn)); }
  void onFocusGained(Component* owner, std::function<void()> fn) { add(focusGained_, owner, std::move(fn)); }
  void onAppEvent(Component* owner, std::function<void(AppEvent)> fn) {
    appHandlers_.push_back({owner, owner != nullptr, std::move(fn)});
  }
  // How many times the life cycle wrote the store through (tests).
  int storeWrites() const { return storeWrites_; }

  void beginFrame(Engine& engine) override;

  // At most one tap; nullptr removes it.
  void setTap(InputTap* tap) { tap_ = tap; }

 private:
  struct Handler {
    Ref<Component> owner;
    bool owned;
    std::function<void()> fn;
  };
  struct PointerState {
    int id = -1;
    bool down = false;
    bool dragging = false;
    Ref<Component> press;  // the widget that took the press
    Ref<Component> drag;   // the one that takes the drag
    Vec2 pressCanvas;
    Vec2 lastCanvas;
  };
  static void add(std::vector<Handler>& list, Component* owner, std::function<void()> fn) {
    list.push_back({owner, owner != nullptr, std::move(fn)});
  }
  struct AppHandler {
    Ref<Component> owner;
    bool owned;
    std::function<void(AppEvent)> fn;
  };
  static void fire(std::vector<Handler>& list);
  void handleAppEvent(Engine& engine, AppEvent e);
  PointerState& state(int id);

  std::vector<PointerInput> queue_, working_;
  std::vector<bool> focusQueue_;
  std::vector<AppEvent> appQueue_;
  std::vector<AppHandler> appHandlers_;
  int storeWrites_ = 0;
  bool backQueued_ = false, backThisFrame_ = false, focused_ = true;
  Vec2 lastPointer_;
  std::vector<PointerState> pointers_;
  std::vector<Handler> back_, focusLost_, focusGained_;
  std::vector<UIHit> hits_;
  InputTap* tap_ = nullptr;
  bool inBeginFrame_ = false;
};

}  // namespace sb
