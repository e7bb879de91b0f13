#pragma once
// The summary-function dialog of a pivot value definition: the user picks
// one of the offered summary functions and types the display format of the
// value cells. EditPivotField runs it for one definition.

#include "dbctrls/DBCtrlsVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// The dialog form. The list offers the functions of VisibleAggregateFunction
// in enumeration order (never svtCustomVx); each entry's object is its
// function's ordinal. Owns its controls through the form.
class TfEditPivotField : public TForm {
  VX_CLASS(TfEditPivotField, TForm)
 public:
  explicit TfEditPivotField(TComponent* AOwner);

  TLabel* lFieldName = nullptr;
  TLabel* fAggrFunc = nullptr;
  TListBox* ListBox1 = nullptr;
  TLabel* lDisplayFormat = nullptr;
  TDBComboBoxVx* cbDisplayFormat = nullptr;
  TButton* bOk = nullptr;
  TButton* bCancel = nullptr;

  TPivotValueTypeVx SumFunction() const { return FSumFunction; }
  // Stores the function and selects its entry (none when it is not offered).
  void SetSumFunction(TPivotValueTypeVx Value);
  TPivotValueTypesVx VisibleAggregateFunction() const { return FVisibleAggregateFunction; }
  // Refills the list with the functions of Value.
  void SetVisibleAggregateFunction(TPivotValueTypesVx Value);
  void UpdateSumFunctionSelection();
  // The function of the selected entry; false when none is selected.
  bool SelectedSumFunction(TPivotValueTypeVx& Value);

  virtual void ResourceLanguageChanged();

 protected:
  void FormCreate();
  void WndProc(TMessage& Message) override;

 private:
  TPivotValueTypeVx FSumFunction = svtSumVx;
  TPivotValueTypesVx FVisibleAggregateFunction;
};

// Shows the dialog for ValueInfo, offering VisibleFunctions. On OK the
// selected function (when one is selected) and the typed display format go
// into ValueInfo and the answer is true; on Cancel nothing changes. Raises
// EPivotFieldVx "The value definition has no pivot field" for a definition
// whose pivot field is not resolved, before anything is shown.
bool EditPivotField(TPivotFieldValueInfoVx* ValueInfo, TPivotValueTypesVx VisibleFunctions);

}  // namespace vx
