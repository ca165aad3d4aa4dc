/*
 * Joins the game to a Java activity over JNI, in both directions. Outward, attach keeps global
 * references to the activity and its class, and call looks methods up on them by name and
 * signature. Inward, Java enters through static functions that have no host object: messages find
 * their bridge through g_bridge, and safe insets wait in atomics until frame passes them to
 * ScreenInsets. attach stores the bridge in g_bridge; messages that arrive while none is stored
 * are dropped.
 */
#include "platform/host/host_jni.h"

#include <atomic>

#include "platform/log.h"
#include "platform/ui/screen_insets.h"

namespace sb {

namespace {
// One for the whole process: the bridge stored last gets the messages.
std::atomic<HostBridge*> g_bridge{nullptr};
// The latest insets from the activity, 16 bits an edge (top in the highest), with bit 0 of
// another word counting changes so the main thread sees each report once.
std::atomic<uint64_t> g_insets{0};
std::atomic<uint64_t> g_insetsReports{0};

// Clamps to 0..65535 so that an edge cannot spill into its neighbour's 16 bits: -5 becomes 0,
// 70000 becomes 65535.
uint64_t packEdge(int v) { return static_cast<uint64_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v); }

// Expects a code point up to 0x10FFFF that is not a surrogate; utf8FromUtf16 sees to both.
void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text of a Java string, or nullopt-like false when it is longer than `limit` UTF-16 units
// (nothing is copied then).
bool readString(JNIEnv* env, jstring s, size_t limit, std::string& out, bool& missing) {
  out.clear();
  missing = s == nullptr;
  if (!s) return true;
  jsize n = env->GetStringLength(s);
  // Counts UTF-16 units before anything is copied; the last line counts UTF-8 bytes. With a limit
  // of 128, 100 Chinese characters pass here but make 300 bytes and fail there.
  if (static_cast<size_t>(n) > limit) return false;
  const jchar* chars = env->GetStringCritical(s, nullptr);
  if (!chars) return false;
  // No other JNI call may be made until ReleaseStringCritical; the conversion makes none.
  out = utf8FromUtf16(chars, static_cast<size_t>(n));
  env->ReleaseStringCritical(s, chars);
  return out.size() <= limit;
}

void JNICALL nativeSendMessage(JNIEnv* env, jclass, jstring object, jstring op, jstring arg) {
  JniHost::onNativeMessage(env, object, op, arg);
}

void JNICALL nativeSetSafeInsets(JNIEnv*, jclass, jint top, jint right, jint bottom, jint left) {
  JniHost::onSafeInsets(top, right, bottom, left);
}

// Most JNI functions must not be called while an exception is pending, so it has to be cleared
// before the next call.
bool clearException(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  log("host (jni): Java exception in " + std::string(what));
  return true;
}
}  // namespace

std::string utf8FromUtf16(const jchar* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
      // as F0 9F 98 80. A surrogate without its partner becomes U+FFFD below.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

void JniHost::setReceiverBridge(HostBridge* bridge) { g_bridge.store(bridge); }

void JniHost::onNativeMessage(JNIEnv* env, jstring object, jstring op, jstring arg) {
  HostBridge* bridge = g_bridge.load();
  if (!bridge) {
    log("host (jni): message before the bridge was installed; dropped");
    return;
  }
  std::string o, m, a;
  bool missingO = false, missingM = false, missingA = false;
  // A null operation name reads as empty text and is refused later by receive.
  if (!readString(env, object, kMaxHostOp, o, missingO) || !readString(env, op, kMaxHostOp, m, missingM)) {
    log("host (jni): message with an over-long name dropped");
    return;
  }
  if (!readString(env, arg, kMaxHostArg, a, missingA)) {
    log("host (jni): message " + m + " dropped: its argument is longer than " + std::to_string(kMaxHostArg));
    return;
  }
  if (missingA) log("host (jni): message " + m + " has no argument; taken as empty");
  bridge->receive(o, m, a);
}

void JniHost::onSafeInsets(int top, int right, int bottom, int left) {
  g_insets.store(packEdge(top) << 48 | packEdge(right) << 32 | packEdge(bottom) << 16 | packEdge(left));
  // The insets are stored before the count goes up, and frame reads the two in the opposite order,
  // so a new count is not paired with older insets.
  g_insetsReports.fetch_add(1);
}

void JniHost::frame(Engine& engine, HostBridge&) {
  const uint64_t reports = g_insetsReports.load();
  if (reports == insetsSeen_) return;
  insetsSeen_ = reports;
  const uint64_t v = g_insets.load();
  auto edge = [v](int shift) { return static_cast<float>((v >> shift) & 0xFFFF); };
  ScreenInsets::of(engine).setWindowPixels({edge(48), edge(32), edge(16), edge(0)});
}

bool JniHost::registerNatives(JNIEnv* env, jclass hostClass) {
  // The count given to RegisterNatives must match this table, and each signature its function:
  // (IIII)V is four jints and no result.
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeSendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&nativeSendMessage)},
      {const_cast<char*>("nativeSetSafeInsets"), const_cast<char*>("(IIII)V"),
       reinterpret_cast<void*>(&nativeSetSafeInsets)},
  };
  bool ok = env->RegisterNatives(hostClass, methods, 2) == JNI_OK;
  clearException(env, "RegisterNatives");
  return ok;
}

