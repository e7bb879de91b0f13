// The memo editor popup: the form from its resource, the parameter bag in
// and out with its pass modes, read-only runs, OK and Cancel in the modal
// and the drop-down run, and the unit's registrations.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/VexorLangConsts.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/tests/FormTestSupport.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx::test {
namespace {

class MemoEditFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
    ASSERT_NE(Form, nullptr);
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    delete MemoEditWinVx();
    ProcessPendingMessages();
  }
  // Runs the modal dialog routine; While runs once when the dialog idles.
  bool ShowDialog(String& Text, bool ReadOnly, std::function<void()> While) {
    bool Done = false;
    Headless->SetOnIdle([&] {
      if (Done || !Form->Visible()) return;
      Done = true;
      While();
    });
    TRect R;
    return ShowMemoEditDialogVxProg(Text, R, ReadOnly);
  }
  THeadlessBackend* Headless = nullptr;
  TMemoEditWinVx* Form = nullptr;
};

TEST_F(MemoEditFormTest, TheFormComesFromItsResource) {
  ASSERT_NE(Form->Memo1(), nullptr);
  ASSERT_NE(Form->sbOk(), nullptr);
  ASSERT_NE(Form->sbCancel(), nullptr);
  EXPECT_EQ(Form->Memo1()->Text(), "Memo1\r\n");
  EXPECT_EQ(Form->Memo1()->Align(), alClient);
  EXPECT_EQ(Form->Memo1()->ScrollBars(), ssVertical);
  EXPECT_EQ(Form->Panel1()->Align(), alRight);
  EXPECT_EQ(Form->Panel1()->Width(), 80);
  EXPECT_EQ(Form->Bevel1()->Shape(), bsLeftLine);
  EXPECT_EQ(Form->sbOk()->BoundsRect(), TRect(6, 15, 74, 37));
  EXPECT_EQ(Form->sbCancel()->BoundsRect(), TRect(6, 40, 74, 62));
  EXPECT_TRUE(Form->DropDownMode());
  EXPECT_TRUE(Form->BorderIcons().Empty());
  // The captions are the library's texts; the glyphs are drawn.
  EXPECT_EQ(Form->sbOk()->Caption(), VexorLanguageConsts()->OKButtonVx());
  EXPECT_EQ(Form->sbCancel()->Caption(), VexorLanguageConsts()->CancelButtonVx());
  EXPECT_EQ(Form->Caption(), VexorLanguageConsts()->MemoEditWin_Caption());
  EXPECT_FALSE(Form->sbOk()->Glyph()->Empty());
  EXPECT_FALSE(Form->sbCancel()->Glyph()->Empty());
}

TEST_F(MemoEditFormTest, OneSharedInstanceOwnedByTheApplication) {
  EXPECT_EQ(MemoEditWinVx(), Form);
  EXPECT_EQ(TMemoEditWinVx::GetGlobalRef(), Form);
  EXPECT_EQ(Form->Owner(), Application());
  // Closing it must not end the program.
  EXPECT_NE(Application()->MainForm(), static_cast<TForm*>(Form));
  delete Form;
  EXPECT_EQ(MemoEditWinVx(), nullptr);
  Form = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  EXPECT_EQ(MemoEditWinVx(), Form);
}

TEST_F(MemoEditFormTest, TheUnitRegistersTheFormAndTheRoutine) {
  EXPECT_EQ(GetClass("TMemoEditWinVx"), TMemoEditWinVx::StaticClass());
  EXPECT_EQ(ShowMemoEditDialogVxProg, &DefaultShowMemoEditDialogVx);
  TDropDownFormGlobalRefProcVx Ref = nullptr;
  ASSERT_TRUE(FindDropDownFormClassVx(TMemoEditWinVx::StaticClass(), Ref));
  ASSERT_NE(Ref, nullptr);
  EXPECT_EQ(Ref(), Form);
}

TEST_F(MemoEditFormTest, ReadOnlyShowsTheTextAndCancelKeepsIt) {
  String Text = "Keep me";
  bool OkEnabled = true, MemoReadOnly = false;
  String Shown;
  EXPECT_FALSE(ShowDialog(Text, true, [&] {
    OkEnabled = Form->sbOk()->Enabled();
    MemoReadOnly = Form->Memo1()->ReadOnly();
    Shown = Form->Memo1()->Text();
    Form->Memo1()->SetText("Changed anyway");
    Form->sbCancelClick(Form->sbCancel());
  }));
  EXPECT_FALSE(OkEnabled);
  EXPECT_TRUE(MemoReadOnly);
  EXPECT_EQ(Shown, "Keep me");
  EXPECT_EQ(Text, "Keep me");
  // Editable again on the next run.
  EXPECT_FALSE(ShowDialog(Text, false, [&] {
    OkEnabled = Form->sbOk()->Enabled();
    MemoReadOnly = Form->Memo1()->ReadOnly();
    Form->sbCancelClick(Form->sbCancel());
  }));
  EXPECT_TRUE(OkEnabled);
  EXPECT_FALSE(MemoReadOnly);
}

