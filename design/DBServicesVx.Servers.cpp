// The DB services of five server types: their SQL classes, node templates
// and the update-SQL needs of each server.

#include "design/DBServicesVx.h"

#include "memtable/MemTableDataVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// Gives the five server types their catalogue queries, object trees and update-SQL extras on top
// of the base service. A constructor stores SQL classes by name and then the node templates that
// refer to them. The base service later reads a class into the template's memory table, makes
// nodes from its rows and uses each row's TEMPLATE_NAME to find the template for the level below.
// The overrides change how rows are copied, how table structures are built and which special
// parameters go with the generated SQL. Registration at the end ties each service class to its
// server type name.
VX_IMPLEMENT_CLASS(TInterbaseDBService)
VX_IMPLEMENT_CLASS(TInformixDBService)
VX_IMPLEMENT_CLASS(TMSAccessDBService)
VX_IMPLEMENT_CLASS(TOracleDBService)
VX_IMPLEMENT_CLASS(TMSSQLDBService)

namespace {

using TTemplateRow = TTemplateRowVx;

// Name is what the templates use to refer to the SQL class. Section is the header in the template
// file, where it stands after a # sign.
struct TSQLClassRow {
  const char* Name;
  const char* Section;
};

// The service's SQL classes from the template file and its templates, in
// order (the first template is the root one).
void Build(TCustomDBService* Service, std::initializer_list<TSQLClassRow> Classes,
           std::initializer_list<TTemplateRow> Templates, const TDragDropEvent& ServiceDrop = nullptr) {
  // LoadText gives an empty text when the file or the section is not there, so a missing section
  // is stored as an SQL class with no SQL.
  for (const TSQLClassRow& C : Classes) Service->AddSQLClass(C.Name, Service->LoadText(C.Section));
  // ServiceDrop matters just to rows marked tdService. InterBase, MS Access, Oracle and MS SQL
  // have no such rows and leave it null.
  AddTemplateRows(Service, Templates, ServiceDrop);
}

// The sized text types: text that is not a BLOB (no memo).
bool IsStringType(TFieldType T) { return IsTextFieldType(T) && !IsBlobFieldType(T); }

// Key brings its own equals sign: "GENERATOR=" with the value GEN_ORDERS gives
// GENERATOR=GEN_ORDERS. An empty Value adds nothing, so an unset parameter has no line at all
// rather than a blank one.
void AddSpecParam(TStrings* SpecParams, const String& Key, const String& Value) {
  if (!Value.empty()) SpecParams->Add(Key + Value);
}

}  // namespace

// ===========================================================================
// InterBase

TInterbaseDBService::TInterbaseDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  // Tables and Views share the SQL class Tables.Views and the memory table Table, so the filter on
  // RDB$VIEW_SOURCE is what splits the rows. Columns are found by table name: for a parent row
  // whose name is EMPLOYEE, [tabid] = '%[name]' becomes [tabid] = 'EMPLOYEE'. Parameters are
  // matched to their procedure or function in the same way.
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
            {"Interbase Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", tdNone},
            {"Tables", "Tables.Views", "Tables", "Table", "tabid", "name", true, "[RDB$VIEW_SOURCE] IS NULL",
             "Name,\"Table name\",100,Description,Description,200", tdTemplateMenu},
            {"Views", "Tables.Views", "Views", "Table", "tabid", "name", true, "[RDB$VIEW_SOURCE] IS NOT NULL", "",
             tdTemplateMenu},
            {"TableColumns", "TableColumns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[name]'", "",
             tdTemplateMenu},
            {"TableColumnsProps", "", "TableColumns", "", "", "", false, "", "", tdNone},
            {"Procedures", "Procedures", "ServerItems", "Procedures", "RDB$PROCEDURE_NAME", "RDB$PROCEDURE_NAME", true,
             "", "", tdTemplateMenu},
            {"ProcedureParameters", "ProcedureParameters", "Procedures", "ProcedureParameters", "RDB$PARAMETER_NAME",
             "RDB$PARAMETER_NAME", false, "[RDB$PROCEDURE_NAME] = '%[RDB$PROCEDURE_NAME]'", "", tdNone},
            {"Functions", "Functions", "ServerItems", "Functions", "RDB$FUNCTION_NAME", "RDB$FUNCTION_NAME", true, "",
             "", tdTemplateMenu},
            {"FunctionParameters", "FunctionParameters", "Functions", "FunctionParameters", "RDB$ARGUMENT_POSITION",
             "RDB$ARGUMENT_POSITION", false, "[RDB$FUNCTION_NAME] = '%[RDB$FUNCTION_NAME]'", "", tdNone},
            {"Generators", "Generators", "ServerItems", "Generators", "RDB$GENERATOR_NAME", "RDB$GENERATOR_NAME",
             false, "", "", tdTemplateMenu},
        });
}

