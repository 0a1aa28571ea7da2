#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher and the AppStream metadata speak every language the program
# does: the desktop entry has GenericName, Comment and Keywords in each, the
# metadata a summary and every paragraph and list item of its description.
# Usage: check-translated-entries.sh DATA_DIR LANGUAGE...
set -uo pipefail
data=$1; shift
id=io.github.tovlets.Tovlets
desktop=$data/$id.desktop metainfo=$data/$id.metainfo.xml
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
untranslated() { grep -cE "^[[:space:]]*<$1>" "$metainfo"; }
[[ $# -gt 0 ]] || fail "no language named"
for language in "$@"; do
  for key in GenericName Comment Keywords; do
    grep -qE "^$key\[$language\]=.+" "$desktop" || fail "the desktop entry has no $key[$language]"
  done
  for element in summary p li; do
    want=$(untranslated $element)
    [[ $want -gt 0 ]] || fail "the metadata has no English <$element> to compare with"
    have=$(grep -cE "^[[:space:]]*<$element xml:lang=\"$language\">" "$metainfo")
    [[ $have -eq $want ]] || fail "the metadata has $have <$element> in $language for $want in English"
  done
done
[[ $failures -eq 0 ]] && echo "the launcher and the metadata speak: $*"
exit $((failures > 0))
