// The vertical grid's keys (row moves, record moves, the clipboard keys,
// typed characters), its mouse row selection with auto-scroll, and its
// print service.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Input.h"
#include "printing/PrntsVx.h"
#include "platform/vcl/Printers.h"
#include "printing/tests/PdfCheck.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Prints through the service into the PDF file Pdf.
void PrintToFile(TDBVertGridPrintServiceVx* S, const String& Pdf) {
  // The output name is a setting shared by later prints, so it is put back once this one is done.
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Pdf);
  S->PrintTo(VirtualPrinter());
  SetPrinterOutputFileName(Saved);
}

// Prints through the service into a PDF file and gives back its text.
std::string PrintedText(TDBVertGridPrintServiceVx* S) {
  // Dir must live while the file is read. It does, because the returned text is built before the
  // locals are destroyed.
  TTestDir Dir;
  const String Pdf = Dir.File("printed.pdf");
  PrintToFile(S, Pdf);
  return pdfcheck::Text(std::string(Pdf));
}

// Opens the inherited key and mouse handlers to the tests and replaces the copy and cut actions
// with counters, so a test sees that an action was asked for without using the clipboard.
class TKeyGrid : public TVertGridTestGrid {
 public:
  explicit TKeyGrid(TComponent* AOwner) : TVertGridTestGrid(AOwner) {}
  using TCustomDBVertGridVx::KeyDown;
  using TCustomDBVertGridVx::KeyPress;
  using TCustomDBVertGridVx::MouseDown;
  using TCustomDBVertGridVx::MouseMove;
  using TCustomDBVertGridVx::MouseUp;
  void DoCopyAction() override { ++Copies; }
  void DoCutAction() override { ++Cuts; }
  Integer Copies = 0;
  Integer Cuts = 0;
};

class VertGridKeysTest : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    // The fixture's grid is replaced before BindWithRows, and Grid follows, so K and Grid name the
    // same object in the tests.
    delete Grid;
    K = new TKeyGrid(Form);
    Grid = K;
    K->SetParent(Form);
    K->SetBounds(10, 10, 300, 300);
    BindWithRows();
  }
  // KeyDown takes the key by reference and may set it to 0. Here it changes only this function's
  // copy, so a test that checks whether a key was used up calls KeyDown itself.
  void Press(Word Key, TShiftState Shift = {}) { K->KeyDown(Key, Shift); }
  TKeyGrid* K = nullptr;
};

TEST_F(VertGridKeysTest, RowKeysSkipHiddenRowsAndStopAtTheEnds) {
  struct TCase {
    const char* Name;
    Integer Start, Hidden;
    Word Key;
    Integer Expected;
  };
  // Hidden is the row to hide, or -1 for none. Down from 0 skips hidden row 1 and lands on 2; Page
  // Down from 0 with row 3 hidden stops at 2, the last row that can still be seen.
  const TCase Cases[] = {
      {"Down on the last row", 3, -1, VK_DOWN, 3},
      {"Down onto a hidden row", 0, 1, VK_DOWN, 2},
      {"Up on the first row", 0, -1, VK_UP, 0},
      {"Up onto a hidden row", 2, 1, VK_UP, 0},
      {"Page Down past the end onto a hidden last row", 0, 3, VK_NEXT, 2},
      {"Page Up past the start", 3, -1, VK_PRIOR, 0},
  };
  ASSERT_EQ(K->RowCount(), 4);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Gives the row hidden by the previous case its height back.
    K->UpdateRowHeights();
    K->SetRow(C.Start);
    ASSERT_EQ(K->Row(), C.Start);
    // A row is hidden by giving it height 0. This happens after the start row is set and checked.
    if (C.Hidden >= 0) K->SetRowHeights(C.Hidden, 0);
    Press(C.Key);
    EXPECT_EQ(K->Row(), C.Expected);
  }
}

