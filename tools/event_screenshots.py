#!/usr/bin/env python3
# Fills a quindle-server for the event screenshots: rivals with names and avatars, standings in the
# solo event, two teams' totals in the team event, an ended event the player came second in, and a
# match the player opened that a rival joins (the new-game notice).
#
#   tools/event_screenshots.py BASE_URL PLAYER_DEVICE_ID        the players and their scores
#   tools/event_screenshots.py BASE_URL PLAYER_DEVICE_ID team   the player joins team 1 and plays
import hashlib
import json
import sys
import urllib.parse
import urllib.request

BASE, PLAYER = sys.argv[1], sys.argv[2]
SECRET = "qnd1e7s"  # the build's development secret (QUINDLE_WS_SECRET)


def call(uuid, op, material="", **fields):
    key = hashlib.md5((uuid + SECRET + material + op).encode()).hexdigest()
    form = {"uuid": uuid, "mobile": "AND", "lang": "English", "country": "TR", "version": "0.1.0", "key": key}
    form.update({k: str(v) for k, v in fields.items()})
    body = urllib.parse.urlencode(form).encode()
    with urllib.request.urlopen(urllib.request.Request(BASE + op, body), timeout=10) as r:
        reply = json.loads(r.read())
    if reply.get("error"):
        sys.exit(f"{op} for {uuid}: {reply['error']}")
    return reply["data"]


def player(uuid, name, avatar):
    call(uuid, "wsSettings", name, nusername=name)
    call(uuid, "wsNewChar", str(avatar), id=avatar)


def game(uuid, game_type, flag=0):
    call(uuid, "wsEventNewGame", f"{game_type}{flag}", gameType=game_type, point=0, flag=flag)


def report(uuid, game_type, score, shots):
    call(uuid, "wsEventGameEnd", f"0{score}", gameType=game_type, id=0, score=score, shootcount=shots, time=0)


if len(sys.argv) > 3 and sys.argv[3] == "team":
    call(PLAYER, "wsEventSetUserFlag", "1", flag=1)
    game(PLAYER, 14, 1)
    report(PLAYER, 14, 48, 70)
    sys.exit(0)

rivals = [("rival-a", "Alya", 4, 1, 64), ("rival-b", "Bora", 11, 2, 58), ("rival-c", "Cem", 23, 1, 41),
          ("rival-d", "Deniz", 30, 2, 77), ("rival-e", "Ece", 37, 1, 35)]
player(PLAYER, "Sunny", 17)
for uuid, name, avatar, team, score in rivals:
    player(uuid, name, avatar)
    game(uuid, 13)
    report(uuid, 13, score, score + 20)
    call(uuid, "wsEventSetUserFlag", str(team), flag=team)
    game(uuid, 14, team)
    report(uuid, 14, score // 2 + 10, score)
    game(uuid, 17)
    report(uuid, 17, score, score + 10)
game(PLAYER, 13)
report(PLAYER, 13, 52, 80)
game(PLAYER, 17)
report(PLAYER, 17, 70, 90)  # second after Deniz's 77
# A match of the player's that a rival joins: told by the next notification poll.
call(PLAYER, "wsNewGame", "0", gameType=0, point=0)
call("rival-a", "wsNewGame", "0", gameType=0, point=0)
