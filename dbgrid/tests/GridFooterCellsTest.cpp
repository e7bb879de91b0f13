// The data grid's footer cells: the text of each kind of footer value, the
// footer row a column footer takes below the grouping's grand-total rows,
// the parameters event, the owner-drawn footer and the default drawing.

#include "dbgrid/tests/GridIndicatorTestSupport.h"

namespace vx::test {
namespace {

// Three records with PRICE 1.5, Null and 2.25.
class FooterValues : public CellPaintFixture {
 protected:
  void SetUp() override {
    CellPaintFixture::SetUp();
    Small = new TRefDataSet(Form);
    Small->FieldDefs()->Add("ID", ftInteger);
    Small->FieldDefs()->Add("NAME", ftString, 20);
    Small->FieldDefs()->Add("PRICE", ftFloat);
    Small->AddRecordValues({Variant(1), Variant(String("one")), Variant(1.5)});
    Small->AddRecordValues({Variant(2), Variant(String("two")), Null()});
    Small->AddRecordValues({Variant(3), Variant(String("three")), Variant(2.25)});
    Small->Open();
    Small->First();
    auto* SmallSource = new TDataSource(Form);
    SmallSource->SetDataSet(Small);
    Grid->SetDataSource(SmallSource);
    Grid->SumList()->SetActive(true);
    Pump();
  }
  TColumnVx* Price() const { return Grid->Columns()->Columns(2); }
  TFloatField* PriceField() const { return static_cast<TFloatField*>(Small->FieldByName("PRICE")); }

  TRefDataSet* Small = nullptr;
};

TEST_F(FooterValues, EachValueTypeGivesItsText) {
  const struct {
    TFooterValueType Type;
    const char* FieldName;
    const char* DisplayFormat;
    const char* FieldFormat;
    bool Currency;
    const char* Text;
  } Cases[] = {
      {fvtSum, "", "", "", false, "3.75"},
      {fvtSum, "", "", "", true, "$3.75"},
      {fvtAvg, "", "", "", false, "1.875"},
      {fvtAvg, "", "", "", true, "$1.88"},
      {fvtAvg, "", "0.00", "", true, "1.88"},
      {fvtAvg, "", "", "#.0", false, "1.9"},
      {fvtSum, "ID", "", "", false, "6"},
      {fvtCount, "", "", "", false, "3"},
      {fvtCount, "", "0.0", "", false, "3.0"},
      {fvtFieldValue, "NAME", "", "", false, "one"},
      {fvtStaticText, "", "", "", false, "Total"},
      {fvtNon, "", "", "", false, ""},
  };
  TColumnFooterVx* F = Price()->Footer();
  F->SetValue("Total");
  for (const auto& C : Cases) {
    F->SetValueType(C.Type);
    F->SetFieldName(C.FieldName);
    F->SetDisplayFormat(C.DisplayFormat);
    PriceField()->SetDisplayFormat(C.FieldFormat);
    PriceField()->SetCurrency(C.Currency);
    EXPECT_EQ(Grid->GetFooterValue(0, Price()), C.Text)
        << "type " << C.Type << " field '" << C.FieldName << "' format '" << C.DisplayFormat << "' field format '"
        << C.FieldFormat << "' currency " << C.Currency;
  }
}

// A count over no records is 0 in the shortest form or in the format; sums
// without a data set show 0, a field value nothing.
TEST_F(FooterValues, EmptyAndMissingDataGiveZeroOrNothing) {
  TColumnFooterVx* F = Price()->Footer();
  Small->EmptyDataSet();
  Pump();
  const struct {
    TFooterValueType Type;
    const char* DisplayFormat;
    const char* Text;
  } Empty[] = {{fvtCount, "", "0"}, {fvtCount, "0.00", "0.00"}, {fvtSum, "", "0"}};
  for (const auto& C : Empty) {
    F->SetValueType(C.Type);
    F->SetDisplayFormat(C.DisplayFormat);
    EXPECT_EQ(Grid->GetFooterValue(0, Price()), C.Text) << "empty, type " << C.Type;
  }
  F->SetDisplayFormat("");
  F->SetFieldName("NAME");
  F->SetValueType(fvtFieldValue);
  Small->Close();
  EXPECT_EQ(Grid->GetFooterValue(0, Price()), "") << "closed data set";
  F->SetFieldName("");
  Grid->SetDataSource(nullptr);
  for (TFooterValueType T : {fvtSum, fvtAvg}) {
    F->SetValueType(T);
    EXPECT_EQ(Grid->GetFooterValue(0, Price()), "0") << "no data source, type " << T;
  }
}

// ---------------------------------------------------------------------------
// Painting

class FooterCellPainting : public CellPaintFixture {
 protected:
  static constexpr Integer PriceCol = 3;
  TColumnVx* Price() const { return Grid->Columns()->Columns(2); }

