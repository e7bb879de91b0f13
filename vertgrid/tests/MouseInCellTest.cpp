// The vertical grid's press and release as a real window hears them: an
// in-cell control of the test's own takes presses in its data cell, or
// hands them to the in-place editor; the press shows the editor only on
// the current cell (or always with dgvhAlwaysShowEditor); a double click
// only raises its event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// An in-cell control that writes down every call it gets.
class TRecordingInCellControl : public TObject, public IInCellControlVx {
 public:
  // When this is true the press goes to the in-place editor, and the control hears neither the
  // press nor the release.
  bool IsMouseDownPassToEditor() override { return PassToEditor; }
  void Draw(TCanvas*, const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&, TAxisColCellParamsVx*,
            TInCellPlaceBoxVx*) override {}
  void MouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* Box, TMouseButton, TShiftState Shift, Integer X,
                 Integer Y) override {
    Note("down", Col, Row, Box, Shift, X, Y);
  }
  void MouseUp(Integer Col, Integer Row, TInCellPlaceBoxVx* Box, TMouseButton, TShiftState Shift, Integer X,
               Integer Y) override {
    Note("up", Col, Row, Box, Shift, X, Y);
  }
  void MouseClick(Integer Col, Integer Row, TInCellPlaceBoxVx* Box, TMouseButton, TShiftState Shift, Integer X,
                  Integer Y) override {
    Note("click", Col, Row, Box, Shift, X, Y);
  }
  void CancelMode(TInCellPlaceBoxVx*) override { Calls.push_back("cancel"); }
  // The fixture owns the control as a plain member, so the reference calls count nothing and no
  // release may destroy it. The -1 is the usual answer of an object without reference counting.
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  // A call is written as "down 1,1 at 5,3": the kind, column and row, then the point, with " ctrl"
  // added when Ctrl is held. Boxes gets one entry per mouse call; a cancel adds to Calls alone, so
  // after one the two lists no longer run in step.
  void Note(const char* What, Integer Col, Integer Row, TInCellPlaceBoxVx* Box, TShiftState Shift, Integer X,
            Integer Y) {
    Calls.push_back(std::string(What) + " " + std::to_string(Col) + "," + std::to_string(Row) + " at " +
                    std::to_string(X) + "," + std::to_string(Y) + (Shift.Contains(ssCtrl) ? " ctrl" : ""));
    Boxes.push_back(Box);
  }

  bool PassToEditor = false;
  std::vector<std::string> Calls;
  std::vector<TInCellPlaceBoxVx*> Boxes;
};

// The control sits at (20, 2) - (40, 12) of one field row's data cell.
const TRect ControlRect(20, 2, 40, 12);

// Places the test's control in the data cell of ControlRow and counts the posts of edited data.
class TInCellGrid : public TVertGridTestGrid {
 public:
  using TVertGridTestGrid::TVertGridTestGrid;
  void UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) override {
    TVertGridTestGrid::UpdatePlaceBoxListForCell(ACol, ARow, PlaceBox);
    if (ACol != DataColOffset() || ARow != ControlRow) return;
    // The boxes of the base class are dropped, so the control's box is the cell's single child and
    // ControlBox can take child 0.
    PlaceBox->Clear();
    TInCellPlaceBoxVx* Box = PlaceBox->AddChild();
    Box->SetControl(Control);
    // The control's coordinates start at the corner of this rectangle: a press at (25, 5) in the
    // cell reaches it as (5, 3).
    Box->SetCtrlClientRect(ControlRect);
    Box->SetAreaRect(ControlRect);
  }
  // Gives null while the cell has no place box or the box has no child. The box stays the grid's.
  TInCellPlaceBoxVx* ControlBox() {
    TInCellPlaceBoxVx* Root = GetCellPlaceBox(DataColOffset(), ControlRow);
    return Root && Root->ChildCount() > 0 ? Root->ChildItems(0) : nullptr;
  }
  // The call is counted and passed on, so the edited value is still posted.
  void UpdateData() override {
    ++Posts;
    TVertGridTestGrid::UpdateData();
  }
  Integer ControlRow = 1;
  TObject* Control = nullptr;
  Integer Posts = 0;
};

