/*
 * Gathers the helpers that stand between the library's controls and the platform: wrappers for
 * window messages, GDI, text, numbers, Variants and streams, and access to protected members of
 * platform classes. Most are independent free functions; those that hand a canvas to GDI go
 * through CanvasHandleWith, which has the font or pen selected first. The screen canvas, the
 * cursor table hooks and the Variant type for object references are shared state, each created on
 * first use behind a function. A unit object at the end registers the Variant type at start-up and
 * frees the screen canvas at shut-down. Text is UTF-8, so a length may mean bytes, characters or
 * UTF-16 units, depending on the routine.
 */
#include "foundation/VexorVCL.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFieldListVx)
VX_IMPLEMENT_CLASS(TWinControlVx)
VX_IMPLEMENT_CLASS(TCustomControlVx)
VX_IMPLEMENT_CLASS(TObjectListVx)
VX_IMPLEMENT_CLASS(TMemoryStreamVx)
VX_IMPLEMENT_CLASS(TFilerAccess)
VX_IMPLEMENT_CLASS(TInterfacedObjectWrapper)

// ---------------------------------------------------------------------------
// TCustomControlVx

TCustomControlVx::TCustomControlVx(TComponent* AOwner) : TCustomControl(AOwner) {}

void TCustomControlVx::ChangeScale(Integer M, Integer D) { inherited::ChangeScale(M, D); }

// ---------------------------------------------------------------------------
// TMemoryStreamVx

void* TMemoryStreamVx::Realloc(Int64& NewCapacity) {
  // Rounds the request up to a multiple of Delta. The mask works only when Delta is a power of
  // two: with a Delta of 4096, a request of 5000 becomes (5000 + 4095) & ~4095 = 8192. NewCapacity
  // is a reference, so the caller sees the rounded value.
  const Int64 Delta = Int64(FHalfMemoryDelta) * 2;
  // Two requests pass unrounded: zero, which asks for no block at all, and one equal to the
  // current size, which trims the block to exactly its contents.
  if (NewCapacity > 0 && NewCapacity != FSize) {
    // The limit is tested by subtraction, because adding Delta - 1 to a value near INT64_MAX would
    // overflow, which is undefined for signed integers.
    if (NewCapacity > INT64_MAX - (Delta - 1)) throw EStreamError(SMemoryStreamError);
    NewCapacity = (NewCapacity + (Delta - 1)) & ~(Delta - 1);
  }
  // The inherited block handling keeps the old block when memory runs out.
  return TMemoryStream::Realloc(NewCapacity);
}

// ---------------------------------------------------------------------------
// TFilerAccess

namespace {
// Names the protected members of TComponent and TPersistent so that their
// member pointers can be taken from outside.
struct TComponentAccess : TComponent {
  using TComponent::SetAncestor;
  using TComponent::SetChildOrder;
  using TComponent::Updated;
  using TComponent::Updating;
  // TPersistent's slot, so that the pointer also serves objects that are no component.
  using TPersistent::DefineProperties;
};
}  // namespace

// DefineProperties works on any persistent object. The other methods go through this conversion,
// so they are meant for wrapped objects that are components.
TComponent* TFilerAccess::Component() const { return As<TComponent>(static_cast<TObject*>(FPersistent)); }

void TFilerAccess::DefineProperties(TFiler* AFiler) {
  // The using-declaration makes the protected name reachable, yet the pointer formed through it
  // has the type of the class that declares the member. It can therefore be applied to the object
  // directly, without casting it to TComponentAccess, and a call through it still reaches an
  // override when the member is virtual.
  void (TPersistent::*Fn)(TFiler*) = &TComponentAccess::DefineProperties;
  (FPersistent->*Fn)(AFiler);
}

TComponent* TFilerAccess::GetChildOwner() { return Component()->GetChildOwner(); }
TComponent* TFilerAccess::GetChildParent() { return Component()->GetChildParent(); }
void TFilerAccess::GetChildren(TGetChildProc Proc, TComponent* Root) { Component()->GetChildren(std::move(Proc), Root); }

void TFilerAccess::SetAncestor(bool Value) {
  void (TComponent::*Fn)(bool) = &TComponentAccess::SetAncestor;
  (Component()->*Fn)(Value);
}

void TFilerAccess::SetChildOrder(TComponent* Child, Integer Order) {
  void (TComponent::*Fn)(TComponent*, Integer) = &TComponentAccess::SetChildOrder;
  (Component()->*Fn)(Child, Order);
}

void TFilerAccess::Updated() {
  void (TComponent::*Fn)() = &TComponentAccess::Updated;
  (Component()->*Fn)();
}

void TFilerAccess::Updating() {
  void (TComponent::*Fn)() = &TComponentAccess::Updating;
  (Component()->*Fn)();
}

// ---------------------------------------------------------------------------
// Object references in Variants

namespace {

// The Variant holds a counted reference to the wrapper; copies add one.
class TObjectRefData : public TCustomVariantData {
 public:
  explicit TObjectRefData(IObjectRefInterface* Ref) : FRef(Ref) {}
  // Copies the counted pointer and not the object, so a copied Variant refers to the same wrapper
  // as its source and leads to the same object.
  std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TObjectRefData>(*this); }
  IObjectRefInterface* Ref() const { return FRef.get(); }

 private:
  TInterfacePtr<IObjectRefInterface> FRef;
};

// The Variant type of interface references. The platform's Variant keeps no
// varUnknown values, so the reference travels as a custom type of its own.
class TObjectRefVariantType : public TCustomVariantType {
 public:
  TObjectRefVariantType() = default;
};