  void SetUp() override {
    CellPaintFixture::SetUp();
    Grid->SetOnGetFooterParams([this](TObject*, Integer DataCol, Integer Row, TColumnVx* Column, TFont*,
                                      TColor& Background, TAlignment&, TGridDrawState, String& Text) {
      // The grid's own paints reach every column; the tests watch one.
      if (Column != Price()) return;
      ParamsRows.push_back(Row);
      EXPECT_EQ(DataCol, 2);
      if (Replace) {
        Text = "replaced";
        Background = clLime;
      }
    });
    Grid->SetOnDrawFooterCell(
        [this](TObject*, Integer, Integer Row, TColumnVx* Column, const TRect&, TGridDrawState) {
          if (Column == Price()) DrawRows.push_back(Row);
        });
  }

  // Lets the grid paint what is pending, then forgets what it recorded.
  void Settle() {
    Pump();
    ParamsRows.clear();
    DrawRows.clear();
    Grid->GrandTotalCells.clear();
    Grid->Invalidated.clear();
  }

  COLORREF CellMiddle(Integer ARow) {
    const TRect R = Grid->CellRect(PriceCol, ARow);
    std::unique_ptr<TBitmap> B = PaintPixels(PriceCol, ARow);
    return At(B.get(), R.Right - 2, R.Bottom - 2);
  }

  bool Replace = false;
  std::vector<Integer> ParamsRows, DrawRows;
};

// Below two grand-total rows the column footer row is the third footer row
// and shows the first footer, whose events get Row 0; the grand-total rows
// go to their own painter.
TEST_F(FooterCellPainting, ColumnFootersStartBelowTheGrandTotalRows) {
  Price()->Footer()->SetValueType(fvtStaticText);
  Price()->Footer()->SetValue("single");
  TColumnFooterVx* First = static_cast<TColumnFooterVx*>(Price()->Footers()->Add());
  First->SetValueType(fvtStaticText);
  First->SetValue("first");
  First->SetColor(clYellow);
  Grid->GrandTotalRows = 2;
  Grid->SetFooterRowCount(1);
  Grid->LayoutChanged();
  Settle();
  ASSERT_EQ(Grid->GetFullFooterRowCount(), 3);
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "");
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(1)), "");
  ASSERT_EQ(Grid->GrandTotalCells.size(), 2u);
  EXPECT_EQ(Grid->GrandTotalCells[0].X, PriceCol);
  EXPECT_EQ(Grid->GrandTotalCells[0].Y, 0);
  EXPECT_EQ(Grid->GrandTotalCells[1].Y, 1);
  EXPECT_TRUE(ParamsRows.empty()) << "no column-footer events in grand-total rows";
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(2)), "first");
  EXPECT_EQ(ParamsRows, (std::vector<Integer>{0}));
  EXPECT_EQ(DrawRows, (std::vector<Integer>{0}));
  EXPECT_EQ(CellMiddle(FooterRawRow(2)), ColorToRGB(clYellow));
}

// Without a Footers collection every footer row shows the single footer.
TEST_F(FooterCellPainting, WithoutFootersEveryRowUsesTheSingleFooter) {
  Price()->Footer()->SetValueType(fvtStaticText);
  Price()->Footer()->SetValue("single");
  Grid->SetFooterRowCount(2);
  Settle();
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "single");
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(1)), "single");
  EXPECT_EQ(ParamsRows, (std::vector<Integer>{0, 1}));
}

