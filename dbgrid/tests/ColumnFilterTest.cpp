// The column filter model: typed text, parsed expression and ticked values
// in each direction, quoting, the lookup from display values to keys, the
// list data set's entries, and the grid's filter-row settings.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/MemTableDoubleTestSupport.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

// A value line and a command line of a filter drop-down list.
class TDataLineVx : public TCustomListboxItemVx {};
// Answering false here is what marks a line as a command. Code under test must tell the two kinds
// apart through the object attached to the line, because the text alone does not say which kind it
// is.
class TCommandLineVx : public TCustomListboxItemVx {
 public:
  bool IsDataItem() override { return false; }
};

// A grid that can be put into design mode.
class TDesignableGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TComponent::SetDesigning;
};

// Builds an expression directly, without the parser, so a test can also make states that typed
// text might not give, such as an operator with no type. With the defaulted arguments left out,
// the result is a single condition: no relation, no second operator and a Null second operand.
TSTFilterExpressionVx MakeExpression(TSTOperandTypeVx Type, TSTFilterOperatorVx Op1, const Variant& Operand1,
                                     TSTFilterOperatorVx Relation = foNon, TSTFilterOperatorVx Op2 = foNon,
                                     const Variant& Operand2 = Null()) {
  TSTFilterExpressionVx E;
  E.ExpressionType = Type;
  E.Operator1 = Op1;
  E.Operand1 = Operand1;
  E.Relation = Relation;
  E.Operator2 = Op2;
  E.Operand2 = Operand2;
  return E;
}

// The hundred-record grid (ID, NAME, AMOUNT) and a list data set of codes
// and titles (1 One, 2 Two, 3 O'Brien) behind its own data source.
class ColumnFilterTest : public DBGridFixture {
 protected:
  // The base set-up runs first because it provides Form, which is passed as owner to both the data
  // set and the data source. The field definitions come before the records, since each record
  // lists its values in that order: CODE, then TITLE.
  void SetUp() override {
    DBGridFixture::SetUp();
    ListDS = new TRefDataSet(Form);
    ListDS->FieldDefs()->Add("CODE", ftInteger);
    ListDS->FieldDefs()->Add("TITLE", ftString, 20);
    ListDS->AddRecordValues({Variant(1), Variant(String("One"))});
    ListDS->AddRecordValues({Variant(2), Variant(String("Two"))});
    ListDS->AddRecordValues({Variant(3), Variant(String("O'Brien"))});
    ListDS->Open();
    ListSrc = new TDataSource(Form);
    ListSrc->SetDataSet(ListDS);
  }

  // The cast is unchecked, so the name must belong to a field that the grid shows in a column.
  TColumnVx* Col(const String& FieldName) { return static_cast<TColumnVx*>(Grid->GetFieldAxisBars(FieldName)); }
  TSTColumnFilterVx* Filter(const String& FieldName) { return Col(FieldName)->STFilter(); }

  // Value lines with the given texts, after the command lines.
  void FillItems(const std::vector<const char*>& Values, Integer Commands = 0) {
    // Clearing first makes the indexes start again at 0. Command lines take the lowest ones: with
    // Commands at 2, the first value sits at index 2. Lines of one kind share a single fixture
    // member as their object, so the objects carry the kind of a line and nothing about its value.
    Items.Clear();
    for (Integer I = 0; I < Commands; ++I) Items.AddObject("(command)", &CommandLine);
    for (const char* V : Values) Items.AddObject(V, &DataLine);
  }
  // Makes one flag for each line now in Items, so FillItems has to run before it and each index
  // must be below the line count. With three lines, {0, 2} gives true, false, true.
  std::vector<bool> TicksOf(const std::vector<Integer>& Indexes) {
    std::vector<bool> Ticks(static_cast<std::size_t>(Items.Count()), false);
    for (Integer I : Indexes) Ticks[static_cast<std::size_t>(I)] = true;
    return Ticks;
  }
  // Starts from flags that are all false. The update only adds ticks, so the result then shows
  // exactly the lines that the filter selects.
  std::vector<bool> TicksFromFilter(TSTColumnFilterVx* F) {
    std::vector<bool> Ticks(static_cast<std::size_t>(Items.Count()), false);
    F->UpdateValuesCheckingStateFromFilter(&Items, Ticks);
    return Ticks;
  }
  // The NAME filter looks its values up in the list: TITLE shown, CODE kept.
  TSTColumnFilterVx* LookupFilter() {
    // Changes the NAME column's own filter and returns it. A test may therefore ignore the result
    // and reach the same lookup through the column.
    TSTColumnFilterVx* F = Filter("NAME");
    F->SetKeyField("CODE");
    F->SetListField("TITLE");
    F->SetListSource(ListSrc);
    return F;
  }

  // Kept as a member because some tests close and reopen it under a filter that is already using
  // it.
  TRefDataSet* ListDS = nullptr;
  TDataSource* ListSrc = nullptr;
  TStringList Items;
  TDataLineVx DataLine;
  TCommandLineVx CommandLine;
};

// --- ticks to text ------------------------------------------------------------

