// The planner's item dialog as a user meets it: opened modally by
// EditPlanItem, EditNewItem or a double click in a week view, driven with
// injected clicks and keys once the application's modal loop begins, its
// message dialogs answered through the dialog responder. Covers the form
// resource and its texts, the resource line, keeping the duration while
// editing, OK with the end before the start, what Cancel, refusals and
// storage errors leave behind, resource keys, read-only items, mirroring.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorLangConsts.h"
#include "planner/PlannerItemDialog.h"
#include "planner/PlannerViewsVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Messages.h"

namespace vx::test {
namespace {


using TStep = std::function<void(TPlannerItemForm* D)>;

// Walks all forms the Screen knows and returns the first visible item dialog, or null while none
// is up. The tests need this because EditPlanItem and EditNewItem give the caller no pointer to
// the form they show.
TPlannerItemForm* ShownDialog() {
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* D = dynamic_cast<TPlannerItemForm*>(Screen()->Forms(I)))
      if (D->Visible()) return D;
  return nullptr;
}

// In the format, nn stands for minutes. The date and the seconds drop out, so 13.5 * Hour gives
// "13:30" and the tests can compare times as text without rounding noise.
String HoursMinutes(TDateTime T) { return FormatDateTime("hh:nn", T); }

// Gives the base fixture's control a data source, a week view and a recording storage handler.
// Tests pass the call that opens the dialog to Drive together with steps that act on the form.
// They copy what they need out of the form within a step and check it once Drive has returned.
class PlannerItemDialogTest : public PlannerControlOnForm {
 protected:
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    Form->SetBounds(0, 0, 900, 700);
    Source = new TPlannerDataSourceVx(Form);
    Source->SetOnApplyUpdateToDataStorage([this](TPlannerDataSourceVx*, TPlannerDataItemVx* Item, TUpdateStatus S) {
      // The exception comes before the push_back, so a refused write leaves no entry in Stored.
      if (RefuseStorage) throw Exception("the storage is read-only");
      Stored.push_back({S, Item->Title()});
    });
    Control->SetPlannerDataSource(Source);
    // The cast relies on the class passed in the same call; the two must be changed together.
    View = static_cast<TPlannerWeekViewVx*>(Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Form));
    Control->SetCurrentTime(March15);
    ProcessPendingMessages();
    HeadlessDialogResponder()->Reset();
  }
  void TearDown() override {
    // Drive's handlers capture its locals by reference, and Drive skips its own cleanup when Open
    // throws. Both are cleared here as well, before the base class takes the form down, so that no
    // handler outlives the data it refers to.
    Application()->SetOnModalBegin(nullptr);
    Headless->SetOnIdle(nullptr);
    HeadlessDialogResponder()->Reset();
    PlannerControlOnForm::TearDown();
  }

  // Runs Open, which shows the dialog modally; once the modal loop begins,
  // each step runs on its own turn of the loop while the dialog shows. A
  // dialog still open when the steps ran out is cancelled, and the test fails.
  void Drive(std::vector<TStep> Steps, const std::function<void()>& Open) {
    // Index of the next step to run. It lives outside both lambdas, so it keeps its value between
    // idle turns and can be compared with the number of steps at the end.
    size_t Next = 0;
    bool RanOut = false, InStep = false;
    Application()->SetOnModalBegin([&](TObject*) {
      // The idle handler is installed only when a modal loop begins, so idle turns before the
      // dialog opens use up no step.
      Headless->SetOnIdle([&] {
        TPlannerItemForm* D = ShownDialog();
        // A turn is skipped while a step is still running, because steps pump messages themselves
        // and must not be entered a second time. It is also skipped when no dialog is visible, or
        // when one already has a modal result and is about to close. So after a step's OK click
        // has been accepted, the next step does not run on a closing form.
        if (InStep || !D || D->ModalResult() != mrNone) return;
        InStep = true;
        // Next moves on before the step's body runs, so a step that fails halfway is not repeated
        // on the following turn.
        if (Next < Steps.size())
          Steps[Next++](D);
        else {
          // Without this branch a dialog that stays open would keep the modal loop, and with it
          // the test run, waiting forever. RanOut turns the forced cancel into a failure below.
          RanOut = true;
          D->SetModalResult(mrCancel);
        }
        InStep = false;
      });
    });
    // Returns once the modal loop has ended. An exception from here would skip the cleanup and the
    // checks below, so a test that expects one catches it inside its own Open.
    Open();
    Application()->SetOnModalBegin(nullptr);
    Headless->SetOnIdle(nullptr);
    EXPECT_FALSE(RanOut) << "the dialog was still open";
    // A smaller Next means the dialog closed before every step had its turn, or did not open at
    // all.
    EXPECT_EQ(Next, Steps.size()) << "the dialog closed early";
  }

  // The title and the resource are optional; a null Resource gives an item without one.
  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, const String& Title = "Lunch",
                              TPlannerResourceVx* Resource = nullptr) {
    TPlannerDataItemVx* Item = AddPlannerItem(Source, Start, End, Resource, Title);
    // Adding the item may itself reach the storage handler. Clearing afterwards leaves only the
    // writes that the dialog causes.
    Stored.clear();
    return Item;
  }

  // Input as a user gives it.
  void ClickOn(TControl* C) {
    // Aims 4 pixels in from the left edge at half the height, e.g. (4, 10) for a control 21 high,
    // and converts that point to the screen coordinates the injected input takes.
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(4, C->Height() / 2)));
    ProcessPendingMessages();
  }
  // Clicks into an edit and types Text over what it holds.
  void TypeOver(TCustomDBEditVx* E, const String& Text) {
    ClickOn(E);
    // The click alone would only place the caret; with everything selected, the first typed
    // character replaces the old text.
    E->SelectAll();
    Headless->TypeText(Text);
    ProcessPendingMessages();
  }
  // Clicks into a date or time editor and types the digits of Value in its
  // edit format, from its first position on.
  void TypeDateTime(TDBDateTimeEditVx* E, TDateTime Value) {
    ClickOn(E);
    // The click leaves the caret wherever it landed, so it is put at the first position with
    // nothing selected. The digits then fill the fields from the left.
    E->SetSelStart(0);
    E->SetSelLength(0);
    String Digits;
    // Keeps the digits and drops the separators: 12 * Hour in the format "HH:NN" is "12:00" and is
    // typed as "1200". Taking the editor's own format keeps the digits in the order of its fields,
    // for dates as well as times.
    for (char Ch : FormatDateTime(E->EditFormat(), Value))
      if (Ch >= '0' && Ch <= '9') Digits += Ch;
    Headless->TypeText(Digits);
    ProcessPendingMessages();
  }
  static TDateTime ValueOf(TDBDateTimeEditVx* E) { return E->Value().AsDateTime(); }

  TPlannerDataSourceVx* Source = nullptr;
  TPlannerWeekViewVx* View = nullptr;
  // One call of the storage handler. The defaulted comparison lets a test compare the whole of
  // Stored with an expected list.
  struct TWrite {
    TUpdateStatus Status;
    String Title;
    bool operator==(const TWrite&) const = default;
  };
  // Accepted writes in the order they came, so a comparison also catches a write too many.
  std::vector<TWrite> Stored;
  // Read at each write, so a test can switch it after SetUp has installed the handler.
  bool RefuseStorage = false;
};

