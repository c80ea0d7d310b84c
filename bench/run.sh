#!/usr/bin/env bash
# Throughput and peak memory of the tool on a generated input of every record
# kind, side by side with xxd and hexdump on the same file, then the same text
# report on ten times the input, and the targets checked.
#   bench/run.sh [MEGABYTES]        (default 20; the large input is ten times that)
set -euo pipefail
cd "$(dirname "$0")/.."
mb=${1:-20}
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target vosk vosk_mkbench >/dev/null 2>&1
input=$(mktemp /tmp/vosk-bench-XXXXXX.bin)
large=$(mktemp /tmp/vosk-bench-large-XXXXXX.bin)
xmldir=$(mktemp -d /tmp/vosk-bench-xml-XXXXXX)
results=$(mktemp)
trap 'rm -f "$input" "$large" "$results"; rm -rf "$xmldir"' EXIT
logs=$("$build"/tests/vosk_mkbench "$input" "$mb" | awk '{ print $1 }')
bytes=$(stat -c %s "$input")
for _ in $(seq 10); do cat "$input"; done > "$large"

# measure NAME INPUT-BYTES LOGS COMMAND...: one row, also kept for the targets.
measure() {
    local name=$1 b=$2 l=$3; shift 3
    local t; t=$(mktemp)
    /usr/bin/time -f '%e %M' -o "$t" "$@" > /dev/null 2>&1
    read -r secs kb < "$t"; rm -f "$t"
    echo "$name|$secs|$kb|$b" >> "$results"
    awk -v n="$name" -v s="$secs" -v kb="$kb" -v b="$b" -v l="$l" \
        'BEGIN { mbs = (s > 0) ? b / 1048576 / s : 0; lps = (s > 0) ? l / s : 0;
                 printf "%-30s %8.2f s %9.1f MB/s %10.0f logs/s %8.1f MB peak\n", n, s, mbs, lps, kb / 1024 }'
}

echo "input: $(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1048576 }'), $logs logs"
measure "raw dump (vosk -d -x)"       "$bytes" "$logs" "$build"/vosk -d -x --file="$input"
measure "text report (vosk -d -S)"    "$bytes" "$logs" "$build"/vosk -d -S --file="$input"
measure "text report from stdin"      "$bytes" "$logs" sh -c "\"$build\"/vosk -d -S < \"$input\""
measure "XML files (vosk -d -X)"      "$bytes" "$logs" "$build"/vosk -d -X -o "$xmldir" --file="$input"
measure "xxd"                         "$bytes" "$logs" xxd "$input"
measure "hexdump -v -C"               "$bytes" "$logs" hexdump -v -C "$input"
measure "text report, 10x input"      "$((bytes * 10))" "$((logs * 10))" "$build"/vosk -d -S --file="$large"

echo
awk -F'|' -v logs="$logs" '
    { secs[$1] = $2; kb[$1] = $3; in_b[$1] = $4 }
    function check(what, ok, text) { printf "%-44s %-26s %s\n", what, text, ok ? "met" : "NOT MET" }
    END {
        x = secs["xxd"]
        check("raw dump at least 3x the throughput of xxd", x >= 3 * secs["raw dump (vosk -d -x)"],
              sprintf("%.1fx", x / secs["raw dump (vosk -d -x)"]))
        check("text report at least 2x xxd", x >= 2 * secs["text report (vosk -d -S)"],
              sprintf("%.1fx", x / secs["text report (vosk -d -S)"]))
        xl = logs / secs["XML files (vosk -d -X)"]
        check("XML at least 15,000 logs/s", xl >= 15000, sprintf("%.0f logs/s", xl))
        worst = 0
        for (n in kb) if (n ~ /^(raw|text|XML)/) {
            r = (kb[n] / 1024) / (1.2 * in_b[n] / 1048576 + 20)
            if (r > worst) worst = r
        }
        check("peak memory at most 1.2x input + 20 MB", worst <= 1, sprintf("%.2f of the limit", worst))
        t10 = secs["text report, 10x input"] / secs["text report (vosk -d -S)"]
        check("10x input in at most 11x the time", t10 <= 11, sprintf("%.1fx the time", t10))
    }' "$results"
