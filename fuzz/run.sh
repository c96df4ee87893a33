#!/bin/sh
# SPDX-License-Identifier: MIT
# fuzz/run.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang
# (address and undefined-behaviour sanitizers) in their own build folder and
# runs each from its seeds for SECONDS (default 60), all targets at once, so a
# run takes about SECONDS whatever the number of targets. Without TARGETs it
# runs every target in fuzz/CMakeLists.txt. Prints each target's executions
# and crashes, and fails on any crash or sanitizer report (the inputs that
# crashed are kept in the build folder, named crash-*).
#
# Seeds: the files of fuzz/seeds/TARGET/, what `make_seeds TARGET` writes, and
# for the sheet target every module's sheet layouts. The corpus each run grows
# is kept in BUILD/corpus/TARGET and used by the next run.
set -eu
seconds=${1:-60}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${LUMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
mkdir -p "$build"

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 || { tail -n 40 "$build/build.log"; exit 1; }

if [ $# -gt 0 ]; then targets=$*; else targets=$(cat "$build/targets.txt"); fi

for target in $targets; do
    [ -x "$build/fuzz_$target" ] || { echo "fuzz: no target $target (see fuzz/CMakeLists.txt)" >&2; exit 2; }
    seeds="$build/seeds/$target"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$build/corpus/$target"
    [ -d "$here/seeds/$target" ] && cp "$here/seeds/$target"/* "$seeds"/ 2>/dev/null || true
    "$build/make_seeds" "$target" "$seeds"
    if [ "$target" = one_bit_picture ]; then
        # The starry night's own window and light pictures, out of their containers.
        for picture in "$root"/build/lib/lumora/modules/starrynight/Resources/*_[al].cmp; do
            [ -f "$picture" ] && /usr/bin/python3 -c 'import sys, zlib; d = open(sys.argv[1], "rb").read(); open(sys.argv[2], "wb").write(zlib.decompress(d[12:]))' \
                "$picture" "$seeds/$(basename "$picture" .cmp).png" 2>/dev/null || true
        done
    fi
    if [ "$target" = sheet ]; then
        for layout in "$root"/modules/*/Resources/*.sheet; do
            [ -f "$layout" ] && cp "$layout" "$seeds/"
        done
    fi
    (cd "$build" && exec ./"fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/crash-$target-" "corpus/$target" "seeds/$target") \
        >"$build/$target.log" 2>&1 &
    echo "$!" >"$build/$target.pid"
done

failed=0
for target in $targets; do
    status=0
    wait "$(cat "$build/$target.pid")" || status=$?
    log="$build/$target.log"
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    crashes=$(grep -c -E '^==[0-9]+==ERROR|runtime error:|^SUMMARY: libFuzzer' "$log" || true)
    echo "fuzz: $target: ${execs:-0} executions in $seconds s, $crashes crashes"
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        tail -n 40 "$log"
        echo "fuzz: $target failed (status $status); its crash inputs are $build/crash-$target-*" >&2
        failed=1
    fi
done
exit "$failed"
