/*
 * Stores blocks of bytes in per-module maps, keyed first by type and then by name, and answers
 * lookups and enumerations from them. Callers' types and names are turned into normalised keys
 * before the maps are touched, so different spellings of one id or name meet in the same entry. A
 * process-wide registry records which modules are alive, their search order and their
 * redirections, and its single mutex also guards the modules' maps. That mutex is not recursive,
 * so code holding it must not construct a module or call a public routine that locks.
 */
#include "platform/rtl/Resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

// A type or name as stored: the upper-cased text, or an id. Strings sort
// before ids, which is the order the resource compiler writes them in.
struct TResKey {
  bool IsId = false;
  Word Id = 0;
  String Text;

  // A strict ordering over both kinds of key, as std::map requires: "ZOOM" comes before id 1, and
  // id 2 before id 10 because ids compare as numbers.
  friend bool operator<(const TResKey& a, const TResKey& b) {
    if (a.IsId != b.IsId) return !a.IsId;
    if (a.IsId) return a.Id < b.Id;
    return a.Text < b.Text;
  }
  // For a string key the result points into Text, so this key must outlive the returned id.
  TResourceId AsId() const { return IsId ? TResourceId::FromId(Id) : TResourceId(Text); }
};

// "#" and 1 to 5 decimal digits of a value up to 65535.
bool ParseIdText(const char* S, Word& Id) {
  if (!S || S[0] != '#' || !S[1]) return false;
  unsigned v = 0;
  int n = 0;
  for (const char* p = S + 1; *p; ++p, ++n) {
    // The digit limit is tested before the multiplication, so v never exceeds 99999 and cannot
    // overflow.
    if (*p < '0' || *p > '9' || n >= 5) return false;
    v = v * 10 + static_cast<unsigned>(*p - '0');
  }
  if (v > 0xFFFF) return false;
  Id = static_cast<Word>(v);
  return true;
}

// Changes only the bytes a to z, whatever the locale, so other bytes must match exactly. S must
// not be null.
String AsciiUpper(const char* S) {
  String r(S);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

// False for a null or empty text.
bool MakeKey(const TResourceId& R, TResKey& Key) {
  // IsId also accepts text such as "#12", so that text and the number 12 produce the same key.
  if (R.IsId()) {
    Key.IsId = true;
    Key.Id = R.Id();
    return true;
  }
  if (!R.Name() || !*R.Name()) return false;
  Key.IsId = false;
  Key.Text = AsciiUpper(R.Name());
  return true;
}

// Points at something for an empty resource, so that its data is not null.
const Byte EmptyData[1] = {0};

}  // namespace

// What an HRSRC points to. The fields are filled in before the entry enters a map and are not
// changed afterwards, which lets LoadResource and SizeofResource read them without the lock.
struct TResourceEntry {
  TResourceModule* Module = nullptr;
  const Byte* Data = nullptr;
  std::size_t Size = 0;
  // Holds the bytes when the module made its own copy; stays empty for static resources, where
  // Data points at the caller's memory.
  TBytes Owned;
};

struct TResourceModule::TImpl {
  // Type, then name, then entry. Entries sit behind unique_ptr so that their addresses, which are
  // the handles, survive a move into Retired.
  std::map<TResKey, std::map<TResKey, std::unique_ptr<TResourceEntry>>> Types;
  // Replaced and removed entries: handles to them stay valid with the module.
  std::vector<std::unique_ptr<TResourceEntry>> Retired;
  // Number of entries in Types across all types; retired ones are not counted.
  std::size_t Count = 0;
};

