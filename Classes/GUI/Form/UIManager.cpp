// The form registry's slots.
#include "GUI/Form/UIManager.h"

#include <cstddef>

// Each call checks the id before the cast, because a negative one would become a huge index;
// storing overwrites the slot without deleting the form already there.
Form* UIManager::createForm(WINDOW_ID id, Form* form) {
    if (!isValidId(id))
        return nullptr;
    instance()->slots_[static_cast<size_t>(id)] = form;
    return form;
}

Form* UIManager::findForm(WINDOW_ID id) {
    if (!isValidId(id))
        return nullptr;
    return instance()->slots_[static_cast<size_t>(id)];
}

void UIManager::releaseForm(WINDOW_ID id) {
    if (!isValidId(id))
        return;
    instance()->slots_[static_cast<size_t>(id)] = nullptr;
}