TObjectRefVariantType& ObjectRefType() {
  // Allocated once and never deleted, so Variants that live in static objects can still find their
  // type while the program shuts down. The type code stays the same for the whole run.
  static TObjectRefVariantType* T = new TObjectRefVariantType;
  return *T;
}

}  // namespace

TVarType RefObjectVarType() { return ObjectRefType().VarType(); }

Variant RefObjectToVariant(TObject* AObject) {
  // Each call makes a new wrapper, so two Variants made from one object hold different wrappers.
  // Nothing here deletes the wrapper; its life depends on the references that TObjectRefData and
  // its copies hold.
  auto* Wrapper = new TInterfacedObjectWrapper(AObject);
  return Variant::FromCustom(RefObjectVarType(), std::make_unique<TObjectRefData>(Wrapper));
}

TObject* VariantToRefObject(const Variant& V) {
  // The type code is compared before the custom data is looked at. An empty, Null or numeric
  // Variant thus ends in EVariantTypeCastError and does not come back as a null pointer.
  const auto* Data = V.VType() == RefObjectVarType() ? dynamic_cast<const TObjectRefData*>(V.CustomData()) : nullptr;
  if (!Data || !Data->Ref()) throw EVariantTypeCastError(SInvalidVarCast);
  return Data->Ref()->GetObject();
}

String VarTypeName(const Variant& V) {
  // The mask drops the array and by-reference flags, so an array of integers, 0x2003, is named
  // after its elements: 0x2003 & 0x0FFF = 3, "varInteger".
  const TVarType T = V.VType() & varTypeMask;
  // This code comes from a function call and is no compile-time constant, so it cannot be a case
  // label and has to be tested ahead of the switch.
  if (T == RefObjectVarType()) return "varUnknown";
  switch (T) {
    case varEmpty: return "varEmpty";
    case varNull: return "varNull";
    case varSmallint: return "varSmallInt";
    case varInteger: return "varInteger";
    case varSingle: return "varSingle";
    case varDouble: return "varDouble";
    case varCurrency: return "varCurrency";
    case varDate: return "varDate";
    case varOleStr: return "varOleStr";
    case varDispatch: return "varDispatch";
    case varError: return "varError";
    case varBoolean: return "varBoolean";
    case varVariant: return "varVariant";
    case varUnknown: return "varUnknown";
    case varByte: return "varByte";
    case varWord: return "varWord";
    case varLongWord: return "varLongWord";
    case varInt64: return "varInt64";
    case varStrArg: return "varStrArg";
    case varString: return "varString";
    case varAny: return "varAny";
    case varTypeMask: return "varTypeMask";
    default: return "(Unknown type)";
  }
}

void DataVarCast(Variant& Dest, const Variant& Source, TVarType AVarType) {
  // Null is handled first, so a missing value stays missing whatever type is asked for. varVariant
  // means no particular type: the text "12" stays text with it, but becomes the number 12 with
  // varInteger. An empty Variant is not Null and takes the later branches.
  if (VarIsNull(Source))
    Dest = Null();
  else if (AVarType == varVariant)
    Dest = Source;
  else
    VarCast(Dest, Source, AVarType);
}

void DataVarCastAsObject(Variant& Dest, const Variant& Source) { DataVarCast(Dest, Source, varVariant); }

// ---------------------------------------------------------------------------
// Window messages, windows and focus

LRESULT SendStructMessage(HWND Handle, UINT Msg, WPARAM WParam, const void* LParam) {
  return SendMessage(Handle, Msg, WParam, reinterpret_cast<LPARAM>(LParam));
}

LRESULT SendTextMessage(HWND Handle, UINT Msg, WPARAM WParam, const String& LParam) {
  return SendMessage(Handle, Msg, WParam, StringToLParam(LParam));
}

Integer SendGetTextMessage(HWND Handle, UINT Msg, WPARAM WParam, String& Text, Integer /*BufferSize*/) {
  // 4096 characters as the window system counts them (UTF-16 units). Text
  // messages here carry UTF-8, up to three bytes per unit: a buffer of 4096
  // bytes would cut a line of non-Latin text at a third of that.
  constexpr Integer Characters = 4096;
  // Three bytes per unit is the upper bound: a character outside the basic plane takes four bytes
  // but two units, which is two bytes per unit. The product, 12288, also fits the 16-bit word
  // written below.
  constexpr Integer Capacity = Characters * 3;
  std::vector<char> Buffer(Capacity + 1, '\0');
  const Word Cap = Capacity;
  // Line-reading messages such as EM_GETLINE expect the capacity in the first word of the buffer,
  // so it must be there before the message is sent.
  std::memcpy(Buffer.data(), &Cap, sizeof(Cap));
  const auto Count = static_cast<Integer>(SendMessage(Handle, Msg, WParam, reinterpret_cast<LPARAM>(Buffer.data())));
  // The count is clamped because list and combo boxes answer errors with a negative number. Text
  // is then empty, while the negative answer itself is still returned to the caller.
  Text.assign(Buffer.data(), static_cast<std::size_t>(std::clamp<Integer>(Count, 0, Capacity)));
  // No more than the 4096 characters the protocol promises, whole ones.
  std::size_t Offset = 0;
  Integer Units = 0;
  while (Offset < Text.size()) {
    std::size_t Next = Offset;
    // A character from 0x10000 up takes two UTF-16 units. If 4095 units are used and such a
    // character follows, the sum would be 4097, so it is left out whole and not split.
    const Integer Width = Utf8NextCodePoint(Text, Next) >= 0x10000 ? 2 : 1;
    if (Units + Width > Characters) break;
    Units += Width;
    Offset = Next;
  }
  if (Offset < Text.size()) {
    Text.resize(Offset);
    return static_cast<Integer>(Offset);
  }
  return Count;
}

