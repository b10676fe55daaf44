#!/usr/bin/env bash
# Installs what the playback overhead benchmark needs, builds it in release
# mode and runs it: one generated 30 s 1080p H.264 clip played in cvlc and in
# Moravio's player window with the control bar shown and hidden, on its own
# Xvfb screen with xcompmgr. Prints CPU seconds and peak RSS, and the X
# server's CPU seconds beside cvlc's (with the bar hidden the goal is 3 % at
# most above cvlc's); asserts nothing.
# Arguments go to the program: --runs N (default 1), --clip FILE.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tools/packages.sh
. "$here/tools/packages.sh"
moravio_install $MORAVIO_BUILD_PACKAGES $MORAVIO_TEST_PACKAGES
build="$here/build-bench"
moravio_as_user cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORAVIO_TESTS=OFF -DMORAVIO_BENCH=ON >/dev/null
moravio_as_user cmake --build "$build" --target moravio_playback_bench
# Unset DISPLAY: the program starts its own screen either way.
moravio_as_user env -u DISPLAY "$build/bench/moravio_playback_bench" "$@"
