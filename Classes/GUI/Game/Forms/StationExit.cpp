// The way out of a station that was reached without a job in progress.
#include "GUI/Game/Forms/StationExit.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/Forms/GameScene.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

void StationExit::goBackToHall() {
    // Run by the scene, not the form: the move frees the form.
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene)
        return;
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0),
         engine::CallFunc::create([scene] { scene->showWinForm(WINDOW_ID_HALL); })}));
}
