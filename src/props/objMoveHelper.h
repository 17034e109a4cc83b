#pragma once
// A target or basket that slides back and forth around where it starts: five units either way along
// one axis, a little every physics step, first towards the negative end.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "props/MoveStyle.h"

class objMoveHelper : public qe::Behaviour {
public:
    static constexpr float range = 5.0f;     // the limits are the start position +- range on each axis
    static constexpr float slowMove = 0.05f; // reach of a step; the prop moves half of it
    static constexpr float fastMove = 0.1f;

    MoveStyle move = MoveStyle::horizontal;
    bool isFast = false;
    qe::ObjRef moveObject;

    // Set at start.
    qe::Vec3 firstPosition;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    float cMove = slowMove;
    int moveSide = -1;

    static void describe(qe::Describer& d);
    void start() override;
    void fixedUpdate() override;

    void objMovementX() { moveAlong(&qe::Vec3::x, minX, maxX); }
    void objMovementY() { moveAlong(&qe::Vec3::y, minY, maxY); }
    void objMovementZ() { moveAlong(&qe::Vec3::z, minZ, maxZ); }

private:
    // One step along one axis of moveObject, between lo and hi.
    void moveAlong(float qe::Vec3::*axis, float lo, float hi);
};
