#pragma once
// The panels open on screen, in the order they opened, and the one rule of the back key: it
// answers the topmost panel still shown with that panel's own back action (a popup closes, a
// pause panel resumes, a panel that needs a choice does nothing); only when no panel is open does
// the fallback run (the game asks whether to quit). The stack reads the key itself each frame,
// after the input system has taken it in.
//
//   sb::PanelStack::of(engine()).push(gameObject(), [self] { if (auto* p = self.get()) p->Close(); });
//
// A panel leaves the stack when its object is destroyed or is found hidden (a hidden pause
// panel is pushed again the next time it opens); pushing an object again moves it to the top.
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"

namespace sb {

class GameObject;

class PanelStack : public EngineSystem {
 public:
  using Back = std::function<void()>;

  static PanelStack& of(Engine& engine);

  void push(GameObject& panel, Back onBack);
  void remove(const GameObject& panel);
  // Runs the back action of the topmost shown panel; false when no panel is open.
  bool back();
  // What the key does with no panel open; `owner` (a component) keeps it: gone with its owner.
  void setFallback(Component* owner, Back fn);
  void clearFallback(const Component* owner);
  // The back key: back(), else the fallback.
  void pressBack();
  // The topmost shown panel, or nullptr.
  GameObject* top();
  // Panels open (shown).
  size_t size() {
    purge();
    return entries_.size();
  }

  void objectDestroyed(GameObject& obj) override { remove(obj); }
  void beginFrame(Engine& engine) override;

 private:
  struct Entry {
    GameObject* panel;
    Back onBack;
  };
  void purge();
  std::vector<Entry> entries_;
  Ref<Component> fallbackOwner_;
  Back fallback_;
};

}  // namespace sb
