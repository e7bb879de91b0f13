// The faces of edit buttons and in-cell buttons in every style and state,
// drawn directly or copied from the cache of pre-drawn faces.

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Paints button faces with themes or with classic GDI edges. PaintButtonControlVx settles the
// rectangle, clip and surrounding frame, then has the face either drawn by DrawOneButton or copied
// from ButtonsBitmapCache, which itself calls DrawOneButton the first time a combination of size,
// style and state is asked for; check boxes go to DrawCheckBoxVx instead. DrawOneButton picks the
// routine for the style, and the glyph routines share DrawGlyphBackground and the gradient
// helpers. Cached faces carry no record of theme or system colours, so the cache must be cleared
// when those change.
VX_IMPLEMENT_CLASS(TButtonBitmapInfoBitmapVx)
VX_IMPLEMENT_CLASS(TButtonsBitmapCache)

TButtonsBitmapCache* ButtonsBitmapCache = nullptr;
// PaintButtonControlVx takes the cache only if this is set and ButtonsBitmapCache points to an
// object; otherwise it draws directly.
bool UseButtonsBitmapCache = false;
Integer FlatButtonWidth = 0;

namespace {

// These tables are indexed by a bool: false takes entry 0, true entry 1. EnabledFlags has its flag
// first because it marks the disabled state.
constexpr UINT DownFlags[2] = {0, DFCS_PUSHED};
constexpr UINT FlatFlags[2] = {0, DFCS_FLAT};
constexpr UINT EnabledFlags[2] = {DFCS_INACTIVE, 0};
constexpr UINT IsDownFlags[2] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN};
constexpr UINT PressedFlags[2] = {EDGE_RAISED, EDGE_SUNKEN};

// Normal, hot, pressed and disabled follow each other in every part used
// here (push button, tool-bar button, combo-box button, spin arrows).
Integer ThemeStateOffset(bool Pressed, bool Active, bool Enabled) {
  // Disabled outranks pressed and pressed outranks hot: an enabled button that is both pressed and
  // active gets 2.
  return !Enabled ? 3 : Pressed ? 2 : Active ? 1 : 0;
}

// The button part of a face: a push button, or for flat buttons the
// tool-bar button, hot for both normal and hot.
TThemedElementDetails ButtonPart(bool Pressed, bool Flat, bool Active, bool Enabled) {
  if (Flat) {
    const TThemedToolBar Part = !Enabled ? ttbButtonDisabled : Pressed ? ttbButtonPressed : ttbButtonHot;
    return StyleServices()->GetElementDetails(Part);
  }
  return StyleServices()->GetElementDetails(
      static_cast<TThemedButton>(tbPushButtonNormal + ThemeStateOffset(Pressed, Active, Enabled)));
}

// The background of a glyph routine; the area left for the glyph.
TRect DrawGlyphBackground(TCanvas* Canvas, const TRect& R, bool Flat, bool Active, bool Enabled, bool Pressed) {
  if (ThemesEnabled()) {
    const TThemedElementDetails Part = ButtonPart(Pressed, Flat, Active, Enabled);
    // A flat part with transparent areas shows what lies behind it.
    if (Flat && StyleServices()->HasTransparentParts(Part)) Canvas->FillRect(R);
    StyleServices()->DrawElement(CanvasDCVx(Canvas), Part, R);
    return InflatedVx(R, -2, -2);
  }
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->Brush()->SetStyle(bsSolid);
  // Without themes a flat background has no edge, so the glyph area loses one pixel per side; the
  // raised or sunken edge below is two pixels thick.
  if (Flat) {
    Canvas->FillRect(R);
    return InflatedVx(R, -1, -1);
  }
  TRect E = R;
  DrawEdge(CanvasDCVx(Canvas), &E, PressedFlags[Pressed], BF_RECT | BF_MIDDLE);
  return InflatedVx(R, -2, -2);
}

// The gradient colours of glyph dots and arrows under themes.
void ThemedGlyphColors(bool Enabled, TColor& C1, TColor& C2) {
  if (Enabled) {
    C1 = ApproachToColorVx(cl3DDkShadow, clBlack, 30);
    C2 = ApproachToColorVx(cl3DDkShadow, clWhite, 0);
  } else {
    C1 = ApproachToColorVx(clGrayText, clWhite, 0);
    C2 = ApproachToColorVx(clGrayText, clWhite, 30);
  }
}

