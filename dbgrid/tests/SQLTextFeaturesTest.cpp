// Filtering and sorting at the server by rewriting a query's SQL text: the
// marker line with the values as parameters, the ORDER BY clause, names as
// SQL identifiers, and the date literals of the servers. Over SQLite and
// PostgreSQL.

#include <gtest/gtest.h>

#include <memory>

#include "AccessTestSupport.h"
#include "DBGridTestSupport.h"
#include "dbgrid/DBUtilsVx.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

// A data set that runs a text but takes no parameters.
class TTextOnlyDataSet : public TRefDataSet {
  VX_CLASS(TTextOnlyDataSet, TRefDataSet)
 public:
  explicit TTextOnlyDataSet(TComponent* AOwner) : TRefDataSet(AOwner) {}
  const String& CommandText() const { return FCommandText; }
  void SetCommandText(const String& Value) { FCommandText = Value; }

 private:
  String FCommandText;
};
}  // namespace

VX_IMPLEMENT_CLASS(TTextOnlyDataSet)
VX_PUBLISHED(TTextOnlyDataSet) {
  // Code that knows the data set only by its published properties finds the text under the name
  // CommandText. The tests near the end of the SQL part pass this class to
  // TCommandTextDatasetFeaturesVx and read the rewritten text back through the getter.
  Prop<String>("CommandText", &TTextOnlyDataSet::CommandText, &TTextOnlyDataSet::SetCommandText);
}

}  // namespace vx

namespace vx::test {
namespace {

// A table P of four rows: ID, NAME (with a quote and an injection attempt
// among the values), PRICE, and a column whose name needs quoting.
void CreatePeople(TEngineConnection* C) {
  // The columns rank the rows differently, so a result shows which key sorted it: by ID 1, 2, 3,
  // 4, by PRICE 1, 4, 2, 3 and by "order date" 3, 4, 2, 1. Tests below depend on these orders; a
  // changed value here changes their expected lists.
  RecreateTable(C, "P", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION, \"order date\" INTEGER");
  Exec(C, "INSERT INTO P VALUES (1, 'O''Brien', 5.5, 40)");
  // In the SQL text the doubled quote stands for one and the backslash for itself, so the stored
  // name is a backslash, a quote and then OR 1=1 --.
  Exec(C, "INSERT INTO P VALUES (2, '\\'' OR 1=1 --', 12, 30)");
  Exec(C, "INSERT INTO P VALUES (3, 'Smith', 20, 10)");
  Exec(C, "INSERT INTO P VALUES (4, 'Jones', 11, 20)");
}

// Runs each test once per engine name. The components belong to Form, directly or through it, so
// freeing the form in TearDown takes the connection, query, source and grid with it.
class ServerSQLText : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The table has to be there before a test opens its query, so it is made anew first, over the
    // connection that TestConnection gives. The query then reads it over its own TSQLConnection
    // with the same parameters.
    CreatePeople(TestConnection(GetParam()).get());
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Conn = new TSQLConnection(Form);
    // Only "PGSQL" selects the PostgreSQL driver; any other parameter string ends up with SQLite.
    Conn->SetDriverName(String(GetParam()) == "PGSQL" ? "PGSQL" : "SQLITE");
    const TEngineParams P = TestParams(GetParam());
    for (const auto& [N, V] : P.Items()) Conn->Params()->SetValues(N, V);
    Q = new TSQLQuery(Form);
    // The name matters: the message about refused local sorting quotes it.
    Q->SetName("People");
    Q->SetSQLConnection(Conn);
    Source = new TDataSource(Form);
    Source->SetDataSet(Q);
    Form->Show();
    Grid = new TDBGridTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
  }
  void TearDown() override { FreeTestForm(Form); }

