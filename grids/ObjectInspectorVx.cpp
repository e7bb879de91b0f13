// The object inspector: the property tree over the type registry, the grid
// that shows and edits it, and its window.

#include "grids/ObjectInspectorVx.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

namespace vx {

// Shows an object's published properties, or the lines a hook supplies, as an expandable tree in a
// two-column grid and writes edited text back. A selection change rebuilds the root's children in
// ComponentChanged; deeper nodes are made when first expanded. The grid's rows are the tree's
// visible nodes, so each change of shape marks the visible list obsolete and then runs the layout.
// An edit travels from the editor through SetEditText to the node's SetValueAsString, after which
// the values are read again, because one write can change others. The layout lock keeps the layout
// from starting itself again through its own column changes.
VX_IMPLEMENT_CLASS(TPropTreeNodeVx)
VX_IMPLEMENT_CLASS(TPropTreeListVx)
VX_IMPLEMENT_CLASS(TObjectInspectorVx)
VX_IMPLEMENT_CLASS(TObjectInspectorFormVx)

VX_PUBLISHED(TObjectInspectorVx) {
  Prop("Component", &TObjectInspectorVx::Component, &TObjectInspectorVx::SetComponent);
  Prop("ParentFont", &TObjectInspectorVx::ParentFont, &TObjectInspectorVx::SetParentFont).Default(true);
  Prop("Options", &TObjectInspectorVx::Options, &TObjectInspectorVx::SetOptions);
}

namespace {

Integer ObjectInspectorVxStartCount = 0;
// The window reused by ShowObjectInspectorForm. The application owns it; this pointer is cleared
// when the window closes or is destroyed.
TObjectInspectorFormVx* SharedForm = nullptr;
// Not owned. Whoever installs a hook must keep it alive until another one, or null, replaces it.
TObjectInspectorHookVx* InspectorHook = nullptr;
// Every live inspector, so that a new hook reaches them all. Never freed:
// inspectors owned by the application go after the program's statics.
std::vector<TObjectInspectorVx*>& LiveInspectors() {
  static auto* List = new std::vector<TObjectInspectorVx*>();
  return *List;
}

// A character property's value as text.
String CharText(Int64 Code) {
  const auto C = static_cast<UInt32>(Code);
  String S;
  if (C < 0x80) {
    S += static_cast<char>(C);
  } else if (C < 0x800) {
    S += static_cast<char>(0xC0 | (C >> 6));
    S += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    S += static_cast<char>(0xE0 | (C >> 12));
    S += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (C & 0x3F));
  }
  return S;
}

// Sets show the members among ordinals 0 to 31.
constexpr Int64 SetShownBits = 0xFFFFFFFFll;

}  // namespace

// Gives the text shown for a property, or an empty string if there is nothing to read, as with a
// property that has no getter. For objects the result also carries meaning: it is the class name
// in brackets, and empty for null, which is how the nodes tell whether there is something to
// expand.
String GetPropValueAsString(TObject* Instance, PPropInfo PropInfo) {
  if (!Instance || !PropInfo || !PropInfo->PropType || !PropInfo->HasGetter()) return String();
  PTypeInfo T = PropInfo->PropType;
  switch (T->Kind) {
    case tkInteger: {
      const Int64 V = GetOrdProp(Instance, PropInfo);
      // A type with registered identifiers shows the name; a value without one falls through to
      // the plain number.
      if (TIntToIdent ToIdent = FindIntToIdent(T)) {
        String S;
        if (ToIdent(static_cast<Integer>(V), S)) return S;
      }
      return IntToStr(V);
    }
    case tkChar:
    case tkWChar: return CharText(GetOrdProp(Instance, PropInfo));
    case tkEnumeration: return GetEnumName(T, static_cast<Integer>(GetOrdProp(Instance, PropInfo)));
    // Bits above ordinal 31 are masked off, which matches the members that can be edited.
    case tkSet: return SetToString(T, GetOrdProp(Instance, PropInfo) & SetShownBits, true);
    case tkFloat: return FloatToStr(GetFloatProp(Instance, PropInfo));
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: return GetStrProp(Instance, PropInfo);
    case tkClass: {
      TObject* Obj = GetObjectProp(Instance, PropInfo);
      return Obj ? "(" + Obj->ClassName() + ")" : String();
    }
    case tkMethod: {
      const TMethod M = GetMethodProp(Instance, PropInfo);
      return M.Assigned() ? M.Name : String();
    }
    case tkVariant: return VarToStr(GetVariantProp(Instance, PropInfo));
    case tkInterface: {
      TComponent* C = ComponentOfInterface(GetInterfaceProp(Instance, PropInfo));
      return C ? C->Name() : String();
    }
    case tkInt64: return IntToStr(GetInt64Prop(Instance, PropInfo));
    default: return String();
  }
}

// ---------------------------------------------------------------------------
// The property hook

