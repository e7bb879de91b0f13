// How a planner view answers injected mouse and key input on the headless
// screen: the sizing zones and their cursor, the move threshold, drags that
// are applied (in one write with the events in order), discarded or refused
// by the application or by the storage, sliding near an edge on the
// virtual clock, Delete with its prompt, the test move of F2, double
// clicks, the span menu, hints and the search for the next event.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "planner/PlannerDataVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Timers.h"

namespace vx::test {

namespace {

// One day in 48 rows of half an hour, 20 pixels each, in one data column
// of 200 pixels after a fixed hours column of 40; a fixed caption row of
// 20 pixels on top. A box runs over its item's rows, 10 pixels in from
// both sides of the data column. A drag moves or sizes the stand-in by
// whole rows under the mouse, as a day view does.
class TInteractionTestViewVx : public TCustomPlannerViewVx {
  VX_CLASS(TInteractionTestViewVx, TCustomPlannerViewVx)
 public:
  // These sizes carry the numbers of the tests: 20 pixels are half an hour, 40 an hour and the
  // whole day is 960 pixels tall.
  static constexpr Integer HoursWidth = 40, ColWidth = 200, RowHeight = 20, Rows = 48;

  explicit TInteractionTestViewVx(TComponent* AOwner) : TCustomPlannerViewVx(AOwner) {}

  THoursBarAreaVx* CreateHoursBarArea() override { return new THoursVertBarAreaVx(this); }
  TDayNameAreaVx* CreateDayNameArea() override { return new TDayNameVertAreaVx(this); }
  // A period is one day, so the step between periods is whole days.
  TDateTime AppendPeriod(TDateTime Time, Integer Periods) override { return Time + Periods; }

  void BuildGridData() override {
    // Built once: a rebuild during a drag keeps the scroll position.
    if (ColCount() != 2 || RowCount() != Rows + 1) {
      // The default height is set beside the real row heights because the sliding zone is measured
      // as twice the default height.
      SetDefaultRowHeight(RowHeight);
      SetFixedColCount(1);
      SetFixedRowCount(1);
      SetGridSize(2, Rows + 1);
      SetColWidths(0, HoursWidth);
      SetColWidths(1, ColWidth);
      for (Integer J = 0; J <= Rows; ++J) SetRowHeights(J, RowHeight);
      // The offsets must agree with the 1 that GetCellType takes off each index and with the
      // single fixed row and column.
      FDataColsOffset = 1;
      FDataRowsOffset = 1;
    }
    TCustomPlannerViewVx::BuildGridData();
  }
  // Local indexes count from the first data cell, so a fixed cell gets -1 in the direction in
  // which it is fixed.
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override {
    LocalCol = ACol - 1;
    LocalRow = ARow - 1;
    if (ACol == 0)
      CellType = ARow == 0 ? pctTopLeftCellVx : pctTimeCellVx;
    else
      CellType = ARow == 0 ? pctDayNameCellVx : pctDataCellVx;
  }
  // Row 0 is the caption, so row 1 is midnight and row 3 is 1:00.
  TDateTime CellToDateTime(Integer, Integer ARow) override { return StartDate() + (ARow - 1) / Double(Rows); }
  TDateTime GetDataCellTimeLength() override { return 1.0 / Rows; }

  // Allowed is copied to the box at each build. A test that changes it must therefore rebuild the
  // view before the change shows.
  void InitSpanItem(TTimeSpanDisplayItemVx* Span) override {
    Span->SetStartTime(Span->PlanItem()->StartTime());
    Span->SetEndTime(Span->PlanItem()->EndTime());
    Span->SetAllowedInteractiveChanges(Allowed);
  }
  // Boxes are placed in data area coordinates, without the fixed cells and the scrolling. An item
  // from 1:00 to 3:00 runs from 40 to 120, and from 10 to 190 across.
  void SetDisplayPosesSpanItems() override {
    for (Integer I = 0; I < SpanItemsCount(); ++I) {
      TTimeSpanDisplayItemVx* Span = GetSpanItems(I);
      Span->SetBoundRect(TRect(10, PosOf(Span->StartTime()), ColWidth - 10, PosOf(Span->EndTime())));
    }
  }
  void InitSpanItemMoving(TTimeSpanDisplayItemVx* Span, const TPoint& P) override {
    // Remembers how many rows below the item's start the mouse took hold. A grab in row 4 of an
    // item that starts in row 2 gives 2, and the box keeps that distance while it moves.
    FGrabRows = RowAt(P.Y) - RowOf(Span->PlanItem()->StartTime());
  }
  void UpdateDummySpanItemSize(const TPoint& P) override {
    TPlannerDataItemVx* Dummy = DummyPlanItem();
    TPlannerDataItemVx* For = DummyPlanItemFor();
    if (!Dummy || !For) return;
    // The pointer owns the copy, so it is freed on the early returns as well.
    std::unique_ptr<TPlannerDataItemVx> Check(PlannerDataSource()->CreateTmpPlannerItem());
    Check->Assign(Dummy);
    // Half a row is added so that an edge snaps to the nearest row boundary: 29 pixels into the
    // data gives row 1, and 31 gives row 2.
    const TDateTime T = TimeOfRow(RowAt(P.Y + RowHeight / 2));
    switch (PlannerState()) {
      case psSpanTopSizingVx:
        // The start must stay before the end, so a box never shrinks to nothing or turns over; the
        // bottom edge keeps the same rule from its side.
        if (T >= Dummy->EndTime() || T == Dummy->StartTime()) return;
        Check->SetStartTime(T);
        break;
      case psSpanButtomSizingVx:
        if (T <= Dummy->StartTime() || T == Dummy->EndTime()) return;
        Check->SetEndTime(T);
        break;
      case psSpanMovingVx:
      case psSpanTestMovingVx: {
        // The grab distance is taken off, so the start does not jump to the mouse. A result of -1
        // is 23:30 on the day before.
        const TDateTime Start = TimeOfRow(RowAt(P.Y) - FGrabRows);
        if (Start == Dummy->StartTime()) return;
        // The length is read before the start changes and then added to the new start, so moving
        // never stretches the item.
        const TDateTime Length = Dummy->EndTime() - Dummy->StartTime();
        Check->SetStartTime(Start);
        Check->SetEndTime(Start + Length);
        break;
      }
      default: return;
    }
    CheckSetDummyPlanItem(For, Check.get());
    PlannerDataSourceChanged();
  }

  // By default all four edges and moving are allowed, so a test has to narrow this set to see a
  // zone disappear.
  TSpanInteractiveChanges Allowed{sichSpanTopSizingVx, sichSpanButtomSizingVx, sichSpanLeftSizingVx,
                                  sichSpanRightSizingVx, sichSpanMovingVx};

 private:
  // Rounds, because a time is a fraction of a day: 1:00 should be 40 pixels, and a result just
  // under 40 would otherwise be cut to 39 and fall into the row before.
  Integer PosOf(TDateTime T) { return static_cast<Integer>(std::lround((T - StartDate()) * Rows * RowHeight)); }
  Integer RowOf(TDateTime T) { return PosOf(T) / RowHeight; }
  // The data row under a client Y (counted from the first data row).
  Integer RowAt(Integer Y) {
    // The fixed row is taken off and the scrolled distance added, so the same client point means a
    // later row after sliding.
    const Integer Pos = Y - VertAxis()->FixedBoundary() + static_cast<Integer>(VertAxis()->RolStartVisPos());
    // Integer division cuts towards zero, so without the test a point 5 pixels above the data
    // would count as row 0. There is no upper limit: points below the last row give 48 and more.
    return Pos < 0 ? -1 : Pos / RowHeight;
  }
  // Normalized like the times from At, so that the comparisons for equality with item times hold.
  TDateTime TimeOfRow(Integer R) { return NormalizeDateTime(StartDate() + R / Double(Rows)); }

