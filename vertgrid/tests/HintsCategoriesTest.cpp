// Label tooltips of the vertical grid under categories: the indentation of
// a field row's label narrows its caption as an image does.

#include <gtest/gtest.h>

#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

// Rows: 0 category, 1 ID, 2 NAME, 3 category, 4 AMOUNT, 5 NOTE.
TEST_F(CategoryDrawing, ACaptionCutOnlyByItsIndentationShowsAsATooltipFromItsTextStart) {
  TRowLabelVx* L = Row("NAME")->RowLabel();
  L->SetToolTips(true);
  L->SetCaption("Customer");
  const Integer D = VG->DefaultRowHeight();
  const auto HintOver = [&](Integer GridRow) {
    const TRect Cell = VG->CellRect(0, GridRow);
    return HintInfoAt(VG, TPoint(Cell.Right - 4, Cell.Top + Cell.Height() / 2));
  };
  // The narrowest label column the caption fits without categories.
  VG->RowCategories()->SetActive(false);
  Pump();
  Integer Width = 20;
  for (; Width < 300 && !HintOver(1).HintStr.empty(); ++Width) {
    VG->SetLabelColWidth(Width);
    Pump();
  }
  ASSERT_LT(Width, 300);
  struct TCase {
    const char* Name;
    bool Categories;
    bool Shown;
  };
  for (const TCase& K : {TCase{"without categories", false, false}, TCase{"under a category", true, true}}) {
    SCOPED_TRACE(K.Name);
    VG->RowCategories()->SetActive(K.Categories);
    Pump();
    if (K.Categories) VG->RowCategories()->CurrentCategoryTree()->ExpandAll();
    Pump();
    const Integer GridRow = K.Categories ? 2 : 1;
    ASSERT_EQ(VG->FieldRowAtRow(GridRow), Row("NAME"));
    const TRect Cell = VG->CellRect(0, GridRow);
    const THintInfo Info = HintOver(GridRow);
    EXPECT_EQ(Info.HintStr, K.Shown ? L->Caption() : String());
    if (!K.Shown) continue;
    const Integer Indent = D + 1;
    EXPECT_EQ(Info.CursorRect, TRect(Cell.Left + Indent, Cell.Top, Cell.Right, Cell.Bottom));
    EXPECT_EQ(VG->ScreenToClient(Info.HintPos).X, Cell.Left + Indent) << "the hint starts where the caption does";
    EXPECT_EQ(Info.HintWindowClass, THintWindowVx::StaticClass());
  }
}

}  // namespace
}  // namespace vx::test
