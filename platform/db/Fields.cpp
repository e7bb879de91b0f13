/*
 * Implements the fields of a data set: typed access to a column of the current record, with
 * conversion, range checks, display text and lookups. Typed getters read through GetData, which
 * asks the data set, or gives the proposed value while OnValidate runs. Typed setters convert and
 * check, then end in SetData, which tests the data set's state, validates and passes the value on.
 * TFields keeps the ordered list and, with ListOf, the links between a field, its parent and its
 * data set, so membership must change through them. Published properties and the registry of field
 * classes close the code.
 */
#include "platform/db/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/db/DBConsts.h"
#include "platform/db/DBTypeInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/MaskUtils.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {

namespace {

// While a field's SetAsStringImpl is handed the text of a string Variant,
// that Variant: the field then stores it, sharing its text, instead of a
// copy of the text. Per thread, as fields of different threads' data sets
// are set at the same time.
struct TTextSource {
  const TField* Field = nullptr;
  // Not owned. The Variant must outlive the TScopedValue that puts it here.
  const Variant* Value = nullptr;
};
thread_local TTextSource GTextSource;


// The value Field stores for Text: the Variant handed over when Text is its
// text (only a Unicode string is what Variant(Text) would make), else a new one.
Variant TextValue(const TField* Field, const String& Text) {
  const TTextSource& S = GTextSource;
  // The test is on the address, not on equal text. A setter that changes the text first, as
  // TGuidField does with its normalized GUID, passes another String and so gets a new Variant, not
  // the unchanged original. Value is only read after Field has matched, since both are set
  // together.
  if (S.Field == Field && S.Value->VType() == varUString && S.Value->StringData() == &Text) return *S.Value;
  return Variant(Text);
}

}  // namespace

VX_IMPLEMENT_CLASS(TField)
VX_IMPLEMENT_CLASS(TStringField)
VX_IMPLEMENT_CLASS(TWideStringField)
VX_IMPLEMENT_CLASS(TGuidField)
VX_IMPLEMENT_CLASS(TNumericField)
VX_IMPLEMENT_CLASS(TIntegerField)
VX_IMPLEMENT_CLASS(TSmallintField)
VX_IMPLEMENT_CLASS(TShortintField)
VX_IMPLEMENT_CLASS(TByteField)
VX_IMPLEMENT_CLASS(TWordField)
VX_IMPLEMENT_CLASS(TLongWordField)
VX_IMPLEMENT_CLASS(TAutoIncField)
VX_IMPLEMENT_CLASS(TLargeintField)
VX_IMPLEMENT_CLASS(TFloatField)
VX_IMPLEMENT_CLASS(TSingleField)
VX_IMPLEMENT_CLASS(TExtendedField)
VX_IMPLEMENT_CLASS(TCurrencyField)
VX_IMPLEMENT_CLASS(TBooleanField)
VX_IMPLEMENT_CLASS(TDateTimeField)
VX_IMPLEMENT_CLASS(TDateField)
VX_IMPLEMENT_CLASS(TTimeField)
VX_IMPLEMENT_CLASS(TBinaryField)
VX_IMPLEMENT_CLASS(TBytesField)
VX_IMPLEMENT_CLASS(TVarBytesField)
VX_IMPLEMENT_CLASS(TBlobField)
VX_IMPLEMENT_CLASS(TMemoField)
VX_IMPLEMENT_CLASS(TWideMemoField)
VX_IMPLEMENT_CLASS(TGraphicField)
VX_IMPLEMENT_CLASS(TVariantField)
VX_IMPLEMENT_CLASS(TFields)
VX_IMPLEMENT_CLASS(TAggregateField)

// ---------------------------------------------------------------- TField

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

// Remove does nothing for a field that is no longer in the list, so it does no harm that
// BeforeDestruction has already taken the field out.
TField::~TField() {
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  if (TFields* L = ListOf(FDataSet)) L->Remove(this);
}

void TField::BeforeDestruction() {
  if (TFields* L = ListOf(FDataSet)) L->Remove(this);
  TComponent::BeforeDestruction();
}

// Picks the list the field belongs to: the parent's if there is one, else the aggregate or the
// normal list of DS. The result depends on FParentField and FFieldKind, so a caller that changes
// either must remove the field from the old list first.
TFields* TField::ListOf(TDataSet* DS) const {
  if (FParentField) return FParentField->FFields.get();
  if (!DS) return nullptr;
  return FFieldKind == fkAggregate ? DS->FAggFields.get() : DS->FFields.get();
}

void TField::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Counterpart of the FreeNotification call in SetLookupDataSet: it keeps FLookupDataSet from
  // pointing to a destroyed data set.
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

// Attaches the field directly to a data set, or detaches it for null. Everything that can refuse
// the change runs before the field leaves its old list.
void TField::SetDataSet(TDataSet* ADataSet) {
  if (ADataSet == FDataSet && !FParentField) return;
  if (FDataSet) FDataSet->CheckInactive();
  if (ADataSet) {
    ADataSet->CheckInactive();
    ADataSet->FFields->CheckFieldName(FFieldName);
    // Normal and aggregate fields are in separate lists but share one set of names, so the second
    // list is searched as well.
    if (ADataSet->FAggFields->FindField(FFieldName)) DatabaseErrorFmt(SDuplicateFieldName, {FFieldName}, ADataSet);
  }
  // Attached to a data set directly, the field leaves its parent.
  if (TFields* L = ListOf(FDataSet)) L->Remove(this);
  // Must be null before the next ListOf, which would otherwise return the old parent's list
  // instead of the data set's.
  FParentField = nullptr;
  FDataSet = nullptr;
  if (ADataSet) ListOf(ADataSet)->Add(this);
}

void TField::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  if (FParentField) {
    // Names need to be unique only among the children of the same parent. Finding the field itself
    // is allowed, so a change of case alone passes.
    TField* Other = FParentField->FFields->FindField(Value);
    if (Other && Other != this) DatabaseErrorFmt(SDuplicateFieldName, {Value}, FDataSet);
  } else if (FDataSet) {
    FDataSet->CheckInactive();
    TField* Other = FDataSet->FFields->FindField(Value);
    if (Other && Other != this) DatabaseErrorFmt(SDuplicateFieldName, {Value}, FDataSet);
  }
  FFieldName = Value;
  if (FDataSet) FDataSet->DataEvent(deFieldListChange, 0);
}

void TField::SetFieldKind(TFieldKind Value) {
  if (FDataSet) FDataSet->CheckInactive();
  // Aggregate fields live in another list: an attached field cannot switch.
  if (FDataSet && (Value == fkAggregate) != (FFieldKind == fkAggregate)) DatabaseError(SInvalidFieldKind, this);
  FFieldKind = Value;
}

void TField::CheckTypeSize(Integer Value) const {
  if (Value != 0) DatabaseError(SInvalidFieldSize, const_cast<TField*>(this));
}

void TField::SetSize(Integer Value) {
  if (FDataSet) FDataSet->CheckInactive();
  // Each class decides by its own CheckTypeSize which sizes it takes. The base version accepts
  // only 0, for types without a size.
  CheckTypeSize(Value);
  FSize = Value;
}

// The position in whichever list holds the field, so a child of an object field counts among its
// siblings; -1 when detached.
Integer TField::Index() const {
  const TFields* L = ListOf(FDataSet);
  return L ? L->IndexOf(this) : -1;
}

void TField::SetIndex(Integer Value) {
  if (TFields* L = ListOf(FDataSet)) L->SetFieldIndex(this, Value);
}

// Tells the data set's listeners only while it is open. LayoutAffected separates changes to the
// columns themselves, such as width or visibility, from those that only need a repaint.
void TField::PropertyChanged(bool LayoutAffected) {
  if (FDataSet && FDataSet->Active())
    FDataSet->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::SetDisplayLabel(const String& Value) {
  // A label equal to the field name is stored as empty, meaning not set, and so is not written out
  // as an explicit label.
  FDisplayLabel = Value == FFieldName ? String() : Value;
  PropertyChanged(true);
}

// A width of 0 or less means not set, and the type's default applies.
Integer TField::DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }

void TField::SetDisplayWidth(Integer Value) {
  FDisplayWidth = Value;
  PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  PropertyChanged(false);
}

void TField::SetVisible(bool Value) {
  FVisible = Value;
  PropertyChanged(true);
}

