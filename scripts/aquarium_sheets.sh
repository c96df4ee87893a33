#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Contact sheets of the aquarium's frame pictures, one per creature, made by
# `lumora image sheet` over the built pictures.
#
#   scripts/aquarium_sheets.sh [OUT_DIR] [GROUP[:FIRST-LAST]]...
#
# Without groups it makes one sheet per creature (fish_a ... toaster) in
# OUT_DIR (default out/aquarium-sheets). GROUP:FIRST-LAST limits a sheet to
# the frame indices FIRST to LAST, one run for instance (fish_a:30-51 is A's
# turn). The group "overview" makes one sheet with a picture of every
# creature (each one's first swimming picture). Reads the build's picture listings in build/tools/artwork (or
# $LUMORA_BUILD/tools/artwork), so run it after a build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMORA_BUILD:-$root/build}"
out="${1:-$root/out/aquarium-sheets}"
shift || true
mkdir -p "$out"

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then
  mapfile -t groups < <("$build/tools/artwork/lumora_artwork" --groups)
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for request in "${groups[@]}"; do
  if [ "$request" = overview ]; then
    folder="$scratch/overview"
    mkdir -p "$folder"
    n=0
    while read -r group; do
      IFS=$'\t' read -r index path < "$build/tools/artwork/aquarium_${group}.list"
      n=$((n + 1))
      ln -s "$path" "$folder/$(printf '%02d' "$n") $group.cmp"
    done < <("$build/tools/artwork/lumora_artwork" --groups)
    "$build/bin/lumora" image sheet "$folder" "$out/overview.png"
    echo "$out/overview.png"
    continue
  fi
  group="${request%%:*}"
  first=0 last=1499 suffix=""
  if [[ "$request" == *:* ]]; then
    range="${request#*:}"
    first="${range%-*}" last="${range#*-}"
    suffix="_${first}-${last}"
  fi
  listing="$build/tools/artwork/aquarium_${group}.list"
  [ -f "$listing" ] || { echo "no pictures listed for $group (build first?)" >&2; exit 1; }
  folder="$scratch/$group$suffix"
  mkdir -p "$folder"
  # Links named by frame index keep the sheet in play order.
  while IFS=$'\t' read -r index path; do
    if [ "$index" -ge "$first" ] && [ "$index" -le "$last" ]; then
      ln -s "$path" "$folder/$(printf '%04d' "$index") $(basename "$path")"
    fi
  done < "$listing"
  "$build/bin/lumora" image sheet "$folder" "$out/$group$suffix.png"
  echo "$out/$group$suffix.png"
done
