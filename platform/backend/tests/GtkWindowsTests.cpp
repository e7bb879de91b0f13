// Layered windows, the program's own cursors, input-method composition and
// popup windows of the window layer on the GTK backend, checked on the X
// server (Xvfb in the test run). Without a display they are skipped.
#if defined(VEXOR_HAVE_GTK)
#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/backend/GtkBackend.h"
#include "platform/backend/tests/GtkTestSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Icons.h"
#include "platform/win/Imm.h"
#include "platform/win/Windows.h"

#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace vx {

namespace {

using namespace gtktest;

// Colours at screen points in a screenshot another X client (xwd) takes
// of the root window; empty when it could not be taken or read.
std::vector<UInt32> XwdPixels(const std::vector<TPoint>& Points) {
  // The process id in the name keeps two test processes running at the same time from overwriting
  // each other's screenshot.
  const String File = "/tmp/vx-gtk-windows-" + std::to_string(::getpid()) + ".xwd";
  // xwd is another client, so drawing requests still buffered on this connection must be sent
  // before it reads the root window.
  gdk_display_flush(gdk_display_get_default());
  if (std::system(("xwd -root -silent -out " + File).c_str()) != 0) return {};
  std::ifstream In(File, std::ios::binary);
  const std::vector<char> D((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  std::remove(File.c_str());
  // Reads the header's 32-bit word number I, most significant byte first whatever the byte order
  // of the pixels. It checks no bounds itself.
  auto Field = [&](std::size_t I) {
    const auto* B = reinterpret_cast<const unsigned char*>(D.data()) + I * 4;
    return UInt32(B[0]) << 24 | UInt32(B[1]) << 16 | UInt32(B[2]) << 8 | B[3];
  };
  // This has to come before the first Field call: the last word read, 19, ends at byte 80, and an
  // empty or cut-off file would be read past its end.
  if (D.size() < 100) return {};
  // Header: size, width, byte order, bytes per line, colour count. A
  // picture of windows of several visuals says 24 bits a pixel but keeps 32.
  const UInt32 HeaderSize = Field(0), Width = Field(4), LsbFirst = Field(7) == 0, Line = Field(12);
  // The pixels start after the header and a colour table of 12 bytes an entry; 256 colours put
  // them 3072 bytes behind the header.
  const std::size_t Data = HeaderSize + std::size_t(Field(19)) * 12;
  // The pixel size comes from the line length, 5120 / 1280 = 4 for instance. The zero test stands
  // first because it guards the division.
  if (Width == 0 || Line / Width != 4) return {};
  std::vector<UInt32> Out;
  for (const TPoint& P : Points) {
    // With lines of 5120 bytes the point (300, 180) lies 180 * 5120 + 300 * 4 = 922800 bytes into
    // the pixels. One point outside the file makes the whole result empty.
    const std::size_t At = Data + std::size_t(P.Y) * Line + std::size_t(P.X) * 4;
    if (At + 4 > D.size()) return {};
    const auto* B = reinterpret_cast<const unsigned char*>(D.data()) + At;
    const UInt32 V = LsbFirst ? (UInt32(B[3]) << 24 | UInt32(B[2]) << 16 | UInt32(B[1]) << 8 | B[0])
                              : (UInt32(B[0]) << 24 | UInt32(B[1]) << 16 | UInt32(B[2]) << 8 | B[3]);
    // Drops the unused top byte, so the values compare directly with XScreenPixel's.
    Out.push_back(V & 0xFFFFFF);
  }
  return Out;
}

// Finds the window through the surface whose owner is Wnd. The result is 0 while no surface has
// that owner, so callers test it or ask again while pumping. On a backend other than GTK the
// reference cast throws.
Window XWindowOf(HWND Wnd) {
  for (TBackendSurface* S : dynamic_cast<TGtkBackend&>(Backend()).Surfaces())
    if (S->Owner() == Wnd) return TGtkBackend::NativeWindow(S);
  return 0;
}

// Whether the window's shape of Kind (ShapeBounding, ShapeInput) holds the
// point (window coordinates).
bool ShapeHolds(Window W, int Kind, int X, int Y) {
  // The shape is the union of the server's rectangles, each without its right and bottom edge: one
  // at x 0 with width 20 holds 19 but not 20. With no rectangles no point is held.
  int Count = 0, Order = 0;
  XRectangle* R = XShapeGetRectangles(XDisplay(), W, Kind, &Count, &Order);
  bool In = false;
  for (int I = 0; I < Count; ++I)
    In = In || (X >= R[I].x && Y >= R[I].y && X < R[I].x + R[I].width && Y < R[I].y + R[I].height);
  if (R) XFree(R);
  return In;
}

// The window's _NET_WM_WINDOW_OPACITY (-1 when it has none).
long long Opacity(Window W) {
  Atom Type;
  int Format;
  unsigned long N = 0, After = 0;
  unsigned char* Data = nullptr;
  long long V = -1;
  // Asks for one 32-bit item. Xlib hands such items over as unsigned long, which may be 64 bits
  // wide, hence the cast and the mask. A missing property still returns Success, but with no
  // items, so V stays -1, a value the mask can't produce.
  if (XGetWindowProperty(XDisplay(), W, XInternAtom(XDisplay(), "_NET_WM_WINDOW_OPACITY", False), 0, 1, False,
                         XA_CARDINAL, &Type, &Format, &N, &After, &Data) == Success &&
      Data && N == 1)
    V = static_cast<long long>(*reinterpret_cast<unsigned long*>(Data) & 0xFFFFFFFFul);
  if (Data) XFree(Data);
  return V;
}

void XTap(KeySym Sym) {
  XKey(Sym, true);
  XKey(Sym, false);
}

// Rectangles painted over a window's colour, in order.
std::map<HWND, std::vector<std::pair<TRect, COLORREF>>>& Patches() {
  // Shared by SolidProc and the fixtures, and outlives a single test; SolidProc drops a window's
  // entry at WM_NCDESTROY, so a later window with the same handle doesn't inherit it.
  static std::map<HWND, std::vector<std::pair<TRect, COLORREF>>> P;
  return P;
}

void FillWith(HDC DC, const TRect& R, COLORREF C) {
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// Paints its whole client area with the colour in its user data, and the
// window's patches over it.
LRESULT SolidProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_PAINT) {
    PAINTSTRUCT PS;
    HDC DC = BeginPaint(Wnd, &PS);
    RECT R;
    GetClientRect(Wnd, &R);
    // The colour is looked up at each paint, because Make can store it only once CreateWindowEx
    // has returned the handle.
    FillWith(DC, R, static_cast<COLORREF>(GetWindowLongPtr(Wnd, GWLP_USERDATA)));
    // Later patches cover earlier ones, so a repaint ends with the same picture as painting them
    // one after the other.
    for (const auto& [Area, Color] : Patches()[Wnd]) FillWith(DC, Area, Color);
    EndPaint(Wnd, &PS);
    return 0;
  }
  if (Msg == WM_NCDESTROY) Patches().erase(Wnd);
  // Reports the background as erased: WM_PAINT covers the whole client area anyway.
  if (Msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// Runs the window layer on the display backend for one test and puts the former backend back
// afterwards. Unlike TGtkTest, which takes backend events through a sink, its tests see messages,
// so the waiting here has to dispatch them.
class GtkWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveX11Display()) GTEST_SKIP() << "no X display (install xvfb-run)";
    // Remembered before the switch, for TearDown to restore. The switch can be refused, for
    // instance while a surface of the headless backend is still alive.
    Previous = &Backend();
    ASSERT_TRUE(UseDisplayBackend());
    B = dynamic_cast<TGtkBackend*>(&Backend());
    ASSERT_NE(B, nullptr);
    // The class stays registered for the whole process, so only the first test registers it and
    // the later ones reuse the result.
    static const bool Registered = [] {
      WNDCLASS C;
      C.lpfnWndProc = SolidProc;
      C.lpszClassName = "VxGtkSolid";
      C.hCursor = LoadCursor(nullptr, IDC_ARROW);
      return RegisterClass(&C) != 0;
    }();
    ASSERT_TRUE(Registered);
  }
  // Also runs after a skipped SetUp, when B is null and there is nothing to restore. The order
  // matters: windows are destroyed and their last messages pumped while the display backend is
  // still in place.
  void TearDown() override {
    for (HWND W : Made)
      if (IsWindow(W)) DestroyWindow(W);
    if (B) {
      Pump(3);
      SetBackend(Previous == B ? nullptr : Previous);
    }
  }
  // The window stays hidden unless Style has WS_VISIBLE. It is recorded in Made, so TearDown
  // destroys it even when an assertion ends the test early.
  HWND Make(const TRect& R, COLORREF Color, DWORD Style = WS_POPUP, DWORD ExStyle = 0) {
    HWND W = CreateWindowEx(ExStyle, "VxGtkSolid", "", Style, R.Left, R.Top, R.Width(), R.Height(), nullptr,
                            nullptr, nullptr, nullptr);
    SetWindowLongPtr(W, GWLP_USERDATA, static_cast<LONG_PTR>(Color));
    Made.push_back(W);
    return W;
  }
  // Runs the message loop a few rounds.
  void Pump(int Rounds) {
    // Each round empties the message queue, then waits up to about 10 ms for the window system;
    // what that brings is dispatched in the next round.
    for (int I = 0; I < Rounds; ++I) {
      MSG M;
      while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&M);
        DispatchMessage(&M);
      }
      B->WaitForEvents(10);
    }
  }
  // Runs the message loop until Done (bounded: a broken run ends).
  template <typename F>
  bool PumpUntil(F Done) {
    // At most 300 rounds, about three seconds when nothing arrives. Done is asked after each
    // round, so it should be cheap and repeatable.
    for (int I = 0; I < 300; ++I) {
      Pump(1);
      if (Done()) return true;
    }
    return Done();
  }
  static Integer RGBOf(COLORREF C) { return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C); }

  TBackend* Previous = nullptr;
  TGtkBackend* B = nullptr;
  std::vector<HWND> Made;
};

}  // namespace

