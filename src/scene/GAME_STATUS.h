#pragma once
// The throw controller's state. It moves through START, PLAYING and WAITING only; the other values
// are kept so stored numbers keep their meaning.
#include "platform/loader/EnumNames.h"

enum class GAME_STATUS : int {
    START = 0,
    PLAYING = 1,
    WAITING = 2,
    PAUSE = 3,
    AGAINSHOT = 4,
    GAMEOVER = 5,
};

QE_ENUM_NAMES(GAME_STATUS, START, PLAYING, WAITING, PAUSE, AGAINSHOT, GAMEOVER)
