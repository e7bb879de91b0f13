// The DB services of five server types: their SQL classes, node templates
// and the update-SQL needs of each server.

#include "design/DBServicesVx.h"

#include "memtable/MemTableDataVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TInterbaseDBService)
VX_IMPLEMENT_CLASS(TInformixDBService)
VX_IMPLEMENT_CLASS(TMSAccessDBService)
VX_IMPLEMENT_CLASS(TOracleDBService)
VX_IMPLEMENT_CLASS(TMSSQLDBService)

namespace {

// How a template's children drop on the SQL memo.
enum TDropKind { dkNone, dkTemplateMenu, dkService };

struct TTemplateRow {
  const char* Name;
  const char* SQLClass;
  const char* Master;
  const char* Table;
  const char* ObjId;
  const char* Caption;
  bool HasNodes;
  const char* Filter;
  const char* Columns;
  TDropKind Drop;
};

struct TSQLClassRow {
  const char* Name;
  const char* Section;
};

// The service's SQL classes from the template file and its templates, in
// order (the first template is the root one).
void Build(TCustomDBService* Service, std::initializer_list<TSQLClassRow> Classes,
           std::initializer_list<TTemplateRow> Templates, const TDragDropEvent& ServiceDrop = nullptr) {
  for (const TSQLClassRow& C : Classes) Service->AddSQLClass(C.Name, Service->LoadText(C.Section));
  for (const TTemplateRow& R : Templates) {
    auto* T = new TSQLTreeNodeTemplate(Service, R.Name);
    T->SetNodesSQLClassName(R.SQLClass);
    T->SetMasterTemplateName(R.Master);
    T->SetNodesMemTableName(R.Table);
    T->SetObjIdFieldName(R.ObjId);
    T->SetInTreeTextFieldName(R.Caption);
    T->SetHasNodes(R.HasNodes);
    T->SetNodesFilter(R.Filter);
    T->SetColumnAttributes(R.Columns);
    if (R.Drop == dkTemplateMenu)
      T->SetOnNodeDragDrop(
          [T](TObject* Sender, TObject* Source, Integer X, Integer Y) { T->TableEditorDrop(Sender, Source, X, Y); });
    else if (R.Drop == dkService)
      T->SetOnNodeDragDrop(ServiceDrop);
  }
}

bool IsStringType(TFieldType T) {
  return T == ftString || T == ftFixedChar || T == ftWideString || T == ftFixedWideChar;
}

void AddSpecParam(TStrings* SpecParams, const String& Key, const String& Value) {
  if (!Value.empty()) SpecParams->Add(Key + Value);
}

}  // namespace

// ===========================================================================
// InterBase

TInterbaseDBService::TInterbaseDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  Build(this,
        {{"ServerItems", "Interbase.ServerItems"},
         {"Tables.Views", "Interbase.Tables.Views"},
         {"TableColumns", "Interbase.TableColumns"},
         {"Procedures", "Interbase.Procedures"},
         {"ProcedureParameters", "Interbase.ProcedureParameters"},
         {"Functions", "Interbase.Functions"},
         {"FunctionParameters", "Interbase.FunctionParameters"},
         {"Generators", "Interbase.Generators"}},
        {
            {"Interbase Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", dkNone},
            {"Tables", "Tables.Views", "Tables", "Table", "tabid", "name", true, "[RDB$VIEW_SOURCE] IS NULL",
             "Name,\"Table name\",100,Description,Description,200", dkTemplateMenu},
            {"Views", "Tables.Views", "Views", "Table", "tabid", "name", true, "[RDB$VIEW_SOURCE] IS NOT NULL", "",
             dkTemplateMenu},
            {"TableColumns", "TableColumns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[name]'", "",
             dkTemplateMenu},
            {"TableColumnsProps", "", "TableColumns", "", "", "", false, "", "", dkNone},
            {"Procedures", "Procedures", "ServerItems", "Procedures", "RDB$PROCEDURE_NAME", "RDB$PROCEDURE_NAME", true,
             "", "", dkTemplateMenu},
            {"ProcedureParameters", "ProcedureParameters", "Procedures", "ProcedureParameters", "RDB$PARAMETER_NAME",
             "RDB$PARAMETER_NAME", false, "[RDB$PROCEDURE_NAME] = '%[RDB$PROCEDURE_NAME]'", "", dkNone},
            {"Functions", "Functions", "ServerItems", "Functions", "RDB$FUNCTION_NAME", "RDB$FUNCTION_NAME", true, "",
             "", dkTemplateMenu},
            {"FunctionParameters", "FunctionParameters", "Functions", "FunctionParameters", "RDB$ARGUMENT_POSITION",
             "RDB$ARGUMENT_POSITION", false, "[RDB$FUNCTION_NAME] = '%[RDB$FUNCTION_NAME]'", "", dkNone},
            {"Generators", "Generators", "ServerItems", "Generators", "RDB$GENERATOR_NAME", "RDB$GENERATOR_NAME",
             false, "", "", dkTemplateMenu},
        });
}

