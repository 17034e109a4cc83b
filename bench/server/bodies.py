#!/usr/bin/env python3
"""Pre-signed request bodies for the server load benchmark.

Makes the players first (one wsMain each, which also tells each player's id), then writes request
lines for wrk ("OPERATION<TAB>BODY", one a line) in the proportions of the mix file. Operations the
server does not serve yet (404) are left out and named on stderr, so the same mix works while the
service grows. With --check N, the first N lines of each file are sent and must be accepted: no
refusal of the form, the key, a missing field or a number.

  bodies.py --server http://127.0.0.1:8080 --mix mix.json --out DIR [--players N] [--requests N]
            [--secret-file FILE] [--check N] [--seed S]

The secret is --secret-file's, else $QUINDLE_SERVER_SECRET.
"""
import argparse
import concurrent.futures
import hashlib
import http.client
import json
import os
import random
import re
import sys
import time
import urllib.parse

PREFIX = "/webservice11.asmx/"
# Refusals that mean the generator made a bad request, not that the service said no.
BROKEN = {"form", "key", "missing", "number"}


def request_key(uuid, secret, material, operation):
    return hashlib.md5((uuid + secret + material + operation).encode("utf-8")).hexdigest()


def form_body(operation, uuid, secret, extra, key_fields):
    values = dict(extra)
    material = "".join(values[f] for f in key_fields)
    fields = [("uuid", uuid), ("mobile", "AND"), ("lang", "English"), ("country", "TR"),
              ("version", "0.1.0"), ("key", request_key(uuid, secret, material, operation))]
    fields += extra
    return urllib.parse.urlencode(fields, quote_via=urllib.parse.quote)


class Client:
    """One kept-alive connection; waits out a 429 as a phone would."""

    def __init__(self, host, port):
        self.host, self.port = host, port
        self.conn = http.client.HTTPConnection(host, port, timeout=10)

    def post(self, operation, body):
        for _ in range(20):
            try:
                self.conn.request("POST", PREFIX + operation, body,
                                  {"Content-Type": "application/x-www-form-urlencoded"})
                reply = self.conn.getresponse()
                data = reply.read()
            except (OSError, http.client.HTTPException):
                self.conn.close()
                self.conn = http.client.HTTPConnection(self.host, self.port, timeout=10)
                time.sleep(0.1)
                continue
            if reply.status == 429:
                time.sleep(float(reply.getheader("Retry-After", "1")))
                continue
            return reply.status, data
        return 0, b""


def envelope_code(data):
    """"" for a success, the refusal's errCode, or a description of what came instead."""
    try:
        e = json.loads(data)
    except ValueError:
        return "not JSON"
    if not isinstance(e, dict) or "error" not in e or "data" not in e:
        return "not an envelope"
    return "" if e["error"] is None else str(e["error"].get("errCode", "no errCode"))


def fill(template, player_id, rng):
    def one(m):
        lo, hi = int(m.group(1)), int(m.group(2))
        return str(rng.randint(lo, hi))

    text = template.replace("{userId}", str(player_id))
    return re.sub(r"\{rand:(-?\d+)-(-?\d+)\}", one, text)


def served(client, operations):
    """The operations this server knows: any other answers 404."""
    kept = []
    for op in operations:
        status, _ = client.post(op["name"], "")
        if status == 404:
            print(f"bodies: {op['name']} is not served yet; left out of the mix", file=sys.stderr)
        else:
            kept.append(op)
    return kept


def make_players(host, port, secret, uuids, workers=8):
    """Each device's first wsMain, which makes its player; returns uuid -> player id."""
    def batch(part):
        c = Client(host, port)
        ids = {}
        for uuid in part:
            status, data = c.post("wsMain", form_body("wsMain", uuid, secret, [], []))
            code = envelope_code(data) if status == 200 else f"HTTP {status}"
            if code != "":
                raise RuntimeError(f"wsMain for {uuid}: {code}")
            ids[uuid] = json.loads(data)["data"]["id"]
        return ids

    parts = [uuids[i::workers] for i in range(workers)]
    ids = {}
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for part in pool.map(batch, parts):
            ids.update(part)
    return ids


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        for op, body in lines:
            f.write(f"{op}\t{body}\n")


def check(client, lines, n):
    bad = 0
    for op, body in lines[:n]:
        status, data = client.post(op, body)
        code = envelope_code(data) if status == 200 else f"HTTP {status}"
        if code in BROKEN or code.startswith("HTTP") or code.startswith("not"):
            print(f"bodies: {op} was not accepted: {code}", file=sys.stderr)
            bad += 1
    return bad


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--server", required=True, help="http://HOST:PORT of a running quindle-server")
    p.add_argument("--mix", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "mix.json"))
    p.add_argument("--out", required=True, help="folder for mix.txt and wsmain.txt")
    p.add_argument("--players", type=int, help="devices (default: the mix file's)")
    p.add_argument("--requests", type=int, help="lines in mix.txt (default: the mix file's)")
    p.add_argument("--secret-file")
    p.add_argument("--check", type=int, default=0, help="send the first N lines of each file and check")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()

    if a.secret_file:
        with open(a.secret_file, encoding="utf-8") as f:
            secret = f.read().rstrip("\r\n\t ")
    else:
        secret = os.environ.get("QUINDLE_SERVER_SECRET", "")
    if not secret:
        sys.exit("bodies: no secret (give --secret-file or set QUINDLE_SERVER_SECRET)")
    with open(a.mix, encoding="utf-8") as f:
        mix = json.load(f)
    url = urllib.parse.urlsplit(a.server)
    host, port = url.hostname, url.port or 80
    players = a.players or mix["players"]
    requests = a.requests or mix["requests"]
    rng = random.Random(a.seed)

    client = Client(host, port)
    operations = served(client, mix["operations"])
    if not operations:
        sys.exit("bodies: the server serves none of the mix's operations")
    uuids = [f"bench-{a.seed}-{i:06d}" for i in range(players)]
    started = time.time()
    ids = make_players(host, port, secret, uuids)
    print(f"bodies: {players} players ready in {time.time() - started:.1f} s", file=sys.stderr)

    def line(op, uuid):
        extra = [(name, fill(value, ids[uuid], rng)) for name, value in op["fields"]]
        return op["name"], form_body(op["name"], uuid, secret, extra, op["key"])

    weights = [op["weight"] for op in operations]
    mixed = [line(rng.choices(operations, weights)[0], rng.choice(uuids)) for _ in range(requests)]
    main_op = {"name": "wsMain", "fields": [], "key": []}
    alone = [line(main_op, rng.choice(uuids)) for _ in range(requests)]
    os.makedirs(a.out, exist_ok=True)
    write_lines(os.path.join(a.out, "mix.txt"), mixed)
    write_lines(os.path.join(a.out, "wsmain.txt"), alone)
    shares = ", ".join(f"{op['name']} {op['weight'] * 100 / sum(weights):.0f}%" for op in operations)
    print(f"bodies: {requests} requests a file; mix: {shares}", file=sys.stderr)

    if a.check:
        bad = check(client, mixed, a.check) + check(client, alone, a.check)
        if bad:
            sys.exit(f"bodies: {bad} checked requests were not accepted")
        print(f"bodies: the first {a.check} requests of each file were accepted", file=sys.stderr)


if __name__ == "__main__":
    main()
