// Field value lists of the in-memory data set (the distinct texts of one
// field for the grids' filter drop-downs), object-reference fields and the
// string field whose calculated value may change outside edit mode.

#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace vx {

VX_IMPLEMENT_CLASS(TMemTableDataFieldValueListVx)
VX_IMPLEMENT_CLASS(TRefObjectField)
VX_IMPLEMENT_CLASS(TMTStringFieldVx)

bool FieldTypeSupportedAsStrVx(TFieldType T) {
  switch (T) {
    case ftBlob: case ftGraphic: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftCursor:
    case ftArray: case ftReference: case ftDataSet: case ftOraBlob: case ftVariant: case ftConnection:
    case ftParams: case ftStream: case ftObject:
      return false;
    default: return T <= ftSingle;
  }
}

// ---------------------------------------------------------------------------
// The table's lists

TInterfacePtr<IMemTableDataFieldValueListVx> TCustomMemTableVx::GetFieldValueList(const String& FieldName) {
  TField* F = FindField(FieldName);
  if (!F) return nullptr;
  if (F->FieldKind() == fkLookup) {
    auto* L = new TDatasetFieldValueListVx();
    TInterfacePtr<IMemTableDataFieldValueListVx> Result(L);
    L->SetFieldName(F->LookupResultField());
    L->SetDataSet(F->LookupDataSet());
    return Result;
  }
  auto* L = new TMemTableDataFieldValueListVx(this);
  TInterfacePtr<IMemTableDataFieldValueListVx> Result(L);
  L->SetFieldName(FieldName);
  L->SetDataObject(FRecordsView->MemTableData());
  return Result;
}

// ---------------------------------------------------------------------------
// TMemTableDataFieldValueListVx

namespace {
// Tells its owner when the watched component is freed.
class TFreeWatchVx : public TComponent {
 public:
  TFreeWatchVx(TComponent* AWatched, std::function<void()> AOnGone)
      : TComponent(nullptr), FWatched(AWatched), FOnGone(std::move(AOnGone)) {
    if (FWatched) FWatched->FreeNotification(this);
  }
  ~TFreeWatchVx() override {
    if (FWatched) FWatched->RemoveFreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != FWatched) return;
    FWatched = nullptr;
    FOnGone();
  }

 private:
  TComponent* FWatched;
  std::function<void()> FOnGone;
};
}  // namespace

TMemTableDataFieldValueListVx::TMemTableDataFieldValueListVx(TDataSet* ADataSet)
    : FDataSet(ADataSet),
      FFilterExpr(std::make_unique<TDataSetExprParserVx>(ADataSet, dsptFilterVx)),
      FNotificator(std::make_unique<TRecordsListNotificatorVx>(nullptr)),
      FValues(std::make_unique<TStringList>()) {
  FValues->SetDuplicates(dupIgnore);
  FDataSetWatch = std::make_unique<TFreeWatchVx>(ADataSet, [this] {
    // Without its data set the list keeps no expression that refers to it.
    FDataSet = nullptr;
    FFilterExpr = std::make_unique<TDataSetExprParserVx>(nullptr, dsptFilterVx);
    FDataObsoleted = true;
  });
  FNotificator->SetOnDataEvent(
      [this](TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) { MTDataEvent(Rec, Index, Action); });
}

TMemTableDataFieldValueListVx::~TMemTableDataFieldValueListVx() {
  FDataSetWatch.reset();
  FFilterExpr.reset();
  FValues.reset();
  FNotificator.reset();
}

TStrings* TMemTableDataFieldValueListVx::GetValues() {
  // A list whose store is gone is empty from then on.
  if (FDataObsoleted || !DataObject()) RefreshValues();
  return FValues.get();
}

void TMemTableDataFieldValueListVx::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FDataObsoleted = true;
  FFieldName = Value;
  RefreshValues();
}