TServerSpecOperationsVxClass TInterbaseDBService::GetServerSpecOperationsClass() {
  return TInterbaseSpecOperationsVx::StaticClass();
}

String TInterbaseDBService::GetSpecParamsList() { return "GENERATOR=\r\nGENERATOR_FIELD=\r\nAUTO_INCREMENT_FIELD="; }

void TInterbaseDBService::AssignRecord(TDataSet* Source, TDataSet* Dest) {
  // The catalogue's CHAR columns come padded with blanks.
  for (Integer I = 0; I < Dest->Fields()->Count(); ++I) {
    TField* D = Dest->Fields()->Fields(I);
    if (D->FieldNo() <= 0) continue;
    TField* S = Source->FindField(D->FieldName());
    if (!S) continue;
    if (!S->IsNull() && IsStringType(S->DataType()))
      D->SetAsString(TrimRight(S->AsString()));
    else
      D->SetValue(S->Value());
  }
}

void TInterbaseDBService::GenInsertSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  // The increment field leads both lists, so that its value (read from the
  // generator into the field before the insert) goes with it.
  TStrings* SQL = Info->InsertSQL();
  SQL->Clear();
  SQL->Add("insert into " + Params->TableName);
  std::vector<String> Columns, Values;
  if (!Params->IncremenField.empty()) {
    Columns.push_back(Params->IncremenField);
    Values.push_back(":" + Params->IncremenField);
  }
  for (Integer I = 0; I < Params->UpdateFields()->Count(); ++I) {
    const String F = Params->UpdateFields()->Strings(I);
    if (SameText(F, Params->IncremenField)) continue;
    Columns.push_back(F);
    Values.push_back(":" + F);
  }
  AddBrokenList(SQL, Columns);
  SQL->Add("values");
  AddBrokenList(SQL, Values);
}

void TInterbaseDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "GENERATOR_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "GENERATOR=", Params->IncremenObject);
}

TStrings* TInterbaseDBService::GetIncrementObjectsList() {
  if (!FIncrementObjectsList) FIncrementObjectsList = std::make_unique<TStringList>();
  std::unique_ptr<TDataSet> Reader(CreateReader(SQLClassTextByName("Generators"), TParamsArr()));
  FIncrementObjectsList->Clear();
  if (Reader) {
    Reader->Open();
    for (Reader->First(); !Reader->Eof(); Reader->Next())
      FIncrementObjectsList->Add(TrimRight(Reader->FieldByName("RDB$GENERATOR_NAME")->AsString()));
  }
  return FIncrementObjectsList.get();
}

// ===========================================================================
// Informix

TInformixDBService::TInformixDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  const char* A = "TypeName,Type,100,Description,Description,200";
  const char* B = "Name,\"Table name\",100,Description,Description,200";
  const char* C = "colname,\"Column name\",100,,Domain,100,,Description,100";
  const char* D = "TypeName,Type,100";
  Build(
      this,
      {{"ServerItems", "INFORMIX.ServerItems"},
       {"TableObjects", "INFORMIX.Tables"},
       {"Columns", "INFORMIX.Tables.Columns"},
       {"Procedures", "INFORMIX.Procedures"},
       {"SysInfo", "INFORMIX.SysInfo.ServerItems"},
       {"SysTables", "INFORMIX.SysTables"},
       {"SysTables.Columns", "INFORMIX.SysTables.Columns"},
       {"SysProcedures", "INFORMIX.SysProcedures"}},
      {
          {"Informix Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "aowner <> 'informix'",
           "", dkNone},
          {"Tables", "TableObjects", "Tables", "TableObjects", "tabid", "name", true,
           "atype = 'T' and owner <> 'informix'", A, dkTemplateMenu},
          {"TableColumns", "Columns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[tabid]'", C,
           dkService},
          {"Views", "TableObjects", "Views", "TableObjects", "tabid", "name", true,
           "atype IN ('V') and owner <> 'informix'", B, dkTemplateMenu},
          {"ViewColumns", "Columns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[tabid]'", C,
           dkService},
          {"Sinonims", "TableObjects", "Sinonims", "TableObjects", "tabid", "name", false,
           "atype IN ('P', 'S') and owner <> 'informix'", B, dkService},
          {"Procedures", "Procedures", "Procedures", "Procedures", "objname", "name", false, "", D, dkService},
          {"SysInfo", "SysInfo", "SysInfo", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "aowner = 'informix'", "",
           dkNone},
          {"SysTables", "SysTables", "Tables", "TableObjects", "tabid", "name", true,
           "atype = 'T' and owner = 'informix'", A, dkTemplateMenu},
          {"SysViews", "SysTables", "Views", "TableObjects", "tabid", "name", true,
           "atype IN ('V') and owner = 'informix'", B, dkTemplateMenu},
          {"SysSinonims", "SysTables", "Sinonims", "TableObjects", "tabid", "name", false,
           "atype IN ('P', 'S') and owner = 'informix'", B, dkService},
          {"SysProcedures", "SysProcedures", "SysProcedures", "SysProcedures", "objname", "name", false, "", D,
           dkService},
      },
      [this](TObject* Sender, TObject* Source, Integer X, Integer Y) { TableEditorDrop(Sender, Source, X, Y); });
}

