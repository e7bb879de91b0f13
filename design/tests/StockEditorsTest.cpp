// The stock editors on the designer host, each opened on a designed
// component, driven with the answers a test queues (modal forms on the
// host's seam, common dialogs on the dialog responder) and checked on the
// component: the string list, picture, colour, font, font-name and
// shortcut editors, the collection editor window, the fields editor with
// its data-set designer, the field link designer, the connection-string
// editor and the BDE and InterBase database editors.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "design/DatabaseEditors.h"
#include "design/DesignerHost.h"
#include "design/tests/EditedObjectsSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/access/ADODB.h"
#include "platform/access/DBTables.h"
#include "platform/access/IBDatabase.h"
#include "platform/access/OdbcDrivers.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"

namespace vx {
namespace stock_editors_test {

// A designed component with a property for each stock editor.
class TStockThing : public TComponent {
  VX_CLASS(TStockThing, TComponent)
 public:
  using TComponent::TComponent;
  // The setters of the owned objects copy with Assign, so the thing keeps its own list, picture,
  // collection and font for life. A pointer taken from a getter stays good across an edit, and the
  // tests rely on that when they read the thing again after Edit.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* V) { FLines->Assign(V); }
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* V) { FPicture->Assign(V); }
  TCollection* Items() const { return FItems.get(); }
  void SetItems(TCollection* V) { FItems->Assign(V); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* V) { FFont->Assign(V); }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  Integer Key() const { return FKey; }
  void SetKey(Integer V) { FKey = V; }
  const String& FontName() const { return FFontName; }
  void SetFontName(const String& V) { FFontName = V; }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& V) { FFieldName = V; }
  const String& Size() const { return FSize; }
  void SetSize(const String& V) { FSize = V; }

 private:
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
  // The collection is made for TEditedItemVx, so what the collection editor adds is of that class.
  // The collection test casts its items statically on the strength of this.
  std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TEditedItemVx::StaticClass());
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
  // The same value is published as the default of Color below; the two have to change together.
  TColor FColor = clWindow;
  Integer FKey = 0;
  String FFontName, FFieldName, FSize;
};

// The link of a detail table, whose detail fields stand in its DetailFields.
class TDetailLinkProperty : public TFieldLinkProperty {
  VX_CLASS(TDetailLinkProperty, TFieldLinkProperty)
 public:
  using TFieldLinkProperty::TFieldLinkProperty;
  // Reads and writes the detail side by property name on the data set being edited, so
  // DetailFields has to stay published there. What the link form joins for the detail table lands
  // in DetailFields, while the master side goes to the edited MasterFields property.
  String GetIndexFieldNames() override { return GetStrProp(DataSet(), "DetailFields"); }
  void SetIndexFieldNames(const String& Value) override { SetStrProp(DataSet(), "DetailFields", Value); }
};

// Counts what the fields editor tells its data-set designer.
inline Integer FieldDefUpdates = 0;
class TCountingDSDesigner : public TDSDesigner {
  VX_CLASS(TCountingDSDesigner, TDSDesigner)
 public:
  using TDSDesigner::TDSDesigner;
  // The fields editor creates its designer from a class reference, so the test has no instance to
  // prepare and the count is kept outside the class. It runs on across tests until SetUp sets it
  // back to zero.
  void BeginUpdateFieldDefs() override { ++FieldDefUpdates; }
};

// The field names of the thing's data set, as a data-aware property offers them.
class TTableFieldProperty : public TDBStringProperty {
  VX_CLASS(TTableFieldProperty, TDBStringProperty)
 public:
  using TDBStringProperty::TDBStringProperty;
  // The names are deliberately out of alphabetical order: a test then sees that GetValues hands
  // them on as listed, although the editor carries paSortList.
  void GetValueList(TStrings* List) override {
    for (const char* N : {"Title", "ID", "Price"}) List->Add(N);
  }
};

// Sizes in the order a derived editor lists them.
class TSizeListProperty : public TValueListProperty {
  VX_CLASS(TSizeListProperty, TValueListProperty)
 public:
  using TValueListProperty::TValueListProperty;
  // This order is neither alphabetical nor by size, so any sorting on the way to the caller would
  // show in the test.
  void GetValueList(TStrings* List) override {
    for (const char* N : {"small", "large", "medium"}) List->Add(N);
  }
};

VX_IMPLEMENT_CLASS(TTableFieldProperty)
VX_IMPLEMENT_CLASS(TSizeListProperty)
VX_IMPLEMENT_CLASS(TStockThing)
VX_IMPLEMENT_CLASS(TDetailLinkProperty)
VX_IMPLEMENT_CLASS(TCountingDSDesigner)

}  // namespace stock_editors_test

