// Object fields (ADT, array, nested data set, reference), the parent links
// of their children and the flat list of every field of a data set.

#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TObjectField)
VX_IMPLEMENT_CLASS(TADTField)
VX_IMPLEMENT_CLASS(TArrayField)
VX_IMPLEMENT_CLASS(TDataSetField)
VX_IMPLEMENT_CLASS(TReferenceField)
VX_IMPLEMENT_CLASS(TFieldList)

// ---------------------------------------------------------------- parent links

String TField::FullName() const {
  // A field without a parent object field is known by its bare FieldName; qualified names start
  // one level down.
  if (!FParentField) return FFieldName;
  // An element's own name already says which element of the array it is.
  if (dynamic_cast<const TArrayField*>(FParentField)) {
    TObjectField* Outer = FParentField->FParentField;
    // The array's own name is skipped, so an element named Phones[1] of the array Phones inside
    // Person gives Person.Phones[1], not Person.Phones.Phones[1].
    return Outer ? Outer->FullName() + "." + FFieldName : FFieldName;
  }
  return FParentField->FullName() + "." + FFieldName;
}

// Moves the field between lists. The checks come first, so a refused move leaves the field where
// it was. A null Value sends the field back to the data set's own list.
void TField::SetParentField(TObjectField* Value) {
  if (Value == FParentField) return;
  // Walks from the new parent to the root. Meeting this field there would close a ring, and
  // FullName and UpdateChildDataSet would then recurse without end.
  for (TObjectField* P = Value; P; P = P->FParentField)
    if (P == this) DatabaseError(SCircularDataLink, this);
  if (FDataSet) FDataSet->CheckInactive();
  if (Value) {
    if (Value->DataSet()) Value->DataSet()->CheckInactive();
    Value->FFields->CheckFieldName(FFieldName);
  }
  // Saved because Remove sets FDataSet to null, and the second ListOf below still needs the data
  // set when there is no new parent.
  TDataSet* OldDataSet = FDataSet;
  if (TFields* L = ListOf(OldDataSet)) L->Remove(this);
  FParentField = Value;
  // FParentField has changed by now, so ListOf gives the new parent's list. Add then sets FDataSet
  // from that list.
  if (TFields* L = ListOf(OldDataSet)) L->Add(this);
}

TComponent* TField::GetParentComponent() const {
  if (FParentField) return FParentField;
  return FDataSet;
}

void TField::SetParentComponent(TComponent* AParent) {
  // While loading the name is not read yet: ReadState attaches the field.
  if (ComponentState().Contains(csLoading)) return;
  // An AParent that is neither an object field nor a data set, null included, reaches SetDataSet
  // as null and detaches the field.
  if (auto* O = dynamic_cast<TObjectField*>(AParent))
    SetParentField(O);
  else
    SetDataSet(dynamic_cast<TDataSet*>(AParent));
}

void TField::ReadState(TReader* Reader) {
  // The inherited call comes first because it reads the properties, and attaching checks the field
  // name.
  TComponent::ReadState(Reader);
  TComponent* P = Reader->Parent();
  if (auto* O = dynamic_cast<TObjectField*>(P))
    SetParentField(O);
  else if (auto* DS = dynamic_cast<TDataSet*>(P))
    SetDataSet(DS);
}

// ---------------------------------------------------------------- TObjectField

void TObjectField::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TField* F : *FFields)
    if (F->Owner() == Root) Proc(F);
}

// The child list starts without a data set; UpdateChildDataSet fills it in once this field is
// attached to one.
TObjectField::TObjectField(TComponent* AOwner, TFieldType AType)
    : TField(AOwner), FFields(std::make_unique<TFields>(nullptr)) {
  SetDataType(AType);
}

