// The line items of a column's filter list (separator, sort commands,
// special commands, ticked values), the shared instances of them, and the
// filter drop-down form that tells them their column.
//
// The items keep nothing themselves: ticks, the pressed line and the line
// under a drag live in the column filter, so one object of each kind
// serves every list of every grid.

#include <algorithm>
#include <vector>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Input.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridFilterPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TPopupListboxItemVxLine)
VX_IMPLEMENT_CLASS(TPopupListboxItemVxSort)
VX_IMPLEMENT_CLASS(TPopupListboxItemVxSpec)
VX_IMPLEMENT_CLASS(TPopupListboxItemVxData)

namespace {

// The column filter's side of the value lines.
TSTColumnFilterVx* FilterOf(TColumnVx* Column) { return Column ? Column->STFilter() : nullptr; }

// The row of a data index in the list (the two differ under a text filter).
Integer RowOf(TCustomListboxVx* Sender, Integer DataIndex) { return Sender->DataIndexToVisibleIndex(DataIndex); }

bool Between(Integer I, Integer A, Integer B) { return I >= std::min(A, B) && I <= std::max(A, B); }

// The ticks as long as the list: the grid fills them when it opens the
// list, but a list that grew since then must not index past them.
std::vector<bool>& TicksFor(TSTColumnFilterVx* F, TCustomListboxVx* Sender) {
  std::vector<bool>& Ticks = F->ListValuesCheckingState();
  const std::size_t N = static_cast<std::size_t>(std::max<Integer>(Sender->GetItems()->Count(), 0));
  if (Ticks.size() < N) Ticks.resize(N, false);
  return Ticks;
}

// Rebuilds the filter from changed ticks while InFilterListBox is set. A
// failure restores the ticks as they were, so the list keeps showing the
// filter that is in force.
void ApplyTicks(TSTColumnFilterVx* F, TCustomListboxVx* Sender, std::vector<bool> Before) {
  F->SetInFilterListBox(true);
  try {
    F->UpdateFilterFromValuesCheckingState(Sender->GetItems(), F->ListValuesCheckingState());
  } catch (...) {
    F->ListValuesCheckingState() = std::move(Before);
    F->SetInFilterListBox(false);
    throw;
  }
  F->SetInFilterListBox(false);
}

// The sort marker of a sort command, centred in the line's check-box area,
// as the grid's titles draw theirs.
void DrawSortMarkerInArea(TCustomDBGridVx* Grid, TColumnVx* Column, TCanvas* Canvas, TSortMarkerVx Marker,
                          const TRect& Area) {
  TDBGridVxStyle* Style = Grid ? Grid->Style() : nullptr;
  if (!Style) return;
  const TSortMarkerStyleVx MarkerStyle = Grid->TitleParams()->SortMarkerStyle();
  const TSize Size = Style->GetSortMarkerSize(Canvas, MarkerStyle);
  const Integer Left = Area.Left + (Area.Width() - Size.cx) / 2;
  const Integer Top = (Area.Top + Area.Bottom - Size.cy) / 2;
  Style->DrawSortMarker(Canvas, MarkerStyle, Column, Marker, false, TRect(Left, Top, Left + Size.cx, Top + Size.cy));
}

}  // namespace

// ---------------------------------------------------------------------------
// Common base

TColumnVx* TDBGridFilterPopupListboxItemVx::GetColumn(TCustomListboxVx* Sender) {
  TComponent* Owner = Sender ? Sender->Owner() : nullptr;
  if (auto* Grid = dynamic_cast<TCustomDBGridVx*>(Owner)) return Grid->InTitleFilterListboxColumn();
  // The list of a popup list-box form: the form belongs to the drop-down.
  if (auto* ListForm = dynamic_cast<TPopupListboxFormVx*>(Owner)) Owner = ListForm->Owner();
  // The drop-down list of the filter row's editor.
  if (auto* FilterEdit = dynamic_cast<TInplaceFilterEditVx*>(Owner)) return FilterEdit->Column();
  if (auto* DropDown = dynamic_cast<TDBGridFilterDropDownForm*>(Owner)) return DropDown->Column();
  return nullptr;
}

