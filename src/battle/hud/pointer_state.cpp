/*
 * Asks the engine's input; without an input object the answer is false.
 */
#include "battle/hud/pointer_state.h"

#include "platform/input/input.h"

bool pointerIsDown(const sb::Engine& engine) {
  const sb::Input* input = sb::Input::of(engine);
  return input && input->pointerHeld();
}
