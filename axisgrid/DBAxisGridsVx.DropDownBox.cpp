// The settings of a bar's drop-down list, partly kept in the popup lookup
// grid that the owner holds.

#include "axisgrid/AxisBarsVxInternal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TColumnDropDownBoxVx)

TColumnDropDownBoxVx::TColumnDropDownBoxVx(TPersistent* Owner) : FOwner(Owner) {
  FSpecRow = std::make_unique<TSpecRowVx>(this);
  FAutoFitColWidths = true;
}

TColumnDropDownBoxVx::~TColumnDropDownBoxVx() = default;

String TColumnDropDownBoxVx::GetNamePath() {
  String OwnerPath = FOwner ? FOwner->GetNamePath() : String();
  return OwnerPath.empty() ? String("DropDownBox") : OwnerPath + ".DropDownBox";
}

ILookupGridOwner* TColumnDropDownBoxVx::LookupGridOwner() const { return dynamic_cast<ILookupGridOwner*>(FOwner); }

ILookupGridViewVx* TColumnDropDownBoxVx::LookupGrid() const {
  ILookupGridOwner* O = LookupGridOwner();
  return O ? O->GetLookupGrid() : nullptr;
}

TBaseColumnsVx* TColumnDropDownBoxVx::Columns() {
  ILookupGridViewVx* G = LookupGrid();
  return G ? G->Columns() : nullptr;
}

void TColumnDropDownBoxVx::SetColumns(TBaseColumnsVx* Value) {
  if (TBaseColumnsVx* C = Columns()) C->Assign(Value);
}

TCustomColumnDefValuesVx* TColumnDropDownBoxVx::ColumnDefValues() {
  ILookupGridViewVx* G = LookupGrid();
  return G ? G->ColumnDefValues() : nullptr;
}

void TColumnDropDownBoxVx::SetColumnDefValues(TCustomColumnDefValuesVx* Value) {
  if (TCustomColumnDefValuesVx* D = ColumnDefValues()) D->Assign(Value);
}

TDBLookupGridVxOptions TColumnDropDownBoxVx::Options() {
  ILookupGridOwner* O = LookupGridOwner();
  return O ? O->GetOptions() : TDBLookupGridVxOptions();
}

void TColumnDropDownBoxVx::SetOptions(TDBLookupGridVxOptions Value) {
  if (ILookupGridOwner* O = LookupGridOwner()) O->SetOptions(Value);
}

bool TColumnDropDownBoxVx::SortLocal() {
  ILookupGridViewVx* G = LookupGrid();
  return G && G->SortLocal();
}

void TColumnDropDownBoxVx::SetSortLocal(bool Value) {
  if (ILookupGridViewVx* G = LookupGrid()) G->SetSortLocal(Value);
}

void TColumnDropDownBoxVx::SetRowHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (ILookupGridViewVx* G = LookupGrid()) G->SetRowHeight(Value);
  FRowHeight = Value;
}

void TColumnDropDownBoxVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (ILookupGridViewVx* G = LookupGrid()) G->SetRowLines(Value);
  FRowLines = Value;
}

void TColumnDropDownBoxVx::SetListSource(TDataSource* Value) {
  if (Value == FListSource) return;
  FListSource = Value;
  if (ILookupGridOwner* O = LookupGridOwner()) O->SetDropDownBoxListSource(Value);
}

void TColumnDropDownBoxVx::SetSpecRow(TSpecRowVx* Value) { FSpecRow->Assign(Value); }

bool TColumnDropDownBoxVx::StoreColumns() {
  TBaseColumnsVx* C = Columns();
  return C && C->State() == csCustomized;
}

bool TColumnDropDownBoxVx::IsOptionsStored() {
  // Without a popup grid the options live nowhere, so there is nothing to write.
  return LookupGrid() && Options() != TDBLookupGridVxOptions{dlgColLinesVx};
}

bool TColumnDropDownBoxVx::IsSortLocalStored() { return SortLocal(); }

String TColumnDropDownBoxVx::GetActualListField() {
  const auto P = FListFieldNames.find(';');
  return P == String::npos ? FListFieldNames : FListFieldNames.substr(0, P);
}

String TColumnDropDownBoxVx::GetLikeWildcardForSeveralCharacters() {
  TDataSet* DataSet = FListSource ? FListSource->DataSet() : nullptr;
  if (DataSet) {
    if (IMemTableVx* MemTable = Supports<IMemTableVx>(DataSet)) return MemTable->GetLikeWildcardForSeveralCharacters();
    if (TAxisGridDatasetFeaturesVx* Features = AxisGridDatasetFeaturesVx(DataSet))
      return Features->GetLikeWildcardForSeveralCharacters();
  }
  return "*";
}

void TColumnDropDownBoxVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TColumnDropDownBoxVx*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  FAlign = Src->Align();
  FAutoDrop = Src->AutoDrop();
  SetAutoFitColWidths(Src->AutoFitColWidths());
  SetColumnDefValues(Src->ColumnDefValues());
  if (Src->StoreColumns())
    SetColumns(Src->Columns());
  else if (TBaseColumnsVx* C = Columns())
    C->Clear();
  SetOptions(Src->Options());
  FRows = Src->Rows();
  FWidth = Src->Width();
  FSizable = Src->Sizable();
  FShowTitles = Src->ShowTitles();
  FUseMultiTitle = Src->UseMultiTitle();
  SetListSource(Src->ListSource());
}

}  // namespace vx

VX_PUBLISHED(vx::TColumnDropDownBoxVx) {
  using T = vx::TColumnDropDownBoxVx;
  Prop("AutoFitColWidths", &T::AutoFitColWidths, &T::SetAutoFitColWidths).Default(true);
  Prop("ColumnDefValues", &T::ColumnDefValues, &T::SetColumnDefValues);
  Prop("Columns", &T::Columns, &T::SetColumns).StoredFn([](vx::TObject* O) {
    return static_cast<T*>(O)->StoreColumns();
  });
  Prop("ListFieldNames", &T::ListFieldNames, &T::SetListFieldNames);
  Prop("ListSource", &T::ListSource, &T::SetListSource);
  Prop("ListSourceAutoFilter", &T::ListSourceAutoFilter, &T::SetListSourceAutoFilter).Default(false);
  Prop("ListSourceAutoFilterType", &T::ListSourceAutoFilterType, &T::SetListSourceAutoFilterType)
      .Default(vx::lsftBeginsWithVx);
  Prop("ListSourceAutoFilterAllColumns", &T::ListSourceAutoFilterAllColumns, &T::SetListSourceAutoFilterAllColumns)
      .Default(false);
  Prop("Options", &T::Options, &T::SetOptions).StoredFn([](vx::TObject* O) {
    return static_cast<T*>(O)->IsOptionsStored();
  });
  Prop("SortLocal", &T::SortLocal, &T::SetSortLocal).StoredFn([](vx::TObject* O) {
    return static_cast<T*>(O)->IsSortLocalStored();
  });
  Prop("UseMultiTitle", &T::UseMultiTitle, &T::SetUseMultiTitle).Default(false);
}
