// The persistent key/value store of the game's progress, kept in an SQLite database in
// the writable directory. Every set is durable once flush() returns.
#pragma once

#include <memory>
#include <string>

namespace engine {

class UserDefault {
  public:
    static UserDefault* getInstance();

    // A value stored under another type reads as the default.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    void flush();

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
    // The open store; the default location is opened on first use.
    Store& store();
    std::unique_ptr<Store> store_;
    std::string path_;
};

}  // namespace engine
