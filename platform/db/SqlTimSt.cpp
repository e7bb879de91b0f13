/*
 * Converts date-and-time records, kept field by field, to and from TDateTime and text, and wraps
 * them in two custom Variant types, one plain and one with a UTC offset. The validity check guards
 * the way to TDateTime: a blank record becomes 0, an invalid one raises. Text is tried against a
 * fixed ISO layout first and the format settings second. Each Variant type lives in one
 * function-local instance, and its type code is what tells the two kinds of payload apart. The
 * offset type leans on the plain one: dates and text pass through a plain time stamp on the way in
 * and out, which leaves the offset at 0 or drops it.
 */
#include "platform/db/SqlTimSt.h"

#include <cmath>
#include <memory>
#include <tuple>

#include "platform/db/DBConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace vx {

// Blank means every field is zero. A time alone, such as 10:00 with a zero date, is not blank and
// then fails the validity check on its Year.
bool IsSQLTimeStampBlank(const TSQLTimeStamp& T) { return T == TSQLTimeStamp(); }

bool IsSqlTimeStampValid(const TSQLTimeStamp& T) {
  if (IsSQLTimeStampBlank(T)) return true;
  if (T.Year < 1 || T.Year > 9999 || T.Month < 1 || T.Month > 12) return false;
  // Year and Month are known to be in range here, so the cast to Word keeps the year and
  // DaysInAMonth gets a real month. 2024-02-29 passes, 2023-02-29 does not.
  if (T.Day < 1 || T.Day > DaysInAMonth(Word(T.Year), T.Month)) return false;
  // These fields are unsigned, so the upper limits are enough. A leap second written as 60 is
  // refused.
  return T.Hour <= 23 && T.Minute <= 59 && T.Second <= 59 && T.Fractions <= 999;
}

void CheckSqlTimeStamp(const TSQLTimeStamp& T) {
  if (!IsSqlTimeStampValid(T)) throw EConvertError(SInvalidSqlTimeStamp);
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& T) {
  // 0 is also midnight of 1899-12-30, so a blank record does not survive a round trip: it comes
  // back as that date.
  if (IsSQLTimeStampBlank(T)) return 0;
  CheckSqlTimeStamp(T);
  const TDateTime D = EncodeDate(Word(T.Year), T.Month, T.Day);
  const TDateTime Tm = EncodeTime(T.Hour, T.Minute, T.Second, Word(T.Fractions));
  // Before 1899-12-30 the time of day counts away from zero.
  return D >= 0 ? D + Tm : D - Tm;
}

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime DateTime) {
  Word Y, M, D, H, N, S, MS;
  DecodeDateTime(DateTime, Y, M, D, H, N, S, MS);
  TSQLTimeStamp T;
  T.Year = SmallInt(Y);
  T.Month = M;
  T.Day = D;
  T.Hour = H;
  T.Minute = N;
  T.Second = S;
  T.Fractions = MS;
  return T;
}

String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& DateTime) {
  return SQLTimeStampToStr(Format, DateTime, FormatSettings());
}

String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& DateTime,
                         const TFormatSettings& AFormatSettings) {
  if (IsSQLTimeStampBlank(DateTime)) return String();
  // Both default formats are joined, so the time part is written even at midnight.
  const String F = Format.empty() ? AFormatSettings.ShortDateFormat + " " + AFormatSettings.LongTimeFormat : Format;
  return FormatDateTime(F, SQLTimeStampToDateTime(DateTime), AFormatSettings);
}

