// Cell drawing of the axis grid: the cell parameter object, the painting
// steps of a data cell, in-cell buttons, pictures, edges and the self-drawn
// border, and the unit's painting routines.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"

namespace vx {

// Paints the grid's data cells, their buttons and pictures, and the window's border.
// DefaultDrawDataCell directs a cell: it settles offsets and colours in the parameter object,
// fills the background, lets each place box draw itself or the main content, and finishes with the
// edge. The steps share that object, above all the flags that say whether the cell is highlighted
// and already filled. On a right-to-left grid the canvas is mirrored, so most drawing helpers turn
// it back for the length of one call. The border works through the window messages: CreateParams
// chooses its width, WMNCCalcSize reserves the room and DrawBorder paints it.
VX_IMPLEMENT_CLASS(TAxisColCellParamsVx)
VX_IMPLEMENT_CLASS(TDBAxisGridDataHintParamsVx)


// ---------------------------------------------------------------------------
// Unit routines

bool& DBGridVxDebugDraw() {
  // Callers get a reference to this one variable, so SetVexorDebugDraw can assign through the
  // function.
  static bool Value = false;
  return Value;
}

TColor LightenColorVx(TColor Color, TColor BaseColor, bool Darker) {
  // System colours are stored as indexes, so both are resolved to real RGB values before their
  // channels are mixed.
  const TColor C = ColorToRGB(Color);
  const TColor B = ColorToRGB(BaseColor);
  // Each channel goes halfway to the base colour and then 60 percent of the way to 225. A channel
  // of 0 with a base of 255 becomes 127.5 and then 186 when Darker is off.
  auto Channel = [Darker](Integer X, Integer Base) {
    Double V = X;
    V = V + (Base - V) * 0.5;
    V = V + (225 - V) * 0.6;
    if (Darker) V = V - (122 - V) * 0.25;
    Integer R = static_cast<Integer>(std::lround(V));
    return std::clamp(R, 0, 255);
  };
  return RGB(Channel(GetRValue(C), GetRValue(B)), Channel(GetGValue(C), GetGValue(B)),
             Channel(GetBValue(C), GetBValue(B)));
}

void SetVexorDebugDraw(bool Value) {
  DBGridVxDebugDraw() = Value;
  GridVxDebugDraw() = Value;
  // A batch limit of 1 sends each GDI call to the screen at once, so the painting steps can be
  // watched one by one. 0 brings back the system's default batching.
  GdiSetBatchLimit(Value ? 1 : 0);
}

void GetFontData(TFont* Font, TFontDataVx& Data) {
  Data.Height = Font->Height();
  Data.Pitch = Font->Pitch();
  Data.Style = Font->Style();
  Data.Charset = Font->Charset();
  Data.Name = Font->Name();
  Data.Color = Font->Color();
}

// Sets only what differs, because assigning a font property can raise change notifications and
// cost a new font handle. It is the counterpart of GetFontData, and the two must cover the same
// properties.
void SetFontData(const TFontDataVx& Data, TFont* Font) {
  if (Font->Height() != Data.Height) Font->SetHeight(Data.Height);
  if (Font->Pitch() != Data.Pitch) Font->SetPitch(Data.Pitch);
  if (!(Font->Style() == Data.Style)) Font->SetStyle(Data.Style);
  if (Font->Charset() != Data.Charset) Font->SetCharset(Data.Charset);
  if (Font->Name() != Data.Name) Font->SetName(Data.Name);
  if (Font->Color() != Data.Color) Font->SetColor(Data.Color);
}

void ChangeCanvasDrawOrientation(TCanvas* Canvas, bool RightToLeft, Integer Width, Integer Height) {
  HDC DC = Canvas->Handle();
  // The extents set below have an effect only in a scalable mapping mode, so the mode comes first.
  SetMapMode(DC, MM_ANISOTROPIC);
  // Right to left, the origin is at Width and the horizontal extent is negative, so a logical x
  // lands on Width - x. With a width of 200, x 50 is drawn at 150.
  SetWindowOrgEx(DC, RightToLeft ? Width : 0, 0, nullptr);
  SetViewportExtEx(DC, Width, Height, nullptr);
  SetWindowExtEx(DC, RightToLeft ? -Width : Width, Height, nullptr);
}

// ---------------------------------------------------------------------------
// Helpers of the painting steps

namespace {

// A right-to-left grid paints on a mirrored canvas; text, images, buttons
// and edges must not come out mirrored. For the life of the object the
// canvas runs left to right and the given rectangles are turned into the
// device coordinates the unmirrored drawing needs.
class TUnmirroredDrawing {
 public:
  TUnmirroredDrawing(TCustomGridVx* Grid, TCanvas* Canvas, std::initializer_list<TRect*> Rects)
      : FGrid(Grid), FCanvas(Canvas) {
    // On a left-to-right grid the object does nothing: the rectangles stay as they are and the
    // destructor has nothing to restore.
    if (!Grid->UseRightToLeftAlignment()) return;
    // The conversion needs the mirrored mapping still in force, so it comes before the change of
    // orientation. Mirroring turns left into right: with a width of 200, 10..60 becomes 190..140
    // and the swap makes it 140..190. The second swap puts a rectangle in order that is still
    // reversed.
    for (TRect* R : Rects) {
      WindowsLPtoDP(Canvas->Handle(), *R);
      std::swap(R->Left, R->Right);
      if (R->Left > R->Right) std::swap(R->Left, R->Right);
    }
    Grid->ChangeGridOrientation(Canvas, false);
    FActive = true;
  }
  // A copy would restore the orientation a second time in its destructor, so copying is ruled out.
  TUnmirroredDrawing(const TUnmirroredDrawing&) = delete;
  TUnmirroredDrawing& operator=(const TUnmirroredDrawing&) = delete;
  ~TUnmirroredDrawing() {
    if (FActive) FGrid->ChangeGridOrientation(FCanvas, true);
  }

