// The grid's search panel window: its hooks bound to the owner grid and its
// settings, and the count of the cells that hold the search text on a
// worker thread whose every read of the grid runs on the main thread.

#include "dbgrid/DBGridSearchVx.h"

#include "dbgrid/DBGridVx.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace vx {

// Ties the search panel window to its owner grid and counts the cells that hold the search text in
// the background. A change in the find editor stores the text in the settings, may filter the grid
// and restart the search, and then starts the count anew. The worker thread only walks the row
// numbers: each row is read through Synchronize on the main thread. Partial and final totals come
// back through two callbacks into FFoundCells, from which the info box takes its text and width. A
// panel has at most one counting thread, which is stopped and deleted before the next one is made.
VX_IMPLEMENT_CLASS(TDBGridSearchPanelControlVx)
VX_IMPLEMENT_CLASS(TDBGridSearchPanelTextEditVx)
VX_IMPLEMENT_CLASS(TSearchResultThread)

// ---------------------------------------------------------------------------
// The panel's hooks
// ---------------------------------------------------------------------------

TDBGridSearchPanelControlVx::TDBGridSearchPanelControlVx(TCustomDBGridVx* AGrid) : TSearchPanelControlVx(AGrid) {
  // Called from this constructor's body because a virtual call made while the base class is being
  // constructed would not reach the overrides of this class, CreateSearchPanelTextEdit among them.
  RecreateFindEditor();
}

// Null when the owner is not a data grid, so the hooks below test the result before they use it.
TCustomDBGridVx* TDBGridSearchPanelControlVx::Grid() const { return dynamic_cast<TCustomDBGridVx*>(Owner()); }

TDBGridSearchPanelVx* TDBGridSearchPanelControlVx::Settings() const {
  TCustomDBGridVx* G = Grid();
  return G ? G->SearchPanel() : nullptr;
}

TDBGridSearchPanelTextEditVx* TDBGridSearchPanelControlVx::GridFindEditor() const {
  return dynamic_cast<TDBGridSearchPanelTextEditVx*>(FindEditor());
}

// A grid without a data source, or with one whose state is inactive, has nothing to search.
bool TDBGridSearchPanelControlVx::CanPerformSearchActionInMasterControl() {
  TCustomDBGridVx* G = Grid();
  return G && G->DataSource() && G->DataSource()->State() != dsInactive;
}

bool TDBGridSearchPanelControlVx::GetMasterControlSearchEditMode() { return Grid() && Grid()->SearchPanelMode(); }

bool TDBGridSearchPanelControlVx::CancelSearchFilterEnable() { return Grid() && Grid()->SearchPanelMode(); }

void TDBGridSearchPanelControlVx::SetGetMasterControlSearchEditMode(bool Value) {
  if (TCustomDBGridVx* G = Grid()) G->SetSearchPanelMode(Value);
}

void TDBGridSearchPanelControlVx::AcquireMasterControlFocus() {
  if (TCustomDBGridVx* G = Grid()) G->AcquireFocus();
}

bool TDBGridSearchPanelControlVx::FilterEnabled() { return Settings() && Settings()->FilterEnabled(); }

bool TDBGridSearchPanelControlVx::MasterControlFilterEnabled() { return Settings() && Settings()->FilterEnabled(); }

bool TDBGridSearchPanelControlVx::FilterOnTyping() { return Settings() && Settings()->FilterOnTyping(); }

bool TDBGridSearchPanelControlVx::IsOptionsButtonVisible() {
  return Settings() && !Settings()->OptionsPopupMenuItems().Empty();
}

void TDBGridSearchPanelControlVx::MasterControlFindNext() {
  if (TDBGridSearchPanelVx* S = Settings()) S->FindNext();
}

void TDBGridSearchPanelControlVx::MasterControlFindPrev() {
  if (TDBGridSearchPanelVx* S = Settings()) S->FindPrev();
}

void TDBGridSearchPanelControlVx::MasterControlRestartFind() {
  if (TDBGridSearchPanelVx* S = Settings()) S->RestartFind(0);
}

void TDBGridSearchPanelControlVx::MasterControlApplySearchFilter() {
  if (TCustomDBGridVx* G = Grid()) G->SetSearchFilter(FindEditor()->Text());
}

// The text goes to the settings before the mode is left, so the two agree from then on.
// ClearSearchFilter comes last and also refreshes the found count.
void TDBGridSearchPanelControlVx::MasterControlCancelSearchEditorMode() {
  if (TDBGridSearchPanelVx* S = Settings()) S->InterSetSearchingText(FindEditor()->Text());
  SetGetMasterControlSearchEditMode(false);
  ClearSearchFilter();
}

