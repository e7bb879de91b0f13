/*
 * Copies a grid's titles, records, group rows and footers into a worksheet of an in-memory
 * workbook, with formats, frames, an auto filter and frozen panes as the options ask. The routines
 * at the end create an exporter, give it workbook, grid and options and call ExportGrid; the xlsx
 * ones then save the workbook. DoExport picks the records by the kind of selection and writes the
 * blocks from top to bottom. NextExportRowIndex is the shared write position, and the row counts
 * of the blocks later locate formulas, frames and filter, so the order of the blocks matters. For
 * a title, data or footer cell a Fill method sets FOutCellParams, and ApplyCellFormat then puts
 * the assigned settings on the cell's range.
 */
#include "impexp/DBGridVxXlsMemFileExporters.h"

#include <cmath>

#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxXlsMemFileExportOptions)
VX_IMPLEMENT_CLASS(TDBGridVxXlsMemFileExportCellParams)
VX_IMPLEMENT_CLASS(TDBGridVxXlsMemFileExportInDataCellParamsVx)
VX_IMPLEMENT_CLASS(TDBGridVxXlsMemFileExportFooterCellParams)
VX_IMPLEMENT_CLASS(TDBGridVxXlsMemFileExportTitleCellParams)
VX_IMPLEMENT_CLASS(TDBGridVxToXlsMemFileExporter)

namespace {

// The A1 range of rows From..To (1-based) of sheet column Col (0-based).
String ColumnRange(Integer Col, Integer From, Integer To) {
  // Sheet columns are counted from 0 here but converted from a 1-based number: Col 2 with rows 5
  // to 9 gives "C5:C9".
  const String Letters = Xls19ToAZPos(IntToStr(Col + 1));
  return Letters + IntToStr(From) + ":" + Letters + IntToStr(To);
}

}  // namespace

bool DBGridVxIsBinaryFieldType(TFieldType DataType) { return IsBinaryFieldType(DataType); }

// ---------------------------------------------------------------------------
// Group row parameters


// ---------------------------------------------------------------------------
// Options

TDBGridVxXlsMemFileExportOptions::TDBGridVxXlsMemFileExportOptions()
    : FExportColumns(std::make_unique<TColumnsVxList>()),
      FGridHeaderFont(std::make_unique<TFont>()),
      FGridFooterFont(std::make_unique<TFont>()) {
  // A change made directly on the font object also raises its stored flag this way. WriteGridText
  // applies a font only when that flag is set.
  FGridHeaderFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  FGridFooterFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

TDBGridVxXlsMemFileExportOptions::~TDBGridVxXlsMemFileExportOptions() {
  // No notification may reach a half-destroyed object.
  FGridHeaderFont->SetOnChange(nullptr);
  FGridFooterFont->SetOnChange(nullptr);
}

void TDBGridVxXlsMemFileExportOptions::FontChanged(TObject* Sender) {
  if (Sender == FGridHeaderFont.get()) FGridHeaderFontStored = true;
  if (Sender == FGridFooterFont.get()) FGridFooterFontStored = true;
}

void TDBGridVxXlsMemFileExportOptions::SetExportColumns(TColumnsVxList* Value) {
  // Without this test, assigning the list to itself would clear it before it could be copied.
  if (Value == FExportColumns.get()) return;
  FExportColumns->Clear();
  // Null leaves the list empty, and an empty list lets DoExport choose the columns by the kind of
  // selection.
  if (!Value) return;
  for (Integer I = 0; I < Value->Count(); ++I) FExportColumns->Add(Value->Columns(I));
}

void TDBGridVxXlsMemFileExportOptions::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TDBGridVxXlsMemFileExportOptions*>(Source);
  // A source of another class, or null, leaves these options unchanged.
  if (!S || S == this) return;
  SetIsExportSelecting(S->IsExportSelecting());
  SetExportColumns(S->ExportColumns());
  SetIsExportTitle(S->IsExportTitle());
  SetIsExportFooter(S->IsExportFooter());
  SetIsExportFontFormat(S->IsExportFontFormat());
  SetIsExportFillColor(S->IsExportFillColor());
  SetIsExportCellFormat(S->IsExportCellFormat());
  SetIsExportDisplayFormat(S->IsExportDisplayFormat());
  SetIsCreateAutoFilter(S->IsCreateAutoFilter());
  SetIsExportFreezeZones(S->IsExportFreezeZones());
  SetIsFooterSumsAsFormula(S->IsFooterSumsAsFormula());
  SetIsExportDataGrouping(S->IsExportDataGrouping());
  SetGridHeaderText(S->GridHeaderText());
  SetGridHeaderFont(S->GridHeaderFont());
  // Copied after the font, because a change of the font raises the flag through FontChanged; in
  // the other order a false flag could be lost.
  SetGridHeaderFontStored(S->GridHeaderFontStored());
  SetGridFooterText(S->GridFooterText());
  SetGridFooterFont(S->GridFooterFont());
  SetGridFooterFontStored(S->GridFooterFontStored());
  SetSheetName(S->SheetName());
}

// ---------------------------------------------------------------------------
// Cell parameters

void TDBGridVxXlsMemFileExportCellParams::Clear() {
  // Each field goes to the value that ApplyCellFormat takes as "not assigned". One object serves
  // all cells in turn, so without this call a cell would inherit settings of the one before it.
  FValue = Null();
  FFormula.clear();
  FNumberFormat.clear();
  FFontName.clear();
  FHorzAlign = chaUnassignedVx;
  FVertAlign = cvaUnassignedVx;
  FWrapText = FFontIsBold = FFontIsItalic = FFontIsUnderline = false;
  FFontSize = 0;
  // Black is a valid colour, so clNone marks a colour that is not assigned.
  FFillColor = FFontColor = clNone;
}

// Copies the font's properties instead of keeping the pointer, so later changes to Font do not
// reach the cell.
void TDBGridVxXlsMemFileExportCellParams::SetFont(TFont* Font) {
  FFontName = Font->Name();
  FFontColor = Font->Color();
  FFontSize = Font->Size();
  FFontIsBold = Font->Style().Contains(fsBold);
  FFontIsItalic = Font->Style().Contains(fsItalic);
  FFontIsUnderline = Font->Style().Contains(fsUnderline);
}

// ---------------------------------------------------------------------------
// The exporter

TDBGridVxToXlsMemFileExporter::TDBGridVxToXlsMemFileExporter()
    : FGridCellParams(std::make_unique<TColCellParamsVx>()),
      FExpCols(std::make_unique<TColumnsVxList>()),
      FExportOptions(std::make_unique<TDBGridVxXlsMemFileExportOptions>()),
      FGroupRowParams(std::make_unique<TGroupRowParamsVx>()),
      FGroupFooterParams(std::make_unique<TGroupFooterParamsVx>()),
      FGroupFooterFont(std::make_unique<TFont>()),
      FInDataCellParams(std::make_unique<TDBGridVxXlsMemFileExportInDataCellParamsVx>()),
      FInFooterCellParams(std::make_unique<TDBGridVxXlsMemFileExportFooterCellParams>()),
      FInTitleCellParams(std::make_unique<TDBGridVxXlsMemFileExportTitleCellParams>()),
      FOutCellParams(std::make_unique<TDBGridVxXlsMemFileExportCellParams>()) {}

