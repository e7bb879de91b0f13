// The column filter model: a column's filter text, its parsed expression,
// the lookup through which display values become keys, the ticks of the
// drop-down value list; and the grid's filter-row settings.

#include <algorithm>
#include <utility>

#include "dbgrid/ColumnsVxInternal.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Themes.h"

namespace vx {

using namespace dbgridcols;

// Turns a column's filter text into a stored expression and back, and keeps the settings of the
// grid's filter row. Text goes through ParsedExpression, which works on a copy, then through
// SetLookupKeyValues where the column has a lookup, and only then replaces FExpression and
// FExpressionStr. The drop-down list goes round the same loop: its ticks become filter text, and a
// stored expression becomes ticks again. The lookup's key field, list field and data set are
// worked out on demand by the Current... methods, so they depend on the grid's data link being
// active unless they were set explicitly. The row settings mostly store a value and ask the grid
// for a new layout or a repaint.
VX_IMPLEMENT_CLASS(TSTDBGridVxFilter)

namespace {

// The operators whose operands are values to compare with.
bool IsValueOperator(TSTFilterOperatorVx Op) { return Op >= foEqual && Op <= foNotIn; }

const String& OperatorText(TSTFilterOperatorVx Op) { return STFilterOperatorsStrMapVx[Op]; }

// Calls Fn for every value of an operand: each element of an array, or the
// single value.
template <class F>
void ForEachOperandValue(Variant& Operand, F Fn) {
  // A single value is handed over by reference, so whatever Fn assigns lands directly in the
  // caller's operand.
  if (!VarIsArray(Operand)) {
    Fn(Operand);
    return;
  }
  for (Integer I = VarArrayLowBound(Operand, 1); I <= VarArrayHighBound(Operand, 1); ++I) {
    // The element is a copy, so a change made by Fn reaches the array only through the VarArrayPut
    // below.
    Variant V = VarArrayGet(Operand, {I});
    Fn(V);
    VarArrayPut(Operand, V, {I});
  }
}

std::vector<Variant> OperandValues(const Variant& Operand) {
  std::vector<Variant> Result;
  if (!VarIsArray(Operand)) {
    Result.push_back(Operand);
    return Result;
  }
  for (Integer I = VarArrayLowBound(Operand, 1); I <= VarArrayHighBound(Operand, 1); ++I)
    Result.push_back(VarArrayGet(Operand, {I}));
  return Result;
}

// The index of the exact text S in L, or -1 (a string list's IndexOf may
// ignore case).
Integer ExactIndexOf(TStrings* L, const String& S) {
  for (Integer I = 0; I < L->Count(); ++I)
    if (L->Strings(I) == S) return I;
  return -1;
}

// A text the parser would read as something else than one plain value.
bool OperandNeedsQuotes(const String& S, TSTFilterOperatorVx Operator) {
  // A comma separates the values of an in-list, so "Smith, J" needs quotes there, while after "="
  // the comma alone does not call for them.
  if ((Operator == foIn || Operator == foNotIn) && S.find(',') != String::npos) return true;
  // The empty test comes first because front() and back() of an empty string are undefined.
  // Unquoted outer spaces or a leading quote would not come back from the parser as part of the
  // value.
  if (!S.empty() && (S.front() == ' ' || S.front() == '\'' || S.back() == ' ')) return true;
  // A value ending in a relation word, such as "Salt AND", could be taken for the start of a
  // second condition. The comparison ignores case.
  if (EndsText(" OR", S) || EndsText(" AND", S)) return true;
  return SameText(S, "OR") || SameText(S, "AND");
}

}  // namespace

// ===========================================================================
// TSTColumnFilterVx
// ===========================================================================

TSTColumnFilterVx::TSTColumnFilterVx(TColumnVx* Column)
    : FColumn(Column),
      FKeys(std::make_unique<TStringList>()),
      FKeyValues(Null()),
      FList(std::make_unique<TStringList>()),
      FListLink(std::make_unique<TFieldDataLink>()),
      FPopupFilterItems(std::make_unique<TStringList>()),
      FDropDownFormParams(std::make_unique<TDropDownFormCallParamsVx>()) {
  ClearSTFilterExpression(FExpression);
  FListLink->SetOnActiveChange([this](TObject* Sender) { ListLinkActiveChange(Sender); });
}

TSTColumnFilterVx::~TSTColumnFilterVx() {
  // The column is going: the link must not call back into it.
  FListLink->SetOnActiveChange(nullptr);
  FListLink->SetDataSource(nullptr);
}

// Copies the settings only: the filter text, the parsed expression and the key values of the
// target stay as they are.
void TSTColumnFilterVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TSTColumnFilterVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  FDataField = Src->FDataField;
  SetVisible(Src->FVisible);
  // Both field names are set before the list source, because connecting the link can run
  // ListLinkActiveChange, which reads them to decide whether to fill the lists.
  FKeyField = Src->FKeyField;
  FListField = Src->FListField;
  // A copy is no new decision of the designer: no warning.
  FListLink->SetDataSource(Src->ListSource());
}

