#pragma once
// The battle HUD's floating damage numbers, kept in a pool: a number is a DamageItem copy of one
// of the HUD's templates (ordinary, critical, and the "hurt" digits of damage the ship takes),
// made once and reused, so a hit costs no template copy and no destruction, and the number of
// live numbers stays bounded however many hits land (past `maxLive` of one kind, the oldest one
// shown is taken for the newest hit).
//
// Each number starts at the hit's place on the canvas shifted by a random offset of [-40, 40)
// canvas units on each axis, centred on the hit, and rises (DamageFloat) for its half second;
// numbers never rise into the band of the turn label (`avoid`), which stays readable.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

class DamageItem;

// The template's own animation of a number: it rises `rise` canvas units over `duration` seconds
// (fast first, then slowing) and starts at `popScale`, settling to its own scale in 0.1 s.
class DamageFloat : public sb::Component {
  SB_COMPONENT(DamageFloat, sb::Component)
 public:
  float rise = 80;
  float duration = 0.5f;
  float popScale = 1;

  // Starts the motion from the given anchored position.
  void Restart(sb::Vec2 from);
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("rise", &DamageFloat::rise).field("duration", &DamageFloat::duration).field("popScale", &DamageFloat::popScale);
  }

 private:
  sb::Vec2 from_;
  float t_ = 0;
  float baseScale_ = -1;
};

class DamageNumbers : public sb::Component {
  SB_COMPONENT(DamageNumbers, sb::Component)
 public:
  int maxLive = 48;     // live numbers of one template at most
  sb::ObjRef avoid;     // interface object numbers stay below (the turn label)
  // Optional: the interface object the numbers are made under, placed with the HUD object's own
  // origin (stretched over it) and before the pause, level-up and result panels, so a number
  // still in the air when one of them opens stays under it. Without one, under the HUD object.
  sb::ObjRef layer;

  // The pool on the HUD object, made there on first use.
  static DamageNumbers& on(sb::GameObject& hud);

  // Shows `damage` from the template at the canvas point (local to the HUD object); returns the
  // number, or nullptr if the template has no DamageItem.
  DamageItem* Show(const std::string& templatePath, sb::Vec2 hudPoint, int damage);
  // A number whose time is over goes back to the pool (DamageItem calls it).
  void Release(DamageItem& item);

  size_t liveCount() const;
  size_t pooledCount() const;

  template <class T>
  static void reflect(T& t) {
    t.field("maxLive", &DamageNumbers::maxLive).field("avoid", &DamageNumbers::avoid).field("layer", &DamageNumbers::layer);
  }

 private:
  struct Kind {
    std::string path;
    std::vector<sb::Ref<DamageItem>> free;
    std::vector<sb::Ref<DamageItem>> live;  // oldest first
  };
  Kind& kind(const std::string& path);
  DamageItem* take(Kind& k);
  float ceilingY() const;  // lowest edge (HUD local) of the band numbers stay under
  sb::GameObject& parentOfNumbers();
  std::vector<Kind> kinds_;
};
