// A fresh temporary directory per test, removed afterwards; the store is pointed away
// from it first so that no open database outlives the directory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/UserDefault.h"

class StorageTestDir {
  public:
    StorageTestDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bd-storage-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~StorageTestDir() {
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
