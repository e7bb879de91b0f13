// Cell drawing of the axis grid: the unit's colour, font and orientation
// routines, translucent and clipped in-cell buttons, data cells, picture
// cells, the self-drawn border and unmirrored drawing on right-to-left grids.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Regions.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

// One call of LightenColorVx with the colour it should give. Expected is compared as a whole, so
// all three channels must match exactly.
struct TLightenCase {
  TColor Color;
  TColor Base;
  bool Darker;
  TColor Expected;
};

TEST(AxisGridCellDrawingRoutines, LightenColorVxFollowsTheBaseAndClamps) {
  const TLightenCase Cases[] = {
      {clBlack, clWhite, false, RGB(186, 186, 186)},
      {clBlack, clWhite, true, RGB(202, 202, 202)},
      {clWhite, clWhite, false, RGB(237, 237, 237)},
      {clWhite, clWhite, true, RGB(255, 255, 255)},
      // Channels move independently.
      {RGB(255, 0, 0), clBlack, false, RGB(186, 135, 135)},
  };
  // With Darker false, a channel gives 135 when colour and base are both 0, 186 when one of them
  // is 255 and 237 when both are. Red over black shows both ends in one row: its red channel gives
  // 186, the other two 135.
  for (const TLightenCase& C : Cases) {
    EXPECT_EQ(LightenColorVx(C.Color, C.Base, C.Darker), C.Expected) << C.Color << " " << C.Darker;
  }
}

TEST(AxisGridCellDrawingRoutines, SetFontDataTouchesOnlyWhatDiffers) {
  TFont Font;
  Font.SetName("DejaVu Sans");
  Font.SetHeight(-13);
  Font.SetColor(clRed);
  TFontDataVx Data;
  GetFontData(&Font, Data);
  Integer Changes = 0;
  // The counter is attached only after the font is set up, so it sees nothing but the changes made
  // by SetFontData. Equal data must not touch a single property, since each assignment that
  // changes one reports on its own.
  Font.SetOnChange([&Changes](TObject*) { ++Changes; });
  SetFontData(Data, &Font);
  EXPECT_EQ(Changes, 0);

  Data.Color = clBlue;
  Data.Style = TFontStyles{fsBold};
  SetFontData(Data, &Font);
  // Colour and style differ, height and name do not, which makes two reports, one for each
  // property set.
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Font.Color(), clBlue);
  EXPECT_TRUE(Font.Style().Contains(fsBold));
  EXPECT_EQ(Font.Height(), -13);
  EXPECT_EQ(Font.Name(), "DejaVu Sans");
}

TEST(AxisGridCellDrawingRoutines, ChangeCanvasDrawOrientationMirrorsAndRestores) {
  TBitmap B;
  B.SetSize(100, 20);
  HDC DC = B.Canvas()->Handle();
  ChangeCanvasDrawOrientation(B.Canvas(), true, 100, 20);
  EXPECT_EQ(GetMapMode(DC), MM_ANISOTROPIC);
  // The mirror is taken over the width given, so x = 10 lands on 100 - 10 = 90 while y keeps its
  // value. LPtoDP overwrites the points it gets, hence the fresh array for the second conversion.
  TPoint P[1] = {{10, 5}};
  LPtoDP(DC, P, 1);
  EXPECT_EQ(P[0].X, 90);
  EXPECT_EQ(P[0].Y, 5);

  ChangeCanvasDrawOrientation(B.Canvas(), false, 100, 20);
  TPoint Q[1] = {{10, 5}};
  LPtoDP(DC, Q, 1);
  EXPECT_EQ(Q[0].X, 10);
  EXPECT_EQ(Q[0].Y, 5);
}

TEST(AxisGridCellDrawingRoutines, SetVexorDebugDrawSetsBothFlags) {
  SetVexorDebugDraw(true);
  EXPECT_TRUE(DBGridVxDebugDraw());
  EXPECT_TRUE(GridVxDebugDraw());
  // A batch limit of 1 makes GDI carry out each call at once, so single drawing steps become
  // visible; 0 stands for the default limit. The switch is global, so it is turned off again
  // before the test ends.
  EXPECT_EQ(GdiGetBatchLimit(), 1u);
  SetVexorDebugDraw(false);
  EXPECT_FALSE(DBGridVxDebugDraw());
  EXPECT_FALSE(GridVxDebugDraw());
  EXPECT_EQ(GdiGetBatchLimit(), 0u);
}

struct TCenterCase {
  TRect Bounds;
  TRect Inner;
  bool Horz, Vert;
  TRect Expected;
};

// The halves are cut separately: 10 / 2 - 3 / 2 = 5 - 1 = 4, but 11 / 2 - 4 / 2 = 5 - 2 = 3,
// although both leave 7 pixels free. Anyone who folds this into one division moves some rectangles
// by a pixel. Along an axis that is not chosen, the inner rectangle keeps its own position.
TEST(AxisGridCellDrawingRoutines, CenteredRectAxisCentresAlongTheChosenAxes) {
  const TCenterCase Cases[] = {
      {{0, 0, 10, 10}, {0, 0, 3, 3}, true, false, {4, 0, 7, 3}},
      {{0, 0, 10, 10}, {0, 0, 3, 3}, false, true, {0, 4, 3, 7}},
      {{0, 0, 11, 11}, {2, 2, 6, 6}, true, true, {3, 3, 7, 7}},
      // Wider than the bounds: it reaches out on both sides.
      {{0, 0, 4, 4}, {0, 0, 7, 1}, true, false, {-1, 0, 6, 1}},
  };
  for (const TCenterCase& C : Cases) {
    const TRect R = CenteredRectAxis(C.Bounds, C.Inner, C.Horz, C.Vert);
    EXPECT_EQ(R, C.Expected);
  }
}

}  // namespace
}  // namespace vx