TCustomDBGridVx* TSTColumnFilterVx::GetGrid() const { return FColumn ? FColumn->Grid() : nullptr; }

TDataSource* TSTColumnFilterVx::ListSource() const { return FListLink->DataSource(); }

void TSTColumnFilterVx::SetListSource(TDataSource* Value) {
  FListLink->SetDataSource(Value);
  TCustomDBGridVx* G = GetGrid();
  if (!G || !Value || Value != G->DataSource()) return;
  // The warning is for a choice made at design time, not for a form being loaded. The source is
  // already assigned by now, and the message does not undo that.
  const TComponentState State = G->ComponentState();
  if (!State.Contains(csDesigning) || State.Contains(csLoading)) return;
  MessageDlg(
      "The assignment of the same object to \"Column.StFilter.DataSource\" and \"Grid.DataSource\" \r"
      "properties can lead to malfunction of the component.\r"
      "Please make sure that it works correctly.",
      mtWarning, TMsgDlgButtons{mbOK}, 0);
}

void TSTColumnFilterVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FColumn) FColumn->Changed(false);
}

void TSTColumnFilterVx::SetPopupListboxItemData(TObject* Value) {
  // The object passed in becomes owned here and the previous one is destroyed. Without the
  // comparison, setting the same object again would destroy the one that is being kept.
  if (FPopupListboxItemData.get() != Value) FPopupListboxItemData.reset(Value);
}

void TSTColumnFilterVx::SetDropDownFormParams(TDropDownFormCallParamsVx* Value) {
  FDropDownFormParams->Assign(Value);
}

// --- text and expression ----------------------------------------------------

void TSTColumnFilterVx::SetExpression(const TSTFilterExpressionVx& Value) {
  // The expression is taken as it is, with no parsing and no key lookup, and the text is derived
  // from it. SetExpressionStr goes the other way and keeps the caller's text.
  FExpression = Value;
  FExpressionStr = GetExpressionAsString();
  if (TCustomDBGridVx* G = GetGrid()) G->InvalidateTitle();
}

void TSTColumnFilterVx::SetExpressionStr(const String& Value) {
  // This may raise on a text that does not parse. Nothing has been stored or repainted at that
  // point, so the former filter stays whole.
  InternalSetExpressionStr(Value);
  TCustomDBGridVx* G = GetGrid();
  if (!G) return;
  G->Invalidate();
  if (G->FilterEdit() && G->FilterEdit()->Visible()) G->UpdateFilterEdit(true);
}

void TSTColumnFilterVx::Clear() {
  // The key values are held apart from the expression, and an empty text alone would leave them in
  // place.
  FKeyValues = Null();
  SetExpressionStr("");
}

TSTOperandTypeVx TSTColumnFilterVx::ColumnOperandType() {
  // With an active lookup the user types display texts, so the operand is a string whatever the
  // type of the underlying key field.
  if (FColumn->LookupParams()->LookupActive()) return botString;
  if (TField* F = FColumn->Field()) return STFldTypeMapVx[F->DataType()];
  return botNon;
}

bool TSTColumnFilterVx::ColumnHasKeyAndPickList() {
  return FColumn->KeyList()->Count() > 0 && FColumn->PickList()->Count() > 0;
}

TSTFilterExpressionVx TSTColumnFilterVx::ParsedExpression(const String& Text) {
  // The parser leaves a partly filled record when it raises: it works on a
  // copy, and the caller stores the copy only when it succeeded.
  TSTFilterExpressionVx E = FExpression;
  // Without a lookup or a field the copy keeps the type of the current expression. The type has to
  // be settled before the calls below, as both the default operator and the parser receive it in
  // E.
  if (FColumn->LookupParams()->LookupActive() || FColumn->Field()) E.ExpressionType = ColumnOperandType();
  // Pick list entries are texts, even over a numeric field, so this overrides the type of the
  // field.
  if (ColumnHasKeyAndPickList()) E.ExpressionType = botString;
  TSTFilterDefaultOperatorVx DefaultOperator = fdoAuto;
  TCustomDBGridVx* G = GetGrid();
  if (G && G->Center()) DefaultOperator = G->Center()->GetSTFilterDefaultOperator(G, FColumn, E);
  ParseSTFilterExpressionVx(Text, E, DefaultOperator);
  // Typed pick texts become keys here. With a list source this step is skipped, and the operands
  // keep the texts as parsed.
  if (!ListSource()) CheckRecodeKeyList(E, true);
  return E;
}

String TSTColumnFilterVx::ParseExpression(const String& Text) {
  // Stores the expression but leaves FExpressionStr alone and does no key lookup. The result is
  // the text rebuilt from the parsed form, so it can differ from the input in quoting and spacing.
  FExpression = ParsedExpression(Text);
  return GetExpressionAsString();
}

