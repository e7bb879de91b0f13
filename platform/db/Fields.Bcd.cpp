// The fixed-point and time-stamp fields, over the BCD and SQL time-stamp
// Variant types.

#include <cmath>
#include <cstdlib>

#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TBCDField)
VX_IMPLEMENT_CLASS(TFMTBCDField)
VX_IMPLEMENT_CLASS(TSQLTimeStampField)
VX_IMPLEMENT_CLASS(TSQLTimeStampOffsetField)

// ---------------------------------------------------------------- TField accessors

TBcd TField::AsBCD() const {
  // The kind of Variant decides the route, so that exact values stay exact and just floating
  // values go through a double. Null reads as zero; a caller that must tell the two apart has to
  // ask IsNull.
  Variant V = GetAsVariant();
  if (VarIsNull(V)) return NullBcd();
  if (VarIsFMTBcd(V)) return VarToBcd(V);
  if (VarIsStr(V)) {
    TBcd B;
    // Text that is no number is reported as an access error of this field, not as a parse error.
    if (!TryStrToBcd(V.AsString(), B)) AccessError("BCD");
    return B;
  }
  if (VarIsOrdinal(V)) return Int64ToBcd(V.AsInt64());
  if (V.VType() == varCurrency) {
    TBcd B;
    // The default 32 digits with 4 decimals leave room for 28 integer digits, more than a Currency
    // can have, so the result needs no test.
    CurrToBCD(V.AsCurrency(), B);
    return B;
  }
  // DoubleToBcd goes by the shortest decimal text of at most 15 digits, so 0.1 becomes 0.1 and not
  // the long binary expansion.
  if (VarIsFloat(V)) return DoubleToBcd(V.AsDouble());
  AccessError("BCD");
}

void TField::SetAsBCD(const TBcd& V) {
  // A TFMTBCDField takes the digits directly and fits them to its Precision and Size. ftBCD and
  // ftCurrency fields hold a Currency, so there the value is first rounded to four decimals, and
  // one too large raises EBcdOverflowException. Other fields get a BCD Variant to convert
  // themselves.
  if (auto* F = dynamic_cast<TFMTBCDField*>(this)) {
    F->StoreBcd(V);
    return;
  }
  if (DataType() == ftBCD || DataType() == ftCurrency) {
    SetAsCurrency(BcdToCurrency(V));
    return;
  }
  SetAsVariant(VarFMTBcdCreate(V));
}

TSQLTimeStamp TField::AsSQLTimeStamp() const {
  Variant V = GetAsVariant();
  if (VarIsNull(V)) return NullSQLTimeStamp();
  // A stamp is handed on as it is; other values take the way through TDateTime.
  if (VarIsSQLTimeStamp(V)) return VarToSQLTimeStamp(V);
  return DateTimeToSQLTimeStamp(GetAsDateTime());
}

void TField::SetAsSQLTimeStamp(const TSQLTimeStamp& V) {
  // A time-stamp field gets the stamp itself, which avoids a detour through TDateTime.
  if (dynamic_cast<TSQLTimeStampField*>(this)) {
    SetAsVariant(VarSQLTimeStampCreate(V));
    return;
  }
  SetAsDateTime(SQLTimeStampToDateTime(V));
}

// ---------------------------------------------------------------- TBCDField

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftBCD);
  // Size means decimals here. 4 is the most CheckTypeSize allows and must agree with the default
  // in the published properties.
  TField::SetSize(4);
}

