// The caption label of the image and the rich edit, the rich edit's text
// area beside its buttons, and the image button's drop-down form with
// values assigned back to named fields.

#include <gtest/gtest.h>

#include <functional>

#include "DBCtrlsTestSupport.h"

namespace vx::test {

namespace {

// Drives an image control and a rich edit bound to one posted record. The label test runs the same
// steps on both controls through a table of lambdas. The drop-down tests press a button by calling
// EditButtonDown, change values in the form's DynParams and end with Finish, then read the data
// set and the counters kept by the open and close handlers. ProcessPendingMessages stands between
// steps so that queued messages are handled before the next check. The probe classes make the
// inherited button handlers callable from a test.
class TProbeImageL : public TDBImageVx {
 public:
  explicit TProbeImageL(TComponent* AOwner) : TDBImageVx(AOwner) {}
  using TCustomDBImageVx::EditButtonDown;
};

// The using declarations make the handlers public, so a test can press a chosen button control
// without a mouse message.
class TProbeRich : public TDBRichEditVx {
 public:
  explicit TProbeRich(TComponent* AOwner) : TDBRichEditVx(AOwner) {}
  using TCustomDBRichEditVx::EditButtonChanged;
  using TCustomDBRichEditVx::EditButtonDown;
};

// One record of an id, a title, a picture blob and a memo.
class LabelOwnersFixture : public DBEditFixture {
 protected:
  // Form belongs to the base fixture, so its SetUp has to run before anything is created with Form
  // as owner.
  void SetUp() override {
    DBEditFixture::SetUp();
    Data = new TRefDataSet(Form);
    Data->FieldDefs()->Add("ID", ftInteger);
    Data->FieldDefs()->Add("TITLE", ftString, 20);
    Data->FieldDefs()->Add("PIC", ftGraphic);
    Data->FieldDefs()->Add("BODY", ftMemo);
    Data->Open();
    // The display labels differ from the field names, so a label captioned "PIC" or "BODY" would
    // fail the caption check.
    Data->FieldByName("PIC")->SetDisplayLabel("Photo of it");
    Data->FieldByName("BODY")->SetDisplayLabel("Notes");
    Data->Append();
    Data->FieldByName("ID")->SetAsInteger(1);
    Data->FieldByName("TITLE")->SetAsString("first");
    Data->FieldByName("BODY")->SetAsString("plain");
    // Posting returns the data set to browse state. The later State checks rely on this, since any
    // edit a control starts and leaves open would show.
    Data->Post();
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
  }
  TRefDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
};

// What the label test asks of either control.
struct TLabelOwnerCase {
  const char* Kind;
  const char* Field;
  const char* DisplayLabel;
  // The table deals in TWinControl so that one test body serves both classes. Each lambda casts
  // back to the class its own row's Make created, so the functions of different rows must not be
  // mixed.
  std::function<TWinControl*(TComponent*)> Make;
  std::function<void(TWinControl*, TDataSource*, const String&)> Bind;
  std::function<TControlLabelVx*(TWinControl*)> Label;
  std::function<TControlLabelLocationVx*(TWinControl*)> Location;
};

std::vector<TLabelOwnerCase> LabelOwnerCases() {
  return {
      {"image", "PIC", "Photo of it", [](TComponent* O) -> TWinControl* { return new TDBImageVx(O); },
       [](TWinControl* C, TDataSource* S, const String& F) {
         static_cast<TDBImageVx*>(C)->SetDataSource(S);
         static_cast<TDBImageVx*>(C)->SetDataField(F);
       },
       [](TWinControl* C) { return static_cast<TDBImageVx*>(C)->ControlLabel(); },
       [](TWinControl* C) { return static_cast<TDBImageVx*>(C)->ControlLabelLocation(); }},
      {"rich edit", "BODY", "Notes", [](TComponent* O) -> TWinControl* { return new TDBRichEditVx(O); },
       [](TWinControl* C, TDataSource* S, const String& F) {
         static_cast<TDBRichEditVx*>(C)->SetDataSource(S);
         static_cast<TDBRichEditVx*>(C)->SetDataField(F);
       },
       [](TWinControl* C) { return static_cast<TDBRichEditVx*>(C)->ControlLabel(); },
       [](TWinControl* C) { return static_cast<TDBRichEditVx*>(C)->ControlLabelLocation(); }},
  };
}

TEST_F(LabelOwnersFixture, TheLabelIsCaptionedByTheFieldAndFollowsItsControl) {
  for (const TLabelOwnerCase& K : LabelOwnerCases()) {
    SCOPED_TRACE(K.Kind);
    // Form is both owner and parent here: the owner is passed to Make, the parent is set below and
    // is also the place where the label has to appear.
    TWinControl* C = K.Make(Form);
    C->SetName("Owner1");
    C->SetParent(Form);
    C->SetBounds(40, 50, 120, 60);
    TControlLabelVx* L = K.Label(C);
    ASSERT_NE(L, nullptr);
    // Until a field is bound the label shows the control's name; it has no parent before it is
    // made visible.
    EXPECT_EQ(L->Caption(), "Owner1");
    EXPECT_EQ(L->Parent(), nullptr);
    // Shown on request, on the owner's parent.
    L->SetVisible(true);
    EXPECT_EQ(L->Parent(), Form);
    // The qualified call reads the flag of TCustomLabel itself, the one that says whether the
    // label is really shown.
    EXPECT_TRUE(L->TCustomLabel::Visible());
    K.Bind(C, Source, K.Field);
    ProcessPendingMessages();
    EXPECT_EQ(L->Caption(), K.DisplayLabel);
    // Placed by the location, and again whenever the control moves.
    TControlLabelLocationVx* Loc = K.Location(C);
    Loc->SetPosition(lpBelowLeftVx);
    Loc->SetSpacing(3);
    EXPECT_EQ(L->Left(), 40);
    // Below the control means its top plus its height plus the spacing: 50 + 60 + 3 = 113. After
    // the move it is 20 + 40 + 3 = 63.
    EXPECT_EQ(L->Top(), 50 + 60 + 3);
    C->SetBounds(70, 20, 120, 40);
    EXPECT_EQ(L->Left(), 70);
    EXPECT_EQ(L->Top(), 20 + 40 + 3);
    Loc->SetPosition(lpLeftCenterVx);
    // To the left, the label's right edge stays 3 pixels off the control, so a label 50 wide
    // starts at 70 - 50 - 3 = 17. Vertically it is centred: 14 high gives 20 + (40 - 14) / 2 = 33.
    EXPECT_EQ(L->Left(), 70 - L->Width() - 3);
    EXPECT_EQ(L->Top(), 20 + (40 - L->Height()) / 2);
    // It hides with its control and comes back with it.
    C->SetVisible(false);
    EXPECT_FALSE(L->TCustomLabel::Visible());
    C->SetVisible(true);
    EXPECT_TRUE(L->TCustomLabel::Visible());
    // A label freed by the form is let go by its control.
    delete L;
    EXPECT_EQ(K.Label(C), nullptr);
    // Moving the control would place the label again, so this shows that no pointer to the deleted
    // label is still used.
    C->SetBounds(0, 0, 50, 50);
    // Each round names its control Owner1 under the same owner, so this one goes before the name
    // is used again.
    delete C;
  }
}

TEST_F(LabelOwnersFixture, TheLabelAndItsLocationArePublished) {
  for (TClass Cls : {TDBImageVx::StaticClass(), TDBRichEditVx::StaticClass()}) {
    SCOPED_TRACE(Cls->ClassName());
    // GetPropInfo finds published properties by name and gives null for others; form streaming
    // depends on the same property table.
    EXPECT_NE(GetPropInfo(Cls, "ControlLabel"), nullptr);
    EXPECT_NE(GetPropInfo(Cls, "ControlLabelLocation"), nullptr);
  }
}

TEST_F(LabelOwnersFixture, TheRichTextAreaEndsWhereItsButtonsBegin) {
  auto* R = new TProbeRich(Form);
  R->SetParent(Form);
  // Without a border the client width equals the control's width, which the comparison with 300
  // further down counts on.
  R->SetBorderStyle(bsNone);
  R->SetBounds(10, 10, 300, 80);
  ProcessPendingMessages();
  // EM_GETRECT asks the edit for the rectangle it formats text in, while CalcEditRect gives the
  // computed one. Both are checked, because a right calculation is no use if the window was not
  // told of it.
  const auto TextRect = [R] {
    TRect T;
    R->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&T));
    return T;
  };
  TRect Calc;
  R->CalcEditRect(Calc);
  EXPECT_EQ(Calc, R->ClientRect());
  R->EditButtons()->Add()->SetWidth(16);
  R->EditButtons()->Add()->SetWidth(20);
  ProcessPendingMessages();
  const Integer BW = R->ButtonsBox()->ButtonsWidth();
  // The box is at least as wide as its two buttons, 16 + 20 = 36. With exactly 36 the text area
  // would be (0, 0, 264, 80).
  ASSERT_GE(BW, 36);
  R->CalcEditRect(Calc);
  EXPECT_EQ(Calc, TRect(0, 0, R->ClientWidth() - BW, R->ClientHeight()));
  EXPECT_LE(TextRect().Right, R->ClientWidth() - BW);
  EXPECT_EQ(R->ButtonsBox()->Left(), R->ClientWidth() - BW);
  // A wider control keeps its text beside the buttons, not under them.
  R->SetWidth(400);
  ProcessPendingMessages();
  EXPECT_LE(TextRect().Right, R->ClientWidth() - BW);
  // The lower bound proves that the text area grew with the control. With 36 pixels of buttons its
  // right edge must lie above 264 and at most at 364.
  EXPECT_GT(TextRect().Right, 300 - BW);
  // Right to left the buttons go to the left edge and the text after them.
  R->SetBiDiMode(bdRightToLeft);
  ProcessPendingMessages();
  R->CalcEditRect(Calc);
  EXPECT_EQ(Calc, TRect(BW, 0, R->ClientWidth(), R->ClientHeight()));
  // Without visible buttons the whole client area is text again.
  R->EditButtons()->Clear();
  ProcessPendingMessages();
  R->CalcEditRect(Calc);
  EXPECT_EQ(Calc, R->ClientRect());
}

