// The arcade's toolbox: the hooks through which the mini-games reach the restaurant (sound
// switch, adverts, the result), the arcade's sound table, and small shared helpers.
#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// Rows of the arcade's sound table.
enum EFFECT_MUSIC {
    EFFECT_MUSIC_CATMIAOMIAO = 0,
    EFFECT_MUSIC_COIN1 = 1,
    EFFECT_MUSIC_COIN2 = 2,
    EFFECT_MUSIC_DECREASETIME = 3,
    EFFECT_MUSIC_INCREASETIME = 4,
    EFFECT_MUSIC_ESCAPE = 5,
    EFFECT_MUSIC_HIT1 = 6,
    EFFECT_MUSIC_HIT2 = 7,
    EFFECT_MUSIC_HIT3 = 8,
    EFFECT_MUSIC_HIT4 = 9,
    EFFECT_MUSIC_HITMOUSE = 10,
    EFFECT_MUSIC_ROPE = 11,
    EFFECT_MUSIC_BUTTON = 12,
    EFFECT_MUSIC_COUNTDOWN = 13,
    EFFECT_MUSIC_GO = 14,
    EFFECT_MUSIC_DAMAGE = 15,
    EFFECT_MUSIC_JUNK = 16,
    EFFECT_MUSIC_CATBG = 17,
    EFFECT_MUSIC_FISHBG = 18,
    EFFECT_MUSIC_MOUSEBG = 19,
    EFFECT_MUSIC_GAMEWIN = 20,
    EFFECT_MUSIC_GAMEOVER = 21,
    EFFECT_MUSIC_COUNT = 22,
};

// How the arcade left: reported once to the restaurant.
enum MINI_GAME_RESULT {
    MINI_GAME_RESULT_PLAYED = 0,
    MINI_GAME_RESULT_WON = 1,
    MINI_GAME_RESULT_NOT_PLAYED = 2,
};

class MiniGTools {
  public:
    struct SoundRow {
        const char* mp3Path;
        const char* oggPath;
        bool music;
    };

    // Filled by the restaurant before it opens the arcade; an empty hook makes its
    // operation do nothing (or answer false).
    struct Hooks {
        std::function<bool()> isSoundEnabled;
        std::function<bool()> isNativeAdLoaded;
        std::function<bool()> isShowAdLeaveGame;
        std::function<void(const engine::Rect& worldRect)> showNativeAd;
        std::function<void()> hideNativeAd;
        std::function<void()> showLoadingNativeAd;
        std::function<void()> spare;
        std::function<void()> showPop1;
        std::function<void()> showPop2;
        std::function<void()> confirmPop;
        std::function<void()> showNormalPopAd;
        std::function<void()> hidePopAd;
        std::function<void()> showBannerAd;
        std::function<void()> hideBannerAd;
        std::function<bool()> isRejectPopAndNative;
        std::function<bool()> isShowRandomPopAvailable;
    };
    using ResultCallback = std::function<void(int result)>;

    // Art the arcade releases when the player leaves.
    static constexpr const char* FINDCAT_SHEET = "Minigames/FindCat/FindCatAni.plist";
    static constexpr const char* FINDCAT_ARMATURE = "Minigames/FindCat/FindCatAni.json";
    static constexpr const char* FISHING_SHEET = "Minigames/Fishing/Fishing.plist";
    static constexpr const char* HITMOUSE_SHEET = "Minigames/HitMouse/hitmouse.plist";
    static constexpr const char* HITMOUSE_ARMATURE = "Minigames/HitMouse/HitMouseAni.json";
    static constexpr float ENABLE_DELAY_SECONDS = 0.5f;
    static constexpr float TEXTURE_CLEAR_DELAY_SECONDS = 0.02f;
    static constexpr float ANIMATION_FRAME_SECONDS = 0.1f;

    static MiniGTools* getInstance();
    static void purgeInstance();
    // The row of a sound id, or null (logged) outside the table.
    static const SoundRow* soundRow(int id);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    const Hooks& getHooks() const { return hooks_; }
    void SetResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }
    const ResultCallback& getResultCallback() const { return resultCallback_; }

    // Stops the sounds, releases the arcade's art, reports `result` and pops the arcade's
    // scene. Only the first call after entering counts: a second one would pop the
    // restaurant's scene too.
    void returnGameMainScene(int result);
    // Entering the arcade again makes returnGameMainScene work once more.
    void resetLeaving() { leaving_ = false; }

    bool isSoundEnabled() const;
    bool isNativeAdLoaded() const;
    bool isShowAdLeaveGame() const;
    bool isRejectPopAndNative() const;
    bool isShowRandomPopAvailable() const;
    void hideNativeAd() const;
    void showLoadingNativeAd() const;
    void showNormalPopAd() const;
    void hidePopAd() const;
    void showBannerAd() const;
    void hideBannerAd() const;
    void showPop1() const;
    void showPop2() const;
    void showPop2AndConfirm() const;
    // Shows the native advert over the node's bounding box in world space.
    void showNativeAd(engine::Node* node) const;
    // The first half of a pop-up now, the second half `delaySeconds` later.
    void showPopAd(float delaySeconds);

    // Plays row `id` as an effect when sound is on; the engine's handle, else 0.
    unsigned playEffect(int id, bool loop = false);
    // Plays row `id` as the background music when sound is on.
    void playBgMusic(int id, bool loop);
    void stopEffect(unsigned handle);
    void stopAllSound();
    void preloadAllEffect();

    // "m:ss" (120 gives "2:00").
    static std::string intToTime(int seconds);
    // Collects prefix + "01.png" ... up to count - 1 from the frame cache and stores them as
    // a once-played animation under `name`; false when no frame was found.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    static engine::Vec2 toWorldPoint(engine::Node* node);
    // Untouchable now, touchable again 0.5 s later.
    static void delayEnableWidget(engine::ui::Widget* widget);

    // --- Placing the arcade's layouts on a window of any shape ---------------------------
    // The widget of that name below root (a missing one is reported and gives null).
    static engine::ui::Widget* seek(engine::Node* root, const std::string& name);
    // Scales the node to cover the window, x and y separately.
    static void fillWindow(engine::Node* node);
    // Puts the node's bottom at the window's top edge less its height.
    static void placeAtTop(engine::Node* node);
    // Puts the node's centre half its width plus a margin from the window's right edge.
    static void placeAtRight(engine::Node* node);
    // The shared frame of the list and the preview: "Image_Bg", "Panel_Top", "Image_Bar".
    static void layoutFrame(engine::Node* root);

  private:
    MiniGTools() = default;

    Hooks hooks_;
    ResultCallback resultCallback_;
    bool leaving_ = false;
};
