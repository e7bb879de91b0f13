// The record tree of a view and the view's tree mode.

#include <algorithm>

#include "memtable/MemTableViewsVx.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Arranges a view's records as a tree by matching each record's parent reference against the keys
// of the others, and keeps that tree in step with the records list. The view's tree mode drives
// it: RebuildMemoryTreeList adds records in list order, and TreeDataEvent then applies single
// additions, changes and deletions. FNodeOfRec leads from a record to its node, while
// FInsertedNodes remembers the latest insertion path so that depth-first input finds parents
// without a search. Changes to structure, expansion or visibility only set FVisibleItemsObsolete,
// and the three flat lists are rebuilt together when one is next read. The field indexes must be
// resolved by UpdateFields before keys are compared.
VX_IMPLEMENT_CLASS(TMemRecTreeNodeVx)
VX_IMPLEMENT_CLASS(TMemoryTreeListVx)

// ---------------------------------------------------------------------------
// Nodes

TMemRecTreeNodeVx::~TMemRecTreeNodeVx() {
  // The cast yields null for a node without an owner or with another kind of tree as owner, and
  // such a node has no entries to withdraw.
  if (auto* Tree = dynamic_cast<TMemoryTreeListVx*>(Owner())) Tree->NodeDestroying(this);
}

void TMemRecTreeNodeVx::SortByFields(const String& SortByStr) {
  auto* Tree = dynamic_cast<TMemoryTreeListVx*>(Owner());
  if (!Tree || !Tree->RecordsView()->OnParseOrderByStr()) return;
  // The parsed order belongs to this call and lives until the sort returns, so a comparer must not
  // keep the pointer it receives.
  std::unique_ptr<TObject> OrderBy = Tree->RecordsView()->OnParseOrderByStr()(SortByStr);
  TCompareNodesVx Compare = Tree->RecordsView()->OnCompareTreeNode();
  // Without a comparer supplied by the view, the tree's own CompareTreeNodes decides, which may
  // still pass the records on to OnCompareRecords.
  if (!Compare) Compare = [Tree](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject* P) { return Tree->CompareTreeNodes(A, B, P); };
  TBaseTreeNodeVx::SortData(Compare, OrderBy.get(), false);
  Tree->VisibleItemsBecomeObsolete();
}

// Runs from the node's destructor and removes the pointers to it held in the record map and the
// insertion path. The flat lists are only marked obsolete, so they must be read through their
// accessors, which rebuild them first.
void TMemoryTreeListVx::NodeDestroying(TMemRecTreeNodeVx* Node) {
  FVisibleItemsObsolete = true;
  auto It = FNodeOfRec.find(Node->Rec());
  // The entry is erased only while it still points at this node; a newer node for the same record
  // keeps its entry.
  if (It != FNodeOfRec.end() && It->second == Node) FNodeOfRec.erase(It);
  // One hit drops the whole path. That costs only speed, because AddChildAtKey falls back to a
  // lookup when the path gives no parent.
  if (std::find(FInsertedNodes.begin(), FInsertedNodes.end(), Node) != FInsertedNodes.end()) FInsertedNodes.clear();
}

// ---------------------------------------------------------------------------
// The tree

TMemoryTreeListVx::TMemoryTreeListVx(TRecordsViewVx* ARecordsView)
    : TTreeListVx(TMemRecTreeNodeVx::StaticClass()),
      FRecordsView(ARecordsView),
      FOrderByList(std::make_unique<TRecordsViewOrderByList>(ARecordsView)) {}

TMemoryTreeListVx::~TMemoryTreeListVx() {
  // The nodes must go while this object is still whole: their destructors call NodeDestroying,
  // which uses the map and the path. In the base destructor those members would already be gone.
  ClearTree();
  FOrderByList->ClearFreeItems();
}

void TMemoryTreeListVx::ClearTree() {
  FInsertedNodes.clear();
  Clear();
  // Cleared after the nodes, since each destructor still looks up its own entry here.
  FNodeOfRec.clear();
  FVisibleItemsObsolete = true;
}

TMemRecTreeNodeVx* TMemoryTreeListVx::NodeOfRec(const TMemoryRecordVx* Rec) const {
  auto It = FNodeOfRec.find(Rec);
  return It == FNodeOfRec.end() ? nullptr : It->second;
}

void TMemoryTreeListVx::TreeChanged(TBaseTreeNodeVx*, TTreeListNotificationVx, Integer, TBaseTreeNodeVx*) {
  FVisibleItemsObsolete = true;
}

