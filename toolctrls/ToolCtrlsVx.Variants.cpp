// Variant, field and date routines.

#include <cmath>

#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Locale.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// Compares, orders, prints, parses and formats Variant values, and adds small helpers for fields,
// Variant arrays and date-time formats. VarEquals and DBVarCompareValue walk two arrays element by
// element only when this bounds test passes; other pairs go to the plain Variant comparison.
// SysVarToStr and SysStrToVar form a write and read pair that must keep using the same settings,
// built afresh per call by SysVarFormatSettings. When reading, a parsed number passes through
// NumberAs for the final cast, and unreadable text ends in RaiseTextCastError. Display text for
// users instead follows the current FormatSettings.
bool SameFirstDimension(const Variant& A, const Variant& B) {
  // Only the number of dimensions and the bounds of dimension 1 are compared. Callers establish
  // that both values are arrays first.
  return VarArrayDimCount(A) == VarArrayDimCount(B) && VarArrayLowBound(A, 1) == VarArrayLowBound(B, 1) &&
         VarArrayHighBound(A, 1) == VarArrayHighBound(B, 1);
}

// The settings the locale-independent texts are written and read with. A
// copy, so that no other thread ever sees them.
TFormatSettings SysVarFormatSettings() {
  TFormatSettings F = FormatSettings();
  F.DecimalSeparator = U'.';
  // With "." now the decimal separator, a locale that groups thousands with "." would have one
  // character in both roles, so grouping moves to ",".
  if (F.ThousandSeparator == U'.') F.ThousandSeparator = U',';
  F.DateSeparator = U'-';
  // "/" in a format stands for DateSeparator, so 5 March 2024 is written 2024-03-05.
  F.ShortDateFormat = "YYYY/MM/DD";
  F.TimeSeparator = U':';
  F.ShortTimeFormat = "HH:NN:SS";
  // A time written in a 12-hour locale must read back in a 24-hour one.
  F.LongTimeFormat = "HH:NN:SS";
  return F;
}

// The noreturn mark matters to SysStrToVar: its integer and Boolean cases end in this call with no
// return or break after it.
[[noreturn]] void RaiseTextCastError(TVarType VarType) {
  throw EVariantTypeCastError(SVarTypeCouldNotConvert, {VarTypeAsText(varUString), VarTypeAsText(VarType)});
}

// Number as the type asked for; a value that does not fit is reported as
// coming from the text.
Variant NumberAs(const Variant& Number, TVarType VarType) {
  // Only an overflow is reworded. Other cast errors leave as VarAsType raised them.
  try {
    return VarAsType(Number, VarType);
  } catch (const EVariantOverflowError&) {
    // The failed cast started from an intermediate number, so its own message would name that
    // number's type rather than the text the caller passed.
    throw EVariantOverflowError(SVarTypeConvertOverflow, {VarTypeAsText(varUString), VarTypeAsText(VarType)});
  }
}

}  // namespace

bool VarEquals(const Variant& V1, const Variant& V2) {
  const bool A1 = VarIsArray(V1), A2 = VarIsArray(V2);
  if (A1 != A2) return false;
  try {
    if (A1 && SameFirstDimension(V1, V2)) {
      // Stays false when the loop has no element to visit, which makes two empty ranges unequal.
      bool Result = false;
      for (Integer I = VarArrayLowBound(V1, 1); I <= VarArrayHighBound(V1, 1); ++I) {
        // Elements are compared by the Variant equality itself, not by VarEquals, so the Empty
        // check below is not applied to them.
        if (!(V1[I] == V2[I])) return false;
        Result = true;
      }
      return Result;
    }
    // Settles the case of one Empty before the Variant equality is asked, so the answer does not
    // depend on how that operator converts Empty.
    if (VarIsEmpty(V1) != VarIsEmpty(V2)) return false;
    // Arrays whose dimension count or first bounds differ also arrive here.
    return V1 == V2;
  } catch (...) {
    // Covers the bounds queries and element reads above as well as the comparisons.
    return false;
  }
}

TVariantRelationship DBVarCompareOneValue(const Variant& A, const Variant& B) {
  const bool NA = VarIsNull(A), NB = VarIsNull(B);
  // Null is settled here in all three combinations, so VarCompareValue receives no Null from this
  // method.
  if (NA && NB) return vrEqual;
  if (NA) return vrLessThan;
  if (NB) return vrGreaterThan;
  return VarCompareValue(A, B);
}

