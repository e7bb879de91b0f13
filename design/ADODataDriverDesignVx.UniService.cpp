// The object tree of ADO design databases from the schema rowsets.

#include "design/ADODataDriverDesignVx.h"
#include "design/VexorSelectFromListDesignVx.h"
#include "drivers/ADODataDriverVx.h"
#include "platform/access/ADODB.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Supplies the rows of an ADO database's object tree, using in-memory tables in place of SQL
// queries. The constructor registers a set of keys and the display templates; CreateReader then
// receives a key as its SQL text and builds either the fixed top-level list or, through
// SchemaReader, a copy of an ADO schema rowset. Each row carries service fields, such as the name
// of a template, next to its data. Requests for special parameters are passed on to another
// service, taken from the design database's setting or chosen once by the user.
VX_IMPLEMENT_CLASS(TADOUniService)

namespace {

// The text is read in groups of three: a field name, the caption for it and a number, which is
// quoted in some groups and plain in others. The names can refer to rowset fields because
// SchemaReader copies these under their own names.
const char* const TableColumnsText =
    "\"TABLE_NAME\", \"Table Name\", \"100\", \"DESCRIPTION\", \"Description\", 100, \"TABLE_CATALOG\", "
    "\"Table Catalog\", 100, \"TABLE_SCHEMA\", \"Table Schema\", 100 ";
const char* const ColumnColumnsText =
    "\"COLUMN_NAME\", \"Column name\", \"100\", \"DATA_TYPE\",  \"Type\", \"50\", \"IS_NULLABLE\", \"Can Null\", "
    "\"20\", \"COLUMN_DEFAULT\", \"Def. Value\", \"50\" ";
const char* const ProcedureColumnsText =
    "\"PROCEDURE_NAME\", \"Name\", \"100\", \"DESCRIPTION\", \"Description\", 100, \"PROCEDURE_TYPE\", \"Type\", 30, "
    "\"PROCEDURE_CATALOG\", \"Catalog\", 100, \"PROCEDURE_SCHEMA\", \"Schema\", 100, \"PROCEDURE_DEFINITION\", "
    "\"Definition\", 100 ";
const char* const ParameterColumnsText =
    "\"PARAMETER_NAME\", \"Param name\", \"100\", \"DATA_TYPE\",  \"Type\", \"50\", \"IS_RESULT\", \"Is Result\", "
    "\"20\"";

// Columns are filtered by the table's full key: tables of one name in two
// schemas keep their own columns.
const std::vector<TTemplateRowVx> UniTemplates = {
    {"ADO Server", "ServerItems", "", "ServerItems", "OBJ_NAME", "OBJ_NAME", true, "", "", tdNone},
    {"Tables", "Tables", "Tables", "TableObjects", "TABLE_NAME", "TABLE_NAME", true, "", TableColumnsText,
     tdTemplateMenu},
    {"Views", "Views", "Views", "ViewObjects", "TABLE_NAME", "TABLE_NAME", true, "", TableColumnsText, tdTemplateMenu},
    {"Synonyms", "Synonyms", "Synonyms", "SynonymObjects", "TABLE_NAME", "TABLE_NAME", true, "", TableColumnsText,
     tdTemplateMenu},
    {"SystemTables", "SystemTables", "SystemTables", "SystemTableObjects", "TABLE_NAME", "TABLE_NAME", true, "",
     TableColumnsText, tdTemplateMenu},
    {"TableColumns", "TableColumns", "", "TableColumns", "ID", "COLUMN_NAME", false, "[TABLE_KEY] = '%[TABLE_KEY]'",
     ColumnColumnsText, tdTemplateMenu},
    {"Procedures", "Procedures", "Procedures", "ProceduresObjects", "PROCEDURE_NAME", "PROCEDURE_NAME", true, "",
     ProcedureColumnsText, tdNone},
    {"ProcedureParameters", "ProcedureParameters", "", "ProcedureParameters", "ID", "PARAMETER_NAME", false,
     "[PROCEDURE_NAME] = '%[PROCEDURE_NAME]'", ParameterColumnsText, tdNone},
};

// A fixed row of the top level, copied field by field into the table that CreateReader builds.
struct TServerItem {
  const char* ObjName;
  const char* Template;
  const char* SQLClass;
  Integer Image;
};

// The order here is the order of the rows in the reader.
const TServerItem ServerItems[] = {{"Tables", "Tables", "TableObjects", 0},
                                   {"Views", "Views", "ViewsObjects", 4},
                                   {"Synonyms", "Synonyms", "SynonymObjects", 4},
                                   {"SystemTables", "SystemTables", "SystemTablesObjects", 4},
                                   {"Procedures", "Procedures", "Procedures", 3}};

// What a schema key reads.
struct TSchemaKey {
  const char* Key;
  TSchemaInfo Schema;
  const char* TableType;  // nullptr: no restriction
  const char* Template;
  Integer Image;
  // When set, "ID" is the value of this field, a dot and the value of IdOwner: column CITY of
  // table CLIENTS gives CITY.CLIENTS. IdOwner is not read otherwise.
  const char* IdName;  // nullptr: no "ID"
  const char* IdOwner;
  bool TableKey;  // "TABLE_KEY" from catalogue, schema and table
};

// Four keys read the same siTables schema and differ in the table type they restrict it to. The
// keys must match those registered in the constructor, since an unknown key gives no reader.
const TSchemaKey SchemaKeys[] = {
    {"Tables", siTables, "TABLE", "TableColumns", 0, nullptr, nullptr, true},
    {"Views", siTables, "VIEW", "TableColumns", 0, nullptr, nullptr, true},
    {"Synonyms", siTables, "SYNONYM", "TableColumns", 0, nullptr, nullptr, true},
    {"SystemTables", siTables, "SYSTEM TABLE", "TableColumns", 0, nullptr, nullptr, true},
    {"TableColumns", siColumns, nullptr, "ViewColumnsProps", 4, "COLUMN_NAME", "TABLE_NAME", true},
    {"Procedures", siProcedures, nullptr, "ProcedureParameters", 0, nullptr, nullptr, false},
    {"ProcedureParameters", siProcedureParameters, nullptr, "ViewProceduresColumnsProps", 4, "PARAMETER_NAME",
     "PROCEDURE_NAME", false},
};

// Must run after the rowset's own fields are defined and before CreateDataSet. SchemaReader copies
// values by position, so the service fields have to stand behind the copied ones.
void AddServiceFields(TMemTableVx* T, bool WithId, bool WithTableKey) {
  T->FieldDefs()->Add("TEMPLATE_NAME", ftString, 20);
  T->FieldDefs()->Add("NODES_SQLCLASS_NAME", ftString, 20);
  T->FieldDefs()->Add("LOCAL_FILTER", ftString, 20);
  T->FieldDefs()->Add("Image_Index", ftInteger, 0);
  if (WithId) T->FieldDefs()->Add("ID", ftString, 100);
  if (WithTableKey) T->FieldDefs()->Add("TABLE_KEY", ftString, 400);
}

// A field that is absent or null gives an empty string, so keys can be built from rowsets that
// leave out a catalogue or a schema.
String TextOf(TDataSet* D, const char* Name) {
  TField* F = D->FindField(Name);
  return F && !F->IsNull() ? F->AsString() : String();
}

}  // namespace

