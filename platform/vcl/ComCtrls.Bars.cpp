// Status bars, progress bars, track bars and up-down buttons.

#include <algorithm>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Paints and drives four classic controls with GDI calls: a status bar, a progress bar, a track
// bar and an up-down. Setters store a value and ask for a repaint, and Paint later rebuilds the
// picture from the fields. Status panels report changes through their collection, which repaints
// the owning bar. The track bar paints and handles the mouse through one pair of position-to-pixel
// conversions, which must stay inverse to each other. The up-down hooks the window procedure of
// its associate, writes its number there as text, reads that text back before a step, and has to
// drop the hook before it is destroyed.
VX_IMPLEMENT_CLASS(TStatusPanel)
VX_IMPLEMENT_CLASS(TStatusPanels)
VX_IMPLEMENT_CLASS(TStatusBar)
VX_IMPLEMENT_CLASS(TProgressBar)
VX_IMPLEMENT_CLASS(TTrackBar)
VX_IMPLEMENT_CLASS(TUpDown)

namespace {
// GetSysColorBrush hands out a brush the system owns, so nothing is deleted here, unlike the
// CreateSolidBrush brushes in the Paint methods below.
void FillSys(HDC DC, const TRect& R, Integer SysColor) { FillRect(DC, &R, GetSysColorBrush(SysColor)); }

// Gives the separator as UTF-8, which can take more than one byte: U+00A0 takes two. Callers
// therefore insert and erase it as a string of Sep.size() bytes. A zero separator character gives
// an empty string, meaning no grouping.
String ThousandSep() {
  const char32_t C = FormatSettings().ThousandSeparator;
  return C ? Utf8Encode(std::u32string(1, C)) : String();
}
}  // namespace

// ---------------------------------------------------------------------------
// TStatusPanel, TStatusPanels

TStatusPanel::TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

// A source of another class goes to the inherited Assign. For a panel the fields are copied
// directly, past the setters, so that one notification covers all five of them.
void TStatusPanel::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TStatusPanel*>(Source)) {
    FText = P->FText;
    FWidth = P->FWidth;
    FAlignment = P->FAlignment;
    FBevel = P->FBevel;
    FStyle = P->FStyle;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

// A panel without text falls back to the inherited name, so it still has something to be listed
// under.
String TStatusPanel::GetDisplayName() const { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

void TStatusPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

// Negative widths become 0 before the comparison, so setting -5 on a panel of width 0 changes
// nothing. Changed gets true here, unlike in the other setters, because PanelRect adds up the
// widths and the panels to the right move as well.
void TStatusPanel::SetWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed(false);
}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(TStatusPanel::StaticClass()), FStatusBar(StatusBar) {
  SetPropName("Panels");
}

// Naming the bar as owner ties the collection to the component it belongs to, and SetPropName in
// the constructor gives the property name that goes with it.
TPersistent* TStatusPanels::GetOwner() { return FStatusBar; }

// The item is ignored: whichever panel changed, the whole bar is repainted, since a new width
// moves its neighbours too.
void TStatusPanels::Update(TCollectionItem*) {
  if (FStatusBar) FStatusBar->Invalidate();
}

// ---------------------------------------------------------------------------
// TStatusBar

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  // Paint fills the whole client area, which is what csOpaque promises; with it the parent need
  // not paint behind the bar.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

// The panels go with FPanels, without Update calls.
TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  if (FSimplePanel == Value) return;
  FSimplePanel = Value;
  Invalidate();
}

// The text is stored in either mode, but it shows in simple mode alone, so without that mode there
// is nothing to repaint.
void TStatusBar::SetSimpleText(const String& Value) {
  if (FSimpleText == Value) return;
  FSimpleText = Value;
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  Invalidate();
}

// Computes a panel's place from the widths each time, so no cached positions can go stale. With
// widths 50, 70 and 30 in a client area 300 wide, panel 1 spans 50 to 120 and panel 2, the last,
// spans 120 to 300. An index out of range gives an empty rectangle, and simple mode has the single
// index 0. The top two pixels of the bar belong to no panel.
TRect TStatusBar::PanelRect(Integer Index) {
  const TRect C = ClientRect();
  if (FSimplePanel) return Index == 0 ? TRect(0, 2, C.Right, C.Bottom) : TRect();
  if (Index < 0 || Index >= FPanels->Count()) return TRect();
  Integer X = 0;
  // When the earlier widths already pass the right edge, the last panel starts at X beyond it; the
  // maximum below then keeps its right edge from falling left of its left edge.
  for (Integer I = 0; I < Index; ++I) X += FPanels->Items(I)->Width();
  // The last panel takes the rest of the bar.
  const Integer Right = Index == FPanels->Count() - 1 ? std::max(C.Right, X) : X + FPanels->Items(Index)->Width();
  return TRect(X, 2, Right, C.Bottom);
}

