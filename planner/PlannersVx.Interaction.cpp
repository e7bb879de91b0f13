// How a planner view answers the mouse and the keyboard: selecting, moving
// and sizing span items through a stand-in copy of the item, applying the
// result in one edit, sliding while an item is dragged to an edge, range
// selection, deleting with a prompt, hints and event navigation.

#include <cstdlib>
#include <exception>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPlannerViewSpanHintParamsVx)

namespace {

constexpr Integer SizingZoneVert = 5;  // pixels from the top or bottom edge
constexpr Integer SizingZoneHorz = 8;  // pixels from the left or right edge
constexpr Integer MoveThreshold = 5;   // pixels the mouse travels before a move starts

bool IsSizingState(TPlannerStateVx State) {
  return State == psSpanLeftSizingVx || State == psSpanRightSizingVx || State == psSpanTopSizingVx ||
         State == psSpanButtomSizingVx;
}

// The states a mouse release applies and cancel mode discards; the test
// move started from the keyboard ends by Escape only.
bool IsMouseState(TPlannerStateVx State) {
  return IsSizingState(State) || State == psSpanMovingVx || State == psCellsRangeSelectionVx;
}

TPlannerStateVx SizingStateOf(TRectangleSideVx Side) {
  switch (Side) {
    case rsLeftVx: return psSpanLeftSizingVx;
    case rsRightVx: return psSpanRightSizingVx;
    case rsTopVx: return psSpanTopSizingVx;
    case rsBottomVx: break;
  }
  return psSpanButtomSizingVx;
}

// R turned round as the grid mirrors its drawing in right-to-left layout.
TRect Mirrored(const TCustomPlannerViewVx* View, TRect R) {
  View->HorzAxis()->SwapRightToLeftPoses(R.Left, R.Right);
  return R;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hit tests

TTimeSpanDisplayItemVx* TCustomPlannerViewVx::CheckHitSpanItem(TMouseButton, TShiftState, Integer X, Integer Y) {
  const bool Mirror = UseRightToLeftAlignment();
  const TPoint P(X, Y);
  TRect Data = GetDataAreaRect();
  if (Mirror) Data = Mirrored(this, Data);
  if (!Data.Contains(P)) return nullptr;
  for (Integer I = 0; I < SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = GetSpanItems(I);
    TRect R = GetSpanItemDrawRect(Span);
    if (Mirror) R = Mirrored(this, R);
    if (R.Contains(P)) return Span;
  }
  return nullptr;
}

TRect TCustomPlannerViewVx::GetSpanItemDrawRect(TTimeSpanDisplayItemVx* Span) {
  TRect R;
  Span->GetInGridDrawRect(R);
  return R;
}

bool TCustomPlannerViewVx::CheckSpanItemSizing(const TPoint& P, TTimeSpanDisplayItemVx*& Span,
                                               TRectangleSideVx& Side) {
  const bool Mirror = UseRightToLeftAlignment();
  // On the screen's left edge of a mirrored box its logical end lies.
  const TSpanInteractiveChangeVx LeftEdge = Mirror ? sichSpanRightSizingVx : sichSpanLeftSizingVx;
  const TSpanInteractiveChangeVx RightEdge = Mirror ? sichSpanLeftSizingVx : sichSpanRightSizingVx;
  TRect Data = GetDataAreaRect();
  if (Mirror) Data = Mirrored(this, Data);
  for (Integer I = 0; I < SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Candidate = GetSpanItems(I);
    TRect R = GetSpanItemDrawRect(Candidate);
    if (Mirror) R = Mirrored(this, R);
    if (!R.Contains(P) || !Candidate->PlanItem() || Candidate->PlanItem()->ReadOnly()) continue;
    // A box that scrolls is seen only in the data area: the part of it
    // under the fixed cells has no edges to take.
    const bool Scrolls =
        Candidate->HorzLocating() == brrlGridRolAreaVx || Candidate->VertLocating() == brrlGridRolAreaVx;
    if (Scrolls && !Data.Contains(P)) continue;
    const TSpanInteractiveChanges Allowed = Candidate->AllowedInteractiveChanges();
    Span = Candidate;
    if (P.Y - R.Top <= SizingZoneVert && Allowed.Contains(sichSpanTopSizingVx))
      Side = rsTopVx;
    else if (R.Bottom - P.Y <= SizingZoneVert && Allowed.Contains(sichSpanButtomSizingVx))
      Side = rsBottomVx;
    else if (P.X - R.Left <= SizingZoneHorz && Allowed.Contains(LeftEdge))
      Side = Mirror ? rsRightVx : rsLeftVx;
    else if (R.Right - P.X <= SizingZoneHorz && Allowed.Contains(RightEdge))
      Side = Mirror ? rsLeftVx : rsRightVx;
    else
      return false;
    return true;
  }
  return false;
}

bool TCustomPlannerViewVx::SetSpanSizingCursor(TMessage& Message) {
  if (!HandleAllocated() || reinterpret_cast<HWND>(Message.WParam) != Handle()) return false;
  TTimeSpanDisplayItemVx* Span = nullptr;
  TRectangleSideVx Side = rsTopVx;
  if (!CheckSpanItemSizing(FHitTest, Span, Side)) return false;
  ::vx::SetCursor(Screen()->Cursors(Side == rsLeftVx || Side == rsRightVx ? crSizeWE : crSizeNS));
  Message.Result = 1;
  return true;
}

// ---------------------------------------------------------------------------
// Mouse

void TCustomPlannerViewVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A test move follows the mouse until Escape; presses do not end it.
  if (FPlannerState == psSpanTestMovingVx) return;
  FMouseDoubleClickProcessed = false;
  FMouseDownPos = TPoint(X, Y);
  TTimeSpanDisplayItemVx* Span = CheckHitSpanItem(Button, Shift, X, Y);
  const TGridCoord Cell = MouseCoord(X, Y);
  TPlannerViewCellTypeVx CellType = pctTopLeftCellVx;
  Integer LocalCol = -1, LocalRow = -1;
  if (Cell.X >= 0 && Cell.Y >= 0) GetCellType(Cell.X, Cell.Y, CellType, LocalCol, LocalRow);
  if (Span) {
    if (!CanFocus()) return;
    // The handlers below may rebuild the spans: only the item is kept.
    TPlannerDataItemVx* Item = Span->PlanItem();
    SetFocus();
    // The control that had the focus may keep it (its exit checks failed):
    // the press then ends here, as the grid's own does.
    if (!IsActiveControl()) {
      ReleaseCapture();
      return;
    }
    SetSelectedPlanItem(Item);
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
      if (TTimeSpanDisplayItemVx* Shown = SpanItemByPlanItem(Item)) Shown->DblClick();
      FMouseDoubleClickProcessed = true;
      DblClick();
    }
  } else {
    SetSelectedPlanItem(nullptr);
    TCustomSpreadGridVx::MouseDown(Button, Shift, X, Y);
  }
  if (Button != mbLeft || Shift.Contains(ssDouble) || FPlannerState != psNormalVx) return;
  TTimeSpanDisplayItemVx* Edge = nullptr;
  TRectangleSideVx Side = rsTopVx;
  if (FDummyPlanItem && CheckSpanItemSizing(TPoint(X, Y), Edge, Side)) {
    FDummyPlanItem->Assign(Edge->PlanItem());
    FDummyPlanItemFor = Edge->PlanItem();
    SetPlannerState(SizingStateOf(Side));
    SetMouseCapture(true);
  } else if (!Span && PlannerControl() && PlannerControl()->Options().Contains(pvoRangeSelectVx) &&
             CellType == pctDataCellVx && LocalCol >= 0 && LocalRow >= 0) {
    SetPlannerState(psCellsRangeSelectionVx);
    SetMouseCapture(true);
  }
}

