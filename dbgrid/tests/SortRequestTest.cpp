// A grid's sort request (group levels, sort-marked columns, lookup keys),
// its terms written in each naming, and a filter condition put on the
// marker line of an SQL text.

#include <gtest/gtest.h>

#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {
namespace {

// Orders with a lookup column PART over two key fields, and a column NOPE
// that has no field.
class SortRequest : public DBGridFixture {
 protected:
  // The lookup pairs its key fields by position, K1 with MAKER and K2 with NO. The single order
  // (1, 7) therefore finds the part (1, 7), and PART reads "Bolt".
  void SetUp() override {
    DBGridFixture::SetUp();
    Parts = new TRefDataSet(Form);
    Parts->FieldDefs()->Add("MAKER", ftInteger);
    Parts->FieldDefs()->Add("NO", ftInteger);
    Parts->FieldDefs()->Add("TITLE", ftString, 20);
    Parts->AddRecordValues({Variant(1), Variant(7), Variant(String("Bolt"))});
    Parts->Open();
    Orders = new TRefDataSet(Form);
    Orders->FieldDefs()->Add("K1", ftInteger);
    Orders->FieldDefs()->Add("K2", ftInteger);
    Orders->FieldDefs()->Add("NAME", ftString, 20);
    // K1, K2 and NAME get their fields in the order of their definitions. The field numbers 1, 2
    // and 3 expected by the naming test match that order.
    for (Integer I = 0; I < Orders->FieldDefs()->Count(); ++I) Orders->FieldDefs()->Items(I)->CreateField(Form);
    auto* Part = new TStringField(Form);
    Part->SetFieldName("PART");
    Part->SetFieldKind(fkLookup);
    Part->SetKeyFields("K1;K2");
    Part->SetLookupDataSet(Parts);
    Part->SetLookupKeyFields("MAKER;NO");
    Part->SetLookupResultField("TITLE");
    Part->SetDataSet(Orders);
    Orders->AddRecordValues({Variant(1), Variant(7), Variant(String("first"))});
    Orders->Open();
    Source->SetDataSet(Orders);
    // NOPE is the one column added by hand. The tests also use columns for PART, NAME and K2,
    // which have to come from the data set bound just before.
    Grid->Columns()->SetState(csCustomized);
    Grid->Columns()->Add()->SetFieldName("NOPE");
    Grid->SetOptionsVx(Grid->OptionsVx() + dghMultiSortMarking);
  }
  TField* Field(const String& Name) { return Orders->FieldByName(Name); }

