// Row heights, title heights and the indicator width of the data grid.

#include "dbgrid/tests/GridMetricsTestSupport.h"

namespace vx::test {
namespace {

using GridMetricsTest = GridMetricsFixture;

// The literal heights in the tests below are worked out from 13 pixels of text. If this fails,
// look at the font before the row heights.
TEST_F(GridMetricsTest, TheTestFontIsThirteenHigh) { ASSERT_EQ(WgHeight(M), 13); }

TEST_F(GridMetricsTest, StandardRowHeightFollowsFlatAndRowLines) {
  // The height is 13 for the text plus 3, or plus 1 when flat, and one more with row lines: 13 + 3
  // + 1 = 17 and 13 + 1 + 1 = 15.
  struct Case {
    bool Flat;
    bool RowLines;
    Integer Expected;
  };
  for (const Case& K : {Case{false, false, 16}, Case{true, false, 14}, Case{false, true, 17}, Case{true, true, 15}}) {
    M->SetFlat(K.Flat);
    SetOption(dgRowLines, K.RowLines);
    EXPECT_EQ(M->CalcStdDefaultRowHeight(), K.Expected) << K.Flat << K.RowLines;
    // The layout pass comes to the same height without RowHeight/RowLines.
    M->LayoutChanged();
    EXPECT_EQ(M->StdDefaultRowHeight(), K.Expected) << K.Flat << K.RowLines;
  }
}

TEST_F(GridMetricsTest, RowHeightAndRowLinesGiveTheStandardHeight) {
  // The height is RowLines × 13 + RowHeight: 1 × 13 + 5 = 18. The -4 is stored as 0, and with both
  // values 0 the row falls back to the standard 17, which is 13 + 3 and the row line.
  struct Case {
    Integer RowHeight;
    Integer RowLines;
    Integer Expected;
  };
  // One text line of the font is 13 pixels high.
  for (const Case& K : {Case{0, 2, 26}, Case{5, 1, 18}, Case{30, 0, 30}, Case{-4, 0, 17}}) {
    M->SetRowHeight(K.RowHeight);
    M->SetRowLines(K.RowLines);
    EXPECT_EQ(M->StdDefaultRowHeight(), K.Expected) << K.RowHeight << " " << K.RowLines;
    EXPECT_EQ(M->StdDefaultTextHeight(), 13);
  }
  EXPECT_EQ(M->RowHeight(), 0) << "negative heights are kept as 0";
}

TEST_F(GridMetricsTest, EveryDataRowTakesTheStandardHeight) {
  M->SetRowLines(2);
  const Integer Top = M->GetTopDataOffset();
  // At least two data rows must exist, or the loop below would have little or nothing to check.
  ASSERT_GT(M->RowCount(), Top + 1);
  for (Integer R = Top; R < M->RowCount(); ++R) EXPECT_EQ(M->GetCellRowHeights(R), 26) << R;
  EXPECT_EQ(M->GetDefaultRowHeight(), 26);
  EXPECT_EQ(M->DefaultRowHeight(), 26 + M->GridLineWidth()) << "the engine counts the row line in";
}

TEST_F(GridMetricsTest, DraggingARowSetsRowHeightForAllRows) {
  // Starting with one text line makes the reset visible. After the drag the 30 pixels are held by
  // RowHeight alone, and a line left over would give 43.
  M->SetRowLines(1);
  const Integer Top = M->GetTopDataOffset();
  // This flag is what turns a height set on one row into the height of all rows. Without it the
  // change stays with that row.
  M->SetDefaultRowChanged(true);
  M->SetCellRowHeights(Top + 2, 30);
  EXPECT_EQ(M->RowHeight(), 30);
  EXPECT_EQ(M->RowLines(), 0);
  EXPECT_EQ(M->StdDefaultRowHeight(), 30);
  for (Integer R = Top; R < M->RowCount(); ++R) EXPECT_EQ(M->GetCellRowHeights(R), 30) << R;
}

TEST_F(GridMetricsTest, DraggingARowUnderAFilterRowTakesTheDraggedHeight) {
  M->STFilter()->SetVisible(true);
  M->STFilter()->SetRowHeight(24);
  M->LayoutChanged();
  // The title is row 0 and the filter row 1, so data begins at row 2.
  ASSERT_EQ(M->GetTopDataOffset(), 2);
  // If the two heights were equal, a RowHeight read from the filter row could not be told from one
  // read from a data row.
  ASSERT_NE(M->GetCellRowHeights(1), M->StdDefaultRowHeight()) << "the filter row has its own height";
  M->SetDefaultRowChanged(true);
  M->SetCellRowHeights(3, 30);
  EXPECT_EQ(M->RowHeight(), 30);
  EXPECT_EQ(M->GetCellRowHeights(2), 30);
}

TEST_F(GridMetricsTest, ARowSetByCodeDoesNotBecomeRowHeight) {
  const Integer Top = M->GetTopDataOffset();
  M->SetCellRowHeights(Top + 1, 30);
  EXPECT_EQ(M->RowHeight(), 0);
  M->SetDefaultRowChanged(true);
  // The handler changes nothing. Its being assigned is enough to keep a dragged height out of
  // RowHeight, even with the flag set.
  M->SetOnGetRowHeight([](TCustomDBGridVx*, Integer&) {});
  M->SetCellRowHeights(Top + 2, 40);
  EXPECT_EQ(M->RowHeight(), 0) << "a row-height handler decides the heights";
}

// The speed rule: without anything that can make rows differ, a relayout
// with an unchanged standard height sets no row at all.
TEST_F(GridMetricsTest, UnchangedDefaultHeightTouchesNoRow) {
  // A first fill brings the rows to the standard height, so that the counter below starts from a
  // settled grid.
  M->UpdateAllDataRowHeights();
  M->RowHeightChanges = 0;
  for (Integer I = 0; I < 3; ++I) {
    M->LayoutChanged();
    M->UpdateAllDataRowHeights();
  }
  EXPECT_EQ(M->RowHeightChanges, 0);
  // A row that went its own way is brought back by the next fill.
  const Integer Top = M->GetTopDataOffset();
  M->SetCellRowHeights(Top + 3, 40);
  M->UpdateAllDataRowHeights();
  EXPECT_EQ(M->GetCellRowHeights(Top + 3), M->StdDefaultRowHeight());
  M->RowHeightChanges = 0;
  // The repair must not switch the short cut off for good: once the row is back, another fill sets
  // nothing.
  M->UpdateAllDataRowHeights();
  EXPECT_EQ(M->RowHeightChanges, 0);
}

TEST_F(GridMetricsTest, WhatCanMakeRowsDiffer) {
  EXPECT_FALSE(M->DataRowHeightsCanDiffer());
  M->SetOptionsVx(M->OptionsVx() + dghAutoFitRowHeight);
  EXPECT_TRUE(M->DataRowHeightsCanDiffer());
  // The option is taken out again so that the handler is the one possible reason for the next
  // true.
  M->SetOptionsVx(M->OptionsVx() - dghAutoFitRowHeight);
  M->SetOnGetRowHeight([](TCustomDBGridVx*, Integer& H) { H += 1; });
  EXPECT_TRUE(M->DataRowHeightsCanDiffer());
  // The handler receives the standard height in H and adds to it, so the result is one pixel more.
  EXPECT_EQ(M->CalcRowForCurRecordHeight(), M->StdDefaultRowHeight() + 1);
}

TEST_F(GridMetricsTest, RowHeightHandlerSizesEachRecord) {
  // The handler reads the current record: rows of even IDs are taller.
  TDataSet* D = DS;
  // For odd IDs the handler leaves H alone, and the row keeps the standard height it was called
  // with.
  M->SetOnGetRowHeight([D](TCustomDBGridVx*, Integer& H) {
    if (D->FieldByName("ID")->AsInteger() % 2 == 0) H = 40;
  });
  for (Integer Row = 0; Row < 4; ++Row) {
    const Integer Expected = BufferedId(Row) % 2 == 0 ? 40 : M->StdDefaultRowHeight();
    EXPECT_EQ(M->CalcRowDataRowHeight(Row), Expected) << Row;
  }
  // To let the handler read another row's record, the calculation moves the data link's active
  // record for a moment. It must be back at 0, or the grid would go on with the wrong current row.
  EXPECT_EQ(M->DataLink()->ActiveRecord(), 0) << "the instant read is undone";
}

TEST_F(GridMetricsTest, IndicatorWidthScalesAndAddsItsAreas) {
  EXPECT_EQ(M->CalcIndicatorColWidth(), 11);
  // 11 × 5 / 4 = 13.75, which rounds to 14.
  M->ScaleBy(5, 4);
  EXPECT_EQ(M->CalcIndicatorColWidth(), 14) << "Round(1.25 * 11)";
  M->SetIndicatorOptions({gioShowRowIndicatorVx, gioShowRowselCheckboxesVx});
  const Integer W = M->CalcIndicatorColWidth();
  // A checkbox width of 0 would let the sum below hold without any area having been added.
  EXPECT_GT(M->RowselCheckboxesWidth(), 0);
  EXPECT_EQ(W, 14 + M->RowselCheckboxesWidth());
}

TEST_F(GridMetricsTest, RecordNumberAreaMeasuresOneZeroPerDigit) {
  // The digits are measured in the grid's font made one size smaller, on the grid's own canvas. N
  // is the number of zeros.
  auto Zeros = [this](Integer N) {
    M->Canvas()->Font()->Assign(M->Font());
    M->Canvas()->Font()->SetSize(M->Font()->Size() - 1);
    return M->Canvas()->TextWidth(String(static_cast<std::size_t>(N), '0'));
  };
  // A hundred records: three digits, + 2 beside the row indicator.
  EXPECT_EQ(M->DefaultCalcIndicatorRowNumAreaWidth(), std::max(11, Zeros(3) + 2));
  M->SetOptions(M->Options() - dgIndicator);
  EXPECT_EQ(M->DefaultCalcIndicatorRowNumAreaWidth(), std::max(11, Zeros(3) + 4));
  DS->Close();
  // With no records to count, a single digit is measured, and the minimum of 11 still applies.
  EXPECT_EQ(M->DefaultCalcIndicatorRowNumAreaWidth(), std::max(11, Zeros(1) + 4)) << "a closed set: one zero";
}

TEST_F(GridMetricsTest, IndicatorWidthChangeIsNoticedOnce) {
  // A relayout measures the indicator and keeps the width it gave it.
  M->ScaleBy(2, 1);
  EXPECT_EQ(M->RecNoTextWidth(), 22);
  EXPECT_EQ(M->GetCellColWidths(0), 22);
  EXPECT_FALSE(M->CheckIndicatorColWidthChanged());
  // An outdated width is written straight into the field. The next check measures again, stores 22
  // and returns true, and the one after it finds no difference.
  M->FRecNoTextWidth = 11;
  EXPECT_TRUE(M->CheckIndicatorColWidthChanged());
  EXPECT_EQ(M->RecNoTextWidth(), 22);
  EXPECT_FALSE(M->CheckIndicatorColWidthChanged());
}

TEST_F(GridMetricsTest, IndicatorColumnShowsForAnyOfItsParts) {
  struct Case {
    TDBGridVxIndicatorOptions Options;
    bool Visible;
  };
  for (const Case& K : {Case{{}, false}, Case{{gioShowRowIndicatorVx}, true}, Case{{gioShowRecNoVx}, true},
                        Case{{gioShowRowselCheckboxesVx}, true}}) {
    M->SetIndicatorOptions(K.Options);
    EXPECT_EQ(M->IndicatorColVisible(), K.Visible) << K.Options.ToBits();
  }
}

TEST_F(GridMetricsTest, AutoTitleHeightTakesTheTallestTitleFont) {
  const Integer Plain = M->GetAutoTitleHeight();
  EXPECT_EQ(Plain, 13 + M->Interlinear());
  TColumnVx* C = M->Columns()->Columns(1);
  C->Title()->Font()->SetName("DejaVu Sans");
  // One column out of three gets the larger font, and the title height must follow that one
  // instead of the first column or the common title font.
  C->Title()->Font()->SetHeight(-22);
  EXPECT_EQ(M->GetAutoTitleHeight(), M->MeasureWgHeight(C->Title()->Font()) + M->Interlinear());
}

TEST_F(GridMetricsTest, TitleHeightFromTitleRowsAndLines) {
  // In the third case 1 × 13 + 2 + 4 + 1 = 20. In the second there are no text lines, so the extra
  // 2 is left out and RowHeight stands alone at 10.
  struct Case {
    Integer RowHeight;
    Integer RowLines;
    bool RowLinesOption;
    Integer Expected;
  };
  // L = 13: lines × 13 + 2 when there are lines, + RowHeight, + 1 with row lines.
  for (const Case& K : {Case{0, 2, false, 28}, Case{10, 0, false, 10}, Case{4, 1, true, 20}}) {
    UseTestFont(M->TitleParams()->Font());
    SetOption(dgRowLines, K.RowLinesOption);
    M->TitleParams()->SetRowHeight(K.RowHeight);
    M->TitleParams()->SetRowLines(K.RowLines);
    M->LayoutChanged();
    EXPECT_EQ(M->TitleRowHeight(), K.Expected) << K.RowHeight << " " << K.RowLines;
    EXPECT_EQ(M->TitleHeightFull(), K.Expected);
  }
}

TEST_F(GridMetricsTest, MultiTitleBandsStackTheirWrappedText) {
  UseTestFont(M->TitleParams()->Font());
  TDBGridColumnsVx* Cols = M->Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    UseTestFont(Cols->Columns(I)->Title()->Font());
    // The columns are wide enough to keep these short captions on one line, as the heights below
    // assume.
    Cols->Columns(I)->SetWidth(120);
  }
  // The part before the bar is the super title. Two neighbours with the same "Top" share one node,
  // with "One" and "Two" below it, and "Alone" stands beside it as a leaf.
  Cols->Columns(0)->Title()->SetCaption("Top|One");
  Cols->Columns(1)->Title()->SetCaption("Top|Two");
  Cols->Columns(2)->Title()->SetCaption("Alone");
  M->TitleParams()->SetMultiTitle(true);
  M->LayoutChanged();
  TDBGridMultiTitleNodeVx* Root = M->HeadTree()->GetRoot();
  const Integer Margin = M->TitleParams()->VTitleMargin();
  // Two one-line bands under the super title, one taller leaf beside them.
  EXPECT_EQ(Root->Height(), 2 * (13 + Margin));
  TDBGridMultiTitleNodeVx* Super = Root->GetFirstChild();
  ASSERT_TRUE(Super->HasChildren());
  EXPECT_EQ(Super->GetFirstChild()->Height(), 13 + Margin);
  EXPECT_EQ(Super->Height(), 13 + Margin);
  // The row is one pixel lower than the title tree, and one more when the horizontal title lines
  // are off.
  EXPECT_EQ(M->TitleRowHeight(), Root->Height() - 1 + (M->TitleParams()->HorzLines() ? 0 : -1));

