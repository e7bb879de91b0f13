#pragma once
// The thin layer through which the library reaches the window system, GDI,
// the locale and a few run-time services, plus the small base classes and
// lists the rest of the library derives from. Controls call these routines
// rather than the services themselves, so only this layer has to match the
// platform underneath. Most routines are one-line forwards; the ones with
// behaviour of their own are DrawTextVx, LoadRegisterCursorVx, the
// right-to-left reflections, the locale-independent number conversions and
// KillMessage.
//
// Everything here is for the UI thread, except SysStrToFloat and
// SysFloatToStr, which change no shared state.

#include <functional>
#include <vector>

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TComponent;
class TDataSet;
class TField;
class TFiler;
class TPersistent;
struct TEXTMETRIC;
struct OUTLINETEXTMETRIC;
struct DRAWTEXTPARAMS;

// ---------------------------------------------------------------------------
// Types

enum TTextWrapStyleVx { twsNoWrapVx, twsWordWrapVx, twsSingleLineVx };

// How DrawTextVx lays text out in its rectangle.
struct TDrawTextOptionsVx {
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  TTextWrapStyleVx WrapStyle = twsNoWrapVx;
  bool Opaque = false;
  bool RightToLeft = false;
  bool EndEllipsis = false;
};

using TPointArrayVx = std::vector<TPoint>;
using TDWORDArrayVx = std::vector<DWORD>;
using TVariantDynArray = std::vector<Variant>;
using TRectDynArray = std::vector<TRect>;
using TPropListArray = TPropList;

// A plain list of data-set fields; it owns none of them.
class TFieldListVx : public TList {
  VX_CLASS(TFieldListVx, TList)
 public:
  TFieldListVx() = default;
  TField* Items(Integer Index) const { return static_cast<TField*>(Get(Index)); }
  Integer Add(TField* Field) { return TList::Add(Field); }
};

// ---------------------------------------------------------------------------
// Base classes and lists

// The base of the library's windowed controls.
class TWinControlVx : public TWinControl {
  VX_CLASS(TWinControlVx, TWinControl)
 public:
  explicit TWinControlVx(TComponent* AOwner) : TWinControl(AOwner) {}
  // Destroys the window and makes it again with the current creation parameters.
  void RecreateWndHandle() { RecreateWnd(); }
};

// The base of every custom-drawn control of the library (grids, calendars,
// image controls, the calculator); it starts at scale factor 1.0.
class TCustomControlVx : public TCustomControl {
  VX_CLASS(TCustomControlVx, TCustomControl)
 public:
  explicit TCustomControlVx(TComponent* AOwner);
  void RecreateWndHandle() { RecreateWnd(); }

 protected:
  // Derived controls override this to scale their own sizes.
  void ChangeScale(Integer M, Integer D) override;
};

// The list type of the library's internal collections. Made without an
// argument it does not own its items: Delete and Clear leave them alive and
// whoever filled the list frees them.
class TObjectListVx : public TObjectList {
  VX_CLASS(TObjectListVx, TObjectList)
 public:
  TObjectListVx() : TObjectList(false) {}
  explicit TObjectListVx(bool AOwnsObjects) : TObjectList(AOwnsObjects) {}
};

// A memory stream whose capacity grows in steps of 8 KiB (twice the half step).
class TMemoryStreamVx : public TMemoryStream {
  VX_CLASS(TMemoryStreamVx, TMemoryStream)
 public:
  TMemoryStreamVx() = default;

 protected:
  void* Realloc(Int64& NewCapacity) override;

 private:
  Integer FHalfMemoryDelta = 4096;
};

// Reaches the protected streaming methods of a persistent object for the
// property filer. The object is not owned; all methods but DefineProperties
// need a component and raise EInvalidCast for anything else.
class TFilerAccess : public TInterfacedObject {
  VX_CLASS(TFilerAccess, TInterfacedObject)
 public:
  explicit TFilerAccess(TPersistent* APersistent) : FPersistent(APersistent) {}