void TBCDField::CheckTypeSize(Integer Value) const {
  // A Currency carries four decimals, so a larger Size could not be honoured.
  if (Value < 0 || Value > 4) DatabaseError(SInvalidFieldSize, const_cast<TBCDField*>(this));
}
void TBCDField::SetCurrency(bool V) {
  FCurrency = V;
  PropertyChanged(false);
}
void TBCDField::SetPrecision(Integer V) {
  // Values outside 0..32 are clamped without an error: 40 becomes 32 and -1 becomes 0.
  FPrecision = V < 0 ? 0 : (V > 32 ? 32 : V);
  PropertyChanged(false);
}
Currency TBCDField::GetAsCurrency() const {
  Variant V;
  // Null reads as zero here and in the numeric getters built on it, while GetAsVariant keeps it as
  // Null.
  return GetData(V) ? V.AsCurrency() : Currency();
}
Variant TBCDField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return Variant(V.AsCurrency());
}
Double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }
// llround takes halves away from zero, so 2.5 reads as 3 and -2.5 as -3.
Int64 TBCDField::GetAsLargeInt() const { return static_cast<Int64>(std::llround(GetAsFloat())); }
Integer TBCDField::GetAsInteger() const { return static_cast<Integer>(GetAsLargeInt()); }
String TBCDField::GetAsString() const {
  Variant V;
  return GetData(V) ? CurrToStr(V.AsCurrency()) : String();
}
void TBCDField::SetAsCurrencyImpl(const Currency& V) {
  // Two zero bounds mean that no range is set. As soon as one differs from zero both apply, so a
  // minimum of 0 with a maximum of 100 refuses -1.
  if ((FMinValue != Currency() || FMaxValue != Currency()) && (V < FMinValue || V > FMaxValue))
    RangeError(V.ToDouble(), FMinValue.ToDouble(), FMaxValue.ToDouble());
  // Beyond Size decimals the value is rounded, as the column stores no more.
  Currency R = V;
  if (Size() < 4) {
    // Raw counts ten-thousandths, and Step is one unit of the last decimal kept. With Size 2, Step
    // is 100: 1.235 has Raw 12350 and Rest 50, is cut to 12300 and, since 2 * 50 reaches 100, goes
    // up to 12400, which is 1.24. The remainder has the sign of the value, so -1.235 becomes -1.24
    // in the same way.
    Int64 Step = 1;
    for (Integer i = Size(); i < 4; ++i) Step *= 10;
    Int64 Raw = V.Raw();
    Int64 Rest = Raw % Step;
    Raw -= Rest;
    if (2 * (Rest < 0 ? -Rest : Rest) >= Step) Raw += Rest < 0 ? -Step : Step;
    R = Currency::FromRaw(Raw);
  }
  SetData(Variant(R));
}
void TBCDField::SetAsFloatImpl(Double V) {
  // The limit is the integer part of the largest Currency and must be tested before the
  // conversion, which could not hold more. NaN needs its own test, because its comparisons are
  // false.
  if (std::isnan(V) || std::fabs(V) > 922337203685477.0) RangeError(V, -922337203685477.0, 922337203685477.0);
  SetAsCurrencyImpl(Currency::FromDouble(V));
}
void TBCDField::SetAsStringImpl(const String& S) {
  // Blank text makes the field null. Other text is parsed straight into a Currency with the
  // process-wide settings, then passes the same range check and rounding as a number.
  if (Trim(S).empty()) {
    Clear();
    return;
  }
  Currency C;
  if (!TextToFloat(Trim(S), C, FormatSettings())) throw EConvertError(SInvalidFloatValue, {S, DisplayName()});
  SetAsCurrencyImpl(C);
}
void TBCDField::SetVarValue(const Variant& V) {
  // Null and Empty skip the range check; text takes the string route, so a blank string also ends
  // as null.
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else
    SetAsCurrencyImpl(V.AsCurrency());
}
void TBCDField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  // Without an edit format, editing uses the display format too.
  const String& Fmt = (DisplayText || FEditFormat.empty()) ? FDisplayFormat : FEditFormat;
  Currency C = V.AsCurrency();
  if (!Fmt.empty()) {
    Text = FormatCurr(Fmt, C);
  } else if (FCurrency) {
    // The Currency flag counts just when no format applies. Text for editing uses ffFixed, so it
    // has no currency symbol that the parser would have to accept again.
    Text = CurrToStrF(C, DisplayText ? ffCurrency : ffFixed, FormatSettings().CurrencyDecimals);
  } else {
    Text = CurrToStrF(C, ffGeneral, 0);
  }
}

// ---------------------------------------------------------------- TFMTBCDField

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftFMTBcd);
  // Eight decimals, in agreement with the default of the published Size.
  TField::SetSize(8);
}