TDBGridVxToXlsMemFileExporter::~TDBGridVxToXlsMemFileExporter() = default;

// Gives null when the grid, its data source or the data set is missing; DoExport then returns
// without writing a cell.
TDataSet* TDBGridVxToXlsMemFileExporter::DataSet() const {
  TDataSource* Source = FGrid ? FGrid->DataSource() : nullptr;
  return Source ? Source->DataSet() : nullptr;
}

void TDBGridVxToXlsMemFileExporter::ExportGrid() {
  // A worksheet, column or row set by the caller is kept; null and -1 mean "not set". The defaults
  // are settled before NextExportRowIndex is, since it starts at FFromRow.
  if (!FWorksheet) FWorksheet = GetDefaultWorksheet();
  if (FFromCol == -1) FFromCol = GetDefaultFromCol();
  if (FFromRow == -1) FFromRow = GetDefaultFromRow();
  NextExportRowIndex = FFromRow;
  DoExport();
}

TXlsWorksheetVx* TDBGridVxToXlsMemFileExporter::GetDefaultWorksheet() {
  TXlsWorkbookVx* Book = FXlsFile->Workbook();
  // A workbook that already has sheets receives the export on its first one. The workbook itself
  // has to be set by now, as it is used without a test.
  if (Book->WorksheetCount() > 0) return Book->Worksheets(Variant(0));
  return Book->AddWorksheet("Worksheet");
}

void TDBGridVxToXlsMemFileExporter::SetExpColsFrom(TColumnsVxList* List) {
  // The first source that yields a column wins. Columns named in the options are added first, so
  // the later calls with the visible or selected columns then do nothing.
  if (FExpCols->Count() > 0 || !List) return;
  for (Integer I = 0; I < List->Count(); ++I) FExpCols->Add(List->Columns(I));
}

void TDBGridVxToXlsMemFileExporter::RecordDone(Integer Total) {
  // Total is -1 when the number of records is not known beforehand, as for a rectangle or an
  // unsequenced data set.
  ExportProgressRecordDone(this, FOnExportProgress, FRecordsDone, FLastProgressTick, Total);
}

void TDBGridVxToXlsMemFileExporter::FinishProgress(Integer Total) {
  ExportProgressFinish(this, FOnExportProgress, FRecordsDone, Total);
}

void TDBGridVxToXlsMemFileExporter::DoExport() {
  FExpCols->Clear();
  SetExpColsFrom(FExportOptions->ExportColumns());
  TDataSet* DS = DataSet();
  // Without an open data set there is nothing to export, as with the grid's
  // other exports: the worksheet stays as it was.
  if (!DS || !DS->Active()) return;
  TDBGridVxSelection* Sel = FGrid->Selection();
  // Without the selecting option the whole grid is exported, whatever is selected.
  const TDBGridVxSelectionType Kind = FExportOptions->IsExportSelecting() ? Sel->SelectionType() : gstAll;
  FRecordsDone = 0;
  FLastProgressTick = Clock().TickCount64();
  // With gstNon only the current record is written and the data set does not move, so there is no
  // position to restore.
  const bool Restore = Kind != gstNon;
  // Has to run before WritePrefix, which reads FGrouped for the outline direction. It runs for
  // each kind of export, but only gstAll walks the flattened list; the others enter no node, so
  // their WriteRecord calls write plain records.
  InitDataEnumeration();
  DS->DisableControls();
  if (Restore) FGrid->SaveBookmark();
  bool Written = true;
  auto SizeFooters = [&]() {
    // One total for each exported column in each footer row. CalcFooterValues indexes this array
    // without a bounds test, so it is sized once the columns are settled and before the first
    // record is added.
    FooterValues.assign(std::size_t(FExpCols->Count() * FGrid->FooterRowCount()), Currency());
  };
  try {
    switch (Kind) {
      case gstRecordBookmarks: {
        SetExpColsFrom(FGrid->VisibleColumns());
        SizeFooters();
        WritePrefix();
        if (FExportOptions->IsExportTitle()) WriteTitle();
        TBookmarkListVx* Rows = Sel->Rows();
        const Integer Total = Rows->Count();
        for (Integer I = 0; I < Total; ++I) {
          // Selected rows are visited in the order of the bookmark list.
          DS->GotoBookmark(Rows->Items(I));
          CalcFooterValues();
          WriteRecord();
          RecordDone(Total);
        }
        // Set before WriteFooter, whose formulas span this many rows.
        DataRowCount = Total;
        FinishProgress(Total);
        WriteFooter();
        break;
      }
      case gstRectangle: {
        TDBGridVxSelectionRect* Rect = Sel->Rect();
        if (FExpCols->Count() == 0) {
          TDBGridColumnsVx* Columns = FGrid->Columns();
          // The rectangle is clamped to the existing columns: with five columns, a range of -1 to
          // 7 becomes 0 to 4. Hidden columns inside it are left out.
          const Integer Right = std::min(Rect->RightCol(), Columns->Count() - 1);
          for (Integer I = std::max(0, Rect->LeftCol()); I <= Right; ++I)
            if (Columns->Items(I)->Visible()) FExpCols->Add(Columns->Items(I));
        }
        SizeFooters();
        WritePrefix();
        if (FExportOptions->IsExportTitle()) WriteTitle();
        const TBookmark Bottom = Rect->BottomRow();
        DS->GotoBookmark(Rect->TopRow());
        while (!DS->Eof()) {
          WriteRecord();
          ++DataRowCount;
          CalcFooterValues();
          RecordDone(-1);
          // Tested after the record is written, so the bottom row is included and a rectangle of
          // one row gives one record. If the bottom row is not met, the walk ends at Eof.
          if (DS->CompareBookmarks(DS->Bookmark(), Bottom) == 0) break;
          DS->Next();
        }
        FinishProgress(FRecordsDone);
        WriteFooter();
        break;
      }
      case gstColumns: {
        SetExpColsFrom(Sel->Columns());
        SizeFooters();
        WritePrefix();
        // This kind follows what the grid shows, not the option.
        if (FGrid->Options().Contains(dgTitles)) WriteTitle();
        const Integer Count = DS->RecordCount();
        DS->First();
        while (!DS->Eof()) {
          WriteRecord();
          ++DataRowCount;
          CalcFooterValues();
          RecordDone(Count);
          // On a sequenced data set the walk ends at the last record number, without a further
          // Next.
          if (DS->IsSequenced() && DS->RecNo() >= Count) break;
          DS->Next();
        }
        FinishProgress(FRecordsDone);
        WriteFooter();
        break;
      }
      case gstAll: {
        SetExpColsFrom(FGrid->VisibleColumns());
        SizeFooters();
        WritePrefix();
        if (FExportOptions->IsExportTitle()) WriteTitle();
        // When grouped, the total includes caption and footer rows, because RecordDone is called
        // for them too.
        const Integer Total = FGrouped ? Integer(FlatGroupingList.size()) : (DS->IsSequenced() ? DS->RecordCount() : -1);
        DataFirst();
        while (!DataEof()) {
          // Has to come before WriteRecord, which moves NextExportRowIndex on to the next row.
          WriteRowGrouping();
          WriteRecord();
          // Group rows are counted here as well: they take up sheet rows, and frames, filter and
          // footer position are computed from this count.
          ++DataRowCount;
          // Group caption and footer rows are no records: they add nothing.
          if (!InstantReadCurDataNode || InstantReadCurDataNode->NodeType() == dntDataSetRecordVx) CalcFooterValues();
          RecordDone(Total);
          GotoNextRow();
        }
        FinishProgress(FRecordsDone);
        WriteFooter();
        break;
      }
      case gstNon: {
        if (DS->IsEmpty()) {
          // Skips WriteSuffix and the finish position, while the clean-up below still runs.
          Written = false;
          break;
        }
        // Columns from the options win; otherwise the selected column gives a single cell. This
        // kind writes neither titles nor footers.
        if (FExpCols->Count() == 0) {
          const Integer Index = FGrid->SelectedIndex();
          if (Index >= 0 && Index < FGrid->Columns()->Count()) FExpCols->Add(FGrid->Columns()->Items(Index));
        }
        WritePrefix();
        WriteRecord();
        RecordDone(1);
        FinishProgress(1);
        break;
      }
    }
  } catch (...) {
    // After a failure in the middle of a grouped walk the memory table may still be in an instant
    // read, which has to end before the position is restored. On the normal path GotoNextRow has
    // already left the last node.
    if (InstantReadCurDataNode) InstantReadRecordLeave();
    if (Restore) FGrid->RestoreBookmark();
    ReleaseDataEnumeration();
    DS->EnableControls();
    throw;
  }
  // Restored while the controls are still disabled, so that bound controls do not follow the move.
  if (Restore) FGrid->RestoreBookmark();
  ReleaseDataEnumeration();
  DS->EnableControls();
  if (!Written) return;
  // Runs after the data enumeration is released, so FGrouped is false and the list is empty by
  // now. The suffix methods may rely only on the row counts and the column list.
  WriteSuffix();
  // The row after the blocks (the grid footer text is not counted) and the
  // column after the exported ones.
  FFinishRow = FFromRow + GridHeaderTextRowCount + TitleRowCount + DataRowCount + FooterRowCount;
  // Example: starting at row 0 and column 0, with a header text, one title row, ten data rows, two
  // footer rows and four columns, the finish row is 14 and the finish column 4.
  FFinishCol = FFromCol + FExpCols->Count();
}

