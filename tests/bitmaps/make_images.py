#!/usr/bin/env python3
"""Writes the bitmap fixtures of the bitmap tests (run from any directory).

Both images hold the same 5 x 3 pattern, top row first below: red (R) at the
top-left corner and in four other places, black (K) elsewhere too, so that a
mask of the corner colour can be told from a mask of black.
"""
import os
import struct

COLORS = {
    "R": (255, 0, 0), "G": (0, 255, 0), "B": (0, 0, 255), "W": (255, 255, 255),
    "K": (0, 0, 0), "Y": (255, 255, 0), "D": (64, 64, 64),
}
PATTERN = ["RGRBW", "KRYRG", "BWRDR"]
PALETTE = list(COLORS)


def bmp(bits):
    width, height = len(PATTERN[0]), len(PATTERN)
    stride = (width * bits // 8 + 3) & ~3
    rows = b""
    for line in reversed(PATTERN):  # bottom row first
        if bits == 24:
            row = b"".join(bytes(reversed(COLORS[c])) for c in line)
        else:
            row = bytes(PALETTE.index(c) for c in line)
        rows += row + b"\0" * (stride - len(row))
    table = b""
    if bits == 8:
        table = b"".join(bytes(reversed(COLORS[c])) + b"\0" for c in PALETTE)
    offset = 54 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), 0, 0,
                       len(PALETTE) if bits == 8 else 0, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return head + info + table + rows


here = os.path.dirname(os.path.abspath(__file__))
for name, bits in (("red_corner.bmp", 24), ("red_corner8.bmp", 8)):
    with open(os.path.join(here, name), "wb") as f:
        f.write(bmp(bits))
