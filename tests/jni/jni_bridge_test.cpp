// The JNI host against a real JVM: a Java stand-in of the host activity receives the game's
// calls by name and signature, and its messages, sent from Java threads, arrive on the main
// thread at frame start in the order they were sent.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <thread>

#include "platform/host/host_jni.h"
#include "platform/ui/screen_insets.h"
#include "support/ad_fixture.h"

#ifndef SKYBREAK_JNI_CLASSES
#error "SKYBREAK_JNI_CLASSES names the folder of the compiled Java test classes"
#endif

namespace {

// Starts one JVM for the whole run, gives each test a fresh Java activity, and drives sb::JniHost
// through that activity in both directions. Outgoing calls go through HostBridge and are read back
// as the text the activity's takeCalls returns. Incoming messages start in Java and become visible
// to the test once te->step runs a frame. g_env is valid just on the thread that created the JVM,
// so the tests use it from the test thread alone.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

// A process can't start a second JVM after destroying the first, so the JVM belongs to a global
// environment, set up once before the tests, and not to the fixture.
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The option below keeps just a pointer into this string, so it has to live until
    // JNI_CreateJavaVM returns.
    std::string cp = std::string("-Djava.class.path=") + SKYBREAK_JNI_CLASSES;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(cp.c_str());
    // Makes the JVM check the arguments and pending exceptions of JNI calls, so misuse by the
    // bridge is reported by the JVM itself.
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // With JNI_FALSE an option the JVM doesn't know fails the start instead of being dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    jclass c = g_env->FindClass("HostActivityDouble");
    ASSERT_NE(c, nullptr);
    // Bound before any activity exists: a Java native method that is called unbound throws
    // UnsatisfiedLinkError.
    ASSERT_TRUE(sb::JniHost::registerNatives(g_env, c));
  }
  void TearDown() override {
    // g_vm is still null when the JVM could not be created.
    if (g_vm) g_vm->DestroyJavaVM();
  }
};
// The initializer registers the environment before main runs. googletest takes ownership of the
// object and deletes it, hence the bare new.
const auto* g_jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Records the "Count" messages it receives and the thread they run on.
class CountReceiver : public sb::Component {
  SB_COMPONENT(CountReceiver, sb::Component)
 public:
  std::vector<std::string> got;
  std::vector<std::thread::id> threads;
  // Adds one entry to each vector, so got[i] was received on threads[i].
  void Count(const std::string& v) {
    got.push_back(v);
    threads.push_back(std::this_thread::get_id());
  }
  template <class T>
  static void reflect(T& t) {
    t.op("Count", &CountReceiver::Count);
  }
};
SB_DEFINE_COMPONENT(CountReceiver)

class JniBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops the test here if the JVM did not start; the next line would otherwise call through a
    // null pointer.
    ASSERT_NE(g_env, nullptr);
    jclass c = g_env->FindClass("HostActivityDouble");
    jmethodID ctor = g_env->GetMethodID(c, "<init>", "(Z)V");
    // sdkPresent() is virtual and is read here rather than in a constructor, so the derived
    // fixture's answer is the one that reaches Java.
    jobject local = g_env->NewObject(c, ctor, static_cast<jboolean>(sdkPresent()));
    ASSERT_FALSE(g_env->ExceptionCheck());
    // A local reference is tied to this thread and its native frame. The host asks for the
    // activity later, so it needs a global one.
    activity = g_env->NewGlobalRef(local);
    g_env->DeleteLocalRef(local);
    g_env->DeleteLocalRef(c);
  }
  void TearDown() override {
    // Engines are locals of the test bodies, so they are already destroyed when this reference
    // goes.
    if (activity) g_env->DeleteGlobalRef(activity);
  }
  virtual bool sdkPresent() const { return true; }

  sb::HostBridge& install(testing_support::TestEngine& te, const std::string& receiver) {
    jobject a = activity;
    // The pointer is copied so the host's callback doesn't depend on the fixture object. The
    // reference stays owned by the fixture.
    auto host = std::make_unique<sb::JniHost>(g_vm, [a](JNIEnv*) { return a; });
    return sb::HostBridge::install(*te, std::move(host), receiver);
  }
  // Fits methods without arguments that return a String. The text is copied into out before the
  // JVM's buffer is released.
  std::string javaCall(const char* method, const char* sig = "()Ljava/lang/String;") {
    jclass c = g_env->GetObjectClass(activity);
    jmethodID m = g_env->GetMethodID(c, method, sig);
    g_env->DeleteLocalRef(c);
    auto s = static_cast<jstring>(g_env->CallObjectMethod(activity, m));
    EXPECT_FALSE(g_env->ExceptionCheck());
    const char* u = g_env->GetStringUTFChars(s, nullptr);
    std::string out(u);
    g_env->ReleaseStringUTFChars(s, u);
    g_env->DeleteLocalRef(s);
    return out;
  }
  // A null object or arg reaches Java as null, which the bad-message test relies on. The caller
  // keeps ownership of arg; op must not be null.
  void javaSend(const char* object, const char* op, jstring arg) {
    jclass c = g_env->GetObjectClass(activity);
    jmethodID m = g_env->GetMethodID(c, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jstring o = object ? g_env->NewStringUTF(object) : nullptr;
    jstring p = g_env->NewStringUTF(op);
    g_env->CallVoidMethod(activity, m, o, p, arg);
    EXPECT_FALSE(g_env->ExceptionCheck());
    g_env->DeleteLocalRef(c);
    if (o) g_env->DeleteLocalRef(o);
    g_env->DeleteLocalRef(p);
  }
  jobject activity = nullptr;
};

