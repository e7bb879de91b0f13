#pragma once
// DBUtilsVx: data-set features for the grids and the in-memory table: the
// features registry and base strategy, the column filter expression, its
// parser and filter strings, sort requests, LIKE matching, the features of
// SQL text data sets and the chains of data-set event hooks.
//
// The features know no grid class: a grid is an IDBGridFeaturesHostVx, the
// few things they ask of it, and its columns are handles they pass back to
// it (TColumnVx is only declared here).
//
// Everything here is for the UI thread.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Variant.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class IDBGridFeaturesHostVx;
class TColumnVx;
class TMTDataStructVx;
class TMTDataFieldVx;
class TCustomMemTableVx;
enum TLoadMode : int;
class TStrings;
class TField;
class TBMListVx;

// ===========================================================================
// Column filter expression
// ===========================================================================

// Operators of a column filter condition. foValue marks a bare value while
// parsing; foEqualToNull and foNotEqualToNull are the "= Null" and "<> Null"
// forms of the null tests used when writing filter strings.
enum TSTFilterOperatorVx {
  foNon,
  foEqual,
  foNotEqual,
  foGreaterThan,
  foLessThan,
  foGreaterOrEqual,
  foLessOrEqual,
  foLike,
  foNotLike,
  foIn,
  foNotIn,
  foNull,
  foNotNull,
  foAND,
  foOR,
  foValue,
  foEqualToNull,
  foNotEqualToNull
};
VX_ENUM_NAMES(TSTFilterOperatorVx, foNon, foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual,
              foLessOrEqual, foLike, foNotLike, foIn, foNotIn, foNull, foNotNull, foAND, foOR, foValue, foEqualToNull,
              foNotEqualToNull)
constexpr std::size_t STFilterOperatorCountVx = std::size_t(foNotEqualToNull) + 1;

// The operator a bare value (one without an operator of its own) takes.
enum TSTFilterDefaultOperatorVx {
  fdoAuto,
  fdoEqual,
  fdoNotEqual,
  fdoGreaterThan,
  fdoLessThan,
  fdoGreaterOrEqual,
  fdoLessOrEqual,
  fdoLike,
  fdoNotLike,
  fdoIn,
  fdoNotIn,
  fdoBeginsWith,
  fdoDoesntBeginWith,
  fdoEndsWith,
  fdoDoesntEndWith,
  fdoContains,
  fdoDoesntContain
};
VX_ENUM_NAMES(TSTFilterDefaultOperatorVx, fdoAuto, fdoEqual, fdoNotEqual, fdoGreaterThan, fdoLessThan,
              fdoGreaterOrEqual, fdoLessOrEqual, fdoLike, fdoNotLike, fdoIn, fdoNotIn, fdoBeginsWith,
              fdoDoesntBeginWith, fdoEndsWith, fdoDoesntEndWith, fdoContains, fdoDoesntContain)

// The kind of a column's values; decides how operand texts are typed.
enum TSTOperandTypeVx { botNon, botString, botNumber, botDateTime, botBoolean };
VX_ENUM_NAMES(TSTOperandTypeVx, botNon, botString, botNumber, botDateTime, botBoolean)

// A parsed column filter: at most two conditions joined by AND or OR. An
// operand is Null, a string, a number, a date-time or (IN lists) a zero-based
// variant array of such values. ExpressionType is set by the caller before
// parsing and never changed by the parser.
struct TSTFilterExpressionVx {
  TSTOperandTypeVx ExpressionType = botNon;
  TSTFilterOperatorVx Operator1 = foNon;
  Variant Operand1 = Null();
  TSTFilterOperatorVx Relation = foNon;
  TSTFilterOperatorVx Operator2 = foNon;
  Variant Operand2 = Null();
};

// The operators, the relation and both operands cleared; ExpressionType kept.
void ClearSTFilterExpression(TSTFilterExpressionVx& Expression);

// Parses a filter text such as ">= 10 AND <= 20", "~ a%", "in (1,2,null)",
// "= null", "'O''Brien'" or a bare value into Expression. A bare value takes
// DefaultOperator. Two single quotes inside a quoted value read as one.
// Raises Exception with a fixed text followed by the whole trimmed text on a
// syntax error; Expression is then left partly filled, so callers parse into
// a copy. True only when a second condition was parsed.
bool ParseSTFilterExpressionVx(const String& Text, TSTFilterExpressionVx& Expression,
                               TSTFilterDefaultOperatorVx DefaultOperator);

// The character at a 1-based byte position, '\0' outside the text.
char CharAtPos(const String& Text, Integer Pos);