namespace {

// Process-wide state. Never destroyed, so that code running at exit may
// still look resources up.
struct TResourceRegistry {
  std::mutex Lock;
  // Lets a module handle be checked by address alone, without dereferencing a pointer that may be
  // stale.
  std::set<const TResourceModule*> Live;
  std::vector<TResourceModule*> Search;
  std::map<TResourceModule*, TResourceModule*> Redirect;
};

TResourceRegistry& Registry() {
  // Created on first use, so modules built during static initialisation find it ready whatever the
  // order of the source files.
  static TResourceRegistry* R = new TResourceRegistry;
  return *R;
}

struct TKeywordType {
  const char* Keyword;
  Word Id;
};

// Keywords must be in upper case here, because they are compared with upper-cased input. Two
// spellings may share an id, as ACCELERATOR and ACCELERATORS both do with 9.
const TKeywordType KeywordTypes[] = {
    {"CURSOR", 1},        {"BITMAP", 2},      {"ICON", 3},         {"MENU", 4},
    {"DIALOG", 5},        {"STRING", 6},      {"FONTDIR", 7},      {"FONT", 8},
    {"ACCELERATOR", 9},   {"ACCELERATORS", 9}, {"RCDATA", 10},     {"MESSAGETABLE", 11},
    {"GROUP_CURSOR", 12}, {"GROUP_ICON", 14}, {"VERSION", 16},     {"VERSIONINFO", 16},
    {"ANICURSOR", 21},    {"ANIICON", 22},    {"HTML", 23},        {"MANIFEST", 24},
};

// The modules a null handle searches, in order.
std::vector<TResourceModule*> SearchChain(TResourceRegistry& R, TResourceModule* Main,
                                          TResourceModule* Lib) {
  // Main and Lib have fixed places at the two ends, so they are skipped in the middle even if
  // registered; otherwise they would be visited twice.
  std::vector<TResourceModule*> chain;
  chain.push_back(Main);
  for (TResourceModule* m : R.Search)
    if (m != Main && m != Lib) chain.push_back(m);
  chain.push_back(Lib);
  return chain;
}

}  // namespace

// Reaches the private part of modules for the free routines below.
struct TResourceModuleAccess {
  static TResourceModule::TImpl& Impl(const TResourceModule* M) { return *M->FImpl; }
};

namespace {

// Call with the registry lock held and M known to be live. Name and Type must come from MakeKey,
// since the comparison here is exact.
HRSRC FindIn(const TResourceModule* M, const TResKey& Name, const TResKey& Type) {
  auto& types = TResourceModuleAccess::Impl(M).Types;
  auto t = types.find(Type);
  if (t == types.end()) return nullptr;
  auto n = t->second.find(Name);
  return n == t->second.end() ? nullptr : n->second.get();
}

}  // namespace

bool TResourceId::IsId() const {
  Word id;
  return FIsId || ParseIdText(FName, id);
}

Word TResourceId::Id() const {
  if (FIsId) return FId;
  Word id = 0;
  // 0 is returned for plain text but is also a possible id, so only IsId tells the two apart.
  return ParseIdText(FName, id) ? id : Word(0);
}

String TResourceId::ToString() const {
  if (FIsId) return "#" + std::to_string(FId);
  return FName ? String(FName) : String();
}

TResourceId ResourceTypeFromKeyword(const char* Keyword) {
  if (Keyword) {
    String up = AsciiUpper(Keyword);
    for (const TKeywordType& k : KeywordTypes)
      if (up == k.Keyword) return TResourceId::FromId(k.Id);
  }
  // Refers to the caller's text and not to the upper-cased copy, which is gone on return. Case is
  // levelled later by MakeKey.
  return TResourceId(Keyword);
}

TResourceModule::TResourceModule(const String& AName) : FName(AName), FImpl(new TImpl) {
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  R.Live.insert(this);
}

// Takes the module out of the registry under the lock first, so no later lookup can reach it, and
// only then frees the entries. Redirections are dropped whether this module is their source or
// their target.
TResourceModule::~TResourceModule() {
  {
    TResourceRegistry& R = Registry();
    std::lock_guard<std::mutex> g(R.Lock);
    R.Live.erase(this);
    R.Search.erase(std::remove(R.Search.begin(), R.Search.end(), this), R.Search.end());
    for (auto it = R.Redirect.begin(); it != R.Redirect.end();) {
      if (it->first == this || it->second == this)
        it = R.Redirect.erase(it);
      else
        ++it;
    }
  }
  delete FImpl;
}

void TResourceModule::AddResource(const TResourceId& Type, const TResourceId& Name,
                                  const void* Data, std::size_t Size) {
  const Byte* p = static_cast<const Byte*>(Data);
  // A null pointer is accepted together with size 0, which stores an empty resource.
  if (Size && !p) throw EArgumentNilException(SArgumentInvalid);
  TResKey t, n;
  if (!MakeKey(Type, t) || !MakeKey(Name, n)) throw EArgumentException(SArgumentInvalid);
  auto e = std::make_unique<TResourceEntry>();
  // The copy is made before the lock is taken, so a large block does not hold up other threads.
  e->Owned.assign(p, p + Size);
  e->Data = e->Owned.data();
  e->Size = Size;
  e->Module = this;
  std::lock_guard<std::mutex> g(Registry().Lock);
  // Indexing creates a null slot for a new key, so a non-null slot means a replacement: the old
  // entry is retired and Count stays the same.
  auto& slot = FImpl->Types[t][n];
  if (slot)
    FImpl->Retired.push_back(std::move(slot));
  else
    ++FImpl->Count;
  slot = std::move(e);
}

