// The drop-down form base: placement beside a control, the non-modal run
// and its callback, closing on deactivation and from code, the local loop,
// the elements' places and the unit's class registration.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx::test {
namespace {

class DropDownFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->SetMonitors({{Rect(0, 0, 1000, 800), Rect(0, 0, 1000, 760), true, "One", 0}});
    Host = new TForm(nullptr, 0);
    Host->SetBounds(100, 100, 400, 300);
    Edit = new TWinControl(Host);
    Edit->SetParent(Host);
    Edit->SetTabStop(true);
    Edit->SetBounds(10, 10, 120, 21);
    Other = new TWinControl(Host);
    Other->SetParent(Host);
    Other->SetTabStop(true);
    Other->SetBounds(10, 100, 120, 21);
    Host->Show();
    ProcessPendingMessages();
    Edit->SetFocus();
    Form = new TCustomDropDownFormVx(nullptr, 0);
    Form->SetBounds(0, 0, 150, 100);
    ProcessPendingMessages();
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    delete Form;
    delete Host;
    ReleaseCapture();
    Headless->SetMonitors({});
    ProcessPendingMessages();
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // Opens the form under Edit, recording the callback.
  void OpenNomodal() {
    Form->ExecuteNomodal(ClientToScreenRect(Edit), nullptr, daLeft, &Bag, &Sys,
                         [this](TCustomForm* F, bool Accept, TDynVarsVx* D, TDropDownFormSysParams* S) {
                           Calls.push_back({F, Accept, D, S});
                         });
    ProcessPendingMessages();
  }
  struct TCall {
    TCustomForm* Form;
    bool Accept;
    TDynVarsVx* DynParams;
    TDropDownFormSysParams* SysParams;
  };
  THeadlessBackend* Headless = nullptr;
  TForm* Host = nullptr;
  TWinControl* Edit = nullptr;
  TWinControl* Other = nullptr;
  TCustomDropDownFormVx* Form = nullptr;
  TDynVarsVx Bag{nullptr};
  TEditControlDropDownFormSysParams Sys;
  std::vector<TCall> Calls;
};

TEST_F(DropDownFormTest, PlacementBesideTheControl) {
  const struct {
    const char* Name;
    TRect Control;
    Integer W, H;
    TDropDownAlign Align;
    TRect Expected;
    bool Under;
  } Cases[] = {
      {"under, left", Rect(100, 100, 200, 120), 150, 100, daLeft, Rect(100, 121, 250, 221), true},
      {"right edge on the right edge", Rect(300, 100, 400, 120), 150, 100, daRight, Rect(250, 121, 400, 221), true},
      {"centred, odd difference right", Rect(300, 100, 401, 120), 150, 100, daCenter, Rect(276, 121, 426, 221), true},
      {"above: more room there", Rect(100, 600, 200, 620), 150, 200, daLeft, Rect(100, 400, 250, 600), false},
      {"equal room: under, cut", Rect(100, 370, 200, 390), 150, 500, daLeft, Rect(100, 391, 250, 760), true},
      {"above, cut at the top", Rect(100, 500, 200, 520), 150, 600, daLeft, Rect(100, 0, 250, 500), false},
      {"wider than the work area", Rect(100, 100, 200, 120), 1200, 100, daLeft, Rect(0, 121, 1000, 221), true},
      {"pushed in from the right", Rect(900, 100, 990, 120), 150, 100, daLeft, Rect(850, 121, 1000, 221), true},
  };
  for (const auto& C : Cases) {
    Form->Constraints()->SetMinWidth(0);
    Form->SetBounds(0, 0, C.W, C.H);
    EXPECT_EQ(AdjustDropDownForm(Form, C.Control, C.Align), C.Under) << C.Name;
    EXPECT_EQ(Form->BoundsRect(), C.Expected) << C.Name;
  }
}

