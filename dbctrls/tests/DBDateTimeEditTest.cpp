// The data-aware date-time edit: edit formats from the locale, posting only
// the parts the format shows, text errors, stepping and separator jumps.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "platform/rtl/DateFormat.h"

namespace vx::test {

// The picker double of the support header is registered here, once.
VX_IMPLEMENT_CLASS(TPickerDouble)

namespace {

// Adds a second data set with one date-time field, whose stored time and milliseconds an edit with
// a shorter format could lose. Tests that need no field use an unbound edit, which keeps its value
// itself.
class DBDateTimeEditFixture : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Stamps = new TRefDataSet(Form);
    Stamps->FieldDefs()->Add("AT", ftDateTime);
    Stamps->Open();
    Stamps->Append();
    Stamps->FieldByName("AT")->SetValue(VarFromDateTime(Stored));
    Stamps->Post();
    StampSource = new TDataSource(Form);
    StampSource->SetDataSet(Stamps);
  }
  // Bound ties the edit to the AT field of the stored record; otherwise it starts without a value.
  // The form owns the edit.
  TDBDateTimeEditVx* MakeDateTime(bool Bound, TDateTimeKindVx Kind = dtkDateVx) {
    auto* E = new TDBDateTimeEditVx(Form);
    E->SetParent(Form);
    E->SetBounds(10, 40, 180, 21);
    E->SetKind(Kind);
    if (Bound) {
      E->SetDataSource(StampSource);
      E->SetDataField("AT");
    }
    ProcessPendingMessages();
    return E;
  }
  // Milliseconds are included because no edit format used here shows them, so a test can tell
  // whether they survive a change.
  const TDateTime Stored = EncodeDate(2024, 1, 31) + EncodeTime(13, 45, 10, 250);
  TRefDataSet* Stamps = nullptr;
  TDataSource* StampSource = nullptr;
};

TEST_F(DBDateTimeEditFixture, KindsTakeTheirFormatsFromTheLocale) {
  // Mainly here to put the process's settings back at the end; the two lines after it overwrite
  // the date format this test depends on.
  TScopedLocale Saved("en_US.UTF-8");
  FormatSettings().ShortDateFormat = "d.M.yyyy";
  FormatSettings().DateSeparator = U'.';
  TDBDateTimeEditVx* E = MakeDateTime(false, dtkDateTimeVx);
  // Only the order day, month, year comes from "d.M.yyyy". The edit format pads each part to full
  // width and writes a slash whatever the separator is.
  EXPECT_EQ(E->EditFormat(), "DD/MM/YYYY HH:NN:SS");
  E->SetKind(dtkTimeVx);
  EXPECT_EQ(E->EditFormat(), "HH:NN:SS");
  // Giving a format by hand turns the kind into custom and marks the format as stored. The refused
  // "D/M/YY" below must leave "MM/YYYY" in force.
  E->SetEditFormat("MM/YYYY");
  EXPECT_EQ(E->Kind(), dtkCustomVx);
  EXPECT_TRUE(E->IsEditFormatStored());
  EXPECT_THROW(E->SetEditFormat("D/M/YY"), Exception);
  EXPECT_EQ(E->EditFormat(), "MM/YYYY");
}

TEST_F(DBDateTimeEditFixture, ADateOnlyEditKeepsTheTimeAndMilliseconds) {
  TDBDateTimeEditVx* E = MakeDateTime(true);
  // The new value has midnight as its time. As the format shows the date only, 13:45:10.250 is
  // taken from the record and joined to 15 February.
  E->SetValue(VarFromDateTime(EncodeDate(2024, 2, 15)));
  Stamps->Post();
  const TDateTime Posted = Stamps->FieldByName("AT")->AsDateTime();
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Posted), "2024-02-15 13:45:10.250");
  // Null is not merged like a date: it empties the whole field, including the time that is not
  // shown.
  E->SetValue(Null());
  EXPECT_TRUE(Stamps->FieldByName("AT")->IsNull());
}

