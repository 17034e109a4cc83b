#pragma once
// The axis a sliding prop moves along. The player looks down -z, so "vertical" is towards and away
// from the player and "up" is the height.
#include "platform/loader/EnumNames.h"

enum class MoveStyle : int {
    horizontal = 0, // x
    vertical = 1,   // z
    up = 2,         // y
};

QE_ENUM_NAMES(MoveStyle, horizontal, vertical, up)
