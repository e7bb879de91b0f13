// The two windows that follow a dragged column title: the title drag
// window with its copy of the title cell, and the move point under it that
// marks where the column goes in.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Timers.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Floats a copy of a dragged column title with a marker hanging below it, and can fly the copy in
// from its cell and out to a target. The show methods store the title object and marker place,
// SetBounds moves both windows during the drag, and HideAnimated ends it. Moves through that
// SetBounds finish in UpdateMovePointPos, which keeps the marker at the window's bottom edge and
// visible only along with it. Painting reads the title's column and grid at that moment rather
// than a stored picture.
VX_IMPLEMENT_CLASS(TDBGridMovePointVx)
VX_IMPLEMENT_CLASS(TDBGridTitleDragWin)

namespace {
// The longest wait for the clock between two pictures of a fly-in or fly-out.
constexpr DWORD DragWinFrameWaitMs = 10;

// The two corners travel separately, so the size changes along with the position.
TRect ApproximateRect(const TRect& From, const TRect& To, Double X) {
  const TPoint TL = ApproximatePoint(TPoint(From.Left, From.Top), TPoint(To.Left, To.Top), X);
  const TPoint BR = ApproximatePoint(TPoint(From.Right, From.Bottom), TPoint(To.Right, To.Bottom), X);
  return TRect(TL.X, TL.Y, BR.X, BR.Y);
}

// The clamp keeps the cast within a byte should X leave 0 to 1. Halfway gives 127, the fraction
// being cut off.
Byte FadeInAlpha(Double X) { return static_cast<Byte>(std::clamp(static_cast<Integer>(X * 255), 0, 255)); }
Byte FadeOutAlpha(Double X) { return static_cast<Byte>(std::clamp(static_cast<Integer>((1 - X) * 255), 0, 255)); }
}  // namespace

// ---------------------------------------------------------------------------
// The move point

TDBGridMovePointVx::TDBGridMovePointVx(TComponent* AOwner) : TGridMoveLineVx(AOwner) {
  SetAlphaBlendValue(255);
  // Only the drawn pixels show; the arrow casts no shadow anywhere.
  SetTransparentColorValue(clWhite);
  SetTransparentColor(true);
  SetDropShadow(false);
}

void TDBGridMovePointVx::Paint() {
  TCanvas* C = Canvas();
  // Must be the same colour as the transparent one set in the constructor, or the whole rectangle
  // would show.
  C->Brush()->SetColor(clWhite);
  C->FillRect(ClientRect());
  C->Pen()->SetColor(FForePaintColor);
  // Two-point segments leave their end points out, as line drawing does.
  const auto Seg = [C](Integer X1, Integer Y1, Integer X2, Integer Y2) {
    C->Polyline({TPoint(X1, Y1), TPoint(X2, Y2)});
  };
  // Draws a downward arrow head in rows of 7, 5, 3 and 1 pixels, since the end points are left
  // out. The tip falls at x = 3, where the stem below continues from y = 4.
  for (Integer I = 0; I < 4; ++I) Seg(I, I, 7 - I, I);
  Seg(3, 4, 3, ClientHeight());
}

// ---------------------------------------------------------------------------
// The title drag window

TDBGridTitleDragWin::TDBGridTitleDragWin(TComponent* AOwner) : TGridDragFormVx(AOwner) {
  FMovePoint = new TDBGridMovePointVx(this);
  FMovePoint->SetBounds(7, 4, FMovePoint->Width(), FMovePoint->Height());
  SetAlphaBlendValue(255);
  SetTransparentColorValue(clNone);
  SetDoubleBuffered(!DBGridVxDebugDraw());
  SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
  SetColor(clWindow);
  // The display backend draws the shadow; the headless one ignores it.
  SetDropShadow(true);
}

// Gives null when nothing is set or the object is not a title; callers handle that. The pointer is
// not owned and stays set after hiding, so the object has to outlive the window's use of it.
TColumnTitleVx* TDBGridTitleDragWin::DrawTitle() const { return dynamic_cast<TColumnTitleVx*>(FDrawObject); }

