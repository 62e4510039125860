// Press-and-hold list arrows of the stations.
#include "GUI/Game/Forms/ListArrows.h"

#include <cmath>

#include "Services/SoundManage.h"
#include "engine/Node.h"
#include "engine/ui/ListView.h"

// Turns the container offset into a distance from 0 to span and then into a percent. With a view
// of 300, a container of 900, position -200 and step 4, span is 600 and the offset 204: 34
// percent, or 66 when measured from the end. The output is written only when the result is true.
bool ListArrows::stepPercent(float viewLength, float innerLength, float position, float stepPoints,
                             bool fromEnd, float* percent) {
    float span = std::fabs(viewLength - innerLength);
    // Entries that fit inside the list leave nothing to scroll (and nothing to divide by).
    if (span < 0.5f)
        return false;
    float offset = std::fabs(position) + stepPoints;
    // Position -2 with step -4 gives 2 - 4 = -2, which is held at 0 so the list stops at its edge.
    if (offset < 0)
        offset = 0;
    if (offset > span)
        offset = span;
    float value = fromEnd ? (span - offset) / span : offset / span;
    *percent = std::fabs(value) * 100.0f;
    return true;
}

void ListArrows::holdToScroll(engine::Node* owner, engine::ui::Widget::TouchEventType type,
                              const std::string& key, const std::function<void(float)>& step) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
        // Interval 0 means every frame. Arrows sharing an owner need different keys, since
        // releasing one unschedules whatever runs under its key.
        owner->schedule(step, 0, key);
    } else if (type != engine::ui::Widget::TouchEventType::MOVED) {
        owner->unschedule(key);
    }
}

void ListArrows::step(engine::ui::ListView* list, Axis axis, float stepPoints,
                      engine::ui::Widget* startArrow, engine::ui::Widget* endArrow) {
    if (!list)
        return;
    bool vertical = axis == Axis::VERTICAL;
    float percent = 0;
    if (vertical) {
        // When nothing overflows, the step ends here and both arrows keep their visibility.
        if (!stepPercent(list->getContentSize().height, list->getInnerContainerSize().height,
                         list->getInnerContainerPosition().y, stepPoints, true, &percent))
            return;
        list->jumpToPercentVertical(percent);
    } else {
        if (!stepPercent(list->getContentSize().width, list->getInnerContainerSize().width,
                         list->getInnerContainerPosition().x, stepPoints, false, &percent))
            return;
        list->jumpToPercentHorizontal(percent);
    }
    // Percent 0 is the list's start (its top or its left end).
    bool towardsStart = vertical ? stepPoints > 0 : stepPoints < 0;
    engine::ui::Widget* ahead = towardsStart ? startArrow : endArrow;
    engine::ui::Widget* behind = towardsStart ? endArrow : startArrow;
    // Exact comparison works because stepPercent clamps the offset to 0 or span, which yields
    // exactly 0 or 100 at the ends.
    if (ahead && (towardsStart ? percent <= 0 : percent >= 100))
        ahead->setVisible(false);
    if (behind)
        behind->setVisible(true);
}
