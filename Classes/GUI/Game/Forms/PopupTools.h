// What the small pop-ups of the game share: their layout loaded and centred, the pressed
// look and sound of their buttons, and their showing over the game scene.
#pragma once

#include <functional>

#include "GUI/Form/FormNumbers.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

class Form;

class PopupTools {
  public:
    // Loads the layout as the form's child and centres its "Img_Center" on the screen. Null,
    // logged under formName, when the layout cannot be loaded.
    static engine::Node* loadCentred(Form* form, const char* layoutFile, const char* formName);
    // A touch beginning on the button squashes it and plays the button sound; a touch ending
    // on it calls onTapped. Nothing for a null button.
    static void onTap(Form* form, engine::ui::Widget* button, std::function<void()> onTapped);
    // Cuts the press squash short: the button stands at full size at once.
    static void endPress(engine::Node* button);
    // Adds the form to the running game scene's pop-up layer, or straight onto any other
    // running scene; nothing when no scene runs.
    static void showOverGameScene(Form* form, int zOrder = FORM_Z_POPUP);
};
