// Axis bar: stepping a cell's value, check-box state, clipboard and the
// bar's popup menu.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

bool TAxisBarVx::CanStepValue(TField*& KeyField) {
  KeyField = nullptr;
  return false;
}
void TAxisBarVx::SetNextFieldValue(Double) {}
TCheckBoxState TAxisBarVx::GetCheckboxState() { return cbUnchecked; }
void TAxisBarVx::SetCheckboxState(TCheckBoxState) {}
void TAxisBarVx::ClearValue() {}
void TAxisBarVx::CopyValueToClipboard() {}
void TAxisBarVx::CutValueToClipboard() {
  CopyValueToClipboard();
  ClearValue();
}
void TAxisBarVx::PasteValueFromClipboard() {}
void TAxisBarVx::LoadFromFileDialog() {}
void TAxisBarVx::SaveToFileDialog() {}
TPicture* TAxisBarVx::GetPictureFromBlobField() { return nullptr; }
TPopupMenu* TAxisBarVx::GetPopupMenu() { return nullptr; }
TPopupMenu* TAxisBarVx::GetSystemPopupMenu() { return nullptr; }
void TAxisBarVx::FormSystemPopupMenu(TPopupMenu*) {}

}  // namespace vx
