// The user-default store: typed values survive a reopen, a value read under another
// type gives the default, and a damaged or foreign file is set aside for an empty store.
#include "engine/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "StorageTestDir.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override { reopen(); }
    void reopen() { store()->openAt(dbPath()); }
    UserDefault* store() { return UserDefault::getInstance(); }
    std::string dbPath() const { return dir_.file("UserDefault.sqlite"); }

    // Files in the directory whose name marks them as set aside.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    StorageTestDir dir_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(UserDefaultTest, TypedValuesSurviveReopening) {
    const std::string withZero("a\0b", 3);
    store()->setBoolForKey("shou", true);
    store()->setBoolForKey("rateclose", false);
    store()->setIntegerForKey("coins", INT_MAX);
    store()->setIntegerForKey("negative", INT_MIN);
    store()->setFloatForKey("volume", 0.75f);
    store()->setDoubleForKey("precise", 1.0 / 3.0);
    store()->setStringForKey("ERecordId_OnlineRewardInfo", "2024000120000");
    store()->setStringForKey("empty", "");
    store()->setStringForKey("zero", withZero);
    store()->setStringForKey("Körbchen 🍔", "Grüße 🍔");
    store()->flush();
    reopen();

    EXPECT_TRUE(store()->getBoolForKey("shou", false));
    EXPECT_FALSE(store()->getBoolForKey("rateclose", true));
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("negative", 0), INT_MIN);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 0.0f), 0.75f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("precise", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("ERecordId_OnlineRewardInfo", "x"), "2024000120000");
    EXPECT_EQ(store()->getStringForKey("empty", "x"), "");
    EXPECT_EQ(store()->getStringForKey("zero", "x"), withZero);
    EXPECT_EQ(store()->getStringForKey("Körbchen 🍔", "x"), "Grüße 🍔");
}

TEST_F(UserDefaultTest, UnwrittenKeysAndNullKeysGiveTheDefault) {
    EXPECT_EQ(store()->getIntegerForKey("never", 42), 42);
    EXPECT_TRUE(store()->getBoolForKey("never", true));
    EXPECT_EQ(store()->getStringForKey("never", "fallback"), "fallback");
    store()->setIntegerForKey(nullptr, 5);
    EXPECT_EQ(store()->getIntegerForKey(nullptr, 7), 7);
}

TEST_F(UserDefaultTest, ValueUnderAnotherTypeReadsAsDefault) {
    store()->setIntegerForKey("k", 1);
    {
        // Each such read says so: a flag that cannot be read must not pass unnoticed.
        LogCapture capture;
        EXPECT_FALSE(store()->getBoolForKey("k", false));
        EXPECT_FALSE(store()->hasValue("k", UserDefault::ValueType::BOOL));
        EXPECT_TRUE(store()->hasValue("k", UserDefault::ValueType::INTEGER));
        EXPECT_EQ(capture.lines().size(), 2u);
        EXPECT_TRUE(capture.containsFragment("\"k\" holds an integer, not a flag"));
    }
    EXPECT_EQ(store()->getFloatForKey("k", -1.0f), -1.0f);
    EXPECT_EQ(store()->getDoubleForKey("k", -1.0), -1.0);
    EXPECT_EQ(store()->getStringForKey("k", "d"), "d");
    EXPECT_EQ(store()->getIntegerForKey("k", 0), 1);

    // Float and double are distinct types too.
    store()->setFloatForKey("f", 2.5f);
    EXPECT_EQ(store()->getDoubleForKey("f", 9.0), 9.0);

    // Writing under a new type replaces the value and its type.
    store()->setStringForKey("k", "text");
    EXPECT_EQ(store()->getIntegerForKey("k", 3), 3);
    EXPECT_EQ(store()->getStringForKey("k", ""), "text");
}

TEST_F(UserDefaultTest, IntegersKeepSixtyFourBitsAndTheIntReadSaturates) {
    const int64_t values[] = {3000000000LL, -3000000000LL, INT64_MAX, INT64_MIN, 42};
    for (int64_t value : values) {
        store()->setInteger64ForKey("big", value);
        reopen();
        EXPECT_EQ(store()->getInteger64ForKey("big", 0), value);
        int64_t nearest = std::clamp<int64_t>(value, INT_MIN, INT_MAX);
        EXPECT_EQ(store()->getIntegerForKey("big", 0), nearest) << value;
    }
}

