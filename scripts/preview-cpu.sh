#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the CPU the settings window uses while it shows a module's sheet
# with its live preview: starts a private X server, runs `lumora config MODULE`,
# waits for it to settle, then reads the process's CPU time from /proc over
# the period.
# Usage: scripts/preview-cpu.sh MODULE [SECONDS] [BUILD_DIR]
set -euo pipefail
module="${1:?which module?}"
seconds="${2:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${3:-$root/build}"
scratch="$(mktemp -d)"
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "${app:-}" 2>/dev/null || true; kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")" NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$scratch/config"
"$build/bin/lumora" config "$module" &
app=$!
sleep 2
ticks_per_second="$(getconf CLK_TCK)"
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
before="$(cpu)"
sleep "$seconds"
after="$(cpu)"
awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v m="$module" \
  'BEGIN { printf "%s: %.2f s of CPU in %d s, %.1f%% of one core\n", m, t / hz, s, 100 * t / hz / s }'
