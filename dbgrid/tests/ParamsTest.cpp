// The data grid's settings objects and the rules they share.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Themes.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// ---------------------------------------------------------------------------
// "X plus XStored"

struct TStoredRuleCase {
  const char* Name;
  bool StoredBefore;
  int FieldBefore;
  // 0: Set(Value); 1: SetStored(true); 2: SetStored(false)
  int Op;
  // The new value for Op 0. The SetStored rows do not read it and leave it at 0.
  int Value;
  // The expected return value: whether the call changed the flag or the field, so that an owner
  // would have to react.
  bool Notifies;
  bool StoredAfter;
  // FieldAfter is the raw field and Read is what Get returns. They part in the last row, where the
  // unset field still holds 0 but reads as 7.
  int FieldAfter;
  int Read;
};

// Each row puts a field and its flag in a starting state, runs one operation and checks the return
// value, flag, field and read value. For "flag on loads the default", field 0 and flag false go
// through SetStored(true): the call returns true, the flag is true and the field becomes 7, so
// turning the flag on leaves the visible value as it was.
TEST(StoredPropertyRule, SetAndStoredFlagTable) {
  const int Default = 7;
  const TStoredRuleCase Cases[] = {
      {"set while unset stores and notifies", false, 0, 0, 3, true, true, 3, 3},
      {"setting the default while unset still sets the flag", false, 0, 0, 7, true, true, 7, 7},
      {"set and unchanged does nothing", true, 3, 0, 3, false, true, 3, 3},
      {"set and changed", true, 3, 0, 4, true, true, 4, 4},
      {"flag on loads the default", false, 0, 1, 0, true, true, 7, 7},
      {"flag off loads the default", true, 3, 2, 0, true, false, 7, 7},
      {"flag on twice does nothing", true, 3, 1, 0, false, true, 3, 3},
      {"flag off twice does nothing", false, 0, 2, 0, false, false, 0, 7},
  };
  for (const auto& C : Cases) {
    // Set and SetStored change these two variables in place, so each row works on its own copies
    // and the table stays constant.
    int Field = C.FieldBefore;
    bool Stored = C.StoredBefore;
    // The default is handed over as a callable, not as a value, so that a property can work it out
    // from another object's present state.
    auto Def = [&] { return Default; };
    bool N = false;
    if (C.Op == 0) N = TStoredPropertyVx::Set(Field, Stored, C.Value, Def);
    if (C.Op == 1) N = TStoredPropertyVx::SetStored(Field, Stored, true, Def);
    if (C.Op == 2) N = TStoredPropertyVx::SetStored(Field, Stored, false, Def);
    EXPECT_EQ(N, C.Notifies) << C.Name;
    EXPECT_EQ(Stored, C.StoredAfter) << C.Name;
    EXPECT_EQ(Field, C.FieldAfter) << C.Name;
    // Reading goes through the flag: an unset property yields the default whatever the raw field
    // holds.
    EXPECT_EQ(TStoredPropertyVx::Get(Field, Stored, Def), C.Read) << C.Name;
  }
}

// ---------------------------------------------------------------------------
// The ParentFont rule

class ParentFontRule : public ::testing::Test {
 protected:
  // Rule is already constructed when this runs, so the tests also need the first Font() call to
  // pick up Tahoma 9 without a RefreshDefaultFont before it.
  void SetUp() override {
    Parent.SetName("Tahoma");
    Parent.SetSize(9);
  }
  // Parent, Keep and Changes are declared before Rule because its callbacks reach them through
  // this. Members are destroyed in reverse order, so all three are still there while Rule goes
  // away.
  TFont Parent;
  bool Keep = false;
  int Changes = 0;
  // The callbacks give the font to follow, tell whether a change of the own font must leave
  // ParentFont alone, and report such a change to the owner.
  TParentFontVx Rule{[this] { return &Parent; }, [this] { return Keep; }, [this](TObject*) { ++Changes; }};
};

TEST_F(ParentFontRule, FollowsTheParentUntilTheOwnFontChanges) {
  EXPECT_EQ(Rule.Font()->Name(), "Tahoma");
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_FALSE(Rule.IsFontStored());
  Parent.SetSize(12);
  // Nothing in this fixture passes the parent's change on, so the refresh is asked for by hand, as
  // an owner would do when its font changes.
  Rule.RefreshDefaultFont();
  EXPECT_EQ(Rule.Font()->Size(), 12);
  EXPECT_EQ(Changes, 0) << "a refresh is no change of the own font";
  // Writing to the font that Font() returns is enough to detach it: the rule notices the change
  // itself, clears ParentFont and reports it once.
  Rule.Font()->SetSize(14);
  EXPECT_FALSE(Rule.ParentFont());
  EXPECT_TRUE(Rule.IsFontStored());
  EXPECT_EQ(Changes, 1);
  Parent.SetSize(8);
  Rule.RefreshDefaultFont();
  EXPECT_EQ(Rule.Font()->Size(), 14) << "an own font no longer follows";
}

