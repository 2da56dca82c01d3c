#!/usr/bin/env python3
"""Writes libDict/utils/char_tables_generated.cpp: the lower-casing pairs and the base-character
table that CharUtils matches with.

Run once from the repository root when the tables must be rebuilt; the output is committed so
that building needs no Unicode data. Input is the Unicode Character Database as the Debian
package unicode-data installs it (UnicodeData.txt and DerivedAge.txt).

    python3 tools/gen_char_tables.py [--ucd DIR] [--output FILE]

Lower-casing pairs: the simple lower-case mapping (UnicodeData field 13) of U+00C0..U+FFFF, for
characters that exist in Unicode 6.0 (DerivedAge at most 6.0), leaving out Cherokee
U+13A0..U+13F5, whose lower-case letters came later: the table is fixed at that repertoire, so it
comes out the same whichever release of the database it is generated from.

Base characters of U+0000..U+04FF: the first code point of the decomposition (canonical or
compatibility, the <tag> ignored), followed until a character without a decomposition; a
character without a decomposition is its own base; then the hand-chosen OVERRIDES below.
"""

import argparse
import os
import sys

LOWER_FIRST = 0x00C0
LOWER_LAST = 0xFFFF
MAX_AGE = (6, 0)
EXCLUDED_RANGES = [(0x13A0, 0x13F5)]
EXPECTED_PAIR_COUNT = 972
BASE_CHARS_SIZE = 1280

# Entries where the decomposition rule does not give the letter a typist means.
OVERRIDES = {
    0x00D8: 0x004F,  # capital O with stroke
    0x00DF: 0x0073,  # sharp s
    0x00F8: 0x006F,  # small o with stroke
    0x0131: 0x0049,  # dotless i
    0x0141: 0x004C,  # capital L with stroke
    0x0142: 0x006C,  # small l with stroke
    0x01FE: 0x004F,  # capital O with stroke and acute
    0x01FF: 0x006F,  # small o with stroke and acute
    0x0385: 0x00A8,  # Greek dialytika tonos
    0x0390: 0x03CA,  # Greek small iota with dialytika and tonos
    0x03B0: 0x03CB,  # Greek small upsilon with dialytika and tonos
    0x03D3: 0x03D2,  # Greek upsilon with acute and hook symbol
    0x03D4: 0x03D2,  # Greek upsilon with diaeresis and hook symbol
    0x0419: 0x0419,  # Cyrillic capital short i is a letter of its own
    0x042A: 0x042C,  # Cyrillic capital hard sign
    0x0439: 0x0439,  # Cyrillic small short i is a letter of its own
    0x044A: 0x044C,  # Cyrillic small hard sign
}


def find_file(ucd_dir, name):
    for sub in ("", "auxiliary", "extracted"):
        path = os.path.join(ucd_dir, sub, name)
        if os.path.isfile(path):
            return path
    sys.exit(f"{name} not found under {ucd_dir} (install the unicode-data package)")


def read_unicode_data(path):
    """Returns {code point: (decomposition field, simple lower-case field)}."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 15:
                continue
            entries[int(fields[0], 16)] = (fields[5].strip(), fields[13].strip())
    return entries


def read_ages(path):
    """Returns a list of (first, last, (major, minor))."""
    ranges = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            cps, age = (part.strip() for part in line.split(";"))
            major, minor = (int(x) for x in age.split("."))
            first, _, last = cps.partition("..")
            ranges.append((int(first, 16), int(last or first, 16), (major, minor)))
    return ranges


def age_of(ranges, cp):
    for first, last, age in ranges:
        if first <= cp <= last:
            return age
    return None


def lower_pairs(data, ages):
    pairs = []
    for cp in range(LOWER_FIRST, LOWER_LAST + 1):
        if cp not in data or not data[cp][1]:
            continue
        if any(first <= cp <= last for first, last in EXCLUDED_RANGES):
            continue
        age = age_of(ages, cp)
        if age is None or age > MAX_AGE:
            continue
        small = int(data[cp][1], 16)
        if small > 0xFFFF:
            continue
        pairs.append((cp, small))
    return pairs


def first_of_decomposition(field):
    parts = [p for p in field.split() if not p.startswith("<")]
    return int(parts[0], 16) if parts else None


def base_chars(data):
    table = []
    for cp in range(BASE_CHARS_SIZE):
        base = cp
        seen = set()
        while base in data and base not in seen:
            seen.add(base)
            nxt = first_of_decomposition(data[base][0])
            if nxt is None:
                break
            base = nxt
        table.append(base)
    for cp, base in OVERRIDES.items():
        table[cp] = base
    return table


def format_rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + " ".join(items[i:i + per_line]))
    return "\n".join(lines)


def render(pairs, bases):
    pair_items = [f"{{0x{c:04X}, 0x{s:04X}}}," for c, s in pairs]
    base_items = [f"0x{b:04X}," for b in bases]
    return f"""// GENERATED by tools/gen_char_tables.py from the Unicode Character Database.
// Do not edit; change the script and run it again from the repository root.

#include "libDict/utils/char_utils.h"

namespace vocabrix {{

const LatinCapitalSmallPair SORTED_CHAR_MAP[SORTED_CHAR_MAP_SIZE] = {{
{format_rows(pair_items, 5)}
}};

const unsigned short CharUtils::BASE_CHARS[CharUtils::BASE_CHARS_SIZE] = {{
{format_rows(base_items, 8)}
}};

}}  // namespace vocabrix
"""


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--ucd", default="/usr/share/unicode")
    default_output = os.path.join(root, "libDict", "utils", "char_tables_generated.cpp")
    parser.add_argument("--output", default=default_output)
    args = parser.parse_args()

    data = read_unicode_data(find_file(args.ucd, "UnicodeData.txt"))
    ages = read_ages(find_file(args.ucd, "DerivedAge.txt"))
    pairs = lower_pairs(data, ages)
    if len(pairs) != EXPECTED_PAIR_COUNT:
        sys.exit(f"expected {EXPECTED_PAIR_COUNT} lower-case pairs, got {len(pairs)}")
    bases = base_chars(data)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(render(pairs, bases))
    print(f"wrote {args.output}: {len(pairs)} pairs, {len(bases)} base characters")


if __name__ == "__main__":
    main()
