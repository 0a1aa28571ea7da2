#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked C++ file as .clang-format writes it, and the other languages
# as .editorconfig says: no trailing blanks, no tab indents, a final newline.
# Usage: check-format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null ||
  { echo "FAIL: clang-format is not installed (scripts/install-deps.sh check)"; exit 1; }
git rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "SKIPPED: not a git checkout, so no list of tracked files"; exit 77; }

status=0
mapfile -t cpp < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${cpp[@]}"; then
  echo "FAIL: the files above are not as .clang-format writes them (clang-format -i FILE)"
  status=1
fi

mapfile -t other < <(git ls-files -- '*.js' '*.css' '*.html' '*.sh' '*.py' 'CMakeLists.txt' \
  '*/CMakeLists.txt' '*.cmake' '.ci/run')
for file in "${other[@]}"; do
  [[ -f "$file" ]] || continue
  if grep -nP '[ \t]+$' "$file" | head -n 3 | sed "s|^|$file:|" | grep .; then
    echo "FAIL: $file has trailing blanks"; status=1
  fi
  if grep -nP '^\t' "$file" | head -n 3 | sed "s|^|$file:|" | grep .; then
    echo "FAIL: $file indents with tabs"; status=1
  fi
  if [[ -s "$file" && -n "$(tail -c1 "$file")" ]]; then
    echo "FAIL: $file does not end with a newline"; status=1
  fi
done
[[ $status -eq 0 ]] && echo "format: ${#cpp[@]} C++ files and ${#other[@]} others as written"
exit $status
