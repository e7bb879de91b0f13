// TMaskEdit with injected keys: what the mask takes, the layout, Text and
// EditText, validation and reset.

#include "platform/db/MaskUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// A masked edit whose changes can be forbidden.
class TLockableMaskEdit : public TMaskEdit {
 public:
  using TMaskEdit::TMaskEdit;
  bool Locked = false;

 protected:
  bool EditCanModify() override { return !Locked; }
};

class MaskEditTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    FormatSettings().DateSeparator = U'/';
    FormatSettings().TimeSeparator = U':';
    Form = MakeForm();
    Edit = new TLockableMaskEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 200, 24);
    Form->Show();
    Run();
    Edit->SetFocus();
    Run();
  }
  void Run() { App->ProcessMessages(); }
  void Type(const String& S) {
    Headless->TypeText(S);
    Run();
  }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }

  TForm* Form = nullptr;
  TLockableMaskEdit* Edit = nullptr;
};

TEST_F(MaskEditTest, TypingFollowsTheMask) {
  struct {
    const char* Mask;
    const char* Keys;
    const char* EditText;
    const char* Text;
  } Cases[] = {
      {"000-000;1;_", "12a3456", "123-456", "123-456"},
      {"000-000;0;_", "1234", "123-4__", "1234"},
      {"LL00;1;_", "1ab23", "ab23", "ab23"},
      {">LL<ll;1;_", "abCD", "ABcd", "ABcd"},
      {"(999) 999;1;*", "12", "(12*) ***", "(12 )    "},
      {"99/99/9999;1;_", "1/2/2020", "1_/2_/2020", "1 /2 /2020"},
      {"!999;0;_", "12", "12_", "12 "},
      {"aaa;1;_", "a-1", "a1_", "a1 "},
  };
  for (const auto& C : Cases) {
    Edit->SetEditMask(C.Mask);
    Edit->SetText("");
    Edit->SetSelStart(0);
    Type(C.Keys);
    EXPECT_EQ(Edit->EditText(), C.EditText) << C.Mask << " " << C.Keys;
    EXPECT_EQ(Edit->Text(), C.Text) << C.Mask << " " << C.Keys;
  }
}

TEST_F(MaskEditTest, LiteralsAreSkippedAndBlanksShown) {
  Edit->SetEditMask("(000) 000-0000;0;_");
  EXPECT_TRUE(Edit->IsMasked());
  EXPECT_EQ(Edit->EditText(), "(___) ___-____");
  Edit->SetSelStart(0);
  Type("5");
  EXPECT_EQ(Edit->SelStart(), 2);  // past "(" and the digit
  Type("55");
  EXPECT_EQ(Edit->SelStart(), 6);  // past ") "
  Type("1234567");
  EXPECT_EQ(Edit->EditText(), "(555) 123-4567");
  EXPECT_EQ(Edit->Text(), "5551234567");
  // Backspace blanks the position before the caret, Delete the one at it.
  Key(VK_BACK);
  EXPECT_EQ(Edit->EditText(), "(555) 123-456_");
  Edit->SetSelStart(1);
  Key(VK_DELETE);
  EXPECT_EQ(Edit->EditText(), "(_55) 123-456_");
  EXPECT_EQ(Edit->Text(), " 55123456");
}

TEST_F(MaskEditTest, TextAndEditTextWithSaveLiteralsAndBlank) {
  Edit->SetEditMask("00:00;1;#");
  Edit->SetText("12:3");
  EXPECT_EQ(Edit->EditText(), "12:3#");
  EXPECT_EQ(Edit->Text(), "12:3 ");
  Edit->SetEditMask("00:00;0;#");
  Edit->SetText("1234");
  EXPECT_EQ(Edit->EditText(), "12:34");
  EXPECT_EQ(Edit->Text(), "1234");
  Edit->SetEditText("9");
  EXPECT_EQ(Edit->EditText(), "9#:##");
  EXPECT_EQ(Edit->Text(), "9");
  EXPECT_EQ(FormatMaskText("00:00;0;#", "1234"), "12:34");
  // Without a mask the edit is a plain one.
  Edit->SetEditMask("");
  EXPECT_FALSE(Edit->IsMasked());
  Edit->SetText("free text");
  EXPECT_EQ(Edit->EditText(), "free text");
}

TEST_F(MaskEditTest, ValidateEditRaisesForAnIncompleteModifiedText) {
  Edit->SetEditMask("00/00;1;_");
  Edit->SetText("");
  Edit->ValidateEdit();  // not modified: nothing to check
  Edit->SetSelStart(0);
  Type("1");
  EXPECT_TRUE(Edit->Modified());
  ExpectRaises<EDBEditError>([&] { Edit->ValidateEdit(); }, SMaskEditErr);
  EXPECT_EQ(Edit->SelStart(), 1);  // at the first missing position
  Type("2/34");
  Edit->ValidateEdit();
  EXPECT_EQ(Edit->Text(), "12/34");
}

TEST_F(MaskEditTest, EscapeResetsAndEditCanModifyRefuses) {
  Edit->SetEditMask("0000;1;_");
  Edit->SetText("1234");
  Edit->SetSelStart(0);
  Type("99");
  EXPECT_EQ(Edit->EditText(), "9934");
  Key(VK_ESCAPE);
  EXPECT_EQ(Edit->EditText(), "1234");
  EXPECT_FALSE(Edit->Modified());
  Edit->Locked = true;
  Edit->SetSelStart(0);
  Type("55");
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ(Edit->EditText(), "1234");
}

TEST_F(MaskEditTest, PasteTypesThroughTheMask) {
  Edit->SetEditMask("000-000;1;_");
  Edit->SetText("");
  Edit->SetMaxLength(2);  // the mask's layout is the limit
  // A plain edit holds the text to copy.
  auto* Source = new TEdit(Form);
  Source->SetParent(Form);
  Source->SetText("12x45");
  Source->SelectAll();
  Source->CopyToClipboard();
  Edit->SetSelStart(0);
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->EditText(), "12_-___");  // stopped at the refused "x"
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(MaskEditTest, LeavingWithAnIncompleteTextRaisesAndKeepsTheFocus) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 50, 100, 24);
  Edit->SetEditMask("000;1;_");
  Edit->SetSelStart(0);
  Type("1");
  // The exit reaches the edit from the message loop, as the application reports it.
  ExpectRaises<EDBEditError>(
      [&] {
        Other->SetFocus();
        Run();
      },
      SMaskEditErr);
  Run();
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->EditText(), "1__");
  Type("23");
  EXPECT_EQ(Edit->EditText(), "123");
  Other->SetFocus();
  Run();
  EXPECT_TRUE(Other->Focused());
}

}  // namespace
}  // namespace vx::test
