#pragma once
// A prop that shatters when something hits it hard enough: it is replaced by a copy of its broken
// version at the same place, turn and scale, and an explosion pushes every body near it, the new
// pieces among them. It scores nothing; scenes count what falls with their triggers.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class breakObject : public qe::Behaviour {
public:
    qe::TemplateRef brokenObject;
    float magnitudeCol = 10.0f; // impact speed that must be exceeded, units per second
    float radius = 4.0f;        // reach of the explosion
    float power = 1.0f;         // explosion strength per unit of impact speed
    float upwards = 3.0f;       // the explosion centre is taken this far below, to throw things up

    // Several contacts can begin in one physics step; only the first hard one breaks the prop.
    bool broken = false;

    static void describe(qe::Describer& d);
    void onCollisionEnter(const qe::Collision& contact) override;
};