// Keep stands for an owner that is changing the font itself. Such a change must not count as the
// user's choice, or the font would stop following the parent and would be written to the form.
TEST_F(ParentFontRule, ChangesWhileKeptLeaveParentFont) {
  Keep = true;
  Rule.Font()->SetSize(20);
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_EQ(Changes, 1) << "the owner still hears of the change";
}

TEST_F(ParentFontRule, SettingParentFontTakesTheParentAgain) {
  Rule.Font()->SetName("Courier New");
  ASSERT_FALSE(Rule.ParentFont());
  // The return value tells whether anything changed: true when the own font is given up for the
  // parent's, false on the second call below, when the parent's font is already in use.
  EXPECT_TRUE(Rule.SetParentFont(true));
  EXPECT_EQ(Rule.Font()->Name(), "Tahoma");
  EXPECT_TRUE(Rule.ParentFont());
  EXPECT_FALSE(Rule.SetParentFont(true));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Style services that answer "themes enabled", and "custom style" when asked.
class TThemedTestServices : public TCustomStyleServices {
 public:
  explicit TThemedTestServices(bool Custom) : FCustom(Custom) {}
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return !FCustom; }

 private:
  bool FCustom;
};

// Themes on for the life of the object.
struct TScopedThemes {
  // The services are set for the whole program, and the destructor clears them rather than putting
  // earlier ones back. Two of these objects must therefore not overlap, as the first to end would
  // switch themes off for the other.
  explicit TScopedThemes(bool Custom = false) { SetStyleServices(std::make_unique<TThemedTestServices>(Custom)); }
  ~TScopedThemes() { SetStyleServices(nullptr); }
};

using GridParams = DBGridFixture;

// Themes on or off (for the life of the result), a flat or 3D grid, with
// or without 3D fixed cells.
std::unique_ptr<TScopedThemes> SetLook(TCustomDBGridVx* Grid, bool Themes, bool Flat, bool Fixed3D) {
  std::unique_ptr<TScopedThemes> Scope;
  if (Themes) Scope = std::make_unique<TScopedThemes>();
  Grid->SetFlat(Flat);
  TDBGridVxOptions O = Grid->OptionsVx();
  if (Fixed3D)
    O.Include(dghFixed3D);
  else
    O.Exclude(dghFixed3D);
  Grid->SetOptionsVx(O);
  return Scope;
}

// ---------------------------------------------------------------------------
// Lines and colours that follow the grid until set

// The title, indicator and footer lines share one rule: each area is a
// case of the table below.
struct TAreaCase {
  const char* Name;
  // A plain function pointer that returns the common base type, so that the three different
  // settings classes fit in one table.
  TDBGridAreaParamsVx* (*Area)(TCustomDBGridVx*);
};

// The lambdas capture nothing, which lets them turn into function pointers. Their return type is
// spelled out because it has to match the pointer's exactly; a deduced type would be the derived
// class.
const TAreaCase AreaCases[] = {
    {"title", [](TCustomDBGridVx* G) -> TDBGridAreaParamsVx* { return G->TitleParams(); }},
    {"indicator", [](TCustomDBGridVx* G) -> TDBGridAreaParamsVx* { return G->IndicatorParams(); }},
    {"footer", [](TCustomDBGridVx* G) -> TDBGridAreaParamsVx* { return G->FooterParams(); }},
};

// Takes each area through the whole cycle: unset it follows the grid option, once set it keeps its
// own value, and with the flag cleared it follows again.
TEST_F(GridParams, AreaLinesFollowTheGridOptionsUntilSet) {
  for (const auto& C : AreaCases) {
    // A new grid for each area, so that options and flags left by one case cannot affect the next.
    TDBGridTestGrid* G = MakeGrid();
    TDBGridAreaParamsVx* A = C.Area(G);
    TDBGridOptions O = G->Options();
    O.Exclude(dgRowLines);
    G->SetOptions(O);
    EXPECT_FALSE(A->HorzLines()) << C.Name << ": no horizontal lines without dgRowLines";
    EXPECT_FALSE(IsStoredProp(A, "HorzLines")) << C.Name;
    O.Include(dgRowLines);
    G->SetOptions(O);
    EXPECT_TRUE(A->HorzLines()) << C.Name << ": still following the option";
    O.Exclude(dgRowLines);
    G->SetOptions(O);
    // The value is set to true while the option is off, so it differs from what the area would get
    // by following the grid.
    A->SetHorzLines(true);
    EXPECT_TRUE(A->HorzLinesStored()) << C.Name;
    EXPECT_TRUE(IsStoredProp(A, "HorzLines")) << C.Name;
    EXPECT_FALSE(IsStoredProp(A, "HorzLinesStored")) << C.Name << ": the flag is never written";
    // The option goes on and off again. An area that still followed it would end at false, so true
    // below can come only from its own value.
    O.Include(dgRowLines);
    G->SetOptions(O);
    O.Exclude(dgRowLines);
    G->SetOptions(O);
    EXPECT_TRUE(A->HorzLines()) << C.Name << ": a set value no longer follows the option";
    A->SetHorzLinesStored(false);
    EXPECT_FALSE(A->HorzLines()) << C.Name << ": clearing the flag follows the option again";
    // Vertical lines were never set on this area, so they still follow dgColLines although the
    // horizontal ones have been through their own cycle.
    O.Exclude(dgColLines);
    G->SetOptions(O);
    EXPECT_FALSE(A->VertLines()) << C.Name;
  }
}

