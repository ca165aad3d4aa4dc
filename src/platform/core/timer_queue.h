#pragma once
// The engine's timers, run once a frame after Update: calls after a delay of scaled time
// (Component::invoke), operations called by name after a delay, and delayed destructions. A
// timer owned by a component is dropped when the component is gone by its time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"

namespace sb {

class Engine;

class TimerQueue {
 public:
  // fn runs at `due` (scaled seconds), unless owner is given and gone by then.
  void call(double due, Component* owner, std::function<void()> fn);
  // The operation `op` of owner, called by name at `due` (no function object to allocate).
  void callOp(double due, Component* owner, std::string_view op);
  // Destroys target at `due` (a shot or spark that ends after a while allocates nothing for it).
  void destroyAt(double due, GameObject* target);
  // Drops every call and operation still waiting for the owner (its delayed destructions stay).
  void cancel(const Component* owner);

  // Drops the timers no component owns: plain calls and delayed destructions (a scene load).
  void dropUnowned();

  // Runs every timer due by `now`. Timers made meanwhile wait for the next run.
  void run(Engine& engine, double now);
  bool empty() const { return timers_.empty() && newTimers_.empty(); }

 private:
  struct Timer {
    double due = 0;
    bool owned = false;
    bool destroys = false;  // a delayed destruction of `target` (no call to make)
    Ref<Component> owner;
    std::function<void()> fn;
    ObjRef target;
    std::string op;  // an operation of `owner` to call by name (no call to make when empty)
    bool pending() const { return fn || destroys || !op.empty(); }
  };
  void push(Timer&& t) { (running_ ? newTimers_ : timers_).push_back(std::move(t)); }

  std::vector<Timer> timers_;
  std::vector<Timer> newTimers_;  // made while the timers run
  bool running_ = false;
};

}  // namespace sb
