// The themes and styles services: the classic answers, element numbering,
// drawing without themes, and switching the services.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/UxTheme.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

// Checks the global style services: how they number elements, what they draw, and which colours
// and sizes they report. Callers reach them through StyleServices(), turn an element value into
// details with GetElementDetails() and pass those details to the drawing and query calls. The
// drawing tests paint into an off-screen bitmap and compare pixels with system colours.
// SetStyleServices() swaps the shared object for the whole process, so a test that installs its
// own puts the classic one back with nullptr; otherwise later tests would see the wrong answers.
TEST(Themes, ClassicServicesAnswerThemesOff) {
  TCustomStyleServices* S = StyleServices();
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(ThemeServices(), S);
  EXPECT_FALSE(S->Enabled());
  EXPECT_FALSE(S->Available());
  EXPECT_FALSE(S->ThemesEnabled());
  EXPECT_TRUE(S->IsSystemStyle());
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(TStyleManager::ActiveStyle(), S);
}

// One row of the table: the details the services returned, then the element, part and state they
// should hold.
struct TDetailCase {
  TThemedElementDetails Details;
  TThemedElement Element;
  Integer Part, State;
};

class ThemesDetails : public ::testing::TestWithParam<TDetailCase> {};

TEST_P(ThemesDetails, FollowTheThemeApiNumbers) {
  const TDetailCase& C = GetParam();
  EXPECT_EQ(C.Details.Element, C.Element);
  EXPECT_EQ(C.Details.Part, C.Part);
  EXPECT_EQ(C.Details.State, C.State);
}

// Looks the services up at each call, because SetStyleServices() may have replaced the object.
// Don't keep the reference across a swap.
TCustomStyleServices& SS() { return *StyleServices(); }

// gtest evaluates this list when it registers the tests, before a test body runs, so the details
// come from the services in place at start-up. State 0 marks entries without a state, such as
// tbUserButton, and tbButtonRoot has part 0 too. Check boxes use four states for each check value:
// checked starts at 5, and mixed disabled is the last, 12. The arrow button counts the same way
// for each direction, so down pressed is 4 + 3 = 7.
INSTANTIATE_TEST_SUITE_P(
    Elements, ThemesDetails,
    ::testing::Values(
        TDetailCase{SS().GetElementDetails(tbButtonRoot), teButton, 0, 0},
        TDetailCase{SS().GetElementDetails(tbPushButtonNormal), teButton, 1, 1},
        TDetailCase{SS().GetElementDetails(tbPushButtonDisabled), teButton, 1, 4},
        TDetailCase{SS().GetElementDetails(tbRadioButtonCheckedHot), teButton, 2, 6},
        TDetailCase{SS().GetElementDetails(tbCheckBoxCheckedNormal), teButton, 3, 5},
        TDetailCase{SS().GetElementDetails(tbCheckBoxMixedDisabled), teButton, 3, 12},
        TDetailCase{SS().GetElementDetails(tbGroupBoxNormal), teButton, 4, 1},
        TDetailCase{SS().GetElementDetails(tbUserButton), teButton, 5, 0},
        TDetailCase{SS().GetElementDetails(thHeaderItemNormal), teHeader, 1, 1},
        TDetailCase{SS().GetElementDetails(thHeaderItemPressed), teHeader, 1, 3},
        TDetailCase{SS().GetElementDetails(thHeaderSortArrowSortedDown), teHeader, 4, 2},
        TDetailCase{SS().GetElementDetails(tsArrowBtnDownPressed), teScrollBar, 1, 7},
        TDetailCase{SS().GetElementDetails(tsThumbBtnVertHot), teScrollBar, 3, 2},
        TDetailCase{SS().GetElementDetails(tsSizeBoxLeftAlign), teScrollBar, 10, 2},
        TDetailCase{SS().GetElementDetails(tcDropDownButtonPressed), teComboBox, 1, 3},
        TDetailCase{SS().GetElementDetails(teEditTextReadOnly), teEdit, 1, 6},
        TDetailCase{SS().GetElementDetails(teEditCaret), teEdit, 2, 0},
        TDetailCase{SS().GetElementDetails(ttbButtonChecked), teToolBar, 1, 5},
        TDetailCase{SS().GetElementDetails(ttbSplitButtonDropDownHot), teToolBar, 4, 2},
        TDetailCase{SS().GetElementDetails(ttGlyphOpened), teTreeview, 2, 2},
        TDetailCase{SS().GetElementDetails(ttHotGlyphClosed), teTreeview, 4, 1},
        TDetailCase{SS().GetElementDetails(twCloseButtonPushed), teWindow, 18, 3},
        TDetailCase{SS().GetElementDetails(ttbThumbBottomFocused), teTrackBar, 4, 4},
        TDetailCase{SS().GetElementDetails(tgFixedCellPressed), teGrid, 2, 3},
        TDetailCase{SS().GetElementDetails(tgClassicFixedCellNormal), teGrid, 6, 1}));

