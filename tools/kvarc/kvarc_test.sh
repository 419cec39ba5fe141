#!/usr/bin/env bash
# kvarc end to end: add, list and extract through the control's module, and the error exits.
set -euo pipefail
kvarc="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
cd "$work"

seq 1 5000 > numbers.txt
head -c 20000 /dev/urandom > noise.bin
"$kvarc" add "$work/pack.kv" numbers.txt noise.bin --level 1024
"$kvarc" add "$work/pack.kv" numbers.txt --password secret

listing="$("$kvarc" list pack.kv)"
echo "$listing"
[ "$(echo "$listing" | wc -l)" -eq 3 ]
echo "$listing" | grep -q '^1 .*,numbers.txt,1024$'
echo "$listing" | grep -q '^2 .*,20000,noise.bin,1024$'

"$kvarc" extract pack.kv 1 out1.txt
"$kvarc" extract pack.kv 2 "$work/out2.bin"
cmp numbers.txt out1.txt
cmp noise.bin out2.bin

expect_error() {
    local number="$1"
    shift
    if "$@" 2> err.txt; then
        echo "expected error $number from: $*" >&2
        exit 1
    fi
    grep -q "^error $number: " err.txt || { cat err.txt >&2; exit 1; }
}
expect_error 7450 "$kvarc" extract pack.kv 4 out.txt
expect_error 7600 "$kvarc" extract pack.kv 3 out3.txt
"$kvarc" extract pack.kv 3 out3.txt --password secret
cmp numbers.txt out3.txt
expect_error 7350 "$kvarc" list numbers.txt
expect_error 53 "$kvarc" add pack.kv missing.txt
[ "$("$kvarc" list pack.kv | wc -l)" -eq 3 ]

# Another extension is kept; a bare name lands in the current folder.
"$kvarc" add other.arc numbers.txt
[ -f other.arc ]
"$kvarc" list other.arc | grep -q ',numbers.txt,512$'
echo "kvarc: all checks passed"
