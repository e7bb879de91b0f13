// The data-set features: the registry (nearest registered ancestor wins),
// the hooks it installs for the axis grid and the data-aware edits, and the
// base strategy's simple text filter, condition texts and value lists.

#include <gtest/gtest.h>

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"

namespace vx {

// Data-set classes of a small hierarchy: a query and a query derived from it.
class TFeaturesTestQuery : public TRefDataSet {
  // The ancestor walk in the registry tests depends on the parent named here: a lookup for the sub
  // query can reach an entry of the query only through this chain.
  VX_CLASS(TFeaturesTestQuery, TRefDataSet)
 public:
  explicit TFeaturesTestQuery(TComponent* AOwner) : TRefDataSet(AOwner) {}
};
class TFeaturesTestSubQuery : public TFeaturesTestQuery {
  VX_CLASS(TFeaturesTestSubQuery, TFeaturesTestQuery)
 public:
  explicit TFeaturesTestSubQuery(TComponent* AOwner) : TFeaturesTestQuery(AOwner) {}
};

// Features doubles that tell themselves apart.
class TBaseFeaturesDouble : public TDatasetFeaturesVx {
  // Overrides nothing, so IsA tells it apart by class alone and its wildcard stays the base's "*".
  VX_CLASS(TBaseFeaturesDouble, TDatasetFeaturesVx)
 public:
  TBaseFeaturesDouble() = default;
};
class TQueryFeaturesDouble : public TDatasetFeaturesVx {
  VX_CLASS(TQueryFeaturesDouble, TDatasetFeaturesVx)
 public:
  TQueryFeaturesDouble() = default;
  // Differs from the base's "*", so a test can read from the wildcard which strategy answered a
  // call.
  String GetLikeWildcardForSeveralCharacters() override { return "%"; }
  // One item carrying the field's name proves two things at once: that the call reached this
  // strategy and that it got the right field.
  void FillFieldUniqueValues(TField* Field, TStrings* Items) override { Items->Add("values of " + Field->FieldName()); }
};
// "= Null" null tests, no IN and no LIKE.
class TPlainFeaturesDouble : public TDatasetFeaturesVx {
  VX_CLASS(TPlainFeaturesDouble, TDatasetFeaturesVx)
 public:
  TPlainFeaturesDouble() = default;
  // The arguments are ignored, so a null test gets the same "= Null" form for a local and for a
  // server filter.
  TNullComparisonSyntaxVx NullComparisonSyntax(IDBGridFeaturesHostVx*, TDataSet*, bool) override {
    return ncsAsEqualToNullVx;
  }
  // Without IN, a list has to be written out as equal tests joined by OR; the condition tests
  // below compare that text.
  bool IsInOperatorSupported(IDBGridFeaturesHostVx*, TDataSet*, bool) override { return false; }
  // Without LIKE, a pattern condition falls back to a plain comparison: foNotLike "x" becomes <>
  // 'x'.
  bool IsLikeOperatorSupported(IDBGridFeaturesHostVx*, TDataSet*, bool) override { return false; }
};

VX_IMPLEMENT_CLASS(TFeaturesTestQuery)
VX_IMPLEMENT_CLASS(TFeaturesTestSubQuery)
VX_IMPLEMENT_CLASS(TBaseFeaturesDouble)
VX_IMPLEMENT_CLASS(TQueryFeaturesDouble)
VX_IMPLEMENT_CLASS(TPlainFeaturesDouble)

namespace {

// Registrations are process-wide: every test takes its own back.
class FeaturesRegistry : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. It may name classes the test never registered, which does
  // nothing. The TDataSet entry matters most: left behind, it would answer for any data set
  // without a nearer entry and break the tests that expect nullptr.
  void TearDown() override {
    UnregisterDatasetFeaturesVx(TDataSet::StaticClass());
    UnregisterDatasetFeaturesVx(TFeaturesTestQuery::StaticClass());
    UnregisterDatasetFeaturesVx(TFeaturesTestSubQuery::StaticClass());
  }
  // Compares the exact class, so a descendant of C does not pass. A null F gives false, which
  // makes a missing registration fail the check instead of crashing the test.
  static bool IsA(TDatasetFeaturesVx* F, TClass C) { return F && F->ClassType() == C; }
};

TEST_F(FeaturesRegistry, NearestRegisteredAncestorWins) {
  // nullptr means that neither the class nor an ancestor is registered. This also fails if an
  // earlier test left an entry behind.
  EXPECT_EQ(GetDatasetFeaturesForDataSetClass(TFeaturesTestQuery::StaticClass()), nullptr);
  // The nearer class goes in first and TDataSet second, so a lookup that simply took the latest
  // matching entry would give the wrong answer for the query classes.
  RegisterDatasetFeaturesVx(TQueryFeaturesDouble::StaticClass(), TFeaturesTestQuery::StaticClass());
  RegisterDatasetFeaturesVx(TBaseFeaturesDouble::StaticClass(), TDataSet::StaticClass());

  // The first and last rows have an entry of their own. The sub query has none and stops one step
  // up at TFeaturesTestQuery, though TDataSet further up would match as well. TRefDataSet is above
  // the query class, so it passes on to TDataSet.
  const std::pair<TClass, TClass> Cases[] = {
      {TFeaturesTestQuery::StaticClass(), TQueryFeaturesDouble::StaticClass()},
      {TFeaturesTestSubQuery::StaticClass(), TQueryFeaturesDouble::StaticClass()},
      {TRefDataSet::StaticClass(), TBaseFeaturesDouble::StaticClass()},
      {TDataSet::StaticClass(), TBaseFeaturesDouble::StaticClass()},
  };
  for (const auto& [DataSetClass, Expected] : Cases)
    EXPECT_TRUE(IsA(GetDatasetFeaturesForDataSetClass(DataSetClass), Expected)) << DataSetClass->ClassName();

  TFeaturesTestSubQuery Sub(nullptr);
  EXPECT_TRUE(IsA(GetDatasetFeaturesForDataSet(&Sub), TQueryFeaturesDouble::StaticClass()));
  EXPECT_EQ(GetDatasetFeaturesForDataSet(nullptr), nullptr);
  // The features report the class they were registered for, not the class of the data set asked
  // about: Sub is a TFeaturesTestSubQuery, yet the answer is its parent.
  EXPECT_EQ(GetDatasetFeaturesForDataSet(&Sub)->DataSetClass(), TFeaturesTestQuery::StaticClass());

  // Unregistering the query class leaves its data sets to the base class's features.
  UnregisterDatasetFeaturesVx(TFeaturesTestQuery::StaticClass());
  // Sub is the same object that resolved to the query double before, so an answer remembered per
  // object or per class would show up here as stale.
  EXPECT_TRUE(IsA(GetDatasetFeaturesForDataSet(&Sub), TBaseFeaturesDouble::StaticClass()));
}

TEST_F(FeaturesRegistry, ASecondRegistrationReplacesTheFirstAndKeepsItAlive) {
  RegisterDatasetFeaturesVx(TBaseFeaturesDouble::StaticClass(), TFeaturesTestQuery::StaticClass());
  // This raw pointer is kept across the next registration on purpose: replacing an entry must not
  // destroy the instance a caller already fetched.
  TDatasetFeaturesVx* First = GetDatasetFeaturesForDataSetClass(TFeaturesTestQuery::StaticClass());
  RegisterDatasetFeaturesVx(TQueryFeaturesDouble::StaticClass(), TFeaturesTestQuery::StaticClass());
  // Asking through the sub query shows that descendants see the replacement too, not just the
  // class that was registered.
  EXPECT_TRUE(IsA(GetDatasetFeaturesForDataSetClass(TFeaturesTestSubQuery::StaticClass()),
                  TQueryFeaturesDouble::StaticClass()));
  // A caller that still holds the first instance may use it.
  EXPECT_EQ(First->GetLikeWildcardForSeveralCharacters(), "*");
}

TEST_F(FeaturesRegistry, BadRegistrationsRaiseAndRegisterNothing) {
  // The features class comes first and the data-set class second. The three raising calls pass a
  // data-set class as features, no features class at all, and a string list as the data-set class.
  EXPECT_THROW(RegisterDatasetFeaturesVx(TRefDataSet::StaticClass(), TFeaturesTestQuery::StaticClass()), Exception);
  EXPECT_THROW(RegisterDatasetFeaturesVx(nullptr, TFeaturesTestQuery::StaticClass()), Exception);
  EXPECT_THROW(RegisterDatasetFeaturesVx(TBaseFeaturesDouble::StaticClass(), TStringList::StaticClass()), Exception);
  // A null data-set class is passed over without an exception, unlike a null features class.
  RegisterDatasetFeaturesVx(TBaseFeaturesDouble::StaticClass(), nullptr);
  // Shows that the refused calls left no entry under this class, and that the null data-set class
  // did not turn into a default for all data sets.
  EXPECT_EQ(GetDatasetFeaturesForDataSetClass(TFeaturesTestQuery::StaticClass()), nullptr);
  UnregisterDatasetFeaturesVx(TFeaturesTestSubQuery::StaticClass());  // never registered: nothing happens
}

TEST_F(FeaturesRegistry, AxisGridAndEditsReachTheFeaturesThroughTheirHooks) {
  RegisterDatasetFeaturesVx(TQueryFeaturesDouble::StaticClass(), TFeaturesTestQuery::StaticClass());
  TFeaturesTestQuery Query(nullptr);
  Query.FieldDefs()->Add("NAME", ftString, 10);
  // Creates the fields from the definitions added above, so the definitions must come first;
  // FieldByName below needs the result.
  Query.CreateDataSet();
  // A plain TRefDataSet has no registered ancestor here, because just the query class below it was
  // registered.
  TRefDataSet Other(nullptr);

  TAxisGridDatasetFeaturesVx* Features = AxisGridDatasetFeaturesVx(&Query);
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(Features, nullptr);
  EXPECT_EQ(Features->GetLikeWildcardForSeveralCharacters(), "%");
  EXPECT_EQ(AxisGridDatasetFeaturesVx(&Other), nullptr);

  // The hook has to be filled before it is called two lines down, so an empty one ends the test
  // here.
  ASSERT_TRUE(DBEditVxFillFieldUniqueValuesProc());
  TStringList Items;
  // The hook is handed a field and a list but no features, so the strategy has to be found from
  // the data set that owns the field.
  DBEditVxFillFieldUniqueValuesProc()(Query.FieldByName("NAME"), &Items);
  ASSERT_EQ(Items.Count(), 1);
  EXPECT_EQ(Items.Strings(0), "values of NAME");
}

TEST_F(FeaturesRegistry, BaseFeaturesListNoFieldValues) {
  RegisterDatasetFeaturesVx(TBaseFeaturesDouble::StaticClass(), TFeaturesTestQuery::StaticClass());
  TFeaturesTestQuery Query(nullptr);
  Query.FieldDefs()->Add("NAME", ftString, 10);
  Query.CreateDataSet();
  TStringList Items;
  // Caught by hand rather than with EXPECT_THROW because the message matters: it names the
  // run-time class of the data set, not the class of the features.
  try {
    GetDatasetFeaturesForDataSet(&Query)->FillFieldUniqueValues(Query.FieldByName("NAME"), &Items);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "A List of Field Values feature is not supported for \r\n DataSet class: TFeaturesTestQuery");
  }
  // The refusal must come before anything is added, so the caller's list is left as it was.
  EXPECT_EQ(Items.Count(), 0);
}

