/*
 * Keeps a tree of text and object nodes in memory, under a root node that the tree creates and
 * owns. Each node holds its children in one list and a second list of the visible ones, which is
 * rebuilt when it is next read after being marked obsolete. Nodes are attached through AddNode and
 * taken out through Unlink, which keep parent, level and position in step with the lists. A node's
 * recorded position can lag behind when the caller declines reindexing, and the sibling walks
 * depend on it; BuildChildrenIndex brings it up to date.
 */
#include "foundation/MemTreeVx.h"

#include "foundation/VexorVCL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TBaseTreeNodeVx)
VX_IMPLEMENT_CLASS(TTreeListVx)

// ---------------------------------------------------------------------------
// TBaseTreeNodeVx

TBaseTreeNodeVx::TBaseTreeNodeVx()
    : FItems(std::make_unique<TObjectListVx>()), FVisibleItems(std::make_unique<TObjectListVx>()) {}

// A node frees its whole subtree but does not take itself out of its parent's list. An attached
// node therefore has to be extracted before it is deleted, as DeleteNode does.
TBaseTreeNodeVx::~TBaseTreeNodeVx() {
  for (Integer I = FItems->Count() - 1; I >= 0; --I) delete Items(I);
}

Integer TBaseTreeNodeVx::Count() const { return FItems->Count(); }

TBaseTreeNodeVx* TBaseTreeNodeVx::Items(Integer Index) const {
  return static_cast<TBaseTreeNodeVx*>(FItems->Items(Index));
}

// With children A, B and C of which B is hidden, A gets visible index 0 and C gets 1, and the
// count is 2. B keeps whatever visible index it had, so that field means something only for
// visible children.
void TBaseTreeNodeVx::RebuildVisibleItemsIfObsolete() {
  if (!FVisibleItemsObsolete) return;
  FVisibleItems->Clear();
  for (Integer I = 0; I < Count(); ++I) {
    TBaseTreeNodeVx* Child = Items(I);
    if (Child->FVisible) Child->FVisibleIndex = FVisibleItems->Add(Child);
  }
  FVisibleCount = FVisibleItems->Count();
  FVisibleItemsObsolete = false;
  FHasVisibleChildren = FVisibleCount > 0;
}

Integer TBaseTreeNodeVx::VisibleCount() {
  RebuildVisibleItemsIfObsolete();
  return FVisibleCount;
}

TBaseTreeNodeVx* TBaseTreeNodeVx::VisibleItem(Integer VisibleIndex) {
  return static_cast<TBaseTreeNodeVx*>(VisibleItems()->Items(VisibleIndex));
}

// When no child is hidden the two lists would be the same, so the full list is returned and the
// other need not be filled. The result is one of the node's own lists either way and must not be
// changed by the caller.
TObjectListVx* TBaseTreeNodeVx::VisibleItems() {
  RebuildVisibleItemsIfObsolete();
  return FVisibleCount == Count() ? FItems.get() : FVisibleItems.get();
}

bool TBaseTreeNodeVx::HasVisibleChildren() {
  RebuildVisibleItemsIfObsolete();
  return FHasVisibleChildren;
}

// The owner's handler can refuse before anything changes; ExpandedChanged is called only after the
// flag has its new value.
void TBaseTreeNodeVx::SetExpanded(bool Value) {
  if (Value == FExpanded || !ExpandedChanging()) return;
  FExpanded = Value;
  ExpandedChanged();
}

void TBaseTreeNodeVx::SetVisible(bool Value) {
  if (Value == FVisible || !VisibleChanging()) return;
  FVisible = Value;
  VisibleChanged();
}

bool TBaseTreeNodeVx::ExpandedChanging() { return FOwner ? FOwner->ExpandedChanging(this) : true; }

void TBaseTreeNodeVx::ExpandedChanged() {
  if (FOwner) FOwner->ExpandedChanged(this);
}

// The list of visible children belongs to the parent, so it is the parent that has to refresh it.
void TBaseTreeNodeVx::VisibleChanged() {
  if (FParent) FParent->ChildVisibleChanged(this);
}