TEST_F(LabelOwnersFixture, TheImageButtonOpensItsFormAndTakesBackOnlyTheNamedFields) {
  auto* I = new TProbeImageL(Form);
  I->SetParent(Form);
  I->SetBounds(10, 10, 100, 100);
  I->SetDataSource(Source);
  I->SetDataField("PIC");
  // The counter is static and shared by the tests that use this form, so it starts from zero here.
  TEditTestDropDownForm::Opened = 0;
  auto* F = new TEditTestDropDownForm(Form);
  TDropDownFormCallParamsVx* P = I->EditButton()->DropDownFormParams();
  P->SetDropDownForm(F);
  // With this setting the form receives the record's fields by name, which is why TITLE can be
  // looked up in DynParams below.
  P->SetPassParams(pspRecordValuesVx);
  ProcessPendingMessages();
  Integer Opens = 0, Closes = 0;
  // Starts as a real button so that the later null check proves the close handler was called with
  // null, as the image passes no button there.
  TEditButtonVx* ClosedButton = I->EditButton();
  I->SetOnOpenDropDownForm([&](TControl* C, TEditButtonVx*, TCustomForm* Shown, TDynVarsVx*) {
    EXPECT_EQ(C, I);
    EXPECT_EQ(Shown, F);
    ++Opens;
  });
  I->SetOnCloseDropDownForm([&](TControl* C, TEditButtonVx* B, bool, TCustomForm* Shown, TDynVarsVx*) {
    EXPECT_EQ(C, I);
    EXPECT_EQ(Shown, F);
    ClosedButton = B;
    ++Closes;
  });
  const auto Press = [I] {
    bool AutoRepeat = false, Handled = false;
    // The result comes back in Handled, a reference argument, and tells whether the press opened
    // the form.
    I->EditButtonDown(I->EditButtonControl(), true, AutoRepeat, Handled);
    return Handled;
  };
  ASSERT_TRUE(Press());
  EXPECT_EQ(Opens, 1);
  EXPECT_EQ(TEditTestDropDownForm::Opened, 1);
  // The button is held down for as long as its form is open and let go when the form finishes.
  EXPECT_TRUE(I->EditButtonControl()->AlwaysDown());
  ASSERT_NE(F->DynParams->FindDynVar("TITLE"), nullptr);
  EXPECT_EQ(F->DynParams->FindDynVar("TITLE")->AsString(), "first");
  // Without names to assign back nothing is written, whatever the form says.
  F->DynParams->FindDynVar("TITLE")->SetValue(String("changed"));
  F->Finish(true);
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(ClosedButton, nullptr);
  EXPECT_FALSE(I->EditButtonControl()->AlwaysDown());
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Data->FieldByName("TITLE")->AsString(), "first");
  EXPECT_EQ(Data->State(), dsBrowse);
  ProcessPendingMessages();
  // Named fields get the bag's values and the record is posted.
  P->SetAssignBackFieldNames("TITLE;ID");
  ASSERT_TRUE(Press());
  F->DynParams->FindDynVar("TITLE")->SetValue(String("second"));
  F->DynParams->FindDynVar("ID")->SetValue(7);
  F->Finish(true);
  EXPECT_EQ(Data->FieldByName("TITLE")->AsString(), "second");
  EXPECT_EQ(Data->FieldByName("ID")->AsInteger(), 7);
  EXPECT_EQ(Data->State(), dsBrowse);
  ProcessPendingMessages();
  // A cancelled form takes nothing back.
  ASSERT_TRUE(Press());
  F->DynParams->FindDynVar("TITLE")->SetValue(String("third"));
  F->Finish(false);
  EXPECT_EQ(Data->FieldByName("TITLE")->AsString(), "second");
  // The close event also comes for a cancelled form: accepted without names, accepted with names
  // and cancelled make three.
  EXPECT_EQ(Closes, 3);
  ProcessPendingMessages();
}

