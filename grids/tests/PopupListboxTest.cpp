// The popup list boxes: row snapping, the size-grip corner, whether a
// release closes the list, following the pointer, extra items, the wheel,
// and the form around the inner list.

#include <gtest/gtest.h>

#include <vector>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/WindowManager.h"

namespace vx::test {
namespace {

// An item whose CloseOnExecute refuses, so that a release over it is expected to leave the list
// open.
class TStayOpenItem : public TPopupListboxItemVx {
 public:
  bool CloseOnExecute(TCustomListboxVx*, Integer) override { return false; }
};

class PopupListboxTest : public GridWindowTest {
 protected:
  // Popups are created with a null owner, so nothing but this list frees them. They are deleted
  // before the base tear-down runs, and the list is cleared so that no dangling pointers stay in
  // it.
  void TearDown() override {
    for (TComponent* C : Popups) delete C;
    Popups.clear();
    GridWindowTest::TearDown();
  }
  // A top-level popup list at (300, 200) of the screen with rows of 16.
  TPopupListboxVx* MakePopup(Integer Items, Integer Rows = 5) {
    auto* L = new TPopupListboxVx(nullptr);
    Popups.push_back(L);
    L->SetItemHeight(16);
    for (Integer I = 0; I < Items; ++I) L->Items()->Add("item " + std::to_string(I));
    // The border is added on top of whole rows, so snapping has nothing to cut off: with 5 rows
    // the height is the border plus 80.
    L->SetBounds(300, 200, 120, L->GetBorderSize() + 16 * Rows);
    L->Show();
    Drain();
    return L;
  }
  // Turns a point in the control's client area into the screen point that the simulated mouse
  // wants. ClientToScreen rewrites P in place.
  TPoint ClientToScreenPt(TWinControl* C, Integer X, Integer Y) {
    TPoint P(X, Y);
    ClientToScreen(C->Handle(), &P);
    return P;
  }
  std::vector<TComponent*> Popups;
};

TEST_F(PopupListboxTest, IsTopLevelToolWindowThatNeverTakesFocus) {
  TPopupListboxVx* L = MakePopup(3);
  // The styles are read back from the live window, so this checks what the window was really
  // created with.
  const LONG_PTR Ex = GetWindowLongPtr(L->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(Ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(Ex & WS_EX_TOPMOST);
  EXPECT_FALSE(Ex & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(GetWindowLongPtr(L->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(L->CanFocus());
  // The list reports itself focused although it can't take the focus.
  EXPECT_TRUE(L->Focused());
  EXPECT_EQ(L->BorderWidth(), 2);
  EXPECT_TRUE(IsWindowVisible(L->Handle()));
}

TEST_F(PopupListboxTest, HideHidesTheWindowAndShowBringsItBack) {
  TPopupListboxVx* L = MakePopup(3);
  L->Hide();
  Drain();
  EXPECT_FALSE(IsWindowVisible(L->Handle()));
  EXPECT_FALSE(L->Visible());
  L->Show();
  Drain();
  EXPECT_TRUE(IsWindowVisible(L->Handle()));
  EXPECT_TRUE(L->Visible());
}

TEST_F(PopupListboxTest, BoundsSnapToWholeRows) {
  TPopupListboxVx* L = MakePopup(10);
  const Integer B = L->GetBorderSize();
  struct TCase {
    Integer AskedHeight, Rows;
  };
  // Spare pixels are dropped and the result is never below one row. Past the border, 3 * 16 + 15 =
  // 63 still gives 3 rows, 5 gives 0 and is raised to 1, and an asked height of 0, less than the
  // border itself, also ends at 1.
  const TCase Cases[] = {{B + 16 * 3, 3}, {B + 16 * 3 + 15, 3}, {B + 5, 1}, {0, 1}, {B + 16 * 7 + 1, 7}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.AskedHeight);
    L->SetBounds(300, 200, 120, C.AskedHeight);
    EXPECT_EQ(L->RowCount(), C.Rows);
    EXPECT_EQ(L->Height(), B + 16 * C.Rows);
  }
  // The one-row minimum holds for a row count set directly as well, and the height follows it.
  L->SetRowCount(0);
  EXPECT_EQ(L->RowCount(), 1);
  EXPECT_EQ(L->Height(), B + 16);
  L->SetRowCount(4);
  EXPECT_EQ(L->RowCount(), 4);
}

TEST_F(PopupListboxTest, ZeroItemHeightSnapsToTheTextHeight) {
  TPopupListboxVx* L = MakePopup(3);
  L->SetItemHeight(0);
  const Integer H = L->GetTextHeight();
  // The row arithmetic below means nothing with a text height of zero, so the test stops here in
  // that case.
  ASSERT_GT(H, 0);
  // Two and a half text rows are asked for. With a text height of 13 that is 26 + 6 = 32, which
  // holds two rows, so the half row goes.
  L->SetBounds(300, 200, 120, L->GetBorderSize() + 2 * H + H / 2);
  EXPECT_EQ(L->RowCount(), 2);
  EXPECT_EQ(L->Height(), L->GetBorderSize() + 2 * H);
}

TEST_F(PopupListboxTest, GripCornerFollowsTheSideTheListOpensOn) {
  struct TCase {
    TSizeGripPosition Before;
    TSizeGripChangePosition Request;
    TSizeGripPosition After;
  };
  // A request moves the corner along one axis and keeps the other: to the left turns top right
  // into top left, never into bottom left. A corner already on the requested side stays, as with
  // top right and a request to the top.
  const TCase Cases[] = {
      {sgpTopRight, sgcpToLeft, sgpTopLeft},         {sgpBottomRight, sgcpToLeft, sgpBottomLeft},
      {sgpTopLeft, sgcpToRight, sgpTopRight},        {sgpBottomLeft, sgcpToRight, sgpBottomRight},
      {sgpBottomRight, sgcpToTop, sgpTopRight},      {sgpBottomLeft, sgcpToTop, sgpTopLeft},
      {sgpTopRight, sgcpToBottom, sgpBottomRight},   {sgpTopLeft, sgcpToBottom, sgpBottomLeft},
      {sgpTopRight, sgcpToTop, sgpTopRight},         {sgpTopLeft, sgcpToRight, sgpTopRight},
      {sgpBottomLeft, sgcpToBottom, sgpBottomLeft},  {sgpBottomRight, sgcpToRight, sgpBottomRight},
  };
  TPopupListboxVx* L = MakePopup(3);
  auto* F = new TPopupListboxFormVx(nullptr);
  Popups.push_back(F);
  // The form is not shown in this test, so its window is created explicitly before messages go to
  // the inner list.
  F->HandleNeeded();
  // The inner list of the form has to answer the message just as the stand-alone list does, so
  // both run through the same table.
  for (TCustomGridVx* G : std::vector<TCustomGridVx*>{L, F->ListGrid()})
    for (const TCase& C : Cases) {
      G->SetSizeGripPostion(C.Before);
      // SendMessage returns only after the window has handled the message, so the new corner can
      // be read at once without a Drain.
      SendMessage(G->Handle(), CMSetSizeGripChangePosition, C.Request, 0);
      EXPECT_EQ(G->SizeGripPostion(), C.After) << C.Before << " " << C.Request;
    }
  // A request the grip does not know leaves it alone.
  L->SetSizeGripPostion(sgpBottomRight);
  SendMessage(L->Handle(), CMSetSizeGripChangePosition, 9, 0);
  EXPECT_EQ(L->SizeGripPostion(), sgpBottomRight);
  // A second request to the same side leaves the corner there.
  SendMessage(L->Handle(), CMSetSizeGripChangePosition, sgcpToTop, 0);
  // From bottom right the first request gives top right. The second must not toggle it back.
  SendMessage(L->Handle(), CMSetSizeGripChangePosition, sgcpToTop, 0);
  EXPECT_EQ(L->SizeGripPostion(), sgpTopRight);
}

TEST_F(PopupListboxTest, ReleaseOverAnItemThatStaysOpen) {
  TStayOpenItem Stay;
  TPopupListboxVx* L = MakePopup(0);
  L->SetUseItemObjects(true);
  L->Items()->AddObject("stay", &Stay);
  L->Items()->AddObject("plain", DummyPopupListboxItemVx());
  L->Items()->Add("no object");
  Integer Releases = 0;
  L->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Releases; });
  Drain();
  struct TCase {
    Integer Y;
    bool Close;
  };
  // With rows of 16 these heights hit the middle of each row: 8 is in row 0, 24 in row 1 and 40 in
  // row 2. Only the item that refuses keeps the list open; an entry without an object closes it
  // like the plain one.
  for (const TCase& C : {TCase{8, false}, TCase{24, true}, TCase{40, true}}) {
    SCOPED_TRACE(C.Y);
    const Integer Before = Releases;
    Headless->Click(bmbLeft, ClientToScreenPt(L, 10, C.Y));
    Drain();
    EXPECT_EQ(L->IsMouseUpCloseListbox(), C.Close);
    // The mouse-up event is raised once per click whether or not the release closes the list.
    EXPECT_EQ(Releases, Before + 1);
  }
  ASSERT_NE(DummyPopupListboxItemVx(), nullptr);
}

TEST_F(PopupListboxTest, PointerSelectsTheItemUnderIt) {
  TPopupListboxVx* L = MakePopup(10);
  // Nothing is selected until the pointer or the code picks a row.
  EXPECT_EQ(L->ItemIndex(), -1);
  Headless->MouseMove(ClientToScreenPt(L, 10, 40));
  Drain();
  // 40 / 16 = 2, so the pointer is over the third item.
  EXPECT_EQ(L->ItemIndex(), 2);
  EXPECT_EQ(L->MouseIndex(), 2);
  // A message at the last position changes nothing.
  L->SetItemIndex(5);
  const TPoint P = ClientToScreenPt(L, 10, 40);
  ScreenToClient(L->Handle(), const_cast<TPoint*>(&P));
  // The message repeats client point (10, 40), which lies over item 2. Index 5 must survive, so a
  // pointer at rest does not undo a selection made by other means.
  SendMessage(L->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(P.X, P.Y));
  EXPECT_EQ(L->ItemIndex(), 5);
}

TEST_F(PopupListboxTest, ExtraItemsReplaceTheOwnItems) {
  TPopupListboxVx* L = MakePopup(2);
  TStringList Ext;
  Ext.Add("x");
  Ext.Add("y");
  Ext.Add("z");
  // Setting outside items switches the list to virtual mode, where texts and objects come from
  // Ext. The test then sets the count to match its three strings.
  L->SetExtItems(&Ext);
  EXPECT_TRUE(L->VirtualItems());
  L->SetCount(3);
  EXPECT_EQ(L->Count(), 3);
  EXPECT_EQ(L->GetDisplayText(2), "z");
  TObject* Obj = nullptr;
  // Any object will do as a marker, so the string list itself serves.
  Ext.SetObjects(1, &Ext);
  L->OnDataObject()(L, 1, Obj);
  EXPECT_EQ(Obj, &Ext);
  // Null brings back the two own items and their count, despite the earlier count of 3. It also
  // detaches Ext, which goes out of scope before TearDown deletes the list.
  L->SetExtItems(nullptr);
  EXPECT_FALSE(L->VirtualItems());
  EXPECT_EQ(L->Count(), 2);
}

TEST_F(PopupListboxTest, WheelMovesTheTopRowByOneRowUnderAFilter) {
  TPopupListboxVx* L = MakePopup(0, 4);
  // Every third item passes the filter: 0, 3, up to 39, which makes 14 rows. Only 4 fit in the
  // window, so there is room to scroll.
  for (Integer I = 0; I < 40; ++I) L->Items()->Add((I % 3 ? "drop " : "keep ") + std::to_string(I));
  L->ApplyFilter("keep", lsftBeginsWithVx, false);
  Drain();
  // The list never has the focus: its owner hands it the wheel.
  const TPoint P = ClientToScreenPt(L, 10, 10);
  // WM_MOUSEWHEEL carries the signed delta in the high word of wParam and, unlike WM_MOUSEMOVE,
  // screen coordinates in lParam.
  const auto Wheel = [&](Integer Delta) {
    SendMessage(L->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(Delta)), MAKELPARAM(P.X, P.Y));
  };
  // One notch is 120 and a negative delta scrolls down. Item 1 is filtered out, so a top row of 1
  // is a position among the kept rows.
  Wheel(-120);
  EXPECT_EQ(L->TopRow(), 1);
  Wheel(-120);
  EXPECT_EQ(L->TopRow(), 2);
  Wheel(120);
  EXPECT_EQ(L->TopRow(), 1);
}

TEST_F(PopupListboxTest, FormSnapsToRowsAndRemembersTheUsersSize) {
  auto* F = new TPopupListboxFormVx(nullptr);
  Popups.push_back(F);
  F->SetItemHeight(16);
  for (Integer I = 0; I < 20; ++I) F->Items()->Add("v" + std::to_string(I));
  F->HandleNeeded();
  EXPECT_EQ(F->MasterActionsControl(), F->ListGrid());
  EXPECT_FALSE(F->ListGrid()->CanFocus());
  const Integer B = F->GetBorderSize();
  const Integer OldResizedRows = F->ResizedRowCount();
  // The bracket marks the resize as the owner's. The height still snaps, 4 * 16 + 9 giving 4 rows,
  // but the remembered user size must stay as it was.
  F->SetInternalResizing(true);
  F->SetBounds(10, 10, 150, B + 16 * 4 + 9);
  F->SetInternalResizing(false);
  EXPECT_EQ(F->RowCount(), 4);
  EXPECT_EQ(F->Height(), B + 16 * 4);
  EXPECT_EQ(F->ResizedRowCount(), OldResizedRows);
  // A resize the owner did not bracket is the user's.
  F->SetBounds(10, 10, 170, B + 16 * 6);
  EXPECT_EQ(F->ResizedRowCount(), 6);
  EXPECT_EQ(F->ResizedWidth(), 170);
  EXPECT_TRUE(F->GetSizeGripResized());
  F->SetRowCount(0);
  EXPECT_EQ(F->RowCount(), 1);
}

TEST_F(PopupListboxTest, FormReportsTheInnerListsRelease) {
  auto* F = new TPopupListboxFormVx(nullptr);
  Popups.push_back(F);
  F->SetItemHeight(16);
  F->Items()->Add("a");
  F->Items()->Add("b");
  F->SetBounds(300, 200, 120, 60);
  F->Show();
  Drain();
  TObject* SenderSeen = nullptr;
  F->SetOnMouseUp([&](TObject* Sender, TMouseButton, TShiftState, Integer, Integer) { SenderSeen = Sender; });
  // The click lands in the inner list, at height 20 and so in row 1. The form passes the event on
  // with itself as the sender, so a handler never sees the inner list.
  Headless->Click(bmbLeft, ClientToScreenPt(F->ListGrid(), 10, 20));
  Drain();
  EXPECT_EQ(SenderSeen, F);
  EXPECT_TRUE(F->GetIsMouseUpCloseListbox());
  EXPECT_EQ(F->GetItemIndex(), 1);
}

}  // namespace
}  // namespace vx::test
