// Title cells of the data grid: the pressed offset, the sort marker and
// index in narrow titles, multi-level titles painted once per paint, the
// title drawing event, the sort index colour, the in-title filter button,
// the filter row and the funnel sign, painted through the grid's pipeline.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVxToolCtrls.h"
#include "dbgrid/tests/PaintTestSupport.h"
#include "foundation/VexorVCL.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {
namespace {

// The grid with its pressed column settable.
class TTitleCellsGrid : public TPaintRecordingGrid {
 public:
  using TPaintRecordingGrid::TPaintRecordingGrid;
  using TCustomDBGridVx::FPressedDataCol;
};

// A style that counts the sort markers it is asked to paint.
class TCountingStyle : public TDBGridVxStyle {
 public:
  explicit TCountingStyle(TComponent* AOwner) : TDBGridVxStyle(AOwner) {}
  // Painting a marker asks the style for its colours once, so counting these calls counts the
  // markers drawn. The inherited method still supplies the colours.
  void GetSortMarkerColors(TSortMarkerStyleVx SMStyle, TColumnVx* Column, TSortMarkerVx Direction, bool Selected,
                           TColor& FrameBrightColor, TColor& FrameDarkColor, TColor& FillColor) override {
    ++Markers;
    TDBGridVxStyle::GetSortMarkerColors(SMStyle, Column, Direction, Selected, FrameBrightColor, FrameDarkColor,
                                        FillColor);
  }
  Integer Markers = 0;
};

struct TRGB {
  Integer R, G, B;
};

TRGB Channels(TColor C) {
  // ColorToRGB first turns a system colour into a real one; red is then the lowest byte. RGB(0, 0,
  // 200) gives {0, 0, 200}, and clYellow gives {255, 255, 0}.
  const Cardinal V = static_cast<Cardinal>(ColorToRGB(C));
  return {Integer(V & 0xFF), Integer((V >> 8) & 0xFF), Integer((V >> 16) & 0xFF)};
}

// One call of the title drawing event.
struct TTitleCall {
  // True for a title that spans several columns; such a call comes without a column.
  bool Super;
  String Text;
  TRect Rect;
};

class GridTitleCells : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(20);
    G = MakeGrid<TTitleCellsGrid>(400, 200, [](TTitleCellsGrid* G) {
      G->Font()->SetName("DejaVu Sans");
      G->Font()->SetHeight(-11);
      G->SetOptionsVx(G->OptionsVx() - dghFixed3D);
      // A flat white fill with black text lets the tests find the caption just by looking for dark
      // pixels. Tests of fills and colours override these settings.
      G->TitleParams()->SetFillStyle(cfstSolidVx);
      G->TitleParams()->SetColor(clWhite);
      G->TitleParams()->Font()->SetColor(clBlack);
      for (const char* Name : {"id", "city", "cat"}) {
        TColumnVx* C = G->Columns()->Add();
        C->SetFieldName(Name);
        C->SetWidth(80);
        C->Title()->SetColor(clWhite);
        C->Title()->Font()->SetColor(clBlack);
        C->Title()->SetAlignment(taLeftJustify);
      }
    });
    G->SetOnDrawTitle([this](TCustomDBGridVx*, TCanvas*, const TRect& R, TDBGridDrawTitleCellParamsVx* P,
                             bool& Processed) {
      Calls.push_back({P->Column() == nullptr, P->Text(), R});
      // Only titles with a column are claimed as drawn; a super-title is left to the grid even
      // when ProcessLeaves is set.
      if (ProcessLeaves && P->Column()) Processed = true;
    });
  }

  void Paint() {
    // Emptied first, so that Calls holds the events of this paint and not those of an earlier
    // pump.
    Calls.clear();
    Snapshot();
  }
  void Pump() { ProcessPendingMessages(); }

  // Takes a data column, counted from 0, while the grid's cells also count the indicator column.
  // With an indicator offset of 1, data column 1 is grid column 2.
  TRect TitleRect(Integer DataCol) { return G->CellRect(DataCol + G->IndicatorOffset(), 0); }
  TRGB Pixel(Integer X, Integer Y) { return Channels(At(X, Y)); }
  bool IsDark(Integer X, Integer Y) {
    const TRGB P = Pixel(X, Y);
    // All three channels must be low, so white, yellow, mid grey and a pure blue of 200 do not
    // count as text, while black and the darker part of smoothed edges do.
    return P.R < 100 && P.G < 100 && P.B < 100;
  }

  // The bounds of the dark (text) pixels inside R; empty when none.
  TRect DarkBounds(const TRect& R) {
    // Starts inside out, so the first dark pixel sets all four sides. Right and Bottom are
    // exclusive: a single dark pixel at (5, 7) gives (5, 7, 6, 8).
    TRect B(MaxInt, MaxInt, -1, -1);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (IsDark(X, Y)) {
          B.Left = std::min(B.Left, X);
          B.Top = std::min(B.Top, Y);
          B.Right = std::max(B.Right, X + 1);
          B.Bottom = std::max(B.Bottom, Y + 1);
        }
    // Right is still -1 when no dark pixel was met; an empty rectangle is returned then, which
    // callers test with IsEmpty.
    return B.Right < 0 ? TRect() : B;
  }

  // The pixels of R that are not Background.
  std::vector<TRGB> Foreground(const TRect& R, TColor Background) {
    const TRGB Bg = Channels(Background);
    std::vector<TRGB> Result;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        const TRGB P = Pixel(X, Y);
        // The comparison is exact, so a smoothed edge pixel counts as foreground too. R must
        // therefore leave out grid lines and edges.
        if (P.R != Bg.R || P.G != Bg.G || P.B != Bg.B) Result.push_back(P);
      }
    return Result;
  }

  void MarkThreeColumns() {
    // The option has to be on before the markers are set, so that the three columns can be marked
    // side by side. The check after the loop ends only this helper if it fails, not the calling
    // test.
    G->SetOptionsVx(G->OptionsVx() + dghMultiSortMarking);
    for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->Title()->SetSortMarker(smUpVx);
    ASSERT_EQ(G->SortMarkedColumns()->Count(), 3);
  }

  TTitleCellsGrid* G = nullptr;
  std::vector<TTitleCall> Calls;
  bool ProcessLeaves = false;
};

