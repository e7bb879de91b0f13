#pragma once
// Interfaces: TGUID, IInterface, the reference-counted and the non-counting
// implementations, Supports and TInterfacePtr.
//
// An interface is an abstract class with pure virtual operations that derives
// *virtually* from IInterface and names its IID with VX_INTERFACE:
//
//   class IPopupCalculatorVx : public virtual IInterface {
//     VX_INTERFACE(IPopupCalculatorVx, "{697F81AD-0E0F-4A4A-A016-A713620660DE}")
//    public:
//     virtual bool GetFlat() = 0;
//   };
//
// The virtual base gives an object that implements several interfaces one
// IInterface, so one _AddRef/_Release/QueryInterface serves them all. Most
// interfaces are contracts between objects that have other owners (a grid and
// its data set): those objects use the non-counting base and are reached with
// Supports<I>(Obj). Counting (TInterfacedObject, TInterfacePtr) is for objects
// whose lifetime is that of the references to them.

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/rtl/Object.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

using HRESULT = LongInt;
using HResult = HRESULT;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// A globally unique identifier, laid out as the Windows GUID.
struct TGUID {
  Cardinal D1 = 0;
  Word D2 = 0;
  Word D3 = 0;
  Byte D4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

  static constexpr TGUID Empty() { return TGUID(); }
  constexpr bool IsEmpty() const { return *this == TGUID(); }
  friend constexpr bool operator==(const TGUID& A, const TGUID& B) {
    if (A.D1 != B.D1 || A.D2 != B.D2 || A.D3 != B.D3) return false;
    for (int i = 0; i < 8; ++i)
      if (A.D4[i] != B.D4[i]) return false;
    return true;
  }
  // Orders GUIDs so that they can key ordered containers.
  friend constexpr bool operator<(const TGUID& A, const TGUID& B) {
    if (A.D1 != B.D1) return A.D1 < B.D1;
    if (A.D2 != B.D2) return A.D2 < B.D2;
    if (A.D3 != B.D3) return A.D3 < B.D3;
    for (int i = 0; i < 8; ++i)
      if (A.D4[i] != B.D4[i]) return A.D4[i] < B.D4[i];
    return false;
  }
};

class IInterface;

namespace detail {
// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits of either case).
constexpr bool TryParseGUID(const char* S, std::size_t Len, TGUID& Result) {
  if (Len != 38 || S[0] != '{' || S[37] != '}') return false;
  if (S[9] != '-' || S[14] != '-' || S[19] != '-' || S[24] != '-') return false;
  auto Hex = [S](std::size_t From, std::size_t Count, UInt64& Out) {
    Out = 0;
    for (std::size_t i = From; i < From + Count; ++i) {
      int v = HexDigitValue(S[i]);
      if (v < 0) return false;
      Out = Out * 16 + static_cast<UInt64>(v);
    }
    return true;
  };
  UInt64 v = 0;
  TGUID g;
  if (!Hex(1, 8, v)) return false;
  g.D1 = static_cast<Cardinal>(v);
  if (!Hex(10, 4, v)) return false;
  g.D2 = static_cast<Word>(v);
  if (!Hex(15, 4, v)) return false;
  g.D3 = static_cast<Word>(v);
  const std::size_t Pos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!Hex(Pos[i], 2, v)) return false;
    g.D4[i] = static_cast<Byte>(v);
  }
  Result = g;
  return true;
}

// For IIDs written in the source: a malformed literal does not compile.
consteval TGUID GUIDLiteral(const char* S) {
  std::size_t Len = 0;
  while (S[Len]) ++Len;
  TGUID g;
  if (!TryParseGUID(S, Len, g)) throw "malformed GUID literal";
  return g;
}