void TSTColumnFilterVx::InternalSetExpressionStr(const String& Value) {
  TSTFilterExpressionVx E = ParsedExpression(Value);
  const bool LookupActive = FColumn->LookupParams()->LookupActive();
  // From here operands hold keys while the text keeps display values: typing "=Oslo" where Oslo
  // has key 7 gives Operand1 = 7 and FExpressionStr "=Oslo". The lookup works on E, so an
  // exception in it leaves both old members untouched.
  if (LookupActive || (!CurrentKeyField().empty() && CurrentListDataSet() && !CurrentListField().empty())) {
    if (E.Operator1 != foNon) SetLookupKeyValues(E.Operand1, E.Operator1);
    if (E.Operator2 != foNon) SetLookupKeyValues(E.Operand2, E.Operator2);
  }
  FExpression = E;
  FExpressionStr = Value;
  if (TCustomDBGridVx* G = GetGrid()) G->InvalidateTitle();
}

String TSTColumnFilterVx::OperandValueAsString(const Variant& Value) {
  // Doubles and dates are written bare in the locale's format. Any other type is written as a
  // quoted string, with inner quotes doubled by QuotedStr.
  const TVarType T = VarType(Value);
  if (T == varDouble) return FloatToStr(Value.AsDouble());
  if (T == varDate) return DateToStr(VarToDateTime(Value));
  return QuotedStr(VarToStr(Value));
}

String TSTColumnFilterVx::ConditionAsString(TSTFilterOperatorVx Operator, const Variant& Operand) {
  if (Operator == foNull) return "=" + OperatorText(foNull);
  if (Operator == foNotNull) return "<>" + OperatorText(foNotNull);
  if (Operator == foIn || Operator == foNotIn) {
    String S = OperatorText(Operator) + " (";
    bool First = true;
    for (const Variant& V : OperandValues(Operand)) {
      if (!First) S += ",";
      S += OperandValueAsString(V);
      First = false;
    }
    return S + ")";
  }
  return OperatorText(Operator) + " " + OperandValueAsString(Operand);
}

String TSTColumnFilterVx::GetExpressionAsString() {
  if (FExpression.ExpressionType == botNon || FExpression.Operator1 == foNon) return "";
  // With a list source only the first operand is shown, as a comma text without an operator. The
  // second condition plays no part in this form.
  if (ListSource()) return VarArrayToCommaText(FExpression.Operand1);
  String S = ConditionAsString(FExpression.Operator1, FExpression.Operand1);
  if (FExpression.Relation != foNon)
    S += " " + OperatorText(FExpression.Relation) + " " +
         ConditionAsString(FExpression.Operator2, FExpression.Operand2);
  return S;
}

Variant TSTColumnFilterVx::GetOperand1() {
  // Once a key field is known, callers get the separately held key values instead of the operand
  // in the expression.
  return CurrentKeyField().empty() ? FExpression.Operand1 : FKeyValues;
}

void TSTColumnFilterVx::CheckRecodeKeyList(TSTFilterExpressionVx& Expression, bool DisplayToData) {
  if (!ColumnHasKeyAndPickList()) return;
  // The two lists are matched by position. With picks "Open", "Closed" and keys "1", "2",
  // DisplayToData turns "Closed" (index 1) into "2", and the other direction turns "2" back into
  // "Closed".
  TStrings* From = DisplayToData ? FColumn->PickList() : FColumn->KeyList();
  TStrings* To = DisplayToData ? FColumn->KeyList() : FColumn->PickList();
  auto Recode = [From, To](Variant& V) {
    if (VarIsNull(V)) return;
    // A value not in the list stays unchanged, as does one whose position lies beyond the end of a
    // shorter target list. Among duplicates the first entry wins.
    const Integer I = ExactIndexOf(From, VarToStr(V));
    if (I >= 0 && I < To->Count()) V = To->Strings(I);
  };
  if (IsValueOperator(Expression.Operator1)) ForEachOperandValue(Expression.Operand1, Recode);
  if (IsValueOperator(Expression.Operator2)) ForEachOperandValue(Expression.Operand2, Recode);
}

// --- lookup of display values ----------------------------------------------

TField* TSTColumnFilterVx::ColumnLookupField() {
  // The field is searched by name in the open data set and counts only when it is a lookup field.
  // Nil sends the Current... methods on to the column's lookup parameters.
  TCustomDBGridVx* G = GetGrid();
  if (!G || !G->DataLink()->Active()) return nullptr;
  TDataSet* DS = G->DataLink()->DataSet();
  TField* F = DS ? DS->FindField(FColumn->FieldName()) : nullptr;
  return F && F->FieldKind() == fkLookup ? F : nullptr;
}

