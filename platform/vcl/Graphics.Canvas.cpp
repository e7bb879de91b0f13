// TCanvas and TControlCanvas: drawing with the class library's objects on
// a device context, selecting them into it only when a call needs them.

#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

namespace vx {

// FState records which of context, font, pen and brush are in place, and drawing calls pass
// through RequiredState, which supplies whatever is missing. A change to the font, pen or brush
// clears its flag through an OnChange handler, so the next call that needs the object selects it
// again. SetHandle swaps contexts and carries the pen position across. TControlCanvas gets its
// context from a control hook or a window, and must give it back before either is replaced.
// Painting methods raise Changing before they touch the context and Changed after they have drawn.
VX_IMPLEMENT_CLASS(TCanvas)
VX_IMPLEMENT_CLASS(TControlCanvas)

namespace {

// Indexed by the pen's mode in RequiredState, so the order must follow that enumeration; mode 4,
// for example, selects R2_COPYPEN.
constexpr Integer kPenModes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,        R2_NOT,        R2_COPYPEN,   R2_NOTCOPYPEN,
                                 R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN,
                                 R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};

}  // namespace

UINT TextFormatFlags(TTextFormat Format) {
  // Indexed by the TTextFormats value, so a new member needs an entry at the same position. The
  // last entry is 0 and adds nothing. A set that yields DT_CENTER (0x01) and DT_SINGLELINE (0x20)
  // returns 0x21.
  static const UINT Flags[] = {DT_BOTTOM,       DT_CALCRECT,   DT_CENTER,          DT_EDITCONTROL, DT_END_ELLIPSIS,
                               DT_PATH_ELLIPSIS, DT_EXPANDTABS, DT_EXTERNALLEADING, DT_LEFT,        DT_MODIFYSTRING,
                               DT_NOCLIP,        DT_NOPREFIX,   DT_RIGHT,           DT_RTLREADING,  DT_SINGLELINE,
                               DT_TOP,           DT_VCENTER,    DT_WORDBREAK,       DT_HIDEPREFIX,  DT_NOFULLWIDTHCHARBREAK,
                               DT_PREFIXONLY,    DT_TABSTOP,    DT_WORD_ELLIPSIS,   0};
  UINT R = 0;
  for (TTextFormats F : Format.Members()) R |= Flags[F];
  return R;
}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  // Without these handlers the canvas would go on drawing with the object it selected before the
  // change.
  FFont->SetOnChange([this](TObject* S) { FontChanged(S); });
  FPen->SetOnChange([this](TObject* S) { PenChanged(S); });
  FBrush->SetOnChange([this](TObject* S) { BrushChanged(S); });
}

// Stock objects must be back in the context before the members release their handles, because GDI
// does not delete an object that is still selected. The context itself is not deleted here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

HDC TCanvas::Handle() {
  RequiredState(TCanvasState{csHandleValid});
  return FHandle;
}

// The old context gets its stock objects back before it is let go. The new one starts with no
// font, pen or brush flag set, so they are selected on demand.
void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  if (FHandle) {
    DeselectHandles();
    // Must run while FHandle is still the old context, since PenPos reads from it. A pen left at
    // (10, 20) is put at (10, 20) in the next context, even if the handle was null in between.
    FPenPos = PenPos();
    FState.Exclude(csHandleValid);
  }
  FHandle = Value;
  if (FHandle) {
    FState.Include(csHandleValid);
    MoveToEx(FHandle, FPenPos.X, FPenPos.Y, nullptr);
  }
}