// Sets the expanded flag without the base class's expansion handling. While FLockUpdate is set,
// ExpandedChanging agrees without asking the base, and ExpandedChanged marks the lists obsolete
// but does not pass the event on.
void TMemoryTreeListVx::InitNodeState(TMemRecTreeNodeVx* Node, bool Expanded, bool HasChildren) {
  FLockUpdate = true;
  Node->SetExpanded(Expanded);
  FLockUpdate = false;
  Node->FHasChildrenMark = HasChildren;
  FVisibleItemsObsolete = true;
}

bool TMemoryTreeListVx::ExpandedChanging(TBaseTreeNodeVx* Node) {
  return FLockUpdate || TTreeListVx::ExpandedChanging(Node);
}

void TMemoryTreeListVx::ExpandedChanged(TBaseTreeNodeVx* Node) {
  FVisibleItemsObsolete = true;
  if (!FLockUpdate) TTreeListVx::ExpandedChanged(Node);
}

Variant TMemoryTreeListVx::KeyOf(const TMemoryRecordVx* Rec) const {
  return Rec->GetDataIndexValues(FRecordsView->TreeViewKeyFields(), dvvValueVx);
}

Variant TMemoryTreeListVx::ParentRefOf(const TMemoryRecordVx* Rec) const {
  return Rec->GetDataIndexValues(FRecordsView->TreeViewRefParentFields(), dvvValueVx);
}

// Finds an active index whose field text equals Names apart from letter case. The text is compared
// as a whole, so the same fields listed in another order do not match, and callers then search the
// nodes instead.
TMTIndexVx* TMemoryTreeListVx::IndexFor(const TIntArray& Fields, const String& Names) const {
  TRecordsListVx* List = FRecordsView->RecordsList();
  if (!List || Fields.empty() || Names.empty()) return nullptr;
  TMTIndexesVx* Indexes = List->Indexes();
  for (Integer I = 0; I < Indexes->Count(); ++I) {
    TMTIndexVx* X = Indexes->Items(I);
    if (X->Active() && !X->Fields().empty() && SameText(X->Fields(), Names)) return X;
  }
  return nullptr;
}

// Null has two meanings here: no record has the key, or the record exists but has no node yet, as
// happens during a rebuild when a parent stands later in the list than its child.
TMemRecTreeNodeVx* TMemoryTreeListVx::NodeOfIndexedKey(TMTIndexVx* Index, const Variant& Key) const {
  Integer Pos = 0;
  if (!Index->FindRecordIndexByKey(Key, Pos)) return nullptr;
  TMemoryRecordVx* R = FRecordsView->RecordsList()->Rec(Pos);
  return R ? NodeOfRec(R) : nullptr;
}

// Searches in pre-order below StartNode, which is not tested itself. With duplicate keys the first
// match in tree order wins.
TBaseTreeNodeVx* TMemoryTreeListVx::FindKeyDepthFirst(TBaseTreeNodeVx* StartNode, const Variant& Key) const {
  if (!StartNode) StartNode = Root();
  for (Integer I = 0; I < StartNode->Count(); ++I) {
    auto* Child = static_cast<TMemRecTreeNodeVx*>(StartNode->Items(I));
    if (VarEquals(KeyOf(Child->Rec()), Key)) return Child;
    if (TBaseTreeNodeVx* Found = FindKeyDepthFirst(Child, Key)) return Found;
  }
  return nullptr;
}

// Finds the parent through the record's own reference. A record that refers to itself, or whose
// reference matches nothing, belongs under the root. Null is returned when the index finds a
// parent record that has no node, so callers must be ready for it.
TBaseTreeNodeVx* TMemoryTreeListVx::GetParentNodeAtKey(TBaseTreeNodeVx* StartNode, TMemoryRecordVx* Rec) {
  const Variant Ref = ParentRefOf(Rec);
  if (VarEquals(KeyOf(Rec), Ref)) return Root();
  // The index covers the entire records list, so it can answer only for a search of the whole
  // tree; a search limited to a branch has to walk the nodes.
  if (!StartNode || StartNode == Root()) {
    if (TMTIndexVx* X = IndexFor(FRecordsView->TreeViewKeyFields(), FRecordsView->TreeViewKeyFieldName())) {
      Integer Pos = 0;
      if (!X->FindRecordIndexByKey(Ref, Pos)) return Root();
      TMemoryRecordVx* R = FRecordsView->RecordsList()->Rec(Pos);
      return R ? NodeOfRec(R) : nullptr;
    }
  }
  TBaseTreeNodeVx* Found = FindKeyDepthFirst(StartNode, Ref);
  return Found ? Found : Root();
}