TEST_F(LabelOwnersFixture, TheRichEditButtonFormGivesItsValueBackAndReleasesTheButton) {
  auto* R = new TProbeRich(Form);
  R->SetParent(Form);
  R->SetBounds(10, 10, 300, 80);
  R->SetDataSource(Source);
  R->SetDataField("BODY");
  TEditTestDropDownForm::Opened = 0;
  auto* F = new TEditTestDropDownForm(Form);
  TEditButtonVx* B = R->EditButtons()->Add();
  B->DropDownFormParams()->SetDropDownForm(F);
  // Here the bag holds just the bound field's value, hence one item. It goes back to that field
  // without any assign-back names, unlike in the image test.
  B->DropDownFormParams()->SetPassParams(pspFieldValueVx);
  ProcessPendingMessages();
  Integer Opens = 0, Closes = 0;
  R->SetOnOpenDropDownForm([&](TControl*, TEditButtonVx* Btn, TCustomForm*, TDynVarsVx*) {
    EXPECT_EQ(Btn, B);
    ++Opens;
  });
  R->SetOnCloseDropDownForm([&](TControl* C, TEditButtonVx* Btn, bool, TCustomForm*, TDynVarsVx*) {
    EXPECT_EQ(C, R);
    // The rich edit has a collection of buttons, so its close event names the one that opened the
    // form.
    EXPECT_EQ(Btn, B);
    ++Closes;
  });
  // B is the one button added, so its control is the first in the list.
  TEditButtonControlVx* Ctl = R->ButtonsBox()->BtnCtlList()[0].EditButtonControl;
  bool AutoRepeat = false, Handled = false;
  R->EditButtonDown(Ctl, true, AutoRepeat, Handled);
  ASSERT_TRUE(Handled);
  EXPECT_EQ(Opens, 1);
  EXPECT_TRUE(Ctl->AlwaysDown());
  ASSERT_EQ(F->DynParams->Count(), 1);
  F->DynParams->Items(0)->SetValue(String("fresh words"));
  F->Finish(true);
  EXPECT_EQ(Closes, 1);
  EXPECT_FALSE(Ctl->AlwaysDown());
  EXPECT_FALSE(F->Visible());
  // The words are searched for, not compared whole, as the control or the field may keep more text
  // around them.
  EXPECT_NE(R->Text().find("fresh words"), String::npos);
  EXPECT_NE(Data->FieldByName("BODY")->AsString().find("fresh words"), String::npos);
  EXPECT_EQ(Data->State(), dsBrowse);
  ProcessPendingMessages();
}

}  // namespace
}  // namespace vx::test
