// Aggregates over a records view.

#include "memtable/MemTableViewsVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Computes aggregate values over a records view and keeps the collection of aggregates that serves
// the dataset's aggregate fields. The collection's Reset rebuilds its items from those fields,
// links each field to its item by handle, and then has Recalc evaluate them against the owning
// view. An item must go through Reset before Recalc, because Reset parses the expression and sets
// the FInUse flag that Recalc depends on. The free function at the end takes another path: it
// splits a text such as SUM(PRICE) itself and calls CalcAggrFieldFunc, without the expression
// parser.
Variant TRecordsViewVx::CalcAggrFieldFunc(const String& FieldName, const String& AggrFuncName) const {
  // Over the records aggregates account for: in tree mode those under collapsed
  // nodes too, as the expression evaluator counts them.
  const Integer N = AccountableItemsCount();
  // Answered before the field lookup, since "*" names no field; records with null values count
  // here too.
  if (FieldName == "*" && AggrFuncName == "COUNT") return Variant(N);
  // A view without a records list ends in the same error as an unknown name.
  const Integer ValNo = RecordsList() ? RecordsList()->DataStruct()->FieldIndex(FieldName) : -1;
  if (ValNo < 0) throw Exception(String("Invalid field name: ") + FieldName);
  const bool IsSum = AggrFuncName == "SUM", IsCount = AggrFuncName == "COUNT", IsMin = AggrFuncName == "MIN",
             IsMax = AggrFuncName == "MAX", IsAvg = AggrFuncName == "AVG";
  if (!IsSum && !IsCount && !IsMin && !IsMax && !IsAvg)
    throw Exception(String("Unsupported aggrigate function: ") + AggrFuncName);
  Variant Result(0);
  // Null means "no value yet", so the first non-null value is taken whatever its sign. With no
  // values MIN and MAX give Null, while SUM and COUNT give 0.
  Variant Extreme = Null();
  Integer Added = 0;
  for (Integer I = 0; I < N; ++I) {
    const Variant V = AccountableRecord(I)->GetDataValue(ValNo, dvvValueVx);
    if (VarIsNullOrEmpty(V)) continue;
    if (IsCount) {
      Result = Result + Variant(1);
    } else if (IsSum || IsAvg) {
      Result = Result + V;
      // Nulls were skipped above, so 2, Null, 4 average to 6 / 2 = 3.
      ++Added;
    } else if (VarIsNull(Extreme) || (IsMin ? V < Extreme : V > Extreme)) {
      Extreme = V;
    }
  }
  if (IsMin || IsMax) return Extreme;
  // The average of the values that were added, as range aggregation has it.
  if (IsAvg) return Added == 0 ? Null() : Variant(VarAsType(Result, varDouble).AsDouble() / Added);
  return Result;
}

}  // namespace vx

namespace vx {

VX_IMPLEMENT_CLASS(TMTAggregateVx)
VX_IMPLEMENT_CLASS(TMTAggregatesVx)

// ---------------------------------------------------------------------------
// One aggregate

TMTAggregateVx::TMTAggregateVx(TCollection* Collection) : TCollectionItem(Collection) {
  FValue = Null();
  if (auto* A = dynamic_cast<TMTAggregatesVx*>(Collection)) FDataSet = A->DataSet();
  FAggrExpr = std::make_unique<TDataSetExprParserVx>(FDataSet, dsptAggregateVx);
}

// Only handles that still point at this item are cleared; a field already linked to another
// aggregate keeps its link.
TMTAggregateVx::~TMTAggregateVx() {
  // No field may keep a handle to a freed aggregate.
  if (FDataSet)
    for (Integer I = 0; I < FDataSet->AggFields()->Count(); ++I)
      if (auto* F = dynamic_cast<TAggregateField*>(FDataSet->AggFields()->Fields(I)); F && F->Handle() == this)
        F->SetHandle(nullptr);
}

TMTAggregatesVx* TMTAggregateVx::Aggregates() const { return dynamic_cast<TMTAggregatesVx*>(Collection()); }

// Works through the setters, so outside a batch update each change may parse and recalculate at
// once.
void TMTAggregateVx::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TMTAggregateVx*>(Source)) {
    SetActive(A->Active());
    SetExpression(A->Expression());
  } else if (auto* F = dynamic_cast<TAggregateField*>(Source)) {
    SetActive(F->Active());
    SetExpression(F->Expression());
  } else {
    TCollectionItem::Assign(Source);
  }
}

String TMTAggregateVx::GetDisplayName() const {
  return FExpression.empty() ? TCollectionItem::GetDisplayName() : FExpression;
}

namespace {
bool CollectionUpdating(const TMTAggregateVx* A) { return A->Aggregates() && A->Aggregates()->UpdateCount() > 0; }
}  // namespace