TVariantRelationship DBVarCompareValue(const Variant& A, const Variant& B) {
  const bool AA = VarIsArray(A), AB = VarIsArray(B);
  if (AA != AB) return vrNotEqual;
  if (AA && SameFirstDimension(A, B)) {
    const Integer Low = VarArrayLowBound(A, 1), High = VarArrayHighBound(A, 1);
    // An empty range is not equal even to another empty range, in step with VarEquals.
    if (High < Low) return vrNotEqual;
    for (Integer I = Low; I <= High; ++I) {
      const TVariantRelationship R = DBVarCompareOneValue(A[I], B[I]);
      // The first element that is not equal decides: [1, Null] against [1, 5] passes the 1s and
      // returns vrLessThan at the second element.
      if (R != vrEqual) return R;
    }
    return vrEqual;
  }
  return DBVarCompareOneValue(A, B);
}

String VarToStrVx(const Variant& V) {
  if (VarType(V) == varDate) return DateTimeToStr(V.AsDateTime());
  return VarToStr(V);
}

String AnyVarToStrVx(const Variant& V) {
  // Ends the recursion for a plain value. An array holding 1 and the array 2, 3 becomes "[1, [2,
  // 3]]", and an empty array "[]".
  if (!VarIsArray(V)) return VarToStr(V);
  String Result = "[";
  for (Integer I = VarArrayLowBound(V, 1); I <= VarArrayHighBound(V, 1); ++I) {
    if (I > VarArrayLowBound(V, 1)) Result += ", ";
    Result += AnyVarToStrVx(V[I]);
  }
  return Result + "]";
}

String StrictVarToStrVx(const Variant& V) {
  // With a long time format of HH:NN:SS and "," as decimal separator, a time 250 ms past 14:05:09
  // ends in "14:05:09,250". Without milliseconds the value takes the VarToStr path.
  if (VarType(V) == varDate && MilliSecondOf(V.AsDateTime()) != 0) {
    const TFormatSettings& F = FormatSettings();
    // The separator is quoted so that it is never read as a format letter.
    return FormatDateTime(F.ShortDateFormat + " " + F.LongTimeFormat + "\"" + CharToStr(F.DecimalSeparator) + "\"zzz",
                          V.AsDateTime());
  }
  return VarToStr(V);
}

String SysVarToStr(const Variant& V) {
  const TFormatSettings F = SysVarFormatSettings();
  const TVarType T = VarType(V);
  switch (T) {
    case varCurrency:
      return CurrToStr(V.AsCurrency(), F);
    case varDate:
      return DateTimeToStr(V.AsDateTime(), F);
    case varDouble:
      return FloatToStr(V.AsDouble(), F);
    case varSingle:
      // The digits a Single has, as the Variant's own text gives them.
      return FloatToStrF(V.AsDouble(), ffGeneral, 7, 0, F);
    default:
      // The type codes of these two come from function calls, so they are tested here instead of
      // as case labels.
      if (T == VarFMTBcd()) return BcdToStr(VarToBcd(V), F);
      if (T == VarSQLTimeStamp()) return SQLTimeStampToStr(String(), VarToSQLTimeStamp(V), F);
      return VarToStr(V);
  }
}

Variant SysStrToVar(const String& S, TVarType VarType) {
  const TFormatSettings F = SysVarFormatSettings();
  switch (VarType) {
    case varSingle:
    case varDouble: {
      Extended D = 0;
      if (!TryStrToFloat(S, D, F)) RaiseTextCastError(VarType);
      // The text is read as Extended, narrowed to Double, and only then cast, so a value too large
      // for a Single is caught by NumberAs.
      return NumberAs(Variant(static_cast<Double>(D)), VarType);
    }
    case varCurrency: {
      Currency C;
      if (!TryStrToCurr(S, C, F)) RaiseTextCastError(VarType);
      return Variant(C);
    }
    case varDate: {
      TDateTime D = 0;
      if (!TryStrToDateTime(S, D, F)) RaiseTextCastError(VarType);
      return VarFromDateTime(D);
    }
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64: {
      Int64 I = 0;
      // Three readings are tried from narrow to wide. "18446744073709551615" exceeds Int64 and is
      // taken as UInt64; "1E3" is no integer text and is read as the floating-point number 1000.
      // NumberAs then fits the result to the requested type.
      if (TryStrToInt64(S, I)) return NumberAs(Variant(I), VarType);
      UInt64 U = 0;
      if (TryStrToUInt64(S, U)) return NumberAs(Variant(U), VarType);
      Extended D = 0;
      if (TryStrToFloat(S, D, F)) return NumberAs(Variant(static_cast<Double>(D)), VarType);
      RaiseTextCastError(VarType);
    }
    case varBoolean: {
      bool B = false;
      if (TryStrToBool(S, B)) return Variant(B);
      Extended D = 0;
      // Text that TryStrToBool declines may still be a number, read with "." as the decimal
      // separator; any non-zero value is True.
      if (TryStrToFloat(S, D, F)) return Variant(D != 0);
      RaiseTextCastError(VarType);
    }
    default:
      if (VarType == VarFMTBcd()) {
        TBcd B;
        if (!TryStrToBcd(S, B, F)) RaiseTextCastError(VarType);
        return VarFMTBcdCreate(B);
      }
      if (VarType == VarSQLTimeStamp()) {
        TSQLTimeStamp TS;
        if (!TryStrToSQLTimeStamp(S, TS, F)) RaiseTextCastError(VarType);
        return VarSQLTimeStampCreate(TS);
      }
      // Remaining types rely on the Variant's own cast from text, so the fixed settings play no
      // part and a failure raises whatever VarAsType raises.
      return VarAsType(Variant(S), VarType);
  }
}

