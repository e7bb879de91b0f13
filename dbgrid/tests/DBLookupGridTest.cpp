// The lookup grid: key value and list position, the special row, keys,
// incremental search, writing the key into the edited data set, and sizing.

#include <gtest/gtest.h>

#include <memory>

#include "dbgrid/DBLookupGridsVx.h"
#include "dbgrid/tests/DBLookupTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

// The shared list and edited data set under their names here.
const char* const* const Fruits = LookupFruits;
// The tests rely on seven records whose ID equals the record number, counted from 1. End therefore
// lands on key 7, and the name for key K is Fruits[K - 1]. A change to the shared list has to keep
// this or the expected keys below stop matching.
constexpr Integer FruitCount = LookupFruitCount;

// The grid with its mouse and wheel handlers reachable.
class TTestLookupGrid : public TDBLookupGridVx {
 public:
  using TDBLookupGridVx::GridTimerEvent;
  using TDBLookupGridVx::DoMouseWheelDown;
  using TDBLookupGridVx::DoMouseWheelUp;
  using TDBLookupGridVx::MouseDown;
  using TDBLookupGridVx::MouseMove;
  using TDBLookupGridVx::MouseUp;
  using TDBLookupGridVx::TDBLookupGridVx;
};

// Builds the grid on the Form, List and ListSrc of the base fixture. The grid is handed to Form as
// its owner, so the fixture keeps a plain pointer and does not delete it.
class LookupGridFixture : public LookupControlFixture {
 protected:
  // The base part has to run first, because Form and ListSrc are used right after it.
  void SetUp() override {
    LookupControlFixture::SetUp();
    Grid = new TTestLookupGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 200, 150);
    // The list source is set before the fields here, while the in-memory list test near the end
    // names the fields first. Both orders must leave a working grid.
    Grid->SetListSource(ListSrc);
    Grid->SetKeyField("ID");
    Grid->SetListField("NAME");
  }

  // Gives the special row the value -1, which no record has, so a KeyValue of -1 proves that the
  // row was chosen. ShowIfNotInKeyList decides whether a key missing from the list, such as 99,
  // also selects it; with false the row is still chosen by its own value or by moving onto it.
  void ShowSpecRow(bool ShowIfNotInKeyList = true) {
    Grid->SpecRow()->SetCellsText("(none)");
    Grid->SpecRow()->SetValue(Variant(-1));
    Grid->SpecRow()->SetShowIfNotInKeyList(ShowIfNotInKeyList);
    Grid->SpecRow()->SetVisible(true);
  }

  // Calls the key handler directly, with no shift keys and without the message queue, so the
  // effect is complete when it returns.
  void Press(Word Key) { Grid->KeyDown(Key, TShiftState()); }
  // Feeds one character at a time, so the prefix between calls lives in the grid. If a character
  // raises, the rest of Text is not sent.
  void Type(const String& Text) {
    for (char C : Text) Grid->ProcessSearchKey(static_cast<Char>(C));
  }

  TTestLookupGrid* Grid = nullptr;

  // The middle of the first visible column's cell in a grid row.
  TPoint RowPoint(Integer GridRow) {
    // GridRow counts from the top of the grid, including title and special rows, so callers add
    // TopDataOffset. With Top as that offset, Top is the first data row shown, Top + 2 the third,
    // and Top - 1 the special row if it is visible.
    const TRect R = Grid->CellRect(Grid->IndicatorOffset(), GridRow);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

TEST_F(LookupGridFixture, KeyValueLocatesTheListAndGivesTheText) {
  ASSERT_TRUE(Grid->ListActive());
  Grid->SetKeyValue(Variant(5));
  EXPECT_EQ(List->FieldValues("ID").AsInteger(), 5);
  EXPECT_EQ(Grid->SelectedItem(), "Cherry");
  // The same key again does nothing, even when the list moved meanwhile.
  List->First();
  // RecNo would go back to 5 if the grid located again for an equal key.
  Grid->SetKeyValue(Variant(5));
  EXPECT_EQ(List->RecNo(), 1);
}

TEST_F(LookupGridFixture, NullKeyNeverLocatesAndLeavesTheListOnItsFirstRecord) {
  // Key 6 first moves the list off its first record; otherwise RecNo 1 after the null key would
  // prove nothing.
  Grid->SetKeyValue(Variant(6));
  Grid->SetKeyValue(Null());
  EXPECT_EQ(List->RecNo(), 1);
  EXPECT_EQ(Grid->SelectedItem(), "");
}

TEST_F(LookupGridFixture, KeyMissingFromTheListSelectsTheSpecialRow) {
  ShowSpecRow();
  // 99 lies outside the keys 1 to 7, so the visible special row stands in and supplies the text.
  // The valid key 2 afterwards has to release it again.
  Grid->SetKeyValue(Variant(99));
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->SelectedItem(), "(none)");
  Grid->SetKeyValue(Variant(2));
  EXPECT_FALSE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->SelectedItem(), "Apricot");
}

TEST_F(LookupGridFixture, KeyMissingWithoutShowIfNotInKeyListSelectsNothing) {
  // The row is visible as in the test before, but with ShowIfNotInKeyList off the missing key
  // leaves both the row unselected and the text empty.
  ShowSpecRow(false);
  Grid->SetKeyValue(Variant(99));
  EXPECT_FALSE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->SelectedItem(), "");
}

TEST_F(LookupGridFixture, UpFromTheFirstRecordSelectsTheSpecialRowAndDownComesBack) {
  ShowSpecRow();
  Grid->SetKeyValue(Variant(1));
  Press(VK_UP);
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  // Choosing the special row puts its own Value into KeyValue. Down then leaves it for the first
  // record, key 1, and does not skip to record 2.
  EXPECT_EQ(Grid->KeyValue().AsInteger(), -1);
  Press(VK_DOWN);
  EXPECT_FALSE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 1);
  EXPECT_EQ(Grid->SelectedItem(), "Apple");
}

// One key press: the key chosen before, the key pressed and the key expected after. ExpectedKey
// also indexes Fruits, so it has to stay within 1 to FruitCount.
struct TKeyStepCase {
  Integer StartKey;
  Word Key;
  Integer ExpectedKey;
};

class LookupGridKeys : public LookupGridFixture, public ::testing::WithParamInterface<TKeyStepCase> {};

