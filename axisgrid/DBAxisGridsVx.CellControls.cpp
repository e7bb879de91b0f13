// The axis grid's in-cell controls, mouse, links and hints: the layout of a
// data cell's buttons into its place box, the edit-buttons box, the hot
// cell's text and image rectangles, data hints and the grid timer.

#include <algorithm>

#include "axisgrid/DBAxisGridsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {

// Divides a data cell into a data area and its buttons, then uses that layout to tell what lies
// under the mouse, which text or image acts as a link and what hint to show. Box positions and
// text rectangles are relative to the cell's top left corner, so callers subtract the cell's
// client position before asking. The boxes live in a buffer that scrolling invalidates and the
// next lookup validates. The text rectangles describe just the hot cell and are rebuilt during a
// mouse move, when that cell changes or they were marked obsolete.
TRect CenteredRectAxis(const TRect& Bounds, const TRect& Inner, bool Horz, bool Vert) {
  TRect R = Inner;
  if (Horz) {
    const Integer M = (Bounds.Left + Bounds.Right) / 2;
    const Integer W = Inner.Right - Inner.Left;
    // The odd pixel goes to the right half, so the width is kept exactly. With bounds 0..100 and
    // an inner width of 15, M is 50 and the result is 43..58.
    R.Left = M - W / 2;
    R.Right = M + (W + 1) / 2;
  }
  if (Vert) {
    const Integer M = (Bounds.Top + Bounds.Bottom) / 2;
    const Integer H = Inner.Bottom - Inner.Top;
    R.Top = M - H / 2;
    R.Bottom = M + (H + 1) / 2;
  }
  return R;
}

bool CheckHintTextRect(UINT Flags, TCanvas* Canvas, Integer XOffset, Integer YOffset, const String& Text,
                       const TRect& ARect, bool WordWrap, bool SingleLine, Integer& TextWidth, Integer& TextHeight,
                       TAlignment Alignment, bool EndEllipsis) {
  // DT_CALCRECT makes the draw call measure only, so nothing is painted here. DT_NOPREFIX keeps an
  // ampersand in the data from being taken as an accelerator mark and measured wrongly.
  Flags |= DT_CALCRECT | DT_NOPREFIX;
  if (WordWrap)
    Flags |= DT_WORDBREAK;
  else if (SingleLine)
    Flags |= DT_SINGLELINE;
  // The width is held to at least 1, so a very narrow cell still gives the word-wrapping
  // measurement a usable rectangle.
  TRect Measured(0, 0, std::max(ARect.Width() - XOffset - 4, 1), 0);
  DrawTextVx(Canvas->Handle(), Text, -1, Measured, Flags);
  TextWidth = Measured.Width();
  TextHeight = Measured.Height();
  // An ellipsis needs room beside centred and right-aligned text.
  const Integer Right = (EndEllipsis && Alignment != taLeftJustify) ? ARect.Right - 3 : ARect.Right;
  // True means the text does not fit. A 100 wide cell with no XOffset holds 96 pixels of text, or
  // 93 when centred or right-aligned text may end in an ellipsis. A height of 20 with a YOffset of
  // 4 holds 17. The measured size is returned in both cases, because the hint's position is
  // computed from it.
  return TextWidth > (Right - ARect.Left) - XOffset - 4 || TextHeight > ARect.Height() - YOffset + 1;
}

// ---------------------------------------------------------------------------
// In-cell place boxes

void TCustomDBAxisGridVx::UpdatePlaceBoxListForCell(Integer, Integer, TInCellPlaceBoxVx*) {
  throw Exception("Realize TCustomDBAxisGridVx.UpdatePlaceBoxListForCell in an inherited class");
}

// Builds the layout from a rectangle that starts at 0,0 and leaves out the grid lines, so the
// boxes stay valid wherever the cell is on screen.
void TCustomDBAxisGridVx::UpdatePlaceBoxListForAxisDataCell(Integer ACol, Integer ARow, TAxisBarVx* AxisBar,
                                                            TInCellPlaceBoxVx* PlaceBox) {
  TRect R(0, 0, ColWidths(ACol), RowHeights(ARow));
  ExcludeLinesFromCellRect(ACol, ARow, R);
  UpdatePlaceBoxListForAxisDataCellRect(ACol, ARow, R, AxisBar, PlaceBox);
}

