// A disk that fails on demand: while alive it is SQLite's default file system, passing every
// call to the real one except the syncs or writes of write-ahead logs it was told to fail
// (with an I/O error, as a full or failing disk gives), and holding the logs' syncs while
// told to (a disk slow to sync). One at a time.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

class FailingDisk {
  public:
    // How many of the next calls fail; ALWAYS until told otherwise.
    static constexpr int ALWAYS = -1;

    FailingDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "failing-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FailingDisk::open;
        makeMethods();
        current() = this;
        ok_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
    }
    ~FailingDisk() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        current() = nullptr;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Registered as the default: connections opened from now on use it.
    bool ok() const { return ok_; }
    void failLogSyncs(int count) { syncsToFail_ = count; }
    void failLogWrites(int count) { writesToFail_ = count; }
    void heal() { syncsToFail_ = writesToFail_ = 0; }
    // The calls failed so far.
    int failedSyncs() const { return failedSyncs_; }
    int failedWrites() const { return failedWrites_; }
    // Every sync of a log so far.
    int logSyncs() const { return logSyncs_; }

    // While held, a sync of a log waits (at most HOLD_LIMIT, then counts as overheld).
    static constexpr std::chrono::seconds HOLD_LIMIT{5};
    void holdSyncs() {
        std::lock_guard<std::mutex> lock(holdMutex_);
        holding_ = true;
    }
    void releaseSyncs() {
        {
            std::lock_guard<std::mutex> lock(holdMutex_);
            holding_ = false;
        }
        released_.notify_all();
    }
    // Syncs waiting now; syncs that waited out the limit.
    int heldSyncs() const { return heldSyncs_; }
    int overheldSyncs() const { return overheldSyncs_; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool log;
    };

    static FailingDisk*& current() {
        static FailingDisk* disk = nullptr;
        return disk;
    }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    // True when this call of a log file is one to fail.
    static bool takeFault(sqlite3_file* file, std::atomic<int>& toFail, std::atomic<int>& failed) {
        if (!reinterpret_cast<File*>(file)->log || toFail == 0)
            return false;
        if (toFail > 0)
            --toFail;
        ++failed;
        return true;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FailingDisk* disk = current();
        File* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->log = (flags & SQLITE_OPEN_WAL) != 0;
        (void)vfs;
        const int rc = disk->real_->xOpen(disk->real_, name, wrapped->real, flags, outFlags);
        // SQLite closes a file whose open failed only when it has methods.
        wrapped->base.pMethods = wrapped->real->pMethods ? &disk->methods_ : nullptr;
        return rc;
    }

    void makeMethods() {
        methods_ = {};
        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = real(f);
            return r->pMethods->xClose(r);
        };
        methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            sqlite3_file* r = real(f);
            return r->pMethods->xRead(r, data, amount, offset);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            FailingDisk* disk = current();
            if (takeFault(f, disk->writesToFail_, disk->failedWrites_))
                return SQLITE_IOERR_WRITE;
            sqlite3_file* r = real(f);
            return r->pMethods->xWrite(r, data, amount, offset);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            sqlite3_file* r = real(f);
            return r->pMethods->xTruncate(r, size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            FailingDisk* disk = current();
            if (reinterpret_cast<File*>(f)->log) {
                ++disk->logSyncs_;
                disk->waitWhileHeld();
            }
            if (takeFault(f, disk->syncsToFail_, disk->failedSyncs_))
                return SQLITE_IOERR_FSYNC;
            sqlite3_file* r = real(f);
            return r->pMethods->xSync(r, flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            sqlite3_file* r = real(f);
            return r->pMethods->xFileSize(r, size);
        };
        methods_.xLock = [](sqlite3_file* f, int level) {
            sqlite3_file* r = real(f);
            return r->pMethods->xLock(r, level);
        };
        methods_.xUnlock = [](sqlite3_file* f, int level) {
            sqlite3_file* r = real(f);
            return r->pMethods->xUnlock(r, level);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            sqlite3_file* r = real(f);
            return r->pMethods->xCheckReservedLock(r, out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            sqlite3_file* r = real(f);
            return r->pMethods->xFileControl(r, op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            sqlite3_file* r = real(f);
            return r->pMethods->xSectorSize(r);
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            sqlite3_file* r = real(f);
            return r->pMethods->xDeviceCharacteristics(r);
        };
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                              void volatile** out) {
            sqlite3_file* r = real(f);
            return r->pMethods->xShmMap(r, region, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            sqlite3_file* r = real(f);
            return r->pMethods->xShmLock(r, offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) {
            sqlite3_file* r = real(f);
            r->pMethods->xShmBarrier(r);
        };
        methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            sqlite3_file* r = real(f);
            return r->pMethods->xShmUnmap(r, deleteFlag);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            sqlite3_file* r = real(f);
            return r->pMethods->xFetch(r, offset, amount, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            sqlite3_file* r = real(f);
            return r->pMethods->xUnfetch(r, offset, page);
        };
    }

    void waitWhileHeld() {
        std::unique_lock<std::mutex> lock(holdMutex_);
        if (!holding_)
            return;
        ++heldSyncs_;
        if (!released_.wait_for(lock, HOLD_LIMIT, [this] { return !holding_; }))
            ++overheldSyncs_;
        --heldSyncs_;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::atomic<int> syncsToFail_{0};
    std::atomic<int> writesToFail_{0};
    std::atomic<int> failedSyncs_{0};
    std::atomic<int> failedWrites_{0};
    std::atomic<int> logSyncs_{0};
    std::mutex holdMutex_;
    std::condition_variable released_;
    bool holding_ = false;
    std::atomic<int> heldSyncs_{0};
    std::atomic<int> overheldSyncs_{0};
    bool ok_ = false;
};
