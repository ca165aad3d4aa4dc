#include "sim/skill.h"

namespace sim {

std::optional<SkillProfile> skillProfile(const std::string& name) {
  SkillProfile p;
  p.name = name;
  if (name == "expert") return p;
  if (name == "average") {
    // A practised player: sees a simple reaction time late and reads motion fairly well.
    p.reactionSeconds = 0.15f;
    p.speedError = 0.15f;
    p.directionDegrees = 5;
    p.steeringError = 0.04f;
    p.fingerSpeed = 12;
    return p;
  }
  if (name == "casual") {
    // Someone playing on the bus: later, as rough on motion, imprecise with the finger and
    // watching only the handful of threats closest to the ship.
    p.reactionSeconds = 0.25f;
    p.speedError = 0.15f;
    p.directionDegrees = 5;
    p.steeringError = 0.1f;
    p.attention = 6;
    p.fingerSpeed = 10;
    return p;
  }
  return std::nullopt;
}

}  // namespace sim
