// The grid's scroll-bar panels, its size-grip panel and the drop-down size grip.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/tests/FormTestSupport.h"

namespace vx {
namespace {

// The first eight rows each move the grip along one axis and keep the other, so sgpTopRight with
// sgcpToLeft gives sgpTopLeft. The last two rows ask for an edge the grip is already on, and the
// position must stay as it is.
TEST(SizeGrip, ChangePositionTable) {
  struct Case {
    TSizeGripPosition From;
    TSizeGripChangePosition Req;
    TSizeGripPosition To;
  } Cases[] = {
      {sgpTopRight, sgcpToLeft, sgpTopLeft},       {sgpBottomRight, sgcpToLeft, sgpBottomLeft},
      {sgpTopLeft, sgcpToRight, sgpTopRight},      {sgpBottomLeft, sgcpToRight, sgpBottomRight},
      {sgpBottomRight, sgcpToTop, sgpTopRight},    {sgpBottomLeft, sgcpToTop, sgpTopLeft},
      {sgpTopRight, sgcpToBottom, sgpBottomRight}, {sgpTopLeft, sgcpToBottom, sgpBottomLeft},
      {sgpTopLeft, sgcpToTop, sgpTopLeft},         {sgpBottomLeft, sgcpToLeft, sgpBottomLeft},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(ChangedSizeGripPosition(C.From, C.Req), C.To) << C.From << " " << C.Req;
    // The same row also runs through a control with no owner or parent, so ChangePosition must
    // agree with the free function. G is built anew for each row, and no position carries over.
    TSizeGripVx G(nullptr);
    G.SetPosition(C.From);
    G.ChangePosition(C.Req);
    EXPECT_EQ(G.Position(), C.To);
  }
}

TEST(SizeGrip, TrianglesOfTheCorners) {
  // The vectors are compared element by element, so the order of the points counts as well as
  // their values. The extents are not symmetric: the bottom-right triangle reaches 16 on both
  // axes, while the top-left one stops at 15.
  EXPECT_EQ(SizeGripTrianglePoints(sgpBottomRight, 16, 16),
            (std::vector<TPoint>{TPoint(0, 16), TPoint(16, 16), TPoint(16, 0)}));
  EXPECT_EQ(SizeGripTrianglePoints(sgpTopLeft, 16, 16),
            (std::vector<TPoint>{TPoint(15, 0), TPoint(0, 0), TPoint(0, 15)}));
  EXPECT_EQ(SizeGripTrianglePoints(sgpTopRight, 16, 16),
            (std::vector<TPoint>{TPoint(16, 15), TPoint(16, 0), TPoint(1, 0)}));
}

TEST(SizeGrip, RegisteredByName) { EXPECT_EQ(GetClass("TSizeGripVx"), TSizeGripVx::StaticClass()); }

class PanelsTest : public test::SizableFormTest {};

TEST_F(PanelsTest, SetParamsDisablesWithoutRaising) {
  struct TOwner : IGridScrollBarPanelOwnerVx {
    void ScrollBarMessage(Integer, Integer, Integer, bool) override {}
    bool ChildControlCanMouseDown(TControl*) override { return Allow; }
    Integer ScrollBarBoxSize(TScrollBarKind) override { return 17; }
    bool Allow = true;
  } Owner;
  auto* P = new TGridScrollBarPanelControlVx(Form, sbHorizontal, &Owner);
  P->SetParent(Form);
  P->SetBounds(0, 150, 200, 17);
  // The range 0 to 99 fits inside a page of 300, so there is nothing to scroll and the bar is
  // disabled. The later range 0 to 999 with a page of 100 must enable it again.
  P->SetParams(0, 0, 99, 300);
  EXPECT_FALSE(P->ScrollBar()->Enabled());
  // The flag must read false once SetParams has returned, even though that call has just disabled
  // the bar.
  EXPECT_FALSE(P->IgnoreCancelMode());
  P->SetParams(10, 0, 999, 100);
  EXPECT_TRUE(P->ScrollBar()->Enabled());
  EXPECT_EQ(P->ScrollBar()->Position(), 10);
  EXPECT_EQ(P->ScrollBar()->PageSize(), 100);
  EXPECT_EQ(P->ScrollBatCode(), 0);
  // MA_NOACTIVATE lets the click through without activating the bar's window.
  EXPECT_EQ(SendMessage(P->ScrollBar()->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

// The corner opposite the grip stays fixed, so a drag by (10, 10) moves the left and top edges by
// 10 and takes 10 off the width and height.
TEST_F(PanelsTest, DraggingATopLeftGripMovesAndShrinksTheForm) {
  auto* G = new TSizeGripPanelVx(Form);
  G->SetParent(Form);
  G->SetBounds(0, 0, 17, 17);
  G->SetPosition(sgpTopLeft);
  G->SetGripActiveStatus(gasAlwaysVx);
  ProcessPendingMessages();
  const TRect Before = Form->BoundsRect();
  // Start is taken once, before the drag, because the panel travels with the form and a later
  // ClientToScreen would give another point.
  const TPoint Start = G->ClientToScreen(TPoint(5, 5));
  Headless->MouseDown(bmbLeft, Start);
  ProcessPendingMessages();
  Headless->MouseMove(TPoint(Start.X + 10, Start.Y + 10));
  ProcessPendingMessages();
  Headless->MouseUp(bmbLeft, TPoint(Start.X + 10, Start.Y + 10));
  ProcessPendingMessages();
  const TRect After = Form->BoundsRect();
  EXPECT_EQ(After.Left, Before.Left + 10);
  EXPECT_EQ(After.Top, Before.Top + 10);
  EXPECT_EQ(After.Width(), Before.Width() - 10);
  EXPECT_EQ(After.Height(), Before.Height() - 10);
}

// A 17 pixel panel at W - 17 ends exactly on the client edge and is active. At W - 27 it ends 10
// pixels short and is not.
TEST_F(PanelsTest, AutoGripOnlyInTheFormCorner) {
  auto* G = new TSizeGripPanelVx(Form);
  G->SetParent(Form);
  const Integer W = Form->ClientWidth(), H = Form->ClientHeight();
  G->SetBounds(W - 17, H - 17, 17, 17);
  ProcessPendingMessages();
  EXPECT_TRUE(G->CheckGripActive());
  EXPECT_EQ(G->Cursor(), crSizeNWSE);
  G->SetBounds(W - 27, H - 27, 17, 17);
  EXPECT_FALSE(G->CheckGripActive());
}

TEST_F(PanelsTest, DropDownGripResizesItsHostWithinTheWorkArea) {
  auto* G = new TSizeGripVx(Form);
  G->SetParent(Form);
  Integer Resized = 0;
  G->SetOnParentResized([&](TObject*) { ++Resized; });
  G->HandleNeeded();
  // No bounds are set here: UpdatePosition itself places the grip against the right client edge,
  // once the window exists.
  G->UpdatePosition();
  ProcessPendingMessages();
  const Integer CW = Form->ClientWidth(), CH = Form->ClientHeight();
  EXPECT_EQ(G->BoundsRect().Right, CW);
  const TPoint Start = G->ClientToScreen(TPoint(8, 8));
  Headless->MouseDown(bmbLeft, Start);
  ProcessPendingMessages();
  Headless->MouseMove(TPoint(Start.X + 10, Start.Y + 20));
  ProcessPendingMessages();
  EXPECT_EQ(Form->ClientWidth(), CW + 10);
  EXPECT_EQ(Form->ClientHeight(), CH + 20);
  // One mouse move that changes both width and height reports a single resize, not one for each
  // axis.
  EXPECT_EQ(Resized, 1);
  EXPECT_EQ(G->BoundsRect().Right, CW + 10) << "the grip follows its corner";
  // Far past the screen: the host stops at the work area.
  Headless->MouseMove(TPoint(5000, 5000));
  ProcessPendingMessages();
  MONITORINFO MI;
  // The monitor is looked up from the form's bounds after the drag, so the limit is that of the
  // screen the form ended up on.
  const TRect R = Form->BoundsRect();
  GetMonitorInfo(MonitorFromRect(&R, MONITOR_DEFAULTTONEAREST), &MI);
  EXPECT_LE(Form->BoundsRect().Right, MI.rcWork.Right);
  EXPECT_LE(Form->BoundsRect().Bottom, MI.rcWork.Bottom);
  Headless->MouseUp(bmbLeft, TPoint(5000, 5000));
  ProcessPendingMessages();
  G->SetVisible(false);
  EXPECT_FALSE(G->GetVisible());
  EXPECT_TRUE(G->Visible()) << "only the window is hidden";
}

}  // namespace
}  // namespace vx
