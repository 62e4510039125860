// The shared moves of the station strategies.
#include "strategies/StationPlay.h"

#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Node.h"
#include "strategies/Strategy.h"

namespace StationPlay {

namespace {
// Height of the high carry: above every place of a station's layout.
constexpr float CARRY_HEIGHT = 600;
// The station leaves one second after its Next button.
constexpr double NEXT_WAIT_SECONDS = 1.3;
}  // namespace

engine::Vec2 centre(const engine::Node* node) {
    return SceneQuery::centreOf(node);
}

bool shown(const engine::Node* node) {
    return node && SceneQuery::allVisible(node);
}

engine::Node* named(engine::Node* root, const std::string& name) {
    // A null root gives null, so lookups can be nested without a check in between.
    return root ? root->findNodeByName(name) : nullptr;
}

bool tap(StrategyContext& context, const engine::Node* node) {
    if (!shown(node))
        return false;
    context.input().tap(centre(node));
    return true;
}

bool next(StrategyContext& context, engine::Node* screen) {
    // Without a tappable Next no time is spent waiting, and the caller can make another move in
    // the same turn.
    if (!context.tapNamed("Btn_Next", screen))
        return false;
    context.input().wait(NEXT_WAIT_SECONDS);
    return true;
}

void drag(StrategyContext& context, const engine::Node* from, const engine::Node* to, int frames) {
    context.input().drag(centre(from), centre(to), frames);
}

// The path has 22 moves in three legs. From (100, 120) to (400, 300) it climbs 80 a move to y 600,
// crosses 30 a move, then sinks 50 a move.
void carryHigh(StrategyContext& context, const engine::Vec2& from, const engine::Vec2& to) {
    SimInput& input = context.input();
    input.press(from);
    // Counting starts at 1 because the press already stands at the start; at i = 6 the leg ends at
    // the carry height.
    for (int i = 1; i <= 6; ++i)
        input.move(engine::Vec2(from.x, from.y + (CARRY_HEIGHT - from.y) * i / 6));
    for (int i = 1; i <= 10; ++i)
        input.move(engine::Vec2(from.x + (to.x - from.x) * i / 10, CARRY_HEIGHT));
    for (int i = 1; i <= 6; ++i)
        input.move(engine::Vec2(to.x, CARRY_HEIGHT + (to.y - CARRY_HEIGHT) * i / 6));
    input.release(to);
}

}  // namespace StationPlay
