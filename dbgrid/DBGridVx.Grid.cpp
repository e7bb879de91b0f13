// The data grid class: construction and destruction, options, streaming,
// scaling and the lists its companions read.

#include <algorithm>
#include <vector>

#include "dbgrid/DBGridColumnSizingVx.h"
#include "dbgrid/DBGridLayoutStorageVx.h"
#include "dbgrid/DBGridRecordFilterVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridWidthOptimizerVx.h"
#include "foundation/VexorLangConsts.h"
#include "grids/GridExtentsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Builds and runs the data grid itself: both constructors end in ConstructGrid, which replaces
// parts made by the base constructors and sets up the companion objects, and the destructor takes
// them apart in a fixed order. Option state lives in FOptions, FOptionsVx, FIndicatorOptions and
// the base grid's engine options, and the setters here keep these in step. While a form loads, the
// setters skip part of that work and Loaded makes up for it. Changes that affect geometry end in
// LayoutChanged, those that affect only looks in Invalidate.
VX_IMPLEMENT_CLASS(TCustomDBGridVx)
VX_IMPLEMENT_CLASS(TDBGridVx)
VX_IMPLEMENT_CLASS(TColCellParamsVx)

namespace {

// Puts Item in Set or takes it out.
template <class S, class E>
void IncludeIf(S& Set, E Item, bool On) {
  if (On)
    Set.Include(Item);
  else
    Set.Exclude(Item);
}

// Tells the visible scroll-bar panels that the selection changed.
void TellScrollBarPanelsSelectionChanged(TCustomDBGridVx* Grid) {
  for (TGridScrollBarPanelControlVx* P : {Grid->HorzScrollBarPanelControl(), Grid->VertScrollBarPanelControl()})
    if (auto* D = dynamic_cast<TDBGridVxScrollBarPanelControl*>(P); D && D->Visible()) D->GridSelectionChanged();
}

}  // namespace

// Keeps dgColumnResize in step with dghColumnResize + dghColumnMove and sets
// the engine's column sizing and moving from NewOptionsVx.
class TCustomDBGridVx::TColumnResizeOptions {
 public:
  static void Update(TCustomDBGridVx* G, TDBGridOptions& NewOptions, TDBGridVxOptions& NewOptionsVx);
};

// ---------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------

TCustomDBGridVx::TCustomDBGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) { ConstructGrid(); }

TCustomDBGridVx::TCustomDBGridVx(TComponent* AOwner, bool) : TCustomDBAxisGridVx(AOwner) {
  FNoDesigntControler = true;
  ConstructGrid();
}

