// Row categories of the vertical grid and the rows' sort by caption: the
// grid here is the published one, so its own categories answer the layout.

#include <climits>
#include <string>
#include <vector>

#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// The published grid, which may be put into design mode.
class TCategoriesGrid : public TDBVertGridVx {
 public:
  explicit TCategoriesGrid(TComponent* AOwner) : TDBVertGridVx(AOwner) {}
  using TDBVertGridVx::SetDesigning;
};

// The grid has four rows, ID, NAME, AMOUNT and NOTE, and the tests change it through Cats() and
// Tree(). They read the result back as text, through Shown() for what is on display and RowOrder()
// for the collection itself.
class Categories : public VertGridFixture {
 protected:
  void SetUp() override {
    // The base goes first: DS, Form and Source are used below but are not made here.
    VertGridFixture::SetUp();
    // A third record with an empty name for the grouping by value.
    DS->AddRecordValues({Variant(9), Variant(String()), Variant(1.0), Variant(String("x"))});
    // Form is the owner, so there is no delete and no TearDown for the grid.
    VG = new TCategoriesGrid(Form);
    VG->SetParent(Form);
    VG->SetBounds(320, 10, 170, 300);
    VG->SetDataSource(Source);
    VG->Rows()->AddAllRows(true);
    Pump();
  }

  // Searches by field name on each call, so it still finds the row after a sort or a move has
  // changed the positions. It returns null for an unknown name; callers use the result untested,
  // so they must pass the field of an existing row.
  TFieldRowVx* Row(const String& FieldName) {
    for (Integer I = 0; I < VG->Rows()->Count(); ++I)
      if (VG->Rows()->Items(I)->FieldName() == FieldName) return VG->Rows()->Items(I);
    return nullptr;
  }

  // Names go to fields, not to row positions: the first is for ID, the second for NAME, and so on.
  // Pass at most four; with fewer, the remaining rows keep the category they have.
  void SetCategories(const std::vector<String>& Names) {
    const char* Fields[] = {"ID", "NAME", "AMOUNT", "NOTE"};
    for (size_t I = 0; I < Names.size(); ++I) Row(Fields[I])->SetCategoryName(Names[I]);
  }

  TDBVertGridRowCategoriesVx* Cats() { return VG->RowCategories(); }
  TDBVertGridCategoryTreeListVx* Tree() { return Cats()->CurrentCategoryTree(); }

  // What the grid shows, row by row: "[caption]" (+ when expanded) for a
  // category row, the field name for a field row.
  std::vector<String> Shown() {
    Pump();
    std::vector<String> Out;
    for (Integer I = 0; I < VG->RowCount(); ++I) {
      // A field row is recognised first, which lets the same helper read the grid with categories
      // on or off.
      if (TFieldRowVx* R = VG->FieldRowAtRow(I)) {
        Out.push_back(R->FieldName());
        continue;
      }
      // A row that is neither a field row nor within the flat list is left out, so GetFlatItem is
      // not called past the end of the list.
      if (I >= Tree()->GetFlatItemsCount()) continue;
      TDBVertGridCategoryTreeNodeVx* N = Tree()->GetFlatItem(I);
      Out.push_back("[" + N->CategoryDisplayText() + "]" + (N->Expanded() ? "+" : ""));
    }
    return Out;
  }

  // Reads the collection and not the display, so categories and collapsed nodes have no effect on
  // it.
  std::vector<String> RowOrder() {
    std::vector<String> Out;
    for (Integer I = 0; I < VG->Rows()->Count(); ++I) Out.push_back(VG->Rows()->Items(I)->FieldName());
    return Out;
  }

  TCategoriesGrid* VG = nullptr;
};

using Strings = std::vector<String>;

// --- grouping by category name ------------------------------------------