// Display text of each operator, used to write an expression back as text.
extern std::array<String, STFilterOperatorCountVx> STFilterOperatorsStrMapVx;
// Replaces the like, in, null, AND and OR entries above with the language
// texts that are not empty (the negated forms get the "not" text and a blank
// in front). Nothing in the library calls it; an application may.
void InitSTFilterOperatorsStrMap();

// The operators as written in filter strings and SQL conditions.
extern const std::array<String, STFilterOperatorCountVx> STFilterOperatorsSQLStrMapVx;

// Operand type per field data type.
constexpr std::size_t STFldTypeCountVx = std::size_t(ftSingle) + 1;
extern const std::array<TSTOperandTypeVx, STFldTypeCountVx> STFldTypeMapVx;

// The words of the filter syntax in the user's language, besides the English
// NOT, LIKE, IN, NULL, AND and OR that always work; an empty text takes no
// part. An application localises them before InitSTFilterOperatorsStrMap.
extern String SNotOperatorVx;    // "Not"
extern String SLikePredicatVx;   // empty
extern String SInPredicatVx;     // "In"
extern String SNullConstVx;      // "Null"
extern String SAndOperatorVx;    // "AND"
extern String SOrOperatorVx;     // "OR"

// The brackets around field names in local filter strings.
extern const String LFBr;
extern const String RFBr;

// ===========================================================================
// Filter strings
// ===========================================================================

// How null tests are written: "Is Null" or "= Null".
enum TNullComparisonSyntaxVx { ncsAsIsNullVx, ncsAsEqualToNullVx };
VX_ENUM_NAMES(TNullComparisonSyntaxVx, ncsAsIsNullVx, ncsAsEqualToNullVx)

// How a local filter reaches the data set: its Filter text or its
// record-filter event.
enum TLocalFilterApplyingWayVx { lfawPropertyFilterVx, lfawEventFilterVx };
VX_ENUM_NAMES(TLocalFilterApplyingWayVx, lfawPropertyFilterVx, lfawEventFilterVx)

// (DataSet, Value) -> a date literal.
using TDateValueToSQLStringProcVx = std::function<String(TDataSet* DataSet, const Variant& Value)>;
class TSQLFilterParamsVx;
class TParams;

// The text of one condition: (Operator, Operand, FieldName, DataSet,
// DateValueToSQLString, SupportsLike, NullComparisonSyntax, InOperIsSupported,
// Params). With Params the values go there and the text names them.
using TOneExpressionFilterStringProcVx =
    std::function<String(TSTFilterOperatorVx Operator, const Variant& Operand, const String& FieldName,
                         TDataSet* DataSet, const TDateValueToSQLStringProcVx& DateValueToSQLString,
                         bool SupportsLike, TNullComparisonSyntaxVx NullComparisonSyntax, bool InOperIsSupported,
                         TSQLFilterParamsVx* Params)>;

// The condition of all column filters of a grid, one column's condition
// after another joined by AND; empty without a data source or data set.
String GetExpressionAsFilterString(IDBGridFeaturesHostVx* Grid,
                                   const TOneExpressionFilterStringProcVx& OneExpressionFormatter,
                                   const TDateValueToSQLStringProcVx& DateValueToSQLString, bool UseFieldOrigin = false,
                                   bool SupportsLike = true,
                                   TNullComparisonSyntaxVx NullComparisonSyntax = ncsAsIsNullVx,
                                   bool IsInOperatorSupported = true, TSQLFilterParamsVx* Params = nullptr);
// One condition for a data set's Filter: field names in brackets, text
// values in single quotes with every inner quote doubled.
String GetOneExpressionAsLocalFilterString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                           const String& FieldName, TDataSet* DataSet,
                                           const TDateValueToSQLStringProcVx& DateValueToSQLString, bool SupportsLike,
                                           TNullComparisonSyntaxVx NullComparisonSyntax, bool InOperIsSupported,
                                           TSQLFilterParamsVx* Params = nullptr);
// One condition for an SQL WHERE clause: field names as SQL identifiers.
// With Params every value, each IN element included, goes there and the
// text names it (":VX_FILTER_1", ...); without, values are written in:
// "." as decimal separator, text quoted with inner quotes doubled.
String GetOneExpressionAsSQLWhereString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                        const String& FieldName, TDataSet* DataSet,
                                        const TDateValueToSQLStringProcVx& DateValueToSQLString, bool SupportsLike,
                                        TNullComparisonSyntaxVx NullComparisonSyntax, bool InOperIsSupported,
                                        TSQLFilterParamsVx* Params = nullptr);

// ===========================================================================
// Sort requests
// ===========================================================================

