// The user-default store on SQLite: one table of typed values in WAL mode, every set its
// own transaction, written to the log before the set returns (so a crash or kill of the
// game loses nothing) and synced to the disk by the log's own thread right after (a sync
// can take milliseconds on a busy disk, too long for a frame); the sets of a batch share
// one transaction. A set of the value already stored is not written at all.
// A file that is not our store is moved aside and the game starts with an empty one.
#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Marks our databases so that another program's SQLite file is recognised as foreign.
constexpr int USER_DEFAULT_APPLICATION_ID = 0x42447564;
constexpr const char* USER_DEFAULT_FILE_NAME = "UserDefault.sqlite";
// Pages of write-ahead log after which the log's thread folds it into the main file
// (SQLite's own default): about one checkpoint in several hundred saves.
constexpr int CHECKPOINT_PAGES = 1000;

using ValueType = UserDefault::ValueType;

const char* typeName(int type) {
    switch (type) {
        case static_cast<int>(ValueType::BOOL):
            return "a flag";
        case static_cast<int>(ValueType::INTEGER):
            return "an integer";
        case static_cast<int>(ValueType::FLOAT):
            return "a float";
        case static_cast<int>(ValueType::DOUBLE):
            return "a double";
        case static_cast<int>(ValueType::STRING):
            return "a text";
        default:
            return "a value of unknown type";
    }
}

