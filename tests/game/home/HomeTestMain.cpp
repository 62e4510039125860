// Starts one Java VM for the whole binary on the host jars, so the recording test host can
// answer the game's questions and record its calls.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/JniHelper.h"

// The VM uses SIGSEGV itself and keeps memory on purpose: the sanitizers must leave both
// alone, also when the binary runs outside CTest.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:"
           "detect_leaks=0:detect_stack_use_after_return=0";
}

namespace {

class HomeJvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + BD_HOME_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof options / sizeof options[0];
        arguments.options = options;
        arguments.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        engine::JniHelper::setJavaVM(vm);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HomeJvmEnvironment);
    return RUN_ALL_TESTS();
}