TObjectField::~TObjectField() {
  // The flat field list holds pointers to the children, so it must be rebuilt before its next use.
  if (DataSet()) DataSet()->FFieldListValid = false;
  std::vector<TField*> Children;
  Children.swap(FFields->FList);
  for (TField* F : Children) {
    // Both links are cleared before the delete. Otherwise ListOf in the child's destructor would
    // follow FParentField into the list being destroyed here. Children with an owner are only
    // detached and stay alive.
    F->FParentField = nullptr;
    F->FDataSet = nullptr;
    if (auto* O = dynamic_cast<TObjectField*>(F)) O->UpdateChildDataSet();
    if (!F->Owner()) delete F;
  }
}

// Passes this field's data set, or null, down the whole subtree, so that a nested child can reach
// the data set directly.
void TObjectField::UpdateChildDataSet() {
  FFields->FDataSet = DataSet();
  for (TField* F : FFields->FList) {
    F->FDataSet = DataSet();
    if (auto* O = dynamic_cast<TObjectField*>(F)) O->UpdateChildDataSet();
  }
}

void TObjectField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseError(SInvalidFieldSize, const_cast<TObjectField*>(this));
}

Variant TObjectField::FieldValues(Integer Index) const { return FFields->Fields(Index)->Value(); }

void TObjectField::SetFieldValues(Integer Index, const Variant& Value) { FFields->Fields(Index)->SetValue(Value); }

// Null when no child has a value, otherwise an array with one element per child in list order,
// where single elements may still be Null.
Variant TObjectField::GetAsVariant() const {
  if (IsNull()) return Null();
  std::vector<Variant> V;
  V.reserve(FFields->FList.size());
  for (TField* F : FFields->FList) V.push_back(F->Value());
  return VarArrayOf(V);
}

String TObjectField::GetAsString() const {
  String R = "(";
  for (std::size_t i = 0; i < FFields->FList.size(); ++i) {
    if (i > 0) R += ", ";
    R += FFields->FList[i]->DisplayText();
  }
  return R + ")";
}

// An object field is null when all its children are, so one without children is null too.
bool TObjectField::IsNull() const {
  for (TField* F : FFields->FList)
    if (!F->IsNull()) return false;
  return true;
}

void TObjectField::Clear() {
  for (TField* F : FFields->FList) F->Clear();
}

void TObjectField::SetVarValue(const Variant& V) {
  // One element per child, in order; anything else changes nothing.
  if (!VarIsArray(V) || VarArrayDimCount(V) != 1 ||
      VarArrayHighBound(V, 1) - VarArrayLowBound(V, 1) + 1 != FieldCount())
    DatabaseErrorFmt(SFieldValueError, {DisplayName()}, DataSet());
  // The array may start at any bound: with bounds 1 to 3, V[1] goes to the first child and V[3] to
  // the third.
  const Integer Lo = VarArrayLowBound(V, 1);
  for (Integer i = 0; i < FieldCount(); ++i) FFields->FList[static_cast<std::size_t>(i)]->SetValue(V[Lo + i]);
}

TADTField::TADTField(TComponent* AOwner) : TObjectField(AOwner, ftADT) {}

TArrayField::TArrayField(TComponent* AOwner) : TObjectField(AOwner, ftArray) {}

// ---------------------------------------------------------------- TDataSetField

TDataSetField::TDataSetField(TComponent* AOwner) : TDataSetField(AOwner, ftDataSet) {}

TDataSetField::TDataSetField(TComponent* AOwner, TFieldType AType) : TObjectField(AOwner, AType) {}

// The links in both directions are cut before FOwnedDataSet is released, so that the nested data
// set does not point back to this field while it is being destroyed.
TDataSetField::~TDataSetField() {
  if (FNestedDataSet) {
    TDataSet* N = FNestedDataSet;
    if (N->Active() && !N->ComponentState().Contains(csDestroying)) N->Close();
    if (FNestedParent) FNestedParent->RemoveNestedDataSet(N);
    N->FDataSetField = nullptr;
    FNestedDataSet = nullptr;
  }
  FOwnedDataSet.reset();
}

