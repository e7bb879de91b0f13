/*
 * Checks how windows collect invalid areas, paint, erase and scroll, and which device contexts
 * they give out. The fixture answers WM_PAINT for every window and notes the window, rectangle and
 * erase flag in a list. A test changes something, lets Drain deliver the pending messages, and
 * compares the list or GetUpdateRect with the area it expects. A newly shown window has a paint of
 * its own pending, so tests that count paints first drain and clear the list.
 */
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

struct TPainted {
  HWND Wnd;
  TRect Rect;
  BOOL Erase;
};

class PaintingTest : public TWinTest {
 protected:
  // The base fixture is set up first, and the handler is added to its log afterwards. The handler
  // keeps a pointer to this fixture, so it must not be called once the fixture is gone.
  void SetUp() override {
    TWinTest::SetUp();
    Painted.clear();
    // Every window paints the way a control does: BeginPaint, note, EndPaint.
    Log().AnyWindowHandlers[WM_PAINT] = [this](HWND W, UINT, WPARAM, LPARAM, LRESULT& R) {
      PAINTSTRUCT PS;
      // BeginPaint validates the update region. Without it the area would stay invalid and
      // WM_PAINT would keep coming.
      BeginPaint(W, &PS);
      Painted.push_back({W, PS.rcPaint, PS.fErase});
      EndPaint(W, &PS);
      R = 0;
      return true;
    };
  }
  std::vector<TPainted> Painted;
};

}  // namespace

TEST_F(PaintingTest, PaintComesOnlyForTheInvalidArea) {
  HWND W = MakeTop(Bounds(0, 0, 200, 100));
  Drain();
  Painted.clear();
  EXPECT_EQ(Drain(), 0) << "nothing is invalid";
  const TRect R(10, 20, 30, 40);
  InvalidateRect(W, &R, FALSE);
  EXPECT_EQ(Drain(), 1);
  ASSERT_EQ(Painted.size(), 1u);
  EXPECT_EQ(Painted[0].Rect, R);
  EXPECT_FALSE(Painted[0].Erase);
  EXPECT_EQ(Drain(), 0) << "BeginPaint validated it";
}

TEST_F(PaintingTest, NoPaintAfterValidation) {
  HWND W = MakeTop(Bounds(0, 0, 200, 100));
  Drain();
  Painted.clear();
  struct TCase {
    TRect Invalid;
    std::vector<TRect> Validate;  // empty rectangle: the whole window
    TRect Remaining;              // empty: no paint
  };
  // The window is 200 by 100. Validating a full-width band of the invalid square leaves the band
  // below it, and two strips that together miss one corner leave just that corner, 30, 40 to 50,
  // 50. In the last case the 300 by 300 area is first cut to the window, then loses its top 50
  // rows.
  const TCase Cases[] = {
      {{10, 10, 50, 50}, {{}}, {}},
      {{10, 10, 50, 50}, {{0, 0, 100, 100}}, {}},
      {{10, 10, 50, 50}, {{10, 10, 50, 30}}, {10, 30, 50, 50}},
      {{10, 10, 50, 50}, {{10, 10, 30, 50}, {30, 10, 50, 40}}, {30, 40, 50, 50}},
      {{0, 0, 300, 300}, {{0, 0, 200, 50}}, {0, 50, 200, 100}},  // clipped to the client area first
  };
  for (const TCase& C : Cases) {
    InvalidateRect(W, &C.Invalid, TRUE);
    // An empty rectangle in the table is passed as null, which validates the whole window.
    for (const TRect& V : C.Validate) ValidateRect(W, V.IsEmpty() ? nullptr : &V);
    TRect U;
    EXPECT_EQ(GetUpdateRect(W, &U, FALSE), C.Remaining.IsEmpty() ? FALSE : TRUE);
    EXPECT_EQ(U, C.Remaining);
    Painted.clear();
    // Also leaves nothing pending for the next case, as all of them use the same window.
    Drain();
    if (C.Remaining.IsEmpty()) {
      EXPECT_TRUE(Painted.empty());
    } else {
      ASSERT_EQ(Painted.size(), 1u);
      EXPECT_EQ(Painted[0].Rect, C.Remaining);
    }
  }
}

