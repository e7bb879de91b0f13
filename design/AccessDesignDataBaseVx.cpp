// The commands, readers and field lists of the access-layer design databases.

#include "design/AccessDesignDataBaseVx.h"

#include <algorithm>

#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"

namespace vx {

namespace {

// Runs commands, readers and field lists for design databases that work through a
// TAccessDesignDataSets, which supplies the queries, tables, stored procedures and engine
// connection. A data set meant for the caller is held by a unique_ptr until it has opened or run,
// so an exception frees it, and is then released as a raw pointer the caller must free. Free SQL
// takes its values from a flat array of names and values, while a driver's command passes on its
// own parameters. The remaining helpers copy commands between drivers, pass on root nodes and
// settle which design database a driver gets.
void BindPairs(TParams* Target, const TParamsArr& Pairs) {
  if (Pairs.size() < 2) return;
  // With five elements, "ID", 7, "NAME", "x", "Z", indexes 0 and 2 bind two parameters; at index 4
  // the test 5 below 5 fails and "Z" is ignored.
  for (std::size_t I = 0; I + 1 < Pairs.size(); I += 2) {
    const String Name = Pairs[I].AsString();
    const Variant& Value = Pairs[I + 1];
    TFieldType Type = VarTypeToDataType(VarType(Value));
    if (Type == ftUnknown) Type = ftString;
    TParam* P = Target->FindParam(Name);
    // A name the query does not have yet is added, so the array may hold more names than the SQL.
    if (!P) P = Target->CreateParam(Type, Name, ptInputOutput);
    // The type goes in before the value, so the value is stored under the type chosen above.
    P->SetDataType(Type);
    P->SetParamType(ptInputOutput);
    P->SetValue(Value);
  }
}

void BindCommandParams(TAccessDataSet* Target, TCustomSQLCommandVx* Command) {
  // AssignValues matches by name: the target keeps its own parameter list, and command parameters
  // it does not know are passed over.
  if (TParams* P = Command->GetParams()) Target->Params()->AssignValues(P);
}

}  // namespace

// Cursor receives the data set for each command kind handled here, including an update query that
// has no rows to show. Only an update query returns a row count; the others return -1.
Integer ExecuteAccessDesignCommand(TAccessDesignDataSets& Sets, TCustomSQLCommandVx* Command, TDataSet*& Cursor,
                                   bool& FreeOnEof) {
  FreeOnEof = true;
  const String Text = Command->FinalCommandText()->Text();
  switch (Command->CommandType()) {
    case cthSelectQuery:
    case cthUpdateQuery: {
      std::unique_ptr<TAccessDataSet> Query = Sets.MakeQuery(Text);
      BindCommandParams(Query.get(), Command);
      Integer Result = -1;
      if (Command->CommandType() == cthUpdateQuery) {
        Query->ExecSQL();
        Result = static_cast<Integer>(Query->RowsAffected());
      } else {
        Query->Open();
      }
      Cursor = Query.release();
      return Result;
    }
    case cthTable: {
      // The command text ends with the line break of its string list, which is not part of the
      // table name.
      std::unique_ptr<TAccessDataSet> Table = Sets.MakeTable(Trim(Text));
      Table->Open();
      Cursor = Table.release();
      return -1;
    }
    case cthStoredProc: {
      std::unique_ptr<TAccessDataSet> Proc = Sets.MakeStoredProc(Trim(Text));
      BindCommandParams(Proc.get(), Command);
      // Run through Sets rather than on the data set itself, so each access layer can supply its
      // own way of executing a procedure.
      Sets.ExecProc(Proc.get());
      Cursor = Proc.release();
      return -1;
    }
  }
  return -1;
}

TDataSet* CreateAccessDesignReader(TAccessDesignDataSets& Sets, const String& SQL, const TParamsArr& Params) {
  std::unique_ptr<TAccessDataSet> Query = Sets.MakeQuery(SQL);
  BindPairs(Query->Params(), Params);
  Query->Open();
  return Query.release();
}

// Unlike the reader, it hands no data set out: the query is freed on return and only the count of
// changed rows remains.
Integer ExecuteAccessDesignSQL(TAccessDesignDataSets& Sets, const String& SQL, const TParamsArr& Params) {
  std::unique_ptr<TAccessDataSet> Query = Sets.MakeQuery(SQL);
  BindPairs(Query->Params(), Params);
  Query->ExecSQL();
  return static_cast<Integer>(Query->RowsAffected());
}

// False means only that there was no connection. A failed read is shown to the user, and the
// result is still true with whatever was gathered.
bool GetAccessDesignFieldList(TAccessDesignDataSets& Sets, const String& TableName, TDataSet* DataSet) {
  if (!Sets.HasConnection()) {
    MessageDlg(SDataBaseNotConnectedVx, mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  std::vector<std::pair<String, Integer>> Fields;
  std::vector<String> Key;
  try {
    TEngineConnection* Engine = Sets.Engine();
    const std::vector<TEngineTableColumn> Columns = Engine->TableColumns(TableName);
    // A table the catalogue does not know: opening it gives the engine's reason.
    if (Columns.empty()) Sets.MakeTable(TableName)->Open();
    for (const TEngineTableColumn& C : Columns) Fields.emplace_back(C.Column.Name, C.Column.Size);
    // Read after the fields, so if it fails the fields are still listed, all marked as not in the
    // key.
    Key = Engine->PrimaryKey(TableName);
  } catch (Exception& E) {
    MessageDlg(Format(SCannotReadTableFieldsVx, {TableName}) + E.Message(), mtError, TMsgDlgButtons{mbOK}, 0);
  }
  for (const auto& [Name, Size] : Fields) {
    DataSet->Append();
    DataSet->FieldByName("FieldName")->SetAsString(Name);
    DataSet->FieldByName("InKey")->SetAsBoolean(std::find(Key.begin(), Key.end(), Name) != Key.end());
    if (TField* F = DataSet->FindField("FieldSize")) F->SetAsInteger(Size);
    DataSet->Post();
  }
  return true;
}

// Both drivers must exist, since neither pointer is tested.
void CopyDesignCommands(TCustomSQLDataDriverVx* From, TCustomSQLDataDriverVx* To) {
  To->SetSelectCommand(From->SelectCommand());
  To->SetUpdateCommand(From->UpdateCommand());
  To->SetInsertCommand(From->InsertCommand());
  To->SetDeleteCommand(From->DeleteCommand());
  To->SetGetrecCommand(From->GetrecCommand());
  To->SetSpecParams(From->SpecParams());
}

bool CopyServiceRootNodes(TCustomDBService* Service, TObjectList* List) {
  std::unique_ptr<TObjectList> Roots = Service->CreateRootNodes();
  // Cleared even when the service gives no root list, so old nodes do not remain in it.
  List->Clear();
  if (Roots)
    for (Integer I = 0; I < Roots->Count(); ++I) List->Add(Roots->Items(I));
  return true;
}

// MakeNew is called only when no design database exists at all. If some exist but none matches,
// the user picks from the list.
void BuildAccessDesignDataBase(TCustomSQLDataDriverVx* DataDriver, const std::function<TDesignDataBaseVx*()>& MakeNew) {
  if (!DataDriver || DataDriver->GetDesignDataBase()) return;
  TObjectList* List = GetDesignDataBaseList();
  for (Integer I = 0; I < List->Count(); ++I) {
    auto* DB = dynamic_cast<TDesignDataBaseVx*>(List->Items(I));
    if (DB && DB->DesignDataBaseConnetionEqual(DataDriver)) {
      DataDriver->SetDesignDataBase(DB);
      return;
    }
  }
  if (List->Count() == 0) {
    DataDriver->SetDesignDataBase(MakeNew());
    return;
  }
  TDesignDataBaseVx* Chosen = SelectDesignConnectionListVx(List);
  // Picking nothing leaves the driver without a design database.
  if (Chosen && Chosen != DataDriver->GetDesignDataBase()) DataDriver->SetDesignDataBase(Chosen);
}

}  // namespace vx
