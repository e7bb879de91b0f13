#pragma once
// Shared by the spreadsheet export tests: the data grid fixture with a small
// data set of its own (ID, NAME, AMOUNT) and a scratch folder for files.
// Every workbook a test leaves in the folder is opened by openpyxl when the
// test ends (one reader run per test); one that does not open fails it.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "dbgrid/DBGridVxGrouping.h"

namespace vx::test {

// One group of the tree: its key, how many records it holds, whether it is expanded.
struct TGroupSpec {
  const char* Key;
  Integer Count;
  bool Expanded;
};

// The grid's group tree as the grid builds it: a group of Level per spec
// over its records, whose view record numbers follow one another from 0.
inline void BuildGroupTree(TCustomDBGridVx* Grid, TGridDataGroupLevelVx* Level, std::initializer_list<TGroupSpec> Specs) {
  TGridGroupDataTreeVx* Tree = Grid->DataGrouping()->GroupDataTree();
  Tree->Clear();
  Integer Rec = 0;
  for (const TGroupSpec& S : Specs) {
    auto* G = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", nullptr, nullptr));
    G->SetNodeType(dntDataGroupVx);
    G->SetDataGroupLevel(Level);
    G->SetKeyValue(Variant(S.Key));
    G->SetDisplayValue(S.Key);
    G->SetDataSetRecordViewNo(Rec);
    for (Integer I = 0; I < S.Count; ++I)
      static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", G, nullptr))->SetDataSetRecordViewNo(Rec++);
    G->SetExpanded(S.Expanded);
  }
}

class SpreadsheetExportFixture : public DBGridFixture {
 protected:
  void TearDown() override {
    CheckWorkbooksOpen();
    std::error_code Ignored;
    std::filesystem::remove_all(Dir, Ignored);
    DBGridFixture::TearDown();
  }
  // The data set holds these records (ID, NAME, AMOUNT); a Null stays null.
  void Records(const std::vector<std::vector<Variant>>& Rows) {
    DS->Close();
    DS->EmptyDataSet();
    for (const auto& R : Rows) DS->AddRecordValues(R);
    DS->Open();
    DS->First();
  }
  void ThreeRecords() {
    Records({{Variant(1), Variant("a"), Variant(1.5)},
             {Variant(2), Variant("b"), Null()},
             {Variant(3), Variant("c"), Variant(4.0)}});
  }
  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }
  // A file of that name in the scratch folder, which is made on first use.
  String Path(const String& Name) {
    std::filesystem::create_directories(Dir);
    return Dir + "/" + Name;
  }
  void CheckWorkbooksOpen() {
    std::error_code Missing;
    bool Any = false;
    for (const auto& E : std::filesystem::directory_iterator(Dir, Missing)) Any |= E.path().extension() == ".xlsx";
    if (!Any) return;
    bool Ok = false;
    const String Out = test::RunCommand(readback::ShellQuoted(VX_READBACK_PYTHON3) + " " +
                                            readback::ShellQuoted(String(VX_READBACK_SOURCE_DIR) +
                                                                  "/xlsx/tests/check_openpyxl.py") +
                                            " " + readback::ShellQuoted(Dir) + " 2>&1",
                                        Ok);
    EXPECT_TRUE(Ok) << Out;
  }
  std::vector<String> Files() {
    std::vector<String> R;
    for (const auto& E : std::filesystem::directory_iterator(Dir)) R.push_back(E.path().filename().string());
    return R;
  }

  String Dir = ::testing::TempDir() + "vx_sheetexp_" + std::to_string(::getpid());
};

}  // namespace vx::test