TGridDataGroupLevelVx* TDBGridFilterPopupListboxItemVx::GetGroupLevel(TCustomListboxVx* Sender) {
  if (auto* Grid = dynamic_cast<TCustomDBGridVx*>(Sender ? Sender->Owner() : nullptr))
    return Grid->InTitleFilterListboxGroupLevel();
  return nullptr;
}

Integer TDBGridFilterPopupListboxItemVx::CheckAreaWidth() { return DefaultCheckBoxWidth + 2; }

void TDBGridFilterPopupListboxItemVx::SplitLine(TCustomListboxVx* Sender, const TRect& Line, TRect& CheckArea,
                                                TRect& TextArea) {
  CheckArea = Line;
  TextArea = Line;
  // A mirrored canvas puts the line's start on the right by itself.
  if (Sender->UseRightToLeftAlignment() && !Sender->CanvasRightToLeftReflected()) {
    CheckArea.Left = std::max(Line.Left, Line.Right - CheckAreaWidth());
    TextArea.Right = CheckArea.Left;
  } else {
    CheckArea.Right = std::min(Line.Right, Line.Left + CheckAreaWidth());
    TextArea.Left = CheckArea.Right;
  }
}

void TDBGridFilterPopupListboxItemVx::FillCheckArea(TCustomListboxVx* Sender, const TRect& Area) {
  TCanvas* C = Sender->Canvas();
  const TColor Saved = C->Brush()->Color();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Sender->Color()));
  C->FillRect(Area);
  C->Brush()->SetColor(Saved);
}

// ---------------------------------------------------------------------------
// Separator line

bool TPopupListboxItemVxLine::CanFocus(TCustomListboxVx*, Integer) { return false; }

bool TPopupListboxItemVxLine::CloseOnExecute(TCustomListboxVx*, Integer) { return false; }

void TPopupListboxItemVxLine::DrawItem(TCustomListboxVx* Sender, Integer, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Sender->Canvas();
  TCustomStyleServices* S = StyleServices();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(S->GetSystemColor(Sender->Color()));
  C->FillRect(ARect);
  const Integer Y = (ARect.Top + ARect.Bottom) / 2;
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(S->GetSystemColor(clBtnShadow));
  C->MoveTo(ARect.Left, Y);
  C->LineTo(ARect.Right, Y);
}

// ---------------------------------------------------------------------------
// Sort commands

bool TPopupListboxItemVxSort::CanFocus(TCustomListboxVx*, Integer) { return false; }

void TPopupListboxItemVxSort::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                       TGridDrawState State) {
  TRect Area, Text;
  SplitLine(Sender, ARect, Area, Text);
  if (FSortState == smDownVx || FSortState == smUpVx) {
    FillCheckArea(Sender, Area);
    TColumnVx* Column = GetColumn(Sender);
    DrawSortMarkerInArea(Column ? Column->Grid() : nullptr, Column, Sender->Canvas(), FSortState, Area);
  }
  Sender->DefaultDrawItem(Index, Text, State);
}

void TPopupListboxItemVxSort::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  if (FSortState != smUpVx && FSortState != smDownVx) return;
  // From a group-panel title: that level's group rows.
  if (TGridDataGroupLevelVx* Level = GetGroupLevel(Sender)) {
    Level->SetSortOrder(FSortState == smUpVx ? soAscVx : soDescVx);
    return;
  }
  TColumnVx* Column = GetColumn(Sender);
  if (!Column || !Column->Grid()) return;
  Column->Title()->SetSortMarker(FSortState);
  Column->Grid()->DoSortMarkingChanged();
}

// ---------------------------------------------------------------------------
// Special commands

