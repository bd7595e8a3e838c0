#!/usr/bin/env bash
# Installs, from Debian 12's packages, whatever is still missing. Quiet when
# everything is there.
#   deps.sh             what the program needs to build and run
#   deps.sh --tests     and the suite: GoogleTest, Xvfb, a headless Wayland
#                       compositor, the desktop validators, the tools that
#                       drive and read the program from outside
#   deps.sh --full      and the fuzzing and sanitizer toolchain, and the packaging tools
#   deps.sh --package   the program's and the packaging tools only
#   deps.sh --bench     the program's and what the benchmarks measure against
#   deps.sh --screenshot the program's and what the README's picture is made with
#   deps.sh --windows   the Windows program's cross tools: MinGW-w64, windres, NSIS
#   deps.sh --windows-tests  and Wine, Xvfb and the tools that drive it from outside
set -euo pipefail

# dpkg-dev: configuring checks Debian's changelog against the release with its parser.
packages=(
  cmake make g++ pkg-config dpkg-dev
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n
  libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libxcb1-dev
  fonts-dejavu-core
)
tests=(libgtest-dev libqt6test6 xvfb xauth libstb-dev libx11-dev
       desktop-file-utils appstream libglib2.0-bin xdotool x11-utils
       dbus-daemon at-spi2-core python3-pyatspi mount weston)
packaging=(debhelper dpkg-dev lintian git)
windows=(cmake make g++ g++-mingw-w64-x86-64 mingw-w64-tools binutils-mingw-w64-x86-64 nsis icoutils zip)
windows_tests=(googletest wine64 wine xvfb xauth xdotool x11-utils imagemagick python3 unzip openbox)
case "${1:-}" in
  --windows) packages=("${windows[@]}") ;;
  --windows-tests) packages=("${windows[@]}" "${windows_tests[@]}") ;;
  --tests) packages+=("${tests[@]}") ;;
  --full) packages+=("${tests[@]}" "${packaging[@]}" clang-14 libfuzzer-14-dev libclang-rt-14-dev) ;;
  --package) packages+=("${packaging[@]}") ;;
  --bench) packages+=(libstb-dev libx11-dev xvfb xauth imv feh qimgv xdotool util-linux) ;;
  --screenshot) packages+=(xvfb xauth openbox xdotool x11-utils imagemagick) ;;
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