TEST_F(GridParams, LineColoursDefaultToTheDarkLineColour) {
  Grid->GridLineParams()->SetDarkColor(clMaroon);
  for (const auto& C : AreaCases) {
    TDBGridAreaParamsVx* A = C.Area(Grid);
    EXPECT_EQ(A->GetHorzLineColor(), clMaroon) << C.Name;
    // The two line colours are kept apart: giving the vertical lines a colour must leave the
    // horizontal ones on the default.
    A->SetVertLineColor(clGreen);
    EXPECT_EQ(A->GetVertLineColor(), clGreen) << C.Name;
    EXPECT_EQ(A->GetHorzLineColor(), clMaroon) << C.Name;
  }
}

TEST_F(GridParams, ColorStoredFalseReturnsTitleColourToFixedColor) {
  TDBGridTitleParamsVx* T = Grid->TitleParams();
  Grid->SetFixedColor(clTeal);
  EXPECT_EQ(T->Color(), clTeal);
  EXPECT_FALSE(IsStoredProp(T, "Color"));
  T->SetColor(clYellow);
  EXPECT_EQ(T->Color(), clYellow);
  EXPECT_TRUE(T->ColorStored());
  EXPECT_TRUE(IsStoredProp(T, "Color"));
  Grid->SetFixedColor(clNavy);
  EXPECT_EQ(T->Color(), clYellow) << "a set colour stays";
  // Clearing the flag brings back the present FixedColor, clNavy, and not the clTeal that was in
  // force before the own colour was set.
  T->SetColorStored(false);
  EXPECT_EQ(T->Color(), clNavy);
  EXPECT_FALSE(IsStoredProp(T, "Color"));
  // The indicator's colour has the same rule; the footer's keeps clDefault.
  EXPECT_EQ(Grid->IndicatorParams()->Color(), clNavy);
  EXPECT_EQ(Grid->FooterParams()->Color(), clDefault);
  // For the footer, Color() returns the property as set, here clDefault, while GetColor() resolves
  // it to the grid's colour. The title's second colour follows the grid's Color too, not
  // FixedColor.
  Grid->SetColor(clAqua);
  EXPECT_EQ(Grid->FooterParams()->GetColor(), clAqua);
  EXPECT_EQ(Grid->TitleParams()->SecondColor(), clAqua);
}

TEST_F(GridParams, TitleAndFooterFontsFollowTheGridFontWhileParentFont) {
  Grid->Font()->SetName("Courier New");
  EXPECT_EQ(Grid->TitleParams()->Font()->Name(), "Courier New");
  EXPECT_EQ(Grid->FooterParams()->Font()->Name(), "Courier New");
  EXPECT_TRUE(Grid->TitleParams()->ParentFont());
  EXPECT_FALSE(IsStoredProp(Grid->TitleParams(), "Font"));

  // Reset stands between the grid font change above and the title font change below, so that the
  // layout count checked further down belongs to the title font alone.
  Grid->Reset();
  Grid->TitleParams()->Font()->SetSize(15);
  EXPECT_FALSE(Grid->TitleParams()->ParentFont());
  EXPECT_TRUE(IsStoredProp(Grid->TitleParams(), "Font")) << "the own font is written";
  EXPECT_TRUE(IsStoredProp(Grid->TitleParams(), "ParentFont"));
  EXPECT_GT(Grid->LayoutChangedCount, 0) << "titles are shown: their font relayouts";
  // Only the size of the title font was changed, so its name is still the Courier New taken from
  // the grid earlier. The footer font was never touched and moves on to Arial.
  Grid->Font()->SetName("Arial");
  EXPECT_EQ(Grid->TitleParams()->Font()->Name(), "Courier New") << "an own font no longer follows";
  EXPECT_EQ(Grid->FooterParams()->Font()->Name(), "Arial");

  // Going back to the parent font replaces the whole font: the own size of 15 is lost along with
  // the name.
  Grid->TitleParams()->SetParentFont(true);
  EXPECT_EQ(Grid->TitleParams()->Font()->Name(), "Arial");
  EXPECT_EQ(Grid->TitleParams()->Font()->Size(), Grid->Font()->Size());
}

TEST_F(GridParams, GridChangingTheTitleFontItselfKeepsParentFont) {
  // The flag must enclose the change and be cleared straight after it. While it is set a title
  // font change leaves ParentFont true; left on, it would make a user's own change look like one
  // of the grid's.
  Grid->SetSelfChangingTitleFont(true);
  Grid->TitleParams()->Font()->SetSize(20);
  Grid->SetSelfChangingTitleFont(false);
  EXPECT_TRUE(Grid->TitleParams()->ParentFont());
}

