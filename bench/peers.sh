#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures every Lumora module, in its enhanced and its classic look, and the
# peer screen savers side by side: each program alone, for the same time, at
# the same size, under one Xvfb, with frames counted the same way for all of
# them (a preloaded library counts the buffer swaps each one presents).
# Prints a Markdown table.
#
# Usage: bench/peers.sh [SECONDS] [WxH]     (defaults: 10 1280x720)
# Needs: a build (build/), Xvfb, GNU time; peers that are not installed are
# listed and skipped (Debian packages xscreensaver-gl and rss-glx).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-10}"
size="${2:-1280x720}"
build="${LUMORA_BUILD_DIR:-$root/build}"
lumora="$build/bin/lumora"
counter="$build/lib/lumora-framecount.so"
hacks=/usr/libexec/xscreensaver

[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "peers.sh: size must be WxH, not $size" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "peers.sh: seconds must be a whole number" >&2; exit 2; }
for need in "$lumora" "$counter"; do
  [[ -e "$need" ]] || { echo "peers.sh: $need is missing; build first (scripts/build.sh)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "peers.sh: Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "peers.sh: GNU time is not installed (Debian package time)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "peers.sh: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done
export DISPLAY="$display"
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# measure NAME COMMAND...: one row of the table.
measure() {
  local name="$1"; shift
  local count="$work/count" times="$work/times"
  rm -f "$count" "$times"
  local status=0
  LUMORA_FRAMECOUNT_FILE="$count" LD_PRELOAD="$counter" \
    /usr/bin/time -f "%e %U %S %M" -o "$times" timeout -s TERM "$seconds" "$@" >"$work/out.log" 2>&1 || status=$?
  local frames=0
  [[ -s "$count" ]] && frames="$(od -An -tu8 "$count" | tr -d ' ')"
  read -r wall user sys rss < <(grep -E '^[0-9.]+ [0-9.]+ [0-9.]+ [0-9]+$' "$times" | tail -n 1)
  local note=""
  # timeout's 124 means the program ran the whole time; anything else, it ended on its own.
  [[ $status -ne 124 ]] && note="ended by itself after ${wall} s (status $status)"
  awk -v name="$name" -v frames="$frames" -v wall="$wall" -v user="$user" -v sys="$sys" -v rss="$rss" \
      -v note="$note" 'BEGIN {
    cpu = user + sys
    fps = wall > 0 ? frames / wall : 0
    per = frames > 0 ? sprintf("%.2f", cpu * 1000 / frames) : "n/a"
    printf "| %s | %d | %.1f | %.2f | %s | %.0f | %s |\n", name, frames, fps, cpu, per, rss / 1024, note
  }'
}

echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, ${seconds} s each at ${size}, Mesa software GL under Xvfb"
echo
echo "| program | frames | frames/s | CPU-s | CPU-ms/frame | peak MiB | note |"
echo "|---|---:|---:|---:|---:|---:|---|"
w="${size%x*}"; h="${size#*x}"
while read -r module _; do
  [[ -n "$module" ]] || continue
  measure "lumora $module (enhanced)" "$lumora" run "$module" --size "$size" --set look=1
  measure "lumora $module (classic)" "$lumora" run "$module" --size "$size" --set look=0
done < <("$lumora" list)

missing=()
peer() {
  local name="$1"; shift
  if [[ -x "$hacks/$name" ]]; then measure "$name" "$hacks/$name" "$@"; else missing+=("$name"); fi
}
# XScreenSaver's hacks take -root; the rss-glx savers --root, and run uncapped only with --vsync 0.
peer glschool -root
peer gltext -root
peer flyingtoasters -root
peer pixelcity --root --vsync 0
peer skyrocket --root --vsync 0
peer hyperspace --root --vsync 0
peer flux --root --vsync 0
if [[ ${#missing[@]} -gt 0 ]]; then
  echo
  echo "Not installed, skipped: ${missing[*]}"
fi
