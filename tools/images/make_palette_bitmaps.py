#!/usr/bin/env python3
"""Draws the design package's palette bitmaps.

Writes to design/resources/BITMAP/ one 24 x 24 bitmap per component class,
named by the class name in capitals (TDBGRIDVX.bmp), and a 16 x 16 partner
with "16" appended (TDBGRIDVX16.bmp); TDBPROPSTORAGEMANVX, TDBVERTGRIDVX and
TSQLDBCONNECTIONPROVIDERVX have no small one. 4 bits a pixel in the usual
16 colours, on fuchsia, the transparent colour of the bottom-left pixel.
Each picture is layers of polygons in a unit square, painted in order; a
pixel takes the colour of the last layer covering at least half of its 4 x 4
samples, so the same drawing serves both sizes. The drivers' pictures are
their base class's with a band in the colour of the access library. The
drawing helpers are those of make_images.py, the bitmap writer that of
make_dbgrid_images.py.
"""
import math
import os

from make_dbgrid_images import PALETTE16, bmp
from make_images import circle, inside, line, rect

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "design", "resources", "BITMAP")

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


def frame(x0, y0, x1, y1, fill=WHITE, edge=BLACK, w=0.06):
    """A filled box with an outline."""
    return [(edge, [rect(x0, y0, x1, y1)]), (fill, [rect(x0 + w, y0 + w, x1 - w, y1 - w)])]


def edit(y0=0.3, y1=0.7):
    return frame(0.06, y0, 0.94, y1) + [(BLACK, [rect(0.2, y0 + 0.1, 0.26, y1 - 0.1)])]


def button(x0, y0, x1, y1):
    return frame(x0, y0, x1, y1, SILVER) + [(BLACK, [[(x0 + 0.06, y0 + 0.14), (x1 - 0.06, y0 + 0.14),
                                                      ((x0 + x1) / 2, y1 - 0.1)]])]


def grid(cols=3, rows=3, header=NAVY, x0=0.06, y0=0.12, x1=0.94, y1=0.88):
    layers = frame(x0, y0, x1, y1)
    h = (y1 - y0) / (rows + 1)
    layers.append((header, [rect(x0 + 0.04, y0 + 0.04, x1 - 0.04, y0 + h)]))
    lines = [rect(x0, y0 + h * r, x1, y0 + h * r + 0.04) for r in range(1, rows + 1)]
    lines += [rect(x0 + (x1 - x0) * c / cols, y0, x0 + (x1 - x0) * c / cols + 0.04, y1) for c in range(1, cols)]
    layers.append((GREY, lines))
    return layers


def cylinder(cx, cy, r, h, colour=YELLOW):
    top = [(cx + r * math.cos(a / 12 * math.pi), cy + r * 0.4 * math.sin(a / 12 * math.pi)) for a in range(24)]
    return [(BLACK, [rect(cx - r - 0.04, cy, cx + r + 0.04, cy + h + 0.04), circle(cx, cy + h, r + 0.04)]),
            (colour, [rect(cx - r, cy, cx + r, cy + h), circle(cx, cy + h, r)]),
            (BLACK, [[(x, y - 0.02) for x, y in top]]), (WHITE, [top])]


def sheet(fill=WHITE):
    return frame(0.18, 0.06, 0.82, 0.94, fill) + [(GREY, [rect(0.3, 0.26 + 0.14 * i, 0.7, 0.3 + 0.14 * i)
                                                         for i in range(4)])]


def arrow(x0, y, x1, colour=GREEN):
    d = 1 if x1 > x0 else -1
    return [(colour, [line(x0, y, x1 - d * 0.12, y, 0.12), [(x1, y), (x1 - d * 0.2, y - 0.16),
                                                             (x1 - d * 0.2, y + 0.16)]])]


