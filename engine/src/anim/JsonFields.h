// Tolerant reads of the fields of the animation files: a missing or mistyped field gives
// the caller's default, so a damaged file degrades instead of failing.
#pragma once

#include <rapidjson/document.h>

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine::json_fields {

// The fallback when the field is missing, not a number or not finite.
inline float numberOr(const rapidjson::Value& object, const char* key, float fallback) {
    if (!object.IsObject())
        return fallback;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsNumber())
        return fallback;
    double value = member->value.GetDouble();
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

// Empty when the field is missing or not a string.
inline std::string stringOr(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return std::string();
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::string();
    return member->value.GetString();
}

// The entry's "duration" in seconds; a negative one is logged as `fileKind "path":
// entryKind "name"` and read as 0, so a bad value cannot run a clip backwards.
inline float durationSecondsOf(const rapidjson::Value& entry, const char* fileKind,
                               const std::string& path, const char* entryKind,
                               const std::string& name) {
    float durationSeconds = numberOr(entry, "duration", 0);
    if (durationSeconds < 0) {
        log("%s \"%s\": %s \"%s\" has a negative duration, taken as 0", fileKind, path.c_str(),
            entryKind, name.c_str());
        durationSeconds = 0;
    }
    return durationSeconds;
}

}  // namespace engine::json_fields
