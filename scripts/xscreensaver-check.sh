#!/usr/bin/env bash
# Checks a Lumora hack under the real XScreenSaver daemon: starts Xvfb and the
# daemon with a settings file that names one hack, activates the screen saver,
# takes a screenshot after a few seconds and says whether the hack drew.
#
# Usage: scripts/xscreensaver-check.sh [MODULE] [SCREENSHOT.png]
#   (defaults: circles, out/xscreensaver-check.png)
# Exit status: 0 the hack drew; 1 it did not; 77 the check cannot run here
# (no daemon and no way to install it).
#
# The daemon refuses to start hacks as root, so the check runs it as an
# ordinary user of its own, which must be able to read the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
module="${1:-circles}"
shot="${2:-$root/out/xscreensaver-check.png}"
hack="$root/build/bin/lumora-$module"
user=lumora-check
skip() { echo "xscreensaver-check: skipped: $*" >&2; exit 77; }

[[ -e "$hack" ]] || { echo "xscreensaver-check: $hack is missing; build first" >&2; exit 1; }
if ! command -v xscreensaver >/dev/null; then
  if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xscreensaver >/dev/null 2>&1 || skip "xscreensaver cannot be installed"
  else
    skip "xscreensaver is not installed (Debian package xscreensaver)"
  fi
fi
for tool in Xvfb import runuser; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
[[ $(id -u) -eq 0 ]] || skip "needs root to run the daemon as a user of its own"
id "$user" >/dev/null 2>&1 || useradd -m "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
# The user reads the build through every folder above it.
dir="$root"
while [[ "$dir" != / ]]; do chmod o+x "$dir" 2>/dev/null || true; dir="$(dirname "$dir")"; done
chmod -R o+rX "$root/build/bin" "$root/build/lib" 2>/dev/null || true

display=""
for n in $(seq 150 199); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { display=":$n"; break; }
done
[[ -n "$display" ]] || skip "no free X display number"
work="$(mktemp -d)"
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  runuser -u "$user" -- pkill -u "$user" -f xscreensaver 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cat > "$home/.xscreensaver" <<CONF
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
programs:	"Lumora $module"  $hack -root \\n
CONF
chown "$user" "$home/.xscreensaver"

runuser -u "$user" -- Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
runuser -u "$user" -- env DISPLAY="$display" HOME="$home" xscreensaver -no-splash >"$work/daemon.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  runuser -u "$user" -- env DISPLAY="$display" HOME="$home" xscreensaver-command -time >/dev/null 2>&1 && break
  sleep 0.2
done
runuser -u "$user" -- env DISPLAY="$display" HOME="$home" xscreensaver-command -activate >"$work/command.log" 2>&1 ||
  { cat "$work/daemon.log" >&2; echo "xscreensaver-check: the daemon did not take -activate" >&2; exit 1; }
sleep 5
mkdir -p "$(dirname "$shot")"
DISPLAY="$display" import -window root "$shot"
colours="$(identify -format '%k' "$shot")"
if pgrep -u "$user" -f "lumora-$module" >/dev/null && [[ "$colours" -gt 8 ]]; then
  echo "xscreensaver-check: the daemon runs lumora-$module and it drew ($colours colours); screenshot $shot"
  exit 0
fi
echo "xscreensaver-check: lumora-$module did not draw under the daemon ($colours colours); screenshot $shot" >&2
sed -n 1,40p "$work/daemon.log" >&2
exit 1