  // The grid keeps its columns (and their filters) over a reopen.
  void OpenWith(const String& SQL) {
    // In csDefault the columns follow the fields of the statement that opens. Going to
    // csCustomized after Open keeps them, with their filters and sort markers, when a later call
    // closes and reopens the query. So set filters and markers after OpenWith, not before.
    Grid->Columns()->SetState(csDefault);
    Q->Close();
    Q->SQL()->SetText(SQL);
    Q->Open();
    Grid->Columns()->SetState(csCustomized);
  }
  TColumnVx* Col(const String& FieldName) { return test::ColumnOfField(Grid, FieldName); }
  void Mark(const std::vector<std::pair<String, TSortMarkerVx>>& Markers) { test::MarkSortColumns(Grid, Markers); }
  // The column is used without a null test, so the open statement has to return a field of this
  // name.
  void SetFilter(const String& FieldName, const String& Text) { Col(FieldName)->STFilter()->SetExpressionStr(Text); }
  // The last argument asks for the query to be open again after the rewrite, which lets a test
  // read the rows at once with Ids.
  void ServerFilter() { Features.ApplyGridServerFilter(Grid, Q, true); }
  // Gives the IDs in the order the server returned them, so one comparison checks both filter and
  // sorting. It leaves the query at its end and needs ID in the select list.
  std::vector<Integer> Ids() {
    std::vector<Integer> R;
    for (Q->First(); !Q->Eof(); Q->Next()) R.push_back(Q->FieldByName("ID")->AsInteger());
    return R;
  }
  String Line(Integer Index) { return Q->SQL()->Strings(Index); }

  TForm* Form = nullptr;
  TSQLConnection* Conn = nullptr;
  TSQLQuery* Q = nullptr;
  TDataSource* Source = nullptr;
  TDBGridTestGrid* Grid = nullptr;
  // One object serves all calls of a test, so a setting such as SetSortUsingFieldName(true) stays
  // in force until that test ends.
  TSQLDatasetFeaturesVx Features;
};

TEST_P(ServerSQLText, TheMarkerLineTakesTheConditionWithItsValuesAsParameters) {
  OpenWith("SELECT ID, NAME, PRICE FROM P\nWHERE\n/*filter*/ 1=1\nORDER BY ID");
  SetFilter("PRICE", "> 10");
  ServerFilter();
  // The value 10 is not in the text; it travels as the parameter VX_FILTER_1. SameText leaves the
  // case of the field name open, which may differ between engines.
  EXPECT_TRUE(SameText(Line(2), "/*FILTER*/ ( PRICE > :VX_FILTER_1 )")) << Line(2);
  EXPECT_TRUE(Q->Active());
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 4}));
  // A second condition: the values go on in order; the other lines stay.
  SetFilter("ID", "in (2, 3)");
  ServerFilter();
  EXPECT_EQ(Line(0), "SELECT ID, NAME, PRICE FROM P");
  EXPECT_EQ(Line(3), "ORDER BY ID");
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3}));
  // One value for PRICE and two for the ID list make three. A parameter left over from the first
  // call would make it four.
  EXPECT_EQ(Q->Params()->Count(), 3) << Q->SQL()->Text();
  // Cleared, the line reads 1=1 and the former filter values go.
  SetFilter("PRICE", "");
  SetFilter("ID", "");
  ServerFilter();
  // The line follows a bare WHERE, so it cannot just become empty: without a condition that holds
  // for all rows the statement would no longer parse.
  EXPECT_EQ(Line(2), "/*FILTER*/ (1=1)");
  EXPECT_EQ(Q->Params()->Count(), 0);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2, 3, 4}));
}