// Asks PanelRect for each panel in turn, so hits follow the layout. The two pixel gap that Paint
// leaves counts as part of the panel to its left. A point over no panel, or a bar without panels,
// gives -1.
Integer TStatusBar::PanelAt(Integer X, Integer Y) {
  const Integer N = FSimplePanel ? 1 : FPanels->Count();
  for (Integer I = 0; I < N; ++I)
    if (PanelRect(I).Contains(TPoint(X, Y))) return I;
  return -1;
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
  if (FOnDrawPanel) FOnDrawPanel(this, Panel, Rect);
}

void TStatusBar::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  // R is a copy that DrawEdge shrinks by the width of the edge through BF_ADJUST. The shrunken
  // rectangle is returned, so an owner-draw handler gets the room inside the bevel. With pbNone it
  // comes back unchanged.
  auto DrawFrame = [&](TRect R, TStatusPanelBevel Bevel, const String& Text, TAlignment Alignment) {
    if (Bevel != pbNone) DrawEdge(DC, &R, Bevel == pbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    // Indexed by TAlignment, so the entries must keep that enumeration's order: left, right,
    // centre.
    static constexpr UINT HFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    TRect T = R;
    InflateRect(T, -2, 0);
    DrawStateText(DC, Font(), Text, T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | HFlags[Alignment], Enabled(),
                  Font()->Color());
    return R;
  };
  if (FSimplePanel) {
    DrawFrame(PanelRect(0), pbLowered, FSimpleText, taLeftJustify);
  } else {
    for (Integer I = 0; I < FPanels->Count(); ++I) {
      TStatusPanel* P = FPanels->Items(I);
      TRect R = PanelRect(I);
      // Room between the panels, as the common control leaves it.
      if (I < FPanels->Count() - 1) R.Right -= 2;
      // With the gap taken off, a panel of width 2 or less that is not the last has no room left
      // and is skipped, text and owner drawing included.
      if (R.Right <= R.Left) continue;
      // An owner-drawn panel gets its bevel with an empty text first; the handler then draws over
      // the finished background.
      const TRect Inside = DrawFrame(R, P->Bevel(), P->Style() == psText ? P->Text() : String(), P->Alignment());
      if (P->Style() == psOwnerDraw) DrawPanel(P, Inside);
    }
  }
  // Drawn last, so that the grip lies on top of the last panel's frame. One scroll bar width
  // serves for both sides of the square.
  if (FSizeGrip) {
    const Integer G = GetSystemMetrics(SM_CXVSCROLL);
    TRect R(Client.Right - G, Client.Bottom - G, Client.Right, Client.Bottom);
    DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

// A new size moves the grip and stretches the last panel, so the old picture cannot be kept in
// part. The inherited handler runs first.
void TStatusBar::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  Invalidate();
}

// ---------------------------------------------------------------------------
// TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csOpaque});
  SetBounds(0, 0, 150, 16);
  SetColor(clBtnFace);
  SetParentColor(false);
}

// SetPosition brings the position into the new range but does not repaint when the position stays
// the same. The bar's length depends on the range too, hence the separate Invalidate.
void TProgressBar::SetMin(Integer Value) {
  if (FMin == Value) return;
  FMin = Value;
  SetPosition(FPosition);
  Invalidate();
}

void TProgressBar::SetMax(Integer Value) {
  if (FMax == Value) return;
  FMax = Value;
  SetPosition(FPosition);
  Invalidate();
}

