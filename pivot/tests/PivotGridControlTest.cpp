// The pivot grid control: defaults and stored properties, options, binding,
// sizes with contra columns and kept widths, and the build progress panel.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "pivot/tests/PivotGridFixture.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"

namespace vx::pivotgridtest {
namespace {

class PivotGridControlTest : public PivotGridFixture {};

// Counts the frames of the loading fades; each frame takes FrameMs of the
// headless clock.
class TFadeCountingGrid : public TPivotGridVx {
 public:
  explicit TFadeCountingGrid(TComponent* AOwner) : TPivotGridVx(AOwner) {}
  void Paint() override {
    if (ShowingLoadingMode()) {
      ++Frames;
      // The clock moves inside Paint, so a fade that measures its frames sees each one last
      // FrameMs. With FrameMs 0 the clock stands still.
      HeadlessBackend()->AdvanceClock(FrameMs);
    }
    TPivotGridVx::Paint();
  }
  Integer Frames = 0;
  UInt64 FrameMs = 0;
};

TEST_F(PivotGridControlTest, DefaultsAndTheBaseOptionsTheyGive) {
  TPivotGridVx Fresh(nullptr);
  EXPECT_EQ(Fresh.Options(), PivotGridVxDefaultOptions);
  EXPECT_EQ(Fresh.Options().Contains(pgoRowSizingVx), false);
  EXPECT_EQ(Fresh.DefaultColWidth(), 80);
  EXPECT_EQ(Fresh.DataBuildingProgressDelay(), 1000);
  EXPECT_TRUE(Fresh.ShowDataBuildingProgress());
  EXPECT_FALSE(Fresh.ShowToolTips());
  EXPECT_EQ(Fresh.PrintService()->Name(), "PrintService");
  EXPECT_EQ(Fresh.PrintService()->Grid(), &Fresh);
  // The pivot grid has its own Options, which hide those of the base class; the qualified call
  // reads the base set that the pivot options are translated into.
  const TGridOptionsVx Base = Fresh.TCustomGridVx::Options();
  for (TGridOptionVx O : {goFixedVertLineVx, goFixedHorzLineVx, goVertLineVx, goHorzLineVx, goDrawFocusSelectedVx,
                          goContraVertBoundaryLineVx, goContraHorzBoundaryLineVx, goRangeSelectVx, goColSizingVx,
                          goEditingVx, goTabsVx})
    EXPECT_TRUE(Base.Contains(O)) << O;
  EXPECT_FALSE(Base.Contains(goRowSizingVx));
  // Options is a copy here. Changing it does nothing until SetOptions writes it back, and that
  // call must also update the base set.
  TPivotGridOptionsVx Options = Fresh.Options();
  Options.Include(pgoRowSizingVx);
  Options.Exclude(pgoEditingVx);
  Fresh.SetOptions(Options);
  EXPECT_TRUE(Fresh.TCustomGridVx::Options().Contains(goRowSizingVx));
  EXPECT_FALSE(Fresh.TCustomGridVx::Options().Contains(goEditingVx));
}

// Makes ChangeScale callable from the test, so that scaling runs without a form being scaled.
class TScalablePivotGrid : public TPivotGridVx {
 public:
  using TPivotGridVx::TPivotGridVx;
  using TPivotGridVx::ChangeScale;
};

TEST_F(PivotGridControlTest, ScalingScalesTheDefaultColumnWidth) {
  TScalablePivotGrid G(nullptr);
  // The factor is a fraction, multiplier over divisor: 80 * 3 / 2 = 120. A scale of 1 / 1 must
  // leave the 120 as it is.
  G.ChangeScale(3, 2);
  EXPECT_EQ(G.DefaultColWidth(), 120);
  G.ChangeScale(1, 1);
  EXPECT_EQ(G.DefaultColWidth(), 120);
}

TEST_F(PivotGridControlTest, ShowHintAndToolTipsSetTheControlsHintFlag) {
  TPivotGridVx G(nullptr);
  ASSERT_TRUE(G.ParentShowHint());
  // Two flags are in play. The grid's own ShowHint holds what was asked for; TControl::ShowHint is
  // on when either that or ShowToolTips is on. At the end the same call to SetShowHint(false)
  // leaves the first false and the second true.
  G.SetShowHint(false);
  EXPECT_FALSE(G.ParentShowHint()) << "stored from now on";
  EXPECT_FALSE(G.TControl::ShowHint());
  G.SetShowToolTips(true);
  EXPECT_TRUE(G.TControl::ShowHint()) << "tool tips need hints";
  G.SetShowHint(false);
  EXPECT_TRUE(G.TControl::ShowHint()) << "still, for the tool tips";
  EXPECT_FALSE(G.ShowHint());
}

TEST_F(PivotGridControlTest, DefaultsAreNotStoredAndChangesAre) {
  TPivotGridVx* G = new TPivotGridVx(Form);
  G->SetName("PG");
  String Text = test::FormTextOf(G);
  EXPECT_EQ(Text.find("Options"), String::npos) << Text;
  EXPECT_EQ(Text.find("DefaultColWidth"), String::npos) << Text;
  EXPECT_EQ(Text.find("DataBuildingProgressDelay"), String::npos) << Text;
  // Unlike the three properties above, ShowToolTips is written even while it still has its initial
  // False.
  EXPECT_NE(Text.find("ShowToolTips = False"), String::npos) << Text;
  G->SetDefaultColWidth(95);
  G->SetDataBuildingProgressDelay(250);
  Text = test::FormTextOf(G);
  EXPECT_NE(Text.find("DefaultColWidth = 95"), String::npos) << Text;
  EXPECT_NE(Text.find("DataBuildingProgressDelay = 250"), String::npos) << Text;
  delete G;
}

TEST_F(PivotGridControlTest, StoredPropertiesReadBack) {
  TPivotGridVx Original(nullptr);
  TPivotGridOptionsVx O = Original.Options();
  O.Exclude(pgoDataSortingVx);
  Original.SetOptions(O);
  Original.SetDefaultColWidth(91);
  Original.SetRowLines(2);
  Original.SetShowToolTips(true);
  Original.GridCellParams()->SetDataAggregateColor(clAqua);
  TFont F;
  F.SetSize(13);
  Original.GridCellParams()->SetFieldNameFont(&F);
  TMemoryStream S;
  WriteComponent(S, &Original);
  // Writing leaves the position at the end of the stream; without going back to 0 there would be
  // nothing to read.
  S.SetPosition(0);
  TPivotGridVx Copy(nullptr);
  ReadComponent(S, &Copy);
  EXPECT_EQ(Copy.Options(), O);
  EXPECT_EQ(Copy.DefaultColWidth(), 91);
  EXPECT_EQ(Copy.RowLines(), 2);
  EXPECT_TRUE(Copy.ShowToolTips());
  EXPECT_EQ(Copy.GridCellParams()->DataAggregateColor(), clAqua);
  EXPECT_EQ(Copy.GridCellParams()->FieldNameFont()->Size(), 13);
  // The parent flags must survive the stream too: the font that was set comes back detached from
  // the grid's font, the untouched data font still follows it.
  EXPECT_FALSE(Copy.GridCellParams()->ParentFieldNameFont());
  EXPECT_TRUE(Copy.GridCellParams()->ParentDataFont());
}

TEST_F(PivotGridControlTest, TheDataSourceGoingAwayUnbindsTheGrid) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(DS->NotificationConsumerCount(), 1);
  delete DS;
  // DS is a fixture member and would otherwise go on pointing at the freed object.
  DS = nullptr;
  EXPECT_EQ(Grid->PivotDataSource(), nullptr);
  // The same fields give 5 rows once built, as the long build test below shows, so 4 rows mean
  // that the built layout is gone.
  EXPECT_EQ(Grid->VisPivotRowCount(), 4) << "the placeholder";
}

TEST_F(PivotGridControlTest, GrandTotalColumnsThatDoNotFitStayAtTheRight) {
  Build({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->ContraColCount(), 0) << "all columns fit";
  EXPECT_EQ(Grid->ColCount(), Grid->FullVisPivotColCount());
  Grid->SetBounds(0, 0, 250, 400);
  Pump();
  EXPECT_EQ(Grid->ContraColCount(), 1);
  // Contra columns are not part of ColCount. When the grand total moves to the right edge,
  // ColCount drops by one and the two counts together still give the full number.
  EXPECT_EQ(Grid->ColCount(), Grid->FullVisPivotColCount() - 1);
  // The contra column shows the grand total.
  const Integer Last = Grid->ColCount();
  // Contra columns are numbered on from the ordinary ones, so with one of them ColCount itself is
  // a valid index, that of the grand total.
  EXPECT_EQ(Grid->AxisCellDisplayText(Last, 2, Vis(Last, 2)), "Grand Total");
  Grid->SetBounds(0, 0, 600, 400);
  Pump();
  EXPECT_EQ(Grid->ContraColCount(), 0);
}

TEST_F(PivotGridControlTest, TheGrandTotalRowStaysAtTheBottomWhenRowsDoNotFit) {
  std::vector<TSaleRow> Sales;
  static const char* const Names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
  for (const char* N : Names) Sales.push_back({N, 2020, 1, 1});
  // A already has a row, so this sale adds a second year column but no further row.
  Sales.push_back({"A", 2021, 1, 1});
  Load(Sales);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->ContraRowCount(), 0);
  // A height of 120 cannot hold the caption rows, twelve countries and the total. The total row
  // then leaves RowCount in the same way as the grand total column leaves ColCount.
  Grid->SetBounds(0, 0, 600, 120);
  Pump();
  EXPECT_EQ(Grid->ContraRowCount(), 1);
  EXPECT_EQ(Grid->RowCount(), Grid->VisPivotRowCount() - 1);
}

TEST_F(PivotGridControlTest, AResizedDataColumnKeepsItsWidthWhileItsKeyExists) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->ColWidths(2), 80);
  Integer Layouts = 0;
  Grid->SetOnGridLayoutChanged([&](TObject*) { ++Layouts; });
  Grid->SetColWidths(2, 123);  // as the user's sizing does
  EXPECT_EQ(Layouts, 1);
  // Column 0 belongs to a field, so its width goes into that field's DisplayWidth and comes back
  // from there after a build. The width of a data column is kept by its key instead.
  Grid->SetColWidths(0, 66);
  EXPECT_EQ(DS->PivotFields()->FindFieldByName("Country")->DisplayWidth(), 66);
  DS->BuildPivotData();
  EXPECT_EQ(Grid->ColWidths(2), 123) << "2021 keeps its width";
  EXPECT_EQ(Grid->ColWidths(1), 80);
  EXPECT_EQ(Grid->ColWidths(0), 66);
  // 2021 gone: the next key takes its own width.
  Load({{"A", 2020, 1, 1}, {"B", 2022, 1, 2}});
  DS->BuildPivotData();
  // 2022 now stands where 2021 stood. A width kept by column index would give 123 here; kept by
  // key it is the default 80.
  EXPECT_EQ(Grid->ColWidths(2), 80);
}

