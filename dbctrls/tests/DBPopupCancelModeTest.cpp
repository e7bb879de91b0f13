// The popups of the number and date-time edits: the drop-down button
// opening and closing them, which cancel-mode senders close them, and a
// press on another control closing them without a change of value.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "platform/rtl/DateFormat.h"

namespace vx::test {

namespace {

// Opens the calculator and the calendar and checks what closes them, and that closing this way
// never changes the value. One test sends CM_CANCELMODE directly with different senders, the
// others use real mouse presses on the form or the drop-down button. Both edits start with a known
// value, 5 and 2024-01-31, which is compared again afterwards. The calendar is a test double,
// installed through the manager before the date edit is made, so a test can also ask the popup
// itself whether it is shown.
class DBPopupCancelModeFixture : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    // The picker class is set for the whole manager, so it is saved here and put back in TearDown
    // for the tests that follow.
    SavedPicker = VexorManager()->PopupDateTimePickerClass();
    VexorManager()->SetPopupDateTimePickerClass(TPickerDouble::StaticClass());
    Number = new TDBNumberEditVx(Form);
    Number->SetParent(Form);
    Number->SetBounds(10, 40, 150, 21);
    Number->SetValue(Variant(5.0));
    Stamp = new TDBDateTimeEditVx(Form);
    Stamp->SetParent(Form);
    Stamp->SetBounds(10, 80, 150, 21);
    Stamp->SetValue(VarFromDateTime(EncodeDate(2024, 1, 31)));
    ProcessPendingMessages();
  }
  void TearDown() override {
    DBEditFixture::TearDown();
    VexorManager()->SetPopupDateTimePickerClass(SavedPicker);
  }
  // A control with Parent as its parent, for the senders that lie inside.
  TWinControl* ChildOf(TWinControl* Parent) {
    // Parent is also the owner, so the control is freed along with it and the caller deletes
    // nothing.
    auto* C = new TCustomControl(Parent);
    C->SetParent(Parent);
    C->SetBounds(0, 0, 4, 4);
    return C;
  }

  TClass SavedPicker = nullptr;
  TDBNumberEditVx* Number = nullptr;
  TDBDateTimeEditVx* Stamp = nullptr;
};

TEST_F(DBPopupCancelModeFixture, SendersThatCloseThePopups) {
  enum TSender { sOther, sSelf, sPopup, sPopupChild, sInsideEdit, sNone };
  // The edits differ in one case: the edit itself as sender closes the calculator but not the
  // calendar. A popup, its children and controls inside the edit leave both open, while another
  // control or no sender closes both.
  const struct {
    TSender Sender;
    bool NumberCloses, StampCloses;
  } Cases[] = {
      {sOther, true, true},          {sNone, true, true},         {sSelf, true, false},
      {sPopup, false, false},        {sPopupChild, false, false}, {sInsideEdit, false, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Sender));
    // Called after DropDown with the popup of the edit under test. The two child cases make a new
    // control on each call, one for each edit.
    auto SenderFor = [&](TWinControl* Edit, TWinControl* Popup) -> TControl* {
      switch (C.Sender) {
        case sOther: return Other;
        case sSelf: return Edit;
        case sPopup: return Popup;
        case sPopupChild: return ChildOf(Popup);
        case sInsideEdit: return ChildOf(Edit);
        case sNone: return nullptr;
      }
      return nullptr;
    };
    Number->DropDown();
    ASSERT_TRUE(Number->CalculatorVisible());
    // The message carries the sender as a pointer in LParam, null for sNone.
    Number->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(SenderFor(Number, Number->GetDropDownCalculator())));
    EXPECT_EQ(Number->CalculatorVisible(), !C.NumberCloses);
    // Closes the popup in the cases where the message left it open, so the next case starts from a
    // closed one. False means not accepted, hence the unchanged value.
    Number->CloseUp(false);
    EXPECT_DOUBLE_EQ(Number->Value().AsDouble(), 5.0);

    Stamp->DropDown();
    ASSERT_TRUE(Stamp->CalendarVisible());
    auto* Picker = dynamic_cast<TPickerDouble*>(Stamp->GetDropDownCalendar());
    // The cast succeeds only if the edit built its calendar from the class set in SetUp.
    ASSERT_NE(Picker, nullptr);
    Stamp->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(SenderFor(Stamp, Picker)));
    EXPECT_EQ(Stamp->CalendarVisible(), !C.StampCloses);
    EXPECT_EQ(Picker->Shown, !C.StampCloses);
    Stamp->CloseUp(false);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Stamp->Value().AsDateTime()), "2024-01-31");
  }
}

