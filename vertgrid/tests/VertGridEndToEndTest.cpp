// The vertical grid end to end over an in-memory table with a field of
// every kind, driven by input as a user gives it: on the headless backend
// with injected input, and (the RealWindow case, under Xvfb) in a real
// window with real input from xdotool, which also keeps a picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "demos/common/DemoInput.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/FieldDefs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::test {
namespace {

class VertGridEndToEnd : public ::testing::Test {
 protected:
  void Build() {
    Form = new TForm(nullptr, 0);
    Form->SetCaption("Vexor vertical grid");
    Form->SetBounds(120, 100, 420, 300);
    Table = new TMemTableVx(Form);
    struct TDef {
      const char* Name;
      TFieldType Type;
      Integer Size;
    };
    const TDef Defs[] = {{"S", ftString, 20}, {"SI", ftSmallint, 0}, {"I", ftInteger, 0},   {"W", ftWord, 0},
                         {"B", ftBoolean, 0}, {"F", ftFloat, 0},    {"C", ftCurrency, 0},  {"D", ftDate, 0},
                         {"T", ftTime, 0},    {"DT", ftDateTime, 0}, {"M", ftMemo, 0},     {"L", ftLargeint, 0},
                         {"WS", ftWideString, 20}};
    for (const TDef& D : Defs) Table->FieldDefs()->Add(D.Name, D.Type, D.Size);
    Table->CreateDataSet();
    for (Integer I = 1; I <= 5; ++I) {
      Table->Append();
      Table->FieldByName("S")->SetAsString("row" + IntToStr(I));
      Table->FieldByName("I")->SetAsInteger(I * 10);
      Table->FieldByName("F")->SetAsFloat(I * 1.5);
      Table->FieldByName("B")->SetAsBoolean(I % 2 == 0);
      Table->FieldByName("M")->SetAsString("note " + IntToStr(I));
      Table->Post();
    }
    Table->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Grid = new TDBVertGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(Source);
    // Enter writes the edited value (the editor shows on typing).
    Grid->SetOptions(Grid->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor});
    Grid->Rows()->AddAllRows(true);
    Grid->RowCategories()->SetCategoryGroupingType(cgtFieldDataTypeVx);
    Grid->RowCategories()->SetActive(true);
    Form->Show();
    In->Settle({}, 300);
    // The application opens every category to begin with.
    ASSERT_NE(Tree(), nullptr);
    Tree()->ExpandAll();
    In->Settle({}, 100);
    Grid->SetFocus();
    In->Settle({}, 100);
  }
  void TearDown() override { FreeTestForm(Form); }

