// Armature nodes: the registered data, the display frames of every bone, the pose of the
// playing movement (once per frame while it runs and the node is shown), the content box of
// the parts shown with the anchor on the armature's origin, and drawing.
#include "engine/Armature.h"

#include <algorithm>

#include "engine/FigureDebug.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"
#include "render/DrawnImageCache.h"

namespace engine {

namespace {

bool shownInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace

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
    pose_ = std::make_unique<ArmaturePose>(data_);

    parts_.resize(data_->bones.size());
    for (size_t b = 0; b < data_->bones.size(); ++b)
        boneCaches_.push_back(std::make_unique<DrawnImageCache>());
    for (size_t b = 0; b < data_->bones.size(); ++b) {
        for (const ArmatureDataManager::Display& display : data_->bones[b].displays) {
            Part part;
            SpriteFrame* frame =
                display.frameName.empty()
                    ? nullptr
                    : SpriteFrameCache::getInstance()->getSpriteFrameByName(display.frameName);
            if (!frame) {
                // An unnamed display is an empty place in the list, not a missing picture.
                if (!display.frameName.empty())
                    StrictContent::reportMissing("frame", data_->projectPath, display.frameName);
            } else {
                part.frame = frame;
                part.texture = TextureCache::getInstance()->addImage(frame->getTexturePath());
                // The trimmed picture's centre sits at the frame's offset from the centre
                // of its untrimmed box, which is centred on the display's offset.
                const Size& size = frame->getRect().size;
                part.destination = Rect(display.offset.x + frame->getOffset().x - size.width / 2,
                                        display.offset.y + frame->getOffset().y - size.height / 2,
                                        size.width, size.height);
            }
            parts_[b].push_back(part);
        }
    }
    updateContentBox();
    scheduleUpdate();
    return true;
}

const Armature::Part* Armature::partOf(size_t bone) const {
    const ArmaturePose::BonePose& pose = pose_->getBones()[bone];
    if (!pose.visible || pose.frame < 0 || size_t(pose.frame) >= parts_[bone].size())
        return nullptr;
    const Part& part = parts_[bone][size_t(pose.frame)];
    return part.texture ? &part : nullptr;
}

void Armature::updateContentBox() {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const auto& world = pose_->getWorldTransforms();
    for (size_t b = 0; b < parts_.size(); ++b) {
        const Part* part = partOf(b);
        if (!part)
            continue;
        Rect box = world[b].apply(part->destination);
        if (!any) {
            minX = box.getMinX(), minY = box.getMinY(), maxX = box.getMaxX(), maxY = box.getMaxY();
            any = true;
        } else {
            minX = std::min(minX, box.getMinX());
            minY = std::min(minY, box.getMinY());
            maxX = std::max(maxX, box.getMaxX());
            maxY = std::max(maxY, box.getMaxY());
        }
    }
    Rect box = any ? Rect(minX, minY, maxX - minX, maxY - minY) : data_->bounds;
    if (box.origin.x == contentBox_.origin.x && box.origin.y == contentBox_.origin.y &&
        box.size.width == contentBox_.size.width && box.size.height == contentBox_.size.height) {
        return;
    }
    contentBox_ = box;
    if (box.size.width > 0 && box.size.height > 0) {
        // The anchor sits on the armature's origin, so positioning places the origin.
        setContentSize(box.size);
        setAnchorPoint(Vec2(-box.origin.x / box.size.width, -box.origin.y / box.size.height));
    }
}

void Armature::updatePose() {
    const ArmatureDataManager::Movement* movement = animation_->movement_;
    // Stopped: the pose stays as it was.
    if (!movement)
        return;
    float seconds = animation_->getCurrentTime();
    if (movement == posedMovement_ && seconds == posedSeconds_)
        return;
    posedMovement_ = movement;
    posedSeconds_ = seconds;
    if (!data_->hasParts())
        return;
    pose_->apply(*movement, seconds);
    pose_->updateWorldTransforms();
    updateContentBox();
}

const ArmaturePose& Armature::getPose() {
    updatePose();
    return *pose_;
}

void Armature::onEnter() {
    Node::onEnter();
    // Removal with cleanup cancels the per-frame update; entering again re-arms it.
    scheduleUpdate();
}

void Armature::update(float dt) {
    RefPtr<Armature> keep(this);
    animation_->update(dt);
    // Hit tests between frames read the content box: pose now when the armature shows.
    if (shownInTree(this))
        updatePose();
}

void Armature::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!data_->hasParts()) {
        const Rect& bounds = data_->bounds;
        Rect box = getContentSize().width > 0 ? Rect(Vec2::ZERO, getContentSize()) : bounds;
        std::string caption;
        if (FigureDebug::isEnabled()) {
            const std::string& movement = animation_->getCurrentMovementID();
            caption = movement.empty() ? armatureName_ : movement;
        }
        renderer.drawPlaceholderFigure(transform, box, caption, getDisplayedColor(),
                                       getDisplayedOpacity());
        return;
    }
    updatePose();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    // Node space has the content box's corner at its origin; the armature's origin is at
    // minus the box's corner.
    AffineTransform armatureToWorld = transform;
    armatureToWorld.tx += transform.a * -contentBox_.origin.x + transform.c * -contentBox_.origin.y;
    armatureToWorld.ty += transform.b * -contentBox_.origin.x + transform.d * -contentBox_.origin.y;
    const auto& world = pose_->getWorldTransforms();
    for (int bone : data_->drawOrder) {
        const Part* part = partOf(size_t(bone));
        if (!part)
            continue;
        ImageDrawParams params;
        params.sourcePixels = part->frame->getRect();
        params.rotated = part->frame->isRotated();
        params.destination = part->destination;
        params.opacity = opacity;
        params.color = getDisplayedColor();
        params.cache = boneCaches_[size_t(bone)].get();
        renderer.drawImage(armatureToWorld.concat(world[size_t(bone)]), part->texture.get(),
                           params);
    }
}

}  // namespace engine
