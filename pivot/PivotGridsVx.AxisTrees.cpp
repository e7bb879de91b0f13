// The axis grouping trees of the pivot grid.

#include <algorithm>
#include <unordered_map>

#include "pivot/PivotGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPivotAxisTreeNodeVx)
VX_IMPLEMENT_CLASS(TPivotAxisGroupingTreeVx)

namespace {

// Only the node's text; FKeyValue keeps the real Null, so code that must tell a Null from a string
// with this text has to look at the key.
constexpr const char* SNullKeyText = "<Null>";
constexpr const char* SUnorderedSortValues = "Error Message";


}  // namespace

// ---------------------------------------------------------------------------
// TPivotAxisTreeNodeVx

TPivotAxisTreeNodeVx::TPivotAxisTreeNodeVx() {
  // No owner yet, so nothing is notified.
  SetExpanded(true);
}

TPivotAxisGroupingTreeVx* TPivotAxisTreeNodeVx::Owner() const {
  return static_cast<TPivotAxisGroupingTreeVx*>(TBaseTreeNodeVx::Owner());
}

// ---------------------------------------------------------------------------
// TPivotAxisGroupingTreeVx

TPivotAxisGroupingTreeVx::TPivotAxisGroupingTreeVx(IPivotAxisTreeGridVx* AGrid, TTreeNodeClassVx ItemClass,
                                                   TPivotAxisDirectionVx AAxisDir)
    : TTreeListVx(ItemClass), FAxisDir(AAxisDir), FFlatList(std::make_unique<TObjectListVx>()), FGrid(AGrid) {
  // The unchecked node casts in this class, in BuildTree and FlatList among them, rely on this
  // test.
  if (!ItemClass->InheritsFrom(TPivotAxisTreeNodeVx::StaticClass())) RaiseInvalidCast();
}

TPivotAxisGroupingTreeVx::~TPivotAxisGroupingTreeVx() = default;

TStringList* TPivotAxisGroupingTreeVx::ActualAxisFlds() const {
  return FGrid ? FGrid->PivotActualAxisFlds(FAxisDir) : nullptr;
}

// Totals can come ahead of their members on the vertical axis alone; on the horizontal one this is
// false whatever the grid says, so a column group is numbered after its children.
bool TPivotAxisGroupingTreeVx::AxisAggrBeforeData() const {
  return FAxisDir == padVerticalVx && FGrid && FGrid->RowAggrBeforeData();
}

TDataSet* TPivotAxisGroupingTreeVx::AxisTable() const { return FGrid ? FGrid->PivotAxisTable(FAxisDir) : nullptr; }

Integer TPivotAxisGroupingTreeVx::FlatListCount() const { return FFlatList->Count(); }

TPivotAxisTreeNodeVx* TPivotAxisGroupingTreeVx::FlatList(Integer Index) const {
  return static_cast<TPivotAxisTreeNodeVx*>(FFlatList->Items(Index));
}

namespace {

// Visits the descendants of Node depth first but not Node itself, so the root never reaches AProg.
// RowAggrBeforeData puts a parent ahead of its children, otherwise it follows them: group A with
// leaves x and y gives A, x, y or x, y, A. Without ConsideCollapsed a collapsed node is still
// visited and just its descendants are left out.
void ForAllChildren(TPivotAxisTreeNodeVx* Node, const TPivotTreeNodeIterativeEvent& AProg, TObject* Param,
                    bool RowAggrBeforeData, bool ConsideCollapsed) {
  for (Integer I = 0; I < Node->Count(); ++I) {
    TPivotAxisTreeNodeVx* Child = Node->Items(I);
    if (RowAggrBeforeData) AProg(Child, Param);
    if (ConsideCollapsed || Child->Expanded())
      ForAllChildren(Child, AProg, Param, RowAggrBeforeData, ConsideCollapsed);
    if (!RowAggrBeforeData) AProg(Child, Param);
  }
}

}  // namespace

