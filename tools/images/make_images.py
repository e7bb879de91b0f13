#!/usr/bin/env python3
"""Draws the library's navigator and search-panel pictures.

Writes one PNG strip per image list to resources/VXIMAGES/: the fifteen
pictures side by side at 12, 16 and 24 pixels, normal and disabled
(IMLIST12_12.png, IMLIST12_12_DIS.png, ...). Each picture is a set of
polygons in a unit square, filled with 4 x 4 samples per pixel so that the
edges are smooth at every size. Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "resources", "VXIMAGES")

BLUE = (0x2B, 0x57, 0x97)
GREEN = (0x2E, 0x8B, 0x3E)
RED = (0xC0, 0x39, 0x2B)
DARK = (0x40, 0x40, 0x40)
DISABLED = (0x9A, 0x9A, 0x9A)


def line(x0, y0, x1, y1, w):
    """A thick segment as a quadrilateral."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    return [(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)]


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def arc(cx, cy, r, w, a0, a1, steps=24):
    """A ring segment from angle a0 to a1 (degrees, clockwise on screen)."""
    outer, inner = [], []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    return outer + inner[::-1]


def circle(cx, cy, r, steps=24):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


# The fifteen pictures in image-list order: (colour, polygons).
PICTURES = [
    (BLUE, [rect(0.18, 0.2, 0.3, 0.8), [(0.8, 0.2), (0.8, 0.8), (0.36, 0.5)]]),  # first
    (BLUE, [[(0.7, 0.2), (0.7, 0.8), (0.26, 0.5)]]),  # prior
    (BLUE, [[(0.3, 0.2), (0.3, 0.8), (0.74, 0.5)]]),  # next
    (BLUE, [[(0.2, 0.2), (0.2, 0.8), (0.64, 0.5)], rect(0.7, 0.2, 0.82, 0.8)]),  # last
    (GREEN, [rect(0.42, 0.16, 0.58, 0.84), rect(0.16, 0.42, 0.84, 0.58)]),  # insert
    (RED, [rect(0.16, 0.42, 0.84, 0.58)]),  # delete
    (BLUE, [line(0.24, 0.76, 0.72, 0.28, 0.16), [(0.16, 0.84), (0.2, 0.66), (0.34, 0.8)],
            line(0.7, 0.3, 0.8, 0.2, 0.2)]),  # edit
    (GREEN, [line(0.18, 0.52, 0.42, 0.76, 0.16), line(0.36, 0.76, 0.84, 0.26, 0.16)]),  # post
    (RED, [line(0.22, 0.22, 0.78, 0.78, 0.16), line(0.78, 0.22, 0.22, 0.78, 0.16)]),  # cancel
    (BLUE, [arc(0.5, 0.52, 0.28, 0.14, -40, 250), [(0.62, 0.1), (0.86, 0.34), (0.56, 0.42)]]),  # refresh
    (DARK, [line(0.28, 0.28, 0.72, 0.72, 0.12), line(0.72, 0.28, 0.28, 0.72, 0.12)]),  # search: cancel
    (DARK, [[(0.22, 0.34), (0.78, 0.34), (0.5, 0.7)]]),  # search: find next
    (DARK, [[(0.22, 0.66), (0.78, 0.66), (0.5, 0.3)]]),  # search: find prior
    (DARK, [rect(0.2, 0.24, 0.8, 0.34), rect(0.2, 0.45, 0.8, 0.55), rect(0.2, 0.66, 0.8, 0.76)]),  # menu
    (DARK, [[(0.16, 0.2), (0.84, 0.2), (0.58, 0.5), (0.58, 0.84), (0.42, 0.74), (0.42, 0.5)]]),  # filter
]


def inside(poly, x, y):
    result = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def render(polys, size, colour, alpha_scale):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / size
                    y = (py + (sy + 0.5) / 4) / size
                    if any(inside(p, x, y) for p in polys):
                        hits += 1
            alpha = round(255 * hits / 16 * alpha_scale)
            row += bytes(colour) + bytes([alpha]) if alpha else bytes(4)
        rows.append(row)
    return rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in (12, 16, 24):
        for disabled in (False, True):
            strip = [bytearray() for _ in range(size)]
            for colour, polys in PICTURES:
                picture = render(polys, size, DISABLED if disabled else colour, 0.7 if disabled else 1.0)
                for y in range(size):
                    strip[y] += picture[y]
            name = f"IMLIST{size}_{size}{'_DIS' if disabled else ''}.png"
            write_png(os.path.join(OUT, name), size * len(PICTURES), size, strip)


if __name__ == "__main__":
    main()