namespace {

// Reads Count digits at most (at least one) into Value.
bool ReadNumber(const String& S, std::size_t& i, std::size_t MaxDigits, unsigned& Value) {
  std::size_t n = 0;
  Value = 0;
  // Stops on the first character not taken and leaves i there for the caller to test as a
  // separator. The digit limit keeps Value small, at most 9999 for the four digits of a year.
  while (i < S.size() && n < MaxDigits && S[i] >= '0' && S[i] <= '9') {
    Value = Value * 10 + unsigned(S[i++] - '0');
    ++n;
  }
  return n > 0;
}

// Walks the text once with i and fills R only when the whole layout has matched, so T keeps its
// old value on failure. The year needs four digits, the other parts may have one: "2024-3-5 7:05"
// is read as 2024-03-05 07:05.
bool ParseIso(const String& S, TSQLTimeStamp& T) {
  std::size_t i = 0;
  unsigned Y, M, D, H = 0, N = 0, Sec = 0, F = 0;
  // The bounds test must come before S[i++], which both checks the separator and steps past it. i
  // != 4 refuses shorter years.
  if (!ReadNumber(S, i, 4, Y) || i != 4 || i >= S.size() || S[i++] != '-') return false;
  if (!ReadNumber(S, i, 2, M) || i >= S.size() || S[i++] != '-') return false;
  if (!ReadNumber(S, i, 2, D)) return false;
  if (i < S.size()) {
    if (S[i] != ' ' && S[i] != 'T') return false;
    ++i;
    // An hour must be followed by minutes, so "2024-03-05 10" is not accepted here.
    if (!ReadNumber(S, i, 2, H) || i >= S.size() || S[i++] != ':') return false;
    if (!ReadNumber(S, i, 2, N)) return false;
    if (i < S.size()) {
      if (S[i++] != ':' || !ReadNumber(S, i, 2, Sec)) return false;
      if (i < S.size()) {
        if (S[i++] != '.') return false;
        // Milliseconds: the first three digits, the rest dropped.
        std::size_t Start = i;
        if (!ReadNumber(S, i, 3, F)) return false;
        // Scales a short fraction up to milliseconds: ".5" reads 5 and is multiplied twice to 500,
        // ".05" reads 5 from two digits and becomes 50.
        for (std::size_t k = i - Start; k < 3; ++k) F *= 10;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') ++i;
      }
    }
    // Only text after the fraction can still be left at this point, as in "10:00:00.5Z"; earlier
    // leftovers have failed on a separator.
    if (i != S.size()) return false;
  }
  TSQLTimeStamp R;
  R.Year = SmallInt(Y);
  R.Month = Word(M);
  R.Day = Word(D);
  R.Hour = Word(H);
  R.Minute = Word(N);
  R.Second = Word(Sec);
  R.Fractions = F;
  // "0000-00-00" would build the blank record, which counts as valid, so it has to be refused
  // separately.
  if (IsSQLTimeStampBlank(R) || !IsSqlTimeStampValid(R)) return false;
  T = R;
  return true;
}

}  // namespace

bool TryStrToSQLTimeStamp(const String& S, TSQLTimeStamp& TimeStamp) {
  return TryStrToSQLTimeStamp(S, TimeStamp, FormatSettings());
}

// The ISO layout goes first so that the settings' date order cannot change how it is read. Text
// that fails there, even for a bad day, still gets a try with the settings. TimeStamp is written
// only on success.
bool TryStrToSQLTimeStamp(const String& S, TSQLTimeStamp& TimeStamp, const TFormatSettings& AFormatSettings) {
  const String Text = Trim(S);
  if (ParseIso(Text, TimeStamp)) return true;
  TDateTime DT;
  if (Text.empty() || !TryStrToDateTime(Text, DT, AFormatSettings)) return false;
  TimeStamp = DateTimeToSQLTimeStamp(DT);
  return true;
}

TSQLTimeStamp StrToSQLTimeStamp(const String& S) { return StrToSQLTimeStamp(S, FormatSettings()); }

TSQLTimeStamp StrToSQLTimeStamp(const String& S, const TFormatSettings& AFormatSettings) {
  TSQLTimeStamp T;
  if (!TryStrToSQLTimeStamp(S, T, AFormatSettings)) throw EConvertError(SCouldNotParseTimeStamp);
  return T;
}

// ---------------------------------------------------------------------------
// The Variant type

namespace {

// The value a custom time-stamp Variant carries.
template <class T>
class TStampData : public TCustomVariantData {
 public:
  explicit TStampData(const T& AValue) : Value(AValue) {}
  std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TStampData>(Value); }
  T Value;
};

// The caller must have matched V's type code to T first, because static_cast does not test it. The
// result refers to the data V holds, so it must not outlive that data.
template <class T>
const T& StampValueOf(const Variant& V) {
  return static_cast<const TStampData<T>*>(V.CustomData())->Value;
}

template <class T>
Variant MakeStamp(TVarType VType, const T& Value) {
  return Variant::FromCustom(VType, std::make_unique<TStampData<T>>(Value));
}

