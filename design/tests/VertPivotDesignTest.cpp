// The vertical grid's and the pivot data source's design editors on the
// designer host: their verbs, the rows and pivot fields collection editors
// with "Add All Fields" (asking only when there is something to delete)
// and "Restore Defaults", and the value lists of a row's field name and
// category.

#include <gtest/gtest.h>

#include "DesignEditorsTestSupport.h"
#include "DesignTestSupport.h"
#include "design/DBVertGridsDesignEditorVx.h"
#include "design/PivotGridRegVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Actions.h"
#include "platform/vcl/Dialogs.h"
#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {
namespace {

using namespace design_editors_test;

// The fixture supplies a table with three fields and a data source on it, but connects neither to
// the component under test. Each test makes that connection itself, so it can first check the
// editors with no data behind them.
class VertPivotDesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Table = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
    // The fields are owned by the module's root and join the table through SetDataSet. The table
    // is not opened; the field objects are enough. Their order is the one the tests expect, and it
    // is not alphabetical.
    for (const char* Name : {"Region", "Product", "Seller"}) {
      auto* F = new TStringField(Module->Root());
      F->SetFieldName(Name);
      F->SetDataSet(Table);
    }
    Source = static_cast<TDataSource*>(Module->CreateComponent(TDataSource::StaticClass(), nullptr, 0, 0, 0, 0));
    Source->SetDataSet(Table);
  }
  void TearDown() override {
    // A leftover answer means that an expected question was never asked.
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    Host.reset();
    Application()->ProcessMessages();
    DesignHostTest::TearDown();
  }
  // The verb must be the component's only one. Windows are matched by component, as editors of the
  // same class may be open for others; null means that none opened, and callers assert on that.
  template <class E>
  E* OpenFromMenu(TComponent* C, const String& Verb) {
    EXPECT_EQ(Verbs(Module, C), std::vector<String>{Verb});
    ClickVerb(Module, C, Verb);
    for (E* W : OpenWindows<E>())
      if (W->Component() == C) return W;
    return nullptr;
  }
  // The property is read by name through the type information, so one helper serves both pivot
  // fields and grid rows.
  static std::vector<String> Names(TCollection* Items, const char* Property) {
    std::vector<String> R;
    for (Integer I = 0; I < Items->Count(); ++I) R.push_back(GetStrProp(Items->Items(I), Property));
    return R;
  }
  // Clicks the command's button, answering the question with Answer
  // (mbHelp: no question may come).
  void Run(TCollectionEditor* Editor, const char* Button, TMsgDlgBtn Answer) {
    // The answer has to be queued before the click, which does not return until the question is
    // settled.
    if (Answer != mbHelp) HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(Answer));
    Part<TButton>(Editor, Button)->Click();
  }
  // With the fields there once, "Add All Fields" asks: No appends them
  // again, Cancel changes nothing (and marks nothing), Yes replaces them.
  void AnswerTheQuestion(TCollectionEditor* E) {
    const std::vector<String> Fields = {"Region", "Product", "Seller"};
    const std::vector<String> Twice = {"Region", "Product", "Seller", "Region", "Product", "Seller"};
    const struct {
      TMsgDlgBtn Answer;
      std::vector<String> Expected;
      bool Modified;
    } Cases[] = {{mbNo, Twice, true}, {mbCancel, Twice, false}, {mbYes, Fields, true}};
    for (const auto& C : Cases) {
      const Integer Before = Module->ModifiedCount();
      Run(E, "AddAllFieldsCmdButton", C.Answer);
      EXPECT_EQ(Names(E->Collection(), "FieldName"), C.Expected) << C.Answer;
      // However many items are deleted and added, one command counts as one change of the module,
      // and Cancel as none.
      EXPECT_EQ(Module->ModifiedCount(), Before + (C.Modified ? 1 : 0)) << C.Answer;
      // The list box must follow the collection at once, without a refresh by the test.
      EXPECT_EQ(Part<TListBox>(E, "ItemList")->Count(), static_cast<Integer>(C.Expected.size())) << C.Answer;
    }
  }
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    // The qualified name is needed: inside the class, plain EditorOf would find this method and
    // hide the free function.
    return design_editors_test::EditorOf(Module, Object, Name);
  }

  // These three belong to the host's module, so they are dead once TearDown has reset the host.
  TDesignModule* Module = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
};

const std::vector<String> Fields = {"Region", "Product", "Seller"};