// Dropping the filter can change which rows there are, so the count is taken again after it, not
// before.
void TDBGridSearchPanelControlVx::ClearSearchFilter() {
  if (TCustomDBGridVx* G = Grid()) G->ClearSearchFilter();
  UpdateFoundInfo();
}

TSearchPanelTextEditVx* TDBGridSearchPanelControlVx::CreateSearchPanelTextEdit() {
  return new TDBGridSearchPanelTextEditVx(this);
}

// The text is stored first because RestartFind and the cell test read it from the settings, not
// from the editor. The user's handler runs next, ahead of filter and search. With FilterEnabled on
// and FilterOnTyping off, typing moves the search but leaves the grid's filter alone.
void TDBGridSearchPanelControlVx::FindEditorUserChanged() {
  TDBGridSearchPanelVx* S = Settings();
  if (!S) return;
  const String Text = FindEditor()->Text();
  S->InterSetSearchingText(Text);
  if (S->OnSearchEditChange()) S->OnSearchEditChange()(Grid(), GridFindEditor());
  const bool Filtering = S->FilterEnabled() && S->FilterOnTyping();
  if (!Text.empty()) {
    FindEditor()->Invalidate();
    if (Filtering) ApplySearchFilter();
    S->RestartFind(0);
  } else if (Filtering) {
    // An emptied text starts no search; it takes the filter away only where typing is what applies
    // it.
    ClearSearchFilter();
  }
  UpdateFoundInfo();
}

namespace {

// Enters one in-memory row and leaves it on every path.
class TInstantRowVx {
 public:
  TInstantRowVx(IMemTableVx* ATable, Integer Row) : FTable(ATable) { FTable->InstantReadEnter(Row); }
  ~TInstantRowVx() { FTable->InstantReadLeave(); }
  TInstantRowVx(const TInstantRowVx&) = delete;
  TInstantRowVx& operator=(const TInstantRowVx&) = delete;

