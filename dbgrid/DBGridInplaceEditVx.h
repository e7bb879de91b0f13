#pragma once
// The data grid's cell editor (TDBGridInplaceEdit).

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;

// The data grid's cell editor: the axis grid's editor with the grid's own
// keys (Enter as Tab, copying from the previous record, the search and find
// keys) in front of the base key handling.
class TDBGridInplaceEdit : public TDBAxisGridInplaceEdit {
  VX_CLASS(TDBGridInplaceEdit, TDBAxisGridInplaceEdit)
 public:
  explicit TDBGridInplaceEdit(TComponent* AOwner);
  TCustomDBGridVx* GetGrid() const;
  // The column the editor edits; nil without one.
  TColumnVx* GetColumn() const;
  // The red dotted mark on the lowest pixel row while a required field of
  // the edited record is still empty (the column's event may decide).
  virtual void PaintRequiredState(TCanvas* ACanvas);

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Paint() override;
  // Focus leaving for another window than the grid closes its in-title list.
  void WMKillFocus(TMessage& Message) override;
};

}  // namespace vx
