// Reads skeleton JSON into SkeletonData: a tolerant reader that skips, with one log line,
// every part a damaged file gets wrong and keeps the rest.
#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <set>
#include <string>

#include "engine/SkeletonData.h"

namespace engine {

class SkeletonReader {
  public:
    SkeletonReader(SkeletonData& data, const std::string& path) : data_(data), path_(path) {}
    // False with `error` set when the document is not a skeleton at all.
    bool read(const rapidjson::Document& document, std::string& error);

  private:
    void readBones(const rapidjson::Value& list);
    void readSlots(const rapidjson::Value& list);
    void readSkins(const rapidjson::Value& list);
    bool readAnimation(const rapidjson::Value& entry, SkeletonData::Animation& animation);
    void readBoneTimelines(const rapidjson::Value& bones, SkeletonData::Animation& animation);
    void readSlotTimelines(const rapidjson::Value& slots, SkeletonData::Animation& animation);
    void readDrawOrder(const rapidjson::Value& keys, SkeletonData::Animation& animation);
    // The keys of a number timeline: `names` (1 or 2 fields, or "color") read into value[].
    std::vector<SkeletonData::CurveKey> readCurveKeys(const rapidjson::Value& keys,
                                                      const char* first, const char* second,
                                                      float fallback, float duration);
    int attachmentId(const std::string& name);
    // Logs a name an animation uses that the skeleton lacks, once per name.
    void unknown(const char* kind, const std::string& name);

    SkeletonData& data_;
    const std::string& path_;
    std::set<std::string> reported_;
};

}  // namespace engine
