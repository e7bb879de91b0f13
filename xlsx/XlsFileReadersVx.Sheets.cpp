// The XLSX reader: worksheet parts into the dense grid, and the transfer of
// a sheet into a worksheet of the model.

#include <algorithm>
#include <cmath>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsFileReadersVx.Internal.h"
#include "xlsx/XlsFileReadersVx.h"

namespace vx {

using namespace XlsFileReadersVx;

namespace {

// The cell reference's letters as a 0-based column; -1 when it has none, -2
// when it lies beyond the format's columns.
Integer ColumnOfRef(const String& Ref) {
  Int64 col = 0;
  std::size_t i = 0;
  while (i < Ref.size() && Ref[i] == '$') ++i;
  const std::size_t first = i;
  for (; i < Ref.size(); ++i) {
    char c = Ref[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    col = col * 26 + (c - 'A' + 1);
    if (col > XlsxMaxColumnsVx) return -2;
  }
  return i == first ? -1 : static_cast<Integer>(col - 1);
}

// "2024-01-31", with "T" or a blank and "12:30:05.25" after it; a zone is
// ignored. False for anything else.
bool ParseIsoDateTime(const String& Text, TDateTime& Value) {
  const char* p = Text.c_str();
  auto num = [&](int Digits, int& Out) {
    Out = 0;
    for (int i = 0; i < Digits; ++i, ++p) {
      if (*p < '0' || *p > '9') return false;
      Out = Out * 10 + (*p - '0');
    }
    return true;
  };
  int y, mo, d, h = 0, mi = 0, s = 0;
  double frac = 0;
  if (!num(4, y) || *p++ != '-' || !num(2, mo) || *p++ != '-' || !num(2, d)) return false;
  if (*p == 'T' || *p == ' ') {
    ++p;
    if (!num(2, h) || *p++ != ':' || !num(2, mi)) return false;
    if (*p == ':') {
      ++p;
      if (!num(2, s)) return false;
      if (*p == '.') {
        ++p;
        double scale = 0.1;
        if (*p < '0' || *p > '9') return false;
        for (; *p >= '0' && *p <= '9'; ++p, scale /= 10) frac += (*p - '0') * scale;
      }
    }
    if (*p == 'Z') {
      ++p;
    } else if (*p == '+' || *p == '-') {
      ++p;
      int zh, zm;
      if (!num(2, zh) || *p++ != ':' || !num(2, zm)) return false;
    }
  }
  if (*p != '\0') return false;
  TDateTime date, time;
  if (!TryEncodeDate(static_cast<Word>(y), static_cast<Word>(mo), static_cast<Word>(d), date)) return false;
  if (h == 24 && mi == 0 && s == 0 && frac == 0) {
    h = 0;
    date += 1;
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  time = (h * 3600.0 + mi * 60.0 + s + frac) / 86400.0;
  Value = ComposeDateTime(date, time);
  return true;
}

// A date-time of a spreadsheet serial number, which counts a 29 February
// 1900 that never was.
TDateTime SerialToDateTime(Double Serial) { return Serial < 60 ? Serial + 1 : Serial; }

}  // namespace

const String& TXlsReaderSheetCellVx::Formula() const {
  static const String kNone;
  return FFormula ? *FFormula : kNone;
}

TXlsReaderSheetCellVx* TXlsReaderSheetCellsVx::GetCell(Integer Index) {
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  return &FCells[static_cast<std::size_t>(Index)];
}

TXlsReaderSheetVx::TXlsReaderSheetVx(TXlsFileReaderVx* AReader, const String& AName, const String& ARId)
    : FReader(AReader),
      FName(AName),
      FSheetData(std::make_unique<TXlsReaderSheetDataVx>(this)),
      FRId(ARId),
      FMergeCells(std::make_unique<TXlsReaderMergeCellsVx>(this)) {}

void TXlsReaderSheetVx::Fail(const String& What) const {
  throw Exception("XLSX sheet '" + FName + "' " + What);
}

TRect TXlsReaderSheetVx::SheetRect(const String& Ref) const {
  // "B2:D5" or "B2"; the corners in order.
  const std::size_t colon = Ref.find(':');
  const String a = Ref.substr(0, colon);
  const String b = colon == String::npos ? a : Ref.substr(colon + 1);
  auto corner = [&](const String& R, Integer& Col, Integer& Row) {
    Col = ColumnOfRef(R);
    if (Col == -2) Fail("refers to a row or column beyond the worksheet");
    std::size_t i = 0;
    while (i < R.size() && (R[i] == '$' || std::isalpha(static_cast<unsigned char>(R[i])))) ++i;
    Int64 row = 0;
    if (Col < 0 || !TryParseInt(R.substr(i), row) || R.substr(i).empty() || row < 1)
      Fail("has an invalid reference '" + Ref + "'");
    if (row > XlsxMaxRowsVx) Fail("refers to a row or column beyond the worksheet");
    Row = static_cast<Integer>(row - 1);
  };
  TRect r;
  corner(a, r.Left, r.Top);
  corner(b, r.Right, r.Bottom);
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

void TXlsReaderSheetVx::LoadSheetData(const String& MemberName) {
  FFileName = MemberName;
  std::unique_ptr<TXmlDocument> doc = FReader->ReadPart(MemberName);
  TXmlNode root = doc->DocumentElement();
  if (root.Name() != "worksheet") return;
  ReadWorksheet(root);
}

// The grid's size from the rows and cells of the file, checked before anything
// is allocated.
void TXlsReaderSheetVx::MeasureSheetData(TXmlNode SheetData, TXmlNode Dimension) {
  TAttrReader attrs(FFileName);
  Int64 lastRow = 0;  // 1-based
  Integer lastCol = -1;
  for (TXmlNode row = SheetData.FirstChild(); row; row = row.NextSibling()) {
    if (row.Name() != "row") continue;
    const Int64 r = row.HasAttribute("r") ? attrs.Int(row, "r") : lastRow + 1;
    if (r < 1 || r > XlsxMaxRowsVx) Fail("refers to a row or column beyond the worksheet");
    lastRow = std::max(lastRow, r);
    Integer col = -1;
    for (TXmlNode c = row.FirstChild(); c; c = c.NextSibling()) {
      if (c.Name() != "c") continue;
      col = c.HasAttribute("r") ? ColumnOfRef(c.Attribute("r")) : col + 1;
      if (col == -1) Fail("has an invalid reference '" + c.Attribute("r") + "'");
      if (col < 0 || col >= XlsxMaxColumnsVx) Fail("refers to a row or column beyond the worksheet");
      lastCol = std::max(lastCol, col);
    }
  }
  FRowCount = static_cast<Integer>(lastRow);
  FColCount = lastCol + 1;
  if (Dimension) {
    // The dimension's cells, as far as the file holds cells; its first cell
    // at least, so that an empty sheet keeps its one cell.
    const TRect dim = SheetRect(attrs.Required(Dimension, "ref"));
    (void)dim;
    FColCount = std::max(FColCount, 1);
    FRowCount = std::max(FRowCount, 1);
  }
  if (Int64(FColCount) * FRowCount > XlsxMaxGridCellsVx) Fail("is too large to read");
}

void TXlsReaderSheetVx::ReadWorksheet(TXmlNode Worksheet) {
  MeasureSheetData(Worksheet.FindChild("sheetData"), Worksheet.FindChild("dimension"));
  // Rows and cells are placed by their references: the whole grid first.
  TXlsReaderSheetRowsVx& rows = *FSheetData->FRows;
  for (Integer r = 0; r < FRowCount; ++r) rows.Add()->FCells.FCells.resize(static_cast<std::size_t>(FColCount));
  FSheetData->FRowCount = FRowCount;

  for (TXmlNode n = Worksheet.FirstChild(); n; n = n.NextSibling()) {
    const String name = n.Name();
    if (name == "sheetPr" || name == "pageSetUpPr")
      ReadSheetPr(name == "pageSetUpPr" ? Worksheet : n);
    else if (name == "sheetViews")
      ReadSheetViews(n);
    else if (name == "sheetFormatPr")
      ReadSheetFormatPr(n);
    else if (name == "cols")
      ReadCols(n);
    else if (name == "sheetData") {
      // The grid was measured from the first one only: the cells of another would land outside it.
      if (n != Worksheet.FindChild("sheetData")) Fail("has more than one sheetData");
      FinishCreateColumns();
      ReadSheetData(n);
    } else if (name == "autoFilter")
      ReadAutoFilter(n);
    else if (name == "mergeCells")
      ReadMergeCells(n);
    else if (name == "printOptions" || name == "pageMargins" || name == "pageSetup" || name == "headerFooter")
      ReadPrintSettings(n);
  }
  FinishCreateColumns();
  FinishCreateRows();
}

void TXlsReaderSheetVx::ReadSheetPr(TXmlNode Node) {
  for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) {
    const String name = c.Name();
    if (name == "pageSetUpPr")
      FPageSetup.FitToPage = XlsxBoolAttrVx(c, "fitToPage", false);
    else if (name == "tabColor")
      FTabColor = FReader->GetColorByNode(c);
    else if (name == "outlinePr") {
      FSummaryBelow = XlsxBoolAttrVx(c, "summaryBelow", true);
      FSummaryRight = XlsxBoolAttrVx(c, "summaryRight", true);
    }
  }
}

void TXlsReaderSheetVx::ReadSheetViews(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  TXmlNode view = Node.FirstChild();
  if (!view) return;
  const String zoom = view.Attribute("zoomScale");
  FZoomScale = zoom.empty() ? 100 : static_cast<Integer>(std::trunc(attrs.NumberText(zoom, "zoomScale")));
  for (TXmlNode p = view.FirstChild(); p; p = p.NextSibling()) {
    if (p.Name() != "pane" || p.Attribute("state") != "frozen") continue;
    // A split may carry a fraction; frozen panes count whole columns and rows.
    FFrozenColCount = static_cast<Integer>(attrs.Number(p, "xSplit", FFrozenColCount));
    FFrozenRowCount = static_cast<Integer>(attrs.Number(p, "ySplit", FFrozenRowCount));
  }
}

void TXlsReaderSheetVx::ReadSheetFormatPr(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  FDefaultRowHeight = attrs.Number(Node, "defaultRowHeight", 15);
  FDefaultColWidth = Node.HasAttribute("defaultColWidth") ? attrs.Number(Node, "defaultColWidth") - 0.7109375 : 8.43;
  FOutlineLevelRow = attrs.Int(Node, "outlineLevelRow", 0);
}

void TXlsReaderSheetVx::ReadCols(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  TXlsReaderSheetColumnsVx& cols = *FSheetData->FColumns;
  TXlsReaderCellFormatsVx& formats = *FReader->StyleSheet()->CellFormats();
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "col") continue;
    const Integer first = attrs.Int(n, "min");
    const Integer last = attrs.Int(n, "max");
    if (first < 1 || last > XlsxMaxColumnsVx) Fail("refers to a row or column beyond the worksheet");
    const Double width = attrs.Number(n, "width", 8.43 + 0.7109375);
    const bool hidden = XlsxBoolAttrVx(n, "hidden", false);
    const Integer level = attrs.Int(n, "outlineLevel", 0);
    const bool collapsed = XlsxBoolAttrVx(n, "collapsed", false);
    TXlsReaderCellFormatItemVx* style = n.HasAttribute("style") ? formats.GetFormat(attrs.Int(n, "style")) : nullptr;
    // Each column by its number: ranges out of order or overlapping land
    // where they say, a later one over an earlier.
    while (cols.Count() < last) cols.Add();
    for (Integer i = first - 1; i < last; ++i) {
      TXlsReaderSheetColumnVx* c = cols.Items(i);
      c->FWidth = width - 0.7109375;
      c->FVisible = !hidden;
      c->FOutlineLevel = level;
      c->FCollapsed = collapsed;
      c->FStyle = style;
    }
  }
}

void TXlsReaderSheetVx::FinishCreateColumns() {
  TXlsReaderSheetColumnsVx& cols = *FSheetData->FColumns;
  while (cols.Count() < FColCount) cols.Add();
  for (Integer i = 0; i < cols.Count(); ++i)
    if (cols.Items(i)->FWidth == -1.0) cols.Items(i)->FWidth = FDefaultColWidth;
}

void TXlsReaderSheetVx::ReadSheetData(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  Integer r = 0;  // 1-based
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "row") continue;
    r = n.HasAttribute("r") ? attrs.Int(n, "r") : r + 1;
    ReadRow(n, r - 1);
  }
}

