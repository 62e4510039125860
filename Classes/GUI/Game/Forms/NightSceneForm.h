// The night between two game days: a full-screen fade animation after which a fresh game
// scene (a new hall and a new day) starts by itself.
#pragma once

#include "GUI/Form/Form.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class NightSceneForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Night.csb";
    static constexpr const char* SKELETON_JSON = "skeleton/home/fengmian/fengmian.json";
    static constexpr const char* SKELETON_ATLAS = "skeleton/home/fengmian/fengmian.atlas";
    static constexpr const char* ANIMATION_TO_WHITE = "heizhuanbai";
    static constexpr const char* ANIMATION_TO_BLACK = "baizhuanhei";
    static constexpr int SOUND_NIGHT = 60;
    static constexpr float FADE_SECONDS = 1.0f;

    static NightSceneForm* create();
    NightSceneForm();
    bool init() override;
    void onExit() override;

    engine::Node* getRoot() const { return root_; }
    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    // The last fade ended: fades into a new game scene; later calls do nothing.
    void onNightEnded();
    // Whether the next day has been asked for (it is asked for once).
    bool isNextDayStarted() const { return nextDayStarted_; }

  private:
    void createUI();

    engine::Node* root_ = nullptr;
    engine::SkeletonAnimation* skeleton_ = nullptr;
    bool nextDayStarted_ = false;
};
