#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file under src/ passes the checks .clang-tidy chooses.
# Usage: check-tidy.sh SOURCE_DIR BUILD_DIR (with compile_commands.json)
set -euo pipefail
src=$1
build=$2
command -v run-clang-tidy >/dev/null ||
  { echo "FAIL: clang-tidy is not installed (scripts/install-deps.sh check)"; exit 1; }
[[ -f "$build/compile_commands.json" ]] ||
  { echo "FAIL: $build/compile_commands.json is missing"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Only the program's own files; the generated ones (moc, resources) are
# Qt's. -quiet keeps the passing files out of the log.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$src/src/" >"$log" 2>&1; then
  grep -E 'error:|warning:' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u | head -n 40
  echo "FAIL: clang-tidy found the above (see .clang-tidy for the chosen checks)"
  exit 1
fi
if grep -q 'error:' "$log"; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep 'error:' | sort -u | head -n 40
  echo "FAIL: clang-tidy found the above"
  exit 1
fi
echo "tidy: every file under src/ passes"
