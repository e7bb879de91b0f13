// Data grid columns: the width model, the place in the row panel, footers,
// the filter expression and the column's part in cell parameters; and the
// least of the filter class a column is made with.

#include "dbgrid/DBGridColumnsVx.h"

#include <algorithm>

#include "dbgrid/ColumnsVxInternal.h"
#include "dbgrid/RowPanelLimitsVx.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

namespace vx {

using namespace dbgridcols;

// Implements the grid column: how wide it is, where it stands in the row panel, what text its
// cells show and how high they need to be. The width is either stored, marked by cvWidth in the
// assigned values, or worked out from the field and font on each request; SetWidth checks a new
// value and StoreWidth decides whether it is kept. Lookup columns hold a cache with one value per
// row of the memory table's view, which DisplayText fills on demand and MTViewDataEvent and
// RecordChanged keep in step with the data. Construction locks the grid's layout before the base
// class is made and unlocks it when the column's own parts exist.
VX_IMPLEMENT_CLASS(TBaseColumnVx)
VX_IMPLEMENT_CLASS(TColumnVx)
VX_IMPLEMENT_CLASS(TDBGridColumnVx)
VX_IMPLEMENT_CLASS(TSTColumnFilterVx)
VX_IMPLEMENT_CLASS(TDBGridColumnLookupDataVx)
VX_IMPLEMENT_CLASS(TDBGridCellButtonVx)
VX_IMPLEMENT_CLASS(TDBGridCellButtonsVx)
VX_IMPLEMENT_CLASS(TGridDataLinkVx)

namespace {

// The grid canvas with the column font, borrowing the screen's device
// context while the grid has no window; gives it back also on failure.
class TColumnMeasureVx {
 public:
  TColumnMeasureVx(TCustomDBAxisGridVx* Grid, TFont* Font) : FCanvas(Grid->Canvas()) {
    // The screen's context is borrowed only if the canvas has no handle at all, so one that is
    // already set, by an outer measurement for instance, is left in place. FScreenDC stays null in
    // that case and the destructor does nothing.
    if (!Grid->HandleAllocated() && !FCanvas->HandleAllocated()) {
      FScreenDC = GetDC(nullptr);
      FCanvas->SetHandle(FScreenDC);
    }
    FCanvas->Font()->Assign(Font);
    // Comes after the font is assigned, because the metrics describe the font that is selected in
    // the context.
    GetTextMetrics(FCanvas->Handle(), &FMetrics);
  }
  ~TColumnMeasureVx() {
    if (FScreenDC) {
      // The canvas must let go of the handle before it is released, or it would go on using a
      // context it no longer has.
      FCanvas->SetHandle(nullptr);
      ReleaseDC(nullptr, FScreenDC);
    }
  }
  // A copy would give the same context back a second time.
  TColumnMeasureVx(const TColumnMeasureVx&) = delete;
  TColumnMeasureVx& operator=(const TColumnMeasureVx&) = delete;

  Integer DigitWidth() { return FCanvas->TextWidth("0"); }
  const TEXTMETRIC& Metrics() const { return FMetrics; }

