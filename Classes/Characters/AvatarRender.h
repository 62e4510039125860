// The player's avatar, the waiter: a body dressed in the outfit kept in the save store (a
// suit, or a coat with trousers, a hat and a hand-held item), idling with stand-and-speak.
#pragma once

#include <array>

#include "engine/Sprite.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

class AvatarRender : public engine::Sprite {
  public:
    // Clothing classes of the avatar table.
    enum AVATAR_CLASS {
        AVATAR_CLASS_SUIT = 0,
        AVATAR_CLASS_COAT = 1,
        AVATAR_CLASS_PANTS = 2,
        AVATAR_CLASS_HAT = 3,
        AVATAR_CLASS_ITEM = 4,
        AVATAR_CLASS_COUNT = 5,
    };
    // Picture slots of the clothes layout: the plain body, then one per class.
    static constexpr int SLOT_BODY = 0;
    static constexpr int SLOT_COUNT = 6;

    static constexpr const char* CLOTHES_LAYOUT = "ui/Node_Avatar.csb";
    static constexpr const char* ANIMATION_LAYOUT = "ui/Node_AvatarAnimation.csb";
    static constexpr const char* ANIMATION_STAND = "ani_Stand";
    static constexpr const char* ANIMATION_SPEAK = "ani_Speak";
    static constexpr const char* DEFAULT_HAT = "imgs/avatar/ani_Default_Hat.png";
    // Tag of the idle loop (and of the speech that hands back to it) on the render.
    static constexpr int TAG_IDLE_LOOP = 4201;
    // Tag of the timeline playing on the animation node.
    static constexpr int TAG_TIMELINE = 4202;
    static constexpr float IDLE_WAIT_SECONDS = 5;
    static constexpr float STAND_TO_SPEAK_SECONDS = 1;
    static constexpr float SPEAK_SECONDS = 1;

    static AvatarRender* create();

    bool init() override;
    void onEnter() override;

    // The outfit from the save store (0 for nothing stored), and back into it.
    void readAvatar();
    void saveAvatar();
    // Redraws from the save store.
    void refreshAvatar();
    // Puts the avatar record on in its class, keeping suit and coat-with-trousers apart.
    void setAvatarItem(int avatarClass, int avatarId);

    void playActorStandAnimation();
    void playActorSpeakAnimation();

    int getAvatarId(int avatarClass) const;
    int getLastClass() const { return lastClass_; }
    engine::ui::ImageView* getSlot(int slot) const;
    engine::Node* getAnimationNode() const { return animationNode_; }

  private:
    void createUI();
    // A fresh timeline of the animation layout on the animation node, playing `name`.
    void playTimeline(const char* name, bool loop);
    // Loads the picture of the record into the slot (logged and kept when it is unknown).
    void loadAvatarPicture(int slot, int avatarId);
    // The first record of a class, 0 when the class is empty.
    static int firstOfClass(int avatarClass);

    std::array<int, AVATAR_CLASS_COUNT> outfit_{};
    int lastClass_ = 0;
    engine::Node* clothes_ = nullptr;
    engine::Node* animationNode_ = nullptr;
    std::array<engine::ui::ImageView*, SLOT_COUNT> slots_{};
};