// V itself when it is of type VType, else V cast to it; EVariantTypeCastError
// when the cast gives something else (Null).
template <class T>
T VarToStamp(const Variant& V, TVarType VType) {
  if (V.VType() == VType) return StampValueOf<T>(V);
  const Variant R = VarAsType(V, VType);
  // Casting Null succeeds and yields Null, which has no time-stamp payload, so the type is tested
  // again before the value is read.
  if (R.VType() != VType) throw EVariantTypeCastError(SInvalidVarCast);
  return StampValueOf<T>(R);
}

// Types whose value is taken as a count of days. Booleans are left out so that casting one raises
// an error instead of making a date.
bool IsNumberType(TVarType T) { return (VarTypeIsNumeric(T) && T != varBoolean) || T == varDate; }

}  // namespace

class TSQLTimeStampVariantType : public TCustomVariantType {
  VX_CLASS(TSQLTimeStampVariantType, TCustomVariantType)
 public:
  TSQLTimeStampVariantType() = default;

  static const TSQLTimeStamp& ValueOf(const Variant& V) { return StampValueOf<TSQLTimeStamp>(V); }
  Variant Make(const TSQLTimeStamp& T) const { return MakeStamp(VarType(), T); }

  // Empty becomes the blank time stamp while Null stays Null. The offset branch cannot loop back
  // here, since VarToSQLTimeStampOffset returns a value of its own type without casting.
  void Cast(Variant& Dest, const Variant& Source) override {
    const TVarType T = Source.VType();
    if (T == varEmpty) {
      Dest = Make(NullSQLTimeStamp());
    } else if (T == varNull) {
      Dest = Null();
    } else if (T == VarType()) {
      Dest = Source;
    } else if (T == VarSQLTimeStampOffset()) {
      // The local time as written; the offset is dropped.
      Dest = Make(SQLTimeStampOffsetToSQLTimeStamp(VarToSQLTimeStampOffset(Source)));
    } else if (VarIsStr(Source)) {
      TSQLTimeStamp TS;
      if (!TryStrToSQLTimeStamp(Source.AsString(), TS)) throw EConvertError(SCouldNotParseTimeStamp);
      Dest = Make(TS);
    } else if (IsNumberType(T)) {
      // The number counts days from 1899-12-30, so 1.5 becomes 1899-12-31 12:00.
      Dest = Make(DateTimeToSQLTimeStamp(Source.AsDouble()));
    } else {
      RaiseCastError();
    }
  }

  void CastTo(Variant& Dest, const Variant& Source, TVarType AVarType) override {
    const TSQLTimeStamp& TS = ValueOf(Source);
    switch (AVarType) {
      case varEmpty: Dest = Variant(); return;
      case varNull: Dest = Null(); return;
      case varOleStr: case varString: case varUString:
        Dest = VarAsType(Variant(SQLTimeStampToStr(String(), TS)), AVarType);
        return;
      case varDate: Dest = VarFromDateTime(SQLTimeStampToDateTime(TS)); return;
      default:
        // Numeric targets receive the TDateTime day count, 0 for a blank time stamp.
        if (!IsNumberType(AVarType)) RaiseCastError();
        Dest = VarAsType(Variant(SQLTimeStampToDateTime(TS)), AVarType);
    }
  }