void TDBGridTitleDragWin::StartShow(TObject* ADrawObject, const TPoint& Pos, Integer AWidth, Integer AHeight,
                                    Integer AMovePointPos, Integer AMoveSize) {
  // Stored before the window is shown, because CMShowingChanged reads the marker place and the
  // title.
  FMovePointPos = AMovePointPos;
  FMovePointSize = AMoveSize;
  FDrawObject = ADrawObject;
  TGridDragFormVx::StartShow(Pos, AWidth, AHeight);
  UpdateMovePointPos();
}

// Progress follows elapsed time, not a count of steps, so slow painting gives fewer pictures
// rather than a longer flight. X stays below 1, so the caller has to set the final state itself. A
// Duration of 0 skips the loop, and with it the division.
void TDBGridTitleDragWin::Animate(const TRect& From, const TRect& To, Cardinal Duration, Byte (*Alpha)(Double)) {
  FAnimationFrameCount = 0;
  const Cardinal T0 = GetTickCountVx();
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from 0xFFFFFFF0
  // to 0x10 is 32 ms.
  for (Cardinal Now = T0; Now - T0 < Duration;) {
    const Double X = static_cast<Double>(Now - T0) / Duration;
    const TRect R = ApproximateRect(From, To, X);
    SetBounds(R.Left, R.Top, R.Width(), R.Height(), FMovePointPos, FMovePointSize);
    SetAlphaBlendValue(Alpha(X));
    ++FAnimationFrameCount;
    // Paints at once instead of waiting for a later paint message, so the picture is there before
    // the wait.
    if (HandleAllocated()) Repaint();
    WaitForClock(DragWinFrameWaitMs);
    const Cardinal Later = GetTickCountVx();
    // A clock that stood still over a wait (the headless one, unless a test
    // moves it) would never end the flight: the final picture comes now.
    if (Later == Now) break;
    Now = Later;
  }
}

void TDBGridTitleDragWin::StartShowAnimated(TObject* ADrawObject, const TRect& SourceBounds, const TPoint& Pos,
                                            Integer AWidth, Integer AHeight, Integer AMovePointPos,
                                            Integer AMoveSize) {
  FMovePointPos = AMovePointPos;
  FMovePointSize = AMoveSize;
  FDrawObject = ADrawObject;
  TColumnTitleVx* Title = DrawTitle();
  TCustomDBGridVx* Grid = Title && Title->Column() ? Title->Column()->Grid() : nullptr;
  TDBGridVxStyle* St = Grid ? Grid->Style() : nullptr;
  // Stays 0 without a title, grid or style, and the window then appears in place without a flight.
  const Cardinal T = St ? St->TitleStartColumnMovingAnimationTime() : 0;
  const TRect Final(Pos.X, Pos.Y, Pos.X + AWidth, Pos.Y + AHeight);
  if (T > 0) {
    // Made invisible before showing, or the window would flash at full strength over the source
    // cell.
    SetAlphaBlendValue(0);
    TGridDragFormVx::StartShow(TPoint(SourceBounds.Left, SourceBounds.Top), SourceBounds.Width(),
                               SourceBounds.Height());
    UpdateMovePointPos();
    if (HandleAllocated()) Repaint();
    Animate(SourceBounds, Final, T, FadeInAlpha);
  } else {
    // Clears the count of an earlier flight, as Animate does not run here.
    FAnimationFrameCount = 0;
    TGridDragFormVx::StartShow(Pos, AWidth, AHeight);
  }
  // Needed after a flight too, as its last picture falls short of the final place and full
  // opacity.
  SetBounds(Final.Left, Final.Top, AWidth, AHeight, FMovePointPos, FMovePointSize);
  SetAlphaBlendValue(255);
  UpdateMovePointPos();
  if (HandleAllocated()) Repaint();
}

