// The sound manager: resolves sound ids through the sound table and plays them through the
// engine's audio player under the persisted switch.
#include "Services/SoundManage.h"

#include "Entity/Sound.h"
#include "Entity/SoundList.h"
#include "Services/SaveManage.h"
#include "engine/AudioEngine.h"

namespace {

// The table's word for "this record has no file".
constexpr const char* SOUND_NO_FILE = "null";
constexpr const char* SOUND_EXTENSION = ".ogg";

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

SoundManage::SoundManage() {
    restoreFromSave();
}

// Forgets the remembered effect but stops nothing that is playing. The switch counts as on when
// none was ever saved.
void SoundManage::restoreFromSave() {
    soundOn_ = SaveManage::instance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true);
    lastEffectHandle_ = 0;
    lastEffectLoop_ = false;
    lastEffectId_ = 0;
    loopingEffects_.clear();
    defaultScene_ = SCENE_HOME;
}

// An empty result means "nothing to play", and callers test for it. The parts are joined with no
// separator, so a folder in AndroidFile must end in its own slash: "sound/" and "click" give
// "sound/click.ogg".
std::string SoundManage::soundFile(const Sound* sound) {
    if (!sound || sound->MusicFile.empty() || sound->MusicFile == SOUND_NO_FILE)
        return "";
    return sound->AndroidFile + sound->MusicFile + SOUND_EXTENSION;
}

std::string SoundManage::fileOf(RES_SOUND_ID id) {
    return soundFile(SoundList::getInstance()->getSoundByID(id));
}

void SoundManage::setSoundOn(bool on) {
    bool wasOn = soundOn_;
    // Set before the branches below, because playMusic and playSound return at once while the
    // switch is off.
    soundOn_ = on;
    if (wasOn) {
        if (audio()->isBackgroundMusicPlaying())
            audio()->stopBackgroundMusic();
        if (lastEffectHandle_ != 0)
            audio()->stopEffect(lastEffectHandle_);
    } else {
        // Any default scene other than home gets the restaurant music.
        playMusic(defaultScene_ != SCENE_HOME ? SOUND_MUSIC_RESTAURANT : SOUND_MUSIC_HOME);
        // Only a looping effect is started again; a one-shot has had its moment. The restart
        // stores a fresh handle in place of the stopped one.
        if (lastEffectHandle_ != 0 && lastEffectLoop_)
            playSound(lastEffectId_, true, true);
    }
    SaveManage::instance()->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, on);
}

// When the id has no file, the music already playing goes on.
void SoundManage::playMusic(RES_SOUND_ID id) {
    if (!soundOn_)
        return;
    std::string file = fileOf(id);
    if (!file.empty())
        audio()->playBackgroundMusic(file, true);
}

void SoundManage::stopMusic() {
    audio()->stopBackgroundMusic();
}

// With `remember` false the handle is only returned, so setSoundOn cannot stop that effect later.
// An id without a file leaves the remembered effect as it was.
unsigned SoundManage::playSound(RES_SOUND_ID id, bool remember, bool loop) {
    if (!soundOn_) {
        // Off: only the wish is kept, so switching on can resume a looping ambience.
        if (remember) {
            lastEffectLoop_ = loop;
            lastEffectId_ = id;
        }
        return engine::AudioEngine::INVALID_HANDLE;
    }
    std::string file = fileOf(id);
    if (file.empty())
        return engine::AudioEngine::INVALID_HANDLE;
    unsigned handle = audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    if (remember) {
        lastEffectHandle_ = handle;
        lastEffectLoop_ = loop;
        lastEffectId_ = id;
        if (loop)
            loopingEffects_.emplace(id, handle);
    }
    return handle;
}

void SoundManage::stopSound() {
    if (soundOn_ && lastEffectHandle_ != 0) {
        audio()->stopEffect(lastEffectHandle_);
        // Cleared so that a later setSoundOn finds no effect to stop or to resume.
        lastEffectHandle_ = 0;
    }
    audio()->stopAllEffects();
}

// Keeps the remembered effect, unlike stopSound, so a loop silenced here can still restart when
// the switch goes from off to on.
void SoundManage::stopAllEffects() {
    audio()->stopAllEffects();
}
