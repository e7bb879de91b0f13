// The data grid class: its option sets and their mapping onto the engine,
// the published interface and streaming (with the names older versions
// wrote), and scaling.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/TypInfo.h"

namespace vx::test {
namespace {

// The published grid with the streaming and scaling brackets in reach.
class TGridClassGrid : public TDBGridVx {
 public:
  using TDBGridVx::TDBGridVx;
  using TComponent::Loading;
  using TComponent::SetDesigning;
  using TDBGridVx::ChangeScale;
  using TDBGridVx::Loaded;
};

class GridClassTest : public DBGridFixture {
 protected:
  TGridClassGrid* MakeClassGrid(bool Bound = true) {
    auto* G = new TGridClassGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 400, 240);
    if (Bound) G->SetDataSource(Source);
    Pump();
    return G;
  }

};

// ---------------------------------------------------------------------------
// Options

TEST_F(GridClassTest, ANewGridHasTheStoredDefaults) {
  TGridClassGrid* G = MakeClassGrid(false);
  EXPECT_EQ(G->Options().ToBits(), 3325u);
  EXPECT_EQ(G->OptionsVx().ToBits(), 10027105u);
  EXPECT_EQ(G->IndicatorOptions(), TDBGridVxIndicatorOptions{gioShowRowIndicatorVx});
  EXPECT_EQ(G->AllowedSelections().ToBits(), 15u);
  EXPECT_TRUE(G->BaseGridOptions().Contains(goColSizingVx));
  EXPECT_TRUE(G->BaseGridOptions().Contains(goColMovingVx));
  EXPECT_EQ(G->IndicatorOffset(), 1);
}

// Each case sets Options or OptionsVx on a new grid and checks the other
// set and the engine's options.
struct TOptionCase {
  const char* Name;
  bool SetVx;  // else Options
  void (*Change)(TDBGridOptions& O, TDBGridVxOptions& Vx);
  bool ColumnResize, VxResize, VxMove, EngineColSizing, EngineColMoving;
};

const TOptionCase OptionCases[] = {
    {"dgColumnResize off removes both newer switches", false,
     [](TDBGridOptions& O, TDBGridVxOptions&) { O.Exclude(dgColumnResize); }, false, false, false, false, false},
    {"removing dghColumnMove switches dgColumnResize off", true,
     [](TDBGridOptions&, TDBGridVxOptions& V) { V.Exclude(dghColumnMove); }, false, true, false, true, false},
    {"removing dghColumnResize switches dgColumnResize off", true,
     [](TDBGridOptions&, TDBGridVxOptions& V) { V.Exclude(dghColumnResize); }, false, false, true, false, true},
};

TEST_F(GridClassTest, TheOldColumnResizeSwitchAndTheNewPairStayInStep) {
  for (const TOptionCase& C : OptionCases) {
    TGridClassGrid* G = MakeClassGrid();
    TDBGridOptions O = G->Options();
    TDBGridVxOptions V = G->OptionsVx();
    C.Change(O, V);
    if (C.SetVx)
      G->SetOptionsVx(V);
    else
      G->SetOptions(O);
    EXPECT_EQ(G->Options().Contains(dgColumnResize), C.ColumnResize) << C.Name;
    EXPECT_EQ(G->OptionsVx().Contains(dghColumnResize), C.VxResize) << C.Name;
    EXPECT_EQ(G->OptionsVx().Contains(dghColumnMove), C.VxMove) << C.Name;
    EXPECT_EQ(G->BaseGridOptions().Contains(goColSizingVx), C.EngineColSizing) << C.Name;
    EXPECT_EQ(G->BaseGridOptions().Contains(goColMovingVx), C.EngineColMoving) << C.Name;
    delete G;
  }
}

// Both newer switches while dgColumnResize is off switch it back on.
TEST_F(GridClassTest, BothNewerSwitchesTurnTheOldOneOn) {
  TGridClassGrid* G = MakeClassGrid();
  G->SetOptions(G->Options() - dgColumnResize);
  ASSERT_FALSE(G->OptionsVx().Contains(dghColumnResize));
  G->SetOptionsVx(G->OptionsVx() + dghColumnResize + dghColumnMove);
  EXPECT_TRUE(G->Options().Contains(dgColumnResize));
  EXPECT_TRUE(G->BaseGridOptions().Contains(goColSizingVx));
  EXPECT_TRUE(G->BaseGridOptions().Contains(goColMovingVx));
}

// The engine options are built afresh: nothing of an earlier set stays,
// and row selection drops the editing options from the stored set.
TEST_F(GridClassTest, RowSelectIsStoredWithoutEditingAndTheEngineOptionsAreRebuilt) {
  TGridClassGrid* G = MakeClassGrid();
  G->SetBaseGridOptions(G->BaseGridOptions() + goRangeSelectVx + goRowMovingVx);
  G->SetOptions(G->Options() + dgRowSelect + dgAlwaysShowEditor);
  EXPECT_FALSE(G->Options().Contains(dgEditing));
  EXPECT_FALSE(G->Options().Contains(dgAlwaysShowEditor));
  const TGridOptionsVx E = G->BaseGridOptions();
  EXPECT_TRUE(E.Contains(goRowSelectVx));
  EXPECT_TRUE(E.Contains(goThumbTrackingVx));
  EXPECT_FALSE(E.Contains(goEditingVx));
  EXPECT_FALSE(E.Contains(goAlwaysShowEditorVx));
  EXPECT_FALSE(E.Contains(goRangeSelectVx));
  EXPECT_FALSE(E.Contains(goRowMovingVx));
  EXPECT_TRUE(E.Contains(goColSizingVx));
  // A row selection stream keeps that form.
  const String Text = FormTextOf(G);
  EXPECT_NE(Text.find("dgRowSelect"), String::npos);
  EXPECT_EQ(Text.find("dgEditing"), String::npos);
}

TEST_F(GridClassTest, RowSizingFollowsItsSwitchAcrossOptionChanges) {
  TGridClassGrid* G = MakeClassGrid();
  G->SetRowSizingAllowed(true);
  EXPECT_TRUE(G->BaseGridOptions().Contains(goRowSizingVx));
  G->SetOptions(G->Options() - dgTabs);
  EXPECT_TRUE(G->BaseGridOptions().Contains(goRowSizingVx));
  G->SetRowSizingAllowed(false);
  EXPECT_FALSE(G->BaseGridOptions().Contains(goRowSizingVx));
}

// Hiding the indicator takes dgIndicator and dghShowRecNo away; the
// current cell stays on its data column, and showing it again too.
TEST_F(GridClassTest, EmptyIndicatorOptionsKeepTheCurrentDataColumn) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghShowRecNo);
  ASSERT_TRUE(Grid->IndicatorOptions().Contains(gioShowRecNoVx));
  Grid->SetSelectedIndex(1);
  ASSERT_EQ(Grid->Col(), 2);
  Grid->SetIndicatorOptions({});
  EXPECT_FALSE(Grid->Options().Contains(dgIndicator));
  EXPECT_FALSE(Grid->OptionsVx().Contains(dghShowRecNo));
  EXPECT_EQ(Grid->IndicatorOffset(), 0);
  EXPECT_EQ(Grid->SelectedIndex(), 1);
  Grid->SetIndicatorOptions({gioShowRowIndicatorVx});
  EXPECT_TRUE(Grid->Options().Contains(dgIndicator));
  EXPECT_EQ(Grid->IndicatorOffset(), 1);
  EXPECT_EQ(Grid->SelectedIndex(), 1);
}

