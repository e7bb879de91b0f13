// The program's own cursors reach the backend as pixels with their hot
// spot; standard cursors still go as their shape.

#include "platform/win/Icons.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class OwnCursorTest : public TWinTest {
 protected:
  // Puts the arrow back while the base fixture is still up, so no test's own cursor stays current
  // for the next one.
  void TearDown() override {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    TWinTest::TearDown();
  }
  // A 4x2 cursor: opaque red, half-transparent green, transparent, blue.
  static HCURSOR MakeColourCursor(POINT Hot) {
    TIconImage I;
    I.Width = 4;
    I.Height = 2;
    I.BitCount = 32;
    I.Hot = Hot;
    // The pixels are alpha, red, green, blue with the colour not yet multiplied by alpha, row by
    // row; the second row is all red.
    I.Pixels = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    I.Mask.assign(8, 0);
    // The mask has one entry per pixel, and 1 marks the transparent one, the third of the first
    // row.
    I.Mask[2] = 1;
    return CreateIconFromImage(I, false);
  }
};

}  // namespace

TEST_F(OwnCursorTest, AColourCursorGoesAsItsPremultipliedPixelsAndHotSpot) {
  HCURSOR C = MakeColourCursor(POINT(3, 1));
  ASSERT_NE(C, nullptr);
  SetCursor(C);
  const auto Img = Headless->CursorImage();
  EXPECT_EQ(Img.Cursor, static_cast<const void*>(C));
  EXPECT_EQ(Img.Size, TSize(4, 2));
  EXPECT_EQ(Img.Hot, TPoint(3, 1));
  ASSERT_EQ(Img.Pixels.size(), 8u);
  EXPECT_EQ(Img.Pixels[0], 0xFFFF0000u);
  // Green 0xFF at alpha 0x80 is scaled to 255 * 128 / 255 = 128, so 0x8000FF00 arrives as
  // 0x80008000. Opaque pixels stay as they were.
  EXPECT_EQ(Img.Pixels[1], 0x80008000u);
  EXPECT_EQ(Img.Pixels[2], 0u);
  EXPECT_EQ(Img.Pixels[3], 0xFF0000FFu);
  // Shape 0 means that no standard shape is set while an own cursor shows.
  EXPECT_EQ(Headless->CursorShape(), 0);
  DestroyCursor(C);
}

TEST_F(OwnCursorTest, AStandardCursorStillGoesAsItsShape) {
  HCURSOR C = MakeColourCursor(POINT(0, 0));
  // Starting from an own cursor makes the first case prove that its image is dropped when a
  // standard one follows.
  SetCursor(C);
  struct TCase {
    LPCSTR Id;
    Integer Shape;
  } Cases[] = {{IDC_IBEAM, 32513}, {IDC_ARROW, 32512}, {IDC_HAND, 32649}};
  for (const auto& K : Cases) {
    SetCursor(LoadCursor(nullptr, K.Id));
    EXPECT_EQ(Headless->CursorShape(), K.Shape);
    EXPECT_EQ(Headless->CursorImage().Cursor, nullptr);
  }
  DestroyCursor(C);
}

TEST_F(OwnCursorTest, AMonochromeCursorShowsMaskedPixelsClearAndInvertedOnesBlack) {
  // 16x1: AND 1 / XOR 0 transparent, AND 0 / XOR 1 white, AND 0 / XOR 0
  // black, AND 1 / XOR 1 inverted.
  const Byte And[] = {0b10010000, 0, 0, 0};
  // The highest bit is the leftmost pixel, and each 16-pixel row takes two bytes, so four bytes
  // cover both rows.
  const Byte Xor[] = {0b01010000, 0, 0, 0};
  HCURSOR C = CreateCursor(nullptr, 1, 0, 16, 2, And, Xor);
  ASSERT_NE(C, nullptr);
  SetCursor(C);
  const auto Img = Headless->CursorImage();
  ASSERT_EQ(Img.Size, TSize(16, 2));
  EXPECT_EQ(Img.Hot, TPoint(1, 0));
  EXPECT_EQ(Img.Pixels[0], 0u);
  EXPECT_EQ(Img.Pixels[1], 0xFFFFFFFFu);
  EXPECT_EQ(Img.Pixels[2], 0xFF000000u);
  // Inversion depends on what lies beneath and has no pixel value of its own, so it becomes opaque
  // black.
  EXPECT_EQ(Img.Pixels[3], 0xFF000000u);
  DestroyCursor(C);
}

TEST_F(OwnCursorTest, DestroyingACursorLetsTheBackendForgetIt) {
  HCURSOR C = MakeColourCursor(POINT(0, 0));
  SetCursor(C);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  ASSERT_TRUE(DestroyCursor(C));
  const auto F = Headless->ForgottenCursors();
  ASSERT_FALSE(F.empty());
  EXPECT_EQ(F.back(), static_cast<const void*>(C));
  // A standard cursor is shared and never forgotten.
  EXPECT_TRUE(DestroyCursor(LoadCursor(nullptr, IDC_ARROW)));
  // F was taken before the arrow was destroyed, so an equal size means that nothing was added.
  EXPECT_EQ(Headless->ForgottenCursors().size(), F.size());
}

TEST_F(OwnCursorTest, TheWindowClassCursorOfTheProgramsOwnShowsOverTheWindow) {
  // The cursor is not destroyed at the end, as the registered class goes on naming it.
  HCURSOR C = MakeColourCursor(POINT(2, 0));
  WNDCLASS WC;
  WC.lpfnWndProc = LoggingProc;
  WC.lpszClassName = "VxOwnCursorClass";
  WC.hCursor = C;
  // Being static, the registration runs once per process; registering the same class name again
  // would fail.
  static const bool Registered = RegisterClass(&WC) != 0;
  ASSERT_TRUE(Registered);
  MakeTop(TRect(10, 10, 110, 110), 0, "VxOwnCursorClass");
  Drain();
  // The point lies inside the window, which spans 10 to 110. The test never calls SetCursor
  // itself, so the image can only come from the class.
  Headless->MouseMove({50, 50});
  Drain();
  EXPECT_EQ(Headless->CursorImage().Cursor, static_cast<const void*>(C));
  EXPECT_EQ(Headless->CursorImage().Hot, TPoint(2, 0));
}

}  // namespace vx::test
