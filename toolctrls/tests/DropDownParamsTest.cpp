// The call parameters of drop-down forms: choosing the form, passing
// values in, taking them back, the form's size across runs, the
// just-closed message and errors while taking results back.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {

// A drop-down form that records its runs; the test ends a run with Finish.
class TRecordingDropDownForm : public TForm, public IDropDownFormVx {
  VX_CLASS(TRecordingDropDownForm, TForm)
 public:
  // Made and Freed count constructions and destructions across the class, so a test can tell a
  // reused instance from a newly created one without holding a pointer to it.
  explicit TRecordingDropDownForm(TComponent* AOwner) : TForm(AOwner, 0) { ++Made; }
  ~TRecordingDropDownForm() override { ++Freed; }
  // The parameters open the form through ExecuteNomodal, so the local-loop variant is a stub that
  // reports no result.
  bool Execute(TControl*, TControl*, TDropDownAlign, TDynVarsVx*) override { return false; }
  bool GetReadOnly() override { return FReadOnly; }
  // Nothing runs here: the arguments are stored for the test to inspect and the form is shown. The
  // run stays pending until Finish hands the stored bag and system parameters back through the
  // callback.
  void ExecuteNomodal(const TRect& R, TControl*, TDropDownAlign A, TDynVarsVx* D, TDropDownFormSysParams* S,
                      TDropDownFormCallbackProcVx C) override {
    Rect = R;
    Align = A;
    DynParams = D;
    SysParams = S;
    Callback = std::move(C);
    Show();
  }
  // Closing from code does nothing, so a recorded run ends only when the test calls Finish and
  // chooses the result itself.
  void Close() override {}
  void SetReadOnly(bool Value) override { FReadOnly = Value; }
  // Ends the run as the form's own close would.
  void Finish(bool Accept) {
    // The callback is moved to a local and the member is cleared before the call. A run started
    // from inside the callback can then store its own callback without it being wiped afterwards,
    // and the function being executed does not live in a member that could change under it. Finish
    // itself does not hide the form.
    auto C = std::move(Callback);
    Callback = nullptr;
    C(this, Accept, DynParams, SysParams);
  }
  TRect Rect;
  TDropDownAlign Align = daLeft;
  TDynVarsVx* DynParams = nullptr;
  TDropDownFormSysParams* SysParams = nullptr;
  TDropDownFormCallbackProcVx Callback;
  bool FReadOnly = false;
  static inline Integer Made = 0;
  static inline Integer Freed = 0;
  static inline TRecordingDropDownForm* Shared = nullptr;
  // The registration takes the address of this function, not the value of Shared, so a test
  // switches between a shared form and a newly made one just by assigning Shared.
  static TCustomForm* GetGlobalRef() { return Shared; }
};
VX_IMPLEMENT_CLASS(TRecordingDropDownForm)

// A form that is no drop-down form.
class TPlainTestForm : public TForm {
  VX_CLASS(TPlainTestForm, TForm)
 public:
  explicit TPlainTestForm(TComponent* AOwner) : TForm(AOwner, 0) { ++Made; }
  ~TPlainTestForm() override { ++Freed; }
  static inline Integer Made = 0;
  static inline Integer Freed = 0;
};
VX_IMPLEMENT_CLASS(TPlainTestForm)

