#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into temporary folders, once under DESTDIR with the
# prefix /usr as a package build does and once straight into a prefix, and
# checks that every file lands in its standard place, with nothing else.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR GUI(ON|OFF)
set -uo pipefail
build=$1 source=$2 gui=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sizes=(16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256)
# installed path (relative to the prefix) and the source file it copies
# (the manual page is built: any file will do). The desktop knows the
# program by its id, which names the launcher, the metadata and the icon.
id=io.github.tovlets.Tovlets
declare -A expected=(
  [share/tovlets/rules.txt]=data/rules.txt
  [share/applications/$id.desktop]=data/$id.desktop
  [share/metainfo/$id.metainfo.xml]=data/$id.metainfo.xml
  [share/icons/hicolor/scalable/apps/$id.svg]=data/icons/tovlets.svg
  [share/man/man6/tovlets.6.gz]=
)
for size in "${sizes[@]}"; do
  expected[share/icons/hicolor/$size/apps/$id.png]=data/icons/hicolor/$size/apps/tovlets.png
done
# Each language's rules; with the program, its compiled translations.
for language in $(cd "$source/translations" && ls tovlets_*.ts | sed 's/^tovlets_\(.*\)\.ts$/\1/'); do
  [[ -f $source/data/rules.$language.txt ]] && expected[share/tovlets/rules.$language.txt]=data/rules.$language.txt
  [[ $gui == ON ]] && expected[share/tovlets/translations/tovlets_$language.qm]=
done
[[ $gui == ON ]] && expected[bin/tovlets]=
# The phones' module, loaded at the first invitation.
[[ $gui == ON ]] && expected[lib/tovlets/modules/tovlets_phones.so]=

check_tree() { # ROOT: the installed prefix
  local root=$1 rel
  for rel in "${!expected[@]}"; do
    if [[ ! -f $root/$rel ]]; then
      fail "$rel was not installed under $root"
    elif [[ -n ${expected[$rel]} ]] && ! cmp -s "$root/$rel" "$source/${expected[$rel]}"; then
      fail "$rel differs from ${expected[$rel]}"
    fi
  done
  while IFS= read -r rel; do
    [[ -n ${expected[$rel]+x} ]] || fail "unexpected file installed: $rel"
  done < <(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n')
  if [[ $gui == ON ]]; then
    [[ -x $root/bin/tovlets ]] || fail "bin/tovlets is not executable"
    # The program finds its rules relative to itself; this is that layout.
    [[ -f $root/bin/../share/tovlets/rules.txt ]] || fail "bin/../share/tovlets/rules.txt does not resolve under $root"
    # And its phones' module likewise.
    [[ -f $root/bin/../lib/tovlets/modules/tovlets_phones.so ]] ||
      fail "bin/../lib/tovlets/modules/tovlets_phones.so does not resolve under $root"
  fi
}

# 1. DESTDIR with the prefix /usr: everything under DESTDIR/usr, nothing beside.
if ! DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  cat "$tmp/log"; fail "cmake --install with DESTDIR failed"
fi
check_tree "$tmp/stage/usr"
extra=$(cd "$tmp/stage" && find . -mindepth 1 -maxdepth 1 ! -name usr -printf '%P ')
if [[ -n $extra || ! -d $tmp/stage/usr ]]; then
  fail "DESTDIR not respected: found '$extra' beside usr"
fi

# 2. A plain prefix, as a user's own install into ~/.local or /opt does.
if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/log" 2>&1; then
  cat "$tmp/log"; fail "cmake --install into a prefix failed"
fi
check_tree "$tmp/prefix"

# 3. The files name each other: the launcher runs the installed program and
# shows the installed icon, the metadata points at the launcher.
root=$tmp/stage/usr
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ $exec_name == tovlets ]] || fail "the desktop entry runs '$exec_name', not tovlets"
# On X11 the window's instance name is the program's file name: the entry
# claims the windows of that class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ $wm_class == "$exec_name" ]] || fail "the desktop entry's StartupWMClass is '$wm_class', not the program's name $exec_name"
[[ $gui == ON && ! -x $root/bin/$exec_name ]] && fail "the desktop entry runs '$exec_name', which is not installed in bin"
[[ -f $root/share/icons/hicolor/scalable/apps/$icon_name.svg ]] || fail "the desktop entry's icon '$icon_name' is not in the hicolor theme"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
grep -q "<binary>$exec_name</binary>" "$metainfo" || fail "the metadata does not provide the binary $exec_name"
component_id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
desktop_id=${desktop##*/}
[[ $component_id == "${desktop_id%.desktop}" ]] || fail "the metadata id '$component_id' does not match the desktop file $desktop_id"
[[ $icon_name == "$id" ]] || fail "the desktop entry's icon is '$icon_name', not $id"

# AppStream's own look at the installed tree: metadata, launcher and icon,
# with no error, warning or hint.
if command -v appstreamcli >/dev/null 2>&1; then
  if ! LC_ALL=C appstreamcli validate-tree --no-net --explain "$tmp/stage" >"$tmp/log" 2>&1 ||
    grep -qE '^[EWI]: ' "$tmp/log"; then
    cat "$tmp/log"; fail "appstreamcli validate-tree finds fault with the installed tree"
  fi
fi

# 4. The installed program carries no path into the build or source tree: no
# run path to the build's libraries, no compiled-in data folder.
if [[ $gui == ON ]] && command -v readelf >/dev/null 2>&1; then
  bin=$root/bin/tovlets
  abs_build=$(cd "$build" && pwd) abs_source=$(cd "$source" && pwd)
  runpath=$(readelf -d "$bin" | grep -E 'RUNPATH|RPATH' || true)
  [[ $runpath == *"$abs_build"* || $runpath == *"$abs_source"* ]] && fail "installed bin/tovlets keeps a run path into the tree: $runpath"
  if readelf -p .rodata "$bin" 2>/dev/null | grep -qF -e "$abs_build" -e "$abs_source"; then
    fail "installed bin/tovlets has a path of the build or source tree compiled in"
  fi
fi

[[ $failures -eq 0 ]] && echo "installed layout as expected (GUI $gui)"
exit $((failures > 0))
