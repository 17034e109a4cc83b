/*
 * Writes dictionary texts onto scene labels by object name; a screen's setLanguage is a plain run
 * of such writes, each independent of the others.
 */
#include "i18n/screenLang.h"

#include "i18n/languageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void screenLang::setTextUI(const std::string& go, const std::string& lang) {
    languageManager* lm = languageManager::Instance();
    if (!lm) return;
    qe::GameObject* obj = runtime().find(go);
    if (!obj || !obj->text) return;
    // Written just as the manager returns it; unlike a notice, a label has no fallback for an
    // empty text.
    obj->text->value = lm->GetText(lang);
}

// One list serves the game scenes: a label that a scene lacks is skipped.
void gameScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextLose", "losetext");
    setTextUI("TextWin", "wintext");
    setTextUI("TextPracticeShotTitle", "shot");
    setTextUI("TextPracticeRatioTitle", "ratio");
    setTextUI("TextButtonWatch", "continue");
    setTextUI("TextRewardOffer", "rewardoffer");
    setTextUI("TextPrizeMissed", "prizemissed");
    setTextUI("TextSwipeHint", "swipehint");
    setTextUI("TextHomeAsk", "homeask");
    setTextUI("TextHomeYes", "yes");
    setTextUI("TextHomeNo", "no");
}