// A step of 0 or below is a setting of its own (only the first, the last
// and the current record are numbered), so it is kept, as stored forms
// may hold it.
TEST_F(GridParams, RecNoShowStepKeepsZeroAndNegativeSteps) {
  TDBGridIndicatorParamsVx* I = Grid->IndicatorParams();
  for (Integer Step : {5, 0, -3, 1}) {
    EXPECT_NO_THROW(I->SetRecNoShowStep(Step));
    EXPECT_EQ(I->RecNoShowStep(), Step);
  }
}

TEST_F(GridParams, AssignCopiesSettingsAndStoredFlags) {
  TDBGridTestGrid* Other = MakeGrid();
  Grid->TitleParams()->SetColor(clRed);
  Grid->TitleParams()->SetVertLines(false);
  Grid->TitleParams()->SetFillStyle(cfstGradientVx);
  Grid->TitleParams()->Font()->SetSize(17);
  // The setter copies the settings into the other grid's own object. The flags must come along:
  // without them the copied colour and line switch would be ignored and would follow the second
  // grid.
  Other->SetTitleParams(Grid->TitleParams());
  EXPECT_EQ(Other->TitleParams()->Color(), clRed);
  // The flag is checked as well as the value, since VertLines being false could also come from a
  // grid option.
  EXPECT_TRUE(Other->TitleParams()->VertLinesStored());
  EXPECT_FALSE(Other->TitleParams()->VertLines());
  EXPECT_EQ(Other->TitleParams()->FillStyle(), cfstGradientVx);
  EXPECT_EQ(Other->TitleParams()->Font()->Size(), 17);
  EXPECT_FALSE(Other->TitleParams()->ParentFont());
}

TEST_F(GridParams, FreedTitleImagesAndMenuAreDropped) {
  auto* Images = new TImageList(Form);
  auto* Menu = new TPopupMenu(Form);
  Grid->TitleParams()->SetImages(Images);
  Grid->TitleParams()->SetPopupMenu(Menu);
  // The form owns both components, and deleting them early takes them off its list. The title
  // settings hold plain pointers to them, so they must hear of the deletion and reset these to
  // null, or later use would reach freed memory.
  delete Images;
  delete Menu;
  EXPECT_EQ(Grid->TitleParams()->Images(), nullptr);
  EXPECT_EQ(Grid->TitleParams()->PopupMenu(), nullptr);
}

TEST_F(GridParams, TitleImagesChangesRelayoutAndOutliveTheGrid) {
  auto* Images = new TImageList(Form);
  Images->SetWidth(8);
  Images->SetHeight(8);
  TBitmap Bmp;
  // The bitmap has the same size as the list's images, so that it goes in as exactly one image.
  Bmp.SetSize(8, 8);
  Images->Add(&Bmp, nullptr);
  auto* Menu = new TPopupMenu(Form);
  Grid->TitleParams()->SetImages(Images);
  Grid->TitleParams()->SetPopupMenu(Menu);
  Grid->Reset();
  Images->Clear();
  EXPECT_GT(Grid->LayoutChangedCount, 0) << "the grid hears of the list's changes";
  // The grid goes first: the list and the menu must not reach it after.
  delete Grid;
  Grid = nullptr;
  // Adding an image makes the list report a change. If the deleted grid's settings were still
  // registered with the list, this call would run into freed memory, and so would the two deletes
  // that follow.
  Images->Add(&Bmp, nullptr);
  delete Images;
  delete Menu;
}

// ---------------------------------------------------------------------------
// Fill styles

struct TFillCase {
  const char* Name;
  bool Themes;
  bool Flat;
  bool Fixed3D;
  // The style set on both areas. The expected results have separate columns because a themed style
  // without themes turns solid for the title but stays themed for the indicator.
  TGridCellFillStyleVx Own;
  TGridCellFillStyleVx Title;
  TGridCellFillStyleVx Indicator;
};

// With cfstDefaultVx the look decides: themes with 3D cells give a themed fill, a flat grid turns
// that into a gradient, and without 3D cells or without themes the fill is solid. A set style is
// kept when themes are on. Without themes a gradient falls back to solid here, which depends on
// the style switch tested in ClassicGradientNeedsTheStyleSwitch.
TEST_F(GridParams, FillStyleResolutionTable) {
  const TFillCase Cases[] = {
      {"default, themed, 3D", true, false, true, cfstDefaultVx, cfstThemedVx, cfstThemedVx},
      {"default, themed, flat 3D", true, true, true, cfstDefaultVx, cfstGradientVx, cfstGradientVx},
      {"default, themed, not 3D", true, false, false, cfstDefaultVx, cfstSolidVx, cfstSolidVx},
      {"default, classic, 3D", false, false, true, cfstDefaultVx, cfstSolidVx, cfstSolidVx},
      {"themed own, classic, 3D: gradient turns solid", false, false, true, cfstThemedVx, cfstSolidVx,
       cfstThemedVx},
      {"themed own, classic, not 3D", false, false, false, cfstThemedVx, cfstSolidVx, cfstThemedVx},
      {"gradient own, classic", false, false, true, cfstGradientVx, cfstSolidVx, cfstSolidVx},
      {"gradient own, themed", true, false, true, cfstGradientVx, cfstGradientVx, cfstGradientVx},
      {"solid own, themed", true, false, true, cfstSolidVx, cfstSolidVx, cfstSolidVx},
      {"themed own, themed", true, false, false, cfstThemedVx, cfstThemedVx, cfstThemedVx},
  };
  for (const auto& C : Cases) {
    // The variable lives for one pass of the loop, so a themed row's services are gone before the
    // next row, which may be a classic one, sets its look.
    auto Themes = SetLook(Grid, C.Themes, C.Flat, C.Fixed3D);
    Grid->TitleParams()->SetFillStyle(C.Own);
    Grid->IndicatorParams()->SetFillStyle(C.Own);
    EXPECT_EQ(Grid->TitleParams()->GetActualFillStyle(), C.Title) << C.Name;
    EXPECT_EQ(Grid->IndicatorParams()->GetActualFillStyle(), C.Indicator) << C.Name;
  }
}