bool TField::IsValidChar(Char InputChar) const {
  // No set of valid characters means that no character is refused.
  if (FValidChars.empty()) return true;
  for (Char c : FValidChars)
    if (c == InputChar) return true;
  return false;
}

void TField::FocusControl() {
  if (FDataSet && FDataSet->Active()) {
    TField* Self = this;
    // The event carries the address of the local pointer, which is valid only until DataEvent
    // returns.
    FDataSet->DataEvent(deFocusControl, reinterpret_cast<NativeInt>(&Self));
  }
}

void TField::SetLookupDataSet(TDataSet* Value) {
  if (Value == FLookupDataSet) return;
  // A field cannot look up in its own data set.
  if (Value && Value == FDataSet) DatabaseError(SCircularDataLink, this);
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = Value;
  if (Value) Value->FreeNotification(this);
  // The cached pairs came from the old data set and must not answer for the new one.
  FLookupList.clear();
}

// Reads the whole lookup data set into FLookupList as pairs of key and result. The scan moves that
// data set's cursor, so its position is saved first and restored at the end, with its controls
// disabled in between.
void TField::RefreshLookupList() {
  FLookupList.clear();
  if (!FLookupDataSet) return;
  TDataSet* DS = FLookupDataSet;
  DS->CheckActive();
  std::vector<TField*> Keys;
  DS->GetFieldList(Keys, FLookupKeyFields);
  TField* Result = DS->FieldByName(FLookupResultField);
  // The bookmark is taken before First moves the cursor.
  TBookmark Saved = DS->Bookmark();
  DS->DisableControls();
  TScopeGuard Enable([&] { DS->EnableControls(); });
  for (DS->First(); !DS->Eof(); DS->Next()) {
    Variant Key;
    if (Keys.size() == 1) {
      // A single key field gives a plain value and several give an array. LookupListValue depends
      // on this shape, since it never matches an array with a plain value.
      Key = Keys[0]->Value();
    } else {
      std::vector<Variant> Parts;
      for (TField* F : Keys) Parts.push_back(F->Value());
      Key = VarArrayOf(Parts);
    }
    FLookupList.emplace_back(Key, Result->Value());
  }
  // The saved record may be gone after the scan, so the bookmark is tested before use.
  if (!Saved.empty() && DS->BookmarkValid(Saved)) DS->GotoBookmark(Saved);
}

// Computes the field's value from its key fields, through the cached list or with a direct Lookup.
// Without an open lookup data set the value is Null.
void TField::CalcLookupValue() {
  if (!FLookupDataSet || !FLookupDataSet->Active()) {
    SetData(Null());
    return;
  }
  Variant Key = FDataSet->FieldValues(FKeyFields);
  if (FLookupCache) {
    // An empty list counts as not yet built, so the first lookup fills it.
    if (FLookupList.empty()) RefreshLookupList();
    SetData(LookupListValue(Key));
    return;
  }
  SetData(FLookupDataSet->Lookup(FLookupKeyFields, Key, FLookupResultField));
}

// Returns the result of the first pair whose key matches, or Null. The search is linear, so its
// cost grows with the size of the lookup data set.
Variant TField::LookupListValue(const Variant& Key) const {
  for (const auto& [K, R] : FLookupList) {
    if (VarIsArray(K) || VarIsArray(Key)) {
      if (!VarIsArray(K) || !VarIsArray(Key)) continue;
      bool Same = true;
      for (Integer i = VarArrayLowBound(K, 1); i <= VarArrayHighBound(K, 1) && Same; ++i)
        Same = !VarIsNull(K[i]) && !VarIsNull(Key[i]) && VarCompareValue(K[i], Key[i]) == vrEqual;
      if (Same) return R;
    } else if (!VarIsNull(K) && !VarIsNull(Key) && VarCompareValue(K, Key) == vrEqual) {
      return R;
    }
  }
  return Null();
}

Variant TField::GetData() const {
  Variant V;
  if (!GetData(V)) return Null();
  return V;
}

bool TField::GetData(Variant& V) const {
  // While OnValidate runs, reading the field gives the proposed value and not the stored one, so
  // the handler can test it with the usual getters.
  if (FValidating) {
    V = *FValidating;
    return !VarIsNullOrEmpty(V);
  }
  if (!FDataSet) DatabaseErrorFmt(SDataSetClosed, {}, const_cast<TField*>(this));
  if (!FDataSet->GetFieldData(const_cast<TField*>(this), V)) {
    V = Null();
    return false;
  }
  // An empty Variant from the data set counts as Null, so the getters have one form of no value to
  // deal with.
  if (VarIsNullOrEmpty(V)) {
    V = Null();
    return false;
  }
  return true;
}

bool TField::GetDataString(String& Text) const {
  // Takes the way through GetData during validation, to see the proposed text, and without a data
  // set, where GetData raises the error. Otherwise the data set is asked for the text directly,
  // with no Variant in between.
  if (FValidating || !FDataSet) {
    Variant V;
    if (!GetData(V)) {
      Text.clear();
      return false;
    }
    Text = V.AsString();
    return true;
  }
  return FDataSet->GetFieldString(const_cast<TField*>(this), Text);
}

// The common end of the setters. The checks depend on the data set's state, and SetFieldData is
// reached only when they pass.
void TField::SetData(const Variant& V) {
  if (!FDataSet) DatabaseError(SDataSetClosed, this);
  const TDataSetState S = FDataSet->State();
  switch (S) {
    case dsEdit:
    case dsInsert:
      // While a record is edited, only data and internally calculated fields can be written, and
      // those only when not read-only. Calculated, lookup and aggregate fields are refused.
      if (FFieldKind == fkData || FFieldKind == fkInternalCalc) {
        if (FReadOnly) DatabaseErrorFmt(SFieldReadOnly, {DisplayName()});
        // A failing OnValidate leaves the stored value as it was.
        Validate(V);
      } else if (FFieldKind != fkData) {
        DatabaseErrorFmt(SFieldReadOnly, {DisplayName()});
      }
      break;
    // These states skip the read-only test and OnValidate. With dsCalcFields, for instance,
    // CalcLookupValue can store into a lookup field, which dsEdit would refuse.
    case dsSetKey:
    case dsCalcFields:
    case dsFilter:
    case dsNewValue:
    case dsInternalCalc: break;
    default:
      if (!WritableOutsideEditing()) DatabaseError(SNotEditing, FDataSet);
  }
  FDataSet->SetFieldData(this, V);
}

// Runs OnValidate with FValidating pointing to the proposed value, which GetData, GetDataString
// and IsNull then return. An exception from the handler passes through to SetData before anything
// is stored.
void TField::Validate(const Variant& Proposed) {
  if (!FOnValidate) return;
  // The old pointer is kept rather than reset to null, so a handler that sets the same field again
  // still sees its own proposed value afterwards.
  const Variant* Saved = FValidating;
  FValidating = &Proposed;
  TScopeGuard Restore([&] { FValidating = Saved; });
  FOnValidate(this);
}

void TField::Change() {
  if (FOnChange) FOnChange(this);
}

bool TField::CanModify() const {
  if (FReadOnly || !FDataSet) return false;
  if (FFieldKind != fkData && FFieldKind != fkInternalCalc) return false;
  return FDataSet->CanModify();
}

bool TField::IsNull() const {
  // Must follow the same rule as GetData, or a handler would see a value and a null state that do
  // not belong together.
  if (FValidating) return VarIsNullOrEmpty(*FValidating);
  if (!FDataSet) DatabaseErrorFmt(SDataSetClosed, {}, const_cast<TField*>(this));
  return FDataSet->FieldDataIsNull(const_cast<TField*>(this));
}

// Clearing goes through SetVarValue, so a class that does not override that method cannot be
// cleared this way and raises the access error.
void TField::Clear() { SetVarValue(Null()); }

void TField::SetAsVariant(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    Clear();
  else
    SetVarValue(V);
}

void TField::SetVarValue(const Variant&) { AccessError("Variant"); }

void TField::AccessError(const char* TypeName) const {
  DatabaseErrorFmt(SFieldAccessError, {DisplayName(), String(TypeName)});
}

void TField::RangeError(Extended Value, Extended Min, Extended Max) const {
  DatabaseErrorFmt(SFieldRangeError, {Value, DisplayName(), Min, Max});
}

