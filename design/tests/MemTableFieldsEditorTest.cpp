// The in-memory table's fields editor on the designer host: one window per
// table, the record-structure page editing a working copy that "Apply"
// hands to the store (converting its records) and "Cancel" drops, unknown
// type names, the Object Inspector link of the structure grid, the grid
// menus (each serving the grid it is opened on), the IDE's Edit menu, and
// the new-field dialog offering the package's field classes only while
// the package is loaded.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "design/MemTableDesignVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"

namespace vx {

namespace {

class MemTableFieldsEditor : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Table = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
    Table->FieldDefs()->Add("ID", ftInteger);
    Table->FieldDefs()->Add("Name", ftString, 20);
    Table->CreateDataSet();
    for (Integer I = 1; I <= 3; ++I) Table->AppendRecord({Variant(I * 10), Variant("n" + IntToStr(I))});
  }
  void TearDown() override {
    if (Editor) Editor->Close();
    ProcessPendingMessages();
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    DesignHostTest::TearDown();
  }
  // Opens the editor as the table's verb 0 does.
  TMemTableFieldsEditorVx* Open() {
    Module->SelectComponent(Table);
    Module->GetSelectionContextMenu(TPoint())->Items()->Items(0)->Click();
    Editor = TMemTableFieldsEditorVx::FindFor(Table);
    return Editor;
  }
  template <class T>
  T* Part(const String& Name) {
    TComponent* Found = Editor->FindComponent(Name);
    // The parts of the pages are the pages' own.
    for (Integer I = 0; !Found && I < Editor->ComponentCount(); ++I)
      if (dynamic_cast<TTabSheet*>(Editor->Components(I))) Found = Editor->Components(I)->FindComponent(Name);
    auto* C = dynamic_cast<T*>(Found);
    EXPECT_NE(C, nullptr) << Name;
    return C;
  }
  TMemTableVx* S() { return Part<TMemTableVx>("mtStructure"); }
  TPageControl* Pages() { return Part<TPageControl>("PageControl"); }
  TDBGridVx* StructureGrid() { return Part<TDBGridVx>("gridStructure"); }
  TDBGridVx* DataGrid() { return Part<TDBGridVx>("gridData"); }
  std::vector<String> Rows() {
    std::vector<String> R;
    S()->First();
    while (!S()->Eof()) {
      R.push_back(S()->FieldByName("FName")->AsString() + ":" + S()->FieldByName("FType")->AsString());
      S()->Next();
    }
    return R;
  }
  std::vector<String> CopyFields() {
    std::vector<String> R;
    for (Integer I = 0; I < Editor->ChStruct()->Count(); ++I) {
      TMTDataFieldVx* F = Editor->ChStruct()->DataFields(I);
      R.push_back(F->GetFieldName() + ":" + F->ClassName());
    }
    return R;
  }
  void GoTo(const String& Name) { ASSERT_TRUE(S()->Locate("FName", Name, {})) << Name; }
  void SetRow(const char* Field, const String& Value) {
    if (S()->State() == dsBrowse) S()->Edit();
    S()->FieldByName(Field)->SetAsString(Value);
  }
  bool CanApply() { return Part<TSpeedButton>("sbApply")->Enabled(); }
  bool CanCancel() { return Part<TSpeedButton>("sbCancel")->Enabled(); }

  TDesignModule* Module = nullptr;
  TMemTableVx* Table = nullptr;
  TMemTableFieldsEditorVx* Editor = nullptr;
};

