// TPicture and the registry of graphic file formats.

#include <algorithm>
#include <cstring>

#include "platform/rtl/Filer.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// Holds at most one graphic and chooses its class from a registry, by extension for files and by
// leading bytes for streams. The registry is shared by the whole program and guarded by a mutex,
// and lookups work on a copy of it. Loading and assigning fill a new graphic first and then hand
// it to Replace, which takes ownership, attaches the change handler and notifies. A failed load
// therefore leaves the old graphic in place.
VX_IMPLEMENT_CLASS(TPicture)

namespace {

struct TFormatEntry {
  String Extension;  // lower case, without the dot
  String Description;
  TGraphicClass Class;
  // May be null; LoadFromStream then passes over the entry, which can still be found by its
  // extension.
  TPicture::TSignatureTest Test;
};

bool IsBmp(const Byte* D, std::size_t N) { return D && N >= 2 && D[0] == 'B' && D[1] == 'M'; }
// The bytes are a zero word and the type 1, low byte first. The length is tested before any byte
// is read.
bool IsIco(const Byte* D, std::size_t N) { return D && N >= 4 && D[0] == 0 && D[1] == 0 && D[2] == 1 && D[3] == 0; }

struct TFormatRegistry {
  std::mutex Lock;
  std::vector<TFormatEntry> Entries;
  // The order matters: stream detection takes the first matching entry, and file filters list
  // formats in this order.
  TFormatRegistry() {
    Entries.push_back({"bmp", SVBitmaps, TBitmap::StaticClass(), &IsBmp});
    Entries.push_back({"ico", SVIcons, TIcon::StaticClass(), &IsIco});
    Entries.push_back({"emf", SVEnhMetafiles, TMetafile::StaticClass(), nullptr});
  }
};

TFormatRegistry& Registry() {
  static auto* R = new TFormatRegistry;
  return *R;
}

// Both registration and lookup pass through here, so ".BMP" and "bmp" meet as "bmp". Only one
// leading dot is removed.
String NormalExtension(String Ext) {
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  return LowerCase(Ext);
}

// Returning a copy lets callers create and load graphics without holding the lock, which a
// constructor that registers a format would otherwise wait on forever.
std::vector<TFormatEntry> Snapshot() {
  TFormatRegistry& R = Registry();
  std::lock_guard G(R.Lock);
  return R.Entries;
}

}  // namespace

void TPicture::RegisterFileFormat(const String& Extension, const String& Description, TGraphicClass GraphicClass,
                                  TSignatureTest Test) {
  // The lookups call methods through the class pointer without testing it, so null is refused
  // here.
  if (!GraphicClass) throw EArgumentNilException(SParamIsNil, {"GraphicClass"});
  TFormatRegistry& R = Registry();
  std::lock_guard G(R.Lock);
  const String Ext = NormalExtension(Extension);
  for (TFormatEntry& E : R.Entries)
    if (E.Extension == Ext) {
      // A newer registration of an extension replaces the older one.
      E = TFormatEntry{Ext, Description, GraphicClass, Test};
      return;
    }
  R.Entries.push_back({Ext, Description, GraphicClass, Test});
}

void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
  TFormatRegistry& R = Registry();
  std::lock_guard G(R.Lock);
  R.Entries.erase(std::remove_if(R.Entries.begin(), R.Entries.end(),
                                 [&](const TFormatEntry& E) { return E.Class->InheritsFrom(GraphicClass); }),
                  R.Entries.end());
}

String GraphicExtension(TGraphicClass GraphicClass) {
  for (const TFormatEntry& E : Snapshot())
    if (E.Class == GraphicClass) return E.Extension;
  return String();
}

// With the three built-in formats, TGraphic gives "*.bmp;*.ico;*.emf". A null class gives an empty
// string.
String GraphicFileMask(TGraphicClass GraphicClass) {
  String R;
  for (const TFormatEntry& E : Snapshot()) {
    if (!GraphicClass || !E.Class->InheritsFrom(GraphicClass)) continue;
    if (!R.empty()) R += ';';
    R += "*." + E.Extension;
  }
  return R;
}