bool TCustomPlannerViewVx::CheckStartSpanMove(const TPoint& P) {
  if (!MouseCapture()) return false;
  if (std::abs(P.X - FMouseDownPos.X) <= MoveThreshold && std::abs(P.Y - FMouseDownPos.Y) <= MoveThreshold)
    return false;
  TTimeSpanDisplayItemVx* Span = CheckHitSpanItem(mbLeft, TShiftState(), FMouseDownPos.X, FMouseDownPos.Y);
  if (!Span || !Span->AllowedInteractiveChanges().Contains(sichSpanMovingVx)) return false;
  StartSpanMove(Span, FMouseDownPos);
  if (!FDummyPlanItemFor) return false;
  SetPlannerState(psSpanMovingVx);
  return true;
}

void TCustomPlannerViewVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomSpreadGridVx::MouseMove(Shift, X, Y);
  const TPoint P(X, Y);
  if (FPlannerState == psNormalVx) CheckStartSpanMove(P);
  if (IsSizingState(FPlannerState) || IsSpanMovingStateVx(FPlannerState)) UpdateDummySpanItemSize(P);
  // The stand-in follows P once per move: a sliding step that starts here
  // follows the mouse by itself, and a view's drag rules may depend on the
  // stand-in's last values, so a second call need not leave it as it was.
  if (IsSpanMovingStateVx(FPlannerState)) {
    Integer Speed = 0;
    TSpanSlideDirectionVx Direction = ssdDownVx;
    if (CanSpanMoveSliding(P, Speed, Direction))
      StartSpanMoveSliding(Speed, Direction);
    else
      StopSpanMoveSliding();
  }
  if (FPlannerState == psCellsRangeSelectionVx) {
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.X < 0 || Cell.Y < 0) return;
    TPlannerViewCellTypeVx CellType = pctTopLeftCellVx;
    Integer LocalCol = -1, LocalRow = -1;
    GetCellType(Cell.X, Cell.Y, CellType, LocalCol, LocalRow);
    if (CellType == pctDataCellVx && LocalCol >= 0 && LocalRow >= 0) SetSelectionRange(TGridCoord{Col(), Row()}, Cell);
  }
}

void TCustomPlannerViewVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  try {
    TCustomSpreadGridVx::MouseUp(Button, Shift, X, Y);
  } catch (...) {
    // The drag is not left half way when the grid's own handling fails.
    if (IsMouseState(FPlannerState)) StopPlannerState(false, X, Y);
    throw;
  }
  if (IsMouseState(FPlannerState)) StopPlannerState(true, X, Y);
}

void TCustomPlannerViewVx::CancelMode() {
  TCustomSpreadGridVx::CancelMode();
  if (IsMouseState(FPlannerState)) StopPlannerState(false);
}

void TCustomPlannerViewVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                          const TRect& ACellRect, const TPoint& GridMousePos,
                                          const TPoint& CellMousePos) {
  TCustomSpreadGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (Button != mbLeft || !Shift.Contains(ssDouble)) return;
  if (Cell.X < FDataColsOffset || Cell.Y < FDataRowsOffset) return;
  if (!FOptions.Contains(pgoAddEventOnDoubleClickVx) || FSelectedPlanItem || FMouseDoubleClickProcessed) return;
  TPlannerControlVx* Control = PlannerControl();
  if (!Control || !PlannerDataSource()) return;
  if (Control->CheckPlannerItemChangeOperation(this, nullptr, paoAppendPlanItemVx)) Control->ShowNewPlanItemDialog();
}

void TCustomPlannerViewVx::DoContextPopup(TPoint MousePos, bool& Handled) {
  // No menu while a drag runs: the box under the mouse may be the stand-in,
  // which no application code may get hold of.
  if (FPlannerState != psNormalVx) {
    Handled = true;
    return;
  }
  TPlannerControlVx* Control = PlannerControl();
  if (Control) {
    if (TTimeSpanDisplayItemVx* Span = CheckHitSpanItem(mbRight, TShiftState(), MousePos.X, MousePos.Y)) {
      Control->DoTimeSpanContextPopup(MousePos, this, Span);
      Handled = true;
      return;
    }
  }
  TCustomSpreadGridVx::DoContextPopup(MousePos, Handled);
}

// ---------------------------------------------------------------------------
// Keys

void TCustomPlannerViewVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomSpreadGridVx::KeyDown(Key, Shift);
  switch (Key) {
    case VK_ESCAPE:
      if (FPlannerState == psNormalVx) break;
      CancelMode();
      StopPlannerState(false);
      break;
    case VK_DELETE:
      // Never while a drag holds the item.
      if (FSelectedPlanItem && FPlannerState == psNormalVx) DeleteSelectedPlanItem();
      break;
    case VK_F2: {
      if (!FSelectedPlanItem || FPlannerState != psNormalVx) break;
      TPoint P;
      GetCursorPos(&P);
      StartSpanMove(SpanItemByPlanItem(FSelectedPlanItem), ScreenToClient(P));
      if (FDummyPlanItemFor) SetPlannerState(psSpanTestMovingVx);
      break;
    }
    default: break;
  }
}

void TCustomPlannerViewVx::DeleteSelectedPlanItem() {
  TPlannerControlVx* Control = PlannerControl();
  TPlannerDataSourceVx* Source = PlannerDataSource();
  TPlannerDataItemVx* Item = FSelectedPlanItem;
  if (!Control || !Source || !Control->CheckPlannerItemChangeOperation(this, Item, paoDeletePlanItemVx)) return;
  if (!DeletePrompt()) return;
  // The prompt ran a message loop: the item may have gone meanwhile.
  if (Source->IndexOf(Item) < 0) return;
  try {
    Source->DeleteItem(Item);
  } catch (...) {
    // The storage refused: the item stays, and so does what the view shows.
    PlannerDataSourceChanged();
    Application()->HandleException(this);
    return;
  }
  if (FSelectedPlanItem == Item) SetSelectedPlanItem(nullptr);
}

bool TCustomPlannerViewVx::DeletePrompt() {
  const HWND Focused = GetFocus();
  const TModalResult Answer =
      MessageDlg(VexorLanguageConsts()->PlannerDeletePlanItemVx(), mtConfirmation, mbOKCancel, 0);
  if (Focused && GetFocus() != Focused && IsWindow(Focused)) ::vx::SetFocus(Focused);
  return Answer != mrCancel;
}

// ---------------------------------------------------------------------------
// The state and the stand-in

void TCustomPlannerViewVx::SetPlannerState(TPlannerStateVx State) {
  if (FPlannerState == State) return;
  const TPlannerStateVx Old = FPlannerState;
  FPlannerState = State;
  // Sliding belongs to one move: whatever the state becomes, it ends.
  StopSpanMoveSliding();
  PlannerStateChanged(Old);
}

void TCustomPlannerViewVx::PlannerStateChanged(TPlannerStateVx) { HideMoveHintWindow(); }

void TCustomPlannerViewVx::CheckSetDummyPlanItem(TPlannerDataItemVx* Item, TPlannerDataItemVx* NewValuesItem) {
  TPlannerControlVx* Control = PlannerControl();
  String ErrorText;
  if (!FDummyPlanItem || !Control) return;
  if (Control->CheckPlannerItemInteractiveChanging(this, Item, NewValuesItem, ErrorText))
    FDummyPlanItem->Assign(NewValuesItem);
}

void TCustomPlannerViewVx::SizeDummyPlanItem(TDateTime T, bool AtEnd) {
  TPlannerDataItemVx* Dummy = FDummyPlanItem.get();
  TPlannerDataItemVx* Check = FDummyCheckPlanItem.get();
  if (!Dummy || !Check || !FDummyPlanItemFor) return;
  if (AtEnd ? T <= Dummy->StartTime() || T == Dummy->EndTime() : T >= Dummy->EndTime() || T == Dummy->StartTime())
    return;
  Check->Assign(Dummy);
  if (AtEnd)
    Check->SetEndTime(T);
  else
    Check->SetStartTime(T);
  CheckSetDummyPlanItem(FDummyPlanItemFor, Check);
  PlannerDataSourceChanged();
}