void TFMTBCDField::CheckTypeSize(Integer Value) const {
  if (Value < 0 || Value > 64) DatabaseError(SInvalidFieldSize, const_cast<TFMTBCDField*>(this));
}
void TFMTBCDField::SetCurrency(bool V) {
  FCurrency = V;
  PropertyChanged(false);
}
void TFMTBCDField::SetPrecision(Integer V) {
  // Clamped to 1..64, the range NormalizeBcd takes; a precision of 0 would make it refuse each
  // value.
  FPrecision = V < 1 ? 1 : (V > 64 ? 64 : V);
  PropertyChanged(false);
}
TBcd TFMTBCDField::GetBcd() const {
  Variant V;
  // Null gives zero, so the callers that must show null test for it themselves.
  if (!GetData(V)) return NullBcd();
  return VarToBcd(V);
}
void TFMTBCDField::StoreBcd(const TBcd& V) {
  TBcd N;
  // More integer digits than Precision - Size allows do not fit the column.
  if (!NormalizeBcd(V, N, static_cast<Word>(FPrecision), static_cast<Word>(Size())))
    DatabaseErrorFmt(SFieldValueError, {DisplayName()});
  SetData(VarFMTBcdCreate(N));
}
Variant TFMTBCDField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  // The value is wrapped anew, so the caller gets a BCD Variant whichever convertible kind the
  // buffer gave; TField::AsBCD then takes it over digit by digit.
  return VarFMTBcdCreate(VarToBcd(V));
}
String TFMTBCDField::GetAsString() const {
  Variant V;
  return GetData(V) ? BcdToStr(VarToBcd(V)) : String();
}
Double TFMTBCDField::GetAsFloat() const { return IsNull() ? 0.0 : BcdToDouble(GetBcd()); }
// BcdToInt64 rounds halves to even, so 2.5 reads as 2, whereas TBCDField gives 3. A value beyond
// the integer range raises EBcdOverflowException.
Int64 TFMTBCDField::GetAsLargeInt() const { return IsNull() ? 0 : BcdToInt64(GetBcd()); }
Integer TFMTBCDField::GetAsInteger() const { return IsNull() ? 0 : BcdToInteger(GetBcd()); }
// A column can hold more than a Currency does; such a value raises instead of being cut.
Currency TFMTBCDField::GetAsCurrency() const { return IsNull() ? Currency() : BcdToCurrency(GetBcd()); }
void TFMTBCDField::SetAsStringImpl(const String& S) {
  if (Trim(S).empty()) {
    Clear();
    return;
  }
  TBcd B;
  // The text becomes a BCD without passing through a double, so digits beyond a double's precision
  // are kept up to Size.
  if (!TryStrToBcd(Trim(S), B)) throw EConvertError(SInvalidFloatValue, {S, DisplayName()});
  StoreBcd(B);
}
void TFMTBCDField::SetAsIntegerImpl(Integer V) { StoreBcd(IntegerToBcd(V)); }
void TFMTBCDField::SetAsLargeIntImpl(Int64 V) { StoreBcd(Int64ToBcd(V)); }
// NaN and infinities raise EBcdException in the conversion, before StoreBcd is reached.
void TFMTBCDField::SetAsFloatImpl(Double V) { StoreBcd(DoubleToBcd(V)); }
void TFMTBCDField::SetAsCurrencyImpl(const Currency& V) {
  TBcd B;
  CurrToBCD(V, B);
  StoreBcd(B);
}
void TFMTBCDField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else
    StoreBcd(VarToBcd(V));
}
void TFMTBCDField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  const String& Fmt = (DisplayText || FEditFormat.empty()) ? FDisplayFormat : FEditFormat;
  TBcd B = VarToBcd(V);
  if (!Fmt.empty())
    Text = FormatBCD(Fmt, B);
  else if (FCurrency)
    Text = BcdToStrF(B, DisplayText ? ffCurrency : ffFixed, FPrecision, FormatSettings().CurrencyDecimals);
  else
    Text = BcdToStr(B);
}

// ---------------------------------------------------------------- TSQLTimeStampField

TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftTimeStamp); }

void TSQLTimeStampField::SetDisplayFormat(const String& V) {
  FDisplayFormat = V;
  PropertyChanged(false);
}
Variant TSQLTimeStampField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  // Wrapped anew, so the result is a time-stamp Variant.
  return VarSQLTimeStampCreate(VarToSQLTimeStamp(V));
}
TDateTime TSQLTimeStampField::GetAsDateTime() const {
  Variant V;
  // Null reads as 0.0, which is also a valid date; ask IsNull to tell them apart.
  return GetData(V) ? SQLTimeStampToDateTime(VarToSQLTimeStamp(V)) : 0.0;
}
String TSQLTimeStampField::GetAsString() const {
  String S;
  // Taken from the edit form of the text, so DisplayFormat has no effect on the string value.
  GetText(S, false);
  return S;
}
void TSQLTimeStampField::SetAsDateTimeImpl(TDateTime V) { SetData(VarSQLTimeStampCreate(DateTimeToSQLTimeStamp(V))); }
void TSQLTimeStampField::SetAsStringImpl(const String& S) {
  if (Trim(S).empty()) {
    Clear();
    return;
  }
  SetData(VarSQLTimeStampCreate(StrToSQLTimeStamp(S)));
}
void TSQLTimeStampField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else if (VarIsSQLTimeStamp(V)) {
    TSQLTimeStamp T = VarToSQLTimeStamp(V);
    // A stamp from outside may have parts set freely, such as month 13, so it is checked before it
    // is stored.
    CheckSqlTimeStamp(T);
    SetData(VarSQLTimeStampCreate(T));
  } else
    SetAsDateTimeImpl(V.AsDateTime());
}
void TSQLTimeStampField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  Text = SQLTimeStampToStr(DisplayText ? FDisplayFormat : String(), VarToSQLTimeStamp(V));
}