TEST_P(LookupGridKeys, KeyMovesTheChosenRecord) {
  const TKeyStepCase& C = GetParam();
  Grid->SetKeyValue(Variant(C.StartKey));
  Press(C.Key);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), C.ExpectedKey);
  // Keys start at 1 and the array at 0: key 4 is Fruits[3].
  EXPECT_EQ(Grid->SelectedItem(), Fruits[C.ExpectedKey - 1]);
}

// Right and Left step one record like Down and Up, since a whole row is chosen and not a cell. At
// the ends the key stays put: 7 with Down remains 7, and 1 with Up remains 1 because no special
// row is shown here.
INSTANTIATE_TEST_SUITE_P(Steps, LookupGridKeys,
                         ::testing::Values(TKeyStepCase{3, VK_DOWN, 4}, TKeyStepCase{3, VK_UP, 2},
                                           TKeyStepCase{3, VK_END, 7}, TKeyStepCase{5, VK_HOME, 1},
                                           TKeyStepCase{7, VK_DOWN, 7}, TKeyStepCase{1, VK_UP, 1},
                                           TKeyStepCase{4, VK_RIGHT, 5}, TKeyStepCase{4, VK_LEFT, 3}));

TEST_F(LookupGridFixture, KeysStartFromTheChosenRecordWhenTheListMovedAway) {
  Grid->SetKeyValue(Variant(4));
  // Moves the data set to record 7 behind the grid's back. Counting from there, Down could go no
  // further; counting from key 4 it gives 5.
  List->Last();
  Press(VK_DOWN);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 5);
}

TEST_F(LookupGridFixture, IncrementalSearchBuildsAPrefixAndStartsAfresh) {
  Type("ap");
  EXPECT_EQ(Grid->SearchText(), "ap");
  // Case does not matter in the match, and the first record that fits wins: "ap" fits Apple and
  // Apricot, and the added "r" leaves Apricot.
  EXPECT_EQ(Grid->SelectedItem(), "Apple");
  Type("r");
  EXPECT_EQ(Grid->SelectedItem(), "Apricot");
  // After a pause the next key begins a new prefix.
  Headless->AdvanceClock(TDBLookupGridVx::SearchPause + 1);
  // One tick beyond SearchPause drops the old "apr", so the prefix is "b" and not "aprb".
  Type("b");
  EXPECT_EQ(Grid->SearchText(), "b");
  EXPECT_EQ(Grid->SelectedItem(), "Banana");
  // Within the pause it goes on.
  Headless->AdvanceClock(TDBLookupGridVx::SearchPause);
  // A wait of exactly SearchPause still counts as within the pause, so "l" extends "b" to "bl".
  Type("l");
  EXPECT_EQ(Grid->SearchText(), "bl");
  EXPECT_EQ(Grid->SelectedItem(), "Blueberry");
  // Character code 8 empties the whole prefix, "bl" to "", instead of taking off its last letter.
  // Code 27 below also empties it.
  Grid->ProcessSearchKey(8);
  EXPECT_EQ(Grid->SearchText(), "");
  Type("f");
  EXPECT_EQ(Grid->SelectedItem(), "Fig");
  Grid->ProcessSearchKey(27);
  EXPECT_EQ(Grid->SearchText(), "");
}

TEST_F(LookupGridFixture, SearchPrefixTakesNoMoreThan32Characters) {
  const String Long(TDBLookupGridVx::MaxSearchLength, 'x');
  // No record starts with this run of x, yet the prefix is kept whole: a search without a match
  // does not take characters back.
  Type(Long);
  EXPECT_EQ(Grid->SearchText(), Long);
  // One character past MaxSearchLength is dropped. It neither replaces the last one nor starts a
  // new prefix.
  Type("y");
  EXPECT_EQ(Grid->SearchText(), Long);
}

TEST_F(LookupGridFixture, SearchOverANonStringListFieldIgnoresTyping) {
  // ID is an integer field. Typing is then ignored before it reaches the prefix, even though "3"
  // would look like an existing key.
  Grid->SetListField("ID");
  Type("3");
  EXPECT_EQ(Grid->SearchText(), "");
}

// A failing Locate is no "not in list": it reaches the caller and the key stays.
TEST_F(LookupGridFixture, DatabaseErrorOfLocateWhileTypingPropagatesAndKeepsTheKey) {
  Grid->SetKeyValue(Variant(2));
  // Switched on after key 2 is set, because that call needs a working Locate. From here on a
  // lookup raises, both from typing and from setting the key directly.
  List->FailLocate = true;
  EXPECT_THROW(Type("c"), EDatabaseError);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 2);
  EXPECT_THROW(Grid->SetKeyValue(Variant(5)), EDatabaseError);
}

TEST_F(LookupGridFixture, KeyThatCannotBeConvertedCountsAsNotFound) {
  // ID holds integers, so this text cannot be compared with it. The grid treats that as a missing
  // key and goes to the first record, unlike the database error in the test above, which reaches
  // the caller.
  Grid->SetKeyValue(Variant(String("not a number")));
  EXPECT_EQ(Grid->SelectedItem(), "");
  EXPECT_EQ(List->RecNo(), 1);
}

TEST_F(LookupGridFixture, BoundToALookupFieldWritesTheKeyFields) {
  // The edited record refers to fruit 3 through FRUIT_ID, and FRUIT is the lookup field over that
  // key. The grid picks up key 3 from the record as soon as it is bound.
  MakeEdited();
  Grid->SetEditSource(EditSrc);
  Grid->SetDataField("FRUIT");
  ASSERT_TRUE(Grid->LookupMode());
  EXPECT_EQ(Grid->MasterFieldNames(), "FRUIT_ID");
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 3);
  EXPECT_EQ(Grid->SelectedItem(), "Banana");
  Press(VK_DOWN);
  // The choice goes into the key field behind the lookup field: Down from 3 stores 4 in FRUIT_ID.
  EXPECT_EQ(Edited->FieldValues("FRUIT_ID").AsInteger(), 4);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 4);
  // In lookup mode the list side belongs to the lookup field.
  EXPECT_EQ(Grid->KeyField(), "");
  EXPECT_EQ(Grid->ListSource(), nullptr);
  // A plain throw check would not see the text, so the exception is caught and its message
  // searched. FAIL covers the case where nothing is raised.
  try {
    Grid->SetKeyField("NAME");
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(SPropDefByLookup), String::npos);
  }
  // FRUIT_ID is an ordinary field of the same data set, so binding to it ends lookup mode.
  Grid->SetDataField("FRUIT_ID");
  EXPECT_FALSE(Grid->LookupMode());
}