TADOUniService::TADOUniService(TDesignDataBaseVx* ADesignDB)
    : TCustomDBService(ADesignDB), FDesignDB(ADesignDB), FReads(std::make_unique<TStringList>()) {
  // Each key is registered with itself as the text, and this text is what CreateReader compares. A
  // new key needs an entry here and, unless CreateReader handles it directly, one in SchemaKeys.
  for (const char* Key : {"ServerItems", "Tables", "Views", "Synonyms", "SystemTables", "TableColumns", "Procedures",
                          "ProcedureParameters"})
    AddSQLClass(Key, Key);
  AddTemplateRows(this, UniTemplates);
}

// Frees the chosen service before the other members and the base class go.
TADOUniService::~TADOUniService() { FSpecPraramsService.reset(); }

// The count is kept as an integer in the list's object slot, so that pointer must not be used as
// an object. A key that has not been read yet gives 0.
Integer TADOUniService::SchemaReads(const String& Key) const {
  const Integer I = FReads->IndexOf(Key);
  return I < 0 ? 0 : static_cast<Integer>(reinterpret_cast<std::intptr_t>(FReads->Objects(I)));
}

// The caller receives the new table and must free it. The top-level list comes from constants and
// needs no connection; the parameters are ignored.
TDataSet* TADOUniService::CreateReader(const String& SQLText, const TParamsArr&) {
  if (SQLText == "ServerItems") {
    auto Reader = std::make_unique<TMemTableVx>(nullptr);
    Reader->FieldDefs()->Add("OBJ_NAME", ftString, 20);
    AddServiceFields(Reader.get(), false, false);
    Reader->CreateDataSet();
    for (const TServerItem& I : ServerItems) {
      Reader->Append();
      Reader->FieldByName("OBJ_NAME")->SetAsString(I.ObjName);
      Reader->FieldByName("TEMPLATE_NAME")->SetAsString(I.Template);
      Reader->FieldByName("NODES_SQLCLASS_NAME")->SetAsString(I.SQLClass);
      Reader->FieldByName("LOCAL_FILTER")->SetAsString(String());
      Reader->FieldByName("Image_Index")->SetAsInteger(I.Image);
      Reader->Post();
    }
    Reader->First();
    return Reader.release();
  }
  return SchemaReader(SQLText);
}

