// The in-game scene: a colour background, one stage form at a time (the hall, a station
// or an activity) reached through a 4-second loading screen, the guide and the menu.
#pragma once

#include <string>

#include "GUI/Form/Form.h"
#include "GUI/Form/WindowId.h"
#include "engine/Scene.h"

class HallForm;
class NavMenuForm;
class UIGuideForm;

class GameScene : public engine::Scene {
  public:
    static constexpr int Z_BACKGROUND = -1;
    static constexpr int Z_STAGE = 1;
    static constexpr int Z_GUIDE = 2;
    static constexpr int Z_NAV_MENU = 3;
    static constexpr float NOTIFICATION_DELAY_SECONDS = 0.1f;

    // A fresh game scene (autoreleased), or null when it cannot be built.
    static GameScene* scene();
    GameScene();
    ~GameScene() override;
    bool init() override;

    // Moves the stage to the form of that window id: the hall at once, any other through
    // the loading form. Ids without a stage form change nothing.
    void showWinForm(int id);
    // Builds and shows the stage form of the current id (the loading form's end).
    void finishLoading();
    // The hall and the ids finishLoading can build.
    static bool isStageId(int id);

    void addPopLayer(engine::Node* node, int z);
    void addLockForm();
    void removeLockForm();
    // Posts `name` 0.1 s later; each call posts its own name.
    void delaySendNotification(const std::string& name);

    WINDOW_ID getCurrentForm() const { return currentForm_; }
    void setCurrentForm(WINDOW_ID id) { currentForm_ = id; }
    NavMenuForm* getNavForm() const { return navForm_; }
    UIGuideForm* getGuideForm() const { return guideForm_; }
    HallForm* getHallForm() const { return hallForm_.get(); }
    // The child on the stage (hall, station, activity or loading form), or null.
    Form* getStageForm() const { return stageForm_.get(); }

  private:
    // Takes the stage form off the scene; the kept hall keeps its actions (paused).
    void removeStageForm();
    // The stage form of the current id, initialised, or null.
    Form* createStageForm();

    WINDOW_ID currentForm_ = WINDOW_ID_HALL;
    engine::RefPtr<HallForm> hallForm_;
    // Held while on the stage, so a form that left the scene is never read after it died.
    engine::RefPtr<Form> stageForm_;
    UIGuideForm* guideForm_ = nullptr;
    NavMenuForm* navForm_ = nullptr;
    engine::Node* lockForm_ = nullptr;
    std::string pendingNotification_;
    bool popAfterStage_ = false;
};
