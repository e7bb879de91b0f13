// Filter strings: a grid's column filters as a data set's filter text or an SQL condition.

#include "dbfeatures/DBUtilsVx.h"

#include <cctype>

#include "dbfeatures/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace dbutils;

// ---------------------------------------------------------------------------
// Filter strings

namespace dbutils {

// The operators that stand without a value: the formatters below write no operand after the text
// of one of these, so an operator added here loses its operand in each of them.
bool IsNullOperator(TSTFilterOperatorVx Op) {
  return Op == foNull || Op == foNotNull || Op == foEqualToNull || Op == foNotEqualToNull;
}

// Each formatter runs this before it looks up the operator's text. Only foNull and foNotNull
// change, and only under ncsAsEqualToNullVx; both results still count as null operators, so the
// operand stays left out.
TSTFilterOperatorVx MapNullSyntax(TSTFilterOperatorVx Op, TNullComparisonSyntaxVx Syntax) {
  if (Syntax != ncsAsEqualToNullVx) return Op;
  if (Op == foNull) return foEqualToNull;
  if (Op == foNotNull) return foNotEqualToNull;
  return Op;
}

bool IsDateVariant(const Variant& V) { return VarType(V) == varDate; }

// The elements of an IN operand: an array's elements, or the value itself.
std::vector<Variant> OperandElements(const Variant& Operand) {
  std::vector<Variant> Result;
  if (VarIsArray(Operand)) {
    // The bounds come from the array itself, so one that does not start at 0 is read correctly. An
    // empty array gives no elements at all, whereas a single Null value gives one Null element.
    for (Integer i = VarArrayLowBound(Operand, 1); i <= VarArrayHighBound(Operand, 1); ++i)
      Result.push_back(VarArrayGet(Operand, {i}));
  } else {
    Result.push_back(Operand);
  }
  return Result;
}

// The element of a multi-field operand for the field at Index.
Variant MultiFieldElement(const Variant& Operand, Integer Index) {
  // A single value serves every field: the operand 5 on "A;B" tests both A and B against 5.
  if (!VarIsArray(Operand)) return Operand;
  // Index counts from 0 and is shifted by the array's low bound. When the operand has fewer
  // elements than there are fields, the remaining fields get Null instead of a read past the end.
  const Integer i = VarArrayLowBound(Operand, 1) + Index;
  return i <= VarArrayHighBound(Operand, 1) ? VarArrayGet(Operand, {i}) : Null();
}

// The count is held to the text's length. Without that the unsigned subtraction would wrap around
// on a short text and erase would throw; here the text just becomes empty.
void DeleteLast(String& S, std::size_t Count) { S.erase(S.size() - std::min(Count, S.size())); }

// ( [A] = 1 AND [B] = 'x' ): one condition per key field of a lookup.
// NameText writes one field's name as the target text wants it.
String MultiFieldCondition(const String& FieldNames, TSTFilterOperatorVx Operator, const Variant& Operand,
                           const std::function<String(const Variant&)>& ValueText, bool OmitNullValues,
                           const std::function<String(const String&)>& NameText) {
  String Result = "( ";
  const std::vector<String> Names = SplitFieldNames(FieldNames);
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (i > 0) Result += " AND ";
    Result += " " + NameText(Names[i]) + " " + STFilterOperatorsSQLStrMapVx[Operator];
    // The operator decides whether a value is written, not the element. With OmitNullValues off, a
    // value follows even a null operator.
    if (!(OmitNullValues && IsNullOperator(Operator)))
      Result += " " + ValueText(MultiFieldElement(Operand, Integer(i)));
  }
  return Result + " )";
}

// What a Null element of a supported IN list adds after the list: IN also
// takes the Null rows, NOT IN leaves them out as matching does.
String NullElementTail(TSTFilterOperatorVx Operator, const String& Field, const String& NullTest,
                       const String& NotNullTest) {
  // For [1, Null] under foNotIn the shared composition gives " ([A] Not In(1)  AND [A] Is Not Null
  // )"; under foIn the tail begins with OR, so that rows matching either part pass.
  return Operator == foNotIn ? " AND " + Field + " " + NotNullTest : " OR " + Field + " " + NullTest;
}