void TCanvas::RequiredState(TCanvasState State) {
  // Only the missing parts are worked on: asking for handle, pen and brush when handle and brush
  // are valid selects just the pen.
  const TCanvasState Needed = State - FState;
  if (Needed.Empty()) return;
  // The context comes first because the steps below select into FHandle. A CreateHandle that
  // leaves it null ends in an exception, so callers can use FHandle after this method returns.
  if (Needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation(SNoCanvasHandle);
    FState.Include(csHandleValid);
  }
  if (Needed.Contains(csFontValid)) {
    SelectObject(FHandle, FFont->Handle());
    // Text colour belongs to the context, not to the GDI font, so it has to be set again whenever
    // the font is selected.
    SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    FState.Include(csFontValid);
  }
  if (Needed.Contains(csPenValid)) {
    SelectObject(FHandle, FPen->Handle());
    // The raster operation is a context attribute too; this is how a change of pen mode, which
    // keeps the pen's handle, takes effect.
    SetROP2(FHandle, kPenModes[FPen->Mode()]);
    FState.Include(csPenValid);
  }
  if (Needed.Contains(csBrushValid)) {
    SelectObject(FHandle, FBrush->Handle());
    // The background colour and mode follow the brush and also affect text and the gaps of dashed
    // lines. Other brushes get the complement of their colour: 0x0000FF gives 0xFFFF00.
    if (FBrush->Style() == bsSolid && !FBrush->Bitmap()) {
      SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
      SetBkMode(FHandle, OPAQUE);
    } else {
      // Hatches show the background through, as in the class library.
      SetBkColor(FHandle, ~ColorToRGB(FBrush->Color()) & 0xFFFFFF);
      SetBkMode(FHandle, TRANSPARENT);
    }
    FState.Include(csBrushValid);
  }
}

// Stock objects take the places of the canvas's own, and csHandleValid stays set because the
// context remains in use.
void TCanvas::DeselectHandles() {
  if (!FHandle) return;
  if (FState.Contains(csPenValid)) SelectObject(FHandle, GetStockObject(BLACK_PEN));
  if (FState.Contains(csBrushValid)) SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
  if (FState.Contains(csFontValid)) SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
  FState.Exclude(csPenValid).Exclude(csBrushValid).Exclude(csFontValid);
}

// Clearing the flag makes the next text call select the new font and set its colour. If the font
// was not selected there is nothing to undo. The pen and brush handlers work the same way.
void TCanvas::FontChanged(TObject*) {
  if (FState.Contains(csFontValid)) {
    FState.Exclude(csFontValid);
    SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
  }
}

void TCanvas::PenChanged(TObject*) {
  if (FState.Contains(csPenValid)) {
    FState.Exclude(csPenValid);
    SelectObject(FHandle, GetStockObject(BLACK_PEN));
  }
}

void TCanvas::BrushChanged(TObject*) {
  if (FState.Contains(csBrushValid)) {
    FState.Exclude(csBrushValid);
    SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
  }
}

void TCanvas::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCanvas::Changing() {
  if (FOnChanging) FOnChanging(this);
}

TPoint TCanvas::PenPos() {
  // Without a context the remembered position is returned; none is created just to answer.
  if (!FHandle) return FPenPos;
  TPoint P;
  GetCurrentPositionEx(FHandle, &P);
  return P;
}

void TCanvas::SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

TRect TCanvas::ClipRect() {
  RequiredState(TCanvasState{csHandleValid});
  TRect R;
  GetClipBox(FHandle, &R);
  return R;
}

// Asks only a context that already exists; with none the answer is left to right.
TCanvasOrientation TCanvas::CanvasOrientation() {
  if (FHandle) {
    const DWORD L = GetLayout(FHandle);
    // GDI_ERROR has all its bits set, so without the first test a failed call would look like a
    // mirrored layout.
    if (L != GDI_ERROR && (L & LAYOUT_RTL)) return coRightToLeft;
  }
  return coLeftToRight;
}

void TCanvas::Lock() {
  FLock.lock();
  // The count is changed only while the lock is held: raised after locking here, lowered before
  // unlocking in Unlock.
  ++FLockCount;
}

void TCanvas::Unlock() {
  --FLockCount;
  FLock.unlock();
}

bool TCanvas::TryLock() {
  if (!FLock.try_lock()) return false;
  ++FLockCount;
  return true;
}

// Changing runs first because its handler may alter the pen or brush; RequiredState then selects
// the result. Call is pasted in as text, so its FHandle is read only after the context exists. An
// exception from RequiredState skips Changed.
#define VX_SHAPE(Call)                                                       \
  Changing();                                                                \
  RequiredState(TCanvasState{csHandleValid, csPenValid, csBrushValid});     \
  Call;                                                                      \
  Changed();

