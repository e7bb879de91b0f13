// The grid's side of its search: the search members an application calls
// or overrides on the grid, forwarding to the grid's search, which the grid
// makes on first need; the host through which the search reaches the
// grid's protected side; and what stays the grid's own: placing the panel
// window, the top indent it shares with the group panel, and the text
// location that the search panel, incremental search and the find dialog
// share.

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

class TCustomDBGridVx::TSearchHost final : public IDBGridSearchHostVx {
 public:
  explicit TSearchHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TDBGridSearchPanelVx* CreateSearchPanel() override { return G->CreateSearchPanel(); }
  TDBGridSearchPanelControlVx* CreateSearchPanelControl() override { return G->CreateSearchPanelControl(); }

 private:
  TCustomDBGridVx* G;
};

TDBGridSearchVx& TCustomDBGridVx::SearchPart() const {
  if (!FSearch) {
    auto* Self = const_cast<TCustomDBGridVx*>(this);
    FSearch = std::make_unique<TDBGridSearchVx>(Self, std::make_unique<TSearchHost>(Self));
    FSearch->CreateComponents();
  }
  return *FSearch;
}

// ---------------------------------------------------------------------------
// The search filter (its part of the grid's record-filter hook)

const String& TCustomDBGridVx::SearchFilter() const {
  static const String None;
  return FSearch ? FSearch->Filter() : None;
}

void TCustomDBGridVx::SetSearchFilter(const String& Text) { SearchPart().SetFilter(Text); }

void TCustomDBGridVx::ClearSearchFilter() { SearchPart().ClearFilter(); }

// ---------------------------------------------------------------------------
// The grid's search panel members
// ---------------------------------------------------------------------------

TDBGridSearchPanelVx* TCustomDBGridVx::CreateSearchPanel() { return new TDBGridSearchPanelVx(this); }

TDBGridSearchPanelControlVx* TCustomDBGridVx::CreateSearchPanelControl() {
  return new TDBGridSearchPanelControlVx(this);
}

void TCustomDBGridVx::SetSearchPanel(TDBGridSearchPanelVx* Value) { SearchPanel()->Assign(Value); }

// Off without a search made: nothing to leave.
void TCustomDBGridVx::SetSearchPanelMode(bool Value) {
  if (Value != SearchPanelMode()) SearchPart().SetPanelMode(Value);
}

bool TCustomDBGridVx::GetSearchPanelInplaceMode() const { return FSearch && FSearch->PanelInplaceMode(); }

// ---------------------------------------------------------------------------
// Placing the panel window

void TCustomDBGridVx::UpdateSearchPanel() {
  if (!FSearch || GridDestroying()) return;
  TDBGridSearchPanelVx* Settings = FSearch->Settings();
  TDBGridSearchPanelControlVx* C = FSearch->Control();
  // Zero bounds and hidden; a relayout when the indents or the control changed.
  auto HidePanel = [&] {
    bool Changed = false;
    if (C->BoundsRect() != TRect(0, 0, 0, 0)) {
      C->SetBounds(0, 0, 0, 0);
      Changed = true;
    }
    if (C->Visible()) {
      C->SetVisible(false);
      Changed = true;
    }
    if (UpdateOutBoundaryIndents() || Changed) LayoutChanged();
  };
  if (!Settings->Visible()) {
    HidePanel();
    return;
  }
  C->SetLocation(Settings->Location());
  TDBGridVxScrollBarPanelControl* HorzPanel = DBGridHorzScrollBarPanelControl();
  TDBGridVxNavigatorPanel* Navigator = HorzPanel ? HorzPanel->ExtraPanel() : nullptr;
  switch (Settings->Location()) {
    case splGridTopVx: {
      if (Navigator && Navigator->SearchPanelControl() == C) Navigator->SetSearchPanelControl(nullptr);
      if (C->Parent() != this) {
        // Above the titles the panel keeps the grid's width when the grid is resized.
        C->SetAnchors(TAnchors{akLeft, akTop, akRight});
        C->SetParent(this);
      }
      if (!HandleAllocated()) return;
      C->FindEditor()->Font()->Assign(Font());
      C->ResetVisibleControls();
      const Integer H = C->CalcAutoHeight();
      // The panel leaves the vertical scroll bar's column free: the bar
      // runs from the top of the client area.
      const Integer Right = ClientWidth() - OutBoundaryData()->RightIndent();
      const Integer VertBar = VertScrollBarPanelControl() && VertScrollBarPanelControl()->Visible()
                                  ? VertScrollBarPanelControl()->Width()
                                  : 0;
      const TRect Target = UseRightToLeftAlignment()
                               ? TRect(ClientWidth() - HorzAxis()->GridClientStop(), 0, Right, H)
                               : TRect(0, 0, Right - VertBar, H);
      bool Changed = false;
      if (C->BoundsRect() != Target) {
        C->SetBounds(Target.Left, Target.Top, Target.Width(), Target.Height());
        Changed = true;
      }
      if (!C->Visible()) {
        C->SetVisible(true);
        Changed = true;
      }
      if (UpdateOutBoundaryIndents() || Changed) LayoutChanged();
      break;
    }
    case splHorzScrollBarExtraPanelVx:
      if (!Navigator) {
        if (HandleAllocated()) HidePanel();
        break;
      }
      if (Navigator->SearchPanelControl() != C) {
        // The navigator lays the panel out among its items.
        C->SetParent(nullptr);
        C->SetAnchors(TAnchors{akLeft, akTop});
        Navigator->SetSearchPanelControl(C);
      }
      if (HandleAllocated()) {
        C->ResetVisibleControls();
        C->SetVisible(true);
        Navigator->ResetWidth();
        UpdateOutBoundaryIndents();
      }
      break;
    case splExternal:
    case splCellInplaceVx:
      if (HandleAllocated()) HidePanel();
      break;
  }
}

