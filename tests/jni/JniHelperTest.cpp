// The engine's JNI module against a real VM: every call shape reaches Java with the
// right arguments, results (true, false, null, empty, non-ASCII) come back, failed
// lookups are clean, and a native called from Java threads hands its work over to the
// engine thread through the task queue.
#include "engine/JniHelper.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "engine/TaskQueue.h"

using engine::JniHelper;

namespace {

// Calls go through JniHelper to the static methods of a Java probe class, which writes what it
// received into a log; takeLog() fetches and empties that log, and the tests compare it with what
// they sent. The probe's log, text and answer outlive a test, so the fixture empties the log first
// and checks afterwards that no Java exception is pending. Calls from Java run the other way:
// nativePing() counts them and posts the work to a queue that the test drains on its own thread.
constexpr const char* PROBE = "org/burgerday/probe/JniProbe";

std::string takeLog() {
    return JniHelper::callStaticStringMethod(PROBE, "takeLog", "()Ljava/lang/String;");
}

// No exception may be left pending after any helper call.
void expectNoPendingException() {
    // JNI allows very few calls while an exception is pending; ExceptionCheck is one of them.
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

class JniHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(JniHelper::getJavaVM(), nullptr);
        takeLog();
    }
    void TearDown() override { expectNoPendingException(); }
};

TEST_F(JniHelperTest, EveryCallShapeReachesJavaWithItsArguments) {
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "noArguments", "()V"));
    // Takes in both ends of the int range; the lowest is written as a difference because
    // 2147483648 does not fit an int.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "fiveInts", "(IIIII)V", -1, 0, 2147483647,
                                                -2147483647 - 1, 42));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "fourInts", "(IIII)V", 10, -1, 300, 7));
    EXPECT_TRUE(
        JniHelper::callStaticVoidMethod(PROBE, "oneString", "(Ljava/lang/String;)V", "home"));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "mixed", "(ILjava/lang/String;I)V", 3,
                                                std::string("x"), 4));
    EXPECT_EQ(takeLog(),
              "noArguments\n"
              "fiveInts -1 0 2147483647 -2147483648 42\n"
              "fourInts 10 -1 300 7\n"
              "oneString 4: U+68 U+6F U+6D U+65\n"
              "mixed 3 1: U+78 4");
}

TEST_F(JniHelperTest, StringsCrossAsUtf8BothWays) {
    // ü (2 bytes), € (3 bytes), the burger (4 bytes, outside the basic plane), and empty.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "storeCodePoints", "(Ljava/lang/String;)V",
                                                "B\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8D\x94"));
    // Java counts UTF-16 units: B, ü and € take one each and the burger two, so four characters
    // read as 5.
    EXPECT_EQ(takeLog(), "stored 5: U+42 U+FC U+20AC U+1F354");
    // JNI's own modified UTF-8 would write the burger as two three-byte halves; the helper must
    // give back the plain four bytes.
    EXPECT_EQ(JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;"),
              "B\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8D\x94");
    EXPECT_EQ(JniHelper::callStaticStringMethod(PROBE, "textOfCodePoints", "()Ljava/lang/String;"),
              "B\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8D\x94");

    EXPECT_TRUE(
        JniHelper::callStaticVoidMethod(PROBE, "storeCodePoints", "(Ljava/lang/String;)V", ""));
    EXPECT_EQ(takeLog(), "stored 0:");
    EXPECT_EQ(JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;"), "");

    // Bytes that are not UTF-8 become replacement characters instead of a crash.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "storeCodePoints", "(Ljava/lang/String;)V",
                                                std::string("a\xFF", 2)));
    EXPECT_EQ(takeLog(), "stored 2: U+61 U+FFFD");
}

TEST_F(JniHelperTest, NullStringResultReadsEmpty) {
    // The probe returns null for this text; the caller cannot tell that from an empty result.
    JniHelper::callStaticVoidMethod(PROBE, "setText", "(Ljava/lang/String;)V", "<null>");
    EXPECT_EQ(JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;"), "");
    JNIEnv* env = JniHelper::getEnv();
    EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
}

TEST_F(JniHelperTest, BooleanResults) {
    JniHelper::callStaticVoidMethod(PROBE, "setAnswer", "(I)V", 1);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(PROBE, "answer", "()Z"));
    JniHelper::callStaticVoidMethod(PROBE, "setAnswer", "(I)V", 0);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(PROBE, "answer", "()Z"));
    EXPECT_EQ(takeLog(), "answer\nanswer");
}