void TPivotAxisGroupingTreeVx::ForAllNode(const TPivotTreeNodeIterativeEvent& AProg, TObject* Param,
                                          bool RowAggrBeforeData, bool ConsideCollapsed) {
  ForAllChildren(Root(), AProg, Param, RowAggrBeforeData, ConsideCollapsed);
}

// The key table lists every data key in order, each group's subtotals after
// its last member; so consecutive data keys share a prefix exactly when
// they belong to the same nodes down to that level.
void TPivotAxisGroupingTreeVx::BuildTree() {
  TDataSet* Table = AxisTable();
  TStringList* Flds = ActualAxisFlds();
  const Integer L = Flds ? Flds->Count() : 0;
  // A table without the axis fields raises before the old tree goes.
  std::vector<TField*> KeyFields;
  // Doubles as the sign that there is something to read: it stays null without a table, with a
  // closed one or with no axis fields, and the tree then ends up empty.
  TField* RecType = nullptr;
  if (Table && Table->Active() && L > 0) {
    for (Integer I = 0; I < L; ++I) KeyFields.push_back(Table->FieldByName(Flds->Strings(I)));
    RecType = Table->FieldByName(PivotRecTypeFieldNameVx);
  }
  // The flat list goes first because its entries point at the nodes that Clear() drops.
  FFlatList->Clear();
  Clear();
  if (!RecType) return;
  Table->DisableControls();
  try {
    // Path[D] is the latest node at depth D, counted from 0; Level() counts the same node as D +
    // 1.
    std::vector<TPivotAxisTreeNodeVx*> Path(static_cast<std::size_t>(L), nullptr);
    std::vector<Variant> Prev;
    std::vector<Variant> Key(static_cast<std::size_t>(L));
    Table->First();
    while (!Table->Eof()) {
      // Subtotal records make no nodes and do not touch Prev, so the data keys on both sides of
      // one are still compared with each other.
      if (RecType->AsInteger() == 0) {
        for (Integer I = 0; I < L; ++I) Key[static_cast<std::size_t>(I)] = KeyFields[static_cast<std::size_t>(I)]->Value();
        // A repeated key still makes a leaf of its own, so that nodes and
        // data records stay one to one.
        Integer Equal = Prev.empty() ? 0 : VarArrayEqualLevelForDepth(Prev, Key, L);
        Equal = std::min(Equal, L - 1);
        // Makes new nodes from the first differing depth down. With L = 2 the keys (A, x), (A, y),
        // (B, x) give Equal 0, 1, 0: A and x, then y under the same A, then B with an x of its
        // own. Another (B, x) has Equal 2, cut to 1, and adds a second leaf under B. Running down
        // to L - 1 also replaces the outdated deeper entries of Path.
        for (Integer D = Equal; D < L; ++D) {
          TBaseTreeNodeVx* Parent = D == 0 ? TTreeListVx::Root() : Path[static_cast<std::size_t>(D - 1)];
          const Variant& V = Key[static_cast<std::size_t>(D)];
          auto* Node = static_cast<TPivotAxisTreeNodeVx*>(AddChild(VarIsNull(V) ? String(SNullKeyText) : VarToStr(V),
                                                                   Parent, nullptr));
          // The key has L entries at each depth: the ancestors' values and the node's own, then
          // default Variants below D.
          Node->FKeyValue.assign(static_cast<std::size_t>(L), Variant());
          for (Integer I = 0; I <= D; ++I) Node->FKeyValue[static_cast<std::size_t>(I)] = Key[static_cast<std::size_t>(I)];
          Path[static_cast<std::size_t>(D)] = Node;
        }
        Prev = Key;
      }
      Table->Next();
    }
  } catch (...) {
    // A half-built tree is not kept: after a failure it is emptied and the exception goes on to
    // the caller.
    Table->EnableControls();
    Clear();
    throw;
  }
  Table->EnableControls();
}

// A snapshot of the nodes now in view, in axis order. It does not follow later sorting or
// expanding, so it has to be built again after either.
void TPivotAxisGroupingTreeVx::BuildFlatList() {
  FFlatList->Clear();
  ForAllNode([this](TPivotAxisTreeNodeVx* Node, TObject*) { FFlatList->Add(Node); }, nullptr, AxisAggrBeforeData(),
             false);
}