void TCustomDBGridVx::ConstructGrid() {
  // The bases made their parts through their own factories.
  RecreateFactoryParts();
  // A virtual call made in a base constructor reaches the base's own version, so overrides such as
  // CreateAxisBars and CreateDataLink take effect only from here on. The cast in Columns depends
  // on the collection made for this class.
  RecreateAxisGridFactoryParts();
  FIndicatorOffset = 1;
  FOptions = DBGridVxDefaultOptions;
  FDesignOptionsBoost = TGridOptionsVx{goColSizingVx};
  SetBaseGridOptions({goColSizingVx, goColMovingVx, goEditingVx, goTabsVx, goThumbTrackingVx,
                      goExtendVertLinesVx, goContraVertBoundaryLineVx, goContraHorzBoundaryLineVx});
  FTitleParams = std::make_unique<TDBGridTitleParamsVx>(this);
  FSortMarkerFont = std::make_unique<TFont>();
  FSortMarkerFont->SetHeight(-8);
  FSortMarkerFont->SetName("Arial");
  SetSaveCellExtents(false);
  FBookmarks = std::make_unique<TBookmarkListVx>(this);
  FHeadTree = std::make_unique<TDBGridMultiTitleTreeListVx>();
  FRowSizingAllowed = false;
  FOptionsVx = DBGridVxDefaultOptionsVx;
  FIndicatorOptions = {gioShowRowIndicatorVx};
  FSortMarkedColumns = std::make_unique<TColumnsVxList>();
  // Minus one means that no title and no data column is pressed, since 0 is a valid index.
  FPress.TitleCol = -1;
  FPressedDataCol = -1;
  delete FVisibleAxisBars;
  // Cleared between delete and new so that a failing allocation leaves a null pointer, not a
  // dangling one. VisibleColumns casts the list without a check, so it must be a TColumnsVxList.
  FVisibleAxisBars = nullptr;
  FVisibleAxisBars = new TColumnsVxList();
  FSelection = std::make_unique<TDBGridVxSelection>(this);
  FAllowedSelections = {gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
  FEvenRowColorStored = false;
  FOddRowColorStored = false;
  SetFixedColCount(FIndicatorOffset);
  SetFixedRowCount(1);
  CreateFootersCompanions();
  CreateParamsCompanions();
  CreateDetailPanelCompanions();
  CreateColumnFilterCompanions();
  FEmptyDataInfo = std::make_unique<TGridEmptyDataInfoVx>(this);
  SetCenter(DBGridVxCenter());
  if (FRowDetailControl) FRowDetailControl->SetBounds(0, 0, 0, 0);
  // The indicator width and the standard row height; without a window
  // the text is measured on a borrowed screen device context.
  FRecNoTextWidth = CalcIndicatorColWidth();
  FStdDefaultRowHeight = CalcStdDefaultRowHeight();
  HideEditor();
}

TCustomDBGridVx::~TCustomDBGridVx() {
  // Announces the end of the component before any part is released; notification methods such as
  // SelectionChanged return early while GridDestroying() holds.
  TComponent::Destroying();
  // The sum list gives the data set its events back before the source goes.
  FFooters->StopSumList();
  // Goes through the setter while FSelection and FFooters still exist: it clears the selection and
  // has the footers update the sum list's data set.
  SetDataSource(nullptr);
  StopEditFilter();
  if (FFilterRow) FFilterRow->DetachInTitleForm();
  SetSearchPanelMode(false);
  SetCenter(nullptr);
  SetInTitleFilterListbox(nullptr, nullptr);
  DestroyDetailPanelCompanions();
  // The data source setter returns early if there was no source, so the selection is cleared here
  // for that case too.
  if (FSelection) FSelection->Clear();
  FSearch.reset();
  if (FRecordFilter) FRecordFilter->ReleaseDataSetHook();
  FDataGrouping.reset();
  // The grid's own members go before the base destructor runs, so what
  // the base would still reach through them goes now: the columns tell
  // the grid of their end (the sort-marked list, the footers' sums), so
  // they go while the grid's parts are still there.
  if (AxisBars()) AxisBars()->Clear();
}

// ---------------------------------------------------------------------------
// Loading and streaming
// ---------------------------------------------------------------------------

void TCustomDBGridVx::Loaded() {
  // The option setters skipped this while the form loaded.
  TColumnResizeOptions::Update(this, FOptions, FOptionsVx);
  TDBGridColumnsVx* Cols = Columns();
  if (Cols && Cols->Count() > 0) {
    // Fixed columns count as well: five columns and one indicator column make a ColCount of 6.
    SetColCount(Cols->Count() + FixedColCount());
    if (IsAutoFitColWidthsActiveMode()) {
      Cols->BeginUpdate();
      // In auto-fit mode the widths the columns have after reading become their initial widths;
      // the surrounding update keeps the changes from being handled one by one.
      for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetInitWidth(Cols->Columns(I)->GetWidth());
      Cols->EndUpdate();
    }
    // The sort indexes came in with the titles, so the ordered list of marked columns can be built
    // only now.
    SetSortMarkedColumns();
  }
  TCustomDBAxisGridVx::Loaded();
  if (FDataGrouping) FDataGrouping->ResetGroupLevelNames();
  FFooters->Loaded();
  // The design controller is told of the grid; a grid made with the
  // flagged constructor never talks to it.
  if (UsesDesignControler()) DBGridVxDesigntControler()->KeyProperyModified(this);
  if (ComponentState().Contains(csDesigning) && FRowDetailPanel && FRowDetailPanel->Active())
    FRowDetailPanel->SetVisible(true);
  // Puts the current cell on the first column that is not fixed; a grid with nothing but fixed
  // columns has none.
  if (FixedColCount() < ColCount()) SetCol(FixedColCount());
}

void TCustomDBGridVx::GetChildren(TGetChildProc Proc, TComponent*) {
  // Hands out the detail control as a child so that it is streamed within the grid; ReadState
  // makes sure that reading it creates no second one.
  if (FRowDetailControl) Proc(FRowDetailControl);
}

void TCustomDBGridVx::ReadState(TReader* Reader) {
  const TCreateComponentEvent OldCreate = Reader->OnCreateComponent();
  const TAncestorNotFoundEvent OldNotFound = Reader->OnAncestorNotFound();
  // The reader goes on to serve the rest of the form, so its own handlers must be back afterwards,
  // also when reading throws.
  TScopeGuard Restore([Reader, &OldCreate, &OldNotFound] {
    Reader->SetOnCreateComponent(OldCreate);
    Reader->SetOnAncestorNotFound(OldNotFound);
  });
  // Giving the reader the control that the grid has already made keeps it from creating a new one.
  Reader->SetOnCreateComponent([this](TReader*, TClass ComponentClass, TComponent*& Component) {
    if (ComponentClass && ComponentClass->InheritsFrom(TRowDetailPanelControlVx::StaticClass()))
      Component = FRowDetailControl;
  });
  // In an inherited form the reader looks the control up by name in the ancestor; this answers
  // with the existing control when that lookup fails.
  Reader->SetOnAncestorNotFound([this](TReader* R, const String& ComponentName, TClass, TComponent*& Component) {
    if (R->Root() && SameText(ComponentName, "RowDetailData")) Component = FRowDetailControl;
  });
  TCustomDBAxisGridVx::ReadState(Reader);
}

namespace {

// An integer, or a Boolean written by an older version as one.
Integer ReadLegacyInteger(TReader* Reader) {
  // NextValue only peeks at the type, so the read that follows still finds the whole value. A
  // stored True becomes 1 and False 0.
  const TValueType T = Reader->NextValue();
  if (T == vaFalse || T == vaTrue) return Reader->ReadBoolean() ? 1 : 0;
  return Reader->ReadInteger();
}

bool ReadLegacyBoolean(TReader* Reader) {
  const TValueType T = Reader->NextValue();
  if (T == vaFalse || T == vaTrue) return Reader->ReadBoolean();
  return Reader->ReadInteger() != 0;
}

// A colour name (clRed) or its number.
TColor ReadLegacyColor(TReader* Reader) {
  if (Reader->NextValue() != vaIdent) return static_cast<TColor>(Reader->ReadInteger());
  Integer Color = 0;
  // A name that is not a known colour ends the read with an error instead of passing for colour 0.
  if (!IdentToColor(Reader->ReadIdent(), Color)) throw EReadError("Invalid property value");
  return static_cast<TColor>(Color);
}

}  // namespace

void TCustomDBGridVx::DefineProperties(TFiler* Filer) {
  TCustomDBAxisGridVx::DefineProperties(Filer);
  // Read when an older stream holds them; never written.
  const auto ReadOnly = [Filer](const String& Name, const TReaderProc& Read) {
    Filer->DefineProperty(Name, Read, nullptr, false);
  };
  TDBGridTitleParamsVx* T = FTitleParams.get();
  ReadOnly("VTitleMargin", [T](TReader* R) { T->SetVTitleMargin(ReadLegacyInteger(R)); });
  ReadOnly("UseMultiTitle", [T](TReader* R) { T->SetMultiTitle(ReadLegacyBoolean(R)); });
  ReadOnly("TitleHeight", [T](TReader* R) { T->SetRowHeight(ReadLegacyInteger(R)); });
  ReadOnly("TitleLines", [T](TReader* R) { T->SetRowLines(ReadLegacyInteger(R)); });
  ReadOnly("FooterColor", [this](TReader* R) { SetFooterColor(ReadLegacyColor(R)); });
}

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetOptions(TDBGridOptions Value) {
  // An equal set is skipped here, while ResetOptions itself works unconditionally and builds the
  // engine options again even for an unchanged set.
  if (Value != FOptions) ResetOptions(Value);
}

void TCustomDBGridVx::ResetOptions(TDBGridOptions Value) {
  TDBGridLineParamsVx* Lines = GridLineParams();
  const bool Boundaries = Lines && Lines->GridBoundaries();
  // The engine's options are built afresh each time; the column sizing
  // and moving options come back from TColumnResizeOptions::Update.
  TGridOptionsVx Engine{goThumbTrackingVx};
  if (Value.Contains(dgRowLines) || Boundaries) Engine.Include(goContraHorzBoundaryLineVx);
  if (Value.Contains(dgColLines) || Boundaries) Engine.Include(goContraVertBoundaryLineVx);
  if (FRowSizingAllowed) Engine.Include(goRowSizingVx);
  if (FOptionsVx.Contains(dghExtendVertLines)) Engine.Include(goExtendVertLinesVx);
  if (Value.Contains(dgTabs)) Engine.Include(goTabsVx);
  // Row select rules out editing. The two editing options are taken out of Value itself, before
  // the engine options and the change mask are worked out, so a request for dgEditing with
  // dgRowSelect is stored as dgRowSelect alone.
  if (Value.Contains(dgRowSelect)) {
    Engine.Include(goRowSelectVx);
    Value.Exclude(dgEditing);
    Value.Exclude(dgAlwaysShowEditor);
  }
  if (Value.Contains(dgEditing)) Engine.Include(goEditingVx);
  if (Value.Contains(dgAlwaysShowEditor)) Engine.Include(goAlwaysShowEditorVx);
  SetBaseGridOptions(Engine);
  const TDBGridOptions Old = FOptions;
  if (Old.Contains(dgMultiSelect) && !Value.Contains(dgMultiSelect) && FSelection) FSelection->Clear();
  const UInt64 Changed = Old.ToBits() ^ Value.ToBits();
  if (GridLoading()) {
    // Loaded puts the sizing options back once the stream is read.
    TGridOptionsVx E = BaseGridOptions();
    if (FOptionsVx.Contains(dghColumnResize)) E.Include(goColSizingVx);
    if (FOptionsVx.Contains(dghColumnMove)) E.Include(goColMovingVx);
    SetBaseGridOptions(E);
  } else {
    TColumnResizeOptions::Update(this, Value, FOptionsVx);
  }
  // Stored only after Update, which finds out what changed by comparing the new set with FOptions.
  FOptions = Value;
  IncludeIf(FIndicatorOptions, gioShowRowIndicatorVx, Value.Contains(dgIndicator));
  // Editing, titles, indicator, lines, row select, always show selection.
  constexpr UInt64 LayoutMask = 0x36F;
  if ((Changed & LayoutMask) != 0) {
    // A new layout can move the current column, so the selected index is kept and put back,
    // provided that it still lies between 0 and the number of visible columns less one.
    const Integer Selected = GetSelectedIndex();
    LayoutChanged();
    if (GetSelectedIndex() != Selected && Selected >= 0 && Selected < VisibleColumns()->Count())
      SetSelectedIndex(Selected);
  }
  // The option's enum value is its bit position in the mask, so this tests dgRowLines alone.
  if ((Changed & (UInt64(1) << dgRowLines)) != 0) UpdateAllDataRowHeights();
  if (InplaceEditor() && InplaceEditor()->Visible()) InvalidateEditor();
}

// dgColumnResize stands for dghColumnResize and dghColumnMove together. The set that changed wins:
// switching dgColumnResize adds or removes both, while gaining or losing the full pair switches
// dgColumnResize. Dropping only dghColumnMove, for instance, excludes dgColumnResize, yet column
// sizing stays on in the engine because the engine is set from the two single options.
void TCustomDBGridVx::TColumnResizeOptions::Update(TCustomDBGridVx* G, TDBGridOptions& NewOptions,
                                                   TDBGridVxOptions& NewOptionsVx) {
  // The callers pass the grid's own fields for the set they do not change,
  // so what this adds to the fields shows in the parameters too.
  TDBGridOptions& Options = G->FOptions;
  TDBGridVxOptions& OptionsVx = G->FOptionsVx;
  const TDBGridVxOptions Both{dghColumnResize, dghColumnMove};
  auto HoldsBoth = [&](TDBGridVxOptions O) { return (O * Both) == Both; };
  if (NewOptions.Contains(dgColumnResize) && !Options.Contains(dgColumnResize)) {
    OptionsVx += Both;
  } else if (!NewOptions.Contains(dgColumnResize) && Options.Contains(dgColumnResize)) {
    OptionsVx -= Both;
  } else if (HoldsBoth(NewOptionsVx) && !HoldsBoth(OptionsVx)) {
    Options.Include(dgColumnResize);
  } else if (!HoldsBoth(NewOptionsVx) && HoldsBoth(OptionsVx)) {
    Options.Exclude(dgColumnResize);
  }
  // Neither set changed, as when Loaded passes the fields themselves: dgColumnResize then decides
  // and both options are added. This settles a stream in which the two sets disagree.
  if (Options == NewOptions && Options.Contains(dgColumnResize) && OptionsVx == NewOptionsVx) {
    OptionsVx += Both;
    NewOptionsVx += Both;
  }
  // Starts from the current engine options, so that the other bits keep their state.
  TGridOptionsVx Engine = G->BaseGridOptions();
  IncludeIf(Engine, goColSizingVx, NewOptionsVx.Contains(dghColumnResize));
  IncludeIf(Engine, goColMovingVx, NewOptionsVx.Contains(dghColumnMove));
  G->SetBaseGridOptions(Engine);
}

void TCustomDBGridVx::SetOptionsVx(TDBGridVxOptions Value) {
  if (Value == FOptionsVx) return;
  const TDBGridVxOptions Old = FOptionsVx;
  // Only the first column in marking order keeps its marker.
  if (Old.Contains(dghMultiSortMarking) && !Value.Contains(dghMultiSortMarking))
    for (Integer I = FSortMarkedColumns->Count() - 1; I >= 1; --I)
      if (TColumnVx* C = FSortMarkedColumns->Columns(I)) C->Title()->SetSortMarker(smNoneVx);
  // Has to run while FOptionsVx still holds the old set, because Update compares the two. During
  // loading this is left to Loaded.
  if (!GridLoading()) TColumnResizeOptions::Update(this, FOptions, Value);
  FOptionsVx = Value;
  IncludeIf(FIndicatorOptions, gioShowRecNoVx, Value.Contains(dghShowRecNo));
  if (TDBGridLineParamsVx* Lines = GridLineParams()) {
    // Extending the vertical lines goes with a style for the empty space: switching it on replaces
    // only dessNonVx, switching it off returns to dessNonVx. While loading, only a gradient is
    // taken back, so another style read from the stream is kept.
    const bool On = !Old.Contains(dghExtendVertLines) && Value.Contains(dghExtendVertLines);
    const bool Off = Old.Contains(dghExtendVertLines) && !Value.Contains(dghExtendVertLines);
    const TDrawEmptySpaceStyle Style = Lines->VertEmptySpaceStyle();
    if (!GridLoading()) {
      if (On && Style == dessNonVx) Lines->SetVertEmptySpaceStyle(dessGradiendVx);
      if (Off && Style != dessNonVx) Lines->SetVertEmptySpaceStyle(dessNonVx);
    } else if (Off && Style == dessGradiendVx) {
      Lines->SetVertEmptySpaceStyle(dessNonVx);
    }
  }
  TGridOptionsVx Engine = BaseGridOptions();
  IncludeIf(Engine, goExtendVertLinesVx, Value.Contains(dghExtendVertLines));
  SetBaseGridOptions(Engine);
  if (Old.Contains(dghAutoFitRowHeight) != Value.Contains(dghAutoFitRowHeight)) UpdateAllDataRowHeights();
  LayoutChanged();
}

void TCustomDBGridVx::SetIndicatorOptions(TDBGridVxIndicatorOptions Value) {
  if (Value == FIndicatorOptions) return;
  const TDBGridOptions OldOptions = FOptions;
  FIndicatorOptions = Value;
  TDBGridOptions NewOptions = FOptions;
  IncludeIf(NewOptions, dgIndicator, Value.Contains(gioShowRowIndicatorVx));
  TDBGridVxOptions NewOptionsVx = FOptionsVx;
  IncludeIf(NewOptionsVx, dghShowRecNo, Value.Contains(gioShowRecNoVx));
  // Straight into the fields: the setters would set the indicator options
  // back from the old sets.
  FOptions = NewOptions;
  FOptionsVx = NewOptionsVx;
  CheckIndicatorColWidthChanged();
  LayoutChanged();
  if (FOptions != OldOptions) OptionsChanged(OldOptions);
}

void TCustomDBGridVx::OptionsChanged(TDBGridOptions OldOptions) {
  const bool Shown = !OldOptions.Contains(dgIndicator) && FOptions.Contains(dgIndicator);
  const bool Hidden = OldOptions.Contains(dgIndicator) && !FOptions.Contains(dgIndicator);
  // The indicator takes one raw column, so the current column shifts by one to stay on the same
  // data: column 2 becomes 3 when the indicator appears, and 3 goes back to 2 when it is hidden.
  // The limits keep it off the contra columns at the end and the fixed ones at the start.
  if (Shown && Col() < ColCount() - ContraColCount() - 1)
    SetCol(Col() + 1);
  else if (Hidden && Col() > FixedColCount())
    SetCol(Col() - 1);
}

TGridOptionsVx TCustomDBGridVx::EffectiveGridOptions() {
  if (!ComponentState().Contains(csDesigning)) return BaseGridOptions();
  // At design time the options that were set do not count: columns can be resized, they can be
  // moved only when the collection is customized, and row sizing is added to that only in row
  // panel mode.
  TGridOptionsVx Result{goColSizingVx};
  if (AxisBars() && AxisBars()->State() == csCustomized) {
    Result.Include(goColMovingVx);
    if (RowPanelActive()) Result.Include(goRowSizingVx);
  }
  return Result;
}

void TCustomDBGridVx::SetRowSizingAllowed(bool Value) {
  if (Value == FRowSizingAllowed) return;
  FRowSizingAllowed = Value;
  // Patches the engine at once; ResetOptions builds the engine set from nothing and takes this
  // setting from FRowSizingAllowed again.
  TGridOptionsVx Engine = BaseGridOptions();
  IncludeIf(Engine, goRowSizingVx, Value);
  SetBaseGridOptions(Engine);
}

void TCustomDBGridVx::SetFooterRowCount(Integer Value) {
  if (Value < 0) return;
  // Clamped before the comparison, so asking again for too many rows changes nothing once the
  // maximum is reached. A negative count is ignored, not taken as 0.
  Value = std::min(Value, MaxGridFooterRowsVx);
  if (Value == FFooterRowCount) return;
  FFooterRowCount = Value;
  CheckIMemTable();
  if (DataGrouping() && DataGrouping()->IsGroupingWorks()) UpdateGroupFooterRowHeights();
  LayoutChanged();
}

void TCustomDBGridVx::SetEditButtonsShowOptions(TEditButtonsShowOptionsVx Value) {
  if (Value == FEditButtonsShowOptions) return;
  FEditButtonsShowOptions = Value;
  Invalidate();
}

bool TCustomDBGridVx::IsUseMultiTitle() { return FTitleParams->MultiTitle() && !RowPanelActive(); }

// ---------------------------------------------------------------------------
// Row colours and the views of the parameter objects
// ---------------------------------------------------------------------------

TColor TCustomDBGridVx::EvenRowColor() const { return FEvenRowColorStored ? FEvenRowColor : Color(); }

void TCustomDBGridVx::SetEvenRowColor(TColor Value) {
  // The flag goes up even if the colour equals the stored one. From then on EvenRowColor returns
  // the field and no longer follows the grid's Color.
  FEvenRowColorStored = true;
  if (Value == FEvenRowColor) return;
  FEvenRowColor = Value;
  Invalidate();
}

TColor TCustomDBGridVx::OddRowColor() const { return FOddRowColorStored ? FOddRowColor : Color(); }

void TCustomDBGridVx::SetOddRowColor(TColor Value) {
  FOddRowColorStored = true;
  if (Value == FOddRowColor) return;
  FOddRowColor = Value;
  Invalidate();
}

TCustomImageList* TCustomDBGridVx::TitleImages() const { return FTitleParams->Images(); }

void TCustomDBGridVx::SetTitleImages(TCustomImageList* Value) { FTitleParams->SetImages(Value); }

TColor TCustomDBGridVx::GetFooterColor() const { return FooterParams()->Color(); }

void TCustomDBGridVx::SetFooterColor(TColor Value) { FooterParams()->SetColor(Value); }

Integer TCustomDBGridVx::GetTitleHeight() const { return FTitleParams->RowHeight(); }

Integer TCustomDBGridVx::GetTitleLines() const { return FTitleParams->RowLines(); }

void TCustomDBGridVx::WriteTitleLines(Integer Value) { FTitleParams->SetRowLines(Value); }

Integer TCustomDBGridVx::GetVTitleMargin() const { return FTitleParams->VTitleMargin(); }

TFont* TCustomDBGridVx::GetTitleFont() { return FTitleParams->Font(); }

void TCustomDBGridVx::SetTitleFont(TFont* Value) {
  FTitleParams->SetFont(Value);
  if (Options().Contains(dgTitles)) LayoutChanged();
}

// ---------------------------------------------------------------------------
// Data source and notifications
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetDataSource(TDataSource* Value) {
  if (Value == DataSource()) return;
  // Selected records are held as bookmarks, which mean nothing in another data set, so the
  // selection goes before the source changes.
  if (FSelection) FSelection->Clear();
  TCustomDBAxisGridVx::SetDataSource(Value);
  // Done after the base has switched over, so that the sum list picks up the new data set.
  if (FFooters) FFooters->UpdateSumListDataSet();
  KeyProperyModified();
}

void TCustomDBGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBAxisGridVx::Notification(AComponent, Operation);
  if (Operation != opRemove || GridDestroying()) return;
  if (auto* Images = dynamic_cast<TCustomImageList*>(AComponent)) {
    if (FTitleParams && FTitleParams->Images() == Images) FTitleParams->SetImages(nullptr);
  } else if (auto* DS = dynamic_cast<TDataSet*>(AComponent)) {
    CheckIMemTable();
    if (SumList() && SumList()->DataSet() == DS) {
      UpdateRowCount();
      if (ViewScroll()) MTViewDataEvent(-1, mtViewDataChangedVx, -1);
      LayoutChanged();
    }
  }
}

