#pragma once
// A run-time property inspector: a two-column grid listing the published
// properties of any object (name left, value as text right), showing
// sub-objects, collections and sets as expandable branches and writing
// edited values back into the object, with its in-place editor (plain text,
// an ellipsis button or a drop-down list of values) and a window of its own
// (ShowObjectInspectorForm).
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>

#include "foundation/MemTreeVx.h"
#include "grids/GridsVx.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TObjectInspectorVx;
class TPropTreeListVx;

// The property's value as the inspector shows it, by the kind of its type.
String GetPropValueAsString(TObject* Instance, PPropInfo PropInfo);

// One shown line: a property, a member of a set, or an item of a collection.
// The value is written into the parent node's Instance (the root's is the
// inspected object). Nothing here is owned but the children.
class TPropTreeNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TPropTreeNodeVx, TBaseTreeNodeVx)
 public:
  TPropTreeNodeVx() = default;

  TObject* Instance() const { return FInstance; }
  void SetInstance(TObject* Value) { FInstance = Value; }
  bool IsCompmentSubrops() const { return FIsCompmentSubrops; }
  bool IsSetValue() const { return FIsSetValue; }
  void SetIsSetValue(bool Value) { FIsSetValue = Value; }
  PPropInfo PropInfo() const { return FPropInfo; }
  void SetPropInfo(PPropInfo Value) { FPropInfo = Value; }
  const String& PropName() const { return FPropName; }
  void SetPropName(const String& Value) { FPropName = Value; }
  const String& PropStrValue() const { return FPropStrValue; }
  void SetPropStrValue(const String& Value) { FPropStrValue = Value; }
  Integer SetIndex() const { return FSetIndex; }
  void SetSetIndex(Integer Value) { FSetIndex = Value; }
  PTypeInfo TypeInfo() const { return FTypeInfo; }
  void SetTypeInfo(PTypeInfo Value) { FTypeInfo = Value; }
  // Whether the line has a plus/minus sign; its children are made on the
  // first expansion, so the sign is known before they exist.
  bool HasChildren() const { return FHasChildrenSign; }
  void SetHasChildren(bool Value) { FHasChildrenSign = Value; }

  TPropTreeListVx* GetNodeOwner() const;
  TPropTreeNodeVx* GetNodeParent() const { return static_cast<TPropTreeNodeVx*>(Parent()); }
  TPropTreeNodeVx* GetItem(Integer Index) const { return static_cast<TPropTreeNodeVx*>(Items(Index)); }

  // Makes the children the first time, shows them and re-lays out the grid.
  void Expand();
  void Collapse();
  TEditStyle GetEditStyle();
  void GetListValues(TStrings* Items);
  // Raises the platform's conversion or property error for text that does
  // not convert; the property and PropStrValue then keep their values.
  void SetValueAsString(const String& Value);
  void RefreshValue();
  TFontStyles GetFontStyle();

 private:
  friend class TPropTreeListVx;
  friend class TObjectInspectorVx;
  void AddPropertyChildren(TObject* Obj, bool ComponentSubProps);
  void GetColorStrProc(const String& S);

  TStrings* FColorList = nullptr;
  TObject* FInstance = nullptr;
  bool FIsCompmentSubrops = false;
  bool FIsSetValue = false;
  PPropInfo FPropInfo = nullptr;
  String FPropName;
  String FPropStrValue;
  Integer FSetIndex = 0;
  PTypeInfo FTypeInfo = nullptr;
  bool FHasChildrenSign = false;
};

// The property tree of an inspector and the list of its shown nodes.
class TPropTreeListVx : public TTreeListVx {
  VX_CLASS(TPropTreeListVx, TTreeListVx)
 public:
  TPropTreeListVx(TTreeNodeClassVx ItemClass, TObjectInspectorVx* ObjInspector);
  TObjectInspectorVx* ObjectInspector() const { return FObjInspector; }
  TPropTreeNodeVx* GetRoot() const { return static_cast<TPropTreeNodeVx*>(Root()); }

