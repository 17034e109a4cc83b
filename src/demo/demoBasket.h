#pragma once
// The demonstration's basket: counts each ball that drops into its volume once, shows the count on
// a label and clears the ball away.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class demoBasket : public qe::Behaviour {
public:
    qe::ObjRef label;
    std::string labelPrefix = "Score: ";
    std::string scoreClip = "02_valid";
    float removeDelay = 1.0f;

    int score = 0;
    std::vector<std::string> scored;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

private:
    void show();
};
