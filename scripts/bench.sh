#!/usr/bin/env bash
# Builds the benchmarks, creates the large plant databases they measure
# (once: embedded ones under $TALMO_BENCH_DIR, default /tmp/talmo-bench, and
# server ones on the private PostgreSQL server; 1,000,000 and 10,000 orders
# each) and runs every bench_* program, each printing its figures and goals.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD="${TALMO_BUILD_DIR:-build}"
DATA="${TALMO_BENCH_DIR:-/tmp/talmo-bench}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
mkdir -p "$DATA"
for n in 10000 1000000; do
  if [ ! -d "$DATA/gen$n" ]; then
    echo "== creating an embedded synthetic plant of $n orders"
    /usr/bin/time -f "   %e s" "$BUILD/tools/talmo-db" create --sqlite "$DATA/gen$n" --generate "$n" \
      || { rm -rf "$DATA/gen$n"; exit 1; }
  fi
done
export TALMO_TEST_PG_URL="$(bash scripts/pg.sh)"
export QT_QPA_PLATFORM=offscreen
SERVER="${TALMO_TEST_PG_URL%/*}"
# A synthetic plant on the server, created once per size (1M orders took
# about 15 minutes on a busy 2-core machine).
for pair in talmo_bench:10000 talmo_bench_1m:1000000; do
  name="${pair%%:*}" n="${pair##*:}"
  # A plant made by an older build lacks the newest server functions the
  # statements call: it is made again rather than measured half-working.
  if [ "$(psql "$TALMO_TEST_PG_URL" -tAc "SELECT 1 FROM pg_database WHERE datname = '$name'")" = 1 ] &&
     [ "$(psql "$SERVER/$name" -tAc "SELECT 1 FROM pg_proc WHERE proname = 'talmo_string_agg_step'")" != 1 ]; then
    echo "== $name was made by an older build: dropping it"
    psql -q "$TALMO_TEST_PG_URL" -c "DROP DATABASE $name"
  fi
  if [ "$(psql "$TALMO_TEST_PG_URL" -tAc "SELECT 1 FROM pg_database WHERE datname = '$name'")" != 1 ]; then
    echo "== creating a server synthetic plant of $n orders"
    psql -q "$TALMO_TEST_PG_URL" -c "CREATE DATABASE $name"
    /usr/bin/time -f "   %e s" "$BUILD/tools/talmo-db" create --postgres "$SERVER/$name" --generate "$n" \
      || { psql -q "$TALMO_TEST_PG_URL" -c "DROP DATABASE $name"; exit 1; }
    psql -q "$SERVER/$name" -c "ANALYZE" # plans from the start, not after autovacuum
  fi
done
PG_LARGE="$SERVER/talmo_bench_1m"
PG_SMALL="$SERVER/talmo_bench"
B="$BUILD/bench"
run() {
  echo "== $*"
  "$B/$1" "${@:2}" || echo "   (failed with status $?)"
}
run bench_dataset --sqlite "$DATA/gen1000000"
run bench_dataset --postgres "$PG_LARGE"
run bench_library --sqlite "$DATA/gen1000000"
run bench_library --postgres "$PG_LARGE"
run bench_receiving_list "$DATA/gen1000000" "$DATA/gen10000"
run bench_receiving_list "$PG_LARGE" "$PG_SMALL"
run bench_receipt_save "$DATA/gen10000"
run bench_receipt_save "$PG_SMALL"
run bench_evidencia "$DATA/gen10000"
run bench_evidencia "$PG_SMALL"
run bench_integration
run bench_scale
run bench_aba_pesagem
run bench_gates --postgres "$PG_LARGE" --sqlite "$DATA/gen1000000"
