// Row panel mode of the data grid: the cells' placement and hit tests, the
// sizing edges of the title panel, sizing a cell's width and height in
// lines (snapping, shared edges, Ctrl and Shift), the double click that
// widens a cell, dropping a dragged title cell, a title cell dragged past
// the grid's edge, and the panel painters.

#include <gtest/gtest.h>

#include <string>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

class TRowPanelGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TCustomDBAxisGridVx::FDownMousePos;
  using TCustomGridVx::FGridState;
  using TCustomGridVx::FSizingIndex;
  using TComponent::Loading;

  void DrawTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                     TGridDrawState State, TCellAreaTypeVx T) override {
    if (Record) Titles.push_back({AreaCol, ARect, State});
    TDBGridTestGrid::DrawTitleCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                    TGridDrawState State, TCellAreaTypeVx T) override {
    if (Record) Datas.push_back({AreaCol, ARect, State, ARow});
    TDBGridTestGrid::DrawDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  struct TPainted {
    Integer AreaCol;
    TRect Rect;
    TGridDrawState State;
    Integer Row = 0;
  };
  bool Record = false;
  std::vector<TPainted> Titles, Datas;
};

// Three columns: ID (60) and NAME (100, two lines high) on line 0, AMOUNT
// (80) on line 1, after NAME.
class RowPanelTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    delete Grid;
    Grid = nullptr;
    G = new TRowPanelGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 420, 300);
    G->SetDataSource(Source);
    G->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    G->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    TDBGridColumnsVx* Cols = G->Columns();
    Cols->BeginUpdate();
    Cols->Clear();
    Add("ID", 60, 0, 1);
    Add("NAME", 100, 0, 2);
    Add("AMOUNT", 80, 1, 1);
    Cols->EndUpdate();
    G->GridRowPanel()->SetActive(true);
    Pump();
  }
  TColumnVx* Add(const char* Field, Integer Width, Integer Line, Integer Lines) {
    TColumnVx* C = G->Columns()->Add();
    C->SetFieldName(Field);
    C->SetWidth(Width);
    C->SetInRowLinePos(Line);
    C->SetInRowLineHeight(Lines);
    return C;
  }
  TColumnVx* Col(Integer I) { return G->Columns()->Columns(I); }
  TColumnVx* ByName(const String& Field) {
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (Col(I)->FieldName() == Field) return Col(I);
    return nullptr;
  }
  // One panel line with its grid line.
  Integer LH() { return G->InRowPanelLineHeight() + G->GridLineWidth(); }
  TRect Master() { return G->RowPanelMasterCellRect(0); }
  // A client point of the title panel at panel point (PX, PY).
  TPoint TitleAt(Integer PX, Integer PY) { return TPoint(Master().Left + PX, Master().Top + PY); }
  String NameAt(const TPoint& P, bool Title = true) {
    TColumnVx* C = G->GetColumnInRowPanelAtPos(P, Title);
    return C ? C->FieldName() : String("-");
  }
  // The right and bottom edges of a column's title cell, in client points.
  Integer RightOf(Integer I) { return Master().Left + Col(I)->RowPlacement().Left + Col(I)->RowPlacement().Width; }
  Integer BottomOf(Integer I) { return Master().Top + Col(I)->RowPlacement().Top + Col(I)->RowPlacement().Height; }
  std::vector<String> Order() {
    std::vector<String> R;
    for (Integer I = 0; I < G->Columns()->Count(); ++I) R.push_back(Col(I)->FieldName());
    return R;
  }
  // Ends an engine sizing begun at Press with a release at Release.
  void SizeTo(TGridStateVx State, Integer Index, const TPoint& Press, const TPoint& Release, TShiftState Shift = {}) {
    G->FGridState = State;
    G->FSizingIndex = Index;
    G->FDownMousePos = Press;
    G->MouseUpInTitleRowPanel(mbLeft, Shift, Release.X, Release.Y);
  }

  TRowPanelGrid* G = nullptr;
};