TEST_F(Categories, ByNameOrdersRootsAndCollapsesThemAtRunTime) {
  // ID and NOTE share "General", AMOUNT is in "Size" and NAME has no category.
  SetCategories({"General", "", "Size", "General"});
  Cats()->SetActive(true);
  // NAME is the second row, yet its unnamed category comes after both named ones.
  EXPECT_EQ(Shown(), (Strings{"[General]", "[Size]", "[(Not assigned)]"}));
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(VG->RawToDataRow(I), -1) << "a category row maps to no data row";
    EXPECT_EQ(VG->FieldRowAtRow(I), nullptr);
  }
  Tree()->ExpandAll();
  EXPECT_EQ(Shown(), (Strings{"[General]+", "ID", "NOTE", "[Size]+", "AMOUNT", "[(Not assigned)]+", "NAME"}));
  // Raw rows count the category rows too: [General] 0, ID 1, NOTE 2, [Size] 3, AMOUNT 4. The
  // mapping has to agree in both directions.
  EXPECT_EQ(VG->DataToRawRow(Row("AMOUNT")->Index()), 4);
  EXPECT_EQ(VG->RawToDataRow(4), Row("AMOUNT")->Index());
  // Raw row 6 is NAME, the last one, below its category at 5.
  EXPECT_EQ(VG->GetCellText(1, 6), Row("NAME")->DisplayText());
}

TEST_F(Categories, ByNameExpandsEveryCategoryAtDesignTime) {
  SetCategories({"General", "", "Size", "General"});
  // Design mode is the only difference from the run-time test above: the roots come out expanded
  // with no call to ExpandAll.
  VG->SetDesigning(true);
  Cats()->SetActive(true);
  EXPECT_EQ(Shown(), (Strings{"[General]+", "ID", "NOTE", "[Size]+", "AMOUNT", "[(Not assigned)]+", "NAME"}));
}

TEST_F(Categories, APropertyOrdersAndExpandsItsCategoryAndKeepsItsState) {
  SetCategories({"General", "", "Size", "General"});
  // A property is added with an empty name, which is also the name of the unnamed category. The
  // update bracket makes the addition and its three settings one change.
  Cats()->CategoryProps()->BeginUpdate();
  TDBVertGridCategoryPropVx* P = Cats()->CategoryProps()->Add();
  P->SetName("Size");
  P->SetDefaultExpanded(true);
  P->SetDisplayText("Dimensions");
  Cats()->CategoryProps()->EndUpdate();
  Cats()->SetActive(true);
  // "Size" moves ahead of "General" because it has a property, and that property also supplies the
  // caption and the expanded state.
  EXPECT_EQ(Shown(), (Strings{"[Dimensions]+", "AMOUNT", "[General]", "[(Not assigned)]"}));

  std::vector<std::pair<bool, TDBVertGridCategoryPropVx*>> Heard;
  VG->SetOnRowCategoriesNodeCollapsed([&](TCustomDBVertGridVx*, TDBVertGridCategoryTreeNodeVx* N,
                                          TDBVertGridCategoryPropVx* Prop) { Heard.emplace_back(N->Expanded(), Prop); });
  // Nodes are found by category name; "Dimensions" is only the text on display.
  Tree()->CategoryTreeNodeByName("Size")->Collapse();
  EXPECT_FALSE(P->DefaultExpanded()) << "collapsing writes back into the property";
  // An ASSERT, since the next line reads the first element.
  ASSERT_EQ(Heard.size(), 1u);
  EXPECT_EQ(Heard[0].second, P);

  // The record move rebuilds the tree, and the new "Size" node takes its state from
  // DefaultExpanded, which the collapse has just set to false.
  DS->Next();
  EXPECT_EQ(Shown(), (Strings{"[Dimensions]", "[General]", "[(Not assigned)]"}))
      << "a rebuild on a record move keeps the written-back state";
  // A category without a property is collapsed again by the rebuild.
  Tree()->CategoryTreeNodeByName("General")->Expand();
  DS->Next();
  EXPECT_EQ(Shown(), (Strings{"[Dimensions]", "[General]", "[(Not assigned)]"}));
}