bool TCustomDBGridVx::UpdateOutBoundaryIndents() {
  if (!HandleAllocated()) return false;
  TDBGridSearchPanelVx* Settings = FSearch ? FSearch->Settings() : nullptr;
  Integer Indent = Settings && Settings->Visible() ? Settings->InGridVertCaptureSize() : 0;
  if (FDataGrouping && FDataGrouping->GroupPanelVisible()) {
    FDataGrouping->SetTop(Indent);
    const Integer N = FDataGrouping->ActiveGroupLevelsCount();
    if (N > 0) {
      Indent += FDataGrouping->ActiveGroupLevels(N - 1)->GroupPanelRect().Bottom + 5;
    } else {
      TCanvas* C = Canvas();
      C->SetFont(Font());
      const Integer TextH = C->TextHeight("Wg");
      const Integer TextW = C->TextWidth("o");
      Indent += (2 * TextW) / 3 + TextH + Interlinear() + 8;
    }
  }
  if (Indent == OutBoundaryData()->TopIndent()) return false;
  OutBoundaryData()->SetTopIndent(Indent);
  return true;
}

bool TCustomDBGridVx::LocateText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                                 TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                                 TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeOut,
                                 const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TDBGridVxCenter* C = Center();
  if (!C) return false;
  StartWait();
  bool Found = false;
  TScopeGuard Cleanup([&] { StopWait(); });
  Found = C->LocateText(this, FieldName, Text, Options, Direction, Matching, TreeFindRange, TimeOut, CheckValueEvent);
  return Found;
}

// ---------------------------------------------------------------------------
// The match test of a cell

void TCustomDBGridVx::CheckCellHitSearchPanelData(TColumnVx* Column, bool& Accept, const String& SearchText) {
  if (const auto& Event = SearchPanel()->OnCheckCellHitSearch()) {
    Event(this, Column, Accept);
    return;
  }
  DefaultCheckCellHitSearchPanelData(Column, Accept, SearchText);
}

void TCustomDBGridVx::DefaultCheckCellHitSearchPanelData(TColumnVx* Column, bool& Accept, const String& SearchText) {
  Accept = SearchPart().CellHits(Column, SearchText);
}

String TCustomDBGridVx::GetCellTextForSearchPanel(TColumnVx* Column) { return SearchPart().CellText(Column); }

void TCustomDBGridVx::CheckCellHitSearchPanelText(const String& Text, bool& Accept, const String& SearchText) {
  Accept = SearchPart().TextHits(Text, SearchText);
}

// ---------------------------------------------------------------------------
// Incremental search

void TCustomDBGridVx::StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction) {
  SearchPart().StartSearch(S, TimeOut, Direction);
}

void TCustomDBGridVx::StopInplaceSearch() {
  if (FSearch) FSearch->StopSearch();
}

Integer TCustomDBGridVx::CurrentInplaceSearchTimeOut() { return FSearch ? FSearch->TimeOut() : -1; }

const String& TCustomDBGridVx::InplaceSearchText() const {
  static const String None;
  return FSearch ? FSearch->SearchText() : None;
}

void TCustomDBGridVx::SetInplaceSearchState(bool Searching, const String& Text) {
  if (Searching || FSearch) SearchPart().SetSearchState(Searching, Text);
}

void TCustomDBGridVx::StopInplaceSearchTimer() {
  if (FSearch) FSearch->StopTimer();
}

void TCustomDBGridVx::InplaceSearchTimerEvent(TObject*) {
  StopInplaceSearchTimer();
  StopInplaceSearch();
}

bool TCustomDBGridVx::IsSearchingState() { return FSearch && FSearch->Settings()->Active(); }

String TCustomDBGridVx::GetSearchingText() { return FSearch ? FSearch->Settings()->SearchingText() : String(); }

}  // namespace vx
