#!/usr/bin/env bash
# formrun driven by script options over the sample form: each case runs one script headless
# and checks the lines printed (in order), the exit code, and for --png the picture.
#
#   formrun_script.sh FORMRUN SAMPLE_FORM
set -uo pipefail
formrun="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
unset DISPLAY
failed=0

# expect NAME CODE "LINE|LINE|..." -- ARGS...: the lines must appear in this order.
expect() {
    local name="$1" code="$2" lines="$3"
    shift 4
    local out rc
    out="$("$formrun" "$sample" "$@" 2>"$work/err")"
    rc=$?
    if [ "$rc" -ne "$code" ]; then
        echo "FAIL $name: exit $rc, wanted $code"; echo "$out"; cat "$work/err"; failed=1; return
    fi
    if ! WANT="$lines" awk 'BEGIN { n = split(ENVIRON["WANT"], w, "|"); i = 1 }
            i <= n && $0 == w[i] { i++ } END { exit !(i > n) }' <<<"$out"; then
        echo "FAIL $name: not all of '$lines' in order in:"; echo "$out"; failed=1; return
    fi
    echo "ok   $name"
}

expect "set and print" 0 "event frmSample.Load()|Bo Example|Formwork sample" -- \
    --set "txtName.Text=Bo Example" --print txtName.Text --print Me.Caption
expect "resize through Me" 0 "event frmSample.Resize()|9000" -- \
    --set Me.Width=9000 --print Me.Width
expect "click" 0 "event cmdOK.Click()" -- --click cmdOK
expect "keys into the text box" 0 "x+Y" -- \
    --set txtName.Text= --call txtName.SetFocus --keys "x{+}+y" --print txtName.Text
expect "keys into an open menu" 0 "event mnuAbout.Click()" -- --keys %h --keys a
expect "F10 and arrows in the menu bar" 0 "event mnuExit.Click()" -- --keys "{F10}{DOWN}{UP}{ENTER}"
expect "menu array element" 0 "event mnuRecent(1).Click()" -- --click "mnuRecent(1)"
expect "timer" 0 "event tmrClock.Timer()|event tmrClock.Timer()|1000" -- \
    --advance 2000 --print tmrClock.Interval
expect "errors and the run goes on" 1 \
    "error 424: Object required: no control named nonesuch|Bo|error 438: Object doesn't support this property or method" -- \
    --print nonesuch.Text --set txtName.Text=Bo --print txtName.Text --call txtName.NoSuch
expect "the common dialog answered by the script" 1 'C:\DATA\x.txt|x.txt|error 32755: Cancel was selected.' -- \
    --answer 'file:C:\DATA\x.txt' --call dlgOpen.ShowOpen --print dlgOpen.FileName \
    --print dlgOpen.FileTitle --set dlgOpen.CancelError=True --answer file:cancel \
    --call dlgOpen.ShowSave

"$formrun" "$sample" --keys %f --png "$work/menu.png" >/dev/null 2>&1
if [ "$(head -c 4 "$work/menu.png" | tail -c 3)" = "PNG" ]; then echo "ok   png"; else
    echo "FAIL png: no picture"; failed=1; fi

if "$formrun" "$sample" --keys "{NOPE}" >/dev/null 2>"$work/err"; then
    echo "FAIL bad keys accepted"; failed=1
elif [ $? -ne 2 ] || ! grep -q "unknown key {NOPE}" "$work/err"; then
    echo "FAIL bad keys: wrong exit or message"; cat "$work/err"; failed=1
else
    echo "ok   bad keys refused before the run"
fi
exit $failed
