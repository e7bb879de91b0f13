/*
 * Holds the column and index definitions of a data set, and turns column definitions into TField
 * objects. Setters check a value, store it and call Changed, which reaches the collection's
 * Update(Item) and from there the data set's DefChanged, unless the data set is loading. Column
 * definitions nest: a definition owns its child collection, and the child collection points back
 * to it through FParentDef, so code can climb to the root. The flat list walks that tree parent
 * first and builds full names; FieldNo takes its numbers from the same walk, so a change in the
 * walk's order renumbers the fields that CreateField makes.
 */
#include "platform/db/FieldDefs.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBTypeInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFieldDef)
VX_IMPLEMENT_CLASS(TFieldDefs)
VX_IMPLEMENT_CLASS(TFieldDefList)
VX_IMPLEMENT_CLASS(TIndexDef)
VX_IMPLEMENT_CLASS(TIndexDefs)

TFieldDef::TFieldDef(TCollection* Collection) : TCollectionItem(Collection) {}

TFieldDef::~TFieldDef() = default;

void TFieldDef::SetName(const String& Value) {
  // The comparison ignores case, so a definition may change "city" to "City" without IndexOf
  // finding the definition itself and reporting a duplicate. A definition outside a collection has
  // no siblings to clash with and takes the name unchecked.
  if (AnsiCompareText(Value, FName) != 0 && Collection()) {
    auto* Defs = static_cast<TFieldDefs*>(Collection());
    if (Defs->IndexOf(Value) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {Value}, Defs->DataSet());
  }
  FName = Value;
  Changed(false);
}

void TFieldDef::SetDataType(TFieldType Value) {
  FDataType = Value;
  Changed(false);
}

void TFieldDef::SetSize(Integer Value) {
  // The check comes before the assignment, so a refused size leaves the old one in place.
  if (Value < 0) DatabaseError(SInvalidFieldSize);
  FSize = Value;
  Changed(false);
}

void TFieldDef::SetRequired(bool Value) {
  if (Value)
    FAttributes.Include(faRequired);
  else
    FAttributes.Exclude(faRequired);
  Changed(false);
}

TFieldDefs* TFieldDef::ChildDefs() {
  // The child collection is made on the first call, so merely asking for it creates one;
  // HasChildDefs therefore tests the count and not just the pointer. The definition must stand in
  // a collection, since the children take their data set from it. FParentDef has to be set here,
  // because ParentDef, FieldNo and GetOwner depend on it.
  if (!FChildDefs) {
    FChildDefs = std::make_unique<TFieldDefs>(static_cast<TFieldDefs*>(Collection())->DataSet());
    FChildDefs->FParentDef = this;
  }
  return FChildDefs.get();
}

bool TFieldDef::HasChildDefs() const { return FChildDefs && FChildDefs->Count() > 0; }

TFieldDef* TFieldDef::AddChild() { return ChildDefs()->AddFieldDef(); }

// Returns nullptr both for a top-level definition and for one that is in no collection.
TFieldDef* TFieldDef::ParentDef() const {
  auto* Defs = static_cast<TFieldDefs*>(Collection());
  return Defs ? Defs->FParentDef : nullptr;
}

Integer TFieldDef::FieldNo() const {
  auto* Defs = static_cast<TFieldDefs*>(Collection());
  // 0 means "no number": the definition is in no collection, or the flat list does not hold it, as
  // with the columns of a nested data set.
  if (!Defs) return 0;
  TFieldDefs* Root = Defs;
  // Numbers count from the outermost collection, so a child climbs through its parent definitions
  // first.
  while (Root->FParentDef && Root->FParentDef->Collection())
    Root = static_cast<TFieldDefs*>(Root->FParentDef->Collection());
  if (Root == Defs && !HasChildDefs()) {
    // The common case, without object types: the position counts.
    bool Flat = true;
    // A definition without children can still be pushed back by a sibling's children, so the
    // siblings are checked too before the position is used.
    for (Integer i = 0; i < Defs->Count() && Flat; ++i) Flat = !Defs->Items(i)->HasChildDefs();
    if (Flat) return Index() + 1;
  }
  // With nested definitions the whole tree is flattened and searched by pointer. If A has the
  // children X and Y and is followed by B, then A is 1, X is 2, Y is 3 and B is 4.
  TFieldDefList L;
  L.Populate(Root);
  for (Integer i = 0; i < L.Count(); ++i)
    if (L.FieldDefs(i) == this) return i + 1;
  return 0;
}

