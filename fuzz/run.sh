#!/usr/bin/env bash
# Builds the libFuzzer harness with clang and runs it.
#   fuzz/run.sh ci             replay fuzz/corpus and fuzz/findings, then fuzz for 2 minutes
#   fuzz/run.sh SECONDS [JOBS] a longer campaign; new inputs go to fuzz/out/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -DVOSK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_vosk >/dev/null
fuzzer="$build"/fuzz/fuzz_vosk
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

replay=(fuzz/corpus/*)
[ -d fuzz/findings ] && [ -n "$(ls -A fuzz/findings)" ] && replay+=(fuzz/findings/*)

if [ "${1:-ci}" = ci ]; then
    "$fuzzer" -runs=0 "${replay[@]}" 2>&1 | tail -n 3
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp fuzz/corpus/* "$work"/
    "$fuzzer" -max_total_time=120 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work"/ "$work" 2>&1 | tail -n 5
else
    secs=$1
    jobs=${2:-1}
    mkdir -p fuzz/out/corpus
    "$fuzzer" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -jobs="$jobs" -workers="$jobs" \
        -artifact_prefix=fuzz/out/ fuzz/out/corpus fuzz/corpus
fi