bool TInspectorLineVx::DrawName(TCanvas*, const TRect&, bool) { return false; }
bool TInspectorLineVx::DrawValue(TCanvas*, const TRect&, bool) { return false; }
bool TInspectorLineVx::ValueClick(const TRect&, const TPoint&) { return false; }
Integer TInspectorLineVx::ListMeasureWidth(const String&, TCanvas*, Integer Width) { return Width; }
Integer TInspectorLineVx::ListMeasureHeight(const String&, TCanvas*, Integer Height) { return Height; }
// Draws nothing, so a line that asks for its own list drawing has to override it or its entries
// show just their background.
void TInspectorLineVx::ListDrawValue(const String&, TCanvas*, const TRect&, bool) {}

TObjectInspectorHookVx* ObjectInspectorHookVx() { return InspectorHook; }

// Installs the hook and rebuilds every live inspector, since the lines on show came from the
// previous hook or from the registry.
void SetObjectInspectorHookVx(TObjectInspectorHookVx* Hook) {
  if (InspectorHook == Hook) return;
  InspectorHook = Hook;
  // A copy: a rebuild may run code that makes or frees inspectors.
  const std::vector<TObjectInspectorVx*> Inspectors = LiveInspectors();
  // An earlier rebuild in this loop may have freed a later inspector. Each pointer is therefore
  // looked up in the live list before it is used.
  for (TObjectInspectorVx* I : Inspectors)
    if (std::find(LiveInspectors().begin(), LiveInspectors().end(), I) != LiveInspectors().end())
      I->ComponentChanged();
}

// ---------------------------------------------------------------------------
// Nodes

TPropTreeListVx* TPropTreeNodeVx::GetNodeOwner() const { return static_cast<TPropTreeListVx*>(Owner()); }

// Adds one child per published property, with its text already read. Nested objects are not
// followed here; they just get the sign, and Expand fetches their properties when asked.
void TPropTreeNodeVx::AddPropertyChildren(TObject* Obj, bool ComponentSubProps) {
  TPropTreeListVx* Tree = GetNodeOwner();
  for (PPropInfo P : GetPropList(Obj, tkProperties, true)) {
    TPropTreeNodeVx* N = Tree->AddPropChild(this);
    N->FPropInfo = P;
    N->FTypeInfo = P->PropType;
    N->FPropName = P->Name;
    N->FPropStrValue = GetPropValueAsString(Obj, P);
    N->FIsCompmentSubrops = ComponentSubProps;
    if (P->PropType->Kind == tkSet) {
      // A set has its members as children, whatever its value, but an object property gets a sign
      // only if it is not null.
      N->FHasChildrenSign = true;
    } else if (P->PropType->Kind == tkClass && !N->FPropStrValue.empty()) {
      N->FHasChildrenSign = true;
      // The children read and write through their parent's FInstance, so a nested object has to be
      // recorded on its node.
      N->FInstance = GetObjectProp(Obj, P);
    }
  }
}

// Takes ownership of the line and copies its name, value and sign. The copies are what the grid
// shows, so a later change in the line appears after RefreshValue.
void TPropTreeNodeVx::SetLine(std::unique_ptr<TInspectorLineVx> Value) {
  FLine = std::move(Value);
  if (!FLine) return;
  FPropName = FLine->Name();
  FPropStrValue = FLine->Value();
  FHasChildrenSign = FLine->Attributes().Contains(ilaSubProperties);
}

// Nodes made from registry properties have no line and so are not read-only by this test.
bool TPropTreeNodeVx::IsReadOnly() const { return FLine && FLine->Attributes().Contains(ilaReadOnly); }

// Moves the lines into new nodes, leaving the caller's list with empty pointers. Null entries are
// skipped.
void TPropTreeNodeVx::AddLineChildren(TInspectorLinesVx& Lines) {
  TPropTreeListVx* Tree = GetNodeOwner();
  for (std::unique_ptr<TInspectorLineVx>& L : Lines)
    if (L) Tree->AddPropChild(this)->SetLine(std::move(L));
}

