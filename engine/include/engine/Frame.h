// A keyframe of a layout timeline as its callbacks see it: the frame number and the node
// the key belongs to.
#pragma once

namespace engine {

class Node;

class Frame {
  public:
    Frame(int frameIndex, Node* node) : frameIndex_(frameIndex), node_(node) {}
    virtual ~Frame() = default;

    int getFrameIndex() const { return frameIndex_; }
    // The node of the subtree the key is bound to (the timeline's node for unbound keys).
    Node* getNode() const { return node_; }

  private:
    int frameIndex_;
    Node* node_;
};

}  // namespace engine
