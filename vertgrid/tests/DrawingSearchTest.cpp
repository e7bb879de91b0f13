// Search highlights of the vertical grid on the headless backend: the
// matches in captions and values, within the panel's search scope.

#include <gtest/gtest.h>

#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

TEST_F(Drawing, MatchesAreHighlightedInTheColumnsOfTheSearchScope) {
  struct TCase {
    const char* Name;
    TDBVertGridSearchScopesVx Scopes;
    bool InLabel, InData;
  };
  const TCase Cases[] = {
      {"both columns", {vgssLabelColumnVx, vgssDataColumnVx}, true, true},
      {"captions only", {vgssLabelColumnVx}, true, false},
      {"values only", {vgssDataColumnVx}, false, true},
  };
  // "me" lies in the caption "Name" and in the value "memo text" only.
  Row("NAME")->RowLabel()->SetCaption("Name");
  VG->SearchPanel()->SetEnabled(true);
  VG->SetSearchEditorMode(true);
  ASSERT_TRUE(VG->SearchPanel()->Active());
  const COLORREF Mark = ColorToRGB(VG->SearchPanel()->NormalHighlightBackColor());
  const COLORREF Current = ColorToRGB(VG->SearchPanel()->CurrentFoundItemBackColor());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    VG->SearchPanel()->SetSearchScopes(C.Scopes);
    VG->SearchPanel()->InterSetSearchingText("me");
    auto B = Shot();
    const auto Marked = [&](Integer ACol, Integer ARow) {
      const TRect R = VG->CellRect(ACol, ARow);
      return CountOf(B.get(), R, Mark) + CountOf(B.get(), R, Current) > 0;
    };
    EXPECT_EQ(Marked(0, 1), C.InLabel) << "the caption \"Name\"";
    EXPECT_EQ(Marked(1, 3), C.InData) << "the value \"memo text\"";
    EXPECT_FALSE(Marked(0, 0)) << "the caption \"ID\" holds no match";
    EXPECT_FALSE(Marked(1, 1)) << "the value \"abc\" holds no match";
  }
  VG->SearchPanel()->InterSetSearchingText("");
  auto B = Shot();
  EXPECT_EQ(CountOf(B.get(), VG->CellRect(0, 1), Mark), 0) << "nothing without a searching text";
}

}  // namespace
}  // namespace vx::test
