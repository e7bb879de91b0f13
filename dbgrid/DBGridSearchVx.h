#pragma once
// DBGridSearchVx: searching in a data grid. The search panel's settings and
// search text (TDBGridSearchPanelVx, the grid's published SearchPanel), the
// grid's search panel window with its find editor and the hit count on a
// worker thread, and the grid's search itself (TDBGridSearchVx): the
// search-panel mode, filtering the data set to the records in which the
// text is found, the match test of a cell, and incremental search in the
// cells of the current column. The grid (dbgrid/DBGridVx.h) owns its
// search, makes it when first needed and forwards its public search members
// to it; this header does not include the grid's.
//
// Everything here is for the UI thread, except where the counting thread
// says otherwise.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/SearchPanelsVx.h"
#include "platform/rtl/Threads.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TDataSet;
class TDBGridSearchPanelControlVx;
class TDBGridSearchPanelTextEditVx;
class TDBGridVxSelection;
class TSearchResultThread;
class TTimer;

enum TDBGridSearchPanelScopeVx { gssCurrentColumnVx, gssEntireGridVx };
VX_ENUM_NAMES(TDBGridSearchPanelScopeVx, gssCurrentColumnVx, gssEntireGridVx)
enum TDBGridSearchPanelOptionMenuItemVx { gsmuSearchScopesVx, gsmuCaseSensitiveVx, gsmuWholeWordsVx, gsmuBeginsWithVx };
VX_ENUM_NAMES(TDBGridSearchPanelOptionMenuItemVx, gsmuSearchScopesVx, gsmuCaseSensitiveVx, gsmuWholeWordsVx,
              gsmuBeginsWithVx)
using TDBGridSearchPanelOptionsMenuItemsVx = TSet<TDBGridSearchPanelOptionMenuItemVx, 4>;
VX_SET_NAME(TDBGridSearchPanelOptionsMenuItemsVx)

using TDBGridSearchPanelCheckCellHitEventVx =
    std::function<void(TCustomDBGridVx* Grid, TColumnVx* Column, bool& Accept)>;
using TDBGridSearchPanelGetHighlightStringsEventVx =
    std::function<void(TCustomDBGridVx* Grid, TColumnVx* Column, std::vector<String>& Strings)>;
using TDBGridSearchPanelEditChangeEventVx =
    std::function<void(TCustomDBGridVx* Grid, TDBGridSearchPanelTextEditVx* SearchEdit)>;
using TDBGridSearchPanelEditKeyEventVx =
    std::function<void(TCustomDBGridVx* Grid, TDBGridSearchPanelTextEditVx* SearchEdit, Word& Key, TShiftState Shift)>;
using TDBGridSearchPanelEditKeyPressEventVx =
    std::function<void(TCustomDBGridVx* Grid, TDBGridSearchPanelTextEditVx* SearchEdit, Char& Key)>;

// Ctrl+F, the search panel's default shortcut; not written to the form.
inline constexpr TShortCut DBGridSearchPanelDefaultShortCutVx = 16454;

// The search panel of one grid (its SearchPanel sub-component, owned by the
// grid and made with the grid's search): the panel's settings and the search state, that is the text being
// searched, the column being searched, whether the panel is active and
// where it is placed. The panel window calls its find operations; the grid
// reads its settings, places the window and runs the searches.
class TDBGridSearchPanelVx : public TComponent {
  VX_CLASS(TDBGridSearchPanelVx, TComponent)
 public:
  explicit TDBGridSearchPanelVx(TCustomDBGridVx* AGrid);
  // The settings, not the search state.
  void Assign(TPersistent* Source) override;

  TCustomDBGridVx* Grid() const { return FGrid; }