TEST_F(ColumnFilterTest, TickedValuesBecomeTheFilterText) {
  // Commands is the number of command lines placed before the values, and Ticked counts from the
  // very first line, commands included. In the case with two commands, index 2 is therefore the
  // value A.
  struct Case {
    const char* Field;
    std::vector<const char*> Values;
    Integer Commands;
    std::vector<Integer> Ticked;
    const char* Text;
    TSTFilterOperatorVx Operator1;
  };
  // The number of ticked values picks the operator: one gives an equality, two give an IN list,
  // none gives an empty filter.
  const Case Cases[] = {
      {"NAME", {"A", "B", "C"}, 0, {0}, "='A'", foEqual},
      {"NAME", {"A", "B", "C"}, 0, {0, 1}, "in ('A','B')", foIn},
      // The empty entry of a number column is a Null test.
      {"AMOUNT", {"", "5"}, 0, {0}, "=Null", foNull},
      // Command lines are never values, ticked or not.
      {"NAME", {"A"}, 2, {0, 1, 2}, "='A'", foEqual},
      {"NAME", {"A", "B"}, 0, {}, "", foNon},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    // Has to come before TicksOf below, which takes its size from the lines filled in here.
    FillItems(K.Values, K.Commands);
    TSTColumnFilterVx* F = Filter(K.Field);
    // The NAME cases work on one and the same filter. The last case, with no ticks, therefore also
    // shows that the ='A' left by the case before it is removed.
    F->UpdateFilterFromValuesCheckingState(&Items, TicksOf(K.Ticked));
    EXPECT_EQ(F->ExpressionStr(), K.Text);
    EXPECT_EQ(F->Expression().Operator1, K.Operator1);
  }
}

// Follows a quote through the whole circle. The text doubles it, the operand holds it once, and
// the line is found again by the plain value. If the operand kept the doubled quote, it would no
// longer equal the line O'Brien and the tick would be lost.
TEST_F(ColumnFilterTest, ATickedValueWithAQuoteReadsBackWhole) {
  FillItems({"O'Brien", "Smith"});
  TSTColumnFilterVx* F = Filter("NAME");
  F->UpdateFilterFromValuesCheckingState(&Items, TicksOf({0}));
  EXPECT_EQ(F->ExpressionStr(), "='O''Brien'");
  EXPECT_EQ(VarToStr(F->Expression().Operand1), "O'Brien");
  EXPECT_EQ(TicksFromFilter(F), TicksOf({0}));
}

// --- text to ticks ------------------------------------------------------------

TEST_F(ColumnFilterTest, TheExpressionTicksTheValuesItSelects) {
  struct Case {
    const char* Field;
    const char* Text;
    std::vector<Integer> Ticked;
  };
  // Lines: "", "5", "7" for AMOUNT; "A", "B", "C" for NAME.
  const Case Cases[] = {
      {"AMOUNT", "=Null OR =5", {0, 1}},
      {"AMOUNT", "=7", {2}},
      {"NAME", "in ('A','C')", {0, 2}},
      // Only equality, IN and Null tests select values.
      {"NAME", "<> 'A'", {}},
      {"AMOUNT", "=5 AND =7", {1}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    // Wrapping the field in String compares the characters; two plain char pointers would be
    // compared by address.
    if (String(K.Field) == "AMOUNT")
      FillItems({"", "5", "7"});
    else
      FillItems({"A", "B", "C"});
    TSTColumnFilterVx* F = Filter(K.Field);
    F->SetExpressionStr(K.Text);
    EXPECT_EQ(TicksFromFilter(F), TicksOf(K.Ticked));
  }
}

TEST_F(ColumnFilterTest, TicksAreOnlySetNeverCleared) {
  FillItems({"A", "B", "C"});
  TSTColumnFilterVx* F = Filter("NAME");
  F->SetExpressionStr("='C'");
  std::vector<bool> Ticks = TicksOf({1});
  F->UpdateValuesCheckingStateFromFilter(&Items, Ticks);
  EXPECT_EQ(Ticks, TicksOf({1, 2}));
}

// A column whose keys 1, 2 show as One, Two: the filter holds keys, the
// list shows and ticks the picks.
TEST_F(ColumnFilterTest, PickListTextsBecomeKeysAndTickTheirLines) {
  // Keys and picks go together by position: "Two" is at index 1 of the picks, so its key is "2",
  // found at index 1 of the keys.
  TColumnVx* C = Col("NAME");
  TStringList Keys, Picks;
  Keys.Add("1");
  Keys.Add("2");
  Picks.Add("One");
  Picks.Add("Two");
  C->SetKeyList(&Keys);
  C->SetPickList(&Picks);
  TSTColumnFilterVx* F = C->STFilter();
  F->SetExpressionStr("in ('Two','Three')");
  const TSTFilterExpressionVx E = F->Expression();
  ASSERT_EQ(E.Operator1, foIn);
  EXPECT_EQ(VarToStr(VarArrayGet(E.Operand1, {0})), "2");
  EXPECT_EQ(VarToStr(VarArrayGet(E.Operand1, {1})), "Three");  // in neither list: kept
  FillItems({"One", "Two"});
  EXPECT_EQ(TicksFromFilter(F), TicksOf({1}));

  // The recoding changes its argument in place, so it works on a copy. Passing false goes the
  // other way, from keys to shown texts, and turns the first operand value from 2 back into Two.
  TSTFilterExpressionVx Back = E;
  F->CheckRecodeKeyList(Back, false);
  EXPECT_EQ(VarToStr(VarArrayGet(Back.Operand1, {0})), "Two");
}

// --- the expression as text -------------------------------------------------

TEST_F(ColumnFilterTest, TheExpressionIsWrittenBackAsText) {
  struct Case {
    TSTFilterExpressionVx Expression;
    const char* Text;
  };
  // An operator is followed by a space before its operand, but the Null tests are written closed
  // up. Whether values are quoted depends on the type in the expression: strings are, numbers are
  // not, and 2.0 is written as 2.
  const Case Cases[] = {
      {MakeExpression(botString, foEqual, String("abc")), "= 'abc'"},
      // Quotes inside a value are doubled, so the text parses back.
      {MakeExpression(botString, foEqual, String("O'Brien")), "= 'O''Brien'"},
      {MakeExpression(botString, foLike, String("x%")), "~ 'x%'"},
      {MakeExpression(botNumber, foNull, Null()), "=Null"},
      {MakeExpression(botNumber, foNotNull, Null()), "<>Null"},
      {MakeExpression(botNumber, foIn, VarArrayOf({Variant(1.5), Variant(2.0)})), "In (1.5,2)"},
      {MakeExpression(botString, foNotIn, VarArrayOf({Variant(String("a'b")), Variant(String("c"))})),
       "!In ('a''b','c')"},
      {MakeExpression(botNumber, foGreaterOrEqual, 10.0, foAND, foLessOrEqual, 20.0), ">= 10 AND <= 20"},
      {MakeExpression(botNumber, foNull, Null(), foOR, foEqual, 5.0), "=Null OR = 5"},
      // Nothing without a type or a first operator.
      {MakeExpression(botNon, foEqual, 1.0), ""},
      {MakeExpression(botString, foNon, Null()), ""},
  };
  // One filter on a string field serves the number expressions too, since the writing goes by the
  // expression's own type and not by the type of the field.
  TSTColumnFilterVx* F = Filter("NAME");
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    // Setting an expression also renews the kept text, so both getters must agree. An expression
    // that came from typed text keeps the user's spelling instead, for example ='A' without the
    // space.
    F->SetExpression(K.Expression);
    EXPECT_EQ(F->GetExpressionAsString(), K.Text);
    EXPECT_EQ(F->ExpressionStr(), K.Text);
  }
}