String TSTColumnFilterVx::CurrentKeyField() {
  // The explicit name wins and is returned even while the grid's data set is closed. The
  // fallbacks, first a lookup field and then the lookup parameters, need an active link.
  if (!FKeyField.empty()) return FKeyField;
  TCustomDBGridVx* G = GetGrid();
  if (!G || !G->DataLink()->Active()) return "";
  if (TField* F = ColumnLookupField()) return F->LookupKeyFields();
  if (FColumn->LookupParams()->LookupActive()) return FColumn->LookupParams()->LookupKeyFieldNames();
  return "";
}

String TSTColumnFilterVx::CurrentDataField() {
  TDBLookupDataVx* LP = FColumn->LookupParams();
  String Result = LP->LookupActive() ? LP->KeyFieldNames() : FColumn->FieldName();
  // The setting made on the filter comes first, then the key fields of a lookup field. The value
  // computed above remains when neither applies.
  if (!FDataField.empty())
    Result = FDataField;
  else if (TField* F = ColumnLookupField())
    Result = F->KeyFields();
  return Result;
}

TDataSet* TSTColumnFilterVx::CurrentListDataSet() {
  // An assigned list source decides alone: if it has no data set the result is nil, without
  // falling back to the column's own lookup.
  if (TDataSource* LS = ListSource()) return LS->DataSet();
  TCustomDBGridVx* G = GetGrid();
  if (!G || !G->DataLink()->Active()) return nullptr;
  if (TField* F = ColumnLookupField()) return F->LookupDataSet();
  if (FColumn->LookupParams()->LookupActive()) return FColumn->LookupParams()->LookupDataSet();
  return nullptr;
}

String TSTColumnFilterVx::CurrentListField() {
  if (!FListField.empty()) return FListField;
  TCustomDBGridVx* G = GetGrid();
  if (!G || !G->DataLink()->Active()) return "";
  if (TField* F = ColumnLookupField()) return F->LookupResultField();
  if (FColumn->LookupParams()->LookupActive()) return FColumn->LookupParams()->LookupDisplayFieldName();
  return "";
}

bool TSTColumnFilterVx::GetListIsLookup() {
  return !CurrentKeyField().empty() && CurrentListDataSet() && !CurrentListField().empty();
}

Variant TSTColumnFilterVx::GetLookupKeyValue(const Variant& DisplayValue) {
  TSpecRowVx* Spec = FColumn->DropDownSpecRow();
  // The special row of the drop-down is not a record of the list data set, so its text is compared
  // first and answered with its own value. Callers must make sure that CurrentListDataSet is not
  // nil.
  if (Spec && Spec->Visible() && Spec->GetCellText(0) == VarToStr(DisplayValue)) return Spec->Value();
  Variant Result = CurrentListDataSet()->Lookup(CurrentListField(), DisplayValue, CurrentKeyField());
  // An empty text without a match means "no value", so it becomes Null, which SetLookupKeyValues
  // then turns into a null test.
  if (VarIsEmpty(Result) && VarIsStr(DisplayValue) && VarToStr(DisplayValue).empty()) Result = Null();
  return Result;
}

void TSTColumnFilterVx::SetLookupKeyValues(Variant& Operand, TSTFilterOperatorVx& Operator) {
  TDataSet* DS = CurrentListDataSet();
  // While the list data set is missing or closed no key can be found, so the operand keeps its
  // display value.
  if (!DS || !DS->Active()) return;
  if (VarIsArray(Operand)) {
    // Elements are translated one by one and the operator is left alone, so a Null may remain
    // among the values of an in-list.
    ForEachOperandValue(Operand, [this](Variant& V) { V = GetLookupKeyValue(V); });
    return;
  }
  Operand = GetLookupKeyValue(Operand);
  // A comparison "= Null" would match no record in SQL terms, hence the change to the operator for
  // missing values.
  if (Operator == foEqual && VarIsNull(Operand)) Operator = foNull;
}

void TSTColumnFilterVx::SetKeyListValues(const String& Text, const Variant& KeyVals) {
  // Starts from an empty filter, which also refreshes a visible filter editor. Null keys then mean
  // that the column stays unfiltered.
  SetExpressionStr("");
  if (VarIsNull(KeyVals)) {
    FKeyValues = Null();
    return;
  }
  TSTFilterExpressionVx E;
  ClearSTFilterExpression(E);
  E.ExpressionType = botString;
  E.Operator1 = foIn;
  // The whole comma-separated text goes in as one string, not as an array. It serves for display,
  // while the values to compare with are in FKeyValues and are read through GetOperand1.
  E.Operand1 = Text;
  SetExpression(E);
  FKeyValues = KeyVals;
}

void TSTColumnFilterVx::SetKeysFromListValues(TStrings* Values) {
  // Only the explicitly set list source and fields are used here, not the fallbacks of the
  // Current... methods. If one is missing, the present filter stays.
  if (!FListLink->Active() || FListField.empty()) return;
  const String KeyName = FKeyField.empty() ? FListField : FKeyField;
  TDataSet* DS = FListLink->DataSet();
  String Text;
  std::vector<Variant> Keys;
  for (Integer I = 0; I < Values->Count(); ++I) {
    const String& V = Values->Strings(I);
    // Ticking Oslo and Rome with keys 3 and 8 gives the text 'Oslo','Rome' and the key array "3",
    // "8". Keys are stored as strings. With no key field the list field serves as its own key.
    Keys.push_back(VarToStr(DS->Lookup(FListField, V, KeyName)));
    if (I > 0) Text += ",";
    Text += QuotedStr(V);
  }
  SetKeyListValues(Text, Keys.empty() ? Null() : VarArrayOf(Keys));
}

