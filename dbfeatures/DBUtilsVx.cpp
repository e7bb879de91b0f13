/*
 * Turns a grid's column filters and sort marks into text for a data set, tests records against
 * those filters, moves records, and keeps the registry of features objects that do this. A caller
 * looks up the instance registered nearest to its data set's class, then passes the grid and data
 * set into the operation it wants. Filter text is built top down, from grid to column to single
 * condition to operator and value, through virtual methods, so a subclass can replace one step and
 * keep the rest. The operator maps and the registry are shared by all grids and have no lock.
 */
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

VX_IMPLEMENT_CLASS(TDatasetFeaturesVx)

// ---------------------------------------------------------------------------
// Texts and maps

String SNotOperatorVx = "Not";
// While this is empty, InitSTFilterOperatorsStrMap leaves "~" and "!~" as the display texts of the
// two like operators.
String SLikePredicatVx;
String SInPredicatVx = "In";
String SNullConstVx = "Null";
String SAndOperatorVx = "AND";
String SOrOperatorVx = "OR";

// The extern declarations in the header give these const strings external linkage; without them a
// const at namespace scope would be private to this unit.
const String LFBr = "[";
const String RFBr = "]";

// Indexed by TSTFilterOperatorVx, so the order must follow the enum: slot 7 is foLike, slot 15 is
// foValue, which has no text. An entry left out at the end would compile and read as an empty
// string.
std::array<String, STFilterOperatorCountVx> STFilterOperatorsStrMapVx = {
    "", "=", "<>", ">", "<", ">=", "<=", "~", "!~", "In", "!In", "Null", "Null", "AND", "OR", "", "Null", "Null"};

// Same indexing as the display map, but with SQL spellings. It is const, so localising the display
// texts never changes the filter strings sent to a data set.
const std::array<String, STFilterOperatorCountVx> STFilterOperatorsSQLStrMapVx = {
    "",   "=",      "<>",          ">",   "<",  ">=", "<=", "LIKE",    "NOT LIKE", "IN",
    "NOT IN", "IS NULL", "IS NOT NULL", "AND", "OR", "",   "= NULL", "<> NULL"};

// Indexed by the field type's number from ftUnknown to ftSingle, so entries must stay in that
// order. An entry missing at the end would compile and become botNon, because botNon is zero, and
// an expression of type botNon counts as no filter.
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

// Writes only the entries whose word is not empty, so clearing a word and calling this again keeps
// the text set before. With the default words foNotIn changes from "!In" to "Not In", while the
// like entries stay as they are.
void InitSTFilterOperatorsStrMap() {
  // The trailing blank belongs to the prefix, so the negated forms can be joined without a
  // separator of their own.
  const String Not = (SNotOperatorVx.empty() ? String("Not") : SNotOperatorVx) + " ";
  auto& Map = STFilterOperatorsStrMapVx;
  if (!SLikePredicatVx.empty()) {
    Map[foLike] = SLikePredicatVx;
    Map[foNotLike] = Not + SLikePredicatVx;
  }
  if (!SInPredicatVx.empty()) {
    Map[foIn] = SInPredicatVx;
    Map[foNotIn] = Not + SInPredicatVx;
  }
  if (!SNullConstVx.empty()) {
    // Both null tests show the same word; the display text alone does not tell them apart, the
    // operator does.
    Map[foNull] = SNullConstVx;
    Map[foNotNull] = SNullConstVx;
  }
  if (!SAndOperatorVx.empty()) Map[foAND] = SAndOperatorVx;
  if (!SOrOperatorVx.empty()) Map[foOR] = SOrOperatorVx;
}

// ---------------------------------------------------------------------------
// Sort requests

namespace {

inline constexpr const char* SSortingNotPossibleVx = "Sorting by this column is not possible";

// Only the field-number naming looks at Term.Field; the other three work from the name as the grid
// spelled it and so accept a term without a field.
String SortTermName(const TGridSortTermVx& Term, TGridSortNamingVx Naming) {
  switch (Naming) {
    case gsnBracketsVx: return LFBr + Term.FieldName + RFBr;
    case gsnSQLNamesVx: return SQLIdentifierVx(Term.FieldName);
    case gsnFieldNumbersVx:
      if (!Term.Field || Term.Field->FieldNo() <= 0) throw Exception(SSortingNotPossibleVx);
      return IntToStr(Term.Field->FieldNo());
    case gsnMemTableVx: return WrapFieldName(Term.FieldName);
  }
  // Reached only with a value outside the enum; it keeps the function from ending without a
  // result.
  return String();
}

}  // namespace

TGridSortTermsVx GridSortTerms(IDBGridFeaturesHostVx* Grid, const TGridSortScopeVx& Scope) {
  return Grid ? Grid->SortRequest(Scope) : TGridSortTermsVx();
}

