#pragma once
// VexorMTV: the data-set features of the in-memory table for the data
// grids. Sorting and column filtering happen in the table itself (the
// grid's SortLocal, its filter's Local) or at the source of the table's
// data driver: the provider data set's own features, the filter and
// order-by texts of an SQL data driver, or its rewritten select text, after
// which the table reads anew. Besides: text search in a table shown as a
// tree, the filter drop-down lists and the distinct values of a field.
//
// The unit's start-up registers one instance for TCustomMemTableVx.
// Everything here is for the UI thread.

#include "dbfeatures/DBUtilsVx.h"
#include "platform/db/DataSet.h"

namespace vx {

class TCustomMemTableVx;
class TCustomSQLDataDriverVx;
class TMemRecTreeNodeVx;

// How a local sort by field names reaches the table: False (the start)
// calls its SortByFields, True sets its SortOrder.
extern bool SortInView;

class TMTVDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TMTVDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TMTVDatasetFeaturesVx();

  // "%".
  String GetLikeWildcardForSeveralCharacters() override;
  // The tree search in a table shown as a tree, else the inherited one.
  bool LocateText(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                  TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                  TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeOut,
                  const TLocateTextCheckValueEventVx& CheckValueEvent) override;
  // In the table (the grid's filter is local) or at the data driver's
  // source, after which the table reads anew.
  void ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  bool IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  String FilterFieldNameToStrValue(const String& FieldName, TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                   TDataSet* DataSet, bool IsLocalFilter) override;
  // In the table (the grid's SortLocal) or at the data driver's source.
  void ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  // Remembers the tree node current when the dialog opens: tree searches
  // in its level or below it start from there.
  bool ExecuteFindDialog(TObject* Sender, const String& Text, const String& FieldName, bool Modal) override;
  void FillSTFilterListDataValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column, TStrings* Items) override;
  // The command entries with "(Not empty)" and without "(Empty)".
  void FillSTFilterListCommandValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column, TStrings* Items) override;
  // The table's distinct values of the field; Items stays as it was for
  // anything but a field of an open in-memory table.
  void FillFieldUniqueValues(TField* Field, TStrings* Items) override;

 private:
  // The node the find dialog opened on, held by its record's bookmark (a
  // node does not outlive a rebuild of the tree).
  TBookmark FBaseBookmark;
  TDataSet* FBaseTable = nullptr;
};

// The grid's sort markers into an SQL data driver: its order-by text when
// it supports one, else the ORDER BY clause of its select text.
void ApplySortingForSQLDataDriver(IDBGridFeaturesHostVx* Grid, TCustomSQLDataDriverVx* Driver, bool SortUsingFieldName);
// The grid's column filters into an SQL data driver, the values as
// parameters of its select command: its filter text when it supports one,
// else the marker line of its select text (" and (condition)").
void ApplyFilterForSQLDataDriver(IDBGridFeaturesHostVx* Grid, TCustomSQLDataDriverVx* Driver,
                                 const TDateValueToSQLStringProcVx& DateValueToSQLString);
// Text search over the tree nodes of the grid's in-memory table. BaseNode
// is the node the ranges "current level" and "current node" start from
// (the current node when nil).
bool LocateTextInTree(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                      TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching,
                      TLocateTextTreeFindRangeVx TreeFindRange, TMemRecTreeNodeVx* BaseNode,
                      const TLocateTextCheckValueEventVx& CheckValueEvent);

}  // namespace vx
