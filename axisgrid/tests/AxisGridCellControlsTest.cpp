// The axis grid's in-cell controls: the layout of a data cell's buttons in
// its place box, the re-press check of in-cell drop-downs, the mouse-down
// information handed to hosted edits and the grid timer.

#include <gtest/gtest.h>

#include <vector>

#include "axisgrid/tests/AxisGridHintTestSupport.h"
#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

// The test grid with the mouse and timer state opened up and its timer
// ticks counted.
class TCellsTestGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  using TCustomDBAxisGridVx::FDownMouseMessageTime;
  using TCustomDBAxisGridVx::FDownMousePos;
  using TCustomDBAxisGridVx::FTimerActive;
  using TCustomDBAxisGridVx::FTimerInterval;
  // Takes the place of the grid's own tick handling, so a tick does nothing but raise the count
  // and the timer test can read from Ticks alone how often the timer fired.
  void GridTimerEvent(TObject*) override { ++Ticks; }
  Integer Ticks = 0;
};

// The button height a data grid's layout caches in the bar.
struct TBarButtonHeightAccess : TAxisBarVx {
  using TAxisBarVx::FInplaceEditorButtonHeight;
};
// Writes a field that a test cannot name directly. The using declaration in TBarButtonHeightAccess
// makes it nameable, and the member pointer it yields still belongs to TAxisBarVx, so it fits any
// bar without a cast. No setter runs, so boxes already in the grid's cache are not told of the new
// height; tests that read the cache call Invalidate on CellPlaceBoxVisibleList afterwards.
void SetBarButtonHeight(TAxisBarVx* Bar, Integer Height) {
  Integer TAxisBarVx::*Field = &TBarButtonHeightAccess::FInplaceEditorButtonHeight;
  Bar->*Field = Height;
}

class AxisGridCellControls : public AxisGridFixture {
 protected:
  // The base set-up must come first: Form and Source, used right after it, belong to the base
  // fixture. Its own Grid stays alive beside Cells, and the re-press test uses it as the other
  // window.
  void SetUp() override {
    AxisGridFixture::SetUp();
    Cells = new TCellsTestGrid(Form);
    Cells->SetParent(Form);
    Cells->SetBounds(10, 140, 360, 100);
    Cells->SetDataSource(Source);
    Pump();
    // The layout tests count on these sizes. A width of 200 leaves room for a data area beside
    // five buttons, and a height of 20 lies between the two button heights, 16 and 30, that the
    // full layout test sets.
    Cells->SetColWidths(NameCol, 200);
    Cells->SetRowHeights(1, 20);
  }

  TAxisBarVx* NameBar() { return Cells->BarOfCol(NameCol); }
  // The cell rectangle of the NAME column's data cell without its lines.
  TRect DataCellRect() {
    // The rectangle starts at 0, 0 because place boxes are measured from the cell's own corner,
    // not from the grid's. The grid cuts its lines off R in place, so the result follows the
    // grid's current settings and has to be asked for again after they change.
    TRect R(0, 0, Cells->ColWidths(NameCol), Cells->RowHeights(1));
    Cells->ExcludeLinesFromCellRect(NameCol, 1, R);
    return R;
  }

  static constexpr Integer NameCol = 2;
  TCellsTestGrid* Cells = nullptr;
};

TEST_F(AxisGridCellControls, ABarWithoutButtonsHasOnlyItsDataArea) {
  TInCellPlaceBoxVx Root;
  Cells->UpdatePlaceBoxListForAxisDataCell(NameCol, 1, NameBar(), &Root);
  ASSERT_EQ(Root.ChildCount(), 1);
  // A child box without a control stands for the data area; a button's box carries its button. For
  // the data area the client rectangle equals the area, while a button's client rectangle can be
  // shorter than its area.
  EXPECT_EQ(Root.ChildItems(0)->Control(), nullptr);
  EXPECT_EQ(Root.ChildItems(0)->CtrlClientRect(), DataCellRect());
  EXPECT_EQ(Root.ChildItems(0)->AreaRect(), DataCellRect());
  // The same box comes out of the grid's cache.
  TInCellPlaceBoxVx* Cached = Cells->GetCellPlaceBox(NameCol, 1);
  ASSERT_NE(Cached, nullptr);
  ASSERT_EQ(Cached->ChildCount(), 1);
  EXPECT_EQ(Cached->ChildItems(0)->CtrlClientRect(), DataCellRect());
}

