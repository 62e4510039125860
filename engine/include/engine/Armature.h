// A node showing an armature of a registered project, animated by its movement player
// every frame while it runs; its content size is the bounding box of its parts.
#pragma once

#include <memory>
#include <string>

#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Node.h"

namespace engine {

class Armature : public Node {
  public:
    // Null (reported) when no registered project has an armature of that name.
    static Armature* create(const std::string& armatureName);
    Armature();
    ~Armature() override;
    // For subclasses that build themselves in their own init.
    bool init(const std::string& armatureName);
    using Node::init;

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const std::string& getArmatureName() const { return armatureName_; }
    const std::shared_ptr<const ArmatureDataManager::ArmatureData>& getArmatureData() const {
        return data_;
    }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    std::string armatureName_;
    std::shared_ptr<const ArmatureDataManager::ArmatureData> data_;
    RefPtr<ArmatureAnimation> animation_;
};

}  // namespace engine
