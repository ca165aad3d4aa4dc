#pragma once
// Drag anywhere on the battle screen to steer the ship: each drag event moves the ship by the
// finger's relative motion, at most one step (scaled by the ship's and the equipment's speed).
// Also the on-screen joystick display (a knob following the finger; nothing reads its direction).
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Camera;
}
class Player;

class playermoveA : public sb::Component {
  SB_COMPONENT(playermoveA, sb::Component)
 public:
  static playermoveA* instance;
  sb::Vec3 playerpostion;  // not used
  sb::Vec3 beginPos;       // finger's world position at the previous drag event

  void Start() override;
  void OnDestroy() override;
  // Pointer positions in screen pixels.
  void OnBeginDrag(sb::Vec2 screenPos);
  void OnDrag(sb::Vec2 screenPos);
  // The same with the finger already in world space.
  void BeginDragWorld(sb::Vec3 world);
  void DragWorld(sb::Vec3 world);

  // Longest move of one drag event for the given ship speed bonus and movement attribute (%).
  static float MaxStep(float speedTimes, float moveAttribute);

  template <class T>
  static void reflect(T& t);

 private:
  sb::Ref<Player> player_;
};

class Eventpiont : public sb::Component {
  SB_COMPONENT(Eventpiont, sb::Component)
 public:
  static Eventpiont* instance;
  bool Bmove = false;
  sb::Vec3 movexiangl;
  sb::ObjRef image;  // the knob
  sb::Vec3 mousemovepostion;
  sb::Ref<sb::Camera> selfCamer;  // interface camera (tag "UI")
  // The input surface whose presses and drags it follows: its own object when unset. The battle
  // points it at the full-screen drag surface, so the knob shows every steering drag.
  sb::ObjRef surface;
  // A floating stick (the battle's): the ring comes to where the finger goes down, the knob
  // follows the finger but stays within `radius` world units of the ring's centre, and both are
  // hidden while no finger is down. Without it the base stays put and the knob goes wherever
  // the finger is. Either way the direction is the unit vector from the base to the finger.
  bool floating = false;
  float radius = 0.5f;
  sb::Vec3 Movexiangl() const { return movexiangl; }

  void Start() override;
  void OnDestroy() override;
  void OnPress(sb::Vec2 screenPos);
  void OnDrag(sb::Vec2 screenPos);
  void OnRelease();

  template <class T>
  static void reflect(T& t);

 private:
  void show(bool on);
};
