// Durability under SIGKILL: a child process writes keys in a loop and is killed at random
// moments; afterwards every key holds a value that was written, and every write whose
// flush had returned (reported through a pipe) is there, whether or not the store's
// thread had synced it to the disk yet. Written in batches, every key
// holds the same batch: all of one, none half. BURGERDAY_SOAK_ROUNDS raises the number of
// rounds for soak runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "StorageTestDir.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

using engine::UserDefault;

namespace {

constexpr int KILL_TEST_ROUNDS_DEFAULT = 200;
constexpr int KILL_TEST_KEY_COUNT = 16;
// Values carry their round, so a value from an older round is told apart from a new one.
constexpr int KILL_TEST_ROUND_STRIDE = 1000000;

int roundCount() {
    const char* text = std::getenv("BURGERDAY_SOAK_ROUNDS");
    int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : KILL_TEST_ROUNDS_DEFAULT;
}

std::string keyName(int index) {
    return "k" + std::to_string(index % KILL_TEST_KEY_COUNT);
}

// Half the keys hold integers, half strings, so both paths are killed mid-write.
bool isStringKey(int index) {
    return index % KILL_TEST_KEY_COUNT >= KILL_TEST_KEY_COUNT / 2;
}

[[noreturn]] void childWriteLoop(const std::string& path, int round, int reportFd) {
    UserDefault* store = UserDefault::getInstance();
    store->openAt(path);
    for (int i = 0; i < KILL_TEST_ROUND_STRIDE - 1; ++i) {
        int value = round * KILL_TEST_ROUND_STRIDE + i;
        if (isStringKey(i)) {
            store->setStringForKey(keyName(i).c_str(), std::to_string(value));
        } else {
            store->setIntegerForKey(keyName(i).c_str(), value);
        }
        store->flush();
        if (::write(reportFd, &i, sizeof i) != sizeof i)
            break;
    }
    ::_exit(0);
}

// Every key gets the batch's value in one batch; the batch is reported once it ended.
[[noreturn]] void childBatchLoop(const std::string& path, int round, int reportFd) {
    UserDefault* store = UserDefault::getInstance();
    store->openAt(path);
    for (int i = 0; i < KILL_TEST_ROUND_STRIDE - 1; ++i) {
        int value = round * KILL_TEST_ROUND_STRIDE + i;
        {
            UserDefault::Batch batch;
            for (int k = 0; k < KILL_TEST_KEY_COUNT; ++k) {
                if (isStringKey(k))
                    store->setStringForKey(keyName(k).c_str(), std::to_string(value));
                else
                    store->setIntegerForKey(keyName(k).c_str(), value);
                store->flush();
            }
        }
        if (::write(reportFd, &i, sizeof i) != sizeof i)
            break;
    }
    ::_exit(0);
}

// Runs `child` in a forked process on the store at `path` and kills it at a random moment
// (most rounds once it reported a first write). The last write it reported, or -1; -2
// when it could not be started or ended before its first write. True in `killed` when the
// kill found it still writing.
template <typename Child>
int runAndKill(const std::string& path, int round, std::mt19937& generator, bool* killed,
               Child child) {
    // No connection may be open across fork.
    UserDefault::getInstance()->openAt(":memory:");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -2;
    pid_t pid = ::fork();
    if (pid < 0)
        return -2;
    if (pid == 0) {
        ::close(pipeFds[0]);
        child(path, round, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    int last = -1;
    const bool started = round % 10 == 0 || ::read(pipeFds[0], &last, sizeof last) == sizeof last;
    std::this_thread::sleep_for(std::chrono::microseconds(generator() % 4000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int reported = 0;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
        last = reported;
    ::close(pipeFds[0]);
    *killed = WIFSIGNALED(status);
    return started ? last : -2;
}

int readValue(UserDefault* store, int keyIndex) {
    if (isStringKey(keyIndex)) {
        std::string text = store->getStringForKey(keyName(keyIndex).c_str(), "-1");
        return std::atoi(text.c_str());
    }
    return store->getIntegerForKey(keyName(keyIndex).c_str(), -1);
}

TEST(UserDefaultKillTest, EveryFlushedWriteSurvivesSigkill) {
    StorageTestDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    UserDefault* store = UserDefault::getInstance();
    const int rounds = roundCount();
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);

    // The lowest value each key may hold: the last one confirmed written.
    std::vector<int> confirmed(KILL_TEST_KEY_COUNT, -1);
    int killedMidWrite = 0;
    for (int round = 1; round <= rounds; ++round) {
        bool killed = false;
        const int last = runAndKill(path, round, generator, &killed, childWriteLoop);
        ASSERT_NE(last, -2) << "round " << round << ": the writer did not start";
        killedMidWrite += killed ? 1 : 0;

        for (int i = std::max(0, last - KILL_TEST_KEY_COUNT + 1); i <= last; ++i) {
            confirmed[i % KILL_TEST_KEY_COUNT] = round * KILL_TEST_ROUND_STRIDE + i;
        }
        engine::LogCapture capture;
        store->openAt(path);
        ASSERT_TRUE(capture.lines().empty()) << "round " << round << ": " << capture.lines()[0];
        for (int k = 0; k < KILL_TEST_KEY_COUNT; ++k) {
            int value = readValue(store, k);
            SCOPED_TRACE("round " + std::to_string(round) + " key " + keyName(k));
            ASSERT_GE(value, confirmed[k]);
            if (value == -1) {
                continue;
            }
            // A value the child wrote to this key: its own index, at most the write in flight.
            int valueRound = value / KILL_TEST_ROUND_STRIDE;
            int valueIndex = value % KILL_TEST_ROUND_STRIDE;
            ASSERT_EQ(valueIndex % KILL_TEST_KEY_COUNT, k);
            ASSERT_LE(valueRound, round);
            if (valueRound == round) {
                ASSERT_LE(valueIndex, last + 1);
            }
            confirmed[k] = value;
        }
    }
    EXPECT_GT(killedMidWrite, rounds / 2);
}

TEST(UserDefaultKillTest, EveryBatchSurvivesWholeOrNotAtAll) {
    StorageTestDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    UserDefault* store = UserDefault::getInstance();
    // Half the rounds of the single writes: each batch is as long as sixteen of them.
    const int rounds = std::max(1, roundCount() / 2);
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);

    int confirmed = -1;
    int killedMidWrite = 0;
    for (int round = 1; round <= rounds; ++round) {
        bool killed = false;
        const int last = runAndKill(path, round, generator, &killed, childBatchLoop);
        ASSERT_NE(last, -2) << "round " << round << ": the writer did not start";
        killedMidWrite += killed ? 1 : 0;
        if (last >= 0)
            confirmed = round * KILL_TEST_ROUND_STRIDE + last;

        engine::LogCapture capture;
        store->openAt(path);
        ASSERT_TRUE(capture.lines().empty()) << "round " << round << ": " << capture.lines()[0];
        SCOPED_TRACE("round " + std::to_string(round));
        const int value = readValue(store, 0);
        for (int k = 1; k < KILL_TEST_KEY_COUNT; ++k)
            ASSERT_EQ(readValue(store, k), value) << "key " << keyName(k);
        ASSERT_GE(value, confirmed);
        if (value / KILL_TEST_ROUND_STRIDE == round) {
            ASSERT_LE(value % KILL_TEST_ROUND_STRIDE, last + 1);
        }
        confirmed = value;
    }
    EXPECT_GT(killedMidWrite, rounds / 2);
}

}  // namespace
