// Strict content mode: one log line and one count per distinct missing file or name.
#include "engine/StrictContent.h"

#include <mutex>
#include <set>
#include <tuple>

#include "engine/Log.h"

namespace engine {

namespace {

// Records missing content once per distinct kind, file and name, shared by the whole process. The
// set filters out repeats while the vector keeps first-report order for counting and listing. One
// mutex guards both, so they must change together.
struct Registry {
    std::mutex mutex;
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    std::vector<StrictContent::Entry> entries;
};

Registry& registry() {
    // Built on first use, and the language makes that initialisation thread-safe.
    static Registry instance;
    return instance;
}

}  // namespace

void StrictContent::reportMissing(const std::string& kind, const std::string& file,
                                  const std::string& name) {
    Entry entry{kind, file, name};
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // emplace() reports false for a triple already seen, so repeats are neither counted nor
        // logged.
        if (!r.seen.emplace(kind, file, name).second)
            return;
        r.entries.push_back(entry);
    }
    // Logged outside the lock: a log capture may itself report nothing, but stay safe.
    log("%s", describe(entry).c_str());
}

// Gives, for example, missing frame "a" in "b", or missing file "b" when the name is empty.
std::string StrictContent::describe(const Entry& entry) {
    std::string line = "missing " + entry.kind;
    if (!entry.name.empty()) {
        line += " \"" + entry.name + "\"";
        if (!entry.file.empty())
            line += " in \"" + entry.file + "\"";
    } else {
        line += " \"" + entry.file + "\"";
    }
    return line;
}

size_t StrictContent::missingCount() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.entries.size();
}

std::vector<StrictContent::Entry> StrictContent::missingEntries() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.entries;
}

void StrictContent::reset() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Clearing both lets the same item be reported again.
    r.seen.clear();
    r.entries.clear();
}

}  // namespace engine
