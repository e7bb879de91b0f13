// The search panel of the vertical grid: its settings, the search over the
// grid's cells (label and data column, category rows never match), the
// panel's control on the shared search panel, its options menu, and the
// grid's side (placing the control, search editor mode).

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/ScopeGuard.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

// Searches the vertical grid's cells for a text and drives the panel the user types it into. The
// settings object holds the options, the searching text and the found cell; the control turns
// typing, find commands and menu clicks into calls on it, and the grid lays the control out along
// its top edge. Typed text goes from the find editor into the settings, which then scan the cells
// row by row and record the first match. Entering and leaving go through the grid's
// SetSearchEditorMode, and a change of visibility ends in UpdateSearchPanel.
VX_IMPLEMENT_CLASS(TDBVertGridSearchPanelVx)
VX_IMPLEMENT_CLASS(TDBVertGridMenuItemVx)
VX_IMPLEMENT_CLASS(TDBVertGridSearchPanelControlVx)

namespace {

// Stands for "nothing found". InternalSetActive compares against it when the search is left, so a
// search without a match does not move the current row.
const TPoint NoCell{-1, -1};

// Accepts null and items without a parent, so callers can pass slots that were never filled.
void DetachFromParent(TMenuItem* Item) {
  if (Item && Item->Parent()) Item->Parent()->Remove(Item);
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings and search

TDBVertGridSearchPanelVx::TDBVertGridSearchPanelVx(TCustomDBVertGridVx* AGrid) : FGrid(AGrid) {}

TPersistent* TDBVertGridSearchPanelVx::GetOwner() { return FGrid; }

// Copies through the setters, so that a live grid repaints and lays itself out as the values
// change. The searching text, the filter text and the found cell stay those of the target.
void TDBVertGridSearchPanelVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBVertGridSearchPanelVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  SetCaseSensitive(Src->FCaseSensitive);
  SetCellBeginsWithMode(Src->FCellBeginsWithMode);
  SetFilterEnabled(Src->FFilterEnabled);
  SetFilterOnTyping(Src->FFilterOnTyping);
  SetOptionsPopupMenuItems(Src->FOptionsPopupMenuItems);
  SetPersistentShowing(Src->FPersistentShowing);
  SetSearchScopes(Src->FSearchScopes);
  SetShortCut(Src->FShortCut);
  SetWholeWords(Src->FWholeWords);
  // Comes after SetPersistentShowing because it derives the visibility from FPersistentShowing. A
  // disabled target that takes over Enabled and PersistentShowing as true is not shown by the
  // earlier call, which needs FEnabled, but by this one.
  SetEnabled(Src->FEnabled);
}

void TDBVertGridSearchPanelVx::Repaint() {
  if (FGrid) FGrid->Invalidate();
}

// Any column other than the data column counts as the label column, as does every column when
// there is no grid.
bool TDBVertGridSearchPanelVx::ColInSearchScope(Integer GridCol) {
  if (FGrid && GridCol == FGrid->DataColOffset()) return FSearchScopes.Contains(vgssDataColumnVx);
  return FSearchScopes.Contains(vgssLabelColumnVx);
}

// Tests one cell, given as grid column and grid row, and on a match records it and brings it into
// view. Empty searching text never matches, so a scan after the text was erased finds nothing.
bool TDBVertGridSearchPanelVx::TryCell(Integer C, Integer R) {
  if (FSearchingText.empty() || !ColInSearchScope(C)) return false;
  const Integer D = FGrid->RawToDataRow(R);
  // A grid row with no data row behind it, such as a category row, is rejected here, before its
  // text is read.
  if (D < 0 || D >= FGrid->Rows()->Count()) return false;
  // A row the search filter or Visible takes out of the layout is not shown.
  if (!FGrid->Rows()->Items(D)->Showing()) return false;
  const Integer P = StringSearch(FSearchingText, FGrid->GetCellText(C, R), !FCaseSensitive, FWholeWords, 1);
  // The position counts from 1. A hit at position 2 passes the normal test, since 2 > 0, but fails
  // the begins-with test, which takes position 1 alone.
  if (FCellBeginsWithMode ? P != 1 : P <= 0) return false;
  FFoundCell = TPoint{C, R};
  FGrid->ClampInView(TGridCoord{C, R}, true, true);
  return true;
}

// Walks the cells from Start to Stop, both included, and stops at the first match. Step is 1 or -1
// and must lead from Start towards Stop, otherwise the loop ends before its first cell.
bool TDBVertGridSearchPanelVx::Scan(TPoint Start, TPoint Stop, Integer Step) {
  if (!FGrid) return false;
  const Integer Cols = FGrid->ColCount();
  bool Found = false;
  {
    // The guard repaints on the way out whether or not a cell matched, and also when reading a
    // cell throws, so that highlights of an earlier text do not stay on the screen.
    TScopeGuard Paint([&] { Repaint(); });
    // Cells are numbered row by row. With 2 columns, column 1 of row 3 is 3 * 2 + 1 = 7; the loop
    // turns it back with 7 % 2 = 1 and 7 / 2 = 3.
    const Integer From = Start.Y * Cols + Start.X;
    const Integer To = Stop.Y * Cols + Stop.X;
    for (Integer K = From; Step > 0 ? K <= To : K >= To; K += Step)
      if (TryCell(K % Cols, K / Cols)) {
        Found = true;
        break;
      }
  }
  return Found;
}

void TDBVertGridSearchPanelVx::RestartFind(Cardinal) {
  // Forgotten before the scan, so that a search without a match leaves no found cell behind.
  // TryCell sets it again on a hit.
  FFoundCell = NoCell;
  if (!FGrid || FGrid->ColCount() <= 0 || FGrid->RowCount() <= 0) return;
  Scan(TPoint{0, 0}, TPoint{FGrid->ColCount() - 1, FGrid->RowCount() - 1}, 1);
}

void TDBVertGridSearchPanelVx::FindNext() {
  if (!FGrid || FGrid->ColCount() <= 0 || FGrid->RowCount() <= 0) return;
  const Integer Cols = FGrid->ColCount();
  // Starts one cell past the found one. With 2 columns and the found cell at column 1 of row 3, K
  // is 3 * 2 + 1 + 1 = 8, which is column 0 of row 4. The std::max calls keep NoCell from giving a
  // negative number.
  const Integer K = std::max<Integer>(FFoundCell.Y, 0) * Cols + std::max<Integer>(FFoundCell.X, 0) + 1;
  const TPoint Last{Cols - 1, FGrid->RowCount() - 1};
  if (K <= Last.Y * Cols + Last.X && Scan(TPoint{K % Cols, K / Cols}, Last, 1)) return;
  // Wraps to the first cell and scans the whole grid, so a sole match is found again. If nothing
  // matches, the found cell ends up as NoCell.
  RestartFind(0);
}

void TDBVertGridSearchPanelVx::FindPrev() {
  if (!FGrid || FGrid->ColCount() <= 0 || FGrid->RowCount() <= 0) return;
  const Integer Cols = FGrid->ColCount();
  const Integer K = std::max<Integer>(FFoundCell.Y, 0) * Cols + std::max<Integer>(FFoundCell.X, 0) - 1;
  const TPoint Last{Cols - 1, FGrid->RowCount() - 1};
  // K is -1 when the found cell is the very first one; the backward scan is then skipped and the
  // search wraps at once.
  if (K >= 0 && Scan(TPoint{K % Cols, K / Cols}, TPoint{0, 0}, -1)) return;
  // Wraps from the last cell, that cell included: when the search started
  // there, it is found again only if it still matches.
  if (Scan(Last, TPoint{0, 0}, -1)) return;
  // No match anywhere: no found cell, so that leaving the search keeps the row.
  FFoundCell = NoCell;
}

void TDBVertGridSearchPanelVx::ApplySearchFilter() {
  if (FGrid) FGrid->SetSearchFilter(FSearchingText);
}

void TDBVertGridSearchPanelVx::CancelSearchFilter() {
  if (FGrid) FGrid->ClearSearchFilter();
}

// The height the panel takes from the top of the grid, 0 while it is hidden.
// UpdateOutBoundaryIndents turns it into the top indent, so the control must have its final bounds
// before this is asked.
Integer TDBVertGridSearchPanelVx::InGridVertCaptureSize() {
  TDBVertGridSearchPanelControlVx* C = FGrid ? FGrid->SearchPanelControl() : nullptr;
  return FVisible && C ? C->Height() : 0;
}

TColor TDBVertGridSearchPanelVx::CurrentFoundItemFrontColor() { return FGrid ? FGrid->Font()->Color() : clWindowText; }

TColor TDBVertGridSearchPanelVx::NormalHighlightFrontColor() { return FGrid ? FGrid->Font()->Color() : clWindowText; }

bool TDBVertGridSearchPanelVx::GetFilterActive() { return FFilterEnabled && FEnabled && !FFilterText.empty(); }

// Tells whether the find editor really has the focus. Active() answers a different question:
// whether the grid is in search editor mode, which can be true without the focus.
bool TDBVertGridSearchPanelVx::InternalGetActive() {
  TDBVertGridSearchPanelControlVx* C = FGrid ? FGrid->SearchPanelControl() : nullptr;
  return C && C->FindEditor() && C->FindEditor()->Visible() && C->FindEditor()->Focused();
}

// Does the work of entering and leaving the search. SetSearchEditorMode calls it after changing
// the grid's flag; calling it directly would leave that flag behind. A call that does not change
// FActive does nothing.
void TDBVertGridSearchPanelVx::InternalSetActive(bool Value) {
  if (!FGrid) return;
  TDBVertGridSearchPanelControlVx* C = FGrid->SearchPanelControl();
  if (Value && !FActive) {
    // Shown first, because SetVisible gives the control its bounds and makes it visible, and the
    // next line focuses the editor only if the control is showing.
    if (!FVisible) SetVisible(true);
    if (C && C->Showing() && C->FindEditor()->CanFocus()) C->FindEditor()->SetFocus();
    FActive = true;
    FGrid->RefreshEditorAndRepaint();
    // The search starts out from the current cell, so FindNext and FindPrev go on from there, and
    // leaving without a search returns to the same row.
    FFoundCell = TPoint{FGrid->Col(), FGrid->Row()};
  } else if (!Value && FActive) {
    // Leaving makes the row of the last match the current one. Without a match the current row
    // stays.
    if (FFoundCell != NoCell) FGrid->MoveCurRow(FFoundCell.Y, 0);
    if (FGrid->HandleAllocated() && FGrid->CanFocus()) FGrid->SetFocus();
    // A panel that is not persistent stays open as long as it holds a text, so that the user can
    // see what is still being highlighted or filtered.
    if (!FPersistentShowing && FSearchingText.empty()) SetVisible(false);
    FActive = false;
    FGrid->RefreshEditorAndRepaint();
  }
}

bool TDBVertGridSearchPanelVx::Active() { return FGrid && FGrid->SearchEditorMode(); }

// Goes through the grid rather than to InternalSetActive, so that the grid's mode flag and FActive
// change together.
void TDBVertGridSearchPanelVx::SetActive(bool Value) {
  if (FGrid) FGrid->SetSearchEditorMode(Value);
}

void TDBVertGridSearchPanelVx::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  Repaint();
}