TEST_F(Categories, TheUnnamedCategoryKeepsItsCaptionThroughAnUnnamedProperty) {
  SetCategories({"General", "", "Size", "General"});
  Cats()->SetActive(true);
  // A new property has no name yet: for a moment it is the unnamed
  // category's property.
  TDBVertGridCategoryPropVx* P = Cats()->CategoryProps()->Add();
  // The property's display text is empty too, and must not replace the built-in caption while the
  // names match.
  EXPECT_EQ(Tree()->CategoryTreeNodeByName("")->CategoryDisplayText(), "(Not assigned)");
  P->SetName("Size");
  EXPECT_EQ(Tree()->CategoryTreeNodeByName("")->CategoryDisplayText(), "(Not assigned)");
  // Once renamed, the property no longer matches the empty name, so the node must let go of it.
  EXPECT_EQ(Tree()->CategoryTreeNodeByName("")->CategoryProp(), nullptr);
}

TEST_F(Categories, AnExistingUnnamedCategoryKeepsItsPlace) {
  SetCategories({"", "", "", ""});
  Cats()->SetActive(true);
  EXPECT_EQ(Shown(), (Strings{"[(Not assigned)]"}));
  // When named and unnamed categories appear in one build, the unnamed one comes last. Here its
  // node already exists when "Later" is first met.
  Row("NAME")->SetCategoryName("Later");
  EXPECT_EQ(Shown(), (Strings{"[(Not assigned)]", "[Later]"}))
      << "a category first seen later is made after it and, with the same sort index, stays after it";
}

TEST_F(Categories, HiddenRowsAreInNoCategory) {
  SetCategories({"A", "A", "B", "B"});
  // Hiding NAME leaves "A" with ID alone, while hiding AMOUNT and NOTE takes both rows of "B".
  Row("NAME")->SetVisible(false);
  Row("AMOUNT")->SetVisible(false);
  Row("NOTE")->SetVisible(false);
  Cats()->SetActive(true);
  Tree()->ExpandAll();
  EXPECT_EQ(Shown(), (Strings{"[A]+", "ID"})) << "an emptied category goes too";
  // A hidden row has no raw row, so the result is -1, just as a category row has no data row.
  EXPECT_EQ(VG->DataToRawRow(Row("NAME")->Index()), -1);
}

// --- grouping by value and by data type -----------------------------------

TEST_F(Categories, ByValueSplitsEmptyAndFilledAndKeepsTheEmptyCategory) {
  // The last record is the one added in SetUp, where only NAME is empty.
  DS->Last();
  Cats()->SetCategoryGroupingType(cgtEmptyNotEmptyValueVx);
  Cats()->SetActive(true);
  EXPECT_EQ(Shown(), (Strings{"[Filled values]+", "ID", "AMOUNT", "NOTE", "[Empty values]"}));
  Tree()->CategoryTreeNodeByName("Empty values")->Expand();
  EXPECT_EQ(Shown(), (Strings{"[Filled values]+", "ID", "AMOUNT", "NOTE", "[Empty values]+", "NAME"}));
  // NAME is filled in the first record, so its row moves over and takes its usual place between ID
  // and AMOUNT.
  DS->First();
  EXPECT_EQ(Shown(), (Strings{"[Filled values]+", "ID", "NAME", "AMOUNT", "NOTE", "[Empty values]+"}))
      << "with every field filled the empty category stays, with its state";
}

struct DataTypeCase {
  TFieldType Type;
  const char* Category;
};