// The in-memory table's text puts a blank after every name and joins the
// terms with a bare comma.
String GridSortTermsText(const TGridSortTermsVx& Terms, TGridSortNamingVx Naming) {
  const bool Table = Naming == gsnMemTableVx;
  String Text;
  for (std::size_t i = 0; i < Terms.size(); ++i) {
    if (i) Text += Table ? "," : ", ";
    Text += SortTermName(Terms[i], Naming);
    // This blank and the one that starts " DESC" both stay, which is why a descending term has two
    // blanks before the word.
    if (Table) Text += " ";
    if (Terms[i].Descending) Text += " DESC";
  }
  return Text;
}

// One of the four characters is enough: "Order Date" becomes "[Order Date]" while "Total" stays
// bare. An empty name comes back empty.
String WrapFieldName(const String& Name) {
  return Name.find_first_of(" ',;") != String::npos ? "[" + Name + "]" : Name;
}

// ---------------------------------------------------------------------------
// Features base

String TDatasetFeaturesVx::BuildSortingString(IDBGridFeaturesHostVx* Grid, TDataSet*) {
  return GridSortTermsText(GridSortTerms(Grid, {.LookupKeys = true}), gsnBracketsVx);
}

// Decides which fields take part when ApplySimpleTextFilter is given no field names. Calculated
// and lookup fields fail the test, and so does nil.
bool TDatasetFeaturesVx::CanFilterField(TField* Field) {
  return Field && (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc);
}

// ApplySimpleTextFilter skips the fields that fail here, because its condition is a like on text;
// numbers, dates and plain blobs are therefore left out.
bool TDatasetFeaturesVx::CheckFieldForSimpleTextFilter(TField* Field) {
  if (!Field) return false;
  switch (Field->DataType()) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftGuid:
    case ftFixedWideChar:
    case ftWideMemo:
    case ftOraInterval: return true;
    default: return false;
  }
}

// The columns are combined as AND: the first one that rejects the record ends the loop. Without a
// grid, or with no filtered column, the record passes.
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet) {
  if (!Grid) return true;
  for (TColumnVx* Column : Grid->FilterColumns())
    if (!CheckCurrentRecordMatchesGridSTFilterColumn(Column, Grid, DataSet)) return false;
  return true;
}

bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilterColumn(TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                                     TDataSet* DataSet) {
  const TSTFilterExpressionVx E = ColumnCondition(Grid, Column).Expression;
  if (E.ExpressionType == botNon) return true;
  const bool First = CheckCurrentRecordMatchesSimpleExpression(Column, Grid, DataSet, E.Operator1, E.Operand1);
  if (E.Relation == foNon) return First;
  const bool Second = CheckCurrentRecordMatchesSimpleExpression(Column, Grid, DataSet, E.Operator2, E.Operand2);
  // A relation other than foAND is taken as OR. For ">= 10 AND <= 20" a value of 25 gives true and
  // false, so the record is rejected; with OR it would pass.
  return E.Relation == foAND ? First && Second : First || Second;
}

bool TDatasetFeaturesVx::CheckCurrentRecordMatchesSimpleExpression(TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                                   TDataSet*,
                                                                   TSTFilterOperatorVx Operator,
                                                                   const Variant& Operand) {
  // Null tests are rewritten as equality with Null, so one comparison path serves both spellings
  // of the test. The operand that came with such an operator is ignored.
  Variant Test = Operand;
  if (Operator == foNull || Operator == foEqualToNull) {
    Operator = foEqual;
    Test = Null();
  } else if (Operator == foNotNull || Operator == foNotEqualToNull) {
    Operator = foNotEqual;
    Test = Null();
  }
  if (Operator == foNon) return true;
  // The value tested is that of the column's own field, whereas the filter string names
  // Condition.Field, which for a lookup column is its first key field. A missing field is compared
  // as Null.
  TField* Field = ColumnCondition(Grid, Column).ColumnField;
  const Variant Value = Field ? Field->AsVariant() : Null();
  switch (Operator) {
    case foEqual: return VarEquals(Value, Test);
    case foNotEqual: return !VarEquals(Value, Test);
    case foGreaterThan:
    case foLessThan:
    case foGreaterOrEqual:
    case foLessOrEqual: {
      // A value of 10 against an operand of 20 gives vrLessThan, so < and <= pass while > and >=
      // fail. Values that have no order relative to each other match none of the three results and
      // fail all four operators.
      const TVariantRelationship R = VarCompareValue(Value, Test);
      if (R == vrEqual) return Operator == foGreaterOrEqual || Operator == foLessOrEqual;
      if (R == vrLessThan) return Operator == foLessThan || Operator == foLessOrEqual;
      if (R == vrGreaterThan) return Operator == foGreaterThan || Operator == foGreaterOrEqual;
      return false;
    }
    case foLike:
    case foNotLike: {
      // Both sides are compared as text, ignoring case, so the pattern "a%" accepts "Apple".
      const bool Match = StringIsMatchLikePattern(VarToStr(Value), VarToStr(Test), true, "_", "%");
      return Operator == foLike ? Match : !Match;
    }
    case foIn:
    case foNotIn: {
      bool Found = false;
      // A list without elements is never found in, so foIn then rejects the record and foNotIn
      // accepts it.
      for (const Variant& E : OperandElements(Test))
        if (VarEquals(Value, E)) {
          Found = true;
          break;
        }
      return Operator == foIn ? Found : !Found;
    }
    // foAND, foOR and foValue are not conditions by themselves; a record tested with one of them
    // is rejected.
    default: return false;
  }
}

