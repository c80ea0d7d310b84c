#!/usr/bin/env bash
# Throughput and peak memory of the tool on a large generated input, side by
# side with xxd and hexdump on the same file.
#   bench/run.sh [MEGABYTES]        (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
mb=${1:-100}
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target vosk vosk_mkbench >/dev/null
input=$(mktemp /tmp/vosk-bench-XXXXXX.bin)
xmldir=$(mktemp -d /tmp/vosk-bench-xml-XXXXXX)
trap 'rm -f "$input"; rm -rf "$xmldir"' EXIT
logs=$("$build"/tests/vosk_mkbench "$input" "$mb" | awk '{ print $1 }')
bytes=$(stat -c %s "$input")

measure() {
    local name=$1; shift
    local t; t=$(mktemp)
    /usr/bin/time -f '%e %M' -o "$t" "$@" > /dev/null
    read -r secs kb < "$t"; rm -f "$t"
    awk -v n="$name" -v s="$secs" -v kb="$kb" -v b="$bytes" -v l="$logs" \
        'BEGIN { mbs = (s > 0) ? b / 1048576 / s : 0; lps = (s > 0) ? l / s : 0;
                 printf "%-28s %8.2f s %10.1f MB/s %12.0f logs/s %10.1f MB peak\n", n, s, mbs, lps, kb / 1024 }'
}

echo "input: $(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1048576 }'), $logs logs"
measure "vosk -d -x (raw dump)"   "$build"/vosk -d -x --file="$input"
measure "vosk -d -S (text report)" "$build"/vosk -d -S --file="$input"
measure "vosk -d -S < stdin"       sh -c "\"$build\"/vosk -d -S < \"$input\""
measure "vosk -d -X (XML files)"   "$build"/vosk -d -X -o "$xmldir" --file="$input"
measure "xxd"                      xxd "$input"
measure "hexdump -v -C"            hexdump -v -C "$input"
