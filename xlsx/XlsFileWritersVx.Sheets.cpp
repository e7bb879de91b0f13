// The worksheet parts: the document of each worksheet and its rows text.

#include <algorithm>
#include <charconv>

#include "platform/db/FMTBcd.h"
#include "platform/rtl/ScopeGuard.h"
#include "xlsx/XlsPackagePartsVx.h"
#include "xlsx/XlsFileWritersVx.h"

namespace vx {

using namespace XlsFileWritersVx;

namespace {

// Rows text goes to the zip member in blocks of about this size.
constexpr std::size_t kRowsBlock = 256 * 1024;
constexpr Double kColWidthPadding = 0.7109375;

void AppendInt(String& Dest, Int64 V) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  Dest.append(buf, r.ptr);
}

// A row object with anything to write; rows made only on the way to a later
// one carry nothing.
bool RowCarriesFormat(TXlsWorksheetVx* Worksheet, Integer Row) {
  TXlsFileRowsVx* rows = Worksheet->Rows();
  if (!rows->RowIsCreated(Row)) return false;
  const TXlsFileRowVx* row = rows->Row(Row);
  return row->HeightHasValue() || !row->Visible() || row->OutlineLevel() > 0 || row->OutlineNodeCollapsed();
}

}  // namespace

TXlsFileColumnVx* TXlsxFileWriterVx::GetColumn(Integer SheetIndex, Integer ColIndex) {
  TXlsFileColumnsVx* cols = Worksheet(SheetIndex)->Columns();
  return cols->ColumnIsCreated(ColIndex) ? cols->Column(ColIndex) : nullptr;
}

Double TXlsxFileWriterVx::GetColWidth(Integer SheetIndex, Integer ColIndex) {
  TXlsFileColumnVx* col = GetColumn(SheetIndex, ColIndex);
  return col ? col->Width() : 8.43;
}

bool TXlsxFileWriterVx::InitTableCheckEof(Integer SheetIndex) { return Worksheet(SheetIndex)->Dimension()->ToRow() < 0; }

bool TXlsxFileWriterVx::InitRowCheckEof(Integer SheetIndex, Integer Row) {
  return Row > SheetAt(SheetIndex)->Dimension()->ToRow();
}

Integer TXlsxFileWriterVx::GetColCount(Integer SheetIndex) {
  const TXlsFileWorksheetDimensionVx* d = Worksheet(SheetIndex)->Dimension();
  return d->ToRow() < 0 ? 0 : d->ToCol() + 1;
}

TXlsFileCellVx* TXlsxFileWriterVx::GetCell(Integer SheetIndex, Integer Col, Integer Row) {
  return SheetAt(SheetIndex)->FindCell(Col, Row);
}

TXlsWorksheetVx* TXlsxFileWriterVx::SheetAt(Integer SheetIndex) const {
  return SheetIndex == FSheetIndex ? FSheet : Worksheet(SheetIndex);
}

void TXlsxFileWriterVx::IndexRowCells(Integer SheetIndex) {
  TXlsWorksheetVx* ws = SheetAt(SheetIndex);
  // A counting sort: cells per row first, then each row's columns in the
  // order the worksheet hands them out (column by column, so ascending).
  const std::size_t rowCount = static_cast<std::size_t>(std::max(ws->Dimension()->ToRow() + 1, 0));
  FRowCellStart.assign(rowCount + 1, 0);
  std::size_t cellCount = 0;
  ws->ForEachCell([&](Integer, Integer Row, TXlsFileCellVx*) {
    ++FRowCellStart[static_cast<std::size_t>(Row) + 1];
    ++cellCount;
  });
  for (std::size_t r = 1; r <= rowCount; ++r) FRowCellStart[r] += FRowCellStart[r - 1];
  FRowCellCols.resize(cellCount);
  // Fills through FRowCellStart[r] as the cursor of row r, which leaves it
  // at the start of row r + 1: shifted back by one row afterwards.
  ws->ForEachCell([&](Integer Col, Integer Row, TXlsFileCellVx*) {
    FRowCellCols[FRowCellStart[static_cast<std::size_t>(Row)]++] = Col;
  });
  for (std::size_t r = rowCount; r > 0; --r) FRowCellStart[r] = FRowCellStart[r - 1];
  FRowCellStart[0] = 0;
  FIndexedSheet = SheetIndex;
}

