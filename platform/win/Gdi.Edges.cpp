// The classic 3-D look: DrawEdge and DrawFrameControl, painted in the
// system colours with one-unit lines, as the classic Windows theme does.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win/GdiInternal.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

// Paints 3-D borders and button, scroll, caption and menu controls into a device context, mostly
// as one-unit rectangles. The two public entry points at the end check the context and rectangle,
// then pass the work to the helpers above them. Check boxes, push buttons and raised scroll
// buttons call back into DrawEdge for their border and use the rectangle it shrinks to place their
// content. Colours mostly travel as system colour indices, which become brush handles by the Win32
// convention of index plus one, so those brushes are neither created nor deleted here.
HBRUSH SysBrush(Integer Index) { return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(Index + 1)); }

// Takes a COLOR_* index, not a COLORREF. Empty or inverted spans are dropped, so callers can pass
// computed spans that collapse at small sizes or run past an edge.
void Fill(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer ColorIndex) {
  if (R <= L || B <= T) return;
  const TRect X(L, T, R, B);
  FillRect(DC, &X, SysBrush(ColorIndex));
}

// For literal RGB values that have no system index. The brush is created and deleted on each call.
void FillColor(HDC DC, const TRect& R, COLORREF C) {
  if (R.IsEmpty()) return;
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// One ring of an edge: top and left in Light, bottom and right in Dark;
// the bottom-left and top-right corner pixels take the dark colour.
void Ring(HDC DC, const TRect& R, UINT Sides, Integer Light, Integer Dark) {
  // The light sides stop one unit short only where a dark side will be drawn. On a 10 x 10 ring at
  // the origin with all sides, the top covers x 0 to 8 and the right side takes x 9; without
  // BF_RIGHT the top runs the full width.
  if (Sides & BF_TOP) Fill(DC, R.Left, R.Top, R.Right - ((Sides & BF_RIGHT) ? 1 : 0), R.Top + 1, Light);
  if (Sides & BF_LEFT) Fill(DC, R.Left, R.Top, R.Left + 1, R.Bottom - ((Sides & BF_BOTTOM) ? 1 : 0), Light);
  if (Sides & BF_BOTTOM) Fill(DC, R.Left, R.Bottom - 1, R.Right, R.Bottom, Dark);
  if (Sides & BF_RIGHT) Fill(DC, R.Right - 1, R.Top, R.Right, R.Bottom, Dark);
}

// Moves only the sides that were drawn, so an inner ring stays flush with the rectangle on every
// side left out.
void Shrink(TRect& R, UINT Sides) {
  if (Sides & BF_LEFT) ++R.Left;
  if (Sides & BF_TOP) ++R.Top;
  if (Sides & BF_RIGHT) --R.Right;
  if (Sides & BF_BOTTOM) --R.Bottom;
}

// The two colours of one ring of an edge kind (-1: not drawn).
void RingColors(UINT Edge, bool Outer, UINT Flags, Integer& Light, Integer& Dark) {
  // Each branch below sets both colours or neither, which lets DrawEdge test Light alone to see
  // whether the ring exists.
  Light = Dark = -1;
  const bool Soft = (Flags & BF_SOFT) != 0;
  // Tested before BF_FLAT, so mono wins when both flags are given.
  if (Flags & BF_MONO) {
    if (Outer && (Edge & BDR_OUTER)) Light = Dark = COLOR_WINDOWFRAME;
    else if (!Outer && (Edge & BDR_INNER)) Light = Dark = COLOR_WINDOW;
    return;
  }
  if (Flags & BF_FLAT) {
    if (Outer && (Edge & BDR_OUTER)) Light = Dark = COLOR_3DSHADOW;
    else if (!Outer && (Edge & BDR_INNER)) Light = Dark = COLOR_3DFACE;
    return;
  }
  if (Outer) {
    // The raised bit wins if both outer bits are set. BF_SOFT swaps the Light tones between the
    // outer and inner ring, while Dark stays the same.
    if (Edge & BDR_RAISEDOUTER) Light = Soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, Dark = COLOR_3DDKSHADOW;
    else if (Edge & BDR_SUNKENOUTER) Light = Soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, Dark = COLOR_3DHILIGHT;
  } else {
    if (Edge & BDR_RAISEDINNER) Light = Soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, Dark = COLOR_3DSHADOW;
    else if (Edge & BDR_SUNKENINNER) Light = Soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, Dark = COLOR_3DLIGHT;
  }
}

BOOL DiagonalEdge(HDC DC, TRect* R, UINT Edge, UINT Flags) {
  const TRect Box = *R;
  const Integer W = Box.Width(), H = Box.Height();
  if (W <= 0 || H <= 0) return TRUE;
  // The line runs at 45 degrees, one unit across for each unit down or up, so in a box that is not
  // square it ends after the shorter side.
  const Integer N = std::min(W, H);
  // Which corner the line ends in, and the direction it runs.
  const bool EndTop = (Flags & BF_TOP) != 0, EndRight = (Flags & BF_RIGHT) != 0;
  auto PixelAt = [&](Integer I, Integer Off) {
    // Step I along the diagonal from the start corner, Off pixels towards the inside.
    const Integer X = EndRight ? Box.Left + I : Box.Right - 1 - I;
    const Integer Y = EndTop ? Box.Bottom - 1 - I : Box.Top + I;
    // The offset is horizontal. In a 10 x 10 box at the origin with the line ending top right,
    // step 0 gives (0, 9) on the first pass and (1, 9) on the second. When only one of EndRight
    // and EndTop holds, the inside lies to the left and the sign flips.
    return TPoint(X + (EndRight == EndTop ? Off : -Off), Y);
  };
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    Integer Light, Dark;
    RingColors(Edge, Pass == 0, Flags, Light, Dark);
    // A diagonal has a single side, so each pass needs one colour: the light one if the line rises
    // to the top, otherwise the dark one.
    const Integer Color = (EndTop ? Light : Dark);
    if (Color < 0) continue;
    for (Integer I = 0; I < N; ++I) {
      const TPoint P = PixelAt(I, Pass);
      Fill(DC, P.X, P.Y, P.X + 1, P.Y + 1, Color);
    }
  }
  if (Flags & BF_MIDDLE) {
    for (Integer I = 0; I < N; ++I) {
      const TPoint P = PixelAt(I, 2);
      // Each row is filled from just past the two line pixels to the box side on the inside. Rows
      // where nothing is left give an inverted span, which Fill drops.
      const Integer From = (EndRight == EndTop) ? P.X : Box.Left, To = (EndRight == EndTop) ? Box.Right : P.X + 1;
      Fill(DC, From, P.Y, To, P.Y + 1, (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    }
  }
  if (Flags & BF_ADJUST) {
    if (EndRight) ++R->Left; else --R->Right;
    if (EndTop) --R->Bottom; else ++R->Top;
  }
  return TRUE;
}

// The classic check mark, 7 x 7 at scale 1.
constexpr const char* kCheckMark[7] = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};

// Takes a COLORREF because menu glyphs need pure black whatever the system colours are.
void DrawCheckMark(HDC DC, const TRect& Area, COLORREF Color) {
  const Integer Size = std::min(Area.Width(), Area.Height());
  if (Size <= 0) return;
  // Dividing by 9 rather than 7 leaves a margin round the mark. An area of 9 gives scale 1 and a
  // 7-unit mark inset by 1; an area of 18 gives scale 2 and a 14-unit mark inset by 2.
  const Integer Scale = std::max(1, Size / 9);
  const Integer MarkSize = 7 * Scale;
  const Integer OX = Area.Left + (Area.Width() - MarkSize) / 2, OY = Area.Top + (Area.Height() - MarkSize) / 2;
  HBRUSH B = CreateSolidBrush(Color);
  for (Integer Y = 0; Y < 7; ++Y)
    for (Integer X = 0; X < 7; ++X)
      if (kCheckMark[Y][X] == 'X') {
        const TRect P(OX + X * Scale, OY + Y * Scale, OX + (X + 1) * Scale, OY + (Y + 1) * Scale);
        FillRect(DC, &P, B);
      }
  DeleteObject(B);
}

// A checkerboard of two system colours.
void Dither(HDC DC, const TRect& R, Integer A, Integer B) {
  // The parity comes from the device coordinates, not from the corner of R, so neighbouring or
  // partly repainted areas continue the same pattern.
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X) Fill(DC, X, Y, X + 1, Y + 1, ((X + Y) & 1) ? B : A);
}