bool TPopupListboxItemVxSpec::CanFocus(TCustomListboxVx*, Integer) { return false; }

void TPopupListboxItemVxSpec::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                       TGridDrawState State) {
  TRect Area, Text;
  SplitLine(Sender, ARect, Area, Text);
  FillCheckArea(Sender, Area);
  Sender->DefaultDrawItem(Index, Text, State);
}

void TPopupListboxItemVxSpec::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  TColumnVx* Column = GetColumn(Sender);
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  if (!Grid) return;
  TSTColumnFilterVx* Filter = Column->STFilter();
  switch (FType) {
    case ptFilterSpecItemClearFilter:
      Grid->ClearFilter();
      break;
    case ptFilterSpecItemAll:
      Filter->SetExpressionStr("");
      break;
    // The Null tests as the filter writes them itself ("=Null", "<>Null"
    // in English), so that a localised operator text reads back.
    case ptFilterSpecItemEmpties:
      Filter->SetExpressionStr("=" + STFilterOperatorsStrMapVx[foNull]);
      break;
    case ptFilterSpecItemNotEmties:
      Filter->SetExpressionStr("<>" + STFilterOperatorsStrMapVx[foNotNull]);
      break;
    case ptFilterSpecItemDialog:
      // What the user typed in the filter row goes in before the dialog
      // reads the column's filter.
      if (Grid->FilterEdit() && Grid->FilterEdit()->Visible() && Grid->FilterCol() >= 0)
        Grid->SetFilterValue(Grid->FilterCol());
      if (StartDBGridVxColumnFilterDialog(Column) && Grid->STFilter()->InstantApply()) Grid->SetDataFilter();
      return;
    case ptFilterApply:
      Grid->SetDataFilter();
      break;
  }
  const bool CloseUpApplies = Grid->Center() && Grid->Center()->FilterEditCloseUpApplyFilter();
  if (FType == ptFilterSpecItemClearFilter || CloseUpApplies || Grid->STFilter()->InstantApply())
    Grid->SetDataFilter();
}

// ---------------------------------------------------------------------------
// Value lines

bool TPopupListboxItemVxData::CanFocus(TCustomListboxVx*, Integer) { return false; }

bool TPopupListboxItemVxData::CloseOnExecute(TCustomListboxVx*, Integer) { return false; }

String TPopupListboxItemVxData::GetDisplayText(TCustomListboxVx* Sender, Integer Index) {
  const String S = TDBGridFilterPopupListboxItemVx::GetDisplayText(Sender, Index);
  return S.empty() ? VexorLanguageConsts()->STFilterListItem_Empties() : S;
}

