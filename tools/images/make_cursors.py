#!/usr/bin/env python3
"""Draws the axis grids' selection cursors.

Writes to resources/CURSOR/ three monochrome 32 x 32 cursor files:
- DOWNCURVX.cur: a thick arrow pointing down, hot spot at its tip; the
  data grid shows it over the strip of a title that selects the column.
- RIGHTCURVX.cur and LEFTCURVX.cur: the same arrow pointing right and
  left, hot spot at the tip; shown where a click selects rows.
- DROPTOGARBAGEVX.cur: an arrow over a waste bin, hot spot at the arrow's
  tip; the pivot grid shows it while a field is dragged off its axis.
Black arrow with a white outline, the rest transparent. Only the standard
library is used.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "CURSOR")
SIZE = 32


def down_arrow():
    """Cells of the arrow pointing down: 'B' black, 'W' white, ' ' clear."""
    grid = [[" "] * SIZE for _ in range(SIZE)]
    cx = 15
    # Shaft: rows 4..13, columns cx-2..cx+2; head: rows 14..22 narrowing to the tip.
    for y in range(4, 14):
        for x in range(cx - 2, cx + 3):
            grid[y][x] = "B"
    for i, y in enumerate(range(14, 23)):
        half = 8 - i
        for x in range(cx - half, cx + half + 1):
            grid[y][x] = "B"
    outline(grid)
    return grid, (cx, 22)


def rotate(grid, hot, direction):
    """The down arrow turned to point right or left."""
    out = [[" "] * SIZE for _ in range(SIZE)]
    hx, hy = hot
    for y in range(SIZE):
        for x in range(SIZE):
            if direction == "right":
                nx, ny = y, SIZE - 1 - x
            else:
                nx, ny = SIZE - 1 - y, x
            out[ny][nx] = grid[y][x]
    if direction == "right":
        return out, (hy, SIZE - 1 - hx)
    return out, (SIZE - 1 - hy, hx)


def cursor_file(grid, hot):
    stride = SIZE // 8  # 1 bit a pixel, rows of 4 bytes
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        xr, ar = bytearray(stride), bytearray(stride)
        for x in range(SIZE):
            c = grid[y][x]
            bit = 0x80 >> (x % 8)
            if c == "W":
                xr[x // 8] |= bit
            if c == " ":
                ar[x // 8] |= bit
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image


def outline(grid):
    """A white outline around everything black."""
    black = {(x, y) for y in range(SIZE) for x in range(SIZE) if grid[y][x] == "B"}
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and grid[ny][nx] == " ":
                    grid[ny][nx] = "W"


def drop_to_garbage():
    """A small arrow at the top left with a waste bin below and right of it."""
    grid = [[" "] * SIZE for _ in range(SIZE)]
    # Arrow: a filled triangle from the tip (1, 1) down to row 11.
    for y in range(1, 12):
        for x in range(1, 1 + (y - 1) // 1 + 1):
            if x - 1 <= (y - 1) * 2 // 3:
                grid[y][x] = "B"
    # Bin: lid on row 14, handle above it, body rows 16..29 with white slats.
    for x in range(12, 29):
        grid[14][x] = "B"
    for x in range(18, 23):
        grid[12][x] = "B"
    grid[13][18] = grid[13][22] = "B"
    for y in range(16, 30):
        for x in range(14, 27):
            grid[y][x] = "B"
    outline(grid)
    for y in range(18, 28):
        for x in (17, 20, 23):
            grid[y][x] = "W"
    return grid, (1, 1)


def main():
    os.makedirs(OUT, exist_ok=True)
    down, hot = down_arrow()
    shapes = {"DOWNCURVX": (down, hot), "RIGHTCURVX": rotate(down, hot, "right"), "LEFTCURVX": rotate(down, hot, "left"),
              "DROPTOGARBAGEVX": drop_to_garbage()}
    for name, (grid, h) in shapes.items():
        with open(os.path.join(OUT, name + ".cur"), "wb") as f:
            f.write(cursor_file(grid, h))


if __name__ == "__main__":
    main()