// Defaults for a class that does not support a conversion. Most raise AccessError with the name of
// the requested type, so a field class overrides just the ones it can do.
Variant TField::GetAsVariant() const { return GetData(); }
String TField::GetAsString() const { return ClassName(); }
Integer TField::GetAsInteger() const { AccessError("Integer"); }
Int64 TField::GetAsLargeInt() const { AccessError("LargeInt"); }
Double TField::GetAsFloat() const { AccessError("Float"); }
// Goes through GetAsFloat, so a class with float access has currency access as well, at the
// precision of a Double.
Currency TField::GetAsCurrency() const { return Currency::FromDouble(GetAsFloat()); }
bool TField::GetAsBoolean() const { AccessError("Boolean"); }
TDateTime TField::GetAsDateTime() const { AccessError("DateTime"); }
TBytes TField::GetAsBytes() const { AccessError("Bytes"); }
void TField::SetAsStringImpl(const String&) { AccessError("String"); }
void TField::SetAsIntegerImpl(Integer) { AccessError("Integer"); }
void TField::SetAsLargeIntImpl(Int64) { AccessError("LargeInt"); }
void TField::SetAsFloatImpl(Double) { AccessError("Float"); }
void TField::SetAsCurrencyImpl(const Currency& V) { SetAsFloatImpl(V.ToDouble()); }
void TField::SetAsBooleanImpl(bool) { AccessError("Boolean"); }
void TField::SetAsDateTimeImpl(TDateTime) { AccessError("DateTime"); }
void TField::SetAsBytesImpl(const TBytes&) { AccessError("Bytes"); }

Variant TField::OldValue() const {
  if (!FDataSet) return Null();
  // The data set answers with the old value only while its state is dsOldValue, so the read has to
  // happen inside the block. The guard restores the state even when the read raises.
  TDataSetState Saved = FDataSet->SetTempState(dsOldValue);
  Variant V;
  {
    TScopeGuard Restore([&] { FDataSet->RestoreState(Saved); });
    V = GetAsVariant();
  }
  return V;
}

Variant TField::NewValue() const { return GetAsVariant(); }
// The same as OldValue here: no separate value is fetched.
Variant TField::CurValue() const { return OldValue(); }

void TField::GetText(String& Text, bool) const { Text = GetAsString(); }

// Text for editing, with the first source that applies: the OnGetText handler, the edit mask, then
// the class's own GetText. DisplayText follows the same order but passes true.
String TField::Text() const {
  String S;
  if (FOnGetText)
    FOnGetText(const_cast<TField*>(this), S, false);
  else if (!MaskedText(S))
    GetText(S, false);
  return S;
}

String TField::DisplayText() const {
  String S;
  if (FOnGetText)
    FOnGetText(const_cast<TField*>(this), S, true);
  else if (!MaskedText(S))
    GetText(S, true);
  return S;
}

// A text field with an edit mask shows its value laid out by the mask;
// other fields keep their own formats.
bool TField::MaskedText(String& Text) const {
  // A null field is not laid out by the mask, so it does not show a row of bare literals.
  if (FEditMask.empty() || !dynamic_cast<const TStringField*>(this) || IsNull()) return false;
  Text = FormatMaskText(FEditMask, GetAsString());
  return true;
}

void TField::SetText(const String& Value) {
  if (FOnSetText) {
    FOnSetText(this, Value);
  } else if (!FEditMask.empty() && !Value.empty()) {
    // Checked before anything changes. A text field stores what the mask
    // keeps; other fields convert the text with its literals.
    const String Stored = MaskApplyText(FEditMask, Value);
    // When the mask leaves its literals out of Stored, a field that is not text gets them back
    // first. A date, for example, could not be parsed without its separators.
    if (dynamic_cast<TStringField*>(this) || MaskGetMaskSave(FEditMask))
      SetTextImpl(Stored);
    else
      SetTextImpl(FormatMaskText(FEditMask, Stored));
  } else {
    SetTextImpl(Value);
  }
}

void TField::Assign(TPersistent* Source) {
  // Assigning null clears the field. Another field is copied as a Variant, so source and target
  // may have different types as long as the target can convert the value.
  if (!Source) {
    Clear();
    return;
  }
  if (auto* F = dynamic_cast<TField*>(Source)) {
    SetAsVariant(F->AsVariant());
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- TStringField

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  // SetSize calls CheckTypeSize of the class under construction, here the one of TStringField,
  // which accepts 20. The check in TField would refuse any size but 0.
  SetDataType(ftString);
  if (Size() == 0) TField::SetSize(20);
}

void TStringField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseError(SInvalidFieldSize, const_cast<TStringField*>(this));
}

String TStringField::GetAsString() const {
  String S;
  GetDataString(S);
  return S;
}
// Converts to text whatever type the data set keeps, so callers get a string Variant or Null.
Variant TStringField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return Variant(V.AsString());
}
// Text that is not a number raises EConvertError with the field's name instead of giving 0. The
// other numeric getters do the same.
Integer TStringField::GetAsInteger() const {
  String S = GetAsString();
  Integer V;
  if (!TryStrToInt(S, V)) throw EConvertError(SInvalidIntegerValue, {S, DisplayName()});
  return V;
}
Int64 TStringField::GetAsLargeInt() const {
  String S = GetAsString();
  Int64 V;
  if (!TryStrToInt64(S, V)) throw EConvertError(SInvalidIntegerValue, {S, DisplayName()});
  return V;
}
Double TStringField::GetAsFloat() const {
  String S = GetAsString();
  Double V;
  if (!TryStrToFloat(S, V)) throw EConvertError(SInvalidFloatValue, {S, DisplayName()});
  return V;
}
bool TStringField::GetAsBoolean() const {
  String S = GetAsString();
  // Only the first letter counts: Yes and true give true, while No, 1 and an empty text give
  // false. SetAsBooleanImpl writes T or F to match.
  return !S.empty() && (S[0] == 'T' || S[0] == 't' || S[0] == 'Y' || S[0] == 'y');
}
TDateTime TStringField::GetAsDateTime() const { return StrToDateTime(GetAsString()); }

void TStringField::SetAsStringImpl(const String& V) {
  // Longer text is cut to Size characters, as the column holds no more.
  if (Size() > 0 && Utf8Length(V) > Size())
    SetData(Variant(Copy(V, 1, Size())));
  else
    SetData(V.empty() ? Null() : TextValue(this, V));
}
void TStringField::SetAsIntegerImpl(Integer V) { SetAsStringImpl(IntToStr(V)); }
void TStringField::SetAsLargeIntImpl(Int64 V) { SetAsStringImpl(IntToStr(V)); }
void TStringField::SetAsFloatImpl(Double V) { SetAsStringImpl(FloatToStr(V)); }
void TStringField::SetAsBooleanImpl(bool V) { SetAsStringImpl(V ? "T" : "F"); }
void TStringField::SetAsDateTimeImpl(TDateTime V) { SetAsStringImpl(DateTimeToStr(V)); }
void TStringField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (const String* Text = V.StringData()) {
    // Lets TextValue find the original Variant and share its text. The source is valid only for
    // this call and is reset even if storing raises.
    const TScopedValue<TTextSource> Source(GTextSource, {this, &V});
    SetAsStringImpl(*Text);
  } else {
    SetAsStringImpl(V.AsString());
  }
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) { SetDataType(ftWideString); }

TGuidField::TGuidField(TComponent* AOwner) : TStringField(AOwner) {
  // The base constructor has already set size 20. By now CheckTypeSize is the one of this class,
  // which accepts only 38, so the size has to be set again here.
  SetDataType(ftGuid);
  TField::SetSize(38);
}
void TGuidField::CheckTypeSize(Integer Value) const {
  if (Value != 38) DatabaseError(SInvalidFieldSize, const_cast<TGuidField*>(this));
}
void TGuidField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    SetData(Null());
    return;
  }
  // Parsing and formatting again gives each GUID one spelling, whatever form was typed. A
  // malformed one raises before anything is stored.
  TGUID G = StringToGUID(V);  // raises EConvertError for a malformed GUID
  TStringField::SetAsStringImpl(GUIDToString(G));
}

// ---------------------------------------------------------------- numbers

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) { FAlignment = taRightJustify; }

