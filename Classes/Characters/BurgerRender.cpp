// Building and drawing of the burger picture.
#include "Characters/BurgerRender.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cairo.h>

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Services/Player.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

// A drawn burger: what it shows and its pixels. The pieces' picture versions tell a
// picture read again (other content, a reloaded file) from the one drawn.
struct KeptPicture {
    // All fields but pixels form the key that drawPieces compares. The picture's size needs no
    // field: it follows from the number of ids and the bottom bun's picture, whose version is in
    // the key.
    std::vector<int> ids;
    uint8_t holderOpacity = 0;
    bool topVisible = true;
    bool shadowVisible = false;
    std::vector<uint64_t> pieceVersions;
    // A copy of its own, not the texture of the burger that drew it, so later drawing into that
    // burger leaves the kept picture unchanged.
    engine::RefPtr<engine::Texture2D> pixels;
};

// One list shared by all burger renders, so a picture outlives the render that first drew it.
std::vector<KeptPicture>& keptPictures() {
    static std::vector<KeptPicture> pictures;
    return pictures;
}

uint64_t piecewiseDraws = 0;

// Same size and format, so the same stride: a plain copy of the rows.
void copyPixels(engine::Texture2D* from, engine::Texture2D* to) {
    cairo_surface_t* source = from->getSurface();
    cairo_surface_t* target = to->getSurface();
    // Cairo requires pending drawing to be flushed before the bytes are touched directly, and the
    // surface to be marked dirty after a direct write.
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    // The length comes from the source alone, so a smaller target would be overrun. A picture of
    // 250 x 200 at 4 bytes a pixel and a stride of 1000 copies 200000 bytes.
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(source)) *
                         static_cast<size_t>(cairo_image_surface_get_height(source));
    std::memcpy(cairo_image_surface_get_data(target), cairo_image_surface_get_data(source), bytes);
    cairo_surface_mark_dirty(target);
    to->markChanged();
}

// The picture path of an entry of the picture table, or "" (logged) when there is none.
std::string imagePath(int imageId) {
    if (Images* image = ItemList::getInstance()->getImageById(imageId)) {
        return image->Path;
    }
    engine::log("BurgerRender: no picture %d in the picture table", imageId);
    return "";
}

// Shared ending of both create methods; the callable decides which initialiser runs, and a render
// that fails it is deleted before null is returned.
template <typename Init>
BurgerRender* createWith(Init init) {
    auto* render = new BurgerRender();
    if (!init(render)) {
        delete render;
        return nullptr;
    }
    render->autorelease();
    return render;
}

}  // namespace

BurgerRender* BurgerRender::create() {
    return createWith([](BurgerRender* render) { return render->init(); });
}

BurgerRender* BurgerRender::createByIds(const std::vector<int>& ids) {
    return createWith([&ids](BurgerRender* render) { return render->initWithDatas(ids); });
}

BurgerRender::BurgerRender() = default;

BurgerRender::~BurgerRender() = default;

// Model and ids must be known before build, which takes the picture's height from the number of
// items_.
bool BurgerRender::init() {
    // Only a job in progress has a customer whose burger can be drawn.
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (customer == nullptr) {
        engine::log("BurgerRender: no current customer, no burger to draw");
        return false;
    }
    burgerModel_ = ItemList::getInstance()->getBurgerModelById(customer->getBurgerModelID());
    if (burgerModel_ == nullptr) {
        engine::log("BurgerRender: the current customer's burger model %d does not exist",
                    customer->getBurgerModelID());
        return false;
    }
    items_ = burgerModel_->Accessory;
    // Opacity 0 hides only the holder's own bun picture; the pieces on it are still drawn, because
    // build switches cascading off.
    return build(0);
}

// Leaves burgerModel_ null, so getBurgerModel has nothing to return for a burger built from a
// list.
bool BurgerRender::initWithDatas(const std::vector<int>& ids) {
    items_ = ids;
    return build(LIST_HOLDER_OPACITY);
}

