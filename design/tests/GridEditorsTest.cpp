// The data grid's design editors on the designer host: the grid's verbs and
// its two data-source sub-menus, the columns editor with "Add All Fields"
// and "Restore Defaults", the value lists of field, column and lookup
// names, the lookup link dialog behind the lookup properties, and the
// lookup combo box's verbs and units.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridGroupingPartVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBLookupVx.h"
#include "design/GridVxEd.h"
#include "design/LookupLinkDesignVx.h"
#include "design/VexorReg.h"
#include "memtable/MemTableVx.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"

namespace vx {

// A data source class of a package of its own.
class TProbeSourceVx : public TDataSource {
  VX_CLASS(TProbeSourceVx, TDataSource)
 public:
  explicit TProbeSourceVx(TComponent* AOwner) : TDataSource(AOwner) {}
};
VX_IMPLEMENT_CLASS(TProbeSourceVx)

namespace {

// Reads the direct children of Item only, so a sub-menu has to be passed in by itself, as the
// tests do with items 1 and 2 of the grid's menu.
std::vector<String> Captions(TMenuItem* Item) {
  std::vector<String> R;
  for (Integer I = 0; I < Item->Count(); ++I) R.push_back(Item->Items(I)->Caption());
  return R;
}

// Copying into a vector lets one comparison check the number, the order and the text of the
// entries together.
std::vector<String> Lines(TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

// A missing name and a component of another type both give null and are reported with the name. It
// is EXPECT because gtest's ASSERT macros can only return from void functions. Callers use the
// result without a check of their own, so the names must match those on the form.
template <class T>
T* Part(TComponent* Form, const String& Name) {
  auto* P = dynamic_cast<T*>(Form->FindComponent(Name));
  EXPECT_NE(P, nullptr) << Name;
  return P;
}

// The two tables share no field name, A to E against X to Z, so a list taken from the wrong data
// set shows at once. The grid is tied to Orders alone; Items serves as the list or lookup side.
class GridEditors : public DesignHostTest {
 protected:
  // The order matters in two places: each table must exist before the source that points to it,
  // and the Orders source is made first, which makes it the DataSource1 that the menu test expects
  // to find assigned.
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Orders = Table("Orders", {"A", "B", "C", "D", "E"});
    Items = Table("Items", {"X", "Y", "Z"});
    OrdersSource = Source(Module, Orders);
    ItemsSource = Source(Module, Items);
    Grid = static_cast<TDBGridVx*>(Module->CreateComponent(TDBGridVx::StaticClass(), nullptr, 0, 0, 200, 100));
    Grid->SetDataSource(OrdersSource);
  }
  // An answer still queued means that a dialog the test counted on never asked for it. The host's
  // count has to be read before the host is dropped. Remaining messages are then pumped before the
  // base teardown, so that none is left pending for the next test.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    Host.reset();
    ProcessPendingMessages();
    DesignHostTest::TearDown();
  }
  TMemTableVx* Table(const String& Name, std::initializer_list<const char*> Fields) {
    return AddDesignTable(Module, Name, Fields);
  }
  // Takes the module as a parameter because one test needs a source on a second form; a null data
  // set leaves the source unattached.
  static TDataSource* Source(TDesignModule* M, TDataSet* DataSet) {
    auto* S = static_cast<TDataSource*>(M->CreateComponent(TDataSource::StaticClass(), nullptr, 0, 0, 0, 0));
    S->SetDataSet(DataSet);
    return S;
  }
  // The menu is built for the current selection, hence the selection first. It shows the state at
  // the time of the call, so a test asks for another one to see a change. Item pointers taken from
  // it are good only while the returned menu lives.
  std::unique_ptr<TPopupMenu> GridMenu() {
    Module->SelectComponent(Grid);
    return Module->GetSelectionContextMenu(TPoint(0, 0));
  }
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    return PropertyEditorOf(Module, {Object}, Name);
  }
  static std::vector<String> Values(TPropertyEditor* E) { return ValueListOf(E); }
  std::vector<String> ColumnFields() {
    std::vector<String> R;
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) R.push_back(Grid->Columns()->Columns(I)->FieldName());
    return R;
  }
  // Searches the open forms by class and by edited component, since a grid and a lookup combo box
  // both open this kind of editor. Gives null when none is open for the component; the caller does
  // not own the result.
  static TDBGridVxColumnsEditor* OpenColumnsEditor(TComponent* Component) {
    for (Integer I = 0; I < Screen()->FormCount(); ++I)
      if (auto* E = dynamic_cast<TDBGridVxColumnsEditor*>(Screen()->Forms(I)))
        if (E->Component() == Component) return E;
    return nullptr;
  }

  // None of these is deleted by the fixture. They belong to the designer side and must not be used
  // once TearDown has reset Host.
  TDesignModule* Module = nullptr;
  TMemTableVx *Orders = nullptr, *Items = nullptr;
  TDataSource *OrdersSource = nullptr, *ItemsSource = nullptr;
  TDBGridVx* Grid = nullptr;
};

