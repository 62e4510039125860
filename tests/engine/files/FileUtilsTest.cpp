// File utilities: lookup along search paths, whole-file reads that never fail loudly,
// the writable directory and atomic writes.
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Runs the shared FileUtils instance against real files in a scratch directory made for each test.
// Its search paths and remembered lookups outlive a test, so SetUp saves the list and empties it,
// and TearDown puts it back before deleting the directory. Tests lay files down with put, which
// goes around FileUtils, then check what lookups, reads and writes through the instance report.
// Failures are expected as empty results or false, not as exceptions.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so it needs a mutable buffer, and root_ can be
        // copied only after the call.
        std::string pattern = (fs::temp_directory_path() / "bd-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        saved_ = files()->getSearchPaths();
        files()->setSearchPaths({});
    }
    void TearDown() override {
        files()->setSearchPaths(saved_);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FileUtils* files() { return FileUtils::getInstance(); }
    std::string put(const std::string& relative, const std::string& content) {
        fs::path path = fs::path(root_) / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the content can be
        // read back as soon as put returns.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::string root_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderFrontFirst) {
    put("base/config/Sound.json", "base");
    put("patch/config/Sound.json", "patch");
    files()->addSearchPath(root_ + "/base");
    files()->addSearchPath(root_ + "/patch");
    EXPECT_EQ(files()->getStringFromFile("config/Sound.json"), "base");
    // The front flag moves an entry already listed: base, patch becomes patch, base, and the
    // trailing slash does not make it a different path.
    files()->addSearchPath(root_ + "/patch/", true);
    EXPECT_EQ(files()->getStringFromFile("config/Sound.json"), "patch");
    // Adding a path again (with or without the slash) does not duplicate it.
    EXPECT_EQ(files()->getSearchPaths().size(), 2u);
    EXPECT_EQ(files()->fullPathForFilename("config/Sound.json"),
              root_ + "/patch/config/Sound.json");

    files()->setSearchPaths({root_ + "/base"});
    EXPECT_EQ(files()->getStringFromFile("config/Sound.json"), "base");
}

// A lookup's answer, found or missing, is kept for the run; a change of search paths, a
// write through the game and an explicit purge each make the next lookup look again.
TEST_F(FileUtilsTest, LookupsAreRememberedUntilTheFilesCanHaveChanged) {
    // The directory does not exist yet, but the path must still be kept: v1 is found through it
    // after the purge.
    files()->addSearchPath(root_ + "/pack");
    EXPECT_EQ(files()->fullPathForFilename("config/Role.json"), "");
    std::string written = put("pack/config/Role.json", "v1");
    EXPECT_EQ(files()->fullPathForFilename("config/Role.json"), "") << "the miss is remembered";
    files()->purgeCachedPaths();
    EXPECT_EQ(files()->getStringFromFile("config/Role.json"), "v1");

    fs::remove(written);
    EXPECT_EQ(files()->fullPathForFilename("config/Role.json"), written) << "the hit is remembered";
    EXPECT_EQ(files()->getStringFromFile("config/Role.json"), "") << "a vanished file reads empty";
    ASSERT_TRUE(files()->writeStringToFile("v2", written));
    EXPECT_EQ(files()->getStringFromFile("config/Role.json"), "v2");

    put("patch/config/Role.json", "patch");
    // The new front path has to win over the remembered pack answer.
    files()->addSearchPath(root_ + "/patch", true);
    EXPECT_EQ(files()->getStringFromFile("config/Role.json"), "patch");
}

TEST_F(FileUtilsTest, AbsoluteAndMissingNames) {
    std::string absolute = put("a.txt", "A");
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files()->isFileExist(absolute));
    // The last three names are directories, which count as missing just like absent files and the
    // empty name.
    for (const std::string& odd : {std::string(), std::string("missing.png"), root_ + "/nope",
                                   root_, std::string("/"), std::string("..")}) {
        EXPECT_EQ(files()->fullPathForFilename(odd), "") << odd;
        EXPECT_FALSE(files()->isFileExist(odd)) << odd;
        EXPECT_EQ(files()->getStringFromFile(odd), "") << odd;
        EXPECT_TRUE(files()->getDataFromFile(odd).empty()) << odd;
    }
}

TEST_F(FileUtilsTest, ReadsBytesExactly) {
    // The explicit length of 10 keeps the zero byte and the 0xff after it; without it the string
    // would end after 8 bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
    std::string path = put("imgs/a.png", bytes);
    std::vector<uint8_t> data = files()->getDataFromFile(path);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile(path), bytes);
}

TEST_F(FileUtilsTest, UnreadableFileReadsEmpty) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::string path = put("secret.json", "{}");
    ::chmod(path.c_str(), 0);
    EXPECT_EQ(files()->getStringFromFile(path), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnFirstUse) {
    std::string directory = root_ + "/data/burgerday";
    files()->setWritablePath(directory);
    EXPECT_EQ(files()->getWritablePath(), directory + "/");
    EXPECT_TRUE(fs::is_directory(directory));
}

// A string is written by its size, not up to its first zero byte, and byte for byte.
TEST_F(FileUtilsTest, StringWriteKeepsZeroAndHighBytes) {
    std::string path = root_ + "/binary.dat";
    std::string bytes("a\0b\xff\x80\0", 6);
    // Brings the content to 70006 bytes, past 64 KiB, so a write or read that stops early shows
    // up.
    bytes += std::string(70000, '\x7f');
    ASSERT_TRUE(files()->writeStringToFile(bytes, path));
    EXPECT_EQ(fs::file_size(path), bytes.size());
    EXPECT_EQ(files()->getStringFromFile(path), bytes);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    std::string path = root_ + "/photo.txt";
    ASSERT_TRUE(files()->writeStringToFile("first version", path));
    // Shorter than the 13 bytes it replaces: overwriting in place without truncating would leave
    // "newst version".
    ASSERT_TRUE(files()->writeDataToFile({'n', 'e', 'w'}, path));
    EXPECT_EQ(files()->getStringFromFile(path), "new");
    ASSERT_TRUE(files()->writeStringToFile("", path));
    // An empty read alone could also mean a missing file, so existence is checked separately.
    EXPECT_TRUE(files()->isFileExist(path));
    EXPECT_EQ(files()->getStringFromFile(path), "");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(root_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFile) {
    std::string path = put("keep.txt", "old");
    // Missing parent directories are not created by a write, unlike in put.
    EXPECT_FALSE(files()->writeStringToFile("x", root_ + "/no/such/dir/file.txt"));
    EXPECT_FALSE(files()->writeStringToFile("x", root_ + "/"));
    EXPECT_FALSE(files()->writeStringToFile("x", ""));
    // The target is a directory: rename fails, the temporary is removed.
    fs::create_directories(root_ + "/dir");
    put("dir/inner", "i");
    EXPECT_FALSE(files()->writeStringToFile("x", root_ + "/dir"));
    EXPECT_EQ(files()->getStringFromFile(path), "old");
    // The iterator does not descend, so the two entries are keep.txt and dir; a leftover temporary
    // beside them would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
}

}  // namespace