TEST(CategoryNames, EachDataTypeHasItsCategory) {
  // The mapping goes by exact type and not by likeness: ftMemo is "Text" but ftWideMemo is
  // "(Other)", and ftLargeint is "Numeric" but ftLongWord is "(Other)".
  const DataTypeCase Cases[] = {
      {ftString, "Text"},        {ftMemo, "Text"},         {ftWideString, "Text"},      {ftFixedChar, "Text"},
      {ftSmallint, "Numeric"},   {ftAutoInc, "Numeric"},   {ftFMTBcd, "Numeric"},       {ftSingle, "Numeric"},
      {ftLargeint, "Numeric"},   {ftBoolean, "Boolean"},   {ftTimeStamp, "DateTime"},   {ftDate, "DateTime"},
      {ftBlob, "BLOB"},          {ftGraphic, "BLOB"},      {ftVarBytes, "BLOB"},        {ftUnknown, "(Unknown)"},
      {ftWideMemo, "(Other)"},   {ftLongWord, "(Other)"},  {ftFixedWideChar, "(Other)"}, {ftShortint, "(Other)"},
      {ftExtended, "(Other)"},   {ftGuid, "(Other)"},      {ftTimeStampOffset, "(Other)"},
  };
  // The type is printed on failure because many cases share a category name.
  for (const DataTypeCase& C : Cases) EXPECT_EQ(VertGridDataTypeCategoryName(C.Type), C.Category) << C.Type;
}

TEST_F(Categories, ByDataTypeGroupsInTheOrderTypesAreMet) {
  VG->SetDesigning(true);
  Cats()->SetCategoryGroupingType(cgtFieldDataTypeVx);
  Cats()->SetActive(true);
  // ID is met first and opens "Numeric", NAME opens "Text", then AMOUNT and NOTE join the
  // categories that exist.
  EXPECT_EQ(Shown(), (Strings{"[Numeric]+", "ID", "AMOUNT", "[Text]+", "NAME", "NOTE"}));
  // Changing the rule starts a new tree.
  Cats()->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
  // No category names were set, so grouping by name puts all four rows under the unnamed root,
  // back in row order.
  EXPECT_EQ(Shown(), (Strings{"[(Not assigned)]+", "ID", "NAME", "AMOUNT", "NOTE"}));
}

// --- the tree --------------------------------------------------------------

TEST_F(Categories, AFieldRowNodeTakesNoSubnodes) {
  Cats()->SetActive(true);
  Pump();
  Integer Before = 0;
  // The nodes are counted before and after the refused calls, so a node left behind by a failed
  // creation would show up as a difference.
  for (TBaseTreeNodeVx* N = Tree()->GetFirst(); N; N = Tree()->GetNext(N)) ++Before;
  // With no category names there is one root, and its first child is a field row.
  TDBVertGridCategoryTreeNodeVx* FieldNode = Tree()->GetRoot()->Item(0)->Item(0);
  ASSERT_EQ(FieldNode->RowType(), vgctFieldRowVx);
  // Both ways of making a child are tried: a field row first, then a category row.
  for (int Kind = 0; Kind < 2; ++Kind) {
    try {
      if (Kind == 0)
        Tree()->CreateFieldRowNode(FieldNode, Row("ID"));
      else
        Tree()->CreateCategoryRow(FieldNode);
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      // The message is compared letter for letter, so a change to its text must be made here too.
      EXPECT_STREQ(E.what(), "FieldRow node can't containt subnodes.");
    }
  }
  Integer After = 0;
  for (TBaseTreeNodeVx* N = Tree()->GetFirst(); N; N = Tree()->GetNext(N)) ++After;
  EXPECT_EQ(After, Before);
  EXPECT_EQ(FieldNode->Count(), 0);
}

TEST_F(Categories, SetCurNodeOfACategoryMakesItsRowCurrent) {
  SetCategories({"A", "B", "B", "C"});
  Cats()->SetActive(true);
  Tree()->ExpandAll();
  Pump();
  TDBVertGridCategoryTreeNodeVx* C = Tree()->CategoryTreeNodeByName("C");
  Cats()->SetCurNode(C);
  // Expanded, the rows are [A] 0, ID 1, [B] 2, NAME 3, AMOUNT 4, [C] 5. With the roots collapsed,
  // C would be at row 2 instead.
  EXPECT_EQ(VG->Row(), 5);
  EXPECT_EQ(Cats()->CurNode(), C);
  Cats()->SetActive(false);
  // Switching off empties the tree, so the current node must be dropped with it; C is not to be
  // used after this point.
  EXPECT_EQ(Cats()->CurNode(), nullptr);
}

