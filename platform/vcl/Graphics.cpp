// Colours, and the graphics objects (fonts, pens, brushes) with their
// shared GDI handles.

#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <new>
#include <typeinfo>

#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"

namespace vx {

// Fonts, pens and brushes store plain properties and make their GDI handle only when Handle is
// called. A process-wide cache maps a text key to a weak reference, so objects with equal
// properties share one handle, deleted with its last holder. Pens and brushes first look in a
// small memo of their own. Setters raise Changing, store the value, drop the handle if the value
// is part of it, and raise Changed, which is how a canvas learns to select again. Colours are
// turned into RGB before they enter a key.
VX_IMPLEMENT_CLASS(EInvalidGraphic)
VX_IMPLEMENT_CLASS(EInvalidGraphicOperation)
VX_IMPLEMENT_CLASS(TGraphicsObject)
VX_IMPLEMENT_CLASS(TFont)
VX_IMPLEMENT_CLASS(TPen)
VX_IMPLEMENT_CLASS(TBrush)

void GuardGraphic(const std::function<void()>& Fn) {
  // Library exceptions pass through unchanged and other standard ones are translated. bad_alloc
  // has to be caught before std::exception, its base class, or it would be reported as an invalid
  // image.
  try {
    Fn();
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(SOutOfMemory);
  } catch (const std::exception&) {
    throw EInvalidGraphic(SInvalidImage);
  }
}

// ---------------------------------------------------------------------------
// Colours

TColorRef ColorToRGB(TColor Color) {
  // A top byte of 0xFF marks a system colour whose low byte is the index: 0xFF000008 asks for
  // index 8, while 0x0000FF is returned as it stands.
  if (Color < 0 && (static_cast<UInt32>(Color) & 0xFF000000u) == 0xFF000000u)
    return GetSysColor(static_cast<Integer>(Color & 0xFF));
  return static_cast<TColorRef>(Color);
}

// ---------------------------------------------------------------------------
// Shared handles

class TSharedGdiHandle {
 public:
  // Takes ownership of the handle and deletes it once. Copying is disabled below because two
  // owners would delete the same object.
  explicit TSharedGdiHandle(HGDIOBJ AHandle) : Handle(AHandle) {}
  ~TSharedGdiHandle() {
    if (Handle) DeleteObject(Handle);
  }
  TSharedGdiHandle(const TSharedGdiHandle&) = delete;
  TSharedGdiHandle& operator=(const TSharedGdiHandle&) = delete;
  HGDIOBJ Handle;
};

namespace {

struct THandleCache {
  std::mutex Lock;
  // Weak references let a handle die with its last user; the cache alone keeps nothing alive.
  std::map<String, std::weak_ptr<TSharedGdiHandle>> Items;
};

THandleCache& Cache() {
  // Never freed, so objects that outlive other statics can still ask for handles at exit.
  static auto* C = new THandleCache;
  return *C;
}

// The handle for a description, made by Make when no object shares one.
// The cache key of a pen or brush: its kind letter and numbers, built
// without temporaries (a canvas asks for one on every colour change).
String HandleKey(char Kind, std::initializer_list<long long> Values) {
  // A value needs at most 21 characters with its bar, so the kind letter and three values take no
  // more than 64. Kind 'P' with 255, 1 and 0 gives "P|255|1|0".
  char Buf[96];
  char* P = Buf;
  *P++ = Kind;
  for (long long V : Values) {
    *P++ = '|';
    P = std::to_chars(P, Buf + sizeof(Buf), V).ptr;
  }
  return String(Buf, P);
}

// Make runs under the lock, so two threads cannot both create a handle for one key. It must not
// call SharedHandle itself, as the mutex is not recursive.
template <typename F>
std::shared_ptr<TSharedGdiHandle> SharedHandle(const String& Key, F Make) {
  THandleCache& C = Cache();
  std::lock_guard G(C.Lock);
  auto It = C.Items.find(Key);
  // An entry whose handle has died fails to lock, falls through and is overwritten below.
  if (It != C.Items.end())
    if (auto H = It->second.lock()) return H;
  auto H = std::make_shared<TSharedGdiHandle>(Make());
  C.Items[Key] = H;
  // Above 4096 entries, each new handle triggers a sweep of dead ones. Live entries stay, so this
  // is not a hard limit.
  if (C.Items.size() > 4096)
    for (auto I = C.Items.begin(); I != C.Items.end();)
      I = I->second.expired() ? C.Items.erase(I) : std::next(I);
  return H;
}

// The recent-handle memo of a pen or brush: the handle last made for
// Key, or null.
template <std::size_t N, typename TEntry>
std::shared_ptr<TSharedGdiHandle> FindRecentHandle(TEntry (&Recent)[N], const long long (&Key)[3]) {
  // An empty slot has a null handle and is skipped. All three numbers must match.
  for (TEntry& E : Recent)
    if (E.Handle && E.Key[0] == Key[0] && E.Key[1] == Key[1] && E.Key[2] == Key[2]) return E.Handle;
  return nullptr;
}

template <std::size_t N, typename TEntry>
void RememberHandle(TEntry (&Recent)[N], unsigned& Next, const long long (&Key)[3],
                    const std::shared_ptr<TSharedGdiHandle>& Handle) {
  // The slots form a ring, so the oldest is overwritten: with N = 4 the order is 0, 1, 2, 3, 0.
  // Slots hold strong references, which keep recent handles alive even when no object currently
  // uses them.
  TEntry& E = Recent[Next];
  Next = (Next + 1) % N;
  std::copy(std::begin(Key), std::end(Key), E.Key);
  E.Handle = Handle;
}

TFontData MakeDefFontData() {
  TFontData D;
  D.Name = "Tahoma";
  // Negative heights measure the characters without internal leading. Eight points at 96 dots per
  // inch is 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11.
  D.Height = -MulDiv(8, static_cast<Integer>(GetDpiForSystem()), 72);
  return D;
}

}  // namespace

const TFontData& DefFontData() {
  // Computed once, at first use; a later change of resolution does not alter it.
  static const TFontData D = MakeDefFontData();
  return D;
}

// ---------------------------------------------------------------------------
// TGraphicsObject

void TGraphicsObject::Changed() {
  if (FOnChange) FOnChange(this);
}

void TGraphicsObject::Changing() {
  if (FOnChanging) FOnChanging(this);
}

// ---------------------------------------------------------------------------
// TFont

TFont::TFont() : FData(DefFontData()), FPixelsPerInch(static_cast<Integer>(GetDpiForSystem())) {}

TFont::~TFont() = default;

void TFont::Assign(TPersistent* Source) {
  // Painters assign a font per cell: an exact TFont is told by its type
  // alone, without the dynamic cast's walk over the class tree.
  auto* F = Source && typeid(*Source) == typeid(TFont) ? static_cast<TFont*>(Source) : dynamic_cast<TFont*>(Source);
  if (F) {
    // A font keeps its own resolution and takes the source's point size:
    // a screen font assigned to a printer canvas prints at its size.
    TFontData D = F->FData;
    const bool Rescale = F->FPixelsPerInch != FPixelsPerInch;
    // A source height of -16 at 96 dots per inch is 12 points, which at 600 becomes -100.
    if (Rescale) D.Height = -MulDiv(F->Size(), FPixelsPerInch, 72);
    const bool Same = D.Name == FData.Name && D.Height == FData.Height && D.Style == FData.Style &&
                      D.Pitch == FData.Pitch && D.Charset == FData.Charset && D.Orientation == FData.Orientation &&
                      D.Quality == FData.Quality && F->FColor == FColor;
    // Nothing differs, so no event is raised and canvases need not select the font again.
    if (Same) return;
    Changing();
    FData = D;
    FColor = F->FColor;
    // A rescaled height no longer fits the source's handle. Otherwise the handle is shared; if the
    // source has none yet, this font makes its own on demand.
    if (Rescale)
      FHandle.reset();
    else
      FHandle = F->FHandle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HFONT TFont::Handle() {
  if (!FHandle) {
    const TFontData D = FData;
    // Whatever shapes the LOGFONT below must appear in this key, or fonts that differ would share
    // a handle. Colour is absent because a GDI font has none.
    const String Key = "F|" + D.Name + "|" + std::to_string(D.Height) + "|" + std::to_string(D.Style.ToBits()) + "|" +
                       std::to_string(D.Pitch) + "|" + std::to_string(D.Charset) + "|" +
                       std::to_string(D.Orientation) + "|" + std::to_string(D.Quality);
    FHandle = SharedHandle(Key, [&] {
      LOGFONT L;
      L.lfHeight = D.Height;
      // Both angles are set to the same value, so characters turn together with their baseline.
      L.lfEscapement = L.lfOrientation = D.Orientation;
      L.lfWeight = D.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
      L.lfItalic = D.Style.Contains(fsItalic) ? 1 : 0;
      L.lfUnderline = D.Style.Contains(fsUnderline) ? 1 : 0;
      L.lfStrikeOut = D.Style.Contains(fsStrikeOut) ? 1 : 0;
      L.lfCharSet = D.Charset;
      L.lfQuality = static_cast<BYTE>(D.Quality);
      L.lfPitchAndFamily = D.Pitch == fpVariable ? VARIABLE_PITCH : (D.Pitch == fpFixed ? FIXED_PITCH : DEFAULT_PITCH);
      // The name "Default", in any case, stands for the default font's face.
      const String Face = SameText(D.Name, "Default") ? DefFontData().Name : D.Name;
      std::strncpy(L.lfFaceName, Face.c_str(), LF_FACESIZE - 1);
      return static_cast<HGDIOBJ>(CreateFontIndirect(&L));
    });
  }
  return static_cast<HFONT>(FHandle->Handle);
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT L;
  // Null, or a handle that does not describe a font, leaves everything as it was.
  if (!Value || GetObject(Value, sizeof(L), &L) != Integer(sizeof(L))) return;
  Changing();
  FData.Height = L.lfHeight;
  FData.Orientation = L.lfEscapement;
  FData.Style = TFontStyles();
  // The style knows only bold or not: a weight of 600 is recorded as normal, 800 as bold. The
  // handle kept below still has the real weight.
  if (L.lfWeight >= FW_BOLD) FData.Style.Include(fsBold);
  if (L.lfItalic) FData.Style.Include(fsItalic);
  if (L.lfUnderline) FData.Style.Include(fsUnderline);
  if (L.lfStrikeOut) FData.Style.Include(fsStrikeOut);
  FData.Charset = L.lfCharSet;
  FData.Name = String(L.lfFaceName, strnlen(L.lfFaceName, LF_FACESIZE));
  // The low two bits hold the pitch; the bits above hold the font family.
  FData.Pitch = (L.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable
                : (L.lfPitchAndFamily & 3) == FIXED_PITCH  ? fpFixed
                                                           : fpDefault;
  // The font takes ownership of Value, which is deleted with the last object that shares it. It is
  // not entered in the cache.
  FHandle = std::make_shared<TSharedGdiHandle>(Value);
  Changed();
}

// Shared ending of the setters for FData. The handle goes before Changed is raised, so a handler
// that asks for Handle gets the new font.
void TFont::Modify(const TFontData& Value) {
  Changing();
  FData = Value;
  FHandle.reset();
  Changed();
}

// The handle is kept, since colour is not part of it; Changed makes a canvas set its text colour
// again.
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  Changing();
  FColor = Value;
  Changed();
}

void TFont::SetHeight(Integer Value) {
  if (Value == FData.Height) return;
  TFontData D = FData;
  D.Height = Value;
  Modify(D);
}

// Points from pixels: a height of -11 at 96 dots per inch is 8.25, rounded to 8. A positive height
// gives a negative size.
Integer TFont::Size() const { return -MulDiv(FData.Height, 72, FPixelsPerInch); }

void TFont::SetSize(Integer Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetName(const String& Value) {
  if (Value.empty() || Value == FData.Name) return;
  TFontData D = FData;
  // Cut to leave room for the terminating zero in the LOGFONT's name field. An empty name is
  // ignored above.
  D.Name = Value.substr(0, LF_FACESIZE - 1);
  Modify(D);
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FData.Style) return;
  TFontData D = FData;
  D.Style = Value;
  Modify(D);
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FData.Pitch) return;
  TFontData D = FData;
  D.Pitch = Value;
  Modify(D);
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FData.Charset) return;
  TFontData D = FData;
  D.Charset = Value;
  Modify(D);
}

void TFont::SetOrientation(Integer Value) {
  if (Value == FData.Orientation) return;
  TFontData D = FData;
  D.Orientation = Value;
  Modify(D);
}

void TFont::SetQuality(TFontQuality Value) {
  if (Value == FData.Quality) return;
  TFontData D = FData;
  D.Quality = Value;
  Modify(D);
}

void TFont::SetPixelsPerInch(Integer Value) {
  // The height stays, so the point size changes: -16 is 12 points at 96 but 8 at 144. No event is
  // raised.
  if (Value > 0) FPixelsPerInch = Value;
}

// Has no test for equal data, so the handle is dropped and the events are raised even then.
void TFont::SetData(const TFontData& Value) { Modify(Value); }

// ---------------------------------------------------------------------------
// TPen

TPen::TPen() = default;
TPen::~TPen() = default;

void TPen::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPen*>(Source)) {
    Changing();
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    FMode = P->FMode;
    // Shares the source's handle, or its absence. The memo of recent handles is not copied.
    FHandle = P->FHandle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HPEN TPen::Handle() {
  if (!FHandle) {
    // Resolving first lets a system colour and the plain RGB value it stands for share a handle.
    const COLORREF C = ColorToRGB(FColor);
    const long long Recent[3] = {C, FWidth, FStyle};
    // Tried first because it needs neither a key string nor the cache's lock.
    if ((FHandle = FindRecentHandle(FRecent, Recent))) return static_cast<HPEN>(FHandle->Handle);
    const String Key = HandleKey('P', {C, FWidth, FStyle});
    FHandle = SharedHandle(Key, [&]() -> HGDIOBJ {
      // Both styles become a cosmetic alternate pen, whose width must be 1, so FWidth is not used.
      // They must be handled before the table below, which has no entry for them.
      if (FStyle == psAlternate || FStyle == psUserStyle) {
        LOGBRUSH B;
        B.lbColor = C;
        return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &B, 0, nullptr);
      }
      // Indexed by FStyle, so the order must follow TPenStyle. GDI draws the dashed and dotted
      // styles as solid when the width exceeds 1.
      static const UINT Styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
      return CreatePen(static_cast<Integer>(Styles[FStyle]), FWidth, C);
    });
    RememberHandle(FRecent, FRecentNext, Recent, FHandle);
  }
  return static_cast<HPEN>(FHandle->Handle);
}

