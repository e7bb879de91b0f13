// The ADO data sets' features for the data grids.

#include "drivers/VexorADO.h"

#include "dbgrid/DBGridVx.h"
#include "drivers/ADODataDriverVx.h"
#include "drivers/DriverPackagesVxInternal.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Gives data grids their sorting, filtering and copying for ADO data sets, with one feature class
// for data sets driven by an SQL text and one for those driven by a command text. The two classes
// have different bases, so the work they share sits in free functions to which their overrides
// forward. A copy runs through WriteThroughADO into WriteADODataSetToMemTable, which chooses
// between one bulk read and the memory table's default loader. A static object registers both
// classes at program start.
VX_IMPLEMENT_CLASS(TADOSQLDatasetFeaturesVx)
VX_IMPLEMENT_CLASS(TADOCommandTextDatasetFeaturesVx)

String ADODataSetServerTypeName(TDataSet* DataSet) {
  // The cast answers null for a null DataSet as well, so that case ends as MSACCESS and does not
  // fail.
  auto* D = dynamic_cast<TCustomADODataSet*>(DataSet);
  if (!D || !D->Connection()) return "MSACCESS";
  const String Provider = D->Connection()->Provider();
  // A search by rfind from position 0 can match only at the beginning, so this is a prefix test:
  // "SQLOLEDB.1" and "SQLNCLI11" give MSSQL, while "MSDASQL" falls through to MSACCESS.
  if (Provider.rfind("SQLOLEDB", 0) == 0 || Provider.rfind("SQLNCLI", 0) == 0) return "MSSQL";
  return "MSACCESS";
}

String ADODateValueToSQLString(TDataSet* DataSet, const Variant& Value) {
  return DateValueToDataBaseSQLString(ADODataSetServerTypeName(DataSet), Value);
}

namespace {

// A whole copy whose rows go in as fetched records: only then does the
// default loader add nothing of its own (auto-increment values, logged
// inserts, a record limit) that a bulk read would have to repeat.
bool BulkCopyApplies(TCustomMemTableVx* MemTable, Integer RecordCount, TLoadMode Mode, bool UseCachedUpdates) {
  // A RecordCount of zero or less sets no limit, so 0 allows the bulk copy and 10 does not. Cached
  // updates stand in the way only when the caller asks for them and the table has them switched
  // on.
  return Mode == lmCopy && RecordCount <= 0 && !(UseCachedUpdates && MemTable->CachedUpdates());
}

Integer BulkCopy(TCustomADODataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount) {
  // Remembered before Open, so that the guard closes only a data set that was opened here, on an
  // exception as well as on a normal return.
  const bool WasActive = DataSet->Active();
  DataSet->Open();
  TScopeGuard SourceBack([&] {
    if (!WasActive) DataSet->Close();
  });
  // The structure goes first, without rows: the fetch matches fields by name, so the table's
  // fields have to exist before the rows arrive.
  MemTable->DefaultLoadFromDataSet(DataSet, RecordCount, lmCopyStructureOnly, false);
  MemTable->DisableControls();
  // Guards run in reverse order of declaration: the table moves to its first record, then its
  // controls wake up, then the source closes.
  TScopeGuard Controls([&] { MemTable->EnableControls(); });
  if (!MemTable->Active()) MemTable->Open();
  // Leaves before MoveFirst, which is an error in ADO on a recordset without rows. The table stays
  // open with the new structure.
  if (DataSet->IsEmpty()) return 0;
  TADORecordset* Recordset = DataSet->Recordset();
  // GetRows reads from the current record onward, so a data set already open at its fifth row
  // would otherwise lose the first four.
  Recordset->MoveFirst();
  TScopeGuard ToFirst([&] { MemTable->First(); });
  return FetchADORecordsetRows(Recordset, MemTable->ShownMemTableData());
}

TNullComparisonSyntaxVx ADONullComparison(bool IsLocalFilter) {
  // In standard SQL a comparison with NULL is never true, so a server filter written Field = NULL
  // would find no rows. The Filter of an ADO recordset knows no IS NULL and takes the equals sign.
  return IsLocalFilter ? ncsAsEqualToNullVx : ncsAsIsNullVx;
}

// False means that DataSet is no ADO data set and Result was left untouched, so the inherited
// writer can take over. True means handled, even when zero records were copied.
bool WriteThroughADO(TDataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount, TLoadMode Mode,
                     bool UseCachedUpdates, Integer& Result) {
  auto* D = dynamic_cast<TCustomADODataSet*>(DataSet);
  if (!D) return false;
  Result = WriteADODataSetToMemTable(D, MemTable, RecordCount, Mode, UseCachedUpdates);
  return true;
}

// Takes the features by their base class, so that both ADO classes can pass themselves in. A data
// set of another kind is left as it is.
void SortThroughADO(TDatasetFeaturesVx* Features, TDataSet* DataSet, IDBGridFeaturesHostVx* Grid) {
  if (auto* D = dynamic_cast<TCustomADODataSet*>(DataSet)) D->SetSort(Features->BuildSortingString(Grid, DataSet));
}

}  // namespace

Integer WriteADODataSetToMemTable(TCustomADODataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount,
                                  TLoadMode Mode, bool UseCachedUpdates) {
  if (!DataSet || !MemTable) return 0;
  // With lmCopy and RecordCount 0 the call can go on to BulkCopy; with RecordCount 100 it ends
  // here in the default loader.
  if (!BulkCopyApplies(MemTable, RecordCount, Mode, UseCachedUpdates))
    return MemTable->DefaultLoadFromDataSet(DataSet, RecordCount, Mode, UseCachedUpdates);
  return BulkCopy(DataSet, MemTable, RecordCount);
}