// The loop below uses only PeekMessage, WaitMessage and DispatchMessage, not the fixture's Pump,
// so the popup must reach the screen through the message functions alone.
TEST_F(GtkWindowsTest, APopupShownInsideANestedLoopShowsItsPixelsOnTheScreen) {
  HWND Form = Make(TRect(80, 60, 500, 300), RGB(240, 240, 240), WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(PumpUntil([] { return XScreenPixel(300, 200) == 0xF0F0F0u; }));
  // As a popup menu: made at its place, then shown in its own loop.
  HWND Menu = Make(TRect(268, 171, 364, 197), RGB(0, 120, 215), WS_POPUP,
                   WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE: the call only raises and shows the
  // window, without activating it.
  SetWindowPos(Menu, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetTimer(Form, 1, 20, nullptr);  // ends each wait, so that a broken run ends
  bool Shown = false;
  for (int I = 0; I < 300 && !Shown; ++I) {
    MSG M;
    if (!PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)) {
      WaitMessage();
    } else if (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessage(&M);
    }
    // One point inside and two close to opposite corners of (268, 171)-(364, 197), so a partly
    // painted popup doesn't pass. RGB(0, 120, 215) is 0x0078D7 on the screen.
    Shown = XScreenPixel(300, 180) == 0x0078D7u && XScreenPixel(269, 172) == 0x0078D7u &&
            XScreenPixel(362, 195) == 0x0078D7u;
  }
  EXPECT_TRUE(Shown) << std::hex << XScreenPixel(300, 180) << " " << XScreenPixel(269, 172) << " "
                     << XScreenPixel(362, 195);
  for (int I = 0; I < 20; ++I) {
    MSG M;
    if (!PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
    else if (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  }
  // And it stays, while the loop goes on, for screenshots too.
  EXPECT_EQ(XScreenPixel(300, 180), 0x0078D7u);
  if (HaveProgram("xwd")) {
    // The third point lies on the form beside the menu and must keep the form's colour.
    EXPECT_EQ(XwdPixels({{300, 180}, {269, 172}, {150, 100}}), (std::vector<UInt32>{0x0078D7u, 0x0078D7u, 0xF0F0F0u}));
  }
  KillTimer(Form, 1);
}

namespace {

// Two windows on the same place, the upper one layered with a square of
// the key colour in it.
class GtkLayeredTest : public GtkWindowsTest {
 protected:
  void SetUp() override {
    GtkWindowsTest::SetUp();
    // A skip or failed assertion in the base SetUp returns only from that function, so it has to
    // be checked here before windows are made.
    if (IsSkipped() || HasFatalFailure()) return;
    Lower = Make(TRect(600, 100, 800, 300), RGB(200, 0, 100), WS_POPUP | WS_VISIBLE);
    Upper = Make(TRect(600, 100, 800, 300), RGB(0, 100, 250), WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
    // Made last, the upper window covers the lower one: RGB(0, 100, 250) reads as 0x0064FA, while
    // the lower one's colour would be 0xC80064.
    ASSERT_TRUE(PumpUntil([] { return XScreenPixel(700, 200) == 0x0064FAu; }));
    // The windows start at (600, 100), so this square covers (620, 120)-(660, 160) on the screen,
    // with (640, 140) in its middle.
    Fill(TRect(20, 20, 60, 60), RGB(255, 0, 255));
    ASSERT_TRUE(PumpUntil([] { return XScreenPixel(640, 140) == 0xFF00FFu; }));
  }
  // Paints a patch at once, and keeps it for later painting.
  void Fill(const TRect& R, COLORREF C) {
    // Recorded as well as drawn, since the next WM_PAINT fills the whole window and would
    // otherwise wipe the patch out.
    Patches()[Upper].emplace_back(R, C);
    HDC DC = GetDC(Upper);
    FillWith(DC, R, C);
    ReleaseDC(Upper, DC);
  }
  HWND Lower = nullptr, Upper = nullptr;
};

}  // namespace

TEST_F(GtkLayeredTest, TheColourKeyCutsAHoleThatShowsAndPassesClicksToTheWindowBelow) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, RGB(255, 0, 255), 0, LWA_COLORKEY));
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(640, 140) == 0xC80064u; })) << std::hex << XScreenPixel(640, 140);
  EXPECT_EQ(XScreenPixel(700, 200), 0x0064FAu);
  const Window W = XWindowOf(Upper);
  ASSERT_NE(W, 0u);
  // Kept tells whether the point still belongs to the window. The cases sit on both sides of the
  // square's edges: 20 and 59 are cut out, 19 and 60 stay.
  struct TCase {
    int X, Y;
    bool Kept;
  } Cases[] = {{40, 40, false}, {20, 20, false}, {59, 59, false}, {19, 40, true}, {60, 40, true}, {100, 100, true}};
  for (const auto& C : Cases) {
    // The bounding shape decides what is visible and the input shape where clicks land, so both
    // need the same hole.
    EXPECT_EQ(ShapeHolds(W, ShapeBounding, C.X, C.Y), C.Kept) << C.X << "," << C.Y;
    EXPECT_EQ(ShapeHolds(W, ShapeInput, C.X, C.Y), C.Kept) << C.X << "," << C.Y;
  }
}

