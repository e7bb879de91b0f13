// The vertical grid's field rows: labels, grid-wide row defaults, height
// rules, the rows collection and the companions beside the rows; and the
// settings objects of the two columns and of the lines.

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/VexorVCL.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"
#include "vertgrid/VertGridsVxInternal.h"

namespace vx {

// Holds the row side of the vertical grid: what a field row shows, how high it is, in which order
// rows stand, and the settings they fall back on. A row uses its own value when one is stored,
// otherwise that of the data column or of the grid-wide defaults. Setters compare first, then
// store, then ask for a repaint or a new layout, so unchanged values cost nothing. Height runs
// from PresetHeight through CalcRowHeight to RowHeightChanged. The collection sorts lazily:
// changes raise FOrdersItemsObsolete, and the next GetFieldRow puts the rows in order. The
// published blocks at the end decide which of these values a form stores.
VX_IMPLEMENT_CLASS(TRowCellParamsVx)
VX_IMPLEMENT_CLASS(TDBVertGridVxDataHintParams)
VX_IMPLEMENT_CLASS(TRowLabelVx)
VX_IMPLEMENT_CLASS(TRowLabelDefValuesVx)
VX_IMPLEMENT_CLASS(TFieldRowDefValuesVx)
VX_IMPLEMENT_CLASS(TFieldRowVx)
VX_IMPLEMENT_CLASS(TDBVertGridRowsVx)
VX_IMPLEMENT_CLASS(TFieldRowListVx)
VX_IMPLEMENT_CLASS(TVertGridDataLinkVx)
VX_IMPLEMENT_CLASS(TDBVertGridInplaceEditVx)
VX_IMPLEMENT_CLASS(TDBVertGridHotTrackSpotVx)
VX_IMPLEMENT_CLASS(TTabedGridControlVx)
VX_IMPLEMENT_CLASS(TDBVertGridLineParamsVx)
VX_IMPLEMENT_CLASS(TDBVertGridLabelColParamVx)
VX_IMPLEMENT_CLASS(TDBVertGridDataColParamsVx)

namespace vertgrid_detail {

// Falls back to the screen canvas when there is no grid or its canvas has no handle yet, so
// heights can be measured before the grid is shown.
TCanvas* MeasureCanvas(TCustomDBVertGridVx* Grid) {
  TCanvas* C = Grid ? Grid->Canvas() : nullptr;
  return C && C->HandleAllocated() ? C : GetScreenCanvas();
}

// Leaves Font selected on the canvas, which CalcTextHeight relies on. The sample text has a tall
// letter and a descender, so the result covers a full line.
Integer WgHeight(TCanvas* C, TFont* Font) {
  C->SetFont(Font);
  return C->TextHeight("Wg");
}

}  // namespace vertgrid_detail

using vertgrid_detail::MeasureCanvas;
using vertgrid_detail::WgHeight;

namespace {

// The one parameter object GetTextValue fills, for the life of the library.
TRowCellParamsVx& TextValueParams() {
  // Refilled by each GetTextValue call, so what is needed from it must be copied out before the
  // next call.
  static TRowCellParamsVx Params;
  return Params;
}

// A missing grid counts as not loading.
bool GridLoading(TComponent* Grid) { return Grid && Grid->ComponentState().Contains(csLoading); }


// The height Text needs within Width in Font (the canvas's font selected
// by a measure first), and never less than a blank's.
Integer CalcTextHeight(TCanvas* C, TFont* Font, const String& Text, Integer Width, bool WordBreak) {
  // Called for its side effect of selecting the font; the height it returns is not used.
  WgHeight(C, Font);
  const UINT Flags = DT_CALCRECT | DT_NOPREFIX | (WordBreak ? DT_WORDBREAK : 0);
  // Callers subtract margins and button widths, which can bring Width to zero or below; at least 1
  // keeps the rectangle valid for measuring.
  TRect R(0, 0, std::max(Width, 1), 1);
  DrawTextVx(C->Handle(), Text, -1, R, Flags);
  TRect Blank(0, 0, std::max(Width, 1), 1);
  DrawTextVx(C->Handle(), String(" "), -1, Blank, Flags);
  // Empty text measures no height of its own, so the blank keeps the row one line high.
  return std::max(R.Height(), Blank.Height());
}

// Height + Lines text lines of Font, external leading included.
Integer CalcHeightForTextLines(TCanvas* C, TFont* Font, Integer Lines, Integer Height) {
  // Either part may be 0. A height of 4 and 2 lines of 16 give 36, and a height of 20 without
  // lines gives 20.
  return Height + Lines * GetFontTextHeight(C, Font, true);
}

// Rounds halves to the even neighbour.
Integer RoundEven(Double X) { return static_cast<Integer>(std::nearbyint(X)); }

}  // namespace

// ===========================================================================
// Row labels
// ===========================================================================

TRowLabelVx::TRowLabelVx(TFieldRowVx* Row) : TAxisBarTitleVx(Row) {}

void TRowLabelVx::Assign(TPersistent* Source) {
  TAxisBarTitleVx::Assign(Source);
  // The flag and the value travel together: GetFitHeightToData ignores the value unless the flag
  // is set, so a label that follows the default goes on following it in the copy.
  if (auto* Src = dynamic_cast<TRowLabelVx*>(Source)) {
    FFitHeightToDataStored = Src->FFitHeightToDataStored;
    FFitHeightToData = Src->FFitHeightToData;
  }
}

// The constructor takes a TFieldRowVx, which makes the static cast valid.
TFieldRowVx* TRowLabelVx::GetRow() const { return static_cast<TFieldRowVx*>(AxisBar()); }

// A label outside a grid fits its height by default, the same value the grid-wide setting
// publishes as its default.
bool TRowLabelVx::DefaultFitHeightToData() const {
  TCustomDBVertGridVx* G = GetRow() ? GetRow()->VertGrid() : nullptr;
  return G ? G->RowsDefValues()->RowLabel()->FitHeightToData() : true;
}

bool TRowLabelVx::GetFitHeightToData() const {
  return FFitHeightToDataStored ? FFitHeightToData : DefaultFitHeightToData();
}

void TRowLabelVx::SetFitHeightToData(bool Value) {
  // Returns early only for a value that is already stored. Setting true while the default is true
  // still stores it, and the label then no longer follows changes of the default.
  if (FFitHeightToDataStored && FFitHeightToData == Value) return;
  FFitHeightToDataStored = true;
  FFitHeightToData = Value;
  if (GetRow()) GetRow()->Changed(false);
}

void TRowLabelVx::SetFitHeightToDataStored(bool Value) {
  if (FFitHeightToDataStored == Value) return;
  FFitHeightToDataStored = Value;
  // Either way the value restarts from the default: switching the flag on pins the present
  // default, and switching it off drops the label's own choice.
  FFitHeightToData = DefaultFitHeightToData();
  if (GetRow()) GetRow()->Changed(false);
}

// Measures the caption as one line, without wrapping, and adds 6 for the margins: a caption of 50
// gives 56. The label's font stays selected on the canvas.
Integer TRowLabelVx::GetOptimalWidth() {
  TCanvas* C = MeasureCanvas(GetRow() ? GetRow()->VertGrid() : nullptr);
  C->SetFont(Font());
  return C->TextWidth(Caption()) + 6;
}

Integer TRowLabelVx::ImageAreaWidth() const {
  TCustomDBVertGridVx* G = GetRow() ? GetRow()->VertGrid() : nullptr;
  TCustomImageList* Images = G ? G->LabelColParams()->Images() : nullptr;
  // A label without an image reserves no room, even when the column has an image list. A 16 wide
  // image takes 18.
  if (!Images || ImageIndex() == -1) return 0;
  return Images->Width() + 2;
}

// ===========================================================================
// Grid-wide row defaults
// ===========================================================================

TRowLabelDefValuesVx::TRowLabelDefValuesVx(TFieldRowDefValuesVx* DefValues) : TAxisBarCaptionDefValuesVx(DefValues) {}

void TRowLabelDefValuesVx::Assign(TPersistent* Source) {
  // Goes through the setters, so a layout is asked for only when a value really differs.
  if (auto* Src = dynamic_cast<TRowLabelDefValuesVx*>(Source)) {
    SetFitHeightToData(Src->FitHeightToData());
    SetWordWrap(Src->WordWrap());
  }
  TAxisBarCaptionDefValuesVx::Assign(Source);
}

TFieldRowDefValuesVx* TRowLabelDefValuesVx::GetFieldRowDefValues() const {
  return static_cast<TFieldRowDefValuesVx*>(ColumnDefValues());
}

namespace {
void DefValuesLayoutChanged(TFieldRowDefValuesVx* DefValues) {
  // Defaults without a grid are changed silently, as there is nothing to lay out.
  if (TCustomDBVertGridVx* G = DefValues ? DefValues->GetGrid() : nullptr) G->LayoutChanged();
}
}  // namespace

void TRowLabelDefValuesVx::SetFitHeightToData(bool Value) {
  if (FFitHeightToData == Value) return;
  // Labels without a stored value of their own read this one, so their rows may change height.
  FFitHeightToData = Value;
  DefValuesLayoutChanged(GetFieldRowDefValues());
}

void TRowLabelDefValuesVx::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  // Labels have no wrapping setting of their own here; CalcRowHeight and the print service both
  // read this one.
  FWordWrap = Value;
  DefValuesLayoutChanged(GetFieldRowDefValues());
}

