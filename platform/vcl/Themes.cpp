// The classic services: element numbering and drawing without themes.

#include "platform/vcl/Themes.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <mutex>

#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/UxTheme.h"

namespace vx {

// Paints and measures themed elements with plain GDI calls and system colours, and holds the style
// services object the program uses. GetElementDetails turns an enumeration member into an element,
// a part and a state; drawing, sizes, content rectangles and colours then all switch on those
// three numbers, so a change to one part usually touches several switches. StyleServices reads the
// current object without a lock, while SetStyleServices replaces it under one and then announces
// the change. A preset variant records what is drawn before drawing it, and a separate list pairs
// control classes with style hook classes.
VX_IMPLEMENT_CLASS(TCustomStyleServices)

namespace {

// The parts of an element class in the theme API's order, each given by
// the number of its states: a list member per state, numbered from 1; 0
// stands for a part with one member and no state.
TThemedElementDetails Walk(TThemedElement Element, std::initializer_list<Integer> StatesPerPart, Integer Value) {
  // Values 0 and 1 give a negative index and return the element alone. With the button table {6,
  // 8, 20, ...}, value 10 gives index 8; part 1 takes 6 of it, leaving 2, which is less than 8, so
  // the result is part 2, state 3.
  TThemedElementDetails D;
  D.Element = Element;
  Integer Index = Value - 2;  // after "don't care" and the root
  if (Index < 0) return D;
  Integer Part = 1;
  for (Integer States : StatesPerPart) {
    // A part without states still uses up one member of the enumeration, so it must count as 1
    // here or the parts after it would all shift.
    Integer Members = States == 0 ? 1 : States;
    if (Index < Members) {
      D.Part = Part;
      D.State = States == 0 ? 0 : Index + 1;
      return D;
    }
    // Index becomes relative to the next part, which is why State above is simply Index + 1.
    Index -= Members;
    ++Part;
  }
  return D;  // beyond the table: the whole class
}

// System colours are read at each drawing, so a change of the user's colours shows at the next
// paint without any cache to refresh.
COLORREF Sys(Integer Index) { return GetSysColor(Index); }

// FillRect leaves out the right and bottom edges, so a rectangle from CY to CY + 1 is a line one
// pixel high. The brush lives for this call only and must be deleted, or each paint would leak a
// GDI handle.
void Fill(HDC DC, const TRect& R, COLORREF Color) {
  HBRUSH B = CreateSolidBrush(Color);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// Draws a border one pixel wide just inside R and leaves the interior as it is, so it has to come
// after any Fill of the same rectangle.
void Frame(HDC DC, const TRect& R, COLORREF Color) {
  HBRUSH B = CreateSolidBrush(Color);
  FrameRect(DC, &R, B);
  DeleteObject(B);
}

// R is taken by value because the API gets a pointer to it and may change it; the caller's
// rectangle stays as it was.
void Edge(HDC DC, TRect R, UINT EdgeKind, UINT Flags) { vx::DrawEdge(DC, &R, EdgeKind, Flags); }

void FrameControl(HDC DC, TRect R, UINT Type, UINT State) { DrawFrameControl(DC, &R, Type, State); }

// A solid triangle pointing up or down, centred in R.
void Arrow(HDC DC, const TRect& R, bool Up, COLORREF Color) {
  // The width counts at most twice the height, so a wide, flat rectangle does not get an arrow
  // taller than itself. For a 16 x 16 rectangle at the origin W is 16, Half is 4 and H is 3, and
  // the downward triangle has the corners (4, 7), (12, 7) and (8, 11).
  Integer W = std::min(R.Width(), R.Height() * 2);
  // Half is both half the base and the height of the triangle; the floor of 2 keeps it visible in
  // tiny rectangles.
  Integer Half = std::max<Integer>(2, W / 4);
  Integer CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
  Integer H = Half / 2 + 1;
  TPoint P[3];
  if (Up) {
    P[0] = {CX - Half, CY + H / 2};
    P[1] = {CX + Half, CY + H / 2};
    P[2] = {CX, CY + H / 2 - Half};
  } else {
    P[0] = {CX - Half, CY - H / 2};
    P[1] = {CX + Half, CY - H / 2};
    P[2] = {CX, CY - H / 2 + Half};
  }
  HBRUSH B = CreateSolidBrush(Color);
  // Polygon outlines with the pen and fills with the brush, so both take the same colour to give
  // one solid shape.
  HPEN Pen = CreatePen(0 /* PS_SOLID */, 1, Color);
  HGDIOBJ OldB = SelectObject(DC, B), OldP = SelectObject(DC, Pen);
  Polygon(DC, P, 3);
  // The old objects go back into the DC first, because a pen or brush must not be deleted while it
  // is selected.
  SelectObject(DC, OldB);
  SelectObject(DC, OldP);
  DeleteObject(B);
  DeleteObject(Pen);
}

// The tree view's expand box: a framed square with a minus, plus a
// vertical stroke when closed.
void TreeGlyph(HDC DC, const TRect& R, bool Opened) {
  // The box is at most 9 pixels wide and shrinks with the rectangle. Below 5 pixels the strokes,
  // inset by 2 on each side, would have no length, so nothing is drawn.
  Integer Size = std::min<Integer>(9, std::min(R.Width(), R.Height()));
  if (Size < 5) return;
  TRect B = Bounds(R.Left + (R.Width() - Size) / 2, R.Top + (R.Height() - Size) / 2, Size, Size);
  Fill(DC, B, Sys(COLOR_WINDOW));
  Frame(DC, B, Sys(COLOR_BTNSHADOW));
  // In a 16 x 16 rectangle at the origin the box runs from 3 to 12 and the centre is 7. The minus
  // covers pixels 5 to 9, which is symmetrical because the size is odd.
  Integer CX = B.Left + Size / 2, CY = B.Top + Size / 2;
  Fill(DC, Rect(B.Left + 2, CY, B.Right - 2, CY + 1), Sys(COLOR_WINDOWTEXT));
  if (!Opened) Fill(DC, Rect(CX, B.Top + 2, CX + 1, B.Bottom - 2), Sys(COLOR_WINDOWTEXT));
}

// Push-button states (1 normal, 2 hot, 3 pressed, 4 disabled, 5 default)
// as DrawFrameControl flags.
UINT PushState(Integer State) {
  // State 5 gets no flag here, since DrawFrameControl has none for it; DrawButton adds the dark
  // frame itself.
  switch (State) {
    case 3: return DFCS_PUSHED;
    case 4: return DFCS_INACTIVE;
    case 2: return DFCS_HOT;
    default: return 0;
  }
}

// The four-state lists (normal, hot, pressed, disabled) of arrows, spins
// and caption buttons.
UINT FourState(Integer State) {
  // The remainder lets lists made of several groups of four share this function: state 7 gives 6 %
  // 4 = 2, pushed, just as state 3 does. State 0 gives -1 and falls to the default, normal.
  switch ((State - 1) % 4) {
    case 1: return DFCS_HOT;
    case 2: return DFCS_PUSHED;
    case 3: return DFCS_INACTIVE;
    default: return 0;
  }
}

void DrawButton(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  switch (D.Part) {
    case 1:  // push button
    case 6:  // command link
      FrameControl(DC, R, DFC_BUTTON, DFCS_BUTTONPUSH | PushState(D.State));
      // The default button is an ordinary one with a dark line over its outermost pixels, so the
      // frame has to follow the control.
      if (D.State == 5) Frame(DC, R, Sys(COLOR_WINDOWFRAME));
      break;
    case 2: {  // radio button: unchecked 1-4, checked 5-8
      UINT F = DFCS_BUTTONRADIO | FourState(D.State);
      // The first four states and the next four differ only in the check mark. State 6 is
      // therefore checked and hot.
      if (D.State >= 5) F |= DFCS_CHECKED;
      FrameControl(DC, R, DFC_BUTTON, F);
      break;
    }
    case 3: {  // check box: unchecked, checked, mixed, implicit, excluded
      // Each group holds four states. State 10 gives group 9 / 4 = 2, the mixed one, and FourState
      // makes it hot.
      Integer Group = (D.State - 1) / 4;
      UINT F = DFCS_BUTTONCHECK | FourState(D.State);
      if (Group == 1) F |= DFCS_CHECKED;
      // The mixed box replaces the flags instead of adding to them, because DFCS_BUTTON3STATE is a
      // button kind of its own and must not be combined with DFCS_BUTTONCHECK.
      if (Group == 2) F = DFCS_BUTTON3STATE | DFCS_CHECKED | FourState(D.State);
      FrameControl(DC, R, DFC_BUTTON, F);
      break;
    }
    case 4:  // group box
      // Only the etched line is drawn and the inside is left untouched, which is why
      // HasTransparentParts lists this part.
      Edge(DC, R, EDGE_ETCHED, BF_RECT);
      break;
    default:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      break;
  }
}

void DrawScrollBar(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  switch (D.Part) {
    case 1: {  // arrows: up, down, left, right by four states
      static const UINT Dir[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
      // State 6 gives 5 / 4 = 1, the down arrow, and FourState makes it hot. The clamp keeps
      // states outside 1 to 16 inside the table of four directions.
      Integer Which = std::clamp<Integer>((D.State - 1) / 4, 0, 3);
      FrameControl(DC, R, DFC_SCROLL, Dir[Which] | FourState(D.State));
      break;
    }
    case 2:
    case 3:  // thumbs
      Edge(DC, R, EDGE_RAISED, BF_RECT | BF_MIDDLE);
      break;
    case 4: case 5: case 6: case 7:  // tracks
      // Only the pressed track is darkened; the other states share the normal scroll bar colour.
      Fill(DC, R, D.State == 3 ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_SCROLLBAR));
      break;
    case 10:  // size box
      FrameControl(DC, R, DFC_SCROLL, D.State == 2 ? DFCS_SCROLLSIZEGRIPRIGHT : DFCS_SCROLLSIZEGRIP);
      break;
    default:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      break;
  }
}

void DrawToolBar(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  // Part 5 is a vertical line and part 6 a horizontal one. The two-pixel strip starts one pixel
  // before the middle: from 0 to 8 it covers 3 to 5. Nothing is filled, and the return skips the
  // button drawing below.
  if (D.Part == 5 || D.Part == 6) {  // separators: an etched line in the middle
    if (D.Part == 5) {
      Integer X = (R.Left + R.Right) / 2 - 1;
      Edge(DC, Rect(X, R.Top, X + 2, R.Bottom), EDGE_ETCHED, BF_LEFT);
    } else {
      Integer Y = (R.Top + R.Bottom) / 2 - 1;
      Edge(DC, Rect(R.Left, Y, R.Right, Y + 2), EDGE_ETCHED, BF_TOP);
    }
    return;
  }
  // normal 1, hot 2, pressed 3, disabled 4, checked 5, checked hot 6
  Fill(DC, R, Sys(COLOR_BTNFACE));
  // A normal or disabled button stays flat. Hot raises the edge, while pressed and both checked
  // states sink it.
  if (D.State == 2) Edge(DC, R, BDR_RAISEDINNER, BF_RECT);
  if (D.State == 3 || D.State == 5 || D.State == 6) Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
  // The glyph comes last so that it lies on top of the face. It is centred in the whole of R, and
  // only the disabled state greys it.
  if (D.Part == 7 || D.Part == 4) {  // drop-down glyph
    Arrow(DC, R, false, D.State == 4 ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_BTNTEXT));
  }
}

void DrawHeader(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  switch (D.Part) {
    case 1: case 2: case 3:  // items: normal, hot, pressed
      Fill(DC, R, Sys(COLOR_BTNFACE));
      // BF_FLAT replaces the raised look while the item is held down.
      if (D.State == 3)
        Edge(DC, R, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
      else
        Edge(DC, R, EDGE_RAISED, BF_RECT);
      break;
    case 4:  // sort arrow: up 1, down 2
      // Only the arrow is drawn, over whatever the header item has painted before. State 1 points
      // up and the other states point down.
      Arrow(DC, R, D.State == 1, Sys(COLOR_BTNSHADOW));
      break;
    case 5: case 6: case 7:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      Arrow(DC, R, false, Sys(COLOR_BTNTEXT));
      break;
    default:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      break;
  }
}

void DrawGrid(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  // The even parts are the fixed cells, drawn like button faces; the odd ones are data cells.
  // GetElementContentRect and GetElementColor repeat this split and must change with it.
  bool Fixed = D.Part == 2 || D.Part == 4 || D.Part == 6;
  if (Fixed) {  // normal 1, hot 2, pressed 3
    Fill(DC, R, Sys(COLOR_BTNFACE));
    Edge(DC, R, D.State == 3 ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
  } else if (D.Part > 0) {  // normal 1, selected 2, row selected 3-5
    // States 2 to 5 all get the highlight colour, matching the Selected test in GetElementColor
    // that picks the text colour to go on it.
    Fill(DC, R, D.State >= 2 ? Sys(COLOR_HIGHLIGHT) : Sys(COLOR_WINDOW));
  } else {
    Fill(DC, R, Sys(COLOR_WINDOW));
  }
}

void DrawComboBox(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  switch (D.Part) {
    case 1: case 6: case 7:
      // These parts are the drop-down button, which DrawFrameControl offers under the scroll bar
      // type.
      FrameControl(DC, R, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | FourState(D.State));
      break;
    case 4:
      // Border only: the interior keeps what was painted there, unlike part 5, which fills the
      // face first.
      Edge(DC, R, EDGE_SUNKEN, BF_RECT);
      break;
    case 5:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      Edge(DC, R, EDGE_SUNKEN, BF_RECT);
      break;
    default:
      Fill(DC, R, D.State == 4 ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW));
      break;
  }
}

void DrawEdit(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  switch (D.Part) {
    case 1:  // text: disabled 4 and read-only 6 show the face colour
      Fill(DC, R, (D.State == 4 || D.State == 6) ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW));
      break;
    case 2:
      Fill(DC, R, Sys(COLOR_WINDOWTEXT));
      break;
    case 3:  // background: read-only 3, disabled 4
      Fill(DC, R, (D.State == 3 || D.State == 4) ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW));
      break;
    case 5: case 6: case 7: case 8: case 9:
      // The disabled state has a different number among the bordered parts: 3 for part 5, 4 for
      // parts 6 to 9. The fill comes before the edge so that it does not cover it.
      Fill(DC, R, D.State == (D.Part == 5 ? 3 : 4) ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW));
      Edge(DC, R, EDGE_SUNKEN, BF_RECT);
      break;
    default:
      Fill(DC, R, Sys(COLOR_WINDOW));
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Element details

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton Detail) const {
  // The order of the counts is the order of the enumeration's members. Value 8 is index 6, which
  // passes the six states of part 1 and gives part 2, state 1.
  return Walk(teButton, {6, 8, 20, 2, 0, 6, 5}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedComboBox Detail) const {
  return Walk(teComboBox, {4, 4, 4, 4, 4, 4, 4, 4}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit Detail) const {
  return Walk(teEdit, {8, 0, 6, 1, 4, 4, 4, 4, 4}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHeader Detail) const {
  return Walk(teHeader, {3, 3, 3, 2, 3, 3, 2}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedListView Detail) const {
  return Walk(teListView, {6, 0, 0, 0, 0}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedMenu Detail) const {
  // The parts before 14 use 26 members, seven of them for parts with no state, so value 29 is
  // index 27 and gives part 14, state 2. A count changed here moves each later part.
  return Walk(teMenu, {3, 0, 0, 0, 0, 0, 2, 6, 0, 0, 4, 3, 0, 4, 0, 2}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedProgress Detail) const {
  return Walk(teProgress, {0, 0, 0, 0}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedScrollBar Detail) const {
  return Walk(teScrollBar, {16, 4, 4, 4, 4, 4, 4, 4, 4, 2}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedSpin Detail) const {
  return Walk(teSpin, {4, 4, 4, 4}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedStatus Detail) const {
  return Walk(teStatus, {0, 0, 0}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTab Detail) const {
  return Walk(teTab, {5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedToolBar Detail) const {
  return Walk(teToolBar, {8, 8, 8, 8, 8, 8, 8}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedToolTip Detail) const {
  return Walk(teToolTip, {2, 2, 2, 2, 3}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTrackBar Detail) const {
  // A count of 1 and a count of 0 both take one member, but 1 reports state 1 while 0 reports
  // state 0. Code that compares D.State sees the difference.
  return Walk(teTrackBar, {1, 1, 5, 5, 5, 5, 5, 5, 1, 1}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTreeview Detail) const {
  return Walk(teTreeview, {6, 2, 0, 2}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedWindow Detail) const {
  // The first twelve parts use 6 * 3 + 6 * 2 = 30 members, so value 32 is part 13, state 1, the
  // first of the four-state parts.
  return Walk(teWindow, {3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0},
              Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedGrid Detail) const {
  return Walk(teGrid, {5, 3, 5, 3, 5, 3}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHint Detail) const {
  return Walk(teHint, {1, 1}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedPanel Detail) const {
  return Walk(tePanel, {0, 0, 2, 2, 1, 1}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedTextLabel Detail) const {
  return Walk(teTextLabel, {2}, Detail);
}
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedCheckListBox Detail) const {
  return Walk(teCheckListBox, {2, 2}, Detail);
}

// ---------------------------------------------------------------------------
// Drawing

bool TCustomStyleServices::DrawClassicElement(HDC DC, const TThemedElementDetails& D, const TRect& R) {
  // Sends each element to its routine or draws it on the spot. Elements without a case get a plain
  // button face, and the result is true in all cases, even when nothing is drawn, as for a text
  // label.
  switch (D.Element) {
    case teButton: DrawButton(DC, D, R); break;
    case teScrollBar: DrawScrollBar(DC, D, R); break;
    case teToolBar: DrawToolBar(DC, D, R); break;
    case teHeader: DrawHeader(DC, D, R); break;
    case teGrid: DrawGrid(DC, D, R); break;
    case teComboBox: DrawComboBox(DC, D, R); break;
    case teEdit: DrawEdit(DC, D, R); break;
    case teSpin: {
      // The third and fourth directions are right and then left, the reverse of the scroll bar's
      // table, so the two tables cannot be shared. The direction comes from the part here, not
      // from the state.
      static const UINT Dir[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLRIGHT, DFCS_SCROLLLEFT};
      FrameControl(DC, R, DFC_SCROLL, Dir[std::clamp<Integer>(D.Part - 1, 0, 3)] | FourState(D.State));
      break;
    }
    case teTreeview:
      // Parts 2 and 4 are the expand boxes, open in state 2. Part 1 is the item background,
      // highlighted in states 3 and 6, the same states for which GetElementColor gives the
      // selected text colour.
      if (D.Part == 2 || D.Part == 4)
        TreeGlyph(DC, R, D.State == 2);
      else if (D.Part == 1)
        Fill(DC, R, (D.State == 3 || D.State == 6) ? Sys(COLOR_HIGHLIGHT)
                    : D.State == 5 ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW));
      break;
    case teListView:
    case teCheckListBox:
      // The check adds the element because check list boxes share this case but have no selected
      // background.
      Fill(DC, R, (D.Element == teListView && (D.State == 3 || D.State == 6)) ? Sys(COLOR_HIGHLIGHT)
                                                                               : Sys(COLOR_WINDOW));
      break;
    case teTab:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      // Parts below 9 are the tabs and have no bottom edge, so that a tab runs on into its page.
      // From part 9 on the raised edge goes all the way round.
      if (D.Part >= 9)
        Edge(DC, R, EDGE_RAISED, BF_RECT);
      else
        Edge(DC, R, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
      break;
    case teProgress:
      // Parts 3 and 4 are the filled portion; the others are the sunken trough under it, so a
      // caller draws the trough first.
      if (D.Part == 3 || D.Part == 4)
        Fill(DC, R, Sys(COLOR_HIGHLIGHT));
      else {
        Fill(DC, R, Sys(COLOR_BTNFACE));
        Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
      }
      break;
    case teTrackBar:
      // Parts up to 2 are the track, 3 to 8 the thumbs and the rest the tick marks. GetElementSize
      // uses the same range for its thumb size.
      if (D.Part <= 2) {
        Edge(DC, R, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
      } else if (D.Part <= 8) {
        Edge(DC, R, EDGE_RAISED, BF_RECT | BF_MIDDLE);
      } else {
        Fill(DC, R, Sys(COLOR_BTNTEXT));
      }
      break;
    case teStatus:
      if (D.Part == 3)
        FrameControl(DC, R, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
      else
        Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
      break;
    case teWindow: {
      // caption buttons of the frame: close, min, max, restore, help
      UINT Kind = 0xFFFF;
      // Kind starts at a marker that none of the cases sets, so the test after the switch tells a
      // caption button from the other window parts. Part 18 with state 3, for example, becomes a
      // pushed close button.
      switch (D.Part) {
        case 15: case 16: Kind = DFCS_CAPTIONMIN; break;
        case 17: Kind = DFCS_CAPTIONMAX; break;
        case 18: case 19: case 20: Kind = DFCS_CAPTIONCLOSE; break;
        case 21: case 22: Kind = DFCS_CAPTIONRESTORE; break;
        case 23: case 24: Kind = DFCS_CAPTIONHELP; break;
        default: break;
      }
      if (Kind != 0xFFFF) {
        FrameControl(DC, R, DFC_CAPTION, Kind | FourState(D.State));
      } else if (D.Part >= 1 && D.Part <= 6) {
        Fill(DC, R, D.State == 1 ? Sys(COLOR_ACTIVECAPTION) : Sys(COLOR_INACTIVECAPTION));
      } else if (D.Part == 26 || D.Part == 28) {
        Edge(DC, R, EDGE_RAISED, BF_RECT | BF_MIDDLE);
      } else if (D.Part == 25 || D.Part == 27) {
        Fill(DC, R, Sys(COLOR_SCROLLBAR));
      } else {
        Fill(DC, R, Sys(COLOR_BTNFACE));
      }
      break;
    }
    case teMenu:
      // Separators are an etched line two pixels high in the vertical middle. The chain then tries
      // highlighted items, check marks and bullets, and leaves the rest as menu background.
      if (D.Part == 6 || D.Part == 15) {
        Integer Y = (R.Top + R.Bottom) / 2 - 1;
        Edge(DC, Rect(R.Left, Y, R.Right, Y + 2), EDGE_ETCHED, BF_TOP);
      } else if ((D.Part == 1 && D.State == 2) || (D.Part == 14 && (D.State == 2 || D.State == 4)) ||
                 (D.Part == 8 && (D.State == 2 || D.State == 3))) {
        Fill(DC, R, Sys(COLOR_HIGHLIGHT));
      } else if (D.Part == 11) {
        // Part 11 has four states: 1 and 2 draw a check mark, 3 and 4 a bullet.
        FrameControl(DC, R, DFC_MENU, D.State >= 3 ? DFCS_MENUBULLET : DFCS_MENUCHECK);
      } else {
        Fill(DC, R, Sys(COLOR_MENU));
      }
      break;
    case teToolTip:
    case teHint:
      Fill(DC, R, Sys(COLOR_INFOBK));
      Frame(DC, R, Sys(COLOR_INFOTEXT));
      break;
    case tePanel:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      if (D.Part == 2) Edge(DC, R, BDR_RAISEDINNER, BF_RECT);
      break;
    case teTextLabel:
      break;  // a label has no background of its own
    default:
      Fill(DC, R, Sys(COLOR_BTNFACE));
      break;
  }
  return true;
}

bool TCustomStyleServices::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* ClipRect, Integer) {
  // Without a DC nothing is drawn and the caller gets false. Otherwise the result is that of
  // DrawClassicElement.
  if (!DC) return false;
  Integer Saved = 0;
  if (ClipRect) {
    // IntersectClipRect can only narrow the clipping region, so the DC's state is saved first and
    // restored afterwards; without that, later drawing on the same DC would stay clipped.
    Saved = SaveDC(DC);
    IntersectClipRect(DC, ClipRect->Left, ClipRect->Top, ClipRect->Right, ClipRect->Bottom);
  }
  bool Result = DrawClassicElement(DC, Details, R);
  if (ClipRect) RestoreDC(DC, Saved);
  return Result;
}

// The flags combine into the familiar edges: raised outer with raised inner is EDGE_RAISED, and
// sunken outer with raised inner is EDGE_ETCHED. An empty set gives 0.
UINT ElementEdgesToEdge(TElementEdges Edges) {
  UINT E = 0;
  if (Edges.Contains(eeRaisedOuter)) E |= BDR_RAISEDOUTER;
  if (Edges.Contains(eeSunkenOuter)) E |= BDR_SUNKENOUTER;
  if (Edges.Contains(eeRaisedInner)) E |= BDR_RAISEDINNER;
  if (Edges.Contains(eeSunkenInner)) E |= BDR_SUNKENINNER;
  return E;
}

UINT ElementEdgeFlagsToFlags(TElementEdgeFlags Flags) {
  // The position in this table is the ordinal of the TElementEdgeFlag member, so the order must
  // follow that enumeration, and the loop's bound of 10 must follow the table's length.
  static const UINT Map[] = {BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM, BF_DIAGONAL,
                             BF_MIDDLE, BF_SOFT, BF_ADJUST, BF_FLAT, BF_MONO};
  UINT F = 0;
  for (Integer i = 0; i < 10; ++i)
    if (Flags.Contains(TElementEdgeFlag(i))) F |= Map[i];
  return F;
}

bool TCustomStyleServices::DrawEdge(HDC DC, const TThemedElementDetails&, const TRect& R, TElementEdges Edges,
                                    TElementEdgeFlags Flags, TRect* ContentRect) {
  if (!DC) return false;
  TRect Work = R;
  UINT F = ElementEdgeFlagsToFlags(Flags);
  // BF_ADJUST makes the API shrink Work to the area inside the edge. It is added only when the
  // caller wants that area, and ContentRect is written only after the drawing succeeded.
  if (ContentRect) F |= BF_ADJUST;
  // The qualifier is needed: inside this class the bare name finds the member function, which
  // takes other arguments.
  if (!vx::DrawEdge(DC, &Work, ElementEdgesToEdge(Edges), F)) return false;
  if (ContentRect) *ContentRect = Work;
  return true;
}

namespace {

// DrawText in Color (clNone: the DC's text colour) on a transparent background.
bool DrawTextInColor(HDC DC, const String& S, TRect& R, UINT Flags, TColor Color) {
  // Measuring with DT_CALCRECT paints no pixels, so the DC's text colour is left alone then.
  const bool SetColor = Color != clNone && !(Flags & DT_CALCRECT);
  COLORREF Old = 0;
  if (SetColor) Old = SetTextColor(DC, vx::ColorToRGB(Color));
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  const Integer H = vx::DrawText(DC, S, &R, Flags);
  // The background mode and the colour are put back because the DC belongs to the caller.
  SetBkMode(DC, OldMode);
  if (SetColor) SetTextColor(DC, Old);
  // DrawText reports failure as 0, but an empty text may also have height 0, so that case counts
  // as success.
  return H != 0 || S.empty();
}

}  // namespace

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                                    TTextFormat Flags, const TStyleTextOptions& Options, Integer) {
  if (!DC) return false;
  TColor Color = clNone;
  // An explicit colour in the options wins over the element's own. If neither gives one, clNone
  // leaves the DC's current text colour in force. R is a reference, so a calculated rectangle
  // reaches the caller.
  if (Options.Flags.Contains(stfTextColor))
    Color = Options.TextColor;
  else if (!GetElementColor(Details, ecTextColor, Color))
    Color = clNone;
  return DrawTextInColor(DC, S, R, TextFormatFlags(Flags), Color);
}

// This overload takes raw DT_ flags and its rectangle by value, so a rectangle calculated with
// DT_CALCRECT stays inside the call. The colour always comes from the element.
bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect R,
                                    Cardinal Flags, Cardinal, Integer) {
  if (!DC) return false;
  TColor Color = clNone;
  if (!GetElementColor(Details, ecTextColor, Color)) Color = clNone;
  return DrawTextInColor(DC, S, R, Flags, Color);
}

bool TCustomStyleServices::DrawIcon(HDC DC, const TThemedElementDetails&, const TRect& R, HIMAGELIST Images,
                                    Integer Index) {
  // The null checks stand before the count, so ImageList_GetImageCount is not asked about a
  // missing list. An index equal to the count is already out of range.
  if (!DC || !Images || Index < 0 || Index >= ImageList_GetImageCount(Images)) return false;
  return ImageList_DrawEx(Images, Index, DC, R.Left, R.Top, R.Width(), R.Height(), CLR_NONE, CLR_NONE,
                          ILD_TRANSPARENT) != FALSE;
}

bool TCustomStyleServices::DrawParentBackground(HWND Window, HDC Target, const TThemedElementDetails* Details,
                                                bool OnlyIfTransparent, const TRect* Bounds) {
  if (!Target || !Window) return false;
  // The refusal needs both the flag and details to judge by; with null Details the parent
  // background is painted even when OnlyIfTransparent is set.
  if (OnlyIfTransparent && Details && !HasTransparentParts(*Details)) return false;
  return DrawThemeParentBackground(Window, Target, Bounds) == S_OK;
}

bool TCustomStyleServices::HasTransparentParts(const TThemedElementDetails& Details) const {
  // Classic elements cover their rectangle, except the ones drawn as a
  // shape on whatever lies below.
  switch (Details.Element) {
    // This list has to follow the drawing routines. A part reported as opaque makes
    // DrawParentBackground return false when only transparent parts are wanted, so whatever the
    // part leaves unpainted would keep its old pixels.
    case teButton: return Details.Part == 2 || Details.Part == 3 || Details.Part == 4;
    case teTreeview: return Details.Part == 2 || Details.Part == 4;
    case teHeader: return Details.Part == 4;
    case teTextLabel: return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Measuring and colours

bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails& Details, TElementSize ElementSize,
                                          TSize& Result, Integer) {
  // The scroll bar metrics come from the system because several parts below are sized like scroll
  // bar arrows. Combinations without a size of their own end in {0, 0} and false.
  Integer ScrollW = GetSystemMetrics(SM_CXVSCROLL), ScrollH = GetSystemMetrics(SM_CYHSCROLL);
  switch (Details.Element) {
    case teButton:
      if (Details.Part == 2 || Details.Part == 3) {  // the classic check and radio boxes are 13 x 13
        Result = {13, 13};
        return true;
      }
      break;
    case teTreeview:
      if (Details.Part == 2 || Details.Part == 4) {
        Result = {9, 9};
        return true;
      }
      break;
    case teScrollBar:
      if (Details.Part == 1 || Details.Part == 10) {
        Result = {ScrollW, ScrollH};
        return true;
      }
      if (Details.Part == 2 || Details.Part == 3) {
        // A thumb may shrink to 8 x 8 when the minimum is asked for; other requests get the full
        // scroll bar measures.
        Result = ElementSize == esMinimum ? TSize{8, 8} : TSize{ScrollW, ScrollH};
        return true;
      }
      break;
    case teComboBox:
      if (Details.Part == 1 || Details.Part == 6 || Details.Part == 7) {
        Result = {ScrollW, ScrollH};
        return true;
      }
      break;
    case teHeader:
      if (Details.Part == 4) {
        Result = {9, 5};
        return true;
      }
      break;
    case teSpin:
      // Two spin buttons share the height of one arrow. The division drops the remainder, so a
      // height of 17 gives 8 for each.
      Result = {ScrollW, ScrollH / 2};
      return true;
    case teStatus:
      if (Details.Part == 3) {
        Result = {ScrollW, ScrollH};
        return true;
      }
      break;
    case teWindow:
      if (Details.Part >= 13 && Details.Part <= 24) {
        Result = {GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)};
        return true;
      }
      break;
    case teTrackBar:
      if (Details.Part >= 3 && Details.Part <= 8) {
        Result = {11, 21};
        return true;
      }
      break;
    default:
      break;
  }
  Result = {0, 0};
  return false;
}

bool TCustomStyleServices::GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect,
                                          TElementSize ElementSize, TSize& Result, Integer DPI) {
  // A stretched element is as large as the rectangle it is given, so this succeeds even for
  // elements that have no fixed size in the other overload.
  if (ElementSize == esStretch) {
    Result = {Rect.Width(), Rect.Height()};
    return true;
  }
  return GetElementSize(DC, Details, ElementSize, Result, DPI);
}

bool TCustomStyleServices::GetElementContentRect(HDC, const TThemedElementDetails& Details,
                                                 const TRect& BoundingRect, TRect& ContentRect) {
  // The inside of the classic borders: two pixels for the 3-D edges, one
  // for the flat ones, none for elements without a border.
  Integer Inset = 0;
  switch (Details.Element) {
    case teButton: Inset = (Details.Part == 1 || Details.Part == 6) ? 2 : 0; break;
    case teEdit: Inset = Details.Part >= 5 ? 2 : 0; break;
    case teComboBox: Inset = Details.Part == 4 || Details.Part == 5 ? 2 : 0; break;
    case teHeader: Inset = Details.Part <= 3 ? 2 : 0; break;
    case teToolBar: Inset = 1; break;
    case teGrid: Inset = (Details.Part == 2 || Details.Part == 4 || Details.Part == 6) ? 1 : 0; break;
    case teTab: case teProgress: Inset = 1; break;
    case teToolTip: case teHint: Inset = 1; break;
    default: break;
  }
  ContentRect = BoundingRect;
  ContentRect.Left += Inset;
  ContentRect.Top += Inset;
  ContentRect.Right -= Inset;
  ContentRect.Bottom -= Inset;
  // A rectangle narrower than its two borders would turn inside out. From 0 to 3 with an inset of
  // 2, Left becomes 2 and Right 1, and Right is then raised to 2, which leaves an empty but valid
  // rectangle.
  if (ContentRect.Right < ContentRect.Left) ContentRect.Right = ContentRect.Left;
  if (ContentRect.Bottom < ContentRect.Top) ContentRect.Bottom = ContentRect.Top;
  return true;
}

bool TCustomStyleServices::GetElementMargins(HDC, const TThemedElementDetails& Details, TElementMargin,
                                             TElementMargins& Margins, Integer) {
  // Margins are found by measuring a sample rectangle, so they cannot differ from
  // GetElementContentRect. At 100 x 100 the sample is far larger than the insets, and its clamping
  // plays no part. For an edit of part 5 the content is 2 to 98 and each margin is 2.
  TRect Bounding{0, 0, 100, 100}, Content;
  GetElementContentRect(nullptr, Details, Bounding, Content);
  Margins.cxLeftWidth = Content.Left;
  Margins.cyTopHeight = Content.Top;
  Margins.cxRightWidth = Bounding.Right - Content.Right;
  Margins.cyBottomHeight = Bounding.Bottom - Content.Bottom;
  return true;
}

bool TCustomStyleServices::GetElementColor(const TThemedElementDetails& D, TElementColor ElementColor,
                                           TColor& Color) {
  // Which state number means disabled depends on the element and part. A check box in state 8
  // gives 7 % 4 = 3 and is disabled, while a group box is disabled in state 2.
  auto Disabled = [&]() {
    switch (D.Element) {
      case teButton: return D.Part == 1 ? D.State == 4 : D.Part == 4 ? D.State == 2 : (D.State - 1) % 4 == 3;
      case teEdit: return D.Part == 1 || D.Part == 3 ? D.State == 4 : D.State == 4;
      case teToolBar: return D.State == 4;
      case teTextLabel: return D.State == 2;
      default: return false;
    }
  };
  auto Selected = [&]() {
    switch (D.Element) {
      case teGrid: return (D.Part == 1 || D.Part == 3 || D.Part == 5) && D.State >= 2;
      case teListView: return D.Part == 1 && (D.State == 3 || D.State == 6);
      case teTreeview: return D.Part == 1 && (D.State == 3 || D.State == 6);
      case teMenu: return (D.Part == 1 && D.State == 2) || (D.Part == 14 && D.State == 2);
      default: return false;
    }
  };
  // The elements that show the window colour. Fixed grid cells are excluded because they are drawn
  // as button faces.
  bool Window = D.Element == teEdit || D.Element == teComboBox || D.Element == teListView ||
                D.Element == teTreeview || D.Element == teCheckListBox ||
                (D.Element == teGrid && !(D.Part == 2 || D.Part == 4 || D.Part == 6));
  bool Info = D.Element == teToolTip || D.Element == teHint;
  bool Menu = D.Element == teMenu;
  switch (ElementColor) {
    case ecFillColor:
    case ecEdgeFillColor:
      // The order settles overlaps: a selection comes before the tool tip, menu and window
      // colours. The disabled state does not affect the fill, only the text.
      Color = Selected() ? clHighlight : Info ? clInfoBk : Menu ? clMenu : Window ? clWindow : clBtnFace;
      return true;
    case ecTextColor:
    case ecGlyphTextColor:
      // Disabled is tested before selected, so a row that is both gets grey text. For a grid cell
      // of part 1 in state 2 the answer is clHighlightText, to go with the clHighlight fill.
      Color = Disabled() ? clGrayText
              : Selected() ? clHighlightText
              : Info       ? clInfoText
              : Menu       ? clMenuText
              : Window     ? clWindowText
                           : clBtnText;
      return true;
    case ecBorderColor:
      Color = Info ? clInfoText : clWindowFrame;
      return true;
    case ecEdgeLightColor: Color = cl3DLight; return true;
    case ecEdgeHighLightColor: Color = clBtnHighlight; return true;
    case ecEdgeShadowColor: Color = clBtnShadow; return true;
    case ecEdgeDkShadowColor: Color = cl3DDkShadow; return true;
    default:
      // Color is left unchanged for the kinds not listed, so callers must look at the result
      // before using it.
      return false;
  }
}

bool TCustomStyleServices::GetTextExtent(HDC DC, const TThemedElementDetails&, const String& Text,
                                         TTextFormat Flags, TRect& ExtentRect, const TRect* BoundingRect) {
  if (!DC) return false;
  // BoundingRect supplies the starting position and the width to wrap at; without it the
  // calculation starts from an empty rectangle at the origin.
  ExtentRect = BoundingRect ? *BoundingRect : TRect{0, 0, 0, 0};
  // Flags is a copy, so adding the calculate flag does not reach the caller. With it DrawText only
  // resizes ExtentRect and paints nothing.
  Flags.Include(tfCalcRect);
  vx::DrawText(DC, Text, &ExtentRect, TextFormatFlags(Flags));
  return true;
}

TColor TCustomStyleServices::GetStyleColor(TStyleColor Color) const {
  // Colours not listed get the button face, so a new TStyleColor member works without a case here
  // unless it needs another colour.
  switch (Color) {
    case scBorder: return clWindowFrame;
    case scButtonDisabled: case scButtonFocused: case scButtonHot: case scButtonNormal: case scButtonPressed:
      return clBtnFace;
    case scComboBox: case scEdit: case scGrid: case scListBox: case scListView: case scTreeView:
      return clWindow;
    case scComboBoxDisabled: case scEditDisabled: case scListBoxDisabled:
      return clBtnFace;
    case scHintGradientBase: case scHintGradientEnd:
      return clInfoBk;
    case scWindow:
      return clBtnFace;
    default:
      return clBtnFace;
  }
}

TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
  // The cases are grouped by the system colour they return. Hot menu items count as highlighted,
  // whereas hot list, tree and edit texts keep the normal window text colour; names not listed
  // fall back to button text.
  switch (Font) {
    case sfButtonTextDisabled: case sfCheckBoxTextDisabled: case sfComboBoxItemDisabled:
    case sfEditBoxTextDisabled: case sfGroupBoxTextDisabled: case sfHeaderSectionTextDisabled:
    case sfListItemTextDisabled: case sfMenuItemTextDisabled: case sfPanelTextDisabled:
    case sfPopupMenuItemTextDisabled: case sfRadioButtonTextDisabled: case sfStatusPanelTextDisabled:
    case sfTabTextActiveDisabled: case sfTabTextInactiveDisabled: case sfTextLabelDisabled:
    case sfToolItemTextDisabled: case sfTreeItemTextDisabled: case sfWindowTextDisabled:
      return clGrayText;
    case sfComboBoxItemSelected: case sfEditBoxTextSelected: case sfGridItemSelected: case sfListItemTextSelected:
    case sfTreeItemTextSelected: case sfMenuItemTextSelected: case sfPopupMenuItemTextSelected:
    case sfMenuItemTextHot: case sfPopupMenuItemTextHot:
      return clHighlightText;
    case sfCaptionTextNormal: case sfSmCaptionTextNormal:
      return clCaptionText;
    case sfCaptionTextInactive: case sfSmCaptionTextInactive:
      return clInactiveCaptionText;
    case sfComboBoxItemNormal: case sfComboBoxItemHot: case sfComboBoxItemFocused: case sfEditBoxTextNormal:
    case sfEditBoxTextHot: case sfEditBoxTextFocused: case sfGridItemNormal: case sfListItemTextNormal:
    case sfListItemTextHot: case sfListItemTextFocused: case sfTreeItemTextNormal: case sfTreeItemTextHot:
    case sfTreeItemTextFocused: case sfWindowTextNormal:
      return clWindowText;
    case sfMenuItemTextNormal: case sfPopupMenuItemTextNormal:
      return clMenuText;
    default:
      return clBtnText;
  }
}

// GetSystemColor comes first so that the services can map the colour; the global function then
// resolves what remains of a system colour to plain RGB.
TColor TCustomStyleServices::ColorToRGB(TColor Color) const { return TColor(vx::ColorToRGB(GetSystemColor(Color))); }

void TCustomStyleServices::ApplyThemeChange() {
  // The handler is optional and receives these services as the sender.
  if (FOnThemeChange) FOnThemeChange(this);
}

// ---------------------------------------------------------------------------
// The services in use

namespace {

// Serialises replacements only. Readers go through the atomic pointer and never wait for it.
std::mutex GServicesLock;

// The slot owns the current services. As a local static it is created at first use, so code that
// runs during static initialisation already finds the classic services in it.
std::unique_ptr<TCustomStyleServices>& ServicesSlot() {
  static std::unique_ptr<TCustomStyleServices> Slot = std::make_unique<TCustomStyleServices>();
  return Slot;
}

// The slot's object for readers: painting asks for the services many times
// per cell, and a plain load costs nothing next to a lock. Written only
// under the lock, together with the slot.
std::atomic<TCustomStyleServices*>& CurrentServices() {
  // Starting from ServicesSlot forces the owner to be built first, so the pointer is never null.
  static std::atomic<TCustomStyleServices*> Current{ServicesSlot().get()};
  return Current;
}

}  // namespace

// The acquire pairs with the release store in SetStyleServices, so a reader that sees the new
// pointer also sees the finished object. The slot keeps ownership, and the pointer is valid only
// until the services are replaced; ask again instead of storing it.
TCustomStyleServices* StyleServices() { return CurrentServices().load(std::memory_order_acquire); }

TCustomStyleServices* ThemeServices() { return StyleServices(); }

void SetStyleServices(std::unique_ptr<TCustomStyleServices> Value) {
  // Null means going back to the classic services, so the slot is never left empty.
  if (!Value) Value = std::make_unique<TCustomStyleServices>();
  TCustomStyleServices* Now;
  {
    std::lock_guard<std::mutex> Guard(GServicesLock);
    auto& Slot = ServicesSlot();
    // The change handler moves on to the new services unless they bring their own. It must be read
    // before the assignment to Slot, which destroys the old object.
    if (!Value->OnThemeChange()) Value->SetOnThemeChange(Slot->OnThemeChange());
    // Readers see the new services before the old ones go.
    Now = Value.get();
    // Now is kept as a raw pointer because Value is empty once it has been moved into the slot.
    CurrentServices().store(Now, std::memory_order_release);
    Slot = std::move(Value);
  }
  // Called after the lock is released: a handler that replaces the services again would otherwise
  // block on a mutex its own thread already holds.
  Now->ApplyThemeChange();
}

// ---------------------------------------------------------- preset services

VX_IMPLEMENT_CLASS(TPresetStyleServices)

bool TPresetStyleServices::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* ClipRect, Integer DPI) {
  // The call is recorded before it is drawn, so even one with a null DC, for which the base
  // returns false, leaves an entry. The last field tells a missing clip rectangle from an empty
  // one, since both store an empty TRect.
  FDrawn.push_back({Details, R, ClipRect ? *ClipRect : TRect(), ClipRect != nullptr});
  return TCustomStyleServices::DrawElement(DC, Details, R, ClipRect, DPI);
}

// ---------------------------------------------------------------- style hooks

VX_IMPLEMENT_CLASS(TStyleHook)
VX_IMPLEMENT_CLASS(TMouseTrackControlStyleHook)
VX_IMPLEMENT_CLASS(TScrollingStyleHook)
VX_IMPLEMENT_CLASS(TScrollBoxStyleHook)
VX_IMPLEMENT_CLASS(EStyleEngineException)

namespace {

// Pairs of control class and hook class in order of registration. A vector is used instead of a
// map because one control class may have several hooks.
std::vector<std::pair<TClass, TClass>>& RegisteredStyleHooks() {
  static std::vector<std::pair<TClass, TClass>> List;
  return List;
}

}  // namespace

void TCustomStyleEngine::RegisterStyleHook(TClass ControlClass, TClass StyleHookClass) {
  auto& List = RegisteredStyleHooks();
  const std::pair<TClass, TClass> Pair{ControlClass, StyleHookClass};
  // Only the exact pair counts as a duplicate; the same control class with another hook class is
  // accepted. The exception is thrown before the list changes.
  if (std::find(List.begin(), List.end(), Pair) != List.end())
    throw EStyleEngineException(SStyleHookClassRegistered, {StyleHookClass->ClassName(), ControlClass->ClassName()});
  List.push_back(Pair);
}

void TCustomStyleEngine::UnRegisterStyleHook(TClass ControlClass, TClass StyleHookClass) {
  auto& List = RegisteredStyleHooks();
  // remove moves the remaining pairs forward in their order and erase cuts off the tail. A pair
  // that was not registered changes nothing and raises no error.
  List.erase(std::remove(List.begin(), List.end(), std::pair<TClass, TClass>{ControlClass, StyleHookClass}),
             List.end());
}

std::vector<TClass> TCustomStyleEngine::StyleHooks(TClass ControlClass) {
  std::vector<TClass> Result;
  // Only hooks registered for this very class are found, not those of its ancestors. The result is
  // a copy in order of registration, empty when there are none, so the caller may register or
  // unregister while going through it.
  for (const auto& [Control, Hook] : RegisteredStyleHooks())
    if (Control == ControlClass) Result.push_back(Hook);
  return Result;
}

}  // namespace vx