namespace {

// Moves the control's rectangle and its surrounding area by the same distance, so their position
// to each other does not change.
void MoveBoxHorz(TInCellPlaceBoxVx* Box, Integer DX) {
  const TRect& C = Box->CtrlClientRect();
  const TRect& A = Box->AreaRect();
  Box->SetCtrlClientRect(TRect(C.Left + DX, C.Top, C.Right + DX, C.Bottom));
  Box->SetAreaRect(TRect(A.Left + DX, A.Top, A.Right + DX, A.Bottom));
}

}  // namespace

// Each box is first created at the left edge, then moved into its final column in three passes.
// Child 0 is the data area and has no control, which is how DefaultDrawDataCell recognises it; the
// buttons follow from index 1. Without a bar the root box stays empty.
void TCustomDBAxisGridVx::UpdatePlaceBoxListForAxisDataCellRect(Integer ACol, Integer ARow, const TRect& ARect,
                                                                TAxisBarVx* AxisBar, TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  if (!AxisBar) return;
  const bool Is3D = CellHave3DRect(ACol, ARow, TGridDrawState());
  // In a flat grid without themes PaintInplaceButton gives up the leftmost pixel of a button to a
  // separating strip. This extra pixel makes up for it.
  const Integer Extra = (Flat() && !ThemesEnabled()) ? 1 : 0;
  TRect R = ARect;
  if (Is3D) R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);

  TInCellPlaceBoxVx* DataArea = PlaceBox->AddChild();
  auto AddButton = [&](TObject* Control, Integer W) {
    // A button is no taller than the cell, while its area below takes the full height of the cell.
    // The space under a short button therefore still belongs to that button's column.
    const Integer H = std::min(AxisBar->InplaceEditorButtonHeight(), R.Bottom);
    TInCellPlaceBoxVx* Child = PlaceBox->AddChild();
    Child->SetControl(Control);
    Child->SetCtrlClientRect(TRect(0, 0, W, H));
    Child->SetAreaRect(TRect(0, 0, W, R.Bottom));
  };
  auto ButtonWidth = [&](TEditButtonVx* Button) {
    // A width of zero or less selects the grid's default. Other widths are given for 96 pixels per
    // inch and scaled, so 20 becomes 30 at 144.
    const Integer W = Button->Width() <= 0 ? FInplaceEditorButtonWidth : MulDiv(Button->Width(), CurrentPPI(), 96);
    return W + Extra;
  };
  // This test governs the edit buttons only; the cell buttons further down are added whatever it
  // returns.
  if (AxisBar->IsDrawEditButton(ACol, ARow)) {
    if (AxisBar->EditButton() && AxisBar->EditButton()->Visible())
      AddButton(AxisBar->EditButton(), AxisBar->InplaceEditorButtonWidth());
    if (TAxisBarEditButtonsVx* Buttons = AxisBar->EditButtons())
      for (Integer I = 0; I < Buttons->Count(); ++I)
        if (Buttons->Items(I)->Visible()) AddButton(Buttons->Items(I), ButtonWidth(Buttons->Items(I)));
  }
  if (TCellButtonsVx* Buttons = AxisBar->CellButtons())
    for (Integer I = 0; I < Buttons->Count(); ++I)
      if (Buttons->Items(I)->Visible()) AddButton(Buttons->Items(I), ButtonWidth(Buttons->Items(I)));

  // The data area gets what the buttons leave over. In a 100 wide cell with one left and one right
  // button of 17 each it is 66 wide: the left button takes 0..17, the data 17..83 and the right
  // button 83..100.
  TRect Data = R;
  for (Integer I = 1; I < PlaceBox->ChildCount(); ++I) Data.Right -= PlaceBox->ChildItems(I)->AreaRect().Width();
  // When the buttons need more than the whole cell the data area shrinks to zero width instead of
  // turning negative, and the drawing code then skips it.
  if (Data.Right < Data.Left) Data.Right = Data.Left;
  DataArea->SetCtrlClientRect(Data);
  DataArea->SetAreaRect(Data);

  // Left cell buttons, data area, edit buttons, right cell buttons; the left
  // buttons start at 0 even inside a 3D inset.
  auto CellButtonAt = [&](Integer I, TEditButtonHorzPlacementVx Placement) {
    auto* B = dynamic_cast<TCellButtonVx*>(PlaceBox->ChildItems(I)->Control());
    return B && B->HorzPlacement() == Placement;
  };
  Integer X = 0;
  for (Integer I = 1; I < PlaceBox->ChildCount(); ++I)
    if (CellButtonAt(I, ebhpLeftVx)) {
      MoveBoxHorz(PlaceBox->ChildItems(I), X);
      X += PlaceBox->ChildItems(I)->AreaRect().Width();
    }
  MoveBoxHorz(DataArea, X);
  // The buttons that follow the data are stacked from its right end. X is carried over from this
  // pass to the next, so the edit buttons must be placed before the right cell buttons.
  X = DataArea->AreaRect().Right;
  for (Integer I = 1; I < PlaceBox->ChildCount(); ++I)
    if (!dynamic_cast<TCellButtonVx*>(PlaceBox->ChildItems(I)->Control())) {
      MoveBoxHorz(PlaceBox->ChildItems(I), X);
      X += PlaceBox->ChildItems(I)->AreaRect().Width();
    }
  for (Integer I = 1; I < PlaceBox->ChildCount(); ++I)
    if (CellButtonAt(I, ebhpRightVx)) {
      MoveBoxHorz(PlaceBox->ChildItems(I), X);
      X += PlaceBox->ChildItems(I)->AreaRect().Width();
    }
}