// These names are the key to everything below: the editors are registered under them and EditorOf
// looks them up. Renaming a property here without the other places leaves a test with the wrong
// editor or with none.
VX_PUBLISHED(stock_editors_test::TStockThing) {
  using T = stock_editors_test::TStockThing;
  Prop("Lines", &T::Lines, &T::SetLines);
  Prop("Picture", &T::Picture, &T::SetPicture);
  Prop("Items", &T::Items, &T::SetItems);
  Prop("Font", &T::Font, &T::SetFont);
  // Color gets its own type info in place of that of a plain number, and the colour editor is
  // registered for that same type.
  Prop("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("Key", &T::Key, &T::SetKey);
  // The getters return a const reference, so the value type is spelled out as String, the type for
  // which the editors of these three properties are registered.
  Prop<String>("FontName", &T::FontName, &T::SetFontName);
  Prop<String>("FieldName", &T::FieldName, &T::SetFieldName);
  Prop<String>("Size", &T::Size, &T::SetSize);
}

namespace {

using namespace stock_editors_test;

// The fixture hands this procedure to the host as part of a design package. Each property editor
// is registered by type, component class and property name together. FontName, FieldName and Size
// share a type and a class, so the name alone tells their editors apart.
void RegisterStockTestEditors() {
  const TClass C = TStockThing::StaticClass();
  RegisterComponents("Stock Editor Tests", {C});
  RegisterPropertyEditor<TStringListProperty>(ClassTypeInfo(TStrings::StaticClass()), C, "Lines");
  RegisterPropertyEditor<TPictureProperty>(ClassTypeInfo(TPicture::StaticClass()), C, "Picture");
  RegisterPropertyEditor<TCollectionProperty>(ClassTypeInfo(TCollection::StaticClass()), C, "Items");
  RegisterPropertyEditor<TFontProperty>(ClassTypeInfo(TFont::StaticClass()), C, "Font");
  RegisterPropertyEditor<TColorProperty>(TypeInfoTColor(), C, "Color");
  // Key is a plain Integer, so the class and name given here keep the shortcut editor from
  // applying to other whole numbers.
  RegisterPropertyEditor<TShortCutProperty>(TypeInfo<Integer>(), C, "Key");
  RegisterPropertyEditor<TFontNameProperty>(TypeInfo<String>(), C, "FontName");
  RegisterPropertyEditor<TTableFieldProperty>(TypeInfo<String>(), C, "FieldName");
  RegisterPropertyEditor<TSizeListProperty>(TypeInfo<String>(), C, "Size");
  // This one belongs to the memory table, not to the thing: the field link test opens the editor
  // on a real detail table's MasterFields.
  RegisterPropertyEditor<TDetailLinkProperty>(TypeInfo<String>(), TMemTableVx::StaticClass(), "MasterFields");
  RegisterPropertyEditor<TConnectionStringProperty>(TypeInfo<String>(), TADOConnection::StaticClass(),
                                                    "ConnectionString");
}

class StockEditorsTest : public ::testing::Test {
 protected:
  // The order matters. Old dialog answers go first, the failure handler is set before anything can
  // open a form, and the package is loaded before the module creates the thing, whose class and
  // editors that package registers.
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    HeadlessDialogResponder()->Reset();
    FieldDefUpdates = 0;
    Host = std::make_unique<TDesignerHost>();
    // A modal form that finds no queued answer fails the running test with the host's message. A
    // test that wants that situation has to set a handler of its own.
    Host->SetOnUnanswered([](const String& Message) { ADD_FAILURE() << Message; });
    TDesignPackageInfo Package;
    Package.Name = "StockEditorsTestPackage";
    Package.Units.push_back(TDesignUnit{"StockEditorsTestReg", nullptr, &RegisterStockTestEditors, nullptr});
    Host->LoadPackage(Package);
    Module = Host->NewModule(TForm::StaticClass());
    Thing = static_cast<TStockThing*>(Module->CreateComponent(TStockThing::StaticClass(), nullptr, 10, 10, 0, 0));
  }
  // An answer left over means that an editor opened fewer forms or dialogs than the test queued
  // for it. The counts are read first, because dropping the host and resetting the responder would
  // lose them. Pending messages are run last, so that they do not reach the next test.
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    Host.reset();
    HeadlessDialogResponder()->Reset();
    ProcessPendingMessages();
  }
  // The editor the host makes for a property of the objects.
  std::unique_ptr<TPropertyEditor> EditorOf(std::vector<TPersistent*> Objects, const String& Name) {
    // Several objects make one selection, as when a user marks several components, and the editors
    // are then made for all of them together.
    std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
    for (TPersistent* O : Objects) List->Add(O);
    std::unique_ptr<TPropertyEditor> Found;
    // The callback receives one editor per property and keeps the one with the wanted name; the
    // others are destroyed as the callback returns. With no match the result is null, so the tests
    // assert on it before use.
    GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E && E->GetName() == Name) Found = std::move(E);
    });
    return Found;
  }
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    return EditorOf(std::vector<TPersistent*>{Object}, Name);
  }
  // Returns a copy, so a comparison does not depend on what later happens to the list, and a
  // failure prints all the lines.
  static std::vector<String> LinesOf(TStrings* S) {
    std::vector<String> R;
    for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
    return R;
  }
  // Collects the values in the order the editor offers them. Nothing is sorted here, even for an
  // editor with paSortList.
  static std::vector<String> Values(TPropertyEditor* E) {
    std::vector<String> R;
    E->GetValues([&](const String& S) { R.push_back(S); });
    return R;
  }
  // Finds a control on an editor form by its component name. A wrong name or a wrong type both
  // give null, and the callers use the result unchecked, so renaming a control on a form breaks
  // these tests.
  template <class T>
  static T* Part(TComponent* Form, const String& Name) {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }

  THeadlessBackend* Headless = nullptr;
  std::unique_ptr<TDesignerHost> Host;
  TDesignModule* Module = nullptr;
  TStockThing* Thing = nullptr;
};

