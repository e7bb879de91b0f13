// The vertical grid's focus (leaving it, taking it, the input method and
// keyboard layout around it), the wheel over an open list, and its data-set
// actions.
#include "platform/db/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

bool TCustomDBVertGridVx::ExecuteAction(TBasicAction* Action) {
  // Without a data link the action is reported as not handled.
  return DataLink() && DataLink()->ExecuteAction(Action);
}

bool TCustomDBVertGridVx::UpdateAction(TBasicAction* Action) {
  return DataLink() && DataLink()->UpdateAction(Action);
}

void TCustomDBVertGridVx::DoExit() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active()) {
    try {
      TDataSet* DS = Link->DataSet();
      // A new record is dropped only if neither the data set nor the link holds a change; the link
      // is asked too because it can have an edit the data set has not yet received. Otherwise the
      // pending edit is written to the record.
      if (FOptions.Contains(dgvhCancelOnExit) && DS->State() == dsInsert && !DS->Modified() && !Link->IsModified())
        DS->Cancel();
      else
        Link->UpdateRecord();
    } catch (...) {
      // When cancelling or updating fails, focus returns to the grid and the exception goes on, so
      // the inherited DoExit does not run.
      if (CanFocus()) SetFocus();
      throw;
    }
  }
  TCustomDBAxisGridVx::DoExit();
}

}  // namespace vx

namespace vx {

// --- focus and input method ------------------------------------------------

bool TCustomDBVertGridVx::HasAcquiredFocus() {
  if (TCustomDBAxisGridVx::HasAcquiredFocus()) return true;
  // Focus inside the search panel counts as the grid's own while the search editor mode is on.
  return SearchEditorMode() && SearchPanel() && SearchPanel()->InternalGetActive();
}

void TCustomDBVertGridVx::SetFocus() {
  TDBVertGridSearchPanelControlVx* C = SearchPanelControl();
  if (SearchEditorMode() && C && C->Visible()) {
    if (C->FindEditor() && C->FindEditor()->CanFocus()) C->FindEditor()->SetFocus();
    // With the search panel visible the grid does not take the focus itself, even if the panel's
    // editor cannot take it.
    return;
  }
  TCustomDBAxisGridVx::SetFocus();
}

void TCustomDBVertGridVx::WMSetFocus(TMessage& Message) {
  // The axis grid applies the input method settings unless the focus comes
  // back from the editor.
  TCustomDBAxisGridVx::WMSetFocus(Message);
  InvalidateRow(Row());
}

void TCustomDBVertGridVx::WMKillFocus(TMessage& Message) {
  if (SysLocale().FarEast) {
    SetImeName(Screen()->DefaultIme());
    SetImeMode(imDontCare);
  }
  TCustomDBAxisGridVx::WMKillFocus(Message);
  // WParam is the window receiving the focus. A move into the grid's own editor keeps the keyboard
  // layout; a move elsewhere restores the default one.
  if (!IsInplaceEditorWindow(reinterpret_cast<HWND>(Message.WParam)))
    ActivateKeyboardLayout(Screen()->DefaultKbLayout(), KLF_ACTIVATE);
  InvalidateRow(Row());
}

void TCustomDBVertGridVx::UpdateEdit() {
  TCustomDBAxisGridVx::UpdateEdit();
  // The inherited call comes first because it can change whether the editor is visible.
  if (InplaceEditorVisible()) UpdateIme();
}

void TCustomDBVertGridVx::CMMouseWheel(TMessage& Message) {
  auto* Editor = dynamic_cast<TDBAxisGridInplaceEdit*>(InplaceEditor());
  if (Editor && InplaceEditorVisible() && Editor->DroppedDown() && Editor->ActiveList()) {
    const TCMMouseWheel W = TCMMouseWheel::From(Message);
    // The open list gets the wheel first; if it reports the message as not handled, the grid's
    // inherited handling follows.
    Message.Result = Editor->ActiveListDoMouseWheel(W.ShiftState, W.WheelDelta, W.Pos) ? 1 : 0;
    if (Message.Result) return;
  }
  TCustomDBAxisGridVx::CMMouseWheel(Message);
}

}  // namespace vx
