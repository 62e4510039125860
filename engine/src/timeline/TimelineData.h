// The parsed timeline of a layout file: named animations, keyframe tracks per node and
// frame events. Shared read-only by every timeline action made from the same file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/ActionTimeline.h"

namespace engine {

enum class TimelineProperty {
    POSITION,
    SCALE,
    ROTATION,
    OPACITY,
    COLOR,
    VISIBLE,
    IMAGE,
    ZORDER,
    ANCHOR,
};

// The curve of the segment that starts at a key.
enum class TimelineEase {
    LINEAR,
    STEP,  // hold the key's value until the next key
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    BACK_IN,
    BACK_OUT,
};

struct TimelineKey {
    int frame = 0;
    float values[3] = {0, 0, 0};
    std::string text;  // picture path of image keys
    TimelineEase ease = TimelineEase::LINEAR;
};

struct TimelineTrack {
    std::string nodeName;
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKey> keys;  // ascending frames
};

struct TimelineEventKey {
    int frame = 0;
    std::string name;
    std::string nodeName;  // "" = the node the timeline runs on
};

struct TimelineData {
    std::string file;
    float framesPerSecond = 60;
    int lastFrame = 0;  // the highest frame any key, event or animation uses
    std::vector<AnimationInfo> animations;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEventKey> events;  // ascending frames, file order among equals

    // Reads the "timeline" object of a layout file; problems are logged and skipped.
    static std::shared_ptr<const TimelineData> parse(const rapidjson::Value* timeline,
                                                     const std::string& file);
};

// The eased progress 0..1 of a segment at linear progress t in 0..1.
float applyTimelineEase(TimelineEase ease, float t);

}  // namespace engine
