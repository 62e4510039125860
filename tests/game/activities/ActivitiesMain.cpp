// Starts one Java VM on the host jars for the whole binary and hands it to the engine, so
// the host bridge talks to the recording host.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/JniHelper.h"

namespace {

class HostVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + BD_ACTIVITIES_CLASSPATH;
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
    ::testing::AddGlobalTestEnvironment(new HostVmEnvironment);
    return RUN_ALL_TESTS();
}