TEST_F(JniBridge, CallsReachTheActivityByNameWithTextAndIntegerArgumentsAndABooleanResult) {
  testing_support::TestEngine te;
  sb::HostBridge& bridge = install(te, "Receiver");
  EXPECT_FALSE(bridge.callBool("RewardAdIsReady")) << "refused before the activity was found";
  ASSERT_TRUE(bridge.attach());
  bridge.call("InitSDK");
  bridge.call("initBannerAdParams", {std::string("b0"), 0});
  bridge.call("initRewardAdParams", {std::string("r0")});
  EXPECT_FALSE(bridge.callBool("RewardAdIsReady"));
  bridge.call("loadRewardAd");
  EXPECT_TRUE(bridge.callBool("RewardAdIsReady"));
  // RewardAdIsReady was asked three times but is listed twice: the question put before attach()
  // never reached Java.
  EXPECT_EQ(javaCall("takeCalls"),
            "InitSDK\ninitBannerAdParams b0 0\ninitRewardAdParams r0\nRewardAdIsReady\nloadRewardAd\nRewardAdIsReady\n");
}

TEST_F(JniBridge, UnknownMethodsWrongSignaturesAndJavaExceptionsAreLoggedAndAnswerFalse) {
  testing_support::TestEngine te;
  sb::HostBridge& bridge = install(te, "Receiver");
  ASSERT_TRUE(bridge.attach());
  size_t before = sb::logging::lineCount();
  bridge.call("noSuchMethod");
  // The argument types select the Java signature, so an int looks for InitSDK(int) even though
  // InitSDK() exists.
  bridge.call("InitSDK", {7});                   // no InitSDK(int)
  EXPECT_FALSE(bridge.callBool("InitSDK"));      // void, not boolean
  bridge.call("fails");                          // throws in Java
  bridge.call("noSuchMethod");                   // remembered as missing
  // An exception left pending would upset the next JNI call, so the bridge has to clear it.
  EXPECT_FALSE(g_env->ExceptionCheck());
  // Five calls go wrong, but four lines are enough because the repeated noSuchMethod may stay
  // quiet.
  EXPECT_GE(sb::logging::linesSince(before, nullptr).size(), 4u);
  bridge.call("InitSDK");
  EXPECT_EQ(javaCall("takeCalls"), "InitSDK\n") << "the bridge still works";
}

