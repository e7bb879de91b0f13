// Variant arrays: creation, bounds, element access, redimensioning and locking.

#include <cstring>
#include <new>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Variant.Impl.h"

namespace vx {

namespace {

using VI = VariantImpl;

// Far more than any real array; keeps the element count and byte size of an
// array well inside what the bounds arithmetic can hold.
constexpr Int64 MaxArrayElements = MaxInt;
constexpr std::size_t MaxDimensions = 64;

// Bytes per element in memory; 0 for arrays of Variants.
std::size_t ElementSizeOf(TVarType T) {
  switch (T) {
    case varShortInt: case varByte:
      return 1;
    case varSmallint: case varWord: case varBoolean:
      return 2;
    case varInteger: case varLongWord: case varSingle: case varError:
      return 4;
    case varDouble: case varDate: case varCurrency: case varInt64: case varUInt64:
      return 8;
    default:
      return 0;
  }
}

template <typename T>
T Load(const TVarArray& A, std::size_t Index) {
  T V;
  std::memcpy(&V, A.Raw.data() + Index * sizeof(T), sizeof(T));
  return V;
}

template <typename T>
void Store(TVarArray& A, std::size_t Index, T V) {
  std::memcpy(A.Raw.data() + Index * sizeof(T), &V, sizeof(T));
}

Variant GetLinear(const TVarArray& A, std::size_t Index) {
  switch (A.ElementType) {
    case varShortInt: return VI::MakeInt(varShortInt, Load<ShortInt>(A, Index));
    case varByte: return VI::MakeInt(varByte, Load<Byte>(A, Index));
    case varSmallint: return VI::MakeInt(varSmallint, Load<SmallInt>(A, Index));
    case varWord: return VI::MakeInt(varWord, Load<Word>(A, Index));
    case varBoolean: return Variant(Load<SmallInt>(A, Index) != 0);
    case varInteger: return VI::MakeInt(varInteger, Load<Integer>(A, Index));
    case varLongWord: return VI::MakeInt(varLongWord, Load<LongWord>(A, Index));
    case varError: return VI::MakeInt(varError, Load<Integer>(A, Index));
    case varSingle: return Variant(Load<Single>(A, Index));
    case varDouble: return VI::MakeDouble(varDouble, Load<Double>(A, Index));
    case varDate: return VI::MakeDouble(varDate, Load<Double>(A, Index));
    case varCurrency: return VI::MakeInt(varCurrency, Load<Int64>(A, Index));
    case varInt64: return VI::MakeInt(varInt64, Load<Int64>(A, Index));
    case varUInt64: return VI::MakeUInt64(Load<UInt64>(A, Index));
    default: return A.Items[Index];
  }
}

// Value is already of the element type.
void SetLinear(TVarArray& A, std::size_t Index, Variant&& Value) {
  switch (A.ElementType) {
    case varShortInt: Store(A, Index, ShortInt(VI::I64(Value))); break;
    case varByte: Store(A, Index, Byte(VI::I64(Value))); break;
    case varSmallint: Store(A, Index, SmallInt(VI::I64(Value))); break;
    case varWord: Store(A, Index, Word(VI::I64(Value))); break;
    case varBoolean: Store(A, Index, SmallInt(VI::I64(Value) != 0 ? -1 : 0)); break;
    case varInteger: case varError: Store(A, Index, Integer(VI::I64(Value))); break;
    case varLongWord: Store(A, Index, LongWord(VI::I64(Value))); break;
    case varSingle: Store(A, Index, VI::Sgl(Value)); break;
    case varDouble: case varDate: Store(A, Index, VI::Dbl(Value)); break;
    case varCurrency: case varInt64: Store(A, Index, VI::I64(Value)); break;
    case varUInt64: Store(A, Index, VI::U64(Value)); break;
    default: A.Items[Index] = std::move(Value); break;
  }
}

// Resizes the storage to Count elements; new ones are zero, "" or Unassigned.
void ResizeStorage(TVarArray& A, std::size_t Count) {
  try {
    if (!A.HoldsVariants())
      A.Raw.resize(Count * A.ElementSize, 0);
    else if (A.ElementType == varOleStr)
      A.Items.resize(Count, VI::MakeStr(varOleStr, String()));
    else
      A.Items.resize(Count);
  } catch (const std::bad_alloc&) {
    throw EVariantOutOfMemoryError(SVarOutOfMemory);
  }
}

const TVarArray& ArrayOf(const Variant& V) {
  if (!(VI::Type(V) & varArray)) throw EVariantNotAnArrayError(SVarNotArray);
  return *VI::Arr(V);
}

std::size_t LinearIndex(const TVarArray& A, const Integer* Indices, Integer Count) {
  if (Count < 0 || std::size_t(Count) != A.Bounds.size()) throw EVariantInvalidArgError(SVarInvalid);
  std::size_t Offset = 0;
  std::size_t Stride = 1;
  for (Integer d = 0; d < Count; ++d) {
    const TVarArrayBound& B = A.Bounds[d];
    Int64 Rel = Int64(Indices[d]) - B.LowBound;
    if (Rel < 0 || Rel >= B.ElementCount) throw EVariantBadIndexError(SVarArrayBounds);
    Offset += std::size_t(Rel) * Stride;
    Stride *= std::size_t(B.ElementCount);
  }
  return Offset;
}

Variant CreateArray(const Integer* Bounds, std::size_t Count, TVarType AVarType) {
  if (Count == 0 || Count % 2 != 0 || Count / 2 > MaxDimensions || !VI::IsArrayElementType(AVarType))
    throw EVariantArrayCreateError(SVarArrayCreate);
  auto A = std::make_unique<TVarArray>();
  A->ElementType = AVarType;
  A->ElementSize = ElementSizeOf(AVarType);
  Int64 Total = 1;
  for (std::size_t i = 0; i < Count; i += 2) {
    Int64 N = Int64(Bounds[i + 1]) - Bounds[i] + 1;
    if (N < 0 || N > MaxArrayElements) throw EVariantArrayCreateError(SVarArrayCreate);
    Total *= N;
    if (Total > MaxArrayElements) throw EVariantArrayCreateError(SVarArrayCreate);
    A->Bounds.push_back({Integer(N), Bounds[i]});
  }
  ResizeStorage(*A, std::size_t(Total));
  return VI::MakeArray(A.release());
}

}  // namespace

bool VariantImpl::IsArrayElementType(TVarType T) {
  return ElementSizeOf(T) != 0 || T == varVariant || T == varOleStr;
}

TVarArray* VariantImpl::UniqueArr(Variant& V) {
  TVarArray* A = Arr(V);
  if (A->RefCount.load(std::memory_order_acquire) == 1) return A;
  auto* Copy = new TVarArray(*A);
  if (A->RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete A;
  V.FValue.VPointer = Copy;
  return Copy;
}

Variant VarArrayCreate(std::initializer_list<Integer> Bounds, TVarType AVarType) {
  return CreateArray(Bounds.begin(), Bounds.size(), AVarType);
}

Variant VarArrayCreate(const std::vector<Integer>& Bounds, TVarType AVarType) {
  return CreateArray(Bounds.data(), Bounds.size(), AVarType);
}

Variant VarArrayOf(const std::vector<Variant>& Values) {
  if (Values.size() > std::size_t(MaxArrayElements)) throw EVariantArrayCreateError(SVarArrayCreate);
  auto A = std::make_unique<TVarArray>();
  A->ElementType = varVariant;
  A->Bounds.push_back({Integer(Values.size()), 0});
  A->Items = Values;
  return VI::MakeArray(A.release());
}

Variant VarArrayOf(std::initializer_list<Variant> Values) {
  return VarArrayOf(std::vector<Variant>(Values));
}

Integer VarArrayDimCount(const Variant& A) {
  if (!(VI::Type(A) & varArray)) return 0;
  return Integer(VI::Arr(A)->Bounds.size());
}

Integer VarArrayLowBound(const Variant& A, Integer Dim) {
  const TVarArray& Arr = ArrayOf(A);
  if (Dim < 1 || std::size_t(Dim) > Arr.Bounds.size()) throw EVariantBadIndexError(SVarArrayBounds);
  return Arr.Bounds[Dim - 1].LowBound;
}

Integer VarArrayHighBound(const Variant& A, Integer Dim) {
  const TVarArray& Arr = ArrayOf(A);
  if (Dim < 1 || std::size_t(Dim) > Arr.Bounds.size()) throw EVariantBadIndexError(SVarArrayBounds);
  const TVarArrayBound& B = Arr.Bounds[Dim - 1];
  return Integer(Int64(B.LowBound) + B.ElementCount - 1);
}

void VarArrayRedim(Variant& A, Integer HighBound) {
  const TVarArray& Arr = ArrayOf(A);
  if (Arr.LockCount > 0) throw EVariantArrayLockedError(SVarArrayLocked);
  const TVarArrayBound& Last = Arr.Bounds.back();
  Int64 N = Int64(HighBound) - Last.LowBound + 1;
  if (N < 0) throw EVariantInvalidArgError(SVarInvalid);
  Int64 Stride = 1;
  for (std::size_t d = 0; d + 1 < Arr.Bounds.size(); ++d) Stride *= Arr.Bounds[d].ElementCount;
  if (N > MaxArrayElements || (Stride > 0 && N > MaxArrayElements / Stride))
    throw EVariantArrayCreateError(SVarArrayCreate);
  TVarArray* U = VI::UniqueArr(A);
  // The last dimension varies slowest, so the kept elements stay in place.
  ResizeStorage(*U, std::size_t(Stride * N));
  U->Bounds.back().ElementCount = Integer(N);
}

Pointer VarArrayLock(Variant& A) {
  ArrayOf(A);
  TVarArray* U = VI::UniqueArr(A);
  ++U->LockCount;
  return U->HoldsVariants() ? static_cast<Pointer>(U->Items.data())
                            : static_cast<Pointer>(U->Raw.data());
}

void VarArrayUnlock(Variant& A) {
  ArrayOf(A);
  TVarArray* U = VI::Arr(A);
  if (U->LockCount <= 0) throw EVariantUnexpectedError(SVarUnexpected);
  --U->LockCount;
}

Variant Variant::GetElement(const Integer* Indices, Integer Count) const {
  const TVarArray& A = ArrayOf(*this);
  return GetLinear(A, LinearIndex(A, Indices, Count));
}

void Variant::SetElement(const Integer* Indices, Integer Count, const Variant& Value) {
  const TVarArray& A = ArrayOf(*this);
  std::size_t Index = LinearIndex(A, Indices, Count);
  // Converted (or copied) before the array is touched: a failed conversion
  // leaves it as it was, and an array stored into itself keeps the old
  // elements instead of containing itself.
  Variant V = A.ElementType == varVariant ? Value : VarAsType(Value, A.ElementType);
  SetLinear(*VI::UniqueArr(*this), Index, std::move(V));
}

Variant Variant::GetElement(std::initializer_list<Integer> Indices) const {
  return GetElement(Indices.begin(), Integer(Indices.size()));
}

void Variant::SetElement(std::initializer_list<Integer> Indices, const Variant& Value) {
  SetElement(Indices.begin(), Integer(Indices.size()), Value);
}

}  // namespace vx