void TXlsxFileWriterVx::ReleaseRowCells() {
  FIndexedSheet = -1;
  std::vector<std::size_t>().swap(FRowCellStart);
  std::vector<Integer>().swap(FRowCellCols);
}

bool TXlsxFileWriterVx::RowHasCells(Integer Row) const {
  const std::size_t r = static_cast<std::size_t>(Row);
  return r + 1 < FRowCellStart.size() && FRowCellStart[r + 1] > FRowCellStart[r];
}

std::unique_ptr<TXmlDocument> TXlsxFileWriterVx::CreateSheetXml(bool IsFirstSheet, TXlsWorksheetVx* Worksheet) {
  auto doc = std::make_unique<TXmlDocument>();
  TXmlNode root = doc->AddChild("worksheet", kNsSML);
  root.SetAttribute("xmlns:r", kNsR);
  root.SetAttribute("xmlns:mc", kNsMC);
  root.SetAttribute("mc:Ignorable", "x14ac");
  root.SetAttribute("xmlns:x14ac", kNsX14AC);

  TXlsFileWorksheetPrintParamsVx* pp = Worksheet->PrintParams();
  const bool fit = pp->ScalingMode() == fpsmFitToPagesVx;
  const bool tab = Worksheet->TabColor() != clNone;
  const bool outline = !Worksheet->OutlineColsSummaryRight() || !Worksheet->OutlineRowsSummaryBelow();
  if (fit || tab || outline) {
    TXmlNode pr = root.AddChild("sheetPr", kNsSML);
    if (tab) pr.AddChild("tabColor", kNsSML).SetAttribute("rgb", "FF" + ColorHex(Worksheet->TabColor()));
    if (outline) {
      TXmlNode o = pr.AddChild("outlinePr", kNsSML);
      if (!Worksheet->OutlineColsSummaryRight()) o.SetAttribute("summaryRight", "0");
      if (!Worksheet->OutlineRowsSummaryBelow()) o.SetAttribute("summaryBelow", "0");
    }
    if (fit) pr.AddChild("pageSetUpPr", kNsSML).SetAttribute("fitToPage", "1");
  }
  root.AddChild("dimension", kNsSML).SetAttribute("ref", "A1");
  TXmlNode view = root.AddChild("sheetViews", kNsSML).AddChild("sheetView", kNsSML);
  if (IsFirstSheet) view.SetAttribute("tabSelected", "1");
  view.SetAttribute("workbookViewId", "0");
  view.SetAttribute("zoomScale", IntText(Worksheet->ZoomScale()));
  TXmlNode format = root.AddChild("sheetFormatPr", kNsSML);
  if (Worksheet->DefaultColWidth() != 8.43)
    format.SetAttribute("defaultColWidth", FloatText(Worksheet->DefaultColWidth() + kColWidthPadding));
  format.SetAttribute("defaultRowHeight", FloatText(Worksheet->DefaultRowHeight()));
  Integer level = Worksheet->GetOutlineLevelForRows();
  if (level > 0) format.SetAttribute("outlineLevelRow", IntText(level));
  format.SetAttribute("x14ac:dyDescent", "0.25");
  if (Worksheet->Columns()->CurrentCount() > 0) root.AddChild("cols", kNsSML);
  root.AddChild("sheetData", kNsSML);
  WriteAutoFilterInfo(Worksheet, *doc);
  WriteMergeCellsInfo(Worksheet, *doc);
  if (pp->HorizontalCentered() || pp->VerticalCentered()) {
    TXmlNode po = root.AddChild("printOptions", kNsSML);
    if (pp->HorizontalCentered()) po.SetAttribute("horizontalCentered", "1");
    if (pp->VerticalCentered()) po.SetAttribute("verticalCentered", "1");
  }
  const TXlsFileWorksheetPrintPageMarginsVx* m = pp->PageMargins();
  TXmlNode margins = root.AddChild("pageMargins", kNsSML);
  margins.SetAttribute("left", FloatText(m->Left()));
  margins.SetAttribute("right", FloatText(m->Right()));
  margins.SetAttribute("top", FloatText(m->Top()));
  margins.SetAttribute("bottom", FloatText(m->Bottom()));
  margins.SetAttribute("header", FloatText(m->Header()));
  margins.SetAttribute("footer", FloatText(m->Footer()));
  const bool landscape = pp->Orientation() == poLandscape;
  if (pp->FitToPagesTall() > 1 || pp->FitToPagesWide() > 1 || landscape || pp->Scale() != 100) {
    TXmlNode ps = root.AddChild("pageSetup", kNsSML);
    if (pp->Scale() != 100) ps.SetAttribute("scale", FloatText(pp->Scale()));
    if (pp->FitToPagesWide() > 1) ps.SetAttribute("fitToWidth", FloatText(pp->FitToPagesWide()));
    if (pp->FitToPagesTall() > 1) ps.SetAttribute("fitToHeight", FloatText(pp->FitToPagesTall()));
    if (landscape) ps.SetAttribute("orientation", "landscape");
  }
  if (!pp->PageHeader().empty() || !pp->PageFooter().empty()) {
    TXmlNode hf = root.AddChild("headerFooter", kNsSML);
    if (!pp->PageHeader().empty()) hf.AddChild("oddHeader", kNsSML).SetText(XlsxSafeTextVx(pp->PageHeader()));
    if (!pp->PageFooter().empty()) hf.AddChild("oddFooter", kNsSML).SetText(XlsxSafeTextVx(pp->PageFooter()));
  }
  return doc;
}