class VertGridMouseInCell : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    G = ReplaceGridWith<TInCellGrid>();
    G->Control = &Control;
    // With the option on, a press on a data cell would show the editor by itself and blur what the
    // control changes.
    G->SetOptions(G->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor});
    G->SetFocus();
    Pump();
    // The tests press on other rows, so starting from row 0 makes each such press a move as well.
    G->MoveCurRow(0, 0);
  }
  // A client point of a cell, DX and DY from its top left corner.
  TPoint At(Integer ACol, Integer ARow, Integer DX, Integer DY) {
    const TRect R = G->CellRect(ACol, ARow);
    return TPoint(R.Left + DX, R.Top + DY);
  }
  void Send(UINT Msg, WPARAM Keys, const TPoint& P) { G->Perform(Msg, Keys, MAKELPARAM(P.X, P.Y)); }
  void Down(const TPoint& P, WPARAM Keys = 0) { Send(WM_LBUTTONDOWN, MK_LBUTTON | Keys, P); }
  void Up(const TPoint& P, WPARAM Keys = 0) { Send(WM_LBUTTONUP, Keys, P); }
  void Move(const TPoint& P) { Send(WM_MOUSEMOVE, MK_LBUTTON, P); }

  TInCellGrid* G = nullptr;
  TRecordingInCellControl Control;
};