// The two ways to close a loop between list and edited data. Name becomes the suffix of the test
// name, so it has to be unique and made of characters a test name allows.
struct TCircularCase {
  const char* Name;
  bool ListIsDetail;  // else the edited source is over the list itself
};

class LookupGridCircular : public LookupGridFixture, public ::testing::WithParamInterface<TCircularCase> {};

TEST_P(LookupGridCircular, ListLinkedToTheEditedSourceRaises) {
  MakeEdited();
  TDataSource* Src = ListSrc;
  if (GetParam().ListIsDetail) {
    // The list now follows the edited record as its detail, so writing a chosen key would change
    // the very list it was chosen from. In the other case the edited source is ListSrc itself, and
    // a choice would overwrite a list record.
    List->SetMasterSource(EditSrc);
    Src = EditSrc;
  }
  // Stands outside the try block: setting the source alone must not raise, since the loop is
  // reported when the data field is named.
  Grid->SetEditSource(Src);
  try {
    // Each name exists in the data set behind its source, FRUIT_ID in the edited one and ID in the
    // list, so the error cannot be about a missing field.
    Grid->SetDataField(GetParam().ListIsDetail ? "FRUIT_ID" : "ID");
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(SCircularDataLink), String::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LookupGridCircular,
                         ::testing::Values(TCircularCase{"Detail", true}, TCircularCase{"Same", false}),
                         [](const auto& I) { return String(I.param.Name); });

TEST_F(LookupGridFixture, MissingListFieldNamesTheGridAndTheField) {
  // The name is set first so that the message can carry it and tell which grid on a form is at
  // fault.
  Grid->SetName("Lookup1");
  try {
    Grid->SetListField("NOPE");
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Lookup1"), String::npos);
    // After the failure the list side is inactive; the grid does not carry on with the earlier
    // field NAME.
    EXPECT_FALSE(Grid->ListActive());
  }
}

TEST_F(LookupGridFixture, UnboundGridOnlyChangesTheKey) {
  // No edit source is set, so the key lives in the grid alone. Such a grid still counts as
  // modifiable until ReadOnly is set.
  Grid->SetKeyValue(Variant(2));
  Press(VK_DOWN);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 3);
  EXPECT_TRUE(Grid->CanModify());
  Grid->SetReadOnly(true);
  EXPECT_FALSE(Grid->CanModify());
}

TEST(LookupGridVarEquals, ArraysByBoundsAndElements) {
  // A and B are separate arrays with equal contents, so a comparison by identity would fail. C
  // differs in one element and D in its upper bound, while an array never equals the plain value
  // 1.
  Variant A = VarArrayOf({Variant(1), Variant(String("x"))});
  Variant B = VarArrayOf({Variant(1), Variant(String("x"))});
  Variant C = VarArrayOf({Variant(1), Variant(String("y"))});
  Variant D = VarArrayOf({Variant(1)});
  EXPECT_TRUE(dblookupgrids::VarEquals(A, B));
  EXPECT_FALSE(dblookupgrids::VarEquals(A, C));
  EXPECT_FALSE(dblookupgrids::VarEquals(A, D));
  EXPECT_FALSE(dblookupgrids::VarEquals(A, Variant(1)));
  // Null equals Null here, unlike in SQL, but it is not the same as 0. This keeps an empty key
  // apart from a real key of 0.
  EXPECT_TRUE(dblookupgrids::VarEquals(Null(), Null()));
  EXPECT_FALSE(dblookupgrids::VarEquals(Null(), Variant(0)));
  // A comparison that raises means unequal.
  EXPECT_FALSE(dblookupgrids::VarEquals(Variant(1), Variant(String("abc"))));
}

TEST_F(LookupGridFixture, SelectItemAtChoosesTheRowUnderThePoint) {
  ShowSpecRow();
  // Five data rows keep records 1 to 5 on screen, which the row offsets up to 4 below need.
  Grid->SetRowCount(5);
  Grid->SetKeyValue(Variant(1));
  // Read after the special row is shown, because that row sits above the data and moves the first
  // data row down by one.
  const Integer Top = Grid->TopDataOffset();
  struct TCase {
    Integer GridRowFromTop;  // -1: the special row
    Integer ExpectedKey;
  };
  // Offset 2 is the third record, key 3. The special row comes before the last case so that
  // choosing key 5 also has to release it.
  for (TCase C : {TCase{2, 3}, TCase{0, 1}, TCase{-1, -1}, TCase{4, 5}}) {
    SCOPED_TRACE(C.GridRowFromTop);
    const TPoint P = RowPoint(Top + C.GridRowFromTop);
    Grid->SelectItemAt(P.X, P.Y);
    EXPECT_EQ(Grid->KeyValue().AsInteger(), C.ExpectedKey);
    EXPECT_EQ(Grid->SpecRow()->Selected(), C.ExpectedKey == -1);
  }
}

TEST_F(LookupGridFixture, PressAndDragChooseWithTheMouse) {
  Grid->SetRowCount(5);
  Grid->SetKeyValue(Variant(1));
  const Integer Top = Grid->TopDataOffset();
  TPoint P = RowPoint(Top + 1);
  // The press chooses at once, without waiting for the release: one row below the top is record 2.
  Grid->MouseDown(mbLeft, TShiftState(), P.X, P.Y);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 2);
  P = RowPoint(Top + 3);
  // The shift state is empty, so the drag is followed because of the earlier press and not because
  // ssLeft is passed.
  Grid->MouseMove(TShiftState(), P.X, P.Y);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 4);
  P = RowPoint(Top + 2);
  // The release chooses again under its own point, so the result is 3 and not the 4 of the last
  // move.
  Grid->MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 3);
  EXPECT_EQ(Grid->SelectedItem(), "Banana");
  // After the release a move chooses nothing.
  P = RowPoint(Top);
  Grid->MouseMove(TShiftState(), P.X, P.Y);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 3);
}

TEST_F(LookupGridFixture, OnlyTheChosenRecordIsHighlighted) {
  Grid->SetKeyValue(Variant(3));
  TFont Font;
  Font.SetColor(clBlack);
  for (Integer RecNo : {2, 3, 4}) {
    SCOPED_TRACE(RecNo);
    // Moves the list as painting does, while KeyValue stays 3. The highlight has to compare the
    // current record with the key, since the cell coordinates are 0, 0 in each pass.
    List->SetRecNo(RecNo);
    TColor Color = clWindow;
    const bool Chosen = RecNo == 3;
    EXPECT_EQ(Grid->HighlightDataCellColor(0, 0, "", TGridDrawState(), Color, &Font), Chosen);
    EXPECT_EQ(Color, Chosen ? clHighlight : clWindow);
  }
  // The font is shared by all passes. Record 3 set its colour, and record 4, which is not chosen,
  // left it alone.
  EXPECT_EQ(Font.Color(), clHighlightText);
}