  void DefineProperties(TFiler* AFiler);
  TComponent* GetChildOwner();
  TComponent* GetChildParent();
  void GetChildren(TGetChildProc Proc, TComponent* Root);
  void SetAncestor(bool Value);
  void SetChildOrder(TComponent* Child, Integer Order);
  void Updated();
  void Updating();

 private:
  TComponent* Component() const;
  TPersistent* FPersistent;
};

// The interface of the wrapper that carries an object inside a Variant.
class IObjectRefInterface : public virtual IInterface {
  VX_INTERFACE(IObjectRefInterface, "{5E3A0F41-7B2C-4D8E-9A61-2C0B3D9E7F15}")
 public:
  virtual TObject* GetObject() = 0;

 protected:
  ~IObjectRefInterface() = default;
};

// Carries an object (not owned) for as long as references to the wrapper
// live; the object's own lifetime is not affected.
class TInterfacedObjectWrapper : public TInterfacedObject, public IObjectRefInterface {
  VX_CLASS(TInterfacedObjectWrapper, TInterfacedObject)
 public:
  explicit TInterfacedObjectWrapper(TObject* ARefObject) : FRefObject(ARefObject) {}
  TObject* GetObject() override { return FRefObject; }

 private:
  TObject* FRefObject;
};

// An object reference inside a Variant that survives Variant copies: the
// copies share one reference-counted wrapper. The Variant is of the
// interface-reference custom type (see VarTypeName).
Variant RefObjectToVariant(TObject* AObject);
// The object of a Variant made by RefObjectToVariant; any other Variant
// raises EVariantTypeCastError.
TObject* VariantToRefObject(const Variant& V);
// The Variant type code RefObjectToVariant gives.
TVarType RefObjectVarType();

// The name of the base type of V: "varInteger" and so on, "(Unknown type)"
// for codes without one. An object reference counts as "varUnknown".
String VarTypeName(const Variant& V);
// Dest becomes Null for Null, a copy for varVariant, else Source cast.
void DataVarCast(Variant& Dest, const Variant& Source, TVarType AVarType);
void DataVarCastAsObject(Variant& Dest, const Variant& Source);

// ---------------------------------------------------------------------------
// Window messages, windows and focus

LRESULT SendStructMessage(HWND Handle, UINT Msg, WPARAM WParam, const void* LParam);
LRESULT SendTextMessage(HWND Handle, UINT Msg, WPARAM WParam, const String& LParam);
// Sends Msg with a buffer of 4096 characters whose first word holds its
// capacity in bytes (the EM_GETLINE protocol, UTF-8 here: three bytes per
// character); Text gets as much as the answer says, at most 4096 characters,
// and the result is its byte count. BufferSize is accepted and not used.
Integer SendGetTextMessage(HWND Handle, UINT Msg, WPARAM WParam, String& Text, Integer BufferSize);
// Removes one pending message Msg of Wnd. A removed WM_QUIT is posted again
// with its exit code, so that the quit request is not lost.
void KillMessage(HWND Wnd, UINT Msg);
void PostQuitMessageVx(Integer ExitCode);
LONG GetMessageTimeVx();
HWND WinServiceSetFocus(HWND Wnd);
bool WinServiceIsChild(HWND Parent, HWND Wnd);
HWND GetDesktopWindowVx();
BOOL SystemParametersInfoVx(UINT Action, UINT Param, void* PParam, UINT WinIni);
BOOL WindowsInvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);
BOOL WindowsValidateRect(HWND Wnd, const TRect* Rect);
bool WindowsScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const TRect* ScrollRect, const TRect* ClipRect,
                           HRGN UpdateRgn, UINT Flags);
