#pragma once
// The bridge to the host the game runs in (the Android activity on phones, a simulated host on
// the desktop).
//
// Outgoing: `call(method, args)` calls a method of the host by name with text and integer
// arguments; `callBool` returns its boolean result. Before `attach()` found the host every call
// is refused (logged) and `callBool` answers false.
//
// Incoming: the host sends messages (receiver object name, operation, one text argument) from
// any thread through `receive`. They are queued on the engine's host queue and delivered on the
// main thread at the start of the next frame, in the order they were sent (see docs/frame.md).
// Only messages addressed to the receiver object named at installation are accepted; an empty
// or over-long operation name or an argument longer than kMaxHostArg bytes is logged and dropped.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine.h"

namespace sb {

using HostArg = std::variant<std::string, int>;

class HostBridge;

// One kind of host. Implementations: NoHost (no host at all), DesktopHost (host_desktop.h), the
// Android activity (host_android.h).
class Host {
 public:
  virtual ~Host() = default;
  virtual const char* kind() const = 0;
  // Finds the host activity; false when there is none.
  virtual bool attach() = 0;
  // Calls `method`; the boolean result of methods that have one, false for the others.
  virtual bool call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) = 0;
  // Once a frame on the main thread, at the start of the frame (simulated hosts animate their
  // stand-ins here; what they send arrives at the start of the next frame).
  virtual void frame(Engine&, HostBridge&) {}
  // The bridge this host sends its messages through (set by the bridge).
  void connect(HostBridge* bridge) { bridge_ = bridge; }

 protected:
  HostBridge* bridge_ = nullptr;
};

// No host: attach fails, every call is refused.
class NoHost : public Host {
 public:
  const char* kind() const override { return "none"; }
  bool attach() override { return false; }
  bool call(std::string_view, const std::vector<HostArg>&, bool) override { return false; }
};

inline constexpr size_t kMaxHostArg = 4096;
inline constexpr size_t kMaxHostOp = 128;

class HostBridge : public EngineSystem {
 public:
  // Installs (or replaces) the bridge of an engine with its host and the name of the object
  // that receives the host's messages.
  static HostBridge& install(Engine& engine, std::unique_ptr<Host> host, std::string receiver);
  // The installed bridge, or nullptr.
  static HostBridge* of(Engine& engine);

  HostBridge(Engine& engine, std::unique_ptr<Host> host, std::string receiver);

  // Finds the host; true once attached (repeated calls are harmless).
  bool attach();
  bool attached() const { return attached_; }
  void call(std::string_view method, const std::vector<HostArg>& args = {});
  bool callBool(std::string_view method, const std::vector<HostArg>& args = {});

  // From any thread: queues a message of the host for the main thread. False when dropped.
  bool receive(std::string_view object, std::string_view op, std::string_view arg);

  const std::string& receiver() const { return receiver_; }
  Engine& engine() { return engine_; }
  Host& host() { return *host_; }
  // The latest calls (at most kCallLogSize), "method(arg, arg)" each, for tests and the
  // automation driver.
  static constexpr size_t kCallLogSize = 256;
  const std::vector<std::string>& callLog() const { return callLog_; }
  void clearCallLog() { callLog_.clear(); }

  void beginFrame(Engine& engine) override;

 private:
  bool forward(std::string_view method, const std::vector<HostArg>& args, bool wantsResult);
  Engine& engine_;
  std::unique_ptr<Host> host_;
  std::string receiver_;  // set on the main thread before the host starts sending
  bool attached_ = false;
  std::vector<std::string> callLog_;
};

// "method(text, 3)" for logs.
std::string describeHostCall(std::string_view method, const std::vector<HostArg>& args);

}  // namespace sb
