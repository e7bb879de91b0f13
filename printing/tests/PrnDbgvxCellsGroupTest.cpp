// Group rows and group footers printed by the data grid print component,
// over a grid that groups an in-memory table, read back from the PDF.

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "printing/tests/PrnDbgvxCellsTestSupport.h"

namespace vx::test {
namespace {

// An in-memory table of integer fields and string fields of 20 characters.
TMemTableVx* MakeMemTable(TComponent* Owner, std::initializer_list<std::pair<const char*, bool>> Fields) {
  auto* Table = new TMemTableVx(Owner);
  // Fields are created in the order of the list, and that order gives the indexes used by
  // SetDataValue and AppendRecord later. In the group table id is 0, cat 1, city 2 and qty 3, so
  // reordering the list means changing those calls too.
  TMTDataStructVx* S = Table->MemTableData()->DataStruct();
  for (const auto& [Name, IsString] : Fields) {
    if (IsString) {
      auto* F = S->CreateField<TMTStringDataFieldVx>();
      F->SetFieldName(Name);
      F->SetSize(20);
    } else {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(Name);
      F->SetNumericDataType(fdtIntegerVx);
    }
  }
  return Table;
}

// Twelve records: id I + 1, cat "Cat<I % 3>", city "City<I % 2>", qty I.
class PrnDbgvxGroupRows : public PrnDbgvxFixture {
 protected:
  // The structure is defined first, the records are loaded straight into the records list, and
  // only then is the table opened and bound to the grid.
  void SetUp() override {
    PrnDbgvxFixture::SetUp();
    Table = MakeMemTable(Form, {{"id", false}, {"cat", true}, {"city", true}, {"qty", false}});
    TRecordsListVx* L = Table->MemTableData()->RecordsList();
    L->BeginUpdate();
    // I = 4 gives id 5, "Cat1", "City0" and qty 4. Twelve divides by both 3 and 2, so each
    // category gets four records and each city six; the counts and sums expected below rest on
    // this.
    for (Integer I = 0; I < 12; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I + 1));
      R->SetDataValue(1, dvvValueVx, Variant(String("Cat") + IntToStr(I % 3)));
      R->SetDataValue(2, dvvValueVx, Variant(String("City") + IntToStr(I % 2)));
      R->SetDataValue(3, dvvValueVx, Variant(I));
      // The list takes the record over by move, so R must not be used after this call.
      L->FetchRecord(std::move(R));
    }
    L->EndUpdate();
    Table->Open();
    BindGrid(Table);
  }
  // Returns nullptr when no grid column shows the field, so callers must name one of the four
  // fields of the table.
  TColumnVx* Column(const char* Field) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == Field) return Grid->Columns()->Columns(I);
    return nullptr;
  }
  // Sets the default state before adding the level, so that the groups built for it start out
  // expanded or collapsed as asked. Pending messages are run before returning, because the tests
  // read the group tree or print directly afterwards. Each call adds one more level and keeps the
  // existing ones.
  TGridDataGroupLevelVx* Group(const char* Field, bool Expanded) {
    Grid->DataGrouping()->SetDefaultStateExpanded(Expanded);
    Grid->DataGrouping()->SetActive(true);
    TGridDataGroupLevelVx* L = Grid->DataGrouping()->GroupLevels()->Add();
    L->SetColumn(Column(Field));
    ProcessPendingMessages();
    return L;
  }

  TMemTableVx* Table = nullptr;
};

TEST_F(PrnDbgvxGroupRows, CollapsedGroupsPrintOneRowEachWithTheirText) {
  TGridDataGroupLevelVx* L = Group("cat", false);
  // With every group collapsed, only the three category nodes are visible, so the loop over
  // indexes 0 to 2 covers the whole flat list.
  ASSERT_EQ(Grid->DataGrouping()->GroupDataTree()->FlatVisibleCount(), 3);
  const String Text = PrintedText(1);
  for (Integer I = 0; I < 3; ++I) {
    TGroupDataTreeNodeVx* Node = Grid->DataGrouping()->GroupDataTree()->FlatVisibleItem(I);
    // The expected text is asked from the level itself, so the test does not depend on how a group
    // caption is worded.
    const String Caption = L->GetGroupRowText(Node);
    EXPECT_EQ(Occurrences(Text, Caption), 1) << Caption << "\n" << Text;
  }
  // No record inside a collapsed group.
  EXPECT_EQ(Text.find("City"), String::npos);
}