// A virtual call in a base constructor does not reach this class, so the title defaults are made
// again here, where CreateAxisBarCaptionDefValues yields a TRowLabelDefValuesVx.
TFieldRowDefValuesVx::TFieldRowDefValuesVx(TCustomDBVertGridVx* Grid) : TAxisBarDefValuesVx(Grid) {
  // The base made its title defaults through its own factory.
  CreateTitleDefaults();
}

void TFieldRowDefValuesVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TFieldRowDefValuesVx*>(Source)) SetFitRowHeightToData(Src->FitRowHeightToData());
  TAxisBarDefValuesVx::Assign(Source);
}

TCustomDBVertGridVx* TFieldRowDefValuesVx::GetGrid() const { return static_cast<TCustomDBVertGridVx*>(Grid()); }

void TFieldRowDefValuesVx::SetFitRowHeightToData(bool Value) {
  if (FFitRowHeightToData == Value) return;
  // Reaches the rows that have not stored their own FitRowHeightToData.
  FFitRowHeightToData = Value;
  DefValuesLayoutChanged(this);
}

// The cast holds because the constructor replaced the base's title defaults with those of the
// factory below.
TRowLabelDefValuesVx* TFieldRowDefValuesVx::RowLabel() const { return static_cast<TRowLabelDefValuesVx*>(Title()); }

void TFieldRowDefValuesVx::SetRowLabel(TRowLabelDefValuesVx* Value) { RowLabel()->Assign(Value); }

TAxisBarCaptionDefValuesVx* TFieldRowDefValuesVx::CreateAxisBarCaptionDefValues() {
  return new TRowLabelDefValuesVx(this);
}

// ===========================================================================
// Field rows
// ===========================================================================

namespace vertgrid_detail {

// Holds the grid's layout while a row is being built, so a half-made row is not measured. Being a
// base class of the row, it can span the bar's constructor as well. A collection of another type,
// or one without a grid, takes no lock.
TFieldRowConstructionLockVx::TFieldRowConstructionLockVx(TCollection* Collection) {
  auto* Rows = dynamic_cast<TDBVertGridRowsVx*>(Collection);
  if (Rows && Rows->Grid()) {
    FLockedGrid = Rows->Grid();
    FLockedGrid->BeginLayout();
  }
}

// Gives the lock back when the row's constructor throws before releasing it.
TFieldRowConstructionLockVx::~TFieldRowConstructionLockVx() { ReleaseConstructionLock(); }

void TFieldRowConstructionLockVx::ReleaseConstructionLock() {
  // The pointer is cleared before EndLayout, so the explicit release in the constructor and the
  // later one in the destructor end the layout once between them.
  if (TCustomDBAxisGridVx* G = std::exchange(FLockedGrid, nullptr)) G->EndLayout();
}

}  // namespace vertgrid_detail

TFieldRowVx::TFieldRowVx(TCollection* Collection)
    : vertgrid_detail::TFieldRowConstructionLockVx(Collection), TAxisBarVx(Collection) {
  // The bar made its parts with its own factories; make the row's.
  RecreateFactoryParts();
  // Written to the field directly, as the layout is still locked, and before the release, so that
  // a layout run by the release sees the finished row.
  FFitRowHeightToTextLines = true;
  ReleaseConstructionLock();
}

// Once this body ends the row's members are gone and virtual calls reach the base, while
// BarsNotify hands a leaving bar on as a TFieldRowVx.
TFieldRowVx::~TFieldRowVx() {
  // Leave the collection while the row is whole.
  SetCollection(nullptr);
}

void TFieldRowVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TFieldRowVx*>(Source);
  // A source that is no field row is left to the base class.
  if (!Src) {
    TAxisBarVx::Assign(Source);
    return;
  }
  TCollection* Owner = Collection();
  // Groups the changes below into one update of the collection. The guard ends it when a step
  // throws too, so the collection cannot stay locked. A row outside a collection skips both calls.
  if (Owner) Owner->BeginUpdate();
  TScopeGuard End([&] {
    if (Owner) Owner->EndUpdate();
  });
  TAxisBarVx::Assign(Source);
  // Uses the setter, because a new category name must also mark the category structure obsolete.
  SetCategoryName(Src->FCategoryName);
  // Copied without range checks, as the source's setters already brought them into range; the one
  // Changed at the end covers them.
  FRowHeight = Src->FRowHeight;
  FRowLines = Src->FRowLines;
  FFitRowHeightToTextLines = Src->FFitRowHeightToTextLines;
  FFitRowHeightToDataStored = Src->FFitRowHeightToDataStored;
  FFitRowHeightToData = Src->FFitRowHeightToData;
  Changed(true);
}

// Null for a row that stands in no collection or in one of another type. The callers below test
// for it and use plain defaults.
TCustomDBVertGridVx* TFieldRowVx::VertGrid() const {
  auto* Rows = GetRowsColection();
  return Rows ? Rows->GetGrid() : nullptr;
}

TDBVertGridRowsVx* TFieldRowVx::GetRowsColection() const { return dynamic_cast<TDBVertGridRowsVx*>(Collection()); }

// Builds the label type that GetRowLabel casts to; returning another type here would break that
// cast.
TAxisBarTitleVx* TFieldRowVx::CreateTitle() { return new TRowLabelVx(this); }

TRowLabelVx* TFieldRowVx::GetRowLabel() const { return static_cast<TRowLabelVx*>(Title()); }

void TFieldRowVx::SetRowLabel(TRowLabelVx* Value) { Title()->Assign(Value); }

Integer TFieldRowVx::GetWidth() {
  TCustomDBVertGridVx* G = VertGrid();
  // The width of the data column, the same for each row; 0 without a grid, which CalcTextHeight
  // raises to 1.
  return G ? G->ColClientWidths(G->DataColOffset()) : 0;
}

TFont* TFieldRowVx::DefaultFont() {
  TCustomDBVertGridVx* G = VertGrid();
  return G ? G->DataColParams()->Font() : TAxisBarVx::DefaultFont();
}

TColor TFieldRowVx::DefaultColor() {
  TCustomDBVertGridVx* G = VertGrid();
  return G ? G->DataColParams()->Color() : TAxisBarVx::DefaultColor();
}

TAlignment TFieldRowVx::DefaultAlignment() {
  TCustomDBVertGridVx* G = VertGrid();
  // Without a grid, or with no alignment set on the data column, the base class decides, as for
  // any other bar.
  switch (G ? G->DataColParams()->PersistentAlignment() : palNoSpecified) {
    case palLeftJustifyVx:
      return taLeftJustify;
    case palRightJustifyVx:
      return taRightJustify;
    case palCenterVx:
      return taCenter;
    case palNoSpecified:
      break;
  }
  return TAxisBarVx::DefaultAlignment();
}