void TCustomPlannerViewVx::UpdateDummySpanItemByDays(const TPoint& MousePos, Integer MovingDaysShift,
                                                     const std::function<bool(const TGridCoord& Cell)>& IsDayCell) {
  TPlannerDataItemVx* Dummy = FDummyPlanItem.get();
  TPlannerDataItemVx* Check = FDummyCheckPlanItem.get();
  if (!Dummy || !Check || !FDummyPlanItemFor) return;
  const bool Moving = IsSpanMovingStateVx(FPlannerState);
  const TGridCoord Cell = MouseCoord(MousePos.X, MousePos.Y);
  if (Cell.X < 0 || Cell.Y < 0 || !IsDayCell(Cell)) {
    if (Moving) ShowMoveHintWindow(Dummy, MousePos);
    return;
  }
  const TDateTime Day = CellToDateTime(Cell.X, Cell.Y);
  TPlannerResourceVx* Target =
      GetResourceViewAtCell(Cell.X, Cell.Y) >= 0 ? GetResourceAtCell(Cell.X, Cell.Y) : Dummy->Resource();
  const bool SameResource = Target == Dummy->Resource();
  if (FPlannerState == psSpanRightSizingVx) {
    if (SameResource) SizeDummyPlanItem(Day + 1, true);
    return;
  }
  if (FPlannerState == psSpanLeftSizingVx) {
    if (SameResource) SizeDummyPlanItem(Day, false);
    return;
  }
  if (!Moving) return;
  const TDateTime StartDay = Day - MovingDaysShift;
  if (StartDay != DateOf(Dummy->StartTime()) || !SameResource) {
    const TDateTime Start = StartDay + TimeOf(Dummy->StartTime()), Duration = Dummy->Duration();
    Check->Assign(Dummy);
    Check->SetStartTime(Start);
    Check->SetEndTime(Start + Duration);
    Check->SetResource(Target);
    CheckSetDummyPlanItem(FDummyPlanItemFor, Check);
    PlannerDataSourceChanged();
  }
  ShowMoveHintWindow(Dummy, MousePos);
}

Integer TCustomPlannerViewVx::DaysShiftUnderMouse(TTimeSpanDisplayItemVx* Span, const TPoint& MousePos) {
  if (!Span || !Span->PlanItem()) return 0;
  const TGridCoord Cell = MouseCoord(MousePos.X, MousePos.Y);
  if (Cell.X < FDataColsOffset || Cell.Y < FDataRowsOffset) return 0;
  return PlannerDaysFromVx(Span->PlanItem()->StartTime(), CellToDateTime(Cell.X, Cell.Y));
}

void TCustomPlannerViewVx::StartSpanMove(TTimeSpanDisplayItemVx* Span, const TPoint& P) {
  if (!Span || !Span->AllowedInteractiveChanges().Contains(sichSpanMovingVx) || !FDummyPlanItem) return;
  FTopLeftSpanShift = TSize(-5, -5);
  InitSpanItemMoving(Span, P);
  FDummyPlanItem->Assign(Span->PlanItem());
  FDummyPlanItemFor = Span->PlanItem();
}

void TCustomPlannerViewVx::ApplyDummyPlanItem() {
  TPlannerDataItemVx* Item = FDummyPlanItemFor;
  TPlannerDataItemVx* Dummy = FDummyPlanItem.get();
  const bool Differs = Item->StartTime() != Dummy->StartTime() || Item->EndTime() != Dummy->EndTime() ||
                       Item->Resource() != Dummy->Resource() || Item->AllDay() != Dummy->AllDay();
  if (!Differs) return;
  FDummyCheckPlanItem->Assign(Item);
  // The stand-in holds a valid period: its start comes first, so the end
  // never lies before it. A refusing storage makes the item take back
  // its old values inside EndEdit.
  Item->BeginEdit();
  Item->SetStartTime(Dummy->StartTime());
  Item->SetEndTime(Dummy->EndTime());
  Item->SetResource(Dummy->Resource());
  Item->SetAllDay(Dummy->AllDay());
  Item->EndEdit(true);
  NotifyPlanItemChanged(Item, FDummyCheckPlanItem.get());
}

