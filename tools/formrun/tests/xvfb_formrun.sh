#!/bin/sh
# Runs the sample form in a real SDL window under Xvfb: the window comes up with the form's
# caption and every control (the components from their modules, none left out), takes typed
# text, and Alt+F4 unloads the form and ends the program with exit code 0.
#
#   xvfb_formrun.sh FORMRUN SAMPLE_FORM      (starts its own Xvfb through xvfb-run)
set -u

if [ -z "${FORMRUN_IN_XVFB:-}" ]; then
    if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
        echo "xvfb-run and xdotool are needed"; exit 1
    fi
    FORMRUN_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

FORMRUN=$1
FORM=$2
WORK=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
export FORMWORK_ROOT="$WORK/root"
ERR=$WORK/err

FORMWORK_DISPLAY=window "$FORMRUN" "$FORM" 2>"$ERR" &
PID=$!

fail() {
    echo "FAIL: $*"
    echo "--- errors"; cat "$ERR"
    exit 1
}

MAIN=$(timeout 20 xdotool search --sync --name "Formwork sample" | head -1)
[ -n "$MAIN" ] || fail "no window named Formwork sample"
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "formrun ended early"
grep -q "left out" "$ERR" && fail "a control was left out"

xdotool type --delay 50 "ok"
sleep 0.3
xdotool key alt+F4
i=0
while kill -0 "$PID" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "Alt+F4 did not end the program"; sleep 0.1
done
wait "$PID"; CODE=$?
[ "$CODE" -eq 0 ] || fail "exit code $CODE"
echo "formrun under Xvfb: the sample form came up and closed"