void TDBVertGridSearchPanelVx::SetCellBeginsWithMode(bool Value) {
  if (FCellBeginsWithMode == Value) return;
  FCellBeginsWithMode = Value;
  Repaint();
}

void TDBVertGridSearchPanelVx::SetWholeWords(bool Value) {
  if (FWholeWords == Value) return;
  FWholeWords = Value;
  Repaint();
}

// Enabling alone does not show the panel: it must also be persistent or hold a text. Disabling
// hides it in each case.
void TDBVertGridSearchPanelVx::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  SetVisible((FPersistentShowing || !FSearchingText.empty()) && Value);
}

void TDBVertGridSearchPanelVx::SetFilterEnabled(bool Value) {
  if (FFilterEnabled == Value) return;
  FFilterEnabled = Value;
  if (FGrid) FGrid->UpdateSearchPanel();
}

void TDBVertGridSearchPanelVx::SetPersistentShowing(bool Value) {
  if (FPersistentShowing == Value) return;
  FPersistentShowing = Value;
  // Turning the option off hides the panel only when it is disabled or has no text, and never
  // during an active search. In that last case InternalSetActive hides it on leaving, once the
  // text is empty.
  if ((Value || !FSearchingText.empty()) && FEnabled)
    SetVisible(true);
  else if (!Value && !Active())
    SetVisible(false);
}

