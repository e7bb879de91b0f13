// The data grid's grouping settings: levels bound to columns by name (and
// unbound when their column goes), the active levels, when grouping works,
// the group row caption, the full group key and the level's stored values.

#include "dbgrid/tests/MemTableDoubleTestSupport.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"

namespace vx::test {
namespace {

// The grid double with its streaming brackets in reach.
class TLoadingTestGrid : public TMemTableTestGrid {
 public:
  using TMemTableTestGrid::TMemTableTestGrid;
  using TMemTableTestGrid::Loaded;
  using TMemTableTestGrid::Loading;
  using TMemTableTestGrid::SetDesigning;
};

// Whether a writer would write the property.
bool Written(TObject* Instance, const char* Name) {
  // Both conditions are needed: a property may count as stored and still be left out because it
  // holds its default.
  return IsStoredProp(Instance, Name) && !IsDefaultPropertyValue(Instance, GetPropInfo(Instance, Name));
}

class GroupingTest : public MemTableGridFixture {
 protected:
  void SetUp() override {
    MemTableGridFixture::SetUp();
    // The columns have to exist before a test looks one up with Col or binds a level to it.
    Grid->Columns()->RebuildColumns();
    Groups = Grid->DataGrouping();
    // Counts the notifications, so a test can tell one change from none or from several.
    Grid->SetOnActiveGroupingStructChanged([this](TObject*) { ++StructChanges; });
  }

  // Gives null for an unknown field, which AddLevel would take as a wish for an unbound level.
  TColumnVx* Col(const char* FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == FieldName) return Grid->Columns()->Columns(I);
    return nullptr;
  }

  // Binds through the column's name, the way a level read from a stream is bound; a null column
  // leaves the level without one.
  TDBGridVxDataGroupLevelVx* AddLevel(TColumnVx* Column) {
    auto* L = static_cast<TDBGridVxDataGroupLevelVx*>(Groups->GroupLevels()->Add());
    if (Column) L->SetColumnName(Column->GetName());
    return L;
  }

  // A group node of Level holding Records record nodes.
  TGroupDataTreeNodeVx* GroupNode(TGridDataGroupLevelVx* Level, const String& Display, Integer Records) {
    TGridGroupDataTreeVx* Tree = Groups->GroupDataTree();
    // The node is hung under the root by hand, so caption tests can choose the record count
    // freely, whatever the table holds.
    auto* N = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", nullptr, nullptr));
    N->SetNodeType(dntDataGroupVx);
    N->SetDataGroupLevel(Level);
    // Key and display value are the same text here, which lets a test recognise either one in a
    // result.
    N->SetKeyValue(Variant(Display));
    N->SetDisplayValue(Display);
    // The children carry no data; they are there to be counted.
    for (Integer I = 0; I < Records; ++I) Tree->AddChild("", N, nullptr);
    return N;
  }