// Gives each node its position along the axis and enters the nodes in the grid's axis cells.
// Collapsed branches are numbered too, so expanding or collapsing changes no position, but a
// rebuilt tree or a new child order needs another run.
void TPivotAxisGroupingTreeVx::SetGridArrayAxisNums() {
  if (!FGrid) return;
  const Integer L = ActualAxisFlds() ? ActualAxisFlds()->Count() : 0;
  const Integer V = std::max<Integer>(FGrid->PivotValueFieldCount(), 1);
  const Integer FirstCol = FGrid->StartDataCol();
  const Integer FirstRow = FGrid->StartDataRow();
  FCurIncAxisNum = 0;
  ForAllNode(
      [&](TPivotAxisTreeNodeVx* Node, TObject*) {
        const Integer N = FCurIncAxisNum;
        const Integer Level = Node->Level();
        if (FAxisDir == padVerticalVx) {
          Node->FAxisPos = N;
          const Integer Row = N + FirstRow;
          // A node fills its own level and the deeper ones, its ancestors the levels above. With L
          // = 3 a node of Level 2 goes to columns 2 and 1 and its parent to column 0.
          for (Integer J = L - 1; J >= Level - 1; --J) FGrid->SetAxisCellTreeNode(FAxisDir, J, Row, Node);
          TPivotAxisTreeNodeVx* Up = Node->Parent();
          for (Integer J = Level - 2; J >= 0 && Up; --J, Up = Up->Parent())
            FGrid->SetAxisCellTreeNode(FAxisDir, J, Row, Up);
        } else {
          // Each node takes V neighbouring columns: with V = 3 the positions run 0, 3, 6. The key
          // rows refer to the node in the first of them, while row L + 1, filled when V is above
          // 1, refers to it in all of them.
          Node->FAxisPos = V * N;
          const Integer Col = V * N + FirstCol;
          for (Integer J = L - 1; J >= Level - 1; --J) FGrid->SetAxisCellTreeNode(FAxisDir, Col, J + 1, Node);
          TPivotAxisTreeNodeVx* Up = Node->Parent();
          for (Integer J = Level - 2; J >= 0 && Up; --J, Up = Up->Parent())
            FGrid->SetAxisCellTreeNode(FAxisDir, Col, J + 1, Up);
          if (V > 1)
            for (Integer K = 0; K < V; ++K) FGrid->SetAxisCellTreeNode(FAxisDir, Col + K, L + 1, Node);
        }
        ++FCurIncAxisNum;
      },
      nullptr, AxisAggrBeforeData(), true);
}

// Tells the grid, for each visible node and each level, how far the cell lies inside its group,
// whether it gets a sign and whether it is shown. It reads AxisPos, so SetGridArrayAxisNums has to
// run first.
void TPivotAxisGroupingTreeVx::SetVisArrayGridNums() {
  if (!FGrid) return;
  const Integer L = ActualAxisFlds() ? ActualAxisFlds()->Count() : 0;
  const Integer FirstCol = FGrid->StartDataCol();
  const Integer FirstRow = FGrid->StartDataRow();
  FRowNums.assign(static_cast<std::size_t>(L), 0);
  ForAllNode(
      [&](TPivotAxisTreeNodeVx* Node, TObject*) {
        const Integer Level = Node->Level();
        for (Integer I = 0; I < L; ++I) {
          const Integer Pos = FRowNums[static_cast<std::size_t>(I)];
          // With L = 2, totals last and group A holding x and y: at x level 0 has Pos 0 and opens
          // the group, so Sign and Show are true; at y Pos is 1 and both are false; at A Pos is 2
          // and level 0 is shown because it is A's own level. The last level never gets a sign.
          const bool Continues = Pos != 0 || I >= Level || I == L - 1;
          const bool Sign = !Continues;
          const bool Show = Continues ? I + 1 == Level : true;
          if (FAxisDir == padVerticalVx)
            FGrid->SetAxisCellGroupState(FAxisDir, I, Node->AxisPos() + FirstRow, Pos, Sign, Show);
          else
            FGrid->SetAxisCellGroupState(FAxisDir, Node->AxisPos() + FirstCol, I + 1, Pos, Sign, Show);
        }
        // A node lengthens the groups above it and ends those from its own level down: in the same
        // example the count of level 0 is 2 after y and 0 again after A.
        for (Integer J = 0; J < Level - 1 && J < L; ++J) ++FRowNums[static_cast<std::size_t>(J)];
        for (Integer K = std::max<Integer>(Level - 1, 0); K < L; ++K) FRowNums[static_cast<std::size_t>(K)] = 0;
      },
      nullptr, AxisAggrBeforeData(), false);
}

