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

// The fast parse works in place and recurses; what it cannot take (a zero byte in the
// text, nesting beyond its depth) is read as before, file or text alike, and a document
// never depends on the text it came from.
TEST(JsonReader, ZeroBytesAndDeepNestingReadAsBeforeAndDocumentsOwnTheirTexts) {
    std::string deep =
        R"([{"ID": 1, "Name": "kept"}, )" + std::string(5000, '[') + std::string(5000, ']') + "]";
    const std::string zero = R"([{"ID": 2, "Name": "a\u0000b"}])";
    const std::string escaped = R"([{"ID": 3, "Name": "tab\there \u00e9 \"q\""}])";
    std::string error;
    for (const std::string& text : {deep, zero, escaped}) {
        SCOPED_TRACE(text.substr(0, 40));
        std::unique_ptr<JsonReader::ParsedDocument> parsed;
        {
            std::string copy = text;
            parsed = JsonReader::parse(copy, &error);
            copy.assign(copy.size(), 'x');
        }
        ASSERT_NE(parsed, nullptr) << error;
        ASSERT_TRUE(parsed->document.IsArray());
        const rapidjson::Value& first = parsed->document[0];
        EXPECT_TRUE(first["ID"].IsInt());
        const rapidjson::Document* opened =
            JsonReader::instance()->open(writeFile("odd.json", text));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ((*opened)[0]["Name"], first["Name"]);
        EXPECT_EQ(opened->Size(), parsed->document.Size());
        JsonReader::instance()->purge(fixture::tempDirectory() + "/odd.json");
    }
    EXPECT_EQ(JsonReader::parse(deep, nullptr)->document[1].Size(), 1u);
    auto withZero = JsonReader::parse(zero, nullptr);
    EXPECT_EQ(std::string(withZero->document[0]["Name"].GetString(),
                          withZero->document[0]["Name"].GetStringLength()),
              std::string("a\0b", 3));
    EXPECT_STREQ(JsonReader::parse(escaped, nullptr)->document[0]["Name"].GetString(),
                 "tab\there \xc3\xa9 \"q\"");
    // A zero byte in the text is read from the full length, as it always was: the parser
    // takes it for the end after a whole document, and a zero byte inside a text is an
    // error.
    auto ended = JsonReader::parse(std::string("[1]") + '\0' + "[2]", &error);
    ASSERT_NE(ended, nullptr) << error;
    EXPECT_EQ(ended->document.Size(), 1u);
    EXPECT_EQ(JsonReader::parse(std::string(R"(["a)") + '\0' + R"(b"])", nullptr), nullptr);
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