def calendar(x0=0.08, y0=0.1, x1=0.92, y1=0.9):
    layers = frame(x0, y0, x1, y1)
    layers.append((RED, [rect(x0 + 0.04, y0 + 0.04, x1 - 0.04, y0 + 0.22)]))
    dots = [rect(x0 + 0.12 + c * (x1 - x0 - 0.2) / 4, y0 + 0.32 + r * 0.16,
                 x0 + 0.2 + c * (x1 - x0 - 0.2) / 4, y0 + 0.4 + r * 0.16) for r in range(3) for c in range(4)]
    layers.append((GREY, dots))
    return layers


def plug(colour=GREY):
    return [(BLACK, [rect(0.3, 0.36, 0.7, 0.7), line(0.5, 0.7, 0.5, 0.94, 0.12)]),
            (colour, [rect(0.34, 0.4, 0.66, 0.66)]),
            (BLACK, [rect(0.36, 0.1, 0.44, 0.36), rect(0.56, 0.1, 0.64, 0.36)])]


def driver():
    return grid(2, 2, TEAL, 0.06, 0.06, 0.62, 0.62) + arrow(0.94, 0.78, 0.36, BLUE) + \
        [(BLUE, [line(0.9, 0.8, 0.9, 0.42, 0.1)])]


def sql_driver():
    return driver() + [(MAROON, [rect(0.66, 0.1, 0.94, 0.18), rect(0.66, 0.26, 0.94, 0.34)])]


def band(colour):
    """The access library's mark on a driver's picture."""
    return [(BLACK, [rect(0.0, 0.0, 0.3, 0.3)]), (colour, [rect(0.04, 0.04, 0.26, 0.26)])]


def funnel(colour=GREY):
    return [(BLACK, [[(0.1, 0.14), (0.9, 0.14), (0.6, 0.5), (0.6, 0.9), (0.4, 0.8), (0.4, 0.5)]]),
            (colour, [[(0.2, 0.2), (0.8, 0.2), (0.54, 0.5), (0.54, 0.8), (0.46, 0.76), (0.46, 0.5)]])]


def gear(colour=TEAL):
    teeth = [rect(0.44, 0.08, 0.56, 0.92), rect(0.08, 0.44, 0.92, 0.56),
             line(0.2, 0.2, 0.8, 0.8, 0.14), line(0.8, 0.2, 0.2, 0.8, 0.14)]
    return [(BLACK, teeth), (colour, [circle(0.5, 0.5, 0.28)]), (WHITE, [circle(0.5, 0.5, 0.1)])]


def printer():
    return frame(0.26, 0.06, 0.74, 0.4) + frame(0.06, 0.34, 0.94, 0.74, SILVER) + frame(0.22, 0.6, 0.78, 0.94) + \
        [(GREEN, [rect(0.78, 0.42, 0.86, 0.5)])]


def magnifier(cx=0.62, cy=0.6, r=0.2):
    return [(BLACK, [circle(cx, cy, r + 0.05), line(cx + r * 0.7, cy + r * 0.7, 0.95, 0.95, 0.12)]),
            (AQUA, [circle(cx, cy, r - 0.02)])]


def sigma():
    return frame(0.08, 0.08, 0.92, 0.92, WHITE) + \
        [(NAVY, [[(0.26, 0.2), (0.74, 0.2), (0.74, 0.32), (0.44, 0.32), (0.6, 0.5), (0.44, 0.68), (0.74, 0.68),
                  (0.74, 0.8), (0.26, 0.8), (0.26, 0.7), (0.46, 0.5), (0.26, 0.3)]])]


def disk(colour=NAVY):
    return [(BLACK, [rect(0.12, 0.12, 0.88, 0.88)]), (colour, [rect(0.16, 0.16, 0.84, 0.84)]),
            (WHITE, [rect(0.28, 0.16, 0.72, 0.42)]), (SILVER, [rect(0.3, 0.58, 0.7, 0.84)])]