TEST_F(AxisGridCellControls, ACellWithEverythingIsLaidOutLeftToRight) {
  for (bool Flat : {false, true}) {
    Cells->SetFlat(Flat);
    Cells->RecreateWnd();
    Pump();
    TAxisBarVx* Bar = NameBar();
    ASSERT_NE(Bar->EditButton(), nullptr);
    Bar->SetAlwaysShowEditButton(true);
    Bar->EditButton()->SetAxisBarButtonStyle(cbsEllipsis);
    // The second turn of the loop meets the bar as the first one left it. Without the two Clear
    // calls the four buttons would be added again, and the child count would be 10 instead of 6.
    Bar->EditButtons()->Clear();
    Bar->CellButtons()->Clear();
    TAxisBarEditButtonVx* Further1 = Bar->EditButtons()->Add();
    Further1->SetWidth(12);
    TAxisBarEditButtonVx* Further2 = Bar->EditButtons()->Add();  // takes the grid's width
    TCellButtonVx* Right = Bar->CellButtons()->Add();
    Right->SetWidth(11);
    TCellButtonVx* Left = Bar->CellButtons()->Add();
    Left->SetWidth(10);
    // Left is added after Right but lands at x = 0: the placement decides the side, not the order
    // of adding.
    Left->SetHorzPlacement(ebhpLeftVx);

    // Buttons are never taller than the cell; their areas reach its bottom.
    const Integer ButtonHeight = Flat ? 30 : 16;
    SetBarButtonHeight(Bar, ButtonHeight);

    TInCellPlaceBoxVx Root;
    Cells->UpdatePlaceBoxListForAxisDataCell(NameCol, 1, Bar, &Root);
    ASSERT_EQ(Root.ChildCount(), 6) << Flat;

    // A flat grid without themes adds 1 to each further and each cell
    // button; the main button keeps the bar's width.
    const Integer Extra = Flat ? 1 : 0;
    const TRect R = DataCellRect();
    struct TExpect {
      TObject* Control;
      Integer Width;
    };
    const TExpect Order[] = {{Left, 10 + Extra},
                             {nullptr, 0},
                             {Bar->EditButton(), Bar->InplaceEditorButtonWidth()},
                             {Further1, 12 + Extra},
                             {Further2, Cells->InplaceEditorButtonWidth() + Extra},
                             {Right, 11 + Extra}};
    Integer ButtonsWidth = 0;
    // The data area counts as 0 in this sum, so ButtonsWidth is the space of the five buttons and
    // the data area is expected to get what remains of the cell.
    for (const TExpect& E : Order) ButtonsWidth += E.Width;
    Integer X = 0;
    for (const TExpect& E : Order) {
      TInCellPlaceBoxVx* Box = Root.FindChildBoxByControl(E.Control);
      // The data area has no control to search by, so it is taken by its index. It is child 0 even
      // though Left's box lies to the left of it: the order of the children is not the order on
      // the screen.
      if (!E.Control) Box = Root.ChildItems(0);
      ASSERT_NE(Box, nullptr);
      const Integer W = E.Control ? E.Width : R.Width() - ButtonsWidth;
      // Each box must begin where the one before it ended, so a gap or overlap of a single pixel
      // fails here. On the plain grid Left covers 0 to 10 and the data area starts at 10; on the
      // flat grid it starts at 11.
      EXPECT_EQ(Box->AreaRect(), TRect(X, R.Top, X + W, R.Bottom)) << Flat << " at " << X;
      EXPECT_EQ(Box->CtrlClientRect().Left, X);
      EXPECT_EQ(Box->CtrlClientRect().Width(), W);
      // With a button height of 16 the client rectangle ends at 16 while the area goes on to the
      // cell's bottom. With 30, more than the row's 20, the client rectangle is cut at the cell's
      // bottom as well.
      EXPECT_EQ(Box->CtrlClientRect().Bottom, E.Control ? std::min(ButtonHeight, R.Bottom) : R.Bottom);
      X += W;
    }
    EXPECT_EQ(X, R.Right);
  }
}