// Edit runs its modal form to the end before it returns, so each answer has to be queued
// beforehand. The same editor object is used for both rounds, which shows that a cancelled edit
// leaves nothing behind in it.
TEST_F(StockEditorsTest, StringListEditorTakesTheLinesOnOkOnly) {
  Thing->Lines()->Add("one");
  auto E = EditorOf(Thing, "Lines");
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  // Cancel leaves the lines and the module alone.
  Host->QueueModalAnswer(TModalAnswer::For("String List Editor")
                             .Do([](TCustomForm* F) { Part<TMemo>(F, "Memo")->Lines()->Add("lost"); })
                             .Press("Cancel"));
  E->Edit();
  EXPECT_EQ(LinesOf(Thing->Lines()), (std::vector<String>{"one"}));
  // Taken after the cancelled round, so the one step expected below belongs to the OK round.
  const Integer Before = Module->ModifiedCount();
  String Counted;
  Host->QueueModalAnswer(TModalAnswer::For("String List Editor")
                             .Do([&](TCustomForm* F) {
                               // The memo starts from the component's lines again: "lost", typed
                               // into the cancelled form, is gone.
                               EXPECT_EQ(LinesOf(Part<TMemo>(F, "Memo")->Lines()), (std::vector<String>{"one"}));
                               Part<TMemo>(F, "Memo")->Lines()->Add("two");
                               Part<TMemo>(F, "Memo")->Lines()->Add("three");
                               // The caption has to be read while the form is still open. One line
                               // from the component and two added ones give "3 lines", with no
                               // button pressed in between.
                               Counted = Part<TLabel>(F, "LineCount")->Caption();
                             })
                             .Press("OK"));
  E->Edit();
  EXPECT_EQ(LinesOf(Thing->Lines()), (std::vector<String>{"one", "two", "three"}));
  EXPECT_EQ(Counted, "3 lines");
  // Two lines were added, yet the module counts one change, because the list is written back as a
  // whole on OK.
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
}

TEST_F(StockEditorsTest, AnEditorLeftUnansweredIsReportedWithItsCaptionAndChangesNothing) {
  std::vector<String> Reports;
  // Takes the place of the fixture's handler, which would turn the very report this test waits for
  // into a failure.
  Host->SetOnUnanswered([&](const String& Message) { Reports.push_back(Message); });
  Thing->Lines()->Add("kept");
  const Integer Before = Module->ModifiedCount();
  // No answer is queued, so this call has to come back by itself, as if the form had been
  // cancelled.
  EditorOf(Thing, "Lines")->Edit();
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_NE(Reports[0].find("String List Editor"), String::npos) << Reports[0];
  EXPECT_EQ(LinesOf(Thing->Lines()), (std::vector<String>{"kept"}));
  EXPECT_EQ(Module->ModifiedCount(), Before);
}

