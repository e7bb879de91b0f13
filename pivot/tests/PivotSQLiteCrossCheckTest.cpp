// Every aggregate of the pivot build against SQLite's GROUP BY over the same
// rows: the test writes the source rows as CSV, pivot_sqlite_groupby.py
// groups them in SQLite (python3's sqlite3 module) for every prefix of the
// row fields and of the column fields, and each cell of ResultAggrTable and
// TransResultAggrTable must equal its group's value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <random>
#include <sstream>

#include <unistd.h>

#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

using pivottest::TPivotFixture;

constexpr const char* SNullToken = "\\N";

// A measure and its summary function, as the script names them.
struct TMeasure {
  const char* Field;
  TPivotValueTypeVx Function;
  const char* ScriptName;
};

const TMeasure Measures[] = {
    {"Amount", svtSumVx, "Sum"},
    {"Amount", svtCountVx, "Count"},
    {"Amount", svtAvgVx, "Avg"},
    {"Amount", svtMaxVx, "Max"},
    {"Amount", svtMinVx, "Min"},
    {"Amount", svtCountDistinctVx, "CountDistinct"},
    {"Factor", svtProductVx, "Product"},
    {"Factor", svtSumVx, "Sum"},
    {"Amount", svtStDevVx, "StDev"},
    {"Amount", svtStDevpVx, "StDevp"},
    {"Amount", svtVarVx, "Var"},
    {"Amount", svtVarpVx, "Varp"},
    {"Qty", svtSumVx, "Sum"},
    {"Qty", svtCountVx, "Count"},
    {"Qty", svtAvgVx, "Avg"},
    {"Qty", svtMaxVx, "Max"},
    {"Qty", svtMinVx, "Min"},
    {"Qty", svtCountDistinctVx, "CountDistinct"},
    {"Tag", svtCountVx, "Count"},
    {"Tag", svtCountDistinctVx, "CountDistinct"},
    // A billion and a few: a sum of squares in doubles would lose the
    // spread entirely.
    {"Big", svtSumVx, "Sum"},
    {"Big", svtAvgVx, "Avg"},
    {"Big", svtMaxVx, "Max"},
    {"Big", svtMinVx, "Min"},
    {"Big", svtStDevVx, "StDev"},
    {"Big", svtStDevpVx, "StDevp"},
    {"Big", svtVarVx, "Var"},
    {"Big", svtVarpVx, "Varp"},
    // Values of a small integer type: every function over every value.
    {"Small", svtSumVx, "Sum"},
    {"Small", svtAvgVx, "Avg"},
    {"Small", svtMaxVx, "Max"},
    {"Small", svtMinVx, "Min"},
    {"Small", svtStDevVx, "StDev"},
    {"Small", svtVarpVx, "Varp"},
    {"Small", svtProductVx, "Product"},
};

String CsvText(const String& S) {
  String R = "\"";
  for (char C : S) R += C == '"' ? String("\"\"") : String(1, C);
  return R + "\"";
}

// The rows as the data set gives them: texts quoted, Null as \N.
void WriteCsv(TDataSet& DS, const std::string& Path) {
  std::ofstream Out(Path);
  TFields* F = DS.Fields();
  for (Integer I = 0; I < F->Count(); ++I) {
    TField* Fld = F->Fields(I);
    const char* Type = Fld->DataType() == ftString ? "TEXT" : Fld->DataType() == ftFloat ? "REAL" : "INTEGER";
    Out << (I ? "," : "") << Fld->FieldName() << ":" << Type;
  }
  Out << "\n";
  DS.First();
  char Buf[40];
  while (!DS.Eof()) {
    for (Integer I = 0; I < F->Count(); ++I) {
      TField* Fld = F->Fields(I);
      Out << (I ? "," : "");
      if (Fld->IsNull()) {
        Out << SNullToken;
      } else if (Fld->DataType() == ftString) {
        Out << CsvText(Fld->AsString());
      } else if (Fld->DataType() == ftFloat) {
        std::snprintf(Buf, sizeof Buf, "%.17g", Fld->AsFloat());
        Out << Buf;
      } else {
        Out << Fld->AsInteger();
      }
    }
    Out << "\n";
    DS.Next();
  }
}

