/*
 * Exports a grid's records by walking the selection or the whole data set and handing each cell,
 * with its text, font, color and alignment, to the write methods of a derived exporter.
 * ExportToStream prepares the state and calls Walk, which writes the prefix before the first
 * record and reports progress after each one; the suffix follows once the walk has succeeded.
 * Footer totals build up in FooterValues record by record and are indexed by the columns in
 * FExpCols, so both must be set before the first record. Cells whose look cannot change between
 * records reuse cached parameters. The free functions run an exporter into a stream or a file, and
 * work out merged cells for multi-level titles.
 */
#include "impexp/DBGridVxImpExp.h"

#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExport)

namespace {


// Nil at any step, be it the grid, its data source or the data set, ends as nil, so callers test
// just the result.
TDataSet* GridDataSet(TCustomDBGridVx* Grid) {
  if (!Grid) return nullptr;
  TDataSource* Source = Grid->DataSource();
  return Source ? Source->DataSet() : nullptr;
}

}  // namespace

// What stays the same from record to record in the cells of one exported
// column while no handler can change a cell: its font, background and
// alignment, and whether its text is its field's own display text.
struct TDBGridVxExport::TQuickColumns {
  struct TColumn {
    // Tells whether the slot still fits: WriteRecord rebuilds it when another column stands at
    // this position.
    TColumnVx* Column = nullptr;
    // Set when the column's display text is its field's display text.
    TField* PlainField = nullptr;
    // A column of a derived class, or with its own handler, takes the full path.
    bool Quick = false;
    TFont Font;
    TColCellParamsVx Params;
  };
  // Held by pointer because Params is given the address of the Font beside it. Growing the vector
  // then moves the pointers, not the fonts.
  std::vector<std::unique_ptr<TColumn>> Columns;
};

TDBGridVxExport::TDBGridVxExport() : FColCellParamsVx(std::make_unique<TColCellParamsVx>()) {}

TDBGridVxExport::~TDBGridVxExport() = default;

TField* TDBGridVxExport::FooterField(TColumnVx* Column, Integer Row) const {
  TDataSet* DS = GridDataSet(FDBGridVx);
  if (!DS) return nullptr;
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  // The footer's own field name wins; an empty one falls back to the column's field.
  const String& Name = Footer->FieldName().empty() ? Column->FieldName() : Footer->FieldName();
  return Name.empty() ? nullptr : DS->FindField(Name);
}

// Adds the current record to the totals, so it has to run exactly once for each exported record,
// while the data set stands on it.
void TDBGridVxExport::CalcFooterValues() {
  if (!FExpCols) return;
  const Integer ColCount = FExpCols->Count();
  for (Integer R = 0; R < FDBGridVx->FooterRowCount(); ++R)
    for (Integer C = 0; C < ColCount; ++C) {
      TColumnVx* Column = FExpCols->Columns(C);
      TColumnFooterVx* Footer = Column->UsedFooter(R);
      TField* Field = FooterField(Column, R);
      if (!Field) continue;
      // Totals lie row after row: with 4 columns, column 2 of footer row 1 is at 2 + 1 * 4 = 6.
      // GetFooterValue uses the same formula.
      Currency& Value = FooterValues[C + R * ColCount];
      if (Footer->ValueType() == fvtSum) {
        // A Null adds nothing to a sum, but the count branch below still counts its record.
        if (Field->IsNull()) continue;
        if (IsIntegerFieldType(Field->DataType())) {
          // Integers accumulate exactly; past the currency range is an overflow.
          Int64 Scaled = 0, Sum = 0;
          if (__builtin_mul_overflow(Field->AsLargeInt(), Currency::Scale, &Scaled) ||
              __builtin_add_overflow(Value.Raw(), Scaled, &Sum))
            throw EOverflow("Floating point overflow");
          Value = Currency::FromRaw(Sum);
        } else {
          // Worked out in raw units, that is the value times Currency::Scale, and rounded back to
          // a whole unit after each record.
          const Double Raw = static_cast<Double>(Value.Raw()) + Field->AsFloat() * Currency::Scale;
          // The limit is 2^63, the first value too large for Int64. The negated comparison also
          // catches NaN, which fails every comparison; converting either one to Int64 would be
          // undefined.
          if (!(std::fabs(Raw) < 9.2233720368547758e18)) throw EOverflow("Floating point overflow");
          Value = Currency::FromRaw(static_cast<Int64>(std::nearbyint(Raw)));
        }
      } else if (Footer->ValueType() == fvtCount) {
        // Raising the raw value by Currency::Scale adds exactly one.
        Value = Currency::FromRaw(Value.Raw() + Currency::Scale);
      }
    }
}

