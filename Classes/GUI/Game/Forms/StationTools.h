// What every station and activity form shares: the Next button frame, the guide, sounds,
// transparent holders, effects, pictures by id and the move to the next stage form.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

class Form;
class UIGuideForm;

class StationTools {
  public:
    // Finds Panel_Button and its Btn_Next under root: the button pulses, answers clicks
    // with `onClick`, sits at the bottom-right corner; the panel starts hidden. Gives the
    // button (null when the layout lacks it) and stores the panel in `panel`.
    static engine::ui::Widget* setupNextButton(Form* form, engine::Node* root,
                                               engine::ui::Widget*& panel,
                                               const std::function<void(engine::Ref*)>& onClick);
    // The holder itself is invisible, its children are not.
    static void makeTransparent(engine::Node* node);
    // The guide overlay (window 4), or null when none is alive.
    static UIGuideForm* guide();
    static void hideGuide();
    static void playSound(int soundId, bool remember = false, bool loop = false);
    // Stops the remembered (looping) sound.
    static void stopSound();
    static engine::Vec2 windowCenter();
    // Asks the running game scene for the stage form of that window id; a running scene
    // that is no game scene is logged and nothing moves.
    static void goToStation(int windowId);
    // Adds the particle to the form at the window centre, z-order 100.
    static void addCenterParticle(Form* form, const char* particleFile);
    // The particle on the form at the node's world position, z-order 100.
    static void addParticleAtNode(Form* form, const std::string& particleFile, engine::Node* node);
    // The picture of an image id of the picture table ("" when unknown).
    static std::string imagePath(int imageId);
    // Entry `index` of a list of image ids, as a picture path ("" when out of range).
    static std::string iconPath(const std::vector<int>& icons, size_t index);

    // A scene holding a new station of that kind (an empty scene when it cannot be built).
    template <typename StageForm>
    static engine::Scene* sceneOf() {
        engine::Scene* scene = engine::Scene::create();
        if (scene) {
            if (StageForm* form = StageForm::create())
                scene->addChild(form);
        }
        return scene;
    }
    // A layout name with a number put in ("Img_Item%d", 3 gives "Img_Item3").
    static std::string numbered(const char* format, int n);
    // Hides the idle hint and forgets the waiting one (every callback scheduled on the
    // form), so the next action starts the hint's wait afresh.
    static void cancelHint(Form* form);
};