TEST_P(ServerSQLText, QuotesAndInjectionAttemptsFindExactlyTheirRows) {
  // WHERE ends the line before, because the marker has to be the first thing on its own line apart
  // from blanks.
  OpenWith("SELECT ID, NAME FROM P WHERE\n  /*FILTER*/ 1=1\nORDER BY ID");
  // The filters are in the grid's own expression syntax, where a doubled quote inside a quoted
  // value also stands for one. The pattern %'% finds the names that hold a quote, rows 1 and 2.
  const struct {
    const char* Filter;
    std::vector<Integer> Rows;
  } Cases[] = {
      {"= 'O''Brien'", {1}},
      {"= '\\'' OR 1=1 --'", {2}},
      {"~ %'%", {1, 2}},
      {"<> 'Smith'", {1, 2, 4}},
  };
  for (const auto& C : Cases) {
    // Each round replaces the filter of the round before, so the marker must survive every rewrite
    // to be found again by the next.
    SetFilter("NAME", C.Filter);
    ServerFilter();
    EXPECT_EQ(Ids(), C.Rows) << C.Filter << "\n" << Q->SQL()->Text();
    // The indentation of the marker line stays.
    EXPECT_TRUE(StartsStr("  /*FILTER*/ (", Line(1))) << Line(1);
  }
}

TEST_P(ServerSQLText, ANameThatNeedsQuotingSortsAndFilters) {
  OpenWith("SELECT ID, \"order date\" FROM P\nWHERE /*FILTER*/ 1=1\n");
  // The marker must begin its line: here it does not, so a filter raises.
  SetFilter("order date", "< 35");
  try {
    ServerFilter();
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_STREQ(E.what(), "TSQLQuery: the SQL text has no /*FILTER*/ line");
  }
  // The marker is looked for before the query is closed, so the error costs the user neither the
  // open result nor the text.
  EXPECT_TRUE(Q->Active()) << "nothing closed";
  EXPECT_EQ(Line(1), "WHERE /*FILTER*/ 1=1");

  OpenWith("SELECT ID, \"order date\" FROM P\nWHERE\n/*FILTER*/ 1=1\n");
  SetFilter("order date", "< 35");
  // With this setting the clause names the column; without it the clause would hold the column's
  // position, here 2.
  Features.SetSortUsingFieldName(true);
  Mark({{"order date", smUpVx}});
  ServerFilter();
  // The two calls rewrite different parts of one text: the filter takes the marker line, the
  // sorting adds a line after it.
  Features.ApplySorting(Grid, Q, true);
  EXPECT_EQ(Line(2), "/*FILTER*/ ( \"order date\" < :VX_FILTER_1 )") << Q->SQL()->Text();
  EXPECT_EQ(Line(3), "ORDER BY \"order date\"");
  // The dates 30, 10 and 20 of rows 2, 3 and 4 are below 35; sorted upwards they give 3, 4, 2. Row
  // 1 with 40 drops out.
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 4, 2}));
}

// A name that comes in double quotes is no licence to put it into the SQL
// text as it stands: its quotes are taken apart and the name quoted again.
TEST_P(ServerSQLText, ANameInQuotesIsQuotedAgainAndFiltersAndSortsOnlyByItself) {
  // The column is named "N" OR 1=1 OR "M", quotes and all.
  OpenWith("SELECT * FROM (SELECT ID, NAME AS \"\"\"N\"\" OR 1=1 OR \"\"M\"\"\" FROM P) T\n"
           "WHERE ID <> 2 AND\n/*FILTER*/ 1=1\n");
  // This is the field name as the data set reports it, with the outer SQL quotes gone and each
  // doubled quote read as one.
  const String Hostile = "\"N\" OR 1=1 OR \"M\"";
  ASSERT_NE(Q->FindField(Hostile), nullptr) << Q->Fields()->Count();
  // The same name as an SQL identifier: each of its four quotes doubled, then one pair put around
  // the whole.
  const String Quoted = "\"\"\"N\"\" OR 1=1 OR \"\"M\"\"\"";
  SetFilter(Hostile, "= 'nomatch'");
  ServerFilter();
  EXPECT_TRUE(SameText(Line(2), "/*FILTER*/ ( " + Quoted + " = :VX_FILTER_1 )")) << Line(2);
  // Read as a condition, OR 1=1 would hold for each row. No row at all shows that the whole name
  // was compared as one column.
  EXPECT_EQ(Ids(), (std::vector<Integer>{}));
  SetFilter(Hostile, "= 'Smith'");
  ServerFilter();
  EXPECT_EQ(Ids(), (std::vector<Integer>{3}));
  // Sorting by its name sorts by that column, not by a condition.
  SetFilter(Hostile, "");
  Features.SetSortUsingFieldName(true);
  Mark({{Hostile, smDownVx}});
  ServerFilter();
  Features.ApplySorting(Grid, Q, true);
  EXPECT_EQ(Line(3), "ORDER BY " + Quoted + " DESC") << Q->SQL()->Text();
  // WHERE leaves out row 2. Of the others, Smith, O'Brien and Jones in descending order are rows
  // 3, 1, 4.
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 1, 4}));
}