void TNumericField::SetDisplayFormat(const String& V) {
  FDisplayFormat = V;
  PropertyChanged(false);
}
void TNumericField::SetEditFormat(const String& V) {
  FEditFormat = V;
  PropertyChanged(false);
}
bool TNumericField::IsValidChar(Char C) const {
  // An explicit set of valid characters replaces the numeric rule completely. Without one, digits,
  // signs, the exponent letter and the current decimal separator pass.
  if (!ValidChars().empty()) return TField::IsValidChar(C);
  return (C >= '0' && C <= '9') || C == '+' || C == '-' || C == 'e' || C == 'E' ||
         C == Char(static_cast<unsigned char>(FormatSettings().DecimalSeparator));
}

TIntegerField::TIntegerField(TComponent* AOwner)
    : TIntegerField(AOwner, ftInteger, std::numeric_limits<Integer>::min(),
                    std::numeric_limits<Integer>::max()) {}

// The range given here is that of the column type. It is apart from MinValue and MaxValue, which
// the user of the field may set.
TIntegerField::TIntegerField(TComponent* AOwner, TFieldType AType, Int64 AMinRange, Int64 AMaxRange)
    : TNumericField(AOwner), FMinRange(AMinRange), FMaxRange(AMaxRange) {
  SetDataType(AType);
}

TSmallintField::TSmallintField(TComponent* O) : TIntegerField(O, ftSmallint, -32768, 32767) {}
TShortintField::TShortintField(TComponent* O) : TIntegerField(O, ftShortint, -128, 127) {}
TByteField::TByteField(TComponent* O) : TIntegerField(O, ftByte, 0, 255) {}
TWordField::TWordField(TComponent* O) : TIntegerField(O, ftWord, 0, 65535) {}
TLongWordField::TLongWordField(TComponent* O) : TIntegerField(O, ftLongWord, 0, 4294967295LL) {}
TAutoIncField::TAutoIncField(TComponent* O)
    : TIntegerField(O, ftAutoInc, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()) {
  SetAutoGenerateValue(arAutoInc);
}
TLargeintField::TLargeintField(TComponent* O)
    : TIntegerField(O, ftLargeint, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max()) {}

// MinValue and MaxValue both 0 means that no limits are set, and the range of the type applies.
// With 0 and 10 they replace it, so a TByteField then refuses 11 although the type could hold 255.
void TIntegerField::CheckRange(Int64 V) const {
  Int64 Lo = FMinRange, Hi = FMaxRange;
  if (FMinValue != 0 || FMaxValue != 0) {
    Lo = FMinValue;
    Hi = FMaxValue;
  }
  if (V < Lo || V > Hi)
    RangeError(static_cast<Extended>(V), static_cast<Extended>(Lo), static_cast<Extended>(Hi));
}

Variant TIntegerField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return MakeVariant(V.AsInt64());
}
// Null reads as 0, so callers that need to tell the two apart must ask IsNull.
Int64 TIntegerField::GetAsLargeInt() const {
  Variant V;
  return GetData(V) ? V.AsInt64() : 0;
}
Integer TIntegerField::GetAsInteger() const {
  Int64 V = GetAsLargeInt();
  // Wide types can hold more than an Integer: 4294967295 in a TLongWordField raises here instead
  // of wrapping to a negative number.
  if (V < std::numeric_limits<Integer>::min() || V > std::numeric_limits<Integer>::max())
    throw ERangeError(SFieldRangeError, {static_cast<Extended>(V), DisplayName(),
                                         static_cast<Extended>(std::numeric_limits<Integer>::min()),
                                         static_cast<Extended>(std::numeric_limits<Integer>::max())});
  return static_cast<Integer>(V);
}
Double TIntegerField::GetAsFloat() const { return static_cast<Double>(GetAsLargeInt()); }
Currency TIntegerField::GetAsCurrency() const { return Currency::FromInt64(GetAsLargeInt()); }
bool TIntegerField::GetAsBoolean() const { return GetAsLargeInt() != 0; }
String TIntegerField::GetAsString() const {
  Variant V;
  return GetData(V) ? IntToStr(V.AsInt64()) : String();
}

// Integer, boolean, text and rounded float values all end here, so the range is checked in one
// place before anything is stored.
void TIntegerField::SetAsLargeIntImpl(Int64 V) {
  CheckRange(V);
  SetData(MakeVariant(V));
}
void TIntegerField::SetAsIntegerImpl(Integer V) { SetAsLargeIntImpl(V); }
void TIntegerField::SetAsFloatImpl(Double V) {
  // Tested before rounding, because llround has no defined result for NaN or for values outside
  // Int64. The limit of 9.2e18 lies just inside the Int64 range of about 9.22e18.
  if (std::isnan(V) || V < -9.2e18 || V > 9.2e18) RangeError(V, FMinRange, FMaxRange);
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  SetAsLargeIntImpl(static_cast<Int64>(std::llround(V)));
}
void TIntegerField::SetAsCurrencyImpl(const Currency& V) { SetAsFloatImpl(V.ToDouble()); }
void TIntegerField::SetAsBooleanImpl(bool V) { SetAsLargeIntImpl(V ? 1 : 0); }
void TIntegerField::SetAsStringImpl(const String& S) {
  // Blanks around the number are ignored, and text of blanks alone clears the field. The error
  // below still shows the text as it was given.
  String T = Trim(S);
  if (T.empty()) {
    Clear();
    return;
  }
  Int64 V;
  if (!TryStrToInt64(T, V)) throw EConvertError(SInvalidIntegerValue, {S, DisplayName()});
  SetAsLargeIntImpl(V);
}
void TIntegerField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V)) {
    SetData(Null());
    return;
  }
  // Text is parsed and floats are rounded with their own checks. Only what is left is read
  // straight as an Int64.
  if (VarIsStr(V)) {
    SetAsStringImpl(V.AsString());
    return;
  }
  if (VarIsFloat(V)) {
    SetAsFloatImpl(V.AsDouble());
    return;
  }
  SetAsLargeIntImpl(V.AsInt64());
}
void TIntegerField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  // EditFormat is used only for editing and only when set. Otherwise DisplayFormat serves for
  // both, and without either the plain number is shown.
  const String& Fmt = (DisplayText || FEditFormat.empty()) ? FDisplayFormat : FEditFormat;
  Int64 L = V.AsInt64();
  Text = Fmt.empty() ? IntToStr(L) : FormatFloat(Fmt, static_cast<Extended>(L));
}

TFloatField::TFloatField(TComponent* AOwner) : TFloatField(AOwner, ftFloat) {}
TFloatField::TFloatField(TComponent* AOwner, TFieldType AType) : TNumericField(AOwner) { SetDataType(AType); }
// Sets FPrecision directly, so no change notice is sent during construction.
TSingleField::TSingleField(TComponent* O) : TFloatField(O, ftSingle) { FPrecision = 7; }
TExtendedField::TExtendedField(TComponent* O) : TFloatField(O, ftExtended) { FPrecision = 19; }
TCurrencyField::TCurrencyField(TComponent* O) : TFloatField(O, ftCurrency) { FCurrency = true; }

void TFloatField::SetCurrency(bool V) {
  FCurrency = V;
  PropertyChanged(false);
}
// Precision is kept at 2 or more and, except for ftExtended, at 15 or less: 20 becomes 15 for a
// TFloatField but stays 20 for a TExtendedField.
void TFloatField::SetPrecision(Integer V) {
  if (V < 2) V = 2;
  if (V > 15 && DataType() != ftExtended) V = 15;
  FPrecision = V;
  PropertyChanged(false);
}

