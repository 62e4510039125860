// The sound table: every sound the game plays, by sound identifier.
#pragma once

#include <memory>
#include <vector>

#include "Entity/Sound.h"
#include "engine/Ref.h"

class SoundList : public engine::Ref {
  public:
    static SoundList* getInstance();
    Sound* getSoundByID(int id) const;
    std::vector<Sound*> getAllSounds() const;
    std::vector<Sound*> getSoundListByScene(int sceneId) const;

  private:
    SoundList();
    std::vector<std::unique_ptr<Sound>> sounds_;
};
