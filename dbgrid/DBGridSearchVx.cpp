// The data grid's search: the search-panel mode, the search filter, the
// match test of a cell, and incremental search in the cells of the current
// column, where typed text finds the next record whose value begins with it
// and the matched part shows in the cell until the search times out or is
// stopped.

#include "dbgrid/DBGridSearchVx.h"

#include "dbctrls/DBLookupUtilsVx.h"
#include "dbgrid/DBGridVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/MessageQueue.h"

namespace vx {

TDBGridSearchVx::TDBGridSearchVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridSearchHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridSearchVx::~TDBGridSearchVx() {
  StopTimer();
  delete FControl;
  FControl = nullptr;
  delete FSettings;
  FSettings = nullptr;
}

void TDBGridSearchVx::CreateComponents() {
  FSettings = FHost->CreateSearchPanel();
  FControl = FHost->CreateSearchPanelControl();
  FControl->SetVisible(false);
  FControl->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FControl->SetParent(FGrid);
  FControl->SetName("FSearchPanelControl");
  FControl->SetBounds(0, 0, 0, 0);
  // A grid scaled before its search was made scales the buttons now.
  for (Integer B = gnfbSearchInfoBoxVx; B <= gnfbOptionsVx; ++B)
    if (TNavFindButtonVx* Btn = FControl->FindButtons(static_cast<TDBGridVxNavigatorFindBtn>(B)))
      Btn->SetForegroundScaleFactor(FGrid->ScaleFactor());
  FTimer = std::make_unique<TTimer>(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](TObject* Sender) { FGrid->InplaceSearchTimerEvent(Sender); });
}

// ---------------------------------------------------------------------------
// The search-panel mode and the search filter

void TDBGridSearchVx::SetPanelMode(bool Value) {
  if (FPanelMode == Value) return;
  FPanelMode = Value;
  if (!Value && FSettings->InternalGetActive())
    FSettings->InternalSetActive(false);
  else if (Value && !FSettings->InternalGetActive())
    FSettings->InternalSetActive(true);
  if (FSettings->InternalGetActive()) FSettings->SetFoundColumnIndex(FGrid->SelectedIndex());
  FGrid->Invalidate();
}

bool TDBGridSearchVx::PanelInplaceMode() const { return FPanelMode && FSettings->Location() == splCellInplaceVx; }

void TDBGridSearchVx::SetFilter(const String& Text) {
  FFilter = Text;
  if (FSettings->DataSetFilterEventNeeded())
    FGrid->CheckSetReturnDataSetEventFilter();
  else
    FSettings->SetDataSetFilterEventNeeded(true);
}

void TDBGridSearchVx::ClearFilter() { FSettings->SetDataSetFilterEventNeeded(false); }

