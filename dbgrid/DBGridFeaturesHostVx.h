#pragma once
// DBGridFeaturesHostVx: the data grid's side of the data-set features: what
// the grid answers when the features ask (TDBGridFeaturesHostVx, a base of
// the grid), the library's text search over the grid's cells, and the
// entry points of the grid's find dialog, column filter dialog and edit
// actions.
//
// Everything here is for the UI thread.

#include <vector>

#include "dbfeatures/DBUtilsVx.h"

namespace vx {

class TCustomDBGridVx;

// The answers of a data grid to its data-set features. The data grid
// derives from it, so that a grid is an IDBGridFeaturesHostVx wherever the
// features take one; the answers read the grid's public interface and are
// not part of it.
class TDBGridFeaturesHostVx : public IDBGridFeaturesHostVx {
 protected:
  TDBGridFeaturesHostVx() = default;
  ~TDBGridFeaturesHostVx() override = default;

 private:
  TCustomDBGridVx* Grid();

  TDataSet* FeaturesDataSet() override;
  TGridSortTermsVx SortRequest(const TGridSortScopeVx& Scope) override;
  bool SortsInDataSet() override;
  bool FiltersInDataSet() override;
  std::vector<TColumnVx*> FilterColumns() override;
  TGridColumnConditionVx ColumnCondition(TColumnVx* Column) override;
  void ApplyRecordFilterHook() override;
  void FillStandardFilterValues(TColumnVx* Column, TStrings* Items) override;
  void FillStandardFilterCommands(TColumnVx* Column, TStrings* Items, bool AddEmpty, bool AddNotEmpty) override;
  TBMListVx* SelectedRowList() override;
  std::vector<TColumnVx*> SearchColumns() override;
  Integer CurrentColumnIndex() override;
  void SetCurrentColumnIndex(Integer Index) override;
  String ColumnFieldName(TColumnVx* Column) override;
  String ColumnCellText(TColumnVx* Column, bool Formatted) override;
  bool LocateCellText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                      TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching, Integer TimeOut,
                      const TLocateTextCheckValueEventVx& CheckValueEvent) override;
  bool ShowFindDialog(const String& Text, bool Modal) override;
  bool SortsByShownValues() override;
  std::vector<TFieldType> ShownValueTypes() override;
  void ShownSortValue(Variant& Value, Integer Index) override;
};

// ===========================================================================
// Find dialog and column filter dialog entry points
// ===========================================================================

// A column the find dialog offers, with its caption.
struct TColumnFieldItemVx {
  String Caption;
  TColumnVx* Column = nullptr;
};
using TColumnFieldsArrVx = std::vector<TColumnFieldItemVx>;

// (Grid, Text, ColumnFieldName, ColumnFields, Modal): opens the grid's find
// dialog. An empty field name and no columns list the grid's visible columns.
using TExecuteDBGridVxFindDialogProc =
    std::function<void(TCustomDBGridVx* Grid, const String& Text, const String& ColumnFieldName,
                       const TColumnFieldsArrVx& ColumnFields, bool Modal)>;
// Replaceable; ExecuteDBGridVxFindDialog at start-up.
extern TExecuteDBGridVxFindDialogProc ExecuteDBGridVxFindDialogProc;
// The library's find dialog (DBGridVxFindDlgs): one dialog for the whole
// program, made on first use.
void ExecuteDBGridVxFindDialog(TCustomDBGridVx* Grid, const String& Text, const String& ColumnFieldName,
                               const TColumnFieldsArrVx& ColumnFields, bool Modal);

// (Column) -> true when the two-condition filter dialog was closed with OK.
using TStartDBGridVxColumnFilterDialogProcVx = std::function<bool(TColumnVx* Column)>;
// Replaceable; empty until the dialog is built.
extern TStartDBGridVxColumnFilterDialogProcVx StartDBGridVxColumnFilterDialogProc;
// Shows the column's two-condition filter dialog; false (cancelled) when no
// dialog is installed.
bool StartDBGridVxColumnFilterDialog(TColumnVx* Column);

// ===========================================================================
// Grid edit actions of the indicator title menu
// ===========================================================================

// (Grid, Flag): the grid's clipboard cut, copy, paste and delete actions.
// They live in the export unit above the grid, which installs them at its
// start-up; until then they are empty and the menu calls nothing. Each is
// made on first use, so the export unit may fill it before or after this
// unit starts.
using TDBGridVxEditActionProcVx = std::function<void(TCustomDBGridVx* Grid, bool Flag)>;
TDBGridVxEditActionProcVx& DBGridVx_DoCutAction();
TDBGridVxEditActionProcVx& DBGridVx_DoCopyAction();
TDBGridVxEditActionProcVx& DBGridVx_DoPasteAction();
TDBGridVxEditActionProcVx& DBGridVx_DoDeleteAction();

}  // namespace vx