  // A vertical leaf title is as high as its text is wide.
  Cols->Columns(2)->Title()->SetOrientation(tohVertical);
  M->LayoutChanged();
  M->Canvas()->Font()->Assign(Cols->Columns(2)->Title()->Font());
  // The tree takes the taller of its two branches: the turned caption's width plus 6, or the two
  // stacked bands. The wide font metrics are measured and not fixed as a number.
  EXPECT_EQ(Root->Height(), std::max(M->Canvas()->TextWidth("Alone") + 6, 2 * (13 + Margin)));
}

TEST_F(GridMetricsTest, FooterRowHeightsFollowTheFooterFont) {
  // Standard marks the case that takes the grid's row height. Expected is used as it stands only
  // where RowLines is set, since the other two heights are read from the grid.
  struct Case {
    Integer FontHeight;
    Integer RowLines;
    Integer RowHeight;
    bool Standard;
    Integer Expected;
  };
  // The grid font's size: the standard row; another size: its "Wg" and the
  // interline spacing; lines or a height: lines of the font plus the height.
  const Case Cases[] = {{-11, 0, 0, true, 0}, {-22, 0, 0, false, 0}, {-11, 2, 3, false, 2 * 13 + 3}};
  M->SetFooterRowCount(2);
  for (const Case& K : Cases) {
    TFont* F = M->FooterParams()->Font();
    F->SetName("DejaVu Sans");
    F->SetHeight(K.FontHeight);
    M->FooterParams()->SetRowLines(K.RowLines);
    M->FooterParams()->SetRowHeight(K.RowHeight);
    M->UpdateFooterRowHeights();
    const std::vector<Integer>& H = M->FooterParams()->FCalculatedRowHeights;
    // There is one calculated height per footer row, so the loop below covers both rows.
    ASSERT_EQ(H.size(), 2u);
    Integer Expected = K.Expected;
    if (K.Standard) Expected = M->StdDefaultRowHeight();
    if (!K.Standard && K.RowLines == 0) Expected = M->MeasureWgHeight(F) + M->Interlinear();
    for (Integer V : H) EXPECT_EQ(V, Expected) << K.FontHeight << " " << K.RowLines;
  }
}

TEST_F(GridMetricsTest, LayoutWithoutAWindowBorrowsTheScreen) {
  // The grid gets an owner but no parent, so it has no window of its own to measure text with. The
  // layout pass still has to find the row height, and must not create a window to do so.
  auto* G = new TMetricsTestGrid(Form);
  G->SetDataSource(Source);
  G->LayoutChanged();
  EXPECT_FALSE(G->HandleAllocated());
  EXPECT_FALSE(G->Canvas()->HandleAllocated()) << "the screen's DC went back";
  const Integer Std = G->StdDefaultRowHeight();
  EXPECT_GT(Std, 0);
  // Measuring again gives the same height, so the layout pass did not fall back on some other
  // value.
  EXPECT_EQ(G->CalcStdDefaultRowHeight(), Std);
  delete G;
}

}  // namespace
}  // namespace vx::test