  // Set when a move starts and used until it ends; sizing does not read it.
  Integer FGrabRows = 0;
};

VX_IMPLEMENT_CLASS(TInteractionTestViewVx)

TDateTime At(Double Hour) { return NormalizeDateTime(March15 + Hour / 24); }
// Leaves the date out, so an item moved to another day at the same hours gives the same text.
String Times(TPlannerDataItemVx* Item) {
  return FormatDateTime("h:nn", Item->StartTime()) + "-" + FormatDateTime("h:nn", Item->EndTime());
}

// A view of class V on a shown form over a data source, March 15 shown,
// with a log of what the storage, the control's receivers and the changed
// event saw, and the user's mouse and keys at client points of the view.
template <class V>
class PlannerInputTest : public PlannerControlOnForm, public TViewOnScreen {
 protected:
  // Tells the mouse helpers which control their client points belong to.
  TControl* MouseTarget() override { return View; }
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    // The responder is shared by the tests, so answers and questions of an earlier test are
    // cleared here and again in TearDown.
    HeadlessDialogResponder()->Reset();
    Source = new TPlannerDataSourceVx(Form);
    Control->SetPlannerDataSource(Source);
    View = static_cast<V*>(Control->CreatePlannerGrid(V::StaticClass(), Form));
    View->SetName("View1");
    // The date is set on the control and not on the view, which then follows it.
    Control->SetCurrentTime(March15);
    ProcessPendingMessages();
  }
  void TearDown() override {
    // The handler captures this fixture while the application outlives it, so it must be taken off
    // here.
    Application()->SetOnException(nullptr);
    HeadlessDialogResponder()->Reset();
    // Receiver is a member of the fixture, so the control must let go of it while both still
    // exist.
    if (Registered) Control->UnRegisterChanges(&Receiver);
    PlannerControlOnForm::TearDown();
  }

  // The item is filled before it is added, so that the source reports one complete item. It then
  // belongs to the source.
  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, const String& Title) {
    TPlannerDataItemVx* New = Source->CreatePlannerItem();
    New->SetTitle(Title);
    New->SetStartTime(Start);
    New->SetEndTime(End);
    Source->AddItem(New);
    ProcessPendingMessages();
    return New;
  }
  // Writes, control notices and changed events, in the order they came.
  void LogEvents() {
    Source->SetOnApplyUpdateToDataStorage([this](TPlannerDataSourceVx*, TPlannerDataItemVx* I, TUpdateStatus S) {
      // The line is written before the throw, so a refused write appears in the log too.
      Log.push_back(String("storage ") + (S == usModified ? "modified " : "other ") + Times(I));
      if (StorageError) throw Exception("The calendar server is offline");
    });
    Receiver.OnChange = [this] {
      Log.push_back(String("receiver ") +
                    (View->SpanItemByPlanItem(View->DummyPlanItem()) ? "with stand-in" : "without stand-in"));
    };
    Control->RegisterChanges(&Receiver);
    // TearDown unregisters by this flag, since many tests never register the receiver.
    Registered = true;
    Control->SetOnPlannerItemInteractiveChanged(
        [this](TPlannerControlVx*, TCustomPlannerViewVx* Sender, TPlannerDataItemVx* I, TPlannerDataItemVx* Old) {
          EXPECT_EQ(Sender, View);
          Log.push_back("changed " + Times(Old) + " to " + Times(I));
        });
  }
  void CountErrors() {
    // Collects the text of errors that reach the application, so a test can tell how often the
    // user would have seen one.
    Application()->SetOnException([this](TObject*, Exception* E) { Errors.push_back(E->Message()); });
  }

  // The box of an item in client coordinates as the view draws it.
  TRect Box(TPlannerDataItemVx* Of) {
    TTimeSpanDisplayItemVx* Span = View->SpanItemByPlanItem(Of);
    if (!Span) return TRect();
    TRect R = View->GetSpanItemDrawRect(Span);
    // The drawn rectangle is in reading order while the mouse uses real client points. In a client
    // area 300 wide, 50 to 230 becomes 70 to 250.
    if (View->UseRightToLeftAlignment())
      R = TRect(View->ClientWidth() - R.Right, R.Top, View->ClientWidth() - R.Left, R.Bottom);
    return R;
  }
  static TPoint Offset(const TPoint& P, Integer DX, Integer DY) { return TPoint(P.X + DX, P.Y + DY); }

  // One single move lies between press and release, so the view sees no points on the way.
  void Drag(const TPoint& From, const TPoint& To) {
    Press(From);
    MoveTo(To);
    Release(To);
  }
  void Key(Word K) {
    Headless->KeyPress(K);
    ProcessPendingMessages();
  }
  // Nothing of a drag is left: idle, no stand-in, no capture, no sliding.
  void ExpectIdle() {
    EXPECT_EQ(View->PlannerState(), psNormalVx);
    EXPECT_EQ(View->DummyPlanItemFor(), nullptr);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_FALSE(View->SpanMoveSlidingTimer()->Enabled());
    EXPECT_EQ(View->SpanItemByPlanItem(View->DummyPlanItem()), nullptr) << "no stand-in is shown";
  }

  struct TReceiver : TTestChangeReceiver {
    // The base records the notice first, then the test's own function runs.
    void PlannerDataSourceChange(TObject* Sender) override {
      TTestChangeReceiver::PlannerDataSourceChange(Sender);
      if (OnChange) OnChange();
    }
    std::function<void()> OnChange;
  };

  TPlannerDataSourceVx* Source = nullptr;
  V* View = nullptr;
  // Storage, receiver and changed event share one list, since the tests compare their order and
  // not just their number.
  std::vector<String> Log;
  std::vector<String> Errors;
  // Read at each write, so a test can switch the refusal on and off between drags.
  bool StorageError = false;
  TReceiver Receiver;
  bool Registered = false;
};

// The small day view with one item from 1:00 to 3:00.
class PlannerInteractionTest : public PlannerInputTest<TInteractionTestViewVx> {
 protected:
  // The item is added here, before a test can start logging, so logs begin empty.
  void SetUp() override {
    PlannerInputTest::SetUp();
    Item = AddItem(1, 3, "Review");
  }
  // Takes hours from midnight of March 15; negative hours and hours past 24 reach other days. It
  // hides the base version, hence the qualified call.
  TPlannerDataItemVx* AddItem(Double FromHour, Double ToHour, const String& Title) {
    return PlannerInputTest::AddItem(At(FromHour), At(ToHour), Title);
  }
  TPlannerDataItemVx* Item = nullptr;
};

