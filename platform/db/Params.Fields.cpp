// The parts of TParam that read fields; kept apart so that Params.cpp does
// not depend on the field classes.

#include "platform/db/Fields.h"
#include "platform/db/Params.h"

namespace vx {

void TParam::AssignFieldValue(TField* Field, const Variant& Value) {
  if (!Field) return;
  TFieldType Type = Field->DataType();
  const auto* S = dynamic_cast<const TStringField*>(Field);
  if (Type == ftString && S && S->FixedChar()) {
    Type = ftFixedChar;
  } else if (Type == ftWideString && S && S->FixedChar()) {
    Type = ftFixedWideChar;
  } else if (Type == ftMemo && Field->Size() > 255) {
    Type = ftString;
  } else if (Type == ftWideMemo && Field->Size() > 255) {
    Type = ftWideString;
  }
  Integer Precision = FPrecision, Scale = FNumericScale;
  if (auto* B = dynamic_cast<TBCDField*>(Field)) {
    Precision = B->Precision();
    Scale = B->Size();
  } else if (auto* F = dynamic_cast<TFMTBCDField*>(Field)) {
    Precision = F->Precision();
    Scale = F->Size();
  }
  // The value is taken as given: converting it to the new type here could
  // fail after the type had changed and leave the parameter half assigned.
  FDataType = Type;
  FData = VarIsNullOrEmpty(Value) ? Null() : Value;
  FSize = Field->Size();
  FPrecision = Precision;
  FNumericScale = Scale;
  FBound = true;
}

void TParam::AssignField(TField* Field) {
  if (!Field) return;
  AssignFieldValue(Field, Field->Value());
  FName = Field->FieldName();
}

}  // namespace vx
