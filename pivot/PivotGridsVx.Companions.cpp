// Companions of the pivot grid: cell colours and fonts, draw parameters,
// the selection summary beside the horizontal scroll bar, the in-place
// editor, the field drag object and the filter-list entries.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"

namespace vx {

// Supplies the pivot grid's helpers: it resolves cell colours and fonts against the grid's own,
// sums up a multi-cell selection beside the scroll bar, fills the in-place editor, and draws and
// handles the entries of a field's filter list. A selection change flows from the scroll bar panel
// to the summary panel, which rebuilds its text and has the grid lay itself out again. The filter
// entries are shared objects without per-list state, so ticks and the pressed index live in the
// pivot field. Ticking a value only changes those ticks; the data source is asked to filter when
// the apply entry runs.
VX_IMPLEMENT_CLASS(TPivotCellDrawParamsVx)
VX_IMPLEMENT_CLASS(TPivotGridCellParamsVx)
VX_IMPLEMENT_CLASS(TPivotGridSelectionInfoPanel)
VX_IMPLEMENT_CLASS(TPivotGridScrollBarPanelControl)
VX_IMPLEMENT_CLASS(TPivotGridScrollBarVx)
VX_IMPLEMENT_CLASS(TPivotGridInplaceEditVx)
VX_IMPLEMENT_CLASS(TPivotGridDrabObj)
VX_IMPLEMENT_CLASS(TPivotGridFilterPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TPivotDataCellEditorParamsVx)
VX_IMPLEMENT_CLASS(TPivotDataCellEditorSetValueParamsVx)

// ---------------------------------------------------------------------------
// Draw and editor parameters

void TPivotCellDrawParamsVx::SetFont(TFont* Value) {
  // Copies the font's contents and leaves the pointer alone, so the caller keeps ownership of
  // Value. Without a font on either side the call does nothing.
  if (FFont && Value) FFont->Assign(Value);
}

void TPivotDataCellEditorParamsVx::SetFont(TFont* Value) {
  if (FFont && Value) FFont->Assign(Value);
}

// ---------------------------------------------------------------------------
// TPivotGridCellParamsVx

TPivotGridCellParamsVx::TPivotGridCellParamsVx(TCustomPivotGridVx* AGrid) : FGrid(AGrid) {
  // Each font starts as a copy of the grid's font. The handler is attached after that copy, so the
  // initial Assign can't reach FontChanged while the object is still being built.
  for (std::unique_ptr<TFont>* F :
       {&FAxisAggregateFont, &FAxisFont, &FDataAggregateFont, &FDataFont, &FFieldNameFont}) {
    *F = std::make_unique<TFont>();
    (*F)->Assign(DefaultFont());
    (*F)->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  }
  // The handlers are live by now. Without the flag, making the font bold would count as a user
  // change: FontChanged would clear the parent flag and call back into the grid from this
  // constructor.
  FRefreshing = true;
  FAxisAggregateFont->SetStyle(FAxisAggregateFont->Style() + TFontStyles{fsBold});
  FRefreshing = false;
}

// The handlers capture this, so they are detached before the members start to go away.
TPivotGridCellParamsVx::~TPivotGridCellParamsVx() {
  for (TFont* F : {FAxisAggregateFont.get(), FAxisFont.get(), FDataAggregateFont.get(), FDataFont.get(),
                   FFieldNameFont.get()})
    F->SetOnChange(nullptr);
}

// The order matters: fonts are copied before the parent flags, because a font change clears its
// flag in FontChanged. Say both sides have ParentAxisFont true: copying the font drops the flag
// here to false, then SetParentAxisFont(true) sees a difference, restores it and refills the font
// from this object's own grid. With the flags first, the font copies would wipe them out again.
void TPivotGridCellParamsVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TPivotGridCellParamsVx*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  SetAxisColor(S->FAxisColor);
  SetDataAggregateColor(S->FDataAggregateColor);
  SetDataColor(S->FDataColor);
  SetFieldNameColor(S->FFieldNameColor);
  SetAxisAggregateFont(S->AxisAggregateFont());
  SetAxisFont(S->AxisFont());
  SetDataAggregateFont(S->DataAggregateFont());
  SetDataFont(S->DataFont());
  SetFieldNameFont(S->FieldNameFont());
  SetParentAxisAggregateFont(S->FParentAxisAggregateFont);
  SetParentAxisFont(S->FParentAxisFont);
  SetParentDataAggregateFont(S->FParentDataAggregateFont);
  SetParentDataFont(S->FParentDataFont);
  SetParentFieldNameFont(S->FParentFieldNameFont);
}

