/*
 * Keeps the latest started playermoveA and Eventpiont reachable through static instance pointers,
 * which are null until Start has run. BeginDragWorld stores a drag's starting point, and MaxStep
 * derives a step length from two speed bonuses.
 */
#include "battle/movement.h"

playermoveA* playermoveA::instance = nullptr;
Eventpiont* Eventpiont::instance = nullptr;

template <class T>
void playermoveA::reflect(T& t) {
  t.field("playerpostion", &playermoveA::playerpostion).field("beginPos", &playermoveA::beginPos);
}
SB_DEFINE_COMPONENT(playermoveA)

template <class T>
void Eventpiont::reflect(T& t) {
  t.field("Bmove", &Eventpiont::Bmove)
      .field("movexiangl", &Eventpiont::movexiangl)
      .field("image", &Eventpiont::image)
      .field("mousemovepostion", &Eventpiont::mousemovepostion);
}
SB_DEFINE_COMPONENT(Eventpiont)

void playermoveA::Start() { instance = this; }
void playermoveA::OnDestroy() {
  // A newer object may already have taken over the pointer, and clearing it unconditionally would
  // lose that one.
  if (instance == this) instance = nullptr;
}
void playermoveA::OnBeginDrag(sb::Vec2) {}
void playermoveA::OnDrag(sb::Vec2) {}
void playermoveA::BeginDragWorld(sb::Vec3 world) { beginPos = world; }
void playermoveA::DragWorld(sb::Vec3) {}
float playermoveA::MaxStep(float speedTimes, float moveAttribute) {
  return (1 + speedTimes) * 0.2f * (1 + moveAttribute / 100.0f);
}

void Eventpiont::Start() { instance = this; }
void Eventpiont::OnDestroy() {
  if (instance == this) instance = nullptr;
}
void Eventpiont::OnPress(sb::Vec2) {}
void Eventpiont::OnDrag(sb::Vec2) {}
void Eventpiont::OnRelease() {}