// Adds the rows [Top, Top + Count) of width W from X as point pairs.
void AddRows(TPointArrayVx& Points, Integer X, Integer Top, Integer W, Integer Count) {
  // X = 4, Top = 10, W = 3, Count = 2 adds (4,10), (7,10), (4,11), (7,11); a Count of zero or less
  // adds nothing.
  for (Integer I = 0; I < Count; ++I) {
    Points.push_back(TPoint(X, Top + I));
    Points.push_back(TPoint(X + W, Top + I));
  }
}

// The rows through the point-pair gradient: the colour steps from the
// first row to the last.
void GradientRows(TCanvas* Canvas, const TPointArrayVx& Points, TColor C1, TColor C2) {
  if (!Points.empty())
    FillGradientVx(Canvas, TPoint(0, 0), Points, static_cast<Integer>(Points.size()) - 1, C1, C2);
}

void FillSolid(TCanvas* Canvas, const TRect& R, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->FillRect(R);
}

void DrawDropDownButton(TCanvas* Canvas, const TRect& R, bool Enabled, bool Flat, bool Active, bool Pressed,
                        bool DrawBack) {
  // Without the background the arrow is left out as well, since both come from one system-drawn
  // part; R is filled with whatever brush the canvas holds.
  if (!DrawBack) {
    Canvas->FillRect(R);
    return;
  }
  if (ThemesEnabled()) {
    StyleServices()->DrawElement(CanvasDCVx(Canvas),
                                 StyleServices()->GetElementDetails(static_cast<TThemedComboBox>(
                                     tcDropDownButtonNormal + ThemeStateOffset(Pressed, Active, Enabled))),
                                 R);
    return;
  }
  TRect F = R;
  DrawFrameControl(CanvasDCVx(Canvas), &F, DFC_SCROLL,
                   DownFlags[Pressed] | FlatFlags[Flat] | EnabledFlags[Enabled] | DFCS_SCROLLCOMBOBOX);
}

void DrawUpDownButton(TCanvas* Canvas, const TRect& R, bool Enabled, bool Flat, bool Active, bool Pressed,
                      bool DownDirect, bool DrawBack) {
  if (!DrawBack) {
    Canvas->FillRect(R);
    return;
  }
  if (ThemesEnabled()) {
    const Integer Base = DownDirect ? tsDownNormal : tsUpNormal;
    StyleServices()->DrawElement(
        CanvasDCVx(Canvas),
        StyleServices()->GetElementDetails(static_cast<TThemedSpin>(Base + ThemeStateOffset(Pressed, Active, Enabled))),
        R);
    return;
  }
  TRect F = R;
  DrawFrameControl(CanvasDCVx(Canvas), &F, DFC_SCROLL,
                   DownFlags[Pressed] | FlatFlags[Flat] | EnabledFlags[Enabled] | IsDownFlags[DownDirect]);
}

void DrawEllipsisButton(TCanvas* Canvas, const TRect& R, bool Enabled, bool Flat, bool Active, bool Pressed,
                        bool DrawBack) {
  const TRect G = DrawBack ? DrawGlyphBackground(Canvas, R, Flat, Active, Enabled, Pressed) : R;
  const Integer W = G.Width(), H = G.Height();
  Integer S = 2, Gap = 2;
  if (W < 12) Gap = 1;
  if (W < 8) S = 1;
  const Integer P = Pressed ? 1 : 0;
  // MX and MY are the top left corner of the middle dot. For a 16 by 16 area, unpressed, MX is 8 -
  // 1 = 7 and the dots start at offsets 3, 7 and 11; Pressed moves all of them one pixel right and
  // down.
  const Integer MX = G.Left + W / 2 + P - S / 2, MY = G.Top + H / 2 + P - S / 2;
  const Integer Xs[3] = {MX - Gap - S, MX, MX + Gap + S};
  // The light copy lies one pixel lower and further right and is drawn first, so the dots end up
  // on top of it.
  if (!Enabled)
    for (Integer X : Xs) FillSolid(Canvas, TRect(X + 1, MY + 1, X + 1 + S, MY + 1 + S), clBtnHighlight);
  if (!ThemesEnabled()) {
    for (Integer X : Xs) FillSolid(Canvas, TRect(X, MY, X + S, MY + S), Enabled ? clBtnText : clBtnShadow);
    return;
  }
  TColor C1, C2;
  ThemedGlyphColors(Enabled, C1, C2);
  for (Integer X : Xs) {
    TPointArrayVx Points;
    AddRows(Points, X, MY, S, S);
    GradientRows(Canvas, Points, C1, C2);
  }
}

