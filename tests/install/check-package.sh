#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package: its name, version, section and file name,
# the files it holds and their owners and modes, and that its Depends cover
# every library the program links, its copyright file in Debian's
# machine-readable format, and that lintian reports no error and no warning
# about it. With --install (as root only) it also
# installs the package with apt-get and removes it again, checking that the
# program is in place in between and that nothing is left behind.
# Given the build and source folders it also starts the installed program
# and checks that it shows the rules from /usr/share/tovlets.
# Usage: check-package.sh [--install] DEB VERSION GUI(ON|OFF) [BUILD_DIR SOURCE_DIR]
set -uo pipefail
install=0
if [[ ${1:-} == --install ]]; then install=1; shift; fi
deb=$1 version=$2 gui=$3 build=${4:-} source=${5:-}
for tool in dpkg-deb dpkg; do
  command -v $tool >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[[ -f $deb ]] || { echo "FAIL: no package at $deb"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { dpkg-deb -f "$deb" "$1"; }

arch=$(dpkg --print-architecture)
[[ ${deb##*/} == "tovlets_${version}_$arch.deb" ]] || fail "file name ${deb##*/} is not tovlets_${version}_$arch.deb"
[[ $(field Package) == tovlets ]] || fail "package name '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "version '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "architecture '$(field Architecture)'"
[[ $(field Section) == games ]] || fail "section '$(field Section)', not games"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "maintainer '$(field Maintainer)' is not 'Name <address>'"
[[ -n $(field Description) ]] || fail "no description"

[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: '$(field Recommends)'"
[[ $(field Recommends) == *qt6-translations-l10n* ]] ||
  fail "Recommends lacks qt6-translations-l10n: '$(field Recommends)'"

# The files, all under /usr, owned by root, the program executable; a game
# goes into /usr/games.
id=io.github.tovlets.Tovlets
expected=(
  usr/share/tovlets/rules.txt
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man6/tovlets.6.gz
  usr/share/doc/tovlets/copyright
  usr/share/doc/tovlets/changelog.gz
)
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  expected+=("usr/share/icons/hicolor/$size/apps/$id.png")
done
# Each language's rules, and with the program its translations: every
# language of the source tree's translations (without it, the three first).
languages="de es fr"
[[ -n $source ]] && languages=$(cd "$source/translations" && ls tovlets_*.ts | sed 's/^tovlets_\(.*\)\.ts$/\1/')
for language in $languages; do
  [[ -z $source || -f $source/data/rules.$language.txt ]] && expected+=("usr/share/tovlets/rules.$language.txt")
  [[ $gui == ON ]] && expected+=("usr/share/tovlets/translations/tovlets_$language.qm")
done
[[ $gui == ON ]] && expected+=(usr/games/tovlets usr/lib/tovlets/modules/tovlets_phones.so)
dpkg-deb -c "$deb" >"$tmp/contents"
# mode owner size date time path
awk '$1 !~ /^d/ { sub("^\\./", "", $6); print $6 }' "$tmp/contents" | sort >"$tmp/files"
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/files" >"$tmp/diff"; then
  fail "package files differ from the expected ones (- missing, + extra):"; sed -n '3,$p' "$tmp/diff"
fi
awk '$2 != "root/root" { print "FAIL: not owned by root: " $6; bad = 1 } END { exit bad }' "$tmp/contents" ||
  failures=$((failures + 1))
awk '$1 !~ /^d/ && $6 != "./usr/games/tovlets" && $1 != "-rw-r--r--" { print "FAIL: mode " $1 " of " $6; bad = 1 }
     $6 == "./usr/games/tovlets" && $1 != "-rwxr-xr-x" { print "FAIL: mode " $1 " of " $6; bad = 1 } END { exit bad }' \
  "$tmp/contents" || failures=$((failures + 1))

dpkg-deb -x "$deb" "$tmp/root"

# The copyright file in Debian's machine-readable format: the format line,
# every file under a licence, and the text of every licence named.
copyright=$tmp/root/usr/share/doc/tovlets/copyright
if [[ -f $copyright ]]; then
  [[ $(head -n1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "copyright does not start with the machine-readable format line"
  grep -qx 'Files: \*' "$copyright" || fail "copyright has no 'Files: *' paragraph"
  awk '/^Files:/ { files = 1 } /^$/ { if (files && !licence) bad = 1; files = licence = 0 }
       files && /^License:/ { licence = 1 } END { if (files && !licence) bad = 1; exit bad }' "$copyright" ||
    fail "a Files paragraph of copyright names no licence"
  grep -qx 'License: GPL-3+' "$copyright" || fail "copyright does not put the program under GPL-3+"
  grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point at /usr/share/common-licenses/GPL-3"
  # Each short name used in a Files paragraph has a paragraph of its own with text.
  while read -r name; do
    awk -v name="$name" '$0 == "License: " name { head = 1; next } head && /^ / { text = 1 } head && /^$/ { head = 0 }
         END { exit !text }' "$copyright" || fail "copyright has no text for the licence $name"
  done < <(awk '/^Files:/ { files = 1 } /^$/ { files = 0 } files && /^License:/ { print $2 }' "$copyright" | sort -u)
  [[ -n $source ]] && ! cmp -s "$copyright" "$source/data/debian/copyright" &&
    fail "usr/share/doc/tovlets/copyright differs from data/debian/copyright"
fi
# The changelog and the manual page, gzip-compressed without a time stamp.
for gz in usr/share/doc/tovlets/changelog.gz usr/share/man/man6/tovlets.6.gz; do
  [[ -f $tmp/root/$gz ]] || continue
  gzip -t "$tmp/root/$gz" || fail "$gz is not gzip data"
  [[ $(od -An -tu4 -j4 -N4 "$tmp/root/$gz" | tr -d ' ') == 0 ]] || fail "$gz carries a time stamp"
done
if [[ -f $tmp/root/usr/share/doc/tovlets/changelog.gz ]]; then
  head_line=$(gzip -dc "$tmp/root/usr/share/doc/tovlets/changelog.gz" | head -n1)
  [[ $head_line == "tovlets ($version) "* ]] || fail "the changelog's latest entry is not version $version: $head_line"
fi

# Debian's own checker: no error and no warning.
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err"
  lintian_status=$?
  if [[ $lintian_status -ne 0 ]] || grep -qE '^[EW]: ' "$tmp/lintian"; then
    cat "$tmp/lintian" "$tmp/lintian.err"; fail "lintian finds fault with the package"
  else
    echo "lintian: no error, no warning"
  fi
else
  fail "lintian is not installed (scripts/install-deps.sh check)"
fi

if [[ $gui == ON ]]; then
  # Every library the program links, the sound library it loads at the
  # first beep and what the phones' module links must come from a package
  # it depends on.
  bin=$tmp/root/usr/games/tovlets
  depends=$(field Depends)
  [[ -n $depends ]] || fail "no Depends: the run-time libraries were not worked out"
  command -v file >/dev/null 2>&1 && [[ $(file -b "$bin") != *", stripped"* ]] && fail "usr/games/tovlets is not stripped"
  # Package names alone, one a line, alternatives included.
  depend_names=$(sed 's/([^)]*)//g' <<<"$depends" | tr ',|' '\n\n' | tr -d ' ')
  while read -r lib; do
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib { print $NF; exit }')
    [[ -n $path ]] || { fail "linked library $lib is not on this machine"; continue; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n1 | cut -d: -f1)
    [[ -n $owner ]] || owner=$(dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
    [[ -n $owner ]] || { fail "no package owns $path ($lib)"; continue; }
    grep -qxF "$owner" <<<"$depend_names" || fail "$lib comes from $owner, which Depends lacks: $depends"
  done < <(readelf -d "$bin" "$tmp/root/usr/lib/tovlets/modules/tovlets_phones.so" |
             sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u; echo libcanberra.so.0)
  echo "Depends: $depends"
fi

if [[ $install == 1 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    fail "--install needs root"
  elif dpkg-query -W -f='${Status}' tovlets 2>/dev/null | grep -q 'ok installed'; then
    fail "tovlets is installed on this machine already; remove it before checking the package"
  else
    abs=$(readlink -f "$deb")
    if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$abs" >"$tmp/apt" 2>&1; then
      cat "$tmp/apt"; fail "apt-get install $deb failed"
    else
      for rel in "${expected[@]}"; do [[ -f /$rel ]] || fail "/$rel missing after installing"; done
      if [[ $gui == ON ]]; then
        # /usr/games is on a Debian user's PATH, and the menu entry runs tovlets.
        [[ -x /usr/games/tovlets ]] || fail "/usr/games/tovlets is not in place after installing"
        # The program from the package reads its rules from /usr/share/tovlets.
        [[ -n $build ]] && { "$(dirname "$0")/check-installed-rules.sh" "$build" "$source" /usr || fail "the installed package's program did not show its rules"; }
      fi
      dpkg-query -L tovlets >"$tmp/owned"
      grep -qx /usr/share/tovlets/rules.txt "$tmp/owned" || fail "dpkg does not list the rules as the package's"
      if ! DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tovlets >"$tmp/apt" 2>&1; then
        cat "$tmp/apt"; fail "apt-get remove tovlets failed"
      fi
      status=$(dpkg-query -W -f='${db:Status-Abbrev}' tovlets 2>/dev/null || true)
      [[ -z $status || $status == un* ]] || fail "after removing, the package status is '$status'"
      # Folders such as /usr/share/icons are shared with other packages and
      # stay; every file of ours and our own data folder must go.
      while IFS= read -r path; do
        [[ -d $path && ! -L $path ]] && continue
        [[ -e $path || -L $path ]] && fail "$path left behind after removing"
      done <"$tmp/owned"
      [[ -e /usr/share/tovlets ]] && fail "/usr/share/tovlets left behind after removing"
      echo "installed with apt-get and removed cleanly"
    fi
  fi
fi

[[ $failures -eq 0 ]] && echo "package ${deb##*/} as expected (GUI $gui)"
exit $((failures > 0))