  TDBGridVxDataGroupsVx* Groups = nullptr;
  Integer StructChanges = 0;
};

TEST_F(GroupingTest, GroupRowCaptionIsTitleValueAndCountThenTheEvents) {
  TColumnVx* City = Col("CITY");
  City->Title()->SetCaption("City");
  TDBGridVxDataGroupLevelVx* L = AddLevel(City);
  TGroupDataTreeNodeVx* Node = GroupNode(L, "Paris", 12);
  // The title comes from the column, the value from the node and the 12 from the node's children.
  EXPECT_EQ(L->GetGroupRowText(Node), "City: Paris (12)");

  // Footer nodes at the end of the children are not records of the group.
  Node->SetFooterItemCount(2);
  // FullItemCount includes the footers, 12 + 2, so the caption cannot simply use it as the number
  // of records.
  EXPECT_EQ(Node->FullItemCount(), 14);
  EXPECT_EQ(L->GetGroupRowText(Node), "City: Paris (12)");
  Node->SetFooterItemCount(0);
  EXPECT_EQ(Node->FullItemCount(), 12);

  std::vector<String> Calls;
  Grid->SetOnDataGroupGetRowText([&](TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* N, String& Text) {
    EXPECT_EQ(Sender, Grid);
    EXPECT_EQ(N, Node);
    // Records the text as it arrives, which shows both the order of the handlers and that each
    // gets the result of the one before.
    Calls.push_back("grid:" + Text);
    Text += "!";
  });
  L->SetOnGetGroupRowText([&](TCustomDBGridVx*, TGroupDataTreeNodeVx*, String& Text) {
    Calls.push_back("level:" + Text);
    Text = "[" + Text + "]";
  });
  // The grid's handler adds the mark first and the level's puts the brackets around it; the other
  // order would leave the mark outside.
  EXPECT_EQ(L->GetGroupRowText(Node), "[City: Paris (12)!]");
  EXPECT_EQ(Calls, (std::vector<String>{"grid:City: Paris (12)", "level:City: Paris (12)!"}));
}

TEST_F(GroupingTest, DeletingTheColumnUnbindsItsLevelsAndSilencesTheirEvents) {
  TColumnVx* City = Col("CITY");
  City->Title()->SetCaption("City");
  TDBGridVxDataGroupLevelVx* L1 = AddLevel(City);
  // A second level on the same column, since unbinding just the first match would leave this one
  // pointing at a freed column.
  TDBGridVxDataGroupLevelVx* L2 = AddLevel(City);
  TDBGridVxDataGroupLevelVx* Other = AddLevel(Col("NAME"));
  ASSERT_EQ(Groups->ActiveGroupLevelsCount(), 3);
  Integer EventCalls = 0;
  L1->SetOnGetGroupRowText([&](TCustomDBGridVx*, TGroupDataTreeNodeVx*, String&) { ++EventCalls; });
  L1->SetOnGetKeyValue([&](TCustomDBGridVx*, TDBGridVxDataGroupLevelVx*, Variant&) { ++EventCalls; });
  L1->SetOnGetKeyValueAsText([&](TCustomDBGridVx*, TGroupDataTreeNodeVx*, const Variant&, String&) { ++EventCalls; });
  Grid->SetOnDataGroupGetRowText([&](TCustomDBGridVx*, TGroupDataTreeNodeVx*, String&) { ++EventCalls; });

  delete City;

  // The levels themselves stay in the collection; they lose their column and with it their place
  // among the active levels.
  EXPECT_EQ(Groups->GroupLevels()->Count(), 3);
  EXPECT_EQ(L1->Column(), nullptr);
  EXPECT_EQ(L2->Column(), nullptr);
  EXPECT_EQ(L1->ColumnName(), "");
  EXPECT_NE(Other->Column(), nullptr);
  ASSERT_EQ(Groups->ActiveGroupLevelsCount(), 1);
  // Third among all levels, yet now first among the active ones.
  EXPECT_EQ(Groups->ActiveGroupLevels(0), Other);
  TGroupDataTreeNodeVx* Node = GroupNode(L1, "Paris", 3);
  // Without a column there is no title to put in front, and neither the grid's nor the level's
  // handler is asked.
  EXPECT_EQ(L1->GetGroupRowText(Node), "Paris (3)");
  EXPECT_TRUE(VarIsNull(L1->GetKeyValue()));
  // With no column to format the key, the text falls back to the display value kept in the node.
  EXPECT_EQ(L1->GetKeyValueAsText(Node), "Paris");
  EXPECT_EQ(EventCalls, 0);
}

TEST_F(GroupingTest, ALevelTakesOnlyColumnsOfItsOwnGrid) {
  TDBGridVxDataGroupLevelVx* L = AddLevel(Col("CITY"));
  auto* Other = new TMemTableTestGrid(Form);
  Other->SetDataSource(Source);
  Other->Columns()->RebuildColumns();
  // Comes from the same data source, so only the grid it belongs to sets it apart from an
  // acceptable column.
  TColumnVx* Foreign = Other->Columns()->Columns(1);
  try {
    L->SetColumn(Foreign);
    // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL() << "no exception";
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_EQ(E.Message(), "TGridDataGroupLevelVx.SetColumn: the column is not one of the grid's columns");
  }
  // The refused column has not disturbed the binding the level already had.
  EXPECT_EQ(L->Column(), Col("CITY"));
  // Deleting the other grid's column could not have unbound the level.
  delete Other;
  EXPECT_EQ(L->Column(), Col("CITY"));
}

TEST_F(GroupingTest, LevelsBindByNameOnlyOnceTheGridIsLoaded) {
  auto* G = new TLoadingTestGrid(Form);
  G->SetDataSource(Source);
  G->Columns()->RebuildColumns();
  const String CityName = G->Columns()->Columns(0)->GetName();
  // From here until Loaded the grid behaves as if it were being read from a stream.
  G->Loading();
  auto* Known = static_cast<TDBGridVxDataGroupLevelVx*>(G->DataGrouping()->GroupLevels()->Add());
  auto* Unknown = static_cast<TDBGridVxDataGroupLevelVx*>(G->DataGrouping()->GroupLevels()->Add());
  Known->SetColumnName(CityName);
  Unknown->SetColumnName("Column_9_NOSUCH");
  EXPECT_EQ(Known->Column(), nullptr);
  // The name is only kept for later, because the levels of a stream may be read before the columns
  // they name.
  EXPECT_EQ(Known->LoadingColumnName(), CityName);
  EXPECT_FALSE(G->DataGrouping()->ColumnsLoadedFlag());
  G->Loaded();
  EXPECT_EQ(Known->Column(), G->Columns()->Columns(0));
  EXPECT_EQ(Known->ColumnName(), CityName);
  // A name that matches no column does not stop the loading; the level just stays unbound and is
  // not counted as active.
  EXPECT_EQ(Unknown->Column(), nullptr);
  EXPECT_EQ(Unknown->ColumnName(), "");
  EXPECT_TRUE(G->DataGrouping()->ColumnsLoadedFlag());
  EXPECT_EQ(G->DataGrouping()->ActiveGroupLevelsCount(), 1);
}

TEST_F(GroupingTest, GroupingWorksOnlyWhenActiveOverAnOpenInMemoryTable) {
  struct Case {
    bool Active, MemTable, Open, Works;
  };
  // The second to fourth rows switch off one condition each, so each one is shown to be needed by
  // itself.
  const Case Cases[] = {{true, true, true, true},   {false, true, true, false}, {true, false, true, false},
                        {true, true, false, false}, {false, false, false, false}};
  AddLevel(Col("CITY"));
  for (const Case& K : Cases) {
    Grid->UseMemTable(K.MemTable);
    Table->SetActive(K.Open);
    Groups->SetActive(K.Active);
    EXPECT_EQ(Groups->IsGroupingWorks(), K.Works) << K.Active << K.MemTable << K.Open;
    EXPECT_EQ(Groups->IsGroupingWorksWithLevel(), K.Works) << K.Active << K.MemTable << K.Open;
  }
  Table->SetActive(true);
  Grid->UseMemTable(true);
  Groups->SetActive(true);
  // Grouping as such does not need a level, which is the one point where the two questions differ.
  Groups->GroupLevels()->Clear();
  EXPECT_TRUE(Groups->IsGroupingWorks());
  EXPECT_FALSE(Groups->IsGroupingWorksWithLevel());
}

TEST_F(GroupingTest, ActiveLevelsFollowTheLevelsThatHaveAColumn) {
  TDBGridVxDataGroupLevelVx* A = AddLevel(Col("CITY"));
  TDBGridVxDataGroupLevelVx* B = AddLevel(nullptr);
  TDBGridVxDataGroupLevelVx* C = AddLevel(Col("QTY"));
  ASSERT_EQ(Groups->ActiveGroupLevelsCount(), 2);
  EXPECT_EQ(Groups->ActiveGroupLevels(0), A);
  // Active indexes skip the level without a column, so the third level is found at index 1.
  EXPECT_EQ(Groups->ActiveGroupLevels(1), C);
  EXPECT_EQ(Groups->ActiveGroupColumns(1), Col("QTY"));
  // Inactive grouping: the structure changes silently.
  EXPECT_EQ(StructChanges, 0);

  Groups->SetActive(true);
  // Switching on has itself sent a notification, which must not be mixed with the one expected
  // below.
  StructChanges = 0;
  const Integer Disables = Table->DisableCount;
  B->SetColumnName(Col("NAME")->GetName());
  ASSERT_EQ(Groups->ActiveGroupLevelsCount(), 3);
  // The level takes the place it has in the collection, between the other two, and is not appended
  // at the end.
  EXPECT_EQ(Groups->ActiveGroupLevels(1), B);
  EXPECT_EQ(StructChanges, 1);
  // The whole change runs inside a single disable and enable pair, however many levels move.
  EXPECT_EQ(Table->DisableCount - Disables, 1);
  EXPECT_EQ(Table->DisableCount, Table->EnableCount);

  // The same column again is no change.
  B->SetColumnName(Col("NAME")->GetName());
  EXPECT_EQ(StructChanges, 1);

  try {
    // With three active levels the last valid index is 2, so 3 is the first one out of range.
    Groups->ActiveGroupLevels(3);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (3)");
  }
}

TEST_F(GroupingTest, ChangedActiveLevelsDropOnlyTheGroupsBelowThePartThatStillMatches) {
  TDBGridVxDataGroupLevelVx* A = AddLevel(Col("CITY"));
  TDBGridVxDataGroupLevelVx* B = AddLevel(nullptr);
  AddLevel(Col("QTY"));
  TGridGroupDataTreeVx* Tree = Groups->GroupDataTree();
  auto* Paris = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("Paris", nullptr, nullptr));
  // Expanded by hand, so the check below can tell the old node kept in place from a new one made
  // for the same key.
  Paris->SetExpanded(true);
  Tree->AddChild("10", Paris, nullptr);
  Tree->AddChild("20", Paris, nullptr);
  // The active levels go from CITY, QTY to CITY, NAME, QTY. Only the first position still matches,
  // so Paris stays and the QTY groups under it go.
  B->SetColumnName(Col("NAME")->GetName());
  ASSERT_EQ(Tree->Root()->FullItemCount(), 1);
  EXPECT_EQ(Tree->Root()->DataItem(0), Paris);
  EXPECT_TRUE(Paris->Expanded());
  EXPECT_EQ(Paris->FullItemCount(), 0);

