// Row categories of the vertical grid: the category settings, the category
// tree and its flat list of shown nodes, the three grouping rules, and the
// rows collection's sort by caption.

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBVertGridCategoryPropVx)
VX_IMPLEMENT_CLASS(TDBVertGridCategoryPropListVx)
VX_IMPLEMENT_CLASS(TDBVertGridCategoryTreeNodeVx)
VX_IMPLEMENT_CLASS(TDBVertGridCategoryTreeListVx)
VX_IMPLEMENT_CLASS(TDBVertGridRowCategoriesVx)

namespace {

bool IsLoading(TComponent* C) { return C && C->ComponentState().Contains(csLoading); }
bool IsDesigning(TComponent* C) { return C && C->ComponentState().Contains(csDesigning); }

// The grey of category rows without a colour of their own.
constexpr TColor CategoryDefaultColor = static_cast<TColor>(0xA4A0A0);

// Case-insensitive for the ASCII letters only; every other character is
// compared by its code.
Integer CompareCaptionsAsciiNoCase(const String& A, const String& B) {
  // Folds to capitals, so 'b' (98) compares as 'B' (66) and '_' (95) sorts after the letters. The
  // unsigned type makes values of 128 and up sort after ASCII instead of counting as negative.
  auto Fold = [](unsigned char C) -> unsigned char { return C >= 'a' && C <= 'z' ? C - ('a' - 'A') : C; };
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const unsigned char X = Fold(static_cast<unsigned char>(A[I]));
    const unsigned char Y = Fold(static_cast<unsigned char>(B[I]));
    if (X != Y) return X < Y ? -1 : 1;
  }
  // Equal over the common length: the shorter caption goes first, "Name" before "Name2".
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

TDBVertGridCategoryTreeNodeVx* AsNode(TBaseTreeNodeVx* Node) {
  return static_cast<TDBVertGridCategoryTreeNodeVx*>(Node);
}

// Every field-row node, walking backwards; category nodes stay.
void DeleteFieldRowNodes(TDBVertGridCategoryTreeListVx* Tree) {
  // The predecessor is read before the deletion, because N can't be asked afterwards. Field-row
  // nodes get no children (CheckParent refuses them), so a deletion doesn't take other nodes
  // along.
  for (TBaseTreeNodeVx* N = Tree->GetLast(); N;) {
    TBaseTreeNodeVx* Prev = Tree->GetPrevious(N);
    if (AsNode(N)->RowType() == vgctFieldRowVx) Tree->DeleteNode(N, true);
    N = Prev;
  }
}

}  // namespace

// The names double as keys: the rebuild finds an existing category node by this text, so a
// different text for a type leads to a different node. Rows without a field are passed in as
// ftUnknown and land in "(Unknown)".
String VertGridDataTypeCategoryName(TFieldType DataType) {
  switch (DataType) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
      return "Text";
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
    case ftSingle:
      return "Numeric";
    case ftBoolean:
      return "Boolean";
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      return "DateTime";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
      return "BLOB";
    case ftUnknown:
      return "(Unknown)";
    default:
      return "(Other)";
  }
}

// ===========================================================================
// Category properties
// ===========================================================================

TDBVertGridCategoryPropVx::TDBVertGridCategoryPropVx(TCollection* Collection) : TCollectionItem(Collection) {}

// Name and DisplayText go through their setters, which report a change; DefaultExpanded is copied
// without a notice.
void TDBVertGridCategoryPropVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBVertGridCategoryPropVx*>(Source);
  if (!Src) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetName(Src->Name());
  SetDisplayText(Src->DisplayText());
  FDefaultExpanded = Src->DefaultExpanded();
}

void TDBVertGridCategoryPropVx::SetName(const String& Value) {
  // Changed ends in the list's Update, which has the whole category tree rebuilt; this test spares
  // that when nothing changes.
  if (FName == Value) return;
  FName = Value;
  Changed(false);
}

void TDBVertGridCategoryPropVx::SetDisplayText(const String& Value) {
  if (FDisplayText == Value) return;
  FDisplayText = Value;
  Changed(false);
}

// Name "A1" with text "Address" gives "A1 - Address"; if both are "Address" it appears once. With
// one of them blank the other stands alone, and with both blank the inherited name is used.
String TDBVertGridCategoryPropVx::GetDisplayName() const {
  if (FName.empty() && FDisplayText.empty()) return TCollectionItem::GetDisplayName();
  if (FName.empty()) return FDisplayText;
  if (!FDisplayText.empty() && FDisplayText != FName) return FName + " - " + FDisplayText;
  return FName;
}

TDBVertGridCategoryPropListVx::TDBVertGridCategoryPropListVx(TDBVertGridRowCategoriesVx* RowCategories)
    : TCollection(TDBVertGridCategoryPropVx::StaticClass()), FRowCategories(RowCategories) {}

TDBVertGridCategoryPropListVx::~TDBVertGridCategoryPropListVx() {
  // The owner is going: nothing is told of the items that go with it.
  FRowCategories = nullptr;
}

TDBVertGridCategoryPropVx* TDBVertGridCategoryPropListVx::Add() {
  return static_cast<TDBVertGridCategoryPropVx*>(TCollection::Add());
}

