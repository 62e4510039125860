// The home screen (title, start, sound and mini-game entries).
#pragma once

#include "GUI/Form/Form.h"

namespace engine {
class Scene;
}

// Stand-in until its own issue builds it: the window id and the layout only.
class HomeForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Home.csb";

    static HomeForm* create() { return engine::createAutoreleased<HomeForm>(); }
    HomeForm() : Form(WINDOW_ID_HOME) {}
    bool init() override;

    // An empty scene holding a fresh home form.
    static engine::Scene* scene();
};