// One term of the order a grid asks of its data. FieldName is the name as
// the grid spells it (a column's field name, or one key of a lookup
// column's key fields); Field is that field of the data set, nil where
// there is none.
struct TGridSortTermVx {
  String FieldName;
  TField* Field = nullptr;
  bool Descending = false;
};
using TGridSortTermsVx = std::vector<TGridSortTermVx>;

// What a sort request holds besides one term per sort-marked column.
struct TGridSortScopeVx {
  bool GroupLevels = false;  // the active group levels first, by their columns
  bool LookupKeys = false;   // a lookup column as its key fields, each in the column's direction
  bool FieldsOnly = false;   // no term for a column without a field
};

// The grid's sort request, as the grid answers it (the data grid: the
// active group levels when asked, in the levels' order and sort orders,
// then the sort-marked columns in their order, descending as its Center
// says for the column's marker, without a Center a down marker). Empty for
// nil.
TGridSortTermsVx GridSortTerms(IDBGridFeaturesHostVx* Grid, const TGridSortScopeVx& Scope = {});

// How sort terms are named in a text.
enum TGridSortNamingVx {
  gsnBracketsVx,      // "[A], [B] DESC": a data set's sort property
  gsnSQLNamesVx,      // "A, B DESC" with SQL identifiers: an ORDER BY list
  gsnFieldNumbersVx,  // "1, 2 DESC": the fields' numbers in the result set
  gsnMemTableVx       // "A ,B  DESC" with WrapFieldName: the in-memory table's sort text
};
VX_ENUM_NAMES(TGridSortNamingVx, gsnBracketsVx, gsnSQLNamesVx, gsnFieldNumbersVx, gsnMemTableVx)

// The terms as one text named as Naming says; empty for no terms. Field
// numbers raise "Sorting by this column is not possible" for a term whose
// field has none (no field, or a calculated or lookup one).
String GridSortTermsText(const TGridSortTermsVx& Terms, TGridSortNamingVx Naming);

// The name as a sort text takes it: in brackets when it holds a blank, a
// quote, a comma or a semicolon.
String WrapFieldName(const String& Name);

// ===========================================================================
// Pattern matching and text location
// ===========================================================================

// LIKE matching with "%" for any run of characters and "_" for one
// character (the wildcard parameters are accepted but not used).
bool StringIsMatchLikePattern(const String& Value, const String& Pattern, bool CaseInsensitive,
                              const String& OneCharWildcard = "_", const String& SeveralCharsWildcard = "%");

// The rough form of a text: accented Latin letters lose their accents, and
// only letters, digits, the blank and the punctuation that filters and
// searches use stay (parentheses, "*", "_", "`", "|" and control characters
// go). Unused until an application sets MakeStringRoughProcVx to it.
String DefaultMakeStringRoughVx(const String& S);

// (S1, S2) -> <0, 0, >0, ignoring case. The rough position and search
// routines (RoughStringPosProcVx, RoughStringSearchProcVx and
// MakeStringRoughProcVx) live with the tool controls.
using TRoughStringCompareProcVx = Integer (*)(const String& S1, const String& S2);
// Replaceable; DefaultRoughStringCompareVx.
extern TRoughStringCompareProcVx RoughStringCompareProcVx;
// Both texts through MakeStringRoughProcVx when it is set, then
// DefaultCaseInsensitiveStringCompareVx.
Integer DefaultRoughStringCompareVx(const String& S1, const String& S2);
// The locale's case-insensitive comparison.
Integer DefaultCaseInsensitiveStringCompareVx(const String& S1, const String& S2);

// A text search may ask this of every cell it tests: (Column, Found, Text);
// set Found to accept the cell.
using TLocateTextCheckValueEventVx = std::function<void(TColumnVx* Column, bool& Found, const String& Text)>;

// The library's text search over the cells of a grid's data set, which the
// grid carries out (its LocateCellText; false for nil). TimeOut in
// milliseconds, 0 for none. True when a cell was found: the data set is then
// on its record and the found column is current; otherwise the position is
// restored.
bool DefaultLocateDatasetTextVx(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                                TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                TLocateTextMatchingVx Matching, Integer TimeOut,
                                const TLocateTextCheckValueEventVx& CheckValueEvent);
// Through the data set's features when it has some, else the search above;
// no time-out.
bool LocateDatasetTextVx(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                         TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                         TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                         const TLocateTextCheckValueEventVx& CheckValueEvent);

// ===========================================================================
// What the features ask of a grid
// ===========================================================================

