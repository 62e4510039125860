// What the readers do with the inputs the fuzzers found, checked directly: the replay
// alone cannot see a float conversion gcc does not instrument or a depth that the stack
// happened to survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Entity/RecordReader.h"
#include "FuzzTargets.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Plist.h"
#include "engine/SkeletonData.h"
#include "engine/StrictContent.h"
#include "engine/headless/Harness.h"

namespace {

std::string corpusDir(const std::string& target) {
    return std::string(BD_SOURCE_DIR) + "/tests/fuzz/corpus/" + target + "/";
}

std::string corpusText(const std::string& target, const std::string& name) {
    std::ifstream in(corpusDir(target) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int treeDepth(const engine::Node* node) {
    int deepest = 0;
    for (const engine::Node* child : node->getChildren())
        deepest = std::max(deepest, treeDepth(child));
    return deepest + 1;
}

TEST(FuzzFindingsTest, PlistRejectsIntegersWithoutA64BitValue) {
    for (const char* name : {"integer_beyond_64_bits", "integer_nan"}) {
        std::string text = corpusText("plist", name);
        ASSERT_FALSE(text.empty()) << name;
        engine::Plist value;
        std::string error;
        EXPECT_FALSE(engine::Plist::parse(text, value, &error)) << name;
        EXPECT_NE(error.find("bad number"), std::string::npos) << name << ": " << error;
    }
    // The edges of the range still read.
    engine::Plist value;
    ASSERT_TRUE(engine::Plist::parse(
        "<plist><array><integer>-9223372036854775808</integer><integer>4294967296</integer>"
        "</array></plist>",
        value));
    EXPECT_EQ(value.values().at(1).asDouble(), 4294967296.0);
}

TEST(FuzzFindingsTest, LayoutLoaderLeavesOutNodesNestedTooDeep) {
    engine::headless::Harness harness;
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({corpusDir("layout")});
    engine::LayoutLoader::purgeCache();
    {
        engine::AutoreleasePool pool;
        engine::LogCapture log;
        engine::Node* root = engine::LayoutLoader::createNode("deep_nodes");
        ASSERT_NE(root, nullptr) << "the shallow part of the file still loads";
        EXPECT_EQ(treeDepth(root), 129);
        EXPECT_TRUE(log.containsFragment("nodes nested deeper than 128 are left out"));
    }
    engine::LayoutLoader::purgeCache();
    engine::StrictContent::reset();
    files->setSearchPaths(saved);
}

TEST(FuzzFindingsTest, PairCountsBeyondAFewLayersAreSkipped) {
    // "7|2000000000" asked for eight gigabytes of ingredient ids.
    engine::LogCapture log;
    std::vector<int> expected = {3, 3};
    expected.insert(expected.end(), 100, 5);  // 100 layers is still a count
    EXPECT_EQ(RecordReader::expandPairs("7|2000000000,3|2,5|100,6|101"), expected);
    EXPECT_TRUE(log.containsFragment("counts more than 100; skipped"));
}

TEST(FuzzFindingsTest, SkeletonEventIntsBeyondTheIntRangeReadAsZero) {
    std::string error;
    auto skeleton = engine::SkeletonData::parse(corpusText("skeleton", "event_int_out_of_range"),
                                                "event_int_out_of_range", &error);
    ASSERT_NE(skeleton, nullptr) << error;
    const engine::SkeletonData::Animation* tick = skeleton->findAnimation("tick");
    ASSERT_NE(tick, nullptr);
    std::vector<int> ints;
    for (const engine::SkeletonData::Event& event : tick->events)
        ints.push_back(event.intValue);
    // 1e97, 3e9 and -3e9 have no int value; the largest float below 2^31 still reads.
    EXPECT_EQ(ints, std::vector<int>({0, 0, 0, 2147483520}));
}

TEST(FuzzFindingsTest, LayoutIncludingItselfSeveralTimesStopsAtTheNodeBudget) {
    // Three inclusions of itself per level would make 3^16 nodes; the load stops early.
    std::string text = corpusText("layout", "self_including_three_times");
    ASSERT_FALSE(text.empty());
    engine::LogCapture log;
    fuzz::layout(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_TRUE(log.containsFragment("more than 10000 nodes"));
}

}  // namespace
