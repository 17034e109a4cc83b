#pragma once
// The throw controller's state. It moves through START, PLAYING and WAITING only; the other values
// are kept so stored numbers keep their meaning.
enum class GAME_STATUS : int {
    START = 0,
    PLAYING = 1,
    WAITING = 2,
    PAUSE = 3,
    AGAINSHOT = 4,
    GAMEOVER = 5,
};