void TFieldRowVx::FontChanged(TObject* Sender) {
  TAxisBarVx::FontChanged(Sender);
  // A new font changes the text line height, and with it the heights PresetHeight and
  // CalcRowHeight give.
  Changed(true);
}

void TFieldRowVx::SetRowHeight(Integer Value) {
  // Brought into range before the compare, so an excessive value that lands on the current height
  // is no change.
  Value = GridExtentInRangeVx(Value);
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  Changed(true);
}

void TFieldRowVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (FRowLines == Value) return;
  FRowLines = Value;
  Changed(true);
}

void TFieldRowVx::SetFitRowHeightToTextLines(bool Value) {
  if (FFitRowHeightToTextLines == Value) return;
  FFitRowHeightToTextLines = Value;
  Changed(true);
}

void TFieldRowVx::SetCategoryName(const String& Value) {
  if (FCategoryName == Value) return;
  FCategoryName = Value;
  // Marked before Changed, so that a layout started by the notice already finds the category tree
  // out of date.
  if (TCustomDBVertGridVx* G = VertGrid()) G->RowCategoriesStructureObsolete();
  Changed(false);
}

bool TFieldRowVx::DefaultFitRowHeightToData() const {
  TCustomDBVertGridVx* G = VertGrid();
  // Unlike the label's default, this one is false without a grid.
  return G && G->RowsDefValues()->FitRowHeightToData();
}

bool TFieldRowVx::GetFitRowHeightToData() const {
  // The stored flag decides, not the value: FFitRowHeightToData can hold an old default while the
  // flag is off.
  return FFitRowHeightToDataStored ? FFitRowHeightToData : DefaultFitRowHeightToData();
}

void TFieldRowVx::SetFitRowHeightToData(bool Value) {
  if (FFitRowHeightToDataStored && FFitRowHeightToData == Value) return;
  // A value equal to the default is stored too, and from then on the row ignores changes of the
  // grid-wide setting.
  FFitRowHeightToDataStored = true;
  FFitRowHeightToData = Value;
  Changed(false);
}

void TFieldRowVx::SetFitRowHeightToDataStored(bool Value) {
  if (FFitRowHeightToDataStored == Value) return;
  FFitRowHeightToDataStored = Value;
  // Restarts from the default in both directions, so a choice made earlier does not come back when
  // the flag is switched on again.
  FFitRowHeightToData = DefaultFitRowHeightToData();
  Changed(false);
}

void TFieldRowVx::SetIndex(Integer Value) {
  TDBVertGridRowsVx* Rows = GetRowsColection();
  // While the rows are sorted the sort owns their order, and a request from outside is ignored
  // without an error. InternalUpdating lets the collection's own moves through.
  if (Rows && Rows->SortOrder() != vgsoByFieldRowIndexVx && !Rows->InternalUpdating()) return;
  TAxisBarVx::SetIndex(Value);
}

// Narrows R to the part left for text. A 16 wide image moves the left edge by 21; edit buttons
// count only when they are shown permanently.
void TFieldRowVx::SetTextArea(TRect& R) {
  if (AlwaysShowEditButton()) R.Right -= EditButtonsWidth();
  if (ImageList() && ShowImageAndText()) R.Left += ImageList()->Width() + 5;
}

void TFieldRowVx::GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params) {
  TAxisBarVx::GetColCellParams(EditMode, Params);
  if (FOnGetCellParams) {
    // The handler runs after the base has filled Params, so its changes stand. Another kind of
    // parameter object skips the handler, as the event's signature needs a TRowCellParamsVx.
    auto* RowParams = dynamic_cast<TRowCellParamsVx*>(Params);
    if (RowParams) FOnGetCellParams(this, EditMode, RowParams);
  }
}

String TFieldRowVx::GetTextValue(bool) {
  // The text of the data cell, whatever was asked for.
  TRowCellParamsVx& P = TextValueParams();
  // Follows the order of cell drawing: the row's values, then the grid's handler, then the row's
  // own through GetColCellParams. A handler can therefore replace the text, and the replaced text
  // is what is returned.
  FillColCellParams(&P);
  TCustomDBVertGridVx* G = VertGrid();
  if (G) {
    P.SetFont(G->Canvas()->Font());
    if (G->OnGetCellParams()) {
      // The handler takes the colour by reference, so a local carries it there and back.
      TColor Background = P.Background();
      G->OnGetCellParams()(G, this, P.Font(), Background, P.State());
      P.SetBackground(Background);
    }
  }
  GetColCellParams(false, &P);
  return P.Text();
}

void TFieldRowVx::DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                             TLSAutoFilterTypeVx Operation, const String& FilterText) {
  // A handler replaces the default filter completely; it must filter the dataset itself.
  if (FOnDropDownBoxApplyTextFilter)
    FOnDropDownBoxApplyTextFilter(VertGrid(), this, DataSet, FieldName, Operation, FilterText);
  else
    DefaultDropDownBoxApplyTextFilter(DataSet, FieldName, Operation, FilterText);
}

// Visible is tested first, so hidden rows are not searched.
bool TFieldRowVx::GetShowing() { return Visible() && FieldRowInSearchFilter(); }

// Measured without external leading, unlike CalcHeightForTextLines, which includes it.
Integer TFieldRowVx::TextLineHeight() { return GetFontTextHeight(MeasureCanvas(VertGrid()), Font(), false); }

// Returns the value last worked out by RowHeightChanged; it does not measure anything itself.
Integer TFieldRowVx::InplaceEditorButtonHeight() { return FInplaceEditorButtonHeight; }

// The height before the data is looked at. The row's own height and lines come first, then those
// of the data column, and last one line of the font plus margin and line allowance: 13 + 4 + 1
// gives 18. Setting either the height or the lines is enough to choose a source, and the two
// settings are not mixed between sources.
Integer TFieldRowVx::PresetHeight() {
  TCustomDBVertGridVx* G = VertGrid();
  TCanvas* C = MeasureCanvas(G);
  const Integer Margin = G ? G->CellMargin() : 4;
  const Integer Lines = G ? G->RowLineAllowance() : 0;
  TFont* F = Font();
  Integer H;
  if (FRowHeight != 0 || FRowLines != 0)
    H = CalcHeightForTextLines(C, F, FRowLines, FRowHeight);
  else if (G && (G->DataColParams()->RowHeight() != 0 || G->DataColParams()->RowLines() != 0))
    H = CalcHeightForTextLines(C, F, G->DataColParams()->RowLines(), G->DataColParams()->RowHeight());
  else
    H = WgHeight(C, F) + Margin + Lines;
  // Raises even an explicit height: a row set to 10 whose label needs 13 + 4 + 1 becomes 18.
  if (RowLabel()->FitHeightToData()) H = std::max(H, WgHeight(C, RowLabel()->Font()) + Margin + Lines);
  return H;
}