// What the features read of one column for its filter.
struct TGridColumnConditionVx {
  // The parsed filter; ExpressionType botNon without one.
  TSTFilterExpressionVx Expression;
  // The field the condition tests: a lookup column's first key field, else
  // the column's field; and the column's own field, whose value a record
  // is matched with.
  TField* Field = nullptr;
  TField* ColumnField = nullptr;
  // The name the condition uses (the filter's field name, else the
  // column's) and the data field the filter names of its own (empty when
  // none: only then may a field's origin stand for the name).
  String FieldName;
  String DataField;
  // Whether the condition tests one field (a lookup column with one key
  // field, or a column with a field): its values then take that field's type.
  bool OneField = false;
};

// The grid as the data-set features see it: the data set it shows, its sort
// request and column filters, where it sorts and filters, and the few
// services of its own they call on. The data grid implements it; a column
// is a handle the features only pass back. Every grid operation of
// TDatasetFeaturesVx receives one (nil where there is no grid).
class IDBGridFeaturesHostVx {
 public:
  virtual ~IDBGridFeaturesHostVx() = default;

  // The data set of the grid's data source; nil without either.
  virtual TDataSet* FeaturesDataSet() = 0;
  // The sort request that GridSortTerms answers.
  virtual TGridSortTermsVx SortRequest(const TGridSortScopeVx& Scope) = 0;
  // Whether the grid sorts, and filters, in the data set it shows rather
  // than at the data's source.
  virtual bool SortsInDataSet() = 0;
  virtual bool FiltersInDataSet() = 0;

  // Every column, in the grid's order, and what its filter says.
  virtual std::vector<TColumnVx*> FilterColumns() = 0;
  virtual TGridColumnConditionVx ColumnCondition(TColumnVx* Column) = 0;
  // Filters through the grid's own hook of the data set's record filter
  // (taken away when no column filters).
  virtual void ApplyRecordFilterHook() = 0;
  // The grid's standard entries of a column's filter drop-down list.
  virtual void FillStandardFilterValues(TColumnVx* Column, TStrings* Items) = 0;
  virtual void FillStandardFilterCommands(TColumnVx* Column, TStrings* Items, bool AddEmpty, bool AddNotEmpty) = 0;

  // The selected records, nil where the grid has none.
  virtual TBMListVx* SelectedRowList() = 0;
  // The visible columns and the current one's index among them.
  virtual std::vector<TColumnVx*> SearchColumns() = 0;
  virtual Integer CurrentColumnIndex() = 0;
  virtual void SetCurrentColumnIndex(Integer Index) = 0;
  // A column's field name, and its cell text on the current record: the
  // text shown when Formatted, else the field's text (empty without one).
  virtual String ColumnFieldName(TColumnVx* Column) = 0;
  virtual String ColumnCellText(TColumnVx* Column, bool Formatted) = 0;
  // The library's text search over the grid's cells (DefaultLocateDatasetTextVx).
  virtual bool LocateCellText(const String& FieldName, const String& Text, TLocateTextOptionsVx Options,
                              TLocateTextDirectionVx Direction, TLocateTextMatchingVx Matching, Integer TimeOut,
                              const TLocateTextCheckValueEventVx& CheckValueEvent) = 0;
  // Opens the grid's find dialog; false when none is installed.
  virtual bool ShowFindDialog(const String& Text, bool Modal) = 0;

  // A sort the grid does by the values it shows rather than by fields:
  // whether it needs one, the type of the values per sort-marked column
  // (in their order), and the value of the marked column Index for the
  // record being compared.
  virtual bool SortsByShownValues() = 0;
  virtual std::vector<TFieldType> ShownValueTypes() = 0;
  virtual void ShownSortValue(Variant& Value, Integer Index) = 0;
};

// ===========================================================================
// Data-set features
// ===========================================================================

// A class reference to a data-set class, and to a features class.
using TDataSetClass = TClass;
using TDatasetFeaturesVxClass = TClass;

// (Sender, DataSet, FieldName, Operation, FilterText).
using TSimpleTextApplyFilterVx = std::function<void(TObject* Sender, TDataSet* DataSet, const String& FieldName,
                                                    TLSAutoFilterTypeVx Operation, const String& FilterText)>;

// The strategy through which the grids sort, filter, search and move
// the records of one class of data set. One instance per registered
// data-set class lives in the registry below; it keeps no per-grid state
// (every operation receives the grid and the data set). The base filters
// locally through the data set's Filter text; subclasses sort and filter
// their own way. It also answers the axis grid's questions.
class TDatasetFeaturesVx : public TObject, public TAxisGridDatasetFeaturesVx {
  VX_CLASS(TDatasetFeaturesVx, TObject)
 public:
  TDatasetFeaturesVx() = default;

  // The data-set class this instance was registered for.
  TDataSetClass DataSetClass() const { return FDataSetClass; }