// Unlike GetParentNodeAtKey, a miss in the index gives null here, while a miss in the node search
// gives the root. CheckReferenceLoop ends its climb on either.
TBaseTreeNodeVx* TMemoryTreeListVx::GetParentNodeForRefValue(const Variant& RefValue) {
  if (TMTIndexVx* X = IndexFor(FRecordsView->TreeViewKeyFields(), FRecordsView->TreeViewKeyFieldName()))
    return NodeOfIndexedKey(X, RefValue);
  TBaseTreeNodeVx* Found = FindKeyDepthFirst(nullptr, RefValue);
  return Found ? Found : Root();
}

// Tells whether giving Rec this parent reference would put it beneath itself, by climbing from the
// proposed parent towards the root. With 1 above 2 above 3, setting the reference of 1 to 3 climbs
// 3, 2, 1 and returns true.
bool TMemoryTreeListVx::CheckReferenceLoop(TMemoryRecordVx* Rec, const Variant& NewRefValue) {
  if (FRecordsView->TreeViewKeyFields().empty() || FRecordsView->TreeViewRefParentFields().empty()) return false;
  // An empty variant means that the record's present reference is tested. Null is a different
  // case: it stands for no parent and so cannot form a loop.
  const Variant Ref = VarIsEmpty(NewRefValue) ? ParentRefOf(Rec) : NewRefValue;
  if (VarIsNull(Ref)) return false;
  // A reference to the record's own key marks a top-level record, as in GetParentNodeAtKey, and
  // does not count as a loop.
  if (DBVarCompareValue(Ref, KeyOf(Rec)) == vrEqual) return false;
  TMemRecTreeNodeVx* Own = NodeOfRec(Rec);
  if (!Own) return false;
  for (TBaseTreeNodeVx* N = GetParentNodeForRefValue(Ref); N && N != Root(); N = N->Parent())
    if (N == Own) return true;
  return false;
}

Integer TMemoryTreeListVx::CompareRecs(TMemoryRecordVx* A, TMemoryRecordVx* B) const {
  // Sorting needs both an order and a comparer from the view; if either is absent, position in the
  // records list decides.
  if (FSortOrder.empty() || !FRecordsView->OnCompareRecords()) return A->Index() - B->Index();
  return FRecordsView->OnCompareRecords()(A, B, FOrderByList.get());
}

// Returns the child position before which Rec belongs. Both -1 and the child count mean that it
// goes at the end, so callers test for the two.
Integer TMemoryTreeListVx::GetIndexForNode(TMemoryRecordVx* Rec, TBaseTreeNodeVx* ParentNode) {
  if (!ParentNode) ParentNode = Root();
  const Integer N = ParentNode->Count();
  auto RecAt = [&](Integer I) { return static_cast<TMemRecTreeNodeVx*>(ParentNode->Items(I))->Rec(); };
  if (N == 0) return -1;
  if (!FSortOrder.empty()) {
    if (CompareRecs(RecAt(0), Rec) > 0) return 0;
    if (CompareRecs(RecAt(N - 1), Rec) < 0) return N;
    // Binary search, valid only while the siblings are already in sort order. For siblings 10, 20,
    // 30 and a new 25, the middle 20 moves Lo to 2, then 30 moves Hi to 1, and the result 2 places
    // it before 30. An equal sibling ends the search, and the new node goes before it.
    Integer Lo = 0, Hi = N - 1;
    while (Lo <= Hi) {
      const Integer M = (Lo + Hi) / 2;
      const Integer C = CompareRecs(RecAt(M), Rec);
      if (C == 0) return M;
      if (C < 0) Lo = M + 1;
      else Hi = M - 1;
    }
    return Lo;
  }
  if (RecAt(N - 1)->Index() < Rec->Index()) return -1;
  // Scans from the end for the last sibling that precedes Rec in the records list. For sibling
  // indexes 2, 5, 9 and a record at 7, the scan stops at 5 and returns 2, the place of 9.
  for (Integer I = N - 1; I >= 0; --I)
    if (RecAt(I)->Index() < Rec->Index()) return I + 1;
  return 0;
}

// Siblings keep records-list order, or the tree's sort order when it has one.
void TMemoryTreeListVx::PlaceNode(TMemRecTreeNodeVx* Node, TBaseTreeNodeVx* Parent) {
  if (!Parent) Parent = Root();
  TRecordsListVx* List = FRecordsView->RecordsList();
  // The last record of an unsorted list follows all its siblings, so a load in list order can
  // append without comparing positions.
  const bool LastOfList = List && Node->Rec()->Index() == List->Count() - 1 && FSortOrder.empty();
  const Integer P = LastOfList ? -1 : GetIndexForNode(Node->Rec(), Parent);
  if (P < 0 || P >= Parent->Count())
    AddNode(Node, Parent, naAddChildVx, true);
  else
    AddNode(Node, Parent->Items(P), naInsertVx, true);
}

