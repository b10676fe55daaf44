# Debian 12 packages Moravio needs. Sourced by the install, run and test scripts.
MORAVIO_BUILD_PACKAGES="build-essential cmake ninja-build pkg-config git
  juce-modules-source libvlc-dev libvlccore-dev vlc-plugin-base vlc-plugin-video-output
  libboost-dev libboost-regex-dev libcurl4-openssl-dev libfreetype-dev libfontconfig-dev
  libpng-dev libjpeg-dev libx11-dev libxext-dev fonts-open-sans librsvg2-bin libsystemd-dev"
MORAVIO_TEST_PACKAGES="libgtest-dev libgmock-dev ffmpeg xvfb xcompmgr x11-utils
  x11-apps imagemagick xdotool vlc-bin time procps clang libclang-rt-14-dev minidlna
  iproute2 ffmpegthumbnailer openbox xfwm4 mutter kwin-x11 dbus-daemon dbus-session-bus-common
  desktop-file-utils shared-mime-info pulseaudio pulseaudio-utils playerctl dbus-bin"

# Prints the given packages that are not installed, one a line. A package
# removed but not purged counts as missing (dpkg still knows it).
moravio_missing() {
    local installed package
    installed="$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null |
        awk '$2 == "installed" { print $1 }')" || true
    for package in "$@"; do
        grep -qxF -- "$package" <<<"$installed" || echo "$package"
    done
}

# Installs those of the given packages that are missing, with apt-get: as
# root directly, as a user through sudo. Nothing runs, and no network is
# needed, when every package is installed.
moravio_install() {
    local missing
    missing="$(moravio_missing "$@" | tr '\n' ' ')"
    if [ -z "$missing" ]; then return 0; fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$(basename "$0"): missing packages: ${missing}(run it as root to install them)" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# Runs a command as the user who called sudo, so that build files and the
# player's settings belong to that user; as-is otherwise (root without sudo,
# or a user). The user's own HOME is set, as a login would; the display, the
# session bus and the sound server are kept. sudo drops XDG_RUNTIME_DIR,
# where the bus and the sound server are found, so the user's own is given
# when there is one.
moravio_as_user() {
    if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] &&
        command -v sudo >/dev/null; then
        local runtime="${XDG_RUNTIME_DIR:-/run/user/$(id -u "$SUDO_USER")}" user_env=()
        if [ -d "$runtime" ]; then user_env=("XDG_RUNTIME_DIR=$runtime"); fi
        sudo -u "$SUDO_USER" -H \
            --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,DBUS_SESSION_BUS_ADDRESS,PULSE_SERVER,CMAKE_BUILD_PARALLEL_LEVEL \
            env "${user_env[@]}" "$@"
    else
        "$@"
    fi
}