Integer TFieldRowVx::CalcRowHeight() {
  TCustomDBVertGridVx* G = VertGrid();
  Integer H = PresetHeight();
  const Integer Base = H;
  // The maximum height and lines further down apply to rows that fit their data; a row that does
  // not returns its preset height uncapped.
  if (!G || !FitRowHeightToData()) return H;
  TCanvas* C = MeasureCanvas(G);
  const Integer Margin = G->CellMargin();
  const Integer Lines = G->RowLineAllowance();
  if (GetBarType() == ctGraphicData && G->DrawGraphicData()) {
    // The picture belongs to this call and is freed on leaving the block.
    std::unique_ptr<TPicture> P(G->GetPictureForField(this));
    if (P) {
      const Integer PW = P->Width(), PH = P->Height(), W = GetWidth();
      H = PH;
      // A picture wider than the column is scaled down in proportion: 400 by 300 in a column of
      // 200 has a ratio of 2 and needs 150. One that fits keeps its own height. A column without
      // width would mean dividing by zero, so the preset height is used.
      if (PW > W) H = (PW != 0 && W != 0) ? RoundEven(PH / (static_cast<Double>(PW) / W)) : Base;
    }
    // Keeps a very flat picture, or one of height 0, at least one text line high.
    H = std::max(H, WgHeight(C, C->Font()));
  } else {
    if (RowLabel()->FitHeightToData()) {
      Integer W = G->LabelColWidth() - 3;
      // With categories the label is indented by one default row height and a line: a column of
      // 100 leaves 97, and with a row height of 20 and a line of 1 it leaves 76.
      if (G->RowCategoriesActive()) W -= G->DefaultRowHeight() + G->GridLineWidth();
      const bool ColLines = G->Options().Contains(dgvhColLines);
      const bool LabelVert = G->LabelColParams()->VertLines();
      // The label column can differ from the grid's column lines. A missing line gives its pixel
      // to the text, and an additional one takes it away.
      if (ColLines && !LabelVert) W += 1;
      if (!ColLines && LabelVert) W -= 1;
      if (RowLabel()->Alignment() == taCenter) W -= 2;
      const Integer T = CalcTextHeight(C, RowLabel()->Font(), RowLabel()->Caption(), W,
                                       G->RowsDefValues()->RowLabel()->WordWrap());
      // Text can raise the height but not lower it below the preset one.
      H = std::max(H, T + Margin + Lines);
    }
    if (WordWrap()) {
      // The data text is measured at the width the cell leaves beside its edit buttons, so more
      // buttons can mean more wrapped lines.
      Integer W = GetWidth() - EditButtonsWidth() - 3;
      if (Alignment() == taCenter) W -= 2;
      TFont* F = Font();
      Integer T = CalcTextHeight(C, F, DisplayText(), W, true);
      // Without row lines, text of more than one line gets one additional pixel: with a line of
      // 16, a text of 32 counts as 33 and one of 16 stays 16.
      if (!G->Options().Contains(dgvhRowLines) && T > GetFontTextHeight(C, F, false)) T += 1;
      H = std::max(H, T + Margin + Lines);
    }
  }
  TDBVertGridDataColParamsVx* D = G->DataColParams();
  // Applied last, so the cap wins over the fitted text, the picture and the preset height alike.
  // No height and 3 lines of 16 limit the row to 48; both values at 0 mean no limit.
  if (D->MaxRowHeight() != 0 || D->MaxRowLines() != 0)
    H = std::min(H, CalcHeightForTextLines(C, Font(), D->MaxRowLines(), D->MaxRowHeight()));
  return H;
}

void TFieldRowVx::RowHeightChanged() {
  const Integer H = CalcRowHeight();
  TCustomDBVertGridVx* G = VertGrid();
  const Integer ButtonWidth = G ? G->InplaceEditorButtonWidth() : 0;
  // In a row higher than one and a half button widths the button keeps its default height; in a
  // lower one it fills the row. A width of 17 gives 25.5, rounded to 26, so the change comes at a
  // height of 27.
  if (G && H > RoundEven(ButtonWidth * 3 / 2.0))
    FInplaceEditorButtonHeight = DefaultEditButtonHeight(ButtonWidth, G->Flat());
  else
    FInplaceEditorButtonHeight = H;
}

void TFieldRowVx::SafeSetNewHeight(Integer NewHeight) {
  // Without snapping to lines the height is taken in pixels. The lines go to 0 first, since they
  // would be added on top of it.
  if (!FFitRowHeightToTextLines) {
    SetRowLines(0);
    SetRowHeight(std::max(NewHeight, 0));
    return;
  }
  TCustomDBVertGridVx* G = VertGrid();
  const Integer Margin = G ? G->CellMargin() : 4;
  // At least 1, because the line height is a divisor below.
  const Integer L = std::max(TextLineHeight(), 1);
  Integer NewRowHeight, NewLines;
  if (FRowLines != 0) {
    NewRowHeight = FRowHeight;
    // A row with lines keeps its pixel part and changes the line count: a part of 4, lines of 16
    // and a new height of 50 give 46 / 16 = 2.875, so 3 lines. The count stays at 1 or more, as 0
    // would mean that no lines are set.
    NewLines = std::max(1, RoundEven(static_cast<Double>(NewHeight - FRowHeight) / L));
  } else {
    // Without lines of its own (a pixel height or none), the dragged height
    // snaps to whole lines above the cell margin.
    if (FRowHeight == 0 && NewHeight - Margin < 0) {
      // Dragged to less than the margin, a row without a height of its own is fixed at its preset
      // height.
      SetRowHeight(PresetHeight());
      return;
    }
    NewRowHeight = Margin;
    NewLines = std::max(1, RoundEven(static_cast<Double>(NewHeight - Margin) / L));
  }
  if (NewRowHeight == FRowHeight && NewLines == FRowLines) return;
  // Both fields are written before the one Changed, so no layout runs with a new height and an old
  // line count.
  FRowHeight = NewRowHeight;
  FRowLines = NewLines;
  Changed(true);
}

bool TFieldRowVx::FieldRowInSearchFilter() {
  TCustomDBVertGridVx* G = VertGrid();
  // Without an active filter each row passes, which keeps GetShowing down to the Visible flag.
  if (!G || !G->RowFilter().Active) return true;
  const TDBVertGridRowFilterVx& F = G->RowFilter();
  auto Matches = [&F](const String& Text) {
    // The search counts from 1: looking for "am" in "Name" gives 2, which passes a plain search
    // but fails when the text must begin with it.
    const Integer Pos = StringSearch(F.Text, Text, !F.CaseSensitive, F.WholeWords, 1);
    return F.BeginsWith ? Pos == 1 : Pos > 0;
  };
  // The caption goes first because it costs less than the data text, which is then read only when
  // the caption does not match. With neither scope chosen no row passes.
  if (F.Scopes.Contains(vgssLabelColumnVx) && Matches(RowLabel()->Caption())) return true;
  return F.Scopes.Contains(vgssDataColumnVx) && Matches(DisplayText());
}

// Returns the handler as it was set. The base holds a wrapper of another signature, from which the
// original could not be given back, so the two must be set together.
TDBVertGridShowDropDownFormEventVx TFieldRowVx::OnOpenDropDownForm() const { return FVertOnOpenDropDownForm; }

void TFieldRowVx::SetOnOpenDropDownForm(const TDBVertGridShowDropDownFormEventVx& Value) {
  FVertOnOpenDropDownForm = Value;
  if (!Value) {
    // The base gets null and not a wrapper around an empty handler; otherwise it would take the
    // event as assigned and the wrapper would call nothing.
    TAxisBarVx::SetOnOpenDropDownForm(nullptr);
    return;
  }
  // The wrapper owns a copy of the handler and narrows the grid and bar to the vertical grid's
  // types; a sender of another type arrives as null.
  TAxisBarVx::SetOnOpenDropDownForm([Value](TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar, TEditButtonVx* Button,
                                            TCustomForm*& Form, TDynVarsVx* DynParams) {
    Value(dynamic_cast<TCustomDBVertGridVx*>(Grid), dynamic_cast<TFieldRowVx*>(Bar), Button, Form, DynParams);
  });
}

TDBVertGridCloseDropDownFormEventVx TFieldRowVx::OnCloseDropDownForm() const { return FVertOnCloseDropDownForm; }

// Works as SetOnOpenDropDownForm does, and passes on whether the form was accepted.
void TFieldRowVx::SetOnCloseDropDownForm(const TDBVertGridCloseDropDownFormEventVx& Value) {
  FVertOnCloseDropDownForm = Value;
  if (!Value) {
    TAxisBarVx::SetOnCloseDropDownForm(nullptr);
    return;
  }
  TAxisBarVx::SetOnCloseDropDownForm([Value](TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar, TEditButtonVx* Button,
                                             bool Accept, TCustomForm* Form, TDynVarsVx* DynParams) {
    Value(dynamic_cast<TCustomDBVertGridVx*>(Grid), dynamic_cast<TFieldRowVx*>(Bar), Button, Accept, Form,
          DynParams);
  });
}