void TXlsReaderSheetVx::ReadRow(TXmlNode Node, Integer Row) {
  TAttrReader attrs(FFileName);
  TXlsReaderSheetRowVx& row = *FSheetData->FRows->Items(Row);
  if (Node.HasAttribute("ht")) {
    row.FHeight = attrs.Number(Node, "ht");
    row.FHeightHasValue = true;
  }
  row.FVisible = !XlsxBoolAttrVx(Node, "hidden", false);
  row.FOutlineLevel = attrs.Int(Node, "outlineLevel", 0);
  row.FCollapsed = XlsxBoolAttrVx(Node, "collapsed", false);
  Integer col = -1;
  for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) {
    if (c.Name() != "c") continue;
    col = c.HasAttribute("r") ? ColumnOfRef(c.Attribute("r")) : col + 1;
    TXlsReaderSheetCellVx& cell = row.FCells.FCells[static_cast<std::size_t>(col)];
    cell = TXlsReaderSheetCellVx();  // a later element for the same place replaces the earlier
    ReadCell(c, cell);
  }
}

void TXlsReaderSheetVx::ReadCell(TXmlNode Node, TXlsReaderSheetCellVx& Cell) {
  TAttrReader attrs(FFileName);
  TXlsReaderCellFormatsVx& formats = *FReader->StyleSheet()->CellFormats();
  Cell.FIsFiller = false;
  static const char* const kTypeNames[] = {"b", "d", "e", "inlineStr", "n", "s", "str"};
  const String t = Node.Attribute("t");
  for (const char* name : kTypeNames)
    if (t == name) Cell.FTypeName = name;
  Cell.FVarType = XlsxCellTypeNameToVaType(Cell.FTypeName);
  const String s = Node.Attribute("s");
  Cell.FStyle = !s.empty() ? formats.GetFormat(attrs.IntText(s, "s"))
                           : (formats.Count() > 0 ? formats.GetFormat(0) : nullptr);
  const String type = Cell.FTypeName;
  for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) {
    const String name = c.Name();
    if (name == "v") {
      const String text = c.Text();
      // An empty value is no value (a formula whose result was never cached).
      if (text.empty() && type != "str" && type != "inlineStr") continue;
      if (Cell.FVarType == varDouble) {
        Cell.FValue = attrs.NumberText(text, "v");
      } else if (type == "s") {
        Cell.FSharedString = FReader->SharedStrings()->GetShString(attrs.IntText(text, "v"));
        Cell.FValue = Cell.FSharedString->Text();
      } else if (type == "b") {
        const String t = Trim(text);
        if (t == "1" || t == "true")
          Cell.FValue = true;
        else if (t == "0" || t == "false")
          Cell.FValue = false;
        else
          PartError(FFileName, "'" + text + "' is not a Boolean (v)");
      } else if (type == "d") {
        TDateTime dt = 0;
        if (!text.empty() && !ParseIsoDateTime(Trim(text), dt))
          PartError(FFileName, "'" + text + "' is not a date (v)");
        if (!text.empty()) Cell.FValue = VarFromDateTime(dt);
      } else {
        Cell.FValue = XlsxDecodeTextVx(text);
      }
    } else if (name == "f") {
      const String formula = XlsxDecodeTextVx(c.Text());
      if (!formula.empty()) Cell.FFormula = std::make_unique<String>(formula);
    } else if (name == "is" && type == "inlineStr") {
      String text;
      for (TXmlNode t = c.FirstChild(); t; t = t.NextSibling()) {
        if (t.Name() == "t") text += t.Text();
        if (t.Name() == "r") text += t.FindChild("t").Text();
      }
      Cell.FValue = XlsxDecodeTextVx(text);
    }
  }
  const TXlsReaderNumFormatVx* format = Cell.FStyle ? Cell.FStyle->Format() : nullptr;
  if (!format || format->VCLDisplayFormat().empty() || format->VarType() != varDate) return;
  // Date and time formats give date-times: serial numbers, and the text the
  // library writes for date-times before the serial numbers begin.
  if (Cell.FVarType == varDouble) {
    Cell.FVarType = varDate;
    if (Cell.FValue.VType() == varDouble) Cell.FValue = VarFromDateTime(SerialToDateTime(Cell.FValue.AsDouble()));
  } else if (type == "str" && Cell.FValue.VType() != varEmpty) {
    TDateTime dt = 0;
    if (ParseIsoDateTime(Cell.FValue.AsString(), dt)) Cell.FValue = VarFromDateTime(dt);
  }
}

