#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes an animated GIF of one aquarium creature's motion,
for reviewing its frame pictures.

    scripts/aquarium_motion.py KIND OUT.gif [--state N] [--ticks N] [--seed S] [--build DIR]

KIND is A ... H, X (the sea horse), SHARK, MANTA, BUBBLE or TOASTER. The tank is
stepped with `lumora trace aquarium` holding that kind alone; the script follows
the first such creature and shows, tick by tick, the picture it shows, mirrored
while it heads left and the shark turned by its tilt, just as the tank draws it.
With --state N it shows the stretch round the first time a creature of that
kind enters behaviour state N (a turn, a dash...), searching more creatures if
needed. When the aquarium module itself is installed (`lumora list` names
it), the frames come from `lumora render aquarium` instead, so the picture is
the real module's drawing of a tank holding that one creature.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

KINDS = {"A": 0, "B": 1, "C": 2, "D": 3, "E": 4, "F": 5, "G": 6, "H": 7, "X": 8,
         "SHARK": 9, "MANTA": 10, "BUBBLE": 11, "TOASTER": 12}
SETTINGS = ["A", "B", "C", "D", "E", "F", "G", "H", "X", "SHARK", "MANTA"]
TICK_MS = 25  # the tank runs at 40 frames a second


def tank_settings(kind, count):
    """--set flags that leave only `kind` switched on (bubbles come with any kind)."""
    wanted = {"BUBBLE": "A", "TOASTER": None}.get(kind, kind)
    flags = []
    for key in SETTINGS:
        flags += ["--set", f"{key}={1 if key == wanted else 0}"]
    return flags + ["--set", f"Count={count}"]


def trace(lumora, kind, ticks, seed, count):
    cmd = [lumora, "trace", "aquarium", "--ticks", str(ticks), "--seed", str(seed)] + tank_settings(kind, count)
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def lives(records, kind_number):
    """Each creature of the kind as the list of its records, tick by tick."""
    by_slot = {}
    for r in records:
        if "slot" in r:
            by_slot.setdefault(r["slot"], []).append(r)
    found = []
    for rows in by_slot.values():
        current = []
        for r in rows:
            alive = r["flgUse"] == 1 and r["kind"] == kind_number
            # A new creature in the slot starts from its state counters again.
            restarted = current and r["timer"] > current[-1]["timer"]
            if current and (not alive or restarted):
                found.append(current)
                current = []
            if alive:
                current.append(r)
        if current:
            found.append(current)
    return sorted(found, key=lambda life: life[0]["tick"])


def pick(life_list, state, before, after, limit):
    for life in life_list:
        if state is None:
            return life[:limit]
        for i, r in enumerate(life):
            if r["state"] == state and (i == 0 or life[i - 1]["state"] != state):
                return life[max(0, i - before): i + after]
    return None


def frame_listing(build):
    pictures = {}
    folder = os.path.join(build, "tools", "artwork")
    for name in os.listdir(folder):
        if name.startswith("aquarium_") and name.endswith(".list"):
            with open(os.path.join(folder, name)) as f:
                for line in f:
                    index, path = line.rstrip("\n").split("\t", 1)
                    pictures[int(index)] = path
    return pictures


def magick(*args):
    subprocess.run(["convert", *args], check=True, capture_output=True)


def sprite_frames(lumora, build, life, size, scratch):
    """One PNG per tick: the picture the creature shows, over water."""
    listing = frame_listing(build)
    water = os.path.join(scratch, "water.png")
    magick("-size", f"{size}x{size}", "gradient:#2f82a0-#163f5c", water)
    unpacked = {}
    frames = []
    for n, r in enumerate(life):
        index = r["frame"]
        if index not in unpacked:
            unpacked[index] = os.path.join(scratch, f"picture{index}.png")
            subprocess.run([lumora, "image", "unpack", listing[index], unpacked[index]], check=True,
                           capture_output=True)
        sprite = ["(", unpacked[index]]
        # Mirrored while heading left, as the tank draws it.
        if r["angle"] >= 180:
            sprite.append("-flop")
        if r["kind"] == 9:
            tilt = (90 - r["angle"]) if r["angle"] < 180 else (270 - r["angle"])
            # Turned about the sprite's centre, counter-clockwise for a positive tilt,
            # and cut back to the sprite's square.
            sprite += ["-background", "none", "-rotate", str(-tilt), "+repage", "-gravity", "center",
                       "-extent", "512x512"]
        sprite += ["-resize", f"{size}x{size}", ")"]
        frame = os.path.join(scratch, f"frame{n:05d}.png")
        magick(water, *sprite, "-gravity", "center", "-composite", frame)
        frames.append(frame)
    return frames


def rendered_frames(lumora, kind, life, seed, size, scratch):
    """The module's own render of a tank holding just this creature."""
    last = life[-1]["tick"]
    first = life[0]["tick"]
    cmd = [lumora, "render", "aquarium", "--frames", str(last), "--every", "1", "--seed", str(seed),
           "--size", f"{size * 4 // 3}x{size}", "--out", scratch] + tank_settings(kind, 1)
    subprocess.run(cmd, check=True, capture_output=True)
    return [os.path.join(scratch, f"{t:06d}.png") for t in range(first, last + 1)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=sorted(KINDS))
    parser.add_argument("out")
    parser.add_argument("--state", type=int)
    parser.add_argument("--ticks", type=int, default=6000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--before", type=int, default=20)
    parser.add_argument("--after", type=int, default=80)
    parser.add_argument("--limit", type=int, default=160)
    parser.add_argument("--size", type=int, default=256)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(root, "build"))
    args = parser.parse_args()
    if not args.out.lower().endswith(".gif"):
        parser.error("the output is an animated GIF: name it NAME.gif")
    lumora = os.path.join(args.build, "bin", "lumora")

    listed = subprocess.run([lumora, "list"], capture_output=True, text=True).stdout.split()
    real_module = "aquarium" in listed
    # One slot when rendering, so the tank holds just this creature; many
    # slots when only tracing, to find a behaviour sooner.
    count = 1 if real_module else 24
    life = None
    for seed in range(args.seed, args.seed + 20):
        life = pick(lives(trace(lumora, args.kind, args.ticks, seed, count), KINDS[args.kind]),
                    args.state, args.before, args.after, args.limit)
        if life:
            break
    if not life:
        sys.exit(f"no {args.kind} creature entered state {args.state} in {args.ticks} ticks of 20 seeds")
    with tempfile.TemporaryDirectory() as scratch:
        frames = rendered_frames(lumora, args.kind, life, seed, args.size, scratch) if real_module else \
            sprite_frames(lumora, args.build, life, args.size, scratch)
        # GIF delays count hundredths of a second.
        magick("-delay", f"{TICK_MS / 10:g}", "-loop", "0", *frames, "-layers", "Optimize", args.out)
    states = sorted({r["state"] for r in life})
    print(f"{args.out}: {len(frames)} ticks of a {args.kind} (seed {seed}, ticks {life[0]['tick']}-{life[-1]['tick']},"
          f" states {states}, {'module render' if real_module else 'frame pictures'})")


if __name__ == "__main__":
    main()