TDBVertGridColumnNotifyEventVx TFieldRowVx::OnCellDataLinkClick() const { return FVertOnCellDataLinkClick; }

void TFieldRowVx::SetOnCellDataLinkClick(const TDBVertGridColumnNotifyEventVx& Value) {
  FVertOnCellDataLinkClick = Value;
  if (!Value) {
    TAxisBarVx::SetOnCellDataLinkClick(nullptr);
    return;
  }
  // The same pairing again: the typed handler for the getter, the wrapper for the base to call.
  TAxisBarVx::SetOnCellDataLinkClick([Value](TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar) {
    Value(dynamic_cast<TCustomDBVertGridVx*>(Grid), dynamic_cast<TFieldRowVx*>(Bar));
  });
}

// ===========================================================================
// The rows collection and the row list
// ===========================================================================

TDBVertGridRowsVx::TDBVertGridRowsVx(TCustomDBVertGridVx* Grid, TCollectionItemClass RowClass)
    : TGridAxisBarsVx(Grid, RowClass), FOrderedList(std::make_unique<TStringList>()) {}

TDBVertGridRowsVx::~TDBVertGridRowsVx() = default;

TCustomDBVertGridVx* TDBVertGridRowsVx::GetGrid() const { return static_cast<TCustomDBVertGridVx*>(Grid()); }

TFieldRowVx* TDBVertGridRowsVx::Add() {
  // The place it is added at: a caption sort may move it at once.
  const Integer At = Count();
  auto* Row = static_cast<TFieldRowVx*>(TGridAxisBarsVx::Add());
  if (FSortOrder != vgsoByFieldRowIndexVx) {
    // While sorted, a row's place no longer tells its index, so it is remembered here: added to
    // three rows, the new one gets 3. The sort itself waits for the next GetFieldRow.
    Row->FSrcItemIndex = At;
    FOrdersItemsObsolete = true;
  }
  return Row;
}

TFieldRowVx* TDBVertGridRowsVx::GetFieldRow(Integer Index) {
  // Access by index is the point at which a pending sort is carried out, so Index refers to the
  // sorted order. Methods here that must not start a sort call the base's Items instead.
  if (FOrdersItemsObsolete) CheckResortItems();
  return static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(Index));
}

// Copies the contents of Value into the existing row; the row object itself stays in place.
void TDBVertGridRowsVx::SetRow(Integer Index, TFieldRowVx* Value) { GetFieldRow(Index)->Assign(Value); }

// SetSortOrder, CheckResortItems and ResortOrderedItems live with the
// row categories.

void TDBVertGridRowsVx::Update(TCollectionItem* Item) {
  TCustomDBVertGridVx* G = GetGrid();
  // Changes made while the grid loads or is destroyed, or by the collection's own moves, cause no
  // layout here. Without the FInternalUpdating test a sort would answer its own moves.
  if (!G || G->IsDestroying() || GridLoading(G) || FInternalUpdating) return;
  TGridAxisBarsVx::Update(Item);
  // Under the layout lock the lock's release lays out; a cancelled or
  // deferred layout must not run here when the lock gives back the rows.
  if (G->LayoutLock() == 0) G->LayoutChanged();
  // A change to a row may change what it is sorted by, so the order is marked for checking again.
  if (FSortOrder != vgsoByFieldRowIndexVx) FOrdersItemsObsolete = true;
  G->UpdateEditButtonsBox();
}

void TDBVertGridRowsVx::AddAllRows(bool DeleteExisting) {
  TCustomDBVertGridVx* G = GetGrid();
  TDataSource* Source = G ? G->DataSource() : nullptr;
  // Without a dataset there are no fields to add, but the request to clear is still honoured.
  if (!Source || !Source->DataSet()) {
    if (DeleteExisting) Clear();
    return;
  }
  // One lock around clearing and adding, so the grid lays out once at the end and not for each
  // row. The guard releases it on failure too.
  G->BeginLayout();
  TScopeGuard End([&] { G->EndLayout(); });
  if (DeleteExisting) Clear();
  TList Fields;
  // The rows are appended in the order of this list. Without DeleteExisting, a field that already
  // has a row gets a second one.
  G->GetDatasetFieldList(&Fields);
  for (Integer I = 0; I < Fields.Count(); ++I)
    Add()->SetFieldName(static_cast<TField*>(Fields.Items(I))->FieldName());
}

// One fitting row is enough, and an empty collection gives false. The base's Items is read so that
// asking does not start a sort.
bool TDBVertGridRowsVx::HaveDynamicRowHeight() {
  for (Integer I = 0; I < Count(); ++I)
    if (static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(I))->FitRowHeightToData()) return true;
  return false;
}

bool TDBVertGridRowsVx::IndexSeenPassthrough() {
  // Holds only in plain index order and outside internal moves, since in a sorted collection the
  // place of a row is not its index.
  return TGridAxisBarsVx::IndexSeenPassthrough() && FSortOrder == vgsoByFieldRowIndexVx && !FInternalUpdating;
}

// Tells whether the rows match the data link's fields one to one in unsorted order, whatever the
// present sort. A different count settles it at once.
bool TDBVertGridRowsVx::CheckAxisBarsToFieldsNoOrders() {
  TCustomDBVertGridVx* G = GetGrid();
  if (!G) return false;
  TAxisGridDataLinkVx* Link = G->DataLink();
  const Integer N = Link->FieldCount();
  if (Count() != N) return false;
  // Rows in index order: while sorted each row remembers its index.
  std::vector<TField*> Fields(N, nullptr);
  for (Integer I = 0; I < Count(); ++I) {
    auto* Row = static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(I));
    // Rows sorted as B, A with remembered indexes 1 and 0 fill the list as A, B, which is then
    // compared with the link. An index out of range is skipped and leaves its slot null.
    const Integer At = FSortOrder == vgsoByFieldRowIndexVx ? I : Row->FSrcItemIndex;
    if (At >= 0 && At < N) Fields[At] = Row->Field();
  }
  for (Integer I = 0; I < N; ++I)
    if (Fields[I] != Link->Fields(I)) return false;
  return true;
}

void TDBVertGridRowsVx::BarsNotify(TAxisBarVx* Bar, TGridAxisBarsNotificationVx Notification) {
  TGridAxisBarsVx::BarsNotify(Bar, Notification);
  TCustomDBVertGridVx* G = GetGrid();
  // During destruction the grid's selection and category tree must not be touched any more.
  if (!G || G->IsDestroying()) return;
  // A leaving row must not stay in the selection (DBVertGridsVx.Selection.cpp).
  if (Notification == gabnExtractingVx) G->FieldRowExtracting(static_cast<TFieldRowVx*>(Bar));
  // Any notice about a row can change the tree, so it is rebuilt for the next use.
  if (G->RowCategoriesActive()) G->RowCategoriesStructureObsolete();
  // A row that comes or goes upsets the sorted order; the other notices leave it to Update.
  if (FSortOrder != vgsoByFieldRowIndexVx && (Notification == gabnAddedVx || Notification == gabnExtractingVx))
    FOrdersItemsObsolete = true;
}

TFieldRowVx* TFieldRowListVx::FieldRow(Integer Index) const { return static_cast<TFieldRowVx*>(Items(Index)); }

// ===========================================================================
// Companions: data link, in-place editor, hot-track spot
// ===========================================================================

TVertGridDataLinkVx::TVertGridDataLinkVx(TCustomDBVertGridVx* AGrid) : TAxisGridDataLinkVx(AGrid) {}

TCustomDBVertGridVx* TVertGridDataLinkVx::GetGrid() const { return static_cast<TCustomDBVertGridVx*>(Grid()); }

TDBVertGridInplaceEditVx::TDBVertGridInplaceEditVx(TComponent* AOwner) : TDBAxisGridInplaceEdit(AOwner) {}