void TPen::SetHandle(HPEN Value) {
  LOGPEN L;
  if (!Value || GetObject(Value, sizeof(L), &L) != Integer(sizeof(L))) return;
  Changing();
  FColor = static_cast<TColor>(L.lopnColor);
  FWidth = L.lopnWidth.X;
  // Styles beyond the simple ones are recorded as psSolid, while the handle keeps drawing as it
  // was made.
  FStyle = L.lopnStyle <= PS_INSIDEFRAME ? static_cast<TPenStyle>(L.lopnStyle) : psSolid;
  FHandle = std::make_shared<TSharedGdiHandle>(Value);
  Changed();
}

void TPen::Modified() {
  // Dropped before the event, so a handler that calls Handle gets a pen with the new properties.
  FHandle.reset();
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  Changing();
  FColor = Value;
  Modified();
}

void TPen::SetWidth(Integer Value) {
  // Negative widths are ignored. Zero is allowed and gives a one-pixel line.
  if (Value < 0 || Value == FWidth) return;
  Changing();
  FWidth = Value;
  Modified();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  Changing();
  FStyle = Value;
  Modified();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  Changing();
  FMode = Value;
  // Calls Changed, not Modified: the mode is applied to the context by the canvas and is no part
  // of the handle.
  Changed();
}