TEST_F(VertGridKeysTest, RightOnTheLastRecordAppendsOnlyWhenAllowed) {
  struct TCase {
    const char* Name;
    bool Editing, AppendAllowed;
    TDataSetState Expected;
  };
  const TCase Cases[] = {
      {"editing and append allowed", true, true, dsInsert},
      {"append not allowed", true, false, dsBrowse},
      {"not editing", false, true, dsBrowse},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The first case leaves an inserted record behind, which would spoil the starting state of the
    // next one.
    if (DS->State() == dsInsert) DS->Cancel();
    SetOption(dgvhEditing, C.Editing);
    // Inserting is allowed in each case, so only the append permission can account for the
    // different outcomes.
    TDBGridVxAllowedOperations Ops{alopInsertVx, alopUpdateVx, alopDeleteVx};
    if (C.AppendAllowed) Ops.Include(alopAppendVx);
    K->SetAllowedOperations(Ops);
    // On the last record Right has no next record to go to, which is the only place where it may
    // append.
    DS->Last();
    Press(VK_RIGHT);
    EXPECT_EQ(DS->State(), C.Expected);
  }
}

TEST_F(VertGridKeysTest, MovingOffAnUnchangedInsertedRecordCancelsIt) {
  SetOption(dgvhEditing, true);
  DS->First();
  // Nothing is written into the new record, so Right drops it instead of posting it, and the count
  // returns to two.
  DS->Insert();
  ASSERT_EQ(DS->State(), dsInsert);
  Press(VK_RIGHT);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->RecordCount(), 2);
}

TEST_F(VertGridKeysTest, LeftAndRightMoveRecords) {
  // The two records have the IDs 7 and 8, so the ID tells which one is current.
  DS->First();
  Press(VK_RIGHT);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 8);
  Press(VK_LEFT);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 7);
  // With the rows as the form's tab stops the record keys do nothing.
  K->SetOptionsVx(K->OptionsVx() + TDBVHGridOptionsVx{dgvhRowsIsTabControlsVx});
  Press(VK_RIGHT);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 7);
}

TEST_F(VertGridKeysTest, ClipboardKeysNeedExactlyCtrl) {
  struct TCase {
    const char* Name;
    Word Key;
    TShiftState Shift;
    Integer Copies, Cuts;
  };
  // Shift held along with Ctrl is enough to stop the copy, as is a missing Ctrl. Ctrl+Insert
  // counts as a second copy key.
  const TCase Cases[] = {
      {"Ctrl+C", 'C', {ssCtrl}, 1, 0},
      {"Ctrl+Insert", VK_INSERT, {ssCtrl}, 1, 0},
      {"Ctrl+Shift+C", 'C', {ssCtrl, ssShift}, 0, 0},
      {"Ctrl+Shift+Insert", VK_INSERT, {ssCtrl, ssShift}, 0, 0},
      {"Ctrl+X", 'X', {ssCtrl}, 0, 1},
      {"C alone", 'C', {}, 0, 0},
  };
  K->SetEditActions({geaCopyVx, geaCutVx});
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    K->Copies = K->Cuts = 0;
    Press(C.Key, C.Shift);
    EXPECT_EQ(K->Copies, C.Copies);
    EXPECT_EQ(K->Cuts, C.Cuts);
  }
  // Without the copy action in EditActions Ctrl+C does nothing.
  K->SetEditActions({});
  K->Copies = 0;
  Press('C', {ssCtrl});
  EXPECT_EQ(K->Copies, 0);
}

TEST_F(VertGridKeysTest, FullStopInANumericRowEntersTheLocaleSeparator) {
  struct TCase {
    const char* Field;
    Char Expected;
  };
  // ID gets the comma although it holds whole numbers: the row's numeric type decides, not whether
  // a fraction is possible. The text row NAME keeps the full stop.
  const TCase Cases[] = {{"AMOUNT", U','}, {"ID", U','}, {"NAME", U'.'}};
  // FormatSettings is shared by the process, so the separator is put back at the end.
  const Char Saved = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = U',';
  // Without editing the typed character reaches the key press event.
  SetOption(dgvhEditing, false);
  Char Seen = 0;
  // The event sees the character after the grid has replaced it, which is the value to compare.
  K->SetOnKeyPress([&](TObject*, Char& Key) { Seen = Key; });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Field);
    K->SetSelectedIndex(RowOf(C.Field)->Index());
    // Cleared so that a case whose event does not run fails instead of passing on the last
    // character.
    Seen = 0;
    K->Perform(WM_CHAR, static_cast<WPARAM>(U'.'), 0);
    EXPECT_EQ(Seen, C.Expected);
  }
  FormatSettings().DecimalSeparator = Saved;
}

