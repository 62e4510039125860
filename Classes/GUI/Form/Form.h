// The base of every screen, station and pop-up: registers itself by window id, answers
// the back key, and holds the shared animation, delay, layout-lookup and advert helpers.
#pragma once

#include <functional>
#include <string>

#include "GUI/Form/FormHooks.h"
#include "GUI/Form/WindowId.h"
#include "engine/EventKeyboard.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class ActionInstant;
class EventListenerKeyboard;
namespace ui {
class Widget;
}
}  // namespace engine

// How fast delayShowNode pops a node in.
enum FORM_SHOW_SPEED {
    FORM_SHOW_SPEED_FAST = 0,
    FORM_SHOW_SPEED_NORMAL = 1,
    FORM_SHOW_SPEED_SLOW = 2,
};

class Form : public engine::Layer {
  public:
    // Tag of the red-dot wait (and of the children restoreAndDisableWidget removes).
    static constexpr int TAG_WAIT = 1000;
    static constexpr float REDDOT_DELAY_SECONDS = 5.0f;

    explicit Form(WINDOW_ID id);
    ~Form() override;

    // The game's dialogs, rewards and mini-games as every form reaches them; replaces the
    // whole table (an empty table takes them away).
    static void setHooks(FormHooks hooks);
    static const FormHooks& getHooks();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    virtual Form* getOwnerForm() const { return ownerForm_; }
    virtual void setOwnerForm(Form* owner) { ownerForm_ = owner; }
    virtual bool getIsFinishOperation() const { return isFinishOperation_; }
    virtual void setIsFinishOperation(bool finished) { isFinishOperation_ = finished; }
    // The node a photo of this form shows; none in the base.
    virtual engine::Node* getPictureRender() { return nullptr; }
    // A reward video was watched: grants it (finishVideoWatch) and refreshes.
    virtual void watchVideoSuccess(engine::Ref* sender);
    virtual void finishVideoWatch(const std::string& videoName) {}
    virtual void refresh(engine::Ref* sender) {}
    virtual void closeForm(engine::Ref* sender) {}

    WINDOW_ID getWindowId() const { return windowId_; }
    // The window size in design points when init() ran.
    const engine::Size& getScreenSize() const { return screenSize_; }
    bool isHandleKeys() const { return handleKeys_; }
    const std::string& getVideoName() const { return videoName_; }
    engine::ui::Widget* getVideoWidget() const { return videoWidget_; }
    // Set by whoever opens this form; the form calls it itself when it closes.
    void setSubWindowCallback(std::function<void(bool)> callback) {
        subWindowCallback_ = std::move(callback);
    }
    const std::function<void(bool)>& getSubWindowCallback() const { return subWindowCallback_; }

    // --- Tap feedback and attention ------------------------------------------------------
    // Squash and stretch (0.3 s), then the callback if any; nothing for a null node.
    void ButtonAction(engine::Node* node, const std::function<void()>& callback = nullptr);
    // The same squash forever, with a 1 s pause after each.
    void RepeatButtonAction(engine::Node* node);
    // Breathes forever: 1.1 in 1 s, back to 1 in 1 s.
    void ButtonBreathAction(engine::Node* node);
    // Pops the node in from scale 0 after the delay; then breathes when asked.
    void delayShowNode(engine::Node* node, float delaySeconds, FORM_SHOW_SPEED speed, bool breathe);

    // --- Pop-up open and close -----------------------------------------------------------
    // Grows the dialog (found under widget) from 0 to `scale`; plays the open sound.
    void showFormAction(engine::Node* widget, const std::string& panelName,
                        const std::string& dialogName, float scale);
    // Shrinks the dialog away, calls back with it, then removes this form (removeForm) or
    // the dialog's parent; plays the close sound. A missing dialog removes nothing.
    void closeFormAction(engine::Node* widget, bool removeForm, const std::string& panelName,
                         const std::string& dialogName,
                         const std::function<void(engine::Node*)>& callback = nullptr);
    void elasticPanelAction(engine::Node* node, const std::function<void()>& callback = nullptr);

    // --- Delays (actions on the node, so they never outlive it) ------------------------------
    // A widget node is untouchable while it waits.
    void delayExecute(engine::Node* node, float delaySeconds,
                      const std::function<void()>& callback);
    void delayExecuteWithNode(engine::Node* node, float delaySeconds,
                              const std::function<void(engine::Node*)>& callback);
    void DelayTimeFunc(engine::Node* node, float delaySeconds, engine::ActionInstant* action);
    // Untouchable now, touchable again after the delay (against double taps).
    void delayEnableWidget(engine::ui::Widget* widget, float delaySeconds);

    // --- Recorded layout positions -------------------------------------------------------
    // Back to the position recorded in the node's text slot: at once for duration <= 0.
    void restoreWidgetPosition(engine::Node* node, float durationSeconds);
    // The same with the widget untouchable meanwhile; then touchable, visible, opaque and
    // without its tag-1000 child. The last argument is not used.
    void restoreAndDisableWidget(engine::ui::Widget* widget, float durationSeconds, float unused);

    // --- Lookups by name (a missing name does nothing) ---------------------------------------
    void hideWidgetItem(engine::Node* node);
    void hideSubWidgetByName(engine::Node* widget, const std::string& name);
    void showSubWidgetByName(engine::Node* widget, const std::string& name);
    // Recursive search; null when absent or not a widget.
    static engine::ui::Widget* getChildWidgetByName(engine::Node* widget, const std::string& name);
    // Hides the widget's "Img_RedDot" and shows it 5 s after the latest call.
    void delayShowReddot(engine::Node* widget);

    // --- Effects and touch blocking ------------------------------------------------------
    void addParticleOnWidget(const std::string& particleFile, engine::Node* widget);
    void addParticleOnNode(const std::string& particleFile, engine::Node* node,
                           const engine::Vec2& position, int z);
    // A transparent, swallowing full-window panel over the form at z 10.
    void setFormTouchDisEnabled();

    // --- Adverts and reward videos -------------------------------------------------------
    void showNormalPopAD();
    void showPopAD(float delaySeconds);
    void showRandomPopAD(float delaySeconds);
    void showRewardVideo(const std::string& videoName);
    // Asks the player through the watch-video dialog; onWatchVideoConfirmed follows a yes.
    void playVideo(const std::string& videoName, engine::ui::Widget* widget);
    // The dialog's video button: plays the video when one is available.
    void onWatchVideoConfirmed();
    void addVideoListener();
    void removeVideoListener();

    // --- Mini-games ------------------------------------------------------------------------
    // Opens the mini-game collection over the current scene.
    void playMiniGame(bool showAdOnLeave, const std::function<void()>& callback);
    // The player is back from the mini-games with `result` (1 = won): a win pays 50 coins;
    // the callback runs 0.1 s later in every case.
    void finishMiniGame(int result, const std::function<void()>& callback);

  protected:
    // The navigation menu and the guide never answer the back key.
    void setHandleKeys(bool handleKeys) { handleKeys_ = handleKeys; }

  private:
    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener_;
    Form* ownerForm_ = nullptr;
    bool isFinishOperation_ = false;
    WINDOW_ID windowId_;
    engine::Size screenSize_;
    std::string videoName_;
    bool handleKeys_ = true;
    engine::ui::Widget* videoWidget_ = nullptr;
    std::function<void(bool)> subWindowCallback_;
};
