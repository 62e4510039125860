// The stand-in VM: a JNI function table that knows only the calls the engine's JNI module
// makes. The host class exists (so natives can be registered on it) but has no methods,
// which is what the game sees on the desktop: every host call answers false or "".
#include "SimHost.h"

#include <jni.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "Services/KelSDK.h"
#include "engine/JniHelper.h"

namespace {

// One registered callback. fire() picks the type it casts `function` back to from `signature`, so
// the two must come from the same registration.
struct Native {
    std::string signature;
    void* function = nullptr;
};

// Held for each access to `natives`, but not while a callback runs; see fire().
std::mutex nativesMutex;
std::map<std::string, Native> natives;

// A single object stands for the host class; every other class is missing.
_jclass hostClassObject;

// Declared ahead because makeVmTable() needs their addresses, while their bodies need `env`, which
// is defined after the tables.
jint JNICALL getEnv(JavaVM*, void** env, jint);
jint JNICALL attachCurrentThread(JavaVM*, void** env, void*);
jint JNICALL detachCurrentThread(JavaVM*) {
    return JNI_OK;
}

// The address of hostClassObject is the identity of the class: registerNatives() compares against
// it, and nothing reads the object itself.
jclass JNICALL findClass(JNIEnv*, const char* name) {
    if (std::strcmp(name, KelSDK::HOST_CLASS_NAME) == 0)
        return &hostClassObject;
    return nullptr;
}
jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass, const char*, const char*) {
    return nullptr;
}
jmethodID JNICALL getMethodID(JNIEnv*, jclass, const char*, const char*) {
    return nullptr;
}
// No exception is ever pending, even after a lookup that gave null, where a real VM would have
// raised one.
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return JNI_FALSE;
}
jthrowable JNICALL exceptionOccurred(JNIEnv*) {
    return nullptr;
}
void JNICALL exceptionClear(JNIEnv*) {}
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}
// Keyed by name alone: registering a name again replaces the earlier function, even when the
// signature differs.
jint JNICALL registerNatives(JNIEnv*, jclass cls, const JNINativeMethod* methods, jint count) {
    if (cls != &hostClassObject)
        return JNI_ERR;
    std::lock_guard<std::mutex> lock(nativesMutex);
    for (jint i = 0; i < count; ++i)
        natives[methods[i].name] = Native{methods[i].signature, methods[i].fnPtr};
    return JNI_OK;
}

// Entries not set here stay null, and a call through one would crash. A further JNI call in the
// engine therefore needs its function added to this table.
JNINativeInterface_ makeEnvTable() {
    JNINativeInterface_ table;
    std::memset(&table, 0, sizeof table);
    table.FindClass = findClass;
    table.GetStaticMethodID = getStaticMethodID;
    table.GetMethodID = getMethodID;
    table.ExceptionCheck = exceptionCheck;
    table.ExceptionOccurred = exceptionOccurred;
    table.ExceptionClear = exceptionClear;
    table.DeleteLocalRef = deleteLocalRef;
    table.RegisterNatives = registerNatives;
    return table;
}

JNIInvokeInterface_ makeVmTable() {
    JNIInvokeInterface_ table;
    std::memset(&table, 0, sizeof table);
    table.GetEnv = getEnv;
    table.AttachCurrentThread = attachCurrentThread;
    table.DetachCurrentThread = detachCurrentThread;
    return table;
}

const JNINativeInterface_ envTable = makeEnvTable();
const JNIInvokeInterface_ vmTable = makeVmTable();
JNIEnv env{&envTable};
JavaVM vm{&vmTable};

// The version asked for and the calling thread play no part: every caller gets the same
// environment.
jint JNICALL getEnv(JavaVM*, void** result, jint) {
    *result = &env;
    return JNI_OK;
}
jint JNICALL attachCurrentThread(JavaVM*, void** result, void*) {
    *result = &env;
    return JNI_OK;
}

}  // namespace

// A repeated call leaves the VM in place but asks for the registration again; names that come in
// twice just replace their entries.
void SimHost::install() {
    if (engine::JniHelper::getJavaVM() != &vm)
        engine::JniHelper::setJavaVM(&vm);
    KelSDK::registerNativeMethods();
}

// A copy in alphabetical order, the order of the map, which the caller can walk without the lock.
std::vector<std::string> SimHost::callbackNames() {
    std::lock_guard<std::mutex> lock(nativesMutex);
    std::vector<std::string> names;
    for (const auto& entry : natives)
        names.push_back(entry.first);
    return names;
}

std::string SimHost::fire(const std::string& name, int argument) {
    Native native;
    {
        // The entry is copied and the lock released before the call: the mutex is not recursive,
        // so a callback that registered natives or asked for the names would otherwise deadlock.
        std::lock_guard<std::mutex> lock(nativesMutex);
        auto found = natives.find(name);
        if (found == natives.end())
            return "the host bridge has no native callback " + name;
        native = found->second;
    }
    jclass cls = &hostClassObject;
    // The function must be called through the type it was written with, so only these two
    // signatures are served and any other is refused uncalled.
    if (native.signature == "()V") {
        reinterpret_cast<void (*)(JNIEnv*, jclass)>(native.function)(&env, cls);
    } else if (native.signature == "(I)V") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jint)>(native.function)(&env, cls, argument);
    } else {
        return "native callback " + name + " has the unsupported signature " + native.signature;
    }
    return "";
}
