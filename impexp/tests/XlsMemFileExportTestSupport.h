#pragma once
// Shared by the spreadsheet export tests: the data grid fixture with a small
// data set of its own (ID, NAME, AMOUNT) and a scratch folder for files.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {

class SpreadsheetExportFixture : public DBGridFixture {
 protected:
  void TearDown() override {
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
  std::vector<String> Files() {
    std::vector<String> R;
    for (const auto& E : std::filesystem::directory_iterator(Dir)) R.push_back(E.path().filename().string());
    return R;
  }

  String Dir = ::testing::TempDir() + "vx_sheetexp_" + std::to_string(::getpid());
};

}  // namespace vx::test