TEST_F(GridParams, FooterFillFollowsFooter3D) {
  TScopedThemes Themes;
  TDBGridVxOptions O = Grid->OptionsVx();
  O.Include(dghFixed3D);
  // dghFixed3D stays on throughout, which shows that the footer takes its 3D look from dghFooter3D
  // alone of the two options.
  O.Exclude(dghFooter3D);
  Grid->SetOptionsVx(O);
  EXPECT_EQ(Grid->FooterParams()->GetActualFillStyle(), cfstSolidVx);
  O.Include(dghFooter3D);
  Grid->SetOptionsVx(O);
  EXPECT_EQ(Grid->FooterParams()->GetActualFillStyle(), cfstThemedVx);
}

// ---------------------------------------------------------------------------
// Line parameters

struct TSchemeCase {
  const char* Name;
  bool Themes;
  bool Flat;
  bool Fixed3D;
  TDBGridLinesColorSchemeVx Own;
  TDBGridLinesColorSchemeVx Actual;
};

// An own scheme wins. Otherwise, with themes on, the title's actual fill decides: themed titles
// give the themed scheme, any other fill the flat one. For example, a flat grid with 3D cells
// resolves its titles to a gradient, so the lines are flat. Without themes the grid's Flat setting
// chooses between flat and classic.
TEST_F(GridParams, ColorSchemeInForceTable) {
  const TSchemeCase Cases[] = {
      {"own scheme wins", true, false, true, glcsClassicVx, glcsClassicVx},
      {"themed titles", true, false, true, glcsDefaultVx, glcsThemedVx},
      {"themes, gradient titles", true, true, true, glcsDefaultVx, glcsFlatVx},
      {"themes, solid titles", true, false, false, glcsDefaultVx, glcsFlatVx},
      {"classic, flat grid", false, true, true, glcsDefaultVx, glcsFlatVx},
      {"classic, 3D grid", false, false, true, glcsDefaultVx, glcsClassicVx},
  };
  TDBGridLineParamsVx* L = Grid->GridLineParams();
  for (const auto& C : Cases) {
    auto Themes = SetLook(Grid, C.Themes, C.Flat, C.Fixed3D);
    // Set in every row, even to glcsDefaultVx, so that the classic scheme of the first row does
    // not carry over.
    L->SetColorScheme(C.Own);
    EXPECT_EQ(L->GetActualColorScheme(), C.Actual) << C.Name;
  }
}

TEST_F(GridParams, VertEmptySpaceStyleKeepsExtendVertLinesInStep) {
  TDBGridLineParamsVx* L = Grid->GridLineParams();
  // The checks below mean something only if the option starts switched on, so the test stops here
  // when it does not.
  ASSERT_TRUE(Grid->OptionsVx().Contains(dghExtendVertLines));
  L->SetVertEmptySpaceStyle(dessNonVx);
  EXPECT_FALSE(Grid->OptionsVx().Contains(dghExtendVertLines));
  // The setting is held in two places, the grid's own options and the base grid's, and both have
  // to move together.
  EXPECT_FALSE(Grid->BaseGridOptions().Contains(goExtendVertLinesVx));
  L->SetVertEmptySpaceStyle(dessSolidVx);
  EXPECT_TRUE(Grid->OptionsVx().Contains(dghExtendVertLines));
  EXPECT_TRUE(Grid->BaseGridOptions().Contains(goExtendVertLinesVx));
  L->SetVertEmptySpaceStyle(dessGradiendVx);
  EXPECT_TRUE(Grid->OptionsVx().Contains(dghExtendVertLines)) << "only leaving dessNonVx sets it";
}

