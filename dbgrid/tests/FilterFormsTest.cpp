// The ticked-value filter forms: searching the values, "(Select All)" over
// the shown ones, ticking by click, Space and drag, the grid form's menu,
// the matched part of a value, a key waiting for the search box, the one
// shared instance of each form, and the grid's in-title form closed with OK,
// Escape or a click on its own button.

#include <gtest/gtest.h>

#include "dbgrid/DBGridVxToolCtrls.h"

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/tests/FilterSearchTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

// All four state images must come from one list at one index, so hovering, pressing or disabling
// the button does not swap its glyph.
TEST_F(FilterFormsTest, TheSearchBoxClearButtonShowsTheGridsClearGlyphInEveryState) {
  TEditButtonVx* Clear = DDForm->SearchEdit()->EditButtons()->EditButton(0);
  TButtonImagesVx* I = Clear->Images();
  TCustomImageList* Glyphs = DBGridVxRes()->GetIMList10();
  // Index 10 exists only in a list of at least eleven images. The assertion stops the test here
  // rather than letting the index checks below pass against a list that is too short.
  ASSERT_GT(Glyphs->Count(), 10);
  EXPECT_EQ(Clear->Style(), ebsGlyphVx);
  for (TCustomImageList* L : {I->NormalImages(), I->HotImages(), I->PressedImages(), I->DisabledImages()})
    EXPECT_EQ(L, Glyphs);
  for (TImageIndex X : {I->NormalIndex(), I->HotIndex(), I->PressedIndex(), I->DisabledIndex()}) EXPECT_EQ(X, 10);
  EXPECT_FALSE(Clear->Enabled()) << "until the box holds text";
}

TEST_F(FilterFormsTest, SearchingHidesOtherValuesAndSelectAllActsOnTheShownOnes) {
  EXPECT_EQ(Shown().size(), 7u);
  EXPECT_EQ(Shown()[0], "(Select All)");
  // Upper-case text finds "Banana" and "Mango", so the search ignores case and matches inside a
  // value, not only at its start.
  DDForm->SearchEdit()->SetText("AN");
  EXPECT_EQ(Shown(), (std::vector<String>{"(Select All)", "Banana", "Mango"}));
  EXPECT_TRUE(DDForm->SearchEdit()->EditButtons()->EditButton(0)->Enabled());
  // Neither shown value is ticked yet, so the command ticks both: Banana is value 1 and Mango
  // value 5, and the four hidden ones stay clear.
  DDFormListboxItemVxSelectAll()->Execute(List(), 0, TPoint{-1, -1}, {});
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, false, false, true}));
  // The state is worked out over the shown values only: 1 when all of them are ticked, 0 when none
  // is and 2 for a mixture. Here both shown ones are ticked although four others are not.
  EXPECT_EQ(DDForm->SelectAllState(), 1);
  // With some ticked it unticks the shown ones only.
  DDForm->SearchEditButtonClick();
  EXPECT_EQ(Shown().size(), 7u);
  // The same two ticks now count against all six values, so clearing the search turns the state
  // from 1 to 2.
  EXPECT_EQ(DDForm->SelectAllState(), 2);
  DDForm->ListValuesCheckingState()[0] = true;
  // "a" shows Apple, Banana, Date and Mango. Date alone is unticked among them, and that mixture
  // makes the command clear the shown values instead of completing them.
  DDForm->SearchEdit()->SetText("a");
  DDFormListboxItemVxSelectAll()->Execute(List(), 0, TPoint{-1, -1}, {});
  EXPECT_EQ(Ticks(), (std::vector<bool>(6, false)));
  EXPECT_EQ(DDForm->SelectAllState(), 0);
}

// A drag does not flip each value on its own. The whole range takes the opposite of what the
// pressed value held, so Date, ticked beforehand, stays ticked.
TEST_F(FilterFormsTest, ADragFromAnUntickedValueTicksTheWholeRange) {
  DDForm->ListValuesCheckingState()[3] = true;  // Date, inside the range
  Press(3);                                      // Cherry, unticked
  DDFormListboxItemVxData()->MouseMove(List(), 5, TPoint{}, {});
  EXPECT_EQ(DDForm->PopupListboxDragHoverIndex(), 5);
  Release(5);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true, true, false}));
  // With the down index back at -1 no drag is in progress, so a later mouse move cannot extend the
  // finished range.
  EXPECT_EQ(DDForm->PopupListboxDownIndex(), -1);
  EXPECT_EQ(DDForm->SelectAllState(), 2);
  // Backwards from a ticked value unticks.
  Press(4);
  Release(2);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(FilterFormsTest, ClicksAndSpaceKeepTheOtherTicks) {
  Press(1);
  Release(1);
  Press(2);
  Release(2);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, false, false, false}));
  List()->SetItemIndex(4);
  Char Key = ' ';
  DDForm->FilterListKeyPress(List(), Key);
  // The key is passed by reference, and setting it to zero marks it as handled, so the list does
  // not also treat the space as typed input.
  EXPECT_EQ(Key, 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, true, false, false}));
  // A plain execution without the flag starts afresh.
  DDForm->SetEnterNotClearData(false);
  DDFormListboxItemVxData()->Execute(List(), 6, TPoint{-1, -1}, {});
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, false, true}));
  // Space on no line is consumed too.
  List()->SetItemIndex(-1);
  // The first call zeroed Key, so it has to be loaded again before the second one.
  Key = ' ';
  DDForm->FilterListKeyPress(List(), Key);
  EXPECT_EQ(Key, 0);
}

