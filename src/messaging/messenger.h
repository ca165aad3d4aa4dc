#pragma once
// The message hub: publish/subscribe by message type, optionally within a named channel.
//
//   auto sub = Messenger::Default().Subscribe<ADRewardMessage>([](const ADRewardMessage& m) {...});
//   Messenger::Default().Publish(ADRewardMessage(sender, ADRewardType::gold));
//
// - A message reaches every handler subscribed to its own type or to any base class of it
//   (messages derive from EventArgs; MessageBase carries the sender).
// - The hub holds subscriptions weakly: a subscription lives while the subscriber keeps the
//   returned pointer, and ends when that is dropped or Dispose() is called.
// - ObserveOn(context) makes later deliveries post to a synchronization context (for example the
//   main thread's queue) instead of running on the publishing thread.
// - An error thrown by one handler is swallowed; the others still receive the message.
// - Subscribe, publish and dispose may run on several threads at once. Subjects and channels,
//   once created, stay for the hub's lifetime. A subject is typed by its first subscription:
//   subscribing to the same type in the typed and the untyped form is a std::bad_cast.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// The root of every message (the platform's event-argument base).
class EventArgs {
 public:
  virtual ~EventArgs() = default;
};

class MessageBase : public EventArgs {
 public:
  explicit MessageBase(const void* sender = nullptr) : Sender(sender) {}
  const void* Sender = nullptr;  // who sent the message (not owned)
};

template <class T>
class PropertyChangedMessage : public MessageBase {
 public:
  PropertyChangedMessage(T oldValue, T newValue, std::string propertyName)
      : OldValue(std::move(oldValue)), NewValue(std::move(newValue)), PropertyName(std::move(propertyName)) {}
  PropertyChangedMessage(const void* sender, T oldValue, T newValue, std::string propertyName)
      : MessageBase(sender), OldValue(std::move(oldValue)), NewValue(std::move(newValue)),
        PropertyName(std::move(propertyName)) {}
  T OldValue;
  T NewValue;
  std::string PropertyName;
};

// Where posted deliveries run.
class SynchronizationContext {
 public:
  virtual ~SynchronizationContext() = default;
  virtual void Post(std::function<void()> fn) = 0;
};

// A context whose callbacks run when its owner calls RunPending (on the thread it belongs to),
// in the order they were posted. Post may be called from any thread.
class QueuedSynchronizationContext : public SynchronizationContext {
 public:
  void Post(std::function<void()> fn) override;
  // Runs what was posted before this call; returns how many ran.
  size_t RunPending();
  size_t pending() const;

 private:
  mutable std::mutex mu_;
  std::vector<std::function<void()>> queue_, running_;
};

// A message type for the untyped operations: its identity and its instance test.
struct MessageType {
  std::type_index id;
  bool (*isInstance)(const EventArgs&);
  template <class T>
  static MessageType of() {
    return {std::type_index(typeid(T)), [](const EventArgs& m) { return dynamic_cast<const T*>(&m) != nullptr; }};
  }
};

// A new random GUID in its 36-character text form.
std::string newGuidText();

class SubjectBase {
 public:
  virtual ~SubjectBase() = default;
  // Delivers when `message` is an instance of the subject's type.
  virtual void Publish(const std::shared_ptr<const EventArgs>& message) = 0;
  virtual bool IsEmpty() const = 0;
  virtual bool accepts(const EventArgs& message) const = 0;
};

template <class T>
class ISubscription {
 public:
  virtual ~ISubscription() = default;
  // Later deliveries are posted to `context`; throws std::invalid_argument("context") if null.
  virtual ISubscription<T>& ObserveOn(std::shared_ptr<SynchronizationContext> context) = 0;
  virtual void Dispose() = 0;
  virtual bool disposed() const = 0;
};

// Subjects of T; T is a message class, or EventArgs-typed untyped handlers (UntypedTag).
template <class T>
class Subject : public SubjectBase, public std::enable_shared_from_this<Subject<T>> {
 public:
  using Action = std::function<void(const T&)>;

