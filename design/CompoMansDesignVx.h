#pragma once
// The Form Components Manager: the design window of a TCompoManVx that
// lists the non-visual components of its form and hides or shows their
// icons on the design surface. Hiding moves a component's design position
// to the fixed point left 0, top -50 and remembers the old one in the
// manager's VisibleComponentListPos ("Name,Left,Top" lines, stored with the
// form); showing puts it back. Deleting a manager gives every remembered
// component its position back.

#include <memory>
#include <vector>

#include "design/IdeInterfaces.h"

namespace vx {

class TCompoManVx;
class TDataSource;
class TDBGridVx;
class TMemTableVx;
class TPopupMenu;
class TStringList;
class TToolBar;
class TToolButton;

// The component editor of TCompoManVx: verb 0 "Component List editor...".
class TCompoManVxEditor : public TComponentEditor {
  VX_CLASS(TCompoManVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// The hidden design position, and whether a component stands there.
inline constexpr Integer HiddenDesignLeft = 0;
inline constexpr Integer HiddenDesignTop = -50;
bool IsHiddenComponent(TComponent* Component);

// The manager window. Open windows are listed package-wide: at most one per
// designer and manager. It frees itself when closed, and closes when its
// manager is deleted or its designer closes.
class TCompoListEditor : public TDesignWindow {
  VX_CLASS(TCompoListEditor, TDesignWindow)
 public:
  explicit TCompoListEditor(TComponent* AOwner);
  ~TCompoListEditor() override;

  TCompoManVx* CompoList() const { return FCompoList; }
  // Binds the manager: the registry section, the stored bounds, the list,
  // the caption and the remembered positions. A VisibleComponentListPos
  // line whose numbers are no integers raises EConvertError.
  void SetCompoList(TCompoManVx* Value);
  // Lists the form's components again, keeping the current one.
  void UpdateList();
  // The "Hide" and "Show" commands on the selected components.
  void HideSelected();
  void ShowSelected();
  // The selected components: the multi-selected rows', else the current row's.
  std::vector<TComponent*> SelectedComponents();
  // The components listed, in list order.
  const std::vector<TComponent*>& Listed() const { return FChilderList; }
  // Remembered positions: "Name=Left,Top".
  TStringList* OldPosList() const { return FOldPosList.get(); }

  TToolButton* HideButton() const { return FHideButton; }
  TToolButton* ShowButton() const { return FShowButton; }
  TDBGridVx* Grid() const { return FGrid; }
  TMemTableVx* Table() const { return FTable; }
  // The designer's menu the last right click on the grid showed.
  TPopupMenu* ContextMenu() const { return FContextMenu.get(); }

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;
  void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) override;

 protected:
  void DoClose(TCloseAction& Action) override;

 private:
  void BuildTable();
  void ReadBounds();
  void WriteBounds();
  void LoadOldPositions();
  // Modified, the host's save-all, then VisibleComponentListPos rewritten.
  void SaveStep();
  void UpdateButtons();
  void GridSelectionChanged();
  void CurrentRowChanged();
  bool LocateComponent(TComponent* Component);
  TComponent* CurrentComponent();
  void ShowInspector();

  TCompoManVx* FCompoList = nullptr;
  std::vector<TComponent*> FChilderList;
  bool FInSelection = false;
  bool FInertnalSetSelection = false;
  bool FSuppressDataChange = false;
  // The component whose deletion is being told.
  const TPersistent* FGoing = nullptr;
  std::unique_ptr<TStringList> FOldPosList;
  bool FClosing = false;
  String FCollectionClassName;
  TToolBar* FToolBar = nullptr;
  TToolButton* FHideButton = nullptr;
  TToolButton* FShowButton = nullptr;
  TMemTableVx* FTable = nullptr;
  TDataSource* FSource = nullptr;
  TDBGridVx* FGrid = nullptr;
  std::unique_ptr<TPopupMenu> FContextMenu;
};

// Opens the manager window of Manager on Designer, or brings its open one
// to the front. An error while it opens frees the new window and is passed
// on to the caller.
TCompoListEditor* ShowComponentListEditor(IDesigner* Designer, TCompoManVx* Manager);

// The open manager windows.
const std::vector<TCompoListEditor*>& CompoListEditors();

}  // namespace vx