void TBaseTreeNodeVx::ChildVisibleChanged(TBaseTreeNodeVx* /*Node*/) { BuildVisibleItems(); }

// An unchanged level ends the recursion, which relies on the children already being one level
// below. The limit is checked again for each descendant as the new level is passed down.
void TBaseTreeNodeVx::SetLevel(Integer Level) {
  if (Level == FLevel) return;
  const Integer Max = FOwner ? FOwner->MaxLevel() : 1000;
  if (Level > Max) throw Exception(String(SMaxLevelExceedVx) + IntToStr(Max));
  FLevel = Level;
  for (Integer I = 0; I < Count(); ++I) Items(I)->SetLevel(Level + 1);
}

// Nodes stay within the tree that created them.
void TBaseTreeNodeVx::CheckOwner(const TBaseTreeNodeVx* Node) const {
  if (Node->FOwner != FOwner) throw Exception(SNodesDifferentOwnersVx);
}

Integer TBaseTreeNodeVx::Add(TBaseTreeNodeVx* Node) {
  CheckOwner(Node);
  // Taken before the node is added, because adding changes Count(). With 3 children, all visible,
  // a visible newcomer gets index 3 and the visible count becomes 4.
  const bool AllVisible = FVisibleCount == Count();
  const Integer Result = FItems->Add(Node);
  if (AllVisible && Node->FVisible) {
    Node->FVisibleIndex = Result;
    ++FVisibleCount;
  }
  BuildVisibleItems();
  return Result;
}

void TBaseTreeNodeVx::Insert(Integer Index, TBaseTreeNodeVx* Node) {
  CheckOwner(Node);
  // With no hidden child before or after, raising the count is enough: VisibleItems then returns
  // the full list. The positions recorded in the later siblings are not touched here; AddNode
  // renumbers them if asked to.
  if (FVisibleCount == Count() && Node->FVisible) {
    FItems->Insert(Index, Node);
    ++FVisibleCount;
  } else {
    FItems->Insert(Index, Node);
    BuildVisibleItems();
  }
}

// Takes the node out of the list without freeing it.
void TBaseTreeNodeVx::Delete(Integer Index) {
  FItems->Delete(Index);
  BuildVisibleItems();
}

// Only empties the lists. The children must already have been freed, as in DeleteChildren, or be
// held elsewhere.
void TBaseTreeNodeVx::Clear() {
  FItems->Clear();
  FVisibleItems->Clear();
  // An empty node has no visible children either; a stale count would make
  // the next reads report children that are gone.
  FVisibleCount = 0;
  FHasVisibleChildren = false;
  FVisibleItemsObsolete = false;
}

void TBaseTreeNodeVx::Exchange(Integer I, Integer J) {
  if (I == J) return;
  FItems->Exchange(I, J);
  // The recorded positions move with the nodes, so sorting needs no separate renumbering.
  Items(I)->FIndex = I;
  Items(J)->FIndex = J;
}

// Recurses into the left part and loops on the right one. Keys 3, 1, 2 take pivot 1 and become 1,
// 3, 2; the loop goes on with positions 1 to 2, takes pivot 3 and ends with 1, 2, 3. The order of
// equal nodes is not kept: two equal neighbours are exchanged. Compare has to give 0 for a node
// against itself and be consistent, since the inner scans have no bounds check and stop only on
// its result.
void TBaseTreeNodeVx::QuickSort(Integer L, Integer R, const TCompareNodesVx& Compare, TObject* ParamSort) {
  Integer I;
  do {
    I = L;
    Integer J = R;
    // Held as a node rather than an index, so it stays the same node when an exchange moves it.
    TBaseTreeNodeVx* Pivot = Items((L + R) / 2);
    do {
      while (Compare(Items(I), Pivot, ParamSort) < 0) ++I;
      while (Compare(Items(J), Pivot, ParamSort) > 0) --J;
      if (I <= J) {
        Exchange(I, J);
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) QuickSort(L, J, Compare, ParamSort);
    L = I;
  } while (I < R);
}

void TBaseTreeNodeVx::SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) {
  if (Count() == 0) return;
  QuickSort(0, Count() - 1, Compare, ParamSort);
  // If all children are visible, the list just sorted is also the visible one; otherwise the
  // separate list still has the old order.
  if (FVisibleCount != Count()) BuildVisibleItems();
  if (ARecurse)
    for (Integer I = 0; I < Count(); ++I) Items(I)->SortData(Compare, ParamSort, ARecurse);
}