void TDBVertGridSearchPanelVx::SetSearchScopes(TDBVertGridSearchScopesVx Value) {
  FSearchScopes = Value;
  Repaint();
}

void TDBVertGridSearchPanelVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FGrid) FGrid->UpdateSearchPanel();
}

// Sets the text from code and mirrors it into the find editor. It repaints but does not look for a
// match; RestartFind does that.
void TDBVertGridSearchPanelVx::SetSearchingText(const String& Value) {
  if (FSearchingText == Value) return;
  FSearchingText = Value;
  if (TDBVertGridSearchPanelControlVx* C = FGrid ? FGrid->SearchPanelControl() : nullptr) {
    C->FindEditor()->SpecInternalSetText(Value);
    C->FindEditor()->SetIsEmptyState(Value.empty());
  }
  if (FPersistentShowing || !Value.empty()) SetVisible(true);
  Repaint();
}

// Value is a data row index, although the field that remembers it is named for a column. A row
// without a grid row gives a negative Raw and is remembered without scrolling.
void TDBVertGridSearchPanelVx::SetFoundRowIndex(Integer Value) {
  if (FFoundColumnIndex == Value || !FGrid) return;
  const Integer Raw = FGrid->DataToRawRow(Value);
  if (Raw >= 0) FGrid->ClampInView(TGridCoord{FGrid->Col(), Raw}, false, true);
  FFoundColumnIndex = Value;
  FGrid->InvalidateRow(FGrid->Row());
}