// The buffer is validated before it is read, since a scroll may have invalidated it. Its own
// coordinates differ from the grid's, hence the conversion.
TInCellPlaceBoxVx* TCustomDBAxisGridVx::GetCellPlaceBox(Integer ACol, Integer ARow) {
  FCellPlaceBoxVisibleList->ValidateBuffer();
  const TGridCoord C = FCellPlaceBoxVisibleList->GridToPlaceBoxArrayCoord(TGridCoord{ACol, ARow});
  return FCellPlaceBoxVisibleList->GetPlaceBox(C.X, C.Y);
}

// X and Y count from the cell's top left corner, not from the grid's. The result is null when the
// cell has no root box.
TInCellPlaceBoxVx* TCustomDBAxisGridVx::GetInCellPlaceBoxAt(Integer ACol, Integer ARow, TAxisBarVx*, Integer X,
                                                            Integer Y) {
  TInCellPlaceBoxVx* Root = GetCellPlaceBox(ACol, ARow);
  return Root ? Root->GetChildAtPos(X, Y) : nullptr;
}

bool TCustomDBAxisGridVx::PlaceBoxIsRepressed(TInCellPlaceBoxVx* PlaceBox) {
  // The handle is tested first because reading Handle() would otherwise create the window.
  return HandleAllocated() && DropDownJustClosedVx(Handle(), PlaceBox);
}

void TCustomDBAxisGridVx::CheckInGridEditButtonDownForDropDownForm(TInCellPlaceBoxVx* PlaceBox,
                                                                   TEditButtonVx* EditButton, TAxisBarVx* AxisBar,
                                                                   const TRect& ScreenRect, bool& Handled) {
  // Handled is left as it was when the button carries no parameters of this type, so the caller
  // can go on with another action.
  auto* Params = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(EditButton->DropDownFormParams());
  if (!Params) return;
  // The parameter object belongs to the button and is used again on the next click, so the fields
  // are set anew each time, including those that are null here. Otherwise values from an earlier
  // call would remain.
  Params->FEditButtonControl = nullptr;
  Params->FDataLink = FDataLink.get();
  Params->FField = AxisBar ? AxisBar->Field() : nullptr;
  Params->FOnGetActualDropDownFormProc = nullptr;
  Params->SetPlaceBox(PlaceBox);
  Params->FEditControl = nullptr;
  Params->FEditControlScreenRect = ScreenRect;
  Params->CheckShowDropDownForm(Handled);
}

void TCustomDBAxisGridVx::EditButtonDefaultAction(TWinControl* EditControl, TInCellPlaceBoxVx* PlaceBox,
                                                  TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                                  const TRect& EditControlScreenRect, TAxisBarVx* AxisBar,
                                                  bool IsMouseDown, bool& Handled) {
  GetCenter()->EditButtonDefaultAction(this, AxisBar, EditControl, PlaceBox, EditButton, EditButtonControl,
                                       EditControlScreenRect, IsMouseDown, Handled);
}

