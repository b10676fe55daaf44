#!/usr/bin/env bash
# Installs what the tests need, builds Moravio and runs every test: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# The test programs start their own Xvfb and compositor when there is no
# display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$here/tools/packages.sh"
moravio_install $MORAVIO_BUILD_PACKAGES $MORAVIO_TEST_PACKAGES
jobs="$(nproc)"

build_and_test() {
    local dir="$1"; shift
    moravio_as_user cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
    moravio_as_user cmake --build "$dir" -j "$jobs"
    (cd "$dir" && moravio_as_user ctest --output-on-failure)
}

build_and_test "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Leak checking is off: libvlc unloads its plugins before the check, so
# their allocations show without a module and cannot be told apart.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build_and_test "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DMORAVIO_SANITIZE=ON -DMORAVIO_BENCH=OFF
