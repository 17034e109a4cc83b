#pragma once
// A flip-book: shows its pictures one after another in a UI image, `delaytime` seconds each, round
// and round for as long as the object lives.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class spriteAnimation : public qe::Behaviour {
public:
    std::vector<std::string> sprites; // picture stems under content/pictures
    qe::ObjRef spriteImage;           // an object with an image
    float delaytime = 0.1f;

    int i = 0; // the next picture; shared by every loop this behaviour runs

    static void describe(qe::Describer& d);
    void start() override;
    // Starts one more loop on the same counter; scenes may bind it to an event.
    void playAnimation();
    qe::Routine sAnimation();
};
