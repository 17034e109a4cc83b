#!/usr/bin/env python3
"""Writes content/game_ceilings.json, the score ceiling of each catalogue game that the web service
refuses results above, from the table of `quindle-bot --all` on stdin:

    ./build/quindle-bot --all --jobs 3 | python3 tools/make_game_ceilings.py > content/game_ceilings.json

A game's ceiling is twice the best the searching bot or the random swiper reached, and at least
three times the game's base target, rounded up to a multiple of 5: a player beats the bot's search
now and then, never by half again over a whole game. Throws per game: the clock runs 60 ticks of
2.0 game seconds plus the 2.0 seconds it shows 0 (122 s), and a ball is ready at most every 2.0 s
after a throw (playEngine::reloadSeconds), so one game takes at most 62 throws; the bound is 70,
for the frame a throw and a tick may share.
"""
import json
import math
import sys

SHOTS_PER_GAME = 70


def ceiling(target, best):
    return 5 * math.ceil(max(2 * best, 3 * target) / 5)


def main():
    rows = {}
    for line in sys.stdin:
        parts = line.split()
        if len(parts) < 6 or not parts[0].isdigit():
            continue
        index, scene, target, bot, random = int(parts[0]), int(parts[1]), int(parts[3]), int(parts[4]), float(parts[5])
        rows[index] = {"index": index, "scene": scene, "baseTarget": target, "bot": bot,
                       "random": round(random, 1), "ceiling": ceiling(target, max(bot, random))}
    missing = [i for i in range(90) if i not in rows]
    if missing:
        sys.exit("no bot row for catalogue games %s" % missing)
    out = {
        "about": "Score ceilings of the catalogue games (by catalogue index) and the most throws one game "
                 "allows; the web service refuses match results above their sum. Made by "
                 "tools/make_game_ceilings.py from the table of quindle-bot --all: ceiling = twice the "
                 "best of the bot and the random swiper, at least three times the base target, rounded "
                 "up to 5. shotsPerGame: 122 game seconds of clock, a ball at most every 2.0 s, so 62, "
                 "with margin 70.",
        "shotsPerGame": SHOTS_PER_GAME,
        "games": [rows[i] for i in range(90)],
    }
    # One game a line keeps the table readable and its diffs small.
    lines = ["{", '  "about": %s,' % json.dumps(out["about"]), '  "shotsPerGame": %d,' % SHOTS_PER_GAME, '  "games": [']
    for i, r in enumerate(out["games"]):
        lines.append("    " + json.dumps(r) + ("," if i < 89 else ""))
    lines += ["  ]", "}"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