TEST_F(GridParams, GridBoundariesReapplyTheOptions) {
  TDBGridOptions O = Grid->Options();
  O.Exclude(dgRowLines);
  O.Exclude(dgColLines);
  Grid->SetOptions(O);
  EXPECT_FALSE(Grid->BaseGridOptions().Contains(goContraHorzBoundaryLineVx));
  EXPECT_FALSE(Grid->BaseGridOptions().Contains(goContraVertBoundaryLineVx));
  // No option is changed here, yet both boundary flags appear with row and column lines still off.
  // The setter therefore has to work out the base grid options again by itself.
  Grid->GridLineParams()->SetGridBoundaries(true);
  EXPECT_TRUE(Grid->BaseGridOptions().Contains(goContraHorzBoundaryLineVx));
  EXPECT_TRUE(Grid->BaseGridOptions().Contains(goContraVertBoundaryLineVx));
  EXPECT_TRUE(Grid->BaseGridOptions().Contains(goColSizingVx)) << "sizing comes back from the column options";
  Grid->GridLineParams()->SetGridBoundaries(false);
  EXPECT_FALSE(Grid->BaseGridOptions().Contains(goContraHorzBoundaryLineVx));
}

// The bright colour is used in one combination only among those tried: a footer that is not 3D and
// has the colour clWindow. Another footer colour or a 3D footer gives the dark line colour.
TEST_F(GridParams, FooterVerticalLineColourByFooter3DAndColour) {
  TDBGridLineParamsVx* L = Grid->GridLineParams();
  L->SetDarkColor(clMaroon);
  L->SetBrightColor(clSilver);
  TDBGridVxOptions O = Grid->OptionsVx();
  O.Exclude(dghFooter3D);
  Grid->SetOptionsVx(O);
  Grid->FooterParams()->SetColor(clWindow);
  EXPECT_EQ(L->GetVertAreaContraVertColor(), clSilver);
  Grid->FooterParams()->SetColor(clYellow);
  EXPECT_EQ(L->GetVertAreaContraVertColor(), clMaroon);
  // The colour goes back to clWindow so that the last check differs from the first in dghFooter3D
  // alone.
  Grid->FooterParams()->SetColor(clWindow);
  O.Include(dghFooter3D);
  Grid->SetOptionsVx(O);
  EXPECT_EQ(L->GetVertAreaContraVertColor(), clMaroon);
}

// ---------------------------------------------------------------------------
// Background exclusions

TEST_F(GridParams, BackgroundExclusionsCutTheAxesAreas) {
  TDBGridBackgroundDataVx* B = Grid->DBGridBackgroundData();
  ASSERT_NE(B, nullptr);
  Pump();
  Grid->SetFixedColCount(2);
  Grid->SetFrozenColCount(1);
  // Taken after the column counts are set and before the exclusions, so that the two rectangles
  // differ by the exclusions alone.
  const TRect Whole = B->BoundRect();
  B->SetExcludeTitle(true);
  B->SetExcludeIndicator(true);
  B->SetExcludeFooter(true);
  const TRect Cut = B->BoundRect();
  EXPECT_EQ(Cut.Top, Whole.Top + Grid->VertAxis()->FixedBoundary());
  // The bottom edge is the start of the footer area itself, whereas the top and left edges are
  // offsets from the whole rectangle.
  EXPECT_EQ(Cut.Bottom, Grid->VertAxis()->ContraStart());
  // The frozen column keeps the picture: only the fixed width before it goes.
  EXPECT_EQ(Cut.Left, Whole.Left + Grid->HorzAxis()->FixedBoundary() - Grid->HorzAxis()->FrozenLen());
  // Without a frozen width the check of the left edge would pass even if frozen columns were
  // ignored. With a fixed boundary of 60 and a frozen length of 40, for example, the left edge
  // moves by 20 and not by 60.
  EXPECT_GT(Grid->HorzAxis()->FrozenLen(), 0);
  EXPECT_LT(Cut.Left - Whole.Left, Grid->HorzAxis()->FixedBoundary());
}

TEST_F(GridParams, TreeGlyphStyleFallsBackToTheStyleChoice) {
  TGridTreeViewParamsVx* T = Grid->TreeViewParams();
  EXPECT_EQ(T->GetActualGlyphStyle(), tvgsClassicVx);
  // A set style is returned as it is, even though this test has switched no themes on.
  T->SetGlyphStyle(tvgsExplorerThemedVx);
  EXPECT_EQ(T->GetActualGlyphStyle(), tvgsExplorerThemedVx);
  EXPECT_TRUE(IsStoredProp(T, "GlyphStyle"));
}