TEST_F(DBPopupCancelModeFixture, APressOnAnotherControlClosesThePopupUnaccepted) {
  for (TCustomDBEditVx* E : {static_cast<TCustomDBEditVx*>(Number), static_cast<TCustomDBEditVx*>(Stamp)}) {
    SCOPED_TRACE(E->ClassName());
    Focus(E);
    Integer Closes = 0;
    // Starts as true so that the check below fails unless the handler has really been given false.
    bool Accepted = true;
    auto OnCloseUp = [&](TObject*, bool Accept) {
      ++Closes;
      Accepted = Accept;
    };
    if (E == Number) {
      Number->SetOnCloseUp(OnCloseUp);
      Number->DropDown();
    } else {
      Stamp->SetOnCloseUp(OnCloseUp);
      Stamp->DropDown();
    }
    ASSERT_TRUE(E->DroppedDown());
    // A button that takes no focus: only cancel mode can close the popup.
    auto* Pad = new TCustomControl(Form);
    Pad->SetParent(Form);
    Pad->SetBounds(250, 10, 40, 40);
    // The pad must have its window in place before the click, or the press would not land on it.
    ProcessPendingMessages();
    Headless->Click(bmbLeft, Pad->ClientToScreen(TPoint(10, 10)));
    ProcessPendingMessages();
    EXPECT_FALSE(E->DroppedDown());
    // The press must report the closing once, not a second time on the release.
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Accepted);
    // The next edit gets a pad of its own at the same spot.
    delete Pad;
  }
  EXPECT_DOUBLE_EQ(Number->Value().AsDouble(), 5.0);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Stamp->Value().AsDateTime()), "2024-01-31");
}

TEST_F(DBPopupCancelModeFixture, APressOnTheDropDownButtonOpensThePopupAndTheNextOneClosesIt) {
  for (TCustomDBEditVx* E : {static_cast<TCustomDBEditVx*>(Number), static_cast<TCustomDBEditVx*>(Stamp)}) {
    SCOPED_TRACE(E->ClassName());
    E->EditButton()->SetVisible(true);
    // The button is laid out while the messages run; before that its width could be 0 and the
    // centre taken below would miss it.
    ProcessPendingMessages();
    Focus(E);
    TEditButtonControlVx* B = E->GetEditButtonControlByEditButton(E->EditButton());
    ASSERT_NE(B, nullptr);
    ASSERT_GT(B->Width(), 0);
    const TPoint P = B->ClientToScreen(TPoint(B->Width() / 2, B->Height() / 2));
    Integer Drops = 0;
    auto OnDrop = [&](TObject*) { ++Drops; };
    if (E == Number)
      Number->SetOnDropDown(OnDrop);
    else
      Stamp->SetOnDropDown(OnDrop);
    // The second press must close the popup without opening it again.
    for (bool Open : {true, false, true}) {
      // Press and release apart, as a hand makes them: the popup that
      // closes on the press sees the button still held.
      Headless->MouseDown(bmbLeft, P);
      ProcessPendingMessages();
      Headless->MouseUp(bmbLeft, P);
      ProcessPendingMessages();
      EXPECT_EQ(E->DroppedDown(), Open);
    }
    // Only the first and third press open the popup, so a count of 3 would mean that the closing
    // press had dropped it down again.
    EXPECT_EQ(Drops, 2);
    // The third press left the popup open.
    E->CloseUp(false);
  }
  EXPECT_TRUE(Number->CalculatorVisible() == false && Stamp->CalendarVisible() == false);
  EXPECT_DOUBLE_EQ(Number->Value().AsDouble(), 5.0);
}

}  // namespace
}  // namespace vx::test
