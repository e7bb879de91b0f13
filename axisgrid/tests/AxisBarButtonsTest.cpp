// Bar buttons without a grid: construction rules, the main button's style
// mapping and the cell-button collection.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

TEST(AxisBarEditButtons, ButtonUnderANonBarOwnerRaisesAndLeavesTheCollectionEmpty) {
  TComponent Owner(nullptr);
  TEditButtonsVx Buttons(&Owner, TAxisBarVisibleEditButtonVx::StaticClass());
  EXPECT_THROW(Buttons.Add(), EInvalidCast);
  EXPECT_EQ(Buttons.Count(), 0);
}

TEST(AxisBarEditButtons, ButtonsWithoutOwnerHaveNoBarAndBarCallParameters) {
  TCellButtonsVx Buttons(nullptr, TCellButtonVx::StaticClass());
  TCellButtonVx* B = Buttons.Add();
  EXPECT_EQ(B->AxisBar(), nullptr);
  auto* P = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(B->DropDownFormParams());
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->EditButton(), B);
  // Cell buttons are visible with Alt+Down from the start and never pass a
  // press on to the editor; edit buttons always do.
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(B->ShortCut(), DropDownShortCutVx);
  EXPECT_FALSE(B->IsMouseDownPassToEditor());
  TAxisBarEditButtonVx Edit(static_cast<TWinControl*>(nullptr));
  EXPECT_TRUE(Edit.IsMouseDownPassToEditor());
  EXPECT_NE(Supports<IInCellControlVx>(static_cast<TObject*>(B)), nullptr);
}

TEST(AxisBarEditButtons, GetButtonByShortCutReturnsTheFirstMatch) {
  TCellButtonsVx Buttons(nullptr, TCellButtonVx::StaticClass());
  TCellButtonVx* First = Buttons.Add();
  Buttons.Add();
  TCellButtonVx* Third = Buttons.Add();
  Third->SetShortCut(TShortCut(0x2000 | 'K'));
  EXPECT_EQ(Buttons.GetButtonByShortCut(DropDownShortCutVx), First);
  EXPECT_EQ(Buttons.GetButtonByShortCut(TShortCut(0x2000 | 'K')), Third);
  EXPECT_EQ(Buttons.GetButtonByShortCut(TShortCut(0x2000 | 'Q')), nullptr);
}

}  // namespace
}  // namespace vx