TMTDataFieldVx* TDatasetFeaturesVx::CreateAndAsignMTDateField(TMTDataStructVx*, TField*) { return nullptr; }

bool TDatasetFeaturesVx::WriteDataSetToMemTable(TDataSet*, TCustomMemTableVx*, Integer, TLoadMode, bool, Integer&) {
  return false;
}

// ApplySimpleTextFilter asks for this instead of writing the character itself, so a subclass whose
// data set uses another wildcard need only override this method.
String TDatasetFeaturesVx::GetLikeWildcardForSeveralCharacters() { return "*"; }

// This answer selects the branch in ApplyGridLocalFilter: the data set's Filter text here, the
// grid's record-filter hook when a subclass returns lfawEventFilterVx.
TLocalFilterApplyingWayVx TDatasetFeaturesVx::GetLocalFilterApplyingWay() { return lfawPropertyFilterVx; }

bool TDatasetFeaturesVx::LocateText(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                                    TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                    TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx, Integer TimeOut,
                                    const TLocateTextCheckValueEventVx& CheckValueEvent) {
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent);
}

// Works in three passes: read the values and selection of every row, delete all the rows, then
// insert them at the target. The values must be read first because a deleted record can no longer
// supply them. A sender that is not a grid host gives false.
bool TDatasetFeaturesVx::MoveRecords(TObject* Sender, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  TDataSet* DataSet = Grid ? Grid->FeaturesDataSet() : nullptr;
  if (!DataSet || !DataSet->CanModify()) return false;
  // Records are moved by deleting and inserting them again: a data field
  // that cannot be written would come back with another value.
  for (Integer f = 0; f < DataSet->FieldCount(); ++f) {
    TField* F = DataSet->Fields()->Fields(f);
    if (F->FieldKind() == fkData && !F->CanModify()) return false;
  }
  // By now the data set is known to accept the move, so a mere check and an empty list both count
  // as success.
  if (CheckOnly || !BookmarkList || BookmarkList->Count() == 0) return true;

  // Deleted and Posted record how far a row got; the error path uses them to decide which rows
  // still have to be put back.
  struct TMovedRow {
    TBookmark Bookmark;
    std::vector<Variant> Values;
    bool Selected = false;
    bool Deleted = false;
    bool Posted = false;
  };
  std::vector<TMovedRow> Rows;
  // Rows holds the bookmarks in reverse, and the insert loop runs backwards again, so the list's
  // own order is restored: A, B, C is stored as C, B, A and inserted as A, B, C.
  for (Integer i = BookmarkList->Count() - 1; i >= 0; --i) Rows.push_back({BookmarkList->Items(i), {}, false});
  TBMListVx* Selected = Grid->SelectedRowList();
  // Values are matched to fields by position, so the field list must not change between reading
  // and writing. Fields that cannot be written, such as calculated ones, are passed over.
  auto PutValues = [DataSet](const TMovedRow& R) {
    for (Integer f = 0; f < DataSet->FieldCount() && f < Integer(R.Values.size()); ++f) {
      TField* F = DataSet->Fields()->Fields(f);
      if (F->CanModify()) F->SetAsVariant(R.Values[std::size_t(f)]);
    }
  };

  TDataSetControlsDisabledScope Disabled(DataSet);
  // Decided before ToRecNo is lowered and before a row is deleted, so the target is compared with
  // the full record count.
  const bool AppendMode = ToRecNo >= DataSet->RecordCount();
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    DataSet->GotoBookmark(Rows[i].Bookmark);
    for (Integer f = 0; f < DataSet->FieldCount(); ++f)
      Rows[i].Values.push_back(DataSet->Fields()->Fields(f)->AsVariant());
    // Rows taken from above the target shift it up, except for the first one examined, so that the
    // last moved row lands on the requested number. With rows 1 to 6, moving 1 and 2 to 4 lowers
    // the target to 3; after the deletes 3, 4, 5, 6 remain, the insert goes before 5, and the
    // result is 3, 4, 1, 2, 5, 6.
    if (i > 0 && DataSet->RecNo() < ToRecNo) --ToRecNo;
    Integer Index = -1;
    // The selection is dropped while the bookmark still points to a record, and is set again on
    // the new record after its post.
    if (Selected && Selected->Find(Rows[i].Bookmark, Index)) {
      Rows[i].Selected = true;
      Selected->DeleteItem(Index);
    }
  }
  try {
    // All rows go before the first insert, because the lowered ToRecNo counts only the rows that
    // remain. The bookmarks still to be visited must stay valid while other records are deleted.
    // Deleted is set after the call returns, so a row whose delete failed is not appended a second
    // time.
    for (TMovedRow& R : Rows) {
      DataSet->GotoBookmark(R.Bookmark);
      DataSet->Delete();
      R.Deleted = true;
    }
    // The test reads k before lowering it, so the unsigned index stops at zero without wrapping
    // around.
    for (std::size_t k = Rows.size(); k-- > 0;) {
      TMovedRow& R = Rows[k];
      if (AppendMode) {
        DataSet->Append();
      } else {
        // The first row is placed by record number; each later one steps past the row just posted
        // and is inserted before the next, which keeps the moved rows together and in order.
        if (k == Rows.size() - 1)
          DataSet->SetRecNo(ToRecNo);
        else
          DataSet->Next();
        DataSet->Insert();
      }
      PutValues(R);
      DataSet->Post();
      // Set before the selection is restored: if selecting raises, the row is already stored and
      // must not be appended again.
      R.Posted = true;
      if (R.Selected && Selected) Selected->SetCurrentRowSelected(true);
    }
  } catch (...) {
    // No record may be lost: what was deleted and not yet put back is
    // appended again before the error passes on.
    DataSet->Cancel();
    for (std::size_t k = Rows.size(); k-- > 0;) {
      TMovedRow& R = Rows[k];
      // Rows that were never deleted, or are already back, are skipped, as appending them would
      // duplicate them. The others go to the end, not to their former place.
      if (!R.Deleted || R.Posted) continue;
      try {
        DataSet->Append();
        PutValues(R);
        DataSet->Post();
      } catch (...) {
        // The error of one row is dropped so that the remaining rows still get their turn, and the
        // caller sees the error that stopped the move.
        DataSet->Cancel();
      }
    }
    // Rows posted before the error keep their new places; the move is not undone.
    throw;
  }
  return true;
}