Variant TFloatField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return Variant(V.AsDouble());
}
Double TFloatField::GetAsFloat() const {
  Variant V;
  return GetData(V) ? V.AsDouble() : 0.0;
}
Integer TFloatField::GetAsInteger() const {
  Double D = GetAsFloat();
  if (std::isnan(D) || D < -2147483648.5 || D > 2147483647.5)
    throw ERangeError(SFieldRangeError, {static_cast<Extended>(D), DisplayName(), -2147483648.0L, 2147483647.0L});
  return static_cast<Integer>(std::llround(D));
}
Int64 TFloatField::GetAsLargeInt() const { return static_cast<Int64>(std::llround(GetAsFloat())); }
Currency TFloatField::GetAsCurrency() const { return Currency::FromDouble(GetAsFloat()); }
String TFloatField::GetAsString() const {
  Variant V;
  return GetData(V) ? FloatToStr(V.AsDouble()) : String();
}
void TFloatField::SetAsFloatImpl(Double V) {
  // As with the integer fields, two limits of 0 mean no limits. The check sees the value before it
  // is narrowed.
  if ((FMinValue != 0 || FMaxValue != 0) && (V < FMinValue || V > FMaxValue)) RangeError(V, FMinValue, FMaxValue);
  // Rounds to what a single column can hold, so the value given to the data set is the one the
  // column can return: 0.1 becomes about 0.1000000015.
  if (DataType() == ftSingle) V = static_cast<float>(V);
  SetData(Variant(V));
}
void TFloatField::SetAsCurrencyImpl(const Currency& V) { SetAsFloatImpl(V.ToDouble()); }
void TFloatField::SetAsStringImpl(const String& S) {
  if (Trim(S).empty()) {
    Clear();
    return;
  }
  Extended E;
  // Parsed with the current format settings, so the decimal separator is the user's. Text that
  // does not parse raises, and the stored value stays.
  if (!TextToFloat(Trim(S), E, FormatSettings())) throw EConvertError(SInvalidFloatValue, {S, DisplayName()});
  SetAsFloatImpl(static_cast<Double>(E));
}
void TFloatField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else
    SetAsFloatImpl(V.AsDouble());
}
void TFloatField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  const String& Fmt = (DisplayText || FEditFormat.empty()) ? FDisplayFormat : FEditFormat;
  Double F = V.AsDouble();
  // Without a format string, currency fields show the currency form for display and plain fixed
  // decimals for editing. Other fields use the general form with FPrecision digits.
  if (Fmt.empty()) {
    TFloatFormat Format = ffGeneral;
    Integer Digits = 0;
    if (FCurrency) {
      Format = DisplayText ? ffCurrency : ffFixed;
      Digits = FormatSettings().CurrencyDecimals;
    }
    Text = FloatToStrF(F, Format, FPrecision, Digits);
  } else {
    Text = FormatFloat(Fmt, F);
  }
}

// ---------------------------------------------------------------- TBooleanField

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBoolean);
  // Fills both texts, which GetAsString, SetAsStringImpl and the default width depend on.
  SetDisplayValues(String());
}

// Splits the text for true from the text for false: Yes;No puts Yes in FTextValues[1] and No in
// FTextValues[0]. Without a semicolon the whole value is the text for true and the one for false
// is empty.
void TBooleanField::SetDisplayValues(const String& Value) {
  FDisplayValues = Value;
  if (Value.empty()) {
    FTextValues[1] = STextTrue;
    FTextValues[0] = STextFalse;
  } else {
    auto P = Value.find(';');
    FTextValues[1] = Value.substr(0, P);
    FTextValues[0] = P == String::npos ? String() : Value.substr(P + 1);
  }
  PropertyChanged(true);
}
Integer TBooleanField::DefaultDisplayWidth() const {
  // Wide enough for the longer of the two texts, counted in characters: 3 for Yes;No.
  return std::max(Utf8Length(FTextValues[0]), Utf8Length(FTextValues[1]));
}
Variant TBooleanField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return Variant(V.AsBoolean());
}
bool TBooleanField::GetAsBoolean() const {
  Variant V;
  // Null reads as false. GetAsVariant keeps the difference.
  return GetData(V) && V.AsBoolean();
}
Integer TBooleanField::GetAsInteger() const { return GetAsBoolean() ? 1 : 0; }
String TBooleanField::GetAsString() const {
  Variant V;
  if (!GetData(V)) return String();
  return FTextValues[V.AsBoolean() ? 1 : 0];
}
void TBooleanField::SetAsBooleanImpl(bool V) { SetData(Variant(V)); }
void TBooleanField::SetAsStringImpl(const String& S) {
  if (S.empty()) {
    Clear();
    return;
  }
  // A leading part of either text is enough, as the user types it.
  auto Matches = [&](const String& T) { return !T.empty() && AnsiCompareText(Copy(T, 1, Utf8Length(S)), S) == 0; };
  // With Yes;No, an input of y gives true, without regard to case. The text for false is tried
  // first, so a beginning shared by both texts means false. Text longer than either cannot match
  // and raises.
  if (Matches(FTextValues[0]))
    SetAsBooleanImpl(false);
  else if (Matches(FTextValues[1]))
    SetAsBooleanImpl(true);
  else
    DatabaseErrorFmt(SInvalidBoolValue, {S, DisplayName()});
}
void TBooleanField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else
    SetAsBooleanImpl(V.AsBoolean());
}

// ---------------------------------------------------------------- dates

TDateTimeField::TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}
TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType AType) : TField(AOwner) { SetDataType(AType); }
TDateField::TDateField(TComponent* O) : TDateTimeField(O, ftDate) {}
TTimeField::TTimeField(TComponent* O) : TDateTimeField(O, ftTime) {}

void TDateTimeField::SetDisplayFormat(const String& V) {
  FDisplayFormat = V;
  PropertyChanged(false);
}
TDateTime TDateTimeField::GetAsDateTime() const {
  Variant V;
  return GetData(V) ? V.AsDateTime() : 0.0;
}
Variant TDateTimeField::GetAsVariant() const {
  Variant V;
  if (!GetData(V)) return Null();
  return VarFromDateTime(V.AsDateTime());
}
String TDateTimeField::GetAsString() const {
  String S;
  // Takes the editing form, so DisplayFormat does not influence the string value, only what is
  // displayed.
  GetText(S, false);
  return S;
}
void TDateTimeField::SetAsDateTimeImpl(TDateTime V) {
  // A TDateTime holds the days in its whole part and the time in its fraction. A date field drops
  // the fraction, so 45000.75 becomes 45000, and a time field keeps only it, 0.75. The fraction is
  // made positive, so -1.25 gives 0.25.
  if (DataType() == ftDate) V = std::trunc(V);
  if (DataType() == ftTime) V = std::fabs(V - std::trunc(V));
  SetData(VarFromDateTime(V));
}
void TDateTimeField::SetAsStringImpl(const String& S) {
  if (Trim(S).empty()) {
    Clear();
    return;
  }
  TDateTime D;
  // Each type parses only its own part, so a date field accepts a date without a time.
  // SetAsDateTimeImpl then removes any part that does not belong.
  switch (DataType()) {
    case ftDate: D = StrToDate(S); break;
    case ftTime: D = StrToTime(S); break;
    default: D = StrToDateTime(S); break;
  }
  SetAsDateTimeImpl(D);
}
void TDateTimeField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsStr(V))
    SetAsStringImpl(V.AsString());
  else
    SetAsDateTimeImpl(V.AsDateTime());
}
void TDateTimeField::GetText(String& Text, bool DisplayText) const {
  Variant V;
  if (!GetData(V)) {
    Text.clear();
    return;
  }
  String F;
  // DisplayFormat applies to display only. Dates and times have their own default formats from the
  // settings, while for the other types F stays empty.
  if (DisplayText && !FDisplayFormat.empty())
    F = FDisplayFormat;
  else if (DataType() == ftDate)
    F = FormatSettings().ShortDateFormat;
  else if (DataType() == ftTime)
    F = FormatSettings().LongTimeFormat;
  DateTimeToString(Text, F, V.AsDateTime());
}

// ---------------------------------------------------------------- binary and blobs

namespace {
TBytes ToBytes(const String& S) { return TBytes(S.begin(), S.end()); }
String FromBytes(const TBytes& B) { return String(B.begin(), B.end()); }
}  // namespace

Variant BytesToVarArray(const TBytes& Bytes) {
  // The bounds run from 0 to size - 1, so three bytes give 0 to 2 and no bytes give the empty
  // range 0 to -1, for which nothing is copied.
  Variant V = VarArrayCreate({0, static_cast<Integer>(Bytes.size()) - 1}, varByte);
  if (!Bytes.empty()) {
    std::memcpy(VarArrayLock(V), Bytes.data(), Bytes.size());
    VarArrayUnlock(V);
  }
  return V;
}

// True only for one dimension of bytes; arrays of Variants or of other element types do not count.
bool VarIsByteArray(const Variant& V) { return V.VType() == (varArray | varByte) && VarArrayDimCount(V) == 1; }

// Accepts a byte array or text, and text gives its bytes unchanged. Anything else raises, Null
// included, so callers test for Null first.
TBytes VarByteArrayOrTextToBytes(const Variant& V) {
  if (VarIsByteArray(V)) {
    Variant A = V;
    // The count comes from both bounds, so the array need not start at 0.
    const Integer Count = VarArrayHighBound(A, 1) - VarArrayLowBound(A, 1) + 1;
    TBytes R(static_cast<std::size_t>(Count > 0 ? Count : 0));
    if (!R.empty()) {
      std::memcpy(R.data(), VarArrayLock(A), R.size());
      VarArrayUnlock(A);
    }
    return R;
  }
  if (VarIsStr(V)) return ToBytes(V.AsString());
  throw EVariantNotAnArrayError(SVarNotArray);
}