  // Outside splExternal the grid's search-panel mode, which keeps this
  // object's state in step.
  bool Active();
  void SetActive(bool Value);
  // splExternal and splCellInplaceVx: the own flag; otherwise whether the
  // find editor shows and has the focus.
  bool InternalGetActive();
  void InternalSetActive(bool Value);
  bool Visible() const { return FVisible; }
  // Stores a changed value and has the grid place its panel.
  void SetVisible(bool Value);
  const String& SearchingText() const { return FSearchingText; }
  void SetSearchingText(const String& Value);
  // Stores the text only (the panel window, while the user types).
  void InterSetSearchingText(const String& Value);
  Integer FoundColumnIndex() const { return FFoundColumnIndex; }
  void SetFoundColumnIndex(Integer Index);
  // The fixed searching column, else the grid's selected column.
  Integer SearchingColumnIndex() { return GetSearchingColumnIndex(); }
  Integer GetSearchingColumnIndex();
  bool DataSetFilterEventNeeded() const { return FDataSetFilterEventNeeded; }
  // Stores a changed value and has the grid hook or unhook the data set's record filter.
  void SetDataSetFilterEventNeeded(bool Value);

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool FilterEnabled() const { return FFilterEnabled; }
  void SetFilterEnabled(bool Value);
  bool FilterOnTyping() const { return FFilterOnTyping; }
  void SetFilterOnTyping(bool Value) { FFilterOnTyping = Value; }
  TSearchPanelLocationVx Location() const { return FLocation; }
  void SetLocation(TSearchPanelLocationVx Value);
  TDBGridSearchPanelOptionsMenuItemsVx OptionsPopupMenuItems() const { return FOptionsPopupMenuItems; }
  void SetOptionsPopupMenuItems(TDBGridSearchPanelOptionsMenuItemsVx Value);
  bool PersistentShowing() const { return FPersistentShowing; }
  void SetPersistentShowing(bool Value);
  bool PreferSearchToEdit() const { return FPreferSearchToEdit; }
  void SetPreferSearchToEdit(bool Value) { FPreferSearchToEdit = Value; }
  TDBGridSearchPanelScopeVx SearchScope() const { return FSearchScope; }
  void SetSearchScope(TDBGridSearchPanelScopeVx Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  bool CellBeginsWithMode() const { return FCellBeginsWithMode; }
  void SetCellBeginsWithMode(bool Value);
  bool WholeWords() const { return FWholeWords; }
  void SetWholeWords(bool Value);
  // The find editor's list of recent texts.
  TMRUListVx* MRUList() const;
  void SetMRUList(TMRUListVx* Value);

  const TDBGridSearchPanelCheckCellHitEventVx& OnCheckCellHitSearch() const { return FOnCheckCellHitSearch; }
  void SetOnCheckCellHitSearch(TDBGridSearchPanelCheckCellHitEventVx V) { FOnCheckCellHitSearch = std::move(V); }
  const TDBGridSearchPanelGetHighlightStringsEventVx& OnGetHighlightStrings() const { return FOnGetHighlightStrings; }
  void SetOnGetHighlightStrings(TDBGridSearchPanelGetHighlightStringsEventVx V) {
    FOnGetHighlightStrings = std::move(V);
  }
  const TDBGridSearchPanelEditChangeEventVx& OnSearchEditChange() const { return FOnSearchEditChange; }
  void SetOnSearchEditChange(TDBGridSearchPanelEditChangeEventVx V) { FOnSearchEditChange = std::move(V); }
  const TDBGridSearchPanelEditKeyEventVx& OnSearchEditKeyDown() const { return FOnSearchEditKeyDown; }
  void SetOnSearchEditKeyDown(TDBGridSearchPanelEditKeyEventVx V) { FOnSearchEditKeyDown = std::move(V); }
  const TDBGridSearchPanelEditKeyEventVx& OnSearchEditKeyUp() const { return FOnSearchEditKeyUp; }
  void SetOnSearchEditKeyUp(TDBGridSearchPanelEditKeyEventVx V) { FOnSearchEditKeyUp = std::move(V); }
  const TDBGridSearchPanelEditKeyPressEventVx& OnSearchEditKeyPress() const { return FOnSearchEditKeyPress; }
  void SetOnSearchEditKeyPress(TDBGridSearchPanelEditKeyPressEventVx V) { FOnSearchEditKeyPress = std::move(V); }

  // RGB(255, 255, 150) and RGB(253, 150, 87).
  virtual TColor NormalHighlightBackColor();
  virtual TColor CurrentFoundItemBackColor();
  virtual bool IsShortCutStored();
  // The grid's text location over every column from the start.
  virtual bool TryFindText(const String& Text);
  void FindNext();
  void FindPrev();
  void RestartFind(Integer TimeOut);
  // The options of the search scope: 347 for the entire grid, 345 for the current column.
  TLocateTextOptionsVx ScopeLocateOptions() const;

  void ApplySearchFilter();
  void CancelSearchFilter();
  // The panel window leaves its search: text, modified and filter states cleared.
  void CancelSearchPanelMode();
  // The height the panel takes from the grid: the window's at splGridTopVx while visible.
  Integer InGridVertCaptureSize();

 private:
  void Repaint();
  TDBGridSearchPanelControlVx* PanelControl() const;
  // The in-place editor hides while the cell shows the search, and comes
  // back afterwards where the grid always shows it.
  void UpdateGridEditorMode();
  // The grid's text location with the panel's own cell test.
  bool Locate(const String& Text, TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
              TLocateTextMatchingVx Matching, Integer TimeOut);

  bool FActive = false;
  bool FCaseSensitive = false;
  bool FCellBeginsWithMode = false;
  bool FEnabled = false;
  bool FDataSetFilterEventNeeded = false;
  bool FFilterEnabled = true;
  bool FFilterOnTyping = false;
  Integer FFoundColumnIndex = -1;
  TCustomDBGridVx* FGrid;
  TSearchPanelLocationVx FLocation = splGridTopVx;
  TDBGridSearchPanelOptionsMenuItemsVx FOptionsPopupMenuItems{gsmuSearchScopesVx, gsmuCaseSensitiveVx,
                                                              gsmuWholeWordsVx, gsmuBeginsWithVx};
  bool FPersistentShowing = true;
  bool FPreferSearchToEdit = false;
  Integer FSearchingColumnIndex = -1;
  String FSearchingText;
  TDBGridSearchPanelScopeVx FSearchScope = gssEntireGridVx;
  TShortCut FShortCut = DBGridSearchPanelDefaultShortCutVx;
  bool FVisible = false;
  bool FWholeWords = false;
  TDBGridSearchPanelCheckCellHitEventVx FOnCheckCellHitSearch;
  TDBGridSearchPanelGetHighlightStringsEventVx FOnGetHighlightStrings;
  TDBGridSearchPanelEditChangeEventVx FOnSearchEditChange;
  TDBGridSearchPanelEditKeyEventVx FOnSearchEditKeyDown;
  TDBGridSearchPanelEditKeyPressEventVx FOnSearchEditKeyPress;
  TDBGridSearchPanelEditKeyEventVx FOnSearchEditKeyUp;
};

// The data grid's search panel window: every hook reaches the owner grid
// and its SearchPanel settings; the hit count of the search text runs on a
// worker thread the window owns. Owned by the grid (its search makes it).
class TDBGridSearchPanelControlVx : public TSearchPanelControlVx {
  VX_CLASS(TDBGridSearchPanelControlVx, TSearchPanelControlVx)
 public:
  explicit TDBGridSearchPanelControlVx(TCustomDBGridVx* AGrid);
  // Waits for a running count and frees it.
  ~TDBGridSearchPanelControlVx() override;

