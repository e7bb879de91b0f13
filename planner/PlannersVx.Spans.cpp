// Span items of the planner views: the span item classes, reading the
// period into span items, the two orders, the in-cell geometry every view
// shares and the painting of a box.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ImgList.h"

namespace vx {

// Turns plan items into boxes on the grid and paints them. Reading wraps a plan item in a span
// item, grouping sorts the spans and gives them positions resource by resource, and the in-cell
// geometry cuts a box's share out of its cell rectangle. Painting clips to the data area and draws
// a box in a fixed order: background, frame with marks, then text in what the marks left free. The
// boxes share one argument object, refilled before the control's draw event sees it.
VX_IMPLEMENT_CLASS(TTimeSpanDisplayItemVx)
VX_IMPLEMENT_CLASS(TDummyTimeSpanDisplayItemVx)

// ---------------------------------------------------------------------------
// Span items

TTimeSpanDisplayItemVx::TTimeSpanDisplayItemVx(TCustomPlannerViewVx* View, TPlannerDataItemVx* PlanItem)
    : TInGridControlVx(View), FPlanItem(PlanItem) {}

// Takes over the pointer to the plan item, not a copy of the item. A source that is no span item
// gets no further than the inherited part.
void TTimeSpanDisplayItemVx::Assign(TPersistent* Source) {
  TInGridControlVx::Assign(Source);
  auto* Span = dynamic_cast<TTimeSpanDisplayItemVx*>(Source);
  if (!Span) return;
  FPlanItem = Span->FPlanItem;
  FStartGridRollPos = Span->FStartGridRollPos;
  FStopGridRolPosl = Span->FStopGridRolPosl;
  FInCellCols = Span->FInCellCols;
  FInCellFromCol = Span->FInCellFromCol;
  FInCellToCol = Span->FInCellToCol;
  FGridColNum = Span->FGridColNum;
}

// The dialog opens only for a view that sits in a control whose time span parameters allow it.
void TTimeSpanDisplayItemVx::DblClick() {
  TPlannerControlVx* Control = FGrid ? FGrid->PlannerControl() : nullptr;
  if (Control && Control->TimeSpanParams()->DblClickOpenEventEditor()) Control->ShowModifyPlanItemDialog(FPlanItem);
}

// The source is checked before the inherited call, so anything but a span item leaves this object
// untouched. The times are read from the plan item afterwards, because the inherited call is what
// sets FPlanItem.
void TDummyTimeSpanDisplayItemVx::Assign(TPersistent* Source) {
  auto* Span = dynamic_cast<TTimeSpanDisplayItemVx*>(Source);
  if (!Span) return;
  TTimeSpanDisplayItemVx::Assign(Source);
  if (FPlanItem) {
    SetStartTime(FPlanItem->StartTime());
    SetEndTime(FPlanItem->EndTime());
  }
}

// ---------------------------------------------------------------------------
// Reading the period

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::GetSpanItems(Integer Index) const {
  // The unchecked cast relies on AddSpanItem, which puts nothing but time span items into the
  // list.
  return static_cast<TTimeSpanDisplayItemVx*>(FSpanItems.Items(Index));
}

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::AddSpanItem(TPlannerDataItemVx* PlanItem) {
  auto* Span = new TTimeSpanDisplayItemVx(this, PlanItem);
  FSpanItems.Add(Span);
  return Span;
}

// The defaults are set before InitSpanItem runs, so whatever a view sets there has the last word.
void TCustomPlannerViewVx::ReadPlanItem(TPlannerDataItemVx* PlanItem) {
  TTimeSpanDisplayItemVx* Span = AddSpanItem(PlanItem);
  Span->SetHorzLocating(brrlGridRolAreaVx);
  Span->SetVertLocating(brrlGridRolAreaVx);
  Span->SetAllowedInteractiveChanges(TSpanInteractiveChanges());
  InitSpanItem(Span);
}

// A linear search; null means that the plan item has no box in the view now, which
// UpdateSelectedPlanItem takes as the sign to drop the selection.
TTimeSpanDisplayItemVx* TCustomPlannerViewVx::SpanItemByPlanItem(TPlannerDataItemVx* PlanItem) {
  for (Integer I = 0; I < SpanItemsCount(); ++I)
    if (GetSpanItems(I)->PlanItem() == PlanItem) return GetSpanItems(I);
  return nullptr;
}

// Sorting comes first, so that the groups are filled in sorted order. FResourcesView must be up to
// date by now: its extra entry with a null resource is what gives items without resource their
// group. With no resources at all, one call with null covers everything.
void TCustomPlannerViewVx::GroupSpanItems() {
  SortPlanItems();
  if (ResourcesCount() > 0)
    for (const TPlannerResourceViewVx& View : FResourcesView) SetGroupPosesSpanItems(View.Resource);
  else
    SetGroupPosesSpanItems(nullptr);
}

// ---------------------------------------------------------------------------
// Geometry and order

void TCustomPlannerViewVx::CalcRectForInCellCols(TTimeSpanDisplayItemVx* Span, TRect& Rect) {
  // Without columns the box keeps the whole cell, and the division below is never by zero.
  if (Span->InCellCols() <= 0) return;
  // A cell from 10 to 130 with three columns has a step of 40, so a box in column 1 alone runs
  // from 50 to 91. The extra pixel lets it share its border line with the box in column 2, which
  // starts at 90. The remainder of the division stays unused at the right.
  const Integer Step = Rect.Width() / Span->InCellCols();
  // Kept aside because Rect.Left is overwritten before the right edge is worked out from it.
  const Integer Left = Rect.Left;
  Rect.Left = Left + Step * Span->InCellFromCol();
  Rect.Right = Left + Step * (Span->InCellToCol() + 1) + 1;
}

// The same division for rows: a height of 60 with two rows gives a step of 30, and a box in row 0
// reaches from the top to 31 pixels below it.
void TCustomPlannerViewVx::CalcRectForInCellRows(TTimeSpanDisplayItemVx* Span, TRect& Rect) {
  if (Span->InCellRows() <= 0) return;
  const Integer Step = Rect.Height() / Span->InCellRows();
  const Integer Top = Rect.Top;
  Rect.Top = Top + Step * Span->InCellFromRow();
  Rect.Bottom = Top + Step * (Span->InCellToRow() + 1) + 1;
}

namespace {

// Needs only the < operator; values of which neither is less count as equal and give 0.
template <typename T>
Integer CompareValuesOf(T A, T B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

}  // namespace

// Earlier start first; with equal starts the shorter item comes first, since its end is earlier.
Integer TCustomPlannerViewVx::CompareSpanItemFuncByPlan(const TTimeSpanDisplayItemVx* A,
                                                        const TTimeSpanDisplayItemVx* B) {
  if (Integer R = CompareValuesOf(A->PlanItem()->StartTime(), B->PlanItem()->StartTime())) return R;
  return CompareValuesOf(A->PlanItem()->EndTime(), B->PlanItem()->EndTime());
}

// Compares whole days before times, so that boxes reaching over more days come first within their
// starting day.
Integer TCustomPlannerViewVx::CompareSpanItemFuncBySpan(const TTimeSpanDisplayItemVx* A,
                                                        const TTimeSpanDisplayItemVx* B) {
  if (Integer R = CompareValuesOf(DateOf(A->StartTime()), DateOf(B->StartTime()))) return R;
  // A and B are swapped here on purpose: the later end day goes first. Of two items starting on
  // the same day, one from 14:00 that ends two days later precedes one from 9:00 to 10:00.
  if (Integer R = CompareValuesOf(DateOf(B->EndTime()), DateOf(A->EndTime()))) return R;
  return CompareSpanItemFuncByPlan(A, B);
}

// From the fixed boundary to the contra start on both axes, which leaves out the fixed cells and
// the contra part.
TRect TCustomPlannerViewVx::GetDataAreaRect() const {
  return TRect(HorzAxis()->FixedBoundary(), VertAxis()->FixedBoundary(), HorzAxis()->ContraStart(),
               VertAxis()->ContraStart());
}

// Adds the scroll offset of the axes: a client X of 120 with the grid scrolled by 300 gives 420.
TPoint TCustomPlannerViewVx::ClientToGridRolPos(const TPoint& P) const {
  return TPoint(P.X + static_cast<Integer>(HorzAxis()->RolStartVisPos()),
                P.Y + static_cast<Integer>(VertAxis()->RolStartVisPos()));
}

// Cells in front of the data area come out negative: with one leading column, grid column 0
// becomes -1 and column 1 becomes 0.
TGridCoord TCustomPlannerViewVx::GridCoordToDataCoord(const TGridCoord& Cell) const {
  TGridCoord Result;
  Result.X = Cell.X - FDataColsOffset;
  Result.Y = Cell.Y - FDataRowsOffset;
  return Result;
}

// ---------------------------------------------------------------------------
// Painting

void TCustomPlannerViewVx::PaintSpanItems() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  const bool RTL = UseRightToLeftAlignment();
  TRect Data = GetDataAreaRect();
  if (RTL) Data = RightToLeftReflectRect(Client, Data);
  // The boxes leave the canvas as the cells expect it.
  const TColor BrushColor = C->Brush()->Color();
  const TBrushStyle BrushStyle = C->Brush()->Style();
  // The clip keeps boxes that are scrolled half out of view from painting over the fixed cells.
  HRGN Saved = SelectClipRectangleVx(C, Data);
  // A guard rather than plain code at the end, so that the clip and the brush come back even if a
  // draw handler raises.
  TScopeGuard Restore([&] {
    RestoreClipRectangleVx(C, Saved);
    C->Brush()->SetColor(BrushColor);
    C->Brush()->SetStyle(BrushStyle);
  });
  for (Integer I = 0; I < SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = GetSpanItems(I);
    TRect R;
    Span->GetInGridDrawRect(R);
    // Mirrored before drawing, so the drawing methods and the draw event get the rectangle as it
    // lies on the screen.
    if (RTL) R = RightToLeftReflectRect(Client, R);
    if (!IsRectEmptyVx(R) && RectsIntersected(R, Client)) DrawSpanItem(Span, R);
  }
}

void TCustomPlannerViewVx::DrawSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& Rect) {
  TPlannerControlVx* Control = PlannerControl();
  if (!Control) return;
  TPlannerDataItemVx* Item = Span->PlanItem();
  const bool Moving = FPlannerState == psSpanMovingVx || FPlannerState == psSpanTestMovingVx;
  // While an item is dragged its stand-in is the selected box, and the
  // item's own box is not read at all.
  const bool IsStandIn = FDummyPlanItemFor && Item == FDummyPlanItem.get();
  const bool Selected = IsStandIn || (!Moving && Item == FSelectedPlanItem);
  TDrawSpanItemDrawStateVx State;
  if (Selected) State.Include(sidsSelectedVx);
  if (Focused()) State.Include(sidsFocusedVx);
  // One object serves box after box, so state, text, alignment and the three colours are set anew
  // here; otherwise the values of the box before would show.
  TDrawSpanItemArgsVx* Args = FDrawSpanItemArgs.get();
  Args->SetDrawState(State);
  Args->SetText(Item->Title());
  Args->SetAlignment(Span->Alignment());
  // clDefault means that the item has no colour of its own, and the three colours come from the
  // control's parameters. Otherwise they are derived from the item.
  if (Item->FillColor() == clDefault) {
    TPlannerControlTimeSpanParamsVx* Params = Control->TimeSpanParams();
    Args->SetFillColor(Params->GetActualColor());
    Args->SetAltFillColor(Params->GetActualAltColor());
    Args->SetFrameColor(Params->GetActualBorderColor());
  } else {
    Args->SetFillColor(Item->FillColor());
    Args->SetAltFillColor(ChangeRelativeColorLuminance(Item->FillColor(), 20));
    Args->SetFrameColor(Item->GetFrameColor());
  }
  bool Processed = false;
  // The handler gets the arguments filled in. What it changes in them reaches the default drawing,
  // unless it sets Processed and so replaces that drawing.
  if (Control->OnDrawSpanItem()) Control->OnDrawSpanItem()(Control, this, Span, Rect, Args, Processed);
  if (!Processed) DefaultDrawSpanItem(Span, Rect, Args);
}

