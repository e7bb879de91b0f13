#pragma once
// Shared by the vertical grid tests: a recording double of the grid that
// counts its layouts and repaints, and a fixture with a form on the
// headless screen, a small data set (ID integer, NAME string, AMOUNT float,
// NOTE memo) behind a data source, and a grid on the form bound to it.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::test {

class TVertGridTestGrid : public TCustomDBVertGridVx {
 public:
  explicit TVertGridTestGrid(TComponent* AOwner) : TCustomDBVertGridVx(AOwner) {}

  using TCustomDBVertGridVx::Loaded;
  using TCustomDBVertGridVx::Loading;

  void LayoutChanged() override {
    ++LayoutChangedCount;
    TCustomDBVertGridVx::LayoutChanged();
  }
  void Invalidate() override {
    ++InvalidateCount;
    TCustomDBVertGridVx::Invalidate();
  }
  using TCustomDBVertGridVx::ChangeScale;
  using TCustomDBVertGridVx::DoExit;
  using TCustomDBVertGridVx::KeyDown;
  void InternalLayout() override {
    ++InternalLayoutCount;
    TCustomDBVertGridVx::InternalLayout();
  }
  bool RowCategoriesActive() override { return CategoriesActive; }

  void RowCategoriesStructureObsolete() override { ++CategoriesObsoleteCount; }
  void CheckRebuildRowCategories() override { ++CategoriesRebuildCount; }

  // A stand-in flat list of categories: each item is the index of a field
  // row in Rows, or -1 for a category row.
  Integer RowCategoriesFlatCount() override { return static_cast<Integer>(FlatItems.size()); }
  TFieldRowVx* RowCategoriesFlatFieldRow(Integer Index) override {
    if (Index < 0 || Index >= RowCategoriesFlatCount() || FlatItems[static_cast<size_t>(Index)] < 0) return nullptr;
    return Rows()->Items(FlatItems[static_cast<size_t>(Index)]);
  }
  Integer RowCategoriesFlatIndexOf(TFieldRowVx* Row) override {
    for (size_t I = 0; I < FlatItems.size(); ++I)
      if (FlatItems[I] == Row->Index()) return static_cast<Integer>(I);
    return -1;
  }
  Integer RowCategoriesFlatRowHeight(Integer Index) override {
    TFieldRowVx* R = RowCategoriesFlatFieldRow(Index);
    return R ? R->CalcRowHeight() : CategoryRowHeight;
  }

  void Reset() {
    LayoutChangedCount = InvalidateCount = CategoriesObsoleteCount = CategoriesRebuildCount = InternalLayoutCount = 0;
  }

  bool CategoriesActive = false;
  std::vector<Integer> FlatItems;
  Integer CategoryRowHeight = 21;

  Integer LayoutChangedCount = 0;
  Integer InvalidateCount = 0;
  Integer CategoriesObsoleteCount = 0;
  Integer CategoriesRebuildCount = 0;
  Integer InternalLayoutCount = 0;
};


class VertGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 40);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    DS->FieldDefs()->Add("NOTE", ftMemo);
    DS->AddRecordValues({Variant(7), Variant(String("abc")), Variant(2.5), Variant(String("memo text"))});
    DS->AddRecordValues({Variant(8), Variant(String("cab")), Variant(3.5), Variant(String("other"))});
    DS->Open();
    DS->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = new TVertGridTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 300, 300);
    Pump();
    Grid->Reset();
  }

  void TearDown() override { FreeTestForm(Form); }

  // Puts a grid of class T in place of the fixture's one, bound with rows.
  template <class T>
  T* ReplaceGridWith() {
    delete Grid;
    T* G = new T(Form);
    Grid = G;
    G->SetParent(Form);
    G->SetBounds(10, 10, 300, 300);
    BindWithRows();
    return G;
  }

  // Binds the grid and gives it one customised row per field.
  void BindWithRows() {
    Grid->SetDataSource(Source);
    Grid->Rows()->AddAllRows(true);
    Pump();
    Grid->Reset();
  }

  void SetOption(TDBVHGridOption Option, bool On) {
    TDBVHGridOptions O = Grid->Options();
    if (On)
      O.Include(Option);
    else
      O.Exclude(Option);
    Grid->SetOptions(O);
  }

  TFieldRowVx* RowOf(const String& FieldName) {
    for (Integer I = 0; I < Grid->Rows()->Count(); ++I)
      if (Grid->Rows()->Items(I)->FieldName() == FieldName) return Grid->Rows()->Items(I);
    return nullptr;
  }

  // The height of "Wg" in Font, as the rows measure it.
  Integer Wg(TFont* Font) {
    TCanvas* C = GetScreenCanvas();
    C->SetFont(Font);
    return C->TextHeight("Wg");
  }

  static void Pump() { ProcessPendingMessages(); }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TVertGridTestGrid* Grid = nullptr;
};

}  // namespace vx::test