// The week view of the library with one item on the second day, 1:00 to
// 2:30, scrolled to midnight.
class PlannerWeekInteractionTest : public PlannerInputTest<TPlannerWeekViewVx> {
 protected:
  void SetUp() override {
    PlannerInputTest::SetUp();
    // A size wide and tall enough for the whole week; the row positions are read only after the
    // view has taken it.
    Form->SetBounds(0, 0, 900, 700);
    ProcessPendingMessages();
    // Days are counted from the first day shown, so the tests do not depend on the weekday that
    // starts the week.
    Week = View->StartDate();
    Item = AddItem(Week + 1 + 1.0 / 24, Week + 1 + 2.5 / 24, "Review");
    View->SetTopPos(0);
    ProcessPendingMessages();
  }
  // The client centre of the time row of Hour in the day column Day, and
  // the point that drags a box's start there (the view shifts a moving
  // mouse by 5 pixels up and left).
  TPoint CellCentre(Integer Day, Double Hour) {
    // The week view also has two rows an hour, so 4:00 lies 8 rows and 2:30 lies 5 rows below the
    // first time row.
    const Integer Row = View->DataRowsOffset() + static_cast<Integer>(Hour * 2);
    const TRect R = View->CellRect(View->DataColsOffset() + Day, Row, false, true);
    return Centre(R);
  }
  TPoint MoveTarget(Integer Day, Double Hour) { return Offset(CellCentre(Day, Hour), 5, 5); }
  String DayAndTimes(TPlannerDataItemVx* Of) {
    // Gives the day column and the times, such as "3 4:00-5:30" for an item on the fourth day.
    return IntToStr(static_cast<Integer>(DateOf(Of->StartTime()) - Week)) + " " + Times(Of);
  }

  TDateTime Week = 0;
  TPlannerDataItemVx* Item = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// Sizing zones

TEST_F(PlannerInteractionTest, APressOnAnEdgeZoneStartsSizingThatSide) {
  struct TCase {
    const char* Name;
    bool RightToLeft;
    Integer FromLeft, FromTop;  // from the box's left and top; negative: from its right and bottom
    TPlannerStateVx Expected;
  };
  const TRect R0 = Box(Item);
  ASSERT_FALSE(R0.IsEmpty());
  // The middle of one direction keeps the point out of the other direction's zones: the box is 180
  // wide and 80 tall, far more than the zones need.
  const Integer MidX = R0.Width() / 2, MidY = R0.Height() / 2;
  // The zones reach 5 pixels in from top and bottom and 8 from the sides, and the limit itself
  // still counts. Right to left, the sides change roles, as the item's start is then at the right.
  const TCase Cases[] = {
      {"5 below the top", false, MidX, 5, psSpanTopSizingVx},
      {"6 below the top", false, MidX, 6, psNormalVx},
      {"5 above the bottom", false, MidX, -5, psSpanButtomSizingVx},
      {"6 above the bottom", false, MidX, -6, psNormalVx},
      {"8 right of the left edge", false, 8, MidY, psSpanLeftSizingVx},
      {"9 right of the left edge", false, 9, MidY, psNormalVx},
      {"8 left of the right edge", false, -8, MidY, psSpanRightSizingVx},
      {"right to left: 8 right of the left edge", true, 8, MidY, psSpanRightSizingVx},
      {"right to left: 8 left of the right edge", true, -8, MidY, psSpanLeftSizingVx},
      {"right to left: 5 below the top", true, MidX, 5, psSpanTopSizingVx},
  };
  LogEvents();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Control->SetBiDiMode(C.RightToLeft ? bdRightToLeft : bdLeftToRight);
    ProcessPendingMessages();
    // Taken anew for each case, since the change of reading order moves the box.
    const TRect R = Box(Item);
    const TPoint P(C.FromLeft >= 0 ? R.Left + C.FromLeft : R.Right + C.FromLeft,
                   C.FromTop >= 0 ? R.Top + C.FromTop : R.Bottom + C.FromTop);
    Press(P);
    // The press alone decides the state; no movement is needed to begin sizing.
    EXPECT_EQ(View->PlannerState(), C.Expected);
    EXPECT_EQ(View->SelectedPlanItem(), Item);
    if (C.Expected != psNormalVx) {
      EXPECT_EQ(View->DummyPlanItemFor(), Item);
      EXPECT_EQ(GetCaptureControl(), View);
    }
    Release(P);
    ExpectIdle();
  }
  EXPECT_TRUE(Log.empty()) << "a press and release in place writes nothing";
  EXPECT_EQ(Times(Item), "1:00-3:00");
}

TEST_F(PlannerInteractionTest, TheSizingCursorShowsOverEditableEdgesOnly) {
  const TRect R = Box(Item);
  // The cursor is read after the move because the view sets it in answer to the mouse.
  const auto CursorAt = [&](const TPoint& P) {
    MoveTo(P);
    return GetCursor();
  };
  const HCURSOR Vertical = Screen()->Cursors(crSizeNS), Horizontal = Screen()->Cursors(crSizeWE);
  EXPECT_EQ(CursorAt(TPoint(R.Left + 50, R.Top + 2)), Vertical);
  EXPECT_EQ(CursorAt(TPoint(R.Left + 50, R.Bottom - 2)), Vertical);
  EXPECT_EQ(CursorAt(TPoint(R.Left + 3, R.Top + 30)), Horizontal);
  EXPECT_NE(CursorAt(Centre(R)), Vertical);
  EXPECT_NE(CursorAt(Centre(R)), Horizontal);
  // A box that allows only moving has no sizing zones.
  View->Allowed = TSpanInteractiveChanges{sichSpanMovingVx};
  // Rebuilds the boxes, because they carry the allowed changes as they were at the last build.
  View->PlannerDataSourceChanged();
  EXPECT_NE(CursorAt(TPoint(R.Left + 50, R.Top + 2)), Vertical);
  // Sizing is allowed again first, so that the read-only flag alone can explain the missing
  // cursor.
  View->Allowed = TSpanInteractiveChanges{sichSpanTopSizingVx, sichSpanButtomSizingVx, sichSpanMovingVx};
  Item->SetReadOnly(true);
  ProcessPendingMessages();
  EXPECT_NE(CursorAt(TPoint(R.Left + 50, R.Top + 2)), Vertical) << "a read-only item";
  EXPECT_NE(CursorAt(TPoint(R.Left + 50, R.Bottom - 2)), Vertical);
  Press(TPoint(R.Left + 50, R.Top + 2));
  EXPECT_EQ(View->PlannerState(), psNormalVx);
  Release(TPoint(R.Left + 50, R.Top + 2));
}

TEST_F(PlannerInteractionTest, AnEdgeScrolledUnderTheFixedRowsCannotBeTaken) {
  // The box's top lies 2 pixels under the caption row.
  const Integer Fixed = View->VertAxis()->FixedBoundary();
  // The box's top is at 60 and the caption row ends at 20, so scrolling by 42 puts the top at 18.
  View->SetTopPos(Box(Item).Top + 2 - Fixed);
  ProcessPendingMessages();
  const TRect R = Box(Item);
  ASSERT_EQ(R.Top, Fixed - 2);
  // Both points lie within 5 pixels of the box's true top, at 1 and 4 pixels below it. What tells
  // them apart is that the first is on the caption row.
  const TPoint OnCaption(R.Left + 50, Fixed - 1), InData(R.Left + 50, Fixed + 2);
  EXPECT_NE((MoveTo(OnCaption), GetCursor()), Screen()->Cursors(crSizeNS));
  Press(OnCaption);
  EXPECT_EQ(View->PlannerState(), psNormalVx) << "a press on the caption row sizes nothing";
  Release(OnCaption);
  EXPECT_EQ((MoveTo(InData), GetCursor()), Screen()->Cursors(crSizeNS)) << "the seen part near the top still sizes";
  Press(InData);
  EXPECT_EQ(View->PlannerState(), psSpanTopSizingVx);
  Release(InData);
  ExpectIdle();
}

// ---------------------------------------------------------------------------
// Moving