TEST_F(JniHelperTest, MissingClassOrMethodFailsCleanly) {
    engine::LogCapture capture;
    EXPECT_FALSE(JniHelper::hasStaticMethod(PROBE, "noSuchMethod", "()V"));
    EXPECT_FALSE(JniHelper::hasStaticMethod("org/burgerday/NoSuchClass", "noArguments", "()V"));
    // Right name, wrong signature.
    EXPECT_FALSE(JniHelper::hasStaticMethod(PROBE, "noArguments", "()Z"));
    // Found with its true signature, so the miss above is due to the ()Z alone.
    EXPECT_TRUE(JniHelper::hasStaticMethod(PROBE, "noArguments", "()V"));
    // Names with dots are accepted too, though JNI itself looks classes up with slashes.
    EXPECT_TRUE(JniHelper::hasStaticMethod("org.burgerday.probe.JniProbe", "noArguments", "()V"));

    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "noSuchMethod", "()V"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(PROBE, "noSuchMethod", "()Z"));
    EXPECT_EQ(JniHelper::callStaticStringMethod("org/burgerday/NoSuchClass", "text",
                                                "()Ljava/lang/String;"),
              "");
    expectNoPendingException();
    // An ordinary missing method is not worth a log line.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(takeLog(), "");
}

TEST_F(JniHelperTest, JavaExceptionIsLoggedClearedAndReadsAsFailure) {
    engine::LogCapture capture;
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "failingCall", "()V"));
    expectNoPendingException();
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(PROBE, "failingAnswer", "()Z"));
    expectNoPendingException();
    // One line for each exception, unlike a missing method, which is not logged.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.containsFragment("probe failure"));
}

TEST_F(JniHelperTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    engine::LogCapture capture;
    // In turn: one argument short, an int for a string, a boolean call of a void method, and a
    // text that is no signature. JNI does not check arguments against the signature itself, so the
    // helper must refuse before Java is reached; the empty log shows that it does.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "fourInts", "(IIII)V", 1, 2, 3));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "oneString", "(Ljava/lang/String;)V", 5));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(PROBE, "noArguments", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "noArguments", "garbage"));
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(capture.lines().size(), 4u);
}

// Collects what the VM prints on standard output (where -Xcheck:jni warns) while alive.
class StdoutCapture {
  public:
    // Redirects descriptor 1 rather than the stdout stream, so text written past the C library is
    // caught too. The flush comes first, or earlier buffered text would land in the file.
    StdoutCapture() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = ::dup(1);
        ::dup2(::fileno(file_), 1);
    }
    // Call it once: it flushes while the file still receives the output, restores the real one,
    // and closes the file, which deletes it.
    std::string finish() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
        std::string text;
        // Both descriptors share one position, which stands at the end after the writing.
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(file_);
        return text;
    }

  private:
    std::FILE* file_;
    int saved_;
};

TEST_F(JniHelperTest, LocalReferencesAreReleased) {
    // Inside a 16-slot local frame, -Xcheck:jni warns as soon as more references are
    // alive than planned; one leaked reference per call would pass that within a few calls.
    JNIEnv* env = JniHelper::getEnv();
    StdoutCapture output;
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    // A path that leaks one reference per call passes 16 by the 17th round. The failing calls are
    // in the loop as well, since they must release their references too.
    for (int i = 0; i < 200; ++i) {
        JniHelper::callStaticVoidMethod(PROBE, "oneString", "(Ljava/lang/String;)V", "x");
        JniHelper::callStaticBooleanMethod(PROBE, "answer", "()Z");
        JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;");
        JniHelper::callStaticVoidMethod(PROBE, "failingCall", "()V");
        JniHelper::hasStaticMethod(PROBE, "missing", "()V");
        JniHelper::callStaticVoidMethod("org/burgerday/NoSuchClass", "missing", "()V");
    }
    env->PopLocalFrame(nullptr);
    // Ends the capture before the check, so a failure message goes to the real output.
    std::string warnings = output.finish();
    EXPECT_EQ(warnings.find("exceeds capacity"), std::string::npos) << warnings;
    takeLog();
}

