#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing.
# Usage: scripts/install-deps.sh GROUP...   (groups: core gui check bench)
set -euo pipefail

declare -A groups=(
  [core]="build-essential cmake libgtest-dev"
  [gui]="qt6-base-dev pkg-config libcanberra-dev libasound2-dev sound-theme-freedesktop fonts-dejavu-core"
  [check]="desktop-file-utils appstream dpkg-dev file valgrind libclang-rt-14-dev xvfb xdotool strace"
  [bench]="libbenchmark-dev xvfb xdotool time openbox x11-utils"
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