TEST_F(GtkLayeredTest, TheHoleFollowsWhatIsPaintedAndGoesWithThePlainWindow) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, RGB(255, 0, 255), 0, LWA_COLORKEY));
  ASSERT_TRUE(PumpUntil([] { return XScreenPixel(640, 140) == 0xC80064u; }));
  // Painted over, the hole closes; key-coloured paint elsewhere opens one.
  Fill(TRect(20, 20, 60, 60), RGB(0, 200, 0));
  // On the screen this patch is (720, 250)-(780, 290), so (750, 270) shows whether the new hole
  // has opened.
  Fill(TRect(120, 150, 180, 190), RGB(255, 0, 255));
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(640, 140) == 0x00C800u && XScreenPixel(750, 270) == 0xC80064u; }))
      << std::hex << XScreenPixel(640, 140) << " " << XScreenPixel(750, 270);
  EXPECT_TRUE(ShapeHolds(XWindowOf(Upper), ShapeInput, 40, 40));
  EXPECT_FALSE(ShapeHolds(XWindowOf(Upper), ShapeInput, 150, 170));
  // Without the key the window shows whole again.
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, 0, 255, 0));
  // The key colour itself is visible now, being ordinary paint once no key is set.
  EXPECT_TRUE(PumpUntil([] { return XScreenPixel(750, 270) == 0xFF00FFu; })) << std::hex << XScreenPixel(750, 270);
  EXPECT_TRUE(ShapeHolds(XWindowOf(Upper), ShapeInput, 150, 170));
}