  // A change at the first level drops the first level's groups too.
  A->SetColumn(nullptr);
  EXPECT_EQ(Tree->Root()->FullItemCount(), 0);
}

TEST_F(GroupingTest, SwitchingOnRebuildsTheRowsAndTellsTheListeners) {
  AddLevel(Col("CITY"));
  Grid->Reset();
  Groups->SetActive(true);
  EXPECT_EQ(StructChanges, 1);
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  // Setting the value it already has is no change and sends no notification.
  Groups->SetActive(true);
  EXPECT_EQ(StructChanges, 1);
  Groups->SetActive(false);
  EXPECT_EQ(StructChanges, 2);
}

TEST_F(GroupingTest, DesignTimeGroupingOverAnOrdinaryDataSetIsComplainedAbout) {
  THeadlessDialogResponder* Responder = HeadlessDialogResponder();
  struct Case {
    bool Designing, MemTableDataSet, Complains;
  };
  // The complaint needs both conditions: a grid being designed and a dataset of the ordinary kind.
  const Case Cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& K : Cases) {
    Responder->Reset();
    TRefDataSet* Plain = nullptr;
    TDataSource* PlainSource = nullptr;
    if (!K.MemTableDataSet) {
      Plain = new TRefDataSet(Form);
      Plain->FieldDefs()->Add("ID", ftInteger);
      Plain->Open();
      PlainSource = new TDataSource(Form);
      PlainSource->SetDataSet(Plain);
    }
    // Made without an owner because the loop deletes it itself, ahead of the source and dataset it
    // uses.
    auto* G = new TLoadingTestGrid(nullptr);
    G->SetDataSource(K.MemTableDataSet ? Source : PlainSource);
    // Has to come before grouping is switched on, as the complaint is raised while Active is being
    // set.
    if (K.Designing) G->SetDesigning(true);
    G->DataGrouping()->SetActive(true);
    const auto& Q = Responder->Questions();
    if (K.Complains) {
      ASSERT_EQ(Q.size(), 1u) << K.Designing << K.MemTableDataSet;
      EXPECT_EQ(Q[0].Text, "DataSet doesn't support IMemTableVx interface. Grouping won't work.");
    } else {
      EXPECT_TRUE(Q.empty()) << K.Designing << K.MemTableDataSet;
    }
    // The message only informs; grouping is switched on all the same.
    EXPECT_TRUE(G->DataGrouping()->Active());
    delete G;
    delete PlainSource;
    delete Plain;
  }
  Responder->Reset();
}

