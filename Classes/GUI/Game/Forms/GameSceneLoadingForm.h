// The loading screen between two stage forms of the game scene: 4 s of the loading
// skeleton (beside a native advert when the host has one), then the requested form.
#pragma once

#include "GUI/Game/Forms/LoadingScreenForm.h"

namespace engine {
class Scene;
}

class GameSceneLoadingForm : public LoadingScreenForm {
  public:
    // An empty scene holding a fresh form (the game scene adds its own instead).
    static engine::Scene* scene();
    static GameSceneLoadingForm* create() {
        return engine::createAutoreleased<GameSceneLoadingForm>();
    }
    GameSceneLoadingForm();
    ~GameSceneLoadingForm() override;

    // Hides the native advert and lets the game scene build the requested stage form; the
    // game scene takes this form off the stage itself.
    void finishLoadAction();

  protected:
    void fitNativeAdvert(engine::Node* holder) override;
    void onShownLongEnough() override { finishLoadAction(); }
};