TEST_F(PrnDbgvxGroupRows, ExpandedGroupsPrintTheirRecordsAfterThem) {
  TGridDataGroupLevelVx* L = Group("cat", true);
  const String Text = PrintedText(1);
  TGroupDataTreeNodeVx* First = Grid->DataGrouping()->GroupDataTree()->FlatVisibleItem(0);
  const std::size_t Caption = Text.find(L->GetGroupRowText(First));
  ASSERT_NE(Caption, String::npos) << Text;
  EXPECT_EQ(Occurrences(Text, "City0"), 6);
  EXPECT_EQ(Occurrences(Text, "City1"), 6);
  EXPECT_LT(Caption, Text.find("City"));
}

TEST_F(PrnDbgvxGroupRows, FooterValuesInTheGroupRowFollowItsText) {
  Grid->Columns()->SetState(csCustomized);
  TGridDataGroupLevelVx* L = Group("cat", false);
  TGridDataGroupFooterVx* Footer = Grid->DataGrouping()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  // The footer item is found through its column, not by a fixed position, and is switched to a sum
  // over the records of each group.
  Items->Items(Items->ItemIndexByColumn(Column("qty")))->SetValueType(gfvSumVx);
  // No record is visible in the collapsed groups, so the sums are looked for in the group rows
  // themselves.
  L->SetFooterInGroupRow(true);
  ProcessPendingMessages();
  const String Text = PrintedText(1);
  // Cat0 holds qty 0, 3, 6, 9; Cat1 1, 4, 7, 10; Cat2 2, 5, 8, 11.
  for (const char* Sum : {"18", "22", "26"}) EXPECT_NE(Text.find(Sum), String::npos) << Sum << "\n" << Text;
}

TEST_F(PrnDbgvxGroupRows, ACollapsedGroupRowShowsAPlusSign) {
  constexpr Integer M = TBitmapPagePrinter::Margin;
  // The ink down the middle of the sign of the first group row: a plus
  // has a vertical stroke, a minus none.
  auto MiddleInk = [&](bool Expanded) {
    // The lambda runs twice on the same grid and Group adds a level each time. Without clearing,
    // the second run would group by cat twice.
    Grid->DataGrouping()->GroupLevels()->Clear();
    Group("cat", Expanded);
    TBitmapPagePrinter Printer;
    Prn->PrintTo(&Printer);
    TBitmap* Page = Printer.Pages[0].get();
    const std::vector<Integer> Lines = TBitmapVirtualPrinter::LinesDown(Page, M + 2, M, 2000);
    // An ASSERT cannot be used in a lambda that returns a value, so the failure is recorded here
    // and the next line leaves before Lines is indexed out of range.
    EXPECT_GE(Lines.size(), 3u);
    if (Lines.size() < 3) return -1;
    // Rows with ink near the middle of the sign cell, the sign's frame aside.
    const Integer Mid = M + Integer(Trunc(18 * 2.0)) / 2;
    // Lines[0] to Lines[1] is the title row, so the first group row lies between Lines[1] and
    // Lines[2].
    const Integer RowMid = (Lines[1] + Lines[2]) / 2;
    Integer Ink = 0;
    // Scans eleven pixel rows around the centre of the sign, which lies 18 pixels right of the
    // margin, half of the 36 pixel sign cell. The break counts a pixel row once however many of
    // its five pixels are inked. A vertical stroke therefore scores in nearly all rows, a
    // horizontal one only in as many as it is thick.
    for (Integer Y = RowMid - 5; Y <= RowMid + 5; ++Y)
      for (Integer X = Mid - 2; X <= Mid + 2; ++X)
        if (TBitmapVirtualPrinter::PixelOf(Page, X, Y) != 0xFFFFFF) {
          ++Ink;
          break;
        }
    return Ink;
  };
  const Integer Plus = MiddleInk(false), Minus = MiddleInk(true);
  // The two limits leave a gap between 3 and 8, so small differences in stroke length or thickness
  // do not matter but a missing vertical stroke does.
  EXPECT_GE(Plus, 8);
  EXPECT_LE(Minus, 3);
}

