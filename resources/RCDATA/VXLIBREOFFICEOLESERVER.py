#!/usr/bin/env python3
"""The LibreOffice Calc automation server of the library's late-bound
automation (platform/win/OleAuto.h).

  server.py FOLDER SOFFICE TIMELIMIT

Starts a headless LibreOffice with a profile of its own in FOLDER, connects
to it through UNO and answers, on standard input and output, one JSON line
per call on the spreadsheet application's object model:
  {"op": "call", "id": N, "name": NAME, "flags": 1|2|4, "args": [...]}
  {"op": "release", "id": N}                       (no answer)
  {"op": "placed", "token": N, "ok": BOOL}          (no answer)
Answers: {"ok": true, "result": VALUE} or {"ok": false, "code": HRESULT,
"error": TEXT}. A saved workbook is stored in FOLDER, and its answer carries
"place": {"token": N, "from": STORED, "to": NAME}: the caller puts the file
under its name and says with "placed" whether it did. The first line, unasked, hands out the application as object
1 (or the error that kept LibreOffice from starting). Values are JSON values,
null for Null, and {"t": "empty"}, {"t": "missing"}, {"t": "date", "v":
DAYS}, {"t": "obj", "id": N}, {"t": "array", "dims": 1|2, "v": ROWS}.
End of input closes every document, ends LibreOffice and the script."""

import json
import math
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

METHOD, GET, PUT = 1, 2, 4
DISP_E_UNKNOWNNAME = 0x80020006 - (1 << 32)
DISP_E_EXCEPTION = 0x80020009 - (1 << 32)
DISP_E_BADINDEX = 0x8002000B - (1 << 32)
DISP_E_TYPEMISMATCH = 0x80020005 - (1 << 32)
RPC_E_DISCONNECTED = 0x80010108 - (1 << 32)

MAX_ROWS = 1048576
MAX_COLS = 16384


class OleError(Exception):
    def __init__(self, text, code=DISP_E_EXCEPTION):
        Exception.__init__(self, text)
        self.code = code


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def bgr_to_rgb(color):
    """The application's colours are red + green * 256 + blue * 65536."""
    c = int(color) & 0xFFFFFF
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)


def rgb_to_bgr(color):
    return bgr_to_rgb(color)


def as_int(v, default=None):
    if v is None or isinstance(v, Missing):
        return default
    if isinstance(v, bool):
        return -1 if v else 0
    if isinstance(v, str):
        return int(float(v))
    return int(v)


def as_bool(v):
    if isinstance(v, str):
        return v.strip().lower() in ("true", "1", "-1")
    return bool(v)


class Missing:
    pass


class Empty:
    pass


class Date(float):
    pass


# ---- Excel-style addresses ----