 private:
  TCustomGridVx* FGrid;
  TCanvas* FCanvas;
  // True only between the change of orientation in the constructor and its return in the
  // destructor.
  bool FActive = false;
};

// Styles without a case of their own are drawn as a drop-down button. PaintInplaceButton deals
// with ebsGlyphVx itself and does not come here for it.
TDrawButtonControlStyleVx DrawStyleOfButton(TEditButtonStyleVx Style) {
  switch (Style) {
    case ebsEllipsisVx: return bcsEllipsisVx;
    case ebsUpDownVx: return bcsUpDownVx;
    case ebsPlusVx: return bcsPlusVx;
    case ebsMinusVx: return bcsMinusVx;
    case ebsAltDropDownVx: return bcsAltDropDownVx;
    case ebsAltUpDownVx: return bcsAltUpDownVx;
    default: return bcsDropDownVx;
  }
}

// Every pixel of R on the 32-bit bitmap set to all ones: the starting point
// of a translucent button, whatever was drawn there before.
void ClearAlphaRect(TBitmap* Bitmap, const TRect& R) {
  // Cutting the rectangle to the bitmap keeps the row and column access inside its memory, for
  // instance when a button is partly scrolled out of view.
  const TRect C = TRect::Intersect(R, TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
  for (Integer Y = C.Top; Y < C.Bottom; ++Y) {
    UInt32* Row = static_cast<UInt32*>(Bitmap->ScanLine(Y));
    std::fill(Row + C.Left, Row + C.Right, 0xFFFFFFFFu);
  }
}

// The text direction of the bar when there is one, else the grid's.
bool BarUsesRightToLeft(TCustomGridVx* Grid, TAxisBarVx* AxisBar) {
  return AxisBar ? AxisBar->UseRightToLeftAlignment() : Grid->UseRightToLeftAlignment();
}

}  // namespace

// ---------------------------------------------------------------------------
// Fills, colours and edges

TGridCellFillStyleVx TCustomDBAxisGridVx::GetDefaultFixedCellFillStyle() {
  if (Flat()) return cfstSolidVx;
  return ThemesEnabled() ? cfstThemedVx : cfstSolidVx;
}

// All four colours start as clNone, which tells the caller that the style gives no such colour.
// They stay that way for the default fill and when no custom style is active. The gradient colours
// are asked for only with the gradient fill.
void TCustomDBAxisGridVx::GetCustomStyleFixedColors(TColor& FillColor, TColor& TextColor, TColor& GradientColor1,
                                                    TColor& GradientColor2, TGridCellFillStyleVx FillStyle,
                                                    bool Highlighted, bool Pressed) {
  FillColor = TextColor = GradientColor1 = GradientColor2 = clNone;
  if (FillStyle == cfstDefaultVx || !TStyleManager::IsCustomStyleActive()) return;
  // Normal, hot, pressed; pressed wins.
  const Integer Shift = Pressed ? 2 : (Highlighted ? 1 : 0);
  // Adding Shift relies on the normal, hot and pressed elements following each other in this order
  // in the enumeration.
  TThemedGrid Element;
  switch (FillStyle) {
    case cfstThemedVx: Element = TThemedGrid(tgFixedCellNormal + Shift); break;
    case cfstGradientVx: Element = TThemedGrid(tgGradientFixedCellNormal + Shift); break;
    default: Element = TThemedGrid(tgClassicFixedCellNormal + Shift); break;
  }
  TCustomStyleServices* S = StyleServices();
  const TThemedElementDetails D = S->GetElementDetails(Element);
  TColor C;
  if (S->GetElementColor(D, ecFillColor, C)) FillColor = C;
  if (S->GetElementColor(D, ecTextColor, C)) TextColor = C;
  if (FillStyle == cfstGradientVx) {
    if (S->GetElementColor(D, ecGradientColor1, C)) GradientColor1 = C;
    if (S->GetElementColor(D, ecGradientColor2, C)) GradientColor2 = C;
  }
}

void TCustomDBAxisGridVx::GetDefaultFixedGradientColor(TColor& StartColor, TColor& EndColor, bool Highlighted,
                                                       bool Pressed) {
  TColor Fill, Text;
  GetCustomStyleFixedColors(Fill, Text, StartColor, EndColor, cfstGradientVx, Highlighted, Pressed);
}

// Fills in one of three ways: themed header, gradient or the plain brush. A themed request while
// themes are off falls through to the plain fill at the end. The brush must hold the cell's
// background when this is called.
void TCustomDBAxisGridVx::FillCellRect(TCanvas* Canvas, TGridCellFillStyleVx FillStyle, const TRect& ARect,
                                       bool Pressed, bool Highlighted, const TRect& ClipRect, bool, bool,
                                       TColor GradientStartColor) {
  if (FillStyle == cfstThemedVx && ThemeServices()->Enabled()) {
    const TThemedElementDetails D =
        ThemeServices()->GetElementDetails((Pressed || Highlighted) ? thHeaderItemPressed : thHeaderItemNormal);
    // An empty ClipRect means no clipping. The brush fill comes first, so transparent parts of the
    // theme element show the cell's colour and not old pixels.
    if (ClipRect.IsEmpty()) {
      Canvas->FillRect(ARect);
      ThemeServices()->DrawElement(Canvas->Handle(), D, ARect);
    } else {
      Canvas->FillRect(ClipRect);
      ThemeServices()->DrawElement(Canvas->Handle(), D, ARect, &ClipRect);
    }
    return;
  }
  // The gradient ends in the brush colour. An active custom style supplies both ends and therefore
  // changes the brush; otherwise just the start colour is chosen here, with a highlighted cell
  // taking precedence over the given start colour.
  if (FillStyle == cfstGradientVx) {
    TColor Start;
    if (TStyleManager::IsCustomStyleActive()) {
      TColor End;
      GetDefaultFixedGradientColor(Start, End, Highlighted, Pressed);
      Canvas->Brush()->SetColor(End);
    } else if (Highlighted) {
      Start = ApproximateColor(Canvas->Brush()->Color(), clWindow, 127);
    } else if (GradientStartColor == clDefault) {
      Start = ColorToGray(ApproximateColor(Canvas->Brush()->Color(), Color(), 240));
    } else {
      Start = GradientStartColor;
    }
    FillGradientVx(Canvas, ARect, Start, Canvas->Brush()->Color());
    return;
  }
  Canvas->FillRect(ARect);
}

void TCustomDBAxisGridVx::FillBlankDataCellRect(const TRect& ARect, bool Highlighted, bool Is3D,
                                                TAxisColCellParamsVx* Params) {
  FillCellRect(Canvas(), Params->DrawCellByThemes() ? cfstThemedVx : GetDefaultFixedCellFillStyle(), ARect, false,
               Highlighted, ARect, Is3D, false, clDefault);
}

// Returns true when it has filled the cell itself, so the caller must not fill it again. That
// happens only for an unselected 3D cell that is drawn by themes, or in a flat grid with themes
// on. Otherwise nothing is painted and the caller uses its brush.
bool TCustomDBAxisGridVx::CheckFillDataCell(const TGridCoord& Cell, const TGridCoord&, TAxisBarVx*,
                                            const TRect& AreaRect, TAxisColCellParamsVx* Params) {
  const bool Is3D = CellHave3DRect(Cell.X, Cell.Y, Params->State());
  const bool Selected = GetColCellParamsVx()->State().Contains(gdSelected);
  const bool Result = Is3D && !Selected && (Params->DrawCellByThemes() || (Flat() && ThemesEnabled()));
  if (Result)
    FillCellRect(Canvas(), Params->DrawCellByThemes() ? cfstThemedVx : GetDefaultFixedCellFillStyle(), AreaRect,
                 false, Selected, TRect(), Is3D, Params->State().Contains(gdFocused), clDefault);
  return Result;
}

// Returns whether the cell is to be highlighted and changes the colours only in that case. It
// declines when the theme fills the selection, when the grid is not focused or when the cell is
// not selected.
bool TCustomDBAxisGridVx::HighlightDataCellColor(Integer DataCol, Integer DataRow, const String&,
                                                 TGridDrawState State, TColor& AColor, TFont* AFont) {
  if (CanFillSelectionByTheme()) return false;
  const bool Result = Focused() && State.Contains(gdSelected);
  if (!Result) return false;
  // An inactive selection, or one whose background the theme draws, gets the button face colour
  // and keeps the font's colour. Only the plain active selection changes the font too.
  if (!IsSelectionActive() || IsDrawCellSelectionThemed(DataCol, DataRow, State)) {
    AColor = clBtnFace;
    return true;
  }
  AColor = clHighlight;
  if (TStyleManager::IsCustomStyleActive()) {
    // A custom style may replace the system highlight, but only if it really supplies a colour.
    TColor C;
    if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tgClassicCellSelected), ecFillColor,
                                         C) &&
        C != clNone)
      AColor = C;
  }
  AFont->SetColor(clHighlightText);
  return true;
}

