// The windows that follow a dragged column title, on the headless backend:
// fly-in and fly-out on the one clock (at once for a time of 0, ending
// with the final picture when the clock stands still), the count of
// selected columns in the corner, the move point under the window, and the
// grid's column moving that places them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVxToolCtrls.h"
#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

class DragWindowsTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    St = Grid->Style();
    ASSERT_NE(St, nullptr);
    OldStart = St->TitleStartColumnMovingAnimationTime();
    OldFinish = St->TitleFinishColumnMovingAnimationTime();
    Win = GetTitleDragWin();
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    if (Win->Visible()) Win->Hide();
    St->SetTitleStartColumnMovingAnimationTime(OldStart);
    St->SetTitleFinishColumnMovingAnimationTime(OldFinish);
    DBGridFixture::TearDown();
  }
  TObject* Title(Integer I) { return Grid->Columns()->Columns(I)->Title(); }
  std::unique_ptr<TBitmap> Picture(TWinControl* W) {
    auto B = std::make_unique<TBitmap>();
    B->SetWidth(W->Width());
    B->SetHeight(W->Height());
    W->PaintTo(B->Canvas(), 0, 0);
    return B;
  }
  static TColor Pixel(TBitmap* B, Integer X, Integer Y) {
    return static_cast<TColor>(GetPixel(B->Canvas()->Handle(), X, Y));
  }
  static TColor RGB(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }

  TDBGridVxStyle* St = nullptr;
  Cardinal OldStart = 0, OldFinish = 0;
  TDBGridTitleDragWin* Win = nullptr;
};

