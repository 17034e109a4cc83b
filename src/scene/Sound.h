#pragma once
// Every short sound of the game. The value of a sound is also the index of its clip in the sound
// player's list, so the order here must match the clip list.
#include "platform/loader/EnumNames.h"

enum class Sound : int {
    none = -1,
    menu = 0,
    level = 1,
    valid = 2,
    invalid = 3,
    whistle = 4,
    win = 5,
    lose = 6,
    woodDestroy = 7,
    friction = 8,
    woodHit = 9,
    woodHit2 = 10,
    ropeJump = 11,
    rolingBall = 12,
    winner = 13,
    coinflic = 14,
    metal = 15,
    trampolin = 16,
    box = 17,
    duck = 18,
    bear = 19,
    ball = 20,
    pinpon = 21,
    glass = 22,
    notfy = 23,
    tires = 24,
};

QE_ENUM_NAMES(Sound, none, menu, level, valid, invalid, whistle, win, lose, woodDestroy, friction, woodHit,
              woodHit2, ropeJump, rolingBall, winner, coinflic, metal, trampolin, box, duck, bear, ball,
              pinpon, glass, notfy, tires)
