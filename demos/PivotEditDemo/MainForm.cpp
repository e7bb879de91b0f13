#include "demos/PivotEditDemo/MainForm.h"

#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoForm.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

TResourceModule* PivotEditDemoResources() {
  static TResourceModule Module("PivotEditDemo");
  return &Module;
}

}  // namespace vx

VX_PUBLISHED(vx::demo::pivotedit::TForm1) {
  using C = vx::demo::pivotedit::TForm1;
  Method("FormCreate", &C::FormCreate);
  Method("bLoadSourceDataClick", &C::bLoadSourceDataClick);
  Method("bBuildPivotDataClick", &C::bBuildPivotDataClick);
  Method("PivotGridVx1GetDataCellEditorParams", &C::PivotGridVx1GetDataCellEditorParams);
  Method("PivotGridVx1SetDataCellEditorValue", &C::PivotGridVx1SetDataCellEditorValue);
}

namespace vx::demo::pivotedit {

VX_IMPLEMENT_CLASS(TForm1)

namespace {

// The classes of the stored form that no unit registers for streaming.
void RegisterFormClasses() {
  RegisterClasses({TSplitter::StaticClass(), TPivotGridToolBoxVx::StaticClass(), TPivotGridVx::StaticClass(),
                   TPivotDataSourceVx::StaticClass(), TDataSource::StaticClass()});
}

// A row or column position of a single key: not empty, its last key assigned.
bool IsDetailPosition(const std::vector<Variant>& AxisPos) { return !AxisPos.empty() && !VarIsEmpty(AxisPos.back()); }

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, 0) {}

void TForm1::AfterConstruction() {
  RegisterFormClasses();
  ReadStoredForm(this, PivotEditDemoResources());
  FindComponents();
  // Title buttons and tool tips for every column are no stored properties
  // of the data grid here.
  DBGridVx1->AxisBarDefValues()->Title()->SetTitleButton(true);
  DBGridVx1->AxisBarDefValues()->SetToolTips(true);
  TForm::AfterConstruction();
}

void TForm1::FindComponents() {
  Splitter1 = StoredComponent<TSplitter>(this, "Splitter1");
  Panel1 = StoredComponent<TPanel>(this, "Panel1");
  Label1 = StoredComponent<TLabel>(this, "Label1");
  bBuildPivotData = StoredComponent<TButton>(this, "bBuildPivotData");
  bLoadSourceData = StoredComponent<TButton>(this, "bLoadSourceData");
  PivotGridToolBoxVx1 = StoredComponent<TPivotGridToolBoxVx>(this, "PivotGridToolBoxVx1");
  PageControl1 = StoredComponent<TPageControl>(this, "PageControl1");
  TabSheet1 = StoredComponent<TTabSheet>(this, "TabSheet1");
  PivotGridVx1 = StoredComponent<TPivotGridVx>(this, "PivotGridVx1");
  TabSheet2 = StoredComponent<TTabSheet>(this, "TabSheet2");
  DBGridVx1 = StoredComponent<TDBGridVx>(this, "DBGridVx1");
  PivotDataSourceVx1 = StoredComponent<TPivotDataSourceVx>(this, "PivotDataSourceVx1");
  MemTableVx1 = StoredComponent<TMemTableVx>(this, "MemTableVx1");
  DataSource1 = StoredComponent<TDataSource>(this, "DataSource1");
}

void TForm1::FormCreate(TObject*) {
  PivotGridVx1->SetShowHint(false);
  PivotGridVx1->SetShowToolTips(true);
  PivotGridVx1->SetDefaultColWidth(80);
  AddFiledsFromDataSet();
  DefinePivotStructure();
  LoadSourceData();
  bBuildPivotData->Click();
}

void TForm1::AddFiledsFromDataSet() { MemTableVx1->Open(); }

void TForm1::DefinePivotStructure() {
  PivotDataSourceVx1->ColumnFields()->Clear();
  PivotDataSourceVx1->RowFields()->Clear();
  PivotDataSourceVx1->ValueFieldDefs()->Clear();
  // The pivot field is "DeviceId"; pivot field names resolve without
  // regard to case.
  PivotDataSourceVx1->ColumnFields()->Add("DeviceID");
  PivotDataSourceVx1->RowFields()->Add("Date");
  TPivotFieldValueInfoVx* Value = PivotDataSourceVx1->ValueFieldDefs()->Add();
  Value->SetPivotFieldName("MaxLoad");
  Value->SetSumFunction(svtSumVx);
}

void TForm1::LoadSourceData() {
  MemTableVx1->Open();
  PivotDataSourceVx1->CreateAndFillSourceTable();
  bLoadSourceData->SetCaption("Reload source data");
  DataSource1->SetDataSet(PivotDataSourceVx1->SourceTable());
  PageControl1->SetActivePage(TabSheet2);
}

void TForm1::bLoadSourceDataClick(TObject*) { LoadSourceData(); }

void TForm1::bBuildPivotDataClick(TObject*) {
  if (PivotDataSourceVx1->ColumnFields()->Count() > 0 || PivotDataSourceVx1->RowFields()->Count() > 0)
    PivotDataSourceVx1->BuildPivotData();
  else
    ShowMessage("Please, assign Column Fields and/or Row Fields to make Pivot Structure!");
  PageControl1->SetActivePage(TabSheet1);
}

void TForm1::PivotGridVx1GetDataCellEditorParams(TCustomPivotGridVx*, Integer, Integer,
                                                 TPivotDataCellEditorParamsVx* Params) {
  Params->SetCanModify(IsDetailPosition(Params->RowsAxisPos()) && IsDetailPosition(Params->ColsAxisPos()));
}

void TForm1::PivotGridVx1SetDataCellEditorValue(TCustomPivotGridVx*, Integer, Integer,
                                                TPivotDataCellEditorSetValueParamsVx* Params) {
  Params->SetUpdateInternalTables(true);
  if (Params->ColsAxisPos().empty() || Params->RowsAxisPos().empty()) {
    Params->SetUpdateInternalTables(false);
    ShowMessage("Something goes wrong.");
    return;
  }
  const Variant Keys = VarArrayOf({Params->ColsAxisPos().front(), Params->RowsAxisPos().front()});
  if (!MemTableVx1->Locate("DeviceId;Date", Keys, TLocateOptions{})) {
    // Nothing was written, so the pivot keeps what it shows.
    Params->SetUpdateInternalTables(false);
    ShowMessage("Something goes wrong.");
    return;
  }
  MemTableVx1->Edit();
  try {
    MemTableVx1->FieldByName("MaxLoad")->SetAsString(Params->EditValue());
    MemTableVx1->Post();
  } catch (const Exception& E) {
    // The record goes back to what it was and the table stops editing;
    // the cell keeps its value.
    MemTableVx1->Cancel();
    Params->SetUpdateInternalTables(false);
    ShowMessage(E.Message());
  }
}

}  // namespace vx::demo::pivotedit