TFont* TPivotGridCellParamsVx::DefaultFont() const { return FGrid->Font(); }

// clDefault is kept in the field as a marker and resolved on each read, so an unset colour follows
// later changes of the grid's colour. Code that paints needs this value, not the raw field.
TColor TPivotGridCellParamsVx::ActualAxisColor() const {
  return FAxisColor == clDefault ? FGrid->FixedColor() : FAxisColor;
}

TColor TPivotGridCellParamsVx::ActualDataColor() const {
  return FDataColor == clDefault ? FGrid->Color() : FDataColor;
}

TColor TPivotGridCellParamsVx::ActualDataAggregateColor() const {
  if (FDataAggregateColor != clDefault) return FDataAggregateColor;
  // The comparison goes through ColorToRGB, so a system colour that resolves to white counts as
  // white too, not just clWhite itself.
  const TColor Data = ActualDataColor();
  // A cream subtotal on a white grid, else the data colour itself.
  if (ColorToRGB(Data) == ColorToRGB(clWhite)) return static_cast<TColor>(0xF0FBFF);
  return Data;
}

TColor TPivotGridCellParamsVx::ActualFieldNameColor() const {
  if (FFieldNameColor != clDefault) return FFieldNameColor;
  return StyleServices()->GetSystemColor(static_cast<TColor>(0xF0CAA6));
}

// Colour setters all end here. Storing an equal value returns early, so the grid is notified only
// on a real change.
void TPivotGridCellParamsVx::StoreColor(TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  FGrid->GridCellParamsChanged();
}

void TPivotGridCellParamsVx::SetAxisColor(TColor Value) { StoreColor(FAxisColor, Value); }
void TPivotGridCellParamsVx::SetDataAggregateColor(TColor Value) { StoreColor(FDataAggregateColor, Value); }
void TPivotGridCellParamsVx::SetDataColor(TColor Value) { StoreColor(FDataColor, Value); }
void TPivotGridCellParamsVx::SetFieldNameColor(TColor Value) { StoreColor(FFieldNameColor, Value); }

// The font setters only copy. Clearing the parent flag and notifying the grid are left to
// FontChanged, which the copy triggers, so editing a font in place has the same effect as
// assigning one.
void TPivotGridCellParamsVx::SetAxisAggregateFont(TFont* Value) { FAxisAggregateFont->Assign(Value); }
void TPivotGridCellParamsVx::SetAxisFont(TFont* Value) { FAxisFont->Assign(Value); }
void TPivotGridCellParamsVx::SetDataAggregateFont(TFont* Value) { FDataAggregateFont->Assign(Value); }
void TPivotGridCellParamsVx::SetDataFont(TFont* Value) { FDataFont->Assign(Value); }
void TPivotGridCellParamsVx::SetFieldNameFont(TFont* Value) { FFieldNameFont->Assign(Value); }

// A font changed from outside stops following the grid: its parent flag goes off, and later
// refreshes leave it alone. Changes made while FRefreshing is set are ignored here, so code that
// sets the flag must notify the grid itself if a repaint is needed.
void TPivotGridCellParamsVx::FontChanged(TObject* Sender) {
  if (FRefreshing) return;
  if (Sender == FAxisAggregateFont.get())
    FParentAxisAggregateFont = false;
  else if (Sender == FAxisFont.get())
    FParentAxisFont = false;
  else if (Sender == FDataAggregateFont.get())
    FParentDataAggregateFont = false;
  else if (Sender == FDataFont.get())
    FParentDataFont = false;
  else if (Sender == FFieldNameFont.get())
    FParentFieldNameFont = false;
  FGrid->GridCellParamsChanged();
}

// Brings one font back in line with the grid's font, provided it still follows the grid; a
// customised font is left untouched. It sends no notification, which is why StoreParent does so
// afterwards.
void TPivotGridCellParamsVx::RefreshFont(TFont* Font, bool Parent, bool Bold) {
  if (!Parent) return;
  // The copy is the grid's own doing, not the user's change.
  FRefreshing = true;
  // The guard drops the flag on every way out, an exception from Assign included. If it stayed
  // set, later user changes to any of the fonts would be ignored.
  TScopeGuard Restore([&] { FRefreshing = false; });
  Font->Assign(DefaultFont());
  // Bold has to be added after Assign, which overwrites the style along with the rest of the font.
  if (Bold) Font->SetStyle(Font->Style() + TFontStyles{fsBold});
}

