/*
 * Routes pointer events to interface widgets and passes back, focus and life-cycle events to
 * registered handlers. beginFrame drains what was queued, in the order pointers, back, focus, app
 * events; dispatch can also be called directly for one pointer event. A Down runs a hit test and
 * remembers which components take the press and the drag, and later Moves and the Up go to those,
 * wherever the pointer is by then. The optional tap sees pointer, back and focus events before
 * they are acted on.
 */
#include "platform/input/input.h"

#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace sb {

namespace {

PointerTarget* targetOf(GameObject& o, bool press) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && (press ? t->takesPress() : t->takesDrag())) return t;
  }
  return nullptr;
}

// Bubbles from the hit object towards the root and returns the nearest taker. Press and drag are
// looked up separately, so a child can take the press while its parent takes the drag.
Component* handlerComponent(GameObject* hit, bool press) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (PointerTarget* t = targetOf(*o, press)) return dynamic_cast<Component*>(t);
  }
  return nullptr;
}

// An image or text with raycastTarget set counts even when nothing handles it. It then covers what
// is drawn beneath it, because a press bubbles to parents and not to objects behind.
bool isRaycastTarget(GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    Component* p = c.get();
    if (auto* img = dynamic_cast<Image*>(p)) {
      if (img->raycastTarget) return true;
    } else if (auto* txt = dynamic_cast<Text*>(p)) {
      if (txt->raycastTarget) return true;
    } else if (auto* t = dynamic_cast<PointerTarget*>(p)) {
      if (t->takesPress() || t->takesDrag()) return true;
    }
  }
  return false;
}

PointerTarget* asTarget(Component* c) { return c ? dynamic_cast<PointerTarget*>(c) : nullptr; }

}  // namespace

void collectHitTargets(Engine& engine, std::vector<UIHit>& out) {
  out.clear();
  walkInterface(engine, [&](GameObject& o, const UINode& n, Vec2 clo, Vec2 chi) {
    if (!isRaycastTarget(o)) return;
    UIHit h{&o, {}, {}, clo, chi};
    n.canvasRect(h.lo, h.hi);
    out.push_back(h);
  });
}

GameObject* Input::hitTest(Engine& engine, Vec2 screen) {
  Vec2 c = screenToCanvas(engine, screen);
  collectHitTargets(engine, hits_);
  // The list is bottom first, so walking it backwards finds the topmost object. The point must lie
  // in both the object's rectangle and its clip, edges included.
  for (size_t i = hits_.size(); i-- > 0;) {
    const UIHit& h = hits_[i];
    if (c.x >= h.lo.x && c.x <= h.hi.x && c.y >= h.lo.y && c.y <= h.hi.y && c.x >= h.clipLo.x &&
        c.x <= h.clipHi.x && c.y >= h.clipLo.y && c.y <= h.clipHi.y)
      return h.obj;
  }
  return nullptr;
}

GameObject* Input::pressTargetAt(Engine& engine, Vec2 screen) {
  Component* c = handlerComponent(hitTest(engine, screen), true);
  return c ? &c->gameObject() : nullptr;
}

// Finds the record by id, else recycles one whose pointer is up. The list grows only when every
// record is held down, so new finger ids do not pile up.
Input::PointerState& Input::state(int id) {
  for (PointerState& s : pointers_)
    if (s.id == id) return s;
  for (PointerState& s : pointers_)
    if (!s.down) {
      s = PointerState{};
      s.id = id;
      return s;
    }
  pointers_.push_back(PointerState{});
  pointers_.back().id = id;
  return pointers_.back();
}

bool Input::pointerHeld() const {
  for (const PointerState& s : pointers_)
    if (s.down) return true;
  return false;
}

