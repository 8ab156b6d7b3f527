#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging need, when any is
# missing (dpkg-dev and file for cpack's dependency search; lintian, desktop-file-utils, appstream,
# binutils and man-db for the checks of the packages made).
# As root it runs apt-get itself; otherwise it prints the command to run.
set -euo pipefail

packages=(
    cmake make g++ pkg-config clang-format
    clang libclang-rt-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic xdg-utils
    xvfb xauth
    dpkg-dev file lintian desktop-file-utils appstream binutils man-db
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