void TPopupListboxItemVxData::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                       TGridDrawState State) {
  const Integer DataIndex = Sender->VisibleIndexToDataIndex(Index);
  TSTColumnFilterVx* F = FilterOf(GetColumn(Sender));
  // The hot line follows the pointer only while no button holds it.
  bool Hot = false;
  if (!GetCapture()) {
    TPoint P;
    GetCursorPos(&P);
    Hot = DataIndex >= 0 && Sender->ItemAtPos(Sender->ScreenToClient(P), true) == DataIndex;
  }
  const bool InDrag = F && F->PopupListboxDownIndex() >= 0 &&
                      Between(DataIndex, F->PopupListboxDownIndex(), F->PopupListboxDragHoverIndex());
  bool Ticked = false;
  if (F && DataIndex >= 0) {
    const std::vector<bool>& Ticks = F->ListValuesCheckingState();
    Ticked = static_cast<std::size_t>(DataIndex) < Ticks.size() && Ticks[static_cast<std::size_t>(DataIndex)];
  }
  TCanvas* C = Sender->Canvas();
  TCustomStyleServices* S = StyleServices();
  C->Brush()->SetStyle(bsSolid);
  if (InDrag) {
    C->Brush()->SetColor(S->GetSystemColor(clHighlight));
    C->Font()->SetColor(S->GetSystemColor(clHighlightText));
    State.Include(gdSelected);
  } else {
    C->Brush()->SetColor(S->GetSystemColor(Sender->Color()));
  }
  TRect Area, Text;
  SplitLine(Sender, ARect, Area, Text);
  C->FillRect(Area);
  TRect Box = Area;
  if (Sender->UseRightToLeftAlignment() && !Sender->CanvasRightToLeftReflected())
    Box.Left = std::max(Area.Left, Area.Right - DefaultCheckBoxWidth);
  else
    Box.Right = std::min(Area.Right, Area.Left + DefaultCheckBoxWidth);
  // The glyph must not come out mirrored on a right-to-left canvas.
  const bool Unmirrored = Sender->CheckStartTmpCancelCanvasRTLReflecting(Box);
  {
    TScopeGuard Cleanup([&] { if (Unmirrored) Sender->StopTmpCancelCanvasRTLReflecting(); });
    PaintButtonControlVx(C, Box, C->Brush()->Color(), bcsCheckboxVx, InDrag ? 1 : 0, true, Hot, true,
                         Ticked ? cbChecked : cbUnchecked, 1);
  }
  Sender->DefaultDrawItem(Index, Text, State);
}

void TPopupListboxItemVxData::MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton Button,
                                        TShiftState) {
  if (Button != mbLeft) return;
  TSTColumnFilterVx* F = FilterOf(GetColumn(Sender));
  if (!F) return;
  F->SetPopupListboxDownIndex(Index);
  F->SetPopupListboxDragHoverIndex(Index);
  Sender->InvalidateIndex(RowOf(Sender, Index));
}

void TPopupListboxItemVxData::MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TSTColumnFilterVx* F = FilterOf(GetColumn(Sender));
  if (!F || F->PopupListboxDownIndex() < 0 || Index == F->PopupListboxDragHoverIndex()) return;
  Sender->InvalidateIndex(RowOf(Sender, F->PopupListboxDownIndex()));
  F->SetPopupListboxDragHoverIndex(Index);
  Sender->Invalidate();
}

void TPopupListboxItemVxData::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos,
                                      TMouseButton Button, TShiftState Shift) {
  bool IsCloseListbox = false;
  MouseUp(Sender, Index, InItemPos, Button, Shift, IsCloseListbox);
}

void TPopupListboxItemVxData::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos,
                                      TMouseButton Button, TShiftState Shift, bool& IsCloseListbox) {
  // A release never closes the list: the user goes on ticking.
  IsCloseListbox = false;
  if (Button != mbLeft) return;
  TSTColumnFilterVx* F = FilterOf(GetColumn(Sender));
  if (!F) return;
  const Integer Down = F->PopupListboxDownIndex();
  const Integer Hover = F->PopupListboxDragHoverIndex();
  // The pressed line is forgotten however the release ends.
  const auto Finish = [&] {
    if (TSTColumnFilterVx* Still = FilterOf(GetColumn(Sender))) Still->SetPopupListboxDownIndex(-1);
    Sender->InvalidateIndex(RowOf(Sender, Index));
  };
  TScopeGuard Cleanup([&] { Finish(); });
  if (Down >= 0 && Down == Index) {
    F->SetEnterNotClearData(true);
    Execute(Sender, Index, InItemPos, Shift);
    const Integer Under = Sender->ItemAtPos(InItemPos, true);
    if (Under >= 0) Sender->SetItemIndex(Under);
  } else if (Down >= 0 && Hover >= 0) {
    std::vector<bool>& Ticks = TicksFor(F, Sender);
    const std::vector<bool> Before = Ticks;
    const bool NewState = static_cast<std::size_t>(Down) < Ticks.size() ? !Ticks[static_cast<std::size_t>(Down)] : true;
    // The lines the user saw between the two, in rows: a text filter on
    // the list hides lines that must stay as they are.
    const Integer FromRow = RowOf(Sender, std::min(Down, Hover));
    const Integer ToRow = RowOf(Sender, std::max(Down, Hover));
    if (FromRow >= 0 && ToRow >= 0)
      for (Integer R = FromRow; R <= ToRow; ++R) {
        const Integer I = Sender->VisibleIndexToDataIndex(R);
        if (I < 0 || static_cast<std::size_t>(I) >= Ticks.size()) continue;
        auto* Item = dynamic_cast<TCustomListboxItemVx*>(Sender->GetItems()->Objects(I));
        if (Item && Item->IsDataItem()) Ticks[static_cast<std::size_t>(I)] = NewState;
      }
    ApplyTicks(F, Sender, Before);
    Sender->Invalidate();
  }
}