// --- the pressed title ---------------------------------------------------

struct TPressCase {
  const char* Name;
  Integer TitleLines;
  bool MultiTitle;
  bool Raised;
  // Pixels the caption moves, the same to the right and down.
  Integer Offset;
};

// The caption's dark pixels are measured twice in the same area, released and pressed, and the
// difference is the shift. A plain one-line title moves by 1 pixel; title lines or multi-level
// titles make it 2.
TEST_F(GridTitleCells, APressedTitleMovesItsCaptionRightAndDown) {
  const TPressCase Cases[] = {
      {"single line", 0, false, false, 1},
      {"single line, raised", 0, false, true, 1},
      {"two title lines", 2, false, false, 2},
      {"multi-level titles", 0, true, false, 2},
  };
  for (const TPressCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->WriteTitleLines(C.TitleLines);
    G->SetOptionsVx(C.Raised ? G->OptionsVx() + dghFixed3D : G->OptionsVx() - dghFixed3D);
    G->TitleParams()->SetMultiTitle(C.MultiTitle);
    G->Columns()->Columns(1)->Title()->SetCaption("WW");
    // No title is pressed at -1. It has to be reset here, because the previous case ends with
    // column 0 pressed.
    G->FPressedDataCol = -1;
    Paint();
    // Read after the paint and anew for each case, as title lines and multi-level titles can
    // change the height of the title row.
    TRect Cell = TitleRect(1);
    // Clear of the lines and of a raised edge.
    const TRect Inner(Cell.Left + 2, Cell.Top + 2, Cell.Right - 3, Cell.Bottom - 3);
    const TRect Up = DarkBounds(Inner);
    ASSERT_FALSE(Up.IsEmpty());
    G->FPressedDataCol = 1;
    Paint();
    const TRect Down = DarkBounds(Inner);
    ASSERT_FALSE(Down.IsEmpty());
    EXPECT_EQ(Down.Left - Up.Left, C.Offset);
    EXPECT_EQ(Down.Top - Up.Top, C.Offset);
    // An unchanged width shows that the caption was moved whole, not cut off at the edge of the
    // measured area.
    EXPECT_EQ(Down.Width(), Up.Width());
    // Another column's title stays where it was.
    G->FPressedDataCol = 0;
    Paint();
    EXPECT_EQ(DarkBounds(Inner), Up);
  }
}

// --- sort marker and index ----------------------------------------------

struct TNarrowCase {
  Integer Width;
  bool Marker;
  bool Index;
};

// At 80 pixels marker and index both fit, at 12 only the index is left, and at 5 neither is drawn.
// Markers are counted through the style, the index is found by its pixels.
TEST_F(GridTitleCells, ANarrowTitleGivesUpTheMarkerBeforeTheIndex) {
  auto* Style = new TCountingStyle(Form);
  G->SetStyle(Style);
  MarkThreeColumns();
  const TNarrowCase Cases[] = {{80, true, true}, {12, false, true}, {5, false, false}};
  for (const TNarrowCase& C : Cases) {
    SCOPED_TRACE(C.Width);
    // Without captions the only foreground left in a title is the marker and the index.
    for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->Title()->SetCaption("");
    G->Columns()->Columns(1)->SetWidth(C.Width);
    Pump();
    // Reset after the pump, which may itself have painted the grid, so that only the markers of
    // the next paint are counted.
    Style->Markers = 0;
    Paint();
    // Every title but the narrow one draws its marker.
    EXPECT_EQ(Style->Markers, C.Marker ? 3 : 2);
    const TRect Cell = TitleRect(1);
    const TRect Inner(Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1);
    // Where a marker is drawn, its pixels cannot be told from those of the index, so the pixel
    // check is kept for the narrow cases.
    if (C.Marker) continue;
    // Without a marker and a caption, whatever shows is the index.
    EXPECT_EQ(Foreground(Inner, clWhite).empty(), !C.Index);
  }
}

struct TIndexColourCase {
  const char* Name;
  bool SelectAll;
};

