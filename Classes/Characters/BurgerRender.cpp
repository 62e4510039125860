// Building and drawing of the burger picture.
#include "Characters/BurgerRender.h"

#include <string>

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Services/Player.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

// The picture path of an entry of the picture table, or "" (logged) when there is none.
std::string imagePath(int imageId) {
    if (Images* image = ItemList::getInstance()->getImageById(imageId)) {
        return image->Path;
    }
    engine::log("BurgerRender: no picture %d in the picture table", imageId);
    return "";
}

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
    return build(0);
}

bool BurgerRender::initWithDatas(const std::vector<int>& ids) {
    items_ = ids;
    return build(LIST_HOLDER_OPACITY);
}

bool BurgerRender::build(uint8_t holderOpacity) {
    holder_ = engine::Sprite::create(imagePath(IMAGE_ID_BOTTOM_BUN));
    const engine::Size bun = holder_->getContentSize();
    const float count = static_cast<float>(items_.size());
    size_ =
        engine::Size(bun.width + EXTRA_WIDTH_POINTS, bun.height + LAYER_STEP_POINTS * (count + 1));

    // The bottom bun's lower edge lies on the picture's bottom edge, centred across.
    holder_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder_->setPosition(size_.width / 2, bun.height / 2);
    holder_->setCascadeOpacityEnabled(false);
    holder_->setOpacity(holderOpacity);

    if (!engine::RenderTexture::init(static_cast<int>(size_.width), static_cast<int>(size_.height),
                                     engine::Texture2D::PixelFormat::RGBA8888)) {
        engine::log("BurgerRender: cannot make a %gx%g texture", size_.width, size_.height);
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    createUI();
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

void BurgerRender::setBreadTopVisible(bool visible) {
    topBun_->setVisible(visible);
    refresh();
}

void BurgerRender::setBreadShadowVisible(bool visible) {
    bunShadow_->setVisible(visible);
    refresh();
}

void BurgerRender::refresh() {
    clear(0, 0, 0, 0);
    begin();
    visitNode(holder_.get());
    end();
}
