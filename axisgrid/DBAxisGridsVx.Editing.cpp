// Editing in the axis grid: whether the editor may show and change data,
// which characters it takes, writing the edited text back through the
// selected bar, focus and the input method.

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/win/Windows.h"

namespace vx {

bool TCustomDBAxisGridVx::InplaceEditCanModify(TWinControl*) { return true; }
void TCustomDBAxisGridVx::InplaceEditKeyDown(TWinControl*, Word&, TShiftState) {}
void TCustomDBAxisGridVx::InplaceEditKeyPress(TWinControl*, Char&) {}
void TCustomDBAxisGridVx::InplaceEditKeyUp(TWinControl*, Word&, TShiftState) {}
void TCustomDBAxisGridVx::InplaceEditWndProc(TWinControl*, TMessage&) {}
bool TCustomDBAxisGridVx::AcquireFocus() { return true; }
bool TCustomDBAxisGridVx::CanEditModifyColumn(Integer) { return false; }
bool TCustomDBAxisGridVx::CanEditModifyText() { return false; }
bool TCustomDBAxisGridVx::CanEditorMode() { return false; }
void TCustomDBAxisGridVx::SetIme() {}
void TCustomDBAxisGridVx::UpdateIme() {}
void TCustomDBAxisGridVx::UpdateData() {}
bool TCustomDBAxisGridVx::CanEditShow() { return false; }
bool TCustomDBAxisGridVx::CanEditModify() { return false; }
bool TCustomDBAxisGridVx::CanEditAcceptKey(Char) { return false; }
Integer TCustomDBAxisGridVx::GetEditLimit() { return 0; }
String TCustomDBAxisGridVx::GetEditMask(Integer, Integer) { return "Must be rewrited in the inherited class"; }
String TCustomDBAxisGridVx::GetEditText(Integer, Integer) { return "Must be rewrited in the inherited class"; }
void TCustomDBAxisGridVx::SetEditText(Integer, Integer, const String&) {}
void TCustomDBAxisGridVx::InvalidateEditor() { TCustomGridVx::InvalidateEditor(); }
bool TCustomDBAxisGridVx::InplaceEditorVisible() { return InplaceEditor() != nullptr && InplaceEditor()->Visible(); }
void TCustomDBAxisGridVx::LockEditor() {}
void TCustomDBAxisGridVx::UnlockEditor() {}
void TCustomDBAxisGridVx::WMChar(TMessage& Message) { TCustomGridVx::WMChar(Message); }
void TCustomDBAxisGridVx::CMWantSpecialKey(TMessage& Message) { TCustomGridVx::CMWantSpecialKey(Message); }
void TCustomDBAxisGridVx::WMSetFocus(TMessage& Message) { TCustomGridVx::WMSetFocus(Message); }
void TCustomDBAxisGridVx::WMKillFocus(TMessage& Message) { TCustomGridVx::WMKillFocus(Message); }
void TCustomDBAxisGridVx::WMIMEStartComp(TMessage& Message) { TCustomGridVx::WndProc(Message); }

}  // namespace vx
