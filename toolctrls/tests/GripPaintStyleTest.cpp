// How the size grips paint: a custom style's colours on the drop-down grip,
// the grid grip panel's upside-down classic grip in the top corners, and
// the design-time hit test of the panel's scroll bar.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Themes.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/tests/FormTestSupport.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;

// A custom style whose size box has the colours it was given.
class TGripStyle : public TCustomStyleServices {
 public:
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return SystemStyle; }
  // Only clBtnFace is ever replaced, and only when StyledFace is set; other colours come back as
  // they were passed in.
  TColor GetSystemColor(TColor Color) const override {
    return Color == clBtnFace && StyledFace != clNone ? StyledFace : Color;
  }
  // Colours are given for the two size box elements alone. On a false return C is left untouched,
  // so the caller has to supply its own colour.
  bool GetElementColor(const TThemedElementDetails& D, TElementColor Which, TColor& C) override {
    if (!(D == GetElementDetails(tsSizeBoxRightAlign)) && !(D == GetElementDetails(tsSizeBoxLeftAlign))) return false;
    const TColor* V = Which == ecFillColor            ? &Fill
                      : Which == ecEdgeHighLightColor ? &Light
                      : Which == ecEdgeShadowColor    ? &Shadow
                                                      : nullptr;
    // clNone is not filtered here: it is returned with true, as if it were a real colour, and the
    // painting code has to cope with it.
    if (!V || *V == clDefault) return false;  // clDefault: the style has none
    C = *V;
    return true;
  }
  bool SystemStyle = false;
  TColor Fill = clDefault, Light = clDefault, Shadow = clDefault;
  TColor StyledFace = clNone;  // clNone: the system's face colour
};

class GripPaintTest : public test::SizableFormTest {
 protected:
  // The style is removed before the base class deletes the form, so the form is torn down without
  // the test style.
  void TearDown() override {
    SetStyleServices(nullptr);
    test::SizableFormTest::TearDown();
  }
  // Ownership passes to SetStyleServices. The returned pointer is for setting colours and must not
  // be used after the style is replaced or reset.
  TGripStyle* InstallStyle() {
    auto S = std::make_unique<TGripStyle>();
    TGripStyle* R = S.get();
    SetStyleServices(std::move(S));
    return R;
  }
  // Pending messages run first so that an invalidated control has painted before its pixel is
  // read. The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x0B0C0D
  // becomes Rgb(11, 12, 13).
  TColor At(TControl* C, Integer X, Integer Y) {
    ProcessPendingMessages();
    const TPoint P = C->ClientToScreen(TPoint(X, Y));
    const UInt32 V = Headless->ScreenPixel(P.X, P.Y);
    return Rgb((V >> 16) & 0xFF, (V >> 8) & 0xFF, V & 0xFF);
  }
  // System colour constants must be resolved to plain RGB before they can be compared with what At
  // returns.
  static TColor RGBOf(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }
};

// In the second row the fill is refused and the highlight is answered with clNone. Both must fall
// back to the system colours, while the shadow still comes from the style, so each colour falls
// back on its own.
TEST_F(GripPaintTest, DropDownGripTakesTheCustomStyleColours) {
  const TColor Face = Rgb(11, 12, 13), Light = Rgb(210, 220, 230), Shadow = Rgb(60, 70, 80);
  struct Case {
    const char* Name;
    bool Custom;
    TColor Fill, Light, Shadow;  // what the style answers (clDefault: nothing)
    TColor ExpFace, ExpLight, ExpShadow;
  } Cases[] = {
      {"all three", true, Face, Light, Shadow, Face, Light, Shadow},
      {"none and clNone", true, clDefault, clNone, Shadow, RGBOf(clBtnFace), RGBOf(clBtnHighlight), Shadow},
      {"classic look", false, Face, Light, Shadow, RGBOf(clBtnFace), RGBOf(clBtnHighlight), RGBOf(clBtnShadow)},
  };
  for (const Case& C : Cases) {
    // The last row installs no style, so its Fill, Light and Shadow go unused and the system
    // colours are expected.
    if (C.Custom) {
      TGripStyle* S = InstallStyle();
      S->Fill = C.Fill;
      S->Light = C.Light;
      S->Shadow = C.Shadow;
    }
    auto* G = new TSizeGripVx(Form);
    G->SetParent(Form);
    // With a triangular window the pixel at (1, 1) would lie outside the bottom-right grip, and
    // the face colour could not be sampled there.
    G->SetTriangleWindow(false);
    G->HandleNeeded();
    G->UpdatePosition();
    G->Invalidate();
    const Integer W = G->Width();
    // The samples below go up to x = 5 and use W - 1 as the bottom row, which relies on the grip
    // being as high as it is wide.
    ASSERT_GT(W, 8);
    // The first group of lines toward the bottom-right corner: highlight,
    // shadow, shadow, face; above them the face fill.
    EXPECT_EQ(At(G, 1, W - 1), C.ExpLight) << C.Name;
    EXPECT_EQ(At(G, 2, W - 1), C.ExpShadow) << C.Name;
    EXPECT_EQ(At(G, 3, W - 1), C.ExpShadow) << C.Name;
    EXPECT_EQ(At(G, 4, W - 1), C.ExpFace) << C.Name;
    // The pattern repeats every four pixels, so the highlight seen at x = 1 returns at x = 5.
    EXPECT_EQ(At(G, 5, W - 1), C.ExpLight) << C.Name;
    EXPECT_EQ(At(G, 1, 1), C.ExpFace) << C.Name;
    // The grip goes before the style does, and before the next row puts its own grip in the same
    // corner.
    delete G;
    SetStyleServices(nullptr);
  }
}