TEST_F(AxisGridCellControls, EditButtonsOnlyWhenTheBarDrawsThemCellButtonsAlways) {
  TAxisBarVx* Bar = NameBar();
  ASSERT_NE(Bar->EditButton(), nullptr);
  Bar->EditButton()->SetAxisBarButtonStyle(cbsEllipsis);
  Bar->EditButtons()->Add()->SetWidth(12);
  Bar->CellButtons()->Add()->SetWidth(11);
  for (bool Always : {false, true}) {
    Bar->SetAlwaysShowEditButton(Always);
    TInCellPlaceBoxVx Root;
    Cells->UpdatePlaceBoxListForAxisDataCell(NameCol, 1, Bar, &Root);
    // Without the main button shown the cell has its data area and the cell button, 2 boxes. With
    // it the main button and the further edit button join them, which makes 4.
    EXPECT_EQ(Root.ChildCount(), Always ? 4 : 2);
  }
}

TEST_F(AxisGridCellControls, ACellNarrowerThanItsButtonsKeepsAnEmptyDataArea) {
  TAxisBarVx* Bar = NameBar();
  Bar->CellButtons()->Add()->SetWidth(30);
  // The button wants 30 pixels of a cell 20 wide, which would leave the data area less than
  // nothing. Its width stops at 0 instead, and the button keeps its full 30, so its area reaches
  // beyond the cell.
  Cells->SetColWidths(NameCol, 20);
  TInCellPlaceBoxVx Root;
  Cells->UpdatePlaceBoxListForAxisDataCell(NameCol, 1, Bar, &Root);
  ASSERT_EQ(Root.ChildCount(), 2);
  EXPECT_EQ(Root.ChildItems(0)->AreaRect().Width(), 0);
  EXPECT_EQ(Root.ChildItems(1)->AreaRect().Left, Root.ChildItems(0)->AreaRect().Right);
  EXPECT_EQ(Root.ChildItems(1)->AreaRect().Width(), 30);
}

TEST_F(AxisGridCellControls, ThePlaceBoxUnderAPointIsFoundInTheCache) {
  TAxisBarVx* Bar = NameBar();
  TCellButtonVx* Button = Bar->CellButtons()->Add();
  Button->SetWidth(16);
  SetBarButtonHeight(Bar, 16);
  Cells->CellPlaceBoxVisibleList()->Invalidate();
  const TRect R = DataCellRect();
  // Points are given from the cell's corner. The button takes the last 16 pixels of the cell, so a
  // point 2 left of the edge is on it, and y = 5 is within its height of 16.
  TInCellPlaceBoxVx* OnButton = Cells->GetInCellPlaceBoxAt(NameCol, 1, Bar, R.Right - 2, 5);
  ASSERT_NE(OnButton, nullptr);
  EXPECT_EQ(OnButton->Control(), Button);
  TInCellPlaceBoxVx* OnData = Cells->GetInCellPlaceBoxAt(NameCol, 1, Bar, 3, 5);
  ASSERT_NE(OnData, nullptr);
  EXPECT_EQ(OnData->Control(), nullptr);
  // The right edge is outside.
  EXPECT_EQ(Cells->GetInCellPlaceBoxAt(NameCol, 1, Bar, R.Right, 5), nullptr);
}