// Switching the flag on throws away the custom font and copies the grid's. Switching it off keeps
// the current font as the starting point for changes. Both notify the grid once, since RefreshFont
// itself is silent.
void TPivotGridCellParamsVx::StoreParent(bool& Field, bool Value, TFont* Font, bool Bold) {
  if (Field == Value) return;
  Field = Value;
  if (Value) RefreshFont(Font, true, Bold);
  FGrid->GridCellParamsChanged();
}

// The axis aggregate font is the only one refreshed with bold. The constructor and
// RefreshDefaultAxisAggregateFont must agree with this, or the font would change weight depending
// on which path last set it.
void TPivotGridCellParamsVx::SetParentAxisAggregateFont(bool Value) {
  StoreParent(FParentAxisAggregateFont, Value, FAxisAggregateFont.get(), true);
}
void TPivotGridCellParamsVx::SetParentAxisFont(bool Value) {
  StoreParent(FParentAxisFont, Value, FAxisFont.get(), false);
}
void TPivotGridCellParamsVx::SetParentDataAggregateFont(bool Value) {
  StoreParent(FParentDataAggregateFont, Value, FDataAggregateFont.get(), false);
}
void TPivotGridCellParamsVx::SetParentDataFont(bool Value) {
  StoreParent(FParentDataFont, Value, FDataFont.get(), false);
}
void TPivotGridCellParamsVx::SetParentFieldNameFont(bool Value) {
  StoreParent(FParentFieldNameFont, Value, FFieldNameFont.get(), false);
}

// The RefreshDefault methods copy the grid's font again for fonts whose parent flag is on. They
// don't notify the grid, so a caller that needs a repaint has to see to it.
void TPivotGridCellParamsVx::RefreshDefaultAxisAggregateFont() {
  RefreshFont(FAxisAggregateFont.get(), FParentAxisAggregateFont, true);
}
void TPivotGridCellParamsVx::RefreshDefaultAxisFont() { RefreshFont(FAxisFont.get(), FParentAxisFont, false); }
void TPivotGridCellParamsVx::RefreshDefaultDataAggregateFont() {
  RefreshFont(FDataAggregateFont.get(), FParentDataAggregateFont, false);
}
void TPivotGridCellParamsVx::RefreshDefaultDataFont() { RefreshFont(FDataFont.get(), FParentDataFont, false); }
void TPivotGridCellParamsVx::RefreshDefaultFieldNameFont() {
  RefreshFont(FFieldNameFont.get(), FParentFieldNameFont, false);
}

// ---------------------------------------------------------------------------
// Selection summary

