// The axis grid unit's routines that are not about painting: field values as
// integers, read-only lookup fields, the calendar units of a bar, the grid
// rectangle, the grid error, and the special row of a bar's list.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {

namespace {

// Value is written into the field named Field, and Expected is what reading it back as an integer
// must give. An Expected of -1 marks a value that has no integer form, because -1 is the default
// the test passes in.
struct TIntegerCase {
  const char* Field;
  Variant Value;
  Integer Expected;
};

// SafeGetFieldAsInteger answers the field's number when it fits an Integer and otherwise the
// caller's default. So 2147483647 in LARGE comes back as it is, while 5000000000, 1e12 and 3e9
// give -1. Null gives the default too, and so does a text field, even for "5".
TEST(AxisGridUnitRoutines, FieldValuesAsIntegersOnlyWhenTheyFit) {
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("SMALL", ftSmallint);
  DS.FieldDefs()->Add("INT", ftInteger);
  DS.FieldDefs()->Add("LARGE", ftLargeint);
  DS.FieldDefs()->Add("FLOAT", ftFloat);
  DS.FieldDefs()->Add("MONEY", ftCurrency);
  DS.FieldDefs()->Add("BCD", ftBCD);
  DS.FieldDefs()->Add("TEXT", ftString, 10);
  DS.Open();
  // The values need a record in an edit state. Each case overwrites its field in this one record,
  // so the null BCD case also clears the 17 written just before it. Cancel drops the record at the
  // end.
  DS.Append();
  const TIntegerCase Cases[] = {
      {"SMALL", Variant(12), 12},
      {"INT", Variant(-7), -7},
      {"LARGE", Variant(Int64(2147483647)), 2147483647},
      {"LARGE", Variant(Int64(5000000000LL)), -1},
      {"FLOAT", Variant(42.0), 42},
      {"FLOAT", Variant(1e12), -1},
      {"MONEY", Variant(9.0), 9},
      {"MONEY", Variant(3e9), -1},
      {"BCD", Variant(17.0), 17},
      {"BCD", Null(), -1},
      {"TEXT", Variant("5"), -1},
  };
  for (const TIntegerCase& C : Cases) {
    TField* F = DS.FieldByName(C.Field);
    F->SetValue(C.Value);
    EXPECT_EQ(SafeGetFieldAsInteger(F, -1), C.Expected) << C.Field << " " << VarToStr(C.Value);
  }
  // The default here is 3 rather than -1, which shows that a null field hands back the argument
  // and not a fixed number.
  EXPECT_EQ(SafeGetFieldAsInteger(nullptr, 3), 3);
  DS.Cancel();
}

// A lookup field is written through its key fields, so it counts as read-only once no key can be
// written. With A read-only and B writable it is still writable; with both read-only it is not.
TEST(AxisGridUnitRoutines, ALookupFieldIsReadOnlyWhenItsKeysAre) {
  TComponent Owner(nullptr);
  TRefDataSet DS(nullptr);
  auto* A = new TIntegerField(&Owner);
  A->SetFieldName("A");
  A->SetDataSet(&DS);
  auto* B = new TIntegerField(&Owner);
  B->SetFieldName("B");
  B->SetDataSet(&DS);
  auto* Lookup = new TStringField(&Owner);
  Lookup->SetFieldName("L");
  Lookup->SetFieldKind(fkLookup);
  Lookup->SetKeyFields("A;B");
  Lookup->SetDataSet(&DS);
  EXPECT_FALSE(ReadOnlyField(A));
  EXPECT_FALSE(ReadOnlyField(Lookup)) << "its keys can be written";
  A->SetReadOnly(true);
  EXPECT_FALSE(ReadOnlyField(Lookup)) << "one key can still be written";
  B->SetReadOnly(true);
  EXPECT_TRUE(ReadOnlyField(Lookup));
  EXPECT_TRUE(ReadOnlyField(A));
  auto* Orphan = new TStringField(&Owner);
  Orphan->SetFieldKind(fkLookup);
  Orphan->SetKeyFields("A");
  EXPECT_TRUE(ReadOnlyField(Orphan)) << "a lookup field without a data set";
}

using AxisGridUnitBar = AxisGridFixture;

TEST_F(AxisGridUnitBar, CalendarUnitsComeFromTheFormatOrTheFieldClass) {
  TRefDataSet Times(Form);
  Times.FieldDefs()->Add("D", ftDate);
  Times.FieldDefs()->Add("T", ftTime);
  Times.FieldDefs()->Add("DT", ftDateTime);
  Times.Open();
  auto* TimesSource = new TDataSource(Form);
  TimesSource->SetDataSet(&Times);
  TAxisGridTestGrid* G = MakeGrid(false);
  G->SetDataSource(TimesSource);
  // The bars follow the order of the field definitions: 0 is D, 1 is T and 2 is DT. The assertion
  // stops the test before a missing bar would be indexed.
  ASSERT_EQ(G->AxisBars()->Count(), 3);
  const TCalendarDateTimeUnitsVx Date{cdtuYearVx, cdtuMonthVx, cdtuDayVx};
  const TCalendarDateTimeUnitsVx Time{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx};
  EXPECT_EQ(GetTimeUnitsForAxisBar(G->AxisBars()->Items(0)), Date);
  EXPECT_EQ(GetTimeUnitsForAxisBar(G->AxisBars()->Items(1)), Time);
  EXPECT_EQ(GetTimeUnitsForAxisBar(G->AxisBars()->Items(2)), Date + Time);
  TAxisBarVx* DateTime = G->AxisBars()->Items(2);
  // The field class alone gave all six units for this bar. The expected set comes from the format
  // parser itself, so the test checks which source wins and not how "hh:nn" is parsed.
  DateTime->SetDisplayFormat("hh:nn");
  TCalendarDateTimeUnitsVx Parsed;
  ParseDateTimeFormatForTimeUnits("hh:nn", Parsed);
  EXPECT_EQ(GetTimeUnitsForAxisBar(DateTime), Parsed) << "the bar's format wins";
  EXPECT_EQ(GetTimeUnitsForAxisBar(Grid->AxisBars()->Items(0)), TCalendarDateTimeUnitsVx()) << "an integer field";
  EXPECT_EQ(GetTimeUnitsForAxisBar(nullptr), TCalendarDateTimeUnitsVx());
  // The grid reads from Times, a local data set, so it is deleted while Times still exists.
  delete G;
}

TEST_F(AxisGridUnitBar, TheSpecialRowLooksLikeTheBarsCells) {
  TAxisBarVx* Bar = Grid->AxisBars()->Items(1);
  TAxisBarSpecRowVx Row(Bar);
  EXPECT_EQ(Row.GetColor(), Bar->Color());
  EXPECT_EQ(Row.DefaultFont(), Bar->Font());
  TAxisBarSpecRowVx Unowned(nullptr);
  EXPECT_NE(Unowned.DefaultFont(), nullptr) << "without a bar the row keeps its own default";
}

TEST(AxisGridUnitRoutines, GridRectAndTheGridError) {
  // Four different numbers make a swapped pair of arguments visible.
  const TGridRect R = GridRect(1, 2, 3, 4);
  EXPECT_EQ(R.Left, 1);
  EXPECT_EQ(R.Top, 2);
  EXPECT_EQ(R.Right, 3);
  EXPECT_EQ(R.Bottom, 4);
  try {
    RaiseGridError("Grid index out of range");
    // Reached only if RaiseGridError returns instead of throwing.
    FAIL();
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_EQ(E.Message(), "Grid index out of range");
  }
}

// A features object that answers one wildcard.
class TWildcardFeatures : public TAxisGridDatasetFeaturesVx {
 public:
  String GetLikeWildcardForSeveralCharacters() override { return "%"; }
  void FillFieldUniqueValues(TField*, TStrings*) override {}
};

TEST(AxisGridUnitRoutines, DataSetFeaturesAreReachedThroughTheHook) {
  TRefDataSet DS(nullptr);
  EXPECT_EQ(AxisGridDatasetFeaturesVx(&DS), nullptr) << "no hook installed";
  TWildcardFeatures Features;
  const TAxisGridDatasetFeaturesProcVx Saved = AxisGridDatasetFeaturesProcVx();
  // The hook is process-wide and this lambda refers to the locals DS and Features. It must be put
  // back before they go out of scope, or a later call would reach dead objects. The checks in
  // between use EXPECT, which does not leave the test early.
  AxisGridDatasetFeaturesProcVx() = [&](TDataSet* D) -> TAxisGridDatasetFeaturesVx* {
    return D == &DS ? &Features : nullptr;
  };
  EXPECT_EQ(AxisGridDatasetFeaturesVx(&DS), &Features);
  EXPECT_EQ(AxisGridDatasetFeaturesVx(nullptr), nullptr);
  AxisGridDatasetFeaturesProcVx() = Saved;
}

}  // namespace

}  // namespace vx::test
