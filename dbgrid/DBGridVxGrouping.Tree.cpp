// The group data tree: group, record and footer nodes built from an
// in-memory table's view by instant reads, kept up to date record by
// record, and the flat list of the nodes a grouped grid shows.

#include <algorithm>

#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Groups the rows of an in-memory table into a tree of group, record and footer nodes and derives
// from it the flat list of shown rows. A row's key holds one value per active group level, then
// its view record number; descending by it finds or makes the groups and places the record node.
// Footer nodes stay at the tail of their parent's children, and the index arithmetic and sorting
// rely on this. Structural changes run inside an update scope, then footer values, heights and the
// flat list are brought up to date. The flat list is a cache that deletions empty and shape
// changes mark obsolete.
VX_IMPLEMENT_CLASS(TGroupDataTreeNodeVx)
VX_IMPLEMENT_CLASS(TGridGroupDataTreeVx)

namespace {

// Clears the grouping object's inserting key when the scope ends.
class TGroupKeyClearScope {
 public:
  // AGroups is used without a null test when the scope ends, so it has to be valid and outlive
  // this object.
  explicit TGroupKeyClearScope(TGridDataGroupsVx* AGroups) : FGroups(AGroups) {}
  ~TGroupKeyClearScope() { FGroups->SetInsertingKeyValue(Variant()); }
  // A copy would clear the key a second time, when the copy's own scope ended.
  TGroupKeyClearScope(const TGroupKeyClearScope&) = delete;
  TGroupKeyClearScope& operator=(const TGroupKeyClearScope&) = delete;

 private:
  TGridDataGroupsVx* FGroups;
};

// An unchecked cast: it holds only while the nodes of the tree are made as TGroupDataTreeNodeVx. A
// null node stays null.
TGroupDataTreeNodeVx* AsGroupNode(TBaseTreeNodeVx* Node) { return static_cast<TGroupDataTreeNodeVx*>(Node); }

// The highest index of a full key: where the view record number is.
Integer KeyRecordIndex(const Variant& Key) { return VarIsArray(Key) ? VarArrayHighBound(Key, 1) : -1; }

}  // namespace

// ---------------------------------------------------------------------------
// Nodes
// ---------------------------------------------------------------------------

Integer TGroupDataTreeNodeVx::Count() const {
  // Counts the data children only, without the footers at the tail. With 5 children of which 2 are
  // footers the result is 3. The floor of 0 covers a footer count that is for a moment larger than
  // the number of children.
  return std::max<Integer>(0, TBaseTreeNodeVx::Count() - FFooterItemCount);
}

TGroupDataTreeNodeVx* TGroupDataTreeNodeVx::DataItem(Integer Index) const { return AsGroupNode(Items(Index)); }

TGroupDataTreeNodeVx* TGroupDataTreeNodeVx::FooterItem(Integer Index) const {
  // The footers follow the data children, so with 3 data children and 2 footers, footer 0 is item
  // 3 and footer 1 is item 4.
  return AsGroupNode(Items(Count() + Index));
}

Variant TGroupDataTreeNodeVx::FooterValues(Integer Index) const {
  // An index outside the array gives an empty value, so a caller may ask for a column the bound
  // footer has no item for.
  if (Index < 0 || Index >= static_cast<Integer>(FFooterValue.size())) return Variant();
  return FFooterValue[static_cast<std::size_t>(Index)];
}

TGroupDataTreeNodeVx* TGroupDataTreeNodeVx::Parent() const { return AsGroupNode(TBaseTreeNodeVx::Parent()); }

// Null when the owner is missing or is another kind of tree. The methods below test for it and
// then do nothing or fall back to a default.
TGridGroupDataTreeVx* TGroupDataTreeNodeVx::Tree() const { return dynamic_cast<TGridGroupDataTreeVx*>(Owner()); }

// Adds or removes footer nodes at the tail until there are Value of them; a negative Value counts
// as 0. New nodes are blank until BindFooter gives them their type and footer.
void TGroupDataTreeNodeVx::SetFooterItemCount(Integer Value) {
  Value = std::max<Integer>(0, Value);
  // The stored count may exceed the children that still exist, so it is clamped first; otherwise
  // the loops would start from a wrong number.
  FFooterItemCount = std::min(FFooterItemCount, FullItemCount());
  TGridGroupDataTreeVx* T = Tree();
  if (T) {
    for (Integer I = FFooterItemCount; I < Value; ++I) T->AddChild(String(), this, nullptr);
    for (Integer I = FFooterItemCount; I > Value; --I) T->DeleteNode(Items(FullItemCount() - 1), true);
  }
  // Until this assignment Count() takes freshly added footer nodes for data children, so
  // FooterItem() is usable only after it.
  FFooterItemCount = Value;
}

Integer TGroupDataTreeNodeVx::RowHeight() {
  // The height is worked out on the first read after it was marked out of date, and then kept.
  if (FRowHeightNeedUpdate) UpdateRowHeight();
  return FRowHeight;
}

void TGroupDataTreeNodeVx::SetRowHeight(Integer Value) {
  FRowHeight = Value;
  FRowHeightNeedUpdate = false;
}

void TGroupDataTreeNodeVx::UpdateRowHeight() {
  TGridGroupDataTreeVx* T = Tree();
  IGridDataGroupsHostVx* G = T ? T->GridHost() : nullptr;
  // Without a host there is nothing to measure with: the height becomes 0 and counts as up to
  // date.
  if (!G) {
    SetRowHeight(0);
    return;
  }
  if (FGroupDataTreeNodeType == dntDataSetRecordVx) {
    // The host measures its current record, so the read must stay open on this node's record
    // during the call.
    TGroupInstantReadVx Read(T->MemTable(), FDataSetRecordViewNo, true);
    SetRowHeight(G->CurRecordRowHeight());
  } else {
    SetRowHeight(G->GroupNodeHeight(this));
  }
}