TEST_F(MemTableFieldsEditor, OneWindowPerTableEditingAWorkingCopyThatCancelDrops) {
  ASSERT_NE(Open(), nullptr);
  bool Shared = false;
  EXPECT_EQ(CreateFieldsEditorVx(Module, Table, TDSDesignerClass::Of<TMTDesigner>(), Shared), Editor);
  EXPECT_TRUE(Shared);
  Open();
  EXPECT_EQ(TMemTableFieldsEditorVx::FindFor(Table), Editor) << "a second verb shows the same window";
  EXPECT_NE(dynamic_cast<TMTDesigner*>(Editor->DSDesigner()), nullptr);
  EXPECT_EQ(Pages()->ActivePage(), Part<TTabSheet>("tsStructure"));
  EXPECT_EQ(Rows(), (std::vector<String>{"ID:TMTNumericDataFieldVx", "Name:TMTStringDataFieldVx"}));
  EXPECT_FALSE(CanApply());
  EXPECT_FALSE(CanCancel());
  // The inherited page may not add fields to the open table: the
  // data-set designer says so when the definitions are read.
  HeadlessDialogResponder()->Reset();
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Part<TButton>("AddAllButton")->Click();
  EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, "Close DataSet before adding new fields");

  // A new row gets the string class and binds once it has a name, at its position.
  S()->First();
  S()->Insert();
  EXPECT_EQ(S()->FieldByName("FType")->AsString(), "TMTStringDataFieldVx");
  S()->Post();
  EXPECT_EQ(Editor->ChStruct()->Count(), 2) << "no name: not bound";
  SetRow("FName", "Code");
  S()->Post();
  EXPECT_EQ(CopyFields(),
            (std::vector<String>{"Code:TMTStringDataFieldVx", "ID:TMTNumericDataFieldVx", "Name:TMTStringDataFieldVx"}));
  EXPECT_TRUE(CanApply());
  EXPECT_TRUE(CanCancel());

  // Only the name: the same data field renamed. Only the type: replaced in place.
  GoTo("Name");
  TMTDataFieldVx* Named = Editor->ChStruct()->FindField("Name");
  SetRow("FName", "Title");
  S()->Post();
  EXPECT_EQ(Editor->ChStruct()->FindField("Title"), Named);
  GoTo("ID");
  SetRow("FType", "TMTStringDataFieldVx");
  S()->Post();
  EXPECT_EQ(CopyFields(),
            (std::vector<String>{"Code:TMTStringDataFieldVx", "ID:TMTStringDataFieldVx", "Title:TMTStringDataFieldVx"}));
  // A row naming no data field deletes nothing.
  S()->Append();
  SetRow("FName", "Ghost");
  SetRow("FType", "");
  S()->Post();
  GoTo("Ghost");
  S()->Delete();
  EXPECT_EQ(Editor->ChStruct()->Count(), 3);
  GoTo("Code");
  S()->Delete();
  EXPECT_EQ(Editor->ChStruct()->Count(), 2);

  // Cancel: the table's structure again, nothing applied.
  Part<TSpeedButton>("sbCancel")->Click();
  EXPECT_EQ(Rows(), (std::vector<String>{"ID:TMTNumericDataFieldVx", "Name:TMTStringDataFieldVx"}));
  EXPECT_FALSE(CanApply());
  EXPECT_FALSE(CanCancel());
  EXPECT_EQ(Table->MemTableData()->DataStruct()->FieldByName("ID")->ClassName(), "TMTNumericDataFieldVx");
}