void TDBVertGridInplaceEditVx::KeyDown(Word& Key, TShiftState Shift) {
  auto* G = dynamic_cast<TCustomDBVertGridVx*>(GetGrid());
  // The grid's search shortcut goes before any editing, so the editor does not treat it as input.
  if (G && G->EditorSearchShortCut(ShortCut(Key, Shift))) return;
  // While the MRU list is dropped down, Enter belongs to the list and goes the normal way through
  // the base class.
  const bool MRUDropped = MRUList() && MRUListControl() && MRUListControl()->Visible();
  if (G && Key == VK_RETURN && !MRUDropped && G->OptionsVx().Contains(dgvhEnterToNextRowVx)) {
    G->EditorKeyDown(Key, Shift);
    // Cleared after the grid has seen it, so that Enter is not handled a second time.
    Key = 0;
    return;
  }
  TDBAxisGridInplaceEdit::KeyDown(Key, Shift);
}

TTabedGridControlVx::TTabedGridControlVx(TComponent* AOwner, TCustomDBVertGridVx* Grid)
    : TWinControl(AOwner), FGrid(Grid) {
  SetTabStop(true);
}

// Stands in for the grid in the tab order, so it can take the focus exactly when the grid can.
bool TTabedGridControlVx::CanFocus() { return FGrid && FGrid->CanFocus(); }

void TTabedGridControlVx::SetFocus() {
  // The focus goes to the grid, which is told through which control it came.
  if (FGrid) FGrid->SetFocusAsTabedRow(this);
}

void TTabedGridControlVx::WMSetFocus(TMessage& Message) {
  TWinControl::WMSetFocus(Message);
  // Covers focus that Windows gives directly, without SetFocus: it is passed on to the grid at
  // once.
  if (FGrid) FGrid->AcquireFocus();
}

void TDBVertGridHotTrackSpotVx::Assign(TPersistent* Source) {
  TGridHotTrackSpotVx::Assign(Source);
  if (auto* Src = dynamic_cast<TDBVertGridHotTrackSpotVx*>(Source)) FHotTrackEditButton = Src->FHotTrackEditButton;
}

// ===========================================================================
// Line parameters
// ===========================================================================

TDBVertGridLineParamsVx::TDBVertGridLineParamsVx(TCustomDBVertGridVx* AGrid) : TDBAxisGridLineParamsVx(AGrid) {}

TCustomDBVertGridVx* TDBVertGridLineParamsVx::GetGrid() const {
  return static_cast<TCustomDBVertGridVx*>(AxisGrid());
}

// The line defaults are the grid's own options, so switching an option changes the lines that have
// no stored setting.
bool TDBVertGridLineParamsVx::DefaultDataHorzLines() { return GetGrid()->Options().Contains(dgvhRowLines); }

bool TDBVertGridLineParamsVx::DefaultDataVertLines() { return GetGrid()->Options().Contains(dgvhColLines); }

TDBGridLinesColorSchemeVx TDBVertGridLineParamsVx::GetActualColorScheme() {
  // A scheme that was set wins. Otherwise a themed label column gives themed lines, themes or a
  // flat grid give flat ones, and the rest is classic. A fill style left at its default counts as
  // solid and so does not lead to themed lines.
  if (ColorScheme() != glcsDefaultVx) return ColorScheme();
  TCustomDBVertGridVx* G = GetGrid();
  if (G->LabelColParams() && G->LabelColParams()->GetActualFillStyle() == cfstThemedVx) return glcsThemedVx;
  if (ThemesEnabled() || G->Flat()) return glcsFlatVx;
  return glcsClassicVx;
}

bool TDBVertGridLineParamsVx::IsDataBoundaryColorStored() {
  const TColor Vert = GetDataVertColor();
  const TColor Horz = GetDataHorzColor();
  // Works out the colour the boundary would have by itself: the dark colour when both data line
  // colours agree and are not clNone, else the mightier of the two. A boundary equal to that needs
  // no storing.
  const TColor Derived = (Vert == Horz && Vert != clNone) ? GetDarkColor() : MightierColor(Vert, Horz);
  return GetDataBoundaryColor() != Derived;
}

// ===========================================================================
// Column parameters
// ===========================================================================