TEST_F(MemoEditFormTest, OkReturnsTheLinesWithCrLf) {
  String Text = "one";
  EXPECT_TRUE(ShowDialog(Text, false, [&] {
    Form->Memo1()->Lines()->SetText("first line\nsecond\nthird");
    Form->sbOkClick(Form->sbOk());
  }));
  EXPECT_EQ(Text, "first line\r\nsecond\r\nthird");
  // The modal run is a centred dialog, not a drop-down.
  EXPECT_FALSE(Form->DropDownMode());
  EXPECT_FALSE(Form->Visible());
}

TEST_F(MemoEditFormTest, ThePassModeFollowsTheParameterCount) {
  const struct {
    Integer Count;
    TDropDownPassParamsVx Mode;
    const char* Text;
  } Cases[] = {
      {0, pspByFieldNamesVx, "previous"},
      {1, pspFieldValueVx, "value 0"},
      {3, pspRecordValuesVx, "value 0"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Count);
    Form->Memo1()->SetText("previous");
    TDynVarsVx Bag(nullptr);
    for (Integer I = 0; I < C.Count; ++I) Bag.CreateDynVar("F" + std::to_string(I), "value " + std::to_string(I));
    Form->CustomDropDownFormVxInitForm(Form, &Bag);
    EXPECT_EQ(Form->PassParams(), C.Mode);
    EXPECT_EQ(Form->Memo1()->Text(), C.Text);
  }
  // No bag at all counts as an empty one.
  Form->CustomDropDownFormVxInitForm(Form, nullptr);
  EXPECT_EQ(Form->PassParams(), pspByFieldNamesVx);
  EXPECT_EQ(Form->Memo1()->Text(), "value 0");
}

TEST_F(MemoEditFormTest, ReturnParamsFillsTheFirstParameterOnly) {
  TDynVarsVx Bag(nullptr);
  Bag.CreateDynVar("A", "a");
  Bag.CreateDynVar("B", "b");
  Form->Memo1()->SetText("x\r\ny");
  Form->CustomDropDownFormVxReturnParams(Form, &Bag);
  EXPECT_EQ(Bag.Items(0)->AsString(), "x\r\ny");
  EXPECT_EQ(Bag.Items(1)->AsString(), "b");
  // An empty bag has nowhere to take the text: it stays empty.
  TDynVarsVx Empty(nullptr);
  Form->CustomDropDownFormVxReturnParams(Form, &Empty);
  EXPECT_EQ(Empty.Count(), 0);
}

TEST_F(MemoEditFormTest, DropDownRunClosesOnOkAndCancel) {
  const TFocusedHostForm Host;
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok);
    TDynVarsVx Bag(nullptr);
    Bag.CreateDynVar("Notes", "before");
    auto* Sys = new TEditControlDropDownFormSysParams;
    bool Called = false, Accepted = !Ok;
    Form->ExecuteNomodal(TRect(100, 100, 200, 121), nullptr, daLeft, &Bag, Sys,
                         [&](TCustomForm*, bool Accept, TDynVarsVx*, TDropDownFormSysParams* S) {
                           Called = true;
                           Accepted = Accept;
                           delete S;
                         });
    ProcessPendingMessages();
    ASSERT_TRUE(Form->Visible());
    EXPECT_TRUE(Form->DropDownMode());
    EXPECT_EQ(Form->Memo1()->Text(), "before");
    Form->Memo1()->SetText("after");
    if (Ok)
      Form->sbOkClick(Form->sbOk());
    else
      Form->sbCancelClick(Form->sbCancel());
    ProcessPendingMessages();
    EXPECT_TRUE(Called);
    EXPECT_EQ(Accepted, Ok);
    EXPECT_FALSE(Form->Visible());
    EXPECT_EQ(Bag.Items(0)->AsString(), Ok ? "after" : "before");
  }
}

}  // namespace
}  // namespace vx::test