void TGroupDataTreeNodeVx::BindFooter(TGridDataGroupFooterVx* Footer) {
  FGroupDataTreeNodeType = dntDataGroupFooterVx;
  FDataGroupFooter = Footer;
  // One empty value per column item of the footer. Binding a node again to the footer it already
  // has therefore resets its totals, which RecalculateFootersValues relies on before it counts.
  FFooterValue.assign(static_cast<std::size_t>(Footer ? Footer->ColumnItems()->Count() : 0), Variant());
  RowDataChanged();
}

// Picks the footer set by the node's place: the root takes the grand-total footers, a group node
// those its level uses. Any other node ends with none, since N is then 0.
void TGroupDataTreeNodeVx::ResetFooters() {
  TGridGroupDataTreeVx* T = Tree();
  TGridDataGroupsVx* G = T ? T->GridDataGroups() : nullptr;
  if (!G) return;
  TGridDataGroupFootersVx* Footers = nullptr;
  if (T->Root() == this)
    Footers = G->Footers();
  else if (FGroupDataTreeNodeType == dntDataGroupVx && FDataGroupLevel)
    Footers = FDataGroupLevel->UsedFooters();
  const Integer N = Footers ? Footers->Count() : 0;
  // The nodes must exist and be counted before the loop, because FooterItem() finds them through
  // Count().
  SetFooterItemCount(N);
  for (Integer I = 0; I < N; ++I) FooterItem(I)->BindFooter(Footers->Footer(I));
}

bool TGroupDataTreeNodeVx::RecordNodeLastInGroup() const {
  TGroupDataTreeNodeVx* P = Parent();
  // The footers after the last record do not matter here, as Count() leaves them out.
  return FGroupDataTreeNodeType == dntDataSetRecordVx && P && P->Count() > 0 && P->DataItem(P->Count() - 1) == this;
}

// True for a group of the innermost active level and for the first footer of such a group. With 2
// active levels that is a group at depth 2, or footer 0 below it; outer groups, records and
// grand-total footers give false.
bool TGroupDataTreeNodeVx::CanAppendDataRec() const {
  TGridGroupDataTreeVx* T = Tree();
  TGridDataGroupsVx* G = T ? T->GridDataGroups() : nullptr;
  if (!G || G->ActiveGroupLevelsCount() == 0) return false;
  const Integer Last = G->ActiveGroupLevelsCount();
  if (FGroupDataTreeNodeType == dntDataGroupVx) return Level() == Last;
  if (FGroupDataTreeNodeType == dntDataGroupFooterVx) {
    TGroupDataTreeNodeVx* P = Parent();
    return P && P != T->Root() && P->NodeType() == dntDataGroupVx && P->Level() == Last && P->FooterItemCount() > 0 &&
           P->FooterItem(0) == this;
  }
  return false;
}

// Starts a new record at the end of a group. It stores a key with the group's values for
// RecordInserted to use, then moves the data set behind the group's last record and opens the
// insert there. Without an existing record in the group there is no key to borrow, and nothing
// happens.
void TGroupDataTreeNodeVx::AppendDataRec(IMemTableVx* MemTable, TDataSet* DataSet) {
  if (!CanAppendDataRec() || !MemTable || !DataSet) return;
  TGroupDataTreeNodeVx* Group = FGroupDataTreeNodeType == dntDataGroupFooterVx ? Parent() : this;
  if (Group->Count() == 0 || Group->DataItem(0)->NodeType() != dntDataSetRecordVx) return;
  TGroupDataTreeNodeVx* Last = Group->DataItem(Group->Count() - 1);
  // Tree and groups need no null test here, because CanAppendDataRec returned true only after
  // finding both.
  TGridGroupDataTreeVx* T = Tree();
  TGridDataGroupsVx* Groups = T->GridDataGroups();
  // The largest record number puts the new record after every other one
  // of the group.
  Variant Key = Groups->GetKeyValueForViewRecNo(Last->DataSetRecordViewNo());
  VarArrayPut(Key, Variant(static_cast<Integer>(2147483647)), {KeyRecordIndex(Key)});
  // Set before the data set is touched, so that the key is in place when RecordInserted comes to
  // read it.
  Groups->SetInsertingKeyValue(Key);
  IGridDataGroupsHostVx* G = T->GridHost();
  // Read before the guard below takes the flag, so it tells whether an outer call was already
  // moving the data set. Only the outermost mover tells the grid to go to the new row.
  const bool SetMark = G && !G->UpdatingDatasetPos();
  // Gives the guard a flag to hold when there is no host.
  bool Unused = false;
  TScopedFlag Mark(G ? G->UpdatingDatasetPos() : Unused);
  // With 10 rows and the group's last record at row 9 the new record is appended to the table. If
  // that record is at row 4, the data set goes to it, steps to the next one and inserts before
  // that.
  if (Last->DataSetRecordViewNo() >= MemTable->InstantReadRowCount() - 1) {
    DataSet->Append();
  } else {
    TBookmark Bookmark;
    {
      // The read is open only while the bookmark is taken; the inner block ends it before the data
      // set itself is moved.
      TGroupInstantReadVx Read(MemTable, Last->DataSetRecordViewNo(), true);
      Bookmark = DataSet->Bookmark();
    }
    DataSet->GotoBookmark(Bookmark);
    DataSet->Next();
    DataSet->Insert();
  }
  // The grid moved the data set itself: it goes to the new record's row.
  if (SetMark) G->GotoRecordViewNo(MemTable->GetInstantReadCurRowNum());
}

