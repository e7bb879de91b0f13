// The workbook model: worksheets and their names, the sparse cell array,
// merged areas, cell values, columns, rows, print parameters and the
// writer and reader hooks of the file object.

#include <gtest/gtest.h>

#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Forms.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {
namespace {

// Exercises the in-memory workbook from the file object down to single cells. Each test gets a
// fresh file whose workbook already holds one worksheet, and reaches everything through it. Cells,
// columns and rows come into being on first access, so the tests separate calls that create from
// calls that merely look, and check after a refused call that nothing changed. Merging and date
// values show how one call alters other cells or a shared style. The last part swaps the global
// save and load procedures and puts the old ones back afterwards.
class XlsWorkbookTest : public ::testing::Test {
 protected:
  TXlsWorkbookVx* Book() { return File.Workbook(); }
  // Looks the worksheet up anew at each call, so it follows moves and removals. It raises once the
  // workbook is empty, as after Clear.
  TXlsWorksheetVx* Sheet() { return Book()->GetWorksheet(0); }
  TXlsFileStylesVx* Styles() { return Book()->Styles(); }
  // Lists the names in tab order, which lets one comparison check the count, the order and the
  // spelling together.
  std::vector<String> Names() {
    std::vector<String> Result;
    for (Integer I = 0; I < Book()->WorksheetCount(); ++I) Result.push_back(Book()->GetWorksheet(I)->Name());
    return Result;
  }
  // These two build the exact messages expected. Both quote the name as requested, not the
  // spelling already in the workbook.
  static String Invalid(const String& Name) { return "Invalid worksheet name '" + Name + "'"; }
  static String Duplicate(const String& Name) { return "Worksheet '" + Name + "' already exists"; }

  TXlsMemFileVx File;
};

// ---------------------------------------------------------------------------
// Worksheets

TEST_F(XlsWorkbookTest, ANewFileHoldsSheet1AndClearLeavesNone) {
  EXPECT_EQ(Names(), std::vector<String>{"Sheet1"});
  EXPECT_EQ(Sheet()->Workbook(), Book());
  // Taken before Clear to show that clearing drops the worksheets but leaves the number of
  // registered cell styles alone.
  const Integer StyleCount = Styles()->CellStyleCount();
  File.Clear();
  EXPECT_EQ(Book()->WorksheetCount(), 0);
  EXPECT_EQ(Styles()->CellStyleCount(), StyleCount);
  // The next producer adds its own.
  Book()->AddWorksheet("Sheet1");
  // The cleared name is free again; otherwise adding "Sheet1" would have been refused as a
  // duplicate.
  EXPECT_EQ(Names(), std::vector<String>{"Sheet1"});
}

TEST_F(XlsWorkbookTest, DuplicateNamesAreRefusedWithoutRegardToCase) {
  for (const char* Name : {"Sheet1", "sheet1", "SHEET1"}) {
    SCOPED_TRACE(Name);
    // The clash is found before the worksheet joins the list, so the count stays at 1 for all
    // three spellings.
    ExpectRaises<Exception>([&] { Book()->AddWorksheet(Name); }, Duplicate(Name));
    EXPECT_EQ(Book()->WorksheetCount(), 1);
  }
  // Letters beyond ASCII fold as well.
  Book()->AddWorksheet("Übersicht");
  ExpectRaises<Exception>([&] { Book()->AddWorksheet("übersicht"); }, Duplicate("übersicht"));
  EXPECT_EQ(Names(), (std::vector<String>{"Sheet1", "Übersicht"}));
}

// Label becomes part of the test's name and so has to be made of plain letters. Name is a String
// rather than a char pointer because one case contains a NUL character, which would cut a C string
// short.
struct TNameCase {
  const char* Label;
  String Name;
};

// Joins the workbook fixture with a parameter, so each bad name runs against its own new file.
class XlsWorksheetNameTest : public XlsWorkbookTest, public ::testing::WithParamInterface<TNameCase> {};

// Adding, renaming through the worksheet and renaming through the workbook must apply the same
// check. The valid old name is read after each attempt, since a check made after the assignment
// would leave the bad name behind.
TEST_P(XlsWorksheetNameTest, AnInvalidNameIsRefusedAndChangesNothing) {
  const String Name = GetParam().Name;
  ExpectRaises<Exception>([&] { Book()->AddWorksheet(Name); }, Invalid(Name));
  EXPECT_EQ(Book()->WorksheetCount(), 1);
  ExpectRaises<Exception>([&] { Sheet()->SetName(Name); }, Invalid(Name));
  EXPECT_EQ(Sheet()->Name(), "Sheet1");
  ExpectRaises<Exception>([&] { Book()->RenameWorksheet(Sheet(), Name); }, Invalid(Name));
  EXPECT_EQ(Sheet()->Name(), "Sheet1");
}

// The limit is 31 units, so 32 letters fail. The NUL case passes its length of 3, because the
// literal would otherwise end after "a". The Delete case is split into two literals, as a "b"
// right after \x7F would be read as another hex digit. The broken UTF-8 case ends in a lead byte
// with no byte to follow it.
INSTANTIATE_TEST_SUITE_P(
    Names, XlsWorksheetNameTest,
    ::testing::Values(TNameCase{"Empty", ""}, TNameCase{"ThirtyTwoCharacters", String(32, 'x')},
                      TNameCase{"Colon", "a:b"}, TNameCase{"Backslash", "a\\b"}, TNameCase{"Slash", "a/b"},
                      TNameCase{"Question", "a?b"}, TNameCase{"Star", "a*b"}, TNameCase{"OpenBracket", "a[b"},
                      TNameCase{"CloseBracket", "a]b"}, TNameCase{"Tab", "a\tb"}, TNameCase{"Nul", String("a\0b", 3)},
                      TNameCase{"Delete", "a\x7F" "b"}, TNameCase{"LeadingApostrophe", "'ab"},
                      TNameCase{"TrailingApostrophe", "ab'"}, TNameCase{"BrokenUtf8", "a\xC3"},
                      // 16 characters, but 32 units of the file format's UTF-16.
                      TNameCase{"SixteenEmoji", [] {
                                  String S;
                                  // Each emoji is four bytes in UTF-8 and a surrogate pair in
                                  // UTF-16, so 16 of them make 16 x 2 = 32 units, one above the
                                  // limit.
                                  for (int I = 0; I < 16; ++I) S += "\xF0\x9F\x98\x80";
                                  return S;
                                }()}),
    [](const ::testing::TestParamInfo<TNameCase>& Info) { return String(Info.param.Label); });

TEST_F(XlsWorkbookTest, NamesSpreadsheetProgramsAcceptAreTaken) {
  // Exactly 31 characters but 33 bytes, as both umlauts take two. A limit counted in bytes would
  // wrongly refuse it.
  const String ThirtyOne = "Überschrift Ümlaute 31 Zeichen!";
  ASSERT_EQ(Utf8Length(ThirtyOne), 31);
  // An apostrophe is refused at either end of a name, yet allowed inside it.
  for (const String& Name : {ThirtyOne, String("Bob's data"), String("Sales 2024 (net)"), String("Ω")}) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Book()->AddWorksheet(Name)->Name(), Name);
  }
  // The first worksheet plus the four added ones.
  EXPECT_EQ(Book()->WorksheetCount(), 5);
}