// The first two points bound the ellipse, the last two set the radials where the curve starts and
// ends. The vx:: prefix is needed because a plain Arc would name this method.
void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  VX_SHAPE(vx::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4))
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  VX_SHAPE(vx::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4))
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  VX_SHAPE(vx::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4))
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) { VX_SHAPE(vx::Ellipse(FHandle, X1, Y1, X2, Y2)) }

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  VX_SHAPE(vx::Rectangle(FHandle, X1, Y1, X2, Y2))
}

// X3 and Y3 are the width and height of the ellipse that rounds the corners.
void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  VX_SHAPE(vx::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3))
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  // An empty list returns before Changing, so no events are raised.
  if (Points.empty()) return;
  VX_SHAPE(vx::Polygon(FHandle, Points.data(), static_cast<Integer>(Points.size())))
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  VX_SHAPE(vx::Polyline(FHandle, Points.data(), static_cast<Integer>(Points.size())))
}

// Draws from the current position and moves it to the end point, which is itself not drawn: with a
// one-pixel pen, (0,0) to (3,0) paints x = 0, 1 and 2.
void TCanvas::LineTo(Integer X, Integer Y) { VX_SHAPE(vx::LineTo(FHandle, X, Y)) }

#undef VX_SHAPE

void TCanvas::MoveTo(Integer X, Integer Y) {
  RequiredState(TCanvasState{csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

// The right and bottom edges are left out, so (0,0)-(10,10) paints pixels 0 to 9 each way. The
// brush is passed directly, but a hatch also needs the background colour and mode that
// csBrushValid brings.
void TCanvas::FillRect(const TRect& R) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  vx::FillRect(FHandle, &R, FBrush->Handle());
  Changed();
}

// The border is one unit wide and drawn with the brush; the pen plays no part.
void TCanvas::FrameRect(const TRect& R) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  vx::FrameRect(FHandle, &R, FBrush->Handle());
  Changed();
}

// Drawn by XOR, so a second call with the same rectangle removes it.
void TCanvas::DrawFocusRect(const TRect& R) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csBrushValid});
  vx::DrawFocusRect(FHandle, &R);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  Changing();
  // Font and brush are needed for their colours: a blit from a monochrome to a colour context uses
  // the target's text and background colours. In the opposite direction the source's background
  // colour decides, hence the brush below.
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  Canvas->RequiredState(TCanvasState{csHandleValid, csBrushValid});
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle, Source.Left, Source.Top,
             Source.Width(), Source.Height(), static_cast<DWORD>(FCopyMode));
  Changed();
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState(TCanvasState{csHandleValid});
  // A 32 by 16 graphic at (5, 5) is given the rectangle (5,5)-(37,21). If drawing throws, Changed
  // is not raised.
  GuardGraphic([&] { Graphic->Draw(this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height())); });
  Changed();
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic, Byte Opacity) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState(TCanvasState{csHandleValid});
  GuardGraphic([&] { Graphic->DrawTransparent(this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height()), Opacity); });
  Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState(TCanvasState{csHandleValid});
  GuardGraphic([&] { Graphic->Draw(this, R); });
  Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic, Byte Opacity) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState(TCanvasState{csHandleValid});
  GuardGraphic([&] { Graphic->DrawTransparent(this, R, Opacity); });
  Changed();
}

// Makes later calls select font, pen and brush afresh, for use after other code has altered the
// context.
void TCanvas::Refresh() { DeselectHandles(); }

TSize TCanvas::TextExtent(const String& Text) {
  RequiredState(TCanvasState{csHandleValid, csFontValid});
  TSize S;
  GetTextExtentPoint32(FHandle, Text, &S);
  return S;
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  // A mirrored context moves the start by the text's width plus one: X = 10 and a width of 50 give
  // 61.
  if (CanvasOrientation() == coRightToLeft) X += TextWidth(Text) + 1;
  ExtTextOut(FHandle, X, Y, static_cast<UINT>(FTextFlags), nullptr, Text.data(), static_cast<UINT>(Text.size()),
             nullptr);
  // Leaves the pen at the end of the text: from X = 10 with a width of 50, unmirrored, it stands
  // at 60.
  MoveTo(X + TextWidth(Text), Y);
  Changed();
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  UINT Options = ETO_CLIPPED | static_cast<UINT>(FTextFlags);
  // ETO_OPAQUE fills the whole of R with the background colour; a clear brush leaves what lies
  // behind the text.
  if (FBrush->Style() != bsClear) Options |= ETO_OPAQUE;
  if ((FTextFlags & ETO_RTLREADING) && CanvasOrientation() == coRightToLeft) X += TextWidth(Text) + 1;
  ExtTextOut(FHandle, X, Y, Options, &R, Text.data(), static_cast<UINT>(Text.size()), nullptr);
  Changed();
}

