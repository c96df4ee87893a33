#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole test suite of an existing build N times, optionally with every
# core kept busy beside it, and says how many runs passed and which tests
# failed in the others. A fault that shows once in many runs, or only when
# the machine is loaded, shows here.
#
# Usage: scripts/repeat-tests.sh N [--load] [--malloc-check] [-j JOBS] [--build DIR]
#   --load          one busy process per core runs alongside the suite (started
#                   here, stopped when the script ends however it ends)
#   --malloc-check  glibc's allocator checks its lists on every call
#                   (MALLOC_CHECK_=3) and fills freed and new blocks with a
#                   pattern, so memory used after it is freed goes wrong at once
#   -j JOBS         tests run at once (default: the number of cores)
#   --build DIR     the build to test (default: build/); it is not rebuilt
# Each run's ctest output is kept in DIR/repeat-tests/run-K.log. The exit
# status is 0 when every run passed, 1 when any failed, 2 for a usage error.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="$(nproc 2>/dev/null || echo 2)"

usage() {
  echo "usage: scripts/repeat-tests.sh N [--load] [--malloc-check] [-j JOBS] [--build DIR]" >&2
  exit 2
}

[[ $# -ge 1 && "$1" =~ ^[1-9][0-9]*$ ]] || usage
runs="$1"
shift
load=0
malloc_check=0
jobs="$cores"
build="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --load) load=1 ;;
    --malloc-check) malloc_check=1 ;;
    -j)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage
      jobs="$2"
      shift
      ;;
    --build)
      [[ $# -ge 2 ]] || usage
      build="$2"
      shift
      ;;
    *) usage ;;
  esac
  shift
done
if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
  echo "no test suite in $build: build it first (scripts/build.sh)" >&2
  exit 2
fi

# The same headless environment scripts/test.sh gives the suite.
unset DISPLAY WAYLAND_DISPLAY
export EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy
if [[ $malloc_check -eq 1 ]]; then
  # glibc 2.34 and later only honour MALLOC_CHECK_ with its debugging
  # allocator preloaded; it sits beside the C library the programs load.
  libc="$(ldd "$BASH" | awk '$1 == "libc.so.6" {print $3}')"
  debug_malloc="$(dirname "${libc:-/lib/libc.so.6}")/libc_malloc_debug.so.0"
  if [[ ! -f "$debug_malloc" ]]; then
    echo "glibc's debugging allocator (libc_malloc_debug.so.0) is not installed" >&2
    exit 2
  fi
  export LD_PRELOAD="$debug_malloc${LD_PRELOAD:+:$LD_PRELOAD}"
  export MALLOC_CHECK_=3 MALLOC_PERTURB_=165
fi

hogs=()
suite=""
stop_all() {
  local pid
  [[ -n "$suite" ]] && kill "$suite" 2>/dev/null
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${hogs[@]}" $suite; do wait "$pid" 2>/dev/null || true; done
  hogs=()
}
trap stop_all EXIT
trap 'exit 130' INT TERM
if [[ $load -eq 1 ]]; then
  for ((i = 0; i < cores; i++)); do
    (while :; do :; done) &
    hogs+=("$!")
  done
fi

logs="$build/repeat-tests"
mkdir -p "$logs"
echo "$runs runs of the suite in $build, ctest -j $jobs$([[ $load -eq 1 ]] && echo ", $cores busy processes beside it")"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

passed=0
declare -A failures=()
for ((run = 1; run <= runs; run++)); do
  log="$logs/run-$run.log"
  start=$SECONDS
  # In the background, so that a signal to this script is handled at once
  # rather than after the run.
  ctest --test-dir "$build" -j "$jobs" --output-on-failure >"$log" 2>&1 &
  suite=$!
  status=0
  wait "$suite" || status=$?
  suite=""
  if [[ $status -eq 0 ]]; then
    passed=$((passed + 1))
    echo "run $run/$runs: passed ($((SECONDS - start)) s)"
    continue
  fi
  # ctest lists the failed tests after this line, one a line: "  389 - Name (reason)".
  failed="$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9][0-9]* - //p' "$log")"
  [[ -n "$failed" ]] || failed="(ctest failed without naming a test; see $log)"
  echo "run $run/$runs: FAILED ($((SECONDS - start)) s), log $log"
  while IFS= read -r line; do
    echo "    $line"
    name="${line%% (*}"
    failures["$name"]=$((${failures["$name"]:-0} + 1))
  done <<<"$failed"
done

echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$passed of $runs runs passed"
if [[ ${#failures[@]} -gt 0 ]]; then
  echo "tests that failed (runs):"
  for name in "${!failures[@]}"; do echo "    ${failures[$name]}  $name"; done | sort -k1,1nr -k2
  exit 1
fi
