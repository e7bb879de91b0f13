// The group panel of the data grid over an in-memory table: its layout
// stepping down to the right, a title button click reversing a level,
// dropping column titles into it (a new level, the column hidden unless it
// is the only one shown; a BLOB column refused), moving level titles
// within it, and the indent grouping gives the first visible column.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/tests/PaintTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

// The grid with the engine's column-moving origin reachable, so that a
// test can stand for a title dragged up into the panel.
class TGroupPanelGrid : public TPaintRecordingGrid {
 public:
  using TPaintRecordingGrid::TPaintRecordingGrid;
  void SetMoveFrom(Integer RawCol) { FMoveFromIndex = RawCol; }
};

class GroupPanelTest : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    auto* B = Table->MemTableData()->DataStruct()->CreateField<TMTBlobDataFieldVx>();
    B->SetFieldName("memo");
    OpenTable(12);
    G = MakeGrid<TGroupPanelGrid>(600, 300);
    // Columns of their own, as a grid that groups has them.
    G->Columns()->SetState(csCustomized);
    Groups()->SetActive(true);
    Groups()->SetGroupPanelVisible(true);
    ProcessPendingMessages();
  }
  TDBGridVxDataGroupsVx* Groups() { return G->DataGrouping(); }
  TColumnVx* Col(const char* Field) {
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (G->Columns()->Columns(I)->FieldName() == Field) return G->Columns()->Columns(I);
    return nullptr;
  }
  Integer RawOf(TColumnVx* C) { return G->DataToRawColumn(C->Index()); }
  void AddLevel(const char* Field) {
    TGridDataGroupLevelVx* L = Groups()->GroupLevels()->Add();
    L->SetColumn(Col(Field));
    ProcessPendingMessages();
  }
  // Drops the title of Field's column at panel point (X, Y).
  void DropColumn(const char* Field, Integer X, Integer Y) {
    G->SetMoveFrom(RawOf(Col(Field)));
    G->SetGroupDataMovingIndex(-1);
    G->StartGroupPanelTitleMovingMode(TShiftState(), X, Y);
    G->StopGroupPanelTitleMovingMode(TShiftState(), X, Y, true);
    ProcessPendingMessages();
  }
  // Drops the panel title of active level Index at (X, Y).
  void DropLevel(Integer Index, Integer X, Integer Y) {
    G->SetGroupDataMovingIndex(Index);
    G->StartGroupPanelTitleMovingMode(TShiftState(), X, Y);
    G->StopGroupPanelTitleMovingMode(TShiftState(), X, Y, true);
    ProcessPendingMessages();
  }
  TRect PanelRect(Integer ActiveIndex) {
    TRect R = Groups()->ActiveGroupLevels(ActiveIndex)->GroupPanelRect();
    return TRect(R.Left, R.Top + Groups()->Top(), R.Right, R.Bottom + Groups()->Top());
  }
  String LevelFields() {
    String S;
    for (Integer I = 0; I < Groups()->ActiveGroupLevelsCount(); ++I)
      S += (I ? "," : "") + Groups()->ActiveGroupColumns(I)->FieldName();
    return S;
  }

  TGroupPanelGrid* G = nullptr;
};

TEST_F(GroupPanelTest, ThreeLevelsIndentTheFirstColumnByUnitsOf18) {
  const struct {
    const char* Name;
    Integer Levels;
    bool Shift;
    Integer Indent;
  } Cases[] = {
      {"three levels, shifted", 3, true, 54},
      {"three levels, not shifted", 3, false, 36},
      {"one level, not shifted", 1, false, 0},
      {"no level", 0, true, 0},
  };
  const char* Fields[] = {"cat", "city", "qty"};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Groups()->GroupLevels()->Clear();
    for (Integer I = 0; I < C.Levels; ++I) AddLevel(Fields[I]);
    Groups()->SetShiftFolldataGroupRow(C.Shift);
    G->LayoutChanged();
    ProcessPendingMessages();
    EXPECT_EQ(G->ExtraFirstColumnWidth(), C.Indent);
  }
}