TEST_F(GridEditors, TheAssignMenuNamesOtherFormsSourcesAndAssignsTheOneClicked) {
  TDesignModule* Form2 = Host->NewModule(TForm::StaticClass());
  ASSERT_EQ(Form2->Root()->Name(), "Form2");
  // Names are unique per form only: this source is a second DataSource1, which is why the menu has
  // to put "Form2." before it while the sources of the grid's own form are listed bare.
  TDataSource* Foreign = Source(Form2, nullptr);
  ASSERT_EQ(Foreign->Name(), "DataSource1");
  // Form2 was created last, so the grid's form is made the active one before its menu is
  // requested.
  Host->SetActiveModule(Module);
  auto Menu = GridMenu();
  ASSERT_EQ(Captions(Menu->Items()),
            (std::vector<String>{"Columns Editor ...", "Create DataSource as", "Assign DataSource by"}));
  TMenuItem* Assign = Menu->Items()->Items(2);
  EXPECT_EQ(Captions(Assign), (std::vector<String>{"DataSource1: TDataSource (assigned)",
                                                   "DataSource2: TDataSource", "Form2.DataSource1: TDataSource"}));
  // Later compared with "greater than", as the test depends on the form being marked as changed
  // and not on how many times one assignment counts.
  const Integer Changes = Module->ModifiedCount();
  Assign->Items(2)->Click();
  EXPECT_EQ(Grid->DataSource(), Foreign);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  // The verb itself does nothing; a fresh menu marks the new source.
  Menu->Items()->Items(2)->Click();
  EXPECT_EQ(Grid->DataSource(), Foreign);
  // The temporary menu lives to the end of the full expression, long enough for Captions to copy
  // the strings out.
  EXPECT_EQ(Captions(GridMenu()->Items()->Items(2)).back(), "Form2.DataSource1: TDataSource (assigned)");
}

TEST_F(GridEditors, TheCreateMenuListsDataSourceClassesInPackageOrderAndCreatesOnTheGridsForm) {
  // Classes is captured by value because the registration lambda is kept in the package info,
  // while the parameter ends with this call.
  const auto Package = [&](const String& Name, std::vector<TClass> Classes) {
    Host->LoadPackage(TDesignPackageInfo{
        Name, {TDesignUnit{Name + "Reg", nullptr, [Classes] { RegisterComponents("Test", Classes); }, nullptr}},
        nullptr});
  };
  // TMemTableVx is no data source and is registered only to prove that the menu filters: of the
  // three classes in both packages, two reach the list.
  Package("First", {TProbeSourceVx::StaticClass(), TMemTableVx::StaticClass()});
  Package("Second", {TDataSource::StaticClass()});
  // A grid takes side-parented data sources: the package's extra classes follow.
  NiClasses()->Add(TNiDataSourceVx::StaticClass());
  auto Menu = GridMenu();
  TMenuItem* Create = Menu->Items()->Items(1);
  ASSERT_EQ(Captions(Create), (std::vector<String>{"TProbeSourceVx", "TDataSource", "TNiDataSourceVx"}));
  // Each item carries its class in the integer Tag, so the cast turns it back into the class
  // reference.
  EXPECT_EQ(reinterpret_cast<TClass>(Create->Items(0)->Tag()), TProbeSourceVx::StaticClass());
  EXPECT_TRUE(Create->Items(0)->Enabled());
  EXPECT_FALSE(Create->Items(0)->Checked());
  // One click both creates the source and assigns it, which is why the new object is looked up
  // through the grid.
  Create->Items(0)->Click();
  auto* Made = dynamic_cast<TProbeSourceVx*>(Grid->DataSource());
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Owner(), Grid->Owner());
  // The default name drops the leading T of the class and adds the first free number:
  // TProbeSourceVx becomes ProbeSourceVx1.
  EXPECT_EQ(Made->Name(), "ProbeSourceVx1");
}