TEST_F(GroupingTest, FullGroupKeyHoldsTheLevelKeysAndTheViewRecordNumber) {
  AddLevel(Col("CITY"));
  TDBGridVxDataGroupLevelVx* Qty = AddLevel(Col("QTY"));
  // The column's handler runs before the level's, and the numbers show it: 30 / 20 is 1 in
  // integers, times 100 gives 100, whereas the reverse order would give 3000 / 20 = 150.
  Col("QTY")->SetOnGroupGetKeyValue([](TCustomDBGridVx*, TColumnVx*, Variant& Key) { Key = Variant(Key.AsInteger() / 20); });
  Qty->SetOnGetKeyValue([](TCustomDBGridVx*, TDBGridVxDataGroupLevelVx*, Variant& Key) { Key = Variant(Key.AsInteger() * 100); });
  const Variant Key = Groups->GetKeyValueForViewRecNo(3);
  ASSERT_TRUE(VarIsArray(Key));
  // The bound counts from 0: two level keys and, last, the record number.
  EXPECT_EQ(VarArrayHighBound(Key, 1), 2);
  EXPECT_EQ(VarToStr(Key[0]), "Oslo");
  EXPECT_EQ(Key[1].AsInteger(), 100);  // 30 / 20 * 100
  EXPECT_EQ(Key[2].AsInteger(), 3);
  EXPECT_EQ(Table->Enters, Table->Leaves);
  // No record is left entered; -1 stands for none.
  EXPECT_EQ(Table->InstantReadViewRow(), -1);

  // A record already being read is not entered again.
  Table->InstantReadEnter(1);
  const Integer Enters = Table->Enters;
  // The key is read from the record the test has entered, and the entry stays the test's own to
  // leave.
  EXPECT_EQ(VarToStr(Groups->GetKeyValueForViewRecNo(1)[0]), "Rome");
  EXPECT_EQ(Table->Enters, Enters);
  Table->InstantReadLeave();

  // A failing key leaves the instant read it entered.
  Qty->SetOnGetKeyValue([](TCustomDBGridVx*, TDBGridVxDataGroupLevelVx*, Variant&) { throw Exception("boom"); });
  EXPECT_THROW(Groups->GetKeyValueForViewRecNo(2), Exception);
  // The exception passes through to the caller, but the record entered for the key has been left
  // on the way out.
  EXPECT_EQ(Table->InstantReadViewRow(), -1);

  Grid->UseMemTable(false);
  try {
    Groups->GetKeyValueForViewRecNo(0);
    FAIL() << "no exception";
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_EQ(E.Message(), "TGridDataGroupsVx.GetKeyValueForViewRecNo: the grid reads no in-memory table");
  }
}

