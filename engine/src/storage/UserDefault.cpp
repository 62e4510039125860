// The user-default store on SQLite: one table of typed values in WAL mode, every set its
// own fully synced transaction (one sync of the log), so a value is durable when the set
// (and flush) returns; the sets of a batch share one such transaction. A set of the value
// already stored is not written at all (no transaction, no sync).
// A file that is not our store is moved aside and the game starts with an empty one.
#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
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
// Pages of write-ahead log after which a commit also folds the log into the main file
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

    // Every set is already its own fully synced commit, so a flush has nothing left to
    // make durable. Folding the write-ahead log back into the main file is left to quiet
    // moments: SQLite's automatic checkpoint every CHECKPOINT_PAGES pages of log, and the
    // checkpoint SQLite makes when the store is closed. A checkpoint here would cost three
    // more syncs per save for no gain in durability. What it does is tell the caller
    // whether every set since the last flush was stored.
    bool flush() {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool stored = !unsaved_ && !memoryOnly_;
        unsaved_ = false;
        return stored;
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
        if (!exec("PRAGMA synchronous = FULL"))
            return false;
        sqlite3_wal_autocheckpoint(db_, CHECKPOINT_PAGES);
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
        if (opened == SQLITE_OK && checkAndPrepare())
            return OpenResult::OK;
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