namespace {

class DropDownParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    RegisterClass(TRecordingDropDownForm::StaticClass());
    RegisterClass(TPlainTestForm::StaticClass());
    // The recording form is registered twice: by name in the general class registry, and here as a
    // drop-down form class with its shared-instance getter. TPlainTestForm gets the first
    // registration only, which is what lets a test find it by name and still see it refused.
    RegisterDropDownFormClassVx(TRecordingDropDownForm::StaticClass(), &TRecordingDropDownForm::GetGlobalRef);
    // The counters are static and survive from test to test. They are cleared before Form is
    // created, so Made is already 1 when a test body starts.
    TRecordingDropDownForm::Made = TRecordingDropDownForm::Freed = 0;
    TRecordingDropDownForm::Shared = nullptr;
    Host = new TForm(nullptr, 0);
    Host->SetBounds(100, 100, 300, 200);
    Edit = new TWinControl(Host);
    Edit->SetParent(Host);
    Edit->SetBounds(10, 10, 120, 21);
    Host->Show();
    Form = new TRecordingDropDownForm(nullptr);
    Form->SetBounds(0, 0, 150, 90);
    DS.FieldDefs()->Add("A", ftInteger);
    DS.FieldDefs()->Add("B", ftString, 20);
    DS.Open();
    // The data set holds a single record, A = 7 and B = "seven", and Post leaves it current and in
    // browse state, the starting point the tests compare against.
    DS.Append();
    DS.FieldByName("A")->SetAsInteger(7);
    DS.FieldByName("B")->SetAsString("seven");
    DS.Post();
    Source.SetDataSet(&DS);
    Link.SetDataSource(&Source);
    P.FEditControl = Edit;
    P.FDataLink = &Link;
    P.FField = DS.FieldByName("B");
    // These two hooks play the edit control's value: reading yields ControlValue and assigning
    // overwrites it, so a test sees what was taken back without a real editor.
    P.FOnGetVarValueProc = [this](Variant& V) { V = ControlValue; };
    P.FOnSetVarValueProc = [this](const Variant& V) { ControlValue = V; };
    ProcessPendingMessages();
  }
  void TearDown() override {
    // Form was made without an owner, so deleting Host would not free it. Edit belongs to Host and
    // goes with it.
    delete Form;
    delete Host;
    UnregisterDropDownFormClassVx(TRecordingDropDownForm::StaticClass());
    UnRegisterClass(TRecordingDropDownForm::StaticClass());
    UnRegisterClass(TPlainTestForm::StaticClass());
    ProcessPendingMessages();
    MSG M;
    // What is still queued after the pump is removed without being dispatched. A just-closed
    // message left here could otherwise be found by a later test that asks DropDownJustClosedVx.
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // Opens Form through the parameters; Handled as the call left it.
  bool Open() {
    // Handled starts false, so a true result can only have been set by the call.
    bool Handled = false;
    P.CheckShowDropDownForm(Handled);
    return Handled;
  }
  THeadlessBackend* Headless = nullptr;
  TForm* Host = nullptr;
  TWinControl* Edit = nullptr;
  TRecordingDropDownForm* Form = nullptr;
  TRefDataSet DS{nullptr};
  TDataSource Source{nullptr};
  TDataLink Link;
  TDropDownFormCallParamsVx P;
  // The control's value differs from the field's "seven" on purpose: the tests can then tell which
  // of the two was passed to the form.
  Variant ControlValue = String("typed");
};

TEST_F(DropDownParamsTest, Defaults) {
  TDropDownFormCallParamsVx D;
  EXPECT_EQ(D.Align(), daCenter);
  EXPECT_EQ(D.PassParams(), pspFieldValueVx);
  EXPECT_EQ(D.FormWidth(), -1);
  EXPECT_EQ(D.FormHeight(), -1);
  EXPECT_TRUE(D.SaveFormSize());
  // No read hook is set on D, so there is no control value to fetch and the result is an empty
  // variant rather than an error.
  EXPECT_EQ(D.GetControlValue().VType(), varEmpty);
  TDropDownFormCallParamsVx Other;
  EXPECT_THROW(D.Assign(&Other), EConvertError);
}

TEST_F(DropDownParamsTest, DefaultRunPassesTheValueAndAssignsItBackOnOk) {
  P.SetDropDownForm(Form);
  ASSERT_TRUE(Open());
  ASSERT_NE(Form->DynParams, nullptr);
  ASSERT_EQ(Form->DynParams->Count(), 1);
  // The default mode passes one variable, named after FField. Its value is the control's current
  // "typed", not the "seven" stored in the record.
  EXPECT_EQ(Form->DynParams->Items(0)->Name(), "B");
  EXPECT_EQ(Form->DynParams->Items(0)->Data(), Variant(String("typed")));
  EXPECT_EQ(Form->Align, daCenter);
  EXPECT_EQ(Form->Rect, ClientToScreenRect(Edit));
  // The form returns its result by changing the bag it was given; the callback reads the same
  // items again when the run is accepted.
  Form->DynParams->Items(0)->SetData(String("picked"));
  Form->Finish(true);
  EXPECT_EQ(ControlValue, Variant(String("picked")));
  // The data set was put into edit state for the assignment and posted.
  EXPECT_EQ(DS.State(), dsBrowse);
  EXPECT_FALSE(Form->Visible());
}

TEST_F(DropDownParamsTest, CancelAssignsNothingAndLeavesTheDataSetBrowsing) {
  P.SetDropDownForm(Form);
  Integer Edits = 0;
  // Comparing the final state alone would miss an edit that was begun and then cancelled, so the
  // edits are counted.
  DS.SetBeforeEdit([&](TDataSet*) { ++Edits; });
  ASSERT_TRUE(Open());
  Form->DynParams->Items(0)->SetData(String("picked"));
  Form->Finish(false);
  EXPECT_EQ(ControlValue, Variant(String("typed")));
  EXPECT_EQ(Edits, 0);
}