void TXlsxFileWriterVx::WriteAutoFilterInfo(TXlsWorksheetVx* Worksheet, TXmlDocument& Doc) {
  const TXlsFileWorksheetCellsRectVx* r = Worksheet->AutoFilterRange();
  if (r->IsEmpty()) return;
  Doc.DocumentElement()
      .AddChild("autoFilter", kNsSML)
      .SetAttribute("ref", CellRef(r->FromCol(), r->FromRow()) + ":" + CellRef(r->ToCol(), r->ToRow()));
}

void TXlsxFileWriterVx::WriteMergeCellsInfo(TXlsWorksheetVx* Worksheet, TXmlDocument& Doc) {
  // Column by column, each top to bottom: the areas anchored in column A first.
  std::vector<String> refs;
  Worksheet->ForEachCell([&](Integer c, Integer r, TXlsFileCellVx* cell) {
    if (cell->IsMergeAnchor())
      refs.push_back(CellRef(c, r) + ":" +
                     CellRef(c + std::max(cell->MergeColCount(), 1) - 1, r + std::max(cell->MergeRowCount(), 1) - 1));
  });
  if (refs.empty()) return;
  TXmlNode merges = Doc.DocumentElement().AddChild("mergeCells", kNsSML);
  merges.SetAttribute("count", IntText(static_cast<Int64>(refs.size())));
  for (const String& ref : refs) merges.AddChild("mergeCell", kNsSML).SetAttribute("ref", ref);
}

void TXlsxFileWriterVx::WriteColumnsSec(Integer SheetIndex, TXmlNode Cols) {
  const Integer count = Worksheet(SheetIndex)->Columns()->CurrentCount();
  for (Integer c = 0; c < count; ++c) {
    TXlsFileColumnVx* column = GetColumn(SheetIndex, c);
    TXmlNode col = Cols.AddChild("col", kNsSML);
    col.SetAttribute("min", IntText(c + 1));
    col.SetAttribute("max", IntText(c + 1));
    col.SetAttribute("width", column ? FloatText(column->Width() + kColWidthPadding) : String("9.1409375"));
    col.SetAttribute("customWidth", "1");
    if (!column) continue;
    if (!column->Visible()) col.SetAttribute("hidden", "1");
    if (column->OutlineLevel() > 0) col.SetAttribute("outlineLevel", IntText(column->OutlineLevel()));
    if (column->OutlineNodeCollapsed()) col.SetAttribute("collapsed", "1");
  }
}