  // Sort-marked columns as bracketed field names, ", "-separated, " DESC"
  // after descending ones; a lookup column as its key fields.
  virtual String BuildSortingString(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);
  // Data and internal-calculated fields.
  virtual bool CanFilterField(TField* Field);
  // Text-like field types.
  virtual bool CheckFieldForSimpleTextFilter(TField* Field);
  // Whether the current record passes every column filter of the grid.
  virtual bool CheckCurrentRecordMatchesGridSTFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);
  virtual bool CheckCurrentRecordMatchesGridSTFilterColumn(TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                           TDataSet* DataSet);
  virtual bool CheckCurrentRecordMatchesSimpleExpression(TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                         TDataSet* DataSet, TSTFilterOperatorVx Operator,
                                                         const Variant& Operand);
  // The in-memory table's data field for a framework field of this class of
  // data set, when the features build it their own way; nil (the base)
  // leaves it to the structure's default build.
  virtual TMTDataFieldVx* CreateAndAsignMTDateField(TMTDataStructVx* DataStruct, TField* Field);
  // Copies DataSet's records into an in-memory table when this class of
  // data set copies its own way (Result the records copied); false (the
  // base) leaves the copy to the table's default.
  virtual bool WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx* MemTable, Integer RecordCount,
                                      TLoadMode Mode, bool UseCachedUpdates, Integer& Result);
  // "*".
  String GetLikeWildcardForSeveralCharacters() override;
  virtual TLocalFilterApplyingWayVx GetLocalFilterApplyingWay();
  // DefaultLocateDatasetTextVx with everything but the tree range.
  virtual bool LocateText(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                          TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                          TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange, Integer TimeOut,
                          const TLocateTextCheckValueEventVx& CheckValueEvent);
  // Moves the records of BookmarkList to ToRecNo (rows dragged inside the
  // grid); whether the data set can be modified. CheckOnly moves nothing.
  virtual bool MoveRecords(TObject* Sender, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly);
  virtual TNullComparisonSyntaxVx NullComparisonSyntax(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                       bool IsLocalFilter);
  // Sender must be a grid host (nil does nothing): ApplyGridLocalFilter.
  virtual void ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen);
  virtual void ApplyGridLocalFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsReopen);
  virtual String GetGridFilterAsFilterString(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  virtual String GetColumnExpressionAsFilterString(TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                   bool IsLocalFilter);
  virtual String GetBinaryExpressionAsFilterString(const String& FieldName, TSTFilterOperatorVx Operator,
                                                   const Variant& Operand, TColumnVx* Column,
                                                   IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  virtual String GetColumnFilterFieldName(TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                          bool IsLocalFilter);
  virtual String ColumnOperatorValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Operand,
                                                     TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                     bool IsLocalFilter);
  virtual bool IsInOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  virtual bool IsLikeOperatorSupported(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  virtual bool IsFilterUseFieldOrigin(TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                      bool IsLocalFilter);
  virtual String GetNullComparisionFilterString(TSTFilterOperatorVx Operator, IDBGridFeaturesHostVx* Grid,
                                                TDataSet* DataSet, bool IsLocalFilter);
  virtual String GetOperatorFilterStrValue(TSTFilterOperatorVx Operator, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                           bool IsLocalFilter);
  virtual String FilterFieldNameToStrValue(const String& FieldName, TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                           TDataSet* DataSet, bool IsLocalFilter);
  virtual String ExpressionValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                 TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                 bool IsLocalFilter);
  virtual String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                               TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                               bool IsLocalFilter);
  virtual String FloatValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                            IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  // The value's text in single quotes with every inner quote doubled.
  virtual String VarValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                          IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter);
  // Does nothing in the base.
  virtual void ApplyGridServerFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsReopen);
  // FieldNames: a ";"-separated list, or empty or "*" for every filterable
  // field; an empty FilterText clears the data set's Filter.
  virtual void ApplySimpleTextFilter(TDataSet* DataSet, const String& FieldNames, TLSAutoFilterTypeVx Operation,
                                     const String& FilterText);
  // Does nothing in the base.
  virtual void ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen);
  // The find dialog of a grid host sender; whether it was reached.
  virtual bool ExecuteFindDialog(TObject* Sender, const String& Text, const String& FieldName, bool Modal);
  // The grid center's standard value and command entries.
  virtual void FillSTFilterListDataValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column, TStrings* Items);
  virtual void FillSTFilterListCommandValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column, TStrings* Items);
  // The field's distinct values; the base raises Exception.
  void FillFieldUniqueValues(TField* Field, TStrings* Items) override;

 private:
  friend void RegisterDatasetFeaturesVx(TDatasetFeaturesVxClass FeaturesClass, TDataSetClass DataSetClass);
  TDataSetClass FDataSetClass = nullptr;
};

