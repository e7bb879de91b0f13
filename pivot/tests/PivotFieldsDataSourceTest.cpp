// Pivot fields and value definitions inside a data source.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

using pivottest::TPivotFixture;
using pivottest::TRecordingConsumer;

// Keeps the order of the collection, since the tests compare positions as well as names.
std::vector<String> FieldNames(TPivotFieldsVx* Fields) {
  std::vector<String> R;
  for (Integer I = 0; I < Fields->Count(); ++I) R.push_back(Fields->Items(I)->FieldName());
  return R;
}

// A data set of every kind of column the field list treats apart.
class PivotFieldsOfADataSet : public ::testing::Test {
 protected:
  void SetUp() override {
    Data.FieldDefs()->Add("OrderDate", ftDate);
    Data.FieldDefs()->Add("Stamp", ftDateTime);
    Data.FieldDefs()->Add("Clock", ftTime);
    Data.FieldDefs()->Add("Amount", ftFloat);
    Data.FieldDefs()->Add("City", ftString, 20);
    Data.CreateDataSet();
    // Only this column gets a label of its own, which lets the tests tell a caption taken from the
    // label from one that falls back to the field name.
    Data.FieldByName("OrderDate")->SetDisplayLabel("Order date");
    DS.SetDataSet(&Data);
  }
  // Declared before DS and therefore destroyed after it, so the data set is still there while the
  // data source is taken down.
  TMemTableVx Data{nullptr};
  TPivotDataSourceVx DS{nullptr};
};

TEST_F(PivotFieldsOfADataSet, DateFieldsGetTheirDefaultSlicesAndTimeFieldsNone) {
  DS.PivotFields()->RebuildPivotFields();
  EXPECT_EQ(FieldNames(DS.PivotFields()),
            (std::vector<String>{"OrderDate", "OrderDate.Year", "OrderDate.Month", "OrderDate.Day", "Stamp",
                                 "Stamp.Year", "Stamp.Month", "Stamp.Day", "Clock", "Amount", "City"}));
  // The lookup ignores case: the field itself is called OrderDate.Month.
  TPivotFieldVx* Month = DS.PivotFields()->FindFieldByName("orderdate.month");
  ASSERT_NE(Month, nullptr);
  // A slice has its own field name but reads from the same column as the whole date.
  EXPECT_EQ(Month->SourceFieldName(), "OrderDate");
  EXPECT_EQ(Month->SliceLevel(), dtslMonthVx);
  // The caption joins the column's label, not its name, with the name of the slice level.
  EXPECT_EQ(Month->DisplayName(), "Order date." + SliceDisplayNames(dtslMonthVx));
  EXPECT_EQ(Month->DisplayFormat(), "YYYY/MM");
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("OrderDate")->DisplayName(), "Order date");
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("City")->DisplayName(), "City");
}

TEST_F(PivotFieldsOfADataSet, OtherSliceLevelsAndKeepingTheFieldsThere) {
  // Replaces the default year, month and day, so a date column now yields itself and two slices.
  DS.SetDefaultDateTimeSliceLevels(TDateTimeSliceLevelsVx{dtslQuarterVx, dtslWeekVx});
  TPivotFieldVx* Own = DS.PivotFields()->Add();
  Own->SetFieldName("Own");
  // Passing false keeps the fields already there and appends to them, so Own stays at the front.
  DS.PivotFields()->AddAllPivotFields(false);
  const std::vector<String> Names = FieldNames(DS.PivotFields());
  // One own field, three for each of the two date columns, and one each for Clock, Amount and City
  // make 10.
  ASSERT_EQ(Names.size(), 10u);
  EXPECT_EQ(Names[0], "Own");
  EXPECT_EQ(Names[2], "OrderDate.Quarter");
  EXPECT_EQ(Names[3], "OrderDate.Week");
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("Stamp.Week")->DisplayFormat(), "YYYY/WW");
}