// Makes the children on first use, then opens the node. The Count() tests let a node that was
// collapsed and opened again keep its children, along with their own expanded state.
void TPropTreeNodeVx::Expand() {
  TPropTreeNodeVx* P = GetNodeParent();
  TObject* ParentObj = P ? P->FInstance : nullptr;
  if (Count() == 0 && FLine) {
    TInspectorLinesVx Lines;
    FLine->GetSubLines(Lines);
    AddLineChildren(Lines);
  } else if (Count() == 0 && FTypeInfo) {
    if (FTypeInfo->Kind == tkClass && !FPropStrValue.empty()) {
      // A collection item has no property behind it, so its object comes from FInstance. For an
      // ordinary property the object is read from the parent again.
      TObject* Obj = dynamic_cast<TCollection*>(ParentObj) || !FPropInfo ? FInstance
                                                                          : GetObjectProp(ParentObj, FPropInfo);
      if (auto* Coll = dynamic_cast<TCollection*>(Obj)) {
        TPropTreeListVx* Tree = GetNodeOwner();
        for (Integer I = 0; I < Coll->Count(); ++I) {
          TCollectionItem* Item = Coll->Items(I);
          TPropTreeNodeVx* N = Tree->AddPropChild(this);
          N->FPropName = "Item[" + IntToStr(I) + "]";
          N->FPropStrValue = "(" + Item->ClassName() + ")";
          // The item's class type and instance let the node expand like an object property,
          // although it has no FPropInfo. Without that, SetValueAsString does not write to it.
          N->FTypeInfo = ClassTypeInfo(Item->ClassType());
          N->FHasChildrenSign = true;
          N->FInstance = Item;
        }
      } else if (Obj) {
        AddPropertyChildren(Obj, dynamic_cast<TComponent*>(Obj) != nullptr);
      }
    } else if (FTypeInfo->Kind == tkSet && ParentObj && FPropInfo) {
      // One child per member of the set's base type. With bits 5, ordinals 0 and 2 read as true
      // and ordinal 1 as false.
      const Int64 Bits = GetOrdProp(ParentObj, FPropInfo);
      const TTypeData* D = GetTypeData(GetTypeData(FTypeInfo)->CompType);
      TPropTreeListVx* Tree = GetNodeOwner();
      for (Int64 I = D->MinValue; I <= D->MaxValue; ++I) {
        TPropTreeNodeVx* N = Tree->AddPropChild(this);
        N->FPropName = GetEnumName(GetTypeData(FTypeInfo)->CompType, static_cast<Integer>(I));
        // The test for 32 comes first: members beyond ordinal 31 show as false and are not looked
        // up in the bits.
        N->FPropStrValue = BoolToStr(I < 32 && (Bits & (Int64(1) << I)) != 0, true);
        N->FIsSetValue = true;
        N->FSetIndex = static_cast<Integer>(I);
      }
    }
  }
  SetExpanded(true);
  TPropTreeListVx* Tree = GetNodeOwner();
  // The visible list must be marked before the layout, which takes the row count from it.
  Tree->VisibleItemsBecomeObsolete();
  if (Tree->ObjectInspector()) Tree->ObjectInspector()->LayoutChanged();
}

void TPropTreeNodeVx::Collapse() {
  // The children stay in the tree and are merely hidden, so RefreshAllValues still updates them.
  SetExpanded(false);
  TPropTreeListVx* Tree = GetNodeOwner();
  Tree->VisibleItemsBecomeObsolete();
  if (Tree->ObjectInspector()) Tree->ObjectInspector()->LayoutChanged();
}

// Decides what the in-place editor offers. For a line, a value list takes precedence over a dialog
// if it has both attributes.
TEditStyle TPropTreeNodeVx::GetEditStyle() {
  if (FLine) {
    const TInspectorLineAttrsVx A = FLine->Attributes();
    if (A.Contains(ilaValueList)) return esPickList;
    return A.Contains(ilaDialog) ? esEllipsis : esSimple;
  }
  if (FIsSetValue) return esPickList;
  if (FTypeInfo && (FTypeInfo->Kind == tkEnumeration || FTypeInfo == TypeInfoTColor())) return esPickList;
  return esSimple;
}

void TPropTreeNodeVx::GetColorStrProc(const String& S) {
  if (FColorList) FColorList->Add(S);
}

void TPropTreeNodeVx::GetListValues(TStrings* Items) {
  if (FLine) {
    if (!FLine->Attributes().Contains(ilaValueList)) return;
    // Values are collected in a list of their own, so sorting touches just this line's entries
    // before they are added.
    TStringList Values;
    FLine->GetValues(&Values);
    if (FLine->Attributes().Contains(ilaSortList)) Values.Sort();
    Items->AddStrings(&Values);
  } else if (FIsSetValue) {
    Items->Add(BoolToStr(true, true));
    Items->Add(BoolToStr(false, true));
  } else if (FTypeInfo == TypeInfoTColor()) {
    // GetColorValues reports names through a callback that has no list argument, so the target is
    // kept in a field meanwhile. The guard clears it even on an exception; GetColorStrProc ignores
    // names that come without a target.
    FColorList = Items;
    TScopeGuard Restore([&] { FColorList = nullptr; });
    GetColorValues([this](const String& S) { GetColorStrProc(S); });
  } else if (FTypeInfo && FTypeInfo->Kind == tkEnumeration) {
    const TTypeData* D = GetTypeData(FTypeInfo);
    for (Int64 I = D->MinValue; I <= D->MaxValue; ++I) Items->Add(GetEnumName(FTypeInfo, static_cast<Integer>(I)));
  }
}

