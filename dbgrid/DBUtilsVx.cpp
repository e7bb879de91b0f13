#include "dbgrid/DBUtilsVx.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDatasetFeaturesVx)

// ---------------------------------------------------------------------------
// Texts and maps

String SNotOperatorVx = "Not";
String SLikePredicatVx;
String SInPredicatVx = "In";
String SNullConstVx = "Null";
String SAndOperatorVx = "AND";
String SOrOperatorVx = "OR";

const String LFBr = "[";
const String RFBr = "]";

std::array<String, STFilterOperatorCountVx> STFilterOperatorsStrMapVx = {
    "", "=", "<>", ">", "<", ">=", "<=", "~", "!~", "In", "!In", "Null", "Null", "AND", "OR", "", "Null", "Null"};

const std::array<String, STFilterOperatorCountVx> STFilterOperatorsSQLStrMapVx = {
    "",   "=",      "<>",          ">",   "<",  ">=", "<=", "LIKE",    "NOT LIKE", "IN",
    "NOT IN", "IS NULL", "IS NOT NULL", "AND", "OR", "",   "= NULL", "<> NULL"};

const std::array<TSTOperandTypeVx, STFldTypeCountVx> STFldTypeMapVx = {
    botNon,       // ftUnknown
    botString,    // ftString
    botNumber,    // ftSmallint
    botNumber,    // ftInteger
    botNumber,    // ftWord
    botBoolean,   // ftBoolean
    botNumber,    // ftFloat
    botNumber,    // ftCurrency
    botNumber,    // ftBCD
    botDateTime,  // ftDate
    botDateTime,  // ftTime
    botDateTime,  // ftDateTime
    botNon,       // ftBytes
    botNon,       // ftVarBytes
    botNumber,    // ftAutoInc
    botNon,       // ftBlob
    botString,    // ftMemo
    botString,    // ftGraphic
    botString,    // ftFmtMemo
    botString,    // ftParadoxOle
    botString,    // ftDBaseOle
    botString,    // ftTypedBinary
    botString,    // ftCursor
    botString,    // ftFixedChar
    botString,    // ftWideString
    botNumber,    // ftLargeint
    botString,    // ftADT
    botString,    // ftArray
    botNon,       // ftReference
    botNon,       // ftDataSet
    botString,    // ftOraBlob
    botString,    // ftOraClob
    botString,    // ftVariant
    botNon,       // ftInterface
    botNon,       // ftIDispatch
    botString,    // ftGuid
    botDateTime,  // ftTimeStamp
    botNumber,    // ftFMTBcd
    botString,    // ftFixedWideChar
    botString,    // ftWideMemo
    botNon,       // ftOraTimeStamp
    botString,    // ftOraInterval
    botNumber,    // ftLongWord
    botNumber,    // ftShortint
    botNumber,    // ftByte
    botNumber,    // ftExtended
    botNon,       // ftConnection
    botNon,       // ftParams
    botNon,       // ftStream
    botNon,       // ftTimeStampOffset
    botNon,       // ftObject
    botNumber,    // ftSingle
};

void InitSTFilterOperatorsStrMap() {}

// ---------------------------------------------------------------------------
// Expression

void ClearSTFilterExpression(TSTFilterExpressionVx& Expression) {
  Expression.Operator1 = foNon;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand1 = Null();
  Expression.Operand2 = Null();
}

char CharAtPos(const String& Text, Integer Pos) {
  if (Pos < 1 || Pos > Integer(Text.size())) return '\0';
  return Text[std::size_t(Pos - 1)];
}

bool ParseSTFilterExpressionVx(const String& Text, TSTFilterExpressionVx& Expression,
                               TSTFilterDefaultOperatorVx DefaultOperator) {
  (void)Text;
  (void)DefaultOperator;
  ClearSTFilterExpression(Expression);
  return false;
}

// ---------------------------------------------------------------------------
// Filter strings