// The duplicate check has to skip the worksheet being renamed; otherwise changing the case of its
// own name would clash with itself.
TEST_F(XlsWorkbookTest, RenamingChecksAgainstTheOtherWorksheetsOnly) {
  TXlsWorksheetVx* Data = Book()->AddWorksheet("Data");
  // The current name, exactly: nothing happens.
  Data->SetName("Data");
  // Its own name in other case is no clash.
  Data->SetName("DATA");
  EXPECT_EQ(Data->Name(), "DATA");
  // Another worksheet's name in other case is.
  ExpectRaises<Exception>([&] { Data->SetName("sheet1"); }, Duplicate("sheet1"));
  EXPECT_EQ(Data->Name(), "DATA");
  Data->SetName("Report");
  // Lookup sees the new name at once, so no stale name is kept for searching.
  EXPECT_EQ(Book()->FindWorksheet("Report"), Data);
}

TEST_F(XlsWorkbookTest, WorksheetsAreFoundByExactNameOrByIndex) {
  TXlsWorksheetVx* Data = Book()->AddWorksheet("Data");
  EXPECT_EQ(Book()->FindWorksheet("Data"), Data);
  // Lookup respects case although the duplicate check ignores it. A null result therefore doesn't
  // prove that the name can be added.
  EXPECT_EQ(Book()->FindWorksheet("data"), nullptr);
  EXPECT_EQ(Book()->GetWorksheet("Data"), Data);
  // The two overloads fail differently: an unknown name gives null, an index out of range raises.
  EXPECT_EQ(Book()->GetWorksheet("Missing"), nullptr);
  EXPECT_EQ(Book()->GetWorksheet(1), Data);
  EXPECT_THROW(Book()->GetWorksheet(2), EListError);
  EXPECT_THROW(Book()->GetWorksheet(-1), EListError);
}

