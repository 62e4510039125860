// The hint overlay of the game scene: a tapping hand, a hand sliding along a path or an
// indicator, shown where the player should act; it never takes a touch away.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {
class Touch;
}  // namespace engine

class UIGuideForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Guide.csb";
    // Records of the animation table.
    static constexpr int ANI_SLIDE_HAND = 1;
    static constexpr int ANI_CLICK_HAND = 2;
    static constexpr int ANI_INDICATOR = 4;
    // Ahead of the scene's node listeners, so the guide sees every touch first.
    static constexpr int TOUCH_PRIORITY = -2;
    // Tag of the slide loop on the slide hand.
    static constexpr int TAG_SLIDE_LOOP = 1000;
    static constexpr float SLIDE_POINTS_PER_SECOND = 400.0f;
    static constexpr float SLIDE_PAUSE_SECONDS = 1.0f;

    static UIGuideForm* create() { return engine::createAutoreleased<UIGuideForm>(); }
    UIGuideForm() : Form(WINDOW_ID_GUIDE) { setHandleKeys(false); }
    ~UIGuideForm() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Answers false to every touch, so the forms below get it.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // Positions are in the guide's space, which is the screen's.
    void showClick(const engine::Vec2& position);
    void showIndicator(const engine::Vec2& position);
    void showSlideGuide(const engine::Vec2& from, const engine::Vec2& to);
    // The slide hand from `from` to `to` and the indicator at `to` together: a drag whose
    // goal needs its own mark (the cleaning chore's next piece).
    void showSlideToIndicator(const engine::Vec2& from, const engine::Vec2& to);
    // The slide hand loops along the points at 400 points per second, 1 s pause per loop.
    void startTrack(const std::vector<engine::Vec2>& points);
    void hideClick();
    void hideIndicator();
    void hideTrack();
    // Hides every hint.
    void autoHideGuide();

    bool isGuideShowing() const { return isGuideShowing_; }
    engine::Node* getSlideHand() const { return slideHand_; }
    engine::Node* getClickHand() const { return clickHand_; }
    engine::Node* getIndicator() const { return indicator_; }

  private:
    // The animation of the record, added hidden with its looping timeline; null when the
    // record or its file is missing.
    engine::Node* addAnimation(int aniId);
    // Starts the record's looping timeline on the node.
    static void runTimeline(engine::Node* node, int aniId);

    engine::Node* root_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::Node* slideHand_ = nullptr;
    engine::Node* clickHand_ = nullptr;
    engine::Node* indicator_ = nullptr;
    bool isGuideShowing_ = false;
};