TNullComparisonSyntaxVx TDatasetFeaturesVx::NullComparisonSyntax(IDBGridFeaturesHostVx*, TDataSet*, bool) {
  return ncsAsIsNullVx;
}

void TDatasetFeaturesVx::ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  if (!Sender) return;
  ApplyGridLocalFilter(As<IDBGridFeaturesHostVx>(Sender), DataSet, IsReopen);
}

// The filter always goes to the grid's own data set; the DataSet argument is only handed to the
// text builders, and IsReopen has no effect here.
void TDatasetFeaturesVx::ApplyGridLocalFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool) {
  TDataSet* Target = Grid ? Grid->FeaturesDataSet() : nullptr;
  if (!Target) return;
  if (GetLocalFilterApplyingWay() == lfawEventFilterVx) {
    // The grid filters through its hook of the data set's record filter
    // (filtering again when it is there, taking it away without filters).
    Grid->ApplyRecordFilterHook();
    return;
  }
  // The new text is in place before filtering is switched on, so the data set does not first
  // filter by an older text.
  Target->SetFilter(GetGridFilterAsFilterString(Grid, DataSet ? DataSet : Target, true));
  Target->SetFiltered(true);
}

// A grid without a data set gives an empty text. Columns are asked through the virtual method, so
// a subclass can change the text of one column and keep the joining.
String TDatasetFeaturesVx::GetGridFilterAsFilterString(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                       bool IsLocalFilter) {
  if (!Grid || !Grid->FeaturesDataSet()) return String();
  return JoinColumnConditions(Grid, [&](TColumnVx* Column) {
    return GetColumnExpressionAsFilterString(Column, Grid, DataSet, IsLocalFilter);
  });
}