TEST_F(PivotFieldsOfADataSet, TheSourceFieldDecidesTheDefaultFunctionAndType) {
  DS.PivotFields()->RebuildPivotFields();
  // A number is summed by default. Text and date slices, which cannot be added up sensibly, are
  // counted.
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("Amount")->SumFunction(), svtSumVx);
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("City")->SumFunction(), svtCountVx);
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("OrderDate.Day")->SumFunction(), svtCountVx);
  EXPECT_EQ(DS.PivotFields()->FindFieldByName("Amount")->GetDataFieldType(), ftFloat);
  TPivotFieldVx* Lost = DS.PivotFields()->Add();
  Lost->SetFieldName("Lost");
  // With a source name that matches no column, the default function falls back to counting, while
  // asking for the data type raises an error.
  Lost->SetSourceFieldName("NoSuchField");
  EXPECT_EQ(Lost->SumFunction(), svtCountVx);
  try {
    Lost->GetDataFieldType();
    FAIL();
  } catch (const EPivotFieldVx& E) {
    EXPECT_EQ(E.Message(), "GetDataFieldType is not Defined");
  }
}

TEST_F(PivotFieldsOfADataSet, SourceValuesAreReadAndSliced) {
  DS.PivotFields()->RebuildPivotFields();
  // OrderDate is left unset in this record and serves as the Null date further down.
  Data.Append();
  Data.FieldByName("Stamp")->SetAsDateTime(EncodeDateTime(2024, 5, 20, 14, 25, 36, 789));
  Data.Post();
  TField* Stamp = Data.FieldByName("Stamp");
  const Variant Month = DS.PivotFields()->FindFieldByName("Stamp.Month")->GetValueForSource(&Data, Stamp);
  // A month slice is itself a date, the first day of the month at midnight: 20 May 2024 14:25
  // becomes 1 May 2024. Rows of one month thus share one key.
  EXPECT_DOUBLE_EQ(Month.AsDouble(), EncodeDate(2024, 5, 1));
  const Variant Whole = DS.PivotFields()->FindFieldByName("Stamp")->GetValueForSource(&Data, Stamp);
  // The unsliced field keeps the time of day. The unit is a day, so 1e-9 is about 0.09 ms and a
  // lost millisecond would fail.
  EXPECT_NEAR(Whole.AsDouble(), EncodeDateTime(2024, 5, 20, 14, 25, 36, 789), 1e-9);
  // A missing source field gives Null rather than an error, and so does slicing a Null date.
  EXPECT_TRUE(VarIsNull(DS.PivotFields()->FindFieldByName("Stamp.Day")->GetValueForSource(&Data, nullptr)));
  EXPECT_TRUE(VarIsNull(
      DS.PivotFields()->FindFieldByName("OrderDate.Year")->GetValueForSource(&Data, Data.FieldByName("OrderDate"))));
}

TEST_F(PivotFieldsOfADataSet, CaptionChangesAndFieldChangesReachTheConsumers) {
  DS.PivotFields()->RebuildPivotFields();
  TRecordingConsumer Consumer;
  DS.RegisterChanges(&Consumer);
  DS.PivotFields()->FindFieldByName("City")->SetDisplayName("Town");
  EXPECT_FALSE(Consumer.Events.empty());
  Consumer.Events.clear();
  // Setting the caption it already has must stay silent, so consumers do not refresh for nothing.
  DS.PivotFields()->FindFieldByName("City")->SetDisplayName("Town");
  EXPECT_TRUE(Consumer.Events.empty());
  DS.PivotFields()->FindFieldByName("City")->SetFieldName("Town");
  EXPECT_FALSE(Consumer.Events.empty());
  DS.UnRegisterChanges(&Consumer);
}