TEST_F(GroupPanelTest, LevelTitlesStepDownToTheRightAndThePanelTakesTheirHeight) {
  AddLevel("cat");
  AddLevel("city");
  ASSERT_EQ(Groups()->ActiveGroupLevelsCount(), 2);
  TCanvas* C = G->Canvas();
  C->Font()->Assign(G->Font());
  const Integer W = C->TextWidth("o"), S = W * 2 / 3;
  const TRect R1 = Groups()->ActiveGroupLevels(0)->GroupPanelRect();
  const TRect R2 = Groups()->ActiveGroupLevels(1)->GroupPanelRect();
  EXPECT_EQ(R1.Left, W);
  EXPECT_EQ(R1.Top, S);
  EXPECT_GT(R1.Width(), C->TextWidth(Col("cat")->Title()->Caption()));
  EXPECT_EQ(R2.Left, R1.Right + S);
  EXPECT_EQ(R2.Top, R1.Top + R1.Height() / 2);
  EXPECT_EQ(G->OutBoundaryData()->TopIndent(), R2.Bottom + 5);
  // An empty panel keeps room for its hint text.
  Groups()->GroupLevels()->Clear();
  ProcessPendingMessages();
  EXPECT_EQ(G->OutBoundaryData()->TopIndent(), S + C->TextHeight("Wg") + G->Interlinear() + 8);
}

