// The two-condition filter dialog: the expression each choice of operators
// and values writes, the dialog filled back from a filter, the operators a
// number column is offered, and a text that does not parse keeping the
// dialog open.

#include <gtest/gtest.h>

#include "dbgrid/DBGridVxSimpleFilterDlg.h"
#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

// These tests drive the dialog by direct calls: Open points it at a grid column and runs Init,
// Condition sets one operator and its value, and the result is read from DialogFilterText or from
// the column's own filter. Operators are chosen by numeric code, not by list position, because the
// list depends on the column. The column's filter changes only through SetFilterFromDialog or a
// CloseQuery that accepts, so a test has to take one of those steps before it reads the filter.
enum : Integer { ColId = 0, ColName = 1 };

class SimpleFilterDlgTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Dialog = new TDBGridVxSimpleFilterDialog(Form);
  }
  TColumnVx* Column(Integer I) { return Grid->VisibleColumns()->Columns(I); }
  // Column has to be set before Init, which fills the operator list and the controls from that
  // column. Open again after changing the column or its filter, or the dialog keeps showing the
  // earlier state.
  void Open(Integer Col) {
    Dialog->Column = Column(Col);
    Dialog->Init();
  }
  // A failed ASSERT here returns only from this helper: the value stays unset and the calling test
  // runs on. The code is streamed to show which operator the list lacked.
  void Condition(TComboBox* Op, TDBComboBoxVx* Value, Integer Code, const String& Text) {
    ASSERT_TRUE(Dialog->SelectOperatorCode(Op, Code)) << Code;
    Value->SetText(Text);
  }
  TDBGridVxSimpleFilterDialog* Dialog = nullptr;
};

TEST_F(SimpleFilterDlgTest, TheChoicesWriteTheseExpressions) {
  struct TCase {
    const char* What;
    Integer Col;
    Integer Code1;
    const char* Value1;
    Integer Code2;
    const char* Value2;
    bool Or;
    const char* Expected;
  };
  // Code 0 with an empty value means no condition. Text patterns are quoted and numbers are not:
  // code 7 with "ab" gives ~'ab%', code 3 with "5" gives >5. With only the second condition set,
  // the relation is still written, hence the leading space in " AND =3".
  const TCase Cases[] = {
      {"text begins with", ColName, 7, "ab", 0, "", false, "~'ab%'"},
      {"text ends with", ColName, 10, "ab", 0, "", false, "!~'%ab'"},
      {"text contains", ColName, 11, "ab", 0, "", false, "~'%ab%'"},
      {"number greater", ColId, 3, "5", 0, "", false, ">5"},
      {"two equalities with OR", ColId, 1, "1", 1, "2", true, "=1 OR =2"},
      {"a range with AND", ColId, 4, "1", 6, "2", false, ">=1 AND <=2"},
      {"is blank ignores the value", ColId, 17, "7", 0, "", false, "=Null"},
      {"is not blank", ColName, 18, "", 0, "", false, "<>Null"},
      {"in list", ColName, 15, "a,b", 0, "", false, "in(a,b)"},
      {"not in list", ColId, 16, "1,2", 0, "", false, "!in(1,2)"},
      {"only the second condition", ColId, 0, "", 1, "3", false, " AND =3"},
      // Inner quotes are doubled, so the value reads back as one value.
      {"a quote in the value", ColName, 1, "O'Brien", 0, "", false, "='O''Brien'"},
      {"a quote that would add a condition", ColName, 1, "x' OR ='y", 0, "", false, "='x'' OR =''y'"},
  };
  // One dialog serves all cases, so each pass sets both conditions and a radio button; otherwise
  // the previous case would leak in.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Open(C.Col);
    Condition(Dialog->ComboBox1, Dialog->DBComboBoxVx1, C.Code1, C.Value1);
    Condition(Dialog->ComboBox2, Dialog->DBComboBoxVx2, C.Code2, C.Value2);
    (C.Or ? Dialog->rbOr : Dialog->rbAnd)->SetChecked(true);
    EXPECT_EQ(Dialog->DialogFilterText(), C.Expected);
  }
}

TEST_F(SimpleFilterDlgTest, AQuotedValueParsesBackAsOneValue) {
  Open(ColName);
  for (const char* Value : {"O'Brien", "x' OR ='y"}) {
    SCOPED_TRACE(Value);
    Condition(Dialog->ComboBox1, Dialog->DBComboBoxVx1, 1, Value);
    Dialog->SetFilterFromDialog();
    const TSTFilterExpressionVx E = Column(ColName)->STFilter()->GetExpression();
    EXPECT_EQ(E.Operator1, foEqual);
    // foNon shows that the OR inside the second value stayed text and did not become a second
    // condition.
    EXPECT_EQ(E.Relation, foNon);
    EXPECT_EQ(VarToStr(E.Operand1), Value);
  }
}