TEST_F(PlannerInteractionTest, AMoveStartsOnlyBeyondFivePixels) {
  struct TCase {
    Integer DX, DY;
    bool Moves;
  };
  // Each direction is measured by itself: 5 and 5 together do not start a move though the distance
  // is about 7, while 6 in one direction does.
  const TCase Cases[] = {{5, 0, false}, {0, 5, false},  {5, 5, false},  {-5, -5, false},
                         {6, 0, true},  {0, -6, true},  {-6, 5, true},  {3, 6, true}};
  LogEvents();
  const TPoint From = Centre(Box(Item));
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.DX << ", " << C.DY);
    Press(From);
    MoveTo(Offset(From, C.DX, C.DY));
    EXPECT_EQ(View->PlannerState(), C.Moves ? psSpanMovingVx : psNormalVx);
    EXPECT_EQ(View->DummyPlanItemFor(), C.Moves ? Item : nullptr);
    // Escape comes before the release, so even the cases that moved have nothing to apply.
    Key(VK_ESCAPE);
    EXPECT_EQ(View->PlannerState(), psNormalVx);
    Release(Offset(From, C.DX, C.DY));
    ExpectIdle();
  }
  EXPECT_TRUE(Log.empty()) << "Escape discards every move";
  EXPECT_EQ(Times(Item), "1:00-3:00");
}

TEST_F(PlannerInteractionTest, AReleaseWhereTheMoveStartedWritesNothing) {
  LogEvents();
  const TPoint From = Centre(Box(Item));
  Press(From);
  // Two rows down is one hour later.
  MoveTo(Offset(From, 0, 40));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  EXPECT_EQ(Times(View->DummyPlanItem()), "2:00-4:00") << "the stand-in follows the mouse";
  EXPECT_EQ(Times(Item), "1:00-3:00");
  MoveTo(From);
  EXPECT_EQ(Times(View->DummyPlanItem()), "1:00-3:00");
  Release(From);
  ExpectIdle();
  EXPECT_TRUE(Log.empty()) << "no write-through, no changed event";
}

TEST_F(PlannerInteractionTest, EscapeOrCancelModeDuringAMoveRestoresTheBoxWithoutWriting) {
  struct TCase {
    const char* Name;
    std::function<void()> Discard;
  };
  // Both ways must end the drag alike: Escape comes through the keyboard, cancel mode as a message
  // to the view.
  const TCase Cases[] = {
      {"Escape", [this] { Key(VK_ESCAPE); }},
      {"cancel mode (another window takes the mouse)", [this] { View->Perform(WM_CANCELMODE, 0, 0); }},
  };
  LogEvents();
  const TRect Before = Box(Item);
  const TPoint From = Centre(Before);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Press(From);
    MoveTo(Offset(From, 0, 60));
    ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
    EXPECT_EQ(View->SpanItemByPlanItem(Item), nullptr) << "the dragged item gives way to its stand-in";
    EXPECT_EQ(Box(View->DummyPlanItem()).Top, Before.Top + 60);
    C.Discard();
    ExpectIdle();
    EXPECT_EQ(Box(Item), Before);
    EXPECT_EQ(Times(Item), "1:00-3:00");
    // The button is still down after the discard; its late release must not apply anything, which
    // the empty log confirms.
    Release(Offset(From, 0, 60));
  }
  EXPECT_TRUE(Log.empty());
}

TEST_F(PlannerInteractionTest, AnAppliedDragWritesOnceAndTellsTheOldValuesLast) {
  LogEvents();
  const TRect Before = Box(Item);
  const TPoint From = Centre(Before);
  Integer SelectionChanges = 0;
  View->SetOnSelectionChanged([&](TObject*) { ++SelectionChanges; });
  Press(From);
  // The press selects the item, which is the one change counted; the rest of the drag must add
  // none.
  EXPECT_EQ(SelectionChanges, 1);
  MoveTo(Offset(From, 0, 40));
  EXPECT_EQ(View->SelectedPlanItem(), Item) << "the item stays selected while its stand-in moves";
  Release(Offset(From, 0, 40));
  const std::vector<String> Expected = {"storage modified 2:00-4:00", "receiver with stand-in",
                                        "changed 1:00-3:00 to 2:00-4:00"};
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  EXPECT_EQ(SelectionChanges, 1) << "the selection never changed";
  ExpectIdle();
  EXPECT_EQ(Times(Item), "2:00-4:00");
  EXPECT_EQ(Box(Item).Top, Before.Top + 40) << "the final rebuild shows the real item";
  // Sizing the bottom edge by two rows.
  Log.clear();
  const TRect Moved = Box(Item);
  Press(TPoint(Moved.Left + 50, Moved.Bottom - 2));
  ASSERT_EQ(View->PlannerState(), psSpanButtomSizingVx);
  // From 2 pixels above the edge to 38 below it is 40 pixels, so the end goes from 4:00 to 5:00.
  MoveTo(TPoint(Moved.Left + 50, Moved.Bottom + 38));
  Release(TPoint(Moved.Left + 50, Moved.Bottom + 38));
  const std::vector<String> Sized = {"storage modified 2:00-5:00", "receiver with stand-in",
                                     "changed 2:00-4:00 to 2:00-5:00"};
  EXPECT_EQ(Log, Sized);
  ExpectIdle();
}

TEST_F(PlannerInteractionTest, ARefusedStepKeepsTheLastAcceptedValues) {
  LogEvents();
  std::vector<TPlannerDataItemVx*> Asked;
  Control->SetOnCheckPlannerItemInteractiveChanging([&](TPlannerControlVx*, TCustomPlannerViewVx*,
                                                        TPlannerDataItemVx* For, TPlannerDataItemVx* NewValues,
                                                        bool& ChangesAllowed, String& ErrorText) {
    Asked.push_back(For);
    // A move of 20 pixels proposes 1:30 and passes; one of 80 proposes 3:00 and is refused.
    if (NewValues->StartTime() > At(2)) {
      ChangesAllowed = false;
      ErrorText = "Not after two";
    }
  });
  const TPoint From = Centre(Box(Item));
  Press(From);
  MoveTo(Offset(From, 0, 20));
  EXPECT_EQ(Times(View->DummyPlanItem()), "1:30-3:30");
  MoveTo(Offset(From, 0, 80));
  EXPECT_EQ(Times(View->DummyPlanItem()), "1:30-3:30") << "refused: the stand-in stays";
  EXPECT_EQ(View->PlannerState(), psSpanMovingVx) << "the drag goes on";
  // The release happens at a refused place, so it must not bring in the refused times either.
  Release(Offset(From, 0, 80));
  ASSERT_FALSE(Asked.empty());
  for (TPlannerDataItemVx* For : Asked) EXPECT_EQ(For, Item);
  EXPECT_EQ(Times(Item), "1:30-3:30") << "the release applies what was accepted";
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.front(), "storage modified 1:30-3:30");
  EXPECT_TRUE(Errors.empty());
  ExpectIdle();
  // Without the change operation nothing is accepted at all.
  Log.clear();
  // The set lacks paoChangePlanItemVx, so the step to 1:00 is turned down without the handler's
  // refusal being needed.
  Control->SetAllowedOperations(TPlannerAllowedOperationsVx{paoAppendPlanItemVx, paoDeletePlanItemVx});
  const TPoint Again = Centre(Box(Item));
  Press(Again);
  MoveTo(Offset(Again, 0, -20));
  EXPECT_EQ(Times(View->DummyPlanItem()), "1:30-3:30");
  Release(Offset(Again, 0, -20));
  EXPECT_TRUE(Log.empty());
}

