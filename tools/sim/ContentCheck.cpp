// The content check's walk over the screens.
#include "ContentCheck.h"

#include <set>
#include <string>
#include <tuple>

#include "ScreenWalk.h"
#include "engine/StrictContent.h"

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

Key keyOf(const engine::StrictContent::Entry& entry) {
    return {entry.kind, entry.file, entry.name};
}

}  // namespace

int ContentCheck::run(std::ostream& out, std::ostream& err) {
    int problems = 0;
    std::set<Key> reported;
    int screens = ScreenWalk::forEachScreen(
        settings_, err,
        [&](const std::string& screen, ScreenWalk::Outcome outcome, SimSession&, engine::Node*) {
            if (outcome == ScreenWalk::NOT_LAUNCHED) {
                out << "check-content: " << screen << ": the game did not launch\n";
                ++problems;
                return;
            }
            if (outcome == ScreenWalk::NOT_REACHED) {
                out << "check-content: " << screen << ": could not be opened\n";
                ++problems;
            }
            for (const auto& entry : engine::StrictContent::missingEntries()) {
                // Reported once, by the first screen that asked.
                if (!reported.insert(keyOf(entry)).second)
                    continue;
                out << "check-content: " << screen << ": " << engine::StrictContent::describe(entry)
                    << "\n";
                ++problems;
            }
            if (outcome == ScreenWalk::NO_FORM)
                out << "check-content: " << screen
                    << ": the game scene builds no form for it yet\n";
        });
    out << "check-content: " << screens << " screens opened, " << problems << " problems\n";
    return problems;
}
