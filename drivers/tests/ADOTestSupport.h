#pragma once
// What the ADO tests share: the connection string of a test database (its
// password included), a store read through a driver, and the rows of a
// table as text.

#include <memory>
#include <vector>

#include "AccessTestSupport.h"
#include "drivers/ADODataDriverVx.h"
#include "drivers/tests/DriverPackagesTestSupport.h"
#include "memtable/tests/SQLDriverTestSupport.h"
#include "memtable/MemTableDataVx.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace vx::adotest {

// The full connection string of a test database ("ODBC-SQLITE", "ODBC-PGSQL").
inline String ConnectionString(const String& Engine) {
  const TEngineParams P = test::TestParams(Engine);
  String S = P.Value("ConnectionString");
  if (P.Has("User_Name")) S += ";UID=" + P.Value("User_Name") + ";PWD=" + P.Value("Password");
  return S;
}

using drvtest::SetText;

// The connection string of the SQLite test database.
inline String SQLiteString() { return ConnectionString("ODBC-SQLITE"); }

// Reads Select through Driver into Store (structure and rows) and turns on
// cached updates.
inline Integer Read(TCustomSQLDataDriverVx* Driver, TMemTableDataVx* Store, const String& Select,
                    Integer Count = -1) {
  SetText(Driver->SelectSQL(), Select);
  Driver->GetDataReader();
  Driver->BuildDataStruct(Store->DataStruct());
  const Integer Read = Driver->ReadData(Store, Count);
  Store->RecordsList()->SetCachedUpdates(true);
  return Read;
}

// Every record of the store, one text per record: values joined by "|",
// Null as "<null>".
inline std::vector<String> Rows(TMemTableDataVx* Store) {
  std::vector<String> R;
  TRecordsListVx* L = Store->RecordsList();
  TMTDataStructVx* S = Store->DataStruct();
  for (Integer i = 0; i < L->Count(); ++i) {
    String Line;
    for (Integer f = 0; f < S->Count(); ++f) {
      const Variant V = L->Rec(i)->GetDataValue(f, dvvValueVx);
      Line += (f ? "|" : "") + (VarIsNull(V) || VarIsEmpty(V) ? String("<null>") : V.AsString());
    }
    R.push_back(Line);
  }
  return R;
}

inline TMemoryRecordVx* FindRec(TMemTableDataVx* Store, const String& Field, const Variant& Value) {
  TRecordsListVx* L = Store->RecordsList();
  for (Integer i = 0; i < L->Count(); ++i)
    if (TMemoryRecordVx* R = L->Rec(i); R && R->GetDataValues(Field, dvvValueVx).AsString() == Value.AsString())
      return R;
  return nullptr;
}

inline void Modify(TMemoryRecordVx* R, const String& Field, const Variant& Value) {
  R->Edit();
  R->SetDataValues(Field, dvvValueVx, Value);
  R->Post();
}

inline TMemoryRecordVx* Insert(TMemTableDataVx* Store, std::initializer_list<std::pair<const char*, Variant>> Values) {
  std::unique_ptr<TMemoryRecordVx> R = Store->RecordsList()->NewRecord();
  for (const auto& [Name, Value] : Values) R->SetDataValues(Name, dvvValueVx, Value);
  TMemoryRecordVx* P = R.get();
  Store->RecordsList()->AddRecord(std::move(R));
  return P;
}

using sqltest::Raised;

}  // namespace vx::adotest
