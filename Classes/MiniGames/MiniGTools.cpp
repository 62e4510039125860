// The arcade's toolbox: hook calls, the sound table and the way out of the arcade.
#include "MiniGames/MiniGTools.h"

#include <cstdio>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

// Serves the mini games through one lazily made object. App-level questions and ad requests go to
// callbacks in hooks_, and a callback that isn't set counts as "no" or as nothing to do. Sounds
// are looked up by id in one constant table, and both play calls first ask the hook whether sound
// is enabled. Leaving runs in a fixed order: silence, ads, cached art, result callback, then the
// scene pop. The remaining helpers accept a null node, so a layout that lacks a widget passes
// through them unchanged.
MiniGTools* gInstance = nullptr;
constexpr float RIGHT_MARGIN_POINTS = 10.0f;

#define MINI_SOUND(name, music) \
    { "Minigames/Sound/" name ".mp3", "Minigames/Sound/" name ".ogg", music }
// The id is the index into this table, so the rows must stay in the order of the sound ids. The
// music flag matters only to preloadAllEffect here; playEffect and playBgMusic don't check it, and
// both play the ogg path.
const MiniGTools::SoundRow SOUND_TABLE[EFFECT_MUSIC_COUNT] = {
    MINI_SOUND("catmiaomiao", false),  MINI_SOUND("coin1", false),
    MINI_SOUND("coin2", false),        MINI_SOUND("decreasetime", false),
    MINI_SOUND("increasetime", false), MINI_SOUND("escape", false),
    MINI_SOUND("hit1", false),         MINI_SOUND("hit2", false),
    MINI_SOUND("hit3", false),         MINI_SOUND("hit4", false),
    MINI_SOUND("hitmouse", false),     MINI_SOUND("rope", true),
    MINI_SOUND("button", false),       MINI_SOUND("321", false),
    MINI_SOUND("go", false),           MINI_SOUND("damage", false),
    MINI_SOUND("junk", false),         MINI_SOUND("catbg", true),
    MINI_SOUND("fishbg", true),        MINI_SOUND("mousebg", true),
    MINI_SOUND("gamewin", true),       MINI_SOUND("gameover", true),
};
#undef MINI_SOUND

// An unset hook answers false, so callers need no check of their own.
template <typename F>
bool askHook(const F& hook) {
    return hook ? hook() : false;
}

template <typename F>
void callHook(const F& hook) {
    if (hook)
        hook();
}

}  // namespace

MiniGTools* MiniGTools::getInstance() {
    if (!gInstance)
        gInstance = new MiniGTools();
    return gInstance;
}

// Timers set by this class capture the object, so they are cancelled before the delete; otherwise
// one could fire on freed memory. Pointers kept from getInstance are invalid afterwards, and the
// next getInstance makes a fresh object with no hooks carried over.
void MiniGTools::purgeInstance() {
    if (gInstance)
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(gInstance);
    delete gInstance;
    gInstance = nullptr;
}

// Gives null for an id outside 0 to EFFECT_MUSIC_COUNT - 1, and logs it. Callers must test the
// result before reading a path.
const MiniGTools::SoundRow* MiniGTools::soundRow(int id) {
    if (id < 0 || id >= EFFECT_MUSIC_COUNT) {
        engine::log("MiniGTools: no arcade sound %d", id);
        return nullptr;
    }
    return &SOUND_TABLE[id];
}

