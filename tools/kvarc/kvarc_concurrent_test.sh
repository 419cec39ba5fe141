#!/usr/bin/env bash
# Two kvarc add loops append 15 files each to one archive at the same time: every add succeeds,
# the archive holds all 30 entries, and each extracts to its file.
set -euo pipefail
kvarc="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
cd "$work"

for loop in a b; do
    for i in $(seq 1 15); do
        # Distinct contents of different lengths, some compressible, some not.
        { echo "$loop$i"; seq 1 $((i * 150)); head -c $((i * 97)) /dev/urandom; } > "$loop$i.txt"
    done
done

adds() {
    local loop="$1"
    for i in $(seq 1 15); do
        "$kvarc" add shared.kv "$loop$i.txt" 2> "err-$loop$i.txt" || echo "$loop$i" >> failed.txt
    done
}
adds a &
adds b &
wait

if [ -s failed.txt ]; then
    echo "adds that failed:" >&2
    for name in $(cat failed.txt); do echo "$name: $(cat "err-$name.txt")" >&2; done
    exit 1
fi

listing="$("$kvarc" list shared.kv)"
entries="$(echo "$listing" | wc -l)"
[ "$entries" -eq 30 ] || { echo "$entries entries, not 30:"; echo "$listing"; exit 1; } >&2

# Each entry extracts to the file it was made from (its name is the listing's fifth field
# counted from the end: date,ratio,compressed,size,name,level).
seen=""
while read -r number properties; do
    name="$(echo "$properties" | awk -F, '{ print $(NF-1) }')"
    "$kvarc" extract shared.kv "$number" "out-$number.bin"
    cmp "$name" "out-$number.bin"
    seen="$seen $name"
done <<< "$listing"
[ "$(echo $seen | tr ' ' '\n' | sort -u | wc -l)" -eq 30 ]
echo "kvarc: 30 concurrent adds, 30 entries, all extracted"