TEST_F(GridEditors, AddAllFieldsCustomizesAsksOnlyWithColumnsAndRestoreDefaultsTakesEveryColumn) {
  auto Menu = GridMenu();
  Menu->Items()->Items(0)->Click();
  TDBGridVxColumnsEditor* Editor = OpenColumnsEditor(Grid);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->CollectionPropertyName(), "Columns");
  EXPECT_FALSE(Part<TButton>(Editor, "MoveUpButton")->Visible());
  EXPECT_FALSE(Part<TButton>(Editor, "MoveDownButton")->Visible());
  EXPECT_EQ(Editor->AddAllFieldsCmd()->Caption(), "Add All &Fields");
  EXPECT_EQ(Editor->RestoreDefaultsCmd()->Caption(), "&Restore Defaults");
  // Columns that follow the fields: nothing may be added one by one.
  EXPECT_FALSE(Part<TButton>(Editor, "AddButton")->Enabled());
  EXPECT_TRUE(Editor->AddAllFieldsCmd()->Enabled());
  EXPECT_FALSE(Editor->RestoreDefaultsCmd()->Enabled());
  // Goes through the button and finds it anew on each call, while the checks above read the
  // command, so both ends of the pair are covered.
  const auto AddAll = [&] { Part<TButton>(Editor, "AddAllFieldsButton")->Click(); };

  // No columns: no question, one column per field, now customized.
  Integer Changes = Module->ModifiedCount();
  AddAll();
  EXPECT_EQ(ColumnFields(), (std::vector<String>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(Grid->Columns()->State(), csCustomized);
  EXPECT_TRUE(Part<TButton>(Editor, "AddButton")->Enabled());
  EXPECT_GT(Module->ModifiedCount(), Changes);

  // The cases build on each other and cannot be reordered. Five columns are there at the start; No
  // adds five more and makes 10, Cancel leaves the 10, and Yes clears them before adding, which
  // makes 5 again.
  const struct {
    TMsgDlgBtn Answer;
    std::size_t Columns;
    bool Modified;
  } Cases[] = {
      // No keeps the columns: every field comes twice.
      {mbNo, 10, true},
      {mbCancel, 10, false},
      {mbYes, 5, true},
  };
  for (const auto& C : Cases) {
    Changes = Module->ModifiedCount();
    // The question is asked inside the click, so its answer must be queued beforehand. The first
    // AddAll above queued none because an empty collection raises no question.
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(C.Answer));
    AddAll();
    EXPECT_EQ(ColumnFields().size(), C.Columns) << C.Answer;
    // The editor's list must follow the collection after every answer, not only after the ones
    // that change it.
    EXPECT_EQ(Part<TListBox>(Editor, "ItemList")->Count(), static_cast<Integer>(C.Columns)) << C.Answer;
    EXPECT_EQ(Module->ModifiedCount() > Changes, C.Modified) << C.Answer;
    // Checked for Cancel as well: whichever way the question ends, the grid's layout must not stay
    // locked.
    EXPECT_EQ(Grid->LayoutLock(), 0) << C.Answer;
  }
  EXPECT_EQ(ColumnFields(), (std::vector<String>{"A", "B", "C", "D", "E"}));

  // Restore Defaults with one column of five selected restores all five.
  for (Integer I = 0; I < 5; ++I) Grid->Columns()->Columns(I)->SetColor(clRed);
  auto* List = Part<TListBox>(Editor, "ItemList");
  // Index 2 is the column of field C; the other four stay unselected and must be reset all the
  // same.
  List->SetSelected(2, true);
  ASSERT_TRUE(Editor->RestoreDefaultsCmd()->Enabled());
  Changes = Module->ModifiedCount();
  Part<TButton>(Editor, "RestoreDefaultsButton")->Click();
  // Looks for cvColor in the set of assigned values instead of comparing colours, since a restored
  // column has no colour of its own, whatever it then displays.
  for (Integer I = 0; I < 5; ++I)
    EXPECT_FALSE(Grid->Columns()->Columns(I)->AssignedValues().Contains(cvColor)) << I;
  EXPECT_GT(Module->ModifiedCount(), Changes);

  // Without fields there is nothing to add.
  Grid->SetDataSource(nullptr);
  // The editor is refreshed by hand so that the state of its command is read after the grid has
  // lost its source.
  Editor->UpdateListbox();
  EXPECT_FALSE(Editor->AddAllFieldsCmd()->Enabled());
}