// The search begins with this node, so a node counts as its own parent. MoveTo relies on that to
// refuse moving a node onto itself. The owner's root is not matched.
bool TBaseTreeNodeVx::HasParentOf(const TBaseTreeNodeVx* Node) const {
  const TBaseTreeNodeVx* Root = FOwner ? FOwner->Root() : nullptr;
  for (const TBaseTreeNodeVx* P = this; P && P != Root; P = P->FParent)
    if (P == Node) return true;
  return false;
}

// ---------------------------------------------------------------------------
// TTreeListVx

TTreeListVx::TTreeListVx(TTreeNodeClassVx ItemClass) : TComponent(nullptr), FItemClass(ItemClass) {
  // Checked before the first instance is made, because every node the class creates is cast
  // without a further test.
  if (!ItemClass || !ItemClass->InheritsFrom(TBaseTreeNodeVx::StaticClass())) RaiseInvalidCast();
  FRoot = static_cast<TBaseTreeNodeVx*>(FItemClass->Create(nullptr));
  FRoot->FOwner = this;
}

TTreeListVx::~TTreeListVx() { delete FRoot; }

// The node carries its owner already, so it passes CheckOwner later, but it is in no list: until
// it is attached, the caller has to free it.
TBaseTreeNodeVx* TTreeListVx::CreateNodeApart(const String& Text, TObject* Data) {
  auto* Node = static_cast<TBaseTreeNodeVx*>(FItemClass->Create(nullptr));
  Node->FOwner = this;
  Node->FText = Text;
  Node->FData = Data;
  return Node;
}

TBaseTreeNodeVx* TTreeListVx::AddChild(const String& Text, TBaseTreeNodeVx* Parent, TObject* Data) {
  TBaseTreeNodeVx* Node = CreateNodeApart(Text, Data);
  try {
    AddNode(Node, Parent ? Parent : FRoot, naAddChildVx, true);
  } catch (...) {
    // Only a node that did not get into a list is still ours to free.
    if (!Node->FParent) delete Node;
    throw;
  }
  return Node;
}

void TTreeListVx::AddNode(TBaseTreeNodeVx* Node, TBaseTreeNodeVx* Destination, TNodeAttachModeVx Mode,
                          bool ReIndex) {
  if (!Node || Node == FRoot) return;
  if (!Destination) Destination = FRoot;
  // The root has no siblings, so the modes that place a node beside the destination do nothing
  // here, and the node remains the caller's.
  if (Destination == FRoot && Mode != naAddChildVx && Mode != naAddChildFirstVx) return;
  switch (Mode) {
    case naAddVx:
      // Appending shifts no sibling, so there is nothing to renumber.
      AddNode(Node, Destination->FParent, naAddChildVx, false);
      break;
    case naAddFirstVx:
      AddNode(Node, Destination->FParent, naAddChildFirstVx, ReIndex);
      break;
    case naAddChildVx:
      Node->FIndex = Destination->Add(Node);
      // Set before SetLevel, which raises for a level beyond the limit. AddChild looks at the
      // parent to tell whether the list already holds the node.
      Node->FParent = Destination;
      Destination->FHasChildren = true;
      Node->SetLevel(Destination->FLevel + 1);
      break;
    case naAddChildFirstVx:
      Destination->Insert(0, Node);
      Node->FParent = Destination;
      Destination->FHasChildren = true;
      Node->FIndex = 0;
      Node->SetLevel(Destination->FLevel + 1);
      // Every other child has moved up by one place.
      if (ReIndex) BuildChildrenIndex(Destination, false, -1, -1);
      break;
    case naInsertVx: {
      TBaseTreeNodeVx* P = Destination->FParent ? Destination->FParent : FRoot;
      P->Insert(Destination->FIndex, Node);
      Node->FParent = P;
      P->FHasChildren = true;
      // The destination's own number has not changed yet, so it is still the place the node went
      // to. Inserting X before B in A, B, C gives X position 1, and renumbering from there makes B
      // 2 and C 3.
      Node->FIndex = Destination->FIndex;
      Node->SetLevel(P->FLevel + 1);
      if (ReIndex) BuildChildrenIndex(P, false, Node->FIndex, -1);
      break;
    }
    case naAddAfterVx: {
      TBaseTreeNodeVx* P = Destination->FParent ? Destination->FParent : FRoot;
      // There is no insert-after on the list: the node goes before the next sibling, or is
      // appended when the destination is the last one.
      if (Destination->FIndex >= P->Count() - 1)
        AddNode(Node, Destination, naAddVx, ReIndex);
      else
        AddNode(Node, P->Items(Destination->FIndex + 1), naInsertVx, ReIndex);
      break;
    }
  }
  TreeChanged(Node, tlnNodeAddedVx, -1, nullptr);
}

