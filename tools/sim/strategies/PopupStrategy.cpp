// Pop-up play shared by the dialog strategies.
#include "strategies/PopupStrategy.h"

#include "SimInput.h"

bool PopupStrategy::act(StrategyContext& context, engine::Node* screen) {
    return tapFirst(context, screen, buttons_);
}

bool PopupStrategy::leave(StrategyContext& context, engine::Node* screen) {
    return tapFirst(context, screen, leaveButtons_);
}

bool PopupStrategy::dismiss(StrategyContext& context, engine::Node* screen) {
    return tapFirst(context, screen, dismissButtons_);
}

bool PopupStrategy::tapFirst(StrategyContext& context, engine::Node* screen,
                             const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons) {
        if (context.tapNamed(button, screen)) {
            context.input().wait(0.6);
            return true;
        }
    }
    // Still growing in, or its buttons wait on a delay.
    context.input().wait(0.3);
    return true;
}