TEST_F(GtkLayeredTest, ConstantAlphaIsTheWindowsOpacityUntilTheFlagsGo) {
  const Window W = XWindowOf(Upper);
  ASSERT_NE(W, 0u);
  EXPECT_EQ(Opacity(W), -1);
  struct TCase {
    BYTE Alpha;
  } Cases[] = {{128}, {0}, {200}};
  for (const auto& C : Cases) {
    ASSERT_TRUE(SetLayeredWindowAttributes(Upper, 0, C.Alpha, LWA_ALPHA));
    // Scales 0..255 to the property's full 32-bit range: 128 gives 0x80808080. The 64-bit product
    // can't overflow, and the tolerance of 0x100 leaves room for rounding.
    const long long Want = static_cast<long long>(0xFFFFFFFFull * C.Alpha / 255);
    EXPECT_TRUE(PumpUntil([&] { return std::llabs(Opacity(W) - Want) <= 0x100; }))
        << int(C.Alpha) << ": " << Opacity(W) << " want " << Want;
  }
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, 0, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return Opacity(W) == -1; })) << Opacity(W);
}

TEST_F(GtkWindowsTest, LayeredAttributesSetBeforeTheWindowShowsApplyWhenItDoes) {
  Make(TRect(600, 400, 700, 500), RGB(200, 0, 100), WS_POPUP | WS_VISIBLE);
  HWND W = Make(TRect(600, 400, 700, 500), RGB(0, 100, 250), WS_POPUP, WS_EX_LAYERED);
  // Only recorded, not drawn, as the window isn't shown yet; its first WM_PAINT lays the key
  // colour over the left half.
  Patches()[W].emplace_back(TRect(0, 0, 50, 100), RGB(0, 255, 0));
  ASSERT_TRUE(SetLayeredWindowAttributes(W, RGB(0, 255, 0), 100, LWA_ALPHA | LWA_COLORKEY));
  ShowWindow(W, SW_SHOWNOACTIVATE);
  const long long Want = static_cast<long long>(0xFFFFFFFFull * 100 / 255);
  EXPECT_TRUE(PumpUntil([&] {
    // Looked up anew each round, since the native window may not exist until the window is shown.
    const Window X = XWindowOf(W);
    return X && std::llabs(Opacity(X) - Want) <= 0x100 && XScreenPixel(620, 450) == 0xC80064u;
  })) << std::hex << XScreenPixel(620, 450);
  EXPECT_EQ(XScreenPixel(680, 450), 0x0064FAu);  // no compositor: the alpha is the window manager's to show
}