// Formats a finished total, so it gives the full sum only after the last CalcFooterValues. A
// column out of range gives empty text, and an index beyond FooterValues counts as zero.
String TDBGridVxExport::GetFooterValue(Integer Row, Integer Col) {
  if (!FExpCols || Col < 0 || Col >= FExpCols->Count()) return String();
  TColumnVx* Column = FExpCols->Columns(Col);
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  const std::size_t Index = std::size_t(Col + Row * FExpCols->Count());
  const Currency Value = Index < FooterValues.size() ? FooterValues[Index] : Currency();
  // Handled before the field is looked up, because a count is shown in the same way for every
  // field type.
  if (Footer->ValueType() == fvtCount) {
    const Double Count = Value.ToDouble();
    return Footer->DisplayFormat().empty() ? FloatToStr(Count) : FormatFloat(Footer->DisplayFormat(), Count);
  }
  // Other footer kinds are not totalled here; WriteFooter asks the grid for their text.
  if (Footer->ValueType() != fvtSum) return String();
  TField* Field = FooterField(Column, Row);
  if (!Field) return String();
  String Format = Footer->DisplayFormat();
  // The footer's format comes first, then the numeric field's own. If both are empty, the field
  // type below decides the form.
  if (Format.empty()) {
    if (auto* NF = dynamic_cast<TNumericField*>(Field)) Format = NF->DisplayFormat();
  }
  const TFieldType T = Field->DataType();
  if (IsIntegerFieldType(T)) {
    if (!Format.empty()) return FormatFloat(Format, Value.ToDouble());
    return IntToStr(static_cast<Int64>(std::nearbyint(Value.ToDouble())));
  }
  if (T == ftFloat || T == ftCurrency) {
    if (!Format.empty()) return FormatFloat(Format, Value.ToDouble());
    auto* FF = dynamic_cast<TFloatField*>(Field);
    // A field of another class has no Precision to ask for, so 15 digits are used.
    const Integer Precision = FF ? FF->Precision() : 15;
    if (FF && FF->IsCurrency())
      return FloatToStrF(Value.ToDouble(), ffCurrency, Precision, FormatSettings().CurrencyDecimals);
    return FloatToStrF(Value.ToDouble(), ffGeneral, Precision, 0);
  }
  if (T == ftBCD || T == ftFMTBcd) {
    // Formatted from the Currency value itself, without the detour through Double that the other
    // types take.
    if (!Format.empty()) return FormatCurr(Format, Value);
    bool IsCurr = false;
    if (auto* BF = dynamic_cast<TBCDField*>(Field)) IsCurr = BF->IsCurrency();
    if (auto* FB = dynamic_cast<TFMTBCDField*>(Field)) IsCurr = FB->IsCurrency();
    if (IsCurr) return CurrToStrF(Value, ffCurrency, FormatSettings().CurrencyDecimals);
    return CurrToStrF(Value, ffGeneral, 0);
  }
  // A sum over a field type not handled above shows as empty text.
  return String();
}

