#!/usr/bin/env python3
"""Draws the pictures of the page preview window.

Writes:
- resources/VXIMAGES/PREVIEWTOOLBAR.png: the tool-bar pictures, 32 x 32 side
  by side with smooth edges in the alpha channel, in image-list order:
  print, page, printer setup, scale, previous page, next page, pages, stop,
  close (the window's buttons use 0, 2, 3, 4, 5, 7 and 8).
- resources/CURSOR/MAGNIFIERVX.cur: the zoom cursor, a magnifying glass whose
  hot spot is the centre of the lens.
- resources/CURSOR/HANDVX.cur: the drag cursor, an open hand, hot spot in the palm.
The cursors are 32 x 32, 32 bits with an AND mask, white with a black rim.
The shapes are polygons in a unit square as in make_images.py; only the
standard library is used.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import BLUE, DARK, GREEN, OUT, RED, arc, circle, line, rect, render, write_png  # noqa: E402

CURSORS = os.path.join(os.path.dirname(OUT), "CURSOR")
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)
PAPER = (0xF4, 0xF4, 0xF4)


def outline(x0, y0, x1, y1, w):
    return [rect(x0, y0, x1, y0 + w), rect(x0, y1 - w, x1, y1), rect(x0, y0, x0 + w, y1), rect(x1 - w, y0, x1, y1)]


def page(x0, y0, x1, y1):
    """A sheet with text lines: (paper, rim and lines) layers."""
    lines = [rect(x0 + 0.08, y0 + 0.1 + i * 0.1, x1 - 0.08, y0 + 0.14 + i * 0.1)
             for i in range(int((y1 - y0 - 0.12) / 0.1))]
    return [(PAPER, [rect(x0, y0, x1, y1)]), (DARK, outline(x0, y0, x1, y1, 0.05) + lines)]


# Each picture: layers of (colour, polygons), drawn in order.
PICTURES = [
    [(DARK, outline(0.08, 0.42, 0.92, 0.76, 0.07)), (PAPER, [rect(0.26, 0.12, 0.74, 0.42)]),
     (DARK, outline(0.26, 0.12, 0.74, 0.42, 0.05) + [rect(0.24, 0.64, 0.76, 0.9)]),
     (PAPER, [rect(0.3, 0.68, 0.7, 0.86)]), (GREEN, [circle(0.8, 0.52, 0.04)])],  # print
    page(0.2, 0.08, 0.8, 0.92),  # page
    [(DARK, outline(0.06, 0.4, 0.74, 0.7, 0.07)), (PAPER, [rect(0.2, 0.14, 0.6, 0.4)]),
     (DARK, outline(0.2, 0.14, 0.6, 0.4, 0.05)),
     (BLUE, [arc(0.74, 0.74, 0.13, 0.09, 0, 360), rect(0.71, 0.52, 0.77, 0.58), rect(0.71, 0.9, 0.77, 0.96),
             rect(0.52, 0.71, 0.58, 0.77), rect(0.9, 0.71, 0.96, 0.77)])],  # printer setup
    [(PAPER, [circle(0.42, 0.42, 0.26)]), (DARK, [arc(0.42, 0.42, 0.26, 0.08, 0, 360)]),
     (BLUE, [line(0.6, 0.6, 0.88, 0.88, 0.13)])],  # scale
    [(BLUE, [[(0.68, 0.16), (0.68, 0.84), (0.22, 0.5)]])],  # previous page
    [(BLUE, [[(0.32, 0.16), (0.32, 0.84), (0.78, 0.5)]])],  # next page
    page(0.3, 0.06, 0.86, 0.72) + page(0.14, 0.28, 0.7, 0.94),  # pages
    [(RED, [[(0.34, 0.1), (0.66, 0.1), (0.9, 0.34), (0.9, 0.66), (0.66, 0.9), (0.34, 0.9), (0.1, 0.66),
             (0.1, 0.34)]]), (WHITE, [rect(0.26, 0.44, 0.74, 0.56)])],  # stop
    [(DARK, [line(0.24, 0.24, 0.76, 0.76, 0.14), line(0.76, 0.24, 0.24, 0.76, 0.14)])],  # close
]

MAGNIFIER = ((12, 12), [
    (BLACK, [circle(0.375, 0.375, 0.3), line(0.56, 0.56, 0.9, 0.9, 0.2)]),
    (WHITE, [circle(0.375, 0.375, 0.23), line(0.6, 0.6, 0.86, 0.86, 0.1)]),
    (BLACK, [rect(0.25, 0.35, 0.5, 0.4), rect(0.35, 0.25, 0.4, 0.5)]),
])

HAND = ((16, 16), [
    (BLACK, [rect(0.22, 0.38, 0.8, 0.8), line(0.3, 0.46, 0.3, 0.16, 0.15), line(0.44, 0.4, 0.44, 0.06, 0.15),
             line(0.58, 0.4, 0.58, 0.08, 0.15), line(0.72, 0.46, 0.72, 0.18, 0.15),
             line(0.26, 0.62, 0.08, 0.42, 0.15), [(0.26, 0.8), (0.76, 0.8), (0.7, 0.96), (0.32, 0.96)]]),
    (WHITE, [rect(0.27, 0.42, 0.75, 0.76), line(0.3, 0.46, 0.3, 0.18, 0.07), line(0.44, 0.4, 0.44, 0.09, 0.07),
             line(0.58, 0.4, 0.58, 0.11, 0.07), line(0.72, 0.46, 0.72, 0.21, 0.07),
             line(0.26, 0.6, 0.1, 0.43, 0.07), [(0.3, 0.76), (0.72, 0.76), (0.67, 0.92), (0.35, 0.92)]]),
])


def compose(layers, size):
    """Draws the layers over each other ("over" with straight alpha)."""
    out = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for colour, polys in layers:
        picture = render(polys, size, colour, 1.0)
        for y in range(size):
            for x in range(size):
                r, g, b, a = picture[y][4 * x:4 * x + 4]
                if not a:
                    continue
                R, G, B, A = out[y][x]
                fa, ba = a / 255, A / 255
                na = fa + ba * (1 - fa)
                mix = [round((c * fa + d * ba * (1 - fa)) / na) for c, d in zip((r, g, b), (R, G, B))]
                out[y][x] = (*mix, round(na * 255))
    return out


def write_cursor(path, hot, layers, size=32):
    pixels = compose(layers, size)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):  # bottom-up
        bits = 0
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixels[y][x]
            a = 255 if a >= 128 else 0  # hard edges: a cursor is not blended
            xor += bytes((b, g, r, a)) if a else bytes(4)
            bits = (bits << 1) | (0 if a else 1)
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        mask += row + bytes((-len(row)) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1) + entry + image)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(CURSORS, exist_ok=True)
    strip = [bytearray() for _ in range(32)]
    for layers in PICTURES:
        picture = compose(layers, 32)
        for y in range(32):
            strip[y] += b"".join(bytes(p) for p in picture[y])
    write_png(os.path.join(OUT, "PREVIEWTOOLBAR.png"), 32 * len(PICTURES), 32, strip)
    write_cursor(os.path.join(CURSORS, "MAGNIFIERVX.cur"), *MAGNIFIER)
    write_cursor(os.path.join(CURSORS, "HANDVX.cur"), *HAND)


if __name__ == "__main__":
    main()