TEST_F(VertGridKeysTest, FullStopInEveryNumberKindEntersTheLocaleSeparator) {
  // One row per kind of number, bound in place of the fixture's data set.
  auto* Numbers = new TRefDataSet(Form);
  const std::pair<const char*, TFieldType> Kinds[] = {
      {"SINGLE", ftSingle}, {"EXTENDED", ftExtended}, {"BYTE", ftByte}, {"SHORTINT", ftShortint}, {"LONGWORD", ftLongWord}};
  for (const auto& [Name, Type] : Kinds) Numbers->FieldDefs()->Add(Name, Type);
  // The values follow the order of the fields in Kinds, one for each.
  Numbers->AddRecordValues({Variant(1.5), Variant(2.5), Variant(1), Variant(-1), Variant(3)});
  Numbers->Open();
  Source->SetDataSet(Numbers);
  // The rows still belong to the old fields, so they are dropped and made again from the new data
  // set.
  K->Rows()->Clear();
  K->Rows()->AddAllRows(true);
  Pump();
  const Char Saved = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = U',';
  SetOption(dgvhEditing, false);
  Char Seen = 0;
  K->SetOnKeyPress([&](TObject*, Char& Key) { Seen = Key; });
  for (const auto& [Name, Type] : Kinds) {
    SCOPED_TRACE(Name);
    K->SetSelectedIndex(RowOf(Name)->Index());
    Seen = 0;
    K->Perform(WM_CHAR, static_cast<WPARAM>(U'.'), 0);
    EXPECT_EQ(Seen, U',');
  }
  FormatSettings().DecimalSeparator = Saved;
}

TEST_F(VertGridKeysTest, EnterInsertAndSelectAllFollowTheirOptions) {
  // Enter moves to the next row only with the option, and is used up then.
  K->SetRow(0);
  // Held in a variable because KeyDown reports a used key by setting it to 0, which the check
  // after the second press reads.
  Word Key = VK_RETURN;
  K->KeyDown(Key, {});
  EXPECT_EQ(K->Row(), 0);
  K->SetOptionsVx(K->OptionsVx() + TDBVHGridOptionsVx{dgvhEnterToNextRowVx});
  Key = VK_RETURN;
  K->KeyDown(Key, {});
  EXPECT_EQ(K->Row(), 1);
  EXPECT_EQ(Key, 0);
  // Insert needs the insert operation allowed.
  K->SetAllowedOperations({alopUpdateVx});
  Press(VK_INSERT);
  EXPECT_EQ(DS->State(), dsBrowse);
  K->SetAllowedOperations({alopInsertVx, alopUpdateVx});
  Press(VK_INSERT);
  EXPECT_EQ(DS->State(), dsInsert);
  DS->Cancel();
  // Ctrl+A selects every row with row selection allowed, nothing without.
  K->SetAllowedSelections({});
  Press('A', {ssCtrl});
  EXPECT_EQ(K->Selection()->Rows()->Count(), 0);
  K->SetAllowedSelections({vgstRowsVx});
  Press('A', {ssCtrl});
  EXPECT_EQ(K->Selection()->Rows()->Count(), 4);
}

TEST_F(VertGridKeysTest, KeyDownEventRunsOnceAndCanTakeTheKey) {
  Integer Calls = 0;
  bool Swallow = false;
  // The handler gets the key by reference, and setting it to 0 takes it away from the grid.
  K->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) {
    ++Calls;
    if (Swallow) Key = 0;
  });
  // The list mixes plain, Ctrl and function keys, which the grid may treat in different ways; the
  // event must run once for each of them, not again further on.
  const std::pair<Word, TShiftState> Keys[] = {{VK_DOWN, {}}, {VK_DOWN, {ssCtrl}}, {VK_NEXT, {ssCtrl}}, {VK_F2, {}}};
  for (auto [Key, Shift] : Keys) {
    Calls = 0;
    Press(Key, Shift);
    EXPECT_EQ(Calls, 1) << Key;
  }
  K->SetRow(0);
  Swallow = true;
  Press(VK_DOWN);
  // Down would have moved to row 1, so staying on 0 shows that the grid gave up the key.
  EXPECT_EQ(K->Row(), 0);
}

