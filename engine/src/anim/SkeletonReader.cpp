// Skeleton JSON: bones (parents first), slots in draw order, skins of region attachments,
// animations with bone, slot and draw-order timelines and keyed events.
#include "anim/SkeletonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "anim/JsonFields.h"
#include "anim/PoseMath.h"
#include "engine/Log.h"

namespace engine {

namespace {

using json_fields::numberOr;
using json_fields::stringOr;

// A damaged file must not make a figure that costs more than a frame to pose.
constexpr size_t SKELETON_MAX_BONES = 1000;
// Checked before each push, so the list holds at most this many slots and the entries after that
// are dropped.
constexpr size_t SKELETON_MAX_SLOTS = 1000;
// Counted per timeline, not per animation: one bone may carry 10000 rotate keys and 10000 scale
// keys.
constexpr size_t SKELETON_MAX_KEYS = 10000;

// Reads one 0-255 colour channel. Anything but a number counts as full, 255. The range is checked
// before the cast because converting an out-of-range double to uint8_t is undefined; the negated
// test also sends NaN to 0. Fractions are cut off, so 127.9 gives 127.
uint8_t channel(const rapidjson::Value& value) {
    if (!value.IsNumber())
        return 255;
    double v = value.GetDouble();
    if (!(v >= 0))
        return 0;
    return v >= 255 ? 255 : static_cast<uint8_t>(v);
}

// "rrggbbaa" or "rrggbb" hex; false for anything else.
bool readTint(const rapidjson::Value& value, SkeletonData::Tint& tint) {
    if (!value.IsString())
        return false;
    std::string text = value.GetString();
    if (text.size() != 6 && text.size() != 8)
        return false;
    // Needed before strtol, which would also take a sign or leading spaces: "+f" would otherwise
    // pass as 15.
    if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // Alpha starts at 1 because the six-digit form never writes c[3]: "ff8000" gives 1, 128/255
    // (about 0.502), 0 and alpha 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        c[i] = static_cast<float>(std::strtol(text.substr(i * 2, 2).c_str(), nullptr, 16)) / 255;
    }
    // Written only once every check has passed, so after a false return the caller's tint still
    // has the value it had before.
    tint = SkeletonData::Tint{c[0], c[1], c[2], c[3]};
    return true;
}

// Null when the object lacks the key or is not an object at all; the type check comes first
// because FindMember may only be called on an object. The pointer leads into the document, so it
// is good only as long as the document lives. A JSON null is still found, so callers test the type
// themselves.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Changes the key only for "stepped" or an array of four finite numbers. With a missing or
// malformed curve the key keeps the curve it was constructed with.
void readCurve(const rapidjson::Value& key, SkeletonData::CurveKey& out) {
    const rapidjson::Value* curve = member(key, "curve");
    if (!curve)
        return;
    if (curve->IsString() && std::string(curve->GetString()) == "stepped") {
        out.curve = SkeletonData::Curve::STEPPED;
    } else if (curve->IsArray() && curve->Size() == 4) {
        // Collected here first, so a bad fourth number returns without leaving half a Bezier in
        // the key.
        float n[4];
        for (unsigned i = 0; i < 4; ++i) {
            const rapidjson::Value& v = (*curve)[i];
            if (!v.IsNumber() || !std::isfinite(v.GetDouble()))
                return;
            n[i] = static_cast<float>(v.GetDouble());
        }
        out.curve = SkeletonData::Curve::BEZIER;
        // Only the x of each control point is held to 0..1, which keeps a cubic curve running from
        // 0 to 1 from turning back along x. The y values stay as read, so a curve may overshoot
        // its end values.
        out.cx1 = std::clamp(n[0], 0.0f, 1.0f);
        out.cy1 = n[1];
        out.cx2 = std::clamp(n[2], 0.0f, 1.0f);
        out.cy2 = n[3];
    }
}

// An animation's named events, by time (file order among equal times), each time held
// inside the animation.
std::vector<SkeletonData::Event> readEvents(const rapidjson::Value& animation,
                                            float durationSeconds) {
    std::vector<SkeletonData::Event> result;
    const rapidjson::Value* events = member(animation, "events");
    if (!events || !events->IsArray())
        return result;
    for (const rapidjson::Value& e : events->GetArray()) {
        SkeletonData::Event event;
        event.name = stringOr(e, "name");
        if (event.name.empty())
            continue;
        // std::clamp needs its bounds in order, so durationSeconds must not be negative. In a 2
        // second animation an event at 3 moves to 2.
        event.timeSeconds = std::clamp(numberOr(e, "time", 0), 0.0f, durationSeconds);
        // An "int" beyond the int range (a damaged file) reads as 0: converting it
        // would be undefined.
        double intValue = numberOr(e, "int", 0);
        // Both bounds are exclusive: -2147483648 still passes, 2147483648 does not. NaN fails the
        // comparisons and gives 0 too.
        event.intValue =
            intValue > -2147483649.0 && intValue < 2147483648.0 ? static_cast<int>(intValue) : 0;
        event.floatValue = numberOr(e, "float", 0);
        event.stringValue = stringOr(e, "string");
        result.push_back(event);
    }
    // Clamping can put several late events on the same end time, so ties do occur and an unstable
    // sort could swap them.
    std::stable_sort(result.begin(), result.end(),
                     [](const SkeletonData::Event& a, const SkeletonData::Event& b) {
                         return a.timeSeconds < b.timeSeconds;
                     });
    return result;
}

// Works for any key type with a `time` field. Keys may stand in any order in the file, and those
// of equal time, including several clamped to the end, keep their file order.
template <typename Key>
void sortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void SkeletonReader::unknown(const char* kind, const std::string& name) {
    // insert() reports through `second` whether the entry is new, which limits the log to one line
    // per pair for the whole read, even if forty animations key the same lost bone. The kind is
    // part of the entry, so a bone and a slot of the same name are each reported.
    if (reported_.insert(std::string(kind) + "\n" + name).second) {
        log("skeleton \"%s\": animations key the %s \"%s\" it does not have, skipped",
            path_.c_str(), kind, name.c_str());
    }
}

// Turns a name into a small number shared by slots, skins and animations. The id is the name's
// index in attachmentNames_, so the vector and the map must grow together: the first new name gets
// 0, the next 1, and a repeated name its old id. A name gets an id even if no skin ever supplies
// an attachment for it.
int SkeletonReader::attachmentId(const std::string& name) {
    auto found = data_.attachmentIds_.find(name);
    if (found != data_.attachmentIds_.end())
        return found->second;
    int id = static_cast<int>(data_.attachmentNames_.size());
    data_.attachmentNames_.push_back(name);
    data_.attachmentIds_[name] = id;
    return id;
}

// Appends bones in file order; a bone's position in the list is the index that slots, children and
// timelines store. A parent is looked up among the bones already added, so a stored parent index
// is lower than the bone's own.
void SkeletonReader::readBones(const rapidjson::Value& list) {
    for (const rapidjson::Value& entry : list.GetArray()) {
        if (!entry.IsObject())
            continue;
        SkeletonData::Bone bone;
        bone.name = stringOr(entry, "name");
        // Names are the only link from slots, children and animations to a bone, so each must be
        // present and unique. The first bone of a name wins.
        if (bone.name.empty() || data_.findBone(bone.name) >= 0) {
            log("skeleton \"%s\": a bone without a name or of a name already used is skipped",
                path_.c_str());
            continue;
        }
        if (data_.bones_.size() >= SKELETON_MAX_BONES) {
            log("skeleton \"%s\": more than %zu bones, the rest are skipped", path_.c_str(),
                SKELETON_MAX_BONES);
            break;
        }
        std::string parent = stringOr(entry, "parent");
        if (!parent.empty()) {
            bone.parent = data_.findBone(parent);
            // The bone is kept with a negative parent instead of being dropped, so the slots and
            // children that name it still find it.
            if (bone.parent < 0) {
                log("skeleton \"%s\": bone \"%s\" names the parent \"%s\" before it is "
                    "defined, it hangs from the skeleton",
                    path_.c_str(), bone.name.c_str(), parent.c_str());
            }
        }
        bone.x = numberOr(entry, "x", 0);
        bone.y = numberOr(entry, "y", 0);
        bone.rotation = numberOr(entry, "rotation", 0);
        // A missing scale must read as 1; 0 would collapse the bone and what hangs from it.
        bone.scaleX = numberOr(entry, "scaleX", 1);
        bone.scaleY = numberOr(entry, "scaleY", 1);
        bone.length = numberOr(entry, "length", 0);
        data_.bones_.push_back(bone);
    }
}

// Needs the bones in place, since each slot is tied to a bone index here. The position in the list
// is both the slot's index and its place in the setup draw order.
void SkeletonReader::readSlots(const rapidjson::Value& list) {
    for (const rapidjson::Value& entry : list.GetArray()) {
        if (!entry.IsObject())
            continue;
        SkeletonData::Slot slot;
        slot.name = stringOr(entry, "name");
        slot.bone = data_.findBone(stringOr(entry, "bone"));
        if (slot.name.empty() || slot.bone < 0 || data_.findSlot(slot.name) >= 0) {
            log("skeleton \"%s\": slot \"%s\" has no name, no known bone or a name already "
                "used, skipped",
                path_.c_str(), slot.name.c_str());
            continue;
        }
        if (data_.slots_.size() >= SKELETON_MAX_SLOTS) {
            log("skeleton \"%s\": more than %zu slots, the rest are skipped", path_.c_str(),
                SKELETON_MAX_SLOTS);
            break;
        }
        // The id is handed out before the skins are read; a skin entry of the same name later gets
        // the same id, which is how the two meet.
        std::string attachment = stringOr(entry, "attachment");
        if (!attachment.empty())
            slot.attachment = attachmentId(attachment);
        // A bad colour costs only the colour: readTint leaves slot.color alone and the slot is
        // still added.
        if (const rapidjson::Value* color = member(entry, "color")) {
            if (!readTint(*color, slot.color))
                log("skeleton \"%s\": slot \"%s\" has a colour that is not \"rrggbbaa\"",
                    path_.c_str(), slot.name.c_str());
        }
        data_.slots_.push_back(slot);
    }
}

// Needs the slots in place, since attachments are filed under slot indices. Skins without a name
// or with one already taken are passed over without a log line.
void SkeletonReader::readSkins(const rapidjson::Value& list) {
    for (const rapidjson::Value& entry : list.GetArray()) {
        SkeletonData::Skin skin;
        skin.name = stringOr(entry, "name");
        if (skin.name.empty() || data_.findSkin(skin.name))
            continue;
        const rapidjson::Value* color = member(entry, "color");
        // Exactly three entries are needed; otherwise the skin keeps the colour it was constructed
        // with.
        if (color && color->IsArray() && color->Size() == 3) {
            skin.color = Color3B(channel((*color)[0]), channel((*color)[1]), channel((*color)[2]));
        }
        const rapidjson::Value* slots = member(entry, "attachments");
        if (slots && slots->IsObject()) {
            for (auto& slotEntry : slots->GetObject()) {
                int slot = data_.findSlot(slotEntry.name.GetString());
                if (slot < 0 || !slotEntry.value.IsObject()) {
                    log("skeleton \"%s\": skin \"%s\" has attachments for the unknown slot "
                        "\"%s\", skipped",
                        path_.c_str(), skin.name.c_str(), slotEntry.name.GetString());
                    continue;
                }
                for (auto& a : slotEntry.value.GetObject()) {
                    std::string type = stringOr(a.value, "type");
                    // A missing type counts as a region, so only an entry that names another type,
                    // or is no object, is refused.
                    if (!a.value.IsObject() || (!type.empty() && type != "region")) {
                        log("skeleton \"%s\": attachment \"%s\" is not a region, skipped",
                            path_.c_str(), a.name.GetString());
                        continue;
                    }
                    SkeletonData::Attachment attachment;
                    // The key inside the slot names the attachment and "region" the picture. Two
                    // skins can both offer "head" with different regions, and without a "region"
                    // the key serves as both.
                    attachment.regionName = stringOr(a.value, "region");
                    if (attachment.regionName.empty())
                        attachment.regionName = a.name.GetString();
                    attachment.x = numberOr(a.value, "x", 0);
                    attachment.y = numberOr(a.value, "y", 0);
                    attachment.rotation = numberOr(a.value, "rotation", 0);
                    attachment.scaleX = numberOr(a.value, "scaleX", 1);
                    attachment.scaleY = numberOr(a.value, "scaleY", 1);
                    // Negative sizes become 0. With 0.0f as the first argument, std::max also
                    // turns NaN into 0.
                    attachment.width = std::max(0.0f, numberOr(a.value, "width", 0));
                    attachment.height = std::max(0.0f, numberOr(a.value, "height", 0));
                    // Worked out once at load from the five fields above; code that changes one of
                    // them must compute it again.
                    attachment.local =
                        pose_math::localTransform(attachment.x, attachment.y, attachment.rotation,
                                                  attachment.scaleX, attachment.scaleY);
                    int id = attachmentId(a.name.GetString());
                    // Keyed by slot and name id together, so the same name in two slots stays two
                    // attachments. With slot 3 and id 5 the key is {3, 5} in every skin, so a
                    // look-up can change skin without changing the key.
                    skin.attachments[{slot, id}] = attachment;
                    data_.hasParts_ = true;
                }
            }
        }
        // Added even when it has no usable attachments, so the skin can still be found by name.
        data_.skins_.push_back(std::move(skin));
    }
}

std::vector<SkeletonData::CurveKey> SkeletonReader::readCurveKeys(const rapidjson::Value& keys,
                                                                  const char* first,
                                                                  const char* second,
                                                                  float fallback, float duration) {
    std::vector<SkeletonData::CurveKey> result;
    if (!keys.IsArray())
        return result;
    for (const rapidjson::Value& k : keys.GetArray()) {
        if (!k.IsObject())
            continue;
        // The limit applies in file order, before sorting, so the keys kept are the first ones
        // written, not the earliest in time.
        if (result.size() >= SKELETON_MAX_KEYS)
            break;
        SkeletonData::CurveKey key;
        key.time = std::clamp(numberOr(k, "time", 0), 0.0f, duration);
        // "color" in `first` switches to four channels from one hex string; `second` and
        // `fallback` then play no part. A key whose colour is missing or malformed is still kept,
        // with the tint as constructed.
        if (std::string(first) == "color") {
            SkeletonData::Tint tint;
            const rapidjson::Value* color = member(k, "color");
            if (color)
                readTint(*color, tint);
            key.value[0] = tint.r;
            key.value[1] = tint.g;
            key.value[2] = tint.b;
            key.value[3] = tint.a;
        } else {
            // A missing field takes the fallback. For scale, {"x": 2} gives 2 and 1; for rotate,
            // which has no second field, {"angle": 30} gives 30 and 0.
            key.value[0] = numberOr(k, first, fallback);
            key.value[1] = second ? numberOr(k, second, fallback) : 0;
        }
        readCurve(k, key);
        result.push_back(key);
    }
    sortByTime(result);
    return result;
}

// Needs the bones read and animation.durationSeconds set, because key times are clamped to it.
// Each bone yields up to three timelines, one for each property it keys.
void SkeletonReader::readBoneTimelines(const rapidjson::Value& bones,
                                       SkeletonData::Animation& animation) {
    if (!bones.IsObject())
        return;
    for (auto& entry : bones.GetObject()) {
        int bone = data_.findBone(entry.name.GetString());
        if (bone < 0) {
            unknown("bone", entry.name.GetString());
            continue;
        }
        struct Kind {
            const char* key;
            SkeletonData::BoneProperty property;
            const char* first;
            const char* second;
            float fallback;
        };
        // The fallback is the value that changes nothing: 0 for an angle or a shift, 1 for a
        // scale.
        static const Kind kinds[] = {
            {"rotate", SkeletonData::BoneProperty::ROTATE, "angle", nullptr, 0},
            {"translate", SkeletonData::BoneProperty::TRANSLATE, "x", "y", 0},
            {"scale", SkeletonData::BoneProperty::SCALE, "x", "y", 1},
        };
        for (const Kind& kind : kinds) {
            const rapidjson::Value* keys = member(entry.value, kind.key);
            if (!keys)
                continue;
            SkeletonData::BoneTimeline timeline;
            timeline.bone = bone;
            timeline.property = kind.property;
            timeline.keys = readCurveKeys(*keys, kind.first, kind.second, kind.fallback,
                                          animation.durationSeconds);
            // Empty timelines are dropped, so each stored one has at least one key.
            if (!timeline.keys.empty())
                animation.boneTimelines.push_back(std::move(timeline));
        }
    }
}

// Like the bone timelines, this needs the slots read and the duration set. One slot may give both
// an attachment and a colour timeline.
void SkeletonReader::readSlotTimelines(const rapidjson::Value& slots,
                                       SkeletonData::Animation& animation) {
    if (!slots.IsObject())
        return;
    for (auto& entry : slots.GetObject()) {
        int slot = data_.findSlot(entry.name.GetString());
        if (slot < 0) {
            unknown("slot", entry.name.GetString());
            continue;
        }
        if (const rapidjson::Value* keys = member(entry.value, "attachment")) {
            SkeletonData::AttachmentTimeline timeline;
            timeline.slot = slot;
            if (keys->IsArray()) {
                for (const rapidjson::Value& k : keys->GetArray()) {
                    if (!k.IsObject() || timeline.keys.size() >= SKELETON_MAX_KEYS)
                        continue;
                    SkeletonData::AttachmentKey key;
                    key.time = std::clamp(numberOr(k, "time", 0), 0.0f, animation.durationSeconds);
                    std::string name = stringOr(k, "name");
                    // A key without a name stores -1 for no attachment; it cannot clash with a
                    // real id, as those start at 0.
                    key.attachment = name.empty() ? -1 : attachmentId(name);
                    timeline.keys.push_back(key);
                }
            }
            sortByTime(timeline.keys);
            if (!timeline.keys.empty())
                animation.attachmentTimelines.push_back(std::move(timeline));
        }
        if (const rapidjson::Value* keys = member(entry.value, "color")) {
            SkeletonData::ColorTimeline timeline;
            timeline.slot = slot;
            timeline.keys = readCurveKeys(*keys, "color", nullptr, 1, animation.durationSeconds);
            if (!timeline.keys.empty())
                animation.colorTimelines.push_back(std::move(timeline));
        }
    }
}

// Turns each key's offsets into a full list of slot indices from first drawn to last. The listed
// slots go to their own index plus the offset, then the others fill the gaps in setup order. With
// four slots and slot 0 moved by +2, place 2 is taken first and the result is {1, 2, 0, 3}.
void SkeletonReader::readDrawOrder(const rapidjson::Value& keys,
                                   SkeletonData::Animation& animation) {
    if (!keys.IsArray())
        return;
    const int count = static_cast<int>(data_.slots_.size());
    for (const rapidjson::Value& k : keys.GetArray()) {
        if (!k.IsObject() || animation.drawOrder.size() >= SKELETON_MAX_KEYS)
            continue;
        SkeletonData::DrawOrderKey key;
        key.time = std::clamp(numberOr(k, "time", 0), 0.0f, animation.durationSeconds);
        const rapidjson::Value* offsets = member(k, "offsets");
        // Without offsets key.order stays empty, which stands for the setup order.
        if (offsets && offsets->IsArray() && offsets->Size() > 0 && count > 0) {
            // `order` is indexed by place and holds slots, with -1 for a free place; `placed` is
            // indexed by slot.
            std::vector<int> order(static_cast<size_t>(count), -1);
            std::vector<bool> placed(static_cast<size_t>(count), false);
            bool valid = true;
            for (const rapidjson::Value& o : offsets->GetArray()) {
                int slot = data_.findSlot(stringOr(o, "slot"));
                float offset = numberOr(o, "offset", 0);
                // Tested before the cast to int, which is undefined for huge values. The negated
                // form also refuses NaN, and the bound keeps the sum below from overflowing.
                if (slot < 0 || !(std::fabs(offset) <= count)) {
                    valid = false;
                    break;
                }
                int target = slot + static_cast<int>(offset);
                // Refuses a place outside the list, a place already taken and a slot listed twice.
                // The last two would break the gap filling, which counts on one place for each
                // placed slot.
                if (target < 0 || target >= count || order[size_t(target)] >= 0 ||
                    placed[size_t(slot)]) {
                    valid = false;
                    break;
                }
                order[size_t(target)] = slot;
                placed[size_t(slot)] = true;
            }
            if (valid) {
                size_t free = 0;
                for (int slot = 0; slot < count; ++slot) {
                    if (placed[size_t(slot)])
                        continue;
                    // Cannot run past the end: each placed slot took exactly one place, so there
                    // are as many free places as slots left. `free` never has to go back, as
                    // everything before it is filled.
                    while (order[free] >= 0)
                        ++free;
                    order[free] = slot;
                }
                key.order = std::move(order);
            } else {
                log("skeleton \"%s\": animation \"%s\" has a draw-order key that names an "
                    "unknown slot or moves two slots to one place; it keeps the setup order",
                    path_.c_str(), animation.name.c_str());
            }
        }
        // An invalid key is stored as well, with an empty order, so at its time the setup order
        // applies and not the order of the key before.
        animation.drawOrder.push_back(std::move(key));
    }
    sortByTime(animation.drawOrder);
}

// Fails only for a missing name. The name and duration are set first because the timeline readers
// use them for log lines and for clamping key times.
bool SkeletonReader::readAnimation(const rapidjson::Value& entry,
                                   SkeletonData::Animation& animation) {
    animation.name = stringOr(entry, "name");
    if (animation.name.empty()) {
        log("skeleton \"%s\": an animation without a name is skipped", path_.c_str());
        return false;
    }
    animation.durationSeconds =
        json_fields::durationSecondsOf(entry, "skeleton", path_, "animation", animation.name);
    if (const rapidjson::Value* bones = member(entry, "bones"))
        readBoneTimelines(*bones, animation);
    if (const rapidjson::Value* slots = member(entry, "slots"))
        readSlotTimelines(*slots, animation);
    if (const rapidjson::Value* order = member(entry, "drawOrder"))
        readDrawOrder(*order, animation);
    return true;
}

// The sections are read in order of dependence: slots look up bones, skins look up slots, and
// animations look up both. Without an "animations" list the result is false although data_ may
// already hold the rest; an empty list is accepted.
bool SkeletonReader::read(const rapidjson::Document& document, std::string& error) {
    if (!document.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    if (const rapidjson::Value* s = member(document, "skeleton"); s && s->IsObject()) {
        Rect& bounds = data_.bounds_;
        // A field the file leaves out keeps the value already in data_. The new Rect is complete
        // before it is assigned, so reading the old bounds in the same statement works.
        bounds = Rect(numberOr(*s, "x", bounds.origin.x), numberOr(*s, "y", bounds.origin.y),
                      std::max(0.0f, numberOr(*s, "width", bounds.size.width)),
                      std::max(0.0f, numberOr(*s, "height", bounds.size.height)));
    }
    if (const rapidjson::Value* bones = member(document, "bones"); bones && bones->IsArray())
        readBones(*bones);
    if (const rapidjson::Value* slots = member(document, "slots"); slots && slots->IsArray())
        readSlots(*slots);
    if (const rapidjson::Value* skins = member(document, "skins"); skins && skins->IsArray())
        readSkins(*skins);
    // Stored as an index, so it is looked up only after the last skin has been added.
    data_.defaultSkin_ = data_.findSkinIndex("default");
    if (data_.slots_.empty())
        data_.hasParts_ = false;

    const rapidjson::Value* animations = member(document, "animations");
    if (!animations || !animations->IsArray()) {
        error = "no \"animations\" list";
        return false;
    }
    for (const rapidjson::Value& entry : animations->GetArray()) {
        if (!entry.IsObject())
            continue;
        SkeletonData::Animation animation;
        if (!readAnimation(entry, animation))
            continue;
        animation.events = readEvents(entry, animation.durationSeconds);
        // Found only after the whole entry has been read, so a dropped duplicate may still have
        // added attachment names or logged unknown bones and slots.
        if (data_.findAnimation(animation.name)) {
            log("skeleton \"%s\": animation \"%s\" appears twice, the first is kept", path_.c_str(),
                animation.name.c_str());
            continue;
        }
        data_.animations_.push_back(std::move(animation));
    }
    return true;
}

}  // namespace engine
