#pragma once
// VexorDBX: the data-set features of the dbExpress data sets for the data
// grids: TSQLQuery sorts and filters in its "SQL" text, TSQLDataSet in its
// "CommandText", the filter values bound as parameters. A date in a local
// filter takes the form of the connection's server (its driver name); for
// the servers without a form of their own it is 'YYYY-MM-DD HH:NN:SS' in
// single quotes.
//
// The unit's start-up registers them (they are never removed).

#include "dbgrid/DBUtilsVx.h"

namespace vx {

class TDBXSQLDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TDBXSQLDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TDBXSQLDatasetFeaturesVx();
  // The data set's connection driver name (empty without a connection).
  String GetServerTypeName(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) override;
  String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
};

class TDBXCommandTextDatasetFeaturesVx : public TCommandTextDatasetFeaturesVx {
  VX_CLASS(TDBXCommandTextDatasetFeaturesVx, TCommandTextDatasetFeaturesVx)
 public:
  TDBXCommandTextDatasetFeaturesVx();
  String GetServerTypeName(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) override;
  String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
};

// The date literal for a dbExpress data set, by its connection's driver name.
String DBXDateValueToSQLString(TDataSet* DataSet, const Variant& Value);

void VexorDBXInitialization();
void VexorDBXFinalization();

}  // namespace vx