def column_letters(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def parse_cell_ref(ref):
    ref = ref.replace("$", "").strip().upper()
    i = 0
    while i < len(ref) and ref[i].isalpha():
        i += 1
    letters, digits = ref[:i], ref[i:]
    col = None
    if letters:
        col = 0
        for ch in letters:
            col = col * 26 + ord(ch) - 64
        col -= 1
    row = int(digits) - 1 if digits else None
    if col is None and row is None:
        raise OleError("Method 'Range' of object '_Worksheet' failed")
    return row, col


def parse_ref(ref):
    """(r1, c1, r2, c2) of "A1", "A1:B2", "A:C" or "1:3"."""
    parts = ref.split(":")
    if len(parts) > 2:
        raise OleError("Method 'Range' of object '_Worksheet' failed")
    a = parse_cell_ref(parts[0])
    b = parse_cell_ref(parts[-1])
    r1 = a[0] if a[0] is not None else 0
    r2 = b[0] if b[0] is not None else MAX_ROWS - 1
    c1 = a[1] if a[1] is not None else 0
    c2 = b[1] if b[1] is not None else MAX_COLS - 1
    return min(r1, r2), min(c1, c2), max(r1, r2), max(c1, c2)


# ---- objects ----

class Obj:
    """Calls by name: call_x for methods, get_x and put_x for properties; a
    method call falls back to the property and a property get to the method,
    as the application allows."""
    type_name = "Object"

    def invoke(self, name, flags, args):
        key = name.lower()
        if flags & PUT:
            f = getattr(self, "put_" + key, None)
            if f is None:
                raise OleError("Unknown name.", DISP_E_UNKNOWNNAME)
            return f(*args)
        order = ("call_", "get_") if flags & METHOD else ("get_", "call_")
        for prefix in order:
            f = getattr(self, prefix + key, None)
            if f is not None:
                return f(*args)
        raise OleError("Unknown name.", DISP_E_UNKNOWNNAME)


class Application(Obj):
    type_name = "_Application"

    def __init__(self, server):
        self.server = server
        self.workbooks = []
        self.active = None
        self.selection = None
        self.visible = False
        self.enable_events = True
        self.display_alerts = True
        self.screen_updating = True
        self.default_file_path = os.getcwd()

    def get_application(self):
        return self

    def get_name(self):
        return "LibreOffice Calc"

    def get_visible(self):
        return self.visible

    def put_visible(self, v):
        # Headless: there is no window to show; the flag is kept.
        self.visible = as_bool(v)

    def get_enableevents(self):
        return self.enable_events

    def put_enableevents(self, v):
        self.enable_events = as_bool(v)

    def get_displayalerts(self):
        return self.display_alerts

    def put_displayalerts(self, v):
        self.display_alerts = as_bool(v)

    def get_screenupdating(self):
        return self.screen_updating

    def put_screenupdating(self, v):
        self.screen_updating = as_bool(v)

    def get_defaultfilepath(self):
        return self.default_file_path

    def put_defaultfilepath(self, v):
        self.default_file_path = str(v)

    def get_workbooks(self):
        return Workbooks(self)

    def get_activeworkbook(self):
        return self.active

    def get_activesheet(self):
        return self.active.get_activesheet() if self.active else None

    def get_selection(self):
        return self.selection

    def call_quit(self):
        self.server.quit()


class Workbooks(Obj):
    type_name = "Workbooks"

    def __init__(self, app):
        self.app = app

    def call_add(self, template=None):
        doc = self.app.server.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                            (prop("Hidden", True),))
        book = Workbook(self.app, doc)
        self.app.workbooks.append(book)
        self.app.active = book
        return book

    def get_count(self):
        return len(self.app.workbooks)

    def get_item(self, index):
        i = as_int(index)
        if not 1 <= i <= len(self.app.workbooks):
            raise OleError("Invalid index.", DISP_E_BADINDEX)
        return self.app.workbooks[i - 1]


FILTERS = {
    ".xlsx": ("Calc MS Excel 2007 XML", None),
    ".xls": ("MS Excel 97", None),
    ".ods": ("calc8", None),
    ".csv": ("Text - txt - csv (StarCalc)", "44,34,76"),
    ".pdf": ("calc_pdf_Export", None),
}


class Workbook(Obj):
    type_name = "_Workbook"

    def __init__(self, app, doc):
        self.app = app
        self.doc = doc
        self.path = ""

    def get_application(self):
        return self.app

    def get_activesheet(self):
        sheet = self.doc.getCurrentController().getActiveSheet()
        return Worksheet(self, sheet)

    def get_worksheets(self, index=None):
        s = Sheets(self)
        return s if index is None else s.get_item(index)

    get_sheets = get_worksheets

    def get_name(self):
        return os.path.basename(self.path) if self.path else "Book%d" % (self.app.workbooks.index(self) + 1)

    def get_fullname(self):
        return self.path or self.get_name()

    def call_saveas(self, filename, fileformat=None, *rest):
        name = str(filename)
        if not os.path.isabs(name):
            name = os.path.join(self.app.default_file_path, name)
        ext = os.path.splitext(name)[1].lower()
        flt, options = FILTERS.get(ext, FILTERS[".xlsx"])
        props = [prop("FilterName", flt), prop("Overwrite", True)]
        if options:
            props.append(prop("FilterOptions", options))
        # Stored in the helper's own folder, where nobody else can plant a
        # name; the caller moves it to its place, replacing the file whole.
        server = self.app.server
        token = server.next_token
        server.next_token += 1
        stored = os.path.join(server.folder, "saved%d%s" % (token, ext))
        try:
            self.doc.storeToURL(uno.systemPathToFileUrl(stored), tuple(props))
        except Exception as e:
            raise OleError("Method 'SaveAs' of object '_Workbook' failed: %s" % getattr(e, "Message", e))
        server.placements[token] = (self, os.path.abspath(name))
        server.place = {"token": token, "from": stored, "to": os.path.abspath(name)}

    def call_save(self):
        if not self.path:
            raise OleError("Method 'Save' of object '_Workbook' failed: the workbook has no file yet")
        self.call_saveas(self.path)

    def call_close(self, savechanges=None, filename=None, *rest):
        if savechanges is not None and not isinstance(savechanges, Missing) and as_bool(savechanges):
            if filename is not None and not isinstance(filename, Missing):
                self.call_saveas(filename)
            else:
                self.call_save()
        try:
            self.doc.close(True)
        except Exception:
            pass
        if self in self.app.workbooks:
            self.app.workbooks.remove(self)
        if self.app.active is self:
            self.app.active = self.app.workbooks[-1] if self.app.workbooks else None