// The largest centred square. A 20 x 13 rectangle at the origin gives left 3 and right 16; the odd
// unit left over falls on the right or bottom.
TRect Square(const TRect& R) {
  const Integer S = std::min(R.Width(), R.Height());
  const Integer L = R.Left + (R.Width() - S) / 2, T = R.Top + (R.Height() - S) / 2;
  return TRect(L, T, L + S, T + S);
}

BOOL CheckBox(HDC DC, const TRect& Rect, UINT State) {
  const TRect Box = Square(Rect);
  if (Box.IsEmpty()) return TRUE;
  const bool Inactive = State & DFCS_INACTIVE, Pushed = State & DFCS_PUSHED, Checked = State & DFCS_CHECKED;
  // The third state shows only when the box is also checked.
  const bool Grayed = (State & DFCS_BUTTON3STATE) && Checked;
  TRect Inner = Box;
  if (State & DFCS_MONO) {
    FrameRect(DC, &Box, SysBrush(COLOR_WINDOWFRAME));
    Shrink(Inner, BF_RECT);
  } else if (State & DFCS_FLAT) {
    FrameRect(DC, &Box, SysBrush(COLOR_3DSHADOW));
    Shrink(Inner, BF_RECT);
  } else {
    TRect E = Box;
    // BF_ADJUST turns E into the interior. A 13-unit box loses two units on each side and leaves
    // 9, which fits the check mark at scale 1.
    DrawEdge(DC, &E, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Inner = E;
  }
  // DFCS_TRANSPARENT keeps the background only for a box that is neither pushed nor inactive,
  // since those two states are shown by the face colour.
  if (!(State & DFCS_TRANSPARENT) || Pushed || Inactive) {
    if (Grayed && !Pushed) Dither(DC, Inner, COLOR_3DFACE, COLOR_3DHILIGHT);
    else Fill(DC, Inner.Left, Inner.Top, Inner.Right, Inner.Bottom, (Pushed || Inactive) ? COLOR_3DFACE : COLOR_WINDOW);
  }
  if (Checked) {
    const Integer Mark = (Inactive || Grayed) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT;
    DrawCheckMark(DC, Inner, GetSysColor(Mark));
  }
  return TRUE;
}

BOOL RadioButton(HDC DC, const TRect& Rect, UINT State) {
  const TRect Box = Square(Rect);
  const Integer S = Box.Width();
  if (S <= 0) return TRUE;
  const bool Inactive = State & DFCS_INACTIVE, Pushed = State & DFCS_PUSHED, Checked = State & DFCS_CHECKED;
  const bool Mask = (State & 0xF) == DFCS_BUTTONRADIOMASK;
  // C is the centre in pixel-index terms and Rad the radius. For S = 13 they are 6 and 6.5, so
  // pixels at distance 6.25 or more are outside, the two rings start at 5.25 and 4.25, and the dot
  // covers distances below 2.34.
  const double C = (S - 1) / 2.0, Rad = S / 2.0;
  for (Integer Y = 0; Y < S; ++Y)
    for (Integer X = 0; X < S; ++X) {
      const double D = std::hypot(X - C, Y - C);
      Integer Color = -1;
      COLORREF Plain = 0;
      bool UsePlain = false;
      if (Mask) {
        UsePlain = true;
        Plain = D < Rad - 0.25 ? RGB(0, 0, 0) : RGB(255, 255, 255);
      } else if (D >= Rad - 0.25) {
        continue;  // outside the circle
      } else if (D >= Rad - 1.25) {
        // The anti-diagonal splits the ring: shadow at the top left and highlight at the bottom
        // right make the circle look sunken.
        Color = (X + Y) < S - 1 ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
      } else if (D >= Rad - 2.25) {
        Color = (X + Y) < S - 1 ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      } else if (Checked && D < std::max(1.0, Rad * 0.36)) {
        Color = Inactive ? COLOR_3DSHADOW : COLOR_WINDOWTEXT;
      } else {
        Color = (Pushed || Inactive) ? COLOR_3DFACE : COLOR_WINDOW;
      }
      const Integer PX = Box.Left + X, PY = Box.Top + Y;
      if (UsePlain) FillColor(DC, TRect(PX, PY, PX + 1, PY + 1), Plain);
      else Fill(DC, PX, PY, PX + 1, PY + 1, Color);
    }
  return TRUE;
}

BOOL PushButton(HDC DC, TRect* R, UINT State) {
  UINT Edge = (State & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
  UINT Flags = BF_RECT | BF_MIDDLE | BF_SOFT;
  if (State & DFCS_FLAT) Flags |= BF_FLAT;
  if (State & DFCS_MONO) Flags |= BF_MONO;
  TRect E = *R;
  // The edge is always adjusted on the copy, so the dither below stays inside the border. The
  // caller's rectangle changes only with DFCS_ADJUSTRECT.
  DrawEdge(DC, &E, Edge, Flags | BF_ADJUST);
  if ((State & DFCS_CHECKED) && !(State & DFCS_PUSHED)) Dither(DC, E, COLOR_3DFACE, COLOR_3DHILIGHT);
  if (State & DFCS_ADJUSTRECT) *R = E;
  return TRUE;
}

// A filled triangle pointing in a direction, centred in Area.
enum TArrow { arUp, arDown, arLeft, arRight };

void Arrow(HDC DC, const TRect& Area, Integer ButtonSize, TArrow Dir, Integer Color, Integer DX, Integer DY) {
  // Four rows (7, 5, 3, 1) in a 16-pixel button.
  const Integer Rows = std::max(1, ButtonSize / 4);
  // An odd base lets the rows shrink by two and still end in a one-unit tip.
  const Integer Base = 2 * Rows - 1;
  const bool Vertical = Dir == arUp || Dir == arDown;
  const Integer W = Vertical ? Base : Rows, H = Vertical ? Rows : Base;
  const Integer OX = Area.Left + (Area.Width() - W) / 2 + DX, OY = Area.Top + (Area.Height() - H) / 2 + DY;
  for (Integer I = 0; I < Rows; ++I) {
    const Integer Len = Base - 2 * I;
    switch (Dir) {
      case arDown: Fill(DC, OX + I, OY + I, OX + I + Len, OY + I + 1, Color); break;
      case arUp: Fill(DC, OX + I, OY + H - 1 - I, OX + I + Len, OY + H - I, Color); break;
      case arRight: Fill(DC, OX + I, OY + I, OX + I + 1, OY + I + Len, Color); break;
      case arLeft: Fill(DC, OX + W - 1 - I, OY + I, OX + W - I, OY + I + Len, Color); break;
    }
  }
}

BOOL ScrollControl(HDC DC, TRect* R, UINT State) {
  // Five bits are needed because DFCS_SCROLLSIZEGRIPRIGHT is 0x10.
  const UINT Kind = State & 0x1F;
  if (Kind == DFCS_SCROLLSIZEGRIP || Kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    if (!(State & DFCS_TRANSPARENT)) Fill(DC, R->Left, R->Top, R->Right, R->Bottom, COLOR_3DFACE);
    const Integer S = std::min(R->Width(), R->Height());
    // Diagonal ridges towards the corner: light, shadow, shadow, face.
    const bool Left = Kind == DFCS_SCROLLSIZEGRIPRIGHT;
    for (Integer Y = R->Bottom - S; Y < R->Bottom; ++Y)
      for (Integer X = 0; X < S; ++X) {
        const Integer PX = Left ? R->Left + X : R->Right - S + X;
        // U counts diagonals away from the bottom corner, where it is 0. Values 0 and 1 give
        // shadow, 2 gives highlight and 3 is skipped so the face shows; then the cycle repeats.
        // The cut at S - 1 leaves a triangle.
        const Integer U = (Left ? X : S - 1 - X) + (R->Bottom - 1 - Y);
        if (U >= S - 1) continue;
        const Integer Phase = (U + 1) % 4;
        if (Phase == 0) continue;
        Fill(DC, PX, Y, PX + 1, Y + 1, Phase == 3 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
      }
    return TRUE;
  }
  const bool Pushed = State & DFCS_PUSHED, Inactive = State & DFCS_INACTIVE;
  TRect E = *R;
  if (Pushed || (State & DFCS_FLAT)) {
    Fill(DC, E.Left, E.Top, E.Right, E.Bottom, COLOR_3DFACE);
    FrameRect(DC, &E, SysBrush(COLOR_3DSHADOW));
    Shrink(E, BF_RECT);
  } else {
    DrawEdge(DC, &E, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  }
  TArrow Dir = arDown;
  switch (Kind) {
    case DFCS_SCROLLUP: Dir = arUp; break;
    case DFCS_SCROLLLEFT: Dir = arLeft; break;
    case DFCS_SCROLLRIGHT: Dir = arRight; break;
    default: Dir = arDown; break;  // DFCS_SCROLLDOWN, DFCS_SCROLLCOMBOBOX
  }
  const Integer Shift = Pushed ? 1 : 0;
  // The arrow is sized and centred on the whole button, not on E, so it keeps its place whichever
  // border was drawn.
  const Integer Size = std::min(R->Width(), R->Height());
  if (Inactive) {
    // The highlight copy, one unit down and right, must come first; the shadow arrow then covers
    // the overlap and the glyph looks engraved.
    Arrow(DC, *R, Size, Dir, COLOR_3DHILIGHT, Shift + 1, Shift + 1);
    Arrow(DC, *R, Size, Dir, COLOR_3DSHADOW, Shift, Shift);
  } else {
    Arrow(DC, *R, Size, Dir, COLOR_BTNTEXT, Shift, Shift);
  }
  return TRUE;
}

BOOL CaptionControl(HDC DC, TRect* R, UINT State) {
  TRect E = *R;
  // The low byte holds the caption kind, which PushButton must not see. Forcing DFCS_ADJUSTRECT
  // makes E come back as the interior.
  PushButton(DC, &E, (State & ~0xFFu) | DFCS_ADJUSTRECT);
  const Integer Shift = (State & DFCS_PUSHED) ? 1 : 0;
  const Integer Color = (State & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_BTNTEXT;
  const Integer S = std::min(E.Width(), E.Height());
  const Integer G = std::max(3, S / 2);
  // For a 16 x 14 button at the origin the interior is 12 x 10, so G is 5 and the glyph starts at
  // (5, 4), or (6, 5) when pushed.
  const Integer L = E.Left + (E.Width() - G) / 2 + Shift, T = E.Top + (E.Height() - G) / 2 + Shift;
  switch (State & 0xF) {
    case DFCS_CAPTIONCLOSE:
      for (Integer I = 0; I < G; ++I) {
        Fill(DC, L + I, T + I, L + I + 2, T + I + 1, Color);
        Fill(DC, L + G - 1 - I - 1, T + I, L + G - I, T + I + 1, Color);
      }
      break;
    case DFCS_CAPTIONMIN: Fill(DC, L, T + G - 2, L + G, T + G, Color); break;
    case DFCS_CAPTIONMAX: {
      const TRect B(L, T, L + G, T + G);
      FrameRect(DC, &B, SysBrush(Color));
      // Doubles the top line of the frame to suggest a title bar.
      Fill(DC, L, T + 1, L + G, T + 2, Color);
      break;
    }
    case DFCS_CAPTIONRESTORE: {
      const Integer H = G * 2 / 3;
      const TRect Back(L + G - H, T, L + G, T + H), Front(L, T + G - H, L + H, T + G);
      FrameRect(DC, &Back, SysBrush(Color));
      // Clears the front window's area so that the back frame does not show through; it has to run
      // between the two frames. With G = 6 both windows are 4 units wide and overlap by 2.
      Fill(DC, Front.Left, Front.Top, Front.Right, Front.Bottom, COLOR_3DFACE);
      FrameRect(DC, &Front, SysBrush(Color));
      break;
    }
    default: {  // help: a question mark
      const Integer M = L + G / 2;
      Fill(DC, L + 1, T, L + G - 1, T + 1, Color);
      Fill(DC, L + G - 1, T + 1, L + G, T + G / 2, Color);
      // The stem stops two units above the bottom, which leaves a one-unit gap before the dot. At
      // G = 3 the hook's right side and the stem are empty and Fill drops them.
      Fill(DC, M, T + G / 2, M + 1, T + G - 2, Color);
      Fill(DC, M, T + G - 1, M + 1, T + G, Color);
      break;
    }
  }
  return TRUE;
}

BOOL MenuControl(HDC DC, TRect* R, UINT State) {
  // Menu glyphs are black on white, for use as masks.
  FillColor(DC, *R, RGB(255, 255, 255));
  const TRect Box = Square(*R);
  // A stock object, so it is not deleted.
  HBRUSH Black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  switch (State & 0xF) {
    case DFCS_MENUCHECK: DrawCheckMark(DC, Box, RGB(0, 0, 0)); break;
    case DFCS_MENUBULLET: {
      const Integer S = std::max(2, Box.Width() / 3);
      const TRect Dot(Box.Left + (Box.Width() - S) / 2, Box.Top + (Box.Height() - S) / 2,
                      Box.Left + (Box.Width() - S) / 2 + S, Box.Top + (Box.Height() - S) / 2 + S);
      HGDIOBJ OldPen = SelectObject(DC, GetStockObject(NULL_PEN));
      HGDIOBJ OldBrush = SelectObject(DC, Black);
      // With a null pen the ellipse comes out one unit smaller, which the extra unit on the right
      // and bottom makes up for. The old brush and pen go back afterwards so the caller's context
      // is unchanged.
      Ellipse(DC, Dot.Left, Dot.Top, Dot.Right + 1, Dot.Bottom + 1);
      SelectObject(DC, OldBrush);
      SelectObject(DC, OldPen);
      break;
    }
    default: {
      const Integer Rows = std::max(1, Box.Width() / 3);
      const Integer OX = Box.Left + (Box.Width() - Rows) / 2, OY = Box.Top + (Box.Height() - (2 * Rows - 1)) / 2;
      for (Integer I = 0; I < Rows; ++I) {
        // Columns shrink by two towards the right. A 16-unit box gives 5 columns of 9, 7, 5, 3 and
        // 1 units.
        const TRect Col(OX + I, OY + I, OX + I + 1, OY + 2 * Rows - 1 - I);
        FillRect(DC, &Col, Black);
      }
      break;
    }
  }
  return TRUE;
}

}  // namespace

BOOL DrawEdge(HDC DC, TRect* R, UINT Edge, UINT Flags) {
  if (!gdi::FindDC(DC)) return FALSE;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Flags & BF_DIAGONAL) return DiagonalEdge(DC, R, Edge, Flags);
  // Drawing works on a copy, and R is written only with BF_ADJUST. With EDGE_RAISED and BF_RECT,
  // {0, 0, 100, 20} becomes {2, 2, 98, 18}.
  TRect X = *R;
  const UINT Sides = Flags & BF_RECT;
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    Integer Light, Dark;
    RingColors(Edge, Pass == 0, Flags, Light, Dark);
    // A missing ring takes no space, so an edge with only an inner ring still starts at the outer
    // border.
    if (Light < 0) continue;
    if (X.Width() <= 0 || X.Height() <= 0) break;
    Ring(DC, X, Sides, Light, Dark);
    Shrink(X, Sides);
  }
  if ((Flags & BF_MIDDLE) && X.Width() > 0 && X.Height() > 0)
    Fill(DC, X.Left, X.Top, X.Right, X.Bottom, (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
  if (Flags & BF_ADJUST) *R = X;
  return TRUE;
}

BOOL DrawFrameControl(HDC DC, TRect* R, UINT Type, UINT State) {
  if (!gdi::FindDC(DC)) return FALSE;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (Type) {
    case DFC_BUTTON: {
      const UINT Kind = State & 0x1F;
      // DFCS_BUTTONPUSH is 0x10, hence the five-bit mask. The radio kinds are matched exactly, and
      // whatever remains is drawn as a check box.
      if (Kind & DFCS_BUTTONPUSH) return PushButton(DC, R, State);
      if (Kind == DFCS_BUTTONRADIO || Kind == DFCS_BUTTONRADIOIMAGE || Kind == DFCS_BUTTONRADIOMASK)
        return RadioButton(DC, *R, State);
      return CheckBox(DC, *R, State);
    }
    case DFC_SCROLL: return ScrollControl(DC, R, State);
    case DFC_CAPTION: return CaptionControl(DC, R, State);
    case DFC_MENU:
    case DFC_POPUPMENU: return MenuControl(DC, R, State);
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

}  // namespace vx
