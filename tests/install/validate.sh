#!/usr/bin/env bash
# Runs a desktop validator on a file. A missing validator skips the test
# (exit 77) instead of failing it; scripts/install-deps.sh check installs both.
# Usage: validate.sh desktop FILE | validate.sh metainfo FILE
set -euo pipefail
kind=$1 file=$2
case $kind in
  desktop) tool=desktop-file-validate package=desktop-file-utils ;;
  metainfo) tool=appstreamcli package=appstream ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "SKIPPED: $tool is not installed (package $package; scripts/install-deps.sh check)"
  exit 77
fi
case $kind in
  desktop)
    # The validator prints errors and warnings but fails only on errors:
    # any line it prints fails the check too.
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    if [[ -n $out ]]; then echo "$out"; exit 1; fi
    echo "$file: valid"
    ;;
  metainfo)
    # The id is the desktop file's name, "tovlets", which is what the window
    # system reports for the running program; the project has no domain of
    # its own for a reverse-DNS id, so that one hint is kept as information.
    # Every other warning fails the check.
    appstreamcli validate --no-net --explain \
      --override=cid-desktopapp-is-not-rdns=info "$file"
    ;;
esac
