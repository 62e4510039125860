// The content pack is found from the program's own path (/proc/self/exe), not from the
// working directory, so the game starts the same from a menu, a shell or a package.
#include "engine/ContentRoot.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace engine {

bool isContentRoot(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(fs::path(folder) / "config", error);
}

std::string findContentRoot(const std::string& requested) {
    if (!requested.empty())
        return requested;
    std::error_code error;
    std::vector<fs::path> candidates;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path dir = program.parent_path();
        candidates.push_back(dir.parent_path() / INSTALLED_CONTENT_DIR);
        candidates.push_back(dir / "res");
    }
#ifdef BD_SOURCE_DIR
    candidates.push_back(fs::path(BD_SOURCE_DIR) / "res");
#endif
    for (const fs::path& candidate : candidates) {
        if (isContentRoot(candidate.string()))
            return candidate.lexically_normal().string();
    }
    return std::string();
}

}  // namespace engine
