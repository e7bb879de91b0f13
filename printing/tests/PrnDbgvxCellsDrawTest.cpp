// The data cell printer of the data grid print component on a bitmap: text
// measuring, check boxes, key images, images beside the text, and the
// unit's text writer.

#include <memory>

#include "printing/tests/PrnDbgvxCellsTestSupport.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Streams.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

class PrnDbgvxCellDraw : public PrnDbgvxFixture {
 protected:
  void SetUp() override {
    PrnDbgvxFixture::SetUp();
    MakeTable({{"NAME", ftString, 20}, {"DONE", ftBoolean}, {"KIND", ftInteger}},
              {{Variant(String("first")), Variant(true), Variant(0)}});
    GetCheckSize();
  }
  // The column's parameters for the current record, as a run fills them.
  TPrintColCellParamsVx* Params(TColumnVx* Column, Double Scale = 1) {
    Column->FillColCellParams(&FParams);
    FParams.ScaleX = FParams.ScaleY = Scale;
    FParams.CalcInfoMode = false;
    FParams.Stretch = false;
    return &FParams;
  }
  Integer Draw(TColumnVx* Column, const TRect& R, bool CalcRect = false) {
    TPrintColCellParamsVx* P = &FParams;
    return Prn->DefaultPrintDataCell(&Printer, Column, R, CalcRect, P);
  }
  // The extent of the pixels of row Y that are not white.
  std::pair<Integer, Integer> InkExtent(Integer Y, Integer X1, Integer X2) {
    Integer First = -1, Last = -1;
    for (Integer X = X1; X < X2; ++X)
      if ((Printer.At(X, Y) & 0xFFFFFF) != 0xFFFFFF) {
        if (First < 0) First = X;
        Last = X;
      }
    return {First, Last};
  }

  TBitmapVirtualPrinter Printer{300, 200};
  TPrintColCellParamsVx FParams;
};

TEST_F(PrnDbgvxCellDraw, ACheckBoxNarrowerThanItsCellFillsTheCellWidth) {
  TColumnVx* Done = Col(1);
  Done->SetCheckboxes(true);
  ASSERT_EQ(Done->GetBarType(), ctCheckboxes);
  ASSERT_GT(DefaultCheckBoxWidth, 6);
  struct TCase {
    const char* Name;
    Integer Width;
  };
  const TCase Cases[] = {{"narrower than the box", DefaultCheckBoxWidth - 5}, {"wider than the box", 60}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Printer.Clear();
    Params(Done);
    const TRect Cell(40, 20, 40 + C.Width, 60);
    EXPECT_EQ(Draw(Done, Cell), 0);
    const Integer MidY = 40;
    const auto [First, Last] = InkExtent(MidY, 0, 300);
    if (C.Width < DefaultCheckBoxWidth) {
      // From the cell's left edge to its right edge (the sunken frame's
      // outer right line is white), nothing outside.
      EXPECT_EQ(First, Cell.Left);
      EXPECT_GE(Last, Cell.Right - 2);
      EXPECT_LE(Last, Cell.Right - 1);
    } else {
      // Centred, at its own width.
      EXPECT_EQ(First, Cell.Left + (C.Width - DefaultCheckBoxWidth) / 2);
      EXPECT_GE(Last, First + DefaultCheckBoxWidth - 2);
      EXPECT_LE(Last, First + DefaultCheckBoxWidth - 1);
    }
  }
}

TEST_F(PrnDbgvxCellDraw, CheckBoxAndKeyImageCellsMeasureAsText) {
  TColumnVx* Done = Col(1);
  Done->SetCheckboxes(true);
  Params(Done);
  const Integer Measured = Draw(Done, TRect(0, 0, 80, 0), true);
  EXPECT_GT(Measured, 0);
  // Nothing drawn while measuring.
  EXPECT_EQ(InkExtent(10, 0, 300).first, -1);
}

