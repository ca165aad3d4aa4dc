#include "battle/waves/movement.h"

#include <algorithm>

#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/input/drag_surface.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "state/attributes.h"
#include "state/game_manager.h"

playermoveA* playermoveA::instance = nullptr;
Eventpiont* Eventpiont::instance = nullptr;

template <class T>
void playermoveA::reflect(T& t) {
  // Tools: the finger's world position "x y" of a drag's begin and of its moves.
  t.field("playerpostion", &playermoveA::playerpostion)
      .field("beginPos", &playermoveA::beginPos)
      .op("BeginDragWorld", [](playermoveA& m, sb::Vec2 at) { m.BeginDragWorld({at.x, at.y, 0}); })
      .op("DragWorld", [](playermoveA& m, sb::Vec2 at) { m.DragWorld({at.x, at.y, 0}); });
}
SB_DEFINE_COMPONENT(playermoveA)

template <class T>
void Eventpiont::reflect(T& t) {
  // Tools: the pointer's screen position "x y" (window pixels, y up) of a press and a drag.
  t.field("Bmove", &Eventpiont::Bmove)
      .field("movexiangl", &Eventpiont::movexiangl)
      .field("image", &Eventpiont::image)
      .field("mousemovepostion", &Eventpiont::mousemovepostion)
      .field("selfCamer", &Eventpiont::selfCamer)
      .field("surface", &Eventpiont::surface)
      .field("floating", &Eventpiont::floating)
      .field("radius", &Eventpiont::radius)
      .op("OnPress", [](Eventpiont& j, sb::Vec2 at) { j.OnPress(at); })
      .op("OnDrag", [](Eventpiont& j, sb::Vec2 at) { j.OnDrag(at); })
      .op("OnRelease", &Eventpiont::OnRelease);
}
SB_DEFINE_COMPONENT(Eventpiont)

namespace {

// World point (depth 0) under a screen point, through the given camera or the main one.
sb::Vec3 screenToWorld(const sb::Engine& engine, const sb::Camera* cam, sb::Vec2 screen) {
  if (!cam) cam = sb::Camera::main(engine);
  sb::Vec3 w = cam ? cam->screenToWorldPoint({screen.x, screen.y, 0})
                   : sb::Camera::defaultView(engine).screenToWorld({screen.x, screen.y, 0});
  w.z = 0;
  return w;
}

sb::Vec3 moveTowards(sb::Vec3 from, sb::Vec3 to, float maxStep) {
  sb::Vec3 d = to - from;
  float len = d.magnitude();
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}

// A move that would carry an edge marker of the ship past its edge of the play field (x -2.5 /
// 2.5, y 4.5 / -4.5) stops with the marker on the edge, so the ship never rests outside (the
// bounds check would only put it back at the next drag event, after it was drawn under the HUD).
sb::Vec3 stopAtEdges(const Player& ship, sb::Vec3 at, sb::Vec3 to) {
  auto offset = [&](size_t i, sb::Vec3& off) {
    if (i >= ship.limit.size() || !ship.limit[i]) return false;
    off = ship.limit[i]->transform().position() - at;
    return true;
  };
  sb::Vec3 off;
  if (offset(0, off) && to.x + off.x < -2.5f) to.x = std::min(at.x, -2.5f - off.x);
  if (offset(1, off) && to.x + off.x > 2.5f) to.x = std::max(at.x, 2.5f - off.x);
  if (offset(2, off) && to.y + off.y > 4.5f) to.y = std::max(at.y, 4.5f - off.y);
  if (offset(3, off) && to.y + off.y < -4.5f) to.y = std::min(at.y, -4.5f - off.y);
  return to;
}

}  // namespace

// ---- playermoveA ----------------------------------------------------------------------------

void playermoveA::Start() {
  instance = this;
  if (auto* surface = gameObject().getComponent<sb::DragSurface>()) {
    sb::Ref<playermoveA> self(this);
    surface->onBeginDrag([self](sb::Vec2 p) {
      if (playermoveA* m = self.get()) m->OnBeginDrag(p);
    });
    surface->onDrag([self](sb::Vec2 p) {
      if (playermoveA* m = self.get()) m->OnDrag(p);
    });
  }
}

