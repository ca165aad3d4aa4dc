#pragma once
// Icons of the skills: "EventIcon/{n}", an evolved (level 5) weapon system showing n + 200.
#include <string>

#include "platform/format.h"
#include "platform/resources_types.h"

inline int skillIconNumber(int skill, int level, bool attackSkill) {
  return attackSkill && level == 5 ? skill + 200 : skill;
}

inline sb::SpriteRef skillIcon(int number) { return sb::SpriteRef{sb::format("EventIcon/{0}", number)}; }

// Switches on the first `on` objects of a star row and off the rest.
template <class List>
void showStars(const List& stars, int on) {
  int i = 0;
  for (const auto& s : stars) {
    if (auto* o = s.get()) o->setActive(i < on);
    ++i;
  }
}