def pivot():
    return grid(3, 3, OLIVE) + [(NAVY, [rect(0.1, 0.16, 0.34, 0.86)])] + arrow(0.46, 0.52, 0.88, RED)


PICTURES = {
    "TDBGRIDVX": grid(),
    "TDBEDITVX": edit(),
    "TDBDATETIMEEDITVX": edit(0.44, 0.84) + calendar(0.4, 0.04, 0.9, 0.44),
    "TDBNUMBEREDITVX": edit() + [(NAVY, [rect(0.56, 0.4, 0.62, 0.6), rect(0.7, 0.4, 0.82, 0.46),
                                         rect(0.76, 0.46, 0.82, 0.6), rect(0.7, 0.54, 0.82, 0.6)])],
    "TDBCOMBOBOXVX": edit() + button(0.62, 0.3, 0.94, 0.7),
    "TDBLOOKUPCOMBOBOXVX": edit(0.06, 0.46) + button(0.62, 0.06, 0.94, 0.46) + grid(2, 2, TEAL, 0.06, 0.5, 0.72, 0.94),
    "TDBCHECKBOXVX": frame(0.16, 0.16, 0.84, 0.84) + [(GREEN, [line(0.28, 0.5, 0.44, 0.68, 0.12),
                                                               line(0.4, 0.68, 0.74, 0.3, 0.12)])],
    "TDBMEMOVX": sheet(),
    "TDBIMAGEVX": frame(0.06, 0.14, 0.94, 0.86, AQUA) + [(GREEN, [[(0.12, 0.8), (0.42, 0.4), (0.62, 0.62),
                                                                    (0.74, 0.5), (0.88, 0.8)]]),
                                                          (YELLOW, [circle(0.72, 0.32, 0.1)])],
    "TDBRADIOGROUPVX": frame(0.06, 0.06, 0.94, 0.94, SILVER) + [(BLACK, [circle(0.3, 0.34, 0.12), circle(0.3, 0.68, 0.12)]),
                                                                (WHITE, [circle(0.3, 0.34, 0.08), circle(0.3, 0.68, 0.08)]),
                                                                (BLACK, [circle(0.3, 0.34, 0.04), rect(0.48, 0.3, 0.86, 0.38),
                                                                         rect(0.48, 0.64, 0.86, 0.72)])],
    "TDBRICHEDITVX": frame(0.18, 0.06, 0.82, 0.94) + [(RED, [rect(0.3, 0.26, 0.7, 0.3)]), (BLUE, [rect(0.3, 0.4, 0.62, 0.44)]),
                                                      (GREEN, [rect(0.3, 0.54, 0.7, 0.58)]), (BLACK, [rect(0.3, 0.68, 0.56, 0.72)])],
    "TDBSUMLIST": sigma(),
    "TPROPSTORAGEVX": disk(),
    "TINIPROPSTORAGEMANVX": sheet() + [(NAVY, [rect(0.24, 0.1, 0.32, 0.5), rect(0.68, 0.1, 0.76, 0.5)])],
    "TREGPROPSTORAGEMANVX": [(BLACK, [rect(0.1, 0.1, 0.5, 0.5), rect(0.5, 0.5, 0.9, 0.9)]),
                             (BLUE, [rect(0.14, 0.14, 0.46, 0.46)]), (RED, [rect(0.54, 0.54, 0.86, 0.86)]),
                             (GREEN, [rect(0.54, 0.14, 0.86, 0.46)])],
    "TDBPROPSTORAGEMANVX": disk(MAROON) + cylinder(0.66, 0.52, 0.2, 0.3),
    "TPRINTDBGRIDVX": printer(),
    "TPREVIEWBOX": sheet() + magnifier(),
    "TMEMTABLEVX": grid(2, 3, TEAL, 0.06, 0.06, 0.7, 0.7) + cylinder(0.7, 0.5, 0.2, 0.34),
    "TDATASETDRIVERVX": driver(),
    "TSQLDATADRIVERVX": sql_driver(),
    "TSQLCONNECTIONPROVIDERVX": plug(),
    "TSQLDBCONNECTIONPROVIDERVX": plug(SILVER) + cylinder(0.76, 0.56, 0.16, 0.3),
    "TPLANNERCONTROLVX": calendar() + [(BLUE, [rect(0.2, 0.48, 0.66, 0.62)])],
    "TPLANNERCALENDARPICKERVX": calendar(),
    "TPLANNERDATASOURCEVX": calendar(0.06, 0.06, 0.66, 0.66) + cylinder(0.7, 0.5, 0.2, 0.34),
    "TCOMPOMANVX": gear(),
    "TPIVOTGRIDVX": pivot(),
    "TPIVOTGRIDTOOLBOXVX": frame(0.06, 0.06, 0.94, 0.94, SILVER) + [(NAVY, [rect(0.16, 0.16, 0.84, 0.32)]),
                                                                    (OLIVE, [rect(0.16, 0.42, 0.84, 0.58)]),
                                                                    (TEAL, [rect(0.16, 0.68, 0.84, 0.84)])],
    "TPIVOTDATASOURCEVX": pivot()[:2] + cylinder(0.5, 0.3, 0.26, 0.44, OLIVE),
    "TDBVERTGRIDVX": frame(0.06, 0.06, 0.94, 0.94) + [(SILVER, [rect(0.1, 0.1, 0.42, 0.9)]),
                                                      (GREY, [rect(0.06, 0.3 + 0.2 * i, 0.94, 0.34 + 0.2 * i) for i in range(3)]
                                                       + [rect(0.42, 0.06, 0.46, 0.94)])],
    "TDATASETTEXTEXPORTERVX": grid(2, 2, TEAL, 0.04, 0.06, 0.56, 0.6) + sheet()[2:] + arrow(0.3, 0.8, 0.96),
    "TDATASETTEXTIMPORTERVX": grid(2, 2, TEAL, 0.04, 0.06, 0.56, 0.6) + sheet()[2:] + arrow(0.96, 0.8, 0.3, BLUE),
    "TADVFILTERPANELVX": frame(0.04, 0.04, 0.96, 0.96, SILVER) + funnel(),
    "TIMPEXPLISTVX": sheet() + arrow(0.1, 0.3, 0.6) + arrow(0.9, 0.7, 0.4, BLUE),
}