// Only names present in the bag are assigned back: a field the bag lacks
// keeps its value.
TEST_F(DropDownParamsTest, AssignBackByFieldNamesInOneEditAndLeavesMissingNamesAlone) {
  // The bag is what the form hands back, A and B the field values expected afterwards. With only A
  // = 5 in the bag, B stays "seven"; the lower-case "b" still reaches field B, so names match
  // without regard to case; an empty bag leaves 7 and "seven".
  const struct {
    std::vector<std::pair<String, Variant>> Bag;
    Variant A, B;
  } Cases[] = {
      {{{"A", 42}, {"B", String("forty-two")}}, 42, String("forty-two")},
      {{{"A", 5}}, 5, String("seven")},
      {{{"b", String("lower")}}, 7, String("lower")},
      {{}, 7, String("seven")},
  };
  for (const auto& C : Cases) {
    // The record is put back before the counting handlers are installed, so this edit and post are
    // not counted.
    DS.Edit();
    DS.FieldByName("A")->SetAsInteger(7);
    DS.FieldByName("B")->SetAsString("seven");
    DS.Post();
    Integer Edits = 0, Posts = 0;
    DS.SetBeforeEdit([&](TDataSet*) { ++Edits; });
    DS.SetBeforePost([&](TDataSet*) { ++Posts; });
    P.SetDropDownForm(Form);
    P.SetPassParams(pspCustomValuesVx);
    P.SetAssignBackFieldNames("A;B");
    ASSERT_TRUE(Open());
    // Custom mode passes nothing by itself, so the bag holds exactly what the case adds next.
    EXPECT_EQ(Form->DynParams->Count(), 0);
    for (const auto& [Name, Value] : C.Bag) Form->DynParams->CreateDynVar(Name, Value);
    Form->Finish(true);
    EXPECT_EQ(DS.FieldByName("A")->Value(), C.A);
    EXPECT_EQ(DS.FieldByName("B")->Value(), C.B);
    // Both fields are assigned within one edit and one post. The counts are 1 for the empty bag
    // too: an accepted run opens and posts the edit even when no name matches.
    EXPECT_EQ(Edits, 1);
    EXPECT_EQ(Posts, 1);
    // With assign-back names set, the results go to the fields and the control's write hook is not
    // called.
    EXPECT_EQ(ControlValue, Variant(String("typed")));
    // The handlers refer to counters local to this pass of the loop, so they must be removed
    // before the next pass edits the record.
    DS.SetBeforeEdit(nullptr);
    DS.SetBeforePost(nullptr);
  }
}

TEST_F(DropDownParamsTest, PassModesFillTheBag) {
  // Names come out in the order of the list, so "B;A" gives B before A, while record mode follows
  // the field order. Custom mode ignores the list: "A" still gives an empty bag.
  const struct {
    TDropDownPassParamsVx Mode;
    String Names;
    std::vector<String> Expected;
  } Cases[] = {
      {pspByFieldNamesVx, "B;A", {"B", "A"}},
      {pspByFieldNamesVx, "", {}},
      {pspFieldValueVx, "", {"B"}},
      {pspRecordValuesVx, "", {"A", "B"}},
      {pspCustomValuesVx, "A", {}},
  };
  for (const auto& C : Cases) {
    P.SetPassParams(C.Mode);
    P.SetPassFieldNames(C.Names);
    TDynVarsVx Bag(nullptr);
    P.FillPassParams(&Bag);
    std::vector<String> Names;
    for (Integer I = 0; I < Bag.Count(); ++I) Names.push_back(Bag.Items(I)->Name());
    EXPECT_EQ(Names, C.Expected) << C.Mode << " " << C.Names;
  }
  // A name listed twice is not merged: the second A collides in the bag and raises.
  P.SetPassParams(pspByFieldNamesVx);
  P.SetPassFieldNames("A;A");
  TDynVarsVx Bag(nullptr);
  ExpectRaises<Exception>([&] { P.FillPassParams(&Bag); }, "A Variable named 'A' already exists in the Collection");
}