void KillMessage(HWND Wnd, UINT Msg) {
  MSG M;
  // PeekMessage hands out WM_QUIT whatever the filter says. Having removed it here, the routine
  // must post it again with its exit code, or the message loop would never end. One call removes
  // one message at most.
  if (PeekMessage(&M, Wnd, Msg, Msg, PM_REMOVE) && M.message == WM_QUIT)
    PostQuitMessageVx(static_cast<Integer>(M.wParam));
}

void PostQuitMessageVx(Integer ExitCode) { PostQuitMessage(ExitCode); }
LONG GetMessageTimeVx() { return GetMessageTime(); }
HWND WinServiceSetFocus(HWND Wnd) { return SetFocus(Wnd); }
bool WinServiceIsChild(HWND Parent, HWND Wnd) { return IsChild(Parent, Wnd) != 0; }
HWND GetDesktopWindowVx() { return GetDesktopWindow(); }

BOOL SystemParametersInfoVx(UINT Action, UINT Param, void* PParam, UINT WinIni) {
  return SystemParametersInfo(Action, Param, PParam, WinIni);
}

BOOL WindowsInvalidateRect(HWND Wnd, const TRect* Rect, bool Erase) { return InvalidateRect(Wnd, Rect, Erase); }
BOOL WindowsValidateRect(HWND Wnd, const TRect* Rect) { return ValidateRect(Wnd, Rect); }

bool WindowsScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const TRect* ScrollRect, const TRect* ClipRect,
                           HRGN UpdateRgn, UINT Flags) {
  // ScrollWindowEx answers the kind of region it uncovered, and 0 for an error. Nothing uncovered
  // is NULLREGION, which is 1, and so still counts as success.
  return ScrollWindowEx(Wnd, DX, DY, ScrollRect, ClipRect, UpdateRgn, nullptr, Flags) != 0;
}

BOOL WindowsScrollWindow(HWND Wnd, Integer DX, Integer DY, const TRect* ScrollRect, const TRect* ClipRect) {
  return ScrollWindow(Wnd, DX, DY, ScrollRect, ClipRect);
}

LRESULT MessageSendGetSel(HWND Wnd, DWORD& SelStart, DWORD& SelEnd) {
  // The positions are taken through the two pointers because the message's own result packs them
  // into 16-bit halves, which cannot express a position beyond 65535.
  return SendMessage(Wnd, EM_GETSEL, reinterpret_cast<WPARAM>(&SelStart), reinterpret_cast<LPARAM>(&SelEnd));
}

LRESULT EditControlSetSel(HWND Wnd, Integer SelStart, Integer SelEnd) {
  return SendMessage(Wnd, EM_SETSEL, static_cast<WPARAM>(SelStart), static_cast<LPARAM>(SelEnd));
}

LRESULT EditControlSetSel(TWinControl* Control, Integer SelStart, Integer SelEnd) {
  return EditControlSetSel(Control->Handle(), SelStart, SelEnd);
}

Integer EditorGetCaretPosVx(TWinControl* Control) { return EditorGetCaretPosVx(Control->Handle()); }

// The shadow is a style of the window class, not of the window, so it has to be set in the
// creation parameters before the class is registered. The else branch also clears a style that
// inherited code has put there.
void SetWindowDropShadowStyle(TWinControl* /*Control*/, TCreateParams& Params, bool Enable) {
  // Every Windows version the platform stands for is 5.1 or later.
  if (Enable)
    Params.WindowClass.style |= CS_DROPSHADOW;
  else
    Params.WindowClass.style &= ~CS_DROPSHADOW;
}

void SetWindowDropDownNoactivateStyle(TWinControl* /*Control*/, TCreateParams& Params, bool Enable) {
  if (Enable)
    Params.ExStyle |= WS_EX_NOACTIVATE;
  else
    Params.ExStyle &= ~WS_EX_NOACTIVATE;
}

namespace {
struct TWinControlAccess : TWinControl {
  using TWinControl::AdjustClientRect;
};
}  // namespace

TRect GetAdjustedClientRect(TWinControl* Control) {
  // Without a window the outer size stands in for the client area, so a border is not taken off
  // until the handle exists.
  TRect R = Control->HandleAllocated() ? Control->ClientRect() : TRect(0, 0, Control->Width(), Control->Height());
  void (TWinControl::*Fn)(TRect&) = &TWinControlAccess::AdjustClientRect;
  (Control->*Fn)(R);
  return R;
}

namespace {
bool IsRichEditWindow(HWND Wnd) {
  // The buffer starts zeroed, so a failed GetClassName leaves an empty name, which matches
  // nothing. The prefix test covers the numbered classes, such as RichEdit20W.
  char Name[64] = {};
  GetClassName(Wnd, Name, sizeof(Name));
  return StartsText("RichEdit", Name);
}
}  // namespace

