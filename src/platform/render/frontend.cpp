/*
 * Equips an engine with input, drawing and sound, and drives the interface the way a user would.
 * Installation reuses systems the engine already has, and the hooks look theirs up again at each
 * call. A press goes straight to the input system's dispatch, while drags and single pointer
 * events are queued and the engine is stepped so that a frame consumes them. Screenshots go to the
 * renderer.
 */
#include "platform/render/frontend.h"

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_walk.h"

namespace sb {

// Can be called again on the same engine: a system is added only when the lookup finds none. The
// engine owns the systems, and the returned struct merely points at them.
Frontend installHeadlessFrontend(Engine& engine) {
  Frontend f;
  f.input = engine.system<Input>();
  if (!f.input) f.input = static_cast<Input*>(engine.addSystem(std::make_unique<Input>()));
  f.renderer = engine.system<Renderer>();
  if (!f.renderer) f.renderer = static_cast<Renderer*>(engine.addSystem(Renderer::offscreen(engine.resources())));
  f.audio = engine.system<AudioSystem>();
  if (!f.audio) f.audio = static_cast<AudioSystem*>(engine.addSystem(AudioSystem::silent(engine.resources())));
  return f;
}

namespace {
bool takesPress(GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && c->enabled() && t->takesPress()) return true;
  return false;
}
}  // namespace

bool pressWidget(Engine& engine, GameObject& obj, std::string* error) {
  auto fail = [&](const std::string& m) {
    if (error) *error = m;
    return false;
  };
  Input* input = Input::of(engine);
  if (!input) return fail("press needs the input system");
  if (!obj.activeInHierarchy()) return fail(obj.path() + " is hidden");
  if (!takesPress(obj)) return fail(obj.path() + " is not a button, toggle or other pressable widget");
  UINode n = layoutOf(obj);
  Vec2 lo, hi;
  n.canvasRect(lo, hi);
  Vec2 screen = canvasToScreen(engine, (lo + hi) * 0.5f);
  // Asks the input system who would receive a press here, so a widget under another one fails
  // instead of being pressed through it. hitTest serves only to name the obstacle.
  GameObject* target = input->pressTargetAt(engine, screen);
  if (target != &obj) {
    GameObject* hit = input->hitTest(engine, screen);
    return fail(obj.path() + " is covered by " + (hit ? hit->path() : std::string("nothing drawn (off screen?)")));
  }
  input->dispatch(engine, {PointerInput::Down, 0, screen});
  input->dispatch(engine, {PointerInput::Up, 0, screen});
  return true;
}

void dragPointer(Engine& engine, Vec2 from, Vec2 to, int steps, float frameDt) {
  Input* input = Input::of(engine);
  if (!input) return;
  ScreenFit fit = ScreenFit::forScreen(engine.screenWidth(), engine.screenHeight());
  // A count of zero or less becomes one move. With 4 steps the engine advances 6 frames: the
  // press, moves at 1/4, 1/2, 3/4 and the full distance, then the release.
  steps = std::max(1, steps);
  input->queue({PointerInput::Down, 0, fit.refTopDownToScreen(from)});
  engine.step(frameDt);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    input->queue({PointerInput::Move, 0, fit.refTopDownToScreen(from + (to - from) * t)});
    engine.step(frameDt);
  }
  input->queue({PointerInput::Up, 0, fit.refTopDownToScreen(to)});
  engine.step(frameDt);
}

AutomationHooks frontendHooks(Engine& engine, float frameDt) {
  AutomationHooks h;
  // The hooks keep this bare pointer, so they must not be called after the engine is gone.
  Engine* e = &engine;
  h.press = [e](GameObject& obj, std::string* error) { return pressWidget(*e, obj, error); };
  h.drag = [e, frameDt](Vec2 from, Vec2 to, int steps) { dragPointer(*e, from, to, steps, frameDt); };
  h.pointer = [e, frameDt](AutomationHooks::Pointer phase, Vec2 at) {
    Input* input = Input::of(*e);
    if (!input) return;
    ScreenFit fit = ScreenFit::forScreen(e->screenWidth(), e->screenHeight());
    PointerInput::Kind p = phase == AutomationHooks::Pointer::Down   ? PointerInput::Down
                            : phase == AutomationHooks::Pointer::Move ? PointerInput::Move
                                                                      : PointerInput::Up;
    input->queue({p, 0, fit.refTopDownToScreen(at)});
    e->step(frameDt);
  };
  h.screenshot = [e](const std::string& file, std::string* error) {
    Renderer* r = Renderer::of(*e);
    if (!r) {
      if (error) *error = "screenshot needs the renderer";
      return false;
    }
    return r->screenshot(*e, file, error);
  };
  return h;
}

}  // namespace sb
