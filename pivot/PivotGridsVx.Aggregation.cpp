// The aggregation tables of the pivot data source: the column and row key
// tables with their subtotal records, the base column table that keeps
// column widths across builds, and the two result tables. One pass over the
// base table's view makes its finest cells; every table is then written
// from the cells, walked in the table's key order.

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/PivotGridsVxInternal.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace vx {

namespace {

using pivotinternal::TPivotCellsVx;
using pivotinternal::TPivotGroupsVx;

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

// The first N ids of each key of Width ids (sorted, distinct), each
// distinct prefix once.
std::vector<UInt32> DistinctPrefixes(std::vector<UInt32> Keys, Integer Width, Integer N) {
  if (N >= Width) return Keys;
  std::vector<UInt32> Result;
  const auto W = static_cast<std::size_t>(Width), L = static_cast<std::size_t>(N);
  for (std::size_t At = 0; At < Keys.size(); At += W) {
    const auto Key = Keys.begin() + static_cast<std::ptrdiff_t>(At);
    const auto Span = static_cast<std::ptrdiff_t>(L);
    if (!Result.empty() && std::equal(Key, Key + Span, Result.end() - Span)) continue;
    Result.insert(Result.end(), Key, Key + Span);
  }
  return Result;
}

// Key positions First .. First + Count - 1.
std::vector<Integer> Positions(Integer First, Integer Count) {
  std::vector<Integer> Result;
  for (Integer I = 0; I < Count; ++I) Result.push_back(First + I);
  return Result;
}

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
  FCells.reset();
  FBaseViewValid = false;
  FBaseView.clear();
  FBaseView.shrink_to_fit();
}

std::vector<String> TPivotDataSourceVx::KeyFieldNames() const {
  std::vector<String> Names;
  for (TStringList* List : {FActualRowFlds.get(), FActualColFlds.get()})
    for (Integer I = 0; I < List->Count(); ++I) Names.push_back(List->Strings(I));
  return Names;
}

pivotinternal::TPivotCellsVx& TPivotDataSourceVx::Cells() {
  if (FCells) return *FCells;
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count();
  auto Cells = std::make_unique<TPivotCellsVx>(R, C, FActualValueFields.get());
  // The pass takes the place of the sort by rows and columns that the
  // grouping once needed, and reports its progress the same way.
  Cells->Collect(BaseViewRecords(), [this] { ProgressStep(FPercent); });
  // The unfiltered column table needs the column keys of every record.
  if (FBaseTable->Filtered())
    Cells->CollectAllColumns(StoredRecords(FBaseTable.get()), [this] { ProgressStep(FPercent); });
  Cells->RankKeyValues(FBaseTable.get(), KeyFieldNames());
  FCells = std::move(Cells);
  return *FCells;
}

// ---------------------------------------------------------------------------
// Key tables

void TPivotDataSourceVx::FillKeyTable(TMemTableVx* Target, const std::vector<UInt32>& Keys,
                                      const std::vector<Integer>& KeyPositions, Integer APercent) {
  const auto L = static_cast<Integer>(KeyPositions.size());
  if (Keys.empty() || L == 0) return;
  const TPivotCellsVx& C = Cells();
  TRecordsListVx* List = Target->MemTableData()->RecordsList();
  const Integer RecTypeIndex = Target->MemTableData()->DataStruct()->FieldIndex(PivotRecTypeFieldNameVx);
  const Variant Empty;
  auto Append = [&](const UInt32* Key, Integer KeptCount, Integer RecType) {
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    for (Integer I = 0; I < L; ++I) {
      const Integer Pos = KeyPositions[static_cast<std::size_t>(I)];
      Rec->SetDataValue(I, dvvValueVx, I < KeptCount ? C.KeyValue(Pos, Key[I]) : Empty);
    }
    Rec->SetDataValue(RecTypeIndex, dvvValueVx, Variant(RecType));
    List->FetchRecord(std::move(Rec));
  };
  // The data record of a closed key, then the subtotals of the groups it
  // closes, innermost first.
  auto Close = [&](const UInt32* Prev, Integer Equal) {
    Append(Prev, L, 0);
    for (Integer M = L - 2; M >= Equal; --M) Append(Prev, M + 1, L - 1 - M);
  };
  List->BeginUpdate();
  TScopeGuard EndUpdate([List] { List->EndUpdate(); });
  const UInt32* Prev = Keys.data();
  for (std::size_t At = static_cast<std::size_t>(L); At < Keys.size(); At += static_cast<std::size_t>(L)) {
    ProgressStep(APercent);
    const UInt32* Cur = Keys.data() + At;
    Integer E = 0;
    while (E < L && Prev[E] == Cur[E]) ++E;
    Close(Prev, E);
    Prev = Cur;
  }
  Close(Prev, 0);
  Append(Prev, 0, L);
}

void TPivotDataSourceVx::FillColsTableData(TMemTableVx* Target, TMemTableVx* Source, Integer N) {
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count();
  FillKeyTable(Target, DistinctPrefixes(Cells().ColumnKeys(Source == FFullBaseTable.get()), C, std::min(N, C)),
               Positions(R, std::min(N, C)), 16);
}

void TPivotDataSourceVx::FillRowsTableData(TMemTableVx* Target, Integer N) {
  const Integer R = FActualRowFlds->Count();
  FillKeyTable(Target, DistinctPrefixes(Cells().RowKeys(), R, std::min(N, R)), Positions(0, std::min(N, R)), 36);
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

void TPivotDataSourceVx::MakeColsRowsTables() {
  const Cardinal Start = GetTickCountVx();
  // The cells in place of a sort: the key tables come from their distinct
  // keys, each key field's values ordered apart.
  ForgetBaseView();
  Cells();
  ReportProgress(16);
  MakeBaseColsTable();
  MakeColsTable();
  ReportProgress(17);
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

  const TPivotCellsVx& Cube = Cells();
  TPivotGroupsVx Groups(Cube, K + 1);
  ReportProgress(37);
  TRecordsListVx* List = FResultAggrTable->MemTableData()->RecordsList();
  const Variant Empty;
  const Variant One(1);
  // A record for the group of level Level: its key prefix, the level's aggregates.
  auto FlushLevel = [&](UInt32 Prev, Integer Level) {
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    for (Integer I = 0; I < K; ++I)
      Rec->SetDataValue(I, dvvValueVx, I < Level ? Cube.KeyValue(I, Cube.KeyId(Prev, I)) : Empty);
    Groups.Flush(Level, Rec.get(), K);
    Rec->SetDataValue(RecType, dvvValueVx, One);
    List->FetchRecord(std::move(Rec));
  };
  // The records are announced to the table's view once, at the end.
  TMemoryRecordVx* Last = nullptr;
  {
    List->BeginUpdate();
    TScopeGuard EndUpdate([List] { List->EndUpdate(); });
    // The cells in the order of rows, then columns: a group closes where
    // the key of the next cell leaves its prefix.
    const std::vector<UInt32> Order = Cube.CellsInOrder(Positions(0, K));
    if (!Order.empty()) {
      UInt32 Prev = Order.front();
      for (UInt32 Cell : Order) {
        ProgressStep(38);
        Integer E = 0;
        while (E < K && Cube.KeyId(Prev, E) == Cube.KeyId(Cell, E)) ++E;
        for (Integer L = K; L > E; --L) FlushLevel(Prev, L);
        Groups.Feed(Cell, 0, K + 1);
        Prev = Cell;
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
    Groups.Flush(0, Last, K);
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
  // Each pass walks the cells in the order of the first L column fields
  // and the row fields; the base table stays as it is.
  Cells();
  ReportProgress(60);
  for (Integer L = C; L >= 1; --L) {
    ReportProgress(80);
    FillInverseGaussMatrixForLevel(L);
    ReportProgress(80);
  }
  ReportProgress(99);
  LogTimeMetric("  MakeTransResultAggrTable", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::FillInverseGaussMatrixForLevel(Integer Level) {
  const Integer R = FActualRowFlds->Count(), C = FActualColFlds->Count(), K = R + C;
  const TPivotCellsVx& Cube = Cells();
  // Cell key position of key position i: column fields first, then row fields.
  std::vector<Integer> Pos(static_cast<std::size_t>(K));
  for (Integer I = 0; I < K; ++I) Pos[static_cast<std::size_t>(I)] = I < C ? R + I : I - C;
  auto Masked = [&](Integer I) { return I >= Level && I < C; };
  std::vector<Integer> Order = Positions(R, Level);
  for (Integer I = 0; I < R; ++I) Order.push_back(I);

  TRecordsListVx* List = FTransResultAggrTable->MemTableData()->RecordsList();
  TMTDataStructVx* Struct = FTransResultAggrTable->MemTableData()->DataStruct();
  const Integer RecType = Struct->FieldIndex(PivotRecTypeFieldNameVx);
  const Integer AggrLevel = Struct->FieldIndex(PivotAggrLevelFieldNameVx);
  const Variant Empty;
  const Variant One(1);
  const Variant LevelValue(Level);
  TPivotGroupsVx Groups(Cube, K + 1);

  auto Active = [&](Integer L) { return L >= C || L < Level; };
  auto Written = [&](Integer L) { return Level == C || L > C; };
  // Only the levels that are written are fed: the others are never read.
  const Integer FirstWritten = Level == C ? 1 : C + 1;
  auto FlushLevel = [&](UInt32 Prev, Integer L) {
    if (!Active(L)) return;
    if (!Written(L)) {
      Groups.Reset(L);
      return;
    }
    std::unique_ptr<TMemoryRecordVx> Rec = List->NewRecord();
    Groups.Flush(L, Rec.get(), K);
    Rec->SetDataValue(RecType, dvvValueVx, One);
    Rec->SetDataValue(AggrLevel, dvvValueVx, LevelValue);
    for (Integer I = 0; I < K; ++I) {
      const Integer P = Pos[static_cast<std::size_t>(I)];
      Rec->SetDataValue(I, dvvValueVx, I < L && !Masked(I) ? Cube.KeyValue(P, Cube.KeyId(Prev, P)) : Empty);
    }
    List->FetchRecord(std::move(Rec));
  };

  const std::vector<UInt32> Cells = Cube.CellsInOrder(Order);
  if (Cells.empty()) return;
  List->BeginUpdate();
  TScopeGuard EndUpdate([List] { List->EndUpdate(); });
  UInt32 Prev = Cells.front();
  for (UInt32 Cell : Cells) {
    ProgressStep(80);
    Integer E = 0;
    while (E < K && (Masked(E) || Cube.KeyId(Prev, Pos[static_cast<std::size_t>(E)]) ==
                                      Cube.KeyId(Cell, Pos[static_cast<std::size_t>(E)])))
      ++E;
    if (E <= K - 2)
      for (Integer L = K - 1; L > E; --L) FlushLevel(Prev, L);
    Groups.Feed(Cell, FirstWritten, K);
    Prev = Cell;
  }
  for (Integer L = K - 1; L >= 1; --L) FlushLevel(Prev, L);
}

}  // namespace vx
