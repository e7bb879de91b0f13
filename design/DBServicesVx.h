#pragma once
// DB services: what the SQL data-driver design environment knows of one
// server type.
//
// A service reads the server's catalogue through its design database with
// the SQL of its SQL classes (sections of the SQL template file
// sql_text.sql), keeps the rows in shared in-memory node tables and builds
// the object tree of the SQL edit window from them after its node templates.
// It also says what a node dragged into the SQL memo drops there, and
// generates the insert, update, delete and get-record commands of a table.
//
// The template file: a section starts with a line that is exactly "#" and the
// section name; its text is every following line up to the next line whose
// first character is "#", each line taken with CR LF; the first section of a
// name counts. The file is the one installed with the design library unless
// the value "sql_text" of the IDE's key (base key, "\", VexorRegKey) names
// another; a missing file is asked for, and the picked one written there.
//
// Everything runs on the designer's main thread.

#include <memory>
#include <vector>

#include "design/DesignDataBaseVx.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"

namespace vx {

class TCustomDBService;
class TSQLTreeNodeTemplate;
class TMemoryRecordVx;
class TCustomMemo;

// Answers a text for Sender (a TSQLTreeNode).
using TGetTextEvent = std::function<String(TObject* Sender)>;

// One entry of a drop menu: its caption and the text it drops, both asked of
// the node.
struct TServicePopupParam {
  String Text;
  TNotifyEvent OnSelect;
  TGetTextEvent OnGetMenuText;
  TGetTextEvent OnGetDataText;
};
using TServicePopupParams = std::vector<TServicePopupParam>;

// A column of the edit window's detail grid for a template's children.
struct TColumnAtribute {
  String FieldName;
  String Title;
  Integer Width = 0;
};

// What dragging a tree node carries: the node.
class TSQLTreeDragObjectEx : public TDragObjectEx {
  VX_CLASS(TSQLTreeDragObjectEx, TDragObjectEx)
 public:
  TSQLTreeDragObjectEx() = default;
  TSQLTreeNode* SQLTreeNode = nullptr;
};

// ===========================================================================
// Nodes

// One node of the object tree. Owns its children. Its row lives in its
// parent's node table (not owned); the table holding its own children (or,
// in record mode, the shared "_RecordAsList" table) is FTable.
class TSQLTreeNode : public TObject {
  VX_CLASS(TSQLTreeNode, TObject)
 public:
  TSQLTreeNode();
  ~TSQLTreeNode() override;

  // What dropping the node on the SQL memo does (from the parent's template).
  TDragDropEvent OnDragDrop;
  // The drop-menu entries (from the parent's template).
  TServicePopupParams PopupParams;

  void AddChild(TSQLTreeNode* Node);
  TSQLTreeNode* GetSQLTreeNode() { return this; }
  // The table of the node's children filtered to them, at its first row; in
  // record mode the node's own row as "Name"/"Value" rows. Nil when the node
  // has no table.
  TMemTableVx* GetTable();

  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  TMemoryRecordVx* MemRec() const { return FMemRec; }
  void SetMemRec(TMemoryRecordVx* Value) { FMemRec = Value; }
  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  Integer Count() const { return static_cast<Integer>(FNodes.size()); }
  TSQLTreeNode* Nodes(Integer Index) const { return FNodes.at(static_cast<std::size_t>(Index)).get(); }
  bool NodesLoaded() const { return FNodesLoaded; }
  void SetNodesLoaded(bool Value) { FNodesLoaded = Value; }
  TSQLTreeNodeTemplate* NodesTemplate() const { return FNodesTemplate; }
  void SetNodesTemplate(TSQLTreeNodeTemplate* Value) { FNodesTemplate = Value; }
  const String& ObjId() const { return FObjId; }
  void SetObjId(const String& Value) { FObjId = Value; }
  TMemTableVx* Table() const { return FTable; }
  void SetTable(TMemTableVx* Value) { FTable = Value; }
  const String& TableFilter() const { return FTableFilter; }
  void SetTableFilter(const String& Value) { FTableFilter = Value; }
  bool ParentRecordToTableMode() const { return FParentRecordToTableMode; }
  void SetParentRecordToTableMode(bool Value) { FParentRecordToTableMode = Value; }

