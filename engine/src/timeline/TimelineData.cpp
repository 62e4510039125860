// Reads the "timeline" object of a layout file into tracks, animations and events.
#include "timeline/TimelineData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

// Turns a layout's timeline JSON into the TimelineData that playback reads. parse() takes the
// frame rate, animations, tracks and events in turn; a damaged entry is dropped without losing the
// rest, and the result is never null. readTrack() matches a track's members against the property
// table, whose component count tells readKeyValue() what shape a value must have. Reading also
// raises lastFrame and sorts keys and events by frame, which the playback searches depend on.
// applyTimelineEase() is called later, during playback, to bend the progress between two keys.
struct PropertyName {
    const char* name;
    TimelineProperty property;
    int components;  // numbers per value; 0 = a picture path
};

// The names are the member names looked up in a track object. Their order here is also the order
// in which one node's tracks are stored and therefore applied.
const PropertyName PROPERTY_NAMES[] = {
    {"position", TimelineProperty::POSITION, 2}, {"scale", TimelineProperty::SCALE, 2},
    {"rotation", TimelineProperty::ROTATION, 1}, {"opacity", TimelineProperty::OPACITY, 1},
    {"color", TimelineProperty::COLOR, 3},       {"visible", TimelineProperty::VISIBLE, 1},
    {"image", TimelineProperty::IMAGE, 0},       {"zOrder", TimelineProperty::ZORDER, 1},
    {"anchor", TimelineProperty::ANCHOR, 2},
};

struct EaseName {
    const char* name;
    TimelineEase ease;
};

// Matched exactly, including case, against a key's "ease" string.
const EaseName EASE_NAMES[] = {
    {"linear", TimelineEase::LINEAR},         {"step", TimelineEase::STEP},
    {"quadIn", TimelineEase::QUAD_IN},        {"quadOut", TimelineEase::QUAD_OUT},
    {"quadInOut", TimelineEase::QUAD_IN_OUT}, {"sineIn", TimelineEase::SINE_IN},
    {"sineOut", TimelineEase::SINE_OUT},      {"sineInOut", TimelineEase::SINE_IN_OUT},
    {"backIn", TimelineEase::BACK_IN},        {"backOut", TimelineEase::BACK_OUT},
};

// The member `key` of an object when it is there, else null.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    // RapidJSON's FindMember() may only be called on an object, so anything else counts as having
    // no such member.
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The string member `key`, else null.
const char* stringMember(const rapidjson::Value& object, const char* key) {
    // The returned text belongs to the JSON document; callers copy it into a std::string to keep
    // it.
    const rapidjson::Value* value = member(object, key);
    return value && value->IsString() ? value->GetString() : nullptr;
}

// `object` must already be known to be an object, as FindMember() is called unchecked; callers
// make sure by looking up another member through member() or stringMember() first. Fractions are
// rounded: 12.6 reads as 13.
int readInt(const rapidjson::Value& object, const char* key, int fallback) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber())
        return fallback;
    return static_cast<int>(std::lround(it->value.GetDouble()));
}

// Reads one key's value: a number, an array of numbers, a bool or a path.
bool readKeyValue(const rapidjson::Value& value, const PropertyName& property, TimelineKey& key) {
    if (property.components == 0) {
        if (!value.IsString())
            return false;
        key.text = value.GetString();
        return true;
    }
    if (value.IsBool()) {
        key.values[0] = value.GetBool() ? 1.f : 0.f;
        return true;
    }
    if (value.IsNumber()) {
        // A single number scales both axes.
        for (int i = 0; i < property.components; ++i)
            key.values[i] = value.GetFloat();
        return true;
    }
    // The list length must match exactly: a position takes two numbers, a color three. On a false
    // return `key` may be partly filled, so the caller has to discard it.
    if (!value.IsArray() || static_cast<int>(value.Size()) != property.components)
        return false;
    for (int i = 0; i < property.components; ++i) {
        if (!value[i].IsNumber())
            return false;
        key.values[i] = value[i].GetFloat();
    }
    return true;
}

