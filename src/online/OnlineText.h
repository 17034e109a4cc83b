#pragma once
// What every online screen says and plays the same way.
#include "i18n/languageManager.h"
#include "scene/soundsEngine.h"

#include <string>

namespace online {

// The dictionary text of `key` in the player's language (the key itself with no dictionary loaded).
inline std::string text(const std::string& key) {
    languageManager* lm = languageManager::Instance();
    return lm ? lm->GetText(key) : key;
}

// The click of a button or panel.
inline void click() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayMenuSound();
}

} // namespace online