void Input::dispatch(Engine& engine, const PointerInput& p) {
  if (tap_) tap_->pointer(engine, p, inBeginFrame_);
  lastPointer_ = p.screen;
  PointerState& st = state(p.pointerId);
  PointerEventData ev;
  ev.pointerId = p.pointerId;
  ev.screenPosition = p.screen;
  ev.canvasPosition = screenToCanvas(engine, p.screen);
  switch (p.kind) {
    case PointerInput::Down: {
      st.down = true;
      st.dragging = false;
      st.pressCanvas = st.lastCanvas = ev.canvasPosition;
      ev.pressCanvasPosition = st.pressCanvas;
      GameObject* hit = hitTest(engine, p.screen);
      Component* press = handlerComponent(hit, true);
      Component* drag = handlerComponent(hit, false);
      st.press = press;
      st.drag = drag;
      if (PointerTarget* t = asTarget(press)) t->pointerDown(ev);
      break;
    }
    case PointerInput::Move: {
      // A Move or Up without an earlier Down does nothing here, though the tap and lastPointer_
      // have already taken it.
      if (!st.down) break;
      ev.pressCanvasPosition = st.pressCanvas;
      ev.canvasDelta = ev.canvasPosition - st.lastCanvas;
      PointerTarget* drag = asTarget(st.drag.get());
      if (!st.dragging) {
        // Travel is measured straight from the press point, not added up along the way. With the
        // default threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
        // away.
        if ((ev.canvasPosition - st.pressCanvas).magnitude() >= dragThreshold) {
          st.dragging = true;
          // When the drag belongs to another component, or to none, the pressed widget gets its
          // pointerUp now and is forgotten, so the release cannot click it. When one component
          // takes both, it stays pressed until the Up.
          if (st.drag.get() != st.press.get()) {
            if (PointerTarget* t = asTarget(st.press.get())) t->pointerUp(ev);
            st.press.reset();
          }
          if (drag) {
            PointerEventData first = ev;
            // The first delta covers the whole way from the press, so the travel below the
            // threshold is not lost. Pressed at x 100 and moved to 104, then 112, the drag starts
            // with 12 rather than 8.
            first.canvasDelta = ev.canvasPosition - st.pressCanvas;
            drag->beginDrag(first);
            drag->drag(first);
          }
        }
      } else if (drag) {
        drag->drag(ev);
      }
      st.lastCanvas = ev.canvasPosition;
      break;
    }
    case PointerInput::Up: {
      if (!st.down) break;
      ev.pressCanvasPosition = st.pressCanvas;
      ev.canvasDelta = ev.canvasPosition - st.lastCanvas;
      Component* press = st.press.get();
      if (PointerTarget* t = asTarget(press)) {
        t->pointerUp(ev);
        // A click: released over the widget that took the press (and still there).
        if (handlerComponent(hitTest(engine, p.screen), true) == press) t->pointerClick(ev);
      }
      // endDrag comes after pointerUp and any click; DragSurface relies on this order, keeping its
      // owner through pointerUp until endDrag arrives.
      if (st.dragging)
        if (PointerTarget* d = asTarget(st.drag.get())) d->endDrag(ev);
      int id = st.id;
      st = PointerState{};
      st.id = id;
      break;
    }
  }
}

// A handler whose owner is gone is erased instead of called, and the index stays put because the
// next one slides into its place. One added without an owner is never dropped here. The size is
// read again each round, so handlers added during the pass run in it too.
void Input::fire(std::vector<Handler>& list) {
  for (size_t i = 0; i < list.size();) {
    if (list[i].owned && !list[i].owner) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    auto fn = list[i].fn;  // the handler may add handlers
    fn();
    ++i;
  }
}

void Input::beginFrame(Engine& engine) {
  // Swapping first means a pointer event queued by a handler waits for the next frame and cannot
  // disturb the loop over working_.
  working_.swap(queue_);
  inBeginFrame_ = true;
  for (const PointerInput& p : working_) dispatch(engine, p);
  inBeginFrame_ = false;
  working_.clear();
  backThisFrame_ = backQueued_;
  backQueued_ = false;
  if (backThisFrame_ && tap_) tap_->back(engine);
  if (backThisFrame_) fire(back_);
  // Repeated states reach the tap but fire no handlers: two losses in a row, as when both SDL
  // background events arrive, run focusLost_ once. Focus goes before the app events so that its
  // handlers have run before the store is written.
  for (size_t i = 0; i < focusQueue_.size(); ++i) {
    bool f = focusQueue_[i];
    if (tap_) tap_->focus(engine, f);
    if (f == focused_) continue;
    focused_ = f;
    fire(f ? focusGained_ : focusLost_);
  }
  focusQueue_.clear();
  for (size_t i = 0; i < appQueue_.size(); ++i) handleAppEvent(engine, appQueue_[i]);
  appQueue_.clear();
}

void Input::handleAppEvent(Engine& engine, AppEvent e) {
  for (size_t i = 0; i < appHandlers_.size();) {
    if (appHandlers_[i].owned && !appHandlers_[i].owner) {
      appHandlers_.erase(appHandlers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    auto fn = appHandlers_[i].fn;  // the handler may add handlers
    fn(e);
    ++i;
  }
  // Returning to the foreground needs no write. storeWrites_ counts only checkpoints that report
  // success.
  if (e == AppEvent::Foreground || !engine.hasPrefs()) return;
  // Every change is already committed when it is made; this moves the log into the file itself,
  // so nothing depends on a log file that the phone might drop with a killed process.
  if (engine.prefs().checkpoint()) ++storeWrites_;
}

}  // namespace sb