// A data set with two text fields, a number field and a calculated text field.
class SimpleTextFilter : public ::testing::Test {
 protected:
  // The order of these definitions sets the order of the OR terms expected below: NAME, then CITY.
  // Both string types count as text, while the float field is there to be passed over.
  void SetUp() override {
    DS.FieldDefs()->Add("NAME", ftString, 20);
    DS.FieldDefs()->Add("CITY", ftWideString, 20);
    DS.FieldDefs()->Add("AMOUNT", ftFloat);
    DS.CreateDataSet();
  }
  TRefDataSet DS{nullptr};
  // Used directly, without the registry, so these tests need no registration and no clean-up.
  TDatasetFeaturesVx Features;
};

TEST_F(SimpleTextFilter, ContainsDoublesQuotesAndWrapsInWildcards) {
  // An empty field list stands for the text fields of the data set. The quote is doubled and the
  // wildcards go inside the literal: O'Br becomes '*O''Br*'.
  Features.ApplySimpleTextFilter(&DS, "", lsftContainsVx, "O'Br");
  EXPECT_EQ(DS.Filter(), "[NAME] like '*O''Br*' OR [CITY] like '*O''Br*'");
  // The test never sets Filtered itself, so the call has switched it on.
  EXPECT_TRUE(DS.Filtered());
}