TEST_F(Categories, NodeIndexMovesAmongSiblings) {
  SetCategories({"A", "B", "C", "D"});
  VG->SetDesigning(true);
  Cats()->SetActive(true);
  TDBVertGridCategoryTreeNodeVx* Root = Tree()->GetRoot();
  auto Names = [Root] {
    String S;
    for (Integer I = 0; I < Root->Count(); ++I) S += Root->Item(I)->CategoryName();
    return S;
  };
  struct Move {
    const char* Node;
    Integer To;
    const char* Expected;
  };
  // The moves build on each other, each starting from the order the last one left. To is the index
  // the node has afterwards: taking A out of ABCD leaves BCD, and putting it at 2 gives BCAD.
  // Moving B to 1 in DBCA changes nothing, as it is already there.
  const Move Moves[] = {{"A", 2, "BCAD"}, {"A", 3, "BCDA"}, {"D", 0, "DBCA"}, {"B", 1, "DBCA"}, {"C", 1, "DCBA"}};
  for (const Move& M : Moves) {
    Tree()->CategoryTreeNodeByName(M.Node)->SetIndex(M.To);
    EXPECT_EQ(Names(), M.Expected) << M.Node << " to " << M.To;
  }
}

TEST_F(Categories, CategoryRowsTakeTheCategoryFontAndLineAllowance) {
  Cats()->SetActive(true);
  Pump();
  EXPECT_TRUE(Cats()->Font()->Style().Contains(fsBold));
  EXPECT_EQ(Cats()->Font()->Color(), clWindow);
  TFont* Big = new TFont();
  Big->Assign(VG->Font());
  Big->SetSize(VG->Font()->Size() + 8);
  // The font is deleted straight after this call, so the grid has to keep a copy and not the
  // pointer.
  VG->SetFont(Big);
  delete Big;
  Pump();
  EXPECT_EQ(Cats()->Font()->Size(), VG->Font()->Size()) << "the category font follows the grid's";
  for (bool RowLines : {false, true}) {
    // Options are edited in a copy and set back whole. Both passes set the flag explicitly, so the
    // test does not depend on its default.
    TDBVHGridOptions O = VG->Options();
    if (RowLines)
      O.Include(dgvhRowLines);
    else
      O.Exclude(dgvhRowLines);
    VG->SetOptions(O);
    Pump();
    // Without row lines a category row is taller by two line widths; a width of 1 adds 2. Row 0 is
    // a category row here.
    const Integer Expected =
        VG->CalcStdDefaultRowHeightForFont(Cats()->Font()) + (RowLines ? 0 : 2 * VG->GridLineWidth());
    EXPECT_EQ(VG->RowHeights(0), Expected) << "row lines " << RowLines;
  }
  // Changing the category font directly is enough to end its link to the grid's font.
  Cats()->Font()->SetSize(30);
  EXPECT_FALSE(Cats()->ParentFont()) << "a font of its own";
}

TEST_F(Categories, AUserRebuildReplacesTheDefault) {
  SetCategories({"A", "B", "C", "D"});
  Integer Calls = 0;
  // The handler builds the whole tree itself, so the names A to D set above must not appear in the
  // result.
  VG->SetOnCheckRebuildRowCategories([&](TCustomDBVertGridVx* G, TDBVertGridCategoryTreeListVx* T) {
    ++Calls;
    EXPECT_EQ(G, VG);
    T->Clear();
    // A null parent makes a root category.
    TDBVertGridCategoryTreeNodeVx* C = T->CreateCategoryRow(nullptr);
    // Needed for NOTE to show, because the handler sets the state of its own nodes and nothing
    // expands them later.
    C->SetExpanded(true);
    T->CreateFieldRowNode(C, Row("NOTE"));
  });
  Cats()->SetActive(true);
  // How many times the grid asks is left open; it only has to ask at least once.
  EXPECT_GT(Calls, 0);
  EXPECT_FALSE(Cats()->IsCategoryStructureObsolete());
  // This category was never given a name or caption, so it shows "[]" and not "(Not assigned)".
  EXPECT_EQ(Shown(), (Strings{"[]+", "NOTE"}));
}

