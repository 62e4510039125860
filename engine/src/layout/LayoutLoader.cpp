// Builds node trees from parsed layout files: one reader per node kind, then the
// properties every node shares, then the children.
#include "engine/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "engine/ActionTimeline.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "layout/LayoutDocument.h"
#include "ui/LayoutFileNode.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// Nested layout files deeper than this are taken for a file that includes itself.
constexpr int MAX_PROJECT_DEPTH = 16;
// Nodes nested deeper than this (nested files included) come only from a damaged file; the
// reader stops there before the stack does.
constexpr int MAX_NODE_DEPTH = 128;

// Counts levels of children across the whole load. It is shared, not a member of Reader, because
// each nested layout file gets a Reader of its own and would start again from zero.
int& nodeDepth() {
    static int depth = 0;
    return depth;
}
// Nodes one load may read, nested layouts included: a file that includes itself several
// times would otherwise multiply its nodes at every level of MAX_PROJECT_DEPTH.
constexpr int MAX_LOAD_NODES = 10000;

// Set back to zero by the outermost createNode only, so nested layouts draw on the same allowance.
int& nodesRead() {
    static int count = 0;
    return count;
}

// Reads the typed fields of one node entry; a field of the wrong type is logged once and
// treated as absent.
class Fields {
  public:
    // Keeps references only, so the entry, file name and node name must outlive it. readNode holds
    // all three while its node is being read.
    Fields(const Json& object, const std::string& file, const std::string& nodeName)
        : object_(object), file_(file), nodeName_(nodeName) {}

    // Tells whether the key is present, whatever the type of its value, and logs nothing.
    bool has(const char* key) const { return object_.HasMember(key); }

    // Like the other readers here, returns false and leaves out alone when the field is absent or
    // of the wrong type. Callers rely on this: they fill in a default first and often ignore the
    // result.
    bool string(const char* key, std::string& out) const {
        const Json* value = find(key);
        if (!value)
            return false;
        if (!value->IsString())
            return wrongType(key, "a string");
        out = value->GetString();
        return true;
    }
    bool number(const char* key, float& out) const {
        const Json* value = find(key);
        if (!value)
            return false;
        if (!value->IsNumber())
            return wrongType(key, "a number");
        out = value->GetFloat();
        return true;
    }
    bool integer(const char* key, int& out) const {
        float value = 0;
        if (!number(key, value))
            return false;
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3. The value comes through a float, which holds whole numbers exactly up to 16777216.
        out = static_cast<int>(std::lround(value));
        return true;
    }
    bool boolean(const char* key, bool& out) const {
        const Json* value = find(key);
        if (!value)
            return false;
        if (!value->IsBool())
            return wrongType(key, "true or false");
        out = value->GetBool();
        return true;
    }
    // An array of `count` numbers (or, for `count` 2 with `allowScalar`, one number for both).
    bool numbers(const char* key, float* out, unsigned count, bool allowScalar = false) const {
        const Json* value = find(key);
        if (!value)
            return false;
        if (allowScalar && value->IsNumber()) {
            for (unsigned i = 0; i < count; ++i)
                out[i] = value->GetFloat();
            return true;
        }
        if (!value->IsArray() || value->Size() != count)
            return wrongType(key, "a list of numbers");
        for (unsigned i = 0; i < count; ++i) {
            if (!(*value)[i].IsNumber())
                return wrongType(key, "a list of numbers");
            // Written one by one, so a wrong element late in the list leaves the earlier ones
            // changed. Callers therefore pass a local array and drop it on false.
            out[i] = (*value)[i].GetFloat();
        }
        return true;
    }
    bool vec2(const char* key, Vec2& out) const {
        float v[2];
        if (!numbers(key, v, 2))
            return false;
        out = Vec2(v[0], v[1]);
        return true;
    }
    bool size(const char* key, Size& out) const {
        float v[2];
        if (!numbers(key, v, 2))
            return false;
        out = Size(v[0], v[1]);
        return true;
    }
    bool rect(const char* key, Rect& out) const {
        float v[4];
        if (!numbers(key, v, 4))
            return false;
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }
    bool color3(const char* key, Color3B& out) const {
        float v[3];
        if (!numbers(key, v, 3))
            return false;
        out = Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2]));
        return true;
    }
    // [r, g, b] or [r, g, b, a].
    bool color4(const char* key, Color4B& out) const {
        const Json* value = find(key);
        if (!value)
            return false;
        // Filled with 255 so that a list of three leaves the alpha opaque: [10, 20, 30] gives 10,
        // 20, 30, 255.
        float v[4] = {255, 255, 255, 255};
        unsigned count = value->IsArray() ? value->Size() : 0;
        if (count != 3 && count != 4)
            return wrongType(key, "[r, g, b] or [r, g, b, a]");
        if (!numbers(key, v, count))
            return false;
        out = Color4B(toByte(v[0]), toByte(v[1]), toByte(v[2]), toByte(v[3]));
        return true;
    }
    // One of `names`; the index found.
    bool choice(const char* key, const std::vector<const char*>& names, int& out) const {
        std::string text;
        if (!string(key, text))
            return false;
        // Callers cast the index to an enum, so the order of names has to match that enum's
        // values. An unknown word is logged and out keeps its default.
        for (size_t i = 0; i < names.size(); ++i) {
            if (text == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
        }
        log("LayoutLoader: %s: node \"%s\": unknown %s \"%s\" (ignored)", file_.c_str(),
            nodeName_.c_str(), key, text.c_str());
        return false;
    }

    // Rounds, then limits to 0 to 255 before the cast, which would be undefined for a float
    // outside the byte's range: 127.5 gives 128, 300 gives 255 and -4 gives 0.
    static uint8_t toByte(float value) {
        return static_cast<uint8_t>(std::fmin(255.f, std::fmax(0.f, std::round(value))));
    }

  private:
    const Json* find(const char* key) const {
        auto it = object_.FindMember(key);
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }
    // Returns false so that a reader can log and fail in a single return statement.
    bool wrongType(const char* key, const char* expected) const {
        log("LayoutLoader: %s: node \"%s\": \"%s\" should be %s (ignored)", file_.c_str(),
            nodeName_.c_str(), key, expected);
        return false;
    }

    const Json& object_;
    const std::string& file_;
    const std::string& nodeName_;
};