TEST_F(VertGridKeysTest, EscapeClearsTheSelection) {
  K->SetAllowedSelections({vgstRowsVx});
  Press('A', {ssCtrl});
  ASSERT_EQ(K->Selection()->Rows()->Count(), 4);
  Press(VK_ESCAPE);
  EXPECT_EQ(K->Selection()->SelectionType(), vgstNonVx);
  EXPECT_EQ(K->Selection()->Rows()->Count(), 0);
}

TEST_F(VertGridKeysTest, EditorLeavesRecordKeysToTheGrid) {
  // False means that the cell editor does not keep the key, so it is left for the grid's record
  // moves.
  for (Word Key : {VK_END, VK_HOME, VK_LEFT, VK_RIGHT}) EXPECT_FALSE(K->WantInplaceEditorKey(Key, {})) << Key;
}

// --- mouse -------------------------------------------------------------------

TEST_F(VertGridKeysTest, RowSelectionZoneIsTheRightStripOfTheLabelColumn) {
  struct TCase {
    Integer Width, X;
    bool Inside;
  };
  // In a column 20 wide the strip covers x from 11 to 19, and in one 64 wide from 49 to 63. The
  // outer values on each line pin both edges: the strip starts just after 10 or 48 and ends before
  // the column's width.
  const TCase Cases[] = {
      {20, 10, false}, {20, 11, true}, {20, 19, true}, {20, 20, false},
      {64, 48, false}, {64, 49, true}, {64, 63, true}, {64, 64, false},
  };
  K->SetAllowedSelections({vgstRowsVx});
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "width " << C.Width << " x " << C.X);
    K->SetLabelColWidth(C.Width);
    ASSERT_EQ(K->ColWidths(0), C.Width);
    EXPECT_EQ(K->InRowSelectionZone(C.X, 5), C.Inside);
  }
  // The border's sizing zone wins over the selection strip.
  K->SetLabelColWidth(64);
  // With a width of 64, x 52 is in the strip. 62 is too, but so close to the border that sizing
  // comes first, and 30 lies left of the strip.
  EXPECT_EQ(K->CheckVertGridState(52, 5), dgsRowSelecting);
  EXPECT_EQ(K->CheckVertGridState(62, 5), vdgsNormalVx);
  EXPECT_EQ(K->CheckVertGridState(30, 5), vdgsNormalVx);
  K->SetAllowedSelections({vgstRectangleVx});
  EXPECT_FALSE(K->InRowSelectionZone(15, 5));
}

TEST(VertGridAutoScroll, IntervalShrinksWithTheDistance) {
  // The interval is 200 less 5 for each pixel of distance, and never below 0: a distance of 10
  // gives 150, 39 gives 5, and 40 or more gives 0.
  const std::pair<Integer, Integer> Cases[] = {{0, 200}, {1, 195}, {10, 150}, {39, 5}, {40, 0}, {100, 0}};
  for (auto [Distance, Interval] : Cases)
    EXPECT_EQ(TCustomDBVertGridVx::AutoScrollInterval(Distance), Interval) << Distance;
}

TEST_F(VertGridKeysTest, DragInTheSelectionZoneSelectsRowsAndAutoScrollsAboveThem) {
  K->SetAllowedSelections({vgstRowsVx});
  // The selection strip then covers x from 11 to 19, so the presses and moves at x 15 below fall
  // inside it.
  K->SetLabelColWidth(20);
  const Integer Y0 = K->CellRect(0, 0).Top + 2;
  const Integer Y2 = K->CellRect(0, 2).Top + 2;
  // A real left press captures the mouse before the grid hears of it.
  K->SetMouseCapture(true);
  K->MouseDown(mbLeft, {ssLeft}, 15, Y0);
  EXPECT_EQ(K->VertGridState(), dgsRowSelecting);
  EXPECT_TRUE(K->Tracking());
  K->MouseMove({ssLeft}, 15, Y2);
  // Ten pixels above the grid, which gives the interval of 150 checked below.
  K->MouseMove({ssLeft}, 15, -10);
  ASSERT_NE(K->AutoScrollTimer(), nullptr);
  EXPECT_TRUE(K->AutoScrollTimer()->Enabled());
  EXPECT_EQ(K->AutoScrollTimer()->Interval(), 150u);
  // One full interval passes, so the timer ticks once; it stays on because the mouse is still
  // above the rows.
  AdvanceTimeAndProcess(150);
  EXPECT_TRUE(K->AutoScrollTimer()->Enabled());
  // Back over the rows the next tick follows the mouse and stops the timer.
  K->MouseMove({ssLeft}, 15, Y2);
  AdvanceTimeAndProcess(150);
  EXPECT_FALSE(K->AutoScrollTimer()->Enabled());
  K->MouseUp(mbLeft, {}, 15, Y2);
  EXPECT_FALSE(K->Tracking());
  EXPECT_EQ(K->VertGridState(), vdgsNormalVx);
  // The selection runs from the pressed row 0 to row 2, where the button was released; row 3 stays
  // out.
  for (Integer R = 0; R < 4; ++R) EXPECT_EQ(K->Selection()->Rows()->IsRowSeleced(R), R <= 2) << R;
}

