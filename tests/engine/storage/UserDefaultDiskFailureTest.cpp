// The store on a disk that fails or is slow: a batch that cannot commit is rolled back,
// logged and its saves stored one at a time; when those fail too the failure is reported;
// a save does not wait for the disk's sync, which follows on the store's own thread and
// reports a failure of its own; and the store keeps working once the disk does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "FailingDisk.h"
#include "StorageTestDir.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

using engine::LogCapture;
using engine::UserDefault;

namespace {

class DiskFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(disk_.ok());
        reopen();
        store()->setIntegerForKey("day", 1);
        store()->setStringForKey("name", "cat");
        ASSERT_TRUE(store()->syncToDisk());
    }
    // The store is closed before the disk goes away.
    void TearDown() override {
        disk_.releaseSyncs();
        store()->openAt(":memory:");
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    std::string path() const { return dir_.file("UserDefault.sqlite"); }
    void reopen() { store()->openAt(path()); }

    // The saves of one moment, made as the game's batches make them.
    static void saveBatch() {
        UserDefault::Batch batch;
        store()->setIntegerForKey("day", 2);
        store()->setIntegerForKey("coins", 30);
        store()->setStringForKey("name", "dog");
    }

    // The integer under `key` as another program reads the file now, or -1.
    int readByAnotherProgram(const char* key) const {
        sqlite3* db = nullptr;
        int value = -1;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM user_default WHERE key = ?1", -1, &select,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW)
                value = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return value;
    }

    StorageTestDir dir_;
    FailingDisk disk_;
};

// The batch's one commit fails; its saves are stored one at a time, none is lost, the
// failure is logged once, and the store goes on saving.
TEST_F(DiskFailureTest, ABatchThatCannotCommitIsStoredOneSaveAtATime) {
    disk_.failLogWrites(1);
    LogCapture capture;
    saveBatch();
    EXPECT_EQ(disk_.failedWrites(), 1) << "the fault never struck";
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsFragment("cannot commit 3 values together")) << capture.lines()[0];
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);

    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
    EXPECT_EQ(store()->getStringForKey("name", ""), "dog");

    // Later saves, single and batched, still work.
    store()->setIntegerForKey("day", 3);
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("coins", 40);
        store()->setBoolForKey("shou", true);
    }
    EXPECT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 40);
    EXPECT_TRUE(store()->getBoolForKey("shou", false));
    EXPECT_EQ(capture.lines().size(), 1u);
}

// Neither the batch nor its saves one at a time reach the log: every save is reported as
// not stored, the reads give what the file holds, and once the disk works so do saves.
TEST_F(DiskFailureTest, ABatchWhoseSavesFailOneAtATimeTooIsReported) {
    disk_.failLogWrites(FailingDisk::ALWAYS);
    LogCapture capture;
    saveBatch();
    EXPECT_TRUE(capture.containsFragment("cannot commit 3 values together"));
    for (const char* key : {"\"day\"", "\"coins\"", "\"name\""})
        EXPECT_TRUE(capture.containsFragment(std::string("cannot store ") + key)) << key;
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
    EXPECT_EQ(store()->getStringForKey("name", ""), "cat");

    disk_.heal();
    // The failure was reported once; the next flush has nothing unsaved.
    EXPECT_TRUE(store()->flush());
    saveBatch();
    EXPECT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
    EXPECT_EQ(store()->getStringForKey("name", ""), "dog");
}

// A save that fails inside the batch (a value too large for memory spilt to a failing disk)
// rolls the batch back: the saves before it are stored again one at a time, the one that
// failed is reported, and the rest of the batch is stored one at a time.
TEST_F(DiskFailureTest, ASaveThatFailsInsideTheBatchLosesOnlyItself) {
    LogCapture capture;
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("day", 2);
        disk_.failLogWrites(1);
        store()->setStringForKey("album", std::string(8 << 20, 'p'));
        store()->setIntegerForKey("coins", 30);
    }
    EXPECT_EQ(disk_.failedWrites(), 1) << "the fault never struck";
    EXPECT_TRUE(capture.containsFragment("cannot store \"album\""));
    EXPECT_FALSE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
    EXPECT_EQ(store()->getStringForKey("album", "none"), "none");
}

// A single save that fails is reported by the next flush, not hidden behind it.
TEST_F(DiskFailureTest, ASingleSaveThatFailsIsReportedByTheFlush) {
    disk_.failLogWrites(1);
    LogCapture capture;
    store()->setIntegerForKey("day", 2);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(capture.containsFragment("cannot store \"day\""));
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 1);
    store()->setIntegerForKey("day", 3);
    EXPECT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 3);
}

// While the disk takes its time to sync, saves return at once with their values in the
// log (what another program reads, and what a killed game leaves), and the sync that
// follows covers them all.
TEST_F(DiskFailureTest, SavesDoNotWaitForTheDisksSync) {
    const int syncsBefore = disk_.logSyncs();
    disk_.holdSyncs();
    store()->setIntegerForKey("day", 2);
    EXPECT_TRUE(store()->flush());
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("coins", 30);
        store()->setIntegerForKey("stars", 3);
    }
    for (int day = 3; day <= 10; ++day)
        store()->setIntegerForKey("day", day);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(readByAnotherProgram("day"), 10);
    EXPECT_EQ(readByAnotherProgram("coins"), 30);
    EXPECT_EQ(disk_.overheldSyncs(), 0);
    // At most the one sync the store's thread is in.
    const int syncsWhileHeld = disk_.logSyncs();
    EXPECT_LE(syncsWhileHeld, syncsBefore + 1);

    disk_.releaseSyncs();
    EXPECT_TRUE(store()->syncToDisk());
    EXPECT_EQ(disk_.overheldSyncs(), 0);
    // Ten commits, synced by the one that was held and at most two more.
    EXPECT_GT(disk_.logSyncs(), syncsBefore);
    EXPECT_LE(disk_.logSyncs(), syncsWhileHeld + 2);
}

// A sync the disk refuses is logged and reported once, by the wait for the disk or the next
// flush; the saves themselves are in the log and the store goes on.
TEST_F(DiskFailureTest, ASyncTheDiskRefusesIsReported) {
    disk_.failLogSyncs(FailingDisk::ALWAYS);
    LogCapture capture;
    store()->setIntegerForKey("day", 2);
    EXPECT_FALSE(store()->syncToDisk());
    EXPECT_GE(disk_.failedSyncs(), 1);
    EXPECT_TRUE(capture.containsFragment("the disk did not confirm the saves"));
    // The next sync fails on the store's thread, after the save returned: a flush reports
    // it once it is known, and only once.
    store()->setIntegerForKey("coins", 30);
    bool reported = false;
    for (int look = 0; look < 5000 && !reported; ++look) {
        reported = !store()->flush();
        if (!reported)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(store()->flush());

    disk_.heal();
    store()->setIntegerForKey("day", 3);
    EXPECT_TRUE(store()->syncToDisk());
    EXPECT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
}

}  // namespace