// Returns 0 if no record below this node is selected, 1 if all are and 2 if some are: 2 selected
// out of 3 gives 2. A node without records gives 0. Records of nested groups count at any depth,
// expanded or not.
Integer TGroupDataTreeNodeVx::GetChildSelectionState() {
  TGridGroupDataTreeVx* T = Tree();
  IGridDataGroupsHostVx* Rows = T ? T->GridHost() : nullptr;
  IMemTableVx* MemTable = T ? T->MemTable() : nullptr;
  Integer Records = 0, Selected = 0;
  TDataSet* DS = Rows ? Rows->DataSet() : nullptr;
  const auto Walk = [&](auto&& Self, TGroupDataTreeNodeVx* Node) -> void {
    for (Integer I = 0; I < Node->Count(); ++I) {
      TGroupDataTreeNodeVx* Child = Node->DataItem(I);
      if (Child->NodeType() == dntDataGroupVx) {
        Self(Self, Child);
      } else if (Child->NodeType() == dntDataSetRecordVx) {
        ++Records;
        // When the grid has no selected rows, the record is counted without the cost of reading
        // it.
        if (Rows && DS && MemTable && Rows->SelectedRowCount() > 0) {
          TGroupInstantReadVx Read(MemTable, Child->DataSetRecordViewNo(), true);
          if (Rows->IsSelectedRow(DS->Bookmark())) ++Selected;
        }
      }
    }
  };
  Walk(Walk, this);
  if (Selected == 0) return 0;
  return Selected == Records ? 1 : 2;
}

void TGroupDataTreeNodeVx::SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) {
  // The range ends at the last data child, so the footers keep their place at the tail.
  if (Count() > 1) QuickSort(0, Count() - 1, Compare, ParamSort);
  if (TGridGroupDataTreeVx* T = Tree()) T->BuildChildrenIndex(this, false, -1, -1);
  if (ARecurse)
    for (Integer I = 0; I < Count(); ++I) DataItem(I)->SortData(Compare, ParamSort, true);
}

// ---------------------------------------------------------------------------
// The tree: construction and access
// ---------------------------------------------------------------------------

TGridGroupDataTreeVx::TGridGroupDataTreeVx(TGridDataGroupsVx* AGridDataGroups, TTreeNodeClassVx NodeClass)
    : TTreeListVx(NodeClass), FGridDataGroups(AGridDataGroups) {}

TGridGroupDataTreeVx::~TGridGroupDataTreeVx() { FFlatVisibleList.clear(); }

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::Root() const { return AsGroupNode(TTreeListVx::Root()); }

TCustomDBGridVx* TGridGroupDataTreeVx::Grid() const { return FGridDataGroups ? FGridDataGroups->Grid() : nullptr; }

// May be null, as may Grid() and MemTable(), which lets the tree exist without a grid or table;
// callers have to test the result.
IGridDataGroupsHostVx* TGridGroupDataTreeVx::GridHost() const {
  return FGridDataGroups ? FGridDataGroups->GridHost() : nullptr;
}

IMemTableVx* TGridGroupDataTreeVx::MemTable() const {
  IGridDataGroupsHostVx* G = GridHost();
  return G ? G->MemTable() : nullptr;
}

// ---------------------------------------------------------------------------
// Placing nodes
// ---------------------------------------------------------------------------

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::GetNodeToInsertForKey1(TGroupDataTreeNodeVx* ParentNode,
                                                                   const Variant& Key1, TSortOrderVx SortOrder,
                                                                   TNodeAttachModeVx& InsertMode) {
  // Finds by binary search where a child with Key1 belongs among the data children, which must
  // already be in SortOrder. The result is read together with InsertMode: naAddChildVx with a node
  // means that node has the key, naInsertVx means put the new node before it, naAddVx means put it
  // after the last. Null means the parent has no data children.
  const Integer Count = ParentNode->Count();
  InsertMode = naAddChildVx;
  if (Count == 0) return nullptr;
  // > 0: the child sorts after the key; < 0 before it.
  const auto Order = [&](Integer I) {
    const Integer C = CompareGroupKeyValues(ParentNode->DataItem(I)->KeyValue(), Key1);
    // Negating the result for a descending level lets the search below treat both directions as
    // ascending.
    return SortOrder == soDescVx ? -C : C;
  };
  if (Order(0) > 0) {
    InsertMode = naInsertVx;
    return ParentNode->DataItem(0);
  }
  // Rows that arrive in ascending order end here without a search, as the record numbers do within
  // a group during a rebuild.
  if (Order(Count - 1) < 0) {
    InsertMode = naAddVx;
    return ParentNode->DataItem(Count - 1);
  }
  // From here on the child at Lo never sorts after the key and the child at Hi never before it.
  // For keys 10, 20, 30, 40 and Key1 25, A goes 1, 2, 1; the next middle is 1 again, so the node
  // with 30 is returned with naInsertVx.
  Integer Hi = Count - 1, Lo = 0, A = Hi / 2;
  for (;;) {
    const Integer C = Order(A);
    Integer M;
    if (C > 0) {
      M = (A + Lo) / 2;
      Hi = A;
    } else if (C < 0) {
      M = (A + Hi) / 2;
      Lo = A;
    } else {
      InsertMode = naAddChildVx;
      return ParentNode->DataItem(A);
    }
    // The middle stops moving when Lo and Hi are neighbours and A is Lo, so the answer is the
    // child just after A. That child may itself have the key, hence the last comparison.
    if (M == A) {
      TGroupDataTreeNodeVx* Next = ParentNode->DataItem(std::min(A + 1, Count - 1));
      InsertMode = CompareGroupKeyValues(Next->KeyValue(), Key1) == 0 ? naAddChildVx : naInsertVx;
      return Next;
    }
    A = M;
  }
}