Integer EditorGetCaretPosVx(HWND Wnd) {
  POINT P;
  GetCaretPos(&P);
  const LRESULT R = SendMessage(Wnd, EM_CHARFROMPOS, 0, PointToLParam(P));
  // A rich edit answers the whole index.
  if (IsRichEditWindow(Wnd)) return static_cast<Integer>(R);
  // An edit answers the index's low word with the line in the high word.
  // Keeping only the low word, as the old routine did, breaks every text
  // beyond 65535 characters; the line's own start gives the rest.
  const Integer Low = LOWORD(static_cast<UINT_PTR>(R));
  const auto LineStart = static_cast<Integer>(SendMessage(Wnd, EM_LINEINDEX, HIWORD(static_cast<UINT_PTR>(R)), 0));
  // EM_LINEINDEX answers -1 for a line that does not exist; the low word is then all there is to
  // go by.
  if (LineStart < 0) return Low;
  // The difference modulo 65536 restores the lost high part. With a line starting at 70000 and the
  // caret at 70010, Low is 4474; (4474 - 70000) & 0xFFFF = 10, and 70000 + 10 = 70010.
  Integer Index = LineStart + ((Low - LineStart) & 0xFFFF);
  // EM_LINELENGTH expects the index of a character in the line, not the line's number, hence
  // LineStart.
  const auto LineLength = static_cast<Integer>(SendMessage(Wnd, EM_LINELENGTH, static_cast<WPARAM>(LineStart), 0));
  if (LineLength >= 0x10000) {
    // A line this long holds several characters with the same low word:
    // take the one nearest the caret's own index, the end of the selection.
    DWORD SelStart = 0, SelEnd = 0;
    MessageSendGetSel(Wnd, SelStart, SelEnd);
    const Int64 Caret = SelEnd;
    // Candidates lie 65536 apart. In a line from 0 with 200000 characters and Low 100 they are
    // 100, 65636, 131172 and 196708; a selection ending at 131172 picks the third. Int64 keeps the
    // sums and differences from overflowing.
    for (Int64 I = Int64(Index) + 0x10000; I <= Int64(LineStart) + LineLength; I += 0x10000)
      if (std::llabs(I - Caret) < std::llabs(Int64(Index) - Caret)) Index = static_cast<Integer>(I);
  }
  return Index;
}

void VarToMessage(const TMessage& VarMessage, TMessage& Message) { Message = VarMessage; }

// Passes the string's own buffer without a copy, so the value is good only while Value lives
// unchanged. That suits SendMessage, which returns after the message was handled, but not a posted
// message.
LPARAM StringToLParam(const String& Value) { return reinterpret_cast<LPARAM>(Value.c_str()); }

TPoint SafeGetMouseCursorPos() {
  POINT P;
  if (!GetCursorPos(&P)) return TPoint(0, 0);
  return P;
}

// ---------------------------------------------------------------------------
// Drawing, text and fonts

namespace {
TTextFormat DrawTextVxFormat(const TDrawTextOptionsVx& Options) {
  // Measuring and drawing both use this set, so the height computed for centring belongs to the
  // same line breaks as the text drawn. tfNoPrefix makes an ampersand show as itself and not
  // underline the next letter.
  TTextFormat F{tfNoPrefix, tfExpandTabs};
  if (Options.WrapStyle == twsWordWrapVx) F.Include(tfWordBreak);
  if (Options.WrapStyle == twsSingleLineVx) F.Include(tfSingleLine);
  if (Options.EndEllipsis) F.Include(tfEndEllipsis);
  if (Options.Alignment == taRightJustify) F.Include(tfRight);
  if (Options.Alignment == taCenter) F.Include(tfCenter);
  if (Options.RightToLeft) F.Include(tfRtlReading);
  return F;
}
}  // namespace

UINT DrawTextVxFlags(const TDrawTextOptionsVx& Options) { return TextFormatFlags(DrawTextVxFormat(Options)); }

// For a rectangle from 10 to 40 and a text 12 high, centred gives (40 + 10 - 12) / 2 = 19 and
// bottom gives 28. A text taller than the rectangle starts above Rect.Top in both cases.
Integer DrawTextVxTop(const TRect& Rect, TTextLayout Layout, Integer TextHeight) {
  switch (Layout) {
    case tlCenter: return (Rect.Bottom + Rect.Top - TextHeight) / 2;
    case tlBottom: return Rect.Bottom - TextHeight;
    default: return Rect.Top;
  }
}

void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TDrawTextOptionsVx& Options) {
  const TTextFormat Format = DrawTextVxFormat(Options);
  // The brush keeps the clear style after the call, so a caller that wants to fill something next
  // has to set the style again.
  if (!Options.Opaque) Canvas->Brush()->SetStyle(bsClear);
  // The canvas selects its font and brush for TextRect, which draws and
  // measures with DrawTextEx.
  TRect DrawRect = Rect;
  String S = Text;
  // Top layout needs no height, so it skips the measuring pass. With tfCalcRect, TextRect draws
  // nothing and writes the needed size into CalcRect, a copy, so that Rect stays the reference for
  // the final position.
  if (Options.Layout != tlTop) {
    TRect CalcRect = Rect;
    Canvas->TextRect(CalcRect, S, Format + tfCalcRect);
    DrawRect.Top = DrawTextVxTop(Rect, Options.Layout, CalcRect.Bottom - CalcRect.Top);
  }
  Canvas->TextRect(DrawRect, S, Format);
}

void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TRect& /*Rect2*/,
                const TDrawTextOptionsVx& Options) {
  DrawTextVx(Canvas, Text, Rect, Options);
}

void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TRect& Rect2, TAlignment Alignment,
                TTextLayout Layout, TTextWrapStyleVx WrapStyle) {
  TDrawTextOptionsVx Options;
  Options.Alignment = Alignment;
  Options.Layout = Layout;
  Options.WrapStyle = WrapStyle;
  DrawTextVx(Canvas, Text, Rect, Rect2, Options);
}

void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, TAlignment Alignment, TTextLayout Layout,
                TTextWrapStyleVx WrapStyle) {
  DrawTextVx(Canvas, Text, Rect, EmptyRect(), Alignment, Layout, WrapStyle);
}