class Sheets(Obj):
    type_name = "Sheets"

    def __init__(self, book):
        self.book = book

    def get_count(self):
        return self.book.doc.Sheets.getCount()

    def get_item(self, index):
        sheets = self.book.doc.Sheets
        if isinstance(index, str):
            if not sheets.hasByName(index):
                raise OleError("Invalid index.", DISP_E_BADINDEX)
            return Worksheet(self.book, sheets.getByName(index))
        i = as_int(index)
        if not 1 <= i <= sheets.getCount():
            raise OleError("Invalid index.", DISP_E_BADINDEX)
        return Worksheet(self.book, sheets.getByIndex(i - 1))


class Worksheet(Obj):
    type_name = "_Worksheet"

    def __init__(self, book, sheet):
        self.book = book
        self.sheet = sheet

    def get_application(self):
        return self.book.app

    def get_name(self):
        return self.sheet.getName()

    def put_name(self, v):
        self.sheet.setName(str(v))

    def whole(self):
        return Range(self, 0, 0, MAX_ROWS - 1, MAX_COLS - 1)

    def get_cells(self, row=None, col=None):
        r = self.whole()
        return r if row is None else r.get_item(row, col)

    def get_range(self, a, b=None):
        first = self.to_range(a)
        if b is None or isinstance(b, Missing):
            return first
        second = self.to_range(b)
        return Range(self, min(first.r1, second.r1), min(first.c1, second.c1),
                     max(first.r2, second.r2), max(first.c2, second.c2))

    def to_range(self, v):
        if isinstance(v, Range):
            if v.ws.sheet != self.sheet:
                raise OleError("Method 'Range' of object '_Worksheet' failed")
            return v
        if isinstance(v, str):
            return Range(self, *parse_ref(v))
        raise OleError("Method 'Range' of object '_Worksheet' failed", DISP_E_TYPEMISMATCH)

    def get_columns(self, index=None):
        r = Range(self, 0, 0, MAX_ROWS - 1, MAX_COLS - 1, "columns")
        return r if index is None else r.get_item(index)

    def get_rows(self, index=None):
        r = Range(self, 0, 0, MAX_ROWS - 1, MAX_COLS - 1, "rows")
        return r if index is None else r.get_item(index)

    def call_activate(self):
        self.book.doc.getCurrentController().setActiveSheet(self.sheet)


HORIZONTAL = {1: "STANDARD", 2: "LEFT", -4131: "LEFT", 3: "CENTER", -4108: "CENTER", 4: "RIGHT", -4152: "RIGHT",
              5: "REPEAT", 6: "BLOCK", -4130: "BLOCK", 7: "CENTER", -4117: "BLOCK"}
HORIZONTAL_BACK = {"STANDARD": 1, "LEFT": -4131, "CENTER": -4108, "RIGHT": -4152, "REPEAT": 5, "BLOCK": -4130}
VERTICAL = {-4160: "TOP", 1: "TOP", -4108: "CENTER", 2: "CENTER", -4107: "BOTTOM", 3: "BOTTOM",
            -4130: "BLOCK", 4: "BLOCK"}

LINE_STYLES = {1: 0, -4115: 2, -4118: 1, -4119: 3, 4: 4, 5: 5, 13: 4}  # continuous, dash, dot, double ...
WEIGHTS = {1: 9, 2: 26, -4138: 53, 4: 79}  # hairline, thin, medium, thick in 1/100 mm

TEXT_TYPE = 0x100  # com.sun.star.util.NumberFormat.TEXT
DATE_TYPE = 2
DATETIME_TYPE = 2 | 4