  TCustomDBGridVx* Grid() const;
  TDBGridSearchPanelVx* Settings() const;
  TDBGridSearchPanelTextEditVx* GridFindEditor() const;
  // Matching cells counted, -1 for no count.
  Integer FoundCells() const { return FFoundCells; }

  bool CanPerformSearchActionInMasterControl() override;
  bool GetMasterControlSearchEditMode() override;
  bool CancelSearchFilterEnable() override;
  void SetGetMasterControlSearchEditMode(bool Value) override;
  void AcquireMasterControlFocus() override;
  bool FilterEnabled() override;
  bool MasterControlFilterEnabled() override;
  bool FilterOnTyping() override;
  bool IsOptionsButtonVisible() override;
  void MasterControlFindNext() override;
  void MasterControlFindPrev() override;
  void MasterControlRestartFind() override;
  void MasterControlApplySearchFilter() override;
  void MasterControlCancelSearchEditorMode() override;
  void ClearSearchFilter() override;
  TSearchPanelTextEditVx* CreateSearchPanelTextEdit() override;
  // The settings follow the typed text; filter on typing and the first match.
  void FindEditorUserChanged() override;

  // "n" when the count is final, "(n)" while counting, empty without a count.
  String GetSearchInfoBoxText() override;
  Integer CalcSearchInfoBoxWidth() override;
  bool SearchResultFinished() const { return FSearchResultFinished; }
  TSearchResultThread* SearchResultThread() const { return FSearchResultThread; }
  // Stops a running count (terminate, wait, free) and starts a new one on
  // a worker thread over the in-memory table; an empty text clears the count.
  void UpdateFoundInfo();
  // Counts on the calling thread.
  void UpdateFoundInfoNoThread();
  virtual void MenuSearchScopesClick(TObject*) {}
  virtual void SearchResultThreadDone(TObject* Sender);
  virtual void SearchResultThreadUpdateHitCount(TObject* Sender);
  // 1 when the visible column Col of the in-memory row Row holds the search text.
  virtual Integer GetHitCountAt(Integer Row, Integer Col);
  void MasterControlProcessFindEditorKeyDown(Word& Key, TShiftState Shift) override;
  void MasterControlProcessFindEditorKeyPress(Char& Key) override;
  void MasterControlProcessFindEditorKeyUp(Word& Key, TShiftState Shift) override;
  TColor GetFindEditorBorderColor() override;
  TColor GetBorderColor() override;
  void GetPaintColors(TColor& FromColor, TColor& ToColor, TColor& HighlightColor) override;
  // The shared menu filled by the grid's center.
  void BuildOptionsPopupMenu(TPopupMenu*& PopupMenu) override;