// One JSON track can animate several properties of its node; each property found becomes a
// TimelineTrack of its own. `track` must be an object, which parse() checks before calling.
void readTrack(const rapidjson::Value& track, const std::string& file, TimelineData& data) {
    auto nodeIt = track.FindMember("node");
    if (nodeIt == track.MemberEnd() || !nodeIt->value.IsString()) {
        log("LayoutLoader: %s: a timeline track without \"node\" is skipped", file.c_str());
        return;
    }
    std::string nodeName = nodeIt->value.GetString();
    for (const PropertyName& property : PROPERTY_NAMES) {
        auto keysIt = track.FindMember(property.name);
        if (keysIt == track.MemberEnd())
            continue;
        if (!keysIt->value.IsArray()) {
            log("LayoutLoader: %s: track \"%s\" %s is not a list of keys", file.c_str(),
                nodeName.c_str(), property.name);
            continue;
        }
        TimelineTrack out;
        out.nodeName = nodeName;
        out.property = property.property;
        for (const rapidjson::Value& keyValue : keysIt->value.GetArray()) {
            TimelineKey key;
            const rapidjson::Value* value = member(keyValue, "value");
            if (!value || !readKeyValue(*value, property, key)) {
                log("LayoutLoader: %s: track \"%s\" %s has a damaged key (skipped)", file.c_str(),
                    nodeName.c_str(), property.name);
                // Skipped before its frame is read, so a damaged key does not lengthen the
                // timeline.
                continue;
            }
            key.frame = std::max(0, readInt(keyValue, "frame", 0));
            // Visibility, pictures and z-orders jump from key to key.
            if (property.property == TimelineProperty::VISIBLE ||
                property.property == TimelineProperty::IMAGE ||
                property.property == TimelineProperty::ZORDER) {
                key.ease = TimelineEase::STEP;
            }
            // Read after the default above, so an ease named in the file replaces it. An unknown
            // name leaves the key's ease untouched.
            if (const char* easeName = stringMember(keyValue, "ease")) {
                bool known = false;
                for (const EaseName& ease : EASE_NAMES) {
                    if (std::strcmp(ease.name, easeName) == 0) {
                        key.ease = ease.ease;
                        known = true;
                    }
                }
                if (!known) {
                    log("LayoutLoader: %s: unknown ease \"%s\" (linear used)", file.c_str(),
                        easeName);
                }
            }
            data.lastFrame = std::max(data.lastFrame, key.frame);
            out.keys.push_back(std::move(key));
        }
        // Stable, because keys on the same frame keep their file order and applyFrame() uses the
        // last of them. Two position keys on frame 10, x = 5 then x = 50, move towards 5 and jump
        // to 50 on frame 10.
        std::stable_sort(
            out.keys.begin(), out.keys.end(),
            [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
        // A track without keys is dropped, because applyFrame() reads keys[0] without checking.
        if (!out.keys.empty())
            data.tracks.push_back(std::move(out));
    }
}

}  // namespace

std::shared_ptr<const TimelineData> TimelineData::parse(const rapidjson::Value* timeline,
                                                        const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    // A layout without a timeline gets empty data with the default rate, so callers need no null
    // check.
    if (!timeline)
        return data;
    if (!timeline->IsObject()) {
        log("LayoutLoader: %s: \"timeline\" is not an object (ignored)", file.c_str());
        return data;
    }
    auto fpsIt = timeline->FindMember("fps");
    if (fpsIt != timeline->MemberEnd()) {
        // Zero or less is refused; the default of 60 then stays in place.
        if (fpsIt->value.IsNumber() && fpsIt->value.GetDouble() > 0) {
            data->framesPerSecond = fpsIt->value.GetFloat();
        } else {
            log("LayoutLoader: %s: bad timeline fps (60 used)", file.c_str());
        }
    }
    auto animationsIt = timeline->FindMember("animations");
    if (animationsIt != timeline->MemberEnd() && animationsIt->value.IsArray()) {
        for (const rapidjson::Value& animation : animationsIt->value.GetArray()) {
            const char* name = stringMember(animation, "name");
            if (!name) {
                log("LayoutLoader: %s: an animation without a name is skipped", file.c_str());
                continue;
            }
            AnimationInfo info;
            info.name = name;
            info.startIndex = std::max(0, readInt(animation, "start", 0));
            // The end is never before the start: start 30 with end 10 becomes 30..30, and a
            // missing end also gives a one-frame animation.
            info.endIndex = std::max(info.startIndex, readInt(animation, "end", info.startIndex));
            data->lastFrame = std::max(data->lastFrame, info.endIndex);
            data->animations.push_back(std::move(info));
        }
    }
    auto tracksIt = timeline->FindMember("tracks");
    if (tracksIt != timeline->MemberEnd() && tracksIt->value.IsArray()) {
        for (const rapidjson::Value& track : tracksIt->value.GetArray()) {
            if (track.IsObject())
                readTrack(track, file, *data);
        }
    }
    auto eventsIt = timeline->FindMember("events");
    if (eventsIt != timeline->MemberEnd() && eventsIt->value.IsArray()) {
        for (const rapidjson::Value& event : eventsIt->value.GetArray()) {
            const char* name = stringMember(event, "name");
            if (!name) {
                log("LayoutLoader: %s: a frame event without a name is skipped", file.c_str());
                continue;
            }
            TimelineEventKey key;
            key.frame = std::max(0, readInt(event, "frame", 0));
            key.name = name;
            if (const char* node = stringMember(event, "node"))
                key.nodeName = node;
            // An event after the last key still counts towards the length, so playing to lastFrame
            // reaches it.
            data->lastFrame = std::max(data->lastFrame, key.frame);
            data->events.push_back(std::move(key));
        }
        // landOn() stops at the first event beyond its frame, so the order is required; the stable
        // sort makes events on one frame fire in file order.
        std::stable_sort(
            data->events.begin(), data->events.end(),
            [](const TimelineEventKey& a, const TimelineEventKey& b) { return a.frame < b.frame; });
    }
    return data;
}

// The curves meet 0 at t = 0 and 1 at t = 1, except STEP, which stays 0. BACK_IN and BACK_OUT
// leave that span in between, so users of the result must cope with values outside it: BACK_IN at
// 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float applyTimelineEase(TimelineEase ease, float t) {
    constexpr float PI = 3.14159265358979f;
    constexpr float BACK = 1.70158f;
    switch (ease) {
        case TimelineEase::LINEAR:
            return t;
        case TimelineEase::STEP:
            return 0;
        case TimelineEase::QUAD_IN:
            return t * t;
        case TimelineEase::QUAD_OUT:
            return t * (2 - t);
        case TimelineEase::QUAD_IN_OUT:
            // The halves join at 0.5: both formulas give 0.5 there. At t = 0.75 the second gives
            // -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case TimelineEase::SINE_IN:
            return 1 - std::cos(t * PI / 2);
        case TimelineEase::SINE_OUT:
            return std::sin(t * PI / 2);
        case TimelineEase::SINE_IN_OUT:
            return -0.5f * (std::cos(PI * t) - 1);
        case TimelineEase::BACK_IN:
            return t * t * ((BACK + 1) * t - BACK);
        case TimelineEase::BACK_OUT: {
            float u = t - 1;
            // BACK_IN mirrored, with u running from -1 to 0; at t = 0.5 the result is about 1.088.
            return u * u * ((BACK + 1) * u + BACK) + 1;
        }
    }
    return t;
}

}  // namespace engine
