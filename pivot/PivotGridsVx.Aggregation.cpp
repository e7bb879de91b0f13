// The aggregation tables of the pivot data source: the column and row key
// tables with their subtotal records, the base column table that keeps
// column widths across builds, and the two result tables, each made in one
// pass over the sorted base table.

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/MemTableVxOnExit.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"

#include <algorithm>

namespace vx {

namespace {

using TCalculators = std::vector<std::unique_ptr<TPivotGridAggregateFunctionCalculatorVx>>;

// Whether two key values are one key: the forced comparison says equal.
// Values of one simple type are compared directly.
inline bool SameKeyValue(const Variant& A, const Variant& B) {
  if (A.VType() == B.VType()) switch (A.VType()) {
      case varEmpty:
      case varNull: return true;
      case varSmallint:
      case varInteger:
      case varShortInt:
      case varByte:
      case varWord:
      case varLongWord:
      case varInt64: return A.AsInt64() == B.AsInt64();
      case varDouble: return A.AsDouble() == B.AsDouble();
      default: break;
    }
  return VarForceCompareValue(A, B) == vrEqual;
}

// The records of the base table in their current order: the filtered view,
// or every stored record.
std::vector<TMemoryRecordVx*> ViewRecords(TMemTableVx* Table) {
  std::vector<TMemoryRecordVx*> Result;
  if (!Table->Active()) return Result;
  TRecordsViewVx* View = Table->RecordsView();
  Result.reserve(static_cast<std::size_t>(View->Count()));
  for (Integer I = 0; I < View->Count(); ++I) Result.push_back(View->Rec(I));
  return Result;
}

std::vector<TMemoryRecordVx*> StoredRecords(TMemTableVx* Table) {
  std::vector<TMemoryRecordVx*> Result;
  TRecordsListVx* List = Table->ShownMemTableData()->RecordsList();
  Result.reserve(static_cast<std::size_t>(List->Count()));
  for (Integer I = 0; I < List->Count(); ++I)
    if (TMemoryRecordVx* Rec = List->Rec(I)) Result.push_back(Rec);
  return Result;
}

TMTNumericDataFieldVx* AddIntegerField(TMTDataStructVx* Struct, const String& Name) {
  auto* DF = Struct->CreateField<TMTNumericDataFieldVx>();
  DF->SetNumericDataType(fdtIntegerVx);
  DF->SetFieldName(Name);
  return DF;
}

bool IsIntegerKind(TNumericDataFieldTypesVx Kind) {
  switch (Kind) {
    case fdtSmallintVx:
    case fdtIntegerVx:
    case fdtWordVx:
    case fdtAutoIncVx:
    case fdtLargeintVx:
    case fdtLongWordVx:
    case fdtShortintVx:
    case fdtByteVx: return true;
    default: return false;
  }
}

// The kind of number a summary function gives for a measure field, or -1
// when the field keeps its own type. Counts are integers whatever they
// count; means and spreads are reals, also over integers; sums and products
// of integers are held in 64 bits.
Integer ResultNumericKind(TPivotValueTypeVx Function, const TMTDataFieldVx* Source) {
  const auto* N = dynamic_cast<const TMTNumericDataFieldVx*>(Source);
  switch (Function) {
    case svtCountVx:
    case svtCountDistinctVx: return fdtLargeintVx;
    case svtAvgVx:
    case svtStDevVx:
    case svtStDevpVx:
    case svtVarVx:
    case svtVarpVx: return fdtFloatVx;
    case svtSumVx: return N && IsIntegerKind(N->NumericDataType()) ? fdtLargeintVx : -1;
    case svtProductVx: return N && IsIntegerKind(N->NumericDataType()) ? fdtFloatVx : -1;
    default: return -1;
  }
}

// Whether the calculator of a function takes reals without a Variant each.
bool FeedsDoubles(TPivotValueTypeVx Function) {
  switch (Function) {
    case svtSumVx:
    case svtCountVx:
    case svtStDevVx:
    case svtStDevpVx:
    case svtVarVx:
    case svtVarpVx: return true;
    default: return false;
  }
}

// The data keys of the column table, in the column order, and the search
// of a base record's column key among them. Within a run of equal row keys
// the column keys come in that order too, so one cursor finds them by
// equality alone.
class TColumnKeyFinder {
 public:
  TColumnKeyFinder(TMemTableVx* ColsTable, Integer ARowCount, Integer AColCount) : R(ARowCount), C(AColCount) {
    const Integer RecType = ColsTable->MemTableData()->DataStruct()->FieldIndex(PivotRecTypeFieldNameVx);
    for (TMemoryRecordVx* Rec : StoredRecords(ColsTable))
      if (Rec->Data()[RecType].AsInteger() == 0) FKeys.push_back(Rec->Data());
  }
  const std::vector<TRecDataValuesView>& Keys() const { return FKeys; }