// Makes one instance of FeaturesClass (which must derive from
// TDatasetFeaturesVx) for DataSetClass; a second registration under the same
// class name replaces the first for every later lookup. A nil data-set class
// registers nothing. The first registration also installs the hooks through
// which the axis grid and the data-aware edits reach the features.
void RegisterDatasetFeaturesVx(TDatasetFeaturesVxClass FeaturesClass, TDataSetClass DataSetClass);
// Frees the instance registered for the class name, when there is one.
void UnregisterDatasetFeaturesVx(TDataSetClass DataSetClass);
// The instance registered for the nearest registered ancestor of the class
// (the class itself counts), or nil.
TDatasetFeaturesVx* GetDatasetFeaturesForDataSetClass(TDataSetClass DataSetClass);
// GetDatasetFeaturesForDataSetClass of the data set's class; nil for nil.
TDatasetFeaturesVx* GetDatasetFeaturesForDataSet(TDataSet* DataSet);

// ===========================================================================
// SQL text data-set features
// ===========================================================================

// The values of a server filter condition, in the order the condition
// names them: ":VX_FILTER_1", ":VX_FILTER_2", ... Values reach a server only
// as parameters, never spliced into the text.
class TSQLFilterParamsVx {
 public:
  struct TItem {
    String Name;
    Variant Value;
    TFieldType DataType = ftUnknown;
  };
  // The prefix of the parameters' names.
  static const String NamePrefix;
  // The marker of a new parameter holding Value; ftUnknown takes the type
  // from the value.
  String Add(const Variant& Value, TFieldType DataType = ftUnknown);
  const std::vector<TItem>& Items() const { return FItems; }
  bool Empty() const { return FItems.empty(); }
  // Whether Name is one of these parameters' kind (a former filter's, say).
  static bool IsFilterParamName(const String& Name);

 private:
  std::vector<TItem> FItems;
};

// The marker of the line of an SQL text that takes the server filter;
// "/*FILTER*/" unless an application changes it.
extern String SQLFilterMarker;

// Features of data sets whose rows come from an SQL text in a published
// property ("SQL"): they filter and sort at the server by rewriting the
// text and reopening. Filter values go in as parameters of the data set.
class TSQLDatasetFeaturesVx : public TDatasetFeaturesVx {
  VX_CLASS(TSQLDatasetFeaturesVx, TDatasetFeaturesVx)
 public:
  TSQLDatasetFeaturesVx() = default;

  // Name columns in ORDER BY by field name (else by field position).
  bool SortUsingFieldName() const { return FSortUsingFieldName; }
  void SetSortUsingFieldName(bool Value) { FSortUsingFieldName = Value; }
  const String& SQLPropName() const { return FSQLPropName; }
  void SetSQLPropName(const String& Value) { FSQLPropName = Value; }
  // Kept for subclasses; the classes here do not call it.
  const TDateValueToSQLStringProcVx& DateValueToSQLString() const { return FDateValueToSQLString; }
  void SetDateValueToSQLString(TDateValueToSQLStringProcVx Value) { FDateValueToSQLString = std::move(Value); }
  // Kept for subclasses; not read here.
  bool SupportsLocalLike() const { return FSupportsLocalLike; }
  void SetSupportsLocalLike(bool Value) { FSupportsLocalLike = Value; }

  // SQLFilterMarker.
  virtual String GetSQLFilterMarker(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);
  // Empty here; a driver's subclass names its server type.
  virtual String GetServerTypeName(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet);

  // The grid's filter-row settings choose local or server filtering.
  void ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;
  String DateTimeValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                       IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  String FloatValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                    IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  String VarValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value, TColumnVx* Column,
                                  IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsLocalFilter) override;
  // Server names as SQL identifiers.
  String FilterFieldNameToStrValue(const String& FieldName, TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                   TDataSet* DataSet, bool IsLocalFilter) override;
  // Puts the grid's filter on the marker line of the SQL text, its values
  // into the data set's parameters, and reopens when asked.
  void ApplyGridServerFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsReopen) override;
  // Rewrites the ORDER BY clause from the grid's sort markers.
  void ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) override;

 protected:
  // The collector of the server condition being built; nil otherwise.
  TSQLFilterParamsVx* ServerFilterParams() const { return FServerFilterParams; }

 private:
  String ServerValue(const Variant& Value, IDBGridFeaturesHostVx* Grid, TColumnVx* Column);
  bool FSortUsingFieldName = false;
  String FSQLPropName = "SQL";
  TDateValueToSQLStringProcVx FDateValueToSQLString;
  bool FSupportsLocalLike = false;
  TSQLFilterParamsVx* FServerFilterParams = nullptr;
};

