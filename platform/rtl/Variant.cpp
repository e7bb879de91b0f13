// Variant: construction, copying, type tests and names, the Null settings and
// the registry of custom Variant types. Conversions are in Variant.Convert.cpp,
// operators in Variant.Ops.cpp, arrays in Variant.Arrays.cpp.

#include "platform/rtl/Variant.h"

#include <array>
#include <atomic>
#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.Impl.h"

namespace vx {

// Copies of numbers are two words; keep it so.
static_assert(sizeof(Variant) == 16);

// ---------------------------------------------------------------------------
// Construction and copying

Variant::Variant(const String& V) : FType(varUString) { FValue.VPointer = new TVarStr(V); }
Variant::Variant(String&& V) : FType(varUString) { FValue.VPointer = new TVarStr(std::move(V)); }
Variant::Variant(const char* V) : FType(varUString) {
  FValue.VPointer = new TVarStr(V ? String(V) : String());
}
// A char is taken as the code point of its byte, as TVarRec takes it, so
// that no byte above 127 makes the text ill-formed.
Variant::Variant(char V) : FType(varUString) {
  // With a signed char, byte 0xE9 is -23 and would widen to a huge code; going through unsigned
  // char makes it 233, the character U+00E9.
  FValue.VPointer = new TVarStr(CharToStr(Char(static_cast<unsigned char>(V))));
}
Variant::Variant(char16_t V) : FType(varUString) { FValue.VPointer = new TVarStr(CharToStr(V)); }
Variant::Variant(char32_t V) : FType(varUString) { FValue.VPointer = new TVarStr(CharToStr(V)); }

// Builds a varUString value, then changes only the tag, so the three text types share one
// representation. AType must be varOleStr, varString or varUString: copying and releasing find the
// TVarStr by these codes.
Variant VariantImpl::MakeStr(TVarType AType, String Value) {
  Variant r(std::move(Value));
  r.FType = AType;
  return r;
}

// Takes A over without raising its count, so the caller's reference passes to the result. The
// element type stays in the low bits: an array of varVariant gets 0x200C.
Variant VariantImpl::MakeArray(TVarArray* A) {
  Variant r;
  r.FType = varArray | A->ElementType;
  r.FValue.VPointer = A;
  return r;
}

// Called with FType and FValue already copied from Source.
const String* Variant::StringData() const {
  // The pointer leads into the shared text itself, so it must not outlive the value held here.
  if (FType == varOleStr || FType == varString || FType == varUString) return &VariantImpl::Str(*this);
  return nullptr;
}

// On entry FValue still holds Source's pointer. Sharing text or an unlocked array therefore needs
// only one more reference, while a locked array or custom value must replace that pointer with its
// own data.
void Variant::CopyOwned(const Variant& Source) {
  if (FType & varArray) {
    TVarArray* A = VariantImpl::Arr(Source);
    // Elements handed out by VarArrayLock may be written through at any
    // time, so a locked array is never shared.
    if (A->LockCount > 0)
      FValue.VPointer = new TVarArray(*A);
    else
      A->RefCount.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  if (FType == varOleStr || FType == varString || FType == varUString) {
    // Relaxed order is enough, since Source holds a reference during the copy and the count cannot
    // reach zero meanwhile.
    VariantImpl::StrRep(Source)->RefCount.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // A custom value: its type makes the copy.
  TVarType T = FType;
  // The pointer bits still belong to Source. Without this reset, an assignment to *this inside the
  // type's Copy would release Source's data.
  FType = varEmpty;
  FValue.VInt64 = 0;
  TCustomVariantType* Handler = VariantImpl::Handler(T);
  if (!Handler) {
    // The type is gone; the data can still copy itself.
    FValue.VPointer = VariantImpl::Custom(Source)->Clone().release();
    // The tag is set only after Clone has succeeded; if Clone raises, this Variant is still
    // Unassigned and owns nothing.
    FType = T;
    return;
  }
  try {
    Handler->Copy(*this, Source, false);
  } catch (...) {
    // The copy constructor calls this, and a constructor that raises gets no destructor call, so
    // whatever Copy had already stored must be released here.
    if (OwnsData()) ReleaseOwned();
    FType = varEmpty;
    throw;
  }
}

// Drops this Variant's hold on its heap data. Custom data is deleted directly through its virtual
// destructor, without asking the registered type, so this also works once the type has been
// unregistered. FValue keeps its old bits; the varEmpty tag is what stops a second release.
void Variant::ReleaseOwned() noexcept {
  if (FType & varArray) {
    TVarArray* A = VariantImpl::Arr(*this);
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner.
    // Acquire-release order lets the deleting thread see what the other owners did before they let
    // go.
    if (A->RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete A;
  } else if (FType == varOleStr || FType == varString || FType == varUString) {
    TVarStr* S = VariantImpl::StrRep(*this);
    if (S->RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete S;
  } else if (VariantImpl::IsCustomType(FType)) {
    delete VariantImpl::Custom(*this);
  }
  FType = varEmpty;
}

// Gives a custom type the chance to do its own clearing. If the type is unregistered, or its Clear
// leaves the value in place, the plain assignment below releases the data anyway.
void Variant::Clear() {
  if (VariantImpl::IsCustomType(FType)) {
    if (TCustomVariantType* Handler = VariantImpl::Handler(FType)) {
      Handler->Clear(*this);
      if (FType == varEmpty) return;
    }
  }
  *this = Variant();
}

// Both checks run while Data still owns the object, so a raise destroys it. Ownership moves to the
// result only after that, where nothing further can raise.
Variant Variant::FromCustom(TVarType AVarType, std::unique_ptr<TCustomVariantData> Data) {
  if (!VariantImpl::IsCustomType(AVarType) || !VariantImpl::Handler(AVarType))
    throw EVariantBadVarTypeError(SVarBadType);
  if (!Data) throw EVariantInvalidArgError(SVarInvalid);
  Variant r;
  r.FValue.VPointer = Data.release();
  r.FType = AVarType;
  return r;
}

const TCustomVariantData* Variant::CustomData() const {
  return VariantImpl::IsCustomType(FType) ? VariantImpl::Custom(*this) : nullptr;
}

// The Variant keeps ownership: callers must not delete the result or use it after the Variant is
// assigned, cleared or destroyed.
TCustomVariantData* Variant::CustomData() {
  return VariantImpl::IsCustomType(FType) ? VariantImpl::Custom(*this) : nullptr;
}

Variant Null() { return VariantImpl::MakeNull(); }

Variant EmptyParam() { return VariantImpl::MakeInt(varError, VAR_PARAMNOTFOUND); }

Variant VarAsError(Integer AResult) { return VariantImpl::MakeInt(varError, AResult); }

Variant VarFromDateTime(TDateTime DateTime) { return VariantImpl::MakeDouble(varDate, DateTime); }

// ---------------------------------------------------------------------------
// Type tests

bool VarTypeIsOrdinal(TVarType AVarType) {
  return VariantImpl::IsIntType(AVarType) || AVarType == varBoolean;
}

bool VarTypeIsFloat(TVarType AVarType) {
  // varDate is left out although it is stored as a double, so a date is not numeric either. Array
  // codes fail too: 0x2005 is not varDouble.
  return AVarType == varSingle || AVarType == varDouble || AVarType == varCurrency;
}

bool VarTypeIsNumeric(TVarType AVarType) {
  return VarTypeIsOrdinal(AVarType) || VarTypeIsFloat(AVarType);
}

bool VarTypeIsStr(TVarType AVarType) { return VariantImpl::IsStrType(AVarType); }

bool VarIsOrdinal(const Variant& V) { return VarTypeIsOrdinal(V.VType()); }
bool VarIsFloat(const Variant& V) { return VarTypeIsFloat(V.VType()); }
bool VarIsNumeric(const Variant& V) { return VarTypeIsNumeric(V.VType()); }
bool VarIsStr(const Variant& V) { return VarTypeIsStr(V.VType()); }

// Codes must match exactly, so an Integer array (0x2003) does not match varInteger. An empty list
// gives false.
bool VarIsType(const Variant& V, std::initializer_list<TVarType> AVarTypes) {
  for (TVarType T : AVarTypes)
    if (V.VType() == T) return true;
  return false;
}

// Null is not clear, nor is a custom value whose type is no longer registered.
bool VarIsClear(const Variant& V) {
  if (V.VType() == varEmpty) return true;
  if (VariantImpl::IsCustomType(V.VType()))
    if (TCustomVariantType* Handler = VariantImpl::Handler(V.VType())) return Handler->IsClear(V);
  return false;
}

bool VarIsError(const Variant& V) { return V.VType() == varError; }

bool VarIsError(const Variant& V, Integer& AResult) {
  // AResult is left untouched when V holds no error.
  if (V.VType() != varError) return false;
  AResult = Integer(VariantImpl::I64(V));
  return true;
}

bool VarIsEmptyParam(const Variant& V) {
  // As an Integer the constant is negative (-2147352572) and is sign-extended for this comparison,
  // so the stored code must be sign-extended as well.
  return V.VType() == varError && VariantImpl::I64(V) == VAR_PARAMNOTFOUND;
}

String VarTypeAsText(TVarType AVarType) {
  static const char* const Names[] = {
      "Empty",   "Null",    "Smallint", "Integer", "Single",  "Double", "Currency", "Date",
      "OleStr",  "Dispatch", "Error",   "Boolean", "Variant", "Unknown", "Decimal", nullptr,
      "ShortInt", "Byte",   "Word",     "LongWord", "Int64",  "UInt64"};
  // The array and by-reference flags are cut off for the lookup and come back as prefixes: 0x6003
  // gives 3, "Integer", then "Array Integer", then "ByRef Array Integer".
  TVarType T = AVarType & varTypeMask;
  String Result;
  // The table is indexed by type code, so its order must follow the constants. Code 0x000F has no
  // name; its null entry keeps the later names in step and sends it on to the hex form.
  if (T < std::size(Names) && Names[T]) {
    Result = Names[T];
  } else if (T == varString) {
    Result = "String";
  } else if (T == varAny) {
    Result = "Any";
  } else if (T == varUString) {
    Result = "UnicodeString";
  } else {
    TCustomVariantType* Handler = nullptr;
    if (FindCustomVariantType(T, Handler) && !Handler->ClassName().empty()) {
      const String& N = Handler->ClassName();
      // A class named just "T" keeps its name, so the result is never empty here.
      Result = N.size() > 1 && (N[0] == 'T' || N[0] == 't') ? N.substr(1) : N;
    } else {
      Result = "$" + IntToHex(Integer(T), 4);
    }
  }
  if (AVarType & varArray) Result = "Array " + Result;
  if (AVarType & varByRef) Result = "ByRef " + Result;
  return Result;
}

// ---------------------------------------------------------------------------
// Settings

namespace {
// Each setting stands alone and publishes no other data, so relaxed loads and stores suffice.
std::atomic<bool> GNullStrictConvert{true};
std::atomic<int> GNullEqualityRule{ncrLoose};
std::atomic<int> GNullMagnitudeRule{ncrLoose};
std::mutex GNullAsStringLock;
// Call only with GNullAsStringLock held; the String itself is not atomic.
String& NullAsStringStore() {
  static String S;
  return S;
}
}  // namespace

bool NullStrictConvert() { return GNullStrictConvert.load(std::memory_order_relaxed); }
void SetNullStrictConvert(bool Value) { GNullStrictConvert.store(Value, std::memory_order_relaxed); }

String NullAsStringValue() {
  std::lock_guard<std::mutex> Lock(GNullAsStringLock);
  // The returned copy is made before the lock is released, so a concurrent setter cannot change it
  // halfway.
  return NullAsStringStore();
}
void SetNullAsStringValue(const String& Value) {
  std::lock_guard<std::mutex> Lock(GNullAsStringLock);
  NullAsStringStore() = Value;
}

TNullCompareRule NullEqualityRule() {
  return TNullCompareRule(GNullEqualityRule.load(std::memory_order_relaxed));
}
void SetNullEqualityRule(TNullCompareRule Value) {
  GNullEqualityRule.store(Value, std::memory_order_relaxed);
}
TNullCompareRule NullMagnitudeRule() {
  return TNullCompareRule(GNullMagnitudeRule.load(std::memory_order_relaxed));
}
void SetNullMagnitudeRule(TNullCompareRule Value) {
  GNullMagnitudeRule.store(Value, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// Custom Variant types

VX_IMPLEMENT_CLASS(TCustomVariantType)

namespace {
// One slot for each code from 0x010F to 0x0FFF, 3825 in all; the slot index is the code minus
// CFirstUserType.
constexpr std::size_t CustomSlots = std::size_t(varTypeMask) + 1 - CFirstUserType;
// Lookups happen on every operation with a custom value and take no lock;
// registration is serialised.
std::array<std::atomic<TCustomVariantType*>, CustomSlots> GCustomTypes{};
std::mutex GCustomTypesLock;
}  // namespace

TCustomVariantType* VariantImpl::Handler(TVarType T) {
  if (!IsCustomType(T)) return nullptr;
  // The range test above keeps the index inside the table. Acquire pairs with the release stores
  // made at registration.
  return GCustomTypes[T - CFirstUserType].load(std::memory_order_acquire);
}

// Takes the lowest free code, so the first type registered this way in an empty table gets 0x010F.
// Search and store happen under one lock, otherwise two types could claim the same slot.
TCustomVariantType::TCustomVariantType() {
  std::lock_guard<std::mutex> Lock(GCustomTypesLock);
  for (std::size_t i = 0; i < CustomSlots; ++i) {
    if (!GCustomTypes[i].load(std::memory_order_relaxed)) {
      FVarType = TVarType(CFirstUserType + i);
      GCustomTypes[i].store(this, std::memory_order_release);
      return;
    }
  }
  throw EVariantError(SVarTypeTooManyCustom);
}

TCustomVariantType::TCustomVariantType(TVarType RequestedVarType) { Register(RequestedVarType); }

// Both range checks must come before the subtraction that forms the slot index. FVarType is set
// only once the slot is known to be free, so a failed registration leaves the table as it was.
void TCustomVariantType::Register(TVarType AVarType) {
  if (AVarType > varTypeMask)
    throw EVariantError(SVarTypeOutOfRangeWithPrefix, {"$", Integer(AVarType)});
  if (AVarType < CFirstUserType)
    throw EVariantError(SVarTypeNotUsableWithPrefix, {"$", Integer(AVarType)});
  std::lock_guard<std::mutex> Lock(GCustomTypesLock);
  std::atomic<TCustomVariantType*>& Slot = GCustomTypes[AVarType - CFirstUserType];
  if (TCustomVariantType* Other = Slot.load(std::memory_order_relaxed))
    throw EVariantError(SVarTypeAlreadyUsedWithPrefix,
                        {"$", Integer(AVarType), Other->ClassName()});
  FVarType = AVarType;
  Slot.store(this, std::memory_order_release);
}

TCustomVariantType::~TCustomVariantType() {
  if (!VariantImpl::IsCustomType(FVarType)) return;
  std::lock_guard<std::mutex> Lock(GCustomTypesLock);
  std::atomic<TCustomVariantType*>& Slot = GCustomTypes[FVarType - CFirstUserType];
  // Clears the slot only if it still points to this object, so another type's registration is
  // never removed. The code can then be handed out again.
  if (Slot.load(std::memory_order_relaxed) == this) Slot.store(nullptr, std::memory_order_release);
}

bool TCustomVariantType::IsClear(const Variant&) const { return false; }

void TCustomVariantType::Cast(Variant&, const Variant&) { RaiseCastError(); }

void TCustomVariantType::CastTo(Variant&, const Variant&, TVarType) { RaiseCastError(); }

void TCustomVariantType::Clear(Variant& V) { V = Variant(); }

// The clone is complete before Dest is assigned, so Dest keeps its value if cloning raises.
// FromCustom needs the type to be registered still.
void TCustomVariantType::Copy(Variant& Dest, const Variant& Source, bool) {
  const TCustomVariantData* Data = Source.CustomData();
  if (!Data) RaiseInvalidOp();
  Dest = Variant::FromCustom(Source.VType(), Data->Clone());
}

void TCustomVariantType::BinaryOp(Variant&, const Variant&, TVarOp) { RaiseInvalidOp(); }

void TCustomVariantType::UnaryOp(Variant&, TVarOp) { RaiseInvalidOp(); }

// Turns the three-way result of Compare into a yes or no. With crLessThan, opCmpNE, opCmpLT and
// opCmpLE are true and the other three false. R starts as crEqual, so a Compare that sets nothing
// counts as equal.
bool TCustomVariantType::CompareOp(const Variant& Left, const Variant& Right, TVarOp Operator) {
  TVarCompareResult R = crEqual;
  Compare(Left, Right, R);
  switch (Operator) {
    case opCmpEQ: return R == crEqual;
    case opCmpNE: return R != crEqual;
    case opCmpLT: return R == crLessThan;
    case opCmpLE: return R != crGreaterThan;
    case opCmpGT: return R == crGreaterThan;
    case opCmpGE: return R != crLessThan;
    // Reached by operators that are not comparisons, but only after Compare has already run.
    default: RaiseInvalidOp();
  }
}

void TCustomVariantType::Compare(const Variant&, const Variant&, TVarCompareResult&) {
  RaiseInvalidOp();
}

// Asks for the other operand in this type whatever its value or the operator. A type that can work
// with foreign operands directly overrides this.
bool TCustomVariantType::LeftPromotion(const Variant&, TVarOp, TVarType& RequiredVarType) {
  RequiredVarType = FVarType;
  return true;
}

bool TCustomVariantType::RightPromotion(const Variant&, TVarOp, TVarType& RequiredVarType) {
  RequiredVarType = FVarType;
  return true;
}

void TCustomVariantType::RaiseInvalidOp() const { throw EVariantInvalidOpError(SInvalidVarOp); }

void TCustomVariantType::RaiseCastError() const { throw EVariantTypeCastError(SInvalidVarCast); }

bool FindCustomVariantType(TVarType AVarType, TCustomVariantType*& CustomVariantType) {
  // The output is overwritten even on failure, when it becomes null.
  CustomVariantType = VariantImpl::Handler(AVarType);
  return CustomVariantType != nullptr;
}

// Scans from the lowest code without the lock, so if two types share a class name the one with the
// lower code is found. A type being registered meanwhile may or may not be seen.
bool FindCustomVariantType(const String& TypeName, TCustomVariantType*& CustomVariantType) {
  for (std::size_t i = 0; i < CustomSlots; ++i) {
    TCustomVariantType* H = GCustomTypes[i].load(std::memory_order_acquire);
    if (H && SameText(H->ClassName(), TypeName)) {
      CustomVariantType = H;
      return true;
    }
  }
  CustomVariantType = nullptr;
  return false;
}

}  // namespace vx