bool BurgerRender::build(uint8_t holderOpacity) {
    holderOpacity_ = holderOpacity;
    holder_ = engine::Sprite::create(imagePath(IMAGE_ID_BOTTOM_BUN));
    const engine::Size bun = holder_->getContentSize();
    const float count = static_cast<float>(items_.size());
    // With a bun of 200 x 80 and 3 fillings the picture is 250 wide and 80 + 30 * 4 = 200 high.
    // The top bun's centre then lies at 40 + 90 = 130, and the extra step leaves room above it.
    size_ =
        engine::Size(bun.width + EXTRA_WIDTH_POINTS, bun.height + LAYER_STEP_POINTS * (count + 1));

    // The bottom bun's lower edge lies on the picture's bottom edge, centred across.
    holder_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder_->setPosition(size_.width / 2, bun.height / 2);
    // With cascading on, the holder's opacity would also apply to its children, and a burger built
    // from the customer would be wholly invisible.
    holder_->setCascadeOpacityEnabled(false);
    holder_->setOpacity(holderOpacity);

    if (!engine::RenderTexture::init(static_cast<int>(size_.width), static_cast<int>(size_.height),
                                     engine::Texture2D::PixelFormat::RGBA8888)) {
        engine::log("BurgerRender: cannot make a %gx%g texture", size_.width, size_.height);
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    createUI();
    // Only marks the pixels as due; the first caller that needs them pays for the drawing.
    refresh();
    return true;
}

void BurgerRender::createUI() {
    bottomBun_ = engine::ui::ImageView::create(imagePath(IMAGE_ID_BOTTOM_BUN));
    const engine::Size bun = bottomBun_->getContentSize();
    const float centreX = bun.width / 2;
    const float centreY = bun.height / 2;
    bottomBun_->setPosition(centreX, centreY);
    holder_->addChild(bottomBun_, 1);

    bunShadow_ = engine::ui::ImageView::create(BUN_SHADOW_PATH);
    // The shadow sits 10 points lower than the bottom bun and has order 0, so the bun at order 1
    // covers its upper part.
    bunShadow_->setPosition(centreX, centreY - 10);
    bunShadow_->setVisible(false);
    holder_->addChild(bunShadow_, 0);

    ItemList* items = ItemList::getInstance();
    for (size_t i = 0; i < items_.size(); ++i) {
        Accessory* accessory = items->getAccessoryById(items_[i]);
        // An unknown layer keeps its place empty, so the stack keeps its height.
        if (accessory == nullptr) {
            engine::log("BurgerRender: no accessory %d, layer %zu left empty", items_[i], i);
            continue;
        }
        if (accessory->Icon.empty()) {
            engine::log("BurgerRender: accessory %d has no picture", accessory->ID);
            continue;
        }
        engine::Sprite* layer = engine::Sprite::create(imagePath(accessory->Icon.front()));
        // Layer 0 lies at the bottom bun's own centre and each later one 30 points higher. Three
        // fillings sit at 0, 30 and 60 with orders 2, 3 and 4, so upper layers cover lower ones;
        // the top bun follows at 90 with order 5.
        layer->setPosition(centreX, centreY + LAYER_STEP_POINTS * static_cast<float>(i));
        holder_->addChild(layer, static_cast<int>(i) + 2);
    }

    const int count = static_cast<int>(items_.size());
    topBun_ = engine::ui::ImageView::create(imagePath(IMAGE_ID_TOP_BUN));
    // 30 points above the last filling; without fillings 30 points above the bottom bun,
    // not on top of it.
    const int topStep = count > 0 ? count : 1;
    topBun_->setPosition(centreX, centreY + LAYER_STEP_POINTS * static_cast<float>(topStep));
    holder_->addChild(topBun_, count + 2);
}

// Usable only after a successful init, which creates the top bun. Several switches in a row cost
// one drawing, since each merely marks the pixels stale.
void BurgerRender::setBreadTopVisible(bool visible) {
    topBun_->setVisible(visible);
    refresh();
}

void BurgerRender::setBreadShadowVisible(bool visible) {
    bunShadow_->setVisible(visible);
    refresh();
}

// Anything drawn into the texture from outside is lost at the next use, because drawPieces
// replaces all of the pixels.
void BurgerRender::refresh() {
    stale_ = true;
}

// Lists the holder first and then its children, with 0 for a piece without a texture. The lists
// are compared element by element, so the order matters for finding a kept picture.
std::vector<uint64_t> BurgerRender::pieceVersions() const {
    std::vector<uint64_t> versions;
    auto add = [&versions](const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        versions.push_back(texture ? texture->getContentVersion() : 0);
    };
    add(holder_.get());
    for (engine::Node* piece : holder_->getChildren()) {
        // An ImageView is not itself the sprite with the texture; its inner renderer is asked
        // instead.
        if (auto* view = dynamic_cast<engine::ui::ImageView*>(piece))
            add(view->getVirtualRenderer());
        else
            add(piece);
    }
    return versions;
}

void BurgerRender::ensurePixels() const {
    if (stale_)
        const_cast<BurgerRender*>(this)->drawPieces();
}

void BurgerRender::drawPieces() {
    // Cleared before any work, so a request for the pixels made during the drawing does not lead
    // back in here. The explicit RenderTexture calls below likewise bypass this class's own
    // versions, which go through ensurePixels.
    stale_ = false;
    engine::Texture2D* own = engine::RenderTexture::getTexture();
    std::vector<uint64_t> versions = pieceVersions();
    const bool top = topBun_->isVisible();
    const bool shadow = bunShadow_->isVisible();
    std::vector<KeptPicture>& kept = keptPictures();
    // Anything new that changes how a burger looks has to join this comparison and KeptPicture, or
    // one burger would receive the picture of another.
    auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptPicture& picture) {
        return picture.ids == items_ && picture.holderOpacity == holderOpacity_ &&
               picture.topVisible == top && picture.shadowVisible == shadow &&
               picture.pieceVersions == versions;
    });
    if (found != kept.end()) {
        // The copy comes before the rotation, after which found points at another entry. A hit on
        // C in A, B, C, D gives C, A, B, D.
        copyPixels(found->pixels.get(), own);
        std::rotate(kept.begin(), found, found + 1);
        return;
    }

    ++piecewiseDraws;
    // Without clearing, a top bun or shadow that has just been hidden would remain from the
    // previous drawing.
    engine::RenderTexture::clear(0, 0, 0, 0);
    engine::RenderTexture::begin();
    engine::RenderTexture::visitNode(holder_.get());
    engine::RenderTexture::end();

    engine::RefPtr<engine::Texture2D> copy =
        engine::Texture2D::createEmpty(own->getPixelsWide(), own->getPixelsHigh());
    // The burger's own texture is complete by now; without a copy it is simply not kept for reuse.
    if (!copy)
        return;
    copyPixels(own, copy.get());
    // The last entry is the least recently used one. Dropping it before the insertion keeps the
    // list at 8 or fewer.
    if (kept.size() >= MAX_KEPT_PICTURES)
        kept.pop_back();
    kept.insert(kept.begin(),
                KeptPicture{items_, holderOpacity_, top, shadow, std::move(versions), copy});
}