 private:
  String FFullName;
  String FNodesSelect;
  TSQLTreeNode* FParent = nullptr;
  String FTableFields;
  String FTypeId;
  Integer FImageIndex = -1;
  TMemoryRecordVx* FMemRec = nullptr;
  String FName;
  std::vector<std::unique_ptr<TSQLTreeNode>> FNodes;
  bool FNodesLoaded = false;
  TSQLTreeNodeTemplate* FNodesTemplate = nullptr;
  String FObjId;
  TMemTableVx* FTable = nullptr;
  String FTableFilter;
  bool FParentRecordToTableMode = false;
};

// How the children of a kind of node are read and shown. Registers itself
// with its service, which owns it.
class TSQLTreeNodeTemplate : public TObject {
  VX_CLASS(TSQLTreeNodeTemplate, TObject)
 public:
  TSQLTreeNodeTemplate(TCustomDBService* ANodeManager, const String& AName);
  ~TSQLTreeNodeTemplate() override;

  virtual TSQLTreeNode* CreateNode();

  // The texts of a node (Sender) for the drop menu.
  String DropMenuNodeText(TObject* Sender);
  String DropMenuNlCommaNodeText(TObject* Sender);
  String DropMenuSelectAstFromName(TObject* Sender);
  String DropMenuSelectAllFieldsFromName(TObject* Sender);
  String DropDataSelectAllFieldsFromName(TObject* Sender);

  // Pops the entries up at screen point Coord; the index chosen, -1 for none.
  Integer ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params);
  // The drop of a table-like node on the SQL memo (Sender): the drop menu,
  // then the chosen text at the character under (X, Y).
  void TableEditorDrop(TObject* Sender, TObject* Source, Integer X, Integer Y);
  void OnPopupClick(TObject* Sender);

  const String& Name() const { return FName; }
  const String& MasterTemplateName() const { return FMasterTemplateName; }
  void SetMasterTemplateName(const String& Value) { FMasterTemplateName = Value; }
  const String& NodesMemTableName() const { return FNodesMemTableName; }
  void SetNodesMemTableName(const String& Value) { FNodesMemTableName = Value; }
  const TParamsArr& Params() const { return FParams; }
  void SetParams(const TParamsArr& Value) { FParams = Value; }
  TCustomDBService* NodeManager() const { return FNodeManager; }
  const String& ObjIdFieldName() const { return FObjIdFieldName; }
  void SetObjIdFieldName(const String& Value) { FObjIdFieldName = Value; }
  const String& InTreeTextFieldName() const { return FInTreeTextFieldName; }
  void SetInTreeTextFieldName(const String& Value) { FInTreeTextFieldName = Value; }
  const String& NodesFilter() const { return FNodesFilter; }
  void SetNodesFilter(const String& Value) { FNodesFilter = Value; }
  const String& NodesSQLClassName() const { return FNodesSQLClassName; }
  void SetNodesSQLClassName(const String& Value) { FNodesSQLClassName = Value; }
  const std::vector<TColumnAtribute>& ColumnAttributes() const { return FColumnAttributes; }
  const TDragDropEvent& OnNodeDragDrop() const { return FOnNodeDragDrop; }
  void SetOnNodeDragDrop(TDragDropEvent Value) { FOnNodeDragDrop = std::move(Value); }
  const TServicePopupParams& NodeDropMenuParams() const { return FNodeDropMenuParams; }
  void SetNodeDropMenuParams(const TServicePopupParams& Value) { FNodeDropMenuParams = Value; }
  const TServicePopupParams& TableNodeDropMenuParams() const { return FTableNodeDropMenuParams; }
  bool HasNodes() const { return FHasNodes; }
  void SetHasNodes(bool Value) { FHasNodes = Value; }
  Integer SelectedIndex() const { return FSelectedIndex; }
  const String& AdditionalLoadSQL() const { return FAdditionalLoadSQL; }
  void SetAdditionalLoadSQL(const String& Value) { FAdditionalLoadSQL = Value; }
  const String& AdditionalFielsInfo() const { return FAdditionalFielsInfo; }
  void SetAdditionalFielsInfo(const String& Value) { FAdditionalFielsInfo = Value; }
  // A comma text of (field, title, width) triples; an incomplete last triple
  // is ignored, a width that is no integer raises EConvertError.
  const String& ColumnAttributesStr() const { return FColumnAttributesStr; }
  void SetColumnAttributes(const String& Value);
  void SetColumnAttributesStr(const String& Value) { SetColumnAttributes(Value); }