// Creates the node for Rec, finds its parent from the insertion path or by lookup, and registers
// it. A parent that is not in the tree yet leaves the node under the root; with FFullBuildCheck
// set, the parent collects such children when it is added itself.
TMemRecTreeNodeVx* TMemoryTreeListVx::AddChildAtKey(const String& Name, const String&, const String& ParentFieldNames,
                                                    TMemoryRecordVx* Rec) {
  const Variant Ref = ParentRefOf(Rec);
  TBaseTreeNodeVx* Parent = nullptr;
  bool FromStack = false, SiblingOfTop = false;
  // A self-referring record is top-level and must not be matched against the path, where a
  // duplicate of its key could claim it.
  if (FInsertedNodes.size() >= 2 && !VarEquals(KeyOf(Rec), Ref)) {
    auto KeyAt = [&](std::size_t FromTop) {
      return KeyOf(static_cast<TMemRecTreeNodeVx*>(FInsertedNodes[FInsertedNodes.size() - 1 - FromTop])->Rec());
    };
    // The new record is a sibling of the last one. With path keys 1, 2, 3 and reference 2, the
    // parent is 2 and the new node later replaces 3 at the top, so the path does not grow with
    // every sibling.
    if (VarEquals(KeyAt(1), Ref)) {
      Parent = FInsertedNodes[FInsertedNodes.size() - 2];
      FromStack = SiblingOfTop = true;
    } else if (VarEquals(KeyAt(0), Ref)) {
      Parent = FInsertedNodes.back();
      FromStack = true;
    } else {
      // The top two keys have just failed, so both are dropped before climbing further. With path
      // keys 1, 2, 3 and reference 1, only 1 remains and becomes the parent. A path that runs
      // empty leaves the parent to the lookup below.
      FInsertedNodes.resize(FInsertedNodes.size() - 2);
      while (!FInsertedNodes.empty() && !VarEquals(KeyAt(0), Ref)) FInsertedNodes.pop_back();
      if (!FInsertedNodes.empty()) {
        Parent = FInsertedNodes.back();
        FromStack = true;
      }
    }
  }
  if (!FromStack) {
    if (VarEquals(KeyOf(Rec), Ref))
      Parent = Root();
    else if (TMTIndexVx* X = IndexFor(FRecordsView->TreeViewKeyFields(), FRecordsView->TreeViewKeyFieldName()))
      Parent = NodeOfIndexedKey(X, Ref);
    else
      Parent = GetParentNodeAtKey(nullptr, Rec);
  }
  auto* Node = static_cast<TMemRecTreeNodeVx*>(CreateNodeApart(Name, Rec));
  Node->FRec = Rec;
  try {
    PlaceNode(Node, Parent);
  } catch (...) {
    // A node that was not attached has no tree to free it, so it is deleted here; an attached one
    // is left to the tree.
    if (!Node->Parent()) delete Node;
    throw;
  }
  // Registered only after placement, so a failed insertion leaves no map entry for the record.
  FNodeOfRec[Rec] = Node;
  FLockUpdate = true;
  Node->SetExpanded(FDefaultNodeExpanded);
  Node->FHasChildrenMark = FDefaultNodeHasChildren;
  FLockUpdate = false;
  FVisibleItemsObsolete = true;

  if (FFullBuildCheck) {
    // Collects nodes that were added before this one and refer to its key. They are gathered into
    // a list first, because moving them during the walk would change the child lists being walked.
    const Variant Key = KeyOf(Rec);
    std::vector<TMemRecTreeNodeVx*> Children;
    if (TMTIndexVx* X = IndexFor(FRecordsView->TreeViewRefParentFields(), ParentFieldNames)) {
      std::vector<TMemoryRecordVx*> Recs;
      X->FillMatchedRecsList(Key, Recs);
      for (TMemoryRecordVx* R : Recs)
        if (TMemRecTreeNodeVx* C = NodeOfRec(R); C && C != Node) Children.push_back(C);
    } else {
      CollectChildNodesForKey(nullptr, Key, Node, Children);
    }
    // The new node has no children yet, so appending the collected ones by record position gives
    // them records-list order.
    std::sort(Children.begin(), Children.end(),
              [](TMemRecTreeNodeVx* A, TMemRecTreeNodeVx* B) { return A->Rec()->Index() < B->Rec()->Index(); });
    for (TMemRecTreeNodeVx* C : Children)
      if (C->Parent() != Node && !Node->HasParentOf(C)) MoveTo(C, Node, naAddChildVx, true);
  }

  if (SiblingOfTop)
    FInsertedNodes.back() = Node;
  else
    FInsertedNodes.push_back(Node);
  return Node;
}

