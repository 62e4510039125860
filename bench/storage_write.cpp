// Time of one durable write to the user-default store: 10,000 set-and-flush writes per
// run, with the median single write reported as a counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/UserDefault.h"

namespace {

constexpr int STORAGE_BENCH_WRITES = 10000;

void BM_SetAndFlush(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->openAt(pattern + "/UserDefault.sqlite");
    std::vector<double> microseconds;
    microseconds.reserve(STORAGE_BENCH_WRITES);
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->setIntegerForKey(value % 2 ? "SAVE_ID_INT_COIN" : "SAVE_ID_INT_DAY", value);
        store->flush();
        auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++value;
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_write_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_write_us"] = microseconds[microseconds.size() * 99 / 100];
    store->openAt(":memory:");
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

BENCHMARK(BM_SetAndFlush)->Iterations(STORAGE_BENCH_WRITES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
