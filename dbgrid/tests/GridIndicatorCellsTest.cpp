// The indicator column's cells: record numbers and their gaps, the mark of
// the current row in each data-set state, the record count in the first
// footer row, and the themed forms of the marks and the title's sign.

#include <set>

#include "dbgrid/tests/GridIndicatorTestSupport.h"

namespace vx::test {
namespace {

class IndicatorCells : public CellPaintFixture {
 protected:
  void SetUp() override {
    CellPaintFixture::SetUp();
    Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghShowRecNo});
    Pump();
    ASSERT_GE(Grid->VisibleDataRowCount(), RecordTotal) << "every record in view";
  }

  // What the indicator writes in each data row, joined by spaces ("_" for
  // a row without text).
  String RowTexts() {
    String S;
    for (Integer I = 0; I < RecordTotal; ++I) {
      const String T = CellText(0, RawRow(I));
      S += (I ? " " : "") + (T.empty() ? String("_") : T);
    }
    return S;
  }

  // Makes record Id current without scrolling the rows.
  void GoTo(Integer Id) {
    DS->First();
    DS->MoveBy(Id - 1);
    Pump();
  }
};

// Numbered rows are the first, every step-th, the last record and the
// current row; between them a dash halfway through an even step, else a
// middle dot. A step of 0 or below numbers only the first, the last and
// the current row.
TEST_F(IndicatorCells, RecordNumbersShowByTheStepWithDashesHalfwayThroughEvenSteps) {
  const String D = "\u00B7";
  const struct {
    Integer Step;
    String Rows;
  } Cases[] = {
      {10, "1 " + D + " " + D + " " + D + " - " + D + " " + D + " " + D + " " + D + " 10 " + D + " " + D +
               " 13 " + D + " - " + D + " " + D + " " + D + " " + D + " 20"},
      {3, "1 " + D + " 3 " + D + " " + D + " 6 " + D + " " + D + " 9 " + D + " " + D + " 12 13 " + D + " 15 " + D +
              " " + D + " 18 " + D + " 20"},
      {4, "1 - " + D + " 4 " + D + " - " + D + " 8 " + D + " - " + D + " 12 13 - " + D + " 16 " + D + " - " + D +
              " 20"},
      {0, "1 " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " +
              D + " 13 " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " 20"},
      {-2, "1 " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " " + D +
               " " + D + " 13 " + D + " " + D + " " + D + " " + D + " " + D + " " + D + " 20"},
  };
  GoTo(13);
  for (const auto& C : Cases) {
    Grid->IndicatorParams()->SetRecNoShowStep(C.Step);
    EXPECT_EQ(RowTexts(), C.Rows) << "step " << C.Step;
  }
}

// The current row's mark follows the data set's state; a selected current
// row shows the selected arrow. An inserted row has no number.
TEST_F(IndicatorCells, TheCurrentRowShowsTheMarkOfTheDataSetState) {
  enum TSetup { Browse, Edit, Insert, SelectedRow, Searching };
  const struct {
    TSetup Setup;
    TDBGridVxRowIndicatorTypeVx Kind;
    bool Numbered;
  } Cases[] = {
      {Browse, giNormalArrowVx, true},
      {Edit, giEditVx, true},
      {Insert, giInsertVx, false},
      {SelectedRow, giSelectedArrowVx, true},
      {Searching, giInplaceSearch, true},
  };
  for (const auto& C : Cases) {
    GoTo(5);
    if (C.Setup == Edit) DS->Edit();
    if (C.Setup == Insert) DS->Insert();
    if (C.Setup == SelectedRow) Grid->Selection()->Rows()->SetCurrentRowSelected(true);
    Grid->SetInplaceSearchState(C.Setup == Searching, C.Setup == Searching ? "Na" : "");
    Pump();
    const Integer Current = Grid->Row();
    Grid->Marks.clear();
    const String Text = CellText(0, Current);
    ASSERT_EQ(Grid->Marks.size(), 1u) << "setup " << C.Setup;
    EXPECT_EQ(Grid->Marks[0].Kind, C.Kind) << "setup " << C.Setup;
    EXPECT_EQ(Grid->Marks[0].ARow, Current);
    EXPECT_EQ(Text.empty(), !C.Numbered) << "setup " << C.Setup << " wrote '" << Text << "'";
    Grid->Marks.clear();
    CellText(0, Current == RawRow(0) ? RawRow(1) : RawRow(0));
    EXPECT_TRUE(Grid->Marks.empty()) << "another row has no mark";
    if (DS->State() != dsBrowse) DS->Cancel();
    Grid->Selection()->Clear();
  }
}

