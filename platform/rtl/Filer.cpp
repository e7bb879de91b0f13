#include "platform/rtl/Filer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFiler)

// ---------------------------------------------------------------------------
// The 80-bit extended format

void DoubleToExtended80(Double Value, Byte (&Bytes)[10]) {
  const UInt64 Bits = std::bit_cast<UInt64>(Value);
  const UInt64 Sign = Bits >> 63;
  const Integer Exp = static_cast<Integer>((Bits >> 52) & 0x7FF);
  const UInt64 Frac = Bits & ((UInt64(1) << 52) - 1);
  UInt64 Mantissa = 0;
  Integer Exp80 = 0;
  if (Exp == 0x7FF) {
    // Infinity, or NaN with its payload (the quiet bit lands on bit 62).
    Exp80 = 0x7FFF;
    Mantissa = (UInt64(1) << 63) | (Frac << 11);
  } else if (Exp == 0) {
    if (Frac != 0) {
      // A denormal double is a normal extended.
      const Integer Top = 63 - std::countl_zero(Frac);
      Mantissa = Frac << (63 - Top);
      Exp80 = Top - 1074 + 16383;
    }
  } else {
    Mantissa = (UInt64(1) << 63) | (Frac << 11);
    Exp80 = Exp - 1023 + 16383;
  }
  for (int I = 0; I < 8; ++I) Bytes[I] = static_cast<Byte>(Mantissa >> (8 * I));
  const Word SE = static_cast<Word>((Sign << 15) | static_cast<UInt64>(Exp80));
  Bytes[8] = static_cast<Byte>(SE);
  Bytes[9] = static_cast<Byte>(SE >> 8);
}

Double Extended80ToDouble(const Byte (&Bytes)[10]) {
  UInt64 Mantissa = 0;
  for (int I = 0; I < 8; ++I) Mantissa |= UInt64(Bytes[I]) << (8 * I);
  const Word SE = static_cast<Word>(Bytes[8] | (Bytes[9] << 8));
  const UInt64 Sign = UInt64(SE >> 15) << 63;
  const Integer E = SE & 0x7FFF;
  if (E == 0x7FFF) {
    const UInt64 Fraction = Mantissa & ~(UInt64(1) << 63);
    if (Fraction == 0) return std::bit_cast<Double>(Sign | (UInt64(0x7FF) << 52));
    UInt64 Frac = (Fraction >> 11) & ((UInt64(1) << 52) - 1);
    if (Frac == 0) Frac = UInt64(1) << 51;  // a payload only in the low bits stays a NaN
    return std::bit_cast<Double>(Sign | (UInt64(0x7FF) << 52) | Frac);
  }
  if (Mantissa == 0) return std::bit_cast<Double>(Sign);
  // The value is Mantissa * 2^(E - 16383 - 63); an unnormal (integer bit
  // clear) is taken at its numeric value, as is an extended denormal.
  const Integer Lz = std::countl_zero(Mantissa);
  Mantissa <<= Lz;
  const Integer Exp = (E == 0 ? 1 : E) - 16383 - Lz;  // value = 1.f * 2^Exp
  if (Exp > 1023) return std::bit_cast<Double>(Sign | (UInt64(0x7FF) << 52));
  // Keep 53 bits for a normal result, fewer for a denormal one; round the
  // rest to nearest, ties to even.
  Integer Shift = 11;
  if (Exp < -1022) Shift += -1022 - Exp;
  UInt64 Kept = 0;
  unsigned __int128 Rest = 0, Half = 0;
  if (Shift >= 128) return std::bit_cast<Double>(Sign);
  const unsigned __int128 Wide = static_cast<unsigned __int128>(Mantissa);
  Kept = static_cast<UInt64>(Wide >> Shift);
  Rest = Wide & ((static_cast<unsigned __int128>(1) << Shift) - 1);
  Half = static_cast<unsigned __int128>(1) << (Shift - 1);
  if (Rest > Half || (Rest == Half && (Kept & 1))) ++Kept;
  if (Exp < -1022) {
    // Kept is the denormal's fraction; rounding up may make it the smallest normal.
    return std::bit_cast<Double>(Sign | Kept);
  }
  Integer BiasedExp = Exp + 1023;
  if (Kept == (UInt64(1) << 53)) {
    Kept >>= 1;
    ++BiasedExp;
    if (BiasedExp >= 0x7FF) return std::bit_cast<Double>(Sign | (UInt64(0x7FF) << 52));
  }
  return std::bit_cast<Double>(Sign | (UInt64(BiasedExp) << 52) | (Kept & ((UInt64(1) << 52) - 1)));
}

