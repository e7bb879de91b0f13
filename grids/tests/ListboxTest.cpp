// The grid-based list box on the headless screen: the two index spaces, the
// filter, virtual counts, item objects under a filter, the top index, the
// keyboard and the mouse.

#include <gtest/gtest.h>

#include <vector>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestErrors.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"

namespace vx::test {
namespace {

// A list box with its drawing and key handling reachable.
class TTestListbox : public TCustomListboxVx {
 public:
  using TCustomListboxVx::TCustomListboxVx;
  using TCustomListboxVx::KeyDown;
  using TCustomListboxVx::MouseUp;
};

// Records which rows it was asked to draw and its mouse releases.
class TRecordingItem : public TCustomListboxItemVx {
 public:
  // Holds the Index values handed to DrawItem. Under a filter these are row numbers, not data
  // indexes: data item 2 shown on row 1 records 1.
  std::vector<Integer> DrawnRows;
  std::vector<Integer> Released;
  // Records first and then lets the base class paint, so a recorded item still looks like an
  // ordinary one.
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override {
    DrawnRows.push_back(Index);
    TCustomListboxItemVx::DrawItem(Sender, Index, ARect, State);
  }
  void MouseUp(TCustomListboxVx*, Integer Index, TPoint, TMouseButton, TShiftState) override {
    Released.push_back(Index);
  }
};

class ListboxTest : public GridWindowTest {
 protected:
  // The item height is set before the strings are added, so tests can work out pixels from rows:
  // row 2 covers y 40 to 59. The default height of 120 has room for six rows. The final Drain
  // paints what the additions invalidated, so a test starts with nothing pending.
  TTestListbox* MakeList(std::vector<String> Items, Integer H = 120) {
    TTestListbox* L = MakeGrid<TTestListbox>(200, H);
    L->SetItemHeight(20);
    for (const String& S : Items) L->Items()->Add(S);
    Drain();
    return L;
  }
  // The data indexes of the rows, in row order.
  static std::vector<Integer> Shown(TCustomListboxVx* L) {
    std::vector<Integer> R;
    for (Integer I = 0; I < L->VisibleCount(); ++I) R.push_back(L->VisibleIndexToDataIndex(I));
    return R;
  }
  // Asks Windows whether the window still has an unpainted region. The query leaves that region in
  // place, so it must run before Drain, which would paint and empty it.
  bool HasUpdate(TWinControl* C) {
    TRect R;
    return GetUpdateRect(C->Handle(), &R, FALSE) != 0;
  }
};

TEST_F(ListboxTest, EmptyListShowsOneBackgroundRowWithoutItem) {
  TTestListbox* L = MakeList({});
  L->SetColor(clLime);
  Drain();
  // The grid underneath keeps one row even when there are no items, so its RowCount cannot serve
  // as an item count.
  EXPECT_EQ(L->TCustomGridVx::RowCount(), 1);
  EXPECT_EQ(L->ItemIndex(), -1);
  EXPECT_EQ(L->ItemVisibleIndex(), -1);
  EXPECT_EQ(At(10, 5), clLime);
  // Down with nothing to select goes on to the grid and selects nothing new.
  Word Key = VK_DOWN;
  L->KeyDown(Key, {});
  EXPECT_EQ(L->ItemIndex(), -1);
}

TEST_F(ListboxTest, FirstDownArrowSelectsTheFirstVisibleItem) {
  TTestListbox* L = MakeList({"a", "b", "c"});
  EXPECT_EQ(L->ItemIndex(), -1);
  Word Key = VK_DOWN;
  // Row 0 is selected although the grid may already stand on it: without a selected item, Down
  // must not step on to row 1.
  L->KeyDown(Key, {});
  EXPECT_EQ(L->ItemIndex(), 0);
  EXPECT_EQ(L->Row(), 0);
}

TEST_F(ListboxTest, FilterShowsMatchingItemsByTypeAndCase) {
  struct TCase {
    const char* Filter;
    TLSAutoFilterTypeVx Type;
    bool CaseInsensitive;
    std::vector<Integer> Shown;
  };
  // The cases run on one list without clearing in between, so they also show that a new filter
  // replaces the previous one. "pp" occurs inside "Apple" but starts no item, and the empty filter
  // lets all three through.
  const TCase Cases[] = {
      {"ap", lsftBeginsWithVx, true, {0, 1}},
      {"ap", lsftBeginsWithVx, false, {1}},
      {"an", lsftContainsVx, false, {2}},
      {"AN", lsftContainsVx, true, {2}},
      {"pp", lsftBeginsWithVx, true, {}},
      {"", lsftContainsVx, false, {0, 1, 2}},
  };
  TTestListbox* L = MakeList({"Apple", "apricot", "Banana"});
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Filter);
    L->ApplyFilter(C.Filter, C.Type, C.CaseInsensitive);
    EXPECT_EQ(Shown(L), C.Shown);
    // The "pp" case shows no item, yet the grid keeps its single background row, hence the lower
    // bound of 1.
    EXPECT_EQ(L->TCustomGridVx::RowCount(), std::max<Integer>(1, static_cast<Integer>(C.Shown.size())));
  }
}