// The published properties of the fields go into a form and come back;
// what equals its default stays out.
TEST(PivotFieldsInAForm, FieldsGoIntoAFormAndComeBack) {
  TPivotDataSourceVx DS(nullptr);
  DS.SetName("PivotDS");
  TPivotFieldVx* Plain = DS.PivotFields()->Add();
  Plain->SetFieldName("City");
  // Equal to the field name, which is the default caption, so it is expected to stay out of the
  // form even though it was set explicitly.
  Plain->SetDisplayName("City");
  TPivotFieldVx* Made = DS.PivotFields()->Add();
  Made->SetFieldName("Margin");
  Made->SetDisplayName("Margin %");
  Made->SetDisplayWidth(60);
  Made->SetSumFunction(svtMaxVx);
  Made->SetSliceLevel(dtslWeekVx);
  Made->TypeDef()->SetDataType(ftFloat);
  Made->TypeDef()->SetPrecision(2);
  TMemoryStream Bin;
  WriteComponent(Bin, &DS);
  // Writing leaves the position at the end, so the stream has to be rewound before the conversion
  // to text, and again before the component is read.
  Bin.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(&Bin, &Text);
  // The length is passed along because the stream's memory is raw bytes, not a terminated string.
  const String Form(static_cast<const char*>(Text.Memory()), static_cast<std::size_t>(Text.Size()));
  EXPECT_EQ(Form.find("DisplayName = 'City'"), String::npos) << Form;
  EXPECT_NE(Form.find("DisplayName = 'Margin %'"), String::npos) << Form;
  EXPECT_NE(Form.find("SumFunction = svtMaxVx"), String::npos) << Form;
  EXPECT_NE(Form.find("TypeDef.DataType = ftFloat"), String::npos) << Form;
  // Size was not set on the type definition, so only DataType and Precision should appear.
  EXPECT_EQ(Form.find("TypeDef.Size"), String::npos) << Form;
  Bin.SetPosition(0);
  TPivotDataSourceVx Back(nullptr);
  ReadComponent(Bin, &Back);
  ASSERT_EQ(Back.PivotFields()->Count(), 2);
  TPivotFieldVx* C = Back.PivotFields()->Items(0);
  TPivotFieldVx* M = Back.PivotFields()->Items(1);
  // Nothing was stored for this caption; after reading, it comes from the field name again.
  EXPECT_EQ(C->DisplayName(), "City");
  // Stored is a state of its own: a function that was never set stays unset after the round trip,
  // so the default still follows the source field.
  EXPECT_FALSE(C->SumFunctionStored());
  EXPECT_EQ(M->DisplayName(), "Margin %");
  EXPECT_EQ(M->DisplayWidth(), 60);
  EXPECT_TRUE(M->SumFunctionStored());
  EXPECT_EQ(M->SumFunction(), svtMaxVx);
  EXPECT_EQ(M->SliceLevel(), dtslWeekVx);
  EXPECT_EQ(M->TypeDef()->DataType(), ftFloat);
  EXPECT_EQ(M->TypeDef()->Precision(), 2);
}

// ---------------------------------------------------------------------------
// With the sales fixture: value definitions, key value states, filters

class PivotFieldsInABuild : public TPivotFixture {};

TEST_F(PivotFieldsInABuild, ASumOfAmountIsTheBaseFieldAmountSum) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  DS->BuildPivotData();
  // The base table names a value field after the pivot field and the function's display name, so
  // two functions on one field do not collide.
  EXPECT_NE(DS->BaseTable()->FindField("Amount-Sum"), nullptr);
  EXPECT_NE(DS->BaseTable()->FindField("Amount-Count"), nullptr);
  EXPECT_EQ(DS->ValueFieldDefs()->DataLines(), 1);
}

TEST_F(PivotFieldsInABuild, DefinitionsResolveTheirFieldsByName) {
  TPivotFieldValueInfoVx* V = DS->ValueFieldDefs()->Add();
  // The name is given in lower case and still finds Amount.
  V->SetPivotFieldName("amount");
  EXPECT_EQ(V->UpdatePivotFieldFromPivotFieldName(), DS->PivotFields()->FindFieldByName("Amount"));
  V->SetPivotFieldName("Nothing");
  DS->ValueFieldDefs()->UpdatePivotFieldsFromPivotFieldNames();
  // An unknown name clears the field pointer without an error and keeps the text, so the
  // definition can resolve later. A build with such a name is refused.
  EXPECT_EQ(V->PivotField(), nullptr);
  EXPECT_EQ(V->PivotFieldName(), "Nothing");
}