// ---------------------------------------------------------------------------
// TFiler

TFiler::TFiler(TStream* Stream, Integer BufSize) : FStream(Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  FBuffer.resize(static_cast<std::size_t>(std::max<Integer>(BufSize, 16)));
}

TFiler::~TFiler() = default;

void TFiler::SetRoot(TComponent* Value) { FRoot = Value; }

void TFiler::CallDefineProperties(TPersistent* Instance, TFiler* Filer) { Instance->DefineProperties(Filer); }
void TFiler::CallReadState(TComponent* Instance, TReader* Reader) { Instance->ReadState(Reader); }
void TFiler::CallWriteState(TComponent* Instance, TWriter* Writer) { Instance->WriteState(Writer); }
void TFiler::CallSetChildOrder(TComponent* Parent, TComponent* Child, Integer Order) {
  Parent->SetChildOrder(Child, Order);
}
void TFiler::CallSetParentComponent(TComponent* Instance, TComponent* Parent) {
  Instance->SetParentComponent(Parent);
}
void TFiler::CallLoaded(TComponent* Instance) { Instance->Loaded(); }
void TFiler::SetStateFlag(TComponent* Instance, Integer Item, bool Value) {
  const auto I = static_cast<TComponentStateItem>(Item);
  if (Value)
    Instance->FComponentState.Include(I);
  else
    Instance->FComponentState.Exclude(I);
}

namespace detail {
// The filer's protected hooks for the free routines of this unit.
struct TFilerInternal {
  static void Loaded(TComponent* C) { TFiler::CallLoaded(C); }
  static void SetState(TComponent* C, TComponentStateItem Item, bool Value) { TFiler::SetStateFlag(C, Item, Value); }
};
}  // namespace detail

// ---------------------------------------------------------------------------
// Global component lookup and the waiting references

namespace {

struct TFindGlobalProc {
  Integer Handle;
  TFindGlobalComponent Proc;
};

std::mutex& GlobalLock() {
  static std::mutex M;
  return M;
}

std::vector<TFindGlobalProc>& FindGlobalProcs() {
  static std::vector<TFindGlobalProc> L;
  return L;
}

}  // namespace

Integer RegisterFindGlobalComponentProc(const TFindGlobalComponent& Proc) {
  static Integer NextHandle = 0;
  std::lock_guard<std::mutex> G(GlobalLock());
  FindGlobalProcs().push_back({++NextHandle, Proc});
  return NextHandle;
}

void UnregisterFindGlobalComponentProc(Integer Handle) {
  std::lock_guard<std::mutex> G(GlobalLock());
  auto& L = FindGlobalProcs();
  L.erase(std::remove_if(L.begin(), L.end(), [&](const TFindGlobalProc& P) { return P.Handle == Handle; }),
          L.end());
}

TComponent* FindGlobalComponent(const String& Name) {
  std::vector<TFindGlobalProc> Procs;
  {
    std::lock_guard<std::mutex> G(GlobalLock());
    Procs = FindGlobalProcs();
  }
  // The latest registration is asked first.
  for (auto It = Procs.rbegin(); It != Procs.rend(); ++It)
    if (TComponent* C = It->Proc(Name)) return C;
  return nullptr;
}

TComponent* FindNestedComponent(TComponent* Root, const String& NamePath) {
  if (!Root || NamePath.empty()) return nullptr;
  TComponent* Current = Root;
  std::size_t P = 0;
  const std::size_t L = NamePath.size();
  while (P < L) {
    const std::size_t S = P;
    while (P < L && NamePath[P] != '.' && NamePath[P] != '-') ++P;
    const String Name = NamePath.substr(S, P - S);
    TComponent* Found = Current->FindComponent(Name);
    if (!Found && SameText(Name, "Owner")) Found = Current;
    if (!Found) return nullptr;
    if (P < L && NamePath[P] == '.') ++P;
    if (P < L && NamePath[P] == '-') ++P;
    if (P < L && NamePath[P] == '>') ++P;
    Current = Found;
  }
  return Current;
}