JniHost::JniHost(JavaVM* vm, std::function<jobject(JNIEnv*)> activity) : vm_(vm), activityOf_(std::move(activity)) {}

JniHost::~JniHost() {
  // Only this host's own bridge is withdrawn; a different one stored since then keeps receiving.
  if (bridge_ && g_bridge.load() == bridge_) g_bridge.store(nullptr);
  if (JNIEnv* e = env()) {
    if (activity_) e->DeleteGlobalRef(activity_);
    if (class_) e->DeleteGlobalRef(class_);
  }
}

JNIEnv* JniHost::env() {
  if (!vm_) return nullptr;
  JNIEnv* e = nullptr;
  if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK) return e;
  // The main thread (SDL's on Android) is normally attached already.
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
  return e;
}

bool JniHost::attach() {
  // Done before the activity is looked up, so messages from Java get through even if none is
  // found.
  if (bridge_) setReceiverBridge(bridge_);
  if (activity_) return true;
  JNIEnv* e = env();
  if (!e || !activityOf_) return false;
  jobject a = activityOf_(e);
  if (!a) return false;
  activity_ = e->NewGlobalRef(a);
  jclass c = e->GetObjectClass(activity_);
  class_ = static_cast<jclass>(e->NewGlobalRef(c));
  e->DeleteLocalRef(c);
  // activityOf_ may return a local or a global reference; only a local one is released here.
  if (e->GetObjectRefType(a) == JNILocalRefType) e->DeleteLocalRef(a);
  return true;
}

bool JniHost::call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) {
  JNIEnv* e = env();
  if (!e || !activity_) return false;
  std::string sig = "(";
  for (const HostArg& a : args) sig += std::holds_alternative<int>(a) ? "I" : "Ljava/lang/String;";
  sig += wantsResult ? ")Z" : ")V";
  // The arguments ("x", 3) with a result wanted give "(Ljava/lang/String;I)Z". The signature is
  // part of the key because Java methods can be overloaded.
  std::string key = std::string(method) + sig;
  jmethodID id = nullptr;
  if (auto it = methods_.find(key); it != methods_.end()) {
    id = it->second;
  } else {
    id = e->GetMethodID(class_, std::string(method).c_str(), sig.c_str());
    if (clearException(e, key) || !id) {
      log("host (jni): the activity has no method " + key);
      // Remembering the miss keeps the lookup and its log line to one for each key.
      methods_[key] = nullptr;
      return false;
    }
    methods_[key] = id;
  }
  if (!id) return false;
  std::vector<jvalue> values(args.size());
  std::vector<jstring> locals;
  for (size_t i = 0; i < args.size(); ++i) {
    if (const int* n = std::get_if<int>(&args[i])) {
      values[i].i = *n;
    } else {
      jstring s = e->NewStringUTF(std::get<std::string>(args[i]).c_str());
      locals.push_back(s);
      values[i].l = s;
    }
  }
  bool result = false;
  if (wantsResult) result = e->CallBooleanMethodA(activity_, id, values.data()) == JNI_TRUE;
  else e->CallVoidMethodA(activity_, id, values.data());
  // After a Java exception the returned value means nothing.
  if (clearException(e, key)) result = false;
  // Local references otherwise last until native code returns to Java, and would pile up in a
  // long-running loop.
  for (jstring s : locals) e->DeleteLocalRef(s);
  return result;
}

}  // namespace sb
