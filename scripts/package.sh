#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages into out/ and checks them (scripts/check-package.sh):
#   lumora_<version>_<arch>.deb   the program, its library, plug-ins and hacks
#   lumora-data_<version>_all.deb the modules' pictures, sounds and sheet layouts
# The code is compiled with the flags Debian builds its own packages with
# (dpkg-buildflags), all hardening included.
# Usage: scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cflags="$(dpkg-buildflags --get CFLAGS) $cppflags"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
"$root/scripts/build.sh" "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
mkdir -p "$root/out"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
rm -f "$root/out/lumora_${version}_$arch.deb" "$root/out/lumora-data_${version}_all.deb"
(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
rm -rf "$root/out/_CPack_Packages"
"$root/scripts/check-package.sh" "$root/out/lumora_${version}_$arch.deb" "$root/out/lumora-data_${version}_all.deb"
echo "$root/out/lumora_${version}_$arch.deb"
echo "$root/out/lumora-data_${version}_all.deb"
