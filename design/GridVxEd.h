#pragma once
// Design-time editors of the grids.

#include <map>
#include <memory>
#include <vector>

#include "design/IdeInterfaces.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBAxisGridVx;
class TAxisBarVx;

// ---------------------------------------------------------------------------
// Grid design controller and design panel

// The remembered design position of a component of the form, streamed with
// the grid as its "DesignInfoCollection".
class TSaveComponentDesignInfoItemVx : public TCollectionItem {
  VX_CLASS(TSaveComponentDesignInfoItemVx, TCollectionItem)
 public:
  explicit TSaveComponentDesignInfoItemVx(TCollection* ACollection) : TCollectionItem(ACollection) {}
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { FLeft = Value; }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { FTop = Value; }
  const String& ComponentName() const { return FComponentName; }
  void SetComponentName(const String& Value) { FComponentName = Value; }
  // Not stored: the component is shown in the grid's design panel.
  bool InGrid() const { return FInGrid; }
  void SetInGrid(bool Value) { FInGrid = Value; }

 private:
  Integer FLeft = 0;
  Integer FTop = 0;
  String FComponentName;
  bool FInGrid = false;
};

// What the design panel selects for a missing data source or data set.
class TNotAssignedPropertyVx : public TPersistent {
  VX_CLASS(TNotAssignedPropertyVx, TPersistent)
};

// The panel in a designed grid's bottom right corner: one 32-pixel slot per
// link of the grid's data chain on the grid's form (data source, data set,
// data driver, the driver's provider data set).
class TGridDesignPanelVx : public TCustomPanel {
  VX_CLASS(TGridDesignPanelVx, TCustomPanel)
 public:
  static constexpr Integer SlotWidth = 32;
  static constexpr Integer SlotCount = 4;
  static constexpr Integer IconSize = 28;
  static constexpr Byte IconAlpha = 102;

  static TGridDesignPanelVx* CreateForGrid(TCustomDBAxisGridVx* AGrid);
  ~TGridDesignPanelVx() override;

  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // Created on first use, owned by the panel.
  TPopupMenu* DropdownMenu();
  IDesigner* GetDesigner() const;
  void UpdateState();
  // Lists the named component in ComponentList (see the candidate rule).
  void CheckComponent(const String& Name);
  TStringList* ComponentList() const { return FComponentList.get(); }
  TNotAssignedPropertyVx* NotAssignedProperty() const { return FNotAssignedProperty.get(); }
  void MenuClick(TObject* Sender);
  // The component a slot shows, nullptr when the slot shows none (slot 0
  // without a data source shows the "none" picture and answers nullptr).
  TComponent* SlotComponent(Integer Slot) const;
  bool SlotShown(Integer Slot) const;
  // The slot whose click area holds (X, Y), -1 for none.
  static Integer SlotAt(Integer X, Integer Y, Integer ClientHeight);

 protected:
  explicit TGridDesignPanelVx(TCustomDBAxisGridVx* AGrid);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CMDesignHitTest(TMessage& Message) override;

 private:
  TPersistent* SlotObject(Integer Slot) const;
  TPersistent* SelectedObject() const;
  void DrawSelectionFrame(Integer X);
  void RestoreDesignPositions();
  void FillDataSourceMenu();
  void FillVerbMenu(TComponent* Component);

  TCustomDBAxisGridVx* FGrid;
  TPopupMenu* FDropdownMenu = nullptr;
  // The designer's context menu last shown: its chosen command runs after
  // the menu closed.
  std::unique_ptr<TPopupMenu> FContextMenu;
  std::unique_ptr<TStringList> FComponentList;
  std::unique_ptr<TNotAssignedPropertyVx> FNotAssignedProperty;
  bool FUpdating = false;
};

// Runs a verb of the IDE's component editor of a panel's component.
class TPanelMenuItem : public TMenuItem {
  VX_CLASS(TPanelMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  std::shared_ptr<TComponentEditor> ComponentEditor;
  Integer VerbNo = 0;
};

// Sets a component property to a component (or to a new one of a class).
class TAssignComponentPropertyMenuItem : public TMenuItem {
  VX_CLASS(TAssignComponentPropertyMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  void Click() override;
  TPersistent* Component = nullptr;
  TGridDesignPanelVx* DesignPanel = nullptr;
  IDesigner* LDesigner = nullptr;
  TComponent* Owner = nullptr;
  String PropName;
  TComponent* PropValue = nullptr;
  TClass PropValueClass = nullptr;
};

// Opens the favourite list dialog of a class.
class TFavoriteComponentListMenuItem : public TMenuItem {
  VX_CLASS(TFavoriteComponentListMenuItem, TMenuItem)
 public:
  using TMenuItem::TMenuItem;
  void Click() override;
  TClass FClass = nullptr;
};

// The one design controller of the package, in the runtime's global while
// the package is loaded.
class TDBGridVxDesignControler : public TDesignControlerVx, public IDesignNotification {
  VX_CLASS(TDBGridVxDesignControler, TDesignControlerVx)
 public:
  TDBGridVxDesignControler();
  ~TDBGridVxDesignControler() override;

  bool IsDesignHitTest(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) override;
  bool ControlIsObjInspSelected(TPersistent* Control) override;
  TPersistent* GetObjInspSelectedControl(TPersistent* BaseControl) override;
  TCollectionItemClass GetDesignInfoItemClass() override;
  TBitmap* GetSelectComponentCornerImage() override;
  // Raises "TDBGridVxDesignControler.DesignMouseDown - Control is NOT
  // TCustomDBAxisGridVx" for a claimed press on another control.
  void DesignMouseDown(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) override;
  void DrawDesignSelectedBorder(TCanvas* Canvas, const TRect& ARect) override;
  void RegisterChangeSelectedNotification(TPersistent* Control) override;
  void UnregisterChangeSelectedNotification(TPersistent* Control) override;
  // Updates the design panels; a designed grid whose window was already
  // shown (a change, not its loading or window creation) also marks its
  // form's designer modified.
  void KeyProperyModified(TControl* Control) override;
  void SelectComponent(TComponent* Component, TPersistent* Instance) override;

  bool IsObjectBelongToGrid(TPersistent* Grid, TPersistent* Object);
  void AdjustLookupParamsMenuClick(TObject* Sender);
  void ShowEditButtonsCollectionWindow(TObject* Sender);
  void ShowCellButtonsCollectionWindow(TObject* Sender);

  void ItemDeleted(IDesigner*, TPersistent*) override {}
  void ItemInserted(IDesigner*, TPersistent*) override {}
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;
  void DesignerOpened(IDesigner*, bool) override {}
  void DesignerClosed(IDesigner*, bool) override {}

  const std::vector<TPersistent*>& GridList() const { return FGridList; }

 private:
  void UpdatePanels();
  void BuildBarMenu(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar);

  std::vector<TPersistent*> FGridList;
  std::vector<TPersistent*> FWindowed;
  std::unique_ptr<TBitmap> FCornerImage;
  std::vector<TPersistent*> FOldSelection;
};

// The package's controller while it is loaded, else nullptr.
TDBGridVxDesignControler* GridDesignControler();
// The 28 x 28 picture of a component class (nullptr: the "none" picture),
// cached by class name in capitals while the package is loaded.
TBitmap* GridDesignPicture(TClass ComponentClass);
// Its corner marks: four 8 x 8 stretched corner images, else 4 x 4 black squares.
void DrawDesignSelectionCorners(TCanvas* Canvas, const TRect& ARect, TBitmap* Corner);

}  // namespace vx
