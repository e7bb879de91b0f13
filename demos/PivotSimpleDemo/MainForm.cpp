#include "demos/PivotSimpleDemo/MainForm.h"

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoForm.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

TResourceModule* PivotSimpleDemoResources() {
  static TResourceModule Module("PivotGridVx.SimpleDemo");
  return &Module;
}

}  // namespace vx

VX_PUBLISHED(vx::demo::pivotsimple::TForm1) {
  using C = vx::demo::pivotsimple::TForm1;
  Method("FormCreate", &C::FormCreate);
  Method("bAddFieldsClick", &C::bAddFieldsClick);
  Method("bDefDefaultStructClick", &C::bDefDefaultStructClick);
  Method("bLoadSourceDataClick", &C::bLoadSourceDataClick);
  Method("Button4Click", &C::Button4Click);
  Method("PivotGridVx1DrawDataCell", &C::PivotGridVx1DrawDataCell);
  Method("DBNumberEditVx1Change", &C::DBNumberEditVx1Change);
}

namespace vx::demo::pivotsimple {

VX_IMPLEMENT_CLASS(TForm1)

namespace {

// The classes of the stored form that no unit registers for streaming.
void RegisterFormClasses() {
  RegisterClasses({TSplitter::StaticClass(), TPivotGridToolBoxVx::StaticClass(), TPivotGridVx::StaticClass(),
                   TPivotDataSourceVx::StaticClass(), TDataSource::StaticClass(), TDBNumberEditVx::StaticClass()});
}

bool IsNumber(const Variant& V) { return !VarIsNull(V) && !VarIsEmpty(V) && VarIsNumeric(V); }

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, 0) {}

void TForm1::AfterConstruction() {
  RegisterFormClasses();
  ReadStoredForm(this, PivotSimpleDemoResources());
  FindComponents();
  // The edit button is no stored property of the number edit here.
  DBNumberEditVx1->EditButton()->SetVisible(true);
  if (IsNumber(DBNumberEditVx1->Value())) FThreshold = Double(DBNumberEditVx1->Value());
  TForm::AfterConstruction();
}

void TForm1::FindComponents() {
  Splitter1 = StoredComponent<TSplitter>(this, "Splitter1");
  Panel1 = StoredComponent<TPanel>(this, "Panel1");
  bAddFields = StoredComponent<TButton>(this, "bAddFields");
  bDefDefaultStruct = StoredComponent<TButton>(this, "bDefDefaultStruct");
  bLoadSourceData = StoredComponent<TButton>(this, "bLoadSourceData");
  Button4 = StoredComponent<TButton>(this, "Button4");
  DBNumberEditVx1 = StoredComponent<TDBNumberEditVx>(this, "DBNumberEditVx1");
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

void TForm1::FormCreate(TObject*) { PivotGridVx1->SetDefaultColWidth(100); }

void TForm1::bAddFieldsClick(TObject*) {
  MemTableVx1->Open();
  PivotDataSourceVx1->PivotFields()->RebuildPivotFields();
  bAddFields->SetCaption("Recreate fields from DataSet");
}

void TForm1::bDefDefaultStructClick(TObject*) {
  PivotDataSourceVx1->ColumnFields()->Clear();
  PivotDataSourceVx1->RowFields()->Clear();
  PivotDataSourceVx1->ValueFieldDefs()->Clear();
  PivotDataSourceVx1->ColumnFields()->Add("PaymentMethod");
  PivotDataSourceVx1->RowFields()->Add("ShipVIA");
  PivotDataSourceVx1->RowFields()->Add("SaleDate.Year");
  TPivotFieldValueInfoVx* Value = PivotDataSourceVx1->ValueFieldDefs()->Add();
  Value->SetPivotFieldName("AmountPaid");
  Value->SetSumFunction(svtSumVx);
  bDefDefaultStruct->SetCaption("Assign default pivot structure");
}

void TForm1::bLoadSourceDataClick(TObject*) {
  MemTableVx1->Open();
  PivotDataSourceVx1->CreateAndFillSourceTable();
  MemTableVx1->Close();
  bLoadSourceData->SetCaption("Reload source data");
  DataSource1->SetDataSet(PivotDataSourceVx1->SourceTable());
  PageControl1->SetActivePage(TabSheet2);
}

void TForm1::Button4Click(TObject*) {
  if (PivotDataSourceVx1->ColumnFields()->Count() > 0 || PivotDataSourceVx1->RowFields()->Count() > 0)
    PivotDataSourceVx1->BuildPivotData();
  else
    ShowMessage("Please, assign Column Fields and/or Row Fields to make Pivot Structure!");
  PageControl1->SetActivePage(TabSheet1);
}

TColor TForm1::SignColor() const { return ApproachToColorVx(clRed, PivotGridVx1->Color(), 50); }

void TForm1::PivotGridVx1DrawDataCell(TCustomPivotGridVx*, Integer, Integer, TPivotCellDrawParamsVx* Params, bool&) {
  if (Params->RowsGroupLevel() != 0 || Params->ColsGroupLevel() != 0 || !IsNumber(Params->Value())) return;
  if (Double(Params->Value()) <= FThreshold) return;
  Params->SetSignType(pcstCircleVx);
  Params->SetSignFillColor(SignColor());
  Params->SetSignFrameColor(SignColor());
}

void TForm1::DBNumberEditVx1Change(TObject*) {
  // The edit refuses what would not make a number, but it may be emptied:
  // then the circles keep following the last number instead of comparing
  // with nothing, and the user is told.
  const Variant V = DBNumberEditVx1->Value();
  if (IsNumber(V)) {
    FThreshold = Double(V);
    PivotGridVx1->Invalidate();
  } else {
    ShowMessage("The threshold is no number: the cells above " + FloatToStr(FThreshold) + " keep their circles.");
  }
}

}  // namespace vx::demo::pivotsimple
