// The toy repair's play.
#include "strategies/ToyRepairStrategy.h"

#include "Entity/Toy.h"
#include "GUI/Game/Forms/ToyForm.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "GUI/Item/ItemWidget.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "strategies/Reach.h"

namespace {

// Pushes the needle's tip over the tear and lets go; the needle is home 3 s later.
bool stitch(StrategyContext& context, ToyRepairForm* form) {
    engine::Node* needle = StationPlay::named(form, "Img_Neelde");
    engine::Node* block = StationPlay::named(needle, "Img_Neelde_Block");
    engine::Node* tear = StationPlay::named(form->getToyPart(), "Img_Repair_Damage1");
    // The block and the tear need only exist; the needle must be visible to be picked up.
    if (!StationPlay::shown(needle) || !block || !tear)
        return false;
    engine::Vec2 from = StationPlay::centre(needle);
    // The finger holds the needle's centre, so its target is shifted back by the tip's offset.
    // Needle (100, 100) and block (80, 60) give (-20, -40); for a tear at (300, 200) the finger
    // ends at (320, 240).
    engine::Vec2 tip = StationPlay::centre(block) - from;
    context.input().drag(from, StationPlay::centre(tear) - tip, 12);
    context.input().wait(3.1);
    return true;
}

// Rubs the rag along rows over the whole dirt layer.
bool rub(StrategyContext& context, ToyRepairForm* form) {
    engine::Node* rag = StationPlay::named(form, "Img_Rag");
    engine::Node* dot = StationPlay::named(rag, "Img_Rag_Dot");
    if (!StationPlay::shown(rag) || !dot || !form->getDirtLayer())
        return false;
    // Subtracted from each point below, so that the dot and not the rag's centre runs over the
    // dirt.
    engine::Vec2 offset = StationPlay::centre(dot) - StationPlay::centre(rag);
    engine::Rect dirt = engine::headless::Harness::worldRectOf(form->getDirtLayer());
    SimInput& input = context.input();
    // The toy may be clean and the repair gone before the last stroke: the finger lifts
    // where it is, and no node is read after the first move.
    engine::Vec2 at = StationPlay::centre(rag);
    input.press(at);
    // Seven rows, from the lowest y to the highest; the bound is a little over 1 because six added
    // float sixths may come out above 1.
    for (float row = 0; row <= 1.001f; row += 1.0f / 6) {
        float y = dirt.getMinY() + dirt.size.height * row;
        // Strokes overshoot both sides: dirt from x 200 to 300 gets the points 190, 210 and so on
        // to 310.
        for (float x = dirt.getMinX() - 10; x <= dirt.getMaxX() + 10; x += 20) {
            at = engine::Vec2(x, y) - offset;
            input.move(at);
        }
    }
    input.release(at);
    input.wait(1);
    return true;
}

bool placePart(StrategyContext& context, ToyRepairForm* form) {
    for (ItemWidget* part : form->getPartWidgets()) {
        // The part with tag 0 goes to Img_Repair_Chip1, tag 1 to Img_Repair_Chip2.
        engine::Node* target = StationPlay::named(
            form->getToyPart(), "Img_Repair_Chip" + std::to_string(part->getTag() + 1));
        if (part->isFinished || !StationPlay::shown(part->getPlaceholder()) || !target)
            continue;
        StationPlay::drag(context.input(), part->getPlaceholder(), target, 12);
        context.input().wait(1);
        return true;
    }
    return false;
}

}  // namespace

// Makes at most one repair move a call, picked by the toy's type. Strategy::leave() comes here as
// well, since the way out is FINISH.
bool ToyRepairStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<ToyRepairForm*>(screen);
    if (!form)
        return false;
    bool done = false;
    // Once the toy is repaired or finishing, no move is made and the turn is spent waiting.
    if (form->getToy() && !form->isRepaired() && !form->isFinishing()) {
        switch (form->getToy()->Type) {
            case ToyRepairForm::REPAIR_SEW:
                done = stitch(context, form);
                break;
            case ToyRepairForm::REPAIR_CLEAN:
                done = rub(context, form);
                break;
            default:
                done = placePart(context, form);
                break;
        }
    }
    if (!done)
        context.input().wait(0.5);
    return true;
}

bool ToyRepairStrategy::reach(StrategyContext& context) {
    if (!Reach::stage(context, WINDOW_ID_TOY, false))
        return false;
    context.input().wait(1.8);
    auto* shelf = SceneQuery::findOfType<ToyForm>(context.scene());
    // With no toy waiting there is nothing to tap, and front() needs a list that is not empty.
    if (!shelf || shelf->waitingGoods().empty())
        return false;
    context.input().tap(StationPlay::centre(shelf->waitingGoods().front()));
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_TOY_REPAIR); }, 3);
}

SIM_REGISTER_STRATEGY(ToyRepairStrategy);
