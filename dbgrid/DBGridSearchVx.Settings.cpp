// The search panel's settings and search state: the panel's activation,
// visibility, search text and column, the find operations through the
// grid's text location, and their published properties.

#include "dbgrid/DBGridSearchVx.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

// Holds the search panel's settings, text and active state, and turns find requests into calls of
// the grid's LocateText. Where the active state lives depends on the location: an external panel
// keeps its own flag, while for the others Active asks the grid. Visibility follows from the
// persistent setting, the text, the enabled flag and activation, and reaches the window through
// the grid's UpdateSearchPanel. The find operations differ in direction and matching but share
// Locate, so one cell test serves them all. The panel window can be absent, so PanelControl's
// result is tested before use.
VX_IMPLEMENT_CLASS(TDBGridSearchPanelVx)

TDBGridSearchPanelVx::TDBGridSearchPanelVx(TCustomDBGridVx* AGrid) : TComponent(AGrid), FGrid(AGrid) {
  SetName("SearchPanel");
  // As a sub-component the object is streamed inside the grid's own property, not as a separate
  // component of the form.
  SetSubComponent(true);
}

// Settings go through their setters so that the grid and the panel window follow; the event
// handlers are copied straight. The search text, the active state and the found column are not
// taken over. Another kind of source is left to the base class.
void TDBGridSearchPanelVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TDBGridSearchPanelVx*>(Source)) {
    SetCaseSensitive(Src->FCaseSensitive);
    SetCellBeginsWithMode(Src->FCellBeginsWithMode);
    SetFilterEnabled(Src->FFilterEnabled);
    SetFilterOnTyping(Src->FFilterOnTyping);
    SetLocation(Src->FLocation);
    SetOptionsPopupMenuItems(Src->FOptionsPopupMenuItems);
    SetPersistentShowing(Src->FPersistentShowing);
    SetPreferSearchToEdit(Src->FPreferSearchToEdit);
    SetSearchScope(Src->FSearchScope);
    SetShortCut(Src->FShortCut);
    SetWholeWords(Src->FWholeWords);
    // Comes after PersistentShowing because SetEnabled works out the visibility from it.
    SetEnabled(Src->FEnabled);
    // The list belongs to the find editor, so it is copied only when both sides have one.
    if (MRUList() && Src->MRUList()) MRUList()->Assign(Src->MRUList());
    FOnCheckCellHitSearch = Src->FOnCheckCellHitSearch;
    FOnGetHighlightStrings = Src->FOnGetHighlightStrings;
    FOnSearchEditChange = Src->FOnSearchEditChange;
    FOnSearchEditKeyDown = Src->FOnSearchEditKeyDown;
    FOnSearchEditKeyPress = Src->FOnSearchEditKeyPress;
    FOnSearchEditKeyUp = Src->FOnSearchEditKeyUp;
    return;
  }
  TComponent::Assign(Source);
}

TDBGridSearchPanelControlVx* TDBGridSearchPanelVx::PanelControl() const {
  return FGrid ? FGrid->SearchPanelControl() : nullptr;
}

void TDBGridSearchPanelVx::Repaint() {
  if (FGrid) FGrid->Invalidate();
}

// An external panel, or settings without a grid, answer from the flag kept here; otherwise the
// grid's search panel mode is the answer. SetActive splits the same way.
bool TDBGridSearchPanelVx::Active() {
  if (FLocation == splExternal || !FGrid) return FActive;
  return FGrid->SearchPanelMode();
}

void TDBGridSearchPanelVx::SetActive(bool Value) {
  if (FLocation == splExternal || !FGrid)
    InternalSetActive(Value);
  else
    FGrid->SetSearchPanelMode(Value);
}

// Unlike Active, this looks at the panel itself. For the external and in-cell locations it is the
// flag; elsewhere the panel is active only while its find editor is showing and has the focus.
bool TDBGridSearchPanelVx::InternalGetActive() {
  if (FLocation == splExternal || FLocation == splCellInplaceVx) return FActive;
  TDBGridSearchPanelControlVx* C = PanelControl();
  if (!C || !C->FindEditor()) return false;
  TSearchPanelTextEditVx* E = C->FindEditor();
  return E->Showing() && E->Focused();
}