void TCustomDBAxisGridVx::FormSystemPopupMenuForAxisBar(TAxisBarVx* AxisBar, TPopupMenu* PopupMenu) {
  GetCenter()->FormSystemPopupMenuForColumn(this, AxisBar, PopupMenu);
}

void TCustomDBAxisGridVx::EditButtonClick() {
  if (FOnEditButtonClick) FOnEditButtonClick(this);
}

// ---------------------------------------------------------------------------
// The edit-buttons box

TEditButtonsBoxVx* TCustomDBAxisGridVx::GetEditButtonsBox() {
  // The box is created on first use, and made empty and invisible before it gets its parent, so it
  // does not flash up in the grid. UpdateEditButtonsBox gives it its place later.
  if (!FEditButtonsBox) {
    FEditButtonsBox = new TEditButtonsBoxVx(this);
    FEditButtonsBox->SetBounds(0, 0, 0, 0);
    FEditButtonsBox->SetVisible(false);
    FEditButtonsBox->SetParent(this);
    FEditButtonsBox->SetOnCreateEditButtonControl(
        [this](TEditButtonControlVx*& Control) { CreateEditButtonControl(Control); });
  }
  return FEditButtonsBox;
}

void TCustomDBAxisGridVx::CreateEditButtonControl(TEditButtonControlVx*& Control) {
  Control = new TEditButtonControlVx(this);
  // csReplicatable allows the control's image to be copied to another canvas through PaintTo.
  Control->SetControlStyle(Control->ControlStyle() + TControlStyle{csReplicatable});
  Control->SetWidth(10);
  Control->SetHeight(17);
  Control->SetVisible(true);
  Control->SetTransparent(false);
}

// Places the box over the current cell if the selected bar needs one and hides it otherwise. The
// index is checked first because there may be no valid selected bar. The box is not created until
// a bar asks for it.
void TCustomDBAxisGridVx::UpdateEditButtonsBox() {
  const Integer Index = SelectedIndex();
  if (Index >= 0 && Index < AxisBars()->Count()) {
    TAxisBarVx* Bar = AxisBars()->Items(Index);
    if (Bar->IsEditButtonsBoxRequired()) {
      Bar->UpdateEditButtonsBox(GetEditButtonsBox(), Bar->AxisBarRect(CellRect(Col(), Row(), true)));
      return;
    }
  }
  HideEditButtonsBox();
}

// Works on the field and not through GetEditButtonsBox, so hiding does not create a box that was
// not needed yet.
void TCustomDBAxisGridVx::HideEditButtonsBox() {
  if (FEditButtonsBox && FEditButtonsBox->Visible()) FEditButtonsBox->SetVisible(false);
}

bool TCustomDBAxisGridVx::IsEditButtonsBoxVisible() { return FEditButtonsBox && FEditButtonsBox->Visible(); }

void TCustomDBAxisGridVx::CurrentCellMoved(TGridCoord OldCurrent) {
  // The inherited part runs first; the box is then placed by the current Col() and Row().
  TCustomGridVx::CurrentCellMoved(OldCurrent);
  UpdateEditButtonsBox();
}

void TCustomDBAxisGridVx::RolPosChanged(Int64 OldRolX, Int64 OldRolY) {
  // The buffered boxes belong to the old scroll position. They are invalidated before the
  // inherited code runs, so a lookup or paint started from there rebuilds them. The list may still
  // be null at this point.
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->Invalidate();
  TCustomGridVx::RolPosChanged(OldRolX, OldRolY);
  UpdateEditButtonsBox();
}

// ---------------------------------------------------------------------------
// The hot cell: its text and image rectangles, links

void TCustomDBAxisGridVx::UpdateCellTextBoundsAtPos(Integer, Integer) {
  throw Exception(" UpdateCellTextBoundsAtPos must be realized in the inherited class.");
}

void TCustomDBAxisGridVx::UpdateDataCellTextBoundsAtPos(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) {
  UpdateDataCellTextBoundsAtDataPos(TSize(ColWidths(ACol), RowHeights(ARow)), AxisBar);
}

