/*
 * Holds pending work in a flat list that run() scans in the order the timers were made, not by due
 * time. A timer is spent by emptying its fn, its op or its destroys flag, and run() erases the
 * spent ones after the scan. While it scans, push() sends new timers to newTimers_, so timers_
 * does not grow or move under the loop.
 */
#include "platform/core/timer_queue.h"

#include <algorithm>

#include "platform/engine.h"

namespace sb {

void TimerQueue::call(double due, Component* owner, std::function<void()> fn) {
  Timer t;
  t.due = due;
  // A dead owner reads as null just like no owner at all; this flag keeps the two apart when the
  // timer comes due.
  t.owned = owner != nullptr;
  t.owner = owner;
  t.fn = std::move(fn);
  push(std::move(t));
}

void TimerQueue::callOp(double due, Component* owner, std::string_view op) {
  if (op.empty()) return;
  Timer t;
  t.due = due;
  t.owned = true;
  t.owner = owner;
  t.op = op;
  push(std::move(t));
}

void TimerQueue::destroyAt(double due, GameObject* target) {
  Timer t;
  t.due = due;
  t.destroys = true;
  t.target = target;
  push(std::move(t));
}

void TimerQueue::cancel(const Component* owner) {
  auto match = [owner](const Timer& t) { return t.owned && t.owner.get() == owner; };
  for (auto* list : {&timers_, &newTimers_})
    for (auto& t : *list)
      if (match(t)) {
        // Emptied, not erased: a running timer may call this, and erasing would shift the list
        // under run().
        t.fn = nullptr;
        t.op.clear();
      }
}

void TimerQueue::dropUnowned() {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.owned; }), timers_.end());
}

void TimerQueue::run(Engine& engine, double now) {
  if (timers_.empty()) return;
  running_ = true;
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (!t.pending() || t.due > now + 1e-9) continue;
    if (t.destroys) {
      t.destroys = false;
      GameObject* o = t.target.get();
      t.target.reset();
      engine.destroy(o);
      continue;
    }
    if (!t.op.empty()) {
      // Moved out first: the operation may make timers of its own (they wait in newTimers_).
      std::string op = std::move(t.op);
      // A moved-from string need not be empty, and pending() would then keep the timer for another
      // run.
      t.op.clear();
      if (Component* c = t.owner.get()) engine.callOp(*c, op, {});  // a failure is logged by callOp
      continue;
    }
    auto fn = std::move(t.fn);
    t.fn = nullptr;
    if (t.owned && !t.owner) continue;  // owner destroyed: the call is dropped
    fn();
  }
  running_ = false;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.pending(); }),
                timers_.end());
  for (auto& t : newTimers_) timers_.push_back(std::move(t));
  newTimers_.clear();
}

}  // namespace sb
