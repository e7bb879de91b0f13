// The vertical grid's settings objects (label column, data column, lines),
// its options and the companions of the rows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ImgList.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

using VertGridParams = VertGridFixture;

// Checks the defaults in two passes: fixed values first, then a sweep that looks up each published
// property by name and asks whether a form would store it.
TEST_F(VertGridParams, ANewGridHasTheDocumentedDefaults) {
  // The whole set is compared as one number, so an option added to or dropped from the defaults
  // fails here.
  EXPECT_EQ(Grid->Options().ToBits(), 0x6E7u);
  EXPECT_EQ(Grid->OptionsVx().ToBits(), 3u);
  EXPECT_EQ(Grid->LabelColWidth(), 64);
  EXPECT_EQ(Grid->DataColOffset(), 1);
  EXPECT_EQ(Grid->ColCount(), 2);
  EXPECT_EQ(Grid->FixedColCount(), 1);
  // dynamic_cast gives null for any other class, so these lines pin which derived class the grid
  // creates for each helper object.
  EXPECT_NE(dynamic_cast<TDBVertGridLineParamsVx*>(Grid->GridLineParams()), nullptr);
  EXPECT_NE(dynamic_cast<TFieldRowDefValuesVx*>(Grid->RowsDefValues()), nullptr);
  EXPECT_NE(dynamic_cast<TRowLabelDefValuesVx*>(Grid->RowsDefValues()->RowLabel()), nullptr);
  EXPECT_NE(dynamic_cast<TVertGridDataLinkVx*>(Grid->DataLink()), nullptr);
  EXPECT_NE(dynamic_cast<TRowCellParamsVx*>(Grid->GetColCellParamsVx()), nullptr);
  EXPECT_EQ(Grid->AxisColumnsStorePropertyName(), "Rows");
  EXPECT_EQ(Grid->GetTitleFont(), Grid->LabelColParams()->Font()) << "the label font is the title font";

  // Every published value of the settings objects is at its default.
  struct Case {
    TObject* Obj;
    const char* Props;
  };
  // The names in a list are separated by spaces and looked up at run time. A renamed property
  // therefore still compiles and fails only when the test runs.
  const Case Cases[] = {
      {Grid->LabelColParams(),
       "Color FillStyle Font HorzLineColor HorzLines ParentFont SecondColor VertLineColor VertLines"},
      {Grid->DataColParams(),
       "Color ColWidth Font MaxRowHeight MaxRowLines ParentFont PersistentAlignment RowHeight RowLines"},
      {Grid->GridLineParams(),
       "BrightColor ColorScheme DarkColor DataBoundaryColor DataHorzColor DataHorzLines DataVertColor "
       "DataVertLines GridBoundaries VertEmptySpaceStyle"},
      {Grid->RowsDefValues(), "FitRowHeightToData"}};
  for (const Case& C : Cases) {
    std::istringstream Names(C.Props);
    // Extraction skips the spaces and fails after the last name, which ends the loop.
    for (std::string Name; Names >> Name;) {
      PPropInfo Info = GetPropInfo(C.Obj->ClassType(), Name);
      // An assertion, not an expectation, because the next check hands Info on.
      ASSERT_NE(Info, nullptr) << C.Obj->ClassName() << "." << Name;
      // Either condition is enough to keep a value out of the form: the property declines to be
      // stored, or it equals its default.
      EXPECT_TRUE(!IsStoredProp(C.Obj, Info) || IsDefaultPropertyValue(C.Obj, Info))
          << C.Obj->ClassName() << "." << Name << " would be written";
    }
  }
}

