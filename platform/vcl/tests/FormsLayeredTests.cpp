// Forms with AlphaBlend and TransparentColor: what shows on the screen.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

namespace {

// The colours differ in all three channels, so a mixture cannot pass for either of them. On the
// screen they read 0xC80064 and 0x0064FA.
constexpr TColor kBelowColor = RGB(200, 0, 100);
constexpr TColor kAboveColor = RGB(0, 100, 250);

class FormsLayeredTest : public TFormsTest {
 protected:
  // A plain form with a borderless one exactly above it.
  void SetUp() override {
    TFormsTest::SetUp();
    Below = MakeForm(Bounds(200, 200, 200, 150));
    // Without borders the whole rectangle shows the form's colour, so a pixel tells directly which
    // form, or what mixture, is seen there.
    Below->SetBorderStyle(bsNone);
    Below->SetColor(kBelowColor);
    Above = MakeForm(Bounds(200, 200, 200, 150));
    Above->SetBorderStyle(bsNone);
    Above->SetColor(kAboveColor);
  }
  // Above is shown last and so lies on top. This is kept out of SetUp so that a test can set
  // properties before the windows exist.
  void ShowBoth() {
    Below->Show();
    Above->Show();
    Drain();
  }

  TForm* Below = nullptr;
  TForm* Above = nullptr;
};

}  // namespace

TEST_F(FormsLayeredTest, AlphaBlendValueSetsTheOpacity) {
  ShowBoth();
  EXPECT_EQ(Headless->ScreenPixel(300, 275), 0x0064FAu);
  Above->SetAlphaBlend(true);
  EXPECT_EQ(Headless->ScreenPixel(300, 275), 0x0064FAu) << "255 is opaque";
  struct TCase {
    Byte Value;
    UInt32 Expected;  // 0x00RRGGBB on the screen
  };
  // Each channel is (above x value + below x (255 - value)) / 255, rounded. At 128, red is 200 x
  // 127 / 255 = 100, green 50 and blue 175, which makes 0x6432AF.
  const TCase Cases[] = {{128, 0x6432AF}, {0, 0xC80064}, {64, 0x96198A}, {191, 0x324BD4}, {255, 0x0064FA}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Value));
    Above->SetAlphaBlendValue(C.Value);
    EXPECT_EQ(Headless->ScreenPixel(300, 275), C.Expected);
    COLORREF Key = 0;
    BYTE Alpha = 0;
    DWORD Flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Above->Handle(), &Key, &Alpha, &Flags));
    EXPECT_EQ(Alpha, C.Value);
    EXPECT_EQ(Flags, LWA_ALPHA);
  }
  // Half transparent just before switching off, so the opaque pixel at the end cannot be a
  // leftover of the value 255.
  Above->SetAlphaBlendValue(128);
  Above->SetAlphaBlend(false);
  EXPECT_EQ(GetWindowLong(Above->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(Headless->ScreenPixel(300, 275), 0x0064FAu);
}

TEST_F(FormsLayeredTest, SettingsMadeBeforeTheHandleApplyWhenItIsCreated) {
  Above->SetAlphaBlend(true);
  Above->SetAlphaBlendValue(128);
  ShowBoth();
  EXPECT_EQ(Headless->ScreenPixel(300, 275), 0x6432AFu);
  // A new window keeps them too.
  Above->RecreateWnd();
  // RecreateWnd gives up the window and this makes the new one, which starts without opacity, so
  // the form has to apply its settings again.
  Above->HandleNeeded();
  Drain();
  EXPECT_EQ(Headless->ScreenPixel(300, 275), 0x6432AFu);
}

TEST_F(FormsLayeredTest, TransparentColorCutsHolesOfThatColour) {
  auto* P = new TPanel(Above);
  P->SetParent(Above);
  P->SetBounds(20, 20, 60, 40);
  P->SetBevelOuter(bvNone);
  P->SetColor(RGB(10, 200, 10));
  ShowBoth();
  // The panel covers (220, 220) to (280, 260) on the screen, so this is its middle. The later
  // points at (350, 300) show the bare form.
  const UInt32 PanelPixel = Headless->ScreenPixel(250, 240);
  ASSERT_NE(PanelPixel, 0xC80064u);
  Above->SetTransparentColorValue(kAboveColor);
  Above->SetTransparentColor(true);
  EXPECT_EQ(Headless->ScreenPixel(350, 300), 0xC80064u) << "the form's colour is a hole";
  EXPECT_EQ(Headless->ScreenPixel(250, 240), PanelPixel) << "the panel stays";
  // Another key: the form shows again.
  Above->SetTransparentColorValue(clBlack);
  EXPECT_EQ(Headless->ScreenPixel(350, 300), 0x0064FAu);
  COLORREF Key = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Above->Handle(), &Key, nullptr, nullptr));
  EXPECT_EQ(Key, RGB(0, 0, 0));
  // Both together.
  Above->SetTransparentColorValue(kAboveColor);
  Above->SetAlphaBlendValue(128);
  Above->SetAlphaBlend(true);
  // The key wins over the opacity: a keyed pixel shows the form below in full, not mixed with half
  // of the colour above.
  EXPECT_EQ(Headless->ScreenPixel(350, 300), 0xC80064u);
  DWORD Flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Above->Handle(), nullptr, nullptr, &Flags));
  EXPECT_EQ(Flags, LWA_ALPHA | LWA_COLORKEY);
}

}  // namespace vx::test