// Both functions first decide whether a name is already one quoted identifier, which it is only if
// the quotes between its outer ones come in pairs. If so, the name is what the quotes enclose. If
// not, quotes in it are ordinary characters, to be doubled when it is quoted.
TEST(SQLNames, AQuotedNameIsTakenApartAndQuotedAgain) {
  const struct {
    const char* Name;
    const char* Ident;
    const char* OldMarker;
  } Cases[] = {
      {"NAME", "NAME", ":OLD_NAME"},
      {"sales.orders", "sales.orders", ":\"OLD_sales.orders\""},
      {"\"Given\"", "\"Given\"", ":\"OLD_Given\""},
      {"\"a\"\"b\"", "\"a\"\"b\"", ":\"OLD_a\"\"b\""},
      {"\"\"", "\"\"", ":\"OLD_\""},
      // Unpaired inner quotes: no single identifier, so the whole text is the name.
      {"\"N\" OR 1=1 OR \"M\"", "\"\"\"N\"\" OR 1=1 OR \"\"M\"\"\"", ":\"OLD_\"\"N\"\" OR 1=1 OR \"\"M\"\"\""},
      // The parts of a dotted name are taken apart one by one.
      {"\"sales\".\"orders\"", "\"sales\".\"orders\"", ":\"OLD_\"\"sales\"\".\"\"orders\"\"\""},
      {"sales.\"order \"\"date\"\"\"", "sales.\"order \"\"date\"\"\"", ":\"OLD_sales.\"\"order \"\"\"\"date\"\"\"\"\"\"\""},
      {"\"sales\".", "\"\"\"sales\"\".\"", ":\"OLD_\"\"sales\"\".\""},
      {"\"a\"b", "\"\"\"a\"\"b\"", ":\"OLD_\"\"a\"\"b\""},
      {"\"a\"\"\"", "\"a\"\"\"", ":\"OLD_a\"\"\""},
      {"\"a\"\"", "\"\"\"a\"\"\"\"\"", ":\"OLD_\"\"a\"\"\"\"\""},
      {"\"", "\"\"\"\"", ":\"OLD_\"\"\""},
  };
  for (const auto& C : Cases) {
    // Example: in "a"b the second quote has no partner, so all four characters are the name. Both
    // quotes are doubled and a pair is put around, giving """a""b". Dotted names keep their dots
    // outside the quotes as long as each part is a name by itself.
    EXPECT_EQ(SQLIdentifierVx(C.Name), C.Ident) << C.Name;
    // The prefix goes inside the quotes, before the name. Unlike the identifier, the marker makes
    // one name of a dotted one: sales.orders becomes :"OLD_sales.orders", dot included.
    EXPECT_EQ(SQLParamMarkerVx(C.Name, "OLD_"), C.OldMarker) << C.Name;
  }
}