// ------------------------------------------------------------------ the form

TEST_F(PlannerItemDialogTest, TheUnitInstallsTheControlsItemDialog) {
  // Neither this test nor the fixture sets the procedure, so it must already be in place when the
  // test begins.
  EXPECT_TRUE(PlannerItemDialogProcVx());
}

TEST_F(PlannerItemDialogTest, TheFormComesFromItsResourceWithTheLanguageTexts) {
  // The form is created directly and not shown, so these are the values it has before any item is
  // loaded into it.
  std::unique_ptr<TPlannerItemForm> D(NewForm<TPlannerItemForm>(Application()));
  TVexorLanguageConsts* Texts = VexorLanguageConsts();
  EXPECT_EQ(D->Caption(), Texts->PlannerItemForm_Caption());
  EXPECT_EQ(D->ClientWidth(), 480);
  EXPECT_EQ(D->ClientHeight(), 346);
  EXPECT_EQ(D->Label1->Caption(), "Title:");
  EXPECT_EQ(D->Label2->Caption(), "Start time:");
  EXPECT_EQ(D->Label3->Caption(), "End time:");
  EXPECT_EQ(D->AllDayCheck->Caption(), "All day event");
  EXPECT_EQ(D->cbxRecource->ControlLabel()->Caption(), "Resource:");
  EXPECT_EQ(D->OKButton->Caption(), "OK");
  EXPECT_EQ(D->CancelButton->Caption(), "Cancel");
  EXPECT_TRUE(D->OKButton->Default());
  EXPECT_TRUE(D->CancelButton->Cancel());
  // The half-hour boxes are there, hidden, with their 48 entries.
  for (TDBComboBoxVx* Box : {D->cbStartTimeEdit, D->cbFinishTimeEdit}) {
    EXPECT_FALSE(Box->Visible());
    // An ASSERT, because the lines below read entries 0 and 47. Two entries an hour make 48, and
    // the last lies 47 * 30 = 1410 minutes after midnight, which is 23:30.
    ASSERT_EQ(Box->Items()->Count(), 48);
    EXPECT_EQ(Box->Items()->Strings(0), "00:00");
    EXPECT_EQ(Box->Items()->Strings(47), "23:30");
    EXPECT_EQ(Box->DropDownBox()->Rows(), 20);
  }
  EXPECT_EQ(D->StartTimeEdit->EditFormat(), "HH:NN");
  EXPECT_EQ(D->StartDateEdit->Kind(), dtkDateVx);
  EXPECT_EQ(D->eBody->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_TRUE(D->eBody->WantReturns());
  EXPECT_EQ(D->cbxRecource->BoundsRect(), TRect(60, 120, 469, 141));

  // A language change in the system takes the texts again.
  D->OKButton->SetCaption("x");
  D->Label1->SetCaption("y");
  D->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(D->OKButton->Caption(), "OK");
  EXPECT_EQ(D->Label1->Caption(), "Title:");
}

TEST_F(PlannerItemDialogTest, WithoutResourcesTheResourceLineGoesAndTheMemoGrowsUp) {
  struct TCase {
    bool Resources;
  };
  // The case without resources has to come first: "Room 1" is added to the shared data source and
  // is not removed between the passes.
  for (const TCase& C : {TCase{false}, TCase{true}}) {
    SCOPED_TRACE(C.Resources);
    if (C.Resources) Source->Resources()->Add()->SetName("Room 1");
    TPlannerDataItemVx* Item = AddItem(March15 + 10 * Hour, March15 + 11 * Hour);
    bool ResourceShown = false, BevelShown = false, LabelShown = false;
    TRect Body, DateBevel;
    Drive({[&](TPlannerItemForm* D) {
             ResourceShown = D->cbxRecource->Visible();
             BevelShown = D->bvlAfterResource->Visible();
             // The label counts as shown only if it has a parent and its own flag is set. The
             // qualified call picks TCustomLabel's Visible, whatever a derived class declares
             // under that name.
             LabelShown = D->cbxRecource->ControlLabel()->Parent() &&
                          D->cbxRecource->ControlLabel()->TCustomLabel::Visible();
             Body = D->eBody->BoundsRect();
             DateBevel = D->bevelAfterDateTime->BoundsRect();
             ClickOn(D->CancelButton);
           }},
          [&] { EXPECT_FALSE(EditPlanItem(Control, Item)); });
    EXPECT_EQ(ResourceShown, C.Resources);
    EXPECT_EQ(BevelShown, C.Resources);
    EXPECT_EQ(LabelShown, C.Resources);
    // The bottom edge is 161 + 135 = 296 in both cases and only the top moves. With resources the
    // memo is 135 high; without them it starts right below the date bevel and gains the space
    // between.
    EXPECT_EQ(Body.Top, C.Resources ? 161 : DateBevel.Bottom);
    EXPECT_EQ(Body.Bottom, 161 + 135);
    EXPECT_EQ(Body.Left, 8);
  }
}

// ------------------------------------------------------------------ editing

TEST_F(PlannerItemDialogTest, TheEndKeepsTheDurationWhileTheStartChanges) {
  // The item lasts 90 minutes, so moving the start to 12:00 has to carry the end to 13:30.
  TPlannerDataItemVx* Item = AddItem(March15 + 10 * Hour, March15 + 11.5 * Hour);
  String EndAfterStart, StartAfterEnd, EndAfterEnd;
  Drive({[&](TPlannerItemForm* D) {
           TypeDateTime(D->StartTimeEdit, 12 * Hour);
           EndAfterStart = HoursMinutes(ValueOf(D->FinishTimeEdit));
           // Typed after the start, since a change of the start would move the end again. Changing
           // the end must leave the start at 12:00, which makes the item two hours long.
           TypeDateTime(D->FinishTimeEdit, 14 * Hour);
           EndAfterEnd = HoursMinutes(ValueOf(D->FinishTimeEdit));
           StartAfterEnd = HoursMinutes(ValueOf(D->StartTimeEdit));
           ClickOn(D->OKButton);
         }},
        [&] { EXPECT_TRUE(EditPlanItem(Control, Item)); });
  EXPECT_EQ(EndAfterStart, "13:30");
  EXPECT_EQ(EndAfterEnd, "14:00");
  EXPECT_EQ(StartAfterEnd, "12:00");
  EXPECT_EQ(Item->StartTime(), March15 + 12 * Hour);
  EXPECT_EQ(Item->EndTime(), March15 + 14 * Hour);
  // Both times changed, yet the storage must see a single write.
  EXPECT_EQ(Stored, (std::vector<TWrite>{{usModified, "Lunch"}}));
}

TEST_F(PlannerItemDialogTest, TheEndDateKeepsItsDistanceFromTheStartDate) {
  const TDateTime May3 = EncodeDate(2027, 5, 3);
  Control->SetCurrentTime(May3);
  // A whole unit of TDateTime is a day, so the item ends two days after it starts, at the same
  // time of day. Moving the start from the 3rd to the 10th must therefore move the end from the
  // 5th to the 12th, with both times still at 09:00.
  TPlannerDataItemVx* Item = AddItem(May3 + 9 * Hour, May3 + 2 + 9 * Hour);
  TDateTime EndDate = 0;
  Drive({[&](TPlannerItemForm* D) {
           TypeDateTime(D->StartDateEdit, EncodeDate(2027, 5, 10));
           EndDate = ValueOf(D->EndDateEdit);
           ClickOn(D->OKButton);
         }},
        [&] { EXPECT_TRUE(EditPlanItem(Control, Item)); });
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EndDate), "2027-05-12");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", Item->StartTime()), "2027-05-10 09:00");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", Item->EndTime()), "2027-05-12 09:00");
}