TEST_F(GridClassTest, OptionsSettersWithTheSameValueDoNothing) {
  Grid->Reset();
  Grid->SetOptions(Grid->Options());
  Grid->SetOptionsVx(Grid->OptionsVx());
  Grid->SetIndicatorOptions(Grid->IndicatorOptions());
  Grid->SetFooterRowCount(-1);
  Grid->SetFooterRowCount(Grid->FooterRowCount());
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  EXPECT_EQ(Grid->FooterRowCount(), 0);
  Grid->SetFooterRowCount(2);
  EXPECT_EQ(Grid->FooterRowCount(), 2);
}

TEST_F(GridClassTest, SwitchingMultiSortMarkingOffKeepsOnlyTheFirstMarkedColumn) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghMultiSortMarking);
  TDBGridColumnsVx* Cols = Grid->Columns();
  Cols->Columns(2)->Title()->SetSortMarker(smUpVx);
  Cols->Columns(0)->Title()->SetSortMarker(smDownVx);
  Cols->Columns(1)->Title()->SetSortMarker(smUpVx);
  ASSERT_EQ(Grid->SortMarkedColumns()->Count(), 3);
  Grid->SetOptionsVx(Grid->OptionsVx() - dghMultiSortMarking);
  EXPECT_EQ(Cols->Columns(2)->Title()->SortMarker(), smUpVx);
  EXPECT_EQ(Cols->Columns(0)->Title()->SortMarker(), smNoneVx);
  EXPECT_EQ(Cols->Columns(1)->Title()->SortMarker(), smNoneVx);
}

