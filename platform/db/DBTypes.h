#pragma once
// Types shared by every unit of the database framework: field types with the
// class library's ordinals (stored data and expression layouts depend on
// them), and EDatabaseError.

#include "platform/rtl/Exceptions.h"

namespace vx {

class TComponent;

enum TFieldType : Byte {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFmtMemo = 18,
  ftParadoxOle = 19,
  ftDBaseOle = 20,
  ftTypedBinary = 21,
  ftCursor = 22,
  ftFixedChar = 23,
  ftWideString = 24,
  ftLargeint = 25,
  ftADT = 26,
  ftArray = 27,
  ftReference = 28,
  ftDataSet = 29,
  ftOraBlob = 30,
  ftOraClob = 31,
  ftVariant = 32,
  ftInterface = 33,
  ftIDispatch = 34,
  ftGuid = 35,
  ftTimeStamp = 36,
  ftFMTBcd = 37,
  ftFixedWideChar = 38,
  ftWideMemo = 39,
  ftOraTimeStamp = 40,
  ftOraInterval = 41,
  ftLongWord = 42,
  ftShortint = 43,
  ftByte = 44,
  ftExtended = 45,
  ftConnection = 46,
  ftParams = 47,
  ftStream = 48,
  ftTimeStampOffset = 49,
  ftObject = 50,
  ftSingle = 51,
};
using TFieldTypes = TSet<TFieldType, 64>;

// Where a record stands in a data set's log of cached changes.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption, 8>;

constexpr int FieldTypeCount = 52;
// "String", "Smallint", ... as the class library names them (FieldTypeNames).
const char* FieldTypeName(TFieldType DataType);

// The field types by the kind of value their fields hold, as the class
// library's field classes divide them. Numeric is integer, float and BCD;
// the BLOB types are the large values (TBlobField and its descendants),
// which are text (memos) or binary, so a BLOB type is also of one of those
// kinds. Boolean, GUID, interval, variant and the structured types belong
// to none. A routine that needs a different set names the difference where
// it asks (IsTextFieldType(T) || T == ftGuid), so that it stays visible.
bool IsTextFieldType(TFieldType T);      // String, FixedChar, WideString, FixedWideChar and the four memos
bool IsBinaryFieldType(TFieldType T);    // Bytes, VarBytes, Blob, Graphic, ParadoxOle, dBaseOle, TypedBinary, OraBlob
bool IsNumericFieldType(TFieldType T);   // integer, float or BCD
bool IsIntegerFieldType(TFieldType T);   // Smallint, Integer, Word, AutoInc, Largeint, LongWord, Shortint, Byte
bool IsFloatFieldType(TFieldType T);     // Float, Currency, Extended, Single
bool IsBcdFieldType(TFieldType T);       // BCD, FMTBcd
bool IsDateTimeFieldType(TFieldType T);  // Date, Time, DateTime, TimeStamp, OraTimeStamp, TimeStampOffset
bool IsBlobFieldType(TFieldType T);      // Blob to TypedBinary, OraBlob, OraClob, WideMemo

VX_DECLARE_EXCEPTION(EDatabaseError, Exception)

// Raises EDatabaseError; with a named component the message is prefixed with
// "Name: ", as the class library does.
[[noreturn]] void DatabaseError(const String& Message, TComponent* Component = nullptr);
[[noreturn]] void DatabaseErrorFmt(const String& Message, TVarRecs Args, TComponent* Component = nullptr);

}  // namespace vx
