// Tree view mode of the in-memory data set: the TreeList settings, the
// current node, expanding and collapsing with their events, the node
// questions the grids draw tree lines from, and searching the tree.

#include "memtable/MemTableVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Settings on the settings object are forwarded to the records view and its tree list, which hold
// the real state; the table keeps only the cursor row and the events. A change runs in a fixed
// order: the nodes change, the list of visible rows is rebuilt or marked obsolete, and then
// ResyncAfterTreeChange puts the cursor on a row that still exists. BindTreeList connects the
// tree's callbacks to the table, so expansions started by code or by a grid reach the same
// handlers. Methods about the current node find it through the active record buffer and give -1 or
// false when there is none.
VX_IMPLEMENT_CLASS(TMemTableTreeListVx)

// ---------------------------------------------------------------------------
// Settings

TMemTableTreeListVx::TMemTableTreeListVx(TCustomMemTableVx* AMemTable) : FMemTable(AMemTable) {
  // Writes straight into the tree list, so the table's records view must exist before this object
  // is created.
  Tree()->SetFullBuildCheck(true);
}

TMemoryTreeListVx* TMemTableTreeListVx::Tree() const { return FMemTable->RecordsView()->MemoryTreeList(); }

TPersistent* TMemTableTreeListVx::GetOwner() { return FMemTable; }

bool TMemTableTreeListVx::Active() const {
  // During loading the view has not been switched yet, so the answer is the value SetActive put
  // aside.
  if (FMemTable->ComponentState().Contains(csLoading)) return FLoadingActive;
  return FMemTable->RecordsView()->ViewAsTreeList();
}

void TMemTableTreeListVx::SetActive(bool Value) {
  if (FMemTable->ComponentState().Contains(csLoading)) {
    // Only remembered while loading: the view is left alone, as the field names may not have been
    // read yet.
    FLoadingActive = Value;
    return;
  }
  FMemTable->DisableControls();
  // Controls come back on even if the switch raises. The resync below still runs with them
  // disabled, so they don't see the rows before the cursor is right.
  TScopeGuard Enable([&] { FMemTable->EnableControls(); });
  FMemTable->RecordsView()->SetViewAsTreeList(Value);
  FMemTable->ResyncAfterTreeChange(false);
}

const String& TMemTableTreeListVx::KeyFieldName() const { return FMemTable->RecordsView()->TreeViewKeyFieldName(); }

void TMemTableTreeListVx::SetKeyFieldName(const String& Value) {
  FMemTable->RecordsView()->SetTreeViewKeyFieldName(Value);
}

const String& TMemTableTreeListVx::RefParentFieldName() const {
  return FMemTable->RecordsView()->TreeViewRefParentFieldName();
}

void TMemTableTreeListVx::SetRefParentFieldName(const String& Value) {
  FMemTable->RecordsView()->SetTreeViewRefParentFieldName(Value);
}

bool TMemTableTreeListVx::DefaultNodeExpanded() const { return Tree()->DefaultNodeExpanded(); }
void TMemTableTreeListVx::SetDefaultNodeExpanded(bool Value) { Tree()->SetDefaultNodeExpanded(Value); }
bool TMemTableTreeListVx::DefaultNodeHasChildren() const { return Tree()->DefaultNodeHasChildren(); }
void TMemTableTreeListVx::SetDefaultNodeHasChildren(bool Value) { Tree()->SetDefaultNodeHasChildren(Value); }
bool TMemTableTreeListVx::FullBuildCheck() const { return Tree()->FullBuildCheck(); }
void TMemTableTreeListVx::SetFullBuildCheck(bool Value) { Tree()->SetFullBuildCheck(Value); }
bool TMemTableTreeListVx::FilterNodeIfParentVisible() const { return Tree()->FilterNodeIfParentVisible(); }
void TMemTableTreeListVx::SetFilterNodeIfParentVisible(bool Value) { Tree()->SetFilterNodeIfParentVisible(Value); }

void TMemTableTreeListVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TMemTableTreeListVx*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // The field names and node defaults go first and Active last, so that tree mode is switched on
  // with the new settings in place.
  SetKeyFieldName(S->KeyFieldName());
  SetRefParentFieldName(S->RefParentFieldName());
  SetDefaultNodeExpanded(S->DefaultNodeExpanded());
  SetDefaultNodeHasChildren(S->DefaultNodeHasChildren());
  SetFullBuildCheck(S->FullBuildCheck());
  SetFilterNodeIfParentVisible(S->FilterNodeIfParentVisible());
  SetActive(S->Active());
}

void TMemTableTreeListVx::ExpandAll(bool Expand) {
  TMemoryTreeListVx* T = Tree();
  FMemTable->DisableControls();
  {
    // Runs on leaving the block, also after an exception, and in this order: the cursor is placed
    // first, then the controls may read. While they are disabled, TreeViewNodeExpanded only marks
    // the rows obsolete, which leaves a single rebuild for the whole tree.
    TScopeGuard Resync([&] {
      FMemTable->ResyncAfterTreeChange(false);
      FMemTable->EnableControls();
    });
    if (Expand)
      T->Expand(nullptr, true);
    else
      T->Collapse(nullptr, true);
    T->BuildVisibleItems();
  }
  // Collapsing can move the cursor from a hidden row to its ancestor, so the scroll event follows
  // once controls are enabled. Expanding hides no row and needs none.
  if (!Expand && FMemTable->Active()) FMemTable->DoAfterScroll();
}

void TMemTableTreeListVx::FullCollapse() { ExpandAll(false); }

void TMemTableTreeListVx::FullExpand() { ExpandAll(true); }

namespace {
// Equality of two key values; a comparison that raises counts as unequal.
bool KeyValuesEqual(const Variant& A, const Variant& B) {
  try {
    // Arrays, as several key fields give, are compared as a whole before the Null test, which is
    // meant for single values.
    if (VarIsArray(A) || VarIsArray(B)) return VarEquals(A, B);
    // Null and Empty equal each other but no real value, so a Null key does not find a 0.
    if (VarIsNullOrEmpty(A) || VarIsNullOrEmpty(B)) return VarIsNullOrEmpty(A) && VarIsNullOrEmpty(B);
    return A == B;
  } catch (const Exception&) {
    return false;
  }
}

bool StringValueEqual(const Variant& Value, const Variant& Key, TLocateOptions Options) {
  String Text = VarToStr(Value);
  const String KeyText = VarToStr(Key);
  // The field's text is cut to the key's length: for the key "Ber", "Berlin" becomes "Ber" and
  // matches. An empty key cuts every text to nothing and so matches the first node tried.
  if (Options.Contains(loPartialKey)) Text = Copy(Text, 1, static_cast<Integer>(KeyText.size()));
  return Options.Contains(loCaseInsensitive) ? AnsiCompareText(Text, KeyText) == 0 : AnsiCompareStr(Text, KeyText) == 0;
}
}  // namespace

