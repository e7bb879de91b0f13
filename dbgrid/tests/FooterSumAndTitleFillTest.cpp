// Cross-checks of the grid's footers and title fill rules where the other
// suites stop at the settings: the sum a footer actually shows after its
// field changes, and the themed title fill without themes, where 3D fixed
// cells decide between a gradient and a solid fill.

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

class FooterSumTargets : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    for (const char* Name : {"ID", "NAME", "AMOUNT"}) Grid->Columns()->Add()->SetFieldName(Name);
    Grid->SumList()->SetActive(true);
    Pump();
  }
  TColumnVx* Amount() const { return Grid->Columns()->Columns(2); }
};

// The figure shown follows the field the item sums: the column's own while
// FieldName is empty, the named one after, and the column's again when the
// name is cleared.
TEST_F(FooterSumTargets, TheShownSumFollowsTheFieldTheFooterNames) {
  TColumnFooterVx* F = Amount()->Footer();
  F->SetValueType(fvtSum);
  const struct {
    const char* FieldName;
    const char* Shown;
  } Steps[] = {{"", "7575"}, {"ID", "5050"}, {"", "7575"}};
  for (const auto& S : Steps) {
    F->SetFieldName(S.FieldName);
    EXPECT_EQ(Grid->GetFooterValue(0, Amount()), S.Shown) << "FieldName '" << S.FieldName << "'";
  }
  EXPECT_EQ(Grid->SumList()->SumCollection()->Count(), 1) << "one item all along";
}

// Leaving the sum type and coming back gives a working item again, not a
// stale figure.
TEST_F(FooterSumTargets, ASumFooterMadeAgainSumsAfreshAfterAnEdit) {
  TColumnFooterVx* F = Amount()->Footer();
  F->SetValueType(fvtSum);
  F->SetValueType(fvtStaticText);
  F->SetValue("Total");
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "Total");
  F->SetValueType(fvtSum);
  DS->First();
  DS->Edit();
  DS->FieldByName("AMOUNT")->SetAsFloat(101.5);
  DS->Post();
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "7675");
}

using ClassicTitleFill = DBGridFixture;

// Without themes an explicitly themed title falls back to a gradient when
// the fixed cells are 3D and to a solid fill when they are not; the gradient
// itself needs the style's classic-theme switch. The indicator never falls
// back: it stays themed.
TEST_F(ClassicTitleFill, ThemedTitleFallsBackByFixed3DWhileTheIndicatorStaysThemed) {
  ASSERT_FALSE(ThemesEnabled());
  TDBGridVxStyle* S = Grid->Style();
  ASSERT_NE(S, nullptr);
  const bool Saved = S->GradientEnabledInClassicTheme();
  const struct {
    bool Fixed3D, ClassicGradient;
    TGridCellFillStyleVx Title;
  } Cases[] = {
      {true, true, cfstGradientVx},
      {false, true, cfstSolidVx},
      {true, false, cfstSolidVx},
      {false, false, cfstSolidVx},
  };
  Grid->TitleParams()->SetFillStyle(cfstThemedVx);
  Grid->IndicatorParams()->SetFillStyle(cfstThemedVx);
  for (const auto& C : Cases) {
    S->SetGradientEnabledInClassicTheme(C.ClassicGradient);
    TDBGridVxOptions O = Grid->OptionsVx();
    if (C.Fixed3D)
      O.Include(dghFixed3D);
    else
      O.Exclude(dghFixed3D);
    Grid->SetOptionsVx(O);
    EXPECT_EQ(Grid->TitleParams()->GetActualFillStyle(), C.Title) << C.Fixed3D << C.ClassicGradient;
    EXPECT_EQ(Grid->IndicatorParams()->GetActualFillStyle(), cfstThemedVx) << C.Fixed3D << C.ClassicGradient;
  }
  S->SetGradientEnabledInClassicTheme(Saved);
}

}  // namespace
}  // namespace vx::test