// ---------------------------------------------------------------------------
// Window, flat look and scaling
// ---------------------------------------------------------------------------

void TCustomDBGridVx::CreateWnd() {
  BeginUpdate();
  {
    TScopeGuard Cleanup([&] { EndUpdate(); });
    TCustomDBAxisGridVx::CreateWnd();
  }
  // One and a half button widths are set against the row height: a button 16 wide gives 24, so
  // rows 20 high get a button of full row height, and rows 30 high the default button height for
  // that width.
  if (Round(InplaceEditorButtonWidth() * 3.0 / 2.0) >= FStdDefaultRowHeight)
    FInplaceEditorButtonHeight = FStdDefaultRowHeight;
  else
    FInplaceEditorButtonHeight = DefaultEditButtonHeight(InplaceEditorButtonWidth(), Flat());
  // An unbound grid is not laid out here: the layout would give it a
  // placeholder column that columns added afterwards leave in front.
  if (!DataLink()->Active()) {
  } else if (FAutoFitColWidths || RowPanelActive()) {
    LayoutChanged();
  } else if (LayoutLock() == 0 && !GridLoading()) {
    BeginUpdate();
    {
      TScopeGuard Cleanup([&] { EndUpdate(); });
      SetColumnAttributes();
    }
    FUpdatingDataRowHeightsNeeded = true;
    LayoutChanged();
    UpdateActive();
  }
  // The group and search panels above the titles take room that is only
  // measured with a window: a grid read from a stored form with its group
  // panel visible gets it here.
  if (UpdateOutBoundaryIndents()) LayoutChanged();
  UpdateScrollBars();
}