TEST_F(GridTitleCells, TheSortIndexIsPaintedInItsOwnColour) {
  MarkThreeColumns();
  G->GridLineParams()->SetDarkColor(clRed);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->Title()->SetCaption("");
  // So narrow that the marker gives way and the index stands alone.
  G->Columns()->Columns(1)->SetWidth(12);
  Pump();
  // The order matters: the selection made for the second case is not cleared, so the unselected
  // case has to run first.
  const TIndexColourCase Cases[] = {{"plain", false}, {"everything selected", true}};
  for (const TIndexColourCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.SelectAll) G->Selection()->SelectAll();
    Paint();
    const TRect Cell = TitleRect(1);
    // On an ordinary title the ink is mixed from the grid's dark line colour, set to red above; on
    // a selected title it is plain white.
    const TRGB Ink = C.SelectAll ? Channels(clWhite) : Channels(ApproximateColor(clRed, cl3DDkShadow, 128));
    // Every pixel of the index lies on the blend from the background of
    // its row to the ink, and some are mostly ink.
    Integer TextPixels = 0;
    bool Strong = false;
    auto On = [](Integer V, Integer From, Integer To) {
      // Accepts a channel between both ends with 3 to spare for rounding, in either direction:
      // from 200 to 100, values from 97 to 203 pass.
      return V >= std::min(From, To) - 3 && V <= std::max(From, To) + 3;
    };
    for (Integer Y = Cell.Top + 1; Y < Cell.Bottom - 2; ++Y) {
      // The background is sampled again on each row, just inside the left edge, because a selected
      // title need not have one colour from top to bottom.
      const TRGB Bg = Pixel(Cell.Left + 1, Y);
      for (Integer X = Cell.Left + 1; X < Cell.Right - 2; ++X) {
        const TRGB P = Pixel(X, Y);
        if (P.R == Bg.R && P.G == Bg.G && P.B == Bg.B) continue;
        ++TextPixels;
        EXPECT_TRUE(On(P.R, Bg.R, Ink.R) && On(P.G, Bg.G, Ink.G) && On(P.B, Bg.B, Ink.B))
            << P.R << "," << P.G << "," << P.B << " on " << Bg.R << "," << Bg.G << "," << Bg.B;
        // The distance is summed over the channels. From white to an ink of (155, 55, 55) it is
        // 100 + 200 + 200 = 500, so a pixel counts as mostly ink when it differs by more than 250.
        if (std::abs(P.R - Bg.R) + std::abs(P.G - Bg.G) + std::abs(P.B - Bg.B) >
            (std::abs(Ink.R - Bg.R) + std::abs(Ink.G - Bg.G) + std::abs(Ink.B - Bg.B)) / 2)
          Strong = true;
      }
    }
    // Without this, a title with no index at all would pass, since the loop would have checked no
    // pixel.
    EXPECT_GT(TextPixels, 0);
    EXPECT_TRUE(Strong) << "some pixel is mostly ink";
  }
}

TEST_F(GridTitleCells, ButtonParamsAreAskedTwiceAroundTheCenterAndColourTheTitle) {
  // A column without a field is not asked.
  TColumnVx* Loose = G->Columns()->Add();
  Loose->SetWidth(40);
  // Pumped before the handler is set, so that painting caused by the new column does not add to
  // Asked.
  Pump();
  std::vector<Integer> Asked;
  bool SawDown = false;
  G->SetOnGetBtnParams([&](TObject*, TColumnVx* Column, TFont*, TColor& Background, TSortMarkerVx& Marker,
                           bool IsDown) {
    Asked.push_back(Column->Index());
    // Only the middle column is changed, to a background and marker that its title does not have
    // by itself, so their appearance in the paint can come only from this handler.
    if (Column->Index() == 1) {
      Background = clLime;
      Marker = smDownVx;
    }
    SawDown = SawDown || IsDown;
  });
  TSortMarkerVx Painted = smNoneVx;
  G->SetOnGetTitleParams([&](TCustomDBGridVx*, TDBGridDrawTitleCellParamsVx* P) {
    // Reads the marker the title is about to be drawn with, which shows that the value set by the
    // button handler reached the drawing parameters.
    if (P->Column() && P->Column()->Index() == 1) Painted = P->SortMarker();
  });
  G->FPressedDataCol = 1;
  Paint();
  EXPECT_EQ(Asked, (std::vector<Integer>{0, 0, 1, 1, 2, 2}));
  EXPECT_TRUE(SawDown);
  EXPECT_EQ(Painted, smDownVx);
  const TRect Cell = TitleRect(1);
  // Sampled near the bottom right corner, away from the left-justified caption and inside the
  // border.
  EXPECT_EQ(ColorToRGB(At(Cell.Right - 4, Cell.Bottom - 4)), ColorToRGB(clLime));
  // Both handlers write to locals of this test through references, so they are removed before
  // those locals go out of scope.
  G->SetOnGetBtnParams(nullptr);
  G->SetOnGetTitleParams(nullptr);
}

// --- multi-level titles -----------------------------------------------------

TEST_F(GridTitleCells, ASuperTitleOverThreeLeavesIsPaintedOncePerPaint) {
  G->TitleParams()->SetVertLines(true);
  G->TitleParams()->SetHorzLines(true);
  G->TitleParams()->SetMultiTitle(true);
  // The part before the bar names the shared upper title, and neighbours with the same part share
  // one; the part after it is the leaf's own caption.
  const char* Captions[] = {"Group|A", "Group|B", "Group|C"};
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->Title()->SetCaption(Captions[I]);
  Pump();
  // The second round checks that having painted the super-title once does not keep it from being
  // painted in the next paint.
  for (Integer Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    Paint();
    std::vector<TTitleCall> Supers;
    Integer Leaves = 0;
    // push_back returns nothing, so the comma and 0 give both branches of the conditional an
    // integer type.
    for (const TTitleCall& C : Calls) (C.Super ? Supers.push_back(C), 0 : ++Leaves);
    EXPECT_EQ(Leaves, 3);
    ASSERT_EQ(Supers.size(), 1u);
    EXPECT_EQ(Supers[0].Text, "Group");
    // It spans the three leaves and the two lines between them.
    Integer Sum = 0;
    for (const TLeafColVx& L : G->LeafFieldArr()) Sum += L.FLeaf->Width();
    EXPECT_EQ(Supers[0].Rect.Left, TitleRect(0).Left);
    // Leaves of 80 pixels each would give 240, plus one pixel for each of the two lines between
    // them: 242.
    EXPECT_EQ(Supers[0].Rect.Width(), Sum + 2);
    EXPECT_EQ(Supers[0].Rect.Top, TitleRect(0).Top);
  }
}