// Needs a node with a parent. It reports nothing to the tree, which lets MoveTo use it as one half
// of a move, while ExtractNode adds the report itself.
bool TTreeListVx::Unlink(TBaseTreeNodeVx* Node, bool ReIndex, Integer& OldIndex) {
  TBaseTreeNodeVx* P = Node->FParent;
  OldIndex = Node->FIndex;
  // Positions may be stale (no renumbering since the last change): never
  // take out another node that happens to sit at the recorded one.
  Integer Pos = Node->FIndex;
  if (Pos < 0 || Pos >= P->Count() || P->Items(Pos) != Node) Pos = P->FItems->IndexOf(Node);
  if (Pos < 0) return false;
  // Read before the removal changes Count(). Taking out the last child leaves all other positions
  // right.
  const bool WasLast = Pos == P->Count() - 1;
  P->Delete(Pos);
  P->FHasChildren = P->Count() > 0;
  if (ReIndex && !WasLast) BuildChildrenIndex(P, false, -1, -1);
  return true;
}

void TTreeListVx::MoveTo(TBaseTreeNodeVx* Node, TBaseTreeNodeVx* Destination, TNodeAttachModeVx Mode, bool ReIndex) {
  if (!Node || Node == FRoot) return;
  if (!Destination) Destination = FRoot;
  // The same test as in AddNode, made here before Unlink; otherwise a refused move would leave the
  // node out of the tree.
  if (Destination == FRoot && Mode != naAddChildVx && Mode != naAddChildFirstVx) return;
  // Given A with child B, moving A below B is refused, since B has A among its parents. This too
  // has to come before the node is unlinked.
  if (Destination->HasParentOf(Node)) throw Exception(SReferenceLoopVx);
  Integer OldIndex;
  if (Node->FParent) Unlink(Node, ReIndex, OldIndex);
  AddNode(Node, Destination, Mode, ReIndex);
}

// The node is not freed; it passes to the caller.
void TTreeListVx::ExtractNode(TBaseTreeNodeVx* Node, bool ReIndex) {
  if (!Node || !Node->FParent) return;
  TBaseTreeNodeVx* OldParent = Node->FParent;
  Integer OldIndex;
  if (!Unlink(Node, ReIndex, OldIndex)) return;
  TreeChanged(Node, tlnNodeDeletedVx, OldIndex, OldParent);
}

void TTreeListVx::DeleteChildren(TBaseTreeNodeVx* Node) {
  if (!Node) Node = FRoot;
  // NodeDeleting is called here for the direct children only; deeper nodes go with their parent's
  // destructor.
  for (Integer I = Node->Count() - 1; I >= 0; --I) {
    NodeDeleting(Node->Items(I));
    delete Node->Items(I);
  }
  // Until this call the list still holds pointers to freed nodes.
  Node->Clear();
}

void TTreeListVx::DeleteNode(TBaseTreeNodeVx* Node, bool ReIndex) {
  if (!Node) return;
  // Announced first, while the node still has its children and its place.
  if (Node != FRoot) NodeDeleting(Node);
  DeleteChildren(Node);
  // The root belongs to the tree for its whole life.
  if (Node == FRoot) return;
  // Does nothing for a node without a parent, which is then simply freed.
  ExtractNode(Node, ReIndex);
  delete Node;
}

