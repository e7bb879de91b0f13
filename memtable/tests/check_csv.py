#!/usr/bin/env python3
"""Reads the exporter's file with Python's csv module (delimiter ";", quote
character '"') and compares every value with the expected texts, then
writes those texts with csv.writer for the importer to read back."""
import csv
import json
import os
import sys


def main():
    directory = sys.argv[1]
    with open(os.path.join(directory, "expected.json"), encoding="utf-8") as f:
        expected = json.load(f)["rows"]
    with open(os.path.join(directory, "exported.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter=";", quotechar='"'))
    errors = []
    if len(rows) != len(expected):
        errors.append("%d rows read, %d expected" % (len(rows), len(expected)))
    for r, (got, exp) in enumerate(zip(rows, expected)):
        if len(got) != len(exp):
            errors.append("row %d: %d values, %d expected: %r" % (r, len(got), len(exp), got))
            continue
        for c, (g, e) in enumerate(zip(got, exp)):
            if g != e:
                errors.append("row %d column %d: %r, expected %r" % (r, c, g, e))
    with open(os.path.join(directory, "python.csv"), "w", newline="", encoding="utf-8") as f:
        csv.writer(f, delimiter=";", quotechar='"', lineterminator="\r\n").writerows(expected)
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