class Reader {
  public:
    // Serves one layout file. The file name is kept by reference and belongs to the document that
    // createNode holds; depth is 1 for the outermost file.
    Reader(const std::string& file, int depth) : file_(file), depth_(depth) {}

    // Makes the node by kind, applies the shared fields, then reads the children recursively and
    // attaches them. Returns null when the node allowance is used up or nothing could be created;
    // a parent then leaves that child out and goes on with the next.
    Node* readNode(const Json& object) {
        if (++nodesRead() > MAX_LOAD_NODES) {
            // The count goes on rising past the limit, so the message appears once, at node 10001,
            // and not for each node refused.
            if (nodesRead() == MAX_LOAD_NODES + 1)
                log("LayoutLoader: %s: more than %d nodes (nested layouts included); the rest "
                    "are left out",
                    file_.c_str(), MAX_LOAD_NODES);
            return nullptr;
        }
        // Read by hand because Fields needs the name for its own messages. A missing or non-string
        // name stays empty.
        std::string name;
        if (object.HasMember("name") && object["name"].IsString())
            name = object["name"].GetString();
        Fields fields(object, file_, name);
        std::string kind = "Node";
        fields.string("kind", kind);

        Node* node = createKind(kind, fields);
        if (!node)
            return nullptr;
        // Comes after createKind so that shared fields have the last word over what the kind's
        // reader set.
        applyCommon(node, fields, name);
        if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
            // The root of a nested layout already carries its own file's name from the inner
            // Reader, and keeps it here.
            if (widget->getLayoutFile().empty())
                widget->setLayoutFile(file_);
        }