// The lower limit is applied last, so with FMin above FMax the result is FMin. Plain min and max
// are used because std::clamp requires ordered limits.
void TProgressBar::SetPosition(Integer Value) {
  Value = std::max(std::min(Value, FMax), FMin);
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

// Steps by FStep and wraps past either end, carrying the excess over. In the range 0 to 100, 95
// plus 10 gives 105 and becomes 5, while 5 minus 10 gives -5 and becomes 95. Exactly 100 is kept,
// so a full bar can be seen before the wrap. The sum is 64 bits wide and cannot overflow.
void TProgressBar::StepIt() {
  Int64 P = static_cast<Int64>(FPosition) + FStep;
  const Int64 Range = static_cast<Int64>(FMax) - FMin;
  // An empty or reversed range stops at FMin and keeps the remainders below from dividing by zero.
  if (Range <= 0) P = FMin;
  else if (P > FMax) P = FMin + (P - FMin) % Range;
  else if (P < FMin) P = FMax - (FMin - P) % Range;
  FPosition = static_cast<Integer>(P);
  Invalidate();
}

void TProgressBar::StepBy(Integer Delta) {
  // Kept within the range before it can overflow.
  const Int64 P = static_cast<Int64>(FPosition) + Delta;
  SetPosition(static_cast<Integer>(std::max<Int64>(std::min<Int64>(P, FMax), FMin)));
}

void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  FOrientation = Value;
  Invalidate();
}

// Returns the filled part, inside a border of two pixels. For a control 150 wide, 146 pixels
// remain, and position 50 in 0 to 100 fills 50 * 146 / 100 = 73 of them. The product is taken in
// 64 bits and before the division, which would otherwise cut it down to 0. A vertical bar grows
// upwards from the bottom.
TRect TProgressBar::BarRect() {
  TRect R = ClientRect();
  InflateRect(R, -2, -2);
  const Int64 Range = static_cast<Int64>(FMax) - FMin;
  const Int64 Done = static_cast<Int64>(FPosition) - FMin;
  if (FOrientation == pbHorizontal) {
    const Integer W = Range <= 0 ? 0 : static_cast<Integer>(Done * std::max(R.Width(), 0) / Range);
    R.Right = R.Left + W;
  } else {
    const Integer H = Range <= 0 ? 0 : static_cast<Integer>(Done * std::max(R.Height(), 0) / Range);
    R.Top = R.Bottom - H;
  }
  return R;
}

void TProgressBar::Paint() {
  HDC DC = Canvas()->Handle();
  TRect R = ClientRect();
  // BF_ADJUST shrinks R to the inside of the edge, so the fill that follows does not paint over
  // it.
  DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  HBRUSH Face = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(DC, &R, Face);
  DeleteObject(Face);
  const TRect Bar = BarRect();
  if (Bar.IsEmpty()) return;
  if (FSmooth) {
    FillSys(DC, Bar, COLOR_HIGHLIGHT);
    return;
  }
  // Blocks two thirds as long as the bar is thick, two pixels apart; the
  // block the position reaches into is drawn whole, clipped to the well.
  TRect Well = ClientRect();
  InflateRect(Well, -2, -2);
  if (FOrientation == pbHorizontal) {
    // A well 12 pixels high gives blocks 8 long that start every 10 pixels. The minimum of 1 keeps
    // a very thin bar from getting blocks of no length.
    const Integer Block = std::max(Well.Height() * 2 / 3, 1);
    for (Integer X = Well.Left; X < Bar.Right; X += Block + 2)
      FillSys(DC, TRect(X, Well.Top, std::min(X + Block, Well.Right), Well.Bottom), COLOR_HIGHLIGHT);
  } else {
    const Integer Block = std::max(Well.Width() * 2 / 3, 1);
    for (Integer Y = Well.Bottom; Y > Bar.Top; Y -= Block + 2)
      FillSys(DC, TRect(Well.Left, std::max(Y - Block, Well.Top), Well.Right, Y), COLOR_HIGHLIGHT);
  }
}

// ---------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetParentColor(false);
}

// Runs after the position is stored, so a handler that reads the position sees the new one.
void TTrackBar::Changed() {
  if (FOnChange) FOnChange(this);
}

// Setters, keys and mouse all change the position through here, which gives one place for the
// limits and the change event. An unchanged position, such as a step past the end, neither
// repaints nor fires the event.
void TTrackBar::Move(Integer NewPosition) {
  NewPosition = std::max(std::min(NewPosition, FMax), FMin);
  if (NewPosition == FPosition) return;
  FPosition = NewPosition;
  Invalidate();
  Changed();
}