void TMemTableDataFieldValueListVx::SetFilter(const String& Filter) {
  if (Filter == FFilter) return;
  if (Trim(Filter).empty())
    FFilterExpr = std::make_unique<TDataSetExprParserVx>(FDataSet, dsptFilterVx);
  else
    FFilterExpr->ParseExpression(Filter);
  FDataObsoleted = true;
  FFilter = Filter;
}

TComponent* TMemTableDataFieldValueListVx::DataObject() const { return FNotificator->DataObject(); }

void TMemTableDataFieldValueListVx::SetDataObject(TComponent* Value) {
  if (Value == DataObject()) return;
  FNotificator->SetDataObject(Value);
  FDataObsoleted = true;
}

void TMemTableDataFieldValueListVx::MTDataEvent(TMemoryRecordVx*, Integer, TRecordsListNotification) {
  RecordListChanged();
}

void TMemTableDataFieldValueListVx::RecordListChanged() { FDataObsoleted = true; }

bool TMemTableDataFieldValueListVx::PassesFilter(TMemoryRecordVx* Rec) {
  return !FFilterExpr->HasData() || FFilterExpr->IsCurRecordInFilter(Rec);
}

Cardinal TMemTableDataFieldValueListVx::ValuesVersion() { return FDataObsoleted || !DataObject() ? 0 : FVersion; }

void TMemTableDataFieldValueListVx::RefreshValues() {
  // One count for all lists: a list made anew never repeats another's.
  static Cardinal Fillings = 0;
  FVersion = ++Fillings == 0 ? ++Fillings : Fillings;
  FValues->Clear();
  TComponent* Obj = DataObject();
  if (!Obj) return;
  if (auto* Store = dynamic_cast<TMemTableDataVx*>(Obj)) {
    RefreshFromStore(Store);
  } else if (auto* View = dynamic_cast<TRecordsViewVx*>(Obj)) {
    RefreshFromView(View);
    FDataObsoleted = false;
  } else {
    FDataObsoleted = false;
  }
}

void TMemTableDataFieldValueListVx::RefreshFromStore(TMemTableDataVx* Store) {
  TMTDataStructVx* S = Store->DataStruct();
  TMTDataFieldVx* F = S->FindField(FFieldName);
  // An unknown field or a type without text stays obsolete: the next read tries again.
  if (!F || !FieldTypeSupportedAsStrVx(F->GetDataType())) return;
  const Integer FI = S->FieldIndex(FFieldName);
  TRecordsListVx* List = Store->RecordsList();
  const TFieldType T = F->GetDataType();
  if (T == ftString || T == ftWideString) {
    FValues->SetSorted(true);
    FValues->SetCaseSensitive(!(FDataSet && FDataSet->FilterOptions().Contains(foCaseInsensitive)));
    AddTexts(List, FI);
  } else if (!AddPlainNumbers(List, FI)) {
    // The key index orders the values; equal neighbours are listed once.
    std::unique_ptr<TMTIndexVx> Index = TMTIndexVx::CreateApart(List);
    Index->SetFields(FFieldName);
    Index->SetActive(true);
    FValues->SetSorted(false);
    bool Any = false;
    String Last;
    for (Integer I = 0; I < Index->Count(); ++I) {
      const TIndexItemVx& Item = Index->Items(I);
      if (FFilterExpr->HasData() && !FFilterExpr->IsCurRecordInFilter(List->Rec(Item.RecIndex))) continue;
      const String Text = VarToStrVx(Item.Value);
      if (Any && Text == Last) continue;
      FValues->Add(Text);
      Last = Text;
      Any = true;
    }
  }
  FDataObsoleted = false;
}