// ---------------------------------------------------------------------------
// TADOSQLDatasetFeaturesVx

TADOSQLDatasetFeaturesVx::TADOSQLDatasetFeaturesVx() {
  // The literal depends on the provider behind each data set, so a function is installed here and
  // not a fixed format.
  SetDateValueToSQLString(ADODateValueToSQLString);
  SetSupportsLocalLike(true);
}

TNullComparisonSyntaxVx TADOSQLDatasetFeaturesVx::NullComparisonSyntax(IDBGridFeaturesHostVx*, TDataSet*,
                                                                       bool IsLocalFilter) {
  return ADONullComparison(IsLocalFilter);
}

bool TADOSQLDatasetFeaturesVx::IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                     bool IsLocalFilter) {
  return !IsLocalFilter && TSQLDatasetFeaturesVx::IsInOperatorSupported(Grid, DataSet, IsLocalFilter);
}

bool TADOSQLDatasetFeaturesVx::WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx* MemTable,
                                                      Integer RecordCount, TLoadMode Mode, bool UseCachedUpdates,
                                                      Integer& Result) {
  // The short circuit keeps the inherited writer from copying a second time once the ADO path has
  // handled the call.
  return WriteThroughADO(DataSet, MemTable, RecordCount, Mode, UseCachedUpdates, Result) ||
         TSQLDatasetFeaturesVx::WriteDataSetToMemTable(DataSet, MemTable, RecordCount, Mode, UseCachedUpdates,
                                                       Result);
}

void TADOSQLDatasetFeaturesVx::ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  auto* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->SortsInDataSet())
    SortDataInADODataSet(Grid, DataSet);
  else
    TSQLDatasetFeaturesVx::ApplySorting(Sender, DataSet, IsReopen);
}

String TADOSQLDatasetFeaturesVx::GetSQLFilterMarker(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) {
  // 1=1 holds for every row, so WHERE 1=1 AND Price > 5 selects the same rows as WHERE Price > 5.
  // Providers not recognised as SQL Server get this marker too, because their type name falls back
  // to MSACCESS.
  if (GetServerTypeName(Grid, DataSet) == "MSACCESS") return "1=1 AND";
  return TSQLDatasetFeaturesVx::GetSQLFilterMarker(Grid, DataSet);
}

String TADOSQLDatasetFeaturesVx::GetServerTypeName(IDBGridFeaturesHostVx*, TDataSet* DataSet) {
  // A null data set gives an empty name here, so GetSQLFilterMarker takes the inherited marker for
  // it.
  return DataSet ? ADODataSetServerTypeName(DataSet) : String();
}

void TADOSQLDatasetFeaturesVx::SortDataInADODataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) {
  SortThroughADO(this, DataSet, Grid);
}

// ---------------------------------------------------------------------------
// TADOCommandTextDatasetFeaturesVx

TADOCommandTextDatasetFeaturesVx::TADOCommandTextDatasetFeaturesVx() {
  SetDateValueToSQLString(ADODateValueToSQLString);
  SetSupportsLocalLike(true);
}

TNullComparisonSyntaxVx TADOCommandTextDatasetFeaturesVx::NullComparisonSyntax(IDBGridFeaturesHostVx*, TDataSet*,
                                                                               bool IsLocalFilter) {
  return ADONullComparison(IsLocalFilter);
}

bool TADOCommandTextDatasetFeaturesVx::IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                             bool IsLocalFilter) {
  return !IsLocalFilter && TCommandTextDatasetFeaturesVx::IsInOperatorSupported(Grid, DataSet, IsLocalFilter);
}

bool TADOCommandTextDatasetFeaturesVx::WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx* MemTable,
                                                              Integer RecordCount, TLoadMode Mode,
                                                              bool UseCachedUpdates, Integer& Result) {
  return WriteThroughADO(DataSet, MemTable, RecordCount, Mode, UseCachedUpdates, Result) ||
         TCommandTextDatasetFeaturesVx::WriteDataSetToMemTable(DataSet, MemTable, RecordCount, Mode,
                                                               UseCachedUpdates, Result);
}

void TADOCommandTextDatasetFeaturesVx::ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  auto* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->SortsInDataSet())
    SortDataInADODataSet(Grid, DataSet);
  else
    TCommandTextDatasetFeaturesVx::ApplySorting(Sender, DataSet, IsReopen);
}

void TADOCommandTextDatasetFeaturesVx::SortDataInADODataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) {
  SortThroughADO(this, DataSet, Grid);
}

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

namespace {

// Has to stand before VexorADOUnit: objects of one file are built in order of declaration and
// destroyed in reverse, so the counter outlives the last shut-down.
drvpkg::TUnitStartCountVx GVexorADOStart;

struct TVexorADOUnit {
  TVexorADOUnit() { VexorADOInitialization(); }
  ~TVexorADOUnit() { VexorADOFinalization(); }
};
const TVexorADOUnit VexorADOUnit;

}  // namespace

void VexorADOInitialization() {
  if (!GVexorADOStart.Start()) return;
  // A TADOQuery is a TCustomADODataSet as well and fits both registrations; this entry is what
  // gives it the SQL features.
  RegisterDatasetFeaturesVx(TADOSQLDatasetFeaturesVx::StaticClass(), TADOQuery::StaticClass());
  RegisterDatasetFeaturesVx(TADOCommandTextDatasetFeaturesVx::StaticClass(), TCustomADODataSet::StaticClass());
}

// The features stay registered: grids may still ask for them while the
// library unloads.
void VexorADOFinalization() {
  GVexorADOStart.Stop();
}

}  // namespace vx