namespace {

// The field whose display text is the column's, or nil where the column
// makes its text itself (lookups, key lists, image lists, memo texts, its
// own display format).
TField* PlainTextField(TColumnVx* Column) {
  // Nil sends WriteRecord to Column->DisplayText(). A new kind of column that makes its own text
  // needs a test here, or the export would show the field's text instead.
  TField* F = Column->Field();
  if (!F || !Column->DisplayFormat().empty()) return nullptr;
  const TFieldType T = F->DataType();
  // Memo texts; a formatted memo shows its display text.
  if (IsTextFieldType(T) && IsBlobFieldType(T) && T != ftFmtMemo) return nullptr;
  if (Column->LookupParams() && Column->LookupParams()->LookupActive()) return nullptr;
  TStrings* Keys = Column->KeyList();
  if (Keys && Keys->Count() > 0) return nullptr;
  if (Column->GetBarType() == ctKeyImageList) return nullptr;
  return F;
}

}  // namespace

// Builds the parameters in layers: the column's own settings, then the grid's handler, then the
// column's GetColCellParams, which sees what the handler set. Changing the order changes who has
// the last word.
void TDBGridVxExport::FillCellParams(TColumnVx* Column, TFont& FontCopy, TColCellParamsVx* P) {
  // A handler gets this copy, so a font it changes for one cell does not alter the column's font.
  FontCopy.Assign(Column->Font());
  P->SetRow(-1);
  P->SetCol(-1);
  P->SetState(TGridDrawState());
  P->SetFont(&FontCopy);
  P->SetBackground(Column->Color());
  P->SetAlignment(Column->Alignment());
  P->SetImageIndex(Column->GetImageIndex());
  P->SetText(Column->DisplayText());
  P->SetCheckboxState(Column->GetCheckboxState());
  if (FDBGridVx->OnGetCellParams()) {
    // The handler works on a local color, which is put into P after the call.
    TColor Background = Column->Color();
    FDBGridVx->OnGetCellParams()(FDBGridVx, Column, &FontCopy, Background, TGridDrawState());
    P->SetBackground(Background);
  }
  Column->GetColCellParams(false, P);
}

// The cached path leaves the image index and checkbox state unset and calls no grid handler, so it
// is refused when the exporter reads whole parameters or the grid has such a handler.
bool TDBGridVxExport::QuickCellsAllowed() const {
  if (FReadsWholeCellParams || FDBGridVx->OnGetCellParams()) return false;
  // A column shows no field text while the grid's link is off (a disabled data source).
  if (!FDBGridVx->DataSetActive()) return false;
  // The hot-tracked link cell underlines the font of a cell at (-1, -1).
  const TGridCoord Hot = FDBGridVx->HotTrackCell();
  return !(Hot.X == -1 && Hot.Y == -1 && FDBGridVx->MouseCellIsTextLink());
}

void TDBGridVxExport::WriteRecord(TColumnsVxList* ColumnsList) {
  // Asked again for each record, since a progress handler may have changed the grid in between.
  const bool Quick = QuickCellsAllowed();
  // Made only for a cell that takes the full path.
  std::optional<TFont> FontCopy;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) {
    TColumnVx* Column = ColumnsList->Columns(I);
    if (Quick) {
      if (!FQuickColumns) FQuickColumns = std::make_unique<TQuickColumns>();
      auto& List = FQuickColumns->Columns;
      if (std::size_t(I) >= List.size()) List.resize(std::size_t(I) + 1);
      auto& Q = List[std::size_t(I)];
      // Slots go by position. If columns A, B become just B, slot 0 still holds A and is rebuilt
      // for B.
      if (!Q || Q->Column != Column) {
        Q = std::make_unique<TQuickColumns::TColumn>();
        Q->Column = Column;
        // Compares exact types, because a derived class may override how its cells look;
        // dynamic_cast would let it through.
        Q->Quick = typeid(*Column) == typeid(TColumnVx) || typeid(*Column) == typeid(TDBGridColumnVx);
        Q->PlainField = PlainTextField(Column);
        Q->Font.Assign(Column->Font());
        TColCellParamsVx* P = &Q->Params;
        P->SetRow(-1);
        P->SetCol(-1);
        P->SetState(TGridDrawState());
        P->SetFont(&Q->Font);
        P->SetBackground(Column->Color());
        P->SetAlignment(Column->Alignment());
      }
      // The column's handler is tested for each cell and not cached, so one assigned during the
      // export takes effect from the next cell.
      if (Q->Quick && !Column->OnGetCellParams()) {
        TColCellParamsVx* P = &Q->Params;
        // Only the text is renewed for each record; the font, color and alignment stay from when
        // the slot was built.
        P->SetText(Q->PlainField ? Q->PlainField->DisplayText() : Column->DisplayText());
        FQuickCellColumn = I;
        TScopedValue<const TColCellParamsVx*> Quick(FQuickCell, P);
        WriteDataCell(Column, P);
        continue;
      }
    }
    // The same object serves every cell on this path, so FillCellParams has to set its values anew
    // each time.
    TColCellParamsVx* P = FColCellParamsVx.get();
    if (!FontCopy) FontCopy.emplace();
    FillCellParams(Column, *FontCopy, P);
    WriteDataCell(Column, P);
  }
}