TEST_F(VertGridMouseInCell, TheControlTakesPressAndReleaseInItsOwnCoordinates) {
  struct TCase {
    const char* Name;
    TPoint Release;  // from the control cell's top left, or another cell
    bool OtherCell;
    std::vector<std::string> Calls;
  };
  // The control sits at (20, 2), so a release at (27, 6) becomes 7,4 and one at (60, 6) becomes
  // 40,4, past its right edge. The H stands for a Y that depends on the row height and is filled
  // in below. No click is expected in any case, not even for a release over the control.
  const TCase Cases[] = {
      {"released over the control", TPoint(27, 6), false, {"down 1,1 at 5,3", "up 1,1 at 7,4"}},
      {"released beside it in the cell", TPoint(60, 6), false, {"down 1,1 at 5,3", "up 1,1 at 40,4"}},
      // The point stays the pressed cell's: the control sees the release
      // is not over it.
      {"released on the row below", TPoint(25, 5), true, {"down 1,1 at 5,3", "up 1,1 at 5,H"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Control.Calls.clear();
    Control.Boxes.clear();
    // The case before left the grid on row 1; the check that the press moves the row needs another
    // start.
    G->MoveCurRow(0, 0);
    Down(At(1, 1, 25, 5));
    TInCellPlaceBoxVx* Box = G->ControlBox();
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(G->MouseDownInCellPlaceBox(), Box);
    EXPECT_EQ(G->Row(), 1) << "the press still moves the current row";
    EXPECT_FALSE(G->InplaceEditorVisible()) << "the control, not the editor, took the press";
    EXPECT_FALSE(G->Tracking());
    const TPoint R = C.OtherCell ? At(1, 2, C.Release.X, C.Release.Y) : At(1, 1, C.Release.X, C.Release.Y);
    Up(R);
    std::vector<std::string> Want = C.Calls;
    // The release point is measured from the pressed cell, even on the next row. If row 2 starts
    // 18 pixels below row 1, a release 5 pixels into it gives 18 + 5 - 2 = 21.
    const Integer BelowY = R.Y - G->CellRect(1, 1).Top - ControlRect.Top;
    for (std::string& W : Want) {
      const auto H = W.find(",H");
      if (H != std::string::npos) W.replace(H, 2, "," + std::to_string(BelowY));
    }
    EXPECT_EQ(Control.Calls, Want);
    for (TInCellPlaceBoxVx* B : Control.Boxes) EXPECT_EQ(B, Box);
    EXPECT_EQ(G->MouseDownInCellPlaceBox(), nullptr) << "the box is forgotten";
  }
}

TEST_F(VertGridMouseInCell, OnlyALeftPressOnTheControlReachesIt) {
  struct TCase {
    const char* Name;
    UINT Msg;
    TPoint Point;  // in the control's cell
    Integer Col;
    bool Reaches;
  };
  // The control spans 20 to 40 across and 2 to 12 down. The point (21, 3) is just inside, X = 45
  // is past its right side and Y = 13 is under it. The label cell is pressed at a point that would
  // hit in the data cell, to show that the column counts.
  const TCase Cases[] = {
      {"left on the control", WM_LBUTTONDOWN, TPoint(21, 3), 1, true},
      {"left beside the control", WM_LBUTTONDOWN, TPoint(45, 3), 1, false},
      {"left below the control", WM_LBUTTONDOWN, TPoint(25, 13), 1, false},
      {"right on the control", WM_RBUTTONDOWN, TPoint(25, 5), 1, false},
      {"left on the label cell", WM_LBUTTONDOWN, TPoint(25, 5), 0, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Control.Calls.clear();
    G->MoveCurRow(0, 0);
    Send(C.Msg, C.Msg == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, At(C.Col, 1, C.Point.X, C.Point.Y));
    // The rfind from position 0 tests for a prefix: the first call must be the press.
    EXPECT_EQ(!Control.Calls.empty() && Control.Calls[0].rfind("down", 0) == 0, C.Reaches);
    Send(C.Msg == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0, At(C.Col, 1, C.Point.X, C.Point.Y));
    // A press that did not reach the control must not bring it a release either, so the count is
    // two calls or none.
    EXPECT_EQ(Control.Calls.size(), C.Reaches ? 2u : 0u);
  }
}

TEST_F(VertGridMouseInCell, APressPassedToTheEditorShowsItAndReachesItsWindow) {
  Control.PassToEditor = true;
  // The editor's window under the control's point hears of the press.
  G->MoveCurRow(1, 0);
  // The editor is shown first just to find the window that lies under the control's point.
  G->ShowEditor();
  ASSERT_TRUE(G->InplaceEditorVisible());
  const TPoint P = At(1, 1, 25, 5);
  const TPoint S = G->ClientToScreen(P);
  const HWND Target = WindowFromPoint(POINT{S.X, S.Y});
  ASSERT_NE(Target, G->Handle());
  TWinControl* Window = FindControl(Target);
  ASSERT_NE(Window, nullptr);
  std::vector<TPoint> Heard;
  const TWndMethod Old = Window->WindowProc();
  // The hook notes the presses and hands each message on, so the window still behaves as usual.
  Window->SetWindowProc([&, Old](TMessage& M) {
    if (M.Msg == WM_LBUTTONDOWN) Heard.push_back(LParamToPoint(M.LParam));
    Old(M);
  });
  // Starting from another row shows that a press passed on by the control opens the editor at
  // once, which a plain press on another row does not do.
  G->MoveCurRow(0, 0);
  Down(P);
  // The hook holds references to locals of the test, so it is removed before they go away.
  Window->SetWindowProc(nullptr);
  EXPECT_TRUE(G->InplaceEditorVisible());
  EXPECT_TRUE(Control.Calls.empty()) << "the control is not pressed itself";
  EXPECT_EQ(G->MouseDownInCellPlaceBox(), nullptr);
  ASSERT_EQ(Heard.size(), 1u);
  // The editor's window and the grid have different origins, so the two points are compared on the
  // screen.
  EXPECT_EQ(Window->ClientToScreen(Heard[0]), S) << "at the window's own client point";
  Up(P);
  EXPECT_TRUE(Control.Calls.empty());
}

TEST_F(VertGridMouseInCell, APressShowsTheEditorOnTheCurrentCellOrAlways) {
  struct TCase {
    const char* Name;
    bool AlwaysShow;
    Integer FromRow, Col;
    bool Shown;
  };
  // The press lands on row 2 in each case, so FromRow 2 means the pressed row is already current.
  // From row 0 the press moves the row and leaves the editor closed, unless it is set to show
  // always.
  const TCase Cases[] = {
      {"another row", false, 0, 1, false},
      {"the current cell", false, 2, 1, true},
      {"another row, always shown", true, 0, 1, true},
      {"the label of the current row", false, 2, 0, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetOptions(C.AlwaysShow ? G->Options() + TDBVHGridOptions{dgvhAlwaysShowEditor}
                               : G->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor});
    // An editor left open by the case before would count as shown.
    G->HideEditor();
    G->MoveCurRow(C.FromRow, 0);
    const TPoint P = At(C.Col, 2, 30, 5);
    Down(P);
    Up(P);
    EXPECT_EQ(G->Row(), 2);
    EXPECT_EQ(G->InplaceEditorVisible(), C.Shown);
  }
}

TEST_F(VertGridMouseInCell, ADoubleClickOnlyRaisesItsEvent) {
  Integer DblClicks = 0, MouseDowns = 0;
  G->SetOnDblClick([&](TObject*) { ++DblClicks; });
  G->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++MouseDowns; });
  const TPoint P = At(1, 2, 30, 5);
  Down(P);
  Up(P);
  EXPECT_EQ(MouseDowns, 1) << "a plain press raises the mouse-down event";
  EXPECT_EQ(G->Row(), 2);
  // So does a press that starts a row selection.
  G->SetAllowedSelections({vgstRowsVx});
  // At a width of 20 the point X = 15 is on the row selection strip.
  G->SetLabelColWidth(20);
  Down(At(0, 1, 15, 5));
  Up(At(0, 1, 15, 5));
  EXPECT_EQ(MouseDowns, 2);
  EXPECT_TRUE(G->Selection()->Rows()->IsRowSeleced(1));
  G->MoveCurRow(0, 0);
  // P was taken on row 2 and the current row is 0, so a double click handled like a press would
  // move the row.
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, P);
  Up(P);
  EXPECT_EQ(DblClicks, 1);
  EXPECT_EQ(G->Row(), 0) << "the double click moves nothing";
}

