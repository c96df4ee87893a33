#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Composes one moment of the aquarium from its frame pictures, to review how
the creatures look together: sizes against each other, colours in the fog.

    scripts/aquarium_tank.py TICK OUT.png [--seed S] [--count N] [--size WxH] [--build DIR]

The picture stretches the tank's 4:3 box over WxH, as a wide screen does.

Steps the tank with `lumora trace aquarium` to TICK and lays every live
creature's picture where the tank draws it: farthest first, scaled by its
depth (C always at half size, bubbles small), mirrored while heading left,
the shark turned by its tilt, and mixed with the water colour as the fog
would. It is a review aid, not the module's drawing: `lumora render aquarium`
is that, once the module is installed.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aquarium_motion import frame_listing, magick  # noqa: E402

WATER = "#1d6080"


def sprite_scale(r):
    if r["kind"] == 2:
        return 0.5
    if r["kind"] == 11:
        return 0.15
    return (r["z"] + 6) / 10 + 0.3


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tick", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--count", type=int, default=12)
    parser.add_argument("--size", default="1280x720")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(root, "build"))
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    lumora = os.path.join(args.build, "bin", "lumora")

    out = subprocess.run([lumora, "trace", "aquarium", "--ticks", str(args.tick), "--seed", str(args.seed),
                          "--set", f"Count={args.count}"], check=True, capture_output=True, text=True).stdout
    records = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    live = [r for r in records if r.get("tick") == args.tick and r.get("flgUse") == 1]
    # The tank's exchange sort: farthest first, equal depths in slot order.
    live.sort(key=lambda r: (r["z"], r["slot"]))
    listing = frame_listing(args.build)

    with tempfile.TemporaryDirectory() as scratch:
        layers = ["-size", f"{width}x{height}", f"xc:{WATER}"]
        for r in live:
            picture = os.path.join(scratch, f"{r['frame']}.png")
            if not os.path.exists(picture):
                subprocess.run([lumora, "image", "unpack", listing[r["frame"]], picture], check=True,
                               capture_output=True)
            s = sprite_scale(r)
            w, h = int(2 * s * width / 5), int(2 * s * height / 3.75)
            x = (r["x"] + 2.5) / 5 * width
            y = (1.875 - (r["y"] + r["offy"])) / 3.75 * height
            # Linear fog from the eye at z = 2: the share of its own colour a creature keeps.
            keep = (10 - (2 - r["z"])) / 13.2
            layer = ["(", picture]
            if r["angle"] >= 180:
                layer.append("-flop")
            if r["kind"] == 9:
                tilt = (90 - r["angle"]) if r["angle"] < 180 else (270 - r["angle"])
                layer += ["-background", "none", "-rotate", str(-tilt), "+repage", "-gravity", "center",
                          "-extent", "512x512", "+gravity"]
            layer += ["-resize", f"{w}x{h}!", "-fill", WATER, "-colorize", f"{round((1 - keep) * 100)}", ")",
                      "-geometry", f"+{int(x - w / 2)}+{int(y - h / 2)}", "-composite"]
            layers += layer
        magick(*layers, args.out)
    print(f"{args.out}: {len(live)} creatures at tick {args.tick} (seed {args.seed})")


if __name__ == "__main__":
    main()