  // V is the left operand and the time stamp is on the right. Only in number + stamp does the
  // number stay a count of days; in number - stamp it becomes a time stamp too, and the result is
  // a difference.
  bool LeftPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType) override {
    RequiredVarType = Operator == opAdd && IsNumberType(V.VType()) ? varDouble : VarType();
    return true;
  }

  // V is the right operand here, and both stamp + number and stamp - number take it as days. Other
  // operands, text included, become time stamps, as do dates in a comparison, because Compare
  // reads both sides as this type.
  bool RightPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType) override {
    RequiredVarType = (Operator == opAdd || Operator == opSubtract) && IsNumberType(V.VType())
                          ? varDouble
                          : VarType();
    return true;
  }

  // The result replaces Left, so its type may change: 2024-03-02 12:00 minus 2024-03-01 00:00
  // leaves the Double 1.5. The operands are read out before Left is assigned.
  void BinaryOp(Variant& Left, const Variant& Right, TVarOp Operator) override {
    const bool LeftStamp = Left.VType() == VarType(), RightStamp = Right.VType() == VarType();
    if (LeftStamp && RightStamp) {
      if (Operator != opSubtract) RaiseInvalidOp();
      Left = Variant(SQLTimeStampToDateTime(ValueOf(Left)) - SQLTimeStampToDateTime(ValueOf(Right)));
    } else if (LeftStamp && (Operator == opAdd || Operator == opSubtract)) {
      const TDateTime D = SQLTimeStampToDateTime(ValueOf(Left));
      const Double N = Right.AsDouble();
      Left = Make(DateTimeToSQLTimeStamp(Operator == opAdd ? D + N : D - N));
    } else if (RightStamp && Operator == opAdd) {
      Left = Make(DateTimeToSQLTimeStamp(Left.AsDouble() + SQLTimeStampToDateTime(ValueOf(Right))));
    } else {
      RaiseInvalidOp();
    }
  }

  void Compare(const Variant& Left, const Variant& Right, TVarCompareResult& Relationship) override {
    const TSQLTimeStamp& A = ValueOf(Left);
    const TSQLTimeStamp& B = ValueOf(Right);
    // Listing the fields from year down to milliseconds makes the tuple order chronological,
    // without rounding through a Double. A blank value sorts before every valid one.
    const auto Key = [](const TSQLTimeStamp& T) {
      return std::make_tuple(T.Year, T.Month, T.Day, T.Hour, T.Minute, T.Second, T.Fractions);
    };
    Relationship = Key(A) < Key(B) ? crLessThan : Key(B) < Key(A) ? crGreaterThan : crEqual;
  }
};

VX_IMPLEMENT_CLASS(TSQLTimeStampVariantType)

namespace {

// Built on the first call, so static initialisers in other files can use the type whatever order
// they run in.
TSQLTimeStampVariantType& StampVariantType() {
  static TSQLTimeStampVariantType Instance;
  return Instance;
}

// Makes sure the instance is built during static initialisation even if nothing else asks for it.
const TVarType GStampVarType = StampVariantType().VarType();

}  // namespace

// Asks the instance for the code instead of returning the constant, which is still zero if another
// file's initialiser calls this first.
TVarType VarSQLTimeStamp() {
  (void)GStampVarType;
  return StampVariantType().VarType();
}

Variant VarSQLTimeStampCreate() { return StampVariantType().Make(NullSQLTimeStamp()); }

Variant VarSQLTimeStampCreate(const TSQLTimeStamp& TimeStamp) {
  // The fields come straight from the caller here, unlike in the overloads below, which decode or
  // parse them.
  CheckSqlTimeStamp(TimeStamp);
  return StampVariantType().Make(TimeStamp);
}

Variant VarSQLTimeStampCreate(TDateTime DateTime) {
  return StampVariantType().Make(DateTimeToSQLTimeStamp(DateTime));
}

Variant VarSQLTimeStampCreate(const String& AValue) {
  return StampVariantType().Make(StrToSQLTimeStamp(AValue));
}

bool VarIsSQLTimeStamp(const Variant& V) { return V.VType() == VarSQLTimeStamp(); }

// Empty gives the blank time stamp; Null raises EVariantTypeCastError.
TSQLTimeStamp VarToSQLTimeStamp(const Variant& V) { return VarToStamp<TSQLTimeStamp>(V, VarSQLTimeStamp()); }

// ---------------------------------------------------------------------------
// Time stamps with offset

namespace {

// The date and time fields both structures share; an offset not copied is 0.
template <class To, class From>
To CopyStampFields(const From& T) {
  To R;
  R.Year = T.Year;
  R.Month = T.Month;
  R.Day = T.Day;
  R.Hour = T.Hour;
  R.Minute = T.Minute;
  R.Second = T.Second;
  R.Fractions = T.Fractions;
  return R;
}

}  // namespace

// The clock reading is kept, not shifted to UTC: 10:00 at +02:00 gives 10:00.
TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& T) {
  return CopyStampFields<TSQLTimeStamp>(T);
}

TSQLTimeStampOffset SQLTimeStampToSQLTimeStampOffset(const TSQLTimeStamp& T) {
  return CopyStampFields<TSQLTimeStampOffset>(T);
}