// Does nothing when the state already fits. Both directions end in a repaint of the grid.
void TDBGridSearchPanelVx::InternalSetActive(bool Value) {
  if (Value == InternalGetActive()) return;
  TDBGridSearchPanelControlVx* C = PanelControl();
  if (Value) {
    if (FLocation != splExternal) {
      // Made visible before the focus is moved, because a hidden editor cannot take it.
      if (!FVisible) SetVisible(true);
      if (C && C->Showing() && C->Visible() && C->FindEditor()->CanFocus()) C->FindEditor()->SetFocus();
      if (FLocation == splCellInplaceVx) UpdateGridEditorMode();
    }
    FActive = true;
  } else {
    if (FLocation != splExternal) {
      // The focus goes back to the grid before the panel may be hidden, so that it does not stay
      // in a window that disappears.
      if (FGrid && FGrid->HandleAllocated() && FGrid->CanFocus()) FGrid->SetFocus();
      // A panel that still holds a search text stays in view, as does a persistent one.
      if (!FPersistentShowing && FSearchingText.empty()) SetVisible(false);
      if (FLocation == splCellInplaceVx) UpdateGridEditorMode();
    }
    FActive = false;
  }
  Repaint();
}

// While the search runs inside the cell, the cell editor would cover it and is hidden. Afterwards
// it comes back only in a grid that always shows its editor and can edit now.
void TDBGridSearchPanelVx::UpdateGridEditorMode() {
  if (!FGrid) return;
  if (FGrid->GetSearchPanelInplaceMode())
    FGrid->HideEditor();
  else if (FGrid->Options().Contains(dgAlwaysShowEditor) && FGrid->CanEditorMode())
    FGrid->ShowEditor();
}

void TDBGridSearchPanelVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FGrid) FGrid->UpdateSearchPanel();
}

// Sets the text from code. The find editor is brought in line, the panel shown if need be, and the
// search column pinned or freed; no search is started here.
void TDBGridSearchPanelVx::SetSearchingText(const String& Value) {
  if (FSearchingText == Value) return;
  FSearchingText = Value;
  if (FLocation != splExternal) {
    if (TDBGridSearchPanelControlVx* C = PanelControl()) {
      C->FindEditor()->SpecInternalSetText(Value);
      C->FindEditor()->SetIsEmptyState(Value.empty());
    }
  }
  // A disabled panel stays hidden, whatever text code gives it.
  if ((FPersistentShowing || !Value.empty()) && FEnabled) SetVisible(true);
  // With the current column scope, the first text pins the selected column. If column 3 is
  // selected when "ab" is set, a later "abc" still searches column 3 even if the selection is now
  // at 5; an empty text frees it again.
  if (Value.empty())
    FSearchingColumnIndex = -1;
  else if (FSearchScope == gssCurrentColumnVx && FSearchingColumnIndex == -1 && FGrid)
    FSearchingColumnIndex = FGrid->SelectedIndex();
  Repaint();
}

// Takes the text that the find editor already shows, so nothing is written back to the editor,
// shown or repainted. It pins no column: GetSearchingColumnIndex then answers the selected one.
void TDBGridSearchPanelVx::InterSetSearchingText(const String& Value) {
  FSearchingText = Value;
  if (Value.empty()) FSearchingColumnIndex = -1;
}

void TDBGridSearchPanelVx::SetFoundColumnIndex(Integer Index) {
  if (FFoundColumnIndex == Index) return;
  if (FGrid) {
    // With row selection the found column is only scrolled into view in the current row; otherwise
    // it becomes the selected column.
    if (FGrid->Options().Contains(dgRowSelect))
      FGrid->ClampInView(TGridCoord{FGrid->DataToRawColumn(Index), FGrid->Row()}, true, false);
    else
      FGrid->SetSelectedIndex(Index);
  }
  FFoundColumnIndex = Index;
  // Repainted after the new index is stored, so the row is drawn with the new found cell.
  if (FGrid) FGrid->InvalidateRow(FGrid->Row());
}

// The pinned column if there is one, else the grid's selected column at the time of the call; -1
// only when nothing is pinned and there is no grid.
Integer TDBGridSearchPanelVx::GetSearchingColumnIndex() {
  if (FSearchingColumnIndex != -1 || !FGrid) return FSearchingColumnIndex;
  return FGrid->SelectedIndex();
}

void TDBGridSearchPanelVx::SetDataSetFilterEventNeeded(bool Value) {
  if (FDataSetFilterEventNeeded == Value) return;
  FDataSetFilterEventNeeded = Value;
  if (FGrid) FGrid->CheckSetReturnDataSetEventFilter();
}

void TDBGridSearchPanelVx::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // Enabling does not show the panel by itself: without persistent showing and without a text it
  // stays hidden. Disabling hides it in either case.
  SetVisible((FPersistentShowing || !FSearchingText.empty()) && FEnabled);
}

void TDBGridSearchPanelVx::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  Repaint();
}

void TDBGridSearchPanelVx::SetFilterEnabled(bool Value) {
  if (FFilterEnabled == Value) return;
  FFilterEnabled = Value;
  if (FGrid) FGrid->UpdateSearchPanel();
}