// The IN composition shared by both routes. Field is the field text,
// NullTest the text of a null test, ListNullTail what a Null element of a
// supported IN list appends after the list.
String InListCondition(TSTFilterOperatorVx Operator, const Variant& Operand, const String& FieldNames,
                       const String& Field, bool InSupported, const String& NullTest, const String& ListNullTail,
                       const std::function<String(const Variant&)>& ValueText,
                       const std::function<String(const Variant&)>& MultiField) {
  // The result has one of two shapes. With lists supported, the array [1, 2] gives " ([A] In(1 ,
  // 2) )"; otherwise it gives " ([A] = 1 OR [A] = 2)", with NOT in front of the bracket for
  // foNotIn so that it negates the whole group. A value that is not an array takes the second
  // shape even where lists are supported.
  String Result = " (";
  const bool InList = InSupported && VarIsArray(Operand);
  const bool Multi = FieldNames.find(';') != String::npos;
  if (InList)
    Result += Field + (Operator == foIn ? " In(" : " Not In(");
  else if (Operator == foNotIn)
    Result = " NOT" + Result;
  // A Null cannot be matched from inside the list, since comparing with it is not true in SQL. It
  // is only noted here, and one null test follows the list however many Nulls there are.
  bool HasNull = false;
  for (const Variant& E : OperandElements(Operand)) {
    if (Multi)
      Result += MultiField(E) + " OR ";
    else if (InList && VarIsNull(E))
      HasNull = true;
    else if (InList)
      Result += ValueText(E) + " ,  ";
    else if (VarIsNull(E))
      Result += Field + " " + NullTest + " OR ";
    else
      Result += Field + " = " + ValueText(E) + " OR ";
  }
  // Both separators, " OR " and " ,  ", are four characters long, so one cut serves both shapes.
  // Changing the length of either breaks this line.
  DeleteLast(Result, 4);
  if (InList) Result += ") ";
  if (HasNull) Result += ListNullTail;
  return Result + ")";
}

// "." whatever the process's separator: the filter evaluators read no other.
// A 64-bit integer keeps all its digits.
String PointFloatText(const Variant& Value) {
  // A double holds integers exactly only up to 2^53: 9007199254740993 would come out as
  // 9007199254740992 and the filter would match another key.
  if (VarType(Value) == varInt64 || VarType(Value) == varUInt64) return VarToStr(Value);
  // FS is a local copy, so the process-wide settings keep their own separator.
  TFormatSettings FS = FormatSettings();
  FS.DecimalSeparator = '.';
  return FloatToStr(Value.AsDouble(), FS);
}

String BracketedName(const String& Name) { return LFBr + Name + RFBr; }

String LocalValueText(const Variant& V, TDataSet* DataSet, const TDateValueToSQLStringProcVx& DateValueToSQLString) {
  // NumberOfText in the parser yields just these two types for number columns. Other numeric types
  // fall through and are quoted here, unlike in SQLValueText.
  if (VarType(V) == varDouble || VarType(V) == varInt64) return PointFloatText(V);
  if (IsDateVariant(V)) {
    if (DateValueToSQLString) return DateValueToSQLString(DataSet, V);
    return QuotedStr(DateTimeToStr(VarToDateTime(V)));
  }
  return QuotedStr(VarToStr(V));
}

String SQLValueText(const Variant& V, TDataSet* DataSet, const TDateValueToSQLStringProcVx& DateValueToSQLString,
                    TSQLFilterParamsVx* Params) {
  // With Params the value itself goes to Add and the text takes what Add returns, so neither
  // quoting nor the date callback applies. Values are added in the order in which they appear in
  // the text.
  if (Params) return Params->Add(V);
  if (VarIsNumeric(V)) return PointFloatText(V);
  if (IsDateVariant(V)) {
    if (DateValueToSQLString) return DateValueToSQLString(DataSet, V);
    return QuotedStr(VarToStr(V));
  }
  return QuotedStr(VarToStr(V));
}

}  // namespace dbutils

String GetOneExpressionAsLocalFilterString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                           const String& FieldName, TDataSet* DataSet,
                                           const TDateValueToSQLStringProcVx& DateValueToSQLString, bool SupportsLike,
                                           TNullComparisonSyntaxVx NullComparisonSyntax, bool InOperIsSupported,
                                           TSQLFilterParamsVx*) {
  Operator = MapNullSyntax(Operator, NullComparisonSyntax);
  const String B = LFBr + FieldName + RFBr;
  auto W = [&](const Variant& V) { return LocalValueText(V, DataSet, DateValueToSQLString); };
  if (Operator == foIn || Operator == foNotIn) {
    // Every element is compared by equality, even for foNotIn: negation is the job of
    // InListCondition, and passing the operator on would negate twice.
    auto Multi = [&](const Variant& E) { return MultiFieldCondition(FieldName, foEqual, E, W, true, BracketedName); };
    return InListCondition(Operator, Operand, FieldName, B, InOperIsSupported, "Is Null",
                           NullElementTail(Operator, B, "Is Null ", "Is Not Null "), W, Multi);
  }
  if (Operator == foLike || Operator == foNotLike) {
    // Without LIKE support the pattern goes over unchanged behind = or <>. With it, foNotLike
    // wraps the whole test, giving " Not ( [A] Like 'x%')", and the bracket opened here is closed
    // after the value.
    String Result = " " + LFBr + FieldName;
    if (SupportsLike)
      Result = Operator == foLike ? Result + RFBr + " Like " : " Not (" + Result + RFBr + " Like ";
    else
      Result += RFBr + (Operator == foLike ? " = " : " <> ");
    Result += W(Operand);
    if (SupportsLike && Operator == foNotLike) Result += ")";
    return Result;
  }
  if (FieldName.find(';') != String::npos)
    return MultiFieldCondition(FieldName, Operator, Operand, W, true, BracketedName);
  String Result = " " + B + " " + STFilterOperatorsSQLStrMapVx[Operator];
  if (!IsNullOperator(Operator)) Result += " " + W(Operand);
  return Result;
}