// DataPos holds the size of the cell, not a position. The list filled here has a fixed order that
// the link tests depend on: with image and text, entry 0 is the image and entry 1 the text;
// otherwise the single entry 0 is whichever of the two is shown.
void TCustomDBAxisGridVx::UpdateDataCellTextBoundsAtDataPos(const TSize& DataPos, TAxisBarVx* AxisBar) {
  FMouseCellTextBounds.clear();
  TCustomImageList* Images = AxisBar->ImageList();
  TSize Size;
  TAlignment Alignment;
  // Without an image list, or with image and text together, the text is measured. An image shown
  // alone is measured instead and centred whatever the bar's alignment. An inactive data link
  // counts as empty text.
  if (!Images || AxisBar->ShowImageAndText()) {
    const String Text = FDataLink->Active() ? AxisBar->GetTextValue(true) : String();
    Size = Canvas()->TextExtent(Text);
    Alignment = AxisBar->Alignment();
  } else {
    Size = TSize(Images->Width(), Images->Height());
    Alignment = taCenter;
  }
  if (Images && AxisBar->ShowImageAndText()) FMouseCellTextBounds.push_back(TRect(0, 0, Images->Width(), Images->Height()));

  // Beside an image the painter starts the text behind it (image width + 5),
  // so the text's rectangle starts there too.
  const Integer ImageShift = (Images && AxisBar->ShowImageAndText()) ? Images->Width() + 5 : 0;
  const Integer LeftMargin = AxisBar->GetCellEditorLeftMargin() + ImageShift;
  TRect T(LeftMargin, 0, LeftMargin + Size.cx, Size.cy);
  TRect C(LeftMargin, 0, DataPos.cx - AxisBar->GetCellEditorRightMargin() - AxisBar->EditButtonsWidth(),
          DataPos.cy);
  // With zero margins, no buttons, a 100 wide cell and 40 wide text, left gives 2..42, right gives
  // 56..96 and centre gives 30..70. Only the left case cuts the rectangle off at the edge of the
  // data area.
  switch (Alignment) {
    case taLeftJustify:
      T = TRect(T.Left + 2, T.Top + 2, T.Right + 2, T.Bottom + 2);
      C.Left += 2;
      C.Top += 2;
      T.Right = std::min(T.Right, C.Right);
      T.Bottom = std::min(T.Bottom, C.Bottom);
      break;
    case taRightJustify: {
      C.Top += 2;
      C.Right -= 2;
      C.Bottom -= 2;
      const Integer DX = C.Right - T.Right - 2;
      T = TRect(T.Left + DX, T.Top + 2, T.Right + DX, T.Bottom + 2);
      break;
    }
    default:
      C.Top += 2;
      C.Bottom -= 2;
      T = CenteredRectAxis(C, T, true, false);
      break;
  }
  // Bottom layout moves the rectangle down to the cell's lower edge and centre layout sets it in
  // the middle of the full height. Other layouts keep the top found above.
  switch (AxisBar->Layout()) {
    case tlBottom: {
      const Integer DY = DataPos.cy - T.Bottom;
      T = TRect(T.Left, T.Top + DY, T.Right, T.Bottom + DY);
      break;
    }
    case tlCenter:
      T = CenteredRectAxis(TRect(0, 0, DataPos.cx, DataPos.cy), T, false, true);
      break;
    default:
      break;
  }
  FMouseCellTextBounds.push_back(T);
  FMouseCellTextBoundsObsolete = false;
  // The old index pointed into the list just replaced. UpdateHotTrackInfo finds the new one right
  // after this call.
  FMousePointInCellTextBoundIndex = -1;
  FCellDataWantAsLink = AxisBar->GetCellDataIsLink();
  FCellImageWantAsLink = AxisBar->GetCellImageIsLink();
}

Integer TCustomDBAxisGridVx::CheckPointInCellTextBounds(Integer ACol, Integer ARow, Integer X, Integer Y) {
  // The rectangles describe the hot cell alone, so any other cell answers -1. Otherwise the first
  // rectangle holding the point wins.
  if (!(TGridCoord{ACol, ARow} == FHotTrackCell)) return -1;
  for (std::size_t I = 0; I < FMouseCellTextBounds.size(); ++I)
    if (FMouseCellTextBounds[I].Contains(TPoint(X, Y))) return static_cast<Integer>(I);
  return -1;
}