TEST_F(GridTitleCells, ASuperTitleTakesTheTitlesColourFontAndCentredText) {
  G->TitleParams()->SetMultiTitle(true);
  G->TitleParams()->SetColor(clAqua);
  G->TitleParams()->Font()->SetColor(clNavy);
  // Only the first two columns share the upper title. Their titles are yellow and the common title
  // settings aqua, so the colour seen shows which of them was used.
  for (Integer I = 0; I < 2; ++I) {
    G->Columns()->Columns(I)->Title()->SetCaption("Top|x");
    G->Columns()->Columns(I)->Title()->SetColor(clYellow);
    G->Columns()->Columns(I)->Title()->SetEndEllipsis(true);
  }
  Pump();
  Integer Seen = 0;
  G->SetOnGetTitleParams([&](TCustomDBGridVx*, TDBGridDrawTitleCellParamsVx* P) {
    if (P->Column()) {
      // The third column keeps its own caption and white title, so the leaf checks do not apply to
      // it.
      if (P->Column()->Index() == 2) return;
      EXPECT_EQ(P->Text(), "x") << "a leaf shows its own part of the caption";
      EXPECT_EQ(P->Color(), clYellow);
      return;
    }
    ++Seen;
    EXPECT_EQ(P->MultiTitleNode(), G->LeafFieldArr()[0].FLeaf->Parent());
    EXPECT_EQ(P->Text(), "Top");
    EXPECT_EQ(P->Color(), clAqua);
    EXPECT_EQ(ColorToRGB(P->Font()->Color()), ColorToRGB(clNavy));
    EXPECT_EQ(P->Alignment(), taCenter);
    EXPECT_EQ(P->ForeXDataOffset(), 0);
    // Column 0 is pressed during this paint, yet the title above it is neither drawn down nor
    // shifted.
    EXPECT_FALSE(P->Down());
    EXPECT_TRUE(P->EndEllipsis()) << "the leaf's title decides";
  });
  G->FPressedDataCol = 0;
  Paint();
  // The checks above sit in a handler and would pass unseen if it were not called; this makes sure
  // it ran for exactly one super-title.
  EXPECT_EQ(Seen, 1);
  G->SetOnGetTitleParams(nullptr);
}

TEST_F(GridTitleCells, RepaintingTheLastLeafAlonePaintsTheWholeSuperTitleOnce) {
  G->TitleParams()->SetVertLines(true);
  G->TitleParams()->SetMultiTitle(true);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->Title()->SetCaption("Group|x");
  Pump();
  Paint();
  // The rectangle from a complete paint is the reference for the partial one below.
  TRect Full;
  for (const TTitleCall& C : Calls)
    if (C.Super) Full = C.Rect;
  ASSERT_FALSE(Full.IsEmpty());
  Pump();
  // Brings any outstanding painting to an end before the records are cleared, so what is recorded
  // afterwards comes from the single invalidated cell.
  G->Update();
  Calls.clear();
  Recorder->Cells.clear();
  // Grid column 3 is data column 2, the last of the three leaves, since the indicator takes grid
  // column 0.
  G->InvalidateCell(3, 0);
  G->Update();
  Integer Supers = 0, Leaves = 0;
  for (const TTitleCall& C : Calls) {
    if (!C.Super) {
      ++Leaves;
      continue;
    }
    ++Supers;
    EXPECT_EQ(C.Rect, Full) << "placed from the last leaf back to the first";
  }
  EXPECT_EQ(Supers, 1);
  EXPECT_GE(Leaves, 1);
  EXPECT_LT(Leaves, 3) << "only the invalidated title was painted";
}

TEST_F(GridTitleCells, ALeafDrawnByTheHandlerStillGetsItsSuperTitle) {
  G->TitleParams()->SetVertLines(true);
  G->TitleParams()->SetHorzLines(true);
  G->TitleParams()->SetMultiTitle(true);
  G->TitleParams()->SetColor(clAqua);
  for (Integer I = 0; I < 3; ++I) {
    // The first two columns get a super-title and the third stands alone, so both kinds of leaf
    // are drawn by the handler in one paint.
    G->Columns()->Columns(I)->Title()->SetCaption(I < 2 ? "S|x" : "T");
    G->Columns()->Columns(I)->Title()->SetColor(clYellow);
  }
  Pump();
  // Turned on only now, so that from here the handler reports each leaf as drawn without drawing
  // anything; a leaf showing yellow would mean that the grid painted it after all.
  ProcessLeaves = true;
  Paint();
  Integer Supers = 0;
  TRect SuperRect;
  for (const TTitleCall& C : Calls)
    if (C.Super) ++Supers, SuperRect = C.Rect;
  ASSERT_EQ(Supers, 1);
  // The grid painted the super-title, and none of the leaves.
  EXPECT_EQ(ColorToRGB(At(SuperRect.Left + 2, SuperRect.Top + 2)), ColorToRGB(clAqua));
  const TRect Leaf = TitleRect(0);
  // Sampled near the bottom, because the upper part of this cell belongs to the super-title. The
  // third column has none, so it is sampled at its top.
  EXPECT_NE(ColorToRGB(At(Leaf.Left + 2, Leaf.Bottom - 3)), ColorToRGB(clYellow));
  const TRect Plain = TitleRect(2);
  EXPECT_NE(ColorToRGB(At(Plain.Left + 2, Plain.Top + 2)), ColorToRGB(clYellow));
  // The lines between the leaves stay: the first leaf's right line runs
  // through its own part, the super-title's under it.
  const TColor Line = ColorToRGB(G->TitleParams()->GetVertLineColor());
  EXPECT_EQ(ColorToRGB(At(Leaf.Right - 1, Leaf.Bottom - 3)), Line);
  // Bottom is exclusive, so this is the first row below the super-title, where its horizontal line
  // runs.
  EXPECT_EQ(ColorToRGB(At(SuperRect.Left + 5, SuperRect.Bottom)), ColorToRGB(G->TitleParams()->GetHorzLineColor()));
}

