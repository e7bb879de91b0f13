// The merged title matrix that the table-shaped exports write.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/DBGridVxImpExp.h"

namespace vx::test {
namespace {

class MultiTitleMatrixTest : public DBGridFixture {
 protected:
  // Each cell as "text:cols,rows" (or "-" for a covered one), by level then column.
  String Describe(const std::vector<const char*>& Captions) {
    Grid->Columns()->Clear();
    for (const char* C : Captions) Grid->Columns()->Add()->Title()->SetCaption(C);
    Grid->HeadTree()->CreateFieldTree(Grid);
    TDBGridMultiTitleExportNodeMatrixVx M;
    CalcMultiTitleMatrix(Grid, M);
    String R;
    const std::size_t Levels = M.empty() ? 0 : M[0].size();
    for (std::size_t L = 0; L < Levels; ++L) {
      if (L) R += " / ";
      for (std::size_t C = 0; C < M.size(); ++C) {
        if (C) R += " ";
        const TDBGridMultiTitleExportNodeVx* N = M[C][L];
        R += N ? N->Text + ":" + IntToStr(N->MergeColCount) + "," + IntToStr(N->MergeRowCount) +
                     (N->Column == Grid->Columns()->Columns(Integer(C)) ? "c" : "")
               : "-";
      }
    }
    FreeMultiTitleMatrix(M);
    return R;
  }
};

TEST_F(MultiTitleMatrixTest, RepeatsMergeIntoOneCell) {
  struct {
    std::vector<const char*> Captions;
    const char* Matrix;
  } Cases[] = {
      // The single-level D spans both rows; A spans its two children.
      {{"A|B", "A|C", "D"}, "A:1,0 - D:0,1c / B:0,0c C:0,0c -"},
      {{"X", "Y"}, "X:0,0c Y:0,0c"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Describe(C.Captions), C.Matrix);
}

}  // namespace
}  // namespace vx::test