 private:
  void FreeSearchResultThread();

  Integer FFoundCells = -1;
  TSearchResultThread* FSearchResultThread = nullptr;
  bool FSearchResultFinished = true;
};

// Counts the matching cells of a grid's in-memory rows on a worker thread.
// The worker only loops and adds: every row is read on the main thread in
// a synchronised call, one row per call. A running total is published at
// most every 500 ms; a key-down waiting for the focused window ends the
// count (FoundCells -1). Created suspended; not freed on termination.
class TSearchResultThread : public TThread {
  VX_CLASS(TSearchResultThread, TThread)
 public:
  explicit TSearchResultThread(TCustomDBGridVx* AGrid);
  Integer FoundCells() const { return FFoundCells; }
  Integer RowCount() const { return FRowCount; }
  Integer ColCount() const { return FColCount; }
  const TNotifyEvent& OnUpdateHitCount() const { return FOnUpdateHitCount; }
  void SetOnUpdateHitCount(TNotifyEvent Value) { FOnUpdateHitCount = std::move(Value); }
  // The grid is going: the calls still queued read nothing.
  void DetachGrid() { FGrid = nullptr; }
  // The final result: 1 when the count completed.
  Integer Result() const { return ReturnValue(); }

 protected:
  void Execute() override;
  // Main thread: the hits of row FCurRow.
  void DoGetHitCountAt();
  void DoUpdateHitCount();

 private:
  TCustomDBGridVx* FGrid;
  Integer FColCount = 0;
  Integer FRowCount = 0;
  Integer FCurRow = 0;
  Integer FDoGetHitCountAtResult = 0;
  std::atomic<Integer> FFoundCells{-1};
  TNotifyEvent FOnUpdateHitCount;
};

// The find editor class of the data grid's panel.
class TDBGridSearchPanelTextEditVx : public TSearchPanelTextEditVx {
  VX_CLASS(TDBGridSearchPanelTextEditVx, TSearchPanelTextEditVx)
 public:
  explicit TDBGridSearchPanelTextEditVx(TSearchPanelControlVx* APanel) : TSearchPanelTextEditVx(APanel) {}
};

// What the search asks of the grid that owns it beyond the grid's public
// members: the grid's overridable factories of the settings and the panel
// window.
class IDBGridSearchHostVx {
 public:
  virtual ~IDBGridSearchHostVx() = default;

