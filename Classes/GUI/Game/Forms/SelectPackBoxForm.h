// The box station: a scrolling list of every pack box; boxes the table locks open with a
// reward video. The chosen box flies onto the counter; Next (free from the start, box 1
// preselected) leads to the snack station.
#pragma once

#include <string>

#include "GUI/Form/Form.h"

namespace engine {
class Scene;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

class SelectPackBoxForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Select_Box.csb";
    static constexpr const char* LOCK_PICTURE = "imgs/common/ui_videoIcon.png";
    static constexpr const char* REWARD_FALLBACK_PICTURE = "imgs/common/ui_reward_1.png";
    static constexpr int PRESELECTED_BOX_ID = 1;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr float REWARD_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCHEDULE_HINT = "SelectPackBoxForm.hint";

    static SelectPackBoxForm* create();
    static engine::Scene* scene();
    SelectPackBoxForm();
    ~SelectPackBoxForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    void createItemLists();
    void refreshLock();
    void onClickedItem(engine::Ref* sender);
    // The reward of a video asked for a locked box: the box opens, and is chosen once the
    // reward pop-up closes.
    void finishVideoWatch(const std::string& key) override;
    void showResultLayer(engine::Ref* sender);

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);

    engine::ui::ListView* getBoxList() const { return boxList_; }
    engine::ui::Widget* getLastEntry() const { return lastEntry_; }

  private:
    engine::Node* root_ = nullptr;
    engine::ui::ListView* boxList_ = nullptr;
    engine::ui::Widget* entryTemplate_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* box_ = nullptr;
    engine::ui::Widget* shadow_ = nullptr;
    engine::ui::Widget* lastEntry_ = nullptr;
    int lastIndex_ = -1;
};