TEST_P(ServerSQLText, SortMarkersRewriteOnlyTheStatementsOwnOrderByClause) {
  // An ORDER BY inside brackets or in a comment is not the statement's own and stays as it is. The
  // statement's own clause is replaced only up to LIMIT and keeps its indentation. Where there is
  // none, the new one goes before a LIMIT line or at the end, in place of an empty last line.
  const struct {
    const char* Before;
    const char* After;
  } Cases[] = {
      {"SELECT ID, NAME, PRICE FROM P\n", "SELECT ID, NAME, PRICE FROM P\nORDER BY 3, 1 DESC\n"},
      {"SELECT ID, NAME, PRICE FROM P\n\n", "SELECT ID, NAME, PRICE FROM P\nORDER BY 3, 1 DESC\n"},
      {"SELECT ID, NAME, PRICE FROM P\nORDER BY ID LIMIT 10\n", "SELECT ID, NAME, PRICE FROM P\nORDER BY 3, 1 DESC LIMIT 10\n"},
      {"SELECT ID, NAME, PRICE FROM P\n   order by NAME\n", "SELECT ID, NAME, PRICE FROM P\n   ORDER BY 3, 1 DESC\n"},
      {"SELECT ID, NAME, PRICE FROM P\nLIMIT 10\n", "SELECT ID, NAME, PRICE FROM P\nORDER BY 3, 1 DESC\nLIMIT 10\n"},
      {"SELECT ID, NAME, PRICE FROM (SELECT * FROM P ORDER BY NAME LIMIT 9) T\n",
       "SELECT ID, NAME, PRICE FROM (SELECT * FROM P ORDER BY NAME LIMIT 9) T\nORDER BY 3, 1 DESC\n"},
      {"SELECT ID, NAME, PRICE FROM P -- ORDER BY NAME\n",
       "SELECT ID, NAME, PRICE FROM P -- ORDER BY NAME\nORDER BY 3, 1 DESC\n"},
  };
  for (const auto& C : Cases) {
    OpenWith(C.Before);
    // The order of the markers is the order of the keys. PRICE is third in the select list and ID
    // first, hence 3, 1 DESC; an ascending key gets no word.
    Mark({{"PRICE", smUpVx}, {"ID", smDownVx}});
    Features.ApplySorting(Grid, Q, true);
    EXPECT_EQ(Q->SQL()->Text(), C.After) << C.Before;
    EXPECT_TRUE(Q->Active());
  }
  // Rows of the last case, by rising price: 5.5, 11, 12, 20.
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 4, 2, 3}));
  // No marker left: the clause a grid wrote goes (its line stays, empty),
  // what follows it stays. Sorting again takes that line again.
  OpenWith("SELECT ID, NAME, PRICE FROM P\nLIMIT 10\n");
  for (int Round = 0; Round < 2; ++Round) {
    // The round before ended with the query closed, so it is opened before it is sorted again.
    Q->Open();
    Mark({{"PRICE", smUpVx}});
    Features.ApplySorting(Grid, Q, true);
    EXPECT_EQ(Q->SQL()->Text(), "SELECT ID, NAME, PRICE FROM P\nORDER BY 3\nLIMIT 10\n");
    Mark({});
    Features.ApplySorting(Grid, Q, false);
    // Only the clause goes, not its line. The next round must write into this empty line, or the
    // text would grow by a line with each round.
    EXPECT_EQ(Q->SQL()->Text(), "SELECT ID, NAME, PRICE FROM P\n\nLIMIT 10\n");
    EXPECT_FALSE(Q->Active()) << "closed and left closed";
  }
}

