#!/usr/bin/env python3
"""Reads a workbook with openpyxl for the spreadsheet export tests.

  read_xlsx.py FILE

Prints the first worksheet, one fact a line, texts as hexadecimal UTF-8
("-" for an empty text), so that the caller needs no quoting rules:
  cell REF KIND VALUE NUMBERFORMAT FILLPATTERN FILLRGB
      KIND: text, number, date, bool, formula or empty
  merged RANGE
  autofilter RANGE|-
  freeze CELL|-
  row NUMBER OUTLINELEVEL HIDDEN(0|1)"""
import datetime
import sys

import openpyxl


def hexed(text):
    return str(text).encode("utf-8").hex() or "-"


def main():
    ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
    for row in ws.iter_rows():
        for c in row:
            if isinstance(c, openpyxl.cell.cell.MergedCell):
                continue
            v = c.value
            if v is None:
                kind, text = "empty", ""
            elif isinstance(v, bool):
                kind, text = "bool", str(v)
            elif isinstance(v, (int, float)):
                kind, text = "number", repr(float(v))
            elif isinstance(v, datetime.datetime):
                kind, text = "date", v.isoformat()
            elif isinstance(v, str) and c.data_type == "f":
                kind, text = "formula", v
            else:
                kind, text = "text", str(v)
            fill = c.fill
            print("cell", c.coordinate, kind, hexed(text), hexed(c.number_format), fill.patternType or "-",
                  (fill.fgColor.rgb if fill.patternType and isinstance(fill.fgColor.rgb, str) else "-"))
    for r in sorted(str(m) for m in ws.merged_cells.ranges):
        print("merged", r)
    print("autofilter", ws.auto_filter.ref or "-")
    print("freeze", ws.freeze_panes or "-")
    for number, dim in sorted(ws.row_dimensions.items()):
        print("row", number, dim.outlineLevel or 0, 1 if dim.hidden else 0)


if __name__ == "__main__":
    main()