// The grid's in-title form over the reference data set, which filters by
// its Filter text.
class DBGridFilterFormTest : public DBGridFixture {
 protected:
  void SetUp() override {
    // The registration goes in before the base set-up and comes out after the base tear-down, so
    // it covers the whole time the fixture's grid is in use.
    RegisterDatasetFeaturesVx(TDatasetFeaturesVx::StaticClass(), TRefDataSet::StaticClass());
    DBGridFixture::SetUp();
    Grid->STFilter()->SetVisible(true);
    Grid->STFilter()->SetLocation(stflInTitleFilterVx);
    // The values the form offers: the names of the first ten records.
    Grid->SetOnFillSTFilterListValues([](TCustomDBGridVx*, TColumnVx*, TStrings* Items, bool& Processed) {
      for (Integer I = 1; I <= 10; ++I) Items->Add("Name " + IntToStr(I));
      Processed = true;
    });
    Pump();
  }
  void TearDown() override {
    DBGridFixture::TearDown();
    UnregisterDatasetFeaturesVx(TRefDataSet::StaticClass());
  }
  TColumnVx* Column(Integer I) { return Grid->VisibleColumns()->Columns(I); }
  // Opens the form the way the grid itself does and pumps the queue, so that posted work is done
  // before the caller looks at the form. The form handed back is the shared one, so a second call
  // does not give an independent form.
  TDBGridFilterDropDownForm* Open(Integer Col) {
    Grid->InTitleFilterListboxDropDown(Column(Col));
    Pump();
    return DefaultDBGridFilterDropDownForm();
  }
};

TEST_F(DBGridFilterFormTest, TheMenuHasSortButtonsOnlyWithAutoSortMarking) {
  for (bool Auto : {false, true}) {
    SCOPED_TRACE(Auto ? "with automatic sort marking" : "without");
    // The options are a copy. Changing O has no effect on the grid until it is written back with
    // SetOptionsVx.
    TDBGridVxOptions O = Grid->OptionsVx();
    if (Auto)
      O.Include(dghAutoSortMarking);
    else
      O.Exclude(dghAutoSortMarking);
    Grid->SetOptionsVx(O);
    Column(1)->Title()->SetTitleButton(true);
    TDBGridFilterDropDownForm* F = Open(1);
    ASSERT_TRUE(F->Visible());
    EXPECT_EQ(F->Column(), Column(1));
    EXPECT_EQ(F->SortButton1()->Visible(), Auto);
    EXPECT_EQ(F->SortButton2()->Visible(), Auto);
    // The button sits at the very top only when the sort buttons are hidden, so the menu leaves no
    // gap where they would have been.
    EXPECT_EQ(F->ClearFilterButton()->Top() == 0, !Auto);
    EXPECT_EQ(F->ClearFilterButton()->Caption(), "(Clear filter)");
    EXPECT_GT(F->SearchEdit()->Top(), F->LineMenuButton2()->Top());
    // The form is closed at the end of each round, so the next round lays out its menu anew under
    // the other option.
    F->SetModalResult(mrCancel);
    F->Close();
    Pump();
    EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  }
}