namespace {

// A 16x16 cursor: red with a transparent right half, its hot spot at (3, 5).
HCURSOR MakeRedCursor() {
  TIconImage I;
  I.Width = I.Height = 16;
  I.BitCount = 32;
  I.Hot = POINT(3, 5);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X) {
      // Pixels are ARGB, row by row: opaque red on the left, alpha 0 on the right. The mask
      // agrees, with 1 where the cursor is transparent.
      I.Pixels.push_back(X < 8 ? 0xFFFF0000u : 0x00000000u);
      I.Mask.push_back(X < 8 ? 0 : 1);
    }
  return CreateIconFromImage(I, false);
}

}  // namespace

TEST_F(GtkWindowsTest, TheProgramsOwnCursorShowsWithItsPixelsAndHotSpot) {
  int Event = 0, Error = 0;
  if (!XFixesQueryExtension(XDisplay(), &Event, &Error)) GTEST_SKIP() << "the X server has no XFIXES";
  Make(TRect(300, 300, 500, 500), RGB(255, 255, 255), WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(PumpUntil([] { return XScreenPixel(400, 400) == 0xFFFFFFu; }));
  // The server reports the cursor at the pointer's place, so the pointer has to be over the
  // program's window first.
  XMoveTo(400, 400);
  Pump(10);
  HCURSOR Cur = MakeRedCursor();
  ASSERT_NE(Cur, nullptr);
  SetCursor(Cur);
  XFixesCursorImage* I = nullptr;
  // Frees the image of the round before and leaves the newest in I, which the checks after the
  // wait read.
  auto Shows = [&] {
    if (I) XFree(I);
    I = XFixesGetCursorImage(XDisplay());
    return I && I->width == 16 && I->height == 16;
  };
  ASSERT_TRUE(PumpUntil(Shows));
  EXPECT_EQ(I->xhot, 3);
  EXPECT_EQ(I->yhot, 5);
  // Row 2, column 2 is in the red half; column 12 of the same row is in the transparent one, where
  // only the alpha counts. XFixes stores each pixel in an unsigned long, hence the casts.
  EXPECT_EQ(static_cast<UInt32>(I->pixels[2 * 16 + 2]), 0xFFFF0000u);
  EXPECT_EQ(static_cast<UInt32>(I->pixels[2 * 16 + 12]) >> 24, 0u);
  XFree(I);
  I = nullptr;
  // A standard cursor is the theme's again.
  SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  EXPECT_TRUE(PumpUntil([&] {
    if (I) XFree(I);
    I = XFixesGetCursorImage(XDisplay());
    // Size and hot spot are compared together, because a theme's cursor may be 16x16 too.
    return I && !(I->width == 16 && I->height == 16 && I->xhot == 3 && I->yhot == 5);
  }));
  if (I) XFree(I);
  EXPECT_TRUE(DestroyCursor(Cur));
}

namespace {

struct TImeLog {
  std::vector<UINT> Messages;
  std::vector<String> Compositions;
  String Chars;
};
// Lets the window procedure reach the running test's log; null turns logging off.
TImeLog* GImeLog = nullptr;

// Logs input-method and character messages in order of arrival, then passes each on to SolidProc,
// so painting and default handling go on as usual.
LRESULT ImeProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (GImeLog && (Msg == WM_IME_STARTCOMPOSITION || Msg == WM_IME_COMPOSITION || Msg == WM_IME_ENDCOMPOSITION ||
                  Msg == WM_IME_CHAR || Msg == WM_CHAR)) {
    GImeLog->Messages.push_back(Msg);
    if (Msg == WM_IME_COMPOSITION && (LParam & GCS_COMPSTR)) {
      HIMC C = ImmGetContext(Wnd);
      char Buf[64] = {};
      const LONG N = ImmGetCompositionStringA(C, GCS_COMPSTR, Buf, sizeof(Buf));
      // N is a length in bytes; an error comes back negative and is logged as an empty string.
      GImeLog->Compositions.push_back(String(Buf, N > 0 ? std::size_t(N) : 0));
      ImmReleaseContext(Wnd, C);
    }
    // WParam is taken as one code point and stored as UTF-8, so 0xE9 adds two bytes, C3 A9.
    if (Msg == WM_CHAR) GImeLog->Chars += Utf8Encode(std::u32string(1, static_cast<Char>(WParam)));
  }
  return SolidProc(Wnd, Msg, WParam, LParam);
}

}  // namespace

