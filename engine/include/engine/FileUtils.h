// File access through search paths (the content pack is found there), the game's
// writable directory, and atomic writes.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute paths are returned as they are when the file exists; relative ones are
    // looked up along the search paths in order. "" when the file is nowhere. A relative
    // name's answer, found or not, is remembered until the search paths change or
    // purgeCachedPaths() is called: the content does not change under a running game, and
    // screens look the same names up on every opening.
    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets the remembered lookups (after files were added or removed under a search path).
    void purgeCachedPaths();
    bool isFileExist(const std::string& filename) const;
    // "" (or empty bytes) when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // Reads a path fullPathForFilename gave as it stands, searching nothing: safe on any
    // thread. Empty when it is no readable regular file.
    static std::vector<uint8_t> readFullPath(const std::string& fullPath);

    // The directory the game may write to, ending in '/'; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    // Writes through a temporary file, flush and rename: a crash leaves the old file or
    // the new one, never half of it. Returns false (and logs) on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;

  private:
    FileUtils();
    std::string searchFor(const std::string& filename) const;
    bool writeBytes(const uint8_t* bytes, size_t size, const std::string& fullPath) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    // Relative name -> full path ("" when missing); its own lock, as lookups are const.
    mutable std::unordered_map<std::string, std::string> foundPaths_;
    mutable std::mutex foundMutex_;
};

}  // namespace engine
