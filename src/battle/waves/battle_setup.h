#pragma once
// Battle setup: the component on the battle scene that, on its first frame, folds the worn
// equipment into the battle stats, creates the wave controller and the ship and seeds the ship's
// life, attack and defence from the ship table, the talents, the worn items' main values and the
// equipment attributes.
#include "platform/component.h"
#include "platform/reflect.h"

class Player;

// Expects an audio source on the same object (one-off voice clips of the spawner and turret boss).
class initMain_level : public sb::Component {
  SB_COMPONENT(initMain_level, sb::Component)
 public:
  // False in scenes whose enemies come only from scene-placed spawners (no wave controller).
  bool waves = true;

  void Start() override;

  // Writes the ship's starting stats: ship row 1 plus the talent step and the worn items' main
  // values, scaled by equipment attributes 3, 29 and 38.
  // Returns false when the table has no ship row 1 (the ship keeps its own defaults).
  static bool SeedPlayerStats(Player& player);

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, initMain_level, waves);
  }
};
