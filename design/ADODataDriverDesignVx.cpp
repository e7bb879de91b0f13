// The ADO design database, its access engine, builder, interactor and
// provider service, and the package's registration.

#include "design/ADODataDriverDesignVx.h"

#include "design/ADOConnectionProviderDesignEdit.h"
#include "design/DatabaseEditors.h"
#include "design/DesignConnListVx.h"
#include "design/DesignerHost.h"
#include "design/SQLDataEditWinVx.h"
#include "design/StorablePropsDesignIntfVx.h"
#include "design/UpdateSQLEditVx.h"
#include "design/VexorReg.h"
#include "drivers/ADODataDriverVx.h"
#include "platform/access/ADODB.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// Gives the design-time windows a live ADO connection to work through and hooks that support into
// the IDE. A driver without a design database goes to the builder, which reuses a listed database
// that matches, lets the user pick one, or makes one after an engine is chosen. The resulting
// TADODesignDataBaseVx runs commands, reads field lists and builds the object tree over the
// connection GetConnection selects. The interactor carries edited SQL and parameters back into an
// ADO command. A package defined while the library loads holds the registration routines, and the
// unregister routine must undo what the register routine set up.
VX_IMPLEMENT_CLASS(TADODesignDataBaseVx)
VX_IMPLEMENT_CLASS(TADOAccessEngineVx)
VX_IMPLEMENT_CLASS(TADOConnectionProviderDesignSerivceVx)
VX_IMPLEMENT_CLASS(TADODataDriverEditInteractorVx)
VX_IMPLEMENT_CLASS(TADODataDriverVxSelectionEditor)

namespace {

// The connection string as a connection keeps it, with its provider.
struct TKeptString {
  String Text;
  String Provider;
  // Both members must match, so equal texts with different providers count as different
  // connections.
  bool operator==(const TKeptString&) const = default;
};

TKeptString KeptString(const TADOConnection* C) { return {C->ConnectionString(), C->Provider()}; }

// Passes the text through a temporary connection, which is not opened here, so that it comes back
// in the form a TADOConnection keeps. A raw string could differ from one read off a connection
// even when both started as the same text.
TKeptString KeptString(const String& S) {
  TADOConnection C(nullptr);
  C.SetConnectionString(S);
  return KeptString(&C);
}

// Copies a command's parameters into a query's.
void AssignCommandParameters(TCustomSQLCommandVx* Command, TCustomADODataSet* Query) {
  // An ADO command hands over its own TParameters; another kind is converted from its TParams. A
  // command that has neither leaves the query's parameters as they were.
  if (auto* Ado = dynamic_cast<TADOCommandVx*>(Command))
    Query->Parameters()->Assign(Ado->Parameters());
  else if (TParams* P = Command->GetParams())
    Query->Parameters()->Assign(P);
}

// A table whose field and index definitions are read without its rows.
class TFieldListTable : public TADOTable {
 public:
  TFieldListTable() : TADOTable(nullptr) {}
  // Lets GetFieldList fill the definitions without calling Open on the table.
  void ReadDefinitions() { InitFieldDefs(); }
};

}  // namespace

// ===========================================================================
// TADODesignDataBaseVx

TADODesignDataBaseVx::TADODesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider)
    : TDesignDataBaseVx(IsPublicDataBase, AConProvider) {
  // With a provider FConnection stays null, and that is what makes GetConnection turn to the
  // provider.
  if (!AConProvider) {
    FConnection = std::make_unique<TADOConnection>(nullptr);
    FConnection->SetName("DesignConnection");
    // ADO would otherwise show its own login dialog on connecting, so the credentials have to come
    // from the connection string.
    FConnection->SetLoginPrompt(false);
  }
}

TADODesignDataBaseVx::~TADODesignDataBaseVx() {
  // The tree's rows point at the service's nodes: the rows go first.
  if (TreeDataSet()) TreeDataSet()->Close();
  // Released while FConnection and the rest of this object still exist, because the service was
  // created on this database.
  FTreeNodeMan.reset();
  // Withdraws the free notification, so the application's connection keeps no pointer to this
  // object.
  SetApplicationConnection(nullptr);
}

TADOConnectionProviderVx* TADODesignDataBaseVx::GetConProvider() const {
  // Null both when there is no provider and when the provider is of another kind.
  return dynamic_cast<TADOConnectionProviderVx*>(ConProvider());
}

