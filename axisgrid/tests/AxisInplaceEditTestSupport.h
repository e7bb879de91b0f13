#pragma once
// The grid the in-place editor tests drive.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx::test {

// stand-in until the grid's test descendant lands: bars along the columns,
// the current record in every row, and the editor the axis grid makes.
class TEditorTestGrid : public TCustomDBAxisGridVx {
 public:
  explicit TEditorTestGrid(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
    SetFixedColCount(0);
    SetFixedRowCount(0);
    SetRowCount(2);
    SetOptions(Options() + goEditingVx);
  }
  Integer GetSelectedIndex() override { return Col(); }
  TInplaceEdit* CreateEditor() override { return new TDBAxisGridInplaceEdit(this); }
  bool CanEditModify() override { return true; }
  bool CanEditShow() override { return TCustomGridVx::CanEditShow() && DataLink()->Active(); }
  bool CanEditAcceptKey(Char) override { return true; }
  TDBAxisGridInplaceEdit* Editor() { return dynamic_cast<TDBAxisGridInplaceEdit*>(InplaceEditor()); }
  void EditButtonClick() override {
    ++EditButtonClicks;
    TCustomDBAxisGridVx::EditButtonClick();
  }
  Integer EditButtonClicks = 0;
};

}  // namespace vx::test
