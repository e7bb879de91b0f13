#pragma once
// SearchPanelsVx: the data grid's search panel window and its find editor.
//
// A search panel is a small control with a one-line find editor and a row
// of buttons (hit count, apply or cancel the search filter, next, previous,
// options). It does not search by itself: it serves a master control
// through virtual hooks, which the base leaves to a descendant (they raise
// "Method TSearchPanelControlVx.<name> is not implemented."); the data
// grid's panel binds them to its grid.
//
// This header does not include dbgrid/DBGridVx.h (which includes it): the
// grid classes are declared ahead where needed.
//
// Everything here is for the UI thread.

#include <array>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/vcl/Controls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridSearchPanelVx;
class TSearchPanelControlVx;

// Where a search panel sits: a strip above the grid's titles, in the extra
// panel of the horizontal scroll bar, nowhere (the application drives the
// search), or inside the current cell.
enum TSearchPanelLocationVx { splGridTopVx, splHorzScrollBarExtraPanelVx, splExternal, splCellInplaceVx };
VX_ENUM_NAMES(TSearchPanelLocationVx, splGridTopVx, splHorzScrollBarExtraPanelVx, splExternal, splCellInplaceVx)

enum TDBGridVxNavigatorFindBtn {
  gnfbSearchInfoBoxVx, gnfbCancelSearchFilterVx, gnfbFindNextVx, gnfbFindPrevVx, gnfbOptionsVx
};
VX_ENUM_NAMES(TDBGridVxNavigatorFindBtn, gnfbSearchInfoBoxVx, gnfbCancelSearchFilterVx, gnfbFindNextVx,
              gnfbFindPrevVx, gnfbOptionsVx)
using TDBGridVxNavigatorFindBtns = TSet<TDBGridVxNavigatorFindBtn, 8>;

// One button of a search panel; the panel owns it.
class TNavFindButtonVx : public TCustomSpeedButtonVx {
  VX_CLASS(TNavFindButtonVx, TCustomSpeedButtonVx)
 public:
  TNavFindButtonVx(TComponent* AOwner, TDBGridVxNavigatorFindBtn AIndex)
      : TCustomSpeedButtonVx(AOwner), FIndex(AIndex) {}
  TDBGridVxNavigatorFindBtn Index() const { return FIndex; }

 private:
  TDBGridVxNavigatorFindBtn FIndex;
};

// The find editor of a search panel, which owns it. Keeps whether it shows
// no search text (its prompt), whether its text is applied as a filter,
// and tells its panel of every change of those states.
class TSearchPanelTextEditVx : public TDBComboBoxVx {
  VX_CLASS(TSearchPanelTextEditVx, TDBComboBoxVx)
 public:
  explicit TSearchPanelTextEditVx(TSearchPanelControlVx* APanel);

  TSearchPanelControlVx* GetSearchPanelControl() const;
  bool IsEmptyState() const { return FIsEmptyState; }
  // Shows or hides the prompt.
  void SetIsEmptyState(bool Value);
  bool TextAppliedAsFilter() const { return FTextAppliedAsFilter; }
  void SetTextAppliedAsFilter(bool Value);
  bool MiniHeight() const { return FMiniHeight; }
  void SetMiniHeight(bool Value) { FMiniHeight = Value; }
  bool InternalChanging() const { return FInternalChanging; }

  // Sets the text as the program, not the user: no change reaction, not modified.
  void SpecInternalSetText(const String& Text);
  void CancelSearchEditorMode();
  void ApplySearchFilter();
  void ClearSearchFilter();
  // Empties the text but keeps it marked as applied.
  void CancelFilter();
  // Raises OnUpdateModified.
  void UpdateModified();
  const TNotifyEvent& OnUpdateModified() const { return FOnUpdateModified; }
  void SetOnUpdateModified(TNotifyEvent Value) { FOnUpdateModified = std::move(Value); }
  // The text's height in the editor's font plus 3, or 5 without MiniHeight.
  Integer CalcAutoHeight();
  // With an active MRU list that adds by itself and the focus: remembers the text.
  virtual void CheckAddTextToMRUList();

 protected:
  virtual void DoChangeAction();
  void Change() override;
  // Entering takes the window colours and clears the prompt; leaving takes
  // the inactive colour and shows the prompt again when there is no text.
  void DoEnter() override;
  void DoExit() override;
  // The parent's colour a third of the way to clWindow.
  TColor InactiveColor();

 private:
  bool FInternalChanging = false;
  bool FIsEmptyState = true;
  bool FMiniHeight = false;
  bool FTextAppliedAsFilter = false;
  TNotifyEvent FOnUpdateModified;
};

