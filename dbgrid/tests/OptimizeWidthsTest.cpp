// Fitting column widths to their content: the caps, the record limit (also
// over a data set that is not sequenced), the time limit on the virtual
// clock, the titles and footers, and the current record kept.

#include <gtest/gtest.h>

#include <map>

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

// A reference data set that does not number its records, as many SQL data
// sets do: RecNo answers -1.
class TUnsequencedDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  bool IsSequenced() const override { return false; }

 protected:
  Integer GetRecNo() const override { return -1; }
};

// Counts the records each column is measured on; each measurement may
// advance the virtual clock.
class TMeasuringGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TCustomDBGridVx::CalcFooterWidth;
  using TCustomDBGridVx::CalcTitleWidth;
  void CalcDataWidth(TColumnVx* Column, Integer& W) override {
    ++Measured[Column->FieldName()];
    if (Clock) Clock->AdvanceClock(StepMs);
    TDBGridTestGrid::CalcDataWidth(Column, W);
  }
  std::map<String, Integer> Measured;
  THeadlessBackend* Clock = nullptr;
  UInt64 StepMs = 0;
};

class OptimizeWidths : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Texts = new TRefDataSet(Form);
    Build(Texts);
    TextSource = new TDataSource(Form);
    TextSource->SetDataSet(Texts);
    delete Grid;
    Grid = nullptr;
    G = new TMeasuringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 400, 240);
    G->SetDataSource(TextSource);
    // Columns of its own: they outlive a closed data set.
    G->Columns()->Clear();
    for (const char* F : {"ID", "TEXT"}) G->Columns()->Add()->SetFieldName(F);
    Pump();
  }
  // Ten records: a short text first, then ever longer ones.
  static void Build(TRefDataSet* D) {
    D->FieldDefs()->Add("ID", ftInteger);
    D->FieldDefs()->Add("TEXT", ftString, 80);
    for (Integer I = 1; I <= 10; ++I)
      D->AddRecordValues({Variant(I), Variant(I == 1 ? String("ab") : String(static_cast<size_t>(I * 6), 'W'))});
    D->Open();
    D->First();
  }
  TColumnVx* Text() { return static_cast<TColumnVx*>(G->FindFieldColumn("TEXT")); }
  TColumnsVxList* Only(TColumnVx* C) {
    List.Clear();
    List.Add(C);
    return &List;
  }
  Integer TextWidth(const String& S, TFont* Font) {
    G->Canvas()->Font()->Assign(Font);
    return G->Canvas()->TextWidth(S);
  }

  TRefDataSet* Texts = nullptr;
  TDataSource* TextSource = nullptr;
  TMeasuringGrid* G = nullptr;
  TColumnsVxList List;
};

TEST_F(OptimizeWidths, TheRecordLimitCountsRecordsWalkedAlsoWithoutRecordNumbers) {
  auto* Plain = new TUnsequencedDataSet(Form);
  Build(Plain);
  auto* PlainSource = new TDataSource(Form);
  PlainSource->SetDataSet(Plain);
  struct TCase {
    bool Sequenced;
    Integer CheckRowCount, Expected;
  } Cases[] = {
      {true, 0, 1}, {true, 5, 5}, {true, -1, 10}, {false, 0, 1}, {false, 5, 5}, {false, -1, 10}, {true, 50, 10},
  };
  for (const TCase& C : Cases) {
    G->SetDataSource(C.Sequenced ? TextSource : PlainSource);
    Pump();
    G->Measured.clear();
    G->OptimizeColsWidth(Only(Text()), C.CheckRowCount, 0);
    EXPECT_EQ(G->Measured["TEXT"], C.Expected) << C.Sequenced << " " << C.CheckRowCount;
  }
}

TEST_F(OptimizeWidths, TheFirstRecordAloneWithCheckRowCountZero) {
  G->SetOptions(G->Options() - TDBGridOptions{dgTitles});
  G->OptimizeAllColsWidth(0, 0);
  EXPECT_EQ(Text()->Width(), 5 + TextWidth("ab", Text()->Font()));
  G->OptimizeAllColsWidth(-1, 0);
  EXPECT_EQ(Text()->Width(), 5 + TextWidth(String(60, 'W'), Text()->Font()));
}