TEST_F(DropDownFormTest, OpensAboveAndReportsTheLayout) {
  Edit->SetTop(250);
  Host->SetTop(450);
  Form->SetHeight(300);
  OpenNomodal();
  EXPECT_EQ(Form->Layout(), dlAboveControlVx);
  EXPECT_EQ(Form->Top() + Form->Height(), ClientToScreenRect(Edit).Top);
  EXPECT_EQ(Form->RightGrip()->Position(), sgpTopRight);
  EXPECT_EQ(Form->LeftGrip()->Position(), sgpTopLeft);
  Form->Close();
}

TEST_F(DropDownFormTest, DefaultsOfTheForm) {
  EXPECT_TRUE(Form->DropDownMode());
  EXPECT_EQ(Form->BorderWidth(), 1);
  EXPECT_EQ(Form->BorderStyle(), bsNone);
  EXPECT_EQ(Form->FormStyle(), fsStayOnTop);
  EXPECT_EQ(Form->FormElements(),
            (TDropDownFormElementsVx{ddfeLeftGripVx, ddfeRightGripVx, ddfeCloseButtonVx, ddfeSizingBarVx}));
  EXPECT_GT(Form->Constraints()->MinWidth(), 0);
  // The client rectangle less the border, and the border once more at the top.
  const TRect C = Form->ClientRect();
  EXPECT_EQ(Form->ControlClientRect(), TRect(C.Left + 1, C.Top + 2, C.Right - 1, C.Bottom - 1));
}

TEST_F(DropDownFormTest, ClickingAnotherWindowClosesWithoutOkAndKeepsTheFocusWhereItWent) {
  OpenNomodal();
  ASSERT_TRUE(Form->Visible());
  Headless->Click(bmbLeft, Other->ClientToScreen(TPoint(5, 5)));
  Other->SetFocus();
  ProcessPendingMessages();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_FALSE(Calls[0].Accept);
  EXPECT_EQ(Calls[0].DynParams, &Bag);
  EXPECT_EQ(Calls[0].SysParams, &Sys);
  EXPECT_FALSE(Form->Visible());
  EXPECT_EQ(GetFocus(), Other->Handle());
  EXPECT_FALSE(Form->CallbackProc());
}

TEST_F(DropDownFormTest, KeepFormVisibleSurvivesTheDeactivation) {
  OpenNomodal();
  Form->SetKeepFormVisible(true);
  Headless->Click(bmbLeft, Other->ClientToScreen(TPoint(5, 5)));
  ProcessPendingMessages();
  EXPECT_TRUE(Form->Visible());
  EXPECT_TRUE(Calls.empty());
  Form->SetKeepFormVisible(false);
  Form->Close();
  EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(DropDownFormTest, ClosingFromCodeGivesTheFocusBackAndAcceptsOnOk) {
  Integer Returns = 0;
  Form->SetOnReturnParams([&](TCustomDropDownFormVx*, TDynVarsVx* D) {
    ++Returns;
    EXPECT_EQ(D, &Bag);
  });
  for (bool Ok : {false, true}) {
    Calls.clear();
    Edit->SetFocus();
    ProcessPendingMessages();
    OpenNomodal();
    Form->SetFocus();
    ProcessPendingMessages();
    if (Ok) Form->SetModalResult(mrOk);
    Form->Close();
    ProcessPendingMessages();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Accept, Ok);
    EXPECT_EQ(GetFocus(), Edit->Handle());
  }
  EXPECT_EQ(Returns, 1);
}