// A minimum above the maximum pushes the maximum up with it, and SetMax does the reverse, so FMin
// <= FMax holds after either. Move then pulls the position into the range and fires the change
// event if it had to move.
void TTrackBar::SetMin(Integer Value) {
  if (FMin == Value) return;
  FMin = Value;
  if (FMax < FMin) FMax = FMin;
  // The ticks and the thumb shift with the range even when the position stays, and Move does not
  // repaint in that case.
  Invalidate();
  Move(FPosition);
}

void TTrackBar::SetMax(Integer Value) {
  if (FMax == Value) return;
  FMax = Value;
  if (FMin > FMax) FMin = FMax;
  Invalidate();
  Move(FPosition);
}

void TTrackBar::SetPosition(Integer Value) { Move(Value); }

void TTrackBar::SetFrequency(Integer Value) {
  // At least 1, because Paint adds the frequency in a loop that would never end with 0.
  FFrequency = std::max<Integer>(Value, 1);
  Invalidate();
}

void TTrackBar::SetThumbLength(Integer Value) {
  FThumbLength = std::max<Integer>(Value, 4);
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // The bar turns round.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Invalidate();
}

void TTrackBar::SetSliderVisible(bool Value) {
  FSliderVisible = Value;
  Invalidate();
}

namespace {
// Along the channel (x of a horizontal bar) and across it.
constexpr Integer ChannelMargin = 8;
constexpr Integer ThumbMargin = 4;
}  // namespace

// The channel is 4 pixels thick and centred on the thumb. With a thumb length of 20 and ticks at
// the bottom only, the thumb spans 4 to 24 and the channel 12 to 16. Ticks on the other side push
// both in by 4 more pixels.
TRect TTrackBar::ChannelRect() {
  const TRect C = ClientRect();
  const Integer Across = (FTickMarks == tmBottomRight ? ThumbMargin : ThumbMargin + 4) + FThumbLength / 2 - 2;
  if (FOrientation == trHorizontal) return TRect(ChannelMargin, Across, C.Right - ChannelMargin, Across + 4);
  return TRect(Across, ChannelMargin, Across + 4, C.Bottom - ChannelMargin);
}

// Gives the pixel of the thumb's middle for a position. The middle stays half a thumb width inside
// the channel ends, so the thumb never leaves the channel. With a channel from 8 to 142 and a
// thumb 10 wide, Start is 13 and Len is 124; position 5 of 0 to 10 lands on 13 + 62 = 75. An empty
// range, or a channel shorter than the thumb, puts everything at Start.
Integer TTrackBar::Offset(Integer Pos) {
  const TRect Ch = ChannelRect();
  const Integer Len = (FOrientation == trHorizontal ? Ch.Width() : Ch.Height()) - ThumbWidth();
  const Integer Start = (FOrientation == trHorizontal ? Ch.Left : Ch.Top) + ThumbWidth() / 2;
  const Int64 Range = static_cast<Int64>(FMax) - FMin;
  if (Range <= 0 || Len <= 0) return Start;
  return Start + static_cast<Integer>((static_cast<Int64>(Pos) - FMin) * Len / Range);
}

// The inverse of Offset, built on the same Len and Start; a change to one needs the same change in
// the other. With Len 124 and a range of 10, a distance of 31 pixels is exactly 2.5 positions and
// gives (620 + 124) / 248 = 3. Division truncates towards zero, so half a step is subtracted
// rather than added for negative distances. Points beyond the ends are clamped.
Integer TTrackBar::PositionAt(Integer X, Integer Y) {
  const TRect Ch = ChannelRect();
  const Integer Len = (FOrientation == trHorizontal ? Ch.Width() : Ch.Height()) - ThumbWidth();
  const Integer Start = (FOrientation == trHorizontal ? Ch.Left : Ch.Top) + ThumbWidth() / 2;
  const Int64 Range = static_cast<Int64>(FMax) - FMin;
  if (Range <= 0 || Len <= 0) return FMin;
  const Int64 D = (FOrientation == trHorizontal ? X : Y) - Start;
  // Rounded to the nearest position.
  const Int64 P = FMin + (D * Range * 2 + (D >= 0 ? Len : -Len)) / (2 * Len);
  return static_cast<Integer>(std::clamp<Int64>(P, FMin, FMax));
}