// ---------------------------------------------------------------------------
// TBrush

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBrush*>(Source)) {
    Changing();
    FColor = B->FColor;
    FStyle = B->FStyle;
    // The pointer is taken over, not the pixels, so both brushes refer to the same bitmap.
    FBitmap = B->FBitmap;
    FHandle = B->FHandle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    if (FBitmap) {
      // A pattern copies the bitmap's pixels now: not shared.
      FHandle = std::make_shared<TSharedGdiHandle>(CreatePatternBrush(FBitmap->Handle()));
    } else {
      const COLORREF C = ColorToRGB(FColor);
      // The memo compares three numbers; a brush has two, so the third is a constant 0.
      const long long Recent[3] = {C, FStyle, 0};
      if ((FHandle = FindRecentHandle(FRecent, Recent))) return static_cast<HBRUSH>(FHandle->Handle);
      const String Key = HandleKey('B', {C, FStyle});
      FHandle = SharedHandle(Key, [&]() -> HGDIOBJ {
        LOGBRUSH L;
        L.lbColor = C;
        switch (FStyle) {
          case bsSolid: L.lbStyle = BS_SOLID; break;
          case bsClear: L.lbStyle = BS_NULL; break;
          // The remaining styles are hatches, numbered from bsHorizontal in the order of the HS_
          // constants: bsHorizontal gives 0, the style after it 1, HS_VERTICAL.
          default:
            L.lbStyle = BS_HATCHED;
            L.lbHatch = static_cast<ULONG_PTR>(FStyle - bsHorizontal);  // HS_HORIZONTAL ...
            break;
        }
        return CreateBrushIndirect(&L);
      });
      RememberHandle(FRecent, FRecentNext, Recent, FHandle);
    }
  }
  return static_cast<HBRUSH>(FHandle->Handle);
}