// ---- the walk over the data ----

bool TDBGridVxToXlsMemFileExporter::IsUseGroupingList() {
  return FExportOptions->IsExportDataGrouping() && FGrid->DataGrouping() &&
         FGrid->DataGrouping()->IsGroupingWorks();
}

void TDBGridVxToXlsMemFileExporter::InitDataEnumeration() {
  FGrouped = IsUseGroupingList();
  FlatGroupingList.clear();
  if (!FGrouped) return;
  TGridGroupDataTreeVx* Tree = FGrid->DataGrouping()->GroupDataTree();
  // The list lets the walk address nodes by index. Nodes under collapsed parents are not filtered
  // here; WriteRowGrouping hides their rows instead.
  for (TBaseTreeNodeVx* N = Tree->GetFirst(); N; N = Tree->GetNext(N))
    FlatGroupingList.push_back(static_cast<TGroupDataTreeNodeVx*>(N));
}

void TDBGridVxToXlsMemFileExporter::ReleaseDataEnumeration() {
  FlatGroupingList.clear();
  FGrouped = false;
}

void TDBGridVxToXlsMemFileExporter::InstantReadRecordEnter(Integer RowIndex) {
  // RowIndex has to lie inside the list; both callers check that first.
  TGroupDataTreeNodeVx* Node = FlatGroupingList[std::size_t(RowIndex)];
  // A group footer is entered without a table read, as its cells take their values from the node.
  // Captions and records do point the table at a record.
  if (Node->NodeType() != dntDataGroupFooterVx) {
    auto* MemTable = dynamic_cast<TCustomMemTableVx*>(DataSet());
    // The grouped walk reads through the memory table's instant read, so another kind of data set
    // ends the export with an exception.
    if (!MemTable) throw EInvalidCast(SInvalidCast);
    MemTable->InstantReadEnter(Node->DataSetRecordViewNo());
  }
  // Set last, so that a failure above leaves it null and the handler in DoExport does not leave a
  // read that was never entered.
  InstantReadCurDataNode = Node;
}

void TDBGridVxToXlsMemFileExporter::InstantReadRecordLeave() {
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode;
  // Cleared before the table is left. If InstantReadLeave fails, the handler in DoExport finds no
  // node and does not leave a second time.
  InstantReadCurDataNode = nullptr;
  // The same node test as on entering, so that enter and leave calls stay paired.
  if (Node && Node->NodeType() != dntDataGroupFooterVx)
    if (auto* MemTable = dynamic_cast<TCustomMemTableVx*>(DataSet())) MemTable->InstantReadLeave();
}

void TDBGridVxToXlsMemFileExporter::DataFirst() {
  if (!FGrouped) {
    DataSet()->First();
    return;
  }
  ViewRowIndex = 0;
  if (!FlatGroupingList.empty()) InstantReadRecordEnter(0);
}

bool TDBGridVxToXlsMemFileExporter::DataEof() {
  // The ungrouped walk takes its end from the grid's data link, which GotoNextRow also uses to
  // move.
  if (!FGrouped) return FGrid->DataLink()->Eof();
  return ViewRowIndex >= Integer(FlatGroupingList.size());
}

void TDBGridVxToXlsMemFileExporter::GotoNextRow() {
  if (!FGrouped) {
    FGrid->DataLink()->MoveBy(1);
    return;
  }
  // The old node is left before the next one is entered. Past the last row none is entered, so the
  // current node is null when DataEof turns true.
  InstantReadRecordLeave();
  ++ViewRowIndex;
  if (ViewRowIndex < Integer(FlatGroupingList.size())) InstantReadRecordEnter(ViewRowIndex);
}

bool TDBGridVxToXlsMemFileExporter::NodeIsHidenInCollapse(TGroupDataTreeNodeVx* Node) const {
  TGridGroupDataTreeVx* Tree = FGrid->DataGrouping()->GroupDataTree();
  // Looks only at the ancestors below the root. The node's own state does not count, so the
  // caption of a collapsed group stays visible while the rows inside it are hidden.
  for (TBaseTreeNodeVx* P = Node->TBaseTreeNodeVx::Parent(); P; P = P->Parent()) {
    if (P == Tree->Root()) return false;
    if (!P->Expanded()) return true;
  }
  return false;
}

void TDBGridVxToXlsMemFileExporter::WriteRowGrouping() {
  if (!FGrouped || !InstantReadCurDataNode) return;
  TXlsFileRowVx* Row = FWorksheet->Rows()->GetRow(NextExportRowIndex);
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode;
  // Tree levels start at 1 below the root and outline levels at 0, so a node of level 3 gets
  // outline level 2.
  Row->SetOutlineLevel(Node->Level() - 1);
  if (Node->NodeType() == dntDataGroupVx) Row->SetOutlineNodeCollapsed(!Node->Expanded());
  if (NodeIsHidenInCollapse(Node)) Row->SetVisible(false);
}