BOOL WindowsScrollWindow(HWND Wnd, Integer DX, Integer DY, const TRect* ScrollRect, const TRect* ClipRect);
LRESULT MessageSendGetSel(HWND Wnd, DWORD& SelStart, DWORD& SelEnd);
LRESULT EditControlSetSel(HWND Wnd, Integer SelStart, Integer SelEnd);
LRESULT EditControlSetSel(TWinControl* Control, Integer SelStart, Integer SelEnd);
// The character index at the caret of the edit window, whole: an edit's
// EM_CHARFROMPOS answers only its low word (and the line), so the rest comes
// from the line's start (EM_LINEINDEX) and, on lines of 65536 characters or
// more, from the caret's own index (EM_GETSEL). A rich edit answers the whole
// index itself.
Integer EditorGetCaretPosVx(HWND Wnd);
Integer EditorGetCaretPosVx(TWinControl* Control);
// Adds CS_DROPSHADOW to the window-class style when Enable, else removes it.
void SetWindowDropShadowStyle(TWinControl* Control, TCreateParams& Params, bool Enable);
// Adds WS_EX_NOACTIVATE to the extended style when Enable, else removes it.
void SetWindowDropDownNoactivateStyle(TWinControl* Control, TCreateParams& Params, bool Enable);
// The client rectangle (or the bounds' size before the window exists) as
// the control's AdjustClientRect leaves it.
TRect GetAdjustedClientRect(TWinControl* Control);
void VarToMessage(const TMessage& VarMessage, TMessage& Message);
inline TMessage MessageToTMessage(const TMessage& Message) { return Message; }
inline TWMMouse MessageToTWMMouse(const TMessage& Message) { return TWMMouse::From(Message); }
inline TWMKey MessageToTWMKey(const TMessage& Message) { return TWMKey::From(Message); }
inline TMessage UnwrapMessageVx(const TMessage& Message) { return Message; }
LPARAM StringToLParam(const String& Value);
// The pointer's screen position; (0, 0) when it cannot be read.
TPoint SafeGetMouseCursorPos();

// ---------------------------------------------------------------------------
// Drawing, text and fonts

// The DrawText flags of the options (without DT_CALCRECT): wrap style,
// ellipsis, DT_NOPREFIX | DT_EXPANDTABS with the alignment, RTL reading.
UINT DrawTextVxFlags(const TDrawTextOptionsVx& Options);
// Where the text of height TextHeight starts in Rect for the layout.
Integer DrawTextVxTop(const TRect& Rect, TTextLayout Layout, Integer TextHeight);

// Draws Text in Rect of Canvas, clipped to it. A transparent (not Opaque)
// call leaves the canvas's brush style bsClear.
void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TDrawTextOptionsVx& Options);
// The second rectangle is accepted and not used.
void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TRect& Rect2,
                const TDrawTextOptionsVx& Options);
void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, const TRect& Rect2, TAlignment Alignment,
                TTextLayout Layout, TTextWrapStyleVx WrapStyle);
void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect, TAlignment Alignment, TTextLayout Layout,
                TTextWrapStyleVx WrapStyle);
// Left, top, no wrap; opaque unless the canvas's brush is clear.
void DrawTextVx(TCanvas* Canvas, const String& Text, const TRect& Rect);
Integer DrawTextVx(HDC DC, const String& Text, Integer Len, TRect& Rect, UINT Format);

// The parameters record's output fields are not handed back.
Integer WindowsDrawTextEx(HDC DC, const String& Text, TRect& Rect, UINT Format, const DRAWTEXTPARAMS& Params);
Integer WindowsDrawTextEx(HDC DC, const String& Text, TRect& Rect, UINT Format);
// The first Count characters (code points) of Text.
BOOL WindowsExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const TRect* Rect, const String& Text,
                       Integer Count);