TEST_F(DropDownParamsTest, UnregisteredClassRaisesBeforeAnythingIsCreated) {
  P.SetDropDownFormClassName("TNoSuchForm");
  Integer Opens = 0;
  // The open handler counts its calls, to show that the class is checked before the handler gets
  // to run.
  P.FOnOpenDropDownFormProc = [&](TControl*, TEditButtonVx*, TCustomForm*&, TDynVarsVx*) { ++Opens; };
  bool Handled = false;
  ExpectRaises<Exception>([&] { P.CheckShowDropDownForm(Handled); }, "Class 'TNoSuchForm' is not registered");
  EXPECT_FALSE(Handled);
  EXPECT_EQ(Opens, 0);
  // A registered class that is no drop-down form class is refused as well.
  P.SetDropDownFormClassName("TPlainTestForm");
  // The name is found in the class registry this time, but the class was not registered as a
  // drop-down form class. The refusal comes before construction, so Made stays 0.
  ExpectRaises<Exception>([&] { P.CheckShowDropDownForm(Handled); },
                          "Class 'TPlainTestForm' is not a drop-down form class");
  EXPECT_EQ(TPlainTestForm::Made, 0);
}

TEST_F(DropDownParamsTest, ClassNameOpensTheSharedInstanceOrAFormFreedOnClose) {
  P.SetDropDownFormClassName("TRecordingDropDownForm");
  // With a shared instance available the class name leads to it: no form is constructed, and the
  // run must not free a form that others use.
  TRecordingDropDownForm::Shared = Form;
  const Integer Before = TRecordingDropDownForm::Made;
  ASSERT_TRUE(Open());
  EXPECT_EQ(TRecordingDropDownForm::Made, Before);
  EXPECT_FALSE(Form->SysParams->FreeFormOnClose);
  Form->Finish(false);

  TRecordingDropDownForm::Shared = nullptr;
  ASSERT_TRUE(Open());
  EXPECT_EQ(TRecordingDropDownForm::Made, Before + 1);
  // The form made for the run is owned by the edit control, so it is the last of Edit's
  // components.
  auto* Made = static_cast<TRecordingDropDownForm*>(Edit->Components(Edit->ComponentCount() - 1));
  ASSERT_NE(Made->SysParams, nullptr);
  EXPECT_TRUE(Made->SysParams->FreeFormOnClose);
  Made->Finish(false);
  // The recording form does not act on FreeFormOnClose, so the test frees it. Its destructor also
  // takes it off Edit's component list.
  delete Made;
}

TEST_F(DropDownParamsTest, AFormWithoutTheInterfaceOpensNothing) {
  TPlainTestForm::Made = TPlainTestForm::Freed = 0;
  // The open handler swaps in a form that is no drop-down form.
  P.FOnGetActualDropDownFormProc = [](TCustomForm*& F, bool& FreeOnClose) {
    // No form or class name is set, so the form comes from this handler alone. Since it asks for
    // freeing on close, the parameters must free the form when they turn it down; otherwise it
    // would leak, as no run ever ends.
    F = new TPlainTestForm(nullptr);
    FreeOnClose = true;
  };
  bool Handled = false;
  P.CheckShowDropDownForm(Handled);
  EXPECT_FALSE(Handled);
  EXPECT_EQ(TPlainTestForm::Made, 1);
  EXPECT_EQ(TPlainTestForm::Freed, 1);
  P.FOnGetActualDropDownFormProc = nullptr;
  // With no handler, form or class name there is nothing to open, and the call returns quietly
  // instead of raising.
  EXPECT_FALSE(Open());
}

TEST_F(DropDownParamsTest, FormSizeIsKeptInTheParametersAndTheSharedFormGoesBack) {
  const struct {
    // Widths of -1 and 0 both mean that no width is set, so the form opens at its own 150; 220
    // overrides it.
    Integer FormWidth, OpenedWidth;
  } Cases[] = {{-1, 150}, {0, 150}, {220, 220}};
  for (const auto& C : Cases) {
    Form->SetBounds(0, 0, 150, 90);
    P.SetDropDownForm(Form);
    P.SetFormWidth(C.FormWidth);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Form->Width(), C.OpenedWidth) << C.FormWidth;
    EXPECT_EQ(P.OldFormWidth, 150);
    // The user widens the form.
    Form->SetWidth(260);
    Form->SetHeight(120);
    Form->Finish(true);
    // The size at closing, 260 by 120, is kept in the parameters for the next run, while the form
    // returns to the 150 by 90 it had before opening.
    EXPECT_EQ(P.FormWidth(), 260);
    EXPECT_EQ(P.FormHeight(), 120);
    EXPECT_EQ(Form->Width(), 150);
    EXPECT_EQ(Form->Height(), 90);
    // The run just stored a height of 120. It is cleared because each case sets only the width,
    // and the next one would otherwise open at that height.
    P.SetFormHeight(-1);
  }
}