// Separates options that change the layout from those that only repaint, using the two counters of
// the test grid.
TEST_F(VertGridParams, OptionsRelayoutOnlyForLayoutOptions) {
  Grid->SetOptions(Grid->Options());
  // No Reset comes before this, so the fixture has to hand over the grid with both counters still
  // at zero.
  EXPECT_EQ(Grid->InvalidateCount + Grid->LayoutChangedCount, 0) << "the same value does nothing";

  struct Case {
    TDBVHGridOption Option;
    bool Layout;
  };
  const Case Cases[] = {{dgvhConfirmDelete, false}, {dgvhCancelOnExit, false}, {dgvhRowResize, false},
                        {dgvhRowLines, true},       {dgvhColLines, true},      {dgvhLabelCol, true},
                        {dgvhEditing, true},        {dgvhAlwaysShowEditor, true}};
  for (const Case& C : Cases) {
    // Flipping the option in a copy of the current set makes each case a real change, whatever the
    // option's state was. The flips are not undone, so later cases start from the set the earlier
    // ones left.
    TDBVHGridOptions O = Grid->Options();
    if (O.Contains(C.Option))
      O.Exclude(C.Option);
    else
      O.Include(C.Option);
    // The counters are cleared just before the change, so they hold only what this one SetOptions
    // call caused.
    Grid->Reset();
    Grid->SetOptions(O);
    EXPECT_EQ(Grid->LayoutChangedCount > 0, C.Layout) << C.Option;
    // Even an option that leaves the layout alone has to repaint the grid.
    EXPECT_GT(Grid->InvalidateCount + Grid->LayoutChangedCount, 0) << C.Option;
    EXPECT_EQ(Grid->Options(), O);
  }
}

TEST_F(VertGridParams, OptionsMapToTheBaseGridOptions) {
  struct Case {
    TDBVHGridOptions Options;
    TGridOptionsVx Base;
  };
  const Case Cases[] = {
      {{dgvhEditing, dgvhTabs}, {goEditingVx, goTabsVx}},
      {{dgvhColLines}, {goFixedVertLineVx, goVertLineVx}},
      {{dgvhRowLines, dgvhRowResize, dgvhRowMove}, {goFixedHorzLineVx, goHorzLineVx, goRowSizingVx, goRowMovingVx}},
      {{dgvhAlwaysShowEditor, dgvhLabelCol, dgvhConfirmDelete}, {goAlwaysShowEditorVx}},
  };
  // SetOptions replaces the whole set, so the cases don't depend on each other. The comparison is
  // exact: dgvhColLines alone must give both vertical line flags and nothing else, while
  // dgvhLabelCol and dgvhConfirmDelete add no base option.
  for (const Case& C : Cases) {
    Grid->SetOptions(C.Options);
    EXPECT_EQ(Grid->BaseGridOptions(), C.Base) << C.Options.ToBits();
  }
}

// A line switch has a value and a stored flag. While the flag is off, the switch reads the
// matching grid option; once it is on, the switch reads its own value.
TEST_F(VertGridParams, LineSwitchesFollowTheOptionsUntilSet) {
  TDBVertGridLabelColParamVx* P = Grid->LabelColParams();
  TDBVertGridLineParamsVx* Lines = Grid->GridLineParams();
  EXPECT_TRUE(P->VertLines());
  EXPECT_TRUE(Lines->DataVertLines());
  SetOption(dgvhColLines, false);
  EXPECT_FALSE(P->VertLines());
  EXPECT_FALSE(Lines->DataVertLines());
  P->SetVertLines(false);  // equal to the default, but now set
  EXPECT_TRUE(P->VertLinesStored());
  // Only turning the option back on tells a set false from a followed false, since both read the
  // same while the option is off.
  SetOption(dgvhColLines, true);
  EXPECT_FALSE(P->VertLines()) << "a set value keeps";
  Grid->Reset();
  // Clearing the flag drops the set value, and the switch reads true because dgvhColLines is on by
  // now.
  P->SetVertLinesStored(false);
  EXPECT_TRUE(P->VertLines()) << "follows the option again";
  EXPECT_GT(Grid->LayoutChangedCount, 0) << "vertical label lines change the layout";

  SetOption(dgvhRowLines, false);
  EXPECT_FALSE(P->HorzLines());
  EXPECT_FALSE(Lines->DataHorzLines());
  Grid->Reset();
  P->SetHorzLines(true);
  EXPECT_TRUE(P->HorzLines());
  EXPECT_EQ(Grid->LayoutChangedCount, 0) << "horizontal label lines only repaint";
  EXPECT_GT(Grid->InvalidateCount, 0);
  // The value goes into the form, but the flag beside it does not.
  EXPECT_TRUE(IsStoredProp(P, "HorzLines"));
  EXPECT_FALSE(IsStoredProp(P, "HorzLinesStored"));
}

