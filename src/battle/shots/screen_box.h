#pragma once
// The screen's bounds in world units, for shots that bounce off the screen edges or leave at
// them: (-X, -Y) to (X, Y), where (X, Y) is the world point of the screen's top-right corner.
namespace sb { class Engine; }

struct ScreenBox {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  static ScreenBox of(sb::Engine& engine);
};