TEST_F(PrnDbgvxGroupRows, ALevelThreeGroupRowHasTwoIndentLinesLeftOfItsSign) {
  constexpr Integer M = TBitmapPagePrinter::Margin;
  Group("cat", true);
  // The further levels are added directly, since Group has already activated grouping and set the
  // expanded default. One pass over the messages after both is enough.
  Grid->DataGrouping()->GroupLevels()->Add()->SetColumn(Column("city"));
  Grid->DataGrouping()->GroupLevels()->Add()->SetColumn(Column("qty"));
  ProcessPendingMessages();
  TGridGroupDataTreeVx* Tree = Grid->DataGrouping()->GroupDataTree();
  // Flat items 0, 1 and 2 are the first category, its first city and the first qty below that, at
  // levels 1, 2 and 3. The second check makes sure that item 2 is a group and not a record.
  ASSERT_EQ(Tree->FlatVisibleItem(2)->Level(), 3);
  ASSERT_EQ(Tree->FlatVisibleItem(2)->NodeType(), dntDataGroupVx);
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  TBitmap* Page = Printer.Pages[0].get();
  // Right of every group text: the rows' own bottom lines.
  const std::vector<Integer> Lines = TBitmapVirtualPrinter::LinesDown(Page, M + 300, M, 2000);
  // Five lines bound the title row and the first three group rows, which is what indexing Lines[4]
  // needs.
  ASSERT_GE(Lines.size(), 5u);
  // The third print row, the first level-3 group, between lines 3 and 4.
  const Integer Y = (Lines[3] + Lines[4]) / 2;
  // One indent unit is 18 grid pixels, 36 here; the sign starts at 72.
  EXPECT_TRUE(TBitmapVirtualPrinter::DarkIn(Page, M, Y));
  // Offsets 18 and 54 are the middles of the two indent units and must be blank, while 0 and 36
  // carry the indent lines. Checking the gaps as well rules out a filled area passing for lines.
  EXPECT_FALSE(TBitmapVirtualPrinter::DarkIn(Page, M + 18, Y));
  EXPECT_TRUE(TBitmapVirtualPrinter::DarkIn(Page, M + 36, Y));
  EXPECT_FALSE(TBitmapVirtualPrinter::DarkIn(Page, M + 54, Y));
  EXPECT_TRUE(TBitmapVirtualPrinter::DarkIn(Page, M + 72, Y));
}

// Grid and titles use a serif face and the print font is a monospaced one, so a serif font in the
// PDF can only come from text that the print font did not replace.
TEST_F(PrnDbgvxGroupRows, GroupRowsKeepTheirFontWhenThePrintFontIsSet) {
  Grid->Font()->SetName("DejaVu Serif");
  Grid->GetTitleFont()->SetName("DejaVu Serif");
  Prn->SetPrintFontName("DejaVu Sans Mono");
  // Prints again on each call and lists the fonts of the whole file. The list tells which fonts
  // occur, not where, so the test compares a run without groups to one with them.
  auto Fonts = [&] {
    Prn->Print();
    bool Ok = false;
    const String List = pdfcheck::Run("pdffonts " + pdfcheck::Quoted(Pdf()), Ok);
    EXPECT_TRUE(Ok) << "pdffonts could not read the file";
    return List;
  };
  // Titles and data cells take the print font.
  String List = Fonts();
  EXPECT_NE(List.find("DejaVuSansMono"), String::npos) << List;
  // This run is the control: it shows that the serif face is absent before any group row exists.
  EXPECT_EQ(List.find("DejaVuSerif"), String::npos) << List;
  // Collapsed group rows keep the grouping's own font.
  Group("cat", false);
  List = Fonts();
  EXPECT_NE(List.find("DejaVuSansMono"), String::npos) << List;
  EXPECT_NE(List.find("DejaVuSerif"), String::npos) << List;
}

