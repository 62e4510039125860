// The plain node a layout file creates for its "Node" entries; it remembers the file so
// that a missing name can be reported with it.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class LayoutFileNode : public Node {
  public:
    static LayoutFileNode* create() { return createAutoreleased<LayoutFileNode>(); }
    LayoutFileNode() = default;

    const std::string& getLayoutFile() const { return file_; }
    void setLayoutFile(const std::string& file) { file_ = file; }

  private:
    std::string file_;
};

}  // namespace engine
