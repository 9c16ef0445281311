#!/usr/bin/env python3
"""Draws the demo's two cursors and writes button.cur and arrow.cur beside
this script (run from any directory; standard library only).

Both are 32 x 32, 32 bits per pixel with straight alpha, hot spot (0, 0):
"button" is a white pointing hand with a black outline whose index finger
points at the top-left corner; "arrow" is a blue arrow with a white rim
pointing the same way. Shapes are signed distance fields in a frame turned by
45 degrees (v runs from the tip along the shape's axis, u across it) and are
sampled 4 x 4 times per pixel, which gives the soft alpha edges.
"""
import math
import os
import struct

SIZE = 32
SUB = 4  # samples per pixel along each axis
TURN = math.radians(45)


def to_frame(x, y, origin):
    """Screen point -> (u, v): v from the tip down-right, u across."""
    x, y = x - origin, y - origin
    c, s = math.cos(TURN), math.sin(TURN)
    return x * c - y * s, x * s + y * c


def capsule(u, v, u0, v0, u1, v1, r):
    du, dv = u1 - u0, v1 - v0
    t = max(0.0, min(1.0, ((u - u0) * du + (v - v0) * dv) / (du * du + dv * dv)))
    return math.hypot(u - u0 - t * du, v - v0 - t * dv) - r


def box(u, v, u0, v0, u1, v1, r):
    """Rounded box from (u0, v0) to (u1, v1), corner radius r."""
    cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
    hu, hv = (u1 - u0) / 2 - r, (v1 - v0) / 2 - r
    qu, qv = abs(u - cu) - hu, abs(v - cv) - hv
    return math.hypot(max(qu, 0.0), max(qv, 0.0)) + min(max(qu, qv), 0.0) - r


def triangle(u, v, half_width, length):
    """Isosceles triangle, apex at (0, 0), base at v = length."""
    # Distance to the two sides and the base; negative inside.
    n = math.hypot(length, half_width)
    side = (abs(u) * length - v * half_width) / n
    return max(side, v - length)


def hand(x, y):
    """(distance, colour) of the pointing hand at a screen point."""
    u, v = to_frame(x, y, 0.9)
    finger = capsule(u, v, 0.0, 2.6, 0.0, 14.0, 2.6)
    palm = box(u, v, -3.2, 11.5, 11.0, 27.5, 3.0)
    knuckles = min(capsule(u, v, 4.2, 13.0, 4.2, 15.0, 2.3),
                   capsule(u, v, 7.4, 13.6, 7.4, 15.0, 2.3),
                   capsule(u, v, 10.2, 14.6, 10.2, 15.5, 2.0))
    thumb = capsule(u, v, -3.0, 22.0, -6.2, 17.2, 2.7)
    cuff = box(u, v, -3.6, 27.2, 11.4, 31.5, 0.8)
    d = min(finger, palm, knuckles, thumb, cuff)
    if d > 0:
        return d, None
    if d > -1.3:
        return d, (0, 0, 0)
    # Creases between the curled fingers, the thumb and the cuff.
    creases = min(capsule(u, v, 5.8, 13.8, 5.8, 17.0, 0.4),
                  capsule(u, v, 8.9, 14.6, 8.9, 17.0, 0.4),
                  capsule(u, v, -3.6, 27.4, 11.4, 27.4, 0.55))
    if creases < 0:
        return d, (40, 40, 40)
    shade = int(255 - max(0.0, v - 20.0) * 3)  # a little darker towards the wrist
    return d, (shade, shade, shade)


def arrow(x, y):
    """(distance, colour) of the blue arrow at a screen point."""
    u, v = to_frame(x, y, 0.9)
    head = triangle(u, v, 9.5, 14.5)
    shaft = box(u, v, -3.2, 12.0, 3.2, 30.0, 1.2)
    d = min(head, shaft)
    if d > 0.9:
        return d, None
    if d > 0:
        return d, (10, 30, 70)  # thin dark rim: visible on light backgrounds
    if d > -1.6:
        return d, (255, 255, 255)
    t = max(0.0, min(1.0, v / 30.0))
    return d, (int(90 - 70 * t), int(170 - 110 * t), int(255 - 60 * t))


def render(shape):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits, acc = 0, [0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    _, colour = shape(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                    if colour:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if hits:
                row.append(tuple(a // hits for a in acc) + (hits * 255 // (SUB * SUB),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def cur_file(rows, hot_x=0, hot_y=0):
    """A .cur file with one 32-bit image (XOR bitmap with alpha, AND mask)."""
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(struct.pack("BBBB", b, g, r, a)
                   for row in reversed(rows) for (r, g, b, a) in row)
    mask = b""
    for row in reversed(rows):
        bits = 0
        for (_, _, _, a) in row:
            bits = (bits << 1) | (1 if a == 0 else 0)
        mask += struct.pack(">I", bits)  # 32 pixels: one 4-byte row, no padding
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shape in (("button", hand), ("arrow", arrow)):
        with open(os.path.join(here, name + ".cur"), "wb") as f:
            f.write(cur_file(render(shape)))


if __name__ == "__main__":
    main()
