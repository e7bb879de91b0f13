#!/usr/bin/env python3
"""Writes the reader's independent input with openpyxl: values of every type,
shared strings, merges, widths, hidden rows and columns, number
formats, fonts, fills, borders and frozen panes. The reader's tests check
what they load against the values set here."""
import datetime
import sys

import openpyxl
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side


def main():
    path = sys.argv[1]
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    ws["A1"] = "text"
    ws["B1"] = 42
    ws["C1"] = 2.5
    ws["D1"] = True
    ws["E1"] = False
    ws["F1"] = datetime.datetime(2024, 2, 29, 13, 30)
    ws["F1"].number_format = "yyyy-mm-dd hh:mm"
    ws["G1"] = datetime.date(1900, 1, 15)
    ws["H1"] = "=B1*2"
    ws["A2"] = "text"  # shared with A1
    ws["B2"] = 1234.5
    ws["B2"].number_format = "#,##0.00"
    ws["C2"] = 0.25
    ws["C2"].number_format = "0%"
    ws["A3"] = "styled"
    ws["A3"].font = Font(name="Arial", size=14, bold=True, italic=True, color="FFFF0000")
    ws["A3"].fill = PatternFill("solid", fgColor="FF00B050")
    ws["A3"].border = Border(left=Side("thin", color="FF0000FF"), bottom=Side("double"))
    ws["A3"].alignment = Alignment(horizontal="center", vertical="top", wrap_text=True)
    ws["B3"] = "rotated"
    ws["B3"].alignment = Alignment(text_rotation=45)
    ws["A5"] = "after a gap"
    ws.merge_cells("C4:E5")
    ws["C4"] = "merged"
    ws.column_dimensions["A"].width = 20
    ws.column_dimensions["D"].hidden = True
    ws.row_dimensions[4].hidden = True
    ws.row_dimensions[2].height = 30
    ws.freeze_panes = "B2"
    second = wb.create_sheet("Second")
    second["A1"] = "second sheet"
    wb.save(path)


if __name__ == "__main__":
    main()