// ---------------------------------------------------------------------------
// The panel's control

TDBVertGridSearchPanelControlVx::TDBVertGridSearchPanelControlVx(TCustomDBVertGridVx* AGrid)
    : TSearchPanelControlVx(AGrid) {}

TDBVertGridSearchPanelControlVx::~TDBVertGridSearchPanelControlVx() {
  // The items may sit in a menu that outlives them by a moment: they leave it first.
  for (TDBVertGridMenuItemVx** Slot :
       {&FSearchInDataColumnMenuItem, &FSearchInLabelColumnMenuItem, &FOptionsScopeMenuItem, &FCloseMenuItem,
        &FSearchPanelCaseSensitiveMenuItem, &FSearchPanelBeginsWithMenuItem, &FSearchPanelWholeWordsMenuItem}) {
    DetachFromParent(*Slot);
    delete *Slot;
    *Slot = nullptr;
  }
}

// Null when the owner is not a vertical grid. The methods below therefore test the result of
// Grid() or Settings() before using it.
TCustomDBVertGridVx* TDBVertGridSearchPanelControlVx::Grid() const {
  return dynamic_cast<TCustomDBVertGridVx*>(Owner());
}

TDBVertGridSearchPanelVx* TDBVertGridSearchPanelControlVx::Settings() const {
  TCustomDBVertGridVx* G = Grid();
  return G ? G->SearchPanel() : nullptr;
}