void MiniGTools::returnGameMainScene(int result) {
    // A second request, such as a double tap on the exit button, must not pop another scene or
    // report a second result.
    if (leaving_) {
        engine::log("MiniGTools: already leaving the arcade, result %d ignored", result);
        return;
    }
    leaving_ = true;
    stopAllSound();
    if (isShowAdLeaveGame())
        showBannerAd();
    else
        hideBannerAd();

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    frames->removeSpriteFramesFromFile(FINDCAT_SHEET);
    armatures->removeArmatureFileInfo(FINDCAT_ARMATURE);
    frames->removeSpriteFramesFromFile(FISHING_SHEET);
    frames->removeSpriteFramesFromFile(HITMOUSE_SHEET);
    armatures->removeArmatureFileInfo(HITMOUSE_ARMATURE);
    // The textures are freed by a later one-shot timer because the scene being left still uses its
    // art at this point, and removeUnusedTextures drops only what nobody holds. The timer belongs
    // to this object, not to the scene, so it survives the pop.
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, this,
        TEXTURE_CLEAR_DELAY_SECONDS, 0, 0.0f, false, "schedule_clear");

    if (resultCallback_) {
        // The callback is moved out and the member cleared before the call, so it runs once and a
        // new callback set from inside it isn't wiped. It runs before popScene, while the game's
        // scene is still on the stack.
        ResultCallback callback = std::move(resultCallback_);
        resultCallback_ = nullptr;
        callback(result);
    }
    engine::Director::getInstance()->popScene();
}

bool MiniGTools::isSoundEnabled() const {
    return askHook(hooks_.isSoundEnabled);
}
bool MiniGTools::isNativeAdLoaded() const {
    return askHook(hooks_.isNativeAdLoaded);
}
bool MiniGTools::isShowAdLeaveGame() const {
    return askHook(hooks_.isShowAdLeaveGame);
}
bool MiniGTools::isRejectPopAndNative() const {
    return askHook(hooks_.isRejectPopAndNative);
}
bool MiniGTools::isShowRandomPopAvailable() const {
    return askHook(hooks_.isShowRandomPopAvailable);
}
void MiniGTools::hideNativeAd() const {
    callHook(hooks_.hideNativeAd);
}
void MiniGTools::showLoadingNativeAd() const {
    callHook(hooks_.showLoadingNativeAd);
}
void MiniGTools::showNormalPopAd() const {
    callHook(hooks_.showNormalPopAd);
}
void MiniGTools::hidePopAd() const {
    callHook(hooks_.hidePopAd);
}
void MiniGTools::showBannerAd() const {
    callHook(hooks_.showBannerAd);
}
void MiniGTools::hideBannerAd() const {
    callHook(hooks_.hideBannerAd);
}
void MiniGTools::showPop1() const {
    callHook(hooks_.showPop1);
}
void MiniGTools::showPop2() const {
    callHook(hooks_.showPop2);
}

void MiniGTools::showPop2AndConfirm() const {
    callHook(hooks_.showPop2);
    callHook(hooks_.confirmPop);
}

// The bounding box is in the parent's coordinates, so its origin is converted to world space
// before the hook gets it. A node without a parent is passed on as it stands.
void MiniGTools::showNativeAd(engine::Node* node) const {
    if (!node || !hooks_.showNativeAd)
        return;
    engine::Rect box = node->getBoundingBox();
    engine::Vec2 origin = box.origin;
    if (engine::Node* parent = node->getParent())
        origin = parent->convertToWorldSpace(origin);
    hooks_.showNativeAd(engine::Rect(origin.x, origin.y, box.size.width, box.size.height));
}

// Shows the first pop-up at once and the second after the delay. Without a showPop1 hook nothing
// is scheduled, so the second never appears alone.
void MiniGTools::showPopAd(float delaySeconds) {
    if (!hooks_.showPop1)
        return;
    hooks_.showPop1();
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { showPop2(); }, this, delaySeconds, 0, 0.0f, false, "SCHEDULE_CLEAR");
}

// Returns the engine's handle for stopEffect, or 0 when the id is unknown or sound is off.
unsigned MiniGTools::playEffect(int id, bool loop) {
    const SoundRow* row = soundRow(id);
    if (!row || !isSoundEnabled())
        return 0;
    unsigned handle =
        engine::AudioEngine::getInstance()->playEffect(row->oggPath, loop, 1.0f, 0.0f, 1.0f);
    engine::log("GTools::playEffect SoundId=%d  , key=%u", id, handle);
    return handle;
}

