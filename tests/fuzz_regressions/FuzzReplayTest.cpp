// Replays every committed fuzz input through its target under the sanitizers: a crash
// the fuzzers once found fails this test (the file being replayed is printed first).
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpusFiles(const std::string& target) {
    std::vector<fs::path> files;
    fs::path folder = fs::path(BD_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Each input runs on a thread with a 1 MiB stack, what a loading thread gets on a phone:
// inputs that nest deep enough to overflow it stay small enough to keep in the tree.
constexpr size_t REPLAY_STACK_BYTES = 1024 * 1024;

struct Replay {
    fuzz::TargetFunction run;
    const std::vector<uint8_t>* bytes;
    int result;
};

int replayOnSmallStack(fuzz::TargetFunction run, const std::vector<uint8_t>& bytes) {
    Replay replay{run, &bytes, -1};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, REPLAY_STACK_BYTES);
    pthread_t thread;
    int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* r = static_cast<Replay*>(argument);
            r->result = r->run(r->bytes->data(), r->bytes->size());
            return nullptr;
        },
        &replay);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        return -2;
    pthread_join(thread, nullptr);
    return replay.result;
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplayTest, EveryCommittedInputRunsClean) {
    const fuzz::Target& target = GetParam();
    std::vector<fs::path> files = corpusFiles(target.name);
    ASSERT_FALSE(files.empty()) << "no inputs under tests/fuzz/corpus/" << target.name;
    for (const fs::path& file : files) {
        std::fprintf(stderr, "replaying %s\n", file.c_str());
        std::vector<uint8_t> bytes = bytesOf(file);
        EXPECT_EQ(replayOnSmallStack(target.run, bytes), 0) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(fuzz::allTargets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