UINT WindowsGetOutlineTextMetrics(HDC DC, UINT Size, OUTLINETEXTMETRIC* Metrics);
// The extent after each character; Size gets the whole text's size.
std::vector<Integer> GetTextExtentPointVx(TCanvas* Canvas, const String& Text, TSize& Size);
// Of a canvas without a handle yet: the metrics on the screen canvas with
// the canvas's font.
BOOL GetTextMetricsVx(TCanvas* Canvas, TEXTMETRIC& Metrics);
Integer GetFontTextHeight(TCanvas* Canvas, TFont* Font, bool WithExternalLeading);
Integer GetFontSize(TFont* Font, TCanvas* Canvas);
Integer GetFontHeight(TFont* Font);
// Dest takes Source's font at Dest's own resolution: the same face, style
// and point size (a printer canvas keeps its pixels per inch).
void AssignFontKeepingResolution(TFont* Dest, TFont* Source);
// One canvas over the screen's device context, made on first use.
TCanvas* GetScreenCanvas();
void FreeScreenCanvas();
Integer GetWindowPPIScreen(HWND Wnd = nullptr);
Double GetCanvasScaleForStandardDpi(TCanvas* Canvas);
DWORD SetLayoutVx(HDC DC, DWORD Layout);
BOOL WindowsLPtoDP(HDC DC, TRect& Rect);
HRGN WindowsCreatePolygonRgn(const TPoint* Points, Integer Count, Integer FillMode);
BOOL PolyPolyLineVx(TCanvas* Canvas, const TPointArrayVx& Points, const TDWORDArrayVx& Counts, Integer Number);
TColor RGBToColorVx(Byte R, Byte G, Byte B);
inline Char MiddleDotChar() { return U'\u00B7'; }

inline constexpr const char* SCannotLoadCursorVx = "Cannot load cursor resource";

// Raises EOutOfResources "Cannot load cursor resource" when nothing loads.
HCURSOR LoadCursorVx(HINSTANCE Instance, const String& CursorName);
// The first slot from 1 to 32767 whose cursor is the default one (slot 0),
// by the two accessors of a cursor table; -1 when every slot is taken.
Integer FindFreeCursorSlotVx(const std::function<HCURSOR(Integer)>& GetCursor);
// Loads the library's cursor Name into the first free slot of the cursor
// table given by the accessors and returns the slot. Raises Exception
// "LoadRegisterCursorVx could not register cursor - "<Name>"" when the table
// is full.
Integer RegisterCursorInTableVx(const String& CursorName, const std::function<HCURSOR(Integer)>& GetCursor,
                                const std::function<void(Integer, HCURSOR)>& SetCursor);
// The same on the screen's cursor table (Screen()->Cursors), or on the table
// the hooks give when they are set.
Integer LoadRegisterCursorVx(const String& CursorName);
// Hands another cursor table to LoadRegisterCursorVx; null functions go back
// to the screen's.
void SetCursorTableHooksVx(std::function<HCURSOR(Integer)> GetCursor, std::function<void(Integer, HCURSOR)> SetCursor);
void BitmapLoadFromResourceName(TBitmap* Bitmap, HINSTANCE Instance, const String& Name);
HBITMAP LoadBitmapVx(HINSTANCE Instance, Integer ResId);

// ---------------------------------------------------------------------------
// Rectangles and right-to-left layout