// ---- footer values ----

TField* TDBGridVxToXlsMemFileExporter::FooterField(TColumnVx* Column, Integer Row) const {
  TDataSet* DS = DataSet();
  if (!DS) return nullptr;
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  // The footer's own field name wins over the column's. With neither, or with a name the data set
  // does not know, there is no field and CalcFooterValues passes over the cell.
  const String& Name = Footer->FieldName().empty() ? Column->FieldName() : Footer->FieldName();
  return Name.empty() ? nullptr : DS->FindField(Name);
}

void TDBGridVxToXlsMemFileExporter::CalcFooterValues() {
  // Adds the current record to the running totals, so it has to be called exactly once for each
  // exported record while the data set stands on it.
  const Integer ColCount = FExpCols->Count();
  for (Integer R = 0; R < FGrid->FooterRowCount(); ++R)
    for (Integer C = 0; C < ColCount; ++C) {
      TColumnVx* Column = FExpCols->Columns(C);
      TColumnFooterVx* Footer = Column->UsedFooter(R);
      TField* Field = FooterField(Column, R);
      // A count needs a field too: without one its total stays zero.
      if (!Field) continue;
      // Totals lie row by row: with four columns, column 1 of footer row 2 is entry 9.
      // GetFooterValue uses the same formula.
      Currency& Value = FooterValues[std::size_t(C + R * ColCount)];
      if (Footer->ValueType() == fvtSum) {
        // A null adds nothing to a sum, whereas the count branch below does not test for null and
        // counts the record.
        if (Field->IsNull()) continue;
        // The sum is formed in the currency's scaled units: with a scale of 10000, a field value
        // of 2.5 adds 25000.
        const Double Raw = static_cast<Double>(Value.Raw()) + Field->AsFloat() * Currency::Scale;
        // The bound is 2 to the power 63, the first value too large for the raw integer. Written
        // as a negated "less than", the test also catches NaN, which the conversion below could
        // not handle.
        if (!(std::fabs(Raw) < 9.2233720368547758e18)) throw EOverflow("Floating point overflow");
        Value = Currency::FromRaw(static_cast<Int64>(std::nearbyint(Raw)));
      } else if (Footer->ValueType() == fvtCount) {
        // One whole unit in scaled form, so the total reads as a plain number of records.
        Value = Currency::FromRaw(Value.Raw() + Currency::Scale);
      }
    }
}

Variant TDBGridVxToXlsMemFileExporter::GetFooterValue(Integer Row, Integer Col) {
  // An index outside the array, as when no totals were sized, gives zero.
  const std::size_t Index = std::size_t(Col + Row * FExpCols->Count());
  return Variant(Index < FooterValues.size() ? FooterValues[Index] : Currency());
}

// ---- prefix ----

void TDBGridVxToXlsMemFileExporter::WritePrefix() {
  // Written first, because the header text takes up a row and so moves titles and data down by
  // one.
  WriteGridHeader();
  WriteColumns();
  WriteSheetAttributes();
}

void TDBGridVxToXlsMemFileExporter::WriteGridText(const String& Text, TFont* Font, bool FontStored) {
  FWorksheet->GetCell(FFromCol, NextExportRowIndex)->SetValue(Variant(Text));
  // A font that was never changed is not applied, so the cell keeps the look the sheet gives it.
  if (FontStored) {
    FOutCellParams->Clear();
    FOutCellParams->SetFont(Font);
    auto Range = FWorksheet->GetCellsRange(FFromCol, NextExportRowIndex, FFromCol, NextExportRowIndex);
    ApplyCellFormat(Range.get(), FOutCellParams.get(), false);
  }
  ++NextExportRowIndex;
}

void TDBGridVxToXlsMemFileExporter::WriteGridHeader() {
  // Stays 0 without a header text; the finish row and the number of frozen rows include this
  // count.
  GridHeaderTextRowCount = 0;
  if (FExportOptions->GridHeaderText().empty()) return;
  WriteGridText(FExportOptions->GridHeaderText(), FExportOptions->GridHeaderFont(),
                FExportOptions->GridHeaderFontStored());
  GridHeaderTextRowCount = 1;
}

void TDBGridVxToXlsMemFileExporter::WriteGridFooter() {
  // Called last, when NextExportRowIndex stands below the footers, so the text lands in the first
  // free row.
  if (FExportOptions->GridFooterText().empty()) return;
  WriteGridText(FExportOptions->GridFooterText(), FExportOptions->GridFooterFont(),
                FExportOptions->GridFooterFontStored());
}

void TDBGridVxToXlsMemFileExporter::WriteColumns() {
  for (Integer I = 0; I < FExpCols->Count(); ++I)
    FWorksheet->Columns()->GetColumn(XlsCol(I))->SetWidth(
        TXlsFileColumnsVx::ScreenToXlsWidth(FExpCols->Columns(I)->GetWidth()));
}

void TDBGridVxToXlsMemFileExporter::WriteSheetAttributes() {
  // A group's caption is written above its records, so the outline has to take the summary row
  // from above.
  if (FGrouped) FWorksheet->SetOutlineRowsSummaryBelow(false);
  if (!FExportOptions->SheetName().empty()) FWorksheet->SetName(FExportOptions->SheetName());
}

// ---- formats ----

void TDBGridVxToXlsMemFileExporter::ApplyCellFormat(IXlsFileCellsRangeVx* Range,
                                                    TDBGridVxXlsMemFileExportCellParams* Out, bool VertAndWrap) {
  // Only assigned settings reach the range; the rest of the cell's format stays as it is. Flags
  // such as bold and wrap can therefore be switched on here but not off. VertAndWrap is true for
  // titles and data cells, and false for footers, group rows and the grid's header and footer
  // texts.
  if (Out->HorzAlign() != chaUnassignedVx) Range->SetHorzAlign(Out->HorzAlign());
  if (VertAndWrap && Out->VertAlign() != cvaUnassignedVx) Range->SetVertAlign(Out->VertAlign());
  if (VertAndWrap && Out->WrapText()) Range->SetWrapText(true);
  if (!Out->NumberFormat().empty()) Range->SetNumberFormat(Out->NumberFormat());
  if (Out->FillColor() != clNone) {
    // The pattern is set with the colour: black is a colour, not "no fill".
    Range->GetFill()->SetColor(TColor(ColorToRGB(Out->FillColor())));
    Range->GetFill()->SetPatternType(fptSolidVx);
  }
  TXlsFileCellsRangeFontVx* Font = Range->GetFont();
  if (!Out->FontName().empty()) Font->SetName(Out->FontName());
  // ColorToRGB resolves system colours, which mean nothing outside the running desktop, into fixed
  // RGB values for the file.
  if (Out->FontColor() != clNone) Font->SetColor(TColor(ColorToRGB(Out->FontColor())));
  if (Out->FontSize() != 0) Font->SetSize(Out->FontSize());
  if (Out->FontIsBold()) Font->SetIsBold(true);
  if (Out->FontIsItalic()) Font->SetIsItalic(true);
  if (Out->FontIsUnderline()) Font->SetIsUnderline(true);
  Range->ApplyChages();
}