// One group of the script's output: its expected values by measure.
using TGroupKey = std::vector<String>;  // r, c, then the r + c keys
using TGroups = std::map<TGroupKey, std::vector<String>>;

TGroups RunScript(const std::string& Csv, const std::vector<String>& Rows, const std::vector<String>& Cols) {
  auto Join = [](const std::vector<String>& L) {
    String R;
    for (const String& S : L) R += (R.empty() ? "" : ",") + S;
    return R;
  };
  String Cmd = String("\"") + VX_PYTHON3_EXECUTABLE + "\" \"" + VX_PIVOT_SQLITE_GROUPBY_SCRIPT + "\" \"" +
               Csv + "\" --rows=" + Join(Rows) + " --cols=" + Join(Cols);
  for (const TMeasure& M : Measures) Cmd += String(" --value ") + M.Field + ":" + M.ScriptName;
  FILE* P = popen(Cmd.c_str(), "r");
  if (!P) throw Exception("cannot run the grouping script");
  String Out;
  char Buf[4096];
  for (std::size_t N; (N = std::fread(Buf, 1, sizeof Buf, P)) > 0;) Out.append(Buf, N);
  const int Rc = pclose(P);
  if (Rc != 0) throw Exception("the grouping script failed: " + Cmd);
  TGroups Groups;
  std::istringstream In(Out);
  for (String Line; std::getline(In, Line);) {
    std::vector<String> Cells;
    std::istringstream L(Line);
    for (String C; std::getline(L, C, '\t');) Cells.push_back(C);
    const std::size_t Keys = 2 + std::stoul(Cells[0]) + std::stoul(Cells[1]);
    Groups[TGroupKey(Cells.begin(), Cells.begin() + static_cast<std::ptrdiff_t>(Keys))] =
        std::vector<String>(Cells.begin() + static_cast<std::ptrdiff_t>(Keys), Cells.end());
  }
  return Groups;
}

String KeyText(const Variant& V) { return VarIsNull(V) ? String(SNullToken) : VarToStr(V); }

