// Playing a layout file's timeline on a loaded subtree: ranges, frame stepping with carry,
// keyframe interpolation, frame events and end callbacks.
#include "engine/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/StrictContent.h"
#include "timeline/NodePicture.h"
#include "timeline/TimelineData.h"

namespace engine {

namespace {

// Fractions this close below a whole frame count as the frame (1/60 s summed in floats).
constexpr double FRAME_EPSILON = 1e-4;

// Rounds to the nearest channel value and clamps it, because BACK easing leaves the 0..1 span.
// Opacity going from 0 to 255 with BACK_OUT at t = 0.5 gives about 1.088 * 255 = 277, which is
// applied as 255.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// Joins one track to the node it drives. `track` points into data_->tracks, so a binding is usable
// only while data_ is still the same object; setData() drops and rebuilds the bindings for that
// reason.
struct ActionTimeline::Binding {
    const TimelineTrack* track = nullptr;
    Node* node = nullptr;
    // Descendants are held so a node taken out of the tree cannot dangle; the target itself
    // is not (it owns this action), which would make a cycle.
    RefPtr<Node> hold;
    // -1 matches no key index, so the first applyFrame() after a bind applies whatever key is
    // current.
    int lastStepKey = -1;  // key applied last for properties that jump
    // The key found for the last frame applied: frames mostly move on by one, so the next
    // search starts there.
    size_t lastKey = 0;
};

ActionTimeline* ActionTimeline::create() {
    return createAutoreleased<ActionTimeline>();
}

ActionTimeline::ActionTimeline() : data_(std::make_shared<TimelineData>()) {}

ActionTimeline::~ActionTimeline() = default;

// Null becomes an empty timeline, so the other methods can dereference data_ without a check. A
// bound action is rebound at once, but node properties change only with the next applyFrame().
void ActionTimeline::setData(std::shared_ptr<const TimelineData> data) {
    data_ = data ? std::move(data) : std::make_shared<TimelineData>();
    bindings_.clear();
    if (boundTarget_)
        bind();
}

const std::string& ActionTimeline::getFile() const {
    return data_->file;
}

float ActionTimeline::getFrameRate() const {
    return data_->framesPerSecond;
}

int ActionTimeline::getDuration() const {
    return data_->lastFrame;
}

// Shares the parsed data and copies the speed. The range, the play state and the callbacks are not
// carried over.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->setData(data_);
    copy->setTimeSpeed(timeSpeed_);
    return copy;
}

// A range may be started before there is a target; applyFrame() finds no bindings then, so the
// current frame is applied here, after bind() has filled them.
void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    boundTarget_ = target;
    bind();
    applyFrame(currentFrame_);
}

void ActionTimeline::stop() {
    playing_ = false;
    // Lets a landOn() further up the stack notice that its callback stopped the action, so that it
    // fires nothing more.
    ++rangeSerial_;
    boundTarget_ = nullptr;
    bindings_.clear();
    Action::stop();
}

void ActionTimeline::bind() {
    bindings_.clear();
    if (!boundTarget_)
        return;
    for (const TimelineTrack& track : data_->tracks) {
        Node* node = boundTarget_->findNodeByName(track.nodeName);
        // Tracks of nodes outside the subtree are simply not driven (a timeline may run on
        // a sub-panel of its layout).
        if (!node)
            continue;
        Binding binding;
        binding.track = &track;
        binding.node = node;
        if (node != boundTarget_)
            binding.hold = node;
        bindings_.push_back(std::move(binding));
    }
}

// Falls back to the target when the event names no node or the name is not found below the target.
Node* ActionTimeline::eventNode(const std::string& nodeName) const {
    if (!boundTarget_ || nodeName.empty())
        return boundTarget_;
    Node* node = boundTarget_->findNodeByName(nodeName);
    return node ? node : boundTarget_;
}