TEST_F(AxisGridCellControls, ARepressIsTheFirstWaitingUserMessageForThisBox) {
  TInCellPlaceBoxVx Box, Other;
  const HWND W = Cells->Handle();
  // The message carries the window in its first parameter and the box in its second, and both must
  // match for a re-press. It goes to the queue of Cells whatever window Param names, so a foreign
  // handle can be tried on the same queue.
  auto Post = [W](HWND Param, TInCellPlaceBoxVx* B) {
    PostMessage(W, WM_USER, reinterpret_cast<WPARAM>(Param), reinterpret_cast<LPARAM>(B));
  };
  auto Drain = [W] {
    MSG M;
    // PlaceBoxIsRepressed only looks at the queue, so each case has to clear its messages before
    // the next. The range from WM_USER to WM_USER leaves other waiting messages where they are.
    while (PeekMessage(&M, W, WM_USER, WM_USER, PM_REMOVE)) {
    }
  };
  Drain();
  EXPECT_FALSE(Cells->PlaceBoxIsRepressed(&Box));
  Post(W, &Box);
  EXPECT_TRUE(Cells->PlaceBoxIsRepressed(&Box));
  EXPECT_TRUE(Cells->PlaceBoxIsRepressed(&Box)) << "the message stays queued";
  EXPECT_FALSE(Cells->PlaceBoxIsRepressed(&Other));
  Drain();
  Post(Grid->Handle(), &Box);
  EXPECT_FALSE(Cells->PlaceBoxIsRepressed(&Box)) << "another window's release";
  Drain();
  Post(W, &Other);
  Post(W, &Box);
  EXPECT_FALSE(Cells->PlaceBoxIsRepressed(&Box)) << "only the first waiting message counts";
  Drain();
}

TEST_F(AxisGridCellControls, AnEditButtonClickReachesTheGridsEvent) {
  std::vector<TObject*> Senders;
  Cells->EditButtonClick();  // nothing assigned
  Cells->SetOnEditButtonClick([&Senders](TObject* Sender) { Senders.push_back(Sender); });
  Cells->EditButtonClick();
  EXPECT_EQ(Senders, std::vector<TObject*>{Cells});
}

TEST_F(AxisGridCellControls, TheMouseDownTimeIsHandedOutOnce) {
  Cells->FDownMousePos = TPoint(5, 7);
  Cells->FDownMouseMessageTime = 4711;
  TPoint Pos;
  // Starts at a value that neither call should give back, so both 4711 and the later 0 must have
  // been written by the grid. The second call clears only the time; the position is still handed
  // out.
  Integer Time = -1;
  Cells->GetMouseDownInfo(Pos, Time);
  EXPECT_EQ(Time, 4711);
  EXPECT_EQ(Pos, Cells->ClientToScreen(TPoint(5, 7)));
  Cells->GetMouseDownInfo(Pos, Time);
  EXPECT_EQ(Time, 0);
  EXPECT_EQ(Pos, Cells->ClientToScreen(TPoint(5, 7)));
}

