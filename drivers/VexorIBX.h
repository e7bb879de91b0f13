#pragma once
// VexorIBX: the data-set features of the InterBase Express data sets for the
// data grids. They sort and filter in the SQL text ("SQL" of TIBQuery,
// "SelectSQL" of TIBDataSet and TIBTable), the filter values bound as the
// data set's parameters; a date in a local filter is written
// 'YYYY-MM-DD HH:NN:SS' in single quotes, which reads the same in every
// locale.
//
// The unit's start-up registers them (they are never removed).

#include "dbgrid/DBUtilsVx.h"

namespace vx {

class TIBSQLDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TIBSQLDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TIBSQLDatasetFeaturesVx();
  String GetServerTypeName(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) override;
  String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
};

class TIBSelectSQLDatasetFeaturesVx : public TIBSQLDatasetFeaturesVx {
  VX_CLASS(TIBSelectSQLDatasetFeaturesVx, TIBSQLDatasetFeaturesVx)
 public:
  TIBSelectSQLDatasetFeaturesVx() { SetSQLPropName("SelectSQL"); }
};

// The date literal of the InterBase data sets.
String IBXDateValueToSQLString(TDataSet* DataSet, const Variant& Value);

// Counted start-up and shut-down of the unit (the first start-up registers
// the features; shut-down keeps them).
void VexorIBXInitialization();
void VexorIBXFinalization();

}  // namespace vx