TEST_F(DBGridFilterFormTest, OkTurnsTheTicksIntoTheFilterAndEscapeChangesNothing) {
  Column(1)->STFilter()->SetExpressionStr("='Name 3'");
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  TDBGridFilterDropDownForm* F = Open(1);
  // The current filter's value comes up ticked.
  const Integer Name3 = F->BaseList()->IndexOf("Name 3");
  ASSERT_GE(Name3, 0);
  EXPECT_TRUE(F->ListValuesCheckingState()[static_cast<std::size_t>(Name3)]);
  // Escape: nothing changes.
  F->ListValuesCheckingState()[static_cast<std::size_t>(Name3) + 1] = true;
  Headless->KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Column(1)->STFilter()->ExpressionStr(), "='Name 3'");
  EXPECT_EQ(Applies, 0);
  // OK: one ticked value becomes an equality and is applied.
  F = Open(1);
  // The form comes up with "Name 3" ticked from the unchanged filter. Without this reset two
  // values would be ticked and the result would be no plain equality.
  std::fill(F->ListValuesCheckingState().begin(), F->ListValuesCheckingState().end(), false);
  const Integer Name7 = F->BaseList()->IndexOf("Name 7");
  F->ListValuesCheckingState()[static_cast<std::size_t>(Name7)] = true;
  F->SetModalResult(mrOk);
  F->Close();
  Pump();
  EXPECT_EQ(Column(1)->STFilter()->GetExpression().Operator1, foEqual);
  EXPECT_EQ(VarToStr(Column(1)->STFilter()->GetExpression().Operand1), "Name 7");
  // The count has run since before the first opening, so 1 means that Escape added nothing and OK
  // applied exactly once.
  EXPECT_EQ(Applies, 1);
}

TEST_F(DBGridFilterFormTest, AColumnThatLeavesWhileTheFormIsOpenIsNotReachedOnOk) {
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  TDBGridFilterDropDownForm* F = Open(1);
  // A tick is set so that OK would have something to write if the column were still there.
  F->ListValuesCheckingState()[0] = true;
  Grid->Columns()->Delete(1);
  // The form drops its column reference when the column is deleted. That is what keeps the later
  // OK from writing a filter through a dangling pointer.
  EXPECT_EQ(F->Column(), nullptr);
  F->SetModalResult(mrOk);
  F->Close();
  Pump();
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Applies, 0);
  EXPECT_TRUE(Grid->STFilter()->IsEmpty());
}

TEST_F(DBGridFilterFormTest, AMenuButtonClosesTheFormAndRunsItsCommand) {
  // The filter on the other column tells the two commands apart: the column command must leave ">
  // 5" alone, the general one must remove it.
  Column(0)->STFilter()->SetExpressionStr("> 5");
  Column(1)->STFilter()->SetExpressionStr("='Name 3'");
  Integer Applies = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applies; });
  TDBGridFilterDropDownForm* F = Open(1);
  F->MenuButtonClick(F->ClearColumnFilterButton());
  Pump();
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Column(1)->STFilter()->ExpressionStr(), "");
  EXPECT_EQ(Column(0)->STFilter()->ExpressionStr(), "> 5");
  EXPECT_EQ(Applies, 1);
  F = Open(1);
  F->MenuButtonClick(F->ClearFilterButton());
  Pump();
  EXPECT_TRUE(Grid->STFilter()->IsEmpty());
  // One application for each command: the count goes from 1 to 2.
  EXPECT_EQ(Applies, 2);
}

class FilterFormValueList : public FilterFormsTest {
 protected:
  // Pixels of the match colour on a line of the list, and the leftmost one.
  Integer MatchPixels(Integer Line, Integer& Leftmost) {
    // The line is repainted and the queue pumped first, otherwise the pixels read could still show
    // the state before the last search.
    List()->Invalidate();
    Pump();
    const TRect R = List()->VisibleItemRect(Line);
    Integer N = 0;
    Leftmost = -1;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        TPoint P(X, Y);
        ClientToScreen(List()->Handle(), &P);
        const UInt32 V = Headless->ScreenPixel(P.X, P.Y);
        // Swaps the red and blue bytes, because the screen pixel holds red in bits 16 to 23 while
        // TColor holds it in the lowest byte. Pale yellow read as 0xFFFF96 becomes 0x96FFFF, which
        // is RGB(255, 255, 150).
        const TColor C = static_cast<TColor>(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16));
        if (C != RGB(255, 255, 150)) continue;
        ++N;
        // The scan runs row by row, so a lower row may hold a pixel further left than the first
        // one found. Leftmost stays -1 when the line has no match.
        if (Leftmost < 0 || X < Leftmost) Leftmost = X;
      }
    return N;
  }
};

TEST_F(FilterFormValueList, TheMatchedPartOfAValueIsHighlightedInPaleYellow) {
  Integer Left = 0;
  EXPECT_EQ(MatchPixels(2, Left), 0) << "nothing searched, nothing marked";
  DDForm->SearchEdit()->SetText("an");
  ASSERT_EQ(Shown(), (std::vector<String>{"(Select All)", "Banana", "Mango"}));
  EXPECT_EQ(MatchPixels(0, Left), 0) << "the Select All line holds no match";
  const Integer Marked = MatchPixels(1, Left);
  EXPECT_GT(Marked, 0);
  // The mark starts after "B", right of the check box.
  EXPECT_GT(Left, DefaultCheckBoxWidth + List()->Canvas()->TextWidth("B") - 2);
}

