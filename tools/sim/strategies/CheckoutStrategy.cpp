// The till's play.
#include "strategies/CheckoutStrategy.h"

#include "GUI/Game/Forms/CheckoutForm.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/ui/ImageView.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

bool CheckoutStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CheckoutForm*>(screen);
    if (!form)
        return false;
    if (!form->isTillClosed()) {
        // Each bill and coin into its compartment of the till.
        engine::Node* boxes = StationPlay::named(screen, "Panel_Box");
        for (engine::ui::ImageView* piece : form->getMoneyList()) {
            if (!boxes || !SceneQuery::isTappable(piece))
                continue;
            engine::Node* box =
                StationPlay::named(boxes, "Panel_Box_" + std::to_string(piece->getTag() + 1));
            if (!box)
                continue;
            StationPlay::drag(context, piece, box, 12);
            context.input().wait(0.6);
            return true;
        }
    } else if (!form->isTicketHanded()) {
        engine::Node* ticket = StationPlay::named(screen, "Img_Ticket");
        engine::Node* target = StationPlay::named(screen, "Panel_Hero_Target");
        if (StationPlay::shown(ticket) && target) {
            StationPlay::drag(context, ticket, target, 12);
            context.input().wait(1.1);
            return true;
        }
    } else {
        engine::Node* tray = StationPlay::named(screen, "Img_Dish");
        engine::Node* target = StationPlay::named(screen, "Panel_Hero_Target2");
        if (StationPlay::shown(tray) && tray->getTag() != 0 && target) {
            StationPlay::drag(context, tray, target, 12);
            context.input().wait(1);
            return true;
        }
    }
    context.input().wait(0.3);
    return true;
}

bool CheckoutStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_CHECKOUT, true);
}

SIM_REGISTER_STRATEGY(CheckoutStrategy);