// The first animation with the name wins. An unknown name is reported and leaves the current range
// as it was.
void ActionTimeline::play(const std::string& animationName, bool loop) {
    for (const AnimationInfo& info : data_->animations) {
        if (info.name == animationName) {
            startRange(info.startIndex, info.endIndex, info.startIndex, loop, animationName);
            return;
        }
    }
    StrictContent::reportMissing("animation", data_->file, animationName);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame) {
    gotoFrameAndPlay(startFrame, true);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // A start beyond the last frame gives a one-frame range: start 50 with lastFrame 40 plays
    // 50..50.
    gotoFrameAndPlay(startFrame, std::max(startFrame, data_->lastFrame), startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    gotoFrameAndPlay(startFrame, endFrame, startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    startRange(startFrame, endFrame, currentFrame, loop, "");
}

// The play() and gotoFrameAndPlay() variants end here. Bad limits are repaired: start 10, end 5,
// current 20 becomes 10..10 at frame 10. The pose is applied at once, while the events and end
// callbacks of that first frame wait for the next advance(), marked by startPending_.
void ActionTimeline::startRange(int startFrame, int endFrame, int currentFrame, bool loop,
                                const std::string& animationName) {
    startFrame_ = std::max(0, startFrame);
    endFrame_ = std::max(startFrame_, endFrame);
    currentFrame_ = std::clamp(currentFrame, startFrame_, endFrame_);
    loop_ = loop;
    playing_ = true;
    startPending_ = true;
    frameCarry_ = 0;
    animationName_ = animationName;
    ++rangeSerial_;
    applyFrame(currentFrame_);
}

// Shows a frame without firing its events. The frame is not limited to the current range; if a
// looping range is resumed from beyond endFrame_, the next step wraps to startFrame_.
void ActionTimeline::gotoFrameAndPause(int frame) {
    currentFrame_ = std::max(0, frame);
    playing_ = false;
    startPending_ = false;
    frameCarry_ = 0;
    ++rangeSerial_;
    applyFrame(currentFrame_);
}

void ActionTimeline::pause() {
    playing_ = false;
    ++rangeSerial_;
}

// A pending start is exempt from the check below: a one-frame range paused before its first
// advance() already stands on its end, yet has not fired its callbacks.
void ActionTimeline::resume() {
    // A range that already ended stays ended.
    if (!loop_ && currentFrame_ >= endFrame_ && !startPending_)
        return;
    playing_ = true;
    ++rangeSerial_;
}

void ActionTimeline::setFrameEventCallFunc(FrameEventCallback callback) {
    frameEventCallback_ = std::move(callback);
}

void ActionTimeline::clearFrameEventCallFunc() {
    frameEventCallback_ = nullptr;
}

void ActionTimeline::setLastFrameCallFunc(Callback callback) {
    lastFrameCallback_ = std::move(callback);
}

void ActionTimeline::clearLastFrameCallFunc() {
    lastFrameCallback_ = nullptr;
}

// Keeps one callback per name, so setting it again replaces the earlier one. The name is not
// checked against the timeline.
void ActionTimeline::setAnimationEndCallFunc(const std::string& animationName, Callback callback) {
    animationEndCallbacks_[animationName] = std::move(callback);
}

void ActionTimeline::removeAnimationEndCallFunc(const std::string& animationName) {
    animationEndCallbacks_.erase(animationName);
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& animationName) const {
    for (const AnimationInfo& info : data_->animations) {
        if (info.name == animationName)
            return true;
    }
    return false;
}

// An unknown name gives a default AnimationInfo; IsAnimationInfoExists() tells the two cases
// apart.
AnimationInfo ActionTimeline::getAnimationInfo(const std::string& animationName) const {
    for (const AnimationInfo& info : data_->animations) {
        if (info.name == animationName)
            return info;
    }
    return AnimationInfo();
}

std::vector<AnimationInfo> ActionTimeline::getAnimationInfos() const {
    return data_->animations;
}

// Moves one whole frame at a time, so a long delta still applies and fires the frames in between:
// 0.05 s at 60 fps and speed 1 makes three steps. The rest stays in frameCarry_; at speed 0.5 a
// 1/60 s tick adds 0.5, so every second tick steps.
double ActionTimeline::advance(double seconds) {
    if (!playing_)
        return 0;
    // A callback may remove the node and with it this action.
    RefPtr<ActionTimeline> self(this);
    if (startPending_) {
        startPending_ = false;
        // A one-frame range that does not loop ends right here: landOn() returns true but has
        // cleared playing_.
        if (!landOn(currentFrame_) || !playing_)
            return 0;
    }
    // A negative speed counts as 0; the timeline never runs backwards.
    frameCarry_ += seconds * data_->framesPerSecond * std::max(0.f, timeSpeed_);
    while (playing_ && frameCarry_ >= 1 - FRAME_EPSILON) {
        frameCarry_ -= 1;
        // Wrapping takes a step of its own, so the end frame is shown as long as the others:
        // looping 0..9 takes 10 frames.
        if (currentFrame_ >= endFrame_) {
            currentFrame_ = startFrame_;
        } else {
            ++currentFrame_;
        }
        // Applied before landOn(), so that callbacks see the nodes in this frame's pose.
        applyFrame(currentFrame_);
        if (!landOn(currentFrame_))
            return 0;
    }
    frameCarry_ = std::max(frameCarry_, -FRAME_EPSILON);
    return 0;
}

// Fires the events of a frame and, on the range's last frame, the end callbacks. Each call that
// changes the range or play state raises rangeSerial_; a difference after a callback means the
// state now belongs to that callback, and false tells advance() to drop the rest of its step.
bool ActionTimeline::landOn(int frame) {
    const unsigned serial = rangeSerial_;
    for (const TimelineEventKey& event : data_->events) {
        if (event.frame < frame)
            continue;
        // Events are sorted by frame, so none further on can match.
        if (event.frame > frame)
            break;
        if (!frameEventCallback_)
            continue;
        // Copied: the callback may replace itself.
        FrameEventCallback callback = frameEventCallback_;
        // Lives on the stack, so the pointer handed to the callback is valid only during the call.
        EventFrame eventFrame(frame, eventNode(event.nodeName), event.name);
        callback(&eventFrame);
        if (serial != rangeSerial_)
            return false;
    }
    if (frame != endFrame_)
        return true;
    // Stopped before the callbacks, so that they can start the next range.
    if (!loop_)
        playing_ = false;
    if (lastFrameCallback_) {
        Callback callback = lastFrameCallback_;
        callback();
        if (serial != rangeSerial_)
            return false;
    }
    // Empty for ranges started by frame numbers; those reach only lastFrameCallback_.
    if (!animationName_.empty()) {
        auto it = animationEndCallbacks_.find(animationName_);
        if (it != animationEndCallbacks_.end() && it->second) {
            Callback callback = it->second;
            callback();
            if (serial != rangeSerial_)
                return false;
        }
    }
    return true;
}

// Computes the pose from the keys alone, not from the nodes' present values, so it can jump to any
// frame in either direction. It relies on every track having at least one key, which readTrack()
// ensures.
void ActionTimeline::applyFrame(int frame) {
    for (Binding& binding : bindings_) {
        const std::vector<TimelineKey>& keys = binding.track->keys;
        // The last key at or before the frame (the first key before it begins); keys are
        // sorted by frame.
        size_t index = binding.lastKey < keys.size() && keys[binding.lastKey].frame <= frame
                           ? binding.lastKey
                           : 0;
        while (index + 1 < keys.size() && keys[index + 1].frame <= frame)
            ++index;
        binding.lastKey = index;
        const TimelineKey& from = keys[index];
        float values[3] = {from.values[0], from.values[1], from.values[2]};
        // Before the first key `frame > from.frame` fails, and after the last there is no next
        // key; in both cases the nearest key's value is held.
        if (index + 1 < keys.size() && frame > from.frame && from.ease != TimelineEase::STEP) {
            const TimelineKey& to = keys[index + 1];
            // The next key lies beyond `frame`, so the divisor is at least 1 even when keys share
            // a frame. Keys at 10 (x = 0) and 20 (x = 100) give t = 0.5 at frame 15; QUAD_IN makes
            // that 0.25, so x = 25.
            float t = static_cast<float>(frame - from.frame) / (to.frame - from.frame);
            float eased = from.ease == TimelineEase::LINEAR ? t : applyTimelineEase(from.ease, t);
            for (int i = 0; i < 3; ++i)
                values[i] = from.values[i] + (to.values[i] - from.values[i]) * eased;
        }
        Node* node = binding.node;
        switch (binding.track->property) {
            case TimelineProperty::POSITION:
                node->setPosition(Vec2(values[0], values[1]));
                break;
            case TimelineProperty::SCALE:
                node->setScaleX(values[0]);
                node->setScaleY(values[1]);
                break;
            case TimelineProperty::ROTATION:
                node->setRotation(values[0]);
                break;
            case TimelineProperty::OPACITY:
                node->setOpacity(toByte(values[0]));
                break;
            case TimelineProperty::COLOR:
                node->setColor(Color3B(toByte(values[0]), toByte(values[1]), toByte(values[2])));
                break;
            case TimelineProperty::ANCHOR:
                node->setAnchorPoint(Vec2(values[0], values[1]));
                break;
            case TimelineProperty::VISIBLE:
                node->setVisible(values[0] > 0.5f);
                break;
            case TimelineProperty::IMAGE:
            case TimelineProperty::ZORDER:
                // Applied only when the key changes: reloading a picture or re-setting a
                // z-order (which reorders equals) every frame would be wrong.
                if (binding.lastStepKey == static_cast<int>(index))
                    break;
                binding.lastStepKey = static_cast<int>(index);
                if (binding.track->property == TimelineProperty::IMAGE) {
                    setNodePicture(node, from.text);
                } else if (node->getLocalZOrder() != static_cast<int>(values[0])) {
                    node->setLocalZOrder(static_cast<int>(values[0]));
                }
                break;
        }
    }
}

}  // namespace engine