TEST_F(SimpleTextFilter, BeginsWithOnNamedFields) {
  // Names are separated by semicolons. A field that takes no text is dropped from the list without
  // an error, even when it is named.
  Features.ApplySimpleTextFilter(&DS, "CITY;AMOUNT", lsftBeginsWithVx, "Ber");
  EXPECT_EQ(DS.Filter(), "[CITY] like 'Ber*'") << "the number field takes no text filter";
  // "*" selects the same fields as an empty list, and the new text replaces the previous filter
  // instead of being added to it.
  Features.ApplySimpleTextFilter(&DS, "*", lsftBeginsWithVx, "x");
  EXPECT_EQ(DS.Filter(), "[NAME] like 'x*' OR [CITY] like 'x*'");
}

TEST_F(SimpleTextFilter, AnEmptyTextClearsTheFilterAndKeepsFiltered) {
  Features.ApplySimpleTextFilter(&DS, "", lsftContainsVx, "a");
  // An empty text yields no condition at all rather than like '**'. Filtered stays on with an
  // empty filter.
  Features.ApplySimpleTextFilter(&DS, "", lsftContainsVx, "");
  EXPECT_EQ(DS.Filter(), "");
  EXPECT_TRUE(DS.Filtered());
  Features.ApplySimpleTextFilter(nullptr, "", lsftContainsVx, "a");  // no data set: nothing
}