void TCustomDBGridVx::FlatChanged() {
  TCustomDBAxisGridVx::FlatChanged();
  // The standard row height is measured again for the new look before anything is laid out with
  // it; the window is recreated only if there is one.
  FStdDefaultRowHeight = CalcStdDefaultRowHeight();
  FColWidthsChanged = true;
  if (HandleAllocated()) RecreateWnd();
  LayoutChanged();
  UpdateAllDataRowHeights();
}

void TCustomDBGridVx::ChangeScale(Integer M, Integer D) {
  TCustomDBAxisGridVx::ChangeScale(M, D);
  if (M == D) return;
  FSortMarkerFont->SetHeight(MulDiv(-8, M, D));
  // A font that follows its parent is left out, here and for the footer and group fonts below.
  if (!FTitleParams->ParentFont()) FTitleParams->Font()->SetHeight(MulDiv(FTitleParams->Font()->Height(), M, D));
  if (FooterParams() && !FooterParams()->ParentFont())
    FooterParams()->Font()->SetHeight(MulDiv(FooterParams()->Font()->Height(), M, D));
  TDBGridColumnsVx* Cols = Columns();
  Cols->BeginUpdate();
  {
    TScopeGuard Cleanup([&] { Cols->EndUpdate(); });
    // Running totals: each column gets the scaled sum so far less the
    // scaled sum before it, so the whole width scales without drift.
    Integer Sum = 0;
    Integer ScaledBefore = 0;
    for (Integer I = 0; I < Cols->Count(); ++I) {
      TColumnVx* C = Cols->Columns(I);
      // Only fonts that were set are scaled. An unset one follows its default, and changing its
      // height would fire its change event and mark it as set.
      if (C->Footer()->AssignedValues().Contains(cvFooterFont))
        C->Footer()->Font()->SetHeight(MulDiv(C->Footer()->Font()->Height(), M, D));
      for (Integer J = 0; J < C->Footers()->Count(); ++J) {
        TColumnFooterVx* F = C->Footers()->Items(J);
        if (F->AssignedValues().Contains(cvFooterFont)) F->Font()->SetHeight(MulDiv(F->Font()->Height(), M, D));
      }
      if (RowPanelActive()) continue;
      Sum += C->GetWidth();
      // Three columns of 15 scaled by 120 to 96 have running totals 15, 30 and 45, which become
      // 19, 38 and 56, so the widths are 19, 19 and 18. Scaled one by one they would be 19 each,
      // 57 in all, one more than the scaled total.
      const Integer Scaled = MulDiv(Sum, M, D);
      C->SetWidth(Scaled - ScaledBefore);
      ScaledBefore = Scaled;
    }
    // In row panel mode the loop only scaled footer fonts; the widths are scaled here in one go.
    if (RowPanelActive()) Cols->ScaleWidths(M, D);
  }
  if (TDBGridVxDataGroupsVx* G = DataGrouping()) {
    if (!G->ParentFont()) G->Font()->SetHeight(MulDiv(G->Font()->Height(), M, D));
    for (Integer I = 0; I < G->GroupLevels()->Count(); ++I) {
      TGridDataGroupLevelVx* L = G->GroupLevels()->Items(I);
      if (!L->ParentFont()) L->Font()->SetHeight(MulDiv(L->Font()->Height(), M, D));
    }
  }
  // Goes through the whole range of button kinds; a kind for which the panel has no button gives
  // null and is passed over.
  if (FSearch)
    for (Integer B = gnfbSearchInfoBoxVx; B <= gnfbOptionsVx; ++B)
      if (TNavFindButtonVx* Btn = FSearch->Control()->FindButtons(static_cast<TDBGridVxNavigatorFindBtn>(B)))
        Btn->SetForegroundScaleFactor(ScaleFactor());
}

