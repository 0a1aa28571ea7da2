#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a build needs, when any is missing.
# Usage: scripts/install-deps.sh GROUP...   (groups: core gui check bench)
set -euo pipefail

declare -A groups=(
  [core]="build-essential cmake libgtest-dev"
  # qt6-tools-dev and qt6-l10n-tools extract and compile the translations;
  # qt6-translations-l10n holds Qt's own, for the standard buttons.
  # libxcb1-dev lets the frames test read the boxes' hints from the X server.
  # qt6-websockets-dev, qt6-httpserver-dev and libqrencode-dev: the phones at
  # the table (their server, its page and the invitation's QR code).
  # libicu-dev: the translations test checks the page's plural forms against
  # the plural rules a browser follows.
  [gui]="qt6-base-dev pkg-config libcanberra-dev libasound2-dev sound-theme-freedesktop fonts-dejavu-core
         qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libxcb1-dev
         qt6-websockets-dev qt6-httpserver-dev libqrencode-dev libicu-dev"
  # dbus-x11 and at-spi2-core are on every Debian desktop: with them a
  # program that finds no session bus starts one, which the checks must
  # keep out (tests/lib/session.sh). weston, qt6-wayland and imagemagick
  # show the game on a Wayland desktop; lintian and man-db check the package.
  # procps (pgrep) finds the traced program; a minimal Debian lacks it.
  # openbox is the window manager the boxes' frames are checked under.
  # chromium, chromium-driver and python3-selenium: phones in a real browser
  # (two players and a watcher) play a game against the desktop (tests/net).
  # clang-format, clang-tidy and git: the house style of every tracked file
  # (tests/style).
  [check]="desktop-file-utils appstream dpkg-dev file valgrind libclang-rt-14-dev xvfb xdotool x11-utils strace
           dbus-daemon dbus-x11 at-spi2-core weston qt6-wayland imagemagick lintian man-db procps openbox
           chromium chromium-driver python3-selenium clang-format clang-tidy git"
  [bench]="libbenchmark-dev xvfb xdotool time openbox x11-utils dbus-daemon valgrind"
)

want=()
for group in "$@"; do
  [[ -n "${groups[$group]+x}" ]] || { echo "unknown package group: $group" >&2; exit 2; }
  want+=(${groups[$group]})
done

missing=()
for pkg in "${want[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Please install: ${missing[*]}" >&2
  exit 1
fi