TEST_F(VertGridMouseInCell, APressLeavesSearchEditorMode) {
  // The press must end the mode and still do its usual work, here the move to row 2.
  G->SetSearchEditorMode(true);
  ASSERT_TRUE(G->SearchEditorMode());
  const TPoint P = At(1, 2, 30, 5);
  Down(P);
  Up(P);
  EXPECT_FALSE(G->SearchEditorMode());
  EXPECT_EQ(G->Row(), 2);
}

TEST_F(VertGridMouseInCell, APressInTheCellsOrOnTheLabelBorderPostsTheEditedValue) {
  struct TCase {
    const char* Name;
    TPoint P;
    bool Posts;
  };
  const TRect Label = G->CellRect(0, 2);
  // The third point lies on the line that sizes the label column, where a press edits no cell but
  // still posts. The last is 20 pixels under the final row, where the edit stays pending.
  const TCase Cases[] = {
      {"a data cell", At(1, 2, 30, 5), true},
      {"a label cell", At(0, 2, 5, 5), true},
      {"the label border", TPoint(G->HorzAxis()->FixedBoundary() - 1, Label.Top + 5), true},
      {"below the rows", TPoint(30, G->CellRect(1, G->RowCount() - 1).Bottom + 20), false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->MoveCurRow(0, 0);
    // The counter is reset after the row move, so a post caused by that move is not taken for one
    // of the press.
    G->Posts = 0;
    if (DS->State() != dsEdit) DS->Edit();
    // Marks the link as holding an unsaved change without typing into an editor. A post clears the
    // mark, which the last check of the loop reads.
    G->DataLink()->Modified();
    Down(C.P);
    Up(C.P);
    EXPECT_EQ(G->Posts, C.Posts ? 1 : 0);
    EXPECT_EQ(G->DataLink()->IsModified(), !C.Posts);
  }
}

}  // namespace
}  // namespace vx::test