TEST_F(XlsWorkbookTest, WorksheetsMoveAndLeaveTheTabOrder) {
  Book()->AddWorksheet("B");
  TXlsWorksheetVx* C = Book()->AddWorksheet("C");
  // Takes the worksheet at index 2 out and inserts it at index 0; the others shift right and keep
  // their order.
  Book()->MoveWorksheet(2, 0);
  EXPECT_EQ(Names(), (std::vector<String>{"C", "Sheet1", "B"}));

  // Removing detaches without destroying. C stays valid, has no workbook any more and must be
  // freed by the caller.
  Book()->RemoveWorksheet(C);
  EXPECT_EQ(Names(), (std::vector<String>{"Sheet1", "B"}));
  EXPECT_EQ(C->Workbook(), nullptr);
  // The removed worksheet is the caller's; freeing it leaves the workbook alone.
  std::unique_ptr<TXlsWorksheetVx> Owned(C);
  // A detached worksheet has no siblings to compare with, and renaming must cope with its null
  // workbook.
  Owned->SetName("Anything");
  Owned.reset();
  EXPECT_EQ(Names(), (std::vector<String>{"Sheet1", "B"}));

  // Freeing a listed worksheet takes it out of the tab order.
  delete Book()->GetWorksheet(0);
  // A listed worksheet's destructor unlinks it from the workbook, so the list holds no dangling
  // pointer and the workbook won't free it a second time.
  EXPECT_EQ(Names(), std::vector<String>{"B"});
}

TEST_F(XlsWorkbookTest, ANewWorksheetHasTheDocumentedDefaults) {
  TXlsWorksheetVx* S = Sheet();
  EXPECT_EQ(S->FrozenColCount(), 0);
  EXPECT_EQ(S->FrozenRowCount(), 0);
  EXPECT_EQ(S->ZoomScale(), 100);
  EXPECT_DOUBLE_EQ(S->DefaultRowHeight(), 15.0);
  EXPECT_DOUBLE_EQ(S->DefaultColWidth(), 8.43);
  EXPECT_EQ(S->TabColor(), clNone);
  EXPECT_TRUE(S->OutlineRowsSummaryBelow());
  EXPECT_TRUE(S->OutlineColsSummaryRight());
  EXPECT_TRUE(S->AutoFilterRange()->IsEmpty());
  // -1 marks an empty extent; 0 would already mean the first column or row.
  EXPECT_EQ(S->Dimension()->FromCol(), -1);
  EXPECT_EQ(S->Dimension()->ToRow(), -1);
  // Reading the defaults must not create columns or rows, as an untouched worksheet holds none.
  EXPECT_EQ(S->Columns()->CurrentCount(), 0);
  EXPECT_EQ(S->Rows()->Count(), 0);
  const TXlsFileWorksheetPrintParamsVx* P = S->PrintParams();
  EXPECT_EQ(P->Scale(), 100);
  EXPECT_EQ(P->ScalingMode(), fpsmAdjustToScaleVx);
  EXPECT_EQ(P->Orientation(), poPortrait);
  EXPECT_EQ(P->FitToPagesTall(), 0);
  EXPECT_DOUBLE_EQ(P->PageMargins()->Left(), 0.7);
  EXPECT_DOUBLE_EQ(P->PageMargins()->Top(), 0.75);
  EXPECT_DOUBLE_EQ(P->PageMargins()->Header(), 0.3);
}

// ---------------------------------------------------------------------------
// Cells

TEST_F(XlsWorkbookTest, GetCellCreatesOneCellAndTheDimensionCoversTheSlots) {
  // Arguments are column first, then row, both counted from zero.
  TXlsFileCellVx* Cell = Sheet()->GetCell(3, 7);
  EXPECT_EQ(Cell->Style()->Index(), 0);
  EXPECT_EQ(Cell->ValueType(), cvtEmpty);
  // A second call returns the same object, so callers may hold the pointer instead of looking it
  // up again.
  EXPECT_EQ(Sheet()->GetCell(3, 7), Cell);
  const TXlsFileWorksheetDimensionVx* D = Sheet()->Dimension();
  // The extent starts at 0 although the only cell is at (3, 7): it measures the slots allocated up
  // to the cell, not the cells in use.
  EXPECT_EQ((std::array{D->FromCol(), D->ToCol(), D->FromRow(), D->ToRow()}), (std::array{0, 3, 0, 7}));
  EXPECT_FALSE(Sheet()->GetCellDataExists(2, 7));
  EXPECT_TRUE(Sheet()->GetCellDataExists(3, 7));
  EXPECT_FALSE(Sheet()->GetCellDataExists(3, 6));
  // The existence check accepts a negative index and answers false, whereas GetCell raises for it.
  EXPECT_FALSE(Sheet()->GetCellDataExists(-1, 7));
  // FindCell returns null where GetCell would create the cell, which makes it the call for looking
  // without changing anything.
  EXPECT_EQ(Sheet()->FindCell(2, 7), nullptr);

  // A shorter column elsewhere does not shrink it; a longer one grows it.
  Sheet()->GetCell(1, 2);
  // D was fetched earlier and still shows current values, so it follows the worksheet rather than
  // being a snapshot.
  EXPECT_EQ((std::array{D->ToCol(), D->ToRow()}), (std::array{3, 7}));
  Sheet()->GetCell(0, 20);
  EXPECT_EQ((std::array{D->ToCol(), D->ToRow()}), (std::array{3, 20}));
}

