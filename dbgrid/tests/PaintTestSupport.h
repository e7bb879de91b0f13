#pragma once
// Shared by the painting tests of the data grid: an in-memory table of
// (id, city, cat, qty, price) behind a data source, a grid bound to it on a
// form of the headless screen, the grid's paint taken into an image whose
// pixels the tests read, a grid double that records which area painter got
// which cell, and a scope that installs style services answering "themes
// enabled" or "custom style" for as long as it lives.
//
// Rows made by OpenTable(N): record I (0-based) holds id I + 1, city
// "City<I % 5>", cat "Cat<I % 3>", qty I % 7 and price I * 1.25.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// Installs style services with the given answers and goes back to the
// classic ones when it ends, also when the test fails.
class TStyleServicesScope {
 public:
  TStyleServicesScope(bool ThemesEnabled, bool CustomStyle) {
    auto S = std::make_unique<TPresetStyleServices>(ThemesEnabled, CustomStyle);
    FServices = S.get();
    SetStyleServices(std::move(S));
  }
  ~TStyleServicesScope() { SetStyleServices(nullptr); }
  TStyleServicesScope(const TStyleServicesScope&) = delete;
  TStyleServicesScope& operator=(const TStyleServicesScope&) = delete;
  // The installed services: the elements they drew.
  TPresetStyleServices* Services() const { return FServices; }

 private:
  TPresetStyleServices* FServices = nullptr;
};

// Which area painter the pipeline handed a cell to.
enum TPaintTestPainter {
  tppIndicator, tppTitle, tppData, tppFooter, tppTitleAsRowPanel, tppDataAsRowPanel, tppFooterAsRowPanel
};

// One cell as the pipeline handed it to a painter.
struct TPaintedCell {
  TPaintTestPainter Painter;
  Integer Col, Row, AreaCol, AreaRow;
  TRect Rect;
  TGridDrawState State;
  TCellAreaTypeVx AreaType;
};

// The data grid with every call of an area painter recorded. The painters
// still paint unless PassThrough is off (then the cell is left as it was).
class TPaintRecordingGrid : public TCustomDBGridVx {
 public:
  using TCustomDBGridVx::TCustomDBGridVx;

  void DrawIndicatorCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                         TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppIndicator, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawIndicatorCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                     TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppTitle, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawTitleCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                    TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppData, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                      TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppFooter, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawFooterCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                           TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppTitleAsRowPanel, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawTitleAsRowPanel(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                          TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppDataAsRowPanel, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawDataAsRowPanel(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  void DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                            TGridDrawState State, TCellAreaTypeVx T) override {
    Note(tppFooterAsRowPanel, ACol, ARow, AreaCol, AreaRow, ARect, State, T);
    if (PassThrough) TCustomDBGridVx::DrawFooterAsRowPanel(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }

  // The recorded call for grid cell (ACol, ARow), or nil when none came.
  const TPaintedCell* Painted(Integer ACol, Integer ARow) const {
    for (const TPaintedCell& C : Cells)
      if (C.Col == ACol && C.Row == ARow) return &C;
    return nullptr;
  }
  // Whether a line of the cell is drawn, and its colour.
  bool LineOf(Integer ACol, Integer ARow, TGridCellBorderTypeVx Border, TColor* Color = nullptr) {
    bool Draw = false, Extent = false;
    TColor C = clNone;
    CheckDrawCellBorder(ACol, ARow, Border, Draw, C, Extent);
    if (Color) *Color = C;
    return Draw;
  }

  bool PassThrough = true;
  std::vector<TPaintedCell> Cells;

 private:
  void Note(TPaintTestPainter P, Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& R,
            TGridDrawState State, TCellAreaTypeVx T) {
    Cells.push_back({P, ACol, ARow, AreaCol, AreaRow, R, State, T});
  }
};

// A form with an in-memory table (id, city, cat, qty, price) and a data
// source over it. OpenTable fills and opens the table; MakeGrid puts a grid
// without border and scroll bars at (0, 0) of the form, bound to it.
class GridPaintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    HeadlessBackend()->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(0, 0, 900, 700);
    Table = new TMemTableVx(Form);
    TMTDataStructVx* S = Table->MemTableData()->DataStruct();
    const auto Num = [S](const char* Name, TNumericDataFieldTypesVx Type) {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(Name);
      F->SetNumericDataType(Type);
    };
    const auto Str = [S](const char* Name) {
      auto* F = S->CreateField<TMTStringDataFieldVx>();
      F->SetFieldName(Name);
      F->SetSize(20);
    };
    Num("id", fdtIntegerVx);
    Str("city");
    Str("cat");
    Num("qty", fdtIntegerVx);
    Num("price", fdtFloatVx);
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
  }