void BurgerRender::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    ensurePixels();
    engine::RenderTexture::draw(renderer, transform);
}

void BurgerRender::begin() {
    // The pieces must be in place before the caller draws on top; drawn later, they would wipe out
    // the caller's additions.
    ensurePixels();
    engine::RenderTexture::begin();
}

void BurgerRender::beginWithClear(float r, float g, float b, float a) {
    // This class's clear also drops the stale mark, so the pieces are not drawn over the requested
    // colour afterwards.
    clear(r, g, b, a);
    engine::RenderTexture::begin();
}

void BurgerRender::visitNode(engine::Node* node) {
    ensurePixels();
    engine::RenderTexture::visitNode(node);
}

void BurgerRender::clear(float r, float g, float b, float a) {
    // Every pixel is set: the pieces are not wanted underneath.
    stale_ = false;
    engine::RenderTexture::clear(r, g, b, a);
}

engine::Texture2D* BurgerRender::getTexture() const {
    ensurePixels();
    return engine::RenderTexture::getTexture();
}

engine::Image* BurgerRender::newImage() const {
    ensurePixels();
    return engine::RenderTexture::newImage();
}

bool BurgerRender::saveToFile(const std::string& path, const SaveCallback& callback) {
    ensurePixels();
    return engine::RenderTexture::saveToFile(path, callback);
}

// Sizes beyond the surface are cut down to it, and a zero or negative size counts nothing.
long BurgerRender::visiblePixels(int width, int height) const {
    cairo_surface_t* surface = getTexture()->getSurface();
    cairo_surface_flush(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    if (base == nullptr)
        return 0;
    const int stride = cairo_image_surface_get_stride(surface);
    width = std::min(width, cairo_image_surface_get_width(surface));
    height = std::min(height, cairo_image_surface_get_height(surface));
    long visible = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * stride);
        // The top byte of each 32-bit pixel is its alpha: 0x01000000 counts as visible, 0x00FFFFFF
        // does not.
        for (int x = 0; x < width; ++x)
            visible += (row[x] >> 24) != 0;
    }
    return visible;
}

uint64_t BurgerRender::getPiecewiseDraws() {
    return piecewiseDraws;
}

void BurgerRender::purgeKeptPictures() {
    // Burgers already drawn keep their pixels, since each holds its own copy. The draw counter is
    // not reset.
    keptPictures().clear();
}
