// Starts one real Java VM for the whole test binary, on the jars the build made, and
// hands it to the engine's JNI module before any test runs.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/JniHelper.h"

namespace {

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + BD_JNI_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Leaves SIGINT, SIGQUIT and friends to the sanitizers and the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
            // Reports wrong use of JNI (pending exceptions, bad references) as it happens.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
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
    // The VM is left running: destroying it waits for every Java thread and it cannot be
    // created again in this process anyway.
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