// Marks the rectangles only; they are computed again on the next UpdateHotTrackInfo.
void TCustomDBAxisGridVx::MouseCellTextBoundsObsolete() { FMouseCellTextBoundsObsolete = true; }

bool TCustomDBAxisGridVx::MouseCellIsTextLink() {
  // With image and text side by side, index 0 is the image, so the text link needs an index above
  // 0. In the other layouts the one rectangle has index 0 and counts.
  if (FHotTrackAxisBar && FHotTrackAxisBar->ImageList() && FHotTrackAxisBar->ShowImageAndText())
    return FMousePointInCellTextBoundIndex > 0 && FCellDataWantAsLink;
  return FMousePointInCellTextBoundIndex >= 0 && FCellDataWantAsLink;
}

bool TCustomDBAxisGridVx::MouseCellIsImageLink() {
  if (!FHotTrackAxisBar || !FHotTrackAxisBar->ImageList()) return false;
  const bool OnImage = FHotTrackAxisBar->ShowImageAndText() ? FMousePointInCellTextBoundIndex == 0
                                                            : FMousePointInCellTextBoundIndex >= 0;
  return OnImage && FCellImageWantAsLink;
}

bool TCustomDBAxisGridVx::MouseCellIsLink() { return MouseCellIsTextLink() || MouseCellIsImageLink(); }

bool TCustomDBAxisGridVx::CanHotTackCell(Integer, Integer) { return true; }

void TCustomDBAxisGridVx::UpdateHotTrackInfo(Integer X, Integer Y) {
  // Kept before the inherited call, which may change FHotTrackCell; the comparison below needs
  // both values.
  const TGridCoord Old = FHotTrackCell;
  const TGridCoord Cell = MouseCoord(X, Y);
  TCustomGridVx::UpdateHotTrackInfo(X, Y);
  // A new hot cell, or one whose content or layout changed, gets its
  // rectangles; the same move then finds what lies under the mouse, so a
  // single move onto a link makes it one.
  if (!(FHotTrackCell == Old) || FMouseCellTextBoundsObsolete)
    UpdateCellTextBoundsAtPos(FHotTrackCell.X, FHotTrackCell.Y);
  const TRect R = CellRect(Cell.X, Cell.Y, true);
  // MouseCoord can give negative coordinates outside the cells. No box is looked up then, so a box
  // that was hot before is dropped.
  TInCellPlaceBoxVx* Box =
      (Cell.X >= 0 && Cell.Y >= 0) ? GetInCellPlaceBoxAt(Cell.X, Cell.Y, nullptr, X - R.Left, Y - R.Top) : nullptr;
  if (Box != FHotTrackInCellControl) {
    InvalidateCell(Cell.X, FHotTrackCell.Y);
    FHotTrackInCellControl = Box;
  }
  const Integer Index = CheckPointInCellTextBounds(Cell.X, Cell.Y, X - R.Left, Y - R.Top);
  const Integer Previous = FMousePointInCellTextBoundIndex;
  FMousePointInCellTextBoundIndex = Index;
  // The cell is repainted only when the mouse passes from one rectangle to another or leaves them,
  // not on each move within the same text.
  if (Index != Previous) InvalidateCell(Cell.X, Cell.Y);
}

// ---------------------------------------------------------------------------
// Hints

namespace {

// The text a cell shows as its hint.
String GetToolTipsColumnText(TAxisBarVx* AxisBar) {
  // For a key image list the position of the field's text among the keys selects the entry at the
  // same position in the pick list. For checkboxes the state's ordinal does, so a checked box
  // shows entry 1. A key that is not found, or a pick list that is too short, gives no hint.
  const TAxisBarVxType Type = AxisBar->GetBarType();
  if (Type == ctKeyImageList || Type == ctCheckboxes) {
    Integer Index = -1;
    if (Type == ctKeyImageList) {
      TField* Field = AxisBar->Field();
      if (!Field) return String();
      Index = AxisBar->KeyList()->IndexOf(Field->Text());
    } else {
      Index = static_cast<Integer>(AxisBar->CheckboxState());
    }
    TStrings* Pick = AxisBar->PickList();
    return (Index >= 0 && Index < Pick->Count()) ? Pick->Strings(Index) : String();
  }
  return AxisBar->Field() ? AxisBar->DisplayText() : String();
}

}  // namespace