TEST_F(PaintingTest, HiddenWindowsAndRedrawOffCollectNothing) {
  // Made without WS_VISIBLE, so the window is hidden and its invalidation is dropped.
  HWND W = Make(WS_POPUP, Bounds(0, 0, 100, 100));
  InvalidateRect(W, nullptr, TRUE);
  TRect U;
  EXPECT_FALSE(GetUpdateRect(W, &U, FALSE));
  HWND V = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  SendMessage(V, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(V, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(V, &U, FALSE));
  SendMessage(V, WM_SETREDRAW, TRUE, 0);
  // What was invalidated while redraw was off has not been kept, so it takes a new call to get an
  // update area.
  InvalidateRect(V, nullptr, TRUE);
  EXPECT_TRUE(GetUpdateRect(V, &U, FALSE));
}

TEST_F(PaintingTest, ShowingAWindowPaintsItParentsFirst) {
  HWND P = Make(WS_POPUP, Bounds(0, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(10, 10, 20, 20));
  Painted.clear();
  ShowWindow(P, SW_SHOW);
  Drain();
  ASSERT_EQ(Painted.size(), 2u);
  EXPECT_EQ(Painted[0].Wnd, P);
  EXPECT_EQ(Painted[1].Wnd, C);
  // The child gets its own WM_PAINT, with the rectangle in its own client coordinates.
  EXPECT_EQ(Painted[1].Rect, TRect(0, 0, 20, 20));
}

// Flags are added to RDW_INVALIDATE, and ChildInvalid tells whether the child should get a share
// of the parent's area.
struct TChildCase {
  const char* Name;
  DWORD ParentStyle;
  UINT Flags;
  bool ChildInvalid;
};

class PaintingChildTest : public PaintingTest, public ::testing::WithParamInterface<TChildCase> {};

TEST_P(PaintingChildTest, ChildrenShareTheirParentsInvalidation) {
  const TChildCase& T = GetParam();
  HWND P = Make(WS_POPUP | WS_VISIBLE | T.ParentStyle, Bounds(0, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(10, 10, 20, 20));
  Drain();
  const TRect R(0, 0, 15, 15);  // overlaps the child's top-left corner
  RedrawWindow(P, &R, nullptr, RDW_INVALIDATE | T.Flags);
  TRect U;
  EXPECT_EQ(GetUpdateRect(C, &U, FALSE), T.ChildInvalid ? TRUE : FALSE) << T.Name;
  if (T.ChildInvalid) {
    // The child starts at 10, 10 in the parent, so the overlap of 10 to 15 becomes 0 to 5 in its
    // own coordinates.
    EXPECT_EQ(U, TRect(0, 0, 5, 5)) << T.Name;
  }
}

// Without a flag the parent's style decides, and WS_CLIPCHILDREN keeps the child out.
// RDW_ALLCHILDREN and RDW_NOCHILDREN overrule the style in either direction.
INSTANTIATE_TEST_SUITE_P(
    Children, PaintingChildTest,
    ::testing::Values(TChildCase{"plain_parent", 0, 0, true},
                      TChildCase{"clipping_parent", WS_CLIPCHILDREN, 0, false},
                      TChildCase{"all_children_even_when_clipped", WS_CLIPCHILDREN, RDW_ALLCHILDREN, true},
                      TChildCase{"no_children", 0, RDW_NOCHILDREN, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PaintingTest, UpdateWindowPaintsAtOnce) {
  HWND P = MakeTop(Bounds(0, 0, 100, 100));
  HWND C = MakeChild(P, Bounds(10, 10, 20, 20));
  Drain();
  Painted.clear();
  InvalidateRect(P, nullptr, FALSE);
  // Paints before returning, parent then child, without waiting for the message loop. The later
  // Drain finds nothing left to do.
  EXPECT_TRUE(UpdateWindow(P));
  ASSERT_EQ(Painted.size(), 2u) << "no loop ran";
  EXPECT_EQ(Painted[0].Wnd, P);
  EXPECT_EQ(Painted[1].Wnd, C);
  EXPECT_EQ(Drain(), 0);
  EXPECT_FALSE(UpdateWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x9990000))));
}

TEST_F(PaintingTest, RedrawWindowFlags) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  Log().Clear();
  Painted.clear();
  // Erase now, paint later.
  RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
  // RDW_ERASENOW sends the erase message during the call, while the paint itself waits for the
  // loop.
  EXPECT_EQ(Log().Count(W, WM_ERASEBKGND), 1u);
  EXPECT_TRUE(Painted.empty());
  Drain();
  ASSERT_EQ(Painted.size(), 1u);
  // The background was already erased, so BeginPaint has nothing to erase and reports no erasing
  // left to the painter.
  EXPECT_FALSE(Painted[0].Erase);
  EXPECT_EQ(Log().Count(W, WM_ERASEBKGND), 1u) << "erased once only";
  // Internal paint: a WM_PAINT without an update region.
  Painted.clear();
  RedrawWindow(W, nullptr, nullptr, RDW_INTERNALPAINT);
  Drain();
  ASSERT_EQ(Painted.size(), 1u);
  EXPECT_TRUE(Painted[0].Rect.IsEmpty());
  // Validation undoes invalidation.
  Painted.clear();
  RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE);
  RedrawWindow(W, nullptr, nullptr, RDW_VALIDATE);
  Drain();
  EXPECT_TRUE(Painted.empty());
}

