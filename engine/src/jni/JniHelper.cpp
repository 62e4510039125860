// The JNI module: the process's VM, per-thread environments, static calls with int and
// string arguments, UTF-8 strings and native registration. Every local reference made
// here is deleted before returning, and a lookup failure leaves no pending exception.
#include "engine/JniHelper.h"

#include <jni.h>

#include <atomic>

#include "engine/Log.h"

namespace engine {

namespace {

// Lets engine code call static Java methods and register native ones, through the one VM pointer
// stored here. The public lookups and calls start at getEnv, which attaches the current thread if
// needed, then find the class, do the work and clear what the VM raised. The pointer is atomic
// because it may be stored on one thread and read on another; until it is set, getEnv returns null
// and the calls report failure. Text crosses as byte arrays in standard UTF-8, not in JNI's
// modified form.
std::atomic<JavaVM*> javaVM{nullptr};

// Detaches a thread that the engine attached, when that thread ends.
struct ThreadDetacher {
    JavaVM* attachedTo = nullptr;
    ~ThreadDetacher() {
        // The comparison skips the detach once setJavaVM has stored another VM or null, since the
        // old pointer may by then belong to a VM that is gone.
        if (attachedTo && attachedTo == javaVM.load())
            attachedTo->DetachCurrentThread();
    }
};
// Stays null on a thread the VM already knew, so a Java thread that calls into the engine is not
// detached when it ends.
thread_local ThreadDetacher threadDetacher;

// FindClass takes slashes, while callers may write dots: "java.lang.String" becomes
// "java/lang/String". A name already slashed passes unchanged.
std::string slashedClassName(const std::string& className) {
    std::string name = className;
    for (char& c : name) {
        if (c == '.')
            c = '/';
    }
    return name;
}

// Clears a pending exception without a log line: a missing class or method is an
// ordinary answer (the desktop host has none), not a fault.
void clearQuietly(JNIEnv* env) {
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

// Deletes a local reference when it goes out of scope.
class LocalRef {
  public:
    // Takes over the reference, null included, so the result of a failed lookup can be wrapped
    // first and tested with get() afterwards.
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_)
            env_->DeleteLocalRef(object_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return object_; }

  private:
    JNIEnv* env_;
    jobject object_;
};

// Checks that the arguments fit the signature's parameter list, so that a mistaken
// call is refused instead of handing the VM values of the wrong kind.
bool argumentsMatch(const std::string& signature, const std::vector<JniArgument>& arguments) {
    if (signature.empty() || signature.front() != '(')
        return false;
    // Position walks the signature as each argument matches. For an int and a string against
    // "(ILjava/lang/String;)V" it goes 1, 2, 20, and index 20 holds the closing bracket. It
    // advances only past matched text, so it cannot pass the end, where compare would throw.
    size_t position = 1;
    for (const JniArgument& argument : arguments) {
        if (argument.kind == JniArgument::Kind::INT) {
            if (signature.compare(position, 1, "I") != 0)
                return false;
            position += 1;
        } else {
            static const std::string stringType = "Ljava/lang/String;";
            if (signature.compare(position, stringType.size(), stringType) != 0)
                return false;
            position += stringType.size();
        }
    }
    // Requiring the bracket here also refuses a signature with more parameters than there are
    // arguments.
    return signature.compare(position, 1, ")") == 0;
}

// Gives the first letter after the parameter list, so each object type answers 'L'. A signature
// without a result gives '\0', which matches none of the expected letters in callStatic.
char resultTypeOf(const std::string& signature) {
    size_t close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? '\0'
                                                                       : signature[close + 1];
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK)
        return env;
    // Detached is the one failure that can be mended here, by attaching the thread; other states
    // are logged and end in null.
    if (state != JNI_EDETACHED) {
        log("JniHelper: cannot get the JNI environment (error %d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Recorded only after a successful attach, so the detacher undoes exactly what was done here.
    threadDetacher.attachedTo = vm;
    return env;
}

// Returns true if an exception was pending, which callers read as failure of the JNI call just
// made. The exception is cleared before it is described, because looking up a class or calling a
// method is not allowed while one is pending.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck())
        return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "(unknown)";
    if (thrown) {
        LocalRef throwableClass(env, env->FindClass("java/lang/Throwable"));
        jmethodID toString = throwableClass.get()
                                 ? env->GetMethodID(static_cast<jclass>(throwableClass.get()),
                                                    "toString", "()Ljava/lang/String;")
                                 : nullptr;
        if (toString) {
            LocalRef text(env, env->CallObjectMethod(thrown, toString));
            // The Java toString may itself throw; that has to be cleared before jstringToString
            // makes further JNI calls. The text is then null and the description becomes empty.
            clearQuietly(env);
            description = jstringToString(env, static_cast<jstring>(text.get()));
        }
        clearQuietly(env);
        env->DeleteLocalRef(thrown);
    }
    log("JniHelper: Java exception %s", description.c_str());
    return true;
}

// Asks Java for getBytes("UTF-8") because GetStringUTFChars returns modified UTF-8, which writes a
// character above U+FFFF as two three-byte halves instead of four bytes. A null string, or a
// conversion that fails, gives an empty result.
std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text)
        return "";
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    jmethodID getBytes = stringClass.get()
                             ? env->GetMethodID(static_cast<jclass>(stringClass.get()), "getBytes",
                                                "(Ljava/lang/String;)[B")
                             : nullptr;
    if (!getBytes) {
        clearQuietly(env);
        return "";
    }
    LocalRef charset(env, env->NewStringUTF("UTF-8"));
    LocalRef bytes(env, env->CallObjectMethod(text, getBytes, charset.get()));
    if (clearException(env) || !bytes.get())
        return "";
    jbyteArray array = static_cast<jbyteArray>(bytes.get());
    jsize length = env->GetArrayLength(array);
    std::string result(static_cast<size_t>(length), '\0');
    if (length > 0)
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(&result[0]));
    return result;
}