# The access libraries' drivers and providers: the base picture with a band.
for prefix, colour in (("TADO", BLUE), ("TBDE", OLIVE), ("TDBX", TEAL), ("TIBX", RED)):
    PICTURES[prefix + "DATADRIVERVX"] = sql_driver() + band(colour)
    PICTURES[prefix + "CONNECTIONPROVIDERVX"] = plug() + band(colour)

WITHOUT_SMALL = {"TDBPROPSTORAGEMANVX", "TDBVERTGRIDVX", "TSQLDBCONNECTIONPROVIDERVX"}


def paint(layers, size):
    pixels = [[FUCHSIA] * size for _ in range(size)]
    for py in range(size):
        for px in range(size):
            samples = [((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size) for sy in range(4) for sx in range(4)]
            for colour, polys in layers:
                hits = sum(1 for x, y in samples if any(inside(p, x, y) for p in polys))
                if hits >= 8:
                    pixels[py][px] = colour
    # The bottom-left pixel is the transparent colour.
    pixels[size - 1][0] = FUCHSIA
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in sorted(PICTURES.items()):
        sizes = [(24, "")] + ([] if name in WITHOUT_SMALL else [(16, "16")])
        for size, suffix in sizes:
            with open(os.path.join(OUT, name + suffix + ".bmp"), "wb") as f:
                f.write(bmp(size, size, 4, PALETTE16, paint(layers, size)))


if __name__ == "__main__":
    main()