 private:
  IMemTableVx* FTable;
};

// Whether the visible column Col holds the panel's searching text.
bool CellHits(TCustomDBGridVx* Grid, Integer Col) {
  // Accept starts as false, so a cell counts only if the grid's check says so. Col indexes the
  // visible columns, while the row is the one entered last: the caller must hold a TInstantRowVx
  // for it.
  bool Accept = false;
  Grid->CheckCellHitSearchPanelData(Grid->VisibleColumns()->Columns(Col), Accept, Grid->SearchPanel()->SearchingText());
  return Accept;
}

// A key-down waits for the window with the focus (peeked, not removed).
bool KeyDownWaiting() {
  // GetFocus and PeekMessage look at the calling thread's own message queue, so this has to run on
  // the main thread; called from the worker it would see no key of the grid's window.
  HWND Focus = GetFocus();
  if (!Focus) return false;
  MSG Msg{};
  return PeekMessage(&Msg, Focus, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
}

}  // namespace

// ---------------------------------------------------------------------------
// The counting thread
// ---------------------------------------------------------------------------

TSearchResultThread::TSearchResultThread(TCustomDBGridVx* AGrid) : TThread(true), FGrid(AGrid) {
  // The thread is created suspended, so its callbacks can be set before Start. Both bounds are
  // read here, on the creating thread. Rows added during the count are not visited, and
  // DoGetHitCountAt tests the bounds again in case the grid has shrunk.
  FColCount = AGrid->VisibleColumns()->Count();
  FRowCount = AGrid->MemTable() ? AGrid->MemTable()->InstantReadRowCount() : 0;
}

void TSearchResultThread::Execute() {
  try {
    Cardinal T0 = GetTickCountVx();
    Integer Sum = 0;
    for (Integer Row = 0; Row < FRowCount; ++Row) {
      // More than half a second after the last report the running sum is shown. The unsigned
      // difference holds when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 it gives 512,
      // which is past the limit.
      if (GetTickCountVx() - T0 > 500) {
        FFoundCells = Sum;
        // Synchronize blocks the worker until the callback has run, so FFoundCells does not change
        // while the main thread reads it.
        Synchronize([this] { DoUpdateHitCount(); });
        T0 = GetTickCountVx();
      }
      FCurRow = Row;
      // Cleared for each row, since DoGetHitCountAt only adds to it and may return without
      // touching it. Rows with 2, 0 and 3 hits bring Sum to 5.
      FDoGetHitCountAtResult = 0;
      Synchronize([this] { DoGetHitCountAt(); });
      Sum += FDoGetHitCountAtResult;
      // Tested after the row was added. A stop discards the sum and reports -1, even when it comes
      // on the last row, so a partial sum is never taken for the total.
      if (Terminated()) {
        FFoundCells = -1;
        return;
      }
    }
    FFoundCells = Sum;
    // Set only when each row was gone through; a stopped or failed count leaves the return value
    // alone.
    SetReturnValue(1);
  } catch (...) {
    // A row that cannot be read ends the count without a total.
    FFoundCells = -1;
  }
}

void TSearchResultThread::DoGetHitCountAt() {
  // Tested on each call because the grid can be detached, or lose rows, between two rows of the
  // count. The row then adds nothing.
  if (!FGrid || !FGrid->MemTable() || FCurRow >= FGrid->MemTable()->InstantReadRowCount()) return;
  // Typing comes first: the row in hand is still counted.
  if (KeyDownWaiting()) Terminate();
  // Columns may have been hidden since the thread was made, so the smaller of the two counts keeps
  // the index in range.
  const Integer Cols = std::min(FColCount, FGrid->VisibleColumns()->Count());
  TInstantRowVx Enter(FGrid->MemTable(), FCurRow);
  for (Integer C = 0; C < Cols; ++C)
    if (CellHits(FGrid, C)) ++FDoGetHitCountAtResult;
}

void TSearchResultThread::DoUpdateHitCount() {
  if (FOnUpdateHitCount) FOnUpdateHitCount(this);
}

// ---------------------------------------------------------------------------
// Counting in the grid's panel
// ---------------------------------------------------------------------------

TDBGridSearchPanelControlVx::~TDBGridSearchPanelControlVx() { FreeSearchResultThread(); }

// Stops the count and blocks until the worker is done. It does nothing when no count exists, so it
// can be called ahead of each new count and from the destructor.
void TDBGridSearchPanelControlVx::FreeSearchResultThread() {
  TSearchResultThread* T = FSearchResultThread;
  if (!T) return;
  // A grid on its way out is read no more by the calls still to run.
  if (Owner() && Owner()->ComponentState().Contains(csDestroying)) {
    T->DetachGrid();
    T->SetOnTerminate(nullptr);
    T->SetOnUpdateHitCount(nullptr);
  }
  // Terminate only raises a flag, which Execute tests after each row. The object may be deleted
  // only after WaitFor, as the worker uses it until Execute returns.
  T->Terminate();
  T->WaitFor();
  FSearchResultThread = nullptr;
  delete T;
}

// Nothing for -1, the bare number for a finished count and parentheses for one still running: 37
// hits show as "37" or "(37)".
String TDBGridSearchPanelControlVx::GetSearchInfoBoxText() {
  if (FFoundCells == -1) return String();
  if (FSearchResultFinished) return IntToStr(FFoundCells);
  return "(" + IntToStr(FFoundCells) + ")";
}

Integer TDBGridSearchPanelControlVx::CalcSearchInfoBoxWidth() {
  if (!HandleAllocated() || FFoundCells == -1) return 0;
  // TextWidth measures with the canvas's font, so the panel's font is set first. The two extra
  // digit widths leave room around the number, and for the parentheses of a running count.
  Canvas()->SetFont(Font());
  return Canvas()->TextWidth(IntToStr(FFoundCells)) + 2 * Canvas()->TextWidth("0");
}

void TDBGridSearchPanelControlVx::UpdateFoundInfo() {
  // The old count is stopped before anything else, so it ends even when no new one follows.
  FreeSearchResultThread();
  TCustomDBGridVx* G = Grid();
  if (!G) return;
  if (FindEditor()->Text().empty()) {
    UpdateFoundInfoNoThread();
    return;
  }
  if (!G->MemTable()) return;
  // Cleared before the start, so that totals reported on the way appear in parentheses.
  FSearchResultFinished = false;
  auto* T = new TSearchResultThread(G);
  // Both callbacks are set while the thread is still suspended; set after Start, they could miss
  // the end of a short count.
  T->SetOnTerminate([this](TObject* Sender) { SearchResultThreadDone(Sender); });
  T->SetOnUpdateHitCount([this](TObject* Sender) { SearchResultThreadUpdateHitCount(Sender); });
  FSearchResultThread = T;
  T->Start();
}

// Counts at once on the calling thread. An empty text gives -1, which hides the number, while a
// text without hits gives 0. Three rows by two columns make six cell tests.
void TDBGridSearchPanelControlVx::UpdateFoundInfoNoThread() {
  TCustomDBGridVx* G = Grid();
  if (!G || !G->MemTable()) return;
  Integer N = -1;
  if (!FindEditor()->Text().empty()) {
    N = 0;
    const Integer Rows = G->MemTable()->InstantReadRowCount();
    const Integer Cols = G->VisibleColumns()->Count();
    for (Integer R = 0; R < Rows; ++R)
      for (Integer C = 0; C < Cols; ++C) N += GetHitCountAt(R, C);
  }
  FFoundCells = N;
  FSearchResultFinished = true;
  RealignControls();
  G->Invalidate();
}

Integer TDBGridSearchPanelControlVx::GetHitCountAt(Integer Row, Integer Col) {
  TCustomDBGridVx* G = Grid();
  if (!G || !G->MemTable()) return 0;
  TInstantRowVx Enter(G->MemTable(), Row);
  return CellHits(G, Col) ? 1 : 0;
}

void TDBGridSearchPanelControlVx::SearchResultThreadUpdateHitCount(TObject* Sender) {
  auto* T = dynamic_cast<TSearchResultThread*>(Sender);
  if (!T) return;
  FFoundCells = T->FoundCells();
  // A total that gains a digit, as from 99 to 100, needs a wider box, so the controls are laid out
  // again before the box is repainted.
  RealignControls();
  FindButtons(gnfbSearchInfoBoxVx)->Invalidate();
}

void TDBGridSearchPanelControlVx::SearchResultThreadDone(TObject* Sender) {
  auto* T = dynamic_cast<TSearchResultThread*>(Sender);
  if (!T) return;
  FFoundCells = T->FoundCells();
  // An aborted count shows nothing and stays unfinished.
  if (FFoundCells < 0) return;
  FSearchResultFinished = true;
  RealignControls();
  FindButtons(gnfbSearchInfoBoxVx)->Invalidate();
}

// Key is passed on by reference, here and in the two hooks below, so a handler's change to it
// reaches the caller.
void TDBGridSearchPanelControlVx::MasterControlProcessFindEditorKeyDown(Word& Key, TShiftState Shift) {
  TDBGridSearchPanelVx* S = Settings();
  if (S && S->OnSearchEditKeyDown()) S->OnSearchEditKeyDown()(Grid(), GridFindEditor(), Key, Shift);
}

void TDBGridSearchPanelControlVx::MasterControlProcessFindEditorKeyPress(Char& Key) {
  TDBGridSearchPanelVx* S = Settings();
  if (S && S->OnSearchEditKeyPress()) S->OnSearchEditKeyPress()(Grid(), GridFindEditor(), Key);
}

void TDBGridSearchPanelControlVx::MasterControlProcessFindEditorKeyUp(Word& Key, TShiftState Shift) {
  TDBGridSearchPanelVx* S = Settings();
  if (S && S->OnSearchEditKeyUp()) S->OnSearchEditKeyUp()(Grid(), GridFindEditor(), Key, Shift);
}

void TDBGridSearchPanelControlVx::BuildOptionsPopupMenu(TPopupMenu*& PopupMenu) {
  // The items the base class put in are removed, last one first, and the grid's Center then fills
  // the menu. Without a Center the menu stays empty.
  TSearchPanelControlVx::BuildOptionsPopupMenu(PopupMenu);
  if (!PopupMenu) return;
  while (PopupMenu->Items()->Count() > 0) PopupMenu->Items()->Delete(PopupMenu->Items()->Count() - 1);
  TCustomDBGridVx* G = Grid();
  if (G && G->Center()) G->Center()->BuildSearchPanelOptionsPopupMenu(G, PopupMenu);
}

TColor TDBGridSearchPanelControlVx::GetFindEditorBorderColor() {
  return Grid() && Grid()->GridLineParams() ? Grid()->GridLineParams()->GetDarkColor() : cl3DDkShadow;
}

TColor TDBGridSearchPanelControlVx::GetBorderColor() { return GetFindEditorBorderColor(); }

void TDBGridSearchPanelControlVx::GetPaintColors(TColor& FromColor, TColor& ToColor, TColor& HighlightColor) {
  TCustomDBGridVx* G = Grid();
  if (!G) return;
  FromColor = G->Color();
  ToColor = G->FixedColor();
  // With the focus in the editor both ends get the same color, the grid's color blended with the
  // highlight, so the panel shows no gradient. Otherwise HighlightColor stays as the caller gave
  // it.
  if (FindEditor()->Focused()) {
    HighlightColor = clHighlight;
    FromColor = ToColor = LightenColorVx(FromColor, HighlightColor, true);
  }
}

}  // namespace vx
