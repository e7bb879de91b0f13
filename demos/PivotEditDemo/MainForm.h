#pragma once
// PivotEditDemo's form: a pivot grid over the maximum permissible loads of
// five devices on fifteen days, kept in an in-memory table of the stored
// form. Devices are the columns, days the rows, the load is summed; a data
// cell of one device on one day can be edited, and the edit goes into the
// table's record of that device and day. A second page shows the pivot's
// source records in a data grid.

#include <vector>

#include "platform/vcl/Forms.h"

namespace vx {
class TButton;
class TCustomPivotGridVx;
class TDataSource;
class TDBGridVx;
class TLabel;
class TMemTableVx;
class TPageControl;
class TPanel;
class TPivotDataCellEditorParamsVx;
class TPivotDataCellEditorSetValueParamsVx;
class TPivotDataSourceVx;
class TPivotGridToolBoxVx;
class TPivotGridVx;
class TResourceModule;
class TSplitter;
class TTabSheet;
}  // namespace vx

namespace vx {
// The demo's resources: its stored form.
TResourceModule* PivotEditDemoResources();
}  // namespace vx

namespace vx::demo::pivotedit {

class TForm1 : public TForm {
  VX_CLASS(TForm1, TForm)
 public:
  // Reads the stored form (EResNotFound without it); its OnCreate builds
  // the pivot.
  explicit TForm1(TComponent* AOwner);
  void AfterConstruction() override;

  // The form's handlers, as the stored form names them.
  void FormCreate(TObject* Sender);
  void bLoadSourceDataClick(TObject* Sender);
  void bBuildPivotDataClick(TObject* Sender);
  // Only a cell of one device on one day may be edited.
  void PivotGridVx1GetDataCellEditorParams(TCustomPivotGridVx* Grid, Integer ACol, Integer ARow,
                                           TPivotDataCellEditorParamsVx* Params);
  // Writes the edited text into the load of that device and day. A text
  // that is no number leaves the record and the cell as they were, shows
  // the conversion error and leaves the table browsing.
  void PivotGridVx1SetDataCellEditorValue(TCustomPivotGridVx* Grid, Integer ACol, Integer ARow,
                                          TPivotDataCellEditorSetValueParamsVx* Params);

  // The steps of the start (FormCreate runs them in this order).
  void AddFiledsFromDataSet();
  void DefinePivotStructure();
  void LoadSourceData();

  // The components, in the stored form's order.
  TSplitter* Splitter1 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TButton* bBuildPivotData = nullptr;
  TButton* bLoadSourceData = nullptr;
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
};

}  // namespace vx::demo::pivotedit