TEST_F(GridEditors, ValueListsOfferTheFieldsAndColumnsOfWhatTheObjectBelongsTo) {
  Grid->Columns()->SetState(csCustomized);
  // Fetched after the switch to csCustomized, so that the pointer is to a column of the collection
  // in its final state.
  TColumnVx* Column = Grid->Columns()->Columns(0);
  // The filter's list and the lookup both point to Items while the grid shows Orders. One object
  // can therefore give either set: KeyField of the filter offers X to Z, its DataField A to E.
  Column->STFilter()->SetListSource(ItemsSource);
  Column->LookupParams()->SetLookupDataSet(Items);
  auto* Level = static_cast<TDBGridVxDataGroupLevelVx*>(Grid->DataGrouping()->GroupLevels()->Add());
  auto* Combo = static_cast<TDBLookupComboboxVx*>(
      Module->CreateComponent(TDBLookupComboboxVx::StaticClass(), nullptr, 0, 0, 120, 22));
  Combo->SetListSource(ItemsSource);
  TStringList ColumnNames;
  Grid->Columns()->GetColumnNames(&ColumnNames);
  // The expected names for the group level come from the grid itself, so this count keeps the case
  // from passing on two empty lists.
  ASSERT_EQ(ColumnNames.Count(), 5);
  const std::vector<String> OrderFields{"A", "B", "C", "D", "E"}, ItemFields{"X", "Y", "Z"};
  const struct {
    TPersistent* Object;
    const char* Prop;
    const char* Editor;
    std::vector<String> Values;
  } Cases[] = {
      {Column, "FieldName", "TDBGridVxFieldProperty", OrderFields},
      {Column->Footer(), "FieldName", "TDBGridVxFieldAggProperty", OrderFields},
      {Level, "ColumnName", "TDBGridVxGroupLelelColumnProperty", Lines(&ColumnNames)},
      {Column->STFilter(), "KeyField", "TListFieldProperty", ItemFields},
      {Column->STFilter(), "ListField", "TListFieldProperty", ItemFields},
      {Column->STFilter(), "DataField", "TFilterDataFieldProperty", OrderFields},
      {Combo, "ListField", "TListFieldProperty", ItemFields},
      {Column->LookupParams(), "KeyFieldNames", "TLookupParamsKeyListFieldProperty", OrderFields},
      {Column->LookupParams(), "LookupKeyFieldNames", "TLookupParamsLookupFieldProperty", ItemFields},
      {Column->LookupParams(), "LookupDisplayFieldName", "TLookupParamsLookupFieldProperty", ItemFields},
  };
  for (const auto& C : Cases) {
    auto E = EditorOf(C.Object, C.Prop);
    // Stops the test here, as the editor is dereferenced in the next lines.
    ASSERT_NE(E, nullptr) << C.Editor;
    EXPECT_EQ(E->ClassName(), C.Editor);
    EXPECT_TRUE(E->GetAttributes().Contains(paValueList)) << C.Editor;
    EXPECT_EQ(Values(E.get()), C.Values) << C.Editor << " " << C.Prop;
  }
  // Without a data set, or on an object of another class, the lists stay empty.
  Column->STFilter()->SetListSource(nullptr);
  Combo->SetListSource(nullptr);
  Grid->SetDataSource(nullptr);
  // The same table is run again with the sources taken away. The customized column outlives the
  // grid's data source, so the object pointers in the table still hold.
  for (const auto& C : Cases) {
    // A group level lists columns, not fields, and the customized columns are still there.
    if (C.Object == Level) continue;
    // The lookup parameters keep Items as their own lookup data set, so of their three properties
    // only KeyFieldNames, which reads the grid's data set, becomes empty.
    if (C.Object == Column->LookupParams() && String(C.Prop) != "KeyFieldNames") continue;
    EXPECT_EQ(Values(EditorOf(C.Object, C.Prop).get()), std::vector<String>()) << C.Prop;
  }
  auto* Probe = Module->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  // Built by hand for a component that has nothing to do with a grid. The editor is made for one
  // object, so slot 0 is its only entry and has to be filled before Initialize.
  TDBGridVxFieldProperty Stray(Module, 1);
  Stray.SetPropEntry(0, Probe, GetPropInfo(Probe->ClassType(), "Caption"));
  Stray.Initialize();
  EXPECT_EQ(Values(&Stray), std::vector<String>());
}

