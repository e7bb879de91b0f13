// The two-condition filter dialog of a data grid column: each condition an
// operator from a list and a value typed or picked from the column's
// values, joined by AND or OR. On OK it writes the column's filter text; it
// knows nothing of how the filter is applied.

#pragma once

#include "dbctrls/DBCtrlsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TColumnVx;
class TSTColumnFilterVx;
struct TSTFilterExpressionVx;

// The dialog form, one for the whole program (made on first use, owned by
// the application). Codes of the operator lines: 0 none, 1 equals, 2 does
// not equal, 3 greater, 4 greater or equal, 5 less, 6 less or equal, 7 and
// 8 (does not) begin with, 9 and 10 (does not) end with, 11 and 12 (does
// not) contain, 13 and 14 (not) like, 15 and 16 (not) in list, 17 is blank,
// 18 is not blank.
class TDBGridVxSimpleFilterDialog : public TForm {
  VX_CLASS(TDBGridVxSimpleFilterDialog, TForm)
 public:
  explicit TDBGridVxSimpleFilterDialog(TComponent* AOwner);

  // The column being filtered; not owned.
  TColumnVx* Column = nullptr;
  bool ChildrenRightToLeft = false;

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TBevel* Bevel1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TComboBox* ComboBox2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TDBComboBoxVx* DBComboBoxVx1 = nullptr;
  TDBComboBoxVx* DBComboBoxVx2 = nullptr;
  TRadioButton* rbAnd = nullptr;
  TRadioButton* rbOr = nullptr;
  TButton* bOk = nullptr;
  TButton* bCancel = nullptr;

  void Init();
  void InitSignComboBox(TComboBox* ComboBox);
  void InitValuesComboBox(TDBComboBoxVx* ComboBox, const TPoint& Pos);
  void FillColumnValueList(TStrings* Items);
  void FillDialogFromColumnFilter(TSTColumnFilterVx* STFilter);
  void FillDialogFromColumnFilter1(Integer Operator, const Variant& Operand, TComboBox* OperatorComboBox,
                                   TDBComboBoxVx* OperandComboBox);
  // Builds the expression from the controls and gives it to the column
  // filter, which parses it (and raises when it does not parse).
  void SetFilterFromDialog();
  void SetFilterFromDialog1(String& FilterString, TComboBox* OperatorComboBox, TDBComboBoxVx* OperandComboBox);
  // The expression the controls state now.
  String DialogFilterText();
  void ResourceLanguageChanged();
  // Selects the operator line of Code in ComboBox; false when not offered.
  bool SelectOperatorCode(TComboBox* ComboBox, Integer Code);
  Integer SelectedOperatorCode(TComboBox* ComboBox);
  bool CloseQuery() override;

 protected:
  void FormCreate();
  void WndProc(TMessage& Message) override;
  void DBComboBoxVx1Change(TObject*) {}

 private:
  void MirrorChildren();
  bool FSettingExpression = false;
};

// Opens the dialog for Column; true when it was closed with OK (the
// column's filter text is then set).
bool ExecuteDBGridVxSimpleFilterDialog(TColumnVx* Column);
// Makes it StartDBGridVxColumnFilterDialogProc unless an application set
// its own; only the first call does anything (the first grid makes it).
void InstallDBGridVxSimpleFilterDialog();
// The dialog, made on first use.
TDBGridVxSimpleFilterDialog* DBGridVxSimpleFilterDialog();

}  // namespace vx