// The mark sits at the right of the cell: 9 pixels wide and not moved
// while numbers show, 11 wide and moved one pixel right without them.
TEST_F(IndicatorCells, TheMarkNarrowsWhileNumbersShow) {
  const struct {
    bool ShowRecNo;
    Integer Width, DX;
  } Cases[] = {{true, 9, 0}, {false, 11, 1}};
  for (const auto& C : Cases) {
    TDBGridVxOptions O = Grid->OptionsVx();
    if (C.ShowRecNo)
      O.Include(dghShowRecNo);
    else
      O.Exclude(dghShowRecNo);
    Grid->SetOptionsVx(O);
    Pump();
    Grid->Marks.clear();
    const TRect Cell = Grid->CellRect(0, Grid->Row());
    CellText(0, Grid->Row());
    ASSERT_EQ(Grid->Marks.size(), 1u);
    EXPECT_EQ(Grid->Marks[0].Rect, TRect(Cell.Right - C.Width, Cell.Top, Cell.Right, Cell.Bottom));
    EXPECT_EQ(Grid->Marks[0].DX, C.DX);
    EXPECT_EQ(Grid->Marks[0].DY, 0);
  }
}

// The first footer row counts the records unless the scroll bar's panel
// shows the records information or a record is being inserted; the second
// footer row never does.
TEST_F(IndicatorCells, TheFirstFooterRowShowsTheRecordCountUnlessTheScrollBarDoes) {
  Grid->SetFooterRowCount(2);
  Pump();
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "20");
  EXPECT_EQ(CellText(0, FooterRawRow(1)), "");
  TDBGridVxScrollBarPanel* Panel = Grid->DBGridHorzScrollBar()->ExtraPanel();
  Panel->SetVisible(true);
  Pump();
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "") << "the panel's records information shows it";
  Panel->SetVisibleItems(TGridSBItemsVx{gsbiNavigator});
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "20") << "the panel without records information";
  Panel->SetVisible(false);
  Pump();
  DS->Insert();
  Pump();
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "") << "while inserting";
  DS->Cancel();
  Grid->SetDataSource(nullptr);
  Pump();
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "") << "without a data set";
}

// An empty data set leaves a row without a record: it gets its mark but
// no number, and the footer no count.
TEST_F(IndicatorCells, AnEmptyDataSetShowsNoNumbers) {
  Grid->SetFooterRowCount(1);
  DS->EmptyDataSet();
  Pump();
  Grid->Marks.clear();
  EXPECT_EQ(CellText(0, RawRow(0)), "");
  EXPECT_EQ(CellText(0, FooterRawRow(0)), "");
  EXPECT_LE(Grid->Marks.size(), 1u);
}

// ---------------------------------------------------------------------------
// Themed marks and the title's drop-down sign

class ThemedIndicatorMarks : public CellPaintFixture {
 protected:
  std::unique_ptr<TBitmap> Mark(TDBGridVxRowIndicatorTypeVx Kind, const TRect& R) {
    std::unique_ptr<TBitmap> B = GroundBitmap(40, 40);
    Grid->OnDC(B->Canvas()->Handle(), [&] { Grid->DrawRowIndicator(0, 0, R, 0, 0, Kind); });
    return B;
  }
};

