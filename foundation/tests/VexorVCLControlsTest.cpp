// The control bases and the wrapper routines that take controls.

#include <gtest/gtest.h>

#include "foundation/VexorVCL.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx {
namespace {

// Runs the control-related routines of VexorVCL against a form: window recreation, creation
// styles, client rectangle, caret position and cursor slots. The fixture creates one form after
// the base SetUp and deletes it before the base TearDown, while the window support is still there.
// Controls made with new have the form as owner and are freed with it; controls on the stack are
// gone before that.
class VexorVCLControlsTest : public test::TWinTest {
 protected:
  void SetUp() override {
    test::TWinTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    delete Form;
    test::TWinTest::TearDown();
  }
  TForm* Form = nullptr;
};

TEST_F(VexorVCLControlsTest, CustomControlStartsAtScaleOne) {
  TCustomControlVx C(Form);
  EXPECT_EQ(C.ScaleFactor(), 1.0);
  C.SetBounds(0, 0, 40, 20);
  TWinControlVx W(Form);
  EXPECT_EQ(W.ScaleFactor(), 1.0);
}

TEST_F(VexorVCLControlsTest, RecreateWndHandleMakesANewWindow) {
  auto* C = new TCustomControlVx(Form);
  C->SetParent(Form);
  C->SetBounds(10, 10, 40, 20);
  HWND Old = C->Handle();
  ASSERT_NE(Old, nullptr);
  C->RecreateWndHandle();
  // Handle() creates a window when there is none, so it is asked again here; the old value is
  // stale after the recreation.
  HWND New = C->Handle();
  EXPECT_TRUE(IsWindow(New));
  EXPECT_NE(New, Old);
  EXPECT_FALSE(IsWindow(Old));
}

TEST_F(VexorVCLControlsTest, CreationStyles) {
  TWinControlVx C(Form);
  TCreateParams P;
  // Each structure starts with a foreign bit. Switching the drop styles on and off again must
  // leave CS_DBLCLKS and WS_EX_TOPMOST untouched.
  P.WindowClass.style = CS_DBLCLKS;
  P.ExStyle = WS_EX_TOPMOST;
  SetWindowDropShadowStyle(&C, P, true);
  SetWindowDropDownNoactivateStyle(&C, P, true);
  EXPECT_EQ(P.WindowClass.style, UINT(CS_DBLCLKS | CS_DROPSHADOW));
  EXPECT_EQ(P.ExStyle, DWORD(WS_EX_TOPMOST | WS_EX_NOACTIVATE));
  SetWindowDropShadowStyle(&C, P, false);
  SetWindowDropDownNoactivateStyle(&C, P, false);
  EXPECT_EQ(P.WindowClass.style, UINT(CS_DBLCLKS));
  EXPECT_EQ(P.ExStyle, DWORD(WS_EX_TOPMOST));
}

TEST_F(VexorVCLControlsTest, AdjustedClientRectBeforeAndAfterTheWindow) {
  auto* C = new TWinControlVx(Form);
  C->SetBounds(5, 5, 60, 30);
  EXPECT_FALSE(C->HandleAllocated());
  // Without a window the result is the size of the bounds moved to the origin, so the position (5,
  // 5) drops out.
  EXPECT_EQ(GetAdjustedClientRect(C), TRect(0, 0, 60, 30));
  C->SetParent(Form);
  C->HandleNeeded();
  EXPECT_EQ(GetAdjustedClientRect(C), C->ClientRect());
}

// A rich edit answers the whole index itself.
class TRichLike : public TWinControlVx {
 public:
  using TWinControlVx::TWinControlVx;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControlVx::CreateParams(Params);
    Params.WinClassName = "RichEdit20W";
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == EM_CHARFROMPOS) {
      Message.Result = 100000;
      return;
    }
    TWinControlVx::WndProc(Message);
  }
};

TEST_F(VexorVCLControlsTest, CaretPositionOfARichEditIsItsAnswer) {
  auto* C = new TRichLike(Form);
  C->SetParent(Form);
  C->SetBounds(5, 5, 60, 30);
  EXPECT_EQ(EditorGetCaretPosVx(C), 100000);
}

TEST_F(VexorVCLControlsTest, CaretPositionOfAMemoOnItsThirdLine) {
  Form->Show();
  auto* M = new TMemo(Form);
  M->SetParent(Form);
  M->SetBounds(5, 5, 200, 120);
  M->SetText("first\r\nsecond\r\nthird line");
  M->SetFocus();
  Drain();
  // Line breaks count as two characters, so the second line starts at 7 and the third at 15.
  // Positions 17 and 20 therefore lie in the third line and 9 in the second.
  for (Integer Pos : {0, 3, 9, 17, 20}) {
    M->SetSelStart(Pos);
    M->SetSelLength(0);
    EXPECT_EQ(EditorGetCaretPosVx(M), Pos) << Pos;
  }
}

TEST_F(VexorVCLControlsTest, CursorsGoIntoTheScreensFreeSlots) {
  // One bit a pixel: 32 pixels take 4 bytes, times 32 rows.
  const Byte And[32 * 4] = {}, Xor[32 * 4] = {};
  static HCURSOR Made = CreateCursor(nullptr, 0, 0, 32, 32, And, Xor);
  SetCursorResourceLoader([](HINSTANCE, LPCSTR) { return Made; });
  // With no hooks set, registering works on the Screen's own table, which is what the checks below
  // read.
  SetCursorTableHooksVx(nullptr, nullptr);
  const Integer A = LoadRegisterCursorVx("VXA");
  const Integer B = LoadRegisterCursorVx("VXB");
  EXPECT_GE(A, 1);
  EXPECT_EQ(B, A + 1);
  EXPECT_EQ(Screen()->Cursors(A), Made);
  // The Screen outlives this test, so both slots are cleared again.
  Screen()->SetCursors(A, nullptr);
  Screen()->SetCursors(B, nullptr);
  SetCursorResourceLoader(nullptr);
}

}  // namespace
}  // namespace vx
