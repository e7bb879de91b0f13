// The dbExpress data sets' features for the data grids.

#include "drivers/VexorDBX.h"

#include "drivers/DriverPackagesVxInternal.h"
#include "platform/access/SqlExpr.h"

namespace vx {

// Lets a data grid filter dbExpress data sets with dates in the form of their server, which is
// known by the driver name of the connection. Two classes with different bases share DriverNameOf
// and the date function; one serves queries, the other data sets with a command text. In both, a
// date in a server filter goes to the base class as long as parameters are in use, and is written
// as a literal otherwise. A static object registers them at program start.
VX_IMPLEMENT_CLASS(TDBXSQLDatasetFeaturesVx)
VX_IMPLEMENT_CLASS(TDBXCommandTextDatasetFeaturesVx)

namespace {

String DriverNameOf(TDataSet* DataSet) {
  auto* D = dynamic_cast<TCustomSQLDataSet*>(DataSet);
  // A null data set, one of another class and one without a connection all give the same empty
  // name.
  return D && D->SQLConnection() ? D->SQLConnection()->DriverName() : String();
}

}  // namespace

String DBXDateValueToSQLString(TDataSet* DataSet, const Variant& Value) {
  return drvpkg::DriverDateLiteral(DriverNameOf(DataSet), Value);
}

TDBXSQLDatasetFeaturesVx::TDBXSQLDatasetFeaturesVx() { SetDateValueToSQLString(DBXDateValueToSQLString); }

String TDBXSQLDatasetFeaturesVx::GetServerTypeName(IDBGridFeaturesHostVx*, TDataSet* DataSet) {
  return DriverNameOf(DataSet);
}

String TDBXSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                               TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                               TDataSet* DataSet, bool IsLocalFilter) {
  // Server filters bind their dates as parameters.
  if (!IsLocalFilter && ServerFilterParams())
    return TSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, false);
  // Local filters come here, and so do server filters when parameters are switched off, since both
  // then carry the date as text.
  return DBXDateValueToSQLString(DataSet, Value);
}

TDBXCommandTextDatasetFeaturesVx::TDBXCommandTextDatasetFeaturesVx() {
  SetDateValueToSQLString(DBXDateValueToSQLString);
}

String TDBXCommandTextDatasetFeaturesVx::GetServerTypeName(IDBGridFeaturesHostVx*, TDataSet* DataSet) {
  return DriverNameOf(DataSet);
}

String TDBXCommandTextDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator,
                                                                       const Variant& Value, TColumnVx* Column,
                                                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                                       bool IsLocalFilter) {
  if (!IsLocalFilter && ServerFilterParams())
    return TSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, false);
  return DBXDateValueToSQLString(DataSet, Value);
}

namespace {

// Stands before GVexorDBXUnit so that it is built before the first start-up and destroyed after
// the last shut-down.
drvpkg::TUnitStartCountVx GVexorDBXStart;

struct TVexorDBXUnit {
  TVexorDBXUnit() { VexorDBXInitialization(); }
  ~TVexorDBXUnit() { VexorDBXFinalization(); }
};
const TVexorDBXUnit GVexorDBXUnit;

}  // namespace

void VexorDBXInitialization() {
  if (!GVexorDBXStart.Start()) return;
  RegisterDatasetFeaturesVx(TDBXSQLDatasetFeaturesVx::StaticClass(), TSQLQuery::StaticClass());
  RegisterDatasetFeaturesVx(TDBXCommandTextDatasetFeaturesVx::StaticClass(), TSQLDataSet::StaticClass());
}

void VexorDBXFinalization() {
  // Counts down and nothing more: the registered classes stay available to grids.
  GVexorDBXStart.Stop();
}

}  // namespace vx
