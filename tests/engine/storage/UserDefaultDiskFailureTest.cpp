// The store on a disk that fails: a batch that cannot commit is rolled back, logged and its
// saves stored one at a time; when those fail too the failure is reported, and the store
// keeps working once the disk does.
#include <gtest/gtest.h>

#include <string>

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
        ASSERT_TRUE(store()->flush());
    }
    // The store is closed before the disk goes away.
    void TearDown() override { store()->openAt(":memory:"); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    void reopen() { store()->openAt(dir_.file("UserDefault.sqlite")); }

    // The saves of one moment, made as the game's batches make them.
    static void saveBatch() {
        UserDefault::Batch batch;
        store()->setIntegerForKey("day", 2);
        store()->setIntegerForKey("coins", 30);
        store()->setStringForKey("name", "dog");
    }

    StorageTestDir dir_;
    FailingDisk disk_;
};

struct CommitFault {
    const char* name;
    void (*arm)(FailingDisk& disk);
};

class BatchCommitFaultTest : public DiskFailureTest,
                             public ::testing::WithParamInterface<CommitFault> {};

// The batch's one commit fails; its saves are stored one at a time, none is lost, the
// failure is logged once, and the store goes on saving.
TEST_P(BatchCommitFaultTest, TheSavesAreStoredOneAtATime) {
    GetParam().arm(disk_);
    LogCapture capture;
    saveBatch();
    EXPECT_EQ(disk_.failedSyncs() + disk_.failedWrites(), 1) << "the fault never struck";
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

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchCommitFaultTest,
    ::testing::Values(CommitFault{"LogSync", [](FailingDisk& disk) { disk.failLogSyncs(1); }},
                      CommitFault{"LogWrite", [](FailingDisk& disk) { disk.failLogWrites(1); }}),
    [](const ::testing::TestParamInfo<CommitFault>& info) { return info.param.name; });

// Neither the batch nor its saves one at a time reach the disk: every save is reported as
// not stored, the reads give what the disk holds, and once the disk works again so do saves.
TEST_F(DiskFailureTest, ABatchWhoseSavesFailOneAtATimeToo) {
    disk_.failLogSyncs(FailingDisk::ALWAYS);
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
    EXPECT_TRUE(capture.containsFragment("cannot store \"album\"")) << capture.lines().size();
    EXPECT_FALSE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("day", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 30);
    EXPECT_EQ(store()->getStringForKey("album", "none"), "none");
}

// A single save that fails is reported by the next flush, not hidden behind it.
TEST_F(DiskFailureTest, ASingleSaveThatFailsIsReportedByTheFlush) {
    disk_.failLogSyncs(1);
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

}  // namespace