namespace {

// Reorders Node's children to Order (a permutation of them) by exchanges.
void ApplyChildOrder(TPivotAxisTreeNodeVx* Node, const std::vector<TPivotAxisTreeNodeVx*>& Order) {
  // Tracks where each child stands at the moment, which spares a search per exchange. From a, b, c
  // to c, a, b: exchanging 0 and 2 gives c, b, a, then 1 and 2 gives c, a, b.
  std::unordered_map<TPivotAxisTreeNodeVx*, Integer> Pos;
  for (Integer I = 0; I < Node->Count(); ++I) Pos[Node->Items(I)] = I;
  for (Integer I = 0; I < Node->Count(); ++I) {
    TPivotAxisTreeNodeVx* Want = Order[static_cast<std::size_t>(I)];
    TPivotAxisTreeNodeVx* Here = Node->Items(I);
    if (Want == Here) continue;
    const Integer J = Pos[Want];
    Node->Exchange(I, J);
    Pos[Here] = J;
    Pos[Want] = I;
  }
  Node->BuildVisibleItems();
}

}  // namespace

// Orders siblings by the grid values in one line: a row for the horizontal axis, a column for the
// vertical one. Level -1 sorts all levels, another value the nodes of that level within their
// parents. Values are found through AxisPos, so the positions must match the grid's cells at the
// call; they are not renumbered here.
void TPivotAxisGroupingTreeVx::SortData(Integer Level, Integer PivotGridAxisLine, TSortOrderVx ASortOrder) {
  if (!FGrid) return;
  FSortOrder = ASortOrder;
  const Integer FirstCol = FGrid->StartDataCol();
  const Integer FirstRow = FGrid->StartDataRow();
  auto LineValue = [&](TPivotAxisTreeNodeVx* Node) {
    return FAxisDir == padHorizontalVx ? FGrid->AxisCellValue(Node->AxisPos() + FirstCol, PivotGridAxisLine)
                                       : FGrid->AxisCellValue(PivotGridAxisLine, Node->AxisPos() + FirstRow);
  };
  // Every new order is worked out before any node moves, so a pair of
  // values that cannot be ordered leaves the tree as it was.
  std::vector<std::pair<TPivotAxisTreeNodeVx*, std::vector<TPivotAxisTreeNodeVx*>>> Orders;
  auto SortChildren = [&](TPivotAxisTreeNodeVx* Node) {
    if (Node->Count() < 2) return;
    std::vector<std::pair<Variant, TPivotAxisTreeNodeVx*>> Items;
    Items.reserve(static_cast<std::size_t>(Node->Count()));
    for (Integer I = 0; I < Node->Count(); ++I) Items.emplace_back(LineValue(Node->Items(I)), Node->Items(I));
    const bool Desc = ASortOrder == soDescVx;
    // Descending tests for greater instead of reversing the result, so equal values keep their
    // present order either way: 5a, 3, 5b becomes 5a, 5b, 3 descending and 3, 5a, 5b ascending.
    std::stable_sort(Items.begin(), Items.end(), [Desc](const auto& A, const auto& B) {
      TVariantRelationship R;
      try {
        R = DBVarCompareValue(A.first, B.first);
      } catch (const Exception&) {
        throw Exception(SUnorderedSortValues);
      }
      if (R == vrNotEqual) throw Exception(SUnorderedSortValues);
      return Desc ? R == vrGreaterThan : R == vrLessThan;
    });
    std::vector<TPivotAxisTreeNodeVx*> Order;
    Order.reserve(Items.size());
    for (auto& It : Items) Order.push_back(It.second);
    Orders.emplace_back(Node, std::move(Order));
  };
  // ForAllNode does not visit the root, so its children, level 1, are sorted by this call.
  if (Level == -1 || Level == 1) SortChildren(Root());
  if (Level != 1)
    ForAllNode(
        [&](TPivotAxisTreeNodeVx* Node, TObject*) {
          if (Level == -1 || Node->Level() == Level - 1) SortChildren(Node);
        },
        nullptr, true, true);
  for (auto& [Node, Order] : Orders) ApplyChildOrder(Node, Order);
}