// For a column Price with ">= 10 AND <= 20" the local text is " [Price] >= 10 AND [Price] <= 20".
// A column without a filter, a field or a first operator gives an empty text.
String TDatasetFeaturesVx::GetColumnExpressionAsFilterString(TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                             TDataSet* DataSet, bool IsLocalFilter) {
  const TGridColumnConditionVx Condition = ColumnCondition(Grid, Column);
  const TSTFilterExpressionVx& E = Condition.Expression;
  if (E.ExpressionType == botNon || !Condition.Field || E.Operator1 == foNon) return String();
  const String FieldName = GetColumnFilterFieldName(Column, Grid, DataSet, IsLocalFilter);
  String Text = GetBinaryExpressionAsFilterString(FieldName, E.Operator1, E.Operand1, Column, Grid, DataSet,
                                                  IsLocalFilter);
  // No blank is added after the relation, since the text of a condition begins with one. An
  // override of GetBinaryExpressionAsFilterString has to keep that leading blank, or the word and
  // the field name run together.
  if (E.Relation != foNon)
    Text += " " + STFilterOperatorsSQLStrMapVx[E.Relation] +
            GetBinaryExpressionAsFilterString(FieldName, E.Operator2, E.Operand2, Column, Grid, DataSet, IsLocalFilter);
  // Column texts are joined by AND, which binds tighter than OR; without the parentheses the
  // second half of an OR would escape the other columns' conditions.
  if (E.Relation == foOR) Text = "(" + Text + ")";
  return Text;
}

// Sorts out the forms that are more than field, operator and value: lists, like patterns and names
// of several fields separated by ";". Whatever is left goes to
// ColumnOperatorValueToFilterStrValue.
String TDatasetFeaturesVx::GetBinaryExpressionAsFilterString(const String& FieldName, TSTFilterOperatorVx Operator,
                                                             const Variant& Operand, TColumnVx* Column,
                                                             IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                             bool IsLocalFilter) {
  const String F = FilterFieldNameToStrValue(FieldName, Column, Grid, DataSet, IsLocalFilter);
  auto FieldText = [&](const String& Name) {
    return FilterFieldNameToStrValue(Name, Column, Grid, DataSet, IsLocalFilter);
  };
  auto V = [&](const Variant& X) {
    return ExpressionValueToFilterStrValue(Operator, X, Column, Grid, DataSet, IsLocalFilter);
  };
  const bool Multi = FieldName.find(';') != String::npos;
  if (Operator == foIn || Operator == foNotIn) {
    // In SQL a null inside an IN list matches no row, so the texts of the null tests are handed
    // over along with the list.
    const String NullTest = GetNullComparisionFilterString(foNull, Grid, DataSet, IsLocalFilter);
    // Inside a multi-field list element each field is compared by equality, so its values are
    // written for foEqual and not for the list operator.
    auto EqualV = [&](const Variant& X) {
      return ExpressionValueToFilterStrValue(foEqual, X, Column, Grid, DataSet, IsLocalFilter);
    };
    auto MultiField = [&](const Variant& E) {
      return MultiFieldCondition(FieldName, foEqual, E, EqualV, false, FieldText);
    };
    return InListCondition(Operator, Operand, FieldName, F, IsInOperatorSupported(Grid, DataSet, IsLocalFilter),
                           NullTest,
                           NullElementTail(Operator, F, NullTest,
                                           GetNullComparisionFilterString(foNotNull, Grid, DataSet, IsLocalFilter)),
                           V, MultiField);
  }
  if (Operator == foLike || Operator == foNotLike) {
    // With like supported a negated pattern is written as " Not ([Name] Like 'a%')", closed after
    // the value below. Without it the condition becomes = or <> and the pattern is an ordinary
    // value.
    const bool Like = IsLikeOperatorSupported(Grid, DataSet, IsLocalFilter);
    String Result;
    if (Like)
      Result = Operator == foLike ? " " + F + " Like " : " Not (" + F + " Like ";
    else
      Result = " " + F + " " + STFilterOperatorsSQLStrMapVx[Operator == foLike ? foEqual : foNotEqual] + " ";
    Result += V(Operand);
    if (Like && Operator == foNotLike) Result += ")";
    return Result;
  }
  if (Multi) return MultiFieldCondition(FieldName, Operator, Operand, V, false, FieldText);
  return " " + F + " " + ColumnOperatorValueToFilterStrValue(Operator, Operand, Column, Grid, DataSet, IsLocalFilter);
}

String TDatasetFeaturesVx::GetColumnFilterFieldName(TColumnVx* Column, IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                    bool IsLocalFilter) {
  return ColumnFilterFieldNameFor(ColumnCondition(Grid, Column),
                                  IsFilterUseFieldOrigin(Column, Grid, DataSet, IsLocalFilter));
}