// Creates the nested data set on first use, except while the outer one is loading or being
// destroyed. The returned pointer only settles ownership: without an owner component the new data
// set belongs to this field.
TDataSet* TDataSetField::NestedDataSet() const {
  if (!FNestedDataSet && DataSet() && !DataSet()->ComponentState().Contains(csReading) &&
      !DataSet()->ComponentState().Contains(csDestroying))
    if (TDataSet* N = DataSet()->CreateNestedDataSet(const_cast<TDataSetField*>(this)); N && !N->Owner())
      const_cast<TDataSetField*>(this)->FOwnedDataSet.reset(N);
  return FNestedDataSet;
}

void TDataSetField::SetIncludeObjectField(bool Value) {
  if (DataSet()) DataSet()->CheckInactive();
  FIncludeObjectField = Value;
}

void TDataSetField::AssignNestedDataSet(TDataSet* Value) {
  if (FNestedDataSet && FNestedParent) FNestedParent->RemoveNestedDataSet(FNestedDataSet);
  FNestedDataSet = Value;
  // The data set that took the registration is remembered, because DataSet() may have changed by
  // the time the nested one must be removed from it.
  FNestedParent = Value ? DataSet() : nullptr;
  if (Value && FNestedParent) FNestedParent->AddNestedDataSet(Value);
}

String TDataSetField::GetAsString() const { return "(DataSet)"; }

TReferenceField::TReferenceField(TComponent* AOwner) : TDataSetField(AOwner, ftReference) {}

String TReferenceField::GetAsString() const { return "(Reference)"; }

void TReferenceField::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TReferenceField*>(Source)) {
    FReferenceTableName = S->FReferenceTableName;
    // The value only comes along from a field that has one.
    if (!S->DataSet()) return;
  }
  TDataSetField::Assign(Source);
}

// ---------------------------------------------------------------- TFieldList

void TFieldList::Populate(const TFields* Fields) {
  // Appends in depth-first order, a parent before its children: an ADT Addr with Street and City,
  // followed by Id, gives Addr, Street, City, Id. Fields of nested data sets and references stay
  // out, as they belong to other records.
  for (TField* F : *Fields) {
    FList.push_back(F);
    if (auto* O = dynamic_cast<TObjectField*>(F); O && !dynamic_cast<TDataSetField*>(O)) Populate(O->Fields());
  }
}

TField* TFieldList::Fields(Integer Index) const {
  if (Index < 0 || Index >= Count()) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<std::size_t>(Index)];
}

// Ignores case and compares the qualified name, so a child of an ADT is found as Addr.City and not
// as City.
TField* TFieldList::Find(const String& FullName) const {
  for (TField* F : FList)
    if (AnsiCompareText(F->FullName(), FullName) == 0) return F;
  return nullptr;
}

TField* TFieldList::FieldByName(const String& FullName) const {
  TField* F = Find(FullName);
  if (!F) DatabaseErrorFmt(SFieldNotFound, {FullName}, FDataSet);
  return F;
}

Integer TFieldList::IndexOf(const TField* Field) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i] == Field) return static_cast<Integer>(i);
  return -1;
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_PUBLISHED(TObjectField) { Prop<String>("ObjectType", &TObjectField::ObjectType, &TObjectField::SetObjectType); }

VX_PUBLISHED(TArrayField) { Prop("Size", &TField::Size, &TField::SetSize).Default(0); }

VX_PUBLISHED(TDataSetField) {
  Prop("IncludeObjectField", &TDataSetField::IncludeObjectField, &TDataSetField::SetIncludeObjectField)
      .Default(false);
}

VX_PUBLISHED(TReferenceField) {
  Prop<String>("ReferenceTableName", &TReferenceField::ReferenceTableName, &TReferenceField::SetReferenceTableName);
  Prop("Size", &TField::Size, &TField::SetSize).Default(0);
}

}  // namespace vx
