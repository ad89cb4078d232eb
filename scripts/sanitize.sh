#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer (Clang, -O1, no
# benchmarks) into build-asan/ and runs the whole test suite there with leak checking on; then
# runs the model fuzzer for FUZZ_SECONDS (default 60; 0 skips it). Needs scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ASAN_BUILD_DIR:-build-asan}
fuzz_seconds=${FUZZ_SECONDS:-60}

# fuzzer-no-link gives every library the coverage hooks the fuzz target needs; without a fuzzer
# linked in they cost the tests nothing but a few percent.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="$flags -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
    -DDARUZIZI_BENCH=OFF -DDARUZIZI_FUZZ=ON >/dev/null
cmake --build "$build_dir"

export ASAN_OPTIONS=detect_leaks=1
# Mesa's driver is opened and closed again by libGL; its leftovers would then be reported with no
# module to name. Loaded from the start it stays, and what it keeps is no leak of ours.
dri_driver=$(find /usr/lib/*/dri -name swrast_dri.so 2>/dev/null | head -n 1)
export LD_PRELOAD=${dri_driver}
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/ctest-xvfb.sh "$build_dir" "$@"

if [ "$fuzz_seconds" -gt 0 ]; then
    # A model that is only slow or large does not fail the run: the format lets a few bytes ask
    # for millions of pieces, which can outgrow the fuzzer's time or memory. In forked runs such
    # inputs are counted and passed over; a memory error, undefined behaviour or a leak still
    # fails it.
    status=0
    bash scripts/fuzz.sh "$build_dir" -max_total_time="$fuzz_seconds" -fork=1 -ignore_ooms=1 \
        -ignore_timeouts=1 || status=$?
    # A forked run ends with the code of its last job, even of one it passed over: 70 for a
    # timeout, 71 for running out of memory. A crash stops the run at once with its own code.
    if [ "$status" -ne 0 ] && [ "$status" -ne 70 ] && [ "$status" -ne 71 ]; then
        exit "$status"
    fi
fi
