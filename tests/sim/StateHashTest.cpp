// The store part of the state fingerprint is read through the store's own visit and must
// give, byte for byte, the text the fingerprint was made of when it read the database
// file with SQL: recorded hashes of seeded runs stay valid.
#include "StateHash.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/UserDefault.h"
#include "support/UniqueTestDir.h"

using engine::UserDefault;

namespace {

// The fingerprint's store lines as they were computed from the database file.
std::string storeLinesFromTheFile(const std::string& path) {
    std::ostringstream out;
    sqlite3* db = nullptr;
    // A separate read-only connection sees only what the store has already written out, so callers
    // must flush first.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // quote() renders each value as an SQL literal, so the integer 10 and the text '10' stay
    // distinct. If preparing fails, query stays null, the step below returns an error code and the
    // loop ends.
    EXPECT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM user_default ORDER BY key", -1,
                           &query, nullptr),
        SQLITE_OK);
    while (sqlite3_step(query) == SQLITE_ROW) {
        auto text = [&](int column) {
            // SQLite returns a null pointer for an SQL NULL, which must not be streamed as a C
            // string.
            const unsigned char* value = sqlite3_column_text(query, column);
            return value ? reinterpret_cast<const char*>(value) : "";
        };
        out << "store " << text(0) << " " << sqlite3_column_int(query, 1) << " " << text(2) << "\n";
    }
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return out.str();
}

class StateHashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = bdtest::makeUniqueTestDir("bd-statehash");
        store()->openAt((dir_ / "UserDefault.sqlite").string());
    }
    // The store is a singleton that outlives the test, so it is moved off the file before the
    // directory is deleted. The error_code overload keeps a failed deletion from throwing.
    void TearDown() override {
        store()->openAt(":memory:");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    UserDefault* store() { return UserDefault::getInstance(); }
    std::filesystem::path dir_;
};

TEST_F(StateHashTest, StoreLinesMatchTheDatabaseFileForEveryKindOfValue) {
    // Picked for number formatting: signed zero, fractions with no exact binary form, magnitudes
    // around 1e15 where notation may switch, the smallest subnormal, 2^60, infinities and NaN,
    // which SQLite turns into NULL when bound as a double.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              1.0 / 3.0,
                              0.1,
                              -2.5,
                              1e15,
                              1e16,
                              1e100,
                              1e-300,
                              DBL_MAX,
                              DBL_MIN,
                              4.9e-324,
                              123456789.125,
                              0.3,
                              2.0 / 3.0,
                              -1e-7,
                              1152921504606846976.0,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216.
    const float floats[] = {0.75f, 0.1f, 1.0f / 3.0f, 16777217.0f, FLT_MAX, -0.5f};
    // Runs on through all the loops, so keys never collide: d0 to d20, f21 to f26, i27 to i33, t34
    // to t41.
    int n = 0;
    for (double value : doubles)
        store()->setDoubleForKey(("d" + std::to_string(n++)).c_str(), value);
    for (float value : floats)
        store()->setFloatForKey(("f" + std::to_string(n++)).c_str(), value);
    const int64_t integers[] = {0, 1, -1, INT_MAX, INT_MIN, INT64_MAX, INT64_MIN};
    for (int64_t value : integers)
        store()->setInteger64ForKey(("i" + std::to_string(n++)).c_str(), value);
    store()->setBoolForKey("shou", true);
    store()->setBoolForKey("rateclose", false);
    // The explicit length 3 keeps the zero byte inside the string; "null" checks that the word is
    // not confused with a missing value.
    const std::string texts[] = {"",        "plain",      "it's 'quoted'", std::string("a\0b", 3),
                                 "Grüße 🍔", "line\nnext", "\\ % _",        "null"};
    for (const std::string& value : texts)
        store()->setStringForKey(("t" + std::to_string(n++)).c_str(), value);
    // Keys sort by bytes: upper case, digits and non-ASCII keys interleave with the others.
    store()->setIntegerForKey("Zebra", 1);
    store()->setIntegerForKey("10", 2);
    store()->setIntegerForKey("9", 3);
    store()->setIntegerForKey("ärger", 4);
    store()->setStringForKey("Körbchen 🍔", "x");
    store()->flush();

    std::string described = StateHash::describe(nullptr);
    // Compares from the first "store " to the end of the description, so the store lines must come
    // last in it.
    std::string storeLines = described.substr(described.find("store "));
    EXPECT_EQ(storeLines, storeLinesFromTheFile(store()->getPath()));
}

TEST_F(StateHashTest, HashFollowsEveryStoredValue) {
    store()->setIntegerForKey("coins", 10);
    uint64_t before = StateHash::compute(nullptr);
    EXPECT_EQ(StateHash::compute(nullptr), before);
    store()->setIntegerForKey("coins", 11);
    uint64_t changed = StateHash::compute(nullptr);
    EXPECT_NE(changed, before);
    // The same digits as the first value but stored as text: the hash must depend on the type too,
    // not just on the characters.
    store()->setStringForKey("coins", "10");
    EXPECT_NE(StateHash::compute(nullptr), before);
    EXPECT_NE(StateHash::compute(nullptr), changed);
}

}  // namespace