void TCustomPlannerViewVx::DefaultDrawSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& Rect,
                                               TDrawSpanItemArgsVx* DrawArgs) {
  DrawSpanItemBackgroud(Span, Rect, DrawArgs);
  // The background needs the full box, while the surround step shrinks its rectangle; hence the
  // copy, which the content step then gets already reduced.
  TRect R = Rect;
  DrawSpanItemSurround(Span, R, DrawArgs);
  DrawSpanItemContent(Span, R, DrawArgs);
}

void TCustomPlannerViewVx::DrawSpanItemBackgroud(TTimeSpanDisplayItemVx*, const TRect& Rect,
                                                 TDrawSpanItemArgsVx* DrawArgs) {
  TCanvas* C = Canvas();
  // The font set here is also the one by which the later steps measure and write their texts, so
  // the background step has to come first.
  if (TPlannerControlVx* Control = PlannerControl()) C->Font()->Assign(Control->TimeSpanParams()->Font());
  FillGradientVx(C, Rect, DrawArgs->FillColor(), DrawArgs->AltFillColor());
}

namespace {

// A picture of the planner's image list centred in Square.
void DrawMarkImage(TCanvas* C, Integer Index, const TRect& Square) {
  TPlannerDataMod* Module = PlannerDataMod();
  TCustomImageList* Images = Module ? Module->PlannerImList() : nullptr;
  // With no module, no list, or a list too short for the index, the mark is simply left out; the
  // list stays empty when the picture strip was not loaded.
  if (!Images || Index >= Images->Count()) return;
  Images->Draw(C, Square.Left + (Square.Width() - Images->Width()) / 2,
               Square.Top + (Square.Height() - Images->Height()) / 2, Index);
}

// The "From: 05 Mar" or "To: 07 Mar" of a horizontal mark at the left or
// the right side of R; R loses the mark and its text.
void DrawHorzMark(TCanvas* C, TRect& R, bool AtLeft, Integer Image, const String& Text) {
  if (AtLeft) {
    DrawMarkImage(C, Image, TRect(R.Left, R.Top, R.Left + SpanMarkSquareVx, R.Bottom));
    R.Left += SpanMarkIndentVx;
    WriteTextVx(C, R, false, 4, 3, Text, taLeftJustify, tlTop, true, true, 0, 0, false, false);
    R.Left += C->TextWidth(Text) + SpanMarkTextGapVx + SpanMarkIndentVx;
  } else {
    DrawMarkImage(C, Image, TRect(R.Right - SpanMarkSquareVx, R.Top, R.Right, R.Bottom));
    R.Right -= SpanMarkIndentVx;
    WriteTextVx(C, R, false, 4, 3, Text, taRightJustify, tlTop, true, true, 0, 0, false, false);
    R.Right -= C->TextWidth(Text) + SpanMarkTextGapVx + SpanMarkIndentVx;
  }
}

}  // namespace