TEST_F(RowPanelTest, CellsArePlacedOnTheirLinesAfterTheCellsBeforeThem) {
  const Integer L = LH();
  const struct {
    Integer Index, Left, Top, Width, Height;
  } Cases[] = {
      {0, 0, 0, 60, L - 1},
      {1, 61, 0, 100, 2 * L - 1},
      {2, 162, L, 80, L - 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Index);
    const TColumnVxInRowPanelPlacement& P = Col(C.Index)->RowPlacement();
    EXPECT_EQ(P.Left, C.Left);
    EXPECT_EQ(P.Top, C.Top);
    EXPECT_EQ(P.Width, C.Width);
    EXPECT_EQ(P.Height, C.Height);
  }
  // The panel is as wide as the widest line and as high as its lines.
  EXPECT_EQ(G->GridMasterCellWidth(), 242);
  EXPECT_EQ(G->GridMasterCellHeight(), 2 * L - 1);
  EXPECT_GE(G->DefaultRowHeight(), G->GridMasterCellHeight());
}

TEST_F(RowPanelTest, APanelPointHitsTheCellHoldingItAndAColumnOverTwoLinesOnBoth) {
  const Integer L = LH();
  const struct {
    const char* Name;
    TPoint P;
    const char* Expected;
  } Cases[] = {
      {"first cell", TPoint(5, 5), "ID"},
      {"its right line", TPoint(60, 5), "ID"},
      {"the next cell's first pixel", TPoint(61, 5), "NAME"},
      {"a two-line cell on its first line", TPoint(100, 5), "NAME"},
      {"a two-line cell on its second line", TPoint(100, L + 5), "NAME"},
      {"the empty start of line 1", TPoint(30, L + 5), "-"},
      {"after NAME on line 1", TPoint(170, L + 5), "AMOUNT"},
      {"below the panel", TPoint(5, 2 * L + 5), "-"},
      {"right of every cell", TPoint(300, 5), "-"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(NameAt(C.P), String(C.Expected));
  }
  TRect R;
  ASSERT_EQ(G->GetCellRectInRowPanelAtPos(TPoint(100, L + 5), R, false), Col(1));
  EXPECT_EQ(R, TRect(61, 0, 161, 2 * L - 1));
  // Without the lines, the line pixel belongs to no cell.
  EXPECT_EQ(G->GetCellRectInRowPanelAtPos(TPoint(60, 5), R, false), nullptr);
  EXPECT_EQ(G->GetCellRectInRowPanelAtPos(TPoint(60, 5), R, true), Col(0));
}

TEST_F(RowPanelTest, AHiddenColumnCatchesNoHitAndTheTreeIndentWidensOnlyTheLineStart) {
  // A hidden column keeps its place without width.
  Col(0)->SetVisible(false);
  Pump();
  EXPECT_EQ(NameAt(TPoint(0, 5)), String("NAME"));
  Col(0)->SetVisible(true);
  G->FExtraFirstColumnWidth = 18;
  G->Columns()->RelayoutCellsInRowPanel();
  const TColumnVxInRowPanelPlacement& P = Col(0)->RowPlacement();
  EXPECT_EQ(P.Width, 78);
  EXPECT_EQ(P.DataCellLeft, 18);
  EXPECT_EQ(P.DataCellWidth, 60);
  EXPECT_EQ(NameAt(TPoint(10, 5), false), String("-"));
  EXPECT_EQ(NameAt(TPoint(10, 5), true), String("ID"));
}

TEST_F(RowPanelTest, SizingEdgesAreHitWithinThreePixelsAndTheRightEdgeWins) {
  G->SetRowSizingAllowed(true);
  const Integer R0 = RightOf(0), B0 = BottomOf(0);
  const Integer Y0 = Master().Top + 5;
  const Integer X0 = Master().Left + 20;
  const struct {
    const char* Name;
    TPoint P;
    TGridStateVx State;
    Integer Index, Pos;
  } Cases[] = {
      {"on a right edge", TPoint(R0, Y0), gsColSizingVx, 0, R0},
      {"three left of it", TPoint(R0 - 3, Y0), gsColSizingVx, 0, R0},
      {"three right of it", TPoint(R0 + 3, Y0), gsColSizingVx, 0, R0},
      {"four left of it", TPoint(R0 - 4, Y0), gsNormalVx, -1, 0},
      {"on a bottom edge", TPoint(X0, B0 + 2), gsRowSizingVx, 0, B0},
      {"four above it", TPoint(X0, B0 - 4), gsNormalVx, -1, 0},
      {"near both", TPoint(R0 - 1, B0 - 1), gsColSizingVx, 0, R0},
      {"a right edge on a later line", TPoint(RightOf(2) - 2, BottomOf(2) - 5), gsColSizingVx, 2, RightOf(2)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGridStateVx S = gsNormalVx;
    Integer Index = -1, Pos = 0, Ofs = 0;
    G->CalcSizingState(C.P.X, C.P.Y, S, Index, Pos, Ofs);
    EXPECT_EQ(S, C.State);
    EXPECT_EQ(Index, C.Index);
    if (C.State != gsNormalVx) {
      EXPECT_EQ(Pos, C.Pos);
      EXPECT_EQ(Ofs, C.Pos - (C.State == gsColSizingVx ? C.P.X : C.P.Y));
    }
  }
  // Data rows have no sizing edges in the panel.
  TGridStateVx S = gsNormalVx;
  Integer Index = -1, Pos = 0, Ofs = 0;
  G->CalcSizingState(R0, G->CellRect(1, G->TopDataOffset()).Top + 5, S, Index, Pos, Ofs);
  EXPECT_EQ(S, gsNormalVx);
}

TEST_F(RowPanelTest, ANewWidthSnapsToANearbyRightEdgeUnlessCtrlIsHeld) {
  // ID's right edge (60) dragged to 2 pixels left of NAME's (161).
  const Integer Y = Master().Top + 5;
  const TPoint Press(RightOf(0), Y);
  SizeTo(gsColSizingVx, 0, Press, TPoint(RightOf(1) - 2, Y));
  EXPECT_EQ(Col(0)->RowPlacement().Left + Col(0)->RowPlacement().Width, 161);
  EXPECT_EQ(G->GridState(), gsNormalVx);
  Col(0)->SetWidth(60);
  SizeTo(gsColSizingVx, 0, TPoint(RightOf(0), Y), TPoint(RightOf(1) - 2, Y), TShiftState{ssCtrl});
  EXPECT_EQ(Col(0)->Width(), 60 + 99);
}

TEST_F(RowPanelTest, ResizingMovesTheCellsSharingTheEdgeExceptWithShift) {
  // AMOUNT ends where a new fourth cell on line 0 ends.
  TColumnVx* Extra = Add("ID", 80, 0, 1);
  Pump();
  ASSERT_EQ(Extra->RowPlacement().Left + Extra->RowPlacement().Width,
            Col(2)->RowPlacement().Left + Col(2)->RowPlacement().Width);
  const Integer Y = BottomOf(2) - 5;
  SizeTo(gsColSizingVx, 2, TPoint(RightOf(2), Y), TPoint(RightOf(2) + 20, Y));
  EXPECT_EQ(Col(2)->Width(), 100);
  EXPECT_EQ(Extra->Width(), 100);
  SizeTo(gsColSizingVx, 2, TPoint(RightOf(2), Y), TPoint(RightOf(2) + 20, Y), TShiftState{ssShift});
  EXPECT_EQ(Col(2)->Width(), 120);
  EXPECT_EQ(Extra->Width(), 100);
}

TEST_F(RowPanelTest, ALineHeightChangeRoundsToWholeLinesAndZeroChangesNothing) {
  const Integer L = LH();
  const Integer X = Master().Left + 20;
  const bool Even = L % 2 == 0;
  const struct {
    const char* Name;
    Integer Travel;
    Integer Lines;
    bool Run;
  } Cases[] = {
      {"half a line down rounds to the even two", L / 2, 2, Even},
      {"one and a half down rounds to the even two", L + L / 2, 2, Even},
      {"a little more than half a line down", L / 2 + 1, 2, true},
      {"a little less than half a line down", L / 2 - 1, 1, true},
      {"two lines down", 2 * L, 3, true},
      {"to nothing: unchanged", -L + 1, 1, true},
      {"below nothing: unchanged", -L * 2, 1, true},
  };
  for (const auto& C : Cases) {
    if (!C.Run) continue;
    SCOPED_TRACE(C.Name);
    Col(0)->SetInRowLineHeight(1);
    Pump();
    const TPoint Press(X, BottomOf(0));
    SizeTo(gsRowSizingVx, 0, Press, TPoint(X, Press.Y + C.Travel));
    EXPECT_EQ(Col(0)->InRowLineHeight(), C.Lines);
    EXPECT_EQ(G->GridState(), gsNormalVx);
  }
}

TEST_F(RowPanelTest, ALineHeightChangeMovesTheCellsEndingOnTheSameLineUnlessShift) {
  // ID and a new cell after it end on line 0; NAME (two lines) does not.
  TColumnVx* Extra = Add("AMOUNT", 40, 0, 1);
  Pump();
  const Integer X = Master().Left + 20;
  SizeTo(gsRowSizingVx, 0, TPoint(X, BottomOf(0)), TPoint(X, BottomOf(0) + LH()));
  EXPECT_EQ(Col(0)->InRowLineHeight(), 2);
  EXPECT_EQ(Extra->InRowLineHeight(), 2);
  EXPECT_EQ(Col(1)->InRowLineHeight(), 2);
  SizeTo(gsRowSizingVx, 0, TPoint(X, BottomOf(0)), TPoint(X, BottomOf(0) + LH()), TShiftState{ssShift});
  EXPECT_EQ(Col(0)->InRowLineHeight(), 3);
  EXPECT_EQ(Extra->InRowLineHeight(), 2);
}

TEST_F(RowPanelTest, ADoubleClickOnARightEdgeWidensTheCellUpToTheNextOneOrThePanelEnd) {
  // AMOUNT first, on line 1 and 80 wide, pushes NAME (lines 0 and 1) to
  // 81: ID on line 0 ends at 60 and leaves a gap before NAME.
  Col(2)->SetIndex(0);
  Pump();
  ASSERT_EQ(Order(), (std::vector<String>{"AMOUNT", "ID", "NAME"}));
  ASSERT_EQ(Col(2)->RowPlacement().Left, 81);
  G->ExpandCellWidthForEmptySpace(1);
  EXPECT_EQ(Col(1)->Width(), 80);
  Pump();
  EXPECT_EQ(Col(2)->RowPlacement().Left, 81) << "NAME stays where it was";
  // A cell alone on its line grows to the panel's right end.
  Col(0)->SetInRowLinePos(2);
  Pump();
  const Integer End = G->GridMasterCellWidth();
  G->ExpandCellWidthForEmptySpace(0);
  EXPECT_EQ(Col(0)->Width(), End);
  // A cell already at the panel end stays.
  const Integer W = Col(2)->Width();
  G->ExpandCellWidthForEmptySpace(2);
  EXPECT_EQ(Col(2)->Width(), W);
}

TEST_F(RowPanelTest, ADropLeftOfEveryCellOfALineMovesTheColumnToTheFront) {
  const TRect C = Master();
  // AMOUNT's title pressed at its middle and dragged to the start of line 0.
  const TColumnVxInRowPanelPlacement& P = Col(2)->RowPlacement();
  const TPoint Press(C.Left + P.Left + 10, C.Top + P.Top + 5);
  G->FDownMousePos = Press;
  G->StartRowPanelTitleCellDrag({}, Press.X, Press.Y, 2);
  EXPECT_EQ(G->GridState(), gsColMovingVx);
  EXPECT_TRUE(GetDragBoxVx()->Visible());
  EXPECT_TRUE(GetMoveLineVx()->Visible());
  const TPoint To(C.Left + 10, C.Top + 5);
  G->GoRowPanelTitleCellDrag({}, To.X, To.Y);
  G->StopRowPanelTitleCellDrag({}, To.X, To.Y, true);
  EXPECT_EQ(Order(), (std::vector<String>{"AMOUNT", "ID", "NAME"}));
  EXPECT_EQ(Col(0)->InRowLinePos(), 0);
  EXPECT_EQ(G->GridState(), gsNormalVx);
  EXPECT_FALSE(GetDragBoxVx()->Visible());
  EXPECT_FALSE(GetMoveLineVx()->Visible());
}

TEST_F(RowPanelTest, ADropGoesAfterTheCellLeftOfTheMouseAndACancelMovesNothing) {
  const TRect C = Master();
  const TColumnVxInRowPanelPlacement& P = Col(0)->RowPlacement();
  const TPoint Press(C.Left + P.Left + 10, C.Top + P.Top + 5);
  // ID dragged onto line 1 right of AMOUNT's right edge.
  const TPoint To(RightOf(2) + 15, C.Top + LH() + 5);
  const struct {
    const char* Name;
    bool Accept;
    std::vector<String> Order;
    Integer Line;
  } Cases[] = {
      {"accepted", true, {"NAME", "AMOUNT", "ID"}, 1},
      {"cancelled", false, {"ID", "NAME", "AMOUNT"}, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    G->FDownMousePos = Press;
    G->StartRowPanelTitleCellDrag({}, Press.X, Press.Y, 0);
    G->GoRowPanelTitleCellDrag({}, To.X, To.Y);
    G->StopRowPanelTitleCellDrag({}, To.X, To.Y, K.Accept);
    EXPECT_EQ(Order(), K.Order);
    EXPECT_EQ(ByName("ID")->InRowLinePos(), K.Line);
    // Back to the start for the next case.
    G->Columns()->BeginUpdate();
    ByName("ID")->SetIndex(0);
    ByName("ID")->SetInRowLinePos(0);
    G->Columns()->EndUpdate();
    Pump();
  }
  // A drop on its own place changes nothing.
  G->FDownMousePos = Press;
  G->StartRowPanelTitleCellDrag({}, Press.X, Press.Y, 0);
  G->StopRowPanelTitleCellDrag({}, Press.X, Press.Y, true);
  EXPECT_EQ(Order(), (std::vector<String>{"ID", "NAME", "AMOUNT"}));
}

TEST_F(RowPanelTest, ADragStartsOnlyFromAPressedTitleBeyondThreePixels) {
  G->SetOptionsVx(G->OptionsVx() + dghColumnMove);
  const TPoint Local = TitleAt(10, 5);
  G->SetMouseCapture(true);
  // The press, as the grid's press handling hands it to the panel.
  G->MouseDownInTitleRowPanel(mbLeft, {}, Local.X, Local.Y);
  EXPECT_FALSE(G->CanStartRowPanelTitleCellDrag(Local.X + 3, Local.Y));
  EXPECT_TRUE(G->CanStartRowPanelTitleCellDrag(Local.X + 4, Local.Y));
  G->SetOptionsVx(G->OptionsVx() - dghColumnMove);
  EXPECT_FALSE(G->CanStartRowPanelTitleCellDrag(Local.X + 4, Local.Y));
  G->SetMouseCapture(false);
}

TEST_F(RowPanelTest, APressInTheDataPanelMakesThatCellCurrent) {
  const Integer DataRow = G->TopDataOffset() + 2;
  const TRect C = G->RowPanelMasterCellRect(DataRow);
  const TColumnVxInRowPanelPlacement& P = Col(2)->RowPlacement();
  const Integer Before = DS->FieldByName("ID")->AsInteger();
  G->MouseDownInDataRowPanel(mbLeft, {}, C.Left + P.DataCellLeft + 5, C.Top + P.Top + 3);
  EXPECT_EQ(G->InRowPanelCol(), 2);
  EXPECT_EQ(G->Row(), DataRow);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), Before + 2);
  // A press beside every cell changes nothing.
  G->MouseDownInDataRowPanel(mbLeft, {}, C.Left + 10, C.Top + LH() + 3);
  EXPECT_EQ(G->InRowPanelCol(), 2);
}

TEST_F(RowPanelTest, ThePanelPaintsEveryVisibleCellAtItsPlaceAndMarksTheCurrentOne) {
  G->MoveCol(1, 0, false);
  G->Record = true;
  G->Invalidate();
  G->Repaint();
  G->Record = false;
  const TRect Title = Master();
  // Every visible title once, at its placement, counted as visible columns.
  std::vector<Integer> Seen;
  for (const auto& T : G->Titles) {
    if (T.Rect.Top < Title.Top || T.Rect.Bottom > Title.Bottom) continue;
    Seen.push_back(T.AreaCol);
    const TColumnVxInRowPanelPlacement& P = Col(T.AreaCol)->RowPlacement();
    EXPECT_EQ(T.Rect.Left - Title.Left, P.Left);
    EXPECT_EQ(T.Rect.Top - Title.Top, P.Top);
    EXPECT_EQ(T.Rect.Width(), P.Width);
  }
  EXPECT_EQ(Seen, (std::vector<Integer>{0, 1, 2}));
  // On the current row only NAME's data cell is the selected one.
  Integer SelectedOnCurrent = 0;
  for (const auto& D : G->Datas) {
    if (D.Row != G->Row()) {
      EXPECT_FALSE(D.State.Contains(gdSelected));
      continue;
    }
    if (D.State.Contains(gdSelected)) {
      ++SelectedOnCurrent;
      EXPECT_EQ(D.AreaCol, 1);
    }
  }
  EXPECT_EQ(SelectedOnCurrent, 1);
}

TEST_F(RowPanelTest, TheCurrentCellScrollsIntoViewWhenItIsOutOfView) {
  // A panel wider than the client: the last cell lies beyond the right edge.
  Col(2)->SetInRowLinePos(0);
  Col(2)->SetWidth(600);
  Pump();
  const Integer Client = G->HorzAxis()->RolClientLen();
  const TColumnVxInRowPanelPlacement& P = Col(2)->RowPlacement();
  ASSERT_GT(P.DataCellLeft + P.DataCellWidth, Client);
  EXPECT_EQ(G->HorzAxis()->RolStartVisPos(), 0);
  G->ClampInViewRowPanelCell(2);
  Pump();
  // Wider than the client: its left edge comes to the view's start.
  EXPECT_EQ(G->HorzAxis()->RolStartVisPos(), P.DataCellLeft);
  // Back to the first cell, which lies left of the view.
  G->ClampInViewRowPanelCell(0);
  Pump();
  EXPECT_EQ(G->HorzAxis()->RolStartVisPos(), 0);
}

TEST_F(RowPanelTest, TheSettingsAreCopiedAndNoSettingsWhileLoadingSwitchTheModeOn) {
  TGridRowPanelVx Other(nullptr);
  Other.SetNavKeysNavigationType(rpntCellToCellVx);
  Other.SetTabNavigationType(rpntLeftToRightPriorityVx);
  G->SetRowPanel(&Other);
  EXPECT_FALSE(G->RowPanelActive()) << "Other is off";
  EXPECT_EQ(G->GridRowPanel()->NavKeysNavigationType(), rpntCellToCellVx);
  EXPECT_EQ(G->GridRowPanel()->TabNavigationType(), rpntLeftToRightPriorityVx);
  // Outside loading nothing changes; while loading the mode comes on.
  G->SetRowPanel(nullptr);
  EXPECT_FALSE(G->RowPanelActive());
  G->Loading();
  G->SetRowPanel(nullptr);
  G->Loaded();
  Pump();
  EXPECT_TRUE(G->RowPanelActive());
}

// The same through the mouse, as the grid's own press, move and release
// hand them to the panel.
TEST_F(RowPanelTest, WithTheMouseATitleCellIsDraggedToALineStartAndAnEdgeSizesItsCell) {
  G->SetOptionsVx(G->OptionsVx() + dghColumnMove);
  const TRect C = Master();
  const TColumnVxInRowPanelPlacement& P = Col(2)->RowPlacement();
  const TPoint Press = G->ClientToScreen(TPoint(C.Left + P.Left + 10, C.Top + P.Top + 5));
  const TPoint To = G->ClientToScreen(TPoint(C.Left + 10, C.Top + 5));
  Headless->MouseDown(bmbLeft, Press);
  Pump();
  Headless->MouseMove(TPoint(Press.X - 10, Press.Y));
  Pump();
  EXPECT_EQ(G->GridState(), gsColMovingVx);
  EXPECT_TRUE(GetDragBoxVx()->Visible());
  Headless->MouseMove(To);
  Pump();
  Headless->MouseUp(bmbLeft, To);
  Pump();
  EXPECT_EQ(Order(), (std::vector<String>{"AMOUNT", "ID", "NAME"}));
  EXPECT_EQ(G->GridState(), gsNormalVx);
  // ID (now second) sized at its right edge by 30 pixels.
  TColumnVx* Id = ByName("ID");
  const Integer Right = Master().Left + Id->RowPlacement().Left + Id->RowPlacement().Width;
  const Integer Y = Master().Top + Id->RowPlacement().Top + 5;
  const Integer Before = Id->Width();
  Headless->MouseDown(bmbLeft, G->ClientToScreen(TPoint(Right, Y)));
  Pump();
  EXPECT_EQ(G->GridState(), gsColSizingVx);
  Headless->MouseMove(G->ClientToScreen(TPoint(Right + 15, Y)));
  Pump();
  Headless->MouseMove(G->ClientToScreen(TPoint(Right + 30, Y)));
  Pump();
  Headless->MouseUp(bmbLeft, G->ClientToScreen(TPoint(Right + 30, Y)));
  Pump();
  EXPECT_EQ(Id->Width(), Before + 30);
  EXPECT_EQ(G->GridState(), gsNormalVx);
}

TEST_F(RowPanelTest, ADropAfterACellThatEndsRightOfTheMovedOneKeepsItBeforeTheLaterColumns) {
  // AMOUNT alone on line 2 (ending at 80) and a fourth column on line 3.
  TColumnVx* Amount = Col(2);
  Amount->SetInRowLinePos(2);
  Add("ID", 300, 3, 1);
  Pump();
  const TRect C = Master();
  const TColumnVxInRowPanelPlacement& P = Amount->RowPlacement();
  const TPoint Press(C.Left + P.Left + 10, C.Top + P.Top + 5);
  G->FDownMousePos = Press;
  G->StartRowPanelTitleCellDrag({}, Press.X, Press.Y, 2);
  // Onto line 0, right of NAME (which ends right of AMOUNT's old end).
  const TPoint To(RightOf(1) + 15 + 10, C.Top + 5 + 5);
  G->GoRowPanelTitleCellDrag({}, To.X, To.Y);
  G->StopRowPanelTitleCellDrag({}, To.X, To.Y, true);
  EXPECT_EQ(Amount->Index(), 2) << "right after NAME, before the fourth column";
  EXPECT_EQ(Amount->InRowLinePos(), 0);
}

// Three 300-pixel columns on one panel line: the panel is wider than the grid.
class RowPanelTitleDrag : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->BeginUpdate();
    Grid->Columns()->Clear();
    for (const char* Field : {"ID", "NAME", "AMOUNT"}) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(Field);
      C->SetWidth(300);
    }
    Grid->Columns()->EndUpdate();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
    Grid->GridRowPanel()->SetActive(true);
    Pump();
  }
  Int64 Scrolled() { return Grid->HorzAxis()->RolStartVisPos(); }
};