TEST_F(GridEditors, TheLookupDialogWritesItsFourValuesBackOnlyOnOK) {
  Grid->Columns()->SetState(csCustomized);
  TDBLookupDataVx* Lookup = Grid->Columns()->Columns(0)->LookupParams();
  Lookup->SetKeyFieldNames("A");
  Lookup->SetLookupDataSet(Items);
  Lookup->SetLookupKeyFieldNames("X");
  Lookup->SetLookupDisplayFieldName("Y");
  // This one editor opens the dialog for every step below, so each opening starts from what the
  // previous one left in Lookup.
  auto E = EditorOf(Lookup, "KeyFieldNames");
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  Integer Changes = Module->ModifiedCount();
  // Queued ahead of Edit, which runs the dialog and returns only when it has closed. Clear
  // followed by Cancel shows that the dialog works on copies.
  Host->QueueModalAnswer(TModalAnswer::For("Lookup Link Designer").Press("&Clear").Press("Cancel"));
  E->Edit();
  EXPECT_EQ(Lookup->KeyFieldNames(), "A");
  EXPECT_EQ(Lookup->LookupKeyFieldNames(), "X");
  EXPECT_EQ(Module->ModifiedCount(), Changes);
  Host->QueueModalAnswer(TModalAnswer::For("Lookup Link Designer").Press("&Clear").Press("OK"));
  E->Edit();
  // Clear empties the two key lists only; the display field Y and the lookup data set go through
  // OK unchanged.
  EXPECT_EQ(Lookup->KeyFieldNames(), "");
  EXPECT_EQ(Lookup->LookupKeyFieldNames(), "");
  EXPECT_EQ(Lookup->LookupDisplayFieldName(), "Y");
  EXPECT_EQ(Lookup->LookupDataSet(), Items);
  EXPECT_GT(Module->ModifiedCount(), Changes);
  // Another lookup data set with its own fields, both tables open: the new
  // names are not checked against the old data set.
  TMemTableVx* Other = Table("Other", {"P", "Q"});
  Items->CreateDataSet();
  Other->CreateDataSet();
  // Setup fills the dialog directly in place of clicks. B is the key field in Orders, P the key
  // and Q the display field in Other, as the four checks after Edit confirm.
  Host->QueueModalAnswer(TModalAnswer::For("Lookup Link Designer").Do([&](TCustomForm* F) {
    dynamic_cast<TLookupLinkFields*>(F)->Setup(Grid, Module, Orders, "B", "P", "Q", Other);
  }).Press("OK"));
  E->Edit();
  EXPECT_EQ(Lookup->KeyFieldNames(), "B");
  EXPECT_EQ(Lookup->LookupKeyFieldNames(), "P");
  EXPECT_EQ(Lookup->LookupDisplayFieldName(), "Q");
  EXPECT_EQ(Lookup->LookupDataSet(), Other);
  // A name the lookup data set does not have is refused and nothing of the
  // dialog's values stays.
  Changes = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer::For("Lookup Link Designer").Do([&](TCustomForm* F) {
    dynamic_cast<TLookupLinkFields*>(F)->Setup(Grid, Module, Orders, "C", "X", "Nope", Items);
  }).Press("OK"));
  // C and X are valid names and only "Nope" is not, so the checks below also prove that values
  // acceptable by themselves are not kept. All four must still be those of the last OK: B, P, Q
  // and Other.
  EXPECT_THROW(E->Edit(), EDatabaseError);
  EXPECT_EQ(Lookup->KeyFieldNames(), "B");
  EXPECT_EQ(Lookup->LookupKeyFieldNames(), "P");
  EXPECT_EQ(Lookup->LookupDisplayFieldName(), "Q");
  EXPECT_EQ(Lookup->LookupDataSet(), Other);
  EXPECT_EQ(Module->ModifiedCount(), Changes);
  // Without the grid's data set the dialog does not open.
  Grid->SetDataSource(nullptr);
  E->Edit();
}