namespace {

// Only these variant types enter the sum. Any other type, null and text included, is skipped
// rather than converted, so such a cell can't count as a zero and distort the minimum or the
// average.
bool IsSummableValue(const Variant& V) {
  switch (VarType(V)) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Walks the selection with both ends included and builds the summary line. Two by two cells
// holding 10, 30, a blank and a header give sum 40, count 2, minimum 10, maximum 30, average 20
// and a cell count of 4: each cell raises CellCount, but only summable value cells reach the rest.
String PivotGridSelectionSummaryTextVx(TCustomPivotGridVx* Grid, const TGridRect& Selection) {
  // Null means that no value has been met yet, which differs from a sum of zero. Parts still null
  // at the end are left out, so a selection of text cells shows just the cell count.
  Variant Sum = Null(), Count = Null(), Min = Null(), Max = Null();
  Integer CellCount = 0;
  for (Integer X = Selection.Left; X <= Selection.Right; ++X)
    for (Integer Y = Selection.Top; Y <= Selection.Bottom; ++Y) {
      ++CellCount;
      TPivotCellVx* Cell = Grid->GetVisPivotGridArray(X, Y);
      // Keys on the axes are numbers too, but no measure: only value cells add.
      const bool ValueCell =
          Cell->CelType == sctDataVx || Cell->CelType == sctHorzAggregateData || Cell->CelType == sctVertAggregateData;
      if (!ValueCell || !Cell->ShowValue || !IsSummableValue(Cell->Value)) continue;
      const Variant& V = Cell->Value;
      // The default of 0 turns the initial null into a starting value, so the first cell needs no
      // special case.
      Sum = Variant(VarToDoubleDef(Sum, 0) + VarToDoubleDef(V, 0));
      Count = Variant(VarToDoubleDef(Count, 0) + 1);
      // The null test lets the first value in whatever its sign. Comparing against a default of 0
      // alone would report a maximum of 0 for -5 and -3 instead of -3.
      if (VarIsNull(Max) || VarToDoubleDef(V, 0) >= VarToDoubleDef(Max, 0)) Max = V;
      if (VarIsNull(Min) || VarToDoubleDef(V, 0) <= VarToDoubleDef(Min, 0)) Min = V;
    }
  TVexorLanguageConsts* T = VexorLanguageConsts();
  std::vector<String> Parts;
  // Skips a null value, otherwise adds "label: number". The formats group thousands and show up to
  // four decimals without trailing zeros, so 1234.5 becomes 1,234.5 where the comma is the
  // thousands separator.
  auto Part = [&Parts](const String& Label, const Variant& Value, const char* Format) {
    if (VarIsNull(Value)) return;
    Parts.push_back(Label + ": " + FormatFloat(Format, VarToDoubleDef(Value, 0)));
  };
  // Decimals show for every part but the count, and a zero or a fraction
  // keeps its leading digit; the average needs only a count, whatever the sum.
  Part(T->GridSelectionInfo_Sum(), Sum, ",0.####");
  Part(T->GridSelectionInfo_Cnt(), Count, ",0");
  Part(T->GridSelectionInfo_Min(), Min, ",0.####");
  Part(T->GridSelectionInfo_Max(), Max, ",0.####");
  if (!VarIsNull(Count) && VarToDoubleDef(Count, 0) > 0)
    Part(T->GridSelectionInfo_Evg(), Variant(VarToDoubleDef(Sum, 0) / VarToDoubleDef(Count, 0)), ",0.####");
  Parts.push_back(T->CellCountVx() + ": " + FloatToStr(CellCount));
  String Text;
  for (std::size_t I = 0; I < Parts.size(); ++I) {
    if (I > 0) Text += "    ";
    Text += Parts[I];
  }
  return Text;
}

// Starts hidden; the owning scroll bar panel shows it in Resize once there is text.
TPivotGridSelectionInfoPanel::TPivotGridSelectionInfoPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
}

// The grid is reached through two owners: this panel's owner is the scroll bar panel, and that
// one's owner is the grid. Creating either with a different owner yields null here, and the
// summary then stays empty.
TCustomPivotGridVx* TPivotGridSelectionInfoPanel::Grid() const {
  TComponent* Panel = Owner();
  return Panel ? dynamic_cast<TCustomPivotGridVx*>(Panel->Owner()) : nullptr;
}

// A single cell has no summary, so its text is cleared. The grid's boundaries are updated only
// when the text really changes, which avoids a new layout on each selection move. FAggrText is set
// before UpdateBoundaries because the width and the visibility of the panel depend on it.
void TPivotGridSelectionInfoPanel::GridSelectionChanged() {
  TCustomPivotGridVx* G = Grid();
  if (!G) return;
  const TGridRect Sel = G->Selection();
  const bool Multi = Sel.Left != Sel.Right || Sel.Top != Sel.Bottom;
  if (!Multi) {
    if (!FAggrText.empty()) {
      FAggrText.clear();
      G->UpdateBoundaries();
    }
    return;
  }
  const String Text = PivotGridSelectionSummaryTextVx(G, Sel);
  if (Text != FAggrText) {
    FAggrText = Text;
    G->UpdateBoundaries();
  }
  Invalidate();
}

// Measures with the font Paint uses, so the two must stay in step. Paint starts the text 2 pixels
// in; the extra 6 therefore leave 4 on the far side, and a text 80 wide takes 86. Without a window
// handle, text or grid the width is 0.
Integer TPivotGridSelectionInfoPanel::InfoWidth() {
  TCustomPivotGridVx* G = Grid();
  if (!HandleAllocated() || FAggrText.empty() || !G) return 0;
  Canvas()->Font()->Assign(G->Font());
  return Canvas()->TextWidth(FAggrText) + 6;
}

void TPivotGridSelectionInfoPanel::Paint() {
  TCustomPivotGridVx* G = Grid();
  if (!G) return;
  TCustomStyleServices* S = StyleServices();
  TCanvas* C = Canvas();
  C->Brush()->SetColor(S->GetSystemColor(G->FixedColor()));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  C->Font()->Assign(G->Font());
  C->Font()->SetColor(S->GetSystemColor(G->Font()->Color()));
  // A clear brush lets the text go over the fill without a background box of its own.
  C->Brush()->SetStyle(bsClear);
  C->TextOut(2, 2, FAggrText);
}

// Reports the background as erased. Paint fills the whole client area anyway, and a separate erase
// would make the panel flicker.
void TPivotGridSelectionInfoPanel::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

TPivotGridScrollBarPanelControl::TPivotGridScrollBarPanelControl(TComponent* AOwner, TScrollBarKind AKind,
                                                                 IGridScrollBarPanelOwnerVx* Owner)
    : TGridScrollBarPanelControlVx(AOwner, AKind, Owner) {
  // Owner and parent are both this control; the summary panel's Grid relies on that owner link.
  FSelInfoPanel = new TPivotGridSelectionInfoPanel(this);
  FSelInfoPanel->SetParent(this);
}

// The text must be renewed first, since Resize takes the summary's width from it.
void TPivotGridScrollBarPanelControl::GridSelectionChanged() {
  FSelInfoPanel->GridSelectionChanged();
  Resize();
}

// Shares the strip between summary and scroll bar. The base layout runs first, and the
// left-to-right branch then takes W off the width the bar has at that point. With a bar 300 wide
// and W of 86, the summary covers 0 to 86 and the bar starts at 86 with width 214. Right to left,
// the summary sits at the right edge instead. Widths are held at 0 or more, so a narrow panel
// doesn't produce a negative one.
void TPivotGridScrollBarPanelControl::Resize() {
  TGridScrollBarPanelControlVx::Resize();
  if (!HandleAllocated() || !FSelInfoPanel) return;
  if (!FSelInfoPanel->HaveData()) {
    FSelInfoPanel->SetVisible(false);
    return;
  }
  const Integer W = FSelInfoPanel->InfoWidth();
  const Integer H = ClientHeight();
  if (UseRightToLeftAlignment()) {
    FSelInfoPanel->SetBounds(ClientWidth() - W, 0, W, H);
    ScrollBar()->SetBounds(0, ScrollBar()->Top(), std::max(ClientWidth() - W, 0), ScrollBar()->Height());
  } else {
    FSelInfoPanel->SetBounds(0, 0, W, H);
    ScrollBar()->SetBounds(W, ScrollBar()->Top(), std::max(ScrollBar()->Width() - W, 0), ScrollBar()->Height());
  }
  FSelInfoPanel->SetVisible(true);
}

// The summary lives in the horizontal bar's panel, so the bar has to be shown while there is a
// summary, even with nothing to scroll. Without a grid or the expected panel, the usual rule
// decides.
bool TPivotGridScrollBarVx::CheckScrollBarMustBeShown() {
  auto* Panel = dynamic_cast<TPivotGridScrollBarPanelControl*>(
      Grid() ? static_cast<TCustomPivotGridVx*>(Grid())->HorzScrollBarPanelControl() : nullptr);
  if (Panel && Panel->SelInfoPanel()->HaveData()) return true;
  return TGridScrollBarVx::CheckScrollBarMustBeShown();
}

// ---------------------------------------------------------------------------
// In-place editor and drag object

TCustomPivotGridVx* TPivotGridInplaceEditVx::Grid() const { return dynamic_cast<TCustomPivotGridVx*>(Owner()); }

// Lets the grid fill a parameter object for the current cell, then takes text and read-only state
// from it. The length limit comes straight from the grid. An editor not owned by a pivot grid
// falls back to the standard behaviour.
void TPivotGridInplaceEditVx::UpdateContents() {
  TCustomPivotGridVx* G = Grid();
  if (!G) {
    TInplaceEdit::UpdateContents();
    return;
  }
  TPivotDataCellEditorParamsVx Params;
  Params.InitFont(Font());
  G->FillDataCellEditorParams(&Params, G->Col(), G->Row());
  SetText(Params.EditValue());
  SetReadOnly(!Params.CanModify());
  SetMaxLength(G->GetEditLimit());
}

// Shows a special cursor when an accepted drop would land on a field list of type sgftFieldsListVx
// that isn't itself the grid. Other targets, and drops not accepted, get the inherited cursor.
TCursor TPivotGridDrabObj::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  if (Accepted) {
    TControl* Target = FindDragTarget(TPoint{X, Y}, false);
    auto* List = dynamic_cast<TCustomPivotGridFieldsVx*>(Target);
    if (List && !dynamic_cast<TCustomPivotGridVx*>(Target) && List->ListType() == sgftFieldsListVx) {
      // An index of 0 means the cursor hasn't been registered yet, so the initialisation is run on
      // first need.
      if (hcrDropToGarbageIndexVx == 0) PivotGridsVxInitialization();
      return static_cast<TCursor>(hcrDropToGarbageIndexVx);
    }
  }
  return TDragControlObjectEx::GetDragCursor(Accepted, X, Y);
}

