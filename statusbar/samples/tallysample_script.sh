#!/usr/bin/env bash
# The sample program headless, loading the status bar from its registered module: menu help
# printed from the bar while a menu is open, "Ready" after it, and the percent bar run to its end.
#
#   tallysample_script.sh TALLYSAMPLE FORM FWROOT
set -uo pipefail
sample="$1"
form="$2"
fwroot="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
unset DISPLAY
"$fwroot" >/dev/null || { echo "FAIL fwroot"; exit 1; }

out="$("$sample" "$form" --keys %f --keys "{DOWN}{DOWN}{DOWN}" --print sbStatus.Message \
    --keys "{ESC}{ESC}" --print sbStatus.Message --click cmdRun --advance 1000 \
    --print sbStatus.FloodPercent --advance 2000 --print sbStatus.Message 2>&1)"
want=$'Closes the sample\nReady\n41\nDone'
got="$(grep -v '^event ' <<<"$out")"
if [ "$got" != "$want" ]; then
    echo "FAIL: wanted"; echo "$want"; echo "got"; echo "$out"; exit 1
fi
grep -q '^event sbStatus.MenuSelect(0,-255)$' <<<"$out" || { echo "FAIL: no close"; echo "$out"; exit 1; }
echo "ok   tallysample"