  void TearDown() override { FreeTestForm(Form); }

  // Fills the table with Count rows (see the top of the file) and opens it.
  void OpenTable(Integer Count) {
    TRecordsListVx* L = Table->MemTableData()->RecordsList();
    L->BeginUpdate();
    for (Integer I = 0; I < Count; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I + 1));
      R->SetDataValue(1, dvvValueVx, Variant(String("City") + std::to_string(I % 5)));
      R->SetDataValue(2, dvvValueVx, Variant(String("Cat") + std::to_string(I % 3)));
      R->SetDataValue(3, dvvValueVx, Variant(I % 7));
      R->SetDataValue(4, dvvValueVx, Variant(I * 1.25));
      L->FetchRecord(std::move(R));
    }
    L->EndUpdate();
    Table->Open();
    Table->First();
  }

  // A grid of type T (the recording grid by default), W x H at (0, 0),
  // without border and scroll bars, bound to the table; Prepare runs
  // before the grid is bound (options that change the layout).
  template <class T = TPaintRecordingGrid>
  T* MakeGrid(Integer W = 400, Integer H = 240, const std::function<void(T*)>& Prepare = nullptr) {
    auto* G = new T(Form);
    G->SetBorderStyle(bsNone);
    G->SetParent(Form);
    G->SetBounds(0, 0, W, H);
    G->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    G->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    if (Prepare) Prepare(G);
    G->SetDataSource(Source);
    ProcessPendingMessages();
    Grid = G;
    if constexpr (std::is_base_of_v<TPaintRecordingGrid, T>) Recorder = G;
    return G;
  }

  // Paints the grid through WM_PAINT into a fresh image of its client
  // size (recorded cells start afresh); At reads that image.
  void Snapshot() {
    ASSERT_NE(Grid, nullptr);
    if (Recorder) Recorder->Cells.clear();
    Image = std::make_unique<TBitmap>();
    Image->SetWidth(std::max(1, Grid->ClientWidth()));
    Image->SetHeight(std::max(1, Grid->ClientHeight()));
    Image->Canvas()->Brush()->SetColor(KUnpainted);
    Image->Canvas()->FillRect(TRect(0, 0, Image->Width(), Image->Height()));
    Grid->PaintTo(Image->Canvas(), 0, 0);
  }

  // The RGB colour of client pixel (X, Y) in the last snapshot.
  TColor At(Integer X, Integer Y) const {
    return static_cast<TColor>(GetPixel(Image->Canvas()->Handle(), X, Y));
  }
  // The RGB value of a colour, system colours through the style.
  static TColor RGBOf(TColor C) { return ColorToRGB(StyleServices()->GetSystemColor(C)); }

  // A grid cell's rectangle in client coordinates, its lines included.
  TRect CellBox(Integer ACol, Integer ARow) const { return Grid->CellRect(ACol, ARow, true); }

  // What the snapshot starts with where nothing paints.
  static constexpr TColor KUnpainted = TColor(0x00FF01FE);

  TForm* Form = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
  TPaintRecordingGrid* Recorder = nullptr;
  std::unique_ptr<TBitmap> Image;
};

}  // namespace vx::test
