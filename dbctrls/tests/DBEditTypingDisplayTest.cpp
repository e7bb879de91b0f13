// The data-aware date-time and number edits in a real window on the X server
// (Xvfb in the test run), bound to the in-memory table and driven by real
// keys and clicks from xdotool: a typed date is posted, the drop-down button
// shows, and Alt+Down opens the calendar and the calculator. Without the
// display run (VX_DISPLAY_TESTS) they are skipped.

#include <gtest/gtest.h>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "dbctrls/DBCtrlsVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class DBEditTypingDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 420, 260);
    Table = new TMemTableVx(Form);
    Table->FieldDefs()->Add("DAY", ftDate);
    Table->FieldDefs()->Add("AMOUNT", ftFloat);
    Table->CreateDataSet();
    Table->AppendRecord({VarFromDateTime(EncodeDate(2024, 1, 31)), Variant(12.5)});
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(20, 180, 120, 24);
    Form->Show();
    Pump([] { return false; }, 300);
  }
  void TearDown() override {
    delete Form;
    Pump([] { return false; }, 100);
  }
  template <class C>
  C* Place(const char* FieldName, Integer Top) {
    auto* E = new C(Form);
    E->SetParent(Form);
    E->SetBounds(20, Top, 200, 24);
    E->SetDataSource(Source);
    E->SetDataField(FieldName);
    Pump([] { return false; }, 200);
    return E;
  }
  // A real click at the left end of the control's text, which takes the focus.
  void ClickInto(TWinControl* C) {
    Xdo("mousemove " + At(C->ClientToScreen(TPoint(3, C->Height() / 2))) + " click 1",
        [C] { return C->Focused(); }, 1500);
  }

  TForm* Form = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(DBEditTypingDisplayTest, TheDateTimeEditTakesATypedDateShowsItsButtonAndOpensTheCalendar) {
  auto* E = Place<TDBDateTimeEditVx>("DAY", 20);
  E->SetEditFormat("DD/MM/YYYY");
  TEditButtonControlVx* Button = E->GetEditButtonControlByEditButton(E->EditButton());
  ASSERT_NE(Button, nullptr);
  EXPECT_TRUE(Button->Visible());
  EXPECT_GT(Button->Width(), 0);

  ClickInto(E);
  ASSERT_TRUE(E->Focused());
  // Typed over the whole date from its first position.
  Xdo("key Home");
  Xdo("type --delay 40 15032024", [E] { return E->Text() == "15/03/2024"; });
  EXPECT_EQ(E->Text(), "15/03/2024");
  EXPECT_EQ(Table->State(), dsEdit);
  ClickInto(Other);
  ASSERT_TRUE(Other->Focused());
  Table->Post();
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Table->FieldByName("DAY")->AsDateTime()), "2024-03-15");

  ClickInto(E);
  Xdo("key alt+Down", [E] { return E->CalendarVisible(); }, 1500);
  EXPECT_TRUE(E->CalendarVisible());
  Xdo("key Escape", [E] { return !E->CalendarVisible(); }, 1500);
  EXPECT_FALSE(E->CalendarVisible());
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Table->FieldByName("DAY")->AsDateTime()), "2024-03-15");
}

TEST_F(DBEditTypingDisplayTest, AltDownOpensTheCalculatorOfTheNumberEdit) {
  auto* E = Place<TDBNumberEditVx>("AMOUNT", 60);
  // The calculator's button is hidden until the application shows it.
  E->EditButton()->SetVisible(true);
  Pump([] { return false; }, 200);
  ClickInto(E);
  ASSERT_TRUE(E->Focused());
  Xdo("key alt+Down", [E] { return E->CalculatorVisible(); }, 1500);
  EXPECT_TRUE(E->CalculatorVisible());
  Xdo("key Escape", [E] { return !E->CalculatorVisible(); }, 1500);
  EXPECT_FALSE(E->CalculatorVisible());
  ClickInto(Other);
  EXPECT_EQ(Table->State(), dsBrowse);
}

}  // namespace
}  // namespace vx