TColor TCustomDBAxisGridVx::GetSelectionInactiveColor() { return ColorToGray(clHighlight); }

bool TCustomDBAxisGridVx::IsSelectionActive() {
  // Without a window nothing can have the focus, and asking for Handle() would create one.
  if (!HandleAllocated()) return false;
  // Walks up from the focused window, so the selection stays active while a child of the grid,
  // such as an in-place editor, has the focus.
  for (HWND W = GetFocus(); W; W = GetParent(W))
    if (W == Handle()) return true;
  return false;
}

void TCustomDBAxisGridVx::DrawEdgeVx(TCanvas* Canvas, const TRect& ARect, bool IsDown, bool, bool WithLeadingSides,
                                     bool WithTrailingSides, bool IsFlat) {
  // A copy is needed because the unmirroring changes the rectangle. From there on the code works
  // with real screen sides, so the leading side is the right one when the grid runs right to left.
  TRect R = ARect;
  const bool RightToLeft = UseRightToLeftAlignment();
  TUnmirroredDrawing Unmirrored(this, Canvas, {&R});
  const UINT Edge = IsDown ? BDR_SUNKENINNER : BDR_RAISEDINNER;
  const HDC DC = Canvas->Handle();
  // Leading sides are top and left (top and right mirrored), trailing
  // sides bottom and right (bottom and left mirrored).
  const UINT Leading = BF_TOP | (RightToLeft ? BF_RIGHT : BF_LEFT);
  const UINT Trailing = BF_BOTTOM | (RightToLeft ? BF_LEFT : BF_RIGHT);
  if (!IsFlat) {
    // All sides can be drawn in one call. Otherwise the top and bottom are drawn in any case, and
    // the flags decide only about the vertical sides.
    if (WithLeadingSides && WithTrailingSides) {
      DrawEdge(DC, &R, Edge, BF_RECT);
    } else {
      DrawEdge(DC, &R, Edge, WithLeadingSides ? Leading : BF_TOP);
      DrawEdge(DC, &R, Edge, WithTrailingSides ? Trailing : BF_BOTTOM);
    }
    return;
  }
  // The flat edge draws its lower and trailing lines in the current brush colour, so the caller's
  // brush decides how they look.
  Canvas->Pen()->SetColor(Canvas->Brush()->Color());
  if (!RightToLeft) {
    if (WithTrailingSides) {
      // A polyline leaves out its last point. Ending one pixel above the rectangle makes sure the
      // top right corner is painted.
      Canvas->Polyline({{R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}, {R.Right - 1, R.Top - 1}});
    } else {
      Canvas->MoveTo(R.Left, R.Bottom - 1);
      Canvas->LineTo(R.Right, R.Bottom - 1);
    }
    DrawEdge(DC, &R, Edge, WithLeadingSides ? (BF_TOP | BF_LEFT) : BF_TOP);
    return;
  }
  // The mirrored version of the flat edge: the trailing side is now the left one and gets the
  // raised edge, while the leading right side is a plain line.
  Canvas->MoveTo(R.Left, R.Bottom - 1);
  Canvas->LineTo(R.Right, R.Bottom - 1);
  if (WithTrailingSides) DrawEdge(DC, &R, Edge, BF_LEFT);
  DrawEdge(DC, &R, Edge, BF_TOP);
  if (WithLeadingSides) {
    Canvas->MoveTo(R.Right - 1, R.Bottom - 1);
    Canvas->LineTo(R.Right - 1, R.Top - 1);
  }
}

// This overload paints nothing.
void TCustomDBAxisGridVx::DrawEdgeVx(TCanvas*, const TRect&, bool, bool, TAnchors, bool) {}

// ---------------------------------------------------------------------------
// Text, images and buttons

