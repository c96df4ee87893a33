#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and shows the circles module: in a window when there is a
# display, otherwise as frames rendered headless to PNG files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" "$root/build"
lumora="$root/build/bin/lumora"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "Showing circles in a window (Escape or close it to stop)."
  exec "$lumora" run circles
fi
out="$root/out/circles"
mkdir -p "$out"
"$lumora" render circles --frames 120 --size 800x600 --seed 1 --out "$out" --every 20 >/dev/null
echo "No display here: rendered circles headless. Frames: $out/000020.png ... $out/000120.png"
