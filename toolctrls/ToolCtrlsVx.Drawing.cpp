// Drawing routines that cells and small controls share: images placed and
// zoomed in a rectangle, check boxes, tree-view glyphs with dotted lines and
// the filled triangle.

#include <algorithm>
#include <cmath>

#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Draws small control parts straight through GDI or the theme services, from sizes and rectangles
// the caller passes in. GetCheckSize fills the four sizes below from the theme or the system
// bitmap, and AdjustCheckBoxRect then uses them to place a box that DrawCheckBoxVx paints. The
// image routines compare the placed image with its cell and touch the clip region only when it
// sticks out. DrawTreeElement builds its branches from DrawDotLine, whose dots sit on a fixed
// checkerboard so that separately drawn pieces meet. Until GetCheckSize runs, the sizes are the
// constants given here.
Integer DefaultCheckBoxWidth = 13;
Integer DefaultCheckBoxHeight = 13;
Integer DefaultFlatCheckBoxWidth = 12;
Integer DefaultFlatCheckBoxHeight = 12;

namespace {

// Indexed by the image list's ImageType, so that enumeration must keep the plain image at 0 and
// the mask at 1.
constexpr UINT ImageTypes[2] = {ILD_NORMAL, ILD_MASK};
constexpr UINT ImageSelTypes[2] = {0, ILD_SELECTED};

// Shared edges count as inside, so an image exactly as large as its cell is drawn without a clip.
bool RectInside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

}  // namespace

// ---------------------------------------------------------------------------
// Zoom and rotation

void SetCanvasZoomAndRotation(TCanvas* ACanvas, Double Zoom, Double Angle, Double DX, Double DY) {
  const HDC DC = ACanvas->Handle();
  // Angle arrives in degrees, while cos and sin take radians.
  const Double A = Angle * M_PI / 180.0;
  // SetWorldTransform fails unless the DC is already in advanced graphics mode, so this has to
  // come first.
  SetGraphicsMode(DC, GM_ADVANCED);
  SetMapMode(DC, MM_ANISOTROPIC);
  XFORM X;
  // GDI computes x' = x*eM11 + y*eM21 + eDx and y' = x*eM12 + y*eM22 + eDy. With Zoom 2 and Angle
  // 0 the point (10, 5) lands on (20, 10); with Angle 90 it lands on (-10, 20).
  X.eM11 = static_cast<float>(Zoom * std::cos(A));
  X.eM12 = static_cast<float>(Zoom * std::sin(A));
  X.eM21 = static_cast<float>(-Zoom * std::sin(A));
  X.eM22 = static_cast<float>(Zoom * std::cos(A));
  X.eDx = static_cast<float>(DX);
  X.eDy = static_cast<float>(DY);
  SetWorldTransform(DC, &X);
}

void ResetCanvas(TCanvas* ACanvas) {
  const HDC DC = ACanvas->Handle();
  // The identity transform must be set before the mode changes: GDI refuses to return to
  // GM_COMPATIBLE while another world transform is in force.
  ModifyWorldTransform(DC, nullptr, MWT_IDENTITY);
  SetGraphicsMode(DC, GM_COMPATIBLE);
}

// ---------------------------------------------------------------------------
// Images

