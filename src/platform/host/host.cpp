/*
 * Carries named calls from the game out to the installed Host, and messages from that host back
 * into the game. Outgoing calls pass through forward, which records them and then asks the host,
 * provided attach has succeeded. Incoming messages are checked in receive and posted to the
 * engine's host queue, so the sending thread does not handle them itself. install comes first,
 * then attach.
 */
#include "platform/host/host.h"

#include "platform/log.h"

namespace sb {

// Text goes in unquoted, so the string "3" and the number 3 look the same in the result.
std::string describeHostCall(std::string_view method, const std::vector<HostArg>& args) {
  std::string s(method);
  s += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    if (const std::string* t = std::get_if<std::string>(&args[i])) s += *t;
    else s += std::to_string(std::get<int>(args[i]));
  }
  s += ')';
  return s;
}

HostBridge& HostBridge::install(Engine& engine, std::unique_ptr<Host> host, std::string receiver) {
  if (HostBridge* b = engine.system<HostBridge>()) {
    b->host_ = std::move(host);
    b->host_->connect(b);
    b->receiver_ = std::move(receiver);
    // The new host has not been attached yet, so calls are refused until attach runs again.
    b->attached_ = false;
    return *b;
  }
  auto* b = static_cast<HostBridge*>(
      engine.addSystem(std::make_unique<HostBridge>(engine, std::move(host), std::move(receiver))));
  return *b;
}

HostBridge* HostBridge::of(Engine& engine) { return engine.system<HostBridge>(); }

// A null host becomes NoHost here, so connect below has an object to work on.
HostBridge::HostBridge(Engine& engine, std::unique_ptr<Host> host, std::string receiver)
    : engine_(engine), host_(host ? std::move(host) : std::make_unique<NoHost>()), receiver_(std::move(receiver)) {
  host_->connect(this);
}

bool HostBridge::attach() {
  if (attached_) return true;
  attached_ = host_->attach();
  if (!attached_) log(std::string("host: no host activity (") + host_->kind() + ")");
  return attached_;
}

bool HostBridge::forward(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) {
  std::string what = describeHostCall(method, args);
  // Recorded before the attached check, so refused calls are listed too; the 257th entry pushes
  // out the oldest.
  if (callLog_.size() >= kCallLogSize) callLog_.erase(callLog_.begin());
  callLog_.push_back(what);
  if (!attached_) {
    log("host: call before the host was found: " + what);
    return false;
  }
  return host_->call(method, args, wantsResult);
}

void HostBridge::call(std::string_view method, const std::vector<HostArg>& args) { forward(method, args, false); }

bool HostBridge::callBool(std::string_view method, const std::vector<HostArg>& args) {
  return forward(method, args, true);
}

bool HostBridge::receive(std::string_view object, std::string_view op, std::string_view arg) {
  if (op.empty() || op.size() > kMaxHostOp) {
    log("host message with a bad operation name dropped (" + std::to_string(op.size()) + " bytes)");
    return false;
  }
  if (object != receiver_) {
    log("host message " + std::string(op) + " for unknown receiver " + std::string(object.substr(0, kMaxHostOp)) +
        " dropped");
    return false;
  }
  if (arg.size() > kMaxHostArg) {
    log("host message " + std::string(op) + " dropped: argument of " + std::to_string(arg.size()) + " bytes");
    return false;
  }
  engine_.host().post(std::string(object), std::string(op), std::string(arg));
  return true;
}

void HostBridge::beginFrame(Engine& engine) { host_->frame(engine, *this); }

}  // namespace sb
