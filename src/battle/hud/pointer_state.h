#pragma once
// Whether a finger (or the mouse button) is down anywhere on the screen right now.
namespace sb {
class Engine;
}
bool pointerIsDown(const sb::Engine& engine);