TEST(Themes, GridAndHeaderOrdinalsAreTheClassLibrarys) {
  // Stored and computed element numbers of the grids rely on these.
  EXPECT_EQ(Integer(thHeaderItemNormal), 2);
  // Ordinals are not theme numbers: this element is part 1, state 3, but ordinal 4. Code that adds
  // a state offset to a "normal" value needs the run to stay unbroken, as in 2 + 2 = 4 here and 7
  // + 2 = 9 for fixed cells. A value inserted earlier in the enum would shift them all.
  EXPECT_EQ(Integer(thHeaderItemPressed), 4);
  EXPECT_EQ(Integer(tgCellNormal), 2);
  EXPECT_EQ(Integer(tgFixedCellNormal), 7);
  EXPECT_EQ(Integer(tgFixedCellPressed), 9);
  EXPECT_EQ(Integer(tgGradientCellNormal), 10);
  EXPECT_EQ(Integer(tgGradientFixedCellNormal), 15);
  EXPECT_EQ(Integer(tgClassicCellNormal), 18);
  EXPECT_EQ(Integer(tgClassicCellSelected), 19);
  EXPECT_EQ(Integer(tgClassicFixedCellNormal), 23);
  EXPECT_EQ(Integer(tgClassicFixedCellPressed), 25);
}

// Gives each drawing test a 60 by 40 bitmap filled with fuchsia, a colour the elements under test
// don't use, so a pixel that is still fuchsia was not drawn on.
class ThemesDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 24 bits a pixel colours are stored exactly, so they can be compared for equality.
    B.SetPixelFormat(pf24bit);
    B.SetSize(60, 40);
    B.Canvas()->Brush()->SetColor(clFuchsia);
    B.Canvas()->FillRect(Rect(0, 0, 60, 40));
    // Taken once the format, size and first fill are done. The canvas owns the handle, so the
    // fixture doesn't release it.
    DC = B.Canvas()->Handle();
  }
  TColor At(Integer X, Integer Y) { return B.Canvas()->Pixels(X, Y); }
  // Resolves a COLOR_ index to the plain RGB value that a pixel read returns.
  static TColor Sys(Integer Index) { return TColor(GetSysColor(Index)); }
  TBitmap B;
  HDC DC = nullptr;
};

TEST_F(ThemesDrawing, PushButtonIsTheClassicRaisedButton) {
  const TRect R = Rect(5, 5, 45, 30);
  ASSERT_TRUE(SS().DrawElement(DC, SS().GetElementDetails(tbPushButtonNormal), R));
  EXPECT_EQ(At(20, 15), Sys(COLOR_BTNFACE));
  EXPECT_EQ(At(5, 5), Sys(COLOR_BTNHIGHLIGHT));       // light outer top-left
  // The right and bottom of a rectangle are exclusive, so the last pixel of (5, 5)-(45, 30) is
  // (44, 29) and (45, 30) is already outside.
  EXPECT_EQ(At(44, 29), Sys(COLOR_3DDKSHADOW));       // dark outer bottom-right
  EXPECT_EQ(At(4, 4), clFuchsia);                     // nothing outside
  EXPECT_EQ(At(45, 30), clFuchsia);
}