// --- print service -------------------------------------------------------------

TEST(VertGridPrintLength, HalvesRoundToTheEvenNeighbour) {
  struct TCase {
    Integer Length;
    Double Scale;
    Integer Expected;
  };
  // 65 x 6.25 is 406.25 and simply rounds to 406. The halves go to the even neighbour: 1.5 gives
  // 2, 2.5 gives 2, 3.5 gives 4 and 7.5 gives 8.
  const TCase Cases[] = {{64, 6.25, 400}, {65, 6.25, 406}, {3, 0.5, 2}, {5, 0.5, 2},
                         {7, 0.5, 4},     {1, 2.5, 2},     {3, 2.5, 8}, {10, 1.0, 10}};
  for (const TCase& C : Cases)
    EXPECT_EQ(ScalePrintLength(C.Length, C.Scale), C.Expected) << C.Length << " x " << C.Scale;
}

TEST_F(VertGridKeysTest, PrintWithoutGridRaisesAndPrintsNothing) {
  TTestDir Dir;
  const String Saved = PrinterOutputFileName();
  const String Pdf = Dir.File("none.pdf");
  SetPrinterOutputFileName(Pdf);
  TDBVertGridPrintServiceVx S(nullptr);
  Integer Pages = 0;
  // Counts finished pages, so a page printed before the error was raised would show.
  S.SetOnAfterPrintPage([&](TObject*) { ++Pages; });
  try {
    S.PrintTo(VirtualPrinter());
    // Reached only if PrintTo returns without an exception.
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPrintDBVertGridVx.Grid property is not assigned");
  }
  EXPECT_EQ(Pages, 0);
  // The error has to come before any output file is created.
  EXPECT_FALSE(std::filesystem::exists(std::string(Pdf)));
  SetPrinterOutputFileName(Saved);
}

// The grid's cell parameter event colours printed values as it does on
// screen: the NAME value prints red, the page read back by pdftoppm.
TEST_F(VertGridKeysTest, TheCellParameterEventColoursThePrintedValue) {
  auto* S = static_cast<TDBVertGridPrintServiceVx*>(K->PrintService());
  auto RedPixels = [&] {
    TTestDir Dir;
    const String Pdf = Dir.File("coloured.pdf");
    PrintToFile(S, Pdf);
    const pdfcheck::TPageImage Img = pdfcheck::RenderPage(std::string(Pdf), 1, 300);
    Integer Red = 0;
    for (int Y = 0; Y < Img.Height; ++Y)
      for (int X = 0; X < Img.Width; ++X) {
        const pdfcheck::TRgb P = Img.At(X, Y);
        // A pixel counts as red if its red part exceeds both others by more than 80, which leaves
        // out black, white and the greys of smoothed text.
        if (P.R > P.G + 80 && P.R > P.B + 80) ++Red;
      }
    return Red;
  };
  // Without the handler nothing on the page is red, so the pixels counted later come from the
  // handler alone.
  EXPECT_EQ(RedPixels(), 0);
  K->SetOnGetCellParams([](TObject*, TFieldRowVx* Row, TFont* AFont, TColor&, TGridDrawState) {
    if (Row->FieldName() == "NAME") AFont->SetColor(clRed);
  });
  EXPECT_GT(RedPixels(), 5) << "the NAME value in red";
}