TEST_F(PlannerItemDialogTest, OkWithTheEndBeforeTheStartKeepsTheDialogOpenWithWhatWasTyped) {
  Control->SetCurrentTime(March15);
  View->SetOptions(TPlannerGridOptionsVx{pgoAddEventOnDoubleClickVx});
  ProcessPendingMessages();
  // Queued before the dialog opens, because the message comes up inside the first step's OK click
  // and needs its answer there.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  String TitleAfterRefusal, BodyAfterRefusal;
  bool OpenAfterRefusal = false;
  Drive({[&](TPlannerItemForm* D) {
           TypeOver(D->eTitle, "Dentist");
           ClickOn(D->eBody);
           Headless->TypeText("Bring the card");
           ProcessPendingMessages();
           // The end an hour before the start on the same day.
           TypeDateTime(D->StartTimeEdit, 10 * Hour);
           // Must follow the start time: typing the start shifts the end along with it, and would
           // undo an end entered earlier.
           TypeDateTime(D->FinishTimeEdit, 9 * Hour);
           ClickOn(D->OKButton);
         },
         [&](TPlannerItemForm* D) {
           // This step runs on a later turn of the loop, after the refusal has been answered, so
           // it sees what the user would go on working with.
           OpenAfterRefusal = D->Visible();
           TitleAfterRefusal = D->eTitle->Text();
           BodyAfterRefusal = D->eBody->Text();
           TypeDateTime(D->FinishTimeEdit, 12 * Hour);
           ClickOn(D->OKButton);
         }},
        [&] { EditNewItem(Control); });
  const auto& Asked = HeadlessDialogResponder()->Questions();
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Text, "The EndTime is before the StartTime");
  EXPECT_TRUE(OpenAfterRefusal);
  EXPECT_EQ(TitleAfterRefusal, "Dentist");
  EXPECT_EQ(BodyAfterRefusal, "Bring the card");
  // A single insert shows that the refused first OK wrote nothing.
  EXPECT_EQ(Stored, (std::vector<TWrite>{{usInserted, "Dentist"}}));
  ASSERT_EQ(Source->Count(), 1);
  TPlannerDataItemVx* Item = Source->Items(0);
  EXPECT_EQ(Item->Body(), "Bring the card");
  // From 10:00 to the corrected 12:00. Times are fractions of a day, so the tolerance of 1e-9 is
  // less than a tenth of a millisecond.
  EXPECT_NEAR(Item->Duration(), 2 * Hour, 1e-9);
}