TField* TFieldDef::CreateField(TComponent* Owner, TObjectField* ParentField, const String& FieldName,
                               bool CreateChildren) {
  TDataSet* DS = static_cast<TFieldDefs*>(Collection())->DataSet();
  // The data set may choose its own class for a type; without a data set the general table
  // decides. A type without a class raises before anything is created.
  TFieldClass Cls = DS ? DS->GetFieldClass(FDataType) : DefaultFieldClass(FDataType);
  if (!Cls) DatabaseErrorFmt(SNoFieldClass, {String(FieldTypeName(FDataType))}, DS);
  // The unique_ptr destroys the half-made field if one of the following setters raises; release()
  // at the end gives it up to the caller.
  std::unique_ptr<TField> F(static_cast<TField*>(Cls->Create(Owner)));
  F->SetFieldName(FieldName.empty() ? FName : FieldName);
  if (F->DataType() == ftUnknown || F->DataType() != FDataType) F->SetDataType(FDataType);
  // Size is passed on just for types that use it. For the two BCD types a size of 0 is skipped, so
  // TBCDField keeps its 4 decimals and TFMTBCDField its 8.
  if (F->IsBlob() || F->DataType() == ftString || F->DataType() == ftWideString ||
      F->DataType() == ftFixedChar || F->DataType() == ftBytes || F->DataType() == ftVarBytes ||
      F->DataType() == ftArray || F->DataType() == ftReference ||
      ((F->DataType() == ftBCD || F->DataType() == ftFMTBcd) && FSize > 0))
    F->SetSize(FSize);
  F->SetRequired(FAttributes.Contains(faRequired));
  F->SetReadOnly(FAttributes.Contains(faReadonly));
  F->SetFieldNo(FieldNo());
  // A precision of 0 means "not given" and leaves the field's own value. Passing it on would
  // matter for TFMTBCDField, whose SetPrecision lifts 0 to 1.
  if (auto* FF = dynamic_cast<TFloatField*>(F.get()); FF && FPrecision > 0) FF->SetPrecision(FPrecision);
  if (auto* BF = dynamic_cast<TBCDField*>(F.get()); BF && FPrecision > 0) BF->SetPrecision(FPrecision);
  if (auto* FB = dynamic_cast<TFMTBCDField*>(F.get()); FB && FPrecision > 0) FB->SetPrecision(FPrecision);
  // A child field is attached to its parent field instead of directly to the data set. This comes
  // after name, type and size are set, so the field is complete when it is attached.
  if (ParentField)
    F->SetParentField(ParentField);
  else if (DS)
    F->SetDataSet(DS);
  // A nested data set makes its own fields from the child definitions.
  auto* Obj = dynamic_cast<TObjectField*>(F.get());
  if (Obj && CreateChildren && HasChildDefs() && !dynamic_cast<TDataSetField*>(Obj)) {
    // An array with a single child definition repeats it for each element: "Phones" with Size 3
    // gives "Phones[0]" to "Phones[2]", the names TFieldDefList builds as well. Other object
    // types, and arrays whose elements are defined one by one, get one field for each child
    // definition.
    if (FDataType == ftArray && FChildDefs->Count() == 1) {
      for (Integer i = 0; i < FSize; ++i)
        FChildDefs->Items(0)->CreateField(Owner, Obj, Obj->FieldName() + "[" + IntToStr(i) + "]");
    } else {
      for (Integer i = 0; i < FChildDefs->Count(); ++i) FChildDefs->Items(i)->CreateField(Owner, Obj);
    }
  }
  return F.release();
}