TEST_F(SimpleTextFilter, AnUnknownFieldNameRaisesAndKeepsTheFilter) {
  Features.ApplySimpleTextFilter(&DS, "", lsftContainsVx, "a");
  // The names have to be resolved before the filter is assigned; otherwise the failure would leave
  // a changed or partial text in place of the earlier one.
  EXPECT_THROW(Features.ApplySimpleTextFilter(&DS, "NOSUCH", lsftContainsVx, "b"), Exception);
  EXPECT_EQ(DS.Filter(), "[NAME] like '*a*' OR [CITY] like '*a*'");
}

// One condition of the free local route.
struct LocalConditionCase {
  TSTFilterOperatorVx Operator;
  Variant Operand;
  // May hold several names separated by semicolons; the operand is then an array with one value
  // per name.
  const char* FieldName;
  // When false, foLike is written as = and foNotLike as <>.
  bool SupportsLike;
  TNullComparisonSyntaxVx Syntax;
  // When false, a list is written as equal tests joined by OR, with NOT before the bracket for
  // foNotIn.
  bool InSupported;
  // A String rather than a literal, because one row builds its text with FloatToStr so that it
  // follows the same number format as the code under test.
  String Expected;
};

TEST(LocalFilterString, OneCondition) {
  // Texts are compared character for character, blanks included. A null in a list is taken out of
  // it, since IN does not match nulls in SQL: {1, 2, Null} gives In(1 ,  2) plus OR [Id] Is Null.
  // The row for "A;B" pairs names and values by position, A with 1 and B with 'x', and joins them
  // with AND inside one bracket.
  const LocalConditionCase Cases[] = {
      {foGreaterThan, 10.0, "Price", true, ncsAsIsNullVx, true, " [Price] > 10"},
      {foLessOrEqual, 2.5, "Price", true, ncsAsIsNullVx, true, " [Price] <= " + FloatToStr(2.5)},
      {foIn, VarArrayOf({1.0, 2.0, Null()}), "Id", true, ncsAsIsNullVx, true,
       " ([Id] In(1 ,  2)  OR [Id] Is Null )"},
      {foIn, VarArrayOf({1.0, 2.0, Null()}), "Id", true, ncsAsIsNullVx, false, " ([Id] = 1 OR [Id] = 2 OR [Id] Is Null)"},
      {foNotIn, VarArrayOf({"a", "b"}), "N", true, ncsAsIsNullVx, false, " NOT ([N] = 'a' OR [N] = 'b')"},
      {foNotIn, VarArrayOf({"a", "b"}), "N", true, ncsAsIsNullVx, true, " ([N] Not In('a' ,  'b') )"},
      {foLike, "a%", "Name", true, ncsAsIsNullVx, true, " [Name] Like 'a%'"},
      {foNotLike, "x", "Name", false, ncsAsIsNullVx, true, " [Name] <> 'x'"},
      {foLike, "x", "Name", false, ncsAsIsNullVx, true, " [Name] = 'x'"},
      {foNull, Null(), "Name", true, ncsAsIsNullVx, true, " [Name] IS NULL"},
      {foNull, Null(), "Name", true, ncsAsEqualToNullVx, true, " [Name] = NULL"},
      {foNotNull, Null(), "Name", true, ncsAsEqualToNullVx, true, " [Name] <> NULL"},
      {foEqual, VarArrayOf({1.0, "x"}), "A;B", true, ncsAsIsNullVx, true, "(  [A] = 1 AND  [B] = 'x' )"},
      // Quotes inside values are doubled, so the value cannot end the text early.
      {foEqual, "O'Brien", "Name", true, ncsAsIsNullVx, true, " [Name] = 'O''Brien'"},
      {foIn, VarArrayOf({"O'Brien", "x') OR ('1'='1"}), "Name", true, ncsAsIsNullVx, true,
       " ([Name] In('O''Brien' ,  'x'') OR (''1''=''1') )"},
  };
  for (const LocalConditionCase& C : Cases)
    EXPECT_EQ(GetOneExpressionAsLocalFilterString(C.Operator, C.Operand, C.FieldName, nullptr, nullptr,
                                                  C.SupportsLike, C.Syntax, C.InSupported),
              C.Expected)
        << C.Expected;
}