// Takes the same parameters as the local formatter, so GetExpressionAsFilterString can call
// either. The two unnamed flags have no effect: LIKE and IN are written as they are.
String GetOneExpressionAsSQLWhereString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                        const String& FieldName, TDataSet* DataSet,
                                        const TDateValueToSQLStringProcVx& DateValueToSQLString, bool,
                                        TNullComparisonSyntaxVx NullComparisonSyntax, bool,
                                        TSQLFilterParamsVx* Params) {
  Operator = MapNullSyntax(Operator, NullComparisonSyntax);
  const String Name = SQLIdentifierVx(FieldName);
  if (Operator == foIn || Operator == foNotIn) {
    String Result = Name + (Operator == foNotIn ? " NOT" : "") + " IN (";
    for (const Variant& E : OperandElements(Operand))
      Result += SQLValueText(E, DataSet, DateValueToSQLString, Params) + ",";
    // The separator here is a single comma, hence a cut of one character: [1, 2] under foNotIn
    // ends as NOT IN (1,2).
    DeleteLast(Result, 1);
    return Result + ")";
  }
  String Result = " " + Name + " " + STFilterOperatorsSQLStrMapVx[Operator];
  if (!IsNullOperator(Operator)) Result += " " + SQLValueText(Operand, DataSet, DateValueToSQLString, Params);
  return Result;
}

namespace dbutils {

TGridColumnConditionVx ColumnCondition(IDBGridFeaturesHostVx* Grid, TColumnVx* Column) {
  return Grid && Column ? Grid->ColumnCondition(Column) : TGridColumnConditionVx();
}

// The origin is used only when asked for, when the field has one and when the condition names no
// DataField of its own. A condition without a field gives an empty name.
String ColumnFilterFieldNameFor(const TGridColumnConditionVx& Condition, bool UseFieldOrigin) {
  TField* Field = Condition.Field;
  if (!Field) return String();
  if (UseFieldOrigin && !Field->Origin().empty() && Condition.DataField.empty()) return Field->Origin();
  return Condition.FieldName;
}

// The conditions of the grid's columns joined by " AND "; the separator's
// last four characters are cut, so the text keeps a trailing blank.
String JoinColumnConditions(IDBGridFeaturesHostVx* Grid, const std::function<String(TColumnVx*)>& ColumnCondition) {
  // Grid must not be null here. Conditions X and Y build "X AND Y AND ", and the cut leaves "X AND
  // Y "; with no conditions the text stays empty.
  String Result;
  for (TColumnVx* Column : Grid->FilterColumns()) {
    const String C = ColumnCondition(Column);
    if (!C.empty()) Result += C + " AND ";
  }
  DeleteLast(Result, 4);
  return Result;
}

}  // namespace dbutils

String GetExpressionAsFilterString(IDBGridFeaturesHostVx* Grid,
                                   const TOneExpressionFilterStringProcVx& OneExpressionFormatter,
                                   const TDateValueToSQLStringProcVx& DateValueToSQLString, bool UseFieldOrigin,
                                   bool SupportsLike, TNullComparisonSyntaxVx NullComparisonSyntax,
                                   bool IsInOperatorSupported, TSQLFilterParamsVx* Params) {
  TDataSet* DataSet = Grid ? Grid->FeaturesDataSet() : nullptr;
  // An empty text means no filter. This test also covers a null Grid, which the code below uses
  // unchecked.
  if (!DataSet || !OneExpressionFormatter) return String();
  return JoinColumnConditions(Grid, [&](TColumnVx* Column) -> String {
    const TGridColumnConditionVx Condition = Grid->ColumnCondition(Column);
    const TSTFilterExpressionVx& E = Condition.Expression;
    // An empty text makes JoinColumnConditions skip the column, so no stray AND is left behind.
    if (E.ExpressionType == botNon || !Condition.Field || E.Operator1 == foNon) return String();
    const String FieldName = ColumnFilterFieldNameFor(Condition, UseFieldOrigin);
    String Text = OneExpressionFormatter(E.Operator1, E.Operand1, FieldName, DataSet, DateValueToSQLString,
                                         SupportsLike, NullComparisonSyntax, IsInOperatorSupported, Params);
    // The second condition is always formatted with list support off, so the local formatter
    // spells out an IN there as equality tests joined by OR.
    if (E.Relation != foNon)
      Text += " " + STFilterOperatorsSQLStrMapVx[E.Relation] +
              OneExpressionFormatter(E.Operator2, E.Operand2, FieldName, DataSet, DateValueToSQLString, SupportsLike,
                                     NullComparisonSyntax, false, Params);
    // AND binds tighter than OR, and columns are joined by AND: without brackets, X OR Y AND Z
    // would mean X OR (Y AND Z).
    if (E.Relation == foOR) Text = "(" + Text + ")";
    return Text;
  });
}

}  // namespace vx