namespace detail {

bool OwnedByChain(TPersistent* Object, TPersistent* Gone) {
  // GetOwner leads from an item to its collection, from a collection or a
  // component to its owner.
  Integer Depth = 0;
  for (TPersistent* P = Object; P && Depth < 10000; P = P->GetOwner(), ++Depth)
    if (P == Gone) return true;
  return false;
}

// A reference that waits for the root it names.
struct TGlobalFixup {
  TPersistent* Instance;
  TPersistent* Owner;  // the component or item whose record set it
  TComponent* InstanceRoot;
  PPropInfo PropInfo;
  String RootName;
  String Name;
};

std::vector<TGlobalFixup>& GlobalFixups() {
  static std::vector<TGlobalFixup> L;
  return L;
}

// Drops waiting references when the objects they belong to go away, so the
// list never holds a freed object.
class TFixupWatcher : public TComponent {
 public:
  TFixupWatcher() : TComponent(nullptr) {}
  void Watch(TComponent* C) {
    if (C) C->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    std::lock_guard<std::mutex> G(GlobalLock());
    auto& L = GlobalFixups();
    L.erase(std::remove_if(L.begin(), L.end(),
                           [&](const TGlobalFixup& F) {
                             return F.InstanceRoot == AComponent || OwnedByChain(F.Owner, AComponent);
                           }),
            L.end());
  }
};

TFixupWatcher* FixupWatcher() {
  // Never freed: roots still watched at exit tell it of their end.
  static TFixupWatcher* W = new TFixupWatcher();
  return W;
}

// An item freed on its own (its collection cleared) while its reference
// waits is not noticed; the component that holds the collection is.
void AddGlobalFixup(TPersistent* Instance, TPersistent* Owner, TComponent* InstanceRoot, PPropInfo PropInfo,
                    const String& RootName, const String& Name) {
  if (InstanceRoot) TFilerInternal::SetState(InstanceRoot, csFixups, true);
  FixupWatcher()->Watch(InstanceRoot);
  for (TPersistent* P = Owner; P; P = P->GetOwner())
    if (auto* C = dynamic_cast<TComponent*>(P)) {
      FixupWatcher()->Watch(C);
      break;
    }
  std::lock_guard<std::mutex> G(GlobalLock());
  GlobalFixups().push_back({Instance, Owner, InstanceRoot, PropInfo, RootName, Name});
}

// Sets a resolved reference; false when the property does not take it.
bool SetReference(TPersistent* Instance, PPropInfo PropInfo, TComponent* Reference) {
  if (PropInfo->PropType && PropInfo->PropType->Kind == tkInterface) {
    IInterface* I = dynamic_cast<IInterface*>(Reference);
    if (!I) return false;
    SetInterfaceProp(Instance, PropInfo, I);
  } else {
    SetObjectProp(Instance, PropInfo, Reference);
  }
  return true;
}

}  // namespace detail

void GlobalFixupReferences() {
  using detail::TGlobalFixup;
  std::vector<TGlobalFixup> Pending;
  {
    std::lock_guard<std::mutex> G(GlobalLock());
    Pending = detail::GlobalFixups();
  }
  std::vector<TGlobalFixup> Done;
  for (const TGlobalFixup& F : Pending) {
    TComponent* Root = FindGlobalComponent(F.RootName);
    if (!Root) continue;
    TComponent* Reference = FindNestedComponent(Root, F.Name);
    if (!Reference) continue;
    try {
      detail::SetReference(F.Instance, F.PropInfo, Reference);
    } catch (const Exception&) {
      // A reference of the wrong class is dropped, as a missing one would be.
    }
    Done.push_back(F);
  }
  std::lock_guard<std::mutex> G(GlobalLock());
  auto& L = detail::GlobalFixups();
  for (const TGlobalFixup& D : Done) {
    auto It = std::find_if(L.begin(), L.end(), [&](const TGlobalFixup& F) {
      return F.Instance == D.Instance && F.PropInfo == D.PropInfo && F.Name == D.Name && F.RootName == D.RootName;
    });
    if (It != L.end()) L.erase(It);
  }
  // A root whose references all arrived is no longer waiting.
  for (const TGlobalFixup& D : Done) {
    if (!D.InstanceRoot) continue;
    const bool Waiting =
        std::any_of(L.begin(), L.end(), [&](const TGlobalFixup& F) { return F.InstanceRoot == D.InstanceRoot; });
    if (!Waiting) detail::TFilerInternal::SetState(D.InstanceRoot, csFixups, false);
  }
}

