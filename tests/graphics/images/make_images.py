#!/usr/bin/env python3
"""Writes the cursor and icon files that the graphics tests load.

probe.cur  32x32, 32 bits per pixel, hot spot (3, 7)
probe.ico  48x48, 32 bits per pixel
mono.cur   32x32, monochrome (no colour bitmap), hot spot (4, 5)

Run from this directory: python3 make_images.py
"""
import struct


def dib(width, height, bits, pixels, mask_rows):
    """BITMAPINFOHEADER (height doubled for XOR + AND), palette, XOR, AND."""
    palette = b"" if bits == 32 else struct.pack("<II", 0x000000, 0xFFFFFF)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0,
                         0 if bits == 32 else 2, 0)
    return header + palette + pixels + b"".join(mask_rows)


def mask(width, height):
    stride = ((width + 31) // 32) * 4
    return [bytes(stride) for _ in range(height)]  # all opaque


def colour_pixels(width, height):
    rows = []
    for y in range(height):  # bottom-up
        for x in range(width):
            b, g, r = (0xC0, 0x40, 0x10) if (x + y) % 2 else (0x20, 0x80, 0xF0)
            rows.append(struct.pack("<BBBB", b, g, r, 0xFF))
    return b"".join(rows)


def mono_pixels(width, height):
    stride = ((width + 31) // 32) * 4
    return b"".join(bytes([0xAA if y % 2 else 0x55]) * stride for y in range(height))


def write(path, kind, width, height, bits, pixels, hot=(0, 0)):
    image = dib(width, height, bits, pixels, mask(width, height))
    if kind == 2:  # cursor: planes and bit count fields hold the hot spot
        f1, f2 = hot
    else:
        f1, f2 = 1, bits
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, f1, f2, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


write("probe.cur", 2, 32, 32, 32, colour_pixels(32, 32), hot=(3, 7))
write("probe.ico", 1, 48, 48, 32, colour_pixels(48, 48))
write("mono.cur", 2, 32, 32, 1, mono_pixels(32, 32), hot=(4, 5))