// Writes text to whatever the node stands for: a line, one member of a set, or a property of the
// parent's object. The root has no parent and takes nothing.
void TPropTreeNodeVx::SetValueAsString(const String& Value) {
  if (FLine) {
    // A read-only line takes nothing, whatever route the text came by.
    if (IsReadOnly()) return;
    FLine->SetValue(Value);
    // Read back because the line may store something other than the text it was given.
    FPropStrValue = FLine->Value();
    return;
  }
  TPropTreeNodeVx* P = GetNodeParent();
  if (!P) return;
  if (FIsSetValue) {
    // The member's bit in the set the parent line shows, written as the
    // parent's text.
    Int64 Bits = StringToSet(P->FTypeInfo, P->FPropStrValue);
    // With bits 5, setting member 1 to true gives 7, and then setting member 0 to false gives 6.
    // Text other than the word for true clears the bit.
    if (FSetIndex >= 0 && FSetIndex < 32) {
      if (SameText(Value, BoolToStr(true, true)))
        Bits |= Int64(1) << FSetIndex;
      else
        Bits &= ~(Int64(1) << FSetIndex);
    }
    // The parent performs the actual write, so the set property is stored as a whole. If that
    // throws, this member's text stays as it was.
    P->SetValueAsString(SetToString(P->FTypeInfo, Bits & SetShownBits, false));
    FPropStrValue = Value;
    return;
  }
  TObject* Obj = P->FInstance;
  if (!Obj || !FPropInfo) return;
  // Every conversion runs before the property is touched, so a failure
  // leaves the property and the shown text as they were.
  if (FTypeInfo == TypeInfoTColor()) {
    Integer C = 0;
    // A colour may be given by name or as a number; the number is tried when the name is unknown.
    if (!IdentToColor(Value, C)) C = StrToInt(Value);
    SetOrdProp(Obj, FPropInfo, C);
  } else if (FTypeInfo->Kind == tkInt64) {
    SetInt64Prop(Obj, FPropInfo, StrToInt64(Value));
  } else if (FTypeInfo->Kind == tkInteger) {
    SetOrdProp(Obj, FPropInfo, StrToInt(Value));
  } else if (FTypeInfo->Kind == tkFloat) {
    SetFloatProp(Obj, FPropInfo, StrToFloat(Value));
  } else {
    SetPropValue(Obj, FPropInfo, Variant(Value));
  }
  // Keeps the text as entered for now. SetEditText refreshes the values afterwards, which replaces
  // it with the property's own form.
  FPropStrValue = Value;
}

// Reads the shown text again from its source without changing the shape of the tree.
void TPropTreeNodeVx::RefreshValue() {
  if (FLine) {
    FPropStrValue = FLine->Value();
    return;
  }
  TPropTreeNodeVx* P = GetNodeParent();
  if (!P) return;
  if (FIsSetValue) {
    // A member line follows the set of its parent line.
    TPropTreeNodeVx* Holder = P->GetNodeParent();
    if (Holder && Holder->FInstance && P->FPropInfo && FSetIndex >= 0 && FSetIndex < 32)
      FPropStrValue = BoolToStr((GetOrdProp(Holder->FInstance, P->FPropInfo) & (Int64(1) << FSetIndex)) != 0, true);
    return;
  }
  if (FPropInfo && P->FInstance) FPropStrValue = GetPropValueAsString(P->FInstance, FPropInfo);
}

// Bold marks a value that differs from its default. A property must also count as stored, so one
// that would not be saved stays plain.
TFontStyles TPropTreeNodeVx::GetFontStyle() {
  if (FLine) return FLine->IsDefault() ? TFontStyles{} : TFontStyles{fsBold};
  TPropTreeNodeVx* P = GetNodeParent();
  if (P && P->FInstance && FPropInfo && IsStoredProp(P->FInstance, FPropInfo) &&
      !IsDefaultPropertyValue(P->FInstance, FPropInfo))
    return TFontStyles{fsBold};
  return TFontStyles{};
}

// ---------------------------------------------------------------------------
// Tree

TPropTreeListVx::TPropTreeListVx(TTreeNodeClassVx ItemClass, TObjectInspectorVx* ObjInspector)
    : TTreeListVx(ItemClass), FObjInspector(ObjInspector) {}

// The cast relies on the tree being created with TPropTreeNodeVx as its item class, as the
// inspector's constructor does.
TPropTreeNodeVx* TPropTreeListVx::AddPropChild(TPropTreeNodeVx* Parent) {
  return static_cast<TPropTreeNodeVx*>(AddChild(String(), Parent, nullptr));
}

// Lists the nodes whose ancestors are all expanded, in display order, so that a row number can
// serve directly as an index.
void TPropTreeListVx::BuildVisibleItems() {
  FVisibleExpandedItems.Clear();
  for (TBaseTreeNodeVx* N = GetFirstVisible(); N; N = GetNextVisible(N, true)) FVisibleExpandedItems.Add(N);
  FVisibleItemsObsolete = false;
}

Integer TPropTreeListVx::GetVisibleCount() {
  if (FVisibleItemsObsolete) BuildVisibleItems();
  return FVisibleExpandedItems.Count();
}

TPropTreeNodeVx* TPropTreeListVx::GetVisibleExpandedItem(Integer Index) {
  if (FVisibleItemsObsolete) BuildVisibleItems();
  // A row without a node gives null. This happens in normal use, as the grid keeps one row even
  // when the tree is empty, so callers have to test for it.
  if (Index < 0 || Index >= FVisibleExpandedItems.Count()) return nullptr;
  return static_cast<TPropTreeNodeVx*>(FVisibleExpandedItems.Items(Index));
}

void TPropTreeListVx::RefreshAllValues() {
  // Walks the whole tree, not just the visible rows, so that collapsed branches are current when
  // they are opened again.
  for (TBaseTreeNodeVx* N = GetFirst(); N; N = GetNext(N)) static_cast<TPropTreeNodeVx*>(N)->RefreshValue();
}

// ---------------------------------------------------------------------------
// Inspector grid