// A form opened again while its earlier run is pending (a shared form taken
// over by another caller) hands that run back as a cancel first; closing
// the second run gives the focus back to the control the first came from.
TEST_F(DropDownFormTest, OpeningAgainWhileOpenEndsTheEarlierRunAsACancel) {
  OpenNomodal();
  Form->SetFocus();
  ProcessPendingMessages();
  TDynVarsVx SecondBag(nullptr);
  TEditControlDropDownFormSysParams SecondSys;
  std::vector<bool> Second;
  Form->ExecuteNomodal(ClientToScreenRect(Edit), nullptr, daLeft, &SecondBag, &SecondSys,
                       [&](TCustomForm*, bool Accept, TDynVarsVx*, TDropDownFormSysParams*) {
                         Second.push_back(Accept);
                       });
  ProcessPendingMessages();
  ASSERT_EQ(Calls.size(), 1U);
  EXPECT_FALSE(Calls[0].Accept);
  EXPECT_EQ(Calls[0].DynParams, &Bag);
  EXPECT_EQ(Calls[0].SysParams, &Sys);
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Form->SysParams(), &SecondSys);
  Form->SetModalResult(mrOk);
  EXPECT_NO_THROW(Form->Close());
  ProcessPendingMessages();
  EXPECT_EQ(Second, std::vector<bool>{true});
  EXPECT_EQ(Calls.size(), 1U);
  EXPECT_EQ(GetFocus(), Edit->Handle());
}

TEST_F(DropDownFormTest, SystemParametersCanFreeTheFormOnClose) {
  auto* F = new TCustomDropDownFormVx(nullptr, 0);
  Sys.FreeFormOnClose = true;
  TDynVarsVx B(nullptr);
  bool Called = false;
  F->ExecuteNomodal(ClientToScreenRect(Edit), nullptr, daLeft, &B, &Sys,
                    [&](TCustomForm*, bool, TDynVarsVx*, TDropDownFormSysParams*) { Called = true; });
  Application()->ProcessMessages();
  // Watch the form go.
  struct TWatch : TComponent {
    explicit TWatch(TComponent* W) : TComponent(nullptr) { W->FreeNotification(this); }
    void Notification(TComponent*, TOperation Op) override {
      if (Op == opRemove) Gone = true;
    }
    bool Gone = false;
  } Watch(F);
  F->Close();
  Application()->ProcessMessages();
  EXPECT_TRUE(Called);
  EXPECT_TRUE(Watch.Gone);
}

TEST_F(DropDownFormTest, CloseButtonSitsTopRightWithoutTheSizingBar) {
  const struct {
    TDropDownFormElementsVx Elements;
    bool SizingBar, Button;
  } Cases[] = {
      {{ddfeCloseButtonVx, ddfeRightGripVx}, false, true},
      {{ddfeCloseButtonVx, ddfeSizingBarVx, ddfeLeftGripVx}, true, true},
      {{ddfeSizingBarVx}, true, false},
  };
  for (const auto& C : Cases) {
    Form->SetFormElements(C.Elements);
    OpenNomodal();
    EXPECT_EQ(Form->SizingBar()->Visible(), C.SizingBar);
    EXPECT_EQ(Form->CloseButton()->Visible(), C.Button);
    EXPECT_EQ(Form->RightGrip()->GetVisible(), C.Elements.Contains(ddfeRightGripVx));
    EXPECT_EQ(Form->LeftGrip()->GetVisible(), C.Elements.Contains(ddfeLeftGripVx));
    if (C.Button && !C.SizingBar) {
      EXPECT_EQ(Form->CloseButton()->Left() + Form->CloseButton()->Width(), Form->ClientWidth() - 3);
      EXPECT_EQ(Form->CloseButton()->Top(), Form->BorderWidth());
    }
    if (C.Button && C.SizingBar) {
      EXPECT_EQ(Form->CloseButton()->Left(), 18);
    }
    Form->Close();
  }
}

TEST_F(DropDownFormTest, TheCloseButtonClosesTheForm) {
  Form->SetFormElements({ddfeCloseButtonVx});
  OpenNomodal();
  TDDFCloseButtonVx* B = Form->CloseButton();
  Headless->Click(bmbLeft, B->ClientToScreen(TPoint(3, 3)));
  ProcessPendingMessages();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_FALSE(Calls[0].Accept);
}

