// The JSON reader's cache: parse once, purge and re-read, failures cache nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "FixtureEnvironment.h"
#include "engine/Log.h"

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = fixture::tempDirectory() + "/" + name;
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}

}  // namespace

TEST(JsonReader, ParsesOnceAndServesTheCacheUntilPurged) {
    JsonReader* reader = JsonReader::instance();
    std::string path = writeFile("cache.json", R"([{"ID": 1}])");
    const rapidjson::Document* first = reader->open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsArray());

    // A changed file is not read again while its document is cached.
    writeFile("cache.json", R"([{"ID": 1}, {"ID": 2}])");
    EXPECT_EQ(reader->open(path), first);
    EXPECT_EQ(reader->open(path)->Size(), 1u);

    EXPECT_TRUE(reader->purge(path));
    EXPECT_FALSE(reader->purge(path));
    const rapidjson::Document* again = reader->open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Size(), 2u);
    EXPECT_TRUE(reader->purge(path));
}

TEST(JsonReader, PurgeOfAPathNeverOpenedIsFalse) {
    EXPECT_FALSE(JsonReader::instance()->purge("config/NeverOpened.json"));
}

TEST(JsonReader, MissingOrDamagedFileGivesNullOneLineAndNoCacheEntry) {
    JsonReader* reader = JsonReader::instance();
    size_t cached = reader->cachedCount();
    std::string damaged = writeFile("damaged.json", R"([{"ID": 1,)");
    engine::LogCapture capture;
    EXPECT_EQ(reader->open(damaged), nullptr);
    EXPECT_EQ(reader->open("config/Nowhere.json"), nullptr);
    EXPECT_EQ(reader->cachedCount(), cached);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("damaged.json"), std::string::npos);
    EXPECT_NE(capture.lines()[1].find("config/Nowhere.json"), std::string::npos);

    // Once the file is mended it is read.
    writeFile("damaged.json", R"([{"ID": 1}])");
    EXPECT_NE(reader->open(damaged), nullptr);
    reader->purge(damaged);
}

TEST(JsonReader, DocumentsUseTheirOwnPoolOfSixtyFourKilobyteChunks) {
    std::string error;
    auto parsed = JsonReader::parse(R"({"a": [1, 2, 3], "b": "text"})", &error);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(&parsed->document.GetAllocator(), &parsed->allocator);
    // A small document fits in the first chunk.
    EXPECT_EQ(parsed->allocator.Capacity(), JsonReader::DOCUMENT_CHUNK_BYTES);
    EXPECT_EQ(parsed->document["a"].Size(), 3u);
    EXPECT_EQ(JsonReader::parse("[1,", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ConfigDataCenter, AccessorsShareTheReadersCacheAndPurgeIt) {
    ConfigDataCenter* config = ConfigDataCenter::instance();
    const rapidjson::Value* toys = config->toys();
    ASSERT_NE(toys, nullptr);
    EXPECT_TRUE(toys->IsArray());
    EXPECT_EQ(toys->Size(), 0u);
    EXPECT_EQ(config->toys(), toys);
    EXPECT_EQ(JsonReader::instance()->open(ConfigDataCenter::PATH_TOY), toys);
    EXPECT_TRUE(config->purgeToys());
    EXPECT_FALSE(config->purgeToys());
    EXPECT_NE(config->toys(), nullptr);
    EXPECT_EQ(ConfigDataCenter::allTablePaths().size(), 19u);
}