TEST_F(Categories, RowsGoingAwayLeaveNoNodeBehind) {
  SetCategories({"A", "A", "B", "B"});
  VG->SetDesigning(true);
  Cats()->SetActive(true);
  Tree()->ExpandAll();
  Pump();
  TFieldRowVx* Gone = Row("NAME");
  delete Gone;
  // The pointer is only compared, never followed. There is no Pump after the delete, so the node
  // must already be gone before the next layout.
  for (Integer I = 0; I < Tree()->GetFlatItemsCount(); ++I) EXPECT_NE(Tree()->GetFlatItem(I)->FieldRow(), Gone);
  EXPECT_EQ(Shown(), (Strings{"[A]+", "ID", "[B]+", "AMOUNT", "NOTE"}));
}

TEST_F(Categories, ClearingTheTreeEmptiesTheFlatList) {
  Cats()->SetCategoryGroupingType(cgtFieldDataTypeVx);
  Cats()->SetActive(true);
  // Only the two collapsed roots, "Numeric" and "Text", are counted: the flat list holds the nodes
  // on show, not the whole tree.
  EXPECT_EQ(Tree()->GetFlatItemsCount(), 2);
  for (const char* F : {"ID", "NAME", "AMOUNT", "NOTE"}) Row(F)->SetVisible(false);
  // A new rule clears the tree and, with no row showing, adds nothing.
  Cats()->SetCategoryGroupingType(cgtEmptyNotEmptyValueVx);
  EXPECT_EQ(Tree()->GetFlatItemsCount(), 0);
  // With the flat list empty, asking for row 0 must give null and not a row from the old tree.
  EXPECT_EQ(VG->FieldRowAtRow(0), nullptr);
}

