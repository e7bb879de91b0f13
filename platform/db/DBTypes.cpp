/*
 * Sorts field types into kinds, gives their display names and raises the framework's database
 * errors. The tests depend only on the type passed in; the numeric test combines the integer,
 * float and BCD ones, and the BLOB test cuts across the text and binary kinds. Both error
 * functions end in the same throw, the formatting one by way of the plain one.
 */
#include "platform/db/DBTypes.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Format.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDatabaseError)

const char* FieldTypeName(TFieldType DataType) {
  // Indexed by the ordinal of TFieldType, so the order here must follow the enum: entry 20 is
  // "dBaseOle" because ftDBaseOle is 20.
  static const char* const Names[FieldTypeCount] = {
      "Unknown",     "String",     "Smallint",    "Integer",        "Word",       "Boolean",
      "Float",       "Currency",   "BCD",         "Date",           "Time",       "DateTime",
      "Bytes",       "VarBytes",   "AutoInc",     "Blob",           "Memo",       "Graphic",
      "FmtMemo",     "ParadoxOle", "dBaseOle",    "TypedBinary",    "Cursor",     "FixedChar",
      "WideString",  "Largeint",   "ADT",         "Array",          "Reference",  "DataSet",
      "OraBlob",     "OraClob",    "Variant",     "Interface",      "IDispatch",  "Guid",
      "TimeStamp",   "FMTBcd",     "FixedWideChar", "WideMemo",     "OraTimeStamp", "OraInterval",
      "LongWord",    "Shortint",   "Byte",        "Extended",       "Connection", "Params",
      "Stream",      "TimeStampOffset", "Object", "Single"};
  // The enum is stored in a byte, so a bad value can reach 255; such an ordinal, 200 for example,
  // gets "Unknown" instead of reading past the table.
  const unsigned i = DataType;
  return i < FieldTypeCount ? Names[i] : "Unknown";
}

bool IsTextFieldType(TFieldType T) {
  switch (T) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar:
    case ftMemo: case ftFmtMemo: case ftWideMemo: case ftOraClob:
      return true;
    default:
      return false;
  }
}

bool IsBinaryFieldType(TFieldType T) {
  switch (T) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary: case ftOraBlob:
      return true;
    default:
      return false;
  }
}

bool IsIntegerFieldType(TFieldType T) {
  switch (T) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftLongWord:
    case ftShortint: case ftByte:
      return true;
    default:
      return false;
  }
}

bool IsFloatFieldType(TFieldType T) { return T == ftFloat || T == ftCurrency || T == ftExtended || T == ftSingle; }

bool IsBcdFieldType(TFieldType T) { return T == ftBCD || T == ftFMTBcd; }

bool IsNumericFieldType(TFieldType T) { return IsIntegerFieldType(T) || IsFloatFieldType(T) || IsBcdFieldType(T); }

bool IsDateTimeFieldType(TFieldType T) {
  switch (T) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftOraTimeStamp: case ftTimeStampOffset:
      return true;
    default:
      return false;
  }
}

bool IsBlobFieldType(TFieldType T) {
  // The range relies on ordinals 15 to 21 being contiguous BLOB types; the three later ones lie
  // outside it and are named singly.
  return (T >= ftBlob && T <= ftTypedBinary) || T == ftOraBlob || T == ftOraClob || T == ftWideMemo;
}

void DatabaseError(const String& Message, TComponent* Component) {
  // A null or unnamed component leaves the message as it is.
  if (Component && !Component->Name().empty())
    throw EDatabaseError(Component->Name() + ": " + Message);
  throw EDatabaseError(Message);
}

void DatabaseErrorFmt(const String& Message, TVarRecs Args, TComponent* Component) {
  // The arguments are filled in before the component name is added, so a percent sign in the name
  // is not taken as a format specifier.
  DatabaseError(Format(Message, Args), Component);
}

}  // namespace vx