TEST_F(UserDefaultTest, StoreIsInWriteAheadModeWithOneTable) {
    store()->setIntegerForKey("coins", 10);
    store()->flush();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "user_default");
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(UserDefaultTest, VisitGivesEveryValueTypedInKeyOrder) {
    const std::string withZero("a\0b", 3);
    store()->setStringForKey("zero", withZero);
    store()->setFloatForKey("volume", 0.75f);
    store()->setDoubleForKey("Precise", 1.0 / 3.0);
    store()->setInteger64ForKey("big", INT64_MIN);
    store()->setBoolForKey("shou", true);
    store()->setIntegerForKey("big", 7);  // replaces, one row per key
    std::vector<UserDefault::StoredValue> seen;
    store()->forEachValue(
        [&seen](const UserDefault::StoredValue& value) { seen.push_back(value); });

    ASSERT_EQ(seen.size(), 5u);
    using Type = UserDefault::ValueType;
    // Byte order: upper case before lower case.
    EXPECT_EQ(seen[0].key, "Precise");
    EXPECT_EQ(seen[0].type, Type::DOUBLE);
    EXPECT_EQ(seen[0].real, 1.0 / 3.0);
    EXPECT_EQ(seen[1].key, "big");
    EXPECT_EQ(seen[1].type, Type::INTEGER);
    EXPECT_EQ(seen[1].integer, 7);
    EXPECT_EQ(seen[2].key, "shou");
    EXPECT_EQ(seen[2].type, Type::BOOL);
    EXPECT_EQ(seen[2].integer, 1);
    EXPECT_EQ(seen[3].key, "volume");
    EXPECT_EQ(seen[3].type, Type::FLOAT);
    EXPECT_EQ(seen[3].real, 0.75);
    EXPECT_EQ(seen[4].key, "zero");
    EXPECT_EQ(seen[4].type, Type::STRING);
    EXPECT_EQ(seen[4].text, withZero);
    for (const auto& value : seen)
        EXPECT_FALSE(value.empty) << value.key;
}