TEST_F(StockEditorsTest, PictureEditorLoadsAndClears) {
  // The process id in the name keeps test runs that share a temporary directory from overwriting
  // each other's file.
  const String File = ::testing::TempDir() + "vx-stock-picture-" + std::to_string(::getpid()) + ".bmp";
  {
    // Sides of different length, 6 by 4, would expose a mix-up of width and height. The block ends
    // the bitmap's life before the editor loads the file, so the picture checked later can only
    // come from there.
    TBitmap B(6, 4);
    B.SaveToFile(File);
  }
  auto E = EditorOf(Thing, "Picture");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetValue(), "(None)");
  // "Load..." opens a common dialog on top of the modal form, and the two take their answers from
  // separate queues. Both have to be filled before Edit.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(File));
  // The steps of an answer run in the order they are chained, so the check on the Clear button
  // happens after the picture was loaded.
  Host->QueueModalAnswer(TModalAnswer::For("Picture Editor").Press("Load...").Do([](TCustomForm* F) {
    EXPECT_TRUE(Part<TButton>(F, "ClearButton")->Enabled());
  }).Press("OK"));
  E->Edit();
  ASSERT_NE(Thing->Picture()->Graphic(), nullptr);
  EXPECT_EQ(Thing->Picture()->Width(), 6);
  EXPECT_EQ(Thing->Picture()->Height(), 4);
  // The value text is the class name of the graphic in brackets, or "(None)" as long as there is
  // no graphic.
  EXPECT_EQ(E->GetValue(), "(TBitmap)");
  // Clear and Cancel keep the picture; Clear and OK empty it.
  Host->QueueModalAnswer(TModalAnswer::For("Picture Editor").Press("Clear").Press("Cancel"));
  E->Edit();
  EXPECT_EQ(Thing->Picture()->Width(), 6);
  Host->QueueModalAnswer(TModalAnswer::For("Picture Editor").Press("Clear").Press("OK"));
  E->Edit();
  EXPECT_EQ(Thing->Picture()->Width(), 0);
  std::filesystem::remove(File);
}

TEST_F(StockEditorsTest, ColourFontAndShortcutEditors) {
  auto Color = EditorOf(Thing, "Color");
  ASSERT_NE(Color, nullptr);
  // The colour and font editors go straight to a common dialog, so their answers are queued on the
  // responder and the host's modal queue stays empty.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ColorChoice(clNavy));
  Color->Edit();
  EXPECT_EQ(Thing->Color(), clNavy);
  EXPECT_EQ(Color->GetValue(), "clNavy");
  const std::vector<String> Colors = Values(Color.get());
  EXPECT_NE(std::find(Colors.begin(), Colors.end(), "clRed"), Colors.end());

  auto Font = EditorOf(Thing, "Font");
  ASSERT_NE(Font, nullptr);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Font("Serif", 15));
  Font->Edit();
  EXPECT_EQ(Thing->Font()->Name(), "Serif");
  EXPECT_EQ(Thing->Font()->Size(), 15);

  auto Names = EditorOf(Thing, "FontName");
  ASSERT_NE(Names, nullptr);
  EXPECT_TRUE(Names->GetAttributes().Contains(paSortList));
  // One value for each font of the screen. The number is compared with the screen's own list,
  // since the installed fonts differ between machines.
  EXPECT_EQ(Values(Names.get()).size(), static_cast<std::size_t>(Screen()->Fonts()->Count()));

  auto Key = EditorOf(Thing, "Key");
  ASSERT_NE(Key, nullptr);
  const std::vector<String> Keys = Values(Key.get());
  ASSERT_FALSE(Keys.empty());
  EXPECT_EQ(Keys.front(), "(None)");
  // The expected text is built with ShortCutToText, as the editor's own input is below, so the
  // test does not depend on how a key's name is spelled.
  EXPECT_NE(std::find(Keys.begin(), Keys.end(), ShortCutToText(ShortCut('S', TShiftState{ssCtrl}))), Keys.end());
  Key->SetValue(ShortCutToText(ShortCut(VK_F5, TShiftState{ssShift})));
  EXPECT_EQ(Thing->Key(), ShortCut(VK_F5, TShiftState{ssShift}));
  // Text that names no key raises EDesignError. "(None)" is the accepted way to clear the property
  // and gives 0.
  EXPECT_THROW(Key->SetValue("Nothing+Q"), EDesignError);
  Key->SetValue("(None)");
  EXPECT_EQ(Thing->Key(), 0);
}

TEST_F(StockEditorsTest, DataAwareAndValueListEditorsOfferTheirLists) {
  auto Field = EditorOf(Thing, "FieldName");
  ASSERT_NE(Field, nullptr);
  EXPECT_TRUE(Field->GetAttributes().Contains(paSortList));
  EXPECT_EQ(Values(Field.get()), (std::vector<String>{"Title", "ID", "Price"}));
  auto Size = EditorOf(Thing, "Size");
  ASSERT_NE(Size, nullptr);
  EXPECT_TRUE(Size->GetAttributes().Contains(paValueList));
  EXPECT_FALSE(Size->GetAttributes().Contains(paSortList));
  EXPECT_EQ(Values(Size.get()), (std::vector<String>{"small", "large", "medium"}));
  Size->SetValue("large");
  EXPECT_EQ(Thing->Size(), "large");
}