TEST_F(PlannerItemDialogTest, ANewItemIsLeftBehindOnlyWhenConfirmedAndStored) {
  // Items is the number left in the data source, Raises tells whether the exception reaches the
  // caller of EditNewItem, and Messages counts the message dialogs shown.
  struct TCase {
    const char* Name;
    bool Ok;
    bool Refuse;        // the application's check refuses the change
    bool StorageFails;  // the storage raises
    Integer Items;
    bool Raises;
    size_t Messages;
  };
  for (const TCase& C : {TCase{"Cancel", false, false, false, 0, false, 0},
                         TCase{"Ok", true, false, false, 1, false, 0},
                         TCase{"CheckRefuses", true, true, false, 0, false, 1},
                         TCase{"StorageFails", true, false, true, 0, true, 0}}) {
    SCOPED_TRACE(C.Name);
    Source->ClearItems();
    Stored.clear();
    // The questions are counted per case, so those of the case before must go.
    HeadlessDialogResponder()->Reset();
    // Set only after ClearItems, so that the failure hits the dialog's own write and not the
    // clearing up.
    RefuseStorage = C.StorageFails;
    Control->SetOnCheckPlannerItemInteractiveChanging(
        [&](TPlannerControlVx*, TCustomPlannerViewVx*, TPlannerDataItemVx*, TPlannerDataItemVx*, bool& Allowed,
            String& ErrorText) {
          // Without a refusal, Allowed and ErrorText stay as they were passed in.
          if (!C.Refuse) return;
          Allowed = false;
          ErrorText = "Booked out";
        });
    String Title;
    bool Raised = false;
    Drive({[&](TPlannerItemForm* D) {
            Title = D->eTitle->Text();
            // There is just this one step, so Drive also checks that OK closes the dialog when the
            // application's check or the storage turns the new item down. A form still open
            // afterwards would count as a failure.
            ClickOn(C.Ok ? D->OKButton : D->CancelButton);
          }},
          [&] {
            // Caught inside Open so that Drive still removes its handlers and makes its checks.
            try {
              EditNewItem(Control);
            } catch (const Exception& E) {
              Raised = true;
              EXPECT_EQ(E.Message(), "the storage is read-only");
            }
          });
    RefuseStorage = false;
    EXPECT_EQ(Title, "New Item");
    EXPECT_EQ(Raised, C.Raises);
    // After a storage error the count must be 0 as well: the new item may not stay in the data
    // source when its write failed.
    EXPECT_EQ(Source->Count(), C.Items);
    ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), C.Messages);
    if (C.Messages) {
      EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, "Booked out");
    }
  }
}

