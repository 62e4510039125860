// The moves of a child repairing a toy in the repair pop-up, for every repair mode.
#pragma once

#include "Entity/Toy.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/RenderTexture.h"
#include "engine/headless/Harness.h"

namespace RepairMoves {

inline engine::Vec2 centre(const engine::Node* node) {
    engine::Rect rect = engine::headless::Harness::worldRectOf(node);
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

// Pushes the needle's tip over the tear and lets go; the needle is home 3 s later.
inline void stitch(engine::headless::Harness& harness, ToyRepairForm* form) {
    engine::Node* needle = form->findNodeByName("Img_Neelde");
    engine::Vec2 from = centre(needle);
    engine::Vec2 tip = centre(needle->findNodeByName("Img_Neelde_Block")) - from;
    engine::Vec2 to = centre(form->getToyPart()->findNodeByName("Img_Repair_Damage1")) - tip;
    harness.drag(from, to, 12);
    harness.advance(3.1);
}

// Rubs the rag along rows over the dirt, from `firstRow` to `lastRow` (0..1 of its height).
inline void rub(engine::headless::Harness& harness, ToyRepairForm* form, float firstRow,
                float lastRow) {
    engine::Node* rag = form->findNodeByName("Img_Rag");
    engine::Vec2 dotOffset = centre(rag->findNodeByName("Img_Rag_Dot")) - centre(rag);
    engine::Rect dirt = engine::headless::Harness::worldRectOf(form->getDirtLayer());
    harness.press(centre(rag));
    for (float row = firstRow; row <= lastRow + 0.001f; row += 1.0f / 6) {
        float y = dirt.getMinY() + dirt.size.height * row;
        for (float x = dirt.getMinX() - 10; x <= dirt.getMaxX() + 10; x += 20)
            harness.move(engine::Vec2(x, y) - dotOffset);
    }
    harness.release(centre(rag));
}

inline void placeParts(engine::headless::Harness& harness, ToyRepairForm* form) {
    std::vector<ItemWidget*> parts = form->getPartWidgets();
    for (ItemWidget* part : parts) {
        engine::Node* target = form->getToyPart()->findNodeByName(
            "Img_Repair_Chip" + std::to_string(part->getTag() + 1));
        harness.drag(centre(part->getPlaceholder()), centre(target), 12);
        harness.advance(1.0);
    }
}

// Repairs the toy of the pop-up in its own way; the pop-up may be gone afterwards.
inline void repair(engine::headless::Harness& harness, ToyRepairForm* form) {
    switch (form->getToy()->Type) {
        case ToyRepairForm::REPAIR_SEW:
            for (int i = 0; i < ToyRepairForm::STITCHES_NEEDED; ++i)
                stitch(harness, form);
            break;
        case ToyRepairForm::REPAIR_CLEAN:
            rub(harness, form, 0, 1);
            break;
        default:
            placeParts(harness, form);
            break;
    }
}

}  // namespace RepairMoves