TEST_F(DropDownParamsTest, TheCloseIsPostedToTheOwnerAndTheCloseHandlerGetsNoButton) {
  TEditButtonVx Button(Edit);
  auto* Control = Button.CreateEditButtonControl();
  P.FEditButton = &Button;
  P.FEditButtonControl = Control;
  P.SetDropDownForm(Form);
  TEditButtonVx* OpenButton = nullptr;
  // This starts as a non-null pointer, so finding null later proves that the close handler ran and
  // was given no button.
  TEditButtonVx* CloseButton = &Button;
  P.FOnOpenDropDownFormProc = [&](TControl*, TEditButtonVx* B, TCustomForm*&, TDynVarsVx*) { OpenButton = B; };
  P.FOnCloseDropDownFormProc = [&](TControl*, TEditButtonVx* B, bool, TCustomForm*, TDynVarsVx*) { CloseButton = B; };
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Control->AlwaysDown());
  EXPECT_EQ(OpenButton, &Button);
  // The control is held down while the form is open, but no message is waiting yet: it is posted
  // by the close.
  EXPECT_FALSE(DropDownJustClosedVx(Edit->Handle(), &Button));
  Form->Finish(false);
  EXPECT_EQ(CloseButton, nullptr);
  EXPECT_TRUE(DropDownJustClosedVx(Edit->Handle(), &Button));
  // The query matches the button as well as the window, so asking with another object finds
  // nothing even though a message is queued.
  EXPECT_FALSE(DropDownJustClosedVx(Edit->Handle(), Edit));
  // The message stays queued for the owner.
  EXPECT_TRUE(DropDownJustClosedVx(Edit->Handle(), &Button));
}

TEST_F(DropDownParamsTest, ReadOnlyFieldMakesTheFormReadOnly) {
  for (bool ReadOnly : {true, false}) {
    for (bool Override : {false, true}) {
      DS.FieldByName("B")->SetReadOnly(ReadOnly);
      // The handler receives the state worked out from the field and has the last word. Of the
      // four combinations only a read-only field without the override leaves the form read-only.
      P.SetOnCheckDataIsReadOnly([&](bool& R) {
        if (Override) R = false;
      });
      P.SetDropDownForm(Form);
      ASSERT_TRUE(Open());
      EXPECT_EQ(Form->GetReadOnly(), ReadOnly && !Override);
      Form->Finish(false);
    }
  }
  DS.FieldByName("B")->SetReadOnly(false);
}

// The state lives in a function-level static so that the hook below, a lambda without captures,
// can write to it.
bool& KeepState() {
  static bool State = false;
  return State;
}

TEST_F(DropDownParamsTest, ErrorsWhileTakingResultsBackAreReportedNotPassedOn) {
  auto* App = new TApplication(nullptr);
  std::vector<String> Reported;
  TObject* ReportSender = nullptr;
  bool KeptVisible = false;
  KeepFormVisibleProcVx = [](TCustomForm*, bool Value) { KeepState() = Value; };
  App->SetOnException([&](TObject* Sender, Exception* E) {
    Reported.push_back(E->Message());
    ReportSender = Sender;
    // The keep-visible state is sampled while the error is being reported. The form must be held
    // open at that moment, since a report that takes the activation would otherwise close it; the
    // later check shows the hold is released again.
    KeptVisible = KeepState();
  });
  P.SetDropDownForm(Form);
  P.FOnSetVarValueProc = [](const Variant&) { throw Exception("cannot take it"); };
  Integer Closes = 0;
  P.FOnCloseDropDownFormProc = [&](TControl*, TEditButtonVx*, bool, TCustomForm*, TDynVarsVx*) { ++Closes; };
  ASSERT_TRUE(Open());
  EXPECT_NO_THROW(Form->Finish(true));
  EXPECT_EQ(Reported, (std::vector<String>{"cannot take it"}));
  EXPECT_EQ(ReportSender, Edit);
  EXPECT_TRUE(KeptVisible);
  EXPECT_FALSE(KeepState());
  // A failed take-back ends the run without the close handler being told.
  EXPECT_EQ(Closes, 0);
  // The edit begun for the assignment is undone.
  EXPECT_EQ(DS.State(), dsBrowse);
  KeepFormVisibleProcVx = nullptr;
  delete App;
}

}  // namespace
}  // namespace vx::test