bool TDBVertGridSearchPanelControlVx::CancelSearchFilterEnable() { return Grid() && Grid()->SearchEditorMode(); }

bool TDBVertGridSearchPanelControlVx::GetMasterControlSearchEditMode() {
  return Grid() && Grid()->SearchEditorMode();
}

void TDBVertGridSearchPanelControlVx::SetGetMasterControlSearchEditMode(bool Value) {
  if (TCustomDBVertGridVx* G = Grid()) G->SetSearchEditorMode(Value);
}

bool TDBVertGridSearchPanelControlVx::MasterControlFilterEnabled() { return Settings() && Settings()->FilterEnabled(); }

bool TDBVertGridSearchPanelControlVx::FilterEnabled() { return Settings() && Settings()->FilterEnabled(); }

bool TDBVertGridSearchPanelControlVx::FilterOnTyping() { return Settings() && Settings()->FilterOnTyping(); }

// Gives the focus back to the grid, unless the grid cannot take it at the moment.
void TDBVertGridSearchPanelControlVx::AcquireMasterControlFocus() {
  TCustomDBVertGridVx* G = Grid();
  if (G && G->CanFocus()) G->SetFocus();
}

void TDBVertGridSearchPanelControlVx::MasterControlFindNext() {
  if (TDBVertGridSearchPanelVx* S = Settings()) S->FindNext();
}

void TDBVertGridSearchPanelControlVx::MasterControlFindPrev() {
  if (TDBVertGridSearchPanelVx* S = Settings()) S->FindPrev();
}

void TDBVertGridSearchPanelControlVx::MasterControlApplySearchFilter() {
  if (TCustomDBVertGridVx* G = Grid()) G->SetSearchFilter(FindEditor()->Text());
}

void TDBVertGridSearchPanelControlVx::ClearSearchFilter() {
  if (TCustomDBVertGridVx* G = Grid()) G->SetSearchFilter(String());
}

void TDBVertGridSearchPanelControlVx::MasterControlCancelSearchEditorMode() {
  // The text is handed over before the mode ends, because InternalSetActive looks at the searching
  // text to decide whether the panel closes. The filter is dropped last, when the search is
  // already left.
  if (TDBVertGridSearchPanelVx* S = Settings()) S->InterSetSearchingText(FindEditor()->Text());
  SetGetMasterControlSearchEditMode(false);
  ClearSearchFilter();
}

void TDBVertGridSearchPanelControlVx::FindEditorUserChanged() {
  TSearchPanelControlVx::FindEditorUserChanged();
  TDBVertGridSearchPanelVx* S = Settings();
  if (!S) return;
  // Typing searches; it never changes the filter.
  S->InterSetSearchingText(FindEditor()->Text());
  // Must follow the hand-over of the text, since the scan reads it from the settings. Each change
  // of the text searches from the first cell again, not from the last match.
  S->RestartFind(500);
}

bool TDBVertGridSearchPanelControlVx::CanPerformSearchActionInMasterControl() {
  TCustomDBVertGridVx* G = Grid();
  // A data source with a dataset is enough; whether the dataset is open is not asked here.
  return G && G->DataSource() && G->DataSource()->DataSet();
}

void TDBVertGridSearchPanelControlVx::GetPaintColors(TColor& FromColor, TColor& ToColor, TColor& HighlightColor) {
  TCustomDBVertGridVx* G = Grid();
  // Without a grid the three colors keep the values the caller passed in.
  if (!G) return;
  FromColor = G->Color();
  ToColor = G->FixedColor();
  HighlightColor = clHighlight;
}

TColor TDBVertGridSearchPanelControlVx::GetBorderColor() {
  TCustomDBVertGridVx* G = Grid();
  return G ? G->GridLineParams()->GetDarkColor() : clBtnShadow;
}