struct TFillCase {
  const char* Name;
  TGridCellFillStyleVx Fill;
  bool SelectAll;
  bool Uniform;
};

TEST_F(GridTitleCells, TheTitlesFillStyleDecidesBetweenSolidAndGradient) {
  // Gradients without a visual theme only when the style allows them.
  auto* Style = new TDBGridVxStyle(Form);
  Style->SetGradientEnabledInClassicTheme(true);
  G->SetStyle(Style);
  G->TitleParams()->SetSecondColor(clWhite);
  G->Columns()->Columns(0)->Title()->SetColor(clYellow);
  const TFillCase Cases[] = {
      {"solid", cfstSolidVx, false, true},
      {"solid, everything selected", cfstSolidVx, true, true},
      {"gradient", cfstGradientVx, false, false},
  };
  for (const TFillCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->TitleParams()->SetFillStyle(C.Fill);
    // The case before may have selected everything, and a selected title would not show the fill
    // under test.
    G->Selection()->Clear();
    if (C.SelectAll) G->Selection()->SelectAll();
    Pump();
    Paint();
    const TRect Cell = TitleRect(0);
    // Two pixels of one column are compared, near the top and near the bottom; six pixels in from
    // the right keeps them clear of the left-justified caption.
    const TColor Top = At(Cell.Right - 6, Cell.Top + 2);
    const TColor Bottom = At(Cell.Right - 6, Cell.Bottom - 4);
    EXPECT_EQ(Top == Bottom, C.Uniform);
    if (C.Fill == cfstGradientVx) {
      // From the second colour at the top to the title's colour below.
      EXPECT_GT(Channels(Top).B, Channels(Bottom).B);
      EXPECT_LT(Channels(Bottom).B, 100);
    }
  }
}

struct TThemeCase {
  const char* Name;
  bool Themes, Custom;
  TGridThemeTitleFillElementVx Element;
  bool ByThemes, OverLines, FixedColour;
};

// The decision is read from the drawing parameters, not from pixels. Themes or a custom style both
// switch to themed drawing; only split buttons under themes extend over the lines, and only a
// custom style replaces the title's colour.
TEST_F(GridTitleCells, ThemesAndCustomStylesDecideHowTheTitleIsFilled) {
  auto* Style = new TDBGridVxStyle(Form);
  G->SetStyle(Style);
  G->TitleParams()->SetFillStyle(cfstThemedVx);
  G->Columns()->Columns(0)->Title()->SetColor(clYellow);
  const TThemeCase Cases[] = {
      {"classic", false, false, gtfeHeaderItemVx, false, false, false},
      {"themes, header items", true, false, gtfeHeaderItemVx, true, false, false},
      {"themes, split buttons", true, false, gtfeSplitButtonVx, true, true, false},
      {"custom style", false, true, gtfeHeaderItemVx, true, false, true},
  };
  for (const TThemeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Constructed inside the loop, so the services are set up for one case and the object is gone
    // before the next builds its own.
    TStyleServicesScope Services(C.Themes, C.Custom);
    Style->SetThemeTitleFillElement(C.Element);
    bool ByThemes = false, OverLines = false;
    TColor Color = clNone, Second = clNone;
    G->SetOnGetTitleParams([&](TCustomDBGridVx*, TDBGridDrawTitleCellParamsVx* P) {
      if (P->Column() != G->Columns()->Columns(0)) return;
      ByThemes = P->DrawByThemes();
      OverLines = P->DrawByThemesOverLines();
      Color = P->Color();
      Second = P->SecondColor();
    });
    Paint();
    EXPECT_EQ(ByThemes, C.ByThemes);
    EXPECT_EQ(OverLines, C.OverLines);
    // Under a custom style the yellow set on the title is ignored in favour of the grid's fixed
    // colour, and the second colour falls back to clDefault.
    EXPECT_EQ(Color, C.FixedColour ? G->InternalFixedColor() : clYellow);
    if (C.FixedColour) {
      EXPECT_EQ(Second, clDefault);
    }
  }
  G->SetOnGetTitleParams(nullptr);
}

// --- the in-title filter button -----------------------------------------

struct TFilterButtonCase {
  const char* Name;
  TDBGridFilterButtonDrawTimeVx When;
  bool ListOpenOnSecond;
  bool Expected[3];
};

TEST_F(GridTitleCells, TheInTitleFilterButtonShowsByItsDrawTime) {
  G->STFilter()->SetLocation(stflInTitleFilterVx);
  G->STFilter()->SetVisible(true);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->STFilter()->SetVisible(true);
  // The third column filters: its button always shows.
  G->Columns()->Columns(2)->STFilter()->SetExpressionStr("5");
  const TFilterButtonCase Cases[] = {
      {"always", fbdtAlwaysVx, false, {true, true, true}},
      {"hot cell", fbdtWhenCellHotVx, false, {false, false, true}},
      {"hot cell, list open", fbdtWhenCellHotVx, true, {false, true, true}},
      {"hot row, list open", fbdtWhenRowHotVx, true, {true, true, true}},
      {"hot row", fbdtWhenRowHotVx, false, {false, false, true}},
  };
  for (const TFilterButtonCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->STFilter()->SetFilterButtonDrawTime(C.When);
    // An open filter list counts as hot for its column: by cell it shows only that column's
    // button, by row it shows them all. Passing no column closes it again for the cases without a
    // list.
    G->SetInTitleFilterListbox(C.ListOpenOnSecond ? G->Columns()->Columns(1) : nullptr, nullptr);
    bool Shown[3] = {false, false, false};
    G->SetOnGetTitleParams([&](TCustomDBGridVx*, TDBGridDrawTitleCellParamsVx* P) {
      if (P->Column()) Shown[P->Column()->Index()] = P->DrawFilterButton();
    });
    Paint();
    for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Shown[I], C.Expected[I]) << "column " << I;
  }
  G->SetOnGetTitleParams(nullptr);
}