 private:
  String FName;
  String FMasterTemplateName;
  String FNodesMemTableName;
  TParamsArr FParams;
  TCustomDBService* FNodeManager = nullptr;
  String FObjIdFieldName;
  String FInTreeTextFieldName;
  String FNodesFilter;
  String FNodesSQLClassName;
  std::vector<TColumnAtribute> FColumnAttributes;
  TDragDropEvent FOnNodeDragDrop;
  TServicePopupParams FNodeDropMenuParams;
  TServicePopupParams FTableNodeDropMenuParams;
  bool FHasNodes = false;
  Integer FSelectedIndex = -1;
  String FAdditionalLoadSQL;
  String FAdditionalFielsInfo;
  String FColumnAttributesStr;
};

// ===========================================================================
// Update-SQL generation

// What to generate the update commands of a table from.
class TDesignUpdateParamsVx : public TPersistent {
  VX_CLASS(TDesignUpdateParamsVx, TPersistent)
 public:
  TDesignUpdateParamsVx();
  ~TDesignUpdateParamsVx() override;

  String IncremenField;
  String IncremenObject;
  String TableName;
  TStrings* KeyFields() const { return FKeyFields.get(); }
  void SetKeyFields(TStrings* Value) { FKeyFields->Assign(Value); }
  TStrings* UpdateFields() const { return FUpdateFields.get(); }
  void SetUpdateFields(TStrings* Value) { FUpdateFields->Assign(Value); }
  TStrings* SelectSQL() const { return FSelectSQL.get(); }
  void SetSelectSQL(TStrings* Value) { FSelectSQL->Assign(Value); }

 private:
  std::unique_ptr<TStringList> FKeyFields;
  std::unique_ptr<TStringList> FUpdateFields;
  std::unique_ptr<TStringList> FSelectSQL;
};

// The generated commands.
class TDesignUpdateInfoVx : public TPersistent {
  VX_CLASS(TDesignUpdateInfoVx, TPersistent)
 public:
  TDesignUpdateInfoVx();
  ~TDesignUpdateInfoVx() override;

  String TableName;
  TStrings* DeleteSQL() const { return FDeleteSQL.get(); }
  void SetDeleteSQL(TStrings* Value) { FDeleteSQL->Assign(Value); }
  TStrings* GetRecSQL() const { return FGetRecSQL.get(); }
  void SetGetRecSQL(TStrings* Value) { FGetRecSQL->Assign(Value); }
  TStrings* UpdateSQL() const { return FUpdateSQL.get(); }
  void SetUpdateSQL(TStrings* Value) { FUpdateSQL->Assign(Value); }
  TStrings* InsertSQL() const { return FInsertSQL.get(); }
  void SetInsertSQL(TStrings* Value) { FInsertSQL->Assign(Value); }
  TStrings* SpecParams() const { return FSpecParams.get(); }
  void SetSpecParams(TStrings* Value) { FSpecParams->Assign(Value); }
  TStrings* UpdateFields() const { return FUpdateFields.get(); }
  void SetUpdateFields(TStrings* Value) { FUpdateFields->Assign(Value); }
  TStrings* KeyFields() const { return FKeyFields.get(); }
  void SetKeyFields(TStrings* Value) { FKeyFields->Assign(Value); }
  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TStringList> FDeleteSQL;
  std::unique_ptr<TStringList> FGetRecSQL;
  std::unique_ptr<TStringList> FUpdateSQL;
  std::unique_ptr<TStringList> FInsertSQL;
  std::unique_ptr<TStringList> FSpecParams;
  std::unique_ptr<TStringList> FUpdateFields;
  std::unique_ptr<TStringList> FKeyFields;
};

// The message GetUpdateSQLCommand raises when there are no key fields.
inline constexpr const char* SNoKeyFieldsForWhere =
    "No key fields: update, delete and get-record SQL need a where clause";

