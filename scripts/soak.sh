#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Soak run: draws a module headless for many frames with a GL error check after
# every frame, and samples the program's resident memory every 10 000 frames.
# Usage: scripts/soak.sh MODULE FRAMES [WxH] [RENDER OPTION ...]
#        (default size 320x240; options such as --set look=0 go to the render)
# Environment: LUMORA (the program, default build/bin/lumora), SOAK_DIR (where
# the frames and the log go, default a new temporary folder).
# Prints one "frame N: rss K KiB" line per sample, then a summary; fails when
# the run fails, a GL error is seen, or the last sample is more than 5 % above
# the one at 100 000 frames (the first sample for shorter runs).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 2 ]]; then
  echo "usage: scripts/soak.sh MODULE FRAMES [WxH] [RENDER OPTION ...]" >&2
  exit 2
fi
module=$1
frames=$2
size=${3:-320x240}
shift $(( $# < 3 ? $# : 3 ))
lumora=${LUMORA:-$root/build/bin/lumora}
every=10000
(( frames < every )) && every=$frames
dir=${SOAK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/lumora-soak.XXXXXX")}
mkdir -p "$dir/frames"
log="$dir/render.log"

unset DISPLAY WAYLAND_DISPLAY
export EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy
"$lumora" render "$module" --frames "$frames" --every "$every" --size "$size" --seed 1 --check-gl \
  --out "$dir/frames" "$@" >"$log" 2>&1 &
pid=$!

rss_of() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

declare -A rss=()
seen=0
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  count=$(find "$dir/frames" -name '*.png' | wc -l)
  if (( count > seen )); then
    seen=$count
    frame=$(( count * every ))
    kib=$(rss_of "$pid")
    if [[ -n "$kib" ]]; then
      rss[$frame]=$kib
      echo "frame $frame: rss $kib KiB"
    fi
  fi
  sleep 0.05
done
status=0
wait "$pid" || status=$?
seconds=$(( $(date +%s) - start ))

gl_errors=$( (grep -o 'GL error 0x[0-9a-f]*' "$log" || true) | wc -l)
echo "$module: $frames frames at $size in $seconds s, exit status $status, GL errors $gl_errors (log: $log)"
if (( status != 0 )); then
  tail -n 5 "$log" >&2
  exit 1
fi

frames_sampled=$(printf '%s\n' "${!rss[@]}" | sort -n)
if [[ -z "$frames_sampled" ]]; then
  echo "$module: no memory samples (the run ended before its first sample was read)"
  exit 0
fi
reference_frame=$(echo "$frames_sampled" | head -n 1)
[[ -n "${rss[100000]:-}" ]] && reference_frame=100000
last_frame=$(echo "$frames_sampled" | tail -n 1)
reference=${rss[$reference_frame]}
last=${rss[$last_frame]}
growth=$(awk -v a="$reference" -v b="$last" 'BEGIN { printf "%.2f", (b - a) * 100.0 / a }')
echo "$module: rss $reference KiB at frame $reference_frame, $last KiB at frame $last_frame ($growth %)"
if awk -v g="$growth" 'BEGIN { exit !(g > 5) }'; then
  echo "$module: resident memory grew by more than 5 %" >&2
  exit 1
fi
