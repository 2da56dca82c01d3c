#!/usr/bin/env python3
"""Writes the key descriptions (proximity description files) of the letter pages.

    make_key_descriptions.py --out resources/

Each description gives the geometry of one letter page of a 320 x 216 keyboard: the rectangle, code point
and sweet spot of every letter key, and a 32 x 16 proximity grid whose cells list the keys within about one
key width, the key under the cell first, then the nearest. The search weighs typed points against it.
"""

import argparse
import json
import math
import os

KEYBOARD_WIDTH = 320
KEYBOARD_HEIGHT = 216
GRID_WIDTH = 32
GRID_HEIGHT = 16
ROW_HEIGHT = 54
PROXIMITY_SLOTS = 16
# Where fingers land relative to the key centre, per letter row: x and y offsets as fractions of the key's
# width and height, and the sweet-spot radius as a fraction of its diagonal. The same table serves the
# sweet spots the engine derives from key rectangles measured by a host.
ROW_CORRECTIONS = ((0.0038756, -0.0005677, 0.1577026),
                   (-0.0236678, 0.0381731, 0.1529972),
                   (-0.0086827, 0.0880847, 0.1522819))

ENGLISH_ROWS = ("qwertyuiop", "asdfghjkl", "zxcvbnm")
ENGLISH_ROW_STARTS = (0, 16, 48)
ENGLISH_KEY_WIDTH = 32
ARABIC_ROWS = ("\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C",
               "\u0634\u0633\u064A\u0628\u0644\u0627\u062A\u0646\u0645\u0643\u0637",
               "\u0630\u0621\u0624\u0631\u0649\u0629\u0648\u0632\u0638\u062F")
ARABIC_ROW_STARTS = (0, 0, 0)
ARABIC_KEY_WIDTH = 29


def layout(rows, starts, key_width, upper):
    keys = []
    for r, (letters, start) in enumerate(zip(rows, starts)):
        for i, ch in enumerate(letters):
            code = ord(ch.upper() if upper else ch)
            keys.append({"row": r, "x": start + i * key_width, "y": r * ROW_HEIGHT,
                         "w": key_width, "h": ROW_HEIGHT, "code": code})
    return keys


def distance_to_rect(px, py, k):
    dx = max(k["x"] - px, 0, px - (k["x"] + k["w"]))
    dy = max(k["y"] - py, 0, py - (k["y"] + k["h"]))
    return math.hypot(dx, dy)


def proximity_grid(keys, reach):
    cell_w = -(-KEYBOARD_WIDTH // GRID_WIDTH)
    cell_h = -(-KEYBOARD_HEIGHT // GRID_HEIGHT)
    grid = []
    for row in range(GRID_HEIGHT):
        for col in range(GRID_WIDTH):
            cx, cy = col * cell_w + cell_w / 2, row * cell_h + cell_h / 2
            near = sorted(((distance_to_rect(cx, cy, k), i) for i, k in enumerate(keys)))
            codes = [keys[i]["code"] for d, i in near if d <= reach][:PROXIMITY_SLOTS]
            grid += codes + [-1] * (PROXIMITY_SLOTS - len(codes))
    return grid


def description(locale, keys, key_width):
    xs, ys, radii = [], [], []
    for k in keys:
        ox, oy, factor = ROW_CORRECTIONS[k["row"]]
        xs.append(round(k["x"] + k["w"] / 2 + ox * k["w"], 4))
        ys.append(round(k["y"] + k["h"] / 2 + oy * k["h"], 4))
        radii.append(round(factor * math.hypot(k["w"], k["h"]), 4))
    return {
        "locale": locale,
        "keyboardMinWidth": KEYBOARD_WIDTH,
        "keyboardHeight": KEYBOARD_HEIGHT,
        "gridWidth": GRID_WIDTH,
        "gridHeight": GRID_HEIGHT,
        "mostCommonKeyWidth": key_width,
        "mostCommonKeyHeight": ROW_HEIGHT,
        "keyCount": len(keys),
        "proximityCharsArray": proximity_grid(keys, key_width),
        "keyXCoordinates": [k["x"] for k in keys],
        "keyYCoordinates": [k["y"] for k in keys],
        "keyWidths": [k["w"] for k in keys],
        "keyHeights": [k["h"] for k in keys],
        "keyCharCodes": [k["code"] for k in keys],
        "sweetSpotCenterXs": xs,
        "sweetSpotCenterYs": ys,
        "sweetSpotRadii": radii,
    }


def write_json(path, doc):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resources folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    lower = layout(ENGLISH_ROWS, ENGLISH_ROW_STARTS, ENGLISH_KEY_WIDTH, upper=False)
    upper = layout(ENGLISH_ROWS, ENGLISH_ROW_STARTS, ENGLISH_KEY_WIDTH, upper=True)
    arabic = layout(ARABIC_ROWS, ARABIC_ROW_STARTS, ARABIC_KEY_WIDTH, upper=False)
    # The file names carry the code point of the page's first key: 113 is "q", 81 is "Q".
    write_json(os.path.join(args.out, "en_US_P_113.json"), description("en_US", lower, ENGLISH_KEY_WIDTH))
    write_json(os.path.join(args.out, "en_US_P_81.json"), description("en_US", upper, ENGLISH_KEY_WIDTH))
    write_json(os.path.join(args.out, "ar_SA_P.json"), description("ar_SA", arabic, ARABIC_KEY_WIDTH))


if __name__ == "__main__":
    main()