// Whether a pivot value equals the script's text for Function.
::testing::AssertionResult SameValue(const Variant& Ours, const String& Theirs, TPivotValueTypeVx Function) {
  // SQL counts nothing as 0, the pivot as Null.
  const bool Counting = Function == svtCountVx;
  if (Theirs == SNullToken || (Counting && Theirs == "0")) {
    if (VarIsNull(Ours)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected Null, got " << VarToStr(Ours);
  }
  if (VarIsNullOrEmpty(Ours)) return ::testing::AssertionFailure() << "expected " << Theirs << ", got Null";
  const double A = Ours.AsDouble();
  const double B = std::stod(Theirs);
  if (std::fabs(A - B) <= 1e-9 * std::max(std::fabs(A), std::fabs(B))) return ::testing::AssertionSuccess();
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.17g", A);
  return ::testing::AssertionFailure() << "expected " << Theirs << ", got " << Buf;
}

// The rows: Nulls in every key and measure, empty texts in Tag, a measure
// Big far from 0, a small integer type in Small.
class PivotSQLiteCrossCheck : public TPivotFixture {
 protected:
  void SetUp() override {
    DS = std::make_unique<TPivotDataSourceVx>(nullptr);
    for (const char* Name : {"Region", "Product", "Month", "Amount", "Qty", "Tag", "Factor", "Big", "Small"}) {
      TPivotFieldVx* F = DS->PivotFields()->Add();
      F->SetFieldName(Name);
      F->SetSourceFieldName(Name);
    }
    auto Table = std::make_unique<TMemTableVx>(nullptr);
    Table->FieldDefs()->Add("Region", ftString, 20);
    Table->FieldDefs()->Add("Product", ftInteger);
    Table->FieldDefs()->Add("Month", ftInteger);
    Table->FieldDefs()->Add("Amount", ftFloat);
    Table->FieldDefs()->Add("Qty", ftInteger);
    Table->FieldDefs()->Add("Tag", ftString, 10);
    Table->FieldDefs()->Add("Factor", ftFloat);
    Table->FieldDefs()->Add("Big", ftFloat);
    Table->FieldDefs()->Add("Small", ftSmallint);
    Table->CreateDataSet();
    std::mt19937 Rng(55);
    auto Pick = [&Rng](int N) { return std::uniform_int_distribution<int>(0, N - 1)(Rng); };
    const char* Regions[] = {"North", "South", "East", "West", "Mid"};
    const char* Tags[] = {"a", "b", "c", "d", "e", "f"};
    for (Integer I = 0; I < 3000; ++I) {
      Table->Append();
      if (Pick(10)) Table->FieldByName("Region")->SetAsString(Regions[Pick(5)]);
      if (Pick(12)) Table->FieldByName("Product")->SetAsInteger(1 + Pick(4));
      if (Pick(10)) Table->FieldByName("Month")->SetAsInteger(1 + Pick(6));
      // Hundredths from 1 to 1000: sums and spreads stay well conditioned,
      // and distinct values have distinct texts.
      if (Pick(7)) Table->FieldByName("Amount")->SetAsFloat((100 + Pick(99900)) / 100.0);
      if (Pick(9)) Table->FieldByName("Qty")->SetAsInteger(1 + Pick(50));
      if (const int T = Pick(10)) Table->FieldByName("Tag")->SetAsString(T == 1 ? "" : Tags[Pick(6)]);
      // Near 1, so that the product of thousands of them stays finite.
      if (Pick(8)) Table->FieldByName("Factor")->SetAsFloat((9500 + Pick(1001)) / 10000.0);
      if (Pick(7)) Table->FieldByName("Big")->SetAsFloat(1e9 + (100 + Pick(99900)) / 100.0);
      // Mostly 1, so that products of hundreds of them stay small.
      if (Pick(6)) Table->FieldByName("Small")->SetAsInteger(Pick(40) ? 1 : 2 + Pick(3) - Pick(2) * 4);
      Table->Post();
    }
    DS->SetDataSet(Table.get());
    Data = std::move(Table);
    DS->CreateAndFillSourceTable();
  }
};

struct TAxes {
  const char* Name;
  std::vector<String> Rows;
  std::vector<String> Cols;
};

void PrintTo(const TAxes& Axes, std::ostream* Os) { *Os << Axes.Name; }

class PivotSQLiteCrossCheckAxes : public PivotSQLiteCrossCheck, public ::testing::WithParamInterface<TAxes> {};

TEST_P(PivotSQLiteCrossCheckAxes, EveryAggregateEqualsSQLite) {
  const TAxes& Axes = GetParam();
  std::vector<std::pair<String, TPivotValueTypeVx>> Values;
  for (const TMeasure& M : Measures) Values.emplace_back(M.Field, M.Function);
  Choose(Axes.Rows, Axes.Cols, Values);
  DS->BuildPivotData();

  // Programs of other build trees may run the same case at the same time.
  const std::string Csv =
      ::testing::TempDir() + "pivot_crosscheck_" + std::to_string(getpid()) + "_" + Axes.Name + ".csv";
  WriteCsv(*DS->SourceTable(), Csv);
  const TGroups Groups = RunScript(Csv, Axes.Rows, Axes.Cols);
  std::remove(Csv.c_str());
  ASSERT_FALSE(Groups.empty());

  // A placeholder axis ("%Value-R", "%Value-C") groups nothing in SQL.
  const bool NoRows = Axes.Rows.empty();
  const bool NoCols = Axes.Cols.empty();
  std::set<TGroupKey> Seen;
  Integer Compared = 0;
  for (TMemTableVx* Table : {DS->ResultAggrTable(), DS->TransResultAggrTable()}) {
    SCOPED_TRACE(Table == DS->ResultAggrTable() ? "ResultAggrTable" : "TransResultAggrTable");
    TMemTableDataVx* Store = Table->ShownMemTableData();
    TMTDataStructVx* S = Store->DataStruct();
    std::vector<Integer> RowIdx, ColIdx, ValIdx;
    for (Integer I = 0; I < DS->ActualRowFlds()->Count(); ++I) RowIdx.push_back(S->FieldIndex(DS->ActualRowFlds()->Strings(I)));
    for (Integer I = 0; I < DS->ActualColFlds()->Count(); ++I) ColIdx.push_back(S->FieldIndex(DS->ActualColFlds()->Strings(I)));
    for (const TMeasure& M : Measures)
      ValIdx.push_back(S->FieldIndex(String(M.Field) + "-" + PivotAggrValueTypes[M.Function]));
    TRecordsListVx* List = Store->RecordsList();
    for (Integer I = 0; I < List->Count(); ++I) {
      TMemoryRecordVx* Rec = List->Rec(I);
      auto Prefix = [Rec](const std::vector<Integer>& Idx, std::vector<String>& Keys) {
        Integer N = 0;
        for (; N < static_cast<Integer>(Idx.size()); ++N) {
          const Variant V = Rec->GetDataValue(Idx[static_cast<std::size_t>(N)], dvvValueVx);
          if (VarIsEmpty(V)) break;
          Keys.push_back(KeyText(V));
        }
        return N;
      };
      std::vector<String> RowKeys, ColKeys;
      const Integer RLen = Prefix(RowIdx, RowKeys);
      const Integer CLen = Prefix(ColIdx, ColKeys);
      TGroupKey Key{IntToStr(NoRows ? 0 : RLen), IntToStr(NoCols ? 0 : CLen)};
      if (!NoRows) Key.insert(Key.end(), RowKeys.begin(), RowKeys.end());
      if (!NoCols) Key.insert(Key.end(), ColKeys.begin(), ColKeys.end());
      // The grand-total row of the result table leaves its cells to the
      // transposed table, all but the grand total itself.
      if (Table == DS->ResultAggrTable() && RLen == 0 && CLen > 0) {
        for (Integer J : ValIdx) EXPECT_TRUE(VarIsNullOrEmpty(Rec->GetDataValue(J, dvvValueVx))) << "record " << I;
        continue;
      }
      auto It = Groups.find(Key);
      ASSERT_NE(It, Groups.end()) << "record " << I << " groups nothing SQLite has";
      Seen.insert(Key);
      for (std::size_t J = 0; J < ValIdx.size(); ++J) {
        SCOPED_TRACE(testing::Message() << "record " << I << ", " << Measures[J].Field << " "
                                        << Measures[J].ScriptName);
        EXPECT_TRUE(SameValue(Rec->GetDataValue(ValIdx[J], dvvValueVx), It->second[J], Measures[J].Function));
        ++Compared;
      }
    }
  }
  // Together the two tables hold every group.
  EXPECT_EQ(Seen.size(), Groups.size());
  EXPECT_GT(Compared, 0);
}

const TAxes AxesCases[] = {
    {"TwoRowsOneColumn", {"Region", "Product"}, {"Month"}},
    {"OneRowTwoColumns", {"Region"}, {"Product", "Month"}},
    {"TwoRowsTwoColumns", {"Region", "Month"}, {"Product", "Tag"}},
    {"NoColumns", {"Region", "Product"}, {}},
    {"NoRows", {}, {"Month", "Region"}},
};

INSTANTIATE_TEST_SUITE_P(Axes, PivotSQLiteCrossCheckAxes, ::testing::ValuesIn(AxesCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vx
