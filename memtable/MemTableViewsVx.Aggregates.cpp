// Aggregates over a records view.

#include "memtable/MemTableViewsVx.h"
#include "platform/rtl/Exceptions.h"

namespace vx {

Variant TRecordsViewVx::CalcAggrFieldFunc(const String& FieldName, const String& AggrFuncName) const {
  if (FieldName == "*" && AggrFuncName == "COUNT") return Variant(Count());
  const Integer ValNo = RecordsList() ? RecordsList()->DataStruct()->FieldIndex(FieldName) : -1;
  if (ValNo < 0) throw Exception(String("Invalid field name: ") + FieldName);
  const bool IsSum = AggrFuncName == "SUM", IsCount = AggrFuncName == "COUNT", IsMin = AggrFuncName == "MIN",
             IsMax = AggrFuncName == "MAX", IsAvg = AggrFuncName == "AVG";
  if (!IsSum && !IsCount && !IsMin && !IsMax && !IsAvg)
    throw Exception(String("Unsupported aggrigate function: ") + AggrFuncName);
  Variant Result(0);
  Variant Extreme = Null();
  Integer Added = 0;
  for (Integer I = 0; I < Count(); ++I) {
    const Variant V = Rec(I)->GetDataValue(ValNo, dvvValueVx);
    if (VarIsNullOrEmpty(V)) continue;
    if (IsCount) {
      Result = Result + Variant(1);
    } else if (IsSum || IsAvg) {
      Result = Result + V;
      ++Added;
    } else if (VarIsNull(Extreme) || (IsMin ? V < Extreme : V > Extreme)) {
      Extreme = V;
    }
  }
  if (IsMin || IsMax) return Extreme;
  // The average of the values that were added, as range aggregation has it.
  if (IsAvg) return Added == 0 ? Null() : Variant(VarAsType(Result, varDouble).AsDouble() / Added);
  return Result;
}

}  // namespace vx