// Returns null for an unknown key, for a design database that is not an ADO one and when there is
// no connection. Errors raised while reading pass through to the caller, and the half-built table
// is freed by its unique_ptr.
TDataSet* TADOUniService::SchemaReader(const String& Key) {
  const TSchemaKey* K = nullptr;
  for (const TSchemaKey& S : SchemaKeys)
    if (Key == S.Key) K = &S;
  if (!K) return nullptr;
  auto* DDB = dynamic_cast<TADODesignDataBaseVx*>(FDesignDB);
  TADOConnection* Connection = DDB ? DDB->GetConnection() : nullptr;
  if (!Connection) return nullptr;
  TADODataSet Rowset(nullptr);
  // The four places restrict catalogue, schema, table name and table type, in this order. The
  // first three stay empty and do not limit the result; for "Views" only the fourth is set, to
  // VIEW.
  const Variant Restrictions =
      K->TableType ? VarArrayOf({Variant(), Variant(), Variant(), Variant(String(K->TableType))}) : Variant();
  Connection->OpenSchema(K->Schema, Restrictions, Variant(), &Rowset);
  // Counted after OpenSchema has returned, so a request that raises is not included. The first
  // read stores 1 and later ones add 1.
  const Integer I = FReads->IndexOf(Key);
  if (I < 0)
    FReads->AddObject(Key, reinterpret_cast<TObject*>(std::intptr_t{1}));
  else
    FReads->SetObjects(I, reinterpret_cast<TObject*>(reinterpret_cast<std::intptr_t>(FReads->Objects(I)) + 1));

  auto Reader = std::make_unique<TMemTableVx>(nullptr);
  for (Integer F = 0; F < Rowset.FieldDefs()->Count(); ++F) {
    TFieldDef* D = Rowset.FieldDefs()->Items(F);
    Reader->FieldDefs()->Add(D->Name(), D->DataType(), D->Size());
  }
  AddServiceFields(Reader.get(), K->IdName != nullptr, K->TableKey);
  Reader->CreateDataSet();
  // Declared after Reader, so it ends before Reader would free the table if an error occurs.
  TDataSetControlsDisabledScope Scope(Reader.get());
  for (Rowset.First(); !Rowset.Eof(); Rowset.Next()) {
    Reader->Append();
    // Field F of the rowset goes to field F of the reader, which holds because the definitions
    // were copied in the same order. Values are copied as variants, so nulls stay null.
    for (Integer F = 0; F < Rowset.Fields()->Count(); ++F)
      Reader->Fields()->Fields(F)->SetValue(Rowset.Fields()->Fields(F)->Value());
    Reader->FieldByName("TEMPLATE_NAME")->SetAsString(K->Template);
    Reader->FieldByName("NODES_SQLCLASS_NAME")->SetAsString(String());
    Reader->FieldByName("LOCAL_FILTER")->SetAsString(String());
    Reader->FieldByName("Image_Index")->SetAsInteger(K->Image);
    if (K->IdName)
      Reader->FieldByName("ID")->SetAsString(TextOf(&Rowset, K->IdName) + "." + TextOf(&Rowset, K->IdOwner));
    // TABLE_KEY is built the same way for table rows and column rows, which is what lets the
    // column template's filter match them. With no catalogue, schema dbo and table T the key is
    // .dbo.T in both.
    if (K->TableKey)
      Reader->FieldByName("TABLE_KEY")
          ->SetAsString(TextOf(&Rowset, "TABLE_CATALOG") + "." + TextOf(&Rowset, "TABLE_SCHEMA") + "." +
                        TextOf(&Rowset, "TABLE_NAME"));
    Reader->Post();
  }
  Reader->First();
  return Reader.release();
}