namespace {
// One value of a field that holds plain numbers of one Variant type, with
// the number it sorts by.
template <typename TKey>
struct TKeyedValueVx {
  TKey Key;
  Variant Value;
};

bool IsWholeVarType(TVarType T) {
  return T == varSmallint || T == varInteger || T == varShortInt || T == varByte || T == varWord ||
         T == varLongWord || T == varInt64;
}

bool IsRealVarType(TVarType T) { return T == varSingle || T == varDouble || T == varDate; }

// The texts of Values in their order, equal neighbours once; the texts
// are made on several threads when there are many.
void AddTextsOnce(const std::vector<Variant>& Values, TStrings* To) {
  std::vector<String> Texts(Values.size());
  ParallelFor(static_cast<Integer>(Values.size()), 4096, [&](Integer Begin, Integer End) {
    for (Integer I = Begin; I < End; ++I)
      Texts[static_cast<std::size_t>(I)] = VarToStrVx(Values[static_cast<std::size_t>(I)]);
  });
  TStringList Once;
  Once.SetCapacity(static_cast<Integer>(Texts.size()));
  for (std::size_t I = 0; I < Texts.size(); ++I)
    if (I == 0 || Texts[I] != Texts[I - 1]) Once.Add(Texts[I]);
  To->AppendStrings(&Once, nullptr);
}

// Sorts Keyed by key and gives the distinct values in that order, a Null
// first when HasNull (the key index puts Nulls before all).
template <typename TKey>
std::vector<Variant> DistinctInOrder(std::vector<TKeyedValueVx<TKey>>& Keyed, bool HasNull) {
  ParallelSort(Keyed.begin(), Keyed.end(), [](const auto& A, const auto& B) { return A.Key < B.Key; });
  std::vector<Variant> Values;
  Values.reserve(Keyed.size() + 1);
  if (HasNull) Values.push_back(Null());
  for (std::size_t I = 0; I < Keyed.size(); ++I)
    if (I == 0 || Keyed[I].Key != Keyed[I - 1].Key) Values.push_back(std::move(Keyed[I].Value));
  return Values;
}
}  // namespace

void TMemTableDataFieldValueListVx::AddTexts(TRecordsListVx* List, Integer FI) {
  // A column holds a few texts many times or a million different ones:
  // exact repeats go first, the rest is sorted once (stably, so that of
  // texts equal but for case the first one read stays) and then added in
  // order, each at the end of the sorted list.
  std::unordered_set<String> Seen;
  TStringList Texts;
  Texts.SetCaseSensitive(FValues->CaseSensitive());
  for (Integer I = 0; I < List->Count(); ++I) {
    TMemoryRecordVx* R = List->Rec(I);
    if (!R || !PassesFilter(R)) continue;
    String Text = VarToStr(R->GetDataValue(FI, dvvValueVx));
    if (Seen.insert(Text).second) Texts.Add(Text);
  }
  Texts.Sort();
  for (Integer I = 0; I < Texts.Count(); ++I) FValues->Add(Texts.Strings(I));
}

bool TMemTableDataFieldValueListVx::AddPlainNumbers(TRecordsListVx* List, Integer FI) {
  TVarType Type = varEmpty;
  bool HasNull = false;
  std::vector<TKeyedValueVx<Int64>> Whole;
  std::vector<TKeyedValueVx<double>> Reals;
  for (Integer I = 0; I < List->Count(); ++I) {
    TMemoryRecordVx* R = List->Rec(I);
    if (!R || !PassesFilter(R)) continue;
    Variant V = R->GetDataValue(FI, dvvValueVx);
    const TVarType T = VarType(V);
    if (T == varNull) {
      HasNull = true;
      continue;
    }
    if (Type == varEmpty) {
      if (!IsWholeVarType(T) && !IsRealVarType(T)) return false;
      Type = T;
    } else if (T != Type) {
      return false;
    }
    if (IsWholeVarType(T)) {
      const Int64 Key = V.AsInt64();
      Whole.push_back({Key, std::move(V)});
    } else {
      const double Key = V.AsDouble();
      if (std::isnan(Key)) return false;
      Reals.push_back({Key, std::move(V)});
    }
  }
  AddTextsOnce(IsWholeVarType(Type) ? DistinctInOrder(Whole, HasNull) : DistinctInOrder(Reals, HasNull),
               FValues.get());
  return true;
}

