#!/usr/bin/env bash
# Builds the suite's icon libraries (Shell32.dll, Tavisk.dll) from the tango icon theme that
# setup.sh installs. The build runs this; by hand, with no arguments, it uses build/.
#   scripts/build-icons.sh [ICONLIB OUT_DIR THEME_DIR LIST...]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
    set -- "$repo/build/bin/iconlib" "$repo/build/share/icons" /usr/share/icons/Tango \
        "$repo/tools/iconlib/Shell32.list" "$repo/tools/iconlib/Tavisk.list"
fi
if [ $# -lt 4 ]; then
    echo "usage: $0 ICONLIB OUT_DIR THEME_DIR LIST..." >&2
    exit 2
fi
iconlib="$1" out="$2" theme="$3"
shift 3
if [ ! -d "$theme/16x16" ] || [ ! -d "$theme/32x32" ]; then
    echo "build-icons: no icon theme at $theme; run scripts/setup.sh (package tango-icon-theme)" >&2
    exit 1
fi
mkdir -p "$out"
for list in "$@"; do
    "$iconlib" --theme "$theme" "$out/$(basename "$list" .list).dll" --list "$list" >/dev/null
done