// ---------------------------------------------------------------------------
// Small answers
// ---------------------------------------------------------------------------

Integer TCustomDBGridVx::VertLineWidth() { return FOptions.Contains(dgColLines) ? GridLineWidth() : 0; }

Integer TCustomDBGridVx::HorzLineWidth() { return FOptions.Contains(dgRowLines) ? GridLineWidth() : 0; }

bool TCustomDBGridVx::GetTabStops(Integer RawCol) {
  TAxisBarVx* Bar = AxisBarOfRawCol(RawCol);
  return Bar && Bar->IsTabStop();
}

bool TCustomDBGridVx::IsFixed3D() { return FOptionsVx.Contains(dghFixed3D); }

TAlignment TCustomDBGridVx::DefaultTitleAlignment() {
  return FTitleParams->MultiTitle() ? taCenter : taLeftJustify;
}

TColor TCustomDBGridVx::DefaultTitleColor() { return FTitleParams->Color(); }

Integer TCustomDBGridVx::GetSortMarkerStyle() { return static_cast<Integer>(FTitleParams->SortMarkerStyle()); }

bool TCustomDBGridVx::IsSmoothHorzScroll() {
  // Given a scroll bar object, row panel mode scrolls smoothly across whatever that bar is set to;
  // vertical scrolling has no such exception.
  if (HorzScrollBar()) return HorzScrollBar()->SmoothStep() || RowPanelActive();
  return TCustomDBAxisGridVx::IsSmoothHorzScroll();
}

