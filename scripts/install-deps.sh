#!/usr/bin/env bash
# Installs every system package the project needs on a fresh Debian machine.
# Safe to run any number of times; run as root (or through sudo).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n linguist-qt6
  libqt6sql6-sqlite libqt6sql6-psql libqt6serialport6-dev libgl-dev
  libsqlite3-dev nlohmann-json3-dev libboost-dev
  qt6-pdf-dev
  libqrencode-dev   # the QR code of the graphical tickets
  libzbar-dev       # the tests read the QR codes back
  postgresql postgresql-client socat xauth
  fonts-dejavu-core
  cups-client
  python3-pyqt6
  file   # cpack -G DEB reads the type of every packed file with it
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