void TResourceModule::AddResource(const TResourceId& Type, const TResourceId& Name,
                                  const TBytes& Data) {
  AddResource(Type, Name, Data.data(), Data.size());
}

void TResourceModule::AddStaticResource(const TResourceId& Type, const TResourceId& Name,
                                        const void* Data, std::size_t Size) {
  if (Size && !Data) throw EArgumentNilException(SArgumentInvalid);
  TResKey t, n;
  if (!MakeKey(Type, t) || !MakeKey(Name, n)) throw EArgumentException(SArgumentInvalid);
  auto e = std::make_unique<TResourceEntry>();
  e->Module = this;
  // Only the pointer is kept, so the bytes must stay in place and unchanged while handles to the
  // entry are in use.
  e->Data = static_cast<const Byte*>(Data);
  e->Size = Size;
  std::lock_guard<std::mutex> g(Registry().Lock);
  auto& slot = FImpl->Types[t][n];
  if (slot)
    FImpl->Retired.push_back(std::move(slot));
  else
    ++FImpl->Count;
  slot = std::move(e);
}

bool TResourceModule::RemoveResource(const TResourceId& Type, const TResourceId& Name) {
  TResKey t, n;
  if (!MakeKey(Type, t) || !MakeKey(Name, n)) return false;
  std::lock_guard<std::mutex> g(Registry().Lock);
  auto ti = FImpl->Types.find(t);
  if (ti == FImpl->Types.end()) return false;
  auto ni = ti->second.find(n);
  if (ni == ti->second.end()) return false;
  // The entry is moved to Retired, not destroyed, before its map node is erased, so handles
  // already given out still point at it.
  FImpl->Retired.push_back(std::move(ni->second));
  ti->second.erase(ni);
  // Drops a type along with its last name, so that EnumResourceTypes does not report a type with
  // nothing in it.
  if (ti->second.empty()) FImpl->Types.erase(ti);
  --FImpl->Count;
  return true;
}

std::size_t TResourceModule::ResourceCount() const {
  std::lock_guard<std::mutex> g(Registry().Lock);
  return FImpl->Count;
}

HINSTANCE HInstance() {
  // Allocated once and never deleted, so the handle stays live through program exit.
  static TResourceModule* M = new TResourceModule("vexor");
  return M;
}

HINSTANCE MainInstance() {
  static TResourceModule* M = new TResourceModule("main");
  return M;
}

void RegisterResourceModule(HINSTANCE Module) {
  if (!Module) return;
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  // A handle that is not live is ignored. Registering a module again keeps its first position in
  // the search order.
  if (!R.Live.count(Module)) return;
  if (std::find(R.Search.begin(), R.Search.end(), Module) == R.Search.end())
    R.Search.push_back(Module);
}

void UnregisterResourceModule(HINSTANCE Module) {
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  R.Search.erase(std::remove(R.Search.begin(), R.Search.end(), Module), R.Search.end());
}

// Follows a single step: with A redirected to B and B to C, A gives B. FindResource does not
// consult these redirections, so callers apply this first when they want them.
HINSTANCE FindResourceHInstance(HINSTANCE Instance) {
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  auto it = R.Redirect.find(Instance);
  return it == R.Redirect.end() ? Instance : it->second;
}

void SetResourceHInstance(HINSTANCE Instance, HINSTANCE ResInstance) {
  if (!Instance) return;
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  if (!R.Live.count(Instance)) return;
  // A null target, the instance itself or a module that is not live all clear an existing
  // redirection.
  if (!ResInstance || ResInstance == Instance || !R.Live.count(ResInstance))
    R.Redirect.erase(Instance);
  else
    R.Redirect[Instance] = ResInstance;
}

HINSTANCE FindClassHInstance(const TMetaClass*) { return HInstance(); }

