#!/usr/bin/env python3
"""Draws the pictures of a designed grid's design panel.

Writes to design/resources/:
- BITMAP/NEWCOMP.bmp: the 24 x 24 picture of a component class that has no
  palette bitmap of its own (a box of three parts), drawn like the palette
  bitmaps of make_palette_bitmaps.py.
- ICON/SELECT_BALL.ico: the 32 x 32 selection corner, a navy ball with a
  light spot, 32 bits a pixel with an AND mask; outside the ball is
  transparent.
"""
import math
import os
import struct

from make_dbgrid_images import PALETTE16, bmp
from make_images import rect
from make_palette_bitmaps import BLACK, NAVY, RED, SILVER, TEAL, WHITE, YELLOW, frame, paint

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "design", "resources")

NEWCOMP = frame(0.1, 0.1, 0.9, 0.9, SILVER) + [
    (RED, [rect(0.2, 0.2, 0.46, 0.46)]),
    (TEAL, [rect(0.54, 0.2, 0.8, 0.46)]),
    (YELLOW, [rect(0.2, 0.54, 0.8, 0.8)]),
    (BLACK, [rect(0.2, 0.5, 0.8, 0.52)]),
]


def ball_pixel(x, y, size):
    """(b, g, r, a) of the ball at pixel (x, y)."""
    c = (size - 1) / 2
    d = math.hypot(x - c, y - c)
    if d > size / 2 - 1:
        return (0, 0, 0, 0)
    spot = math.hypot(x - c * 0.6, y - c * 0.6) / size
    light = max(0.0, 1.0 - spot * 2.2)
    return (int(128 + 127 * light), int(40 + 200 * light), int(20 + 200 * light), 255)


def icon_file(size=32):
    rows, mask = [], []
    stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):  # bottom-up
        row, m = bytearray(), bytearray(stride)
        for x in range(size):
            b, g, r, a = ball_pixel(x, y, size)
            row += bytes([b, g, r, a])
            if a == 0:
                m[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask.append(bytes(m))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(rows) + b"".join(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    os.makedirs(os.path.join(OUT, "BITMAP"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "ICON"), exist_ok=True)
    with open(os.path.join(OUT, "BITMAP", "NEWCOMP.bmp"), "wb") as f:
        f.write(bmp(24, 24, 4, PALETTE16, paint(NEWCOMP, 24)))
    with open(os.path.join(OUT, "ICON", "SELECT_BALL.ico"), "wb") as f:
        f.write(icon_file())


if __name__ == "__main__":
    main()