TRect TTrackBar::ThumbRect() {
  const Integer Mid = Offset(FPosition);
  const Integer Across = FTickMarks == tmBottomRight ? ThumbMargin : ThumbMargin + 4;
  const Integer Half = ThumbWidth() / 2;
  if (FOrientation == trHorizontal) return TRect(Mid - Half, Across, Mid - Half + ThumbWidth(), Across + FThumbLength);
  return TRect(Across, Mid - Half, Across + FThumbLength, Mid - Half + ThumbWidth());
}

void TTrackBar::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  TRect Ch = ChannelRect();
  DrawEdge(DC, &Ch, EDGE_SUNKEN, BF_RECT);
  // The ticks are placed relative to the thumb's rectangle, so it is needed even when the slider
  // itself is hidden.
  const TRect Th = ThumbRect();
  if (FTickStyle != tsNone) {
    HBRUSH Ink = CreateSolidBrush(ColorToRGB(clBtnText));
    auto Tick = [&](Integer P, Integer Len) {
      const Integer O = Offset(P);
      if (FOrientation == trHorizontal) {
        if (FTickMarks != tmTopLeft) { TRect R(O, Th.Bottom + 2, O + 1, Th.Bottom + 2 + Len); FillRect(DC, &R, Ink); }
        if (FTickMarks != tmBottomRight) { TRect R(O, Th.Top - 2 - Len, O + 1, Th.Top - 2); FillRect(DC, &R, Ink); }
      } else {
        if (FTickMarks != tmTopLeft) { TRect R(Th.Right + 2, O, Th.Right + 2 + Len, O + 1); FillRect(DC, &R, Ink); }
        if (FTickMarks != tmBottomRight) { TRect R(Th.Left - 2 - Len, O, Th.Left - 2, O + 1); FillRect(DC, &R, Ink); }
      }
    };
    // The ends get longer ticks; tsManual shows only them.
    Tick(FMin, 4);
    Tick(FMax, 4);
    // P is 64 bits wide so that a step beyond a maximum near the top of the Integer range ends the
    // loop instead of overflowing. The ends are left out, as they already have their longer ticks.
    if (FTickStyle == tsAuto)
      for (Int64 P = static_cast<Int64>(FMin) + FFrequency; P < FMax; P += FFrequency) Tick(static_cast<Integer>(P), 3);
    DeleteObject(Ink);
  }
  if (FSliderVisible) {
    TRect T = Th;
    DrawEdge(DC, &T, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
  }
  if (Focused()) {
    TRect F = ClientRect();
    DrawFocusRect(DC, &F);
  }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus()) SetFocus();
    const TRect Th = ThumbRect();
    if (FSliderVisible && Th.Contains(TPoint(X, Y))) {
      FDragging = true;
      // Remembers how far from the thumb's middle it was gripped. MouseMove subtracts this, so the
      // thumb does not jump under the pointer when the drag begins.
      FDragOffset = (FOrientation == trHorizontal ? X : Y) - Offset(FPosition);
    } else {
      // A click beside the thumb pages towards the click.
      const Integer Along = FOrientation == trHorizontal ? X : Y;
      // Moves at most one page and not past the click. From position 8 with a page of 2, a click
      // at 3 goes to 6 and a click at 7 goes to 7. With the slider hidden, a click on the thumb's
      // place pages as well.
      const Integer Thumb = Offset(FPosition);
      if (Along < Thumb) Move(std::max(FPosition - FPageSize, PositionAt(X, Y)));
      else if (Along > Thumb) Move(std::min(FPosition + FPageSize, PositionAt(X, Y)));
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FDragging) {
    if (FOrientation == trHorizontal) Move(PositionAt(X - FDragOffset, Y));
    else Move(PositionAt(X, Y - FDragOffset));
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FDragging = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The inherited call comes first, so a handler that sets Key to 0 suppresses the move. Keys used
// here are cleared at the end, and others return early with Key untouched. Move does the clamping,
// so the steps need no checks.
void TTrackBar::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_LEFT:
    case VK_UP: Move(FPosition - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: Move(FPosition + FLineSize); break;
    case VK_PRIOR: Move(FPosition - FPageSize); break;
    case VK_NEXT: Move(FPosition + FPageSize); break;
    case VK_HOME: Move(FMin); break;
    case VK_END: Move(FMax); break;
    default: return;
  }
  Key = 0;
}

