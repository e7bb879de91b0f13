#!/usr/bin/env python3
"""Draws the data grid's row indicators and sort markers.

Writes to resources/BITMAP/ device-independent bitmaps (BMP files):
- 6 x 11, 1 bit a pixel, black on a white ground (white is transparent):
  DBGARROWVX (a triangle pointing right: the current row), DBEDITVX (an
  I-beam: the row being edited), DBINSERTVX (a star: the row being
  inserted), DBMULTIDOTVX (a dot: a selected row), DBMULTIARROWVX (an
  outlined triangle: the current row when it is selected).
- 6 x 11, 4 bits: DBGARROWVXW, the white triangle on teal (teal is
  transparent), from which the grid builds its in-place search indicator.
- 10 x 9, 4 bits: DBSMDOWNVX and DBSMUPVX (a triangle outlined in grey and
  white, pointing down and up), DBSMDOWNVX_1 and DBSMUPVX_1 (the same in
  grey and silver), all on fuchsia (transparent); DROPDOWNVX (a black
  filled triangle pointing down on white, which is transparent).
- 10 x 10, 4 bits, on fuchsia (transparent): the themed edit and insert
  marks, DBEDITVX10 (a slanted pencil) and DBINSERTVX10 (an eight-armed
  star) in dark grey, DBEDITVX10_L and DBINSERTVX10_L the same in white for
  dark styles.
- 10 x 10, 4 bits, on fuchsia (transparent): DBFILTERVX, the filter glyph
  (a funnel outlined in black and filled in grey) that the data grid's
  small image list keeps as its picture 17.
Only the standard library is used.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "BITMAP")

# The 16 colours of 4-bit bitmaps, in the usual order.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
    (0, 255, 255), (255, 255, 255),
]
BLACK, TEAL, SILVER, GREY, FUCHSIA, WHITE = 0, 6, 7, 8, 13, 15


def bmp(width, height, bits, palette, pixels):
    """A BMP file of palette indexes pixels[y][x] (top row first)."""
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in reversed(range(height)):
        acc, nbits, row = 0, 0, bytearray()
        for x in range(width):
            acc = (acc << bits) | pixels[y][x]
            nbits += bits
            if nbits == 8:
                row.append(acc)
                acc, nbits = 0, 0
        if nbits:
            row.append(acc << (8 - nbits))
        row.extend(b"\0" * (stride - len(row)))
        rows.append(bytes(row))
    data = b"".join(rows)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(pal)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, len(palette), 0)
    return head + info + pal + data


def grid(width, height, fill):
    return [[fill] * width for _ in range(height)]


def right_triangle():
    """Cells of the indicator triangle: rows 1..9, widest (5) at row 5."""
    return {(x, y) for y in range(1, 10) for x in range(1, 6 - abs(y - 5))}


def outline(cells):
    return {(x, y) for (x, y) in cells
            if any((x + dx, y + dy) not in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}


def indicator(cells, ink, ground, bits):
    g = grid(6, 11, ground)
    for x, y in cells:
        g[y][x] = ink
    return g


def i_beam():
    cells = {(x, y) for y in (1, 9) for x in range(0, 5)}
    cells |= {(2, y) for y in range(2, 9)}
    return cells


def star():
    cells = {(2, y) for y in range(3, 8)} | {(x, 5) for x in range(0, 5)}
    cells |= {(0, 3), (1, 4), (3, 6), (4, 7), (4, 3), (3, 4), (1, 6), (0, 7)}
    return cells


def dot():
    return {(x, y) for y in range(4, 7) for x in range(1, 4)} | {(2, 3), (2, 7), (0, 5), (4, 5)}


def sort_marker(up, dark, light):
    """A triangle of rows 2..6 outlined: the lit edge light, the others dark."""
    g = grid(10, 9, FUCHSIA)
    rows = [(r, r + 1, 8 - r) for r in range(0, 5)]  # (index, first column, last column)
    for i, first, last in rows:
        y = (6 - i) if up else (2 + i)
        if i == 0:
            # The wide edge: dark pointing down (it faces the light), light pointing up.
            for x in range(first, last + 1):
                g[y][x] = light if up else dark
        else:
            g[y][first] = dark
            g[y][last] = light
    return g


def dropdown():
    g = grid(10, 9, WHITE)
    for i in range(4):
        for x in range(1 + i + 1, 9 - i - 1 + 1):
            g[3 + i][x] = BLACK
    return g


def pencil():
    """A pencil from the top right to its tip at the bottom left."""
    cells = set()
    for i in range(7):
        x, y = 7 - i, 1 + i
        cells |= {(x, y), (x + 1, y), (x + 1, y + 1)}
    cells |= {(1, 8), (2, 8), (1, 7)}
    return cells


def small_star():
    cells = {(4, y) for y in range(1, 9)} | {(x, 4) for x in range(0, 9)}
    cells |= {(1 + i, 1 + i) for i in range(7)} | {(7 - i, 1 + i) for i in range(7)}
    return cells


def small_mark(cells, ink):
    g = grid(10, 10, FUCHSIA)
    for x, y in cells:
        g[y][x] = ink
    return g


def funnel():
    """A funnel: a rim of rows 1..3 narrowing to a stem of rows 4..8."""
    g = grid(10, 10, FUCHSIA)
    for y, (first, last) in enumerate([(1, 8), (2, 7), (3, 6)], start=1):
        for x in range(first, last + 1):
            inside = y > 1 and first < x < last
            g[y][x] = GREY if inside else BLACK
    for y in range(4, 9):
        for x in (4, 5):
            g[y][x] = BLACK
    return g


def main():
    os.makedirs(OUT, exist_ok=True)
    mono = [(0, 0, 0), (255, 255, 255)]
    files = {
        "DBGARROWVX": bmp(6, 11, 1, mono, indicator(right_triangle(), 0, 1, 1)),
        "DBEDITVX": bmp(6, 11, 1, mono, indicator(i_beam(), 0, 1, 1)),
        "DBINSERTVX": bmp(6, 11, 1, mono, indicator(star(), 0, 1, 1)),
        "DBMULTIDOTVX": bmp(6, 11, 1, mono, indicator(dot(), 0, 1, 1)),
        "DBMULTIARROWVX": bmp(6, 11, 1, mono, indicator(outline(right_triangle()), 0, 1, 1)),
        "DBGARROWVXW": bmp(6, 11, 4, PALETTE16, indicator(right_triangle(), WHITE, TEAL, 4)),
        "DBSMDOWNVX": bmp(10, 9, 4, PALETTE16, sort_marker(False, GREY, WHITE)),
        "DBSMUPVX": bmp(10, 9, 4, PALETTE16, sort_marker(True, GREY, WHITE)),
        "DROPDOWNVX": bmp(10, 9, 4, PALETTE16, dropdown()),
        "DBSMDOWNVX_1": bmp(10, 9, 4, PALETTE16, sort_marker(False, GREY, SILVER)),
        "DBSMUPVX_1": bmp(10, 9, 4, PALETTE16, sort_marker(True, GREY, SILVER)),
        "DBEDITVX10": bmp(10, 10, 4, PALETTE16, small_mark(pencil(), GREY)),
        "DBINSERTVX10": bmp(10, 10, 4, PALETTE16, small_mark(small_star(), GREY)),
        "DBEDITVX10_L": bmp(10, 10, 4, PALETTE16, small_mark(pencil(), WHITE)),
        "DBINSERTVX10_L": bmp(10, 10, 4, PALETTE16, small_mark(small_star(), WHITE)),
        "DBFILTERVX": bmp(10, 10, 4, PALETTE16, funnel()),
    }
    for name, data in files.items():
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