TServerSpecOperationsVxClass TInformixDBService::GetServerSpecOperationsClass() {
  return TInfromixSpecOperationsVx::StaticClass();
}

void TInformixDBService::MemTableBuildStruct(TMemTableVx* MemTable, TDataSet* Source) {
  TCustomDBService::MemTableBuildStruct(MemTable, Source);
  if (MemTable->Name() != "ServerItems") return;
  // The first row's values must not fix the sizes: later rows are longer.
  TMTDataStructVx* Struct = MemTable->MemTableData()->DataStruct();
  for (const auto& [Name, Size] : {std::pair<const char*, Integer>{"OBJ_NAME", 50},
                                   {"TEMPLATE_NAME", 50},
                                   {"NODES_SQLCLASS_NAME", 50},
                                   {"LOCAL_FILTER", 250}})
    if (TMTDataFieldVx* F = Struct->FindField(Name); F && IsStringType(F->DataType())) F->SetSize(Size);
}

void TInformixDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
}

void TInformixDBService::TableEditorDrop(TObject* Sender, TObject* Source, Integer X, Integer Y) {
  auto* Memo = dynamic_cast<TCustomMemo*>(Sender);
  auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
  if (!Memo || !Drag || !Drag->SQLTreeNode) return;
  TSQLTreeNode* Node = Drag->SQLTreeNode;
  Integer Chosen = -1;
  if (Node->PopupParams.size() > 1) {
    SetDropMemo(Memo);
    Chosen = ShowPopup(Node, Memo->ClientToScreen(TPoint(X, Y)), Node->PopupParams);
    SetDropMemo(nullptr);
  }
  String Text = String("\r\n ,") + LowerCase(Node->Name());
  if (Chosen >= 0 && Chosen < static_cast<Integer>(Node->PopupParams.size()) &&
      Node->PopupParams[static_cast<std::size_t>(Chosen)].OnGetDataText)
    Text = Node->PopupParams[static_cast<std::size_t>(Chosen)].OnGetDataText(Node);
  InsertTextAtMemoPoint(Memo, X, Y, Text);
}

// ===========================================================================
// MS Access

TMSAccessDBService::TMSAccessDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  AddSQLClass("ServerItems",
              " SELECT \r"
              " \"Tables\" As OBJ_NAME,\r"
              " \"Tables\" As TEMPLATE_NAME,\r"
              " count(*) As SUB_OBJ_NAME,\r"
              " \"TableObjects\" As NODES_SQLCLASS_NAME,\r"
              " \"\" As LOCAL_FILTER,\r"
              " 0  As IMAGE_INDEX\r"
              "FROM MSysObjects s \r"
              "WHERE type = 1 \r");
  AddSQLClass("TableObjects",
              "select\r"
              "  Name As objname,\r"
              "  type As tabid \r"
              ", \"TableColumns\" As NODES_SQLCLASS_NAME\r"
              ", \"TableColumns\" As TEMPLATE_NAME\r"
              ", \"\" As LOCAL_FILTER\r"
              ", 0  As IMAGE_INDEX\r"
              "from MSysObjects s\r"
              "where type = 1\r"
              "order by 1,2 \r");
  Build(this, {},
        {{"MSAccess", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", dkNone},
         {"Tables", "TableObjects", "Tables", "TableObjects", "tabid", "objname", false, "",
          "objname,Name,100,Description,Description,200", dkNone}});
}

TServerSpecOperationsVxClass TMSAccessDBService::GetServerSpecOperationsClass() {
  return TMSAccessSpecOperationsVx::StaticClass();
}

void TMSAccessDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
}

// ===========================================================================
// Oracle

