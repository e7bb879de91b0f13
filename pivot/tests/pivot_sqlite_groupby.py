#!/usr/bin/env python3
"""Groups the rows of a CSV file in SQLite, the way a pivot groups them.

Usage: pivot_sqlite_groupby.py ROWS.csv --rows F1,F2 --cols G1 --value Amount:Sum ...

The first CSV line names the columns as name:TYPE (TEXT, INTEGER or REAL).
Texts are quoted, numbers are not, and an unquoted \\N is NULL.

For every prefix of the row fields (r of them, 0..R) and every prefix of the
column fields (c of them, 0..C) the rows are grouped by those fields; each
group prints one tab-separated line: r, c, the r + c key values, then one
value per --value. NULL prints as \\N, reals with all their digits.

Functions: Sum, Count, Avg, Max, Min, CountDistinct (empty texts left out),
Product, StDev, StDevp, Var, Varp (in exact rational arithmetic over the
values as read, so that values far from 0 lose nothing).
"""

import argparse
import csv
import math
import sqlite3
import sys
from fractions import Fraction


class Product:
    def __init__(self):
        self.value = None

    def step(self, x):
        if x is not None:
            self.value = x if self.value is None else self.value * x

    def finalize(self):
        return self.value


class Spread:
    """The squared deviations of the non-NULL values from their mean, exactly."""

    def __init__(self):
        self.n = 0
        self.sum = Fraction(0)
        self.squares = Fraction(0)

    def step(self, x):
        if x is not None:
            f = Fraction(x)
            self.n += 1
            self.sum += f
            self.squares += f * f

    def finalize(self):
        # Text keeps every digit through SQLite: n, then the spread.
        if self.n == 0:
            return "0 0"
        s = self.squares - self.sum * self.sum / self.n
        return "%d %s" % (self.n, s)


def column_sql(function, column):
    q = '"%s"' % column
    plain = {"Sum": "SUM", "Count": "COUNT", "Avg": "AVG", "Max": "MAX", "Min": "MIN"}
    if function in plain:
        return ["%s(%s)" % (plain[function], q)]
    if function == "CountDistinct":
        return ["COUNT(DISTINCT CASE WHEN CAST(%s AS TEXT) <> '' THEN %s END)" % (q, q)]
    if function == "Product":
        return ["PRODUCT(%s)" % q]
    if function in ("StDev", "StDevp", "Var", "Varp"):
        return ["SPREAD(%s)" % q]
    raise SystemExit("unknown function " + function)


def finish(function, parts):
    if function not in ("StDev", "StDevp", "Var", "Varp"):
        return parts[0]
    n, spread = parts[0].split(" ")
    n = int(n)
    sample = function in ("StDev", "Var")
    if n == 0 or (sample and n == 1):
        return None
    var = Fraction(spread) / (n - 1 if sample else n)
    return math.sqrt(var) if function.startswith("StDev") else float(var)


def text(value):
    if value is None:
        return "\\N"
    if isinstance(value, float):
        return repr(value)
    return str(value)


def load(db, path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader)
        names, types = zip(*(h.split(":") for h in header))
        db.execute("CREATE TABLE t(%s)" % ", ".join('"%s" %s' % nt for nt in zip(names, types)))
        convert = {"TEXT": str, "INTEGER": int, "REAL": float}
        rows = []
        for line in reader:
            rows.append(tuple(None if v == "\\N" else convert[t](v) for v, t in zip(line, types)))
        db.executemany("INSERT INTO t VALUES(%s)" % ", ".join("?" * len(names)), rows)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--rows", default="")
    parser.add_argument("--cols", default="")
    parser.add_argument("--value", action="append", default=[])
    args = parser.parse_args()
    row_fields = [f for f in args.rows.split(",") if f]
    col_fields = [f for f in args.cols.split(",") if f]
    values = [v.split(":") for v in args.value]

    db = sqlite3.connect(":memory:")
    db.create_aggregate("PRODUCT", 1, Product)
    db.create_aggregate("SPREAD", 1, Spread)
    load(db, args.csv)

    selects = []
    widths = []
    for column, function in values:
        parts = column_sql(function, column)
        selects += parts
        widths.append(len(parts))

    out = sys.stdout
    for r in range(len(row_fields) + 1):
        for c in range(len(col_fields) + 1):
            keys = ['"%s"' % k for k in row_fields[:r] + col_fields[:c]]
            sql = "SELECT %s FROM t" % ", ".join(keys + selects)
            if keys:
                sql += " GROUP BY " + ", ".join(keys)
            for row in db.execute(sql):
                cells = [str(r), str(c)] + [text(k) for k in row[: len(keys)]]
                pos = len(keys)
                for (column, function), width in zip(values, widths):
                    cells.append(text(finish(function, row[pos : pos + width])))
                    pos += width
                out.write("\t".join(cells) + "\n")


if __name__ == "__main__":
    main()