 private:
  TCanvas* FCanvas;
  HDC FScreenDC = nullptr;
  TEXTMETRIC FMetrics{};
};

bool GridLoadingNow(TCustomDBAxisGridVx* Grid) {
  return Grid && Grid->ComponentState().Contains(csLoading);
}

}  // namespace

// --- construction -----------------------------------------------------------

namespace {

// The grids whose layout a column being made locked, innermost last: the
// lock is taken before the bar is made, where the column has no members yet.
thread_local std::vector<TCustomDBAxisGridVx*> ConstructionLayouts;

}  // namespace

TCollection* TBaseColumnVx::BeginConstructionLayout(TCollection* Collection) {
  auto* Cols = dynamic_cast<TDBGridColumnsVx*>(Collection);
  TCustomDBAxisGridVx* G = Cols && Cols->UpdateCount() == 0 ? Cols->TBaseColumnsVx::Grid() : nullptr;
  // An entry is pushed even when there is nothing to lock, as null, so that TakeConstructionLayout
  // has exactly one to pop for each column made. Inside a collection update no lock is taken.
  ConstructionLayouts.push_back(G);
  if (G) G->BeginLayout();
  return Collection;
}

TCustomDBAxisGridVx* TBaseColumnVx::TakeConstructionLayout() {
  TCustomDBAxisGridVx* G = ConstructionLayouts.back();
  ConstructionLayouts.pop_back();
  return G;
}

TBaseColumnVx::TBaseColumnVx(TCollection* Collection) try : TAxisBarVx(BeginConstructionLayout(Collection)) {
  FConstructionLayoutGrid = TakeConstructionLayout();
} catch (...) {
  // The handler of a constructor may not touch members, as they are already gone, so the grid to
  // unlock comes from the stack. The exception goes on to the caller by itself when the handler
  // ends.
  if (TCustomDBAxisGridVx* G = TakeConstructionLayout()) G->EndLayout();
}

void TBaseColumnVx::EndConstructionLayout() {
  // The member is emptied before the lock is ended, so a second call does nothing and the counts
  // of BeginLayout and EndLayout stay even.
  if (TCustomDBAxisGridVx* G = std::exchange(FConstructionLayoutGrid, nullptr)) G->EndLayout();
}

TColumnVx::TColumnVx(TCollection* Collection) : TBaseColumnVx(Collection) {
  // Ends the lock however the constructor is left. The constructor of a class derived from
  // TColumnVx therefore runs with this lock already released.
  TScopeGuard End([&] { EndConstructionLayout(); });
  // The bar made its parts with its own factories; make the column's.
  RecreateFactoryParts();
  FFooter.reset(CreateFooter());
  FFooters.reset(CreateFooters());
  FSTFilter.reset(CreateSTFilter());
  FAutoFitColWidth = true;
  // Remembers the width the column starts with, which SetAutoFitColWidth goes back to.
  FInitWidth = GetWidth();
}

TColumnVx::~TColumnVx() {
  // Columns() reads the collection, so the grid is told and the reference to a pressed column is
  // cleared before the column leaves it.
  if (TCustomDBGridVx* G = Grid()) GridColumnDestroying(G, this);
  if (TDBGridColumnsVx* Cols = Columns())
    if (Cols->UpDownBaseColumn() == this) Cols->SetUpDownBaseColumn(nullptr);
  // Leaving the collection here, not in a base destructor, means that notifications still meet a
  // whole TColumnVx, with its footers and filter in place and its overrides in force.
  SetCollection(nullptr);
  FFooter.reset();
  FFooters.reset();
  FSTFilter.reset();
}

TColumnFooterVx* TColumnVx::CreateFooter() { return new TColumnFooterVx(this); }

TColumnFootersVx* TColumnVx::CreateFooters() { return new TColumnFootersVx(this, TColumnFooterVx::StaticClass()); }

TSTColumnFilterVx* TColumnVx::CreateSTFilter() { return new TSTColumnFilterVx(this); }

// Title(), LookupParams() and CellButtons() cast without a check to the classes made by this
// factory and the two below. An override has to return a class derived from the same one.
TAxisBarTitleVx* TColumnVx::CreateTitle() { return new TColumnTitleVx(this); }

TDBLookupDataVx* TColumnVx::CreateLookupData() { return new TDBGridColumnLookupDataVx(this); }

TCellButtonsVx* TColumnVx::CreateCellButtons() {
  return new TDBGridCellButtonsVx(this, TDBGridCellButtonVx::StaticClass());
}

TDBGridColumnLookupDataVx* TColumnVx::LookupParams() const {
  return static_cast<TDBGridColumnLookupDataVx*>(TBaseColumnVx::LookupParams());
}

TDBGridCellButtonsVx* TColumnVx::CellButtons() const {
  return static_cast<TDBGridCellButtonsVx*>(TBaseColumnVx::CellButtons());
}

// Gives the grid as a data grid. Code below that needs only what an axis grid offers calls
// TAxisBarVx::Grid() instead, and the two results are tested separately.
TCustomDBGridVx* TColumnVx::Grid() const { return AsDBGrid(TAxisBarVx::Grid()); }

TDBGridColumnsVx* TColumnVx::Columns() const { return dynamic_cast<TDBGridColumnsVx*>(Collection()); }

TColumnTitleVx* TColumnVx::Title() const { return static_cast<TColumnTitleVx*>(TAxisBarVx::Title()); }

void TColumnVx::SetTitle(TColumnTitleVx* Value) { TAxisBarVx::SetTitle(Value); }

void TColumnVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TColumnVx*>(Source);
  if (!Src) {
    TBaseColumnVx::Assign(Source);
    return;
  }
  TCollection* Owner = Collection();
  if (Owner) Owner->BeginUpdate();
  // The update has to end also when one of the setters throws, or the collection would stay
  // locked.
  TScopeGuard End([&] {
    if (Owner) Owner->EndUpdate();
  });
  RestoreDefaults();
  TBaseColumnVx::Assign(Source);
  // Only a width of the source's own is copied. A source that follows its field leaves this column
  // following its field too.
  if (Src->AssignedValues().Contains(cvWidth)) SetWidth(Src->GetWidth());
  // Must come before SetAutoFitColWidth, which may set the width to FInitWidth and would otherwise
  // take the old value.
  FInitWidth = Src->FInitWidth;
  SetAutoFitColWidth(Src->AutoFitColWidth());
  SetFooter(Src->Footer());
  SetFooters(Src->Footers());
  SetMinWidth(Src->MinWidth());
  SetMaxWidth(Src->MaxWidth());
  SetOnGetCellParams(Src->OnGetCellParams());
  SetHideDuplicates(Src->HideDuplicates());
  // The row-panel place goes with the column, or a copied (or loaded)
  // layout would put every column on the first line.
  SetInRowLinePos(Src->FRowLine);
  SetInRowLineHeight(Src->FHeight);
}

// --- field binding ----------------------------------------------------------

TField* TColumnVx::GetField() {
  // A bound field is returned at once. Until one is found, each call tries again, and the footers
  // are checked with it because they may have been waiting for the field.
  if (FField) return FField;
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  if (!FieldName().empty() && G && G->DataLink() && G->DataLink()->DataSet()) {
    TField* F = TBaseColumnVx::GetField();
    EnsureSumValue();
    return F;
  }
  return TBaseColumnVx::GetField();
}

