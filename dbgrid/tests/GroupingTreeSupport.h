#pragma once
// Shared by the grouping tree and footer tests: a real in-memory table of
// the fields Id, Dept (text), Sub and Amount (integers) on a form of the
// headless screen, a grid over it with customised columns, levels bound
// to columns, and the tree written out as text.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {

class GroupingTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Table = new TMemTableVx(Form);
    TMTDataStructVx* S = Table->MemTableData()->DataStruct();
    auto Int = [S](const char* Name) {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(Name);
      F->SetNumericDataType(fdtIntegerVx);
    };
    Int("Id");
    auto* Dept = S->CreateField<TMTStringDataFieldVx>();
    Dept->SetFieldName("Dept");
    Dept->SetSize(20);
    Int("Sub");
    Int("Amount");
    Table->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
  }

  void TearDown() override { FreeTestForm(Form); }

  // Records of (Dept, Sub, Amount); Id counts from 1.
  void AddRecords(const std::vector<std::vector<Variant>>& Rows) {
    for (const auto& R : Rows) Table->AppendRecord({Variant(++LastId), R[0], R[1], R[2]});
  }

  // The grid with its columns made its own, so that levels stay bound.
  TCustomDBGridVx* MakeGrid() {
    Grid = new TDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 300);
    Grid->SetDataSource(Source);
    Grid->Columns()->RebuildColumns();
    Groups = Grid->DataGrouping();
    ProcessPendingMessages();
    return Grid;
  }

  TColumnVx* Col(const char* FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == FieldName) return Grid->Columns()->Columns(I);
    return nullptr;
  }

  TDBGridVxDataGroupLevelVx* AddLevel(const char* FieldName, TSortOrderVx Order = soAscVx) {
    auto* L = static_cast<TDBGridVxDataGroupLevelVx*>(Groups->GroupLevels()->Add());
    L->SetSortOrder(Order);
    L->SetColumnName(Col(FieldName)->GetName());
    return L;
  }

  TGridGroupDataTreeVx* Tree() { return Groups->GroupDataTree(); }

  // Groups as "key{...}", records as "#view number", footers as "F"; the
  // root's children side by side.
  static String Dump(TGroupDataTreeNodeVx* Node) {
    String S;
    for (Integer I = 0; I < Node->FullItemCount(); ++I) {
      auto* C = static_cast<TGroupDataTreeNodeVx*>(Node->Items(I));
      if (!S.empty()) S += " ";
      switch (C->NodeType()) {
        case dntDataGroupVx:
          S += (VarIsNull(C->KeyValue()) ? String("null") : VarToStr(C->KeyValue())) + "{" + Dump(C) + "}";
          break;
        case dntDataSetRecordVx: S += "#" + IntToStr(C->DataSetRecordViewNo()); break;
        case dntDataGroupFooterVx: S += "F"; break;
      }
    }
    return S;
  }
  String Dump() { return Dump(Tree()->Root()); }

  // Every instant read has been left: a leave now has nothing to leave.
  void ExpectNoInstantRead() { EXPECT_ANY_THROW(Table->InstantReadLeave()); }

  TForm* Form = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
  TDBGridVxDataGroupsVx* Groups = nullptr;
  Integer LastId = 0;
};

}  // namespace vx::test