TEST_F(VertGridKeysTest, PrintedRecordShowsLabelsAndValues) {
  auto* S = static_cast<TDBVertGridPrintServiceVx*>(K->PrintService());
  const std::string Text = PrintedText(S);
  ASSERT_EQ(S->PrintedColWidths().size(), 2u);
  // Printed widths are the screen widths scaled by the service: entry 0 is the label column, and
  // the second entry is the data column.
  EXPECT_EQ(S->PrintedColWidths()[0], ScalePrintLength(K->ColWidths(0), S->ScaleX()));
  EXPECT_EQ(S->PrintedRowHeights().size(), 4u);
  for (const char* Expected : {"NAME", "AMOUNT", "abc", "2.5"}) EXPECT_NE(Text.find(Expected), std::string::npos) << Expected;
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(VertGridKeysTest, DoubleClicksOnTheLabelBorderAlternateFitAndHalf) {
  K->SetLabelColWidth(150);
  // The fitting width is the widest that any row's label asks for.
  Integer FitWidth = 0;
  for (Integer I = 0; I < K->Rows()->Count(); ++I)
    FitWidth = std::max(FitWidth, K->Rows()->Items(I)->RowLabel()->GetOptimalWidth());
  const Integer Half = K->ClientWidth() / 2;
  // If both widths were equal, the alternation could not be seen.
  ASSERT_NE(FitWidth, Half);
  const Integer Expected[] = {FitWidth, Half, FitWidth, Half};
  for (Integer Want : Expected) {
    // Worked out on each pass, because the previous double click has moved the border.
    const Integer Border = K->HorzAxis()->FixedBoundary() - 1;
    K->MouseDown(mbLeft, {ssLeft, ssDouble}, Border, 5);
    K->MouseUp(mbLeft, {}, Border, 5);
    EXPECT_EQ(K->LabelColWidth(), Want);
  }
}

// Runs the key and mouse grid on a data set with one boolean field, so row 0 is a check box and
// each step can be read from the field. SetUp swaps the data set after the base fixture has bound
// its own, then rebuilds the rows.
class VertGridCheckBoxTest : public VertGridKeysTest {
 protected:
  void SetUp() override {
    VertGridKeysTest::SetUp();
    Flags = new TRefDataSet(Form);
    Flags->FieldDefs()->Add("FLAG", ftBoolean);
    Flags->AddRecordValues({Variant(false)});
    Flags->Open();
    Source->SetDataSet(Flags);
    K->Rows()->Clear();
    K->Rows()->AddAllRows(true);
    Pump();
    R = K->Rows()->Items(0);
    R->SetCheckboxes(true);
    // A fatal failure in SetUp keeps the test body from running on a row that is not a check box.
    ASSERT_EQ(R->GetBarType(), ctCheckboxes);
    K->SetSelectedIndex(0);
  }
  bool Flag() { return Flags->FieldByName("FLAG")->AsBoolean(); }
  TRefDataSet* Flags = nullptr;
  TFieldRowVx* R = nullptr;
};

TEST_F(VertGridCheckBoxTest, ClickStepsSingleOrDoubleAsDblClickNextValSays) {
  struct TCase {
    bool DblClickNextVal;
    TShiftState Shift;
    Integer Col;
    bool Changes;
  };
  // Exactly one kind of click steps the value: the single one when DblClickNextVal is off, the
  // double one when it is on. Column 0 is the label, where a click changes nothing.
  const TCase Cases[] = {
      {false, {}, 1, true},         {false, {ssDouble}, 1, false}, {true, {}, 1, false},
      {true, {ssDouble}, 1, true},  {false, {}, 0, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.DblClickNextVal << " col " << C.Col);
    R->SetDblClickNextVal(C.DblClickNextVal);
    // The flag carries over from case to case, so a change is judged against its value just before
    // the click.
    const bool Before = Flag();
    K->DefaultCellMouseClick(TGridCoord{C.Col, 0}, mbLeft, C.Shift, TRect(), TPoint(), TPoint());
    EXPECT_EQ(Flag() != Before, C.Changes);
  }
}

TEST_F(VertGridCheckBoxTest, SpaceStepsACheckBoxRowShiftSpaceBackwards) {
  struct TStep {
    TShiftState Shift;
    bool Expected;
  };
  // The field starts false and each step builds on the last: true, false, true. With two values,
  // stepping backwards flips the flag as well.
  const TStep Steps[] = {{{}, true}, {{}, false}, {{ssShift}, true}};
  for (const TStep& S : Steps) {
    Word Key = VK_SPACE;
    K->KeyDown(Key, S.Shift);
    // A real key press sends the character after the key, so both are sent. The space must not
    // open an editor and land in it as text.
    K->Perform(WM_CHAR, static_cast<WPARAM>(U' '), 0);
    EXPECT_FALSE(K->InplaceEditorVisible() && K->InplaceEditor()->Text() == " ");
    EXPECT_EQ(Flags->FieldByName("FLAG")->AsBoolean(), S.Expected);
  }
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Opens the key and mouse handlers of TDBVertGridVx itself; the tests using it read rows and nodes
// from its category tree.
class TCategoryKeyGrid : public TDBVertGridVx {
 public:
  explicit TCategoryKeyGrid(TComponent* AOwner) : TDBVertGridVx(AOwner) {}
  using TDBVertGridVx::KeyDown;
  using TDBVertGridVx::MouseDown;
  using TDBVertGridVx::MouseUp;
};

// Categories A (ID) and B (NAME, AMOUNT, NOTE), expanded: the flat list is
// A, ID, B, NAME, AMOUNT, NOTE.
class VertGridRowDragTest : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    G = new TCategoryKeyGrid(Form);
    G->SetParent(Form);
    G->SetBounds(320, 10, 170, 300);
    G->SetDataSource(Source);
    G->Rows()->AddAllRows(true);
    // ID is the first row and alone goes to category A; the other three go to B.
    for (Integer I = 0; I < G->Rows()->Count(); ++I) G->Rows()->Items(I)->SetCategoryName(I == 0 ? "A" : "B");
    G->RowCategories()->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
    G->RowCategories()->SetRowMoveOptions({crmoFieldRowMoveToOtherCategoryVx});
    G->RowCategories()->SetActive(true);
    Pump();
    // The tree has to hold its nodes before ExpandAll can open them.
    G->CheckRebuildRowCategories();
    Tree()->ExpandAll();
    Pump();
  }
  TDBVertGridCategoryTreeListVx* Tree() { return G->RowCategories()->CurrentCategoryTree(); }
  TFieldRowVx* Field(const char* Name) { return G->FindFieldRow(Name); }
  TCategoryKeyGrid* G = nullptr;
};