void TColumnVx::SetField(TField* Value) {
  if (FField == Value) return;
  TBaseColumnVx::SetField(Value);
  // A column that mirrors its field takes its starting width from the new field.
  if (SeenPassthrough()) FInitWidth = GetWidth();
  EnsureSumValue();
}

void TColumnVx::EnsureSumValue() {
  // The footers do not exist until the constructor has made them, and are dropped again in the
  // destructor, while GetField may be asked at other times.
  if (FFooter) FFooter->EnsureSumValue();
  if (FFooters)
    for (Integer I = 0; I < FFooters->Count(); ++I) FFooters->Items(I)->EnsureSumValue();
}

void TColumnVx::Changed(bool AllItems) { TBaseColumnVx::Changed(AllItems); }

// --- widths -----------------------------------------------------------------

Integer TColumnVx::DefaultWidth() {
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  if (!G) return 64;
  TField* F = GetField();
  if (!F) return G->DefaultColWidth();
  TColumnMeasureVx M(G, Font());
  // Room for as many digits as the field displays, plus 4: a display width of 10 with digits 7
  // wide and no overhang gives 74. The product is taken in 64 bits because a large display width
  // would overflow an Integer; it is then brought back into range and capped at MaxGridExtentVx.
  const Int64 Overhang = M.Metrics().tmOverhang;
  const Int64 W = Int64(F->DisplayWidth()) * (M.DigitWidth() - Overhang) + Overhang + 4;
  return std::min(SaturatedInteger(W), MaxGridExtentVx);
}

Integer TColumnVx::GetWidth() { return AssignedValues().Contains(cvWidth) ? FWidth : DefaultWidth(); }

// A stored width that equals the computed one need not be written, since the column arrives at it
// by itself.
bool TColumnVx::IsWidthStored() { return AssignedValues().Contains(cvWidth) && FWidth != DefaultWidth(); }

void TColumnVx::StoreWidth(Integer Value) {
  if (Value == -1) return;
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  // A column without a width of its own does not get one by being set to its default, so it goes
  // on following its field and font. During loading the value is kept even then, because the
  // default can change once fields and fonts are in place.
  if (!AssignedValues().Contains(cvWidth) && Value == DefaultWidth() && !GridLoadingNow(G)) return;
  FWidth = Value;
  SetAssignedValues(AssignedValues() + cvWidth);
  // The minimum is applied last and wins if the two limits contradict each other: with a minimum
  // of 80 and a maximum of 50 the width becomes 80. A maximum of 0 means no limit, while a minimum
  // of 0 still keeps the width from going negative.
  if (FMaxWidth > 0 && FWidth > FMaxWidth) FWidth = FMaxWidth;
  if (FWidth < FMinWidth) FWidth = FMinWidth;
}

namespace {

// A width set from code comes into what the grid holds; -1 (keep the width
// as it is) passes.
Integer WidthInRange(Integer Value) { return Value == -1 ? Value : GridExtentInRangeVx(Value); }

}  // namespace

void TColumnVx::SetInitWidth(Integer Value) { FInitWidth = GridExtentInRangeVx(Value); }

void TColumnVx::SetWidth(Integer Value) {
  Value = WidthInRange(Value);
  TCustomDBAxisGridVx* A = TAxisBarVx::Grid();
  TCustomDBGridVx* G = Grid();
  TField* F = A ? GetField() : nullptr;
  if (Value != -1 && SeenPassthrough() && A && A->HandleAllocated() && F && G && GridUpdatingFields(G)) {
    // A mirror column keeps its width in the field, in digits of its font.
    {
      TColumnMeasureVx M(A, Font());
      const Integer Digit = M.DigitWidth();
      // The inverse of DefaultWidth, rounded by half an average character. With digits 7 wide, an
      // average of 6 and no overhang, 74 gives (74 + 3 - 3) / 7 = 10, the display width that led
      // to 74. A digit width of 0 is kept out of the division.
      if (Digit > 0)
        F->SetDisplayWidth((Value + M.Metrics().tmAveCharWidth / 2 - M.Metrics().tmOverhang - 3) / Digit);
    }
    // The field has its new display width by now, so StoreWidth compares with the new default and
    // keeps a width of the column's own only where the two differ. If the layout comes from the
    // dataset, a column without its own width leaves it to the field alone.
    if (!A->LayoutFromDataset() || AssignedValues().Contains(cvWidth)) StoreWidth(Value);
  } else {
    StoreWidth(Value);
  }
  // In an active row panel the change is reported for all items, elsewhere for this column only.
  if (A) Changed(G && GridRowPanelActive(G));
}

// Lets an optimized width exceed the maximum for this one call; the minimum still holds. With a
// maximum of 100 a width of 180 is kept, until a later SetWidth applies the limit again. The guard
// puts the maximum back even if SetWidth throws.
void TColumnVx::SetOptimizedWidth(Integer Value) {
  const Integer Max = FMaxWidth;
  FMaxWidth = 0;
  TScopeGuard Restore([&] { FMaxWidth = Max; });
  SetWidth(Value);
}