void TDBGridVxToXlsMemFileExporter::FrameBlock(Integer FirstRow, Integer RowCount) {
  // With no rows or columns the range below would end before it starts. Its bounds are inclusive:
  // four rows from row 3 are rows 3 to 6.
  if (RowCount <= 0 || FExpCols->Count() == 0) return;
  auto Range = FWorksheet->GetCellsRange(XlsCol(0), FirstRow, XlsCol(FExpCols->Count() - 1), FirstRow + RowCount - 1);
  TXlsFileCellsRangeLinesVx* B = Range->GetBorder();
  B->Left()->SetStyle(clsMediumVx);
  B->Top()->SetStyle(clsMediumVx);
  B->Right()->SetStyle(clsMediumVx);
  B->Bottom()->SetStyle(clsMediumVx);
  B->InsideVertical()->SetStyle(clsThinVx);
  B->InsideHorizontal()->SetStyle(clsThinVx);
  Range->ApplyChages();
}

String TDBGridVxToXlsMemFileExporter::VCLDisplayFormatToXlsNumFormat(const String& Format) {
  // The qualifier selects the free function of the same name; without it the method would call
  // itself.
  return vx::VCLDisplayFormatToXlsNumFormat(Format);
}

// ---- titles ----

void TDBGridVxToXlsMemFileExporter::WriteTitle() {
  // Kept because WriteTitleCell writes at NextExportRowIndex, which the loop below sets anew for
  // each cell of a multi-line title.
  const Integer First = NextExportRowIndex;
  if (!FGrid->TitleParams()->MultiTitle()) {
    for (Integer I = 0; I < FExpCols->Count(); ++I) WriteTitleCell(XlsCol(I), FExpCols->Columns(I), nullptr);
    TitleRowCount = 1;
  } else {
    // Over the exported columns, so that every title sits over its column.
    TDBGridMultiTitleExportNodeMatrixVx Matrix;
    CalcMultiTitleMatrix(FGrid, FExpCols.get(), Matrix);
    // Frees the matrix nodes also when writing a cell throws.
    TScopeGuard Free([&] { FreeMultiTitleMatrix(Matrix); });
    // The matrix is indexed by column first and then by row, so its first column gives the number
    // of title rows.
    TitleRowCount = Matrix.empty() ? 0 : Integer(Matrix[0].size());
    for (Integer C = 0; C < Integer(Matrix.size()); ++C)
      for (Integer R = 0; R < TitleRowCount; ++R) {
        TDBGridMultiTitleExportNodeVx* Node = Matrix[std::size_t(C)][std::size_t(R)];
        // A position without a node gets no cell of its own.
        if (!Node) continue;
        NextExportRowIndex = First + R;
        WriteTitleCell(XlsCol(C), Node->Column, Node);
        // The node counts the additional cells: a title over three columns has a MergeColCount of
        // 2, and MergeCell receives 3.
        if (Node->MergeColCount > 0 || Node->MergeRowCount > 0)
          FWorksheet->MergeCell(XlsCol(C), First + R, Node->MergeColCount + 1, Node->MergeRowCount + 1);
      }
  }
  // The cells are visited column by column, so the index is set past the whole block here instead
  // of being counted up.
  NextExportRowIndex = First + TitleRowCount;
  FrameBlock(First, TitleRowCount);
}

void TDBGridVxToXlsMemFileExporter::WriteTitleCell(Integer XlsCol, TColumnVx* Column,
                                                   TDBGridMultiTitleExportNodeVx* MultiTitleNode) {
  // XlsCol is the parameter here and hides the function of that name: the caller has already
  // converted it to a sheet column. In the data and footer parameters the same field holds the
  // index among the exported columns.
  FInTitleCellParams->FXlsColIndex = XlsCol;
  FInTitleCellParams->FColumn = Column;
  FInTitleCellParams->FTitleRowIndex = 0;
  FInTitleCellParams->FMultiTitleNode = MultiTitleNode;
  FOutCellParams->Clear();
  FillTitleCellParams(FInTitleCellParams.get(), FOutCellParams.get());
  FWorksheet->GetCell(XlsCol, NextExportRowIndex)->SetValue(FOutCellParams->Value());
  auto Range = FWorksheet->GetCellsRange(XlsCol, NextExportRowIndex, XlsCol, NextExportRowIndex);
  WriteTitleCellFormat(Range.get(), FInTitleCellParams.get(), FOutCellParams.get());
}

void TDBGridVxToXlsMemFileExporter::FillTitleCellParams(TDBGridVxXlsMemFileExportTitleCellParams* InParams,
                                                        TDBGridVxXlsMemFileExportCellParams* OutParams) {
  TDBGridVxXlsMemFileExportOptions* O = FExportOptions.get();
  TDBGridMultiTitleExportNodeVx* Node = InParams->MultiTitleNode();
  // A title that belongs to a column takes that column's alignment, colour and font. One without a
  // column is centred and takes the grid's title font and default title colour.
  if (TColumnVx* Column = InParams->Column()) {
    TColumnTitleVx* Title = Column->Title();
    OutParams->SetValue(Variant(Node ? Node->Text : Title->Caption()));
    if (O->IsExportCellFormat()) {
      OutParams->SetHorzAlign(AlignmentToXlsFileCellHorzAlign(Title->Alignment()));
      if (Node) {
        OutParams->SetVertAlign(cvaCenterVx);
        OutParams->SetWrapText(true);
      }
    }
    // The standard button colour counts as "no colour of its own" and gives no fill.
    if (O->IsExportFillColor() && Title->Color() != clBtnFace) OutParams->SetFillColor(Title->Color());
    if (O->IsExportFontFormat()) OutParams->SetFont(Title->Font());
    return;
  }
  OutParams->SetValue(Variant(Node ? Node->Text : String()));
  if (O->IsExportCellFormat()) {
    OutParams->SetHorzAlign(chaCenterVx);
    OutParams->SetVertAlign(cvaCenterVx);
    OutParams->SetWrapText(true);
  }
  // The cast is unchecked: it relies on the grid's default values being those for columns.
  const TColor Fill = static_cast<TColumnDefValuesVx*>(FGrid->AxisBarDefValues())->Title()->Color();
  if (O->IsExportFillColor() && Fill != clBtnFace) OutParams->SetFillColor(Fill);
  if (O->IsExportFontFormat()) OutParams->SetFont(FGrid->TitleParams()->Font());
}

void TDBGridVxToXlsMemFileExporter::WriteTitleCellFormat(IXlsFileCellsRangeVx* Range,
                                                         TDBGridVxXlsMemFileExportTitleCellParams* InParams,
                                                         TDBGridVxXlsMemFileExportCellParams* OutParams) {
  (void)InParams;
  ApplyCellFormat(Range, OutParams, true);
}

// ---- records ----