void RemoveFixupReferences(TComponent* Root, const String& RootName) {
  std::lock_guard<std::mutex> G(GlobalLock());
  auto& L = detail::GlobalFixups();
  L.erase(std::remove_if(L.begin(), L.end(),
                         [&](const detail::TGlobalFixup& F) {
                           return (!Root || F.InstanceRoot == Root) &&
                                  (RootName.empty() || SameText(F.RootName, RootName));
                         }),
          L.end());
}

void RemoveFixups(TPersistent* Instance) {
  std::lock_guard<std::mutex> G(GlobalLock());
  auto& L = detail::GlobalFixups();
  L.erase(std::remove_if(L.begin(), L.end(),
                         [&](const detail::TGlobalFixup& F) { return !Instance || F.Instance == Instance; }),
          L.end());
}

void GetFixupReferenceNames(TComponent* Root, std::vector<String>& Names) {
  std::lock_guard<std::mutex> G(GlobalLock());
  for (const detail::TGlobalFixup& F : detail::GlobalFixups()) {
    if (F.InstanceRoot != Root) continue;
    const bool Known = std::any_of(Names.begin(), Names.end(), [&](const String& N) { return SameText(N, F.RootName); });
    if (!Known) Names.push_back(F.RootName);
  }
}

// ---------------------------------------------------------------------------
// Global loading

namespace detail {

struct TGlobalLoading {
  Integer Depth = 0;
  std::vector<TComponent*> Loaded;
};

TGlobalLoading& GlobalLoading() {
  thread_local TGlobalLoading G;
  return G;
}

std::vector<TComponent*>* GlobalLoadedList() {
  TGlobalLoading& G = GlobalLoading();
  return G.Depth > 0 ? &G.Loaded : nullptr;
}

}  // namespace detail

void BeginGlobalLoading() { ++detail::GlobalLoading().Depth; }

void NotifyGlobalLoading() {
  // Loaded may read further streams, which add to the list.
  std::vector<TComponent*>& L = detail::GlobalLoading().Loaded;
  for (std::size_t I = 0; I < L.size(); ++I) detail::TFilerInternal::Loaded(L[I]);
}

void EndGlobalLoading() {
  detail::TGlobalLoading& G = detail::GlobalLoading();
  if (G.Depth > 0 && --G.Depth == 0) G.Loaded.clear();
}

// ---------------------------------------------------------------------------
// Streams, files and resources

TComponent* ReadComponent(TStream& Stream, TComponent* Instance) {
  TReader Reader(&Stream, 4096);
  return Reader.ReadRootComponent(Instance);
}

void WriteComponent(TStream& Stream, TComponent* Instance) { WriteDescendent(Stream, Instance, nullptr); }

void WriteDescendent(TStream& Stream, TComponent* Instance, TComponent* Ancestor) {
  TWriter Writer(&Stream, 4096);
  Writer.WriteDescendent(Instance, Ancestor);
}

void ReadResHeader(TStream& Stream) {
  Byte Header[80] = {};
  const Int64 Count = Stream.Read(Header, sizeof(Header) - 1);
  if (Count < 10 || Header[0] != 0xFF || Header[1] != 10 || Header[2] != 0) throw EInvalidImage(SInvalidImage);
  const Byte* NameEnd = static_cast<const Byte*>(std::memchr(Header + 3, 0, static_cast<std::size_t>(Count - 3)));
  if (!NameEnd) throw EInvalidImage(SInvalidImage);
  // The name, its terminator, the flags word and the 32-bit size.
  const Int64 HeaderSize = (NameEnd - Header) + 1 + 6;
  if (HeaderSize > Count) throw EInvalidImage(SInvalidImage);
  Stream.Seek(HeaderSize - Count, soCurrent);
}

TComponent* ReadComponentRes(TStream& Stream, TComponent* Instance) {
  ReadResHeader(Stream);
  return ReadComponent(Stream, Instance);
}

void WriteComponentRes(TStream& Stream, const String& ResName, TComponent* Instance) {
  WriteDescendentRes(Stream, ResName, Instance, nullptr);
}

namespace detail {
// The 16-bit resource header of an RT_RCDATA resource of Size bytes.
TBytes ResourceHeader(const String& ResName, Cardinal Size) {
  String Name = UpperCase(ResName.substr(0, 63));
  Name.erase(std::find(Name.begin(), Name.end(), '\0'), Name.end());
  // 0xFF and the type as a 16-bit id, the name and its terminator, the
  // flags word, the 32-bit size.
  TBytes H(Name.size() + 10, 0);
  H[0] = 0xFF;
  H[1] = 10;
  std::memcpy(H.data() + 3, Name.data(), Name.size());
  const std::size_t P = Name.size() + 4;
  H[P] = 0x30;
  H[P + 1] = 0x10;
  for (std::size_t I = 0; I < 4; ++I) H[P + 2 + I] = static_cast<Byte>(Size >> (8 * I));
  return H;
}
}  // namespace detail

