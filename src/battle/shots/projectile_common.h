#pragma once
// Helpers shared by the projectile components.
#include "platform/object.h"

namespace projectile {

// The object a projectile removes when it is used up or leaves the playfield: the spawned copy
// when the component sits on the template's "butlle" child, else its own object.
inline sb::GameObject& removable(sb::GameObject& self) {
  sb::GameObject* parent = self.parent();
  if (parent && !parent->parent() && self.name() == "butlle") return *parent;
  return self;
}

}  // namespace projectile
