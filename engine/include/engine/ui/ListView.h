// The list view widget: a scroll view whose child widgets are items laid out one after the
// other (vertically from the top or horizontally from the left) with a margin and gravity.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
  public:
    // Where items sit across the list's direction.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ListView();
    ~ListView() override;
    bool init() override;

    // A template for pushBackDefaultItem / insertDefaultItem (cloned each time).
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);

    void pushBackCustomItem(Widget* item);
    // Index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null when the index is out of range.
    Widget* getItem(ssize_t index) const;
    std::vector<Widget*> getItems() const;
    // -1 when the widget is not an item.
    ssize_t getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }

    // Places the items and sizes the container; done at every change, and again before
    // drawing when an item changed its size or scale.
    void doLayout();
    void requestDoLayout() { doLayout(); }

    // Widgets added as children become items (appended).
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using ScrollView::addChild;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;

  private:
    // Drops items that left the container some other way (removeFromParent).
    void syncItems() const;

    mutable std::vector<RefPtr<Widget>> items_;
    RefPtr<Widget> itemModel_;
    float itemsMargin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    bool layingOut_ = false;
    std::vector<Size> laidOutSizes_;  // item sizes x scales at the last layout
};

}  // namespace engine::ui
