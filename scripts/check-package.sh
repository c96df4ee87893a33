#!/usr/bin/env bash
# Checks a built package: the files it must hold are there, and unpacked into
# a scratch folder (not installed) its program finds its modules, lists them
# and renders one headless.
# Usage: scripts/check-package.sh lumora_VERSION_amd64.deb
set -euo pipefail
deb="${1:?usage: check-package.sh PACKAGE.deb}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
contents="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)"
for path in usr/bin/lumora "usr/lib/$multiarch/liblumora-platform.so" \
            "usr/lib/$multiarch/lumora/modules/circles/circles.so" \
            usr/share/lumora/modules/circles/Resources/circles.sheet \
            usr/libexec/xscreensaver/lumora-circles usr/share/xscreensaver/config/lumora-circles.xml \
            usr/share/man/man1/lumora.1 usr/share/applications/lumora-config.desktop; do
  grep -qx "$path" <<<"$contents" || fail "the package has no $path"
done
[[ "$(readlink "$work/root/usr/libexec/xscreensaver/lumora-circles")" == ../../bin/lumora ]] ||
  fail "the hack lumora-circles does not point at the program"
if grep -E '^(usr/local|build|home|root|tmp)/' <<<"$contents"; then fail "files outside the system folders"; fi
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Run in place, headless, with nothing of the build tree around.
env -u LUMORA_MODULE_PATH -u DISPLAY -u WAYLAND_DISPLAY EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$work/config" "$work/root/usr/bin/lumora" list > "$work/list"
grep -q '^circles ' "$work/list" || fail "the unpacked program lists no circles module: $(cat "$work/list")"
env -u LUMORA_MODULE_PATH -u DISPLAY -u WAYLAND_DISPLAY EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$work/config" "$work/root/usr/bin/lumora" render circles --frames 5 --size 64x48 \
  --out "$work/c.png" >/dev/null
[[ -s "$work/c.png" ]] || fail "the unpacked program rendered nothing"
echo "check-package: $(basename "$deb") holds $(wc -l <<<"$contents") entries, lists $(wc -l < "$work/list") modules and renders"