bool TCustomDBGridVx::IsSmoothVertScroll() {
  if (VertScrollBar()) return VertScrollBar()->SmoothStep();
  return TCustomDBAxisGridVx::IsSmoothVertScroll();
}

TAxisColCellParamsVx* TCustomDBGridVx::CreateColCellParamsVx() { return new TColCellParamsVx(); }

bool TCustomDBGridVx::AcquireFocus() {
  auto GridOrEditorFocused = [this] { return Focused() || (InplaceEditor() && InplaceEditor()->Focused()); };
  auto FilterEditFocused = [this] { return FFilterEdit && FFilterEdit->Focused(); };
  if (GridOrEditorFocused() || FilterEditFocused()) return true;
  // True is also the answer when no attempt is made, because FAcquireFocus is off, the grid cannot
  // take the focus or the form is being designed.
  bool Result = true;
  if (FAcquireFocus && CanFocus() && !ComponentState().Contains(csDesigning)) {
    SetFocus();
    Result = GridOrEditorFocused() || (SearchPanelMode() && SearchPanel()->InternalGetActive());
    // A form may refuse the class library's focus change; the window
    // system's own one still works.
    if (!Result && Screen()->ActiveForm()) {
      // The qualified name selects the window system's function; a plain SetFocus would call the
      // class member again.
      vx::SetFocus(Handle());
      Result = GridOrEditorFocused();
    }
  }
  // Taking the focus may have put it into the filter editor, which counts as success too.
  return Result || FilterEditFocused();
}