void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect) {
  TDrawTextOptionsVx Options;
  // Takes opacity from the brush: a caller that cleared it gets text over the existing background,
  // any other style has the background filled.
  Options.Opaque = Canvas->Brush()->Style() != bsClear;
  DrawTextVx(Canvas, Text, Rect, Options);
}

Integer DrawTextVx(HDC DC, const String& Text, Integer Len, TRect& Rect, UINT Format) {
  return DrawText(DC, Text.c_str(), Len, &Rect, Format);
}

Integer WindowsDrawTextEx(HDC DC, const String& Text, TRect& Rect, UINT Format, const DRAWTEXTPARAMS& Params) {
  // DrawTextEx writes the number of characters drawn into the structure, so it gets a copy and the
  // caller's const Params stays untouched.
  DRAWTEXTPARAMS Copy = Params;
  return DrawTextEx(DC, Text, &Rect, Format, &Copy);
}

Integer WindowsDrawTextEx(HDC DC, const String& Text, TRect& Rect, UINT Format) {
  return DrawTextEx(DC, Text, &Rect, Format, nullptr);
}

BOOL WindowsExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const TRect* Rect, const String& Text,
                       Integer Count) {
  // Count is in characters but ExtTextOut gets a length in bytes. The offset of the character
  // after the last one wanted is that length: for "Größe" and a Count of 4 it is 6, since ö and ß
  // take two bytes each.
  const std::size_t Bytes = Utf8ByteOffset(Text, Count + 1);
  return ExtTextOut(DC, X, Y, Options, Rect, Text.c_str(), static_cast<UINT>(Bytes), nullptr);
}

UINT WindowsGetOutlineTextMetrics(HDC DC, UINT Size, OUTLINETEXTMETRIC* Metrics) {
  return GetOutlineTextMetrics(DC, Size, Metrics);
}

namespace {
// Names TCanvas's protected RequiredState, so that the routines that call
// GDI on a canvas's handle get its font, pen and brush selected first.
struct TCanvasAccess : TCanvas {
  using TCanvas::RequiredState;
};

// A canvas may put off selecting a changed font or pen until it draws. Taking the handle without
// this step could measure or draw with the previous one. The handle state is added because the
// tools need a device context to be selected into.
HDC CanvasHandleWith(TCanvas* Canvas, TCanvasState State) {
  void (TCanvas::*Fn)(TCanvasState) = &TCanvasAccess::RequiredState;
  State.Include(csHandleValid);
  (Canvas->*Fn)(State);
  return Canvas->Handle();
}
}  // namespace

std::vector<Integer> GetTextExtentPointVx(TCanvas* Canvas, const String& Text, TSize& Size) {
  // One entry per character, although the length passed to GDI is in bytes. The extents add up
  // from the start of the text: characters 7, 5 and 6 wide give 7, 12 and 18. Empty text passes no
  // array.
  std::vector<Integer> Extents(static_cast<std::size_t>(Utf8Length(Text)));
  Integer Fit = 0;
  GetTextExtentExPoint(CanvasHandleWith(Canvas, TCanvasState{csFontValid}), Text.c_str(),
                       static_cast<Integer>(Text.size()), 10000, &Fit, Extents.empty() ? nullptr : Extents.data(),
                       &Size);
  return Extents;
}

BOOL GetTextMetricsVx(TCanvas* Canvas, TEXTMETRIC& Metrics) {
  // A canvas without a device context cannot be measured, so the screen canvas takes its place
  // with the same font. That canvas is shared, so its font stays changed; each user sets the font
  // it needs first.
  if (!Canvas->HandleAllocated()) {
    TCanvas* Screen = GetScreenCanvas();
    Screen->SetFont(Canvas->Font());
    return GetTextMetrics(CanvasHandleWith(Screen, TCanvasState{csFontValid}), &Metrics);
  }
  return GetTextMetrics(CanvasHandleWith(Canvas, TCanvasState{csFontValid}), &Metrics);
}

Integer GetFontTextHeight(TCanvas* Canvas, TFont* Font, bool WithExternalLeading) {
  TCanvas* C = (!Canvas || !Canvas->HandleAllocated()) ? GetScreenCanvas() : Canvas;
  // Leaves Font assigned to the canvas that was measured, which is the caller's own canvas when it
  // has a handle.
  C->SetFont(Font);
  TEXTMETRIC TM{};
  GetTextMetrics(CanvasHandleWith(C, TCanvasState{csFontValid}), &TM);
  return TM.tmHeight + (WithExternalLeading ? TM.tmExternalLeading : 0);
}

Integer GetFontSize(TFont* Font, TCanvas* /*Canvas*/) { return Font->Size(); }
Integer GetFontHeight(TFont* Font) { return -Font->Height(); }

void AssignFontKeepingResolution(TFont* Dest, TFont* Source) {
  // The screen's fonts keep their point size on the printer: its canvas
  // font stays at the printer's resolution, as the class library's
  // assignment does (the platform's copies the resolution along).
  const Integer PPI = Dest->PixelsPerInch();
  Dest->Assign(Source);
  // The order matters: Assign has overwritten the resolution, which was saved beforehand, and the
  // point size must be set after the resolution because the pixel height follows from both. Ten
  // points are about 13 pixels at 96 per inch and 83 at 600.
  if (Source && Source->PixelsPerInch() != PPI) {
    Dest->SetPixelsPerInch(PPI);
    Dest->SetSize(Source->Size());
  }
}

namespace {
std::unique_ptr<TCanvas>& ScreenCanvasSlot() {
  // The slot itself is never destroyed, so FreeScreenCanvas can still reach it from a destructor
  // that runs at program exit, whatever the order of static destruction.
  static auto* Slot = new std::unique_ptr<TCanvas>;
  return *Slot;
}
}  // namespace