// While the form loads the option setters leave the sizing switches
// alone; Loaded puts them in step once.
TEST_F(GridClassTest, LoadingLeavesTheSizingSwitchesToLoaded) {
  TGridClassGrid* G = MakeClassGrid(false);
  G->Loading();
  G->SetOptions(G->Options() - dgColumnResize);
  // Unchanged while loading: the stream may still set OptionsVx.
  EXPECT_TRUE(G->OptionsVx().Contains(dghColumnResize));
  G->SetOptionsVx(G->OptionsVx() - dghColumnMove);
  EXPECT_FALSE(G->Options().Contains(dgColumnResize));
  G->Loaded();
  EXPECT_FALSE(G->Options().Contains(dgColumnResize));
  EXPECT_TRUE(G->BaseGridOptions().Contains(goColSizingVx));
  EXPECT_FALSE(G->BaseGridOptions().Contains(goColMovingVx));
}

TEST_F(GridClassTest, AtDesignTimeDefaultColumnsAllowSizingOnly) {
  TGridClassGrid* G = MakeClassGrid();
  G->SetDesigning(true);
  EXPECT_EQ(G->EffectiveGridOptions(), TGridOptionsVx{goColSizingVx});
  G->SetDesigning(false);
  EXPECT_EQ(G->EffectiveGridOptions(), G->BaseGridOptions());
}

// ---------------------------------------------------------------------------
// Published interface and streaming

TEST_F(GridClassTest, ThePublishedGridPublishesItsPropertiesAndEventsOnce) {
  const TPropList All = GetPropList(TDBGridVx::StaticClass(), tkAny, false);
  const TPropList Base = GetPropList(TControl::StaticClass(), tkAny, false);
  EXPECT_EQ(All.size() - Base.size(), 141u);
  std::vector<String> Names;
  for (PPropInfo P : All) Names.push_back(UpperCase(P->Name));
  std::sort(Names.begin(), Names.end());
  EXPECT_EQ(std::adjacent_find(Names.begin(), Names.end()), Names.end());
  for (const char* Name : {"OptionsVx", "IndicatorOptions", "RowPanel", "OnGetCellParams", "OnTitleBtnClick",
                           "OnEndDock", "SumList", "TitleFont"})
    EXPECT_NE(GetPropInfo(TDBGridVx::StaticClass(), Name), nullptr) << Name;
}

// A default grid writes none of its options, the legacy names or the
// views of the parameter objects.
TEST_F(GridClassTest, ADefaultGridWritesNeitherDefaultsNorLegacyNames) {
  auto* G = new TDBGridVx(Form);
  G->SetName("G");
  const String Text = FormTextOf(G);
  for (const char* Name : {"Options", "IndicatorOptions", "AllowedSelections", "EvenRowColor", "TitleFont",
                           "FooterFont", "TitleHeight", "TitleLines", "VTitleMargin", "UseMultiTitle",
                           "FooterColor", "FooterRowCount"})
    EXPECT_EQ(Text.find(String(Name) + " ="), String::npos) << Name << "\n" << Text;
  delete G;
}

struct TLegacyCase {
  const char* Text;
  Integer TitleHeight;
  Integer TitleLines;
  Integer VTitleMargin;
  bool MultiTitle;
  TColor FooterColor;
};

const TLegacyCase LegacyCases[] = {
    {"  TitleHeight = 30\n  FooterColor = clRed\n", 30, 0, 10, false, clRed},
    {"  TitleHeight = 30\n  FooterColor = 255\n", 30, 0, 10, false, static_cast<TColor>(255)},
    {"  TitleLines = 2\n  VTitleMargin = 4\n  UseMultiTitle = True\n", 0, 2, 4, true, clDefault},
};