TBinaryField::TBinaryField(TComponent* AOwner) : TField(AOwner) {}
TBytesField::TBytesField(TComponent* O) : TBinaryField(O) {
  SetDataType(ftBytes);
  TField::SetSize(16);
}
TVarBytesField::TVarBytesField(TComponent* O) : TBinaryField(O) {
  SetDataType(ftVarBytes);
  TField::SetSize(16);
}
// The value is kept as a byte array, so that a data set stores bytes and not
// text; a value stored as text by an older writer still reads.
Variant TBinaryField::GetAsVariant() const {
  Variant V;
  return GetData(V) ? V : Null();
}
String TBinaryField::GetAsString() const { return FromBytes(GetAsBytes()); }
// Any size from 0 up is accepted; SetAsBytesImpl reads 0 as no limit.
void TBinaryField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseError(SInvalidFieldSize, const_cast<TBinaryField*>(this));
}
TBytes TBinaryField::GetAsBytes() const {
  Variant V;
  return GetData(V) ? VarByteArrayOrTextToBytes(V) : TBytes();
}
void TBinaryField::SetAsStringImpl(const String& V) { SetAsBytesImpl(ToBytes(V)); }
void TBinaryField::SetAsBytesImpl(const TBytes& V) {
  // Too many bytes raise an error, where TStringField would cut its text: a shortened binary value
  // would be a different value.
  if (Size() > 0 && static_cast<Integer>(V.size()) > Size()) DatabaseError(SInvalidFieldSize, this);
  SetData(V.empty() ? Null() : BytesToVarArray(V));
}
void TBinaryField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetData(Null());
  else if (VarIsByteArray(V))
    SetAsBytesImpl(VarByteArrayOrTextToBytes(V));
  else if (const String* Text = V.StringData())
    SetAsStringImpl(*Text);  // a long text is not copied once more on its way
  else
    SetAsStringImpl(V.AsString());
}
// Shows the type's name in place of the bytes, and nothing for Null. The bytes themselves come
// through GetAsBytes or GetAsString.
void TBinaryField::GetText(String& Text, bool) const { Text = IsNull() ? String() : "(" + String(FieldTypeName(DataType())) + ")"; }

TBlobField::TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}
TBlobField::TBlobField(TComponent* AOwner, TFieldType AType) : TField(AOwner) { SetDataType(AType); }
TMemoField::TMemoField(TComponent* O) : TBlobField(O, ftMemo) {}
TWideMemoField::TWideMemoField(TComponent* O) : TMemoField(O, ftWideMemo) {}
TGraphicField::TGraphicField(TComponent* O) : TBlobField(O, ftGraphic) {}

void TBlobField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseError(SInvalidFieldSize, const_cast<TBlobField*>(this));
}
void TBlobField::SetBlobType(TFieldType Value) {
  // Relies on the order of TFieldType: the types from ftBlob to ftTypedBinary pass as a range, and
  // the three blob types outside it are named one by one.
  if (Value < ftBlob || Value > ftTypedBinary) {
    if (Value != ftWideMemo && Value != ftOraBlob && Value != ftOraClob) DatabaseError(SFieldValueError, this);
  }
  SetDataType(Value);
}
// Fetches the whole value to measure it. The size is in bytes, not characters.
Integer TBlobField::BlobSize() const { return static_cast<Integer>(GetAsString().size()); }
Variant TBlobField::GetAsVariant() const {
  Variant V;
  return GetData(V) ? Variant(GetAsString()) : Null();
}
// A data set may hold the value as a byte array or as text.
String TBlobField::GetAsString() const {
  Variant V;
  if (!GetData(V)) return String();
  return VarIsByteArray(V) ? FromBytes(VarByteArrayOrTextToBytes(V)) : V.AsString();
}
TBytes TBlobField::GetAsBytes() const { return ToBytes(GetAsString()); }
void TBlobField::SetAsStringImpl(const String& V) {
  SetData(V.empty() ? Null() : TextValue(this, V));
  // Set only after SetData has succeeded, so a refused write does not mark the field as modified.
  FModified = true;
}
void TBlobField::SetAsBytesImpl(const TBytes& V) {
  // The text is put into a Variant so that TextValue can store it without another copy. Text is
  // declared before Source and so outlives the pointer to it.
  const Variant Text(FromBytes(V));
  const TScopedValue<TTextSource> Source(GTextSource, {this, &Text});
  SetAsStringImpl(*Text.StringData());
}
void TBlobField::SetVarValue(const Variant& V) {
  if (VarIsNullOrEmpty(V))
    SetAsStringImpl(String());
  else if (VarIsByteArray(V))
    SetAsBytesImpl(VarByteArrayOrTextToBytes(V));
  else if (const String* Text = V.StringData()) {
    const TScopedValue<TTextSource> Source(GTextSource, {this, &V});  // a long text is stored as it is, not copied
    SetAsStringImpl(*Text);
  } else {
    SetAsStringImpl(V.AsString());
  }
}
void TBlobField::Clear() { SetAsStringImpl(String()); }
void TBlobField::GetText(String& Text, bool) const {
  String Name = FieldTypeName(DataType());
  // "(BLOB)" when empty, "(Blob)" style with capitals when there is data.
  Text = IsNull() ? "(" + AnsiLowerCase(Name) + ")" : "(" + AnsiUpperCase(Name) + ")";
}
void TMemoField::GetText(String& Text, bool DisplayText) const {
  // A grid shows only the type marker for a memo, while editing gets the full text.
  if (DisplayText)
    TBlobField::GetText(Text, DisplayText);
  else
    Text = GetAsString();
}
// Copies from another blob field, a string list or an object that can stream itself. Other sources
// go to TField::Assign, which handles null and the remaining field classes.
void TBlobField::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBlobField*>(Source)) {
    SetAsStringImpl(B->GetAsString());
    return;
  }
  if (auto* L = dynamic_cast<TStrings*>(Source)) {
    SetAsStringImpl(L->Text());
    return;
  }
  // A cross cast: the source is asked for the interface at run time, since TPersistent itself
  // knows nothing of it.
  if (auto* P = dynamic_cast<IStreamPersist*>(Source)) {
    TMemoryStream M;
    P->SaveToStream(&M);
    // LoadFromStream starts at the current position, which is at the end after writing, so without
    // this step it would read nothing.
    M.SetPosition(0);
    LoadFromStream(&M);
    return;
  }
  TField::Assign(Source);
}

// Loads from the stream's current position to its end, not the whole stream. With nothing left to
// read, the field becomes Null.
void TBlobField::LoadFromStream(TStream* Stream) {
  String S;
  S.resize(static_cast<std::size_t>(Stream->Size() - Stream->Position()));
  if (!S.empty()) Stream->ReadBuffer(S.data(), static_cast<Int64>(S.size()));
  SetAsStringImpl(S);
}
void TBlobField::SaveToStream(TStream* Stream) const {
  String S = GetAsString();
  if (!S.empty()) Stream->WriteBuffer(S.data(), static_cast<Int64>(S.size()));
}
void TBlobField::LoadFromFile(const String& FileName) {
  TFileStream F(FileName, fmOpenRead);
  LoadFromStream(&F);
}
void TBlobField::SaveToFile(const String& FileName) const {
  // SaveToStream runs inside the callback, so a failure while reading the field's value happens
  // during the write and passes through WriteFileAtomically.
  WriteFileAtomically(FileName, [this](TStream* Stream) { SaveToStream(Stream); });
}

TVariantField::TVariantField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftVariant); }
String TVariantField::GetAsString() const { return VarToStr(GetData()); }
// Stored as given, without conversion or range check. An empty Variant still reads back as Null
// through GetData.
void TVariantField::SetVarValue(const Variant& V) { SetData(V); }

// ---------------------------------------------------------------- TFields

// The children of an object field follow it into and out of a data set.
void FollowParent(TField* Field) {
  if (auto* O = dynamic_cast<TObjectField*>(Field)) O->UpdateChildDataSet();
}

