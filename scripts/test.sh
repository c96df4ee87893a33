#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Lumora and runs the whole test suite headless (no X server needed).
# Usage: scripts/test.sh [--sanitize|--tsan]
#   --sanitize: AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
#   --tsan:     ThreadSanitizer build in build-tsan/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
extra=()
run=()
case "${1:-}" in
  --sanitize)
    build="$root/build-sanitize"
    extra=(-DLUMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DLUMORA_BUILD_BENCHMARKS=OFF)
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  --tsan)
    build="$root/build-tsan"
    # Optimised: the suite draws thousands of software-rendered frames, and
    # ThreadSanitizer already slows every memory access several times.
    extra=(-DLUMORA_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_BENCHMARKS=OFF)
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
    # GCC 12's ThreadSanitizer expects programs in the address ranges of at
    # most 28 bits of mmap randomisation; a kernel set to more places them
    # elsewhere and every program stops with "unexpected memory mapping".
    # The build (whose generators are sanitized too) and the suite then run
    # with address randomisation off.
    rnd_bits="$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 28)"
    if [[ "$rnd_bits" -gt 28 ]]; then run=(setarch "$(uname -m)" -R); fi
    ;;
  "") ;;
  *)
    echo "usage: scripts/test.sh [--sanitize|--tsan]" >&2
    exit 2
    ;;
esac
"${run[@]}" "$root/scripts/build.sh" "$build" "${extra[@]}"
unset DISPLAY WAYLAND_DISPLAY
export EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy
"${run[@]}" ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
