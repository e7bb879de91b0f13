// The grid's side of its width optimiser: the width members an application
// calls or overrides on the grid, forwarding to the width optimiser, which
// the grid makes when widths are first fitted; the host through which the
// optimiser reaches the grid's protected side; and the grid's two
// find-dialog entry points.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridWidthOptimizerVx.h"

namespace vx {

class TCustomDBGridVx::TWidthOptimizerHost final : public IDBGridWidthOptimizerHostVx {
 public:
  explicit TWidthOptimizerHost(TCustomDBGridVx* Grid) : G(Grid) {}

  void CalcTitleWidth(TColumnVx* Column, Integer& W) override { G->CalcTitleWidth(Column, W); }
  void CalcDataWidth(TColumnVx* Column, Integer& W) override { G->CalcDataWidth(Column, W); }
  void CalcFooterWidth(TColumnVx* Column, Integer& W) override { G->CalcFooterWidth(Column, W); }
  void GetFooterParams(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor& Background,
                       TAlignment& Alignment, TGridDrawState State, String& Text) override {
    G->GetFooterParams(DataCol, Row, Column, AFont, Background, Alignment, State, Text);
  }
  bool AllowWordWrap() const override { return G->FAllowWordWrap; }

 private:
  TCustomDBGridVx* G;
};

TDBGridWidthOptimizerVx& TCustomDBGridVx::WidthOptimizerWork() {
  if (!FWidthOptimizer)
    FWidthOptimizer = std::make_unique<TDBGridWidthOptimizerVx>(this, std::make_unique<TWidthOptimizerHost>(this));
  return *FWidthOptimizer;
}

void TCustomDBGridVx::OptimizeColsWidth(TColumnsVxList* ColumnsList, Integer CheckRowCount, Integer MaxWaitingTime) {
  WidthOptimizerWork().OptimizeColsWidth(ColumnsList, CheckRowCount, MaxWaitingTime);
}
void TCustomDBGridVx::OptimizeAllColsWidth(Integer CheckRowCount, Integer MaxWaitingTime) {
  WidthOptimizerWork().OptimizeAllColsWidth(CheckRowCount, MaxWaitingTime);
}
void TCustomDBGridVx::OptimizeSelectedColsWidth(TColumnVx* Column, Integer MaxWaitingTime) {
  WidthOptimizerWork().OptimizeSelectedColsWidth(Column, MaxWaitingTime);
}
void TCustomDBGridVx::CalcTitleWidth(TColumnVx* Column, Integer& W) { WidthOptimizerWork().CalcTitleWidth(Column, W); }
void TCustomDBGridVx::CalcDataWidth(TColumnVx* Column, Integer& W) { WidthOptimizerWork().CalcDataWidth(Column, W); }
void TCustomDBGridVx::CalcFooterWidth(TColumnVx* Column, Integer& W) {
  WidthOptimizerWork().CalcFooterWidth(Column, W);
}

// The find dialog.

bool TCustomDBGridVx::IsFindDialogShowAsModal() { return true; }

void TCustomDBGridVx::ExecuteFindDialog(const String& Text, const String& FieldName, bool Modal) {
  if (FCenter) {
    FCenter->ExecuteFindDialog(this, Text, FieldName, Modal);
    return;
  }
  if (ExecuteDBGridVxFindDialogProc) ExecuteDBGridVxFindDialogProc(this, Text, String(), TColumnFieldsArrVx(), Modal);
}

}  // namespace vx