void TFieldDef::Assign(TPersistent* Source) {
  // The members are copied directly and not through the setters, so no duplicate name is reported
  // and the data set gets one notice from this definition instead of one per member. Children are
  // copied through their own collection, not shared. A source of another class is left to the base
  // class.
  if (auto* S = dynamic_cast<TFieldDef*>(Source)) {
    FName = S->FName;
    FDataType = S->FDataType;
    FSize = S->FSize;
    FPrecision = S->FPrecision;
    FAttributes = S->FAttributes;
    if (S->HasChildDefs()) ChildDefs()->Assign(S->FChildDefs.get());
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

TFieldDefs::TFieldDefs(TDataSet* ADataSet) : TCollection(TFieldDef::StaticClass()), FDataSet(ADataSet) {}

TPersistent* TFieldDefs::GetOwner() {
  // The parent definition goes before the data set, so a nested collection is owned by the
  // definition that holds it.
  if (FParentDef) return FParentDef;
  return FDataSet;
}

void TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
  // The three checks come before AddFieldDef, so a refused call leaves the collection as it was.
  // The members are then filled in directly between BeginUpdate and EndUpdate, which keeps a
  // half-filled definition from being announced.
  if (Name.empty()) DatabaseError(SFieldNameMissing, FDataSet);
  if (IndexOf(Name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {Name}, FDataSet);
  if (Size < 0) DatabaseError(SInvalidFieldSize, FDataSet);
  BeginUpdate();
  TFieldDef* D = AddFieldDef();
  D->FName = Name;
  D->FDataType = DataType;
  D->FSize = Size;
  if (Required) D->FAttributes.Include(faRequired);
  EndUpdate();
}

Integer TFieldDefs::IndexOf(const String& Name) const {
  // A linear search that ignores case; the duplicate checks in Add and SetName rest on it, so
  // names that differ in case alone count as the same.
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiCompareText(Items(i)->Name(), Name) == 0) return i;
  return -1;
}

TFieldDef* TFieldDefs::Find(const String& Name) const {
  Integer i = IndexOf(Name);
  // Raises for an unknown name, so the result needs no null check, unlike that of
  // TFieldDefList::Find.
  if (i < 0) DatabaseErrorFmt(SFieldDefNotFound, {Name}, FDataSet);
  return Items(i);
}

void TFieldDefs::Update() {
  if (!FUpdated && FDataSet) FDataSet->FieldDefs()->FUpdated = true;
  FUpdated = true;
}

void TIndexDef::SetName(const String& Value) {
  // As for columns, a change of case alone passes, and a name must be unique among the indexes of
  // the collection.
  if (AnsiCompareText(Value, FName) != 0 && Collection()) {
    auto* Defs = static_cast<TIndexDefs*>(Collection());
    if (Defs->IndexOf(Value) >= 0) DatabaseErrorFmt(SDuplicateIndexName, {Value}, Defs->DataSet());
  }
  FName = Value;
  Changed(false);
}

void TIndexDef::Assign(TPersistent* Source) {
  // Direct copies skip the duplicate check and send a single change notice.
  if (auto* S = dynamic_cast<TIndexDef*>(Source)) {
    FName = S->FName;
    FFields = S->FFields;
    FDescFields = S->FDescFields;
    FCaseInsFields = S->FCaseInsFields;
    FExpression = S->FExpression;
    FOptions = S->FOptions;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

// ---------------------------------------------------------------- TFieldDefList

void TFieldDefList::Populate(TFieldDefs* Defs) {
  // Clearing first lets one list be filled again; a null Defs leaves it empty. The list keeps
  // plain pointers, so it must not outlive the definitions, and it does not follow later changes
  // to them.
  FList.clear();
  FDataSet = Defs ? Defs->DataSet() : nullptr;
  if (Defs) Add(Defs, String());
}

void TFieldDefList::Add(TFieldDefs* Defs, const String& Prefix) {
  for (Integer i = 0; i < Defs->Count(); ++i) AddDef(Defs->Items(i), Prefix + Defs->Items(i)->Name());
}

void TFieldDefList::AddDef(TFieldDef* Def, const String& FullName) {
  // The definition goes in before its children, which gives the order FieldNo counts in. "Address"
  // with the child "City" yields "Address" and then "Address.City".
  FList.emplace_back(FullName, Def);
  // The columns of a nested data set are not the parent's.
  if (!Def->HasChildDefs() || Def->DataType() == ftDataSet || Def->DataType() == ftReference) return;
  TFieldDefs* Children = Def->ChildDefs();
  if (Def->DataType() == ftArray && Children->Count() == 1) {
    // The same child pointer is listed once for each element, and its own name is not used. Size 2
    // gives "Phones", "Phones[0]" and "Phones[1]".
    for (Integer i = 0; i < Def->Size(); ++i) AddDef(Children->Items(0), FullName + "[" + IntToStr(i) + "]");
  } else if (Def->DataType() == ftArray) {
    // Elements defined one by one carry their own "Name[i]".
    String Prefix = FullName.substr(0, FullName.size() - Def->Name().size());
    // The array's own name is cut off the end, because the children repeat it: "Person.Phones"
    // leaves "Person.", and the child "Phones[0]" becomes "Person.Phones[0]".
    Add(Children, Prefix);
  } else {
    Add(Children, FullName + ".");
  }
}

TFieldDef* TFieldDefList::FieldDefs(Integer Index) const {
  if (Index < 0 || Index >= Count()) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<std::size_t>(Index)].second;
}

const String& TFieldDefList::Strings(Integer Index) const {
  if (Index < 0 || Index >= Count()) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<std::size_t>(Index)].first;
}

Integer TFieldDefList::IndexOf(const String& FullName) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (AnsiCompareText(FList[i].first, FullName) == 0) return static_cast<Integer>(i);
  return -1;
}