TEST_F(GridEditors, TheCollectionPropertiesOpenTheirEditorsForTheOwningComponent) {
  Grid->Columns()->SetState(csCustomized);
  auto Columns = EditorOf(Grid, "Columns");
  ASSERT_NE(Columns, nullptr);
  EXPECT_EQ(Columns->ClassName(), "TDBGridVxColumnsProperty");
  // A collection has no text value to edit, so the inspector shows its class name in brackets.
  EXPECT_EQ(Columns->GetValue(), "(" + Grid->Columns()->ClassName() + ")");
  Columns->Edit();
  TDBGridVxColumnsEditor* Editor = OpenColumnsEditor(Grid);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->Collection(), Grid->Columns());
  EXPECT_TRUE(Editor->Options().Contains(coMove));
  // The footer items of a group footer: no adding, deleting or moving.
  TGridDataGroupFooterVx* Footer = static_cast<TGridDataGroupFooterVx*>(Grid->DataGrouping()->Footers()->Add());
  auto Items = EditorOf(Footer, "ColumnItems");
  ASSERT_NE(Items, nullptr);
  EXPECT_EQ(Items->ClassName(), "TDBGridVxGroupFooterItemsProperty");
  Items->Edit();
  TCollectionEditor* FooterEditor = nullptr;
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* F = dynamic_cast<TDBGridVxGroupFooterItemsEditor*>(Screen()->Forms(I))) FooterEditor = F;
  ASSERT_NE(FooterEditor, nullptr);
  // The edited collection sits in a footer inside the grid, yet the editor is registered for the
  // grid, the component that owns it all. Its name there is FooterItems, although the property was
  // opened as ColumnItems.
  EXPECT_EQ(FooterEditor->Component(), Grid);
  EXPECT_EQ(FooterEditor->CollectionPropertyName(), "FooterItems");
  EXPECT_TRUE(FooterEditor->Options().Empty());
  EXPECT_TRUE(FooterEditor->CanAdd(0));
  // CanAdd follows the state of the grid's columns and not the editor's options, which are empty
  // in both checks: true while customized, false once the columns follow the fields again.
  Grid->Columns()->SetState(csDefault);
  EXPECT_FALSE(FooterEditor->CanAdd(0));
}

TEST_F(GridEditors, TheLookupComboBoxOpensItsDropDownColumnsAndEditButtons) {
  auto* Combo = Module->CreateComponent(TDBLookupComboboxVx::StaticClass(), nullptr, 0, 0, 120, 22);
  Module->SelectComponent(Combo);
  auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
  ASSERT_EQ(Captions(Menu->Items()), (std::vector<String>{"DropDownBox.Columns Editor ...", "Edit buttons"}));
  Menu->Items()->Items(0)->Click();
  TDBGridVxColumnsEditor* Editor = OpenColumnsEditor(Combo);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->CollectionPropertyName(), "Columns");
  Menu->Items()->Items(1)->Click();
  // Collected over all open forms and matched by property name too, because the columns editor
  // opened just before belongs to the same combo box.
  bool EditButtons = false;
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* F = dynamic_cast<TCollectionEditor*>(Screen()->Forms(I)))
      EditButtons |= F->Component() == Combo && F->CollectionPropertyName() == "EditButtons";
  EXPECT_TRUE(EditButtons);
  // A form holding a lookup combo box uses the grid's unit.
  const std::vector<String> Units = Module->RequiredUnits();
  EXPECT_NE(std::find(Units.begin(), Units.end(), "DBGridVx"), Units.end());
}

}  // namespace
}  // namespace vx