// Runs once with integer keys and once with text keys, because the key has to come back from the
// chosen entry in its own type.
TEST_F(PlannerItemDialogTest, TheChosenEntryGivesItsResourcesOwnKey) {
  struct TCase {
    const char* Name;
    Variant FirstKey, SecondKey;
  };
  for (const TCase& C : {TCase{"Numbers", Variant(7), Variant(8)}, TCase{"Texts", Variant("A7"), Variant("B8")}}) {
    SCOPED_TRACE(C.Name);
    // Items are cleared before the resources, since they may still refer to them.
    Source->ClearItems();
    Source->Resources()->Clear();
    TPlannerResourceVx* First = Source->Resources()->Add();
    First->SetName("Room 7");
    First->SetResourceID(C.FirstKey);
    TPlannerResourceVx* Second = Source->Resources()->Add();
    Second->SetName("Room 8");
    Second->SetResourceID(C.SecondKey);
    TPlannerDataItemVx* Item = AddItem(March15 + 10 * Hour, March15 + 11 * Hour, "Lunch", First);
    // Starts at -2 because -1 is what a combo box reports for no selection; an unset value can
    // thus be told from an empty box.
    Integer Selected = -2;
    String Shown, Chosen;
    Drive({[&](TPlannerItemForm* D) {
            Selected = D->cbxRecource->ItemIndex();
            Shown = D->cbxRecource->Text();
            // A click drops the list down; the second entry is chosen from the keyboard.
            ClickOn(D->cbxRecource);
            // The item's resource is entry 0, so one step down reaches entry 1, and Return takes
            // it.
            Headless->KeyPress(VK_DOWN);
            Headless->KeyPress(VK_RETURN);
            ProcessPendingMessages();
            Chosen = D->cbxRecource->Text();
            ClickOn(D->OKButton);
          }},
          [&] { EXPECT_TRUE(EditPlanItem(Control, Item)); });
    EXPECT_EQ(Selected, 0);
    EXPECT_EQ(Shown, "Room 7");
    EXPECT_EQ(Chosen, "Room 8");
    EXPECT_EQ(Item->Resource(), Second);
    // Comparing types as well as values catches a key that was turned into text on the way, such
    // as 8 into "8".
    EXPECT_EQ(Item->ResourceID().VType(), C.SecondKey.VType());
    EXPECT_TRUE(VarSameValue(Item->ResourceID(), C.SecondKey));
  }
}

