#pragma once
// The "Edit SQLDataDriver" window: the select command of an SQL data driver
// with its parameters, executed against the driver's design database; the
// insert, update, delete and get-record commands, the server-specific
// parameters (SpecParams), macros and dynamic-SQL settings; the server's
// object tree; query plans and update commands. It works on a design copy
// of the driver, copied back only on OK.

#include <memory>

#include "design/DesignDataBaseVx.h"
#include "design/IdeInterfaces.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Params.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TAxisColCellParamsVx;
class TCheckBox;
class TControlCanvas;
class TImageList;
class TDataSource;
class TDBGridVx;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TTabSheet;
class TSQLEditFrame;

// Opens the window for Driver (Designer may be nil); answers its modal
// result.
Integer EditSQLDataDriverVx(TCustomSQLDataDriverVx* Driver, IDesigner* Designer);

// Makes Params match the parameter table Table ("ParName", "ParType",
// "ParValue", "ParVarValue").
void AssignTableParToParams(TMemTableVx* Table, TParams* Params);

// The field type whose name ("ftString", ...) is Name, letter case
// counting; ftUnknown for any other text.
TFieldType GetDataTypeByName(const String& Name);
// The name of a field type ("ftUnknown" for one outside the list).
String GetDataTypeName(TFieldType DataType);
// The 52 field-type names in the order of the field types.
void GetDataTypeNames(TStrings* List);
// The Variant type values of FieldType are held in.
TVarType FieldTypeToVarType(TFieldType FieldType);

// A parameter table: "ParName", "ParType" (default "ftString"), "ParValue"
// (strings of 255) and "ParVarValue" (Variant), with cached updates.
std::unique_ptr<TMemTableVx> CreateParamsTable(TComponent* AOwner);
// Writes a parameter grid's name or type cell: the row goes into edit,
// Field takes Text and the row is posted.
void SetParamRowText(TField* Field, const String& Text);
// Writes a parameter grid's value cell: a text under a type name is
// converted to that type's Variant (a text that does not convert raises
// the conversion error and the row stays in edit), "ParVarValue" takes the
// value and "ParValue" its text; an empty text clears "ParVarValue".
void SetParamRowValueText(TDataSet* Table, String& Text);
// Empties Table and appends a row per parameter of Params: name, type
// name, value as text and, with Values, the value itself.
void ParamsToTable(TParams* Params, TMemTableVx* Table, bool Values);

// The window's layout in the designer's settings store, under the base
// key, VexorRegKey and this subkey.
inline constexpr const char* SQLDataEditWinRegKey = "SQLDataEditWin";

// The window. Its parts are named as a user would find them ("Memo1",
// "gridParams", "DBGridVx1", "mSpecParams", ...).
class TSQLDataEditWin : public TForm {
  VX_CLASS(TSQLDataEditWin, TForm)
 public:
  explicit TSQLDataEditWin(TComponent* AOwner);
  ~TSQLDataEditWin() override;

  // The design copy being edited (owned by the opening routine).
  TCustomSQLDataDriverVx* DesignDriver() const { return FDesignDriver; }
  void SetDesignDriver(TCustomSQLDataDriverVx* Value);
  // The real driver (not owned).
  TCustomSQLDataDriverVx* DataDriver() const { return FDataDriver; }
  void SetDataDriver(TCustomSQLDataDriverVx* Value) { FDataDriver = Value; }
  // The window's design database (not owned; forgotten when it is freed).
  TDesignDataBaseVx* DesignDataBase() const { return FDesignDataBase; }
  void SetDesignDataBase(TDesignDataBaseVx* Value);
  TDataDriverEditInteractorVxClass DDEditInteractor() const { return FDDEditInteractor; }
  void SetDDEditInteractor(TDataDriverEditInteractorVxClass Value) { FDDEditInteractor = Value; }

  void SaveLayout();
  void LoadLayout();
  void AssignControlsDataToDesignDriver();
  void AssignDesignDriverToControls();
  void mtDBTreeExpanding(TObject* Sender, Integer RecordNumber, bool& AllowExpansion);
  // The picture of a detail row: its "Image_Index" field.
  void gridTreeDetailColumns0GetCellParams(TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params);
  void ReassignDesignDataBaseVx(TDesignDataBaseVx* DDB);
  void CheckRequestDesignDataBaseVx();
  void UpdateControlsState();
  void SetObjectTreeParams();
  void ResetObjectTreeParams();
  // Makes the window the design copy's command executor: its commands run
  // through the copy's design database.
  void InstallCommandExecutor();