TEST_F(FilterFormValueList, AKeyWaitingForTheSearchBoxStopsTheListBeingFilled) {
  // Posting needs an existing window, so the handle is checked before the message goes out.
  ASSERT_TRUE(DDForm->SearchEdit()->HandleAllocated());
  // The key is posted, not sent, and nothing pumps the queue before the text changes, so it is
  // still waiting when the list would be filled.
  PostMessage(DDForm->SearchEdit()->Handle(), WM_KEYDOWN, 'E', 0);
  DDForm->SearchEdit()->SetText("a");
  EXPECT_EQ(Shown(), (std::vector<String>{"(Select All)"})) << "the next key filters again";
  MSG Msg{};
  // Taking the message out proves that it was still queued, and it also empties the queue so that
  // the next search fills the list again.
  EXPECT_TRUE(PeekMessage(&Msg, DDForm->SearchEdit()->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      << "the key is only looked at, not taken";
  DDForm->SearchEdit()->SetText("e");
  EXPECT_EQ(Shown(), (std::vector<String>{"(Select All)", "Apple", "Cherry", "Date", "Elder"}));
}

TEST(SharedFilterForms, EachFormIsOneInstanceOwnedByTheApplication) {
  TFilterDropDownForm* Plain = DefaultGetFilterDropDownForm();
  TDBGridFilterDropDownForm* OfGrid = DBGridFilterDropDownFormProc();
  ASSERT_NE(Plain, nullptr);
  ASSERT_NE(OfGrid, nullptr);
  EXPECT_EQ(Plain->Owner(), Application());
  EXPECT_EQ(OfGrid->Owner(), Application());
  // The two getters must give separate objects, even though the grid's form also is a
  // TFilterDropDownForm and could stand in for the plain one.
  EXPECT_NE(static_cast<TFilterDropDownForm*>(OfGrid), Plain);
  EXPECT_EQ(DefaultGetFilterDropDownForm(), Plain);
  EXPECT_EQ(DBGridFilterDropDownFormProc(), OfGrid);
}

class InTitleFilterForm : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->STFilter()->SetVisible(true);
    Grid->STFilter()->SetLocation(stflInTitleFilterVx);
    Grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    // The form belongs to the application and outlives the test, so its pending run is ended
    // before the base fixture takes its own things down.
    if (TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc()) F->EndPendingRun();
    DBGridFixture::TearDown();
  }
  // A click in the middle of a column's title filter button.
  void ClickButton(Integer DataCol) {
    // Row 0 is the title row, and the + 1 steps over the leading column before the data: data
    // column 1 is grid column 2.
    const TRect Title = Grid->CellRect(DataCol + 1, 0);
    TRect Button;
    // The probe point lies 3 pixels in from the title's right edge, at half its height. The call
    // fills Button only for a point on the button, and a failed assertion leaves this helper
    // before any click is made.
    ASSERT_TRUE(TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(Title.Right - 3, (Title.Top + Title.Bottom) / 2),
                                                              Title, Grid->VisibleColumns()->Columns(DataCol), Button));
    const TPoint P = Grid->ClientToScreen(TPoint((Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2));
    Click(bmbLeft, P);
  }
};

TEST_F(InTitleFilterForm, AClickOnTheButtonOfTheOpenFormOnlyClosesIt) {
  ClickButton(1);
  ASSERT_TRUE(Grid->InTitleFilterListboxVisible());
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->Visible());
  // The same button again: the form goes and stays gone.
  ClickButton(1);
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  EXPECT_FALSE(F->Visible());
  MSG Msg{};
  // PM_NOREMOVE only looks at the queue. A false result means that no close message is left to
  // arrive after the form has already gone.
  EXPECT_FALSE(PeekMessage(&Msg, Grid->Handle(), TCustomDBGridVx::WM_INTITLEFILTERCLOSED,
                           TCustomDBGridVx::WM_INTITLEFILTERCLOSED, PM_NOREMOVE))
      << "the close message is taken by the time the click is over";
  // A further click opens it again, for another column too.
  ClickButton(1);
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Grid->VisibleColumns()->Columns(1));
  // Column 1's form is still open here, so this single click has to close it and open the one for
  // column 2, unlike a click on the form's own button.
  ClickButton(2);
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible()) << "another column's button opens its own form";
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Grid->VisibleColumns()->Columns(2));
}

}  // namespace
}  // namespace vx::test
