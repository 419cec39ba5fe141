#!/bin/sh
# Runs the designer in real SDL windows under Xvfb: the sample form at design time and the
# property browser come up, a click on the design form chooses a control (the browser's caption
# names it), and Alt+F4 on the browser ends the program with exit code 0 and the form file
# untouched.
#
#   xvfb_designer.sh DESIGNER SAMPLE_FORM      (starts its own Xvfb through xvfb-run)
set -u

if [ -z "${DESIGNER_IN_XVFB:-}" ]; then
    if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
        echo "xvfb-run and xdotool are needed"; exit 1
    fi
    DESIGNER_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

DESIGNER=$1
WORK=$(mktemp -d)
WORK_FORM=$WORK/sample.form
trap 'kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
export FORMWORK_ROOT="$WORK/root"
ERR=$WORK/err

cp "$2" "$WORK_FORM"
FORMWORK_DISPLAY=window "$DESIGNER" "$WORK_FORM" 2>"$ERR" &
PID=$!

fail() {
    echo "FAIL: $*"
    echo "--- errors"; cat "$ERR"
    exit 1
}

MAIN=$(timeout 20 xdotool search --sync --name "Formwork sample" | head -1)
[ -n "$MAIN" ] || fail "no window named Formwork sample"
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "designer ended early"
BROWSER=$(timeout 20 xdotool search --sync --name "^Properties - frmSample$" | head -1)
[ -n "$BROWSER" ] || fail "no property browser"
sleep 0.3
# The design form's client area starts below its caption and menu bar: a click in the name box
# (left 1800, top 200 twips) chooses it.
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
xdotool mousemove $((X + 130)) $((Y + 60)) click 1
sleep 0.3
# The browser names the chosen control in its caption.
i=0
while ! xdotool getwindowname "$BROWSER" | grep -qx "Properties - txtName"; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "the click did not choose txtName"; sleep 0.1
done
xdotool windowactivate --sync "$BROWSER" 2>/dev/null || true
xdotool key --window "$BROWSER" alt+F4
i=0
while kill -0 "$PID" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "Alt+F4 did not end the program"; sleep 0.1
done
wait "$PID"; CODE=$?
[ "$CODE" -eq 0 ] || fail "exit code $CODE"
cmp -s "$2" "$WORK_FORM" || fail "the form file changed"
echo "designer under Xvfb: the form and its browser came up and closed"
