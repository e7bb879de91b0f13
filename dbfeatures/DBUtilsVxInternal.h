#pragma once
// What the data-set features' sources share inside the unit. Not for
// outside use.

#include <functional>
#include <vector>

#include "dbfeatures/DBUtilsVx.h"

namespace vx {

namespace dbutils {

// The component exists and is being destroyed.
inline bool Destroying(TComponent* C) { return C && C->ComponentState().Contains(csDestroying); }

// What the grid's column filters, empty without a grid or a column.
TGridColumnConditionVx ColumnCondition(IDBGridFeaturesHostVx* Grid, TColumnVx* Column);

// The composition of filter strings, shared by the free routines and the
// features base.
bool IsNullOperator(TSTFilterOperatorVx Op);
bool IsDateVariant(const Variant& V);
// The elements of an IN operand: an array's elements, or the value itself.
std::vector<Variant> OperandElements(const Variant& Operand);
void DeleteLast(String& S, std::size_t Count);
// "." as the decimal separator whatever the process's; 64-bit integers keep
// every digit.
String PointFloatText(const Variant& Value);
// ( [A] = 1 AND [B] = 'x' ): one condition per key field of a lookup;
// NameText writes one field's name as the target text wants it.
String MultiFieldCondition(const String& FieldNames, TSTFilterOperatorVx Operator, const Variant& Operand,
                           const std::function<String(const Variant&)>& ValueText, bool OmitNullValues,
                           const std::function<String(const String&)>& NameText);
// What a Null element of a supported IN list adds after the list.
String NullElementTail(TSTFilterOperatorVx Operator, const String& Field, const String& NullTest,
                       const String& NotNullTest);
// The IN composition shared by both routes.
String InListCondition(TSTFilterOperatorVx Operator, const Variant& Operand, const String& FieldNames,
                       const String& Field, bool InSupported, const String& NullTest, const String& ListNullTail,
                       const std::function<String(const Variant&)>& ValueText,
                       const std::function<String(const Variant&)>& MultiField);
// How many lexemes the parsers of filter texts have read on this thread:
// lets tests see the work grow with the length of a text only.
Int64 FilterLexemeReads();
// The name a column's filter condition uses: the field's origin when asked
// and the filter names no data field of its own.
String ColumnFilterFieldNameFor(const TGridColumnConditionVx& Condition, bool UseFieldOrigin);
// The conditions of the grid's columns joined by " AND ".
String JoinColumnConditions(IDBGridFeaturesHostVx* Grid, const std::function<String(TColumnVx*)>& ColumnCondition);

}  // namespace dbutils

}  // namespace vx