class Range(Obj):
    type_name = "Range"

    def __init__(self, ws, r1, c1, r2, c2, kind="cells"):
        self.ws = ws
        self.r1, self.c1 = max(0, r1), max(0, c1)
        self.r2, self.c2 = min(MAX_ROWS - 1, r2), min(MAX_COLS - 1, c2)
        self.kind = kind

    # -- helpers --
    def server(self):
        return self.ws.book.app.server

    def uno(self):
        try:
            return self.ws.sheet.getCellRangeByPosition(self.c1, self.r1, self.c2, self.r2)
        except Exception:
            raise OleError("The range lies outside the sheet")

    def cell(self, r, c):
        return self.ws.sheet.getCellByPosition(c, r)

    def cells(self):
        for r in range(self.r1, self.r2 + 1):
            for c in range(self.c1, self.c2 + 1):
                yield r, c

    def size(self):
        return (self.r2 - self.r1 + 1) * (self.c2 - self.c1 + 1)

    def get_application(self):
        return self.ws.book.app

    def get_worksheet(self):
        return self.ws

    def get_row(self):
        return self.r1 + 1

    def get_column(self):
        return self.c1 + 1

    def get_count(self):
        if self.kind == "columns":
            return self.c2 - self.c1 + 1
        if self.kind == "rows":
            return self.r2 - self.r1 + 1
        return self.size()

    def get_address(self, *args):
        a = "$%s$%d" % (column_letters(self.c1), self.r1 + 1)
        if self.r1 == self.r2 and self.c1 == self.c2:
            return a
        return a + ":$%s$%d" % (column_letters(self.c2), self.r2 + 1)

    def get_item(self, row, col=None):
        """Relative to the top left cell, 1-based; a column or row collection
        counts whole columns or rows."""
        if self.kind == "columns" and col is None:
            c = self.c1 + as_int(row) - 1
            return Range(self.ws, self.r1, c, self.r2, c, "columns")
        if self.kind == "rows" and col is None:
            r = self.r1 + as_int(row) - 1
            return Range(self.ws, r, self.c1, r, self.c2, "rows")
        r = self.r1 + as_int(row) - 1
        if col is None:
            width = self.c2 - self.c1 + 1
            r, c = self.r1 + (as_int(row) - 1) // width, self.c1 + (as_int(row) - 1) % width
        else:
            c = self.c1 + as_int(col) - 1
        if not (0 <= r < MAX_ROWS and 0 <= c < MAX_COLS):
            raise OleError("Invalid index.", DISP_E_BADINDEX)
        return Range(self.ws, r, c, r, c)

    def get_cells(self, row=None, col=None):
        return self if row is None else self.get_item(row, col)

    def get_columns(self, index=None):
        r = Range(self.ws, self.r1, self.c1, self.r2, self.c2, "columns")
        return r if index is None else r.get_item(index)

    def get_rows(self, index=None):
        r = Range(self.ws, self.r1, self.c1, self.r2, self.c2, "rows")
        return r if index is None else r.get_item(index)

    def get_entirecolumn(self):
        return Range(self.ws, 0, self.c1, MAX_ROWS - 1, self.c2, "columns")

    def get_entirerow(self):
        return Range(self.ws, self.r1, 0, self.r2, MAX_COLS - 1, "rows")

    def call_select(self):
        self.ws.book.app.selection = self
        try:
            self.ws.book.doc.getCurrentController().select(self.uno())
        except Exception:
            pass

    def call_activate(self):
        self.call_select()

    # -- values --
    def is_text_format(self, key):
        try:
            return bool(self.ws.book.doc.NumberFormats.getByKey(key).Type & TEXT_TYPE)
        except Exception:
            return False

    def text_cells(self):
        """Which cells carry the text format: a set of (r, c), or True or
        False when the whole range agrees."""
        # Exports format whole columns of a block alike: one question per column.
        columns = {}
        for c in range(self.c1, self.c2 + 1):
            col = self.ws.sheet.getCellRangeByPosition(c, self.r1, c, self.r2)
            columns[c] = self.is_text_format(col.NumberFormat)
        if all(columns.values()):
            return True
        if not any(columns.values()):
            return False
        return {(r, c) for r, c in self.cells() if columns[c]}

    def put_value(self, value):
        self.assign(value, formula=False)

    put_value2 = put_value

    def put_formula(self, value):
        self.assign(value, formula=True)

    def assign(self, value, formula):
        rows = self.r2 - self.r1 + 1
        cols = self.c2 - self.c1 + 1
        if rows * cols > 4000000:
            raise OleError("The range is too large to assign in one step")
        if isinstance(value, list):
            grid = value if value and isinstance(value[0], list) else [value]
        else:
            grid = None
        text = self.text_cells()
        dates = []
        data = []
        formulas = []
        for i in range(rows):
            row = []
            for k in range(cols):
                if grid is None:
                    v = value
                elif i < len(grid) and k < len(grid[i]):
                    v = grid[i][k]
                else:
                    v = Empty()
                r, c = self.r1 + i, self.c1 + k
                is_text = text is True or (isinstance(text, set) and (r, c) in text)
                row.append(self.cell_input(v, is_text, (r, c), dates, formulas, formula))
            data.append(tuple(row))
        self.uno().setDataArray(tuple(data))
        for (r, c), f in formulas:
            self.cell(r, c).setFormula(f)
        if dates:
            self.format_dates(dates)

    def cell_input(self, v, is_text, place, dates, formulas, formula):
        """What setDataArray gets for one cell; formulas and dates are noted
        for a second step."""
        if v is None or isinstance(v, (Empty, Missing)):
            return ""
        if isinstance(v, bool):
            dates.append((place, 1024))  # com.sun.star.util.NumberFormat.LOGICAL
            return 1.0 if v else 0.0
        if isinstance(v, Date):
            dates.append((place, None))
            return float(v)
        if isinstance(v, (int, float)):
            return float(v)
        if isinstance(v, Obj):
            raise OleError("Type mismatch", DISP_E_TYPEMISMATCH)
        s = str(v)
        if s.startswith("'"):
            return s[1:]
        if is_text and not formula:
            return s
        if s.startswith("=") and len(s) > 1:
            formulas.append((place, s))
            return ""
        try:
            f = float(s.strip())
            if s.strip() and math.isfinite(f) and not s.strip().lower().startswith(("inf", "nan", "+inf", "-inf")):
                return f
        except ValueError:
            pass
        return s

    def format_dates(self, places):
        """Dates and Booleans keep their kind through a format of that kind,
        unless the cell has one already."""
        doc = self.ws.book.doc
        formats = doc.NumberFormats
        locale = uno.createUnoStruct("com.sun.star.lang.Locale")
        for (r, c), kind in places:
            cell = self.cell(r, c)
            try:
                t = formats.getByKey(cell.NumberFormat).Type
            except Exception:
                t = 0
            if kind is None:
                if t & (DATE_TYPE | 4):
                    continue
                v = float(cell.getValue())
                kind = DATETIME_TYPE if v != math.floor(v) else DATE_TYPE
            elif t & kind:
                continue
            cell.NumberFormat = formats.getStandardFormat(kind, locale)

    def read_cell(self, r, c):
        cell = self.cell(r, c)
        t = cell.Type.value
        if t == "EMPTY":
            return {"t": "empty"}
        if t == "TEXT":
            return cell.getString()
        if t == "FORMULA":
            if cell.FormulaResultType2 == 2:  # com.sun.star.sheet.FormulaResult.STRING
                return cell.getString()
        v = cell.getValue()
        if not math.isfinite(v):
            return {"t": "empty"}
        try:
            ft = self.ws.book.doc.NumberFormats.getByKey(cell.NumberFormat).Type
        except Exception:
            ft = 0
        if ft & (DATE_TYPE | 4):
            return {"t": "date", "v": v}
        if ft & 1024:  # logical
            return v != 0
        return int(v) if v == int(v) and abs(v) < 2 ** 31 else v

    def get_value(self, *args):
        if self.size() == 1:
            return self.read_cell(self.r1, self.c1)
        if self.size() > 1000000:
            raise OleError("The range is too large to read")
        return {"t": "array", "dims": 2,
                "v": [[self.read_cell(r, c) for c in range(self.c1, self.c2 + 1)]
                      for r in range(self.r1, self.r2 + 1)]}

    get_value2 = get_value

    def get_formula(self):
        return self.cell(self.r1, self.c1).getFormula()

    def get_text(self):
        return self.cell(self.r1, self.c1).getString()

    def call_clear(self):
        self.uno().clearContents(1 | 2 | 4 | 16 | 32 | 64 | 128 | 256 | 512)

    def call_clearcontents(self):
        self.uno().clearContents(1 | 2 | 4 | 16)

    # -- formats --
    def put_numberformat(self, code):
        code = str(code)
        doc = self.ws.book.doc
        formats = doc.NumberFormats
        locale = uno.createUnoStruct("com.sun.star.lang.Locale")
        locale.Language, locale.Country = "en", "US"
        if code.lower() == "general":
            key = formats.getStandardIndex(locale)
        else:
            key = formats.queryKey(code, locale, False)
            if key == -1:
                try:
                    key = formats.addNew(code, locale)
                except Exception:
                    raise OleError("Unable to set the NumberFormat property of the Range class")
        self.uno().NumberFormat = key

    def get_numberformat(self):
        key = self.cell(self.r1, self.c1).NumberFormat
        try:
            s = self.ws.book.doc.NumberFormats.getByKey(key).FormatString
        except Exception:
            return "General"
        return "@" if s == "@" else s

    def put_horizontalalignment(self, v):
        name = HORIZONTAL.get(as_int(v))
        if name is None:
            raise OleError("Unable to set the HorizontalAlignment property of the Range class")
        self.uno().HoriJustify = uno.Enum("com.sun.star.table.CellHoriJustify", name)

    def get_horizontalalignment(self):
        return HORIZONTAL_BACK.get(self.cell(self.r1, self.c1).HoriJustify.value, 1)

    def put_verticalalignment(self, v):
        name = VERTICAL.get(as_int(v))
        if name is None:
            raise OleError("Unable to set the VerticalAlignment property of the Range class")
        self.uno().VertJustify = uno.getConstantByName("com.sun.star.table.CellVertJustify2." + name)

    def put_wraptext(self, v):
        self.uno().IsTextWrapped = as_bool(v)

    def get_wraptext(self):
        return bool(self.cell(self.r1, self.c1).IsTextWrapped)

    def put_orientation(self, v):
        n = as_int(v)
        rng = self.uno()
        if n == -4166:  # stacked letters
            rng.Orientation = uno.Enum("com.sun.star.table.CellOrientation", "STACKED")
            return
        degrees = {-4171: 90, -4170: -90, -4128: 0}.get(n, n)
        if not -90 <= degrees <= 90:
            raise OleError("Unable to set the Orientation property of the Range class")
        rng.Orientation = uno.Enum("com.sun.star.table.CellOrientation", "STANDARD")
        rng.RotateAngle = (degrees % 360) * 100

    def get_orientation(self):
        a = self.cell(self.r1, self.c1).RotateAngle // 100
        return a - 360 if a > 180 else a

    def put_mergecells(self, v):
        self.uno().merge(as_bool(v))

    def get_mergecells(self):
        return bool(self.uno().getIsMerged())

    def call_merge(self, *args):
        self.put_mergecells(True)

    def call_unmerge(self):
        self.put_mergecells(False)

    def get_font(self):
        return Font(self)

    def get_interior(self):
        return Interior(self)

    def get_borders(self, index=None):
        b = Borders(self)
        return b if index is None or isinstance(index, Missing) else b.get_item(index)

    # -- sizes: a column width counts characters of 7 pixels, plus 5 pixels --
    def column_objects(self):
        cols = self.ws.sheet.getColumns()
        last = min(self.c2, self.c1 + 1023)
        return [cols.getByIndex(c) for c in range(self.c1, last + 1)]

    def get_columnwidth(self):
        width = self.column_objects()[0].Width  # 1/100 mm
        pixels = width * 96.0 / 2540.0
        return round(max(0.0, (pixels - 5) / 7.0), 2)

    def put_columnwidth(self, v):
        chars = float(v)
        if chars < 0 or chars > 255:
            raise OleError("Unable to set the ColumnWidth property of the Range class")
        pixels = chars * 7 + 5 if chars > 0 else 0
        width = int(round(pixels * 2540.0 / 96.0))
        for col in self.column_objects():
            col.Width = width

    def get_width(self):
        total = sum(col.Width for col in self.column_objects())
        return round(total * 72.0 / 2540.0, 2)

    def call_autofit(self):
        for col in self.column_objects():
            col.OptimalWidth = True

    def get_rowheight(self):
        return round(self.ws.sheet.getRows().getByIndex(self.r1).Height * 72.0 / 2540.0, 2)

    def put_rowheight(self, v):
        rows = self.ws.sheet.getRows()
        for r in range(self.r1, min(self.r2, self.r1 + 100000) + 1):
            rows.getByIndex(r).Height = int(round(float(v) * 2540.0 / 72.0))