TEST_F(PaintingTest, EraseFlagReachesThePaintWhenNotErased) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  Painted.clear();
  // Answering 0 says that the window did not erase its background, so BeginPaint passes the duty
  // on in fErase.
  Answer(W, WM_ERASEBKGND, 0);  // "not erased"
  InvalidateRect(W, nullptr, TRUE);
  Drain();
  ASSERT_EQ(Painted.size(), 1u);
  EXPECT_TRUE(Painted[0].Erase);
}

TEST_F(PaintingTest, DefaultErasingFillsWithTheClassBrush) {
  HWND W = MakeTop(Bounds(300, 200, 100, 100));
  HWND C = MakeChild(W, Bounds(10, 10, 20, 20));
  Drain();
  const TRect Screen(300, 200, 400, 300);
  // The class background is COLOR_WINDOW (white).
  EXPECT_EQ(Headless->ScreenPixel(350, 250), 0xFFFFFFu);
  // COLORREF keeps red in the lowest byte while a screen pixel has it in the highest, so RGB(10,
  // 20, 30) shows as 0x0A141E. The point 350, 250 is outside the child, which covers 310 to 330 by
  // 210 to 230 on the screen; 315, 215 is inside it.
  SetSysColors(1, std::vector<Integer>{COLOR_WINDOW}.data(), std::vector<COLORREF>{RGB(10, 20, 30)}.data());
  InvalidateRect(W, nullptr, TRUE);
  Drain();
  EXPECT_EQ(Headless->ScreenPixel(350, 250), 0x0A141Eu);
  EXPECT_EQ(Headless->ScreenPixel(315, 215), 0x0A141Eu) << "the child erases too";
  // System colours are shared by all windows, so white is put back for the tests that follow.
  SetSysColors(1, std::vector<Integer>{COLOR_WINDOW}.data(), std::vector<COLORREF>{RGB(255, 255, 255)}.data());
  (void)Screen;
  (void)C;
}

