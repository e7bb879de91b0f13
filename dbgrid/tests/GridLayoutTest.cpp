// The data grid's layout pass and column geometry.

#include "dbgrid/tests/GridMetricsTestSupport.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Gdi.h"

namespace vx::test {
namespace {

class GridLayoutTest : public GridMetricsFixture {
 protected:
  // The index counts data columns from 0. Engine columns start with the indicator when it is
  // shown, so DataToRawColumn converts where an engine index is needed.
  TColumnVx* Col(Integer I) { return M->Columns()->Columns(I); }

  // No indicator and no lines: the columns' widths are the engine's.
  void PlainGeometry() {
    M->SetIndicatorOptions({});
    M->SetOptions(M->Options() - dgColLines - dgRowLines);
  }
};

TEST_F(GridLayoutTest, AutoFitSharesTheWidthByInitialWidths) {
  // MaxWidth1 limits the middle column, and 0 means no limit. Available is the width to be shared,
  // and the expected widths add up to it in each case.
  struct Case {
    Integer Widths[3];
    Integer MaxWidth1;
    Integer Available;
    Integer Expected[3];
  };
  // In the second case 350 × 100 / 300 = 116.7 gives 117 and 350 × 200 / 300 = 233.3 gives 233,
  // which with the fixed 50 make 400. In the last case the rounded shares 251, 251 and 501 make
  // 1003, so the last column drops to 500.
  const Case Cases[] = {
      {{100, 100, 200}, 0, 400, {100, 100, 200}},
      // The second column stops at 50; the other two share 350 by 100:200.
      {{100, 100, 200}, 50, 400, {117, 50, 233}},
      // 400 / 3 leaves one pixel over: the last column takes it.
      {{10, 10, 10}, 0, 400, {133, 133, 134}},
      // Shares of 250.5 round away from zero (251, not 250), and the one
      // pixel too many comes off the last column.
      {{100, 100, 200}, 0, 1002, {251, 251, 500}},
  };
  PlainGeometry();
  for (const Case& K : Cases) {
    // More than the client width: the columns fit MinAutoFitWidth.
    M->WriteMinAutoFitWidth(K.Available);
    ASSERT_LT(M->GridClientWidth(), K.Available);
    // Autofit is off while the widths are reset, since it would otherwise share them out again
    // after each change.
    M->WriteAutoFitColWidths(false);
    for (Integer I = 0; I < 3; ++I) {
      // The limit goes first: one left over from the case before would clamp the new width.
      Col(I)->SetMaxWidth(0);
      Col(I)->SetWidth(K.Widths[I]);
    }
    M->WriteAutoFitColWidths(true);
    Col(1)->SetMaxWidth(K.MaxWidth1);
    // A column's own clamp moves its share to its neighbour; the pass
    // itself keeps the shares the columns asked for.
    for (Integer I = 0; I < 3; ++I) Col(I)->SetInitWidth(K.Widths[I]);
    // The pass starts from the initial widths just set, so what the earlier setters did to the
    // widths does not count.
    M->LayoutChanged();
    for (Integer I = 0; I < 3; ++I) {
      EXPECT_EQ(Col(I)->Width(), K.Expected[I]) << K.Available << " max " << K.MaxWidth1 << " col " << I;
      EXPECT_EQ(M->ColWidths(I), K.Expected[I]) << "the engine has the same widths";
    }
  }
}

TEST_F(GridLayoutTest, AutoFitLeavesRoomForIndicatorAndLines) {
  M->SetOptions(M->Options() + dgColLines + dgIndicator);
  // With no minimum the columns are fitted to the client width, which is what the sum below is
  // compared with.
  M->WriteMinAutoFitWidth(0);
  M->WriteAutoFitColWidths(true);
  // The indicator and each of the three columns take one more pixel for the line. An indicator of
  // 11 thus leaves the client width less 15 for the columns.
  Integer Sum = M->GetCellColWidths(0) + 1;
  for (Integer I = 0; I < 3; ++I) Sum += Col(I)->Width() + 1;
  EXPECT_EQ(Sum, M->GridClientWidth());
}

TEST_F(GridLayoutTest, AGridNarrowerThanItsIndicatorGivesNoNegativeWidth) {
  M->SetOptions(M->Options() + dgColLines + dgIndicator);
  M->WriteAutoFitColWidths(true);
  // At 12 pixels the indicator and the column lines already use up the grid, so the width left to
  // share is not positive. The pass has to stop at 0 instead of handing out negative shares.
  M->SetBounds(10, 10, 12, 240);
  M->LayoutChanged();
  for (Integer I = 0; I < 3; ++I) EXPECT_GE(Col(I)->Width(), 0) << I;
}

TEST_F(GridLayoutTest, SwitchingAutoFitOffGivesTheWidthsBack) {
  for (Integer I = 0; I < 3; ++I) Col(I)->SetWidth(40 + 10 * I);
  M->WriteAutoFitColWidths(true);
  // Autofit must really have changed a width. Otherwise the check below would pass without
  // anything being given back.
  ASSERT_NE(Col(0)->Width(), 40);
  M->WriteAutoFitColWidths(false);
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Col(I)->Width(), 40 + 10 * I);
}

TEST_F(GridLayoutTest, FitRowHeightToTextRoundsToWholeLines) {
  // Height and Lines are the results for a requested RowHeight. For 22, R is 19 and 19 / 13 = 1.46
  // rounds to 1 line, 13 + 3 = 16. For 23, R is 20 and 20 / 13 = 1.54 rounds to 2 lines, 26 + 3 =
  // 29.
  struct Case {
    Integer RowHeight;
    Integer Height;
    Integer Lines;
  };
  // Margin 3 (not flat, no row lines), text 13: R = RowHeight - 3.
  const Case Cases[] = {{22, 16, 1}, {23, 29, 2}, {16, 16, 1}, {30, 29, 2}};
  SetOption(dgRowLines, false);
  for (const Case& K : Cases) {
    // The fit reads back into RowHeight and RowLines: start each case afresh.
    M->SetOptionsVx(M->OptionsVx() - dghFitRowHeightToText);
    M->SetRowLines(0);
    M->SetRowHeight(K.RowHeight);
    M->SetOptionsVx(M->OptionsVx() + dghFitRowHeightToText);
    EXPECT_EQ(M->StdDefaultRowHeight(), K.Height) << K.RowHeight;
    EXPECT_EQ(M->RowLines(), K.Lines) << K.RowHeight;
    // After the fit the text height is held by RowLines, and RowHeight keeps just the margin: 2
    // lines × 13 + 3 = 29.
    EXPECT_EQ(M->RowHeight(), 3) << K.RowHeight;
  }
}

TEST_F(GridLayoutTest, FrozenColumnsMustLeaveAScrollingColumn) {
  M->SetFrozenCols(2);
  // The engine's fixed columns are the indicator and the two frozen ones, while FrozenColCount
  // leaves the indicator out.
  EXPECT_EQ(M->FixedColCount(), 3);
  EXPECT_EQ(M->FrozenColCount(), 2);
  // Three frozen columns out of three would leave none to scroll. The setter throws and the old
  // count stays in place.
  try {
    M->SetFrozenCols(3);
    FAIL() << "no exception";
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_EQ(E.Message(), "Frozen column count must be less than scrollable column count");
  }
  EXPECT_EQ(M->FrozenCols(), 2);
  M->SetFrozenCols(-1);
  EXPECT_EQ(M->FrozenCols(), 2) << "negative counts are ignored";
  // Columns removed later: the pass clamps the stored count.
  DS->FieldByName("AMOUNT")->SetVisible(false);
  // Hiding the field has removed its default column, so two columns remain for a stored count of
  // 2.
  ASSERT_EQ(M->Columns()->Count(), 2);
  EXPECT_EQ(M->FrozenCols(), 2);
  // FrozenCols keeps the 2 that was set, while the count in force is the two columns less the one
  // that must scroll.
  EXPECT_EQ(M->FrozenColCount(), 1);
}

TEST_F(GridLayoutTest, ContraColumnsStayAtTheRightAndAreClamped) {
  M->SetContraColCount(2);
  EXPECT_EQ(M->HorzAxis()->ContraCelCount(), 2);
  // The indicator and three data columns make four, and the two contra columns are not part of
  // ColCount.
  EXPECT_EQ(M->ColCount(), 2) << "indicator and the first column scroll";
  struct Case {
    Integer Value;
    const char* Text;
  };
  // The two bad values fail with different messages, and neither replaces the stored 2. A negative
  // value raises an exception here, whereas SetFrozenCols ignores it.
  for (const Case& K : {Case{3, "Contra column count must be less than scrollable column count"},
                        Case{-1, "Grid index out of range"}}) {
    try {
      M->SetContraColCount(K.Value);
      ADD_FAILURE() << K.Value;
    } catch (const EInvalidGridOperationVx& E) {
      EXPECT_EQ(E.Message(), K.Text);
    }
    EXPECT_EQ(M->ContraColCount(), 2);
  }
  DS->FieldByName("AMOUNT")->SetVisible(false);
  ASSERT_EQ(M->Columns()->Count(), 2);
  EXPECT_EQ(M->ContraColCount(), 2);
  EXPECT_EQ(M->HorzAxis()->ContraCelCount(), 1) << "two over two columns: one";
}

TEST_F(GridLayoutTest, ContraColumnsInRowPanelAskAtDesignTime) {
  THeadlessDialogResponder* R = HeadlessDialogResponder();
  ASSERT_NE(R, nullptr);
  R->Reset();
  // The answer is queued before the setter runs, because the question is asked from inside
  // SetContraColCount.
  R->QueueAnswer(TDialogAnswer{});
  M->GridRowPanel()->SetActive(true);
  // Design mode is on just around the setter, the one call that is meant to ask.
  M->SetDesigning(true);
  M->SetContraColCount(1);
  M->SetDesigning(false);
  ASSERT_EQ(R->Questions().size(), 1u);
  EXPECT_EQ(R->Questions()[0].Text,
            "ContraColCount is not suppored when RowPanel mode is Activated (See RowPanel.Active property).");
  EXPECT_EQ(M->ContraColCount(), 1) << "the value is kept";
  R->Reset();
}

TEST_F(GridLayoutTest, PersistentContraLineFollowsTheLineOptions) {
  struct Case {
    bool RowLines;
    bool ColLines;
    TGridCellBorderTypeVx Border;
    bool Expected;
  };
  const Case Cases[] = {{true, false, cbtTopVx, true},   {false, true, cbtTopVx, false},
                        {false, true, cbtLeftVx, true},  {true, false, cbtLeftVx, false},
                        {false, false, cbtRightVx, false}};
  for (const Case& K : Cases) {
    TDBGridOptions O = M->Options() - dgRowLines - dgColLines;
    if (K.RowLines) O.Include(dgRowLines);
    if (K.ColLines) O.Include(dgColLines);
    M->SetOptions(O);
    // With the grid's boundaries off, the line options alone decide: the top border follows the
    // row lines, the left and right borders the column lines.
    M->GridLineParams()->SetGridBoundaries(false);
    EXPECT_EQ(M->CheckPersistentContraLine(K.Border), K.Expected) << K.RowLines << K.ColLines << K.Border;
  }
  // The last case left both line options off, so the true below can come only from the boundaries.
  M->GridLineParams()->SetGridBoundaries(true);
  EXPECT_TRUE(M->CheckPersistentContraLine(cbtTopVx)) << "the boundaries draw it";
}

TEST_F(GridLayoutTest, EveryColumnHasAnEngineColumnHiddenOnesAreEmpty) {
  M->SetOptions(M->Options() + dgColLines + dgIndicator);
  Col(1)->SetVisible(false);
  // The hidden column still counts: one indicator and three data columns. Data column 1 is engine
  // column 2, which gets width 0, and the columns after it keep their indexes.
  EXPECT_EQ(M->ColCount(), 4);
  EXPECT_EQ(M->ColWidths(2), 0);
  EXPECT_EQ(M->GetCellColWidths(1), Col(0)->Width());
  EXPECT_EQ(M->ColWidths(1), Col(0)->Width() + M->GridLineWidth()) << "the engine width holds the line";
  EXPECT_EQ(M->GetCellColWidths(0), M->CalcIndicatorColWidth());
  EXPECT_EQ(M->LastVisibleCol(), 3);
  EXPECT_EQ(M->Columns()->FirstScrollVisibleColumn(), Col(0));
  EXPECT_EQ(M->Columns()->LastScrollVisibleColumn(), Col(2));
}

TEST_F(GridLayoutTest, EngineWidthsReachTheColumnsWithinTheirLimits) {
  M->SetOptions(M->Options() + dgColLines);
  Col(0)->SetMaxWidth(60);
  Integer Reported = 0;
  M->SetOnColWidthsChanged([&Reported](TObject*) { ++Reported; });
  struct Case {
    Integer Engine;
    Integer Width;
  };
  // The engine width includes the one-pixel line. 51 gives a column of 50, while 101 gives 100,
  // which the limit cuts to 60 and which the engine must then take over too.
  for (const Case& K : {Case{51, 50}, Case{101, 60}}) {
    M->SetColWidths(M->DataToRawColumn(0), K.Engine);
    EXPECT_EQ(Col(0)->Width(), K.Width) << K.Engine;
    EXPECT_EQ(M->GetCellColWidths(M->DataToRawColumn(0)), K.Width) << K.Engine;
  }
  EXPECT_GT(Reported, 0);
}

TEST_F(GridLayoutTest, SizingOneSelectedColumnSizesThemAll) {
  M->SetOptions(M->Options() + dgColLines);
  M->Selection()->SetSelectionType(gstColumns);
  M->Selection()->Columns()->Add(Col(0));
  M->Selection()->Columns()->Add(Col(2));
  // The dragged engine width of 71 holds the line, so both selected columns become 70. The
  // unselected one between them keeps its width.
  M->InteractiveSetColWidth(M->DataToRawColumn(0), 71);
  EXPECT_EQ(Col(0)->Width(), 70);
  EXPECT_EQ(Col(2)->Width(), 70);
  EXPECT_NE(Col(1)->Width(), 70);
}

TEST_F(GridLayoutTest, MovedSelectionKeepsItsOrderAndReordersTheFields) {
  M->Selection()->SetSelectionType(gstColumns);
  M->Selection()->Columns()->Add(Col(2));
  M->Selection()->Columns()->Add(Col(1));
  // The order is read back from the selection and not taken from the two Add calls. Whichever
  // order the list keeps, the moved columns must follow it.
  std::vector<String> Selected;
  for (Integer I = 0; I < M->Selection()->Columns()->Count(); ++I)
    Selected.push_back(M->Selection()->Columns()->Columns(I)->FieldName());
  ASSERT_EQ(Selected.size(), 2u);
  // Dragged to the left of the first column: the selection comes first.
  M->ColumnMoved(M->DataToRawColumn(2), M->DataToRawColumn(0));
  EXPECT_EQ(Col(0)->FieldName(), Selected[0]);
  EXPECT_EQ(Col(1)->FieldName(), Selected[1]);
  EXPECT_EQ(Col(2)->FieldName(), "ID");
  // Default columns: the fields follow the new order.
  EXPECT_EQ(DS->FieldByName(Selected[0])->Index(), 0);
  EXPECT_EQ(DS->FieldByName(Selected[1])->Index(), 1);
  EXPECT_EQ(DS->FieldByName("ID")->Index(), 2);
}

TEST_F(GridLayoutTest, MovedColumnRaisesTheEventWithDataIndexes) {
  // The start value -1 is no column index, so an event that was not raised cannot pass for a move.
  Integer From = -1;
  Integer To = -1;
  M->SetOnColumnMoved([&](TObject*, Integer F, Integer T) {
    From = F;
    To = T;
  });
  // Engine indexes go in and data indexes come out: with an indicator shown, a move from 1 to 3 is
  // reported as 0 to 2.
  M->ColumnMoved(M->DataToRawColumn(0), M->DataToRawColumn(2));
  EXPECT_EQ(From, 0);
  EXPECT_EQ(To, 2);
  EXPECT_EQ(Col(2)->FieldName(), "ID");
}

TEST_F(GridLayoutTest, RightToLeftMirrorsTheCanvas) {
  struct Case {
    bool RightToLeft;
    Integer X;
  };
  // LPtoDP turns the logical origin into a device point. Mirrored, it lies at the right edge of
  // the client area. The second case then shows that the mirroring is undone again.
  for (const Case& K : {Case{true, M->ClientWidth()}, Case{false, 0}}) {
    M->ChangeGridOrientation(K.RightToLeft);
    TPoint P(0, 0);
    LPtoDP(M->Canvas()->Handle(), &P, 1);
    EXPECT_EQ(P.X, K.X) << K.RightToLeft;
    EXPECT_EQ(P.Y, 0);
  }
}

TEST_F(GridLayoutTest, PlainTitleRowTakesTheAutoTitleHeight) {
  // The automatic title height follows the tallest title font, so the columns' own title fonts are
  // set as well as the common one.
  UseTestFont(M->TitleParams()->Font());
  for (Integer I = 0; I < 3; ++I) UseTestFont(Col(I)->Title()->Font());
  M->LayoutChanged();
  EXPECT_EQ(M->TitleRowHeight(), 13 + M->Interlinear());
  EXPECT_EQ(M->GetCellRowHeights(0), M->TitleRowHeight()) << "the engine's title row";
  // The first data row must have the standard height, which shows that the title height stayed in
  // the title row.
  EXPECT_EQ(M->GetCellRowHeights(M->GetTopDataOffset()), M->StdDefaultRowHeight());
}

}  // namespace
}  // namespace vx::test