// Only detaches the fields and deletes none, unlike Clear. Their data set pointers must go, as the
// fields may live longer than the list.
TFields::~TFields() {
  for (TField* F : FList) {
    F->FDataSet = nullptr;
    FollowParent(F);
  }
}

TField* TFields::Fields(Integer Index) const {
  if (Index < 0 || Index >= Count()) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<std::size_t>(Index)];
}

void TFields::Changed() {
  // The flat list is marked stale even while the data set is being destroyed; only the event is
  // held back then.
  if (FDataSet) FDataSet->FFieldListValid = false;
  if (FDataSet && !FDataSet->ComponentState().Contains(csDestroying)) FDataSet->DataEvent(deFieldListChange, 0);
}

// Must be called before Add, which checks nothing itself. The search covers this list alone, so
// equal names under different parents are allowed.
void TFields::CheckFieldName(const String& FieldName) const {
  if (FieldName.empty()) DatabaseError(SFieldNameMissing, FDataSet);
  if (FindField(FieldName)) DatabaseErrorFmt(SDuplicateFieldName, {FieldName}, FDataSet);
}

// Gives the field the list's data set and passes it on to the field's children. Listeners are told
// last, when all links are in place.
void TFields::Add(TField* Field) {
  FList.push_back(Field);
  Field->FDataSet = FDataSet;
  FollowParent(Field);
  Changed();
}

// A field that is not in the list is left untouched, with no event, so a second call does no harm.
// FParentField is not cleared here; that is left to the caller.
void TFields::Remove(TField* Field) {
  for (auto It = FList.begin(); It != FList.end(); ++It)
    if (*It == Field) {
      FList.erase(It);
      Field->FDataSet = nullptr;
      FollowParent(Field);
      Changed();
      return;
    }
}

void TFields::Clear() {
  // The fields the data set made (no owner) die with the list.
  std::vector<TField*> Old;
  // The list is emptied before any field is deleted, so nothing called from a destructor can find
  // a half-deleted field or upset the loop.
  Old.swap(FList);
  for (TField* F : Old) {
    F->FDataSet = nullptr;
    // Cleared along with the data set pointer so that ListOf returns null in the destructor and
    // does not look for a list again.
    F->FParentField = nullptr;
    FollowParent(F);
    if (!F->Owner()) delete F;
  }
  Changed();
}

Integer TFields::IndexOf(const TField* Field) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i] == Field) return static_cast<Integer>(i);
  return -1;
}

// Ignores case and returns the first match or null. FieldByName is the variant that raises
// instead.
TField* TFields::FindField(const String& FieldName) const {
  for (TField* F : FList)
    if (AnsiCompareText(F->FieldName(), FieldName) == 0) return F;
  return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const {
  TField* F = FindField(FieldName);
  if (!F) DatabaseErrorFmt(SFieldNotFound, {FieldName}, FDataSet);
  return F;
}

TField* TFields::FieldByNumber(Integer FieldNo) const {
  for (TField* F : FList)
    if (F->FieldNo() == FieldNo) return F;
  return nullptr;
}

void TFields::GetFieldNames(TStrings* List) const {
  List->BeginUpdate();
  TScopeGuard End([&] { List->EndUpdate(); });
  List->Clear();
  for (TField* F : FList) List->Add(F->FieldName());
}

// Moves the field within the list. Positions outside it are brought to the nearest end, and a
// field that is not listed is ignored.
void TFields::SetFieldIndex(TField* Field, Integer Value) {
  Integer Cur = IndexOf(Field);
  if (Cur < 0) return;
  if (Value < 0) Value = 0;
  if (Value >= Count()) Value = Count() - 1;
  if (Value == Cur) return;
  FList.erase(FList.begin() + Cur);
  // Value is the final position, even when moving up, because the field is erased first: moving A
  // to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
  FList.insert(FList.begin() + Value, Field);
  Changed();
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange, 0);
}

// Maps a column type to the class that represents it. Several types can share a class, so the
// class alone does not tell the exact type.
TFieldClass DefaultFieldClass(TFieldType DataType) {
  switch (DataType) {
    case ftString: case ftFixedChar: case ftOraInterval: return TStringField::StaticClass();
    case ftWideString: case ftFixedWideChar: return TWideStringField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftCurrency: return TCurrencyField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftBytes: return TBytesField::StaticClass();
    case ftVarBytes: return TVarBytesField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftBlob: case ftTypedBinary: case ftOraBlob: case ftParadoxOle: case ftDBaseOle:
      return TBlobField::StaticClass();
    case ftMemo: case ftFmtMemo: case ftOraClob: return TMemoField::StaticClass();
    case ftWideMemo: return TWideMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    case ftLargeint: return TLargeintField::StaticClass();
    case ftVariant: return TVariantField::StaticClass();
    case ftGuid: return TGuidField::StaticClass();
    case ftLongWord: return TLongWordField::StaticClass();
    case ftShortint: return TShortintField::StaticClass();
    case ftByte: return TByteField::StaticClass();
    case ftExtended: return TExtendedField::StaticClass();
    case ftSingle: return TSingleField::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftFMTBcd: return TFMTBCDField::StaticClass();
    case ftTimeStamp: case ftOraTimeStamp: return TSQLTimeStampField::StaticClass();
    case ftTimeStampOffset: return TSQLTimeStampOffsetField::StaticClass();
    case ftADT: return TADTField::StaticClass();
    case ftArray: return TArrayField::StaticClass();
    case ftDataSet: return TDataSetField::StaticClass();
    case ftReference: return TReferenceField::StaticClass();
    // Types without a field class give null, which callers must test before creating a field.
    default: return nullptr;
  }
}

}  // namespace vx

