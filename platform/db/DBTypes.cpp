#include "platform/db/DBTypes.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Format.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDatabaseError)

const char* FieldTypeName(TFieldType DataType) {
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
  const unsigned i = DataType;
  return i < FieldTypeCount ? Names[i] : "Unknown";
}

void DatabaseError(const String& Message, TComponent* Component) {
  if (Component && !Component->Name().empty())
    throw EDatabaseError(Component->Name() + ": " + Message);
  throw EDatabaseError(Message);
}

void DatabaseErrorFmt(const String& Message, TVarRecs Args, TComponent* Component) {
  DatabaseError(Format(Message, Args), Component);
}

}  // namespace vx