// The own connection wins. A provider is asked next, and its inline connection takes precedence
// when marked for design time. The result can be null, which the callers have to test.
TADOConnection* TADODesignDataBaseVx::GetConnection() {
  if (FConnection) return FConnection.get();
  if (TADOConnectionProviderVx* P = GetConProvider())
    return P->InlineConnection()->UseAtDesignTime() ? P->InlineConnection()->Connection() : P->Connection();
  return nullptr;
}

void TADODesignDataBaseVx::SetApplicationConnection(TADOConnection* Value) {
  // Setting the same connection again must not drop and renew its notification.
  if (Value == FApplicationConnection) return;
  if (FApplicationConnection) FApplicationConnection->RemoveFreeNotification(this);
  FApplicationConnection = Value;
  // The pointer is borrowed; this makes the connection report its destruction to Notification.
  if (Value) Value->FreeNotification(this);
}

void TADODesignDataBaseVx::Notification(TComponent* AComponent, TOperation Operation) {
  TDesignDataBaseVx::Notification(AComponent, Operation);
  // Clears the borrowed pointer before it dangles. DesignDataBaseConnetionEqual and the interactor
  // read it later.
  if (Operation == opRemove && AComponent == FApplicationConnection) FApplicationConnection = nullptr;
}

bool TADODesignDataBaseVx::GetConnected() {
  TADOConnection* C = GetConnection();
  return C && C->Connected();
}

// Does nothing when there is no connection, so a caller that needs the outcome has to ask
// GetConnected.
void TADODesignDataBaseVx::SetConnected(bool Value) {
  if (TADOConnection* C = GetConnection()) C->SetConnected(Value);
}

bool TADODesignDataBaseVx::BuildObjectTree(TObjectList* List) {
  // Without a service class the list is left untouched.
  if (!FDBServiceClass) return false;
  FTreeNodeMan.reset();
  // The service stays in the member after the call because the tree's rows point at its nodes.
  // GetSpecParamsList and GetCustomDBService use it as well.
  FTreeNodeMan.reset(FDBServiceClass->Create(this));
  std::unique_ptr<TObjectList> Roots = FTreeNodeMan->CreateRootNodes();
  List->Clear();
  for (Integer I = 0; I < Roots->Count(); ++I) List->Add(Roots->Items(I));
  return true;
}

bool TADODesignDataBaseVx::BuildUpdates(TCustomSQLDataDriverVx* DataDriver) {
  return EditDataDriverUpdateSQL(DataDriver);
}

// A null source gives a driver with empty commands that still has the connection. The caller owns
// the result.
TCustomSQLDataDriverVx* TADODesignDataBaseVx::CreateDesignCopy(TCustomSQLDataDriverVx* RTDataDriver) {
  auto Copy = std::make_unique<TADODataDriverVx>(nullptr);
  if (RTDataDriver) {
    Copy->SetSelectCommand(RTDataDriver->SelectCommand());
    Copy->SetUpdateCommand(RTDataDriver->UpdateCommand());
    Copy->SetInsertCommand(RTDataDriver->InsertCommand());
    Copy->SetDeleteCommand(RTDataDriver->DeleteCommand());
    Copy->SetGetrecCommand(RTDataDriver->GetrecCommand());
    Copy->SetSpecParams(RTDataDriver->SpecParams());
  }
  // Null for a provider's design database; such a copy depends on the provider set on the next
  // line, which only an ADO source can pass on.
  Copy->SetADOConnection(FConnection.get());
  if (auto* Ado = dynamic_cast<TADODataDriverVx*>(RTDataDriver)) Copy->SetConnectionProvider(Ado->ConnectionProvider());
  return Copy.release();
}

TDataSet* TADODesignDataBaseVx::CreateReader(const String& SQL, const TParamsArr& Params) {
  auto Query = std::make_unique<TADOQuery>(nullptr);
  Query->SetConnection(GetConnection());
  Query->SQL()->SetText(SQL);
  if (Params.size() >= 2) {
    TParameters List;
    // Steps through name and value pairs and ignores a name left without a value. With three
    // elements, "A", 5, "B", index 0 makes parameter A, and index 2 fails the test because 3 is
    // not below 3.
    for (std::size_t I = 0; I + 1 < Params.size(); I += 2) {
      const Variant& Value = Params[I + 1];
      TFieldType Type = VarTypeToDataType(VarType(Value));
      // A value whose variant type has no matching field type is passed as a string.
      if (Type == ftUnknown) Type = ftString;
      List.CreateParameter(Params[I].AsString(), Type, pdInput, 0, Value);
    }
    // Must follow the SQL text, since a TADOQuery rebuilds its parameter list from the text when
    // that is set.
    Query->Parameters()->Assign(&List);
  }
  Query->Open();
  // Ownership passes to the caller only after Open has succeeded; an exception before this frees
  // the query.
  return Query.release();
}