// Shows no menu and returns -1 for any arguments.
Integer TADOUniService::ShowPopup(TObject*, const TPoint&, const TServicePopupParams&) { return -1; }

// Asks for the server type once and keeps the created service for later calls. A cancelled or
// invalid choice returns null and stores nothing, so the next call asks again. The returned
// service stays owned by this object.
TCustomDBService* TADOUniService::SpecParamsService() {
  if (FSpecPraramsService) return FSpecPraramsService.get();
  TStringList Names;
  Names.Assign(GetDBServiceList());
  Integer Index = -1;
  if (!SelectFromList(&Names, Index, "Select server type") || Index < 0 || Index >= Names.Count()) return nullptr;
  // A name without a registered class leaves the pointer empty, and the return below then gives
  // null.
  if (TCustomDBServiceClass C = GetDBServiceByName(Names.Strings(Index)))
    FSpecPraramsService.reset(C->Create(FDesignDB));
  return FSpecPraramsService.get();
}

String TADOUniService::GetSpecParamsList() {
  auto* DDB = dynamic_cast<TADODesignDataBaseVx*>(FDesignDB);
  // A service class set on the design database takes precedence and spares the user the question.
  // The service is created for this call only and freed on return.
  if (DDB && DDB->SpecParamsServiceClass()) {
    std::unique_ptr<TCustomDBService> S(DDB->SpecParamsServiceClass()->Create(FDesignDB));
    return S->GetSpecParamsList();
  }
  TCustomDBService* S = SpecParamsService();
  return S ? S->GetSpecParamsList() : String();
}

// Chooses the service in the same order as GetSpecParamsList. If the user cancels the choice,
// Params is left as it was.
void TADOUniService::GenGetSpecParams(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  auto* DDB = dynamic_cast<TADODesignDataBaseVx*>(FDesignDB);
  if (DDB && DDB->SpecParamsServiceClass()) {
    std::unique_ptr<TCustomDBService> S(DDB->SpecParamsServiceClass()->Create(FDesignDB));
    S->GenGetSpecParams(Params, Info);
    return;
  }
  if (TCustomDBService* S = SpecParamsService()) S->GenGetSpecParams(Params, Info);
}

}  // namespace vx
