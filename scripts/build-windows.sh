#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with MinGW-w64: Velmora.exe, its
# installer velmora-<version>-setup.exe and the zip, into build-windows/ (or
# BUILD_WINDOWS_DIR). Installs what is missing first.
#   --tests   the Windows suites too (scripts/test-windows.sh runs them)
#   --bench   the Windows benchmarks too (scripts/bench-windows.sh runs them)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF bench=OFF
for option in "$@"; do
  case $option in
    --tests) tests=ON ;;
    --bench) bench=ON ;;
    *) echo "usage: $0 [--tests] [--bench]" >&2; exit 2 ;;
  esac
done
if [ $tests = ON ] || [ $bench = ON ]; then scripts/deps.sh --windows-tests; else scripts/deps.sh --windows; fi

dir=${BUILD_WINDOWS_DIR:-build-windows}
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$tests -DVELMORA_BENCH=$bench >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"

# The program must start on a Windows without MinGW's DLLs: only the system's own.
allowed='^(KERNEL32|USER32|GDI32|OPENGL32|COMDLG32|SHELL32|COMCTL32|ADVAPI32|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$dir/Velmora.exe" | sed -n 's/^\s*DLL Name: //p')
bad=$(grep -Eiv "$allowed" <<<"$imports" || true)
if [ -n "$bad" ]; then
  echo "Velmora.exe imports DLLs that not every Windows has: $bad" >&2
  exit 1
fi
echo "Velmora.exe imports: $(tr '\n' ' ' <<<"$imports")"
