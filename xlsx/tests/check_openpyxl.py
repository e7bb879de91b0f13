#!/usr/bin/env python3
"""Opens every workbook in a directory with openpyxl, and compares the ones
that have a .json of expectations beside them: values, number formats,
column widths, merged ranges and frozen panes."""
import datetime
import glob
import json
import os
import sys

import openpyxl
from openpyxl.utils.escape import unescape


def check(path, expected):
    errors = []
    wb = openpyxl.load_workbook(path)
    if wb.sheetnames != [s["name"] for s in expected["sheets"]]:
        errors.append("sheets %r" % wb.sheetnames)
    for exp in expected["sheets"]:
        ws = wb[exp["name"]]
        if ws.freeze_panes != exp["freeze"]:
            errors.append("%s freeze_panes %r" % (exp["name"], ws.freeze_panes))
        for col, width in exp["widths"].items():
            if ws.column_dimensions[col].width != width:
                errors.append("%s width %s %r" % (exp["name"], col, ws.column_dimensions[col].width))
        merged = sorted(str(r) for r in ws.merged_cells.ranges)
        if merged != sorted(exp["merged"]):
            errors.append("%s merged %r" % (exp["name"], merged))
        for ref, kind, value, fmt in exp["cells"]:
            cell = ws[ref]
            got = cell.value
            ok = {
                "text": lambda: isinstance(got, str) and unescape(got) == value,
                "number": lambda: type(got) in (int, float) and got == value,
                "bool": lambda: isinstance(got, bool) and got == value,
                "date": lambda: isinstance(got, datetime.datetime) and got.isoformat() == value,
            }[kind]()
            if not ok:
                errors.append("%s!%s value %r" % (exp["name"], ref, got))
            if cell.number_format != fmt:
                errors.append("%s!%s number format %r" % (exp["name"], ref, cell.number_format))
    return errors


def main():
    directory = sys.argv[1]
    files = sorted(glob.glob(os.path.join(directory, "*.xlsx")))
    if not files:
        print("no workbooks in", directory)
        return 1
    failed = 0
    for path in files:
        try:
            expectations = os.path.splitext(path)[0] + ".json"
            if os.path.exists(expectations):
                errors = check(path, json.load(open(expectations, encoding="utf-8")))
            else:
                openpyxl.load_workbook(path)
                errors = []
        except Exception as e:  # a workbook that does not open
            errors = ["does not open: %r" % e]
        for e in errors:
            print("%s: %s" % (os.path.basename(path), e))
        failed += bool(errors)
    print("%d workbooks read, %d failed" % (len(files), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
