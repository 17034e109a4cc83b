#pragma once
// Every static of the game that carries over between scenes, put back as a fresh process has it:
// for tools that play many games in one process (the bot) and for tests.
void resetProcessStatics();
