#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The phones' module holds none of the rules: no routine the rules' library
# defines is defined in it, in its dynamic symbols or its own. The rules run
# once in the process, the program's.
# Usage: check-module-rules.sh MODULE RULES_LIBRARY
set -euo pipefail
module=$1 rules=$2
fail() { echo "check-module-rules: $*" >&2; exit 1; }
[[ -f $module && -f $rules ]] || fail "usage: check-module-rules.sh MODULE RULES_LIBRARY"

# The rules' own routines: the functions their library defines out of line.
routines=$(nm -C --defined-only "$rules" | awk '$2 == "T" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u)
[[ -n $routines ]] || fail "no routine found in $rules"
grep -q 'Game::flip' <<<"$routines" || fail "the rules' library defines no Game::flip"

for symbols in "-D" ""; do
  # shellcheck disable=SC2086
  defined=$(nm -C $symbols --defined-only "$module" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u)
  both=$(comm -12 <(echo "$routines") <(echo "$defined"))
  [[ -z $both ]] || fail "$module defines the rules' routines (nm $symbols):"$'\n'"$both"
  ! grep -q 'tovlets::Game::' <<<"$defined" || fail "$module defines Game's routines (nm $symbols)"
done
echo "check-module-rules: $(wc -l <<<"$routines") routines of the rules, none in the module"