// CursorRect comes in as the cell's rectangle and goes out as the area the hint belongs to. A
// button under the mouse supplies its own hint and ends the method; otherwise the cell's text is
// offered, normally only if it does not fit. An empty HintStr means no hint.
void TCustomDBAxisGridVx::DefaultFillDataHintShowInfo(const TPoint& CursorPos, const TGridCoord& Cell,
                                                      TAxisBarVx* AxisBar, TDBAxisGridDataHintParamsVx* Params) {
  String Text = AxisBar->ToolTips() ? GetToolTipsColumnText(AxisBar) : String();
  TRect R = Params->CursorRect;
  const TPoint P(CursorPos.X - R.Left, CursorPos.Y - R.Top);
  TInCellPlaceBoxVx* Box = GetInCellPlaceBoxAt(Cell.X, Cell.Y, AxisBar, P.X, P.Y);
  TInCellPlaceBoxVx* Root = GetCellPlaceBox(Cell.X, Cell.Y);

  if (Box) {
    if (auto* Button = dynamic_cast<TEditButtonVx*>(Box->Control())) {
      Params->HintStr = Button->Hint();
      const TRect& B = Box->CtrlClientRect();
      // The button's box is relative to the cell, so the cell's position and the root's margins
      // are added to get client coordinates.
      const Integer DX = R.Left + (Root ? Root->Margins()->Left() : 0);
      const Integer DY = R.Top + (Root ? Root->Margins()->Top() : 0);
      Params->CursorRect = TRect(B.Left + DX, B.Top + DY, B.Right + DX, B.Bottom + DY);
      Params->EditButtonControl = Button;
      Params->HideTimeout = Application()->HintHidePause();
      return;
    }
  }

  // TR is the cell without its grid lines; in a right-to-left grid the vertical line lies on the
  // left.
  TRect TR = R;
  if (CheckCellLine(Cell.X, Cell.Y, cbtRightVx)) {
    if (UseRightToLeftAlignment())
      TR.Left += VertLineWidth();
    else
      TR.Right -= VertLineWidth();
  }
  if (CheckCellLine(Cell.X, Cell.Y, cbtBottomVx)) TR.Bottom -= HorzLineWidth();
  AxisBar->SetTextArea(TR);
  // Read after SetTextArea, so that a change made there to TR is taken into account.
  const Integer TextRight = TR.Right;
  if (AxisBar->AlwaysShowEditButton()) {
    // A permanently shown edit button takes its part of the cell. With the mouse to the right of
    // the text area, the text is dropped.
    R.Right = std::min(R.Right, TextRight);
    if (FHitTest.X > R.Right) Text.clear();
  }
  R.Left = TR.Left;
  const TAxisBarVxType Type = AxisBar->GetBarType();
  const bool ImageOrCheck = Type == ctKeyImageList || Type == ctCheckboxes;
  TAlignment Alignment = ImageOrCheck ? taLeftJustify : AxisBar->Alignment();
  const bool WordWrap = AxisBar->WordWrap() && AxisBar->CurLineWordWrap(TR.Height());

  if (!FHintFont) FHintFont = std::make_unique<TFont>();
  // The font is copied, so the handlers called below can change the hint's font without touching
  // the bar's own.
  FHintFont->Assign(AxisBar->Font());
  TAxisColCellParamsVx* CellParams = GetColCellParamsVx();
  // The order matters: the bar fills in its defaults, the values of this hint replace some of
  // them, and the two calls below may then change any of it. Text and alignment are read back only
  // after that.
  AxisBar->FillColCellParams(CellParams);
  CellParams->SetBackground(Canvas()->Brush()->Color());
  CellParams->SetFont(FHintFont.get());
  CellParams->SetState(TGridDrawState());
  CellParams->SetAlignment(Alignment);
  CellParams->SetText(Text);
  CellParams->SetCol(Cell.X);
  CellParams->SetRow(Cell.Y);
  TColor Background = CellParams->Background();
  GetCellParams(AxisBar, CellParams->Font(), Background, CellParams->State());
  CellParams->SetBackground(Background);
  AxisBar->GetColCellParams(false, CellParams);
  CellParams->Font()->SetColor(clWindowText);
  Text = CellParams->Text();
  Alignment = CellParams->Alignment();
  // CheckHintTextRect measures with the canvas font, so the font has to be in place before the
  // call.
  Canvas()->Font()->Assign(FHintFont.get());

  Integer TW = 0, TH = 0;
  const bool NeedHint =
      ImageOrCheck || CheckHintTextRect(AxisBar->DrawTextBiDiModeFlagsReadingOnly(), Canvas(), WordWrap ? 2 : 0,
                                        FInterlinear, Text, R, WordWrap, !WordWrap, TW, TH, AxisBar->Alignment(),
                                        AxisBar->EndEllipsis());
  // Right-aligned text can fit the cell and still lie under the edit button. With TextRight 200
  // and the area cut to 183, 198 is beyond 183 and the hint is shown.
  if (!(NeedHint || (Alignment == taRightJustify && TextRight - 2 > R.Right))) {
    Params->HintStr.clear();
    return;
  }
  Params->HintStr = Text;
  Params->CursorRect = R;
  const Integer E = Flat() ? 2 : 1;
  // The hint's text is meant to lie over the cell's text. With R.Left 0, TextRight 100 and a text
  // 140 wide, the final X after the added pixel is 0 for left, -45 for right and -22 for centre.
  switch (Alignment) {
    case taLeftJustify: Params->HintPos = TPoint(R.Left - 1, R.Top - E); break;
    case taRightJustify: Params->HintPos = TPoint(TextRight - TW - 6, R.Top - E); break;
    default:
      Params->HintPos = TPoint(TextRight + TW / 2 - TW - (TextRight - R.Left - 4) / 2 - 5, R.Top - E);
      break;
  }
  Params->HintPos.X += 1;
  if (AxisBar->UseRightToLeftAlignment()) Params->HintPos.X = ClientWidth() - Params->HintPos.X;
  // Wrapped text keeps the cell's width, so the hint grows downwards and breaks like the cell.
  if (WordWrap) Params->HintMaxWidth = R.Width() - 4;
}