void TXlsReaderSheetVx::FinishCreateRows() {
  TXlsReaderSheetColumnsVx& cols = *FSheetData->FColumns;
  for (Integer r = 0; r < FSheetData->FRows->Count(); ++r)
    for (TXlsReaderSheetCellVx& cell : FSheetData->FRows->Items(r)->FCells.FCells) {
      if (!cell.FIsFiller) continue;
      const Integer c = static_cast<Integer>(&cell - FSheetData->FRows->Items(r)->FCells.FCells.data());
      cell.FStyle = c < cols.Count() ? cols.Items(c)->Style() : nullptr;
    }
}

void TXlsReaderSheetVx::ReadMergeCells(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  Int64 area = 0;
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "mergeCell") continue;
    const TRect r = SheetRect(attrs.Required(n, "ref"));
    // The model holds a cell for every merged one.
    area += (Int64(r.Right) - r.Left + 1) * (Int64(r.Bottom) - r.Top + 1);
    if (area > XlsxMaxGridCellsVx) Fail("is too large to read");
    FMergeCells->Add(r);
  }
}

void TXlsReaderSheetVx::ReadAutoFilter(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  const String ref = attrs.Required(Node, "ref");
  if (ref.empty()) return;
  const TRect r = SheetRect(ref);
  FAutoFilter.FromCol = r.Left;
  FAutoFilter.ToCol = r.Right;
  FAutoFilter.FromRow = r.Top;
  FAutoFilter.ToRow = r.Bottom;
}