  TRefDataSet* Parts = nullptr;
  TRefDataSet* Orders = nullptr;
};

// (name, field, descending) for the comparisons below.
String Listed(const TGridSortTermsVx& Terms) {
  // Each term ends in a space: a descending term PART with a field gives "PART+v ", and an
  // ascending term NOPE without one gives "NOPE-^ ".
  String Text;
  for (const TGridSortTermVx& T : Terms) Text += T.FieldName + (T.Field ? "+" : "-") + (T.Descending ? "v" : "^") + " ";
  return Text;
}

TEST_F(SortRequest, ScopesDecideGroupLevelsLookupKeysAndColumnsWithoutAField) {
  MarkSortColumns(Grid, {{"PART", smDownVx}, {"NAME", smUpVx}, {"NOPE", smDownVx}});
  struct Case {
    TGridSortScopeVx Scope;
    const char* Terms;
  };
  // With LookupKeys the lookup column is replaced, at its own place, by its key fields, and each
  // key takes over its direction. FieldsOnly drops NOPE, whose term has a null Field. The two
  // settings work independently, as the last row shows.
  const Case Cases[] = {
      {{}, "PART+v NAME+^ NOPE-v "},
      {{.LookupKeys = true}, "K1+v K2+v NAME+^ NOPE-v "},
      {{.FieldsOnly = true}, "PART+v NAME+^ "},
      {{.LookupKeys = true, .FieldsOnly = true}, "K1+v K2+v NAME+^ "},
  };
  for (const Case& C : Cases) EXPECT_EQ(Listed(GridSortTerms(Grid, C.Scope)), C.Terms);
  // A null grid is accepted and gives no terms. A grid without markers or group levels gives none
  // either, whatever the scope asks for.
  EXPECT_TRUE(GridSortTerms(nullptr, {.LookupKeys = true}).empty());
  MarkSortColumns(Grid, {});
  EXPECT_TRUE(GridSortTerms(Grid, {.GroupLevels = true, .LookupKeys = true}).empty());
}

TEST_F(SortRequest, ADescendingLookupColumnSortsEveryKeyDescending) {
  MarkSortColumns(Grid, {{"PART", smDownVx}, {"NOPE", smUpVx}});
  TDatasetFeaturesVx Features;
  // DESC has to be repeated for each key, because in SQL "K1, K2 DESC" would sort K1 ascending.
  // NOPE is written although it has no field.
  EXPECT_EQ(Features.BuildSortingString(Grid, Orders), "[K1] DESC, [K2] DESC, [NOPE]");
}

TEST_F(SortRequest, GroupLevelsComeFirstInTheirOwnOrder) {
  // A group level counts only while grouping is active and only when the scope asks for it. It
  // carries its own direction, so K2 comes out descending without any sort marker on its column.
  Grid->DataGrouping()->SetActive(true);
  TGridDataGroupLevelVx* Level = Grid->DataGrouping()->GroupLevels()->Add();
  Level->SetColumn(ColumnOfField(Grid, "K2"));
  Level->SetSortOrder(soDescVx);
  MarkSortColumns(Grid, {{"NAME", smUpVx}});
  EXPECT_EQ(Listed(GridSortTerms(Grid, {.GroupLevels = true})), "K2+v NAME+^ ");
  EXPECT_EQ(Listed(GridSortTerms(Grid)), "NAME+^ ");
  Grid->DataGrouping()->SetActive(false);
  EXPECT_EQ(Listed(GridSortTerms(Grid, {.GroupLevels = true})), "NAME+^ ");
}

TEST_F(SortRequest, TermsAreWrittenInEachNaming) {
  const TGridSortTermsVx Terms = {{"K2", Field("K2"), false}, {"NAME", Field("NAME"), true}};
  // The term's name differs on purpose from its field's name. The namings that write names use
  // "order date", while the numbered one goes by the field K1 and gives 1.
  const TGridSortTermsVx Odd = {{"order date", Field("K1"), true}};
  struct Case {
    TGridSortNamingVx Naming;
    const char* Text;
    const char* OddText;
  };
  // The space in "order date" forces quotes in the SQL naming and brackets in the memory table
  // naming. The memory table text also has its own spacing: a space before the comma and two
  // before DESC.
  const Case Cases[] = {
      {gsnBracketsVx, "[K2], [NAME] DESC", "[order date] DESC"},
      {gsnSQLNamesVx, "K2, NAME DESC", "\"order date\" DESC"},
      {gsnFieldNumbersVx, "2, 3 DESC", "1 DESC"},
      {gsnMemTableVx, "K2 ,NAME  DESC", "[order date]  DESC"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(GridSortTermsText(Terms, C.Naming), C.Text) << C.Naming;
    EXPECT_EQ(GridSortTermsText(Odd, C.Naming), C.OddText) << C.Naming;
    EXPECT_EQ(GridSortTermsText({}, C.Naming), "") << C.Naming;
  }
}

TEST_F(SortRequest, FieldNumbersRefuseATermWithoutOne) {
  // One term has no field at all. The other has a field, but PART is a lookup field and has no
  // number to sort by. Both must end in the same message.
  const TGridSortTermsVx Cases[] = {{{"NOPE", nullptr, false}}, {{"PART", Field("PART"), true}}};
  for (const TGridSortTermsVx& Terms : Cases) {
    try {
      GridSortTermsText(Terms, gsnFieldNumbersVx);
      ADD_FAILURE() << "no error for " << Terms[0].FieldName;
    } catch (const Exception& E) {
      EXPECT_STREQ(E.what(), "Sorting by this column is not possible");
    }
  }
}

TEST(SQLFilterCondition, GoesOnTheMarkerLineAloneOrJoinedByAnd) {
  struct Case {
    const char* Text;
    const char* Condition;
    TSQLConditionJoinVx Join;
    const char* Result;
  };
  // What follows the marker on its line is replaced, while the indentation before it stays. The
  // marker is found in any case and written back as passed. A blank condition becomes 1=1, so the
  // WHERE or AND around it stays valid. In the last row the first marker starts a line but lies
  // inside a string literal, so it is passed over.
  const Case Cases[] = {
      {"SELECT * FROM T\nWHERE\n  /*filter*/ old\nORDER BY 1", "A = 1", scjAloneVx,
       "SELECT * FROM T\nWHERE\n  /*FILTER*/ (A = 1)\nORDER BY 1"},
      {"SELECT * FROM T WHERE B = 2\n\t/*FILTER*/", "A = 1", scjAndVx,
       "SELECT * FROM T WHERE B = 2\n\t/*FILTER*/ and (A = 1)"},
      {"SELECT * FROM T\nWHERE\n/*FILTER*/ (A = 1)\n", "  ", scjAloneVx, "SELECT * FROM T\nWHERE\n/*FILTER*/ (1=1)\n"},
      {"SELECT * FROM T WHERE 1=1\n/*FILTER*/ and (A = 1)", "", scjAndVx,
       "SELECT * FROM T WHERE 1=1\n/*FILTER*/ and (1=1)"},
      {"SELECT '\n/*FILTER*/' FROM T\n/*FILTER*/", "A = 1", scjAloneVx,
       "SELECT '\n/*FILTER*/' FROM T\n/*FILTER*/ (A = 1)"},
  };
  for (const Case& C : Cases) {
    String Text = C.Text;
    EXPECT_TRUE(PutSQLFilterCondition(Text, "/*FILTER*/", C.Condition, C.Join, "TQuery")) << C.Text;
    EXPECT_EQ(Text, C.Result);
  }
}

TEST(SQLFilterCondition, WithoutAMarkerLineOnlyNoConditionPasses) {
  // The marker stands here behind other text and a line comment, so it does not count as a marker
  // line.
  const String Before = "SELECT * FROM T -- /*FILTER*/\n";
  String Text = Before;
  EXPECT_FALSE(PutSQLFilterCondition(Text, "/*FILTER*/", " ", scjAndVx, "TQuery"));
  EXPECT_EQ(Text, Before);
  try {
    // A real condition with nowhere to go must raise an error, since leaving it out silently would
    // return unfiltered rows. The text stays unchanged in that case too.
    PutSQLFilterCondition(Text, "/*FILTER*/", "A = 1", scjAloneVx, "TQuery");
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_STREQ(E.what(), "TQuery: the SQL text has no /*FILTER*/ line");
  }
  EXPECT_EQ(Text, Before);
}

}  // namespace
}  // namespace vx::test