// Without this a dialog would use the arrow keys to move the focus, and KeyDown would not see
// them.
void TTrackBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Repaints because Paint draws the focus rectangle from Focused(); CMExit does it again to take
// the rectangle away.
void TTrackBar::CMEnter(TMessage& Message) {
  TCustomControl::CMEnter(Message);
  Invalidate();
}

void TTrackBar::CMExit(TMessage& Message) {
  // A drag must not go on once the focus is gone, as MouseMove looks at this flag alone.
  FDragging = false;
  TCustomControl::CMExit(Message);
  Invalidate();
}

// ---------------------------------------------------------------------------
// TUpDown

namespace {
constexpr UINT_PTR UpDownRepeatTimer = 1;
// The pause in milliseconds before a held button starts to repeat; after the first tick, Dispatch
// switches to the shorter delay below.
constexpr UINT UpDownFirstDelay = 400;
constexpr UINT UpDownRepeatDelay = 100;
}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csFixedWidth, csFixedHeight});
  SetBounds(0, 0, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL) * 2);
}

// The associate's window procedure captures this object, so it must be put back before the object
// is gone.
TUpDown::~TUpDown() { UnhookAssociate(); }

// SetPosition does the clamping, and it also rewrites the associate's text even when the position
// stays the same.
void TUpDown::SetMin(SmallInt Value) {
  FMin = Value;
  SetPosition(FPosition);
}

void TUpDown::SetMax(SmallInt Value) {
  FMax = Value;
  SetPosition(FPosition);
}

SmallInt TUpDown::Position() const { return FPosition; }

// Min may lie above Max, which reverses the arrows, so the limits are sorted before std::clamp,
// which needs them in order. The text is written every time, which replaces whatever the user
// typed.
void TUpDown::SetPosition(SmallInt Value) {
  const SmallInt Lo = std::min(FMin, FMax), Hi = std::max(FMin, FMax);
  FPosition = std::clamp(Value, Lo, Hi);
  UpdateAssociate();
}

void TUpDown::SetThousands(bool Value) {
  FThousands = Value;
  UpdateAssociate();
}

void TUpDown::SetOrientation(TUDOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TUpDown::SetAlignButton(TUDAlignButton Value) {
  FAlignButton = Value;
  PlaceBeside();
}

// The checks come before any change, so an exception leaves the old association working. An
// up-down cannot be associated with itself or with another up-down, and a control can serve just
// one up-down among those of the same parent. Null ends the association.
void TUpDown::SetAssociate(TWinControl* Value) {
  if (Value == FAssociate) return;
  if (Value) {
    if (Value == this || dynamic_cast<TUpDown*>(Value))
      throw EInvalidOperation(SUDNotAssociable, {Value->Name()});
    if (TWinControl* P = Parent())
      for (Integer I = 0; I < P->ControlCount(); ++I)
        if (auto* U = dynamic_cast<TUpDown*>(P->Controls(I)); U && U != this && U->Associate() == Value)
          throw EInvalidOperation(SUDAssociated, {Value->Name(), U->Name()});
  }
  UnhookAssociate();
  FAssociate = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  // The old procedure is saved before the new one goes in, because AssociateWndProc passes
  // messages on to it and UnhookAssociate puts it back.
  FAssociateWndProc = Value->WindowProc();
  Value->SetWindowProc([this, Value](TMessage& M) { AssociateWndProc(Value, M); });
  PlaceBeside();
  UpdateAssociate();
}

// Puts back the procedure saved by SetAssociate while FAssociate still points to the control, and
// then clears both fields. A second call finds no associate and does nothing.
void TUpDown::UnhookAssociate() {
  if (!FAssociate) return;
  FAssociate->SetWindowProc(FAssociateWndProc);
  FAssociate->RemoveFreeNotification(this);
  FAssociateWndProc = nullptr;
  FAssociate = nullptr;
}

void TUpDown::AssociateWndProc(TWinControl* Control, TMessage& Message) {
  // Messages of an associate that is going away (after its free
  // notification) go straight to it.
  if (Control != FAssociate || !FAssociateWndProc) {
    Control->WndProc(Message);
    return;
  }
  // The associate's Up and Down keys step the up-down, before the associate
  // or the dialog key handling sees them.
  if (FArrowKeys && Message.Msg == CN_KEYDOWN &&
      (Message.WParam == VK_UP || Message.WParam == VK_DOWN) && KeyDataToShiftState(static_cast<LongInt>(Message.LParam)).Empty()) {
    // Up counts as btNext whatever the orientation. Result 1 marks the key as used, and the
    // associate's own procedure is skipped. With Shift, Ctrl or Alt held, the key goes to the
    // associate as usual.
    Step(Message.WParam == VK_UP ? btNext : btPrev);
    Message.Result = 1;
    return;
  }
  FAssociateWndProc(Message);
}

// Arrives because SetAssociate asked for a free notification. Clearing the fields keeps the
// destructor's UnhookAssociate from reaching for a control that no longer exists.
void TUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAssociate) {
    // It is going: its procedure need not be put back.
    FAssociateWndProc = nullptr;
    FAssociate = nullptr;
  }
}