TFieldDef* TFieldDefList::Find(const String& FullName) const {
  // An unknown name gives nullptr here; FieldByName is the variant that raises.
  Integer i = IndexOf(FullName);
  return i < 0 ? nullptr : FList[static_cast<std::size_t>(i)].second;
}

TFieldDef* TFieldDefList::FieldByName(const String& FullName) const {
  TFieldDef* D = Find(FullName);
  if (!D) DatabaseErrorFmt(SFieldNotFound, {FullName}, FDataSet);
  return D;
}

TIndexDefs::TIndexDefs(TDataSet* ADataSet) : TCollection(TIndexDef::StaticClass()), FDataSet(ADataSet) {}

TPersistent* TIndexDefs::GetOwner() { return FDataSet; }

namespace {
void TellDefChanged(TDataSet* DataSet, TObject* Sender) {
  // Definitions being loaded are not reported, and a collection without a data set, such as the
  // result of GetIndexDefs, has nobody to tell.
  if (DataSet && !DataSet->ComponentState().Contains(csLoading)) DataSet->DefChanged(Sender);
}
}  // namespace

void TFieldDefs::Update(TCollectionItem* Item) {
  // This overload is the collection's change hook and is distinct from the public Update() without
  // arguments.
  TCollection::Update(Item);
  TellDefChanged(FDataSet, this);
}

void TIndexDefs::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  TellDefChanged(FDataSet, this);
}

void TIndexDefs::Update() {
  if (FDataSet) FDataSet->UpdateIndexDefs();
}