TEST_F(LookupGridFixture, FocusRectangleOnlyWhileTheKeyRowIsShown) {
  Grid->SetRowCount(3);
  Grid->SetKeyValue(Variant(2));
  // Brings the current row in line with the key and the rows now shown before the focus rectangle
  // is asked for.
  Grid->UpdateActive();
  EXPECT_TRUE(Grid->CanDrawFocusRowRect());
  // The list scrolled to its end no longer shows the chosen record.
  Grid->VertScrollBarMessage(SB_BOTTOM, 0);
  // Guards the next check. At the end of seven records, five buffered rows show 3 to 7 and leave
  // out key 2, but six would show 2 to 7 and still include it.
  ASSERT_LT(Grid->ListLink()->RecordCount(), FruitCount - 1);
  Grid->UpdateActive();
  EXPECT_FALSE(Grid->CanDrawFocusRowRect());
  Grid->SetKeyValue(Null());
  Grid->UpdateActive();
  EXPECT_FALSE(Grid->CanDrawFocusRowRect());
}

TEST_F(LookupGridFixture, FocusClearsTheSearchPrefix) {
  Type("ba");
  ASSERT_EQ(Grid->SearchText(), "ba");
  // Without the clearing, a letter typed soon after the focus arrives would extend "ba" instead of
  // starting a new search.
  Grid->SetFocus();
  EXPECT_TRUE(Grid->HasFocus());
  EXPECT_EQ(Grid->SearchText(), "");
}

struct TScrollCase {
  Integer Code;
  Integer Pos;
  Integer ExpectedRecNo;  // 0: anything past the buffered rows
};

class LookupGridScrollBar : public LookupGridFixture, public ::testing::WithParamInterface<TScrollCase> {};

// Scrolling moves the data set while the chosen key stays, so the two may differ afterwards.
TEST_P(LookupGridScrollBar, MovesTheListButNotTheKey) {
  Grid->SetRowCount(3);
  Grid->SetKeyValue(Variant(4));
  // Puts a prefix in place directly, so that the check below shows the scroll clearing it.
  Grid->SetSearchText("x");
  Grid->VertScrollBarMessage(GetParam().Code, GetParam().Pos);
  EXPECT_EQ(List->RecNo(), GetParam().ExpectedRecNo);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 4);
  EXPECT_EQ(Grid->SearchText(), "");
}

// Thumb positions 0 and 4 lead to the same records as SB_TOP and SB_BOTTOM, the first and the
// last.
INSTANTIATE_TEST_SUITE_P(Codes, LookupGridScrollBar,
                         ::testing::Values(TScrollCase{SB_TOP, 0, 1}, TScrollCase{SB_BOTTOM, 0, FruitCount},
                                           TScrollCase{SB_THUMBPOSITION, 0, 1},
                                           TScrollCase{SB_THUMBPOSITION, 4, FruitCount}));

TEST_F(LookupGridFixture, WheelPagesTheListAndKeepsTheKey) {
  Grid->SetRowCount(3);
  Grid->SetKeyValue(Variant(1));
  EXPECT_TRUE(Grid->DoMouseWheelDown(TShiftState(), TPoint(0, 0)));
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 1);
  // With three rows shown from record 1, anything above 3 means the list went past the visible
  // rows and did not just step within them.
  EXPECT_GT(List->RecNo(), 3);
  // The exact distance is left open: wheel up has to end above this record, wherever wheel down
  // stopped.
  const Integer Below = List->RecNo();
  EXPECT_TRUE(Grid->DoMouseWheelUp(TShiftState(), TPoint(0, 0)));
  EXPECT_LT(List->RecNo(), Below);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), 1);
}

// ---------------------------------------------------------------------------
// Sizing

struct TRowCountCase {
  Integer Asked;
  Integer Expected;
};

class LookupGridRowCount : public LookupGridFixture, public ::testing::WithParamInterface<TRowCountCase> {};

TEST_P(LookupGridRowCount, IsClampedAndSizesTheHeight) {
  Grid->SetRowCount(GetParam().Asked);
  EXPECT_EQ(Grid->RowCount(), GetParam().Expected);
  // The height follows the clamped count, not the one asked for: 500 gives the height of 100 rows.
  EXPECT_EQ(Grid->Height(), Grid->CalcAutoHeightForRowCount(GetParam().Expected));
}

// The count is held between 1 and 100, so 0 and -3 become 1, and both limits have a case beyond
// them.
INSTANTIATE_TEST_SUITE_P(Counts, LookupGridRowCount,
                         ::testing::Values(TRowCountCase{0, 1}, TRowCountCase{-3, 1}, TRowCountCase{5, 5},
                                           TRowCountCase{100, 100}, TRowCountCase{500, 100}));

TEST_F(LookupGridFixture, HeightBetweenWholeRowsSnapsToTheLowerOne) {
  // Row lines are switched on so that Line is above 0; otherwise the line added once at the bottom
  // would not show in the sums.
  Grid->SetLookupOptions(TDBLookupGridVxOptions{dlgColLinesVx, dlgRowLinesVx});
  const Integer Row = Grid->GetDataRowHeight();
  const Integer Line = Grid->Options().Contains(dgRowLines) ? Grid->GridLineWidth() : 0;
  // The part of the height that holds no data rows: border, titles and special row.
  const Integer Fixed = Grid->GetBorderSize() + Grid->GetTitleRowHeight() + Grid->SpecRowHeight();
  ASSERT_GT(Row, 2);
  ASSERT_GT(Line, 0);
  // Whole rows below the fixed part, then the line once.
  for (Integer Rest : {0, 1, Row / 2, Row - 1}) {
    SCOPED_TRACE(Rest);
    EXPECT_EQ(Grid->AdjustHeight(Fixed + 3 * Row + Rest), Fixed + 3 * Row + Line);
  }
  // Never fewer than one row.
  EXPECT_EQ(Grid->AdjustHeight(1), Fixed + Row + Line);
  // Four and a half rows, with the same numbers 30 + 80 + 10 = 120, settle at 111. Setting the
  // height also updates RowCount, to 4.
  Grid->SetHeight(Fixed + 4 * Row + Row / 2);
  EXPECT_EQ(Grid->Height(), Fixed + 4 * Row + Line);
  EXPECT_EQ(Grid->RowCount(), 4);
}

