#pragma once
// One game of a run, as the run builders of utilityEngine make it.

struct kavoGame {
    int rank = 0;            // competition: the turn 0..9; practice: the catalogue index; match: position
    int gameSceneNumber = 0; // build index of the game's scene, 7..96
    int time = 60;           // length in clock ticks; the clock keeps its own start value
    int target = 0;          // points needed to win (999 in a match, where only the clock ends a game)
    int totalGameCount = 0;  // games in the run: 10, 1, or the length of the match list
};