TEST_F(DragWindowsTest, FlyingInEndsAtItsPlaceAtFullOpacityWhateverTheClockDoes) {
  const TRect Source(300, 300, 360, 320);
  const struct {
    const char* Name;
    Cardinal Time;
    Integer StepMs;  // the clock's advance per wait; 0 stands still
    bool Frames;
  } Cases[] = {
      {"time 0: at once", 0, 40, false},
      {"clock standing still", 120, 0, true},
      {"clock moving", 120, 30, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    St->SetTitleStartColumnMovingAnimationTime(C.Time);
    std::vector<Integer> Alphas, Lefts;
    Headless->SetOnIdle([&] {
      Alphas.push_back(Win->AlphaBlendValue());
      Lefts.push_back(Win->Left());
      if (C.StepMs > 0) Headless->AdvanceClock(C.StepMs);
    });
    Win->StartShowAnimated(Title(1), Source, TPoint(100, 50), 64, 24, 130, 4);
    Headless->SetOnIdle(nullptr);
    EXPECT_TRUE(Win->Visible());
    EXPECT_EQ(Win->BoundsRect(), TRect(100, 50, 164, 74));
    EXPECT_EQ(Win->AlphaBlendValue(), 255);
    EXPECT_EQ(Win->AnimationFrameCount() > 0, C.Frames);
    if (C.StepMs > 0 && C.Frames) {
      // From the source towards the target, fading in.
      ASSERT_GE(Alphas.size(), 3u);
      EXPECT_EQ(Alphas.front(), 0);
      EXPECT_EQ(Lefts.front(), Source.Left);
      for (size_t I = 1; I < Alphas.size(); ++I) {
        EXPECT_GT(Alphas[I], Alphas[I - 1]);
        EXPECT_LT(Lefts[I], Lefts[I - 1]);
      }
    }
    Win->Hide();
  }
}

TEST_F(DragWindowsTest, FlyingOutHidesTheWindowAndTheMovePointAndRestoresTheOpacity) {
  for (Cardinal Time : {0u, 150u}) {
    SCOPED_TRACE(Time);
    St->SetTitleStartColumnMovingAnimationTime(0);
    St->SetTitleFinishColumnMovingAnimationTime(Time);
    Win->StartShowAnimated(Title(1), TRect(0, 0, 10, 10), TPoint(100, 50), 64, 24, 130, 4);
    ASSERT_TRUE(Win->MovePoint()->Visible());
    std::vector<Integer> Alphas;
    Headless->SetOnIdle([&] {
      Alphas.push_back(Win->AlphaBlendValue());
      Headless->AdvanceClock(40);
    });
    Win->HideAnimated(TRect(200, 50, 264, 74));
    Headless->SetOnIdle(nullptr);
    EXPECT_FALSE(Win->Visible());
    EXPECT_FALSE(Win->MovePoint()->Visible());
    EXPECT_EQ(Win->AlphaBlendValue(), 255);
    EXPECT_EQ(Alphas.empty(), Time == 0);
    for (size_t I = 1; I < Alphas.size(); ++I) EXPECT_LT(Alphas[I], Alphas[I - 1]);
  }
}

TEST_F(DragWindowsTest, TheMovePointsTipIsAtTheInsertionXJustBelowTheWindow) {
  St->SetTitleStartColumnMovingAnimationTime(0);
  Win->StartShow(Title(1), TPoint(100, 50), 64, 24, 140, 6);
  TDBGridMovePointVx* P = Win->MovePoint();
  ASSERT_TRUE(P->Visible());
  EXPECT_EQ(P->Left() + 3, 140);
  EXPECT_EQ(P->Top(), 74);
  EXPECT_EQ(P->Height(), 11);
  // The point is keyed on white, never shadowed; the window asks for a shadow.
  EXPECT_TRUE(P->TransparentColor());
  EXPECT_EQ(P->TransparentColorValue(), clWhite);
  EXPECT_FALSE(P->DropShadow());
  EXPECT_TRUE(Win->DropShadow());
  const auto B = Picture(P);
  const TColor Ink = RGB(cl3DDkShadow);
  // A triangle 7 wide narrowing to the stem in column 3.
  for (Integer X = 0; X < 7; ++X) EXPECT_EQ(Pixel(B.get(), X, 0), Ink) << X;
  EXPECT_EQ(Pixel(B.get(), 0, 1), RGB(clWhite));
  for (Integer Y = 3; Y < P->Height(); ++Y) EXPECT_EQ(Pixel(B.get(), 3, Y), Ink) << Y;
  EXPECT_EQ(Pixel(B.get(), 2, 6), RGB(clWhite));
  // Moving the window moves the point along.
  Win->SetBounds(120, 60, 64, 24, 170, 6);
  EXPECT_EQ(P->Left() + 3, 170);
  EXPECT_EQ(P->Top(), 84);
  Win->Hide();
  EXPECT_FALSE(P->Visible());
}

TEST_F(DragWindowsTest, SeveralSelectedColumnsShowTheirCountInTheTopRightCorner) {
  St->SetTitleStartColumnMovingAnimationTime(0);
  const auto CornerInk = [&](Integer Selected) {
    Grid->Selection()->Clear();
    for (Integer I = 0; I < Selected; ++I) Grid->Selection()->Columns()->Add(Grid->Columns()->Columns(I));
    Win->StartShow(Title(0), TPoint(100, 50), 80, 30, 130, 4);
    const auto B = Picture(Win);
    Win->Hide();
    // Dark pixels inside the box area (right 20 pixels, top 14), frame excluded.
    Integer Dark = 0;
    for (Integer X = B->Width() - 20; X < B->Width() - 3; ++X)
      for (Integer Y = 3; Y < 14; ++Y)
        if (Pixel(B.get(), X, Y) == RGB(cl3DDkShadow)) ++Dark;
    return Dark;
  };
  const Integer None = CornerInk(0);
  const Integer Three = CornerInk(3);
  EXPECT_GT(Three, None + 10);
}

TEST_F(DragWindowsTest, MovingAColumnTitleShowsTheWindowOverTheMoveLineAndHidesItOnRelease) {
  St->SetTitleStartColumnMovingAnimationTime(0);
  St->SetTitleFinishColumnMovingAnimationTime(0);
  Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
  Pump();
  const TRect R1 = Grid->CellRect(1, 0);
  const TPoint Press = Grid->ClientToScreen(TPoint(R1.Left + 10, R1.Top + 5));
  Headless->MouseDown(bmbLeft, Press);
  Pump();
  const TRect R3 = Grid->CellRect(3, 0);
  Headless->MouseMove(Grid->ClientToScreen(TPoint(R3.Left + 5, R3.Top + 5)));
  Pump();
  // The engine follows the mouse on its timer.
  Headless->AdvanceClock(100);
  Pump();
  ASSERT_EQ(Grid->GridState(), gsColMovingVx);
  ASSERT_TRUE(Win->Visible());
  EXPECT_EQ(Win->DrawObject(), Title(0));
  // The tip of the move point stands on the insertion line, left of column 3.
  EXPECT_EQ(Win->MovePointPos(), Grid->ClientToScreen(TPoint(R3.Left - 1, 0)).X);
  EXPECT_EQ(Win->Width(), R1.Width() + 4);
  EXPECT_LE(Win->BoundsRect().Bottom, Grid->ClientToScreen(TPoint(0, R1.Top)).Y - 5);
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(R3.Left + 5, R3.Top + 5)));
  Pump();
  EXPECT_FALSE(Win->Visible());
  EXPECT_FALSE(Win->MovePoint()->Visible());
}