TEST_F(PivotGridControlTest, WidthsOfASecondValueColumnStayWithItsOwnKey) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  // Columns 1, 2: 2020; 3, 4: 2021. The second column of 2020 is resized.
  Grid->SetColWidths(2, 111);
  DS->BuildPivotData();
  // The width belongs to the year, not to the single value column: sizing column 2 to 111 gives
  // both columns of 2020 that width after the rebuild, while column 3 stays at 80.
  EXPECT_EQ(Grid->ColWidths(1), 111);
  EXPECT_EQ(Grid->ColWidths(2), 111);
  EXPECT_EQ(Grid->ColWidths(3), 80) << "2021 keeps the default";
}

TEST_F(PivotGridControlTest, RowHeightFollowsRowLinesAndRowHeight) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // The line height is measured with the grid's own font, so the expected values hold for whatever
  // font is in use. Were it 13, the heights below would be 17 with nothing set, 26 with two lines,
  // and 31 with a row height of 5 added to them.
  const Integer Line = GetCanvasFontOneLineHeight(Grid, Grid->Canvas(), Grid->Font());
  EXPECT_EQ(Grid->RowHeights(2), Line + 4);
  Grid->SetRowLines(2);
  EXPECT_EQ(Grid->RowHeights(2), 2 * Line);
  Grid->SetRowHeight(5);
  EXPECT_EQ(Grid->RowHeights(3), 2 * Line + 5);
  Grid->SetDefaultColWidth(70);
  EXPECT_EQ(Grid->ColWidths(1), 70);
}

