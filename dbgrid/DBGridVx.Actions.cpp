// DBGridVx: how keys and the mouse extend the selection, which selection
// kinds are allowed, and the platform's standard edit actions.
#include <cstdlib>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/StdActns.h"
#include "platform/win/Clipboard.h"

namespace vx {

// Zero means that the format is not available; CheckPasteAction then looks for plain text alone.
UINT CF_ZIVEDOD = 0;

namespace {

// Reduces steps and compare results to -1, 0 or 1, so that DoSelection can compare a direction
// with a position relative to the anchor.
Integer SignOf(Integer Value) { return Value > 0 ? 1 : (Value < 0 ? -1 : 0); }

}  // namespace

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

void TCustomDBGridVx::ClearSelection() {
  // The bookmarks are cleared even when no selection type is set; the early return below skips
  // just the repainting.
  if (FOptions.Contains(dgMultiSelect)) FBookmarks->Clear();
  FShiftRange.Selecting = false;
  if (FSelection->SelectionType() == gstNon) return;
  FSelection->Clear();
  Invalidate();
  InvalidateEditor();
}

void TCustomDBGridVx::CheckClearSelection() {
  if (FOptionsVx.Contains(dghClearSelection)) ClearSelection();
  // The range ends even if the option keeps the selection, so the next extending step sets a new
  // anchor.
  FShiftRange.Selecting = false;
}

bool TCustomDBGridVx::CanSelectType(TDBGridVxSelectionType Value) {
  if (Value == gstNon) return true;
  // Without multiselect no kind but gstNon passes, whatever the allowed set holds.
  if (!FOptions.Contains(dgMultiSelect) || !FAllowedSelections.Contains(Value)) return false;
  if (Value == gstRecordBookmarks || Value == gstAll) return true;
  // Row selection rules out the kinds that cover part of a row, such as a rectangle or columns.
  return !FOptions.Contains(dgRowSelect);
}

void TCustomDBGridVx::SetAllowedSelections(TDBGridVxAllowedSelections Value) {
  if (FAllowedSelections == Value) return;
  // Stored first; a selection whose kind has just been ruled out is then dropped.
  FAllowedSelections = Value;
  const TDBGridVxSelectionType Current = FSelection->SelectionType();
  if (Current != gstNon && !FAllowedSelections.Contains(Current)) ClearSelection();
}

void TCustomDBGridVx::DoSelection(bool Select, Integer Direction, bool MaxDirection, bool RowOnly) {
  TAxisGridDataLinkVx* Link = DataLink();
  // DS is null while the link is inactive, and the code below tests it before using it.
  TDataSet* DS = Link->Active() ? Link->DataSet() : nullptr;
  // The grid's own update lock, released with the size change it may have
  // held back.
  auto EndGridUpdate = [this] {
    EndUpdate();
    // Runs when the outermost lock is released; inside an outer lock the size change keeps
    // waiting.
    if (UpdateLock() == 0 && FSizeChanged) DoAfterSizeChanged();
  };

  if (RowOnly || FOptions.Contains(dgRowSelect)) {
    Select = Select && CanSelectType(gstRecordBookmarks);
    TBookmarkListVx* Rows = FBookmarks.get();
    BeginUpdate();
    Rows->BeginUpdate();
    bool ControlsDisabled = false;
    bool Walked = true;
    {
      // Ends what was begun in reverse order, also when a step throws. The block closes before the
      // checks below it, so these see the locks released.
      TScopeGuard Cleanup([&] {
        if (ControlsDisabled) DS->EnableControls();
        Rows->EndUpdate();
        EndGridUpdate();
      });
      // Controls are disabled for long walks, at least as many steps as the link buffers or up to
      // the end. A modified record, or a data set already at that end, keeps them enabled.
      if (Select && DS && !DS->Modified() && (std::abs(Direction) >= Link->RecordCount() || MaxDirection) &&
          !(Direction > 0 ? DS->Eof() : DS->Bof())) {
        DS->DisableControls();
        ControlsDisabled = true;
      }
      while (Direction != 0) {
        const Integer Step = SignOf(Direction);
        if (FOptions.Contains(dgMultiSelect) && DS) {
          if (!Select) {
            CheckClearSelection();
          } else if (FShiftRange.Selecting) {
            // With the anchor at record 5 and the current record at 8, a step of -1 gives Cmp 1
            // and a sum of 0, so 8 leaves the range before the move to 7.
            const Integer Cmp = SignOf(Rows->Compare(Rows->CurrentRow(), FShiftRange.Anchor));
            // Moving back towards the anchor: the record leaves the range.
            if (Cmp + Step == 0) Rows->SetCurrentRowSelected(FShiftRange.AntiSelection && FShiftRange.AnchorSelected);
          } else {
            // The first extending step makes the current record the anchor and remembers whether
            // it was selected. With AntiSelection the range takes the opposite state, so starting
            // from a selected record deselects.
            FShiftRange.Anchor = Rows->CurrentRow();
            FShiftRange.AnchorSelected = Rows->CurrentRowSelected();
            Rows->SetCurrentRowSelected(FShiftRange.AntiSelection ? !FShiftRange.AnchorSelected : true);
            FShiftRange.Selecting = true;
          }
        }
        // MoveBy gives 0 when the data set cannot move further. With MaxDirection this is what
        // ends the loop, since Direction is then never reduced.
        if (MoveBy(Step) == 0) {
          Walked = false;
          break;
        }
        if (Select && FShiftRange.Selecting && FOptions.Contains(dgMultiSelect) && DS) {
          const Integer Cmp = SignOf(Rows->Compare(Rows->CurrentRow(), FShiftRange.Anchor));
          // The record reached joins the range just when the step led away from the anchor; on the
          // way back nothing is added.
          if (Cmp == Step) Rows->SetCurrentRowSelected(FShiftRange.AntiSelection ? !FShiftRange.AnchorSelected : true);
        }
        if (!MaxDirection) Direction -= Step;
      }
    }
    if (!Walked) return;
  } else {
    Select = Select && CanSelectType(gstRectangle);
    if (Select && DS) {
      BeginUpdate();
      TScopeGuard End([&] { EndGridUpdate(); });
      TDBGridVxSelectionRect* R = FSelection->Rect();
      if (FSelection->SelectionType() != gstRectangle) {
        R->Clear();
        // The rectangle starts at the cell that is current before the move; the Select call after
        // the move stretches it to the new one.
        R->Select(RawToDataColumn(Col()), DS->Bookmark(), false);
      }
      if (MaxDirection) {
        if (!TCustomGridVx::Options().Contains(goAlwaysShowEditorVx)) HideEditor();
        // With MaxDirection the sign matters and not the distance: 1 goes to the last record,
        // other values to the first.
        if (Direction == 1)
          DS->Last();
        else
          DS->First();
      } else {
        MoveBy(Direction);
      }
      R->Select(RawToDataColumn(Col()), DS->Bookmark(), true);
    } else {
      MoveBy(Direction);
    }
  }
  if (UpdateLock() == 0) Update();
}

// ---------------------------------------------------------------------------
// Edit actions
// ---------------------------------------------------------------------------

namespace {

// The grid's edit action of an action class, with what it needs.
struct TGridEditActionLineVx {
  TClass ActionClass;
  TGridEditActionVx Needs;
  // A pointer to the grid's member that tells whether the action can run now. ExecuteAction and
  // UpdateAction share it, so the enabled state and the execution follow the same rule.
  bool (TCustomDBGridVx::*Check)();
};

const TGridEditActionLineVx* FindEditActionLine(TBasicAction* Action) {
  static const TGridEditActionLineVx Lines[] = {
      {TEditCopy::StaticClass(), geaCopyVx, &TCustomDBGridVx::CheckCopyAction},
      {TEditPaste::StaticClass(), geaPasteVx, &TCustomDBGridVx::CheckPasteAction},
      {TEditCut::StaticClass(), geaCutVx, &TCustomDBGridVx::CheckCutAction},
      {TEditSelectAll::StaticClass(), geaSelectAllVx, &TCustomDBGridVx::CheckSelectAllAction},
      {TEditDelete::StaticClass(), geaDeleteVx, &TCustomDBGridVx::CheckDeleteAction},
  };
  // Classes derived from a standard action match too, and the first fitting line wins. Action must
  // not be null; both callers check that.
  for (const TGridEditActionLineVx& L : Lines)
    if (Action->InheritsFrom(L.ActionClass)) return &L;
  return nullptr;
}

}  // namespace

bool TCustomDBGridVx::ExecuteAction(TBasicAction* Action) {
  // The data link gets the action first; the grid's own edit actions follow and need the focus.
  if (DataLink()->ExecuteAction(Action)) return true;
  if (!Action || !Focused()) return false;
  const TGridEditActionLineVx* L = FindEditActionLine(Action);
  // False tells the caller that the grid did not handle the action, so another target can be
  // tried.
  if (!L || !FEditActions.Contains(L->Needs) || !(this->*(L->Check))()) return false;
  switch (L->Needs) {
    case geaCopyVx:
      // The handler may be unset. The action still counts as handled then, although nothing is
      // copied.
      if (DBGridVx_DoCopyAction()) DBGridVx_DoCopyAction()(this, false);
      break;
    case geaPasteVx:
      if (DBGridVx_DoPasteAction()) DBGridVx_DoPasteAction()(this, false);
      break;
    case geaCutVx:
      if (DBGridVx_DoCutAction()) DBGridVx_DoCutAction()(this, false);
      break;
    case geaSelectAllVx:
      FSelection->SelectAll();
      break;
    case geaDeleteVx:
      if (DBGridVx_DoDeleteAction()) DBGridVx_DoDeleteAction()(this, false);
      break;
  }
  return true;
}

bool TCustomDBGridVx::UpdateAction(TBasicAction* Action) {
  if (DataLink()->UpdateAction(Action)) return true;
  if (!Action || !Focused()) return false;
  const TGridEditActionLineVx* L = FindEditActionLine(Action);
  // Enabled is set through TCustomAction, so an action of another kind is left to others.
  auto* Custom = dynamic_cast<TCustomAction*>(Action);
  if (!L || !Custom || !FEditActions.Contains(L->Needs)) return false;
  // A failed check disables the action but still returns true, because the grid has decided its
  // state.
  Custom->SetEnabled((this->*(L->Check))());
  return true;
}

bool TCustomDBGridVx::CheckPasteAction() {
  if (!DataLink()->Active() || ReadOnly()) return false;
  TDataSet* DS = DataLink()->DataSet();
  if (!DS->CanModify()) return false;
  TClipboard* Clip = Clipboard();
  // Either the grid's own cell format or plain text will do.
  const bool HasCells = CF_ZIVEDOD != 0 && Clip->HasFormat(static_cast<Word>(CF_ZIVEDOD));
  if (!HasCells && !Clip->HasFormat(CF_TEXT)) return false;
  // While a record is being inserted, pasting fills that new record and needs no update
  // permission.
  return DS->State() == dsInsert || AllowedOperations().Contains(alopUpdateVx);
}

bool TCustomDBGridVx::CheckDeleteAction() {
  if (!DataLink()->Active() || ReadOnly()) return false;
  TDataSet* DS = DataLink()->DataSet();
  if (DS->IsEmpty() || !DS->CanModify()) return false;
  switch (FSelection->SelectionType()) {
    case gstRecordBookmarks:
    case gstAll:
      // For whole records the permission to delete counts, not the one to update.
      return AllowedOperations().Contains(alopDeleteVx);
    case gstRectangle:
    case gstColumns:
      // Deleting cells clears their values.
      return AllowedOperations().Contains(alopUpdateVx);
    case gstNon:
      // With nothing selected the action is not available, even though there is a current record.
      break;
  }
  return false;
}

}  // namespace vx