void TBrush::SetHandle(HBRUSH Value) {
  LOGBRUSH L;
  if (!Value || GetObject(Value, sizeof(L), &L) != Integer(sizeof(L))) return;
  Changing();
  FColor = static_cast<TColor>(L.lbColor);
  // The reverse of the mapping in Handle. Other kinds, such as pattern brushes, are recorded as
  // solid although the handle still paints the original pattern.
  FStyle = L.lbStyle == BS_NULL ? bsClear
           : L.lbStyle == BS_HATCHED && L.lbHatch <= HS_DIAGCROSS ? static_cast<TBrushStyle>(bsHorizontal + L.lbHatch)
                                                                  : bsSolid;
  FBitmap = nullptr;
  // Ownership of Value passes to the brush, as with fonts and pens.
  FHandle = std::make_shared<TSharedGdiHandle>(Value);
  Changed();
}

void TBrush::Modified() {
  FHandle.reset();
  Changed();
}

void TBrush::SetColor(TColor Value) {
  // With a bitmap set, even the same colour is a change, because it removes the pattern.
  if (Value == FColor && !FBitmap) return;
  Changing();
  FColor = Value;
  // A clear brush would paint nothing in the new colour, so setting a colour makes it solid.
  if (FStyle == bsClear) FStyle = bsSolid;
  FBitmap = nullptr;
  Modified();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle && !FBitmap) return;
  Changing();
  FStyle = Value;
  FBitmap = nullptr;
  Modified();
}