bool TADODesignDataBaseVx::DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx* DataDriver) {
  auto* Driver = dynamic_cast<TADODataDriverVx*>(DataDriver);
  if (!Driver) return false;
  // A driver with a connection object is compared by identity alone. Its connection string is not
  // consulted, even when the objects differ but their strings agree.
  if (Driver->ADOConnection()) return Driver->ADOConnection() == FApplicationConnection;
  // A provider's design database has no own connection, so it cannot match by string. Both sides
  // go through KeptString to be compared in the same form.
  return FConnection && KeptString(FConnection.get()) == KeptString(Driver->ConnectionString());
}

// Cursor is written only when the data set ends up active. After an update query it keeps the
// value the caller passed in, and the query is freed on return.
Integer TADODesignDataBaseVx::Execute(TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
  FreeOnEof = true;
  Integer Result = -1;
  std::unique_ptr<TCustomADODataSet> Data;
  const String Text = Command->GetFinalCommandText()->Text();
  switch (Command->CommandType()) {
    case cthSelectQuery:
    case cthUpdateQuery: {
      auto Query = std::make_unique<TADOQuery>(nullptr);
      Query->SetConnection(GetConnection());
      Query->SQL()->SetText(Text);
      AssignCommandParameters(Command, Query.get());
      if (Command->CommandType() == cthUpdateQuery)
        Result = Query->ExecSQL();
      else
        Query->Open();
      Data = std::move(Query);
      break;
    }
    case cthTable: {
      auto Table = std::make_unique<TADOTable>(nullptr);
      Table->SetConnection(GetConnection());
      // The text comes from a string list, whose Text ends with a line break. Trim turns
      // "CUSTOMER" plus that break into the bare table name.
      Table->SetTableName(Trim(Text));
      Table->Open();
      Data = std::move(Table);
      break;
    }
    case cthStoredProc: {
      auto Proc = std::make_unique<TADOStoredProc>(nullptr);
      Proc->SetConnection(GetConnection());
      Proc->SetProcedureName(Trim(Text));
      AssignCommandParameters(Command, Proc.get());
      Proc->ExecProc();
      Data = std::move(Proc);
      break;
    }
  }
  // Only a data set with rows to show goes to the caller.
  if (Data && Data->Active()) Cursor = Data.release();
  return Result;
}

// Reads everything into vectors first and writes the rows afterwards, so an error during reading
// still yields the fields gathered so far. False means only that there was no connection; a read
// error is shown and the result is true.
bool TADODesignDataBaseVx::GetFieldList(const String& TableName, TDataSet* DataSet) {
  TFieldListTable Table;
  Table.SetConnection(GetConnection());
  if (!Table.Connection()) {
    ShowMessage(SADODataBaseNotConnected);
    return false;
  }
  Table.SetTableName(TableName);
  std::vector<String> Names;
  std::vector<Integer> Sizes;
  std::vector<bool> InKey;
  try {
    Table.ReadDefinitions();
    for (Integer I = 0; I < Table.FieldDefs()->Count(); ++I) {
      Names.push_back(Table.FieldDefs()->Items(I)->Name());
      Sizes.push_back(Table.FieldDefs()->Items(I)->Size());
    }
    // Sized to the names before the index search, so a table without a primary index has every
    // field marked as not in the key.
    InKey.assign(Names.size(), false);
    for (Integer I = 0; I < Table.IndexDefs()->Count(); ++I) {
      TIndexDef* D = Table.IndexDefs()->Items(I);
      if (!D->Options().Contains(ixPrimary)) continue;
      TStringList Keys;
      Keys.SetDelimiter(';');
      // Splits at semicolons only. Without strict mode a space would also separate, and "ORDER
      // ID;LINE" would give three names instead of two.
      Keys.SetStrictDelimiter(true);
      Keys.SetDelimitedText(D->Fields());
      // For key fields "ID;LINE" and columns ID, LINE, QTY the flags become true, true, false.
      for (std::size_t N = 0; N < Names.size(); ++N) InKey[N] = Keys.IndexOf(Names[N]) >= 0;
      // The first primary index settles the key; later indexes are not looked at.
      break;
    }
  } catch (Exception& E) {
    // What was read is kept.
    MessageDlg("Cannot read the fields of table \"" + TableName + "\": " + E.Message(), mtError, TMsgDlgButtons{mbOK},
               0);
  }
  // An error before the flags were sized leaves this vector empty. Filling it with false keeps the
  // indexing below within range.
  InKey.resize(Names.size(), false);
  // The size column is optional in the receiving data set, unlike FieldName and InKey, which
  // FieldByName requires.
  TField* SizeField = DataSet->FindField("FieldSize");
  for (std::size_t N = 0; N < Names.size(); ++N) {
    DataSet->Append();
    DataSet->FieldByName("FieldName")->SetAsString(Names[N]);
    DataSet->FieldByName("InKey")->SetAsBoolean(InKey[N]);
    if (SizeField) SizeField->SetAsInteger(Sizes[N]);
    DataSet->Post();
  }
  return true;
}