  class Subscription : public ISubscription<T> {
   public:
    Subscription(std::weak_ptr<Subject<T>> subject, Action action)
        : Key(newGuidText()), subject_(std::move(subject)), action_(std::move(action)) {}
    ~Subscription() override { Dispose(); }

    ISubscription<T>& ObserveOn(std::shared_ptr<SynchronizationContext> context) override {
      if (!context) throw std::invalid_argument("context");
      std::lock_guard<std::mutex> lock(mu_);
      context_ = std::move(context);
      return *this;
    }
    void Dispose() override {
      std::shared_ptr<Subject<T>> subject;
      {
        std::lock_guard<std::mutex> lock(mu_);
        if (disposed_) return;
        disposed_ = true;
        subject = subject_.lock();
        subject_.reset();
        context_.reset();
        action_ = nullptr;
      }
      if (subject) subject->Remove(Key);
    }
    bool disposed() const override {
      std::lock_guard<std::mutex> lock(mu_);
      return disposed_;
    }

    void Publish(const std::shared_ptr<const EventArgs>& holder, const T& message) {
      Action action;
      std::shared_ptr<SynchronizationContext> context;
      {
        std::lock_guard<std::mutex> lock(mu_);
        if (disposed_) return;
        action = action_;
        context = context_;
      }
      if (!action) return;
      if (context) {
        context->Post([action, holder, &message] { runGuarded(action, message); });
      } else {
        runGuarded(action, message);
      }
    }

    const std::string Key;

   private:
    static void runGuarded(const Action& action, const T& message) {
      try {
        action(message);
      } catch (...) {
        // One failing subscriber never stops the delivery to the others.
      }
    }
    mutable std::mutex mu_;
    std::weak_ptr<Subject<T>> subject_;
    Action action_;
    std::shared_ptr<SynchronizationContext> context_;
    bool disposed_ = false;
  };

  explicit Subject(bool (*isInstance)(const EventArgs&) = nullptr) : isInstance_(isInstance) {}

  std::shared_ptr<ISubscription<T>> Subscribe(Action action) {
    auto sub = std::make_shared<Subscription>(this->weak_from_this(), std::move(action));
    Add(sub->Key, sub);
    return sub;
  }

  // Typed delivery to every live subscription.
  void PublishTyped(const std::shared_ptr<const EventArgs>& holder, const T& message) {
    std::vector<std::shared_ptr<Subscription>> live;
    {
      std::shared_lock<std::shared_mutex> lock(mu_);
      if (subscriptions_.empty()) return;
      live.reserve(subscriptions_.size());
      for (auto& [key, weak] : subscriptions_)
        if (auto s = weak.lock()) live.push_back(std::move(s));
    }
    for (auto& s : live) s->Publish(holder, message);
  }

  void Publish(const std::shared_ptr<const EventArgs>& message) override {
    if (!message) return;
    const T* typed = cast(*message);
    if (!typed) throw std::bad_cast();
    PublishTyped(message, *typed);
  }

  bool accepts(const EventArgs& message) const override { return cast(message) != nullptr; }

  bool IsEmpty() const override {
    std::shared_lock<std::shared_mutex> lock(mu_);
    return subscriptions_.empty();
  }
  size_t size() const {
    std::shared_lock<std::shared_mutex> lock(mu_);
    return subscriptions_.size();
  }

  void Add(const std::string& key, const std::shared_ptr<Subscription>& sub) {
    std::unique_lock<std::shared_mutex> lock(mu_);
    subscriptions_[key] = sub;
  }
  void Remove(const std::string& key) {
    std::unique_lock<std::shared_mutex> lock(mu_);
    subscriptions_.erase(key);
  }

 private:
  const T* cast(const EventArgs& m) const {
    if constexpr (std::is_same_v<T, EventArgs>) {
      return isInstance_ && !isInstance_(m) ? nullptr : &m;
    } else {
      return dynamic_cast<const T*>(&m);
    }
  }
  bool (*isInstance_)(const EventArgs&);
  mutable std::shared_mutex mu_;
  std::unordered_map<std::string, std::weak_ptr<Subscription>> subscriptions_;
};

