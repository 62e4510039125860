// File access along search paths, the writable directory and atomic writes. Every
// function answers odd input (empty names, directories, unreadable files) with an empty
// result instead of throwing.
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// A plain stat: every file lookup passes here, and a filesystem path would first split
// the name into its parts.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the whole open file into any byte container: sized reads of what fstat found.
template <typename Container>
bool readOpenFile(int fd, const struct stat& info, Container& out) {
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t got = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done == out.size();
}

// Reads a found file whole into any byte container; false when it cannot be read. Not
// blocking: a pipe under a content name must not hang the game (it is no regular file, so
// it is passed over, as fullPathForFilename passes it).
template <typename Container>
bool readFoundFile(const std::string& path, Container& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readOpenFile(fd, info, out);
    ::close(fd);
    return read;
}

// The directory the game writes to when nothing was set: the override variable, then
// the XDG data directory of the game.
std::string defaultWritablePath() {
    if (const char* overrideDir = std::getenv("BURGERDAY_DATA_DIR"); overrideDir && *overrideDir) {
        return withTrailingSlash(overrideDir);
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return withTrailingSlash(xdg) + "burgerday/";
    }
    const char* home = std::getenv("HOME");
    std::string base = (home && *home) ? withTrailingSlash(home) : std::string("./");
    return base + ".local/share/burgerday/";
}

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a finished rename survive a power cut by syncing the directory entry.
void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAtomically(const uint8_t* bytes, size_t size, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", fullPath.c_str());
        return false;
    }
    fs::path target(fullPath);
    std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    // The temporary lives beside the target so that the rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    std::string temporary = fullPath + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    syncDirectory(directory);
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    purgeCachedPaths();
    searchPaths_.clear();
    for (const std::string& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty())
        return;
    purgeCachedPaths();
    std::string normalised = withTrailingSlash(path);
    // A path added again moves to the requested end instead of appearing twice.
    auto existing = std::find(searchPaths_.begin(), searchPaths_.end(), normalised);
    if (existing != searchPaths_.end()) {
        if (!front)
            return;
        searchPaths_.erase(existing);
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), normalised);
    } else {
        searchPaths_.push_back(normalised);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return "";
    if (filename.front() == '/')
        return isRegularFile(filename) ? filename : "";
    {
        std::lock_guard<std::mutex> lock(foundMutex_);
        auto found = foundPaths_.find(filename);
        if (found != foundPaths_.end())
            return found->second;
    }
    std::string path = searchFor(filename);
    std::lock_guard<std::mutex> lock(foundMutex_);
    foundPaths_.emplace(filename, path);
    return path;
}

void FileUtils::purgeCachedPaths() {
    std::lock_guard<std::mutex> lock(foundMutex_);
    foundPaths_.clear();
}

std::string FileUtils::searchFor(const std::string& filename) const {
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = searchPath + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    return isRegularFile(filename) ? filename : "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    std::string path = fullPathForFilename(filename);
    if (path.empty() || !readFoundFile(path, text))
        text.clear();
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> bytes;
    std::string path = fullPathForFilename(filename);
    if (path.empty() || !readFoundFile(path, bytes))
        bytes.clear();
    return bytes;
}

std::vector<uint8_t> FileUtils::readFullPath(const std::string& fullPath) {
    std::vector<uint8_t> bytes;
    if (fullPath.empty() || !readFoundFile(fullPath, bytes))
        bytes.clear();
    return bytes;
}

std::string FileUtils::getWritablePath() const {
    std::string directory = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        fs::create_directories(directory, error);
        if (error) {
            log("FileUtils: cannot create the writable directory \"%s\": %s", directory.c_str(),
                error.message().c_str());
        }
    }
    return directory;
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withTrailingSlash(directory);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // Written from the string's own bytes: a save can be large, and a copy doubles it.
    return writeBytes(reinterpret_cast<const uint8_t*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeBytes(const uint8_t* bytes, size_t size, const std::string& fullPath) const {
    if (!writeAtomically(bytes, size, fullPath))
        return false;
    // The new file may be one a lookup found missing.
    std::lock_guard<std::mutex> lock(foundMutex_);
    foundPaths_.clear();
    return true;
}

}  // namespace engine