void TSTColumnFilterVx::ListLinkActiveChange(TObject*) {
  if (FListLink->Active() && !FListField.empty() && !FKeyField.empty()) {
    // Filled aside, so that a field name the list data set lacks leaves the
    // old entries; cleared, so that reopening does not repeat them.
    TStringList NewList, NewKeys;
    TDataSet* DS = FListLink->DataSet();
    DS->DisableControls();
    {
      // The guard re-enables the controls on an exception too, for example when FieldByName does
      // not find a field.
      TScopeGuard Cleanup([&] { DS->EnableControls(); });
      TField* ListF = DS->FieldByName(FListField);
      TField* KeyF = DS->FieldByName(FKeyField);
      for (DS->First(); !DS->Eof(); DS->Next()) {
        NewList.Add(ListF->AsString());
        NewKeys.Add(KeyF->AsString());
      }
      DS->First();
    }
    FList->Assign(&NewList);
    FKeys->Assign(&NewKeys);
  }
  // Runs on closing as well as on opening, since a value list built on the former state of the
  // list data set must not be used again. FList and FKeys, in contrast, keep their entries on
  // closing.
  if (FColumn) FColumn->ReleaseFieldValueList();
}

TInterfacePtr<IMemTableDataFieldValueListVx> TSTColumnFilterVx::GetFieldValueList() {
  TCustomDBGridVx* G = GetGrid();
  TDataSource* LS = ListSource();
  // Nil means that the list source offers no values: it is absent or closed, or the grid's own
  // link is inactive.
  if (!G || !G->DataLink()->Active() || !LS || !LS->DataSet() || !LS->DataSet()->Active()) return nullptr;
  const String Name = FListField.empty() ? FColumn->FieldName() : FListField;
  if (!LS->DataSet()->FindField(Name)) return nullptr;
  auto* L = new TDatasetFieldValueListVx();
  // The interface pointer takes hold of the object before it is set up, so an exception in the
  // calls below releases it.
  TInterfacePtr<IMemTableDataFieldValueListVx> Result(L);
  L->SetDataSource(LS);
  L->SetFieldName(Name);
  return Result;
}

// --- the drop-down value list -------------------------------------------------

void TSTColumnFilterVx::UpdateFilterFromValuesCheckingState(TStrings* Items, const std::vector<bool>& CheckingState) {
  TSTOperandTypeVx T = botNon;
  if (FColumn->LookupParams()->LookupActive())
    T = botString;
  else if (TField* F = FColumn->Field())
    T = STFldTypeMapVx[F->DataType()];
  // A blank entry of such a column can only stand for a missing value, so it is written as the
  // bare word Null. In a text column it is written as a quoted empty string.
  const bool EmptyIsNull = T == botNumber || T == botDateTime || T == botBoolean;
  String Values;
  Integer Count = 0;
  for (std::size_t I = 0; I < CheckingState.size() && static_cast<Integer>(I) < Items->Count(); ++I) {
    auto* Item = dynamic_cast<TCustomListboxItemVx*>(Items->Objects(static_cast<Integer>(I)));
    // The list also holds command lines, which carry a state of their own in CheckingState but are
    // no values.
    if (!Item || !Item->IsDataItem() || !CheckingState[I]) continue;
    const String& Text = Items->Strings(static_cast<Integer>(I));
    if (Count > 0) Values += ",";
    Values += Text.empty() && EmptyIsNull ? String("Null") : QuotedStr(Text);
    ++Count;
  }
  String Text;
  // One tick on 10 gives "='10'", ticks on 10 and 20 give "in ('10','20')", and no tick leaves the
  // text empty, which clears the filter.
  if (Count == 1)
    Text = "=" + Values;
  else if (Count > 1)
    Text = "in (" + Values + ")";
  InternalSetExpressionStr(Text);
  TCustomDBGridVx* G = GetGrid();
  if (!G) return;
  // The editor is given the text directly, since the internal setter used above does not touch it.
  // The data is filtered last, when the new expression is in place.
  if (G->FilterEdit() && G->FilterEdit()->Visible()) G->FilterEdit()->SetText(Text);
  if (G->STFilter()->InstantApply()) G->SetDataFilter();
}