  TDBVertGridCategoryTreeListVx* Tree() { return Grid->RowCategories()->CurrentCategoryTree(); }
  // The centre of the data cell of a field's row, or of the label cell.
  TPoint CellPoint(Integer FlatRow, Integer Col) {
    const TRect R = Grid->CellRect(Col, FlatRow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  Integer FlatRowOf(const char* Field) { return Tree()->FlatIndexOfFieldRow(Grid->FindFieldRow(Field)); }
  Integer DataCol() { return Grid->DataColOffset(); }
  String Value(const char* Field) { return Table->FieldByName(Field)->AsString(); }

  // Every step a user takes; the checks say what each should have done.
  void Walk() {
    // The current record shows.
    ASSERT_EQ(Table->RecNo(), 1);
    EXPECT_EQ(Grid->FindFieldRow("S")->DisplayText(), "row1");
    ASSERT_GE(FlatRowOf("S"), 0);

    // A value typed into the data cell is posted with Enter.
    In->Click(CellPoint(FlatRowOf("S"), DataCol()));
    In->Settle({}, 100);
    In->Type("edited");
    In->Key(VK_RETURN);
    In->Settle([&] { return Value("S") == "edited"; }, 1000);
    EXPECT_EQ(Value("S"), "edited") << "Enter writes the value";

    // Right and Left move through the records; leaving the record posts it.
    In->Key(VK_RIGHT);
    In->Settle([&] { return Table->RecNo() == 2; }, 500);
    EXPECT_EQ(Table->State(), dsBrowse) << "posted";
    EXPECT_EQ(Table->RecNo(), 2);
    EXPECT_EQ(Grid->FindFieldRow("S")->DisplayText(), "row2");
    In->Key(VK_LEFT);
    In->Settle([&] { return Table->RecNo() == 1; }, 500);
    EXPECT_EQ(Table->RecNo(), 1);
    EXPECT_EQ(Value("S"), "edited");

    // Page Down goes a page of rows down; the wheel scrolls the rows.
    In->Click(CellPoint(Grid->TopRow(), 0));
    const Integer Before = Grid->Row();
    In->Key(VK_NEXT);
    In->Settle([&] { return Grid->Row() > Before; }, 500);
    EXPECT_GT(Grid->Row(), Before);
    In->Key(VK_HOME, true);
    In->Settle({}, 100);
    const Integer Top = Grid->TopRow();
    In->Wheel(CellPoint(Grid->TopRow() + 1, DataCol()), -3);
    In->Settle([&] { return Grid->TopRow() != Top || Grid->Row() != Grid->FixedRowCount(); }, 500);
    EXPECT_TRUE(Grid->TopRow() != Top || Grid->Row() != Grid->FixedRowCount()) << "the wheel moved down";

    // A category collapses by its sign, another by the keypad minus.
    In->Key(VK_HOME, true);
    In->Settle({}, 100);
    TDBVertGridCategoryTreeNodeVx* First = Tree()->CategoryTreeNodeByName("Numeric");
    ASSERT_NE(First, nullptr);
    ASSERT_TRUE(First->Expanded());
    const Integer H = Grid->DefaultRowHeight();
    const TRect R = Grid->CellRect(0, Tree()->FlatIndexOfNode(First));
    In->Click(Grid->ClientToScreen(TPoint(H * (First->Level() - 1) + H / 2, (R.Top + R.Bottom) / 2)));
    In->Settle([&] { return !First->Expanded(); }, 500);
    EXPECT_FALSE(First->Expanded()) << "collapsed by its sign";
    TDBVertGridCategoryTreeNodeVx* Text = Tree()->CategoryTreeNodeByName("Text");
    ASSERT_NE(Text, nullptr);
    ASSERT_TRUE(Text->Expanded());
    const TRect T = Grid->CellRect(0, Tree()->FlatIndexOfNode(Text));
    In->Click(Grid->ClientToScreen(TPoint(H * Text->Level() + 10, (T.Top + T.Bottom) / 2)));
    In->Key(VK_SUBTRACT);
    In->Settle([&] { return !Text->Expanded(); }, 500);
    EXPECT_FALSE(Text->Expanded()) << "collapsed by the keypad minus";
  }

  std::unique_ptr<demo::TDemoInput> In;
  TForm* Form = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
  TDBVertGridVx* Grid = nullptr;
};

TEST_F(VertGridEndToEnd, EditsMovesScrollsAndCollapsesWithInjectedInput) {
  In = demo::NewHeadlessDemoInput();
  ASSERT_NE(In, nullptr);
  Build();
  Walk();
}

// A release over a field row's cell is its click: the label column's or
// the data column's; a press and release on a category row clicks nothing.
TEST_F(VertGridEndToEnd, AReleaseOverACellClicksItsColumn) {
  In = demo::NewHeadlessDemoInput();
  ASSERT_NE(In, nullptr);
  Build();
  std::vector<String> Calls;
  Grid->SetOnCellClick([&](TFieldRowVx* R) { Calls.push_back("cell " + R->FieldName()); });
  Grid->SetOnLabelColClick([&](TFieldRowVx* R) { Calls.push_back("label " + R->FieldName()); });
  In->Click(CellPoint(FlatRowOf("I"), DataCol()));
  In->Click(CellPoint(FlatRowOf("S"), 0));
  In->Click(CellPoint(Tree()->FlatIndexOfNode(Tree()->CategoryTreeNodeByName("Text")), DataCol()));
  EXPECT_EQ(Calls, (std::vector<String>{"cell I", "label S"}));
}

// A menu that notes where it was asked to pop up.
class TNotingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  void Popup(Integer X, Integer Y) override { Points.emplace_back(X, Y); }
  std::vector<TPoint> Points;
};

// A right-button release over a field row's data cell pops up the row's
// automatic menu there; over its label, over a category row, or with a menu
// that does not pop up by itself, nothing pops up.
TEST_F(VertGridEndToEnd, ARightReleaseOnADataCellPopsUpTheRowsMenu) {
  In = demo::NewHeadlessDemoInput();
  ASSERT_NE(In, nullptr);
  Build();
  auto* Menu = new TNotingMenu(Form);
  Grid->FindFieldRow("I")->SetPopupMenu(Menu);
  auto RightClick = [&](const TPoint& P) {
    THeadlessBackend* B = HeadlessBackend();
    B->MouseDown(bmbRight, P);
    B->MouseUp(bmbRight, P);
    In->Settle({}, 50);
  };
  const TPoint Data = CellPoint(FlatRowOf("I"), DataCol());
  RightClick(Data);
  ASSERT_EQ(Menu->Points.size(), 1u);
  EXPECT_EQ(Menu->Points[0], Data);
  EXPECT_EQ(Menu->PopupComponent(), Grid);
  RightClick(CellPoint(FlatRowOf("I"), 0));
  RightClick(CellPoint(Tree()->FlatIndexOfNode(Tree()->CategoryTreeNodeByName("Numeric")), DataCol()));
  Menu->SetAutoPopup(false);
  RightClick(Data);
  EXPECT_EQ(Menu->Points.size(), 1u);
}

TEST_F(VertGridEndToEnd, RealWindowEditsMovesScrollsAndCollapsesWithRealInput) {
  if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
  In = demo::NewXdotoolDemoInput();
  Build();
  Walk();
  // The picture shows every category open, with the edited value.
  Tree()->ExpandAll();
  Grid->Repaint();
  In->Settle({}, 300);
  if (const char* Dir = std::getenv("VX_SCREENSHOT_DIR")) {
    EXPECT_TRUE(demo::SaveScreenPicture(Form, String(Dir) + "/vertgrid-end-to-end.png"));
  }
}

}  // namespace
}  // namespace vx::test
