#pragma once
// SearchPanelsVx: the search panel window and its find editor, which the
// data grid and the vertical grid build their own panels on.
//
// A search panel is a small control with a one-line find editor and a row
// of buttons (hit count, apply or cancel the search filter, next, previous,
// options). It does not search by itself: it serves a master control
// through virtual hooks, which the base leaves to a descendant (they raise
// "Method TSearchPanelControlVx.<name> is not implemented."). The data
// grid's panel is in dbgrid/DBGridSearchVx.h; this unit knows no grid.
//
// Everything here is for the UI thread.

#include <array>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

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
  // Raised after the button's own press handling.
  const TMouseEvent& OnPostMouseDown() const { return FOnPostMouseDown; }
  void SetOnPostMouseDown(TMouseEvent Value) { FOnPostMouseDown = std::move(Value); }

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The info box writes the panel's hit count instead of a button face.
  void Paint() override;

 private:
  TDBGridVxNavigatorFindBtn FIndex;
  TMouseEvent FOnPostMouseDown;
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
  // The edit button of the recent texts: shown exactly while the MRU list
  // is active; a press drops the list down or closes it.
  TEditButtonVx* MRUEditButton() const { return FMRUEditButton; }
  virtual void MRUListActiveChanged(TObject* Sender);
  // The frame's colour: the panel's find editor border colour.
  virtual TColor GetBorderColor();
  // The one-pixel frame around the window, drawn through the window's DC.
  virtual void DrawNonClientBorder();
  // The parent's colour a third of the way to clWindow.
  TColor InactiveColor();

 protected:
  virtual void DoChangeAction();
  void Change() override;
  // The panel sees every key first; the editor's own handling runs only
  // for a key the panel left.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  // A left press puts the master in search-edit mode first.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Tab reaches the editor (the panel ends the search-edit mode with it).
  void WMGetDlgCode(TMessage& Message) override;
  // Entering takes the window colours and clears the prompt; leaving takes
  // the inactive colour and shows the prompt again when there is no text.
  void DoEnter() override;
  void DoExit() override;
  // Out of the focus the editor takes the window colour only under the mouse.
  void CreateWnd() override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;

 private:
  TEditButtonVx* FMRUEditButton = nullptr;
  bool FInternalChanging = false;
  bool FIsEmptyState = true;
  bool FMiniHeight = false;
  bool FTextAppliedAsFilter = false;
  TNotifyEvent FOnUpdateModified;
};

// The unit's resource module: six image lists of small search pictures
// (filter, cancel, next, previous, options), 10 x 10 and 12 x 12, each
// normal and disabled, the 10 x 10 ones also as plain masked bitmaps for
// the classic look. One instance, SearchPanelRes(), lives as long as the
// program. The panel's own buttons use the named images instead.
class TSearchPanelRes : public TDataModule {
  VX_CLASS(TSearchPanelRes, TDataModule)
 public:
  explicit TSearchPanelRes(TComponent* AOwner);

  TCustomImageList* IMList10() const { return FIMList10; }
  TCustomImageList* IMList10D() const { return FIMList10D; }
  TCustomImageList* IMList12() const { return FIMList12; }
  TCustomImageList* IMList12_D() const { return FIMList12_D; }
  TCustomImageList* IMList10Bmp() const { return FIMList10Bmp; }
  TCustomImageList* IMList10DBmp() const { return FIMList10DBmp; }
  // The 10 x 10 lists of the current look: with visual themes the normal
  // ones, else the bitmap variants.
  TCustomImageList* GetIMList10();
  TCustomImageList* GetIMList10Disabled();

 private:
  TCustomImageList* FIMList10 = nullptr;
  TCustomImageList* FIMList10D = nullptr;
  TCustomImageList* FIMList12 = nullptr;
  TCustomImageList* FIMList12_D = nullptr;
  TCustomImageList* FIMList10Bmp = nullptr;
  TCustomImageList* FIMList10DBmp = nullptr;
};

TSearchPanelRes* SearchPanelRes();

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
  // The editor's keys: the master's hook first, then (without shift keys)
  // Down and Up find, Tab leaves, Enter cancels, filters or finds, Escape cancels.
  virtual void FindEditorKeyDown(Word& Key, TShiftState Shift);
  virtual void FindEditorKeyPress(Char& Key);
  virtual void FindEditorKeyUp(Word& Key, TShiftState Shift);
  virtual void MasterControlProcessFindEditorKeyDown(Word& Key, TShiftState Shift);
  virtual void MasterControlProcessFindEditorKeyPress(Char& Key);
  virtual void MasterControlProcessFindEditorKeyUp(Word&, TShiftState) {}
  // A button's action; the master is put in search-edit mode first.
  virtual void FindBtnClick(TDBGridVxNavigatorFindBtn Btn);
  virtual void ClickHandler(TObject* Sender);
  // Any press on a button gives the master the focus.
  virtual void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The options menu under the options button; the click that closes it
  // does not press the button again.
  virtual void OptionsButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Gives the menu shared by all panels (made on first use), emptied and
  // holding only a "Test" item; descendants put their own items in.
  virtual void BuildOptionsPopupMenu(TPopupMenu*& PopupMenu);
  virtual TColor GetFindEditorBorderColor() { return cl3DDkShadow; }
  virtual TColor GetBorderColor() { return cl3DDkShadow; }
  // A one-pixel frame of RGB(226, 222, 197) around the window (none under
  // a custom style); the base never calls it.
  virtual void DrawNonClientBorder();
  // The gradient of the panel, and the highlight while the editor has the focus.
  virtual void GetPaintColors(TColor& FromColor, TColor& ToColor, TColor& HighlightColor);

 protected:
  void Resize() override;
  void Paint() override;
  // The panel paints no non-client frame of its own.
  void WMNCPaint(TMessage& Message) override { Message.Result = 0; }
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
  TMenuItemVx* FTestMenuItem = nullptr;
};

}  // namespace vx