TEST_F(GroupPanelTest, DroppingAColumnTitleIntoTheEmptyPanelGroupsByItAndHidesIt) {
  const struct {
    const char* Name;
    bool OthersHidden;
    bool StaysVisible;
  } Cases[] = {
      {"several columns shown", false, false},
      {"the only column shown", true, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Groups()->GroupLevels()->Clear();
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      G->Columns()->Columns(I)->SetVisible(!C.OthersHidden || G->Columns()->Columns(I) == Col("cat"));
    ProcessPendingMessages();
    DropColumn("cat", 10, Groups()->Top() + 5);
    EXPECT_EQ(LevelFields(), "cat");
    EXPECT_EQ(Col("cat")->Visible(), C.StaysVisible);
    EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
    EXPECT_FALSE(GetMoveLineVx()->Visible());
  }
  // A column of a level already there moves that level.
  for (Integer I = 0; I < G->Columns()->Count(); ++I) G->Columns()->Columns(I)->SetVisible(true);
  AddLevel("city");
  ASSERT_EQ(LevelFields(), "cat,city");
  DropColumn("city", PanelRect(0).Left + 1, PanelRect(0).Top + 2);
  EXPECT_EQ(LevelFields(), "city,cat");
}

// A level's title in the panel is filled with its column's title colour
// and shows the caption in the grid's font colour.
TEST_F(GroupPanelTest, ALevelTitleIsFilledWithItsTitleColourAndShowsItsCaption) {
  Col("cat")->Title()->SetColor(clYellow);
  AddLevel("cat");
  Snapshot();
  const TRect R = PanelRect(0);
  std::map<UInt32, Integer> Counts;
  for (Integer Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
    for (Integer X = R.Left + 2; X < R.Right - 2; ++X) ++Counts[static_cast<UInt32>(ColorToRGB(At(X, Y)))];
  const auto Most = std::max_element(Counts.begin(), Counts.end(),
                                     [](const auto& A, const auto& B) { return A.second < B.second; });
  EXPECT_EQ(Most->first, static_cast<UInt32>(ColorToRGB(clYellow))) << "the fill";
  Integer Dark = 0;
  for (const auto& [Rgb, N] : Counts)
    if ((Rgb & 0xFF) < 100 && ((Rgb >> 8) & 0xFF) < 100 && ((Rgb >> 16) & 0xFF) < 100) Dark += N;
  EXPECT_GT(Dark, 0) << "the caption";
  EXPECT_LT(Dark, R.Width() * R.Height() / 3) << "text, not a dark box";
}

TEST_F(GroupPanelTest, ABlobColumnCannotGroupAndTheLevelsStayAsTheyWere) {
  AddLevel("cat");
  try {
    DropColumn("memo", PanelRect(0).Right + 20, PanelRect(0).Top + 2);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Grouping by this column is not possible");
  }
  EXPECT_EQ(LevelFields(), "cat");
  EXPECT_TRUE(Col("memo")->Visible());
  EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
  EXPECT_FALSE(GetMoveLineVx()->Visible());
}

TEST_F(GroupPanelTest, ALevelTitleDroppedBesideItselfStaysAndDroppedFirstMovesToTheFront) {
  AddLevel("cat");
  AddLevel("city");
  AddLevel("qty");
  const struct {
    const char* Name;
    Integer Level;
    bool LeftOfFirst;  // else just right of the level's own middle
    const char* Order;
  } Cases[] = {
      {"onto its own place", 1, false, "cat,city,qty"},
      {"in front of all", 2, true, "qty,cat,city"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TRect Own = PanelRect(C.Level);
    const Integer X = C.LeftOfFirst ? PanelRect(0).Left + 1 : Own.Left + Own.Width() / 2 + 1;
    DropLevel(C.Level, X, Own.Top + 2);
    EXPECT_EQ(LevelFields(), C.Order);
  }
}

TEST_F(GroupPanelTest, ALevelTitleDraggedOutOfThePanelUngroupsAndShowsItsColumnAgain) {
  AddLevel("cat");
  AddLevel("city");
  Col("cat")->SetVisible(false);
  ProcessPendingMessages();
  const TRect R = PanelRect(0);
  G->SetGroupDataMovingIndex(0);
  G->StartGroupPanelTitleMovingMode(TShiftState(), R.Left + 4, R.Top + 4);
  // Down out of the band: back to moving a grid column.
  const TRect Title = G->CellRect(2, 0);
  const TPoint Drop(Title.Left + 3, Title.Top + 4);
  G->DragGroupPanelTitleMovingMode(TShiftState(), Drop.X, Drop.Y);
  EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
  ASSERT_EQ(G->GridState(), gsColMovingVx);
  HeadlessBackend()->MouseUp(bmbLeft, G->ClientToScreen(Drop));
  ProcessPendingMessages();
  EXPECT_EQ(G->GridState(), gsNormalVx);
  EXPECT_EQ(LevelFields(), "city");
  EXPECT_TRUE(Col("cat")->Visible());
}

TEST_F(GroupPanelTest, AClickOnALevelsTitleButtonReversesTheLevel) {
  AddLevel("cat");
  Col("cat")->Title()->SetTitleButton(true);
  ASSERT_EQ(Groups()->ActiveGroupLevels(0)->SortOrder(), soAscVx);
  const TRect R = PanelRect(0);
  const Integer X = R.Left + 4, Y = R.Top + 4;
  G->SetMouseCapture(true);
  G->MouseDownInOutBoundary(mbLeft, TShiftState(), X, Y);
  EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsGroupPanelTitleDown);
  EXPECT_EQ(G->PressedDataGroupLevelIdx(), 0);
  G->GroupPanelTitleUp(mbLeft, TShiftState(), X, Y);
  EXPECT_EQ(G->DBGridVxState(), TDBGridVxState::dgsNormal);
  EXPECT_EQ(Groups()->ActiveGroupLevels(0)->SortOrder(), soDescVx);
  // Released elsewhere, nothing changes.
  G->MouseDownInOutBoundary(mbLeft, TShiftState(), X, Y);
  G->GroupPanelTitleUp(mbLeft, TShiftState(), R.Right + 40, Y);
  EXPECT_EQ(Groups()->ActiveGroupLevels(0)->SortOrder(), soDescVx);
  G->SetMouseCapture(false);
}

// The filter button of a level title opens the column's filter form under
// the panel title (the grouped column itself is hidden) and a second press
// closes the form, not only the grid's record of it.
TEST_F(GroupPanelTest, TheLevelsFilterButtonOpensTheFilterFormAndASecondPressClosesIt) {
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetLocation(stflInTitleFilterVx);
  G->SetOnFillSTFilterListValues([](TCustomDBGridVx*, TColumnVx*, TStrings* Items, bool& Processed) {
    Items->Add("a");
    Items->Add("b");
    Processed = true;
  });
  AddLevel("cat");
  Col("cat")->SetVisible(false);  // as a column dropped into the panel is
  ProcessPendingMessages();
  TRect R = PanelRect(0);
  R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  TRect Btn;
  TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(R.Left, R.Top), R, Col("cat"), Btn);
  ASSERT_FALSE(Btn.IsEmpty());
  const Integer X = (Btn.Left + Btn.Right) / 2, Y = (Btn.Top + Btn.Bottom) / 2;
  G->MouseDownInOutBoundary(mbLeft, TShiftState(), X, Y);
  ProcessPendingMessages();
  TDBGridFilterDropDownForm* F = DefaultDBGridFilterDropDownForm();
  ASSERT_TRUE(G->InTitleFilterListboxVisible());
  EXPECT_TRUE(F->Visible());
  EXPECT_EQ(F->Column(), Col("cat"));
  EXPECT_EQ(G->InTitleFilterListboxGroupLevel(), Groups()->ActiveGroupLevels(0));
  // The form lies under the level's panel title.
  const TPoint Under = G->ClientToScreen(TPoint(R.Left, R.Bottom));
  EXPECT_NEAR(F->Left(), Under.X, 2);
  EXPECT_NEAR(F->Top(), Under.Y, 2);
  G->MouseDownInOutBoundary(mbLeft, TShiftState(), X, Y);
  ProcessPendingMessages();
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(G->InTitleFilterListboxVisible());
  EXPECT_EQ(G->InTitleFilterListboxGroupLevel(), nullptr);
  EXPECT_EQ(LevelFields(), "cat");
}

}  // namespace
}  // namespace vx::test