// The base search panel: the find editor, the buttons and their layout.
// Owns the editor and the buttons; the master control is reached through
// the hooks only.
class TSearchPanelControlVx : public TCustomControl {
  VX_CLASS(TSearchPanelControlVx, TCustomControl)
 public:
  explicit TSearchPanelControlVx(TComponent* AOwner);
  ~TSearchPanelControlVx() override;

  TSearchPanelTextEditVx* FindEditor() const { return FFindEditor; }
  TNavFindButtonVx* FindButtons(TDBGridVxNavigatorFindBtn Btn) const { return FFindButtons[Btn]; }
  TSearchPanelLocationVx Location() const { return FLocation; }
  // A changed location gives the editor compact metrics in the scroll-bar panel.
  void SetLocation(TSearchPanelLocationVx Value);
  Integer ButtonWidth() const { return FButtonWidth; }

  void FindNext();
  void FindPrev();
  void RestartFind();
  String GetSearchingText();
  // The editor has the focus and a text.
  bool IsSearchingState();
  // Lays the buttons out from the far edge and the editor in the rest.
  void SetSize(Integer& AWidth, Integer& AHeight);
  // The editor's height plus 7.
  Integer CalcAutoHeight();
  Integer CalcAutoWidthForHeight(Integer AHeight) { return 4 * AHeight + 120; }
  // The filter button by the master's filter setting, the options button,
  // the hints; then the layout.
  void ResetVisibleControls();
  // The buttons follow the editor's text and filter state.
  void FindEditorUpdateModified(TObject* Sender);

  // The hooks; see the header comment for those that raise here.
  virtual Integer CalcSearchInfoBoxWidth() { return 0; }
  virtual bool CancelSearchFilterEnable();
  virtual TSearchPanelTextEditVx* CreateSearchPanelTextEdit();
  virtual bool GetMasterControlSearchEditMode();
  virtual String GetSearchInfoBoxText() { return String(); }
  virtual bool IsOptionsButtonVisible() { return false; }
  virtual bool MasterControlFilterEnabled() { return false; }
  virtual void AcquireMasterControlFocus();
  virtual void FindEditorUserChanged() {}
  virtual void MasterControlApplySearchFilter();
  virtual void MasterControlCancelSearchEditorMode();
  virtual void MasterControlFindNext();
  virtual void MasterControlFindPrev();
  virtual void MasterControlRestartFind() {}
  virtual void SetGetMasterControlSearchEditMode(bool Value);
  virtual bool CanPerformSearchActionInMasterControl();
  virtual bool FilterOnTyping();
  virtual bool FilterEnabled();
  // Empties the editor, leaves the master's search and clears the states.
  virtual void CancelSearchEditorMode();
  virtual void ClearSearchFilter() {}
  // Applies the text as the master's filter and remembers it.
  virtual void ApplySearchFilter();
  virtual void RealignControls();
  // The hints and the editor's prompt from the language texts.
  virtual void UpdateLanguageVars();

 protected:
  void Resize() override;
  // The constructor made the editor through this class's own factory; a
  // descendant's constructor calls this to make it through its override.
  void RecreateFindEditor();

 private:
  void InitItems();
  [[noreturn]] void NotImplemented(const char* Name, bool Terse = false) const;

  Integer FButtonWidth = 0;
  TSearchPanelTextEditVx* FFindEditor = nullptr;
  TSearchPanelLocationVx FLocation = splGridTopVx;
  TPoint FMinBtnSize{10, 10};
  std::array<TNavFindButtonVx*, 5> FFindButtons{};
};

class TDBGridSearchPanelTextEditVx;

// The data grid's search panel window: every hook reaches the owner grid
// and its SearchPanel settings. Owned by the grid.
class TDBGridSearchPanelControlVx : public TSearchPanelControlVx {
  VX_CLASS(TDBGridSearchPanelControlVx, TSearchPanelControlVx)
 public:
  explicit TDBGridSearchPanelControlVx(TCustomDBGridVx* AGrid);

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

 private:
  Integer FFoundCells = -1;
};

// The find editor class of the data grid's panel.
class TDBGridSearchPanelTextEditVx : public TSearchPanelTextEditVx {
  VX_CLASS(TDBGridSearchPanelTextEditVx, TSearchPanelTextEditVx)
 public:
  explicit TDBGridSearchPanelTextEditVx(TSearchPanelControlVx* APanel) : TSearchPanelTextEditVx(APanel) {}
};

}  // namespace vx