void TDBGridVxToXlsMemFileExporter::WriteRecord() {
  // Caption and footer nodes have row layouts of their own. Each path through this method moves on
  // by exactly one sheet row, which matches the single increment of DataRowCount in DoExport.
  if (FGrouped && InstantReadCurDataNode) {
    if (InstantReadCurDataNode->NodeType() == dntDataGroupVx) {
      WriteGroupCaptionRow();
      ++NextExportRowIndex;
      return;
    }
    if (InstantReadCurDataNode->NodeType() == dntDataGroupFooterVx) {
      WriteGroupFooterRow();
      ++NextExportRowIndex;
      return;
    }
  }
  TFont FontCopy;
  const TColor GridColor = FGrid->Color();
  TDataSet* DS = DataSet();
  for (Integer I = 0; I < FExpCols->Count(); ++I) {
    TColumnVx* Column = FExpCols->Columns(I);
    // Handlers receive this copy, so a font change they make for one cell does not alter the
    // column. It is assigned again for each column, which drops changes made for the previous one.
    FontCopy.Assign(Column->Font());
    TColCellParamsVx* P = FGridCellParams.get();
    // No painted grid cell stands behind an exported value, so row and column are -1 and the draw
    // state is empty.
    P->SetRow(-1);
    P->SetCol(-1);
    P->SetState(TGridDrawState());
    P->SetFont(&FontCopy);
    TColor Background = Column->Color();
    P->SetAlignment(Column->Alignment());
    P->SetImageIndex(Column->GetImageIndex());
    P->SetText(Column->DisplayText());
    P->SetCheckboxState(Column->GetCheckboxState());
    // Row striping as the grid paints it.
    TDBGridVxSumList* Sums = FGrid->SumList();
    // Stripes apply only where the column has the grid's own colour, so a column with a different
    // colour keeps it. A record number is needed too, either from a sequenced data set or from an
    // active sum list with virtual records.
    if (Background == GridColor && FGrid->OddRowColor() != FGrid->EvenRowColor() && FGrid->DataLink()->Active() &&
        DS && (DS->IsSequenced() || (Sums && Sums->Active() && Sums->VirtualRecords()))) {
      const Integer RecNo = (Sums && Sums->Active()) ? Sums->RecNo() : DS->RecNo();
      Background = (RecNo % 2 != 0) ? FGrid->OddRowColor() : FGrid->EvenRowColor();
    }
    // The grid's event sees the striped colour, and its result is stored in P only afterwards. The
    // column's GetColCellParams runs last and so works on what the grid's event left.
    if (FGrid->OnGetCellParams()) FGrid->OnGetCellParams()(FGrid, Column, &FontCopy, Background, TGridDrawState());
    P->SetBackground(Background);
    Column->GetColCellParams(false, P);
    WriteDataCell(I, Column, P);
  }
  ++NextExportRowIndex;
}

void TDBGridVxToXlsMemFileExporter::WriteDataCell(Integer XlsColIndex, TColumnVx* Column,
                                                  TColCellParamsVx* GridCellParams) {
  FInDataCellParams->FXlsColIndex = XlsColIndex;
  FInDataCellParams->FColumn = Column;
  FInDataCellParams->FGridCellParams = GridCellParams;
  FOutCellParams->Clear();
  FillDataCellParams(FInDataCellParams.get(), FOutCellParams.get());
  // The parameter counts exported columns; here it becomes a column of the sheet.
  const Integer Col = XlsCol(XlsColIndex);
  FWorksheet->GetCell(Col, NextExportRowIndex)->SetValue(FOutCellParams->Value());
  auto Range = FWorksheet->GetCellsRange(Col, NextExportRowIndex, Col, NextExportRowIndex);
  WriteDataCellFormat(Range.get(), FInDataCellParams.get(), FOutCellParams.get());
}

Variant TDBGridVxToXlsMemFileExporter::GetGridCellValue(TColumnVx* Column, TColCellParamsVx* GridCellParams) {
  TDBLookupDataVx* Lookup = Column->LookupParams();
  // Tested before the field, so that a lookup column exports the text it shows even when it has no
  // field.
  if (Lookup && Lookup->LookupActive()) return Variant(GridCellParams->Text());
  TField* Field = Column->Field();
  if (!Field) return Null();
  // The user sees the pick list's text, not the key stored in the field, so the text is exported.
  if (Column->GetBarType() == ctKeyPickList) return Variant(GridCellParams->Text());
  // Null and binary fields give an empty cell, which can still receive a format.
  if (Field->IsNull() || DBGridVxIsBinaryFieldType(Field->DataType())) return Null();
  // The value keeps its own type, so numbers and dates arrive in the sheet as such and not as
  // display text.
  return Field->Value();
}

void TDBGridVxToXlsMemFileExporter::FillDataCellParams(TDBGridVxXlsMemFileExportInDataCellParamsVx* InParams,
                                                       TDBGridVxXlsMemFileExportCellParams* OutParams) {
  TDBGridVxXlsMemFileExportOptions* O = FExportOptions.get();
  TColumnVx* Column = InParams->Column();
  TColCellParamsVx* P = InParams->GridCellParams();
  OutParams->SetValue(GetGridCellValue(Column, P));
  if (O->IsExportCellFormat()) {
    OutParams->SetHorzAlign(AlignmentToXlsFileCellHorzAlign(P->Alignment()));
    // Text wraps only if the column wraps and the grid also fits its row heights to the text.
    if (Column->WordWrap() && FGrid->OptionsVx().Contains(dghAutoFitRowHeight)) OutParams->SetWrapText(true);
  }
  if (O->IsExportDisplayFormat()) {
    const String Format = GetColumnDisplayFormat(Column);
    if (!Format.empty()) OutParams->SetNumberFormat(VCLDisplayFormatToXlsNumFormat(Format));
  }
  // The standard window colour is taken as the plain background and gives no fill.
  if (O->IsExportFillColor() && P->Background() != clWindow) OutParams->SetFillColor(P->Background());
  if (O->IsExportFontFormat() && P->Font()) OutParams->SetFont(P->Font());
}

void TDBGridVxToXlsMemFileExporter::WriteDataCellFormat(IXlsFileCellsRangeVx* Range,
                                                        TDBGridVxXlsMemFileExportInDataCellParamsVx* InParams,
                                                        TDBGridVxXlsMemFileExportCellParams* OutParams) {
  (void)InParams;
  ApplyCellFormat(Range, OutParams, true);
}

// ---- group rows ----

void TDBGridVxToXlsMemFileExporter::FillDataGroupRowParams(TGroupDataTreeNodeVx* Node, TGroupRowParamsVx* Params) {
  TGridDataGroupLevelVx* Level = Node->DataGroupLevel();
  if (!Level) {
    Params->SetGroupRowText(Node->DisplayValue());
    return;
  }
  Params->SetColor(Level->Color());
  Params->SetFont(Level->Font());
  Params->SetGroupRowText(Level->GetGroupRowText(Node));
}