// Whether the select text has its own top-level WHERE, GROUP BY, HAVING,
// ORDER BY or UNION, so that key lines cannot simply be appended to it.
bool SelectTextHasOwnClauses(TStrings* SelectSQL);

// ===========================================================================
// The base service

class TCustomDBService : public TPersistent {
  VX_CLASS(TCustomDBService, TPersistent)
 public:
  using TCreateArg = TDesignDataBaseVx;
  // Keeps ADesignDB (not owned, may be nil).
  explicit TCustomDBService(TDesignDataBaseVx* ADesignDB);
  ~TCustomDBService() override;

  virtual TSQLTreeNode* CreateNode();
  // The caller frees the answer; nil without design database.
  virtual TDataSet* CreateReader(const String& SQL, const TParamsArr& Params);
  // Appends every row of Source to MemTable; answers the rows read.
  virtual Integer LoadMemTable(TMemTableVx* MemTable, TDataSet* Source, bool UseLoadFromDataSet,
                               bool KeepStructure);
  virtual void AssignRecord(TDataSet* Source, TDataSet* Dest);
  virtual void MemTableBuildStruct(TMemTableVx* MemTable, TDataSet* Source);
  virtual void GenWhereClause(TDesignUpdateParamsVx* Params, TStrings* SQL);
  virtual void GenInsertSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  virtual void GenModifySQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  virtual void GenDeleteSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  virtual void GenGetRecSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  // The root nodes (children of the invisible root); the list does not own them.
  virtual std::unique_ptr<TObjectList> CreateRootNodes();
  // The children of Parent, appended to it; the list does not own them.
  virtual std::unique_ptr<TObjectList> CreateNodes(TSQLTreeNode* Parent);
  virtual Integer ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params);
  virtual String GetSpecParamsList() { return String(); }
  virtual TStrings* GetIncrementObjectsList() { return nullptr; }
  // Raises Exception SNoKeyFieldsForWhere without key fields (Info keeps
  // what it held); else fills Info and answers True.
  virtual bool GetUpdateSQLCommand(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  virtual void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info);
  static String GetDBServiceName() { return String(); }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass() { return nullptr; }

  bool CheckSqlTextFile();
  String LoadText(const String& SectionName);
  void AddSQLClass(const String& Name, const String& Text);
  String SQLClassTextByName(const String& Name) const;
  void AddTemplate(TSQLTreeNodeTemplate* Template);
  TSQLTreeNodeTemplate* GetTemplate(const String& Name) const;
  TMemTableVx* GetMemTable(const String& Name);
  void OnPopupClick(TObject* Sender);

  TDesignDataBaseVx* DesignDB() const { return FDesignDB; }
  TSQLTreeNode* SQLRoot() const { return FSQLRoot.get(); }
  Integer TemplateCount() const { return FTempateList->Count(); }
  TSQLTreeNodeTemplate* Templates(Integer Index) const;
  // The SQL classes read into their node tables so far.
  TStrings* LoadedSQLClasses() const { return FLoadedSQLClasses.get(); }
  Integer SelectedIndex = -1;

  // The memo a drop is going to (set by the drop handlers for the popup's
  // owner and the character under the mouse).
  TCustomMemo* DropMemo() const { return FDropMemo; }
  void SetDropMemo(TCustomMemo* Value) { FDropMemo = Value; }

 protected:
  // Appends "  (" and Items, ", " between them, as lines broken after an item
  // that takes the line past 70 characters (the next led by three spaces),
  // and ")".
  static void AddBrokenList(TStrings* SQL, const std::vector<String>& Items);

  std::unique_ptr<TStrings> FIncrementObjectsList;

 private:
  std::unique_ptr<TStringList> FMTList;
  std::unique_ptr<TStringList> FTempateList;
  std::unique_ptr<TSQLTreeNode> FSQLRoot;
  std::unique_ptr<TStringList> FSQLClassListNames;
  std::unique_ptr<TStringList> FSQLClassListTexts;
  std::unique_ptr<TStringList> FLoadedSQLClasses;
  TDesignDataBaseVx* FDesignDB = nullptr;
  TCustomMemo* FDropMemo = nullptr;
  // Fills the node's fields from the table's current row.
  void FillNode(TSQLTreeNode* Node, TSQLTreeNodeTemplate* T, TMemTableVx* Table, bool ExpandFilter);
};

