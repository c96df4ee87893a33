#!/bin/sh
# fuzz/run.sh SECONDS: builds the image reader's libFuzzer target with clang
# (address and undefined-behaviour sanitizers) in its own build folder, runs it
# from the seed corpus for SECONDS, and fails on any crash or sanitizer report.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${LUMORA_FUZZ_BUILD_DIR:-$(dirname "$here")/build-fuzz}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" >"$build.build.log" 2>&1 || { cat "$build.build.log"; exit 1; }

seeds="$build/seeds"
corpus="$build/corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$build/make_seeds" "$seeds"

log="$build/fuzz.log"
status=0
(cd "$build" && ./fuzz_image_reader -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "$seeds") >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ] || grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    tail -n 60 "$log"
    echo "fuzz: the image reader failed (status $status); crash inputs are in $build" >&2
    exit 1
fi
grep -E '^stat::number_of_executed_units|^Done' "$log" || true
echo "fuzz: $seconds s on the image reader, no crash"
