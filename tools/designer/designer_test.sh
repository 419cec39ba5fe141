#!/usr/bin/env bash
# designer from the command line: set properties, apply a component's page, save, and run the
# saved form; refused values exit non-zero with the control's error.
#
#   designer_test.sh DESIGNER FORMRUN SAMPLE_FORM
set -euo pipefail
designer="$1"
formrun="$2"
sample="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
cd "$work"
cp "$sample" in.form

"$designer" in.form --set Tressel1.Level=1000 --set txtName.Text="Bo Example" \
    --pages Tokla1 --click optLowerCase --field txtDelim=";" --apply \
    --pages Tressel1 --click chkUseExtension --field txtExtension=ARC --apply \
    --save out.form --png shot.png

grep -q 'Level = 1000' out.form
grep -q 'Case = 2' out.form
grep -q 'Delim = ";"' out.form
grep -q 'UseExtension = ' out.form
grep -q 'Extension = "ARC"' out.form
grep -q 'Text = "Bo Example"' out.form
[ "$(head -c 4 shot.png | tail -c 3)" = "PNG" ]
# The input file is left as it was.
cmp -s "$sample" in.form

# The saved form runs.
"$formrun" out.form --png run.png
[ -s run.png ]

expect_error() {
    local pattern="$1"
    shift
    if "$@" 2> err.txt; then
        echo "expected a failure from: $*" >&2
        exit 1
    fi
    grep -q "$pattern" err.txt || { cat err.txt >&2; exit 1; }
}
expect_error "run-time error 7450: Compression level must be between 256 and 3065" \
    "$designer" in.form --set Tressel1.Level=99 --save bad.form
[ ! -e bad.form ]
expect_error "run-time error 383" "$designer" in.form --set Tokla1.NumFlds=4
expect_error "Compression level must be between 256 and 3065" \
    "$designer" in.form --pages Tressel1 --field txtLevel=5 --apply
expect_error "no property dialog is open" "$designer" in.form --apply
echo "designer command line: ok"
