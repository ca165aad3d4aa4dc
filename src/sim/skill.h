#pragma once
// How well the balance bot plays: the limits of a person's eyes and hands, as knobs.
//
// A person sees late (the picture a decision rests on is a reaction time old, and each object in
// it is carried on by the motion read then, so a new shot or a turn surprises them), misjudges
// motion (each object's speed and direction read with an error of its own), aims the ship only
// roughly (an offset on where the finger steers, drawn anew at a human rate), weighs only a few
// threats at once (the nearest first) and moves the finger no faster than a hand can. The ship's
// own position is never late: the player feels where the finger is.
//
// `expert` is the bot without any of these limits: it re-plans every frame on what it sees then.
#include <optional>
#include <string>

namespace sim {

struct SkillProfile {
  std::string name = "expert";
  float reactionSeconds = 0;    // the picture a plan rests on is this old
  float speedError = 0;         // spread (1 sigma) of the relative error on each object's speed
  float directionDegrees = 0;   // spread (1 sigma) of the error on each object's direction
  float steeringError = 0;      // spread (1 sigma, units) of the offset on the aim point
  float steeringPeriod = 0.4f;  // seconds between new draws of that offset
  int attention = 0;            // threats weighed at once, nearest first (0: every one)
  float fingerSpeed = 15;       // units a second the finger moves at most
  // With a close-range weapon out, the bot flies beside enemies only while its life is at least
  // this share of the maximum (a careful player keeps away sooner).
  float closeRangeLife = 0.5f;

  // Any limit of perception (a late or misread picture): the bot then keeps a history.
  bool perceives() const { return reactionSeconds > 0 || speedError > 0 || directionDegrees > 0; }
};

// "expert", "average" or "casual"; nullopt for any other name.
std::optional<SkillProfile> skillProfile(const std::string& name);

// The names skillProfile knows, for messages.
inline constexpr const char* kSkillNames = "expert, average or casual";

}  // namespace sim