void TColumnVx::SetMaxWidth(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  // Set before SetWidth is called, because StoreWidth applies the limit from the field. The same
  // goes for SetMinWidth.
  FMaxWidth = Value;
  if (Value > 0 && GetWidth() > Value) SetWidth(Value);
}

void TColumnVx::SetMinWidth(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  FMinWidth = Value;
  if (Value > 0 && GetWidth() < Value) SetWidth(Value);
}

// Applies the limits to a proposed width without storing it, in the same order as StoreWidth, so
// the minimum wins here too.
Integer TColumnVx::AllowableWidth(Integer W) const {
  if (FMaxWidth > 0 && W > FMaxWidth) W = FMaxWidth;
  if (FMinWidth > 0 && W < FMinWidth) W = FMinWidth;
  return W;
}

void TColumnVx::SetAutoFitColWidth(bool Value) {
  if (Value == FAutoFitColWidth) return;
  FAutoFitColWidth = Value;
  TCustomDBGridVx* G = Grid();
  // Switching auto fitting either way starts again from the initial width, not from what the last
  // fit made of it. While the grid is loading this would overwrite the width just read.
  if (G && GridAutoFitActive(G) && !GridLoadingNow(TAxisBarVx::Grid())) SetWidth(FInitWidth);
  Changed(false);
}

// The first visible column also carries the grid's extra width, so its cell is wider than GetWidth
// says. CreateFieldTree takes title widths from here to match.
Integer TColumnVx::FullWidth() {
  Integer W = GetWidth();
  TCustomDBGridVx* G = Grid();
  if (G && GridFirstVisibleColumn(G) == this) W += GridExtraFirstColumnWidth(G);
  return W;
}

void TColumnVx::OptimizeWidth() {
  if (TCustomDBGridVx* G = Grid()) {
    TColumnsVxList List;
    List.Add(this);
    GridOptimizeColsWidth(G, &List, -1, false);
  }
}

// --- row panel --------------------------------------------------------------

void TColumnVx::SetInRowLinePos(Integer Value) {
  // A position counts from 0, so the maximum itself is already one line too far. The height below
  // is a number of lines and may equal the maximum.
  if (Value >= MaxInRowPanelLinesVx) throw EInvalidGridOperationVx(SInRowLineOutOfRangeVx);
  if (FRowLine == Value) return;
  FRowLine = Value;
  Changed(true);
}

void TColumnVx::SetInRowLineHeight(Integer Value) {
  if (Value > MaxInRowPanelLinesVx) throw EInvalidGridOperationVx(SInRowLineOutOfRangeVx);
  if (FHeight == Value) return;
  FHeight = Value;
  Changed(true);
}

// A stream is outside input: a place beyond the panel's lines is ignored.
void TColumnVx::ReadInRowLinePos(TReader* Reader) {
  const Integer Value = Reader->ReadInteger();
  // Tested before the setter is called, because its exception would break off the reading of the
  // stream.
  if (Value < MaxInRowPanelLinesVx) SetInRowLinePos(Value);
}

void TColumnVx::WriteInRowLinePos(TWriter* Writer) { Writer->WriteInteger(InRowLinePos()); }

void TColumnVx::ReadInRowLineHeight(TReader* Reader) {
  const Integer Value = Reader->ReadInteger();
  if (Value <= MaxInRowPanelLinesVx) SetInRowLineHeight(Value);
}

void TColumnVx::WriteInRowLineHeight(TWriter* Writer) { Writer->WriteInteger(InRowLineHeight()); }

// These two values go through reader and writer functions and are not among the published
// properties below. Their names are what a stream is matched by, so renaming one makes values
// already saved under it unreadable.
void TColumnVx::DefineProperties(TFiler* Filer) {
  TBaseColumnVx::DefineProperties(Filer);
  Filer->DefineProperty(
      "InRowLinePos", [this](TReader* R) { ReadInRowLinePos(R); }, [this](TWriter* W) { WriteInRowLinePos(W); },
      IsInRowLinePosStored());
  Filer->DefineProperty(
      "InRowLineHeight", [this](TReader* R) { ReadInRowLineHeight(R); },
      [this](TWriter* W) { WriteInRowLineHeight(W); }, IsInRowLineHeightStored());
}

// --- footers, filter and the rest --------------------------------------------

void TColumnVx::SetHideDuplicates(bool Value) {
  if (Value == FHideDuplicates) return;
  FHideDuplicates = Value;
  Changed(false);
}

void TColumnVx::SetFooter(TColumnFooterVx* Value) { FFooter->Assign(Value); }

void TColumnVx::SetFooters(TColumnFootersVx* Value) { FFooters->Assign(Value); }

// An index outside the list falls back on the single footer: with two footers in the list, index 2
// gives FFooter, and with an empty list any index does.
TColumnFooterVx* TColumnVx::UsedFooter(Integer Index) const {
  if (Index >= 0 && Index < FFooters->Count()) return FFooters->Items(Index);
  return FFooter.get();
}

void TColumnVx::SetSTFilter(TSTColumnFilterVx* Value) { FSTFilter->Assign(Value); }