namespace vx {

TAggregateField::TAggregateField(TComponent* AOwner) : TField(AOwner) {
  // Allowed here because no data set is attached yet. Once attached, SetFieldKind refuses a switch
  // to or from fkAggregate, as the field would be in the wrong list.
  SetFieldKind(fkAggregate);
  SetVisible(false);
}

void TAggregateField::SetExpression(const String& Value) {
  FExpression = Value;
  // The old result belongs to the old expression and is dropped before the data set is told of the
  // change.
  FValue = Null();
  DefinitionChanged();
  PropertyChanged(false);
}

void TAggregateField::SetActive(bool Value) {
  const bool Changed = Value != FActive;
  FActive = Value;
  // An inactive aggregate keeps no result. The data set hears of it only when the flag really
  // changes.
  if (!Value) FValue = Null();
  if (Changed) DefinitionChanged();
}

void TAggregateField::DefinitionChanged() {
  // Skipped while loading, when the other properties of the definition may not have been read yet.
  if (DataSet() && !ComponentState().Contains(csLoading)) DataSet()->ResetAggField(this);
}

// An attached field asks its data set each time. FValue is used only without one, and an empty
// answer becomes Null.
Variant TAggregateField::GetAsVariant() const {
  if (!DataSet()) return FValue;
  const Variant V = DataSet()->GetAggregateValue(const_cast<TAggregateField*>(this));
  return VarIsEmpty(V) ? Null() : V;
}

Integer TAggregateField::GetAsInteger() const {
  const Variant V = GetAsVariant();
  // Null reads as 0, as for the numeric fields; the other numeric getters here follow the same
  // rule.
  return VarIsNull(V) ? 0 : V.AsInteger();
}

Int64 TAggregateField::GetAsLargeInt() const {
  const Variant V = GetAsVariant();
  return VarIsNull(V) ? 0 : V.AsInt64();
}

Double TAggregateField::GetAsFloat() const {
  const Variant V = GetAsVariant();
  return VarIsNull(V) ? 0.0 : V.AsDouble();
}

Currency TAggregateField::GetAsCurrency() const {
  const Variant V = GetAsVariant();
  return VarIsNull(V) ? Currency() : V.AsCurrency();
}

void TAggregateField::SetDisplayFormat(const String& Value) {
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TAggregateField::SetAggregateValue(const Variant& Value) {
  FValue = VarIsEmpty(Value) ? Null() : Value;
  if (DataSet() && DataSet()->Active()) DataSet()->DataEvent(deDataSetChange, 0);
}

String TAggregateField::GetAsString() const {
  const Variant V = GetAsVariant();
  return VarIsNull(V) ? String() : VarToStr(V);
}

void TAggregateField::GetText(String& Text, bool DisplayText) const {
  // This local hides the member FValue: the text is made from the current value of GetAsVariant,
  // not from the stored one.
  const Variant FValue = GetAsVariant();
  if (VarIsNull(FValue)) {
    Text.clear();
    return;
  }
  // An aggregate need not be a number, for instance the latest of some dates, and such a value
  // skips the numeric formats.
  if (!VarIsNumeric(FValue)) {
    Text = VarToStr(FValue);
    return;
  }
  // DisplayFormat comes before the currency form and applies to display only. Editing text is
  // plain, or fixed decimals for a currency.
  if (DisplayText && !FDisplayFormat.empty())
    Text = FormatFloat(FDisplayFormat, FValue.AsDouble());
  else if (FCurrency)
    Text = FloatToStrF(FValue.AsDouble(), DisplayText ? ffCurrency : ffFixed, 15, FormatSettings().CurrencyDecimals);
  else
    Text = FloatToStr(FValue.AsDouble());
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_ENUM_NAMES(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)
VX_ENUM_NAMES(TProviderFlag, pfInUpdate, pfInWhere, pfInKey, pfHidden)
VX_ENUM_NAMES(TAutoRefreshFlag, arNone, arAutoInc, arDefault)

// A label or width that was never set follows the field name and the type's
// default, so only an explicit one is written.
VX_PUBLISHED(TField) {
  Prop("Alignment", &TField::Alignment, &TField::SetAlignment).Default(taLeftJustify);
  Prop("AutoGenerateValue", &TField::AutoGenerateValue, &TField::SetAutoGenerateValue).Default(arNone);
  Prop<String>("CustomConstraint", &TField::CustomConstraint, &TField::SetCustomConstraint);
  Prop<String>("ConstraintErrorMessage", &TField::ConstraintErrorMessage, &TField::SetConstraintErrorMessage);
  Prop<String>("DefaultExpression", &TField::DefaultExpression, &TField::SetDefaultExpression);
  Prop("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
      .StoredFn([](TObject* Obj) { return !static_cast<TField*>(Obj)->FDisplayLabel.empty(); });
  Prop("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
      .StoredFn([](TObject* Obj) { return static_cast<TField*>(Obj)->FDisplayWidth > 0; });
  Prop("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkData);
  Prop<String>("FieldName", &TField::FieldName, &TField::SetFieldName);
  // Never written, because the position follows from the order of the fields in their list.
  Prop("Index", &TField::Index, &TField::SetIndex).Stored(false);
  Prop("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet);
  Prop<String>("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields);
  Prop<String>("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField);
  Prop<String>("KeyFields", &TField::KeyFields, &TField::SetKeyFields);
  Prop("LookupCache", &TField::LookupCache, &TField::SetLookupCache).Default(false);
  Prop<String>("Origin", &TField::Origin, &TField::SetOrigin);
  Prop("ProviderFlags", &TField::ProviderFlags, &TField::SetProviderFlags).Default(TProviderFlags{pfInWhere, pfInUpdate});
  Prop("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
  Prop("Required", &TField::Required, &TField::SetRequired).Default(false);
  Prop("Visible", &TField::Visible, &TField::SetVisible).Default(true);
  Event<TFieldNotifyEvent>("OnChange", &TField::OnChange, &TField::SetOnChange);
  Event<TFieldGetTextEvent>("OnGetText", &TField::OnGetText, &TField::SetOnGetText);
  Event<TFieldSetTextEvent>("OnSetText", &TField::OnSetText, &TField::SetOnSetText);
  Event<TFieldNotifyEvent>("OnValidate", &TField::OnValidate, &TField::SetOnValidate);
}

VX_PUBLISHED(TStringField) {
  Prop<String>("EditMask", &TField::EditMask, &TField::SetEditMask);
  Prop("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
  // The default has to equal the size the constructor sets. A value equal to the default is not
  // written, so after loading the field keeps what its constructor gave it.
  Prop("Size", &TField::Size, &TField::SetSize).Default(20);
  Prop("Transliterate", &TStringField::Transliterate, &TStringField::SetTransliterate).Default(true);
}

VX_PUBLISHED(TNumericField) {
  // Follows the constructor of TNumericField, which aligns to the right, and replaces the default
  // declared for TField.
  Redeclare("Alignment").Default(taRightJustify);
  Prop<String>("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
  Prop<String>("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}

VX_PUBLISHED(TIntegerField) {
  Prop("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue);
  Prop("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue);
}

VX_PUBLISHED(TFloatField) {
  Prop("Currency", &TFloatField::IsCurrency, &TFloatField::SetCurrency).Default(false);
  Prop("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue);
  Prop("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue);
  // TSingleField and TExtendedField start with 7 and 19, so their precision differs from this
  // default and is written.
  Prop("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).Default(15);
}

VX_PUBLISHED(TBooleanField) {
  Prop<String>("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues);
}

VX_PUBLISHED(TGuidField) { Redeclare("Size").Default(38); }

// Matches the 16 set by the constructors of TBytesField and TVarBytesField.
VX_PUBLISHED(TBinaryField) { Prop("Size", &TField::Size, &TField::SetSize).Default(16); }

// A blob's type follows its class, so only a different one is written.
VX_PUBLISHED(TBlobField) {
  Prop("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType).Default(ftBlob);
  Prop("GraphicHeader", &TBlobField::GraphicHeader, &TBlobField::SetGraphicHeader).Default(true);
  Prop("Size", &TField::Size, &TField::SetSize).Default(0);
}

// Matches the type set by the constructor, as the next two do for their classes; with the
// inherited ftBlob, every memo would write its type.
VX_PUBLISHED(TMemoField) { Redeclare("BlobType").Default(ftMemo); }

VX_PUBLISHED(TWideMemoField) { Redeclare("BlobType").Default(ftWideMemo); }

VX_PUBLISHED(TGraphicField) { Redeclare("BlobType").Default(ftGraphic); }

VX_PUBLISHED(TAggregateField) {
  Prop("Active", &TAggregateField::Active, &TAggregateField::SetActive).Default(false);
  Prop("Currency", &TAggregateField::IsCurrency, &TAggregateField::SetCurrency).Default(false);
  Prop<String>("DisplayFormat", &TAggregateField::DisplayFormat, &TAggregateField::SetDisplayFormat);
  Prop<String>("Expression", &TAggregateField::Expression, &TAggregateField::SetExpression);
  Prop("GroupingLevel", &TAggregateField::GroupingLevel, &TAggregateField::SetGroupingLevel).Default(0);
  Prop<String>("IndexName", &TAggregateField::IndexName, &TAggregateField::SetIndexName);
  // Agrees with the constructor, which hides aggregate fields, where other fields are visible by
  // default.
  Redeclare("Visible").Default(false);
}

VX_PUBLISHED(TDateTimeField) {
  Prop<String>("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat);
  Prop<String>("EditMask", &TField::EditMask, &TField::SetEditMask);
}

// ---------------------------------------------------------------------------
// Field classes offered to design tools

namespace {

// The list is created on first use, so classes can be registered from static initializers,
// whatever their order. There is no lock here, so calls from several threads must be kept apart by
// the callers.
std::vector<TFieldClass>& FieldClassRegistry() {
  static std::vector<TFieldClass> List;
  return List;
}

}  // namespace

void RegisterFields(const std::vector<TFieldClass>& FieldClasses) {
  // Checked whole first, so that a bad class registers nothing.
  for (TFieldClass C : FieldClasses) {
    if (!C) DatabaseError("RegisterFields: FieldClass is nil");
    if (!C->InheritsFrom(TField::StaticClass())) DatabaseError("RegisterFields: " + C->ClassName() + " is not a field class");
  }
  std::vector<TFieldClass>& List = FieldClassRegistry();
  // A class that is already listed is skipped, so repeated registration keeps one entry and the
  // original order.
  for (TFieldClass C : FieldClasses)
    if (std::find(List.begin(), List.end(), C) == List.end()) List.push_back(C);
}

// Classes that were never registered are ignored.
void UnRegisterFields(const std::vector<TFieldClass>& FieldClasses) {
  std::erase_if(FieldClassRegistry(), [&](TFieldClass C) {
    return std::find(FieldClasses.begin(), FieldClasses.end(), C) != FieldClasses.end();
  });
}

// Returns a copy, so a caller can go through it while classes are registered or removed.
std::vector<TFieldClass> RegisteredFieldClasses() { return FieldClassRegistry(); }

}  // namespace vx
