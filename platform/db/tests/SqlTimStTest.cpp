/*
 * Checks TSQLTimeStamp against each form it converts to and from: TDateTime, text and Variant.
 * Most tests run a table of cases built with TS, and the failure message prints the stamp or text
 * concerned. The later tests cover the stamp as a custom Variant type, with its casts, comparison
 * and arithmetic, and then the variant that also carries a time zone offset, built with TSO.
 */
#include "platform/db/SqlTimSt.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {

// Fills the fields without checking them, so the tests can also build impossible dates. Year is
// signed and the other fields are not; F counts milliseconds, and a time left out is midnight.
TSQLTimeStamp TS(int Y, int M, int D, int H = 0, int N = 0, int S = 0, int F = 0) {
  TSQLTimeStamp T;
  T.Year = SmallInt(Y);
  T.Month = Word(M);
  T.Day = Word(D);
  T.Hour = Word(H);
  T.Minute = Word(N);
  T.Second = Word(S);
  T.Fractions = LongWord(F);
  return T;
}

TEST(SQLTimeStamp, DateTimeRoundTrip) {
  struct Case {
    TSQLTimeStamp Stamp;
    // Day 0 is 1899-12-30, so noon on 1900-01-01 is 2.5. Before day 0 the fraction still counts
    // forward from midnight: 06:00 on 1899-12-29 is day -1 with 0.25, written -1.25. An Expected
    // of -1 marks a row where only the round trip is checked.
    TDateTime Expected;
  } Cases[] = {{TS(1899, 12, 30), 0},
               {TS(1899, 12, 29, 6), -1.25},
               {TS(1900, 1, 1, 12), 2.5},
               {TS(2020, 2, 29, 23, 59, 59, 999), -1},
               {TS(1, 1, 1), -693593},
               {TS(9999, 12, 31, 12, 30, 15, 250), -1}};
  for (const Case& C : Cases) {
    const TDateTime D = SQLTimeStampToDateTime(C.Stamp);
    if (C.Expected != -1) {
      EXPECT_DOUBLE_EQ(D, C.Expected) << C.Stamp.Year;
    }
    EXPECT_EQ(DateTimeToSQLTimeStamp(D), C.Stamp) << C.Stamp.Year << '-' << C.Stamp.Month;
  }
  // The null stamp shares the value 0 with 1899-12-30, and 0 converts back to that date, so a null
  // stamp does not survive the trip through TDateTime.
  EXPECT_EQ(SQLTimeStampToDateTime(NullSQLTimeStamp()), 0);
}

TEST(SQLTimeStamp, InvalidFieldsAreRejected) {
  // One field is out of range in each stamp. The days depend on month and year: 29 February fails
  // in 2021, and 31 fails in April. Second 60 and fraction 1000 are one past their limits.
  const TSQLTimeStamp Bad[] = {TS(2021, 13, 1),       TS(2021, 2, 29),         TS(2021, 4, 31),
                               TS(2021, 1, 1, 24),    TS(2021, 1, 1, 0, 60),   TS(2021, 1, 1, 0, 0, 60),
                               TS(2021, 1, 1, 0, 0, 0, 1000), TS(0, 1, 1),     TS(2021, 0, 1),
                               TS(2021, 1, 0),        TS(-5, 1, 1)};
  for (const TSQLTimeStamp& T : Bad) {
    EXPECT_FALSE(IsSqlTimeStampValid(T)) << T.Year << '-' << T.Month << '-' << T.Day;
    try {
      CheckSqlTimeStamp(T);
      ADD_FAILURE() << T.Year;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "Invalid SQL date/time values");
    }
    // The conversions do the check themselves; a caller need not call CheckSqlTimeStamp first.
    EXPECT_THROW(SQLTimeStampToDateTime(T), EConvertError);
    EXPECT_THROW(VarSQLTimeStampCreate(T), EConvertError);
  }
  // The null stamp counts as valid, although year 0, month 0 and day 0 are each refused above.
  EXPECT_TRUE(IsSqlTimeStampValid(NullSQLTimeStamp()));
  EXPECT_TRUE(IsSqlTimeStampValid(TS(2024, 2, 29, 23, 59, 59, 999)));
}