TCanvas* GetScreenCanvas() {
  auto& Slot = ScreenCanvasSlot();
  if (!Slot) {
    Slot = std::make_unique<TCanvas>();
    Slot->SetHandle(GetDC(nullptr));
  }
  return Slot.get();
}

void FreeScreenCanvas() {
  auto& Slot = ScreenCanvasSlot();
  if (!Slot) return;
  // The handle is noted, then detached, and only then released, so the canvas never works on a
  // context that is gone. A context from GetDC has to go back through ReleaseDC. Pointers returned
  // by GetScreenCanvas before this call are dead afterwards.
  HDC DC = Slot->HandleAllocated() ? Slot->Handle() : nullptr;
  Slot->SetHandle(nullptr);
  if (DC) ReleaseDC(nullptr, DC);
  Slot.reset();
}

Integer GetWindowPPIScreen(HWND Wnd) {
  UINT Dpi = Wnd ? GetDpiForWindow(Wnd) : GetDpiForSystem();
  // GetDpiForWindow answers 0 for an invalid window; the system value then takes over, so the
  // result is not 0 on that account.
  if (!Dpi) Dpi = GetDpiForSystem();
  return static_cast<Integer>(Dpi);
}

Double GetCanvasScaleForStandardDpi(TCanvas* Canvas) {
  // A memory or printer context belongs to no window, and the system resolution is used for it.
  // 144 dots per inch give 1.5.
  return GetWindowPPIScreen(WindowFromDC(Canvas->Handle())) / 96.0;
}

DWORD SetLayoutVx(HDC DC, DWORD Layout) { return SetLayout(DC, Layout); }

BOOL WindowsLPtoDP(HDC DC, TRect& Rect) {
  // The corners are converted one by one and put back as they come, so a mapping that flips an
  // axis yields a Left greater than Right.
  TPoint P[2] = {TPoint(Rect.Left, Rect.Top), TPoint(Rect.Right, Rect.Bottom)};
  const BOOL R = LPtoDP(DC, P, 2);
  Rect = TRect(P[0].X, P[0].Y, P[1].X, P[1].Y);
  return R;
}

HRGN WindowsCreatePolygonRgn(const TPoint* Points, Integer Count, Integer FillMode) {
  std::vector<TPoint> Buffer(Points, Points + std::max<Integer>(Count, 0));
  return CreatePolygonRgn(Buffer.data(), Count, FillMode);
}

BOOL PolyPolyLineVx(TCanvas* Canvas, const TPointArrayVx& Points, const TDWORDArrayVx& Counts, Integer Number) {
  // Points holds the lines one after another and Counts the length of each: counts of 3 and 2 use
  // five points. Number says how many entries of Counts to draw.
  return PolyPolyline(CanvasHandleWith(Canvas, TCanvasState{csPenValid}), Points.data(), Counts.data(),
                      static_cast<DWORD>(Number));
}

TColor RGBToColorVx(Byte R, Byte G, Byte B) { return static_cast<TColor>(RGB(R, G, B)); }

HCURSOR LoadCursorVx(HINSTANCE Instance, const String& CursorName) {
  HCURSOR C = LoadCursor(Instance, CursorName.c_str());
  if (!C) throw EOutOfResources(SCannotLoadCursorVx);
  return C;
}

Integer FindFreeCursorSlotVx(const std::function<HCURSOR(Integer)>& GetCursor) {
  const HCURSOR Default = GetCursor(0);
  for (Integer I = 1; I <= 32767; ++I)
    if (GetCursor(I) == Default) return I;
  return -1;
}

Integer RegisterCursorInTableVx(const String& CursorName, const std::function<HCURSOR(Integer)>& GetCursor,
                                const std::function<void(Integer, HCURSOR)>& SetCursor) {
  // The slot is looked for before the cursor is loaded, so a full table leaves no loaded handle
  // behind. If loading raises, the table has not been touched.
  const Integer Slot = FindFreeCursorSlotVx(GetCursor);
  if (Slot < 0) throw Exception(String("LoadRegisterCursorVx could not register cursor - \"") + CursorName + "\"");
  SetCursor(Slot, LoadCursorVx(HInstance(), CursorName));
  return Slot;
}

namespace {
struct TCursorTableHooks {
  std::function<HCURSOR(Integer)> Get;
  std::function<void(Integer, HCURSOR)> Set;
};
TCursorTableHooks& CursorTableHooks() {
  static auto* H = new TCursorTableHooks;
  return *H;
}
}  // namespace

void SetCursorTableHooksVx(std::function<HCURSOR(Integer)> GetCursor, std::function<void(Integer, HCURSOR)> SetCursor) {
  CursorTableHooks() = TCursorTableHooks{std::move(GetCursor), std::move(SetCursor)};
}

Integer LoadRegisterCursorVx(const String& CursorName) {
  const auto& H = CursorTableHooks();
  // The hooks count only as a pair; with either one empty, the screen's own cursor table is used.
  // Setting two empty functions thus returns to the default.
  if (H.Get && H.Set) return RegisterCursorInTableVx(CursorName, H.Get, H.Set);
  TScreen* S = Screen();
  return RegisterCursorInTableVx(
      CursorName, [S](Integer I) { return S->Cursors(I); }, [S](Integer I, HCURSOR C) { S->SetCursors(I, C); });
}

void BitmapLoadFromResourceName(TBitmap* Bitmap, HINSTANCE Instance, const String& Name) {
  Bitmap->LoadFromResourceName(Instance, Name);
}

