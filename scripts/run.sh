#!/usr/bin/env bash
# Builds the project (with the tools the README's recipes run) and opens the receiving module on the embedded demo
# database (created under ~/.local/share/talmo/demo on first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD="${TALMO_BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target talmo-host talmo_recebimento talmo-db talmo-scale-sim talmo-scale-probe talmo-integra
# On the demo database (no --sqlite / --postgres given) log in as its
# manager unless a user is named.
demo=1; named=0
for a in "$@"; do
  case "$a" in
    --sqlite|--sqlite=*|--postgres|--postgres=*) demo=0 ;;
    --usuario|--usuario=*) named=1 ;;
  esac
done
if [ "$demo" = 1 ] && [ "$named" = 0 ]; then
  set -- --usuario GERENTE "$@"
  export TALMO_PASSWORD="${TALMO_PASSWORD:-gerente}"
fi
exec "$BUILD/host/talmo-host" "$@"