// The form stream is outside input: a column width, row height or line
// count beyond what the grid holds is passed over and the rest applies; set
// from code, the same values come into range and the grid still lays out.
TEST_F(PivotGridControlTest, SizesBeyondWhatTheGridHoldsArePassedOverInAStreamAndComeIntoRangeFromCode) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Before is the default a fresh grid keeps when the value is passed over. The pairs around the
  // limit show that it is inclusive: 32767 applies and 32768 does not.
  const struct {
    const char* Property;
    const char* Value;
    Integer (TCustomPivotGridVx::*Get)() const;
    Integer Before, Kept;  // Kept -1: Before
  } Cases[] = {
      {"DefaultColWidth", "2147483647", &TCustomPivotGridVx::DefaultColWidth, 80, -1},
      {"DefaultColWidth", "32768", &TCustomPivotGridVx::DefaultColWidth, 80, -1},
      {"DefaultColWidth", "-5", &TCustomPivotGridVx::DefaultColWidth, 80, -1},
      {"DefaultColWidth", "32767", &TCustomPivotGridVx::DefaultColWidth, 80, 32767},
      {"RowHeight", "2147483647", &TCustomPivotGridVx::RowHeight, 0, -1},
      {"RowLines", "300000000", &TCustomPivotGridVx::RowLines, 0, -1},
      {"RowLines", "256", &TCustomPivotGridVx::RowLines, 0, 256},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Property) + " = " + C.Value);
    TPivotGridVx Copy(nullptr);
    // Tag comes after the tested property, so a Tag of 7 proves that reading went on past the
    // refused value.
    const String Text = String("object TPivotGridVx\n  ") + C.Property + " = " + C.Value + "\n  Tag = 7\nend\n";
    EXPECT_NO_THROW(test::ReadFormText(&Copy, Text));
    EXPECT_EQ(Copy.Tag(), 7);
    EXPECT_EQ((Copy.*C.Get)(), C.Kept >= 0 ? C.Kept : C.Before);
  }
  // From code the same excess is cut to the limit instead of being passed over: 32767 for both
  // sizes and 256 for the lines.
  Grid->SetDefaultColWidth(MaxInt);
  Grid->SetRowHeight(MaxInt);
  Grid->SetRowLines(MaxInt);
  EXPECT_EQ(Grid->DefaultColWidth(), 32767);
  EXPECT_EQ(Grid->RowHeight(), 32767);
  EXPECT_EQ(Grid->RowLines(), 256);
  // The exact height depends on the font, so just a lower bound is checked. The 256 lines and the
  // added 32767 must not wrap round to a small or negative height.
  EXPECT_GE(Grid->RowHeights(2), 32767);
  EXPECT_EQ(Grid->ColWidths(1), 32767);
  EXPECT_NO_THROW({
    Grid->GridLayoutChanged();
    Grid->Invalidate();
    Grid->Update();
  });
}