TEST(SQLTimeStamp, ParsesText) {
  const TFormatSettings F = TFormatSettings::Invariant();
  // Missing time parts become 0. The fraction is read as decimal digits, so .5 is 500 ms, and
  // digits past the third are cut, not rounded: .1239 gives 123. With the invariant settings
  // 3/5/2024 is month first, 5 March.
  struct Case {
    const char* Text;
    TSQLTimeStamp Expected;
  } Cases[] = {{"2024-03-05 14:07:09.123", TS(2024, 3, 5, 14, 7, 9, 123)},
               {"2024-03-05", TS(2024, 3, 5)},
               {"2024-03-05T01:02", TS(2024, 3, 5, 1, 2)},
               {"  2024-03-05 14:07:09.5  ", TS(2024, 3, 5, 14, 7, 9, 500)},
               {"2024-03-05 14:07:09.1239", TS(2024, 3, 5, 14, 7, 9, 123)},
               {"3/5/2024", TS(2024, 3, 5)}};
  for (const Case& C : Cases) {
    EXPECT_EQ(StrToSQLTimeStamp(C.Text, F), C.Expected) << C.Text;
    TSQLTimeStamp T;
    EXPECT_TRUE(TryStrToSQLTimeStamp(C.Text, T, F));
    EXPECT_EQ(T, C.Expected) << C.Text;
  }
  // A dot with no digits after it is refused, and 0000-00-00 is an error, not another way to write
  // the null stamp.
  const char* Bad[] = {"", "abc", "2024-13-01", "2024-02-30", "2024-03-05 25:00", "2024-03-05 12:00:00.", "0000-00-00"};
  for (const char* Text : Bad) {
    // Preset to a known date to show that a failed parse leaves the output argument as it was.
    TSQLTimeStamp T = TS(2000, 1, 1);
    EXPECT_FALSE(TryStrToSQLTimeStamp(Text, T, F)) << Text;
    EXPECT_EQ(T, TS(2000, 1, 1)) << Text;
    try {
      StrToSQLTimeStamp(Text, F);
      ADD_FAILURE() << Text;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "Could not parse SQL TimeStamp string");
    }
  }
}

TEST(SQLTimeStamp, FormatsText) {
  TFormatSettings F = TFormatSettings::Invariant();
  // These two settings make up the default form, used when no format is given: 5.3.2024 14:07:09,
  // without milliseconds.
  F.ShortDateFormat = "d.m.yyyy";
  F.LongTimeFormat = "hh:nn:ss";
  const TSQLTimeStamp T = TS(2024, 3, 5, 14, 7, 9, 123);
  EXPECT_EQ(SQLTimeStampToStr("yyyy-mm-dd hh:nn:ss.zzz", T, F), "2024-03-05 14:07:09.123");
  EXPECT_EQ(SQLTimeStampToStr("", T, F), "5.3.2024 14:07:09");
  EXPECT_EQ(SQLTimeStampToStr("", NullSQLTimeStamp(), F), "");
  EXPECT_THROW(SQLTimeStampToStr("", TS(2024, 2, 30), F), EConvertError);
}

TEST(SQLTimeStampVariant, CastsAndCompares) {
  const TSQLTimeStamp T = TS(2024, 3, 5, 14, 7, 9, 123);
  const Variant V = VarSQLTimeStampCreate(T);
  EXPECT_TRUE(VarIsSQLTimeStamp(V));
  EXPECT_FALSE(VarIsSQLTimeStamp(Variant(1.0)));
  EXPECT_NE(VarSQLTimeStamp(), varEmpty);
  EXPECT_EQ(VarToSQLTimeStamp(V), T);
  EXPECT_DOUBLE_EQ(V.AsDateTime(), SQLTimeStampToDateTime(T));
  EXPECT_DOUBLE_EQ(V.AsDouble(), SQLTimeStampToDateTime(T));
  EXPECT_EQ(VarType(VarAsType(V, varDate)), varDate);
  EXPECT_EQ(VarToStr(V), SQLTimeStampToStr("", T));

  EXPECT_EQ(VarToSQLTimeStamp(Variant("2024-03-05 14:07:09.123")), T);
  // The trip through a date variant keeps the milliseconds.
  EXPECT_EQ(VarToSQLTimeStamp(VarFromDateTime(SQLTimeStampToDateTime(T))), T);
  EXPECT_EQ(VarToSQLTimeStamp(VarSQLTimeStampCreate(String("2024-03-05"))), TS(2024, 3, 5));
  EXPECT_EQ(VarToSQLTimeStamp(VarSQLTimeStampCreate(SQLTimeStampToDateTime(T))), T);
  // Creating without a value gives the null stamp, which is a value of the type; a Null variant is
  // something else, and casting it raises.
  EXPECT_EQ(VarToSQLTimeStamp(VarSQLTimeStampCreate()), NullSQLTimeStamp());
  EXPECT_THROW(VarToSQLTimeStamp(Null()), EVariantTypeCastError);
  // Text that does not parse raises EConvertError, while a source or target type that cannot be
  // cast raises EVariantTypeCastError.
  EXPECT_THROW(VarToSQLTimeStamp(Variant("not a date")), EConvertError);
  EXPECT_THROW(VarAsType(V, varBoolean), EVariantTypeCastError);

  const Variant Later = VarSQLTimeStampCreate(TS(2024, 3, 5, 14, 7, 9, 124));
  // The other operand may be a date or text. 2024-03-06 stands for midnight, later than 14:07 on
  // the 5th, so V is less. Against Null the answer is only vrNotEqual, with no order.
  struct Case {
    Variant A, B;
    TVariantRelationship Expected;
  } Cases[] = {{V, Later, vrLessThan},
               {Later, V, vrGreaterThan},
               {V, VarSQLTimeStampCreate(T), vrEqual},
               {V, VarFromDateTime(SQLTimeStampToDateTime(T)), vrEqual},
               {VarFromDateTime(SQLTimeStampToDateTime(T) + 1), V, vrGreaterThan},
               {V, Variant("2024-03-06"), vrLessThan},
               {V, Null(), vrNotEqual}};
  for (const Case& C : Cases) EXPECT_EQ(VarCompareValue(C.A, C.B), C.Expected);
  EXPECT_TRUE(V < Later);
  EXPECT_TRUE(V == VarSQLTimeStampCreate(T));
}