TObjectInspectorVx::TObjectInspectorVx(TComponent* AOwner) : TCustomGridVx(AOwner) {
  FDesignOptionsBoost = TGridOptionsVx{goColSizingVx};
  FRowCaptionFont = std::make_unique<TFont>();
  FRowCaptionFont->SetOnChange([this](TObject* Sender) { RowCaptionFontChanged(Sender); });
  // Created before the layout block, because the layout asks the tree for its row count.
  FPropTreeList = std::make_unique<TPropTreeListVx>(TPropTreeNodeVx::StaticClass(), this);
  // The setters below would each start a layout. Under the lock those requests are dropped, and
  // EndLayout runs a single one.
  BeginLayout();
  try {
    SetFixedRowCount(0);
    SetRowCount(1);
    SetColCount(2);
    SetLabelColWidth(64);
  } catch (...) {
    // Lowers the lock by hand, as EndLayout would run the layout on a half-built grid.
    --FLayoutLock;
    throw;
  }
  EndLayout();
  VertScrollBar()->SetSmoothStep(true);
  SetShowHint(true);
  LiveInspectors().push_back(this);
}

TObjectInspectorVx::~TObjectInspectorVx() {
  auto& Live = LiveInspectors();
  // Leaves the live list first, so a hook change no longer reaches this inspector while it is
  // being torn down.
  Live.erase(std::remove(Live.begin(), Live.end(), this), Live.end());
  WatchSelection(false);
  FSelection.clear();
  FObservableObject = nullptr;
  // The font's handler captures this inspector and must not be called during the rest of the
  // destruction.
  FRowCaptionFont->SetOnChange(nullptr);
}

void TObjectInspectorVx::WatchSelection(bool Watch) {
  // A component tells the inspector when it goes, so the tree never keeps
  // references into a freed object.
  for (TObject* O : FSelection)
    if (auto* C = dynamic_cast<TComponent*>(O)) {
      if (Watch)
        C->FreeNotification(this);
      else
        C->RemoveFreeNotification(this);
    }
}

void TObjectInspectorVx::SetComponent(TObject* Value) {
  // A selection of several objects whose first is this one does not count as unchanged; it is
  // narrowed to the single object.
  if (FSelection.size() <= 1 && FObservableObject == Value) return;
  SetSelection(Value ? std::vector<TObject*>{Value} : std::vector<TObject*>{});
}

// Nulls and repeats are dropped and the order is kept, so {A, null, B, A} becomes {A, B}. The
// first object is the one whose properties show when no hook supplies lines.
void TObjectInspectorVx::SetSelection(const std::vector<TObject*>& Value) {
  std::vector<TObject*> New;
  for (TObject* O : Value)
    if (O && std::find(New.begin(), New.end(), O) == New.end()) New.push_back(O);
  if (New == FSelection) return;
  // Must run while FSelection still holds the old objects, since it works on that list.
  WatchSelection(false);
  FSelection = std::move(New);
  FObservableObject = FSelection.empty() ? nullptr : FSelection.front();
  WatchSelection(true);
  ComponentChanged();
}

void TObjectInspectorVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGridVx::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent) return;
  const auto It = std::find(FSelection.begin(), FSelection.end(), static_cast<TObject*>(AComponent));
  if (It == FSelection.end()) return;
  // The departing component leaves the selection before the rebuild, so neither the hook nor the
  // tree sees it again.
  FSelection.erase(It);
  FObservableObject = FSelection.empty() ? nullptr : FSelection.front();
  ComponentChanged();
}

void TObjectInspectorVx::SetLabelColWidth(Integer Value) {
  if (FLabelColWidth == Value) return;
  FLabelColWidth = Value;
  LayoutChanged();
}

void TObjectInspectorVx::RowCaptionFontChanged(TObject*) { LayoutChanged(); }

TInspectorInplaceEditVx* TObjectInspectorVx::GetInplaceEdit() const {
  return dynamic_cast<TInspectorInplaceEditVx*>(InplaceEditor());
}

TPropTreeNodeVx* TObjectInspectorVx::GetTreeNodeAt(Integer ARow) { return FPropTreeList->GetVisibleExpandedItem(ARow); }

// Rebuilds the tree from the selection. A hook sees the whole selection and may supply the lines;
// without a hook, or if it declines, the published properties of the first object are used.
void TObjectInspectorVx::ComponentChanged() {
  FPropTreeList->Clear();
  TPropTreeNodeVx* Root = FPropTreeList->GetRoot();
  // Top-level nodes reach the object through the root, as deeper ones do through their parents.
  Root->SetInstance(FObservableObject);
  if (FObservableObject) {
    TInspectorLinesVx Lines;
    if (InspectorHook && InspectorHook->GetLines(this, FSelection, Lines))
      Root->AddLineChildren(Lines);
    else
      Root->AddPropertyChildren(FObservableObject, false);
  }
  FPropTreeList->VisibleItemsBecomeObsolete();
  // The editor must not keep the old object's text.
  if (HasEditor()) InvalidateEditor();
  LayoutChanged();
}

// ---------------------------------------------------------------------------
// Layout

bool TObjectInspectorVx::AcquireLayoutLock() {
  if (FLayoutLock != 0) return false;
  BeginLayout();
  return true;
}

