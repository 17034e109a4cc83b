/*
 * Opens and closes the language panel and carries out a choice of language. On start the panel is
 * closed and the current language's button is marked. A choice moves the mark, hands the code to
 * the language manager and then loads the current section's menu again. All marking goes through
 * showSprite, which ignores buttons and pictures it does not have.
 */
#include "i18n/panelLanguageEngine.h"

#include "i18n/languageManager.h"
#include "platform/log/Log.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/soundsEngine.h"

namespace {

void clickSound() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayMenuSound();
}

} // namespace

void panelLanguageEngine::describe(qe::Describer& d) {
    d.field("panelLanguage", &panelLanguageEngine::panelLanguage);
    d.field("languageBtns", &panelLanguageEngine::languageBtns);
    d.field("buttonSprites", &panelLanguageEngine::buttonSprites);
    d.action("actionLanguagePanel", &panelLanguageEngine::actionLanguagePanel);
    d.action("actionChangeLanguage", &panelLanguageEngine::actionChangeLanguage);
}

void panelLanguageEngine::start() {
    if (buttonSprites.size() < 2)
        qe::logLine("SS! panelLanguageEngine: buttonSprites needs two pictures, has " +
                    std::to_string(buttonSprites.size()));
    if (qe::GameObject* panel = panelLanguage.get()) panel->setActive(false);
    buttonStateHelper();
}

void panelLanguageEngine::actionLanguagePanel(bool isOpen) {
    clickSound();
    if (qe::GameObject* panel = panelLanguage.get()) panel->setActive(isOpen);
}

void panelLanguageEngine::actionChangeLanguage(int lang) {
    clickSound();
    resetAllButtons();
    showSprite(lang, 1);
    // Must come before the reload: the labels of the new scene take their texts from the manager
    // as they wake.
    if (languageManager* lm = languageManager::Instance()) lm->setLanguage(lang);
    reloadScene();
}

void panelLanguageEngine::buttonStateHelper() {
    // A stored code outside the five marks no button.
    languageManager* lm = languageManager::Instance();
    // Without a language manager, -1 matches no index and every button gets the unchosen picture.
    int current = lm ? lm->currentLang : -1;
    for (int i = 0; i < static_cast<int>(languageBtns.size()); ++i)
        showSprite(i, i == current ? 1 : 0);
}

void panelLanguageEngine::resetAllButtons() {
    for (int i = 0; i < static_cast<int>(languageBtns.size()); ++i)
        showSprite(i, 0);
}

void panelLanguageEngine::reloadScene() {
    // The labels of the screen are set when its scene loads, so the menu is loaded again.
    if (utilityEngine::isMultiplayerMode())
        navigationEngine::actionGoMultiHome();
    else
        navigationEngine::actionGoHome();
}

void panelLanguageEngine::showSprite(int button, int sprite) {
    // A code past the list is dropped here: with five buttons, code 5 leaves them all unmarked,
    // since resetAllButtons has already run.
    if (button < 0 || button >= static_cast<int>(languageBtns.size())) return;
    // With a single picture, a request for picture 1 ends here and the button keeps what it shows.
    // Only the upper bound is tested, as the callers pass 0 or 1.
    if (sprite >= static_cast<int>(buttonSprites.size())) return;
    qe::GameObject* b = languageBtns[button].get();
    if (b && b->image) b->image->picture = buttonSprites[sprite];
}
