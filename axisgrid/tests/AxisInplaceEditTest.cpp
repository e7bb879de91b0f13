// The axis grid's data-aware in-place editor.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/vcl/Forms.h"

namespace vx {
namespace {

namespace ax = DBAxisGridsVx;

class AxisInplaceEditAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr, 0);
    Form->SetBounds(0, 0, 300, 200);
    Editor = new TDBAxisGridInplaceEdit(Form.get());
    Editor->SetParent(Form.get());
    Editor->SetBounds(10, 10, 120, 22);
  }
  std::unique_ptr<TForm> Form;
  TDBAxisGridInplaceEdit* Editor = nullptr;
};

TEST_F(AxisInplaceEditAlone, StartsSimpleWithAHiddenButtonsBoxOfItsOwn) {
  EXPECT_EQ(Editor->EditStyle(), ax::esSimple);
  EXPECT_EQ(Editor->EditButtonStyle(), ax::esSimple);
  ASSERT_NE(Editor->ButtonsBox(), nullptr);
  EXPECT_EQ(Editor->ButtonsBox()->Parent(), Editor);
  EXPECT_FALSE(Editor->ButtonsBox()->Visible());
  EXPECT_NE(Editor->LookupSource(), nullptr);
  EXPECT_EQ(Editor->ActiveList(), nullptr);
  EXPECT_EQ(Editor->FirstVisibleButtonIndex(), -1);
}

TEST_F(AxisInplaceEditAlone, DeleteSeletedTextCutsTheSelectionOut) {
  const struct {
    const char* Text;
    Integer Start, Length;
    const char* Expected;
  } Cases[] = {
      {"abcd", 1, 2, "ad"}, {"abcd", 0, 4, ""}, {"abcd", 2, 0, "abcd"}, {"äöüß", 1, 1, "äüß"}, {"", 0, 0, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    Editor->SetText(C.Text);
    Editor->SetSel(C.Start, C.Length);
    EXPECT_EQ(Editor->DeleteSeletedText(), C.Expected);
  }
}

}  // namespace
}  // namespace vx
