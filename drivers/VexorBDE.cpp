// The BDE data sets' features for the data grids.

#include "drivers/VexorBDE.h"

#include "dbgrid/DBGridVx.h"
#include "drivers/DriverPackagesVxInternal.h"
#include "platform/access/DBTables.h"

namespace vx {

// Lets a data grid filter BDE queries and tables, in the data set's own Filter or in its SQL text.
// Dates written as text take the form of the database behind a query, which BDEDataSetServerType
// asks the engine for. Sorting is left to the base class, and a static object registers the
// features at program start.
VX_IMPLEMENT_CLASS(TBDEDatasetFeaturesVx)

String BDEDataSetServerType(TDataSet* DataSet) {
  auto* Query = dynamic_cast<TQuery*>(DataSet);
  if (!Query) return String();
  // The statement handle is usable only after preparation. The query is left prepared afterwards.
  if (!Query->Prepared()) Query->Prepare();
  hDBICur Cursor = nullptr;
  Check(DbiQGetBaseDescs(Query->StmtHandle(), &Cursor));
  String Type;
  try {
    STMTBaseDesc First;
    // Only the first base table counts, so a join over two databases takes the type of the first.
    // A failure here or in the next call leaves Type empty and raises nothing.
    if (DbiGetNextRecord(Cursor, dbiNOLOCK, &First, nullptr) == DBIERR_NONE) {
      DBDesc Desc;
      if (DbiGetDatabaseDesc(First.szDatabase, &Desc) == DBIERR_NONE) Type = Desc.szDbType;
    }
  } catch (...) {
    // The result goes unchecked here, so that the exception under way reaches the caller and not a
    // new one from the clean-up.
    DbiCloseCursor(&Cursor);
    throw;
  }
  Check(DbiCloseCursor(&Cursor));
  // The date form of Microsoft SQL Server goes by the name MSSQL.
  return Type == "SQL Server" ? String("MSSQL") : Type;
}

String BDEDateValueToSQLString(TDataSet* DataSet, const Variant& Value) {
  return drvpkg::DriverDateLiteral(BDEDataSetServerType(DataSet), Value);
}

TBDEDatasetFeaturesVx::TBDEDatasetFeaturesVx() { SetDateValueToSQLString(BDEDateValueToSQLString); }

void TBDEDatasetFeaturesVx::ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  auto* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->FiltersInDataSet()) {
    // The text goes in before Filtered, so switching the filter on does not apply an old text.
    DataSet->SetFilter(GetExpressionAsFilterString(Grid, GetOneExpressionAsLocalFilterString, BDEDateValueToSQLString));
    DataSet->SetFiltered(true);
    return;
  }
  ApplyFilterSQLBasedDataSet(Grid, DataSet, BDEDateValueToSQLString, IsReopen, "SQL");
}

String TBDEDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                            TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                            TDataSet* DataSet, bool IsLocalFilter) {
  if (!IsLocalFilter && ServerFilterParams())
    return TSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, false);
  return BDEDateValueToSQLString(DataSet, Value);
}

namespace {

drvpkg::TUnitStartCountVx GVexorBDEStart;

struct TVexorBDEUnit {
  TVexorBDEUnit() { VexorBDEInitialization(); }
  ~TVexorBDEUnit() { VexorBDEFinalization(); }
};
const TVexorBDEUnit GVexorBDEUnit;

}  // namespace

void VexorBDEInitialization() {
  if (!GVexorBDEStart.Start()) return;
  RegisterDatasetFeaturesVx(TBDEDatasetFeaturesVx::StaticClass(), TQuery::StaticClass());
  RegisterDatasetFeaturesVx(TBDEDatasetFeaturesVx::StaticClass(), TTable::StaticClass());
}

void VexorBDEFinalization() {
  GVexorBDEStart.Stop();
}

}  // namespace vx
