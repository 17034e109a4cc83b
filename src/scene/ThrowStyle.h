#pragma once
// How a game maps the player's swipe to a launch: one throw controller serves basket, can, bottle,
// table-tennis and toy games alike, and each scene picks the style. Values are stored in scenes.
#include "platform/loader/EnumNames.h"

enum class ThrowStyle : int {
    normal = 0,
    land = 1,
    direct = 2,
    basket = 3,
    directStay = 4,
    pinpon = 5,
    bottle = 6,
    toy = 7,
};

QE_ENUM_NAMES(ThrowStyle, normal, land, direct, basket, directStay, pinpon, bottle, toy)