// Returns a class reference rather than an object, so nothing is made here and there is nothing to
// free.
TServerSpecOperationsVxClass TInterbaseDBService::GetServerSpecOperationsClass() {
  return TInterbaseSpecOperationsVx::StaticClass();
}

// One key to a line with no value after it. The names must stay the same as those GenGetSpecParams
// writes.
String TInterbaseDBService::GetSpecParamsList() { return "GENERATOR=\r\nGENERATOR_FIELD=\r\nAUTO_INCREMENT_FIELD="; }

// LoadMemTable calls this between Append and Post. Fields are matched by name, so the two datasets
// may have them in a different order, and a field that Source lacks is left as the appended record
// has it.
void TInterbaseDBService::AssignRecord(TDataSet* Source, TDataSet* Dest) {
  // The catalogue's CHAR columns come padded with blanks.
  for (Integer I = 0; I < Dest->Fields()->Count(); ++I) {
    TField* D = Dest->Fields()->Fields(I);
    // Fields without a number in the record, such as calculated ones, have no storage to copy
    // into.
    if (D->FieldNo() <= 0) continue;
    TField* S = Source->FindField(D->FieldName());
    if (!S) continue;
    // A null goes through SetValue, because as a string it would turn into empty text. Memos are
    // not trimmed either, since IsStringType leaves BLOB types out. A value of EMP padded to ten
    // characters arrives as EMP, and that is what captions and node filters then see.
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
  // With ID as the increment field and NAME and id as update fields, the lists become (ID, NAME)
  // and (:ID, :NAME). With no increment field the columns are just the update fields.
  if (!Params->IncremenField.empty()) {
    Columns.push_back(Params->IncremenField);
    Values.push_back(":" + Params->IncremenField);
  }
  for (Integer I = 0; I < Params->UpdateFields()->Count(); ++I) {
    const String F = Params->UpdateFields()->Strings(I);
    // The field already stands first, and naming a column twice makes the insert invalid. SameText
    // ignores case, so id and ID count as one column.
    if (SameText(F, Params->IncremenField)) continue;
    Columns.push_back(F);
    Values.push_back(":" + F);
  }
  // Both vectors were filled in step, so each value belongs to the column at the same place.
  // AddBrokenList may spread them over lines but keeps their order.
  AddBrokenList(SQL, Columns);
  SQL->Add("values");
  AddBrokenList(SQL, Values);
}

// The increment field is written under two keys, while GENERATOR takes the increment object. The
// list is cleared first, so it ends up empty when neither is set.
void TInterbaseDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "GENERATOR_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "GENERATOR=", Params->IncremenObject);
}

// Reads the generators from the server on each call, so one created in the meantime shows up. The
// service keeps the list and refills it, so the pointer is not the caller's to free and its
// contents change with the next call.
TStrings* TInterbaseDBService::GetIncrementObjectsList() {
  if (!FIncrementObjectsList) FIncrementObjectsList = std::make_unique<TStringList>();
  std::unique_ptr<TDataSet> Reader(CreateReader(SQLClassTextByName("Generators"), TParamsArr()));
  FIncrementObjectsList->Clear();
  // Without a design database there is no reader, and the caller gets an empty list, not null.
  if (Reader) {
    Reader->Open();
    // The values come straight from the reader and not through AssignRecord, so the padding has to
    // be cut off here too. Otherwise the blanks would go on into the GENERATOR parameter.
    for (Reader->First(); !Reader->Eof(); Reader->Next())
      FIncrementObjectsList->Add(TrimRight(Reader->FieldByName("RDB$GENERATOR_NAME")->AsString()));
  }
  return FIncrementObjectsList.get();
}