        auto children = object.FindMember("children");
        if (children != object.MemberEnd()) {
            if (!children->value.IsArray()) {
                log("LayoutLoader: %s: node \"%s\": \"children\" should be a list", file_.c_str(),
                    name.c_str());
            } else {
                for (const Json& childObject : children->value.GetArray()) {
                    if (!childObject.IsObject())
                        continue;
                    // Ends the whole list, not just this child, because the siblings would sit at
                    // the same depth. The root is read at 0 and its children at 1, so the deepest
                    // nodes made are at 128.
                    if (nodeDepth() >= MAX_NODE_DEPTH) {
                        log("LayoutLoader: %s: nodes nested deeper than %d are left out",
                            file_.c_str(), MAX_NODE_DEPTH);
                        break;
                    }
                    ++nodeDepth();
                    Node* child = readNode(childObject);
                    --nodeDepth();
                    // applyCommon has already put the entry's "zOrder" and "tag" on the child;
                    // they are handed on here so that attaching keeps them.
                    if (child)
                        node->addChild(child, child->getLocalZOrder(), child->getTag());
                }
            }
        }
        return node;
    }

  private:
    // Fields are read into locals that hold the defaults, so an absent field simply leaves its
    // default. An unknown kind is logged and becomes a plain node, which keeps its children and
    // its place in the tree.
    Node* createKind(const std::string& kind, const Fields& fields) {
        if (kind == "Node") {
            LayoutFileNode* node = LayoutFileNode::create();
            node->setLayoutFile(file_);
            return node;
        }
        if (kind == "Panel" || kind == "Layout")
            return readPanel(ui::Layout::create(), fields);
        if (kind == "ImageView")
            return readImageView(fields);
        if (kind == "Button")
            return readButton(fields);
        if (kind == "Text")
            return readText(fields);
        if (kind == "TextBMFont") {
            std::string text, font;
            fields.string("text", text);
            fields.string("fnt", font);
            return ui::TextBMFont::create(text, font);
        }
        if (kind == "TextAtlas") {
            std::string text, charMap, startChar = "0";
            int itemWidth = 0, itemHeight = 0;
            fields.string("text", text);
            fields.string("charMap", charMap);
            fields.integer("itemWidth", itemWidth);
            fields.integer("itemHeight", itemHeight);
            fields.string("startChar", startChar);
            return ui::TextAtlas::create(text, charMap, itemWidth, itemHeight, startChar);
        }
        if (kind == "LoadingBar") {
            std::string image;
            float percent = 100;
            fields.string("image", image);
            fields.number("percent", percent);
            ui::LoadingBar* bar = ui::LoadingBar::create(image, percent);
            int direction = 0;
            // The braces list the words in the order of LoadingBar::Direction; without the field
            // the bar keeps its own default.
            if (fields.choice("direction", {"left", "right"}, direction)) {
                bar->setDirection(static_cast<ui::LoadingBar::Direction>(direction));
            }
            return bar;
        }
        if (kind == "ScrollView")
            return readScroll(ui::ScrollView::create(), fields);
        if (kind == "ListView")
            return readList(fields);
        if (kind == "Sprite") {
            std::string image;
            fields.string("image", image);
            // A sprite without a picture name is still made, so its position and children are
            // kept.
            Sprite* sprite = image.empty() ? Sprite::create() : Sprite::create(image);
            bool flip = false;
            if (fields.boolean("flipX", flip))
                sprite->setFlippedX(flip);
            if (fields.boolean("flipY", flip))
                sprite->setFlippedY(flip);
            return sprite;
        }
        if (kind == "Particle") {
            std::string plist;
            fields.string("file", plist);
            Node* particles = plist.empty() ? nullptr : ParticleSystemQuad::create(plist);
            // A missing system (reported by the particle loader) leaves an empty node, so the
            // tree keeps its shape.
            return particles ? particles : emptyNode();
        }
        if (kind == "Skeleton")
            return readSkeleton(fields);
        if (kind == "ProjectNode")
            return readProjectNode(fields);
        log("LayoutLoader: %s: unknown node kind \"%s\" (a plain node is made)", file_.c_str(),
            kind.c_str());
        return emptyNode();
    }

    Node* emptyNode() {
        LayoutFileNode* node = LayoutFileNode::create();
        node->setLayoutFile(file_);
        return node;
    }

    // Fills in a panel made by the caller, which lets readScroll use it for scroll views and lists
    // too. Naming a colour is what switches the solid background on; an opacity alone does not.
    ui::Layout* readPanel(ui::Layout* panel, const Fields& fields) {
        Color3B color;
        if (fields.color3("bgColor", color)) {
            panel->setBackGroundColor(color);
            panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        }
        float opacity = 255;
        if (fields.number("bgOpacity", opacity)) {
            panel->setBackGroundColorOpacity(Fields::toByte(opacity));
        }
        std::string image;
        if (fields.string("bgImage", image))
            panel->setBackGroundImage(image);
        bool clip = false;
        if (fields.boolean("clip", clip))
            panel->setClippingEnabled(clip);
        return panel;
    }

    ui::ImageView* readImageView(const Fields& fields) {
        ui::ImageView* view = ui::ImageView::create();
        Rect insets;
        // Giving insets is enough to turn nine-part scaling on; there is no separate field for it.
        if (fields.rect("capInsets", insets)) {
            view->setCapInsets(insets);
            view->setScale9Enabled(true);
        }
        std::string image;
        if (fields.string("image", image))
            view->loadTexture(image, imageType(fields));
        return view;
    }

    // An absent or unknown type leaves 0, meaning a picture file. LayoutDocument tests for the
    // same word "frame" when it lists pictures, so the two have to agree.
    static ui::ImageView::TextureResType imageType(const Fields& fields) {
        int type = 0;
        fields.choice("imageType", {"file", "frame"}, type);
        return static_cast<ui::ImageView::TextureResType>(type);
    }

    ui::Button* readButton(const Fields& fields) {
        ui::Button* button = ui::Button::create();
        Rect insets;
        if (fields.rect("capInsets", insets)) {
            button->setCapInsets(insets);
            button->setScale9Enabled(true);
        }
        std::string normal, pressed, disabled;
        fields.string("normal", normal);
        fields.string("pressed", pressed);
        fields.string("disabled", disabled);
        // One "imageType" covers all three pictures, and states that are not named are passed as
        // empty strings. The cast needs Button's enum to number file and frame as ImageView's
        // does.
        button->loadTextures(normal, pressed, disabled,
                             static_cast<ui::Button::TextureResType>(imageType(fields)));
        std::string text;
        if (fields.string("titleFont", text))
            button->setTitleFontName(text);
        float fontSize = 0;
        if (fields.number("titleSize", fontSize))
            button->setTitleFontSize(fontSize);
        Color3B color;
        if (fields.color3("titleColor", color))
            button->setTitleColor(color);
        // Reuses the variable that held the font name, which works because string writes it
        // whenever it returns true.
        if (fields.string("title", text))
            button->setTitleText(text);
        bool zoom = false;
        if (fields.boolean("zoomOnPress", zoom))
            button->setPressedActionEnabled(zoom);
        return button;
    }

    ui::Text* readText(const Fields& fields) {
        std::string text, font;
        float fontSize = 20;
        fields.string("text", text);
        fields.string("font", font);
        fields.number("fontSize", fontSize);
        ui::Text* label = ui::Text::create(text, font, fontSize);
        Color4B color;
        if (fields.color4("textColor", color))
            label->setTextColor(color);
        int align = 0;
        if (fields.choice("hAlign", {"left", "center", "right"}, align)) {
            label->setTextHorizontalAlignment(static_cast<TextHAlignment>(align));
        }
        if (fields.choice("vAlign", {"top", "center", "bottom"}, align)) {
            label->setTextVerticalAlignment(static_cast<TextVAlignment>(align));
        }
        Size area;
        if (fields.size("areaSize", area))
            label->setTextAreaSize(area);
        Color4B outline(0, 0, 0, 255);
        int outlineSize = 0;
        // The size decides whether there is an outline: a colour without a positive "outlineSize"
        // has no effect, and a size without a colour gives opaque black.
        if (fields.integer("outlineSize", outlineSize) && outlineSize > 0) {
            fields.color4("outlineColor", outline);
            label->enableOutline(outline, outlineSize);
        }
        return label;
    }

    // Reads the panel fields first and then the scrolling ones. Also called by readList, so a
    // field added here applies to lists as well.
    ui::ScrollView* readScroll(ui::ScrollView* view, const Fields& fields) {
        readPanel(view, fields);
        int direction = 0;
        if (fields.choice("direction", {"none", "vertical", "horizontal", "both"}, direction)) {
            view->setDirection(static_cast<ui::ScrollView::Direction>(direction));
        }
        bool flag = false;
        if (fields.boolean("bounce", flag))
            view->setBounceEnabled(flag);
        if (fields.boolean("scrollBar", flag))
            view->setScrollBarEnabled(flag);
        // The view's size first: the container is at least as large.
        Size size;
        if (fields.size("size", size))
            view->setContentSize(size);
        if (fields.size("innerSize", size))
            view->setInnerContainerSize(size);
        return view;
    }

    ui::ListView* readList(const Fields& fields) {
        ui::ListView* list = ui::ListView::create();
        readScroll(list, fields);
        float margin = 0;
        if (fields.number("gap", margin))
            list->setItemsMargin(margin);
        int gravity = 0;
        // These words stand in the order of ListView::Gravity, which the cast below depends on.
        if (fields.choice("gravity",
                          {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"},
                          gravity)) {
            list->setGravity(static_cast<ui::ListView::Gravity>(gravity));
        }
        return list;
    }

    Node* readSkeleton(const Fields& fields) {
        std::string json, atlas, animation;
        float scale = 1;
        fields.string("file", json);
        fields.string("atlas", atlas);
        fields.number("skeletonScale", scale);
        SkeletonAnimation* skeleton =
            json.empty() ? nullptr : SkeletonAnimation::createWithJsonFile(json, atlas, scale);
        // With no file named or no skeleton made, an empty node takes its place, so the entry's
        // shared fields and children still have something to attach to.
        if (!skeleton)
            return emptyNode();
        // A named animation repeats unless the file says otherwise; "loop" without "animation" is
        // not looked at.
        bool loop = true;
        fields.boolean("loop", loop);
        if (fields.string("animation", animation))
            skeleton->setAnimation(0, animation, loop);
        return skeleton;
    }

    // Builds another layout file in place of this entry by calling back into
    // LayoutLoader::createNode, which makes a new Reader one level deeper. readNode then applies
    // this entry's own fields to the nested root, so a position given here replaces the one in the
    // nested file, and this entry's children are added after the nested ones.
    Node* readProjectNode(const Fields& fields) {
        std::string nested;
        if (!fields.string("file", nested)) {
            log("LayoutLoader: %s: a ProjectNode without \"file\"", file_.c_str());
            return emptyNode();
        }
        // The outermost file has depth 1, so sixteen files can be nested in a chain and the
        // sixteenth gets an empty node in place of its own nested layouts.
        if (depth_ >= MAX_PROJECT_DEPTH) {
            log("LayoutLoader: %s: nested layouts deeper than %d (does \"%s\" include itself?)",
                file_.c_str(), MAX_PROJECT_DEPTH, nested.c_str());
            return emptyNode();
        }
        Node* node = LayoutLoader::createNode(nested);
        if (!node)
            return emptyNode();
        std::string animation;
        // The timeline is made only when an animation is named; otherwise the nested layout stands
        // as its nodes describe it.
        if (fields.string("animation", animation)) {
            ActionTimeline* timeline = LayoutLoader::createTimeline(nested);
            bool loop = true;
            fields.boolean("loop", loop);
            if (timeline) {
                timeline->play(animation, loop);
                node->runAction(timeline);
            }
        }
        return node;
    }

    // Touches only what the entry names, so whatever the kind's reader or the node's constructor
    // set remains otherwise. Some fields depend on their order here, as the scale fields do.
    void applyCommon(Node* node, const Fields& fields, const std::string& name) {
        if (fields.has("name"))
            node->setName(name);
        int tag = 0;
        if (fields.integer("tag", tag))
            node->setTag(tag);
        auto* widget = dynamic_cast<ui::Widget*>(node);
        Size size;
        if (fields.size("size", size))
            node->setContentSize(size);
        if (widget) {
            int mode = 0;
            // A valid "sizeMode" wins. Without one, an entry that gives "size" is switched to the
            // custom mode, and an entry with neither keeps the widget's own mode.
            if (fields.choice("sizeMode", {"custom", "picture"}, mode)) {
                widget->setSizeMode(static_cast<ui::Widget::SizeMode>(mode));
            } else if (fields.has("size")) {
                widget->setSizeMode(ui::Widget::SizeMode::CUSTOM);
            }
        }
        Vec2 point;
        if (fields.vec2("anchor", point))
            node->setAnchorPoint(point);
        if (fields.vec2("position", point))
            node->setPosition(point);
        float scale[2];
        // Takes one number for both axes or a pair. The single-axis fields follow and override it:
        // "scale" 2 with "scaleY" 1 ends as 2 by 1.
        if (fields.numbers("scale", scale, 2, true))
            node->setScale(scale[0], scale[1]);
        float value = 0;
        if (fields.number("scaleX", value))
            node->setScaleX(value);
        if (fields.number("scaleY", value))
            node->setScaleY(value);
        if (fields.number("rotation", value))
            node->setRotation(value);
        bool flag = false;
        if (fields.boolean("visible", flag))
            node->setVisible(flag);
        if (fields.boolean("cascadeOpacity", flag))
            node->setCascadeOpacityEnabled(flag);
        if (fields.boolean("cascadeColor", flag))
            node->setCascadeColorEnabled(flag);
        if (fields.number("opacity", value))
            node->setOpacity(Fields::toByte(value));
        Color3B color;
        if (fields.color3("color", color))
            node->setColor(color);
        int z = 0;
        // Set before the node has its parent; readNode reads it back when it adds the child.
        if (fields.integer("zOrder", z))
            node->setLocalZOrder(z);
        // The fields below exist on widgets only; on other nodes they are passed over without a
        // message.
        if (!widget)
            return;
        if (fields.boolean("touch", flag))
            widget->setTouchEnabled(flag);
        if (fields.boolean("swallow", flag))
            widget->setSwallowTouches(flag);
        if (fields.boolean("enabled", flag))
            widget->setEnabled(flag);
        if (fields.boolean("bright", flag))
            widget->setBright(flag);
    }

    const std::string& file_;
    int depth_;
};

