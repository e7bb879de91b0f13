#pragma once
// The design editors of the in-memory table and its data drivers: the
// component editors of TMemTableVx, TDataSource, TSQLDataDriverVx and
// TDataSetDriverVx with their verbs and "create"/"assign" sub-menus, the
// property editors of SQL commands, master/detail links and the server
// type, the data-set designer TMTDesigner and the table's fields editor
// (TMemTableFieldsEditorVx: the IDE's fields editor with pages for the
// record structure, the records and table-wide commands).
//
// The unit registers its rows of the package table when the design package
// loads; among them TMTStringFieldVx and TRefObjectField as field classes
// that the fields editors offer for new fields.

#include <memory>

#include "design/IdeInterfaces.h"

namespace vx {

class TButton;
class TCheckBox;
class TCustomDBGridVx;
class TCustomMemTableVx;
class TDataSource;
class TDBGridVx;
class TMemTableVx;
class TMTDataFieldVx;
class TMTDataStructVx;
class TPageControl;
class TPopupMenu;
class TRecordsListNotificatorVx;
class TSpeedButton;
class TStringList;
class TTabSheet;

// ---------------------------------------------------------------------------
// Component editors

// The table's verbs: "Fields Editor...", "Fetch Params", "Assign Local
// Data...", "Create DataDriver as" and "Assign DataDriver by" (sub-menus),
// "Clear Data", "Create DataSet Struct", "Load from file...", "Save to
// file...". Every change tells the designer.
class TMemTableEditorVx : public TComponentEditor {
  VX_CLASS(TMemTableEditorVx, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  ~TMemTableEditorVx() override;

  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
  void PrepareItem(Integer Index, TMenuItem* AItem) override;
  // The data-set designer the fields editor installs.
  virtual TDSDesignerClass GetDSDesignerClass();

  // The property the sub-menu items set ("DataDriver").
  const String& DDRPropName() const { return FDDRPropName; }

 private:
  void PrepareCreateDriverItem(TMenuItem* AItem);
  void PrepareAssignDriverItem(TMenuItem* AItem);
  TCustomMemTableVx* Table() const;
  TMenuItem* FMenuItem = nullptr;
  String FDDRPropName = "DataDriver";
  std::unique_ptr<TStringList> FDataDriversList;
};

// A data source's verbs: "Create DataSet as" (the favourite data-set
// classes and "Change Favorite DataSets...") and "Assign DataSet by".
class TDataSourceEditor : public TComponentEditor {
  VX_CLASS(TDataSourceEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  ~TDataSourceEditor() override;

  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
  void PrepareItem(Integer Index, TMenuItem* AItem) override;
  const String& DDRPropName() const { return FDDRPropName; }

 private:
  void PrepareCreateItem(TMenuItem* AItem);
  void ChangeFavourites();
  TMenuItem* FMenuItem = nullptr;
  String FDDRPropName = "DataSet";
  std::unique_ptr<TStringList> FDataSetList;
};

// A data-set driver's verbs: "Create ProviderDataSet as" and "Assign
// ProviderDataSet by".
class TDataSetDriverVxEditor : public TComponentEditor {
  VX_CLASS(TDataSetDriverVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  ~TDataSetDriverVxEditor() override;

  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
  void PrepareItem(Integer Index, TMenuItem* AItem) override;
  const String& DDRPropName() const { return FDDRPropName; }

 private:
  TMenuItem* FMenuItem = nullptr;
  String FDDRPropName = "ProviderDataSet";
  std::unique_ptr<TStringList> FDataSetList;
};

// An SQL driver's one verb, "UpdateSQL Editor...": the SQL data-driver edit
// window. The driver design packages reuse it for their drivers.
class TSQLDataDriverVxEditor : public TComponentEditor {
  VX_CLASS(TSQLDataDriverVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override;
};

// ---------------------------------------------------------------------------
// Property editors

// A command of an SQL driver: its sub-properties, and as its ellipsis the
// string list editor of the command's CommandText.
class TSQLCommandProperty : public TClassProperty {
  VX_CLASS(TSQLCommandProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;

 private:
  void SetCommandTextProp(std::unique_ptr<TPropertyEditor> Prop);
  std::unique_ptr<TPropertyEditor> FCommandTextProp;
};

// MasterFields and DetailFields of a table: the field link designer, its
// index fields kept in the table's DetailFields.
class TMemTableFieldLinkProperty : public TFieldLinkProperty {
  VX_CLASS(TMemTableFieldLinkProperty, TFieldLinkProperty)
 public:
  using TFieldLinkProperty::TFieldLinkProperty;
  void Edit() override;
  String GetIndexFieldNames() override;
  String GetMasterFields() override;
  void SetIndexFieldNames(const String& Value) override;
  void SetMasterFields(const String& Value) override;

