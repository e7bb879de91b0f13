/*
 * Builds the source rows for the import and export tests and compares a re-imported data set with
 * them. The filler writes its values by position, so the field list and the rows depend on one
 * order and must change together. The comparison walks both data sets in step from their first
 * records and leaves both at the end, so a caller that goes on to use either one has to position
 * it again.
 */
#pragma once
// A data set holding every field type the text format carries, with Nulls,
// blanks, delimiters, quotes and line breaks in its texts, and the check
// that another data set holds the same values as precisely as the text form
// keeps them (floats to 15 significant digits, date-times to the second).

#include <gtest/gtest.h>

#include <cmath>

#include "memtable/tests/DataSetTextTestUtil.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

namespace vx::impexptest {

inline std::unique_ptr<TRefDataSet> MakeEveryTypeDataSet() {
  return MakeDataSet({{"S", ftString, 40},   {"W", ftWideString, 40}, {"FC", ftFixedChar, 10}, {"M", ftMemo},
                      {"WM", ftWideMemo},    {"SI", ftSmallint},      {"I", ftInteger},        {"WO", ftWord},
                      {"L", ftLargeint},     {"BO", ftBoolean},       {"F", ftFloat},          {"C", ftCurrency},
                      {"B", ftBCD, 4},       {"FB", ftFMTBcd, 6, 24}, {"SG", ftSingle},        {"X", ftExtended},
                      {"D", ftDate},         {"T", ftTime},           {"DT", ftDateTime},      {"BL", ftBlob},
                      {"G", ftGraphic},      {"GU", ftGuid, 38}});
}

inline void FillEveryTypeDataSet(TDataSet* DS) {
  // Values are matched to fields by index, with a Null standing in for the two binary fields.
  // Their bytes are written after the loop, since the loop would otherwise put Null over them. An
  // empty byte array leaves the field Null.
  auto Row = [DS](std::vector<Variant> Values, TBytes Blob, TBytes Graphic) {
    DS->Append();
    for (std::size_t I = 0; I < Values.size(); ++I) DS->Fields()->Fields(Integer(I))->SetValue(Values[I]);
    if (!Blob.empty()) DS->FieldByName("BL")->SetAsBytes(Blob);
    if (!Graphic.empty()) DS->FieldByName("G")->SetAsBytes(Graphic);
    DS->Post();
  };
  const Variant N = Null();
  // The second text holds UTF-8 sequences of two, three and four bytes; the last needs a surrogate
  // pair in UTF-16. The memo text mixes all three line end styles within one value.
  Row({String("a;b\"c"), String("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 wide"), String("fix"),
       String("line\r\nbreak\nand\rmore"), String("\"quoted\"; \"\""), 1, 2, 3, 4, true, 1.5, 2.25,
       Currency::FromDouble(3.1415), VarFMTBcdCreate(StrToBcd("12345678901234.567891", TFormatSettings::Invariant())),
       0.1, 1.0 / 3.0, VarFromDateTime(DT(2024, 2, 29)), VarFromDateTime(DT(1899, 12, 30, 23, 59, 58)),
       VarFromDateTime(DT(2024, 3, 5, 14, 7, 9)), N, N, String("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}")},
      {0x0A, 0xFF, 0x00, 0x22, 0x3B}, {0x89, 0x50});
  Row({N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N}, {}, {});
  // Lower and upper limits: the smallest 16-bit and 32-bit integers, the largest unsigned 16-bit
  // one, and the first and last years of the date range. -2147483647 - 1 keeps the literal within
  // int. 1899-12-30 is day zero of TDateTime, so the time field holds midnight as a real value,
  // not Null. The single zero byte likewise makes a blob that is not Null.
  Row({String(" "), String("  lead and trail  "), String(";"), String("\""), String("\"\""), -32768, -2147483647 - 1,
       65535, (long long)-9000000000000000000LL, false, -1.25e-300, -0.5, Currency::FromDouble(-0.0001),
       VarFMTBcdCreate(StrToBcd("-0.000001", TFormatSettings::Invariant())), -3.0e38, 123456789.123456789,
       VarFromDateTime(DT(1, 1, 1)), VarFromDateTime(DT(1899, 12, 30)), VarFromDateTime(DT(9999, 12, 31, 23, 59, 59)),
       N, N, N},
      {0x00}, {});
  // Zeros and false stand here against the all-Null row above, so an import that confuses the two
  // fails.
  Row({String("x\"y"), String("|pipe|"), String(","), String("'single'"), String("\r"), 0, 0, 0, 0, false, 0.0, 0.0,
       Currency(), VarFMTBcdCreate(StrToBcd("0", TFormatSettings::Invariant())), 0.0, 0.0, N, N, N, N, N, N},
      {}, {});
}

// The bound is relative to the larger magnitude: 1/3 read back as 0.333333333333333 is off by
// about 3.3e-16, within 3.3e-15. Zero matches nothing but zero, because the bound shrinks with the
// other value, and NaN matches nothing.
inline bool SameToDigits(Double A, Double B) {
  if (A == B) return true;
  return std::fabs(A - B) <= 1e-14 * std::max(std::fabs(A), std::fabs(B));
}

// Record by record and field by field, Expected's values in Actual.
inline void ExpectSameValues(TDataSet* Expected, TDataSet* Actual) {
  // Equal counts let the loop test Eof on Expected alone. A failed ASSERT leaves just this
  // function; the calling test goes on.
  ASSERT_EQ(Actual->RecordCount(), Expected->RecordCount());
  Expected->First();
  Actual->First();
  for (Integer R = 0; !Expected->Eof(); ++R, Expected->Next(), Actual->Next()) {
    for (Integer I = 0; I < Expected->FieldCount(); ++I) {
      TField* E = Expected->Fields()->Fields(I);
      // The lookup is by name, so the field order of Actual may differ.
      TField* A = Actual->FieldByName(E->FieldName());
      SCOPED_TRACE("record " + IntToStr(R) + ", field " + E->FieldName());
      ASSERT_EQ(A->IsNull(), E->IsNull()) << A->AsString();
      if (E->IsNull()) continue;
      switch (E->DataType()) {
        case ftFloat:
        case ftSingle:
        case ftExtended:
        case ftCurrency:
          EXPECT_TRUE(SameToDigits(A->AsFloat(), E->AsFloat())) << A->AsFloat() << " " << E->AsFloat();
          break;
        case ftDate:
        case ftTime:
        case ftDateTime:
          // SecondsBetween counts whole seconds, so a difference below one second passes.
          EXPECT_EQ(SecondsBetween(A->AsDateTime(), E->AsDateTime()), 0) << A->AsString();
          break;
        case ftBlob:
        case ftGraphic:
          EXPECT_EQ(A->AsBytes(), E->AsBytes());
          break;
        default:
          EXPECT_EQ(A->AsString(), E->AsString());
      }
    }
  }
}

}  // namespace vx::impexptest