// ---------------------------------------------------------------------------
// Mouse and the grid timer

bool TCustomDBAxisGridVx::IsMouseInRect(const TRect& ARect) {
  return FMouseInControl && ARect.Contains(FMoveMousePos);
}

// The time is handed out once: it is cleared here, so a second call without a new mouse press gets
// 0.
void TCustomDBAxisGridVx::GetMouseDownInfo(TPoint& Pos, Integer& Time) {
  Pos = ClientToScreen(FDownMousePos);
  Time = FDownMouseMessageTime;
  FDownMouseMessageTime = 0;
}

void TCustomDBAxisGridVx::ResetTimer(Integer Interval) {
  if (!FTimerActive) {
    // A timer already running at the same interval is left alone, so repeated calls do not keep
    // pushing its next tick back. A different interval needs a stop and a new start.
    SetGridTimer(true, Interval);
  } else if (FTimerInterval != Interval) {
    StopTimer();
    SetGridTimer(true, Interval);
  }
  // Set after the branches, because StopTimer resets both fields.
  FTimerInterval = Interval;
  FTimerActive = true;
}

void TCustomDBAxisGridVx::StopTimer() {
  if (!FTimerActive) return;
  SetGridTimer(false, 0);
  FTimerActive = false;
  FTimerInterval = -1;
}

void TCustomDBAxisGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Stored before the inherited call, so code that runs from there and asks IsMouseInRect sees the
  // new position.
  FMoveMousePos = TPoint(X, Y);
  TCustomGridVx::MouseMove(Shift, X, Y);
}

void TCustomDBAxisGridVx::WMCancelMode(TMessage& Message) {
  TCustomGridVx::WMCancelMode(Message);
  if (FMouseDownInCellPlaceBox) {
    TInCellPlaceBoxVx* Box = FMouseDownInCellPlaceBox;
    // The field is cleared before the box is told, so a nested cancel finds nothing left to do.
    FMouseDownInCellPlaceBox = nullptr;
    Box->CancelMode(this);
  }
}

void TCustomDBAxisGridVx::CMHintShowPause(TMessage& Message) { TCustomGridVx::CMHintShowPause(Message); }

bool TCustomDBAxisGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TCustomGridVx::DoMouseWheelDown(Shift, MousePos);
}

bool TCustomDBAxisGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomGridVx::DoMouseWheelUp(Shift, MousePos);
}

}  // namespace vx