TEST_F(PlannerInteractionTest, ARefusingStorageLeavesTheViewWholeAndTheItemWhereItWas) {
  LogEvents();
  CountErrors();
  StorageError = true;
  const TRect Before = Box(Item);
  const TPoint From = Centre(Before);
  // The drag ends in the sliding zone, so the timer runs at the release.
  const Integer Bottom = View->VertAxis()->ContraStart();
  Press(From);
  // 10 pixels before the end is inside the 40 pixel sliding zone, so the failure meets a drag with
  // its timer running.
  MoveTo(TPoint(From.X, Bottom - 10));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  ASSERT_TRUE(View->SpanMoveSlidingTimer()->Enabled());
  Release(TPoint(From.X, Bottom - 10));
  ASSERT_EQ(Errors.size(), 1u) << "shown once";
  EXPECT_EQ(Errors[0], "The calendar server is offline");
  ExpectIdle();
  EXPECT_EQ(Times(Item), "1:00-3:00") << "the item took back its old values";
  // The status goes back with the values; otherwise the item would look as if a change were still
  // waiting to be written.
  EXPECT_EQ(Item->UpdateStatus(), usUnmodified);
  ASSERT_NE(View->SpanItemByPlanItem(Item), nullptr);
  // The sliding has scrolled the view, so client positions cannot be compared. BoundRect ignores
  // scrolling and starts below the fixed row, which is why the boundary is taken off.
  EXPECT_EQ(View->SpanItemByPlanItem(Item)->BoundRect().Top, Before.Top - View->VertAxis()->FixedBoundary())
      << "the box stands where it was before the drag";
  // The storage line may be there, since it is logged before the throw, so lines are counted by
  // their beginning.
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [](const String& S) { return S.rfind("changed", 0) == 0; }), 0)
      << "no changed event for a refused change";
  // The view works on: the next drag applies once the storage accepts.
  StorageError = false;
  Log.clear();
  Errors.clear();
  // Undoes the sliding, so that the box is back in full view for the next drag.
  View->SetTopPos(0);
  const TPoint Again = Centre(Box(Item));
  Press(Again);
  MoveTo(Offset(Again, 0, 40));
  Release(Offset(Again, 0, 40));
  EXPECT_EQ(Times(Item), "2:00-4:00");
  EXPECT_TRUE(Errors.empty());
}

// ---------------------------------------------------------------------------
// Sliding

TEST_F(PlannerInteractionTest, DraggingNearTheBottomScrollsByHalfThePenetrationPerStep) {
  // The zone is two default rows deep, here 40 pixels, at both ends of the data area.
  const Integer Zone = View->DefaultRowHeight() * 2;
  ASSERT_EQ(Zone, 40);
  const Integer Bottom = View->VertAxis()->ContraStart();
  const TPoint From = Centre(Box(Item));
  ASSERT_EQ(View->RolStartVisPosY(), 0);
  Press(From);
  MoveTo(TPoint(From.X, Bottom - 10));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  // The mouse is 30 pixels deep in the zone, and half of that gives 15 pixels a step. The steps
  // below then reach 30, 45 and 60.
  const Integer Speed = (Zone - 10) / 2;
  EXPECT_EQ(View->RolStartVisPosY(), Speed) << "one step at once";
  // The 1 ms timer comes at the system's shortest interval.
  for (Integer Step = 2; Step <= 4; ++Step) {
    Headless->AdvanceClock(USER_TIMER_MINIMUM);
    ProcessPendingMessages();
    EXPECT_EQ(View->RolStartVisPosY(), Speed * Step);
  }
  // Deeper in the zone the speed grows; out of it the sliding stops.
  MoveTo(TPoint(From.X, Bottom - 2));
  // Read after the move, because entering a deeper place may already have scrolled; just the next
  // timer step is measured, 38 / 2 = 19 pixels.
  const Int64 Deeper = View->RolStartVisPosY();
  Headless->AdvanceClock(USER_TIMER_MINIMUM);
  ProcessPendingMessages();
  EXPECT_EQ(View->RolStartVisPosY(), Deeper + (Zone - 2) / 2);
  MoveTo(TPoint(From.X, (View->VertAxis()->FixedBoundary() + Bottom) / 2));
  EXPECT_FALSE(View->SpanMoveSlidingTimer()->Enabled());
  const Int64 Stopped = View->RolStartVisPosY();
  // Time for five steps passes, so a timer still running would show.
  Headless->AdvanceClock(5 * USER_TIMER_MINIMUM);
  ProcessPendingMessages();
  EXPECT_EQ(View->RolStartVisPosY(), Stopped);
  // Near the top it slides back up; Escape stops it with the drag.
  MoveTo(TPoint(From.X, View->VertAxis()->FixedBoundary() + 4));
  // 4 pixels below the caption row is 36 deep, so the first step goes 18 pixels up, at once like
  // the first step down.
  EXPECT_EQ(View->RolStartVisPosY(), Stopped - (Zone - 4) / 2);
  EXPECT_TRUE(View->SpanMoveSlidingTimer()->Enabled());
  Key(VK_ESCAPE);
  ExpectIdle();
  Release(TPoint(From.X, View->VertAxis()->FixedBoundary() + 4));
}