// Counts layout files being built inside one another, where nodeDepth counts nodes. Zero marks a
// call from outside, which createNode uses to start a new load.
int& projectDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& path) {
    // Holding the pointer keeps the JSON and the path alive through the whole build, even if the
    // cache is purged meanwhile; the Reader has only references to them.
    std::shared_ptr<const LayoutDocument> document = LayoutDocument::load(path);
    if (!document)
        return nullptr;
    // Nested project nodes call back in here; the depth guards against a file that
    // includes itself.
    int& depth = projectDepth();
    // True for the outermost call only. Resetting the count in a nested call would give every
    // nested layout a fresh allowance and defeat the limit.
    if (depth == 0) {
        nodesRead() = 0;
        // A process that draws reads the screen's picture files alongside its building.
        if (TextureCache::getInstance()->drawsFrames())
            TextureCache::getInstance()->readAhead(picturesOf(path));
    }
    ++depth;
    Reader reader(document->path, depth);
    Node* root = reader.readNode(document->json["root"]);
    // Has to match the increment above on the way out, or the next load would be taken for a
    // nested one and skip the reset.
    --depth;
    return root;
}

// Each call makes a new ActionTimeline, so every tree can play on its own, while the parsed data
// is shared from the cached document.
ActionTimeline* LayoutLoader::createTimeline(const std::string& path) {
    std::shared_ptr<const LayoutDocument> document = LayoutDocument::load(path);
    if (!document)
        return nullptr;
    ActionTimeline* timeline = ActionTimeline::create();
    timeline->setData(document->timeline);
    return timeline;
}

