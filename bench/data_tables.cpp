// Reading all configuration tables as the game does (purge, then the config data centre
// reads each file, parses it and checks it against its schema and the tables it refers
// to) against a bare RapidJSON parse of the same bytes already in memory, timed
// alternately in the same run. The counter tables_vs_bare is the bare parse's median time
// over the game's: 1 would be a read as fast as the bare parse, 0.5 twice as slow.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "engine/FileUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

void useGameContent() {
    engine::FileUtils::getInstance()->setSearchPaths({std::string(BD_SOURCE_DIR) + "/res/"});
}

std::vector<std::string> tableBytes() {
    useGameContent();
    std::vector<std::string> bytes;
    for (const std::string& path : ConfigDataCenter::allTablePaths()) {
        bytes.push_back(engine::FileUtils::getInstance()->getStringFromFile(path));
    }
    return bytes;
}

void bareParse(const std::vector<std::string>& bytes) {
    for (const std::string& text : bytes) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsArray());
    }
}

void readAsTheGameDoes() {
    JsonReader::instance()->purgeAll();
    ConfigDataCenter::instance()->loadAll();
}

double median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_TablesAgainstBareParse(benchmark::State& state) {
    std::vector<std::string> bytes = tableBytes();
    std::vector<double> bare;
    std::vector<double> game;
    for (auto _ : state) {
        auto start = Clock::now();
        bareParse(bytes);
        auto middle = Clock::now();
        readAsTheGameDoes();
        auto end = Clock::now();
        bare.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
        game.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
    }
    if (ConfigDataCenter::instance()->problems().size() > 0 ||
        ConfigDataCenter::instance()->uncheckedTables().size() > 0) {
        state.SkipWithError("the shipped tables did not read cleanly");
    }
    double bareUs = median(bare);
    double gameUs = median(game);
    state.counters["median_bare_parse_us"] = bareUs;
    state.counters["median_tables_us"] = gameUs;
    state.counters["tables_vs_bare"] = bareUs / gameUs;
    JsonReader::instance()->purgeAll();
}
BENCHMARK(BM_TablesAgainstBareParse)->Unit(benchmark::kMicrosecond);

// The parts, to tell where the time goes: the reader alone (no schema check), the file
// reads alone.
void BM_ReaderOpensAllTablesUnchecked(benchmark::State& state) {
    useGameContent();
    JsonReader* reader = JsonReader::instance();
    const std::vector<std::string>& paths = ConfigDataCenter::allTablePaths();
    for (auto _ : state) {
        reader->purgeAll();
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(reader->open(path));
        }
    }
    reader->purgeAll();
}
BENCHMARK(BM_ReaderOpensAllTablesUnchecked)->Unit(benchmark::kMicrosecond);

void BM_FileUtilsReadsAllTables(benchmark::State& state) {
    useGameContent();
    const std::vector<std::string>& paths = ConfigDataCenter::allTablePaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(engine::FileUtils::getInstance()->getStringFromFile(path));
        }
    }
}
BENCHMARK(BM_FileUtilsReadsAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