void playermoveA::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void playermoveA::OnBeginDrag(sb::Vec2 screenPos) { BeginDragWorld(screenToWorld(engine(), nullptr, screenPos)); }

void playermoveA::OnDrag(sb::Vec2 screenPos) { DragWorld(screenToWorld(engine(), nullptr, screenPos)); }

void playermoveA::BeginDragWorld(sb::Vec3 world) { beginPos = world; }

float playermoveA::MaxStep(float speedTimes, float moveAttribute) {
  return (1 + speedTimes) * 0.2f * (1 + moveAttribute / 100.0f);
}

void playermoveA::DragWorld(sb::Vec3 world) {
  const sb::Vec3 delta{world.x - beginPos.x, world.y - beginPos.y, 0};
  beginPos = world;

  Player* ship = player_.get();
  if (!ship) {
    ship = engine().findObjectOfType<Player>();
    player_ = ship;
  }
  if (!ship || ship->isBreaking) return;
  if (!ship->playerlimit2()) return;

  const float moveAttribute = equipAttr(equipIndex(ArmsAttributeId::MoveSpeed));
  const sb::Vec3 at = ship->transform().position();
  const sb::Vec3 to = moveTowards(at, at + delta, MaxStep(ship->speedTimes, moveAttribute));
  ship->transform().setPosition(stopAtEdges(*ship, at, to));
}

// ---- Eventpiont -----------------------------------------------------------------------------

void Eventpiont::Start() {
  instance = this;
  std::vector<sb::Camera*> cams;
  engine().findObjectsOfType(cams);
  if (cams.size() > 5) cams.resize(5);
  for (sb::Camera* c : cams)
    if (c->gameObject().compareTag("UI")) selfCamer = c;
  // Presses, drags and releases on its input surface.
  sb::GameObject* from = this->surface ? this->surface.get() : &gameObject();
  if (auto* surface = from->getComponent<sb::DragSurface>()) {
    sb::Ref<Eventpiont> self(this);
    surface->onPointerDown([self](sb::Vec2 p) {
      if (Eventpiont* j = self.get()) j->OnPress(p);
    });
    surface->onDrag([self](sb::Vec2 p) {
      if (Eventpiont* j = self.get()) j->OnDrag(p);
    });
    surface->onPointerUp([self](sb::Vec2) {
      if (Eventpiont* j = self.get()) j->OnRelease();
    });
  }
  if (floating) show(false);  // nothing on screen until a finger goes down
}

void Eventpiont::show(bool on) {
  if (auto* ring = getComponent<sb::SpriteRenderer>(); ring && ring->enabled() != on) ring->setEnabled(on);
  if (sb::GameObject* knob = image.get())
    if (auto* k = knob->getComponent<sb::SpriteRenderer>(); k && k->enabled() != on) k->setEnabled(on);
}

void Eventpiont::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Eventpiont::OnPress(sb::Vec2 screenPos) {
  Bmove = true;
  if (floating) {
    // The ring comes to the finger.
    const sb::Vec3 f = screenToWorld(engine(), selfCamer.get(), screenPos);
    transform().setPosition({f.x, f.y, transform().position().z});
    show(true);
  }
  OnDrag(screenPos);
}

void Eventpiont::OnDrag(sb::Vec2 screenPos) {
  if (!Bmove) return;
  const sb::Vec3 f = screenToWorld(engine(), selfCamer.get(), screenPos);
  mousemovepostion = f;
  const sb::Vec3 base = transform().position();
  const sb::Vec3 offset{f.x - base.x, f.y - base.y, 0};
  movexiangl = offset.normalized();
  // The knob leans towards the finger, never out of the ring.
  const float len = offset.magnitude();
  const sb::Vec3 lean = floating && len > radius ? movexiangl * radius : offset;
  if (image) image->transform().setPosition({base.x + lean.x, base.y + lean.y, base.z});
}

void Eventpiont::OnRelease() {
  Bmove = false;
  if (image) image->transform().setPosition(transform().position());
  movexiangl = {};
  if (floating) show(false);
}
