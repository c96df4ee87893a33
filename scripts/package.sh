#!/usr/bin/env bash
# Builds the Debian package lumora_<version>_amd64.deb into out/ and checks it:
# unpacked into a scratch folder, its program lists the modules and renders.
# Usage: scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-package"
"$root/scripts/build.sh" "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCHMARKS=OFF
mkdir -p "$root/out"
(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
rm -rf "$root/out/_CPack_Packages"
deb="$(ls -t "$root"/out/lumora_*_amd64.deb | head -n 1)"
"$root/scripts/check-package.sh" "$deb"
echo "$deb"