std::string timestampForFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A text or blob column with all its bytes (a zero byte included).
std::string columnBytes(sqlite3_stmt* row, int column) {
    const void* bytes = sqlite3_column_blob(row, column);
    int size = sqlite3_column_bytes(row, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                 : std::string();
}

// The bits of a double: tells -0.0 from 0.0, which compare equal.
uint64_t bitsOf(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

using StoredValue = UserDefault::StoredValue;

// What a read of a key finds: whether it is there, its stored type and the value as each
// typed read converts it (SQLite's own conversions, taken when the row is read).
struct UserDefault::Row {
    bool present = false;
    int type = 0;
    int columnType = SQLITE_NULL;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// A value on its way into the store, as it is bound: flags and integers in `integer`,
// floats and doubles in `real`, texts in `text`.
struct UserDefault::Value {
    ValueType type = ValueType::INTEGER;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;

    void bind(sqlite3_stmt* statement, int index) const {
        switch (type) {
            case ValueType::BOOL:
            case ValueType::INTEGER:
                sqlite3_bind_int64(statement, index, integer);
                break;
            case ValueType::FLOAT:
            case ValueType::DOUBLE:
                sqlite3_bind_double(statement, index, real);
                break;
            case ValueType::STRING:
                // Bound with its length so that any bytes (even a zero byte) come back
                // unchanged.
                sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
                break;
        }
    }

    // True when the row holds exactly this value under its type, bit for bit (SQLite keeps
    // a NaN as no value).
    bool sameAs(const Row& row) const {
        if (!row.present || row.type != static_cast<int>(type))
            return false;
        switch (type) {
            case ValueType::BOOL:
            case ValueType::INTEGER:
                return row.columnType == SQLITE_INTEGER && row.integer == integer;
            case ValueType::FLOAT:
            case ValueType::DOUBLE:
                if (std::isnan(real))
                    return row.columnType == SQLITE_NULL;
                return row.columnType == SQLITE_FLOAT && bitsOf(row.real) == bitsOf(real);
            case ValueType::STRING:
                return row.columnType == SQLITE_TEXT && row.text == text;
        }
        return false;
    }
};

// Syncs a store's write-ahead log to the disk on a thread of its own, so that a commit
// costs the game its write to the log, not the disk's sync, and folds a long log into the
// file there too (a checkpoint syncs twice). Commits made while a sync runs are covered by
// the next one. The log is opened through SQLite's file system, as the store's connection
// opens it. One per open file store; it stops with the store.
class LogSync {
  public:
    explicit LogSync(std::string databasePath)
        : databasePath_(std::move(databasePath)), logPath_(databasePath_ + "-wal") {}
    ~LogSync() { stop(); }
    LogSync(const LogSync&) = delete;
    LogSync& operator=(const LogSync&) = delete;

    // The log holds a commit that is not on the disk yet; with `fold`, the log is long
    // enough to be folded into the file.
    void request(bool fold) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++requested_;
            foldWanted_ = foldWanted_ || fold;
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    // Waits until every commit requested so far is on the disk; false when a sync failed
    // since a failure was last reported.
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return synced_ >= requested_; });
        return !takeFailure();
    }

    // True when a sync failed since a failure was last reported (each is reported once).
    bool failed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return takeFailure();
    }

    // Syncs what is still asked for, then ends the thread and its connection.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
        sqlite3_close(folder_);
        folder_ = nullptr;
    }

  private:
    bool takeFailure() {
        const bool failed = failed_;
        failed_ = false;
        return failed;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || synced_ < requested_; });
            if (synced_ >= requested_)
                return;
            const uint64_t covered = requested_;
            const bool fold = foldWanted_;
            foldWanted_ = false;
            lock.unlock();
            const bool ok = syncLog();
            if (ok && fold)
                foldLog();
            lock.lock();
            synced_ = covered;
            failed_ = failed_ || !ok;
            done_.notify_all();
        }
    }

    // One sync of the log file (and, the first time, of the folder that lists it, which
    // SQLite's own first sync of a new log would have done).
    bool syncLog() {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs)
            return false;
        std::unique_ptr<char[]> memory(new char[static_cast<size_t>(vfs->szOsFile)]());
        auto* file = reinterpret_cast<sqlite3_file*>(memory.get());
        int flags = 0;
        int rc = vfs->xOpen(vfs, logPath_.c_str(), file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_WAL,
                            &flags);
        bool ok = rc == SQLITE_OK && file->pMethods &&
                  file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
        if (file->pMethods)
            file->pMethods->xClose(file);
        // No log at all: the store was folded into its file and the log removed.
        if (rc == SQLITE_CANTOPEN && !pathExistsQuietly(logPath_))
            return true;
        if (ok && !folderSynced_) {
            folderSynced_ = syncFolder();
            ok = folderSynced_;
        }
        return ok;
    }

    // A checkpoint on a connection of this thread's own that waits for nobody: what the
    // game's readers still use stays in the log for the next one. It syncs the log before
    // and the file after, so the file it writes is whole after a power cut.
    void foldLog() {
        // A new connection learns that the file is in WAL mode at its first read.
        if (!folder_ && (sqlite3_open_v2(databasePath_.c_str(), &folder_, SQLITE_OPEN_READWRITE,
                                         nullptr) != SQLITE_OK ||
                         sqlite3_exec(folder_, "SELECT count(*) FROM sqlite_master", nullptr,
                                      nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_close(folder_);
            folder_ = nullptr;
            return;
        }
        sqlite3_wal_checkpoint_v2(folder_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    bool syncFolder() const {
        const std::string folder = fs::path(logPath_).parent_path().string();
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }

    static bool pathExistsQuietly(const std::string& path) {
        std::error_code error;
        return fs::exists(path, error);
    }

    const std::string databasePath_;
    const std::string logPath_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t requested_ = 0;
    uint64_t synced_ = 0;
    bool failed_ = false;
    bool foldWanted_ = false;
    bool stopping_ = false;
    // Touched by the sync thread only.
    bool folderSynced_ = false;
    sqlite3* folder_ = nullptr;
    std::thread thread_;
};

class UserDefault::Store {
  public:
    ~Store() { close(); }

    // Opens (or creates) the store at `path`. A damaged or foreign file is moved aside
    // and replaced; a file that cannot be used for another reason (locked, unreadable,
    // a directory) is left alone and the values are kept in memory for this run.
    void open(const std::string& path) {
        close();
        std::error_code error;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, error);
        OpenResult result = tryOpen(path);
        if (result == OpenResult::DAMAGED && moveAside(path))
            result = tryOpen(path);
        if (result == OpenResult::OK)
            return;
        log("UserDefault: cannot open \"%s\"; values are kept in memory only", path.c_str());
        tryOpen(":memory:");
        memoryOnly_ = true;
    }

    // Calls `read` with the row when a value of `type` is stored; a value of another type
    // is logged and counts as missing. True when `read` was called.
    template <typename Read>
    bool get(const char* key, ValueType type, Read read) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!select_ || !key)
            return false;
        const Row& row = rowOf(key);
        if (!row.present)
            return false;
        if (row.type != static_cast<int>(type)) {
            log("UserDefault: \"%s\" holds %s, not %s; read as missing", key, typeName(row.type),
                typeName(static_cast<int>(type)));
            return false;
        }
        read(row);
        return true;
    }

    std::optional<ValueType> typeOf(const char* key) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!select_ || !key)
            return std::nullopt;
        const Row& row = rowOf(key);
        if (!row.present)
            return std::nullopt;
        return static_cast<ValueType>(row.type);
    }

    void set(const char* key, const Value& value) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!upsert_ || !key)
            return;
        forgetIfChangedElsewhere();
        // Rewriting what is stored would cost a synced commit and change nothing.
        if (value.sameAs(rowOf(key)))
            return;
        // Read again from the file when next asked for, as SQLite converts it.
        rows_.erase(key);
        if (batchDepth_ > 0 && !inTransaction_ && !batchBroken_) {
            // Taken before the first write, so the commit cannot meet another writer.
            inTransaction_ = exec("BEGIN IMMEDIATE");
            if (!inTransaction_)
                batchBroken_ = true;
        }
        if (upsert(key, value)) {
            if (inTransaction_)
                pending_.push_back({key, value});
            return;
        }
        log("UserDefault: cannot store \"%s\": %s", key, sqlite3_errmsg(db_));
        unsaved_ = true;
        if (inTransaction_ && sqlite3_get_autocommit(db_)) {
            // The error rolled the whole batch back: its earlier sets are written one by one
            // and the rest of the batch goes the same way.
            inTransaction_ = false;
            batchBroken_ = true;
            writeOneByOne();
        }
        rows_.clear();
    }

    void beginBatch() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++batchDepth_;
    }

    void endBatch() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (batchDepth_ == 0 || --batchDepth_ > 0)
            return;
        commitBatch();
        batchBroken_ = false;
    }

    // Every set is already its own commit in the log, safe against a crash of the game,
    // and on its way to the disk on the log's thread, so a flush has nothing left to do
    // but tell the caller whether every set since the last flush was stored. Folding the
    // log back into the main file is the log thread's too, every CHECKPOINT_PAGES pages of
    // log, and SQLite's when the store is closed.
    bool flush() {
        std::lock_guard<std::mutex> lock(mutex_);
        bool stored = !unsaved_ && !memoryOnly_;
        unsaved_ = false;
        if (logSync_ && logSync_->failed()) {
            log("UserDefault: the disk did not confirm the saves in \"%s\"", path_.c_str());
            stored = false;
        }
        return stored;
    }

    // Waits for the log's sync thread: every commit so far on the disk itself.
    bool syncToDisk() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (memoryOnly_)
            return false;
        if (!logSync_ || logSync_->wait())
            return true;
        log("UserDefault: the disk did not confirm the saves in \"%s\"", path_.c_str());
        return false;
    }

    void forEachValue(const std::function<void(const StoredValue&)>& visit) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!db_)
            return;
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM user_default ORDER BY key", -1,
                               &all, nullptr) != SQLITE_OK) {
            sqlite3_finalize(all);
            return;
        }
        StoredValue stored;
        while (sqlite3_step(all) == SQLITE_ROW) {
            int type = sqlite3_column_int(all, 1);
            if (type < static_cast<int>(ValueType::BOOL) ||
                type > static_cast<int>(ValueType::STRING))
                continue;
            stored.key = columnBytes(all, 0);
            stored.type = static_cast<ValueType>(type);
            stored.integer = 0;
            stored.real = 0.0;
            stored.text.clear();
            stored.empty = sqlite3_column_type(all, 2) == SQLITE_NULL;
            if (stored.type == ValueType::STRING)
                stored.text = columnBytes(all, 2);
            else if (stored.type == ValueType::FLOAT || stored.type == ValueType::DOUBLE)
                stored.real = sqlite3_column_double(all, 2);
            else
                stored.integer = sqlite3_column_int64(all, 2);
            visit(stored);
        }
        sqlite3_finalize(all);
    }

  private:
    // The row of `key`, read from the file the first time it is asked for. The store is
    // the game's own, so what it read or wrote stays true until it writes the key again;
    // another program's commits are noticed at the next set (forgetIfChangedElsewhere).
    // Reading from memory spares each read SQLite's two file locks and their four calls.
    const Row& rowOf(const char* key) {
        auto found = rows_.find(key);
        if (found != rows_.end())
            return found->second;
        // Keys are the content's own; a bound keeps a flood of made-up keys from growing it.
        if (rows_.size() >= MAX_KEPT_ROWS)
            rows_.clear();
        Row& row = rows_[key];
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key, -1, SQLITE_TRANSIENT);
        const int step = sqlite3_step(select_);
        if (step == SQLITE_ROW) {
            row.present = true;
            row.type = sqlite3_column_int(select_, 0);
            row.columnType = sqlite3_column_type(select_, 1);
            // The bytes first: the number conversions leave them as they are.
            row.text = columnBytes(select_, 1);
            row.integer = sqlite3_column_int64(select_, 1);
            row.real = sqlite3_column_double(select_, 1);
        }
        sqlite3_reset(select_);
        sqlite3_clear_bindings(select_);
        if (step == SQLITE_ROW || step == SQLITE_DONE)
            return row;
        // A read that failed (the file busy or unreadable) finds nothing this time and is
        // not remembered: the next read asks the file again.
        rows_.erase(key);
        static const Row nothing;
        return nothing;
    }

    // Forgets every row read when another connection committed to the file since the last
    // look (SQLite's data version counts only the others' commits).
    void forgetIfChangedElsewhere() {
        if (!dataVersion_)
            return;
        sqlite3_reset(dataVersion_);
        if (sqlite3_step(dataVersion_) == SQLITE_ROW) {
            const int64_t version = sqlite3_column_int64(dataVersion_, 0);
            if (version != lastDataVersion_)
                rows_.clear();
            lastDataVersion_ = version;
        }
        sqlite3_reset(dataVersion_);
    }

    bool upsert(const std::string& key, const Value& value) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.type));
        value.bind(upsert_, 3);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        return done;
    }

    // Makes the open batch durable. A batch that cannot commit is rolled back and its sets
    // written one by one, each failure logged as a single set's would be.
    void commitBatch() {
        if (!inTransaction_)
            return;
        inTransaction_ = false;
        if (exec("COMMIT")) {
            pending_.clear();
            return;
        }
        log("UserDefault: cannot commit %zu values together: %s; storing them one by one",
            pending_.size(), sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_))
            exec("ROLLBACK");
        rows_.clear();
        writeOneByOne();
    }

    void writeOneByOne() {
        std::vector<Pending> writes;
        writes.swap(pending_);
        for (const Pending& write : writes) {
            if (upsert(write.key, write.value))
                continue;
            log("UserDefault: cannot store \"%s\": %s", write.key.c_str(), sqlite3_errmsg(db_));
            unsaved_ = true;
        }
    }

    // After each commit of the connection, with the pages now in the log: the log's thread
    // syncs it to the disk and, past CHECKPOINT_PAGES, folds the log into the file.
    // Saves that outrun the thread's folding (a long burst) have the log folded here at
    // twice that, as SQLite's automatic checkpoint would, so the log stays bounded.
    static int onCommit(void* self, sqlite3* db, const char* name, int pages) {
        auto* store = static_cast<Store*>(self);
        if (store->logSync_)
            store->logSync_->request(pages >= CHECKPOINT_PAGES);
        if (pages >= 2 * CHECKPOINT_PAGES)
            sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }

    bool exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    int queryInt(const char* sql, bool* ok) {
        sqlite3_stmt* statement = nullptr;
        int value = 0;
        *ok = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
        if (*ok)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

    // True when the open file is our store (or empty and now made ours). Any error here
    // means the file is damaged or belongs to someone else.
    bool checkAndPrepare() {
        bool ok = false;
        sqlite3_busy_timeout(db_, 2000);
        // Reading the schema is the first access that touches the file's header.
        int tables = queryInt("SELECT count(*) FROM sqlite_master WHERE type='table'", &ok);
        if (!ok)
            return false;
        int applicationId = queryInt("PRAGMA application_id", &ok);
        if (!ok)
            return false;
        if (tables == 0 && applicationId == 0) {
            // A fresh (or zero-length) file: make it ours.
            std::string markAsOurs =
                "PRAGMA application_id = " + std::to_string(USER_DEFAULT_APPLICATION_ID);
            if (!exec(markAsOurs.c_str()) ||
                !exec("CREATE TABLE IF NOT EXISTS user_default ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
                return false;
            }
        } else if (applicationId != USER_DEFAULT_APPLICATION_ID) {
            return false;
        }
        std::string integrity;
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
            return false;
        }
        if (sqlite3_step(check) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            integrity = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (integrity != "ok")
            return false;
        std::string journal;
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mode, 0);
            journal = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(mode);
        // An in-memory fallback reports "memory"; every file store must be in WAL mode.
        if (journal != "wal" && journal != "memory")
            return false;
        // Commits are not synced by the connection: the log's own thread syncs them and
        // folds the log into the file (a checkpoint syncs the log before it and the file
        // after, whoever makes it). The hook replaces SQLite's own automatic checkpoint.
        if (!exec("PRAGMA synchronous = NORMAL"))
            return false;
        sqlite3_wal_hook(db_, &Store::onCommit, this);
        return sqlite3_prepare_v2(db_, "SELECT type, value FROM user_default WHERE key = ?1", -1,
                                  &select_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db_,
                                  "INSERT INTO user_default (key, type, value) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3",
                                  -1, &upsert_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr) ==
                   SQLITE_OK;
    }

    enum class OpenResult { OK, DAMAGED, UNUSABLE };

    OpenResult tryOpen(const std::string& path) {
        close();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        int opened = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (opened == SQLITE_OK && checkAndPrepare()) {
            const char* file = sqlite3_db_filename(db_, "main");
            if (file && *file) {
                path_ = file;
                logSync_ = std::make_unique<LogSync>(path_);
            }
            return OpenResult::OK;
        }
        // Only a file that reads as damaged or foreign is replaced; a busy or unreadable
        // one may still hold a child's progress.
        int code = db_ ? (sqlite3_errcode(db_) & 0xff) : opened;
        bool damaged = opened == SQLITE_OK && code != SQLITE_BUSY && code != SQLITE_LOCKED &&
                       code != SQLITE_IOERR && code != SQLITE_CANTOPEN && code != SQLITE_READONLY &&
                       code != SQLITE_PERM && code != SQLITE_NOMEM && code != SQLITE_FULL;
        close();
        return damaged ? OpenResult::DAMAGED : OpenResult::UNUSABLE;
    }

    // Keeps the unusable file (and its write-ahead log) under a new name for inspection.
    bool moveAside(const std::string& path) {
        std::error_code error;
        if (!fs::is_regular_file(path, error))
            return false;
        std::string aside = path + ".damaged-" + timestampForFileName();
        for (int n = 1; pathExists(aside); ++n) {
            aside = path + ".damaged-" + timestampForFileName() + "-" + std::to_string(n);
        }
        fs::rename(path, aside, error);
        if (error) {
            log("UserDefault: \"%s\" is damaged or not a store and cannot be moved aside: %s",
                path.c_str(), error.message().c_str());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (pathExists(path + suffix))
                fs::rename(path + suffix, aside + suffix, ignored);
        }
        log("UserDefault: \"%s\" is damaged or not a store; moved aside to \"%s\", starting empty",
            path.c_str(), aside.c_str());
        return true;
    }

    void close() {
        // A batch still open when the store changes is kept, not dropped.
        if (db_)
            commitBatch();
        // Its commits on the disk before the connection ends.
        if (logSync_ && !logSync_->wait())
            log("UserDefault: the disk did not confirm the saves in \"%s\"", path_.c_str());
        logSync_.reset();
        path_.clear();
        pending_.clear();
        rows_.clear();
        unsaved_ = false;
        memoryOnly_ = false;
        lastDataVersion_ = -1;
        sqlite3_finalize(dataVersion_);
        dataVersion_ = nullptr;
        sqlite3_finalize(select_);
        sqlite3_finalize(upsert_);
        select_ = nullptr;
        upsert_ = nullptr;
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    struct Pending {
        std::string key;
        Value value;
    };

    std::mutex mutex_;
    // Open batches; the outermost one's end commits.
    int batchDepth_ = 0;
    // A transaction is open for the current batch.
    bool inTransaction_ = false;
    // The current batch could not be kept as one transaction: its sets commit one by one.
    bool batchBroken_ = false;
    // The sets of the open transaction, written again one by one if it cannot commit.
    std::vector<Pending> pending_;
    // A set since the last flush could not be stored.
    bool unsaved_ = false;
    // The file could not be opened: the values live in memory only.
    bool memoryOnly_ = false;
    // The open file and the sync of its log (none in memory).
    std::string path_;
    std::unique_ptr<LogSync> logSync_;
    // Rows read, by key (missing keys too).
    static constexpr size_t MAX_KEPT_ROWS = 4096;
    std::unordered_map<std::string, Row> rows_;
    sqlite3_stmt* dataVersion_ = nullptr;
    int64_t lastDataVersion_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() = default;
UserDefault::~UserDefault() = default;

void UserDefault::openAt(const std::string& databasePath) {
    if (!store_)
        store_ = std::make_unique<Store>();
    path_ = databasePath;
    store_->open(databasePath);
}

UserDefault::Store& UserDefault::store() {
    // The default location is opened on first use, so a test or the runner can choose
    // another one before anything is read.
    if (!store_)
        openAt(FileUtils::getInstance()->getWritablePath() + USER_DEFAULT_FILE_NAME);
    return *store_;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    bool value = defaultValue;
    store().get(key, ValueType::BOOL, [&](const Row& row) { value = row.integer != 0; });
    return value;
}

bool UserDefault::hasValue(const char* key, ValueType type) {
    return store().get(key, type, [](const Row&) {});
}

std::optional<UserDefault::ValueType> UserDefault::typeOf(const char* key) {
    return store().typeOf(key);
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    int64_t value = getInteger64ForKey(key, defaultValue);
    int64_t kept = std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max());
    if (kept != value) {
        log("UserDefault: \"%s\" holds %lld, beyond an int; read as %lld", key,
            static_cast<long long>(value), static_cast<long long>(kept));
    }
    return static_cast<int>(kept);
}

int64_t UserDefault::getInteger64ForKey(const char* key, int64_t defaultValue) {
    int64_t value = defaultValue;
    store().get(key, ValueType::INTEGER, [&](const Row& row) { value = row.integer; });
    return value;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    float value = defaultValue;
    store().get(key, ValueType::FLOAT,
                [&](const Row& row) { value = static_cast<float>(row.real); });
    return value;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    double value = defaultValue;
    store().get(key, ValueType::DOUBLE, [&](const Row& row) { value = row.real; });
    return value;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string value = defaultValue;
    store().get(key, ValueType::STRING, [&](const Row& row) { value = row.text; });
    return value;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    Value stored;
    stored.type = ValueType::BOOL;
    stored.integer = value ? 1 : 0;
    store().set(key, stored);
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    setInteger64ForKey(key, value);
}

void UserDefault::setInteger64ForKey(const char* key, int64_t value) {
    Value stored;
    stored.type = ValueType::INTEGER;
    stored.integer = value;
    store().set(key, stored);
}

void UserDefault::setFloatForKey(const char* key, float value) {
    Value stored;
    stored.type = ValueType::FLOAT;
    stored.real = value;
    store().set(key, stored);
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    Value stored;
    stored.type = ValueType::DOUBLE;
    stored.real = value;
    store().set(key, stored);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    Value stored;
    stored.type = ValueType::STRING;
    stored.text = value;
    store().set(key, stored);
}

bool UserDefault::flush() {
    return store().flush();
}

bool UserDefault::syncToDisk() {
    // A store not opened yet has nothing to sync, and asking is no reason to open one.
    return !store_ || store_->syncToDisk();
}

UserDefault::Batch::Batch() {
    UserDefault::getInstance()->store().beginBatch();
}

UserDefault::Batch::~Batch() {
    UserDefault::getInstance()->store().endBatch();
}

void UserDefault::forEachValue(const std::function<void(const StoredValue&)>& visit) {
    store().forEachValue(visit);
}

}  // namespace engine