// Writes what follows the field name, which the caller has already put down.
// GetBinaryExpressionAsFilterString deals with lists and patterns before it gets here, so the list
// check and the like branch matter to other callers.
String TDatasetFeaturesVx::ColumnOperatorValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Operand,
                                                               TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                               TDataSet* DataSet, bool IsLocalFilter) {
  if (Operator == foIn || Operator == foNotIn)
    throw Exception("Operator \"In\" should be implemented in the GetBinaryExpressionAsLocalFilterString method");
  if (VarIsArray(Operand)) throw Exception("Operand should not be an Array");
  // A null test has no value to write (nor to hand a server as parameter).
  auto V = [&] { return ExpressionValueToFilterStrValue(Operator, Operand, Column, Grid, DataSet, IsLocalFilter); };
  if (Operator == foLike || Operator == foNotLike) {
    if (IsLikeOperatorSupported(Grid, DataSet, IsLocalFilter))
      return GetOperatorFilterStrValue(Operator, Grid, DataSet, IsLocalFilter) + " " + V();
    return STFilterOperatorsSQLStrMapVx[Operator == foLike ? foEqual : foNotEqual] + " " + V();
  }
  String Result = GetOperatorFilterStrValue(Operator, Grid, DataSet, IsLocalFilter);
  // A null test is complete as it stands ("Is Null"); the other operators need their value, as in
  // "= 5".
  if (!IsNullOperator(Operator)) Result += " " + V();
  return Result;
}

bool TDatasetFeaturesVx::IsInOperatorSupported(IDBGridFeaturesHostVx*, TDataSet*, bool) { return true; }

bool TDatasetFeaturesVx::IsLikeOperatorSupported(IDBGridFeaturesHostVx*, TDataSet*, bool) { return true; }

bool TDatasetFeaturesVx::IsFilterUseFieldOrigin(TColumnVx*, IDBGridFeaturesHostVx*, TDataSet*, bool) { return false; }

// The operator decides only between null and not null; the spelling comes from
// NullComparisonSyntax, so foEqualToNull still reads "Is Null" in the base. An operator that is
// neither foNull nor foEqualToNull is written as the not-null test, so callers must pass null
// operators.
String TDatasetFeaturesVx::GetNullComparisionFilterString(TSTFilterOperatorVx Operator, IDBGridFeaturesHostVx* Grid,
                                                          TDataSet* DataSet, bool IsLocalFilter) {
  const bool IsNullTest = Operator == foNull || Operator == foEqualToNull;
  if (NullComparisonSyntax(Grid, DataSet, IsLocalFilter) == ncsAsEqualToNullVx)
    return IsNullTest ? "= Null" : "<> Null";
  return IsNullTest ? "Is Null" : "Is Not Null";
}

// Null operators take the virtual route so that a subclass's null syntax applies; the others are
// read straight from the SQL map.
String TDatasetFeaturesVx::GetOperatorFilterStrValue(TSTFilterOperatorVx Operator, IDBGridFeaturesHostVx* Grid,
                                                     TDataSet* DataSet, bool IsLocalFilter) {
  if (IsNullOperator(Operator)) return GetNullComparisionFilterString(Operator, Grid, DataSet, IsLocalFilter);
  return STFilterOperatorsSQLStrMapVx[Operator];
}

String TDatasetFeaturesVx::FilterFieldNameToStrValue(const String& FieldName, TColumnVx*, IDBGridFeaturesHostVx*,
                                                     TDataSet*, bool IsLocalFilter) {
  return IsLocalFilter ? LFBr + FieldName + RFBr : FieldName;
}

// The choice follows the type of the value, not of the column: dates first, then numbers, and
// anything else as quoted text. Overriding one of the three writers changes that kind of value
// wherever conditions are built from it.
String TDatasetFeaturesVx::ExpressionValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                           TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                           TDataSet* DataSet, bool IsLocalFilter) {
  if (IsDateVariant(Value))
    return DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
  if (VarIsNumeric(Value)) return FloatValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
  return VarValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
}

String TDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                         IDBGridFeaturesHostVx*, TDataSet*, bool) {
  return DateTimeToStr(VarToDateTime(Value));
}

String TDatasetFeaturesVx::FloatValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                      IDBGridFeaturesHostVx*, TDataSet*, bool) {
  return PointFloatText(Value);
}

// The text O'Brien is written as 'O''Brien', so a quote inside the value does not end the literal.
String TDatasetFeaturesVx::VarValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                    IDBGridFeaturesHostVx*, TDataSet*, bool) {
  return QuotedStr(VarToStr(Value));
}

void TDatasetFeaturesVx::ApplyGridServerFilter(IDBGridFeaturesHostVx*, TDataSet*, bool) {}