TEST_F(StockEditorsTest, CollectionEditorAddsMovesSelectsAndDeletes) {
  auto E = EditorOf(Thing, "Items");
  ASSERT_NE(E, nullptr);
  // The collection editor is not modal: no answer is queued, Edit returns at once and the window
  // stays open. The test therefore has to look for it among the screen's forms by its caption.
  E->Edit();
  ProcessPendingMessages();
  TCustomForm* W = nullptr;
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (Screen()->Forms(I)->Caption() == "Editing " + Thing->Name() + ".Items") W = Screen()->Forms(I);
  ASSERT_NE(W, nullptr);
  auto* Editor = dynamic_cast<TCollectionEditor*>(W);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->Collection(), Thing->Items());
  // The same collection brings the open window forward.
  EXPECT_EQ(ShowCollectionEditor(Module, Thing, Thing->Items(), "Items"), Editor);
  const Integer Before = Module->ModifiedCount();
  // Two clicks of the mouse on "Add New".
  TButton* Add = Part<TButton>(Editor, "AddButton");
  for (Integer K = 0; K < 2; ++K) {
    // The click goes in as mouse input at the middle of the button, in screen coordinates, and
    // takes effect when the messages are processed. The later calls of Click skip that path and
    // act directly.
    Headless->Click(bmbLeft, Add->ClientToScreen(TPoint(Add->Width() / 2, Add->Height() / 2)));
    ProcessPendingMessages();
  }
  ASSERT_EQ(Thing->Items()->Count(), 2);
  EXPECT_EQ(Module->ModifiedCount(), Before + 2);
  TListBox* List = Part<TListBox>(Editor, "ItemList");
  // A row shows the item's index and its display name, here the class name.
  EXPECT_EQ(List->Items()->Strings(0), "0 - TEditedItemVx");
  // The new item is selected on the designer.
  EXPECT_EQ(Module->Selection(), (std::vector<TPersistent*>{Thing->Items()->Items(1)}));
  auto* Second = static_cast<TEditedItemVx*>(Thing->Items()->Items(1));
  Second->SetWidth(20);
  // Adding left its own selection in the list. Row 0 is cleared and row 1 set both as current and
  // as selected, so that the move concerns the second item alone.
  List->SetSelected(0, false);
  List->SetItemIndex(1);
  List->SetSelected(1, true);
  Part<TButton>(Editor, "MoveUpButton")->Click();
  // Compares addresses: the move has to shift the same item from index 1 to 0, not rebuild it.
  EXPECT_EQ(Thing->Items()->Items(0), Second);
  // Choosing rows selects their items on the designer.
  List->Click();
  EXPECT_EQ(Module->Selection(), (std::vector<TPersistent*>{Second}));
  Part<TButton>(Editor, "DeleteButton")->Click();
  ASSERT_EQ(Thing->Items()->Count(), 1);
  // Second is deleted by now. Its address may still be compared, but it must not be used as an
  // object.
  EXPECT_NE(Thing->Items()->Items(0), Second);
  EXPECT_EQ(List->Count(), 1);
  // With its item gone, the designer's selection falls back to the component that owns the
  // collection, so it holds no pointer to a deleted item.
  EXPECT_EQ(Module->Selection(), (std::vector<TPersistent*>{Thing}));
  // Without coAdd the window offers no adding.
  Editor->SetCollection(Thing->Items(), Thing, "Items", TColOptions{coDelete});
  EXPECT_FALSE(Part<TButton>(Editor, "AddButton")->Visible());
  Editor->Close();
  ProcessPendingMessages();
}