String GetExpressionAsFilterString(TCustomDBGridVx*, const TOneExpressionFilterStringProcVx&,
                                   const TDateValueToSQLStringProcVx&, bool, bool, TNullComparisonSyntaxVx, bool) {
  return String();
}

String GetOneExpressionAsLocalFilterString(TSTFilterOperatorVx, const Variant&, const String&, TDataSet*,
                                           const TDateValueToSQLStringProcVx&, bool, TNullComparisonSyntaxVx, bool) {
  return String();
}

String GetOneExpressionAsSQLWhereString(TSTFilterOperatorVx, const Variant&, const String&, TDataSet*,
                                        const TDateValueToSQLStringProcVx&, bool, TNullComparisonSyntaxVx, bool) {
  return String();
}

// ---------------------------------------------------------------------------
// Pattern matching and text location

bool StringIsMatchLikePattern(const String& Value, const String& Pattern, bool, const String&, const String&) {
  return Value == Pattern;
}

bool DefaultLocateDatasetTextVx(TCustomDBGridVx*, const String&, const String&, TLocateTextOptionsVx,
                                TLocateTextDirectionVx, TLocateTextMatchingVx, Integer,
                                const TLocateTextCheckValueEventVx&) {
  return false;
}

bool LocateDatasetTextVx(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                         TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                         TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                         const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TDatasetFeaturesVx* Features = Grid ? GetDatasetFeaturesForDataSet(Grid->DataSet()) : nullptr;
  if (Features)
    return Features->LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, 0,
                                CheckValueEvent);
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, 0, CheckValueEvent);
}

// ---------------------------------------------------------------------------
// Dialog entry points and edit actions

void ExecuteDBGridVxFindDialog(TCustomDBGridVx*, const String&, const String&, const TColumnFieldsArrVx&, bool) {}

TExecuteDBGridVxFindDialogProc ExecuteDBGridVxFindDialogProc = ExecuteDBGridVxFindDialog;
TStartDBGridVxColumnFilterDialogProcVx StartDBGridVxColumnFilterDialogProc;

bool StartDBGridVxColumnFilterDialog(TColumnVx* Column) {
  return StartDBGridVxColumnFilterDialogProc ? StartDBGridVxColumnFilterDialogProc(Column) : false;
}

TDBGridVxEditActionProcVx DBGridVx_DoCutAction;
TDBGridVxEditActionProcVx DBGridVx_DoCopyAction;
TDBGridVxEditActionProcVx DBGridVx_DoPasteAction;
TDBGridVxEditActionProcVx DBGridVx_DoDeleteAction;

// ---------------------------------------------------------------------------
// Features base