void TColumnVx::SetOnGetCellParams(const TColumnGetCellParamsEventVx& Value) {
  FOnGetCellParams = Value;
  if (TCustomDBAxisGridVx* G = TAxisBarVx::Grid()) G->Invalidate();
}

void TColumnVx::GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params) {
  TCustomDBGridVx* G = Grid();
  if (G && GridRowPanelActive(G)) {
    // The hot cell of the panel names this column, not the master cell.
    if (Params->Font() && TDBGridPointerVx::IsHotCell(G, Params->Col(), Params->Row(), this) &&
        G->MouseCellIsTextLink())
      Params->Font()->SetStyle(Params->Font()->Style() + fsUnderline);
  } else {
    TBaseColumnVx::GetColCellParams(EditMode, Params);
  }
  // The order decides who has the last word: first the base or panel settings, then the grid, and
  // the column's own event at the end, which can override both.
  if (G) GridCenterColCellParams(G, this, EditMode, Params);
  if (FOnGetCellParams) FOnGetCellParams(this, EditMode, Params);
}

void TColumnVx::DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName, TLSAutoFilterTypeVx Operation,
                                           const String& FilterText) {
  if (FOnDropDownBoxApplyTextFilter)
    FOnDropDownBoxApplyTextFilter(Grid(), this, DataSet, FieldName, Operation, FilterText);
  else
    TBaseColumnVx::DropDownBoxApplyTextFilter(DataSet, FieldName, Operation, FilterText);
}

// --- display text and the per-row lookup cache ------------------------------------

namespace {

IMemTableVx* MemTableOf(TCustomDBAxisGridVx* Grid) {
  TDataSet* DS = Grid && Grid->MemTableSupport() ? Grid->DataLink()->DataSet() : nullptr;
  return DS ? Supports<IMemTableVx>(DS) : nullptr;
}

}  // namespace

// The list is fetched once and then kept. The filter's own list source goes before the memory
// table; if neither provides a list, the member stays null and the next call tries again.
TInterfacePtr<IMemTableDataFieldValueListVx> TColumnVx::GetCurrentFieldValueList() {
  if (!FFieldValueList) {
    if (FSTFilter->ListSource())
      FFieldValueList = FSTFilter->GetFieldValueList();
    else if (IMemTableVx* MT = MemTableOf(TAxisBarVx::Grid()))
      FFieldValueList = MT->GetFieldValueList(FieldName());
  }
  return FFieldValueList;
}

Variant TColumnVx::GetLookupValue() { return InternalGetLookupValue(-1); }

// Row counts from 0 in the view, and -1 means the current record.
Variant TColumnVx::InternalGetLookupValue(Integer Row) {
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  TDataSet* DS = G ? G->DataLink()->DataSet() : nullptr;
  Variant Result;
  TSpecRowVx* Spec = DropDownSpecRow();
  // RecNo counts from 1, so Row 4 and RecNo 5 are the same record and need no detour. Another row
  // is looked up through GetMTLookupValue, without moving the dataset.
  if (Row >= 0 && DS && DS->RecNo() > 0 && DS->RecNo() != Row + 1) {
    Result = LookupParams()->GetMTLookupValue(Row);
  } else if (Spec && Spec->Visible() && DS) {
    // The special row stands for one key value. When the record holds that key, the row's own text
    // is shown and no lookup is made.
    if (VarEquals(DS->FieldValues(LookupParams()->LookupKeyFieldNames()), Spec->Value()))
      Result = Variant(Spec->GetCellText(0));
    else
      Result = LookupParams()->GetLookupValue();
  } else {
    Result = LookupParams()->GetLookupValue();
  }
  // A key that the lookup does not find can also show the special row's text, if the row is set up
  // for it.
  if (VarIsNull(Result) && Spec && Spec->Visible() && Spec->ShowIfNotInKeyList()) Result = Variant(Spec->GetCellText(0));
  return Result;
}

String TColumnVx::DisplayText() {
  TDBGridColumnLookupDataVx* L = LookupParams();
  if (!L || !L->LookupActive()) return TBaseColumnVx::DisplayText();
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  IMemTableVx* MT = MemTableOf(G);
  TDataSet* DS = G ? G->DataLink()->DataSet() : nullptr;
  Variant Value;
  // The cache is used only in states where the memory table's view row can be read. In other
  // states, and for tree lists, the value is looked up afresh each time.
  const bool ReadsView = MT && !MT->MemTableIsTreeList() && DS &&
                         (DS->State() == dsBrowse || DS->State() == dsEdit || DS->State() == dsInsert ||
                          DS->State() == dsCalcFields || DS->State() == dsInternalCalc);
  if (ReadsView) {
    const Integer Row = MT->InstantReadViewRow();
    std::vector<Variant>& Cache = L->LookupValues();
    if (Row >= 0 && Row < static_cast<Integer>(Cache.size())) {
      // An empty entry means "not looked up yet". Null is a finished result, so a key without a
      // match is not searched for again at each repaint.
      if (VarIsEmpty(Cache[Row])) Cache[Row] = GetLookupValue();
      Value = Cache[Row];
    } else if (Row == -1) {
      // Row -1 is a record without a place in the view: its value is looked up but not cached. A
      // row beyond the cache shows as Null.
      Value = GetLookupValue();
    } else {
      Value = Null();
    }
  } else {
    Value = GetLookupValue();
  }
  return FieldValueToDispayValue(Value, L->LookupDisplayField(), DisplayFormat());
}