TEST_F(AxisGridCellControls, ResetTimerKeepsARunningTimerOfTheSameInterval) {
  Cells->ResetTimer(50);
  AdvanceTimeAndProcess(30);
  Cells->ResetTimer(50);
  EXPECT_TRUE(Cells->FTimerActive);
  EXPECT_EQ(Cells->FTimerInterval, 50);
  // 30 + 25 = 55, so a timer running since the first call has passed its 50 once. Had the second
  // call restarted it at 30, it would be due at 80 and the count would still be 0.
  AdvanceTimeAndProcess(25);
  EXPECT_EQ(Cells->Ticks, 1) << "not restarted by the second call";

  // Another interval restarts it.
  Cells->ResetTimer(100);
  EXPECT_EQ(Cells->FTimerInterval, 100);
  // After 60 the old interval of 50 would have ticked again, the new one of 100 has not. Another
  // 45 makes 105, which brings the second tick.
  AdvanceTimeAndProcess(60);
  EXPECT_EQ(Cells->Ticks, 1);
  AdvanceTimeAndProcess(45);
  EXPECT_EQ(Cells->Ticks, 2);

  Cells->StopTimer();
  EXPECT_FALSE(Cells->FTimerActive);
  EXPECT_EQ(Cells->FTimerInterval, -1);
  EXPECT_FALSE(Cells->GridTimerEnabled());
  Cells->StopTimer();
  EXPECT_EQ(Cells->FTimerInterval, -1);
  AdvanceTimeAndProcess(250);
  EXPECT_EQ(Cells->Ticks, 2);
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// Data hints

namespace vx::test {

VX_IMPLEMENT_CLASS(THintTestBar)

namespace {

class AxisGridCellControlsHint : public AxisGridFixture {
 protected:
  void SetUp() override {
    AxisGridFixture::SetUp();
    DS->First();
    DS->Edit();
    // The text is stored before the hint grid is attached. It is too wide for the 60 pixels given
    // to the column below, and that overflow is what most of these tests start from.
    DS->FieldByName("NAME")->SetAsString(LongText);
    DS->Post();
    Hints = new THintTestGrid(Form);
    Hints->SetParent(Form);
    Hints->SetBounds(10, 140, 360, 100);
    Hints->SetDataSource(Source);
    Pump();
    Hints->SetColWidths(NameCol, 60);
    Hints->SetRowHeights(1, 20);
    Bar()->SetToolTips(true);
  }
  TAxisBarVx* Bar() { return Hints->BarOfCol(NameCol); }
  // Turns an offset within the cell into a point of the grid, which is what HintAt expects. The
  // cell's rectangle is read on each call, so the point stays right after a test changes the
  // column width.
  TPoint InCell(Integer DX, Integer DY) {
    const TRect R = Hints->CellRect(NameCol, 1, true);
    return TPoint(R.Left + DX, R.Top + DY);
  }

  static constexpr Integer NameCol = 2;
  static constexpr const char* LongText = "much too long a name";
  THintTestGrid* Hints = nullptr;
};

TEST_F(AxisGridCellControlsHint, AnOverflowingTextGetsAHintAtTheCell) {
  const TRect R = Hints->CellRect(NameCol, 1, true);
  const TDBAxisGridDataHintParamsVx P = Hints->HintAt(InCell(10, 5));
  EXPECT_EQ(P.HintStr, LongText);
  EXPECT_EQ(P.CursorRect, R);
  // Left-aligned: one pixel left of the cell, E = 1 above it, then + 1.
  EXPECT_EQ(P.HintPos, TPoint(R.Left - 1 + 1, R.Top - 1));
  EXPECT_EQ(P.EditButtonControl, nullptr);
}

TEST_F(AxisGridCellControlsHint, AFittingTextOrABarWithoutToolTipsGetsNone) {
  Hints->SetColWidths(NameCol, 340);
  EXPECT_EQ(Hints->HintAt(InCell(10, 5)).HintStr, "");
  // Narrowing the column again must bring the hint back first. Only then does the empty hint after
  // the next step show the effect of ToolTips and not of a text that fits.
  Hints->SetColWidths(NameCol, 60);
  ASSERT_EQ(Hints->HintAt(InCell(10, 5)).HintStr, LongText);
  Bar()->SetToolTips(false);
  EXPECT_EQ(Hints->HintAt(InCell(10, 5)).HintStr, "");
}

TEST_F(AxisGridCellControlsHint, ACheckBoxCellHintsThePickListItemOfItsState) {
  Hints->SetColWidths(NameCol, 300);  // nothing overflows
  Bar()->SetCheckboxes(true);
  EXPECT_EQ(Hints->HintAt(InCell(10, 5)).HintStr, "") << "no item for the state";
  for (const char* Item : {"clear", "ticked", "grayed"}) Bar()->PickList()->Add(Item);
  const TCheckBoxState State = Bar()->CheckboxState();
  // The state's ordinal is the index into the pick list, so the items must be added in the order
  // of the states: an unchecked box, ordinal 0, shows "clear".
  EXPECT_EQ(Hints->HintAt(InCell(10, 5)).HintStr, Bar()->PickList()->Strings(static_cast<Integer>(State)));
}

TEST_F(AxisGridCellControlsHint, AnEditButtonShowsItsOwnHintOverItsRectangle) {
  Bar()->SetToolTips(false);  // the button's hint shows whatever ToolTips says
  TCellButtonVx* Button = Bar()->CellButtons()->Add();
  Button->SetWidth(16);
  Button->SetHint("press me");
  SetBarButtonHeight(Bar(), 16);
  Hints->CellPlaceBoxVisibleList()->Invalidate();
  const TRect Cell = Hints->CellRect(NameCol, 1, true);
  TInCellPlaceBoxVx* Box = Hints->GetCellPlaceBox(NameCol, 1)->FindChildBoxByControl(Button);
  ASSERT_NE(Box, nullptr);
  const TRect B = Box->CtrlClientRect();
  const TDBAxisGridDataHintParamsVx P = Hints->HintAt(InCell(B.Left + 3, 5));
  EXPECT_EQ(P.HintStr, "press me");
  EXPECT_EQ(P.EditButtonControl, Button);
  // The box is measured from the cell's corner, the hint's rectangle from the grid's, so the
  // cell's origin is added on each side. A box from 43 to 59 in a cell that starts at 70 gives 113
  // to 129.
  EXPECT_EQ(P.CursorRect, TRect(Cell.Left + B.Left, Cell.Top + B.Top, Cell.Left + B.Right, Cell.Top + B.Bottom));
  EXPECT_EQ(P.HideTimeout, Application()->HintHidePause());
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// The hot cell's rectangles and links

namespace vx::test {
namespace {

class THotCellTestGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  using TCustomDBAxisGridVx::FCellDataWantAsLink;
  using TCustomDBAxisGridVx::FCellImageWantAsLink;
  using TCustomDBAxisGridVx::FHotTrackAxisBar;
  using TCustomDBAxisGridVx::FMouseCellTextBounds;
  using TCustomDBAxisGridVx::FMouseDownInCellPlaceBox;
  using TCustomDBAxisGridVx::FMousePointInCellTextBoundIndex;
  using TCustomGridVx::FHotTrackCell;
  TObject* HotTrackInCellControl() const { return FHotTrackInCellControl; }
};

// An in-cell control that records the cancelled press.
class TCancelProbe : public TObject, public IInCellControlVx {
 public:
  bool IsMouseDownPassToEditor() override { return false; }
  void Draw(TCanvas*, const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&, TAxisColCellParamsVx*,
            TInCellPlaceBoxVx*) override {}
  void MouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  void MouseUp(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  void MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  void CancelMode(TInCellPlaceBoxVx* PlaceBox) override { Cancelled = PlaceBox; }
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  // The probe is not reference counted: both calls return -1 and nothing is freed on release. That
  // lets it live on the test's stack.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  TInCellPlaceBoxVx* Cancelled = nullptr;
};

class AxisGridCellControlsHotCell : public AxisGridFixture {
 protected:
  void SetUp() override {
    AxisGridFixture::SetUp();
    Hot = new THotCellTestGrid(Form);
    Hot->SetParent(Form);
    Hot->SetBounds(10, 140, 360, 100);
    Hot->SetDataSource(Source);
    Pump();
    // No picture is added to the list, as the rectangles are worked out from its width and height
    // alone. The form owns the list.
    Images = new TImageList(Form);
    Images->SetWidth(16);
    Images->SetHeight(16);
  }
  TAxisBarVx* NameBar() { return Hot->BarOfCol(2); }
  THotCellTestGrid* Hot = nullptr;
  TImageList* Images = nullptr;
};

TEST_F(AxisGridCellControlsHotCell, ImageAndTextGiveTwoRectanglesTextAloneOne) {
  TAxisBarVx* Bar = NameBar();
  Bar->SetLayout(tlTop);
  Hot->UpdateDataCellTextBoundsAtDataPos(TSize(120, 20), Bar);
  ASSERT_EQ(Hot->FMouseCellTextBounds.size(), 1u);
  const TSize Text = Hot->Canvas()->TextExtent(Bar->GetTextValue(true));
  EXPECT_EQ(Hot->FMouseCellTextBounds[0], TRect(2, 2, 2 + Text.cx, 2 + Text.cy)) << "left aligned";

  Bar->SetImageList(Images);
  Bar->SetShowImageAndText(true);
  // With both shown, the image takes index 0 and the text moves to index 1; text alone or image
  // alone is index 0. The text's left edge goes from 2 to 16 + 5 + 2 = 23.
  Hot->UpdateDataCellTextBoundsAtDataPos(TSize(120, 20), Bar);
  ASSERT_EQ(Hot->FMouseCellTextBounds.size(), 2u);
  EXPECT_EQ(Hot->FMouseCellTextBounds[0], TRect(0, 0, 16, 16));
  // The text's rectangle lies where the painter puts the text: behind the
  // image, not under it.
  EXPECT_EQ(Hot->FMouseCellTextBounds[1], TRect(16 + 5 + 2, 2, 16 + 5 + 2 + Text.cx, 2 + Text.cy));

  // Only the image: its size, centred.
  Bar->SetShowImageAndText(false);
  Hot->UpdateDataCellTextBoundsAtDataPos(TSize(120, 20), Bar);
  ASSERT_EQ(Hot->FMouseCellTextBounds.size(), 1u);
  EXPECT_EQ(Hot->FMouseCellTextBounds[0].Width(), 16);
  // (120 - 16) / 2 = 52.
  EXPECT_EQ(Hot->FMouseCellTextBounds[0].Left, 52);
}

TEST_F(AxisGridCellControlsHotCell, RightAlignedAndBottomLaidOutTexts) {
  TAxisBarVx* Bar = NameBar();
  // The alignment is set on the field and reaches the bar from there, which the next check makes
  // sure of before the text's position is judged.
  DS->FieldByName("NAME")->SetAlignment(taRightJustify);
  ASSERT_EQ(Bar->Alignment(), taRightJustify);
  Bar->SetLayout(tlBottom);
  Hot->UpdateDataCellTextBoundsAtDataPos(TSize(120, 30), Bar);
  ASSERT_EQ(Hot->FMouseCellTextBounds.size(), 1u);
  const TRect T = Hot->FMouseCellTextBounds[0];
  const TSize Text = Hot->Canvas()->TextExtent(Bar->GetTextValue(true));
  EXPECT_EQ(T.Right, 120 - 2 - 2);
  EXPECT_EQ(T.Width(), Text.cx);
  EXPECT_EQ(T.Bottom, 30);
}

TEST_F(AxisGridCellControlsHotCell, ThePointPicksTheImageOrTheTextOfTheHotCellOnly) {
  TAxisBarVx* Bar = NameBar();
  Bar->SetLayout(tlTop);
  Bar->SetImageList(Images);
  Bar->SetShowImageAndText(true);
  Hot->UpdateDataCellTextBoundsAtDataPos(TSize(120, 20), Bar);
  Hot->FHotTrackCell = TGridCoord{2, 1};
  Hot->FHotTrackAxisBar = Bar;
  const TRect Text = Hot->FMouseCellTextBounds[1];
  // The point is tested against the rectangles stored by the update call above, and these hold for
  // the hot cell only. The same point 3, 3 therefore gives 0 in cell 2, 1 but -1 in cell 1, 1.
  EXPECT_EQ(Hot->CheckPointInCellTextBounds(2, 1, 3, 3), 0);
  EXPECT_EQ(Hot->CheckPointInCellTextBounds(2, 1, Text.Left + 1, Text.Top + 1), 1);
  EXPECT_EQ(Hot->CheckPointInCellTextBounds(2, 1, 119, 19), -1);
  EXPECT_EQ(Hot->CheckPointInCellTextBounds(1, 1, 3, 3), -1) << "not the hot cell";

  struct TCase {
    Integer Index;
    bool DataLink, ImageLink;
    bool TextIsLink, ImageIsLink;
  };
  // A link needs both the index of its own rectangle and its own flag. Index 1 with only the image
  // flag set is no link at all, and neither is -1 with both flags set.
  const TCase Cases[] = {
      {0, true, true, false, true}, {1, true, true, true, false}, {1, false, true, false, false},
      {-1, true, true, false, false}, {0, true, false, false, false},
  };
  for (const TCase& C : Cases) {
    Hot->FMousePointInCellTextBoundIndex = C.Index;
    Hot->FCellDataWantAsLink = C.DataLink;
    Hot->FCellImageWantAsLink = C.ImageLink;
    EXPECT_EQ(Hot->MouseCellIsTextLink(), C.TextIsLink) << C.Index;
    EXPECT_EQ(Hot->MouseCellIsImageLink(), C.ImageIsLink) << C.Index;
    EXPECT_EQ(Hot->MouseCellIsLink(), C.TextIsLink || C.ImageIsLink) << C.Index;
  }
  // A text-only bar: its text is index 0.
  Bar->SetImageList(nullptr);
  Hot->FMousePointInCellTextBoundIndex = 0;
  Hot->FCellDataWantAsLink = true;
  EXPECT_TRUE(Hot->MouseCellIsTextLink());
  EXPECT_FALSE(Hot->MouseCellIsImageLink());
}

TEST_F(AxisGridCellControlsHotCell, MovingTheMouseTracksTheHotCellItsTextAndItsButton) {
  TAxisBarVx* Bar = NameBar();
  Bar->SetLayout(tlTop);
  Hot->SetColWidths(2, 120);
  TCellButtonVx* Button = Bar->CellButtons()->Add();
  Button->SetWidth(16);
  SetBarButtonHeight(Bar, 16);
  Hot->CellPlaceBoxVisibleList()->Invalidate();
  const TRect Cell = Hot->CellRect(2, 1, true);
  // Perform hands the message to the grid at once, so its state can be read on the next line
  // without a pump. The coordinates are those of the grid's client area.
  auto MoveTo = [this](Integer X, Integer Y) { Hot->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(X, Y)); };

  ASSERT_GT(Cell.Width(), 60) << Cell.Left << " " << Cell.Right;
  MoveTo(Cell.Left + 60, Cell.Top + 15);  // into the cell, off its text
  EXPECT_EQ(Hot->FHotTrackCell, (TGridCoord{2, 1}));
  ASSERT_EQ(Hot->FMouseCellTextBounds.size(), 1u) << "the new hot cell's rectangles";
  const TRect Text = Hot->FMouseCellTextBounds[0];
  MoveTo(Cell.Left + Text.Left + 1, Cell.Top + Text.Top + 1);
  EXPECT_EQ(Hot->FMousePointInCellTextBoundIndex, 0);
  MoveTo(Cell.Left + 60, Cell.Top + 15);
  EXPECT_EQ(Hot->FMousePointInCellTextBoundIndex, -1);

  // Over the cell button the hot in-cell control is its box.
  MoveTo(Cell.Right - 4, Cell.Top + 5);
  // The last check compares addresses, so the box must be the one in the grid's cache and not one
  // laid out into a local root.
  TInCellPlaceBoxVx* Box = Hot->GetCellPlaceBox(2, 1)->FindChildBoxByControl(Button);
  EXPECT_TRUE(Hot->IsMouseInRect(Cell));
  EXPECT_FALSE(Hot->IsMouseInRect(TRect(0, 0, 5, 5)));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Hot->HotTrackInCellControl(), Box);
}

TEST_F(AxisGridCellControlsHotCell, CancelModeReleasesThePressedInCellControlOnce) {
  TInCellPlaceBoxVx Box;
  TCancelProbe Probe;
  Box.SetControl(&Probe);
  Hot->FMouseDownInCellPlaceBox = &Box;
  // The first message reports the pressed box to its control and then forgets it, so the second
  // finds nothing to cancel. The probe is set back to null in between to make a second report
  // visible.
  Hot->Perform(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(Probe.Cancelled, &Box);
  EXPECT_EQ(Hot->FMouseDownInCellPlaceBox, nullptr);
  Probe.Cancelled = nullptr;
  Hot->Perform(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(Probe.Cancelled, nullptr);
}

TEST_F(AxisGridCellControlsHotCell, TheBaseLeavesCellGeometryToItsDescendants) {
  auto* Base = new TCustomDBAxisGridVx(Form);
  TInCellPlaceBoxVx Box;
  try {
    Base->UpdatePlaceBoxListForCell(0, 0, &Box);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Realize TCustomDBAxisGridVx.UpdatePlaceBoxListForCell in an inherited class");
  }
  try {
    Base->UpdateCellTextBoundsAtPos(0, 0);
    FAIL();
  } catch (const Exception& E) {
    // The message begins with a blank, which is part of the text compared here.
    EXPECT_EQ(E.Message(), " UpdateCellTextBoundsAtPos must be realized in the inherited class.");
  }
  delete Base;
}

}  // namespace
}  // namespace vx::test