// Here the statement has a clause before the grid sorts, so taking the markers away must bring
// ORDER BY ID back word for word and not leave an empty line. The LIMIT on the same line stays
// throughout.
TEST_P(ServerSQLText, SortMarkersTakenAwayGiveTheStatementItsOwnOrderByClauseBack) {
  OpenWith("SELECT ID, NAME, PRICE FROM P\nORDER BY ID LIMIT 10\n");
  const String Own = Q->SQL()->Text();
  // Markers that come and go, and the grid sorting with none at all.
  for (const bool MarkFirst : {true, false}) {
    SCOPED_TRACE(MarkFirst ? "sorted, then taken away" : "never sorted");
    if (MarkFirst) {
      Mark({{"PRICE", smUpVx}, {"ID", smDownVx}});
      Features.ApplySorting(Grid, Q, true);
      EXPECT_EQ(Q->SQL()->Text(), "SELECT ID, NAME, PRICE FROM P\nORDER BY 3, 1 DESC LIMIT 10\n");
    }
    Mark({});
    // In the round that sets no markers first, ORDER BY ID must not be taken for a clause the grid
    // wrote and be removed.
    Features.ApplySorting(Grid, Q, true);
    EXPECT_EQ(Q->SQL()->Text(), Own);
    EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2, 3, 4}));
  }
  // A text the application wrote meanwhile brings its own clause.
  Mark({{"PRICE", smUpVx}});
  Features.ApplySorting(Grid, Q, true);
  // The clause kept from the former text, ORDER BY ID, no longer counts once the text is replaced.
  // Giving it back at the end would put a foreign clause into this statement.
  OpenWith("SELECT ID, NAME, PRICE FROM P\nORDER BY NAME\n");
  Mark({{"ID", smDownVx}});
  Features.ApplySorting(Grid, Q, true);
  Mark({});
  Features.ApplySorting(Grid, Q, true);
  EXPECT_EQ(Q->SQL()->Text(), "SELECT ID, NAME, PRICE FROM P\nORDER BY NAME\n");
}

TEST_P(ServerSQLText, LocalSortingAndDataSetsWithoutTheirSQLAreRefused) {
  OpenWith("SELECT ID FROM P");
  const String Before = Q->SQL()->Text();
  Mark({{"ID", smUpVx}});
  Grid->SetSortLocal(true);
  try {
    Features.ApplySorting(Grid, Q, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "TSQLDatasetFeaturesVx can not sort data in dataset \"People\" in local mode");
  }
  // Local mode is switched off again so that the next refusal comes from the kind of data set
  // alone.
  Grid->SetSortLocal(false);
  // This class works on a CommandText, while TSQLQuery holds its statement in the SQL list, so the
  // open query is refused all the same.
  TCommandTextDatasetFeaturesVx Other;
  try {
    Other.ApplySorting(Grid, Q, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "TSQLQuery is not SQL based dataset");
  }
  // Both refusals come before any change: the text is the same and the query was not closed.
  EXPECT_EQ(Q->SQL()->Text(), Before);
  EXPECT_TRUE(Q->Active());
}

TEST_P(ServerSQLText, SortingByPositionRefusesACalculatedColumn) {
  OpenWith("SELECT ID, NAME FROM P");
  const String Before = Q->SQL()->Text();
  // A column whose field the result set does not have.
  Q->Close();
  // Once fields are attached by hand the data set makes none itself on opening, so ID has to be
  // created along with the calculated field.
  TField* Id = new TIntegerField(Q);
  Id->SetFieldName("ID");
  Id->SetDataSet(Q);
  TField* Twice = new TIntegerField(Q);
  Twice->SetFieldName("TWICE");
  Twice->SetFieldKind(fkCalculated);
  Twice->SetDataSet(Q);
  // TWICE is computed on the client from ID. The server's result has no such column, so there is
  // no position for ORDER BY to name.
  Q->SetOnCalcFields([](TDataSet* D) { D->FieldByName("TWICE")->SetAsInteger(2 * D->FieldByName("ID")->AsInteger()); });
  Q->Open();
  // The columns have been csCustomized since OpenWith and would not pick up TWICE by themselves.
  Grid->Columns()->RebuildColumns();
  Mark({{"TWICE", smUpVx}});
  try {
    Features.ApplySorting(Grid, Q, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Sorting by this column is not possible");
  }
  EXPECT_EQ(Q->SQL()->Text(), Before);
  EXPECT_TRUE(Q->Active());
}

TEST_P(ServerSQLText, TheFreeRoutineFiltersWithFieldOriginsAndParameters) {
  // The line starts as a cleared filter leaves it. All that follows the marker is replaced, so the
  // old (1=1) does not pile up.
  OpenWith("SELECT ID, NAME, PRICE FROM P\nWHERE\n/*FILTER*/ (1=1)\nORDER BY ID");
  SetFilter("ID", "in (1, 3)");
  ApplyFilterSQLBasedDataSet(Grid, Q, nullptr, true);
  // Each value of the list gets a parameter of its own, numbered in the order of the list.
  EXPECT_TRUE(SameText(Line(2), "/*FILTER*/ (ID IN (:VX_FILTER_1,:VX_FILTER_2) )")) << Line(2);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 3}));
}