// Older streams hold five names the grid now keeps in its parameter
// objects: they load there and are never written back.
TEST_F(GridClassTest, AnOlderStreamLoadsIntoTheParameterObjectsAndIsWrittenWithoutTheOldNames) {
  for (const TLegacyCase& C : LegacyCases) {
    auto* G = new TGridClassGrid(Form);
    const TColor DefaultFooterColor = G->GetFooterColor();
    const Integer DefaultMargin = G->GetVTitleMargin();
    ReadFormText(G, String("object G: TDBGridVx\n") + C.Text + "end\n");
    EXPECT_EQ(G->GetTitleHeight(), C.TitleHeight) << C.Text;
    EXPECT_EQ(G->GetTitleLines(), C.TitleLines) << C.Text;
    EXPECT_EQ(G->GetVTitleMargin(), C.VTitleMargin == 10 ? DefaultMargin : C.VTitleMargin) << C.Text;
    EXPECT_EQ(G->TitleParams()->MultiTitle(), C.MultiTitle) << C.Text;
    EXPECT_EQ(G->GetFooterColor(), C.FooterColor == clDefault ? DefaultFooterColor : C.FooterColor) << C.Text;
    const String Out = FormTextOf(G);
    for (const char* Old : {"TitleHeight =", "TitleLines =", "VTitleMargin =", "UseMultiTitle =", "FooterColor ="}) {
      // The new homes are written inside the parameter objects.
      EXPECT_EQ(Out.find(String("\n  ") + Old), String::npos) << Old << "\n" << Out;
    }
    delete G;
  }
}

TEST_F(GridClassTest, AnUnknownColourNameInAnOlderStreamIsRefused) {
  auto* G = new TGridClassGrid(Form);
  const TColor Before = G->GetFooterColor();
  EXPECT_THROW(ReadFormText(G, "object G: TDBGridVx\n  FooterColor = clNoSuchColour\nend\n"), EReadError);
  EXPECT_EQ(G->GetFooterColor(), Before);
  delete G;
}

TEST_F(GridClassTest, RowColoursReadAsTheGridColourUntilAssigned) {
  TGridClassGrid* G = MakeClassGrid();
  G->SetColor(clYellow);
  EXPECT_EQ(G->EvenRowColor(), clYellow);
  EXPECT_FALSE(G->IsEvenRowColorStored());
  // Assigning the value it reads as still marks it stored.
  G->SetEvenRowColor(clYellow);
  EXPECT_TRUE(G->IsEvenRowColorStored());
  G->SetColor(clWhite);
  EXPECT_EQ(G->EvenRowColor(), clYellow);
  EXPECT_EQ(G->OddRowColor(), clWhite);
  EXPECT_NE(FormTextOf(G).find("EvenRowColor"), String::npos);
}


// The grid's reader hooks last only as long as its own reading: the
// reader has its previous ones back afterwards, also when reading failed.
TEST_F(GridClassTest, ReadingGivesTheReaderItsHooksBackAlsoOnFailure) {
  for (const char* Body : {"  TitleHeight = 30\n", "  FooterColor = clNoSuchColour\n"}) {
    auto* G = new TGridClassGrid(Form);
    TStringStream In(String("object G: TDBGridVx\n") + Body + "end\n");
    TMemoryStream Binary;
    ObjectTextToBinary(&In, &Binary);
    Binary.SetPosition(0);
    Integer Created = 0, NotFound = 0;
    {
      TReader Reader(&Binary);
      Reader.SetOnCreateComponent([&](TReader*, TClass, TComponent*&) { ++Created; });
      Reader.SetOnAncestorNotFound([&](TReader*, const String&, TClass, TComponent*&) { ++NotFound; });
      try {
        Reader.ReadRootComponent(G);
      } catch (const EReadError&) {
      }
      TComponent* C = nullptr;
      ASSERT_TRUE(Reader.OnCreateComponent()) << Body;
      ASSERT_TRUE(Reader.OnAncestorNotFound()) << Body;
      Reader.OnCreateComponent()(&Reader, TRowDetailPanelControlVx::StaticClass(), C);
      Reader.OnAncestorNotFound()(&Reader, "RowDetailData", nullptr, C);
      EXPECT_EQ(C, nullptr) << Body;
    }
    EXPECT_EQ(Created, 1) << Body;
    EXPECT_EQ(NotFound, 1) << Body;
    delete G;
  }
}