class Font(Obj):
    type_name = "Font"

    def __init__(self, rng):
        self.rng = rng

    def first(self):
        return self.rng.cell(self.rng.r1, self.rng.c1)

    def put_bold(self, v):
        self.rng.uno().CharWeight = 150.0 if as_bool(v) else 100.0

    def get_bold(self):
        return self.first().CharWeight > 100.0

    def put_italic(self, v):
        self.rng.uno().CharPosture = uno.Enum("com.sun.star.awt.FontSlant", "ITALIC" if as_bool(v) else "NONE")

    def get_italic(self):
        return self.first().CharPosture.value == "ITALIC"

    def put_underline(self, v):
        # single 2, double -4119, none -4142; True is single.
        n = as_int(v) if not isinstance(v, bool) else (2 if v else -4142)
        self.rng.uno().CharUnderline = {2: 1, -4119: 2, 4: 1, 5: 2}.get(n, 0)

    def get_underline(self):
        return {1: 2, 2: -4119}.get(self.first().CharUnderline, -4142)

    def put_strikethrough(self, v):
        self.rng.uno().CharStrikeout = 1 if as_bool(v) else 0

    def get_strikethrough(self):
        return self.first().CharStrikeout != 0

    def put_color(self, v):
        self.rng.uno().CharColor = bgr_to_rgb(as_int(v))

    def get_color(self):
        c = self.first().CharColor
        return 0 if c < 0 else rgb_to_bgr(c)

    def put_size(self, v):
        size = float(v)
        if not 1 <= size <= 409:
            raise OleError("Unable to set the Size property of the Font class")
        self.rng.uno().CharHeight = size

    def get_size(self):
        return self.first().CharHeight

    def put_name(self, v):
        self.rng.uno().CharFontName = str(v)

    def get_name(self):
        return self.first().CharFontName