TEST_F(JniBridge, TenThousandMessagesFromAJavaThreadArriveOnTheMainThreadInOrder) {
  testing_support::TestEngine te;
  sb::HostBridge& bridge = install(te, "Receiver");
  ASSERT_TRUE(bridge.attach());
  auto* rx = te->createObject("Receiver")->addComponent<CountReceiver>();
  constexpr int kCount = 10000;
  jclass c = g_env->GetObjectClass(activity);
  jmethodID flood = g_env->GetMethodID(c, "startFlood", "(Ljava/lang/String;I)V");
  jmethodID done = g_env->GetMethodID(c, "floodDone", "()Z");
  g_env->DeleteLocalRef(c);
  jstring name = g_env->NewStringUTF("Receiver");
  g_env->CallVoidMethod(activity, flood, name, kCount);
  ASSERT_FALSE(g_env->ExceptionCheck());
  g_env->DeleteLocalRef(name);
  // Frames run while the Java thread is still sending.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int framesWhileSending = 0;
  while (rx->got.size() < static_cast<size_t>(kCount) && std::chrono::steady_clock::now() < deadline) {
    // Read before the frame, so a frame counts as overlapping only if the flood had not finished
    // when it began.
    bool finished = g_env->CallBooleanMethod(activity, done);
    ASSERT_FALSE(g_env->ExceptionCheck());
    te->step(1.0f / 60);
    if (!finished) ++framesWhileSending;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // One frame more than needed: a message delivered twice would push the size past kCount.
  te->step(1.0f / 60);
  ASSERT_EQ(rx->got.size(), static_cast<size_t>(kCount)) << "none lost, none doubled";
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(rx->got[i], std::to_string(i)) << "in order at " << i;
  for (const auto& id : rx->threads) ASSERT_EQ(id, std::this_thread::get_id());
  // Reported, not asserted, because thread scheduling decides the number.
  RecordProperty("framesWhileSending", framesWhileSending);
}

TEST_F(JniBridge, MissingHugeAndMisaddressedMessagesAreLoggedAndHandledSafely) {
  testing_support::TestEngine te;
  sb::HostBridge& bridge = install(te, "Receiver");
  ASSERT_TRUE(bridge.attach());
  auto* rx = te->createObject("Receiver")->addComponent<CountReceiver>();
  size_t before = sb::logging::lineCount();
  javaSend("Receiver", "Count", nullptr);  // no argument: taken as empty
  // One character over the limit, the smallest size that must be dropped.
  std::string huge(sb::kMaxHostArg + 1, 'x');
  jstring big = g_env->NewStringUTF(huge.c_str());
  javaSend("Receiver", "Count", big);      // dropped before it is copied
  g_env->DeleteLocalRef(big);
  javaSend(nullptr, "Count", nullptr);     // no receiver
  javaSend("Somebody", "Count", nullptr);  // unknown receiver
  // Four UTF-16 units: two characters plus a surrogate pair. The pair must arrive as one four-byte
  // UTF-8 sequence, not as JNI's modified form of two three-byte halves.
  jstring wide = g_env->NewString(reinterpret_cast<const jchar*>(u"金币\U0001F600"), 4);
  javaSend("Receiver", "Count", wide);
  g_env->DeleteLocalRef(wide);
  te->step(1.0f / 60);
  // Five sends give two deliveries: the null argument as empty text, and the wide text.
  EXPECT_EQ(rx->got, (std::vector<std::string>{"", "金币\xF0\x9F\x98\x80"}));
  EXPECT_GE(sb::logging::linesSince(before, nullptr).size(), 4u);
}

TEST_F(JniBridge, TheAdLayerRunsThroughTheActivity) {
  ad_testing::AdWorld w;
  install(w.te, AdCallBackPanel::kReceiverName);
  w.sdk->InitSDK();
  w.sdk->AdSDKInit("m0");  // the activity answers SDKInitSuceess from Java
  w.frame();               // delivered: banner, video and icon requested
  w.frame();               // their answers: banner shown, video ready
  ad_testing::RewardProbe* screen = w.probe();
  w.ads->SetRewardType(ADRewardType::gold, screen);  // the video closes on an SDK thread
  w.frame();
  EXPECT_EQ(screen->messages, 1);
  // The closing loadRewardAd shows that the next video is requested once one has been shown.
  EXPECT_EQ(javaCall("takeCalls"),
            "InitSDK\nAdSDKInit m0\ninitBannerAdParams b0 0\nloadBannerAd\ninitRewardAdParams r0\nloadRewardAd\n"
            "initFloatIconAdParams f0\nloadFloatIconAd\nshowBannerAd\nRewardAdIsReady\nshowRewardAd\nloadRewardAd\n");
}

// Runs the same fixture with false passed to the activity's constructor.
class JniBridgeWithoutSdk : public JniBridge {
  bool sdkPresent() const override { return false; }
};

TEST_F(JniBridgeWithoutSdk, AnActivityWithoutTheSdkReportsFailuresAndNoRewardIsGranted) {
  ad_testing::AdWorld w;
  install(w.te, AdCallBackPanel::kReceiverName);
  w.sdk->InitSDK();
  w.sdk->AdSDKInit("m0");
  w.frame();
  w.ads->CreateRewardedAd();
  w.frame();
  ad_testing::RewardProbe* screen = w.probe();
  // No video could be loaded, so the request ends in the tip and the probe gets no message.
  w.ads->SetRewardType(ADRewardType::gold, screen);
  w.frame();
  EXPECT_EQ(screen->messages, 0);
  EXPECT_TRUE(w.tipShown());
}

}  // namespace

namespace {

// The activity reports the display's insets (cut-out, bars) from its UI thread in window pixels;
// the game takes the latest at the start of its next frame, in reference pixels of its screen.
TEST_F(JniBridge, InsetsFromAJavaThreadReachTheGameAtTheNextFrame) {
  testing_support::TestEngine te;
  install(te, "Receiver");
  te->setScreenSize(540, 1200);  // half the reference width: a window pixel is two reference pixels
  jclass c = g_env->GetObjectClass(activity);
  jmethodID report = g_env->GetMethodID(c, "reportInsets", "(IIII)V");
  g_env->DeleteLocalRef(c);
  g_env->CallVoidMethod(activity, report, 60, 0, 24, 0);
  ASSERT_FALSE(g_env->ExceptionCheck());
  EXPECT_EQ(sb::ScreenInsets::find(*te), nullptr) << "nothing before the frame";
  te->step(1.0f / 60);
  const sb::ScreenInsets* insets = sb::ScreenInsets::find(*te);
  ASSERT_NE(insets, nullptr);
  EXPECT_FALSE(insets->simulated());
  // The scale is 1080 / 540 = 2, so 60 becomes 120 and 24 becomes 48.
  EXPECT_EQ(insets->reference(540, 1200), (sb::EdgeInsets{120, 0, 48, 0}));
  const uint32_t rev = insets->revision();
  te->step(1.0f / 60);
  // The revision moves with a new report, not with each frame, so readers can use it to notice
  // changes.
  EXPECT_EQ(insets->revision(), rev) << "one report is taken once";
  g_env->CallVoidMethod(activity, report, -5, 0, 0, 0);
  te->step(1.0f / 60);
  EXPECT_EQ(insets->reference(540, 1200), (sb::EdgeInsets{})) << "negative edges count as 0";
}

}  // namespace