HBITMAP LoadBitmapVx(HINSTANCE Instance, Integer ResId) {
  return LoadBitmap(Instance, MAKEINTRESOURCE(static_cast<WORD>(ResId)));
}

// ---------------------------------------------------------------------------
// Rectangles and right-to-left layout

TRect ChangeRect(const TRect& R, Integer DLeft, Integer DTop, Integer DRight, Integer DBottom) {
  // Each number is added to its own edge, so shrinking by 2 on all sides takes 2, 2, -2, -2: a
  // rectangle 0, 0, 100, 50 becomes 2, 2, 98, 48.
  return TRect(R.Left + DLeft, R.Top + DTop, R.Right + DRight, R.Bottom + DBottom);
}

void MoveRect(TRect& R, Integer X, Integer Y) {
  const Integer W = R.Right - R.Left, H = R.Bottom - R.Top;
  R = TRect(X, Y, X + W, Y + H);
}

void MoveRect(TRect& R, const TPoint& P) { MoveRect(R, P.X, P.Y); }

TPoint RightToLeftReflectPoint(const TRect& Container, const TPoint& P) {
  return TPoint(Container.Left + Container.Right - P.X, P.Y);
}

TRect RightToLeftReflectRect(const TRect& Container, const TRect& R) {
  // The left edge becomes the right one in the mirror. In a container from 0 to 200, a rectangle
  // from 20 to 50 gets the right edge 180 and the left edge 180 - 30 = 150; reflecting it again
  // restores it.
  const Integer NewRight = RightToLeftReflectPoint(Container, TPoint(R.Left, R.Top)).X;
  return TRect(NewRight - (R.Right - R.Left), R.Top, NewRight, R.Bottom);
}

Integer SmallPointToInteger(const TSmallPoint& P) {
  // The x value goes into the low word and y into the high word, negative ones in two's
  // complement: -1 and 2 give 0x0002FFFF, which LongintToSmallPoint turns back into -1 and 2.
  return static_cast<Integer>(MAKELONG(static_cast<WORD>(P.x), static_cast<WORD>(P.y)));
}

TSmallPoint LongintToSmallPoint(Integer Value) { return MAKEPOINTS(static_cast<LPARAM>(Value)); }

// ---------------------------------------------------------------------------
// Locale, strings and numbers

namespace {
// The process-wide settings with "." as decimal separator, copied per call:
// switching the shared settings, as the old routines did, let every other
// thread see a "." in the middle of its own formatting.
TFormatSettings SysFormatSettings() {
  TFormatSettings F = FormatSettings();
  F.DecimalSeparator = U'.';
  // In locales that group thousands with ".", both separators would now be the same and "1.234"
  // could be read either way, so grouping changes to a comma.
  if (F.ThousandSeparator == U'.') F.ThousandSeparator = U',';
  return F;
}
}  // namespace

Extended SysStrToFloat(const String& S) { return StrToFloat(S, SysFormatSettings()); }
String SysFloatToStr(Extended Value) { return FloatToStr(Value, SysFormatSettings()); }

String NlsUpperCase(const String& S) { return AnsiUpperCase(S); }
String NlsLowerCase(const String& S) { return AnsiLowerCase(S); }
Integer NlsCompareStr(const String& S1, const String& S2) { return AnsiCompareStr(S1, S2); }
Integer NlsCompareText(const String& S1, const String& S2) { return AnsiCompareText(S1, S2); }

Integer WideStringCompare(const String& S1, const String& S2, Integer Length, bool IgnoreCase) {
  // A Length of 0 means the whole strings, which CompareString expects as -1. Any other length is
  // cut to each string's own, so nothing beyond the end is compared.
  const Integer Count = Length == 0 ? -1 : Length;
  const Integer N1 = Count < 0 ? -1 : std::min(Count, Utf8Length(S1));
  const Integer N2 = Count < 0 ? -1 : std::min(Count, Utf8Length(S2));
  // CompareString answers 1, 2 or 3 for less, equal and greater; subtracting 2 gives the usual -1,
  // 0 and 1. Its failure value 0 comes out as -2.
  return CompareString(LOCALE_USER_DEFAULT, IgnoreCase ? NORM_IGNORECASE : 0, S1.c_str(), N1, S2.c_str(), N2) - 2;
}

Integer AnsiStringCompare(const String& S1, const String& S2, Integer Length, bool IgnoreCase) {
  return WideStringCompare(S1, S2, Length, IgnoreCase);
}

Integer FirstDayOfWeekVx() {
  char Buffer[4] = {};
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, Buffer, sizeof(Buffer));
  return Buffer[0] - '0';
}

bool CharInSetVx(Char C, const TSysCharSet& CharSet) {
  // The range is tested before the cast, since a character such as 0x141 would otherwise shrink to
  // 0x41 and match the letter A.
  return C < 256 && CharSet.Contains(static_cast<unsigned char>(C));
}

// Text is UTF-8 and every supported code page single-byte: there are no
// lead bytes.
bool IsLeadCharVx(Char /*C*/) { return false; }

// Counts UTF-16 units, not bytes: "é" is 1 although it takes two bytes, and a character outside
// the basic plane is 2.
Integer StrLength(const String& S) { return static_cast<Integer>(Utf8ToUtf16(S).size()); }

char16_t* WStrCopy(char16_t* Dest, const char16_t* Source) {
  char16_t* D = Dest;
  while ((*D++ = *Source++) != 0) {
  }
  return Dest;
}