// Exact, case-sensitive match; with duplicate names the first entry wins. An entry with an empty
// name is found by an empty Name, which is how the category of rows without a category name gets
// its settings.
TDBVertGridCategoryPropVx* TDBVertGridCategoryPropListVx::CategoryPropByName(const String& Name) const {
  for (TCollectionItem* It : *this) {
    auto* P = static_cast<TDBVertGridCategoryPropVx*>(It);
    if (P->Name() == Name) return P;
  }
  return nullptr;
}

TDBVertGridCategoryPropVx* TDBVertGridCategoryPropListVx::CategoryProp(Integer Index) const {
  return static_cast<TDBVertGridCategoryPropVx*>(Items(Index));
}

void TDBVertGridCategoryPropListVx::SetCategoryProp(Integer Index, TDBVertGridCategoryPropVx* Value) {
  SetItems(Index, Value);
}

TPersistent* TDBVertGridCategoryPropListVx::GetOwner() { return FRowCategories; }

// Item is null when the list changed as a whole. The cast passes that on, and CategoryPropsChanges
// ignores its argument and rebuilds everything in either case.
void TDBVertGridCategoryPropListVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (FRowCategories) FRowCategories->CategoryPropsChanges(static_cast<TDBVertGridCategoryPropVx*>(Item));
}

// ===========================================================================
// Category tree nodes
// ===========================================================================

TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeNodeVx::Item(Integer Index) const {
  return AsNode(Items(Index));
}

TDBVertGridCategoryTreeListVx* TDBVertGridCategoryTreeNodeVx::NodeOwner() const {
  return static_cast<TDBVertGridCategoryTreeListVx*>(Owner());
}

TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeNodeVx::NodeParent() const { return AsNode(Parent()); }

// Null stands for the root. A node already under Value is left alone and so keeps its place among
// its siblings.
void TDBVertGridCategoryTreeNodeVx::SetNodeParent(TDBVertGridCategoryTreeNodeVx* Value) {
  TDBVertGridCategoryTreeListVx* Tree = NodeOwner();
  if (!Value) Value = Tree->GetRoot();
  if (Value == Parent()) return;
  Tree->MoveTo(this, Value, naAddChildVx, true);
}

Integer TDBVertGridCategoryTreeNodeVx::GetIndex() const {
  // Positions are renumbered only on request, so look the node up.
  TBaseTreeNodeVx* P = Parent();
  if (!P) return -1;
  for (Integer I = 0; I < P->Count(); ++I)
    if (P->Items(I) == this) return I;
  return -1;
}

// Index is the position the node has after the move. On the way down it still occupies its old
// place, so the target shifts by one: among A B C D, moving A to 2 inserts it before the node at 3
// and gives B C A D. Moving A to 3 shifts to 4, past the last child, and adds it after D. A
// negative index means the front.
void TDBVertGridCategoryTreeNodeVx::SetIndex(Integer Index) {
  TBaseTreeNodeVx* P = Parent();
  const Integer Cur = GetIndex();
  if (!P || Index == Cur) return;
  if (Index > Cur) ++Index;
  if (Index >= P->Count())
    NodeOwner()->MoveTo(this, P->Items(P->Count() - 1), naAddAfterVx, true);
  else
    NodeOwner()->MoveTo(this, P->Items(std::max<Integer>(Index, 0)), naInsertVx, true);
}

void TDBVertGridCategoryTreeNodeVx::SetCategoryName(const String& Value) {
  if (FCategoryName == Value) return;
  FCategoryName = Value;
  // The notice leads to a rebuild of the tree. DefaultCheckRebuildRowCategories therefore writes
  // FCategoryName and FCategoryDisplayText directly.
  if (NodeOwner()) NodeOwner()->CategoryNameChanged();
}

String TDBVertGridCategoryTreeNodeVx::CategoryDisplayText() const {
  return FCategoryDisplayText.empty() ? FCategoryName : FCategoryDisplayText;
}

void TDBVertGridCategoryTreeNodeVx::SetCategoryDisplayText(const String& Value) {
  if (FCategoryDisplayText == Value) return;
  FCategoryDisplayText = Value;
  if (NodeOwner()) NodeOwner()->CategoryNameChanged();
}

void TDBVertGridCategoryTreeNodeVx::SortBySortIndex() {
  // The sibling positions before the sort break ties, so take them first.
  std::vector<TDBVertGridCategoryTreeNodeVx*> Kids;
  for (Integer I = 0; I < Count(); ++I) Kids.push_back(Item(I));
  if (Kids.size() < 2) return;
  std::vector<std::pair<TDBVertGridCategoryTreeNodeVx*, Integer>> Keyed;
  for (Integer I = 0; I < static_cast<Integer>(Kids.size()); ++I) Keyed.emplace_back(Kids[static_cast<size_t>(I)], I);
  // No node moves until the sort is finished. The comparison reads live sibling positions through
  // GetIndex, so moving nodes in between would change how ties come out.
  std::stable_sort(Keyed.begin(), Keyed.end(), [this](const auto& X, const auto& Y) {
    return CompareNodesBySortIndex(X.first, Y.first) < 0;
  });
  TDBVertGridCategoryTreeListVx* Tree = NodeOwner();
  // Re-add in order: each node moves to the end of this node's children.
  for (auto& K : Keyed) Tree->MoveTo(K.first, this, naAddChildVx, false);
  // The children's positions are rebuilt once, after the last move.
  Tree->BuildChildrenIndex(this, false, -1, -1);
}