void TDBGridTitleDragWin::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight,
                                    Integer AMovePointPos, Integer AMoveSize) {
  // Read before the base call changes them, so that the move can be detected below.
  const Integer OldLeft = Left(), OldTop = Top();
  FMovePointPos = AMovePointPos;
  FMovePointSize = AMoveSize;
  TGridDragFormVx::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateMovePointPos();
  if (OldLeft != Left() || OldTop != Top()) Invalidate();
}

void TDBGridTitleDragWin::HideAnimated(const TRect& TargetBounds) {
  TColumnTitleVx* Title = DrawTitle();
  TCustomDBGridVx* Grid = Title && Title->Column() ? Title->Column()->Grid() : nullptr;
  TDBGridVxStyle* St = Grid ? Grid->Style() : nullptr;
  const Cardinal T = St ? St->TitleFinishColumnMovingAnimationTime() : 0;
  FAnimationFrameCount = 0;
  // A window that is already hidden is not flown out.
  if (T > 0 && Visible()) Animate(BoundsRect(), TargetBounds, T, FadeOutAlpha);
  Hide();
  // StartShow does not set the opacity, so it is restored here for the next drag. Doing this after
  // Hide avoids a flash at the target.
  SetAlphaBlendValue(255);
}

void TDBGridTitleDragWin::CMShowingChanged(TMessage& Message) {
  TGridDragFormVx::CMShowingChanged(Message);
  UpdateMovePointPos();
  FMovePoint->SetForePaintColor(cl3DDkShadow);
  // Without a title the marker keeps its previous back colour.
  if (TColumnTitleVx* Title = DrawTitle()) FMovePoint->SetBackPaintColor(Title->Color());
  FMovePoint->SetLineColor(cl3DDkShadow);
}

void TDBGridTitleDragWin::UpdateMovePointPos() {
  if (!FMovePoint) return;
  // The shift by 3 puts the arrow's tip and stem at FMovePointPos. The extra 5 makes room for the
  // four arrow rows and a bit of stem: a size of 20 gives a height of 25.
  FMovePoint->SetBounds(FMovePointPos - 3, Top() + Height(), FMovePoint->Width(), FMovePointSize + 5);
  const bool Show = Visible() && Showing();
  // When the visibility is already right, a shown marker is just repainted; Show and Hide are kept
  // for real changes.
  if (Show == FMovePoint->Visible()) {
    if (Show) FMovePoint->Invalidate();
    return;
  }
  if (Show)
    FMovePoint->Show();
  else
    FMovePoint->Hide();
}

void TDBGridTitleDragWin::ChangeCanvasOrientation(bool RightToLeft) {
  ChangeCanvasDrawOrientation(Canvas(), RightToLeft, ClientWidth(), ClientHeight());
}