TEST_F(LookupGridFixture, SpecialRowIsASubTitleRowAndAddsItsHeight) {
  Grid->SetRowCount(3);
  const Integer Without = Grid->Height();
  const Integer Rows = Grid->GetSubTitleRows();
  ShowSpecRow();
  // Asks for three rows again with the special row visible, so both heights hold the same data
  // rows and differ by the special row alone.
  Grid->SetRowCount(3);
  EXPECT_EQ(Grid->GetSubTitleRows(), Rows + 1);
  EXPECT_EQ(Grid->Height(), Without + Grid->GetSpecRowHeight());
}

TEST_F(LookupGridFixture, DefaultColumnsFollowTheListFields) {
  ASSERT_EQ(Grid->Columns()->Count(), 1);
  EXPECT_EQ(Grid->Columns()->Items(0)->FieldName(), "NAME");
  Grid->SetListField("ID;NAME");
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  EXPECT_EQ(Grid->Columns()->Items(0)->FieldName(), "ID");
  Grid->SetListFieldIndex(1);
  // Applies the new index before the text field is read. The index counts from 0, so 1 in
  // "ID;NAME" is NAME.
  Grid->UpdateListFields();
  EXPECT_EQ(Grid->ListFieldOfText()->FieldName(), "NAME");
}

TEST_F(LookupGridFixture, MovingTheListFieldColumnKeepsListFieldIndexOnIt) {
  Grid->SetListField("ID;NAME");
  Grid->SetListFieldIndex(1);
  Grid->UpdateListFields();
  // The texts are split at the semicolon and matched to the list fields by position: "no id" to ID
  // and "no name" to NAME.
  Grid->SpecRow()->SetCellsText("no id;no name");
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  ASSERT_NE(dynamic_cast<TDBLookupGridColumnVx*>(Grid->Columns()->Items(1)), nullptr);
  // Moving the NAME column to the front rewrites ListField to "NAME;ID". The index has to go from
  // 1 to 0 to keep pointing at NAME, and the special row's texts swap along with their fields.
  Grid->Columns()->Items(1)->SetIndex(0);
  EXPECT_EQ(Grid->ListField(), "NAME;ID");
  EXPECT_EQ(Grid->ListFieldIndex(), 0);
  EXPECT_EQ(Grid->ListFieldOfText()->FieldName(), "NAME");
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  EXPECT_EQ(Grid->Columns()->Items(0)->FieldName(), "NAME");
  EXPECT_EQ(Grid->SpecRow()->GetCellText(0), "no name");
  EXPECT_EQ(Grid->SpecRow()->GetCellText(1), "no id");
  // The list data set's own field order is the application's.
  EXPECT_EQ(List->FieldByName("ID")->Index(), 0);
  EXPECT_EQ(List->FieldByName("NAME")->Index(), 1);
}

