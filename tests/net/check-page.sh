#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The phones' page puts every text from the table in as text: no script of it
# may build markup from strings or run strings as code, and it fetches
# nothing from anywhere but its own origin.
# Usage: check-page.sh PAGE_FOLDER [SCRIPT...]   (scripts the build writes)
set -euo pipefail
folder=${1:?usage: check-page.sh PAGE_FOLDER [SCRIPT...]}
shift
status=0
while IFS= read -r hit; do
  echo "markup or code from a string: $hit" >&2
  status=1
done < <(grep -nE 'innerHTML|outerHTML|insertAdjacentHTML|document\.write|\beval\b|new Function|setTimeout\("|setInterval\("' \
           "$folder"/*.js "$folder"/*.html "$@" || true)
while IFS= read -r hit; do
  echo "something fetched from elsewhere: $hit" >&2
  status=1
done < <(grep -nE '(src|href)="(https?:)?//|@import|url\(' "$folder"/*.html "$folder"/*.css || true)
grep -q 'style=' "$folder"/index.html && { echo "an inline style, which the page's policy refuses" >&2; status=1; }
grep -qE '<script>[^<]' "$folder"/index.html && { echo "an inline script, which the page's policy refuses" >&2; status=1; }
exit $status
