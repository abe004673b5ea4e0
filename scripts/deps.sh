#!/usr/bin/env bash
# Installs the Debian packages Gatherton needs, if any are missing.
# Used by ./play and ./test; safe to run again.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache lld
    libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libimgui-dev libbox2d-dev librecast-dev
    nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev
    libsqlite3-dev sqlite3 fonts-dejavu-core python3
    libgtest-dev libgmock-dev googletest libbenchmark-dev linux-perf
    xvfb xauth
    clang libclang-rt-14-dev linux-perf valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