void TMemoryTreeListVx::CollectChildNodesForKey(TBaseTreeNodeVx* StartNode, const Variant& Key,
                                                const TMemRecTreeNodeVx* Own,
                                                std::vector<TMemRecTreeNodeVx*>& List) const {
  if (!StartNode) StartNode = Root();
  for (Integer I = 0; I < StartNode->Count(); ++I) {
    auto* Child = static_cast<TMemRecTreeNodeVx*>(StartNode->Items(I));
    // A matching node is taken with its whole branch, so the walk does not go below it.
    if (Child != Own && VarEquals(ParentRefOf(Child->Rec()), Key))
      List.push_back(Child);
    else
      CollectChildNodesForKey(Child, Key, Own, List);
  }
}

// Moves the node to the parent that its record now refers to and returns that parent. An unsorted
// node whose parent is unchanged stays where it is.
TBaseTreeNodeVx* TMemoryTreeListVx::UpdateParent(TMemRecTreeNodeVx* Node, TMemoryRecordVx* Rec) {
  TBaseTreeNodeVx* NewParent = GetParentNodeAtKey(nullptr, Rec);
  if (!NewParent) NewParent = Root();
  // A node cannot be its own child, so a lookup that leads back to it places it under the root.
  if (NewParent == Node) NewParent = Root();
  if (NewParent == Node->Parent()) {
    if (!FSortOrder.empty()) {
      const Integer Old = Node->Index();
      // The node is taken out before its new place is sought; otherwise the binary search could
      // compare the record with itself and would run over siblings that are out of order.
      ExtractNode(Node, true);
      const Integer P = GetIndexForNode(Rec, NewParent);
      if (P < 0 || P >= NewParent->Count())
        AddNode(Node, NewParent, naAddChildVx, true);
      else
        AddNode(Node, NewParent->Items(P), naInsertVx, true);
      if (Node->Index() != Old) FVisibleItemsObsolete = true;
    }
    return NewParent;
  }
  const Integer P = GetIndexForNode(Rec, NewParent);
  if (P < 0 || P >= NewParent->Count())
    MoveTo(Node, NewParent, naAddChildVx, true);
  else
    MoveTo(Node, NewParent->Items(P), naInsertVx, true);
  FVisibleItemsObsolete = true;
  return NewParent;
}

// Appends records in pre-order, each parent before its descendants. Node's own record is not
// included, and List is not cleared first.
void TMemoryTreeListVx::GetRecordsList(std::vector<TMemoryRecordVx*>& List, TBaseTreeNodeVx* Node,
                                       bool ARecurse) const {
  if (!Node) Node = Root();
  for (Integer I = 0; I < Node->Count(); ++I) {
    auto* Child = static_cast<TMemRecTreeNodeVx*>(Node->Items(I));
    List.push_back(Child->Rec());
    if (ARecurse) GetRecordsList(List, Child, true);
  }
}

// ---------------------------------------------------------------------------
// Visibility and the flat lists

void TMemoryTreeListVx::UpdateNodeState(TBaseTreeNodeVx* Node, bool IsUpdateParent) {
  FVisibleItemsObsolete = true;
  if (!Node || Node == Root()) return;
  auto* N = static_cast<TMemRecTreeNodeVx*>(Node);
  bool ChildVisible = false;
  for (Integer I = 0; I < N->Count() && !ChildVisible; ++I) ChildVisible = N->Items(I)->Visible();
  // A node stays visible while any direct child is, even if its own record fails the filter, so
  // that the path to a match is not cut off.
  N->SetVisible(ChildVisible || FRecordsView->FilterRecord(N->Rec(), -1, N));
  if (TMemRecViewVx* Flat = FRecordsView->NodeOfRec(N->Rec())) FRecordsView->UpdateLookupBuffer(Flat);
  TBaseTreeNodeVx* P = N->Parent();
  // The climb goes on only while parent and child differ. A parent that already agrees needs no
  // new evaluation on account of this child.
  if (IsUpdateParent && P && P != Root() && P->Visible() != N->Visible()) UpdateNodeState(P, true);
}