  // The buttons' actions.
  void ExecuteClick();
  void QueryPlanClick();
  void BuildUpdatesClick();
  void LoadListClick();
  void RefreshParamsClick();
  void RefreshMacrosClick();
  void RefreshSchemaClick();
  void SelectConnectionClick();
  void EditConnectionClick();
  void ToggleParamsPanelClick();
  // The row change of the object tree: expands the node and shows its table.
  void TreeRowChanged();
  // Drops the node of the tree's current row on the SQL memo at X, Y (what
  // a drag from the tree ends in); false when the node cannot be dropped.
  bool DropTreeNodeOnMemo(Integer X, Integer Y);

  TMemo* SQLMemo() const { return FMemo1; }
  TMemTableVx* ParamsTable() const { return FmtParams.get(); }
  TDBGridVx* ParamsGrid() const { return FgridParams; }
  TMemTableVx* ResultTable() const { return FMemTableVx1.get(); }
  TDBGridVx* ResultGrid() const { return FDBGridVx1; }
  TDBGridVx* TreeGrid() const { return FgridDBTree; }
  TDBGridVx* TreeDetailGrid() const { return FgridTreeDetail; }
  TMemo* SpecParamsMemo() const { return FmSpecParams; }
  TMemo* MacrosMemo() const { return FmMacros; }
  TSQLEditFrame* Frame(Integer Index) const { return FFrames[Index]; }
  TPanel* ParamsPanel() const { return FPanelParams; }
  TPanel* GridPanel() const { return FGridPanel; }
  TEdit* DBNameEdit() const { return FDBNameEdit; }
  // The pictures of the tree and detail rows.
  TImageList* TreeImages() const { return FTreeImages; }
  TPageControl* PageControl() const { return FPageControl; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void BuildLayout();
  void BuildSelectTab(TTabSheet* Tab);
  void BuildOtherTab(TTabSheet* Tab);
  void DesignDatabaseChanged();
  // Connects the window's design database when needed; true when connected.
  bool ConnectDesignDataBase();
  void CapResultColumns();
  // The node of the tree's current row (nil when none).
  TSQLTreeNode* CurrentTreeNode() const;
  void SetMacroEditsState();
  // The arrow left on the SQL memo at its caret while it has no focus.
  void DrawCaretMarker();
  void CloseTables();
  const TDataDriverEditInteractorVx* Interactor() const;

  Integer FCharHeight = 0;
  std::unique_ptr<TControlCanvas> FSQLCanvas;
  TCustomSQLDataDriverVx* FDesignDriver = nullptr;
  TCustomSQLDataDriverVx* FDataDriver = nullptr;
  TDesignDataBaseVx* FDesignDataBase = nullptr;
  TDataDriverEditInteractorVxClass FDDEditInteractor = nullptr;
  Integer Panel3Width = 0;
  TSQLTreeNode* DragSQLTreeNode = nullptr;
  bool mtDBTreeLoading = false;
  bool FMacrosModified = false;
  bool FShowCaretMarker = false;

  std::unique_ptr<TMemTableVx> FmtParams;
  std::unique_ptr<TMemTableVx> FMemTableVx1;
  std::unique_ptr<TDataSource> FdsParams;
  std::unique_ptr<TDataSource> FDataSource1;
  std::unique_ptr<TDataSource> FdsDBTree;
  std::unique_ptr<TDataSource> FdsTreeDetail;

  TImageList* FTreeImages = nullptr;
  TEdit* FDBNameEdit = nullptr;
  TSpeedButton* FEditConnection = nullptr;
  TSpeedButton* FSelectConnection = nullptr;
  TDBGridVx* FgridDBTree = nullptr;
  TDBGridVx* FgridTreeDetail = nullptr;
  TPageControl* FPageControl = nullptr;
  TMemo* FMemo1 = nullptr;
  TButton* FExecute = nullptr;
  TButton* FCheck = nullptr;
  TButton* FQueryPlan = nullptr;
  TPanel* FPanelParams = nullptr;
  TDBGridVx* FgridParams = nullptr;
  TSQLEditFrame* FFrames[4] = {};
  TMemo* FmSpecParams = nullptr;
  TMemo* FmMacros = nullptr;
  TEdit* FeFilterMacroName = nullptr;
  TEdit* FeSortOrderMacroName = nullptr;
  TLabel* FlFilterMacroName = nullptr;
  TLabel* FlSortOrderMacroName = nullptr;
  TCheckBox* FDynamicChecks[3] = {};
  TEdit* FdbeUpdateTable = nullptr;
  TMemo* FMemoKeyFields = nullptr;
  TMemo* FMemoUpdateFields = nullptr;
  TPanel* FGridPanel = nullptr;
  TDBGridVx* FDBGridVx1 = nullptr;
  TStatusBar* FStatusBar = nullptr;
};

}  // namespace vx