TEST_F(SimpleFilterDlgTest, TheDialogIsFilledFromTheColumnsFilter) {
  struct TCase {
    const char* Filter;
    Integer Code1;
    const char* Value1;
    Integer Code2;
    bool Or;
  };
  // The wildcards become the operator and leave the bare value: "~%x%" gives code 11 and "x".
  // "~%%x" fits none of the simple shapes, so code 13 keeps the whole pattern.
  const TCase Cases[] = {
      {"~%x%", 11, "x", 0, false},  {"!~%x", 10, "x", 0, false}, {"~x%", 7, "x", 0, false},
      {"~%%x", 13, "%%x", 0, false}, {"= Null", 17, "", 0, false}, {"~a% OR ~b%", 7, "a", 7, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Filter);
    Column(ColName)->STFilter()->SetExpressionStr(C.Filter);
    Open(ColName);
    EXPECT_EQ(Dialog->SelectedOperatorCode(Dialog->ComboBox1), C.Code1);
    EXPECT_EQ(Dialog->DBComboBoxVx1->Text(), C.Value1);
    EXPECT_EQ(Dialog->SelectedOperatorCode(Dialog->ComboBox2), C.Code2);
    EXPECT_EQ(Dialog->rbOr->Checked(), C.Or);
  }
  // What the dialog shows writes the same filter back.
  Column(ColName)->STFilter()->SetExpressionStr("~%x%");
  Open(ColName);
  EXPECT_EQ(Dialog->DialogFilterText(), "~'%x%'");
}

TEST_F(SimpleFilterDlgTest, PatternOperatorsAreOfferedOnlyForTextColumns) {
  Open(ColId);
  EXPECT_EQ(Dialog->ComboBox1->Items()->Count(), 11);
  // SelectOperatorCode returns false when the column's list does not hold the code; the list code
  // 15 remains available for numbers.
  EXPECT_FALSE(Dialog->SelectOperatorCode(Dialog->ComboBox1, 7));
  EXPECT_TRUE(Dialog->SelectOperatorCode(Dialog->ComboBox1, 15));
  Open(ColName);
  EXPECT_EQ(Dialog->ComboBox1->Items()->Count(), 19);
  // Captions are compared letter for letter, so a wording change in the dialog must be repeated
  // here.
  EXPECT_EQ(Dialog->ComboBox1->Items()->Strings(3), "is greate than");
  EXPECT_EQ(Dialog->ComboBox1->Items()->Strings(4), "is greate than or equall to");
}

TEST_F(SimpleFilterDlgTest, ATextThatDoesNotParseKeepsTheDialogOpenAndTheFilter) {
  String Shown;
  Application()->SetOnException([&](TObject*, Exception* E) { Shown = E->Message(); });
  Column(ColName)->STFilter()->SetExpressionStr("~a%");
  Open(ColName);
  Condition(Dialog->ComboBox1, Dialog->DBComboBoxVx1, 15, "a");
  Dialog->DBComboBoxVx1->SetText("(a");
  Dialog->SetModalResult(mrOk);
  // The parse error reaches the application's exception handler instead of this caller, so the
  // test sees it as a false result plus a message in Shown.
  EXPECT_FALSE(Dialog->CloseQuery());
  EXPECT_FALSE(Shown.empty());
  EXPECT_EQ(Column(ColName)->STFilter()->ExpressionStr(), "~a%");
  // A good text closes it and is the column's filter.
  Dialog->DBComboBoxVx1->SetText("a,b");
  // The modal result is still mrOk from above, so this call applies the new text.
  EXPECT_TRUE(Dialog->CloseQuery());
  EXPECT_EQ(Column(ColName)->STFilter()->ExpressionStr(), "in(a,b)");
  // Cancel closes without touching the filter.
  Condition(Dialog->ComboBox1, Dialog->DBComboBoxVx1, 1, "zzz");
  Dialog->SetModalResult(mrCancel);
  EXPECT_TRUE(Dialog->CloseQuery());
  EXPECT_EQ(Column(ColName)->STFilter()->ExpressionStr(), "in(a,b)");
  // The handler captures the local Shown by reference and must be removed before the test returns.
  Application()->SetOnException(nullptr);
}

TEST_F(SimpleFilterDlgTest, AnApplicationsOwnDialogStays) {
  const auto Saved = StartDBGridVxColumnFilterDialogProc;
  // The stub returns true even for a null column, while the built-in dialog returns false for one,
  // so the result tells which of them ran.
  StartDBGridVxColumnFilterDialogProc = [](TColumnVx*) { return true; };
  InstallDBGridVxSimpleFilterDialog();
  EXPECT_TRUE(StartDBGridVxColumnFilterDialog(nullptr));
  // The procedure pointer is global; without this, later tests would run the stub.
  StartDBGridVxColumnFilterDialogProc = Saved;
  EXPECT_FALSE(ExecuteDBGridVxSimpleFilterDialog(nullptr));
}

}  // namespace
}  // namespace vx::test