TEST_F(GroupingTest, WithoutActiveLevelsTheFullKeyIsTheRecordNumberAlone) {
  AddLevel(nullptr);
  const Variant Key = Groups->GetKeyValueForViewRecNo(4);
  ASSERT_TRUE(VarIsArray(Key));
  // The unbound level takes no slot of its own, so the array has just one element.
  EXPECT_EQ(VarArrayHighBound(Key, 1), 0);
  EXPECT_EQ(Key[0].AsInteger(), 4);
}

TEST_F(GroupingTest, KeyTextIsTheColumnsDisplayTextUnlessTheEventsChangeIt) {
  TDBGridVxDataGroupLevelVx* L = AddLevel(Col("CITY"));
  // Makes record 1 the one being read, which is where the column takes its text from.
  Table->InstantReadEnter(1);
  TGroupDataTreeNodeVx* Node = GroupNode(L, "ignored", 0);
  // The text comes from the record and not from the node, whose key and display value both say
  // ignored.
  EXPECT_EQ(L->GetKeyValueAsText(Node), "Rome");
  L->SetOnGetKeyValueAsText([](TCustomDBGridVx*, TGroupDataTreeNodeVx*, const Variant& Key, String& Text) {
    Text = Text + "/" + VarToStr(Key);
  });
  // The handler is given the finished column text together with the node's own key, and may
  // replace the text.
  EXPECT_EQ(L->GetKeyValueAsText(Node), "Rome/ignored");
  Table->InstantReadLeave();
}