String TADODesignDataBaseVx::GetSpecParamsList() {
  // A service made just for this question is preferred and freed on return.
  if (FSpecParamsServiceClass) {
    std::unique_ptr<TCustomDBService> S(FSpecParamsServiceClass->Create(this));
    return S->GetSpecParamsList();
  }
  // Falls back on the tree's service, which exists only after BuildObjectTree has run; until then
  // the list is empty.
  return FTreeNodeMan ? FTreeNodeMan->GetSpecParamsList() : String();
}

String TADODesignDataBaseVx::Description() {
  TADOConnection* C = GetConnection();
  return C ? MaskADOConnectionString(C->ConnectionString()) : String();
}

bool TADODesignDataBaseVx::CanBuildTreeDataSet(String& StrReasonOfInable) {
  if (!TDesignDataBaseVx::CanBuildTreeDataSet(StrReasonOfInable)) return false;
  // Only a provider's database is refused for a missing service class. A public one passes here,
  // although BuildObjectTree still returns false without the class.
  if (!IsPublicDataBase() && !FDBServiceClass) {
    StrReasonOfInable = SADONoTreeService;
    return false;
  }
  return true;
}

bool TADODesignDataBaseVx::CanFormSpecParamsList(String& StrReasonOfInable) {
  if (!TDesignDataBaseVx::CanFormSpecParamsList(StrReasonOfInable)) return false;
  // Tests the SpecParams class, not the tree class, so one of the two checks can pass while the
  // other fails.
  if (!IsPublicDataBase() && !FSpecParamsServiceClass) {
    StrReasonOfInable = SADONoSpecParamsService;
    return false;
  }
  return true;
}

void TADODesignDataBaseVx::EditDatabaseParams() {
  // A provider's database has no own connection, so nothing is opened for it.
  if (FConnection) EditConnectionString(FConnection.get());
}

// The tree class becomes TADOUniService even for a null Value, which clears just the SpecParams
// class. After such a call the tree can be built while the SpecParams list is still refused.
void TADODesignDataBaseVx::SetServerTypeAsServerSpecOperationsClass(TClass Value) {
  FSpecParamsServiceClass = Value ? GetDBServiceByServerSpecOperationsClass(Value) : nullptr;
  FDBServiceClass = DBServiceClassOf<TADOUniService>();
}

// ===========================================================================
// Engine, provider service, interactor, selection editor

TDesignDataBaseVx* TADOAccessEngineVx::CreateDesignDataBase(TCustomSQLDataDriverVx*,
                                                            TCustomDBServiceClass DBServiceClass, const String&) {
  auto* DB = new TADODesignDataBaseVx(true, nullptr);
  DB->SetDBServiceClass(DBServiceClass);
  // The editor reports no result here, so the database is returned whatever the user did in it.
  DB->EditDatabaseParams();
  return DB;
}

bool TADOConnectionProviderDesignSerivceVx::EditDesignData(TConnectionProviderVx* ConnectionProvider) {
  return EditFormADOConnProvider(dynamic_cast<TADOConnectionProviderVx*>(ConnectionProvider));
}