// Either reason is enough to lock the form: the item's own flag, or a planner whose allowed
// operations lack changing items.
TEST_F(PlannerItemDialogTest, AnItemThatMayNotChangeOpensReadOnly) {
  struct TCase {
    const char* Name;
    bool ItemReadOnly;
    bool PlannerAllowsChanges;
    bool Editable;
  };
  for (const TCase& C : {TCase{"Editable", false, true, true}, TCase{"ReadOnlyItem", true, true, false},
                         TCase{"PlannerWithoutChanges", false, false, false}}) {
    SCOPED_TRACE(C.Name);
    TPlannerDataItemVx* Item = AddItem(March15 + 10 * Hour, March15 + 11 * Hour);
    Item->SetReadOnly(C.ItemReadOnly);
    Control->SetAllowedOperations(C.PlannerAllowsChanges ? TPlannerAllowedOperationsVx{paoChangePlanItemVx}
                                                         : TPlannerAllowedOperationsVx{});
    bool OkEnabled = false, CheckEnabled = false;
    std::vector<bool> ReadOnly;
    std::vector<TStep> Steps{[&](TPlannerItemForm* D) {
            OkEnabled = D->OKButton->Enabled();
            CheckEnabled = D->AllDayCheck->Enabled();
            // The list type is spelled out because the editors are of different classes; a plain
            // braced list would have no common pointer type to deduce.
            for (TCustomDBEditVx* E : std::initializer_list<TCustomDBEditVx*>{
                     D->eTitle, D->eBody, D->cbxRecource, D->StartDateEdit, D->EndDateEdit, D->StartTimeEdit,
                     D->FinishTimeEdit, D->cbStartTimeEdit, D->cbFinishTimeEdit})
              ReadOnly.push_back(E->ReadOnly());
            // Typing changes nothing; OK (when disabled) does not close.
            TypeOver(D->eTitle, "Changed");
            // On an editable item this closes the dialog and stores the title. On a locked one the
            // form has to stay open for the next step.
            ClickOn(D->OKButton);
          }};
    // A dialog that may not change the item stays open until Cancel.
    if (!C.Editable) Steps.push_back([&](TPlannerItemForm* D) { ClickOn(D->CancelButton); });
    Drive(Steps, [&] { EXPECT_EQ(EditPlanItem(Control, Item), C.Editable); });
    EXPECT_EQ(OkEnabled, C.Editable);
    EXPECT_EQ(CheckEnabled, C.Editable);
    // Nine entries, one for each editor in the list above; the count has to follow when an editor
    // is added there.
    EXPECT_EQ(ReadOnly, std::vector<bool>(9, !C.Editable));
    EXPECT_EQ(Item->Title(), C.Editable ? "Changed" : "Lunch");
  }
}