void TMemoryTreeListVx::UpdateNodesState(TBaseTreeNodeVx* Parent) {
  if (!Parent) Parent = Root();
  for (Integer I = 0; I < Parent->Count(); ++I) {
    // Children are settled before their parent, because UpdateNodeState reads their visibility.
    // This order makes one pass enough, and the climb to the parents is switched off.
    UpdateNodesState(Parent->Items(I));
    UpdateNodeState(Parent->Items(I), false);
  }
  FVisibleItemsObsolete = true;
}

// Opens up the branches below matches: a visible node without a visible child gets its entire
// subtree shown. If some child is visible, only the visible children are followed, and hidden
// siblings stay hidden.
void TMemoryTreeListVx::SetChieldVisibleForVisibleParents(TBaseTreeNodeVx* Node) {
  if (!Node) Node = Root();
  for (Integer I = 0; I < Node->Count(); ++I) {
    TBaseTreeNodeVx* Child = Node->Items(I);
    if (!Child->Visible()) continue;
    bool AnyVisible = false;
    for (Integer J = 0; J < Child->Count() && !AnyVisible; ++J) AnyVisible = Child->Items(J)->Visible();
    if (!AnyVisible)
      SetChieldsVisible(Child, true, true);
    else
      SetChieldVisibleForVisibleParents(Child);
  }
  FVisibleItemsObsolete = true;
}

void TMemoryTreeListVx::SetChieldsVisible(TBaseTreeNodeVx* Node, bool Visible, bool Recurse) {
  for (Integer I = 0; I < Node->Count(); ++I) {
    Node->Items(I)->SetVisible(Visible);
    if (Recurse) SetChieldsVisible(Node->Items(I), Visible, true);
  }
  FVisibleItemsObsolete = true;
}

// Fills the three lists in one pre-order pass: every node, nodes visible along with all their
// ancestors, and those of them whose ancestors are also all expanded. For a visible, collapsed A
// with a visible child B, the first two lists hold A and B, the third only A.
void TMemoryTreeListVx::BuildVisibleItems() {
  FVisibleExpandedItems.clear();
  FVisibleItemsList.clear();
  FFlatListItems.clear();
  // Pre-order without recursion: a 1000-level tree stays off the stack.
  struct TStep {
    TBaseTreeNodeVx* Node;
    // What the ancestors allow: all of them visible, and all of them both visible and expanded.
    // The node's own state is added when it is popped.
    bool Shown, Expanded;
  };
  std::vector<TStep> Stack;
  // Pushed last to first, so that the stack hands the nodes out in sibling order.
  for (Integer I = Root()->Count() - 1; I >= 0; --I) Stack.push_back({Root()->Items(I), true, true});
  while (!Stack.empty()) {
    const TStep S = Stack.back();
    Stack.pop_back();
    auto* N = static_cast<TMemRecTreeNodeVx*>(S.Node);
    N->FInSortedListIndex = static_cast<Integer>(FFlatListItems.size());
    FFlatListItems.push_back(N);
    const bool Shown = S.Shown && N->Visible();
    const bool ShownExpanded = Shown && S.Expanded;
    // Reset on every pass, so a node that has dropped out of the expanded list does not keep its
    // former position.
    N->FVisibleExpandedIndex = -1;
    if (Shown) FVisibleItemsList.push_back(N);
    if (ShownExpanded) {
      N->FVisibleExpandedIndex = static_cast<Integer>(FVisibleExpandedItems.size());
      FVisibleExpandedItems.push_back(N);
    }
    for (Integer I = N->Count() - 1; I >= 0; --I) Stack.push_back({N->Items(I), Shown, ShownExpanded && N->Expanded()});
  }
  FVisibleItemsObsolete = false;
}

// The reference is to a member that the next rebuild refills, so a caller should not hold its
// elements or iterators across a change to the tree.
const std::vector<TMemRecTreeNodeVx*>& TMemoryTreeListVx::VisibleExpandedItems() {
  if (FVisibleItemsObsolete) BuildVisibleItems();
  return FVisibleExpandedItems;
}

const std::vector<TMemRecTreeNodeVx*>& TMemoryTreeListVx::VisibleItems() {
  if (FVisibleItemsObsolete) BuildVisibleItems();
  return FVisibleItemsList;
}

const std::vector<TMemRecTreeNodeVx*>& TMemoryTreeListVx::FlatListItems() {
  if (FVisibleItemsObsolete) BuildVisibleItems();
  return FFlatListItems;
}

namespace {
TMemRecTreeNodeVx* ItemOf(const std::vector<TMemRecTreeNodeVx*>& List, Integer Index) {
  // An index outside the list gives null, not an error, so callers can probe past either end.
  return Index >= 0 && Index < static_cast<Integer>(List.size()) ? List[static_cast<std::size_t>(Index)] : nullptr;
}
}  // namespace