void WriteDescendentRes(TStream& Stream, const String& ResName, TComponent* Instance, TComponent* Ancestor) {
  const TBytes Header = detail::ResourceHeader(ResName, 0);
  Stream.WriteBuffer(Header.data(), static_cast<Int64>(Header.size()));
  const Int64 Origin = Stream.Position();
  WriteDescendent(Stream, Instance, Ancestor);
  const Int64 End = Stream.Position();
  const Cardinal ImageSize = static_cast<Cardinal>(End - Origin);
  Stream.SetPosition(Origin - 4);
  Byte SizeBytes[4];
  for (int I = 0; I < 4; ++I) SizeBytes[I] = static_cast<Byte>(ImageSize >> (8 * I));
  Stream.WriteBuffer(SizeBytes, 4);
  Stream.SetPosition(End);
}

namespace {

// Reads Instance from the RT_RCDATA resource ResName of Module; false when
// the module has no such resource. A resource in either text form is
// converted first, so resources/ may keep readable .dfm text.
bool InternalReadComponentRes(const String& ResName, HINSTANCE Module, TComponent*& Instance) {
  if (!FindResource(Module, ResName, RT_RCDATA)) {
    // Every class is the library's here, so a class's resource may sit in
    // the application's module or a registered one too.
    if (Module != HInstance()) return false;
    Module = FindResourceModule(ResName, RT_RCDATA);
    if (!Module) return false;
  }
  TResourceStream Res(Module, ResName, RT_RCDATA);
  const TStreamOriginalFormat Format = TestStreamFormat(&Res);
  if (Format == sofText || Format == sofUTF8Text) {
    TMemoryStream Binary;
    ObjectTextToBinary(&Res, &Binary);
    Binary.SetPosition(0);
    Instance = ReadComponent(Binary, Instance);
  } else {
    Instance = ReadComponent(Res, Instance);
  }
  return true;
}

}  // namespace

TComponent* ReadComponentRes(const String& ResName, TComponent* Instance) {
  HINSTANCE Module = nullptr;
  if (Instance) Module = FindResourceHInstance(FindClassHInstance(Instance->ClassType()));
  if (!InternalReadComponentRes(ResName, Module, Instance)) throw EResNotFound(SResNotFound, {ResName});
  return Instance;
}

TComponent* ReadComponentResEx(TResourceModule* Instance, const String& ResName) {
  TComponent* Result = nullptr;
  if (!InternalReadComponentRes(ResName, Instance, Result)) throw EResNotFound(SResNotFound, {ResName});
  return Result;
}

TComponent* ReadComponentResFile(const String& FileName, TComponent* Instance) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  return ReadComponentRes(Stream, Instance);
}

void WriteComponentResFile(const String& FileName, TComponent* Instance) {
  TMemoryStream Stream;
  WriteComponentRes(Stream, Instance->ClassName(), Instance);
  SaveFileAtomically(FileName, Stream.Memory(), static_cast<std::size_t>(Stream.Size()));
}

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
  // The most basic class's resource first, so that each class's stream
  // finds the components of its ancestors (ffInherited).
  std::vector<TClass> Classes;
  for (TClass C = Instance->ClassType(); C && C != TComponent::StaticClass() && C != RootAncestor;
       C = C->ClassParent())
    Classes.push_back(C);
  const bool LocalizeLoading = !Instance->ComponentState().Contains(csInline) &&
                               !Instance->ComponentState().Contains(csLoading);
  if (LocalizeLoading) BeginGlobalLoading();
  bool Result = false;
  {
    TScopeGuard End([&] {
      if (LocalizeLoading) EndGlobalLoading();
    });
    for (auto It = Classes.rbegin(); It != Classes.rend(); ++It) {
      HINSTANCE Module = FindResourceHInstance(FindClassHInstance(*It));
      TComponent* Target = Instance;
      if (InternalReadComponentRes((*It)->ClassName(), Module, Target)) Result = true;
    }
    if (LocalizeLoading) NotifyGlobalLoading();
  }
  return Result;
}

}  // namespace vx