  virtual TDBGridSearchPanelVx* CreateSearchPanel() = 0;
  virtual TDBGridSearchPanelControlVx* CreateSearchPanelControl() = 0;
};

// The search of one data grid: the search panel's settings and window
// (components the grid owns, made with the search and freed with it), the
// search-panel mode, the text the data set is filtered by, and the state of
// the incremental search in cells with its timer. The grid makes its search
// when it is first needed (a search started, the search panel asked for)
// and owns it; the search holds its host for the grid's protected side and
// the grid itself for the public one, whose overridable steps (LocateText,
// the cell tests, InplaceSearchTimerEvent) it calls.
class TDBGridSearchVx {
 public:
  TDBGridSearchVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridSearchHostVx> Host);
  // Stops the search, then frees the window and the settings.
  ~TDBGridSearchVx();
  TDBGridSearchVx(const TDBGridSearchVx&) = delete;
  TDBGridSearchVx& operator=(const TDBGridSearchVx&) = delete;
  // Makes the settings, the window (hidden, in the grid) and the timer.
  // The grid calls it once, as soon as it holds its search, so that what
  // the settings and the window ask of the grid while they are made finds
  // the search there.
  void CreateComponents();

  TDBGridSearchPanelVx* Settings() const { return FSettings; }
  TDBGridSearchPanelControlVx* Control() const { return FControl; }

  // The search-panel mode: the settings' active state follows it; while
  // they are active the selected column is the found one.
  bool PanelMode() const { return FPanelMode; }
  void SetPanelMode(bool Value);
  // The mode is on with the panel inside the current cell.
  bool PanelInplaceMode() const;

  // Filtering the data set to the records in which Text is found, through
  // the grid's record filter, and taking that filter away.
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Text);
  void ClearFilter();
  // The search part of the record filter (Accept arrives true): a record
  // passes when a cell of the filtered columns (Limit's when it holds
  // columns, else the visible ones) holds the filter text. A key press
  // waiting while the settings filter on typing ends the in-memory table's
  // pass instead.
  void FilterRecord(TDataSet* DataSet, bool& Accept, TDBGridVxSelection* Limit);

  // The default match test of a cell: an empty SearchText matches every
  // cell; with the current-column scope only the searching column's cells
  // match; otherwise the grid's text test of the grid's cell text.
  bool CellHits(TColumnVx* Column, const String& SearchText);
  // The lookup text of an active lookup column (empty while its data set
  // is closed), else the column's display text.
  String CellText(TColumnVx* Column);
  // Whether Text holds SearchText by the settings' CaseSensitive,
  // WholeWords and CellBeginsWithMode.
  bool TextHits(const String& Text, const String& SearchText) const;

  // Incremental search in the cells of the current column: the typed text
  // (in the data's letter case) while searching, and the time-out in
  // milliseconds, -1 for none.
  bool Searching() const { return FSearching; }
  const String& SearchText() const { return FSearchText; }
  // Stores the state; the grid repaints when it changed.
  void SetSearchState(bool Searching, const String& Text);
  // Appends S to the search text and finds the next record whose value in
  // the current column begins with it; a text that matches nothing keeps
  // the previous text and record. Nothing without an active data link.
  void StartSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction);
  // Ends a running search; the cell editor comes back where the grid
  // always shows it.
  void StopSearch();
  Integer TimeOut() const { return FTimeOut; }
  // The timer runs with the time-out (1 ms for 0); a negative time-out
  // leaves it off. Its tick is the grid's InplaceSearchTimerEvent.
  void StartTimer();
  void StopTimer();
  TTimer* Timer() const { return FTimer.get(); }

 private:
  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridSearchHostVx> FHost;
  // Owned as components of the grid; freed by this object.
  TDBGridSearchPanelVx* FSettings = nullptr;
  TDBGridSearchPanelControlVx* FControl = nullptr;
  std::unique_ptr<TTimer> FTimer;
  bool FPanelMode = false;
  String FFilter;
  bool FSearching = false;
  String FSearchText;
  Integer FTimeOut = -1;
  bool FTimerActive = false;
};

}  // namespace vx