Integer FillDWord(void* Buffer, Integer Count, DWORD Value) {
  auto* P = static_cast<Byte*>(Buffer);
  // Count is in 32-bit values, so 3 fills 12 bytes. Copying bytewise with memcpy means the buffer
  // needs no particular alignment.
  for (Integer I = 0; I < Count; ++I) std::memcpy(P + std::size_t(I) * sizeof(DWORD), &Value, sizeof(DWORD));
  return Count;
}

void HexToBinVx(const char* Text, TBytes& Bytes, Integer Count) {
  const Integer N = std::max<Integer>(Count, 0) / 2;
  Bytes.assign(static_cast<std::size_t>(N), 0);
  for (Integer I = 0; I < N; ++I) {
    // The first digit is checked before the second is read, so a terminator in first place ends
    // the loop without a read beyond it. Bytes after the stop keep their 0: "1AZZ" gives 1A 00. An
    // odd last digit is ignored.
    const Integer Hi = HexDigitValue(Text[2 * I]);
    if (Hi < 0) break;
    const Integer Lo = HexDigitValue(Text[2 * I + 1]);
    if (Lo < 0) break;
    Bytes[static_cast<std::size_t>(I)] = static_cast<Byte>(Hi * 16 + Lo);
  }
}

void HexToBinVx(const String& Text, TBytes& Bytes, Integer Count) {
  // Never read past the text: a Count beyond it stops at the terminator,
  // which is no hexadecimal digit.
  HexToBinVx(Text.c_str(), Bytes, std::min<Integer>(Count, static_cast<Integer>(Text.size()) + 1));
  // Restores the size the caller asked for after Count was cut. "AB" with a Count of 8 decodes one
  // byte and is then padded to AB 00 00 00.
  Bytes.resize(static_cast<std::size_t>(std::max<Integer>(Count, 0) / 2), 0);
}

void BinToHexVx(const TBytes& Bytes, String& Text, Integer Count) {
  static const char Digits[] = "0123456789ABCDEF";
  // Count is in bytes here, not in digits as in HexToBinVx, and is cut to the bytes available. 1A
  // F0 becomes "1AF0".
  const Integer N = std::clamp<Integer>(Count, 0, static_cast<Integer>(Bytes.size()));
  Text.clear();
  Text.reserve(std::size_t(N) * 2);
  for (Integer I = 0; I < N; ++I) {
    Text += Digits[Bytes[std::size_t(I)] >> 4];
    Text += Digits[Bytes[std::size_t(I)] & 15];
  }
}

void StreamWriteBytes(TStream* Stream, const TBytes& Bytes) {
  if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

void StreamReadBytes(TStream* Stream, TBytes& Bytes, Integer Count) {
  Bytes.assign(static_cast<std::size_t>(std::max<Integer>(Count, 0)), 0);
  // Read may deliver fewer bytes than asked for and its result is not looked at. The array still
  // has Count entries, the missing ones 0.
  if (Count > 0) Stream->Read(Bytes.data(), Count);
}

void OutputDebugStringVx(const String& /*S*/) {}

// The counter wraps after about 49.7 days. Unsigned subtraction still gives the right interval:
// from 0xFFFFFFF0 to 0x10 is 32 milliseconds.
Cardinal GetTickCountVx() { return static_cast<Cardinal>(GetTickCount()); }

// ---------------------------------------------------------------------------
// Variants, object references and data sets

void VarSetNull(Variant& V) { V = Null(); }

String VarToAnsiStr(const Variant& V) { return VarIsNull(V) ? String() : V.AsString(); }

void VarArrayRedimVx(Variant& A, Integer HighBound) { VarArrayRedim(A, HighBound); }

String IntPtrToString(NativeInt Value) {
  // Treats the number as the address of a zero-terminated string, the form StringToLParam
  // produces, and copies the text. The address must still be valid; 0 gives an empty string.
  return Value ? String(reinterpret_cast<const char*>(Value)) : String();
}

Integer DataSetCompareBookmarks(TDataSet* DataSet, const TBytes& Bookmark1, const TBytes& Bookmark2) {
  return DataSet->CompareBookmarks(Bookmark1, Bookmark2);
}

bool DataSetBookmarkValid(TDataSet* DataSet, const TBytes& Bookmark) {
  return !Bookmark.empty() && DataSet->BookmarkValid(Bookmark);
}

TDataSet* GetMasterDataSet(TDataSet* DataSet, PPropInfo PropInfo) {
  try {
    // The kind is checked before the value is read, because reading a number or string property as
    // an object would be meaningless. A property that holds no data source falls through to
    // nullptr, as does any exception while reading.
    if (!DataSet || !PropInfo || !PropInfo->PropType || PropInfo->PropType->Kind != tkClass) return nullptr;
    // The property of another class cannot be read from this object.
    if (PropInfo->ClassType && !DataSet->InheritsFrom(PropInfo->ClassType)) return nullptr;
    if (auto* DS = dynamic_cast<TDataSource*>(GetObjectProp(DataSet, PropInfo))) return DS->DataSet();
  } catch (const Exception&) {
    // A property that cannot be read names no master.
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Type information

TPropListArray GetPropListAsArray(PTypeInfo ATypeInfo, TTypeKinds TypeKinds) {
  return GetPropList(ATypeInfo, TypeKinds, true);
}

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

namespace {
struct TVexorVCLUnit {
  TVexorVCLUnit() {
    // Called for its effect: it creates and registers the Variant type during static
    // initialisation, before main and so before ordinary code asks for it.
    RefObjectVarType();
    NewStyleControls = true;
  }
  ~TVexorVCLUnit() { FreeScreenCanvas(); }
};
TVexorVCLUnit VexorVCLUnit;
}  // namespace

}  // namespace vx