HRSRC FindResource(HMODULE Module, const TResourceId& Name, const TResourceId& Type) {
  TResKey n, t;
  if (!MakeKey(Name, n) || !MakeKey(Type, t)) return nullptr;
  // Both modules are fetched before locking, because their first use runs the module constructor,
  // which takes the same mutex and would deadlock.
  TResourceModule* mainM = MainInstance();
  TResourceModule* lib = HInstance();
  TResourceRegistry& R = Registry();
  std::lock_guard<std::mutex> g(R.Lock);
  // An explicit handle searches that module alone, with no fallback to the chain.
  if (Module) return R.Live.count(Module) ? FindIn(Module, n, t) : nullptr;
  for (TResourceModule* m : SearchChain(R, mainM, lib))
    if (HRSRC r = FindIn(m, n, t)) return r;
  return nullptr;
}

HMODULE FindResourceModule(const TResourceId& Name, const TResourceId& Type) {
  HRSRC r = FindResource(nullptr, Name, Type);
  return r ? r->Module : nullptr;
}

HGLOBAL LoadResource(HMODULE Module, HRSRC ResInfo) {
  // A null Module skips the ownership check and accepts an entry from any module.
  if (!ResInfo || (Module && ResInfo->Module != Module)) return nullptr;
  const Byte* p = ResInfo->Data ? ResInfo->Data : EmptyData;
  return const_cast<Byte*>(p);
}

const void* LockResource(HGLOBAL ResData) { return ResData; }

Cardinal SizeofResource(HMODULE Module, HRSRC ResInfo) {
  if (!ResInfo || (Module && ResInfo->Module != Module)) return 0;
  return static_cast<Cardinal>(ResInfo->Size);
}

bool FreeResource(HGLOBAL) { return false; }

namespace {

struct TEnumItem {
  TResourceModule* Module;
  TResKey Type;
  TResKey Name;
};

// The modules an enumeration covers; empty when Module is not live.
// Called with the lock held.
std::vector<TResourceModule*> EnumModules(HMODULE Module, TResourceModule* mainM,
                                          TResourceModule* lib) {
  TResourceRegistry& R = Registry();
  if (Module) return R.Live.count(Module) ? std::vector<TResourceModule*>{Module}
                                          : std::vector<TResourceModule*>{};
  return SearchChain(R, mainM, lib);
}

}  // namespace

// Works on a snapshot, so changes made by a callback do not affect the running enumeration. With a
// null Module the whole search chain is covered, and a type present in two modules is reported
// once for each.
bool EnumResourceTypes(HMODULE Module, const ENUMRESTYPEPROC& EnumFunc, NativeInt Param) {
  if (!EnumFunc) return false;
  TResourceModule* mainM = MainInstance();
  TResourceModule* lib = HInstance();
  std::vector<TEnumItem> items;
  {
    std::lock_guard<std::mutex> g(Registry().Lock);
    for (TResourceModule* m : EnumModules(Module, mainM, lib))
      for (const auto& t : TResourceModuleAccess::Impl(m).Types)
        items.push_back({m, t.first, {}});
  }
  // Callbacks run without the lock, so they may look resources up.
  for (const TEnumItem& i : items)
    if (!EnumFunc(i.Module, i.Type.AsId(), Param)) return false;
  // False therefore means either that a callback stopped or that nothing was found.
  return !items.empty();
}

bool EnumResourceNames(HMODULE Module, const TResourceId& Type, const ENUMRESNAMEPROC& EnumFunc,
                       NativeInt Param) {
  TResKey t;
  if (!EnumFunc || !MakeKey(Type, t)) return false;
  TResourceModule* mainM = MainInstance();
  TResourceModule* lib = HInstance();
  std::vector<TEnumItem> items;
  {
    std::lock_guard<std::mutex> g(Registry().Lock);
    for (TResourceModule* m : EnumModules(Module, mainM, lib)) {
      auto& types = TResourceModuleAccess::Impl(m).Types;
      auto ti = types.find(t);
      if (ti == types.end()) continue;
      // The keys are copied, because the ids handed to the callbacks point into their text after
      // the lock is released.
      for (const auto& n : ti->second) items.push_back({m, t, n.first});
    }
  }
  for (const TEnumItem& i : items) {
    TResourceId type = i.Type.AsId();
    if (!EnumFunc(i.Module, type, i.Name.AsId(), Param)) return false;
  }
  return !items.empty();
}

TCompiledResource::TCompiledResource(const char* TypeKeyword, const char* Name, const void* Data,
                                     std::size_t Size) {
  // Data is referenced, not copied. HInstance creates the module on demand, so this may run during
  // static initialisation.
  HInstance()->AddStaticResource(ResourceTypeFromKeyword(TypeKeyword), Name, Data, Size);
}

}  // namespace vx