void TTreeListVx::Expand(TBaseTreeNodeVx* Node, bool Recurse) {
  if (!Node) Node = FRoot;
  // Childless nodes are passed over, so no expand events arise for them.
  if (Node->Count() == 0) return;
  if (Node != FRoot) Node->SetExpanded(true);
  if (Recurse)
    for (Integer I = 0; I < Node->Count(); ++I) Expand(Node->Items(I), true);
}

void TTreeListVx::Collapse(TBaseTreeNodeVx* Node, bool Recurse) {
  if (!Node) Node = FRoot;
  // Unlike Expand, this includes childless nodes and the root. The visible walks do not test the
  // root's flag, so a collapsed root hides nothing from them.
  Node->SetExpanded(false);
  if (Recurse)
    for (Integer I = 0; I < Node->Count(); ++I) Collapse(Node->Items(I), true);
}

TBaseTreeNodeVx* TTreeListVx::GetFirst() const { return FRoot->Count() ? FRoot->Items(0) : nullptr; }

// Depth-first order: for A with children B and C, followed by D, the walk is A, B, C, D and then
// null. The root is returned unchanged, so a loop has to start from GetFirst.
TBaseTreeNodeVx* TTreeListVx::GetNext(TBaseTreeNodeVx* Node) const {
  if (!Node || Node == FRoot) return Node;
  if (Node->Count()) return Node->Items(0);
  for (TBaseTreeNodeVx* N = Node; N && N != FRoot; N = N->FParent)
    if (TBaseTreeNodeVx* S = GetNextSibling(N)) return S;
  return nullptr;
}

// The reverse of GetNext: from D it goes to the deepest last descendant of A, which is C, and from
// B to its parent A. The first top-level node gives null.
TBaseTreeNodeVx* TTreeListVx::GetPrevious(TBaseTreeNodeVx* Node) const {
  if (!Node || Node == FRoot) return Node;
  if (TBaseTreeNodeVx* Prev = GetPrevSibling(Node)) {
    while (Prev->Count()) Prev = Prev->Items(Prev->Count() - 1);
    return Prev;
  }
  return Node->FParent == FRoot ? nullptr : Node->FParent;
}

TBaseTreeNodeVx* TTreeListVx::GetLast(TBaseTreeNodeVx* Node) const {
  TBaseTreeNodeVx* N = Node ? Node : FRoot;
  if (!N->Count()) return nullptr;
  while (N->Count()) N = N->Items(N->Count() - 1);
  return N;
}

TBaseTreeNodeVx* TTreeListVx::GetFirstChild(TBaseTreeNodeVx* Node) const {
  return Node && Node->Count() ? Node->Items(0) : nullptr;
}

TBaseTreeNodeVx* TTreeListVx::GetLastChild(TBaseTreeNodeVx* Node) const {
  return Node && Node->Count() ? Node->Items(Node->Count() - 1) : nullptr;
}

// Goes by the recorded position, so after a change made without reindexing the answer may be off
// until BuildChildrenIndex has run. A position of -1 gives index 0, which the lower bound rejects.
TBaseTreeNodeVx* TTreeListVx::GetNextSibling(TBaseTreeNodeVx* Node) const {
  if (!Node || !Node->FParent) return nullptr;
  const Integer I = Node->FIndex + 1;
  return I >= 1 && I < Node->FParent->Count() ? Node->FParent->Items(I) : nullptr;
}

TBaseTreeNodeVx* TTreeListVx::GetPrevSibling(TBaseTreeNodeVx* Node) const {
  if (!Node || !Node->FParent) return nullptr;
  const Integer I = Node->FIndex - 1;
  return I >= 0 && I < Node->FParent->Count() ? Node->FParent->Items(I) : nullptr;
}

bool TTreeListVx::IsHasChildren(TBaseTreeNodeVx* Node) const { return (Node ? Node : FRoot)->Count() > 0; }

Integer TTreeListVx::CountChildren(TBaseTreeNodeVx* Node) const { return (Node ? Node : FRoot)->Count(); }

