#!/usr/bin/env python3
"""Independent readers of the grid's export files, for the tests.

  read_back.py csv FILE DELIMITER ENCODING   Python's csv module
  read_back.py html FILE                     html5lib, every table row
  read_back.py text FILE ENCODING            the whole text
  read_back.py biff FILE                     struct, record by record

Table readers print one line per row, its cells as hexadecimal UTF-8
separated by a space ("-" for an empty cell), so that the caller needs no
quoting rules. The biff reader prints one line per record:
  BOF version type build year | LABEL row col xf hex | NUMBER row col xf value
  | BLANK row col xf | EOF
and fails on an unknown record, a length that does not fit the record or
bytes after EOF."""
import csv
import struct
import sys


def cell(text):
    return text.encode("utf-8").hex() or "-"


def print_rows(rows):
    for row in rows:
        print(" ".join(cell(c) for c in row))


def read_csv(path, delimiter, encoding):
    delimiter = {"TAB": "\t", "SEMICOLON": ";", "COMMA": ","}[delimiter]
    with open(path, newline="", encoding=encoding) as f:
        print_rows(csv.reader(f, delimiter=delimiter))


def read_html(path):
    import html5lib
    with open(path, "rb") as f:
        document = html5lib.parse(f, namespaceHTMLElements=False)
    rows = []
    for tr in document.iter("tr"):
        texts = []
        for c in tr:
            if c.tag in ("td", "th"):
                text = "".join(c.itertext())
                # An empty cell is written as a no-break space.
                texts.append("" if text == "\u00a0" else text)
        rows.append(texts)
    print_rows(rows)


def read_text(path, encoding):
    with open(path, encoding=encoding, newline="") as f:
        print(cell(f.read()))


def read_biff(path):
    data = open(path, "rb").read()
    at = 0
    seen_eof = False
    while at < len(data):
        if seen_eof:
            raise SystemExit("bytes after EOF at %d" % at)
        if at + 4 > len(data):
            raise SystemExit("short record header at %d" % at)
        kind, length = struct.unpack_from("<HH", data, at)
        at += 4
        body = data[at:at + length]
        if len(body) != length:
            raise SystemExit("record at %d runs past the end" % (at - 4))
        at += length
        if kind == 0x0809 and length == 8:
            print("BOF %d %d %d %d" % struct.unpack("<HHHH", body))
        elif kind == 0x0204 and length >= 8:
            row, col, xf, n = struct.unpack_from("<HHHH", body)
            if 8 + n != length:
                raise SystemExit("LABEL length %d does not fit its text of %d" % (length, n))
            print("LABEL %d %d %d %s" % (row, col, xf, cell(body[8:].decode("cp1252", "replace"))))
        elif kind == 0x0203 and length == 14:
            row, col, xf, value = struct.unpack("<HHHd", body)
            print("NUMBER %d %d %d %r" % (row, col, xf, value))
        elif kind == 0x0201 and length == 6:
            print("BLANK %d %d %d" % struct.unpack("<HHH", body))
        elif kind == 0x000A and length == 0:
            print("EOF")
            seen_eof = True
        else:
            raise SystemExit("unknown record %04X of length %d at %d" % (kind, length, at - 4 - length))
    if not seen_eof:
        raise SystemExit("no EOF record")


def main(argv):
    kind = argv[1]
    if kind == "csv":
        read_csv(argv[2], argv[3], argv[4])
    elif kind == "html":
        read_html(argv[2])
    elif kind == "text":
        read_text(argv[2], argv[3])
    elif kind == "biff":
        read_biff(argv[2])
    else:
        raise SystemExit("unknown reader " + kind)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