TEST(LocalFilterString, DatesGoThroughTheDateRoutine) {
  // A variant holding a date, not a plain number: written as a number, the text would be unquoted
  // and the first check would fail.
  const Variant D = VarFromDateTime(45000.0);
  EXPECT_EQ(GetOneExpressionAsLocalFilterString(foEqual, D, "D", nullptr, nullptr, true, ncsAsIsNullVx, true),
            " [D] = " + QuotedStr(DateTimeToStr(45000.0)));
  // Ignores its arguments and returns the quotes as part of its text. The formatter must insert
  // that text as it stands, while without a routine it quotes the default date text itself.
  const TDateValueToSQLStringProcVx Iso = [](TDataSet*, const Variant&) { return String("'2023-03-15'"); };
  EXPECT_EQ(GetOneExpressionAsLocalFilterString(foEqual, D, "D", nullptr, Iso, true, ncsAsIsNullVx, true),
            " [D] = '2023-03-15'");
}

TEST(SQLWhereString, OneCondition) {
  // Unlike the local form, field names stay without brackets and list items are separated by a
  // bare comma. Comparisons start with a blank, but the IN and NOT IN texts do not.
  EXPECT_EQ(GetOneExpressionAsSQLWhereString(foIn, VarArrayOf({1.0, 2.0}), "Id", nullptr, nullptr, true,
                                             ncsAsIsNullVx, true),
            "Id IN (1,2)");
  EXPECT_EQ(GetOneExpressionAsSQLWhereString(foNotIn, VarArrayOf({"a"}), "N", nullptr, nullptr, true, ncsAsIsNullVx,
                                             true),
            "N NOT IN ('a')");
  EXPECT_EQ(GetOneExpressionAsSQLWhereString(foGreaterThan, 1.5, "Price", nullptr, nullptr, true, ncsAsIsNullVx, true),
            " Price > 1.5");
  EXPECT_EQ(GetOneExpressionAsSQLWhereString(foEqual, "O'Brien", "Name", nullptr, nullptr, true, ncsAsIsNullVx, true),
            " Name = 'O''Brien'");
  // The null syntax is honoured here as well: with ncsAsEqualToNullVx the test reads = NULL
  // instead of IS NULL.
  EXPECT_EQ(GetOneExpressionAsSQLWhereString(foNull, Null(), "Name", nullptr, nullptr, true, ncsAsEqualToNullVx, true),
            " Name = NULL");
}