// Creates the item on first use and afterwards reuses it, setting caption, tag and check mark
// anew, so that a rebuilt menu shows the present settings.
TDBVertGridMenuItemVx* TDBVertGridSearchPanelControlVx::MakeItem(TDBVertGridMenuItemVx*& Slot, const String& Caption,
                                                                  NativeInt Tag, bool Checked) {
  // Owned through the slot and freed by the destructor, never by a menu.
  if (!Slot) Slot = new TDBVertGridMenuItemVx(nullptr);
  DetachFromParent(Slot);
  Slot->SetCaption(Caption);
  Slot->SetTag(Tag);
  Slot->SetChecked(Checked);
  Slot->Grid = Grid();
  Slot->SetEnabled(true);
  // The menu stays open after a click, so that several options can be switched in one go. The
  // close item reverses this after it is made.
  Slot->SetCloseMenuOnClick(false);
  // The handler captures this control. That holds because the items are deleted in the control's
  // destructor and so do not outlive it.
  Slot->SetOnClick([this](TObject* Sender) { OptionsMenuItemClick(Sender); });
  return Slot;
}

// Refills the given menu from the current settings, or creates one owned by this control and hands
// it back through the reference. The slot items are taken out before Items()->Clear(), so that
// Clear meets none of the items the slots own.
void TDBVertGridSearchPanelControlVx::BuildOptionsPopupMenu(TPopupMenu*& PopupMenu) {
  if (!PopupMenu) PopupMenu = new TPopupMenu(this);
  for (TDBVertGridMenuItemVx* Item :
       {FSearchInDataColumnMenuItem, FSearchInLabelColumnMenuItem, FOptionsScopeMenuItem, FCloseMenuItem,
        FSearchPanelCaseSensitiveMenuItem, FSearchPanelBeginsWithMenuItem, FSearchPanelWholeWordsMenuItem})
    DetachFromParent(Item);
  PopupMenu->Items()->Clear();
  TDBVertGridSearchPanelVx* S = Settings();
  if (!S) return;
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const TDBVertGridSearchPanelOptionsMenuItemsVx Offered = S->OptionsPopupMenuItems();
  TDBVertGridMenuItemVx* Scope = MakeItem(FOptionsScopeMenuItem, L->SearchScopeVx(), 0, false);
  PopupMenu->Items()->Add(Scope);
  if (Offered.Contains(vgsmuSearchScopes)) {
    // The tags matter for the two scope items: OptionsMenuItemClick reads 1 as the data column and
    // anything else as the label column.
    Scope->Add(MakeItem(FSearchInLabelColumnMenuItem, L->LabelColumnVx(), 0,
                        S->SearchScopes().Contains(vgssLabelColumnVx)));
    Scope->Add(MakeItem(FSearchInDataColumnMenuItem, L->DataColumnVx(), 1,
                        S->SearchScopes().Contains(vgssDataColumnVx)));
  }
  if (Offered.Contains(vgsmuCaseSensitiveVx))
    PopupMenu->Items()->Add(MakeItem(FSearchPanelCaseSensitiveMenuItem, L->CaseSensitiveVx(), 0, S->CaseSensitive()));
  if (Offered.Contains(vgsmuWholeWordsVx))
    PopupMenu->Items()->Add(MakeItem(FSearchPanelWholeWordsMenuItem, L->WholeWordsVx(), 1, S->WholeWords()));
  if (Offered.Contains(vgsmuBeginsWithVx))
    PopupMenu->Items()->Add(
        MakeItem(FSearchPanelBeginsWithMenuItem, L->BeginsWithVx(), 1, S->CellBeginsWithMode()));
  if (PopupMenu->Items()->Count() > 0) {
    TDBVertGridMenuItemVx* Close = MakeItem(FCloseMenuItem, L->CloseInBracketsVx(), 1, false);
    Close->SetCloseMenuOnClick(true);
    PopupMenu->Items()->Add(Close);
  }
}