TAlignment TColumnVx::DefaultAlignment() {
  TDBGridColumnLookupDataVx* L = LookupParams();
  if (L && L->LookupActive() && L->LookupDisplayField()) return L->LookupDisplayField()->Alignment();
  return TBaseColumnVx::DefaultAlignment();
}

void TColumnVx::MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer) {
  TDBGridColumnLookupDataVx* L = LookupParams();
  if (!L || !L->LookupActive()) return;
  std::vector<Variant>& Cache = L->LookupValues();
  const bool InRange = RowNum >= 0 && RowNum < static_cast<Integer>(Cache.size());
  switch (Event) {
    case mtRowInsertedVx:
      // Inserting may also append, so RowNum may equal the size here, while a change or deletion
      // needs an existing entry. With three entries row 3 can be inserted but not changed.
      // Inserting and erasing shift the later entries along with the rows they belong to.
      if (RowNum >= 0 && RowNum <= static_cast<Integer>(Cache.size()))
        Cache.insert(Cache.begin() + RowNum, InternalGetLookupValue(RowNum));
      break;
    case mtRowChangedVx:
      if (InRange) Cache[RowNum] = InternalGetLookupValue(RowNum);
      break;
    case mtRowDeletedVx:
      if (InRange) Cache.erase(Cache.begin() + RowNum);
      break;
    case mtRowMovedVx:
      break;
    case mtViewDataChangedVx:
      if (TCustomDBAxisGridVx* G = TAxisBarVx::Grid()) G->LookupStateChanged(this);
      break;
  }
}

void TColumnVx::RecordChanged(TField* Field) {
  TDBGridColumnLookupDataVx* L = LookupParams();
  if (!L || !L->LookupActive()) return;
  // A null Field means the whole record changed. Otherwise only the column's own field or the
  // first key field matters: for keys "A;B" that is A, and a list without a semicolon is taken
  // whole, since find then gives the largest size.
  if (Field && Field != GetField()) {
    TDataSet* DS = Field->DataSet();
    TField* FirstKey = nullptr;
    const String Keys = L->LookupKeyFieldNames();
    if (DS && !Keys.empty()) FirstKey = DS->FindField(Keys.substr(0, Keys.find(';')));
    if (Field != FirstKey) return;
  }
  TCustomDBAxisGridVx* G = TAxisBarVx::Grid();
  IMemTableVx* MT = MemTableOf(G);
  if (!MT || MT->MemTableIsTreeList()) return;
  const Integer Row = MT->GetInstantReadCurRowNum();
  std::vector<Variant>& Cache = L->LookupValues();
  if (Row < 0 || Row >= static_cast<Integer>(Cache.size())) return;
  TDataSet* DS = G->DataLink()->DataSet();
  // After posting, the record may have dropped out of the visible view, and the row number would
  // then belong to another record. While the record is still being edited its row is refreshed
  // without this test.
  if (DS->State() == dsBrowse) {
    if (MT->BookmarkInVisibleView(DS->Bookmark())) Cache[Row] = GetLookupValue();
  } else {
    Cache[Row] = GetLookupValue();
  }
  G->Invalidate();
}

void TColumnVx::SpecRowChanged(TObject* Sender) {
  TBaseColumnVx::SpecRowChanged(Sender);
  if (TCustomDBAxisGridVx* G = TAxisBarVx::Grid()) G->LookupStateChanged(this);
}

Integer TColumnVx::GetCellEditorLeftMargin() {
  Integer M = TBaseColumnVx::GetCellEditorLeftMargin();
  TCustomDBGridVx* G = Grid();
  if (G && GridDataGroupingActive(G) && GridFirstVisibleColumn(G) == this) M += GridExtraFirstColumnWidth(G);
  return M;
}