void DrawPlusMinusButton(TCanvas* Canvas, TDrawButtonControlStyleVx Style, const TRect& R, bool Enabled, bool Flat,
                         bool Active, bool Pressed, bool DrawBack) {
  const bool Themed = ThemesEnabled();
  // Without a background the glyph area is still inset as DrawGlyphBackground would do it, so the
  // sign keeps its place and size.
  const TRect G = DrawBack ? DrawGlyphBackground(Canvas, R, Flat, Active, Enabled, Pressed)
                           : InflatedVx(R, (Flat && !Themed) ? -1 : -2, (Flat && !Themed) ? -1 : -2);
  const bool Plus = Style == bcsPlusVx;
  const Integer W = G.Width(), H = G.Height();
  const Integer E = std::min(W, H);
  // For a plus in a 16 by 16 area, not flat: Size = 64 / 7 = 9 and T = 3. The parity of E makes
  // Size 10 and that of T brings it back to 9; O is 4 - 1 = 3, so the arms are 3 pixels long on
  // both sides of the 3-pixel bar.
  Integer Size = std::max(E * 4 / 7, 1);
  const Integer T = std::max(Size / 3, 1);
  if (Flat) --Size;
  // Matching the parity of E lets the margins along the shorter side come out equal.
  if (Size % 2 != E % 2) ++Size;
  // For a plus, matching the bar thickness matters more, or opposite arms would differ by a pixel;
  // small signs grow, larger ones shrink.
  if (Plus && Size % 2 != T % 2) Size += E < 12 ? 1 : -1;
  const Integer O = Size / 2 - T / 2;
  const Integer P = Pressed ? 1 : 0;
  const Integer X = G.Left + (W - Size) / 2 + P, Y = G.Top + (H - T) / 2 + P;
  auto Solid = [&](Integer DX, TColor Color) {
    FillSolid(Canvas, TRect(X + DX, Y + DX, X + DX + Size, Y + DX + T), Color);
    if (Plus) FillSolid(Canvas, TRect(X + O + DX, Y - O + DX, X + O + T + DX, Y - O + Size + DX), Color);
  };
  if (!Enabled) Solid(1, clBtnHighlight);
  if (!Themed) {
    Solid(0, Enabled ? clBtnText : clBtnShadow);
    return;
  }
  TColor C1, C2;
  ThemedGlyphColors(Enabled, C1, C2);
  // One gradient from the shape's top row to its bottom row.
  TPointArrayVx Points;
  // The rows must go in from top to bottom without overlap, because the colour steps in array
  // order; with O = 3 and T = 3 they come to 3 + 3 + 3 = 9, the full Size.
  if (Plus) AddRows(Points, X + O, Y - O, T, O);
  AddRows(Points, X, Y, Size, T);
  if (Plus) AddRows(Points, X + O, Y + T, T, O);
  GradientRows(Canvas, Points, C1, C2);
}

void DrawOneCustomButton(TCanvas* Canvas, TDrawButtonControlStyleVx Style, TRect R, bool Enabled, bool Active,
                         bool Flat, bool Pressed, bool DownDirect, bool DrawBack) {
  const bool Themed = ThemesEnabled();
  // Under themes the two halves each reach one pixel over their shared border: the lower one up,
  // the upper one down. R is passed by value, so the caller's rectangle is untouched.
  if (Style == bcsAltUpDownVx && Themed) {
    if (DownDirect)
      --R.Top;
    else
      ++R.Bottom;
  }
  if (DrawBack) DrawGlyphBackground(Canvas, R, Flat, Active, Enabled, Pressed);
  const Integer M = std::min(R.Width(), R.Height());
  const Integer O = M >= 19 ? 9 : M >= 16 ? 7 : M >= 12 ? 5 : (Themed ? 5 : 3);
  const Integer Half = O / 2;
  const Integer P = Pressed ? 1 : 0;
  // The arrow is Half + 1 rows high. In a 16 by 16 area O is 7 and Half 3, which puts the
  // unpressed origin at (4, 6).
  const TPoint Origin((R.Right + R.Left - O) / 2 + P, (R.Top + R.Bottom - Half - 1) / 2 + P);
  TPointArrayVx Points;
  // Each pair is the left end of a row and the position just past its right end. With O = 5, a
  // down arrow has rows of 5, 3 and 1 pixels, an up arrow the reverse.
  for (Integer I = 0; I <= Half; ++I) {
    if (DownDirect) {
      Points.push_back(TPoint(I, I));
      Points.push_back(TPoint(O - I, I));
    } else {
      Points.push_back(TPoint(Half - I, I));
      Points.push_back(TPoint(Half + I + 1, I));
    }
  }
  TColor C1, C2;
  if (Themed) {
    ThemedGlyphColors(Enabled, C1, C2);
    // The rows of an up arrow start at the tip, so swapping keeps C1 on the widest row in both
    // directions.
    if (!DownDirect) std::swap(C1, C2);
  } else {
    C1 = C2 = Enabled ? clWindowText : clGrayText;
  }
  FillGradientVx(Canvas, Origin, Points, static_cast<Integer>(Points.size()) - 1, C1, C2);
}