TEST_F(PrnDbgvxCellDraw, AKeyImageIsCentredInItsCell) {
  TColumnVx* Kind = Col(2);
  Kind->SetImageList(SolidImageList(Form, clRed));
  ASSERT_EQ(Kind->GetBarType(), ctKeyImageList);
  const struct {
    const char* Name;
    Double Scale;
  } Cases[] = {{"at the grid's size", 1}, {"scaled by two", 2}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Printer.Clear();
    TPrintColCellParamsVx* P = Params(Kind, C.Scale);
    P->SetImageIndex(0);
    const TRect Cell(20, 10, 120, 90);
    EXPECT_EQ(Draw(Kind, Cell), 0);
    const Integer Size = Integer(16 * C.Scale);
    const auto [First, Last] = InkExtent(50, 0, 300);
    EXPECT_EQ(First, (Cell.Left + Cell.Right - Size) / 2);
    EXPECT_EQ(Last, First + Size - 1);
    EXPECT_EQ(Printer.At(70, (Cell.Top + Cell.Bottom - Size) / 2) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Printer.At(70, (Cell.Top + Cell.Bottom - Size) / 2 - 1) & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST_F(PrnDbgvxCellDraw, AnImageIndexOutsideTheListPrintsNothing) {
  TColumnVx* Kind = Col(2);
  Kind->SetImageList(SolidImageList(Form, clRed));
  for (Integer Index : {-1, 1, 5}) {
    SCOPED_TRACE(Index);
    Params(Kind)->SetImageIndex(Index);
    Draw(Kind, TRect(20, 10, 120, 90));
    EXPECT_EQ(InkExtent(50, 0, 300).first, -1);
  }
}

TEST_F(PrnDbgvxCellDraw, AnImageBesideTheTextSetsTheLeastHeightAndMovesTheText) {
  TColumnVx* Name = Col(0);
  Name->SetImageList(SolidImageList(Form, clRed, 30));
  Name->SetShowImageAndText(true);
  TPrintColCellParamsVx* P = Params(Name);
  P->SetImageIndex(0);
  // Measuring: at least the image's height and its margin.
  EXPECT_GE(Draw(Name, TRect(0, 0, 200, 0), true), 30 + 4);
  // Drawing: the image at the left, the text behind it.
  Draw(Name, TRect(10, 10, 200, 60));
  const auto [First, Last] = InkExtent(35, 0, 300);
  EXPECT_EQ(First, 10 + 2);
  EXPECT_EQ(Last, 10 + 2 + 30 - 1);
  EXPECT_EQ(Printer.At(10 + 2, 35) & 0xFFFFFF, 0x0000FFu);
  // The text, at the top of the cell, starts behind the image.
  Integer TextLeft = 1000;
  for (Integer Y = 10; Y < 30; ++Y)
    for (Integer X = 10 + 2 + 30; X < 200; ++X)
      if ((Printer.At(X, Y) & 0xFFFFFF) != 0xFFFFFF) TextLeft = std::min(TextLeft, X);
  EXPECT_GE(TextLeft, 10 + 34 + 1);
  EXPECT_LT(TextLeft, 10 + 34 + 10);
}

TEST_F(PrnDbgvxCellDraw, TextWriterMeasuresLinesAndWrapsOnlyWhenAsked) {
  TCanvas* C = Printer.Bitmap.Canvas();
  C->Font()->SetName("DejaVu Sans");
  C->Font()->SetSize(10);
  const Integer Line = WriteTextVx(C, TRect(0, 0, 1000, 0), false, 0, 0, "one", taLeftJustify, tlTop, false, false, 0,
                                   0, true, false, false);
  EXPECT_GT(Line, 0);
  // DY counts twice; DX narrows the text, not the height.
  EXPECT_EQ(WriteTextVx(C, TRect(0, 0, 1000, 0), false, 7, 3, "one", taLeftJustify, tlTop, false, false, 0, 0, true,
                        false, false),
            Line + 6);
  const String Long = "one two three four five six";
  EXPECT_EQ(WriteTextVx(C, TRect(0, 0, 40, 0), false, 0, 0, Long, taLeftJustify, tlTop, false, false, 0, 0, true,
                        false, false),
            Line);
  EXPECT_GT(WriteTextVx(C, TRect(0, 0, 40, 0), false, 0, 0, Long, taLeftJustify, tlTop, true, false, 0, 0, true,
                        false, false),
            2 * Line);
  // Nothing drawn while measuring.
  EXPECT_EQ(InkExtent(Line / 2, 0, 300).first, -1);
}

TEST_F(PrnDbgvxCellDraw, TextWriterSwapsSidesForRightToLeft) {
  TCanvas* C = Printer.Bitmap.Canvas();
  C->Font()->SetName("DejaVu Sans");
  C->Font()->SetSize(10);
  C->Font()->SetColor(clBlack);
  C->Brush()->SetStyle(bsClear);
  const TRect Cell(0, 0, 300, 40);
  WriteTextVx(C, Cell, false, 0, 0, "left", taLeftJustify, tlTop, false, false, 0, 0, false, true, false);
  const auto [First, Last] = InkExtent(8, 0, 300);
  // Left alignment of a right-to-left grid ends at the right edge.
  EXPECT_GT(First, 200);
  EXPECT_GE(Last, 290);
}

TEST_F(PrnDbgvxCellDraw, TextWidthIsTheWidestLine) {
  TCanvas* C = Printer.Bitmap.Canvas();
  C->Font()->SetName("DejaVu Sans");
  C->Font()->SetSize(10);
  const Integer Short = GetTextWidth(C, "ab");
  const Integer Long = GetTextWidth(C, "abcdefgh");
  EXPECT_GT(Long, Short);
  EXPECT_EQ(GetTextWidth(C, "ab\r\nabcdefgh\r\nabc"), Long);
}

// A grid over one record with a picture of 20 x 10 blue pixels.
class PrnDbgvxPictureCell : public PrnDbgvxFixture {
 protected:
  void SetUp() override {
    PrnDbgvxFixture::SetUp();
    InitGraphicProviders();
    MakeTable({{"ID", ftInteger}, {"PIC", ftGraphic}}, {});
    TBitmap B;
    B.SetSize(20, 10);
    B.Canvas()->Brush()->SetColor(clBlue);
    B.Canvas()->FillRect(TRect(0, 0, 20, 10));
    TMemoryStream S;
    B.SaveToStream(&S);
    S.SetPosition(0);
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(1);
    static_cast<TBlobField*>(DS->FieldByName("PIC"))->LoadFromStream(&S);
    DS->Post();
    Grid->SetDrawGraphicData(true);
    ProcessPendingMessages();
  }
  Integer Draw(const TRect& R, bool CalcRect, Double Scale) {
    TColumnVx* Pic = Col(1);
    Pic->FillColCellParams(&FParams);
    FParams.ScaleX = FParams.ScaleY = Scale;
    TPrintColCellParamsVx* P = &FParams;
    return Prn->DefaultPrintDataCell(&Printer, Pic, R, CalcRect, P);
  }
  struct TSpot {
    Integer X, Y;
    bool Blue;
  };
  void ExpectSpots(std::initializer_list<TSpot> Spots) {
    for (const TSpot& S : Spots)
      EXPECT_EQ(Printer.At(S.X, S.Y), TColor(S.Blue ? 0xFF0000 : 0xFFFFFF)) << S.X << ", " << S.Y;
  }
  TBitmapVirtualPrinter Printer{300, 200};
  TPrintColCellParamsVx FParams;
};

TEST_F(PrnDbgvxPictureCell, APictureIsMeasuredAtItsScaledHeight) {
  ASSERT_EQ(Col(1)->GetBarType(), ctGraphicData);
  Col(1)->SetWidth(100);
  EXPECT_EQ(Draw(TRect(0, 0, 100, 0), true, 1), 10);
  EXPECT_EQ(Draw(TRect(0, 0, 100, 0), true, 2.5), 25);
  // A column narrower than the picture shows it shrunk to its width.
  Col(1)->SetWidth(10);
  EXPECT_EQ(Draw(TRect(0, 0, 100, 0), true, 1), 5);
}

TEST_F(PrnDbgvxPictureCell, ASmallPictureIsPrintedAtItsScaledSizeCentred) {
  Draw(TRect(0, 0, 100, 50), false, 2);
  // 40 x 20 in the middle of the cell.
  ExpectSpots({{50, 25, true}, {30, 15, true}, {69, 34, true}, {29, 25, false}, {70, 25, false}, {50, 14, false},
               {50, 35, false}});
}

TEST_F(PrnDbgvxPictureCell, ALargePictureIsFittedKeepingItsProportions) {
  // 80 x 40 scaled does not fit 40 x 40: it becomes 40 x 20, centred.
  Draw(TRect(0, 0, 40, 40), false, 4);
  ExpectSpots({{20, 20, true}, {20, 9, false}, {20, 31, false}, {1, 20, true}});
}

}  // namespace
}  // namespace vx::test
