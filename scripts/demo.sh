#!/usr/bin/env bash
# The suite's main program for now: the archive host compresses a sample it creates, lists the
# archive and extracts the entry again; then the design-time host opens the sample form (in a
# window when there is a display, otherwise headless, saving pictures of what it shows).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${FORMWORK_BIN:-$root/build/bin}"
"$bin/fwroot" --quiet

work="$root/build/demo"
rm -rf "$work"
mkdir -p "$work"
{
    for i in $(seq 1 200); do
        echo "Line $i: The quick brown fox jumps over the lazy dog. Formwork sample text."
    done
} > "$work/sample.txt"
cp "$root/README.md" "$work/readme.txt"

echo "== kvarc add $work/sample.kv sample.txt readme.txt"
"$bin/kvarc" add "$work/sample.kv" "$work/sample.txt" "$work/readme.txt"
echo "== kvarc list $work/sample.kv"
"$bin/kvarc" list "$work/sample.kv"
echo "== kvarc extract $work/sample.kv 1 $work/sample.out.txt"
"$bin/kvarc" extract "$work/sample.kv" 1 "$work/sample.out.txt"
if cmp -s "$work/sample.txt" "$work/sample.out.txt"; then
    echo "extracted file matches the original"
else
    echo "extracted file differs from the original" >&2
    exit 1
fi

cp "$root/forms/samples/sample.form" "$work/sample.form"
if [ -n "${DISPLAY:-}" ]; then
    echo "== designer $work/sample.form (close the Properties window to end)"
    exec "$bin/designer" "$work/sample.form"
fi
"$bin/designer" "$work/sample.form" --pages Tressel1 --png "$work/designer.png"
"$bin/formrun" "$work/sample.form" --png "$work/sample.png"
echo "no display: the designer with a property page open is in $work/designer.png,"
echo "the sample form at run time in $work/sample.png"