TEST_F(GridTitleCells, AFilteringColumnsTitleButtonShowsTheFilterGlyphImage) {
  // The glyph is a picture, whatever the grid's line colours.
  G->GridLineParams()->SetDarkColor(RGB(0, 0, 200));
  G->STFilter()->SetLocation(stflInTitleFilterVx);
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetFilterButtonDrawTime(fbdtAlwaysVx);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->STFilter()->SetVisible(true);
  G->Columns()->Columns(2)->STFilter()->SetExpressionStr("5");
  Paint();
  // The funnel's rim: eight black pixels, then black, four grey, black;
  // then black, two grey, black; and a stem two pixels wide.
  const TColor Grey = RGB(128, 128, 128);
  const auto Is = [&](Integer X, Integer Y, TColor C) { return ColorToRGB(At(X, Y)) == ColorToRGB(C); };
  const auto Run = [&](Integer X, Integer Y, Integer N, TColor C) {
    for (Integer I = 0; I < N; ++I)
      if (!Is(X + I, Y, C)) return false;
    return true;
  };
  const auto HasGlyph = [&](const TRect& R) {
    // The pattern is looked for at every position where it fits, so the test does not depend on
    // where in the title the button puts it. It reads 8 pixels across and down to Y + 7.
    for (Integer Y = R.Top; Y + 7 < R.Bottom; ++Y)
      for (Integer X = R.Left; X + 8 <= R.Right; ++X)
        if (Run(X, Y, 8, clBlack) && Is(X + 1, Y + 1, clBlack) && Run(X + 2, Y + 1, 4, Grey) &&
            Is(X + 6, Y + 1, clBlack) && Is(X + 2, Y + 2, clBlack) && Run(X + 3, Y + 2, 2, Grey) &&
            Is(X + 5, Y + 2, clBlack) && Run(X + 3, Y + 3, 2, clBlack) && Run(X + 3, Y + 7, 2, clBlack))
          return true;
    return false;
  };
  EXPECT_TRUE(HasGlyph(TitleRect(2)));
  EXPECT_FALSE(HasGlyph(TitleRect(0))) << "a column without a filter shows the drop-down button";
  // The picture is the grids' small image list's filter glyph.
  TCustomImageList* Glyphs = DBGridVxRes()->GetIMList10();
  // Stops here if the list is too short, so the drawing below is given an index that exists.
  ASSERT_GT(Glyphs->Count(), DBGridVxFilterGlyphIndex);
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetSize(10, 10);
  Picture->Canvas()->Brush()->SetColor(clWhite);
  Picture->Canvas()->FillRect(TRect(0, 0, 10, 10));
  Glyphs->Draw(Picture->Canvas(), 0, 0, DBGridVxFilterGlyphIndex, true);
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(GetPixel(Picture->Canvas()->Handle(), 1, 1))), ColorToRGB(clBlack));
  // The funnel's rim starts at (1, 1) in the picture, so (3, 2) is the first grey pixel of the row
  // below it, and the untouched corner (0, 0) keeps the white drawn underneath.
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(GetPixel(Picture->Canvas()->Handle(), 3, 2))), ColorToRGB(Grey));
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(GetPixel(Picture->Canvas()->Handle(), 0, 0))), ColorToRGB(clWhite));
}

struct THotCase {
  const char* Name;
  TDBGridFilterButtonDrawTimeVx When;
  Integer Col, Row;  // the grid cell under the mouse
  bool Expected[3];
};

// Unlike an open list, the mouse must be over a title for its row to count as hot: over a record,
// only the column that has a filter keeps its button.
TEST_F(GridTitleCells, TheFilterButtonOfAHotTitleShowsUnderTheMouse) {
  G->STFilter()->SetLocation(stflInTitleFilterVx);
  G->STFilter()->SetVisible(true);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->STFilter()->SetVisible(true);
  G->Columns()->Columns(2)->STFilter()->SetExpressionStr("5");
  const THotCase Cases[] = {
      {"hot cell, on the second title", fbdtWhenCellHotVx, 2, 0, {false, true, true}},
      {"hot cell, on a record", fbdtWhenCellHotVx, 2, 2, {false, false, true}},
      {"hot row, on the first title", fbdtWhenRowHotVx, 1, 0, {true, true, true}},
      {"hot row, on a record", fbdtWhenRowHotVx, 1, 2, {false, false, true}},
  };
  // The handler paints on every pump: what it writes lives as long as it.
  bool Shown[3] = {false, false, false};
  G->SetOnGetTitleParams([&](TCustomDBGridVx*, TDBGridDrawTitleCellParamsVx* P) {
    if (P->Column()) Shown[P->Column()->Index()] = P->DrawFilterButton();
  });
  for (const THotCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->STFilter()->SetFilterButtonDrawTime(C.When);
    const TRect Cell = G->CellRect(C.Col, C.Row);
    HeadlessBackend()->MouseMove(G->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2)));
    // The mouse move is handled here; the hot cell is not checked before the messages have run.
    Pump();
    ASSERT_EQ(G->HotTrackCell().X, C.Col);
    ASSERT_EQ(G->HotTrackCell().Y, C.Row);
    // The pump may already have painted and written to Shown, so it is cleared to hold only what
    // the following paint reports.
    std::fill(std::begin(Shown), std::end(Shown), false);
    Paint();
    for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Shown[I], C.Expected[I]) << "column " << I;
  }
  G->SetOnGetTitleParams(nullptr);
  HeadlessBackend()->MouseMove(TPoint(1, 1));
}

