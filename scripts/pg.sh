#!/usr/bin/env bash
# Starts (or reuses) a private PostgreSQL server for the tests: its own data
# folder, loopback only, port $TALMO_PG_PORT (54329). Prints the URL of its
# maintenance database. "scripts/pg.sh stop" stops it.
set -euo pipefail
PORT="${TALMO_PG_PORT:-54329}"
DATA="${TALMO_PG_DIR:-/tmp/talmo-pg-$PORT}"
PASS="${TALMO_PG_TEST_PASSWORD:-talmo-test}"
BIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$BIN/pg_ctl" ] || { echo "PostgreSQL server binaries not found (run scripts/install-deps.sh)" >&2; exit 1; }

as_pg() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/bash -c "$*"; else bash -c "$*"; fi
}

if [ "${1:-start}" = "stop" ]; then
  [ -d "$DATA" ] && as_pg "'$BIN/pg_ctl' -D '$DATA' -m fast stop" >/dev/null 2>&1 || true
  exit 0
fi

if [ ! -f "$DATA/PG_VERSION" ]; then
  mkdir -p "$DATA"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DATA"
  pwfile="$(mktemp)"; echo "$PASS" > "$pwfile"; chmod 644 "$pwfile"
  as_pg "'$BIN/initdb' -D '$DATA' -U postgres --pwfile='$pwfile' --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8" >/dev/null
  rm -f "$pwfile"
fi
if ! as_pg "'$BIN/pg_ctl' -D '$DATA' status" >/dev/null 2>&1; then
  as_pg "'$BIN/pg_ctl' -D '$DATA' -l '$DATA/server.log' -w -t 60 -o \"-c listen_addresses=127.0.0.1 -p $PORT -k '$DATA' -c fsync=off -c full_page_writes=off -c synchronous_commit=off -c max_connections=200\" start" >/dev/null
fi
echo "postgresql://postgres:$PASS@127.0.0.1:$PORT/postgres"
