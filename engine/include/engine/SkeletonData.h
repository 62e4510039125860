// The data of a skeleton file: the figure's box, the bone tree with its setup pose, slots in
// draw order, skins of region attachments and the named animations with their timelines and
// keyed events. Loaded once per file and shared by every node.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Atlas.h"
#include "engine/Geometry.h"

namespace engine {

class SkeletonData {
  public:
    struct Event {
        std::string name;
        float timeSeconds = 0;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1 for skeleton space
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
    };
    // Colour channels 0..1, multiplying the picture.
    struct Tint {
        float r = 1, g = 1, b = 1, a = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        int attachment = -1;  // attachment name id shown in the setup pose, -1 none
        Tint color;
    };
    struct Attachment {
        std::string regionName;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        float width = 0, height = 0;  // 0: the region's original size
        // Set when the atlas has the region: the drawn part and its place in bone space.
        const Atlas::Region* region = nullptr;
        Rect destination;
        AffineTransform local;
    };
    struct Skin {
        std::string name;
        Color3B color;  // tints the placeholder figure
        // (slot index, attachment name id) to the attachment.
        std::map<std::pair<int, int>, Attachment> attachments;
    };

    enum class Curve : uint8_t { LINEAR, STEPPED, BEZIER };
    // A key of a number or colour timeline; `value` holds 1 (angle), 2 (x, y) or 4 (r, g,
    // b, a) numbers. The curve leads from this key to the next.
    struct CurveKey {
        float time = 0;
        float value[4] = {0, 0, 0, 0};
        Curve curve = Curve::LINEAR;
        float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    };
    enum class BoneProperty : uint8_t { ROTATE, TRANSLATE, SCALE };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::ROTATE;
        std::vector<CurveKey> keys;
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<CurveKey> keys;
    };
    struct AttachmentKey {
        float time = 0;
        int attachment = -1;  // name id, -1 none
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    struct DrawOrderKey {
        float time = 0;
        std::vector<int> order;  // slot indices, first drawn first; empty: the setup order
    };
    struct Animation {
        std::string name;
        float durationSeconds = 0;
        std::vector<Event> events;  // by time, file order among equal times
        std::vector<BoneTimeline> boneTimelines;
        std::vector<ColorTimeline> colorTimelines;
        std::vector<AttachmentTimeline> attachmentTimelines;
        std::vector<DrawOrderKey> drawOrder;
    };

    // The data of `jsonPath` with its atlas, from the cache or read now. Null when the
    // skeleton file is missing (reported to StrictContent) or damaged (logged); either is
    // remembered, so the file is read and reported once. A missing atlas or page picture
    // is reported but does not stop the skeleton; an attachment whose region the atlas
    // lacks is reported once and draws nothing.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonPath,
                                                    const std::string& atlasPath);
    // Parses skeleton JSON text (no cache, no atlas); null and `error` set on failure.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& jsonPath,
                                               std::string* error = nullptr);
    static void clearCache();
    // Places every attachment on its atlas region; missing regions are reported.
    void resolveRegions(const std::shared_ptr<const Atlas>& atlas);

    const Animation* findAnimation(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    // Indices, or -1.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findSkinIndex(const std::string& name) const;
    int findAttachmentName(const std::string& name) const;
    const std::string& getAttachmentName(int id) const;
    // The attachment a slot shows under that name: from the skin, else from "default".
    const Attachment* findAttachment(int skinIndex, int slot, int attachmentName) const;

    const std::string& getJsonPath() const { return jsonPath_; }
    const std::string& getAtlasPath() const { return atlasPath_; }
    // Figure bounds around the skeleton's origin, in skeleton units (before the node's scale).
    const Rect& getBounds() const { return bounds_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    const std::vector<Skin>& getSkins() const { return skins_; }
    const std::vector<Animation>& getAnimations() const { return animations_; }
    const std::vector<std::string>& getAtlasPages() const;
    const std::shared_ptr<const Atlas>& getAtlas() const { return atlas_; }
    // The skin a new node wears: "default" when present, else the first skin, else "".
    std::string getDefaultSkinName() const;
    // False for a file of timing and events only: nothing to pose or draw but a stand-in.
    bool hasParts() const { return hasParts_; }

  private:
    friend class SkeletonReader;

    std::string jsonPath_;
    std::string atlasPath_;
    Rect bounds_{-50, 0, 100, 100};
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
    std::vector<std::string> attachmentNames_;
    std::map<std::string, int> attachmentIds_;
    std::shared_ptr<const Atlas> atlas_;
    int defaultSkin_ = -1;
    bool hasParts_ = false;
};

}  // namespace engine
