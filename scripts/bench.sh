#!/usr/bin/env bash
# Builds the benchmarks, creates the large embedded databases they measure
# (once; kept under $TALMO_BENCH_DIR, default /tmp/talmo-bench) and runs every
# bench_* program, each printing its own figures.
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
    echo "== creating a synthetic plant of $n orders"
    /usr/bin/time -f "   %e s" "$BUILD/tools/talmo-db" create --sqlite "$DATA/gen$n" --generate "$n"
  fi
done
export TALMO_TEST_PG_URL="$(bash scripts/pg.sh)"
export QT_QPA_PLATFORM=offscreen
B="$BUILD/bench"
run() {
  echo "== $*"
  "$B/$1" "${@:2}" || echo "   (failed with status $?)"
}
for n in 1000000 10000; do
  run bench_dataset --sqlite "$DATA/gen$n"
  run bench_library --sqlite "$DATA/gen$n"
done
# A synthetic plant on the private PostgreSQL server as well (created once).
PG_BENCH="${TALMO_TEST_PG_URL%/*}/talmo_bench"
if [ "$(psql "$TALMO_TEST_PG_URL" -tAc "SELECT 1 FROM pg_database WHERE datname = 'talmo_bench'")" != 1 ]; then
  psql -q "$TALMO_TEST_PG_URL" -c "CREATE DATABASE talmo_bench"
  "$BUILD/tools/talmo-db" create --postgres "$PG_BENCH" --generate 10000 \
    || { psql -q "$TALMO_TEST_PG_URL" -c "DROP DATABASE talmo_bench"; exit 1; }
fi
run bench_dataset --postgres "$PG_BENCH"
run bench_library --postgres "$PG_BENCH"
run bench_receiving_list "$DATA/gen1000000" "$DATA/gen10000"
run bench_integration
run bench_scale