// Valid columns are 0 to 16383 and rows 0 to 1048575. The MaxInt pair would expose a check that
// adds 1 first and overflows. The smallest integer is written as a subtraction because 2147483648
// doesn't fit an int.
TEST_F(XlsWorkbookTest, GetCellRefusesEveryIndexOutsideTheFileFormat) {
  struct {
    Integer Col, Row;
  } const Cases[] = {{-1, 0}, {0, -1}, {16384, 0}, {0, 1048576}, {MaxInt, MaxInt}, {-2147483647 - 1, 0}};
  for (const auto& C : Cases) {
    ExpectRaises<Exception>([&] { Sheet()->GetCell(C.Col, C.Row); },
                            "TXlsWorksheetVx.GetCell: cell (" + IntToStr(C.Col) + ", " + IntToStr(C.Row) +
                                ") is outside the worksheet");
  }
  // Nothing was allocated on the way.
  EXPECT_EQ(Sheet()->Dimension()->ToCol(), -1);
  // The last cell of the file format is fine.
  Sheet()->GetCell(16383, 1048575)->SetValue(1);
  EXPECT_EQ(Sheet()->Dimension()->ToCol(), 16383);
  EXPECT_EQ(Sheet()->Dimension()->ToRow(), 1048575);
}

// Pairs a value with the type the cell should report. The label identifies the failing case, as
// all of them run in a single test.
struct TValueTypeCase {
  const char* Label;
  Variant Value;
  TCellValueType Expected;
};

TEST_F(XlsWorkbookTest, EveryValueHasItsValueType) {
  // The int64 value, 2 to the power of 40, is beyond 32 bits. The dates of 1899 and 1900 lie on
  // either side of day zero of TDateTime, 30 December 1899, so a negative day number must count as
  // a date too.
  const TValueTypeCase Cases[] = {
      {"empty", Variant(), cvtEmpty},
      {"null", Null(), cvtEmpty},
      {"integer", Variant(5), cvtNumber},
      {"int64", Variant(Int64(1) << 40), cvtNumber},
      {"double", Variant(1.5), cvtNumber},
      {"currency", Variant(Currency(2)), cvtNumber},
      {"boolean", Variant(true), cvtNumber},
      {"string", Variant("text"), cvtString},
      // Dates are dates whatever their year.
      {"date 1899", VarFromDateTime(EncodeDate(1899, 6, 1)), cvtDate},
      {"date 1900", VarFromDateTime(EncodeDate(1900, 1, 1)), cvtDate},
      {"date 2020", VarFromDateTime(EncodeDate(2020, 1, 1)), cvtDate},
      {"time stamp", VarSQLTimeStampCreate(EncodeDate(2021, 3, 4)), cvtDate},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Label);
    // All cases write to the same cell, so the reported type must also follow a change from one
    // kind of value to another.
    TXlsFileCellVx* Cell = Sheet()->GetCell(0, 0);
    Cell->SetValue(C.Value);
    EXPECT_EQ(Cell->ValueType(), C.Expected);
  }
}

TEST_F(XlsWorkbookTest, ADateGetsTheDateFormatOnlyInAGeneralCell) {
  TXlsFileCellVx* Number = Sheet()->GetCell(0, 0);
  Number->SetValue(42.5);
  // A number leaves the default style in place; the automatic change of style is reserved for
  // dates.
  EXPECT_EQ(Number->Style()->Index(), 0);

  TXlsFileCellVx* Date = Sheet()->GetCell(0, 1);
  Date->SetValue(VarFromDateTime(EncodeDate(2020, 1, 1)));
  // The default style is shared by other cells, so the cell has to switch to another style object
  // instead of having its style edited.
  EXPECT_EQ(Date->Style()->NumberFormat()->FormatStr(), "dd/mm/yyyy;@");
  EXPECT_EQ(Date->Style()->Font(), Styles()->GetFont(0));

  // A time stamp is stored as a date-time and styled like one.
  TXlsFileCellVx* Stamp = Sheet()->GetCell(0, 2);
  Stamp->SetValue(VarSQLTimeStampCreate(EncodeDate(2021, 3, 4)));
  // The conversion happens on assignment: reading the value back gives a plain date variant, not
  // the time stamp that was passed in.
  EXPECT_EQ(Stamp->Value().VType(), varDate);
  EXPECT_DOUBLE_EQ(Stamp->Value().AsDouble(), EncodeDate(2021, 3, 4));
  // The same pointer, because the registry returns the existing date style for an equal request.
  EXPECT_EQ(Stamp->Style(), Date->Style());

  // A cell with a format of its own keeps it; a number keeps any style.
  auto Range = Sheet()->GetCellsRange(1, 0, 1, 1);
  // A format and a bold font are set on the cells from (1, 0) to (1, 1), then applied with
  // ApplyChages before the style is read.
  Range->SetNumberFormat("yyyy");
  Range->GetFont()->SetIsBold(true);
  Range->ApplyChages();
  TXlsFileCellVx* Own = Sheet()->GetCell(1, 0);
  const TXlsFileCellStyle* OwnStyle = Own->Style();
  Own->SetValue(VarFromDateTime(EncodeDate(2020, 1, 1)));
  // The format is no longer the general one, so the date leaves the whole style untouched.
  EXPECT_EQ(Own->Style(), OwnStyle);
  Date->SetValue(7);
  // The date format stays when a number replaces the date, so the 7 remains formatted as a date.
  // Assigning a value never resets the format here.
  EXPECT_EQ(Date->Style()->NumberFormat()->FormatStr(), "dd/mm/yyyy;@");
}