// Saves do not fold the write-ahead log back one by one; it is still folded often enough
// that it stays small (every thousand pages on the log's thread, and by the saving thread
// at twice that when a burst of saves outruns it), and closing leaves every value in the
// main file alone.
TEST_F(UserDefaultTest, WriteAheadLogStaysBoundedAndIsFoldedInOnClose) {
    const int saves = 3000;
    for (int i = 0; i < saves; ++i) {
        store()->setIntegerForKey(i % 2 ? "coins" : "day", i);
        store()->flush();
    }
    // Each save appends at least one page of 4 KiB: 3000 pages unfolded.
    EXPECT_LT(fs::file_size(dbPath() + "-wal"), 9u * 1024 * 1024);

    store()->openAt(":memory:");
    EXPECT_FALSE(fs::exists(dbPath() + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM user_default WHERE key = 'coins'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), saves - 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Saves far apart, as in play: the store's own thread folds the log into the file once it
// holds a thousand pages, before the saving thread would (at two thousand).
TEST_F(UserDefaultTest, TheLogOfSavesFarApartIsFoldedByTheStoresThread) {
    for (int i = 0; i < 1600; ++i) {
        store()->setIntegerForKey("day", i);
        ASSERT_TRUE(store()->syncToDisk());
    }
    // A page of 4 KiB and a frame header each: 1600 pages would be 6.6 MB.
    EXPECT_LT(fs::file_size(dbPath() + "-wal"), 1100u * (4096 + 24));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 1599);
}

// A second connection to the store's file, as a tool reading it while the game runs: what
// it sees and how many commits it has seen.
class SecondReader {
  public:
    explicit SecondReader(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~SecondReader() { sqlite3_close(db_); }
    // Changes whenever another connection commits to the file.
    int dataVersion() { return queryInt("PRAGMA data_version"); }
    // The stored integer or flag under `key`, or -1 when there is none.
    int valueOf(const std::string& key) {
        return queryInt("SELECT coalesce((SELECT value FROM user_default WHERE key = '" + key +
                        "'), -1)");
    }

  private:
    int queryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int value = -2;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }
    sqlite3* db_ = nullptr;
};

// Each case stores a value, then sets one more: the same one writes nothing, any other
// (a bit apart, under another type) is a commit of its own.
struct Rewrite {
    const char* name;
    void (*first)(UserDefault* store);
    void (*second)(UserDefault* store);
    bool commits;
};

const Rewrite REWRITES[] = {
    {"SameFlag", [](UserDefault* s) { s->setBoolForKey("k", true); },
     [](UserDefault* s) { s->setBoolForKey("k", true); }, false},
    {"SameInteger", [](UserDefault* s) { s->setInteger64ForKey("k", INT64_MIN); },
     [](UserDefault* s) { s->setInteger64ForKey("k", INT64_MIN); }, false},
    {"SameFloat", [](UserDefault* s) { s->setFloatForKey("k", 0.1f); },
     [](UserDefault* s) { s->setFloatForKey("k", 0.1f); }, false},
    {"SameDouble", [](UserDefault* s) { s->setDoubleForKey("k", 1.0 / 3.0); },
     [](UserDefault* s) { s->setDoubleForKey("k", 1.0 / 3.0); }, false},
    {"SameTextWithZeroByte",
     [](UserDefault* s) { s->setStringForKey("k", std::string("a\0b", 3)); },
     [](UserDefault* s) { s->setStringForKey("k", std::string("a\0b", 3)); }, false},
    {"OtherInteger", [](UserDefault* s) { s->setIntegerForKey("k", 7); },
     [](UserDefault* s) { s->setIntegerForKey("k", 8); }, true},
    {"TextCutAtItsZeroByte",
     [](UserDefault* s) { s->setStringForKey("k", std::string("a\0b", 3)); },
     [](UserDefault* s) { s->setStringForKey("k", "a"); }, true},
    {"NegativeZero", [](UserDefault* s) { s->setDoubleForKey("k", 0.0); },
     [](UserDefault* s) { s->setDoubleForKey("k", -0.0); }, true},
    {"FlagOverEqualInteger", [](UserDefault* s) { s->setIntegerForKey("k", 1); },
     [](UserDefault* s) { s->setBoolForKey("k", true); }, true},
    {"FloatOverEqualDouble", [](UserDefault* s) { s->setDoubleForKey("k", 0.5); },
     [](UserDefault* s) { s->setFloatForKey("k", 0.5f); }, true},
    {"TextOverEqualInteger", [](UserDefault* s) { s->setIntegerForKey("k", 1); },
     [](UserDefault* s) { s->setStringForKey("k", "1"); }, true},
};

class RewriteTest : public UserDefaultTest, public ::testing::WithParamInterface<Rewrite> {};

TEST_P(RewriteTest, OnlyAChangedValueIsCommitted) {
    GetParam().first(store());
    SecondReader reader(dbPath());
    const int before = reader.dataVersion();
    GetParam().second(store());
    store()->flush();
    EXPECT_EQ(reader.dataVersion() != before, GetParam().commits);
    // What the second set asked for is what is stored, written or not.
    std::optional<UserDefault::ValueType> type = store()->typeOf("k");
    ASSERT_TRUE(type.has_value());
    reopen();
    EXPECT_EQ(store()->typeOf("k"), type);
}

INSTANTIATE_TEST_SUITE_P(Values, RewriteTest, ::testing::ValuesIn(REWRITES),
                         [](const ::testing::TestParamInfo<Rewrite>& info) {
                             return info.param.name;
                         });

TEST_F(UserDefaultTest, ARewriteKeepsTheExactValue) {
    store()->setDoubleForKey("d", 0.0);
    store()->setDoubleForKey("d", -0.0);
    store()->setStringForKey("s", std::string("a\0b", 3));
    store()->setStringForKey("s", "a");
    reopen();
    EXPECT_TRUE(std::signbit(store()->getDoubleForKey("d", 1.0)));
    EXPECT_EQ(store()->getStringForKey("s", "x"), "a");
}

// The sets of a batch are read back at once, reach the file together when the outermost
// batch ends, and a second reader sees none of them before.
TEST_F(UserDefaultTest, ABatchCommitsOnceWhenTheOutermostBatchEnds) {
    store()->setIntegerForKey("day", 1);
    SecondReader reader(dbPath());
    const int before = reader.dataVersion();
    {
        UserDefault::Batch outer;
        store()->setIntegerForKey("day", 2);
        store()->flush();
        {
            UserDefault::Batch inner;
            store()->setIntegerForKey("coins", 30);
            store()->setBoolForKey("shou", true);
        }
        EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);
        EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
        EXPECT_EQ(reader.dataVersion(), before);
        EXPECT_EQ(reader.valueOf("day"), 1);
        EXPECT_EQ(reader.valueOf("coins"), -1);
    }
    EXPECT_NE(reader.dataVersion(), before);
    EXPECT_EQ(reader.valueOf("day"), 2);
    EXPECT_EQ(reader.valueOf("coins"), 30);
    EXPECT_EQ(reader.valueOf("shou"), 1);

    // A batch of values already stored commits nothing.
    const int after = reader.dataVersion();
    {
        UserDefault::Batch again;
        store()->setIntegerForKey("day", 2);
        store()->setBoolForKey("shou", true);
    }
    EXPECT_EQ(reader.dataVersion(), after);
}