void TXlsReaderSheetVx::ReadPrintSettings(TXmlNode Node) {
  TAttrReader attrs(FFileName);
  const String name = Node.Name();
  if (name == "printOptions") {
    FPageSetup.HorizontalCentered = XlsxBoolAttrVx(Node, "horizontalCentered", false);
    FPageSetup.VerticalCentered = XlsxBoolAttrVx(Node, "verticalCentered", false);
  } else if (name == "pageMargins") {
    const struct {
      const char* Name;
      Double& Value;
    } margins[] = {{"footer", FPageMargins.Footer}, {"header", FPageMargins.Header}, {"bottom", FPageMargins.Bottom},
                   {"top", FPageMargins.Top},       {"right", FPageMargins.Right},   {"left", FPageMargins.Left}};
    for (const auto& m : margins)
      if (!Node.Attribute(m.Name).empty()) m.Value = attrs.Number(Node, m.Name);
  } else if (name == "pageSetup") {
    FPageSetup.Orientation = Node.Attribute("orientation") == "landscape" ? poLandscape : poPortrait;
    const struct {
      const char* Name;
      Integer& Value;
    } ints[] = {{"fitToHeight", FPageSetup.FitToHeight}, {"fitToWidth", FPageSetup.FitToWidth},
                {"scale", FPageSetup.Scale}};
    for (const auto& i : ints)
      if (!Node.Attribute(i.Name).empty()) i.Value = attrs.Int(Node, i.Name);
  } else if (name == "headerFooter") {
    for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) {
      if (c.Name() == "oddHeader") FPageSetup.OddPageHeader = XlsxDecodeTextVx(c.Text());
      if (c.Name() == "oddFooter") FPageSetup.OddPageFooter = XlsxDecodeTextVx(c.Text());
    }
  }
}