 private:
  TMemTableVx* FMemTable = nullptr;
};

// A connection provider's ServerType: the server types the first selected
// provider knows, as a sorted value list.
class TServerTypePropertyEditor : public TStringProperty {
  VX_CLASS(TServerTypePropertyEditor, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// ---------------------------------------------------------------------------
// The data-set designer and the fields editor

// What the table's fields editor may offer: aggregates and internally
// calculated fields; adding fields to an open table is refused with a
// message.
class TMTDesigner : public TDSDesigner {
  VX_CLASS(TMTDesigner, TDSDesigner)
 public:
  using TDSDesigner::TDSDesigner;
  bool SupportsAggregates() override { return true; }
  bool SupportsInternalCalc() override { return true; }
  void BeginUpdateFieldDefs() override;
};

// The fields editor of one table: the inherited page of persistent fields,
// a page that edits a working copy of the table's record structure
// ("Apply" hands it to the record store, converting the records; "Cancel"
// drops it), a page with the records in a data grid and a page of
// table-wide commands. One window serves one table; it frees itself when
// closed.
class TMemTableFieldsEditorVx : public TFieldsEditor {
  VX_CLASS(TMemTableFieldsEditorVx, TFieldsEditor)
 public:
  explicit TMemTableFieldsEditorVx(TComponent* AOwner);
  ~TMemTableFieldsEditorVx() override;

  TCustomMemTableVx* MemTable() const;
  // Binds the window: the inherited data-set binding (which makes the
  // data-set designer), the record store's notifications, the structure list.
  void SetMemTable(TCustomMemTableVx* Value);
  // The open window of a table, nullptr when none.
  static TMemTableFieldsEditorVx* FindFor(TCustomMemTableVx* Table);

  TEditState GetEditState() override;
  void EditAction(TDesignEditAction Action) override;
  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;

  // Rebuilds the structure list from the table (drops the working copy).
  void UpdateStructureList();
  // The working copy of the record structure and whether it was changed.
  TMTDataStructVx* ChStruct() const { return FChStruct.get(); }
  bool ChStructChanged() const { return FChStructChanged; }

  struct TMTParts;
  TMTParts* MTParts() const { return FMTParts.get(); }

 private:
  void BuildPages();
  void BuildStructurePage();
  void BuildDataPage();
  void BuildCommandsPage();
  void AttachStructureEvents(bool Attach);
  void StructBeforePost();
  void StructAfterPost();
  void StructBeforeDelete();
  void StructRowChanged();
  void ChStructChangedNow();
  void ApplyStructure();
  void UpdateCommands();
  void UpdateColumnButtons();
  void SetPersistentStructure(bool Value);
  TCustomDBGridVx* FocusedGrid() const;
  std::unique_ptr<TMTDataStructVx> FChStruct;
  bool FChStructChanged = false;
  bool FBinding = false;
  std::unique_ptr<TRecordsListNotificatorVx> FMTNotificator;
  std::unique_ptr<TMTParts> FMTParts;
};

// Opens the fields editor of Table (or brings its open one forward).
void ShowFieldsEditorVx(IDesigner* Designer, TCustomMemTableVx* Table, TDSDesignerClass DesignerClass);
// The open window of Table with Shared true, else a new one bound to
// Designer and Table with Shared false.
TMemTableFieldsEditorVx* CreateFieldsEditorVx(IDesigner* Designer, TCustomMemTableVx* Table,
                                               TDSDesignerClass DesignerClass, bool& Shared);

// The grid menu of the fields editor's grids ("Cut", "Copy", "Paste",
// "Delete", "Select All"), enabled and run on the grid it is opened on.
std::unique_ptr<TPopupMenu> CreateMemTableGridMenuVx(TCustomDBGridVx* Grid);
// Enables the items of such a menu for its grid's selection and the clipboard.
void UpdateMemTableGridMenuVx(TPopupMenu* Menu, TCustomDBGridVx* Grid);

}  // namespace vx