// OnGetFooterParams may change the text and the background; with
// DefaultDrawing off only an OnDrawFooterCell handler draws, and it may
// call DefaultDrawFooterCell.
TEST_F(FooterCellPainting, TheParamsEventAndTheOwnerDrawnFooter) {
  Price()->Footer()->SetValueType(fvtCount);
  Grid->SumList()->SetActive(true);
  Grid->SetFooterRowCount(1);
  Settle();
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "20");
  Replace = true;
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "replaced");
  EXPECT_EQ(CellMiddle(FooterRawRow(0)), ColorToRGB(clLime));
  Replace = false;
  Grid->SetDefaultDrawing(false);
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "") << "nothing drawn by default";
  EXPECT_EQ(DrawRows.size(), 4u) << "the draw event still comes";
  Grid->SetOnDrawFooterCell([this](TObject*, Integer DataCol, Integer Row, TColumnVx* Column, const TRect& Rect,
                                   TGridDrawState State) {
    Grid->Canvas()->Brush()->SetColor(clAqua);
    Grid->DefaultDrawFooterCell(Rect, DataCol, Row, Column, State);
  });
  EXPECT_EQ(CellText(PriceCol, FooterRawRow(0)), "20");
  EXPECT_EQ(CellMiddle(FooterRawRow(0)), ColorToRGB(clAqua));
}

// A footer cell of a selected column, or under select-all, is highlighted.
TEST_F(FooterCellPainting, SelectedColumnsHighlightTheirFooters) {
  Price()->Footer()->SetValueType(fvtNon);
  Grid->SetFooterRowCount(1);
  Settle();
  const COLORREF Plain = CellMiddle(FooterRawRow(0));
  Grid->Selection()->SelectAll();
  EXPECT_NE(CellMiddle(FooterRawRow(0)), Plain);
}

// InvalidateFooter repaints exactly the footer rows (none without them);
// InvalidateTitle the title rows and the filter row under them.
TEST_F(FooterCellPainting, FootersAndTitlesRepaintTheirOwnRows) {
  const Integer LastCol = Grid->ColCount() - 1;
  Grid->Invalidated.clear();
  Grid->InvalidateFooter();
  EXPECT_TRUE(Grid->Invalidated.empty()) << "no footer rows";
  Grid->SetFooterRowCount(2);
  Settle();
  Grid->Invalidated.clear();
  Grid->InvalidateFooter();
  ASSERT_EQ(Grid->Invalidated.size(), 1u);
  EXPECT_EQ(Grid->Invalidated[0], (TGridRect{0, Grid->RowCount(), LastCol, Grid->RowCount() + 1}));
  Grid->STFilter()->SetVisible(true);
  Settle();
  ASSERT_EQ(Grid->TopDataOffset(), 2) << "the filter row under the titles";
  Grid->Invalidated.clear();
  Grid->InvalidateTitle();
  ASSERT_EQ(Grid->Invalidated.size(), 1u);
  EXPECT_EQ(Grid->Invalidated[0], (TGridRect{0, 0, LastCol, 1}));
}

// With 3-D footers a footer cell gets a raised edge: light at the top
// left, shadow at the bottom right; without, the fill reaches the corners.
TEST_F(FooterCellPainting, ThreeDFootersGetARaisedEdge) {
  Price()->Footer()->SetValueType(fvtNon);
  Price()->Footer()->SetColor(clYellow);
  Grid->SetFooterRowCount(1);
  Settle();
  for (bool Footer3D : {true, false}) {
    TDBGridVxOptions O = Grid->OptionsVx();
    if (Footer3D)
      O.Include(dghFooter3D);
    else
      O.Exclude(dghFooter3D);
    Grid->SetOptionsVx(O);
    Settle();
    const TRect R = Grid->CellRect(PriceCol, FooterRawRow(0));
    std::unique_ptr<TBitmap> B = PaintPixels(PriceCol, FooterRawRow(0));
    const COLORREF TopLeft = At(B.get(), R.Left, R.Top), BottomRight = At(B.get(), R.Right - 1, R.Bottom - 1);
    if (Footer3D) {
      EXPECT_EQ(TopLeft, ColorToRGB(clBtnHighlight));
      EXPECT_EQ(BottomRight, ColorToRGB(clBtnShadow));
    } else {
      EXPECT_EQ(TopLeft, ColorToRGB(clYellow));
      EXPECT_EQ(BottomRight, ColorToRGB(clYellow));
    }
  }
}

}  // namespace
}  // namespace vx::test