void TCustomDBGridVx::GetThemeTitleFillRect(TRect& ARect, bool IncVertBoundary, bool IncHorzBoundary) {
  if (TDBGridVxStyle* S = Style())
    S->GetThemeTitleFillRect(ARect, IncVertBoundary, IncHorzBoundary);
  else
    TCustomDBAxisGridVx::GetThemeTitleFillRect(ARect, IncVertBoundary, IncHorzBoundary);
}

TColor TCustomDBGridVx::GetDefaultActualColumnColor(TColumnVx* Column) {
  TDBGridVxStyle* S = Style();
  return S ? S->GetColumnColor(Column) : Column->Color();
}

TColor TCustomDBGridVx::GetDefaultActualColumnFontColor(TColumnVx* Column, TGridDrawState State) {
  TDBGridVxStyle* S = Style();
  return S ? S->GetColumnFontColor(Column, State) : Column->Font()->Color();
}

void TCustomDBGridVx::StyleVxChanged() {
  TCustomDBAxisGridVx::StyleVxChanged();
  if (!GridDestroying()) LayoutChanged();
}

void TCustomDBGridVx::UpdateLanguageVars() {
  if (FSearch) FSearch->Control()->UpdateLanguageVars();
}

void TCustomDBGridVx::NavigatorPanelButtonClick(TNavigateBtnVx Button, bool& Processed) {
  if (FOnNavigatorPanelButtonClick) FOnNavigatorPanelButtonClick(this, Button, Processed);
}

