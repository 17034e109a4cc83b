#pragma once
// Fixed labels of a screen (titles, captions, the loading text), filled from the dictionaries when
// the scene loads. Each screen has a subclass whose setLanguage() lists (object name, text key)
// pairs; labels that show data are set by the screen's own behaviours instead.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class screenLang : public qe::Behaviour {
public:
    static void describe(qe::Describer&) {}

    // Runs before any start of the scene, so the screen's behaviours see the texts already set.
    void awake() override { setLanguage(); }
    virtual void setLanguage() {}

    // Puts the text of `lang` on the first active object named `go`. A missing object, an object
    // without a text control or a missing text provider changes nothing: the label keeps the
    // scene's text and the next pair still runs.
    void setTextUI(const std::string& go, const std::string& lang);
};

// Every game scene: the loading text, the end-panel banners, the practice titles, the reward offer.
class gameScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};
