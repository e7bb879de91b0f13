#pragma once
// Shared by the tests of the InterBase Express, dbExpress and BDE drivers:
// an in-memory table read through a driver, changed as an application
// changes it and read again, and a grid over a data set on a form.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AccessTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/tests/SQLDriverTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"

namespace vx::drvtest {

inline void SetText(TStrings* Lines, const String& Text) {
  TStringList L;
  L.SetText(Text);
  Lines->Assign(&L);
}

// The message Call raised, or "(no exception)".
using sqltest::Raised;

// The text that goes into the table verbatim, however it reads as SQL.
inline const char* const SInjectionText = "O'Brien; DROP TABLE T";

// "ID:NAME" of every record of the open table, ordered by ID.
inline std::vector<String> Rows(TMemTableVx& T) {
  std::vector<std::pair<Integer, String>> R;
  for (T.First(); !T.Eof(); T.Next())
    R.emplace_back(T.FieldByName("ID")->AsInteger(), T.FieldByName("NAME")->AsString());
  std::sort(R.begin(), R.end());
  std::vector<String> Out;
  for (const auto& [Id, Name] : R) Out.push_back(std::to_string(Id) + ":" + Name);
  return Out;
}

// Table T has ID 1 "one" and 2 "two". The driver's statements: update and
// delete keyed by OLD_ID, insert as the caller set it. Reads T through the
// driver, renames 1, deletes 2, appends a record with SInjectionText,
// applies and reads again; answers the rows read and the new record's key.
inline std::vector<String> RoundTrip(TCustomSQLDataDriverVx* Driver, Integer& NewKey) {
  TMemTableVx T(nullptr);
  T.SetCachedUpdates(true);
  T.SetDataDriver(Driver);
  T.Open();
  T.FieldByName("ID")->SetRequired(false);
  EXPECT_EQ(Rows(T), (std::vector<String>{"1:one", "2:two"}));
  EXPECT_TRUE(T.Locate("ID", 1, {}));
  T.Edit();
  T.FieldByName("NAME")->SetAsString("uno");
  T.Post();
  EXPECT_TRUE(T.Locate("ID", 2, {}));
  T.Delete();
  T.Append();
  T.FieldByName("NAME")->SetAsString(SInjectionText);
  T.Post();
  EXPECT_EQ(T.ApplyUpdates(-1), 3);
  EXPECT_FALSE(T.HasCachedChanges());
  NewKey = -1;
  for (T.First(); !T.Eof(); T.Next())
    if (T.FieldByName("NAME")->AsString() == SInjectionText) NewKey = T.FieldByName("ID")->IsNull() ? 0 : T.FieldByName("ID")->AsInteger();
  T.Close();
  T.Open();
  std::vector<String> R = Rows(T);
  T.Close();
  T.SetDataDriver(nullptr);
  return R;
}

// The number of records with a logged change.
inline Integer LoggedChanges(TMemTableVx& T) {
  Integer N = 0;
  for (TMemoryRecordVx* R : T.MemTableData()->RecordsList()->DeltaList()) N += R != nullptr;
  return N;
}

// Five changes of which the third hits the unique name "taken": applying
// raises, and the database and the table's log are as before.
inline void FailingThirdOfFive(TCustomSQLDataDriverVx* Driver, const std::function<Integer()>& CountRows) {
  TMemTableVx T(nullptr);
  T.SetCachedUpdates(true);
  T.SetDataDriver(Driver);
  T.Open();
  T.FieldByName("ID")->SetRequired(false);
  const Integer Before = CountRows();
  const char* Names[] = {"a", "b", "taken", "d", "e"};
  for (const char* N : Names) {
    T.Append();
    T.FieldByName("NAME")->SetAsString(N);
    T.Post();
  }
  const String Error = Raised([&] { T.ApplyUpdates(-1); });
  EXPECT_NE(Error, "(no exception)");
  EXPECT_EQ(CountRows(), Before) << "nothing of the apply stays in the database";
  EXPECT_TRUE(T.HasCachedChanges());
  EXPECT_EQ(LoggedChanges(T), 5) << "every change stays in the log";
  T.CancelUpdates();
  T.Close();
  T.SetDataDriver(nullptr);
}

// A one-row result of integer columns, owned by the caller.
inline TDataSet* IntegerRow(const std::vector<std::pair<String, Integer>>& Row) {
  auto D = std::make_unique<TRefDataSet>(nullptr);
  std::vector<Variant> Values;
  for (const auto& [Name, Value] : Row) {
    D->FieldDefs()->Add(Name, ftInteger);
    Values.push_back(Value);
  }
  D->AddRecordValues(Values);
  D->Open();
  return D.release();
}

// A grid over a data set on a form, for the data-set features.
class TGridOnForm {
 public:
  explicit TGridOnForm(TDataSet* DataSet) {
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Source = new TDataSource(Form);
    Source->SetDataSet(DataSet);
    Form->Show();
    Grid = new TCustomDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
  }
  ~TGridOnForm() { test::FreeTestForm(Form); }
  TColumnVx* Column(const String& FieldName) {
    for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
      if (SameText(Grid->Columns()->Columns(i)->FieldName(), FieldName)) return Grid->Columns()->Columns(i);
    return nullptr;
  }
  TForm* Form = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

}  // namespace vx::drvtest