// With multi-level titles the window shows the moved column's own (lowest)
// title part, not the super-title above it that other columns share.
TEST_F(DragWindowsTest, WithMultiLevelTitlesTheWindowTakesOnlyTheColumnsOwnTitlePart) {
  St->SetTitleStartColumnMovingAnimationTime(0);
  St->SetTitleFinishColumnMovingAnimationTime(0);
  Grid->Columns()->SetState(csCustomized);
  Grid->Columns()->Columns(0)->Title()->SetCaption("Top|A");
  Grid->Columns()->Columns(1)->Title()->SetCaption("Top|B");
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
  Grid->LayoutChanged();
  Pump();
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  const TRect R1 = Grid->CellRect(1, 0);
  TDBGridMultiTitleNodeVx* Leaf = Grid->LeafFieldArr()[0].FLeaf;
  ASSERT_NE(Leaf, nullptr);
  const Integer OwnTop = R1.Bottom - Leaf->Height() + 1;
  ASSERT_GT(OwnTop, R1.Top + 4) << "the super-title must take a visible part of the cell";
  const TPoint Press = Grid->ClientToScreen(TPoint(R1.Left + 10, R1.Bottom - 3));
  Headless->MouseDown(bmbLeft, Press);
  Pump();
  const TRect R3 = Grid->CellRect(3, 0);
  Headless->MouseMove(Grid->ClientToScreen(TPoint(R3.Left + 5, R3.Bottom - 3)));
  Pump();
  Headless->AdvanceClock(100);
  Pump();
  ASSERT_EQ(Grid->GridState(), gsColMovingVx);
  ASSERT_TRUE(Win->Visible());
  EXPECT_EQ(Win->Width(), R1.Width() + 4);
  EXPECT_EQ(Win->Height(), R1.Bottom - OwnTop + 4);
  EXPECT_EQ(Win->BoundsRect().Bottom, Grid->ClientToScreen(TPoint(0, OwnTop)).Y - 5);
  // The picture: the outer frame closes at the own part's height, the
  // title's face lies inside it, and nothing of a taller cell is cut off.
  const auto B = Picture(Win);
  const Integer H = Win->Height();
  EXPECT_EQ(Pixel(B.get(), Win->Width() / 2, H - 1), RGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(B.get(), Win->Width() / 2, 0), RGB(cl3DDkShadow));
  EXPECT_NE(Pixel(B.get(), 3, H / 2), RGB(cl3DDkShadow));
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(R3.Left + 5, R3.Bottom - 3)));
  Pump();
  EXPECT_FALSE(Win->Visible());
}

}  // namespace
}  // namespace vx::test
