#pragma once
// Connection providers for the SQL driver tests: one over a real engine
// connection of the access layer, and one that records every statement and
// answers scripted result rows (for the server types without a server
// here). Both offer transactions.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "memtable/DataDriverVx.h"
#include "platform/access/AccessEngine.h"

namespace vx::sqltest {

// A result of one row made from names and values, as a cursor owned by the
// caller.
TDataSet* MakeRowCursor(const std::vector<std::pair<String, Variant>>& Row);

// Logs each final text (lines trimmed and joined by " / "),
// each transaction step ("START", "COMMIT", "ROLLBACK", "SAVEPOINT n",
// "RELEASE n", "ROLLBACK TO n") and each statement's parameters. Statements
// whose text starts with a prefix in Answers get the scripted row; others
// report RowsChanged (1 unless set).
class TRecordingProviderVx : public TConnectionProviderVx, public IConnectionTransactionsVx {
 public:
  explicit TRecordingProviderVx(TComponent* AOwner = nullptr) : TConnectionProviderVx(AOwner) {}

  std::vector<String> Log;
  std::vector<std::vector<std::pair<String, Variant>>> ParamLog;
  // Statement prefix -> the row its cursor gives.
  std::vector<std::pair<String, std::vector<std::pair<String, Variant>>>> Answers;
  Integer RowsChanged = 1;
  // Raises for a statement containing this text (empty: never).
  String FailOn;
  bool FailCommit = false;

  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;

  bool InTransaction() override { return FInTransaction; }
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  void Savepoint(const String& Name) override { Log.push_back("SAVEPOINT " + Name); }
  void ReleaseSavepoint(const String& Name) override { Log.push_back("RELEASE " + Name); }
  void RollbackToSavepoint(const String& Name) override { Log.push_back("ROLLBACK TO " + Name); }

  // The statements only (no transaction steps).
  std::vector<String> Statements() const;

 private:
  bool FInTransaction = false;
};

// Runs commands on an engine connection: a select (or a statement with a
// RETURNING clause) opens a cursor the driver frees, any other statement
// reports the rows it changed. Answers column names from the catalogue and
// passes transactions to the connection.
class TAccessProviderVx : public TConnectionProviderVx,
                          public IConnectionTransactionsVx,
                          public IDatabaseSchemaInfoVx {
 public:
  explicit TAccessProviderVx(TEngineConnection* AConnection) : TConnectionProviderVx(nullptr), FConnection(AConnection) {}

  // Called after each statement with its final text.
  std::function<void(const String& SQL)> AfterExecute;
  std::vector<String> Log;
  // Transactions offered (the driver then applies in one).
  bool OfferTransactions = true;

  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override;
  IDatabaseSchemaInfoVx* GetDatabaseSchemaInfo() override { return this; }
  void GetFieldNames(const String& TableName, TStrings* FieldNames) override;

  bool InTransaction() override { return FConnection->InTransaction(); }
  void StartTransaction() override { FConnection->StartTransaction(); }
  void Commit() override { FConnection->Commit(); }
  void Rollback() override { FConnection->Rollback(); }
  void Savepoint(const String& Name) override { FConnection->Savepoint(Name); }
  void ReleaseSavepoint(const String& Name) override { FConnection->ReleaseSavepoint(Name); }
  void RollbackToSavepoint(const String& Name) override { FConnection->RollbackToSavepoint(Name); }

 private:
  TEngineConnection* FConnection;
};

// Without transactions: the same provider as the driver sees one that has none.
class TPlainAccessProviderVx : public TConnectionProviderVx {
 public:
  explicit TPlainAccessProviderVx(TAccessProviderVx* AInner) : TConnectionProviderVx(nullptr), FInner(AInner) {}
  Integer DefaultExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) override {
    return FInner->DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  }

 private:
  TAccessProviderVx* FInner;
};

// A record store with cached updates over the fields named (integer fields
// for names ending in "ID", strings of 40 otherwise unless typed).
struct TChangeStore {
  std::unique_ptr<TMemTableDataVx> Store = std::make_unique<TMemTableDataVx>(nullptr);
  TChangeStore(std::initializer_list<std::pair<String, TFieldType>> Fields);
  TRecordsListVx* List() const { return Store->RecordsList(); }
  // A record as read from the server (no change logged).
  TMemoryRecordVx* Fetched(std::initializer_list<Variant> Values);
  // A new record (logged as inserted).
  TMemoryRecordVx* Inserted(std::initializer_list<Variant> Values);
  // Edits a field of a record (logged as modified).
  void Modify(TMemoryRecordVx* Rec, const String& Field, const Variant& Value);
  void Delete(TMemoryRecordVx* Rec);
  Variant Value(TMemoryRecordVx* Rec, const String& Field) const;
};

// Lines trimmed and joined by " / ".
String Joined(TStrings* Lines);

// The message of the record's update error, or "(no error)".
String ErrorText(TMemoryRecordVx* R);

// The message Call raised, or "(no exception)".
template <class F>
String Raised(F&& Call) {
  try {
    Call();
  } catch (const Exception& E) {
    return E.Message();
  }
  return "(no exception)";
}

}  // namespace vx::sqltest
