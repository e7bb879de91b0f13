#pragma once
// The generic in-memory tree that grouping, record views, the vertical and
// pivot grids and the object inspector specialise. A TTreeListVx owns a
// root node and makes every node from one node class, so a subsystem derives
// its node class from TBaseTreeNodeVx to get its own fields into each node.
//
// Each node keeps its ordered children and a lazily rebuilt list of its
// visible children, so a grid walks only what is shown. Child positions
// (Index) are renumbered only when asked (ReIndex, BuildChildrenIndex): walks
// by sibling read them, so callers that pass ReIndex false renumber before
// walking.

#include <functional>
#include <memory>

#include "platform/rtl/Component.h"

namespace vx {

class TBaseTreeNodeVx;
class TTreeListVx;
class TObjectListVx;
class TTreeNode;
class TTreeView;

enum TNodeAttachModeVx { naAddVx, naAddFirstVx, naAddChildVx, naAddChildFirstVx, naInsertVx, naAddAfterVx };
// For derived trees; the tree itself does not use it.
enum TAddModeVx { taAddFirstVx, taAddVx, taInsertVx };
enum TTreeListNotificationVx { tlnNodeAddedVx, tlnNodeDeletedVx, tlnTreeListChangedVx };

// Negative, zero or positive.
using TCompareNodesVx = std::function<Integer(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort)>;
using TTreeNodeNotifyEvent = std::function<void(TBaseTreeNodeVx* Sender)>;
using TTreeNodeNotifyResultEvent = std::function<bool(TBaseTreeNodeVx* Sender)>;
using TTreeNodeIterativeEvent = std::function<void(TBaseTreeNodeVx* Sender, TObject* Param)>;
using TTreeNodeClassVx = TClass;

inline constexpr const char* SNodesDifferentOwnersVx = "TBaseTreeNodeVx.Add: Tree nodes can not has different Owners";
inline constexpr const char* SMaxLevelExceedVx = "TBaseTreeNodeVx.SetLevel: Max level exceed - ";
inline constexpr const char* SReferenceLoopVx = "Reference-loop found";

// A node: its children (which it frees), its place among its parent's
// children and its visibility bookkeeping. Data is not owned.
class TBaseTreeNodeVx : public TPersistent {
  VX_CLASS(TBaseTreeNodeVx, TPersistent)
 public:
  TBaseTreeNodeVx();
  ~TBaseTreeNodeVx() override;

  TObject* Data() const { return FData; }
  void SetData(TObject* Value) { FData = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool HasChildren() const { return FHasChildren; }
  Integer Index() const { return FIndex; }
  Integer Level() const { return FLevel; }
  // Raises "TBaseTreeNodeVx.SetLevel: Max level exceed - <max>" beyond the
  // tree's maximum; the children follow one level deeper.
  void SetLevel(Integer Level);
  TTreeListVx* Owner() const { return FOwner; }
  TBaseTreeNodeVx* Parent() const { return FParent; }
  Integer VisibleIndex() const { return FVisibleIndex; }

  Integer Count() const;
  TBaseTreeNodeVx* Items(Integer Index) const;
  // These rebuild the visible list first when it is obsolete.
  Integer VisibleCount();
  TBaseTreeNodeVx* VisibleItem(Integer VisibleIndex);
  // The visible children: the child list itself when all are visible.
  TObjectListVx* VisibleItems();
  bool HasVisibleChildren();

  // The plain child-list operations; the tree's attach and move keep the
  // rest (parent, index, level) in order.
  Integer Add(TBaseTreeNodeVx* Node);
  void Insert(Integer Index, TBaseTreeNodeVx* Node);
  void Delete(Integer Index);
  void Exchange(Integer I, Integer J);
  void QuickSort(Integer L, Integer R, const TCompareNodesVx& Compare, TObject* ParamSort);
  // Node is this node or one of its ancestors below the root.
  bool HasParentOf(const TBaseTreeNodeVx* Node) const;

  virtual bool ExpandedChanging();
  virtual bool VisibleChanging() { return true; }
  // Marks the visible list obsolete; it is rebuilt on the next read.
  virtual void BuildVisibleItems() { FVisibleItemsObsolete = true; }
  virtual void ChildVisibleChanged(TBaseTreeNodeVx* Node);
  // Empties the child and visible lists; frees nothing.
  virtual void Clear();
  virtual void ExpandedChanged();
  virtual void SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse);
  virtual void VisibleChanged();