// A pivot field's display width and type size and the toolbox's bevel and
// border, read from a form stream: a value beyond what they hold is passed
// over and the rest applies; set from code, the width comes into range.
TEST_F(PivotGridControlTest, FieldAndToolBoxSizesBeyondRangeArePassedOverInAStream) {
  // Least and Most are the ends of the accepted range, both included. Get casts without a check,
  // so the class named in Text must be the one that Get expects.
  const struct {
    const char* What;
    const char* Text;  // "$" is the value
    std::function<Integer(TComponent*)> Get;
    Integer Least, Most;
  } Cases[] = {
      {"a field's display width",
       "object TPivotDataSourceVx\n  PivotFields = <\n    item\n      FieldName = 'X'\n      DisplayWidth = $\n"
       "      SourceFieldName = 'Y'\n    end>\n  Tag = 7\nend\n",
       [](TComponent* C) { return static_cast<TPivotDataSourceVx*>(C)->PivotFields()->Items(0)->DisplayWidth(); }, 0,
       MaxGridExtentVx},
      {"a field's type size",
       "object TPivotDataSourceVx\n  PivotFields = <\n    item\n      FieldName = 'X'\n      TypeDef.Size = $\n"
       "      SourceFieldName = 'Y'\n    end>\n  Tag = 7\nend\n",
       [](TComponent* C) { return static_cast<TPivotDataSourceVx*>(C)->PivotFields()->Items(0)->TypeDef()->Size(); },
       0, MaxInt},
      {"the toolbox's bevel", "object TPivotGridToolBoxVx\n  BevelWidth = $\n  Tag = 7\nend\n",
       [](TComponent* C) { return static_cast<TPivotGridToolBoxVx*>(C)->BevelWidth(); }, 1, MaxControlExtent},
      {"the toolbox's border", "object TPivotGridToolBoxVx\n  BorderWidth = $\n  Tag = 7\nend\n",
       [](TComponent* C) { return static_cast<TPivotGridToolBoxVx*>(C)->BorderWidth(); }, 0, MaxControlExtent},
  };
  for (const auto& C : Cases) {
    // Tried are both ends, one below the range and the smallest Integer, which is written as
    // -MaxInt - 1 because its positive counterpart does not fit.
    std::vector<Integer> Values{C.Least, C.Most, C.Least - 1, -MaxInt - 1};
    // The type size reaches up to MaxInt, where Most + 1 would overflow, so that case has no
    // values above its range.
    if (C.Most < MaxInt) Values.insert(Values.end(), {C.Most + 1, MaxInt});
    for (Integer Value : Values) {
      const bool Applies = Value >= C.Least && Value <= C.Most;
      SCOPED_TRACE(String(C.What) + " = " + IntToStr(Value));
      const bool ToolBox = String(C.Text).find("ToolBox") != String::npos;
      std::unique_ptr<TComponent> Read(ToolBox ? static_cast<TComponent*>(new TPivotGridToolBoxVx(nullptr))
                                               : new TPivotDataSourceVx(nullptr));
      // Fresh is never read from a stream; it supplies the default expected when a value is passed
      // over.
      std::unique_ptr<TComponent> Fresh(ToolBox ? static_cast<TComponent*>(new TPivotGridToolBoxVx(nullptr))
                                                : new TPivotDataSourceVx(nullptr));
      // Get reads Items(0), so the fresh data source needs a field of its own; in Read the field
      // comes from the text.
      if (!ToolBox) static_cast<TPivotDataSourceVx*>(Fresh.get())->PivotFields()->Add();
      EXPECT_NO_THROW(test::ReadFormText(Read.get(), ReplaceStr(C.Text, "$", IntToStr(Value))));
      EXPECT_EQ(Read->Tag(), 7);
      if (!ToolBox) {
        ASSERT_EQ(static_cast<TPivotDataSourceVx*>(Read.get())->PivotFields()->Count(), 1);
        // SourceFieldName follows the tested value inside the same item and Tag follows the whole
        // list. Together they show that neither the rest of the item nor the rest of the component
        // is lost.
        EXPECT_EQ(static_cast<TPivotDataSourceVx*>(Read.get())->PivotFields()->Items(0)->SourceFieldName(), "Y");
      }
      EXPECT_EQ(C.Get(Read.get()), Applies ? Value : C.Get(Fresh.get()));
    }
  }
  TPivotDataSourceVx Source(nullptr);
  TPivotFieldVx* F = Source.PivotFields()->Add();
  F->SetDisplayWidth(MaxInt);
  EXPECT_EQ(F->DisplayWidth(), MaxGridExtentVx);
  // The width is cut at both ends: a negative one becomes 0, just as MaxInt became
  // MaxGridExtentVx.
  F->SetDisplayWidth(-MaxInt - 1);
  EXPECT_EQ(F->DisplayWidth(), 0);
}