void MiniGTools::playBgMusic(int id, bool loop) {
    const SoundRow* row = soundRow(id);
    // This return comes before the stop below, so a bad id leaves the current music playing.
    if (!row || !isSoundEnabled())
        return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->preloadBackgroundMusic(row->oggPath);
    audio->playBackgroundMusic(row->oggPath, loop);
}

void MiniGTools::stopEffect(unsigned handle) {
    engine::AudioEngine::getInstance()->stopEffect(handle);
}

void MiniGTools::stopAllSound() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
}

// Doesn't ask whether sound is enabled, so the sounds are loaded even if the player turns it on
// later.
void MiniGTools::preloadAllEffect() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const SoundRow& row : SOUND_TABLE) {
        if (row.music)
            audio->preloadBackgroundMusic(row.oggPath);
        else
            audio->preloadEffect(row.oggPath);
    }
}

// Minutes and seconds, with seconds padded: 125 gives "2:05". Negative input shows as "0:00".
// Hours are dropped, so 3725 also gives "2:05".
std::string MiniGTools::intToTime(int seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

// Frame names are the prefix plus a two-digit number, so "cat_" starts at "cat_01.png". The first
// missing frame ends the search, and later ones are ignored even if they exist. With no frame
// found, nothing is registered and the result is false.
bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    std::vector<engine::SpriteFrame*> found;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int number = 1; number < count; ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%02d.png", number);
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(prefix + suffix);
        if (!frame)
            break;
        found.push_back(frame);
    }
    if (found.empty())
        return false;
    engine::AnimationCache::getInstance()->addAnimation(
        engine::Animation::create(found, ANIMATION_FRAME_SECONDS, 1), name);
    return true;
}

// A node's position is relative to its parent, so the parent does the conversion.
engine::Vec2 MiniGTools::toWorldPoint(engine::Node* node) {
    if (!node)
        return engine::Vec2();
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void MiniGTools::delayEnableWidget(engine::ui::Widget* widget) {
    if (!widget)
        return;
    // The widget ends up enabled whatever its state was before. If its actions are stopped during
    // the delay, it stays disabled.
    widget->setTouchEnabled(false);
    // The action lives on the widget, so the widget outlives the call.
    widget->runAction(engine::Sequence::create(
        {engine::DelayTime::create(ENABLE_DELAY_SECONDS),
         engine::CallFunc::create([widget] { widget->setTouchEnabled(true); })}));
}

engine::ui::Widget* MiniGTools::seek(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Stretches each axis separately, so proportions may change: a 640x960 node in a 1280x960 window
// gets scales 2 and 1. An axis of zero size keeps its scale, which avoids a division by zero.
void MiniGTools::fillWindow(engine::Node* node) {
    if (!node)
        return;
    const engine::Size& size = node->getContentSize();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    if (size.width > 0)
        node->setScaleX(win.width / size.width);
    if (size.height > 0)
        node->setScaleY(win.height / size.height);
}

// Puts the top edge on the window's top for a node anchored at its bottom: height 100 in a 960
// window gives y 860.
void MiniGTools::placeAtTop(engine::Node* node) {
    if (node)
        node->setPositionY(engine::Director::getInstance()->getWinSize().height -
                           node->getContentSize().height);
}

// Assumes a node anchored at its horizontal centre: width 80 in a 640 window gives x 640 - 40 - 10
// = 590.
void MiniGTools::placeAtRight(engine::Node* node) {
    if (node)
        node->setPositionX(engine::Director::getInstance()->getWinSize().width -
                           node->getContentSize().width / 2 - RIGHT_MARGIN_POINTS);
}

void MiniGTools::layoutFrame(engine::Node* root) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    fillWindow(seek(root, "Image_Bg"));
    placeAtTop(seek(root, "Panel_Top"));
    if (engine::Node* bar = seek(root, "Image_Bar")) {
        const engine::Size& size = bar->getContentSize();
        // Half the height is taken off because this suits a bar anchored at the middle of its left
        // edge; it then stretches rightwards from x 0.
        bar->setPosition(0, win.height - size.height / 2);
        if (size.width > 0)
            bar->setScaleX(win.width / size.width);
    }
}
