#pragma once
// PivotGridVx.SimpleDemo's form: the steps of building a pivot grid from an
// in-memory table of 205 orders kept in the stored form, one button each
// (add the pivot fields from the data set, define a default structure,
// load the source data, build), and a number edit above the grid: every
// detail cell whose sum passes the number carries a circle.

#include "platform/vcl/Forms.h"

namespace vx {
class TButton;
class TCustomPivotGridVx;
class TDataSource;
class TDBGridVx;
class TDBNumberEditVx;
class TMemTableVx;
class TPageControl;
class TPanel;
class TPivotCellDrawParamsVx;
class TPivotDataSourceVx;
class TPivotGridToolBoxVx;
class TPivotGridVx;
class TResourceModule;
class TSplitter;
class TTabSheet;
}  // namespace vx

namespace vx {
// The demo's resources: its stored form.
TResourceModule* PivotSimpleDemoResources();
}  // namespace vx

namespace vx::demo::pivotsimple {

class TForm1 : public TForm {
  VX_CLASS(TForm1, TForm)
 public:
  // Reads the stored form (EResNotFound without it).
  explicit TForm1(TComponent* AOwner);
  void AfterConstruction() override;

  // The form's handlers, as the stored form names them.
  void FormCreate(TObject* Sender);
  void bAddFieldsClick(TObject* Sender);
  void bDefDefaultStructClick(TObject* Sender);
  void bLoadSourceDataClick(TObject* Sender);
  void Button4Click(TObject* Sender);
  // A circle in the detail cells whose number passes the threshold.
  void PivotGridVx1DrawDataCell(TCustomPivotGridVx* Grid, Integer ACol, Integer ARow, TPivotCellDrawParamsVx* Params,
                                bool& Processed);
  // The number edit's change: the threshold follows a number and the grid
  // repaints at once; an edit without a number keeps the last one and
  // says so.
  void DBNumberEditVx1Change(TObject* Sender);

  // The number the circles follow: the edit's last number.
  Double Threshold() const { return FThreshold; }
  // The circles' colour: half-way from red to the pivot grid's colour.
  TColor SignColor() const;

  // The components, in the stored form's order.
  TSplitter* Splitter1 = nullptr;
  TPanel* Panel1 = nullptr;
  TButton* bAddFields = nullptr;
  TButton* bDefDefaultStruct = nullptr;
  TButton* bLoadSourceData = nullptr;
  TButton* Button4 = nullptr;
  TDBNumberEditVx* DBNumberEditVx1 = nullptr;
  TPivotGridToolBoxVx* PivotGridToolBoxVx1 = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TPivotGridVx* PivotGridVx1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TDBGridVx* DBGridVx1 = nullptr;
  TPivotDataSourceVx* PivotDataSourceVx1 = nullptr;
  TMemTableVx* MemTableVx1 = nullptr;
  TDataSource* DataSource1 = nullptr;

 private:
  void FindComponents();
  Double FThreshold = 0;
};

}  // namespace vx::demo::pivotsimple
