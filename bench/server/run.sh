#!/usr/bin/env bash
# Load benchmark of quindle-server: the game's request mix and "wsMain" alone, then nginx answering a
# static 200 to the same "wsMain" requests, each pinned to the same two cores in turn, driven by wrk
# from the other cores. Prints requests/s, p50/p99 latency, errors and time-outs of each run, and
# the server's own count of answers by operation and result. Everything runs on loopback, in a
# temporary folder that is removed at the end. See bench/server/README.md.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
database=""
cores="0,1"
duration=10
connections=256
wrk_threads=4
players=""
requests=""
log=0

usage() {
  cat <<EOF
usage: bench/server/run.sh [options]
  --build DIR          the build folder holding quindle-server (default: build)
  --database URL       passed to the server as --database (default: SQLite in a temporary folder)
  --cores LIST         the two cores the server and nginx run on (default: 0,1)
  --duration S         seconds of each measured run (default: 10)
  --connections N      open connections (default: 256)
  --wrk-threads N      wrk's threads (default: 4)
  --players N          devices (default: the mix file's)
  --requests N         pre-signed requests a file (default: the mix file's)
  --log                keep the server's request log (written to a file) instead of --quiet
EOF
}

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --database) database="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --duration) duration="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --wrk-threads) wrk_threads="$2"; shift 2 ;;
    --players) players="$2"; shift 2 ;;
    --requests) requests="$2"; shift 2 ;;
    --log) log=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done

server="$build/quindle-server"
for tool in wrk nginx taskset python3; do
  command -v "$tool" >/dev/null || {
    echo "run.sh: $tool is missing; install the benchmark packages: see bench/server/README.md" >&2
    exit 1
  }
done
[ -x "$server" ] || { echo "run.sh: no $server (build it first)" >&2; exit 1; }

# The driver gets every core the server does not, so the two never share one.
wrk_cores="$(python3 - "$cores" "$(nproc)" <<'EOF'
import sys
taken = {int(c) for c in sys.argv[1].split(",")}
print(",".join(str(c) for c in range(int(sys.argv[2])) if c not in taken))
EOF
)"
[ -n "$wrk_cores" ] || { echo "run.sh: no core left for wrk besides $cores" >&2; exit 1; }

tmp="$(mktemp -d "${TMPDIR:-/tmp}/quindle-load-XXXXXX")"
server_pid=""
nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The build's development secret, which the server also takes when given nothing else.
secret="${QUINDLE_SERVER_SECRET:-$(sed -n 's/^QUINDLE_WS_SECRET:[A-Z]*=//p' "$build/CMakeCache.txt")}"
printf '%s\n' "$secret" > "$tmp/secret"

start_server() {
  local args=(--listen 127.0.0.1:0 --data-dir "$tmp/data" --threads 2 --secret-file "$tmp/secret"
              --address-limit 0)
  # Every request of the run comes from 127.0.0.1: only the per-device limit stays on.
  [ -n "$database" ] && args+=(--database "$database")
  [ "$log" = 1 ] || args+=(--quiet)
  taskset -c "$cores" "$server" "${args[@]}" > "$tmp/server.out" 2> "$tmp/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/server.out" ] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$tmp/server.log" >&2; exit 1; }
    sleep 0.1
  done
  server_address="$(head -n1 "$tmp/server.out")"
}

stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

start_nginx() {
  local port="$1"
  mkdir -p "$tmp/nginx"
  cat > "$tmp/nginx/nginx.conf" <<EOF
daemon off;
worker_processes 2;
pid $tmp/nginx/nginx.pid;
error_log $tmp/nginx/error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $tmp/nginx/body;
    proxy_temp_path $tmp/nginx/proxy;
    fastcgi_temp_path $tmp/nginx/fastcgi;
    uwsgi_temp_path $tmp/nginx/uwsgi;
    scgi_temp_path $tmp/nginx/scgi;
    keepalive_requests 100000000;
    keepalive_timeout 60s;
    server {
        listen 127.0.0.1:$port;
        location / { default_type text/plain; return 200 "ok\n"; }
    }
}
EOF
  taskset -c "$cores" nginx -p "$tmp/nginx" -c "$tmp/nginx/nginx.conf" -e "$tmp/nginx/error.log" &
  nginx_pid=$!
  for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && return
    sleep 0.1
  done
  echo "run.sh: nginx did not start" >&2
  cat "$tmp/nginx/error.log" >&2
  exit 1
}

# CPU seconds (user and system) used so far by a process and its children: the server's threads,
# or nginx's master and workers.
cpu_seconds() {
  python3 - "$1" <<'EOF'
import os, sys
def fields(pid):
    try:
        return open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    except OSError:
        return None
pids = [sys.argv[1]] + [p for p in os.listdir("/proc") if p.isdigit() and (fields(p) or ["", ""])[1] == sys.argv[1]]
ticks = sum(int(f[11]) + int(f[12]) for f in map(fields, pids) if f)
print(ticks / os.sysconf("SC_CLK_TCK"))
EOF
}