// ---------------------------------------------------------------- TSQLTimeStampOffsetField

namespace {

// The offset as the field writes it after the local time: "+05:30", "-00:30".
String OffsetText(const TSQLTimeStampOffset& T) {
  // The sign may sit in the minutes alone: half an hour west is hour 0 and minute -30. Looking at
  // both parts gives "-00:30"; the hour alone would give "+00:30".
  const bool Negative = T.TimeZoneHour < 0 || T.TimeZoneMinute < 0;
  return Format("%s%.2d:%.2d", {String(Negative ? "-" : "+"), std::abs(Integer(T.TimeZoneHour)),
                                std::abs(Integer(T.TimeZoneMinute))});
}

bool IsDigitChar(char C) { return C >= '0' && C <= '9'; }

// Splits a trailing "+hh:mm" or "-hh:mm" (after a blank or a digit) off S.
bool SplitOffset(String& S, SmallInt& Hour, SmallInt& Minute) {
  // Six characters for the offset and at least one before it. When false is returned, S, Hour and
  // Minute are unchanged.
  if (S.size() < 7) return false;
  const std::size_t P = S.size() - 6;
  const char Sign = S[P];
  // The colon tells an offset from the end of a date: in "2024-05-01" the last six characters are
  // "-05-01", which begin like an offset but have '-' where ':' must be.
  if ((Sign != '+' && Sign != '-') || !IsDigitChar(S[P + 1]) || !IsDigitChar(S[P + 2]) || S[P + 3] != ':' ||
      !IsDigitChar(S[P + 4]) || !IsDigitChar(S[P + 5]))
    return false;
  const Integer H = (S[P + 1] - '0') * 10 + (S[P + 2] - '0');
  const Integer M = (S[P + 4] - '0') * 10 + (S[P + 5] - '0');
  // Text with the form of an offset but impossible numbers raises, instead of being taken for text
  // without an offset.
  if (H > 14 || M > 59) throw EConvertError(SInvalidSqlTimeStamp);
  // Both parts take the sign, so "-05:30" gives -5 and -30, which CheckedOffsetStamp requires.
  Hour = SmallInt(Sign == '-' ? -H : H);
  Minute = SmallInt(Sign == '-' ? -M : M);
  // The offset and the blanks before it are removed, so that the plain time-stamp parser sees the
  // date and time alone.
  S = TrimRight(S.substr(0, P));
  return true;
}

TSQLTimeStampOffset CheckedOffsetStamp(const TSQLTimeStampOffset& T) {
  // Date and time are checked through the plain stamp, the offset separately. Hour and minute must
  // not have opposite signs, as OffsetText writes one sign for both and would turn +5 and -30 into
  // "-05:30"; a zero in either part goes with any sign. The argument is returned so that the check
  // can stand inside an expression.
  CheckSqlTimeStamp(SQLTimeStampOffsetToSQLTimeStamp(T));
  const bool Mixed = (T.TimeZoneHour < 0 && T.TimeZoneMinute > 0) || (T.TimeZoneHour > 0 && T.TimeZoneMinute < 0);
  if (std::abs(Integer(T.TimeZoneHour)) > 14 || std::abs(Integer(T.TimeZoneMinute)) > 59 || Mixed)
    throw EConvertError(SInvalidSqlTimeStamp);
  return T;
}

}  // namespace

TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftTimeStampOffset);
}

