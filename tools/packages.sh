# Debian 12 packages Moravio needs. Sourced by the install, run and test scripts.
MORAVIO_BUILD_PACKAGES="build-essential cmake ninja-build pkg-config git
  juce-modules-source libvlc-dev libvlccore-dev vlc-plugin-base vlc-plugin-video-output
  libboost-dev libboost-regex-dev libcurl4-openssl-dev libfreetype-dev libfontconfig-dev
  libpng-dev libjpeg-dev libx11-dev fonts-open-sans librsvg2-bin"
MORAVIO_TEST_PACKAGES="libgtest-dev libgmock-dev ffmpeg xvfb xcompmgr x11-utils
  x11-apps imagemagick xdotool vlc-bin time procps clang libclang-rt-14-dev minidlna
  iproute2 ffmpegthumbnailer openbox xfwm4 dbus-daemon dbus-session-bus-common
  desktop-file-utils pulseaudio pulseaudio-utils"

# Installs the given packages with apt-get, as root or through sudo.
moravio_install() {
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    if ! dpkg -s $* >/dev/null 2>&1; then
        $sudo apt-get update -qq
        # shellcheck disable=SC2086
        $sudo apt-get install -y -qq --no-install-recommends $* >/dev/null
    fi
}

# Runs a command as the user who called sudo, so that build files and the
# player's settings belong to that user; as-is otherwise.
moravio_as_user() {
    if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
        sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR,DBUS_SESSION_BUS_ADDRESS,PULSE_SERVER,HOME "$@"
    else
        "$@"
    fi
}
