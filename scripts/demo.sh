#!/usr/bin/env bash
# The suite's main program for now: the archive host compresses a sample it creates, lists the
# archive and extracts the entry again.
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