// ===========================================================================
// Informix

TInformixDBService::TInformixDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  // Column attributes as comma text in groups of three: field, title and width. A serves the table
  // templates, B the views and Sinonims, C the columns and D the procedures. C has nine parts and
  // so makes three columns, the last two without a field name.
  const char* A = "TypeName,Type,100,Description,Description,200";
  const char* B = "Name,\"Table name\",100,Description,Description,200";
  const char* C = "colname,\"Column name\",100,,Domain,100,,Description,100";
  const char* D = "TypeName,Type,100";
  // TableObjects and SysTables are two SQL classes loaded into one memory table, TableObjects;
  // ServerItems and SysInfo share the table ServerItems likewise. The second load adds its rows to
  // those of the first, so the conditions on owner and aowner keep system objects and user objects
  // apart. A new template on one of these tables needs such a condition as well.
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
           "", tdNone},
          {"Tables", "TableObjects", "Tables", "TableObjects", "tabid", "name", true,
           "atype = 'T' and owner <> 'informix'", A, tdTemplateMenu},
          {"TableColumns", "Columns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[tabid]'", C,
           tdService},
          {"Views", "TableObjects", "Views", "TableObjects", "tabid", "name", true,
           "atype IN ('V') and owner <> 'informix'", B, tdTemplateMenu},
          {"ViewColumns", "Columns", "", "TableColumns", "colno", "colname", false, "[tabid] = '%[tabid]'", C,
           tdService},
          {"Sinonims", "TableObjects", "Sinonims", "TableObjects", "tabid", "name", false,
           "atype IN ('P', 'S') and owner <> 'informix'", B, tdService},
          {"Procedures", "Procedures", "Procedures", "Procedures", "objname", "name", false, "", D, tdService},
          {"SysInfo", "SysInfo", "SysInfo", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "aowner = 'informix'", "",
           tdNone},
          {"SysTables", "SysTables", "Tables", "TableObjects", "tabid", "name", true,
           "atype = 'T' and owner = 'informix'", A, tdTemplateMenu},
          {"SysViews", "SysTables", "Views", "TableObjects", "tabid", "name", true,
           "atype IN ('V') and owner = 'informix'", B, tdTemplateMenu},
          {"SysSinonims", "SysTables", "Sinonims", "TableObjects", "tabid", "name", false,
           "atype IN ('P', 'S') and owner = 'informix'", B, tdService},
          {"SysProcedures", "SysProcedures", "SysProcedures", "SysProcedures", "objname", "name", false, "", D,
           tdService},
      },
      [this](TObject* Sender, TObject* Source, Integer X, Integer Y) { TableEditorDrop(Sender, Source, X, Y); });
}

TServerSpecOperationsVxClass TInformixDBService::GetServerSpecOperationsClass() {
  return TInfromixSpecOperationsVx::StaticClass();
}

// The base builds the structure first and the sizes are changed afterwards. LoadMemTable calls
// this before it opens the table, while the structure can still be changed.
void TInformixDBService::MemTableBuildStruct(TMemTableVx* MemTable, TDataSet* Source) {
  TCustomDBService::MemTableBuildStruct(MemTable, Source);
  // This is the memory table's name, which GetMemTable takes from the template, and not the SQL
  // class. The larger sizes therefore also hold for the SysInfo rows added to the same table
  // later.
  if (MemTable->Name() != "ServerItems") return;
  // The first row's values must not fix the sizes: later rows are longer.
  TMTDataStructVx* Struct = MemTable->MemTableData()->DataStruct();
  // A field that is missing or is not sized text is passed over, since a length means nothing for
  // a number or a memo.
  for (const auto& [Name, Size] : {std::pair<const char*, Integer>{"OBJ_NAME", 50},
                                   {"TEMPLATE_NAME", 50},
                                   {"NODES_SQLCLASS_NAME", 50},
                                   {"LOCAL_FILTER", 250}})
    if (TMTDataFieldVx* F = Struct->FindField(Name); F && IsStringType(F->DataType())) F->SetSize(Size);
}

// IncremenObject is not used: for this server type the increment field alone is passed on.
void TInformixDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
}