// The position in ColumnsList also picks the total in GetFooterValue, which counts by FExpCols.
// Both lists must therefore hold the same columns in the same order.
void TDBGridVxExport::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  TFont FontCopy;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) {
    TColumnVx* Column = ColumnsList->Columns(I);
    TColumnFooterVx* Footer = Column->UsedFooter(FooterNo);
    FontCopy.Assign(Footer->Font());
    TColor Background = Footer->Color();
    TAlignment Alignment = Footer->Alignment();
    // Sums and counts come from this exporter's totals and so cover just the exported records;
    // other kinds of footer come from the grid.
    String Text = (Footer->ValueType() == fvtSum || Footer->ValueType() == fvtCount)
                      ? GetFooterValue(FooterNo, I)
                      : FDBGridVx->GetFooterValue(FooterNo, Column);
    // Runs last, so the handler can replace the text as well as the font, color and alignment
    // before the cell is written.
    if (FDBGridVx->OnGetFooterParams())
      FDBGridVx->OnGetFooterParams()(FDBGridVx, Column->Index(), FooterNo, Column, &FontCopy, Background, Alignment,
                                     TGridDrawState(), Text);
    WriteFooterCell(I, FooterNo, Column, &FontCopy, Background, Alignment, Text);
  }
}

void TDBGridVxExport::BeginLists(TColumnsVxList* List) {
  // A list set beforehand is kept. It must be in place before WritePrefix, where a derived
  // exporter may write the column count from it.
  if (!FExpCols) FExpCols = List;
  // One zeroed total for each column in each footer row: 5 columns and 2 rows give 10. Without
  // this, CalcFooterValues would index past the end or add to the totals of an earlier export.
  FooterValues.assign(std::size_t(FExpCols->Count() * FDBGridVx->FooterRowCount()), Currency());
  WritePrefix();
  if (FDBGridVx->Options().Contains(dgTitles)) WriteTitle(List);
}

void TDBGridVxExport::WriteFooters(TColumnsVxList* List) {
  for (Integer R = 0; R < FDBGridVx->FooterRowCount(); ++R) WriteFooter(List, R);
}

// The counter goes up with every drop, so data derived from the old cells can be recognized as
// stale.
void TDBGridVxExport::DropQuickColumns() {
  FQuickColumns.reset();
  ++FQuickCellsGeneration;
}

// Total is -1 where the number of records is not known in advance.
void TDBGridVxExport::RecordDone(Integer Total) {
  const UInt64 Tick = FLastProgressTick;
  ExportProgressRecordDone(this, FOnExportProgress, FRecordsDone, FLastProgressTick, Total);
  // The handler ran and may have changed columns: their cells are looked at again.
  if (FLastProgressTick != Tick) DropQuickColumns();
}

void TDBGridVxExport::FinishProgress(Integer Total) {
  ExportProgressFinish(this, FOnExportProgress, FRecordsDone, Total);
}