TEST_F(ColumnFilterTest, ATypedValueWithAQuoteIsWrittenBackWithTheQuoteDoubled) {
  TSTColumnFilterVx* F = Filter("NAME");
  F->SetExpressionStr("= 'O''Brien'");
  EXPECT_EQ(F->ExpressionStr(), "= 'O''Brien'");
  EXPECT_EQ(F->GetExpressionAsString(), "= 'O''Brien'");
  // And the written text means the same again.
  const String Written = F->GetExpressionAsString();
  // Reading the written text again proves more than comparing strings: with a single quote inside,
  // the value would end after the O and the rest would not parse as part of it.
  F->SetExpressionStr(Written);
  EXPECT_EQ(VarToStr(F->Expression().Operand1), "O'Brien");
}

// With a list source the expression is written as the list of its values.
TEST_F(ColumnFilterTest, AListSourceFilterIsWrittenAsQuotedValues) {
  TSTColumnFilterVx* F = Filter("NAME");
  // Without a key field the operands stay the texts that were typed, so this test looks at the
  // written form alone.
  F->SetListSource(ListSrc);  // no key field: the values are not translated
  F->SetExpressionStr("in ('O''Brien','Two')");
  EXPECT_EQ(F->GetExpressionAsString(), "'O''Brien','Two'");
  // A lone equality is written as the bare text, with neither operator nor quotes, while the
  // values of the IN list above are quoted one by one.
  F->SetExpression(MakeExpression(botString, foEqual, String("Two")));
  EXPECT_EQ(F->ExpressionStr(), "Two");
}

TEST_F(ColumnFilterTest, SettingTheExpressionRepaintsTheTitles) {
  // Drops what the set-up recorded, so that a rectangle found below must come from setting the
  // expression.
  Grid->Reset();
  Filter("NAME")->SetExpression(MakeExpression(botString, foEqual, String("A")));
  bool TitlesRepainted = false;
  // Looks for a rectangle that begins at the top left cell and reaches the last column, which is
  // the whole title row. One match is enough, and other repaints are allowed.
  for (const TGridRect& R : Grid->InvalidatedRects)
    if (R.Top == 0 && R.Left == 0 && R.Right == Grid->ColCount() - 1) TitlesRepainted = true;
  EXPECT_TRUE(TitlesRepainted);
}

// The good filter is set once, before the loop. Each bad text is therefore tried on what the
// earlier failures left behind, and the operator, operand, relation and type must all still be
// those of ='A'.
TEST_F(ColumnFilterTest, ABadTextRaisesAndKeepsThePreviousFilter) {
  TSTColumnFilterVx* F = Filter("NAME");
  F->SetExpressionStr("='A'");
  // In order: a quote that is never closed, an IN list without parentheses, two comparisons with
  // no AND or OR between them, and a parenthesis left open.
  const char* BadTexts[] = {"'unclosed", "in 1, 2", "= 5 = 6", "(a"};
  for (const char* Bad : BadTexts) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(F->SetExpressionStr(Bad), Exception);
    EXPECT_EQ(F->ExpressionStr(), "='A'");
    const TSTFilterExpressionVx E = F->Expression();
    EXPECT_EQ(E.Operator1, foEqual);
    EXPECT_EQ(VarToStr(E.Operand1), "A");
    EXPECT_EQ(E.Relation, foNon);
    EXPECT_EQ(E.ExpressionType, botString);
  }
  // The parser's own error, naming the whole text.
  try {
    F->SetExpressionStr("'unclosed");
    // Reached only if nothing was thrown. Without it the test would pass in silence, because the
    // check of the message stands in the handler.
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Quote is absent: 'unclosed");
  }
}