TMemRecTreeNodeVx* TMemoryTreeListVx::VisibleExpandedItem(Integer Index) { return ItemOf(VisibleExpandedItems(), Index); }
TMemRecTreeNodeVx* TMemoryTreeListVx::VisibleItem(Integer Index) { return ItemOf(VisibleItems(), Index); }
TMemRecTreeNodeVx* TMemoryTreeListVx::FlatListItem(Integer Index) { return ItemOf(FlatListItems(), Index); }

// ---------------------------------------------------------------------------
// Sorting

void TMemoryTreeListVx::SetSortOrder(const String& Value) {
  if (Value == FSortOrder) return;
  FOrderByList->ParseOrderByStr(Value);
  for (Integer I = 0; I < FOrderByList->Count(); ++I)
    FOrderByList->Items(I)->CaseIns = FRecordsView->SortOrderCaseInsensitive();
  // Stored only after parsing, so if the parser throws, a second attempt with the same text is not
  // turned away as unchanged. It must be set before Resort, since later insertions choose between
  // sorted and list order by it.
  FSortOrder = Value;
  Resort();
}

void TMemoryTreeListVx::Resort() {
  // The view's case rule may have changed since the text was parsed.
  for (Integer I = 0; I < FOrderByList->Count(); ++I)
    FOrderByList->Items(I)->CaseIns = FRecordsView->SortOrderCaseInsensitive();
  SortData([this](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject* P) { return CompareTreeNodes(A, B, P); },
           FOrderByList.get(), true);
}

void TMemoryTreeListVx::SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) {
  TTreeListVx::SortData(Compare, ParamSort, ARecurse);
  // The lists are rebuilt at once, before the notification, so that listeners find the new order
  // and the positions stored in the nodes already in place.
  BuildVisibleItems();
  FRecordsView->Notify(nullptr, -1, rlnListChangedVx);
}

Integer TMemoryTreeListVx::CompareTreeNodes(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort) {
  if (!FRecordsView->OnCompareRecords()) return TTreeListVx::CompareTreeNodes(Node1, Node2, ParamSort);
  return FRecordsView->OnCompareRecords()(static_cast<TMemRecTreeNodeVx*>(Node1)->Rec(),
                                          static_cast<TMemRecTreeNodeVx*>(Node2)->Rec(), ParamSort);
}

// ---------------------------------------------------------------------------
// The view's tree mode

void TRecordsViewVx::UpdateFields() {
  TRecordsListVx* List = RecordsList();
  // Without a list or a name the array is empty, which IndexFor takes as no index and
  // CheckReferenceLoop as no hierarchy.
  FTreeViewKeyFields = List && !FTreeViewKeyFieldName.empty() ? List->DataStruct()->FieldsIndex(FTreeViewKeyFieldName)
                                                               : TIntArray();
  FTreeViewRefParentFields = List && !FTreeViewRefParentFieldName.empty()
                                 ? List->DataStruct()->FieldsIndex(FTreeViewRefParentFieldName)
                                 : TIntArray();
}

void TRecordsViewVx::StructChanged(TMemTableDataVx* AMemTableData) {
  TRecordsListNotificatorVx::StructChanged(AMemTableData);
  // Field indexes depend on the structure, so they are resolved again whenever it changes.
  UpdateFields();
}

void TRecordsViewVx::SetTreeViewKeyFieldName(const String& Value) {
  if (Value == FTreeViewKeyFieldName) return;
  FTreeViewKeyFieldName = Value;
  UpdateFields();
}

void TRecordsViewVx::SetTreeViewRefParentFieldName(const String& Value) {
  if (Value == FTreeViewRefParentFieldName) return;
  FTreeViewRefParentFieldName = Value;
  UpdateFields();
}

void TRecordsViewVx::RebuildMemoryTreeList() {
  // Cleared before the mode is checked, so a view without tree mode or without a list ends up with
  // an empty tree.
  FMemoryTreeList->ClearTree();
  TRecordsListVx* List = RecordsList();
  if (!FViewAsTreeList || !List) return;
  UpdateFields();
  for (Integer I = 0; I < List->Count(); ++I)
    if (TMemoryRecordVx* R = List->Rec(I)) FMemoryTreeList->AddChildAtKey("", FTreeViewKeyFieldName, FTreeViewRefParentFieldName, R);
}