String FieldValueToDispayValue(const Variant& AValue, TField* Field, const String& DisplayFormat) {
  // Must come before the typed branches, which convert the value to a number or date without
  // testing it.
  if (VarIsNullOrEmpty(AValue)) return String();
  if (!Field) return VarToStr(AValue);
  const auto* Numeric = dynamic_cast<const TNumericField*>(Field);
  // Stays empty for a field that is not numeric, so the field-format tests below then fall through
  // to the type's default.
  const String FieldFormat = Numeric ? Numeric->DisplayFormat() : String();
  const TFormatSettings& F = FormatSettings();
  switch (Field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
      if (!DisplayFormat.empty()) return FormatFloat(DisplayFormat, AValue.AsDouble());
      if (!FieldFormat.empty()) return FormatFloat(FieldFormat, AValue.AsDouble());
      return IntToStr(AValue.AsInt64());
    case ftFloat: case ftCurrency: {
      if (!DisplayFormat.empty()) return FormatFloat(DisplayFormat, AValue.AsDouble());
      if (!FieldFormat.empty()) return FormatFloat(FieldFormat, AValue.AsDouble());
      const auto* Float = dynamic_cast<const TFloatField*>(Field);
      // A TFloatField's own currency flag wins over the data type; the type decides only for a
      // field of another class.
      const bool IsCurrency = Float ? Float->IsCurrency() : Field->DataType() == ftCurrency;
      const Integer Precision = Float ? Float->Precision() : 15;
      return FloatToStrF(AValue.AsDouble(), IsCurrency ? ffCurrency : ffGeneral, Precision,
                         IsCurrency ? F.CurrencyDecimals : 0);
    }
    case ftBCD: case ftFMTBcd: {
      if (!DisplayFormat.empty()) return FormatFloat(DisplayFormat, AValue.AsDouble());
      // This route formats a Currency, a fixed-point type with four decimals, whereas
      // DisplayFormat above is applied to a Double.
      if (!FieldFormat.empty()) return FormatCurr(FieldFormat, AValue.AsCurrency());
      bool IsCurrency = false;
      // Each cast covers one of the two BCD field classes. If neither matches, the flag stays
      // false and the general format is used.
      if (const auto* Bcd = dynamic_cast<const TBCDField*>(Field)) IsCurrency = Bcd->IsCurrency();
      if (const auto* FmtBcd = dynamic_cast<const TFMTBCDField*>(Field)) IsCurrency = FmtBcd->IsCurrency();
      return CurrToStrF(AValue.AsCurrency(), IsCurrency ? ffCurrency : ffGeneral, IsCurrency ? F.CurrencyDecimals : 0);
    }
    case ftDate: case ftTime: case ftDateTime: {
      String Format = DisplayFormat;
      // Defaults exist for pure dates and pure times; an ftDateTime value without DisplayFormat
      // hands the empty format on to FormatDateTime.
      if (Format.empty() && Field->DataType() == ftDate) Format = F.ShortDateFormat;
      if (Format.empty() && Field->DataType() == ftTime) Format = F.LongTimeFormat;
      return FormatDateTime(Format, AValue.AsDateTime());
    }
    default:
      return VarToStr(AValue);
  }
}

bool FieldsCanModify(const TFieldListVx& Fields) {
  for (Integer I = 0; I < Fields.Count(); ++I)
    if (!Fields.Items(I)->CanModify()) return false;
  return true;
}

bool FieldsCanModify(const TFieldsArrVx& Fields) {
  for (TField* Field : Fields)
    if (!Field->CanModify()) return false;
  return true;
}

