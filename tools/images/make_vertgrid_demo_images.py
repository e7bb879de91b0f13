#!/usr/bin/env python3
"""Draws VertGridDemo's tool-bar pictures.

Writes demos/VertGridDemo/ToolBar.png: six 16 x 16
pictures side by side, 32-bit with alpha, in the order of the tool buttons'
image indexes: rows grouped under category headings, grouping by empty and
filled value (a hollow and a filled box), grouping by data type (three
shapes), sorting alphabetically (bars growing downwards beside an arrow),
moving a category down and moving it up. The drawing helpers are those of
make_images.py.
"""
import os

from make_images import circle, line, rect, render, write_png

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "demos", "VertGridDemo")

DARK = (0x30, 0x30, 0x30)
BLUE = (0x2B, 0x57, 0x97)
GREEN = (0x2E, 0x8B, 0x3E)


def hollow(x0, y0, x1, y1, w):
    return [line(x0, y0, x1, y0, w), line(x1, y0, x1, y1, w), line(x1, y1, x0, y1, w), line(x0, y1, x0, y0, w)]


PICTURES = [
    (BLUE, [rect(0.1, 0.1, 0.9, 0.26), rect(0.3, 0.34, 0.9, 0.42), rect(0.3, 0.5, 0.9, 0.58),
            rect(0.1, 0.66, 0.9, 0.82), rect(0.3, 0.88, 0.9, 0.96)]),  # by category
    (DARK, hollow(0.1, 0.15, 0.45, 0.5, 0.08) + [rect(0.55, 0.5, 0.9, 0.85)]),  # empty / not empty
    (GREEN, [circle(0.27, 0.3, 0.17), rect(0.56, 0.13, 0.9, 0.47),
             [(0.5, 0.55), (0.82, 0.92), (0.18, 0.92)]]),  # data type
    (DARK, [rect(0.1, 0.12, 0.34, 0.22), rect(0.1, 0.38, 0.46, 0.48), rect(0.1, 0.64, 0.58, 0.74),
            rect(0.1, 0.86, 0.7, 0.96), line(0.8, 0.08, 0.8, 0.7, 0.1),
            [(0.66, 0.66), (0.94, 0.66), (0.8, 0.92)]]),  # sort alphabetically
    (BLUE, [rect(0.38, 0.08, 0.62, 0.56), [(0.14, 0.5), (0.86, 0.5), (0.5, 0.92)]]),  # move down
    (BLUE, [rect(0.38, 0.44, 0.62, 0.92), [(0.14, 0.5), (0.86, 0.5), (0.5, 0.08)]]),  # move up
]

SIZE = 16


def main():
    os.makedirs(OUT, exist_ok=True)
    strip = [bytearray() for _ in range(SIZE)]
    for colour, polys in PICTURES:
        picture = render(polys, SIZE, colour, 1.0)
        for y in range(SIZE):
            strip[y] += picture[y]
    write_png(os.path.join(OUT, "ToolBar.png"), SIZE * len(PICTURES), SIZE, strip)


if __name__ == "__main__":
    main()
