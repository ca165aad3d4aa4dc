#pragma once
// Installing the front-end services on an engine: input routing, rendering, audio.
//
//   headless (tests, scripts, --headless): input routing, an off-screen renderer used only for
//   screenshots, silent audio, screen size 1080x1920;
//   windowed: see render/window.h.
#include "platform/automation.h"
#include "platform/engine.h"

namespace sb {

class Input;
class Renderer;
class AudioSystem;

struct Frontend {
  Input* input = nullptr;
  Renderer* renderer = nullptr;
  AudioSystem* audio = nullptr;
};

Frontend installHeadlessFrontend(Engine& engine);

// The automation driver's press, drag and screenshot through the installed input routing and
// renderer (what is missing fails with a message).
AutomationHooks frontendHooks(Engine& engine, float frameDt = 1.0f / 60.0f);

// Presses a widget as a click at the centre of its rectangle would; fails when it takes no press,
// is not drawn, or something on top would take the click.
bool pressWidget(Engine& engine, GameObject& obj, std::string* error);
// A drag in reference pixels (y down) over `steps` frames, then the release.
void dragPointer(Engine& engine, Vec2 from, Vec2 to, int steps, float frameDt = 1.0f / 60.0f);

}  // namespace sb
