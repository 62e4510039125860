// The main of a test binary that runs against a real Java VM: one VM for the whole binary,
// started on the given class path and handed to the engine's JNI module before any test.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"

namespace bdtest {

class JvmEnvironment : public ::testing::Environment {
  public:
    JvmEnvironment(std::string classPath, bool checkJni)
        : classPath_(std::move(classPath)), checkJni_(checkJni) {}

    void SetUp() override {
        std::string classPathOption = "-Djava.class.path=" + classPath_;
        std::vector<JavaVMOption> options = {
            {const_cast<char*>(classPathOption.c_str()), nullptr},
            // Leaves SIGINT, SIGQUIT and friends to the sanitizers and the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        // Reports wrong use of JNI (pending exceptions, bad references) as it happens.
        if (checkJni_)
            options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = static_cast<jint>(options.size());
        arguments.options = options.data();
        arguments.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        engine::JniHelper::setJavaVM(vm);
    }
    // The VM is left running: destroying it waits for every Java thread and it cannot be
    // created again in this process anyway.

  private:
    std::string classPath_;
    bool checkJni_;
};

inline int runTestsWithJvm(int argc, char** argv, const char* classPath, bool checkJni) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment(classPath, checkJni));
    return RUN_ALL_TESTS();
}

}  // namespace bdtest

// Defines main() (and the sanitizer options the VM needs) for the binary: use it once, in
// the binary's main file. The VM uses SIGSEGV itself and keeps memory on purpose, so the
// sanitizers must leave both alone, also when the binary runs outside CTest.
#define BD_JVM_TEST_MAIN(classPath, checkJni)                                             \
    extern "C" const char* __asan_default_options() {                                     \
        return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:" \
               "detect_leaks=0:detect_stack_use_after_return=0";                          \
    }                                                                                     \
    int main(int argc, char** argv) {                                                     \
        return bdtest::runTestsWithJvm(argc, argv, classPath, checkJni);                  \
    }