// Recomputes visibility for the whole tree. The second step relies on the first, because it
// extends visibility downwards from nodes that are already settled.
void TRecordsViewVx::RefreshFilteredRecsTreeList() {
  if (!FViewAsTreeList) return;
  FMemoryTreeList->UpdateNodesState(nullptr);
  if (!FMemoryTreeList->FilterNodeIfParentVisible()) FMemoryTreeList->SetChieldVisibleForVisibleParents(nullptr);
  if (!FSortOrder.empty()) ResortTreeList();
}

void TRecordsViewVx::ResortTreeList() {
  if (!FViewAsTreeList) return;
  // SetSortOrder ignores text it already has, so an unchanged order must be sorted through Resort
  // directly to take in new data.
  if (FMemoryTreeList->SortOrder() == FSortOrder)
    FMemoryTreeList->Resort();
  else
    FMemoryTreeList->SetSortOrder(FSortOrder);
}

void TRecordsViewVx::SetViewAsTreeList(bool Value) {
  if (Value == FViewAsTreeList) return;
  // The flag is set before the rebuild, which would otherwise stop after clearing the tree.
  FViewAsTreeList = Value;
  if (Value) {
    Deepen();
    RebuildMemoryTreeList();
  } else {
    FMemoryTreeList->ClearTree();
  }
  RefreshFilteredRecsList(true);
  RefreshFilteredRecsTreeList();
}

// Applies one change of the records list to the tree. Changed or deleted records without a node
// are ignored.
void TRecordsViewVx::TreeDataEvent(TMemoryRecordVx* ARec, TRecordsListNotification Action) {
  TMemoryTreeListVx* T = FMemoryTreeList.get();
  switch (Action) {
    case rlnRecAddedVx: {
      TMemRecTreeNodeVx* N = T->AddChildAtKey(FTreeViewKeyFieldName, FTreeViewKeyFieldName,
                                              FTreeViewRefParentFieldName, ARec);
      T->UpdateNodeState(N, true);
      break;
    }
    case rlnRecChangedVx:
      if (TMemRecTreeNodeVx* N = T->NodeOfRec(ARec)) {
        // The node is moved first, so that the visibility update climbs through its new parents.
        T->UpdateParent(N, ARec);
        T->UpdateNodeState(N, true);
      }
      break;
    case rlnRecDeletedVx:
    case rlnRecMarkedForDelVx:
      if (TMemRecTreeNodeVx* N = T->NodeOfRec(ARec)) {
        // The descendants' records are saved before the branch is deleted and are then added again
        // by key. Pre-order puts each parent ahead of its children, so they regroup as before;
        // direct children of the deleted node go where their reference now leads, or under the
        // root.
        std::vector<TMemoryRecordVx*> Below;
        T->GetRecordsList(Below, N, true);
        TBaseTreeNodeVx* Parent = N->Parent();
        T->DeleteNode(N, true);
        for (TMemoryRecordVx* R : Below)
          T->AddChildAtKey(FTreeViewKeyFieldName, FTreeViewKeyFieldName, FTreeViewRefParentFieldName, R);
        // The re-added records take their filter state anew.
        for (TMemoryRecordVx* R : Below)
          if (TMemRecTreeNodeVx* C = T->NodeOfRec(R)) T->UpdateNodeState(C, true);
        // The former parent may have lost its last visible child, so its own filter result has to
        // be taken again. For the root this only marks the lists obsolete.
        T->UpdateNodeState(Parent, true);
      }
      break;
    case rlnListChangedVx:
      RebuildMemoryTreeList();
      RefreshFilteredRecsTreeList();
      T->VisibleItemsBecomeObsolete();
      break;
    default: break;
  }
}

// Puts the node back in records-list order among its siblings after its record has changed
// position; the parent stays the same.
void TRecordsViewVx::TreeRecordMoved(TMemoryRecordVx* ARec) {
  TMemoryTreeListVx* T = FMemoryTreeList.get();
  TMemRecTreeNodeVx* N = T->NodeOfRec(ARec);
  if (!N) return;
  TBaseTreeNodeVx* Parent = N->Parent() ? N->Parent() : T->Root();
  TBaseTreeNodeVx* Before = nullptr;
  for (Integer I = 0; I < Parent->Count() && !Before; ++I) {
    auto* S = static_cast<TMemRecTreeNodeVx*>(Parent->Items(I));
    // The first sibling whose record comes later marks the place. With siblings at 1, 4, 8 and the
    // record now at 6, the node goes before 8; if there is none, it goes to the end.
    if (S != N && S->Rec()->Index() > ARec->Index()) Before = S;
  }
  if (Before)
    T->MoveTo(N, Before, naInsertVx, true);
  else
    T->MoveTo(N, Parent, naAddChildVx, true);
  Notify(nullptr, -1, rlnListChangedVx);
}

}  // namespace vx