TEST_F(ThemesDrawing, PressedButtonDiffersFromNormal) {
  SS().DrawElement(DC, SS().GetElementDetails(tbPushButtonPressed), Rect(5, 5, 45, 30));
  // Only the loss of the highlight is required, not a certain edge colour. The face in the middle
  // stays the same.
  EXPECT_NE(At(5, 5), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(20, 15), Sys(COLOR_BTNFACE));
}

TEST_F(ThemesDrawing, GridCellsAndFixedCells) {
  SS().DrawElement(DC, SS().GetElementDetails(tgCellSelected), Rect(0, 0, 20, 10));
  EXPECT_EQ(At(10, 5), Sys(COLOR_HIGHLIGHT));
  // Each cell gets its own area of the bitmap, so the earlier ones don't affect the pixels checked
  // here.
  SS().DrawElement(DC, SS().GetElementDetails(tgClassicCellNormal), Rect(0, 10, 20, 20));
  EXPECT_EQ(At(10, 15), Sys(COLOR_WINDOW));
  SS().DrawElement(DC, SS().GetElementDetails(tgFixedCellNormal), Rect(20, 0, 40, 10));
  EXPECT_EQ(At(30, 5), Sys(COLOR_BTNFACE));
  // The top-left pixel shows that a fixed cell has a raised edge as well as a face.
  EXPECT_EQ(At(20, 0), Sys(COLOR_BTNHIGHLIGHT));
}

TEST_F(ThemesDrawing, HeaderItemAndCheckBox) {
  SS().DrawElement(DC, SS().GetElementDetails(thHeaderItemNormal), Rect(0, 0, 30, 20));
  EXPECT_EQ(At(15, 10), Sys(COLOR_BTNFACE));
  SS().DrawElement(DC, SS().GetElementDetails(tbCheckBoxCheckedNormal), Rect(35, 5, 48, 18));
  // A check box has a window-coloured box with a dark check mark inside.
  Integer Dark = 0;
  // Counts pixels in the text colour over the 13 by 13 box. A lower bound of 5 proves there is a
  // mark without fixing its exact shape.
  for (Integer Y = 5; Y < 18; ++Y)
    for (Integer X = 35; X < 48; ++X) Dark += At(X, Y) == Sys(COLOR_WINDOWTEXT);
  EXPECT_GT(Dark, 5);
  EXPECT_EQ(At(34, 4), clFuchsia);
}

TEST_F(ThemesDrawing, ClipRectLimitsTheDrawing) {
  const TRect Clip = Rect(0, 0, 10, 40);
  // The element covers the whole bitmap but the clip ends at x = 10, so x = 5 is painted and x =
  // 30 keeps its fuchsia.
  SS().DrawElement(DC, SS().GetElementDetails(tgCellSelected), Rect(0, 0, 60, 40), &Clip);
  EXPECT_EQ(At(5, 20), Sys(COLOR_HIGHLIGHT));
  EXPECT_EQ(At(30, 20), clFuchsia);
  // The clip is gone afterwards.
  SS().DrawElement(DC, SS().GetElementDetails(tgCellSelected), Rect(0, 0, 60, 40));
  EXPECT_EQ(At(30, 20), Sys(COLOR_HIGHLIGHT));
}

TEST_F(ThemesDrawing, DrawTextUsesTheElementColour) {
  // White replaces the fuchsia as the ground behind the text.
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(Rect(0, 0, 60, 40));
  TRect R = Rect(0, 0, 60, 40);
  TStyleTextOptions O;
  // The flag makes TextColor count, so the red asked for here is used for the text.
  O.Flags.Include(stfTextColor);
  O.TextColor = clRed;
  ASSERT_TRUE(SS().DrawText(DC, SS().GetElementDetails(tbPushButtonNormal), "WWW", R, TTextFormat{tfLeft}, O));
  Integer Red = 0;
  // Only pure red pixels count, so blended glyph edges are left out; the bound of 10 allows for
  // different fonts.
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 40; ++X) Red += At(X, Y) == clRed;
  EXPECT_GT(Red, 10);
}

