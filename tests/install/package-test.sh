#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build folder into a temporary folder with
# CPack, as `make package` does, and checks it with check-package.sh.
# Usage: package-test.sh CPACK BUILD_DIR VERSION GUI(ON|OFF) SOURCE_DIR
set -uo pipefail
cpack=$1 build=$2 version=$3 gui=$4 source=$5
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed (package dpkg-dev; scripts/install-deps.sh check)"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/log" 2>&1; then
  cat "$tmp/log"; echo "FAIL: cpack could not build the package"; exit 1
fi
debs=("$tmp"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { cat "$tmp/log"; echo "FAIL: expected one package, found: ${debs[*]}"; exit 1; }
"$(dirname "$0")/check-package.sh" "${debs[0]}" "$version" "$gui" "$build" "$source"