TEST_F(PlannerInteractionTest, NoSlidingWhileSizingNorPastTheEnd) {
  const TRect R = Box(Item);
  const Integer Bottom = View->VertAxis()->ContraStart();
  Press(TPoint(R.Left + 50, R.Bottom - 2));
  ASSERT_EQ(View->PlannerState(), psSpanButtomSizingVx);
  // The same place makes a move slide, so the state alone accounts for the timer staying off.
  MoveTo(TPoint(R.Left + 50, Bottom - 10));
  EXPECT_FALSE(View->SpanMoveSlidingTimer()->Enabled()) << "sizing";
  EXPECT_EQ(View->RolStartVisPosY(), 0);
  Release(TPoint(R.Left + 50, Bottom - 10));
  ExpectIdle();
  // Scrolled to the last row, nothing lies below to slide to.
  TPlannerDataItemVx* Late = AddItem(22, 23, "Late");
  // Asks for more than the view can scroll, which leaves it at its last position; the value it
  // settled on is read back below.
  View->SetTopPos(View->VertAxis()->RolLen());
  ProcessPendingMessages();
  const Int64 End = View->RolStartVisPosY();
  ASSERT_GT(End, 0);
  const TPoint From = Centre(Box(Late));
  Press(From);
  MoveTo(TPoint(From.X, Bottom - 10));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  EXPECT_FALSE(View->SpanMoveSlidingTimer()->Enabled()) << "at the end";
  // The timer is off and the position is unchanged, so no step was tried beyond the end.
  EXPECT_EQ(View->RolStartVisPosY(), End);
  Key(VK_ESCAPE);
  Release(TPoint(From.X, Bottom - 10));
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(PlannerInteractionTest, DeleteAsksFirstAndRespectsReadOnlyItems) {
  THeadlessDialogResponder* Dialogs = HeadlessDialogResponder();
  // A click selects the item, and Delete works on the selection.
  Press(Centre(Box(Item)));
  Release(Centre(Box(Item)));
  ASSERT_EQ(View->SelectedPlanItem(), Item);
  Item->SetReadOnly(true);
  Key(VK_DELETE);
  EXPECT_TRUE(Dialogs->Questions().empty()) << "a read-only item is not offered for deletion";
  EXPECT_EQ(Source->Count(), 1);

  Item->SetReadOnly(false);
  // The answer is queued before the key, because the prompt is answered while the key is still
  // being handled.
  Dialogs->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  Key(VK_DELETE);
  ASSERT_EQ(Dialogs->Questions().size(), 1u);
  EXPECT_EQ(Dialogs->Questions()[0].Text, "Delete Event?");
  EXPECT_EQ(Dialogs->Questions()[0].Buttons, mbOKCancel);
  EXPECT_EQ(Source->Count(), 1) << "Cancel keeps the item";
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  EXPECT_EQ(GetFocus(), View->Handle());

  // The real message form takes the focus while it shows; the view gets it back.
  Dialogs->QueueAnswer(TDialogAnswer::Form([this](TForm*) { Headless->KeyPress(VK_ESCAPE); }));
  Key(VK_DELETE);
  EXPECT_EQ(Source->Count(), 1);
  EXPECT_EQ(GetFocus(), View->Handle());

  Dialogs->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Key(VK_DELETE);
  // Cancel, Escape and OK asked once each; the attempt on the read-only item added no question.
  EXPECT_EQ(Dialogs->Questions().size(), 3u);
  EXPECT_EQ(Source->Count(), 0) << "OK deletes";
  // From here on the item is gone, so neither the selection nor a box may still refer to it.
  EXPECT_EQ(View->SelectedPlanItem(), nullptr);
  EXPECT_EQ(View->SpanItemsCount(), 0);
}

TEST_F(PlannerInteractionTest, ARefusedDeleteShowsTheErrorOnceAndKeepsTheItem) {
  LogEvents();
  CountErrors();
  StorageError = true;
  Press(Centre(Box(Item)));
  Release(Centre(Box(Item)));
  // The user agrees, so the refusal can come from the storage alone.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Key(VK_DELETE);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "The calendar server is offline");
  EXPECT_EQ(Source->Count(), 1);
  // The item stays selected with its box in place, so the user can try again.
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  EXPECT_NE(View->SpanItemByPlanItem(Item), nullptr);
  ExpectIdle();
  // Without the delete operation no prompt comes.
  Control->SetAllowedOperations(TPlannerAllowedOperationsVx{paoChangePlanItemVx});
  Key(VK_DELETE);
  // The one question is the earlier one; the second Delete added none.
  EXPECT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
}

TEST_F(PlannerInteractionTest, AnF2TestMoveFollowsTheMouseUntilEscape) {
  LogEvents();
  const TPoint On = Centre(Box(Item));
  // F2 needs a selected item, which this click provides.
  Press(On);
  Release(On);
  Key(VK_F2);
  ASSERT_EQ(View->PlannerState(), psSpanTestMovingVx);
  EXPECT_EQ(View->DummyPlanItemFor(), Item);
  // No button is held here: the test move follows the bare mouse, two rows for one hour.
  MoveTo(Offset(On, 0, 40));
  EXPECT_EQ(Times(View->DummyPlanItem()), "2:00-4:00") << "the stand-in follows the mouse";
  // Neither a click nor cancel mode ends it.
  Press(Offset(On, 0, 40));
  Release(Offset(On, 0, 40));
  // An ordinary drag would be discarded by this message, while a test move goes on until Escape.
  View->Perform(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(View->PlannerState(), psSpanTestMovingVx);
  Key(VK_ESCAPE);
  ExpectIdle();
  EXPECT_EQ(Times(Item), "1:00-3:00");
  EXPECT_TRUE(Log.empty()) << "a test move is never applied";
  // Without a selected item F2 does nothing.
  View->SetSelectedPlanItem(nullptr);
  Key(VK_F2);
  EXPECT_EQ(View->PlannerState(), psNormalVx);
}

// ---------------------------------------------------------------------------
// Clicks and menus

TEST_F(PlannerInteractionTest, ADoubleClickOnAnEmptyCellAsksForANewItem) {
  std::vector<TPlanItemChangeModeVx> Dialogs;
  Control->SetOnShowPlanItemDialog(
      [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx*, TPlanItemChangeModeVx Mode) {
        Dialogs.push_back(Mode);
      });
  const TRect R = Box(Item);
  // 60 pixels below the box is the row of 4:30, which holds no item.
  const TPoint Empty(R.Left + 50, R.Bottom + 60);
  const auto DoubleClick = [&](const TPoint& P) {
    // A second passes first, so that the clicks of one call are not joined with those of the one
    // before.
    Headless->AdvanceClock(1000);
    Headless->DoubleClick(bmbLeft, View->ClientToScreen(P));
    ProcessPendingMessages();
  };
  DoubleClick(Empty);
  EXPECT_EQ(Dialogs, std::vector<TPlanItemChangeModeVx>{picmInsertVx});
  EXPECT_EQ(View->SelectedPlanItem(), nullptr);
  // On a box the double click belongs to the box, not to the cell.
  Dialogs.clear();
  DoubleClick(Centre(R));
  // Only insert requests are counted, since a double click on a box may open the dialog in another
  // mode.
  EXPECT_EQ(std::count(Dialogs.begin(), Dialogs.end(), picmInsertVx), 0);
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  // Not on the fixed cells, not without the option, not without appending.
  Dialogs.clear();
  // 10 pixels from the left lies in the hours column, which is 40 wide.
  DoubleClick(TPoint(10, Empty.Y));
  View->SetOptions(TPlannerGridOptionsVx());
  DoubleClick(Empty);
  // The option is put back before appending is forbidden, so that each double click is stopped by
  // one condition alone.
  View->SetOptions(TPlannerGridOptionsVx{pgoAddEventOnDoubleClickVx});
  Control->SetAllowedOperations(TPlannerAllowedOperationsVx{paoChangePlanItemVx});
  DoubleClick(Empty);
  EXPECT_TRUE(Dialogs.empty());
}

TEST_F(PlannerInteractionTest, ARightClickOnABoxOpensTheSpanMenu) {
  auto* Menu = new TPopupMenu(Form);
  Control->TimeSpanParams()->SetPopupMenu(Menu);
  std::vector<TPlannerDataItemVx*> Popups;
  Control->SetOnPlannerSpanItemContextPopup([&](TPlannerControlVx*, TCustomPlannerViewVx* V,
                                                TTimeSpanDisplayItemVx* Span, const TPoint&, bool& Handled) {
    EXPECT_EQ(V, View);
    Popups.push_back(Span->PlanItem());
    // Marks the popup as dealt with, so the test needs no real menu on the screen.
    Handled = true;
  });
  const TRect R = Box(Item);
  Headless->Click(bmbRight, View->ClientToScreen(Centre(R)));
  ProcessPendingMessages();
  EXPECT_EQ(Popups, std::vector<TPlannerDataItemVx*>{Item});
  // A right click selects the box under it too, just as a left click does.
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  Headless->Click(bmbRight, View->ClientToScreen(TPoint(R.Left + 50, R.Bottom + 60)));
  ProcessPendingMessages();
  EXPECT_EQ(Popups.size(), 1u) << "outside the boxes the span menu stays closed";
  // During a test move the box under the mouse is the stand-in: no menu.
  Headless->Click(bmbLeft, View->ClientToScreen(Centre(R)));
  ProcessPendingMessages();
  Headless->KeyPress(VK_F2);
  ProcessPendingMessages();
  ASSERT_EQ(View->PlannerState(), psSpanTestMovingVx);
  Headless->Click(bmbRight, View->ClientToScreen(Centre(R)));
  ProcessPendingMessages();
  EXPECT_EQ(Popups.size(), 1u);
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
}

TEST_F(PlannerInteractionTest, RangeSelectionFollowsTheMouseOverDataCells) {
  Control->SetOptions(Control->Options() + TPlannerViewOptionsVx{pvoRangeSelectVx});
  const TRect R = Box(Item);
  // 10 pixels below the box is the middle of the row that follows it, so small shifts cannot
  // change the row.
  const TPoint From(R.Left + 50, R.Bottom + 10);  // the row of 3:00
  Press(From);
  EXPECT_EQ(View->PlannerState(), psCellsRangeSelectionVx);
  MoveTo(Offset(From, 0, 40));
  Release(Offset(From, 0, 40));
  ExpectIdle();
  EXPECT_EQ(View->SelectedRange()->FromDateTime(), At(3));
  // The mouse ends in the row of 4:00, and the range runs to the end of that row, hence 4:30.
  EXPECT_EQ(View->SelectedRange()->ToDateTime(), At(4.5));
  // Without the option a press on a cell starts nothing.
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoRangeSelectVx});
  Press(From);
  EXPECT_EQ(View->PlannerState(), psNormalVx);
  Release(From);
}

