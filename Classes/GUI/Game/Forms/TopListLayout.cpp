// The stations' list bars along the top of the frame.
#include "GUI/Game/Forms/TopListLayout.h"

#include "Framework/SharedTools.h"
#include "engine/Director.h"
#include "engine/Node.h"

// Aligns a list bar with the frame, then lowers it if it would run under the corner boards.
void TopListLayout::layOut(engine::Node* bar) {
    if (!bar)
        return;
    SharedTools::autoLayoutNode(bar, SharedTools::LAYOUT_CENTER_X, SharedTools::LAYOUT_TOP);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect box = bar->getBoundingBox();
    const float boardsLeft = win.width - BOARDS_WIDTH - MARGIN;
    const float boardsBottom = win.height - BOARDS_HEIGHT - MARGIN;
    // On a 640 high frame boardsBottom is 564, so a bar topping out at 630 goes down by 66.
    if (box.getMaxX() > boardsLeft && box.getMaxY() > boardsBottom)
        bar->setPositionY(bar->getPositionY() - (box.getMaxY() - boardsBottom));
}