// OwnList is passed by reference so that the caller can free a list made here even when a handler
// or the writing raises halfway.
void TDBGridVxExport::Walk(TDataSet* DS, TDBGridVxSelectionType Kind, TColumnsVxList*& OwnList) {
  TDBGridVxSelection* Sel = FDBGridVx->Selection();
  switch (Kind) {
    case gstRecordBookmarks: {
      TColumnsVxList* Visible = FDBGridVx->VisibleColumns();
      BeginLists(Visible);
      TBookmarkListVx* Rows = Sel->Rows();
      const Integer Total = Rows->Count();
      for (Integer I = 0; I < Total; ++I) {
        DS->GotoBookmark(Rows->Items(I));
        CalcFooterValues();
        // The visible columns are fetched anew for each record, so a list taken before the loop is
        // not relied on after a handler has run.
        WriteRecord(FDBGridVx->VisibleColumns());
        RecordDone(Total);
      }
      FinishProgress(Total);
      WriteFooters(FDBGridVx->VisibleColumns());
      break;
    }
    case gstRectangle: {
      TDBGridVxSelectionRect* Rect = Sel->Rect();
      OwnList = new TColumnsVxList();
      TDBGridColumnsVx* Columns = FDBGridVx->Columns();
      // The rectangle is clipped to the existing columns: with 6 columns, a selection from 2 to 9
      // exports 2 to 5. Hidden columns within it are left out.
      const Integer Right = std::min(Rect->RightCol(), Columns->Count() - 1);
      for (Integer I = std::max(0, Rect->LeftCol()); I <= Right; ++I)
        if (Columns->Items(I)->Visible()) OwnList->Add(Columns->Items(I));
      BeginLists(OwnList);
      const TBookmark Bottom = Rect->BottomRow();
      DS->GotoBookmark(Rect->TopRow());
      while (!DS->Eof()) {
        WriteRecord(OwnList);
        CalcFooterValues();
        RecordDone(-1);
        // Compared after writing, so the bottom row is included. If that bookmark is never met,
        // the loop ends at Eof.
        if (DS->CompareBookmarks(DS->Bookmark(), Bottom) == 0) break;
        DS->Next();
      }
      FinishProgress(FRecordsDone);
      WriteFooters(OwnList);
      break;
    }
    case gstColumns:
    case gstAll: {
      auto ListOf = [&]() -> TColumnsVxList* {
        return Kind == gstColumns ? static_cast<TColumnsVxList*>(Sel->Columns()) : FDBGridVx->VisibleColumns();
      };
      BeginLists(ListOf());
      const Integer Count = DS->RecordCount();
      // Without sequence numbers the record count is not relied on as a total, and progress gets
      // -1.
      const Integer Total = DS->IsSequenced() ? Count : -1;
      DS->First();
      while (!DS->Eof()) {
        WriteRecord(ListOf());
        CalcFooterValues();
        RecordDone(Total);
        // Stops at the count taken before the walk: if it was 100, the loop ends after record 100
        // even when rows were added behind it meanwhile.
        if (DS->IsSequenced() && DS->RecNo() >= Count) break;
        DS->Next();
      }
      FinishProgress(FRecordsDone);
      WriteFooters(ListOf());
      break;
    }
    // Writes the one selected cell of the current record without moving the data set. It bypasses
    // BeginLists, so there are no titles, totals or footers.
    case gstNon: {
      TDBGridColumnsVx* Columns = FDBGridVx->Columns();
      const Integer Index = FDBGridVx->SelectedIndex();
      OwnList = new TColumnsVxList();
      // An index outside the columns leaves the list empty, and the record is written without
      // cells.
      if (Index >= 0 && Index < Columns->Count()) OwnList->Add(Columns->Items(Index));
      if (!FExpCols) FExpCols = OwnList;
      WritePrefix();
      WriteRecord(OwnList);
      RecordDone(1);
      FinishProgress(1);
      break;
    }
  }
}