TEST_F(PivotGridControlTest, ProgressPanelAfterTheDelayAndEscapeCancels) {
  Grid->SetBounds(0, 0, 300, 200);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  ASSERT_TRUE(Grid->HandleAllocated());
  // The arguments after the data source are the elapsed milliseconds and the progress in percent;
  // a result of true asks for the build to be cancelled. The default delay of 1000 is inclusive:
  // 999 shows nothing, 1000 shows the panel.
  EXPECT_FALSE(Grid->PivotDataChangeProgress(DS, 999, 40));
  EXPECT_FALSE(Grid->ProgressPanel()->Visible());
  EXPECT_FALSE(Grid->PivotDataChangeProgress(DS, 1000, 50));
  EXPECT_TRUE(Grid->ProgressPanel()->Visible());
  EXPECT_EQ(Grid->ProgressPanel()->ProgressBar()->Position(), 50);
  EXPECT_EQ(Grid->ProgressPanel()->LabelTimePassed()->Caption(), "Elapsed time - 00:01");
  EXPECT_TRUE(Grid->ShowingLoadingMode());
  // Another key waiting does not cancel; Escape does, and stays queued.
  PostMessage(Grid->Handle(), WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(Grid->PivotDataChangeProgress(DS, 65000, 60));
  MSG Msg{};
  // Takes the 'A' out of the queue, so that the key found at the end can be no other than Escape.
  while (PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
  }
  PostMessage(Grid->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Grid->PivotDataChangeProgress(DS, 65000, 70));
  // 65000 ms are 65 seconds, shown as one minute and five seconds.
  EXPECT_EQ(Grid->ProgressPanel()->LabelTimePassed()->Caption(), "Elapsed time - 01:05");
  // The grid must have looked at the key without removing it, or this call would find nothing.
  EXPECT_TRUE(PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  Grid->PivotDataFinishChanging(DS);
  EXPECT_FALSE(Grid->ProgressPanel()->Visible());
  EXPECT_FALSE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeCallCount(), 0);
  Grid->SetShowDataBuildingProgress(false);
  // 5000 ms are well past the delay, so it is the switched-off property that keeps the panel
  // hidden.
  EXPECT_FALSE(Grid->PivotDataChangeProgress(DS, 5000, 70));
  EXPECT_FALSE(Grid->ProgressPanel()->Visible());
}

// A build that runs past the delay with Escape waiting: the grid answers
// cancel, the data source gives up and the grid shows the placeholder.
TEST_F(PivotGridControlTest, EscapeDuringALongBuildCancelsItAndShowsThePlaceholder) {
  Grid->SetBounds(0, 0, 300, 200);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  ASSERT_EQ(Grid->VisPivotRowCount(), 5);
  // Every step of the build takes 700 ms of the headless clock.
  DS->SetOnLogTimeMetric([](TObject*, const String&, Cardinal) { HeadlessBackend()->AdvanceClock(700); });
  // The build runs inside one call, so the key has to be waiting before it starts. Two steps of
  // 700 ms make 1400 and pass the default delay of 1000.
  PostMessage(Grid->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  // A cancelled build may leave with EAbort. The test accepts that as well as a plain return and
  // judges by the state of the grid.
  try {
    DS->BuildPivotData();
  } catch (const EAbort&) {
  }
  DS->SetOnLogTimeMetric(nullptr);
  EXPECT_EQ(Grid->VisPivotRowCount(), 4) << "the placeholder";
  EXPECT_FALSE(Grid->ProgressPanel()->Visible());
  EXPECT_FALSE(Grid->ShowingLoadingMode());
  MSG Msg{};
  // PM_REMOVE matters for what follows: a key left in the queue would cancel the second build too.
  EXPECT_TRUE(PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "the key stays queued";
  // Without the key the same long build goes through.
  DS->SetOnLogTimeMetric([](TObject*, const String&, Cardinal) { HeadlessBackend()->AdvanceClock(700); });
  DS->BuildPivotData();
  DS->SetOnLogTimeMetric(nullptr);
  EXPECT_EQ(Grid->VisPivotRowCount(), 5);
  EXPECT_FALSE(Grid->ProgressPanel()->Visible());
}

TEST_F(PivotGridControlTest, LoadingModeNestsAndShowsTheDimmedPicture) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Grid->StartLoadingStatus(5);
  Grid->StartLoadingStatus(5);
  EXPECT_EQ(Grid->LoadingModeCallCount(), 2);
  ASSERT_NE(Grid->LoadingModeBitmap(), nullptr);
  Grid->FinishLoadingStatus(5);
  EXPECT_TRUE(Grid->ShowingLoadingMode());
  Grid->FinishLoadingStatus(5);
  EXPECT_FALSE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeBitmap(), nullptr);
  // One finish too many must leave the count at 0. At -1 the next start would bring it just to 0,
  // the value that stands for no loading mode.
  Grid->FinishLoadingStatus(5);
  EXPECT_EQ(Grid->LoadingModeCallCount(), 0);
}

// The fades step by the measured frame time: slow frames make few steps,
// a clock that stands still makes no endless loop.
TEST_F(PivotGridControlTest, FadesStepByTheMeasuredFrameTime) {
  struct TCase {
    UInt64 FrameMs;
    Integer Duration;
    Integer MinFrames, MaxFrames;
  } Cases[] = {{30, 300, 8, 12}, {100, 500, 4, 7}, {0, 300, 55, 62}};
  // The expected frames are about duration over frame time: 300 / 30 = 10 and 500 / 100 = 5. With
  // the clock standing still that quotient does not exist, and the fade must end by itself after
  // 55 to 62 frames.
  for (const TCase& Case : Cases) {
    auto* G = new TFadeCountingGrid(Form);
    G->SetParent(Form);
    G->SetBounds(0, 0, 200, 150);
    Pump();
    G->FrameMs = Case.FrameMs;
    G->StartLoadingStatus(Case.Duration);
    EXPECT_GE(G->Frames, Case.MinFrames) << Case.FrameMs;
    EXPECT_LE(G->Frames, Case.MaxFrames) << Case.FrameMs;
    // Counts the fade out separately from the fade in. It may take one frame less, hence the lower
    // bound reduced by one.
    G->Frames = 0;
    G->FinishLoadingStatus(Case.Duration);
    EXPECT_GE(G->Frames, Case.MinFrames - 1) << Case.FrameMs;
    delete G;
  }
}

// A grid whose own painting fails while Fail is set, and which marks its
// top-left corner red while Mark is set.
class TLoadingProbeGrid : public TPivotGridVx {
 public:
  explicit TLoadingProbeGrid(TComponent* AOwner) : TPivotGridVx(AOwner) {}
  void Paint() override {
    // Fail and Mark act on the grid's own painting and leave the loading frames alone. Start and
    // finish both reach that painting, which is how the test below makes each of them throw.
    const bool Own = !ShowingLoadingMode();
    if (Own && Fail) throw std::runtime_error("paint failed");
    TPivotGridVx::Paint();
    if (Own && Mark) {
      // Painted after the inherited Paint, which would otherwise cover the red.
      Canvas()->Brush()->SetColor(clRed);
      Canvas()->FillRect(TRect(0, 0, 10, 10));
    }
  }
  bool Fail = false;
  bool Mark = false;
};

// A fade that fails leaves no loading mode behind: the failed start is
// taken back, a failed finish still ends the mode, and the grid paints
// itself again.
TEST_F(PivotGridControlTest, AFailedFadeLeavesNoLoadingModeBehind) {
  auto* G = new TLoadingProbeGrid(Form);
  G->SetParent(Form);
  G->SetBounds(0, 0, 200, 150);
  Pump();
  // The count, the mode and the bitmap have to go together; any one left over would mean a
  // half-ended loading mode.
  const auto ExpectOff = [G](const char* After) {
    EXPECT_EQ(G->LoadingModeCallCount(), 0) << After;
    EXPECT_FALSE(G->ShowingLoadingMode()) << After;
    EXPECT_EQ(G->LoadingModeBitmap(), nullptr) << After;
  };
  G->Fail = true;
  EXPECT_THROW(G->StartLoadingStatus(5), std::runtime_error);
  // Fail is set just around the call under test, so that no other painting throws.
  G->Fail = false;
  ExpectOff("a failed start");
  G->StartLoadingStatus(5);
  // A count of 1, not 2, shows that the failed start left nothing behind.
  EXPECT_EQ(G->LoadingModeCallCount(), 1);
  EXPECT_TRUE(G->ShowingLoadingMode());
  G->Fail = true;
  EXPECT_THROW(G->FinishLoadingStatus(5), std::runtime_error);
  G->Fail = false;
  ExpectOff("a failed finish");
  delete G;
}

// The fades are public: outside the loading mode they have no picture to
// fade and do nothing.
TEST_F(PivotGridControlTest, TheFadesOutsideTheLoadingModeDoNothing) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Called without StartLoadingStatus, so no bitmap has been made. The fades must not make one or
  // touch the count.
  Grid->PaintLoadingMode(5);
  Grid->UnpaintLoadingMode(5);
  EXPECT_FALSE(Grid->ShowingLoadingMode());
  EXPECT_EQ(Grid->LoadingModeBitmap(), nullptr);
  EXPECT_EQ(Grid->LoadingModeCallCount(), 0);
}