TEST_F(VertGridParams, ColoursReadTheirDefaultsUntilSet) {
  // Two different colours show which source each getter falls back to: the label column takes the
  // fixed colour, its second colour and the data column take the grid's colour.
  Grid->SetColor(clAqua);
  Grid->SetFixedColor(clSilver);
  TDBVertGridLabelColParamVx* P = Grid->LabelColParams();
  EXPECT_EQ(P->Color(), clSilver);
  EXPECT_EQ(P->SecondColor(), clAqua);
  EXPECT_EQ(P->HorzLineColor(), Grid->GridLineParams()->GetDarkColor());
  EXPECT_EQ(P->VertLineColor(), Grid->GridLineParams()->GetDarkColor());
  EXPECT_EQ(Grid->DataColParams()->Color(), clAqua);
  EXPECT_EQ(Grid->DefaultTitleColor(), clSilver);
  EXPECT_FALSE(IsStoredProp(P, "Color"));
  P->SetColor(clRed);
  // The title colour is read through the label column, so it turns red although the fixed colour
  // is still silver.
  EXPECT_EQ(Grid->DefaultTitleColor(), clRed);
  EXPECT_TRUE(IsStoredProp(P, "Color"));
  EXPECT_EQ(P->GetActualFillStyle(), cfstSolidVx) << "the default fill reads solid";
  P->SetFillStyle(cfstGradientVx);
  EXPECT_EQ(P->GetActualFillStyle(), cfstGradientVx);
}

TEST_F(VertGridParams, BoundaryColourIsWrittenOnlyWhenSet) {
  TDBVertGridLineParamsVx* L = Grid->GridLineParams();
  EXPECT_FALSE(IsStoredProp(L, "DataBoundaryColor"));
  L->SetDataBoundaryColor(clFuchsia);
  EXPECT_TRUE(IsStoredProp(L, "DataBoundaryColor"));
  // clDefault marks the colour as unset, so assigning it takes the property out of the form again.
  L->SetDataBoundaryColor(clDefault);
  EXPECT_FALSE(IsStoredProp(L, "DataBoundaryColor"));
}

TEST_F(VertGridParams, ActualColorScheme) {
  struct Case {
    TDBGridLinesColorSchemeVx Scheme;
    TGridCellFillStyleVx Fill;
    bool Flat;
    TDBGridLinesColorSchemeVx Want;
  };
  // The plain result depends on whether themes are on where the test runs, so it is worked out
  // here and not written as a constant.
  const TDBGridLinesColorSchemeVx Plain = ThemesEnabled() ? glcsFlatVx : glcsClassicVx;
  // An explicit scheme wins over both fill and flatness, as the last case shows. With the default
  // scheme, a themed fill gives the themed lines, a flat grid the flat ones, and otherwise the
  // theme state decides.
  const Case Cases[] = {{glcsDefaultVx, cfstDefaultVx, false, Plain},
                        {glcsDefaultVx, cfstDefaultVx, true, glcsFlatVx},
                        {glcsDefaultVx, cfstThemedVx, false, glcsThemedVx},
                        {glcsClassicVx, cfstThemedVx, true, glcsClassicVx}};
  for (const Case& C : Cases) {
    Grid->GridLineParams()->SetColorScheme(C.Scheme);
    Grid->LabelColParams()->SetFillStyle(C.Fill);
    Grid->SetFlat(C.Flat);
    EXPECT_EQ(Grid->GridLineParams()->GetActualColorScheme(), C.Want) << C.Scheme << C.Fill << C.Flat;
  }
}