// Sets the flag on the nodes of one level and in their key states, from which UpdateExpandedState
// can restore it. The update bracket keeps ExpandedChanged from telling the grid node by node.
void TPivotAxisGroupingTreeVx::SetLevelExpanded(Integer ALevel, bool IsExpanded) {
  FExpandedStateIterativeLevel = ALevel;
  BeginUpdate();
  {
    TScopeGuard End([&] { EndUpdate(); });
    ForAllNode(
        [&](TPivotAxisTreeNodeVx* Node, TObject*) {
          if (Node->Level() != FExpandedStateIterativeLevel) return;
          Node->SetExpanded(IsExpanded);
          if (Node->PivotKeyValueState()) Node->PivotKeyValueState()->SetExpanded(IsExpanded);
        },
        nullptr, true, true);
  }
  // Has to follow the guard's scope: while Updating() holds, ExpandedChanged does not reach the
  // grid. Null stands for a change of no single node.
  ExpandedChanged(nullptr);
}

// Works the other way from SetLevelExpanded: key states are copied to the nodes. A node without a
// state keeps its flag, which its constructor set to expanded. Collapsed branches are walked too,
// or the nodes inside them would miss their state.
void TPivotAxisGroupingTreeVx::UpdateExpandedState() {
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(); });
  ForAllNode(
      [](TPivotAxisTreeNodeVx* Node, TObject*) {
        if (Node->PivotKeyValueState()) Node->SetExpanded(Node->PivotKeyValueState()->Expanded());
      },
      nullptr, false, true);
}

// Goes by the nodes' own flags: a node inside a collapsed parent counts, and so does a leaf while
// its flag is set.
Integer TPivotAxisGroupingTreeVx::GetExpandedCounts(Integer ALevel) {
  FGetExpandedCountsResult = 0;
  ForAllNode(
      [&](TPivotAxisTreeNodeVx* Node, TObject*) {
        if (Node->Level() == ALevel && Node->Expanded()) ++FGetExpandedCountsResult;
      },
      nullptr, true, true);
  return FGetExpandedCountsResult;
}

// The parameter hides the method of the same name, so the caller chooses the order. A node x of
// Level 2 at position 3 is written as two spaces and then x : 3.
void TPivotAxisGroupingTreeVx::WriteTree(TStrings* Strings, bool AxisAggrBeforeData) {
  ForAllNode(
      [Strings](TPivotAxisTreeNodeVx* Node, TObject*) {
        Strings->Add(String(static_cast<std::size_t>(Node->Level()), ' ') + Node->Text() + " : " +
                     IntToStr(Node->AxisPos()));
      },
      nullptr, AxisAggrBeforeData, true);
}

// Node may be null, as from SetLevelExpanded, and the cast passes that on to the grid.
void TPivotAxisGroupingTreeVx::ExpandedChanged(TBaseTreeNodeVx* Node) {
  TTreeListVx::ExpandedChanged(Node);
  if (Updating() || !FGrid) return;
  auto* PivotNode = static_cast<TPivotAxisTreeNodeVx*>(Node);
  if (FAxisDir == padHorizontalVx)
    FGrid->ColExpandedChanged(PivotNode);
  else
    FGrid->RowExpandedChanged(PivotNode);
}

}  // namespace vx