TEST_F(ColumnFilterTest, OperandsAreQuotedWhereTheParserWouldMisreadThem) {
  struct Case {
    TSTFilterOperatorVx Operator;
    Variant Value;
    const char* Text;
  };
  // Quotes appear where the bare text would read as something else: the words AND and OR in either
  // case, alone or at the end, spaces at the edges, and a leading quote. A comma matters only for
  // IN, where it separates values. ANDY merely starts like AND, and the quote in it's is not at
  // the front, so both stay bare. For 'q the inner quote is doubled and a pair is put around it,
  // which makes '''q'.
  const Case Cases[] = {
      {foEqual, String("AND"), "'AND'"},
      {foEqual, String("or"), "'or'"},
      {foEqual, String(" lead"), "' lead'"},
      {foEqual, String("trail "), "'trail '"},
      {foEqual, String("'q"), "'''q'"},
      {foEqual, String("cats OR"), "'cats OR'"},
      {foEqual, String("dogs and"), "'dogs and'"},
      {foEqual, String("a,b"), "a,b"},
      {foIn, String("a,b"), "'a,b'"},
      {foEqual, String("it's"), "it's"},
      {foEqual, String("ANDY"), "ANDY"},
      {foEqual, 5.0, "5"},
      {foIn, VarArrayOf({Variant(String("x")), Variant(String("y,z"))}), "x,'y,z'"},
  };
  TSTColumnFilterVx* F = Filter("NAME");
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    // Operator and value are both passed in, and no expression is set on the filter, so the order
    // of the cases does not matter.
    EXPECT_EQ(F->GetOperandAsString(K.Operator, K.Value), K.Text);
  }
}

TEST_F(ColumnFilterTest, ClearForgetsTheTextAndTheKeys) {
  TSTColumnFilterVx* F = Filter("NAME");
  F->SetExpressionStr("='A'");
  F->Clear();
  EXPECT_EQ(F->ExpressionStr(), "");
  EXPECT_EQ(F->Expression().Operator1, foNon);
  EXPECT_TRUE(VarIsNull(F->KeyValues()));
}

// The source carries an expression of its own, so the empty target shows that it was left out and
// not that there was nothing to copy. The list source is taken over as the same object.
TEST_F(ColumnFilterTest, AssignCopiesTheSettingsButNotTheExpression) {
  TSTColumnFilterVx* Source = LookupFilter();
  Source->SetDataField("OTHER");
  Source->SetVisible(false);
  Source->SetExpressionStr("=One");
  TSTColumnFilterVx* Target = Filter("AMOUNT");
  Target->Assign(Source);
  EXPECT_EQ(Target->DataField(), "OTHER");
  EXPECT_FALSE(Target->Visible());
  EXPECT_EQ(Target->KeyField(), "CODE");
  EXPECT_EQ(Target->ListField(), "TITLE");
  EXPECT_EQ(Target->ListSource(), ListSrc);
  EXPECT_EQ(Target->ExpressionStr(), "");
  EXPECT_EQ(Target->Expression().Operator1, foNon);
}

// --- lookup ---------------------------------------------------------------------

TEST_F(ColumnFilterTest, TypedDisplayValuesFilterOnTheirKeys) {
  TSTColumnFilterVx* F = LookupFilter();
  EXPECT_TRUE(F->ListIsLookup());
  EXPECT_EQ(F->CurrentKeyField(), "CODE");
  EXPECT_EQ(F->CurrentListField(), "TITLE");
  EXPECT_EQ(F->CurrentListDataSet(), ListDS);
  // No data field was set on the filter, so the name comes from the column it belongs to.
  EXPECT_EQ(F->CurrentDataField(), "NAME");

  // The text stays as it was typed and only the operand is translated: Two is found in TITLE and
  // its CODE, 2, is kept.
  F->SetExpressionStr("=Two");
  EXPECT_EQ(F->ExpressionStr(), "=Two");
  EXPECT_EQ(F->Expression().Operator1, foEqual);
  EXPECT_EQ(F->Expression().Operand1.AsInteger(), 2);

  // No entry for the text: the equality becomes a Null test.
  F->SetExpressionStr("=Nobody");
  EXPECT_EQ(F->Expression().Operator1, foNull);

  // Quotes are resolved before the lookup, so 'O''Brien' is looked up as O'Brien and gives key 3.
  F->SetExpressionStr("in ('One','O''Brien')");
  const TSTFilterExpressionVx E = F->Expression();
  ASSERT_EQ(E.Operator1, foIn);
  EXPECT_EQ(VarArrayGet(E.Operand1, {0}).AsInteger(), 1);
  EXPECT_EQ(VarArrayGet(E.Operand1, {1}).AsInteger(), 3);
}