namespace {

// Copies the grid's font into a settings font while it follows the grid;
// the font's change handler stays detached meanwhile, also on failure.
void RefreshParentFont(TFont* Font, TFont* GridFont, const TNotifyEvent& Handler) {
  // No font to copy, or the same object, leaves the handler as it is.
  if (!GridFont || GridFont == Font) return;
  Font->SetOnChange(nullptr);
  TScopeGuard Restore([&] { Font->SetOnChange(Handler); });
  Font->Assign(GridFont);
}

// Tells whether the field really changed, so callers repaint or lay out only then.
template <class T>
bool StoreIfDiffers(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace

TDBVertGridLabelColParamVx::TDBVertGridLabelColParamVx(TCustomDBVertGridVx* Grid)
    : FFont(std::make_unique<TFont>()), FGrid(Grid) {
  // Takes the grid's font over where it is followed, and attaches the change handler in any case.
  RefreshDefaultFont();
}

// The handler refers to this object, so it is detached before the members go and cannot be called
// while the font is torn down.
TDBVertGridLabelColParamVx::~TDBVertGridLabelColParamVx() { FFont->SetOnChange(nullptr); }

void TDBVertGridLabelColParamVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBVertGridLabelColParamVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // The stored colours are copied, not the resolved ones, so clDefault stays clDefault and goes on
  // following the grid this object belongs to.
  SetColor(Src->StoredColor());
  SetFillStyle(Src->FillStyle());
  SetHorzLineColor(Src->StoredHorzLineColor());
  SetHorzLinesStored(Src->HorzLinesStored());
  // SetHorzLines switches the stored flag on, so it must not be called for a source that follows
  // the default.
  if (Src->HorzLinesStored()) SetHorzLines(Src->HorzLines());
  SetImages(Src->Images());
  SetSecondColor(Src->StoredSecondColor());
  SetVertLineColor(Src->StoredVertLineColor());
  SetVertLinesStored(Src->VertLinesStored());
  if (Src->VertLinesStored()) SetVertLines(Src->VertLines());
  // The font last: a font of its own switches ParentFont off.
  if (Src->ParentFont())
    SetParentFont(true);
  else
    SetFont(Src->Font());
}

void TDBVertGridLabelColParamVx::Repaint() {
  // For settings that change how cells look but not where they are.
  if (FGrid) FGrid->Invalidate();
}

void TDBVertGridLabelColParamVx::Relayout() {
  // For settings that move cells. Skipped while the grid loads, when further properties are still
  // to come.
  if (FGrid && !GridLoading(FGrid)) FGrid->LayoutChanged();
}

// The label column counts as a fixed column, so its colour defaults to the grid's FixedColor,
// while the data column takes the grid's Color.
TColor TDBVertGridLabelColParamVx::GetColor() { return FColor == clDefault ? FGrid->FixedColor() : FColor; }

void TDBVertGridLabelColParamVx::SetColor(TColor Value) {
  if (StoreIfDiffers(FColor, Value)) Repaint();
}

TGridCellFillStyleVx TDBVertGridLabelColParamVx::GetActualFillStyle() {
  // Callers get a concrete style and need no case for the default.
  return FFillStyle == cfstDefaultVx ? cfstSolidVx : FFillStyle;
}

void TDBVertGridLabelColParamVx::SetFillStyle(TGridCellFillStyleVx Value) {
  if (StoreIfDiffers(FFillStyle, Value)) Repaint();
}

void TDBVertGridLabelColParamVx::SetFont(TFont* Value) { FFont->Assign(Value); }

TFont* TDBVertGridLabelColParamVx::DefaultFont() const { return FGrid ? FGrid->Font() : nullptr; }

void TDBVertGridLabelColParamVx::RefreshDefaultFont() {
  // The copy runs with the handler detached, because FontChanged would take it for a font of the
  // column's own and end the following.
  if (FParentFont) RefreshParentFont(FFont.get(), DefaultFont(), [this](TObject* S) { FontChanged(S); });
  // Attached here as well, since the copy is skipped when the font is not followed or there is
  // none to copy.
  FFont->SetOnChange([this](TObject* S) { FontChanged(S); });
}

void TDBVertGridLabelColParamVx::FontChanged(TObject*) {
  // Any change that arrives through the handler makes the font the column's own. The layout is
  // needed only while the label column is shown.
  FParentFont = false;
  if (FGrid && FGrid->Options().Contains(dgvhLabelCol)) FGrid->LayoutChanged();
}

void TDBVertGridLabelColParamVx::SetParentFont(bool Value) {
  if (!StoreIfDiffers(FParentFont, Value)) return;
  // Switched on, this copies the grid's font; switched off, it keeps the present font, which can
  // then be changed by itself.
  RefreshDefaultFont();
  if (FGrid) FGrid->LayoutChanged();
}

TColor TDBVertGridLabelColParamVx::DefaultHorzLineColor() { return FGrid->GridLineParams()->GetDarkColor(); }

TColor TDBVertGridLabelColParamVx::DefaultVertLineColor() { return FGrid->GridLineParams()->GetDarkColor(); }

TColor TDBVertGridLabelColParamVx::GetHorzLineColor() {
  return FHorzLineColor == clDefault ? DefaultHorzLineColor() : FHorzLineColor;
}

void TDBVertGridLabelColParamVx::SetHorzLineColor(TColor Value) {
  if (StoreIfDiffers(FHorzLineColor, Value)) Repaint();
}

TColor TDBVertGridLabelColParamVx::GetVertLineColor() {
  return FVertLineColor == clDefault ? DefaultVertLineColor() : FVertLineColor;
}

void TDBVertGridLabelColParamVx::SetVertLineColor(TColor Value) {
  if (StoreIfDiffers(FVertLineColor, Value)) Repaint();
}

// The second colour falls back to the grid's background, not to the fixed colour the first one
// uses.
TColor TDBVertGridLabelColParamVx::GetSecondColor() { return FSecondColor == clDefault ? FGrid->Color() : FSecondColor; }

void TDBVertGridLabelColParamVx::SetSecondColor(TColor Value) {
  if (StoreIfDiffers(FSecondColor, Value)) Repaint();
}

bool TDBVertGridLabelColParamVx::DefaultHorzLines() const {
  return FGrid && FGrid->Options().Contains(dgvhRowLines);
}

bool TDBVertGridLabelColParamVx::DefaultVertLines() const {
  return FGrid && FGrid->Options().Contains(dgvhColLines);
}

// As with the rows, the flag decides between the column's own value and the grid's option.
bool TDBVertGridLabelColParamVx::HorzLines() const { return FHorzLinesStored ? FHorzLines : DefaultHorzLines(); }

void TDBVertGridLabelColParamVx::SetHorzLines(bool Value) {
  // Repeating a stored value does nothing, while the first setting stores the value even when it
  // equals the option.
  if (FHorzLinesStored && FHorzLines == Value) return;
  if (!FHorzLinesStored) {
    FHorzLines = DefaultHorzLines();
    FHorzLinesStored = true;
  }
  FHorzLines = Value;
  // Horizontal lines need a repaint, vertical ones below a new layout, because CalcRowHeight
  // counts the vertical line in the label's width.
  Repaint();
}

void TDBVertGridLabelColParamVx::SetHorzLinesStored(bool Value) {
  if (FHorzLinesStored == Value) return;
  FHorzLinesStored = Value;
  // Restarts from the grid's option, so an earlier choice is forgotten.
  FHorzLines = DefaultHorzLines();
  Repaint();
}

bool TDBVertGridLabelColParamVx::VertLines() const { return FVertLinesStored ? FVertLines : DefaultVertLines(); }

void TDBVertGridLabelColParamVx::SetVertLines(bool Value) {
  if (FVertLinesStored && FVertLines == Value) return;
  if (!FVertLinesStored) {
    FVertLines = DefaultVertLines();
    FVertLinesStored = true;
  }
  FVertLines = Value;
  Relayout();
}

void TDBVertGridLabelColParamVx::SetVertLinesStored(bool Value) {
  if (FVertLinesStored == Value) return;
  FVertLinesStored = Value;
  // Forgets the earlier choice as well, but lays out, since the label's text width may change.
  FVertLines = DefaultVertLines();
  Relayout();
}

void TDBVertGridLabelColParamVx::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  TChangeLink* Link = FGrid->LabelColImageChangeLink();
  // The old list is released from the grid's change link before the pointer moves on, else its
  // changes would go on reaching the grid.
  if (FImages) FImages->UnRegisterChanges(Link);
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(Link);
    // Asks the list to tell the grid when it is destroyed, as this settings object is not the
    // component that gets such notices.
    FImages->FreeNotification(FGrid);
  }
  FGrid->LayoutChanged();
}

TDBVertGridDataColParamsVx::TDBVertGridDataColParamsVx(TCustomDBVertGridVx* Grid)
    : FFont(std::make_unique<TFont>()), FGrid(Grid) {
  RefreshDefaultFont();
}

// Detached for the same reason as in the label column: the handler refers to this object.
TDBVertGridDataColParamsVx::~TDBVertGridDataColParamsVx() { FFont->SetOnChange(nullptr); }

void TDBVertGridDataColParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBVertGridDataColParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // Takes the stored colour, so a source that follows its grid leaves this column following its
  // own.
  SetColor(Src->StoredColor());
  SetColWidth(Src->ColWidth());
  SetMaxRowHeight(Src->MaxRowHeight());
  SetMaxRowLines(Src->MaxRowLines());
  SetPersistentAlignment(Src->PersistentAlignment());
  SetRowHeight(Src->RowHeight());
  SetRowLines(Src->RowLines());
  // The font last: a font of its own switches ParentFont off.
  if (Src->ParentFont())
    SetParentFont(true);
  else
    SetFont(Src->Font());
}

TColor TDBVertGridDataColParamsVx::Color() const { return FColor == clDefault ? FGrid->Color() : FColor; }

void TDBVertGridDataColParamsVx::SetColor(TColor Value) {
  // A colour moves nothing, so a repaint is enough.
  if (StoreIfDiffers(FColor, Value) && FGrid) FGrid->Invalidate();
}

void TDBVertGridDataColParamsVx::SetLayoutValue(Integer& Field, Integer Value) {
  // Shared by the width, height and line setters, which bring the value into range first; a value
  // that ends up unchanged starts no layout.
  if (StoreIfDiffers(Field, Value) && FGrid) FGrid->LayoutChanged();
}

void TDBVertGridDataColParamsVx::SetColWidth(Integer Value) { SetLayoutValue(FColWidth, GridExtentInRangeVx(Value)); }
void TDBVertGridDataColParamsVx::SetMaxRowHeight(Integer Value) {
  // 0 sets no limit in pixels. Together with MaxRowLines it forms the cap at the end of
  // CalcRowHeight.
  SetLayoutValue(FMaxRowHeight, GridExtentInRangeVx(Value));
}
void TDBVertGridDataColParamsVx::SetMaxRowLines(Integer Value) {
  SetLayoutValue(FMaxRowLines, GridTextLinesInRangeVx(Value));
}
// Used by PresetHeight for rows that set neither a height nor lines themselves.
void TDBVertGridDataColParamsVx::SetRowHeight(Integer Value) { SetLayoutValue(FRowHeight, GridExtentInRangeVx(Value)); }
void TDBVertGridDataColParamsVx::SetRowLines(Integer Value) {
  SetLayoutValue(FRowLines, GridTextLinesInRangeVx(Value));
}

void TDBVertGridDataColParamsVx::SetPersistentAlignment(TPersistentAlignmentVx Value) {
  // Rows without an alignment of their own take this one through DefaultAlignment.
  if (StoreIfDiffers(FPersistentAlignment, Value) && FGrid) FGrid->LayoutChanged();
}

// Assigning fires FontChanged, which makes the font the column's own.
void TDBVertGridDataColParamsVx::SetFont(TFont* Value) { FFont->Assign(Value); }

TFont* TDBVertGridDataColParamsVx::DefaultFont() const { return FGrid ? FGrid->Font() : nullptr; }

