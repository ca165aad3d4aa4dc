#pragma once
// The host bridge over JNI: the Android activity (an SDL activity subclass, android/) is the
// host. Outgoing calls find the activity's Java method by name and the signature the arguments
// make (String → Ljava/lang/String;, int → I; void, or boolean for calls with a result) and call
// it on the thread that asks (the main thread). Incoming messages come from any Java thread
// through the activity's static native method
//
//   static native void nativeSendMessage(String object, String op, String arg);
//
// and are handed to the bridge, which queues them for the main thread. The activity also reports
// the display's insets (cut-out, system bars) in window pixels whenever they change, from its UI
// thread,
//
//   static native void nativeSetSafeInsets(int top, int right, int bottom, int left);
//
// and the game takes the latest at the start of its next frame (ScreenInsets). A missing (null) text is
// taken as empty and logged; a text longer than the bridge accepts is dropped before it is copied.
#include <jni.h>

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/host/host.h"

namespace sb {

class JniHost : public Host {
 public:
  // `activity` returns a local or global reference to the host activity (on Android:
  // SDL_AndroidGetActivity()); the host keeps a global reference of it.
  JniHost(JavaVM* vm, std::function<jobject(JNIEnv*)> activity);
  ~JniHost() override;
  const char* kind() const override { return "jni"; }
  bool attach() override;
  bool call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) override;
  void frame(Engine& engine, HostBridge& bridge) override;

  // Registers nativeSendMessage on a host class (the activity class or a stand-in of it).
  static bool registerNatives(JNIEnv* env, jclass hostClass);
  // The bridge the native method hands messages to (set when the host connects to a bridge).
  static void setReceiverBridge(HostBridge* bridge);

  // The body of nativeSendMessage.
  static void onNativeMessage(JNIEnv* env, jstring object, jstring op, jstring arg);
  // The body of nativeSetSafeInsets (any thread; negative values count as 0).
  static void onSafeInsets(int top, int right, int bottom, int left);

 private:
  JNIEnv* env();
  JavaVM* vm_;
  std::function<jobject(JNIEnv*)> activityOf_;
  jobject activity_ = nullptr;  // global reference
  jclass class_ = nullptr;      // global reference
  std::unordered_map<std::string, jmethodID> methods_;
  uint64_t insetsSeen_ = 0;
};

// UTF-16 of a Java string to UTF-8 (unpaired surrogates become U+FFFD).
std::string utf8FromUtf16(const jchar* s, size_t n);

}  // namespace sb