TEST_F(ColumnFilterTest, KeysShowAsDisplayValuesInTheListAndTheEditor) {
  TSTColumnFilterVx* F = LookupFilter();
  F->SetExpressionStr("in ('One','O''Brien')");
  FillItems({"O'Brien", "One", "Two"});
  EXPECT_EQ(TicksFromFilter(F), TicksOf({0, 1}));
  EXPECT_EQ(F->GetOperandAsString(foEqual, Variant(2)), "Two");
  EXPECT_EQ(F->GetOperandAsString(foIn, VarArrayOf({Variant(1), Variant(3)})), "One,O'Brien");

  // A closed list gives no display values, and raises nothing.
  ListDS->Close();
  // With no list to read, the key itself is shown as text. The kept keys 1 and 3 then equal none
  // of the three titles, and no line is ticked.
  EXPECT_EQ(F->GetOperandAsString(foEqual, Variant(2)), "2");
  EXPECT_EQ(TicksFromFilter(F), TicksOf({}));
}

// The ID column shows the list's TITLE for its CODE through the column's
// own lookup: the filter takes titles and works on IDs.
TEST_F(ColumnFilterTest, TheColumnsLookupTranslatesTypedTitles) {
  // The filter gets no key, list or source settings of its own here. The names it reports must
  // come from the column's lookup, where ID is the data side and CODE the list side.
  TColumnVx* C = Col("ID");
  TDBLookupDataVx* L = C->LookupParams();
  L->SetKeyFieldNames("ID");
  L->SetLookupDataSet(ListDS);
  L->SetLookupKeyFieldNames("CODE");
  L->SetLookupDisplayFieldName("TITLE");
  // Stops the test if the lookup is not in force, as the expectations below would then fail for an
  // unrelated reason.
  ASSERT_TRUE(L->LookupActive());
  TSTColumnFilterVx* F = C->STFilter();
  EXPECT_EQ(F->CurrentKeyField(), "CODE");
  EXPECT_EQ(F->CurrentDataField(), "ID");
  EXPECT_EQ(F->CurrentListField(), "TITLE");
  EXPECT_EQ(F->CurrentListDataSet(), ListDS);

  // A bare title is an equality (the center's choice for lookups), on a
  // string operand although the field is a number.
  F->SetExpressionStr("O'Brien");
  TSTFilterExpressionVx E = F->Expression();
  EXPECT_EQ(E.ExpressionType, botString);
  EXPECT_EQ(E.Operator1, foEqual);
  EXPECT_EQ(E.Operand1.AsInteger(), 3);
  // Titles are only what the user types. The condition itself works on ID, the field of the grid's
  // data that holds the keys.
  EXPECT_EQ(F->GetFilterFieldName(), "ID");

  // The special row stands for its own value.
  TSpecRowVx* Spec = C->DropDownSpecRow();
  Spec->SetCellsText("(none)");
  Spec->SetValue(-1);
  Spec->SetVisible(true);
  // An open parenthesis has a meaning to the parser, as the bad text (a shows, so the quotes are
  // needed to make (none) an ordinary value. It matches no TITLE; its key -1 comes from the
  // special row.
  F->SetExpressionStr("='(none)'");
  EXPECT_EQ(F->Expression().Operand1.AsInteger(), -1);
  FillItems({"(none)", "One", "Two"});
  EXPECT_EQ(TicksFromFilter(F), TicksOf({0}));
}

TEST_F(ColumnFilterTest, TicksApplyTheFilterOnlyWhenItAppliesAtOnce) {
  Integer Applied = 0;
  // Counts how often the filter is applied. The first update must leave the count at 0 although it
  // changes the filter.
  Grid->Center()->SetOnApplyFilter([&Applied](TObject*) { ++Applied; });
  FillItems({"A", "B"});
  TSTColumnFilterVx* F = Filter("NAME");
  F->UpdateFilterFromValuesCheckingState(&Items, TicksOf({0}));
  EXPECT_EQ(Applied, 0);
  Grid->STFilter()->SetInstantApply(true);
  F->UpdateFilterFromValuesCheckingState(&Items, TicksOf({1}));
  EXPECT_EQ(Applied, 1);
  // The handler refers to the local counter, while the grid lives on until the fixture is torn
  // down, so it is removed before the counter goes out of scope.
  Grid->Center()->SetOnApplyFilter(nullptr);
}

// Room is made only when three things hold together: the filter row is visible, it is placed in
// the title, and the column's own filter is visible. The steps switch on the first two in turn,
// then take the third away.
TEST_F(ColumnFilterTest, TitlesMakeRoomForTheFilterButtonOnlyForAnInTitleFilterRow) {
  TColumnTitleVx* T = Col("NAME")->Title();
  EXPECT_EQ(T->GetFilterButtonAreaWidth(), 0);
  Grid->STFilter()->SetVisible(true);
  EXPECT_EQ(T->GetFilterButtonAreaWidth(), 0);
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  EXPECT_GT(T->GetFilterButtonAreaWidth(), 0);
  Filter("NAME")->SetVisible(false);
  EXPECT_EQ(T->GetFilterButtonAreaWidth(), 0);
}