// Builds one like condition per text field, joined by OR. Searching Name and City for O'B anywhere
// in the text gives [Name] like '*O''B*' OR [City] like '*O''B*'; other operations leave out the
// leading wildcard.
void TDatasetFeaturesVx::ApplySimpleTextFilter(TDataSet* DataSet, const String& FieldNames,
                                               TLSAutoFilterTypeVx Operation, const String& FilterText) {
  if (!DataSet) return;
  const String Wildcard = GetLikeWildcardForSeveralCharacters();
  std::vector<TField*> Fields;
  // Fields named by the caller are taken without asking CanFilterField; they must still pass the
  // text-type check in the loop below.
  if (!FieldNames.empty() && FieldNames != "*") {
    DataSet->GetFieldList(Fields, FieldNames);
  } else {
    for (Integer i = 0; i < DataSet->FieldCount(); ++i)
      if (CanFilterField(DataSet->Fields()->Fields(i))) Fields.push_back(DataSet->Fields()->Fields(i));
  }
  if (FilterText.empty()) {
    DataSet->SetFilter(String());
    return;
  }
  const String Prefix = Operation == lsftContainsVx ? Wildcard : String();
  // Doubling the quotes keeps the typed text inside its literal.
  const String Quoted = StringReplace(FilterText, "'", "''", {rfReplaceAll});
  String Filter;
  for (TField* F : Fields) {
    if (!CheckFieldForSimpleTextFilter(F)) continue;
    if (!Filter.empty()) Filter += " OR ";
    Filter += LFBr + F->FieldName() + RFBr + " like '" + Prefix + Quoted + Wildcard + "'";
  }
  DataSet->SetFilter(Filter);
  DataSet->SetFiltered(true);
}

void TDatasetFeaturesVx::ApplySorting(TObject*, TDataSet*, bool) {}

bool TDatasetFeaturesVx::ExecuteFindDialog(TObject* Sender, const String& Text, const String&, bool Modal) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  return Grid && Grid->ShowFindDialog(Text, Modal);
}

void TDatasetFeaturesVx::FillSTFilterListDataValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column, TStrings* Items) {
  if (Grid) Grid->FillStandardFilterValues(Column, Items);
}

void TDatasetFeaturesVx::FillSTFilterListCommandValues(IDBGridFeaturesHostVx* Grid, TColumnVx* Column,
                                                       TStrings* Items) {
  // The two flags ask for the entries that filter on empty and on not empty values.
  if (Grid) Grid->FillStandardFilterCommands(Column, Items, true, true);
}

// The data-aware edits get here through their hook, so a registered class that does not override
// this raises as soon as an edit asks for values. The class name is left out for an instance that
// was not made by the registration.
void TDatasetFeaturesVx::FillFieldUniqueValues(TField*, TStrings*) {
  throw Exception("A List of Field Values feature is not supported for \r\n DataSet class: " +
                  (FDataSetClass ? FDataSetClass->ClassName() : String()));
}

// ---------------------------------------------------------------------------
// Registry

namespace {

// Data-set class name -> features instance, in registration order. An
// instance replaced by a later registration under the same name stays
// alive (a caller may still hold it) until the unit ends.
class TDatasetFeaturesRegistry {
 public:
  // Defined further down because it needs the hook functions, which themselves look things up in
  // the registry.
  ~TDatasetFeaturesRegistry();
  struct TEntry {
    String Name;
    std::unique_ptr<TDatasetFeaturesVx> Features;
  };
  // The order counts in a lookup: of two entries equally near, the earlier one wins.
  std::vector<TEntry> Entries;
  std::vector<std::unique_ptr<TDatasetFeaturesVx>> Replaced;
};

// Set once the registry is gone: lookups made by later shut-down code find
// nothing instead of a destroyed list.
bool RegistryFinished = false;

// Created on first use, so classes can be registered from static initialisers of other units in
// whatever order those run.
TDatasetFeaturesRegistry& FeaturesRegistry() {
  static TDatasetFeaturesRegistry R;
  return R;
}

TAxisGridDatasetFeaturesVx* AxisGridFeaturesHook(TDataSet* DataSet) { return GetDatasetFeaturesForDataSet(DataSet); }

// Without a field, or without features for its data set, the list is left as it was.
void FillFieldUniqueValuesHook(TField* Field, TStrings* Items) {
  if (!Field) return;
  if (TDatasetFeaturesVx* Features = GetDatasetFeaturesForDataSet(Field->DataSet()))
    Features->FillFieldUniqueValues(Field, Items);
}

// The axis grid and the data-aware edits sit below this unit and reach the
// features through their hooks; installed with the first registration,
// unless an application set its own.
void InstallFeaturesHooks() {
  if (!AxisGridDatasetFeaturesProcVx()) AxisGridDatasetFeaturesProcVx() = &AxisGridFeaturesHook;
  if (!DBEditVxFillFieldUniqueValuesProc()) DBEditVxFillFieldUniqueValuesProc() = &FillFieldUniqueValuesHook;
}

// target returns a pointer only when the stored callable is a plain function of this very type, so
// a handler the application installed is neither matched nor removed.
template <typename Fn, typename Hook>
void RemoveOwnHook(std::function<Fn>& Proc, Hook* Own) {
  if (Hook* const* P = Proc.template target<Hook*>(); P && *P == Own) Proc = nullptr;
}

// The order matters: the hooks go first so no new call arrives, then the flag is set so that
// lookups made by features while they are destroyed get nil. The instances are freed before the
// list that holds them is cleared.
TDatasetFeaturesRegistry::~TDatasetFeaturesRegistry() {
  RemoveOwnHook(AxisGridDatasetFeaturesProcVx(), &AxisGridFeaturesHook);
  RemoveOwnHook(DBEditVxFillFieldUniqueValuesProc(), &FillFieldUniqueValuesHook);
  RegistryFinished = true;
  for (TEntry& E : Entries) E.Features.reset();
  Entries.clear();
  Replaced.clear();
}

// Names are compared without regard to case; -1 means not registered.
Integer IndexOfName(const TDatasetFeaturesRegistry& R, const String& Name) {
  for (std::size_t i = 0; i < R.Entries.size(); ++i)
    if (SameText(R.Entries[i].Name, Name)) return Integer(i);
  return -1;
}

}  // namespace