TEST_F(GripPaintTest, GripPanelFillsWithTheStyleFaceColour) {
  InstallStyle()->StyledFace = Rgb(1, 2, 3);
  auto* G = new TSizeGripPanelVx(Form);
  G->SetParent(Form);
  G->SetBounds(0, 0, 17, 17);
  // With the grip never active no lines are drawn, so both opposite corners show the bare fill.
  // That colour comes through GetSystemColor, as the style's element colours are left unset.
  G->SetGripActiveStatus(gasNeverVx);
  G->Invalidate();
  EXPECT_EQ(At(G, 0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(At(G, 16, 16), Rgb(1, 2, 3));
}

TEST_F(GripPaintTest, TopCornerGripPanelsShowTheClassicGripUpsideDown) {
  struct Case {
    TSizeGripPosition Top, Bottom;
  } Cases[] = {{sgpTopRight, sgpBottomRight}, {sgpTopLeft, sgpBottomLeft}};
  constexpr Integer S = 17;
  for (const Case& C : Cases) {
    auto* Top = new TSizeGripPanelVx(Form);
    auto* Bottom = new TSizeGripPanelVx(Form);
    Top->SetParent(Form);
    Bottom->SetParent(Form);
    Top->SetBounds(10, 10, S, S);
    Bottom->SetBounds(50, 10, S, S);
    Top->SetPosition(C.Top);
    Bottom->SetPosition(C.Bottom);
    // Neither panel sits in a corner of the form, so the grip has to be forced on to be painted.
    Top->SetGripActiveStatus(gasAlwaysVx);
    Bottom->SetGripActiveStatus(gasAlwaysVx);
    Top->Invalidate();
    Bottom->Invalidate();
    Integer Asymmetric = 0, Inked = 0;
    for (Integer Y = 0; Y < S; ++Y)
      for (Integer X = 0; X < S; ++X) {
        const TColor B = At(Bottom, X, Y);
        // Row Y of the bottom panel must equal row 16 - Y of the top one, so its last row, 16, is
        // matched with row 0.
        EXPECT_EQ(At(Top, X, S - 1 - Y), B) << C.Top << " " << X << "," << Y;
        // Each comparison adds 0 or 1. Without these two counts, a pair of blank panels or a
        // vertically symmetric grip would also pass the mirror check.
        Asymmetric += B != At(Bottom, X, S - 1 - Y);
        Inked += B != RGBOf(clBtnFace);
      }
    // The grip has stripes and is not its own mirror image.
    EXPECT_GT(Inked, 10) << C.Top;
    EXPECT_GT(Asymmetric, 10) << C.Top;
    delete Top;
    delete Bottom;
  }
}

TEST_F(GripPaintTest, PanelScrollBarTakesTheMouseAtDesignTime) {
  auto* P = new TGridScrollBarPanelControlVx(Form, sbVertical, nullptr);
  P->SetParent(Form);
  // A nonzero answer to CM_DESIGNHITTEST means the control handles the mouse itself at design
  // time. The plain TScrollBar below answers 0, which shows that the panel's bar differs from the
  // stock one.
  EXPECT_EQ(P->ScrollBar()->Perform(CM_DESIGNHITTEST, 0, 0), 1);
  auto* Plain = new TScrollBar(Form);
  Plain->SetParent(Form);
  EXPECT_EQ(Plain->Perform(CM_DESIGNHITTEST, 0, 0), 0);
}

}  // namespace
}  // namespace vx