TEST_F(XlsWorkbookTest, TheDateStyleKeepsTheRestOfTheCellsStyle) {
  auto Range = Sheet()->GetCellsRange(0, 0, 0, 0);
  Range->GetFont()->SetIsItalic(true);
  Range->SetHorzAlign(chaRightVx);
  Range->ApplyChages();
  TXlsFileCellVx* Cell = Sheet()->GetCell(0, 0);
  Cell->SetValue(VarFromDateTime(EncodeDate(2020, 1, 1)));
  // Just the number format is exchanged. The new style must be derived from the cell's present
  // one, since taking a ready-made date style would lose the italic font and the right alignment.
  EXPECT_EQ(Cell->Style()->NumberFormat()->FormatStr(), "dd/mm/yyyy;@");
  EXPECT_TRUE(Cell->Style()->Font()->IsItalic());
  EXPECT_EQ(Cell->Style()->HorzAlign(), chaRightVx);
}

TEST_F(XlsWorkbookTest, FormulasAndValuesAreKeptApart) {
  TXlsFileCellVx* Cell = Sheet()->GetCell(2, 2);
  EXPECT_EQ(Cell->Formula(), "");
  // The formula is given without a leading equals sign and is returned exactly as given.
  Cell->SetFormula("SUM(A1:A3)");
  Cell->SetValue(6);
  EXPECT_EQ(Cell->Formula(), "SUM(A1:A3)");
  EXPECT_EQ(Cell->Value().AsInteger(), 6);
  // An empty string is how a formula is removed; it reads back the same as on a new cell.
  Cell->SetFormula("");
  EXPECT_EQ(Cell->Formula(), "");
}

// ---------------------------------------------------------------------------
// Merged areas

class XlsMergeTest : public XlsWorkbookTest {
 protected:
  // Fills the 5 x 5 block at the origin with values and formulas.
  void Fill() {
    // C * 10 + R differs for each of the 25 cells, for example 32 and "F32" at (3, 2), so a cell
    // that was cleared, moved or overwritten by another shows up.
    for (Integer C = 0; C < 5; ++C)
      for (Integer R = 0; R < 5; ++R) {
        TXlsFileCellVx* Cell = Sheet()->GetCell(C, R);
        Cell->SetValue(C * 10 + R);
        Cell->SetFormula("F" + IntToStr(C * 10 + R));
      }
  }
  // Requires the cell to exist and be empty. It uses FindCell because GetCell would create a
  // missing cell, and a deleted one would then pass for an emptied one.
  bool Emptied(Integer C, Integer R) {
    TXlsFileCellVx* Cell = Sheet()->FindCell(C, R);
    return Cell && Cell->ValueType() == cvtEmpty && Cell->Formula().empty();
  }
  // True if the cell still holds what Fill wrote, value and formula alike. A missing cell counts
  // as not kept.
  bool Kept(Integer C, Integer R) {
    TXlsFileCellVx* Cell = Sheet()->FindCell(C, R);
    return Cell && Cell->Value().AsInteger() == C * 10 + R && Cell->Formula() == "F" + IntToStr(C * 10 + R);
  }
};

TEST_F(XlsMergeTest, ZeroCountsMakeASingleCellAndClearNothing) {
  Fill();
  Sheet()->MergeCell(1, 1, 0, 0);
  TXlsFileCellVx* Anchor = Sheet()->GetCell(1, 1);
  // Counts of 0 are taken as 1, giving a 1 x 1 range. Such a range covers no other cell, so the
  // cell is not a merge anchor.
  EXPECT_EQ(Anchor->MergeRange()->ColCount(), 1);
  EXPECT_EQ(Anchor->MergeRange()->RowCount(), 1);
  EXPECT_FALSE(Anchor->IsMergeAnchor());
  for (Integer C = 0; C < 5; ++C)
    for (Integer R = 0; R < 5; ++R) EXPECT_TRUE(Kept(C, R)) << C << "," << R;
}