TEST_F(VertGridParams, FontsFollowTheGridUntilEdited) {
  Grid->Font()->SetSize(11);
  EXPECT_EQ(Grid->LabelColParams()->Font()->Size(), 11);
  EXPECT_EQ(Grid->DataColParams()->Font()->Size(), 11);
  EXPECT_FALSE(IsStoredProp(Grid->LabelColParams(), "Font"));

  // Editing the font object directly is enough to clear ParentFont; no setter of the settings
  // object is called.
  Grid->LabelColParams()->Font()->SetSize(15);
  EXPECT_FALSE(Grid->LabelColParams()->ParentFont());
  EXPECT_TRUE(IsStoredProp(Grid->LabelColParams(), "Font"));
  Grid->Font()->SetSize(9);
  EXPECT_EQ(Grid->LabelColParams()->Font()->Size(), 15) << "an edited font stays";
  EXPECT_EQ(Grid->DataColParams()->Font()->Size(), 9);

  // Copying the grid's font back also changes the label font. That change must not count as an
  // edit, or ParentFont would be cleared at once.
  Grid->LabelColParams()->SetParentFont(true);
  EXPECT_EQ(Grid->LabelColParams()->Font()->Size(), 9) << "back to the grid's font";
  EXPECT_TRUE(Grid->LabelColParams()->ParentFont()) << "the refresh is no edit";
}

TEST_F(VertGridParams, DataFontChangedWhileLoadingKeepsParentFont) {
  // Between Loading and Loaded a font change is not taken as a user's edit, so size 21 leaves
  // ParentFont set.
  Grid->Loading();
  Grid->DataColParams()->Font()->SetSize(21);
  EXPECT_TRUE(Grid->DataColParams()->ParentFont());
  Grid->Loaded();
  // Size 22 differs from 21, so this is a real change, and now it does clear ParentFont.
  Grid->DataColParams()->Font()->SetSize(22);
  EXPECT_FALSE(Grid->DataColParams()->ParentFont());
}

TEST_F(VertGridParams, AssigningSettingsCopiesThem) {
  auto* Other = new TVertGridTestGrid(Form);
  TDBVertGridLabelColParamVx* Src = Other->LabelColParams();
  Src->SetColor(clYellow);
  Src->SetFillStyle(cfstGradientVx);
  // Only the vertical switch is set on the source. The copy must carry its stored flag over as on
  // and leave the horizontal one off.
  Src->SetVertLines(false);
  Src->Font()->SetSize(19);
  Src->SetSecondColor(clLime);
  Grid->SetLabelColParams(Src);
  TDBVertGridLabelColParamVx* P = Grid->LabelColParams();
  EXPECT_EQ(P->Color(), clYellow);
  EXPECT_EQ(P->FillStyle(), cfstGradientVx);
  EXPECT_TRUE(P->VertLinesStored());
  EXPECT_FALSE(P->VertLines());
  EXPECT_FALSE(P->HorzLinesStored());
  EXPECT_EQ(P->SecondColor(), clLime);
  EXPECT_EQ(P->Font()->Size(), 19);
  EXPECT_FALSE(P->ParentFont());

  TDBVertGridDataColParamsVx* D = Other->DataColParams();
  D->SetColWidth(200);
  D->SetMaxRowLines(3);
  D->SetPersistentAlignment(palNoSpecified);
  D->SetRowHeight(7);
  Grid->SetDataColParams(D);
  EXPECT_EQ(Grid->DataColParams()->ColWidth(), 200);
  EXPECT_EQ(Grid->DataColParams()->MaxRowLines(), 3);
  EXPECT_EQ(Grid->DataColParams()->PersistentAlignment(), palNoSpecified);
  EXPECT_EQ(Grid->DataColParams()->RowHeight(), 7);
  EXPECT_TRUE(Grid->DataColParams()->ParentFont());
  // The unset colour is copied as unset. Had the resolved colour been copied, the data column
  // would stop following its own grid's colour.
  EXPECT_EQ(Grid->DataColParams()->StoredColor(), clDefault);
}