void TDBGridSearchVx::FilterRecord(TDataSet* DataSet, bool& Accept, TDBGridVxSelection* Limit) {
  // Typing stays responsive: a waiting key press ends the table's filtering pass.
  IMemTableVx* Table = FGrid->MemTable();
  if (FSettings->FilterOnTyping() && Table && FGrid->HandleAllocated()) {
    MSG Msg{};
    if (PeekMessage(&Msg, FGrid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) {
      Table->FilterAbort();
      return;
    }
  }
  // The data set's own handler ran before, in the hook's dispatcher.
  // A data set the grid no longer shows is not searched by it.
  if (DataSet != FGrid->DataSet()) return;
  Accept = false;
  TColumnsVxList* Cols = Limit->SelectionType() == gstColumns ? static_cast<TColumnsVxList*>(Limit->Columns())
                                                              : FGrid->VisibleColumns();
  for (Integer I = 0; I < Cols->Count() && !Accept; ++I)
    FGrid->CheckCellHitSearchPanelData(Cols->Columns(I), Accept, FFilter);
}

// ---------------------------------------------------------------------------
// The match test of a cell

bool TDBGridSearchVx::CellHits(TColumnVx* Column, const String& SearchText) {
  if (SearchText.empty()) return true;
  // The searching column is a selected index, counted among the visible
  // columns: the column is compared by its place there, not in the collection.
  if (FSettings->SearchScope() == gssCurrentColumnVx &&
      FGrid->VisibleColumns()->IndexOf(Column) != FSettings->GetSearchingColumnIndex())
    return false;
  bool Accept = false;
  FGrid->CheckCellHitSearchPanelText(FGrid->GetCellTextForSearchPanel(Column), Accept, SearchText);
  return Accept;
}

String TDBGridSearchVx::CellText(TColumnVx* Column) {
  TDBGridColumnLookupDataVx* L = Column->LookupParams();
  if (L && L->LookupActive()) {
    TDataSet* LDS = L->LookupDataSet();
    TDataSet* DS = FGrid->DataSet();
    if (!LDS || !LDS->Active() || !DS) return String();
    Variant Keys;
    DataSetGetFieldValues(DS, GetFieldsProperty(DS, FGrid, L->KeyFieldNames()), Keys);
    const Variant V = LDS->Lookup(L->LookupKeyFieldNames(), Keys, L->LookupDisplayFieldName());
    return VarIsNullOrEmpty(V) ? String() : VarToStr(V);
  }
  return Column->DisplayText();
}

bool TDBGridSearchVx::TextHits(const String& Text, const String& SearchText) const {
  if (Text.empty() && !SearchText.empty()) return false;
  const bool CaseSensitive = FSettings->CaseSensitive();
  const String T = CaseSensitive ? Text : NlsUpperCase(Text);
  const String S = CaseSensitive ? SearchText : NlsUpperCase(SearchText);
  if (T.empty() && S.empty()) return true;
  Integer P = 0;
  if (FSettings->WholeWords())
    P = CaseSensitive ? StringSearch(S, T, false, true, 1) : RoughStringSearchProcVx(S, T, false, true, 1);
  else if (CaseSensitive)
    P = Pos(S, T);
  else
    P = RoughStringPosProcVx(S, T, 1);
  return FSettings->CellBeginsWithMode() ? P == 1 : P > 0;
}

// ---------------------------------------------------------------------------
// Incremental search

void TDBGridSearchVx::SetSearchState(bool Searching, const String& Text) {
  if (FSearching == Searching && FSearchText == Text) return;
  FSearching = Searching;
  FSearchText = Searching ? Text : String();
  FGrid->Invalidate();
}

void TDBGridSearchVx::StartSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction) {
  if (!FGrid->DataLink()->Active()) return;
  const String OldText = FSearchText;
  String Candidate = OldText + S;
  bool Found = false;
  if (!Candidate.empty()) {
    TColumnsVxList* Visible = FGrid->VisibleColumns();
    TColumnVx* Column = nullptr;
    const Integer Selected = FGrid->SelectedIndex();
    if (FGrid->Options().Contains(dgRowSelect)) {
      if (Visible->Count() > 0) Column = Visible->Columns(0);
    } else if (Selected >= 0 && Selected < Visible->Count()) {
      Column = Visible->Columns(Selected);
    }
    if (Column) {
      TLocateTextOptionsVx LocateOptions{ltoStopOnEscapeVx};
      if (Column->CaseInsensitiveTextSearch()) LocateOptions.Include(ltoCaseInsensitiveVx);
      // Numbers are compared as edited when the center prefers it, else as shown.
      const bool EditFormat = dynamic_cast<TNumericField*>(Column->Field()) && FGrid->Center() &&
                              FGrid->Center()->PreferEditFormatForNumberFields();
      if (!EditFormat) LocateOptions.Include(ltoMatchFormatVx);
      FGrid->LockPaint();
      TScopeGuard Unlock([&] { FGrid->UnlockPaint(); });
      Found = FGrid->LocateText(String(), Candidate, LocateOptions, Direction, ltmFromBegingVx, lttInAllNodesVx, 0,
                                TLocateTextCheckValueEventVx());
      if (Found) {
        // The text takes the data's own letter case.
        const String Cell = EditFormat ? Column->EditText() : Column->DisplayText();
        Candidate = Copy(Cell, 1, Integer(Candidate.length()));
        FGrid->CenterCurRowInView();
      }
    }
  }
  FGrid->HideEditor();
  FGrid->SetInplaceSearchState(true, Found ? Candidate : OldText);
  FGrid->Invalidate();
  FTimeOut = TimeOut;
  StartTimer();
}

void TDBGridSearchVx::StopSearch() {
  if (!FSearching) return;
  FGrid->StopInplaceSearchTimer();
  FGrid->SetInplaceSearchState(false, String());
  FGrid->Invalidate();
  if (FGrid->Options().Contains(dgAlwaysShowEditor) && FGrid->CanEditorMode()) FGrid->ShowEditor();
}

void TDBGridSearchVx::StartTimer() {
  if (FTimerActive) StopTimer();
  if (FTimeOut < 0 || !FTimer) return;
  FTimer->SetInterval(Cardinal(FTimeOut == 0 ? 1 : FTimeOut));
  FTimer->SetEnabled(true);
  FTimerActive = true;
}

void TDBGridSearchVx::StopTimer() {
  if (FTimerActive && FTimer) FTimer->SetEnabled(false);
  FTimerActive = false;
}

}  // namespace vx
