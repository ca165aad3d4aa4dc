#pragma once
// Helpers for the physics tests: an engine with the trigger physics, objects with colliders and
// a probe component that records every contact callback it receives.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/platform_components.h"
#include "support/test_engine.h"

namespace testing_support {

// Records "self>other:Enter|Stay|Exit" into a shared log and counts per kind.
class ContactProbe : public sb::Component {
  SB_COMPONENT(ContactProbe, sb::Component)
 public:
  std::vector<std::string>* log = nullptr;
  int enters = 0, stays = 0, exits = 0;
  std::function<void(ContactProbe&, sb::Collider2D&)> onEnter, onStay, onExit;

  void OnTriggerEnter(sb::Collider2D& other) override;
  void OnTriggerStay(sb::Collider2D& other) override;
  void OnTriggerExit(sb::Collider2D& other) override;
};

const sb::Registry& physicsTestRegistry();

struct PhysicsScene {
  std::vector<std::string> log;  // before the engine: objects still log exits while it shuts down
  TestEngine te{physicsTestRegistry()};

  sb::Engine& engine() { return *te.engine; }
  sb::Physics2D& physics() { return *sb::Physics2D::of(*te.engine); }

  // An object with a circle collider and a probe.
  sb::GameObject* circle(const std::string& name, sb::Vec2 pos, float radius, const std::string& layer = "Default",
                         sb::GameObject* parent = nullptr);
  sb::GameObject* box(const std::string& name, sb::Vec2 pos, sb::Vec2 size, const std::string& layer = "Default",
                      float rotation = 0, sb::GameObject* parent = nullptr);
  ContactProbe& probe(sb::GameObject* o) { return *o->getComponent<ContactProbe>(); }
  // One frame of exactly one fixed step.
  void step(int frames = 1) { te.engine->runFrames(frames, te.engine->time().fixedDeltaTime); }
  // Log entries since the last take, then cleared.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

}  // namespace testing_support
