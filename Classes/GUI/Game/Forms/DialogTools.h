// What the alert and the simple dialog share: message texts, widget lookups in their
// layouts, button wiring on touch end, their sounds and showing over the running scene.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Ref;
}  // namespace engine
namespace engine::ui {
class Widget;
}

class Form;

class DialogTools {
  public:
    // The text of the message table's record; empty for an unknown id.
    static std::string messageText(int messageId);
    // The widget of that name under root; a miss is reported as missing content.
    static engine::ui::Widget* seek(engine::Node* root, const std::string& name);
    static void setVisible(engine::Node* node, bool visible);
    // Calls handler(sender) when a touch on the widget ends inside it.
    static void onTouchEnded(engine::ui::Widget* widget,
                             const std::function<void(engine::Ref*)>& handler);
    static void playSound(int soundId);
    // Adds the form over the running scene; false (logged) when no scene runs.
    static bool showOnRunningScene(Form* form, const char* dialogName);
};
