// List view: the item list, its layout along the direction and cloning with its items.
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView* ListView::create() {
    return createAutoreleased<ListView>();
}

ListView::ListView() = default;
ListView::~ListView() = default;

bool ListView::init() {
    if (!ScrollView::init())
        return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setItemModel(Widget* model) {
    itemModel_ = model;
}

void ListView::pushBackDefaultItem() {
    if (itemModel_)
        pushBackCustomItem(itemModel_->clone());
}

void ListView::insertDefaultItem(ssize_t index) {
    if (itemModel_)
        insertCustomItem(itemModel_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<ssize_t>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || item->getParent())
        return;
    syncItems();
    index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(items_.size()));
    items_.insert(items_.begin() + index, RefPtr<Widget>(item));
    getInnerContainer()->addChild(item, item->getLocalZOrder(), item->getTag());
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    syncItems();
    if (index < 0 || index >= static_cast<ssize_t>(items_.size()))
        return;
    RefPtr<Widget> item = items_[index];
    items_.erase(items_.begin() + index);
    getInnerContainer()->removeChild(item.get(), true);
    doLayout();
}

void ListView::removeLastItem() {
    removeItem(static_cast<ssize_t>(items_.size()) - 1);
}

void ListView::removeAllItems() {
    syncItems();
    std::vector<RefPtr<Widget>> items;
    items.swap(items_);
    for (RefPtr<Widget>& item : items)
        getInnerContainer()->removeChild(item.get(), true);
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    syncItems();
    if (index < 0 || index >= static_cast<ssize_t>(items_.size()))
        return nullptr;
    return items_[index].get();
}

std::vector<Widget*> ListView::getItems() const {
    syncItems();
    std::vector<Widget*> items;
    items.reserve(items_.size());
    for (const RefPtr<Widget>& item : items_)
        items.push_back(item.get());
    return items;
}

ssize_t ListView::getIndex(const Widget* item) const {
    syncItems();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item)
            return static_cast<ssize_t>(i);
    }
    return -1;
}

void ListView::syncItems() const {
    Layout* inner = getInnerContainer();
    items_.erase(
        std::remove_if(items_.begin(), items_.end(),
                       [inner](const RefPtr<Widget>& item) { return item->getParent() != inner; }),
        items_.end());
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (!widget || !getInnerContainer() || child == getInnerContainer()) {
        ScrollView::addChild(child, localZOrder, tag);
        return;
    }
    if (child->getParent())
        return;
    syncItems();
    items_.emplace_back(widget);
    getInnerContainer()->addChild(child, localZOrder, tag);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    RefPtr<Node> hold(child);
    ScrollView::removeChild(child, cleanup);
    syncItems();
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    items_.clear();
    doLayout();
}

void ListView::doLayout() {
    if (layingOut_ || !getInnerContainer())
        return;
    layingOut_ = true;
    syncItems();
    laidOutSizes_.clear();
    for (const RefPtr<Widget>& item : items_) {
        laidOutSizes_.emplace_back(item->getContentSize().width * item->getScaleX(),
                                   item->getContentSize().height * item->getScaleY());
    }
    const Size& view = getContentSize();
    bool vertical = getDirection() != Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& size = items_[i]->getContentSize();
        total += vertical ? size.height * std::fabs(items_[i]->getScaleY())
                          : size.width * std::fabs(items_[i]->getScaleX());
        if (i > 0)
            total += itemsMargin_;
    }
    Size inner = vertical ? Size(view.width, std::max(view.height, total))
                          : Size(std::max(view.width, total), view.height);
    resizeInnerContainer(inner);
    inner = getInnerContainerSize();
    // Vertical lists fill from the top, horizontal ones from the left.
    float cursor = vertical ? inner.height : 0;
    for (RefPtr<Widget>& item : items_) {
        Size size(item->getContentSize().width * std::fabs(item->getScaleX()),
                  item->getContentSize().height * std::fabs(item->getScaleY()));
        const Vec2& anchor = item->getAnchorPoint();
        Vec2 corner;  // bottom-left of the item in the container
        if (vertical) {
            cursor -= size.height;
            corner.y = cursor;
            cursor -= itemsMargin_;
            switch (gravity_) {
                case Gravity::LEFT:
                    corner.x = 0;
                    break;
                case Gravity::RIGHT:
                    corner.x = inner.width - size.width;
                    break;
                default:
                    corner.x = (inner.width - size.width) / 2;
                    break;
            }
        } else {
            corner.x = cursor;
            cursor += size.width + itemsMargin_;
            switch (gravity_) {
                case Gravity::TOP:
                    corner.y = inner.height - size.height;
                    break;
                case Gravity::BOTTOM:
                    corner.y = 0;
                    break;
                default:
                    corner.y = (inner.height - size.height) / 2;
                    break;
            }
        }
        item->setPosition(
            Vec2(corner.x + anchor.x * size.width, corner.y + anchor.y * size.height));
    }
    layingOut_ = false;
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // An item that changed its size since the last layout moves the ones after it; items
    // are otherwise left where they are (the game may animate them).
    syncItems();
    std::vector<Size> sizes;
    sizes.reserve(items_.size());
    for (const RefPtr<Widget>& item : items_) {
        sizes.emplace_back(item->getContentSize().width * item->getScaleX(),
                           item->getContentSize().height * item->getScaleY());
    }
    if (sizes != laidOutSizes_)
        doLayout();
    ScrollView::visit(renderer, parentTransform);
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copyKindProperties(const Widget* model) {
    ScrollView::copyKindProperties(model);
    auto* list = dynamic_cast<const ListView*>(model);
    if (!list)
        return;
    itemsMargin_ = list->itemsMargin_;
    gravity_ = list->gravity_;
    itemModel_ = list->itemModel_;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    auto* list = dynamic_cast<const ListView*>(model);
    if (!list)
        return;
    for (Widget* item : list->getItems()) {
        Widget* copy = item->clone();
        if (copy)
            pushBackCustomItem(copy);
    }
}

}  // namespace engine::ui