// Draws the frame and the marks for an item that goes on outside the view, and takes the room they
// need off Rect for the text that follows.
void TCustomPlannerViewVx::DrawSpanItemSurround(TTimeSpanDisplayItemVx* Span, TRect& Rect,
                                                TDrawSpanItemArgsVx* DrawArgs) {
  TCanvas* C = Canvas();
  TPlannerDataItemVx* Item = Span->PlanItem();
  // Measured before frame and marks narrow Rect, so both marks decide about their texts by the
  // same width.
  const Integer BoxWidth = Rect.Width();
  C->Brush()->SetStyle(bsSolid);
  if (DrawArgs->DrawState().Contains(sidsSelectedVx)) {
    TColor Frame;
    if (DrawArgs->DrawState().Contains(sidsFocusedVx))
      Frame = ApproximateColor(clHighlight, Font()->Color(), 127);
    else
      Frame = Item->FillColor() == clDefault ? DrawArgs->FrameColor() : Item->GetFrameColor();
    C->Brush()->SetColor(Frame);
    C->FrameRect(Rect);
    // A selected box has a frame two pixels wide: the second one is drawn one pixel further in,
    // and Rect stays at that inner frame.
    Rect = ChangeRect(Rect, 1, 1, -1, -1);
    C->FrameRect(Rect);
  } else {
    C->Brush()->SetColor(DrawArgs->FrameColor());
    C->FrameRect(Rect);
  }
  C->Brush()->SetStyle(bsClear);

  // The dates go with the marks only where both would fit.
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const String Sample = L->PlannerPeriodFromVx() + ": DD MMM " + L->PlannerPeriodToVx() + ": DD MMM";
  // The sample holds both texts, even if only one mark is drawn. If it measures 150 pixels, the
  // box must be wider than 180 for dates to appear.
  const bool WithTexts = BoxWidth > Round(C->TextWidth(Sample) * 1.2);
  const bool RTL = UseRightToLeftAlignment();
  const bool Vertical = Span->TimeOrientation() == toVerticalVx;
  if (Span->DrawBackOutInfo()) {
    if (Vertical) {
      DrawMarkImage(C, miEarlierVertVx, TRect(Rect.Left, Rect.Top, Rect.Left + SpanMarkSquareVx, Rect.Top + SpanMarkSquareVx));
      Rect.Top += SpanMarkIndentVx;
    } else {
      const String Text =
          WithTexts ? L->PlannerPeriodFromVx() + ": " + FormatDateTime("DD MMM", Item->StartTime()) : String();
      // Right to left, time runs from the right: the start mark moves to the right side and takes
      // the picture that otherwise stands for later.
      DrawHorzMark(C, Rect, !RTL, RTL ? miLaterHorzVx : miEarlierHorzVx, Text);
    }
  }
  // Works on the Rect the first mark has already narrowed, so an item open at both ends shows its
  // marks side by side without overlap.
  if (Span->DrawForwardOutInfo()) {
    if (Vertical) {
      DrawMarkImage(C, miLaterVertVx, TRect(Rect.Left, Rect.Bottom - SpanMarkSquareVx, Rect.Left + SpanMarkSquareVx, Rect.Bottom));
      Rect.Bottom -= SpanMarkIndentVx;
    } else {
      const String Text =
          WithTexts ? L->PlannerPeriodToVx() + ": " + FormatDateTime("DD MMM", Item->EndTime()) : String();
      DrawHorzMark(C, Rect, RTL, RTL ? miEarlierHorzVx : miLaterHorzVx, Text);
    }
  }
}

void TCustomPlannerViewVx::DrawSpanItemContent(TTimeSpanDisplayItemVx*, const TRect& Rect,
                                               TDrawSpanItemArgsVx* DrawArgs) {
  TCanvas* C = Canvas();
  // How much the text is too tall for the box less two pixels. A text of 20 in a box of 18 gives 4
  // and so an offset of 2; a text that fits gives a negative value and the least offset, 1; from 6
  // on the offset stays at 3.
  const Integer V = GetFontTextHeight(C, C->Font(), true) - (Rect.Height() - 2);
  const Integer DY = V >= 6 ? 3 : std::max<Integer>(V / 2, 1);
  const bool RTL = UseRightToLeftAlignment();
  TAlignment Alignment = DrawArgs->Alignment();
  // Left and right change places when reading right to left; centred text stays as it is.
  if (RTL && Alignment == taLeftJustify)
    Alignment = taRightJustify;
  else if (RTL && Alignment == taRightJustify)
    Alignment = taLeftJustify;
  WriteTextVx(C, Rect, false, 4, DY, DrawArgs->Text(), Alignment, tlTop, true, true, 0, 0, RTL, true);
}

}  // namespace vx