// A key of two fields is one array of values; only an array of such arrays
// is a list.
TEST_F(ColumnFilterTest, AKeyOfSeveralFieldsIsOneValue) {
  TSTColumnFilterVx* F = LookupFilter();
  F->SetKeyField("CODE;TITLE");
  // Each key lists its values in the order of the key field names, CODE and then TITLE.
  const Variant Key2 = VarArrayOf({Variant(2), Variant(String("Two"))});
  const Variant Key3 = VarArrayOf({Variant(3), Variant(String("O'Brien"))});
  // Taken as a list, this key would be read as the two separate values 2 and Two. As one key it
  // finds one record and gives one title.
  EXPECT_EQ(F->GetOperandAsString(foEqual, Key2), "Two");
  EXPECT_EQ(F->GetOperandAsString(foIn, VarArrayOf({Key2, Key3})), "Two,O'Brien");
  EXPECT_EQ(F->GetOperandAsString(foEqual, Null()), "");
}

// Each text is looked up and its key stored at the same position, so One and O'Brien give the keys
// 1 and 3. The written form shows the texts, quoted and without an operator, while the first
// operand holds the keys.
TEST_F(ColumnFilterTest, ListValuesBecomeAnInFilterOverTheirKeys) {
  TSTColumnFilterVx* F = LookupFilter();
  TStringList Values;
  Values.Add("One");
  Values.Add("O'Brien");
  F->SetKeysFromListValues(&Values);
  EXPECT_EQ(F->Expression().Operator1, foIn);
  EXPECT_EQ(F->ExpressionStr(), "'One','O''Brien'");
  ASSERT_TRUE(VarIsArray(F->KeyValues()));
  EXPECT_EQ(VarToStr(VarArrayGet(F->KeyValues(), {0})), "1");
  EXPECT_EQ(VarToStr(VarArrayGet(F->KeyValues(), {1})), "3");
  EXPECT_EQ(VarToStr(VarArrayGet(F->GetOperand1(), {1})), "3");

  // An empty list must remove the filter altogether: the keys become Null, not an array of no
  // elements, and the operator is reset.
  Values.Clear();
  F->SetKeysFromListValues(&Values);
  EXPECT_TRUE(VarIsNull(F->KeyValues()));
  EXPECT_EQ(F->Expression().Operator1, foNon);
}

TEST_F(ColumnFilterTest, ReopeningTheListDataSetKeepsOneEntryPerRecord) {
  TSTColumnFilterVx* F = LookupFilter();
  ASSERT_EQ(F->List()->Count(), 3);
  // Two rounds make leftovers easy to see. If reopening added to the old entries, three records
  // would have grown to nine entries by the end.
  for (Integer Round = 0; Round < 2; ++Round) {
    ListDS->Close();
    ListDS->Open();
  }
  ASSERT_EQ(F->List()->Count(), 3);
  ASSERT_EQ(F->Keys()->Count(), 3);
  EXPECT_EQ(F->List()->Strings(2), "O'Brien");
  EXPECT_EQ(F->Keys()->Strings(2), "3");
  // The cursor must stand on the first record again, so that filling the lists does not move the
  // data set for whoever else uses it.
  EXPECT_EQ(ListDS->RecNo(), 1);
}

TEST_F(ColumnFilterTest, TheColumnsValueListComesFromTheListSource) {
  LookupFilter();
  TInterfacePtr<IMemTableDataFieldValueListVx> L = Col("NAME")->GetCurrentFieldValueList();
  ASSERT_TRUE(L);
  // The strings are reached through the list object, so L has to stay in scope while V is used.
  TStrings* V = L->GetValues();
  ASSERT_EQ(V->Count(), 3);
  EXPECT_GE(V->IndexOf("O'Brien"), 0);
  // A value of the column's own field in the grid's data must be absent: the list source replaces
  // those values and is not merged with them.
  EXPECT_EQ(V->IndexOf("Name 1"), -1);
}

TEST_F(ColumnFilterTest, TheGridsOwnSourceAsListSourceWarnsAtDesignTime) {
  auto* G = new TDesignableGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  TColumnVx* C = G->Columns()->Add();
  C->SetFieldName("NAME");
  THeadlessDialogResponder* R = HeadlessDialogResponder();
  // Forgets earlier questions, so the counts below cover this test alone.
  R->Reset();

  C->STFilter()->SetListSource(Source);  // at run time: no message
  EXPECT_TRUE(R->Questions().empty());

  G->SetDesigning(true);
  // Besides showing that a different source is accepted quietly, this makes the next assignment a
  // real change; Source was already set before design mode.
  C->STFilter()->SetListSource(ListSrc);  // another source: no message
  EXPECT_TRUE(R->Questions().empty());
  C->STFilter()->SetListSource(Source);
  ASSERT_EQ(R->Questions().size(), 1u);
  EXPECT_EQ(R->Questions()[0].Text,
            "The assignment of the same object to \"Column.StFilter.DataSource\" and \"Grid.DataSource\" \r"
            "properties can lead to malfunction of the component.\r"
            "Please make sure that it works correctly.");
  EXPECT_EQ(C->STFilter()->ListSource(), Source);  // the assignment stands
  // Design mode is switched off again, and the recorded question dropped, before the grid is torn
  // down, so neither reaches later code.
  G->SetDesigning(false);
  R->Reset();
}