// A design controller that counts what the grids tell it.
class TCountingDesignControler : public TDesignControlerVx {
 public:
  void KeyProperyModified(TControl*) override { ++Told; }
  void RegisterChangeSelectedNotification(TPersistent*) override {}
  void UnregisterChangeSelectedNotification(TPersistent*) override {}
  bool IsDesignHitTest(TPersistent*, Integer, Integer, TShiftState) override { return false; }
  bool ControlIsObjInspSelected(TPersistent*) override { return false; }
  Integer Told = 0;
};

// Loaded tells an installed controller of a designed grid; a grid made
// with the flagged constructor never talks to it, and without a
// controller nothing is asked.
TEST_F(GridClassTest, LoadedTellsTheDesignControllerOnlyWhenOneIsThereAndTheGridMayTalkToIt) {
  struct TCase {
    bool Installed;
    bool Flagged;
    bool ExpectTold;
  };
  for (const TCase& C : {TCase{true, false, true}, TCase{true, true, false}, TCase{false, false, false}}) {
    TCountingDesignControler Ctl;
    TDesignControlerVx* Old = SetDBGridVxDesigntControler(C.Installed ? &Ctl : nullptr);
    TGridClassGrid* G = C.Flagged ? new TGridClassGrid(Form, true) : new TGridClassGrid(Form);
    G->SetDesigning(true);
    G->Loading();
    G->Loaded();
    EXPECT_EQ(Ctl.Told > 0, C.ExpectTold) << C.Installed << C.Flagged;
    delete G;
    SetDBGridVxDesigntControler(Old);
  }
}

// The window's creation sizes the in-place editor's button to the
// standard row when a button as wide would be taller than the row.
TEST_F(GridClassTest, CreatingTheWindowFitsTheEditorButtonIntoTheStandardRow) {
  TGridClassGrid* G = MakeClassGrid();
  ASSERT_TRUE(G->HandleAllocated());
  const Integer W = G->InplaceEditorButtonWidth();
  const Integer H = G->InplaceEditorButtonHeight();
  if (Round(W * 3.0 / 2.0) >= G->StdDefaultRowHeight())
    EXPECT_EQ(H, G->StdDefaultRowHeight());
  else
    EXPECT_EQ(H, DefaultEditButtonHeight(W, G->Flat()));
}

// The flat look has its own standard row height and a new window.
TEST_F(GridClassTest, FlatChangesTheStandardRowHeightAndRecreatesTheWindow) {
  TGridClassGrid* G = MakeClassGrid();
  const Integer Raised = G->StdDefaultRowHeight();
  const HWND Before = G->Handle();
  G->SetFlat(true);
  Pump();
  EXPECT_EQ(G->StdDefaultRowHeight(), Raised - 2);
  EXPECT_TRUE(G->HandleAllocated());
  EXPECT_NE(G->Handle(), Before);
}

// Destroying the grid gives the data set its events back before the
// source goes, and leaves the data set and source usable.
TEST_F(GridClassTest, DestroyingTheGridLeavesTheDataSetAsItWas) {
  TGridClassGrid* G = MakeClassGrid();
  G->Columns()->Columns(0)->Footer()->SetValueType(fvtSum);
  G->SumList()->SetActive(true);
  ASSERT_TRUE(G->SumList()->EventsOverloaded());
  delete G;
  DS->Last();
  DS->First();
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1);
  EXPECT_EQ(Source->DataSet(), DS);
}


// A grid relayouts when its style changes, and hears nothing of it after
// it left the style.
TEST_F(GridClassTest, AStyleChangeRelayoutsTheGridsOfTheStyle) {
  auto* Style = new TDBGridVxStyle(Form);
  Grid->SetStyle(Style);
  Grid->Reset();
  Style->SetLuminateSelection(!Style->LuminateSelection());
  EXPECT_GE(Grid->LayoutChangedCount, 1);
  Grid->SetStyle(nullptr);
  Grid->Reset();
  Style->SetLuminateSelection(!Style->LuminateSelection());
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
  delete Style;
}