// ---------------------------------------------------------------------------
// Hints

TEST_F(PlannerInteractionTest, TheHintShowsTimesTitleAndBody) {
  Item->SetBody("Bring the figures");
  const TPoint On = Centre(Box(Item));
  MoveTo(On);
  // Plays the application asking for a hint. The text is cleared on each call, so an answer from
  // the call before cannot pass for a new one; HintPos is a screen point, CursorPos a client
  // point.
  const auto Ask = [&](THintInfo& Info) {
    Info.HintControl = View;
    Info.HintPos = View->ClientToScreen(TPoint(On.X, On.Y + 20));
    Info.CursorPos = On;
    Info.HintStr.clear();
    View->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
  };
  THintInfo Info;
  Ask(Info);
  EXPECT_EQ(Info.HintStr, "1:00 - 3:00 Review\nBring the figures");
  EXPECT_EQ(Info.HintWindowClass, THintWindowVx::StaticClass());
  EXPECT_EQ(Info.HintData, View->HintFont());
  EXPECT_EQ(View->HintFont()->Name(), Screen()->HintFont()->Name());
  EXPECT_EQ(Info.HintPos, View->ClientToScreen(TPoint(On.X, On.Y + 20)));
  EXPECT_TRUE(Info.CursorRect.IsEmpty());
  Item->SetBody("");
  ProcessPendingMessages();
  Ask(Info);
  // An empty body leaves no line break behind the title.
  EXPECT_EQ(Info.HintStr, "1:00 - 3:00 Review");

  // The control's handler first, then the view's; Processed keeps the default out.
  std::vector<String> Order;
  // The default text is not yet filled in when the handlers run, so they start from an empty
  // string.
  Control->SetOnSpanItemHintShow([&](TPlannerControlVx*, TCustomPlannerViewVx*, const TPoint& CursorPos,
                                     const TRect&, const TPoint&, TTimeSpanDisplayItemVx* Span,
                                     TPlannerViewSpanHintParamsVx* Params, bool& Processed) {
    EXPECT_EQ(CursorPos, On);
    EXPECT_EQ(Span->PlanItem(), Item);
    EXPECT_TRUE(Params->HintStr.empty());
    Order.push_back("control");
    Processed = true;
  });
  View->SetOnSpanItemHintShow([&](TPlannerControlVx*, TCustomPlannerViewVx*, const TPoint&, const TRect&,
                                  const TPoint&, TTimeSpanDisplayItemVx*, TPlannerViewSpanHintParamsVx* Params,
                                  bool& Processed) {
    // Both handlers share one flag, so the view's handler sees what the control's decided and can
    // still supply its own text.
    EXPECT_TRUE(Processed);
    Order.push_back("view");
    Params->HintStr = "Own text";
  });
  Ask(Info);
  EXPECT_EQ(Order, (std::vector<String>{"control", "view"}));
  EXPECT_EQ(Info.HintStr, "Own text");

  // Outside a box and during a drag there is no span hint.
  Order.clear();
  MoveTo(TPoint(On.X, Box(Item).Bottom + 60));
  Ask(Info);
  EXPECT_TRUE(Info.HintStr.empty());
  EXPECT_TRUE(Order.empty());
  // On would give a hint in the idle view, so the drag is the sole reason for the empty text
  // below.
  Press(On);
  MoveTo(Offset(On, 0, 20));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  Order.clear();  // the application's own hint may have come while the press waited
  Ask(Info);
  EXPECT_TRUE(Info.HintStr.empty());
  EXPECT_TRUE(Order.empty());
  Key(VK_ESCAPE);
  Release(Offset(On, 0, 20));
}

// ---------------------------------------------------------------------------
// Event navigation

TEST_F(PlannerInteractionTest, TheNextEventIsTheNearestOneAfterThePeriod) {
  // Added far future first; an event at the period's very end comes next.
  AddItem(24 * 20, 24 * 20 + 1, "Far");
  AddItem(24 * 3, 24 * 3 + 1, "Near");
  // Starts exactly when the shown day ends. It must count as the next event, or an event at
  // midnight would be skipped.
  AddItem(24, 25, "At the end");
  AddItem(-24 * 9, -24 * 9 + 1, "Long ago");
  AddItem(-24 * 2, -24 * 2 + 1, "Recently");
  View->GotoNextEventInTheFuture();
  EXPECT_EQ(View->CurrentTime(), At(24));
  EXPECT_EQ(View->StartDate(), March15 + 1);
  // The view now shows March 16, so the search goes on from the end of that day and finds day 3
  // before day 20.
  View->GotoNextEventInTheFuture();
  EXPECT_EQ(View->CurrentTime(), At(72)) << "the nearest, not the first added";
  View->SetCurrentTime(March15);
  View->GotoPriorEventInThePast();
  EXPECT_EQ(View->CurrentTime(), At(-48));
  // The last event starts on day 20, so nothing is left after day 21 and the result is Null
  // instead of a time.
  EXPECT_TRUE(VarIsNull(View->GetNextEventAfter(At(24 * 21))));
  // "Long ago" starts exactly at this limit and does not lie before it, so the search finds
  // nothing.
  EXPECT_TRUE(VarIsNull(View->GetNextEventBefore(At(-24 * 9))));
}

// ---------------------------------------------------------------------------
// The week view under the mouse

TEST_F(PlannerWeekInteractionTest, ABoxMovedWithTheMouseTakesTheDayAndTimeUnderIt) {
  LogEvents();
  const TRect R = Box(Item);
  ASSERT_FALSE(R.IsEmpty());
  // 12 pixels below the top is clear of the 5 pixel sizing zone and still near the item's start.
  // The length of an hour and a half is kept, so 4:00 gives 5:30.
  Drag(TPoint(Centre(R).X, R.Top + 12), MoveTarget(3, 4));
  EXPECT_EQ(DayAndTimes(Item), "3 4:00-5:30");
  // These lines carry times only; the new day is checked through DayAndTimes.
  const std::vector<String> Expected = {"storage modified 4:00-5:30", "receiver with stand-in",
                                        "changed 1:00-2:30 to 4:00-5:30"};
  EXPECT_EQ(Log, Expected);
  ExpectIdle();
  EXPECT_EQ(View->SpanItemByPlanItem(Item)->GridColNum(), 3) << "the box stands in its new day column";
}

TEST_F(PlannerWeekInteractionTest, ABoxDroppedOnTheAllDayRowBecomesAllDayWithItsTimes) {
  LogEvents();
  const TRect R = Box(Item);
  const TRect AllDay = View->CellRect(View->DataColsOffset() + 2, View->AllDayRowIndex(), false, true);
  Drag(TPoint(Centre(R).X, R.Top + 12), Offset(Centre(AllDay), 5, 5));
  EXPECT_TRUE(Item->AllDay());
  // The mouse is over day 2, but the one move that enters the all-day row changes just the flag;
  // day and times stay as they were.
  EXPECT_EQ(DayAndTimes(Item), "1 1:00-2:30");
  EXPECT_EQ(Log.size(), 3u) << "one write, one notice, one changed event";
  ExpectIdle();
}

