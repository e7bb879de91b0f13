// The InterBase Express data sets' features for the data grids.

#include "drivers/VexorIBX.h"

#include "drivers/DriverPackagesVxInternal.h"
#include "platform/access/IBDatabase.h"

namespace vx {

// Lets a data grid filter InterBase Express data sets, with one fixed server type and date form
// for all of them. The derived class differs from its base only in the property that holds the SQL
// text. A static object registers both at program start.
VX_IMPLEMENT_CLASS(TIBSQLDatasetFeaturesVx)
VX_IMPLEMENT_CLASS(TIBSelectSQLDatasetFeaturesVx)

String IBXDateValueToSQLString(TDataSet*, const Variant& Value) { return drvpkg::DriverDateLiteral("INTRBASE", Value); }

TIBSQLDatasetFeaturesVx::TIBSQLDatasetFeaturesVx() { SetDateValueToSQLString(IBXDateValueToSQLString); }

// The name does not depend on the data set, so a null one is accepted too.
String TIBSQLDatasetFeaturesVx::GetServerTypeName(IDBGridFeaturesHostVx*, TDataSet*) { return "INTRBASE"; }

String TIBSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                              TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                              TDataSet* DataSet, bool IsLocalFilter) {
  // Server filters bind their dates as parameters.
  if (!IsLocalFilter && ServerFilterParams())
    return TSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, false);
  // Calls the installed function and not IBXDateValueToSQLString by name, so a function set later
  // through SetDateValueToSQLString takes effect here as well.
  return DateValueToSQLString()(DataSet, Value);
}

namespace {

// Stands before GVexorIBXUnit, whose constructor and destructor both use it.
drvpkg::TUnitStartCountVx GVexorIBXStart;

struct TVexorIBXUnit {
  TVexorIBXUnit() { VexorIBXInitialization(); }
  ~TVexorIBXUnit() { VexorIBXFinalization(); }
};
const TVexorIBXUnit GVexorIBXUnit;

}  // namespace

void VexorIBXInitialization() {
  if (!GVexorIBXStart.Start()) return;
  RegisterDatasetFeaturesVx(TIBSQLDatasetFeaturesVx::StaticClass(), TIBQuery::StaticClass());
  RegisterDatasetFeaturesVx(TIBSelectSQLDatasetFeaturesVx::StaticClass(), TIBDataSet::StaticClass());
  RegisterDatasetFeaturesVx(TIBSelectSQLDatasetFeaturesVx::StaticClass(), TIBTable::StaticClass());
}

void VexorIBXFinalization() {
  GVexorIBXStart.Stop();
}

}  // namespace vx