TBaseTreeNodeVx* TTreeListVx::GetParentAtLevel(TBaseTreeNodeVx* Node, Integer Level) const {
  // Only levels above the node qualify: from a node at level 3, level 1 climbs two parents, while
  // 3 or more gives null.
  if (!Node || Node == FRoot || Level < 0 || Level >= Node->FLevel) return nullptr;
  if (Level == 0) return FRoot;
  TBaseTreeNodeVx* P = Node;
  while (P && P->FLevel > Level) P = P->FParent;
  return P;
}

namespace {
// Compares pointers, depth first, and does not test the starting node itself. Null data finds the
// first node that carries no object.
TBaseTreeNodeVx* FindData(TBaseTreeNodeVx* Node, TObject* Data) {
  for (Integer I = 0; I < Node->Count(); ++I) {
    TBaseTreeNodeVx* Child = Node->Items(I);
    if (Child->Data() == Data) return Child;
    if (TBaseTreeNodeVx* Found = FindData(Child, Data)) return Found;
  }
  return nullptr;
}
}  // namespace

TBaseTreeNodeVx* TTreeListVx::GetNode(TBaseTreeNodeVx* StartNode, TObject* Data) const {
  return FindData(StartNode ? StartNode : FRoot, Data);
}

// The subtree of a hidden node is not entered, so the result is a top-level node.
TBaseTreeNodeVx* TTreeListVx::GetFirstVisible() const {
  TBaseTreeNodeVx* N = GetFirst();
  while (N && !N->FVisible) {
    TBaseTreeNodeVx* S = GetNextSibling(N);
    for (TBaseTreeNodeVx* C = N; !S;) {
      C = C->FParent;
      if (!C || C == FRoot) return nullptr;
      S = GetNextSibling(C);
    }
    N = S;
  }
  return N;
}

// Looks at the ancestors only. Whether the node itself is visible is left to the caller.
bool TTreeListVx::GetPathVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const {
  if (!Node || Node == FRoot) return false;
  for (TBaseTreeNodeVx* P = Node->FParent; P && P != FRoot; P = P->FParent)
    if (!P->FVisible || (OnlyExpanded && !P->FExpanded)) return false;
  return true;
}

TBaseTreeNodeVx* TTreeListVx::GetParentVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const {
  TBaseTreeNodeVx* N = Node;
  while (N && N != FRoot) {
    N = N->FParent;
    if (OnlyExpanded)
      while (N && N != FRoot && !N->FExpanded) N = N->FParent;
    if (!N || N == FRoot) return FRoot;
    if (N->FVisible && GetPathVisible(N, OnlyExpanded)) return N;
  }
  // The root stands for "no such parent", so callers compare with it rather than with null.
  return FRoot;
}

TBaseTreeNodeVx* TTreeListVx::GetNextVisible(TBaseTreeNodeVx* Node, bool OnlyExpanded) const {
  if (!Node || Node == FRoot) return nullptr;
  auto Shown = [&](TBaseTreeNodeVx* N) { return N->FVisible && GetPathVisible(N, OnlyExpanded); };
  // A hidden node (or one below a collapsed or hidden ancestor) is passed
  // over from where it stands: restarting from a shown ancestor and taking
  // its first child, as the old walk did, went back to nodes before it.
  TBaseTreeNodeVx* N = Node;
  if (Shown(N) && N->Count() && (N->FExpanded || !OnlyExpanded)) {
    // If the first child is hidden, N stays on it and the loop below goes on with its siblings:
    // below an expanded A with B hidden and C visible, the result is C.
    N = N->Items(0);
    if (N->FVisible) return N;
  }
  // Later siblings, then those of each ancestor; subtrees that are not
  // shown are not entered.
  while (N != FRoot) {
    TBaseTreeNodeVx* S = GetNextSibling(N);
    if (!S) {
      N = N->FParent;
      if (!N) return nullptr;
      continue;
    }
    N = S;
    if (Shown(N)) return N;
  }
  return nullptr;
}