TEST_F(ListboxTest, FilterUpperCasesLettersBeyondAscii) {
  TTestListbox* L = MakeList({"Éclair", "eclair", "ÉCRIN"});
  // Folding only a to z would leave the two forms of the accented letter different and find
  // nothing. The plain "eclair" must stay out, since folding case does not strip accents.
  L->ApplyFilter("éc", lsftBeginsWithVx, true);
  EXPECT_EQ(Shown(L), (std::vector<Integer>{0, 2}));
}

TEST_F(ListboxTest, FilterKeepsTheSelectionOnlyWhileItStaysVisible) {
  TTestListbox* L = MakeList({"Apple", "apricot", "Banana"});
  L->SetItemIndex(2);
  L->ApplyFilter("ap", lsftBeginsWithVx, true);
  // Banana is hidden by "ap", so the selection is dropped, and clearing the filter afterwards does
  // not bring it back.
  EXPECT_EQ(L->ItemIndex(), -1);
  L->ClearFilter();
  EXPECT_EQ(L->ItemIndex(), -1);

  L->SetItemIndex(1);
  L->ApplyFilter("apr", lsftBeginsWithVx, true);
  // The data index of the selected item stays 1 while its row changes: "apr" hides Apple, which
  // moves apricot from row 1 to row 0.
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_EQ(L->ItemVisibleIndex(), 0);
  L->ClearFilter();
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_EQ(L->ItemVisibleIndex(), 1);
}

TEST_F(ListboxTest, FilterHitsStandOnYellow) {
  TTestListbox* L = MakeList({"Banana", "Cherry"});
  // Counts yellow pixels in the left 120 columns of a row, leaving out two lines at its top and
  // bottom. Row 1 is scanned from y 22 to 37.
  const auto YellowIn = [&](Integer Row) {
    Integer N = 0;
    for (Integer X = 0; X < 120; ++X)
      for (Integer Y = Row * 20 + 2; Y < Row * 20 + 18; ++Y)
        if (At(X, Y) == clYellow) ++N;
    return N;
  };
  EXPECT_EQ(YellowIn(0), 0);
  L->ApplyFilter("an", lsftContainsVx, false);
  Drain();
  EXPECT_EQ(L->VisibleCount(), 1);
  // The limit only has to tell a painted background behind "an" from stray pixels; the exact area
  // depends on the font.
  EXPECT_GT(YellowIn(0), 20);
  L->ClearFilter();
  Drain();
  EXPECT_EQ(YellowIn(0), 0);
  EXPECT_EQ(YellowIn(1), 0);
}