void TDBGridVxExport::ExportToStream(TStream* Stream, bool IsExportAll) {
  FStream = Stream;
  // Columns may have changed since the last export.
  DropQuickColumns();
  FReadsWholeCellParams = ReadsWholeCellParams();
  FRecordsDone = 0;
  FLastProgressTick = Clock().TickCount64();
  TDataSet* DS = GridDataSet(FDBGridVx);
  // Without data there is nothing to export, as for an empty data set.
  if (!DS || !DS->Active()) return;
  const TDBGridVxSelectionType Kind = IsExportAll ? gstAll : FDBGridVx->Selection()->SelectionType();
  // A single cell needs a current record. Returning here leaves the stream untouched, without
  // prefix or suffix.
  if (Kind == gstNon && DS->IsEmpty()) return;
  // A single cell does not move the cursor, so there is no position to save.
  const bool Restore = Kind != gstNon;
  // Keeps linked controls from following every step of the walk. End must make the matching
  // EnableControls call, or they would stay frozen.
  DS->DisableControls();
  if (Restore) FDBGridVx->SaveBookmark();
  TColumnsVxList* OwnList = nullptr;
  auto End = [&]() {
    // Cleared before the list is freed, or FExpCols would point at deleted memory.
    if (FExpCols == OwnList) FExpCols = nullptr;
    delete OwnList;
    OwnList = nullptr;
    // The position is restored while controls are still disabled, so they wake up on the record
    // the user left.
    if (Restore) FDBGridVx->RestoreBookmark();
    DS->EnableControls();
  };
  {
    // Cleans up on normal return and on an exception alike, including a cancel raised by the
    // progress handler.
    TScopeGuard Finish([&] { End(); });
    Walk(DS, Kind, OwnList);
  }
  // Reached only when the walk succeeded. The list made by Walk is already freed and the cursor is
  // back, so a suffix must not depend on either.
  WriteSuffix();
}

void TDBGridVxExport::ExportToFile(const String& FileName, bool IsExportAll) {
  WriteDBGridVxExportFile(FileName, [&](TStream* Stream) { ExportToStream(Stream, IsExportAll); });
}

namespace {

// Exporters hand over each cell in several small pieces; the file gets them
// in large blocks instead of a system call each. Anything that moves or
// measures the stream writes the pending bytes first.
class TExportFileBuffer : public TStream {
 public:
  // The target is borrowed, and there is no flush on destruction: whoever writes must call Flush
  // at the end. After an exception the pending bytes are simply dropped.
  explicit TExportFileBuffer(TStream* Target) : FTarget(Target) {}
  Int64 Read(void* Buffer, Int64 Count) override {
    Flush();
    return FTarget->Read(Buffer, Count);
  }
  Int64 Write(const void* Buffer, Int64 Count) override {
    if (Count <= 0) return 0;
    // With 65000 bytes pending, a write of 1000 would pass the 65536 limit, so the 65000 go out
    // first and the 1000 are kept.
    if (FPending.size() + std::size_t(Count) > Capacity) Flush();
    // A block this large skips the buffer. The flush above has already sent the earlier bytes, so
    // the order holds.
    if (std::size_t(Count) >= Capacity) {
      FTarget->WriteBuffer(Buffer, Count);
    } else {
      const char* Bytes = static_cast<const char*>(Buffer);
      FPending.insert(FPending.end(), Bytes, Bytes + Count);
    }
    return Count;
  }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    // Without the flush, an offset from the current position would be counted from where the
    // target stands, short of the pending bytes.
    Flush();
    return FTarget->Seek(Offset, Origin);
  }
  Int64 Size() override {
    Flush();
    return FTarget->Size();
  }
  void SetSize(Int64 NewSize) override {
    Flush();
    FTarget->SetSize(NewSize);
  }
  void Flush() {
    if (FPending.empty()) return;
    FTarget->WriteBuffer(FPending.data(), Int64(FPending.size()));
    // Cleared after the write, so bytes are not forgotten if it raises. The vector keeps its
    // memory for the next block.
    FPending.clear();
  }

 private:
  static constexpr std::size_t Capacity = 1 << 16;
  TStream* FTarget;
  std::vector<char> FPending;
};

}  // namespace

