#pragma once
// Shared by the drawing tests of the vertical grid: the published grid with
// its category drawing, written data texts and out-of-view counters
// recorded and each paint captured, and a fixture that binds it to the
// small data set with one row per field and reads pixels back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {

// How far apart two colours are: the sum of their channels' differences.
inline Integer ColourDistance(COLORREF A, COLORREF B) {
  return std::abs(Integer(GetRValue(A)) - Integer(GetRValue(B))) +
         std::abs(Integer(GetGValue(A)) - Integer(GetGValue(B))) +
         std::abs(Integer(GetBValue(A)) - Integer(GetBValue(B)));
}

// The published grid with its category drawing and the out-of-view counter
// recorded.
// A list of one image, its left half in Left and its right half in Right.
inline std::unique_ptr<TImageList> HalvedImages(Integer W, Integer H, TColor Left, TColor Right) {
  auto L = std::make_unique<TImageList>(nullptr);
  L->SetSize(W, H);
  TBitmap Bmp;
  Bmp.SetPixelFormat(pf32bit);
  Bmp.SetSize(W, H);
  Bmp.Canvas()->Brush()->SetColor(Left);
  Bmp.Canvas()->FillRect(TRect(0, 0, W / 2, H));
  Bmp.Canvas()->Brush()->SetColor(Right);
  Bmp.Canvas()->FillRect(TRect(W / 2, 0, W, H));
  L->Add(&Bmp, nullptr);
  return L;
}

// The published grid with its category drawing and the out-of-view counter
// recorded.
class TDrawingGrid : public TDBVertGridVx {
 public:
  explicit TDrawingGrid(TComponent* AOwner) : TDBVertGridVx(AOwner) {}
  using TDBVertGridVx::MouseDown;
  using TDBVertGridVx::MouseUp;
  struct TCellCall {
    Integer Col, Row;
    size_t DrawnBefore, DrawnAfter;
  };
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override {
    const size_t Before = DrawnGroupList().size();
    TDBVertGridVx::DrawCell(ACol, ARow, ARect, AState);
    Calls.push_back({ACol, ARow, Before, DrawnGroupList().size()});
  }
  void DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* AFont, Integer FontSize,
                                       TColor Color) override {
    Counters.push_back({Text, FontSize});
    TDBVertGridVx::DrawOutOfViewHighlightedSubText(Text, ARect, AFont, FontSize, Color);
  }
  // The cells whose selection counts as drawn themed (none unless set).
  std::function<bool(Integer ACol, Integer ARow)> ThemedSelection;
  bool IsDrawCellSelectionThemed(Integer ACol, Integer ARow, TGridDrawState AState) override {
    return ThemedSelection ? ThemedSelection(ACol, ARow)
                           : TDBVertGridVx::IsDrawCellSelectionThemed(ACol, ARow, AState);
  }
  struct TBackgroundCall {
    Integer Col, Row;
    TRect Rect;
  };
  void DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override {
    Backgrounds.push_back({ACol, ARow, ARect});
    TDBVertGridVx::DrawCellDataBackground(ACol, ARow, ARect, AState);
  }
  // What the paint left on the canvas, taken before it reaches the screen.
  void Paint() override {
    Calls.clear();
    Counters.clear();
    Backgrounds.clear();
    TDBVertGridVx::Paint();
    Captured = std::make_unique<TBitmap>();
    Captured->SetPixelFormat(pf32bit);
    Captured->SetSize(ClientWidth(), ClientHeight());
    BitBlt(Captured->Canvas()->Handle(), 0, 0, ClientWidth(), ClientHeight(), Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  void WriteDataCellText(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar, TCanvas* ACanvas,
                         const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                         TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                         Integer RightMarg, bool ForceSingleLine) override {
    Written.push_back(Text);
    TDBVertGridVx::WriteDataCellText(Cell, AreaCell, AxisBar, ACanvas, ARect, FillRect, DX, DY, Text, Alignment, Layout,
                                     MultyL, EndEllipsis, LeftMarg, RightMarg, ForceSingleLine);
  }
  std::vector<String> Written;
  std::unique_ptr<TBitmap> Captured;
  std::vector<TCellCall> Calls;
  std::vector<TBackgroundCall> Backgrounds;
  std::vector<std::pair<String, Integer>> Counters;
};

class Drawing : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    VG = new TDrawingGrid(Form);
    VG->SetParent(Form);
    VG->SetBounds(10, 10, 300, 300);
    VG->SetDataSource(Source);
    VG->Rows()->AddAllRows(true);
    Pump();
  }
  // One paint of the whole grid, as its canvas held it (client coordinates).
  std::unique_ptr<TBitmap> Shot() {
    Pump();
    VG->Captured.reset();
    VG->Invalidate();
    VG->Update();
    Pump();
    EXPECT_TRUE(VG->Captured) << "the grid painted";
    return VG->Captured ? std::move(VG->Captured) : std::make_unique<TBitmap>();
  }
  COLORREF Pixel(TBitmap* B, Integer X, Integer Y) { return GetPixel(B->Canvas()->Handle(), X, Y); }
  // The leftmost column of R (client coordinates) holding a pixel of Color.
  Integer FirstColumnOf(TBitmap* B, const TRect& R, COLORREF Color) {
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Pixel(B, X, Y) == Color) return X;
    return -1;
  }
  Integer CountOf(TBitmap* B, const TRect& R, COLORREF Color) {
    Integer N = 0;
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Pixel(B, X, Y) == Color) ++N;
    return N;
  }
  TFieldRowVx* Row(const String& FieldName) {
    for (Integer I = 0; I < VG->Rows()->Count(); ++I)
      if (VG->Rows()->Items(I)->FieldName() == FieldName) return VG->Rows()->Items(I);
    return nullptr;
  }
  void SetDrawingOption(TDBVHGridOption Option, bool On) {
    TDBVHGridOptions O = VG->Options();
    if (On)
      O.Include(Option);
    else
      O.Exclude(Option);
    VG->SetOptions(O);
  }
  TDrawingGrid* VG = nullptr;
};

// Two categories over the four rows, all expanded; the first has a caption
// long enough to run into the data column.
class CategoryDrawing : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    Row("ID")->SetCategoryName("A long category caption that runs on");
    Row("NAME")->SetCategoryName("A long category caption that runs on");
    Row("AMOUNT")->SetCategoryName("Second");
    Row("NOTE")->SetCategoryName("Second");
    VG->RowCategories()->SetColor(clYellow);
    VG->RowCategories()->SetActive(true);
    Pump();
    VG->RowCategories()->CurrentCategoryTree()->ExpandAll();
    Pump();
  }
};

}  // namespace vx::test
