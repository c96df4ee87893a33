#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built packages under the real XScreenSaver daemon, as a user
# would meet them: installs out/lumora_*.deb and out/lumora-data_*.deb with
# apt-get, runs `lumora xscreensaver-install` as an ordinary user, starts Xvfb
# and the daemon, selects "Lumora: Title" of MODULE by its place in the list
# (xscreensaver-command -select N), takes a screenshot after a few seconds and
# says whether the hack drew. Then xscreensaver-settings, XScreenSaver's own
# dialog, reads every module's description without a complaint; its window is
# kept as a second screenshot.
#
# Usage: scripts/xscreensaver-check.sh [MODULE] [SCREENSHOT.png]
#   (defaults: circles, out/xscreensaver-check.png; build the packages first
#   with scripts/package.sh)
# Exit status: 0 the hack drew; 1 it did not, or a step failed; 77 the check
# cannot run here (not root, or no daemon and no way to install it).
#
# The daemon refuses to start hacks as root, so it runs as a user of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
module="${1:-circles}"
shot="${2:-$root/out/xscreensaver-check.png}"
settings_shot="${shot%.png}-settings.png"
user=lumora-check
skip() { echo "xscreensaver-check: skipped: $*" >&2; exit 77; }
fail() { echo "xscreensaver-check: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || skip "needs root to install the packages and run the daemon as a user of its own"
command -v apt-get >/dev/null || skip "no apt-get to install the packages with"
shopt -s nullglob
debs=("$root"/out/lumora_*.deb "$root"/out/lumora-data_*_all.deb)
shopt -u nullglob
[[ ${#debs[@]} -eq 2 ]] || fail "out/ must hold one lumora and one lumora-data package (scripts/package.sh builds them)"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" xscreensaver >"$root/out/xscreensaver-check-apt.log" 2>&1 ||
  { tail -20 "$root/out/xscreensaver-check-apt.log" >&2; fail "apt-get could not install the packages"; }
for tool in Xvfb import runuser xscreensaver xscreensaver-command xscreensaver-settings lumora; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

id "$user" >/dev/null 2>&1 || useradd -m "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
as_user() { runuser -u "$user" -- env HOME="$home" "$@"; }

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

# The user's own preferences, as the dialog would write them, but no list of
# hacks: xscreensaver-install starts that from the daemon's defaults.
rm -f "$home/.xscreensaver" "$home/.xscreensaver.bak"
cat > "$home/.xscreensaver" <<CONF
mode:		random
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
CONF
chown "$user" "$home/.xscreensaver"
as_user lumora xscreensaver-install > "$work/install.log" || { cat "$work/install.log" >&2; fail "xscreensaver-install failed"; }
title="$(as_user lumora xscreensaver-config "$module" | sed -n 's/.*<screensaver name="[^"]*" _label="\([^"]*\)".*/\1/p')"
[[ -n "$title" ]] || fail "no dialog description for $module"
# The place of the module's entry in the list, counting from 1.
place="$(awk -v want="\"$title\"" '
  /^programs:/ { inlist = 1 }
  inlist && /\\n/ { n++; if (index($0, want)) { print n; exit } }
  inlist && !/\\$/ { inlist = 0 }' "$home/.xscreensaver")"
[[ -n "$place" ]] || { cat "$home/.xscreensaver" >&2; fail "\"$title\" is not in the list xscreensaver-install wrote"; }

as_user Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
as_user DISPLAY="$display" xscreensaver -no-splash >"$work/daemon.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  as_user DISPLAY="$display" xscreensaver-command -time >/dev/null 2>&1 && break
  sleep 0.2
done
as_user DISPLAY="$display" xscreensaver-command -select "$place" >"$work/command.log" 2>&1 ||
  { cat "$work/daemon.log" "$work/command.log" >&2; fail "the daemon did not take -select $place"; }
sleep 6
mkdir -p "$(dirname "$shot")"
DISPLAY="$display" import -window root "$shot"
colours="$(identify -format '%k' "$shot")"
if ! pgrep -u "$user" -f "lumora-$module" >/dev/null || [[ "$colours" -le 8 ]]; then
  sed -n 1,40p "$work/daemon.log" >&2
  fail "lumora-$module did not draw under the daemon ($colours colours); screenshot $shot"
fi
echo "xscreensaver-check: the daemon runs \"$title\" (entry $place of the list) and it drew ($colours colours); screenshot $shot"
as_user DISPLAY="$display" xscreensaver-command -deactivate >/dev/null 2>&1 || true
sleep 1

# XScreenSaver's own dialog reads each module's description; a description
# it cannot use is reported on its standard error.
as_user DISPLAY="$display" xscreensaver-settings >"$work/settings.log" 2>&1 &
settings_pid=$!
pids+=($settings_pid)
sleep 5
DISPLAY="$display" import -window root "$settings_shot"
kill "$settings_pid" 2>/dev/null || true
if grep -i "lumora" "$work/settings.log" >&2; then fail "xscreensaver-settings complains about a Lumora description"; fi
listed=0
for xml in /usr/share/xscreensaver/config/lumora-*.xml; do
  name="$(basename "$xml" .xml)"
  grep -q " $name --root" "$home/.xscreensaver" || fail "$name is not in the list"
  listed=$((listed + 1))
done
echo "xscreensaver-check: xscreensaver-settings reads all $listed Lumora descriptions without a complaint; screenshot $settings_shot"