// The lookup grid scrolls with the data grid's own scroll-bar panels, never
// with bars of its window; auto-fit takes the horizontal one away.
TEST_F(LookupGridFixture, ItsScrollBarsAreTheDataGridsPanelsAndAutoFitHidesTheHorizontalOne) {
  ASSERT_TRUE(Grid->HandleAllocated());
  Grid->SetListField("NAME;ID");
  Grid->SetRowCount(3);
  // A data grid of the same size over the same list, for comparison.
  auto* Plain = new TDBGridVx(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(250, 10, Grid->Width(), Grid->Height());
  Plain->SetDataSource(ListSrc);
  Plain->SetFlat(Grid->Flat());
  // Columns of 150 do not fit a grid 200 wide, so the plain grid needs its horizontal bar too.
  for (Integer I = 0; I < Plain->Columns()->Count(); ++I) Plain->Columns()->Columns(I)->SetWidth(150);
  const auto Pump = [] { ProcessPendingMessages(); };
  // Reads the window's own scroll-bar styles, which have to stay off even while a panel bar is
  // shown.
  const auto WindowBars = [&] { return GetWindowLong(Grid->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  const auto Shot = [](TCustomGridVx* G, TBitmap& B) {
    B.SetSize(G->Width(), G->Height());
    G->PaintTo(B.Canvas(), 0, 0);
  };
  // Auto-fit goes on and off again, so the bar has to come back and not just disappear.
  for (bool AutoFit : {false, true, false}) {
    SCOPED_TRACE(AutoFit ? "auto-fit" : "own widths");
    Grid->SetAutoFitColWidths(AutoFit);
    // Columns too wide for the grid, which auto-fit narrows.
    if (!AutoFit)
      for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->Columns(I)->SetWidth(150);
    // Lets queued messages run before the layout is checked.
    Pump();
    EXPECT_EQ(WindowBars(), 0);
    TGridScrollBarPanelControlVx* Panel = Grid->HorzScrollBarPanelControl();
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Grid->HorzScrollBarIsShowing(), !AutoFit);
    EXPECT_EQ(Panel->Height() > 0, !AutoFit);
    EXPECT_EQ(Grid->RowCount(), 3) << "the bar takes the place of rows, not of the border";
    if (AutoFit) continue;
    EXPECT_EQ(Panel->Top() + Panel->Height(), Grid->ClientHeight());
    // It is drawn as the data grid draws its bar: the left arrow button alike.
    TBitmap Mine, Theirs;
    Shot(Grid, Mine);
    Shot(Plain, Theirs);
    // The panels may lie at different places in their grids, so pixels are compared relative to
    // each panel's own corner.
    const TRect Mp = Grid->HorzScrollBarPanelControl()->BoundsRect();
    const TRect Tp = Plain->HorzScrollBarPanelControl()->BoundsRect();
    ASSERT_EQ(Mp.Height(), Tp.Height());
    // The square at the left end, as wide as the bar is high, holds the arrow button. For a bar 16
    // high that is 256 pixels, and each must match.
    Integer Same = 0, Inked = 0;
    for (Integer Y = 0; Y < Mp.Height(); ++Y)
      for (Integer X = 0; X < Mp.Height(); ++X) {
        const TColor A = static_cast<TColor>(
            GetPixel(Mine.Canvas()->Handle(), Mp.Left + X, Mp.Top + Y));
        const TColor B = static_cast<TColor>(
            GetPixel(Theirs.Canvas()->Handle(), Tp.Left + X, Tp.Top + Y));
        if (A == B) ++Same;
        if (A == clBlack) ++Inked;
      }
    EXPECT_EQ(Same, Mp.Height() * Mp.Height());
    // Two blank squares would match as well, so some black pixels are required.
    EXPECT_GT(Inked, 3) << "the arrow is drawn";
  }
}

TEST_F(LookupGridFixture, ShowTitlesKeepsTheRowCount) {
  Grid->SetShowTitles(true);
  Grid->SetRowCount(4);
  const Integer WithTitles = Grid->Height();
  // Measured while the titles are still shown, since the height expected below is the earlier one
  // less this row.
  const Integer TitleH = Grid->GetTitleRowHeight();
  ASSERT_GT(TitleH, 0);
  Grid->SetShowTitles(false);
  EXPECT_EQ(Grid->RowCount(), 4);
  EXPECT_EQ(Grid->Height(), WithTitles - TitleH);
}

TEST_F(LookupGridFixture, LookupOptionsMapOntoTheGridOptions) {
  // The given set replaces the earlier options, so column lines go off. Row selection is on
  // although this set does not ask for it.
  Grid->SetLookupOptions(TDBLookupGridVxOptions{dlgRowLinesVx, dlgAutoSortMarkingVx});
  EXPECT_TRUE(Grid->Options().Contains(dgRowLines));
  EXPECT_FALSE(Grid->Options().Contains(dgColLines));
  EXPECT_TRUE(Grid->Options().Contains(dgRowSelect));
  EXPECT_TRUE(Grid->OptionsVx().Contains(dghAutoSortMarking));
  EXPECT_FALSE(Grid->OptionsVx().Contains(dghMultiSortMarking));
}

TEST_F(LookupGridFixture, DraggingPastTheBottomEdgeScrollsByTheTimerFasterFartherAway) {
  Grid->SetRowCount(3);
  Grid->SetKeyValue(Variant(1));
  const Integer Top = Grid->TopDataOffset();
  const TPoint P = RowPoint(Top);
  Grid->MouseDown(mbLeft, TShiftState{ssLeft}, P.X, P.Y);
  // The farther below the edge, the shorter the interval. The values fit 185 - 15 * Below: 5
  // pixels give 185 - 75 = 110, and 20 pixels would give -115, which is held at 1.
  const struct Case {
    Integer Below;  // pixels past the bottom edge
    Integer Interval;
  } Cases[] = {{0, 185}, {5, 110}, {20, 1}};  // 1: the timer's shortest
  Integer Key = 1;
  for (const Case& C : Cases) {
    Grid->MouseMove(TShiftState{ssLeft}, P.X, Grid->ClientHeight() + C.Below);
    EXPECT_TRUE(Grid->GridTimerEnabled()) << C.Below;
    EXPECT_EQ(Grid->GridTimerInterval(), C.Interval) << C.Below;
    // The move outside the grid already advances the list by itself, before any timer tick.
    EXPECT_GT(Grid->KeyValue().AsInteger(), Key) << "the list moved past the last shown row";
    Key = Grid->KeyValue().AsInteger();
  }
  // A tick of the timer moves one more record.
  Grid->GridTimerEvent(nullptr);
  // The moves above may have reached the last record, where a tick cannot go further; min allows
  // for that.
  EXPECT_EQ(Grid->KeyValue().AsInteger(), std::min(Key + 1, FruitCount));
  Grid->MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  EXPECT_FALSE(Grid->GridTimerEnabled());
}

TEST_F(LookupGridFixture, DraggingAboveTheTopOnTheFirstRecordSelectsTheSpecialRow) {
  ShowSpecRow(false);
  Grid->SetKeyValue(Variant(1));
  const TPoint P = RowPoint(Grid->TopDataOffset());
  Grid->MouseDown(mbLeft, TShiftState{ssLeft}, P.X, P.Y);
  // A negative Y lies above the client area. As the list is on its first record, the special row
  // is what remains to move to.
  Grid->MouseMove(TShiftState{ssLeft}, P.X, -4);
  EXPECT_EQ(Grid->KeyValue().AsInteger(), -1);
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  Grid->MouseUp(mbLeft, TShiftState(), P.X, -4);
}

TEST_F(LookupGridFixture, TheCurrentCellFollowsTheChosenKey) {
  Grid->SetRowCount(5);
  for (Integer Key : {3, 1, 5}) {
    Grid->SetKeyValue(Variant(Key));
    Grid->UpdateActive();
    const Integer Saved = Grid->ListLink()->ActiveRecord();
    // Points the link at the buffered record behind the grid's current row, so that the field read
    // next belongs to that row. Subtracting TopDataOffset turns a grid row into a buffer index.
    // The saved record is put back afterwards, or the link would stay on the probed row.
    Grid->ListLink()->SetActiveRecord(Grid->Row() - Grid->TopDataOffset());
    EXPECT_EQ(List->FieldByName("ID")->AsInteger(), Key);
    Grid->ListLink()->SetActiveRecord(Saved);
  }
}

TEST_F(LookupGridFixture, TheGridAsksForArrowsAndCharacters) {
  // The exact value matters: Tab is not among the keys asked for, so it keeps moving the focus in
  // a dialog.
  EXPECT_EQ(Grid->Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(LookupGridFixture, TheSpecialRowPaintsItsColourOrTheHighlightWhenChosen) {
  ShowSpecRow(false);
  Grid->SpecRow()->SetColor(clYellow);
  Grid->SetRowCount(4);
  // The special row lies directly above the first data row, hence the offset less one.
  const TRect R = Grid->CellRect(Grid->IndicatorOffset(), Grid->TopDataOffset() - 1);
  auto Pixel = [&] {
    TBitmap Image;
    Image.SetWidth(Grid->ClientWidth());
    Image.SetHeight(Grid->ClientHeight());
    Grid->PaintTo(Image.Canvas(), 0, 0);
    // Samples near the right edge, away from text that starts at the left. Both sides go through
    // ColorToRGB, because clHighlight names a system colour while GetPixel returns a plain RGB
    // value.
    return ColorToRGB(static_cast<TColor>(GetPixel(Image.Canvas()->Handle(), R.Right - 3, R.Top + 2)));
  };
  Grid->SetKeyValue(Variant(2));
  EXPECT_EQ(Pixel(), ColorToRGB(clYellow));
  // -1 is the special row's own value, so it is selected even with ShowIfNotInKeyList off.
  Grid->SetKeyValue(Variant(-1));
  ASSERT_TRUE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Pixel(), ColorToRGB(clHighlight));
}

TEST_F(LookupGridFixture, ASpecialCellShowsTheSpecialRowsTextUntilItHasItsOwn) {
  Grid->SetListField("NAME;ID");
  Grid->SpecRow()->SetCellsText("(none);-");
  Grid->SpecRow()->SetColor(clYellow);
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  auto* Second = static_cast<TDBLookupGridColumnVx*>(Grid->Columns()->Columns(1));
  TGridColumnSpecCellVx* Cell = Second->SpecCell();
  EXPECT_EQ(Cell->Text(), "-");
  EXPECT_EQ(Cell->Color(), clYellow);
  // A text taken from the special row does not count as stored; it becomes stored once the cell is
  // given its own.
  EXPECT_FALSE(Cell->IsTextStored());
  Cell->SetText("own");
  // The special row's new text must not reach a cell that has its own: it keeps "own" and does not
  // turn to "other".
  Grid->SpecRow()->SetCellsText("(none);other");
  EXPECT_EQ(Cell->Text(), "own");
  EXPECT_TRUE(Cell->IsTextStored());
  EXPECT_FALSE(Cell->IsFontStored()) << "reading the default font does not make it the cell's own";
  (void)Cell->Font();
  EXPECT_FALSE(Cell->IsFontStored());
  // Assign takes the source's defaults as values.
  TGridColumnSpecCellVx Copy(nullptr);
  // Copy belongs to no column, so it has no special row to fall back on. It has to receive
  // "(none)" as a stored text of its own.
  Copy.Assign(static_cast<TDBLookupGridColumnVx*>(Grid->Columns()->Columns(0))->SpecCell());
  EXPECT_EQ(Copy.Text(), "(none)");
  EXPECT_TRUE(Copy.IsTextStored());
  EXPECT_NE(dynamic_cast<TDBLookupGridColumnDefValuesVx*>(Grid->AxisBarDefValues()), nullptr);
}

TEST_F(LookupGridFixture, WithAutoFitTheColumnsFillTheWidthAfterAResize) {
  Grid->SetListField("NAME;ID");
  Grid->SetAutoFitColWidths(true);
  // Grows and then shrinks the grid, so the columns have to be both widened and narrowed.
  for (Integer W : {200, 320, 150}) {
    Grid->SetWidth(W);
    // Runs queued messages before measuring. The sum may miss the client width by up to 3 pixels.
    ProcessPendingMessages();
    EXPECT_NEAR(Grid->GetColumnsWidthToFit(), Grid->ClientWidth(), 3) << W;
  }
}


// Style services whose selected grid cell names a text colour or not.
class TSelectionTextServices : public TPresetStyleServices {
 public:
  TSelectionTextServices(bool Themes, bool Custom, bool NamesText)
      : TPresetStyleServices(Themes, Custom), FNamesText(NamesText) {}
  // Answers for the text colour of the selected cell and for nothing else. On false, C is left as
  // it came, and the caller has to choose a colour itself.
  bool GetElementColor(const TThemedElementDetails& D, TElementColor E, TColor& C) override {
    if (D == GetElementDetails(tgCellSelected) && E == ecTextColor && FNamesText) {
      C = clYellow;
      return true;
    }
    return false;
  }

 private:
  bool FNamesText;
};

// Lets a test set the drawing mode through Themed and see in SawSelected whether the grid asked
// with gdSelected in the state.
class TThemedLookupGrid : public TDBLookupGridVx {
 public:
  using TDBLookupGridVx::TDBLookupGridVx;
  using TDBLookupGridVx::ExtendedScrolling;
  using TCustomDBGridVx::IsDrawCellSelectionThemed;
  bool IsDrawCellSelectionThemed(Integer, Integer, Integer, Integer, TGridDrawState State) override {
    SawSelected = State.Contains(gdSelected);
    return Themed;
  }
  bool Themed = false;
  bool SawSelected = false;
};

// One drawing mode and its outcome. ColorKept means the cell's background is left as it was;
// otherwise it becomes clHighlight.
struct THighlightCase {
  const char* Name;
  bool DrawnThemed, ThemesOn, NamesText;
  bool ColorKept;
  TColor Font;
};

TEST(LookupGridHighlight, TheChosenRowTakesTheSelectionColoursOfItsDrawingMode) {
  // The background depends on DrawnThemed alone. The font turns to clWindowText when drawing is
  // themed, themes are on and a text colour is named; the other rows give clHighlightText. The
  // clYellow named by the services is not what the font receives.
  const THighlightCase Cases[] = {
      {"classic", false, false, false, false, clHighlightText},
      {"classic with themes on", false, true, true, false, clHighlightText},
      {"themed, text named", true, true, true, true, clWindowText},
      {"themed, no text named", true, true, false, true, clHighlightText},
      {"themed drawing but themes off", true, false, true, false, clHighlightText},
  };
  TForm* Form = new TForm(nullptr, 0);
  auto* Grid = new TThemedLookupGrid(Form);
  Grid->SetParent(Form);
  for (const THighlightCase& C : Cases) {
    SetStyleServices(std::make_unique<TSelectionTextServices>(C.ThemesOn, false, C.NamesText));
    Grid->Themed = C.DrawnThemed;
    TColor Color = clWindow;
    TFont Font;
    // A colour that none of the cases expects after highlighting, so a font left untouched can be
    // told from one that was set.
    Font.SetColor(clMaroon);
    Grid->HighlightLookupGridCellColor(0, 0, true, "x", TGridDrawState(), Color, &Font);
    EXPECT_TRUE(Grid->SawSelected) << C.Name << ": asked with the selected state";
    EXPECT_EQ(Color, C.ColorKept ? clWindow : clHighlight) << C.Name;
    EXPECT_EQ(Font.Color(), C.Font) << C.Name;
    // Not selected: nothing changes.
    Color = clWindow;
    Font.SetColor(clMaroon);
    Grid->HighlightLookupGridCellColor(0, 0, false, "x", TGridDrawState(), Color, &Font);
    EXPECT_EQ(Color, clWindow) << C.Name;
    EXPECT_EQ(Font.Color(), clMaroon) << C.Name;
  }
  // A custom style gives the selected grid item's font colour.
  SetStyleServices(std::make_unique<TSelectionTextServices>(false, true, false));
  Grid->Themed = false;
  TColor Color = clWindow;
  TFont Font;
  Grid->HighlightLookupGridCellColor(0, 0, true, "x", TGridDrawState(), Color, &Font);
  EXPECT_EQ(Font.Color(), StyleServices()->GetStyleFontColor(sfGridItemSelected));
  // The style services are shared by the whole program, so the test's own are taken out before the
  // next test runs.
  SetStyleServices(nullptr);
  FreeTestForm(Form);
}

// A style whose font colour tells the selected state from the others.
class TSelectedFontStyle : public TDBGridVxStyle {
 public:
  TSelectedFontStyle() : TDBGridVxStyle(nullptr) {}
  // Red for selected and green otherwise, so the returned colour reveals which state the grid
  // passed on.
  TColor GetColumnFontColor(TColumnVx*, TGridDrawState State) override {
    return State.Contains(gdSelected) ? clRed : clGreen;
  }
};

TEST_F(LookupGridFixture, ColumnFontColoursIgnoreTheDrawStateAndDefaultColumnsKeepTheirWidth) {
  TSelectedFontStyle Style;
  Grid->SetStyle(&Style);
  TColumnVx* Col = Grid->Columns()->Columns(0);
  TGridDrawState Selected;
  Selected.Include(gdSelected);
  // Selected is passed in, yet green comes back: the grid asks the style without the selected
  // state.
  EXPECT_EQ(Grid->GetDefaultActualColumnFontColor(Col, Selected), clGreen);
  // Style lives on the stack while the grid lasts longer, so it has to be detached before the test
  // ends.
  Grid->SetStyle(nullptr);

  // Sizing a default column keeps the width in the column and leaves the
  // list field and the default column set alone.
  ASSERT_NE(Grid->Columns()->State(), csCustomized);
  auto* L = static_cast<TDBLookupGridColumnVx*>(Col);
  const Integer Display = List->FieldByName("NAME")->DisplayWidth();
  EXPECT_TRUE(L->SeenPassthrough());
  // The width changes to 137 in the column, while the field's DisplayWidth and the default state
  // of the column set stay as they were.
  L->SetWidth(137);
  EXPECT_EQ(L->Width(), 137);
  EXPECT_TRUE(L->SeenPassthrough()) << "stored only while sizing";
  EXPECT_NE(Grid->Columns()->State(), csCustomized);
  EXPECT_EQ(List->FieldByName("NAME")->DisplayWidth(), Display);
}

TEST(LookupGridScrolling, AnInMemoryListScrollsOverTheWholeTableWhateverTheCommonSetting) {
  TForm* Form = new TForm(nullptr, 0);
  Form->SetBounds(100, 100, 400, 300);
  auto* Table = new TMemTableVx(Form);
  TMTDataStructVx* S = Table->MemTableData()->DataStruct();
  auto* Id = S->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("ID");
  Id->SetNumericDataType(fdtIntegerVx);
  auto* Name = S->CreateField<TMTStringDataFieldVx>();
  Name->SetFieldName("NAME");
  Name->SetSize(20);
  Table->Open();
  // Thirty records with IDs 1 to 30, far more than the grid can show at once, so a record's place
  // in the table differs from its place in the view.
  for (Integer I = 0; I < 30; ++I) Table->AppendRecord({Variant(I + 1), Variant(String("N") + IntToStr(I))});
  auto* Src = new TDataSource(Form);
  Src->SetDataSet(Table);
  // A data set that is not an in-memory table, used to see extended scrolling go off.
  auto* Ref = new TRefDataSet(Form);
  Ref->FieldDefs()->Add("ID", ftInteger);
  Ref->FieldDefs()->Add("NAME", ftString, 20);
  Ref->Open();
  auto* RefSrc = new TDataSource(Form);
  RefSrc->SetDataSet(Ref);
  Form->Show();
  auto* Grid = new TThemedLookupGrid(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(10, 10, 200, 120);
  Grid->SetKeyField("ID");
  Grid->SetListField("NAME");
  for (bool Common : {true, false}) {
    Grid->Center()->SetUseExtendedScrollingForMemTable(Common);
    Grid->SetListSource(Src);
    EXPECT_TRUE(Grid->ExtendedScrolling()) << Common;
    // Each pass uses another key, because setting an equal key again does nothing.
    Grid->SetKeyValue(Variant(Common ? 15 : 18));
    EXPECT_EQ(Table->FieldValues("ID").AsInteger(), Common ? 15 : 18) << Common;
    // The found row stands in the middle of the view.
    EXPECT_GT(Grid->GetVisibleRowCount(), 2);
    // The current row is the found record's, not its place in the buffer.
    EXPECT_EQ(Grid->Row(), Grid->TopDataOffset() + (Common ? 14 : 17)) << Common;
    EXPECT_TRUE(Grid->CanDrawFocusRowRect()) << Common;
    // With five visible rows, for example, the found record has two above it.
    EXPECT_EQ(Grid->Row() - Grid->TopRow(), Grid->GetVisibleRowCount() / 2) << Common;
    // Leaves extended scrolling off, so the next pass has to switch it on again for the in-memory
    // table.
    Grid->SetListSource(RefSrc);
    EXPECT_FALSE(Grid->ExtendedScrolling()) << Common;
  }
  // The loop ends with the common setting at false, so it is turned back on for whatever runs
  // later.
  Grid->Center()->SetUseExtendedScrollingForMemTable(true);
  FreeTestForm(Form);
}

// A list grid without a window answers a scroll range of its own, so
// the grid engine never reads values it did not give.
TEST(LookupGridScrollData, WithoutAWindowTheRangeIsEmpty) {
  struct TProbe : TDBLookupGridVx {
    using TDBLookupGridVx::TDBLookupGridVx;
    using TDBLookupGridVx::GetDataForVertScrollBar;
  };
  // Without an owner or parent the grid has no window, which is the condition under test.
  TProbe Grid(nullptr);
  ASSERT_FALSE(Grid.HandleAllocated());
  // Non-zero starting values show that all four results are written; one left alone would still be
  // 7 or -7.
  Integer Pos = 7, Min = -7, Max = 7, Page = 7;
  Grid.GetDataForVertScrollBar(Pos, Min, Max, Page);
  EXPECT_EQ(Pos, 0);
  EXPECT_EQ(Min, 0);
  EXPECT_EQ(Max, 0);
  EXPECT_EQ(Page, 0);
}

}  // namespace
}  // namespace vx::test