TEST_F(VertGridRowDragTest, KeysOnACategoryRowCollapseAndExpandIt) {
  struct TCase {
    const char* Name;
    Word Key;
    TShiftState Shift;
    bool Expanded, OtherExpanded;
  };
  // The star flips the node, and since B starts expanded it ends collapsed. With Ctrl, plus and
  // minus act on category A too.
  const TCase Cases[] = {
      {"keypad minus", VK_SUBTRACT, {}, false, true},
      {"keypad plus", VK_ADD, {}, true, true},
      {"keypad star", VK_MULTIPLY, {}, false, true},
      {"Left", VK_LEFT, {}, false, true},
      {"Right", VK_RIGHT, {}, true, true},
      {"Ctrl+keypad minus collapses all", VK_SUBTRACT, {ssCtrl}, false, false},
      {"Ctrl+keypad plus expands all", VK_ADD, {ssCtrl}, true, true},
  };
  TDBVertGridCategoryTreeNodeVx* B = Tree()->CategoryTreeNodeByName("B");
  TDBVertGridCategoryTreeNodeVx* A = Tree()->CategoryTreeNodeByName("A");
  ASSERT_NE(B, nullptr);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The row is looked up through the node, since B's place in the flat list depends on whether A
    // is expanded.
    G->SetRow(Tree()->FlatIndexOfNode(B));
    ASSERT_EQ(G->Row(), Tree()->FlatIndexOfNode(B));
    Word Key = C.Key;
    G->KeyDown(Key, C.Shift);
    EXPECT_EQ(B->Expanded(), C.Expanded);
    EXPECT_EQ(A->Expanded(), C.OtherExpanded);
    // Both nodes are opened again, so each case starts from the fully expanded tree.
    if (!B->Expanded()) B->Expand();
    if (!A->Expanded()) A->Expand();
    Pump();
  }
}

