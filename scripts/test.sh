#!/usr/bin/env bash
# Builds the project and runs every test, on SQLite and on PostgreSQL, then
# the test suite on SQLite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test-sanitizers.sh, a build folder of
# its own; TALMO_SANITIZERS=0 leaves it out when iterating by hand).
# Everything it needs is installed and started here; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD="${TALMO_BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export TALMO_TEST_PG_URL="$(bash scripts/pg.sh)"
# The server is started here: a test that cannot reach it fails, never skips.
export TALMO_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
status=0
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
if [ "${TALMO_SANITIZERS:-1}" != 0 ]; then
  bash scripts/test-sanitizers.sh "$@" || status=$?
fi
exit $status