// ---------------------------------------------------------------------------
// Selection notifications
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SelectionChanged() {
  if (GridDestroying()) return;
  TellScrollBarPanelsSelectionChanged(this);
  if (FOnSelectionChanged) FOnSelectionChanged(this);
  // Grouped, a record's rows are not where the selection's boxes put them.
  if (FSelection && FSelection->SelectionType() == gstRecordBookmarks && DataGrouping() &&
      DataGrouping()->IsGroupingWorks())
    Invalidate();
}

void TCustomDBGridVx::SelectedRowsItemChanged(const TBookmark& Item, TListNotification Action) {
  if (GridDestroying()) return;
  if (FOnSelectedRowsItemChanged) FOnSelectedRowsItemChanged(this, Item, Action);
}

Integer TCustomDBGridVx::DataToRawColumn(Integer DataCol) const {
  // In row panel mode all data columns share the first raw column after the indicator. Otherwise
  // data column 3 with an indicator offset of 1 is raw column 4.
  return RowPanelActive() ? FIndicatorOffset : DataCol + FIndicatorOffset;
}

TGridLineColorsVx* TCustomDBGridVx::CreateGridLineColors() { return new TDBGridLineParamsVx(this); }

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

TDBGridColumnsVx* TCustomDBGridVx::Columns() const { return static_cast<TDBGridColumnsVx*>(AxisBars()); }

void TCustomDBGridVx::SetColumns(TDBGridColumnsVx* Value) { Columns()->Assign(Value); }

// The base's visible-bar list is made a column list in the constructor.
TColumnsVxList* TCustomDBGridVx::VisibleColumns() const { return static_cast<TColumnsVxList*>(VisibleAxisBars()); }

// The marked columns in the order of their stored indexes (collection order
// on ties), renumbered 1..n: a stored index beyond the marked columns (a
// layout saved for more columns) or a repeated one leaves no hole or loss.
void TCustomDBGridVx::SetSortMarkedColumns() {
  FSortMarkedColumns->Clear();
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols) return;
  std::vector<TColumnVx*> Marked;
  for (Integer I = 0; I < Cols->Count(); ++I)
    if (Cols->Columns(I)->Title()->SortIndex() > 0) Marked.push_back(Cols->Columns(I));
  // Stored indexes 2, 5 and 2 give the first and third column a tie that keeps their order, with
  // the second column after them; in that order they are then numbered 1, 2 and 3.
  std::stable_sort(Marked.begin(), Marked.end(), [](TColumnVx* A, TColumnVx* B) {
    return A->Title()->SortIndex() < B->Title()->SortIndex();
  });
  bool Renumber = false;
  for (std::size_t I = 0; I < Marked.size(); ++I) {
    FSortMarkedColumns->Add(Marked[I]);
    Renumber = Renumber || Marked[I]->Title()->SortIndex() != Integer(I) + 1;
  }
  // With the indexes already 1 to n there is nothing to write. The flag stops a nested call during
  // the renumbering, after that call has refilled the list.
  if (!Renumber || FRenumberingSortIndexes) return;
  // Inside an update the titles only store the index; the update's end
  // comes back here and finds nothing more to renumber.
  FRenumberingSortIndexes = true;
  Cols->BeginUpdate();
  for (std::size_t I = 0; I < Marked.size(); ++I) Marked[I]->Title()->SetSortIndex(Integer(I) + 1);
  // Dropped before EndUpdate, not after, so that the call that comes from there is an ordinary
  // one: the indexes are 1 to n by then and it stops at the test above.
  FRenumberingSortIndexes = false;
  Cols->EndUpdate();
}

TGridAxisBarsVx* TCustomDBGridVx::CreateAxisBars() {
  // This is what makes the unchecked cast in Columns valid.
  return new TDBGridColumnsVx(this, TDBGridColumnVx::StaticClass());
}

// The footers cast the defaults to this class when they work out their tool-tip default; with an
// unrelated class that default would be false.
TAxisBarDefValuesVx* TCustomDBGridVx::CreateAxisBarDefValues() { return new TColumnDefValuesVx(this); }

TAxisGridDataLinkVx* TCustomDBGridVx::CreateDataLink() { return new TGridDataLinkVx(this); }

}  // namespace vx