# run NAME SECONDS URL FILE PID: one wrk run; its figures, and the CPU time PID used meanwhile, are
# appended to results.jsonl under NAME.
run() {
  local name="$1" seconds="$2" url="$3" file="$4" pid="$5"
  local before after figures
  before="$(cpu_seconds "$pid")"
  taskset -c "$wrk_cores" wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" --timeout 2s \
    -s "$here/rotate.lua" "$url" -- "$file" > "$tmp/wrk-$name.txt"
  after="$(cpu_seconds "$pid")"
  figures="$(grep '^{"requests"' "$tmp/wrk-$name.txt")"
  [ "$name" = warm-up ] ||
    echo "{\"run\":\"$name\",\"cpu\":$(python3 -c "print($after - $before)"),${figures#\{}" >> "$tmp/results.jsonl"
}

metrics() {
  python3 -c "import urllib.request; print(urllib.request.urlopen('http://$server_address/metrics').read().decode())"
}

echo "server and nginx on cores $cores, wrk on $wrk_cores; $connections connections, ${duration}s a run" \
  "(database: ${database:-SQLite})"
start_server
gen=(--server "http://$server_address" --out "$tmp" --secret-file "$tmp/secret" --check 20)
[ -n "$players" ] && gen+=(--players "$players")
[ -n "$requests" ] && gen+=(--requests "$requests")
python3 "$here/bodies.py" "${gen[@]}"

run warm-up 2 "http://$server_address" "$tmp/mix.txt" "$server_pid"
metrics > "$tmp/metrics-before.txt"
run mix "$duration" "http://$server_address" "$tmp/mix.txt" "$server_pid"
metrics > "$tmp/metrics-after.txt"
run wsMain "$duration" "http://$server_address" "$tmp/wsmain.txt" "$server_pid"
stop_server

nginx_port="$(free_port)"
start_nginx "$nginx_port"
run warm-up 2 "http://127.0.0.1:$nginx_port" "$tmp/wsmain.txt" "$nginx_pid"
run nginx-static "$duration" "http://127.0.0.1:$nginx_port" "$tmp/wsmain.txt" "$nginx_pid"

python3 - "$tmp/results.jsonl" "$tmp/metrics-before.txt" "$tmp/metrics-after.txt" <<'EOF'
import json, re, sys
runs = {}
print(f"{'run':<14}{'requests/s':>12}{'p50 ms':>9}{'p99 ms':>9}{'max ms':>9}{'errors':>8}{'time-outs':>11}"
      f"{'CPU %':>7}{'CPU us/request':>16}")
for line in open(sys.argv[1]):
    r = json.loads(line)
    runs[r["run"]] = r
    errors = r["connect"] + r["read"] + r["write"] + r["status"]
    rate = r["requests"] / r["seconds"]
    r["rate"] = rate
    print(f"{r['run']:<14}{rate:>12.0f}{r['p50_ms']:>9.2f}{r['p99_ms']:>9.2f}{r['max_ms']:>9.1f}"
          f"{errors:>8}{r['timeout']:>11}{r['cpu'] * 100 / r['seconds']:>7.0f}"
          f"{r['cpu'] * 1e6 / max(r['requests'], 1):>16.1f}")

def counts(path):
    out = {}
    for m in re.finditer(r'^quindle_requests_total\{operation="([^"]*)",status="(\d+)",result="([^"]*)"\} (\d+)$',
                         open(path).read(), re.M):
        out[m.group(1, 2, 3)] = int(m.group(4))
    return out
before, after = counts(sys.argv[2]), counts(sys.argv[3])
print("\nthe server's answers during the mix run (operation, HTTP status, result: count)")
for key in sorted(after):
    n = after[key] - before.get(key, 0)
    if n:
        print(f"  {key[0]:<16}{key[1]:>4}  {key[2]:<12}{n:>9}")

mix, main, static = runs.get("mix"), runs.get("wsMain"), runs.get("nginx-static")
print("\ngoals")
if mix:
    clean = mix["connect"] + mix["read"] + mix["write"] + mix["status"] + mix["timeout"] == 0
    print(f"  mix p99 <= 20 ms: {mix['p99_ms']:.2f} ms {'met' if mix['p99_ms'] <= 20 else 'NOT met'}")
    print(f"  mix >= 10,000 requests/s: {mix['rate']:.0f} {'met' if mix['rate'] >= 10000 else 'NOT met'}")
    print(f"  mix without errors or time-outs: {'met' if clean else 'NOT met'}")
if main and static:
    ratio = main["rate"] / static["rate"]
    print(f"  wsMain >= 0.3 of nginx static: {ratio:.2f} {'met' if ratio >= 0.3 else 'NOT met'}")
    # On a machine whose cores others use too, the CPU time a request took is the steadier
    # comparison: the rates on two cores of their own follow from it.
    if main["cpu"] > 0 and static["cpu"] > 0:
        cost = (main["cpu"] / main["requests"]) / (static["cpu"] / static["requests"])
        print(f"  by CPU time a request, wsMain costs {cost:.1f} times nginx's static 200: a ratio of {1 / cost:.2f}")
EOF