TEST_F(GroupingTest, RowHeightAndRowLinesAreStoredOnlyOnceSet) {
  TDBGridVxDataGroupLevelVx* L = AddLevel(Col("CITY"));
  Groups->GroupRowDefValues()->SetRowLines(2);
  EXPECT_EQ(L->RowLines(), 2);
  // A value taken over from the defaults is not the level's own, so it is not stored.
  EXPECT_FALSE(IsStoredProp(L, "RowLines"));
  L->SetRowLines(3);
  EXPECT_TRUE(IsStoredProp(L, "RowLines"));
  // Height and lines are tracked separately; setting one does not mark the other as set.
  EXPECT_FALSE(IsStoredProp(L, "RowHeight"));
  EXPECT_FALSE(IsStoredProp(L, "RowLinesStored"));
  EXPECT_FALSE(IsStoredProp(L, "RowHeightStored"));
  Groups->GroupRowDefValues()->SetRowLines(5);
  EXPECT_EQ(L->RowLines(), 3);
  // Gives up the level's own 3, so the current default of 5 shows through again.
  L->SetRowLinesStored(false);
  EXPECT_EQ(L->RowLines(), 5);
  EXPECT_FALSE(IsStoredProp(L, "RowLines"));
  EXPECT_TRUE(IsStoredProp(L, "ColumnName"));
}

TEST_F(GroupingTest, ColourAndFontFollowTheGroupingUntilSet) {
  TDBGridVxDataGroupLevelVx* L = AddLevel(Col("CITY"));
  Groups->SetColor(clYellow);
  EXPECT_EQ(L->Color(), clYellow);
  EXPECT_FALSE(IsStoredProp(L, "Color"));
  Groups->Font()->SetSize(17);
  // Changing the font in place is enough to detach it from its parent; no flag has to be cleared
  // first.
  EXPECT_FALSE(Groups->ParentFont());
  EXPECT_EQ(L->Font()->Size(), 17);
  EXPECT_TRUE(L->ParentFont());
  EXPECT_FALSE(IsStoredProp(L, "Font"));
  L->Font()->SetSize(9);
  EXPECT_FALSE(L->ParentFont());
  EXPECT_TRUE(IsStoredProp(L, "Font"));
  Groups->Font()->SetSize(21);
  // The later change to 21 no longer reaches the level, which kept its own size.
  EXPECT_EQ(L->Font()->Size(), 9);
  L->SetColor(clRed);
  EXPECT_FALSE(L->ParentColor());
  EXPECT_TRUE(IsStoredProp(L, "Color"));
  // Discards the red and goes back to the grouping's colour, so detaching can be undone.
  L->SetParentColor(true);
  EXPECT_EQ(L->Color(), clYellow);
}

TEST_F(GroupingTest, AssigningGroupingCopiesOnlyActiveLevelsAndPanelVisibility) {
  AddLevel(Col("CITY"));
  TDBGridVxDataGroupsVx Other(Grid);
  // These three are set on the target alone, so an assignment that copied more than it should
  // would overwrite them.
  Other.SetColor(clLime);
  Other.SetDefaultStateExpanded(true);
  Other.SetShiftFolldataGroupRow(false);
  Groups->SetActive(true);
  Groups->SetGroupPanelVisible(true);
  Other.Assign(Groups);
  EXPECT_TRUE(Other.Active());
  EXPECT_TRUE(Other.GroupPanelVisible());
  ASSERT_EQ(Other.GroupLevels()->Count(), 1);
  EXPECT_EQ(Other.GroupLevels()->Items(0)->Column(), Col("CITY"));
  EXPECT_EQ(Other.Color(), clLime);
  EXPECT_TRUE(Other.DefaultStateExpanded());
  EXPECT_FALSE(Other.ShiftFolldataGroupRow());
}

