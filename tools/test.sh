#!/usr/bin/env bash
# Installs what the tests need, builds Moravio and runs every test: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# In between, the player alone is built with clang as well.
# Each test program starts its own Xvfb display and desktop when there is no
# display. In the normal build the suite runs on three desktops (see
# tests/support/VirtualDisplay.h): a compositor without a window manager
# (every test), then openbox with xcompmgr and xfwm4 with its own
# compositor (every test that opens a window); the sanitizer build runs
# every test on the first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$here/tools/packages.sh"
moravio_install $MORAVIO_BUILD_PACKAGES $MORAVIO_TEST_PACKAGES
jobs="$(nproc)"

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
    if [ "$desktop" != none ] && ! command -v "$desktop" >/dev/null; then
        echo "=== NOT RUN HERE: $desktop is not installed; the tests on it are skipped"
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
run_tests "$here/build" none
# On the window-managed desktops, every area but those that open no window
# (the engine binding, the embedded assets, the fuzzers, the layer checks).
for desktop in openbox xfwm4; do
    run_tests "$here/build" "$desktop" -E '^(engine|assets|fuzz_.*|layer_.*)$'
done
# Leak checking is off: libvlc unloads its plugins before the check, so
# their allocations show without a module and cannot be told apart.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DMORAVIO_SANITIZE=ON -DMORAVIO_BENCH=OFF
run_tests "$here/build-asan" none