class TSQLTimeStampOffsetVariantType : public TCustomVariantType {
  VX_CLASS(TSQLTimeStampOffsetVariantType, TCustomVariantType)
 public:
  TSQLTimeStampOffsetVariantType() = default;

  static const TSQLTimeStampOffset& ValueOf(const Variant& V) { return StampValueOf<TSQLTimeStampOffset>(V); }
  Variant Make(const TSQLTimeStampOffset& T) const { return MakeStamp(VarType(), T); }

  void Cast(Variant& Dest, const Variant& Source) override {
    const TVarType T = Source.VType();
    if (T == varNull) {
      Dest = Null();
    } else if (T == VarType()) {
      Dest = Source;
    } else if (T == varEmpty || T == VarSQLTimeStamp() || VarIsStr(Source) || IsNumberType(T)) {
      Dest = Make(SQLTimeStampToSQLTimeStampOffset(
          T == varEmpty ? NullSQLTimeStamp() : VarToSQLTimeStamp(Source)));
    } else {
      RaiseCastError();
    }
  }

  void CastTo(Variant& Dest, const Variant& Source, TVarType AVarType) override {
    const TSQLTimeStamp TS = SQLTimeStampOffsetToSQLTimeStamp(ValueOf(Source));
    if (AVarType == varEmpty) {
      Dest = Variant();
    } else if (AVarType == varNull) {
      Dest = Null();
    } else {
      // The plain type does the actual cast from the local time, so dates, numbers and text follow
      // its rules.
      Dest = VarAsType(VarSQLTimeStampCreate(TS), AVarType);
    }
  }

  void Compare(const Variant& Left, const Variant& Right, TVarCompareResult& Relationship) override {
    // In whole milliseconds, so that equal instants compare equal exactly.
    const auto Instant = [](const TSQLTimeStampOffset& T) -> Int64 {
      TSQLTimeStamp Day = SQLTimeStampOffsetToSQLTimeStamp(T);
      // A blank value stands at instant 0 whatever its offset fields hold.
      if (IsSQLTimeStampBlank(Day)) return 0;
      // With the time cleared the conversion gives a whole number of days, so the time of day can
      // be added in integers and the sign rule for dates before 1899-12-30 does not come in.
      Day.Hour = Day.Minute = Day.Second = 0;
      Day.Fractions = 0;
      const Int64 Days = static_cast<Int64>(std::llround(SQLTimeStampToDateTime(Day)));
      const Int64 Local = ((Int64(T.Hour) * 60 + T.Minute) * 60 + T.Second) * 1000 + T.Fractions;
      // Subtracting the offset leads to UTC: 10:00 at +02:00 is 36000000 - 7200000 = 28800000, the
      // same as 08:00 at offset 0.
      return Days * 86400000 + Local - (Int64(T.TimeZoneHour) * 60 + T.TimeZoneMinute) * 60000;
    };
    const Int64 A = Instant(ValueOf(Left)), B = Instant(ValueOf(Right));
    Relationship = A < B ? crLessThan : B < A ? crGreaterThan : crEqual;
  }
};

VX_IMPLEMENT_CLASS(TSQLTimeStampOffsetVariantType)

namespace {

TSQLTimeStampOffsetVariantType& OffsetVariantType() {
  static TSQLTimeStampOffsetVariantType Instance;
  return Instance;
}

const TVarType GOffsetVarType = OffsetVariantType().VarType();

}  // namespace

TVarType VarSQLTimeStampOffset() {
  (void)GOffsetVarType;
  return OffsetVariantType().VarType();
}

Variant VarSQLTimeStampOffsetCreate(const TSQLTimeStampOffset& TimeStamp) {
  // Only the date and time are checked; the offset is stored as given. Its parts are added up when
  // comparing, so both need the same sign: -5 and +30 would count as -4:30.
  CheckSqlTimeStamp(SQLTimeStampOffsetToSQLTimeStamp(TimeStamp));
  return OffsetVariantType().Make(TimeStamp);
}

bool VarIsSQLTimeStampOffset(const Variant& V) { return V.VType() == VarSQLTimeStampOffset(); }

TSQLTimeStampOffset VarToSQLTimeStampOffset(const Variant& V) {
  return VarToStamp<TSQLTimeStampOffset>(V, VarSQLTimeStampOffset());
}

}  // namespace vx