void DrawClipped(TCustomImageList* ImageList, TGraphic* Graphic, TCanvas* ACanvas, const TRect& ARect,
                 Integer Index, Integer ShiftX, Integer ShiftY, TAlignment Align, const TRect& ClipRect, Double Zoom,
                 bool Enabled) {
  // ClipRect serves only as a quick test for cells that need no painting; the clip set further
  // down is ARect. When both an image list and a graphic are given, the list wins for the size and
  // for the drawing.
  if ((!ImageList && !Graphic) || !RectIntersected(ARect, ClipRect)) return;
  Integer W = ImageList ? ImageList->Width() : Graphic->Width();
  Integer H = ImageList ? ImageList->Height() : Graphic->Height();
  const bool Zoomed = Zoom != 1;
  if (Zoomed) {
    SetCanvasZoomAndRotation(ACanvas, Zoom, 0, 0, 0);
    // From here W and H are device pixels: a 16-pixel image at Zoom 1.5 counts as 24.
    W = static_cast<Integer>(Round(W * Zoom));
    H = static_cast<Integer>(Round(H * Zoom));
  }
  // Declared before the clip guard below, so it runs after it: first the clip is restored, then
  // the zoom is dropped. It also covers the early return and an exception from drawing.
  TScopeGuard Reset([&] {
    if (Zoomed) ResetCanvas(ACanvas);
  });
  Integer X;
  switch (Align) {
    case taRightJustify: X = ARect.Right - W; break;
    // A cell from 10 to 50 and an image 16 wide give (50 + 10 - 16) / 2 = 22. An image wider than
    // the cell starts left of it and is clipped later.
    case taCenter: X = (ARect.Right + ARect.Left - W) / 2; break;
    default: X = ARect.Left; break;
  }
  X += ShiftX;
  const Integer Y = ShiftY + (ARect.Bottom + ARect.Top - H) / 2;
  // Whether the image fits is a question of device pixels, before the
  // position goes back through the zoom.
  const bool Inside = RectInside(TRect(X, Y, X + W, Y + H), ARect);
  // The world transform will multiply the position by Zoom, so it is divided out here. With Zoom
  // 1.5 a device X of 30 is passed as 20 and comes out at 30 again; rounding can move other
  // positions slightly.
  const Integer DrawX = Zoomed ? static_cast<Integer>(Round(X / Zoom)) : X;
  const Integer DrawY = Zoomed ? static_cast<Integer>(Round(Y / Zoom)) : Y;
  auto Draw = [&] {
    if (ImageList)
      ImageList->Draw(ACanvas, DrawX, DrawY, Index, Enabled);
    else
      ACanvas->Draw(DrawX, DrawY, Graphic);
  };
  if (Inside) {
    Draw();
    return;
  }
  const HDC DC = ACanvas->Handle();
  HRGN Saved = SaveClipRegionVx(DC);
  TScopeGuard Restore([&] { RestoreClipRegionVx(DC, Saved); });
  // Clip regions are in device units, which the world transform does not scale, so ARect is used
  // without dividing by Zoom.
  HRGN Clip = CreateRectRgn(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  // RGN_AND narrows the clip already in force, so a caller's own clipping still holds.
  ExtSelectClipRgn(DC, Clip, RGN_AND);
  // Selecting a clip region copies it, so the handle can be deleted at once.
  DeleteObject(Clip);
  Draw();
}

// The image list API has its own markers for "no colour" and "default colour". They must be passed
// as such and not turned into an RGB value.
COLORREF GetRGBColor(TColor Value) {
  if (Value == clNone) return CLR_NONE;
  if (Value == clDefault) return CLR_DEFAULT;
  return ColorToRGB(Value);
}

namespace {

void DrawImageOnDC(HDC DC, const TRect& ARect, TCustomImageList* Images, Integer ImageIndex, bool Selected) {
  // Centres the image. One 32 wide in a cell from 0 to 20 gets X = -6, fails the RectInside test
  // and takes the clipped path.
  const Integer X = (ARect.Right + ARect.Left - Images->Width()) / 2;
  const Integer Y = (ARect.Bottom + ARect.Top - Images->Height()) / 2;
  auto Draw = [&] {
    // A list whose handle does not exist yet draws nothing, and the handle is not asked for.
    if (!Images->HandleAllocated()) return;
    // The two zeros after the position ask for the image's full width and height. A selected image
    // blends with the highlight colour in place of the list's own blend colour.
    ImageList_DrawEx(Images->Handle(), ImageIndex, DC, X, Y, 0, 0, GetRGBColor(Images->BkColor()),
                     GetRGBColor(Selected ? clHighlight : Images->BlendColor()),
                     ImageTypes[Images->ImageType()] | ImageSelTypes[Selected]);
  };
  if (RectInside(TRect(X, Y, X + Images->Width(), Y + Images->Height()), ARect)) {
    Draw();
    return;
  }
  // The rectangle replaces the clip while the image is drawn.
  HRGN Saved = SaveClipRegionVx(DC);
  // Puts the caller's clip back even if drawing throws.
  TScopeGuard Restore([&] { RestoreClipRegionVx(DC, Saved); });
  HRGN Clip = CreateRectRgn(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  SelectClipRgn(DC, Clip);
  DeleteObject(Clip);
  Draw();
}

}  // namespace

void DrawImage(TCanvas* ACanvas, const TRect& ARect, TCustomImageList* Images, Integer ImageIndex, bool Selected) {
  DrawImageOnDC(CanvasDCVx(ACanvas), ARect, Images, ImageIndex, Selected);
}

void DrawImage(HDC DC, const TRect& ARect, TCustomImageList* Images, Integer ImageIndex, bool Selected) {
  DrawImageOnDC(DC, ARect, Images, ImageIndex, Selected);
}

// ---------------------------------------------------------------------------
// Check boxes

void GetCheckSize() {
  // Call this before laying out check boxes, and again when the theme changes, since
  // AdjustCheckBoxRect reads the stored sizes and does not measure anything itself.
  if (ThemesEnabled()) {
    const HDC DC = CreateCompatibleDC(nullptr);
    TSize S;
    StyleServices()->GetElementSize(DC, StyleServices()->GetElementDetails(tbCheckBoxCheckedNormal), esActual, S);
    DeleteDC(DC);
    DefaultCheckBoxWidth = S.cx;
    DefaultCheckBoxHeight = S.cy;
  } else {
    // The system bitmap holds the check box pictures in a grid of 4 columns and 3 rows, so a 52 by
    // 39 bitmap gives a 13 by 13 box. If it cannot be loaded or read, the earlier sizes stay.
    HBITMAP B = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
    BITMAP Bm;
    if (B && GetObject(B, sizeof(Bm), &Bm)) {
      DefaultCheckBoxWidth = Bm.bmWidth / 4;
      DefaultCheckBoxHeight = Bm.bmHeight / 3;
    }
    if (B) DeleteObject(B);
  }
  // Derived last, so that the flat sizes follow whichever source set the normal ones.
  DefaultFlatCheckBoxWidth = DefaultCheckBoxWidth - 1;
  DefaultFlatCheckBoxHeight = DefaultCheckBoxHeight - 1;
}

TRect AdjustCheckBoxRect(const TRect& ClientRect, TAlignment Alignment, TTextLayout Layout) {
  const Integer Width = ClientRect.Width(), Height = ClientRect.Height();
  // The box never grows beyond the client rectangle; in a cell 8 pixels wide it becomes 8 wide.
  const Integer W = std::min(DefaultCheckBoxWidth, Width);
  const Integer H = std::min(DefaultCheckBoxHeight, Height);
  TRect R = ClientRect;
  if (Width > W) {
    if (Alignment == taRightJustify) R.Left = R.Right - W;
    // Each half is rounded down on its own: a client width of 100 and a box of 13 give Left + 50 -
    // 6, so the box covers 44 to 57.
    if (Alignment == taCenter) R.Left = R.Left + (Width >> 1) - (W >> 1);
  }
  // Right follows from the final Left, which keeps the width at W for each alignment.
  R.Right = R.Left + W;
  if (Height > H) {
    if (Layout == tlCenter) R.Top += (Height >> 1) - (H >> 1);
    if (Layout == tlBottom) R.Top = R.Bottom - H;
  }
  R.Bottom = R.Top + H;
  return R;
}

namespace {

// The theme part of a check box: the check state's row, then normal, hot,
// pressed or disabled.
TThemedButton CheckBoxPart(TCheckBoxState State, bool Enabled, bool Down, bool Active) {
  // Relies on the theme enumeration listing normal, hot, pressed and disabled one after another
  // for each check state.
  const Integer Base = State == cbChecked ? tbCheckBoxCheckedNormal
                       : State == cbGrayed ? tbCheckBoxMixedNormal
                                           : tbCheckBoxUncheckedNormal;
  // The order of the tests is the priority: a disabled box ignores a press, and a pressed one
  // ignores the mouse. A checked box that is enabled and down gives tbCheckBoxCheckedNormal + 2.
  const Integer Offset = !Enabled ? 3 : Down ? 2 : Active ? 1 : 0;
  return static_cast<TThemedButton>(Base + Offset);
}

}  // namespace

void DrawCheckBoxVx(HDC DC, const TRect& R, TCheckBoxState State, bool Enabled, bool Flat, bool Down, bool Active) {
  TRect S = R;
  // Cuts S to a centred square. For a cell 20 wide and 13 high, Left moves by 3 and Right becomes
  // Left + 13.
  if (S.Width() > S.Height()) {
    S.Left += (S.Width() - S.Height()) / 2;
    S.Right = S.Left + R.Height();
  } else if (S.Height() > S.Width()) {
    S.Top += (S.Height() - S.Width()) / 2;
    S.Bottom = S.Top + R.Width();
  }
  UINT Flags = State == cbChecked ? DFCS_CHECKED : State == cbGrayed ? DFCS_CHECKED | DFCS_BUTTON3STATE : 0;
  if (!Enabled) Flags |= DFCS_INACTIVE;
  if (Down) Flags |= DFCS_PUSHED;
  const bool Themed = ThemesEnabled();

  HRGN Saved = nullptr;
  if (Flat) {
    Saved = SaveClipRegionVx(DC);
    const Integer M = Themed ? 2 : 1;
    // Keeps the control's own border from being painted, leaving room for the flat frame below.
    // For a square from 0 to 13 the clip is 1 to 12 in the classic look and 2 to 11 with themes.
    IntersectClipRect(DC, S.Left + M, S.Top + M, S.Right - M, S.Bottom - M);
    // The classic 3-D border falls outside the clip.
    if (!Themed) S = InflatedVx(S, 1, 1);
  }
  {
    // This block ends before the frame is drawn, because the frame lies outside the narrowed clip
    // and would otherwise be cut away.
    TScopeGuard Restore([&] {
      if (Flat) RestoreClipRegionVx(DC, Saved);
    });
    if (Themed)
      StyleServices()->DrawElement(DC, StyleServices()->GetElementDetails(CheckBoxPart(State, Enabled, Down, Active)),
                                   R);
    else
      DrawFrameControl(DC, &S, DFC_BUTTON, DFCS_BUTTONCHECK | Flags);
  }
  if (Flat) {
    // In the classic look this undoes the inflation above, so the frame runs on 0 to 13 of the
    // same example; with themes it moves one pixel in, to 1 to 12.
    S = InflatedVx(S, -1, -1);
    const Integer Color = Themed ? COLOR_BTNSHADOW : (Active ? COLOR_BTNFACE : COLOR_BTNSHADOW);
    // GetSysColorBrush returns a brush the system owns, so it must not be deleted.
    FrameRect(DC, &S, GetSysColorBrush(Color));
  }
}

// ---------------------------------------------------------------------------
// Tree-view elements

void DrawDotLine(TCanvas* Canvas, const TPoint& FromPoint, Integer ALength, bool Along, bool BackDot) {
  // Dots fall where X + Y is even, or odd when BackDot is set, whatever the starting point. That
  // makes lines drawn separately in neighbouring cells continue one pattern.
  TPoint P = FromPoint;
  Integer L = ALength;
  const bool DifferentParity = ((P.X ^ P.Y) & 1) != 0;
  // From (4, 7) going down without BackDot, the parities differ, so the line starts at (4, 8) and
  // is one shorter.
  if (BackDot != DifferentParity) {
    if (Along)
      ++P.X;
    else
      ++P.Y;
    --L;
  }
  // The gap grows with the pen: a pen 3 wide places dots 6 apart.
  const Integer Step = 2 * std::max(Canvas->Pen()->Width(), 1);
  Integer Count = L / Step;
  if (Count < 0) return;
  // An odd length has room for one more dot: 7 with a step of 2 gives dots at 0, 2, 4 and 6.
  if (L % 2 != 0) ++Count;
  if (Count == 0) return;
  TPointArrayVx Points;
  TDWORDArrayVx Counts;
  Points.reserve(std::size_t(Count) * 2);
  for (Integer I = 0; I < Count; ++I) {
    Points.push_back(P);
    // Two points one unit apart make one dot; all dots then go out in a single call.
    Points.push_back(Along ? TPoint(P.X + 1, P.Y) : TPoint(P.X, P.Y + 1));
    Counts.push_back(2);
    if (Along)
      P.X += Step;
    else
      P.Y += Step;
  }
  PolyPolyLineVx(Canvas, Points, Counts, Count);
}

void DrawTreeElement(TCanvas* Canvas, const TRect& ARect, TTreeElementVx TreeElement, bool BackDot, Double ScaleX,
                     Double ScaleY, bool RightToLeft, bool UseSysColors, TTreeViewGlyphStyleVx GlyphStyle) {
  const TRect& R = ARect;
  const Integer CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
  const Integer A = static_cast<Integer>(Trunc(2 * ScaleX)), B4 = static_cast<Integer>(Trunc(4 * ScaleX));
  const Integer C = static_cast<Integer>(Trunc(2 * ScaleY)), D4 = static_cast<Integer>(Trunc(4 * ScaleY));
  // The extra 1 makes the box odd in size, 9 by 9 at scale 1, so that it has a true middle column
  // and row for the sign.
  const TRect Box(CX - B4, CY - D4, CX + B4 + 1, CY + D4 + 1);
  auto Down = [&](Integer X, Integer Y, Integer ToY) { DrawDotLine(Canvas, TPoint(X, Y), ToY - Y, false, BackDot); };
  auto Right = [&](Integer X, Integer Y) { DrawDotLine(Canvas, TPoint(X, Y), R.Right - X, true, false); };

  // The comparisons here and at Plus depend on the enumeration's order: minus elements first, then
  // plus, then the crosses and the vertical line, which have no box.
  if (TreeElement >= tehCrossUpDown) {
    if (UseSysColors) {
      Canvas->Pen()->SetStyle(psSolid);
      Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
    }
    if (TreeElement == tehCrossUpDown || TreeElement == tehVLine) Down(CX, R.Top, R.Bottom);
    if (TreeElement != tehVLine) Right(CX, CY);
    if (TreeElement == tehCrossDown) Down(CX, CY, R.Bottom);
    if (TreeElement == tehCrossUp) Down(CX, R.Top, CY);
    return;
  }

  const bool Plus = TreeElement >= tehPlusUpDown;
  const TColor SavedBrush = Canvas->Brush()->Color();
  // Only the brush colour is put back; the pen keeps the last colour and style set here.
  TScopeGuard RestoreBrush([&] {
    if (UseSysColors) Canvas->Brush()->SetColor(SavedBrush);
  });
  if (UseSysColors) {
    Canvas->Brush()->SetColor(CheckSysColor(clWindow));
    Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
    Canvas->Pen()->SetStyle(psSolid);
  }
  if (GlyphStyle == tvgsClassicVx) {
    TRect Frame = Box;
    if (RightToLeft) Frame = TRect(Frame.Left - 1, Frame.Top, Frame.Right - 1, Frame.Bottom);
    Canvas->Rectangle(Frame);
  }
  // The sign is drawn in the text colour; the pen returns to the shadow colour afterwards for the
  // dotted branches.
  if (UseSysColors) Canvas->Pen()->SetColor(CheckSysColor(clWindowText));

  // When themes are off, both themed styles fall through to the plain lines below, without the
  // classic frame.
  const bool ThemedGlyph = (GlyphStyle == tvgsThemedVx || GlyphStyle == tvgsExplorerThemedVx) && ThemesEnabled();
  if (ThemedGlyph) {
    const HDC DC = CanvasDCVx(Canvas);
    const TThemedElementDetails Glyph = StyleServices()->GetElementDetails(Plus ? ttGlyphClosed : ttGlyphOpened);
    if (GlyphStyle == tvgsExplorerThemedVx) {
      // The explorer look draws the part at its true size, centred, clipped
      // to small cells only.
      TSize Size(Box.Width(), Box.Height());
      if (ExplorerTreeviewTheme)
        GetThemePartSize(ExplorerTreeviewTheme, DC, Glyph.Part, Glyph.State, nullptr, TS_TRUE, &Size);
      else
        StyleServices()->GetElementSize(DC, Glyph, esActual, Size);
      // Right and bottom are left and top plus the size, so odd sizes lose no pixel: 9 wide around
      // 10 gives 6 to 15.
      const TRect Centred(CX - Size.cx / 2, CY - Size.cy / 2, CX - Size.cx / 2 + Size.cx, CY - Size.cy / 2 + Size.cy);
      const TRect* Clip = R.Height() <= 15 ? &R : nullptr;
      if (ExplorerTreeviewTheme)
        DrawThemeBackground(ExplorerTreeviewTheme, DC, Glyph.Part, Glyph.State, &Centred, Clip);
      else
        StyleServices()->DrawElement(DC, Glyph, Centred, Clip);
    } else {
      StyleServices()->DrawElement(DC, Glyph, Box);
    }
  } else {
    // LineTo leaves out its end point. With CX 10 at scale 1 the bar runs from 8 to 13 and so
    // covers 8 to 12, centred on 10.
    Canvas->MoveTo(Box.Left + A, CY);
    Canvas->LineTo(Box.Right - A, CY);
    if (Plus) {
      Canvas->MoveTo(CX, Box.Top + C);
      Canvas->LineTo(CX, Box.Bottom - C);
    }
  }
  if (UseSysColors) Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));

  if (TreeElement != tehMinus && TreeElement != tehPlus) Right(Box.Right, CY);
  // The vertical branches stop at the box and resume below it, so no dots show through the glyph.
  // Elements not listed have no vertical branch.
  switch (TreeElement) {
    case tehMinusUpDown:
    case tehPlusUpDown:
      Down(CX, R.Top, Box.Top);
      Down(CX, Box.Bottom, R.Bottom);
      break;
    case tehMinusUp:
    case tehPlusUp: Down(CX, R.Top, Box.Top); break;
    case tehMinusDown:
    case tehPlusDown: Down(CX, Box.Bottom, R.Bottom); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Triangle

void DrawEquilateralTriangle(TCanvas* Canvas, const TRect& ARect, TEquilateralTriangleDirectionVx Direction,
                             TColor Color, TColor) {
  if (Direction == etdUpVx || Direction == etdDownVx) return;
  const Integer H = ARect.Height(), W = ARect.Width();
  // Both checks come before any drawing. The height must be odd and the width half of it plus one,
  // for example 9 high and 5 wide, so that the columns shrink evenly to a point.
  if (H % 2 == 0) throw Exception(SRectHeightInconsistentVx);
  if (W != H / 2 + 1) throw Exception(SRectWidthInconsistentVx);
  Canvas->Pen()->SetColor(Color);
  // Pointing left, the base stands in the rectangle's last column, as the
  // right-pointing base stands in its first.
  for (Integer D = 0; D < W; ++D) {
    const Integer X = Direction == etdRightVx ? ARect.Left + D : ARect.Right - 1 - D;
    Canvas->MoveTo(X, ARect.Top + D);
    Canvas->LineTo(X, ARect.Bottom - D);
  }
}

}  // namespace vx
