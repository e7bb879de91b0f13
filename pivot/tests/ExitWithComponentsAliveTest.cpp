// A program that ends with the library's components still alive: the unit
// shut-downs run from static destructors while the grids, edits and forms
// are still there, and must neither call into them nor free what they use.
// Each case runs in a child process that builds its components and calls
// exit(); the child must end with code 0 (a heap fault aborts it, and under
// the sanitizers any read of freed memory fails it).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBLookupVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/access/SqlExpr.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "printing/PrvFrmVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {
namespace {

// A form that the program's static objects own: it goes while the process
// ends, after whatever the library made on first use during the run.
std::unique_ptr<TForm> StaticallyHeldForm;

TMemTableVx* NewTable(TComponent* Owner) {
  auto* T = new TMemTableVx(Owner);
  T->FieldDefs()->Add("ID", ftInteger);
  T->FieldDefs()->Add("NAME", ftString, 20);
  T->FieldDefs()->Add("AMOUNT", ftFloat);
  T->FieldDefs()->Add("DAY", ftDate);
  T->FieldDefs()->Add("NOTE", ftMemo);
  T->FieldDefs()->Add("PICTURE", ftBlob);
  T->CreateDataSet();
  const char* Names[] = {"Apple", "Banana", "Cherry", "Mango"};
  for (Integer I = 0; I < 4; ++I) {
    T->Append();
    T->FieldByName("ID")->SetAsInteger(I + 1);
    T->FieldByName("NAME")->SetAsString(Names[I]);
    T->FieldByName("AMOUNT")->SetAsFloat(10.5 * (I + 1));
    T->FieldByName("DAY")->SetAsDateTime(45000 + I);
    T->FieldByName("NOTE")->SetAsString(String("Note on ") + Names[I]);
    T->Post();
  }
  T->First();
  return T;
}

template <class TControlClass>
TControlClass* Place(TWinControl* Parent, Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* C = new TControlClass(Parent);
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

template <class TEditClass>
TEditClass* PlaceEdit(TWinControl* Parent, TDataSource* Source, const char* Field, Integer Top) {
  auto* E = Place<TEditClass>(Parent, 620, Top, 160, 24);
  E->SetDataSource(Source);
  E->SetDataField(Field);
  return E;
}

// A data grid and a vertical grid over an in-memory table, every data-aware
// edit and a lookup combo with its list open, the grid's search panel in use
// and its in-title filter form open.
void MakeMemTableForm(TComponent* Owner, TForm*& Result) {
  auto* Form = new TForm(Owner, 0);
  Result = Form;
  Form->SetBounds(0, 0, 800, 700);
  TMemTableVx* Table = NewTable(Form);
  auto* Source = new TDataSource(Form);
  Source->SetDataSet(Table);
  Form->Show();

  auto* Grid = Place<TDBGridVx>(Form, 0, 0, 600, 300);
  Grid->SetDataSource(Source);
  Grid->SearchPanel()->SetVisible(true);
  Grid->SetSearchFilter("an");
  Grid->STFilter()->SetVisible(true);
  Grid->STFilter()->SetLocation(stflInTitleFilterVx);
  ProcessPendingMessages();
  Grid->InTitleFilterListboxDropDown(Grid->VisibleColumns()->Columns(1));

  auto* Vert = Place<TDBVertGridVx>(Form, 0, 310, 600, 300);
  Vert->SetDataSource(Source);

  PlaceEdit<TDBEditVx>(Form, Source, "NAME", 0);
  PlaceEdit<TDBNumberEditVx>(Form, Source, "AMOUNT", 30);
  PlaceEdit<TDBDateTimeEditVx>(Form, Source, "DAY", 60);
  PlaceEdit<TDBCheckBoxVx>(Form, Source, "ID", 90);
  PlaceEdit<TDBComboBoxVx>(Form, Source, "NAME", 120);
  PlaceEdit<TDBMemoVx>(Form, Source, "NOTE", 150);
  PlaceEdit<TDBRichEditVx>(Form, Source, "NOTE", 180);
  PlaceEdit<TDBImageVx>(Form, Source, "PICTURE", 210);
  PlaceEdit<TDBRadioGroupVx>(Form, Source, "NAME", 240);

  TMemTableVx* List = NewTable(Form);
  auto* ListSource = new TDataSource(Form);
  ListSource->SetDataSet(List);
  auto* Combo = PlaceEdit<TDBLookupComboboxVx>(Form, Source, "ID", 300);
  Combo->SetListSource(ListSource);
  Combo->SetKeyField("ID");
  Combo->SetListField("NAME");
  ProcessPendingMessages();
  Combo->SetFocus();
  Combo->DropDown();
  ProcessPendingMessages();
}

// A data grid over an SQL query (SQLite) and a pivot grid over its rows.
void MakeQueryForm(TComponent* Owner, const String& DatabaseFile) {
  auto* Form = new TForm(Owner, 0);
  Form->SetBounds(0, 0, 700, 600);
  auto* Conn = new TSQLConnection(Form);
  Conn->SetDriverName("SQLITE");
  Conn->Params()->SetValues("Database", DatabaseFile);
  Conn->Params()->SetValues("FailIfMissing", "False");
  auto* Query = new TSQLQuery(Form);
  Query->SetSQLConnection(Conn);
  Query->SQL()->SetText(
      "SELECT 1 AS ID, 'A' AS COUNTRY, 2020 AS YEAR, 10.0 AS AMOUNT "
      "UNION ALL SELECT 2, 'B', 2021, 20.0 UNION ALL SELECT 3, 'A', 2021, 30.0");
  Query->Open();
  auto* Source = new TDataSource(Form);
  Source->SetDataSet(Query);
  Form->Show();
  auto* Grid = Place<TDBGridVx>(Form, 0, 0, 680, 250);
  Grid->SetDataSource(Source);

  auto* Pivot = new TPivotDataSourceVx(Form);
  for (const char* Name : {"COUNTRY", "YEAR", "AMOUNT"}) {
    TPivotFieldVx* F = Pivot->PivotFields()->Add();
    F->SetFieldName(Name);
    F->SetSourceFieldName(Name);
  }
  Pivot->SetDataSet(Query);
  Pivot->CreateAndFillSourceTable();
  auto* PivotGrid = Place<TPivotGridVx>(Form, 0, 260, 680, 300);
  PivotGrid->SetPivotDataSource(Pivot);
  ProcessPendingMessages();
}

void MakePreviewForm(TComponent* Owner) {
  auto* Preview = new TPreviewFormVx(Owner);
  Preview->Show();
  ProcessPendingMessages();
}

String DatabaseFile() {
  return (std::filesystem::temp_directory_path() / ("vx_exit_test_" + std::to_string(::getpid()) + ".sqlite")).string();
}

class ExitWithComponentsAlive : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ExitWithComponentsAlive, FormsOwnedByNoneByTheApplicationAndByAStaticObject) {
  EXPECT_EXIT(
      {
        if (!HeadlessBackend()) std::exit(2);
        TForm* Ignored = nullptr;
        const String Db = DatabaseFile();
        MakeMemTableForm(nullptr, Ignored);
        MakeMemTableForm(Application(), Ignored);
        MakeQueryForm(nullptr, Db);
        MakeQueryForm(Application(), Db);
        MakePreviewForm(nullptr);
        TForm* Held = nullptr;
        MakeMemTableForm(nullptr, Held);
        StaticallyHeldForm.reset(Held);
        std::filesystem::remove(Db);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vx
