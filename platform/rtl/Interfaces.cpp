/*
 * Keeps a process-wide table from interface GUID to a pair of conversion functions, and answers
 * interface queries on objects from it. Registration fills the table; a query looks up the GUID,
 * casts the object to the interface pointer and, for counted objects, takes a reference through
 * the interface's IInterface. GUID parsing, formatting and random creation are here too.
 */
#include "platform/rtl/Interfaces.h"

#include <map>
#include <mutex>
#include <random>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TNoRefCountObject)
VX_IMPLEMENT_CLASS(TInterfacedObject)

namespace detail {
namespace {
struct TInterfaceEntry {
  TInterfaceCast Cast;
  TInterfaceToUnknown ToUnknown;
};

// Filled during static initialisation of every unit that declares an
// interface, read afterwards from any thread.
struct TInterfaceRegistry {
  std::mutex Lock;
  std::map<TGUID, TInterfaceEntry> Entries;
};

TInterfaceRegistry& Registry() {
  // A function-local static is built on first use, so registrations made during static
  // initialisation find it ready whatever the order of the units.
  static TInterfaceRegistry R;
  return R;
}

bool FindEntry(const TGUID& IID, TInterfaceEntry& Entry) {
  TInterfaceRegistry& R = Registry();
  std::lock_guard<std::mutex> Guard(R.Lock);
  auto It = R.Entries.find(IID);
  if (It == R.Entries.end()) return false;
  // Copied out under the lock, so callers run the conversion functions after it is released.
  Entry = It->second;
  return true;
}
}  // namespace

bool RegisterInterface(const TGUID& IID, TInterfaceCast Cast, TInterfaceToUnknown ToUnknown) {
  TInterfaceRegistry& R = Registry();
  std::lock_guard<std::mutex> Guard(R.Lock);
  // The same interface seen from several units registers once.
  R.Entries.emplace(IID, TInterfaceEntry{Cast, ToUnknown});
  return true;
}

// Intf must be the pointer that Cast gave for this same IID: being a void*, it carries no type to
// check or adjust by.
IInterface* InterfaceToUnknownOf(const TGUID& IID, void* Intf) {
  TInterfaceEntry Entry;
  if (!Intf || !FindEntry(IID, Entry)) return nullptr;
  return Entry.ToUnknown(Intf);
}
}  // namespace detail

TGUID StringToGUID(const String& S) {
  TGUID g;
  if (!detail::TryParseGUID(S.data(), S.size(), g)) throw EConvertError(SInvalidGUID, {S});
  return g;
}

String GUIDToString(const TGUID& Guid) {
  static const char Digits[] = "0123456789ABCDEF";
  String r;
  r.reserve(38);
  auto Put = [&r](UInt64 V, int Count) {
    // Highest digit first with leading zeros kept: 0x1F with Count 4 gives "001F".
    for (int i = Count - 1; i >= 0; --i) r += Digits[(V >> (i * 4)) & 0xF];
  };
  r += '{';
  Put(Guid.D1, 8);
  r += '-';
  Put(Guid.D2, 4);
  r += '-';
  Put(Guid.D3, 4);
  r += '-';
  Put(Guid.D4[0], 2);
  Put(Guid.D4[1], 2);
  r += '-';
  for (int i = 2; i < 8; ++i) Put(Guid.D4[i], 2);
  r += '}';
  return r;
}

HRESULT CreateGUID(TGUID& Guid) {
  static std::mutex Lock;
  static std::mt19937_64 Engine{std::random_device{}()};
  UInt64 A, B;
  {
    std::lock_guard<std::mutex> Guard(Lock);
    A = Engine();
    B = Engine();
  }
  Guid.D1 = static_cast<Cardinal>(A >> 32);
  Guid.D2 = static_cast<Word>(A >> 16);
  // Keeps the low 12 bits of A, so 0xABCD becomes 0x4BCD.
  Guid.D3 = static_cast<Word>((A & 0x0FFF) | 0x4000);  // version 4
  for (int i = 0; i < 8; ++i) Guid.D4[i] = static_cast<Byte>(B >> (56 - 8 * i));
  Guid.D4[0] = static_cast<Byte>((Guid.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return S_OK;
}

void* GetInterfaceOf(TObject* Obj, const TGUID& IID) {
  detail::TInterfaceEntry Entry;
  if (!Obj || !detail::FindEntry(IID, Entry)) return nullptr;
  return Entry.Cast(Obj);
}

namespace {
// QueryInterface through the registry; Counted adds the reference COM asks for.
HRESULT QueryRegistered(TObject* Self, const TGUID& IID, void** Obj, bool Counted) {
  if (!Obj) return E_NOINTERFACE;
  void* P = GetInterfaceOf(Self, IID);
  *Obj = P;
  if (!P) return E_NOINTERFACE;
  if (Counted)
    if (IInterface* Unk = detail::InterfaceToUnknownOf(IID, P)) Unk->_AddRef();
  return S_OK;
}
}  // namespace

HRESULT TNoRefCountInterface::QueryInterface(const TGUID& IID, void** Obj) {
  // A null result of the cast, for an object that is not a TObject, ends as E_NOINTERFACE.
  return QueryRegistered(dynamic_cast<TObject*>(this), IID, Obj, false);
}

HRESULT TInterfacedObject::QueryInterface(const TGUID& IID, void** Obj) {
  return QueryRegistered(this, IID, Obj, true);
}

Integer TInterfacedObject::_AddRef() { return FRefCount.fetch_add(1) + 1; }

Integer TInterfacedObject::_Release() {
  // The count is kept in a local because the member is gone after the delete; the atomic
  // subtraction lets just one caller see zero.
  const Integer Result = FRefCount.fetch_sub(1) - 1;
  if (Result == 0) delete this;
  return Result;
}

}  // namespace vx