void TGridGroupDataTreeVx::AddDataNode(TGroupDataTreeNodeVx* Node, TGroupDataTreeNodeVx* Destination,
                                       TNodeAttachModeVx Mode, bool ReIndex) {
  // Attaches a node while keeping data children in front of the footers. Adding to the end of a
  // parent that has footers becomes an insert before its first footer; anything else is passed on
  // unchanged.
  if (Mode == naAddChildVx && Destination && Destination->FooterItemCount() > 0 && Destination->FullItemCount() > 0) {
    AddNode(Node, Destination->FooterItem(0), naInsertVx, true);
    return;
  }
  if (Mode == naAddVx && Destination) {
    TGroupDataTreeNodeVx* P = Destination->Parent();
    if (P && P->FooterItemCount() > 0) {
      AddNode(Node, P->FooterItem(0), naInsertVx, true);
      return;
    }
  }
  AddNode(Node, Destination, Mode, ReIndex);
}

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::AddChildDataNode(const String& Text, TGroupDataTreeNodeVx* Parent,
                                                             TObject* Data) {
  // A null parent means the root.
  if (!Parent) Parent = Root();
  auto* Node = AsGroupNode(CreateNodeApart(Text, Data));
  AddDataNode(Node, Parent, naAddChildVx, true);
  return Node;
}

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::AddRecordNodeForKey(const Variant& Key, Integer RecViewNo) {
  // Walks the key one level at a time, entering the group with the level's value or creating it.
  // For the key {A, B, 7} with A present and B not, it enters A, makes B below it and puts the
  // record in B. The record node is returned blank and needs FillRecordNode before the next search
  // among its siblings, which compares key values.
  TGroupDataTreeNodeVx* P = Root();
  bool Searching = true;
  const Integer N = FGridDataGroups->ActiveGroupLevelsCount();
  TNodeAttachModeVx Mode = naAddChildVx;
  for (Integer I = 0; I < N; ++I) {
    TGridDataGroupLevelVx* Level = FGridDataGroups->ActiveGroupLevels(I);
    const Variant KeyI = Key[I];
    TGroupDataTreeNodeVx* Neighbour = nullptr;
    if (Searching) {
      Neighbour = GetNodeToInsertForKey1(P, KeyI, Level->SortOrder(), Mode);
      if (Neighbour && Mode == naAddChildVx) {
        // DeleteRecordNodes leaves kept groups at -1; the first record to enter one lends it its
        // number again.
        if (Neighbour->DataSetRecordViewNo() == -1) Neighbour->SetDataSetRecordViewNo(RecViewNo);
        P = Neighbour;
        continue;
      }
    }
    auto* G = AsGroupNode(CreateNodeApart(String(), nullptr));
    if (Neighbour)
      AddDataNode(G, Neighbour, Mode, true);
    else
      AddDataNode(G, P, naAddChildVx, true);
    // A new group has no data children, so the deeper levels are created without a search.
    Searching = false;
    G->SetDataGroupLevel(Level);
    G->SetNodeType(dntDataGroupVx);
    G->SetDataSetRecordViewNo(RecViewNo);
    G->SetKeyValue(KeyI);
    // The text is asked for through the node, so its level, record number and key value are set
    // first.
    G->SetDisplayValue(Level->GetKeyValueAsText(G));
    G->SetExpanded(FGridDataGroups->DefaultStateExpanded());
    G->RowDataChanged();
    // The footers come before the first record or subgroup, which AddDataNode then places ahead of
    // them.
    G->ResetFooters();
    P = G;
  }
  auto* R = AsGroupNode(CreateNodeApart(String(), nullptr));
  TGroupDataTreeNodeVx* Neighbour = GetNodeToInsertForKey1(P, Key[N], soAscVx, Mode);
  // For a record, naAddChildVx would mean that a sibling has the same number. The new node then
  // goes before that sibling, since a record must not become the child of another record.
  if (Neighbour)
    AddDataNode(R, Neighbour, Mode == naAddChildVx ? naInsertVx : Mode, true);
  else
    AddDataNode(R, P, naAddChildVx, true);
  return R;
}

void TGridGroupDataTreeVx::FillRecordNode(TGroupDataTreeNodeVx* Node, Integer R, const Variant& Key) {
  Node->SetDataGroupLevel(nullptr);
  Node->SetNodeType(dntDataSetRecordVx);
  Node->SetDataSetRecordViewNo(R);
  Node->SetFullKey(Key);
  // Within its group a record is ordered by its view number, so this value has to match the number
  // at the end of the full key.
  Node->SetKeyValue(Variant(R));
  Node->RowDataChanged();
}

// ---------------------------------------------------------------------------
// Building and updating
// ---------------------------------------------------------------------------

void TGridGroupDataTreeVx::RebuildDataTreeEx(IMemTableVx* MemTable) {
  // Refills the tree but keeps the group nodes, so groups that still have records retain their
  // expanded state. Records are removed, every row is placed again, and groups that received none
  // are dropped at the end.
  if (!MemTable) return;
  {
    TGroupDataTreeUpdateVx Update(this);
    DeleteRecordNodes();
    if (Root()->FooterItemCount() != FGridDataGroups->Footers()->Count()) Root()->ResetFooters();
    const Integer N = FGridDataGroups->ActiveGroupLevelsCount();
    // The bounds are inclusive, so the array has N + 1 elements. With 2 active levels, row 5 gets
    // {value 0, value 1, 5}; without levels the key is only {5} and the records go directly below
    // the root.
    Variant Key = VarArrayCreate({0, N}, varVariant);
    const Integer Rows = MemTable->InstantReadRowCount();
    for (Integer R = 0; R < Rows; ++R) {
      TGroupInstantReadVx Read(MemTable, R, true);
      for (Integer I = 0; I < N; ++I) VarArrayPut(Key, FGridDataGroups->ActiveGroupLevels(I)->GetKeyValue(), {I});
      VarArrayPut(Key, Variant(R), {N});
      FillRecordNode(AddRecordNodeForKey(Key, R), R, Key);
    }
    DeleteEmptyNodes();
  }
  // The footer counting ends with the heights and the shown rows.
  if (AnyFooterItems()) {
    RecalculateFootersValues();
    return;
  }
  UpdateHeightsAndShownRows();
}

void TGridGroupDataTreeVx::RebuildDataTree(IMemTableVx* MemTable) {
  if (!MemTable) return;
  // Builds from nothing, unlike RebuildDataTreeEx: the group nodes are made anew and take the
  // default expanded state.
  Clear();
  // The grand-total footer nodes went with the rest.
  Root()->ResetFooters();
  {
    TGroupDataTreeUpdateVx Update(this);
    const Integer N = FGridDataGroups->ActiveGroupLevelsCount();
    Variant Key = VarArrayCreate({0, N}, varVariant);
    for (Integer R = 0; R < MemTable->InstantReadRowCount(); ++R) {
      TGroupInstantReadVx Read(MemTable, R, true);
      for (Integer I = 0; I < N; ++I) VarArrayPut(Key, FGridDataGroups->ActiveGroupLevels(I)->GetKeyValue(), {I});
      VarArrayPut(Key, Variant(R), {N});
      FillRecordNode(AddRecordNodeForKey(Key, R), R, Key);
    }
  }
  UpdateHeightsAndShownRows();
}

