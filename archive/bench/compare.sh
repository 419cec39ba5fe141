#!/usr/bin/env bash
# Whole-program speed of `kvarc add` and `kvarc extract` against `gzip -1` on the same files,
# run side by side: a generated corpus of text, source code, binary, incompressible and highly
# repetitive data (MIB MiB each, default 16).
#
#   archive/bench/compare.sh [BUILD_DIR] [MIB] [LEVEL]
#
# The table times each command a few times with bash's clock and prints the median; when
# hyperfine is installed it also runs `kvarc add` and `gzip -1` side by side on each file, and
# times `kvarc extract` both over its last output and into a new file, and prints its summaries. Peak memory of an extraction comes from /usr/bin/time when present.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
mib="${2:-16}"
level="${3:-512}"
runs=5

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export FORMWORK_ROOT="$work/root"
"$build/bench/archive_bench" --write-corpus "$work/corpus" "$mib"
# The corpus just written would otherwise still be going out to the disk while the first kind
# is timed.
sync
kvarc="$build/bin/kvarc"

now() { date +%s.%N; }
# Median wall seconds of a command run $runs times (after one warm-up run).
median_seconds() {
    "$@" >/dev/null 2>&1
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(now)
        "$@" >/dev/null 2>&1
        end=$(now)
        times+=("$(echo "$end - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}
mb_per_s() { echo "scale=1; $1 / 1048576 / $2" | bc -l; }

add_once() { rm -f "$work/a.kv"; "$kvarc" add "$work/a.kv" "$1" --level "$level"; }
gzip_once() { gzip -1 -c "$1" > "$work/g.gz"; }
extract_once() { "$kvarc" extract "$work/x.kv" 1 "$work/out.bin"; }
gunzip_once() { gzip -d -c "$work/x.gz" > "$work/out.gz.bin"; }

printf '%-11s %9s %9s %9s %7s %11s %11s %9s\n' kind "add MB/s" "gzip-1" "add/gz" "ratio" \
    "extract" "gunzip" "peak KiB"
for file in "$work"/corpus/*.bin; do
    kind="$(basename "$file" .bin)"
    bytes=$(stat -c %s "$file")
    add_s=$(median_seconds add_once "$file")
    gz_s=$(median_seconds gzip_once "$file")
    rm -f "$work/x.kv"
    "$kvarc" add "$work/x.kv" "$file" --level "$level"
    gzip -1 -c "$file" > "$work/x.gz"
    ratio=$(echo "scale=1; 100 * $(stat -c %s "$work/x.kv") / $bytes" | bc -l)
    ex_s=$(median_seconds extract_once)
    gunz_s=$(median_seconds gunzip_once)
    cmp -s "$file" "$work/out.bin" || { echo "extracted $kind differs" >&2; exit 1; }
    peak="-"
    if [ -x /usr/bin/time ]; then
        peak=$(/usr/bin/time -f %M "$kvarc" extract "$work/x.kv" 1 "$work/out.bin" 2>&1 >/dev/null | tail -1)
    fi
    printf '%-11s %9s %9s %9s %6s%% %11s %11s %9s\n' "$kind" "$(mb_per_s "$bytes" "$add_s")" \
        "$(mb_per_s "$bytes" "$gz_s")" "$(echo "scale=2; $gz_s / $add_s" | bc -l)" "$ratio" \
        "$(mb_per_s "$bytes" "$ex_s")" "$(mb_per_s "$bytes" "$gunz_s")" "$peak"
done

if command -v hyperfine >/dev/null 2>&1; then
    for file in "$work"/corpus/*.bin; do
        echo "== $(basename "$file" .bin): add, then gzip -1"
        hyperfine -N --style basic --warmup 1 --runs "$runs" \
            --prepare "rm -f $work/h.kv $work/h.bin.gz" \
            "$kvarc add $work/h.kv $file --level $level" \
            "gzip -1 -k -f -S .gz $file" 2>&1 | grep -E "Time|±|faster|slower" || true
        # Extraction over the file the last run wrote (the table's case: the old file is
        # released and the file system forces the new one out to the disk on the rename), then
        # into a new file (removed, untimed, before each run).
        rm -f "$work/h.kv"
        "$kvarc" add "$work/h.kv" "$file" --level "$level"
        echo "== $(basename "$file" .bin): extract over the last output, then into a new file"
        hyperfine -N --style basic --warmup 2 --runs $((runs * 4)) \
            "$kvarc extract $work/h.kv 1 $work/h.out" 2>&1 | grep -E "Time|±" || true
        hyperfine -N --style basic --warmup 2 --runs $((runs * 4)) --prepare "rm -f $work/h.new" \
            "$kvarc extract $work/h.kv 1 $work/h.new" 2>&1 | grep -E "Time|±" || true
    done
fi