Integer TDBVertGridCategoryTreeNodeVx::CompareNodesBySortIndex(TDBVertGridCategoryTreeNodeVx* A,
                                                              TDBVertGridCategoryTreeNodeVx* B) {
  // Categories without settings carry INT_MAX, so they come after those listed in CategoryProps
  // and keep their present order among themselves.
  if (A->FSortIndex != B->FSortIndex) return A->FSortIndex < B->FSortIndex ? -1 : 1;
  return A->GetIndex() - B->GetIndex();
}

Integer TDBVertGridCategoryTreeNodeVx::CalcRowHeight() {
  TDBVertGridCategoryTreeListVx* Tree = NodeOwner();
  TCustomDBVertGridVx* G = Tree ? Tree->RowCategories()->Grid() : nullptr;
  // A node without a tree, or a tree without a grid, has no height.
  if (!G) return 0;
  if (FRowType == vgctCategoryRowVx) {
    Integer H = G->CalcStdDefaultRowHeightForFont(Tree->RowCategories()->Font());
    if (!G->Options().Contains(dgvhRowLines)) H += 2 * G->GridLineWidth();
    return H;
  }
  // The standard height covers a node whose field row isn't set yet: CreateFieldRowNode assigns it
  // only after AddChild has put the node into the tree.
  return FFieldRow ? FFieldRow->CalcRowHeight() : G->CalcStdDefaultRowHeight();
}

// ===========================================================================
// The category tree
// ===========================================================================

TDBVertGridCategoryTreeListVx::TDBVertGridCategoryTreeListVx(TTreeNodeClassVx NodeClass,
                                                             TDBVertGridRowCategoriesVx* RowCategories)
    : TTreeListVx(NodeClass), FFlatList(std::make_unique<TObjectListVx>(false)), FRowCategories(RowCategories) {}

TDBVertGridCategoryTreeListVx::~TDBVertGridCategoryTreeListVx() {
  // The nodes go without telling the categories or the grid.
  FRowCategories = nullptr;
  // The list was created not to own its objects, so this drops pointers only; the nodes belong to
  // the tree.
  FFlatList->Clear();
}

TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::GetRoot() const { return AsNode(Root()); }

// The node is created outside the tree and gets its type before it is added, so the notices sent
// by AddNode already see the right RowType. A null Parent means the root.
TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::AddChild(TDBVertGridCategoryTreeNodeVx* Parent,
                                                                      TDBVertGridCategoryRowTypeVx RowType) {
  TBaseTreeNodeVx* Node = CreateNodeApart(String(), nullptr);
  AsNode(Node)->FRowType = RowType;
  try {
    AddNode(Node, Parent ? Parent : Root(), naAddChildVx, true);
  } catch (...) {
    // If adding failed before the node was linked in, nothing else owns it and it is freed here.
    // Once it has a parent it belongs to the tree.
    if (!Node->Parent()) delete Node;
    throw;
  }
  return AsNode(Node);
}

// Categories may be nested, field rows must stay leaves. Null and the root pass before RowType is
// looked at, so the root's own type doesn't matter.
void TDBVertGridCategoryTreeListVx::CheckParent(TDBVertGridCategoryTreeNodeVx* Parent) const {
  if (Parent && Parent != Root() && Parent->RowType() == vgctFieldRowVx)
    throw Exception(SVertGridFieldRowNodeSubnodesVx);
}

TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::CreateCategoryRow(
    TDBVertGridCategoryTreeNodeVx* Parent) {
  CheckParent(Parent);
  return AddChild(Parent, vgctCategoryRowVx);
}

TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::CreateFieldRowNode(TDBVertGridCategoryTreeNodeVx* Parent,
                                                                                TFieldRowVx* FieldRow) {
  CheckParent(Parent);
  TDBVertGridCategoryTreeNodeVx* Node = AddChild(Parent, vgctFieldRowVx);
  Node->FFieldRow = FieldRow;
  return Node;
}

// GetNext also reaches nodes under collapsed parents, unlike the GetNextVisible of the flat list,
// so a category is found whether it is shown or not. The match is exact and the first one wins;
// field-row nodes are passed over.
TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::CategoryTreeNodeByName(const String& Name) const {
  for (TBaseTreeNodeVx* N = GetFirst(); N; N = GetNext(N)) {
    TDBVertGridCategoryTreeNodeVx* C = AsNode(N);
    if (C->RowType() == vgctCategoryRowVx && C->CategoryName() == Name) return C;
  }
  return nullptr;
}

// Gives a tree without categories: one node for each row of the collection directly under the
// root, including rows that aren't showing, which the rebuild leaves out.
void TDBVertGridCategoryTreeListVx::InitTreeFromGridColumns() {
  Clear();
  TCustomDBVertGridVx* G = FRowCategories ? FRowCategories->Grid() : nullptr;
  if (!G) return;
  for (Integer I = 0; I < G->Rows()->Count(); ++I) CreateFieldRowNode(nullptr, G->Rows()->Items(I));
}

void TDBVertGridCategoryTreeListVx::Clear() { DeleteChildren(Root()); }

void TDBVertGridCategoryTreeListVx::DeleteChildren(TBaseTreeNodeVx* Node) {
  // The flat list holds plain pointers to nodes, so it is emptied before they are freed. The flag
  // makes the next reader build it again.
  FFlatList->Clear();
  FFlatListObsolete = true;
  TTreeListVx::DeleteChildren(Node);
  if (!FRowCategories) return;
  TCustomDBVertGridVx* G = FRowCategories->Grid();
  if (G && !G->IsDestroying()) G->Invalidate();
}

