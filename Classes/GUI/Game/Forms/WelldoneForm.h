// The praise board shown over a station whose work is done: an animated title under a
// turning light, a cheer, an advert in or under the board, and a close button that hands
// over to the owner's callback (the owner decides where the game goes next).
#pragma once

#include <functional>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

class WelldoneForm : public Form {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_WellDone.csb";
    static constexpr const char* TITLE_SKELETON = "skeleton/welldone/welldone.json";
    static constexpr const char* TITLE_ATLAS = "skeleton/welldone/welldone.atlas";
    // Owners add the board at this z-order.
    static constexpr int Z_BOARD = 100;
    static constexpr int Z_TITLE_ANIMATION = 10;
    // Cheers 1006..1011, one drawn at random.
    static constexpr int SOUND_CHEER_FIRST = 1006;
    static constexpr int CHEER_COUNT = 6;
    static constexpr float LIGHT_TURN_SECONDS = 5.0f;
    static constexpr float LIGHT_FADE_SECONDS = 2.0f;
    static constexpr float CLOSE_REVEAL_SECONDS = 1.0f;
    static constexpr float ADVERT_DELAY_SECONDS = 0.5f;
    static constexpr float CHEER_DELAY_SECONDS = 0.5f;
    static constexpr float ADVERT_BOARD_RAISE_POINTS = 25.0f;
    static constexpr float ADVERT_BUTTON_Y = 10.0f;

    static WelldoneForm* create();
    WelldoneForm();
    ~WelldoneForm() override;

    bool init() override;
    void createUI();
    void onEnter() override;
    // Also takes the native and banner adverts away.
    void onExit() override;

    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Whether the board made room for a native advert.
    bool hasNativeAd() const { return nativeAd_; }
    // Whether the close button has already handed over.
    bool isClosed() const { return closed_; }

  private:
    void onTouchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Hides the board and runs the owner's callback once.
    void close();

    engine::Node* root_ = nullptr;
    engine::ui::Widget* btnClose_ = nullptr;
    Callback callback_;
    bool nativeAd_ = false;
    bool closed_ = false;
};
