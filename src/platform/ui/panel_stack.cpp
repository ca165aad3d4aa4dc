/*
 * Keeps panels in the order they were pushed and hands a back press to the topmost one still
 * showing, or to a fallback when there is none. beginFrame() polls the input service and calls
 * pressBack(), which tries back() first. Hidden panels are dropped only when top() runs purge(),
 * which reads each entry's panel, so those objects must still exist then.
 */
#include "platform/ui/panel_stack.h"

#include <algorithm>
#include <memory>

#include "platform/component.h"
#include "platform/input/input.h"
#include "platform/object.h"

namespace sb {

PanelStack& PanelStack::of(Engine& engine) {
  if (auto* s = engine.system<PanelStack>()) return *s;
  return *static_cast<PanelStack*>(engine.addSystem(std::make_unique<PanelStack>()));
}

void PanelStack::push(GameObject& panel, Back onBack) {
  // Pushing a panel again moves it to the top with the new action instead of listing it twice.
  remove(panel);
  entries_.push_back({&panel, std::move(onBack)});
}

void PanelStack::remove(const GameObject& panel) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [&panel](const Entry& e) { return e.panel == &panel; }),
      entries_.end());
}

void PanelStack::purge() {
  // Hidden or leaving panels are closed as far as the back key goes.
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return !e.panel->activeInHierarchy() || e.panel->destroyPending(); }),
      entries_.end());
}

GameObject* PanelStack::top() {
  purge();
  return entries_.empty() ? nullptr : entries_.back().panel;
}

bool PanelStack::back() {
  if (!top()) return false;
  // A copy: the action may open or close panels.
  Back action = entries_.back().onBack;
  // The entry stays: unless the action hides or removes the panel, it gets the next press too.
  // Without an action the press is still consumed.
  if (action) action();
  return true;
}

void PanelStack::setFallback(Component* owner, Back fn) {
  fallbackOwner_ = Ref<Component>(owner);
  fallback_ = std::move(fn);
}

void PanelStack::clearFallback(const Component* owner) {
  // A former owner can't clear a fallback that another component has set since.
  if (fallbackOwner_.get() != owner) return;
  fallbackOwner_ = Ref<Component>();
  fallback_ = nullptr;
}

void PanelStack::pressBack() {
  if (back()) return;
  if (fallback_ && fallbackOwner_.get()) {
    // Copied because the call may replace or clear fallback_ while it runs.
    Back fn = fallback_;
    fn();
  }
}

void PanelStack::beginFrame(Engine& engine) {
  if (const Input* in = Input::of(engine); in && in->backPressed()) pressBack();
}

}  // namespace sb