class Interior(Obj):
    type_name = "Interior"

    def __init__(self, rng):
        self.rng = rng

    def put_color(self, v):
        r = self.rng.uno()
        r.IsCellBackgroundTransparent = False
        r.CellBackColor = bgr_to_rgb(as_int(v))

    def get_color(self):
        c = self.rng.cell(self.rng.r1, self.rng.c1).CellBackColor
        return 0xFFFFFF if c < 0 else rgb_to_bgr(c)

    def put_pattern(self, v):
        if as_int(v) == -4142:  # none
            self.rng.uno().IsCellBackgroundTransparent = True


class Borders(Obj):
    """Borders of a range: without an index every edge and inner line; with
    7..12 one edge or the inner lines (xlEdgeLeft .. xlInsideHorizontal);
    1..4 the left, right, top or bottom line of every cell."""
    type_name = "Borders"

    def __init__(self, rng):
        self.rng = rng

    def get_item(self, index):
        i = as_int(index)
        if i not in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12):
            raise OleError("Unable to get the Item property of the Borders class", DISP_E_BADINDEX)
        return Border(self.rng, (i,))

    def get_count(self):
        return 6

    def line_target(self):
        return Border(self.rng, (7, 8, 9, 10, 11, 12))

    def put_linestyle(self, v):
        self.line_target().put_linestyle(v)

    def put_weight(self, v):
        self.line_target().put_weight(v)

    def put_color(self, v):
        self.line_target().put_color(v)


