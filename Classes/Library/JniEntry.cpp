// The game library's entry from Java: the load entry the VM calls when the host loads the
// library, and the lifecycle natives of the desktop launcher class. The launcher calls
// them on the engine thread, as a phone's activity hands its calls to the game's thread.
#include <jni.h>

#include "AppDelegate.h"
#include "Services/KelSDK.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

constexpr const char* LAUNCHER_CLASS_NAME = "org/burgerday/host/Launcher";

jboolean JNICALL nativeStart(JNIEnv*, jclass) {
    return AppDelegate::launch(AppDelegate::getStartOptions()) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeBackground(JNIEnv*, jclass) {
    if (AppDelegate* app = AppDelegate::getInstance())
        app->applicationDidEnterBackground();
}

void JNICALL nativeForeground(JNIEnv*, jclass) {
    if (AppDelegate* app = AppDelegate::getInstance())
        app->applicationWillEnterForeground();
}

void JNICALL nativeBackKey(JNIEnv*, jclass) {
    engine::Director::getInstance()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void JNICALL nativeStop(JNIEnv*, jclass) {
    engine::Director::getInstance()->reset();
}

template <typename Function>
void* nativeFunction(Function function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    if (!KelSDK::registerNativeMethods())
        engine::log("Burger Day: the host class has no native callbacks; hosts cannot answer");
    // A phone's activity has no desktop launcher: its absence is no fault.
    JNIEnv* env = engine::JniHelper::getEnv();
    jclass launcher = env ? env->FindClass(LAUNCHER_CLASS_NAME) : nullptr;
    if (env && env->ExceptionCheck())
        env->ExceptionClear();
    if (launcher) {
        env->DeleteLocalRef(launcher);
        engine::JniHelper::registerNativeMethods(
            LAUNCHER_CLASS_NAME, {
                                     {"nativeStart", "()Z", nativeFunction(&nativeStart)},
                                     {"nativeBackground", "()V", nativeFunction(&nativeBackground)},
                                     {"nativeForeground", "()V", nativeFunction(&nativeForeground)},
                                     {"nativeBackKey", "()V", nativeFunction(&nativeBackKey)},
                                     {"nativeStop", "()V", nativeFunction(&nativeStop)},
                                 });
    }
    AppDelegate::onLibraryLoaded();
    return JNI_VERSION_1_6;
}