// ---------------------------------------------------------------------------
// Filter-list entries

TCustomPivotGridVx* TPivotGridFilterPopupListboxItemVx::GetGrid(TCustomListboxVx* Sender) {
  // The list box has to be owned by the grid, for this is the only link from an entry back to it.
  // Otherwise the result is null, and so is the field from GetPivotField.
  return Sender ? dynamic_cast<TCustomPivotGridVx*>(Sender->Owner()) : nullptr;
}

TPivotFieldVx* TPivotGridFilterPopupListboxItemVx::GetPivotField(TCustomListboxVx* Sender) {
  TCustomPivotGridVx* G = GetGrid(Sender);
  return G ? G->InTitleFilterPivotField() : nullptr;
}

bool TPivotGridFilterPopupListboxItemVx::CanFocus(TCustomListboxVx*, Integer) { return false; }

namespace pivotgridsvx {

VX_IMPLEMENT_CLASS(TPopupListboxItemVxData)
VX_IMPLEMENT_CLASS(TPopupListboxItemVxSpec)

namespace {

// The box goes to the right only if the list reads right to left and the canvas isn't mirrored; a
// mirrored canvas already flips left-hand coordinates. With a line from 0 to 200 and a box width
// of 20, the area is 0 to 20, or 180 to 200 on the right. It's clipped to the line if that is
// narrower.
TRect CheckArea(TCustomListboxVx* Sender, const TRect& Line) {
  TRect R = Line;
  if (Sender->UseRightToLeftAlignment() && !Sender->CanvasRightToLeftReflected())
    R.Left = std::max(Line.Left, Line.Right - DefaultCheckBoxWidth);
  else
    R.Right = std::min(Line.Right, Line.Left + DefaultCheckBoxWidth);
  return R;
}

// Takes what CheckArea leaves, less a gap of 2. In the same example the text runs from 22 to 200,
// or from 0 to 178 right to left. Both functions must test the same condition, or text and box
// would overlap.
TRect TextArea(TCustomListboxVx* Sender, const TRect& Line) {
  const TRect Check = CheckArea(Sender, Line);
  TRect R = Line;
  if (Sender->UseRightToLeftAlignment() && !Sender->CanvasRightToLeftReflected())
    R.Right = Check.Left - 2;
  else
    R.Left = Check.Right + 2;
  return R;
}

void DrawCheck(TCustomListboxVx* Sender, const TRect& Line, bool Checked, bool Hot) {
  const TRect R = CheckArea(Sender, Line);
  const Integer Size = std::min(DefaultCheckBoxWidth, Line.Bottom - Line.Top);
  const Integer Top = Line.Top + (Line.Bottom - Line.Top - Size) / 2;
  DrawCheckBoxVx(Sender->Canvas()->Handle(), TRect{R.Left, Top, R.Left + Size, Top + Size},
                 Checked ? cbChecked : cbUnchecked, true, true, false, Hot);
}

// An index of -1 means no press is pending. The repaint happens even without a field.
void ResetDown(TCustomListboxVx* Sender, TPivotFieldVx* Field) {
  if (Field) Field->SetPopupListboxDownIndex(-1);
  Sender->Invalidate();
}

// The tick vector may be shorter than the list, since Execute grows it on demand. An index past
// its end therefore reads as unticked.
bool DataChecked(TPivotFieldVx* Field, Integer Index) {
  if (!Field || Index < 0) return false;
  const std::vector<bool>& Ticks = Field->ListValuesCheckingState();
  return static_cast<std::size_t>(Index) < Ticks.size() && Ticks[static_cast<std::size_t>(Index)];
}

}  // namespace

bool TPopupListboxItemVxData::CloseOnExecute(TCustomListboxVx*, Integer) { return false; }

void TPopupListboxItemVxData::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                       TGridDrawState State) {
  TPivotFieldVx* Field = GetPivotField(Sender);
  // Index counts visible lines, while the ticks are kept by data index; the two can differ, so the
  // tick lookup needs the translated one.
  const Integer DataIndex = Sender->VisibleIndexToDataIndex(Index);
  TCanvas* C = Sender->Canvas();
  C->FillRect(ARect);
  bool Hot = false;
  // While a window of this thread has captured the mouse, as during a press, no box is drawn hot.
  if (!GetCapture()) {
    TPoint P;
    GetCursorPos(&P);
    Hot = DataIndex >= 0 && Sender->ItemAtPos(Sender->ScreenToClient(P), true) == DataIndex;
  }
  DrawCheck(Sender, ARect, DataChecked(Field, DataIndex), Hot);
  TRect T = TextArea(Sender, ARect);
  C->Brush()->SetStyle(bsClear);
  DrawText(C->Handle(), GetDisplayText(Sender, Index), &T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The solid brush is put back because the next entry starts with FillRect on the same canvas.
  C->Brush()->SetStyle(bsSolid);
  (void)State;
}

// Only notes which line was pressed; the tick changes on release. The index is stored in the field
// because this object serves every list.
void TPopupListboxItemVxData::MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton Button,
                                        TShiftState) {
  if (Button != mbLeft) return;
  if (TPivotFieldVx* Field = GetPivotField(Sender)) Field->SetPopupListboxDownIndex(Index);
  Sender->Invalidate();
}

