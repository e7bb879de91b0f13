// Text an input method composes reaches edits and memos once, whether
// or not they handle the input-method messages themselves.

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Plays input-method sessions into a TEdit and a TMemo and checks that the committed text arrives
// exactly once. Compose runs a whole session, from two compositions through commit to end, and
// pumps the messages before the test looks. The second test checks that the text input rectangle
// follows the caret of the focused edit.
class EditImeTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 200, 24);
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 50, 200, 100);
    Form->Show();
    App->ProcessMessages();
  }
  void TearDown() override {
    Headless->ImeEnd();
    TFormsTest::TearDown();
  }
  void Compose(const String& Text) {
    Headless->ImeCompose(Text.substr(0, 1), 1);
    Headless->ImeCompose(Text, 2);
    // Only the commit may insert text; anything kept from the compositions before it would make
    // the text appear twice.
    Headless->ImeCommit(Text);
    Headless->ImeEnd();
    App->ProcessMessages();
  }

  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  TMemo* Memo = nullptr;
};

}  // namespace

TEST_F(EditImeTest, ComposedTextIsTypedOnceIntoTheFocusedControl) {
  struct TCase {
    bool IntoMemo;
    const char* Text;
  } Cases[] = {{false, "\xE6\x97\xA5\xE6\x9C\xAC"}, {true, "\xE3\x81\x8B\xE3\x81\x8D"}, {false, "\xC3\xA9"}};
  for (const auto& C : Cases) {
    TCustomEdit* Target = C.IntoMemo ? static_cast<TCustomEdit*>(Memo) : Edit;
    Target->SetText("ab");
    Target->SetFocus();
    App->ProcessMessages();
    // Puts the caret behind "ab" with nothing selected, so the commit appends.
    Target->SetSelStart(2);
    Compose(C.Text);
    EXPECT_EQ(Target->Text(), String("ab") + C.Text);
  }
}

TEST_F(EditImeTest, TheCaretOfTheFocusedEditTellsTheInputMethodWhereToCompose) {
  Edit->SetFocus();
  App->ProcessMessages();
  Edit->SetText("abc");
  Edit->SetSelStart(3);
  App->ProcessMessages();
  const TRect R = Headless->TextInputRect();
  const TPoint Origin = Edit->ClientToScreen(TPoint(0, 0));
  EXPECT_GT(R.Left, Origin.X);
  EXPECT_LT(R.Left, Origin.X + Edit->Width());
  EXPECT_GE(R.Top, Origin.Y);
  EXPECT_LT(R.Top, Origin.Y + Edit->Height());
}

}  // namespace vx::test