struct THitCase {
  bool Fixed3D;
  TPoint Mouse;
  bool Hit;
};

// The button covers the last W pixels of the cell, right end exclusive: 199 and 200 - W hit, 199 -
// W misses. With raised edges it moves one pixel left, so 199 misses and 198 hits.
TEST_F(GridTitleCells, TheFilterButtonHitTestUsesTheRightEndOfTheCell) {
  const Integer W = GetSystemMetrics(SM_CXVSCROLL);
  const TRect Cell(100, 0, 200, 20);
  const THitCase Cases[] = {
      {false, TPoint(199, 10), true}, {false, TPoint(200 - W, 10), true}, {false, TPoint(199 - W, 10), false},
      {false, TPoint(150, 10), false}, {true, TPoint(199, 10), false},   {true, TPoint(198, 10), true},
  };
  for (const THitCase& C : Cases) {

    SCOPED_TRACE(String(C.Fixed3D ? "3-D " : "") + IntToStr(C.Mouse.X));
    G->SetOptionsVx(C.Fixed3D ? G->OptionsVx() + dghFixed3D : G->OptionsVx() - dghFixed3D);
    TRect Button;
    EXPECT_EQ(TCustomDBGridVx::CheckTitleCellFilterButtonPos(C.Mouse, Cell, G->Columns()->Columns(0), Button),
              C.Hit);
    // The rectangle is filled in on a miss as well, so its position is checked for every case.
    EXPECT_EQ(Button.Right, C.Fixed3D ? 199 : 200);
    EXPECT_EQ(Button.Width(), W);
  }
  // At most half of a narrow cell.
  G->SetOptionsVx(G->OptionsVx() - dghFixed3D);
  TRect Button;
  // Half of 10 is 5, so the button runs from 5 to 10. The point plays no part here; only the
  // rectangle is checked.
  TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(0, 0), TRect(0, 0, 10, 20), G->Columns()->Columns(0), Button);
  // Centred at the editor button height when the cell is taller.
  const Integer H = G->InplaceEditorButtonHeight();
  ASSERT_GT(H, 0);
  ASSERT_LT(H, 20);
  // With a button height of 16, for example, the 20-pixel cell leaves 4 over, and the button runs
  // from 2 to 18.
  EXPECT_EQ(Button, TRect(5, (20 - H) / 2, 10, (20 - H) / 2 + H));
}

// --- the filter row and vertical captions --------------------------------

struct TFilterRowCase {
  const char* Name;
  const char* Expression;
  bool Text;
};

TEST_F(GridTitleCells, TheFilterRowShowsTheColumnsFilterTextLeftOfItsButton) {
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetColor(clWhite);
  G->STFilter()->Font()->SetColor(clBlack);
  for (Integer I = 0; I < 3; ++I) G->Columns()->Columns(I)->STFilter()->SetVisible(true);
  Pump();
  // Two fixed rows, the titles in row 0 and the filters in row 1; the cell positions used below
  // rest on this.
  ASSERT_EQ(G->TopDataOffset(), 2);
  const TFilterRowCase Cases[] = {{"a filter", "55", true}, {"no filter", "", false}};
  for (const TFilterRowCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->Columns()->Columns(1)->STFilter()->SetExpressionStr(C.Expression);
    Paint();
    const TRect Cell = G->CellRect(2, 1);
    // The button's width depends on whether the grid is flat, and the text area has to end before
    // it, or the button's dark arrow would be taken for text.
    const Integer W = G->Flat() ? FlatButtonWidth : GetSystemMetrics(SM_CXVSCROLL);
    const TRect TextPart(Cell.Left, Cell.Top, Cell.Right - W - 2, Cell.Bottom - 2);
    const TRect Text = DarkBounds(TextPart);
    EXPECT_EQ(!Text.IsEmpty(), C.Text);
    if (C.Text) {
      EXPECT_LT(Text.Left, Cell.Left + 6) << "left-justified";
    }
    // The text part keeps the filter row's colour.
    EXPECT_EQ(ColorToRGB(At(Cell.Right - W - 4, Cell.Top + 1)), ColorToRGB(clWhite));
    // The drop-down button takes the right end.
    EXPECT_FALSE(Foreground(TRect(Cell.Right - W, Cell.Top, Cell.Right - 1, Cell.Bottom - 1), clWhite).empty());
  }
}

TEST_F(GridTitleCells, AFilterRowCellOfAColumnThatCannotFilterTakesItsTitleColour) {
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetColor(clWhite);
  // Column 0 has its filter switched off while the row stays visible for column 1, so the row
  // contains one cell of each kind.
  G->Columns()->Columns(0)->STFilter()->SetVisible(false);
  G->Columns()->Columns(0)->Title()->SetColor(clYellow);
  G->Columns()->Columns(1)->STFilter()->SetVisible(true);
  Pump();
  Paint();
  const TRect Plain = G->CellRect(1, 1);
  const TRect Filter = G->CellRect(2, 1);
  EXPECT_EQ(ColorToRGB(At(Plain.Left + 3, Plain.Top + 3)), ColorToRGB(clYellow));
  EXPECT_EQ(ColorToRGB(At(Filter.Left + 3, Filter.Top + 3)), ColorToRGB(clWhite));
  // Selecting everything recolours both.
  G->Selection()->SelectAll();
  Paint();
  // The selection changes colours only, so the rectangles from before are used again at the same
  // points.
  EXPECT_NE(ColorToRGB(At(Plain.Left + 3, Plain.Top + 3)), ColorToRGB(clYellow));
  EXPECT_NE(ColorToRGB(At(Filter.Left + 3, Filter.Top + 3)), ColorToRGB(clWhite));
}

