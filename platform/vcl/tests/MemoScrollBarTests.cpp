// A memo's vertical scroll bar follows its lines and scrolls them.

#include <string>

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/ScrollBars.h"

namespace vx::test {
namespace {

// Fills a shown memo with more lines than fit and checks that its scroll bar's range, page and
// position agree with what the memo itself reports. SetUp builds the form and memo, and Info reads
// the bar afresh. Messages are processed after every scroll or change, before the bar is read
// again.
class MemoScrollBarTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetWordWrap(false);
    Memo->SetScrollBars(ssVertical);
    Memo->SetBounds(10, 10, 200, 120);
    Form->Show();
    App->ProcessMessages();
  }
  SCROLLINFO Info() {
    SCROLLINFO SI;
    SI.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(Memo->Handle(), SB_VERT, &SI));
    return SI;
  }

  TForm* Form = nullptr;
  TMemo* Memo = nullptr;
};

TEST_F(MemoScrollBarTest, BarFollowsTheLinesAndScrollsThem) {
  for (Integer I = 0; I < 40; ++I) Memo->Lines()->Add("line " + std::to_string(I));
  Memo->Perform(WM_VSCROLL, SB_TOP, 0);
  App->ProcessMessages();
  const Integer Lines = static_cast<Integer>(Memo->Perform(EM_GETLINECOUNT, 0, 0));
  SCROLLINFO SI = Info();
  EXPECT_EQ(SI.nMin, 0);
  EXPECT_EQ(SI.nMax, Lines - 1);
  EXPECT_GT(SI.nPage, 1u);
  EXPECT_LT(static_cast<Integer>(SI.nPage), Lines);
  EXPECT_EQ(SI.nPos, 0);
  Memo->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
  App->ProcessMessages();
  EXPECT_EQ(Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), static_cast<LRESULT>(SI.nPage));
  EXPECT_EQ(Info().nPos, static_cast<Integer>(SI.nPage));
  Memo->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  App->ProcessMessages();
  EXPECT_EQ(Info().nPos, 5);
  // Everything fits: the bar stays, greyed.
  Memo->Lines()->Clear();
  App->ProcessMessages();
  EXPECT_NE(GetWindowLong(Memo->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  // EnableScrollBar returns zero when the arrows are already in the requested state, so false
  // means the bar was disabled before this call.
  EXPECT_FALSE(EnableScrollBar(Memo->Handle(), SB_VERT, ESB_DISABLE_BOTH));
}

}  // namespace
}  // namespace vx::test