class IMessenger {
 public:
  virtual ~IMessenger() = default;
  using UntypedAction = std::function<void(const EventArgs&)>;
  virtual std::shared_ptr<ISubscription<EventArgs>> Subscribe(const MessageType& type, UntypedAction action) = 0;
  virtual std::shared_ptr<ISubscription<EventArgs>> Subscribe(const std::string& channel, const MessageType& type,
                                                              UntypedAction action) = 0;
  virtual void Publish(std::shared_ptr<const EventArgs> message) = 0;
  virtual void Publish(const std::string& channel, std::shared_ptr<const EventArgs> message) = 0;
};

class Messenger : public IMessenger {
 public:
  Messenger();
  // A hub created on first use.
  static Messenger& Default();

  std::shared_ptr<ISubscription<EventArgs>> Subscribe(const MessageType& type, UntypedAction action) override;
  std::shared_ptr<ISubscription<EventArgs>> Subscribe(const std::string& channel, const MessageType& type,
                                                      UntypedAction action) override;
  template <class T>
  std::shared_ptr<ISubscription<T>> Subscribe(std::function<void(const T&)> action) {
    return subjectIn<T>(notifiers_)->Subscribe(std::move(action));
  }
  template <class T>
  std::shared_ptr<ISubscription<T>> Subscribe(const std::string& channel, std::function<void(const T&)> action) {
    return subjectIn<T>(channel_(channel))->Subscribe(std::move(action));
  }

  // An absent message is dropped.
  void Publish(std::shared_ptr<const EventArgs> message) override;
  // An empty channel name or a channel never subscribed drops the message.
  void Publish(const std::string& channel, std::shared_ptr<const EventArgs> message) override;
  template <class T>
  void Publish(const T& message) {
    Publish(std::shared_ptr<const EventArgs>(std::make_shared<T>(message)));
  }
  template <class T>
  void Publish(const std::string& channel, const T& message) {
    Publish(channel, std::shared_ptr<const EventArgs>(std::make_shared<T>(message)));
  }

  // The subject of a type (nullptr when never subscribed); tools and tests.
  std::shared_ptr<SubjectBase> subjectOf(std::type_index type) const { return notifiers_.find(type); }
  std::shared_ptr<SubjectBase> subjectOf(const std::string& channel, std::type_index type) const;

 private:
  // A concurrent map from message type to subject.
  class SubjectMap {
   public:
    std::shared_ptr<SubjectBase> find(std::type_index type) const;
    // Get-or-create: the first inserted subject wins a race.
    std::shared_ptr<SubjectBase> getOrAdd(std::type_index type, const std::function<std::shared_ptr<SubjectBase>()>& make);
    std::vector<std::shared_ptr<SubjectBase>> snapshot() const;
   private:
    mutable std::shared_mutex mu_;
    std::unordered_map<std::type_index, std::shared_ptr<SubjectBase>> map_;
  };

  template <class T>
  static std::shared_ptr<Subject<T>> subjectIn(SubjectMap& map) {
    auto base = map.getOrAdd(std::type_index(typeid(T)), [] { return std::make_shared<Subject<T>>(); });
    auto typed = std::dynamic_pointer_cast<Subject<T>>(base);
    if (!typed) throw std::bad_cast();
    return typed;
  }
  static std::shared_ptr<ISubscription<EventArgs>> subscribeUntyped(SubjectMap& map, const MessageType& type,
                                                                     UntypedAction action);
  static void deliver(const SubjectMap& map, const std::shared_ptr<const EventArgs>& message);
  SubjectMap& channel_(const std::string& channel);
  SubjectMap* findChannel(const std::string& channel) const;

  SubjectMap notifiers_;
  mutable std::shared_mutex channelsMu_;
  std::map<std::string, std::unique_ptr<SubjectMap>> channelNotifiers_;
};
