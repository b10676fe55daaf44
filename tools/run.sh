#!/usr/bin/env bash
# Installs what Moravio needs, builds it and starts the player in the current
# folder, where it keeps its settings. Run it as root, as a user (sudo then
# installs what is missing), or through sudo from a user (the build and the
# player then run as that user): see tools/packages.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$here/tools/packages.sh"
moravio_install $MORAVIO_BUILD_PACKAGES
moravio_as_user cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORAVIO_TESTS=OFF -DMORAVIO_BENCH=OFF >/dev/null
moravio_as_user cmake --build "$here/build-release" --target Moravio
# The player keeps its settings in the folder it is started from: this one.
moravio_as_user "$here/build-release/Moravio"
