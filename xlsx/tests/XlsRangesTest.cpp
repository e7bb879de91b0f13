// Cell ranges: the setter rules of the change sets, edge and inside border
// lines, and how ApplyChages lays a change set over the cells' styles.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {
namespace {

class XlsRangesTest : public ::testing::Test {
 protected:
  TXlsWorksheetVx* Sheet() { return File.Workbook()->GetWorksheet(0); }
  TXlsFileStylesVx* Styles() { return File.Workbook()->Styles(); }
  const TXlsFileCellStyle* StyleAt(Integer Col, Integer Row) { return Sheet()->GetCell(Col, Row)->Style(); }
  TInterfacePtr<IXlsFileCellsRangeVx> Range(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
    return Sheet()->GetCellsRange(FromCol, FromRow, ToCol, ToRow);
  }
  static std::pair<TColor, TXlsFileCellLineStyleVx> Line(const TXlsFileStyleLineVx* L) {
    return {L->Color(), L->Style()};
  }
  TXlsMemFileVx File;
};

// ---------------------------------------------------------------------------
// Setter rules

TEST_F(XlsRangesTest, AFillColourSwitchesAnEmptyPatternToSolidUnlessItIsBlack) {
  auto R = Range(0, 0, 0, 0);
  R->GetFill()->SetColor(clRed);
  EXPECT_EQ(R->GetFill()->PatternType(), fptSolidVx);
  EXPECT_TRUE(R->GetFill()->PatternTypeChanged());

  auto Black = Range(0, 0, 0, 0);
  Black->GetFill()->SetColor(clBlack);
  EXPECT_EQ(Black->GetFill()->PatternType(), fptNoneVx);
  EXPECT_FALSE(Black->GetFill()->PatternTypeChanged());

  // A pattern chosen before stays.
  auto Grid = Range(0, 0, 0, 0);
  Grid->GetFill()->SetPatternType(fptLightGridVx);
  Grid->GetFill()->SetColor(clRed);
  EXPECT_EQ(Grid->GetFill()->PatternType(), fptLightGridVx);
}

TEST_F(XlsRangesTest, LineColourAndStyleCompleteEachOther) {
  auto R = Range(0, 0, 0, 0);
  TXlsFileCellsRangeLinesVx* B = R->GetBorder();
  B->Bottom()->SetColor(clRed);
  EXPECT_EQ(B->Bottom()->Style(), clsThinVx);
  B->Top()->SetStyle(clsDashedVx);
  EXPECT_EQ(B->Top()->Color(), clBlack);
  // A none style on a fresh line ends as a thin black line.
  B->Left()->SetStyle(clsNoneVx);
  EXPECT_EQ(B->Left()->Color(), clBlack);
  EXPECT_EQ(B->Left()->Style(), clsThinVx);
  EXPECT_TRUE(B->Left()->ColorChanged() && B->Left()->StyleChanged());
  EXPECT_FALSE(B->Right()->HasChanges());
}

TEST_F(XlsRangesTest, RotationAndVerticalFlowExcludeEachOther) {
  auto R = Range(0, 0, 0, 0);
  R->SetRotation(135);
  EXPECT_EQ(R->GetRotation(), -45);
  EXPECT_EQ(R->GetCharsFlowDirection(), chfdHorizontalVx);
  R->SetRotation(90);
  EXPECT_EQ(R->GetRotation(), 90);
  R->SetRotation(180);
  EXPECT_EQ(R->GetRotation(), -90);
  R->SetCharsFlowDirection(chfdVerticalVx);
  EXPECT_EQ(R->GetRotation(), 0);
  EXPECT_EQ(R->GetCharsFlowDirection(), chfdVerticalVx);
  R->SetRotation(30);
  EXPECT_EQ(R->GetCharsFlowDirection(), chfdHorizontalVx);
  // Rotation 0 leaves a vertical flow alone.
  R->SetCharsFlowDirection(chfdVerticalVx);
  R->SetRotation(0);
  EXPECT_EQ(R->GetCharsFlowDirection(), chfdVerticalVx);
}

TEST_F(XlsRangesTest, ARotationOutOfRangeIsRefusedAndChangesNothing) {
  auto R = Range(0, 0, 0, 0);
  R->SetRotation(10);
  for (Integer Value : {181, -91, 1000}) {
    ExpectRaises<Exception>([&] { R->SetRotation(Value); },
                            "SetRotation.Value is " + IntToStr(Value) + ". Value must be >= -90 and =< 180.");
    EXPECT_EQ(R->GetRotation(), 10);
  }
}

TEST_F(XlsRangesTest, TwoDiagonalsOfDifferentStylesTakeTheLaterStyle) {
  auto R = Range(1, 1, 1, 1);
  R->GetBorder()->DiagonalDown()->SetColor(clRed);          // thin red
  R->GetBorder()->DiagonalUp()->SetStyle(clsMediumVx);      // medium black
  R->GetBorder()->DiagonalUp()->SetColor(clBlue);           // medium blue
  R->ApplyChages();
  const TXlsFileStyleLinesVx* B = StyleAt(1, 1)->Border();
  EXPECT_EQ(Line(B->DiagonalDown()), std::make_pair(clBlue, clsMediumVx));
  EXPECT_EQ(Line(B->DiagonalUp()), std::make_pair(clBlue, clsMediumVx));
}

// ---------------------------------------------------------------------------
// ApplyChages

TEST_F(XlsRangesTest, EdgeLinesGoToTheEdgesAndInsideLinesBetweenCells) {
  // Right lines of their own on C2 and C3 first.
  auto Right = Range(2, 1, 2, 2);
  Right->GetBorder()->Right()->SetStyle(clsThickVx);
  Right->ApplyChages();

  auto R = Range(1, 1, 2, 2);  // B2:C3
  R->GetBorder()->Left()->SetColor(clRed);
  R->GetBorder()->Left()->SetStyle(clsThinVx);
  R->GetBorder()->InsideVertical()->SetStyle(clsDottedVx);
  R->GetBorder()->InsideVertical()->SetColor(clBlue);
  R->ApplyChages();
  for (Integer Row : {1, 2}) {
    SCOPED_TRACE(Row);
    const TXlsFileStyleLinesVx* B = StyleAt(1, Row)->Border();
    EXPECT_EQ(Line(B->Left()), std::make_pair(clRed, clsThinVx));
    EXPECT_EQ(Line(B->Right()), std::make_pair(clBlue, clsDottedVx));
    const TXlsFileStyleLinesVx* C = StyleAt(2, Row)->Border();
    EXPECT_EQ(Line(C->Left()), std::make_pair(clBlue, clsDottedVx));
    EXPECT_EQ(Line(C->Right()), std::make_pair(clBlack, clsThickVx));
    // Top and bottom were not asked for.
    EXPECT_EQ(C->Top()->Style(), clsNoneVx);
  }
}

TEST_F(XlsRangesTest, HorizontalLinesOfAOneRowRange) {
  auto Inside = Range(0, 0, 2, 0);
  Inside->GetBorder()->InsideHorizontal()->SetStyle(clsThinVx);
  Inside->ApplyChages();
  for (Integer C = 0; C <= 2; ++C) EXPECT_EQ(StyleAt(C, 0)->Border(), Styles()->GetBorder(0));

  auto Top = Range(0, 0, 2, 0);
  Top->GetBorder()->Top()->SetStyle(clsMediumVx);
  Top->ApplyChages();
  for (Integer C = 0; C <= 2; ++C) {
    EXPECT_EQ(StyleAt(C, 0)->Border()->Top()->Style(), clsMediumVx);
    EXPECT_EQ(StyleAt(C, 0)->Border()->Bottom()->Style(), clsNoneVx);
  }
}

TEST_F(XlsRangesTest, NothingRecordedTouchesNoCell) {
  auto R = Range(0, 0, 3, 3);
  R->ApplyChages();
  EXPECT_EQ(Sheet()->Dimension()->ToCol(), -1);
  // Reversed bounds touch nothing either.
  auto Reversed = Range(3, 3, 0, 0);
  Reversed->GetFont()->SetIsBold(true);
  Reversed->ApplyChages();
  EXPECT_EQ(Sheet()->Dimension()->ToCol(), -1);
}

TEST_F(XlsRangesTest, EveryRecordedAttributeReachesTheCells) {
  auto R = Range(0, 0, 1, 0);
  R->GetFont()->SetName("Arial");
  R->GetFont()->SetSize(14);
  R->GetFont()->SetColor(clGreen);
  R->GetFont()->SetIsUnderline(true);
  R->GetFill()->SetPatternType(fptDarkGridVx);
  R->GetFill()->SetPatternColor(clYellow);
  R->SetNumberFormat("0.000");
  R->SetHorzAlign(chaCenterVx);
  R->SetVertAlign(cvaBottomVx);
  R->SetWrapText(true);
  R->SetIndent(2);
  R->SetRotation(45);
  R->ApplyChages();
  const TXlsFileCellStyle* S = StyleAt(0, 0);
  EXPECT_EQ(StyleAt(1, 0), S);
  EXPECT_EQ(S->Font()->Name(), "Arial");
  EXPECT_EQ(S->Font()->Size(), 14);
  EXPECT_EQ(S->Font()->Color(), clGreen);
  EXPECT_TRUE(S->Font()->IsUnderline());
  EXPECT_FALSE(S->Font()->IsBold());
  EXPECT_EQ(S->Fill()->PatternType(), fptDarkGridVx);
  EXPECT_EQ(S->Fill()->PatternColor(), clYellow);
  EXPECT_EQ(S->Fill()->Color(), clNone);
  EXPECT_EQ(S->NumberFormat()->FormatStr(), "0.000");
  EXPECT_EQ(S->HorzAlign(), chaCenterVx);
  EXPECT_EQ(S->VertAlign(), cvaBottomVx);
  EXPECT_TRUE(S->WrapText());
  EXPECT_EQ(S->Indent(), 2);
  EXPECT_EQ(S->Rotation(), 45);
  EXPECT_EQ(S->CharsFlowDirection(), chfdHorizontalVx);

  // A later range changes only what it records.
  auto Bold = Range(0, 0, 0, 0);
  Bold->GetFont()->SetIsBold(true);
  Bold->ApplyChages();
  const TXlsFileCellStyle* T = StyleAt(0, 0);
  EXPECT_TRUE(T->Font()->IsBold());
  EXPECT_EQ(T->Font()->Name(), "Arial");
  EXPECT_EQ(T->NumberFormat(), S->NumberFormat());
  EXPECT_EQ(T->Fill(), S->Fill());
  EXPECT_EQ(T->Rotation(), 45);
  // Applying again changes nothing more.
  Bold->ApplyChages();
  EXPECT_EQ(StyleAt(0, 0), T);
}

TEST_F(XlsRangesTest, RangesWithTheSameChangesShareTheirStyles) {
  for (auto Bounds : {std::array{0, 0, 2, 2}, std::array{5, 5, 6, 9}}) {
    auto R = Range(Bounds[0], Bounds[1], Bounds[2], Bounds[3]);
    R->GetFont()->SetIsBold(true);
    R->ApplyChages();
  }
  EXPECT_EQ(Styles()->FontCount(), 2);
  EXPECT_EQ(Styles()->CellStyleCount(), 2);
  EXPECT_EQ(StyleAt(1, 1), StyleAt(6, 9));
  EXPECT_TRUE(StyleAt(6, 9)->Font()->IsBold());
}

TEST_F(XlsRangesTest, ConflictingDiagonalsStopAtTheFirstCell) {
  auto Down = Range(1, 1, 1, 1);
  Down->GetBorder()->DiagonalDown()->SetColor(clRed);
  Down->ApplyChages();
  const TXlsFileCellStyle* Before = StyleAt(1, 1);

  auto Up = Range(0, 0, 1, 1);
  Up->GetBorder()->DiagonalUp()->SetColor(clBlue);
  ExpectRaises<Exception>([&] { Up->ApplyChages(); },
                          "TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineColor <> DiagonalUpLineColor.");
  // Column by column: A1, A2 and B1 were done, B2 kept its style.
  for (auto [C, R] : {std::pair{0, 0}, {0, 1}, {1, 0}})
    EXPECT_EQ(Line(StyleAt(C, R)->Border()->DiagonalUp()), std::make_pair(clBlue, clsThinVx));
  EXPECT_EQ(StyleAt(1, 1), Before);
}

TEST_F(XlsRangesTest, TheRangeIsFreedWithItsLastReference) {
  auto R = Range(0, 0, 1, 1);
  auto* Object = dynamic_cast<TXlsFileCellsRangeVx*>(R.get());
  ASSERT_NE(Object, nullptr);
  EXPECT_EQ(Object->RefCount(), 1);
  {
    TInterfacePtr<IXlsFileCellsRangeVx> Copy = R;
    EXPECT_EQ(Object->RefCount(), 2);
  }
  EXPECT_EQ(Object->RefCount(), 1);
  EXPECT_EQ(Object->Worksheet(), Sheet());
  EXPECT_EQ((std::array{Object->FromCol(), Object->FromRow(), Object->ToCol(), Object->ToRow()}),
            (std::array{0, 0, 1, 1}));
}

}  // namespace
}  // namespace vx