TEST_F(VertGridParams, AssigningAnotherKindFailsAndChangesNothing) {
  // Both sides get a value of their own first, so that a partial copy before the exception would
  // show in the checks below.
  Grid->DataColParams()->SetColWidth(50);
  Grid->LabelColParams()->SetColor(clRed);
  EXPECT_THROW(Grid->DataColParams()->Assign(Grid->LabelColParams()), Exception);
  EXPECT_THROW(Grid->LabelColParams()->Assign(Grid->DataColParams()), Exception);
  EXPECT_EQ(Grid->DataColParams()->ColWidth(), 50);
  EXPECT_EQ(Grid->LabelColParams()->Color(), clRed);
}

TEST_F(VertGridParams, LabelImagesAreWatchedAndForgotten) {
  auto* Images = new TImageList(Form, 16, 16);
  Grid->Reset();
  Grid->LabelColParams()->SetImages(Images);
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  Grid->Reset();
  Images->SetWidth(20);  // a change of the list repaints
  EXPECT_GT(Grid->InvalidateCount, 0);
  // The label settings have to drop their pointer when the list is destroyed, or the grid would go
  // on using a deleted object.
  delete Images;
  EXPECT_EQ(Grid->LabelColParams()->Images(), nullptr);
}

TEST_F(VertGridParams, DataColumnSettingsRelayoutOnChangeOnly) {
  TDBVertGridDataColParamsVx* D = Grid->DataColParams();
  // These three values are the ones a new grid already has, so none of them may cause a new
  // layout.
  D->SetColWidth(0);
  D->SetMaxRowHeight(0);
  D->SetPersistentAlignment(palLeftJustifyVx);
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  D->SetMaxRowHeight(40);
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  Grid->Reset();
  D->SetColor(clRed);
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  EXPECT_GT(Grid->InvalidateCount, 0);
}

TEST_F(VertGridParams, HotTrackSpotCopiesItsEditButton) {
  TDBVertGridHotTrackSpotVx A, B;
  EXPECT_EQ(A.HotTrackEditButton(), -1);
  // Three different values make a mixed-up field visible in the copy.
  A.SetCol(1);
  A.SetRow(2);
  A.SetHotTrackEditButton(3);
  B.Assign(&A);
  EXPECT_EQ(B.Col(), 1);
  EXPECT_EQ(B.Row(), 2);
  EXPECT_EQ(B.HotTrackEditButton(), 3);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

using TabProxies = VertGridFixture;

TEST_F(TabProxies, FocusFollowsTheGrid) {
  auto* Proxy = new TTabedGridControlVx(Grid, Grid);
  // The proxy is hidden, yet it must report the grid's ability to take focus, not its own; a
  // hidden control normally can't take focus.
  Proxy->SetVisible(false);
  Proxy->SetParent(Grid);
  EXPECT_TRUE(Proxy->TabStop());
  EXPECT_EQ(Proxy->CanFocus(), Grid->CanFocus());
  // Without a grid that can take focus, the focus request below would prove nothing, and the
  // disabled case would pass for the wrong reason.
  ASSERT_TRUE(Grid->CanFocus());
  Proxy->SetFocus();
  Pump();
  EXPECT_TRUE(Grid->Focused()) << "a focus request goes to the grid";
  Grid->SetEnabled(false);
  EXPECT_FALSE(Proxy->CanFocus());
}

}  // namespace
}  // namespace vx::test