TEST_F(PivotFieldsInABuild, KeyValueStatesComeFromTheSourceTable) {
  TPivotFieldVx* Country = DS->PivotFields()->FindFieldByName("Country");
  // The fixture's rows hold the countries A and B, one state for each distinct value.
  ASSERT_EQ(Country->KeyValueStates()->Count(), 2);
  Country->KeyValueStates()->ItemByKeyValue(Variant(String("B")))->SetExpanded(false);
  // Reloading merges by key: B keeps its collapsed state, the Null country and C are new, and A
  // goes because no row has it any more. The null pointer makes the Null country, whose state
  // sorts first.
  Load({{"B", 2020, 1, 1}, {nullptr, 2020, 1, 2}, {"C", 2021, 2, 3}});
  ASSERT_EQ(Country->KeyValueStates()->Count(), 3);
  EXPECT_TRUE(VarIsNull(Country->KeyValueStates()->Items(0)->KeyValue()));
  EXPECT_FALSE(Country->KeyValueStates()->ItemByKeyValue(Variant(String("B")))->Expanded());
  EXPECT_EQ(Country->KeyValueStates()->ItemByKeyValue(Variant(String("A"))), nullptr);
}

TEST_F(PivotFieldsInABuild, TheFilterListComesFromTheBaseTableOrderedByText) {
  Load({{"b", 2020, 1, 1}, {"a", 2021, 1, 2}, {"B", 2020, 2, 3}, {"a", 2022, 1, 4}});
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TPivotFieldVx* Country = DS->PivotFields()->FindFieldByName("Country");
  TStringList Items;
  Country->FillFilterValues(&Items);
  // The two rows with "a" give one entry, while "b" and "B" stay apart. The order is by character
  // code, so the capital comes first.
  ASSERT_EQ(Items.Count(), 3);
  EXPECT_EQ(Items.Strings(0), "B");
  EXPECT_EQ(Items.Strings(1), "a");
  EXPECT_EQ(Items.Strings(2), "b");
  // No filter has been set, so none of the three entries is checked.
  EXPECT_EQ(Country->ListValuesCheckingState(), std::vector<bool>(3, false));
}

// A check on the list reaches the state with the same text; the filter the
// data source builds from the states keeps exactly the checked rows.
TEST_F(PivotFieldsInABuild, ChecksFilterTheBaseTable) {
  // The year is 2020 + I % 4, so 24 rows give 6 for each of the four years, and two checked years
  // leave 12.
  LoadRows(24);
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TPivotFieldVx* Year = DS->PivotFields()->FindFieldByName("Year");
  TStringList Items;
  TCustomListboxItemVx Data;
  for (const char* S : {"2020", "2021", "2022", "2023"}) Items.AddObject(S, &Data);
  // Flags belong to the items by position: the second and fourth are set, which selects 2021 and
  // 2023.
  Year->UpdateFilterFromValuesCheckingState(&Items, {false, true, false, true});
  EXPECT_EQ(Year->ExpressionStr(), "in ('2021','2023')");
  // The complete filter is the bracketed field name followed directly by the expression.
  EXPECT_EQ(Year->GetFilterExpressionAsStr(), "[Year]in ('2021','2023')");
  // The checks only change the field's expression; this call applies it to the base table, which
  // the loop below then walks through.
  DS->SetDataFilter();
  TMemTableVx* Base = DS->BaseTable();
  Integer Rows = 0;
  for (Base->First(); !Base->Eof(); Base->Next(), ++Rows) {
    const Integer Y = Base->FieldByName("Year")->AsInteger();
    EXPECT_TRUE(Y == 2021 || Y == 2023) << Y;
  }
  EXPECT_EQ(Rows, 12);
}

// On a numeric field the empty entry stands for Null instead of a listed value.
TEST_F(PivotFieldsInABuild, TheEmptyEntryOfANumericFieldIsNull) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TPivotFieldVx* Year = DS->PivotFields()->FindFieldByName("Year");
  TStringList Items;
  TCustomListboxItemVx Data;
  for (const char* S : {"", "2020", "2021"}) Items.AddObject(S, &Data);
  Year->UpdateFilterFromValuesCheckingState(&Items, {true, true, true});
  // A Null cannot be part of the "in" list, so it is added as a term of its own. The trailing
  // space belongs to the compared text.
  EXPECT_EQ(Year->ExpressionStr(), "in ('2020','2021') OR =Null ");
  Year->UpdateFilterFromValuesCheckingState(&Items, {true, false, false});
  EXPECT_EQ(Year->ExpressionStr(), "=Null");
  // Even with Null as the only choice, the expression keeps the numeric type of the field.
  EXPECT_EQ(Year->Expression().ExpressionType, botNumber);
}

}  // namespace
}  // namespace vx