TEST_F(XlsMergeTest, CoveredCellsLoseValuesAndFormulasButKeepStyles) {
  Fill();
  auto Range = Sheet()->GetCellsRange(2, 1, 2, 1);
  Range->GetFont()->SetIsBold(true);
  Range->ApplyChages();
  // The bold cell (2, 1) lies inside the area merged next but is not its anchor, so it will lose
  // its content.
  const TXlsFileCellStyle* Bold = Sheet()->GetCell(2, 1)->Style();

  // Three columns and two rows from (1, 1) cover columns 1 to 3 and rows 1 to 2.
  Sheet()->MergeCell(1, 1, 3, 2);
  TXlsFileCellVx* Anchor = Sheet()->GetCell(1, 1);
  EXPECT_TRUE(Anchor->IsMergeAnchor());
  EXPECT_EQ(Anchor->MergeColCount(), 3);
  EXPECT_EQ(Anchor->MergeRowCount(), 2);
  EXPECT_TRUE(Kept(1, 1));
  int EmptiedCount = 0;
  for (Integer C = 0; C < 5; ++C)
    for (Integer R = 0; R < 5; ++R) {
      const bool Covered = C >= 1 && C <= 3 && R >= 1 && R <= 2 && !(C == 1 && R == 1);
      // Cells in the area must be emptied and all others kept. The anchor counts as not covered,
      // since it goes on showing its own content.
      EXPECT_EQ(Covered ? Emptied(C, R) : Kept(C, R), true) << C << "," << R;
      EmptiedCount += Covered;
    }
  // 3 x 2 cells less the anchor make 5. This guards the Covered expression itself, which could
  // otherwise be wrong without any check failing.
  EXPECT_EQ(EmptiedCount, 5);
  EXPECT_EQ(Sheet()->GetCell(2, 1)->Style(), Bold);
}

TEST_F(XlsMergeTest, NegativeCountsAndAreasOutsideTheWorksheetChangeNothing) {
  Fill();
  // Both counts are negative here, and the message shows that the column count is tested first.
  // The row message needs a valid column count.
  ExpectRaises<Exception>([&] { Sheet()->MergeCell(1, 1, -1, -1); }, "TXlsWorksheetVx.MergeCell: ColCount < 0");
  ExpectRaises<Exception>([&] { Sheet()->MergeCell(1, 1, 2, -1); }, "TXlsWorksheetVx.MergeCell: RowCount < 0");
  // An old area at the anchor survives a merge that reaches outside.
  Sheet()->MergeCell(0, 0, 2, 2);
  // 16385 columns from column 0 would end at 16384, one past the last valid column. The error
  // comes from GetCell and names that corner cell.
  ExpectRaises<Exception>([&] { Sheet()->MergeCell(0, 0, 16385, 1); },
                          "TXlsWorksheetVx.GetCell: cell (16384, 0) is outside the worksheet");
  // The far corner must be checked before the old area is undone and before any cell is cleared;
  // in another order a failed merge would leave the worksheet half changed.
  EXPECT_EQ(Sheet()->GetCell(0, 0)->MergeColCount(), 2);
  EXPECT_TRUE(Emptied(1, 1));
  // (2, 0) lies outside the old 2 x 2 area but inside the refused one, so its content proves that
  // clearing had not begun.
  EXPECT_TRUE(Kept(2, 0));
  EXPECT_TRUE(Kept(4, 4));
}

TEST_F(XlsMergeTest, UnmergingFreesExactlyTheCoveredCells) {
  Fill();
  Sheet()->MergeCell(1, 1, 2, 2);
  Sheet()->UnmergerCell(1, 1);
  // FindCell, so that the test can tell that the anchor survived; GetCell would hide its loss by
  // creating a new one.
  TXlsFileCellVx* Anchor = Sheet()->FindCell(1, 1);
  ASSERT_NE(Anchor, nullptr);
  EXPECT_EQ(Anchor->MergeColCount(), 0);
  EXPECT_EQ(Anchor->MergeRowCount(), 0);
  EXPECT_FALSE(Anchor->IsMergeAnchor());
  for (Integer C = 0; C < 5; ++C)
    for (Integer R = 0; R < 5; ++R) {
      const bool Covered = C >= 1 && C <= 2 && R >= 1 && R <= 2 && !(C == 1 && R == 1);
      // Unmerging deletes the covered cells rather than leaving them empty, so their styles go
      // too. The anchor and the cells outside the area remain.
      EXPECT_EQ(Sheet()->GetCellDataExists(C, R), !Covered) << C << "," << R;
    }
  // The array keeps its slots.
  EXPECT_EQ(Sheet()->Dimension()->ToCol(), 4);
  // Nothing to unmerge: nothing happens.
  Sheet()->UnmergerCell(1, 1);
  // Also harmless where no cell was ever made, and the next check shows that the call doesn't
  // create one.
  Sheet()->UnmergerCell(10, 10);
  EXPECT_FALSE(Sheet()->GetCellDataExists(10, 10));
}

TEST_F(XlsMergeTest, MergingAgainAtTheAnchorFirstUnmergesTheOldArea) {
  Fill();
  Sheet()->MergeCell(0, 0, 3, 3);
  // The second area is smaller, so cells of the first one would stay covered if it weren't undone
  // beforehand.
  Sheet()->MergeCell(0, 0, 2, 1);
  EXPECT_EQ(Sheet()->GetCell(0, 0)->MergeColCount(), 2);
  EXPECT_EQ(Sheet()->GetCell(0, 0)->MergeRowCount(), 1);
  // The new covered cell came back empty; the rest of the old area is gone.
  EXPECT_TRUE(Emptied(1, 0));
  // These four belonged to the 3 x 3 area but not to the 2 x 1 one. Undoing the old area deleted
  // them, and nothing made them again.
  for (auto [C, R] : {std::pair{2, 0}, {0, 1}, {1, 1}, {2, 2}}) EXPECT_FALSE(Sheet()->GetCellDataExists(C, R));
  EXPECT_TRUE(Kept(3, 3));
}

