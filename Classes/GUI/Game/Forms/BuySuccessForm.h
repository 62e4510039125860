// particle bursts, the picture of the reward and, for coins, a rising "+N". A tap anywhere
// or the back key closes it.
#pragma once

#include <functional>
#include <string>

#include "GUI/Form/Form.h"
#include "GUI/Form/FormNumbers.h"

namespace engine::ui {
class Layout;
}

class BuySuccessForm : public Form {
  public:
    using Callback = std::function<void(BuySuccessForm*)>;

    // Named so tests and callers can find the parts.
    static constexpr const char* PANEL_NAME = "Panel_BuySuccess";
    static constexpr const char* PICTURE_NAME = "Img_Reward";
    static constexpr const char* LIGHT_NAME = "Img_Light";
    static constexpr const char* NUMBER_NAME = "Label_Number";
    static constexpr const char* LIGHT_PICTURE = "imgs/common/ani_common_light.png";
    static constexpr const char* PARTICLE_UNLOCK = "animation/effect_jiesuo.plist";
    static constexpr const char* PARTICLE_STARS = "animation/effect_huodedaoju_star2.plist";
    static constexpr const char* NUMBER_FONT = "fonts/ARLRDBD.TTF";
    static constexpr float NUMBER_FONT_SIZE = 50.0f;
    static constexpr float NUMBER_RISE_POINTS = 200.0f;
    static constexpr float NUMBER_RISE_SECONDS = 1.5f;
    static constexpr float LIGHT_TURN_SECONDS = 2.0f;
    static constexpr int SOUND_REWARD = 72;
    static constexpr int Z_POPUP = FORM_Z_POPUP;

    // textureResType 0: a file (a sheet frame of that name first); otherwise a frame name.
    // The callback (may be empty) runs once when the pop-up closes, before it goes.
    // Null when it cannot be built.
    static BuySuccessForm* create(const std::string& picturePath, int textureResType, float scale,
                                  Callback callback, int number);

    BuySuccessForm(const std::string& picturePath, int textureResType, float scale,
                   Callback callback, int number);
    bool init() override;

    // Adds the pop-up to the game scene at z 10 (the running scene when that is another).
    void show();
    // The back key closes the pop-up the way a tap does.
    void closeForm(engine::Ref* sender) override;
    bool isClosed() const { return closed_; }

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }

  private:
    void createUI();
    // Calls the callback once, then removes the pop-up from its parent.
    void close();

    std::string picturePath_;
    int textureResType_;
    float scale_;
    Callback callback_;
    int number_ = 0;
    bool closed_ = false;
};
