/*
 * Fetches a game's name and scoring line from the languageManager instance and writes star
 * thresholds as text. name and goal differ only in the key they build; lookUp checks the index
 * before the dictionary is asked.
 */
#include "i18n/gameTexts.h"

#include "i18n/languageManager.h"
#include "platform/text/Text.h"
#include "run/GameCatalogue.h"
#include "run/utilityEngine.h"

namespace gameTexts {

namespace {

std::string lookUp(const std::string& key, int index) {
    languageManager* lang = languageManager::Instance();
    if (!lang || index < 0 || index >= gameCount) return {};
    return lang->GetText(key);
}

} // namespace

std::string name(int index) {
    return lookUp(nameKey(index), index);
}

std::string goal(int index) {
    return lookUp(goalKey(index), index);
}

std::string starGoals(int target) {
    const std::string star = "\xE2\x98\x85"; // U+2605 BLACK STAR
    const std::array<int, 3> least = utilityEngine::starThresholds(target);
    std::string out, stars;
    // stars grows by one star each turn, and the gap goes before every part but the first.
    for (int i = 0; i < 3; ++i) {
        stars += star;
        out += (i ? "   " : "") + stars + " " + qe::formatInt(least[i]);
    }
    return out;
}

} // namespace gameTexts