TEST_F(GroupingTest, LevelAssignCopiesSettingsAndBindsByNameInItsOwnGrid) {
  TDBGridVxDataGroupLevelVx* Src = AddLevel(Col("QTY"));
  Src->SetSortOrder(soDescVx);
  Src->SetRowLines(4);
  Src->SetColor(clAqua);
  bool Called = false;
  Src->SetOnGetKeyValue([&](TCustomDBGridVx*, TDBGridVxDataGroupLevelVx*, Variant&) { Called = true; });
  TDBGridVxDataGroupLevelVx* Dst = AddLevel(nullptr);
  Dst->Assign(Src);
  EXPECT_EQ(Dst->Column(), Col("QTY"));
  EXPECT_EQ(Dst->SortOrder(), soDescVx);
  EXPECT_EQ(Dst->RowLines(), 4);
  // The mark of being set is copied along with the value, while the height, never set in the
  // source, stays unset.
  EXPECT_TRUE(Dst->RowLinesStored());
  EXPECT_FALSE(Dst->RowHeightStored());
  EXPECT_EQ(Dst->Color(), clAqua);
  EXPECT_FALSE(Dst->ParentColor());
  EXPECT_TRUE(Dst->ParentFont());
  // Run only for its side effect: the handler was set on the source, so Called shows that the
  // events were copied too.
  Dst->GetKeyValue();
  EXPECT_TRUE(Called);
}

TEST_F(GroupingTest, FooterDefaultsAreTheGridsFooterColourAndFont) {
  TDBGridVxDataGroupLevelVx* L = AddLevel(Col("CITY"));
  Grid->FooterParams()->SetColor(clTeal);
  EXPECT_EQ(Groups->DefaultFooterColor(), clTeal);
  EXPECT_EQ(L->DefaultFooterColor(), clTeal);
  // Compares the font objects themselves, so a copy with equal settings would not pass.
  EXPECT_EQ(Groups->DefaultFooterFont(), Grid->FooterFont());
  EXPECT_EQ(L->DefaultFooterFont(), Grid->FooterFont());
}

TEST_F(GroupingTest, LevelDisplayNameNamesTheGridAndTheField) {
  Grid->SetName("Orders");
  EXPECT_EQ(AddLevel(Col("CITY"))->DisplayName(), "Orders.DataGrouping['CITY']");
  // Without a column there is no field to name, and the bracketed part is left out.
  EXPECT_EQ(AddLevel(nullptr)->DisplayName(), "Orders.DataGrouping");
  TGridDataGroupLevelsVx Loose(nullptr, TDBGridVxDataGroupLevelVx::StaticClass());
  EXPECT_EQ(Loose.Add()->DisplayName(), "");
}

TEST_F(GroupingTest, GroupPanelColourLeftAtDefaultFollowsTheGridStyle) {
  TDBGridVxGroupingPanelVx* Panel = Groups->GroupPanel();
  EXPECT_EQ(Panel->StoredColor(), clDefault);
  EXPECT_EQ(Panel->Color(), Grid->Style()->GetGroupPanelColor(Grid));
  Grid->SetFixedColor(clMaroon);
  // Asked again after the fixed colour changed: the panel must follow the style at each read and
  // not keep the colour it gave first.
  EXPECT_EQ(Panel->Color(), Grid->Style()->GetGroupPanelColor(Grid));
  // The colour shown is a real one, but what is stored is still clDefault, so nothing is written.
  EXPECT_FALSE(Written(Panel, "Color"));
  Panel->SetColor(clNavy);
  EXPECT_EQ(Panel->Color(), clNavy);
  EXPECT_TRUE(Written(Panel, "Color"));
}

}  // namespace
}  // namespace vx::test