TBaseTreeNodeVx* TTreeListVx::GetNextVisibleSibling(TBaseTreeNodeVx* Node) const {
  if (!Node || !Node->FParent) return nullptr;
  TBaseTreeNodeVx* P = Node->FParent;
  // VisibleCount also rebuilds an obsolete list, so it has to run before FVisibleIndex is read.
  // With no hidden child the recorded position serves instead, since Insert does not assign a
  // visible index.
  if (P->VisibleCount() == P->Count()) return GetNextSibling(Node);
  const Integer I = Node->FVisibleIndex + 1;
  return I < P->VisibleCount() ? P->VisibleItem(I) : nullptr;
}

TBaseTreeNodeVx* TTreeListVx::GetPrevVisibleSibling(TBaseTreeNodeVx* Node) const {
  if (!Node || !Node->FParent) return nullptr;
  TBaseTreeNodeVx* P = Node->FParent;
  if (P->VisibleCount() == P->Count()) return GetPrevSibling(Node);
  const Integer I = Node->FVisibleIndex - 1;
  return I >= 0 && I < P->VisibleCount() ? P->VisibleItem(I) : nullptr;
}

// A bound of -1 means the first or the last child. From 2 in a list of 5, children 2, 3 and 4 are
// renumbered. The range applies to this node only; recursion covers all children of each child it
// visits.
void TTreeListVx::BuildChildrenIndex(TBaseTreeNodeVx* Node, bool Recurse, Integer FromIndex, Integer ToIndex) {
  if (!Node) Node = FRoot;
  Node->FVisibleItems->Clear();
  if (FromIndex == -1) FromIndex = 0;
  if (ToIndex == -1) ToIndex = Node->Count() - 1;
  for (Integer I = std::max<Integer>(FromIndex, 0); I <= ToIndex && I < Node->Count(); ++I) {
    TBaseTreeNodeVx* Child = Node->Items(I);
    Child->FIndex = I;
    if (Recurse) BuildChildrenIndex(Child, true, -1, -1);
  }
  Node->BuildVisibleItems();
}

void TTreeListVx::ExportTo(const TTreeExportAddVx& Add, const TTreeExportExpandVx& SetExpanded, TBaseTreeNodeVx* Node,
                           void* Anchor, bool AddChild) const {
  // Exports the given node together with the siblings after it. Each copy becomes the anchor for
  // its children, while the siblings keep the anchor passed in.
  for (; Node; Node = GetNextSibling(Node)) {
    void* Copy = Add(Anchor, AddChild, Node);
    if (Node->Count()) ExportTo(Add, SetExpanded, Node->Items(0), Copy, true);
    // Comes after the children, so that a copy already has them when it is expanded.
    if (SetExpanded) SetExpanded(Copy, Node->FExpanded);
  }
}

void TTreeListVx::ExportToTreeView(TTreeView* TreeView, TBaseTreeNodeVx* Node, TTreeNode* TreeNode,
                                   bool AddChild) const {
  TTreeNodes* Items = TreeView->Items();
  Items->BeginUpdate();
  // Ends the update even if adding a node raises.
  TScopeGuard End([&] { Items->EndUpdate(); });
  ExportTo(
      [Items](void* Anchor, bool AsChild, TBaseTreeNodeVx* N) -> void* {
        auto* A = static_cast<TTreeNode*>(Anchor);
        return AsChild ? Items->AddChildObject(A, N->Text(), N->Data()) : Items->AddObject(A, N->Text(), N->Data());
      },
      [](void* Copy, bool Expanded) { static_cast<TTreeNode*>(Copy)->SetExpanded(Expanded); }, Node, TreeNode,
      AddChild);
}

Integer TTreeListVx::CompareTreeNodes(TBaseTreeNodeVx*, TBaseTreeNodeVx*, TObject*) { return 0; }

// With no handler set, every change is allowed.
bool TTreeListVx::ExpandedChanging(TBaseTreeNodeVx* Node) {
  return FOnExpandedChanging ? FOnExpandedChanging(Node) : true;
}

void TTreeListVx::ExpandedChanged(TBaseTreeNodeVx* Node) {
  if (FOnExpandedChanged) FOnExpandedChanged(Node);
}

void TTreeListVx::SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) {
  FRoot->SortData(Compare, ParamSort, ARecurse);
}

}  // namespace vx