TEST_F(StockEditorsTest, FieldsEditorAddsPersistentFieldsThroughItsDesigner) {
  auto* Table = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  // These are definitions only. The table has no field components until the fields editor creates
  // them from these entries.
  Table->FieldDefs()->Add("ID", ftInteger);
  Table->FieldDefs()->Add("Title", ftString, 20);
  Table->FieldDefs()->Add("Unit Price", ftFloat);
  // The editor is given a class, not an object, and makes the data-set designer itself.
  TFieldsEditor* Editor =
      ShowFieldsEditor(Module, Table, TDSDesignerClass::Of<TCountingDSDesigner>());
  ASSERT_NE(Editor, nullptr);
  EXPECT_NE(dynamic_cast<TCountingDSDesigner*>(Editor->DSDesigner()), nullptr);
  EXPECT_EQ(Editor->Caption(), Module->Root()->Name() + "." + Table->Name());
  // "Add fields..." offers the three; the answer keeps two of them.
  Host->QueueModalAnswer(TModalAnswer::For("Add Fields")
                             .Do([](TCustomForm* F) {
                               TListBox* L = Part<TListBox>(F, "FieldsList");
                               // A failed ASSERT leaves just this lambda; the answer's remaining
                               // steps and the test go on.
                               ASSERT_EQ(L->Count(), 3);
                               // The rows start out selected, so unmarking row 2, "Unit Price",
                               // leaves ID and Title to be added.
                               L->SetSelected(2, false);
                             })
                             .Press("OK"));
  Part<TButton>(Editor, "AddFieldsButton")->Click();
  ASSERT_EQ(Table->Fields()->Count(), 2);
  EXPECT_EQ(Table->Fields()->Fields(0)->Name(), Table->Name() + "ID");
  EXPECT_EQ(Table->Fields()->Fields(1)->FieldName(), "Title");
  // The fields belong to the module's root, like the other designed components, and not to the
  // table.
  EXPECT_EQ(Table->Fields()->Fields(0)->Owner(), Module->Root());
  // A lower bound, because the test asks that the designer was told and not how many times.
  EXPECT_GE(FieldDefUpdates, 1);
  // "Add all fields" adds what is left.
  Part<TButton>(Editor, "AddAllButton")->Click();
  // Fields that exist already are not added twice: two from before and "Unit Price" make three.
  ASSERT_EQ(Table->Fields()->Count(), 3);
  TListBox* List = Part<TListBox>(Editor, "FieldList");
  EXPECT_EQ(List->Items()->Strings(2), "Unit Price");
  // A field name that is no identifier gives a component name that is one.
  EXPECT_EQ(Table->Fields()->Fields(2)->Name(), Table->Name() + "UnitPrice");
  List->SetSelected(0, true);
  Part<TButton>(Editor, "DeleteButton")->Click();
  EXPECT_EQ(Table->Fields()->Count(), 2);
  EXPECT_EQ(Table->FindField("ID"), nullptr);
  Editor->Close();
  ProcessPendingMessages();
}

TEST_F(StockEditorsTest, FieldLinkDesignerJoinsDetailAndMasterFields) {
  auto* Master = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  Master->FieldDefs()->Add("ID", ftInteger);
  Master->FieldDefs()->Add("Region", ftString, 10);
  auto* Source = static_cast<TDataSource*>(Module->CreateComponent(TDataSource::StaticClass(), nullptr, 0, 0, 0, 0));
  Source->SetDataSet(Master);
  auto* Detail = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  Detail->FieldDefs()->Add("OrderNo", ftInteger);
  Detail->FieldDefs()->Add("CustID", ftInteger);
  Detail->SetMasterSource(Source);
  // Both tables get their fields from the definitions, so the designer has names to offer without
  // a table being opened.
  for (TMemTableVx* T : {Master, Detail})
    for (Integer I = 0; I < T->FieldDefs()->Count(); ++I) T->FieldDefs()->Items(I)->CreateField(Module->Root());
  auto E = EditorOf(Detail, "MasterFields");
  ASSERT_NE(E, nullptr);
  // Makes sure the registered editor was chosen. Another link editor would not write the detail
  // side to DetailFields, and the checks below would mislead.
  ASSERT_NE(dynamic_cast<TDetailLinkProperty*>(E.get()), nullptr);
  Host->QueueModalAnswer(TModalAnswer::For("Field Link Designer")
                             .Do([](TCustomForm* F) {
                               EXPECT_EQ(Part<TListBox>(F, "MasterList")->Count(), 2);
                             })
                             .Choose("CustID")
                             .Choose("ID")
                             .Press("Add")
                             .Press("OK"));
  E->Edit();
  EXPECT_EQ(Detail->DetailFields(), "CustID");
  EXPECT_EQ(Detail->MasterFields(), "ID");
  // Opening again shows the join; Clear and OK remove it.
  Host->QueueModalAnswer(TModalAnswer::For("Field Link Designer")
                             .Do([](TCustomForm* F) {
                               TListBox* J = Part<TListBox>(F, "JoinedList");
                               ASSERT_EQ(J->Count(), 1);
                               // A join is shown with the detail field first and the master field
                               // second.
                               EXPECT_EQ(J->Items()->Strings(0), "CustID -> ID");
                             })
                             .Press("Clear")
                             .Press("OK"));
  E->Edit();
  EXPECT_EQ(Detail->DetailFields(), "");
  EXPECT_EQ(Detail->MasterFields(), "");
}