// Reads come from memory once a key was read; a commit by another program to the file is
// picked up at the game's next save, whatever key that save writes.
TEST_F(UserDefaultTest, AnotherProgramsCommitIsReadAfterTheNextSave) {
    store()->setIntegerForKey("coins", 1);
    store()->setStringForKey("name", "cat");
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("never", -1), -1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE user_default SET value = 5 WHERE key = 'coins';"
                           "INSERT INTO user_default VALUES ('never', 2, 8);"
                           "DELETE FROM user_default WHERE key = 'name';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    store()->setIntegerForKey("day", 2);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 5);
    EXPECT_EQ(store()->getIntegerForKey("never", -1), 8);
    EXPECT_FALSE(store()->typeOf("name").has_value());
    // A set of what the other program left is a set of the same value.
    SecondReader reader(dbPath());
    const int before = reader.dataVersion();
    store()->setIntegerForKey("coins", 5);
    EXPECT_EQ(reader.dataVersion(), before);
}

TEST_F(UserDefaultTest, ABatchOpenWhenTheStoreChangesKeepsItsSets) {
    const std::string other = dir_.file("other.sqlite");
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("day", 5);
        store()->openAt(other);
        // The rest of the batch goes to the store now open.
        store()->setIntegerForKey("coins", 9);
        SecondReader reader(other);
        EXPECT_EQ(reader.valueOf("coins"), -1);
    }
    SecondReader reader(other);
    EXPECT_EQ(reader.valueOf("coins"), 9);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 5);
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
}

// How a damaged or foreign file is made from a healthy store at `path`.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

void randomBytes(const std::string& path) {
    std::mt19937 generator(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator());
    writeFile(path, bytes);
}

void textFile(const std::string& path) {
    writeFile(path, "coins=100\nshou=true\n");
}

void truncateToHalf(const std::string& path) {
    fs::resize_file(path, fs::file_size(path) / 2);
}

void truncateInsideHeader(const std::string& path) {
    fs::resize_file(path, 40);
}

void foreignDatabase(const std::string& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1');",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class DamagedStoreTest : public UserDefaultTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, StartsEmptyWithOneLogLineAndKeepsTheFileAside) {
    // A healthy store large enough to span many pages, then closed and damaged.
    for (int i = 0; i < 12; ++i) {
        store()->setStringForKey(("key" + std::to_string(i)).c_str(), std::string(4000, 'v'));
    }
    store()->setIntegerForKey("coins", 100);
    store()->openAt(":memory:");
    GetParam().apply(dbPath());
    const std::string damagedBytes = readFile(dbPath());

    LogCapture capture;
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
    EXPECT_EQ(store()->getStringForKey("key1", "none"), "none");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("moved aside"), std::string::npos) << capture.lines()[0];

    std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damagedBytes);

    // The new store is a working one that keeps what is written next.
    store()->setIntegerForKey("coins", 5);
    store()->flush();
    capture.clear();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), 5);
    EXPECT_TRUE(capture.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         ::testing::Values(Damage{"RandomBytes", randomBytes},
                                           Damage{"TextFile", textFile},
                                           Damage{"TruncatedToHalf", truncateToHalf},
                                           Damage{"TruncatedInsideHeader", truncateInsideHeader},
                                           Damage{"ForeignDatabase", foreignDatabase}),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

TEST_F(UserDefaultTest, EmptyFileBecomesAStoreWithoutComplaint) {
    store()->openAt(":memory:");
    writeFile(dbPath(), "");
    LogCapture capture;
    reopen();
    store()->setBoolForKey("shou", true);
    EXPECT_TRUE(store()->getBoolForKey("shou", false));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(UserDefaultTest, UnusablePathKeepsValuesInMemoryAndMovesNothing) {
    // A directory where the file should be: nothing is renamed, the game still runs.
    fs::create_directories(dir_.file("blocked.sqlite"));
    LogCapture capture;
    store()->openAt(dir_.file("blocked.sqlite"));
    store()->setIntegerForKey("coins", 3);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 3);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir_.file("blocked.sqlite")));
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(UserDefaultTest, OpeningCreatesMissingDirectories) {
    std::string nested = dir_.file("a/b/UserDefault.sqlite");
    store()->openAt(nested);
    store()->setIntegerForKey("day", 4);
    store()->openAt(nested);
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 4);
    EXPECT_EQ(store()->getPath(), nested);
}

}  // namespace