void TXlsxFileWriterVx::WriteSheetViewInfo(Integer SheetIndex) {
  TXlsWorksheetVx* ws = Worksheet(SheetIndex);
  const Integer fc = ws->FrozenColCount(), fr = ws->FrozenRowCount();
  if (fc <= 0 && fr <= 0) return;
  TXmlNode views = FXMLSheets[static_cast<std::size_t>(SheetIndex)]->DocumentElement().FindChild("sheetViews");
  TXmlNode pane = views.Child(0).AddChild("pane", kNsSML);
  if (fc > 0) pane.SetAttribute("xSplit", IntText(fc));
  if (fr > 0) pane.SetAttribute("ySplit", IntText(fr));
  pane.SetAttribute("topLeftCell", CellRef(std::max(fc, 0), std::max(fr, 0)));
  pane.SetAttribute("activePane", fc > 0 && fr > 0 ? "bottomRight" : (fr > 0 ? "bottomLeft" : "topRight"));
  pane.SetAttribute("state", "frozen");
}

void TXlsxFileWriterVx::WriteSheetXML(Integer SheetIndex, TXmlDocument& Doc) {
  FSheetIndex = SheetIndex;
  FSheet = Worksheet(SheetIndex);
  WriteSheetViewInfo(SheetIndex);
  TXmlNode root = Doc.DocumentElement();
  TXmlNode cols = root.FindChild("cols");
  if (cols) {
    WriteColumnsSec(SheetIndex, cols);
    if (cols.ChildCount() == 0) root.DeleteChild("cols");
  }
  {
    TScopeGuard Release([&] { ReleaseRowCells(); });
    FZipFileProvider->AddFileFromWriter("xl/worksheets/sheet" + IntText(SheetIndex + 1) + ".xml", [&](TStream& Out) {
      MergeSheetXMLAndRowsSream(Doc, [&](TStream& RowsOut) { WriteRows(SheetIndex, RowsOut); }, Out);
    });
  }
  FSheetIndex = -1;
  FSheet = nullptr;
}

void TXlsxFileWriterVx::MergeSheetXMLAndRowsSream(TXmlDocument& Doc, const TMemberWriterVx& Rows, TStream& Output) {
  static const String kEmpty = "<sheetData/>";
  const String text = Doc.SaveToString();
  const std::size_t at = text.find(kEmpty);
  if (at == String::npos) throw EXmlDocError("The worksheet document has no empty sheetData element");
  Output.WriteBuffer(text.data(), static_cast<Int64>(at));
  Output.WriteBuffer("<sheetData>", 11);
  Rows(Output);
  Output.WriteBuffer("</sheetData>", 12);
  Output.WriteBuffer(text.data() + at + kEmpty.size(), static_cast<Int64>(text.size() - at - kEmpty.size()));
}

void TXlsxFileWriterVx::WriteRows(Integer SheetIndex, TStream& Out) {
  FColCount = GetColCount(SheetIndex);
  FColLetters.resize(static_cast<std::size_t>(FColCount));
  for (Integer c = 0; c < FColCount; ++c) FColLetters[static_cast<std::size_t>(c)] = ZEGetA1ByCol(c, true);
  TXmlNode sheetData = FXMLSheets[static_cast<std::size_t>(SheetIndex)]->DocumentElement().FindChild("sheetData");
  bool eof = InitTableCheckEof(SheetIndex);
  FCurRow = 0;
  if (eof) return;
  IndexRowCells(SheetIndex);
  TXlsWorksheetVx* ws = SheetAt(SheetIndex);
  const Integer lastRow = static_cast<Integer>(FRowCellStart.size()) - 2;
  String rows;
  rows.reserve(kRowsBlock + 64 * 1024);
  for (Integer r = 0; !eof && r <= lastRow; ++r) {
    if (!RowHasCells(r) && !RowCarriesFormat(ws, r)) continue;
    FCurRow = r;
    WriteRow(rows, sheetData, SheetIndex, r, eof);
    if (rows.size() >= kRowsBlock) {
      Out.WriteBuffer(rows.data(), static_cast<Int64>(rows.size()));
      rows.clear();
    }
  }
  if (!rows.empty()) Out.WriteBuffer(rows.data(), static_cast<Int64>(rows.size()));
}