TEST_F(ListboxTest, ImagesAskTheOwnerForEachShownItem) {
  TComponent Holder(nullptr);
  auto* L = new TTestListbox(&Holder);
  L->SetBorderStyle(bsNone);
  L->SetBounds(0, 0, 200, 120);
  L->SetParentWindow(Host);
  L->SetItemHeight(20);
  TCustomImageList Images(nullptr, 16, 16);
  L->SetImageList(&Images);
  for (const char* S : {"keep a", "drop b", "keep c"}) L->Items()->Add(S);
  std::vector<std::pair<TObject*, Integer>> Asked;
  // The handler finds ImageIndex already set to the data index, so an owner that changes nothing
  // gets the image with the item's own number.
  L->SetOnGetImageIndex([&](TObject* Sender, Integer Index, Integer& ImageIndex) {
    Asked.push_back({Sender, Index});
    EXPECT_EQ(ImageIndex, Index);
  });
  L->ApplyFilter("keep", lsftBeginsWithVx, false);
  L->HandleNeeded();
  Drain();
  // Forgets what earlier painting asked, so the single repaint below accounts for the whole
  // expected list.
  Asked.clear();
  L->Invalidate();
  Drain();
  // The sender is the list's owner, not the list. The indexes are data indexes: "keep c" sits on
  // row 1 but is reported as 2.
  EXPECT_EQ(Asked, (std::vector<std::pair<TObject*, Integer>>{{&Holder, 0}, {&Holder, 2}}));
  // The list lets go of an image list that is freed.
  L->SetImageList(nullptr);
  // This list was not made by MakeGrid, so Owned does not hold it and TearDown would not delete
  // it.
  delete L;
}

TEST_F(ListboxTest, ClearFilterWithoutFilterDoesNotRepaint) {
  TTestListbox* L = MakeList({"a", "b"});
  L->SetItemIndex(1);
  Drain();
  // Without a clean start the check after ClearFilter could not tell a new repaint from an old
  // one.
  ASSERT_FALSE(HasUpdate(L));
  L->ClearFilter();
  EXPECT_FALSE(HasUpdate(L));
  EXPECT_EQ(L->ItemIndex(), 1);
}

TEST_F(ListboxTest, SetCountOnlyOnVirtualLists) {
  TTestListbox* L = MakeList({"a", "b"});
  EXPECT_EQ(ErrorOf([&] { L->SetCount(5); }), "Can't assign Count when list is not virtual");
  EXPECT_EQ(L->Count(), 2);
  L->SetVirtualItems(true);
  L->SetCount(5);
  EXPECT_EQ(L->Count(), 5);
  // Changes of the items no longer recount the rows of a virtual list.
  L->Items()->Add("c");
  EXPECT_EQ(L->TCustomGridVx::RowCount(), 2);
}

TEST_F(ListboxTest, SameItemHeightDoesNotRecountRows) {
  TTestListbox* L = MakeList({"a", "b"});
  // The odd height marks row 1. Setting the height already in force must leave the mark alone,
  // while a really new height of 18 overwrites it.
  L->SetRowHeights(1, 33);
  L->SetItemHeight(20);
  EXPECT_EQ(L->RowHeights(1), 33);
  L->SetItemHeight(18);
  EXPECT_EQ(L->RowHeights(1), 18);
}

TEST_F(ListboxTest, NoItemStateBesideTheCurrentRow) {
  TTestListbox* L = MakeList({"a", "b", "c"});
  // The grid has a current row at all times here, so "no item" is a state of its own: ItemIndex is
  // -1 while Row is 0.
  L->SetItemVisibleIndex(-1);
  EXPECT_EQ(L->ItemIndex(), -1);
  EXPECT_EQ(L->Row(), 0);
  L->SetItemVisibleIndex(2);
  EXPECT_EQ(L->ItemIndex(), 2);
  L->SetItemVisibleIndex(-1);
  EXPECT_EQ(L->ItemIndex(), -1);
  EXPECT_EQ(L->Row(), 0);
  // Rows the grid does not have are no items.
  L->SetItemVisibleIndex(7);
  EXPECT_EQ(L->ItemIndex(), -1);
}