inline TRect EmptyRect() { return TRect(0, 0, 0, 0); }
inline bool IsRectEmptyVx(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
TRect ChangeRect(const TRect& R, Integer DLeft, Integer DTop, Integer DRight, Integer DBottom);
void MoveRect(TRect& R, Integer X, Integer Y);
void MoveRect(TRect& R, const TPoint& P);
TPoint RightToLeftReflectPoint(const TRect& Container, const TPoint& P);
TRect RightToLeftReflectRect(const TRect& Container, const TRect& R);
inline TPoint SmallPointToPointVx(const TSmallPoint& P) { return TPoint(P.x, P.y); }
Integer SmallPointToInteger(const TSmallPoint& P);
TSmallPoint LongintToSmallPoint(Integer Value);

// ---------------------------------------------------------------------------
// Locale, strings and numbers

// "." as decimal separator whatever the locale; the process-wide format
// settings are not touched. Not-a-number raises EConvertError.
Extended SysStrToFloat(const String& S);
String SysFloatToStr(Extended Value);
String NlsUpperCase(const String& S);
String NlsLowerCase(const String& S);
Integer NlsCompareStr(const String& S1, const String& S2);
Integer NlsCompareText(const String& S1, const String& S2);
// CompareString of the user's locale over Length characters (0: all):
// -1, 0 or 1; -2 when the call fails.
Integer WideStringCompare(const String& S1, const String& S2, Integer Length, bool IgnoreCase);
Integer AnsiStringCompare(const String& S1, const String& S2, Integer Length, bool IgnoreCase);
// 0 = Monday .. 6 = Sunday, from the user's locale.
Integer FirstDayOfWeekVx();
bool CharInSetVx(Char C, const TSysCharSet& CharSet);
bool IsLeadCharVx(Char C);
// Length in UTF-16 code units.
Integer StrLength(const String& S);
inline Integer StringNextCharPos(const String&, Integer Pos) { return Pos + 1; }
char16_t* WStrCopy(char16_t* Dest, const char16_t* Source);
Integer FillDWord(void* Buffer, Integer Count, DWORD Value);
inline Integer ExplicitLongwordToLongInt(Cardinal V) { return static_cast<Integer>(V); }
void HexToBinVx(const char* Text, TBytes& Bytes, Integer Count);
void HexToBinVx(const String& Text, TBytes& Bytes, Integer Count);
void BinToHexVx(const TBytes& Bytes, String& Text, Integer Count);
void StreamWriteBytes(TStream* Stream, const TBytes& Bytes);
// Count bytes; those the stream does not deliver are zero.
void StreamReadBytes(TStream* Stream, TBytes& Bytes, Integer Count);
// The library writes no diagnostic output: this does nothing.
void OutputDebugStringVx(const String& S);
Cardinal GetTickCountVx();
inline void DoNothing() {}

// ---------------------------------------------------------------------------
// Variants, object references and data sets

inline bool VarIsNullVx(const Variant& V) { return V.VType() == varNull; }
void VarSetNull(Variant& V);
String VarToAnsiStr(const Variant& V);
void VarArrayRedimVx(Variant& A, Integer HighBound);
inline NativeInt ObjectToIntPtr(const TObject* Obj) { return reinterpret_cast<NativeInt>(Obj); }
inline TObject* IntPtrToObject(NativeInt Value) { return reinterpret_cast<TObject*>(Value); }
inline bool IsObjectAndIntegerRefSame(const TObject* Obj, NativeInt Value) { return ObjectToIntPtr(Obj) == Value; }
// The null-terminated UTF-8 text at the address Value holds ("" for 0).
String IntPtrToString(NativeInt Value);
inline void FreeObjectVx(TObject* Obj) { delete Obj; }
Integer DataSetCompareBookmarks(TDataSet* DataSet, const TBytes& Bookmark1, const TBytes& Bookmark2);
bool DataSetBookmarkValid(TDataSet* DataSet, const TBytes& Bookmark);
// The data set of the data source held by the class property; nil for
// anything else and when reading the property fails.
TDataSet* GetMasterDataSet(TDataSet* DataSet, PPropInfo PropInfo);

// ---------------------------------------------------------------------------
// Type information

TPropListArray GetPropListAsArray(PTypeInfo ATypeInfo, TTypeKinds TypeKinds);
inline PTypeInfo PropInfo_getPropType(PPropInfo PropInfo) { return PropInfo->PropType; }
inline String PropInfo_getName(PPropInfo PropInfo) { return PropInfo->Name; }
inline TTypeKind PropType_getKind(PTypeInfo ATypeInfo) { return ATypeInfo->Kind; }
inline TPersistent* GetUltimateOwner(TPersistent* APersistent) { return APersistent->GetOwner(); }

}  // namespace vx