namespace {

// Adds the pictures of the file and of the layouts it nests, each once, in reading order.
void collectLayoutPictures(const std::string& path, int depth, std::vector<std::string>& paths,
                           std::unordered_set<std::string>& known,
                           std::vector<std::string>& layouts) {
    // Looks for the file first because LayoutDocument::load reports a missing one; gathering
    // pictures passes over it quietly and leaves the report to the real load.
    if (depth > MAX_PROJECT_DEPTH ||
        std::find(layouts.begin(), layouts.end(), path) != layouts.end() ||
        FileUtils::getInstance()->fullPathForFilename(path).empty())
        return;
    // Noted before going into nested layouts, so a file that includes itself, directly or through
    // another, is stopped the second time it is met.
    layouts.push_back(path);
    std::shared_ptr<const LayoutDocument> document = LayoutDocument::load(path);
    if (!document)
        return;
    for (const LayoutDocument::PictureRef& picture : document->pictures) {
        if (picture.nestedLayout)
            collectLayoutPictures(picture.path, depth + 1, paths, known, layouts);
        else if (known.insert(picture.path).second)
            paths.push_back(picture.path);
    }
}

}  // namespace

// Starts at depth 0 with empty lists and returns names as the layouts write them, not full paths.
// A missing or damaged layout gives an empty list.
std::vector<std::string> LayoutLoader::picturesOf(const std::string& path) {
    std::vector<std::string> paths, layouts;
    std::unordered_set<std::string> known;
    collectLayoutPictures(path, 0, paths, known, layouts);
    return paths;
}

void LayoutLoader::prefetchPictures(const std::vector<std::string>& paths, int frames) {
    std::vector<std::string> pictures, layouts;
    // Shared by all the paths, so a picture or nested layout used by several screens is gathered
    // once and the result goes to the texture cache as one request.
    std::unordered_set<std::string> known;
    for (const std::string& path : paths)
        collectLayoutPictures(path, 0, pictures, known, layouts);
    TextureCache::getInstance()->prefetch(pictures, frames);
}

void LayoutLoader::purgeCache() {
    LayoutDocument::purgeCache();
}

}  // namespace engine
