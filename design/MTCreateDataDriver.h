#pragma once
// The "Create new TDataDriver component on the Form" dialog: a data set of
// the form on the left, a driver class on the right, and "Create" makes a
// driver of that class beside the table, binds it to the table and to the
// data set (AssingDataDriverFuncPtrVx).

#include <functional>

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TCustomMemTableVx;
class TDataDriverVx;
class TDataSet;
class TLabel;
class TListBox;
class TStringList;

// The driver classes the dialog offers, each line a class name with the
// class as its object: "TDataSetDriverVx" and "TSQLDataDriverVx", then what
// other packages add. Made when the design package loads (nullptr before
// and after).
TStringList* DataDriversListItems();

// Binds a driver the dialog made to the chosen data set.
using TAssingDataDriverFuncPtrVx = std::function<void(TDataDriverVx* DataDriver, TDataSet* DataSet)>;
// The binding in use (empty while the package is not loaded); another
// package may replace it.
TAssingDataDriverFuncPtrVx& AssingDataDriverFuncPtrVx();
// The default binding: a TDataSetDriverVx takes the data set as its
// ProviderDataSet; an SQL driver takes the data set's "SQL" text as its
// select SQL and the data set's parameters as the select command's.
void DefaultAssingDataDriverVx(TDataDriverVx* DataDriver, TDataSet* DataSet);

// The dialog over one table of a designer.
class TfMTCreateDataDriver : public TForm {
  VX_CLASS(TfMTCreateDataDriver, TForm)
 public:
  TfMTCreateDataDriver(TCustomMemTableVx* ADataSet, IDesigner* ADesigner);
  ~TfMTCreateDataDriver() override;

  TListBox* DataSetList() const { return FDataSetList; }
  TListBox* DataDriversList() const { return FDataDriversList; }
  TButton* CreateButton() const { return FCreateButton; }
  // What "Create" does: with a data set and a class chosen, makes the driver
  // and answers it; nullptr when either is missing.
  TDataDriverVx* CreateDataDriver();

 private:
  TCustomMemTableVx* FDataSet;
  IDesigner* FDesigner;
  TLabel* FPrompt = nullptr;
  TListBox* FDataSetList = nullptr;
  TListBox* FDataDriversList = nullptr;
  TButton* FCreateButton = nullptr;
  TButton* FCancelButton = nullptr;
};

// Shows the dialog modally; true when it closed with "Create".
bool EditMTCreateDataDriver(TCustomMemTableVx* Table, IDesigner* Designer);

}  // namespace vx
