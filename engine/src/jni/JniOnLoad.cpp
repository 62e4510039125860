// The library-load entry the Java VM calls when the host loads the game's native
// library: the engine keeps the VM for every later host call.
#include <jni.h>

#include "engine/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