void TDBGridSearchPanelVx::SetLocation(TSearchPanelLocationVx Value) {
  if (FLocation == Value) return;
  FLocation = Value;
  if (FGrid) FGrid->UpdateSearchPanel();
}

void TDBGridSearchPanelVx::SetOptionsPopupMenuItems(TDBGridSearchPanelOptionsMenuItemsVx Value) {
  if (FOptionsPopupMenuItems == Value) return;
  FOptionsPopupMenuItems = Value;
  // The options button is visible only while this set has items, so the panel's controls are
  // worked out again.
  if (TDBGridSearchPanelControlVx* C = PanelControl()) C->ResetVisibleControls();
}

void TDBGridSearchPanelVx::SetPersistentShowing(bool Value) {
  if (FPersistentShowing == Value) return;
  FPersistentShowing = Value;
  // Switching it off keeps the panel up while an enabled panel has a text, or while it is active.
  // Switching it on in a disabled panel changes nothing on screen.
  if ((FPersistentShowing || !FSearchingText.empty()) && FEnabled)
    SetVisible(true);
  else if (!FPersistentShowing && !InternalGetActive())
    SetVisible(false);
}

void TDBGridSearchPanelVx::SetSearchScope(TDBGridSearchPanelScopeVx Value) {
  if (FSearchScope == Value) return;
  FSearchScope = Value;
  Repaint();
}

void TDBGridSearchPanelVx::SetCellBeginsWithMode(bool Value) {
  if (FCellBeginsWithMode == Value) return;
  FCellBeginsWithMode = Value;
  Repaint();
}

void TDBGridSearchPanelVx::SetWholeWords(bool Value) {
  if (FWholeWords == Value) return;
  FWholeWords = Value;
  Repaint();
}

// The list lives in the find editor, so without the panel window there is none and SetMRUList does
// nothing.
TMRUListVx* TDBGridSearchPanelVx::MRUList() const {
  TDBGridSearchPanelControlVx* C = PanelControl();
  return C && C->FindEditor() ? C->FindEditor()->MRUList() : nullptr;
}

void TDBGridSearchPanelVx::SetMRUList(TMRUListVx* Value) {
  if (TMRUListVx* L = MRUList()) L->Assign(Value);
}

TColor TDBGridSearchPanelVx::NormalHighlightBackColor() { return RGB(255, 255, 150); }

TColor TDBGridSearchPanelVx::CurrentFoundItemBackColor() { return TColor(5740285); }

bool TDBGridSearchPanelVx::IsShortCutStored() { return FShortCut != DBGridSearchPanelDefaultShortCutVx; }

// The options shared by the find operations. Only the entire grid scope adds the search over all
// fields.
TLocateTextOptionsVx TDBGridSearchPanelVx::ScopeLocateOptions() const {
  TLocateTextOptionsVx Options{ltoCaseInsensitiveVx, ltoIgnoteCurrentPosVx, ltoStopOnEscapeVx,
                               ltoRestartAfterLastHitVx, ltoStopKeyMessageVx};
  if (FSearchScope == gssEntireGridVx) Options.Include(ltoAllFieldsVx);
  return Options;
}

// The one way into the grid's LocateText; false without a grid. The callback runs the same
// CheckCellHitSearchPanelData as the panel's hit count, so finding and counting judge a cell by
// one check.
bool TDBGridSearchPanelVx::Locate(const String& Text, TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                  TLocateTextMatchingVx Matching, Integer TimeOut) {
  if (!FGrid) return false;
  TCustomDBGridVx* G = FGrid;
  return G->LocateText(String(), Text, Options, Direction, Matching, lttInAllNodesVx, TimeOut,
                       [G](TColumnVx* Column, bool& Accept, const String& SearchText) {
                         G->CheckCellHitSearchPanelData(Column, Accept, SearchText);
                       });
}

// Searches for the text passed in and leaves the stored one alone. For "ab" the cell must begin
// with it or merely contain it, as CellBeginsWithMode says. An empty text is matched against the
// whole cell, because as a part it would be found in every string.
bool TDBGridSearchPanelVx::TryFindText(const String& Text) {
  TLocateTextOptionsVx Options = ScopeLocateOptions();
  if (FWholeWords) Options.Include(ltoWholeWordsVx);
  const TLocateTextMatchingVx Matching =
      Text.empty() ? ltmWholeVx : (FCellBeginsWithMode ? ltmFromBegingVx : ltmAnyPartVx);
  return Locate(Text, Options, ltdAllVx, Matching, 0);
}

