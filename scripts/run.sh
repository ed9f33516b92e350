#!/usr/bin/env bash
# Builds the project and opens the receiving module on the embedded demo
# database (created under ~/.local/share/talmo/demo on first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD="${TALMO_BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target talmo-host talmo_recebimento talmo-db
exec "$BUILD/host/talmo-host" "$@"