// The position in this list is the grid's row number when categories are active, and category
// nodes take a place just like field rows. An expanded category with two rows followed by a
// collapsed one with three gives four entries: category, row, row, category.
void TDBVertGridCategoryTreeListVx::BuildFlatList() {
  FFlatList->Clear();
  for (TBaseTreeNodeVx* N = GetFirstVisible(); N; N = GetNextVisible(N, true)) FFlatList->Add(N);
  FFlatListObsolete = false;
}

// Builds the list on demand but doesn't check Index; callers compare it with GetFlatItemsCount
// first.
TDBVertGridCategoryTreeNodeVx* TDBVertGridCategoryTreeListVx::GetFlatItem(Integer Index) {
  if (FFlatListObsolete) BuildFlatList();
  return AsNode(static_cast<TBaseTreeNodeVx*>(FFlatList->Items(Index)));
}

Integer TDBVertGridCategoryTreeListVx::GetFlatItemsCount() {
  if (FFlatListObsolete) BuildFlatList();
  return FFlatList->Count();
}

// A row under a collapsed category is not in the flat list and gives -1, the same as a row the
// tree doesn't know.
Integer TDBVertGridCategoryTreeListVx::FlatIndexOfFieldRow(TFieldRowVx* Row) {
  if (!Row) return -1;
  const Integer N = GetFlatItemsCount();
  for (Integer I = 0; I < N; ++I) {
    TDBVertGridCategoryTreeNodeVx* Node = GetFlatItem(I);
    if (Node->RowType() == vgctFieldRowVx && Node->FieldRow() == Row) return I;
  }
  return -1;
}

Integer TDBVertGridCategoryTreeListVx::FlatIndexOfNode(TDBVertGridCategoryTreeNodeVx* Node) {
  if (FFlatListObsolete) BuildFlatList();
  return Node ? FFlatList->IndexOf(Node) : -1;
}

void TDBVertGridCategoryTreeListVx::ExpandAll() {
  // Starts at the root's children; the root's own state isn't touched.
  for (Integer I = 0; I < Root()->Count(); ++I) Expand(Root()->Items(I), true);
}

void TDBVertGridCategoryTreeListVx::CollapseAll() {
  for (Integer I = 0; I < Root()->Count(); ++I) Collapse(Root()->Items(I), true);
}

void TDBVertGridCategoryTreeListVx::ExpandedChanged(TBaseTreeNodeVx* Node) {
  TTreeListVx::ExpandedChanged(Node);
  // Must be set before LayoutChanged below, so that a layout reading the flat list builds it anew
  // with the node's new state.
  FFlatListObsolete = true;
  if (!FRowCategories) return;
  TDBVertGridCategoryTreeNodeVx* C = AsNode(Node);
  // The state outlives the rebuilds through the category's settings.
  if (C->CategoryProp()) C->CategoryProp()->SetDefaultExpanded(C->Expanded());
  TCustomDBVertGridVx* G = FRowCategories->Grid();
  if (!G || G->IsDestroying()) return;
  G->LayoutChanged();
  G->RowCategoriesExpandedChanged(C);
}

void TDBVertGridCategoryTreeListVx::TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation,
                                                Integer OldIndex, TBaseTreeNodeVx* OldParent) {
  TTreeListVx::TreeChanged(Node, Operation, OldIndex, OldParent);
  FFlatListObsolete = true;
  // A deleted node must not stay reachable through the flat list.
  FFlatList->Clear();
  if (!FRowCategories) return;
  TCustomDBVertGridVx* G = FRowCategories->Grid();
  if (G && !G->IsDestroying()) G->Invalidate();
}

void TDBVertGridCategoryTreeListVx::CategoryNameChanged() {
  if (FRowCategories) FRowCategories->CheckRebuildRowCategories();
}

// ===========================================================================
// The grid's row categories
// ===========================================================================

TDBVertGridRowCategoriesVx::TDBVertGridRowCategoriesVx(TCustomDBVertGridVx* Grid)
    : FCategoryProps(std::make_unique<TDBVertGridCategoryPropListVx>(this)),
      FCurrentCategoryTree(
          std::make_unique<TDBVertGridCategoryTreeListVx>(TDBVertGridCategoryTreeNodeVx::StaticClass(), this)),
      FFont(std::make_unique<TFont>()),
      FGrid(Grid) {
  FCategoryProps->SetPropName("CategoryProps");
  // Besides the font's values this installs its change handler, which nothing else in the
  // constructor does.
  RefreshDefaultFont();
}

// The font's handler goes first because it leads back to the grid. The tree goes before the
// settings, since its nodes point at the entries in FCategoryProps.
TDBVertGridRowCategoriesVx::~TDBVertGridRowCategoriesVx() {
  FFont->SetOnChange(nullptr);
  FCurrentCategoryTree.reset();
  FCategoryProps.reset();
}

TPersistent* TDBVertGridRowCategoriesVx::GetOwner() { return FGrid; }

void TDBVertGridRowCategoriesVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBVertGridRowCategoriesVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  SetCategoryGroupingType(Src->CategoryGroupingType());
  SetCategoryProps(Src->CategoryProps());
  // StoredColor hands over clDefault as such. Color() would give the grey instead, and the copy
  // would then hold it as a colour of its own.
  SetColor(Src->StoredColor());
  SetExpandingGlyphStyle(Src->ExpandingGlyphStyle());
  SetRowMoveOptions(Src->RowMoveOptions());
  // A font of its own switches ParentFont off.
  if (Src->ParentFont())
    SetParentFont(true);
  else
    SetFont(Src->Font());
  // Active comes last, so that switching the categories on builds the tree with the grouping, the
  // settings and the font already copied.
  SetActive(Src->Active());
}

void TDBVertGridRowCategoriesVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // Only an empty tree is filled with plain row nodes. RowCategoriesActiveChanged then groups
  // them, or during loading leaves that to the first layout.
  if (Value && FCurrentCategoryTree->Root()->Count() == 0) FCurrentCategoryTree->InitTreeFromGridColumns();
  FGrid->RowCategoriesActiveChanged();
}

void TDBVertGridRowCategoriesVx::SetCategoryGroupingType(TCategoryGroupingTypeVx Value) {
  if (FCategoryGroupingType == Value) return;
  // Hands a pending edit over to the record before the nodes are torn down. Grouping by empty and
  // filled values also reads the fields, so it should see the edited value.
  if (FGrid->DataLink()->Active()) FGrid->DataLink()->UpdateRecord();
  FCategoryGroupingType = Value;
  // The rebuild keeps category nodes, so a "Text" category from grouping by data type would linger
  // as an empty one in the new grouping; clearing the tree removes it.
  FCurrentCategoryTree->Clear();
  CheckRebuildRowCategories();
}

void TDBVertGridRowCategoriesVx::SetCategoryProps(TDBVertGridCategoryPropListVx* Value) {
  if (Value != FCategoryProps.get()) FCategoryProps->Assign(Value);
}

TColor TDBVertGridRowCategoriesVx::Color() const { return FColor == clDefault ? CategoryDefaultColor : FColor; }

void TDBVertGridRowCategoriesVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FGrid->Invalidate();
}

void TDBVertGridRowCategoriesVx::SetExpandingGlyphStyle(TTreeViewGlyphStyleVx Value) {
  if (FExpandingGlyphStyle == Value) return;
  FExpandingGlyphStyle = Value;
  FGrid->Invalidate();
}

void TDBVertGridRowCategoriesVx::SetFont(TFont* Value) {
  // There is no explicit notice here: the copy fires the font's OnChange, and FontChanged switches
  // ParentFont off and lays out the grid.
  if (Value && Value != FFont.get()) FFont->Assign(Value);
}

void TDBVertGridRowCategoriesVx::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  RefreshDefaultFont();
  FGrid->Invalidate();
}

// The handler is taken off while the grid's font is copied. Otherwise FontChanged would take the
// copy for a font set by the user and switch ParentFont off, and the categories would no longer
// follow the grid. It is put back on failure too. With ParentFont off the font's values stay as
// they are.
void TDBVertGridRowCategoriesVx::RefreshDefaultFont() {
  const TNotifyEvent Handler = [this](TObject* S) { FontChanged(S); };
  FFont->SetOnChange(nullptr);
  if (FParentFont && FGrid->Font()) {
    try {
      FFont->Assign(FGrid->Font());
      TFontStyles Style = FFont->Style();
      Style.Include(fsBold);
      FFont->SetStyle(Style);
      FFont->SetColor(clWindow);
    } catch (...) {
      FFont->SetOnChange(Handler);
      throw;
    }
  }
  FFont->SetOnChange(Handler);
}

void TDBVertGridRowCategoriesVx::FontChanged(TObject*) {
  // While the grid is loading, a font change leaves ParentFont as it is and asks for no layout.
  if (IsLoading(FGrid)) return;
  FParentFont = false;
  if (FActive) FGrid->LayoutChanged();
}

void TDBVertGridRowCategoriesVx::CheckRebuildRowCategories() {
  // Expanding a node while the tree is built lays the grid out, and that
  // layout would rebuild the tree under the builder's feet: the build runs
  // under the layout lock, once at a time, and the lock's release lays out.
  if (FRebuilding) return;
  FRebuilding = true;
  FGrid->BeginLayout();
  try {
    if (FGrid->OnCheckRebuildRowCategories())
      FGrid->OnCheckRebuildRowCategories()(FGrid, FCurrentCategoryTree.get());
    else
      FGrid->DefaultCheckRebuildRowCategories(FCurrentCategoryTree.get());
  } catch (...) {
    // A failed build leaves FCategoryStructureObsolete as it was, so a structure marked obsolete
    // still counts as such. The builder's flag and the layout lock are released here too, or no
    // later build or layout could run.
    FRebuilding = false;
    FGrid->EndLayout();
    throw;
  }
  FRebuilding = false;
  // Cleared before EndLayout, whose layout would otherwise still find the structure obsolete.
  FCategoryStructureObsolete = false;
  FGrid->EndLayout();
}

void TDBVertGridRowCategoriesVx::CategoryPropsChanges(TDBVertGridCategoryPropVx*) {
  if (FGrid->IsDestroying()) return;
  CheckRebuildRowCategories();
}

// The grid's current row serves as index into the flat list. Null is returned while categories are
// inactive or the row lies outside the list.
TDBVertGridCategoryTreeNodeVx* TDBVertGridRowCategoriesVx::CurNode() {
  if (!FActive) return nullptr;
  const Integer R = FGrid->Row();
  if (R < 0 || R >= FCurrentCategoryTree->GetFlatItemsCount()) return nullptr;
  return FCurrentCategoryTree->GetFlatItem(R);
}

