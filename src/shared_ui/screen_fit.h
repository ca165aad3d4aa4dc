#pragma once
// Screen-fit scaling shared by the battle panels: once, on the panel's first frame, each listed
// object's local scale is multiplied by the screen-to-reference factors (z unchanged).
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "state/game_manager.h"

inline void applyScreenFit(const std::vector<sb::ObjRef>& objects) {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  for (const sb::ObjRef& r : objects) {
    if (sb::GameObject* o = r.get()) {
      o->transform().localScale.x *= gm->curScreenScaleX;
      o->transform().localScale.y *= gm->curScreenScaleY;
    }
  }
}