// ---------------------------------------------------------------------------
// Transfer

namespace {

const TXlsReaderBorderLineVx kLineOrder[6] = {blTopVx, blBottomVx, blLeftVx, blRightVx, blDiagonalDownVx,
                                              blDiagonalUpVx};

TXlsFileCellsRangeLineVx* RangeLine(TXlsFileCellsRangeLinesVx* B, TXlsReaderBorderLineVx Line) {
  switch (Line) {
    case blTopVx: return B->Top();
    case blBottomVx: return B->Bottom();
    case blLeftVx: return B->Left();
    case blRightVx: return B->Right();
    case blDiagonalDownVx: return B->DiagonalDown();
    case blDiagonalUpVx: return B->DiagonalUp();
  }
  return nullptr;
}

void ApplyStyle(IXlsFileCellsRangeVx* Range, const TXlsReaderCellFormatItemVx* Style) {
  TXlsFileCellsRangeFontVx* font = Range->GetFont();
  const TXlsReaderStyleFont* f = Style->Font();
  font->SetSize(f->Size());
  font->SetName(f->Name());
  font->SetColor(f->Color());
  font->SetIsBold(f->Style().Contains(fsBold));
  font->SetIsItalic(f->Style().Contains(fsItalic));
  font->SetIsUnderline(f->Style().Contains(fsUnderline));
  TXlsFileCellsRangeFillVx* fill = Range->GetFill();
  fill->SetColor(Style->Fill()->ForegroundColor());
  fill->SetPatternColor(Style->Fill()->BackgroundColor());
  fill->SetPatternType(Style->Fill()->PatternType());
  Range->SetVertAlign(Style->VerticalAlignment());
  Range->SetHorzAlign(Style->HorizontalAlignment());
  if (const TXlsReaderNumFormatVx* nf = Style->Format()) {
    if (!nf->IsStandardNumFormat())
      Range->SetNumberFormat(nf->NumFormatStr());
    else if (nf->NumFormatId() != "0")
      Range->SetNumberFormat("[" + nf->NumFormatId() + "]");
  }
  const TXlsReaderStyleBorderVx* b = Style->Border();
  for (TXlsReaderBorderLineVx line : kLineOrder)
    if (b->LineStyleAssigned(line)) {
      TXlsFileCellsRangeLineVx* l = RangeLine(Range->GetBorder(), line);
      l->SetStyle(b->LineStyle(line));
      l->SetColor(b->LineColor(line));
    }
  Range->SetWrapText(Style->WordWrap());
  Range->SetIndent(Style->Indent());
  if (Style->TextRotation() == 255)
    Range->SetCharsFlowDirection(chfdVerticalVx);
  else
    Range->SetRotation(Style->TextRotation());
  Range->ApplyChages();
}

}  // namespace

