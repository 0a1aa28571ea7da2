#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file, script and build file of the project names its licence
# in an SPDX line near its top (within its first five lines):
#   SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check-spdx.sh SOURCE_DIR
set -uo pipefail
source=$1
cd "$source" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*.cmake' '*CMakeLists.txt' '*Makefile' 'scripts/*' '.ci/*')
else
  # An unpacked source archive: the same kinds of files, found by name.
  mapfile -t files < <(find . \( -path ./.git -o -path './build*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt \
    -o -name Makefile -o -path './scripts/*' -o -path './.ci/*' \) -printf '%P\n')
fi
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no source files found in $source"; exit 1; }
missing=()
for file in "${files[@]}"; do
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || missing+=("$file")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "FAIL: ${#missing[@]} of ${#files[@]} files lack 'SPDX-License-Identifier: GPL-3.0-or-later' near the top:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "all ${#files[@]} source files carry the SPDX line"