  void BuildVisibleItems();
  void VisibleItemsBecomeObsolete() { FVisibleItemsObsolete = true; }
  bool VisibleItemsObsolete() const { return FVisibleItemsObsolete; }
  Integer GetVisibleCount();
  Integer VisibleExpandedCount() { return GetVisibleCount(); }
  // Nil outside the shown list.
  virtual TPropTreeNodeVx* GetVisibleExpandedItem(Integer Index);
  void RefreshAllValues();
  // The node that makes the next child of Parent.
  TPropTreeNodeVx* AddPropChild(TPropTreeNodeVx* Parent);

 private:
  TObjectListVx FVisibleExpandedItems;
  bool FVisibleItemsObsolete = true;
  TObjectInspectorVx* FObjInspector;
};

// The value column's editor: plain text, an ellipsis button, or a drop-down
// list of values (enumeration names, True/False of a set member, colour
// names) in a TPopupListboxFormVx. A double click on a pick-list value
// steps to the next value and writes it.
using TOnGetPickListItems = std::function<void(Integer ACol, Integer ARow, TStrings* Items)>;

class TInspectorInplaceEditVx : public TInplaceEdit {
  VX_CLASS(TInspectorInplaceEditVx, TInplaceEdit)
 public:
  explicit TInspectorInplaceEditVx(TComponent* AOwner);

  TObjectInspectorVx* GetGrid() const;
  TWinControl* ActiveList() const { return FActiveList; }
  void SetActiveList(TWinControl* Value) { FActiveList = Value; }
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer Value) { FButtonWidth = Value; }
  Integer DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Integer Value) { FDropDownRows = Value; }
  TEditStyle EditStyle() const { return FEditStyle; }
  bool ListVisible() const { return FListVisible; }
  void SetListVisible(bool Value) { FListVisible = Value; }
  // Made on first use, owned by the editor.
  TPopupListboxFormVx* GetPickList();
  TPopupListboxFormVx* PickList() { return GetPickList(); }
  bool PickListLoaded() const { return FPickListLoaded; }
  void SetPickListLoaded(bool Value) { FPickListLoaded = Value; }
  bool Pressed() const { return FPressed; }
  const TNotifyEvent& OnEditButtonClick() const { return FOnEditButtonClick; }
  void SetOnEditButtonClick(const TNotifyEvent& Value) { FOnEditButtonClick = Value; }
  const TOnGetPickListItems& OnGetPickListitems() const { return FOnGetPickListitems; }
  void SetOnGetPickListitems(const TOnGetPickListItems& Value) { FOnGetPickListitems = Value; }

  TRect ButtonRect();
  bool OverButton(const TPoint& P);
  virtual void DoDropDownKeys(Word& Key, TShiftState Shift);
  virtual void DoEditButtonClick();
  virtual void CloseUp(bool Accept);
  virtual void DoGetPickListItems();
  virtual void DropDown();
  void RestoreContents();

  TRect GetEditCoreBounds() override;
  void Change() override;
  void LoseFocus(HWND NextWnd) override;
  void UpdateContents() override;
  void ProcessKeyEvent(TMessage& Message) override;
  void DblClick() override;

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void TrackButton(Integer X, Integer Y);
  void StopTracking();
  // The editor's text changes to Value and the grid writes it at once.
  void TakeValue(const String& Value);

  TWinControl* FActiveList = nullptr;
  Integer FButtonWidth = 0;
  Integer FDropDownRows = 0;
  TEditStyle FEditStyle = esSimple;
  bool FListVisible = false;
  bool FMouseInControl = false;
  TNotifyEvent FOnEditButtonClick;
  TOnGetPickListItems FOnGetPickListitems;
  TPopupListboxFormVx* FPickList = nullptr;
  bool FPickListLoaded = false;
  bool FPressed = false;
  bool FTracking = false;
};