TEST_F(DBDateTimeEditFixture, AnUnreadableTextRaisesAndChangesNothing) {
  TDBDateTimeEditVx* E = MakeDateTime(false, dtkCustomVx);
  E->SetEditFormat("DD/MM/YYYY");
  E->SetValue(VarFromDateTime(EncodeDate(2024, 3, 5)));
  const String Before = E->Text();
  try {
    // The text fits the pattern, but 99 is neither a day nor a month. The error must come before
    // the text or the value is touched.
    E->SetText("99/99/2024");
    ADD_FAILURE() << "no error";
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "Invalid datetime: \"99/99/2024\"");
  }
  EXPECT_EQ(E->Text(), Before);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", E->Value().AsDateTime()), "2024-03-05");
}

TEST_F(DBDateTimeEditFixture, TheTimeSeparatorAfterTheHoursSelectsTheMinutes) {
  TDBDateTimeEditVx* E = MakeDateTime(false, dtkCustomVx);
  E->SetEditFormat("DD/MM/YYYY HH:NN:SS");
  E->SetValue(VarFromDateTime(EncodeDate(2024, 3, 5) + EncodeTime(9, 30, 0, 0)));
  Focus(E);
  // In "05/03/2024 09:30:00" the hours take positions 11 and 12, so 13 is just behind them. The
  // typed separator moves on to the minutes, which start at 14 and are two characters long.
  E->SetSelStart(13);
  E->SetSelLength(0);
  Char Key = FormatSettings().TimeSeparator;
  Headless->TypeText(Utf8Encode(std::u32string(1, Key)));
  ProcessPendingMessages();
  EXPECT_EQ(E->SelStart(), 14);
  EXPECT_EQ(E->SelLength(), 2);
}

TEST_F(DBDateTimeEditFixture, UpAndDownStepTheElementUnderTheCaret) {
  TDBDateTimeEditVx* E = MakeDateTime(false, dtkCustomVx);
  E->SetEditFormat("DD/MM/YYYY");
  E->SetValue(VarFromDateTime(EncodeDate(2024, 1, 31)));
  Focus(E);
  E->SetSelStart(0);
  E->SetSelLength(0);
  // The caret is in the day, and only the day changes: 31 goes round to 01 without moving on to
  // February, and Down goes back from 01 to 31.
  Headless->KeyPress(VK_UP);
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "01/01/2024");
  EXPECT_EQ(E->SelLength(), 2);
  Headless->KeyPress(VK_DOWN);
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "31/01/2024");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", E->Value().AsDateTime()), "2024-01-31");
}

TEST_F(DBDateTimeEditFixture, TheCalendarChangesOnlyThePartsTheFormatShows) {
  // The picker class is a setting of the shared manager, so it is kept and put back on the last
  // line for the tests that follow.
  const TClass Saved = VexorManager()->PopupDateTimePickerClass();
  VexorManager()->SetPopupDateTimePickerClass(TPickerDouble::StaticClass());
  TDBDateTimeEditVx* E = MakeDateTime(true, dtkTimeVx);
  Focus(E);
  E->DropDown();
  ASSERT_TRUE(E->CalendarVisible());
  auto* Picker = dynamic_cast<TPickerDouble*>(E->GetDropDownCalendar());
  ASSERT_NE(Picker, nullptr);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", Picker->Started), "2024-01-31 13:45");
  // Date and time both differ from the record. After accepting, only the time 08:05:07 may arrive;
  // the year 2030 must not, as this edit shows no date.
  Picker->Picked = EncodeDate(2030, 6, 1) + EncodeTime(8, 5, 7, 0);
  // Escape closes without a change; the picker's own close accepts.
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  EXPECT_FALSE(E->CalendarVisible());
  EXPECT_FALSE(Picker->Shown);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", E->Value().AsDateTime()), "2024-01-31 13:45:10");
  E->DropDown();
  // Calls the callback that ShowPicker stored when the edit opened it, which is how a picker
  // reports that its value is accepted.
  Picker->Close(Picker, true);
  EXPECT_FALSE(E->CalendarVisible());
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", E->Value().AsDateTime()), "2024-01-31 08:05:07");
  VexorManager()->SetPopupDateTimePickerClass(Saved);
}

}  // namespace
}  // namespace vx::test
