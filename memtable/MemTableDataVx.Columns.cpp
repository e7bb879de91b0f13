// Typed copies of a records list's current values, by position.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "memtable/MemTableDataVx.h"

namespace vx {

namespace {

constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// What the compiled filter compares in place: an Integer, or a Double that is a number.
double NumberOf(const Variant& V) {
  if (VarType(V) == varInteger) return static_cast<double>(V.AsInteger());
  if (VarType(V) == varDouble) return V.AsDouble();
  return NoNumber;
}

TRecordColumnsVx::TText ColumnTextOf(const Variant& V) {
  TRecordColumnsVx::TText T{};
  const TVarType Type = VarType(V);
  if (Type != varString && Type != varUString && Type != varOleStr) return T;
  const String* S = V.StringData();
  if (!S) return T;
  std::memcpy(T.Prefix, S->data(), std::min(S->size(), sizeof T.Prefix));
  T.Bits = reinterpret_cast<std::uintptr_t>(S) | (Type != varString ? 1 : 0);
  return T;
}

}  // namespace

void TRecordColumnsVx::Want(Integer Field, TKind Kind) {
  if (Find(Field, Kind)) return;
  FColumns.push_back({Field, Kind, {}, {}});
  FValid = 0;
  FCount = 0;
}

void TRecordColumnsVx::WantOnly(const std::vector<std::pair<Integer, TKind>>& Fields) {
  std::erase_if(FColumns, [&](const TColumn& C) {
    return std::find(Fields.begin(), Fields.end(), std::make_pair(C.Field, C.Kind)) == Fields.end();
  });
  for (const auto& [Field, Kind] : Fields) Want(Field, Kind);
}

const TRecordColumnsVx::TColumn* TRecordColumnsVx::Find(Integer Field, TKind Kind) const {
  for (const TColumn& C : FColumns)
    if (C.Field == Field && C.Kind == Kind) return &C;
  return nullptr;
}

const double* TRecordColumnsVx::Numbers(Integer Field) const {
  const TColumn* C = Find(Field, ckNumber);
  return C ? C->Numbers.Data() : nullptr;
}

const TRecordColumnsVx::TText* TRecordColumnsVx::Texts(Integer Field) const {
  const TColumn* C = Find(Field, ckText);
  return C ? C->Texts.Data() : nullptr;
}

void TRecordColumnsVx::Prepare(const TRecordsListVx& List) {
  const std::size_t N = static_cast<std::size_t>(List.Count());
  const Integer Fields = List.DataStruct() ? List.DataStruct()->Count() : 0;
  if (Fields != FFieldCount) {
    FFieldCount = Fields;
    FValid = 0;
  }
  if (FValid == N && FCount == N) return;
  FValid = std::min(FValid, N);
  FStatuses.Resize(N, FValid);
  for (TColumn& C : FColumns) {
    if (C.Kind == ckNumber)
      C.Numbers.Resize(N, FValid);
    else
      C.Texts.Resize(N, FValid);
  }
  FCount = N;
  for (std::size_t P = FValid; P < N; ++P) {
    // The records ahead are asked for early: each is a few cache lines of its own.
    if (P + 16 < N) {
      const char* Ahead = reinterpret_cast<const char*>(List.RecAt(P + 16));
      __builtin_prefetch(Ahead);
      __builtin_prefetch(Ahead + 64);
    }
    ReadRow(P, List.RecAt(P));
  }
  FValid = N;
}

void TRecordColumnsVx::ReadRow(std::size_t Pos, const TMemoryRecordVx* Rec) {
  if (!Rec) {
    FStatuses[Pos] = NoRecord;
    for (TColumn& C : FColumns) {
      if (C.Kind == ckNumber)
        C.Numbers[Pos] = NoNumber;
      else
        C.Texts[Pos] = TText{};
    }
    return;
  }
  FStatuses[Pos] = static_cast<Byte>(Rec->UpdateStatus());
  const TRecDataValuesView D = Rec->Data();
  // A value past the structure's fields is none the filter reads in place.
  const Integer Count = std::min(D.Length(), FFieldCount);
  for (TColumn& C : FColumns) {
    const bool Has = C.Field >= 0 && C.Field < Count;
    if (C.Kind == ckNumber)
      C.Numbers[Pos] = Has ? NumberOf(D[C.Field]) : NoNumber;
    else
      C.Texts[Pos] = Has ? ColumnTextOf(D[C.Field]) : TText{};
  }
}

// ---------------------------------------------------------------------------
// The records list's side

TRecordColumnsVx& TRecordsListVx::Columns() {
  if (!FColumns) FColumns = std::make_unique<TRecordColumnsVx>();
  return *FColumns;
}

void TRecordsListVx::ValuesWritten(const TMemoryRecordVx* Rec) {
  if (!FColumns || !Rec) return;
  const Integer I = Rec->Index();
  if (I < 0) return;
  if (I < Count() && FRecList[static_cast<std::size_t>(I)].get() == Rec)
    FColumns->RowWritten(static_cast<std::size_t>(I), Rec);
  else
    // The record's position is not where the list has it: no row is trusted.
    FColumns->Truncate(0);
}

}  // namespace vx
