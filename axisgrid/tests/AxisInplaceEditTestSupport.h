#pragma once
// The grid the in-place editor tests drive: the axis grid's test grid with
// the editing a data grid gives it (its cells may be edited, and it counts
// the clicks its edit buttons report and the Up and Down keys it takes).

#include "axisgrid/DBAxisGridsVx.h"
#include "axisgrid/tests/AxisGridTestSupport.h"

namespace vx::test {

class TEditorTestGrid : public TAxisGridTestGrid {
 public:
  explicit TEditorTestGrid(TComponent* AOwner) : TAxisGridTestGrid(AOwner) { SetOptions(Options() + goEditingVx); }
  bool CanEditModify() override { return true; }
  TDBAxisGridInplaceEdit* Editor() { return dynamic_cast<TDBAxisGridInplaceEdit*>(InplaceEditor()); }
  // The edited text and the key behind it, as the grid keeps them.
  const String& EditedText() const { return FEditText; }
  const Variant& EditKeyValue() const { return FEditKeyValue; }
  void EditButtonClick() override {
    ++EditButtonClicks;
    TAxisGridTestGrid::EditButtonClick();
  }
  Integer EditButtonClicks = 0;
  // Up and Down keys the grid took.
  Integer UpDownKeys = 0;
  void SelectionActiveChanged() override {
    ++SelectionActiveChanges;
    TAxisGridTestGrid::SelectionActiveChanged();
  }
  Integer SelectionActiveChanges = 0;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key == VK_UP || Key == VK_DOWN) ++UpDownKeys;
    TAxisGridTestGrid::KeyDown(Key, Shift);
  }
};

}  // namespace vx::test
