// The summary-function dialog, scripted on the headless backend: the offered
// functions, the preselection, what OK and Cancel leave in the definition.

#include <gtest/gtest.h>

#include <functional>

#include "pivot/EditPivotFieldFormVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"

namespace vx::pivottest {
namespace {

// Walks the screen's forms for a dialog that is both of this type and visible, so a hidden one
// left in the list doesn't count. Returns null while none is shown, which the idle handlers below
// rely on to wait.
TfEditPivotField* OpenDialog() {
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* D = dynamic_cast<TfEditPivotField*>(Screen()->Forms(I)))
      if (D->Visible()) return D;
  return nullptr;
}

std::vector<String> ListTexts(TfEditPivotField* D) {
  std::vector<String> R;
  for (Integer I = 0; I < D->ListBox1->Items()->Count(); ++I) R.push_back(D->ListBox1->Items()->Strings(I));
  return R;
}

// Def is borrowed from the data source DS, and SetUp fills it anew for each test. It is the Amount
// measure with Sum unless a test changes it.
class EditPivotFieldTest : public TPivotFixture {
 protected:
  void SetUp() override {
    TPivotFixture::SetUp();
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
    Def = DS->ValueFieldDefs()->Items(0);
    // Resolves the pivot field from the name. EditPivotField throws for a definition without one,
    // so the tests can't start before this has worked.
    Def->UpdatePivotFieldFromPivotFieldName();
    ASSERT_NE(Def->PivotField(), nullptr);
  }
  void TearDown() override {
    // A test may leave a handler that captures its own locals by reference, as the refusal test
    // does. It has to go before the base class tears down.
    Headless->SetOnIdle(nullptr);
    TPivotFixture::TearDown();
  }
  // Runs EditPivotField; Script sees the shown dialog once and names the
  // button that ends it.
  bool Run(TPivotValueTypesVx Visible, const std::function<TButton*(TfEditPivotField*)>& Script) {
    bool Done = false;
    // EditPivotField returns only once the dialog has closed, so the script must be in place
    // beforehand and run from the idle callback.
    Headless->SetOnIdle([&] {
      TfEditPivotField* D = OpenDialog();
      if (Done || !D || D->ModalResult() != mrNone) return;
      // Set before the script runs, so an idle call raised by the script or the click can't run it
      // a second time.
      Done = true;
      Script(D)->Click();
    });
    const bool Result = EditPivotField(Def, Visible);
    // The handler refers to Done and Script, which end with this call.
    Headless->SetOnIdle(nullptr);
    // Without this check, a dialog that never appeared could pass for a cancelled one.
    EXPECT_TRUE(Done);
    return Result;
  }