TEST_F(StockEditorsTest, ConnectionStringsSplitAndJoin) {
  // Each case holds the input, the text after splitting and joining it again, and the number of
  // pairs in between.
  struct TCase {
    const char* Text;
    const char* Joined;
    std::size_t Pairs;
  };
  // Braces go when the value does not need them. Blanks around keys and values are trimmed, and
  // the empty parts left by ";;" or a final ";" are skipped, so the second text gives two pairs.
  // In the third, the semicolons stand inside braces and separate nothing, which leaves a single
  // pair.
  const TCase Cases[] = {
      {"DRIVER={SQLite3};DATABASE=a.db", "DRIVER=SQLite3;DATABASE=a.db", 2},
      {" A = 1 ;; B=2;", "A=1;B=2", 2},
      {"PWD={se;cret}};x}", "PWD={se;cret}};x}", 1},
      {"", "", 0},
  };
  for (const TCase& C : Cases) {
    const TConnectionStringPairs P = SplitConnectionString(C.Text);
    EXPECT_EQ(P.size(), C.Pairs) << C.Text;
    EXPECT_EQ(JoinConnectionString(P), C.Joined) << C.Text;
  }
  // Inside braces "}}" stands for one "}", and the last single "}" ends the value.
  EXPECT_EQ(SplitConnectionString("PWD={se;cret}};x}").front().second, "se;cret};x");
  // Refused are a text with no "=", a later part with no "=", and a brace that is never closed.
  for (const char* Bad : {"DRIVER", "A=1;junk", "PWD={open"}) EXPECT_THROW(SplitConnectionString(Bad), EDesignError) << Bad;
  // A key that would add another key is refused.
  for (const char* Key : {"A;B", "A=B", "{A}"})
    EXPECT_THROW(JoinConnectionString({{Key, "1"}}), EDesignError) << Key;
}

TEST_F(StockEditorsTest, ConnectionStringEditorOffersTheOdbcDrivers) {
  auto* Connection =
      static_cast<TADOConnection*>(Module->CreateComponent(TADOConnection::StaticClass(), nullptr, 0, 0, 0, 0));
  Connection->SetConnectionString("DATABASE=old.db");
  const std::vector<String> Drivers = ODBCDriverNames();
  // The test needs an ODBC driver of this name on the machine. It stops here if there is none,
  // before a form is opened to choose it.
  ASSERT_NE(std::find(Drivers.begin(), Drivers.end(), "SQLite3"), Drivers.end());
  auto E = EditorOf(Connection, "ConnectionString");
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  const Integer Before = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer::For(Connection->Name() + " ConnectionString")
                             .Do([&](TCustomForm* F) {
                               TComboBox* C = Part<TComboBox>(F, "DriverCombo");
                               std::vector<String> Offered;
                               for (Integer I = 0; I < C->Items()->Count(); ++I) Offered.push_back(C->Items()->Strings(I));
                               EXPECT_EQ(Offered, Drivers);
                               EXPECT_EQ(LinesOf(Part<TMemo>(F, "PairsMemo")->Lines()), (std::vector<String>{"DATABASE=old.db"}));
                               // The memo holds one pair per line, so a semicolon in a value needs
                               // no braces there. Joining adds them: "PWD=a;b" becomes
                               // "PWD={a;b}". The chosen driver is put in front as the first pair.
                               Part<TMemo>(F, "PairsMemo")->Lines()->SetText("DATABASE=new.db\nPWD=a;b\n");
                             })
                             .Choose("SQLite3")
                             .Press("OK"));
  E->Edit();
  EXPECT_EQ(Connection->ConnectionString(), "DRIVER=SQLite3;DATABASE=new.db;PWD={a;b}");
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  // Cancel keeps the string.
  Host->QueueModalAnswer(TModalAnswer::For(Connection->Name() + " ConnectionString").Press("Cancel"));
  // The result tells whether the component was written: false after Cancel.
  EXPECT_FALSE(EditConnectionString(Connection));
  EXPECT_EQ(Connection->ConnectionString(), "DRIVER=SQLite3;DATABASE=new.db;PWD={a;b}");
  // A component without the property has no editor to open.
  EXPECT_FALSE(EditConnectionString(Thing));
}