void TPopupListboxItemVxData::KeyPress(TCustomListboxVx*, Integer, Char&, TShiftState, bool&) {}

void TPopupListboxItemVxData::Execute(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TSTColumnFilterVx* F = FilterOf(GetColumn(Sender));
  if (!F || Index < 0) return;
  std::vector<bool>& Ticks = TicksFor(F, Sender);
  if (static_cast<std::size_t>(Index) >= Ticks.size()) return;
  const std::vector<bool> Before = Ticks;
  if (!F->EnterNotClearData()) std::fill(Ticks.begin(), Ticks.end(), false);
  Ticks[static_cast<std::size_t>(Index)] = !Before[static_cast<std::size_t>(Index)];
  ApplyTicks(F, Sender, Before);
  Sender->InvalidateIndex(RowOf(Sender, Index));
}

// ---------------------------------------------------------------------------
// The shared items

namespace {

struct TFilterListItems {
  TPopupListboxItemVxSort SortAsc{smUpVx};
  TPopupListboxItemVxSort SortDes{smDownVx};
  TPopupListboxItemVxLine Line;
  TPopupListboxItemVxSpec ClearFilter{ptFilterSpecItemClearFilter};
  TPopupListboxItemVxSpec All{ptFilterSpecItemAll};
  TPopupListboxItemVxSpec Empties{ptFilterSpecItemEmpties};
  TPopupListboxItemVxSpec NotEmties{ptFilterSpecItemNotEmties};
  TPopupListboxItemVxSpec Dialog{ptFilterSpecItemDialog};
  TPopupListboxItemVxSpec ApplyFilter{ptFilterApply};
  TPopupListboxItemVxData Data;
};

TFilterListItems* SharedItems = nullptr;

}  // namespace

TPopupListboxItemVxSort* PopupListboxItemVxSortAsc() { return SharedItems ? &SharedItems->SortAsc : nullptr; }
TPopupListboxItemVxSort* PopupListboxItemVxSortDes() { return SharedItems ? &SharedItems->SortDes : nullptr; }
TPopupListboxItemVxLine* PopupListboxItemVxLine() { return SharedItems ? &SharedItems->Line : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxClearFilter() { return SharedItems ? &SharedItems->ClearFilter : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxAll() { return SharedItems ? &SharedItems->All : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxEmpties() { return SharedItems ? &SharedItems->Empties : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxNotEmties() { return SharedItems ? &SharedItems->NotEmties : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxDialog() { return SharedItems ? &SharedItems->Dialog : nullptr; }
TPopupListboxItemVxSpec* PopupListboxItemVxApplyFilter() { return SharedItems ? &SharedItems->ApplyFilter : nullptr; }
TPopupListboxItemVxData* PopupListboxItemVxData() { return SharedItems ? &SharedItems->Data : nullptr; }

void CreateDBGridFilterListItemsVx() {
  if (!SharedItems) SharedItems = new TFilterListItems();
}

void FreeDBGridFilterListItemsVx() {
  delete SharedItems;
  SharedItems = nullptr;
}

}  // namespace vx