TEST(ColumnFilterStreamTest, TheFilterSettingsAreWrittenWithTheColumns) {
  TDBGridColumnsVx Columns(nullptr, TDBGridColumnVx::StaticClass());
  TSTColumnFilterVx* F = Columns.Add()->STFilter();
  F->SetDataField("CUSTOMER_ID");
  F->SetKeyField("ID");
  F->SetListField("NAME");
  F->SetVisible(false);
  Columns.Add();  // defaults only: nothing of its filter is written
  TMemoryStream Binary;
  Columns.SaveToStream(Binary);
  // Writing leaves the position at the end of the stream, so it is set back before the conversion
  // reads from it.
  Binary.SetPosition(0);
  TStringStream Text("");
  ObjectBinaryToText(&Binary, &Text);
  const String Form = Text.DataString();
  for (const char* Line : {"STFilter.DataField = 'CUSTOMER_ID'", "STFilter.KeyField = 'ID'",
                           "STFilter.ListField = 'NAME'", "STFilter.Visible = False"}) {
    ASSERT_NE(Form.find(Line), String::npos) << Line << "\n" << Form;
    // The first and the last match being the same means that the line occurs once. The second
    // column, left at its defaults, has written no copy of it.
    EXPECT_EQ(Form.find(Line), Form.rfind(Line)) << Form;
  }
  EXPECT_EQ(Form.find("STFilter.ListSource"), String::npos) << Form;
}

// Over an in-memory table the column's values come from the table, unless
// the filter names a list source of its own.
class ColumnFilterMemTableTest : public MemTableGridFixture {};

TEST_F(ColumnFilterMemTableTest, AListSourceTakesPrecedenceOverTheTablesValues) {
  auto* C = static_cast<TColumnVx*>(Grid->GetFieldAxisBars("CITY"));
  TInterfacePtr<IMemTableDataFieldValueListVx> FromTable = C->GetCurrentFieldValueList();
  ASSERT_TRUE(FromTable);
  EXPECT_EQ(FromTable->GetValues()->Count(), 3);  // Oslo, Paris, Rome

  auto* Other = new TRefDataSet(Form);
  Other->FieldDefs()->Add("CITY", ftString, 20);
  for (const char* City : {"Bern", "Lima"}) Other->AddRecordValues({Variant(String(City))});
  Other->Open();
  auto* OtherSrc = new TDataSource(Form);
  OtherSrc->SetDataSet(Other);
  // Gives up the list obtained from the table, so that the next call has to choose its source
  // again under the new setting.
  C->ReleaseFieldValueList();
  C->STFilter()->SetListSource(OtherSrc);
  TInterfacePtr<IMemTableDataFieldValueListVx> FromList = C->GetCurrentFieldValueList();
  ASSERT_TRUE(FromList);
  // The two cities differ in number and name from those of the table, so a list taken from the
  // wrong place cannot pass.
  ASSERT_EQ(FromList->GetValues()->Count(), 2);
  EXPECT_EQ(FromList->GetValues()->Strings(0), "Bern");
}

// --- the grid's filter-row settings ----------------------------------------

class GridFilterTest : public DBGridFixture {};

// Until it is set, the value mirrors Local and is not stored. Setting it to false counts as a
// choice of its own: it is stored and survives Local being switched off and on again.
TEST_F(GridFilterTest, InstantApplyFollowsLocalUntilSet) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  EXPECT_FALSE(F->InstantApply());
  F->SetLocal(true);
  EXPECT_TRUE(F->InstantApply());
  EXPECT_FALSE(F->IsInstantApplyStored());
  // Asks through the type information as well, since the stored rule has to hold for a caller that
  // knows the property only by its name.
  EXPECT_FALSE(IsStoredProp(F, GetPropInfo(F, "InstantApply")));
  F->SetInstantApply(false);
  EXPECT_FALSE(F->InstantApply());
  F->SetLocal(false);
  F->SetLocal(true);
  EXPECT_FALSE(F->InstantApply());
  EXPECT_TRUE(IsStoredProp(F, GetPropInfo(F, "InstantApply")));
}

TEST_F(GridFilterTest, AssignCopiesOnlyVisibleAndLocal) {
  TDBGridTestGrid* Other = MakeGrid();
  TSTDBGridVxFilter* Src = Other->STFilter();
  Src->SetVisible(true);
  Src->SetLocal(true);
  Src->SetLocation(stflInTitleFilterVx);
  Src->SetRowLines(3);
  Src->SetColor(clRed);
  // Set explicitly on the source, so that copying it would show. The target must still have no
  // value of its own and report true, which follows from the copied Local.
  Src->SetInstantApply(false);
  TSTDBGridVxFilter* F = Grid->STFilter();
  F->Assign(Src);
  EXPECT_TRUE(F->Visible());
  EXPECT_TRUE(F->Local());
  EXPECT_EQ(F->Location(), stflUnderTitleFilterVx);
  EXPECT_EQ(F->RowLines(), 0);
  EXPECT_EQ(F->Color(), clDefault);
  EXPECT_FALSE(F->IsInstantApplyStored());
  EXPECT_TRUE(F->InstantApply());
}