void TDBGridVxToXlsMemFileExporter::FillDataGroupFooterCellParams(TGroupDataTreeNodeVx* Node, TColumnVx* Column,
                                                                  TObject* FooterItem, TGroupFooterParamsVx* Params) {
  // What the grid shows in the cell, without its highlight of the current
  // cell. The font is a copy, so that the event may change it.
  TGridDataGroupsVx* Groups = FGrid->DataGrouping();
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  // The index is -1 when the node has no footer, no column is given or the footer has no item for
  // it. An index of 0 or more therefore implies that Footer is not null, which the lines below
  // rely on.
  const Integer Index = Footer && Column ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
  auto* Item = dynamic_cast<TGridDataGroupFooterColumnItemVx*>(FooterItem);
  // An item passed by the caller wins; WriteGroupFooterCell passes null, so the item is looked up
  // by column.
  if (!Item && Index >= 0) Item = Footer->ColumnItems()->Items(Index);
  const Variant Value = Index >= 0 ? Node->FooterValues(Index) : Variant();
  FGroupFooterFont->Assign(Item ? Item->Font() : Groups->DefaultFooterFont());
  Params->SetValue(Value);
  Params->SetText(Item ? Item->ConvertToDisplayText(Value) : String());
  Params->SetFont(FGroupFooterFont.get());
  Params->SetColor(Item ? Item->Color() : Groups->DefaultFooterColor());
  Params->SetState(TGridDrawState());
  // Called last, so that changes the handler makes to text, colour or font are the ones exported.
  // Item is null for a column without a footer item.
  if (FGrid->OnDataGroupGetFooterParams()) FGrid->OnDataGroupGetFooterParams()(FGrid, Node, Item, Params);
}

void TDBGridVxToXlsMemFileExporter::ApplyGroupCellFormat(Integer Col, Integer Row, TColor Color, TFont* Font,
                                                         TXlsFileCellHorzAlign HorzAlign) {
  FOutCellParams->Clear();
  if (FExportOptions->IsExportCellFormat()) FOutCellParams->SetHorzAlign(HorzAlign);
  if (FExportOptions->IsExportFillColor() && Color != clWindow) FOutCellParams->SetFillColor(Color);
  if (FExportOptions->IsExportFontFormat() && Font) FOutCellParams->SetFont(Font);
  auto Range = FWorksheet->GetCellsRange(Col, Row, Col, Row);
  // False, so vertical alignment and wrapping are not applied to group rows.
  ApplyCellFormat(Range.get(), FOutCellParams.get(), false);
}

void TDBGridVxToXlsMemFileExporter::WriteGroupCaptionRow() {
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode;
  FillDataGroupRowParams(Node, FGroupRowParams.get());
  const Integer Row = NextExportRowIndex;
  FWorksheet->GetCell(XlsCol(0), Row)->SetValue(Variant(FGroupRowParams->GroupRowText()));
  // The caption stands in the first cell and spans all exported columns; a single column needs no
  // merge.
  if (FExpCols->Count() > 1) FWorksheet->MergeCell(XlsCol(0), Row, FExpCols->Count(), 1);
  if (TGridDataGroupLevelVx* Level = Node->DataGroupLevel())
    if (Level->RowHeight() != 0 || Level->RowLines() != 0) {
      const Integer TextHeight = GetFontTextHeight(FGrid->Canvas(), Level->Font(), true);
      // With a text height of 16 pixels, 2 lines and a row height of 4, the row becomes 36 pixels
      // high. A level with neither setting leaves the sheet's row height alone.
      const Integer Pixels = Integer(std::nearbyint(Double(TextHeight) * Level->RowLines() + Level->RowHeight()));
      FWorksheet->Rows()->GetRow(Row)->SetHeight(TXlsFileRowsVx::ScreenToXlsHeight(Pixels));
    }
  ApplyGroupCellFormat(XlsCol(0), Row, FGroupRowParams->Color(), FGroupRowParams->Font());
}

void TDBGridVxToXlsMemFileExporter::WriteGroupFooterRow() {
  for (Integer I = 0; I < FExpCols->Count(); ++I) WriteGroupFooterCell(XlsCol(I), FExpCols->Columns(I));
}

void TDBGridVxToXlsMemFileExporter::WriteGroupFooterCell(Integer Col, TColumnVx* Column) {
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode;
  FillDataGroupFooterCellParams(Node, Column, nullptr, FGroupFooterParams.get());
  // Group totals go in as text, not as numbers. A spreadsheet's SUM passes over text in a range,
  // so the grid footer's formula does not add them a second time.
  FWorksheet->GetCell(Col, NextExportRowIndex)->SetValue(Variant(FGroupFooterParams->Text()));
  // The item's alignment, as the grid draws it; a column without an item
  // keeps its own.
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  const Integer Index = Footer ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
  const TAlignment Alignment = Index >= 0 ? Footer->ColumnItems()->Items(Index)->Alignment() : Column->Alignment();
  ApplyGroupCellFormat(Col, NextExportRowIndex, FGroupFooterParams->Color(), FGroupFooterParams->Font(),
                       AlignmentToXlsFileCellHorzAlign(Alignment));
}

// ---- footers ----

void TDBGridVxToXlsMemFileExporter::WriteFooter() {
  // Stays 0 when footers are not exported, so WriteFooterLines draws no frame and the finish row
  // leaves them out.
  FooterRowCount = 0;
  if (!FExportOptions->IsExportFooter()) return;
  for (Integer R = 0; R < FGrid->FooterRowCount(); ++R) WriteFooterRow(R);
  FooterRowCount = FGrid->FooterRowCount();
}

void TDBGridVxToXlsMemFileExporter::WriteFooterRow(Integer FooterRow) {
  for (Integer I = 0; I < FExpCols->Count(); ++I) {
    TColumnVx* Column = FExpCols->Columns(I);
    FInFooterCellParams->FXlsColIndex = I;
    FInFooterCellParams->FColumn = Column;
    FInFooterCellParams->FFooterRowInex = FooterRow;
    FInFooterCellParams->FFooter = Column->UsedFooter(FooterRow);
    WriteFooterCell(FInFooterCellParams.get());
  }
  ++NextExportRowIndex;
}

void TDBGridVxToXlsMemFileExporter::WriteFooterCell(TDBGridVxXlsMemFileExportFooterCellParams* InParams) {
  FOutCellParams->Clear();
  FillFooterCellParams(InParams, FOutCellParams.get());
  const Integer Col = XlsCol(InParams->XlsColIndex());
  TXlsFileCellVx* Cell = FWorksheet->GetCell(Col, NextExportRowIndex);
  Cell->SetValue(FOutCellParams->Value());
  // The computed value is written as well, even where a formula goes with it. For a footer without
  // a formula this text is empty.
  Cell->SetFormula(FOutCellParams->Formula());
  auto Range = FWorksheet->GetCellsRange(Col, NextExportRowIndex, Col, NextExportRowIndex);
  WriteFooterCellFormat(Range.get(), InParams, FOutCellParams.get());
}

