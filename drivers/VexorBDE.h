#pragma once
// VexorBDE: the data-set features of TQuery and TTable for the data grids.
// A local column filter goes into the data set's Filter (and Filtered); a
// server filter into the "SQL" text at the filter marker, its values bound
// as parameters. A date in a filter text takes the form of the server the
// query's database is (its database type; "SQL Server" is MSSQL), for the
// servers without a form of their own 'YYYY-MM-DD HH:NN:SS' in single quotes.
//
// The unit's start-up registers them (they are never removed).

#include "dbgrid/DBUtilsVx.h"

namespace vx {

class TBDEDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TBDEDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TBDEDatasetFeaturesVx();
  void ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
};

// The server type of a BDE data set for date literals: the database type of
// the database a query's statement names (prepared on demand); empty for
// other data sets. Engine errors pass on.
String BDEDataSetServerType(TDataSet* DataSet);
String BDEDateValueToSQLString(TDataSet* DataSet, const Variant& Value);

void VexorBDEInitialization();
void VexorBDEFinalization();

}  // namespace vx