TEST_F(PrnDbgvxGroupRows, GroupFootersAndTheGrandTotalPrintTheirSums) {
  Grid->Columns()->SetState(csCustomized);
  Group("cat", true);
  TGridDataGroupFooterVx* Footer = Grid->DataGrouping()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  Items->Items(Items->ItemIndexByColumn(Column("qty")))->SetValueType(gfvSumVx);
  Grid->SetFooterRowCount(1);
  ProcessPendingMessages();
  TGridGroupDataTreeVx* Tree = Grid->DataGrouping()->GroupDataTree();
  Integer FooterRows = 0;
  // Footer nodes are part of the same flat list as groups and records, so they are picked out by
  // node type. Three categories must give three of them.
  for (Integer I = 0; I < Tree->FlatVisibleCount(); ++I)
    if (Tree->FlatVisibleItem(I)->NodeType() == dntDataGroupFooterVx) ++FooterRows;
  ASSERT_EQ(FooterRows, 3);
  // No record can supply these numbers, as ids end at 12 and qty at 11. The grand total 66 is 18 +
  // 22 + 26, and a count of exactly one shows that no sum is repeated in another row.
  const String Text = PrintedText(1);
  // A footer row under each group, and the grand total in the footer row.
  for (const char* Sum : {"18", "22", "26", "66"}) EXPECT_EQ(Occurrences(Text, Sum), 1) << Sum << "\n" << Text;
}

// A tree-shaped in-memory table: 1 Root1 - 2 Child - 3 Grandchild, 4 Root2.
class PrnDbgvxTreeTable : public PrnDbgvxFixture {
 protected:
  void SetUp() override {
    PrnDbgvxFixture::SetUp();
    Table = MakeMemTable(Form, {{"Name", true}, {"Id", false}, {"Parent", false}});
    Table->Open();
    const char* Names[] = {"Root1", "Child", "Grandchild", "Root2"};
    const Integer Parents[] = {0, 1, 2, 0};
    // Ids run from 1 to 4, so parent 0 matches no record and makes a root. I = 2 gives Grandchild
    // with id 3 under parent 2, which is Child.
    for (Integer I = 0; I < 4; ++I) Table->AppendRecord({Variant(String(Names[I])), Variant(I + 1), Variant(Parents[I])});
    Table->TreeList()->SetKeyFieldName("Id");
    Table->TreeList()->SetRefParentFieldName("Parent");
    // The key and parent fields are named before the tree is activated, and the tree is expanded
    // afterwards so that Child and Grandchild are visible and get printed.
    Table->TreeList()->SetActive(true);
    Table->TreeList()->FullExpand();
    BindGrid(Table);
  }
  TMemTableVx* Table = nullptr;
};

TEST_F(PrnDbgvxTreeTable, DeeperNodesPrintFurtherRightBehindTheirTreeLines) {
  ASSERT_GT(Grid->GetCellTreeElmentsAreaWidth(), 0);
  const String Text = PrintedText(1);
  // Gives the character position of a name within its own text line, as a measure of its indent.
  // The search is case-sensitive, so "Child" does not match inside "Grandchild".
  auto Column = [&](const char* Name) {
    const std::size_t At = Text.find(Name);
    EXPECT_NE(At, String::npos) << Name << "\n" << Text;
    // On the first line there is no line break before the name, and its position in the text is
    // already the column.
    const std::size_t LineStart = Text.rfind('\n', At);
    return At - (LineStart == String::npos ? 0 : LineStart + 1);
  };
  EXPECT_EQ(Column("Root1"), Column("Root2"));
  EXPECT_GT(Column("Child"), Column("Root1"));
  EXPECT_GT(Column("Grandchild"), Column("Child"));
  // The tree elements are ink in front of the text of the first column.
  constexpr Integer M = TBitmapPagePrinter::Margin;
  TBitmapPagePrinter Printer;
  Prn->PrintTo(&Printer);
  const std::vector<Integer> Lines = TBitmapVirtualPrinter::LinesDown(Printer.Pages[0].get(), M + 2, M, 2000);
  ASSERT_GE(Lines.size(), 3u);
  // The rectangle covers the Root1 row between the second and third line. It starts past the left
  // border and keeps clear of both horizontal lines, so that only the tree elements and text count
  // as ink.
  const auto [First, Last] =
      TBitmapVirtualPrinter::InkColumns(Printer.Pages[0].get(), TRect(M + 3, Lines[1] + 2, M + 40, Lines[2] - 1));
  EXPECT_GE(First, M + 3);
  EXPECT_GT(Last, First);
}

}  // namespace
}  // namespace vx::test
