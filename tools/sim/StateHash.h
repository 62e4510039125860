// A fingerprint of the game's state for the replay check: the running scene's node tree
// (names, kinds, visibility, positions rounded to whole points) and every value of the
// user-default store.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class StateHash {
  public:
    // FNV-1a over the tree and the store (read through its own visit of every value).
    static uint64_t compute(engine::Node* scene);
    // Sixteen hex digits.
    static std::string toHex(uint64_t hash);
    // The text the hash is made of (for finding where two runs differ).
    static std::string describe(engine::Node* scene);
};