 private:
  friend class TTreeListVx;
  void RebuildVisibleItemsIfObsolete();
  void CheckOwner(const TBaseTreeNodeVx* Node) const;

  TObject* FData = nullptr;
  bool FExpanded = false;
  bool FHasChildren = false;
  bool FHasVisibleChildren = false;
  Integer FIndex = -1;
  std::unique_ptr<TObjectListVx> FItems;
  Integer FLevel = 0;
  TTreeListVx* FOwner = nullptr;
  TBaseTreeNodeVx* FParent = nullptr;
  String FText;
  bool FVisible = true;
  Integer FVisibleCount = 0;
  Integer FVisibleIndex = 0;
  std::unique_ptr<TObjectListVx> FVisibleItems;
  bool FVisibleItemsObsolete = false;
};

// The tree: owns the root and through it every attached node.
class TTreeListVx : public TComponent {
  VX_CLASS(TTreeListVx, TComponent)
 public:
  // ItemClass is TBaseTreeNodeVx or a descendant.
  explicit TTreeListVx(TTreeNodeClassVx ItemClass);
  ~TTreeListVx() override;

  TBaseTreeNodeVx* Root() const { return FRoot; }
  TTreeNodeClassVx ItemClass() const { return FItemClass; }
  Integer MaxLevel() const { return FMaxLevel; }
  void SetMaxLevel(Integer Value) { FMaxLevel = Value; }

  // A node of the item class that the caller owns until it is attached.
  TBaseTreeNodeVx* CreateNodeApart(const String& Text, TObject* Data);
  // A new last child of Parent (the root when nil).
  TBaseTreeNodeVx* AddChild(const String& Text, TBaseTreeNodeVx* Parent, TObject* Data);
  void AddNode(TBaseTreeNodeVx* Node, TBaseTreeNodeVx* Destination, TNodeAttachModeVx Mode, bool ReIndex);
  // Raises "Reference-loop found", changing nothing, for a move into the
  // node's own subtree.
  virtual void MoveTo(TBaseTreeNodeVx* Node, TBaseTreeNodeVx* Destination, TNodeAttachModeVx Mode, bool ReIndex);
  // Takes the node out of its parent's children without freeing it.
  void ExtractNode(TBaseTreeNodeVx* Node, bool ReIndex);
  void DeleteNode(TBaseTreeNodeVx* Node, bool ReIndex);
  void DeleteChildren(TBaseTreeNodeVx* Node);
  void Clear() { DeleteChildren(FRoot); }

  void Expand(TBaseTreeNodeVx* Node, bool Recurse);
  void Collapse(TBaseTreeNodeVx* Node, bool Recurse);