TEST_F(ThemesDrawing, BadDcDrawsNothing) {
  // A null device context is reported by a false result.
  EXPECT_FALSE(SS().DrawElement(nullptr, SS().GetElementDetails(tbPushButtonNormal), Rect(0, 0, 10, 10)));
}

TEST(Themes, ColoursOfTheClassicLook) {
  TColor C = clNone;
  ASSERT_TRUE(SS().GetElementColor(SS().GetElementDetails(tgCellSelected), ecFillColor, C));
  // The answer is the symbolic system colour, not its RGB value; ColorToRGB() does that step.
  EXPECT_EQ(C, clHighlight);
  ASSERT_TRUE(SS().GetElementColor(SS().GetElementDetails(tgCellSelected), ecTextColor, C));
  EXPECT_EQ(C, clHighlightText);
  ASSERT_TRUE(SS().GetElementColor(SS().GetElementDetails(tbPushButtonDisabled), ecTextColor, C));
  EXPECT_EQ(C, clGrayText);
  ASSERT_TRUE(SS().GetElementColor(SS().GetElementDetails(tgFixedCellNormal), ecFillColor, C));
  EXPECT_EQ(C, clBtnFace);
  // A marker value: when the services have no such colour they return false and must leave the
  // caller's variable alone.
  C = clLime;
  EXPECT_FALSE(SS().GetElementColor(SS().GetElementDetails(tgGradientFixedCellNormal), ecGradientColor1, C));
  EXPECT_EQ(C, clLime);
  EXPECT_EQ(SS().GetStyleColor(scEdit), clWindow);
  EXPECT_EQ(SS().GetStyleFontColor(sfEditBoxTextDisabled), clGrayText);
}