void TSQLTimeStampOffsetField::SetDisplayFormat(const String& V) {
  FDisplayFormat = V;
  PropertyChanged(false);
}
TSQLTimeStampOffset TSQLTimeStampOffsetField::AsSQLTimeStampOffset() const {
  Variant V;
  // Null gives a default stamp here, while GetAsVariant returns Null.
  return GetData(V) ? VarToSQLTimeStampOffset(V) : TSQLTimeStampOffset();
}
void TSQLTimeStampOffsetField::SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& V) {
  // Text, dates and Variants come through here as well, so just null is stored without the check.
  SetData(VarSQLTimeStampOffsetCreate(CheckedOffsetStamp(V)));
}
Variant TSQLTimeStampOffsetField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return VarSQLTimeStampOffsetCreate(VarToSQLTimeStampOffset(V));
}
TDateTime TSQLTimeStampOffsetField::GetAsDateTime() const {
  Variant V;
  // A TDateTime has no place for the offset, so it is not in the result.
  return GetData(V) ? SQLTimeStampToDateTime(SQLTimeStampOffsetToSQLTimeStamp(VarToSQLTimeStampOffset(V))) : 0.0;
}
String TSQLTimeStampOffsetField::GetAsString() const {
  String S;
  GetText(S, false);
  return S;
}
void TSQLTimeStampOffsetField::SetAsDateTimeImpl(TDateTime V) {
  SetAsSQLTimeStampOffset(SQLTimeStampToSQLTimeStampOffset(DateTimeToSQLTimeStamp(V)));
}
void TSQLTimeStampOffsetField::SetAsStringImpl(const String& Text) {
  String S = Trim(Text);
  if (S.empty()) {
    Clear();
    return;
  }
  SmallInt Hour = 0, Minute = 0;
  // The result may be ignored: without an offset both numbers stay 0, and the text is stored as
  // +00:00. The split has to come before the parse, and the offset is set after it, replacing the
  // one the conversion gave.
  SplitOffset(S, Hour, Minute);
  TSQLTimeStampOffset T = SQLTimeStampToSQLTimeStampOffset(StrToSQLTimeStamp(S));
  T.TimeZoneHour = Hour;
  T.TimeZoneMinute = Minute;
  SetAsSQLTimeStampOffset(T);
}
void TSQLTimeStampOffsetField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else if (VarIsSQLTimeStampOffset(V))
    SetAsSQLTimeStampOffset(VarToSQLTimeStampOffset(V));
  else if (VarIsSQLTimeStamp(V))
    SetAsSQLTimeStampOffset(SQLTimeStampToSQLTimeStampOffset(VarToSQLTimeStamp(V)));
  else
    SetAsDateTimeImpl(V.AsDateTime());
}
void TSQLTimeStampOffsetField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  const TSQLTimeStampOffset T = VarToSQLTimeStampOffset(V);
  // The offset follows in display and edit text alike, after one blank, in the form SplitOffset
  // recognises. Text from GetAsString can thus be assigned again without losing the offset.
  Text = SQLTimeStampToStr(DisplayText ? FDisplayFormat : String(), SQLTimeStampOffsetToSQLTimeStamp(T)) + " " +
         OffsetText(T);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_PUBLISHED(TBCDField) {
  Prop("Currency", &TBCDField::IsCurrency, &TBCDField::SetCurrency).Default(false);
  Prop<Currency>("MaxValue", &TBCDField::MaxValue, &TBCDField::SetMaxValue);
  Prop<Currency>("MinValue", &TBCDField::MinValue, &TBCDField::SetMinValue);
  // Precision 0 and Size 4 are values the setters accept unchanged; Size must also match the
  // constructor.
  Prop("Precision", &TBCDField::Precision, &TBCDField::SetPrecision).Default(0);
  Prop("Size", &TField::Size, &TField::SetSize).Default(4);
}

VX_PUBLISHED(TFMTBCDField) {
  Prop("Currency", &TFMTBCDField::IsCurrency, &TFMTBCDField::SetCurrency).Default(false);
  // 15 digits with 8 decimals leave 7 before the decimal point, the limit StoreBcd applies to a
  // field with default settings.
  Prop("Precision", &TFMTBCDField::Precision, &TFMTBCDField::SetPrecision).Default(15);
  Prop("Size", &TField::Size, &TField::SetSize).Default(8);
}

VX_PUBLISHED(TSQLTimeStampField) {
  Prop<String>("DisplayFormat", &TSQLTimeStampField::DisplayFormat, &TSQLTimeStampField::SetDisplayFormat);
  Prop<String>("EditMask", &TField::EditMask, &TField::SetEditMask);
}

VX_PUBLISHED(TSQLTimeStampOffsetField) {
  Prop<String>("DisplayFormat", &TSQLTimeStampOffsetField::DisplayFormat,
               &TSQLTimeStampOffsetField::SetDisplayFormat);
  Prop<String>("EditMask", &TField::EditMask, &TField::SetEditMask);
}

}  // namespace vx