void TCustomDBAxisGridVx::WriteCellText(TAxisBarVx* AxisBar, TCanvas* ACanvas, const TRect& ARect, bool FillRect,
                                        Integer DX, Integer DY, const String& Text, TAlignment Alignment,
                                        TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                                        Integer RightMarg, bool ForceSingleLine) {
  const bool RightToLeftText = BarUsesRightToLeft(this, AxisBar);
  TRect R = ARect;
  // Left and right, including the margins, change places only when both the grid and the bar's
  // text run right to left. This happens before the canvas is turned back, because from then on
  // left means the left side of the screen.
  if (UseRightToLeftAlignment() && RightToLeftText) {
    if (Alignment == taLeftJustify)
      Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
      Alignment = taLeftJustify;
    std::swap(LeftMarg, RightMarg);
  }
  TUnmirroredDrawing Unmirrored(this, ACanvas, {&R});
  WriteTextVx(ACanvas, R, FillRect, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis, LeftMarg, RightMarg,
              RightToLeftText, ForceSingleLine);
}

void TCustomDBAxisGridVx::WriteCellTextVertical(TAxisBarVx* AxisBar, TCanvas* ACanvas, const TRect& ARect,
                                                bool FillRect, Integer DX, Integer DY, const String& Text,
                                                TAlignment Alignment, TTextLayout Layout, bool EndEllipsis) {
  TRect R = ARect;
  // The same exchange as in WriteCellText, without margins since this method has none.
  if (UseRightToLeftAlignment() && BarUsesRightToLeft(this, AxisBar)) {
    if (Alignment == taLeftJustify)
      Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
      Alignment = taLeftJustify;
  }
  TUnmirroredDrawing Unmirrored(this, ACanvas, {&R});
  WriteTextVerticalVx(ACanvas, R, FillRect, DX, DY, Text, Alignment, Layout, false, EndEllipsis, false);
}

void TCustomDBAxisGridVx::PaintButtonControl(TCanvas* Canvas, const TRect& ARect, TColor Color,
                                             TDrawButtonControlStyleVx Style, Integer DownButton, bool IsFlat,
                                             bool IsActive, bool IsEnabled, TCheckBoxState State) {
  TRect R = ARect;
  TUnmirroredDrawing Unmirrored(this, Canvas, {&R});
  PaintButtonControlVx(Canvas, R, Color, Style, DownButton, IsFlat, IsActive, IsEnabled, State, 1.0, true);
}

void TCustomDBAxisGridVx::PaintClippedImage(TCustomImageList* Images, TBitmap* Bitmap, TCanvas* Canvas,
                                            const TRect& ARect, Integer ImageIndex, Integer DX,
                                            TAlignment Alignment, const TRect& ClipRect) {
  TRect R = ARect;
  TRect Clip = ClipRect;
  // The clip rectangle is converted together with the image's; otherwise the two would lie on
  // opposite sides of a mirrored grid.
  TUnmirroredDrawing Unmirrored(this, Canvas, {&R, &Clip});
  DrawClipped(Images, Bitmap, Canvas, R, ImageIndex, DX, 0, Alignment, Clip, 1.0, true);
}

void TCustomDBAxisGridVx::DrawMultiCheckbox(TCanvas* Canvas, const TRect& ARect, bool Flat, TCheckBoxState State) {
  DrawCheckBoxVx(Canvas->Handle(), ARect, State, true, Flat, false, false);
}

void TCustomDBAxisGridVx::PaintInplaceButton(TAxisBarVx*, TCanvas* Canvas, TEditButtonStyleVx Style,
                                             const TRect& ARect, const TRect& ClipRect, Integer DownButton,
                                             bool IsActive, bool IsFlat, bool IsEnabled, TColor Color,
                                             TBitmap* Glyph, Integer Transparency, TCustomImageList* Images,
                                             Integer ImageIndex, bool DrawBackground) {
  TRect R = ARect;
  if (UseRightToLeftAlignment()) R = TRect(R.Left - 1, R.Top, R.Right - 1, R.Bottom);
  TCanvas* Target = Canvas;
  TCacheAlphaBitmapVx* AlphaBitmap = nullptr;
  TRect BlendRect;
  // A translucent button is first painted into a cached bitmap as large as the grid. The sizes
  // match, so the same rectangle serves on the bitmap and on the canvas.
  if (Transparency > 0) {
    AlphaBitmap = GetCacheAlphaBitmap(Width(), Height());
    // Captured before it is touched: a bitmap someone else holds stays as it is.
    AlphaBitmap->Capture();
    ClearAlphaRect(AlphaBitmap, R);
    Target = AlphaBitmap->Canvas();
    BlendRect = TRect::Intersect(R, ClipRect);
    // The background goes straight to the canvas, because the button is blended over it at the
    // end.
    if (Color != clNone) {
      Canvas->Brush()->SetColor(Color);
      Canvas->FillRect(BlendRect);
    }
  }
  // Runs when the method ends, after all drawing into the bitmap. The guards are undone in reverse
  // order, so the clip region is already restored and the bitmap complete by then.
  TScopeGuard Blend([&] {
    if (!AlphaBitmap) return;
    // AlphaBlend fails when its source rectangle starts at negative coordinates, so the parts left
    // of and above the bitmap are cut away.
    BlendRect.Left = std::max(BlendRect.Left, 0);
    BlendRect.Top = std::max(BlendRect.Top, 0);
    if (!BlendRect.IsEmpty()) {
      BLENDFUNCTION F;
      // Transparency is a percentage and is turned into an opacity of 0 to 255. 30 gives 70 *
      // 2.55, cut to 178; 100 and more give 0, which is invisible.
      F.SourceConstantAlpha = static_cast<BYTE>(std::trunc((100 - std::min(Transparency, 100)) * 2.55));
      F.AlphaFormat = VexorManager()->UseAlphaFormatInAlphaBlend() ? AC_SRC_ALPHA : 0;
      AlphaBlend(Canvas->Handle(), BlendRect.Left, BlendRect.Top, BlendRect.Width(), BlendRect.Height(),
                 AlphaBitmap->Canvas()->Handle(), BlendRect.Left, BlendRect.Top, BlendRect.Width(),
                 BlendRect.Height(), F);
    }
    // Releases what Capture took, even if there was nothing to blend, so that the cache can hand
    // the bitmap out again.
    AlphaBitmap->Release();
  });

  // A clip region is set only if the button reaches beyond ClipRect. It is selected before the
  // canvas is unmirrored, because ClipRect is still in the grid's own coordinates.
  const bool NeedClip = R.Left < ClipRect.Left || R.Top < ClipRect.Top || R.Right > ClipRect.Right ||
                        R.Bottom > ClipRect.Bottom;
  HRGN SavedClip = nullptr;
  if (NeedClip) SavedClip = SelectClipRectangleVx(Target, ClipRect);
  TScopeGuard RestoreClip([&] {
    if (NeedClip) RestoreClipRectangleVx(Target, SavedClip);
  });

  if (IsFlat && !ThemesEnabled()) {
    // One pixel at the left separates a flat button from its neighbour. It is painted when the
    // button is active or has a colour, but the button gives up the pixel in either case.
    const TRect Strip(R.Left, R.Top, R.Left + 1, R.Bottom);
    if (IsActive || Color != clNone) {
      Target->Brush()->SetColor(IsActive ? clBtnFace : Color);
      Target->FrameRect(Strip);
    }
    R.Left += 1;
  }

  // Only painting straight to the grid's canvas has to be unmirrored. As the last of the scoped
  // objects this one ends first, so the mirroring is back before the clip region is restored.
  std::optional<TUnmirroredDrawing> Unmirrored;
  if (Target == Canvas) Unmirrored.emplace(this, Canvas, std::initializer_list<TRect*>{&R});
  if (Style == ebsGlyphVx) {
    if (DrawBackground) {
      // The inactive flat face is a simple fill with a one pixel frame. The other states use the
      // full button background, whose border takes two pixels, so the glyph area is reduced by
      // that much.
      if (IsFlat && !IsActive && !ThemesEnabled()) {
        if (Color != clNone) {
          Target->Brush()->SetColor(Color);
          Target->FrameRect(R);
        }
        R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        Target->Brush()->SetColor(clBtnFace);
        Target->FillRect(R);
      } else {
        DrawUserButtonBackground(Target, R, Color, IsEnabled, IsActive, IsFlat, DownButton != 0);
        R = TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
      }
    } else if (Color != clNone) {
      Target->Brush()->SetColor(Color);
      Target->FillRect(R);
    }
    // A pressed button shows its picture one pixel further right and down. The image list is
    // preferred over the glyph, and clipping to R keeps the moved picture inside the face.
    const Integer Shift = DownButton != 0 ? 1 : 0;
    DrawClipped(Images, Images ? nullptr : Glyph, Target, R, ImageIndex, Shift, Shift, taCenter, R, 1.0, IsEnabled);
  } else {
    PaintButtonControlVx(Target, R, Color, DrawStyleOfButton(Style), DownButton, IsFlat, IsActive, IsEnabled,
                         cbUnchecked, 1.0, DrawBackground);
  }
}