void TXlsFileReaderVx::LoadSheet(TXlsWorksheetVx* Worksheet, TXlsReaderSheetVx* SheetReader) {
  TXlsReaderSheetVx& s = *SheetReader;
  Worksheet->SetZoomScale(s.ZoomScale());
  Worksheet->SetDefaultColWidth(s.DefaultColWidth());
  Worksheet->SetDefaultRowHeight(s.DefaultRowHeight());
  if (!s.AutoFilter().IsEmpty()) {
    TXlsFileWorksheetCellsRectVx* af = Worksheet->AutoFilterRange();
    af->SetFromCol(s.AutoFilter().FromCol);
    af->SetToCol(s.AutoFilter().ToCol);
    af->SetFromRow(s.AutoFilter().FromRow);
    af->SetToRow(s.AutoFilter().ToRow);
  }
  TXlsReaderSheetColumnsVx& cols = *s.SheetData()->Columns();
  for (Integer i = 0; i < cols.Count(); ++i) {
    const TXlsReaderSheetColumnVx* rc = cols.GetCol(i);
    TXlsFileColumnVx* mc = Worksheet->Columns()->GetColumn(i);
    mc->SetWidth(rc->Width());
    mc->SetVisible(rc->Visible());
    mc->SetOutlineLevel(rc->OutlineLevel());
    mc->SetOutlineNodeCollapsed(rc->Collapsed());
  }
  TXlsReaderSheetRowsVx& rows = *s.SheetData()->Rows();
  for (Integer i = 0; i < rows.Count(); ++i) {
    const TXlsReaderSheetRowVx* rr = rows.GetRow(i);
    TXlsFileRowVx* mr = Worksheet->Rows()->GetRow(i);
    if (rr->HeightHasValue()) mr->SetHeight(rr->Height());
    mr->SetVisible(rr->Visible());
    mr->SetOutlineLevel(rr->OutlineLevel());
    mr->SetOutlineNodeCollapsed(rr->Collapsed());
  }
  Worksheet->SetOutlineRowsSummaryBelow(s.SummaryBelow());
  Worksheet->SetOutlineColsSummaryRight(s.SummaryRight());

  for (Integer r = 0; r < rows.Count(); ++r) {
    TXlsReaderSheetCellsVx& cells = *rows.GetRow(r)->Cells();
    for (Integer c = 0; c < cells.Count();) {
      // A run of cells of one format takes one range: the result is the same
      // as cell by cell unless the format has left or right lines, which a
      // wider range would draw only at its ends.
      const TXlsReaderCellFormatItemVx* style = cells.GetCell(c)->Style();
      Integer end = c + 1;
      if (style && !style->Border()->HasSideLines())
        while (end < cells.Count() && cells.GetCell(end)->Style() == style) ++end;
      if (style) {
        TInterfacePtr<IXlsFileCellsRangeVx> range = Worksheet->GetCellsRange(c, r, end - 1, r);
        ApplyStyle(range.get(), style);
      }
      for (; c < end; ++c) {
        const TXlsReaderSheetCellVx* rc = cells.GetCell(c);
        TXlsFileCellVx* mc = Worksheet->GetCell(c, r);
        const Variant& v = rc->Value();
        if (v.VType() != varEmpty) mc->SetValue(v);
        if (!rc->Formula().empty()) mc->SetFormula(rc->Formula());
      }
    }
  }
  for (Integer i = 0; i < s.MergeCells()->Count(); ++i) {
    const TRect& m = s.MergeCells()->GetMergeCell(i)->MergeRect();
    Worksheet->MergeCell(m.Left, m.Top, m.Right - m.Left + 1, m.Bottom - m.Top + 1);
  }
  Worksheet->SetFrozenColCount(s.FrozenColCount());
  Worksheet->SetFrozenRowCount(s.FrozenRowCount());
  if (s.TabColor() != clNone) Worksheet->SetTabColor(s.TabColor());
  TXlsFileWorksheetPrintParamsVx* pp = Worksheet->PrintParams();
  TXlsFileWorksheetPrintPageMarginsVx* pm = pp->PageMargins();
  pm->SetLeft(s.PageMargins().Left);
  pm->SetTop(s.PageMargins().Top);
  pm->SetRight(s.PageMargins().Right);
  pm->SetBottom(s.PageMargins().Bottom);
  pm->SetHeader(s.PageMargins().Header);
  pm->SetFooter(s.PageMargins().Footer);
  if (s.PageSetup().Scale != 0) pp->SetScale(s.PageSetup().Scale);
  pp->SetFitToPagesWide(s.PageSetup().FitToWidth);
  pp->SetFitToPagesTall(s.PageSetup().FitToHeight);
  pp->SetScalingMode(s.PageSetup().FitToPage ? fpsmFitToPagesVx : fpsmAdjustToScaleVx);
  pp->SetOrientation(s.PageSetup().Orientation);
  pp->SetVerticalCentered(s.PageSetup().VerticalCentered);
  pp->SetHorizontalCentered(s.PageSetup().HorizontalCentered);
  pp->SetPageHeader(s.PageSetup().OddPageHeader);
  pp->SetPageFooter(s.PageSetup().OddPageFooter);
}

}  // namespace vx
