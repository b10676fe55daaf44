#!/usr/bin/env bash
# Installs what the tests need, builds Moravio and runs every test: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# In between, the player alone is built with clang as well.
# Each test program starts its own Xvfb display and desktop when there is no
# display (see tests/support/VirtualDisplay.h), so test programs run side by
# side. In the normal build every test runs once on the plain desktop (a
# compositor without a window manager); the tests that concern the desktop
# (CTest label `desktop`, listed in tests/CMakeLists.txt) then run on every
# window-managed desktop: openbox with xcompmgr, and xfwm4, mutter and KWin
# with their own compositors. The sanitizer build runs every test on the
# plain desktop.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$here/tools/packages.sh"
moravio_install $MORAVIO_BUILD_PACKAGES $MORAVIO_TEST_PACKAGES
jobs="$(nproc)"
# The three builds take about 7 GB together; a full disk fails a compile
# with "No space left on device", so say up front how much there is.
free_kb="$(df -Pk "$here" | awk 'NR == 2 { print $4 }')"
echo "=== Free disk space beside the builds: $((free_kb / 1024)) MB"
[ "$free_kb" -ge $((8 * 1024 * 1024)) ] ||
    echo "=== WARNING: under 8 GB free; the builds may fill the disk" >&2
# Test programs at once: half the cores, at least two (they mostly wait on
# clips playing in real time). MORAVIO_TEST_JOBS overrides it.
test_jobs="${MORAVIO_TEST_JOBS:-$((jobs / 2 > 2 ? jobs / 2 : 2))}"

build() {
    local dir="$1"; shift
    moravio_as_user cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
    moravio_as_user cmake --build "$dir" -j "$jobs"
}

# Runs the tests of a build on one desktop (further arguments go to CTest).
# A desktop that cannot run here is said so plainly, and CTest lists its
# tests as skipped.
run_tests() {
    local dir="$1" desktop="$2"; shift 2
    echo "=== Tests of $(basename "$dir") on the desktop: $desktop"
    local program="$desktop"
    [ "$desktop" = kwin ] && program=kwin_x11
    if [ "$desktop" != none ] && ! command -v "$program" >/dev/null; then
        echo "=== NOT RUN HERE: $program is not installed; the tests on it are skipped"
    fi
    (cd "$dir" && moravio_as_user env MORAVIO_TEST_WM="$desktop" ctest --output-on-failure "$@")
}

build "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The player's own code (every library and the program; no tests, no
# benchmarks) once more with clang, warnings as errors as with gcc, so that
# what one compiler accepts and the other rejects is seen. A debug build:
# quickest to compile, and it keeps the code that only debug builds have.
started=$SECONDS
echo "=== The player built with clang"
moravio_as_user cmake -S "$here" -B "$here/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMORAVIO_TESTS=OFF -DMORAVIO_BENCH=OFF \
    >/dev/null
moravio_as_user cmake --build "$here/build-clang" -j "$jobs" --target Moravio
echo "=== The clang build took $((SECONDS - started)) s"
# It is only a compile check: its objects make room for the sanitizer build.
rm -rf "$here/build-clang"
run_tests "$here/build" none -j "$test_jobs" -E '^desktop_'

# The desktop's tests on each window-managed desktop, side by side (each
# test program has a display of its own); each desktop's output is shown
# whole once it is done.
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
desktops=(openbox xfwm4 mutter kwin)
for desktop in "${desktops[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$test_jobs" ]; do
        wait -n || true
    done
    (
        status=0
        run_tests "$here/build" "$desktop" -L desktop >"$logs/$desktop" 2>&1 || status=$?
        echo "$status" >"$logs/$desktop.status"
    ) &
done
wait
failed=0
for desktop in "${desktops[@]}"; do
    cat "$logs/$desktop"
    [ "$(cat "$logs/$desktop.status")" = 0 ] || failed=1
done
[ "$failed" = 0 ] || echo "=== The desktop tests failed (the sanitizer run follows)"

# Leak checking is off: libvlc unloads its plugins before the check, so
# their allocations show without a module and cannot be told apart.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DMORAVIO_SANITIZE=ON -DMORAVIO_BENCH=OFF
run_tests "$here/build-asan" none -j "$test_jobs" -E '^desktop_'
[ "$failed" = 0 ] || { echo "=== Failed: the desktop tests (see above)"; exit 1; }
