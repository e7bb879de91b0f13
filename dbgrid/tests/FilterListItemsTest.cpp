// The line items of a column's filter list in a popup list on the headless
// screen: clicks and drags over the values tick them and keep the list
// open, the commands change and apply the column filters, the sort
// commands sort, the lines draw their check boxes (mirrored for right to
// left) and the separator, and the shared items' start and end.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/tests/FilterDialogTestSupport.h"
#include "dbgrid/tests/FilterListTestSupport.h"
#include "platform/vcl/Themes.h"

namespace vx::test {
namespace {

using FilterListItemsTest = FilterListFixture;

TEST_F(FilterListItemsTest, AReleaseKeepsTheListOpenOnlyOnTheValuesAndTheSeparator) {
  struct TCase {
    const char* What;
    Integer Line;
    bool StaysOpen;
  };
  const TCase Cases[] = {
      {"value", ValueLine(0), true},  {"separator", 2, true},     {"sort command", 0, false},
      {"clear filter", 3, false},     {"another value", ValueLine(4), true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // Some cases close the list, so it is shown again at the start of every round.
    List->Show();
    Pump();
    ClickLine(C.Line);
    EXPECT_EQ(List->IsMouseUpCloseListbox(), !C.StaysOpen);
    // IsWindowVisible returns an integer BOOL. Comparing it with FALSE makes a real bool that can
    // be compared with StaysOpen.
    EXPECT_EQ(IsWindowVisible(List->Handle()) != FALSE, C.StaysOpen);
    // The pressed line is forgotten after every release, whether or not the list stays open.
    EXPECT_EQ(Filter()->PopupListboxDownIndex(), -1);
  }
}

TEST_F(FilterListItemsTest, TwoClicksTickTwoValuesWhileAnExecutionWithoutEnterNotClearDataKeepsOne) {
  ClickLine(ValueLine(0));
  // The click itself leaves this flag on, and that is why the next click adds 'B' to 'A' instead
  // of replacing it.
  EXPECT_TRUE(Filter()->EnterNotClearData());
  EXPECT_EQ(Filter()->ExpressionStr(), "='A'");
  ClickLine(ValueLine(1));
  EXPECT_EQ(ValueTicks(), (std::vector<bool>{true, true, false, false, false, false}));
  // The expression follows the ticks after each click: one value gives an equality, two give an
  // "in" list.
  EXPECT_EQ(Filter()->ExpressionStr(), "in ('A','B')");
  EXPECT_EQ(List->ItemIndex(), ValueLine(1));
  // A second click on a ticked value takes it out again.
  ClickLine(ValueLine(0));
  EXPECT_EQ(ValueTicks(), (std::vector<bool>{false, true, false, false, false, false}));

  // What the grid does after an accepted closing and on Enter.
  Filter()->SetEnterNotClearData(false);
  // The point (-1, -1) stands for no mouse position, as with an execution from the keyboard. With
  // the flag off, the tick on 'B' goes and 'C' is the only one left.
  PopupListboxItemVxData()->Execute(List, ValueLine(2), TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(ValueTicks(), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(Filter()->ExpressionStr(), "='C'");
  EXPECT_FALSE(Filter()->InFilterListBox());
}

// From and To are value numbers, not list lines, and both ends belong to the range. The direction
// of the drag must not matter.
TEST_F(FilterListItemsTest, ADragGivesTheRangeTheOppositeOfThePressedValue) {
  struct TCase {
    const char* What;
    Integer From, To;
    std::vector<Integer> TickedBefore;
    std::vector<bool> After;
  };
  // In the third case value 1 is ticked when pressed, so 1 to 4 are cleared and only 5 keeps its
  // tick. In the fourth value 0 is clear, so 0 to 2 are all ticked, including value 1, which
  // already was.
  const TCase Cases[] = {
      {"down over clear values", 1, 4, {}, {false, true, true, true, true, false}},
      {"up gives the same range", 4, 1, {}, {false, true, true, true, true, false}},
      {"from a ticked value clears", 1, 4, {1, 3, 5}, {false, false, false, false, false, true}},
      {"from a clear value over ticked ones", 0, 2, {1}, {true, true, true, false, false, false}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // Clears the ticks left by the round before. The vector is sized by the list's item count, so
    // that every line index used afterwards is valid.
    Filter()->ListValuesCheckingState().assign(static_cast<std::size_t>(List->Items()->Count()), false);
    Tick(C.TickedBefore);
    Drag(C.From, C.To);
    EXPECT_EQ(ValueTicks(), C.After);
    EXPECT_TRUE(IsWindowVisible(List->Handle()));
    EXPECT_EQ(Filter()->PopupListboxDownIndex(), -1);
    // The flag is on only while the list itself writes the filter. Left on, it would outlast the
    // drag.
    EXPECT_FALSE(Filter()->InFilterListBox());
  }
}

TEST_F(FilterListItemsTest, ADragUnderATextFilterLeavesTheHiddenValuesAlone) {
  Fill({"Ann", "Bob", "Anna", "Carl", "Andy"});
  Open(TPoint(200, 150));
  // Only values that begin with "An" stay in view, so rows and values no longer share their
  // numbers: row 1 is Anna, value 2, and row 2 is Andy, value 4.
  List->ApplyFilter("An", lsftBeginsWithVx, false);
  Pump();
  // Rows now show Ann, Anna, Andy; a drag over all three leaves Bob and Carl.
  ASSERT_EQ(List->VisibleCount(), 3);
  // The points are taken by visible row. The drag covers values 0, 2 and 4, and a range worked out
  // from first to last value number would wrongly take in 1 and 3.
  Headless->MouseDown(bmbLeft, RowPoint(0));
  Headless->MouseMove(RowPoint(1));
  Headless->MouseMove(RowPoint(2));
  Headless->MouseUp(bmbLeft, RowPoint(2));
  Pump();
  EXPECT_EQ(ValueTicks(), (std::vector<bool>{true, false, true, false, true}));
}

// The tick and the expression must change together or not at all. If the expression is refused,
// the tick that led to it has to be taken back.
TEST_F(FilterListItemsTest, ATickTheFilterRefusesLeavesTheTicksAndTheFilterAsTheyWere) {
  TFilterListRig Numbers;
  // A second list is built on the same grid, for the ID column, because a numeric column is one
  // that can refuse a value.
  Numbers.Build(FilterGrid, "ID");
  Numbers.Fill({"1", "x"});
  Numbers.Open(TPoint(200, 150));
  Pump();
  // With the flag on, the second tick is added to the first. The refused attempt is then "1"
  // together with "x", and the state to return to is not empty.
  Numbers.Filter()->SetEnterNotClearData(true);
  PopupListboxItemVxData()->Execute(Numbers.List, Numbers.ValueLine(0), TPoint(-1, -1), TShiftState{});
  ASSERT_EQ(Numbers.ValueTicks(), (std::vector<bool>{true, false}));
  const String Before = Numbers.Filter()->ExpressionStr();
  // "x" is no number: the filter cannot take it.
  EXPECT_THROW(
      PopupListboxItemVxData()->Execute(Numbers.List, Numbers.ValueLine(1), TPoint(-1, -1), TShiftState{}),
      Exception);
  EXPECT_EQ(Numbers.ValueTicks(), (std::vector<bool>{true, false}));
  EXPECT_EQ(Numbers.Filter()->ExpressionStr(), Before);
  // The flag has to be reset on the way out through the exception as well, not only after a
  // successful change.
  EXPECT_FALSE(Numbers.Filter()->InFilterListBox());
}

TEST_F(FilterListItemsTest, AnEmptyValueShowsAsEmpty) {
  // The text shown differs from the stored value here, so code that needs the value must not read
  // it from the display text.
  EXPECT_EQ(List->GetDisplayText(ValueLine(3)), "(Empty)");
  EXPECT_EQ(List->GetDisplayText(ValueLine(0)), "A");
}

// The column is found in three ways: through the grid for its own list, through the drop-down form
// that owns the list, and through the form that owns the list's own popup form. A list owned by
// anything else has no column.
TEST_F(FilterListItemsTest, TheItemsFindTheirColumnThroughTheListsOwner) {
  auto* DropDown = new TDBGridFilterDropDownForm(Form);
  DropDown->SetColumn(Column);
  auto* ListForm = new TPopupListboxFormVx(DropDown);
  auto* Direct = new TPopupListboxVx(DropDown);
  auto* Loose = new TPopupListboxVx(Form);
  TDBGridFilterPopupListboxItemVx* Item = PopupListboxItemVxData();
  EXPECT_EQ(Item->GetColumn(List), Column);
  EXPECT_EQ(Item->GetColumn(ListForm->ListGrid()), Column);
  EXPECT_EQ(Item->GetColumn(Direct), Column);
  EXPECT_EQ(Item->GetColumn(Loose), nullptr);
  // Only the grid keeps a group level for its list, so a list inside the drop-down form reports
  // none.
  EXPECT_EQ(Item->GetGroupLevel(ListForm->ListGrid()), nullptr);
  // A column that leaves the grid is not reached any more.
  FilterGrid->SetInTitleFilterListbox(FilterGrid->Columns()->Columns(0), nullptr);
  DropDown->SetColumn(FilterGrid->Columns()->Columns(0));
  // Both the grid and the drop-down form refer to this column. Each must drop its reference when
  // the column is deleted, or GetColumn would return a dangling pointer.
  FilterGrid->Columns()->Delete(0);
  EXPECT_EQ(FilterGrid->InTitleFilterListboxColumn(), nullptr);
  EXPECT_EQ(DropDown->Column(), nullptr);
  EXPECT_EQ(Item->GetColumn(List), nullptr);
  // Nor is a grid that went.
  DropDown->SetColumn(Column);
  delete FilterGrid;
  // The fixture's pointer would dangle after the delete, so it is cleared at once.
  FilterGrid = nullptr;
  EXPECT_EQ(DropDown->Column(), nullptr);
  // The popup form and the direct list are owned by DropDown and go with it. Loose belongs to Form
  // and is deleted separately.
  delete DropDown;
  delete Loose;
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(FilterListItemsTest, TheCommandsSetTheTextAndApplyOnlyWhereTheyMust) {
  struct TCase {
    const char* What;
    TPopupListboxItemVxSpec* Item;
    bool InstantApply, CloseUpApplies;
    Integer Applies;
    const char* Text;
  };
  // Clearing the filter applies even with both settings off. "All" applies when either setting is
  // on, and the apply command under instant apply counts twice, once for the instant application
  // and once for its own.
  const TCase Cases[] = {
      {"clear filter without instant apply", PopupListboxItemVxClearFilter(), false, false, 1, ""},
      {"all without instant apply", PopupListboxItemVxAll(), false, false, 0, ""},
      {"all with instant apply", PopupListboxItemVxAll(), true, false, 1, ""},
      {"all when closing up applies", PopupListboxItemVxAll(), false, true, 1, ""},
      {"empties", PopupListboxItemVxEmpties(), false, false, 0, "=Null"},
      {"empties with instant apply", PopupListboxItemVxEmpties(), true, false, 1, "=Null"},
      {"not empties", PopupListboxItemVxNotEmties(), false, false, 0, "<>Null"},
      {"apply", PopupListboxItemVxApplyFilter(), false, false, 1, "='A'"},
      {"apply with instant apply applies again", PopupListboxItemVxApplyFilter(), true, false, 2, "='A'"},
  };
  TDBGridVxCenter* Center = FilterGrid->Center();
  ASSERT_NE(Center, nullptr);
  // A filter on another column shows how far each command reaches.
  TSTColumnFilterVx* Other = FilterGrid->Columns()->Columns(0)->STFilter();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Filter()->SetExpressionStr("='A'");
    Other->SetExpressionStr("=5");
    FilterGrid->STFilter()->SetInstantApply(C.InstantApply);
    Center->SetFilterEditCloseUpApplyFilter(C.CloseUpApplies);
    // The counter is reset after the expressions and settings are in place, so that only what the
    // command itself does is counted.
    FilterGrid->Applies = 0;
    C.Item->Execute(List, 3, TPoint(-1, -1), TShiftState{});
    // The setting is switched off again before the checks, so even the last round does not leave
    // it on.
    Center->SetFilterEditCloseUpApplyFilter(false);
    EXPECT_EQ(FilterGrid->Applies, C.Applies);
    EXPECT_EQ(Filter()->ExpressionStr(), C.Text);
    // Only "(Clear filter)" reaches the other columns.
    EXPECT_EQ(Other->ExpressionStr(), C.Item == PopupListboxItemVxClearFilter() ? "" : "=5");
  }
}

TEST_F(FilterListItemsTest, TheCustomDialogAppliesOnlyWhenAcceptedUnderInstantApply) {
  struct TCase {
    const char* What;
    bool Installed, Accept, InstantApply;
    Integer Applies;
    const char* Text;
  };
  // Two conditions have to meet for an application: the dialog was accepted and instant apply is
  // on. An accepted dialog without instant apply still changes the expression to ='B' but leaves
  // the count at 0.
  const TCase Cases[] = {
      {"no dialog yet: cancelled", false, false, true, 0, "='A'"},
      {"cancelled", true, false, true, 0, "='A'"},
      {"accepted with instant apply", true, true, true, 1, "='B'"},
      {"accepted without instant apply", true, true, false, 0, "='B'"},
  };
  // The routines below refer to this test's locals: the hook is given back.
  TFilterDialogHookKeeper Keeper;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Filter()->SetExpressionStr("='A'");
    FilterGrid->STFilter()->SetInstantApply(C.InstantApply);
    TColumnVx* Asked = nullptr;
    // The hook is emptied in every round, so the first case runs without a dialog, which must
    // behave like a cancelled one.
    StartDBGridVxColumnFilterDialogProc = nullptr;
    if (C.Installed)
      StartDBGridVxColumnFilterDialogProc = [&](TColumnVx* Col) {
        // Records the column the dialog was asked for. It stays null if the routine is never
        // called.
        Asked = Col;
        if (C.Accept) Col->STFilter()->SetExpressionStr("='B'");
        return C.Accept;
      };
    FilterGrid->Applies = 0;
    PopupListboxItemVxDialog()->Execute(List, 4, TPoint(-1, -1), TShiftState{});
    EXPECT_EQ(Asked, C.Installed ? Column : nullptr);
    EXPECT_EQ(FilterGrid->Applies, C.Applies);
    EXPECT_EQ(Filter()->ExpressionStr(), C.Text);
  }
}

TEST_F(FilterListItemsTest, TheSortCommandsMarkTheColumnAndSort) {
  // The option is added to those already set. The sort commands are tested with automatic marking
  // on.
  FilterGrid->SetOptionsVx(FilterGrid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  Integer Sorts = 0;
  FilterGrid->SetOnSortMarkingChanged([&](TObject*) { ++Sorts; });
  PopupListboxItemVxSortAsc()->Execute(List, 0, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Column->Title()->SortMarker(), smUpVx);
  EXPECT_EQ(Sorts, 1);
  PopupListboxItemVxSortDes()->Execute(List, 1, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Column->Title()->SortMarker(), smDownVx);
  EXPECT_EQ(Sorts, 2);
  // A list that belongs to no column does nothing.
  FilterGrid->SetInTitleFilterListbox(nullptr, nullptr);
  // The marker points down from the command before. An ascending sort that still reached the
  // column would turn it up, so an unchanged marker shows that nothing ran.
  PopupListboxItemVxSortAsc()->Execute(List, 0, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Column->Title()->SortMarker(), smDownVx);
  EXPECT_EQ(Sorts, 2);
}

TEST_F(FilterListItemsTest, TheSortCommandsOfAGroupPanelTitleSortItsLevel) {
  TGridDataGroupLevelVx* Level = FilterGrid->DataGrouping()->GroupLevels()->Add();
  Level->SetColumn(Column);
  FilterGrid->SetOptionsVx(FilterGrid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  Integer Sorts = 0;
  FilterGrid->SetOnSortMarkingChanged([&](TObject*) { ++Sorts; });
  // The list is tied to the column and to the level at once. While a level is set, the sort
  // commands act on it and not on the column.
  FilterGrid->SetInTitleFilterListbox(Column, Level);
  ASSERT_EQ(PopupListboxItemVxSortAsc()->GetGroupLevel(List), Level);
  PopupListboxItemVxSortDes()->Execute(List, 1, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Level->SortOrder(), soDescVx);
  PopupListboxItemVxSortAsc()->Execute(List, 0, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Level->SortOrder(), soAscVx);
  // The column's own marker stays: the group rows sort, not the records.
  EXPECT_EQ(Column->Title()->SortMarker(), smNoneVx);
  // A level that went is not reached: the command sorts the column again.
  FilterGrid->DataGrouping()->GroupLevels()->Delete(Level->Index());
  // The grid drops its reference to the deleted level but the list keeps its column, so the next
  // command falls back to sorting that.
  EXPECT_EQ(FilterGrid->InTitleFilterListboxGroupLevel(), nullptr);
  // The level commands above may have raised the count too, so the check compares with the value
  // at this point instead of a fixed number.
  const Integer Before = Sorts;
  PopupListboxItemVxSortAsc()->Execute(List, 0, TPoint(-1, -1), TShiftState{});
  EXPECT_EQ(Column->Title()->SortMarker(), smUpVx);
  EXPECT_EQ(Sorts, Before + 1);
}

// ---------------------------------------------------------------------------
// Drawing

class FilterListDrawingTest : public FilterListItemsTest {
 protected:
  // Reads one pixel of the list. The point is turned into screen coordinates, pending painting is
  // done by the pump, and the red and blue bytes are swapped to match TColor: 0x112233 becomes
  // 0x332211.
  TColor At(const TPoint& Client) {
    TPoint P = Client;
    ClientToScreen(List->Handle(), &P);
    Pump();
    const UInt32 V = Headless->ScreenPixel(P.X, P.Y);
    return static_cast<TColor>(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16));
  }
  // Pixels of a line's strip [Left, Right) unlike the list's colour.
  Integer MarkedPixels(Integer Line, Integer Left, Integer Right) {
    // The list's colour may be a system colour constant, so it is resolved through the style and
    // then to plain RGB before it is compared with pixels.
    const TColor Back = ColorToRGB(StyleServices()->GetSystemColor(List->Color()));
    Integer N = 0;
    // The first and last pixel rows of the line are left out, so that nothing at the border to a
    // neighbouring line is counted. The position is Line * RowPx, which holds only while the list
    // is not scrolled.
    for (Integer Y = Line * RowPx + 1; Y < (Line + 1) * RowPx - 1; ++Y)
      for (Integer X = Left; X < Right; ++X)
        if (At(TPoint(X, Y)) != Back) ++N;
    return N;
  }
  // The width of the check box and two pixels more. The drawing tests use it as the border between
  // the box area and the text.
  Integer BoxStrip() const { return DefaultCheckBoxWidth + 2; }
};

TEST_F(FilterListDrawingTest, ATickedValueDrawsItsBoxAtTheStartOfTheLineMirroredForRightToLeft) {
  Tick({0});
  struct TCase {
    TBiDiMode Mode;
    bool BoxOnTheLeft;
  };
  for (const TCase& C : {TCase{bdLeftToRight, true}, TCase{bdRightToLeft, false}}) {
    SCOPED_TRACE(C.BoxOnTheLeft ? "left to right" : "right to left");
    List->SetBiDiMode(C.Mode);
    List->Invalidate();
    Pump();
    const Integer W = List->ClientWidth();
    // For right to left the strip is measured from the right edge, so the same width is examined
    // at the mirrored place and Far is the opposite end.
    const Integer Start = C.BoxOnTheLeft ? 0 : W - BoxStrip();
    const Integer Far = C.BoxOnTheLeft ? W - BoxStrip() : 0;
    const Integer Ticked = MarkedPixels(ValueLine(0), Start, Start + BoxStrip());
    const Integer Clear = MarkedPixels(ValueLine(1), Start, Start + BoxStrip());
    EXPECT_GT(Clear, 0);  // the box's frame
    // Both lines draw the frame, so the extra pixels on the ticked one come from the tick itself.
    EXPECT_GT(Ticked, Clear);
    // The far end of a short value's line holds neither box nor text.
    EXPECT_EQ(MarkedPixels(ValueLine(1), Far, Far + BoxStrip()), 0);
  }
}

TEST_F(FilterListDrawingTest, TheSortCommandsDrawTheirMarkersInTheBoxArea) {
  // Collects the colours of the whole box area, row by row, so that two lines can be compared
  // pixel for pixel.
  const auto Pixels = [&](Integer Line) {
    std::vector<TColor> R;
    for (Integer Y = Line * RowPx; Y < (Line + 1) * RowPx; ++Y)
      for (Integer X = 0; X < BoxStrip(); ++X) R.push_back(At(TPoint(X, Y)));
    return R;
  };
  EXPECT_GT(MarkedPixels(0, 0, BoxStrip()), 0);
  EXPECT_GT(MarkedPixels(1, 0, BoxStrip()), 0);
  // Equal pixel counts would not tell an up marker from a down one, so the full pictures are
  // compared.
  EXPECT_NE(Pixels(0), Pixels(1));  // up and down
}

TEST_F(FilterListDrawingTest, CommandTextsStartAfterTheBoxArea) {
  // These are command lines without a box or marker. Their box area must stay empty, and the text
  // must begin within the next 40 pixels, in line with the texts that do have a box.
  for (Integer Line : {3, 4, 5}) {
    SCOPED_TRACE(Line);
    EXPECT_EQ(MarkedPixels(Line, 0, BoxStrip()), 0);
    EXPECT_GT(MarkedPixels(Line, BoxStrip(), BoxStrip() + 40), 0);
  }
}

TEST_F(FilterListDrawingTest, TheLinesOfADragShowHighlightedUntilTheRelease) {
  // The last argument keeps the mouse button down, so the range is still in progress while the
  // pixels are read.
  Drag(1, 3, false);
  const TColor Highlight = ColorToRGB(StyleServices()->GetSystemColor(clHighlight));
  // Four pixels from the right edge a short value has no text, so the pixel there shows the line's
  // background.
  const Integer TextX = List->ClientWidth() - 4;
  for (Integer V = 0; V < 6; ++V) {
    SCOPED_TRACE(V);
    const bool InRange = V >= 1 && V <= 3;
    EXPECT_EQ(At(TPoint(TextX, ValueLine(V) * RowPx + RowPx / 2)) == Highlight, InRange);
  }
  Headless->MouseUp(bmbLeft, LinePoint(ValueLine(3)));
  Pump();
  // The values are ticked now, but the highlight belonged to the drag and must go with the
  // release.
  EXPECT_NE(At(TPoint(TextX, ValueLine(1) * RowPx + RowPx / 2)), Highlight);
}

TEST_F(FilterListDrawingTest, TheSeparatorIsAShadowLineAcrossTheMiddle) {
  const TColor Shadow = ColorToRGB(StyleServices()->GetSystemColor(clBtnShadow));
  const Integer Mid = 2 * RowPx + RowPx / 2;
  // One pixel in from each end and the centre: the line has to run across the full width.
  for (Integer X : {1, List->ClientWidth() / 2, List->ClientWidth() - 2}) {
    SCOPED_TRACE(X);
    EXPECT_EQ(At(TPoint(X, Mid)), Shadow);
    // Three pixels higher the colour must differ, which shows a thin line and not a filled row.
    EXPECT_NE(At(TPoint(X, Mid - 3)), Shadow);
  }
}

// ---------------------------------------------------------------------------
// The shared items

TEST(FilterListSharedItemsTest, TheUnitsStartUpMakesThemAndItsShutDownFreesThem) {
  // Start-ups may be nested, so the loop below shuts down until none is left. This first call
  // makes sure that there is at least one to undo.
  DBGridVxInitialization();
  while (DBGridVxStarted()) DBGridVxFinalization();
  EXPECT_EQ(PopupListboxItemVxData(), nullptr);
  DBGridVxInitialization();
  EXPECT_NE(PopupListboxItemVxData(), nullptr);
  EXPECT_NE(PopupListboxItemVxClearFilter(), nullptr);
  // A single shut-down matches the single start-up before it, so the items must be gone again.
  DBGridVxFinalization();
  EXPECT_EQ(PopupListboxItemVxData(), nullptr);
  // Starts the unit once more, because the tests that run later in the same program need the
  // shared items.
  DBGridVxInitialization();
}

TEST(FilterListSharedItemsTest, MadeOnceAndFreedOnceWhateverTheCalls) {
  // Brings the test to a known state with no items, whatever ran before it.
  FreeDBGridFilterListItemsVx();
  EXPECT_EQ(PopupListboxItemVxData(), nullptr);
  FreeDBGridFilterListItemsVx();  // never made: nothing happens
  CreateDBGridFilterListItemsVx();
  TPopupListboxItemVxData* Data = PopupListboxItemVxData();
  ASSERT_NE(Data, nullptr);
  // A second creation must keep the existing objects. New ones would leave pointers such as Data
  // referring to items that are no longer the shared ones.
  CreateDBGridFilterListItemsVx();
  EXPECT_EQ(PopupListboxItemVxData(), Data);
  EXPECT_EQ(PopupListboxItemVxSortAsc()->SortState(), smUpVx);
  EXPECT_EQ(PopupListboxItemVxSortDes()->SortState(), smDownVx);
  // Each getter is paired with the type its item must report, so two items swapped during creation
  // would be noticed.
  const std::pair<TPopupListboxItemVxSpec*, TPopupListboxItemVxSpecType> Specs[] = {
      {PopupListboxItemVxClearFilter(), ptFilterSpecItemClearFilter},
      {PopupListboxItemVxAll(), ptFilterSpecItemAll},
      {PopupListboxItemVxEmpties(), ptFilterSpecItemEmpties},
      {PopupListboxItemVxNotEmties(), ptFilterSpecItemNotEmties},
      {PopupListboxItemVxDialog(), ptFilterSpecItemDialog},
      {PopupListboxItemVxApplyFilter(), ptFilterApply},
  };
  for (const auto& [Item, Type] : Specs) {
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Type(), Type);
  }
  // The separator has no entry in the table, so only its existence is checked. The items are left
  // in place when the test ends.
  EXPECT_NE(PopupListboxItemVxLine(), nullptr);
}

}  // namespace
}  // namespace vx::test
