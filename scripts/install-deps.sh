#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
# dpkg-dev gives the Debian package its Depends line and help2man its manual page;
# desktop-file-utils, appstream, lintian and man-db check the desktop entry, the metainfo,
# the package and the manual page in the package test. openbox and icewm are the two window
# managers the real-window tests run under; qt6-gtk-platformtheme lets them play a desktop
# with a larger font; a private session bus with the accessibility bus (dbus-daemon,
# dbus-bin, at-spi2-core) lets the keyboard test hear what a screen reader is told; weston's
# headless compositor and Qt's Wayland platform run the Wayland tests; clang-format checks the
# code's format; shared-mime-info checks the settings files' MIME type and poppler-utils
# reads the jumper sheet's PDF in its test. Packages named on the command line are installed as well (scripts/bench.sh
# names what the benchmarks need).
set -euo pipefail

packages=(g++ cmake ninja-build ccache qt6-base-dev qt6-svg-dev libjpeg-dev clang-format-14
          xvfb xauth xdotool openbox icewm x11-utils qt6-gtk-platformtheme poppler-utils
          dbus-daemon dbus-bin at-spi2-core weston qt6-wayland
          dpkg-dev help2man desktop-file-utils appstream lintian man-db shared-mime-info "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