TABLE_LINES = {7: "LeftLine", 8: "TopLine", 9: "BottomLine", 10: "RightLine", 11: "VerticalLine",
               12: "HorizontalLine"}
CELL_LINES = {1: "LeftBorder2", 2: "RightBorder2", 3: "TopBorder2", 4: "BottomBorder2"}


class Border(Obj):
    type_name = "Border"

    def __init__(self, rng, indexes):
        self.rng = rng
        self.indexes = indexes
        self.style = 1
        self.weight = 2
        self.color = 0

    def line(self, visible):
        line = uno.createUnoStruct("com.sun.star.table.BorderLine2")
        if visible:
            line.Color = bgr_to_rgb(self.color)
            line.LineStyle = LINE_STYLES.get(self.style, 0)
            line.LineWidth = WEIGHTS.get(self.weight, 26)
            line.OuterLineWidth = line.LineWidth
        return line

    def apply(self, visible):
        rng = self.rng.uno()
        table = [i for i in self.indexes if i in TABLE_LINES]
        if table:
            border = rng.TableBorder2
            for i in table:
                setattr(border, TABLE_LINES[i], self.line(visible))
                setattr(border, "Is" + TABLE_LINES[i] + "Valid", True)
            for i in set(TABLE_LINES) - set(table):
                setattr(border, "Is" + TABLE_LINES[i] + "Valid", False)
            rng.TableBorder2 = border
        for i in self.indexes:
            if i in CELL_LINES:
                setattr(rng, CELL_LINES[i], self.line(visible))

    def put_linestyle(self, v):
        n = as_int(v)
        self.style = n
        self.apply(n not in (-4142, 0))

    def put_weight(self, v):
        self.weight = as_int(v)
        self.apply(True)

    def put_color(self, v):
        self.color = as_int(v)
        self.apply(True)


# ---- the server ----

