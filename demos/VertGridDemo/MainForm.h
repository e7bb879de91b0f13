#pragma once
// VertGridDemo's form: a vertical grid (one record, one row per field)
// beside a data grid over the same in-memory table of place names. The
// tool bar switches the vertical grid's row grouping between categories by
// name, by empty or filled value and by data type, sorts its rows by
// caption and moves the current category up or down. Everything the form
// starts with comes from its stored form.

#include "platform/rtl/Resources.h"
#include "platform/vcl/Forms.h"

namespace vx {
class TDataSource;
class TDBGridVx;
class TDBVertGridVx;
class TImageList;
class TMemTableVx;
class TPanel;
class TToolBar;
class TToolButton;
}  // namespace vx

namespace vx::vertgriddemo {

// The module holding the stored form and the tool-bar pictures.
HINSTANCE ResourceModule();

class TForm1 : public TForm {
  VX_CLASS(TForm1, TForm)
 public:
  explicit TForm1(TComponent* AOwner);
  // Reads the stored form and finds its components; a stored form without
  // one of them raises EComponentError.
  void AfterConstruction() override;

  // Sets the grouping, the row moving and the rows' order from the tool
  // buttons that are down.
  void RegroupData();
  // The move buttons are enabled exactly when the current node is a category row.
  void UpdateUpDown();

  // The form's handlers, as the stored form names them.
  void ToolButton1Click(TObject* Sender);
  void ToolButton2Click(TObject* Sender);
  void ToolButton3Click(TObject* Sender);
  void tbVerGridSortedClick(TObject* Sender);
  // Moves the current category one place down / up among its siblings.
  void ToolButton5Click(TObject* Sender);
  void ToolButton7Click(TObject* Sender);
  // Another row became current: the move buttons follow it.
  void DBVertGridVx1RowEnter(TObject* Sender);

  TPanel* Panel2 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* ToolButton1 = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* ToolButton3 = nullptr;
  TToolButton* tbVerGridSorted = nullptr;
  TToolButton* ToolButton5 = nullptr;
  TToolButton* ToolButton7 = nullptr;
  TDBVertGridVx* DBVertGridVx1 = nullptr;
  TDBGridVx* DBGridVx1 = nullptr;
  TMemTableVx* MemTableVx2 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TImageList* ImageList1 = nullptr;

 private:
  // Moves the current category by Delta places when it stays among its siblings.
  void MoveCurrentCategory(Integer Delta);
};

}  // namespace vx::vertgriddemo
