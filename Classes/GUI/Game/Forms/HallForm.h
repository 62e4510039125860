// The restaurant hall, the stage form the day is played on.
#pragma once

#include "GUI/Form/Form.h"

// Stand-in until its own issue builds it: the window id and the layout only.
class HallForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Hall.csb";

    static HallForm* create() { return engine::createAutoreleased<HallForm>(); }
    HallForm() : Form(WINDOW_ID_HALL) {}
    bool init() override;
};