// The same for data sets whose SQL text is in "CommandText".
class TCommandTextDatasetFeaturesVx : public TSQLDatasetFeaturesVx {
  VX_CLASS(TCommandTextDatasetFeaturesVx, TSQLDatasetFeaturesVx)
 public:
  TCommandTextDatasetFeaturesVx() { SetSQLPropName("CommandText"); }
};

// Server filtering for any data set with an SQL-like property, without a
// features object: field origins allowed, "IS NULL" tests.
void ApplyFilterSQLBasedDataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                const TDateValueToSQLStringProcVx& DateValueToSQLString, bool IsReopen,
                                const String& SQLPropName = "SQL");
// Server sorting through the ORDER BY clause of the SQL text.
void ApplySortingForSQLBasedDataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool UseFieldName, bool IsReopen,
                                    const String& SQLPropName = "SQL");
// Whether the data set has a published property PropName readable as text
// (a string, or an object property holding a string list), and its text.
// An error while reading it passes on.
bool IsDataSetHaveSQLLikeProp(TDataSet* DataSet, const String& PropName, String& Text);
// Writes Text back through such a property; any other kind is ignored.
void SetDataSetSQLLikeProp(TDataSet* DataSet, const String& PropName, const String& Text);
// Whether the data set publishes an object property "SQL" holding a string
// list, and that list.
bool IsSQLBasedDataSet(TDataSet* DataSet, TStrings*& SQL);
// How a filter condition stands on the marker line: alone,
// " (condition)", or after conditions the statement writes before the
// marker, " and (condition)".
enum TSQLConditionJoinVx { scjAloneVx, scjAndVx };
VX_ENUM_NAMES(TSQLConditionJoinVx, scjAloneVx, scjAndVx)
// Puts Condition into SQLText on its filter marker line (the first line
// that begins, after blanks or tabs, with Marker in any case, outside
// strings and comments): the line keeps its blanks and becomes Marker and
// the condition in parentheses ("1=1" for an empty one), joined as Join
// says. Without a marker line an empty condition changes nothing and gives
// false; any other raises EDatabaseError "<HolderClassName>: the SQL text
// has no <Marker> line", for a filter the grid shows must not leave the
// data unfiltered.
bool PutSQLFilterCondition(String& SQLText, const String& Marker, const String& Condition, TSQLConditionJoinVx Join,
                           const String& HolderClassName);
// The SQL text with the statement's own ORDER BY clause made OrderBy (a
// whole "ORDER BY ..." text; empty removes the clause). The clause is found
// at parenthesis depth 0 outside strings and comments and ends before a
// LIMIT, OFFSET, FETCH, FOR or ";", which stay. Without one the new clause
// goes before such a trailing part, else onto an empty last line, else onto
// a new last line.
String WithSQLOrderByClause(const String& SQLText, const String& OrderBy);
// The statement's own ORDER BY clause of SQLText, found as above; empty
// without one.
String SQLOrderByClause(const String& SQLText);
// Hands Write the SQL text of Holder (the data set or data driver that holds
// it) with a grid's ORDER BY clause. An empty OrderBy gives back the clause
// the text had of its own before a grid first sorted it: a sort taken away
// restores the statement's order. That clause is kept per holder until the
// holder goes; when the text's clause is no longer the one a grid wrote, the
// application has written its own, which is kept instead. When Write raises
// nothing is kept.
void WriteGridSQLOrderByClause(TComponent* Holder, const String& SQLText, const String& OrderBy,
                               const std::function<void(const String&)>& Write);
// Puts the filter values into Params: each by its name, with its type; the
// parameters of an earlier filter that Filter no longer names go.
void AssignSQLFilterParams(TParams* Params, const TSQLFilterParamsVx& Filter);

// The date literal of a server type ("ORACLE", "MSACCESS", "MSSQL"; any
// other: the value's text in single quotes).
String DateValueToDataBaseSQLString(const String& ServerType, const Variant& Value);

// ===========================================================================
// Data-set event hooks
// ===========================================================================

// Several objects may take over one event of one data set (the grid's sum
// list, a stand-alone sum list, the grid's record filter, a lookup list's
// filter). Each saving the handler it found and writing it back when it
// stops breaks as soon as two stop out of order: a handler of a freed object
// goes back, or another's hook is lost. Here every event of a data set that
// is taken over holds one dispatcher for a chain of links; a link is taken
// out wherever it sits, and the handler the event had before the first link
// goes back when the chain empties, unless the application has put its own
// handler into the event meanwhile (that one stays). A data set that is
// freed drops its chains; nothing is written to it then.