TEST(SQLTimeStampVariant, Arithmetic) {
  // Noon on the day before a leap day. Adding 1 must land on 29 February, and adding 0.5 on its
  // midnight; 28 days back is 31 January.
  const Variant V = VarSQLTimeStampCreate(TS(2024, 2, 28, 12));
  const Variant Next = V + Variant(1);
  ASSERT_TRUE(VarIsSQLTimeStamp(Next));
  EXPECT_EQ(VarToSQLTimeStamp(Next), TS(2024, 2, 29, 12));
  EXPECT_EQ(VarToSQLTimeStamp(Variant(0.5) + V), TS(2024, 2, 29));
  EXPECT_EQ(VarToSQLTimeStamp(V - Variant(28)), TS(2024, 1, 31, 12));
  // The difference of two stamps is a plain number of days: from 28 February 12:00 to 1 March
  // 18:00 is 2 days and 6 hours, 2.25.
  const Variant Diff = VarSQLTimeStampCreate(TS(2024, 3, 1, 18)) - V;
  EXPECT_EQ(VarType(Diff), varDouble);
  EXPECT_DOUBLE_EQ(Diff.AsDouble(), 2.25);
  EXPECT_THROW(V * Variant(2), EVariantInvalidOpError);
  EXPECT_THROW(V + V, EVariantInvalidOpError);
  // Null carries through the operation instead of raising as the two cases above do.
  EXPECT_TRUE(VarIsNull(V + Null()));
}

// Hour and minute of the offset each carry the sign, so -5 and -30 together mean UTC-05:30.
TSQLTimeStampOffset TSO(const TSQLTimeStamp& T, int ZH, int ZM) {
  TSQLTimeStampOffset R = SQLTimeStampToSQLTimeStampOffset(T);
  R.TimeZoneHour = SmallInt(ZH);
  R.TimeZoneMinute = SmallInt(ZM);
  return R;
}

TEST(SqlTimeStampOffsetVariant, KeepsTheOffsetAndConverts) {
  const Variant V = VarSQLTimeStampOffsetCreate(TSO(TS(2024, 3, 5, 14, 7, 9, 250), -5, -30));
  ASSERT_TRUE(VarIsSQLTimeStampOffset(V));
  EXPECT_FALSE(VarIsSQLTimeStamp(V));
  const Variant Copy = V;
  EXPECT_EQ(VarToSQLTimeStampOffset(Copy), TSO(TS(2024, 3, 5, 14, 7, 9, 250), -5, -30));
  // Out of the type the local time stays and the offset is dropped.
  EXPECT_EQ(VarToSQLTimeStamp(V), TS(2024, 3, 5, 14, 7, 9, 250));
  EXPECT_DOUBLE_EQ(VarAsType(V, varDate).AsDouble(), SQLTimeStampToDateTime(TS(2024, 3, 5, 14, 7, 9, 250)));
  // Into it a plain time stamp comes with offset 0.
  EXPECT_EQ(VarToSQLTimeStampOffset(VarSQLTimeStampCreate(TS(2024, 1, 2))), TSO(TS(2024, 1, 2), 0, 0));
  // Casting Null to the type stays Null, but reading a stamp out of Null raises.
  EXPECT_TRUE(VarIsNull(VarAsType(Null(), VarSQLTimeStampOffset())));
  EXPECT_THROW(VarToSQLTimeStampOffset(Null()), EVariantError);
  EXPECT_THROW(VarSQLTimeStampOffsetCreate(TSO(TS(2024, 2, 30), 0, 0)), EConvertError);
}

TEST(SqlTimeStampOffsetVariant, ComparesByInstant) {
  // 12:00 at UTC+02:00 is 10:00 UTC, the same instant as 05:00 at UTC-05:00.
  const Variant A = VarSQLTimeStampOffsetCreate(TSO(TS(2024, 3, 5, 12), 2, 0));
  const Variant B = VarSQLTimeStampOffsetCreate(TSO(TS(2024, 3, 5, 5), -5, 0));
  // 06:00 at UTC-05:00 is 11:00 UTC, an hour after A. Comparing the local times, 12:00 and 06:00,
  // would give the opposite order.
  const Variant C = VarSQLTimeStampOffsetCreate(TSO(TS(2024, 3, 5, 6), -5, 0));
  EXPECT_EQ(VarCompareValue(A, B), vrEqual);
  EXPECT_EQ(VarCompareValue(A, C), vrLessThan);
  EXPECT_EQ(VarCompareValue(C, B), vrGreaterThan);
}

}  // namespace
}  // namespace vx