void TGridGroupDataTreeVx::ShiftRecordViewNumbers(Integer RecNum, Integer Delta, bool FromAbove) {
  // Moves the view numbers along when a row appears or goes. An insert at 3 turns 3 and 4 into 4
  // and 5; a delete of 3 turns 4 and 5 into 3 and 4. Groups carry a number too and shift with the
  // rest, while nodes at -1 are left alone.
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
    TGroupDataTreeNodeVx* Node = AsGroupNode(B);
    const Integer No = Node->DataSetRecordViewNo();
    if (No < 0 || (FromAbove ? No <= RecNum : No < RecNum)) continue;
    Node->SetDataSetRecordViewNo(No + Delta);
    if (Node->NodeType() != dntDataSetRecordVx) continue;
    // A record holds its number in three places: the field, the key value and the end of the full
    // key. They must change together, as searches and RecordChanged compare the keys.
    Node->SetKeyValue(Variant(No + Delta));
    Variant Key = Node->FullKey();
    if (KeyRecordIndex(Key) >= 0) {
      VarArrayPut(Key, Variant(No + Delta), {KeyRecordIndex(Key)});
      Node->SetFullKey(Key);
    }
  }
}

void TGridGroupDataTreeVx::RecordInserted(Integer RecNum) {
  IMemTableVx* MT = MemTable();
  if (!MT) return;
  IGridDataGroupsHostVx* G = GridHost();
  TDataSet* DS = G ? G->DataSet() : nullptr;
  TGroupDataTreeNodeVx* Node = nullptr;
  bool UserInsert = false;
  {
    TGroupDataTreeUpdateVx Update(this);
    // Done before the new node exists, so that RecNum is free and the new node is not shifted
    // itself.
    ShiftRecordViewNumbers(RecNum, 1, false);
    // The record the user is inserting: it takes the key of the group it
    // was inserted in, and that group's values.
    UserInsert = DS && DS->State() == dsInsert && MT->GetInstantReadCurRowNum() == RecNum;
    Variant InsertingKey;
    if (UserInsert) {
      // Taken before the clearing scope ends, because the key is needed again below to place the
      // node.
      InsertingKey = FGridDataGroups->InsertingKeyValue();
      // Consumed whatever happens next.
      TGroupKeyClearScope Clear(FGridDataGroups);
      // Has to run inside the scope, as it reads the inserting key from the grouping object.
      SetDataSetkeyValue();
    }
    TGroupInstantReadVx Read(MT, RecNum, true);
    Variant Key = FGridDataGroups->GetKeyValueForViewRecNo(RecNum);
    // The stored key counts only if it has as many levels as the current grouping; a key made
    // under other levels is ignored and the record is placed by its own values.
    const bool OwnKey = UserInsert && VarIsArray(InsertingKey) && KeyRecordIndex(InsertingKey) == KeyRecordIndex(Key);
    // A key from AppendDataRec ends in the largest Integer, so this search puts the record last in
    // its group. The real number is written into the key only afterwards.
    Node = AddRecordNodeForKey(OwnKey ? InsertingKey : Key, RecNum);
    if (OwnKey) {
      // The node keeps its real record number in its key.
      Key = InsertingKey;
      VarArrayPut(Key, Variant(RecNum), {KeyRecordIndex(Key)});
    }
    FillRecordNode(Node, RecNum, Key);
    // Opens the groups above the new record so that the row being inserted is shown.
    if (UserInsert) ExpandNodePathToView(Node);
  }
  RecalculateFootersValues();
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::RecordChanged(Integer RecNum) {
  TGroupDataTreeNodeVx* Node = GetNodeByRecordViewNo(RecNum);
  if (!Node || !MemTable()) return;
  const Variant Key = FGridDataGroups->GetKeyValueForViewRecNo(RecNum);
  // Both keys end in the same record number, so in practice a difference means that a group value
  // changed and the record belongs elsewhere.
  if (CompareGroupKeyValues(Node->FullKey(), Key) != 0) {
    // Must come first, because UpdateRecordNodePosInTree takes the new place from the node's own
    // key.
    Node->SetFullKey(Key);
    {
      TGroupDataTreeUpdateVx Update(this);
      UpdateRecordNodePosInTree(Node);
    }
    RebuildFlatVisibleList();
  } else {
    Node->RowDataChanged();
    // The record stays where it is, so only its row height can change, and only if the row is
    // shown.
    const Integer Index = IndexOfVisibleNode(Node);
    if (Index >= 0)
      if (IGridDataGroupsHostVx* G = GridHost()) G->UpdateDataRowHeight(Index);
  }
  RecalculateFootersValues();
}

void TGridGroupDataTreeVx::RecordDeleted(Integer RecNum) {
  {
    TGroupDataTreeUpdateVx Update(this);
    // Deleted before the numbers shift. After a shift the record that was at RecNum + 1 would have
    // the same number, and the lookup could find the wrong node.
    if (TGroupDataTreeNodeVx* Node = GetNodeByRecordViewNo(RecNum)) DeleteRecordNode(Node);
    ShiftRecordViewNumbers(RecNum, -1, true);
  }
  RecalculateFootersValues();
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::UpdateRecordNodePosInTree(TGroupDataTreeNodeVx* RecNode) {
  // Key and number are saved because the node is deleted and a new one is made; RecNode is not
  // valid after this call. Deleting first also removes groups that the record leaves empty.
  const Variant Key = RecNode->FullKey();
  const Integer R = RecNode->DataSetRecordViewNo();
  DeleteRecordNode(RecNode);
  TGroupInstantReadVx Read(MemTable(), R, true);
  FillRecordNode(AddRecordNodeForKey(Key, R), R, Key);
}

void TGridGroupDataTreeVx::DeleteRecordNode(TGroupDataTreeNodeVx* RecNode) {
  if (!RecNode) return;
  TGroupDataTreeNodeVx* P = RecNode->Parent();
  DeleteNode(RecNode, true);
  // Climbs from the record's group and removes each one left without data children; leftover
  // footers do not keep a group alive. If the record was the only one in B, and B the only group
  // in A, both go. The root is never removed.
  for (Integer I = 0; I < FGridDataGroups->ActiveGroupLevelsCount(); ++I) {
    if (!P || P == Root() || P->Count() > 0) break;
    TGroupDataTreeNodeVx* Up = P->Parent();
    DeleteNode(P, true);
    P = Up;
  }
}

void TGridGroupDataTreeVx::DeleteRecordNodes() {
  for (TBaseTreeNodeVx* B = GetLast(); B;) {
    // Taken before the deletion, since the walk cannot go on from a freed node.
    TBaseTreeNodeVx* Prev = GetPrevious(B);
    if (AsGroupNode(B)->NodeType() == dntDataSetRecordVx) DeleteNode(B, true);
    B = Prev;
  }
  // Empty groups of a level that is no longer active at their depth go.
  std::vector<TBaseTreeNodeVx*> Gone;
  const Integer N = FGridDataGroups->ActiveGroupLevelsCount();
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
    TGroupDataTreeNodeVx* Node = AsGroupNode(B);
    if (Node->NodeType() != dntDataGroupVx) continue;
    // Marks the group as having no record yet; AddRecordNodeForKey gives it the number of the
    // first record that enters it.
    Node->SetDataSetRecordViewNo(-1);
    const Integer Depth = Node->Level();
    // The depth test comes first, because ActiveGroupLevels has no entry for a depth beyond N.
    // Depth 1 corresponds to active level 0.
    if (Node->Count() == 0 && (Depth > N || FGridDataGroups->ActiveGroupLevels(Depth - 1) != Node->DataGroupLevel()))
      Gone.push_back(B);
  }
  for (auto It = Gone.rbegin(); It != Gone.rend(); ++It) DeleteNode(*It, true);
}

void TGridGroupDataTreeVx::DeleteEmptyNodes() {
  for (TBaseTreeNodeVx* B = GetFirst(); B;) {
    TGroupDataTreeNodeVx* Node = AsGroupNode(B);
    if (Node->NodeType() == dntDataGroupVx && Node->Count() == 0) {
      TBaseTreeNodeVx* Prev = GetPrevious(B);
      DeleteNode(B, true);
      // Steps back rather than on, so that a parent emptied by this deletion is looked at again.
      // If A holds only the empty B, A passes at first, B goes, and the walk returns to A and
      // removes it.
      B = Prev ? Prev : GetFirst();
      continue;
    }
    B = GetNext(B);
  }
}

void TGridGroupDataTreeVx::DeleteRecordNodesUpToLevel(Integer Level) {
  // The nodes of one level are disjoint subtrees: collect them first. The
  // grand-total footer nodes stay.
  std::vector<TBaseTreeNodeVx*> AtLevel;
  // Takes the nodes at exactly this depth, not those above it. Nothing is deleted during the walk,
  // so GetNext always starts from a live node.
  for (TBaseTreeNodeVx* N = GetFirst(); N; N = GetNext(N))
    if (N->Level() == Level && AsGroupNode(N)->NodeType() != dntDataGroupFooterVx) AtLevel.push_back(N);
  // The grid hears of it with the rebuild that follows; the active levels
  // are not yet the new ones here.
  for (auto It = AtLevel.rbegin(); It != AtLevel.rend(); ++It) DeleteNode(*It, true);
}

void TGridGroupDataTreeVx::SetDataSetkeyValue() {
  // Writes the group values of the inserting key into the current record's fields, so the new
  // record belongs to the group it was inserted in. Does nothing if no key is set.
  const Variant& Key = FGridDataGroups->InsertingKeyValue();
  if (!VarIsArray(Key)) return;
  // Stopping below KeyRecordIndex leaves out the last element, which is a record number and not a
  // field value.
  for (Integer I = 0; I < FGridDataGroups->ActiveGroupLevelsCount() && I < KeyRecordIndex(Key); ++I) {
    TColumnVx* C = FGridDataGroups->ActiveGroupColumns(I);
    IGridDataGroupsHostVx* G = GridHost();
    if (TField* F = C && G ? G->ColumnField(C) : nullptr) F->SetValue(Key[I]);
  }
}

// ---------------------------------------------------------------------------
// Shown rows
// ---------------------------------------------------------------------------

void TGridGroupDataTreeVx::BuildFlatVisibleList() const {
  FFlatVisibleList.clear();
  // Cleared here, so that FlatList() does not build again until the tree next changes.
  FFlatVisibleListObsolete = false;
  // Follows the visible nodes in tree order, so children of collapsed groups are left out, and
  // then filters the footers.
  for (TBaseTreeNodeVx* B = GetFirstVisible(); B; B = GetNextVisible(B, true)) {
    TGroupDataTreeNodeVx* Node = AsGroupNode(B);
    if (Node->NodeType() == dntDataGroupFooterVx) {
      TGroupDataTreeNodeVx* P = Node->Parent();
      // The grand totals are the grid's own footer rows.
      if (!P || P == Root()) continue;
      // The first footer of a FooterInGroupRow level is shown in the group row.
      TGridDataGroupLevelVx* L = P->DataGroupLevel();
      if (L && L->FooterInGroupRow() && P->FooterItemCount() > 0 && P->FooterItem(0) == Node) continue;
      if (Node->DataGroupFooter() && !Node->DataGroupFooter()->Visible()) continue;
    }
    FFlatVisibleList.push_back(Node);
  }
}

const std::vector<TGroupDataTreeNodeVx*>& TGridGroupDataTreeVx::FlatList() const {
  // The returned list is good only until the next change of the tree, which may empty or rebuild
  // it.
  if (FFlatVisibleListObsolete) BuildFlatVisibleList();
  return FFlatVisibleList;
}

void TGridGroupDataTreeVx::RebuildFlatVisibleList() {
  // Built before the host is told, so that a host reading the rows in its handler finds the new
  // list.
  BuildFlatVisibleList();
  VisibleChanged();
}

void TGridGroupDataTreeVx::VisibleChanged() {
  if (IGridDataGroupsHostVx* G = GridHost(); G && !G->GridDestroying()) G->DataGroupsVisibleChanged();
}

Integer TGridGroupDataTreeVx::FlatVisibleCount() const { return static_cast<Integer>(FlatList().size()); }

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::FlatVisibleItem(Integer Index) const {
  const std::vector<TGroupDataTreeNodeVx*>& L = FlatList();
  // An index out of range gives null, so callers have to test the result.
  if (Index < 0 || Index >= static_cast<Integer>(L.size())) return nullptr;
  return L[static_cast<std::size_t>(Index)];
}

Integer TGridGroupDataTreeVx::IndexOfVisibleNode(const TGroupDataTreeNodeVx* Node) const {
  const std::vector<TGroupDataTreeNodeVx*>& L = FlatList();
  const auto It = std::find(L.begin(), L.end(), Node);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

Integer TGridGroupDataTreeVx::IndexOfVisibleRecordViewNo(Integer RecordViewNo) const {
  const std::vector<TGroupDataTreeNodeVx*>& L = FlatList();
  // Compares nodes of any type, so a group row carrying this number can answer as well as the
  // record's own row. Gives -1 if there is no match.
  for (std::size_t I = 0; I < L.size(); ++I)
    if (L[I]->DataSetRecordViewNo() == RecordViewNo) return static_cast<Integer>(I);
  return -1;
}

// ---------------------------------------------------------------------------
// Order and expansion
// ---------------------------------------------------------------------------

Integer TGridGroupDataTreeVx::CompareNodes(TGroupDataTreeNodeVx* Node1, TGroupDataTreeNodeVx* Node2,
                                          TSortOrderVx SortOrder) {
  // Only groups have an order of their own here; for any other node the result is 0.
  if (Node1->NodeType() != dntDataGroupVx) return 0;
  const Integer C = CompareGroupKeyValues(Node1->KeyValue(), Node2->KeyValue());
  return SortOrder == soDescVx ? -C : C;
}

void TGridGroupDataTreeVx::ResortLevel(Integer LevelIndex, TSortOrderVx SortOrder) {
  const TCompareNodesVx Compare = [this, SortOrder](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject*) {
    return CompareNodes(AsGroupNode(A), AsGroupNode(B), SortOrder);
  };
  // LevelIndex counts from 0 while depth counts from 1, so the groups of level 1 are the children
  // of the nodes at depth 1. Level 0 has only the root as parent.
  if (LevelIndex == 0) {
    Root()->SortData(Compare, nullptr, false);
  } else {
    TGroupDataTreeUpdateVx Update(this);
    for (TGroupDataTreeNodeVx* N = GetFirstNodeAtLevel(LevelIndex); N; N = GetNextNodeAtLevel(N, LevelIndex))
      N->SortData(Compare, nullptr, false);
  }
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::CollapseLevel(Integer Level) {
  {
    // Level is a tree depth here, 1 for the outermost groups. The update scope covers the whole
    // loop, so the shown rows are rebuilt once after it and not for each group.
    TGroupDataTreeUpdateVx Update(this);
    for (TGroupDataTreeNodeVx* N = GetFirstNodeAtLevel(Level); N; N = GetNextNodeAtLevel(N, Level))
      if (N->NodeType() == dntDataGroupVx) N->SetExpanded(false);
  }
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::ExpandLevel(Integer Level) {
  {
    TGroupDataTreeUpdateVx Update(this);
    for (TGroupDataTreeNodeVx* N = GetFirstNodeAtLevel(Level); N; N = GetNextNodeAtLevel(N, Level))
      if (N->NodeType() == dntDataGroupVx) N->SetExpanded(true);
  }
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::ExpandNodePathToView(TGroupDataTreeNodeVx* Node) {
  bool Changed = false;
  {
    TGroupDataTreeUpdateVx Update(this);
    for (TGroupDataTreeNodeVx* P = Node ? Node->Parent() : nullptr; P && P != Root(); P = P->Parent())
      if (!P->Expanded()) {
        P->SetExpanded(true);
        Changed = true;
      }
  }
  // Inside an outer update, as in RecordInserted, the rebuild is left to the code that opened it.
  if (Changed && FUpdateCount == 0) RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::Clear() {
  TTreeListVx::Clear();
  // The root outlives the clearing but its footer nodes do not; a count left over would make
  // Count() subtract footers that are gone.
  Root()->FFooterItemCount = 0;
  FFlatVisibleList.clear();
  FFlatVisibleListObsolete = true;
}

void TGridGroupDataTreeVx::TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation, Integer,
                                       TBaseTreeNodeVx* OldParent) {
  // The shown list must never hold a freed node, and follows every change
  // of the shape on its next read.
  if (Operation == tlnNodeDeletedVx) {
    FFlatVisibleList.clear();
    // A footer node taken away is one footer less of its parent.
    auto* P = AsGroupNode(OldParent);
    if (P && Node && AsGroupNode(Node)->NodeType() == dntDataGroupFooterVx && P->FFooterItemCount > 0)
      --P->FFooterItemCount;
  }
  FFlatVisibleListObsolete = true;
}

void TGridGroupDataTreeVx::NodeDeleting(TBaseTreeNodeVx* Node) {
  // The list is emptied before the node goes, so that no pointer to it remains while the host is
  // told.
  FFlatVisibleList.clear();
  FFlatVisibleListObsolete = true;
  if (IGridDataGroupsHostVx* G = GridHost()) G->GroupNodeDeleting(Node);
}

void TGridGroupDataTreeVx::ExpandedChanged(TBaseTreeNodeVx* Node) {
  TTreeListVx::ExpandedChanged(Node);
  // During an update the list is only marked, so that many changes cost one rebuild.
  if (FUpdateCount == 0)
    RebuildFlatVisibleList();
  else
    FFlatVisibleListObsolete = true;
}

// ---------------------------------------------------------------------------
// Walking
// ---------------------------------------------------------------------------

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::GetFirstNodeAtLevel(Integer Level) const {
  for (TBaseTreeNodeVx* N = GetFirst(); N; N = GetNext(N))
    if (N->Level() == Level) return AsGroupNode(N);
  return nullptr;
}

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::GetNextNodeAtLevel(TGroupDataTreeNodeVx* Node, Integer Level) const {
  for (TBaseTreeNodeVx* N = Node ? GetNext(Node) : nullptr; N; N = GetNext(N))
    if (N->Level() == Level) return AsGroupNode(N);
  return nullptr;
}

TGroupDataTreeNodeVx* TGridGroupDataTreeVx::GetNodeByRecordViewNo(Integer RecordViewNo) const {
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
    TGroupDataTreeNodeVx* N = AsGroupNode(B);
    // The type test is needed because a group can carry the same number as one of its records.
    // This is a linear walk over the whole tree.
    if (N->NodeType() == dntDataSetRecordVx && N->DataSetRecordViewNo() == RecordViewNo) return N;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Footers and heights
// ---------------------------------------------------------------------------

bool TGridGroupDataTreeVx::AnyFooterItems() const { return FGridDataGroups && FGridDataGroups->AnyFooterItems(); }

void TGridGroupDataTreeVx::RebuildFooters() {
  {
    TGroupDataTreeUpdateVx Update(this);
    for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
      TGroupDataTreeNodeVx* N = AsGroupNode(B);
      // ResetFooters changes only the children of N, never N itself, so the walk can go on from
      // it.
      if (N->NodeType() == dntDataGroupVx) N->ResetFooters();
    }
    Root()->ResetFooters();
  }
  // With grouping inactive the footer nodes are still brought in line, but nothing is counted or
  // measured.
  if (!FGridDataGroups->Active()) return;
  // The footer counting ends with the heights and the shown rows.
  if (AnyFooterItems())
    RecalculateFootersValues();
  else
    UpdateHeightsAndShownRows();
}

void TGridGroupDataTreeVx::UpdateHeightsAndShownRows() {
  // A grid that shows grouped rows recomputes every height, the nodes'
  // first, when it hears that the shown rows changed.
  IGridDataGroupsHostVx* G = GridHost();
  const bool GridDoesIt = G && G->GridHandleAllocated() && !G->GridComponentState().Contains(csLoading) &&
                          !G->GridDestroying() && FGridDataGroups->IsGroupingWorks();
  // Heights come before the rebuild, because the rebuild is what tells the host to read the rows.
  if (!GridDoesIt) UpdateAllDataRowHeights();
  RebuildFlatVisibleList();
}

void TGridGroupDataTreeVx::RecalculateFootersValues() {
  // Returns without touching heights or shown rows if there are no footer items, so callers that
  // need these refreshed do it themselves.
  if (!AnyFooterItems()) return;
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
    TGroupDataTreeNodeVx* N = AsGroupNode(B);
    // The first of three passes: reset all totals, add every record, finalize. The passes cannot
    // be merged, because a footer is complete only after all records below it have been added.
    if (N->NodeType() == dntDataGroupFooterVx) N->BindFooter(N->DataGroupFooter());
  }
  if (IMemTableVx* MT = MemTable()) {
    for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
      TGroupDataTreeNodeVx* N = AsGroupNode(B);
      if (N->NodeType() != dntDataSetRecordVx) continue;
      // The aggregation may need the record's field values, so the read stays open on the record
      // during the call.
      TGroupInstantReadVx Read(MT, N->DataSetRecordViewNo(), true);
      AggregateValuesForDataNode(N);
    }
  }
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) {
    TGroupDataTreeNodeVx* N = AsGroupNode(B);
    TGridDataGroupFooterVx* F = N->NodeType() == dntDataGroupFooterVx ? N->DataGroupFooter() : nullptr;
    if (!F) continue;
    std::vector<Variant>& Values = N->FooterValueArr();
    // The footer's items may have changed in number since the node was bound; the smaller count
    // keeps J inside both lists.
    const Integer Items = std::min<Integer>(F->ColumnItems()->Count(), static_cast<Integer>(Values.size()));
    for (Integer J = 0; J < Items; ++J) F->ColumnItems()->Items(J)->FinalizeValue(Values[static_cast<std::size_t>(J)]);
  }
  UpdateHeightsAndShownRows();
}

void TGridGroupDataTreeVx::AggregateValuesForDataNode(TGroupDataTreeNodeVx* Node) {
  // Adds one record to the footers of every ancestor, root included. A record at depth 3 feeds its
  // own group, the outer group and the grand totals, once each.
  for (TGroupDataTreeNodeVx* P = Node ? Node->Parent() : nullptr; P; P = P->Parent()) {
    for (Integer K = 0; K < P->FooterItemCount(); ++K) {
      TGroupDataTreeNodeVx* FN = P->FooterItem(K);
      TGridDataGroupFooterVx* F = FN->DataGroupFooter();
      if (!F) continue;
      std::vector<Variant>& Values = FN->FooterValueArr();
      const Integer Items = std::min<Integer>(F->ColumnItems()->Count(), static_cast<Integer>(Values.size()));
      for (Integer J = 0; J < Items; ++J)
        F->ColumnItems()->Items(J)->AggregateValue(Values[static_cast<std::size_t>(J)], Node);
    }
  }
}

void TGridGroupDataTreeVx::UpdateAllDataRowHeights() {
  // Measures every node, including those in collapsed groups, and opens a read for each record, so
  // the cost grows with the whole table.
  for (TBaseTreeNodeVx* B = GetFirst(); B; B = GetNext(B)) AsGroupNode(B)->UpdateRowHeight();
}

}  // namespace vx