TEST_F(MemTableFieldsEditor, ApplyConvertsTheRecordsAndUnknownTypesRaiseKeepingTheField) {
  Open();
  GoTo("ID");
  TMTDataFieldVx* Old = Editor->ChStruct()->FindField("ID");
  SetRow("FType", "TMTNoSuchDataFieldVx");
  EXPECT_THROW(S()->Post(), EClassNotFound);
  EXPECT_EQ(Editor->ChStruct()->FindField("ID"), Old) << "the row keeps its field";
  S()->Cancel();
  // A class that is no data field is refused the same way; an unbound row stays unbound.
  S()->Append();
  SetRow("FName", "Extra");
  SetRow("FType", "TMemTableVx");
  EXPECT_THROW(S()->Post(), EClassNotFound);
  S()->Cancel();
  EXPECT_EQ(Editor->ChStruct()->Count(), 2);

  GoTo("ID");
  SetRow("FType", "TMTStringDataFieldVx");
  S()->Post();
  const Integer Changes = Module->ModifiedCount();
  Part<TSpeedButton>("sbApply")->Click();
  EXPECT_GT(Module->ModifiedCount(), Changes);
  TMemTableDataVx* Data = Table->MemTableData();
  EXPECT_EQ(Data->DataStruct()->FieldByName("ID")->ClassName(), "TMTStringDataFieldVx");
  ASSERT_EQ(Data->RecordsList()->Count(), 3);
  const Integer Id = Data->DataStruct()->FieldIndex("ID");
  EXPECT_EQ(Data->RecordsList()->GetValue(0, Id), Variant(String("10")));
  EXPECT_EQ(Data->RecordsList()->GetValue(2, Id), Variant(String("30")));
  // The list was rebuilt from the new structure.
  EXPECT_EQ(Rows(), (std::vector<String>{"ID:TMTStringDataFieldVx", "Name:TMTStringDataFieldVx"}));
  EXPECT_FALSE(CanApply());

  // "Persistent Structure" follows the table's options.
  Part<TCheckBox>("cbPersistentStructure")->SetChecked(true);
  EXPECT_TRUE(Table->Options().Contains(mtoPersistentStructVx));
  Part<TCheckBox>("cbPersistentStructure")->SetChecked(false);
  EXPECT_FALSE(Table->Options().Contains(mtoPersistentStructVx));

  // "Clear Data" of the commands page: closed, no definitions, nothing to create.
  EXPECT_TRUE(Part<TButton>("bClearData")->Enabled());
  EXPECT_FALSE(Part<TButton>("bCreateDataSet")->Enabled());
  Part<TButton>("bClearData")->Click();
  EXPECT_FALSE(Table->Active());
  EXPECT_EQ(Table->FieldDefs()->Count(), 0);
  EXPECT_FALSE(Part<TButton>("bClearData")->Enabled());
  EXPECT_FALSE(Part<TButton>("bCreateDataSet")->Enabled());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MemTableFieldsEditor, ANameTypedIntoTheStructureGridIsPostedAtOnce) {
  Open();
  StructureGrid()->SetFocus();
  S()->First();
  THeadlessBackend* Keys = HeadlessBackend();
  Keys->TypeText("Key");
  ProcessPendingMessages();
  Keys->KeyPress(VK_RETURN);
  ProcessPendingMessages();
  EXPECT_EQ(S()->State(), dsBrowse) << "the committed cell posted its row";
  EXPECT_EQ(Editor->ChStruct()->DataFields(0)->GetFieldName(), "Key");
  EXPECT_TRUE(CanApply());
}

TEST_F(MemTableFieldsEditor, StructureRowIsInspectedWhileTheGridHasTheFocus) {
  Open();
  StructureGrid()->SetFocus();
  ASSERT_EQ(Module->Selection().size(), 1u);
  EXPECT_EQ(Module->Selection()[0], Editor->ChStruct()->FindField("ID"));
  S()->Next();
  ASSERT_EQ(Module->Selection().size(), 1u);
  EXPECT_EQ(Module->Selection()[0], Editor->ChStruct()->FindField("Name"));
  Part<TCheckBox>("cbPersistentStructure")->SetFocus();
  ASSERT_EQ(Module->Selection().size(), 1u);
  EXPECT_EQ(Module->Selection()[0], Table) << "leaving the grid selects the table";
  // Cancel frees the copy's fields: the designer holds none of them.
  StructureGrid()->SetFocus();
  Part<TSpeedButton>("sbCancel")->Click();
  EXPECT_TRUE(Module->Selection().empty());
}

