#pragma once
// A small sales table behind a pivot data source, a consumer that records
// what it is told, and a dump of a working table's records, for the tests
// of the data source and its aggregation tables.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/StringList.h"

namespace vx::pivottest {

// Every stored record of Table as "v1|v2|...": "~" for an empty key,
// "null" for Null.
inline std::vector<String> Dump(TMemTableVx* Table) {
  std::vector<String> Result;
  TRecordsListVx* List = Table->ShownMemTableData()->RecordsList();
  for (Integer I = 0; I < List->Count(); ++I) {
    const TRecDataValuesView Values = List->Rec(I)->Data();
    String Line;
    for (Integer J = 0; J < Values.Length(); ++J) {
      if (J > 0) Line += "|";
      const Variant& V = Values[J];
      Line += VarIsEmpty(V) ? String("~") : VarIsNull(V) ? String("null") : VarToStr(V);
    }
    Result.push_back(Line);
  }
  return Result;
}

class TRecordingConsumer : public TNoRefCountObject, public IPivotDataSourceNotificationVx {
 public:
  struct TPoll {
    Cardinal Elapsed;
    Integer Percent;
  };
  std::vector<String> Events;
  std::vector<TPoll> Polls;
  // Answers cancel at this poll (1 for the first); 0 never.
  std::size_t CancelAtPoll = 0;
  bool ThrowOnData = false;

  bool PivotDataChangeProgress(TObject*, Cardinal ElapsedTicks, Integer Percent) override {
    Polls.push_back({ElapsedTicks, Percent});
    Events.push_back("progress " + IntToStr(Percent));
    return Polls.size() == CancelAtPoll;
  }
  void PivotFieldsChanged(TObject*) override { Events.push_back("fields"); }
  void PivotStructureChanged(TObject*) override { Events.push_back("structure"); }
  void PivotDataChanged(TObject*) override {
    Events.push_back("data");
    if (ThrowOnData) throw Exception("consumer failed");
  }
  void PivotDataStartChanging(TObject*) override { Events.push_back("start"); }
  void PivotDataChangingCanceled(TObject*) override { Events.push_back("cancelled"); }
  void PivotDataFinishChanging(TObject*) override { Events.push_back("finish"); }
};

struct TSale {
  const char* Country;  // null for a Null country
  Integer Year;
  Integer Quarter;
  Double Amount;
};

// Country, Year, Quarter, Amount as a data set, and a data source over it
// with one pivot field per column; the source table is loaded.
class TPivotFixture : public ::testing::Test {
 protected:
  std::unique_ptr<TMemTableVx> Data;
  std::unique_ptr<TPivotDataSourceVx> DS;

  void SetUp() override {
    DS = std::make_unique<TPivotDataSourceVx>(nullptr);
    for (const char* Name : {"Country", "Year", "Quarter", "Amount"}) {
      TPivotFieldVx* F = DS->PivotFields()->Add();
      F->SetFieldName(Name);
      F->SetSourceFieldName(Name);
    }
    Load({{"A", 2020, 1, 10}, {"A", 2020, 2, 20}, {"A", 2021, 1, 30}, {"B", 2020, 1, 40}, {"B", 2021, 1, 50}});
  }

  void TearDown() override {
    DS.reset();
    Data.reset();
  }

  // A new data set with these rows, loaded.
  void Load(const std::vector<TSale>& Sales) {
    auto Table = std::make_unique<TMemTableVx>(nullptr);
    Table->FieldDefs()->Add("Country", ftString, 20);
    Table->FieldDefs()->Add("Year", ftInteger);
    Table->FieldDefs()->Add("Quarter", ftInteger);
    Table->FieldDefs()->Add("Amount", ftFloat);
    Table->CreateDataSet();
    for (const TSale& S : Sales) {
      Table->Append();
      if (S.Country) Table->FieldByName("Country")->SetAsString(S.Country);
      Table->FieldByName("Year")->SetAsInteger(S.Year);
      Table->FieldByName("Quarter")->SetAsInteger(S.Quarter);
      Table->FieldByName("Amount")->SetAsFloat(S.Amount);
      Table->Post();
    }
    DS->SetDataSet(Table.get());
    Data = std::move(Table);
    DS->CreateAndFillSourceTable();
  }

  // Count rows over three countries and four years.
  void LoadRows(Integer Count) {
    static const char* const Countries[] = {"A", "B", "C"};
    std::vector<TSale> Sales;
    for (Integer I = 0; I < Count; ++I) Sales.push_back({Countries[I % 3], 2020 + I % 4, 1 + I % 2, Double(I)});
    Load(Sales);
  }

  void Choose(const std::vector<String>& Rows, const std::vector<String>& Cols,
              const std::vector<std::pair<String, TPivotValueTypeVx>>& Values) {
    DS->PivotDataStructBeginUpdate();
    DS->RowFields()->Clear();
    for (const String& S : Rows) DS->RowFields()->Add(S);
    DS->ColumnFields()->Clear();
    for (const String& S : Cols) DS->ColumnFields()->Add(S);
    DS->ValueFieldDefs()->Clear();
    for (const auto& [Name, Function] : Values) {
      TPivotFieldValueInfoVx* Def = DS->ValueFieldDefs()->Add();
      Def->SetPivotFieldName(Name);
      Def->SetSumFunction(Function);
    }
    DS->PivotDataStructEndUpdate();
  }
};

}  // namespace vx::pivottest