void WriteDBGridVxExportFile(const String& FileName, const std::function<void(TStream* Stream)>& Write) {
  // A failed or cancelled export leaves the old file's bytes; a target that
  // cannot be replaced (a folder, say) fails before anything is written.
  WriteFileAtomically(FileName, [&](TStream* File) {
    TExportFileBuffer Buffered(File);
    Write(&Buffered);
    // Has to happen inside the callback, while File is still open; otherwise the tail of the
    // export would be missing.
    Buffered.Flush();
  });
}

namespace {

template <class Run>
void RunExport(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, const TDBGridVxExportProgressEvent& OnProgress,
               Run&& Body) {
  // The exporter lives for one run and is freed even when Body raises.
  std::unique_ptr<TDBGridVxExport> Exp(ExportClass());
  Exp->SetDBGridVx(Grid);
  Exp->SetOnExportProgress(OnProgress);
  Body(*Exp);
}

}  // namespace

void WriteDBGridVxToExportStream(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                 bool IsExportAll) {
  WriteDBGridVxToExportStream(ExportClass, Grid, Stream, IsExportAll, TDBGridVxExportProgressEvent());
}

void WriteDBGridVxToExportStream(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                 bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress) {
  RunExport(ExportClass, Grid, OnProgress, [&](TDBGridVxExport& E) { E.ExportToStream(Stream, IsExportAll); });
}

void SaveDBGridVxToExportFile(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, const String& FileName,
                              bool IsExportAll) {
  SaveDBGridVxToExportFile(ExportClass, Grid, FileName, IsExportAll, TDBGridVxExportProgressEvent());
}

void SaveDBGridVxToExportFile(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, const String& FileName,
                              bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress) {
  RunExport(ExportClass, Grid, OnProgress, [&](TDBGridVxExport& E) { E.ExportToFile(FileName, IsExportAll); });
}

// ---- multi-level titles ----

void CreateMultiTitleMatrix(TCustomDBGridVx* Grid, TColumnsVxList* ColumnsList, TTitleExpArr& TitleExpArr,
                            TTitleExpRows& Rows) {
  TitleExpArr.assign(std::size_t(ColumnsList->Count()), TTitleExpRec());
  Rows.clear();
  const TLeafColArrVx& Leaves = Grid->LeafFieldArr();
  for (Integer J = 0; J < ColumnsList->Count(); ++J) {
    const std::size_t Index = std::size_t(ColumnsList->Columns(J)->Index());
    TDBGridMultiTitleNodeVx* Leaf = Index < Leaves.size() ? Leaves[Index].FLeaf : nullptr;
    TitleExpArr[std::size_t(J)].PTLeafCol = Leaf;
    TitleExpArr[std::size_t(J)].Height = Leaf ? Leaf->Height() : 0;
  }
  if (TitleExpArr.empty()) return;
  // Each pass records the current node of every column, then lifts the columns with the lowest
  // height to their parents. Say A is 40 high, B is 20 under a group G of 20, and the root adds 0.
  // The rows become [A, B] and [A, G], so A fills two rows beside G and B. Row 0 is the bottom
  // one.
  for (bool Changed = true; Changed;) {
    Changed = false;
    Integer Lowest = TitleExpArr[0].Height;
    for (const TTitleExpRec& R : TitleExpArr) Lowest = std::min(Lowest, R.Height);
    std::vector<TDBGridMultiTitleNodeVx*> Row;
    for (TTitleExpRec& R : TitleExpArr) {
      Row.push_back(R.PTLeafCol);
      if (R.PTLeafCol && R.Height == Lowest && R.PTLeafCol->Parent()) {
        R.PTLeafCol = R.PTLeafCol->Parent();
        R.Height += R.PTLeafCol->Height();
        Changed = true;
      }
    }
    // The pass in which every column stands on the root changes nothing.
    if (Changed) Rows.push_back(std::move(Row));
  }
}