TEST_F(MemTableFieldsEditor, EachGridMenuServesItsOwnGridAndTheEditMenuFollowsTheFocus) {
  Open();
  TPopupMenu* DataMenu = DataGrid()->PopupMenu();
  TPopupMenu* StructureMenu = StructureGrid()->PopupMenu();
  ASSERT_NE(DataMenu, nullptr);
  ASSERT_NE(StructureMenu, nullptr);
  Pages()->SetActivePage(Part<TTabSheet>("tsData"));
  Clipboard()->Clear();
  // No selection: cut, copy and delete are off; paste needs text.
  DataMenu->Popup(10, 10);
  TMenuItem* Items = DataMenu->Items();
  EXPECT_EQ(Items->Items(0)->Caption(), "Cut");
  EXPECT_EQ(Items->Items(4)->Caption(), "Select All");
  for (Integer I : {0, 1, 3}) EXPECT_FALSE(Items->Items(I)->Enabled()) << Items->Items(I)->Caption();
  EXPECT_FALSE(Items->Items(2)->Enabled());
  EXPECT_TRUE(Items->Items(4)->Enabled());
  Clipboard()->SetAsText("x");
  DataMenu->Popup(10, 10);
  EXPECT_TRUE(Items->Items(2)->Enabled());
  Items->Items(4)->Click();  // Select All on the data grid
  DataMenu->Popup(10, 10);
  EXPECT_TRUE(Items->Items(1)->Enabled());
  EXPECT_FALSE(Items->Items(4)->Enabled()) << "everything is selected";

  // The structure grid's menu reads the structure grid's selection, not the
  // data grid's, and copies the structure rows.
  Pages()->SetActivePage(Part<TTabSheet>("tsStructure"));
  StructureMenu->Popup(10, 10);
  TMenuItem* SItems = StructureMenu->Items();
  EXPECT_FALSE(SItems->Items(1)->Enabled());
  EXPECT_FALSE(SItems->Items(3)->Enabled());
  SItems->Items(4)->Click();
  StructureMenu->Popup(10, 10);
  ASSERT_TRUE(SItems->Items(1)->Enabled());
  SItems->Items(1)->Click();
  const String Copied = Clipboard()->AsText();
  EXPECT_NE(Copied.find("TMTNumericDataFieldVx"), String::npos);
  EXPECT_EQ(Copied.find("n1"), String::npos) << "no record of the data grid";

  // The IDE's Edit menu: the focused grid's copy and select all.
  StructureGrid()->SetFocus();
  EXPECT_TRUE(Editor->GetEditState().Contains(esCanCopy));
  EXPECT_TRUE(Editor->GetEditState().Contains(esCanPaste));
  Clipboard()->Clear();
  Editor->EditAction(eaCopy);
  EXPECT_NE(Clipboard()->AsText().find("TMTStringDataFieldVx"), String::npos);
  Pages()->SetActivePage(Part<TTabSheet>("tsFields"));
  EXPECT_TRUE(Editor->GetEditState().Empty()) << "the inherited page answers";
}

TEST_F(MemTableFieldsEditor, NewFieldDialogOffersThePackagesFieldClassesOnlyWhileLoaded) {
  Table->Close();
  auto ClassesOffered = [&](bool Create) {
    std::vector<String> Offered;
    TFieldsEditor* Fields = ShowFieldsEditor(Module, Table, TDSDesignerClass());
    TModalAnswer A = TModalAnswer::For("New Field").Do([&](TCustomForm* F) {
      auto* Combo = dynamic_cast<TComboBox*>(F->FindComponent("FieldClassCombo"));
      ASSERT_NE(Combo, nullptr);
      for (Integer I = 0; I < Combo->Items()->Count(); ++I) Offered.push_back(Combo->Items()->Strings(I));
    });
    if (Create)
      A.Type("Remark").Choose("TMTStringFieldVx").Press("OK");
    else
      A.Press("Cancel");
    Host->QueueModalAnswer(A);
    dynamic_cast<TButton*>(Fields->FindComponent("NewFieldButton"))->Click();
    Fields->Close();
    ProcessPendingMessages();
    return std::find(Offered.begin(), Offered.end(), "TMTStringFieldVx") != Offered.end() &&
           std::find(Offered.begin(), Offered.end(), "TRefObjectField") != Offered.end();
  };
  EXPECT_TRUE(ClassesOffered(true));
  TField* Made = Table->FindField("Remark");
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->ClassName(), "TMTStringFieldVx");
  EXPECT_EQ(Made->Owner(), Module->Root());
  Host->UnloadPackage(DesignPackageName);
  EXPECT_FALSE(ClassesOffered(false));
}

}  // namespace
}  // namespace vx