TComponent* TADOConnectionProviderDesignSerivceVx::CreateDesignDataBase(TComponent* ConnectionProvider) {
  // Marked as not public, which makes the two Can... checks demand a service class. The work runs
  // on the provider's connection.
  return new TADODesignDataBaseVx(false, ConnectionProvider);
}

const TADODataDriverEditInteractorVx* TADODataDriverEditInteractorVx::Instance() {
  // Created on the first call and kept until the program ends, so registering and unregistering
  // pass the same pointer.
  static const TADODataDriverEditInteractorVx One;
  return &One;
}

void TADODataDriverEditInteractorVx::AssignCommantToEditData(TCustomSQLCommandVx* Command, TStrings* SQLText,
                                                             TMemTableVx* mtParams) const {
  TDataDriverEditInteractorVx::AssignCommantToEditData(Command, SQLText, mtParams);
}

// Merges the edited rows into a copy of the command's parameters and sets the copy back at the
// end. Parameters that have a row keep attributes the table does not hold, such as direction. With
// parameters A and B and rows B and C, A is deleted, C is added as input, and B keeps its
// direction but takes the row's value.
void TADODataDriverEditInteractorVx::AssignEditDataToCommant(TStrings* SQLText, TMemTableVx* mtParams,
                                                             TCustomSQLCommandVx* Command) const {
  auto* Ado = dynamic_cast<TADOCommandVx*>(Command);
  if (!Ado) {
    TDataDriverEditInteractorVx::AssignEditDataToCommant(SQLText, mtParams, Command);
    return;
  }
  TParameters Temp;
  // Copied before the new text is assigned, so the merge starts from the parameters as they were
  // before that step.
  Temp.Assign(Ado->Parameters());
  Ado->GetCommandText()->Assign(SQLText);
  // Posts a row still being edited; the scans below would otherwise move off it.
  mtParams->CheckBrowseMode();
  // Moves the table as a side effect: a hit leaves it on the matching row, which the last loop
  // reads from, and a miss leaves it at the end.
  auto Locate = [mtParams](const String& Name) {
    for (mtParams->First(); !mtParams->Eof(); mtParams->Next())
      if (mtParams->FieldByName("ParName")->AsString() == Name) return true;
    return false;
  };
  // Runs backwards so that a deletion does not shift the indexes still to be visited.
  for (Integer I = Temp.Count() - 1; I >= 0; --I)
    if (!Locate(Temp[I]->Name())) Temp.Params()->Delete(I);
  for (mtParams->First(); !mtParams->Eof(); mtParams->Next()) {
    const String Name = mtParams->FieldByName("ParName")->AsString();
    // Known parameters are updated in the next loop. This also keeps a second row of the same name
    // from adding a second parameter.
    if (Temp.FindParam(Name)) continue;
    Temp.CreateParameter(Name, GetDataTypeByName(mtParams->FieldByName("ParType")->AsString()), pdInput, 0,
                         mtParams->FieldByName("ParVarValue")->Value());
  }
  for (Integer I = 0; I < Temp.Count(); ++I) {
    TParameter* P = Temp[I];
    if (!Locate(P->Name())) continue;
    const TFieldType Type = GetDataTypeByName(mtParams->FieldByName("ParType")->AsString());
    if (Type != ftUnknown) {
      // A type the parameter refuses is reported, and the loop goes on: the value is still
      // assigned and the remaining parameters are still processed.
      try {
        P->SetDataType(Type);
      } catch (Exception&) {
        Application()->HandleException(nullptr);
      }
    }
    P->SetValue(mtParams->FieldByName("ParVarValue")->Value());
  }
  // Locate has moved the table, so it is put back on its first row.
  mtParams->First();
  Ado->SetParameters(&Temp);
}

void TADODataDriverEditInteractorVx::RefreshParams(TCustomSQLCommandVx* Command, TSQLDataEditWin* SQLEditWin) const {
  if (!SQLEditWin) return;
  // Has to come first, because the design database read on the next line may not be assigned until
  // it has been requested.
  SQLEditWin->CheckRequestDesignDataBaseVx();
  auto* DDB = dynamic_cast<TADODesignDataBaseVx*>(SQLEditWin->DesignDataBase());
  // The refresh goes on only with an ADO design database that knows an application connection.
  if (!DDB || !DDB->ApplicationConnection()) return;
  if (auto* Driver = dynamic_cast<TADODataDriverVx*>(Command->DataDriver()))
    Driver->SetADOConnection(DDB->ApplicationConnection());
  TDataDriverEditInteractorVx::RefreshParams(Command, SQLEditWin);
}