// ---------------------------------------------------------------------------
// Painting through the grid

namespace vx::test {
namespace {

using AxisGridCellDrawing = AxisGridFixture;

// A bitmap of the grid's size filled with one colour.
std::unique_ptr<TBitmap> FilledBitmap(TColor Color) {
  auto B = std::make_unique<TBitmap>();
  // 32 bits a pixel let the fill colour read back unchanged, which the exact comparisons with
  // GetPixel rely on.
  B->SetPixelFormat(pf32bit);
  B->SetSize(300, 120);
  B->Canvas()->Brush()->SetColor(Color);
  B->Canvas()->FillRect(TRect(0, 0, 300, 120));
  return B;
}

// Right and bottom are not part of the rectangle: the button covers x 20 to 39 and y 20 to 37, so
// columns 19 and 40 are the nearest ones outside.
const TRect ButtonRect(20, 20, 40, 38);

// Paints the same ellipsis button each time, so two bitmaps differ only by transparency and clip.
// Transparency is a percentage, with 0 for opaque. Clip defaults to the button's own rectangle,
// which cuts nothing off.
void PaintButton(TCustomDBAxisGridVx* G, TCanvas* C, Integer Transparency, const TRect& Clip = ButtonRect) {
  G->PaintInplaceButton(nullptr, C, ebsEllipsisVx, ButtonRect, Clip, 0, false, false, true, clNone, nullptr,
                        Transparency, nullptr, -1, true);
}

// A COLORREF holds red in its lowest byte, then green, then blue, so the shifts 0, 8 and 16 pick
// them in that order.
Integer Channel(COLORREF C, Integer Shift) { return (C >> Shift) & 0xFF; }

TEST_F(AxisGridCellDrawing, TranslucentButtonsBlendWithTheirConstantAlpha) {
  auto Direct = FilledBitmap(clRed);
  PaintButton(Grid, Direct->Canvas(), 0);
  const TPoint Probes[] = {{21, 21}, {30, 29}, {38, 36}};
  // The opaque button serves as the source of the expected blend. Each probe must lie on a pixel
  // it changes; on one that stayed red every alpha would give the same result.
  for (const TPoint& P : Probes) ASSERT_NE(GetPixel(Direct->Canvas()->Handle(), P.X, P.Y), ColorToRGB(clRed));

  struct TCase {
    Integer Transparency;
    Integer Alpha;
  };
  // Alpha is 255 * (100 - Transparency) / 100 with the fraction cut off: 30 gives 178.5 and so
  // 178, 50 gives 127.5 and so 127, and 100 leaves nothing of the button.
  const TCase Cases[] = {{30, 178}, {100, 0}, {50, 127}};
  for (const TCase& C : Cases) {
    auto B = FilledBitmap(clRed);
    PaintButton(Grid, B->Canvas(), C.Transparency);
    EXPECT_FALSE(CacheAlphaBitmapInUse()) << "the shared bitmap is released";
    for (const TPoint& P : Probes) {
      const COLORREF Src = GetPixel(Direct->Canvas()->Handle(), P.X, P.Y);
      const COLORREF Dst = GetPixel(B->Canvas()->Handle(), P.X, P.Y);
      const COLORREF Red = ColorToRGB(clRed);
      for (Integer Shift : {0, 8, 16}) {
        // The 127 rounds the division to the nearest value. A green channel of 240 over red's 0 at
        // alpha 178 gives (240 * 178 + 0 + 127) / 255 = 168. One step of difference is allowed for
        // the rounding of the blend itself.
        const Integer Expected =
            (Channel(Src, Shift) * C.Alpha + Channel(Red, Shift) * (255 - C.Alpha) + 127) / 255;
        EXPECT_NEAR(Channel(Dst, Shift), Expected, 1) << C.Transparency << " at " << P.X << "," << P.Y;
      }
    }
  }
  // Outside the button nothing changes.
  auto B = FilledBitmap(clRed);
  PaintButton(Grid, B->Canvas(), 30);
  EXPECT_EQ(GetPixel(B->Canvas()->Handle(), 19, 25), ColorToRGB(clRed));
  EXPECT_EQ(GetPixel(B->Canvas()->Handle(), 40, 25), ColorToRGB(clRed));
}

TEST_F(AxisGridCellDrawing, PerPixelAlphaKeepsAnOpaqueButtonFaceAtItsConstantAlpha) {
  auto Constant = FilledBitmap(clRed);
  PaintButton(Grid, Constant->Canvas(), 30);
  VexorManager()->SetUseAlphaFormatInAlphaBlend(true);
  auto PerPixel = FilledBitmap(clRed);
  PaintButton(Grid, PerPixel->Canvas(), 30);
  // The setting belongs to the manager and not to the grid, so it is set back as soon as the
  // button is painted, before any comparison.
  VexorManager()->SetUseAlphaFormatInAlphaBlend(false);
  for (const TPoint& P : {TPoint(21, 21), TPoint(30, 29), TPoint(38, 36)}) {
    const COLORREF A = GetPixel(Constant->Canvas()->Handle(), P.X, P.Y);
    const COLORREF B = GetPixel(PerPixel->Canvas()->Handle(), P.X, P.Y);
    // The same result is expected from both ways only if the opaque face counts as fully opaque
    // for each pixel. A lower alpha there would be multiplied with the constant one, and the
    // button would come out fainter.
    for (Integer Shift : {0, 8, 16}) EXPECT_NEAR(Channel(A, Shift), Channel(B, Shift), 1) << P.X << "," << P.Y;
  }
}

TEST_F(AxisGridCellDrawing, AnOpaqueButtonLeavesTheSharedBitmapAlone) {
  // Someone else holds the shared bitmap: an opaque button still paints,
  // a translucent one refuses and leaves the holder's bitmap untouched.
  TCacheAlphaBitmapVx* Shared = GetCacheAlphaBitmap(300, 120);
  Shared->Canvas()->Brush()->SetColor(clBlue);
  Shared->Canvas()->FillRect(TRect(0, 0, 300, 120));
  // Capture marks the bitmap as in use. The opaque button never asks for it and paints straight to
  // its canvas, while the translucent one needs it for its blend and throws before it draws over
  // the holder's blue.
  Shared->Capture();
  auto B = FilledBitmap(clRed);
  EXPECT_NO_THROW(PaintButton(Grid, B->Canvas(), 0));
  EXPECT_NE(GetPixel(B->Canvas()->Handle(), 30, 29), ColorToRGB(clRed));
  EXPECT_THROW(PaintButton(Grid, B->Canvas(), 30), Exception);
  EXPECT_EQ(GetPixel(Shared->Canvas()->Handle(), 30, 29), ColorToRGB(clBlue));
  EXPECT_TRUE(Shared->Captured());
  // The bitmap is shared beyond this test. Left captured, it would make later translucent buttons
  // throw.
  Shared->Release();
}

TEST_F(AxisGridCellDrawing, AButtonBeyondItsClipIsClippedAndTheOldClipComesBack) {
  struct TCase {
    bool HadClip;
    Integer Transparency;
  };
  const TCase Cases[] = {{false, 0}, {true, 0}, {false, 30}, {true, 30}};
  // The clip covers the left half of the button, columns 20 to 29. The probe at 25 must be painted
  // and the one at 35 must stay red, for the direct and for the blended way of drawing.
  const TRect Clip(20, 20, 30, 38);
  for (const TCase& C : Cases) {
    auto B = FilledBitmap(clRed);
    const HDC DC = B->Canvas()->Handle();
    if (C.HadClip) IntersectClipRect(DC, 0, 0, 200, 100);
    PaintButton(Grid, B->Canvas(), C.Transparency, Clip);
    EXPECT_NE(GetPixel(DC, 25, 29), ColorToRGB(clRed)) << C.HadClip << " " << C.Transparency;
    EXPECT_EQ(GetPixel(DC, 35, 29), ColorToRGB(clRed)) << C.HadClip << " " << C.Transparency;
    // GetClipRgn copies into a region that must already exist, so an empty one is made first and
    // deleted at the end. It returns 1 if the device context has a clip and 0 if it has none; an
    // empty clip left behind would count as 1.
    HRGN Probe = CreateRectRgn(0, 0, 0, 0);
    const Integer Has = GetClipRgn(DC, Probe);
    if (C.HadClip) {
      ASSERT_EQ(Has, 1);
      TRect Box;
      GetRgnBox(Probe, &Box);
      EXPECT_EQ(Box, TRect(0, 0, 200, 100));
    } else {
      EXPECT_EQ(Has, 0);
    }
    DeleteObject(Probe);
  }
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// Data cells and picture cells

namespace vx::test {
namespace {

// The grid's canvas draws into a bitmap for the life of the object.
class TCanvasOnBitmap {
 public:
  // The old handle is saved before the new one is set. The bitmap has to outlive this object,
  // because the grid's canvas draws on the bitmap's handle until the destructor puts the old one
  // back.
  TCanvasOnBitmap(TCustomDBAxisGridVx* G, TBitmap* B) : FCanvas(G->Canvas()), FOld(G->Canvas()->Handle()) {
    FCanvas->SetHandle(B->Canvas()->Handle());
  }
  ~TCanvasOnBitmap() { FCanvas->SetHandle(FOld); }

 private:
  TCanvas* FCanvas;
  HDC FOld;
};

class AxisGridCellDrawingDataCells : public AxisGridFixture {
 protected:
  // Paints the NAME cell of the data row at (0, 0, 60, 20) of Bitmap.
  TAxisColCellParamsVx* PaintNameCell(TBitmap* Bitmap, bool Blank, TGridDrawState State,
                                      bool SuppressActive = false) {
    TAxisBarVx* Bar = Grid->BarOfCol(2);
    TAxisColCellParamsVx* P = Grid->GetColCellParamsVx();
    // The bar's values go in first and the test's own settings after them; the other way round the
    // bar would overwrite them. P belongs to the grid and is returned so that a test can see what
    // the drawing changed in it, such as the background.
    Bar->FillColCellParams(P);
    P->SetBlankCell(Blank);
    P->SetBackground(clWindow);
    P->SetState(State);
    P->SetSuppressActiveCellColor(SuppressActive);
    P->SetText("two");
    TCanvasOnBitmap On(Grid, Bitmap);
    Grid->Canvas()->Font()->SetColor(clWindowText);
    Grid->DefaultDrawDataCell(TGridCoord{2, 1}, TGridCoord{2, 1}, Bar, TRect(0, 0, 60, 20), P);
    return P;
  }
};

TEST_F(AxisGridCellDrawingDataCells, ABlankCellTakesTheFixedColourAndARaisedEdge) {
  auto B = FilledBitmap(clRed);
  TAxisColCellParamsVx* P = PaintNameCell(B.get(), true, TGridDrawState());
  // The cell was handed over with clWindow, so the fixed colour found here was put into the
  // parameters by the drawing itself.
  EXPECT_EQ(P->Background(), Grid->FixedColor());
  const HDC DC = B->Canvas()->Handle();
  EXPECT_EQ(GetPixel(DC, 30, 10), ColorToRGB(Grid->FixedColor()));
  EXPECT_NE(GetPixel(DC, 0, 0), ColorToRGB(Grid->FixedColor())) << "the edge's light side";
  EXPECT_NE(GetPixel(DC, 59, 19), ColorToRGB(Grid->FixedColor())) << "the edge's dark side";
  EXPECT_NE(GetPixel(DC, 0, 0), GetPixel(DC, 59, 19));
  EXPECT_EQ(GetPixel(DC, 60, 10), ColorToRGB(clRed)) << "nothing outside the cell";
}

TEST_F(AxisGridCellDrawingDataCells, SelectedCellsHighlightOnlyWhileTheGridItselfHasTheFocus) {
  struct TCase {
    bool FocusGrid;
    bool Suppress;
    bool Highlighted;
  };
  const TCase Cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const TCase& C : Cases) {
    if (C.FocusGrid) {
      Grid->SetFocus();
      Grid->SetCol(2);
      Grid->SetRow(1);
    } else {
      // The form's focused control is cleared before the form takes the focus; otherwise the focus
      // could go on to the control remembered from the turn before.
      Form->SetFocusedControl(nullptr);
      Form->SetFocus();
    }
    auto B = FilledBitmap(clRed);
    TAxisColCellParamsVx* P = PaintNameCell(B.get(), false, TGridDrawState{gdSelected}, C.Suppress);
    EXPECT_EQ(P->Background() == clHighlight, C.Highlighted) << C.FocusGrid << " " << C.Suppress;
    // The pixel lies at the far right, 2 rows below the top, away from the short text at the left,
    // so it shows the cell's background.
    EXPECT_EQ(GetPixel(B->Canvas()->Handle(), 58, 2), ColorToRGB(C.Highlighted ? clHighlight : clWindow))
        << C.FocusGrid << " " << C.Suppress;
  }
}

TEST_F(AxisGridCellDrawingDataCells, WithTheFocusInTheEditorTheCellIsNotHighlighted) {
  Grid->SetOptions(Grid->Options() + goEditingVx);
  Grid->SetFocus();
  Grid->SetCol(2);
  Grid->SetRow(1);
  Grid->ShowEditor();
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  ASSERT_TRUE(Grid->InplaceEditor()->Visible());
  // The cell is selected as in the highlighted case above, but the focus sits in a child window of
  // the grid, and that does not count as the grid's own focus.
  ASSERT_FALSE(Grid->Focused()) << "the editor has the focus";
  auto B = FilledBitmap(clRed);
  TAxisColCellParamsVx* P = PaintNameCell(B.get(), false, TGridDrawState{gdSelected});
  EXPECT_EQ(P->Background(), clWindow);
}

TEST_F(AxisGridCellDrawingDataCells, ACheckBoxNarrowerThanItsCellIsCentredAWiderOneTakesTheCell) {
  TAxisBarVx* Bar = Grid->BarOfCol(2);
  Bar->SetCheckboxes(true);
  ASSERT_EQ(Bar->GetBarType(), ctCheckboxes);
  struct TCase {
    Integer Width;
    bool TouchesLeftEdge;
  };
  const TCase Cases[] = {{60, false}, {DefaultCheckBoxWidth - 4, true}};
  for (const TCase& C : Cases) {
    auto B = FilledBitmap(clWhite);
    TAxisColCellParamsVx* P = Grid->GetColCellParamsVx();
    Bar->FillColCellParams(P);
    {
      // The inner block ends the redirection before the pixels are read and before the bitmap is
      // freed, so the grid's canvas never keeps a handle of a dead bitmap.
      TCanvasOnBitmap On(Grid, B.get());
      Grid->Canvas()->Brush()->SetColor(clWhite);
      const TRect R(0, 0, C.Width, 20);
      Grid->DrawAxisBarDataCellMainContent(TGridCoord{2, 1}, TGridCoord{2, 1}, Bar, R, P, R);
    }
    bool Touched = false;
    // The whole first column is searched. In a cell of 60 the centred box stays clear of it; in a
    // cell 4 pixels narrower than the box the drawing fills the width and must touch it.
    for (Integer Y = 0; Y < 20; ++Y)
      if (GetPixel(B->Canvas()->Handle(), 0, Y) != ColorToRGB(clWhite)) Touched = true;
    EXPECT_EQ(Touched, C.TouchesLeftEdge) << C.Width;
  }
}

TEST_F(AxisGridCellDrawingDataCells, AFlatRaisedEdgeDrawsItsTrailingSidesInTheBrushColour) {
  struct TCase {
    bool Trailing;
    bool RightSideDrawn;
  };
  const TCase Cases[] = {{true, true}, {false, false}};
  for (const TCase& C : Cases) {
    auto B = FilledBitmap(clGray);
    TCanvas* Canvas = B->Canvas();
    Canvas->Brush()->SetColor(clBlue);
    // The rectangle's last row is 29 and its last column 49. The trailing flag decides about the
    // right side only: the bottom line is drawn in the brush colour in both cases.
    Grid->DrawEdgeVx(Canvas, TRect(10, 10, 50, 30), false, false, true, C.Trailing, true);
    const HDC DC = Canvas->Handle();
    EXPECT_EQ(GetPixel(DC, 30, 29), ColorToRGB(clBlue)) << "the bottom line";
    EXPECT_EQ(GetPixel(DC, 49, 20) == ColorToRGB(clBlue), C.RightSideDrawn);
    EXPECT_NE(GetPixel(DC, 30, 10), ColorToRGB(clGray)) << "the raised top";
    EXPECT_EQ(GetPixel(DC, 30, 20), ColorToRGB(clGray)) << "the inside stays";
  }
}

// A grid over a data set of one picture blob.
class AxisGridCellDrawingPictures : public AxisGridFixture {
 protected:
  // Builds a second grid on a data set of its own with one record. PIC stays empty here; a test
  // fills it through StorePicture and then paints the cell through DrawCell.
  void SetUp() override {
    AxisGridFixture::SetUp();
    InitGraphicProviders();
    Pics = new TRefDataSet(Form);
    Pics->FieldDefs()->Add("ID", ftInteger);
    Pics->FieldDefs()->Add("PIC", ftGraphic);
    Pics->Open();
    Pics->Append();
    Pics->FieldByName("ID")->SetAsInteger(1);
    Pics->Post();
    PicSource = new TDataSource(Form);
    PicSource->SetDataSet(Pics);
    PicGrid = new TAxisGridTestGrid(Form);
    PicGrid->SetParent(Form);
    PicGrid->SetBounds(10, 140, 300, 100);
    PicGrid->SetDataSource(PicSource);
    PicGrid->SetDrawGraphicData(true);
    Pump();
  }
  void StorePicture(const std::vector<Byte>& Bytes) {
    TMemoryStream S;
    S.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    // Writing leaves the position at the end, so the stream is wound back before it is handed to
    // the field.
    S.SetPosition(0);
    Pics->Edit();
    static_cast<TBlobField*>(Pics->FieldByName("PIC"))->LoadFromStream(&S);
    Pics->Post();
  }
  static std::vector<Byte> BitmapBytes(Integer W, Integer H, TColor Color) {
    TBitmap B;
    B.SetSize(W, H);
    B.Canvas()->Brush()->SetColor(Color);
    B.Canvas()->FillRect(TRect(0, 0, W, H));
    TMemoryStream S;
    B.SaveToStream(&S);
    const Byte* P = static_cast<const Byte*>(S.Memory());
    // The bytes are copied because the stream frees its memory when the function returns.
    return std::vector<Byte>(P, P + S.Size());
  }
  // Draws the picture cell into (0, 0, 40, 20) of a white bitmap.
  std::unique_ptr<TBitmap> DrawCell() {
    auto B = FilledBitmap(clWhite);
    PicGrid->DrawGraphicCell(B->Canvas(), PicGrid->BarOfCol(2), TRect(0, 0, 40, 20), clWhite, true, 1.0);
    return B;
  }
  TRefDataSet* Pics = nullptr;
  TDataSource* PicSource = nullptr;
  TAxisGridTestGrid* PicGrid = nullptr;
};

TEST_F(AxisGridCellDrawingPictures, APictureTwiceAsWideAsItsCellIsDrawnAtHalfSizeCentredVertically) {
  StorePicture(BitmapBytes(80, 20, clRed));
  auto B = DrawCell();
  // The scale is the smaller of 40 / 80 and 20 / 20, so 0.5, and the picture becomes 40 by 10.
  // Centred in 20 rows it starts at (20 - 10) / 2 = 5 and ends with row 14, which is why rows 4
  // and 15 are white.
  const HDC DC = B->Canvas()->Handle();
  EXPECT_EQ(GetPixel(DC, 20, 4), ColorToRGB(clWhite));
  EXPECT_EQ(GetPixel(DC, 20, 5), ColorToRGB(clRed));
  EXPECT_EQ(GetPixel(DC, 0, 10), ColorToRGB(clRed));
  EXPECT_EQ(GetPixel(DC, 39, 14), ColorToRGB(clRed));
  EXPECT_EQ(GetPixel(DC, 20, 15), ColorToRGB(clWhite));
  EXPECT_EQ(GetPixel(DC, 40, 10), ColorToRGB(clWhite)) << "nothing beside the cell";
}

TEST_F(AxisGridCellDrawingPictures, ThePictureBehindTheGraphicHeaderIsFound) {
  std::vector<Byte> Bytes = BitmapBytes(10, 10, clBlue);
  const UInt32 Size = static_cast<UInt32>(Bytes.size());
  // The header is 8 bytes long: four fixed ones and then the size of the picture, lowest byte
  // first. A size of 310 is stored as 54, 1, 0, 0. The picture's own bytes follow directly.
  std::vector<Byte> WithHeader = {1, 0, 0, 1, Byte(Size), Byte(Size >> 8), Byte(Size >> 16), Byte(Size >> 24)};
  WithHeader.insert(WithHeader.end(), Bytes.begin(), Bytes.end());
  StorePicture(WithHeader);
  static_cast<TBlobField*>(Pics->FieldByName("PIC"))->SetGraphicHeader(true);
  auto B = DrawCell();
  EXPECT_EQ(GetPixel(B->Canvas()->Handle(), 20, 10), ColorToRGB(clBlue));
}

TEST_F(AxisGridCellDrawingPictures, ABrokenPictureShowsItsErrorInsteadOfStoppingThePaint) {
  // The first two bytes are the mark of a bitmap, so the data is taken for one, but with 9 bytes
  // in all it ends inside the 14 byte file header.
  StorePicture({'B', 'M', 0x10, 0, 0, 0, 1, 2, 3});
  std::unique_ptr<TBitmap> B;
  ASSERT_NO_THROW(B = DrawCell());
  // The error text is drawn in the grid's font over the cell.
  Integer Dark = 0;
  // Counts whatever is not white instead of looking for certain pixels, so the wording and the
  // font of the error text may change without breaking the test.
  for (Integer X = 0; X < 40; ++X)
    for (Integer Y = 0; Y < 20; ++Y)
      if (GetPixel(B->Canvas()->Handle(), X, Y) != ColorToRGB(clWhite)) ++Dark;
  EXPECT_GT(Dark, 0);
  EXPECT_EQ(GetPixel(B->Canvas()->Handle(), 45, 10), ColorToRGB(clWhite));
}

TEST_F(AxisGridCellDrawingPictures, ThePictureCellShowsItsButtonsInABoxAtTheCurrentCell) {
  TAxisBarVx* Pic = PicGrid->BarOfCol(2);
  ASSERT_EQ(Pic->GetBarType(), ctGraphicData);
  Pic->SetTextEditing(false);
  Pic->EditButton()->SetAxisBarButtonStyle(cbsEllipsis);
  PicGrid->SetCol(1);
  EXPECT_FALSE(PicGrid->IsEditButtonsBoxVisible());
  PicGrid->SetCol(2);
  ASSERT_TRUE(PicGrid->IsEditButtonsBoxVisible());
  TEditButtonsBoxVx* Box = PicGrid->GetEditButtonsBox();
  const TRect Cell = PicGrid->CellRect(2, PicGrid->Row(), true);
  EXPECT_EQ(Box->Parent(), PicGrid);
  // The box is a child of the grid, so its bounds and the cell's rectangle are in the same
  // coordinates and can be compared directly. Leaving the cell only hides the box; the pointer
  // must stay the same.
  EXPECT_EQ(Box->BoundsRect().Right, Cell.Right);
  PicGrid->SetCol(1);
  EXPECT_FALSE(PicGrid->IsEditButtonsBoxVisible());
  EXPECT_EQ(PicGrid->GetEditButtonsBox(), Box) << "made once, kept";
}

TEST_F(AxisGridCellDrawingPictures, WithoutGraphicDataTheFieldsTextIsShown) {
  StorePicture(BitmapBytes(80, 20, clRed));
  // The stored picture is the one that painted this cell red in the half-size test, so a red pixel
  // here could only come from the picture.
  PicGrid->SetDrawGraphicData(false);
  auto B = DrawCell();
  const HDC DC = B->Canvas()->Handle();
  Integer Red = 0;
  for (Integer X = 0; X < 40; ++X)
    for (Integer Y = 0; Y < 20; ++Y)
      if (GetPixel(DC, X, Y) == ColorToRGB(clRed)) ++Red;
  EXPECT_EQ(Red, 0) << "no picture";
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// The self-drawn border

namespace vx::test {
namespace {

using AxisGridCellDrawingBorder = AxisGridFixture;

TEST_F(AxisGridCellDrawingBorder, AGridWithoutABorderStyleKeepsItsWholeWindowAsClient) {
  struct TCase {
    TBorderStyle Style;
    bool Inset;
  };
  const TCase Cases[] = {{bsNone, false}, {bsSingle, true}};
  for (const TCase& C : Cases) {
    Grid->SetBorderStyle(C.Style);
    Pump();
    // Extended drawing has to be off, so that the difference between window and client size comes
    // from the border style alone.
    ASSERT_FALSE(Grid->Border()->ExtendedDraw());
    EXPECT_EQ(Grid->ClientWidth() < Grid->Width(), C.Inset) << C.Style;
    EXPECT_EQ(Grid->ClientHeight() < Grid->Height(), C.Inset) << C.Style;
  }
}

TEST_F(AxisGridCellDrawingBorder, AnExtendedBorderTakesOnePixelOnEachOfItsEdges) {
  struct TCase {
    TEdgeBorders Edges;
    Integer LeftInset, TopInset, WidthLoss, HeightLoss;
  };
  const TCase Cases[] = {
      {TEdgeBorders{ebLeft, ebTop}, 1, 1, 1, 1},
      {TEdgeBorders{ebRight}, 0, 0, 1, 0},
      {TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom}, 1, 1, 2, 2},
  };
  Grid->SetFlat(true);
  Grid->Border()->SetExtendedDraw(true);
  Grid->Border()->SetColor(clRed);
  Pump();
  for (const TCase& C : Cases) {
    Grid->Border()->SetEdgeBorders(C.Edges);
    Pump();
    ASSERT_TRUE(Grid->Border()->ExtendedDraw());
    EXPECT_EQ(Grid->ClientWidth(), Grid->Width() - C.WidthLoss);
    EXPECT_EQ(Grid->ClientHeight(), Grid->Height() - C.HeightLoss);
    const TPoint Origin = Grid->ClientToScreen(TPoint(0, 0));
    TRect W;
    GetWindowRect(Grid->Handle(), &W);
    // The client area's corner on the screen minus the window's corner is the space taken at the
    // left and at the top. A right border alone takes one pixel of width but moves nothing, so
    // both differences are 0.
    EXPECT_EQ(Origin.X - W.Left, C.LeftInset);
    EXPECT_EQ(Origin.Y - W.Top, C.TopInset);

    // The border's colour is drawn into the frame on those edges.
    const HDC DC = GetWindowDC(Grid->Handle());
    // A first parameter of 1 asks for the whole frame to be painted. The window's device context,
    // unlike the client's, starts at the corner of the window, so x = 0 is the left border and
    // Width - 1 the right one.
    Grid->Perform(WM_NCPAINT, 1, 0);
    if (C.Edges.Contains(ebLeft)) {
      EXPECT_EQ(GetPixel(DC, 0, W.Height() / 2), ColorToRGB(clRed));
    }
    if (C.Edges.Contains(ebRight)) {
      EXPECT_EQ(GetPixel(DC, W.Width() - 1, W.Height() / 2), ColorToRGB(clRed));
    }
    ReleaseDC(Grid->Handle(), DC);
  }
  // Without the extended draw the grid draws no border of its own.
  Grid->Border()->SetExtendedDraw(false);
  Pump();
  EXPECT_FALSE(Grid->Border()->ExtendedDraw());
  EXPECT_NE(Grid->ClientWidth(), Grid->Width() - 1);
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// Right-to-left grids

namespace vx::test {
namespace {

using AxisGridCellDrawingRightToLeft = AxisGridFixture;

TEST_F(AxisGridCellDrawingRightToLeft, UnmirroredDrawingLandsInPlaceAndTheMirrorComesBack) {
  Grid->SetBiDiMode(bdRightToLeft);
  ASSERT_TRUE(Grid->UseRightToLeftAlignment());
  struct TCase {
    const char* What;
    std::function<void(TCanvas*)> Paint;
  };
  const TRect R(10, 10, 30, 28);
  const TCase Cases[] = {
      {"button", [&](TCanvas* C) { Grid->PaintButtonControl(C, R, clBtnFace, bcsEllipsisVx, 0, false, false, true,
                                                            cbUnchecked); }},
      {"text", [&](TCanvas* C) {
         C->Brush()->SetColor(clBlue);
         Grid->WriteCellText(nullptr, C, R, true, 2, 2, "W", taLeftJustify, tlTop, false, false, 0, 0, false);
       }},
      {"edge", [&](TCanvas* C) { Grid->DrawEdgeVx(C, R, false, false, true, true, false); }},
  };
  for (const TCase& C : Cases) {
    auto B = FilledBitmap(clRed);
    TCanvas* Canvas = B->Canvas();
    // The canvas is mirrored over the bitmap's width of 300, so R's columns 10 to 30 belong at 270
    // to 290. Each painter gets the unmirrored R, takes the mirror off for its own drawing and has
    // to put it back.
    Grid->ChangeGridOrientation(Canvas, true, 300, 120);
    C.Paint(Canvas);
    // Still mirrored afterwards: logical x 10 is device x 290.
    TPoint P[1] = {{10, 10}};
    LPtoDP(Canvas->Handle(), P, 1);
    EXPECT_EQ(P[0].X, 290) << C.What;
    // The mirror must be off before the pixels are read, as GetPixel takes logical coordinates and
    // would look on the wrong side.
    Grid->ChangeGridOrientation(Canvas, false, 300, 120);
    // Drawn where the mirrored cell is, and nowhere at its unmirrored place.
    Integer AtMirror = 0, AtPlain = 0;
    for (Integer X = 0; X < 20; ++X)
      for (Integer Y = 10; Y < 28; ++Y) {
        if (GetPixel(Canvas->Handle(), 270 + X, Y) != ColorToRGB(clRed)) ++AtMirror;
        if (GetPixel(Canvas->Handle(), 10 + X, Y) != ColorToRGB(clRed)) ++AtPlain;
      }
    EXPECT_GT(AtMirror, 0) << C.What;
    EXPECT_EQ(AtPlain, 0) << C.What;
  }
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// Themes and custom styles

namespace vx::test {
namespace {

// Style services that answer every element's colours with a code of the
// element and record the elements drawn.
class TCellStyleServices : public TCustomStyleServices {
 public:
  explicit TCellStyleServices(bool Custom) : FCustom(Custom) {}
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return !FCustom; }
  // Gives each kind of colour its own range and adds part and state, so a test can tell from the
  // colour which element was asked for. The fill colour of part 3 in state 2 is 0x010000 + 48 + 2
  // = 0x010032.
  static TColor Code(const TThemedElementDetails& D, Integer Which) {
    return static_cast<TColor>(0x010000 * Which + D.Part * 16 + D.State);
  }
  bool GetElementColor(const TThemedElementDetails& D, TElementColor C, TColor& Color) override {
    const Integer Which = C == ecFillColor ? 1 : C == ecTextColor ? 2 : C == ecGradientColor1 ? 3
                          : C == ecGradientColor2 ? 4 : 0;
    // Other kinds of colour are refused, and Color keeps the value it came with.
    if (!Which) return false;
    Color = Code(D, Which);
    return true;
  }
  // Nothing is painted; the call is only recorded. A missing clip is stored as an empty rectangle,
  // so TRect() in Drawn means that the element was drawn without one.
  bool DrawElement(HDC, const TThemedElementDetails& D, const TRect& R, const TRect* Clip, Integer) override {
    Drawn.push_back({D, R, Clip ? *Clip : TRect()});
    return true;
  }
  struct TDrawn {
    TThemedElementDetails Details;
    TRect R, Clip;
  };
  std::vector<TDrawn> Drawn;

 private:
  bool FCustom;
};

class AxisGridCellDrawingStyles : public AxisGridFixture {
 protected:
  // SetStyleServices takes over the object. The raw pointer is for reading the records and is good
  // only until other services are set, at the latest in TearDown.
  TCellStyleServices* Install(bool Custom) {
    auto S = std::make_unique<TCellStyleServices>(Custom);
    TCellStyleServices* Raw = S.get();
    SetStyleServices(std::move(S));
    return Raw;
  }
  void TearDown() override {
    // The test's services are removed before the base fixture is torn down, so neither its
    // clean-up nor a later test meets them.
    SetStyleServices(nullptr);
    AxisGridFixture::TearDown();
  }
};

TEST_F(AxisGridCellDrawingStyles, ACustomStyleGivesTheFixedCellColoursOfItsElement) {
  Install(true);
  struct TCase {
    TGridCellFillStyleVx Style;
    bool Highlighted, Pressed;
    TThemedGrid Element;
  };
  const TCase Cases[] = {
      {cfstThemedVx, false, false, tgFixedCellNormal},      {cfstThemedVx, true, false, tgFixedCellHot},
      {cfstThemedVx, true, true, tgFixedCellPressed},        {cfstGradientVx, false, false, tgGradientFixedCellNormal},
      {cfstGradientVx, false, true, tgGradientFixedCellPressed}, {cfstSolidVx, true, false, tgClassicFixedCellHot},
  };
  // The fill style picks the family of elements and the two flags the state, where pressed wins
  // over highlighted. The gradient colours are given for the gradient style only; the others must
  // set them to clNone.
  for (const TCase& C : Cases) {
    TColor Fill, Text, G1, G2;
    Grid->GetCustomStyleFixedColors(Fill, Text, G1, G2, C.Style, C.Highlighted, C.Pressed);
    const TThemedElementDetails D = StyleServices()->GetElementDetails(C.Element);
    EXPECT_EQ(Fill, TCellStyleServices::Code(D, 1)) << C.Element;
    EXPECT_EQ(Text, TCellStyleServices::Code(D, 2)) << C.Element;
    EXPECT_EQ(G1, C.Style == cfstGradientVx ? TCellStyleServices::Code(D, 3) : clNone) << C.Element;
    EXPECT_EQ(G2, C.Style == cfstGradientVx ? TCellStyleServices::Code(D, 4) : clNone) << C.Element;
  }
  TColor Fill, Text, G1, G2;
  Grid->GetCustomStyleFixedColors(Fill, Text, G1, G2, cfstDefaultVx, false, false);
  EXPECT_EQ(Fill, clNone);
  EXPECT_EQ(G1, clNone);
}

TEST_F(AxisGridCellDrawingStyles, TheSystemStyleGivesNoFixedCellColours) {
  Install(false);
  TColor Fill, Text, G1, G2;
  // The four variables have no value before the call, so the function has to write clNone itself
  // and not just leave them alone.
  Grid->GetCustomStyleFixedColors(Fill, Text, G1, G2, cfstGradientVx, false, false);
  EXPECT_EQ(Fill, clNone);
  EXPECT_EQ(Text, clNone);
  EXPECT_EQ(G2, clNone);
}

TEST_F(AxisGridCellDrawingStyles, AThemedFixedFillDrawsTheHeaderItemClippedWhenAsked) {
  TCellStyleServices* S = Install(false);
  EXPECT_EQ(Grid->GetDefaultFixedCellFillStyle(), cfstThemedVx);
  auto B = FilledBitmap(clWhite);
  const TRect R(0, 0, 40, 20);
  Grid->FillCellRect(B->Canvas(), cfstThemedVx, R, false, false, TRect(), false, false, clDefault);
  // The second call differs from the first by the pressed flag and a clip. The clip is passed
  // along beside the full rectangle and does not shrink it, so the element is still laid out over
  // all 40 pixels.
  Grid->FillCellRect(B->Canvas(), cfstThemedVx, R, false, true, TRect(0, 0, 10, 20), false, false, clDefault);
  ASSERT_EQ(S->Drawn.size(), 2u);
  EXPECT_EQ(S->Drawn[0].Details, StyleServices()->GetElementDetails(thHeaderItemNormal));
  EXPECT_EQ(S->Drawn[0].Clip, TRect());
  EXPECT_EQ(S->Drawn[1].Details, StyleServices()->GetElementDetails(thHeaderItemPressed));
  EXPECT_EQ(S->Drawn[1].R, R);
  EXPECT_EQ(S->Drawn[1].Clip, TRect(0, 0, 10, 20));
  // A flat grid fills solid whatever the theme.
  Grid->SetFlat(true);
  EXPECT_EQ(Grid->GetDefaultFixedCellFillStyle(), cfstSolidVx);
}

TEST_F(AxisGridCellDrawingStyles, ACustomStyleGivesTheSelectedCellsColour) {
  Install(true);
  Grid->SetFocus();
  TColor Color = clWindow;
  TFont Font;
  // Color goes in as the cell's background and comes back as the style's fill colour for a
  // selected cell. The font does not follow the style: it gets the system's highlight text colour,
  // not the style's text code.
  ASSERT_TRUE(Grid->HighlightDataCellColor(2, 1, "x", TGridDrawState{gdSelected}, Color, &Font));
  EXPECT_EQ(Color, TCellStyleServices::Code(StyleServices()->GetElementDetails(tgClassicCellSelected), 1));
  EXPECT_EQ(Font.Color(), clHighlightText);
}

}  // namespace
}  // namespace vx::test
