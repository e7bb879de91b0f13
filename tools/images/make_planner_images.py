#!/usr/bin/env python3
"""Draws the planner's image list.

Writes resources/VXIMAGES/PLANNERIMLIST.png: seven 16 x 16 pictures side by
side, 32-bit with alpha. Pictures 0 to 3 mark a span that goes on beyond its
box: before it and after it in horizontal time (at the left and the right
edge), before it and after it in vertical time (at the top and the bottom).
Then a bell (reminder), two turning arrows (recurrence) and a padlock
(read-only). The drawing helpers are those of make_images.py.
"""
import os

from make_images import OUT, arc, circle, line, rect, render, write_png

DARK = (0x30, 0x30, 0x30)
BLUE = (0x2B, 0x57, 0x97)
AMBER = (0xB8, 0x7A, 0x0B)
GREY = (0x55, 0x5A, 0x60)

# A chevron pair pointing left, at the left edge.
LEFT = [[(0.08, 0.5), (0.42, 0.16), (0.42, 0.36), (0.28, 0.5), (0.42, 0.64), (0.42, 0.84)],
        [(0.4, 0.5), (0.74, 0.16), (0.74, 0.36), (0.6, 0.5), (0.74, 0.64), (0.74, 0.84)]]


def mirror_x(polys):
    return [[(1 - x, y) for x, y in p] for p in polys]


def transpose(polys):
    return [[(y, x) for x, y in p] for p in polys]


PICTURES = [
    (DARK, LEFT),  # earlier, horizontal time
    (DARK, mirror_x(LEFT)),  # later, horizontal time
    (DARK, transpose(LEFT)),  # earlier, vertical time
    (DARK, transpose(mirror_x(LEFT))),  # later, vertical time
    (AMBER, [[(0.2, 0.72), (0.28, 0.62), (0.3, 0.4), (0.4, 0.24), (0.5, 0.2), (0.6, 0.24), (0.7, 0.4),
              (0.72, 0.62), (0.8, 0.72)],
             rect(0.16, 0.72, 0.84, 0.8), circle(0.5, 0.86, 0.08), circle(0.5, 0.16, 0.06)]),  # reminder
    (BLUE, [arc(0.5, 0.5, 0.3, 0.12, 200, 340), [(0.8, 0.26), (0.9, 0.52), (0.66, 0.5)],
            arc(0.5, 0.5, 0.3, 0.12, 20, 160), [(0.2, 0.74), (0.1, 0.48), (0.34, 0.5)]]),  # recurrence
    (GREY, [rect(0.22, 0.46, 0.78, 0.88), arc(0.5, 0.46, 0.2, 0.1, 180, 360),
            line(0.3, 0.46, 0.3, 0.4, 0.1), line(0.7, 0.46, 0.7, 0.4, 0.1)]),  # read-only
]

SIZE = 16


def main():
    os.makedirs(OUT, exist_ok=True)
    strip = [bytearray() for _ in range(SIZE)]
    for colour, polys in PICTURES:
        picture = render(polys, SIZE, colour, 1.0)
        for y in range(SIZE):
            strip[y] += picture[y]
    write_png(os.path.join(OUT, "PLANNERIMLIST.png"), SIZE * len(PICTURES), SIZE, strip)


if __name__ == "__main__":
    main()