void ArrayInsertRange(TVariantArrayVx& Extents, Integer StartIndex, Integer Amount) {
  if (Amount < 0) throw Exception(SArrayInsertNegativeAmountVx);
  // StartIndex equal to the length is allowed and appends: the move loop below then has nothing to
  // do. All checks precede the resize, so a refused call changes nothing.
  if (StartIndex > Integer(Extents.size())) throw Exception(SArrayInsertStartBeyondVx);
  if (StartIndex < 0) throw Exception(SArrayInsertNegativeStartVx);
  const Integer OldLength = Integer(Extents.size());
  Extents.resize(Extents.size() + std::size_t(Amount));
  // Moves from the end down, since going upwards would overwrite elements not yet moved. Inserting
  // 2 at index 1 of [a, b, c] gives [a, b, c, b, c], with slots 1 and 2 still holding b and c.
  for (Integer I = OldLength - 1; I >= StartIndex; --I) Extents[I + Amount] = Extents[I];
}

void ArrayDeleteRange(TVariantArrayVx& Extents, Integer StartIndex, Integer Amount) {
  if (Amount < 0) throw Exception(SArrayDeleteNegativeAmountVx);
  // The sum is formed in Int64 because two large Integers could overflow. A negative start can
  // pass this test and is caught by the next one.
  if (Int64(StartIndex) + Amount > Int64(Extents.size())) throw Exception(SArrayDeleteRangeBeyondVx);
  if (StartIndex < 0) throw Exception(SArrayDeleteNegativeStartVx);
  Extents.erase(Extents.begin() + StartIndex, Extents.begin() + StartIndex + Amount);
}

TDateTime TruncDateTimeToSeconds(TDateTime DateTime) { return RecodeMilliSecond(DateTime, 0); }

void ParseDateTimeFormatForTimeUnits(const String& DateTimeFormat, TCalendarDateTimeUnitsVx& TimeUnits) {
  TimeUnits.Clear();
  // Upper case makes the letter tests case-blind, and decoding to code points lets the index step
  // by whole characters.
  const std::u32string Format = Utf8Decode(NlsUpperCase(DateTimeFormat));
  const auto At = [&Format](std::size_t I, const char32_t* Marker) {
    // Near the end of the text, compare sees fewer characters than the marker has and reports a
    // difference, so no length check is needed.
    return Format.compare(I, std::char_traits<char32_t>::length(Marker), Marker) == 0;
  };
  std::size_t I = 0;
  while (I < Format.size()) {
    const char32_t C = Format[I];
    if (C == U'\'' || C == U'"') {
      const std::size_t Close = Format.find(C, I + 1);
      // Resumes after the matching quote of the same kind; an unclosed quote hides the rest of the
      // format.
      I = Close == std::u32string::npos ? Format.size() : Close + 1;
      continue;
    }
    switch (C) {
      case U'A':
        // The marker is consumed whole, otherwise its M would count as a month. "HH:NN AM/PM"
        // yields hour, minute and AM/PM only.
        if (At(I, U"AM/PM")) {
          TimeUnits.Include(cdtuAmPmVx);
          I += 5;
        } else if (At(I, U"A/P")) {
          TimeUnits.Include(cdtuAmPmVx);
          I += 3;
        } else if (At(I, U"AMPM")) {
          TimeUnits.Include(cdtuAmPmVx);
          I += 4;
        } else {
          ++I;
        }
        // The branches above have already advanced the index, so the shared step after the switch
        // must be skipped.
        continue;
      case U'D': TimeUnits.Include(cdtuDayVx); break;
      case U'H': TimeUnits.Include(cdtuHourVx); break;
      case U'M': TimeUnits.Include(cdtuMonthVx); break;
      case U'N': TimeUnits.Include(cdtuMinuteVx); break;
      case U'S': TimeUnits.Include(cdtuSecondVx); break;
      case U'Y': TimeUnits.Include(cdtuYearVx); break;
      default: break;
    }
    ++I;
  }
}

void GetHoursTimeFormat(THoursTimeFormatVx& HoursTimeFormat, TAmPmPosVx& AmPmPos) {
  const String Time = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIME);
  // Windows reports "0" for a 12-hour clock; any other answer, including an empty one, counts as
  // 24-hour.
  HoursTimeFormat = !Time.empty() && Time[0] == '0' ? htfAmPm12hVx : htf24hVx;
  const String MarkPos = GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIMEMARKPOSN);
  // "0" means the marker follows the time. An empty answer is treated as a prefix.
  AmPmPos = MarkPos == "0" ? appAmPmSuffixVx : appAmPmPrefixVx;
}

}  // namespace vx
