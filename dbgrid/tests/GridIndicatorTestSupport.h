#pragma once
// Shared by the indicator and footer cell tests: a grid over twenty records
// (ID 1..20, NAME, PRICE = ID * 0.25) whose cells are painted one at a time
// through their area painter, into a bitmap (pixels) or a recording DC (the
// texts written and where).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/PaintTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/DrawnTextSupport.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"

namespace vx::test {

// The data grid with its cells painted on demand and its row marks and
// grand-total cells recorded. GrandTotalRows stands in for the grouping's
// visible grand-total rows.
class TCellPaintGrid : public TCustomDBGridVx {
 public:
  explicit TCellPaintGrid(TComponent* AOwner) : TCustomDBGridVx(AOwner) {}

  using TCustomDBGridVx::DrawIndicatorDropDownSign;
  using TCustomDBGridVx::DrawRowIndicator;

  struct TMark {
    Integer ARow;
    TRect Rect;
    Integer DX, DY;
    TDBGridVxRowIndicatorTypeVx Kind;
  };

  void DrawRowIndicator(Integer ACol, Integer ARow, const TRect& ARect, Integer DX, Integer DY,
                        TDBGridVxRowIndicatorTypeVx Kind) override {
    Marks.push_back({ARow, ARect, DX, DY, Kind});
    TCustomDBGridVx::DrawRowIndicator(ACol, ARow, ARect, DX, DY, Kind);
  }
  void DrawIndicatorDropDownSign(Integer ACol, Integer ARow, const TRect& ARect, bool Highlighted) override {
    Signs.push_back({ARect, Highlighted});
    TCustomDBGridVx::DrawIndicatorDropDownSign(ACol, ARow, ARect, Highlighted);
  }
  void InvalidateRect(const TGridRect& ARect) override {
    Invalidated.push_back(ARect);
    TCustomDBGridVx::InvalidateRect(ARect);
  }
  Integer VisibleGrandTotalRowCount() override { return GrandTotalRows; }
  Integer GetFullFooterRowCount() override { return FooterRowCount() + GrandTotalRows; }
  void DrawGrandTotalFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                TGridDrawState State) override {
    GrandTotalCells.push_back({ACol, AreaRow});
    TCustomDBGridVx::DrawGrandTotalFooterCell(ACol, ARow, AreaCol, AreaRow, ARect, State);
  }

  // Runs Paint with the grid's canvas drawing on DC.
  template <class F>
  void OnDC(HDC DC, F&& Paint) {
    if (auto* CC = dynamic_cast<TControlCanvas*>(Canvas())) CC->FreeHandle();
    Canvas()->SetHandle(DC);
    Paint();
    Canvas()->SetHandle(nullptr);
  }

  // Paints raw cell (ACol, ARow) onto DC through the grid's cell router.
  void PaintCell(HDC DC, Integer ACol, Integer ARow) {
    const TRect R = CellRect(ACol, ARow);
    TGridDrawState State;
    if (ACol < FixedColCount() || ARow < FixedRowCount()) State.Include(gdFixed);
    OnDC(DC, [&] { DrawCell(ACol, ARow, R, State); });
  }

  struct TSign {
    TRect Rect;
    bool Highlighted;
  };

  Integer GrandTotalRows = 0;
  std::vector<TMark> Marks;
  std::vector<TSign> Signs;
  std::vector<TGridRect> Invalidated;
  // Raw column and area row of each grand-total cell painted.
  std::vector<TGridCoord> GrandTotalCells;
};

// The texts Grid's painter writes into raw cell (ACol, ARow), in order,
// read back from a recording DC.
inline std::vector<TDrawnText> CellTexts(TCellPaintGrid* Grid, Integer ACol, Integer ARow) {
  return RecordDrawnTexts([&](HDC DC) { Grid->PaintCell(DC, ACol, ARow); });
}

// The same joined by "|"; "" when it wrote none.
inline String JoinedCellText(TCellPaintGrid* Grid, Integer ACol, Integer ARow) {
  String S;
  for (const TDrawnText& T : CellTexts(Grid, ACol, ARow)) S += (S.empty() ? "" : "|") + T.Text;
  return S;
}

class CellPaintFixture : public ::testing::Test {
 protected:
  static constexpr Integer RecordTotal = 20;

  void SetUp() override {
    THeadlessBackend* Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(20, 20, 460, 680);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("PRICE", ftFloat);
    for (Integer I = 1; I <= RecordTotal; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I)), Variant(I * 0.25)});
    DS->Open();
    DS->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = new TCellPaintGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(5, 5, 420, 620);
    for (const char* Name : {"ID", "NAME", "PRICE"}) Grid->Columns()->Add()->SetFieldName(Name);
    Grid->SetDataSource(Source);
    Pump();
  }

  void TearDown() override { FreeTestForm(Form); }

  static void Pump() { ProcessPendingMessages(); }

  // The raw row of data row DataRow.
  Integer RawRow(Integer DataRow) { return Grid->TopDataOffset() + DataRow; }
  // The raw row of footer row FooterRow (0 = the first).
  Integer FooterRawRow(Integer FooterRow) { return Grid->RowCount() + FooterRow; }

  // The texts the cell's painter writes, in order.
  std::vector<TDrawnText> PaintTexts(Integer ACol, Integer ARow) { return CellTexts(Grid, ACol, ARow); }

  // All the texts of one cell joined by "|"; "" when it wrote none.
  String CellText(Integer ACol, Integer ARow) { return JoinedCellText(Grid, ACol, ARow); }

  // The cell painted into a bitmap the size of the client area, which is
  // first filled with Ground.
  std::unique_ptr<TBitmap> PaintPixels(Integer ACol, Integer ARow, TColor Ground = clFuchsia) {
    std::unique_ptr<TBitmap> B = GroundBitmap(Grid->ClientWidth(), Grid->ClientHeight(), Ground);
    Grid->PaintCell(B->Canvas()->Handle(), ACol, ARow);
    return B;
  }

  // A true-colour bitmap filled with Ground.
  static std::unique_ptr<TBitmap> GroundBitmap(Integer W, Integer H, TColor Ground = clFuchsia) {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(W, H);
    B->Canvas()->Brush()->SetColor(Ground);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
    return B;
  }
  static COLORREF At(TBitmap* B, Integer X, Integer Y) { return GetPixel(B->Canvas()->Handle(), X, Y); }
  // The pixels of B within R that are not Ground.
  static Integer Inked(TBitmap* B, const TRect& R, TColor Ground = clFuchsia) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += At(B, X, Y) != ColorToRGB(Ground);
    return N;
  }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TCellPaintGrid* Grid = nullptr;
};

}  // namespace vx::test