  static constexpr UInt32 NotFound = ~UInt32(0);

  // The position of the column key of Values (a base record), NotFound
  // when it is none of the keys; NewRow when its row key differs from the
  // record before.
  UInt32 Find(const TRecDataValuesView& Values, bool NewRow) {
    if (NewRow) FCursor = 0;
    while (FCursor < FKeys.size() && !Matches(Values, FCursor)) ++FCursor;
    // Keys that the sort takes for equal but the comparison does not may
    // come out of order: then the whole list is searched.
    if (FCursor == FKeys.size())
      for (FCursor = 0; FCursor < FKeys.size() && !Matches(Values, FCursor);) ++FCursor;
    return FCursor == FKeys.size() ? NotFound : static_cast<UInt32>(FCursor);
  }

 private:
  bool Matches(const TRecDataValuesView& Values, std::size_t Key) const {
    for (Integer I = 0; I < C; ++I)
      if (!SameKeyValue(Values[R + I], FKeys[Key][I])) return false;
    return true;
  }
  Integer R, C;
  std::vector<TRecDataValuesView> FKeys;
  std::size_t FCursor = 0;
};

// One calculator per level and measure, reset.
struct TLevelCalculators {
  std::vector<TCalculators> Levels;
  std::vector<bool> Doubles;

  TLevelCalculators(TValueFieldsCollectionVx* Defs, Integer LevelCount) {
    Levels.resize(static_cast<std::size_t>(LevelCount));
    for (Integer J = 0; J < Defs->Count(); ++J) {
      TPivotFieldValueInfoVx* Def = Defs->Items(J);
      Doubles.push_back(FeedsDoubles(Def->SumFunction()));
      for (TCalculators& Level : Levels)
        Level.push_back(CreatePivotAggregateFunctionCalculatorVx(Def->SumFunction(), Def->PivotFieldName()));
    }
  }

  // Feeds the measures of Values (from position First) to the levels Low .. High - 1.
  void Feed(const TRecDataValuesView& Values, Integer First, Integer Low, Integer High) {
    const auto V = static_cast<Integer>(Doubles.size());
    for (Integer J = 0; J < V; ++J) {
      const Variant& X = Values[First + J];
      if (Doubles[static_cast<std::size_t>(J)] && X.VType() == varDouble) {
        const Double D = X.AsDouble();
        for (Integer L = Low; L < High; ++L) Levels[static_cast<std::size_t>(L)][static_cast<std::size_t>(J)]->AggrDouble(D);
      } else {
        for (Integer L = Low; L < High; ++L) Levels[static_cast<std::size_t>(L)][static_cast<std::size_t>(J)]->AggrValue(X);
      }
    }
  }

  // Writes the final values of a level from position First and resets it.
  void Flush(Integer Level, TMemoryRecordVx* Rec, Integer First) {
    TCalculators& Calcs = Levels[static_cast<std::size_t>(Level)];
    for (std::size_t J = 0; J < Calcs.size(); ++J) {
      Rec->SetDataValue(First + static_cast<Integer>(J), dvvValueVx, Calcs[J]->FinalizeAggregation());
      Calcs[J]->ResetAggrHolder();
    }
  }