// One condition of the features route, on the base and on a plain double.
TEST(FeaturesConditionText, BaseAndPlainSyntax) {
  TDatasetFeaturesVx Base;
  TPlainFeaturesDouble Plain;
  // The last argument, true, asks for the local form with bracketed names. The server form is
  // checked separately at the end of the test.
  auto Text = [](TDatasetFeaturesVx& F, TSTFilterOperatorVx Op, const Variant& V, const char* Name = "Id") {
    return F.GetBinaryExpressionAsFilterString(Name, Op, V, nullptr, nullptr, nullptr, true);
  };
  // The same operand goes through both strategies. The base keeps the IN list and adds the null
  // test after it; the plain double spells out the values and ends with its own = Null. The base
  // text closes without the blank that the free local route leaves before its last bracket.
  EXPECT_EQ(Text(Base, foIn, VarArrayOf({1.0, 2.0, Null()})), " ([Id] In(1 ,  2)  OR [Id] Is Null)");
  EXPECT_EQ(Text(Plain, foIn, VarArrayOf({1.0, 2.0, Null()})), " ([Id] = 1 OR [Id] = 2 OR [Id] = Null)");
  EXPECT_EQ(Text(Base, foNull, Null(), "Name"), " [Name] Is Null");
  EXPECT_EQ(Text(Base, foNotNull, Null(), "Name"), " [Name] Is Not Null");
  EXPECT_EQ(Text(Plain, foNull, Null(), "Name"), " [Name] = Null");
  // The negation goes around the whole condition, giving Not ([Name] Like ...) rather than [Name]
  // Not Like.
  EXPECT_EQ(Text(Base, foNotLike, "x%", "Name"), " Not ([Name] Like 'x%')");
  EXPECT_EQ(Text(Plain, foNotLike, "x", "Name"), " [Name] <> 'x'");
  EXPECT_EQ(Text(Base, foGreaterOrEqual, 1.0, "Price"), " [Price] >= 1");
  EXPECT_EQ(Text(Base, foEqual, "O'Brien", "Name"), " [Name] = 'O''Brien'");
  EXPECT_EQ(Base.GetBinaryExpressionAsFilterString("Name", foEqual, "a", nullptr, nullptr, nullptr, false),
            " Name = 'a'")
      << "a server filter leaves names bare";
}

TEST(FeaturesConditionText, PlainComparisonRefusesListsAndArrays) {
  TDatasetFeaturesVx F;
  try {
    // The operand is a plain number, so it is the operator that gets refused: this method writes
    // one comparison and has no form for a list.
    F.ColumnOperatorValueToFilterStrValue(foIn, 1.0, nullptr, nullptr, nullptr, true);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Operator \"In\" should be implemented in the GetBinaryExpressionAsLocalFilterString method");
  }
  try {
    // Here the operator is fine and the operand is refused. Even an array of one value is not
    // unwrapped.
    F.ColumnOperatorValueToFilterStrValue(foEqual, VarArrayOf({1.0}), nullptr, nullptr, nullptr, true);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Operand should not be an Array");
  }
}