// A form stream names the published grid by its class: it is made,
// filled and bound on loading.
TEST_F(GridClassTest, AFormStreamMakesThePublishedGrid) {
  auto* Root = new TForm(nullptr, 0);
  ReadFormText(Root,
           "object Root: TForm\n"
           "  object G1: TDBGridVx\n"
           "    Options = [dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect]\n"
           "    TitleHeight = 30\n"
           "  end\n"
           "end\n");
  auto* G = dynamic_cast<TDBGridVx*>(Root->FindComponent("G1"));
  ASSERT_NE(G, nullptr);
  EXPECT_TRUE(G->Options().Contains(dgRowSelect));
  EXPECT_FALSE(G->Options().Contains(dgColumnResize));
  EXPECT_EQ(G->GetTitleHeight(), 30);
  delete Root;
}


// The column colours the grid paints with come from the style in force.
class TLimeStyle : public TDBGridVxStyle {
 public:
  using TDBGridVxStyle::TDBGridVxStyle;
  TColor GetColumnColor(TColumnVx*) override { return clLime; }
};

TEST_F(GridClassTest, TheGridsOwnStyleDecidesTheColumnColour) {
  TColumnVx* Col = Grid->Columns()->Columns(0);
  const TColor Default = Grid->GetDefaultActualColumnColor(Col);
  auto* Style = new TLimeStyle(Form);
  Grid->SetStyle(Style);
  EXPECT_EQ(Grid->GetDefaultActualColumnColor(Col), clLime);
  Grid->SetStyle(nullptr);
  EXPECT_EQ(Grid->GetDefaultActualColumnColor(Col), Default);
  delete Style;
}


// The published grid's columns go through the base's own "Columns"
// stream: customised columns come back once, in order.
TEST_F(GridClassTest, CustomisedColumnsOfThePublishedGridComeBack) {
  TGridClassGrid* G = MakeClassGrid(false);
  G->Columns()->Add()->SetFieldName("NAME");
  G->Columns()->Add()->SetFieldName("ID");
  const String Text = FormTextOf(G);
  EXPECT_EQ(Text.find("Columns = <"), Text.rfind("Columns = <")) << Text;
  TGridClassGrid* Back = MakeClassGrid(false);
  ReadFormText(Back, Text);
  ASSERT_EQ(Back->Columns()->Count(), 2);
  EXPECT_EQ(Back->Columns()->Columns(0)->FieldName(), "NAME");
  EXPECT_EQ(Back->Columns()->Columns(1)->FieldName(), "ID");
}

// ---------------------------------------------------------------------------
// Scaling

struct TScaleCase {
  std::vector<Integer> Widths;
  Integer M, D;
  std::vector<Integer> Scaled;
};

const TScaleCase ScaleCases[] = {
    {{10, 10, 10}, 3, 2, {15, 15, 15}},
    {{1, 1, 1}, 3, 2, {2, 1, 2}},
    {{10, 10, 10}, 2, 2, {10, 10, 10}},
};

// Widths scale by running totals, so that rounding does not add up.
TEST_F(GridClassTest, ColumnWidthsScaleByRunningTotals) {
  for (const TScaleCase& C : ScaleCases) {
    TGridClassGrid* G = MakeClassGrid();
    for (Integer I = 0; I < 3; ++I) {
      G->Columns()->Columns(I)->SetMinWidth(0);
      G->Columns()->Columns(I)->SetWidth(C.Widths[I]);
    }
    G->ChangeScale(C.M, C.D);
    for (Integer I = 0; I < 3; ++I) EXPECT_EQ(G->Columns()->Columns(I)->GetWidth(), C.Scaled[I]) << I;
    delete G;
  }
}

TEST_F(GridClassTest, ScalingTakesTheSortMarkerAndOwnFontsAlong) {
  TGridClassGrid* G = MakeClassGrid();
  G->TitleParams()->Font()->SetHeight(-12);
  ASSERT_FALSE(G->TitleParams()->ParentFont());
  G->ChangeScale(3, 2);
  EXPECT_EQ(G->SortMarkerFont()->Height(), -12);
  EXPECT_EQ(G->TitleParams()->Font()->Height(), -18);
}

}  // namespace
}  // namespace vx::test
