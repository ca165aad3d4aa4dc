// The Android host: the game's SDL activity (android/app/src/main/java/.../SkybreakActivity.java)
// reached over JNI. Built for phones only.
#include <SDL.h>
#include <SDL_system.h>

#include "platform/host/host_jni.h"

namespace sb {

std::unique_ptr<Host> makeAndroidHost() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (env) env->GetJavaVM(&vm);
  return std::make_unique<JniHost>(vm, [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); });
}

}  // namespace sb

// The activity's messages to the game (declared there as a static native method).
extern "C" JNIEXPORT void JNICALL Java_org_skybreak_game_SkybreakActivity_nativeSendMessage(JNIEnv* env, jclass,
                                                                                          jstring object,
                                                                                          jstring op, jstring arg) {
  sb::JniHost::onNativeMessage(env, object, op, arg);
}

extern "C" JNIEXPORT void JNICALL Java_org_skybreak_game_SkybreakActivity_nativeSetSafeInsets(JNIEnv*, jclass, jint top,
                                                                                            jint right, jint bottom,
                                                                                            jint left) {
  sb::JniHost::onSafeInsets(top, right, bottom, left);
}