// ---------------------------------------------------------------------------
// Columns, rows, print parameters

TEST_F(XlsWorkbookTest, ColumnsAndRowsAreCreatedOnFirstAccessWithTheSlotsBefore) {
  TXlsFileColumnsVx* Cols = Sheet()->Columns();
  EXPECT_FALSE(Cols->ColumnIsCreated(3));
  TXlsFileColumnVx* Col = Cols->GetColumn(3);
  EXPECT_EQ(Cols->GetColumn(3), Col);
  // Reaching column 3 makes slots 0 to 3, hence a count of 4, but creates a column object in the
  // last slot alone. Code that walks the list must expect empty slots.
  EXPECT_EQ(Cols->CurrentCount(), 4);
  EXPECT_TRUE(Cols->ColumnIsCreated(3));
  EXPECT_FALSE(Cols->ColumnIsCreated(2));
  EXPECT_FALSE(Cols->ColumnIsCreated(-1));
  EXPECT_DOUBLE_EQ(Col->Width(), 8.43);
  EXPECT_TRUE(Col->Visible());

  TXlsFileRowsVx* Rows = Sheet()->Rows();
  TXlsFileRowVx* Row = Rows->GetRow(5);
  EXPECT_EQ(Rows->Count(), 6);
  EXPECT_FALSE(Rows->RowIsCreated(4));
  EXPECT_TRUE(Row->Visible());
  // A new row has no height of its own, unlike a new column, which starts with the default width.
  EXPECT_FALSE(Row->HeightHasValue());

  ExpectRaises<Exception>([&] { Cols->GetColumn(16384); },
                          "TXlsFileColumnsVx.GetColumn: column 16384 is outside the worksheet");
  ExpectRaises<Exception>([&] { Cols->GetColumn(-1); },
                          "TXlsFileColumnsVx.GetColumn: column -1 is outside the worksheet");
  ExpectRaises<Exception>([&] { Rows->GetRow(1048576); },
                          "TXlsFileRowsVx.GetRow: row 1048576 is outside the worksheet");
  // The index is checked before the list grows, so the refused calls leave both counts as they
  // were.
  EXPECT_EQ(Cols->CurrentCount(), 4);
  EXPECT_EQ(Rows->Count(), 6);
}

TEST_F(XlsWorkbookTest, ARowsHeightAndItsFlagGoTogether) {
  TXlsFileRowVx* Row = Sheet()->Rows()->GetRow(0);
  // Setting a height also raises the flag. Setting the flag to true again keeps the height, while
  // setting it to false resets the height to 0, so no old value lingers behind a cleared flag.
  Row->SetHeight(20);
  EXPECT_TRUE(Row->HeightHasValue());
  EXPECT_DOUBLE_EQ(Row->Height(), 20);
  Row->SetHeightHasValue(true);
  EXPECT_DOUBLE_EQ(Row->Height(), 20);
  Row->SetHeightHasValue(false);
  EXPECT_FALSE(Row->HeightHasValue());
  EXPECT_DOUBLE_EQ(Row->Height(), 0);
}

TEST_F(XlsWorkbookTest, ScreenPixelsBecomeCharacterUnitsAndPoints) {
  // The width is the pixel count divided by 7, so 64 pixels become about 9.14 characters.
  EXPECT_DOUBLE_EQ(TXlsFileColumnsVx::ScreenToXlsWidth(64), 64 / 7.0);
  const Integer Ppi = Screen()->PixelsPerInch();
  // Points are 1/72 inch. The integer division Ppi / 2 is repeated in the expected value so that
  // an odd resolution rounds alike on both sides; at 96 the result is 48 * 72 / 96 = 36.
  EXPECT_DOUBLE_EQ(TXlsFileRowsVx::ScreenToXlsHeight(Ppi / 2), (Ppi / 2) * 72.0 / Ppi);
  // The fixed number holds at 96 pixels per inch alone, where 20 * 72 / 96 = 15; other screens
  // skip it.
  if (Ppi == 96) {
    EXPECT_DOUBLE_EQ(TXlsFileRowsVx::ScreenToXlsHeight(20), 15.0);
  }
}