void TMemTableDataFieldValueListVx::RefreshFromView(TRecordsViewVx* View) {
  TMemTableDataVx* Store = View->MemTableData();
  const Integer FI = Store ? Store->DataStruct()->FieldIndex(FFieldName) : -1;
  if (FI < 0) return;
  TStringList Texts;
  for (Integer I = 0; I < View->Count(); ++I) Texts.Add(VarToStr(View->Rec(I)->GetDataValue(FI, dvvValueVx)));
  Texts.Sort();
  String Last;
  for (Integer I = 0; I < Texts.Count(); ++I)
    if (Texts.Strings(I) != Last) {
      Last = Texts.Strings(I);
      FValues->Add(Last);
    }
}

// ---------------------------------------------------------------------------
// Object values

bool TCustomMemTableVx::GetFieldDataAsObject(TField* Field, TObject*& Value) const {
  Value = nullptr;
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) return false;
  Variant V = B->GetValue(Field);
  if (FOnGetFieldValue) FOnGetFieldValue(const_cast<TCustomMemTableVx*>(this), Field, V);
  if (VarIsNullOrEmpty(V)) return false;
  Value = VariantToRefObject(V);
  return true;
}

void TCustomMemTableVx::SetFieldDataAsObject(TField* Field, TObject* Value) {
  const TDataSetState S = State();
  const bool Passive = S == dsCalcFields || S == dsFilter || S == dsNewValue || S == dsInternalCalc;
  if (S != dsEdit && S != dsInsert && S != dsSetKey && !Passive) DatabaseError(SNotEditing, this);
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B, true)) return;
  Variant V = Value ? RefObjectToVariant(Value) : Null();
  if (FOnSetFieldValue) FOnSetFieldValue(this, Field, V);
  B->SetValue(Field, V);
  if (!Passive) DataEvent(deFieldChange, reinterpret_cast<NativeInt>(Field));
}

// ---------------------------------------------------------------------------
// TRefObjectField

TRefObjectField::TRefObjectField(TComponent* AOwner) : TField(AOwner) {}

TCustomMemTableVx* TRefObjectField::MemTable() const {
  auto* T = dynamic_cast<TCustomMemTableVx*>(DataSet());
  if (!T) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
  return T;
}

TObject* TRefObjectField::Value() const {
  TObject* Result = nullptr;
  MemTable()->GetFieldDataAsObject(const_cast<TRefObjectField*>(this), Result);
  return Result;
}

void TRefObjectField::SetValue(TObject* Value) { MemTable()->SetFieldDataAsObject(this, Value); }

Variant TRefObjectField::GetAsVariant() const { return RefObjectToVariant(Value()); }

void TRefObjectField::SetVarValue(const Variant& Value) {
  // The cast comes first: a Variant that holds no object reference changes nothing.
  TObject* Obj = VariantToRefObject(Value);
  SetValue(Obj);
}

// ---------------------------------------------------------------------------
// TMTStringFieldVx

bool TMTStringFieldVx::CanModifyWithoutEditMode() {
  return FieldKind() == fkCalculated && dynamic_cast<TCustomMemTableVx*>(DataSet()) != nullptr;
}

void TMTStringFieldVx::Clear() {
  if (FieldKind() == fkCalculated || FieldKind() == fkLookup)
    SetData(Null());
  else
    TStringField::Clear();
}

// ---------------------------------------------------------------------------
// Registration: forms name the table and these field classes.

namespace {

std::vector<TClass> StreamedClasses() {
  return {TMemTableVx::StaticClass(), TRefObjectField::StaticClass(), TMTStringFieldVx::StaticClass()};
}

struct TMemTableVxRegistrar {
  TMemTableVxRegistrar() {
    for (TClass C : StreamedClasses()) RegisterClass(C);
  }
  ~TMemTableVxRegistrar() {
    for (TClass C : StreamedClasses()) UnRegisterClass(C);
  }
};

const TMemTableVxRegistrar GMemTableVxRegistrar;

}  // namespace

}  // namespace vx