void TDBGridVxToXlsMemFileExporter::FillFooterCellParams(TDBGridVxXlsMemFileExportFooterCellParams* InParams,
                                                         TDBGridVxXlsMemFileExportCellParams* OutParams) {
  TDBGridVxXlsMemFileExportOptions* O = FExportOptions.get();
  TColumnFooterVx* Footer = InParams->Footer();
  if (O->IsExportCellFormat()) OutParams->SetHorzAlign(AlignmentToXlsFileCellHorzAlign(Footer->Alignment()));
  if (O->IsExportFontFormat()) OutParams->SetFont(Footer->Font());
  if (O->IsExportFillColor() && Footer->Color() != clWindow) OutParams->SetFillColor(Footer->Color());
  const TFooterValueType Type = Footer->ValueType();
  // Footers other than sum and count take their value from the grid itself.
  if (Type != fvtSum && Type != fvtCount) {
    OutParams->SetValue(Variant(FGrid->GetFooterValue(InParams->FooterRowInex(), InParams->Column())));
    return;
  }
  // This is the exporter's own total over the records it has written, so the export of a selection
  // shows the total of that selection.
  OutParams->SetValue(GetFooterValue(InParams->FooterRowInex(), InParams->XlsColIndex()));
  if (!O->IsFooterSumsAsFormula()) return;
  // A count counts records: ROWS over the data rows, nulls included. With
  // group rows among them the range counts those too, so the value stays.
  if (Type == fvtCount && FGrouped) return;
  // Sheet rows are counted from 0 and formula rows from 1. With the first data row at 2 and three
  // data rows, First is 3 and Last is 5, which gives for example SUM(C3:C5).
  const Integer First = FirstDataRow() + 1;
  const Integer Last = FirstDataRow() + DataRowCount;
  // Without data rows Last would lie before First, so no formula is set and the value alone
  // remains.
  if (DataRowCount > 0)
    OutParams->SetFormula(String(Type == fvtSum ? "SUM(" : "ROWS(") +
                          ColumnRange(XlsCol(InParams->XlsColIndex()), First, Last) + ")");
  if (O->IsExportDisplayFormat() && !Footer->DisplayFormat().empty())
    OutParams->SetNumberFormat(VCLDisplayFormatToXlsNumFormat(Footer->DisplayFormat()));
}

void TDBGridVxToXlsMemFileExporter::WriteFooterCellFormat(IXlsFileCellsRangeVx* Range,
                                                          TDBGridVxXlsMemFileExportFooterCellParams* InParams,
                                                          TDBGridVxXlsMemFileExportCellParams* OutParams) {
  (void)InParams;
  ApplyCellFormat(Range, OutParams, false);
}

// ---- suffix ----

void TDBGridVxToXlsMemFileExporter::WriteDataLines() { FrameBlock(FirstDataRow(), DataRowCount); }

// The footer block starts right after the data rows. With no footer rows FrameBlock returns at
// once.
void TDBGridVxToXlsMemFileExporter::WriteFooterLines() { FrameBlock(FirstDataRow() + DataRowCount, FooterRowCount); }

void TDBGridVxToXlsMemFileExporter::WriteAutoFilter() {
  if (!FExportOptions->IsCreateAutoFilter() || FExpCols->Count() == 0) return;
  // From the last title row, or the first data row without a title; no
  // filter over nothing.
  if (TitleRowCount == 0 && DataRowCount == 0) return;
  TXlsFileWorksheetCellsRectVx* R = FWorksheet->AutoFilterRange();
  R->SetFromCol(XlsCol(0));
  R->SetToCol(XlsCol(FExpCols->Count() - 1));
  // With the first data row at 2, one title row and five data rows, the filter covers rows 1 to 6.
  // If there are no data rows, it covers the last title row alone.
  R->SetFromRow(TitleRowCount > 0 ? FirstDataRow() - 1 : FirstDataRow());
  R->SetToRow(DataRowCount > 0 ? FirstDataRow() + DataRowCount - 1 : FirstDataRow() - 1);
}

void TDBGridVxToXlsMemFileExporter::SetFreezeTitleRows() {
  if (!FExportOptions->IsExportFreezeZones()) return;
  // The count starts at the top of the sheet, so the rows above FFromRow are included: starting at
  // row 2 with a header text and one title row freezes 4 rows.
  FWorksheet->SetFrozenRowCount(FFromRow + GridHeaderTextRowCount + TitleRowCount);
  FWorksheet->SetFrozenColCount(FGrid->FrozenCols());
}

void TDBGridVxToXlsMemFileExporter::WriteSuffix() {
  // The frames, the filter and the frozen rows are placed from the stored row counts. Only
  // WriteGridFooter depends on NextExportRowIndex and moves it on.
  if (DataRowCount > 0) WriteDataLines();
  WriteFooterLines();
  WriteAutoFilter();
  SetFreezeTitleRows();
  WriteGridFooter();
}

// ---------------------------------------------------------------------------
// Routines

void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile) {
  // The shorter overloads pass null for what they lack, and the longest one replaces null with its
  // defaults.
  ExportDBGridVxToXlsMemFile(Grid, XlsFile, nullptr, nullptr);
}

void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options) {
  ExportDBGridVxToXlsMemFile(Grid, XlsFile, Options, nullptr);
}

void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options,
                                TDBGridVxToXlsMemFileExporterClass ExporterClass) {
  ExportDBGridVxToXlsMemFile(Grid, XlsFile, Options, ExporterClass, nullptr);
}

void ExportDBGridVxToXlsMemFile(TCustomDBGridVx* Grid, TXlsMemFileVx* XlsFile,
                                TDBGridVxXlsMemFileExportOptions* Options,
                                TDBGridVxToXlsMemFileExporterClass ExporterClass,
                                const TDBGridVxExportProgressEvent& OnProgress) {
  // Null selects the standard exporter; another factory can supply a derived class.
  if (!ExporterClass) ExporterClass = &CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporter>;
  // The factory hands over a raw pointer. Owning it here frees the exporter also when the export
  // throws.
  std::unique_ptr<TDBGridVxToXlsMemFileExporter> Exporter(ExporterClass());
  Exporter->SetXlsFile(XlsFile);
  Exporter->SetGrid(Grid);
  // Without options the exporter keeps the ones it created for itself.
  if (Options) Exporter->SetExportOptions(Options);
  Exporter->SetOnExportProgress(OnProgress);
  // Comes last, since it reads the workbook, grid, options and progress handler set above.
  Exporter->ExportGrid();
}

void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options) {
  ExportDBGridVxToXlsx(Grid, FileName, Options, nullptr);
}

void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options,
                          TDBGridVxToXlsMemFileExporterClass ExporterClass) {
  ExportDBGridVxToXlsx(Grid, FileName, Options, ExporterClass, nullptr);
}

void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxXlsMemFileExportOptions* Options,
                          TDBGridVxToXlsMemFileExporterClass ExporterClass,
                          const TDBGridVxExportProgressEvent& OnProgress) {
  TXlsMemFileVx XlsFile;
  ExportDBGridVxToXlsMemFile(Grid, &XlsFile, Options, ExporterClass, OnProgress);
  // Reached only if the export did not throw, so a failed export does not touch the target file.
  // With a closed data set the file is still written, holding a worksheet without exported data.
  XlsFile.SaveToFile(FileName);
}

}  // namespace vx