// Leaving the pressed line cancels the click for good: moving back doesn't arm it again, as the
// stored index is already -1.
void TPopupListboxItemVxData::MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TPivotFieldVx* Field = GetPivotField(Sender);
  if (!Field || Field->PopupListboxDownIndex() < 0 || Field->PopupListboxDownIndex() == Index) return;
  ResetDown(Sender, Field);
}

// A click counts only if the left button goes up on the line where it went down. The list stays
// open, so several values can be ticked in a row, and the pending press is cleared whatever the
// outcome.
void TPopupListboxItemVxData::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos,
                                      TMouseButton Button, TShiftState Shift, bool& IsCloseListbox) {
  IsCloseListbox = false;
  TPivotFieldVx* Field = GetPivotField(Sender);
  if (Button == mbLeft && Field && Field->PopupListboxDownIndex() == Index) {
    Execute(Sender, Index, InItemPos, Shift);
    const Integer Under = Sender->ItemAtPos(InItemPos, true);
    if (Under >= 0) Sender->SetItemIndex(Under);
  }
  ResetDown(Sender, Field);
}

// Flips the tick of one value. A vector that is too short is grown first with unticked entries:
// with 3 ticks and data index 5 it becomes 6 long, entries 3 and 4 are false and entry 5 turns
// true. The data isn't filtered here.
void TPopupListboxItemVxData::Execute(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TPivotFieldVx* Field = GetPivotField(Sender);
  const Integer DataIndex = Sender->VisibleIndexToDataIndex(Index);
  if (Field && DataIndex >= 0) {
    std::vector<bool>& Ticks = Field->ListValuesCheckingState();
    if (static_cast<std::size_t>(DataIndex) >= Ticks.size()) Ticks.resize(static_cast<std::size_t>(DataIndex) + 1);
    Ticks[static_cast<std::size_t>(DataIndex)] = !Ticks[static_cast<std::size_t>(DataIndex)];
  }
  Sender->Invalidate();
}

