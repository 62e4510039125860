// The particle batch container.
#include "engine/ParticleBatchNode.h"

namespace engine {

// Builds a batch node in two phases, returning null if init fails and otherwise an autoreleased
// node that callers must retain to keep.
ParticleBatchNode* ParticleBatchNode::create(const std::string& texturePath, size_t capacity) {
    auto* node = new ParticleBatchNode();
    if (!node->init(texturePath, capacity)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ParticleBatchNode::init(const std::string& texturePath, size_t capacity) {
    if (!Node::init())
        return false;
    // The path is only stored, not opened, so a missing texture does not fail creation.
    texturePath_ = texturePath;
    capacity_ = capacity;
    return true;
}

}  // namespace engine