// How the children of a template drop on the SQL memo: not at all, through
// the template's own drop menu, or through a handler of the service's.
enum TTemplateDropVx { tdNone, tdTemplateMenu, tdService };

// A node template as a row of a service's table of templates.
struct TTemplateRowVx {
  const char* Name;
  const char* SQLClass;
  const char* Master;
  const char* Table;
  const char* ObjId;
  const char* Caption;
  bool HasNodes;
  const char* Filter;
  const char* Columns;
  TTemplateDropVx Drop;
};

// Makes Service's templates of Rows, in order (the first is the root
// template); ServiceDrop is the handler of the rows that drop through the
// service.
void AddTemplateRows(TCustomDBService* Service, const std::vector<TTemplateRowVx>& Rows,
                     const TDragDropEvent& ServiceDrop = nullptr);

// Replaces every %[NAME] of Filter (letter case ignored) by the value of
// field NAME of Record's current row as the body of a quoted literal: its
// single quotes doubled.
String ExpandNodeFilterMacros(TDataSet* Record, const String& Filter);

// Puts Text at the memo's character nearest to the client point (X, Y), as
// the memo's character-from-position query answers it.
void InsertTextAtMemoPoint(TCustomMemo* Memo, Integer X, Integer Y, const String& Text);

// The default location of the template file: the one installed with the
// design library.
String DefaultSqlTextFilePath();
// Overrides the path the services start from (tests); empty restores it.
// Either way the path found so far is forgotten.
void SetDefaultSqlTextFilePath(const String& Path);

// ===========================================================================
// Server-type services

class TInterbaseDBService : public TCustomDBService {
  VX_CLASS(TInterbaseDBService, TCustomDBService)
 public:
  explicit TInterbaseDBService(TDesignDataBaseVx* ADesignDB);
  static String GetDBServiceName() { return "Interbase"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass();
  String GetSpecParamsList() override;
  void AssignRecord(TDataSet* Source, TDataSet* Dest) override;
  void GenInsertSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
  TStrings* GetIncrementObjectsList() override;
};

class TInformixDBService : public TCustomDBService {
  VX_CLASS(TInformixDBService, TCustomDBService)
 public:
  explicit TInformixDBService(TDesignDataBaseVx* ADesignDB);
  static String GetDBServiceName() { return "Informix"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass();
  String GetSpecParamsList() override { return "AUTO_INCREMENT_FIELD="; }
  void MemTableBuildStruct(TMemTableVx* MemTable, TDataSet* Source) override;
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
  // The drop of a column, procedure or synonym node: its own menu entries,
  // the text always inserted at the character under (X, Y).
  void TableEditorDrop(TObject* Sender, TObject* Source, Integer X, Integer Y);
};

class TMSAccessDBService : public TCustomDBService {
  VX_CLASS(TMSAccessDBService, TCustomDBService)
 public:
  explicit TMSAccessDBService(TDesignDataBaseVx* ADesignDB);
  static String GetDBServiceName() { return "MSAccess"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass();
  String GetSpecParamsList() override { return "AUTO_INCREMENT_FIELD="; }
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
};

class TOracleDBService : public TCustomDBService {
  VX_CLASS(TOracleDBService, TCustomDBService)
 public:
  explicit TOracleDBService(TDesignDataBaseVx* ADesignDB);
  static String GetDBServiceName() { return "Oracle"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass();
  String GetSpecParamsList() override;
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
};

class TMSSQLDBService : public TCustomDBService {
  VX_CLASS(TMSSQLDBService, TCustomDBService)
 public:
  explicit TMSSQLDBService(TDesignDataBaseVx* ADesignDB);
  static String GetDBServiceName() { return "MSSQL"; }
  static TServerSpecOperationsVxClass GetServerSpecOperationsClass();
  String GetSpecParamsList() override { return "AUTO_INCREMENT_FIELD="; }
  void GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) override;
};

// Registers the five services under their names (the package's start-up).
void RegisterServerDBServices();
void UnregisterServerDBServices();

}  // namespace vx
