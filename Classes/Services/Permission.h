// The unlock state and counters of individual records, stored in the user-default store
// under the record's key text; every write is flushed at once.
#pragma once

#include <string>

class Permission {
  public:
    static Permission* getInstance();

    // False when the key was never unlocked.
    bool getItemPermission(const std::string& key);
    void unlockItemPermission(const std::string& key);
    void lockItemPermission(const std::string& key);
    // 0 when the counter was never written.
    int getItemCount(const std::string& key);
    void setItemCount(const std::string& key, int count);

  private:
    Permission() = default;
};
