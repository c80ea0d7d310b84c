#!/usr/bin/env bash
# Builds the libFuzzer harness with clang and runs it.
#   fuzz/run.sh ci                     replay fuzz/corpus and fuzz/findings, then fuzz for 2 minutes
#   fuzz/run.sh SECONDS [JOBS [FLAGS]] a longer campaign; new inputs go to fuzz/out/corpus, inputs that
#                                      fail to fuzz/out/, the workers' logs to fuzz/out/fuzz-N.log; FLAGS
#                                      are passed to libFuzzer (e.g. -max_len=70000)
#
# fuzz/corpus holds the seed corpus: one small valid log per kind of section and per record kind of
# every host-firmware plug-in, written by tools/mkcorpus.cpp, and samples/sample.bin. After a change
# of the log builder or of a record layout, regenerate it:
#   cmake --build build --target vosk_mkcorpus && build/tests/vosk_mkcorpus fuzz/corpus
# fuzz/findings holds every input that once failed (minimised with -minimize_crash=1); each has a
# regression test in tests/ where the behaviour is the tool's. A failure of a campaign is replayed with
#   build-fuzz/fuzz/fuzz_vosk fuzz/out/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -DVOSK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_vosk >/dev/null
fuzzer="$PWD/$build"/fuzz/fuzz_vosk
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# No single allocation of a run may exceed 256 MB (a count or length from the data taken at its word),
# nor the whole process 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256)

replay=(fuzz/corpus/*)
[ -d fuzz/findings ] && [ -n "$(ls -A fuzz/findings)" ] && replay+=(fuzz/findings/*)

if [ "${1:-ci}" = ci ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Runs the fuzzer; on a failure shows its report and keeps the failing input
    # in fuzz/out/.
    run() {
        if ! "$fuzzer" "${limits[@]}" -artifact_prefix="$work"/ "$@" >"$work"/log 2>&1; then
            tail -n 80 "$work"/log
            mkdir -p fuzz/out
            cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* fuzz/out/ 2>/dev/null || true
            echo "fuzz: failure (an input found while fuzzing is kept in fuzz/out/)"
            return 1
        fi
    }
    run -runs=0 "${replay[@]}"
    echo "fuzz: replayed $(grep -c '^Executed ' "$work"/log) of ${#replay[@]} inputs"
    mkdir "$work"/corpus
    cp fuzz/corpus/* "$work"/corpus/
    run -max_total_time=120 "$work"/corpus
    grep -E '^#[0-9]+' "$work"/log | tail -n 1
    grep -E '^Done ' "$work"/log
else
    secs=$1
    jobs=${2:-1}
    mkdir -p fuzz/out/corpus
    cd fuzz/out
    "$fuzzer" -max_total_time="$secs" "${limits[@]}" -jobs="$jobs" -workers="$jobs" -artifact_prefix="$PWD"/ \
        "${@:3}" corpus ../corpus
fi