TEST_F(GridFilterTest, AnExpressionOnlyInTheSecondConditionMakesTheFilterNotEmpty) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  EXPECT_TRUE(F->IsEmpty());
  TSTColumnFilterVx* CF = Grid->Columns()->Columns(2)->STFilter();
  // The first operator and the relation are both empty and only the second operator is set. A test
  // of the first condition alone would call this filter empty.
  CF->SetExpression(MakeExpression(botNumber, foNon, Null(), foNon, foEqual, 5.0));
  EXPECT_FALSE(F->IsEmpty());
  CF->SetExpression(MakeExpression(botNumber, foNon, Null()));
  EXPECT_TRUE(F->IsEmpty());
}

TEST_F(GridFilterTest, TheFontFollowsTheGridsFontInBlueUntilSet) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  Grid->Font()->SetSize(13);
  EXPECT_EQ(F->Font()->Size(), 13);
  // Only the size is taken from the grid's font; the colour is the filter's own default.
  EXPECT_EQ(F->Font()->Color(), clBlue);
  EXPECT_TRUE(F->ParentFont());
  EXPECT_FALSE(F->IsFontStored());

  TFont Own;
  Own.SetSize(7);
  F->SetFont(&Own);
  EXPECT_FALSE(F->ParentFont());
  EXPECT_TRUE(F->IsFontStored());
  Grid->Font()->SetSize(15);
  EXPECT_EQ(F->Font()->Size(), 7);

  // Going back to the parent font takes the grid's size as it is now, 15, and not the 13 in force
  // before the own font was set.
  F->SetParentFont(true);
  EXPECT_EQ(F->Font()->Size(), 15);
  EXPECT_EQ(F->Font()->Color(), clBlue);
}

TEST_F(GridFilterTest, ColoursAndButtonBackgroundFollowTheirDefaultsUntilSet) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  EXPECT_EQ(F->GetHorzLineColor(), Grid->GridLineParams()->GetDarkColor());
  EXPECT_EQ(F->GetVertLineColor(), Grid->GridLineParams()->GetDarkColor());
  // GetColor resolves the default to a real colour, whereas Color would return clDefault itself.
  EXPECT_NE(F->GetColor(), clDefault);
  F->SetColor(clYellow);
  EXPECT_EQ(F->GetColor(), clYellow);

  Grid->AxisBarDefValues()->SetEditButtonDrawBackTime(edbtWhenHotVx);
  EXPECT_EQ(F->FilterButtonDrawBackTime(), edbtWhenHotVx);
  EXPECT_FALSE(F->FilterButtonDrawBackTimeStored());
  F->SetFilterButtonDrawBackTime(edbtNeverVx);
  EXPECT_TRUE(F->FilterButtonDrawBackTimeStored());
  Grid->AxisBarDefValues()->SetEditButtonDrawBackTime(edbtAlwaysVx);
  EXPECT_EQ(F->FilterButtonDrawBackTime(), edbtNeverVx);
  // Clearing the flag is enough to drop the own value. The result is the grid's present default,
  // which has changed since the first check.
  F->SetFilterButtonDrawBackTimeStored(false);
  EXPECT_EQ(F->FilterButtonDrawBackTime(), edbtAlwaysVx);
}

TEST_F(GridFilterTest, LayoutSettingsRelayTheGrid) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  // The changes run in this order on one filter and add up, and each must differ from the value
  // before it, because setting an equal value lays nothing out.
  const std::function<void()> Changes[] = {
      [F] { F->SetVisible(true); }, [F] { F->SetLocation(stflInTitleFilterVx); }, [F] { F->SetRowLines(2); },
      [F] { F->SetRowHeight(4); }};
  for (const auto& Change : Changes) {
    Grid->Reset();
    Change();
    EXPECT_GT(Grid->LayoutChangedCount, 0);
  }
  Grid->Reset();
  F->SetRowLines(2);  // unchanged
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  // Two lines of text plus four pixels.
  EXPECT_GT(F->RowFullRowHeight(), 4);
  F->SetRowLines(0);
  // With neither lines nor pixels of its own, the filter row is as high as an ordinary data row.
  F->SetRowHeight(0);
  EXPECT_EQ(F->RowFullRowHeight(), Grid->DefaultRowHeight());
}

TEST_F(GridFilterTest, TheEditorButtonKeepsItsWidthsHeightUnlessTheRowIsTooLow) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  const Integer W = Grid->InplaceEditorButtonWidth();
  ASSERT_GT(W, 0);
  F->SetRowLines(0);
  F->SetRowHeight(W * 3);  // tall row: the standard button height
  // The button height is worked out by this call and then read back, so it is repeated after the
  // row height changes.
  F->UpdateInplaceEditorButtonHeight();
  EXPECT_EQ(F->InplaceEditorButtonHeight(), DefaultEditButtonHeight(W, Grid->Flat()));
  F->SetRowHeight(W);  // low row: the row's height
  F->UpdateInplaceEditorButtonHeight();
  EXPECT_EQ(F->InplaceEditorButtonHeight(), F->RowFullRowHeight());
}

TEST_F(GridFilterTest, ClearFilterClearsEveryColumn) {
  // Fills every column, so a clearing that missed even one would leave the grid's filter not
  // empty.
  for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
    Grid->Columns()->Columns(I)->STFilter()->SetExpression(MakeExpression(botNumber, foEqual, 1.0));
  EXPECT_FALSE(Grid->STFilter()->IsEmpty());
  Grid->ClearFilter();
  EXPECT_TRUE(Grid->STFilter()->IsEmpty());
}

}  // namespace
}  // namespace vx::test
