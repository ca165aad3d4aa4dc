#pragma once
// The automation driver: runs a text script against a headless engine, one command a line,
// printing one JSON object per command (docs/automation.md).
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math.h"

namespace sb {

class Engine;
class GameObject;

// What the front end lends the driver (input routing and off-screen rendering).
struct AutomationHooks {
  // Invoke the button or toggle on obj as a click would; false with *error if it is none.
  std::function<bool(GameObject& obj, std::string* error)> press;
  // A drag in reference-screen pixels (1080x1920, y down) in `steps` moves, one frame each.
  std::function<void(Vec2 from, Vec2 to, int steps)> drag;
  // Renders the current frame to a PNG file.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  // One pointer event in reference-screen pixels (1080x1920, y down), then one frame.
  enum class Pointer { Down, Move, Up };
  std::function<void(Pointer phase, Vec2 at)> pointer;
};

class Automation {
 public:
  Automation(Engine& engine, std::ostream& out, AutomationHooks hooks = {});
  // Runs every line; returns the number of failed lines.
  int run(std::istream& script);
  // Runs one line (without the trailing newline); returns false if it failed.
  bool runLine(const std::string& line, int lineNo = 0);
  float frameDt = 1.0f / 60.0f;

 private:
  Engine& engine_;
  std::ostream& out_;
  AutomationHooks hooks_;
  size_t logIndex_ = 0;
  Vec2 pointerAt_{540, 960};  // where the last pointer command was (pointer up without X Y)
  bool pointerDown_ = false;
};

}  // namespace sb