using TInterfaceCast = void* (*)(TObject* Obj);
using TInterfaceToUnknown = IInterface* (*)(void* Intf);
template <typename I>
void* InterfaceCast(TObject* Obj) {
  return static_cast<void*>(dynamic_cast<I*>(Obj));
}
template <typename I>
IInterface* InterfaceToUnknown(void* Intf) {
  if constexpr (std::is_convertible_v<I*, IInterface*>)
    return static_cast<I*>(Intf);
  else
    return nullptr;
}
// Records which C++ type an IID stands for, so that QueryInterface can answer
// for any registered interface an object implements. VX_INTERFACE calls it.
bool RegisterInterface(const TGUID& IID, TInterfaceCast Cast, TInterfaceToUnknown ToUnknown);
// The IInterface of an implementation of the registered interface IID, as
// QueryInterface hands it out; null for an unregistered IID.
IInterface* InterfaceToUnknownOf(const TGUID& IID, void* Intf);
}  // namespace detail

// Declares an interface's IID inside its class body (leaves the access public).
#define VX_INTERFACE(Name, GuidText)                                              \
 public:                                                                          \
  static constexpr ::vx::TGUID IID = ::vx::detail::GUIDLiteral(GuidText);        \
                                                                                  \
 private:                                                                         \
  inline static const bool FIIDRegistered =                                       \
      ::vx::detail::RegisterInterface(IID, &::vx::detail::InterfaceCast<Name>,    \
                                      &::vx::detail::InterfaceToUnknown<Name>);   \
                                                                                  \
 public:

// Raises EConvertError with SInvalidGUID unless S has the form above.
TGUID StringToGUID(const String& S);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex digits.
String GUIDToString(const TGUID& Guid);
inline bool IsEqualGUID(const TGUID& A, const TGUID& B) { return A == B; }
// A new random (version 4) GUID; always S_OK.
HRESULT CreateGUID(TGUID& Guid);

// The root of every interface.
class IInterface {
  VX_INTERFACE(IInterface, "{00000000-0000-0000-C000-000000000046}")
 public:
  // Sets *Obj to the object's implementation of the interface IID and adds a
  // reference to it (S_OK), or sets it to null (E_NOINTERFACE).
  virtual HRESULT QueryInterface(const TGUID& IID, void** Obj) = 0;
  // Return the new reference count; -1 for objects that do not count.
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

 protected:
  // Objects are freed through their class, never through an interface.
  ~IInterface() = default;
};
using IUnknown = IInterface;

// Answers QueryInterface for Obj from the interfaces registered with
// VX_INTERFACE that Obj's class implements; adds no reference.
void* GetInterfaceOf(TObject* Obj, const TGUID& IID);

// Implements IInterface without counting: _AddRef and _Release return -1 and
// the object lives until its owner or creator frees it. Mixed into TComponent
// and into other TObject descendants that implement interfaces as contracts.
class TNoRefCountInterface : public virtual IInterface {
 public:
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

 protected:
  ~TNoRefCountInterface() = default;
};

// A TObject whose interfaces do not count references.
class TNoRefCountObject : public TObject, public TNoRefCountInterface {
  VX_CLASS(TNoRefCountObject, TObject)
 public:
  TNoRefCountObject() = default;
};

// A reference-counted object: it frees itself when the count drops to zero
// after having been raised. An object whose count was never raised is freed
// by its creator like any other. Deleting it while references remain is a
// bug, as is handing out a counted reference to it from its constructor.
class TInterfacedObject : public TObject, public virtual IInterface {
  VX_CLASS(TInterfacedObject, TObject)
 public:
  TInterfacedObject() = default;
  ~TInterfacedObject() override = default;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override;
  Integer _Release() override;
  Integer RefCount() const { return FRefCount.load(); }

 private:
  std::atomic<Integer> FRefCount{0};
};