void TCustomPlannerViewVx::StopPlannerState(bool Apply, Integer, Integer) {
  if (FPlannerState == psNormalVx) return;
  std::exception_ptr Failure;
  if (Apply && FDummyPlanItemFor && FDummyPlanItem && FDummyCheckPlanItem) {
    // An item that left the source meanwhile is not written.
    TPlannerDataSourceVx* Source = PlannerDataSource();
    if (Source && Source->IndexOf(FDummyPlanItemFor) >= 0) {
      try {
        ApplyDummyPlanItem();
      } catch (...) {
        Failure = std::current_exception();
      }
    }
  }
  // Whatever happened, the view is idle again and shows what the items hold.
  SetPlannerState(psNormalVx);
  FDummyPlanItemFor = nullptr;
  SetMouseCapture(false);
  PlannerDataSourceChanged();
  StopSpanMoveSliding();
  // Reported once, after the view is whole again (the report cancels the
  // capture's mode and may run a message loop).
  if (Failure) {
    try {
      std::rethrow_exception(Failure);
    } catch (...) {
      Application()->HandleException(this);
    }
  }
}

void TCustomPlannerViewVx::NotifyPlanItemChanged(TPlannerDataItemVx* Item, TPlannerDataItemVx* OldValues) {
  if (TPlannerControlVx* Control = PlannerControl()) Control->PlannerItemInteractiveChanged(this, Item, OldValues);
}

// ---------------------------------------------------------------------------
// Sliding

bool TCustomPlannerViewVx::CanSpanMoveSliding(const TPoint& P, Integer& Speed, TSpanSlideDirectionVx& Direction) {
  if (!IsSpanMovingStateVx(FPlannerState)) return false;
  const Integer Zone = DefaultRowHeight() * 2;
  // Tested against one axis: Pos is the point on it, in the axis's own
  // direction (a mirrored layout runs the horizontal axis from the right).
  const auto Slides = [&](TGridAxisDataVx* Axis, Integer Pos, TSpanSlideDirectionVx Back,
                          TSpanSlideDirectionVx Forth) {
    const Integer Start = Axis->FixedBoundary(), Stop = Axis->ContraStart();
    if (Pos > Start && Pos < Start + Zone && Axis->RolStartVisPos() > 0) {
      Speed = (Start + Zone - Pos) / 2;
      Direction = Back;
      return true;
    }
    if (Pos > Stop - Zone && Pos < Stop && Stop < Start + Axis->RolLen() - Axis->RolStartVisPos()) {
      Speed = (Pos + Zone - Stop) / 2;
      Direction = Forth;
      return true;
    }
    return false;
  };
  const Integer X = UseRightToLeftAlignment() ? HorzAxis()->RightToLeftReflect(P.X) : P.X;
  return Slides(VertAxis(), P.Y, ssdUpVx, ssdDownVx) || Slides(HorzAxis(), X, ssdLeftVx, ssdRightVx);
}

void TCustomPlannerViewVx::StartSpanMoveSliding(Integer Speed, TSpanSlideDirectionVx Direction) {
  FSpanMoveSlidingSpeed = Speed;
  FSlideDirection = Direction;
  if (FSpanMoveSlidingTimer->Enabled()) return;
  FSpanMoveSlidingTimer->SetEnabled(true);
  SlidingTimerEvent();
}

void TCustomPlannerViewVx::StopSpanMoveSliding() {
  if (FSpanMoveSlidingTimer) FSpanMoveSlidingTimer->SetEnabled(false);
}

void TCustomPlannerViewVx::SlidingTimerEvent() {
  if (!IsSpanMovingStateVx(FPlannerState)) {
    StopSpanMoveSliding();
    return;
  }
  const Int64 Step = FSpanMoveSlidingSpeed;
  switch (FSlideDirection) {
    case ssdLeftVx: SafeScrollData(-Step, 0); break;
    case ssdRightVx: SafeScrollData(Step, 0); break;
    case ssdUpVx: SafeScrollData(0, -Step); break;
    case ssdDownVx: SafeScrollData(0, Step); break;
  }
  TPoint P;
  GetCursorPos(&P);
  UpdateDummySpanItemSize(ScreenToClient(P));
}

// ---------------------------------------------------------------------------
// Hints