void TSTColumnFilterVx::UpdateValuesCheckingStateFromFilter(TStrings* Items, std::vector<bool>& CheckingState) {
  std::vector<Variant> Selected;
  const TSTFilterExpressionVx& E = FExpression;
  // Two equalities joined by OR select two values, just as an in-list of two does, so both forms
  // can be shown as ticks.
  const bool SecondEquality = E.Relation == foOR && E.Operator2 == foEqual;
  if (E.Operator1 == foIn) {
    Selected = OperandValues(E.Operand1);
  } else if (E.Operator1 == foEqual || E.Operator1 == foNull) {
    Selected.push_back(E.Operator1 == foNull ? Null() : E.Operand1);
    if (SecondEquality) Selected.push_back(E.Operand2);
  }
  // Conditions that are not a plain choice of values, such as a range, have no ticks to show. This
  // method only sets ticks and does not clear any, so the caller supplies the starting state.
  if (Selected.empty()) return;

  // A closed list data set cannot tell display values: the keys stay.
  if (GetListIsLookup() && CurrentListDataSet()->Active()) {
    TSpecRowVx* Spec = FColumn->DropDownSpecRow();
    TDataSet* DS = CurrentListDataSet();
    const String KeyField = CurrentKeyField();
    const String ListField = CurrentListField();
    // The expression holds keys but the list shows display texts, so each key is looked up in the
    // reverse direction. The special row is again checked first because it has no record.
    for (Variant& V : Selected) {
      if (Spec && Spec->Visible() && VarToStr(Spec->Value()) == VarToStr(V))
        V = Spec->GetCellText(0);
      else
        V = DS->Lookup(KeyField, V, ListField);
    }
  }

  const TAxisBarVxType BarType = FColumn->GetBarType();
  const bool KeyedPicks = BarType == ctKeyPickList || BarType == ctKeyImageList || BarType == ctCheckboxes;
  for (std::size_t I = 0; I < CheckingState.size() && static_cast<Integer>(I) < Items->Count(); ++I) {
    auto* Item = dynamic_cast<TCustomListboxItemVx*>(Items->Objects(static_cast<Integer>(I)));
    if (!Item || !Item->IsDataItem()) continue;
    String ItemValue = Items->Strings(static_cast<Integer>(I));
    // For these columns ParsedExpression may have recoded pick texts to keys. The entry's text is
    // therefore mapped the same way before comparing: entry "Closed" is compared as "2" if that is
    // its key.
    if (KeyedPicks) {
      const Integer P = ExactIndexOf(FColumn->PickList(), ItemValue);
      if (P >= 0 && P < FColumn->KeyList()->Count()) ItemValue = FColumn->KeyList()->Strings(P);
    }
    for (const Variant& V : Selected)
      if (VarToStr(V) == ItemValue) CheckingState[I] = true;
  }
}

String TSTColumnFilterVx::GetOperandAsString(TSTFilterOperatorVx Operator, const Variant& Value) {
  const bool Lookup = GetListIsLookup() && CurrentListDataSet()->Active();
  const String KeyField = Lookup ? CurrentKeyField() : String();
  // With key fields "A;B" the array [1, 2] is one key, while [[1, 2], [3, 4]] is a list of two.
  // The type of the first element therefore decides whether Value is a list.
  const bool SeveralKeyFields = Lookup && KeyField.find(';') != String::npos;
  bool IsList = VarIsArray(Value);
  // An array of plain values is then one key of several fields.
  if (SeveralKeyFields && !VarIsNull(Value))
    IsList = IsList && VarArrayHighBound(Value, 1) >= VarArrayLowBound(Value, 1) &&
             VarIsArray(VarArrayGet(Value, {VarArrayLowBound(Value, 1)}));

  // V is taken by value because the lookup replaces it, and the caller's operand must keep its
  // key. Quotes are added only where the parser would otherwise misread the text.
  auto ValueText = [&](Variant V) {
    if (Lookup) {
      // A missing key of several fields is one Null per field.
      if (VarIsNull(V) && SeveralKeyFields)
        V = VarArrayOf(std::vector<Variant>(std::count(KeyField.begin(), KeyField.end(), ';') + 1, Null()));
      V = CurrentListDataSet()->Lookup(KeyField, V, CurrentListField());
    }
    const String S = VarToStr(V);
    return OperandNeedsQuotes(S, Operator) ? QuotedStr(S) : S;
  };

  if (!IsList) return ValueText(Value);
  String Result;
  for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I) {
    if (I > VarArrayLowBound(Value, 1)) Result += ",";
    Result += ValueText(VarArrayGet(Value, {I}));
  }
  return Result;
}

// ===========================================================================
// TSTDBGridVxFilter
// ===========================================================================

TSTDBGridVxFilter::TSTDBGridVxFilter(TCustomDBGridVx* AGrid) : FGrid(AGrid) {
  // The font asks back through these functions for its default and whether a change should be
  // ignored as internal or as part of loading. They refer to this object, so it must outlive
  // FFont, which it owns.
  FFont = std::make_unique<TParentFontVx>(
      [this] { return DefaultFont(); },
      [this] { return FSelfChangingFont || FGrid->ComponentState().Contains(csLoading); },
      [this](TObject* Sender) { FontChanged(Sender); });
  RefreshDefaultFont();
}