// The features class is checked before the data-set class, so an unusable one raises even when
// there is nothing to register for.
void RegisterDatasetFeaturesVx(TDatasetFeaturesVxClass FeaturesClass, TDataSetClass DataSetClass) {
  if (!FeaturesClass || !FeaturesClass->InheritsFrom(TDatasetFeaturesVx::StaticClass()) || !FeaturesClass->CanCreate())
    throw Exception("RegisterDatasetFeaturesVx: the features class is not a creatable data-set features class");
  if (!DataSetClass) return;
  if (!DataSetClass->InheritsFrom(TDataSet::StaticClass()))
    throw Exception("RegisterDatasetFeaturesVx: the class to register for is not a data-set class");
  if (RegistryFinished) return;
  // Built before the registry is touched: if the constructor raises, the entries stay as they
  // were.
  std::unique_ptr<TDatasetFeaturesVx> Features(static_cast<TDatasetFeaturesVx*>(FeaturesClass->Create()));
  Features->FDataSetClass = DataSetClass;
  TDatasetFeaturesRegistry& R = FeaturesRegistry();
  const Integer i = IndexOfName(R, DataSetClass->ClassName());
  if (i < 0) {
    R.Entries.push_back({DataSetClass->ClassName(), std::move(Features)});
  } else {
    // The replaced entry keeps its name and its place in the order; only the instance changes.
    R.Replaced.push_back(std::move(R.Entries[std::size_t(i)].Features));
    R.Entries[std::size_t(i)].Features = std::move(Features);
  }
  InstallFeaturesHooks();
}

void UnregisterDatasetFeaturesVx(TDataSetClass DataSetClass) {
  if (!DataSetClass || RegistryFinished) return;
  TDatasetFeaturesRegistry& R = FeaturesRegistry();
  const Integer i = IndexOfName(R, DataSetClass->ClassName());
  // Erasing the entry destroys its instance, so pointers from earlier lookups must no longer be
  // used. Instances that were replaced before stay in their own list.
  if (i >= 0) R.Entries.erase(R.Entries.begin() + i);
}

// Picks the entry with the fewest steps up the parent chain. If B derives from A and A from
// TDataSet, with A and TDataSet registered, a lookup for B finds distances 1 and 2 and returns the
// instance of A. After shut-down of the registry the answer is nil.
TDatasetFeaturesVx* GetDatasetFeaturesForDataSetClass(TDataSetClass DataSetClass) {
  if (!DataSetClass || RegistryFinished) return nullptr;
  constexpr Integer NoDistance = 2147483647;
  TDatasetFeaturesVx* Best = nullptr;
  Integer BestDistance = NoDistance;
  for (const auto& E : FeaturesRegistry().Entries) {
    if (!DataSetClass->InheritsFrom(E.Features->DataSetClass())) continue;
    Integer Distance = NoDistance;
    Integer Steps = 0;
    for (TClass C = DataSetClass; C; C = C->ClassParent(), ++Steps)
      if (C->ClassNameIs(E.Name)) {
        Distance = Steps;
        break;
      }
    // The first matching entry is accepted even when its name was not met on the chain; after that
    // only a strictly smaller distance replaces it.
    if (!Best || Distance < BestDistance) {
      Best = E.Features.get();
      BestDistance = Distance;
    }
  }
  return Best;
}

TDatasetFeaturesVx* GetDatasetFeaturesForDataSet(TDataSet* DataSet) {
  return DataSet ? GetDatasetFeaturesForDataSetClass(DataSet->ClassType()) : nullptr;
}

}  // namespace vx
