#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless on its
# own Xvfb display with Mesa's software renderer: the tests as built for use
# (and the dialog suite once more on a headless Wayland compositor),
# bounded runs of the fuzz targets, the Debian package built, linted and
# started, and the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks checked), and last the Windows program,
# cross-built and run under Wine (scripts/test-windows.sh).
#   --quick   the tests as built for use only (and only their tools installed)
# The suites run one after another: their windows share one display, and the
# tests read back what the X server shows.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
if [ $quick -eq 1 ]; then scripts/deps.sh --tests; else scripts/deps.sh --full; fi

export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY
jobs=$(nproc)
# Large enough for the main window at a scale factor of 2.
xvfb=(xvfb-run -a -s "-screen 0 2560x2048x24 -nolisten tcp")

suite() { # build dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && "${xvfb[@]}" ctest --output-on-failure)
}

echo "== tests"
# The benchmarks are built here too, so that they keep building; scripts/bench.sh runs them.
suite "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVELMORA_BENCH=ON
echo "== the GL and start-up tests again, on GLX instead of EGL"
# The long run judges leaks and left-over state, not the GL integration: it
# runs in the first suite and under the sanitizers, not here.
(cd "${BUILD_DIR:-build}" && QT_XCB_GL_INTEGRATION=xcb_glx "${xvfb[@]}" ctest --output-on-failure \
  -L '^(gl_tests|app_tests|program)$' -E '^LongRun\.FiveThousandTicksAndTwoHundredLoads$')
echo "== the dialog suite again, native on Wayland (weston, headless, at scale 2), and its surroundings"
"${xvfb[@]}" bash tests/wayland/check-wayland.sh "${BUILD_DIR:-build}"
[ $quick -eq 1 ] && exit 0

echo "== fuzzing the BMP reader, and the whole path into a real context"
cmake -S . -B build-fuzz -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF -DVELMORA_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target bmp_reader_fuzz upload_fuzz
# A finding is written into tests/image/regressions, where the image tests pick it up.
fuzz() { # target, seconds, extra options...
  local target=$1 seconds=$2 work status=0
  shift 2
  work=$(mktemp -d)
  cp tests/fuzz/corpus/* "$work/"
  "${xvfb[@]}" env LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp" \
    "build-fuzz/$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=4096 -timeout=30 \
    -artifact_prefix=tests/image/regressions/ "$@" "$work" >"$work.log" 2>&1 || status=$?
  # The first and last coverage lines, and whatever went wrong.
  grep -E "INITED|DONE|ERROR|SUMMARY|upload fuzz:" "$work.log" || true
  [ "$status" -eq 0 ] || tail -40 "$work.log"
  rm -rf "$work" "$work.log"
  return "$status"
}
fuzz bmp_reader_fuzz "${FUZZ_SECONDS:-45}"
# Leaks are the sanitizer suite's to judge; the driver keeps caches across inputs.
fuzz upload_fuzz "${FUZZ_SECONDS:-60}" -detect_leaks=0

echo "== the Debian package, built, linted, and started from its files"
scripts/package.sh
# The desktop id as the build configured it.
id=$(basename "${BUILD_DIR:-build}"/desktop/*.desktop .desktop)
"${xvfb[@]}" bash tests/package/check-package.sh build-deb "${BUILD_DIR:-build}/tests/window_probe" "$id"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DBUILD_TESTING=ON -DVELMORA_BENCH=OFF

echo "== the Windows program, cross-built with MinGW-w64, under Wine"
scripts/test-windows.sh