TEST_F(PlannerWeekInteractionTest, ABoxMovedOnWithinTheAllDayRowKeepsItsTimesOfDay) {
  const TRect R = Box(Item);
  const TRect AllDay = View->CellRect(View->DataColsOffset() + 2, View->AllDayRowIndex(), false, true);
  const TRect NextDay = View->CellRect(View->DataColsOffset() + 3, View->AllDayRowIndex(), false, true);
  Press(TPoint(Centre(R).X, R.Top + 12));
  MoveTo(Offset(Centre(AllDay), 5, 5));
  // One pixel further within the same cell. This second step used to the all-day state must not
  // replace the times by those of the row.
  MoveTo(Offset(Centre(AllDay), 6, 5));
  MoveTo(Offset(Centre(NextDay), 6, 5));
  Release(Offset(Centre(NextDay), 6, 5));
  EXPECT_TRUE(Item->AllDay());
  // Later steps in the row do take the day under the mouse, unlike the step that enters it, and
  // keep 1:00 to 2:30.
  EXPECT_EQ(DayAndTimes(Item), "3 1:00-2:30") << "on the day under the mouse, at its own times";
  ExpectIdle();
}

TEST_F(PlannerWeekInteractionTest, AnAllDayBoxIsSizedWhereItIsDrawn) {
  // The three changes are made inside one edit, so the view is not shown an item that is only
  // partly all-day.
  Item->BeginEdit();
  Item->SetStartTime(View->StartDate() + 1);
  // The end is the midnight after the last day, so the box covers days 1 and 2.
  Item->SetEndTime(View->StartDate() + 3);
  Item->SetAllDay(true);
  Item->EndEdit(true);
  TTimeSpanDisplayItemVx* Span = View->SpanItemByPlanItem(Item);
  ASSERT_NE(Span, nullptr);
  const TRect Drawn = View->GetSpanItemDrawRect(Span);
  const TRect AllDay = View->CellRect(View->DataColsOffset(), View->AllDayRowIndex(), false, true);
  EXPECT_GE(Drawn.Top, AllDay.Top);
  EXPECT_LE(Drawn.Bottom, AllDay.Bottom);
  // Hit testing must use the drawn place in the all-day row; a point just inside the drawn corner
  // shows that both agree.
  EXPECT_EQ(View->CheckHitSpanItem(mbLeft, TShiftState(), Drawn.Left + 1, Drawn.Top + 1), Span);
  MoveTo(TPoint(Drawn.Right - 2, Centre(Drawn).Y));
  EXPECT_EQ(GetCursor(), Screen()->Cursors(crSizeWE));
  Press(TPoint(Drawn.Right - 2, Centre(Drawn).Y));
  EXPECT_EQ(View->PlannerState(), psSpanRightSizingVx);
  const TRect Later = View->CellRect(View->DataColsOffset() + 4, View->AllDayRowIndex(), false, true);
  MoveTo(Centre(Later));
  Release(Centre(Later));
  // Released over day 4, the item covers that whole day and so ends at the midnight that begins
  // day 5.
  EXPECT_EQ(Item->EndTime(), View->StartDate() + 5);
  ExpectIdle();
}

TEST_F(PlannerWeekInteractionTest, TheBottomEdgeSizesByTheRowsUnderTheMouse) {
  LogEvents();
  const TRect R = Box(Item);
  MoveTo(TPoint(Centre(R).X, R.Bottom - 2));
  EXPECT_EQ(GetCursor(), Screen()->Cursors(crSizeNS));
  Press(TPoint(Centre(R).X, R.Bottom - 2));
  ASSERT_EQ(View->PlannerState(), psSpanButtomSizingVx);
  // Two rows are one hour, so the end goes from 2:30 to 3:30 while the start stays.
  MoveTo(TPoint(Centre(R).X, R.Bottom - 2 + 2 * View->DefaultRowHeight()));
  Release(TPoint(Centre(R).X, R.Bottom - 2 + 2 * View->DefaultRowHeight()));
  EXPECT_EQ(DayAndTimes(Item), "1 1:00-3:30");
  EXPECT_EQ(Log.front(), "storage modified 1:00-3:30");
  ExpectIdle();
}

TEST_F(PlannerWeekInteractionTest, DraggingNearTheBottomSlidesDownAndARefusalPutsTheBoxBack) {
  LogEvents();
  CountErrors();
  StorageError = true;
  const TRect R = Box(Item);
  // Taken without scrolling, so it can still be compared after the view has slid.
  const TRect Before = View->SpanItemByPlanItem(Item)->BoundRect();
  const Integer Zone = 2 * View->DefaultRowHeight();
  const Integer Bottom = View->VertAxis()->ContraStart();
  Press(TPoint(Centre(R).X, R.Top + 12));
  MoveTo(TPoint(Centre(R).X, Bottom - 10));
  ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
  const Integer Speed = (Zone - 10) / 2;
  EXPECT_EQ(View->RolStartVisPosY(), Speed);
  Headless->AdvanceClock(USER_TIMER_MINIMUM);
  ProcessPendingMessages();
  EXPECT_EQ(View->RolStartVisPosY(), 2 * Speed);
  EXPECT_GT(View->DummyPlanItem()->StartTime(), Item->StartTime()) << "the stand-in follows the sliding";
  Release(TPoint(Centre(R).X, Bottom - 10));
  EXPECT_EQ(Errors, std::vector<String>{"The calendar server is offline"});
  ExpectIdle();
  EXPECT_EQ(DayAndTimes(Item), "1 1:00-2:30");
  // The scroll position may differ now, but the box is back at its own day and rows.
  EXPECT_EQ(View->SpanItemByPlanItem(Item)->BoundRect(), Before);
}

TEST_F(PlannerWeekInteractionTest, DraggingNearTheFarEndOfTheDaysSlidesSidewaysInBothReadingOrders) {
  // Day columns of their least width do not fit: the days scroll sideways.
  Form->SetBounds(0, 0, 320, 700);
  ProcessPendingMessages();
  // The sideways zone is measured by the row height as well, not by the width of a column.
  const Integer Zone = 2 * View->DefaultRowHeight();
  for (const bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft ? "right to left" : "left to right");
    Control->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    // The first pass has slid the days, so the second starts again from the first day.
    View->SetLeftPos(0);
    ProcessPendingMessages();
    const TRect R = Box(Item);
    ASSERT_FALSE(R.IsEmpty());
    const Integer Far = View->HorzAxis()->ContraStart() - 10;  // 10 pixels before the far end, in reading order
    // The axis counts in reading order; right to left, the same distance is mirrored into a client
    // point near the left side.
    const TPoint Target(RightToLeft ? View->ClientWidth() - Far : Far, Centre(R).Y);
    Press(TPoint(Centre(R).X, R.Top + 12));
    MoveTo(Target);
    ASSERT_EQ(View->PlannerState(), psSpanMovingVx);
    // The position grows in both reading orders, as it too counts in reading order. The height of
    // the mouse is unchanged, so no sliding up or down joins in.
    EXPECT_EQ(View->RolStartVisPosX(), (Zone - 10) / 2);
    EXPECT_EQ(View->RolStartVisPosY(), 0);
    Key(VK_ESCAPE);
    Release(Target);
    ExpectIdle();
  }
}

}  // namespace vx::test