TEST(Themes, SystemColoursPassUnchangedAndResolveToRgb) {
  EXPECT_EQ(SS().GetSystemColor(clBtnFace), clBtnFace);
  EXPECT_EQ(SS().GetSystemColor(clRed), clRed);
  EXPECT_EQ(SS().ColorToRGB(clBtnFace), TColor(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(SS().ColorToRGB(clHighlight), TColor(GetSysColor(COLOR_HIGHLIGHT)));
  // A plain RGB value has nothing to resolve and comes back as it is.
  EXPECT_EQ(SS().ColorToRGB(0x123456), 0x123456);
}

TEST(Themes, SizesAndContentRects) {
  TSize S;
  // These sizes are fixed, so no device context is needed.
  ASSERT_TRUE(SS().GetElementSize(nullptr, SS().GetElementDetails(tbCheckBoxCheckedNormal), esActual, S));
  EXPECT_EQ(S, TSize(13, 13));
  ASSERT_TRUE(SS().GetElementSize(nullptr, SS().GetElementDetails(ttGlyphClosed), esActual, S));
  EXPECT_EQ(S, TSize(9, 9));
  // With esStretch the size is that of the given rectangle, 30 by 20.
  ASSERT_TRUE(SS().GetElementSize(nullptr, SS().GetElementDetails(tbPushButtonNormal), Rect(0, 0, 30, 20),
                                  esStretch, S));
  EXPECT_EQ(S, TSize(30, 20));
  TRect Content;
  ASSERT_TRUE(SS().GetElementContentRect(nullptr, SS().GetElementDetails(tbPushButtonNormal), Rect(0, 0, 30, 20),
                                         Content));
  // The border takes 2 pixels on each side: 30 - 2 = 28 and 20 - 2 = 18.
  EXPECT_EQ(Content, Rect(2, 2, 28, 18));
  EXPECT_TRUE(SS().HasTransparentParts(SS().GetElementDetails(tbCheckBoxCheckedNormal)));
  EXPECT_FALSE(SS().HasTransparentParts(SS().GetElementDetails(tbPushButtonNormal)));
}

TEST(Themes, EdgeSetsMapToDrawEdgeFlags) {
  // Each set member stands for one flag bit and the bits are combined, so the outer and inner
  // raised edges together make EDGE_RAISED, and the four sides make BF_RECT.
  EXPECT_EQ(ElementEdgesToEdge(TElementEdges{eeRaisedOuter, eeRaisedInner}), UINT(EDGE_RAISED));
  EXPECT_EQ(ElementEdgeFlagsToFlags(TElementEdgeFlags{efLeft, efTop, efRight, efBottom}), UINT(BF_RECT));
  EXPECT_EQ(ElementEdgeFlagsToFlags(TElementEdgeFlags{efMiddle, efAdjust}), UINT(BF_MIDDLE | BF_ADJUST));
}

// Window procedure for both windows of the next test. It answers the erase message by painting one
// square through the device context it is handed, so the place where the square lands shows how
// the caller shifted that context.
LRESULT ParentProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_ERASEBKGND) {
    // A red square at (10, 10)-(20, 20) of the parent's client area.
    HDC DC = reinterpret_cast<HDC>(WParam);
    // A COLORREF keeps red in its lowest byte, so this is pure red.
    HBRUSH B = CreateSolidBrush(0x0000FF);
    TRect R = Rect(10, 10, 20, 20);
    FillRect(DC, &R, B);
    DeleteObject(B);
    // Nonzero tells the sender that the background has been erased.
    return 1;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

TEST(Themes, ParentBackgroundIsPaintedInTheChildsCoordinates) {
  ASSERT_NE(HeadlessBackend(), nullptr);
  WNDCLASS WC;
  WC.lpfnWndProc = ParentProc;
  WC.lpszClassName = "VxThemesParent";
  RegisterClass(&WC);
  HWND Parent = CreateWindowEx(0, "VxThemesParent", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // The child sits at (10, 10) in the parent, so the parent's square (10, 10)-(20, 20) falls on
  // (0, 0)-(10, 10) of the child.
  HWND Child = CreateWindowEx(0, "VxThemesParent", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, Parent, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(Child, nullptr);
  TBitmap B;
  B.SetPixelFormat(pf24bit);
  B.SetSize(40, 40);
  ASSERT_TRUE(SS().DrawParentBackground(Child, B.Canvas()->Handle(), nullptr, false));
  // Inside the shifted square. (15, 15) is beyond it and would be red only if the parent had
  // painted without the shift or with a wrong one.
  EXPECT_EQ(B.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(15, 15), clWhite);
  // Only when transparent: a push button covers its rectangle.
  const TThemedElementDetails Push = SS().GetElementDetails(tbPushButtonNormal);
  // The last argument asks for the background only if the element has transparent parts, and a
  // push button has none.
  EXPECT_FALSE(SS().DrawParentBackground(Child, B.Canvas()->Handle(), &Push, true));
  EXPECT_FALSE(SS().DrawParentBackground(Parent, B.Canvas()->Handle(), nullptr, false)) << "no parent";
  // Destroying the parent destroys the child window too.
  DestroyWindow(Parent);
}

TEST(Themes, UxThemeHasNoTheme) {
  EXPECT_FALSE(IsThemeActive());
  EXPECT_FALSE(IsAppThemed());
  EXPECT_EQ(OpenThemeData(nullptr, "Explorer::TreeView"), nullptr);
  COLORREF C = 0;
  // With no theme handle the theme calls fail with E_HANDLE, while GetThemeSysColor() falls back
  // to the plain system colour.
  EXPECT_EQ(GetThemeColor(nullptr, 1, 1, TMT_EDGEFILLCOLOR, &C), E_HANDLE);
  EXPECT_EQ(DrawThemeBackground(nullptr, nullptr, 1, 1, nullptr, nullptr), E_HANDLE);
  EXPECT_EQ(GetThemeSysColor(nullptr, COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
}

// Services of a theme engine, as a display backend would install them.
class TThemedTestServices : public TCustomStyleServices {
 public:
  // Together with Enabled() this makes ThemesEnabled() true. Everything else is inherited from the
  // base class.
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
};

TEST(Themes, SettingOtherServicesSwitchesTheAnswerAndNotifies) {
  Integer Changes = 0;
  // The handler is set once on the classic services, yet it also counts both swaps below, so it
  // outlives the object it was set on.
  StyleServices()->SetOnThemeChange([&](TObject*) { ++Changes; });
  SetStyleServices(std::make_unique<TThemedTestServices>());
  EXPECT_TRUE(StyleServices()->ThemesEnabled());
  EXPECT_TRUE(ThemeServices()->Available());
  EXPECT_EQ(Changes, 1);
  SetStyleServices(nullptr);
  EXPECT_FALSE(StyleServices()->ThemesEnabled());
  EXPECT_EQ(Changes, 2);
  // The handler holds a reference to the local Changes. Left in place, it would write to a dead
  // variable at the next swap.
  StyleServices()->SetOnThemeChange(nullptr);
}

// A custom style: its own colours for system colours.
class TCustomTestStyle : public TCustomStyleServices {
 public:
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  // This is the answer that sets a custom style apart from a theme of the system.
  bool IsSystemStyle() const override { return false; }
  // Replaces one colour and passes the others through.
  TColor GetSystemColor(TColor Color) const override { return Color == clBtnFace ? TColor(0x202020) : Color; }
};

TEST(Themes, ACustomStyleIsActiveAndMapsSystemColours) {
  SetStyleServices(std::make_unique<TCustomTestStyle>());
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  // ColorToRGB() goes through the overridden GetSystemColor(), so the mapped colour arrives here.
  EXPECT_EQ(StyleServices()->ColorToRGB(clBtnFace), 0x202020);
  SetStyleServices(nullptr);
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
}


TEST(Themes, PresetServicesAnswerAsToldAndRememberWhatTheyDrew) {
  struct TCase {
    bool Themes, Custom, Enabled, CustomActive;
  };
  // Themes are enabled when either flag is set, but only Custom makes the style a custom one.
  const TCase Cases[] = {{false, false, false, false}, {true, false, true, false}, {false, true, true, true},
                         {true, true, true, true}};
  for (const TCase& C : Cases) {
    SetStyleServices(std::make_unique<TPresetStyleServices>(C.Themes, C.Custom));
    EXPECT_EQ(StyleServices()->ThemesEnabled(), C.Enabled);
    EXPECT_EQ(TStyleManager::IsCustomStyleActive(), C.CustomActive);
  }
  // The cast relies on the loop above having left a TPresetStyleServices installed. S is dead
  // after the final SetStyleServices(nullptr), which drops that object.
  auto* S = static_cast<TPresetStyleServices*>(StyleServices());
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP B = CreateCompatibleBitmap(DC, 40, 20);
  HGDIOBJ Old = SelectObject(DC, B);
  const TRect Clip(2, 2, 30, 18);
  S->DrawElement(DC, S->GetElementDetails(tgCellSelected), TRect(0, 0, 40, 20), &Clip);
  S->DrawElement(DC, S->GetElementDetails(tlListItemSelected), TRect(1, 1, 9, 9));
  ASSERT_EQ(S->DrawnElements().size(), 2u);
  // Calls are recorded in order with their details, rectangle and clip. Clipped tells a call with
  // a clip from one without.
  EXPECT_EQ(S->DrawnElements()[0].Details, S->GetElementDetails(tgCellSelected));
  EXPECT_TRUE(S->DrawnElements()[0].Clipped);
  EXPECT_EQ(S->DrawnElements()[0].Clip, Clip);
  EXPECT_FALSE(S->DrawnElements()[1].Clipped);
  EXPECT_EQ(S->DrawnElements()[1].Rect, TRect(1, 1, 9, 9));
  S->ClearDrawnElements();
  EXPECT_TRUE(S->DrawnElements().empty());
  // The old bitmap goes back first, because a bitmap can't be deleted while it is selected into a
  // device context.
  SelectObject(DC, Old);
  DeleteObject(B);
  DeleteDC(DC);
  SetStyleServices(nullptr);
}

}  // namespace
}  // namespace vx
