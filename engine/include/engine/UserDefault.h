// The persistent key/value store of the game's progress, kept in an SQLite database in
// the writable directory. Every set is safe against a crash or kill of the game once it
// returns (flush() says whether it was stored), or, made while a Batch is alive, once the
// outermost batch ends; it reaches the disk itself (safe against a power cut) a sync
// later, on a thread of the store's own, and syncToDisk() waits for that. A set of the
// value already stored writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class UserDefault {
  public:
    static UserDefault* getInstance();

    // The stored type of a value.
    enum class ValueType : int { BOOL = 1, INTEGER = 2, FLOAT = 3, DOUBLE = 4, STRING = 5 };

    // True when a value of `type` is stored under the key. A value of another type logs one
    // line and counts as missing, as it does for every read below.
    bool hasValue(const char* key, ValueType type);
    // The type of the value stored under the key, if any; never logs (tools that show
    // what is stored ask this first).
    std::optional<ValueType> typeOf(const char* key);

    // A value stored under another type reads as the default. Integers are stored in 64
    // bits; the int read gives the nearest int bound for a value beyond it (and logs).
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    int64_t getInteger64ForKey(const char* key, int64_t defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setInteger64ForKey(const char* key, int64_t value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Every set is already one commit; flush keeps the callers' promise explicit and costs
    // nothing more (the log is folded into the main file at quiet moments). Inside a batch
    // the sets are committed when the outermost batch ends.
    // False when a set since the last flush could not be stored or the disk refused to
    // sync one (each such failure is logged once), or when the file could not be opened
    // and values live in memory only.
    bool flush();
    // Waits until every set so far is on the disk itself, not only written to the store's
    // log (a moment the game must survive a power cut, such as going to the background).
    // Never needed for a crash of the game. False as flush() is.
    bool syncToDisk();

    // Several saves of one moment made as one transaction: one commit (and one sync) for
    // all of them instead of one each, and all or none of them after a crash. Reads inside the
    // batch see its sets at once. Batches nest; the outermost one commits when it ends.
    // Use it only around saves with nothing between them that must find the earlier ones
    // durable (a host call, a purchase report).
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // One stored value as a visit sees it: `integer` holds flags and integers, `real`
    // floats and doubles, `text` texts; the other two are zero or empty.
    struct StoredValue {
        std::string key;
        ValueType type = ValueType::INTEGER;
        int64_t integer = 0;
        double real = 0.0;
        std::string text;
        // A float or double stored as no number (a NaN) holds no value at all.
        bool empty = false;
    };
    // Calls `visit` for every stored value, in byte order of the keys (tools that show or
    // fingerprint everything stored). A row of a type this store never writes is left out.
    void forEachValue(const std::function<void(const StoredValue&)>& visit);

    // Closes the current store and opens the one at `databasePath` (tests, the runner's
    // option, a setting). A damaged or foreign file there is moved aside and replaced.
    // Without a call, the store is "UserDefault.sqlite" in FileUtils' writable directory
    // (BURGERDAY_DATA_DIR, else the XDG data directory of the game).
    void openAt(const std::string& databasePath);
    const std::string& getPath() const { return path_; }

    ~UserDefault();

  private:
    UserDefault();
    class Store;
    struct Row;
    struct Value;
    // The open store; the default location is opened on first use.
    Store& store();
    std::unique_ptr<Store> store_;
    std::string path_;
};

}  // namespace engine