TEST_F(StockEditorsTest, DatabaseEditorsWriteTheirComponents) {
  auto* Db = static_cast<TDatabase*>(Module->CreateComponent(TDatabase::StaticClass(), nullptr, 0, 0, 0, 0));
  // An alias is set beforehand so that clearing it in the form can be seen on the component.
  Db->SetAliasName("OldAlias");
  Host->QueueModalAnswer(TModalAnswer::For("Database Editor").Do([](TCustomForm* F) {
    Part<TEdit>(F, "NameEdit")->SetText("Sales");
    Part<TComboBox>(F, "AliasCombo")->SetText("");
    Part<TComboBox>(F, "DriverCombo")->SetText("SQLITE");
    Part<TMemo>(F, "ParamsMemo")->Lines()->SetText("PATH=/tmp/sales.db\n");
  }).Press("OK"));
  EXPECT_TRUE(EditDatabase(Db));
  EXPECT_EQ(Db->DatabaseName(), "Sales");
  EXPECT_EQ(Db->AliasName(), "");
  EXPECT_EQ(Db->DriverName(), "SQLITE");
  EXPECT_EQ(Db->Params()->Values("PATH"), "/tmp/sales.db");
  Host->QueueModalAnswer(TModalAnswer::For("Database Editor").Type("Lost").Press("Cancel"));
  EXPECT_FALSE(EditDatabase(Db));
  EXPECT_EQ(Db->DatabaseName(), "Sales");
  // The session's aliases are offered; "Defaults" fills in the alias's
  // parameters, and choosing an alias drops the driver.
  const String OldConfig = Session()->ConfigFile();
  const String AliasFile = ::testing::TempDir() + "vx-stock-aliases-" + std::to_string(::getpid()) + ".ini";
  Session()->SetConfigFile(AliasFile);
  Session()->DeleteAlias("VXSTOCK");
  TStringList AliasParams;
  AliasParams.SetValues("PATH", "/tmp/stock.db");
  Session()->AddAlias("VXSTOCK", "SQLITE", &AliasParams);
  Host->QueueModalAnswer(TModalAnswer::For("Database Editor")
                             .Choose("VXSTOCK")
                             .Do([](TCustomForm* F) {
                               TComboBox* A = Part<TComboBox>(F, "AliasCombo");
                               // Puts the chosen row's text into the combo's edit part before
                               // "Defaults" is pressed, the next step in the chain.
                               A->SetText(A->Items()->Strings(A->ItemIndex()));
                             })
                             .Press("Defaults")
                             .Press("OK"));
  EXPECT_TRUE(EditDatabase(Db));
  // The clean-up comes before the remaining checks, which read the component alone and no longer
  // need the alias.
  Session()->DeleteAlias("VXSTOCK");
  Session()->SetConfigFile(OldConfig);
  std::filesystem::remove(AliasFile);
  EXPECT_EQ(Db->AliasName(), "VXSTOCK");
  // The driver was "SQLITE" after the first round; it is empty now because the alias brings its
  // own.
  EXPECT_EQ(Db->DriverName(), "");
  EXPECT_EQ(Db->Params()->Values("PATH"), "/tmp/stock.db");

  auto* Ib = static_cast<TIBDatabase*>(Module->CreateComponent(TIBDatabase::StaticClass(), nullptr, 0, 0, 0, 0));
  TStringList Params;
  Params.SetText("user_name=old\nlc_ctype=UTF8\n");
  Ib->SetParams(&Params);
  Host->QueueModalAnswer(TModalAnswer::For("Database Component Editor").Do([](TCustomForm* F) {
    EXPECT_EQ(Part<TEdit>(F, "UserNameEdit")->Text(), "old");
    // The editor takes the user name out of the parameters into its own box, and the memo keeps
    // the rest.
    EXPECT_EQ(LinesOf(Part<TMemo>(F, "SettingsMemo")->Lines()), (std::vector<String>{"lc_ctype=UTF8"}));
    Part<TEdit>(F, "DatabaseEdit")->SetText("localhost:/data/sales.fdb");
    Part<TEdit>(F, "UserNameEdit")->SetText("SYSDBA");
    Part<TEdit>(F, "PasswordEdit")->SetText("masterkey");
  }).Press("OK"));
  // Read after the component was created and given its parameters, so the single step counted at
  // the end is the editor's.
  const Integer Before = Module->ModifiedCount();
  EXPECT_TRUE(EditIBDatabase(Ib));
  EXPECT_EQ(Ib->DatabaseName(), "localhost:/data/sales.fdb");
  // The parameters are put together anew: user name, then password, then the lines of the memo. So
  // lc_ctype moves from second place to third, and user_name is replaced, not added a second time.
  EXPECT_EQ(LinesOf(Ib->Params()), (std::vector<String>{"user_name=SYSDBA", "password=masterkey", "lc_ctype=UTF8"}));
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
}

}  // namespace
}  // namespace vx