std::unique_ptr<TIndexDefs> GetIndexDefs(TIndexDefs* IndexDefs, TIndexOptions IndexTypes) {
  // The result belongs to no data set, so filling it sends no notices. A null IndexDefs gives an
  // empty collection and not a null pointer.
  auto Result = std::make_unique<TIndexDefs>(nullptr);
  if (!IndexDefs) return Result;
  // The source is brought up to date before it is read, or the copy could miss indexes.
  IndexDefs->Update();
  for (Integer I = 0; I < IndexDefs->Count(); ++I) {
    TIndexDef* D = IndexDefs->Items(I);
    // One shared option is enough: asking for ixPrimary and ixUnique also takes an index that is
    // merely unique.
    if (IndexTypes.Empty() || !(D->Options() * IndexTypes).Empty()) Result->AddIndexDef()->Assign(D);
  }
  return Result;
}

void TIndexDefs::Add(const String& Name, const String& Fields, TIndexOptions Options) {
  // Checked before the item is added, so a duplicate leaves no empty definition behind.
  if (IndexOf(Name) >= 0) DatabaseErrorFmt(SDuplicateIndexName, {Name}, FDataSet);
  TIndexDef* D = AddIndexDef();
  D->SetName(Name);
  D->SetFields(Fields);
  D->SetOptions(Options);
}

Integer TIndexDefs::IndexOf(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiCompareText(Items(i)->Name(), Name) == 0) return i;
  return -1;
}

TIndexDef* TIndexDefs::Find(const String& Name) const {
  Integer i = IndexOf(Name);
  if (i < 0) DatabaseErrorFmt(SIndexNotFound, {Name}, FDataSet);
  return Items(i);
}

TIndexDef* TIndexDefs::GetIndexForFields(const String& Fields, bool CaseInsensitive) const {
  for (Integer i = 0; i < Count(); ++i) {
    TIndexDef* D = Items(i);
    // An expression index is passed over, as its key is not a plain field list.
    if (D->Options().Contains(ixExpression)) continue;
    // Case handling must agree both ways: a case-insensitive index does not serve a case-sensitive
    // request either.
    if (CaseInsensitive != D->Options().Contains(ixCaseInsensitive)) continue;
    const String& F = D->Fields();
    // The request must match whole leading field names, hence the test for ';' after the prefix:
    // "Name" fits "Name" and "Name;City" but not "NameEx". The first fitting index in collection
    // order is returned.
    if (F.size() >= Fields.size() && AnsiCompareText(F.substr(0, Fields.size()), Fields) == 0 &&
        (F.size() == Fields.size() || F[Fields.size()] == ';'))
      return D;
  }
  return nullptr;
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

namespace vx {

VX_ENUM_NAMES(TFieldAttribute, faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed)
VX_ENUM_NAMES(TIndexOption, ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained)

VX_PUBLISHED(TFieldDef) {
  Prop<String>("Name", &TFieldDef::Name, &TFieldDef::SetName);
  // The defaults here equal the values a new TFieldDef starts with; change both together.
  Prop("Attributes", &TFieldDef::Attributes, &TFieldDef::SetAttributes).Default(TFieldAttributes{});
  Prop("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType).Default(ftUnknown);
  Prop("Precision", &TFieldDef::Precision, &TFieldDef::SetPrecision).Default(0);
  Prop("Size", &TFieldDef::Size, &TFieldDef::SetSize).Default(0);
}

VX_PUBLISHED(TIndexDef) {
  Prop<String>("Name", &TIndexDef::Name, &TIndexDef::SetName);
  Prop<String>("CaseInsFields", &TIndexDef::CaseInsFields, &TIndexDef::SetCaseInsFields);
  Prop<String>("DescFields", &TIndexDef::DescFields, &TIndexDef::SetDescFields);
  Prop<String>("Expression", &TIndexDef::Expression, &TIndexDef::SetExpression);
  Prop<String>("Fields", &TIndexDef::Fields, &TIndexDef::SetFields);
  Prop("Options", &TIndexDef::Options, &TIndexDef::SetOptions).Default(TIndexOptions{});
}

}  // namespace vx
