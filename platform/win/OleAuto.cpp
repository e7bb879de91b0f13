/*
 * Carries calls by name from a Variant to the IDispatch object inside it, and keeps the
 * process-wide table of factories that make such objects. VarFromDispatch wraps an object in a
 * custom Variant and VarToDispatch takes it out again; the property and method calls share one
 * helper that forwards to Invoke and turns foreign exceptions into automation errors.
 * CreateOleObject finds a factory under the table's lock, runs it without the lock and accepts
 * only a result that holds an automation object.
 */
#include "platform/win/OleAuto.h"

#include <map>
#include <mutex>

#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(EOleError)
VX_IMPLEMENT_CLASS(EOleSysError)
VX_IMPLEMENT_CLASS(EOleException)

namespace {

// What a Variant of an automation object carries: a shared reference.
class TDispatchData : public TCustomVariantData {
 public:
  explicit TDispatchData(std::shared_ptr<IDispatch> ADispatch) : Dispatch(std::move(ADispatch)) {}
  // A clone takes one more reference to the same object; the object itself is not duplicated.
  std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TDispatchData>(Dispatch); }
  std::shared_ptr<IDispatch> Dispatch;
};

// Objects cannot be converted, compared or computed with: the base type's
// defaults raise for all of that.
class TDispatchVariantType : public TCustomVariantType {
  VX_CLASS(TDispatchVariantType, TCustomVariantType)
 public:
  TDispatchVariantType() = default;
};

VX_IMPLEMENT_CLASS(TDispatchVariantType)

TDispatchVariantType& DispatchVariantType() {
  // Built on the first call, so it is ready even when start-up code elsewhere asks before the
  // constant below is initialised.
  static TDispatchVariantType Instance;
  return Instance;
}

// Registered at start-up so that the type code does not depend on who asks first.
const TVarType GDispatchVarType = DispatchVariantType().VarType();

struct TServerRegistry {
  std::mutex Lock;
  // Keys are upper case, and an empty factory is not stored, so an entry can be called.
  std::map<String, TOleServerFactory> Factories;
};

TServerRegistry& Servers() {
  static TServerRegistry Instance;
  return Instance;
}

// "Excel.Application" and "excel.application" both become "EXCEL.APPLICATION".
String ProgIDKey(const String& ProgID) { return UpperCase(ProgID); }

Variant Call(const Variant& Obj, const String& Name, Word Flags, const TOleArgs& Args) {
  // The local reference keeps the object alive until Invoke returns, even if the call makes the
  // caller's Variant let go of it.
  std::shared_ptr<IDispatch> D = VarToDispatch(Obj);
  try {
    return D->Invoke(Name, Flags, Args);
  } catch (const EOleError&) {
    throw;
  } catch (const std::exception& E) {
    throw EOleException(E.what(), DISP_E_EXCEPTION, String());
  }
}

}  // namespace

TVarType VarDispatchType() {
  (void)GDispatchVarType;
  return DispatchVariantType().VarType();
}

Variant VarFromDispatch(std::shared_ptr<IDispatch> Dispatch) {
  // A null pointer becomes an unassigned Variant, so Call can use the pointer it unwraps without a
  // null check.
  if (!Dispatch) return Unassigned();
  return Variant::FromCustom(VarDispatchType(), std::make_unique<TDispatchData>(std::move(Dispatch)));
}

bool VarIsDispatch(const Variant& V) { return V.VType() == VarDispatchType(); }

std::shared_ptr<IDispatch> VarToDispatch(const Variant& V) {
  if (!VarIsDispatch(V)) throw EOleError("Variant does not reference an automation object");
  // The check above makes the cast valid: VarFromDispatch pairs this type code with TDispatchData.
  return static_cast<const TDispatchData*>(V.CustomData())->Dispatch;
}

Variant OlePropertyGet(const Variant& Obj, const String& Name, const TOleArgs& Args) {
  return Call(Obj, Name, DISPATCH_PROPERTYGET, Args);
}

void OlePropertySet(const Variant& Obj, const String& Name, const Variant& Value) {
  Call(Obj, Name, DISPATCH_PROPERTYPUT, {Value});
}

void OlePropertySet(const Variant& Obj, const String& Name, const TOleArgs& Args, const Variant& Value) {
  TOleArgs All = Args;
  // The value goes last: arguments {1, 1} and value "Total" reach the server as {1, 1, "Total"}.
  All.push_back(Value);
  Call(Obj, Name, DISPATCH_PROPERTYPUT, All);
}

Variant OleFunction(const Variant& Obj, const String& Name, const TOleArgs& Args) {
  return Call(Obj, Name, DISPATCH_METHOD, Args);
}

void OleProcedure(const Variant& Obj, const String& Name, const TOleArgs& Args) {
  Call(Obj, Name, DISPATCH_METHOD, Args);
}

TOleServerFactory RegisterOleServer(const String& ProgID, TOleServerFactory Factory) {
  TServerRegistry& R = Servers();
  std::lock_guard<std::mutex> Guard(R.Lock);
  const String Key = ProgIDKey(ProgID);
  TOleServerFactory Previous;
  auto It = R.Factories.find(Key);
  if (It != R.Factories.end()) {
    // The old entry has to go first, because emplace leaves an existing key as it is.
    Previous = std::move(It->second);
    R.Factories.erase(It);
  }
  if (Factory) R.Factories.emplace(Key, std::move(Factory));
  return Previous;
}

bool IsOleServerRegistered(const String& ProgID) {
  TServerRegistry& R = Servers();
  std::lock_guard<std::mutex> Guard(R.Lock);
  return R.Factories.count(ProgIDKey(ProgID)) != 0;
}

void CheckOleClassString(const String& ProgID) {
  if (!IsOleServerRegistered(ProgID)) throw EOleSysError("Invalid class string", CO_E_CLASSSTRING);
}

Variant CreateOleObject(const String& ClassName) {
  // The factory is copied out and called after the lock is released, since it may register or
  // create servers itself and a std::mutex cannot be locked twice by one thread.
  TOleServerFactory Factory;
  {
    TServerRegistry& R = Servers();
    std::lock_guard<std::mutex> Guard(R.Lock);
    auto It = R.Factories.find(ProgIDKey(ClassName));
    if (It != R.Factories.end()) Factory = It->second;
  }
  if (!Factory) throw EOleSysError("Invalid class string", CO_E_CLASSSTRING);
  Variant Result;
  try {
    Result = Factory();
  } catch (const EOleError&) {
    throw;
  } catch (const std::exception& E) {
    throw EOleSysError(E.what(), CO_E_SERVER_EXEC_FAILURE);
  }
  if (!VarIsDispatch(Result)) throw EOleSysError("No such interface supported", E_NOINTERFACE);
  return Result;
}

TOleServerRegistration::TOleServerRegistration(const String& ProgID, TOleServerFactory Factory)
    : FProgID(ProgID), FPrevious(RegisterOleServer(ProgID, std::move(Factory))) {}

// An empty FPrevious removes the entry. Guards for one identifier must end in reverse order of
// their creation, or an older factory is put back over a newer one.
TOleServerRegistration::~TOleServerRegistration() { RegisterOleServer(FProgID, std::move(FPrevious)); }

TOleServerFactory RegisterLibreOfficeCalcOleServer(const String& ProgID, const TLibreOfficeOleOptions& Options) {
  return RegisterOleServer(ProgID, LibreOfficeCalcOleServerFactory(Options));
}

}  // namespace vx