void TObjectInspectorVx::EndLayout() {
  // The outermost call runs the layout with the lock still at 1, so changes made by the layout
  // itself do not start another. The lock is lowered on an exception too, or later layouts would
  // be blocked.
  if (FLayoutLock == 1) {
    try {
      InternalLayout();
    } catch (...) {
      --FLayoutLock;
      throw;
    }
  }
  if (FLayoutLock > 0) --FLayoutLock;
}

void TObjectInspectorVx::LayoutChanged() {
  if (AcquireLayoutLock()) EndLayout();
}

void TObjectInspectorVx::InternalLayout() {
  // While loading, the properties are incomplete, and during destruction parts may be gone, so no
  // layout is made.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  LockPaint();
  {
    TScopeGuard Unlock([&] { UnlockPaint(); });
    SetColCount(2);
    SetFixedColCount(1);
    SetColWidths(0, FLabelColWidth);
    const Integer W = HandleAllocated() ? ClientWidth() : Width();
    // The value column takes what is left: a client width of 300 with labels of 100 gives 198. In
    // a very narrow window it stops at 0 instead of going negative.
    SetColWidths(1, std::max<Integer>(W - FLabelColWidth - 2, 0));
    // One row remains for an empty tree; GetTreeNodeAt gives null for it.
    SetRowCount(std::max<Integer>(FPropTreeList->GetVisibleCount(), 1));
    UpdateRowHeights();
    if (HasEditor()) InvalidateEditor();
    Invalidate();
  }
  UpdateBoundaries();
}

void TObjectInspectorVx::UpdateRowHeights() {
  TFont* F = Canvas()->Font();
  F->Assign(Font());
  // Measures on a screen device context, which needs no window handle of its own. The old font is
  // selected back before the context is released.
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, F->Handle());
  TSize S;
  GetTextExtentPoint32(DC, "Wg", &S);
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  SetDefaultRowHeight(S.cy + 2);
  for (Integer I = 0; I < RowCount(); ++I) SetRowHeights(I, DefaultRowHeight());
}

void TObjectInspectorVx::Resize() {
  TCustomGridVx::Resize();
  LayoutChanged();
  if (HasEditor()) UpdateEdit();
}

void TObjectInspectorVx::ColWidthsChanged() {
  TCustomGridVx::ColWidthsChanged();
  // Changes made by the layout arrive here with the lock held and are ignored. Other changes, such
  // as dragging the divider, set the label width, and the value column is fitted to it.
  if (FLayoutLock != 0) return;
  FLabelColWidth = ColWidths(0);
  LayoutChanged();
  if (HasEditor()) UpdateEdit();
}

void TObjectInspectorVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                                         Integer& SizingPos, Integer& SizingOfs) {
  TCustomGridVx::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  const Integer Edge = HorzAxis()->FixedBoundary();
  // Lets the divider be grabbed within 3 pixels on either side, if the inherited test found
  // nothing else there. With the edge at 100 and the mouse at 98, the offset is 1.
  if (State == gsNormalVx && std::abs(X - Edge) <= 3) {
    State = gsColSizingVx;
    Index = 0;
    SizingPos = Edge;
    SizingOfs = Edge - X - 1;
  }
}

// ---------------------------------------------------------------------------
// Editing

String TObjectInspectorVx::GetEditText(Integer, Integer ARow) {
  TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
  return N ? N->PropStrValue() : String();
}

TEditStyle TObjectInspectorVx::GetEditStyle(Integer, Integer ARow) {
  TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
  return N ? N->GetEditStyle() : esSimple;
}

void TObjectInspectorVx::GetPickListItems(Integer, Integer ARow, TStrings* Items) {
  Items->Clear();
  if (TPropTreeNodeVx* N = GetTreeNodeAt(ARow)) N->GetListValues(Items);
}

void TObjectInspectorVx::SetEditText(Integer, Integer ARow, const String& Value) {
  TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
  // Unchanged text is not written, so moving through the rows does not call property setters.
  if (!N || N->IsReadOnly() || Value == N->PropStrValue()) return;
  N->SetValueAsString(Value);
  RefreshValues();
}

void TObjectInspectorVx::RefreshValues() {
  // The nodes are refreshed before the editor, which takes its text from them.
  FPropTreeList->RefreshAllValues();
  if (HasEditor()) InplaceEditor()->UpdateContents();
  Invalidate();
}

void TObjectInspectorVx::EditButtonClick() {
  TPropTreeNodeVx* N = GetTreeNodeAt(Row());
  if (!N || !N->Line() || !N->Line()->Attributes().Contains(ilaDialog)) return;
  N->Line()->Edit();
  // The line's dialog may have changed more than its own value, so every node is read again.
  RefreshValues();
}

Integer TObjectInspectorVx::GetEditLimit() {
  TPropTreeNodeVx* N = GetTreeNodeAt(Row());
  if (!N || !N->Line()) return TCustomGridVx::GetEditLimit();
  // -1 is reserved for read-only lines; a negative limit from an editable line is raised to 0.
  return N->IsReadOnly() ? -1 : std::max<Integer>(N->Line()->EditLimit(), 0);
}

TInplaceEdit* TObjectInspectorVx::CreateEditor() { return new TInspectorInplaceEditVx(this); }

