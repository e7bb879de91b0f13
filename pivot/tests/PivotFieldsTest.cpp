/*
 * Checks the parts a pivot is built from, without a grid: cutting dates down to a slice level, a
 * pivot field with its caption, sum function and value filter, and the collection of value
 * definitions. A field's type definition feeds its default sum function, its text conversion and,
 * through AddForPivotField, the function of a new value definition, so a change there reaches
 * several tests. The filter tests carry flags between key value states and listbox checks in both
 * directions, matched by text and not by position. The value definitions report changes to a
 * handler, whose log the tests read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace {

// The time parts default to zero, so a call with only a date gives midnight, which is what a slice
// of a day or coarser must return.
TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word MS = 0) {
  return EncodeDateTime(Y, M, D, H, N, S, MS);
}

// ---------------------------------------------------------------------------
// Date slices

TEST(PivotFieldSlices, EveryLevelResetsThePartsFinerThanItself) {
  // Every part finer than the year is away from its lowest value, so a part that a level forgets
  // to reset shows up. The date is a Friday, so the week case must step back four days to Monday
  // the 11th.
  const TDateTime V = At(2024, 3, 15, 14, 25, 36, 789);
  const struct {
    TFieldDateTimeSliceLevelVx Level;
    TDateTime Expected;
  } Cases[] = {
      {dtslYearVx, At(2024, 1, 1)},
      {dtslQuarterVx, At(2024, 1, 1)},
      {dtslMonthVx, At(2024, 3, 1)},
      {dtslWeekVx, At(2024, 3, 11)},
      {dtslDayVx, At(2024, 3, 15)},
      {dtslHourVx, At(2024, 3, 15, 14)},
      {dtslMinVx, At(2024, 3, 15, 14, 25)},
      {dtslSecVx, At(2024, 3, 15, 14, 25, 36)},
      {dtslMSecVx, V},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(PivotSliceLevelName(C.Level));
    const Variant R = SliceDateTimeValueVx(VarFromDateTime(V), C.Level);
    // The slice stays a date variant, so date formats still apply to it. The tolerance of 1e-9
    // days is about 0.09 milliseconds, fine enough to catch an error of a single millisecond.
    EXPECT_EQ(VarType(R), varDate);
    EXPECT_NEAR(R.AsDouble(), C.Expected, 1e-9);
    // Null passes through each level as Null and raises nothing.
    EXPECT_TRUE(VarIsNull(SliceDateTimeValueVx(Null(), C.Level)));
  }
  // Without a slice level the value comes back untouched and is not read as a date, so even a
  // plain integer is accepted.
  EXPECT_EQ(SliceDateTimeValueVx(Variant(7), dtslNonVx).AsInteger(), 7);
}

// A quarter starts on the first day of its first month; a week on the
// Monday of its ISO week, which may lie in the year before.
TEST(PivotFieldSlices, QuarterAndWeekStarts) {
  // 3 January 2021 is a Sunday, the last day of its ISO week, so it goes back six days to 28
  // December 2020. The days that already start a quarter or a week, 1 July and 11 March 2024, must
  // map to themselves.
  const struct {
    TDateTime Value;
    TFieldDateTimeSliceLevelVx Level;
    TDateTime Expected;
  } Cases[] = {
      {At(2024, 5, 20, 8, 30), dtslQuarterVx, At(2024, 4, 1)},
      {At(2024, 12, 31), dtslQuarterVx, At(2024, 10, 1)},
      {At(2024, 3, 31), dtslQuarterVx, At(2024, 1, 1)},
      {At(2024, 7, 1), dtslQuarterVx, At(2024, 7, 1)},
      {At(2021, 1, 3, 23), dtslWeekVx, At(2020, 12, 28)},
      {At(2025, 1, 1), dtslWeekVx, At(2024, 12, 30)},
      {At(2024, 3, 11), dtslWeekVx, At(2024, 3, 11)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Value);
    EXPECT_NEAR(SliceDateTimeValueVx(VarFromDateTime(C.Value), C.Level).AsDouble(), C.Expected, 1e-9);
  }
}

TEST(PivotFieldSlices, AValueThatIsNoDateRaisesTheConversionError) {
  // A text that cannot be read as a date must raise; it may not turn into Null, which would mix it
  // with the records that have no value.
  EXPECT_THROW(SliceDateTimeValueVx(Variant(String("not a date")), dtslYearVx), Exception);
}

TEST(PivotFieldSlices, NamesAndFormatsOfTheLevels) {
  EXPECT_EQ(PivotSliceLevelName(dtslMonthVx), "Month");
  EXPECT_EQ(PivotSliceLevelName(dtslMSecVx), "MSec");
  EXPECT_EQ(PivotSliceLevelDisplayFormat(dtslQuarterVx), "YYYY/MM");
  EXPECT_EQ(PivotSliceLevelDisplayFormat(dtslWeekVx), "YYYY/WW");
  EXPECT_EQ(PivotSliceLevelDisplayFormat(dtslSecVx), "YYYY/MM/DD HH:NN:SS");
  EXPECT_EQ(PivotSliceLevelDisplayFormat(dtslNonVx), "");
  // 42 is 2 + 8 + 32, that is bits 1, 3 and 5, so the number also pins the positions of these
  // levels within the set.
  EXPECT_EQ(TDateTimeSliceLevelsVx({dtslYearVx, dtslMonthVx, dtslDayVx}).ToBits(), 42u);
}

// ---------------------------------------------------------------------------
// A pivot field on its own

class PivotFieldTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, and F is made by Fields.Add(), so
  // Fields has to stay above it.
  TPivotFieldsVx Fields{nullptr};
  TPivotFieldVx* F = Fields.Add();
};

TEST_F(PivotFieldTest, StartsCountingUnslicedAscending) {
  // Nothing has been set yet: counting is the default for the unknown data type, not a stored
  // choice, as the next line confirms.
  EXPECT_EQ(F->SumFunction(), svtCountVx);
  EXPECT_FALSE(F->SumFunctionStored());
  EXPECT_EQ(F->SliceLevel(), dtslNonVx);
  EXPECT_EQ(F->SortOrder(), soAscVx);
  EXPECT_EQ(F->KeyValueStates()->Count(), 0);
  EXPECT_EQ(F->KeyValueStates()->PivotField(), F);
  EXPECT_EQ(F->TypeDef()->DataType(), ftUnknown);
  EXPECT_EQ(F->PivotFields(), &Fields);
  // The order toggles between two states, so a second call leads back to ascending.
  F->SetNextSortOrder();
  EXPECT_EQ(F->SortOrder(), soDescVx);
  F->SetNextSortOrder();
  EXPECT_EQ(F->SortOrder(), soAscVx);
}

TEST_F(PivotFieldTest, TheCaptionFallsBackToTheFieldNameAndIsStoredOnlyWhenItDiffers) {
  F->SetFieldName("Amount");
  EXPECT_EQ(F->DisplayName(), "Amount");
  // A caption equal to the field name says no more than the fallback does, so it counts as not
  // stored even though it was set explicitly.
  F->SetDisplayName("Amount");
  EXPECT_FALSE(IsStoredProp(F, "DisplayName"));
  F->SetDisplayName("Total");
  EXPECT_EQ(F->DisplayName(), "Total");
  EXPECT_TRUE(IsStoredProp(F, "DisplayName"));
  F->SetDisplayName("");
  EXPECT_EQ(F->DisplayName(), "Amount");
}

TEST_F(PivotFieldTest, SettingTheDefaultFunctionStillStoresIt) {
  EXPECT_FALSE(IsStoredProp(F, "SumFunction"));
  // Counting is already the default of this untyped field, so only the separate stored flag can
  // tell a deliberate choice from a default. An unstored function changes with the data type,
  // which is why the flag may not be derived by comparing values.
  F->SetSumFunction(svtCountVx);
  EXPECT_TRUE(F->SumFunctionStored());
  EXPECT_TRUE(IsStoredProp(F, "SumFunction"));
  F->SetSumFunction(svtMaxVx);
  EXPECT_EQ(F->SumFunction(), svtMaxVx);
  EXPECT_EQ(F->ProposedSumFunction(), svtMaxVx);
  // Clearing the flag drops the chosen maximum, and the field reads its default again, which is
  // counting while the type is unknown.
  F->SetSumFunctionStored(false);
  EXPECT_EQ(F->SumFunction(), svtCountVx);
}

// Without a source field the type definition decides; 64-bit and counter
// integers count as numbers as their field classes do.
TEST_F(PivotFieldTest, TheDefaultFunctionFollowsTheTypeDefinition) {
  const struct {
    TFieldType Type;
    TPivotValueTypeVx Expected;
  } Cases[] = {
      {ftInteger, svtSumVx}, {ftFloat, svtSumVx},  {ftCurrency, svtSumVx}, {ftBCD, svtSumVx},
      {ftBoolean, svtSumVx}, {ftLargeint, svtSumVx}, {ftAutoInc, svtSumVx}, {ftString, svtCountVx},
      {ftDate, svtCountVx},  {ftDateTime, svtCountVx}, {ftUnknown, svtCountVx},
  };
  // The same field is retyped again and again. As no function is stored, SumFunction has to follow
  // each new type and may not hold on to the result for the type before.
  for (const auto& C : Cases) {
    SCOPED_TRACE(static_cast<Integer>(C.Type));
    F->TypeDef()->SetDataType(C.Type);
    EXPECT_EQ(F->DefaultSumFunction(), C.Expected);
    EXPECT_EQ(F->SumFunction(), C.Expected);
  }
}

TEST_F(PivotFieldTest, TheDataTypeNeedsATypeDefinitionOrASourceField) {
  // The exception is caught by hand because its text is checked too; FAIL() covers the case where
  // nothing is thrown.
  try {
    F->GetDataFieldType();
    FAIL();
  } catch (const EPivotFieldVx& E) {
    EXPECT_EQ(E.Message(), "GetDataFieldType is not Defined");
  }
  // A type definition alone is enough, no source field is bound here.
  F->TypeDef()->SetDataType(ftFloat);
  EXPECT_EQ(F->GetDataFieldType(), ftFloat);
}

TEST_F(PivotFieldTest, TextsBecomeValuesOfTheFieldsType) {
  F->TypeDef()->SetDataType(ftFloat);
  EXPECT_TRUE(VarIsNull(F->StringToDataValue("")));
  EXPECT_TRUE(VarIsNull(F->SysStringToDataValue("")));
  // Checking the variant type as well shows that the text was really converted; a string variant
  // holding 2.5 could still pass the numeric comparison.
  const Variant V = F->SysStringToDataValue("2.5");
  EXPECT_EQ(VarType(V), varDouble);
  EXPECT_DOUBLE_EQ(V.AsDouble(), 2.5);
  F->TypeDef()->SetDataType(ftInteger);
  EXPECT_EQ(F->StringToDataValue("42").AsInteger(), 42);
  // An integer field refuses a text that is no number with an exception and gives no fallback
  // value.
  EXPECT_THROW(F->StringToDataValue("forty"), Exception);
}

TEST_F(PivotFieldTest, CopyingTakesThePublishedProperties) {
  F->SetFieldName("OrderDate.Month");
  F->SetSourceFieldName("OrderDate");
  F->SetDisplayName("Order month");
  F->SetDisplayFormat("YYYY/MM");
  F->SetDisplayWidth(80);
  F->SetSliceLevel(dtslMonthVx);
  F->SetSumFunction(svtMinVx);
  F->TypeDef()->SetDataType(ftDateTime);
  F->TypeDef()->SetSize(8);
  F->TypeDef()->SetPrecision(3);
  // The copy starts as a new field of the same collection, so each value found below can only have
  // come through Assign.
  TPivotFieldVx* G = Fields.Add();
  G->Assign(F);
  EXPECT_EQ(G->FieldName(), "OrderDate.Month");
  EXPECT_EQ(G->SourceFieldName(), "OrderDate");
  EXPECT_EQ(G->DisplayName(), "Order month");
  EXPECT_EQ(G->DisplayFormat(), "YYYY/MM");
  EXPECT_EQ(G->DisplayWidth(), 80);
  EXPECT_EQ(G->SliceLevel(), dtslMonthVx);
  // The stored flag must travel with the function: the default for ftDateTime is counting, so a
  // copy without the flag would not report the minimum.
  EXPECT_TRUE(G->SumFunctionStored());
  EXPECT_EQ(G->SumFunction(), svtMinVx);
  EXPECT_EQ(G->TypeDef()->DataType(), ftDateTime);
  EXPECT_EQ(G->TypeDef()->Size(), 8);
  EXPECT_EQ(G->TypeDef()->Precision(), 3);
  // The contents of the type definition are copied, but each field keeps its own object, so
  // retyping one field leaves the other alone.
  EXPECT_NE(G->TypeDef(), F->TypeDef());
  // A type definition that belongs to no field can take the same contents.
  TPivotFieldDataTypeDefVx Def;
  Def.Assign(F->TypeDef());
  EXPECT_EQ(Def.Precision(), 3);
}

TEST_F(PivotFieldTest, FindsFieldsByNameIgnoringCase) {
  F->SetFieldName("Amount");
  TPivotFieldVx* G = Fields.Add();
  G->SetFieldName("City");
  // The field collection ignores case, unlike IndexByPivotFieldName of the value definitions
  // further down, which needs the exact spelling.
  EXPECT_EQ(Fields.FindFieldByName("amount"), F);
  EXPECT_EQ(Fields.FindFieldByName("CITY"), G);
  EXPECT_EQ(Fields.FindFieldByName("Town"), nullptr);
  EXPECT_EQ(Fields.IndexOf(G), 1);
  EXPECT_EQ(Fields.IndexOf(nullptr), -1);
}

// ---------------------------------------------------------------------------
// Captions of values

TEST_F(PivotFieldTest, ValueCaptionsWithAndWithoutFormat) {
  EXPECT_EQ(F->ValueAsDispayText(Variant(12)), "12");
  EXPECT_EQ(F->ValueAsDispayText(Null()), "");
  F->SetDisplayFormat("YYYY/MM");
  // A date format must not be applied to Null, which would otherwise be shown as some date.
  EXPECT_EQ(F->ValueAsDispayText(Null()), "");
  EXPECT_EQ(F->ValueAsDispayText(VarFromDateTime(At(2024, 3, 1))), "2024/03");
}

// A week's label carries its ISO week-year: the week of Monday 30 December
// 2024 is the first week of 2025, not a second first week of 2024.
TEST_F(PivotFieldTest, WeekLabelsUseTheIsoWeekYear) {
  // The field is set up as a week slice with the format belonging to that level, so the label is
  // tested together with the format that PivotSliceLevelDisplayFormat gives.
  F->SetSliceLevel(dtslWeekVx);
  F->SetDisplayFormat(PivotSliceLevelDisplayFormat(dtslWeekVx));
  const struct {
    TDateTime Monday;
    const char* Expected;
  } Cases[] = {
      {At(2024, 12, 30), "2025/01"},
      {At(2024, 1, 1), "2024/01"},
      {At(2024, 3, 11), "2024/11"},
      {At(2020, 12, 28), "2020/53"},
      {At(2026, 12, 28), "2026/53"},
  };
  for (const auto& C : Cases) EXPECT_EQ(F->ValueAsDispayText(VarFromDateTime(C.Monday)), C.Expected);
  // Quoted text is taken literally, and the short year follows the ISO week-year as well: the
  // Monday lies in 2024, yet the label ends in 25.
  F->SetDisplayFormat("'Week' ww, yy");
  EXPECT_EQ(F->ValueAsDispayText(VarFromDateTime(At(2024, 12, 30))), "Week 01, 25");
}

// ---------------------------------------------------------------------------
// Value filter

class PivotFieldFilter : public PivotFieldTest {
 protected:
  // The field name F is what appears in brackets in the expected filter expressions.
  void SetUp() override {
    F->SetFieldName("F");
    Data = std::make_unique<TCustomListboxItemVx>();
    Special = std::make_unique<TPopupListboxItemVxLine>();
  }
  // States for the keys, visible where Visible says so.
  void SetStates(const std::vector<Variant>& Keys, const std::vector<bool>& Visible) {
    // The states keep the order of Keys, which is also the order VisibleFlags reports. Visible is
    // indexed without a check, so it needs at least as many entries as Keys.
    F->KeyValueStates()->Clear();
    for (std::size_t I = 0; I < Keys.size(); ++I) F->KeyValueStates()->Add(Keys[I])->SetVisible(Visible[I]);
  }
  std::vector<bool> VisibleFlags() {
    std::vector<bool> R;
    for (Integer I = 0; I < F->KeyValueStates()->Count(); ++I) R.push_back(F->KeyValueStates()->Items(I)->Visible());
    return R;
  }
  // The attached object tells a data entry from a special one such as a select-all line. All
  // entries of a kind share one object, which the fixture owns through its unique_ptr while the
  // list only gets the raw pointer.
  void AddEntry(const String& Text, bool IsData = true) { Items.AddObject(Text, IsData ? Data.get() : Special.get()); }

  TStringList Items;
  std::unique_ptr<TCustomListboxItemVx> Data, Special;
};

TEST_F(PivotFieldFilter, TheFilterOfTheVisibleValues) {
  // One visible value gives a comparison, several give a list, and a quote inside a value is
  // doubled. Null gets a term of its own joined by OR: with 3, 5 and Null visible the numbers go
  // into the list as quoted texts and Null follows. The texts are compared exactly, including
  // their uneven spacing.
  const struct {
    std::vector<Variant> Keys;
    std::vector<bool> Visible;
    const char* Expected;
  } Cases[] = {
      {{Variant(String("a")), Variant(String("b"))}, {true, true}, ""},
      {{Variant(String("a")), Variant(String("b"))}, {false, true}, "[F] = 'b'"},
      {{Variant(String("a")), Variant(String("b'c")), Variant(String("d"))}, {true, true, false}, "[F]in ('a','b''c')"},
      {{Null(), Variant(String("a")), Variant(String("b"))}, {true, true, false}, "[F] = 'a' OR [F] = Null "},
      {{Null(), Variant(String("a"))}, {true, false}, "[F]  = Null"},
      {{Null(), Variant(3), Variant(4), Variant(5)}, {true, true, false, true}, "[F]in ('3','5') OR [F] = Null "},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Expected);
    SetStates(C.Keys, C.Visible);
    // The flag for hidden keys is brought up to date with the new states before the filter is
    // asked for.
    F->KeyValueStates()->UpdateHaveHiddenKeysProp();
    EXPECT_EQ(F->GetFilterExpressionAsStr(), C.Expected);
  }
}

// The list is ordered by text, the states by value: 2, 9, 10 show as
// "10", "2", "9". A check goes to the state with the same text.
TEST_F(PivotFieldFilter, ChecksReachTheStatesWithTheSameText) {
  SetStates({Variant(2), Variant(9), Variant(10)}, {true, true, true});
  for (const char* S : {"10", "2", "9"}) AddEntry(S);
  // The checks follow the order of the list, so the single true stands for "10", which is the
  // third state. Copying by position would have left 2 visible instead.
  F->UpdateKeyValueStatesFromFilterCheckedState(&Items, {true, false, false});
  EXPECT_EQ(VisibleFlags(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(F->KeyValueStates()->HaveHiddenKeys());
  F->UpdateKeyValueStatesFromFilterCheckedState(&Items, {false, true, true});
  EXPECT_EQ(VisibleFlags(), (std::vector<bool>{true, true, false}));
  // Nothing checked is no filter: every value shows.
  F->UpdateKeyValueStatesFromFilterCheckedState(&Items, {false, false, false});
  EXPECT_EQ(VisibleFlags(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(F->KeyValueStates()->HaveHiddenKeys());
}

TEST_F(PivotFieldFilter, ChecksArePresetFromTheStatesWithTheSameText) {
  // The opposite direction: the hidden 2 is the first state but the second list entry, so the
  // false has to land in the middle of the checks.
  SetStates({Variant(2), Variant(9), Variant(10)}, {false, true, true});
  for (const char* S : {"10", "2", "9"}) AddEntry(S);
  std::vector<bool> Checks(3, false);
  F->UpdateValuesCheckingStateFromFilter(&Items, Checks);
  EXPECT_EQ(Checks, (std::vector<bool>{true, false, true}));
  // Without hidden values the checks stay as they are.
  F->KeyValueStates()->Items(0)->SetVisible(true);
  // The call does not set the checks to true when nothing is hidden, so a caller has to fill them
  // beforehand.
  std::vector<bool> Unchanged(3, false);
  F->UpdateValuesCheckingStateFromFilter(&Items, Unchanged);
  EXPECT_EQ(Unchanged, (std::vector<bool>(3, false)));
}

TEST_F(PivotFieldFilter, TheFilterTextOfTheCheckedEntries) {
  SetStates({Variant(String("")), Variant(String("a")), Variant(String("b'c")), Variant(String("z"))},
            {true, true, true, true});
  // The special entry shifts the data entries by one: the checks below have five places for four
  // states, and the first place belongs to no value.
  AddEntry("(Select all)", false);
  for (const char* S : {"", "a", "b'c", "z"}) AddEntry(S);
  // The check on the special entry leaves no trace in the filter text. The unchecked "z" is
  // missing from the list, and its state is hidden in the same call.
  F->UpdateFilterFromValuesCheckingState(&Items, {true, true, true, true, false});
  EXPECT_EQ(F->ExpressionStr(), "in ('','a','b''c')");
  EXPECT_EQ(F->Expression().Operator1, foIn);
  EXPECT_EQ(VisibleFlags(), (std::vector<bool>{true, true, true, false}));
  // A single checked value is written as a comparison instead of a list, and the parsed operator
  // changes with it. This text has no field name, unlike the one from GetFilterExpressionAsStr.
  F->UpdateFilterFromValuesCheckingState(&Items, {false, false, true, false, false});
  EXPECT_EQ(F->ExpressionStr(), "='a'");
  EXPECT_EQ(F->Expression().Operator1, foEqual);
  // Nothing checked is no filter: an empty text, which the parser would refuse.
  F->UpdateFilterFromValuesCheckingState(&Items, std::vector<bool>(5, false));
  EXPECT_EQ(F->ExpressionStr(), "");
  EXPECT_EQ(F->Expression().Operator1, foNon);
  EXPECT_EQ(VisibleFlags(), (std::vector<bool>(4, true)));
}

TEST_F(PivotFieldFilter, ABadFilterTextRaisesAndKeepsTheExpression) {
  F->ParseExpression("='a'");
  // The text starts well and breaks off after OR. The earlier expression must survive, so a new
  // one may replace it only once the whole text has been parsed.
  EXPECT_THROW(F->ParseExpression("= 'a' OR"), Exception);
  EXPECT_EQ(F->Expression().Operator1, foEqual);
  F->ClearExpression();
  EXPECT_EQ(F->Expression().Operator1, foNon);
  EXPECT_EQ(F->Expression().Relation, foNon);
  EXPECT_TRUE(VarIsNull(F->Expression().Operand1));
}

// ---------------------------------------------------------------------------
// Value definitions

TEST(PivotValueDefinitions, DataLinesShareALineWithASecondCount) {
  // A count shares the line only as the second of exactly two definitions: sum and count fit on
  // one line, count and sum need two, and adding a third gives each its own. An empty collection
  // still takes one line.
  const struct {
    std::vector<TPivotValueTypeVx> Functions;
    Integer Lines;
  } Cases[] = {
      {{}, 1},
      {{svtSumVx}, 1},
      {{svtSumVx, svtCountVx}, 1},
      {{svtCountVx, svtSumVx}, 2},
      {{svtCountVx, svtCountVx}, 1},
      {{svtSumVx, svtAvgVx}, 2},
      {{svtSumVx, svtCountVx, svtMaxVx}, 3},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Lines);
    TValueFieldsCollectionVx Values;
    for (TPivotValueTypeVx Fn : C.Functions) Values.Add()->SetSumFunction(Fn);
    EXPECT_EQ(Values.DataLines(), C.Lines);
  }
}

class PivotValueDefinitionTest : public ::testing::Test {
 protected:
  // The float type makes summing the default of Amount, and its display format is what
  // AddForPivotField is expected to hand on.
  void SetUp() override {
    Amount = Fields.Add();
    Amount->SetFieldName("Amount");
    Amount->TypeDef()->SetDataType(ftFloat);
    Amount->SetDisplayFormat("0.00");
    Values.SetOnChangeNotification([this](TCollection* Sender, TCollectionItem* Item, TCollectionNotification Action) {
      EXPECT_EQ(Sender, &Values);
      Log.push_back({Item, Action});
    });
  }
  TPivotFieldsVx Fields{nullptr};
  TPivotFieldVx* Amount = nullptr;
  TValueFieldsCollectionVx Values;
  // Notifications in order of arrival; tests clear it after their preparation, so that only the
  // call under test is counted.
  std::vector<std::pair<TCollectionItem*, TCollectionNotification>> Log;
};

TEST_F(PivotValueDefinitionTest, AFieldGivesItsNameAndTheDescription) {
  TPivotFieldValueInfoVx* V = Values.Add();
  EXPECT_EQ(V->SumFunction(), svtSumVx);
  V->SetPivotFieldName("Amount");
  EXPECT_EQ(V->DisplayDescription(), "Amount");
  V->SetPivotField(Amount);
  EXPECT_EQ(V->PivotFieldName(), "Amount");
  // Summing, the default here, leaves the bare field name as the description; another function is
  // added in parentheses.
  V->SetSumFunction(svtAvgVx);
  EXPECT_EQ(V->DisplayDescription(), "Amount (" + PivotAggrValueDisplayNames(svtAvgVx) + ")");
}

// Definitions built in code name their field before it is resolved; a copy
// of such a definition keeps the name.
TEST_F(PivotValueDefinitionTest, ACopyKeepsTheNameOfAnUnresolvedField) {
  // A has only a name while B points to the field, so the copy has to deal with both kinds.
  TPivotFieldValueInfoVx* A = Values.Add();
  A->SetPivotFieldName("Amount");
  A->SetSumFunction(svtMaxVx);
  A->SetDisplayFormat("0.0");
  TPivotFieldValueInfoVx* B = Values.Add();
  B->SetPivotField(Amount);
  TValueFieldsCollectionVx Copy;
  Copy.Assign(&Values);
  ASSERT_EQ(Copy.Count(), 2);
  EXPECT_EQ(Copy.Items(0)->PivotFieldName(), "Amount");
  EXPECT_EQ(Copy.Items(0)->PivotField(), nullptr);
  EXPECT_EQ(Copy.Items(0)->SumFunction(), svtMaxVx);
  EXPECT_EQ(Copy.Items(0)->DisplayFormat(), "0.0");
  // The copied definition refers to the same field object; fields are not duplicated along with
  // their definitions.
  EXPECT_EQ(Copy.Items(1)->PivotField(), Amount);
  EXPECT_EQ(Copy.Items(1)->PivotFieldName(), "Amount");
}

TEST_F(PivotValueDefinitionTest, AddForPivotFieldTakesTheProposalAndThePosition) {
  Values.Add()->SetPivotFieldName("first");
  Values.Add()->SetPivotFieldName("second");
  // The two additions above have been logged as well and would spoil the count.
  Log.clear();
  TPivotFieldValueInfoVx* V = Values.AddForPivotField(Amount, 1);
  EXPECT_EQ(Values.IndexOf(V), 1);
  EXPECT_EQ(V->PivotField(), Amount);
  EXPECT_EQ(V->SumFunction(), svtSumVx);
  EXPECT_EQ(V->DisplayFormat(), "0.00");
  // One notification for the whole bracket, with no item.
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0].first, nullptr);
  EXPECT_EQ(Log[0].second, cnExtracting);
  // A position past the end is brought back to the end: three definitions exist by now, so the new
  // one gets index 3.
  EXPECT_EQ(Values.IndexOf(Values.AddForPivotField(Amount, 99)), 3);
}

TEST_F(PivotValueDefinitionTest, NotificationsOutsideUpdatesOnly) {
  TPivotFieldValueInfoVx* V = Values.Add();
  ASSERT_FALSE(Log.empty());
  // Only the first entry is pinned, so adding an item may log more than the one notification.
  EXPECT_EQ(Log.front().first, V);
  EXPECT_EQ(Log.front().second, cnAdded);
  Log.clear();
  Values.BeginUpdate();
  // Inside the bracket the change stays silent, and EndUpdate reports it once.
  V->SetSumFunction(svtMinVx);
  EXPECT_TRUE(Log.empty());
  Values.EndUpdate();
  EXPECT_EQ(Log.size(), 1u);
  Log.clear();
  // A new display format does not alter what is computed, and it sends no notification even
  // outside a bracket.
  V->SetDisplayFormat("0");
  EXPECT_TRUE(Log.empty());
}

TEST_F(PivotValueDefinitionTest, FindsAndMovesDefinitions) {
  for (const char* N : {"a", "B", "c"}) Values.Add()->SetPivotFieldName(N);
  EXPECT_EQ(Values.IndexByPivotFieldName("B"), 1);
  EXPECT_EQ(Values.IndexByPivotFieldName("b"), -1);
  // The pointer is kept to show that Move shifts the same object: a, B, c becomes c, a, B, so "a"
  // ends up at index 1.
  TPivotFieldValueInfoVx* C = Values.Items(2);
  Values.Move(2, 0);
  EXPECT_EQ(Values.IndexOf(C), 0);
  EXPECT_EQ(Values.IndexByPivotFieldName("a"), 1);
}

}  // namespace
}  // namespace vx
