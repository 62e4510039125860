// The z-orders every form shares, so that a pop-up or an effect sits at the same height
// over whichever form adds it. Sound ids live in SoundManage (SoundManage::SOUND_BUTTON).
#pragma once

enum FORM_Z_ORDER {
    // A pop-up form, dialog or touch blocker over the form or scene that opens it.
    FORM_Z_POPUP = 10,
    // Particles and flashes over everything else the form shows.
    FORM_Z_EFFECT = 100,
};
