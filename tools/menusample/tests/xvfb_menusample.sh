#!/bin/sh
# Runs menusample in a real SDL window under Xvfb and drives it with real input events from
# xdotool: Alt+F and the arrow keys, a mouse click on a menu bar title, the context menu on the
# right button, a nested owner-drawn popup, and Alt+F4. Every command chosen must be printed.
#
#   xvfb_menusample.sh MENUSAMPLE           (starts its own Xvfb through xvfb-run)
set -u

if [ -z "${MENUSAMPLE_IN_XVFB:-}" ]; then
    if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
        echo "xvfb-run and xdotool are needed"; exit 1
    fi
    MENUSAMPLE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

SAMPLE=$1
WORK=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
OUT=$WORK/out
ERR=$WORK/err

FORMWORK_DISPLAY=window "$SAMPLE" --at 100 100 --geometry >"$OUT" 2>"$ERR" &
PID=$!

fail() {
    echo "FAIL: $*"
    echo "--- output"; cat "$OUT"; echo "--- errors"; cat "$ERR"
    exit 1
}

# Waits up to five seconds for a file to hold a line.
wait_for() {
    i=0
    while ! grep -qx -- "$2" "$1"; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "no line '$2'"
        sleep 0.1
    done
}

press() {
    xdotool key "$1"
}

keys() {
    for k in "$@"; do
        press "$k"
        sleep 0.25
    done
}

# Waits until the program has told N lines matching a pattern: the menus it opened and closed.
wait_count() {
    i=0
    while [ "$(grep -c -- "$1" "$ERR")" -lt "$2" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "waited in vain for '$1' x$2"
        sleep 0.1
    done
}

# Opens a menu with a key or a click (the rest of the arguments), then waits for its popups.
POPUPS=0
CLOSED=0
opens() {
    count=$1
    shift
    "$@"
    POPUPS=$((POPUPS + count))
    wait_count "^popup" "$POPUPS"
    sleep 0.2
}
closes() {
    CLOSED=$((CLOSED + 1))
    wait_count "^menu closed" "$CLOSED"
    # The window is shown again when a menu ends (it gets the keyboard back that way): give the
    # window system time to map it before the next click or key.
    sleep 1
}

wait_for "$ERR" "bar 1 .*" 2>/dev/null || true
i=0
while ! grep -q "^bar 2 " "$ERR"; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "the window did not come up"; sleep 0.1
done
MAIN=$(timeout 10 xdotool search --sync --name "Menu Sample" | head -1)
[ -n "$MAIN" ] || fail "no window named Menu Sample"
sleep 0.5

# Alt+F opens File with its first entry highlighted; Down moves to Open...; Enter chooses it.
opens 1 press alt+f
keys Down Return
closes
wait_for "$OUT" "101 &Open..."

# A click on the Edit title opens its popup; Down highlights Undo; Enter chooses it.
set -- $(grep "^bar 1 " "$ERR")
X=$(( ($3 + $5) / 2 )); Y=$(( ($4 + $6) / 2 ))
opens 1 xdotool mousemove "$X" "$Y" click 1
keys Down Return
closes
wait_for "$OUT" "200 &Undo"

# The right button opens the context menu in the client area.
opens 1 xdotool mousemove 300 300 click 3
keys Down Down Return
closes
wait_for "$OUT" "202 &Copy"

# View, up to Colours (the last entry), right into the owner-drawn popup, Enter on Red.
opens 1 press alt+v
keys Up
opens 1 press Right
keys Return
closes
wait_for "$OUT" "310 Red"

# A disabled entry cannot be chosen: File, down twice to Close, Enter closes the menu only.
opens 1 press alt+f
keys Down Down Return
closes

press alt+F4
i=0
while kill -0 "$PID" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "Alt+F4 did not end the program"; sleep 0.1
done
wait "$PID"; CODE=$?
[ "$CODE" -eq 0 ] || fail "exit code $CODE"

EXPECTED="101 &Open...
200 &Undo
202 &Copy
310 Red"
[ "$(cat "$OUT")" = "$EXPECTED" ] || fail "unexpected output"
echo "menusample under Xvfb: all commands seen"
