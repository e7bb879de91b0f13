#!/usr/bin/env python3
"""Draws the button glyphs of the popup editors.

Writes to resources/VXIMAGES/:
- MEMOEDITOK.png and MEMOEDITCANCEL.png: the memo editor's OK and Cancel
  glyphs, 16 x 16, opaque on a magenta ground. Speed buttons take the
  bottom-left pixel as the transparent colour, so the edges are hard (no
  blending with the ground).
- RICHEDITTOOLBAR.png: the rich editor's tool-bar pictures, 16 x 16 side by
  side with smooth edges in the alpha channel, in this order: open, save,
  print, cut, copy, paste, undo, bold, italic, underline, align left,
  centre, align right, bullets, font.
The shapes come from make_images.py; only the standard library is used.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import BLUE, DARK, GREEN, OUT, RED, arc, circle, inside, line, rect, render, write_png  # noqa: E402

KEY = (0xFF, 0x00, 0xFF)
WHITE = (0xFF, 0xFF, 0xFF)
YELLOW = (0xD8, 0xA0, 0x20)

OK = (GREEN, [line(0.18, 0.52, 0.42, 0.76, 0.16), line(0.36, 0.76, 0.84, 0.26, 0.16)])
CANCEL = (RED, [line(0.22, 0.22, 0.78, 0.78, 0.16), line(0.78, 0.22, 0.22, 0.78, 0.16)])


def outline(x0, y0, x1, y1, w):
    return [rect(x0, y0, x1, y0 + w), rect(x0, y1 - w, x1, y1), rect(x0, y0, x0 + w, y1), rect(x1 - w, y0, x1, y1)]


def bars(widths, align):
    """Text lines of an alignment picture: each width placed left, centred or right."""
    polys = []
    for i, w in enumerate(widths):
        y = 0.2 + i * 0.16
        x0 = {"left": 0.14, "center": 0.5 - w / 2, "right": 0.86 - w}[align]
        polys.append(rect(x0, y, x0 + w, y + 0.09))
    return polys


# Letters drawn as strokes.
LETTER_B = [rect(0.3, 0.18, 0.44, 0.82), rect(0.3, 0.18, 0.62, 0.3), rect(0.3, 0.45, 0.62, 0.56),
            rect(0.3, 0.7, 0.64, 0.82), rect(0.58, 0.22, 0.7, 0.5), rect(0.6, 0.5, 0.74, 0.78)]
LETTER_I = [line(0.56, 0.18, 0.44, 0.82, 0.12), rect(0.38, 0.18, 0.7, 0.27), rect(0.3, 0.73, 0.62, 0.82)]
LETTER_U = [rect(0.28, 0.14, 0.38, 0.64), rect(0.62, 0.14, 0.72, 0.64), rect(0.28, 0.56, 0.72, 0.66),
            rect(0.22, 0.78, 0.78, 0.86)]
LETTER_A = [line(0.26, 0.84, 0.5, 0.16, 0.12), line(0.5, 0.16, 0.74, 0.84, 0.12), rect(0.36, 0.56, 0.64, 0.65)]

TOOLBAR = [
    (YELLOW, [[(0.1, 0.3), (0.4, 0.3), (0.46, 0.38), (0.9, 0.38), (0.9, 0.82), (0.1, 0.82)]]),  # open
    (BLUE, outline(0.14, 0.14, 0.86, 0.86, 0.1) + [rect(0.3, 0.14, 0.7, 0.42), rect(0.3, 0.6, 0.7, 0.86)]),  # save
    (DARK, outline(0.1, 0.42, 0.9, 0.78, 0.08) + [rect(0.26, 0.14, 0.74, 0.42), rect(0.26, 0.66, 0.74, 0.88)]),  # print
    (DARK, [line(0.3, 0.14, 0.62, 0.6, 0.08), line(0.7, 0.14, 0.38, 0.6, 0.08), circle(0.3, 0.74, 0.12),
            circle(0.7, 0.74, 0.12)]),  # cut
    (BLUE, outline(0.12, 0.12, 0.6, 0.66, 0.08) + outline(0.4, 0.34, 0.88, 0.88, 0.08)),  # copy
    (YELLOW, outline(0.16, 0.2, 0.78, 0.88, 0.08) + [rect(0.34, 0.1, 0.6, 0.26), rect(0.5, 0.46, 0.9, 0.9)]),  # paste
    (BLUE, [arc(0.52, 0.56, 0.26, 0.12, 180, 400), [(0.1, 0.56), (0.42, 0.56), (0.26, 0.32)]]),  # undo
    (DARK, LETTER_B),  # bold
    (DARK, LETTER_I),  # italic
    (DARK, LETTER_U),  # underline
    (DARK, bars([0.72, 0.46, 0.72, 0.4], "left")),  # align left
    (DARK, bars([0.72, 0.46, 0.72, 0.4], "center")),  # centre
    (DARK, bars([0.72, 0.46, 0.72, 0.4], "right")),  # align right
    (DARK, [circle(0.2, 0.27, 0.07), circle(0.2, 0.5, 0.07), circle(0.2, 0.73, 0.07), rect(0.36, 0.23, 0.86, 0.31),
            rect(0.36, 0.46, 0.86, 0.54), rect(0.36, 0.69, 0.86, 0.77)]),  # bullets
    (RED, LETTER_A),  # font
]


def glyph(colour, polys, size=16):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            row += bytes(colour if any(inside(p, x, y) for p in polys) else KEY)
        rows.append(row)
    return rows


def write_rgb_png(path, width, height, rows):
    # make_images writes RGBA; an opaque glyph carries alpha 255 everywhere.
    write_png(path, width, height, [bytearray(b for i in range(0, len(r), 3) for b in r[i:i + 3] + b"\xff")
                                    for r in rows])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colour, polys) in (("MEMOEDITOK", OK), ("MEMOEDITCANCEL", CANCEL)):
        write_rgb_png(os.path.join(OUT, name + ".png"), 16, 16, glyph(colour, polys))
    strip = [bytearray() for _ in range(16)]
    for colour, polys in TOOLBAR:
        picture = render(polys, 16, colour, 1.0)
        for y in range(16):
            strip[y] += picture[y]
    write_png(os.path.join(OUT, "RICHEDITTOOLBAR.png"), 16 * len(TOOLBAR), 16, strip)


if __name__ == "__main__":
    main()
