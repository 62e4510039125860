// The start-up loading screen: a white card with the studio picture over the loading
// layout for 4 s, then the home screen.
#pragma once

#include "GUI/Game/Forms/LoadingScreenForm.h"

namespace engine {
class Scene;
}

class LoadingForm : public LoadingScreenForm {
  public:
    static constexpr const char* CARD_PICTURE = "imgs/xinzeng/ShapImage.png";

    // An empty scene holding a fresh loading form.
    static engine::Scene* scene();
    static LoadingForm* create() { return engine::createAutoreleased<LoadingForm>(); }
    LoadingForm();
    ~LoadingForm() override;

    // Replaces the running scene by the home screen.
    void goHome();

    void onEnter() override;

  protected:
    void addCover() override;
    void onShownLongEnough() override { goHome(); }

  private:
    // Reads the next game table not read yet; false when every one is read.
    bool readNextTable();

    size_t tablesRead_ = 0;
};
