// The timeline of a layout file as an action: run it on a node of the loaded tree and it
// drives that node's subtree by node names; named animations, frame events, callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/EventFrame.h"
#include "engine/Frame.h"
#include "engine/Ref.h"

namespace engine {

struct TimelineData;

// A named frame range of a timeline.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Made by LayoutLoader::createTimeline. Frames advance by dt x frame rate x speed with the
// fraction carried over; every frame of a range is shown for one frame interval, so one
// pass of start..end lasts (end - start + 1) frames. On each frame the playhead lands on,
// that frame's events fire in file order, then, on the range's end frame, the last-frame
// callback, then the end callback of the named animation. An event on the start frame
// fires with the first step after play(). The action never finishes by itself.
class ActionTimeline : public Action {
  public:
    using FrameEventCallback = std::function<void(Frame*)>;
    using Callback = std::function<void()>;

    // An empty timeline (no frames); the loader gives it its data.
    static ActionTimeline* create();
    ActionTimeline();
    ~ActionTimeline() override;
    bool init() { return true; }
    void setData(std::shared_ptr<const TimelineData> data);
    // The layout file the timeline was read from.
    const std::string& getFile() const;

    // Plays the named range; an unknown name is reported to StrictContent and ignored.
    void play(const std::string& animationName, bool loop);
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays start..end starting from `currentFrame` inside it.
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows the frame at once on the bound nodes and holds it.
    void gotoFrameAndPause(int frame);
    // Holds the current frame (the timeline's "stop"); resume() carries on from it.
    void pause();
    void resume();
    // False once a non-looping range reached its end frame, and while paused.
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    void setTimeSpeed(float speed) { timeSpeed_ = speed; }
    float getTimeSpeed() const { return timeSpeed_; }
    float getFrameRate() const;
    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    // The last frame any key, event or animation of the file uses.
    int getDuration() const;

    // Called for every frame event the playhead lands on; the frame is an EventFrame.
    void setFrameEventCallFunc(FrameEventCallback callback);
    void clearFrameEventCallFunc();
    // Called every time the playhead reaches the end frame of the current range (every
    // pass when looping).
    void setLastFrameCallFunc(Callback callback);
    void clearLastFrameCallFunc();
    // Called when the named animation, played by name, reaches its end frame.
    void setAnimationEndCallFunc(const std::string& animationName, Callback callback);
    void removeAnimationEndCallFunc(const std::string& animationName);

    bool IsAnimationInfoExists(const std::string& animationName) const;
    bool isAnimationInfoExists(const std::string& animationName) const {
        return IsAnimationInfoExists(animationName);
    }
    // The named range; an empty info when there is none.
    AnimationInfo getAnimationInfo(const std::string& animationName) const;
    std::vector<AnimationInfo> getAnimationInfos() const;

    // --- Action ----------------------------------------------------------------------------
    ActionTimeline* clone() const override;
    // Binds the tracks to the nodes of the target's subtree by name (the target first,
    // then depth-first) and shows the current frame.
    void startWithTarget(Node* target) override;
    // Detaches from the node (what removing the action does); the timeline stops playing.
    void stop() override;
    double advance(double seconds) override;
    bool isDone() const override { return false; }

  private:
    struct Binding;

    void bind();
    void startRange(int startFrame, int endFrame, int currentFrame, bool loop,
                    const std::string& animationName);
    // Puts every bound node in the state of `frame`.
    void applyFrame(int frame);
    // Fires the events of `frame`, then the end callbacks when it is the end frame; returns
    // false when a callback started another range or stopped the timeline.
    bool landOn(int frame);
    Node* eventNode(const std::string& nodeName) const;

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;
    Node* boundTarget_ = nullptr;

    bool playing_ = false;
    bool loop_ = false;
    bool startPending_ = false;  // the start frame's events wait for the next step
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    double frameCarry_ = 0;
    float timeSpeed_ = 1;
    std::string animationName_;
    unsigned rangeSerial_ = 0;  // bumped by every play/goto/pause

    FrameEventCallback frameEventCallback_;
    Callback lastFrameCallback_;
    std::map<std::string, Callback> animationEndCallbacks_;
};

}  // namespace engine