// Builds description and mask pairs separated by bars, starting with one that covers all matches.
// For TBitmap with the built-in formats, both masks are "*.bmp".
String GraphicFilter(TGraphicClass GraphicClass) {
  const String All = GraphicFileMask(GraphicClass);
  String Filters;
  for (const TFormatEntry& E : Snapshot()) {
    if (!GraphicClass || !E.Class->InheritsFrom(GraphicClass)) continue;
    Filters += "|" + E.Description + " (*." + E.Extension + ")|*." + E.Extension;
  }
  if (All.empty()) return String();
  return String(SAllFilter) + " (" + All + ")|" + All + Filters;
}

// The caller owns the result, which is null when no creatable class has the extension.
TGraphic* CreateGraphicForExtension(const String& Extension) {
  const String Ext = NormalExtension(Extension);
  for (const TFormatEntry& E : Snapshot())
    if (E.Extension == Ext && E.Class->CanCreate()) return dynamic_cast<TGraphic*>(E.Class->Create());
  return nullptr;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed(TObject*) {
  if (FOnChange) FOnChange(this);
}

// Notifies once, also when the graphic is cleared. From then on, changes inside the graphic are
// passed on as changes of the picture.
void TPicture::Replace(std::unique_ptr<TGraphic> Graphic) {
  FGraphic = std::move(Graphic);
  if (FGraphic) FGraphic->SetOnChange([this](TObject* S) { Changed(S); });
  Changed(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
  if (!Value) {
    Replace(nullptr);
    return;
  }
  if (Value == FGraphic.get()) return;
  // The picture keeps a copy of the same run-time class, and the caller keeps Value. Assigning
  // before Replace means an exception leaves the old graphic, and the filling raises no event
  // here.
  std::unique_ptr<TGraphic> Copy(dynamic_cast<TGraphic*>(Value->ClassType()->Create()));
  if (!Copy) throw EInvalidGraphic(SInvalidImage);
  Copy->Assign(Value);
  Replace(std::move(Copy));
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* P = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(P->FGraphic.get());
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(G);
    return;
  }
  TPersistent::Assign(Source);
}

// Handles the opposite direction: the destination is offered the graphic held here, not the
// picture.
void TPicture::AssignTo(TPersistent* Dest) {
  if (FGraphic && Dest) {
    Dest->Assign(FGraphic.get());
    return;
  }
  TPersistent::AssignTo(Dest);
}

TBitmap* TPicture::Bitmap() {
  // A graphic of another kind is discarded for an empty bitmap, so even reading through this
  // method can change the picture. The picture owns the result. Icon and Metafile behave alike.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) Replace(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(FGraphic.get())) Replace(std::make_unique<TIcon>());
  return static_cast<TIcon*>(FGraphic.get());
}

TMetafile* TPicture::Metafile() {
  if (!dynamic_cast<TMetafile*>(FGraphic.get())) Replace(std::make_unique<TMetafile>());
  return static_cast<TMetafile*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
  const String Ext = NormalExtension(ExtractFileExt(FileName));
  std::unique_ptr<TGraphic> G(CreateGraphicForExtension(Ext));
  if (!G) throw EInvalidGraphic(SUnknownExtension, {Ext});
  G->LoadFromFile(FileName);
  Replace(std::move(G));
}

void TPicture::SaveToFile(const String& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  Byte Head[16] = {};
  const Int64 Start = Stream->Position();
  const Int64 Got = Stream->Read(Head, sizeof(Head));
  // The test bytes are only peeked at, so the stream must be able to seek: the loader has to start
  // at the same position.
  Stream->SetPosition(Start);
  for (const TFormatEntry& E : Snapshot()) {
    // A negative read count becomes 0; cast directly to an unsigned size it would look like a huge
    // buffer.
    if (!E.Test || !E.Test(Head, std::size_t(std::max<Int64>(0, Got))) || !E.Class->CanCreate()) continue;
    std::unique_ptr<TGraphic> G(dynamic_cast<TGraphic*>(E.Class->Create()));
    G->LoadFromStream(Stream);
    Replace(std::move(G));
    return;
  }
  throw EInvalidGraphic(SInvalidImage);
}

void TPicture::SaveToStream(TStream* Stream) {
  if (FGraphic) FGraphic->SaveToStream(Stream);
}

void TPicture::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  // The stored data carries no class name of its own; reading relies on the signature tests in
  // LoadFromStream. An empty picture has nothing to write.
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* Stream) { LoadFromStream(Stream); }, [this](TStream* Stream) { SaveToStream(Stream); },
      FGraphic && !FGraphic->Empty());
}

}  // namespace vx