void TADODataDriverEditInteractorVx::DesignDataBaseReassigned(TSQLDataEditWin* SQLEditWin) const {
  TDataDriverEditInteractorVx::DesignDataBaseReassigned(SQLEditWin);
  if (!SQLEditWin) return;
  auto* Driver = dynamic_cast<TADODataDriverVx*>(SQLEditWin->DesignDriver());
  if (!Driver) return;
  auto* DDB = dynamic_cast<TADODesignDataBaseVx*>(SQLEditWin->DesignDataBase());
  // A design database of another kind, or none, clears the driver's connection, so it does not
  // keep one from the previous choice.
  Driver->SetADOConnection(DDB ? DDB->ApplicationConnection() : nullptr);
}

void TADODataDriverVxSelectionEditor::RequiresUnits(const TGetStrProc& Proc) {
  TSelectionEditor::RequiresUnits(Proc);
  Proc("Data.Win.ADODB");
}

// ===========================================================================
// The builder and the engine choice

bool GUISelectADOAccessEngine(TSelectDBService* Select) {
  return GUISelectFixedAccessEngine(Select, ADOAccessEngineName);
}

// Tries a silent match first, then the user's pick from the existing databases, and makes a new
// one only when the list is empty. A driver that already has a design database is left alone.
void ADODataDriverDesignDataBuilder(TCustomSQLDataDriverVx* DataDriver) {
  if (!DataDriver || DataDriver->GetDesignDataBase()) return;
  TObjectList* List = GetDesignDataBaseList();
  for (Integer I = 0; I < List->Count(); ++I) {
    auto* DB = dynamic_cast<TDesignDataBaseVx*>(List->Items(I));
    // The first match in list order wins, and no dialog appears.
    if (DB && DB->DesignDataBaseConnetionEqual(DataDriver)) {
      DataDriver->SetDesignDataBase(DB);
      return;
    }
  }
  if (List->Count() > 0) {
    TDesignDataBaseVx* Chosen = SelectDesignConnectionListVx(List);
    if (Chosen && Chosen != DataDriver->GetDesignDataBase()) DataDriver->SetDesignDataBase(Chosen);
    // Leaves even when nothing was picked; the driver then stays without a design database.
    return;
  }
  TSelectDBService Select;
  Select.DBName = "DesingConnection1";
  if (!GUISelectADOAccessEngine(&Select) || !Select.AccessEngine) return;
  // Another engine makes its database itself. The ADO path below does it here, so that the
  // driver's string is filled in before the editor opens.
  if (!dynamic_cast<TADOAccessEngineVx*>(Select.AccessEngine)) {
    DataDriver->SetDesignDataBase(
        Select.AccessEngine->CreateDesignDataBase(DataDriver, Select.DBServiceClass, Select.DBName));
    return;
  }
  auto* DB = new TADODesignDataBaseVx(true, nullptr);
  DB->SetDBServiceClass(Select.DBServiceClass);
  DB->SetDesignConnectionName(Select.DBName);
  if (auto* Ado = dynamic_cast<TADODataDriverVx*>(DataDriver); Ado && Ado->ADOConnection()) {
    DB->Connection()->SetConnectionString(Ado->ADOConnection()->ConnectionString());
    // Remembered so that DesignDataBaseConnetionEqual later recognises drivers on this same
    // connection object.
    DB->SetApplicationConnection(Ado->ADOConnection());
  } else if (Ado) {
    // No application connection is recorded here, so later drivers match through the kept
    // connection string.
    DB->Connection()->SetConnectionString(Ado->ConnectionString());
  }
  DB->EditDatabaseParams();
  DataDriver->SetDesignDataBase(DB);
}

// ===========================================================================
// Registration

namespace {

// The hook's object while the package is loaded.
std::unique_ptr<TADOConnectionProviderDesignSerivceVx>& ProviderService() {
  // Owns the object whose raw pointer the provider hook holds: registration fills it and
  // unregistration empties it.
  static std::unique_ptr<TADOConnectionProviderDesignSerivceVx> Service;
  return Service;
}

// Registering and unregistering both walk this list, so a service added here is paired and
// released alike.
std::vector<TCustomDBServiceClass> OfferedServices() {
  return {DBServiceClassOf<TADOUniService>(), DBServiceClassOf<TMSSQLDBService>(), DBServiceClassOf<TOracleDBService>(),
          DBServiceClassOf<TInterbaseDBService>(), DBServiceClassOf<TInformixDBService>()};
}

}  // namespace