// ---------------------------------------------------------------------------
// The grid's cell drawing (bodies follow the grid's data model)

bool TCustomDBAxisGridVx::CellHave3DRect(Integer, Integer, TGridDrawState State) { return State.Contains(gdFixed); }
TAlignment TCustomDBAxisGridVx::DefaultTitleAlignment() { return taLeftJustify; }
TColor TCustomDBAxisGridVx::DefaultTitleColor() { return FixedColor(); }
Integer TCustomDBAxisGridVx::GetDataCellHorzOffset(TAxisBarVx*) { return 3; }
// 0 means opaque, so PaintInplaceButton draws straight to the canvas without the alpha bitmap.
Integer TCustomDBAxisGridVx::GetDataEditButtonTransparency(Integer, Integer, TAxisBarVx*, TAxisColCellParamsVx*,
                                                           TEditButtonVx*) {
  return 0;
}
Integer TCustomDBAxisGridVx::GetSortMarkerStyle() { return 0; }
bool TCustomDBAxisGridVx::IsFixed3D() { return true; }
void TCustomDBAxisGridVx::GetCellParams(TAxisBarVx*, TFont*, TColor&, TGridDrawState) {}
// Enlarges the rectangle, so the theme element's right and bottom borders fall outside the cell
// where asked for.
void TCustomDBAxisGridVx::GetThemeTitleFillRect(TRect& ARect, bool ExtendRight, bool ExtendBottom) {
  if (ExtendRight) ARect.Right += 2;
  if (ExtendBottom) ARect.Bottom += 2;
}
void TCustomDBAxisGridVx::WriteDataCellText(const TGridCoord&, const TGridCoord&, TAxisBarVx* AxisBar,
                                            TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                                            Integer DY, const String& Text, TAlignment Alignment,
                                            TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                                            Integer RightMarg, bool ForceSingleLine) {
  WriteCellText(AxisBar, ACanvas, ARect, FillRect, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis, LeftMarg,
                RightMarg, ForceSingleLine);
}
Integer TCustomDBAxisGridVx::GetCellTreeElmentsAreaWidth() { return 0; }

bool TCustomDBAxisGridVx::NeedBufferedPaint() { return true; }
// A result of 1 tells Windows that the background is done. The paint fills the cells itself, and
// an erase before it would flicker.
void TCustomDBAxisGridVx::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }
void TCustomDBAxisGridVx::CMSysColorChange(TMessage& Message) {
  TCustomGridVx::CMSysColorChange(Message);
  // The cached button bitmaps were drawn in the old system colours and have to be made again.
  ClearButtonsBitmapCache();
}

// ---------------------------------------------------------------------------
// The data cell

TAxisColCellParamsVx* TCustomDBAxisGridVx::GetColCellParamsVx() { return FColCellParamsVx; }