// Flips the check mark of the clicked item and passes the new state to the matching setting. Items
// are told apart by their slots, not by caption or tag, since several share a tag.
void TDBVertGridSearchPanelControlVx::OptionsMenuItemClick(TObject* Sender) {
  auto* Item = dynamic_cast<TDBVertGridMenuItemVx*>(Sender);
  if (!Item || !Item->Grid) return;
  TDBVertGridSearchPanelVx* S = Item->Grid->SearchPanel();
  // These two are not switches and must return before the check mark is flipped.
  if (Item == FCloseMenuItem || Item == FOptionsScopeMenuItem) return;
  Item->SetChecked(!Item->Checked());
  const bool On = Item->Checked();
  if (Item == FSearchInLabelColumnMenuItem || Item == FSearchInDataColumnMenuItem) {
    // Changes a copy and sets it back, so that SetSearchScopes repaints. With both scopes on,
    // unchecking the label item leaves only the data column, and label cells stop matching.
    TDBVertGridSearchScopesVx Scopes = S->SearchScopes();
    const TDBVertGridSearchScopeVx Scope = Item->Tag() == 1 ? vgssDataColumnVx : vgssLabelColumnVx;
    if (On)
      Scopes.Include(Scope);
    else
      Scopes.Exclude(Scope);
    S->SetSearchScopes(Scopes);
  } else if (Item == FSearchPanelCaseSensitiveMenuItem) {
    S->SetCaseSensitive(On);
  } else if (Item == FSearchPanelWholeWordsMenuItem) {
    S->SetWholeWords(On);
  } else if (Item == FSearchPanelBeginsWithMenuItem) {
    S->SetCellBeginsWithMode(On);
  }
}

// ---------------------------------------------------------------------------
// The grid's side

void TCustomDBVertGridVx::CreateSearchPanelObjects() {
  // The grid keeps the settings through the smart pointer, while the control gets the grid as its
  // owner and parent. The control starts hidden with empty bounds, the same state
  // UpdateSearchPanel gives a hidden panel, so a first update with a hidden panel finds nothing to
  // change on it.
  FSearchPanel.reset(CreateSearchPanel());
  FSearchPanelControl = new TDBVertGridSearchPanelControlVx(this);
  FSearchPanelControl->SetParent(this);
  FSearchPanelControl->SetName("FSearchPanelControl");
  FSearchPanelControl->SetVisible(false);
  FSearchPanelControl->SetBounds(0, 0, 0, 0);
  FSearchPanelControl->SetText(String());
}

TDBVertGridSearchPanelVx* TCustomDBVertGridVx::CreateSearchPanel() { return new TDBVertGridSearchPanelVx(this); }

void TCustomDBVertGridVx::RefreshEditorAndRepaint() {
  // Selection changes and search changes both arrive here, and may do so while the grid is being
  // torn down; nothing is touched then.
  if (IsDestroying()) return;
  if (EditorMode()) UpdateEdit();
  Invalidate();
}

void TCustomDBVertGridVx::SetSearchEditorMode(bool Value) {
  if (FSearchEditorMode == Value || !FSearchPanel) return;
  // Set before the panel is told, so that Active() already gives the new answer and a nested call
  // with the same value returns at the test above.
  FSearchEditorMode = Value;
  // The panel's own flag, not the editor's focus, says whether it is active,
  // so that a window without the focus still enters and leaves the search.
  if (!Value && FSearchPanel->FActive)
    FSearchPanel->InternalSetActive(false);
  else if (Value && !FSearchPanel->FActive)
    FSearchPanel->InternalSetActive(true);
  if (FSearchPanel->FActive) FSearchPanel->SetFoundRowIndex(SelectedIndex());
}