void TDBVertGridRowCategoriesVx::SetCurNode(TDBVertGridCategoryTreeNodeVx* Node) {
  // A node under a collapsed parent has no flat index; the grid's row then stays where it is.
  const Integer I = FCurrentCategoryTree->FlatIndexOfNode(Node);
  if (I >= 0) FGrid->SetRow(I);
}

// ===========================================================================
// The grid's side of the categories
// ===========================================================================

void TCustomDBVertGridVx::SetRowCategories(TDBVertGridRowCategoriesVx* Value) {
  if (Value != FRowCategories.get()) FRowCategories->Assign(Value);
}

bool TCustomDBVertGridVx::RowCategoriesActive() { return FRowCategories && FRowCategories->Active(); }

void TCustomDBVertGridVx::RowCategoriesStructureObsolete() {
  if (!FRowCategories) return;
  FRowCategories->CategoryStructureObsolete();
  if (!FRowCategories->Active() || Destroying()) return;
  // A row may be on its way out: no node may keep it until the rebuild.
  TDBVertGridCategoryTreeListVx* Tree = FRowCategories->CurrentCategoryTree();
  // The category nodes stay behind, so the rebuild can find them by name with their expanded
  // state.
  DeleteFieldRowNodes(Tree);
}

bool TCustomDBVertGridVx::RowCategoriesStructureIsObsolete() {
  return FRowCategories && FRowCategories->IsCategoryStructureObsolete();
}

void TCustomDBVertGridVx::CheckRebuildRowCategories() {
  if (FRowCategories) FRowCategories->CheckRebuildRowCategories();
}

// The flat-list methods use FRowCategories without a null test, unlike the ones above, so the
// categories must exist when they are called.
void TCustomDBVertGridVx::RebuildRowCategoriesFlatList() {
  TDBVertGridCategoryTreeListVx* Tree = FRowCategories->CurrentCategoryTree();
  if (Tree->FlatListObsolete()) Tree->BuildFlatList();
}

Integer TCustomDBVertGridVx::RowCategoriesFlatCount() {
  return FRowCategories->CurrentCategoryTree()->GetFlatItemsCount();
}

// Null means a category row as well as an index out of range; a caller that must tell them apart
// has to check the index itself.
TFieldRowVx* TCustomDBVertGridVx::RowCategoriesFlatFieldRow(Integer Index) {
  TDBVertGridCategoryTreeListVx* Tree = FRowCategories->CurrentCategoryTree();
  if (Index < 0 || Index >= Tree->GetFlatItemsCount()) return nullptr;
  TDBVertGridCategoryTreeNodeVx* Node = Tree->GetFlatItem(Index);
  return Node->RowType() == vgctFieldRowVx ? Node->FieldRow() : nullptr;
}

Integer TCustomDBVertGridVx::RowCategoriesFlatIndexOf(TFieldRowVx* Row) {
  return FRowCategories->CurrentCategoryTree()->FlatIndexOfFieldRow(Row);
}

Integer TCustomDBVertGridVx::RowCategoriesFlatRowHeight(Integer Index) {
  TDBVertGridCategoryTreeListVx* Tree = FRowCategories->CurrentCategoryTree();
  if (Index < 0 || Index >= Tree->GetFlatItemsCount()) return DefaultRowHeight();
  return Tree->GetFlatItem(Index)->CalcRowHeight();
}

void TCustomDBVertGridVx::RowCategoriesActiveChanged() {
  // The first layout after loading builds the tree.
  if (IsLoading(this)) {
    FRowCategories->CategoryStructureObsolete();
    return;
  }
  // Switching off empties the tree, category nodes included. What survives until the next
  // switch-on is the expanded state kept in CategoryProps.
  if (FRowCategories->Active())
    FRowCategories->CheckRebuildRowCategories();
  else
    FRowCategories->CurrentCategoryTree()->Clear();
  LayoutChanged();
}

void TCustomDBVertGridVx::RowCategoriesExpandedChanged(TDBVertGridCategoryTreeNodeVx* Node) {
  if (IsLoading(this)) return;
  const auto& Event = Node->Expanded() ? FOnRowCategoriesNodeExpanded : FOnRowCategoriesNodeCollapsed;
  // The last argument is null for a category without an entry in CategoryProps, so handlers must
  // allow for that.
  if (Event) Event(this, Node, Node->CategoryProp());
}