void TObjectInspectorVx::UpdateText(bool FromEditChange) {
  // Text is not written while it is being typed. The editor's Change raises the flag around its
  // inherited handler, and Enter or leaving the cell does the writing.
  if (FromEditChange || FEditChangedThroughEnChangeCode) return;
  TCustomGridVx::UpdateText(FromEditChange);
}

// ---------------------------------------------------------------------------
// Drawing

void TObjectInspectorVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (ACol == 0)
    DrawLabelCell(ACol, ARow, ARect, AState);
  else
    DrawDataCell(0, ARow, ARect, AState);
}

void TObjectInspectorVx::DrawLabelCell(Integer, Integer ARow, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  TCustomStyleServices* S = StyleServices();
  C->Brush()->SetColor(S->GetSystemColor(ARow == Row() ? cl3DLight : Color()));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ARect);
  TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
  if (!N) return;
  const Integer RH = DefaultRowHeight();
  const Integer Indent = LabelIndent(N);
  if (N->HasChildren()) {
    // The sign fills a square one row high, ending where the name begins. With an indent of 36 and
    // rows of 18 it spans 18 to 36.
    const TRect Sign(ARect.Left + Indent - RH, ARect.Top, ARect.Left + Indent, ARect.Top + RH);
    C->Pen()->SetColor(S->GetSystemColor(clWindowText));
    DrawTreeElement(C, Sign, N->Expanded() ? tehMinus : tehPlus, false, ScaleFactor(), ScaleFactor(),
                    UseRightToLeftAlignment(), false, tvgsThemedVx);
  }
  C->Font()->Assign(Font());
  // Components show in maroon and the properties inside a component in green; the first test wins
  // if both apply.
  if (dynamic_cast<TComponent*>(N->Instance()))
    C->Font()->SetColor(clMaroon);
  else if (N->IsCompmentSubrops())
    C->Font()->SetColor(clGreen);
  TRect TR = ARect;
  TR.Left += Indent;
  // The line gets the canvas with background and font prepared. If it returns false, the standard
  // text is drawn.
  if (N->Line() && N->Line()->DrawName(C, TR, ARow == Row())) return;
  WriteTextVx(C, TR, false, 0, Flat() ? 1 : 2, N->PropName(), taLeftJustify, tlCenter, false, false, 0, 0, false,
              true);
}

void TObjectInspectorVx::DrawDataCell(Integer, Integer ARow, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ARect);
  TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
  if (!N) return;
  C->Font()->Assign(Font());
  // Set after Assign, which would otherwise overwrite the style.
  C->Font()->SetStyle(N->GetFontStyle());
  if (N->Line() && N->Line()->DrawValue(C, ARect, ARow == Row())) return;
  WriteTextVx(C, ARect, false, 2, Flat() ? 1 : 2, N->PropStrValue(), taLeftJustify, tlCenter, false, false, 0, 0,
              false, true);
}

void TObjectInspectorVx::CurrentCellMoved(TGridCoord OldCurrent) {
  TCustomGridVx::CurrentCellMoved(OldCurrent);
  // Both rows are repainted because the label's background marks the current row.
  InvalidateRow(OldCurrent.Y);
  InvalidateRow(Row());
  // A move within the row does not activate the line again.
  if (OldCurrent.Y != Row())
    if (TPropTreeNodeVx* N = GetTreeNodeAt(Row()); N && N->Line()) N->Line()->Activate();
}

// ---------------------------------------------------------------------------
// Mouse, scrolling and hints

void TObjectInspectorVx::DefaultCellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                              const TRect& ACellRect, const TPoint& GridMousePos,
                                              const TPoint& CellMousePos) {
  TCustomGridVx::DefaultCellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (Cell.X != 0 || Button != mbLeft) return;
  TPropTreeNodeVx* N = GetTreeNodeAt(Cell.Y);
  if (!N) return;
  // A click on a label moves the focus to the value cell in that row, as the label column is
  // fixed.
  if (Cell.Y != Row()) FocusCell(1, Cell.Y, true);
  const Integer RH = DefaultRowHeight();
  const Integer X = CellMousePos.X;
  // The hot area follows the node's level: with rows of 18, it is 1 to 17 at level 1 and 19 to 35
  // at level 2.
  if (N->HasChildren() && X > RH * (N->Level() - 1) && X < RH * N->Level()) {
    if (N->Expanded())
      N->Collapse();
    else
      N->Expand();
  }
}

void TObjectInspectorVx::DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                               const TRect& ACellRect, const TPoint& GridMousePos,
                                               const TPoint& CellMousePos) {
  TCustomGridVx::DefaultCellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (Cell.X == 1 && Button == mbLeft) {
    // A line that draws its value (a check box) takes its clicks.
    TPropTreeNodeVx* N = GetTreeNodeAt(Cell.Y);
    // A handled click may have changed the value, so the values are read again. Read-only lines do
    // not get the click.
    if (N && N->Line() && !N->IsReadOnly() && N->Line()->ValueClick(ACellRect, GridMousePos)) RefreshValues();
    return;
  }
  // A double click on a label opens or closes the node, which spares aiming at the sign.
  if (Cell.X != 0 || Button != mbLeft || !Shift.Contains(ssDouble)) return;
  TPropTreeNodeVx* N = GetTreeNodeAt(Cell.Y);
  if (!N || !N->HasChildren()) return;
  if (N->Expanded())
    N->Collapse();
  else
    N->Expand();
}