bool TMemTableTreeListVx::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  FMemTable->CheckBrowseMode();
  if (FMemTable->IsEmpty()) return false;
  // Options apply to a single field only. With "Name;City" the values are compared exactly, even
  // if loPartialKey is given.
  const bool Exact = Options.Empty() || KeyFields.find(';') != String::npos;
  TMemoryTreeListVx* T = Tree();
  const std::vector<TMemRecTreeNodeVx*> Nodes = T->VisibleItems();
  for (TMemRecTreeNodeVx* N : Nodes) {
    TMemoryRecordVx* R = N->Rec();
    // One value per field named (an array for several), as Locate compares them.
    const Variant V = R->GetDataValues(KeyFields, dvvValueVx);
    if (!(Exact ? KeyValuesEqual(V, KeyValues) : StringValueEqual(V, KeyValues, Options))) continue;
    // Ancestors first, so that each node expands while it is a row; the
    // grids hear of the whole change once.
    std::vector<TBaseTreeNodeVx*> Path;
    // Inserting at the front turns the climb from N into a path from the top: for C under B under
    // A it is A, B, C. The root is left out, while the found node is included and so expands too.
    for (TBaseTreeNodeVx* P = N; P && P != T->Root(); P = P->Parent()) Path.insert(Path.begin(), P);
    FMemTable->DisableControls();
    {
      TScopeGuard Enable([&] { FMemTable->EnableControls(); });
      for (TBaseTreeNodeVx* P : Path) P->SetExpanded(true);
      // The rows are rebuilt before the cursor moves, because the record may have had no row until
      // its ancestors expanded.
      T->BuildVisibleItems();
      FMemTable->SetToRec(R);
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The table's side

void TCustomMemTableVx::BindTreeList() {
  // The settings object's constructor already reaches into FRecordsView, so the view must be there
  // first.
  FTreeList = std::make_unique<TMemTableTreeListVx>(this);
  TMemoryTreeListVx* T = FRecordsView->MemoryTreeList();
  // The returned bool decides whether the node may change; the callback for the finished change
  // returns nothing.
  T->SetOnExpandedChanging([this](TBaseTreeNodeVx* Node) { return TreeViewNodeExpanding(Node); });
  T->SetOnExpandedChanged([this](TBaseTreeNodeVx* Node) { TreeViewNodeExpanded(Node); });
  FRecordsView->SetOnCompareTreeNode(
      [this](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject* P) { return CompareTreeNodes(A, B, P); });
  FRecordsView->SetOnParseOrderByStr([this](const String& Text) -> std::unique_ptr<TObject> { return ParseOrderByStr(Text); });
}

// Copies the settings into the table's own object; Value is neither kept nor owned.
void TCustomMemTableVx::SetTreeList(TMemTableTreeListVx* Value) { FTreeList->Assign(Value); }

Integer TCustomMemTableVx::CompareTreeNodes(TBaseTreeNodeVx* Node1, TBaseTreeNodeVx* Node2, TObject* ParamSort) {
  // The casts are unchecked, so both nodes must carry records; the root must not get here.
  return CompareRecords(static_cast<TMemRecTreeNodeVx*>(Node1)->Rec(), static_cast<TMemRecTreeNodeVx*>(Node2)->Rec(),
                        ParamSort);
}

// A new row has no node yet, so its state waits in the buffer. It starts with the defaults here,
// SetTreeNodeExpanded and SetTreeNodeHasVisibleChildren may replace it, and ApplyNewTreeNodeState
// hands it to the node.
void TCustomMemTableVx::InitNewTreeNodeState(TMTRecBuf* B) const {
  const TMemoryTreeListVx* T = FRecordsView->MemoryTreeList();
  B->NewTreeNodeExpanded = T->DefaultNodeExpanded();
  B->NewTreeNodeHasChildren = T->DefaultNodeHasChildren();
}

void TCustomMemTableVx::ApplyNewTreeNodeState(const TMTRecBuf* B, TMemoryRecordVx* Rec) {
  if (!FRecordsView->ViewAsTreeList()) return;
  if (TMemRecTreeNodeVx* N = FRecordsView->MemoryTreeList()->NodeOfRec(Rec))
    FRecordsView->MemoryTreeList()->InitNodeState(N, B->NewTreeNodeExpanded, B->NewTreeNodeHasChildren);
}

TMemRecTreeNodeVx* TCustomMemTableVx::TreeNodeOfBuf(const TMTRecBuf* B) const {
  // A buffer without a record, such as that of a row not yet stored, has no node, and neither has
  // any row in list mode.
  if (!B || !B->MemRec || !FRecordsView->ViewAsTreeList()) return nullptr;
  return FRecordsView->MemoryTreeList()->NodeOfRec(B->MemRec);
}

TMemRecTreeNodeVx* TCustomMemTableVx::ActiveTreeNode(TMTRecBuf*& B) const {
  CheckActive();
  // B goes back to the caller as well, so that the setters can store state in the buffer when
  // there is no node.
  return GetActiveRecBuf(B) ? TreeNodeOfBuf(B) : nullptr;
}

// Rows come and go when nodes expand, collapse or the tree is switched: the
// cursor stays on its record, or on the nearest ancestor that is still a row.
void TCustomMemTableVx::ResyncAfterTreeChange(bool Scroll) {
  if (!Active()) return;
  // In other states the view is left as it is, so a row being edited keeps its buffer.
  if (State() == dsBrowse) {
    TMTRecBuf* B = IsEmpty() ? nullptr : BufferToRecBuf(ActiveBuffer());
    if (B && B->MemRec) {
      Integer Row = FRecordsView->IndexOfRec(B->MemRec);
      // Climbs until some ancestor has a row. If the cursor is on C under B under A and A
      // collapses, C and B give -1 and A gives its row. The cast passes over nodes without a
      // record.
      if (Row < 0 && FRecordsView->ViewAsTreeList())
        for (TBaseTreeNodeVx* N = FRecordsView->MemoryTreeList()->NodeOfRec(B->MemRec); N && Row < 0; N = N->Parent())
          if (auto* RN = dynamic_cast<TMemRecTreeNodeVx*>(N)) Row = FRecordsView->IndexOfRec(RN->Rec());
      const Integer Count = FRecordsView->Count();
      // With no ancestor left as a row the old position is clamped: position 7 of 5 rows becomes
      // 4, and an empty view gives -1.
      if (Row < 0) Row = Count == 0 ? -1 : std::min(std::max<Integer>(FRecordPos, 0), Count - 1);
      FRecordPos = Row;
    }
    ResyncView();
  }
  if (Scroll) DoAfterScroll();
}

TMemRecTreeNodeVx* TCustomMemTableVx::TreeNode() const {
  TMTRecBuf* B;
  return ActiveTreeNode(B);
}

Integer TCustomMemTableVx::TreeNodeLevel() const {
  TMemRecTreeNodeVx* N = TreeNode();
  return N ? N->Level() : -1;
}

bool TCustomMemTableVx::TreeNodeExpanded() const {
  TMemRecTreeNodeVx* N = TreeNode();
  return N && N->Expanded();
}

bool TCustomMemTableVx::TreeNodeHasChildren() const {
  TMemRecTreeNodeVx* N = TreeNode();
  return N && N->NodeHasChildren();
}

bool TCustomMemTableVx::TreeNodeHasVisibleChildren() const {
  TMemRecTreeNodeVx* N = TreeNode();
  return N && N->NodeHasVisibleChildren();
}

Integer TCustomMemTableVx::TreeNodeChildCount() const {
  TMemRecTreeNodeVx* N = TreeNode();
  // -1 means there is no node, which keeps it apart from a count of 0.
  return N ? N->VisibleCount() : -1;
}

void TCustomMemTableVx::SetTreeNodeExpanded(bool Value) {
  TMTRecBuf* B;
  TMemRecTreeNodeVx* N = ActiveTreeNode(B);
  if (!B) return;
  if (!N) {
    // The row is not in the tree yet, so the wish is kept for the node it will get.
    B->NewTreeNodeExpanded = Value;
    return;
  }
  bool Allow = true;
  // Asked only when a collapsed node is to open. The handler gets a row number counted from 1, so
  // RecordNumber 4 is passed as 5.
  if (Value && !N->Expanded() && FOnTreeNodeExpanding) FOnTreeNodeExpanding(this, B->RecordNumber + 1, Allow);
  if (Allow) N->SetExpanded(Value);
  ResyncAfterTreeChange(false);
}

void TCustomMemTableVx::SetTreeNodeHasVisibleChildren(bool Value) {
  TMTRecBuf* B;
  TMemRecTreeNodeVx* N = ActiveTreeNode(B);
  if (!B) return;
  if (!N) {
    B->NewTreeNodeHasChildren = Value;
    return;
  }
  N->SetNodeHasVisibleChildren(Value);
  // The row list must be marked before the resync, which looks up the cursor's row in it.
  FRecordsView->MemoryTreeList()->VisibleItemsBecomeObsolete();
  ResyncAfterTreeChange(false);
}

bool TCustomMemTableVx::TreeViewNodeExpanding(TBaseTreeNodeVx* Node) {
  auto* N = dynamic_cast<TMemRecTreeNodeVx*>(Node);
  // Collapsing asks nobody.
  if (!N || N->Expanded()) return true;
  bool Allow = true;
  // Both handlers share Allow: the second sees the first one's answer and has the last word.
  if (FOnRecordsViewTreeNodeExpanding) FOnRecordsViewTreeNodeExpanding(this, N, Allow);
  if (!Active() || !FOnTreeNodeExpanding) return Allow;
  TMTRecBuf* Cur = nullptr;
  // If the cursor is already on this record, its fields are the ones showing and no switch of
  // buffers is needed.
  if (GetActiveRecBuf(Cur, true) && Cur->MemRec == N->Rec()) {
    FOnTreeNodeExpanding(this, Cur->RecordNumber + 1, Allow);
    return Allow;
  }
  // The fields show the node's record while the handler runs.
  const Integer Row = FRecordsView->IndexOfRec(N->Rec());
  InstantReadEnter(FRecordsView->NodeOfRec(N->Rec()), Row);
  {
    // The temporary read must end even if the handler raises, or the fields would go on showing
    // the other record.
    TScopeGuard Leave([&] { InstantReadLeave(); });
    FOnTreeNodeExpanding(this, Row + 1, Allow);
  }
  return Allow;
}

void TCustomMemTableVx::TreeViewNodeExpanded(TBaseTreeNodeVx* Node) {
  if (!Active()) return;
  TMemoryTreeListVx* T = FRecordsView->MemoryTreeList();
  // Disabled controls mean a larger change is under way: the rows are only marked, and whoever
  // disabled the controls rebuilds them once at the end.
  if (ControlsDisabled()) {
    T->VisibleItemsBecomeObsolete();
  } else {
    T->BuildVisibleItems();
    ResyncAfterTreeChange(true);
  }
  MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  auto* N = dynamic_cast<TMemRecTreeNodeVx*>(Node);
  if (!N) return;
  // The node has already changed, so its present state tells which of the two events is due.
  if (N->Expanded()) {
    if (FOnRecordsViewTreeNodeExpanded) FOnRecordsViewTreeNodeExpanded(this, N);
  } else if (FOnRecordsViewTreeNodeCollapsed) {
    FOnRecordsViewTreeNodeCollapsed(this, N);
  }
}

// ---------------------------------------------------------------------------
// Questions of the grids about the row being read

bool TCustomMemTableVx::MemTableIsTreeList() { return FRecordsView->ViewAsTreeList(); }

bool TCustomMemTableVx::GetTreeNodeExpanded(Integer) { return false; }

bool TCustomMemTableVx::GetTreeNodeExpanded() { return TreeNodeExpanded(); }

bool TCustomMemTableVx::GetTreeNodeHasChields() { return TreeNodeHasVisibleChildren(); }

Integer TCustomMemTableVx::GetTreeNodeLevel() { return TreeNodeLevel(); }

Integer TCustomMemTableVx::GetPrevVisibleTreeNodeLevel() {
  if (!FRecordsView->ViewAsTreeList()) return -1;
  const Integer N = RecNo();
  if (N <= 1) return -1;
  // RecNo counts from 1 and the items from 0: on row 5 the current item is 4 and the one before it
  // is 3, which is N - 2.
  TMemRecTreeNodeVx* Node = FRecordsView->MemoryTreeList()->VisibleExpandedItem(N - 2);
  return Node ? Node->Level() : -1;
}

Integer TCustomMemTableVx::GetNextVisibleTreeNodeLevel() {
  if (!FRecordsView->ViewAsTreeList()) return -1;
  const Integer N = RecNo();
  // Both no current row and the last row have no next one. Otherwise N itself is the index of the
  // next item: row 5 is followed by item 5.
  if (N < 1 || N >= RecordCount()) return -1;
  TMemRecTreeNodeVx* Node = FRecordsView->MemoryTreeList()->VisibleExpandedItem(N);
  return Node ? Node->Level() : -1;
}

namespace {
// The ancestor of Node at Level (Node itself at its own level); null above it.
TBaseTreeNodeVx* AncestorAtLevel(TBaseTreeNodeVx* Node, Integer Level) {
  // Levels outside 1 to the node's own give null. For a node at level 4, Level 2 climbs two
  // parents.
  if (!Node || Level <= 0 || Level > Node->Level()) return nullptr;
  while (Node && Node->Level() > Level) Node = Node->Parent();
  return Node;
}
}  // namespace

bool TCustomMemTableVx::ParentHasNextSibling(Integer Level) {
  // Asks about the ancestor, not the row itself: on a level 4 row, Level 2 tells whether its
  // grandparent has a later visible sibling.
  TBaseTreeNodeVx* A = AncestorAtLevel(TreeNode(), Level);
  return A && FRecordsView->MemoryTreeList()->GetNextVisibleSibling(A);
}

bool TCustomMemTableVx::ParentHasPriorSibling(Integer Level) {
  TBaseTreeNodeVx* A = AncestorAtLevel(TreeNode(), Level);
  return A && FRecordsView->MemoryTreeList()->GetPrevVisibleSibling(A);
}

Integer TCustomMemTableVx::IMemTableSetTreeNodeExpanded(Integer RowNum, bool Value) {
  CheckActive();
  Integer Result = -1;
  TMTRecBuf* Cur = nullptr;
  // The current node is noted before the instant read turns to another row and before the change
  // can hide it.
  TMemRecTreeNodeVx* CurNode = GetActiveRecBuf(Cur, true) ? TreeNodeOfBuf(Cur) : nullptr;
  InstantReadEnter(RowNum);
  TMemRecTreeNodeVx* Node = TreeNodeOfBuf(GetInstantBuffer());
  InstantReadLeave();
  if (!Node) return -1;
  TMemoryTreeListVx* T = FRecordsView->MemoryTreeList();
  Node->SetExpanded(Value);
  // The search below depends on IndexOfRec, so the rows must already show the change.
  T->BuildVisibleItems();
  if (CurNode) {
    TBaseTreeNodeVx* N = CurNode;
    bool Stepped = false;
    // Stops at level 1 so that the climb never reaches the root, which the cast to a record node
    // would not fit.
    while (N && N->Level() > 1 && FRecordsView->IndexOfRec(static_cast<TMemRecTreeNodeVx*>(N)->Rec()) == -1) {
      N = N->Parent();
      Stepped = true;
    }
    // A row is returned only if the current one vanished. With A on row 2, B on 3 and the cursor
    // on C on 4, collapsing A climbs to A, whose index 1 gives 2. Otherwise the result stays -1.
    if (Stepped && N)
      if (const Integer I = FRecordsView->IndexOfRec(static_cast<TMemRecTreeNodeVx*>(N)->Rec()); I >= 0) Result = I + 1;
  }
  ResyncAfterTreeChange(true);
  return Result;
}

// ---------------------------------------------------------------------------
// Published

VX_PUBLISHED(TMemTableTreeListVx) {
  using C = TMemTableTreeListVx;
  // Active may be read before the field names when a form loads; SetActive only stores it then, so
  // the order does no harm.
  Prop("Active", &C::Active, &C::SetActive).Default(false);
  Prop<String>("KeyFieldName", &C::KeyFieldName, &C::SetKeyFieldName);
  Prop<String>("RefParentFieldName", &C::RefParentFieldName, &C::SetRefParentFieldName);
  Prop("DefaultNodeExpanded", &C::DefaultNodeExpanded, &C::SetDefaultNodeExpanded).Default(false);
  Prop("DefaultNodeHasChildren", &C::DefaultNodeHasChildren, &C::SetDefaultNodeHasChildren).Default(false);
  // The default declared here has to agree with the value the constructor sets; change both
  // together.
  Prop("FullBuildCheck", &C::FullBuildCheck, &C::SetFullBuildCheck).Default(true);
  Prop("FilterNodeIfParentVisible", &C::FilterNodeIfParentVisible, &C::SetFilterNodeIfParentVisible).Default(true);
}

}  // namespace vx