void TDBVertGridDataColParamsVx::RefreshDefaultFont() {
  if (FParentFont) RefreshParentFont(FFont.get(), DefaultFont(), [this](TObject* S) { FontChanged(S); });
  FFont->SetOnChange([this](TObject* S) { FontChanged(S); });
}

void TDBVertGridDataColParamsVx::FontChanged(TObject*) {
  // Fonts that change while the grid loads leave ParentFont as it is and start no layout.
  if (GridLoading(FGrid)) return;
  FParentFont = false;
  if (FGrid) FGrid->LayoutChanged();
}

void TDBVertGridDataColParamsVx::SetParentFont(bool Value) {
  if (!StoreIfDiffers(FParentFont, Value)) return;
  // The font is refreshed before the layout, which measures the rows with it.
  RefreshDefaultFont();
  if (FGrid) FGrid->LayoutChanged();
}

}  // namespace vx

VX_PUBLISHED(vx::TRowLabelVx) {
  using T = vx::TRowLabelVx;
  // The value is written only when the label has stored its own, as the default depends on the
  // grid and cannot be given as a constant.
  Prop("FitHeightToData", &T::GetFitHeightToData, &T::SetFitHeightToData).NoDefault().Stored(&T::FitHeightToDataStored);
  // Never written by itself: reading FitHeightToData calls the setter, which switches the flag on.
  Prop("FitHeightToDataStored", &T::FitHeightToDataStored, &T::SetFitHeightToDataStored).Stored(false);
}

VX_PUBLISHED(vx::TRowLabelDefValuesVx) {
  using T = vx::TRowLabelDefValuesVx;
  Prop("FitHeightToData", &T::FitHeightToData, &T::SetFitHeightToData).Default(true);
  Prop("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
}

VX_PUBLISHED(vx::TFieldRowDefValuesVx) {
  using T = vx::TFieldRowDefValuesVx;
  Prop("FitRowHeightToData", &T::FitRowHeightToData, &T::SetFitRowHeightToData).Default(false);
  Prop("RowLabel", &T::RowLabel, &T::SetRowLabel);
}

VX_PUBLISHED(vx::TFieldRowVx) {
  using T = vx::TFieldRowVx;
  Prop("CategoryName", &T::CategoryName, &T::SetCategoryName);
  // Stored under the same rule as the label's setting: a row that follows the grid-wide default
  // writes nothing.
  Prop("FitRowHeightToData", &T::GetFitRowHeightToData, &T::SetFitRowHeightToData)
      .NoDefault()
      .Stored(&T::FitRowHeightToDataStored);
  Prop("FitRowHeightToDataStored", &T::FitRowHeightToDataStored, &T::SetFitRowHeightToDataStored).Stored(false);
  Prop("FitRowHeightToTextLines", &T::FitRowHeightToTextLines, &T::SetFitRowHeightToTextLines).Default(true);
  // Values read from a form are held between 0 and the largest extent; 0 stands for a height that
  // is not set.
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
  Prop("RowLabel", &T::GetRowLabel, &T::SetRowLabel);
  Event("OnAdvDrawDataCell", &T::OnAdvDrawDataCell, &T::SetOnAdvDrawDataCell);
  Event("OnCheckDrawRequiredState", &T::OnCheckDrawRequiredState, &T::SetOnCheckDrawRequiredState);
  Event("OnDataHintShow", &T::OnDataHintShow, &T::SetOnDataHintShow);
  Event("OnDropDownBoxApplyTextFilter", &T::OnDropDownBoxApplyTextFilter, &T::SetOnDropDownBoxApplyTextFilter);
  Event("OnGetCellParams", &T::OnGetCellParams, &T::SetOnGetCellParams);
  Event("OnHintShowPause", &T::OnHintShowPause, &T::SetOnHintShowPause);
}

VX_PUBLISHED(vx::TDBVertGridLineParamsVx) {
  using T = vx::TDBVertGridLineParamsVx;
  Prop("BrightColor", &T::BrightColor, &T::SetBrightColor).Default(vx::clDefault);
  Prop("ColorScheme", &T::ColorScheme, &T::SetColorScheme).Default(vx::glcsDefaultVx);
  Prop("DarkColor", &T::DarkColor, &T::SetDarkColor).Default(vx::clDefault);
  // The default is worked out from the other line colours, so a function compares against it when
  // the form is saved.
  Prop("DataBoundaryColor", &T::DataBoundaryColor, &T::SetDataBoundaryColor)
      .Type(vx::TypeInfoTColor())
      .NoDefault()
      .StoredFn([](vx::TObject* O) { return dynamic_cast<T*>(O)->IsDataBoundaryColorStored(); });
  Prop("DataHorzColor", &T::DataHorzColor, &T::SetDataHorzColor).Default(vx::clDefault);
  // Written when the lines have a stored setting; the flag beside it is left out, as for the rows.
  Prop("DataHorzLines", &T::DataHorzLines, &T::SetDataHorzLines).NoDefault().Stored(&T::DataHorzLinesStored);
  Prop("DataHorzLinesStored", &T::DataHorzLinesStored, &T::SetDataHorzLinesStored).Stored(false);
  Prop("DataVertColor", &T::DataVertColor, &T::SetDataVertColor).Default(vx::clDefault);
  Prop("DataVertLines", &T::DataVertLines, &T::SetDataVertLines).NoDefault().Stored(&T::DataVertLinesStored);
  Prop("DataVertLinesStored", &T::DataVertLinesStored, &T::SetDataVertLinesStored).Stored(false);
  Prop("GridBoundaries", &T::GridBoundaries, &T::SetGridBoundaries).Default(false);
  Prop("VertEmptySpaceStyle", &T::VertEmptySpaceStyle, &T::SetVertEmptySpaceStyle).Default(vx::dessGradiendVx);
}

VX_PUBLISHED(vx::TDBVertGridLabelColParamVx) {
  using T = vx::TDBVertGridLabelColParamVx;
  // A column that follows the grid's colour stores none, so it still follows after loading.
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().Stored(&T::IsColorStored);
  Prop("FillStyle", &T::FillStyle, &T::SetFillStyle).Default(vx::cfstDefaultVx);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("HorzLineColor", &T::HorzLineColor, &T::SetHorzLineColor)
      .Type(vx::TypeInfoTColor())
      .NoDefault()
      .Stored(&T::IsHorzLineColorStored);
  // The value carries its flag with it, because SetHorzLines switches the flag on when the form is
  // read.
  Prop("HorzLines", &T::HorzLines, &T::SetHorzLines).NoDefault().Stored(&T::HorzLinesStored);
  Prop("HorzLinesStored", &T::HorzLinesStored, &T::SetHorzLinesStored).Stored(false);
  Prop("Images", &T::Images, &T::SetImages);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  Prop("SecondColor", &T::SecondColor, &T::SetSecondColor)
      .Type(vx::TypeInfoTColor())
      .NoDefault()
      .Stored(&T::IsSecondColorStored);
  Prop("VertLineColor", &T::VertLineColor, &T::SetVertLineColor)
      .Type(vx::TypeInfoTColor())
      .NoDefault()
      .Stored(&T::IsVertLineColorStored);
  Prop("VertLines", &T::VertLines, &T::SetVertLines).NoDefault().Stored(&T::VertLinesStored);
  Prop("VertLinesStored", &T::VertLinesStored, &T::SetVertLinesStored).Stored(false);
}

VX_PUBLISHED(vx::TDBVertGridDataColParamsVx) {
  using T = vx::TDBVertGridDataColParamsVx;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().Stored(&T::IsColorStored);
  Prop("ColWidth", &T::ColWidth, &T::SetColWidth).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  // Limits the range on reading just as the setter does in code; 0 is the default and means no
  // cap.
  Prop("MaxRowHeight", &T::MaxRowHeight, &T::SetMaxRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("MaxRowLines", &T::MaxRowLines, &T::SetMaxRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  // Left alignment is the stored default, so palNoSpecified, which leaves the choice to the base
  // class, is written out when chosen.
  Prop("PersistentAlignment", &T::PersistentAlignment, &T::SetPersistentAlignment).Default(vx::palLeftJustifyVx);
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
}
