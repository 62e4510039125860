// The engine's door to the Java VM: the VM of the process, the JNI environment of the
// current thread, static-method lookup and calls, UTF-8 strings and native registration.
// With no VM every lookup fails cleanly and every call returns false or "".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The JNI types, declared the way the JDK's header declares them, so that code which only
// calls through this header needs no JDK include path.
struct JavaVM_;
struct JNIEnv_;
class _jclass;
class _jstring;

namespace engine {

// One argument of a static call: a 32-bit integer or a UTF-8 string.
struct JniArgument {
    enum class Kind { INT, STRING };
    Kind kind;
    int32_t intValue = 0;
    std::string stringValue;

    JniArgument(int value) : kind(Kind::INT), intValue(value) {}
    JniArgument(const char* value) : kind(Kind::STRING), stringValue(value ? value : "") {}
    JniArgument(std::string value) : kind(Kind::STRING), stringValue(std::move(value)) {}
};

// A native method to register on a Java class; `function` has the JNI calling shape
// (JNIEnv_*, _jclass*, arguments...).
struct JniNativeMethod {
    const char* name;
    const char* signature;
    void* function;
};

class JniHelper {
  public:
    // The VM the engine talks to: set by the library-load entry, or by a program that
    // created the VM itself. nullptr forgets it.
    static void setJavaVM(JavaVM_* vm);
    static JavaVM_* getJavaVM();

    // The environment of the calling thread, attaching the thread when needed (it is
    // detached again when the thread ends); nullptr without a VM.
    static JNIEnv_* getEnv();

    // Class names take '/' or '.' between package parts.
    static bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);

    // Each call returns whether the method was found; a Java exception is logged and
    // cleared and reads as a failed call.
    template <typename... Args>
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, Args&&... args) {
        return callStatic(ResultKind::VOID, className, methodName, signature,
                          {JniArgument(std::forward<Args>(args))...}, nullptr, nullptr);
    }

    // false when the method is missing or fails.
    template <typename... Args>
    static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, Args&&... args) {
        bool result = false;
        callStatic(ResultKind::BOOLEAN, className, methodName, signature,
                   {JniArgument(std::forward<Args>(args))...}, &result, nullptr);
        return result;
    }

    // "" when the method is missing, fails or returns null.
    template <typename... Args>
    static std::string callStaticStringMethod(const std::string& className,
                                              const std::string& methodName,
                                              const std::string& signature, Args&&... args) {
        std::string result;
        callStatic(ResultKind::STRING, className, methodName, signature,
                   {JniArgument(std::forward<Args>(args))...}, nullptr, &result);
        return result;
    }

    // UTF-8 <-> Java strings through the Java side's own UTF-8 coder (so characters
    // outside the basic plane survive). A null string reads as "". The returned Java
    // string is a local reference the caller deletes.
    static std::string jstringToString(JNIEnv_* env, _jstring* text);
    static _jstring* newStringUtf8(JNIEnv_* env, const std::string& text);

    static bool registerNativeMethods(const std::string& className,
                                      const std::vector<JniNativeMethod>& methods);

    // Logs and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv_* env);

  private:
    enum class ResultKind { VOID, BOOLEAN, STRING };
    static bool callStatic(ResultKind kind, const std::string& className,
                           const std::string& methodName, const std::string& signature,
                           const std::vector<JniArgument>& arguments, bool* booleanResult,
                           std::string* stringResult);
};

}  // namespace engine