void TDBGridTitleDragWin::Paint() {
  TColumnTitleVx* Title = DrawTitle();
  TColumnVx* Column = Title ? Title->Column() : nullptr;
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  TCanvas* C = Canvas();
  // With no title, column or grid to draw from, the window is a plain filled rectangle.
  if (!Grid) {
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    return;
  }
  const bool RTL = Grid->UseRightToLeftAlignment();
  TRect R = ClientRect();
  if (RTL) std::swap(R.Left, R.Right);
  C->Brush()->SetColor(Grid->GridLineColors()->DarkColor());
  // Left and Right may have been swapped above, so they are put back in order for the frame.
  C->FrameRect(TRect(std::min(R.Left, R.Right), R.Top, std::max(R.Left, R.Right), R.Bottom));

  TDBGridDrawTitleCellParamsVx Params;
  Params.InitParams(Column, nullptr);
  Params.SetWordWrap(Grid->IsUseMultiTitle() || Grid->GetTitleHeight() > 0 || Grid->GetTitleLines() > 0);
  Params.SetOrientation(tohHorizontal);
  Params.SetDraw3DBorder(Grid->OptionsVx().Contains(dghFixed3D));
  const bool Themed =
      StyleServices()->Enabled() && Grid->TitleParams()->GetActualFillStyle() == cfstThemedVx;
  Params.SetDrawByThemes(Themed);
  TDBGridVxStyle* St = Grid->Style();
  Params.SetDrawByThemesOverLines(Themed && St && St->ThemeTitleFillElement() == gtfeSplitButtonVx);
  Params.SetColor(Title->Color());
  Params.SetSecondColor(Grid->TitleParams()->SecondColor());
  TSTDBGridVxFilter* F = Grid->STFilter();
  // The button appears in the copy only when the filter is visible and placed in the titles.
  Params.SetDrawFilterButton(F && F->Visible() && F->Location() == stflInTitleFilterVx);
  Params.SetCellMultiSelected(false);
  Params.SetSortMarker(Title->SortMarker());
  Params.Font()->Assign(Font());
  Params.SetVertBorderInFillStyle(false);
  Params.SetHorzBorderInFillStyle(false);
  Params.SetLayout(tlCenter);
  String Text = Title->Caption();
  // With multi-titles the text comes from the leaf belonging to this column. If no leaf matches,
  // the caption stays.
  if (Grid->IsUseMultiTitle())
    for (const TLeafColVx& L : Grid->LeafFieldArr())
      if (L.FColumn == Column && L.FLeaf) Text = L.FLeaf->Text();
  Params.SetText(Text);
  Params.SetCellState(TGridDrawState{gdFixed});
  Params.SetDrawSortIndex(false);

  // One pixel in on each side leaves room for the frame.
  const TRect Inside(1, 1, ClientWidth() - 1, ClientHeight() - 1);
  if (RTL) ChangeCanvasOrientation(true);
  {
    // Turns the canvas back even if drawing the cell raises; the frame and the marker below rely
    // on the normal orientation.
    TScopeGuard Cleanup([&] { if (RTL) ChangeCanvasOrientation(false); });
    Grid->DefaultDrawTitleCell(C, Inside, &Params);
  }

  C->Brush()->SetColor(cl3DDkShadow);
  C->FrameRect(TRect(0, 0, Width(), Height()));
  PaintSelectedColumnsMarker();
}

void TDBGridTitleDragWin::PaintSelectedColumnsMarker() {
  TColumnTitleVx* Title = DrawTitle();
  TCustomDBGridVx* Grid = Title && Title->Column() ? Title->Column()->Grid() : nullptr;
  TDBGridVxSelection* Sel = Grid ? Grid->Selection() : nullptr;
  // Counts the columns selected in the grid; with none selected there is no box.
  const Integer N = Sel && Sel->Columns() ? Sel->Columns()->Count() : 0;
  if (N <= 0) return;
  TCanvas* C = Canvas();
  const String Text = std::to_string(N);
  // Set before measuring, since the box is sized from the text in this font.
  C->Font()->SetSize(6);
  // The padding covers the one-pixel frame, plus a pixel of air left and right. Text 8 wide and 8
  // high gives a 12 by 10 box, which in a client width of 100 spans x 86 to 98 and y 2 to 12.
  const Integer BW = C->TextWidth(Text) + 4, BH = C->TextHeight(Text) + 2;
  const TRect Box(ClientWidth() - BW - 2, 2, ClientWidth() - 2, 2 + BH);
  C->Brush()->SetColor(cl3DDkShadow);
  C->FrameRect(Box);
  const TRect Inner(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1);
  C->Brush()->SetColor(clWindow);
  C->FillRect(Inner);
  WriteTextVx(C, Inner, false, 0, 0, Text, taCenter, tlCenter, false, false, 0, 0, false, true);
}

TDBGridTitleDragWin* GetTitleDragWin() {
  static TDBGridTitleDragWin* Win = nullptr;
  // Made again when the application object freed it or is a new one.
  TApplication* App = Application();
  // Looks for the address among the application's components and never follows the old pointer,
  // which may belong to a freed window.
  for (Integer I = 0; Win && I < App->ComponentCount(); ++I)
    if (App->Components(I) == Win) return Win;
  Win = new TDBGridTitleDragWin(App);
  return Win;
}

}  // namespace vx