void RegisterADOAccessEngines() {
  RegisterDesignDataBuilderProcVx(TADODataDriverVx::StaticClass(), &ADODataDriverDesignDataBuilder);
  auto* Engine = new TADOAccessEngineVx;
  RegisterAccessEngine(ADOAccessEngineName, Engine);
  for (TCustomDBServiceClass S : OfferedServices()) RegisterDBServiceEngine(Engine, S);
  RegisterDBService(ADOUniServiceName, DBServiceClassOf<TADOUniService>());
  RegisterDataDriverEditInteractorVx(TADODataDriverEditInteractorVx::Instance(), TADODataDriverVx::StaticClass());
  ProviderService() = std::make_unique<TADOConnectionProviderDesignSerivceVx>();
  SetADOConnectionProviderDesignService(ProviderService().get());
}

void UnregisterADOAccessEngines() {
  UnregisterDesignDataBuilderProcVx(TADODataDriverVx::StaticClass());
  UnregisterAccessEngine(ADOAccessEngineName);
  for (TCustomDBServiceClass S : OfferedServices()) UnregisterDBServiceEngine(S);
  UnregisterDBService(ADOUniServiceName);
  UnregisterDataDriverEditInteractorVx(TADODataDriverEditInteractorVx::Instance());
  // The hook is cleared before its object is freed, or it would point at a destroyed service.
  SetADOConnectionProviderDesignService(nullptr);
  ProviderService().reset();
}

void RegisterADODataDriverDesign() {
  // Turns demand loading off, so the IDE loads the package at startup instead of waiting for one
  // of its components to be used.
  ForceDemandLoadState(dlDisable);
  RegisterComponents(VexorComponentsPage, {TADODataDriverVx::StaticClass()});
  // The SQL driver editor comes with the in-memory table editors.
  if (TComponentEditorClass E = FindVexorComponentEditor("TSQLDataDriverVxEditor"))
    RegisterComponentEditor(TADODataDriverVx::StaticClass(), E);
  RegisterPropertyEditor<TConnectionStringProperty>(TypeInfo<String>(), TADODataDriverVx::StaticClass(),
                                                    "ConnectionString");
  RegisterComponentEditor<TADOConnectionProviderVxEditor>(TADOConnectionProviderVx::StaticClass());
  RegisterPropertyEditor<TStoreableBoolProperty>(TypeInfo<bool>(), TADOInlineConnectionVx::StaticClass(),
                                                 "UseAtDesignTime");
  UnlistPublishedProperty(TADOInlineConnectionVx::StaticClass(), "UseAtDesignTimeStored");
  RegisterPropertyEditor<TStoreableBoolProperty>(TypeInfo<bool>(), TADOInlineConnectionVx::StaticClass(),
                                                 "UseAtRunTime");
  UnlistPublishedProperty(TADOInlineConnectionVx::StaticClass(), "UseAtRunTimeStored");
  RegisterSelectionEditor<TADODataDriverVxSelectionEditor>(TADODataDriverVx::StaticClass());
  RegisterComponents(VexorComponentsPage, {TADOConnectionProviderVx::StaticClass()});
}

void DefineADODesignPackage() {
  // A second call finds the package and changes nothing, so its units are not defined twice.
  if (FindDesignPackage(ADODesignPackageName)) return;
  TDesignPackageInfo Package;
  Package.Name = ADODesignPackageName;
  Package.Units.push_back(TDesignUnit{"ADOConnectionProviderDesignEdit", nullptr, nullptr, nullptr});
  Package.Units.push_back(TDesignUnit{"ADODataDriverDesignVx", &RegisterADOAccessEngines, &RegisterADODataDriverDesign,
                                      &UnregisterADOAccessEngines});
  DefineDesignPackage(std::move(Package));
}

namespace {
// The comma expression runs the definition during static initialisation; the constant exists only
// for that effect.
const bool ADOPackageDefined = (DefineADODesignPackage(), true);
}  // namespace

}  // namespace vx
