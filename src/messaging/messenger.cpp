/*
 * Routes messages from publishers to subscribers through maps from message type to subject, one
 * map for the hub itself and one per named channel. Subscribing creates the channel and subject on
 * demand; publishing only looks them up, then offers the message to the subjects in that map.
 * Locks cover the map lookups and are released before handlers run, so a handler may call back
 * into the hub. The queued context here holds deliveries until its owner runs them.
 */
#include "messaging/messenger.h"

#include <cstdio>
#include <random>

void QueuedSynchronizationContext::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mu_);
  queue_.push_back(std::move(fn));
}

// Callbacks run after the lock is released, so one of them may call Post() without deadlocking.
// What it posts lands in queue_ and waits for the next call: with two queued and the first posting
// a third, this returns 2 and pending() is then 1.
size_t QueuedSynchronizationContext::RunPending() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (queue_.empty()) return 0;
    running_.swap(queue_);
  }
  size_t n = running_.size();
  for (auto& fn : running_) fn();
  running_.clear();
  return n;
}

size_t QueuedSynchronizationContext::pending() const {
  std::lock_guard<std::mutex> lock(mu_);
  return queue_.size();
}

std::string newGuidText() {
  // One generator per thread, so no lock is needed around the two draws.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  uint64_t a = rng(), b = rng();
  // Version 4, variant 10xx.
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // Forces the top two bits to 10, so a leading group of ffff becomes bfff. In the same way the
  // line above turns a third group of abcd into 4bcd.
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 36 characters and the terminating zero.
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return buf;
}

// ---- Subject maps ---------------------------------------------------------------------------

std::shared_ptr<SubjectBase> Messenger::SubjectMap::find(std::type_index type) const {
  std::shared_lock<std::shared_mutex> lock(mu_);
  auto it = map_.find(type);
  return it == map_.end() ? nullptr : it->second;
}

// The usual case ends at the shared-lock lookup. Otherwise make() runs with no lock held, so two
// threads may each build a subject; try_emplace keeps the first and the other is dropped.
std::shared_ptr<SubjectBase> Messenger::SubjectMap::getOrAdd(
    std::type_index type, const std::function<std::shared_ptr<SubjectBase>()>& make) {
  if (auto found = find(type)) return found;
  auto made = make();
  std::unique_lock<std::shared_mutex> lock(mu_);
  auto [it, inserted] = map_.try_emplace(type, made);
  return it->second;  // the winner of a concurrent insert
}

// Copies the pointers so that the caller can run handlers without holding mu_; a handler that
// subscribes to a new type needs the exclusive lock.
std::vector<std::shared_ptr<SubjectBase>> Messenger::SubjectMap::snapshot() const {
  std::shared_lock<std::shared_mutex> lock(mu_);
  std::vector<std::shared_ptr<SubjectBase>> out;
  out.reserve(map_.size());
  for (auto& [type, subject] : map_) out.push_back(subject);
  return out;
}

// ---- Messenger ------------------------------------------------------------------------------

Messenger::Messenger() = default;

Messenger& Messenger::Default() {
  static Messenger hub;
  return hub;
}

std::shared_ptr<ISubscription<EventArgs>> Messenger::subscribeUntyped(SubjectMap& map, const MessageType& type,
                                                                       UntypedAction action) {
  // The instance test is used only when this call creates the subject; later subscriptions to the
  // same id share the first one's.
  auto base = map.getOrAdd(type.id, [&] { return std::make_shared<Subject<EventArgs>>(type.isInstance); });
  auto typed = std::dynamic_pointer_cast<Subject<EventArgs>>(base);
  if (!typed) throw std::bad_cast();
  return typed->Subscribe(std::move(action));
}

std::shared_ptr<ISubscription<EventArgs>> Messenger::Subscribe(const MessageType& type, UntypedAction action) {
  return subscribeUntyped(notifiers_, type, std::move(action));
}

std::shared_ptr<ISubscription<EventArgs>> Messenger::Subscribe(const std::string& channel, const MessageType& type,
                                                               UntypedAction action) {
  return subscribeUntyped(channel_(channel), type, std::move(action));
}

// The empty slot is filled under the same exclusive lock that inserted it, so no other thread sees
// a null map. The reference outlives the lock because the map is held by unique_ptr and channels
// are not removed.
Messenger::SubjectMap& Messenger::channel_(const std::string& channel) {
  if (SubjectMap* found = findChannel(channel)) return *found;
  std::unique_lock<std::shared_mutex> lock(channelsMu_);
  auto [it, inserted] = channelNotifiers_.try_emplace(channel, nullptr);
  if (inserted) it->second = std::make_unique<SubjectMap>();
  return *it->second;
}

Messenger::SubjectMap* Messenger::findChannel(const std::string& channel) const {
  std::shared_lock<std::shared_mutex> lock(channelsMu_);
  auto it = channelNotifiers_.find(channel);
  return it == channelNotifiers_.end() ? nullptr : it->second.get();
}

std::shared_ptr<SubjectBase> Messenger::subjectOf(const std::string& channel, std::type_index type) const {
  SubjectMap* map = findChannel(channel);
  return map ? map->find(type) : nullptr;
}

// accepts() has to come first, since Subject::Publish throws std::bad_cast for a message of
// another type. Subjects created during the delivery are not in the snapshot and miss this
// message.
void Messenger::deliver(const SubjectMap& map, const std::shared_ptr<const EventArgs>& message) {
  for (auto& subject : map.snapshot())
    if (subject->accepts(*message)) subject->Publish(message);
}

void Messenger::Publish(std::shared_ptr<const EventArgs> message) {
  if (!message) return;
  deliver(notifiers_, message);
}

void Messenger::Publish(const std::string& channel, std::shared_ptr<const EventArgs> message) {
  if (!message || channel.empty()) return;
  if (SubjectMap* map = findChannel(channel)) deliver(*map, message);
}