bool TPopupListboxItemVxSpec::CloseOnExecute(TCustomListboxVx*, Integer) { return FType == ptFilterApply; }

void TPopupListboxItemVxSpec::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                       TGridDrawState) {
  TCanvas* C = Sender->Canvas();
  C->FillRect(ARect);
  // A separator is just a line at half height, without box or text.
  if (FType == ptFilterRowLine) {
    const Integer Y = (ARect.Top + ARect.Bottom) / 2;
    C->Pen()->SetColor(StyleServices()->GetSystemColor(static_cast<TColor>(0xC0C0C0)));
    C->MoveTo(ARect.Left, Y);
    C->LineTo(ARect.Right, Y);
    return;
  }
  if (FType == ptFilterSpecSelectAll) DrawCheck(Sender, ARect, false, false);
  // Text keeps clear of the box column even where no box is drawn, so all captions line up with
  // those of the values.
  TRect T = TextArea(Sender, ARect);
  C->Brush()->SetStyle(bsClear);
  DrawText(C->Handle(), GetDisplayText(Sender, Index), &T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  C->Brush()->SetStyle(bsSolid);
}

void TPopupListboxItemVxSpec::MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton Button,
                                        TShiftState) {
  if (FType == ptFilterRowLine || Button != mbLeft) return;
  if (TPivotFieldVx* Field = GetPivotField(Sender)) Field->SetPopupListboxDownIndex(Index);
  Sender->Invalidate();
}

void TPopupListboxItemVxSpec::MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TPivotFieldVx* Field = GetPivotField(Sender);
  if (!Field || Field->PopupListboxDownIndex() < 0 || Field->PopupListboxDownIndex() == Index) return;
  ResetDown(Sender, Field);
}