TEST_F(DropDownFormTest, ExecuteRunsALocalLoopUntilAResult) {
  Integer Turns = 0;
  Headless->SetOnIdle([&] {
    if (++Turns == 3) Form->SetModalResult(mrOk);
  });
  Integer Inits = 0, Returns = 0;
  Form->SetOnInitForm([&](TCustomDropDownFormVx*, TDynVarsVx*) { ++Inits; });
  Form->SetOnReturnParams([&](TCustomDropDownFormVx*, TDynVarsVx*) { ++Returns; });
  EXPECT_TRUE(Form->Execute(Edit, nullptr, daLeft, &Bag));
  EXPECT_FALSE(Form->Visible());
  EXPECT_EQ(Inits, 1);
  EXPECT_EQ(Returns, 1);
  // Hidden meanwhile: the loop ends without a result.
  Headless->SetOnIdle([&] { Form->Hide(); });
  EXPECT_FALSE(Form->Execute(Edit, nullptr, daLeft, &Bag));
  EXPECT_EQ(Returns, 1);
}

TEST_F(DropDownFormTest, ShowModalIsACentredDialog) {
  Headless->SetOnIdle([&] { Form->SetModalResult(mrCancel); });
  EXPECT_EQ(Form->ShowModal(), mrCancel);
  EXPECT_FALSE(Form->DropDownMode());
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  EXPECT_EQ(Form->Position(), poScreenCenter);
}

// An edit button on Edit whose press opens Form through its parameters,
// unless the just-closed message of this button is waiting.
struct TOpeningButton {
  TOpeningButton(TWinControl* Edit, TCustomDropDownFormVx* Form) : Button(Edit) {
    Control = Button.CreateEditButtonControl();
    Control->SetBounds(100, 2, 17, 17);
    P = Button.DropDownFormParams();
    P->FEditControl = Edit;
    P->FEditButton = &Button;
    P->FEditButtonControl = Control;
    P->SetDropDownForm(Form);
    P->SetPassParams(pspCustomValuesVx);
    Control->SetOnDown([this, Edit](TObject*, bool, bool&, bool&) {
      if (DropDownJustClosedVx(Edit->Handle(), &Button)) {
        ++Refused;
        return;
      }
      bool Handled = false;
      P->CheckShowDropDownForm(Handled);
      Opens += Handled;
    });
  }
  TEditButtonVx Button;
  TEditButtonControlVx* Control = nullptr;
  TDropDownFormCallParamsVx* P = nullptr;
  Integer Opens = 0, Refused = 0;
};

// An edit button that opens the form through its parameters; a press that
// comes while the close of the form is queued opens nothing.
TEST_F(DropDownFormTest, APressWhileTheCloseIsQueuedDoesNotReopen) {
  TOpeningButton B(Edit, Form);
  TEditButtonControlVx* Control = B.Control;
  Integer &Opens = B.Opens, &Refused = B.Refused;
  auto Press = [&] {
    bool AutoRepeat = false, Handled = false;
    Control->OnDown()(Control, true, AutoRepeat, Handled);
  };
  Headless->Click(bmbLeft, Control->ClientToScreen(TPoint(5, 5)));
  ProcessPendingMessages();
  ASSERT_EQ(Opens, 1);
  EXPECT_TRUE(Form->Visible());
  EXPECT_TRUE(Control->AlwaysDown());
  // A press that follows the close while its message is still queued is
  // the click that closed the form.
  Form->Close();
  EXPECT_FALSE(Form->Visible());
  Press();
  EXPECT_EQ(Refused, 1);
  EXPECT_EQ(Opens, 1);
  ProcessPendingMessages();
  Control->SetAlwaysDown(false);
  Press();
  EXPECT_EQ(Opens, 2);
  Form->Close();
}

// Call parameters whose system parameters count how many are freed.
struct TCountedSysParams : TEditControlDropDownFormSysParams {
  ~TCountedSysParams() override { ++Freed; }
  static inline Integer Freed = 0;
};
struct TCountingCallParams : TDropDownFormCallParamsVx {
  TDropDownFormSysParams* CreateSysParams() override { return new TCountedSysParams; }
};