TOracleDBService::TOracleDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  Build(this,
        {{"ServerItems", "ORACLE.ServerItems"},
         {"Tables", "ORACLE.Tables"},
         {"TableColumns", "ORACLE.Tables.Columns"},
         {"Views", "ORACLE.Views"},
         {"Sequences", "ORACLE.Sequences"}},
        {
            {"Oracle Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", dkNone},
            {"Tables", "Tables", "Tables", "TableObjects", "OWNER_TABLE_NAME", "VIS_TABLE_NAME", true, "",
             "VIS_TABLE_NAME,\"Table Name\",100,DESCRIPTION,Description,300", dkNone},
            {"TableColumns", "TableColumns", "", "TableColumns", "ID", "COLUMN_NAME", false,
             "[OWNER_TABLE_NAME] = '%[OWNER_TABLE_NAME]'", "COLUMN_NAME,\"Column name\",100,ID,ID,50,,Description,100",
             dkNone},
            {"Views", "Views", "Views", "ViewsObjects", "ID", "VIS_OBJECT_NAME", true, "",
             "VIS_OBJECT_NAME,\"View name\",200", dkNone},
            {"Sequences", "Sequences", "Sequences", "SequencesObjects", "ID", "VIS_SEQUENCE_NAME", false, "",
             "VIS_SEQUENCE_NAME,\"Sequence name\",200", dkNone},
        });
}

TServerSpecOperationsVxClass TOracleDBService::GetServerSpecOperationsClass() {
  return TOracleSpecOperationsVx::StaticClass();
}

String TOracleDBService::GetSpecParamsList() { return "SEQUENCE=\r\nSEQUENCE_FIELD=\r\nAUTO_INCREMENT_FIELD="; }

void TOracleDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "SEQUENCE_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "SEQUENCE=", Params->IncremenObject);
}

// ===========================================================================
// MS SQL Server

TMSSQLDBService::TMSSQLDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  Build(this,
        {{"ServerItems", "MSSQL.ServerItems"},
         {"Tables", "MSSQL.Tables"},
         {"TableColumns", "MSSQL.Columns"},
         {"Views", "MSSQL.Views"},
         {"Procedures", "MSSQL.Procedures"},
         {"Functions", "MSSQL.Functions"},
         {"Parameters", "MSSQL.Parameters"}},
        {
            {"MSSQL Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", dkNone},
            {"Tables", "Tables", "Tables", "TableObjects", "TABLE_NAME", "TABLE_NAME", true, "",
             "TABLE_NAME,\"Table Name\",100", dkNone},
            {"TableColumns", "TableColumns", "", "TableColumns", "ID", "COLUMN_NAME", false,
             "[TABLE_NAME] = '%[TABLE_NAME]'",
             "COLUMN_NAME,\"Column name\",100,DATA_TYPE,Type,50,IS_NULLABLE,\"Can Null\",20,COLUMN_DEFAULT,\"Def. Value\",50",
             dkNone},
            {"Views", "Views", "Views", "ViewsObjects", "TABLE_NAME", "TABLE_NAME", true, "",
             "TABLE_NAME,\"View name\",200", dkNone},
            {"Procedures", "Procedures", "Procedures", "ProceduresObjects", "ROUTINE_NAME", "ROUTINE_NAME", true, "",
             "ROUTINE_NAME,\"Routine name\",200", dkNone},
            {"Functions", "Functions", "Functions", "FunctionsObjects", "ROUTINE_NAME", "ROUTINE_NAME", true, "",
             "ROUTINE_NAME,\"Routine name\",200", dkNone},
            {"Parameters", "Parameters", "", "Parameters", "ID", "PARAMETER_NAME", false,
             "[SPECIFIC_NAME] = '%[ROUTINE_NAME]'",
             "PARAMETER_NAME,\"Param name\",100,DATA_TYPE,Type,50,IS_RESULT,\"Is Result\",20", dkNone},
        });
}

TServerSpecOperationsVxClass TMSSQLDBService::GetServerSpecOperationsClass() {
  return TMSSQLSpecOperationsVx::StaticClass();
}

void TMSSQLDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
}

// ===========================================================================
// Registration

void RegisterServerDBServices() {
  RegisterDBService("Interbase", DBServiceClassOf<TInterbaseDBService>());
  RegisterDBService("Informix", DBServiceClassOf<TInformixDBService>());
  RegisterDBService("MSAccess", DBServiceClassOf<TMSAccessDBService>());
  RegisterDBService("Oracle", DBServiceClassOf<TOracleDBService>());
  RegisterDBService("MSSQL", DBServiceClassOf<TMSSQLDBService>());
}

void UnregisterServerDBServices() {
  for (const char* Name : {"Interbase", "Informix", "MSAccess", "Oracle", "MSSQL"}) UnregisterDBService(Name);
}

}  // namespace vx