TEST_F(GridTitleCells, AVerticalCaptionRunsUpTheTitle) {
  // Tall enough for four letters to run upwards, so that the shape of the text, not clipping,
  // decides the comparison below.
  G->TitleParams()->SetRowHeight(70);
  G->Columns()->Columns(1)->Title()->SetCaption("WWWW");
  Pump();
  Paint();
  const TRect Cell = TitleRect(1);
  const TRect Flat = DarkBounds(TRect(Cell.Left, Cell.Top, Cell.Right - 2, Cell.Bottom - 2));
  G->Columns()->Columns(1)->Title()->SetOrientation(tohVertical);
  Pump();
  Paint();
  // Measured in the same area as the horizontal caption: that one must be wider than high, this
  // one higher than wide.
  const TRect Up = DarkBounds(TRect(Cell.Left, Cell.Top, Cell.Right - 2, Cell.Bottom - 2));
  ASSERT_FALSE(Flat.IsEmpty());
  ASSERT_FALSE(Up.IsEmpty());
  EXPECT_GT(Flat.Width(), Flat.Height());
  EXPECT_GT(Up.Height(), Up.Width());
  // Left-justified on its side it starts at the bottom; its lines are
  // centred across the column.
  EXPECT_GT(Up.Bottom, Cell.Bottom - 10);
  EXPECT_LT(Up.Top, Cell.Top + (Cell.Height() * 2) / 3);
  // Left + Right is twice the centre, so a difference of 4 allows the text to be 2 pixels off the
  // middle.
  EXPECT_LE(std::abs((Up.Left + Up.Right) - (Cell.Left + Cell.Right - 2)), 4);
}

// --- the funnel sign -------------------------------------------------------

TEST_F(GridTitleCells, TheFilterSignIsASmallFunnel) {
  G->GridLineParams()->SetDarkColor(RGB(0, 0, 200));
  const TRect Box(20, 2, 34, 16);
  // Drawn from inside the paint, on the grid's canvas.
  G->SetOnDrawTitle([&](TCustomDBGridVx* Grid, TCanvas* C, const TRect& R, TDBGridDrawTitleCellParamsVx* P,
                        bool& Processed) {
    // The other titles are left to the grid; this one is cleared to white so that the sign's
    // pixels are the only ones that differ.
    if (P->Column() != G->Columns()->Columns(0)) return;
    C->Brush()->SetColor(clWhite);
    C->FillRect(R);
    Grid->DrawFilterSign(TRect(R.Left + Box.Left, R.Top + Box.Top, R.Left + Box.Right, R.Top + Box.Bottom), false);
    Processed = true;
  });
  Paint();
  const TRect Cell = TitleRect(0);
  // Half of what the 14-pixel box leaves over, plus one: (20 + 34 - 6) / 2 + 1 = 25 pixels from
  // the cell's left, and (2 + 16 - 6) / 2 = 6 from its top.
  const Integer X0 = Cell.Left + (Box.Left + Box.Right - 6) / 2 + 1;
  const Integer Y0 = Cell.Top + (Box.Top + Box.Bottom - 6) / 2;
  // Rows from the top: 5, 3 and then single pixels, centred.
  const Integer Widths[] = {5, 3, 1, 1, 1};
  const Integer Lefts[] = {0, 1, 2, 2, 2};
  // Goes two rows below the sign and a few pixels to either side, so stray ink around it fails as
  // well as a missing pixel. In row 1 the ink runs from X0 + 1 to X0 + 3.
  for (Integer Row = 0; Row < 7; ++Row)
    for (Integer X = X0 - 2; X < X0 + 8; ++X) {
      const bool Inked = Row < 5 && X >= X0 + Lefts[Row] && X < X0 + Lefts[Row] + Widths[Row];
      EXPECT_EQ(ColorToRGB(At(X, Y0 + Row)) != ColorToRGB(clWhite), Inked)
          << "row " << Row << " x " << X - X0;
    }
  // The top row is the dark colour moved 30 per cent towards black.
  EXPECT_EQ(ColorToRGB(At(X0, Y0)), ColorToRGB(ApproximateColor(RGB(0, 0, 200), clBlack, 76.5)));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A hidden column keeps its raw column (of the empty width): the titles
// after it, and their filter cells, are those of their own columns.
TEST_F(GridTitleCells, TitlesAfterAHiddenColumnShowTheirOwnColumns) {
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetColor(clWhite);
  G->STFilter()->Font()->SetColor(clBlack);
  for (Integer I = 0; I < 3; ++I) {
    // Each caption carries its column number, so a title painted for the wrong column gives itself
    // away.
    G->Columns()->Columns(I)->Title()->SetCaption(String("T") + IntToStr(I));
    G->Columns()->Columns(I)->STFilter()->SetVisible(true);
  }
  G->Columns()->Columns(2)->STFilter()->SetExpressionStr("55");
  G->Columns()->Columns(1)->SetVisible(false);
  Pump();
  Paint();
  std::vector<String> Texts;
  for (const TTitleCall& C : Calls)
    if (!C.Super) Texts.push_back(C.Text);
  // T1 is missing altogether, so the hidden column raises no drawing event, and the third column
  // shows T2 and not its neighbour's caption.
  EXPECT_EQ(Texts, (std::vector<String>{"T0", "T2"}));
  // The filter text shows in the third column's own cell.
  const TRect Cell = G->CellRect(3, 1);
  // The hidden column still takes up grid column 2, so the third one stays at 3. Only the first 30
  // pixels are searched, which leaves the drop-down button at the right end out.
  EXPECT_FALSE(DarkBounds(TRect(Cell.Left, Cell.Top, Cell.Left + 30, Cell.Bottom - 2)).IsEmpty());
}

}  // namespace
}  // namespace vx::test