TEST_F(GtkWindowsTest, TheSimpleInputMethodsHexEntryComposesAndCommitsOnce) {
  WNDCLASS C;
  C.lpfnWndProc = ImeProc;
  C.lpszClassName = "VxGtkIme";
  static const bool Registered = RegisterClass(&C) != 0;
  ASSERT_TRUE(Registered);
  HWND W = CreateWindowEx(0, "VxGtkIme", "", WS_POPUP | WS_VISIBLE, 300, 300, 200, 200, nullptr, nullptr, nullptr,
                          nullptr);
  // This window is not made by Make, so it is added by hand for TearDown to destroy.
  Made.push_back(W);
  SetWindowLongPtr(W, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(255, 255, 255)));
  ASSERT_TRUE(PumpUntil([] { return XScreenPixel(400, 400) == 0xFFFFFFu; }));
  // The keyboard follows the pointer while no window manager sets the focus.
  XMoveTo(400, 400);
  SetFocus(W);
  // Lets the focus change arrive before any key is sent.
  Pump(10);
  TImeLog Log;
  GImeLog = &Log;
  // Control+Shift+U starts GTK's hex entry, the digits e9 name U+00E9, and the space commits it.
  // The modifiers are released before the digits are typed.
  XKey(XK_Control_L, true);
  XKey(XK_Shift_L, true);
  XTap(XK_u);
  XKey(XK_Shift_L, false);
  XKey(XK_Control_L, false);
  XTap(XK_e);
  XTap(XK_9);
  XTap(XK_space);
  const bool Done = PumpUntil([&] { return !Log.Chars.empty(); });
  // A few more rounds after the first character, so that a second commit would show up in the log.
  Pump(5);
  // Log is a local, and the skip and assertions below may leave the test early, so the pointer is
  // cleared before them; TearDown still sends the window messages.
  GImeLog = nullptr;
  if (!Done && Log.Messages.empty()) GTEST_SKIP() << "the input method in use has no hex entry";
  EXPECT_EQ(Log.Chars, "\xC3\xA9");  // é, once
  ASSERT_FALSE(Log.Messages.empty());
  EXPECT_EQ(Log.Messages.front(), WM_IME_STARTCOMPOSITION);
  bool SawDigits = false;
  for (const String& T : Log.Compositions) SawDigits = SawDigits || T.find("e9") != String::npos;
  EXPECT_TRUE(SawDigits);
  // Takes at most as many messages as there are, so a short log fails the comparison instead of
  // reaching before its start.
  const std::vector<UINT> Tail(Log.Messages.end() - std::min<std::size_t>(4, Log.Messages.size()),
                               Log.Messages.end());
  EXPECT_EQ(Tail, (std::vector<UINT>{WM_IME_COMPOSITION, WM_IME_CHAR, WM_IME_ENDCOMPOSITION, WM_CHAR}));
}

}  // namespace vx
#endif
