// Where the game's content pack (the res/ folder) is: the one asked for, or the one that
// belongs to the running program, so that a built or installed game can be moved.
#pragma once

#include <string>

namespace engine {

// The folder the installed pack goes to, relative to the install prefix.
constexpr const char* INSTALLED_CONTENT_DIR = "share/burgerday";

// `requested` when it is not empty (an explicit --res, checked by the caller). Otherwise
// the first folder holding a pack (a config/ folder) among: <program>/../share/burgerday
// (installed), <program>/res (unpacked beside it), and the checkout the program was built
// from. "" when there is none.
std::string findContentRoot(const std::string& requested = "");
// True when the folder holds a content pack.
bool isContentRoot(const std::string& folder);

}  // namespace engine