TEST(FeaturesDefaults, WildcardSwitchesAndFieldTests) {
  TDatasetFeaturesVx F;
  EXPECT_EQ(F.GetLikeWildcardForSeveralCharacters(), "*");
  EXPECT_EQ(F.GetLocalFilterApplyingWay(), lfawPropertyFilterVx);
  EXPECT_TRUE(F.IsInOperatorSupported(nullptr, nullptr, true));
  EXPECT_TRUE(F.IsLikeOperatorSupported(nullptr, nullptr, true));
  EXPECT_FALSE(F.IsFilterUseFieldOrigin(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(F.NullComparisonSyntax(nullptr, nullptr, true), ncsAsIsNullVx);
  EXPECT_FALSE(F.ExecuteFindDialog(nullptr, "x", "", true)) << "not a grid";
  // A null sender is ignored, whereas the data set passed as sender below raises: the wrong kind
  // of object counts as a mistake of the caller.
  F.ApplyFilter(nullptr, nullptr, false);  // no grid: nothing
  TRefDataSet DS(nullptr);
  EXPECT_THROW(F.ApplyFilter(&DS, nullptr, false), Exception) << "a sender that is not a grid";
}

TEST(DialogEntryPoints, ReportCancelledUntilADialogIsInstalled) {
  EXPECT_FALSE(StartDBGridVxColumnFilterDialog(nullptr));
  // The hook is a global shared with other tests. The check between saving and restoring is an
  // EXPECT, which does not leave the test early, so the old value is put back even when it fails.
  const auto Saved = StartDBGridVxColumnFilterDialogProc;
  StartDBGridVxColumnFilterDialogProc = [](TColumnVx*) { return true; };
  EXPECT_TRUE(StartDBGridVxColumnFilterDialog(nullptr));
  StartDBGridVxColumnFilterDialogProc = Saved;
  ASSERT_TRUE(ExecuteDBGridVxFindDialogProc);
  EXPECT_TRUE(DBGridVx_DoCopyAction()) << "the export unit installs the edit actions at its start-up";
}

TEST(RoughCompare, IgnoresCaseAndUsesTheRoughForm) {
  // Fatal, because the checks below describe the default comparison and say nothing about a
  // replacement.
  ASSERT_EQ(RoughStringCompareProcVx, &DefaultRoughStringCompareVx);
  EXPECT_EQ(RoughStringCompareProcVx("abc", "ABC"), 0);
  EXPECT_LT(RoughStringCompareProcVx("abc", "abd"), 0);
  const TMakeStringRoughVx Saved = MakeStringRoughProcVx;
  // The default comparison reads this global when it is called, so swapping it changes the result
  // at once. "a-b" becomes "ab" and then equals "AB" with case ignored; without the swap the
  // hyphen would keep them apart.
  MakeStringRoughProcVx = [](const String& S) { return StringReplace(S, "-", "", {rfReplaceAll}); };
  EXPECT_EQ(RoughStringCompareProcVx("a-b", "AB"), 0);
  MakeStringRoughProcVx = Saved;
}

TEST(RoughText, DropsAccentsAndMostPunctuation) {
  // Accented letters lose their accents and the parentheses go, while the hyphen and the blanks
  // stay.
  EXPECT_EQ(DefaultMakeStringRoughVx("Crème-brûlée (fr)"), "Creme-brulee fr");
  EXPECT_EQ(DefaultMakeStringRoughVx("a*b_c`d|e\tf"), "abcdef");
  // Ł stays because its stroke is part of the letter and not a separable accent, while ó and ź are
  // reduced. The characters #, comma, % and square brackets are kept too.
  EXPECT_EQ(DefaultMakeStringRoughVx("Łódź #1, 50% [x]"), "Łodz #1, 50% [x]");
  EXPECT_EQ(DefaultMakeStringRoughVx("Straße Ñandú"), "Straße Nandu");
}

struct LikeCase {
  const char* Value;
  const char* Pattern;
  bool CaseInsensitive;
  bool Match;
};

// "_" is exactly one character, as in SQL: a value used up leaves no room
// for one ("ab" ~ "ab_", "" ~ "_%").
TEST(LikePattern, Matching) {
  // The pattern must cover the whole value, so "a%c" fails on "abcd". A character serves one
  // pattern position: in "ab" ~ "a%b%b" the single b is used up by the first b and nothing is left
  // for the second. "cr_me" matches "crème" because "_" takes a whole character, not one byte of
  // its encoding.
  const LikeCase Cases[] = {
      {"abc", "a%c", false, true},   {"abc", "%b%", false, true},    {"abc", "_b_", false, true},
      {"ABC", "a%c", true, true},    {"ABC", "a%c", false, false},   {"ab", "a%b%b", false, false},
      {"ab", "a%ab", false, false},  {"ab", "ab_", false, false},    {"ab", "ab%", false, true},
      {"", "", false, true},         {"", "%", false, true},         {"", "_%", false, false},
      {"", "a", false, false},       {"a", "", false, false},        {"abc", "abc", false, true},
      {"abcd", "a%c", false, false}, {"xabc", "%abc", false, true},  {"crème", "cr_me", false, true},
      {"abcabc", "%bc%bc", false, true}, {"abc", "%%%c", false, true}, {"abc", "a_", false, false},
  };
  for (const LikeCase& C : Cases)
    EXPECT_EQ(StringIsMatchLikePattern(C.Value, C.Pattern, C.CaseInsensitive), C.Match)
        << C.Value << " ~ " << C.Pattern;
}

}  // namespace
}  // namespace vx