// Handles drops of nodes whose template is marked tdService. X and Y are client coordinates of the
// memo: they are converted to screen coordinates for the menu but used as they are for the
// insertion.
void TInformixDBService::TableEditorDrop(TObject* Sender, TObject* Source, Integer X, Integer Y) {
  auto* Memo = dynamic_cast<TCustomMemo*>(Sender);
  auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
  if (!Memo || !Drag || !Drag->SQLTreeNode) return;
  TSQLTreeNode* Node = Drag->SQLTreeNode;
  Integer Chosen = -1;
  // With one entry or none there is nothing to choose, so the menu is skipped and Chosen stays -1.
  // The memo is set just around the popup, which takes the menu's owner form from it, and cleared
  // afterwards so that no pointer to it is kept.
  if (Node->PopupParams.size() > 1) {
    SetDropMemo(Memo);
    Chosen = ShowPopup(Node, Memo->ClientToScreen(TPoint(X, Y)), Node->PopupParams);
    SetDropMemo(nullptr);
  }
  // This text stays when no entry was chosen or the chosen one has no OnGetDataText. For a node
  // CUSTOMER it is a new line with a blank, a comma and customer.
  String Text = String("\r\n ,") + LowerCase(Node->Name());
  if (Chosen >= 0 && Chosen < static_cast<Integer>(Node->PopupParams.size()) &&
      Node->PopupParams[static_cast<std::size_t>(Chosen)].OnGetDataText)
    Text = Node->PopupParams[static_cast<std::size_t>(Chosen)].OnGetDataText(Node);
  InsertTextAtMemoPoint(Memo, X, Y, Text);
}

// ===========================================================================
// MS Access

TMSAccessDBService::TMSAccessDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  // The SQL stands in the code, so this service does not need the template file. TEMPLATE_NAME is
  // the constant Tables, which leads from the root level to the template of that name below.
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
  // The aliases objname and tabid are the fields the Tables template names for caption and id, so
  // they have to change together with it.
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
  // The class list is empty because both classes were added above. MSAccess comes first and so is
  // the root template.
  Build(this, {},
        {{"MSAccess", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", tdNone},
         {"Tables", "TableObjects", "Tables", "TableObjects", "tabid", "objname", false, "",
          "objname,Name,100,Description,Description,200", tdNone}});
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
  // A table is identified by OWNER_TABLE_NAME but shown by VIS_TABLE_NAME, and the column filter
  // goes by the former: a parent value of EMP gives [OWNER_TABLE_NAME] = 'EMP'. Each template has
  // a memory table of its own, so no filter is needed to tell kinds of objects apart.
  Build(this,
        {{"ServerItems", "ORACLE.ServerItems"},
         {"Tables", "ORACLE.Tables"},
         {"TableColumns", "ORACLE.Tables.Columns"},
         {"Views", "ORACLE.Views"},
         {"Sequences", "ORACLE.Sequences"}},
        {
            {"Oracle Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", tdNone},
            {"Tables", "Tables", "Tables", "TableObjects", "OWNER_TABLE_NAME", "VIS_TABLE_NAME", true, "",
             "VIS_TABLE_NAME,\"Table Name\",100,DESCRIPTION,Description,300", tdNone},
            {"TableColumns", "TableColumns", "", "TableColumns", "ID", "COLUMN_NAME", false,
             "[OWNER_TABLE_NAME] = '%[OWNER_TABLE_NAME]'", "COLUMN_NAME,\"Column name\",100,ID,ID,50,,Description,100",
             tdNone},
            {"Views", "Views", "Views", "ViewsObjects", "ID", "VIS_OBJECT_NAME", true, "",
             "VIS_OBJECT_NAME,\"View name\",200", tdNone},
            {"Sequences", "Sequences", "Sequences", "SequencesObjects", "ID", "VIS_SEQUENCE_NAME", false, "",
             "VIS_SEQUENCE_NAME,\"Sequence name\",200", tdNone},
        });
}

TServerSpecOperationsVxClass TOracleDBService::GetServerSpecOperationsClass() {
  return TOracleSpecOperationsVx::StaticClass();
}

// The same form as the InterBase list, with a sequence in the place of the generator.
// GenGetSpecParams fills these three keys.
String TOracleDBService::GetSpecParamsList() { return "SEQUENCE=\r\nSEQUENCE_FIELD=\r\nAUTO_INCREMENT_FIELD="; }