void TCanvas::TextRect(TRect& R, String& Text, TTextFormat Format) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
  // Without DT_MODIFYSTRING the call is not asked to write shortened text back. With DT_CALCRECT
  // nothing is drawn and R returns the measured size.
  const UINT Flags = TextFormatFlags(Format) & ~DT_MODIFYSTRING;
  DrawTextEx(FHandle, Text, &R, Flags, nullptr);
  Changed();
}

TColor TCanvas::Pixels(Integer X, Integer Y) {
  RequiredState(TCanvasState{csHandleValid});
  // A point outside the clipping region yields CLR_INVALID, which is not a colour.
  return static_cast<TColor>(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
  Changing();
  RequiredState(TCanvasState{csHandleValid, csPenValid});
  SetPixel(FHandle, X, Y, ColorToRGB(Value));
  Changed();
}

// ---------------------------------------------------------------------------
// TControlCanvas

namespace {

// Callbacks that link the canvas to its control. Each may be empty and is tested before it is
// called.
struct TControlHooks {
  TControlCanvas::TGetControlDC Get;
  TControlCanvas::TReleaseControlDC Release;
  TControlCanvas::TControlRightToLeft RightToLeft;
};

TControlHooks& Hooks() {
  // Never freed, so a canvas destroyed during program exit can still reach the release hook.
  static auto* H = new TControlHooks;
  return *H;
}

}  // namespace

void TControlCanvas::SetControlHooks(TGetControlDC Get, TReleaseControlDC Release, TControlRightToLeft RightToLeft) {
  Hooks() = TControlHooks{std::move(Get), std::move(Release), std::move(RightToLeft)};
}

// The context must be given back here; the base destructor only detaches it.
TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  // Must come before FControl changes, because the release hook needs the control the context was
  // obtained for. SetWindow keeps the same order for ReleaseDC.
  FreeHandle();
  FControl = Value;
}

void TControlCanvas::SetWindow(HWND Value) {
  if (FWindow == Value) return;
  FreeHandle();
  FWindow = Value;
}

void TControlCanvas::CreateHandle() {
  // A control with a hook takes precedence over a window. With neither, the handle stays null and
  // RequiredState throws.
  if (FControl && Hooks().Get) FDeviceContext = Hooks().Get(FControl);
  else if (FWindow) FDeviceContext = GetDCEx(FWindow, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  SetHandle(FDeviceContext);
  UpdateTextFlags();
}

void TControlCanvas::FreeHandle() {
  if (!FDeviceContext) return;
  HDC DC = FDeviceContext;
  // Detaching first lets SetHandle restore the stock objects and save the pen position while the
  // context is still valid.
  SetHandle(nullptr);
  FDeviceContext = nullptr;
  if (FControl && Hooks().Release) Hooks().Release(FControl, DC);
  else ReleaseDC(FWindow, DC);
}

void TControlCanvas::UpdateTextFlags() {
  bool Rtl = false;
  if (FControl && Hooks().RightToLeft) Rtl = Hooks().RightToLeft(FControl);
  else if (FDeviceContext) {
    const DWORD L = GetLayout(FDeviceContext);
    Rtl = L != GDI_ERROR && (L & LAYOUT_RTL) != 0;
  }
  // Only the ETO_RTLREADING bit is changed; other text flags are kept.
  SetTextFlags(Rtl ? (TextFlags() | static_cast<Integer>(ETO_RTLREADING)) : (TextFlags() & ~static_cast<Integer>(ETO_RTLREADING)));
}

}  // namespace vx
