// Incremental search in the cells of the current column: typed text finds
// the next record whose value begins with it, the matched part is shown in
// the cell until the search times out or is stopped.

#include "dbgrid/DBGridVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

void TCustomDBGridVx::StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction) {
  if (!DataLink()->Active()) return;
  const String OldText = InplaceSearchText();
  String Candidate = OldText + S;
  bool Found = false;
  if (!Candidate.empty()) {
    TColumnsVxList* Visible = VisibleColumns();
    TColumnVx* Column = nullptr;
    if (Options().Contains(dgRowSelect)) {
      if (Visible->Count() > 0) Column = Visible->Columns(0);
    } else if (SelectedIndex() >= 0 && SelectedIndex() < Visible->Count()) {
      Column = Visible->Columns(SelectedIndex());
    }
    if (Column) {
      TLocateTextOptionsVx LocateOptions{ltoStopOnEscapeVx};
      if (Column->CaseInsensitiveTextSearch()) LocateOptions.Include(ltoCaseInsensitiveVx);
      // Numbers are compared as edited when the center prefers it, else as shown.
      const bool EditFormat = dynamic_cast<TNumericField*>(Column->Field()) && Center() &&
                              Center()->PreferEditFormatForNumberFields();
      if (!EditFormat) LocateOptions.Include(ltoMatchFormatVx);
      LockPaint();
      TScopeGuard Unlock([&] { UnlockPaint(); });
      Found = LocateText(String(), Candidate, LocateOptions, Direction, ltmFromBegingVx, lttInAllNodesVx, 0,
                         TLocateTextCheckValueEventVx());
      if (Found) {
        // The text takes the data's own letter case.
        const String Cell = EditFormat ? Column->EditText() : Column->DisplayText();
        Candidate = Copy(Cell, 1, Integer(Candidate.length()));
        CenterCurRowInView();
      }
    }
  }
  HideEditor();
  SetInplaceSearchState(true, Found ? Candidate : OldText);
  Invalidate();
  FInplaceSearchTimeOut = TimeOut;
  StartInplaceSearchTimer();
}

void TCustomDBGridVx::StopInplaceSearch() {
  if (!InplaceSearching()) return;
  StopInplaceSearchTimer();
  SetInplaceSearchState(false, String());
  Invalidate();
  if (Options().Contains(dgAlwaysShowEditor) && CanEditorMode()) ShowEditor();
}

Integer TCustomDBGridVx::CurrentInplaceSearchTimeOut() { return FInplaceSearchTimeOut; }

void TCustomDBGridVx::StartInplaceSearchTimer() {
  if (FInplaceSearchTimerActive) StopInplaceSearchTimer();
  if (FInplaceSearchTimeOut < 0 || !FInplaceSearchTimer) return;
  FInplaceSearchTimer->SetInterval(Cardinal(FInplaceSearchTimeOut == 0 ? 1 : FInplaceSearchTimeOut));
  FInplaceSearchTimer->SetEnabled(true);
  FInplaceSearchTimerActive = true;
}

void TCustomDBGridVx::StopInplaceSearchTimer() {
  if (FInplaceSearchTimerActive && FInplaceSearchTimer) FInplaceSearchTimer->SetEnabled(false);
  FInplaceSearchTimerActive = false;
}

void TCustomDBGridVx::InplaceSearchTimerEvent(TObject*) {
  StopInplaceSearchTimer();
  StopInplaceSearch();
}

bool TCustomDBGridVx::IsSearchingState() { return SearchPanel() && SearchPanel()->Active(); }

String TCustomDBGridVx::GetSearchingText() { return SearchPanel() ? SearchPanel()->SearchingText() : String(); }

}  // namespace vx
