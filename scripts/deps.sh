#!/usr/bin/env bash
# Installs, from Debian 12's packages, whatever the build, the tests or the
# program still lack. Quiet when everything is there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins libqt6test6
  libgl-dev libgl1-mesa-dri libglx-mesa0 libxcb1-dev
  libgtest-dev
  fonts-dejavu-core
  xvfb xauth
)
case "${1:-}" in
  # The sanitizer, fuzzing and install checks of the suite, and what the benchmarks build with.
  --tests) packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev libstb-dev libx11-dev
                     desktop-file-utils appstream libglib2.0-bin xdotool x11-utils) ;;
  # What the benchmarks measure against.
  --bench) packages+=(libstb-dev libx11-dev imv feh) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