// The boxes start at 10:00 and 11:30, 90 minutes apart. "12:00" moves the finish to 13:30 and "
// 9:30", with a blank for the leading digit, to 11:00. A text without the colon in its place or
// with a letter for a digit leaves 11:30 alone.
TEST_F(PlannerItemDialogTest, TheHalfHourBoxesMoveTheFinishOnlyForAWholeTimeText) {
  struct TCase {
    const char* Typed;
    const char* Finish;
  };
  for (const TCase& C : {TCase{"12:00", "13:30"}, TCase{" 9:30", "11:00"}, TCase{"12.00", "11:30"},
                         TCase{"1200", "11:30"}, TCase{"x2:00", "11:30"}}) {
    SCOPED_TRACE(C.Typed);
    std::unique_ptr<TPlannerItemForm> D(NewForm<TPlannerItemForm>(Application()));
    D->SetBounds(0, 0, 500, 400);
    // Shown for the test: the dialog keeps them hidden.
    D->cbStartTimeEdit->SetVisible(true);
    // Both texts are set before the form is shown, so the 90 minutes between them are in place
    // before the box gets the focus.
    D->cbStartTimeEdit->SetText("10:00");
    D->cbFinishTimeEdit->SetText("11:30");
    D->Show();
    ProcessPendingMessages();
    // The box has the focus when its text changes, as it would while a user types.
    D->cbStartTimeEdit->SetFocus();
    ProcessPendingMessages();
    D->cbStartTimeEdit->SetText(C.Typed);
    // Checked without pumping messages in between, so the finish has to follow within the SetText
    // call itself.
    EXPECT_EQ(D->cbFinishTimeEdit->Text(), C.Finish);
    D->Hide();
  }
}

// ------------------------------------------------------------------ through the control

