#!/usr/bin/env python3
"""The pivot benchmark's pandas anchor: pivot_table with margins over its rows.

Usage: pivot_pandas.py ROWS.csv [--repeat N] [--expect-sum S --expect-avg A]

The CSV holds region,product,month,amount with a header line; an empty
amount is missing (NaN). Reading the file is not timed. Each repetition
times pivot_table of Sum and Avg of amount by region and product against
month with margins (the cells, the row totals, the column totals and the
grand total), and, apart, the same plus the two region subtotals that
pivot_table does not make (region by month, region), so that all six
grouping sets of the pivot are computed.

Prints one line of key=value pairs: the median times in milliseconds, the
grand total's sum and mean, and same_totals=1 when they equal the expected
ones (relative difference at most 1e-9), 0 when not.
"""

import argparse
import statistics
import sys
import time

import pandas as pd


def build(df, subtotals):
    table = pd.pivot_table(df, values="amount", index=["region", "product"], columns="month",
                           aggfunc=["sum", "mean"], margins=True)
    if subtotals:
        by_region_month = df.groupby(["region", "month"])["amount"].agg(["sum", "mean"])
        by_region = df.groupby("region")["amount"].agg(["sum", "mean"])
        return table, by_region_month, by_region
    return (table,)


def same(a, b):
    return abs(a - b) <= 1e-9 * max(abs(a), abs(b))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--expect-sum", type=float)
    parser.add_argument("--expect-avg", type=float)
    args = parser.parse_args()

    df = pd.read_csv(args.csv, dtype={"region": "string", "product": "int64", "month": "int64",
                                      "amount": "float64"})
    plain, six = [], []
    for _ in range(args.repeat):
        start = time.perf_counter()
        result = build(df, False)
        plain.append((time.perf_counter() - start) * 1000)
        start = time.perf_counter()
        build(df, True)
        six.append((time.perf_counter() - start) * 1000)

    table = result[0]
    grand_sum = float(table[("sum", "All")].loc[("All", "")])
    grand_avg = float(table[("mean", "All")].loc[("All", "")])
    line = "pivot_table_ms=%.1f six_sets_ms=%.1f rows=%d grand_sum=%.17g grand_avg=%.17g" % (
        statistics.median(plain), statistics.median(six), len(df), grand_sum, grand_avg)
    if args.expect_sum is not None and args.expect_avg is not None:
        ok = same(grand_sum, args.expect_sum) and same(grand_avg, args.expect_avg)
        line += " same_totals=%d" % (1 if ok else 0)
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