TEST_F(VertGridRowDragTest, OnlyRowOfACategoryStaysWhenDraggedToAnother) {
  ASSERT_EQ(Tree()->GetFlatItemsCount(), 6);
  ASSERT_EQ(Tree()->FlatIndexOfFieldRow(Field("ID")), 1);
  ASSERT_EQ(Tree()->FlatIndexOfFieldRow(Field("NAME")), 3);
  // These are places in the flat list, not field row indexes: 1 is ID and 3 is NAME.
  Integer Origin = 1, Destination = 3;
  EXPECT_FALSE(G->EndRowDrag(Origin, Destination, TPoint(80, 5)));
  // Moving ID would leave category A empty, so both its index and its category stay.
  EXPECT_EQ(Field("ID")->Index(), 0);
  EXPECT_EQ(Field("ID")->CategoryName(), "A");
}

TEST_F(VertGridRowDragTest, RowDraggedOntoARowOfAnotherCategoryJoinsIt) {
  Integer Origin = 3, Destination = 1;
  // The result is false here too, although the move takes place, so it does not mean a refusal;
  // the row's category and index tell what happened.
  EXPECT_FALSE(G->EndRowDrag(Origin, Destination, TPoint(80, 5)));
  EXPECT_EQ(Field("NAME")->CategoryName(), "A");
  // NAME takes the place of the row it was dropped on, so it now comes before ID.
  EXPECT_EQ(Field("NAME")->Index(), 0);
}

TEST_F(VertGridRowDragTest, WithoutMovesToOtherCategoriesTheDestinationStaysInside) {
  G->RowCategories()->SetRowMoveOptions({});
  Integer Origin = 3, Destination = 1;  // NAME up onto ID
  EXPECT_TRUE(G->CalcDestinationRowDrag(Origin, Destination, TPoint(80, 5)));
  // The wanted place 1 lies in A, so it is moved to the nearest row of B. Flat entry 2 is B's own
  // caption, which makes 3 the first field row.
  EXPECT_EQ(Destination, 3);  // the first row of B
  Origin = 4;
  // The call above has overwritten the variable with 3, so the wanted place is set again.
  Destination = 1;
  G->CalcDestinationRowDrag(Origin, Destination, TPoint(80, 5));
  EXPECT_EQ(Destination, 3);
}

TEST_F(VertGridRowDragTest, PrintedCategoriesShowTheirCaptionsAndRows) {
  auto* S = static_cast<TDBVertGridPrintServiceVx*>(G->PrintService());
  const std::string Text = PrintedText(S);
  // Two category rows and four field rows.
  EXPECT_EQ(S->PrintedRowHeights().size(), 6u);
  for (const char* Expected : {"NAME", "AMOUNT", "abc"}) EXPECT_NE(Text.find(Expected), std::string::npos) << Expected;
  // The category captions print on their own lines.
  const std::string Lines = "\n" + Text;
  EXPECT_NE(Lines.find("A\n"), std::string::npos);
  EXPECT_NE(Lines.find("B\n"), std::string::npos);
}

TEST_F(VertGridRowDragTest, APressOnACategorySignTogglesIt) {
  TDBVertGridCategoryTreeNodeVx* B = Tree()->CategoryTreeNodeByName("B");
  TDBVertGridCategoryTreeNodeVx* A = Tree()->CategoryTreeNodeByName("A");
  // The sign fills a square one row high at its level's indentation. With rows 20 high and level 1
  // this gives 0 + 10, the middle of the sign; the press further down at 20 + 5 falls on the
  // caption.
  const Integer Sign = G->DefaultRowHeight() * (B->Level() - 1) + G->DefaultRowHeight() / 2;
  const auto Click = [&](Integer X, TShiftState Shift) {
    // Looked up for each click, as B's row depends on what is expanded.
    const Integer Y = G->CellRect(0, Tree()->FlatIndexOfNode(B)).Top + 2;
    G->MouseDown(mbLeft, Shift + TShiftState{ssLeft}, X, Y);
    G->MouseUp(mbLeft, Shift, X, Y);
    Pump();
  };
  Click(Sign, {});
  EXPECT_FALSE(B->Expanded());
  EXPECT_TRUE(A->Expanded());
  Click(Sign, {});
  EXPECT_TRUE(B->Expanded());
  // Right of the sign a press only selects the row.
  Click(G->DefaultRowHeight() * B->Level() + 5, {});
  EXPECT_TRUE(B->Expanded());
  // Ctrl widens the toggle to all categories, so A closes along with B.
  Click(Sign, {ssCtrl});
  EXPECT_FALSE(B->Expanded());
  EXPECT_FALSE(A->Expanded());
}

}  // namespace
}  // namespace vx::test
