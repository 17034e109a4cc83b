#!/usr/bin/env python3
"""Writes content/game_ceilings.json, the score ceiling of each catalogue game that the web service
refuses results above, from the bot's scores on stdin: the table of `quindle-bot --all`, or lines of
`quindle-bot --scene N` ("N score S throws T"), or both (the best row of a game counts):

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
import os
import re
import sys

SHOTS_PER_GAME = 70
ABOUT = ("Score ceilings of the catalogue games (rows by catalogue index) and the most throws one game "
         "allows; the web service refuses match results above their sums. Made by "
         "tools/make_game_ceilings.py from the bot's scores (quindle-bot --all, or --scene N per game): "
         "ceiling = twice the best of the bot and the random swiper, at least three times the base "
         "target, rounded up to 5. shotsPerGame: 122 game seconds of clock, a ball at most every "
         "2.0 s, so 62; with margin 70.")


def catalogue():
    """(scene, base target) by catalogue index, from the game's own table."""
    path = os.path.join(os.path.dirname(__file__), "..", "src", "run", "GameCatalogue.h")
    rows = re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\}", open(path, encoding="utf-8").read())
    return {int(i): (int(scene), int(target)) for i, scene, target in rows}


def ceiling(target, best):
    return 5 * math.ceil(max(2 * best, 3 * target) / 5)


def main():
    games = catalogue()
    index_of = {scene: i for i, (scene, _) in games.items()}
    bot, random = {}, {}
    for line in sys.stdin:
        parts = line.split()
        single = re.match(r"^(\d+) score (\d+) throws (\d+)", line.strip())
        if single:
            i = index_of.get(int(single.group(1)))
            if i is not None:
                bot[i] = max(bot.get(i, 0), int(single.group(2)))
        elif len(parts) >= 6 and parts[0].isdigit() and parts[1].isdigit():
            i = int(parts[0])
            bot[i] = max(bot.get(i, 0), int(parts[4]))
            random[i] = max(random.get(i, 0.0), float(parts[5]))
    missing = sorted(set(games) - set(bot))
    if missing:
        sys.exit("no bot score for catalogue games %s" % missing)
    lines = ["{", '  "about": %s,' % json.dumps(ABOUT), '  "shotsPerGame": %d,' % SHOTS_PER_GAME, '  "games": [']
    for i in sorted(games):
        scene, target = games[i]
        row = {"index": i, "scene": scene, "baseTarget": target, "bot": bot[i]}
        if i in random:  # --all plays the random swiper too; --scene N does not
            row["random"] = round(random[i], 1)
        row["ceiling"] = ceiling(target, max(bot[i], random.get(i, 0.0)))
        # One game a line keeps the table readable and its diffs small.
        lines.append("    " + json.dumps(row) + ("," if i < len(games) - 1 else ""))
    lines += ["  ]", "}"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