TSTDBGridVxFilter::~TSTDBGridVxFilter() = default;

void TSTDBGridVxFilter::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TSTDBGridVxFilter*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  SetVisible(Src->FVisible);
  SetLocal(Src->FLocal);
}

// Until it is set explicitly, the value follows FLocal: a local filter applies at once, another
// one waits. Setting even the same value ends this link for good.
bool TSTDBGridVxFilter::GetInstantApply() const { return FIsInstantApplyStored ? FInstantApply : FLocal; }

void TSTDBGridVxFilter::SetInstantApply(bool Value) {
  FInstantApply = Value;
  FIsInstantApplyStored = true;
}

void TSTDBGridVxFilter::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (!FGrid) return;
  // Editing ends before the new layout removes the row in which the editor stands.
  if (!Value) FGrid->StopEditFilter();
  FGrid->LayoutChanged();
  if (FGrid->EditorMode()) FGrid->InvalidateEditor();
}

void TSTDBGridVxFilter::SetLocation(TSTFilterLocationVx Value) {
  if (FLocation == Value) return;
  FLocation = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TSTDBGridVxFilter::SetRowHeight(Integer Value) {
  // The value is brought into range before the comparison, so setting an out-of-range value twice
  // causes only one new layout.
  Value = GridExtentInRangeVx(Value);
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  if (FGrid) FGrid->LayoutChanged();
}

void TSTDBGridVxFilter::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (FRowLines == Value) return;
  FRowLines = Value;
  if (FGrid) FGrid->LayoutChanged();
}

namespace {

void SetAndRepaint(TCustomDBGridVx* Grid, TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  if (Grid) Grid->Invalidate();
}

}  // namespace

void TSTDBGridVxFilter::SetColor(TColor Value) { SetAndRepaint(FGrid, FColor, Value); }
void TSTDBGridVxFilter::SetHorzLineColor(TColor Value) { SetAndRepaint(FGrid, FHorzLineColor, Value); }
void TSTDBGridVxFilter::SetVertLineColor(TColor Value) { SetAndRepaint(FGrid, FVertLineColor, Value); }

void TSTDBGridVxFilter::SetFilterButtonDrawTime(TDBGridFilterButtonDrawTimeVx Value) {
  if (FFilterButtonDrawTime == Value) return;
  FFilterButtonDrawTime = Value;
  if (FGrid) FGrid->Invalidate();
}

TColor TSTDBGridVxFilter::GetColor() {
  // clDefault is kept as stored and resolved on every call, so the colour follows a change of
  // style or of the grid's fixed colour.
  if (FColor != clDefault) return FColor;
  TCustomStyleServices* S = StyleServices();
  return ApproximateColor(S->GetSystemColor(clWindow), S->GetSystemColor(FGrid->FixedColor()), 8);
}

TColor TSTDBGridVxFilter::GetHorzLineColor() {
  return FHorzLineColor != clDefault ? FHorzLineColor : FGrid->GridLineParams()->GetDarkColor();
}

TColor TSTDBGridVxFilter::GetVertLineColor() {
  return FVertLineColor != clDefault ? FVertLineColor : FGrid->GridLineParams()->GetDarkColor();
}

TFont* TSTDBGridVxFilter::DefaultFont() { return FGrid->Font(); }

TFont* TSTDBGridVxFilter::Font() const { return FFont->Font(); }
bool TSTDBGridVxFilter::ParentFont() const { return FFont->ParentFont(); }
bool TSTDBGridVxFilter::IsFontStored() const { return FFont->IsFontStored(); }
void TSTDBGridVxFilter::SetFont(TFont* Value) { FFont->SetFont(Value); }

void TSTDBGridVxFilter::RefreshDefaultFont() {
  // A font of its own is left alone; only an inherited one is taken again from the grid.
  if (!FFont->ParentFont()) return;
  FFont->RefreshDefaultFont();
  if (CustomStyleActive()) return;
  // The filter row's own mark: the parent's font in blue.
  TScopedFlag SelfChangingFont(FSelfChangingFont);
  // The colour change would reach FontChanged and lay out the grid again. The flag set above holds
  // that back while the row is only marking its inherited font.
  FFont->Font()->SetColor(clBlue);
}

void TSTDBGridVxFilter::FontChanged(TObject*) {
  if (!FSelfChangingFont) FGrid->LayoutChanged();
}

void TSTDBGridVxFilter::SetParentFont(bool Value) {
  if (!FFont->SetParentFont(Value)) return;
  RefreshDefaultFont();
  FGrid->Invalidate();
}