// The three groupings share one pattern: walk the rows in collection order, skip those not
// showing, find or create the category and hang a new node under it. Only grouping by category
// name then drops empty categories, applies the settings and sorts. The other two leave categories
// in the order they were first created.
void TCustomDBVertGridVx::DefaultCheckRebuildRowCategories(TDBVertGridCategoryTreeListVx* Tree) {
  // Field-row nodes go; category nodes stay with their state and place.
  DeleteFieldRowNodes(Tree);
  const bool Designing = IsDesigning(this);
  // A category at the end of the root, expanded at creation as asked.
  auto Category = [Tree](const String& Name, bool ExpandNew) {
    TDBVertGridCategoryTreeNodeVx* C = Tree->CategoryTreeNodeByName(Name);
    // An existing node comes back with its state untouched, so a category the user collapsed stays
    // collapsed after the rebuild; ExpandNew counts for new nodes only.
    if (C) return C;
    C = Tree->CreateCategoryRow(nullptr);
    C->FCategoryName = Name;
    if (ExpandNew) C->SetExpanded(true);
    return C;
  };
  TDBVertGridRowsVx* R = Rows();
  switch (FRowCategories->CategoryGroupingType()) {
    case cgtFieldRowCategoryNameVx: {
      TDBVertGridCategoryTreeNodeVx* Unnamed = nullptr;
      for (Integer I = 0; I < R->Count(); ++I) {
        TFieldRowVx* Row = R->Items(I);
        if (!Row->Showing()) continue;
        TDBVertGridCategoryTreeNodeVx* C = Tree->CategoryTreeNodeByName(Row->CategoryName());
        if (!C) {
          C = Tree->CreateCategoryRow(nullptr);
          C->FCategoryName = Row->CategoryName();
          // Rows with an empty category name share one node. Its name stays empty, as that is the
          // key for finding it again; only the display text gets the caption.
          if (C->FCategoryName.empty()) {
            C->FCategoryDisplayText = SVertGridNotAssignedCategoryVx;
            Unnamed = C;
          }
        }
        Tree->CreateFieldRowNode(C, Row);
      }
      TDBVertGridCategoryTreeNodeVx* Root = Tree->GetRoot();
      // Position breaks ties in the sort below, so a newly created unnamed category is put last:
      // rows of categories B, none and A give B, A, unnamed. An entry with an empty name in
      // CategoryProps overrides this through its index.
      if (Unnamed && Root->Count() > 1) Unnamed->SetIndex(Root->Count() - 1);
      // Backwards, so that a deletion doesn't shift the children still to be visited. This also
      // removes categories kept from an earlier build whose rows are now hidden or moved
      // elsewhere.
      for (Integer I = Root->Count() - 1; I >= 0; --I)
        if (Root->Item(I)->Count() == 0) Tree->DeleteNode(Root->Item(I), true);
      for (Integer I = 0; I < Root->Count(); ++I) {
        TDBVertGridCategoryTreeNodeVx* C = Root->Item(I);
        if (TDBVertGridCategoryPropVx* P = FRowCategories->CategoryProps()->CategoryPropByName(C->CategoryName())) {
          // Unlinked while the state is set. ExpandedChanged copies the node's state into its
          // linked settings, so at design time, where each category is expanded, DefaultExpanded
          // would be overwritten with true.
          C->FCategoryProp = nullptr;
          // The order of CategoryProps becomes the order of the categories. With Address and Name
          // listed and Name, Misc and Address found, the indexes are 1, INT_MAX and 0, which sorts
          // to Address, Name, Misc.
          C->FSortIndex = P->Index();
          C->SetExpanded(Designing || P->DefaultExpanded());
          C->FCategoryDisplayText = P->DisplayText();
          // The unnamed category never shows a blank caption.
          if (C->FCategoryName.empty() && C->FCategoryDisplayText.empty())
            C->FCategoryDisplayText = SVertGridNotAssignedCategoryVx;
          C->FCategoryProp = P;
        } else {
          C->FCategoryProp = nullptr;
          C->FSortIndex = INT_MAX;
          // Without settings there is nowhere to keep the state, so outside the designer each
          // rebuild collapses such a category.
          C->SetExpanded(Designing);
          if (C->FCategoryName.empty())
            C->FCategoryDisplayText = SVertGridNotAssignedCategoryVx;
          else
            C->FCategoryDisplayText.clear();
        }
      }
      Root->SortBySortIndex();
      break;
    }
    case cgtEmptyNotEmptyValueVx:
      for (Integer I = 0; I < R->Count(); ++I) {
        TFieldRowVx* Row = R->Items(I);
        if (!Row->Showing()) continue;
        TField* F = Row->Field();
        // A row without a field counts as filled. A null value usually reads as an empty string
        // and so counts as empty.
        if (F && F->AsString().empty())
          Tree->CreateFieldRowNode(Category(SVertGridEmptyValuesCategoryVx, Designing), Row);
        else
          Tree->CreateFieldRowNode(Category(SVertGridFilledValuesCategoryVx, true), Row);
      }
      break;
    case cgtFieldDataTypeVx:
      for (Integer I = 0; I < R->Count(); ++I) {
        TFieldRowVx* Row = R->Items(I);
        if (!Row->Showing()) continue;
        TField* F = Row->Field();
        Tree->CreateFieldRowNode(Category(VertGridDataTypeCategoryName(F ? F->DataType() : ftUnknown), Designing), Row);
      }
      break;
  }
}

TDBVertGridRowsSortOrderVx TCustomDBVertGridVx::RowsSortOrder() const { return Rows()->SortOrder(); }

void TCustomDBVertGridVx::SetRowsSortOrder(TDBVertGridRowsSortOrderVx Value) { Rows()->SetSortOrder(Value); }

void TCustomDBVertGridVx::RowsSortOrderChanged() { LayoutChanged(); }

// ===========================================================================
// The rows collection's sort order
// ===========================================================================

