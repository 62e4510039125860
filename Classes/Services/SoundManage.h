// The single entry point for music and sound effects: sounds are named by their id in the
// sound table, played under the persisted sound switch, and the last looping effect is
// remembered so that switching sound off and on again restores the ambience.
#pragma once

#include <map>
#include <string>

#include "Framework/Singleton.h"

class Sound;

// The SoundID of a record of config/Sound.json.
using RES_SOUND_ID = int;

class SoundManage : public kel::Singleton<SoundManage> {
  public:
    static constexpr RES_SOUND_ID SOUND_MUSIC_HOME = 1;
    static constexpr RES_SOUND_ID SOUND_MUSIC_RESTAURANT = 2;
    static constexpr RES_SOUND_ID SOUND_BUTTON = 50;
    static constexpr RES_SOUND_ID SOUND_POPUP_OPEN = 51;
    static constexpr RES_SOUND_ID SOUND_POPUP_CLOSE = 52;
    static constexpr RES_SOUND_ID SOUND_STATION_DONE = 64;
    static constexpr RES_SOUND_ID SOUND_ITEM_DONE = 73;
    // The default scene of the home screen; any other value means the restaurant.
    static constexpr int SCENE_HOME = 0;

    // The file of a record (folder prefix + name + ".ogg"), or "" when it has none.
    static std::string soundFile(const Sound* sound);

    bool isSoundOn() const { return soundOn_; }
    // Stores and persists the switch; switching off silences the music and the remembered
    // effect, switching on starts the music of the default scene and resumes the
    // remembered effect when it was looping.
    void setSoundOn(bool on);
    // Chooses the music setSoundOn(true) starts: home (0) or restaurant (any other).
    void setDefaultScene(int scene) { defaultScene_ = scene; }
    int getDefaultScene() const { return defaultScene_; }

    // Loops the music of that id; nothing while sound is off or for an unknown id.
    void playMusic(RES_SOUND_ID id);
    void stopMusic();
    // Plays an effect and returns the engine's handle (0 when nothing started). With
    // remember set the call becomes the last effect, restarted by setSoundOn when looping.
    unsigned playSound(RES_SOUND_ID id, bool remember = false, bool loop = false);
    // Stops the remembered effect (forgetting its handle), then every effect.
    void stopSound();
    // Every effect, remembered or not; the record stays.
    void stopAllEffects();

    // What a fresh launch starts from: the stored switch, nothing remembered.
    void restoreFromSave();

    unsigned getLastEffectHandle() const { return lastEffectHandle_; }
    RES_SOUND_ID getLastEffectId() const { return lastEffectId_; }
    bool isLastEffectLooping() const { return lastEffectLoop_; }
    const std::map<RES_SOUND_ID, unsigned>& getLoopingEffects() const { return loopingEffects_; }

  private:
    friend class kel::Singleton<SoundManage>;
    SoundManage();
    // The file of a table id, or "" when the id is unknown or has no file.
    static std::string fileOf(RES_SOUND_ID id);

    bool soundOn_ = true;
    unsigned lastEffectHandle_ = 0;
    bool lastEffectLoop_ = false;
    RES_SOUND_ID lastEffectId_ = 0;
    std::map<RES_SOUND_ID, unsigned> loopingEffects_;
    int defaultScene_ = SCENE_HOME;
};