Integer TSTDBGridVxFilter::RowFullRowHeight() {
  // With no explicit size and the grid's font size, the row is as high as a standard data row.
  // Otherwise the height is measured in the row's own font.
  if (FRowLines == 0 && FRowHeight == 0 && Font()->Size() == FGrid->Font()->Size())
    return GridStdDefaultRowHeight(FGrid);
  TCanvas* C = FGrid->Canvas();
  C->Font()->Assign(Font());
  // With a line height of 17, two lines and a fixed 4 give 2 * 17 + 4 = 38. With no lines and a
  // fixed 20 the row is exactly 20, whatever the font.
  const Integer LineHeight = C->TextHeight("Wg") + FGrid->Interlinear();
  if (FRowLines == 0 && FRowHeight == 0) return LineHeight;
  // Lines of text in the font plus a fixed height.
  return FRowLines * LineHeight + FRowHeight;
}

void TSTDBGridVxFilter::UpdateInplaceEditorButtonHeight() {
  const Integer H = RowFullRowHeight();
  const Integer W = FGrid->InplaceEditorButtonWidth();
  // The button fills the row until the row is clearly higher than the button is wide. At width 16
  // the limit is 24: a row of 24 gets a button of 24, a row of 30 the default height.
  FInplaceEditorButtonHeight = Round(1.5 * W) < H ? DefaultEditButtonHeight(W, FGrid->Flat()) : H;
}

TEditButtonDrawBackTimeVx TSTDBGridVxFilter::DefaultFilterButtonDrawBackTime() {
  return FGrid->AxisBarDefValues()->EditButtonDrawBackTime();
}

TEditButtonDrawBackTimeVx TSTDBGridVxFilter::GetFilterButtonDrawBackTime() {
  return TStoredPropertyVx::Get(FFilterButtonDrawBackTime, FFilterButtonDrawBackTimeStored,
                                [this] { return DefaultFilterButtonDrawBackTime(); });
}

void TSTDBGridVxFilter::SetFilterButtonDrawBackTime(TEditButtonDrawBackTimeVx Value) {
  if (TStoredPropertyVx::Set(FFilterButtonDrawBackTime, FFilterButtonDrawBackTimeStored, Value,
                             [this] { return DefaultFilterButtonDrawBackTime(); }))
    FGrid->Invalidate();
}

void TSTDBGridVxFilter::SetFilterButtonDrawBackTimeStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FFilterButtonDrawBackTime, FFilterButtonDrawBackTimeStored, Value,
                                   [this] { return DefaultFilterButtonDrawBackTime(); }))
    FGrid->Invalidate();
}

void TSTDBGridVxFilter::SetDataSetFilterEventNeeded(bool Value) {
  if (FDataSetFilterEventNeeded == Value) return;
  // Stored before the call, so that the grid sees the new state when it checks its event.
  FDataSetFilterEventNeeded = Value;
  FGrid->CheckSetReturnDataSetEventFilter();
}

bool TSTDBGridVxFilter::GetIsEmpty() const {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    const TSTFilterExpressionVx E = Cols->Columns(I)->STFilter()->GetExpression();
    // The test looks at the parsed operators, not the texts, and covers hidden columns too, since
    // a filter there still counts.
    if (E.Operator1 != foNon || E.Operator2 != foNon) return false;
  }
  return true;
}

}  // namespace vx

VX_PUBLISHED(vx::TSTColumnFilterVx) {
  using T = vx::TSTColumnFilterVx;
  Prop("DataField", &T::DataField, &T::SetDataField);
  Prop("KeyField", &T::KeyField, &T::SetKeyField);
  Prop("ListField", &T::ListField, &T::SetListField);
  Prop("ListSource", &T::ListSource, &T::SetListSource);
  Prop("Visible", &T::Visible, &T::SetVisible).Default(true);
}

VX_PUBLISHED(vx::TSTDBGridVxFilter) {
  using T = vx::TSTDBGridVxFilter;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("FilterButtonDrawBackTime", &T::FilterButtonDrawBackTime, &T::SetFilterButtonDrawBackTime)
      .Stored(&T::FilterButtonDrawBackTimeStored);
  Prop("FilterButtonDrawBackTimeStored", &T::FilterButtonDrawBackTimeStored, &T::SetFilterButtonDrawBackTimeStored)
      .Stored(false);
  Prop("FilterButtonDrawTime", &T::FilterButtonDrawTime, &T::SetFilterButtonDrawTime).Default(vx::fbdtAlwaysVx);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("HorzLineColor", &T::HorzLineColor, &T::SetHorzLineColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  // Its value without a setting depends on Local, so no fixed default can tell whether to save it.
  // The stored flag decides instead.
  Prop("InstantApply", &T::InstantApply, &T::SetInstantApply).NoDefault().Stored(&T::IsInstantApplyStored);
  Prop("Local", &T::Local, &T::SetLocal).Default(false);
  Prop("Location", &T::Location, &T::SetLocation).Default(vx::stflUnderTitleFilterVx);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  // ReadRange limits what is accepted when the property is read in, in addition to the limit
  // applied by the setter.
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
  Prop("VertLineColor", &T::VertLineColor, &T::SetVertLineColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Visible", &T::Visible, &T::SetVisible).Default(false);
}