void TObjectInspectorVx::VertScrollBarMessage(Integer ScrollCode, Integer Pos) {
  // The view follows the thumb while it moves.
  TCustomGridVx::VertScrollBarMessage(ScrollCode == SB_THUMBTRACK ? SB_THUMBPOSITION : ScrollCode, Pos);
}

void TObjectInspectorVx::CMHintShow(TMessage& Message) {
  THintInfo* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (!Info) return;
  const TGridCoord Cell = MouseCoord(Info->CursorPos.X, Info->CursorPos.Y);
  TPropTreeNodeVx* N = Cell.X == 0 ? GetTreeNodeAt(Cell.Y) : nullptr;
  if (!N) {
    TCustomGridVx::CMHintShow(Message);
    return;
  }
  const TRect R = CellRect(0, Cell.Y, false, true);
  Canvas()->Font()->Assign(Font());
  const Integer Indent = LabelIndent(N);
  // Measured with the grid's font and the drawing indent: in a cell ending at 100, an indent of 18
  // and a name of 90 reach 108, so the hint appears.
  if (R.Left + Indent + Canvas()->TextWidth(N->PropName()) <= R.Right) {
    // A name that fits has no hint.
    Message.Result = 1;
    return;
  }
  Info->HintStr = N->PropName();
  // The hint belongs to this label cell, and its position is that of the name, so the full text
  // lies over the cut one.
  Info->CursorRect = R;
  const TPoint P = ClientToScreen(TPoint(R.Left + Indent, R.Top + (Flat() ? 1 : 2)));
  Info->HintPos = TPoint(P.X - 3, P.Y - 3);
  Message.Result = 0;
}

void TObjectInspectorVx::CMHintShowPause(TMessage& Message) {
  // Hints over cut names show at once.
  if (Integer* Pause = reinterpret_cast<Integer*>(Message.LParam)) *Pause = 0;
  Message.Result = 1;
}

// ---------------------------------------------------------------------------
// The inspector window

TObjectInspectorFormVx::~TObjectInspectorFormVx() {
  // Covers a window destroyed without being closed, for instance together with the application.
  if (SharedForm == this) SharedForm = nullptr;
}

TObjectInspectorVx* TObjectInspectorFormVx::Inspector() {
  // Found by the name ShowObjectInspectorForm gives it. Changing the name in one place alone would
  // leave the window without its object.
  return dynamic_cast<TObjectInspectorVx*>(FindComponent("ObjectInspectorVx"));
}

void TObjectInspectorFormVx::DoClose(TCloseAction& Action) {
  TCustomForm::DoClose(Action);
  Action = caFree;
  // caFree releases the window somewhat later. Clearing the pointer now makes a call in between
  // build a new window instead of reusing the closing one.
  if (SharedForm == this) SharedForm = nullptr;
}

TObjectInspectorFormVx* ObjectInspectorForm() { return SharedForm; }

// Reuses the shared window unless a new one is asked for. A window made on request is not
// remembered, so later calls do not take it over. The object, caption and bounds are set in either
// case.
TObjectInspectorFormVx* ShowObjectInspectorForm(TObject* AObject, const TRect& ARect, bool ANewForm) {
  TObjectInspectorFormVx* F = ANewForm ? nullptr : SharedForm;
  if (!F) {
    F = new TObjectInspectorFormVx(Application());
    F->SetParentFont(true);
    F->SetPixelsPerInch(Screen()->PixelsPerInch());
    auto* I = new TObjectInspectorVx(F);
    I->SetParent(F);
    I->SetLeft(100);
    I->SetTop(100);
    I->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    I->SetFlat(true);
    I->SetParentFont(true);
    I->SetLabelColWidth(100);
    I->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
    I->SetAlign(alClient);
    // Must be set before F->Inspector() below, which searches by this name.
    I->SetName("ObjectInspectorVx");
    if (!ANewForm) SharedForm = F;
  }
  if (TObjectInspectorVx* I = F->Inspector()) I->SetComponent(AObject);
  String Caption;
  if (auto* C = dynamic_cast<TComponent*>(AObject))
    Caption = C->Name() + ": " + AObject->ClassName();
  else if (AObject)
    Caption = AObject->ClassName();
  F->SetCaption(Caption);
  F->SetBoundsRect(ARect);
  F->Show();
  return F;
}

void ObjectInspectorVxInitialization() { ++ObjectInspectorVxStartCount; }

void ObjectInspectorVxFinalization() {
  if (ObjectInspectorVxStartCount > 0) --ObjectInspectorVxStartCount;
}

namespace {
// Ties the two calls to the program's static construction and destruction, so nobody has to make
// them by hand.
struct TObjectInspectorVxUnit {
  TObjectInspectorVxUnit() { ObjectInspectorVxInitialization(); }
  ~TObjectInspectorVxUnit() { ObjectInspectorVxFinalization(); }
};
const TObjectInspectorVxUnit ObjectInspectorVxUnit;
}  // namespace

}  // namespace vx
