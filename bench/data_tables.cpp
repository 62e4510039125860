// Parsing all configuration tables: through the game's JSON reader (purge, then open each
// table by path) against bare RapidJSON on the same bytes.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Services/ConfigDataCenter.h"
#include "Services/JsonReader.h"
#include "engine/FileUtils.h"

namespace {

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

void BM_ReaderOpensAllTables(benchmark::State& state) {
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
BENCHMARK(BM_ReaderOpensAllTables);

void BM_ReaderParsesAllTableBytes(benchmark::State& state) {
    std::vector<std::string> bytes = tableBytes();
    for (auto _ : state) {
        for (const std::string& text : bytes) {
            benchmark::DoNotOptimize(JsonReader::parse(text, nullptr));
        }
    }
}
BENCHMARK(BM_ReaderParsesAllTableBytes);

void BM_BareRapidJsonParsesAllTableBytes(benchmark::State& state) {
    std::vector<std::string> bytes = tableBytes();
    for (auto _ : state) {
        for (const std::string& text : bytes) {
            rapidjson::Document document;
            document.Parse(text.c_str(), text.size());
            benchmark::DoNotOptimize(document.IsArray());
        }
    }
}
BENCHMARK(BM_BareRapidJsonParsesAllTableBytes);

// The file reads alone, to tell the reader's own cost from the engine's file access.
void BM_FileUtilsReadsAllTables(benchmark::State& state) {
    useGameContent();
    const std::vector<std::string>& paths = ConfigDataCenter::allTablePaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(engine::FileUtils::getInstance()->getStringFromFile(path));
        }
    }
}
BENCHMARK(BM_FileUtilsReadsAllTables);

}  // namespace

BENCHMARK_MAIN();
