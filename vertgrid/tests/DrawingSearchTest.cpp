// Search highlights of the vertical grid on the headless backend: the
// matches in captions and values, within the panel's search scope.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Themes.h"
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

namespace vx::test {
namespace {

class SearchDrawing : public Drawing {
 protected:
  void TearDown() override {
    SysLocale().MiddleEast = SavedMiddleEast;
    SetStyleServices(nullptr);
    Drawing::TearDown();
  }
  // The dark pixels of R: the text's strokes, whatever the background.
  std::vector<bool> Ink(TBitmap* B, const TRect& R) {
    std::vector<bool> I;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        const COLORREF P = Pixel(B, X, Y);
        I.push_back(GetRValue(P) + GetGValue(P) + GetBValue(P) < 3 * 110);
      }
    return I;
  }
  bool SavedMiddleEast = SysLocale().MiddleEast;
};

// The matched letters are drawn again on their highlight: where the text
// really stands, so its strokes come out as they were.
TEST_F(SearchDrawing, MatchesCoverTheirOwnLettersInBothReadingOrders) {
  struct TCase {
    const char* Name;
    bool RightToLeft, Themes;
  };
  const TCase Cases[] = {
      {"left to right", false, false},
      {"left to right, themed", false, true},
      {"right to left", true, false},
      {"right to left, themed", true, true},
  };
  Row("NAME")->RowLabel()->SetCaption("Name");
  VG->LabelColParams()->SetFillStyle(cfstSolidVx);
  VG->SearchPanel()->SetEnabled(true);
  VG->SetSearchEditorMode(true);
  const COLORREF Mark = ColorToRGB(VG->SearchPanel()->NormalHighlightBackColor());
  const COLORREF Current = ColorToRGB(VG->SearchPanel()->CurrentFoundItemBackColor());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SysLocale().MiddleEast = C.RightToLeft;
    VG->SetBiDiMode(C.RightToLeft ? bdRightToLeft : bdLeftToRight);
    SetStyleServices(C.Themes ? std::make_unique<TPresetStyleServices>(true, false) : nullptr);
    VG->SearchPanel()->InterSetSearchingText("");
    auto Plain = Shot();
    VG->SearchPanel()->InterSetSearchingText("me");
    auto Marked = Shot();
    // The caption "Name" and the value "memo text".
    for (const TRect& R : {VG->CellRect(0, 1), VG->CellRect(1, 3)}) {
      const TRect Inner(R.Left + 1, R.Top + 1, R.Right - 2, R.Bottom - 2);
      EXPECT_GT(CountOf(Marked.get(), Inner, Mark) + CountOf(Marked.get(), Inner, Current), 0) << R.Left;
      const std::vector<bool> A = Ink(Plain.get(), Inner), B = Ink(Marked.get(), Inner);
      Integer Moved = 0;
      for (size_t I = 0; I < A.size(); ++I)
        if (A[I] != B[I]) ++Moved;
      // Smoothed edges blend into the highlight: a few pixels change shade.
      EXPECT_LE(Moved, 10) << "the strokes stay where they were, cell at " << R.Left;
    }
  }
}

}  // namespace
}  // namespace vx::test
