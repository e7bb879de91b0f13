#pragma once
// TAccessDataSet: the data set every query, table and stored procedure of
// the access component sets derives from. It runs its command text through
// an engine connection with its Params bound, keeps every fetched row (so it
// scrolls both ways, bookmarks and filters included, through the reference
// data set it builds on) and, when the result is one base table whose
// primary key it holds and the component allows it, sends Post and Delete
// to the database as parameterised statements keyed by that key. A
// statement that hits no row or several raises and the record stays as it
// was in the data set and in the database.
//
// The component set supplies the connection (EngineConnection) and decides
// whether its results may be edited (AllowsEditing).

#include <memory>
#include <vector>

#include "platform/access/AccessEngine.h"
#include "platform/db/Params.h"
#include "platform/db/RefDataSet.h"

namespace vx {

class TAccessDataSet : public TRefDataSet {
  VX_CLASS(TAccessDataSet, TRefDataSet)
 public:
  explicit TAccessDataSet(TComponent* AOwner);
  ~TAccessDataSet() override;

  // The SQL with :NAME parameters. With ParamCheck (default) setting it
  // re-derives Params from the text, keeping the values of names that stay.
  const String& CommandText() const { return FCommandText; }
  void SetCommandText(const String& Value);
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Value) { FParamCheck = Value; }
  TParams* Params() const { return FParams.get(); }
  void SetParams(TParams* Value) { FParams->Assign(Value); }
  TParams* GetParams() const override { return FParams.get(); }
  TParam* ParamByName(const String& Name) const { return FParams->ParamByName(Name); }

  // Runs a command that gives no rows to keep; output parameters receive the
  // first row it returns (RETURNING, procedure outputs) by name.
  void ExecSQL();
  // Runs the stored procedure Name with the input parameters in their order;
  // the output parameters receive its outputs by name.
  void ExecStoredProc(const String& Name);
  // Rows changed by the last ExecSQL, Post or Delete (-1 when unknown).
  Int64 RowsAffected() const { return FRowsAffected; }

  // The base table that Post and Delete go to; empty while the open result
  // is read-only.
  const String& UpdateTableName() const { return FUpdateTable; }
  String PSGetTableName() const override { return FUpdateTable; }
  String PSGetKeyFields() const override;

 protected:
  // The open connection to run on; raises when there is none.
  virtual TEngineConnection* EngineConnection() = 0;
  // Whether a one-table result with its primary key may be edited.
  virtual bool AllowsEditing() const { return false; }
  // ftDateTime columns become ftTimeStamp fields (the dbExpress set's way).
  virtual bool TimeStampFields() const { return false; }
  // The SQL actually run; a table or procedure component builds its own.
  virtual String CommandSQL() { return FCommandText; }
  // Called after each command with the rows it returned, before they are
  // kept or handed to output parameters; a component may look at them.
  virtual void ExecuteCommand(const String& SQL, bool& HasRows, std::unique_ptr<TEngineStatement>& Statement);

  void InternalOpen() override;
  void InternalClose() override;
  void InternalInitFieldDefs() override;
  void InternalPost() override;
  void InternalDelete() override;
  bool GetCanModify() const override { return !FUpdateTable.empty() && !ReadOnly(); }

  // The columns of the open (or described) result, as the engine gave them.
  std::vector<TEngineColumn> ResultColumns() const;
  // Builds Params from the markers of SQL (one per distinct name).
  void DeriveParams(const String& SQL);
  // Puts a statement's first returned row into the output parameters.
  void ReturnOutputs(TEngineStatement& Statement, bool HasRows);
  // The scan and values of SQL with this data set's Params.
  void BindParams(const String& SQL, TSQLParamScan& Scan, std::vector<TEngineParam>& Values);

 private:
  struct TColumnSlot {
    TEngineColumn Column;
    String FieldName;
  };
  // Runs the command and takes its columns as the field definitions.
  std::unique_ptr<TEngineStatement> OpenStatement();
  void DescribeColumns(const std::vector<TEngineColumn>& Columns);
  void DecideEditing(TEngineConnection* C);
  // Runs one change statement under a savepoint (or a transaction of its
  // own) and undoes it unless it hits exactly one row; the returned row
  // (RETURNING) goes back into the fields.
  void RunRowStatement(const String& SQL, const std::vector<TEngineParam>& Values, bool ReadBack);
  // SQL fragment "col IS :p" for the key and unchanged columns of the row.
  String WhereClause(TEngineConnection* C, std::vector<TEngineParam>& Values);

  String FCommandText;
  bool FParamCheck = true;
  std::unique_ptr<TParams> FParams;
  Int64 FRowsAffected = -1;
  std::vector<TColumnSlot> FSlots;
  String FUpdateTable;
  std::vector<String> FKeyFields;
  bool FOpening = false;
};

}  // namespace vx
