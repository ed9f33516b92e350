#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in
# a build folder of its own and runs the test suite on SQLite under them.
# Any report fails the run: a use after free, a buffer overrun, signed
# overflow, a misaligned or null access...
#
#   scripts/test-sanitizers.sh [ctest arguments]
#
# scripts/test.sh calls it after the main suite (so .ci/run runs it), unless
# TALMO_SANITIZERS=0. A known report that another change removes would be
# listed, limited to the function it comes from, in scripts/sanitizers/*.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${TALMO_SANITIZER_BUILD_DIR:-build-asan}"
SUPP="$PWD/scripts/sanitizers"
start=$(date +%s)

SANITIZE="-fsanitize=address,undefined"
# -g1: line tables are all a report's stack needs, at a fraction of the
# compile time of full debug information. -O0: half the compile time of -O1
# (measured on the order screen's source: 16 s of CPU against 30 s); the
# tests, which mostly wait on widgets and databases, barely slow down.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$SANITIZE -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" \
  -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZE" >/dev/null
# Everything the tests run (tools and host included); no benchmarks.
tests=$(for f in tests/unit/test_*.cpp tests/db/test_*.cpp tests/ui/test_*.cpp; do basename "$f" .cpp; done)
cmake --build "$BUILD" -j"$(nproc)" --target talmo_recebimento talmo-host talmo-db talmo-integra \
  talmo-scale-sim talmo-scale-probe talmo_probe_module $tests
built=$(date +%s)

# Leaks are not looked for: Qt keeps process-wide objects until exit.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$SUPP/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
status=0
# The unit tests and every database and screen test on SQLite.
ctest --output-on-failure -j"$(nproc)" -E '\.postgres$' "$@" || status=$?
end=$(date +%s)
echo "sanitizers: build $((built - start)) s, tests $((end - built)) s"
exit $status