void TXlsxFileWriterVx::WriteRow(String& Rows, TXmlNode SheetData, Integer SheetIndex, Integer Row, bool& Eof) {
  (void)SheetData;  // rows are text, not document nodes
  Eof = InitRowCheckEof(SheetIndex, Row);
  if (Eof) return;
  FCurCol = 0;
  FRowNumText.clear();
  AppendInt(FRowNumText, Int64(Row) + 1);
  Rows += "<row r=\"";
  Rows += FRowNumText;
  Rows += "\" spans=\"1:";
  AppendInt(Rows, FColCount);
  Rows += "\" x14ac:dyDescent=\"0.25\"";
  TXlsWorksheetVx* ws = SheetAt(SheetIndex);
  if (ws->Rows()->RowIsCreated(Row)) {
    const TXlsFileRowVx* row = ws->Rows()->Row(Row);
    if (row->HeightHasValue()) {
      Rows += " customHeight=\"1\" ht=\"";
      XlsxAppendFloatTextVx(Rows, row->Height());
      Rows += '"';
    }
    if (!row->Visible()) Rows += " hidden=\"1\"";
    if (row->OutlineLevel() > 0) {
      Rows += " outlineLevel=\"";
      AppendInt(Rows, row->OutlineLevel());
      Rows += '"';
    }
    if (row->OutlineNodeCollapsed()) Rows += " collapsed=\"1\"";
  }
  Rows += '>';
  if (FIndexedSheet != SheetIndex) IndexRowCells(SheetIndex);
  if (RowHasCells(Row)) {
    const std::size_t r = static_cast<std::size_t>(Row);
    for (std::size_t i = FRowCellStart[r]; i < FRowCellStart[r + 1]; ++i) {
      const Integer c = FRowCellCols[i];
      if (c >= FColCount) break;
      FCurCol = c;
      WriteValue(Rows, SheetIndex, c, Row);
    }
  }
  Rows += "</row>";
}

void TXlsxFileWriterVx::WriteValue(String& Rows, Integer SheetIndex, Integer Col, Integer Row) {
  const TXlsFileCellVx* cell = GetCell(SheetIndex, Col, Row);
  if (cell) {
    const Variant v = cell->Value();
    const char* type = nullptr;
    String text;
    bool escape = false;
    const TVarType vt = v.VType();
    switch (vt) {
      case varEmpty:
      case varNull:
        break;
      case varDate: {
        const TDateTime dt = v.AsDateTime();
        if (XlsxDateTimeIsTextVx(dt)) {
          type = "str";
          text = XlsxDateTimeTextVx(dt);
        } else {
          XlsxAppendFloatTextVx(text, XlsxDateTimeSerialVx(dt));
        }
        break;
      }
      case varBoolean:
        type = "b";
        text = v.AsBoolean() ? "1" : "0";
        break;
      case varSmallint:
      case varInteger:
      case varShortInt:
      case varByte:
      case varWord:
      case varLongWord:
      case varInt64: {
        const Int64 i = v.AsInt64();
        if (i > -1000000000000000LL && i < 1000000000000000LL)
          AppendInt(text, i);
        else
          XlsxAppendFloatTextVx(text, static_cast<Double>(i));
        break;
      }
      case varSingle:
      case varDouble:
      case varCurrency:
      case varUInt64:
      case varDecimal:
        XlsxAppendFloatTextVx(text, v.AsDouble());
        break;
      default:
        if (VarIsFMTBcd(v)) {
          XlsxAppendFloatTextVx(text, v.AsDouble());
        } else {
          type = "str";
          text = v.AsString();
          escape = true;
        }
        break;
    }
    Rows += "<c r=\"";
    Rows += FColLetters[static_cast<std::size_t>(FCurCol)];
    Rows += FRowNumText;
    Rows += '"';
    if (type) {
      Rows += " t=\"";
      Rows += type;
      Rows += '"';
    }
    const Integer style = cell->Style()->Index();
    if (style != 0) {
      Rows += " s=\"";
      AppendInt(Rows, style);
      Rows += '"';
    }
    Rows += '>';
    const String& formula = cell->Formula();
    if (!formula.empty()) {
      Rows += "<f>";
      XlsxAppendSafeTextVx(Rows, formula.data(), formula.size(), true);
      Rows += "</f>";
    }
    Rows += "<v>";
    if (escape)
      XlsxAppendSafeTextVx(Rows, text.data(), text.size(), true);
    else
      Rows += text;
    Rows += "</v></c>";
  }
  ++FCurCol;
}

}  // namespace vx