void TDBVertGridRowsVx::SetSortOrder(TDBVertGridRowsSortOrderVx Value) {
  if (FSortOrder == Value) return;
  // Original positions are saved only when leaving index order. Rows C, A, B get 0, 1, 2;
  // switching between the caption orders keeps those numbers, and going back to index order
  // restores C, A, B.
  const TDBVertGridRowsSortOrderVx Old = FSortOrder;
  FSortOrder = Value;
  BeginUpdate();
  {
    TScopeGuard End([&] { EndUpdate(); });
    FOrdersItemsObsolete = true;
    // Leaving index order: each row remembers where it stood.
    if (Old == vgsoByFieldRowIndexVx)
      for (Integer I = 0; I < Count(); ++I) static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(I))->FSrcItemIndex = I;
    ResortOrderedItems();
    FOrdersItemsObsolete = false;
  }
  // The grid is told only after the block above has ended the update, when the rows already stand
  // in their new order.
  if (TCustomDBVertGridVx* G = GetGrid(); G && !G->IsDestroying()) G->RowsSortOrderChanged();
}

// Works on a separate list: captions and rows are copied into FOrderedList, sorted there, and the
// collection is then moved to match. The captions stay in the list as the snapshot
// CheckResortItems compares against.
void TDBVertGridRowsVx::ResortOrderedItems() {
  const bool SavedInternal = FInternalUpdating;
  FInternalUpdating = true;
  BeginUpdate();
  // EndUpdate comes before the flag is restored, so what it triggers still sees the update as
  // internal. The saved value, not false, is put back in case the caller had set it already.
  TScopeGuard End([&] {
    EndUpdate();
    FInternalUpdating = SavedInternal;
  });
  FOrderedList->Clear();
  for (Integer I = 0; I < Count(); ++I) {
    auto* Row = static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(I));
    FOrderedList->AddObject(Row->RowLabel()->Caption(), Row);
  }
  const TDBVertGridRowsSortOrderVx Order = FSortOrder;
  FOrderedList->CustomSort([Order](TStringList* List, Integer A, Integer B) -> Integer {
    if (Order == vgsoByFieldRowIndexVx) {
      const Integer X = static_cast<TFieldRowVx*>(List->Objects(A))->FSrcItemIndex;
      const Integer Y = static_cast<TFieldRowVx*>(List->Objects(B))->FSrcItemIndex;
      return X < Y ? -1 : (X > Y ? 1 : 0);
    }
    // Equal captions compare as 0, which leaves their order to CustomSort. The result is -1, 0 or
    // 1, so it can simply be negated for descending order.
    const Integer C = CompareCaptionsAsciiNoCase(List->Strings(A), List->Strings(B));
    return Order == vgsoByFieldRowCaptionDescVx ? -C : C;
  });
  for (Integer I = 0; I < FOrderedList->Count(); ++I)
    static_cast<TFieldRowVx*>(FOrderedList->Objects(I))->SetIndex(I);
}

// Sorts only if a count or caption differs from the snapshot of the last sort, as after a row was
// added, removed or renamed. The comparison is exact, so a change of case brings a new sort even
// though it may not alter the order. Rows with equal captions that changed places go unnoticed.
void TDBVertGridRowsVx::CheckResortItems() {
  // Cleared first: the checks below read the rows through the collection.
  FOrdersItemsObsolete = false;
  bool InOrder = FOrderedList->Count() == Count();
  for (Integer I = 0; InOrder && I < Count(); ++I)
    InOrder = static_cast<TFieldRowVx*>(TGridAxisBarsVx::Items(I))->RowLabel()->Caption() == FOrderedList->Strings(I);
  if (!InOrder) ResortOrderedItems();
  // Cleared once more, as moving the rows in a sort may have set it again.
  FOrdersItemsObsolete = false;
}

}  // namespace vx

// A property equal to its Default is not streamed, so a default must match the member's initial
// value, or a form saved with it would load with another.
VX_PUBLISHED(vx::TDBVertGridCategoryPropVx) {
  using T = vx::TDBVertGridCategoryPropVx;
  Prop("Name", &T::Name, &T::SetName);
  Prop("DisplayText", &T::DisplayText, &T::SetDisplayText);
  Prop("DefaultExpanded", &T::DefaultExpanded, &T::SetDefaultExpanded).Default(false);
}

VX_PUBLISHED(vx::TDBVertGridCategoryPropListVx) {}
VX_PUBLISHED(vx::TDBVertGridCategoryTreeNodeVx) {}
VX_PUBLISHED(vx::TDBVertGridCategoryTreeListVx) {}

VX_PUBLISHED(vx::TDBVertGridRowCategoriesVx) {
  using T = vx::TDBVertGridRowCategoriesVx;
  Prop("Active", &T::Active, &T::SetActive).Default(false);
  Prop("CategoryGroupingType", &T::CategoryGroupingType, &T::SetCategoryGroupingType)
      .Default(vx::cgtFieldRowCategoryNameVx);
  Prop("CategoryProps", &T::CategoryProps, &T::SetCategoryProps);
  // Reads StoredColor, so clDefault itself is compared and streamed, not the grey that Color()
  // makes of it.
  Prop("Color", &T::StoredColor, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("ExpandingGlyphStyle", &T::ExpandingGlyphStyle, &T::SetExpandingGlyphStyle).Default(vx::tvgsDefaultVx);
  // Streamed only when the font is the categories' own; with ParentFont on, RefreshDefaultFont
  // derives it from the grid's font again.
  Prop("Font", &T::Font, &T::SetFont).StoredFn([](vx::TObject* O) { return !static_cast<T*>(O)->ParentFont(); });
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  Prop("RowMoveOptions", &T::RowMoveOptions, &T::SetRowMoveOptions).Default(vx::TDBVGCategoriesRowMoveOptionsVx{});
}