// Holds one counted reference to an interface: _AddRef on copy, _Release on
// destruction, as an interface variable of the class library does.
template <typename I>
class TInterfacePtr {
 public:
  TInterfacePtr() = default;
  TInterfacePtr(std::nullptr_t) {}
  TInterfacePtr(I* P) : FPtr(P) {
    if (FPtr) FPtr->_AddRef();
  }
  TInterfacePtr(const TInterfacePtr& Other) : TInterfacePtr(Other.FPtr) {}
  TInterfacePtr(TInterfacePtr&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
  template <typename J>
    requires std::is_convertible_v<J*, I*>
  TInterfacePtr(const TInterfacePtr<J>& Other) : TInterfacePtr(Other.get()) {}
  ~TInterfacePtr() { reset(); }

  TInterfacePtr& operator=(const TInterfacePtr& Other) {
    reset(Other.FPtr);
    return *this;
  }
  TInterfacePtr& operator=(TInterfacePtr&& Other) noexcept {
    if (this != &Other) Attach(std::exchange(Other.FPtr, nullptr));
    return *this;
  }
  TInterfacePtr& operator=(I* P) {
    reset(P);
    return *this;
  }
  TInterfacePtr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  I* get() const { return FPtr; }
  I* operator->() const { return FPtr; }
  I& operator*() const { return *FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }

  // Refers to P (adding a reference) and drops the old reference. The old
  // reference is dropped last, so that resetting to an object the old one
  // keeps alive is safe.
  void reset(I* P = nullptr) {
    if (P) P->_AddRef();
    Attach(P);
  }
  // Takes over a reference the caller already holds (from QueryInterface).
  void Attach(I* P) {
    I* Old = std::exchange(FPtr, P);
    if (Old) Old->_Release();
  }
  // Gives up the reference without releasing it.
  I* Detach() { return std::exchange(FPtr, nullptr); }

  friend bool operator==(const TInterfacePtr& A, const TInterfacePtr& B) { return A.FPtr == B.FPtr; }
  friend bool operator==(const TInterfacePtr& A, const I* B) { return A.FPtr == B; }
  friend bool operator==(const TInterfacePtr& A, std::nullptr_t) { return A.FPtr == nullptr; }

 private:
  I* FPtr = nullptr;
};

namespace detail {
template <typename T>
IInterface* AsUnknown(T* Instance) {
  if constexpr (std::is_convertible_v<T*, IInterface*>)
    return Instance;
  else
    return dynamic_cast<IInterface*>(Instance);
}
template <typename T>
TObject* AsObject(T* Instance) {
  if constexpr (std::is_convertible_v<T*, TObject*>)
    return Instance;
  else
    return dynamic_cast<TObject*>(Instance);
}
}  // namespace detail

// The C++ form: Instance's implementation of I, or null. Adds no reference,
// so it is the form for objects that have an owner.
template <typename I, typename T>
  requires std::is_polymorphic_v<T>
I* Supports(T* Instance) {
  return Instance ? dynamic_cast<I*>(Instance) : nullptr;
}
template <typename I, typename T>
  requires std::is_polymorphic_v<T>
const I* Supports(const T* Instance) {
  return Instance ? dynamic_cast<const I*>(Instance) : nullptr;
}

// Whether Instance (an object or an interface) implements IID. It leaves
// Instance's reference count as it was, so asking never frees the object.
template <typename T>
  requires std::is_polymorphic_v<T>
bool Supports(T* Instance, const TGUID& IID) {
  if (!Instance) return false;
  if (TObject* Obj = detail::AsObject(Instance))
    if (GetInterfaceOf(Obj, IID)) return true;
  // An object may hand out another object's implementation: the reference
  // QueryInterface took is given back at once.
  if (IInterface* Unk = detail::AsUnknown(Instance)) {
    void* P = nullptr;
    if (Unk->QueryInterface(IID, &P) == S_OK && P) {
      if (IInterface* Got = detail::InterfaceToUnknownOf(IID, P)) Got->_Release();
      return true;
    }
  }
  return false;
}

// The class library's form with an out interface: Intf receives a counted
// reference to Instance's implementation of IID (which must be I's IID), or
// null. Counting applies: when Intf is the only reference to a counted object,
// letting it go frees the object.
template <typename I, typename T>
  requires std::is_polymorphic_v<T>
bool Supports(T* Instance, const TGUID& IID, TInterfacePtr<I>& Intf) {
  Intf = nullptr;
  if (!Instance) return false;
  IInterface* Unk = detail::AsUnknown(Instance);
  if (!Unk) return false;
  void* P = nullptr;
  if (Unk->QueryInterface(IID, &P) != S_OK || !P) return false;
  Intf.Attach(static_cast<I*>(P));
  return true;
}

}  // namespace vx