// The inspector grid. The inspected object is not owned; a component is
// watched and the inspector lets go of it when it is freed (other objects
// must be taken away, with SetComponent(nullptr), before they go).
class TObjectInspectorVx : public TCustomGridVx {
  VX_CLASS(TObjectInspectorVx, TCustomGridVx)
 public:
  explicit TObjectInspectorVx(TComponent* AOwner);
  ~TObjectInspectorVx() override;

  TObject* GetComponent() const { return FObservableObject; }
  TObject* Component() const { return FObservableObject; }
  void SetComponent(TObject* Value);
  Integer LabelColWidth() const { return FLabelColWidth; }
  void SetLabelColWidth(Integer Value);
  TPropTreeListVx* PropTreeList() const { return FPropTreeList.get(); }
  TFont* RowCaptionFont() const { return FRowCaptionFont.get(); }
  TInspectorInplaceEditVx* GetInplaceEdit() const;
  // Nil past the last shown node.
  TPropTreeNodeVx* GetTreeNodeAt(Integer ARow);

  void BeginLayout() { ++FLayoutLock; }
  void EndLayout();
  void LayoutChanged();

  // Editing hooks of the value column (rows are nodes).
  String GetEditText(Integer ACol, Integer ARow) override;
  TEditStyle GetEditStyle(Integer ACol, Integer ARow) override;
  void GetPickListItems(Integer ACol, Integer ARow, TStrings* Items);
  void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
  void EditButtonClick() {}
  TInplaceEdit* CreateEditor() override;
  // Typing alone writes nothing: the text is written when it is taken over.
  void UpdateText(bool FromEditChange) override;
  bool EditChangedThroughEnChangeCode() const { return FEditChangedThroughEnChangeCode; }
  void SetEditChangedThroughEnChangeCode(bool Value) { FEditChangedThroughEnChangeCode = Value; }

  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  virtual void DrawDataCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawLabelCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  void CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                       Integer& SizingOfs) override;
  void ColWidthsChanged() override;
  void DefaultCellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                            const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                             const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;
  void CurrentCellMoved(TGridCoord OldCurrent) override;

  // Rebuilds the tree from the inspected object.
  void ComponentChanged();

 protected:
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CMHintShow(TMessage& Message) override;
  void CMHintShowPause(TMessage& Message) override;

 private:
  bool AcquireLayoutLock();
  void InternalLayout();
  void UpdateRowHeights();
  void RowCaptionFontChanged(TObject* Sender);
  // The left edge of the name text of a node, from the cell's left.
  Integer LabelIndent(TPropTreeNodeVx* Node) { return DefaultRowHeight() * Node->Level(); }

  bool FEditChangedThroughEnChangeCode = false;
  Integer FLabelColWidth = 64;
  Integer FLayoutLock = 0;
  TObject* FObservableObject = nullptr;
  std::unique_ptr<TPropTreeListVx> FPropTreeList;
  std::unique_ptr<TFont> FRowCaptionFont;
};

// The window of ShowObjectInspectorForm; it frees itself when closed.
class TObjectInspectorFormVx : public TCustomForm {
  VX_CLASS(TObjectInspectorFormVx, TCustomForm)
 public:
  explicit TObjectInspectorFormVx(TComponent* AOwner) : TCustomForm(AOwner) {}
  ~TObjectInspectorFormVx() override;
  TObjectInspectorVx* Inspector();

 protected:
  void DoClose(TCloseAction& Action) override;
};

// The shared inspector window, nil when there is none.
TObjectInspectorFormVx* ObjectInspectorForm();
// Shows AObject in the shared window (made when there is none) or, with
// ANewForm, in a window of its own; the window takes ARect and is shown
// modeless. Returns the window.
TObjectInspectorFormVx* ShowObjectInspectorForm(TObject* AObject, const TRect& ARect, bool ANewForm);

// The unit's start-up and shut-down only count their nesting.
void ObjectInspectorVxInitialization();
void ObjectInspectorVxFinalization();

}  // namespace vx