TEST_F(GridParams, HighlightColumnsListIsCopied) {
  TColumnsVxList Source;
  Source.Add(Grid->Columns()->Add());
  TGridHighlightTextParamsVx P;
  // The settings fill a list of their own, so emptying the source afterwards leaves one column in
  // it. Passing null is allowed and empties the list.
  P.SetColumnsList(&Source);
  Source.Clear();
  ASSERT_EQ(P.ColumnsList()->Count(), 1);
  P.SetColumnsList(nullptr);
  EXPECT_EQ(P.ColumnsList()->Count(), 0);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

using GridParamsWithStyle = DBGridFixture;

TEST_F(GridParamsWithStyle, ClassicGradientNeedsTheStyleSwitch) {
  TDBGridVxStyle* S = Grid->Style();
  ASSERT_NE(S, nullptr);
  // The switch belongs to the style object and not to the settings under test, so its value is put
  // back at the end. The checks in between are EXPECT, which carry on after a failure, so the last
  // line is still reached.
  const bool Saved = S->GradientEnabledInClassicTheme();
  // The casts give the three pointers one common type, without which the braced list could not be
  // used in a range for.
  for (TDBGridAreaParamsVx* A : {static_cast<TDBGridAreaParamsVx*>(Grid->TitleParams()),
                                 static_cast<TDBGridAreaParamsVx*>(Grid->IndicatorParams()),
                                 static_cast<TDBGridAreaParamsVx*>(Grid->FooterParams())})
    A->SetFillStyle(cfstGradientVx);
  S->SetGradientEnabledInClassicTheme(false);
  EXPECT_EQ(Grid->TitleParams()->GetActualFillStyle(), cfstSolidVx);
  EXPECT_EQ(Grid->IndicatorParams()->GetActualFillStyle(), cfstSolidVx);
  EXPECT_EQ(Grid->FooterParams()->GetActualFillStyle(), cfstSolidVx);
  S->SetGradientEnabledInClassicTheme(true);
  EXPECT_EQ(Grid->TitleParams()->GetActualFillStyle(), cfstGradientVx);
  EXPECT_EQ(Grid->IndicatorParams()->GetActualFillStyle(), cfstGradientVx);
  EXPECT_EQ(Grid->FooterParams()->GetActualFillStyle(), cfstGradientVx);
  S->SetGradientEnabledInClassicTheme(Saved);
}

TEST_F(GridParamsWithStyle, SortMarkerStyleFollowsTheStyleUntilSet) {
  TDBGridVxStyle* S = Grid->Style();
  const TSortMarkerStyleVx Saved = S->SortMarkerStyle();
  // Each step uses a different marker style, so every read shows where its value came from: the
  // style object, the own setting, or the style object again once the flag is cleared.
  S->SetSortMarkerStyle(smstFrameVx);
  EXPECT_EQ(Grid->TitleParams()->SortMarkerStyle(), smstFrameVx);
  Grid->TitleParams()->SetSortMarkerStyle(smstSolidVx);
  S->SetSortMarkerStyle(smst3DFrameVx);
  EXPECT_EQ(Grid->TitleParams()->SortMarkerStyle(), smstSolidVx);
  EXPECT_TRUE(IsStoredProp(Grid->TitleParams(), "SortMarkerStyle"));
  Grid->TitleParams()->SetSortMarkerStyleStored(false);
  EXPECT_EQ(Grid->TitleParams()->SortMarkerStyle(), smst3DFrameVx);
  S->SetSortMarkerStyle(Saved);
}

TEST_F(GridParamsWithStyle, FooterFontChangedByTheGridKeepsParentFontButRelayouts) {
  Grid->Reset();
  // As with the title, a change made under this flag does not count as an own font, but the footer
  // still has to be laid out again for the new size. The next change, made without the flag, does
  // end ParentFont.
  Grid->SetSelfChangingFooterFont(true);
  Grid->FooterParams()->Font()->SetSize(21);
  Grid->SetSelfChangingFooterFont(false);
  EXPECT_TRUE(Grid->FooterParams()->ParentFont());
  EXPECT_GT(Grid->LayoutChangedCount, 0) << "every footer font change relayouts";
  Grid->FooterParams()->Font()->SetSize(22);
  EXPECT_FALSE(Grid->FooterParams()->ParentFont());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Counts the grouping panel's relayouts.
class TGroupPanelCountingGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  void GroupPanelVisibleChanged() override {
    ++GroupPanelChanges;
    // The inherited method still runs, so the panel is laid out as in any other grid and the count
    // is a mere addition.
    TDBGridTestGrid::GroupPanelVisibleChanged();
  }
  Integer GroupPanelChanges = 0;
};

TEST_F(GridParamsWithStyle, TitleRowSizesRelayoutTheGroupPanelWhileItShows) {
  auto* G = new TGroupPanelCountingGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  // The panel is still hidden, so a new row height must not reach it.
  G->TitleParams()->SetRowHeight(30);
  EXPECT_EQ(G->GroupPanelChanges, 0);
  G->DataGrouping()->SetGroupPanelVisible(true);
  // Read after the panel is shown, since showing it may itself be counted.
  const Integer Before = G->GroupPanelChanges;
  G->TitleParams()->SetRowLines(2);
  EXPECT_EQ(G->GroupPanelChanges, Before + 1);
  G->TitleParams()->SetRowLines(2);
  EXPECT_EQ(G->GroupPanelChanges, Before + 1) << "no change, no relayout";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {

// Publishes one grid's settings objects as a form would, so that they go
// through the component stream.
class TGridParamsHolderVx : public TComponent {
  VX_CLASS(TGridParamsHolderVx, TComponent)
 public:
  explicit TGridParamsHolderVx(TComponent* AOwner) : TComponent(AOwner) {}
  // Not owned, and to be set before the holder is written or read: every accessor below goes
  // through it without a check for null.
  TCustomDBGridVx* Grid = nullptr;
  TDBGridTitleParamsVx* TitleParams() const { return Grid->TitleParams(); }
  void SetTitleParams(TDBGridTitleParamsVx* Value) { Grid->SetTitleParams(Value); }
  TDBGridIndicatorParamsVx* IndicatorParams() const { return Grid->IndicatorParams(); }
  void SetIndicatorParams(TDBGridIndicatorParamsVx* Value) { Grid->SetIndicatorParams(Value); }
  TDBGridLineParamsVx* GridLineParams() const { return Grid->GridLineParams(); }
  // Nothing to do here: loading gets the object from the getter and sets its properties one by
  // one, as the DataVertLines check in the streaming test shows.
  void SetGridLineParams(TDBGridLineParamsVx*) {}
  THorzDBGridVxScrollBar* HorzScrollBar() const { return Grid->DBGridHorzScrollBar(); }
  void SetHorzScrollBar(THorzDBGridVxScrollBar* Value) { Grid->SetHorzScrollBar(Value); }
};
VX_IMPLEMENT_CLASS(TGridParamsHolderVx)

}  // namespace vx::test

// The names given here become the first part of each path in the form text, as in
// TitleParams.Font.Height, so the checks on that text depend on them.
VX_PUBLISHED(vx::test::TGridParamsHolderVx) {
  using T = vx::test::TGridParamsHolderVx;
  Prop("TitleParams", &T::TitleParams, &T::SetTitleParams);
  Prop("IndicatorParams", &T::IndicatorParams, &T::SetIndicatorParams);
  Prop("GridLineParams", &T::GridLineParams, &T::SetGridLineParams);
  Prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
}

namespace vx::test {
namespace {

using GridParamsStreaming = DBGridFixture;

// Saves one grid's settings through the holder, looks at the text form, then loads the same stream
// into a second grid and compares.
TEST_F(GridParamsStreaming, StoredFlagsAndOwnFontsSurviveSavingAndLoading) {
  TGridParamsHolderVx Holder(nullptr);
  Holder.Grid = Grid;
  TDBGridOptions O = Grid->Options();
  // Row lines are off in this grid and also in the one loaded later, so HorzLines being true there
  // has to come from the stream and not from the grid option.
  O.Exclude(dgRowLines);
  Grid->SetOptions(O);
  Grid->TitleParams()->SetHorzLines(true);
  Grid->TitleParams()->SetColor(clYellow);
  Grid->TitleParams()->Font()->SetSize(14);
  Grid->IndicatorParams()->SetRecNoShowStep(10);
  Grid->GridLineParams()->SetDataVertLines(false);
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetNavigatorButtons({nbFirstVx, nbLastVx});
  Grid->DBGridHorzScrollBar()->SetVisibleMode(sbNeverShowVx);

  TMemoryStream S;
  WriteComponent(S, &Holder);
  // Writing leaves the position at the end of the stream. It goes back to the start for the text
  // conversion, and again below because the conversion has read the stream through.
  S.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&S, &Text);
  const String Form = Text.DataString();
  EXPECT_EQ(Form.find("Stored"), String::npos) << "no XStored flag is written:\n" << Form;
  // The font size was set, but the stream holds it as Height, from which the size is worked out
  // again on loading.
  EXPECT_NE(Form.find("TitleParams.Font.Height"), String::npos) << Form;
  EXPECT_EQ(Form.find("TitleParams.VertLines"), String::npos) << "an unset line switch is not written";

  TDBGridTestGrid* Other = MakeGrid();
  TDBGridOptions O2 = Other->Options();
  O2.Exclude(dgRowLines);
  Other->SetOptions(O2);
  TGridParamsHolderVx Loaded(nullptr);
  Loaded.Grid = Other;
  S.SetPosition(0);
  ReadComponent(S, &Loaded);
  // The flag itself is not in the stream. It comes back because loading calls the property's
  // setter, which marks the value as set; VertLines was not written, so its flag stays false.
  EXPECT_TRUE(Other->TitleParams()->HorzLinesStored());
  EXPECT_TRUE(Other->TitleParams()->HorzLines());
  EXPECT_FALSE(Other->TitleParams()->VertLinesStored());
  EXPECT_EQ(Other->TitleParams()->Color(), clYellow);
  EXPECT_TRUE(Other->TitleParams()->ColorStored());
  EXPECT_EQ(Other->TitleParams()->Font()->Size(), 14);
  EXPECT_FALSE(Other->TitleParams()->ParentFont()) << "loading the font keeps ParentFont as stored";
  EXPECT_EQ(Other->IndicatorParams()->RecNoShowStep(), 10);
  EXPECT_TRUE(Other->GridLineParams()->DataVertLinesStored());
  EXPECT_FALSE(Other->GridLineParams()->DataVertLines());
  EXPECT_TRUE(Other->DBGridHorzScrollBar()->ExtraPanel()->Visible());
  EXPECT_EQ(Other->DBGridHorzScrollBar()->ExtraPanel()->NavigatorButtons(), (TNavButtonSetVx{nbFirstVx, nbLastVx}));
  EXPECT_EQ(Other->DBGridHorzScrollBar()->VisibleMode(), sbNeverShowVx);
}

}  // namespace
}  // namespace vx::test
