#pragma once
// The language panel of the menu screens: five buttons, button i for language code i, the chosen one
// drawn with the second picture. Picking a language stores it and loads the menu scene again, so
// every label of the screen is set anew in that language.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class panelLanguageEngine : public qe::Behaviour {
public:
    qe::ObjRef panelLanguage;
    std::vector<qe::ObjRef> languageBtns;   // five, in language-code order
    std::vector<std::string> buttonSprites; // picture stems: 0 not chosen, 1 chosen

    static void describe(qe::Describer& d);
    void start() override;

    void actionLanguagePanel(bool isOpen);
    void actionChangeLanguage(int lang);
    void buttonStateHelper();
    void resetAllButtons();
    void reloadScene();

private:
    void showSprite(int button, int sprite);
};