void TDBGridSearchPanelVx::FindNext() {
  TLocateTextOptionsVx Options = ScopeLocateOptions();
  if (FWholeWords) Options.Include(ltoWholeWordsVx);
  Locate(FSearchingText, Options, ltdDownVx, FSearchingText.empty() ? ltmWholeVx : ltmAnyPartVx, 0);
}

void TDBGridSearchPanelVx::FindPrev() {
  Locate(FSearchingText, ScopeLocateOptions(), ltdUpVx, FSearchingText.empty() ? ltmWholeVx : ltmAnyPartVx, 0);
}

// Searches in all directions for the stored text, which therefore has to be set before the call.
// This is the only find operation here that passes a time limit on; the others give 0.
void TDBGridSearchPanelVx::RestartFind(Integer TimeOut) {
  Locate(FSearchingText, ScopeLocateOptions(), ltdAllVx, FSearchingText.empty() ? ltmWholeVx : ltmAnyPartVx,
         TimeOut);
}

// Filters by the stored text, whereas the panel's own hook filters by what the find editor holds.
void TDBGridSearchPanelVx::ApplySearchFilter() {
  if (FGrid) FGrid->SetSearchFilter(FSearchingText);
}

void TDBGridSearchPanelVx::CancelSearchFilter() {
  if (FGrid) FGrid->ClearSearchFilter();
}

void TDBGridSearchPanelVx::CancelSearchPanelMode() {
  if (TDBGridSearchPanelControlVx* C = PanelControl()) C->CancelSearchEditorMode();
}

Integer TDBGridSearchPanelVx::InGridVertCaptureSize() {
  TDBGridSearchPanelControlVx* C = PanelControl();
  // Only a visible panel at the grid's top takes height from the grid. A control 24 high gives 24
  // there and 0 in any other location.
  return FVisible && FLocation == splGridTopVx && C ? C->Height() : 0;
}

}  // namespace vx

// Publishes the settings for streaming and the designer. A value equal to its Default is left out
// of the stream, so each default here has to match what a new object starts with.
VX_PUBLISHED(vx::TDBGridSearchPanelVx) {
  using T = vx::TDBGridSearchPanelVx;
  Prop("CaseSensitive", &T::CaseSensitive, &T::SetCaseSensitive).Default(false);
  Prop("CellBeginsWithMode", &T::CellBeginsWithMode, &T::SetCellBeginsWithMode).Default(false);
  Prop("Enabled", &T::Enabled, &T::SetEnabled).Default(false);
  Prop("FilterEnabled", &T::FilterEnabled, &T::SetFilterEnabled).Default(true);
  Prop("FilterOnTyping", &T::FilterOnTyping, &T::SetFilterOnTyping).Default(false);
  Prop("Location", &T::Location, &T::SetLocation).Default(vx::splGridTopVx);
  Prop("MRUList", &T::MRUList, &T::SetMRUList);
  Prop("OptionsPopupMenuItems", &T::OptionsPopupMenuItems, &T::SetOptionsPopupMenuItems)
      .Default(vx::TDBGridSearchPanelOptionsMenuItemsVx{vx::gsmuSearchScopesVx, vx::gsmuCaseSensitiveVx,
                                                        vx::gsmuWholeWordsVx, vx::gsmuBeginsWithVx});
  Prop("PersistentShowing", &T::PersistentShowing, &T::SetPersistentShowing).Default(true);
  Prop("PreferSearchToEdit", &T::PreferSearchToEdit, &T::SetPreferSearchToEdit).Default(false);
  Prop("SearchScope", &T::SearchScope, &T::SetSearchScope).Default(vx::gssEntireGridVx);
  // Has no fixed default; whether it is written is decided by IsShortCutStored, which compares it
  // with the default shortcut constant.
  Prop("ShortCut", &T::ShortCut, &T::SetShortCut).NoDefault().StoredFn([](vx::TObject* O) {
    return dynamic_cast<T*>(O)->IsShortCutStored();
  });
  Prop("WholeWords", &T::WholeWords, &T::SetWholeWords).Default(false);
  Event("OnCheckCellHitSearch", &T::OnCheckCellHitSearch, &T::SetOnCheckCellHitSearch);
  Event("OnGetHighlightStrings", &T::OnGetHighlightStrings, &T::SetOnGetHighlightStrings);
  Event("OnSearchEditChange", &T::OnSearchEditChange, &T::SetOnSearchEditChange);
  Event("OnSearchEditKeyDown", &T::OnSearchEditKeyDown, &T::SetOnSearchEditKeyDown);
  Event("OnSearchEditKeyPress", &T::OnSearchEditKeyPress, &T::SetOnSearchEditKeyPress);
  Event("OnSearchEditKeyUp", &T::OnSearchEditKeyUp, &T::SetOnSearchEditKeyUp);
}