TEST_F(RowPanelTitleDrag, DraggedPastTheRightEdgeThePanelScrollsEverySixtyMilliseconds) {
  ASSERT_TRUE(Grid->RowPanelActive());
  const TRect C = Grid->RowPanelMasterCellRect(0);
  const TPoint Press = Grid->ClientToScreen(TPoint(C.Left + 20, C.Top + 5));
  Headless->MouseMove(Press);
  Headless->MouseDown(bmbLeft, Press);
  Pump();
  Headless->MouseMove(TPoint(Press.X + 10, Press.Y));
  Pump();
  ASSERT_TRUE(Grid->RowPanelTitleCellDragging());
  const Int64 Start = Scrolled();
  // The dragged cell's right end goes past the grid's right edge.
  Headless->MouseMove(Grid->ClientToScreen(TPoint(Grid->ClientWidth() - 5, C.Top + 5)));
  Pump();
  ASSERT_GT(Scrolled(), Start) << "the move itself scrolls once";
  ASSERT_TRUE(Grid->GridTimerEnabled());
  EXPECT_EQ(Grid->GridTimerInterval(), 60);
  for (Integer Tick = 0; Tick < 3; ++Tick) {
    SCOPED_TRACE(Tick);
    const Int64 Before = Scrolled();
    AdvanceTimeAndProcess(50);
    EXPECT_EQ(Scrolled(), Before) << "not before the tick";
    AdvanceTimeAndProcess(10);
    EXPECT_GT(Scrolled(), Before);
  }
  Headless->KeyPress(VK_ESCAPE);
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(Grid->ClientWidth() - 5, C.Top + 5)));
  Pump();
  EXPECT_FALSE(Grid->GridTimerEnabled());
}

}  // namespace
}  // namespace vx::test