void TPopupListboxItemVxSpec::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos,
                                      TMouseButton Button, TShiftState Shift, bool& IsCloseListbox) {
  IsCloseListbox = false;
  TPivotFieldVx* Field = GetPivotField(Sender);
  if (FType == ptFilterRowLine || Button != mbLeft || !Field) {
    ResetDown(Sender, Field);
    return;
  }
  if (FType == ptFilterSpecSelectAll) {
    std::vector<bool>& Ticks = Field->ListValuesCheckingState();
    // Ticks all unless all are ticked already: true, false, true becomes all true, and the next
    // click makes it all false. An empty vector stays empty, since only entries already present
    // are filled.
    const bool All = !Ticks.empty() && std::all_of(Ticks.begin(), Ticks.end(), [](bool B) { return B; });
    std::fill(Ticks.begin(), Ticks.end(), !All);
  } else if (Field->PopupListboxDownIndex() == Index) {
    Execute(Sender, Index, InItemPos, Shift);
    const Integer Under = Sender->ItemAtPos(InItemPos, true);
    if (Under >= 0) Sender->SetItemIndex(Under);
    // Overrides the false set at the top, so the list closes once the entry has run.
    IsCloseListbox = true;
  }
  ResetDown(Sender, Field);
}

// Passes the collected ticks on for use by having the data source set its filter. Entries of other
// types do nothing here, and without a field or data source nothing happens either.
void TPopupListboxItemVxSpec::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  if (FType != ptFilterApply) return;
  TPivotFieldVx* Field = GetPivotField(Sender);
  if (Field && Field->PivotDataSource()) Field->PivotDataSource()->SetDataFilter();
}

namespace {
// One instance per kind serves all filter lists, so these objects must not hold anything that
// belongs to one list. The array is indexed by the entry type's numeric value; a new type needs a
// larger array.
std::unique_ptr<TPopupListboxItemVxData> GDataItem;
std::unique_ptr<TPopupListboxItemVxSpec> GSpecItems[3];
}  // namespace

// Created on first request and kept for later ones. The caller gets a borrowed pointer and must
// not delete it.
TPopupListboxItemVxData* PivotFilterDataItemVx() {
  if (!GDataItem) GDataItem = std::make_unique<TPopupListboxItemVxData>();
  return GDataItem.get();
}

TPopupListboxItemVxSpec* PivotFilterSpecItemVx(TPopupListboxItemVxSpecType AType) {
  auto& Item = GSpecItems[static_cast<std::size_t>(AType)];
  if (!Item) Item = std::make_unique<TPopupListboxItemVxSpec>(AType);
  return Item.get();
}

}  // namespace pivotgridsvx

}  // namespace vx

VX_PUBLISHED(vx::TPivotGridCellParamsVx) {
  using namespace vx;
  using C = TPivotGridCellParamsVx;
  // A font is stored only while its parent flag is off; a font that follows the grid is copied
  // from there and needs no saved value.
  Prop("AxisAggregateFont", &C::AxisAggregateFont, &C::SetAxisAggregateFont).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentAxisAggregateFont();
  });
  Prop("AxisColor", &C::AxisColor, &C::SetAxisColor).Type(TypeInfoTColor()).NoDefault();
  Prop("AxisFont", &C::AxisFont, &C::SetAxisFont).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentAxisFont();
  });
  Prop("DataAggregateColor", &C::DataAggregateColor, &C::SetDataAggregateColor).Type(TypeInfoTColor()).NoDefault();
  Prop("DataAggregateFont", &C::DataAggregateFont, &C::SetDataAggregateFont).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentDataAggregateFont();
  });
  Prop("DataColor", &C::DataColor, &C::SetDataColor).Type(TypeInfoTColor()).NoDefault();
  Prop("DataFont", &C::DataFont, &C::SetDataFont).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentDataFont();
  });
  Prop("FieldNameColor", &C::FieldNameColor, &C::SetFieldNameColor).Type(TypeInfoTColor()).NoDefault();
  Prop("FieldNameFont", &C::FieldNameFont, &C::SetFieldNameFont).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentFieldNameFont();
  });
  // The parent flags come after the fonts, the same order as in Assign: setting a font clears its
  // flag, so a flag applied earlier would be lost. They have no default, so their value is written
  // whether true or false.
  Prop("ParentAxisAggregateFont", &C::ParentAxisAggregateFont, &C::SetParentAxisAggregateFont).NoDefault();
  Prop("ParentAxisFont", &C::ParentAxisFont, &C::SetParentAxisFont).NoDefault();
  Prop("ParentDataAggregateFont", &C::ParentDataAggregateFont, &C::SetParentDataAggregateFont).NoDefault();
  Prop("ParentDataFont", &C::ParentDataFont, &C::SetParentDataFont).NoDefault();
  Prop("ParentFieldNameFont", &C::ParentFieldNameFont, &C::SetParentFieldNameFont).NoDefault();
}