void TMTAggregateVx::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  // During a batch update only the flag is stored; Reset has to follow later.
  if (FDataSet && !CollectionUpdating(this)) {
    try {
      Reset();
      Recalc();
    } catch (...) {
      // A failed parse or calculation leaves the item inactive with a Null value before the error
      // goes on.
      FActive = false;
      FInUse = false;
      FValue = Null();
      throw;
    }
  }
}

void TMTAggregateVx::SetExpression(const String& Value) {
  if (Value == FExpression) return;
  FExpression = Value;
  // Runs even during a batch update, so a syntax error in an active item surfaces here; only the
  // calculation is put off.
  Reset();
  if (!CollectionUpdating(this)) Recalc();
}

void TMTAggregateVx::Reset() {
  // Cleared first, so that a parse that throws leaves the item out of use.
  FInUse = false;
  TMTAggregatesVx* Owner = Aggregates();
  if (FDataSet && FDataSet->Active() && FActive && !FExpression.empty() && Owner && Owner->Active()) {
    FAggrExpr->ParseExpression(FExpression);
    FDataType = ftFloat;
    FInUse = true;
  } else {
    FValue = Null();
  }
}

void TMTAggregateVx::Recalc() {
  TMTAggregatesVx* Owner = Aggregates();
  FValue = FInUse && Owner ? FAggrExpr->CalcAggregateValue(Owner->RecordsView()) : Null();
}

// ---------------------------------------------------------------------------
// The collection

TMTAggregatesVx::TMTAggregatesVx(TRecordsViewVx* AOwner)
    : TCollection(TMTAggregateVx::StaticClass()), FOwner(AOwner) {}

TMTAggregatesVx::~TMTAggregatesVx() { Clear(); }

TPersistent* TMTAggregatesVx::GetOwner() { return FOwner; }

TDataSet* TMTAggregatesVx::DataSet() const { return FOwner ? FOwner->DataSet() : nullptr; }

void TMTAggregatesVx::SetActive(bool Value) {
  if (Value == FActive) return;
  // Items test the owner's flag in their own Reset, so switching off also needs the rebuild.
  FActive = Value;
  Reset();
}

void TMTAggregatesVx::Reset() {
  TDataSet* DS = DataSet();
  BeginUpdate();
  {
    // Closes the batch even on an exception, and before the Recalc below, which would set the
    // values to Null while UpdateCount() is above zero.
    TScopeGuard End([&] { EndUpdate(); });
    Clear();
    if (DS)
      for (Integer I = 0; I < DS->AggFields()->Count(); ++I) {
        auto* F = dynamic_cast<TAggregateField*>(DS->AggFields()->Fields(I));
        if (!F) continue;
        TMTAggregateVx* A = Add();
        A->Assign(F);
        // Must precede DataType(), as Reset is what sets the type.
        A->Reset();
        F->SetHandle(A);
        F->SetResultType(A->DataType());
      }
  }
  Recalc();
}

void TMTAggregatesVx::Recalc() {
  TDataSet* DS = DataSet();
  const bool Off = !DS || !DS->Active() || DS->ComponentState().Contains(csLoading) || UpdateCount() > 0;
  for (Integer I = 0; I < Count(); ++I) {
    TMTAggregateVx* A = Items(I);
    if (Off) {
      // FInUse is left alone, so a later Recalc can restore the value without parsing again.
      A->FValue = Null();
    } else {
      A->Recalc();
    }
  }
}

// ---------------------------------------------------------------------------
// One-field aggregates

String PrepareExpr(const String& S) {
  // " sum( Price )" becomes "SUM(PRICE)", so the field name is looked up in upper case.
  String R;
  for (char C : S)
    if (C != ' ') R += C;
  return AnsiUpperCase(R);
}

Variant CalcAggregateValue(TMTAggregateVx* Aggregate, TDataSet*, TRecordsViewVx* RecordsView) {
  const String Text = PrepareExpr(Aggregate->Expression());
  String Func, Rest = Text;
  if (Text.rfind("COUNT(", 0) == 0) {
    Func = "COUNT";
    Rest = Text.substr(6);
  } else {
    for (const char* F : {"SUM", "MIN", "MAX", "AVG"})
      if (Text.rfind(String(F) + "(", 0) == 0) {
        Func = F;
        Rest = Text.substr(4);
        break;
      }
    if (Func.empty()) Rest = Text;
  }
  // "SUM(PRICE)" has left "PRICE)" in Rest, which gives PRICE; without the closing bracket the
  // name is empty.
  const String FieldName = !Rest.empty() && Rest.back() == ')' ? Rest.substr(0, Rest.size() - 1) : String();
  return RecordsView->CalcAggrFieldFunc(FieldName, Func);
}

}  // namespace vx
