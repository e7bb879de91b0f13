#!/usr/bin/env python3
"""Converts every workbook in a directory to CSV with LibreOffice (headless)
and compares the first worksheet's cell texts where a .csv of expectations
lies beside the workbook."""
import glob
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import soffice_convert  # noqa: E402


def main():
    directory, soffice = sys.argv[1], sys.argv[2]
    files = sorted(glob.glob(os.path.join(directory, "*.xlsx")))
    if not files:
        print("no workbooks in", directory)
        return 1
    out = tempfile.mkdtemp(prefix="vx_lo_")
    try:
        failed = 0
        try:
            soffice_convert.convert(soffice, files, "csv:Text - txt - csv (StarCalc):44,34,76", out, 240)
        except RuntimeError as e:
            print(e)
            failed += 1
        for path in files:
            name = os.path.splitext(os.path.basename(path))[0]
            csv = os.path.join(out, name + ".csv")
            if not os.path.exists(csv):
                print("%s: not converted" % name)
                failed += 1
                continue
            expected = os.path.join(directory, name + ".csv")
            if os.path.exists(expected):
                got = open(csv, encoding="utf-8", newline="").read()
                want = open(expected, encoding="utf-8", newline="").read()
                if got != want:
                    print("%s: cells differ\n--- got\n%s--- expected\n%s" % (name, got, want))
                    failed += 1
        print("%d workbooks converted, %d failed" % (len(files), failed))
        return 1 if failed else 0
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