void DrawCustomButton(TCanvas* Canvas, const TRect& R, bool Enabled, bool Active, bool Flat, bool Pressed,
                      bool DrawBack) {
  DrawOneCustomButton(Canvas, bcsAltDropDownVx, R, Enabled, Active, Flat, Pressed, true, DrawBack);
}

// Replaces the clip by R (logical) in device coordinates; the old clip is
// returned for RestoreClipRegionVx.
HRGN ReplaceClipByRect(HDC DC, const TRect& R) {
  HRGN Saved = SaveClipRegionVx(DC);
  TRect D = R;
  LPtoDP(DC, reinterpret_cast<TPoint*>(&D), 2);
  HRGN Clip = CreateRectRgn(D.Left, D.Top, D.Right, D.Bottom);
  SelectClipRgn(DC, Clip);
  // SelectClipRgn uses a copy of the region, so the handle made here must still be deleted.
  DeleteObject(Clip);
  return Saved;
}

void FrameWithColor(TCanvas* Canvas, const TRect& R, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->FrameRect(R);
}

TButtonBitmapInfoVx ButtonInfo(const TRect& R, TDrawButtonControlStyleVx Style, bool Flat, bool Pressed, bool Active,
                               bool Enabled, bool DownDirect, TCheckBoxState State, bool DrawBack) {
  TButtonBitmapInfoVx Info;
  Info.Size = TPoint(R.Width(), R.Height());
  Info.BitmapType = Style;
  Info.Flat = Flat;
  Info.Pressed = Pressed;
  Info.Active = Active;
  Info.Enabled = Enabled;
  Info.DownDirect = DownDirect;
  Info.CheckState = State;
  Info.DrawBack = DrawBack;
  return Info;
}

