#pragma once
// A run-time property inspector: a two-column grid listing the published
// properties of any object (name left, value as text right), showing
// sub-objects, collections and sets as expandable branches and writing
// edited values back into the object, with its in-place editor (plain text,
// an ellipsis button or a drop-down list of values) and a window of its own
// (ShowObjectInspectorForm).
//
// A host that shows properties through editors of its own (a form designer)
// sets the property hook: the inspector then takes its lines from the hook,
// can show several objects at once, and asks each line for its value list,
// its ellipsis, its sub-lines and its drawing. Without a hook it reads the
// type registry.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/MemTreeVx.h"
#include "grids/GridsVx.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TObjectInspectorVx;
class TPropTreeListVx;

// The property's value as the inspector shows it, by the kind of its type.
String GetPropValueAsString(TObject* Instance, PPropInfo PropInfo);

// ---------------------------------------------------------------------------
// The property hook

// What a hook's line offers beside its value text.
enum TInspectorLineAttrVx {
  ilaValueList,      // the value drops down a list of GetValues
  ilaSortList,       // that list is sorted by its texts
  ilaSubProperties,  // the line expands to its GetSubLines
  ilaDialog,         // an ellipsis button runs Edit
  ilaReadOnly,       // the value cannot be typed or chosen
  ilaOwnerDrawList,  // the list's items are measured and drawn by the line
};
using TInspectorLineAttrsVx = TSet<TInspectorLineAttrVx, 8>;

class TInspectorLineVx;
using TInspectorLinesVx = std::vector<std::unique_ptr<TInspectorLineVx>>;

// One line a hook offers. The inspector's node owns it and frees it when the
// tree is rebuilt (a new selection, a new hook, a freed object); a line holds
// no reference to the inspector.
class TInspectorLineVx {
 public:
  virtual ~TInspectorLineVx() = default;
  virtual String Name() = 0;
  virtual TInspectorLineAttrsVx Attributes() = 0;
  // What the value column shows (empty when the shown objects differ).
  virtual String Value() = 0;
  // Writes Value into every shown object; raises for text that does not
  // convert, changing nothing.
  virtual void SetValue(const String& Value) = 0;
  // How many characters may be typed (0: no limit).
  virtual Integer EditLimit() { return 0; }
  // The drop-down's values in the line's own order (ilaValueList).
  virtual void GetValues(TStrings* Values) { (void)Values; }
  // The ellipsis (ilaDialog).
  virtual void Edit() {}
  // The line's row became the current one.
  virtual void Activate() {}
  // The lines below this one (ilaSubProperties), made on the first expansion.
  virtual void GetSubLines(TInspectorLinesVx& Lines) { (void)Lines; }
  // A value that is not its default is shown in bold.
  virtual bool IsDefault() { return true; }
  // Drawing of the cells: true when the line drew the cell itself (the
  // background is already filled, the canvas has the inspector's font).
  virtual bool DrawName(TCanvas* Canvas, const TRect& Rect, bool Selected);
  virtual bool DrawValue(TCanvas* Canvas, const TRect& Rect, bool Selected);
  // A click released on the value cell Rect at P (the inspector's client
  // coordinates); true when the line took it.
  virtual bool ValueClick(const TRect& Rect, const TPoint& P);
  // The list's items (ilaOwnerDrawList): each item's width and height,
  // given the list's own (the list is as wide as its widest item, at least
  // as wide as the value cell), and its drawing.
  virtual Integer ListMeasureWidth(const String& Value, TCanvas* Canvas, Integer Width);
  virtual Integer ListMeasureHeight(const String& Value, TCanvas* Canvas, Integer Height);
  virtual void ListDrawValue(const String& Value, TCanvas* Canvas, const TRect& Rect, bool Selected);
};

// Set by the host while it runs.
class TObjectInspectorHookVx {
 public:
  virtual ~TObjectInspectorHookVx() = default;
  // Fills Lines for the objects Inspector shows (never empty), in the order
  // they are shown; false leaves them to the type registry.
  virtual bool GetLines(TObjectInspectorVx* Inspector, const std::vector<TObject*>& Objects,
                        TInspectorLinesVx& Lines) = 0;
};

// Nil unless a host set one.
TObjectInspectorHookVx* ObjectInspectorHookVx();
// Every inspector rebuilds its lines at once, so no line of an old hook
// outlives it.
void SetObjectInspectorHookVx(TObjectInspectorHookVx* Hook);

// ---------------------------------------------------------------------------

// One shown line: a property, a member of a set, or an item of a collection.
// The value is written into the parent node's Instance (the root's is the
// inspected object), or, for a line of the property hook, through that line.
// Nothing here is owned but the children and the hook's line.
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
  // The property hook's line, nil for a line of the type registry.
  TInspectorLineVx* Line() const { return FLine.get(); }
  // Takes the line over and shows its name and value.
  void SetLine(std::unique_ptr<TInspectorLineVx> Value);
  // A hook's line marked read-only.
  bool IsReadOnly() const;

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
  void AddLineChildren(TInspectorLinesVx& Lines);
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
  std::unique_ptr<TInspectorLineVx> FLine;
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
  ~TInspectorInplaceEditVx() override;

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
  // The hook's line of the current row when it draws its list.
  TInspectorLineVx* ListDrawingLine();
  void PrepareListDrawing();

  TWinControl* FActiveList = nullptr;
  Integer FButtonWidth = 0;
  Integer FDropDownRows = 0;
  TEditStyle FEditStyle = esSimple;
  bool FListVisible = false;
  bool FMouseInControl = false;
  TNotifyEvent FOnEditButtonClick;
  TOnGetPickListItems FOnGetPickListitems;
  TPopupListboxFormVx* FPickList = nullptr;
  // The item object of every row of a list a line draws.
  std::unique_ptr<TCustomListboxItemVx> FListItemDrawer;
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
  // Shows Value alone (nil shows nothing).
  void SetComponent(TObject* Value);
  // The shown objects; Component is the first. Several objects show the
  // lines the property hook gives for them all; without a hook the first
  // object's properties.
  const std::vector<TObject*>& Selection() const { return FSelection; }
  void SetSelection(const std::vector<TObject*>& Value);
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
  // The ellipsis of a hook's line runs its Edit; the values are read again.
  void EditButtonClick();
  // A hook's line's limit; -1 (no typing) on a read-only line.
  Integer GetEditLimit() override;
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
  // Reads every shown value again (after the objects changed elsewhere).
  void RefreshValues();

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
  void WatchSelection(bool Watch);

  bool FEditChangedThroughEnChangeCode = false;
  Integer FLabelColWidth = 64;
  Integer FLayoutLock = 0;
  TObject* FObservableObject = nullptr;
  std::vector<TObject*> FSelection;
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