Integer TColumnVx::CalcRowHeight() {
  TCustomDBGridVx* G = Grid();
  TCustomDBAxisGridVx* A = TAxisBarVx::Grid();
  if (!G) return TBaseColumnVx::CalcRowHeight();
  const Integer Std = GridStdDefaultRowHeight(G);
  if (!G->OptionsVx().Contains(dghAutoFitRowHeight) || !A->MemTableSupport()) return Std;
  if (GetBarType() == ctGraphicData && A->DrawGraphicData()) {
    std::unique_ptr<TPicture> Picture(A->GetPictureForField(this));
    // Without a picture the column asks for no height. The test for width 0 also keeps the scaling
    // below from dividing by zero.
    if (!Picture || GetWidth() == 0) return 0;
    Integer H = Picture->Height();
    // A picture wider than the column is scaled down in proportion: 200 by 100 in a column of 50
    // needs a height of 25. A narrower one keeps its height.
    if (Picture->Width() > GetWidth())
      H = static_cast<Integer>(Round(Picture->Height() / (static_cast<Extended>(Picture->Width()) / GetWidth())));
    return H;
  }
  Integer H = Std;
  if (WordWrap() && A->HandleAllocated()) {
    // A parameter object of its own: the grid's shared one may be painting.
    std::unique_ptr<TAxisColCellParamsVx> Own(A->CreateColCellParamsVx());
    TAxisColCellParamsVx* Params = Own.get();
    FillColCellParams(Params);
    // The grid's settings are applied before the column's, as in GetTextValue, and both before
    // measuring, because either may change the font or the text. The colour goes through a local
    // variable that GetCellParams can alter.
    TColor Background = Params->Background();
    A->GetCellParams(this, Params->Font(), Background, Params->State());
    Params->SetBackground(Background);
    GetColCellParams(false, Params);
    // Collects what else the cell holds beside the text, because less width means more lines: a
    // column of 100 with an offset of 24 wraps its text at 76.
    Integer Offset = GetDataCellHorzOffset();
    if (AlwaysShowEditButton()) Offset += EditButtonsWidth();
    if (GridFirstVisibleColumn(G) == this) Offset += A->GetCellTreeElmentsAreaWidth();
    if (ShowImageAndText() && ImageList()) Offset += ImageList()->Width() + 4;
    TCanvas* Canvas = A->Canvas();
    Canvas->Font()->Assign(Params->Font());
    TSize Size{};
    MeasureTextVx(Canvas, GetWidth() - Offset, Params->Text(), true, Size);
    H = Size.cy;
  }
  // Only text higher than the standard row gets the extra space and the grid line added. With a
  // standard of 17, a text of 30 in a grid that is not flat and has row lines of 1 gives 34, while
  // a text of 16 gives 17.
  if (H > Std) {
    H += A->Flat() ? 1 : 3;
    if (GridRowLines(G)) H += A->GridLineWidth();
    return H;
  }
  return Std;
}

// Runs the same parameter steps as a drawn cell, so the text includes what the grid and the
// column's event make of it. IsDisplayText matters only for a column without a grid.
String TColumnVx::GetTextValue(bool IsDisplayText) {
  TCustomDBAxisGridVx* A = TAxisBarVx::Grid();
  if (!A) return TBaseColumnVx::GetTextValue(IsDisplayText);
  std::unique_ptr<TAxisColCellParamsVx> Own(A->CreateColCellParamsVx());
  TAxisColCellParamsVx* Params = Own.get();
  FillColCellParams(Params);
  Params->SetFont(A->Canvas()->Font());
  TColor Background = Params->Background();
  A->GetCellParams(this, Params->Font(), Background, Params->State());
  Params->SetBackground(Background);
  GetColCellParams(false, Params);
  return Params->Text();
}

Integer TColumnVx::GetCellHeight(Integer Row) {
  Integer H = TBaseColumnVx::GetCellHeight(Row);
  TCustomDBGridVx* G = Grid();
  // The row line is drawn inside the row but is not part of the cell.
  if (G && GridRowLines(G)) --H;
  return H;
}

bool TColumnVx::CurLineWordWrap(Integer RowHeight) {
  if (!WordWrap()) return false;
  TCustomDBGridVx* G = Grid();
  // In the row panel the lines given to the column decide whether there is room to wrap, and
  // RowHeight is not looked at.
  if (G && GridRowPanelActive(G)) return InRowLineHeight() > 1;
  return TBaseColumnVx::CurLineWordWrap(RowHeight);
}

Integer TColumnVx::DefaultCellHeight() {
  TCustomDBGridVx* G = Grid();
  if (G && GridRowPanelActive(G)) return FRowPlacement.Height;
  if (G && GridDataGroupingActive(G)) return GridStdDefaultRowHeight(G);
  return TBaseColumnVx::DefaultCellHeight();
}

// Narrows R in place to what is left for the text. A cell from 0 to 100 with an edit button of 17
// and an image of 16 ends up from 21 to 83. The tree, detail and grouping indents apply to the
// first visible column only.
void TColumnVx::SetTextArea(TRect& R) {
  if (AlwaysShowEditButton()) R.Right -= EditButtonsWidth();
  TCustomDBGridVx* G = Grid();
  if (G && GridFirstVisibleColumn(G) == this) {
    R.Left += AsAxisGrid(G)->GetCellTreeElmentsAreaWidth();
    R.Left += GridRowDetailPanelIndent(G);
    if (GridDataGroupingActive(G)) R.Left += GridExtraFirstColumnWidth(G);
  }
  if (ImageList() && ShowImageAndText()) R.Left += ImageList()->Width() + 5;
}

bool TColumnVx::CanApplyAggregateFunction(TGroupFooterValueTypeVx FooterValueType) {
  TField* F = GetField();
  // Without a field no function applies, not even a static text. Sums accept boolean fields as
  // well as numeric ones, averages only numeric ones.
  if (!F) return false;
  const bool Numeric = dynamic_cast<TNumericField*>(F) != nullptr;
  switch (FooterValueType) {
    case gfvSumVx:
      return Numeric || dynamic_cast<TBooleanField*>(F) != nullptr;
    case gfvAvgVx:
      return Numeric;
    case gfvCountVx:
    case gfvMaxVx:
    case gfvMinVx:
    case gfvStaticTextVx:
    case gfvCustomVx:
      return true;
    case gfvNonVx:
      return false;
  }
  return false;
}