TEST_F(PlannerItemDialogTest, ADoubleClickOnAnEmptyWeekCellOpensTheDialogAndOkAddsTheItem) {
  View->SetOptions(TPlannerGridOptionsVx{pgoAddEventOnDoubleClickVx});
  ProcessPendingMessages();
  const TRect Cell = View->CellRect(View->DataColsOffset() + 1, 20, false, true);
  // The middle of the cell keeps the click away from the borders to neighbouring cells.
  const TPoint At((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  TDateTime Start = 0, End = 0;
  Drive({[&](TPlannerItemForm* D) {
           // The form's proposed times are read before anything is typed; the item must end up
           // with these.
           Start = D->FormStarDate();
           End = D->FormEndDate();
           TypeOver(D->eTitle, "Stand-up");
           ClickOn(D->OKButton);
         }},
        [&] {
          // Moves the injected clock on, so the double click stands apart in time from any earlier
          // input.
          Headless->AdvanceClock(1000);
          // The dialog opens while this input is being handled, so the lambda returns only after
          // the steps have closed it.
          Headless->DoubleClick(bmbLeft, View->ClientToScreen(At));
          ProcessPendingMessages();
        });
  ASSERT_EQ(Source->Count(), 1);
  TPlannerDataItemVx* Item = Source->Items(0);
  EXPECT_EQ(Item->Title(), "Stand-up");
  // The item has to hold the form's times as NormalizeDateTime gives them, and then they match
  // exactly.
  EXPECT_EQ(Item->StartTime(), NormalizeDateTime(Start));
  EXPECT_EQ(Item->EndTime(), NormalizeDateTime(End));
  EXPECT_NEAR(Item->Duration(), 0.5 * Hour, 1e-9);
  EXPECT_EQ(Stored, (std::vector<TWrite>{{usInserted, "Stand-up"}}));
}

// ------------------------------------------------------------------ reading order

TEST_F(PlannerItemDialogTest, RightToLeftMirrorsTheControlsAndTheirAnchors) {
  std::unique_ptr<TPlannerItemForm> D(NewForm<TPlannerItemForm>(Application()));
  // Position and width are taken before the switch, as the expected mirrored places are worked out
  // from them.
  const TRect Title = D->Label1->BoundsRect(), Ok = D->OKButton->BoundsRect();
  const Integer Width = D->ClientWidth();
  D->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(D->ChildrenRightToLeft());
  // A control's new left edge is the client width less its old right edge: in a width of 480, one
  // reaching from 60 to 469 would start at 11.
  EXPECT_EQ(D->Label1->Left(), Width - Title.Right);
  EXPECT_EQ(D->OKButton->Left(), Width - Ok.Right);
  EXPECT_EQ(D->Label1->Anchors(), (TAnchors{akTop, akRight}));
  EXPECT_EQ(D->StartDateEdit->Anchors(), (TAnchors{akTop, akRight}));
  // Left and right anchors trade places while top and bottom stay. The title edit below is
  // anchored on both sides, so its set does not change.
  EXPECT_EQ(D->OKButton->Anchors(), (TAnchors{akLeft, akBottom}));
  EXPECT_EQ(D->eTitle->Anchors(), (TAnchors{akLeft, akTop, akRight}));
  EXPECT_EQ(D->cbxRecource->ControlLabelLocation()->Position(), lpRightTextBaselineVx);
  // Switching back has to restore the exact rectangles and anchors, so mirroring twice may not
  // lose or shift anything.
  D->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(D->ChildrenRightToLeft());
  EXPECT_EQ(D->Label1->BoundsRect(), Title);
  EXPECT_EQ(D->OKButton->BoundsRect(), Ok);
  EXPECT_EQ(D->Label1->Anchors(), (TAnchors{akLeft, akTop}));
  EXPECT_EQ(D->OKButton->Anchors(), (TAnchors{akRight, akBottom}));
  EXPECT_EQ(D->cbxRecource->ControlLabelLocation()->Position(), lpLeftTextBaselineVx);
}

}  // namespace
}  // namespace vx::test
