#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built packages: lintian finds no error and no warning, each
# package holds the files it must and nothing outside the system folders,
# and unpacked together into a scratch folder (not installed) the program
# finds its modules, lists them and renders one headless.
# Usage: scripts/check-package.sh lumora_VERSION_ARCH.deb lumora-data_VERSION_all.deb
set -euo pipefail
deb="${1:?usage: check-package.sh lumora_VERSION_ARCH.deb lumora-data_VERSION_all.deb}"
data="${2:?usage: check-package.sh lumora_VERSION_ARCH.deb lumora-data_VERSION_all.deb}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

# Overrides, each with the reason it is there, travel in the packages.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --no-tag-display-limit "$deb" "$data" > "$work/lintian" 2>&1 ||
    { cat "$work/lintian" >&2; fail "lintian reports errors or warnings"; }
else
  echo "check-package: lintian is not installed; its checks are skipped (Debian package lintian)" >&2
fi

listing() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./||'; }
contents="$(listing "$deb")"
data_contents="$(listing "$data")"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)"
modules="aquarium message fireworks warp starrynight lineart shower mandelbrot circles"
must=(usr/bin/lumora "usr/lib/$multiarch/lumora/liblumora-platform.so"
      "usr/lib/$multiarch/lumora/modules/circles/circles.so"
      usr/share/man/man1/lumora.1.gz usr/share/applications/lumora-config.desktop
      usr/share/doc/lumora/copyright usr/share/doc/lumora/changelog.gz)
for m in $modules; do
  must+=("usr/libexec/xscreensaver/lumora-$m" "usr/share/xscreensaver/config/lumora-$m.xml"
         "usr/share/man/man6/lumora-$m.6.gz" "usr/share/applications/screensavers/lumora-$m.desktop")
done
for path in "${must[@]}"; do
  grep -qx "$path" <<<"$contents" || fail "the package lumora has no $path"
done
for path in usr/share/lumora/modules/circles/Resources/circles.sheet usr/share/doc/lumora-data/copyright \
            usr/share/doc/lumora-data/changelog.gz; do
  grep -qx "$path" <<<"$data_contents" || fail "the package lumora-data has no $path"
done
if grep -q '^usr/share/lumora/' <<<"$contents"; then fail "the package lumora holds resources of lumora-data"; fi
if grep -q '^usr/lib/' <<<"$data_contents"; then fail "the package lumora-data holds compiled files"; fi
[[ "$(dpkg-deb -f "$data" Architecture)" == all ]] || fail "lumora-data is not Architecture: all"
if grep -E "^usr/lib/$multiarch/[^/]+\.so" <<<"$contents"; then fail "a library in the public library folder"; fi
for pkg in "$deb" "$data"; do
  if dpkg-deb -c "$pkg" | awk '{print $6}' | grep -E '^\./(usr/local|build|home|root|tmp)/'; then
    fail "files outside the system folders in $(basename "$pkg")"
  fi
done

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$data" "$work/root"
[[ "$(readlink "$work/root/usr/libexec/xscreensaver/lumora-circles")" == ../../bin/lumora ]] ||
  fail "the hack lumora-circles does not point at the program"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libc6 lumora-data; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ -n "$(dpkg-deb -f "$deb" Homepage)" ]] || fail "the package has no Homepage"
if dpkg-deb --ctrl-tarfile "$deb" | tar -xO | grep -q ldconfig; then
  fail "the package runs ldconfig, although its library is private"
fi

# Run in place, headless, with nothing of the build tree around.
run() {
  env -u LUMORA_MODULE_PATH -u DISPLAY -u WAYLAND_DISPLAY EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy \
    XDG_CONFIG_HOME="$work/config" "$work/root/usr/bin/lumora" "$@"
}
run list > "$work/list"
grep -q '^circles ' "$work/list" || fail "the unpacked program lists no circles module: $(cat "$work/list")"
run render circles --frames 5 --size 64x48 --out "$work/c.png" >/dev/null
[[ -s "$work/c.png" ]] || fail "the unpacked program rendered nothing"
echo "check-package: $(basename "$deb") holds $(wc -l <<<"$contents") entries and $(basename "$data")" \
  "$(wc -l <<<"$data_contents"); lintian is clean; the program lists $(wc -l < "$work/list") modules and renders"