void TUpDown::PlaceBeside() {
  // Bounds are relative to the parent, so the two can be lined up only under the same one. During
  // loading the stored bounds must stand.
  if (!FAssociate || FAssociate->Parent() != Parent() || ComponentState().Contains(csLoading)) return;
  // The up-down takes its width from the associate's side, as the common
  // control does with its buddy.
  const Integer W = Width();
  TWinControl* A = FAssociate;
  const Integer AW = std::max(A->Width() - W, 0);
  // For an associate 100 wide at 10 and an up-down 16 wide, the right side gives the associate 10
  // to 94 and the up-down 94 to 110.
  if (FAlignButton == udRight) {
    A->SetBounds(A->Left(), A->Top(), AW, A->Height());
    SetBounds(A->Left() + AW, A->Top(), W, A->Height());
  } else {
    // The up-down goes first here, because it takes the associate's old left edge, which the next
    // line moves.
    SetBounds(A->Left(), A->Top(), W, A->Height());
    A->SetBounds(A->Left() + W, A->Top(), AW, A->Height());
  }
}

void TUpDown::UpdateAssociate() {
  if (!FAssociate) return;
  String S = IntToStr(static_cast<Integer>(FPosition));
  if (FThousands) {
    const String Sep = ThousandSep();
    const size_t Start = S[0] == '-' ? 1 : 0;
    // Inserts from the right, so the indexes still to come stay valid. In "-12345" the length is
    // 6, the separator goes in at 3 and the text reads "-12,345" with a comma. For "-123" the
    // index is 1, which equals Start, so no separator follows the sign.
    for (Integer I = static_cast<Integer>(S.size()) - 3; I > static_cast<Integer>(Start); I -= 3)
      S.insert(static_cast<size_t>(I), Sep);
  }
  FAssociate->SetText(S);
}

// Top half or right half is btNext, with the same dividing line that Paint uses for the two
// buttons.
TUDBtnType TUpDown::ButtonAt(Integer X, Integer Y) {
  const TRect C = ClientRect();
  if (FOrientation == udVertical) return Y < C.Height() / 2 ? btNext : btPrev;
  return X >= C.Width() / 2 ? btNext : btPrev;
}

// Both events are asked in turn with one shared answer, so the second handler sees what the first
// decided and can overrule it. Without handlers the change is allowed.
bool TUpDown::CanChange(SmallInt NewValue, TUpDownDirection Direction) {
  bool Allow = true;
  if (FOnChanging) FOnChanging(this, Allow);
  if (FOnChangingEx) FOnChangingEx(this, Allow, NewValue, Direction);
  return Allow;
}

void TUpDown::Click(TUDBtnType Button) {
  if (FOnClick) FOnClick(this, Button);
}