// Measures the block of equal nodes going down and right from the given cell and sets its other
// cells to nil, so a node is exported once. The caller must go from the top row down and from left
// to right, so that the first cell met is the block's top left corner.
void CalcSpan(TColumnsVxList* ColumnsList, TTitleExpRows& Rows, Integer RowIdx, Integer ColIdx, Integer& ColSpan,
              Integer& RowSpan) {
  ColSpan = 1;
  RowSpan = 1;
  auto& Row = Rows[std::size_t(RowIdx)];
  TDBGridMultiTitleNodeVx* Item = Row[std::size_t(ColIdx)];
  if (!Item) return;
  for (Integer N = RowIdx - 1; N >= 0 && Rows[std::size_t(N)][std::size_t(ColIdx)] == Item; --N) {
    ++RowSpan;
    Rows[std::size_t(N)][std::size_t(ColIdx)] = nullptr;
  }
  for (Integer H = ColIdx + 1; H < ColumnsList->Count() && Row[std::size_t(H)] == Item; ++H) {
    ++ColSpan;
    Row[std::size_t(H)] = nullptr;
  }
  // The loops above cleared the first column and the top row; this clears the inside. From row 4
  // with RowSpan 3, it covers rows 3 and 2.
  for (Integer N = RowIdx - 1; N >= RowIdx - RowSpan + 1; --N)
    for (Integer H = ColIdx + 1; H <= ColIdx + ColSpan - 1; ++H) Rows[std::size_t(N)][std::size_t(H)] = nullptr;
}

// Frees the nodes already in Matrix first, so it must hold valid or nil pointers on entry. The
// result is indexed by column, then by row; cells covered by a merged neighbour stay nil.
void CalcMultiTitleMatrix(TCustomDBGridVx* Grid, TDBGridMultiTitleExportNodeMatrixVx& Matrix) {
  FreeMultiTitleMatrix(Matrix);
  TColumnsVxList* Visible = Grid->VisibleColumns();
  TTitleExpArr Arr;
  TTitleExpRows Rows;
  CreateMultiTitleMatrix(Grid, Visible, Arr, Rows);
  const Integer RowCount = Integer(Rows.size());
  Matrix.assign(std::size_t(Visible->Count()), std::vector<TDBGridMultiTitleExportNodeVx*>(std::size_t(RowCount)));
  try {
    for (Integer R = RowCount - 1; R >= 0; --R)
      for (Integer I = 0; I < Visible->Count(); ++I) {
        TDBGridMultiTitleNodeVx* Node = Rows[std::size_t(R)][std::size_t(I)];
        if (!Node) continue;
        Integer ColSpan = 1, RowSpan = 1;
        CalcSpan(Visible, Rows, R, I, ColSpan, RowSpan);
        auto* E = new TDBGridMultiTitleExportNodeVx();
        // Turns the order over: with 2 rows, row 1 of Rows lands at 0, the top. The node is stored
        // before it is filled, so the catch block can free it if copying the text raises.
        Matrix[std::size_t(I)][std::size_t(RowCount - R - 1)] = E;
        E->Text = Node->Text();
        // Counts the cells beyond the first, so a span of 3 is stored as 2 and an unmerged cell as
        // 0.
        E->MergeColCount = ColSpan - 1;
        E->MergeRowCount = RowSpan - 1;
        // A block reaching down to row 0 is a column's own title and gets that column. From R = 1,
        // a RowSpan of 2 reaches the bottom, while a group with RowSpan 1 does not.
        E->Column = RowSpan == R + 1 ? Visible->Columns(I) : nullptr;
      }
  } catch (...) {
    FreeMultiTitleMatrix(Matrix);
    throw;
  }
}

void FreeMultiTitleMatrix(TDBGridMultiTitleExportNodeMatrixVx& Matrix) {
  for (auto& Column : Matrix)
    for (TDBGridMultiTitleExportNodeVx*& Node : Column) {
      delete Node;
      // Reset to nil while the matrix keeps its size, so a second call finds nothing to delete
      // twice.
      Node = nullptr;
    }
}

}  // namespace vx