// The string is both the parameter that SetUp reads and, through the lambda, the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ServerSQLText, ::testing::Values("SQLITE", "PGSQL"),
                         [](const ::testing::TestParamInfo<const char*>& I) { return String(I.param); });

// The records are added directly, so these tests check the rewritten text and the open state, not
// which rows a server would return.
class ServerSQLTextWithoutParameters : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Text = new TTextOnlyDataSet(Form);
    Text->FieldDefs()->Add("ID", ftInteger);
    for (Integer I = 1; I <= 3; ++I) Text->AddRecordValues({Variant(I)});
    // Nothing follows the marker here; a bare marker line is enough for the filter to find its
    // place.
    Text->SetCommandText("SELECT ID FROM T\nWHERE\n/*FILTER*/\n");
    Text->Open();
    Source->SetDataSet(Text);
  }
  TTextOnlyDataSet* Text = nullptr;
  TCommandTextDatasetFeaturesVx Features;
};

TEST_F(ServerSQLTextWithoutParameters, AValueRaisesAndNothingChanges) {
  Grid->Columns()->Columns(0)->STFilter()->SetExpressionStr("> 1");
  try {
    Features.ApplyGridServerFilter(Grid, Text, true);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_STREQ(E.what(), "TTextOnlyDataSet cannot take server filter values as parameters");
  }
  // The value is refused before anything is written or closed.
  EXPECT_EQ(Text->CommandText(), "SELECT ID FROM T\nWHERE\n/*FILTER*/\n");
  EXPECT_TRUE(Text->Active());
  // A null test needs no value.
  Grid->Columns()->Columns(0)->STFilter()->SetExpressionStr("= null");
  // With false the data set is not opened again after the rewrite.
  Features.ApplyGridServerFilter(Grid, Text, false);
  EXPECT_EQ(Text->CommandText(), "SELECT ID FROM T\nWHERE\n/*FILTER*/ ( ID Is Null )\n");
}

TEST_F(ServerSQLTextWithoutParameters, AnUnpostedEditIsPostedFirstAndAFailingPostRewritesNothing) {
  Text->Edit();
  Text->FieldByName("ID")->SetAsInteger(7);
  Features.ApplyGridServerFilter(Grid, Text, false);
  // No filter is set, so the marker gets the condition that holds for all rows. The call leaves
  // the data set closed, hence the Open below.
  EXPECT_EQ(Text->CommandText(), "SELECT ID FROM T\nWHERE\n/*FILTER*/ (1=1)\n");
  Text->SetCommandText("SELECT ID FROM T\nWHERE\n/*FILTER*/\n");
  Text->Open();
  // The post comes first in the call, so an exception from this handler must end it before the
  // text is touched or the data set closed.
  Text->SetBeforePost([](TDataSet*) { throw Exception("no posting"); });
  Text->Edit();
  Text->FieldByName("ID")->SetAsInteger(8);
  EXPECT_THROW(Features.ApplyGridServerFilter(Grid, Text, false), Exception);
  EXPECT_EQ(Text->CommandText(), "SELECT ID FROM T\nWHERE\n/*FILTER*/\n");
  EXPECT_TRUE(Text->Active());
  // The failed post leaves the record in edit. The handler goes first, then the edit is cancelled,
  // so that nothing is pending at tear-down.
  Text->SetBeforePost(nullptr);
  Text->Cancel();
}

