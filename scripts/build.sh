#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds Lumora into a build folder (default: build/).
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true
"$root/scripts/install-deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_WERROR=ON "$@"
# The load limit keeps make from starting more jobs while the machine is
# already busy (several builds at once), which finishes them all sooner than
# letting them thrash; on an idle machine it changes nothing.
cmake --build "$build" -j "$jobs" -- -l "$jobs"