void TCustomPlannerViewVx::SpanItemHintShow(THintInfo& Info) {
  if (FPlannerState != psNormalVx) return;
  TTimeSpanDisplayItemVx* Span = CheckHitSpanItem(mbLeft, TShiftState(), FHitTest.X, FHitTest.Y);
  if (!Span) return;
  TPlannerDataItemVx* Item = Span->PlanItem();
  TPlannerViewSpanHintParamsVx Params;
  Params.HintPos = ScreenToClient(Info.HintPos);
  Params.HintMaxWidth = Info.HintMaxWidth;
  Params.HintColor = Info.HintColor;
  Params.ReshowTimeout = Info.ReshowTimeout;
  Params.HideTimeout = Info.HideTimeout;
  Params.HintStr.clear();
  Params.CursorRect = TRect();
  TFont* Font = HintFont();
  Font->Assign(Screen()->HintFont());
  Params.HintFont = Font;
  TPlannerControlVx* Control = PlannerControl();
  const TPoint CursorPos = Info.CursorPos;
  bool Processed = false;
  if (Control && Control->OnSpanItemHintShow())
    Control->OnSpanItemHintShow()(Control, this, CursorPos, TRect(), CursorPos, Span, &Params, Processed);
  if (FOnSpanItemHintShow) FOnSpanItemHintShow(Control, this, CursorPos, TRect(), CursorPos, Span, &Params, Processed);
  if (!Processed) {
    // A handler may have rebuilt the spans: the default text asks again.
    Span = SpanItemByPlanItem(Item);
    if (Span) DefaultFillSpanItemHintShowParams(Span, &Params);
  }
  Info.HintPos = ClientToScreen(Params.HintPos);
  Info.HintMaxWidth = Params.HintMaxWidth;
  Info.HintColor = Params.HintColor;
  Info.ReshowTimeout = Params.ReshowTimeout;
  Info.HideTimeout = Params.HideTimeout;
  Info.HintStr = Params.HintStr;
  Info.CursorRect = Params.CursorRect;
  Info.HintWindowClass = THintWindowVx::StaticClass();
  Info.HintData = Params.HintFont ? Params.HintFont : Font;
}

void TCustomPlannerViewVx::DefaultFillSpanItemHintShowParams(TTimeSpanDisplayItemVx* SpanItem,
                                                             TPlannerViewSpanHintParamsVx* Params) {
  const TPlannerDataItemVx* Item = SpanItem->PlanItem();
  if (!Item) return;
  String Text = FormatDateTime("h:nn", Item->StartTime()) + " - " + FormatDateTime("h:nn", Item->EndTime()) + " " +
                Item->Title();
  if (!Item->Body().empty()) Text += String(sLineBreak) + Item->Body();
  Params->HintStr = Text;
}

TFont* TCustomPlannerViewVx::HintFont() {
  if (!FHintFont) FHintFont = std::make_unique<TFont>();
  return FHintFont.get();
}

// ---------------------------------------------------------------------------
// Event navigation

// An event that starts exactly when the period ends lies after the period
// (its end is exclusive): the search from the end includes that instant.
Variant TCustomPlannerViewVx::GetNextEventAfter(TDateTime T) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return Null();
  bool Found = false;
  TDateTime Best = 0;
  for (Integer I = 0; I < Source->Count(); ++I) {
    const TDateTime Start = Source->Items(I)->StartTime();
    if (Start >= T && (!Found || Start < Best)) {
      Best = Start;
      Found = true;
    }
  }
  return Found ? VarFromDateTime(Best) : Null();
}

Variant TCustomPlannerViewVx::GetNextEventBefore(TDateTime T) {
  TPlannerDataSourceVx* Source = PlannerDataSource();
  if (!Source) return Null();
  bool Found = false;
  TDateTime Best = 0;
  for (Integer I = 0; I < Source->Count(); ++I) {
    const TDateTime Start = Source->Items(I)->StartTime();
    if (Start < T && (!Found || Start > Best)) {
      Best = Start;
      Found = true;
    }
  }
  return Found ? VarFromDateTime(Best) : Null();
}

void TCustomPlannerViewVx::GotoNextEventInTheFuture() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  const Variant Next = GetNextEventAfter(End);
  if (!VarIsNull(Next)) SetCurrentTime(Next.AsDateTime());
}

void TCustomPlannerViewVx::GotoPriorEventInThePast() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  const Variant Prior = GetNextEventBefore(Start);
  if (!VarIsNull(Prior)) SetCurrentTime(Prior.AsDateTime());
}

}  // namespace vx