// Takes over a typed number, computes the new position, asks CanChange and then writes the text.
// Mouse, timer and keys all come through here.
void TUpDown::Step(TUDBtnType Button) {
  // The user may have typed into the associate: start from its number.
  if (FAssociate) {
    String T = FAssociate->Text();
    if (FThousands) {
      const String Sep = ThousandSep();
      for (size_t P; !Sep.empty() && (P = T.find(Sep)) != String::npos;) T.erase(P, Sep.size());
    }
    Integer V = 0;
    // Text that is no number or lies outside the limits is ignored, and the step starts from the
    // old position. A typed number that passes is kept in FPosition even if the step itself is
    // then refused.
    if (TryStrToInt(T, V) && V >= std::min(FMin, FMax) && V <= std::max(FMin, FMax)) FPosition = static_cast<SmallInt>(V);
  }
  const Integer Lo = std::min(FMin, FMax), Hi = std::max(FMin, FMax);
  // With Min above Max the arrows work the other way round, as the common control's do.
  const Integer Delta = (Button == btNext) == (FMin <= FMax) ? FIncrement : -FIncrement;
  // Computed as Integer, so 32767 + 1 can be compared with the limits before it is narrowed to
  // SmallInt. In 0 to 10, 9 plus 3 stops at 10, or goes to 0 with FWrap; the excess is not carried
  // over.
  Integer New = FPosition + Delta;
  if (New > Hi) New = FWrap ? Lo : Hi;
  else if (New < Lo) New = FWrap ? Hi : Lo;
  // At a limit without wrapping nothing changes, so CanChange is not asked, but Click still fires.
  // The direction reported is that of the button, even where reversed limits make the number go
  // the other way.
  if (New != FPosition && CanChange(static_cast<SmallInt>(New), Button == btNext ? updUp : updDown)) {
    FPosition = static_cast<SmallInt>(New);
    UpdateAssociate();
  }
  Click(Button);
}

void TUpDown::Paint() {
  HDC DC = Canvas()->Handle();
  const TRect C = ClientRect();
  TRect A, B;
  UINT SA, SB;
  if (FOrientation == udVertical) {
    A = TRect(0, 0, C.Right, C.Bottom / 2);
    B = TRect(0, C.Bottom / 2, C.Right, C.Bottom);
    SA = DFCS_SCROLLUP;
    SB = DFCS_SCROLLDOWN;
  } else {
    A = TRect(C.Right / 2, 0, C.Right, C.Bottom);
    B = TRect(0, 0, C.Right / 2, C.Bottom);
    SA = DFCS_SCROLLRIGHT;
    SB = DFCS_SCROLLLEFT;
  }
  const UINT Off = Enabled() ? 0 : DFCS_INACTIVE;
  DrawFrameControl(DC, &A, DFC_SCROLL, SA | Off | (FPressed && FPressedButton == btNext ? DFCS_PUSHED : 0));
  DrawFrameControl(DC, &B, DFC_SCROLL, SB | Off | (FPressed && FPressedButton == btPrev ? DFCS_PUSHED : 0));
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled()) {
    FPressed = true;
    FPressedButton = ButtonAt(X, Y);
    Invalidate();
    // The first step comes at once on the press; the timer then repeats it for as long as the
    // button is held.
    Step(FPressedButton);
    if (HandleAllocated()) SetTimer(Handle(), UpDownRepeatTimer, UpDownFirstDelay, nullptr);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    if (HandleAllocated()) KillTimer(Handle(), UpDownRepeatTimer);
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TUpDown::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == UpDownRepeatTimer) {
    if (FPressed) {
      // Setting a timer under the same number replaces the old one, so the first tick changes the
      // long delay into the short one.
      SetTimer(Handle(), UpDownRepeatTimer, UpDownRepeatDelay, nullptr);
      // Only while the mouse is over the button that was pressed.
      POINT P;
      GetCursorPos(&P);
      const TPoint L = ScreenToClient(P);
      if (ClientRect().Contains(L) && ButtonAt(L.X, L.Y) == FPressedButton) Step(FPressedButton);
    } else {
      // A tick that arrives after the release stops the timer, also when FPressed was cleared
      // during the first step, before MouseDown set the timer.
      KillTimer(Handle(), UpDownRepeatTimer);
    }
    return;
  }
  // Losing the mouse capture means no MouseUp may follow, so the press and its repeats end here.
  // The message still goes on to the inherited Dispatch.
  if ((Message.Msg == WM_CANCELMODE || Message.Msg == WM_CAPTURECHANGED) && FPressed) {
    FPressed = false;
    if (HandleAllocated()) KillTimer(Handle(), UpDownRepeatTimer);
    Invalidate();
  }
  TCustomControl::Dispatch(Message);
}

void TUpDown::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (!FArrowKeys) return;
  // Up and Down work in both orientations, Left and Right just in the horizontal one. A key that
  // is not used keeps its value, while a used one is cleared.
  if (Key == VK_UP || (FOrientation == udHorizontal && Key == VK_RIGHT)) Step(btNext);
  else if (Key == VK_DOWN || (FOrientation == udHorizontal && Key == VK_LEFT)) Step(btPrev);
  else return;
  Key = 0;
}

void TUpDown::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

}  // namespace vx