TEST_F(DBGridFixture, ADataSetWithoutAnSQLTextIsRefused) {
  TSQLDatasetFeaturesVx Features;
  try {
    Features.ApplyGridServerFilter(Grid, DS, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "TRefDataSet is not SQL based dataset");
  }
  TStrings* SQL = nullptr;
  // The same question without an exception: the function answers false for a data set that has no
  // SQL text.
  EXPECT_FALSE(IsSQLBasedDataSet(DS, SQL));
}

TEST(ServerDateLiterals, EachServerTypeWritesItsOwnLiteral) {
  const TDateTime At = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  // Midnight is a case of its own because the types treat it differently: MSACCESS leaves a zero
  // time out, MSSQL writes 00:00:00. The lower-case mssql shows that case does not count in the
  // type name.
  const TDateTime Midnight = EncodeDateTime(2024, 3, 5, 0, 0, 0, 0);
  const struct {
    const char* Type;
    TDateTime Value;
    const char* Literal;
  } Cases[] = {
      {"MSSQL", At, "'20240305 14:07:09'"},
      {"mssql", Midnight, "'20240305 00:00:00'"},
      {"ORACLE", At, "TO_DATE('2024-03-05 14:07:09','YYYY-MM-DD HH24:MI:SS')"},
      {"MSACCESS", At, "#03/05/2024 14:07:09#"},
      {"MSACCESS", Midnight, "#03/05/2024#"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(DateValueToDataBaseSQLString(C.Type, VarFromDateTime(C.Value)), C.Literal) << C.Type;
  // For this type the literal is the quoted text of the value, which follows the regional
  // settings, so the expected string is computed and not spelled out.
  EXPECT_EQ(DateValueToDataBaseSQLString("STANDARD", VarFromDateTime(At)),
            QuotedStr(VarToStr(VarFromDateTime(At))));
}

// Local filter texts are read by the filter evaluators, which know only
// "." as the decimal separator.
TEST_F(DBGridFixture, LocalFilterTextsWriteFloatsWithAPointAndNotInLeavesNullsOut) {
  TDatasetFeaturesVx Features;
  // A reference to the settings that all code shares, so the separator changed below has to be put
  // back before the test goes on.
  TFormatSettings& FS = FormatSettings();
  const char Saved = FS.DecimalSeparator;
  FS.DecimalSeparator = ',';
  Grid->Columns()->Columns(2)->STFilter()->SetExpressionStr("> 1,5");
  // The user's 1,5 is read with the comma but written with a point, so the filter text does not
  // depend on the regional settings.
  EXPECT_EQ(Features.GetGridFilterAsFilterString(Grid, DS, true), " [AMOUNT] > 1.5 ");
  FS.DecimalSeparator = Saved;
  // A null equals nothing, so it cannot stand in the list. It is split off as an Is Null test,
  // joined with OR.
  EXPECT_EQ(GetOneExpressionAsLocalFilterString(foIn, VarArrayOf({1.0, Null()}), "ID", nullptr, nullptr, true,
                                                ncsAsIsNullVx, true),
            " ([ID] In(1)  OR [ID] Is Null )");
  // The exact opposite of the text above: with the list negated the null test is negated too and
  // OR becomes AND.
  EXPECT_EQ(GetOneExpressionAsLocalFilterString(foNotIn, VarArrayOf({1.0, Null()}), "ID", nullptr, nullptr, true,
                                                ncsAsIsNullVx, true),
            " ([ID] Not In(1)  AND [ID] Is Not Null )");
}

}  // namespace
}  // namespace vx::test