// The editor is opened before the data set is assigned, so the disabled command is seen first. The
// command must then work in the same window once the table is there.
TEST_F(VertPivotDesign, PivotAddAllFieldsRebuildsAnEmptyCollectionWithoutAQuestion) {
  auto* Pivot =
      static_cast<TPivotDataSourceVx*>(Module->CreateComponent(TPivotDataSourceVx::StaticClass(), nullptr, 0, 0, 0, 0));
  auto* E = OpenFromMenu<TPivotGridPivotFieldsEditor>(Pivot, "PivotFields Editor ...");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Caption(), "Editing PivotDataSourceVx1.PivotFields");
  EXPECT_EQ(E->Collection(), Pivot->PivotFields());
  EXPECT_EQ(E->CollectionPropertyName(), "PivotFields");
  EXPECT_FALSE(Part<TButton>(E, "MoveUpButton")->Visible());
  EXPECT_FALSE(E->AddAllFieldsCmd()->Enabled()) << "no data set";
  TPopupMenu* Popup = Part<TPopupMenu>(E, "ItemsPopup");
  // Two commands and a separator line; the collection is empty, so Restore Defaults is still
  // disabled.
  ASSERT_EQ(Popup->Items()->Count(), 3);
  EXPECT_EQ(Popup->Items()->Items(0)->Caption(), "Add All &Fields");
  EXPECT_EQ(Popup->Items()->Items(1)->Caption(), "&Restore Defaults");
  EXPECT_FALSE(Popup->Items()->Items(1)->Enabled());
  EXPECT_TRUE(Popup->Items()->Items(2)->IsLine());

  Pivot->SetDataSet(Table);
  const Integer Changes = Module->ModifiedCount();
  // An empty collection has nothing to delete, so no answer is queued.
  Run(E, "AddAllFieldsCmdButton", mbHelp);
  EXPECT_EQ(Names(Pivot->PivotFields(), "FieldName"), Fields);
  EXPECT_EQ(Module->ModifiedCount(), Changes + 1);
  // A drag is taken only over an item of the list.
  TListBox* List = Part<TListBox>(E, "ItemList");
  ASSERT_EQ(List->Count(), 3);
  const auto Accepts = [List](Integer Y) {
    // Accept starts as true, so a false result can only come from the handler.
    bool Accept = true;
    List->OnDragOver()(List, List, 4, Y, dsDragMove, Accept);
    return Accept;
  };
  // Item 2 is the last of three. One pixel below its top is inside it, and five below its bottom
  // is past all items.
  EXPECT_TRUE(Accepts(List->ItemRect(2).Top + 1));
  EXPECT_FALSE(Accepts(List->ItemRect(2).Bottom + 5));

  // The three fields are now there once, as this helper requires.
  AnswerTheQuestion(E);
}

TEST_F(VertPivotDesign, VerticalGridRowsEditorAddsAllFieldsAndRestoresEveryRow) {
  auto* Grid = static_cast<TDBVertGridVx*>(Module->CreateComponent(TDBVertGridVx::StaticClass(), nullptr, 0, 0, 300, 200));
  auto* E = OpenFromMenu<TDBVertGridVxColumnsEditor>(Grid, "Columns Editor ...");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Caption(), "Editing DBVertGridVx1.Rows");
  EXPECT_EQ(E->Collection(), Grid->Rows());
  EXPECT_EQ(E->CollectionPropertyName(), "Rows");
  EXPECT_EQ(E->Grid(), Grid);
  EXPECT_FALSE(E->AddAllFieldsCmd()->Enabled()) << "no data source";
  // While the grid shows default rows none can be added by hand; that changes when the rows become
  // customized.
  EXPECT_FALSE(E->CanAdd(0)) << "default rows";

  Grid->SetDataSource(Source);
  // Default rows become customized ones, one per field, without a question.
  Run(E, "AddAllFieldsCmdButton", mbHelp);
  EXPECT_EQ(Grid->Rows()->State(), csCustomized);
  EXPECT_EQ(Names(Grid->Rows(), "FieldName"), Fields);
  EXPECT_TRUE(E->CanAdd(0));
  AnswerTheQuestion(E);
  // Customized but empty: no question, one row per field.
  Grid->Rows()->Clear();
  // Clear went to the collection directly and not through the editor, so the list box has to be
  // brought up to date by hand.
  E->UpdateListbox();
  Run(E, "AddAllFieldsCmdButton", mbHelp);
  EXPECT_EQ(Names(Grid->Rows(), "FieldName"), Fields);

  // Restore Defaults with one row selected restores all of them.
  for (Integer I = 0; I < Grid->Rows()->Count(); ++I) Grid->Rows()->GetFieldRow(I)->SetColor(clRed);
  E->UpdateListbox();
  // A single selected row shows that the command does not limit itself to the selection.
  Part<TListBox>(E, "ItemList")->SetSelected(1, true);
  // Counted after the rows were coloured, so only the command itself is measured: one change for
  // all three rows.
  const Integer Before = Module->ModifiedCount();
  Run(E, "RestoreDefaultsCmdButton", mbHelp);
  for (Integer I = 0; I < Grid->Rows()->Count(); ++I) {
    TFieldRowVx* Row = Grid->Rows()->GetFieldRow(I);
    EXPECT_EQ(Row->Color(), Row->DefaultColor()) << I;
  }
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
}

TEST_F(VertPivotDesign, RowPropertiesOfferTheFieldsAndTheCategoriesOfTheirGrid) {
  auto* Grid = static_cast<TDBVertGridVx*>(Module->CreateComponent(TDBVertGridVx::StaticClass(), nullptr, 0, 0, 300, 200));
  // The state is set first so that the row added next stands as a customized one.
  Grid->Rows()->SetState(csCustomized);
  TFieldRowVx* Row = Grid->Rows()->Add();
  auto FieldName = EditorOf(Row, "FieldName");
  ASSERT_NE(FieldName, nullptr);
  EXPECT_EQ(FieldName->ClassType(), DBVertGridsDesignEditorVx::TDBGridVxFieldProperty::StaticClass());
  EXPECT_TRUE(Values(FieldName.get()).empty()) << "no data source";
  Grid->SetDataSource(Source);
  // The editor was created while there was no data source, so it must read the fields again on
  // each request.
  EXPECT_EQ(Values(FieldName.get()), Fields);
  FieldName->SetValue("Seller");
  EXPECT_EQ(Row->FieldName(), "Seller");

  auto Category = EditorOf(Row, "CategoryName");
  ASSERT_NE(Category, nullptr);
  EXPECT_EQ(Category->ClassName(), "TDBVertGridVxRowCategoryProperty");
  EXPECT_TRUE(Values(Category.get()).empty());
  for (const char* Name : {"Sales", "Address"}) Grid->RowCategories()->CategoryProps()->Add()->SetName(Name);
  // The categories are offered in the order they were added; sorted, Address would come first.
  EXPECT_EQ(Values(Category.get()), (std::vector<String>{"Sales", "Address"}));
}

}  // namespace
}  // namespace vx
