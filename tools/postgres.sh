#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the service tests (Debian's postgresql 15): made in a temp folder,
# listening on a free loopback port with trust for 127.0.0.1 only, its socket in that folder. Sourced
# by test.sh:
#   start_test_postgres   # sets QUINDLE_TEST_PG_URL (postgresql://postgres@127.0.0.1:PORT/postgres)
#   stop_test_postgres    # stops it and removes the folder (safe to call twice, or from a trap)

QUINDLE_PG_BIN=${QUINDLE_PG_BIN:-/usr/lib/postgresql/15/bin}
QUINDLE_TEST_PG_DIR=""
QUINDLE_TEST_PG_URL=""

# initdb refuses to run as root: then the cluster belongs to the postgres user.
_as_pg_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start_test_postgres() {
  QUINDLE_TEST_PG_DIR=$(mktemp -d /tmp/quindle-pg-XXXXXX)
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$QUINDLE_TEST_PG_DIR"; fi
  chmod 700 "$QUINDLE_TEST_PG_DIR"
  _as_pg_owner "$QUINDLE_PG_BIN/initdb" -D "$QUINDLE_TEST_PG_DIR/data" -U postgres --auth=trust \
    --no-sync -E UTF8 --locale=C.UTF-8 >"$QUINDLE_TEST_PG_DIR/initdb.log" 2>&1 ||
    { cat "$QUINDLE_TEST_PG_DIR/initdb.log"; return 1; }
  # Trust on the socket (only the owner can reach the folder) and on 127.0.0.1; nothing else.
  printf 'local all all trust\nhost all all 127.0.0.1/32 trust\n' >"$QUINDLE_TEST_PG_DIR/data/pg_hba.conf"
  # A throwaway cluster need not survive a power cut: no fsync.
  local port tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 30000))
    if _as_pg_owner "$QUINDLE_PG_BIN/pg_ctl" -D "$QUINDLE_TEST_PG_DIR/data" -l "$QUINDLE_TEST_PG_DIR/server.log" \
         -w -t 30 -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$QUINDLE_TEST_PG_DIR \
         -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
         start >/dev/null; then
      QUINDLE_TEST_PG_URL="postgresql://postgres@127.0.0.1:$port/postgres"
      echo "Test PostgreSQL on 127.0.0.1:$port ($QUINDLE_TEST_PG_DIR)"
      return 0
    fi
  done
  cat "$QUINDLE_TEST_PG_DIR/server.log"
  return 1
}

stop_test_postgres() {
  [ -n "$QUINDLE_TEST_PG_DIR" ] || return 0
  if [ -f "$QUINDLE_TEST_PG_DIR/data/postmaster.pid" ]; then
    _as_pg_owner "$QUINDLE_PG_BIN/pg_ctl" -D "$QUINDLE_TEST_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$QUINDLE_TEST_PG_DIR"
  QUINDLE_TEST_PG_DIR=""
  QUINDLE_TEST_PG_URL=""
}