TEST_F(ListboxTest, IndexConversionsAndHitTests) {
  TTestListbox* L = MakeList({"Apple", "apricot", "Banana"});
  L->ApplyFilter("b", lsftBeginsWithVx, true);
  EXPECT_EQ(L->VisibleIndexToDataIndex(-1), -1);
  EXPECT_EQ(L->DataIndexToVisibleIndex(-1), -1);
  // Apple is hidden by the filter, so it has no row and maps to -1. Banana, data index 2, is the
  // only shown item and maps to row 0.
  EXPECT_EQ(L->DataIndexToVisibleIndex(0), -1);
  EXPECT_EQ(L->DataIndexToVisibleIndex(2), 0);
  EXPECT_EQ(L->ItemAtPos(TPoint(5, 5), false), 2);
  // With rows of 20 pixels, y 25 would be row 1, which the filtered list does not have.
  EXPECT_EQ(L->ItemAtPos(TPoint(5, 25), false), -1);
  // Above the window the top item, below it the item at the last line.
  EXPECT_EQ(L->StrictIndexToClient(-5, -10), 2);
  EXPECT_EQ(L->StrictIndexToClient(5, 500), -1);
  L->ClearFilter();
  EXPECT_EQ(L->StrictVisibleIndexToClient(5, 500), -1);
  // At 20 pixels a row, y 45 falls in row 2. The point at y 500 above is moved to the window's
  // last line, where three rows leave only empty space.
  EXPECT_EQ(L->StrictVisibleIndexToClient(5, 45), 2);
}

TEST_F(ListboxTest, ItemObjectDrawsAtItsRowUnderAFilter) {
  TRecordingItem A, B, C;
  TTestListbox* L = MakeList({});
  L->SetUseItemObjects(true);
  L->Items()->AddObject("keep a", &A);
  L->Items()->AddObject("drop b", &B);
  L->Items()->AddObject("keep c", &C);
  L->ApplyFilter("keep", lsftBeginsWithVx, false);
  // Filling and filtering the list may already have painted, so the records are emptied before the
  // one repaint that counts.
  A.DrawnRows.clear();
  C.DrawnRows.clear();
  B.DrawnRows.clear();
  L->Invalidate();
  Drain();
  // Row 1 shows data item 2: its object draws itself and receives the row.
  EXPECT_EQ(A.DrawnRows, std::vector<Integer>{0});
  EXPECT_EQ(C.DrawnRows, std::vector<Integer>{1});
  EXPECT_TRUE(B.DrawnRows.empty());
}

TEST_F(ListboxTest, TopIndexRoundTripsUnderAFilter) {
  std::vector<String> Items;
  // Even numbers are kept, so under the filter row v shows data item 2 * v.
  for (Integer I = 0; I < 40; ++I) Items.push_back((I % 2 ? "drop " : "keep ") + std::to_string(I));
  TTestListbox* L = MakeList(Items, 100);
  L->ApplyFilter("keep", lsftBeginsWithVx, false);
  L->SetTopRow(5);
  ASSERT_EQ(L->GetTopIndex(), 10);
  // Reading and setting must use the same index space. If the setter took 10 as a row, row 10
  // would come to the top instead of row 5.
  L->SetTopIndex(L->GetTopIndex());
  EXPECT_EQ(L->TopRow(), 5);
  // A hidden item puts the next shown one on top.
  L->SetTopIndex(13);
  // Item 13 is a "drop" item; the next shown one is 14, which stands on row 14 / 2 = 7.
  EXPECT_EQ(L->TopRow(), 7);
  EXPECT_EQ(L->GetTopIndex(), 14);
}

TEST_F(ListboxTest, ReleaseBelowTheRowsActsOnTheItemAtTheLastLine) {
  TRecordingItem Items[10];
  TTestListbox* L = MakeList({}, 100);
  L->SetUseItemObjects(true);
  for (Integer I = 0; I < 10; ++I) L->Items()->AddObject("item " + std::to_string(I), &Items[I]);
  Drain();
  L->MouseUp(mbLeft, {}, 10, 400);
  // Five rows of 20 fill the 100 pixels: the last line is row 4.
  EXPECT_EQ(Items[4].Released, std::vector<Integer>{4});
}

TEST_F(ListboxTest, ClickSelectsTheRowUnderThePointer) {
  TTestListbox* L = MakeList({"a", "b", "c"});
  ::vx::SetFocus(L->Handle());
  // The list lies at the host's origin, so y 45 in the host is y 45 in the list, inside row 2 (40
  // to 59).
  Headless->Click(bmbLeft, TPoint(HostX + 10, HostY + 45));
  Drain();
  EXPECT_EQ(L->ItemIndex(), 2);
}

}  // namespace
}  // namespace vx::test