// Work of the native method: handed to the engine thread, never done on the caller's.
engine::TaskQueue* pingQueue = nullptr;
// Atomic, as four Java threads count at the same time; pingValues needs no lock because it is only
// touched on the engine thread.
std::atomic<int> pingsOnJavaThreads{0};
std::thread::id engineThreadId;
std::set<int> pingValues;

void JNICALL nativePing(JNIEnv*, jclass, jint value) {
    if (std::this_thread::get_id() != engineThreadId)
        ++pingsOnJavaThreads;
    // Copies the value, since the task runs after this call has returned.
    pingQueue->post([value] {
        // Checked where it runs: on the engine thread.
        EXPECT_EQ(std::this_thread::get_id(), engineThreadId);
        pingValues.insert(value);
    });
}

TEST_F(JniHelperTest, NativeCalledFromJavaThreadsReachesTheEngineThroughTheQueue) {
    engine::TaskQueue queue;
    // The native reaches the queue through this pointer, so it is set before Java starts calling
    // and cleared before the local queue goes away.
    pingQueue = &queue;
    engineThreadId = std::this_thread::get_id();
    pingsOnJavaThreads = 0;
    pingValues.clear();
    ASSERT_TRUE(JniHelper::registerNativeMethods(
        PROBE, {{"nativePing", "(I)V", reinterpret_cast<void*>(&nativePing)}}));

    ASSERT_TRUE(JniHelper::callStaticVoidMethod(PROBE, "pingFromThreads", "(II)V", 4, 250));
    // 4 threads x 250 calls = 1000, all waiting in the queue. After the drain 1000 different
    // values from 0 to 999 mean that none was lost or doubled.
    EXPECT_EQ(pingsOnJavaThreads.load(), 1000);
    EXPECT_EQ(queue.size(), 1000u);
    EXPECT_EQ(queue.drain(), 1000u);
    EXPECT_EQ(pingValues.size(), 1000u);
    EXPECT_EQ(*pingValues.begin(), 0);
    EXPECT_EQ(*pingValues.rbegin(), 999);
    EXPECT_EQ(queue.size(), 0u);
    pingQueue = nullptr;
}

TEST_F(JniHelperTest, RegisteringOnAMissingClassOrMethodFails) {
    engine::LogCapture capture;
    EXPECT_FALSE(JniHelper::registerNativeMethods(
        "org/burgerday/NoSuchClass",
        {{"nativePing", "(I)V", reinterpret_cast<void*>(&nativePing)}}));
    EXPECT_FALSE(JniHelper::registerNativeMethods(
        PROBE, {{"noSuchNative", "()V", reinterpret_cast<void*>(&nativePing)}}));
    expectNoPendingException();
    EXPECT_FALSE(capture.lines().empty());
}

TEST(JniThreadTest, OtherThreadsAreAttachedOnDemand) {
    std::string fromThread;
    bool attached = false;
    std::thread worker([&] {
        // getEnv() attaches the new thread to the VM. The results are checked after join(), when
        // the thread's writes are visible.
        attached = JniHelper::getEnv() != nullptr;
        JniHelper::callStaticVoidMethod(PROBE, "setText", "(Ljava/lang/String;)V", "from worker");
        fromThread = JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;");
    });
    worker.join();
    EXPECT_TRUE(attached);
    EXPECT_EQ(fromThread, "from worker");
}

TEST(JniNoVmTest, EveryLookupFailsWithoutAVm) {
    // Kept to be put back: the other tests need the VM, and so does takeLog() below.
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::hasStaticMethod(PROBE, "noArguments", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(PROBE, "noArguments", "()V"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(PROBE, "answer", "()Z"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(PROBE, "text", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(JniHelper::registerNativeMethods(PROBE, {{"nativePing", "(I)V", nullptr}}));
    JniHelper::setJavaVM(vm);
    EXPECT_EQ(takeLog(), "");
}

}  // namespace
