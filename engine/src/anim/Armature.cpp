// Armature nodes: the registered data, a content size from the parts' bounding box with the
// anchor on the armature's origin, the per-frame movement update and the placeholder figure.
#include "engine/Armature.h"

#include "engine/Renderer.h"
#include "engine/StrictContent.h"

namespace engine {

Armature* Armature::create(const std::string& armatureName) {
    auto* armature = new Armature();
    if (!armature->init(armatureName)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::Armature() = default;

Armature::~Armature() {
    if (animation_)
        animation_->armature_ = nullptr;
}

bool Armature::init(const std::string& armatureName) {
    if (!Node::init())
        return false;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(armatureName);
    if (!data_) {
        StrictContent::reportMissing("armature", "", armatureName);
        return false;
    }
    armatureName_ = armatureName;
    animation_ = new ArmatureAnimation();
    animation_->release();  // the RefPtr holds the only reference
    animation_->armature_ = this;
    animation_->data_ = data_;

    const Rect& bounds = data_->bounds;
    if (bounds.size.width > 0 && bounds.size.height > 0) {
        // The anchor sits on the armature's origin, so positioning places the origin.
        setContentSize(bounds.size);
        setAnchorPoint(
            Vec2(-bounds.origin.x / bounds.size.width, -bounds.origin.y / bounds.size.height));
    }
    scheduleUpdate();
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // Removal with cleanup cancels the per-frame update; entering again re-arms it.
    scheduleUpdate();
}

void Armature::update(float dt) {
    animation_->update(dt);
}

void Armature::draw(Renderer& renderer, const AffineTransform& transform) {
    const Rect& bounds = data_->bounds;
    Rect box = getContentSize().width > 0 ? Rect(Vec2::ZERO, getContentSize()) : bounds;
    const std::string& movement = animation_->getCurrentMovementID();
    renderer.drawPlaceholderFigure(transform, box, movement.empty() ? armatureName_ : movement,
                                   getDisplayedColor(), getDisplayedOpacity());
}

}  // namespace engine