// There is no test for an equal pointer: setting the same bitmap again drops the handle, and the
// next use copies its current pixels.
void TBrush::SetBitmap(TBitmap* Value) {
  Changing();
  FBitmap = Value;
  Modified();
}

// The font's stream form. Its enumerations are named here, the only place
// that needs their names.
VX_ENUM_NAMES(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
VX_SET_NAME(TFontStyles)
VX_ENUM_NAMES(TFontPitch, fpDefault, fpVariable, fpFixed)
VX_ENUM_NAMES(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType,
              fqClearTypeNatural)

VX_PUBLISHED(TFont) {
  // Loading goes through the setters, so each changed value drops the handle and raises the
  // events.
  Prop("Charset", &TFont::Charset, &TFont::SetCharset).Default(1);
  Prop("Color", &TFont::Color, &TFont::SetColor).Type(TypeInfoTColor()).Default(clWindowText);
  // Height is stored, not the point size, so a loaded font's Size depends on the resolution of the
  // font that reads it.
  Prop("Height", &TFont::Height, &TFont::SetHeight);
  Prop<String>("Name", &TFont::Name, &TFont::SetName);
  Prop("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
  Prop("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  Prop("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{});
  Prop("Quality", &TFont::Quality, &TFont::SetQuality).Default(fqDefault);
}

}  // namespace vx
