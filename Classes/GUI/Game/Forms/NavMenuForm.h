// The navigation menu overlay of the game scene (back, coins, shop, adverts).
#pragma once

#include "GUI/Form/Form.h"

// Stand-in until its own issue builds it: the window id and the layout only.
class NavMenuForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_NavMenu.csb";

    static NavMenuForm* create() { return engine::createAutoreleased<NavMenuForm>(); }
    NavMenuForm() : Form(WINDOW_ID_NAV_MENU) { setHandleKeys(false); }
    bool init() override;

    // The modes the game scene sets per stage form; the stand-in has no menus to switch.
    void showHallMenu() {}
    void showGameMenu() {}
    void showNoneMenu() {}
    void showCoinBoard() {}
    void hideCoinBoard() {}
    void showAdPanelWith(bool hallLayout) {}
    void hideAdPanel() {}
};