TEST_F(PaintingTest, DeviceContextsPaintAtTheWindowsPlace) {
  HWND P = Make(WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, Bounds(100, 100, 200, 200));
  HWND C = MakeChild(P, Bounds(20, 30, 50, 40));
  Drain();
  TWindowDCInfo I;
  HDC DC = GetDC(C);
  ASSERT_NE(DC, nullptr);
  ASSERT_TRUE(GetWindowDCInfo(DC, I));
  EXPECT_EQ(I.Wnd, C);
  EXPECT_NE(I.Surface, nullptr);
  // Origin and clip count from the top-left of the top window, frame included: 20, 30 in the
  // client area plus a border of 1 gives 21, 31.
  EXPECT_EQ(I.Origin, TPoint(21, 31));  // inside the parent's border
  EXPECT_EQ(I.Clip, TRegionData(Bounds(21, 31, 50, 40)));
  EXPECT_EQ(WindowFromDC(DC), C);
  EXPECT_EQ(ReleaseDC(C, DC), 1);
  // A second release finds nothing and returns 0, and the context's information is gone with it.
  EXPECT_EQ(ReleaseDC(C, DC), 0);
  EXPECT_FALSE(GetWindowDCInfo(DC, I));
  // The parent's client DC leaves its child out; its window DC takes the frame.
  DC = GetDC(P);
  GetWindowDCInfo(DC, I);
  // The client area is 200 less a border of 1 on each side. WS_CLIPCHILDREN then cuts the child's
  // rectangle out of it.
  EXPECT_EQ(I.Clip, TRegionData(Bounds(1, 1, 198, 198)).Subtract(TRegionData(Bounds(21, 31, 50, 40))));
  ReleaseDC(P, DC);
  DC = GetWindowDC(P);
  GetWindowDCInfo(DC, I);
  EXPECT_EQ(I.Origin, TPoint(0, 0));
  EXPECT_EQ(I.Clip, TRegionData(Bounds(0, 0, 200, 200)));
  ReleaseDC(P, DC);
}

struct TScrollCase {
  Integer DX, DY;
  TRect Uncovered;
};

class PaintingScrollTest : public PaintingTest, public ::testing::WithParamInterface<TScrollCase> {};