bool TColumnVx::IsDrawEditButton(Integer Col, Integer Row) {
  if (TCustomDBGridVx* G = Grid()) return G->IsDrawEditButton(this, Row);
  return TBaseColumnVx::IsDrawEditButton(Col, Row);
}

// The column's own format goes before the field's. For a column without a field the casts all give
// null, and the result is empty.
String GetColumnDisplayFormat(TColumnVx* Column) {
  if (!Column->DisplayFormat().empty()) return Column->DisplayFormat();
  TField* F = Column->GetField();
  if (auto* N = dynamic_cast<TNumericField*>(F)) return N->DisplayFormat();
  if (auto* D = dynamic_cast<TDateTimeField*>(F)) return D->DisplayFormat();
  if (auto* S = dynamic_cast<TSQLTimeStampField*>(F)) return S->DisplayFormat();
  return String();
}

// --- companions ------------------------------------------------------------------

bool TDBGridColumnLookupDataVx::LookupValuesCached() const {
  auto* Column = dynamic_cast<TColumnVx*>(const_cast<TDBGridColumnLookupDataVx*>(this)->GetOwner());
  TCustomDBAxisGridVx* G = Column ? Column->TAxisBarVx::Grid() : nullptr;
  return G && G->MemTableSupport();
}

void TDBGridColumnLookupDataVx::RefreshLookupData() {
  // The list is renewed before the grid is told, so that what the grid does in answer already
  // finds the new data.
  RefreshLookupListCache();
  auto* Column = dynamic_cast<TColumnVx*>(GetOwner());
  if (TCustomDBAxisGridVx* G = Column ? Column->TAxisBarVx::Grid() : nullptr) G->LookupStateChanged(Column);
}

void TGridDataLinkVx::ActiveChanged() {
  TAxisGridDataLinkVx::ActiveChanged();
  if (Grid()) Grid()->UpdateScrollBars();
}

// --- filter (least) -----------------------------------------------------------

}  // namespace vx

VX_PUBLISHED(vx::TColumnVx) {
  using T = vx::TColumnVx;
  Prop("AutoFitColWidth", &T::AutoFitColWidth, &T::SetAutoFitColWidth).NoDefault();
  Prop("CellButtons", &T::CellButtons, &T::SetCellButtons);
  Prop("Title", &T::Title, &T::SetTitle);
  Prop("Footer", &T::Footer, &T::SetFooter);
  Prop("Footers", &T::Footers, &T::SetFooters);
  Prop("HideDuplicates", &T::HideDuplicates, &T::SetHideDuplicates).NoDefault();
  Prop("MaxWidth", &T::MaxWidth, &T::SetMaxWidth).NoDefault().ReadRange(0, vx::MaxGridExtentVx);
  Prop("MinWidth", &T::MinWidth, &T::SetMinWidth).NoDefault().ReadRange(0, vx::MaxGridExtentVx);
  Prop("STFilter", &T::STFilter, &T::SetSTFilter);
  Event("OnAdvDrawDataCell", &T::OnAdvDrawDataCell, &T::SetOnAdvDrawDataCell);
  Event("OnCheckDrawRequiredState", &T::OnCheckDrawRequiredState, &T::SetOnCheckDrawRequiredState);
  Event("OnDataHintShow", &T::OnDataHintShow, &T::SetOnDataHintShow);
  Event("OnDropDownBoxApplyTextFilter", &T::OnDropDownBoxApplyTextFilter, &T::SetOnDropDownBoxApplyTextFilter);
  Event("OnGetCellParams", &T::OnGetCellParams, &T::SetOnGetCellParams);
  Event("OnGetHideDuplicatesValue", &T::OnGetHideDuplicatesValue, &T::SetOnGetHideDuplicatesValue);
  Event("OnGroupGetKeyValue", &T::OnGroupGetKeyValue, &T::SetOnGroupGetKeyValue);
  Event("OnHintShowPause", &T::OnHintShowPause, &T::SetOnHintShowPause);
  Event("OnDataGroupFooterAggregateValue", &T::OnDataGroupFooterAggregateValue,
        &T::SetOnDataGroupFooterAggregateValue);
  Event("OnDataGroupFooterFinalizeValue", &T::OnDataGroupFooterFinalizeValue, &T::SetOnDataGroupFooterFinalizeValue);
  Event("OnDataGroupFooterToDisplayText", &T::OnDataGroupFooterToDisplayText, &T::SetOnDataGroupFooterToDisplayText);
  Event("OnFillSTFilterListValues", &T::OnFillSTFilterListValues, &T::SetOnFillSTFilterListValues);
  Event("OnGroupGetKeyValueAsText", &T::OnGroupGetKeyValueAsText, &T::SetOnGroupGetKeyValueAsText);
  // A width equal to the default is left out of the stream, so the loaded column goes on following
  // its field. The read range is the one SetWidth holds values to, without its special -1.
  Prop("Width", &T::GetWidth, &T::SetWidth)
      .NoDefault()
      .ReadRange(0, vx::MaxGridExtentVx)
      .StoredFn([](vx::TObject* O) { return dynamic_cast<T*>(O)->IsWidthStored(); });
}