// A form freed in the middle of a run that is not modal never calls back;
// what the run was handed goes with it, and the owner hears of no close.
TEST_F(DropDownFormTest, AFormFreedDuringARunFreesWhatTheRunWasHanded) {
  const struct {
    bool Shown;  // freed while shown, or after the code hid it
  } Cases[] = {{true}, {false}};
  for (const auto& C : Cases) {
    TCountedSysParams::Freed = 0;
    TCountingCallParams P;
    P.FEditControl = Edit;
    auto* F = new TCustomDropDownFormVx(nullptr, 0);
    F->SetBounds(0, 0, 150, 100);
    P.SetDropDownForm(F);
    bool Handled = false;
    P.CheckShowDropDownForm(Handled);
    ASSERT_TRUE(Handled);
    ProcessPendingMessages();
    EXPECT_TRUE(F->Visible());
    if (!C.Shown) F->SetVisible(false);
    EXPECT_EQ(TCountedSysParams::Freed, 0);
    delete F;
    EXPECT_EQ(TCountedSysParams::Freed, 1) << C.Shown;
    MSG M;
    EXPECT_FALSE(PeekMessage(&M, Edit->Handle(), WM_USER, WM_USER, PM_NOREMOVE)) << C.Shown;
    ProcessPendingMessages();
  }
  // A run that ended through its callback frees them once, there.
  TCountedSysParams::Freed = 0;
  TCountingCallParams P;
  P.FEditControl = Edit;
  P.SetDropDownForm(Form);
  bool Handled = false;
  P.CheckShowDropDownForm(Handled);
  Form->Close();
  EXPECT_EQ(TCountedSysParams::Freed, 1);
  delete Form;
  Form = nullptr;
  EXPECT_EQ(TCountedSysParams::Freed, 1);
}

// Real clicks on an edit button: the one that opens the form, the one that
// closes it by taking the activation back (which opens nothing, since the
// just-closed message is still waiting behind it), and the next that opens
// it again.
TEST_F(DropDownFormTest, ARealClickOnTheButtonThatClosedTheFormDoesNotReopenIt) {
  TOpeningButton B(Edit, Form);
  TEditButtonControlVx* Control = B.Control;
  TDropDownFormCallParamsVx* P = B.P;
  Integer &Opens = B.Opens, &Refused = B.Refused;
  P->FOnCloseDropDownFormProc = [&](TControl*, TEditButtonVx*, bool, TCustomForm*, TDynVarsVx*) {
    Control->SetAlwaysDown(false);
  };
  const TPoint At = Control->ClientToScreen(TPoint(5, 5));
  const struct {
    Integer Opens, Refused;
    bool Shown;
  } Steps[] = {{1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}};
  for (const auto& S : Steps) {
    Headless->Click(bmbLeft, At);
    ProcessPendingMessages();
    EXPECT_EQ(Opens, S.Opens);
    EXPECT_EQ(Refused, S.Refused);
    EXPECT_EQ(Form->Visible(), S.Shown);
    if (S.Shown) {
      EXPECT_EQ(GetActiveWindow(), Form->Handle());
    }
  }
}

TEST(DropDownFormUnit, RegistersTheBaseClassOnce) {
  EXPECT_EQ(GetClass("TCustomDropDownFormVx"), TCustomDropDownFormVx::StaticClass());
  TDropDownFormGlobalRefProcVx Ref = nullptr;
  EXPECT_TRUE(FindDropDownFormClassVx(TCustomDropDownFormVx::StaticClass(), Ref));
  // A second start-up and its shut-down leave the registration in place.
  DropDownFormVxInitialization();
  DropDownFormVxFinalization();
  EXPECT_EQ(GetClass("TCustomDropDownFormVx"), TCustomDropDownFormVx::StaticClass());
  EXPECT_NE(KeepFormVisibleProcVx, nullptr);
  EXPECT_EQ(OpenDropDownFormProc, &OpenDropDownForm);
}

}  // namespace
}  // namespace vx::test
