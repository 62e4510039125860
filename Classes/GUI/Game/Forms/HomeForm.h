// The home screen: the animated cover, logo and start button, the sound switch, the
// mini-game and more-games entries and the host's advert slot. Alone in its own scene.
#pragma once

#include "GUI/Form/Form.h"

namespace engine {
class Layer;
class Scene;
class SkeletonAnimation;
namespace ui {
class Widget;
}
}  // namespace engine

class HomeForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Home.csb";
    static constexpr const char* EFFECT_FILE = "ui/Effect_CircleParticle.csb";
    static constexpr const char* COVER_JSON = "skeleton/home/fengmian/fengmian.json";
    static constexpr const char* COVER_ATLAS = "skeleton/home/fengmian/fengmian.atlas";
    static constexpr const char* LOGO_JSON = "skeleton/home/logo/logo.json";
    static constexpr const char* LOGO_ATLAS = "skeleton/home/logo/logo.atlas";
    static constexpr const char* START_JSON = "skeleton/home/start/start.json";
    static constexpr const char* START_ATLAS = "skeleton/home/start/start.atlas";
    // The user-default flag of the pointing hand; the start-up sets it at every launch.
    static constexpr const char* HAND_KEY = "shou";
    static constexpr int RESOURCE_GROUP = 3;

    static HomeForm* create() { return engine::createAutoreleased<HomeForm>(); }
    HomeForm();
    ~HomeForm() override;
    bool init() override;

    // A new scene holding a new home form (empty when the form cannot be built).
    static engine::Scene* scene();

    engine::SkeletonAnimation* getCoverAnimation() const { return coverAnimation_; }
    engine::SkeletonAnimation* getLogoAnimation() const { return logoAnimation_; }
    engine::SkeletonAnimation* getStartAnimation() const { return startAnimation_; }

  private:
    void createUI();
    void createSoundButtons();
    void createEntries();
    void createAnimations();
    // Shows the one sound button that matches the switch.
    void refreshSoundButtons();
    // Squash and stretch with the tap sound.
    void tapFeedback(engine::ui::Widget* widget);
    // The hidden buttons: feedback only, nothing reachable follows.
    void tapFeedbackOnly(engine::ui::Widget* widget, int type);
    void onSoundOnTouch(engine::ui::Widget* widget, int type);
    void onSoundOffTouch(engine::ui::Widget* widget, int type);
    void onMiniGameTouch(engine::ui::Widget* widget, int type);
    void onMoreGameTouch(engine::ui::Widget* widget, int type);
    void onStartTouch(engine::ui::Widget* widget, int type);

    engine::Node* rootLayout_ = nullptr;
    engine::Node* panelGame_ = nullptr;
    engine::ui::Widget* soundOnButton_ = nullptr;
    engine::ui::Widget* soundOffButton_ = nullptr;
    engine::ui::Widget* advertSlotButton_ = nullptr;
    engine::ui::Widget* rateButton_ = nullptr;
    engine::ui::Widget* shareButton_ = nullptr;
    engine::ui::Widget* parentButton_ = nullptr;
    engine::ui::Widget* shopButton_ = nullptr;
    engine::ui::Widget* miniGameEntry_ = nullptr;
    engine::ui::Widget* hand_ = nullptr;
    engine::ui::Widget* startPanel_ = nullptr;
    engine::SkeletonAnimation* coverAnimation_ = nullptr;
    engine::SkeletonAnimation* logoAnimation_ = nullptr;
    engine::SkeletonAnimation* startAnimation_ = nullptr;
    engine::Layer* emptyLayer_ = nullptr;
};