// The notification events of a data set that can be hooked.
enum TDataSetHookEventVx {
  dheBeforeOpen,
  dheAfterOpen,
  dheBeforeClose,
  dheAfterClose,
  dheBeforeInsert,
  dheAfterInsert,
  dheBeforeEdit,
  dheAfterEdit,
  dheBeforePost,
  dheAfterPost,
  dheBeforeCancel,
  dheAfterCancel,
  dheBeforeDelete,
  dheAfterDelete,
  dheBeforeScroll,
  dheAfterScroll,
  dheBeforeRefresh,
  dheAfterRefresh,
  dheOnNewRecord,
  dheOnCalcFields
};

// When a link runs the handler it found (the links hooked before it, then
// the event's handler from before the first link): before its own work or
// after it. A link that runs it after its own work runs it also when its own
// work raises; the error passes on afterwards.
enum TEventHookOrderVx { ehoFoundFirst, ehoFoundLast };

struct TDataSetHookChainVx;
struct TDataSetHookLinkVx;

// The handler a link found, handed to a link that decides itself whether and
// when to run it. Valid only during the call it is handed to.
class TFoundNotifyEventVx {
 public:
  void operator()(TDataSet* DataSet) const;

 private:
  friend struct TDataSetHookChainVx;
  TFoundNotifyEventVx(TDataSetHookChainVx* Chain, std::size_t Below) : FChain(Chain), FBelow(Below) {}
  TDataSetHookChainVx* FChain;
  std::size_t FBelow;
};

// The same for OnFilterRecord.
class TFoundFilterRecordEventVx {
 public:
  void operator()(TDataSet* DataSet, bool& Accept) const;

 private:
  friend struct TDataSetHookChainVx;
  TFoundFilterRecordEventVx(TDataSetHookChainVx* Chain, std::size_t Below) : FChain(Chain), FBelow(Below) {}
  TDataSetHookChainVx* FChain;
  std::size_t FBelow;
};

using TChainedNotifyEventVx = std::function<void(TDataSet* DataSet, const TFoundNotifyEventVx& Found)>;
using TChainedFilterRecordEventVx =
    std::function<void(TDataSet* DataSet, bool& Accept, const TFoundFilterRecordEventVx& Found)>;

// One link of a hook chain, held by whoever hooked. Move-only; unhooks when
// destroyed. An empty hook (made by default, unhooked, or whose data set was
// freed) does nothing.
class TDataSetEventHookVx {
 public:
  TDataSetEventHookVx() = default;
  ~TDataSetEventHookVx() { Unhook(); }
  TDataSetEventHookVx(TDataSetEventHookVx&& Other) noexcept = default;
  TDataSetEventHookVx& operator=(TDataSetEventHookVx&& Other) noexcept;
  TDataSetEventHookVx(const TDataSetEventHookVx&) = delete;
  TDataSetEventHookVx& operator=(const TDataSetEventHookVx&) = delete;

  // Whether the link is still in its chain.
  bool Hooked() const;
  // The hooked data set; nil when not hooked.
  TDataSet* DataSet() const;
  // Takes the link out of its chain; the link's handler is not called again,
  // not even by a dispatch that is running now.
  void Unhook();

 private:
  friend struct TDataSetHookChainVx;
  explicit TDataSetEventHookVx(std::shared_ptr<TDataSetHookLinkVx> Link) : FLink(std::move(Link)) {}
  std::shared_ptr<TDataSetHookLinkVx> FLink;
};

// Hooks Handler into the event; it runs the handler it found first or last.
// A nil data set, or one that is being freed, gives an empty hook.
[[nodiscard]] TDataSetEventHookVx HookDataSetEvent(TDataSet* DataSet, TDataSetHookEventVx Event,
                                                   TDataSetNotifyEvent Handler, TEventHookOrderVx Order);
// Hooks a handler that runs the found handler itself (or not).
[[nodiscard]] TDataSetEventHookVx HookDataSetEvent(TDataSet* DataSet, TDataSetHookEventVx Event,
                                                   TChainedNotifyEventVx Handler);
// The same for OnFilterRecord.
[[nodiscard]] TDataSetEventHookVx HookDataSetFilterRecord(TDataSet* DataSet, TFilterRecordEvent Handler,
                                                          TEventHookOrderVx Order);
[[nodiscard]] TDataSetEventHookVx HookDataSetFilterRecord(TDataSet* DataSet, TChainedFilterRecordEventVx Handler);
// The number of links in the chain whose dispatcher the event holds now
// (0 when it holds a handler of its own).
Integer DataSetEventHookCount(TDataSet* DataSet, TDataSetHookEventVx Event);
Integer DataSetFilterRecordHookCount(TDataSet* DataSet);

}  // namespace vx