  // Pre-order walks (parent before children).
  TBaseTreeNodeVx* GetFirst() const;
  TBaseTreeNodeVx* GetNext(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetPrevious(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetLast(TBaseTreeNodeVx* Node = nullptr) const;
  TBaseTreeNodeVx* GetFirstChild(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetLastChild(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetNextSibling(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetPrevSibling(TBaseTreeNodeVx* Node) const;
  bool IsHasChildren(TBaseTreeNodeVx* Node) const;
  Integer CountChildren(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetParentAtLevel(TBaseTreeNodeVx* Node, Integer Level) const;
  TBaseTreeNodeVx* GetNode(TBaseTreeNodeVx* StartNode, TObject* Data) const;

  // Visible walks; OnlyExpanded makes a collapsed ancestor hide its subtree.
  TBaseTreeNodeVx* GetFirstVisible() const;
  bool GetPathVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const;
  TBaseTreeNodeVx* GetParentVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const;
  // The next shown node in pre-order after Node, also when Node itself is
  // hidden; nil at the end.
  TBaseTreeNodeVx* GetNextVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const;
  TBaseTreeNodeVx* GetNextVisibleSibling(TBaseTreeNodeVx* Node) const;
  TBaseTreeNodeVx* GetPrevVisibleSibling(TBaseTreeNodeVx* Node) const;

  // Copies Node, its following siblings and all their descendants into
  // another tree through Add, which makes one target node (as a child of
  // Anchor when AsChild, else as its sibling) and gives it back; the
  // children of each copy are added to it as children. Expanded is set on
  // a copy after its children, so that a target that cannot expand a node
  // without children still takes it.
  using TTreeExportAddVx = std::function<void*(void* Anchor, bool AsChild, TBaseTreeNodeVx* Node)>;
  using TTreeExportExpandVx = std::function<void(void* Copy, bool Expanded)>;
  void ExportTo(const TTreeExportAddVx& Add, const TTreeExportExpandVx& SetExpanded, TBaseTreeNodeVx* Node,
                void* Anchor, bool AddChild) const;

  // ExportTo into the class library's tree view: the copies take the nodes'
  // texts, data and expanded states, under TreeNode (AddChild) or beside it.
  void ExportToTreeView(TTreeView* TreeView, TBaseTreeNodeVx* Node, TTreeNode* TreeNode, bool AddChild) const;

  // Renumbers the children FromIndex..ToIndex (-1: first, last) of Node
  // (the root when nil), with Recurse their subtrees completely.
  void BuildChildrenIndex(TBaseTreeNodeVx* Node, bool Recurse, Integer FromIndex, Integer ToIndex);
  void QuickSort(Integer /*L*/, Integer /*R*/, const TCompareNodesVx& /*Compare*/) {}

  virtual Integer CompareTreeNodes(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort);
  virtual bool ExpandedChanging(TBaseTreeNodeVx* Node);
  virtual void ExpandedChanged(TBaseTreeNodeVx* Node);
  virtual void SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse);

  const TTreeNodeNotifyResultEvent& OnExpandedChanging() const { return FOnExpandedChanging; }
  void SetOnExpandedChanging(TTreeNodeNotifyResultEvent Value) { FOnExpandedChanging = std::move(Value); }
  const TTreeNodeNotifyEvent& OnExpandedChanged() const { return FOnExpandedChanged; }
  void SetOnExpandedChanged(TTreeNodeNotifyEvent Value) { FOnExpandedChanged = std::move(Value); }

 protected:
  // Every structural change; derived trees keep their own indexes here.
  virtual void TreeChanged(TBaseTreeNodeVx* /*Node*/, TTreeListNotificationVx /*Operation*/, Integer /*OldIndex*/,
                           TBaseTreeNodeVx* /*OldParent*/) {}
  // Node and its subtree are about to be freed by DeleteNode or
  // DeleteChildren, still in place: whatever holds one of them lets go here,
  // without running anything else.
  virtual void NodeDeleting(TBaseTreeNodeVx* /*Node*/) {}

 private:
  // Takes Node out of its parent's list at its real position; false when it
  // is not there.
  bool Unlink(TBaseTreeNodeVx* Node, bool ReIndex, Integer& OldIndex);

  TTreeNodeClassVx FItemClass;
  Integer FMaxLevel = 1000;
  TBaseTreeNodeVx* FRoot = nullptr;
  TTreeNodeNotifyEvent FOnExpandedChanged;
  TTreeNodeNotifyResultEvent FOnExpandedChanging;
};

}  // namespace vx
