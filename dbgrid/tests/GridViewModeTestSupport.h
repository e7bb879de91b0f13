#pragma once
// Shared by the view-mode tests of the data grid: a real in-memory table
// (flat, or as a tree through its tree list) behind a data source, a grid
// bound to it on a form of the headless screen, and a grid double that
// records the tree elements it draws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// Runs a clean-up when the test's scope ends, also when it fails.
class TViewModeScopeRestore {
 public:
  explicit TViewModeScopeRestore(std::function<void()> Fn) : FFn(std::move(Fn)) {}
  ~TViewModeScopeRestore() { FFn(); }
  TViewModeScopeRestore(const TViewModeScopeRestore&) = delete;
  TViewModeScopeRestore& operator=(const TViewModeScopeRestore&) = delete;

 private:
  std::function<void()> FFn;
};

// An in-memory table whose data driver is played by the test: FetchRecords
// appends the records asked for (Id going on from the last one) and notes
// every request.
class TFetchingMemTable : public TMemTableVx {
 public:
  using TMemTableVx::TMemTableVx;

  Integer FetchRecords(Integer Count) override {
    Requests.push_back(Count);
    if (OnFetch) OnFetch();
    if (!Supply) return 0;
    TRecordsListVx* List = MemTableData()->RecordsList();
    for (Integer I = 0; I < Count; ++I) {
      std::unique_ptr<TMemoryRecordVx> R = List->NewRecord();
      ++LastId;
      R->SetDataValue(0, dvvValueVx, Variant(LastId));
      R->SetDataValue(1, dvvValueVx, Variant(0));
      R->SetDataValue(2, dvvValueVx, Variant(String("Fetched ") + IntToStr(LastId)));
      List->AddRecord(std::move(R));
    }
    return Count;
  }

  std::vector<Integer> Requests;
  // Whether requests really add records, as a driver with more rows does.
  bool Supply = false;
  Integer LastId = 0;
  std::function<void()> OnFetch;
};

// The data grid with the tree elements it draws recorded.
class TViewModeTestGrid : public TCustomDBGridVx {
 public:
  using TCustomDBGridVx::TCustomDBGridVx;

  struct TDrawnElement {
    TRect Rect;
    TTreeElementVx Element;
  };
  void DrawGridTreeElement(TCanvas* Canvas, const TRect& Rect, TTreeElementVx Element, bool BackDot, Double ScaleX,
                           Double ScaleY, TTreeViewGlyphStyleVx GlyphStyle) override {
    Drawn.push_back({Rect, Element});
    TCustomDBGridVx::DrawGridTreeElement(Canvas, Rect, Element, BackDot, ScaleX, ScaleY, GlyphStyle);
  }
  std::vector<TDrawnElement> Drawn;
};

// A form with an open in-memory table of the fields Id, Parent (integers)
// and Name, a data source over it and a view-mode grid at (10, 10),
// 400 x 240, bound to it. The table starts empty.
class GridViewModeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    HeadlessBackend()->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Table = new TFetchingMemTable(Form);
    TMTDataStructVx* S = Table->MemTableData()->DataStruct();
    for (const char* N : {"Id", "Parent"}) {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(N);
      F->SetNumericDataType(fdtIntegerVx);
    }
    auto* Name = S->CreateField<TMTStringDataFieldVx>();
    Name->SetFieldName("Name");
    Name->SetSize(20);
    Table->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
  }

  void TearDown() override { FreeTestForm(Form); }

  // The grid, bound once the table holds what the test wants.
  TViewModeTestGrid* MakeGrid(const TRect& R = TRect(10, 10, 410, 250)) {
    Grid = new TViewModeTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    Grid->SetDataSource(Source);
    ProcessPendingMessages();
    return Grid;
  }

  void AppendRecords(Integer From, Integer To) {
    for (Integer I = From; I <= To; ++I)
      Table->AppendRecord({Variant(I), Variant(0), Variant(String("Name ") + IntToStr(I))});
    Table->LastId = To;
  }

  // Records (Id, Parent) named "Node <Id>", shown as a fully expanded tree
  // from the first record.
  void AppendExpandedTree(const std::vector<std::pair<Integer, Integer>>& Nodes) {
    for (const auto& [Id, Parent] : Nodes)
      Table->AppendRecord({Variant(Id), Variant(Parent), Variant(String("Node ") + IntToStr(Id))});
    Table->TreeList()->SetKeyFieldName("Id");
    Table->TreeList()->SetRefParentFieldName("Parent");
    Table->TreeList()->SetActive(true);
    Table->TreeList()->FullExpand();
    Table->First();
  }

  Integer Top() { return Grid->TopDataOffset(); }
  Integer DataRows() { return Grid->RowCount() - Top(); }
  Integer CurrentId() { return Table->FieldByName("Id")->AsInteger(); }

  TForm* Form = nullptr;
  TFetchingMemTable* Table = nullptr;
  TDataSource* Source = nullptr;
  TViewModeTestGrid* Grid = nullptr;
};

}  // namespace vx::test