// SEQUENCE takes the increment object, and both field keys take the increment field. An empty
// value leaves its line out.
void TOracleDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "SEQUENCE_FIELD=", Params->IncremenField);
  AddSpecParam(Info->SpecParams(), "SEQUENCE=", Params->IncremenObject);
}

// ===========================================================================
// MS SQL Server

TMSSQLDBService::TMSSQLDBService(TDesignDataBaseVx* ADesignDB) : TCustomDBService(ADesignDB) {
  // Parameters are matched across two field names, their SPECIFIC_NAME against the parent's
  // ROUTINE_NAME. Procedures and functions both have ROUTINE_NAME, so one Parameters template can
  // serve under either. For a routine GetTotal the filter becomes [SPECIFIC_NAME] = 'GetTotal'.
  Build(this,
        {{"ServerItems", "MSSQL.ServerItems"},
         {"Tables", "MSSQL.Tables"},
         {"TableColumns", "MSSQL.Columns"},
         {"Views", "MSSQL.Views"},
         {"Procedures", "MSSQL.Procedures"},
         {"Functions", "MSSQL.Functions"},
         {"Parameters", "MSSQL.Parameters"}},
        {
            {"MSSQL Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", tdNone},
            {"Tables", "Tables", "Tables", "TableObjects", "TABLE_NAME", "TABLE_NAME", true, "",
             "TABLE_NAME,\"Table Name\",100", tdNone},
            {"TableColumns", "TableColumns", "", "TableColumns", "ID", "COLUMN_NAME", false,
             "[TABLE_NAME] = '%[TABLE_NAME]'",
             "COLUMN_NAME,\"Column name\",100,DATA_TYPE,Type,50,IS_NULLABLE,\"Can Null\",20,COLUMN_DEFAULT,\"Def. Value\",50",
             tdNone},
            {"Views", "Views", "Views", "ViewsObjects", "TABLE_NAME", "TABLE_NAME", true, "",
             "TABLE_NAME,\"View name\",200", tdNone},
            {"Procedures", "Procedures", "Procedures", "ProceduresObjects", "ROUTINE_NAME", "ROUTINE_NAME", true, "",
             "ROUTINE_NAME,\"Routine name\",200", tdNone},
            {"Functions", "Functions", "Functions", "FunctionsObjects", "ROUTINE_NAME", "ROUTINE_NAME", true, "",
             "ROUTINE_NAME,\"Routine name\",200", tdNone},
            {"Parameters", "Parameters", "", "Parameters", "ID", "PARAMETER_NAME", false,
             "[SPECIFIC_NAME] = '%[ROUTINE_NAME]'",
             "PARAMETER_NAME,\"Param name\",100,DATA_TYPE,Type,50,IS_RESULT,\"Is Result\",20", tdNone},
        });
}

TServerSpecOperationsVxClass TMSSQLDBService::GetServerSpecOperationsClass() {
  return TMSSQLSpecOperationsVx::StaticClass();
}

// Clearing comes first, so a field named in an earlier run does not stay behind when there is none
// now.
void TMSSQLDBService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  Info->SpecParams()->Clear();
  AddSpecParam(Info->SpecParams(), "AUTO_INCREMENT_FIELD=", Params->IncremenField);
}

// ===========================================================================
// Registration

void RegisterServerDBServices() {
  // A new server type needs a line here and its name in the list of UnregisterServerDBServices.
  RegisterDBService("Interbase", DBServiceClassOf<TInterbaseDBService>());
  RegisterDBService("Informix", DBServiceClassOf<TInformixDBService>());
  RegisterDBService("MSAccess", DBServiceClassOf<TMSAccessDBService>());
  RegisterDBService("Oracle", DBServiceClassOf<TOracleDBService>());
  RegisterDBService("MSSQL", DBServiceClassOf<TMSSQLDBService>());
}

// Goes by name alone, so the names have to be spelled as they were registered. One left out would
// stay registered.
void UnregisterServerDBServices() {
  for (const char* Name : {"Interbase", "Informix", "MSAccess", "Oracle", "MSSQL"}) UnregisterDBService(Name);
}

}  // namespace vx