class Server:
    def __init__(self, folder, soffice, limit):
        self.folder = folder
        self.soffice = soffice
        self.limit = limit
        self.process = None
        self.desktop = None
        self.app = None
        self.objects = {}
        self.next_id = 1
        self.quitted = False
        # Saved workbooks waiting for the caller to put their files in place.
        self.next_token = 1
        self.placements = {}
        self.place = None

    def start(self):
        pipe = "vxole%d" % os.getpid()
        profile = uno.systemPathToFileUrl(os.path.join(self.folder, "profile"))
        self.process = subprocess.Popen(
            [self.soffice, "-env:UserInstallation=" + profile, "--headless", "--invisible", "--norestore",
             "--nologo", "--nodefault", "--nolockcheck",
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=sys.stderr)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + self.limit
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if self.process.poll() is not None:
                    raise RuntimeError("LibreOffice ended at start with %s" % self.process.returncode)
                if time.time() > deadline:
                    raise RuntimeError("LibreOffice did not start within %d s" % self.limit)
                time.sleep(0.1)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        self.app = Application(self)
        return self.app

    def quit(self):
        if self.quitted:
            return
        self.quitted = True
        if self.app:
            for book in list(self.app.workbooks):
                try:
                    book.doc.close(True)
                except Exception:
                    pass
            self.app.workbooks = []
        try:
            if self.desktop:
                self.desktop.terminate()
        except Exception:
            pass
        if self.process:
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # -- values over the wire --
    def encode(self, v):
        if isinstance(v, Obj):
            i = self.next_id
            self.next_id += 1
            self.objects[i] = v
            return {"t": "obj", "id": i}
        if v is None:
            return {"t": "empty"}
        if isinstance(v, dict) and v.get("t") == "array":
            return v
        if isinstance(v, float) and not math.isfinite(v):
            return {"t": "empty"}
        return v

    def decode(self, v):
        if isinstance(v, dict):
            t = v.get("t")
            if t == "empty":
                return Empty()
            if t == "missing":
                return Missing()
            if t == "date":
                return Date(v["v"])
            if t == "obj":
                o = self.objects.get(v["id"])
                if o is None:
                    raise OleError("The object invoked has disconnected from its clients.", RPC_E_DISCONNECTED)
                return o
            if t == "array":
                return [[self.decode(x) for x in row] if isinstance(row, list) else self.decode(row)
                        for row in v["v"]]
            raise OleError("Type mismatch", DISP_E_TYPEMISMATCH)
        return v

    def call(self, msg):
        if self.quitted:
            raise OleError("The object invoked has disconnected from its clients.", RPC_E_DISCONNECTED)
        o = self.objects.get(msg["id"])
        if o is None:
            raise OleError("The object invoked has disconnected from its clients.", RPC_E_DISCONNECTED)
        args = [self.decode(a) for a in msg.get("args", [])]
        try:
            return self.encode(o.invoke(msg["name"], msg["flags"], args))
        except OleError:
            raise
        except TypeError as e:
            raise OleError("Invalid number of parameters: %s" % e, 0x8002000E - (1 << 32))
        except Exception as e:
            raise OleError("%s of %s failed: %s" % (msg["name"], o.type_name, getattr(e, "Message", None) or e))


def send(out, reply):
    out.write((json.dumps(reply, ensure_ascii=False) + "\n").encode("utf-8", "replace"))
    out.flush()


def main():
    folder, soffice, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
    inp = sys.stdin.buffer
    # The answers get a descriptor of their own; whatever a library prints
    # goes to the error output instead of into the protocol.
    out = os.fdopen(os.dup(1), "wb")
    os.dup2(2, 1)
    server = Server(folder, soffice, limit)
    try:
        try:
            app = server.start()
        except Exception as e:
            send(out, {"ok": False, "code": 0x80080005 - (1 << 32), "error": str(e)})
            return 1
        send(out, {"ok": True, "result": server.encode(app)})
        for line in inp:
            try:
                msg = json.loads(line.decode("utf-8"))
            except ValueError:
                send(out, {"ok": False, "code": DISP_E_TYPEMISMATCH, "error": "Malformed call"})
                continue
            if msg.get("op") == "release":
                server.objects.pop(msg.get("id"), None)
                continue
            if msg.get("op") == "placed":
                book, path = server.placements.pop(msg.get("token"), (None, None))
                if book is not None and msg.get("ok"):
                    book.path = path
                continue
            server.place = None
            try:
                reply = {"ok": True, "result": server.call(msg)}
            except OleError as e:
                reply = {"ok": False, "code": e.code, "error": str(e)}
            if server.place is not None:
                reply["place"] = server.place
                server.place = None
            send(out, reply)
        return 0
    finally:
        server.quit()


if __name__ == "__main__":
    sys.exit(main())