  void Reset(Integer Level) {
    for (auto& Calc : Levels[static_cast<std::size_t>(Level)]) Calc->ResetAggrHolder();
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Sort texts and the base table's order

String TPivotDataSourceVx::GetSortFieldsFromList(const std::vector<String>& Names) {
  String Result;
  for (std::size_t I = 0; I < Names.size(); ++I) {
    if (I > 0) Result += ", ";
    Result += "[" + Names[I] + "]";
  }
  return Result;
}

String TPivotDataSourceVx::GetSortFieldsFromList(const TStrings* List) {
  std::vector<String> Names;
  for (Integer I = 0; I < List->Count(); ++I) Names.push_back(List->Strings(I));
  return GetSortFieldsFromList(Names);
}

const std::vector<TMemoryRecordVx*>& TPivotDataSourceVx::BaseViewRecords() {
  if (!FBaseViewValid) {
    FBaseView = ViewRecords(FBaseTable.get());
    FBaseViewValid = true;
  }
  return FBaseView;
}

void TPivotDataSourceVx::ForgetBaseView() {
  FBaseViewValid = false;
  FColumnKeyPos.clear();
  FBaseView.clear();
  FBaseView.shrink_to_fit();
}

void TPivotDataSourceVx::SortBaseTable(const String& SortStr) {
  // The same order again leaves the records as they are; the text is
  // compared without blanks, which the order texts differ in only.
  String Key;
  for (char Ch : SortStr)
    if (Ch != ' ') Key += Ch;
  if (Key == FLastBaseSort) return;
  FLastBaseSort.clear();
  ForgetBaseView();
  TRecordsListVx* Stored = FBaseTable->MemTableData()->RecordsList();
  if (FBaseTable->RecordsView()->Count() == 0 && Stored->Count() > 0) {
    // A filter that hides every record leaves the table nothing to sort,
    // but the base column table reads all records in this order.
    FBaseTable->SetFiltered(false);
    mtdetail::TOnExit Refilter([this] { FBaseTable->SetFiltered(true); });
    FBaseTable->SortByFields(SortStr);
  } else {
    FBaseTable->SortByFields(SortStr);
  }
  FLastBaseSort = Key;
}

// ---------------------------------------------------------------------------
// Key tables

void TPivotDataSourceVx::FillKeyTable(TMemTableVx* Target, const std::vector<TMemoryRecordVx*>& Records,
                                      const std::vector<Integer>& SourceIndexes, Integer APercent) {
  if (Records.empty()) return;
  const auto L = static_cast<Integer>(SourceIndexes.size());
  TRecordsListVx* List = Target->MemTableData()->RecordsList();
  const Integer RecTypeIndex = Target->MemTableData()->DataStruct()->FieldIndex(PivotRecTypeFieldNameVx);
  const Variant Empty;
  auto Append = [&](const TRecDataValuesView& Key, Integer KeptCount, Integer RecType) {
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    for (Integer I = 0; I < L; ++I)
      Rec->SetDataValue(I, dvvValueVx, I < KeptCount ? Key[SourceIndexes[static_cast<std::size_t>(I)]] : Empty);
    Rec->SetDataValue(RecTypeIndex, dvvValueVx, Variant(RecType));
    List->FetchRecord(std::move(Rec));
  };
  // The data record of a closed key, then the subtotals of the groups it
  // closes, innermost first.
  auto Close = [&](const TRecDataValuesView& Prev, Integer Equal) {
    Append(Prev, L, 0);
    for (Integer M = L - 2; M >= Equal; --M) Append(Prev, M + 1, L - 1 - M);
  };
  List->BeginUpdate();
  mtdetail::TOnExit EndUpdate([List] { List->EndUpdate(); });
  TRecDataValuesView Prev = Records.front()->Data();
  for (TMemoryRecordVx* Rec : Records) {
    const TRecDataValuesView Cur = Rec->Data();
    Integer E = 0;
    while (E < L) {
      ProgressStep(APercent);
      const Integer Pos = SourceIndexes[static_cast<std::size_t>(E)];
      if (!SameKeyValue(Prev[Pos], Cur[Pos])) break;
      ++E;
    }
    if (E == L) continue;
    Close(Prev, E);
    Prev = Cur;
  }
  Close(Prev, 0);
  Append(Prev, 0, L);
}

void TPivotDataSourceVx::FillColsTableData(TMemTableVx* Target, TMemTableVx* Source, Integer N) {
  TMTDataStructVx* Struct = Source->ShownMemTableData()->DataStruct();
  std::vector<Integer> Indexes;
  for (Integer I = 0; I < N; ++I)
    Indexes.push_back(Struct->FieldIndex(Target->MemTableData()->DataStruct()->DataFields(I)->GetFieldName()));
  FillKeyTable(Target,
               Source == FFullBaseTable.get() ? StoredRecords(Source)
               : Source == FBaseTable.get()   ? BaseViewRecords()
                                              : ViewRecords(Source),
               Indexes, 16);
}

void TPivotDataSourceVx::FillRowsTableData(TMemTableVx* Target, Integer N) {
  TMTDataStructVx* Struct = FBaseTable->MemTableData()->DataStruct();
  std::vector<Integer> Indexes;
  for (Integer I = 0; I < N; ++I)
    Indexes.push_back(Struct->FieldIndex(Target->MemTableData()->DataStruct()->DataFields(I)->GetFieldName()));
  FillKeyTable(Target, BaseViewRecords(), Indexes, 36);
}

void TPivotDataSourceVx::MakeColsTableStruct(TMemTableVx* Table) {
  TMTDataStructVx* Struct = Table->MemTableData()->DataStruct();
  for (Integer I = 0; I < FActualColFlds->Count(); ++I)
    Struct->BuildAndCopyDataFieldForField(FBaseTable->FieldByName(FActualColFlds->Strings(I)));
  AddIntegerField(Struct, PivotRecTypeFieldNameVx);
}

void TPivotDataSourceVx::MakeRowsTableStruct(TMemTableVx* Table) {
  TMTDataStructVx* Struct = Table->MemTableData()->DataStruct();
  for (Integer I = 0; I < FActualRowFlds->Count(); ++I)
    Struct->BuildAndCopyDataFieldForField(FBaseTable->FieldByName(FActualRowFlds->Strings(I)));
  AddIntegerField(Struct, PivotRecTypeFieldNameVx);
}

void TPivotDataSourceVx::MakeBaseColsTableStruct(TMemTableVx* Table) {
  MakeColsTableStruct(Table);
  AddIntegerField(Table->MemTableData()->DataStruct(), PivotWidthFieldNameVx);
}

void TPivotDataSourceVx::MakeColsTable() {
  FColsTable->DestroyTable();
  MakeColsTableStruct(FColsTable.get());
  FColsTable->Open();
  FillColsTableData(FColsTable.get(), FBaseTable.get(), FActualColFlds->Count());
}

void TPivotDataSourceVx::MakeRowsTable() {
  FRowsTable->DestroyTable();
  MakeRowsTableStruct(FRowsTable.get());
  FRowsTable->Open();
  FillRowsTableData(FRowsTable.get(), FActualRowFlds->Count());
}

void TPivotDataSourceVx::CopyBaseColsTable(TMemTableVx* Table) {
  Table->DestroyTable();
  MakeBaseColsTableStruct(Table);
  // Values go by field name: after the column choice changed, the fields
  // that are gone stay empty.
  TMTDataStructVx* To = Table->MemTableData()->DataStruct();
  TMTDataStructVx* From = FBaseColsTable->MemTableData()->DataStruct();
  std::vector<Integer> FromIndex;
  for (Integer I = 0; I < To->Count(); ++I) FromIndex.push_back(From->FieldIndex(To->DataFields(I)->GetFieldName()));
  TRecordsListVx* Source = FBaseColsTable->MemTableData()->RecordsList();
  TRecordsListVx* Target = Table->MemTableData()->RecordsList();
  for (Integer R = 0; R < Source->Count(); ++R) {
    const TMemoryRecordVx* Old = Source->Rec(R);
    if (!Old) continue;
    const TRecDataValuesView Values = Old->Data();
    std::unique_ptr<TMemoryRecordVx> Rec = Target->NewRecord();
    for (std::size_t I = 0; I < FromIndex.size(); ++I)
      if (FromIndex[I] >= 0 && FromIndex[I] < Values.Length())
        Rec->SetDataValue(static_cast<Integer>(I), dvvValueVx, Values[FromIndex[I]]);
    Target->FetchRecord(std::move(Rec));
  }
  Table->Open();
}

void TPivotDataSourceVx::FillBaseColsTableDataState(TMemTableVx* OldTable) {
  TRecordsListVx* New = FBaseColsTable->MemTableData()->RecordsList();
  TRecordsListVx* Old = OldTable->MemTableData()->RecordsList();
  if (New->Count() == 0) return;
  const Integer C = FActualColFlds->Count();
  const Integer NewWidth = FBaseColsTable->MemTableData()->DataStruct()->FieldIndex(PivotWidthFieldNameVx);
  const Integer OldWidth = OldTable->MemTableData()->DataStruct()->FieldIndex(PivotWidthFieldNameVx);
  auto KeyOf = [C](const TMemoryRecordVx* Rec) {
    const TRecDataValuesView Values = Rec->Data();
    return std::vector<Variant>(Values.begin(), Values.begin() + C);
  };
  auto SetWidth = [NewWidth](TMemoryRecordVx* Rec, const Variant& Width) {
    Rec->Edit();
    Rec->SetDataValue(NewWidth, dvvValueVx, Width);
    Rec->Post();
  };
  Integer I = 0, J = 0;
  std::vector<Variant> NewKey = KeyOf(New->Rec(0));
  std::vector<Variant> OldKey = Old->Count() > 0 ? KeyOf(Old->Rec(0)) : std::vector<Variant>();
  while (I < New->Count() && J < Old->Count()) {
    switch (VarArrayForceCompareValue(NewKey, OldKey)) {
      case vrEqual:
        SetWidth(New->Rec(I), Old->Rec(J)->GetDataValue(OldWidth, dvvValueVx));
        if (++I < New->Count()) NewKey = KeyOf(New->Rec(I));
        if (++J < Old->Count()) OldKey = KeyOf(Old->Rec(J));
        break;
      case vrLessThan:
        SetWidth(New->Rec(I), Variant(-1));
        if (++I < New->Count()) NewKey = KeyOf(New->Rec(I));
        break;
      case vrGreaterThan:
        if (++J < Old->Count()) OldKey = KeyOf(Old->Rec(J));
        break;
      case vrNotEqual:
        throw EPivotDataSourceVx("TPivotDataSourceVx.FillBaseColsTableDataState() .. CompareResult = vrNotEqual");
    }
  }
  for (; I < New->Count(); ++I) SetWidth(New->Rec(I), Variant(-1));
}

void TPivotDataSourceVx::MakeBaseColsTable() {
  CopyBaseColsTable(FOldBaseColsTable.get());
  FBaseColsTable->DestroyTable();
  MakeBaseColsTableStruct(FBaseColsTable.get());
  FBaseColsTable->Open();
  FillColsTableData(FBaseColsTable.get(), FFullBaseTable.get(), FActualColFlds->Count());
  FillBaseColsTableDataState(FOldBaseColsTable.get());
}

// The column key of every record of RowOrder as its position among the
// data keys of the column table.
std::vector<UInt32> TPivotDataSourceVx::ColumnKeyPositions(const std::vector<TMemoryRecordVx*>& RowOrder) {
  const Integer R = FActualRowFlds->Count();
  TColumnKeyFinder Finder(FColsTable.get(), R, FActualColFlds->Count());
  std::vector<UInt32> Result;
  Result.reserve(RowOrder.size());
  TRecDataValuesView Prev;
  for (TMemoryRecordVx* Rec : RowOrder) {
    const TRecDataValuesView Cur = Rec->Data();
    ProgressStep(60);
    bool SameRow = !Prev.IsEmpty();
    for (Integer I = 0; I < R && SameRow; ++I) SameRow = SameKeyValue(Prev[I], Cur[I]);
    const UInt32 Pos = Finder.Find(Cur, !SameRow);
    if (Pos == TColumnKeyFinder::NotFound)
      throw EPivotDataSourceVx("TPivotDataSourceVx.MakeInverseGaussMatrix: a column key is not in the column table");
    Result.push_back(Pos);
    Prev = Cur;
  }
  return Result;
}

// RowOrder (rows, then columns) ordered stably by the first Level column
// keys: the order of the first Level column fields followed by the row
// fields. Ranks holds the rank of each record's first Level column keys.
std::vector<TMemoryRecordVx*> TPivotDataSourceVx::ColumnPassOrder(const std::vector<TMemoryRecordVx*>& RowOrder,
                                                                  const std::vector<UInt32>& Ranks) {
  UInt32 Top = 0;
  for (UInt32 Rank : Ranks) Top = std::max(Top, Rank);
  std::vector<std::size_t> Start(static_cast<std::size_t>(Top) + 2, 0);
  for (UInt32 Rank : Ranks) ++Start[Rank + 1];
  for (std::size_t I = 1; I < Start.size(); ++I) Start[I] += Start[I - 1];
  std::vector<TMemoryRecordVx*> Result(RowOrder.size(), nullptr);
  for (std::size_t I = 0; I < RowOrder.size(); ++I) {
    ProgressStep(60);
    Result[Start[Ranks[I]]++] = RowOrder[I];
  }
  return Result;
}

void TPivotDataSourceVx::MakeColsRowsTables() {
  const Cardinal Start = GetTickCountVx();
  SortBaseTable(GetSortFieldsFromList(FActualColFlds.get()));
  ReportProgress(16);
  MakeBaseColsTable();
  MakeColsTable();
  ReportProgress(17);
  SortBaseTable(GetSortFieldsFromList(FActualRowFlds.get()) + ", " + GetSortFieldsFromList(FActualColFlds.get()));
  ReportProgress(36);
  MakeRowsTable();
  ReportProgress(37);
  LogTimeMetric("  MakeColsRowsTables", GetTickCountVx() - Start);
}

// ---------------------------------------------------------------------------
// Result tables

namespace {

// The base table's structure for a result table: keys as they are,
// measures of the type their summary function gives.
void CopyResultStruct(TMTDataStructVx* Target, TMTDataStructVx* Base, Integer KeyCount,
                      TValueFieldsCollectionVx* Defs) {
  for (Integer I = 0; I < Base->Count(); ++I) {
    TMTDataFieldVx* Source = Base->DataFields(I);
    const Integer J = I - KeyCount;
    const Integer Kind = J >= 0 && J < Defs->Count() ? ResultNumericKind(Defs->Items(J)->SumFunction(), Source) : -1;
    if (Kind < 0) {
      Target->CreateField(Source->ClassType())->Assign(Source);
      continue;
    }
    auto* DF = Target->CreateField<TMTNumericDataFieldVx>();
    DF->SetNumericDataType(static_cast<TNumericDataFieldTypesVx>(Kind));
    DF->SetFieldName(Source->GetFieldName());
    DF->SetDisplayLabel(Source->GetDisplayLabel());
  }
}

}  // namespace

void TPivotDataSourceVx::MakeResultAggrTable() {
  const Cardinal Start = GetTickCountVx();
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count(), K = R + C;
  FResultAggrTable->DestroyTable();
  TMTDataStructVx* Struct = FResultAggrTable->MemTableData()->DataStruct();
  CopyResultStruct(Struct, FBaseTable->MemTableData()->DataStruct(), K, FActualValueFields.get());
  const Integer RecType = AddIntegerField(Struct, PivotRecTypeFieldNameVx)->Index();
  FResultAggrTable->Open();

  TLevelCalculators Calcs(FActualValueFields.get(), K + 1);
  ReportProgress(37);
  TRecordsListVx* List = FResultAggrTable->MemTableData()->RecordsList();
  const Variant Empty;
  const Variant One(1);
  // A record for the group of level Level: its key prefix, the level's aggregates.
  auto FlushLevel = [&](const TRecDataValuesView& Prev, Integer Level) {
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    for (Integer I = 0; I < K; ++I) Rec->SetDataValue(I, dvvValueVx, I < Level ? Prev[I] : Empty);
    Calcs.Flush(Level, Rec.get(), K);
    Rec->SetDataValue(RecType, dvvValueVx, One);
    List->FetchRecord(std::move(Rec));
  };
  // The records are announced to the table's view once, at the end.
  TMemoryRecordVx* Last = nullptr;
  {
    List->BeginUpdate();
    mtdetail::TOnExit EndUpdate([List] { List->EndUpdate(); });
    const std::vector<TMemoryRecordVx*>& Records = BaseViewRecords();
    // The column key positions for the transposed passes, found on the way.
    TColumnKeyFinder Finder(FColsTable.get(), R, C);
    FColumnKeyPos.clear();
    FColumnKeyPos.reserve(Records.size());
    if (!Records.empty()) {
      TRecDataValuesView Prev = Records.front()->Data();
      bool First = true, Collect = true;
      for (TMemoryRecordVx* Rec : Records) {
        const TRecDataValuesView Cur = Rec->Data();
        ProgressStep(38);
        Integer E = 0;
        while (E < K && SameKeyValue(Prev[E], Cur[E])) ++E;
        if (Collect) {
          const UInt32 Pos = Finder.Find(Cur, First || E < R);
          Collect = Pos != TColumnKeyFinder::NotFound;
          if (Collect) FColumnKeyPos.push_back(Pos);
          else FColumnKeyPos.clear();
        }
        First = false;
        for (Integer L = K; L > E; --L) FlushLevel(Prev, L);
        Calcs.Feed(Cur, K, 0, K + 1);
        Prev = Cur;
      }
      for (Integer L = K; L >= 1; --L) FlushLevel(Prev, L);
    }
    ReportProgress(39);

    // The grand-total row: one record per column key; only the last, the
    // grand-total column, holds its aggregates here.
    for (TMemoryRecordVx* Col : StoredRecords(FColsTable.get())) {
      const TRecDataValuesView Keys = Col->Data();
      std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
      for (Integer I = 0; I < R; ++I) Rec->SetDataValue(I, dvvValueVx, Empty);
      for (Integer I = 0; I < C; ++I) Rec->SetDataValue(R + I, dvvValueVx, Keys[I]);
      Rec->SetDataValue(RecType, dvvValueVx, One);
      Last = Rec.get();
      List->FetchRecord(std::move(Rec));
    }
  }
  if (Last) {
    Last->Edit();
    Calcs.Flush(0, Last, K);
    Last->Post();
  }
  ReportProgress(40);
  LogTimeMetric("  MakeResultAggrTable", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::MakeInverseGaussMatrix() {
  const Cardinal Start = GetTickCountVx();
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count();
  ReportProgress(40);
  FTransResultAggrTable->DestroyTable();
  TMTDataStructVx* Struct = FTransResultAggrTable->MemTableData()->DataStruct();
  CopyResultStruct(Struct, FBaseTable->MemTableData()->DataStruct(), R + C, FActualValueFields.get());
  AddIntegerField(Struct, PivotRecTypeFieldNameVx);
  AddIntegerField(Struct, PivotAggrLevelFieldNameVx);
  // Column keys first: key position i < C is a column field.
  for (Integer I = 0; I < C; ++I) Struct->DataFields(R + I)->SetIndex(I);
  FTransResultAggrTable->Open();

  // The passes walk the base records in the order of a sort by the first L
  // column fields and the row fields; the base table itself stays in the
  // order of rows and columns, where a build leaves it.
  const std::vector<TMemoryRecordVx*>& RowOrder = BaseViewRecords();
  // The result pass found the column key positions on its way.
  const std::vector<UInt32> KeyPos =
      FColumnKeyPos.size() == RowOrder.size() ? std::move(FColumnKeyPos) : ColumnKeyPositions(RowOrder);
  FColumnKeyPos.clear();
  // The rank of the first L column keys of each column table key.
  std::vector<std::vector<UInt32>> PrefixRanks;
  {
    const std::vector<TRecDataValuesView> DataKeys = TColumnKeyFinder(FColsTable.get(), R, C).Keys();
    PrefixRanks.assign(static_cast<std::size_t>(C), std::vector<UInt32>(DataKeys.size(), 0));
    for (Integer L = 1; L <= C; ++L) {
      UInt32 Rank = 0;
      for (std::size_t D = 0; D < DataKeys.size(); ++D) {
        if (D > 0)
          for (Integer I = 0; I < L; ++I)
            if (!SameKeyValue(DataKeys[D - 1][I], DataKeys[D][I])) {
              ++Rank;
              break;
            }
        PrefixRanks[static_cast<std::size_t>(L - 1)][D] = Rank;
      }
    }
  }
  ReportProgress(60);
  std::vector<UInt32> Ranks(RowOrder.size());
  for (Integer L = C; L >= 1; --L) {
    const std::vector<UInt32>& Prefix = PrefixRanks[static_cast<std::size_t>(L - 1)];
    for (std::size_t I = 0; I < RowOrder.size(); ++I) Ranks[I] = Prefix[KeyPos[I]];
    FPassOrder = ColumnPassOrder(RowOrder, Ranks);
    ReportProgress(80);
    FillInverseGaussMatrixForLevel(L);
    ReportProgress(80);
  }
  FPassOrder.clear();
  FPassOrder.shrink_to_fit();
  ReportProgress(99);
  LogTimeMetric("  MakeTransResultAggrTable", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::FillInverseGaussMatrixForLevel(Integer Level) {
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count(), K = R + C;
  // Base field of key position i: column fields first, then row fields.
  std::vector<Integer> Pos(static_cast<std::size_t>(K));
  for (Integer I = 0; I < K; ++I) Pos[static_cast<std::size_t>(I)] = I < C ? R + I : I - C;
  auto Masked = [&](Integer I) { return I >= Level && I < C; };

  TRecordsListVx* List = FTransResultAggrTable->MemTableData()->RecordsList();
  TMTDataStructVx* Struct = FTransResultAggrTable->MemTableData()->DataStruct();
  const Integer RecType = Struct->FieldIndex(PivotRecTypeFieldNameVx);
  const Integer AggrLevel = Struct->FieldIndex(PivotAggrLevelFieldNameVx);
  const Variant Empty;
  const Variant One(1);
  const Variant LevelValue(Level);
  TLevelCalculators Calcs(FActualValueFields.get(), K + 1);

  auto Active = [&](Integer L) { return L >= C || L < Level; };
  auto Written = [&](Integer L) { return Level == C || L > C; };
  // Only the levels that are written are fed: the others are never read.
  const Integer FirstWritten = Level == C ? 1 : C + 1;
  auto FlushLevel = [&](const TRecDataValuesView& Prev, Integer L) {
    if (!Active(L)) return;
    if (!Written(L)) {
      Calcs.Reset(L);
      return;
    }
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    Calcs.Flush(L, Rec.get(), K);
    Rec->SetDataValue(RecType, dvvValueVx, One);
    Rec->SetDataValue(AggrLevel, dvvValueVx, LevelValue);
    for (Integer I = 0; I < K; ++I)
      Rec->SetDataValue(I, dvvValueVx, I < L && !Masked(I) ? Prev[Pos[static_cast<std::size_t>(I)]] : Empty);
    List->FetchRecord(std::move(Rec));
  };

  const std::vector<TMemoryRecordVx*>& Records = FPassOrder;
  if (Records.empty()) return;
  List->BeginUpdate();
  mtdetail::TOnExit EndUpdate([List] { List->EndUpdate(); });
  TRecDataValuesView Prev = Records.front()->Data();
  for (TMemoryRecordVx* Rec : Records) {
    const TRecDataValuesView Cur = Rec->Data();
    ProgressStep(80);
    Integer E = 0;
    while (E < K && (Masked(E) || SameKeyValue(Prev[Pos[static_cast<std::size_t>(E)]], Cur[Pos[static_cast<std::size_t>(E)]])))
      ++E;
    if (E <= K - 2)
      for (Integer L = K - 1; L > E; --L) FlushLevel(Prev, L);
    Calcs.Feed(Cur, K, FirstWritten, K);
    Prev = Cur;
  }
  for (Integer L = K - 1; L >= 1; --L) FlushLevel(Prev, L);
}

}  // namespace vx