// While the loading mode is on, what changes in the grid does not show: a
// nested start keeps the first dimmed picture.
TEST_F(PivotGridControlTest, ANestedStartKeepsTheFirstDimmedPicture) {
  auto* G = new TLoadingProbeGrid(Form);
  G->SetParent(Form);
  G->SetBounds(0, 0, 200, 150);
  Pump();
  // Pumping first lets pending painting reach the screen. The point (5, 5) lies inside the 10 x 10
  // square that Mark paints, and the mask drops the top byte, leaving the colour.
  const auto Corner = [&] {
    Pump();
    const TPoint P = G->ClientToScreen(TPoint(5, 5));
    return HeadlessBackend()->ScreenPixel(P.X, P.Y) & 0xFFFFFF;
  };
  G->StartLoadingStatus(0);
  const UInt32 Dimmed = Corner();
  // Set between the two starts: if the second one took a new picture, the corner would turn red
  // and differ from Dimmed.
  G->Mark = true;
  G->StartLoadingStatus(0);
  // Forces a repaint, so that equal pixels mean the first picture was drawn again and not that
  // nothing was drawn.
  G->Invalidate();
  EXPECT_EQ(Corner(), Dimmed);
  // Two starts need two finishes; the grid paints itself again after the second.
  G->FinishLoadingStatus(0);
  G->FinishLoadingStatus(0);
  G->Invalidate();
  EXPECT_EQ(Corner(), 0xFF0000u) << "red, as the screen holds it";
  delete G;
}

TEST_F(PivotGridControlTest, RebuildKeepsTheCurrentCellInRangeAndLogsItsTime) {
  std::vector<String> Metrics;
  // Set before the build, since the names are collected while it runs. The two leading spaces in
  // the name searched for belong to it.
  DS->SetOnLogTimeMetric([&](TObject*, const String& Name, Cardinal) { Metrics.push_back(Name); });
  Build({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  EXPECT_NE(std::find(Metrics.begin(), Metrics.end(), "  RebuildGrid"), Metrics.end());
  // Column 6 exists while the quarters are shown. The build by year alone has fewer columns, so
  // the current column falls back to the last one, while row 4 still exists and stays.
  Grid->FocusCell(6, 4, true);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->Col(), Grid->ColCount() - 1);
  EXPECT_EQ(Grid->Row(), 4);
}

}  // namespace
}  // namespace vx::pivotgridtest
