#pragma once
// The level's background: tiles stacked one above the other scroll down endlessly; a tile that
// leaves at the bottom re-enters at the top.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

class GameGround : public sb::Component {
  SB_COMPONENT(GameGround, sb::Component)
 public:
  std::vector<sb::ObjRef> map;  // tiles, each with a sprite renderer
  sb::Vec3 endsence;            // y: local height below which a tile moves up

  void Start() override;
  void Update() override;

  static constexpr float kScrollSpeed = 0.5f;   // units per second of scaled time
  static constexpr float kLoopHeight = 20.0f;   // the tiles together span this much

  template <class T>
  static void reflect(T& t) {
    t.field("map", &GameGround::map).field("endsence", &GameGround::endsence);
  }
};