// With themes the arrows are a triangle of nine rows drawn from a first to
// a second colour, its origin centred as the 6 x 11 bitmap would be and one
// pixel lower; each row stops one pixel short of its end point.
TEST_F(ThemedIndicatorMarks, ArrowsAreNineRowTrianglesInTheirKindsColours) {
  TStyleServicesScope Themes(true, false);
  const COLORREF DkShadow = ColorToRGB(cl3DDkShadow);
  const struct {
    TDBGridVxRowIndicatorTypeVx Kind;
    COLORREF First, Last;
  } Cases[] = {
      {giNormalArrowVx, ColorToRGB(ApproachToColorVx(cl3DDkShadow, clBlack, 30)), DkShadow},
      {giSelectedArrowVx, ColorToRGB(ApproachToColorVx(clWhite, clBlack, 7)), ColorToRGB(clWhite)},
      {giInplaceSearch, RGB(253, 150, 87), RGB(253, 150, 87)},
  };
  // A 12 x 21 rectangle: the 6 x 11 bitmap's place is (3, 5); one lower.
  const TRect R(0, 0, 12, 21);
  const Integer X = 3, Y = 6;
  const Integer Widths[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
  for (const auto& C : Cases) {
    std::unique_ptr<TBitmap> B = Mark(C.Kind, R);
    EXPECT_EQ(At(B.get(), X, Y), C.First) << "kind " << C.Kind;
    EXPECT_EQ(At(B.get(), X, Y + 8), C.Last) << "kind " << C.Kind;
    for (Integer Row = 0; Row < 9; ++Row) {
      EXPECT_EQ(Inked(B.get(), TRect(X, Y + Row, X + 8, Y + Row + 1)), Widths[Row]) << "kind " << C.Kind << " row " << Row;
    }
    EXPECT_EQ(At(B.get(), X, Y - 1), ColorToRGB(clFuchsia)) << "nothing above the triangle";
    EXPECT_EQ(At(B.get(), X, Y + 9), ColorToRGB(clFuchsia)) << "nothing below the triangle";
  }
}

// Under a custom style the normal arrow runs between the fixed font colour
// moved 10 and 40 per cent towards the fixed colour, the darker first.
TEST_F(ThemedIndicatorMarks, UnderACustomStyleTheArrowStartsWithTheDarkerColour) {
  TStyleServicesScope Themes(true, true);
  ASSERT_TRUE(Grid->Style()->IsCustomStyleActive());
  std::unique_ptr<TBitmap> B = Mark(giNormalArrowVx, TRect(0, 0, 12, 21));
  const TColor Font = Grid->InternalFixedFontColor(), Fixed = Grid->InternalFixedColor();
  const COLORREF Near = ColorToRGB(ApproachToColorVx(Font, Fixed, 10));
  const COLORREF Far = ColorToRGB(ApproachToColorVx(Font, Fixed, 40));
  // The default fixed colours: dark text on a light ground.
  ASSERT_LT(GetRValue(Near) + GetGValue(Near) + GetBValue(Near), GetRValue(Far) + GetGValue(Far) + GetBValue(Far));
  EXPECT_EQ(At(B.get(), 3, 6), Near);
  EXPECT_EQ(At(B.get(), 3, 14), Far);
}

// Without themes the marks are the indicator bitmaps; the edit and insert
// marks with themes are the small themed pictures, not triangles.
TEST_F(ThemedIndicatorMarks, EditAndInsertMarksComeFromPicturesInBothModes) {
  const TRect R(0, 0, 12, 21);
  for (bool Themed : {false, true}) {
    std::unique_ptr<TStyleServicesScope> Themes;
    if (Themed) Themes = std::make_unique<TStyleServicesScope>(true, false);
    std::unique_ptr<TBitmap> Edit = Mark(giEditVx, R);
    std::unique_ptr<TBitmap> Insert = Mark(giInsertVx, R);
    Integer Differ = 0;
    for (Integer Y = 0; Y < 21; ++Y)
      for (Integer X = 0; X < 12; ++X) Differ += At(Edit.get(), X, Y) != At(Insert.get(), X, Y);
    const Integer EditInk = Inked(Edit.get(), R), InsertInk = Inked(Insert.get(), R);
    EXPECT_GT(EditInk, 4) << "themed " << Themed;
    EXPECT_GT(InsertInk, 4) << "themed " << Themed;
    EXPECT_GT(Differ, 4) << "themed " << Themed << ": two different marks";
  }
  ASSERT_NE(DBGridVxThemedMarkImages(), nullptr);
  EXPECT_EQ(DBGridVxThemedMarkImages()->Count(), 4);
  EXPECT_EQ(DBGridVxThemedMarkImages()->Width(), 10);
}

// The themed drop-down sign is a downward triangle of 4 rows (widths 7, 5,
// 3, 1) at ((L + R - 7) / 2 + 1, (T + B - 7) / 2); a cell of 6 pixels or
// less gets none.
TEST_F(ThemedIndicatorMarks, TheThemedDropDownSignIsADownwardTriangle) {
  TStyleServicesScope Themes(true, false);
  auto Sign = [&](const TRect& R) {
    std::unique_ptr<TBitmap> B = GroundBitmap(40, 40);
    Grid->OnDC(B->Canvas()->Handle(), [&] { Grid->DrawIndicatorDropDownSign(0, 0, R, false); });
    return B;
  };
  std::unique_ptr<TBitmap> B = Sign(TRect(0, 0, 20, 20));
  const Integer X = 7, Y = 6;
  const Integer Widths[] = {7, 5, 3, 1};
  for (Integer Row = 0; Row < 4; ++Row) {
    Integer Painted = 0, First = -1;
    for (Integer DX = -2; DX < 12; ++DX)
      if (At(B.get(), X + DX, Y + Row) != ColorToRGB(clFuchsia)) {
        ++Painted;
        if (First < 0) First = DX;
      }
    EXPECT_EQ(Painted, Widths[Row]) << "row " << Row;
    EXPECT_EQ(First, Row) << "row " << Row;
  }
  std::unique_ptr<TBitmap> Low = Sign(TRect(0, 0, 20, 6));
  EXPECT_EQ(Inked(Low.get(), TRect(0, 0, 40, 40)), 0);
}

// Select-all highlights the indicator's title, record and footer cells.
TEST_F(IndicatorCells, SelectAllHighlightsEveryIndicatorCell) {
  Grid->SetFooterRowCount(1);
  Pump();
  const Integer Rows[] = {0, RawRow(3), FooterRawRow(0)};
  std::vector<COLORREF> Before;
  auto Middle = [&](Integer ARow) {
    const TRect R = Grid->CellRect(0, ARow);
    std::unique_ptr<TBitmap> B = PaintPixels(0, ARow);
    return GetPixel(B->Canvas()->Handle(), R.Left + 2, (R.Top + R.Bottom) / 2);
  };
  for (Integer R : Rows) Before.push_back(Middle(R));
  Grid->Selection()->SelectAll();
  for (std::size_t I = 0; I < std::size(Rows); ++I)
    EXPECT_NE(Middle(Rows[I]), Before[I]) << "raw row " << Rows[I];
}

// The title's sign sits in the 12 pixels at the right, moved 2 pixels right
// and down while the title is pressed, and highlighted under select-all.
TEST_F(IndicatorCells, TheTitleSignMovesWhilePressedAndHighlightsUnderSelectAll) {
  Grid->IndicatorTitle()->SetShowDropDownSign(true);
  const TRect R = Grid->CellRect(0, 0);
  const struct {
    bool Down, SelectAll;
    TRect Sign;
  } Cases[] = {
      {false, false, TRect(R.Right - 12, R.Top, R.Right, R.Bottom)},
      {true, false, TRect(R.Right - 10, R.Top + 2, R.Right, R.Bottom)},
      {false, true, TRect(R.Right - 12, R.Top, R.Right, R.Bottom)},
  };
  for (const auto& C : Cases) {
    Grid->IndicatorTitle()->SetDown(C.Down);
    if (C.SelectAll)
      Grid->Selection()->SelectAll();
    else
      Grid->Selection()->Clear();
    Grid->Signs.clear();
    std::unique_ptr<TBitmap> B = PaintPixels(0, 0);
    ASSERT_EQ(Grid->Signs.size(), 1u);
    EXPECT_EQ(Grid->Signs[0].Rect, C.Sign) << "down " << C.Down;
    EXPECT_EQ(Grid->Signs[0].Highlighted, C.SelectAll);
  }
  Grid->IndicatorTitle()->SetShowDropDownSign(false);
  Grid->Signs.clear();
  PaintPixels(0, 0);
  EXPECT_TRUE(Grid->Signs.empty());
}

// With themes a solid indicator darkens the current row's ground by 10 per
// cent towards black; without themes every row has the same ground.
TEST_F(IndicatorCells, WithThemesTheCurrentRowIsSlightlyDarker) {
  Grid->IndicatorParams()->SetFillStyle(cfstSolidVx);
  const COLORREF Plain = ColorToRGB(Grid->IndicatorParams()->Color());
  const COLORREF Darker = ColorToRGB(ApproachToColorVx(Grid->IndicatorParams()->Color(), clBlack, 10));
  auto Ground = [&](Integer ARow) {
    const TRect R = Grid->CellRect(0, ARow);
    std::unique_ptr<TBitmap> B = PaintPixels(0, ARow);
    return At(B.get(), R.Left + 1, R.Bottom - 2);
  };
  const Integer Current = Grid->Row(), Other = Current + 1;
  EXPECT_EQ(Ground(Current), Plain);
  EXPECT_EQ(Ground(Other), Plain);
  TStyleServicesScope Themes(true, false);
  EXPECT_EQ(Ground(Current), Darker);
  EXPECT_EQ(Ground(Other), Plain);
}

// A themed indicator is filled through the theme while themes are on, and
// without them by the fixed-cell painter (no theme element).
TEST_F(IndicatorCells, AThemedIndicatorIsFilledThroughTheThemeOnlyWithThemes) {
  Grid->IndicatorParams()->SetFillStyle(cfstThemedVx);
  const TRect R = Grid->CellRect(0, RawRow(2));
  {
    TStyleServicesScope Themes(true, false);
    Themes.Services()->ClearDrawnElements();
    PaintPixels(0, RawRow(2));
    const auto& Drawn = Themes.Services()->DrawnElements();
    ASSERT_FALSE(Drawn.empty());
    EXPECT_EQ(Drawn[0].Rect.Left, R.Left);
    EXPECT_EQ(Drawn[0].Rect.Top, R.Top);
    EXPECT_GE(Drawn[0].Rect.Right, R.Right);
  }
  TStyleServicesScope Classic(false, false);
  PaintPixels(0, RawRow(2));
  EXPECT_TRUE(Classic.Services()->DrawnElements().empty());
}

// Row selection check boxes: checked in selected rows, unchecked in the
// others, left of the mark.
TEST_F(IndicatorCells, RowSelectionCheckBoxesFollowTheSelectedRows) {
  Grid->SetIndicatorOptions(Grid->IndicatorOptions() + TDBGridVxIndicatorOptions{gioShowRowselCheckboxesVx});
  Pump();
  ASSERT_GT(Grid->RowselCheckboxesWidth(), 0);
  GoTo(3);
  Grid->Selection()->Rows()->SetCurrentRowSelected(true);
  GoTo(1);
  auto Box = [&](Integer DataRow) {
    const TRect R = Grid->CellRect(0, RawRow(DataRow));
    const TRect Place(R.Right - 9 - Grid->RowselCheckboxesWidth(), R.Top, R.Right - 9, R.Bottom);
    std::unique_ptr<TBitmap> B = PaintPixels(0, RawRow(DataRow));
    std::vector<COLORREF> Pixels;
    for (Integer Y = Place.Top; Y < Place.Bottom; ++Y)
      for (Integer X = Place.Left; X < Place.Right; ++X) Pixels.push_back(At(B.get(), X, Y));
    return Pixels;
  };
  const auto Unchecked1 = Box(1), Checked = Box(2), Unchecked2 = Box(3);
  EXPECT_EQ(Unchecked1, Unchecked2) << "two unselected rows look alike";
  EXPECT_NE(Checked, Unchecked1) << "the selected row's box is checked";
  const std::set<COLORREF> Colours(Unchecked1.begin(), Unchecked1.end());
  EXPECT_GT(Colours.size(), 1u) << "a box is drawn";
}

// In view mode the numbers are the view records', wherever the view is
// scrolled to.
class ViewModeIndicator : public GridPaintFixture {};

TEST_F(ViewModeIndicator, NumbersFollowTheViewRecordsAfterScrolling) {
  OpenTable(30);
  auto* G = MakeGrid<TCellPaintGrid>(300, 240, [](TCellPaintGrid* G) {
    G->SetOptionsVx(G->OptionsVx() + TDBGridVxOptions{dghShowRecNo});
    G->IndicatorParams()->SetRecNoShowStep(4);
  });
  ASSERT_TRUE(G->RowModelViewMode());
  const Integer Top = G->TopDataOffset();
  Table->MoveBy(2);
  ProcessPendingMessages();
  String First;
  for (Integer I = 0; I < 10; ++I) First += (I ? " " : "") + JoinedCellText(G, 0, Top + I);
  EXPECT_EQ(First, "1 - 3 4 \u00B7 - \u00B7 8 \u00B7 -");
  Table->Last();
  ProcessPendingMessages();
  const Integer Last = G->Row();
  const struct {
    Integer Above;
    const char* Text;
  } Cases[] = {{0, "30"}, {1, "\u00B7"}, {2, "28"}, {3, "\u00B7"}, {4, "-"}};
  for (const auto& C : Cases) EXPECT_EQ(JoinedCellText(G, 0, Last - C.Above), C.Text) << C.Above << " above the last";
}

}  // namespace
}  // namespace vx::test