// Brings the control and the grid's top indent in line with the panel's Visible. It can be called
// repeatedly: when nothing differs, no new layout is started.
void TCustomDBVertGridVx::UpdateSearchPanel() {
  if (!FSearchPanel || !FSearchPanelControl || IsDestroying()) return;
  TDBVertGridSearchPanelControlVx* C = FSearchPanelControl;
  bool Changed = false;
  if (FSearchPanel->Visible()) {
    // Placing a visible panel needs the window's client width, so without a handle nothing is done
    // and a later call must place it.
    if (!HandleAllocated()) return;
    C->FindEditor()->Font()->Assign(Font());
    C->ResetVisibleControls();
    const Integer W = ClientWidth() - OutBoundaryData()->RightIndent();
    // A grid narrower than its right indent would give a negative width: 10 - 17 = -7 becomes 0.
    // The font is assigned above, before the height is calculated.
    const TRect Target(0, 0, std::max<Integer>(W, 0), C->CalcAutoHeight());
    if (C->BoundsRect() != Target) {
      C->SetBounds(Target.Left, Target.Top, Target.Width(), Target.Height());
      Changed = true;
    }
    if (!C->Visible()) {
      C->SetVisible(true);
      Changed = true;
    }
  } else {
    if (C->BoundsRect() != TRect(0, 0, 0, 0)) {
      C->SetBounds(0, 0, 0, 0);
      Changed = true;
    }
    if (C->Visible()) {
      C->SetVisible(false);
      Changed = true;
    }
  }
  // The call stands before Changed on purpose: with the order reversed, a true Changed would skip
  // it and the top indent would stay old. It also has to follow SetBounds, as it reads the
  // control's height.
  if (UpdateOutBoundaryIndents() || Changed) LayoutChanged();
}

// Returns true only if the indent changed. A panel of height 24 appearing moves it from 0 to 24
// and gives true; the next call finds 24 and gives false.
bool TCustomDBVertGridVx::UpdateOutBoundaryIndents() {
  if (!HandleAllocated() || !FSearchPanel) return false;
  const Integer Indent = FSearchPanel->Visible() ? FSearchPanel->InGridVertCaptureSize() : 0;
  if (OutBoundaryData()->TopIndent() == Indent) return false;
  OutBoundaryData()->SetTopIndent(Indent);
  return true;
}

}  // namespace vx

// Publishes the options only. The searching text, the filter text, the visibility and the found
// cell belong to a running search and are not listed.
VX_PUBLISHED(vx::TDBVertGridSearchPanelVx) {
  using T = vx::TDBVertGridSearchPanelVx;
  Prop("CaseSensitive", &T::CaseSensitive, &T::SetCaseSensitive).Default(false);
  Prop("CellBeginsWithMode", &T::CellBeginsWithMode, &T::SetCellBeginsWithMode).Default(false);
  Prop("Enabled", &T::Enabled, &T::SetEnabled).Default(false);
  Prop("FilterEnabled", &T::FilterEnabled, &T::SetFilterEnabled).Default(true);
  Prop("FilterOnTyping", &T::FilterOnTyping, &T::SetFilterOnTyping).Default(false);
  Prop("OptionsPopupMenuItems", &T::OptionsPopupMenuItems, &T::SetOptionsPopupMenuItems)
      .Default(vx::TDBVertGridSearchPanelOptionsMenuItemsVx{vx::vgsmuSearchScopes, vx::vgsmuCaseSensitiveVx,
                                                            vx::vgsmuWholeWordsVx, vx::vgsmuBeginsWithVx});
  Prop("PersistentShowing", &T::PersistentShowing, &T::SetPersistentShowing).Default(true);
  Prop("SearchScopes", &T::SearchScopes, &T::SetSearchScopes)
      .Default(vx::TDBVertGridSearchScopesVx{vx::vgssLabelColumnVx, vx::vgssDataColumnVx});
  Prop("ShortCut", &T::ShortCut, &T::SetShortCut).Default(vx::TShortCut(16454));
  Prop("WholeWords", &T::WholeWords, &T::SetWholeWords).Default(false);
}

