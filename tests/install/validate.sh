#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
    # The validator passes a file with warnings and hints: any error,
    # warning or hint fails the check. Pedantic remarks are not printed.
    out=$(LC_ALL=C appstreamcli validate --no-net --explain "$file" 2>&1) || { echo "$out"; exit 1; }
    echo "$out"
    if grep -qE '^[EWI]: ' <<<"$out"; then exit 1; fi
    ;;
esac