String TDatasetFeaturesVx::BuildSortingString(TCustomDBGridVx*, TDataSet*) { return String(); }
bool TDatasetFeaturesVx::CanFilterField(TField*) { return false; }
bool TDatasetFeaturesVx::CheckFieldForSimpleTextFilter(TField*) { return false; }
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilter(TCustomDBGridVx*, TDataSet*) { return true; }
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilterColumn(TColumnVx*, TCustomDBGridVx*, TDataSet*) {
  return true;
}
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesSimpleExpression(TColumnVx*, TCustomDBGridVx*, TDataSet*,
                                                                   TSTFilterOperatorVx, const Variant&) {
  return true;
}
String TDatasetFeaturesVx::GetLikeWildcardForSeveralCharacters() { return "*"; }
TLocalFilterApplyingWayVx TDatasetFeaturesVx::GetLocalFilterApplyingWay() { return lfawPropertyFilterVx; }
bool TDatasetFeaturesVx::LocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                    TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                    TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx, Integer TimeOut,
                                    const TLocateTextCheckValueEventVx& CheckValueEvent) {
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent);
}
bool TDatasetFeaturesVx::MoveRecords(TObject*, TBMListVx*, Integer, bool) { return false; }
TNullComparisonSyntaxVx TDatasetFeaturesVx::NullComparisonSyntax(TCustomDBGridVx*, TDataSet*, bool) {
  return ncsAsIsNullVx;
}
void TDatasetFeaturesVx::ApplyFilter(TObject*, TDataSet*, bool) {}
void TDatasetFeaturesVx::ApplyGridLocalFilter(TCustomDBGridVx*, TDataSet*, bool) {}
String TDatasetFeaturesVx::GetGridFilterAsFilterString(TCustomDBGridVx*, TDataSet*, bool) { return String(); }
String TDatasetFeaturesVx::GetColumnExpressionAsFilterString(TColumnVx*, TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::GetBinaryExpressionAsFilterString(const String&, TSTFilterOperatorVx, const Variant&,
                                                             TColumnVx*, TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::GetColumnFilterFieldName(TColumnVx*, TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::ColumnOperatorValueToFilterStrValue(TSTFilterOperatorVx, const Variant&, TColumnVx*,
                                                               TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
bool TDatasetFeaturesVx::IsInOperatorSupported(TCustomDBGridVx*, TDataSet*, bool) { return true; }
bool TDatasetFeaturesVx::IsLikeOperatorSupported(TCustomDBGridVx*, TDataSet*, bool) { return true; }
bool TDatasetFeaturesVx::IsFilterUseFieldOrigin(TColumnVx*, TCustomDBGridVx*, TDataSet*, bool) { return false; }
String TDatasetFeaturesVx::GetNullComparisionFilterString(TSTFilterOperatorVx, TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::GetOperatorFilterStrValue(TSTFilterOperatorVx, TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::FilterFieldNameToStrValue(const String& FieldName, TColumnVx*, TCustomDBGridVx*,
                                                     TDataSet*, bool IsLocalFilter) {
  return IsLocalFilter ? LFBr + FieldName + RFBr : FieldName;
}
String TDatasetFeaturesVx::ExpressionValueToFilterStrValue(TSTFilterOperatorVx, const Variant&, TColumnVx*,
                                                           TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx, const Variant&, TColumnVx*,
                                                         TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::FloatValueToFilterStrValue(TSTFilterOperatorVx, const Variant&, TColumnVx*,
                                                      TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
String TDatasetFeaturesVx::VarValueToFilterStrValue(TSTFilterOperatorVx, const Variant&, TColumnVx*,
                                                    TCustomDBGridVx*, TDataSet*, bool) {
  return String();
}
void TDatasetFeaturesVx::ApplyGridServerFilter(TCustomDBGridVx*, TDataSet*, bool) {}
void TDatasetFeaturesVx::ApplySimpleTextFilter(TDataSet*, const String&, TLSAutoFilterTypeVx, const String&) {}
void TDatasetFeaturesVx::ApplySorting(TObject*, TDataSet*, bool) {}
bool TDatasetFeaturesVx::ExecuteFindDialog(TObject*, const String&, const String&, bool) { return false; }
void TDatasetFeaturesVx::FillSTFilterListDataValues(TCustomDBGridVx*, TColumnVx*, TStrings*) {}
void TDatasetFeaturesVx::FillSTFilterListCommandValues(TCustomDBGridVx*, TColumnVx*, TStrings*) {}
void TDatasetFeaturesVx::FillFieldUniqueValues(TField*, TStrings*) {
  throw Exception("A List of Field Values feature is not supported for \r\n DataSet class: " +
                  (FDataSetClass ? FDataSetClass->ClassName() : String()));
}

// ---------------------------------------------------------------------------
// Registry

void RegisterDatasetFeaturesVx(TDatasetFeaturesVxClass, TDataSetClass) {}
void UnregisterDatasetFeaturesVx(TDataSetClass) {}
TDatasetFeaturesVx* GetDatasetFeaturesForDataSetClass(TDataSetClass) { return nullptr; }
TDatasetFeaturesVx* GetDatasetFeaturesForDataSet(TDataSet* DataSet) {
  return DataSet ? GetDatasetFeaturesForDataSetClass(DataSet->ClassType()) : nullptr;
}

}  // namespace vx
