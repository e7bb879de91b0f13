#include "platform/db/Aggregates.h"

#include <map>

#include "platform/db/DataSet.h"
#include "platform/db/ExprParser.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAggregate)
VX_IMPLEMENT_CLASS(TAggregates)

namespace {

// The data set's fields for the parser; remembers which ones the
// expression names, so that only those are read from the records.
class TAggFieldInfo : public IExprFieldInfo {
 public:
  explicit TAggFieldInfo(const TDataSet* DS) : FDataSet(DS) {}
  bool FindExprField(const String& Name, String& FieldName, Integer& FieldNo, TFieldType& DataType) const override {
    TField* F = FDataSet->FindField(Name);
    if (!F) return false;
    FieldName = F->FieldName();
    FieldNo = F->Index() + 1;
    DataType = F->DataType();
    Used[FieldNo] = F;
    return true;
  }
  mutable std::map<Integer, TField*> Used;

 private:
  const TDataSet* FDataSet;
};

// The values of the named fields of every record, read once.
class TAggRecords : public IExprRecordSet {
 public:
  TAggRecords(TDataSet* DS, const std::map<Integer, TField*>& Used) {
    for (auto& [No, F] : Used) FColumn[No] = FColumns++;
    const TBookmark Saved = DS->Bookmark();
    DS->DisableControls();
    TScopeGuard Enable([&] { DS->EnableControls(); });
    for (DS->First(); !DS->Eof(); DS->Next()) {
      FValues.emplace_back();
      for (auto& [No, F] : Used) FValues.back().push_back(F->Value());
    }
    if (!Saved.empty() && DS->BookmarkValid(Saved)) DS->GotoBookmark(Saved);
  }
  Integer ExprRecordCount() const override { return Integer(FValues.size()); }
  Variant ExprFieldValue(Integer RecIndex, Integer FieldNo) const override {
    auto It = FColumn.find(FieldNo);
    if (It == FColumn.end() || RecIndex < 0 || RecIndex >= Integer(FValues.size())) return Null();
    return FValues[std::size_t(RecIndex)][std::size_t(It->second)];
  }

 private:
  std::map<Integer, Integer> FColumn;
  Integer FColumns = 0;
  std::vector<std::vector<Variant>> FValues;
};

const TParserOptions AggOptions{poExtSyntax, poAggregate};

}  // namespace

// ---------------------------------------------------------------------------
// TAggregate

TAggregate::TAggregate(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TAggregate::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TAggregate*>(Source)) {
    FAggregateName = A->FAggregateName;
    FExpression = A->FExpression;
    FIndexName = A->FIndexName;
    FActive = A->FActive;
    FVisible = A->FVisible;
    FGroupingLevel = A->FGroupingLevel;
    FDataType = ftUnknown;
    FLastValue = Variant();
    return;
  }
  inherited::Assign(Source);
}

TDataSet* TAggregate::DataSet() const {
  auto* C = dynamic_cast<TAggregates*>(Collection());
  return C ? C->DataSet() : nullptr;
}

void TAggregate::Check(const String& Expr) const {
  TDataSet* DS = DataSet();
  if (!DS || !DS->Active() || Expr.empty()) return;
  TAggFieldInfo Info(DS);
  TExprParser P(&Info, Expr, DS->FilterOptions(), AggOptions);
  FDataType = P.DataType();
}

void TAggregate::SetExpression(const String& Value) {
  if (Value == FExpression) return;
  if (FActive) Check(Value);
  FExpression = Value;
  FLastValue = Variant();
}

void TAggregate::SetActive(bool Value) {
  if (Value == FActive) return;
  if (Value) Check(FExpression);
  FActive = Value;
}

Variant TAggregate::Value() const {
  TDataSet* DS = DataSet();
  if (!FActive || FExpression.empty() || !DS || !DS->Active()) return Null();
  if (DS->State() != dsBrowse) return VarIsEmpty(FLastValue) ? Variant(Null()) : FLastValue;
  TAggFieldInfo Info(DS);
  TExprParser P(&Info, FExpression, DS->FilterOptions(), AggOptions);
  FDataType = P.DataType();
  TAggRecords Records(DS, Info.Used);
  FLastValue = EvaluateAggregate(P.FilterData(), Records, DS->FilterOptions());
  return FLastValue;
}

String TAggregate::GetDisplayName() const {
  return FAggregateName.empty() ? inherited::GetDisplayName() : FAggregateName;
}

// ---------------------------------------------------------------------------
// TAggregates

TAggregates::TAggregates(TDataSet* ADataSet) : TCollection(TAggregate::StaticClass()), FDataSet(ADataSet) {}

TPersistent* TAggregates::GetOwner() { return FDataSet; }

Integer TAggregates::IndexOf(const String& DisplayName) const {
  for (Integer I = 0; I < Count(); ++I)
    if (AnsiSameText(Items(I)->AggregateName(), DisplayName)) return I;
  return -1;
}

TAggregate* TAggregates::Find(const String& DisplayName) const {
  const Integer I = IndexOf(DisplayName);
  return I < 0 ? nullptr : Items(I);
}

std::vector<String> TAggregates::GetAggregateNames() const {
  std::vector<String> R;
  for (Integer I = 0; I < Count(); ++I)
    if (!Items(I)->AggregateName().empty()) R.push_back(Items(I)->AggregateName());
  return R;
}

}  // namespace vx