TEST_P(PaintingScrollTest, ScrollingUncoversTheRightStrip) {
  const TScrollCase& S = GetParam();
  HWND W = MakeTop(Bounds(0, 0, 100, 80));
  Drain();
  TRect Update;
  // The region has to exist before the call, which replaces its contents. It belongs to the test
  // and is deleted at the end.
  HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
  // The uncovered strip is one rectangle, hence SIMPLEREGION. It is reported three ways, in
  // Update, in the region and as the window's update area, and all three must agree.
  EXPECT_EQ(ScrollWindowEx(W, S.DX, S.DY, nullptr, nullptr, Rgn, &Update, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(Update, S.Uncovered);
  TRect Box;
  GetRgnBox(Rgn, &Box);
  EXPECT_EQ(Box, S.Uncovered);
  TRect U;
  GetUpdateRect(W, &U, FALSE);
  EXPECT_EQ(U, S.Uncovered);
  DeleteObject(Rgn);
}

// Moving up by 10 in a window 80 high uncovers rows 70 to 80, and moving left by 25 uncovers
// columns 75 to 100. A move of 200 is more than the height and uncovers everything.
INSTANTIATE_TEST_SUITE_P(Directions, PaintingScrollTest,
                         ::testing::Values(TScrollCase{0, -10, {0, 70, 100, 80}}, TScrollCase{0, 10, {0, 0, 100, 10}},
                                           TScrollCase{-25, 0, {75, 0, 100, 80}},
                                           TScrollCase{25, 0, {0, 0, 25, 80}},
                                           TScrollCase{0, 200, {0, 0, 100, 80}}));

TEST_F(PaintingTest, ScrollingMovesPixelsAndThePendingUpdate) {
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  TWindowDCInfo I;
  ASSERT_TRUE(GetWindowPaintTarget(W, false, I));
  I.Surface->FillRect(TRect(0, 50, 100, 60), 0xFF0000);
  const TRect Pending(0, 90, 10, 100);
  InvalidateRect(W, &Pending, FALSE);
  // The flags are 0, so the uncovered strip is not invalidated. The stripe at 50 to 60 moves to 30
  // to 40, and the pending area at 90 to 100 to 70 to 80.
  ScrollWindowEx(W, 0, -20, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(I.Surface->Pixel(5, 35), 0xFF0000u);
  EXPECT_EQ(I.Surface->Pixel(5, 55), 0xFFFFFFu);
  TRect U;
  GetUpdateRect(W, &U, FALSE);
  EXPECT_EQ(U, TRect(0, 70, 10, 80)) << "the pending update moved with the pixels, nothing else was added";
  const TRect Clip(0, 0, 100, 50);
  HWND C = MakeChild(W, Bounds(0, 0, 10, 10));
  // The clip rectangle limits the pixels, yet the child still moves by the full 5, 5 because no
  // scroll rectangle was given.
  ScrollWindow(W, 5, 5, nullptr, &Clip);
  TRect R;
  GetWindowRect(C, &R);
  EXPECT_EQ(R.TopLeft(), TPoint(5, 5)) << "ScrollWindow of the whole area moves the children";
}

TEST_F(PaintingTest, TheDrawingLayerMakesTheDeviceContexts) {
  // Stands in for the drawing layer: it hands out made-up handles, notes what each was made for,
  // and checks at release whether the window information can still be looked up.
  struct TProvider : TWindowDCProvider {
    std::vector<TWindowDCInfo> Made;
    std::vector<bool> InfoAtRelease;
    UINT_PTR Next = 0x5550;
    HDC CreateWindowDC(const TWindowDCInfo& Info) override {
      Made.push_back(Info);
      Next += 4;
      return reinterpret_cast<HDC>(Next);
    }
    void ReleaseWindowDC(HDC DC) override {
      TWindowDCInfo I;
      InfoAtRelease.push_back(GetWindowDCInfo(DC, I));
    }
  } Provider;
  HWND W = MakeTop(Bounds(0, 0, 100, 100));
  Drain();
  // Installed after the first paint, so that only the paint below is counted.
  TWindowDCProvider* Old = SetWindowDCProvider(&Provider);
  const TRect R(10, 10, 20, 20);
  InvalidateRect(W, &R, FALSE);
  Drain();
  ASSERT_EQ(Provider.Made.size(), 1u) << "BeginPaint asked for one";
  EXPECT_EQ(Provider.Made[0].Wnd, W);
  EXPECT_EQ(Provider.Made[0].Clip, TRegionData(R)) << "clipped to the update region";
  EXPECT_EQ(Provider.InfoAtRelease, std::vector<bool>{true}) << "released through the provider, still known";
  HDC DC = GetDC(W);
  EXPECT_EQ(DC, reinterpret_cast<HDC>(Provider.Next));
  EXPECT_EQ(WindowFromDC(DC), W);
  EXPECT_EQ(ReleaseDC(W, DC), 1);
  // Provider is local to the test, so the previous one has to be back in place before it goes out
  // of scope.
  EXPECT_EQ(SetWindowDCProvider(Old), &Provider);
}

TEST_F(PaintingTest, BeginPaintFailsCleanly) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  EXPECT_EQ(BeginPaint(W, nullptr), nullptr);
  PAINTSTRUCT PS;
  // The handle names no window, so no context is made.
  EXPECT_EQ(BeginPaint(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x8880000)), &PS), nullptr);
  EXPECT_FALSE(EndPaint(W, nullptr));
  EXPECT_FALSE(InvalidateRgn(W, reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x1232)), TRUE));
}

}  // namespace vx::test