  THeadlessBackend* Headless = nullptr;
  TPivotFieldValueInfoVx* Def = nullptr;
};

TEST_F(EditPivotFieldTest, OffersTheVisibleFunctionsInOrderAndPreselectsTheDefinitions) {
  Def->SetSumFunction(svtMaxVx);
  std::vector<String> Shown;
  Integer Selected = -2;
  String FieldName, Caption;
  bool Bold = false;
  // The set names Max first, yet the list reads Sum, Count, Max, which puts the preselected Max at
  // index 2.
  EXPECT_FALSE(Run(TPivotValueTypesVx{svtMaxVx, svtSumVx, svtCountVx}, [&](TfEditPivotField* D) {
    Shown = ListTexts(D);
    Selected = D->ListBox1->ItemIndex();
    FieldName = D->lFieldName->Caption();
    Bold = D->lFieldName->Font()->Style().Contains(fsBold);
    Caption = D->Caption();
    return D->bCancel;
  }));
  EXPECT_EQ(Shown, (std::vector<String>{"Sum", "Count", "Max"}));
  EXPECT_EQ(Selected, 2);
  EXPECT_EQ(FieldName, "Amount");
  EXPECT_TRUE(Bold);
  EXPECT_EQ(Caption, "Summary function");
  EXPECT_EQ(Def->SumFunction(), svtMaxVx);
}

TEST_F(EditPivotFieldTest, CustomIsNeverOffered) {
  std::vector<String> Shown;
  Run(TPivotValueTypesVx{svtCustomVx, svtVarpVx}, [&](TfEditPivotField* D) {
    Shown = ListTexts(D);
    return D->bCancel;
  });
  EXPECT_EQ(Shown, (std::vector<String>{"Varp"}));
}

TEST_F(EditPivotFieldTest, AFunctionNotOfferedOpensWithNothingSelectedAndStaysOnOk) {
  Def->SetSumFunction(svtAvgVx);
  Def->SetDisplayFormat("0.0");
  // Starts at -2 because -1 is the expected answer for no selection; a script that never ran would
  // otherwise pass.
  Integer Selected = -2;
  String Format;
  EXPECT_TRUE(Run(TPivotValueTypesVx{svtSumVx, svtCountVx, svtMaxVx}, [&](TfEditPivotField* D) {
    Selected = D->ListBox1->ItemIndex();
    Format = D->cbDisplayFormat->Text();
    return D->bOk;
  }));
  EXPECT_EQ(Selected, -1);
  EXPECT_EQ(Format, "0.0");
  EXPECT_EQ(Def->SumFunction(), svtAvgVx);
  EXPECT_EQ(Def->DisplayFormat(), "0.0");
}

TEST_F(EditPivotFieldTest, OkTakesTheSelectedFunctionAndTheTypedFormatCancelNeither) {
  struct TCase {
    bool Ok;
    TPivotValueTypeVx Function;
    const char* Format;
  };
  for (const TCase& C : {TCase{true, svtMinVx, "#,##0.0"}, TCase{false, svtSumVx, ""}}) {
    SCOPED_TRACE(C.Ok);
    // Def is shared by both cases, and the OK case leaves Min and a format in it.
    Def->SetSumFunction(svtSumVx);
    Def->SetDisplayFormat("");
    const bool Result = Run(TPivotValueTypesVx{svtSumVx, svtMinVx}, [&](TfEditPivotField* D) {
      // Index 1 of Sum, Min is Min: OK stores it, while Cancel keeps Sum and the empty format.
      D->ListBox1->SetItemIndex(1);
      D->cbDisplayFormat->SetText("#,##0.0");
      return C.Ok ? D->bOk : D->bCancel;
    });
    EXPECT_EQ(Result, C.Ok);
    EXPECT_EQ(Def->SumFunction(), C.Function);
    EXPECT_EQ(Def->DisplayFormat(), C.Format);
  }
}

TEST_F(EditPivotFieldTest, ADefinitionWithoutPivotFieldIsRefusedBeforeAnythingShows) {
  TPivotFieldValueInfoVx* Loose = DS->ValueFieldDefs()->Add();
  // No pivot field has this name, so the update below leaves the definition without one.
  Loose->SetPivotFieldName("Nowhere");
  Loose->UpdatePivotFieldFromPivotFieldName();
  bool Shown = false;
  // Once true, Shown stays true, so even a dialog seen briefly is caught.
  Headless->SetOnIdle([&] { Shown = Shown || OpenDialog(); });
  try {
    EditPivotField(Loose, TPivotValueTypesVx{svtSumVx});
    ADD_FAILURE() << "no error";
  } catch (const EPivotFieldVx& E) {
    EXPECT_EQ(E.Message(), "The value definition has no pivot field");
  }
  EXPECT_FALSE(Shown);
}

TEST_F(EditPivotFieldTest, TheLanguageTextsAreTakenAgainOnASettingChange) {
  TfEditPivotField Form(nullptr);
  Form.bOk->SetCaption("x");
  Form.fAggrFunc->SetCaption("y");
  // Perform calls the form's message handling directly, so the captions can be checked at once,
  // without showing the form or pumping messages.
  Form.Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(Form.bOk->Caption(), "OK");
  EXPECT_EQ(Form.fAggrFunc->Caption(), "Summary function:");
  EXPECT_EQ(Form.lDisplayFormat->Caption(), "Display Format:");
}

}  // namespace
}  // namespace vx::pivottest