TEST_F(OptimizeWidths, AMaxWidthCapsTheDataAndStopsMeasuringTheColumn) {
  G->SetOptions(G->Options() - TDBGridOptions{dgTitles});
  Text()->SetMaxWidth(80);
  G->Measured.clear();
  G->OptimizeColsWidth(Only(Text()), -1, 0);
  EXPECT_EQ(Text()->Width(), 80);
  EXPECT_LT(G->Measured["TEXT"], 10) << "a column beyond its cap is done";
  // The footer is measured after the cap and is not capped: a footer that
  // needs more than 80 gets it, and the grid's cell follows through a
  // layout pass.
  G->SetFooterRowCount(1);
  Text()->Footer()->SetValueType(fvtStaticText);
  Text()->Footer()->SetValue(String(30, 'W'));
  Integer W = 80;
  G->CalcFooterWidth(Text(), W);
  ASSERT_GT(W, 80);
  G->OptimizeColsWidth(Only(Text()), -1, 0);
  EXPECT_EQ(Text()->Width(), W);
  G->LayoutChanged();
  Pump();
  EXPECT_EQ(Text()->Width(), W);
  EXPECT_EQ(Text()->MaxWidth(), 80);
  // A width set by hand is still held at MaxWidth.
  Text()->SetWidth(W);
  EXPECT_EQ(Text()->Width(), 80);
}

TEST_F(OptimizeWidths, TheWalkEndsAfterMaxWaitingTime) {
  G->Clock = Headless;
  G->StepMs = 400;
  G->OptimizeColsWidth(Only(Text()), -1, 1000);
  EXPECT_EQ(G->Measured["TEXT"], 3) << "past 1000 ms after the third record";
  G->Measured.clear();
  G->OptimizeColsWidth(Only(Text()), -1, 0);
  EXPECT_EQ(G->Measured["TEXT"], 10) << "no time limit";
  G->Measured.clear();
  Text()->OptimizeWidth();
  EXPECT_EQ(G->Measured["TEXT"], 10) << "a column's own optimisation reads everything";
}

TEST_F(OptimizeWidths, TheTitleCountsOnlyWhileTitlesShow) {
  Text()->Title()->SetCaption(String(40, 'M'));
  Integer WithTitles = 0;
  G->CalcTitleWidth(Text(), WithTitles);
  EXPECT_EQ(WithTitles, 5 + TextWidth(String(40, 'M'), Text()->Title()->Font()));
  G->SetOptions(G->Options() - TDBGridOptions{dgTitles});
  Integer Without = 0;
  G->CalcTitleWidth(Text(), Without);
  EXPECT_EQ(Without, 0);
}

TEST_F(OptimizeWidths, TheCurrentRecordAndAnInactiveLinkStayAsTheyWere) {
  Texts->MoveBy(4);
  const TBookmark Before = Texts->Bookmark();
  G->OptimizeAllColsWidth(-1, 0);
  EXPECT_EQ(Texts->CompareBookmarks(Texts->Bookmark(), Before), 0);
  Texts->Close();
  Text()->SetWidth(33);
  G->OptimizeAllColsWidth(-1, 0);
  EXPECT_EQ(Text()->Width(), 33);
}

TEST_F(OptimizeWidths, TheSelectedColumnsAndThePressedOneAreOptimised) {
  G->SetOptions(G->Options() - TDBGridOptions{dgTitles});
  TColumnVx* Id = static_cast<TColumnVx*>(G->FindFieldColumn("ID"));
  G->OptimizeSelectedColsWidth(Id, 0);
  EXPECT_EQ(G->Measured["ID"], 10);
  EXPECT_EQ(G->Measured["TEXT"], 0) << "without a column selection only the column given";
  G->Measured.clear();
  G->Selection()->SelectAll();
  G->OptimizeSelectedColsWidth(Id, 0);
  EXPECT_EQ(G->Measured["ID"], 10);
  EXPECT_EQ(G->Measured["TEXT"], 10);
}

}  // namespace
}  // namespace vx::test