TEST_F(XlsWorkbookTest, TheOutlineLevelOfRowsCreatesTheMissingRows) {
  EXPECT_EQ(Sheet()->GetOutlineLevelForRows(), 0);
  Sheet()->Rows()->GetRow(0)->SetOutlineLevel(1);
  Sheet()->Rows()->GetRow(5)->SetOutlineLevel(3);
  // The result is the highest level among the rows. The call looks like a plain getter but fills
  // the gaps in the row list as it goes.
  EXPECT_EQ(Sheet()->GetOutlineLevelForRows(), 3);
  for (Integer R = 1; R < 5; ++R) {
    // Must come before GetRow, which would create the missing row itself and make the check
    // meaningless.
    ASSERT_TRUE(Sheet()->Rows()->RowIsCreated(R));
    EXPECT_EQ(Sheet()->Rows()->GetRow(R)->OutlineLevel(), 0);
  }
}

TEST_F(XlsWorkbookTest, AssignedMarginsAreCopied) {
  TXlsFileWorksheetPrintPageMarginsVx Margins;
  // Six different values, so that two margins swapped while copying would be noticed.
  Margins.SetLeft(1);
  Margins.SetRight(2);
  Margins.SetTop(3);
  Margins.SetBottom(4);
  Margins.SetHeader(5);
  Margins.SetFooter(6);
  TXlsFileWorksheetPrintParamsVx* P = Sheet()->PrintParams();
  TXlsFileWorksheetPrintPageMarginsVx* Own = P->PageMargins();
  P->SetPageMargins(&Margins);
  // The print parameters keep their own margins object and take over the values, so pointers
  // obtained earlier stay usable and the local object may go out of scope.
  EXPECT_EQ(P->PageMargins(), Own);
  // Changed after the assignment: a left margin of 1 below shows that the two objects aren't
  // linked.
  Margins.SetLeft(9);
  const auto* M = P->PageMargins();
  EXPECT_EQ((std::array{M->Left(), M->Right(), M->Top(), M->Bottom(), M->Header(), M->Footer()}),
            (std::array{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}));
}

// ---------------------------------------------------------------------------
// Writer and reader hooks

class XlsFileHookTest : public XlsWorkbookTest {
 protected:
  // Registering null clears a hook and returns the previous one. The hooks are shared by the whole
  // process, so a procedure registered elsewhere would otherwise break the checks for a missing
  // writer and reader.
  void SetUp() override {
    OldWriter = RegisterXlsMemFileWriterVx(nullptr);
    OldReader = RegisterXlsMemFileReaderVx(nullptr);
    Calls.clear();
  }
  // Restores what SetUp found. It runs even when an ASSERT ends the test early, so later tests see
  // the hooks unchanged.
  void TearDown() override {
    RegisterXlsMemFileWriterVx(OldWriter);
    RegisterXlsMemFileReaderVx(OldReader);
  }
  // Static because the hooks are plain function pointers: lambdas without captures can't reach the
  // fixture's members. It outlives a single test, so SetUp empties it.
  static inline std::vector<std::pair<TXlsMemFileVx*, String>> Calls;
  TXlsMemFileIOProcVx OldWriter = nullptr, OldReader = nullptr;
};

TEST_F(XlsFileHookTest, SaveAndLoadRunTheRegisteredProcedures) {
  ExpectRaises<Exception>([&] { File.SaveToFile("a.xlsx"); },
                          "TXlsMemFileVx.SaveToFile: no XLSX writer is registered");
  ExpectRaises<Exception>([&] { File.LoadFromFile("a.xlsx"); },
                          "TXlsMemFileVx.LoadFromFile: no XLSX reader is registered");

  auto Writer = [](TXlsMemFileVx* F, const String& Name) { Calls.emplace_back(F, "w:" + Name); };
  auto Reader = [](TXlsMemFileVx* F, const String& Name) { Calls.emplace_back(F, "r:" + Name); };
  // The return value is the previously registered procedure, null here because SetUp cleared the
  // hook.
  EXPECT_EQ(RegisterXlsMemFileWriterVx(Writer), nullptr);
  EXPECT_EQ(RegisterXlsMemFileReaderVx(Reader), nullptr);
  // The cast turns the lambda into the function pointer that was stored, since the two types can't
  // be compared directly in the macro.
  EXPECT_EQ(XlsMemFileWriterVx(), static_cast<TXlsMemFileIOProcVx>(Writer));
  File.SaveToFile("out.xlsx");
  File.LoadFromFile("in.xlsx");
  ASSERT_EQ(Calls.size(), 2u);
  // The prefix tells which hook ran. The file object and the name must arrive as they were passed
  // to SaveToFile and LoadFromFile.
  EXPECT_EQ(Calls[0], std::make_pair(&File, String("w:out.xlsx")));
  EXPECT_EQ(Calls[1], std::make_pair(&File, String("r:in.xlsx")));

  // The writer's errors reach the caller.
  RegisterXlsMemFileWriterVx([](TXlsMemFileVx*, const String&) { throw Exception("disk full"); });
  // The new registration replaced the recording writer, and its exception arrives with its message
  // neither swallowed nor reworded.
  ExpectRaises<Exception>([&] { File.SaveToFile("out.xlsx"); }, "disk full");
}

}  // namespace
}  // namespace vx
