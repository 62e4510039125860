// The hint overlay of the game scene (pointing hands and indicators).
#pragma once

#include "GUI/Form/Form.h"

// Stand-in until its own issue builds it: the window id and the layout only.
class UIGuideForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Guide.csb";

    static UIGuideForm* create() { return engine::createAutoreleased<UIGuideForm>(); }
    UIGuideForm() : Form(WINDOW_ID_GUIDE) { setHandleKeys(false); }
    bool init() override;

    // Hides the hint on show; the stand-in shows none.
    void autoHideGuide() {}
};