TEST_F(Categories, SwitchingOffShowsThePlainRowsAgain) {
  SetCategories({"A", "A", "B", "B"});
  Cats()->SetActive(true);
  EXPECT_EQ(Shown().size(), 2u);
  Cats()->SetActive(false);
  EXPECT_EQ(Shown(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
  // The nodes themselves are gone, not just out of sight.
  EXPECT_EQ(Tree()->GetRoot()->Count(), 0);
}

// --- settings objects -----------------------------------------------------

TEST_F(Categories, AssigningRowCategoriesCopiesTheirSettings) {
  auto* Other = new TDBVertGridVx(Form);
  TDBVertGridRowCategoriesVx* Src = Other->RowCategories();
  Src->SetCategoryGroupingType(cgtFieldDataTypeVx);
  Src->SetColor(clRed);
  Src->SetExpandingGlyphStyle(tvgsThemedVx);
  Src->SetRowMoveOptions(TDBVGCategoriesRowMoveOptionsVx{crmoCategoryRowMove});
  Src->CategoryProps()->Add()->SetName("Numeric");
  Src->SetActive(true);
  VG->SetRowCategories(Src);
  EXPECT_TRUE(Cats()->Active());
  EXPECT_EQ(Cats()->CategoryGroupingType(), cgtFieldDataTypeVx);
  EXPECT_EQ(Cats()->Color(), clRed);
  EXPECT_EQ(Cats()->ExpandingGlyphStyle(), tvgsThemedVx);
  EXPECT_TRUE(Cats()->RowMoveOptions().Contains(crmoCategoryRowMove));
  ASSERT_EQ(Cats()->CategoryProps()->Count(), 1);
  EXPECT_EQ(Cats()->CategoryProps()->CategoryProp(0)->Name(), "Numeric");
  // The source never had a font of its own, so copying must not turn the target's font into one.
  EXPECT_TRUE(Cats()->ParentFont());
  // "Numeric" has a property now, but its DefaultExpanded was never set, so both roots are
  // collapsed.
  EXPECT_EQ(Shown(), (Strings{"[Numeric]", "[Text]"}));
}

TEST_F(Categories, CategorySettingsGoThroughAFormStream) {
  auto* Src = new TDBVertGridVx(Form);
  Src->SetName("Src");
  // Each call streams the grid afresh, which gives one text before the changes and one after them.
  auto Written = [&] { return FormTextOf(Src); };
  const String Plain = Written();
  for (const char* Name : {"RowCategories.Active", "RowsSortOrder", "RowCategories.Font", "RowCategories.Color"})
    EXPECT_EQ(Plain.find(String(Name)), String::npos) << Name << " is at its default";
  Src->RowCategories()->SetActive(true);
  Src->RowCategories()->SetCategoryGroupingType(cgtFieldDataTypeVx);
  TDBVertGridCategoryPropVx* P = Src->RowCategories()->CategoryProps()->Add();
  P->SetName("Numeric");
  P->SetDefaultExpanded(true);
  Src->SetRowsSortOrder(vgsoByFieldRowCaptionDescVx);
  const String Text = Written();
  EXPECT_NE(Text.find("RowCategories.Active = True"), String::npos) << Text;
  EXPECT_NE(Text.find("RowsSortOrder = vgsoByFieldRowCaptionDescVx"), String::npos);
  EXPECT_EQ(Text.find("RowCategories.Font"), String::npos) << "the font follows the grid's";

  EXPECT_NE(Text.find("Name = 'Numeric'"), String::npos);
  EXPECT_NE(Text.find("DefaultExpanded = True"), String::npos);
  EXPECT_NE(Text.find("CategoryGroupingType = cgtFieldDataTypeVx"), String::npos);
}

TEST_F(Categories, DefaultColourReadsAsTheCategoryGrey) {
  // The stored value stays clDefault while Color() gives the actual colour. This lets a form leave
  // the colour out, as the streaming test expects.
  EXPECT_EQ(Cats()->StoredColor(), clDefault);
  EXPECT_EQ(Cats()->Color(), static_cast<TColor>(0xA4A0A0));
}

TEST_F(Categories, PropertyDisplayNames) {
  struct Case {
    const char* Name;
    const char* DisplayText;
    const char* Expected;
  };
  const Case Cases[] = {{"Size", "", "Size"},
                        {"Size", "Size", "Size"},
                        {"Size", "Dimensions", "Size - Dimensions"},
                        {"", "Dimensions", "Dimensions"}};
  // One property goes through every case, so both texts are set each time and nothing carries over
  // from the case before.
  TDBVertGridCategoryPropVx* P = Cats()->CategoryProps()->Add();
  for (const Case& C : Cases) {
    P->SetName(C.Name);
    P->SetDisplayText(C.DisplayText);
    EXPECT_EQ(P->DisplayName(), C.Expected) << C.Name << "/" << C.DisplayText;
  }
  P->SetName("");
  P->SetDisplayText("");
  // With neither a name nor a display text, the class name is the last resort.
  EXPECT_EQ(P->DisplayName(), "TDBVertGridCategoryPropVx");
  // The first property's name was cleared above, so "size" is the only candidate and differs from
  // "Size" in case alone.
  Cats()->CategoryProps()->Add()->SetName("size");
  EXPECT_EQ(Cats()->CategoryProps()->CategoryPropByName("Size"), nullptr) << "names match case-sensitively";
}

// --- rows sorted by caption -----------------------------------------------

struct SortCase {
  // Captions go to ID, NAME, AMOUNT and NOTE in that order, while Expected lists field names. In
  // the first case Apple, apricot, banana, cherry therefore reads as NAME, NOTE, ID, AMOUNT.
  const char* Captions[4];
  TDBVertGridRowsSortOrderVx Order;
  Strings Expected;
};

TEST_F(Categories, CaptionSortFoldsOnlyAsciiLetters) {
  // Folding must be to upper case: 'b' then counts as 66 and sorts before '_' at 95, whereas lower
  // case would put "_x" first. The literal for the accented caption is split because 'c' is a hex
  // digit and would otherwise be read as part of the escape.
  const SortCase Cases[] = {
      {{"banana", "Apple", "cherry", "apricot"}, vgsoByFieldRowCaptionAscVx, {"NAME", "NOTE", "ID", "AMOUNT"}},
      {{"banana", "Apple", "cherry", "apricot"}, vgsoByFieldRowCaptionDescVx, {"AMOUNT", "ID", "NOTE", "NAME"}},
      // Letters beyond ASCII are compared by their codes: after every ASCII letter.
      {{"\xC3\x89" "clair", "zebra", "Eclair", "eel"}, vgsoByFieldRowCaptionAscVx, {"AMOUNT", "NOTE", "NAME", "ID"}},
      // Non-letters are not folded: '_' (95) stands between 'Z' (90) and 'a' (97).
      {{"_x", "b", "A", "Zz"}, vgsoByFieldRowCaptionAscVx, {"AMOUNT", "NAME", "NOTE", "ID"}},
  };
  for (const SortCase& C : Cases) {
    // Captions are handed out by position, so the rows must be in index order first. Under a
    // caption sort, a read inside the loop could reorder them halfway through; the ASSERT stops
    // the test if the order is not the expected one.
    VG->SetRowsSortOrder(vgsoByFieldRowIndexVx);
    ASSERT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
    for (Integer I = 0; I < 4; ++I) VG->Rows()->Items(I)->RowLabel()->SetCaption(C.Captions[I]);
    VG->SetRowsSortOrder(C.Order);
    EXPECT_EQ(RowOrder(), C.Expected) << C.Captions[0] << " " << C.Order;
  }
}

TEST_F(Categories, BackToIndexOrderRestoresTheOrderExactly) {
  // ID is moved to the end first, so that the order to be restored differs from the one in which
  // the rows were added.
  VG->Rows()->Items(0)->SetIndex(3);  // NAME AMOUNT NOTE ID
  const Strings Before = RowOrder();
  VG->SetRowsSortOrder(vgsoByFieldRowCaptionDescVx);
  EXPECT_EQ(RowOrder(), (Strings{"NOTE", "NAME", "ID", "AMOUNT"}));
  VG->SetRowsSortOrder(vgsoByFieldRowCaptionAscVx);
  EXPECT_EQ(RowOrder(), (Strings{"AMOUNT", "ID", "NAME", "NOTE"}));
  VG->SetRowsSortOrder(vgsoByFieldRowIndexVx);
  EXPECT_EQ(RowOrder(), Before);
  EXPECT_EQ(VG->RowsSortOrder(), vgsoByFieldRowIndexVx);
}

TEST_F(Categories, ARowAddedWhileSortedReturnsAtItsPlace) {
  VG->SetRowsSortOrder(vgsoByFieldRowCaptionAscVx);
  TFieldRowVx* Added = VG->Rows()->Add();
  // There are now two rows for ID, so the test holds on to the pointer and does not look the row
  // up by field name.
  Added->SetFieldName("ID");
  Added->RowLabel()->SetCaption("AAA");
  EXPECT_EQ(VG->Rows()->Items(0), Added) << "the next read puts it in caption order";
  VG->SetRowsSortOrder(vgsoByFieldRowIndexVx);
  // Added fifth, the row belongs at index 4, although the caption sort had shown it first.
  EXPECT_EQ(VG->Rows()->Items(4), Added);
}

TEST_F(Categories, CategoriesFollowTheCaptionOrder) {
  // All rows share one category, so any change in the output comes from the order inside it.
  SetCategories({"A", "A", "A", "A"});
  VG->SetDesigning(true);
  Cats()->SetActive(true);
  EXPECT_EQ(Shown(), (Strings{"[A]+", "ID", "NAME", "AMOUNT", "NOTE"}));
  VG->SetRowsSortOrder(vgsoByFieldRowCaptionAscVx);
  EXPECT_EQ(Shown(), (Strings{"[A]+", "AMOUNT", "ID", "NAME", "NOTE"}));
}

}  // namespace
}  // namespace vx::test