// A flat face without themes: while active it is clipped one pixel inside
// its rectangle and gets a thin edge afterwards; the 3-D face drawn is
// grown so that its border falls away.
class TFlatFaceClip {
 public:
  TFlatFaceClip(TCanvas* Canvas, const TRect& ARect, bool Flat, bool Active)
      : FDC(CanvasDCVx(Canvas)), FRect(ARect), FClipMode(Flat && Active && !ThemesEnabled()),
        FFace(Flat && !ThemesEnabled() ? InflatedVx(ARect, Active ? 1 : 2, Active ? 1 : 2) : ARect) {
    // With ARect (0, 0, 20, 20) an active face is drawn into (-1, -1, 21, 21) and clipped to (1,
    // 1, 19, 19). An inactive face grows by 2 and gets no clip here; PaintButtonControlVx sets one
    // beforehand, or the edge of the cached bitmap does the cutting.
    if (FClipMode) FSaved = ReplaceClipByRect(FDC, InflatedVx(ARect, -1, -1));
    FHeld = FClipMode;
  }
  // Gives the clip back if drawing throws before Finish; after Finish, FHeld is false and nothing
  // happens.
  ~TFlatFaceClip() { Release(); }
  TFlatFaceClip(const TFlatFaceClip&) = delete;
  TFlatFaceClip& operator=(const TFlatFaceClip&) = delete;
  // The rectangle to draw the face into.
  const TRect& Face() const { return FFace; }
  // Gives the clip back and, in clip mode, draws the thin edge.
  void Finish(bool DrawThinEdge, bool Pressed) {
    // The edge lies on the outermost pixels, which the inner clip would cut off, so the clip goes
    // first.
    Release();
    if (FClipMode && DrawThinEdge) {
      TRect E = FRect;
      DrawEdge(FDC, &E, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
  }

 private:
  void Release() {
    if (FHeld) RestoreClipRegionVx(FDC, FSaved);
    FHeld = false;
  }
  HDC FDC;
  TRect FRect;
  bool FClipMode;
  TRect FFace;
  HRGN FSaved = nullptr;
  bool FHeld = false;
};

// Copies the cached face for the key onto R.
void CopyCachedFace(TCanvas* Canvas, const TRect& R, const TButtonBitmapInfoVx& Info) {
  TBitmap* Face = ButtonsBitmapCache->GetButtonBitmap(Info);
  StretchBlt(CanvasDCVx(Canvas), R.Left, R.Top, R.Width(), R.Height(), CanvasDCVx(Face->Canvas()), 0, 0,
             Face->Width(), Face->Height(), SRCCOPY);
}

}  // namespace

// ---------------------------------------------------------------------------
// Faces

void DrawOneButton(TCanvas* Canvas, TDrawButtonControlStyleVx Style, const TRect& ARect, bool Enabled, bool Flat,
                   bool Active, bool Pressed, bool DownDirect, bool DrawBackground) {
  TFlatFaceClip Clip(Canvas, ARect, Flat, Active);
  const TRect& R = Clip.Face();
  switch (Style) {
    case bcsDropDownVx: DrawDropDownButton(Canvas, R, Enabled, Flat, Active, Pressed, DrawBackground); break;
    case bcsEllipsisVx: DrawEllipsisButton(Canvas, R, Enabled, Flat, Active, Pressed, DrawBackground); break;
    case bcsUpDownVx: DrawUpDownButton(Canvas, R, Enabled, Flat, Active, Pressed, DownDirect, DrawBackground); break;
    case bcsPlusVx:
    case bcsMinusVx: DrawPlusMinusButton(Canvas, Style, R, Enabled, Flat, Active, Pressed, DrawBackground); break;
    case bcsAltDropDownVx: DrawCustomButton(Canvas, R, Enabled, Active, Flat, Pressed, DrawBackground); break;
    case bcsAltUpDownVx:
      DrawOneCustomButton(Canvas, Style, R, Enabled, Active, Flat, Pressed, DownDirect, DrawBackground);
      break;
    // Nothing is drawn for a check box; PaintButtonControlVx and GetButtonBitmap call
    // DrawCheckBoxVx for it instead.
    case bcsCheckboxVx: break;
  }
  Clip.Finish(DrawBackground, Pressed);
}

// For the up-down styles a DownButton of 1 means the upper half is pressed, 2 the lower, and any
// other value neither; for the other styles non-zero means pressed. A ParentColor of clNone leaves
// the parent-coloured frame and seam unpainted.
void PaintButtonControlVx(TCanvas* Canvas, const TRect& ARect, TColor ParentColor, TDrawButtonControlStyleVx Style,
                          Integer DownButton, bool Flat, bool Active, bool Enabled, TCheckBoxState State, Double,
                          bool DrawBackground) {
  const bool UseCache = UseButtonsBitmapCache && ButtonsBitmapCache;
  const bool Themed = ThemesEnabled();
  TRect R = ARect;
  if (Style == bcsCheckboxVx) {
    const Integer W = R.Width(), H = R.Height();
    if (W > H) {
      // Cuts the longer side to a centred square: 21 by 16 has 5 pixels to spare, 2 taken on the
      // left and 3 on the right.
      R.Left += (W - H) / 2;
      R.Right -= (W - H) - (W - H) / 2;
    } else if (H > W) {
      R.Top += (H - W) / 2;
      R.Bottom -= (H - W) - (H - W) / 2;
    }
    if (Flat && !Themed) R = InflatedVx(R, -1, -1);
    if (UseCache) {
      CopyCachedFace(Canvas, R,
                     ButtonInfo(R, bcsCheckboxVx, Flat, DownButton != 0, Active, Enabled, false, State, DrawBackground));
    } else {
      DrawCheckBoxVx(CanvasDCVx(Canvas), R, State, Enabled, Flat, DownButton != 0, Active);
    }
    if (Flat) {
      if (!Themed) {
        R = InflatedVx(R, 1, 1);
        if (Active) {
          DrawEdge(CanvasDCVx(Canvas), &R, BDR_SUNKENOUTER, BF_RECT);
          return;
        }
      }
      if (ParentColor != clNone) FrameWithColor(Canvas, R, ParentColor);
    }
    return;
  }

  const bool FlatClip = Flat && !Active && !Themed;
  const HDC DC = CanvasDCVx(Canvas);
  HRGN Saved = nullptr;
  bool ClipChanged = false;
  if (FlatClip) {
    R = InflatedVx(R, -1, -1);
    // A cached bitmap can't paint outside its own rectangle, so only direct drawing needs the
    // clip.
    if (!UseCache) {
      Saved = ReplaceClipByRect(DC, R);
      ClipChanged = true;
    }
  }
  // Covers an exception from a face. ClipChanged is cleared when the clip is restored further
  // down, so Saved is not used twice.
  TScopeGuard Restore([&] {
    if (ClipChanged) RestoreClipRegionVx(DC, Saved);
  });

  auto Face = [&](const TRect& FaceRect, bool Pressed, bool DownDirect) {
    if (UseCache) {
      CopyCachedFace(Canvas, FaceRect,
                     ButtonInfo(FaceRect, Style, Flat, Pressed, Active, Enabled, DownDirect, State, DrawBackground));
    } else {
      DrawOneButton(Canvas, Style, FaceRect, Enabled, Flat, Active, Pressed, DownDirect, DrawBackground);
    }
  };

  if (Style == bcsUpDownVx || Style == bcsAltUpDownVx) {
    const Integer H = R.Height();
    TRect Upper = R, Lower = R;
    // Halves are rounded down, so an odd height leaves one row free: with R from 0 to 21 the
    // halves are 0 to 10 and 11 to 21, and the seam fills row 10.
    Upper.Bottom = Upper.Top + H / 2;
    Lower.Top = Lower.Bottom - H / 2;
    Face(Upper, DownButton == 1, false);
    Face(Lower, DownButton == 2, true);
    if (ParentColor != clNone && (H % 2 != 0 || FlatClip)) {
      const Integer M = (R.Top + R.Bottom) / 2;
      TRect Seam(R.Left, M, R.Right, M + (H % 2 != 0 ? 1 : 0));
      // For an inactive flat button the seam also covers the last row of the upper half and the
      // first of the lower; at an even height these two rows are the whole seam.
      if (FlatClip) Seam = TRect(Seam.Left, Seam.Top - 1, Seam.Right, Seam.Bottom + 1);
      FillSolid(Canvas, Seam, ParentColor);
    }
  } else {
    // DownDirect has no influence on these styles, and a fixed value keeps the cache from storing
    // the same face twice.
    Face(R, DownButton != 0, true);
  }

  if (FlatClip) {
    R = InflatedVx(R, 1, 1);
    // The frame lies one pixel outside the clip, so the clip must be restored before it is drawn.
    if (ClipChanged) {
      RestoreClipRegionVx(DC, Saved);
      ClipChanged = false;
    }
    if (ParentColor != clNone) FrameWithColor(Canvas, R, ParentColor);
  }
}

void PaintEditButtonBackgroundVx(TCanvas* Canvas, const TRect& ARect, TColor ParentColor, bool Pressed, bool Flat,
                                 bool Active, bool Enabled, TCheckBoxState) {
  TFlatFaceClip Clip(Canvas, ARect, Flat, Active);
  const TRect& R = Clip.Face();
  if (ThemesEnabled()) {
    if (ParentColor != clNone) FillSolid(Canvas, R, ParentColor);
    StyleServices()->DrawElement(CanvasDCVx(Canvas), ButtonPart(Pressed, Flat, Active, Enabled), R);
  } else {
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Brush()->SetStyle(bsSolid);
    if (Flat) {
      Canvas->FillRect(R);
    } else {
      TRect E = R;
      DrawEdge(CanvasDCVx(Canvas), &E, PressedFlags[Pressed], BF_RECT | BF_MIDDLE);
    }
  }
  Clip.Finish(true, Pressed);
}

void DrawUserButtonBackground(TCanvas* Canvas, const TRect& ARect, TColor FillColor, bool Enabled, bool Active,
                              bool Flat, bool Pressed) {
  if (ThemesEnabled()) {
    if (FillColor != clNone) FillSolid(Canvas, ARect, FillColor);
    StyleServices()->DrawElement(CanvasDCVx(Canvas), ButtonPart(Pressed, Flat, Active, Enabled), ARect);
    return;
  }
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->Brush()->SetStyle(bsSolid);
  TRect E = ARect;
  // BF_RECT without BF_MIDDLE draws the border alone; the inside of an active flat button keeps
  // what was there.
  if (Flat && Active)
    DrawEdge(CanvasDCVx(Canvas), &E, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else if (Flat)
    Canvas->FillRect(ARect);
  else
    DrawEdge(CanvasDCVx(Canvas), &E, PressedFlags[Pressed], BF_RECT | BF_MIDDLE);
}

// ---------------------------------------------------------------------------
// The cache

TButtonsBitmapCache::~TButtonsBitmapCache() { Clear(); }

// The cast is unchecked, so the list must hold nothing but entries of this type, as
// GetButtonBitmap adds them.
TButtonBitmapInfoBitmapVx* TButtonsBitmapCache::Get(Integer Index) const {
  return static_cast<TButtonBitmapInfoBitmapVx*>(Items(Index));
}

TBitmap* TButtonsBitmapCache::GetButtonBitmap(const TButtonBitmapInfoVx& Info) {
  TButtonBitmapInfoVx Key = Info;
  Key.Size = TPoint(std::max(Key.Size.X, 0), std::max(Key.Size.Y, 0));
  for (Integer I = 0; I < Count(); ++I)
    if (CompareButtonBitmapInfo(Get(I)->BitmapInfo, Key)) return Get(I)->Bitmap.get();
  // A unique_ptr holds the entry until the drawing is done, so a face that fails to draw leaves
  // neither a leak nor a half-finished entry.
  auto Entry = std::make_unique<TButtonBitmapInfoBitmapVx>();
  Entry->BitmapInfo = Key;
  Entry->Bitmap = std::make_unique<TBitmap>(Key.Size.X, Key.Size.Y);
  TCanvas* C = Entry->Bitmap->Canvas();
  const TRect R(0, 0, Key.Size.X, Key.Size.Y);
  if (Key.BitmapType == bcsCheckboxVx)
    DrawCheckBoxVx(CanvasDCVx(C), R, Key.CheckState, Key.Enabled, Key.Flat, Key.Pressed, Key.Active);
  else
    DrawOneButton(C, Key.BitmapType, R, Key.Enabled, Key.Flat, Key.Active, Key.Pressed, Key.DownDirect,
                  Key.DrawBack);
  TBitmap* Result = Entry->Bitmap.get();
  // The list takes over the bare pointer and Clear deletes it; the bitmap returned is valid until
  // then.
  Add(Entry.release());
  return Result;
}

void TButtonsBitmapCache::Clear() {
  for (Integer I = 0; I < Count(); ++I) delete Get(I);
  TObjectListVx::Clear();
}

void ClearButtonsBitmapCache() {
  if (ButtonsBitmapCache) ButtonsBitmapCache->Clear();
}

bool CompareButtonBitmapInfo(const TButtonBitmapInfoVx& Info1, const TButtonBitmapInfoVx& Info2) {
  // Whatever changes the picture must be compared here; a field left out would let one state's
  // bitmap appear for another.
  return Info1.Size.X == Info2.Size.X && Info1.Size.Y == Info2.Size.Y && Info1.BitmapType == Info2.BitmapType &&
         Info1.Flat == Info2.Flat && Info1.Pressed == Info2.Pressed && Info1.Active == Info2.Active &&
         Info1.Enabled == Info2.Enabled && Info1.DownDirect == Info2.DownDirect &&
         Info1.CheckState == Info2.CheckState && Info1.DrawBack == Info2.DrawBack;
}

TSize RectSize(const TRect& ARect) { return TSize(ARect.Width(), ARect.Height()); }

Integer GetDefaultFlatButtonWidth() {
  // A scroll bar 17 pixels wide gives 18 / 3 * 2 = 12.
  return static_cast<Integer>(Round((GetSystemMetrics(SM_CXVSCROLL) + 1) / 3.0 * 2));
}

Integer DefaultEditButtonHeight(Integer ButtonWidth, bool Flat) {
  // Flat buttons are a third higher than wide: 12 gives 16.
  return Flat ? static_cast<Integer>(Round(ButtonWidth * 4 / 3.0)) : ButtonWidth;
}

}  // namespace vx
