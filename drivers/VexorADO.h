#pragma once
// VexorADO: the data-set features of the ADO data sets for the data grids.
// An ADO query sorts and filters at the server by rewriting its SQL text
// (filter values as parameters), or locally through its own Sort and Filter;
// every other ADO data set does the same through its CommandText. Both know
// the server type behind the data set (Microsoft SQL Server or Access, from
// the connection's OLE DB provider) for date literals, and copy an ADO data
// set into an in-memory table in one GetRows call.
//
// The unit's start-up registers TADOSQLDatasetFeaturesVx for TADOQuery and
// TADOCommandTextDatasetFeaturesVx for TCustomADODataSet; nothing removes them.

#include "dbgrid/DBUtilsVx.h"
#include "platform/access/ADODB.h"

namespace vx {

class TCustomMemTableVx;

// "MSSQL" when the data set's connection component names an OLE DB provider
// beginning with "SQLOLEDB" or "SQLNCLI" (this letter case), else "MSACCESS"
// (also for a data set without a connection component).
String ADODataSetServerTypeName(TDataSet* DataSet);
// A date literal for the data set's server type.
String ADODateValueToSQLString(TDataSet* DataSet, const Variant& Value);

// Copies DataSet into MemTable and answers the number of records copied,
// with the records and structure DefaultLoadFromDataSet gives for the same
// arguments. A whole copy into a table without cached updates reads all rows
// in one GetRows call, matching fields by name with letter case ignored.
Integer WriteADODataSetToMemTable(TCustomADODataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount,
                                  TLoadMode Mode, bool UseCachedUpdates);

// The features of an ADO query (its "SQL" text).
class TADOSQLDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TADOSQLDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TADOSQLDatasetFeaturesVx();

  // Equality with NULL in a local filter, IS NULL at the server.
  TNullComparisonSyntaxVx NullComparisonSyntax(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                               bool IsLocalFilter) override;
  // The ADO filter syntax has no IN.
  bool IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  bool WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount, TLoadMode Mode,
                              bool UseCachedUpdates, Integer& Result) override;
  // A grid's local sort goes to the data set's Sort; other senders are ignored.
  void ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  // "1=1 AND" for Access, else the inherited marker.
  String GetSQLFilterMarker(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) override;
  String GetServerTypeName(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) override;
  // Sets the data set's Sort from the grid's sort markers.
  void SortDataInADODataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);
};

// The features of every other ADO data set (its "CommandText").
class TADOCommandTextDatasetFeaturesVx : public TCommandTextDatasetFeaturesVx {
  VX_CLASS(TADOCommandTextDatasetFeaturesVx, TCommandTextDatasetFeaturesVx)
 public:
  TADOCommandTextDatasetFeaturesVx();

  TNullComparisonSyntaxVx NullComparisonSyntax(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                               bool IsLocalFilter) override;
  bool IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  bool WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount, TLoadMode Mode,
                              bool UseCachedUpdates, Integer& Result) override;
  void ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  void SortDataInADODataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);
};

// The unit's start-up and shut-down, counted: only the first start-up and
// the last shut-down act.
void VexorADOInitialization();
void VexorADOFinalization();

}  // namespace vx