// The reverse of jstringToString, using the String(byte[], String) constructor since NewStringUTF
// expects modified UTF-8. The result is a local reference that the caller has to delete; null
// means failure, with no exception left pending.
jstring JniHelper::newStringUtf8(JNIEnv* env, const std::string& text) {
    if (!env)
        return nullptr;
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    jmethodID constructor = stringClass.get()
                                ? env->GetMethodID(static_cast<jclass>(stringClass.get()), "<init>",
                                                   "([BLjava/lang/String;)V")
                                : nullptr;
    if (!constructor) {
        clearQuietly(env);
        return nullptr;
    }
    jsize length = static_cast<jsize>(text.size());
    LocalRef bytes(env, env->NewByteArray(length));
    if (!bytes.get()) {
        clearException(env);
        return nullptr;
    }
    if (length > 0) {
        env->SetByteArrayRegion(static_cast<jbyteArray>(bytes.get()), 0, length,
                                reinterpret_cast<const jbyte*>(text.data()));
    }
    LocalRef charset(env, env->NewStringUTF("UTF-8"));
    jobject result = env->NewObject(static_cast<jclass>(stringClass.get()), constructor,
                                    bytes.get(), charset.get());
    if (clearException(env))
        return nullptr;
    return static_cast<jstring>(result);
}

bool JniHelper::hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature) {
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    LocalRef found(env, env->FindClass(slashedClassName(className).c_str()));
    if (!found.get()) {
        clearQuietly(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(static_cast<jclass>(found.get()), methodName.c_str(),
                                              signature.c_str());
    // A failed GetStaticMethodID leaves NoSuchMethodError pending, which would spoil the caller's
    // next JNI call.
    clearQuietly(env);
    return method != nullptr;
}

// Returns true only if the Java method ran without throwing. The signature is checked before the
// VM is touched, and the result pointers may be null and are written only on success.
bool JniHelper::callStatic(ResultKind kind, const std::string& className,
                           const std::string& methodName, const std::string& signature,
                           const std::vector<JniArgument>& arguments, bool* booleanResult,
                           std::string* stringResult) {
    // Indexed by the value of ResultKind, so the order has to follow that enum: void, boolean,
    // object.
    static const char expectedResult[] = {'V', 'Z', 'L'};
    if (!argumentsMatch(signature, arguments) ||
        resultTypeOf(signature) != expectedResult[static_cast<int>(kind)]) {
        log("JniHelper: %s%s does not fit the call's arguments or result", methodName.c_str(),
            signature.c_str());
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    LocalRef found(env, env->FindClass(slashedClassName(className).c_str()));
    if (!found.get()) {
        clearQuietly(env);
        return false;
    }
    jclass hostClass = static_cast<jclass>(found.get());
    jmethodID method = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str());
    if (!method) {
        clearQuietly(env);
        return false;
    }

    std::vector<jvalue> values(arguments.size());
    // Keeps the string references for deletion after the call, because the values array does not
    // tell which entries are objects.
    std::vector<jstring> strings;
    bool argumentsReady = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].kind == JniArgument::Kind::INT) {
            values[i].i = arguments[i].intValue;
        } else {
            jstring text = newStringUtf8(env, arguments[i].stringValue);
            // One failed string blocks the call, but the loop goes on and the strings already made
            // are still deleted below.
            argumentsReady = argumentsReady && text != nullptr;
            strings.push_back(text);
            values[i].l = text;
        }
    }
    bool called = false;
    if (argumentsReady) {
        const jvalue* list = values.empty() ? nullptr : values.data();
        switch (kind) {
            case ResultKind::VOID:
                env->CallStaticVoidMethodA(hostClass, method, list);
                called = !clearException(env);
                break;
            case ResultKind::BOOLEAN: {
                // The answer means nothing if the method threw, so the exception check comes
                // before it is used.
                jboolean answer = env->CallStaticBooleanMethodA(hostClass, method, list);
                called = !clearException(env);
                if (called && booleanResult)
                    *booleanResult = answer == JNI_TRUE;
                break;
            }
            case ResultKind::STRING: {
                LocalRef answer(env, env->CallStaticObjectMethodA(hostClass, method, list));
                called = !clearException(env);
                if (called && stringResult) {
                    *stringResult = jstringToString(env, static_cast<jstring>(answer.get()));
                }
                break;
            }
        }
    }
    // A thread attached from native code has no return to Java that would free local references,
    // so they would pile up over repeated calls.
    for (jstring text : strings) {
        if (text)
            env->DeleteLocalRef(text);
    }
    return called;
}

bool JniHelper::registerNativeMethods(const std::string& className,
                                      const std::vector<JniNativeMethod>& methods) {
    JNIEnv* env = getEnv();
    if (!env || methods.empty())
        return false;
    LocalRef found(env, env->FindClass(slashedClassName(className).c_str()));
    if (!found.get()) {
        clearQuietly(env);
        log("JniHelper: cannot register native methods: no class %s", className.c_str());
        return false;
    }
    std::vector<JNINativeMethod> table;
    for (const JniNativeMethod& method : methods) {
        // The casts suit a JNINativeMethod whose name and signature are declared as plain char
        // pointers.
        table.push_back(
            {const_cast<char*>(method.name), const_cast<char*>(method.signature), method.function});
    }
    jint result = env->RegisterNatives(static_cast<jclass>(found.get()), table.data(),
                                       static_cast<jint>(table.size()));
    if (result != JNI_OK) {
        clearException(env);
        log("JniHelper: cannot register native methods on %s", className.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