// Draws one cell from back to front. P is the grid's own parameter object and Params the one
// passed in. The text offsets and colours must be settled first, because the background, the
// in-cell controls and the main content all read them.
void TCustomDBAxisGridVx::DefaultDrawDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                              TAxisBarVx* AxisBar, const TRect& AreaRect,
                                              TAxisColCellParamsVx* Params) {
  TAxisColCellParamsVx* P = GetColCellParamsVx();
  bool The3D = CellHave3DRect(Cell.X, Cell.Y, Params->State());
  // A blank cell has no fixed state of its own and takes its 3D look from IsFixed3D.
  if (P->BlankCell() && !The3D) The3D = IsFixed3D();
  const bool ByThemes = Params->DrawCellByThemes();
  TRect R = AreaRect;
  // The edge is drawn around the full cell at the end, so its rectangle is kept before R is
  // reduced.
  const TRect EdgeRect = AreaRect;
  const Integer HorzOffset = AxisBar ? AxisBar->GetDataCellHorzOffset() : GetDataCellHorzOffset(nullptr);
  if (The3D) {
    // The cell's content is moved in by one pixel in the unthemed cases below. With an offset of 3
    // the text uses 2 plus that pixel and so lines up with the text of cells without an edge.
    P->SetXFrameOffs(HorzOffset - 1);
    if (ByThemes) {
      GetThemeTitleFillRect(R, true, true);
    } else if (Flat()) {
      R.Left += 1;
      R.Top += 1;
    } else {
      R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
  } else {
    P->SetXFrameOffs(HorzOffset);
  }
  // The vertical offset is at most 2 and one less in a flat grid. A horizontal offset of 3 gives
  // 2, or 1 when flat.
  Integer YOffs = std::min(P->XFrameOffs(), 2);
  if (Flat() && YOffs > 0) --YOffs;
  P->SetYFrameOffs(YOffs);
  // The blank cell's colour is set before the highlight test, which can still replace it.
  if (!P->SuppressActiveCellColor() && P->BlankCell()) P->SetBackground(FixedColor());
  // With SuppressActiveCellColor the current cell is left without a highlight, or the whole
  // current row if rows are selected as a unit.
  if (P->SuppressActiveCellColor() && Cell.Y == Row() && (Cell.X == Col() || Options().Contains(goRowSelectVx))) {
    P->FHighlight = false;
  } else {
    // HighlightDataCellColor changes the colour through a reference, so it works on a local copy
    // that is then written back.
    TColor Back = P->Background();
    P->FHighlight = HighlightDataCellColor(AreaCell.X, AreaCell.Y, P->Text(), P->State(), Back, Canvas()->Font());
    P->SetBackground(Back);
  }
  if (P->FHighlight) {
    TGridDrawState St = P->State();
    // Adds the selected state to a highlighted cell, so that the later steps that look at the
    // state treat it as selected.
    St.Include(gdSelected);
    P->SetState(St);
  }
  // The background step fills with this brush and also compares its colour with the grid's
  // background, so it has to be set before that call.
  Canvas()->Brush()->SetColor(P->Background());
  DrawAxisBarDataCellBackground(Cell, AreaCell, AxisBar, R, Params);

  // Blank cells, empty rectangles and grids with default drawing switched off get no content, only
  // background and edge.
  if (!P->BlankCell() && DefaultDrawing() && R.Left < R.Right) {
    // The box buffer is read here without being validated; Paint does that once before the cells
    // are drawn.
    const TGridCoord BufCoord = FCellPlaceBoxVisibleList->GridToPlaceBoxArrayCoord(Cell);
    if (TInCellPlaceBoxVx* Root = FCellPlaceBoxVisibleList->GetPlaceBox(BufCoord.X, BufCoord.Y)) {
      for (Integer I = 0; I < Root->ChildCount(); ++I) {
        TInCellPlaceBoxVx* Child = Root->ChildItems(I);
        // A control that can draw itself does so within its own box. The box without a control is
        // the data area and receives the cell's content.
        if (auto* Control = dynamic_cast<IInCellControlVx*>(Child->Control()))
          Control->Draw(Canvas(), Cell, AreaCell, AxisBar, R, Params, Child);
        else if (!Child->Control())
          DrawAxisBarDataCellMainContent(Cell, AreaCell, AxisBar, R, Params, Child->CtrlClientRect());
      }
    }
  }
  if (P->BlankCell()) FillBlankDataCellRect(R, P->FHighlight, The3D, Params);
  // The edge comes last so that the content cannot cover it. Themed cells carry their own edge,
  // and a flat grid with themes leaves out the trailing side.
  if (The3D && !ByThemes)
    DrawEdgeVx(Canvas(), EdgeRect, false, P->FHighlight, true, !(Flat() && ThemesEnabled()), Flat());
}

// FIsCellFilled is true whenever this returns, whoever did the filling, so the content step does
// not paint over it again.
void TCustomDBAxisGridVx::DrawAxisBarDataCellBackground(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                                        TAxisBarVx* AxisBar, const TRect& ARect,
                                                        TAxisColCellParamsVx* Params) {
  Params->FCellBackgroundDrawnByThemed = false;
  Params->FIsCellFilled = CheckFillDataCell(Cell, AreaCell, AxisBar, ARect, Params);
  // If the grid has already filled its background and the cell wants the same colour, a second
  // fill is saved.
  if (GridBackgroundFilled() && Canvas()->Brush()->Color() == InternalColor()) Params->FIsCellFilled = true;
  if (!Params->FIsCellFilled) {
    Canvas()->FillRect(ARect);
    Params->FIsCellFilled = true;
  }
}

void TCustomDBAxisGridVx::DrawAxisBarDataCellMainContent(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                                         TAxisBarVx* AxisBar, const TRect& AreaRect,
                                                         TAxisColCellParamsVx* Params, const TRect& ContentRect) {
  // ContentRect counts from the cell's corner. Adding the area's position gives canvas
  // coordinates: content 17..83 in an area starting at 200 becomes 217..283.
  TRect R(ContentRect.Left + AreaRect.Left, ContentRect.Top + AreaRect.Top, ContentRect.Right + AreaRect.Left,
          ContentRect.Bottom + AreaRect.Top);
  // A data area squeezed to nothing by its buttons, or a cell without a bar, has nothing to show.
  if (R.Left >= R.Right || !AxisBar) return;
  TCanvas* C = Canvas();
  // A themed selection is drawn over a filled background, because the theme's image may be
  // translucent.
  if (Params->FHighlight && IsDrawCellSelectionThemed(Cell.X, Cell.Y, Params->State())) {
    if (!Params->FIsCellFilled) {
      C->FillRect(R);
      Params->FIsCellFilled = true;
    }
    DrawCellDataBackground(Cell.X, Cell.Y, R, Params->State());
    Params->FCellBackgroundDrawnByThemed = true;
  }
  if (AxisBar->ImageList() && AxisBar->ShowImageAndText()) {
    const Integer ImageWidth = AxisBar->ImageList()->Width();
    // A 16 pixel image gets a 20 pixel strip, and the text area starts at 21.
    // UpdateDataCellTextBoundsAtDataPos uses the same width plus 5, and the two must stay equal or
    // the link area will not match the painted text.
    const TRect ImageRect(R.Left, R.Top, R.Left + ImageWidth + 4, R.Bottom);
    C->Brush()->SetColor(AxisBar->Color());
    if (!Params->FIsCellFilled) C->FillRect(R);
    DrawClipped(AxisBar->ImageList(), nullptr, C, ImageRect, Params->ImageIndex(), 0, 0, taCenter, ImageRect, 1.0,
                true);
    // The brush goes back to the cell's background, because the code below fills and paints with
    // it.
    C->Brush()->SetColor(Params->Background());
    R.Left += ImageWidth + 5;
  }
  switch (AxisBar->GetBarType()) {
    case ctKeyImageList:
      if (!Params->FIsCellFilled) C->FillRect(R);
      PaintClippedImage(AxisBar->ImageList(), nullptr, C, R, Params->ImageIndex(), 0, taCenter, R);
      break;
    case ctCheckboxes: {
      const Integer W = DefaultCheckBoxWidth;
      const Integer H = DefaultCheckBoxHeight;
      TRect Box = R;
      // The box is centred if the cell has room for it and otherwise takes the cell's size in that
      // direction. In a 20 wide cell a box 13 wide starts at 10 - 6, so at 4.
      if (R.Width() >= W) {
        Box.Left = R.Left + (R.Width() / 2 - W / 2);
        Box.Right = Box.Left + W;
      }
      if (R.Height() >= H) {
        Box.Top = R.Top + (R.Height() / 2 - H / 2);
        Box.Bottom = Box.Top + H;
      }
      PaintButtonControl(C, Box, C->Brush()->Color(), bcsCheckboxVx, 0, Flat(), false, true,
                         Params->CheckboxState());
      break;
    }
    case ctGraphicData:
      DrawGraphicCell(C, AxisBar, R, C->Brush()->Color(), !Params->FIsCellFilled, 1.0);
      break;
    default: {
      // DefaultFillDataHintShowInfo applies the same rule to decide whether the text wraps, so the
      // hint appears for what was really cut off here. Text that does not wrap is forced onto a
      // single line.
      const bool WordWrap = AxisBar->WordWrap() && AxisBar->CurLineWordWrap(R.Bottom - R.Top);
      WriteDataCellText(Cell, AreaCell, AxisBar, C, R, !Params->FIsCellFilled, Params->XFrameOffs(),
                        Params->YFrameOffs(), Params->Text(), Params->Alignment(), AxisBar->Layout(), WordWrap,
                        AxisBar->EndEllipsis(), 0, 0, !WordWrap);
      break;
    }
  }
}

void TCustomDBAxisGridVx::SelectionActiveChanged() {
  Invalidate();
  // The new state is remembered once the repaint has been requested. Invalidate only schedules the
  // paint, so the cells are normally drawn after this line.
  FSelectionActive = IsSelectionActive();
}

void TCustomDBAxisGridVx::DoEnter() {
  TCustomGridVx::DoEnter();
  SelectionActiveChanged();
}

void TCustomDBAxisGridVx::DoExit() {
  TCustomGridVx::DoExit();
  SelectionActiveChanged();
}

// ---------------------------------------------------------------------------
// Pictures

TPicture* TCustomDBAxisGridVx::GetPictureForField(TAxisBarVx* AxisBar) {
  // The picture routine of image fields: providers first, then the 8-byte
  // graphic header, unknown data as a bitmap.
  return vx::GetPictureForField(AxisBar ? AxisBar->Field() : nullptr).release();
}

void TCustomDBAxisGridVx::DrawGraphicCell(TCanvas* Canvas, TAxisBarVx* AxisBar, const TRect& ARect, TColor Color,
                                          bool FillBackground, Double Zoom) {
  TRect R = ARect;
  // May turn off the right-to-left mirroring and adjust R. The guard below turns it on again on
  // each way out, including the early returns.
  const bool Cancelled = CheckStartTmpCancelCanvasRTLReflecting(R);
  TScopeGuard Restore([&] {
    if (Cancelled) StopTmpCancelCanvasRTLReflecting();
  });
  auto DrawCentredText = [&](const String& Text) {
    // Also a printer canvas: the text keeps its point size there.
    AssignFontKeepingResolution(Canvas->Font(), Font());
    TDrawTextOptionsVx Options;
    Options.Alignment = taCenter;
    Options.Layout = tlCenter;
    DrawTextVx(Canvas, Text, R, Options);
  };
  Canvas->Brush()->SetColor(Color);
  // With picture drawing switched off, the field's display text stands in the middle of the cell;
  // a missing field gives an empty text.
  if (!DrawGraphicData()) {
    TField* Field = AxisBar ? AxisBar->Field() : nullptr;
    if (FillBackground) Canvas->FillRect(R);
    DrawCentredText(Field ? Field->DisplayText() : String());
    return;
  }
  try {
    // GetPictureForField hands over ownership of a new picture, so it is held here and freed even
    // if drawing throws.
    std::unique_ptr<TPicture> Pic(GetPictureForField(AxisBar));
    TGraphic* Graphic = Pic->Graphic();
    if (!Graphic || Graphic->Empty()) {
      if (FillBackground) Canvas->FillRect(R);
      return;
    }
    const Integer W = static_cast<Integer>(std::trunc(Pic->Width() * Zoom));
    const Integer H = static_cast<Integer>(std::trunc(Pic->Height() * Zoom));
    TRect PicRect;
    // Only pictures too large for the cell are scaled, by the larger of the two ratios. A 200 by
    // 100 picture in a 50 by 50 cell has ratios 4 and 2 and becomes 50 by 25, starting 12 pixels
    // down. Smaller ones keep their size and are centred.
    if (W > R.Width() || H > R.Height()) {
      // Fitted with its aspect kept.
      const Double XRatio = Double(W) / R.Width();
      const Double YRatio = Double(H) / R.Height();
      PicRect = R;
      if (XRatio > YRatio)
        PicRect.Bottom = PicRect.Top + static_cast<Integer>(std::nearbyint(H / XRatio));
      else
        PicRect.Right = PicRect.Left + static_cast<Integer>(std::nearbyint(W / YRatio));
    } else {
      PicRect = TRect(R.Left, R.Top, R.Left + W, R.Top + H);
    }
    const Integer DX = (R.Width() - PicRect.Width()) / 2;
    const Integer DY = (R.Height() - PicRect.Height()) / 2;
    PicRect = TRect(PicRect.Left + DX, PicRect.Top + DY, PicRect.Right + DX, PicRect.Bottom + DY);
    if (FillBackground) Canvas->FillRect(R);
    Canvas->StretchDraw(PicRect, Graphic);
  } catch (const Exception& E) {
    // A picture that cannot be shown never stops the paint.
    Canvas->Brush()->SetColor(Color);
    // The exception may have come before the fill above, so the cell is filled here before the
    // message is written.
    if (FillBackground) Canvas->FillRect(R);
    DrawCentredText(E.Message() + " - Incorrect image format.");
  }
}

// ---------------------------------------------------------------------------
// The window frame

void TCustomDBAxisGridVx::DrawBorder() {
  // A width of 0 means that there is no self-drawn border, either because the system draws the
  // frame or because the grid has none.
  if (FBorderWidth == 0 || !HandleAllocated()) return;
  // The window DC covers the frame too, which lies outside the client area and cannot be reached
  // through the normal paint DC.
  const HDC DC = GetWindowDC(Handle());
  TScopeGuard Release([&] { ReleaseDC(Handle(), DC); });
  TRect R;
  GetWindowRect(Handle(), &R);
  // A window DC has its origin at the window's corner, so only the size is kept from the screen
  // rectangle.
  R = TRect(0, 0, R.Width(), R.Height());
  const TEdgeBorders Edges = FBorder->EdgeBorders();
  // The default colour stands for the system's sunken edge on the chosen sides. Any other colour
  // is drawn as plain lines below.
  if (FBorder->Color() == clDefault) {
    UINT Sides = 0;
    if (Edges.Contains(ebLeft)) Sides |= BF_LEFT;
    if (Edges.Contains(ebTop)) Sides |= BF_TOP;
    if (Edges.Contains(ebRight)) Sides |= BF_RIGHT;
    if (Edges.Contains(ebBottom)) Sides |= BF_BOTTOM;
    if (!Ctl3D()) Sides |= BF_MONO;
    DrawEdge(DC, &R, BDR_SUNKENOUTER, Sides);
    return;
  }
  TCanvas* C = Canvas();
  // The grid's canvas is lent to the window DC for the lines. Its own handle goes back before the
  // DC is released, because the later guard is undone first.
  const HDC OwnDC = C->Handle();
  C->SetHandle(DC);
  TScopeGuard GiveBack([&] { C->SetHandle(OwnDC); });
  C->Pen()->SetColor(FBorder->Color());
  auto Line = [&](TPoint A, TPoint B) {
    const TPoint Points[2] = {A, B};
    DrawPolyline(C, Points, 1);
  };
  // A line leaves out its end point, so each one runs a pixel past the last it has to paint. The
  // left side ends at Top - 1 to include the corner.
  if (Edges.Contains(ebLeft)) Line({R.Left, R.Bottom - 1}, {R.Left, R.Top - 1});
  if (Edges.Contains(ebTop)) Line({R.Left, R.Top}, {R.Right, R.Top});
  if (Edges.Contains(ebRight)) Line({R.Right - 1, R.Top}, {R.Right - 1, R.Bottom});
  if (Edges.Contains(ebBottom)) Line({R.Right - 1, R.Bottom - 1}, {R.Left - 1, R.Bottom - 1});
}

// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which takes the edges into account in
// WMNCCalcSize. Position, size and order stay unchanged. Without a window there is nothing to
// update yet.
void TCustomDBAxisGridVx::ClientAreaSizeChanged() {
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void TCustomDBAxisGridVx::CreateParams(TCreateParams& Params) {
  TCustomGridVx::CreateParams(Params);
  // The self-drawn border replaces both system frames, so both style bits are removed.
  // FBorderWidth then tells WMNCCalcSize and DrawBorder that there is one pixel to reserve and
  // paint.
  if (FBorder && FBorder->ExtendedDraw()) {
    Params.Style &= ~DWORD(WS_BORDER);
    Params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    FBorderWidth = BorderStyle() == bsSingle ? 1 : 0;
  } else {
    FBorderWidth = 0;
    // A grid without a border keeps none: the sunken edge replaces only the
    // single border.
    if (BorderStyle() == bsSingle) {
      Params.Style &= ~DWORD(WS_BORDER);
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
  }
  // Keeps the grid's painting out of the areas of its child windows, such as the edit-buttons box.
  Params.Style |= WS_CLIPCHILDREN;
}

void TCustomDBAxisGridVx::WMNCCalcSize(TMessage& Message) {
  TCustomGridVx::WMNCCalcSize(Message);
  if (FBorderWidth == 0 || !FBorder) return;
  // With WParam set the message carries a structure whose first rectangle is the one to change;
  // otherwise LParam points straight to the rectangle.
  TRect* R = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                            : reinterpret_cast<TRect*>(Message.LParam);
  if (!R) return;
  const TEdgeBorders Edges = FBorder->EdgeBorders();
  // Each visible edge takes its width from the client area. A window of 300 by 200 with all four
  // edges and a width of 1 keeps 298 by 198. DrawBorder paints exactly these edges, so both must
  // use the same set.
  if (Edges.Contains(ebLeft)) R->Left += FBorderWidth;
  if (Edges.Contains(ebTop)) R->Top += FBorderWidth;
  if (Edges.Contains(ebRight)) R->Right -= FBorderWidth;
  if (Edges.Contains(ebBottom)) R->Bottom -= FBorderWidth;
}

void TCustomDBAxisGridVx::WMNCPaint(TMessage& Message) {
  // The inherited painting comes first, as it could otherwise cover the border.
  TCustomGridVx::WMNCPaint(Message);
  DrawBorder();
}

void TCustomDBAxisGridVx::WndProc(TMessage& Message) {
  // The start of an IME composition is handled here completely and does not reach the inherited
  // window procedure.
  if (Message.Msg == WM_IME_STARTCOMPOSITION) {
    WMIMEStartComp(Message);
    return;
  }
  TCustomGridVx::WndProc(Message);
  // The border survives style hooks that paint the frame themselves.
  if (Message.Msg == WM_NCPAINT && FBorder && FBorder->ExtendedDraw() &&
      !ControlStyle().Contains(csOverrideStylePaint))
    DrawBorder();
}

void TCustomDBAxisGridVx::Paint() {
  // Brings the place boxes up to date before any cell is drawn, since DefaultDrawDataCell reads
  // them without checking.
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->ValidateBuffer();
  TCustomGridVx::Paint();
}

// The hint code passes this value on as the vertical offset when it checks whether a cell's text
// fits, so a flat grid allows two more pixels of text height.
void TCustomDBAxisGridVx::FlatChanged() { FInterlinear = Flat() ? 2 : 4; }

}  // namespace vx
